// Time of the reports over one year and over ten years of a busy restaurant: per year 100,000
// bills of ten lines (1,000,000 lines in RechnungDetails) and 20,000 cancellations, plus 30 open
// tables of 20 lines. One line per report and size: name, lines in the range, median and 90th
// percentile in ms.
// Run: bench_berichte [years of the large data set, 10 by default; 0 leaves it out] [FOLDER]
// With FOLDER it only builds the data of max(1, years) years and leaves asql.db and Pelde.ini
// there (for bench/start.sh); with FOLDER alt the file is one of a build before the report index
// and the day sums (for the first start of this build on it), with FOLDER schritt10 one of the
// build before the day sums per person, with FOLDER verdreht one whose older years carry the
// higher bill numbers (a clock set back), with FOLDER rueckwaerts one whose every older day does;
// with FOLDER listen it times the cancellation list and
// the invoice overview on that folder's file beside their plain-SQL limits.
#include "../tests/shell/Kasse.h"
#include "Testdaten.h"

#include "checkout/Datengitter.h"
#include "common/Bericht.h"
#include "common/Berichtsindizes.h"
#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "reports/frmBerichte.h"
#include "reports/frmRechnungsuebersicht.h"
#include "reports/frmStornobericht.h"
#include "reports/Rechnungsliste.h"
#include "reports/ReportKellnerBericht.h"
#include "reports/ReportUmsatzbericht.h"
#include "reports/ReportUmsatzberichtDetails.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

const QDate Heute(2026, 12, 14);
constexpr int BelegeProTag = 274;     // about 100,000 bills a year
constexpr int ZeilenProBeleg = 10;
constexpr int StornosProTag = 55;     // about 20,000 a year

// Names as staff type them: some waiters appear in two spellings of case.
const char *const Kellner[] = {"Chef", "Anna", "Jörg", "JÖRG", "Mehmet", "sabine", "Sabine", "Luca",
                               "Özlem", "Tom", "Birgit", "Klaus"};

class Anweisung
{
public:
    Anweisung(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
    }
    ~Anweisung() { sqlite3_finalize(m_s); }
    void text(int i, const QByteArray &t) { sqlite3_bind_text(m_s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); }
    void zahl(int i, qint64 z) { sqlite3_bind_int64(m_s, i, z); }
    void los()
    {
        if (sqlite3_step(m_s) != SQLITE_DONE)
            qFatal("%s", sqlite3_errmsg(sqlite3_db_handle(m_s)));
        sqlite3_reset(m_s);
    }

private:
    sqlite3_stmt *m_s = nullptr;
};

QByteArray preis(qint64 cent)
{
    return Betrag(cent).text().toUtf8();
}

// Days [erster, letzter] back from today, oldest first; bill numbers go on from regNr.
void tageAnlegen(int erster, int letzter, qint64 &regNr)
{
    sqlite3 *db = Datenbank::instanz().handle();
    Anweisung beleg(db, "INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, KARTE, "
                        "GUTSCHEIN, Beleg, Gesamt) VALUES (?,?,?,'Gastraum',?,?,?,'','','Peldenbon',?)");
    Anweisung zeile(db, "INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, IDWG, WG, Menge, PLU, Gericht, "
                        "EPREIS, GPREIS, Datum, Zeit) VALUES (?,'Gastraum',?,?,?,?,?,?,?,?,?,?,?)");
    Anweisung storno(db, "INSERT INTO Stornos (RegID, Kellner, Station, Tisch, TischDetails, IDWG, WG, PLU, Menge, "
                         "Menge_Text, Gericht, EPREIS, GPREIS, Datum, Zeit) "
                         "VALUES (0,?,'Gastraum',?,'Alt',?,?,?,?,?,?,?,?,?,?)");
    const QByteArray getraenke = QStringLiteral("Getränke").toUtf8(), speisen = QByteArrayLiteral("Speisen");
    QVector<QByteArray> namen;
    for (const char *k : Kellner)
        namen << QByteArray(k);
    quint32 zufall = 12345;
    auto naechste = [&zufall] { zufall = zufall * 1103515245u + 12345u; return zufall >> 8; };
    for (int tag = letzter; tag >= erster; --tag) {
        const QByteArray datum = Heute.addDays(-tag).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        for (int b = 0; b < BelegeProTag; ++b) {
            ++regNr;
            const QByteArray zeit = QByteArray::number(11 + b * 12 / BelegeProTag) + ":30:00";
            const QByteArray &kellner = namen.at(naechste() % namen.size());
            const QByteArray tisch = QByteArray::number(naechste() % 40 + 1);
            qint64 gesamt = 0;
            for (int z = 0; z < ZeilenProBeleg; ++z) {
                const bool getraenk = z % 2 == 0;
                const qint64 menge = naechste() % 3 + 1;
                const qint64 einzel = getraenk ? 250 + naechste() % 400 : 790 + naechste() % 2000;
                gesamt += menge * einzel;
                zeile.zahl(1, regNr);
                zeile.text(2, tisch);
                zeile.text(3, kellner);
                zeile.text(4, getraenk ? getraenke : speisen);
                zeile.text(5, getraenk ? QByteArrayLiteral("Bier") : QByteArrayLiteral("Hauptgerichte"));
                zeile.zahl(6, menge);
                zeile.text(7, QByteArray::number(100 + z));
                zeile.text(8, getraenk ? QByteArrayLiteral("Pils 0,4") : QByteArrayLiteral("Wiener Schnitzel"));
                zeile.text(9, preis(einzel));
                zeile.text(10, preis(menge * einzel));
                zeile.text(11, datum);
                zeile.text(12, zeit);
                zeile.los();
            }
            beleg.zahl(1, regNr);
            beleg.text(2, datum);
            beleg.text(3, zeit);
            beleg.text(4, kellner);
            beleg.text(5, tisch);
            beleg.text(6, preis(gesamt));
            beleg.text(7, preis(gesamt));
            beleg.los();
        }
        for (int s = 0; s < StornosProTag; ++s) {
            const qint64 menge = naechste() % 2 + 1;
            const qint64 einzel = 250 + naechste() % 1500;
            storno.text(1, namen.at(naechste() % namen.size()));
            storno.text(2, QByteArray::number(naechste() % 40 + 1));
            storno.text(3, getraenke);
            storno.text(4, QByteArrayLiteral("Bier"));
            storno.text(5, QByteArrayLiteral("17"));
            storno.zahl(6, -menge);
            storno.text(7, "-" + QByteArray::number(menge) + "x");
            storno.text(8, QByteArrayLiteral("Pils 0,4"));
            storno.text(9, preis(einzel));
            storno.text(10, preis(-menge * einzel));
            storno.text(11, datum);
            storno.text(12, QByteArrayLiteral("18:00"));
            storno.los();
        }
    }
}

void offeneTische()
{
    sqlite3 *db = Datenbank::instanz().handle();
    Anweisung zeile(db, "INSERT INTO OffeneTische (RegID, Kellner, Station, Tisch, TischDetails, IDWG, PLU, PLU_ID, Menge, "
                        "Menge_Text, Gericht, EPREIS, GPREIS, Extra, Datum, Zeit) VALUES "
                        "(0, ?, 'Gastraum', ?, 'Alt', 'Speisen', '110', '110', 1, '1x', 'Wiener Schnitzel', '15,90', "
                        "'15,90', 'Nein', ?, '12:00:00')");
    const QByteArray datum = Heute.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    for (int tisch = 1; tisch <= 30; ++tisch)
        for (int z = 0; z < 20; ++z) {
            zeile.text(1, QByteArray(Kellner[tisch % 12]));
            zeile.text(2, QByteArray::number(tisch));
            zeile.text(3, datum);
            zeile.los();
        }
}

qint64 cpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Wall time, and CPU time beside it: on a busy machine the CPU time shows our own work.
void messen(const char *name, qint64 zeilen, int runden, const std::function<void()> &lauf)
{
    QVector<qint64> ns, cpu;
    QElapsedTimer uhr;
    for (int i = 0; i < runden; ++i) {
        const qint64 c = cpuNs();
        uhr.start();
        lauf();
        ns.append(uhr.nsecsElapsed());
        cpu.append(cpuNs() - c);
    }
    std::sort(ns.begin(), ns.end());
    std::sort(cpu.begin(), cpu.end());
    const int p90 = std::min<int>(ns.size() - 1, (ns.size() * 9 + 9) / 10 - 1);
    std::printf("%-36s %9lld Zeilen  Median %7.1f ms  90%% %7.1f ms  (CPU %7.1f / %7.1f ms)\n", name, zeilen,
                ns.at(ns.size() / 2) / 1e6, ns.at(p90) / 1e6, cpu.at(cpu.size() / 2) / 1e6, cpu.at(p90) / 1e6);
    std::fflush(stdout);
}

// The new data marked every one of its days stale; a till sums such days once, at the first
// report after they were written. That one-time cost is shown here, not in the figures.
void tagessummen()
{
    QElapsedTimer uhr;
    uhr.start();
    Berichtsindizes::nachtragen();
    std::printf("Tagessummen nachgetragen in %.1f s\n", uhr.elapsed() / 1000.0);
    std::fflush(stdout);
}

qint64 zeilenImZeitraum(const QString &tabelle, const QDate &von)
{
    return Datenbank::instanz()
        .wert(QStringLiteral("SELECT count(*) FROM %1 WHERE Datum >= ? AND Datum <= ?").arg(tabelle), {von, Heute})
        .toLongLong();
}

void rechnungsuebersicht(const QString &groesse, const QDate &von, int runden);

// The reports over the days from von to today.
void berichte(const QString &groesse, const QDate &von, int runden, bool uebersichten)
{
    const qint64 zeilen = zeilenImZeitraum(QStringLiteral("RechnungDetails"), von);
    auto name = [&](const char *bericht) { return (QString::fromUtf8(bericht) + QLatin1Char(' ') + groesse).toUtf8(); };
    messen(name("Kellnerbericht").constData(), zeilen, runden,
           [&] { ReportKellnerBericht::instanz().BerichtAlleKellner(von, Heute); });
    messen(name("Umsatzbericht").constData(), zeilen, runden, [&] { ReportUmsatzbericht::instanz().BerichtUmsatz(von, Heute); });
    messen(name("Tagesumsatzbericht").constData(), zeilen, runden,
           [&] { ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(von, Heute); });
    if (!uebersichten)
        return;
    frmBerichte *seite = frmBerichte::instanz();
    seite->DTPickerStartdatum->setDate(von);
    seite->DTPickerEnddatum->setDate(Heute);
    seite->ComboKellner->setEditText(QStringLiteral("alle Kellner"));
    frmStornobericht stornos(seite);
    messen(name("Stornoliste").constData(), zeilenImZeitraum(QStringLiteral("Stornos"), von), runden,
           [&] { stornos.Stornos(von, Heute, QStringLiteral("alle Kellner")); });
    rechnungsuebersicht(groesse, von, runden);
}

// Resident memory of the process in kB: now, or the peak since the last reset.
qint64 speicherKb(const char *feld)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.mid(qstrlen(feld)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The peak of the process since its start, kept across the resets below.
qint64 s_spitzeKb = 0;

// The peak of the resident memory (VmHWM) from now on: writing 5 resets it to the present size.
void spitzeZuruecksetzen()
{
    s_spitzeKb = std::max(s_spitzeKb, speicherKb("VmHWM:"));
    QFile spitze(QStringLiteral("/proc/self/clear_refs"));
    if (spitze.open(QIODevice::WriteOnly))
        spitze.write("5");
}

// The invoice overview over the days from von to today, shown, until its first rows are painted;
// beside the time the peak of the resident memory while it opens, and that before.
void rechnungsuebersicht(const QString &groesse, const QDate &von, int runden)
{
    frmRechnungsuebersicht uebersicht(MDIHauptmenu::instanz());
    uebersicht.show();
    QCoreApplication::processEvents();
    const qint64 vorher = speicherKb("VmRSS:");
    spitzeZuruecksetzen();
    messen((QStringLiteral("Rechnungsübersicht ") + groesse).toUtf8().constData(),
           zeilenImZeitraum(QStringLiteral("Rechnungsuebersicht"), von), runden, [&] {
               uebersicht.AlleKellnerVonBisRechnungen(von, Heute);
               QCoreApplication::processEvents();
           });
    std::printf("%-36s Speicher vorher %lld MB, Spitze beim Öffnen %lld MB\n", "", vorher / 1024,
                speicherKb("VmHWM:") / 1024);
    std::fflush(stdout);
}

// A list over the days from von to today, read to its last key while the event loop runs, as on a
// till where nobody touches it: how long that took, the longest the event loop waited for one
// step of it (what a touch would wait), and the resident memory of the process before, with the
// whole list read, its peak, and once the dialog is closed. oeffnen makes the dialog and starts
// the list; it answers the list.
void ganzGelesen(const char *name, const QString &groesse,
                 const std::function<Rechnungsliste *(std::unique_ptr<QDialog> &)> &oeffnen)
{
    QCoreApplication::processEvents();
    const qint64 vorher = speicherKb("VmRSS:");
    spitzeZuruecksetzen();
    qint64 laengste = 0, dauer = 0, gelesen = 0, erstes = -1;
    int zeilen = 0;
    {
        std::unique_ptr<QDialog> dialog;
        QElapsedTimer uhr, gesamt;
        // Fires whenever the loop is idle: the gaps between its ticks are the loop's pauses. The
        // first one holds the list's first painting, which the opening's own row times.
        QTimer takt;
        takt.setInterval(0);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            if (erstes < 0)
                erstes = uhr.restart();
            else
                laengste = std::max(laengste, qint64(uhr.restart()));
        });
        gesamt.start();
        Rechnungsliste *liste = oeffnen(dialog);
        QEventLoop schleife;
        QObject::connect(liste, &Rechnungsliste::gelesen, &schleife, &QEventLoop::quit);
        uhr.start();
        takt.start();
        if (!liste->vollstaendig())
            schleife.exec();
        takt.stop();
        dauer = gesamt.elapsed();
        zeilen = liste->rowCount();
        gelesen = speicherKb("VmRSS:");
    }
    // The dialog's deferred work, its memory handed back included.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::printf("%s %s ganz gelesen (%d Zeilen) in %lld ms; längste Pause der Ereignisschleife "
                "beim Weiterlesen %lld ms (bis zum ersten Bild %lld ms)\n",
                name, qPrintable(groesse), zeilen, dauer, laengste, erstes);
    std::printf("%-36s Speicher vorher %lld MB, ganz gelesen %lld MB (Spitze %lld MB), nach dem Schließen %lld MB\n", "",
                vorher / 1024, gelesen / 1024, speicherKb("VmHWM:") / 1024, speicherKb("VmRSS:") / 1024);
    std::fflush(stdout);
}

void ganzGelesen(const QString &groesse, const QDate &von)
{
    ganzGelesen("Stornoliste", groesse, [&](std::unique_ptr<QDialog> &dialog) {
        frmBerichte *seite = frmBerichte::instanz();
        seite->DTPickerStartdatum->setDate(von);
        seite->DTPickerEnddatum->setDate(Heute);
        seite->ComboKellner->setEditText(QStringLiteral("alle Kellner"));
        auto *stornos = new frmStornobericht(seite);
        dialog.reset(stornos);
        stornos->show();
        // The first screen: the dialog reads as it opens.
        QCoreApplication::processEvents();
        return qobject_cast<Rechnungsliste *>(stornos->DataGrid1->tabelle->model());
    });
    ganzGelesen("Rechnungsübersicht", groesse, [&](std::unique_ptr<QDialog> &dialog) {
        auto *uebersicht = new frmRechnungsuebersicht(MDIHauptmenu::instanz());
        dialog.reset(uebersicht);
        uebersicht->show();
        QCoreApplication::processEvents();
        uebersicht->AlleKellnerVonBisRechnungen(von, Heute);
        return qobject_cast<Rechnungsliste *>(uebersicht->DataGrid1->tabelle->model());
    });
}

// A query stepped through with the plain SQLite API on the till's connection: the limit the lists
// are measured against.
void reinesSql(const char *name, const char *sql, const QDate &von, int runden)
{
    sqlite3 *db = Datenbank::instanz().handle();
    const QByteArray a = von.toString(Qt::ISODate).toUtf8(), b = Heute.toString(Qt::ISODate).toUtf8();
    messen(name, 0, runden, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
    });
}

// The cancellation list and the invoice overview over the days from von to today, shown until
// their first rows are painted, each beside its plain-SQL limits.
void listen(const QString &groesse, const QDate &von, int runden)
{
    frmBerichte *seite = frmBerichte::instanz();
    seite->DTPickerStartdatum->setDate(von);
    seite->DTPickerEnddatum->setDate(Heute);
    seite->ComboKellner->setEditText(QStringLiteral("alle Kellner"));
    frmStornobericht stornos(seite);
    stornos.show();
    QCoreApplication::processEvents();
    messen((QStringLiteral("Stornoliste ") + groesse).toUtf8().constData(), zeilenImZeitraum(QStringLiteral("Stornos"), von),
           runden, [&] {
               stornos.Stornos(von, Heute, QStringLiteral("alle Kellner"));
               QCoreApplication::processEvents();
           });
    reinesSql("  reines SQL: Summe der Stornos",
              "SELECT SUM(ABS(Menge * CAST(replace(EPREIS, ',', '.') AS REAL))) FROM Stornos WHERE Datum >= ? AND Datum <= ?",
              von, runden);
    reinesSql("  reines SQL: erste Seite der Stornos",
              "SELECT * FROM Stornos WHERE Datum >= ? AND Datum <= ? ORDER BY ID DESC LIMIT 40", von, runden);
    rechnungsuebersicht(groesse, von, runden);
    reinesSql("  reines SQL: erste Seite der Rechnungen",
              "SELECT * FROM Rechnungsuebersicht WHERE Datum >= ? AND Datum <= ? ORDER BY RegNr DESC, ID DESC LIMIT 40",
              von, runden);
    reinesSql("  reines SQL: Schlüssel aller Rechnungen",
              "SELECT RegNr, ID FROM Rechnungsuebersicht WHERE Datum >= ? AND Datum <= ?", von, runden);
    ganzGelesen(groesse, von);
    std::printf("%-36s Spitze des Prozesses seit seinem Start %lld MB\n", "",
                std::max(s_spitzeKb, speicherKb("VmHWM:")) / 1024);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int jahre = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    Bericht::schriftenEinrichten();
    // The previews of the waiter report are built but not shown.
    Bericht::vorschauAbfangen([](const Bericht &) {});
    Kasse kasse;
    Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
    for (const char *k : Kellner)
        Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO Kellner (Status, Mitarbeiter) VALUES ('aktiviert', ?)"),
                                        {QString::fromUtf8(k)});

    const QString ablage = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QElapsedTimer uhr;
    uhr.start();
    qint64 regNr = 0;
    if (!ablage.isEmpty() && argc > 3 && qstrcmp(argv[3], "listen") == 0) {
        // The lists over a file left before: one year and every year of it.
        const QSettings ini(QDir(ablage).filePath(QStringLiteral("Pelde.ini")), QSettings::IniFormat);
        Datenbank::instanz().oeffnen(QDir(ablage).filePath(QStringLiteral("asql.db")),
                                     ini.value(QString::fromLatin1(Einstellungen::DatenbankPasswort)).toString());
        listen(QStringLiteral("1 Jahr von %1").arg(jahre), Heute.addDays(-364), 5);
        if (jahre > 1)
            listen(QStringLiteral("%1 Jahre").arg(jahre), Heute.addDays(-(jahre * 365 - 1)), 5);
        return 0;
    }
    if (!ablage.isEmpty()) {
        const QByteArray art = argc > 3 ? QByteArray(argv[3]) : QByteArray();
        const bool alt = art == "alt";
        if (alt)
            Testdaten::vorBerichtsindex();
        {
            Transaktion t;
            if (art == "verdreht") {
                // Year by year, the newest first: each older year's bills follow the newer ones'
                // numbers, as after a clock set back at every new year.
                for (int jahr = 0; jahr < std::max(1, jahre); ++jahr)
                    tageAnlegen(jahr * 365, jahr * 365 + 364, regNr);
            } else if (art == "rueckwaerts") {
                // Day by day, the newest first: every older day's bills sort above the newer ones.
                for (int tag = 0; tag < std::max(1, jahre) * 365; ++tag)
                    tageAnlegen(tag, tag, regNr);
            } else {
                tageAnlegen(0, std::max(1, jahre) * 365 - 1, regNr);
            }
            offeneTische();
            t.commit();
        }
        if (!alt)
            Berichtsindizes::nachtragen();
        // The build before the day sums per person stopped at step 9.
        if (art == "schritt10")
            Datenbank::instanz().ausfuehren(QStringLiteral("PRAGMA user_version = 9"));
        Datenbank::instanz().wert(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const QString datei = Datenbank::instanz().datei();
        Datenbank::instanz().schliessen();
        QDir().mkpath(ablage);
        for (const QString &name : {QStringLiteral("asql.db"), QStringLiteral("Pelde.ini")}) {
            QFile::remove(QDir(ablage).filePath(name));
            if (!QFile::copy(QFileInfo(datei).dir().filePath(name), QDir(ablage).filePath(name)))
                qFatal("%s nicht kopiert", qPrintable(name));
        }
        std::printf("%d Jahre angelegt in %.1f s: %s\n", std::max(1, jahre), uhr.elapsed() / 1000.0, qPrintable(ablage));
        return 0;
    }
    {
        Transaktion t;
        tageAnlegen(0, 364, regNr);
        offeneTische();
        t.commit();
    }
    Datenbank::instanz().wert(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("1 Jahr angelegt in %.1f s\n", uhr.elapsed() / 1000.0);
    tagessummen();
    const QDate jahr = Heute.addDays(-364);
    berichte(QStringLiteral("1 Jahr"), jahr, 9, true);

    if (jahre > 1) {
        uhr.start();
        {
            Transaktion t;
            tageAnlegen(365, jahre * 365 - 1, regNr);
            t.commit();
        }
        Datenbank::instanz().wert(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("%d Jahre angelegt in %.1f s\n", jahre, uhr.elapsed() / 1000.0);
        tagessummen();
        const QDate alle = Heute.addDays(-(jahre * 365 - 1));
        berichte(QStringLiteral("1 Jahr von %1").arg(jahre), jahr, 5, true);
        berichte(QStringLiteral("%1 Jahre").arg(jahre), alle, 3, false);
        rechnungsuebersicht(QStringLiteral("%1 Jahre").arg(jahre), alle, 5);
    }
    return 0;
}
