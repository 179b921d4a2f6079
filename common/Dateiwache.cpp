#include "common/Dateiwache.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include <sys/stat.h>

namespace {

std::atomic<bool> s_gesperrt = false;
std::atomic<bool> s_abgebrochen = false;
std::atomic<bool> s_unterbrochen = false;
std::atomic<qint64> s_gelesen = 0;

enum class Schicht { Kasse, Pruefung };

// A file of the layer; the system's own file follows right behind it.
struct Datei {
    sqlite3_file basis;
    Schicht schicht;
    // The database itself, its log or its journal: what a locked file keeps unchanged.
    bool bewacht;
    sqlite3_file *echt() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
// The system's file behind it stays aligned as its own would be.
static_assert(sizeof(Datei) % 8 == 0);

sqlite3_vfs *s_system = nullptr;
sqlite3_vfs s_kasse{}, s_pruefung{};

Datei *datei(sqlite3_file *f)
{
    return reinterpret_cast<Datei *>(f);
}

bool schreibenVerboten(sqlite3_file *f)
{
    const Datei *d = datei(f);
    return d->schicht == Schicht::Kasse && d->bewacht && s_gesperrt.load();
}

int schliessen(sqlite3_file *f)
{
    return datei(f)->echt()->pMethods->xClose(datei(f)->echt());
}

int lesen(sqlite3_file *f, void *puffer, int menge, sqlite3_int64 ab)
{
    Datei *d = datei(f);
    if (d->schicht == Schicht::Pruefung && s_abgebrochen.load()) {
        s_unterbrochen = true;
        return SQLITE_IOERR_READ;
    }
    const int rc = d->echt()->pMethods->xRead(d->echt(), puffer, menge, ab);
    // Pages (of the file or of its log), not the headers.
    if (d->schicht == Schicht::Pruefung && rc == SQLITE_OK && menge >= 512)
        s_gelesen.fetch_add(1, std::memory_order_relaxed);
    return rc;
}

int schreiben(sqlite3_file *f, const void *puffer, int menge, sqlite3_int64 ab)
{
    if (schreibenVerboten(f))
        return SQLITE_IOERR_WRITE;
    return datei(f)->echt()->pMethods->xWrite(datei(f)->echt(), puffer, menge, ab);
}

int kuerzen(sqlite3_file *f, sqlite3_int64 groesse)
{
    if (schreibenVerboten(f))
        return SQLITE_IOERR_TRUNCATE;
    return datei(f)->echt()->pMethods->xTruncate(datei(f)->echt(), groesse);
}

int sichern(sqlite3_file *f, int art)
{
    return datei(f)->echt()->pMethods->xSync(datei(f)->echt(), art);
}

int groesse(sqlite3_file *f, sqlite3_int64 *aus)
{
    return datei(f)->echt()->pMethods->xFileSize(datei(f)->echt(), aus);
}

int sperre(sqlite3_file *f, int art)
{
    return datei(f)->echt()->pMethods->xLock(datei(f)->echt(), art);
}

int entsperren(sqlite3_file *f, int art)
{
    return datei(f)->echt()->pMethods->xUnlock(datei(f)->echt(), art);
}

int reserviert(sqlite3_file *f, int *aus)
{
    return datei(f)->echt()->pMethods->xCheckReservedLock(datei(f)->echt(), aus);
}

int steuern(sqlite3_file *f, int op, void *arg)
{
    return datei(f)->echt()->pMethods->xFileControl(datei(f)->echt(), op, arg);
}

int sektor(sqlite3_file *f)
{
    return datei(f)->echt()->pMethods->xSectorSize(datei(f)->echt());
}

int eigenschaften(sqlite3_file *f)
{
    return datei(f)->echt()->pMethods->xDeviceCharacteristics(datei(f)->echt());
}

int shmAbbilden(sqlite3_file *f, int seite, int seitengroesse, int erweitern, void volatile **aus)
{
    return datei(f)->echt()->pMethods->xShmMap(datei(f)->echt(), seite, seitengroesse, erweitern, aus);
}

int shmSperre(sqlite3_file *f, int ab, int n, int art)
{
    return datei(f)->echt()->pMethods->xShmLock(datei(f)->echt(), ab, n, art);
}

void shmSchranke(sqlite3_file *f)
{
    datei(f)->echt()->pMethods->xShmBarrier(datei(f)->echt());
}

int shmFreigeben(sqlite3_file *f, int loeschen)
{
    return datei(f)->echt()->pMethods->xShmUnmap(datei(f)->echt(), loeschen);
}

int holen(sqlite3_file *f, sqlite3_int64 ab, int menge, void **aus)
{
    return datei(f)->echt()->pMethods->xFetch(datei(f)->echt(), ab, menge, aus);
}

int zurueckgeben(sqlite3_file *f, sqlite3_int64 ab, void *p)
{
    return datei(f)->echt()->pMethods->xUnfetch(datei(f)->echt(), ab, p);
}

// One table for each version of the system's methods, so SQLite calls only what exists below.
constexpr sqlite3_io_methods methoden(int version)
{
    return {version, schliessen, lesen, schreiben, kuerzen, sichern, groesse, sperre, entsperren, reserviert,
            steuern, sektor, eigenschaften, shmAbbilden, shmSperre, shmSchranke, shmFreigeben, holen,
            zurueckgeben};
}
const sqlite3_io_methods s_methoden[] = {methoden(1), methoden(2), methoden(3)};

int oeffnen(Schicht schicht, const char *name, sqlite3_file *f, int flags, int *ausFlags)
{
    Datei *d = datei(f);
    d->basis.pMethods = nullptr;
    d->schicht = schicht;
    d->bewacht = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL);
    const int rc = s_system->xOpen(s_system, name, d->echt(), flags, ausFlags);
    // SQLite closes a file whose methods are set, also after a failed open.
    if (d->echt()->pMethods)
        d->basis.pMethods = &s_methoden[std::clamp(d->echt()->pMethods->iVersion, 1, 3) - 1];
    return rc;
}

int kasseOeffnen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *ausFlags)
{
    return oeffnen(Schicht::Kasse, name, f, flags, ausFlags);
}

int pruefungOeffnen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *ausFlags)
{
    return oeffnen(Schicht::Pruefung, name, f, flags, ausFlags);
}

// While the file is locked a log is removed only when it holds nothing: the empty one that
// opening the file made.
int kasseLoeschen(sqlite3_vfs *, const char *name, int sync)
{
    struct stat st {};
    if (s_gesperrt.load() && (::stat(name, &st) != 0 || st.st_size > 0))
        return SQLITE_IOERR_DELETE;
    return s_system->xDelete(s_system, name, sync);
}

int pruefungLoeschen(sqlite3_vfs *, const char *name, int sync)
{
    return s_system->xDelete(s_system, name, sync);
}

void einrichten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        s_system = sqlite3_vfs_find(nullptr);
        for (sqlite3_vfs *v : {&s_kasse, &s_pruefung}) {
            *v = *s_system;
            v->pNext = nullptr;
            v->szOsFile = int(sizeof(Datei)) + s_system->szOsFile;
        }
        s_kasse.zName = "pelde-kasse";
        s_kasse.xOpen = kasseOeffnen;
        s_kasse.xDelete = kasseLoeschen;
        s_pruefung.zName = "pelde-pruefung";
        s_pruefung.xOpen = pruefungOeffnen;
        s_pruefung.xDelete = pruefungLoeschen;
        sqlite3_vfs_register(&s_kasse, 0);
        sqlite3_vfs_register(&s_pruefung, 0);
    });
}

} // namespace

namespace Dateiwache
{

const char *kasse()
{
    einrichten();
    return s_kasse.zName;
}

const char *pruefung()
{
    einrichten();
    return s_pruefung.zName;
}

void sperren()
{
    s_gesperrt = true;
}

void freigeben()
{
    s_gesperrt = false;
}

bool gesperrt()
{
    return s_gesperrt;
}

void pruefungBeginnen()
{
    s_gelesen = 0;
    s_abgebrochen = false;
    s_unterbrochen = false;
}

void pruefungAbbrechen()
{
    s_abgebrochen = true;
}

bool pruefungAbgebrochen()
{
    return s_abgebrochen;
}

bool pruefungUnterbrochen()
{
    return s_unterbrochen;
}

qint64 pruefungGelesen()
{
    return s_gelesen.load(std::memory_order_relaxed);
}

} // namespace Dateiwache
