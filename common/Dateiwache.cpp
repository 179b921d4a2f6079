#include "common/Dateiwache.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <new>
#include <utility>

#include <sys/stat.h>

namespace {

using Dateiwache::Pruefstand;
using Dateiwache::Sperre;

std::mutex s_kasseMutex;
std::shared_ptr<Sperre> s_kasseSperre;
thread_local std::shared_ptr<Pruefstand> t_pruefstand;

std::shared_ptr<Sperre> aktuelleSperre()
{
    const std::lock_guard<std::mutex> sperre(s_kasseMutex);
    return s_kasseSperre;
}

bool gesetzt(const std::shared_ptr<Sperre> &sperre)
{
    return sperre && sperre->gesetzt.load();
}

enum class Schicht { Kasse, Pruefung };

// A file of the layer; the system's own file follows right behind it.
struct Datei {
    sqlite3_file basis;
    Schicht schicht;
    // The database itself, its log or its journal: what a locked file keeps unchanged.
    bool bewacht;
    // The lock of the till's file, or the check that opened the file.
    std::shared_ptr<Sperre> sperre;
    std::shared_ptr<Pruefstand> pruefung;
    // What a file of the check holds: its lock on the file and its locks in the shared memory,
    // for a close that takes them away.
    int stufe = SQLITE_LOCK_NONE;
    unsigned geteilt = 0, exklusiv = 0;
    sqlite3_file *echt() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
// The system's file behind it stays aligned as its own would be.
static_assert(sizeof(Datei) % 8 == 0 && alignof(Datei) <= 8);

sqlite3_vfs *s_system = nullptr;
sqlite3_vfs s_kasse{}, s_pruefung{};

Datei *datei(sqlite3_file *f)
{
    return reinterpret_cast<Datei *>(f);
}

bool schreibenVerboten(sqlite3_file *f)
{
    const Datei *d = datei(f);
    return d->schicht == Schicht::Kasse && d->bewacht && gesetzt(d->sperre);
}

// The check's lock operations: one at a time with a close that takes its locks away.
std::unique_lock<std::timed_mutex> zugriff(const Datei *d)
{
    return d->pruefung ? std::unique_lock<std::timed_mutex>(d->pruefung->zugriff) : std::unique_lock<std::timed_mutex>();
}

bool entzogen(const Datei *d)
{
    return d->pruefung && d->pruefung->entzogen;
}

int schliessen(sqlite3_file *f)
{
    Datei *d = datei(f);
    if (d->pruefung) {
        const auto z = zugriff(d);
        auto &dateien = d->pruefung->dateien;
        dateien.erase(std::remove(dateien.begin(), dateien.end(), static_cast<void *>(d)), dateien.end());
    }
    const int rc = d->echt()->pMethods->xClose(d->echt());
    d->~Datei();
    return rc;
}

int lesen(sqlite3_file *f, void *puffer, int menge, sqlite3_int64 ab)
{
    Datei *d = datei(f);
    Pruefstand *stand = d->pruefung.get();
    if (stand && stand->abgebrochen.load()) {
        stand->abgewiesen = true;
        stand->unterbrochen = true;
        return SQLITE_IOERR_READ;
    }
    const int rc = d->echt()->pMethods->xRead(d->echt(), puffer, menge, ab);
    // Pages (of the file or of its log), not the headers.
    if (stand && rc == SQLITE_OK && menge >= 512)
        stand->gelesen.fetch_add(1, std::memory_order_relaxed);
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

// Once its locks are taken, the check takes none again, and what it releases is released.
int sperre(sqlite3_file *f, int art)
{
    Datei *d = datei(f);
    const auto z = zugriff(d);
    if (entzogen(d))
        return SQLITE_BUSY;
    const int rc = d->echt()->pMethods->xLock(d->echt(), art);
    if (rc == SQLITE_OK)
        d->stufe = std::max(d->stufe, art);
    return rc;
}

int entsperren(sqlite3_file *f, int art)
{
    Datei *d = datei(f);
    const auto z = zugriff(d);
    if (entzogen(d))
        return SQLITE_OK;
    const int rc = d->echt()->pMethods->xUnlock(d->echt(), art);
    if (rc == SQLITE_OK)
        d->stufe = std::min(d->stufe, art);
    return rc;
}

int reserviert(sqlite3_file *f, int *aus)
{
    Datei *d = datei(f);
    const auto z = zugriff(d);
    return d->echt()->pMethods->xCheckReservedLock(d->echt(), aus);
}

int steuern(sqlite3_file *f, int op, void *arg)
{
    // A locked file does not grow either: with a mapped size set, the size hint before a merge
    // of the log would extend the file.
    if (schreibenVerboten(f)) {
        if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE)
            return SQLITE_OK;
        if (op == SQLITE_FCNTL_MMAP_SIZE)
            return SQLITE_NOTFOUND;
    }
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
    Datei *d = datei(f);
    const auto z = zugriff(d);
    if (entzogen(d))
        return SQLITE_IOERR_SHMMAP;
    return d->echt()->pMethods->xShmMap(d->echt(), seite, seitengroesse, erweitern, aus);
}

int shmSperre(sqlite3_file *f, int ab, int n, int art)
{
    Datei *d = datei(f);
    const auto z = zugriff(d);
    if (entzogen(d))
        return (art & SQLITE_SHM_UNLOCK) ? SQLITE_OK : SQLITE_BUSY;
    const int rc = d->echt()->pMethods->xShmLock(d->echt(), ab, n, art);
    if (rc == SQLITE_OK && d->pruefung) {
        const unsigned maske = ((1u << n) - 1) << ab;
        if (art & SQLITE_SHM_UNLOCK) {
            d->geteilt &= ~maske;
            d->exklusiv &= ~maske;
        } else if (art & SQLITE_SHM_SHARED) {
            d->geteilt |= maske;
        } else {
            d->exklusiv |= maske;
        }
    }
    return rc;
}

void shmSchranke(sqlite3_file *f)
{
    datei(f)->echt()->pMethods->xShmBarrier(datei(f)->echt());
}

int shmFreigeben(sqlite3_file *f, int loeschen)
{
    Datei *d = datei(f);
    const auto z = zugriff(d);
    d->geteilt = d->exklusiv = 0;
    return d->echt()->pMethods->xShmUnmap(d->echt(), loeschen);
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
    Datei *d = new (f) Datei{};
    d->schicht = schicht;
    d->bewacht = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL);
    if (schicht == Schicht::Kasse)
        d->sperre = aktuelleSperre();
    else
        d->pruefung = t_pruefstand;
    d->echt()->pMethods = nullptr;
    const int rc = s_system->xOpen(s_system, name, d->echt(), flags, ausFlags);
    // SQLite closes a file whose methods are set, also after a failed open; one it does not
    // close is let go here.
    if (d->echt()->pMethods) {
        d->basis.pMethods = &s_methoden[std::clamp(d->echt()->pMethods->iVersion, 1, 3) - 1];
        if (d->pruefung) {
            const auto z = zugriff(d);
            d->pruefung->dateien.push_back(d);
        }
    } else {
        d->~Datei();
    }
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
// opening the file made. A file that is not there is answered as the system's layer answers it.
int kasseLoeschen(sqlite3_vfs *, const char *name, int sync)
{
    if (gesetzt(aktuelleSperre())) {
        struct stat st {};
        if (::stat(name, &st) != 0)
            return errno == ENOENT ? SQLITE_IOERR_DELETE_NOENT : SQLITE_IOERR_DELETE;
        if (st.st_size > 0)
            return SQLITE_IOERR_DELETE;
    }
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

void kasseSperre(std::shared_ptr<Sperre> sperre)
{
    const std::lock_guard<std::mutex> sperrung(s_kasseMutex);
    s_kasseSperre = std::move(sperre);
}

void pruefungBinden(std::shared_ptr<Pruefstand> stand)
{
    t_pruefstand = std::move(stand);
}

bool pruefungAbgebrochen()
{
    return t_pruefstand && t_pruefstand->abgebrochen.load();
}

bool pruefungEntziehen(Pruefstand &stand, std::chrono::milliseconds frist)
{
    stand.abgebrochen = true;
    const auto ende = std::chrono::steady_clock::now() + frist;
    std::unique_lock<std::timed_mutex> z(stand.zugriff, std::defer_lock);
    if (!z.try_lock_until(ende))
        return false;
    if (stand.entzogen)
        return true;
    if (stand.schaden)
        return false;
    // A read under way is not waited for: starved at its low priority, it may not end for seconds.
    // Should it take a page the merge is changing, the check finds damage where there is none,
    // which only keeps the mark away.
    stand.entzogen = true;
    stand.unterbrochen = true;
    for (void *p : stand.dateien) {
        Datei *d = static_cast<Datei *>(p);
        sqlite3_file *e = d->echt();
        for (int i = 0; i < SQLITE_SHM_NLOCK; ++i) {
            if (d->exklusiv & (1u << i))
                e->pMethods->xShmLock(e, i, 1, SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE);
            if (d->geteilt & (1u << i))
                e->pMethods->xShmLock(e, i, 1, SQLITE_SHM_UNLOCK | SQLITE_SHM_SHARED);
        }
        d->geteilt = d->exklusiv = 0;
        if (d->stufe > SQLITE_LOCK_NONE)
            e->pMethods->xUnlock(e, SQLITE_LOCK_NONE);
        d->stufe = SQLITE_LOCK_NONE;
    }
    return true;
}

} // namespace Dateiwache
