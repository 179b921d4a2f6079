/*
 * Tests for the till's installer and its schema upgrade. Each test builds a temporary folder, runs
 * the installer either in process through Einrichtung::einrichten or as the command at
 * PELDE_EINRICHTEN, and then checks the database, Pelde.ini, the pictures and the messages. Most
 * checks take a snapshot of the folder with bestand before and after a run and compare the two.
 * getoetetBei, gdb, the beiStelle hook and raised signals stop a run at a named step.
 * Datenbank::instanz() is a single connection shared by all tests: a run leaves it open for
 * queries, and cleanup closes it after every test. Every test that sets a beiStelle hook resets it
 * to nullptr afterwards.
 */
#include "common/Berichtsindizes.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Schema.h"
#include "setup/Einrichtung.h"
#include "Coderegel.h"
#include "Testdaten.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Column order shared by the three order-line tables. The spalten test expects OffeneTische to
// have these plus VonTisch, and StornosTemporaer and Stornos to have exactly these, in this order.
const QStringList Zeilenspalten = {
    "ID", "RegID", "Kellner", "Station", "Tisch", "TischDetails", "Stationsdrucker", "Bondrucker", "IDWG", "WG", "PLU",
    "PLU_ID", "Menge", "Menge_Text", "Gericht", "EPREIS", "GPREIS", "Extra", "Kommentar", "Datum", "Zeit"};

// The three rights columns that ersterMitarbeiter expects at 0 for the first staff member, while
// every other right and station column must be 1.
const QStringList Sperren = {"PELDENSPERRE", "MENUSPERRE", "VERWALTUNGSPERRE"};

// Expected Kellner columns in order: 14 personal and code columns, then the rights, then one
// column per base station. ersterMitarbeiter walks this layout by index from 14. grunddaten
// expects exactly the two stations named at the end, so changing the base stations also changes
// this list.
QStringList kellnerSpalten()
{
    return QStringList{"ID", "Status", "Mitarbeiter", "Nachname", "Vorname", "Straße", "Ort", "Land", "Telefon",
                       "Mobil", "Email", "Pin1", "Pin2", "AdminKey",
                       // 33 rights, positions 14 to 46
                       "PELDENSPERRE", "Stornieren", "PositionenUmbuchen", "FremdeTische", "RabatteVergeben",
                       "OffeneTischeLoeschen", "Abkassieren", "OhnePeldenbonKassieren", "Rechnungen", "MENUSPERRE",
                       "Sytemkonfiguration", "RechnungsUebersicht", "SeineRechnungenAnsehen",
                       "AlleRechnungenAnsehen", "RechnungenZahlartAendern", "RechnungenKorrigieren",
                       "PeldenberichtDrucken", "StationsberichtDrucken", "KellnerberichtDrucken",
                       "SeinKellnerberichtDrucken", "AlleKellnerberichteDrucken", "VERWALTUNGSPERRE",
                       "StationVerwaltung", "MitarbeiterVerwaltung", "AndereMitarbeiterSperren",
                       "StationAktivierenDeaktivieren", "MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten",
                       "MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten", "MitarbeiterVerwaltungUneingeschrenkt",
                       "SpeisekarteVerwaltung", "DirektwahlVerwaltung", "KreditkartenVerwaltung",
                       "FreieBerichteVerwaltung",
                       // one per station, from position 47
                       "Gastraum", "Biergarten"};
}

// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one. bestand calls it only for entries it has just found.
QByteArray lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads one key from the Pelde.ini in the given folder. A missing file or key gives an empty
// string, so callers compare against values they know to be set.
QString iniWert(const QString &ordner, const QString &schluessel)
{
    return QSettings(QDir(ordner).filePath("Pelde.ini"), QSettings::IniFormat).value(schluessel).toString();
}

// The database through the sqlcipher command line, as an operator would open it (4 KiB pages).
bool sqlcipher(const QString &datei, const QString &passwort, const QString &sql, QString *ausgabe)
{
    // The sqlcipher tool runs as a separate process, so this check does not depend on the
    // Datenbank class at all.
    QProcess p;
    p.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), QStringLiteral("-bail"), datei});
    if (!p.waitForStarted())
        return false;
    p.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n%2\n").arg(passwort, sql).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished();
    *ausgabe = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // Counts only a normal exit with code 0 as success. The trimmed standard output is stored
    // either way, so callers can also check what a failing run printed.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs the installer command with stdout and stderr merged, so a message on either channel can be
// searched. Returns -1 when the process crashed or was killed, and otherwise its exit code, such
// as 1 for a refused folder or 2 for a bad option.
int einrichten(const QStringList &argumente, QString *ausgabe)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(PELDE_EINRICHTEN), argumente);
    p.waitForFinished();
    *ausgabe = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Creates any missing parent folders first. Opening WriteOnly truncates an existing file. The
// result is true only when every byte was written.
bool schreiben(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    return QDir().mkpath(QFileInfo(datei).path()) && f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// As cp writes: in place onto a name that is taken, the same inode.
bool ueberschreiben(const QString &datei, const QByteArray &inhalt)
{
    // Does not create folders, so the file's folder must already exist. It truncates and rewrites
    // the existing file instead of replacing it, which keeps the inode. Tests use this to change
    // content behind the installer's back while the inode, and where the length matches the size,
    // stays the same.
    QFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// Everything under a folder, links not followed: name, kind and content of each entry.
QStringList bestand(const QString &ordner)
{
    // A whole-tree snapshot: comparing two of them catches added or lost entries, changed content,
    // changed permissions and retargeted links anywhere below the folder.
    QStringList liste;
    // Hidden and System are included so that dot-named building sites, marks and dangling links
    // also appear in the snapshot.
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        QString eintrag = QDir(ordner).relativeFilePath(f.filePath());
        // The link check comes first because QFileInfo follows links for isDir and for reading. A
        // link is recorded with its target and is never read, so a dangling link is also listed.
        if (f.isSymLink())
            eintrag += " -> " + f.symLinkTarget();
        else if (f.isDir())
            eintrag += "/";
        else
            eintrag += QStringLiteral(" %1 ").arg(int(f.permissions()), 0, 16) + QString::fromUtf8(lesen(f.filePath()));
        liste << eintrag;
    }
    // Sorting makes the snapshot independent of the order in which the directory is iterated.
    liste.sort();
    return liste;
}

// Runs `lauf` in a child process that SIGKILL ends at the installer's step `stelle`; true when it
// ended so.
bool getoetetBei(const QString &stelle, const std::function<void()> &lauf)
{
    // A fork failure returns false, the same as a run that did not end by SIGKILL.
    const pid_t kind = ::fork();
    if (kind < 0)
        return false;
    // Child branch. The hook is set only in the child, so the parent's hook stays as it was.
    // Exceptions are swallowed and _exit(0) ends the child, so a run that never reaches the step
    // ends normally, and _exit also skips the exit handlers inherited from the test process.
    if (kind == 0) {
        Einrichtung::beiStelle([&](const QString &s) {
            if (s == stelle)
                ::raise(SIGKILL);
        });
        try {
            lauf();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    // True only when waitpid reaped this very child and it died of SIGKILL. A normal end or any
    // other signal gives false, so a step name that is never reached fails the test.
    return ::waitpid(kind, &status, 0) == kind && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Default options: a fixed staff name, two PINs and an eight-digit mastercode. Every other field
// keeps its default. ersterMitarbeiter compares the results against these codes.
Einrichtung::Optionen vorgaben()
{
    Einrichtung::Optionen o;
    o.mitarbeiter = QStringLiteral("Anna Berger");
    o.pin1 = QStringLiteral("4711");
    o.pin2 = QStringLiteral("0815");
    o.mastercode = QStringLiteral("20261214");
    return o;
}

// What a run brings in (the pictures in dir/quelle, the till dir/bin/pelde) and the owner's
// backup in dir/sicherung: another installation's database and settings.
bool quelleUndSicherung(const QTemporaryDir &dir)
{
    // The result covers only the file writes. A failing backup installation throws instead. The
    // backup uses a different staff name so that its database can be told apart from the one a run
    // brings in.
    const QString quelle = dir.filePath("quelle");
    const bool gut = schreiben(quelle + "/image/raum.png", "Demo-Raumplan")
                     && schreiben(quelle + "/image/neu.png", "Demo-Bild")
                     && schreiben(quelle + "/icons/a.ico", "Demo-Symbol")
                     && schreiben(quelle + "/Cursors/a.cur", "Demo-Zeiger")
                     && schreiben(dir.filePath("bin/pelde"), "Programm");
    Einrichtung::Optionen andere = vorgaben();
    andere.mitarbeiter = QStringLiteral("Berta Sicher");
    Einrichtung::einrichten(dir.filePath("sicherung"), andere);
    // The backup installation leaves the shared connection open, so it is closed here before the
    // test opens its own run.
    Datenbank::instanz().schliessen();
    return gut;
}

} // namespace

class TestEinrichtung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and every data row. It closes the shared connection that runs
    // and tests leave open, so the next oeffnen starts from a closed state.
    void cleanup() { Datenbank::instanz().schliessen(); }

    // A file of each older version (the first steps of the schema; builds before the version
    // number left user_version 0) gets the missing steps at start and then has the schema of a
    // new installation, its rows and day sums kept; a second start changes nothing.
    void aeltereVersionen_data()
    {
        // Number of schema steps applied to build the old file.
        QTest::addColumn<int>("schritte");
        // When true, user_version is reset to 0 after the steps, imitating builds that did not yet
        // write a version number.
        QTest::addColumn<bool>("ohneNummer");
        QTest::newRow("Tabellen, ohne Nummer") << 1 << true;
        QTest::newRow("VonTisch, ohne Nummer") << 2 << true;
        QTest::newRow("Tagessummen, ohne Nummer") << 3 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4") << 4 << false;
        QTest::newRow("5") << 5 << false;
        // A file that is already current: nachfuehren must leave its schema and rows unchanged.
        QTest::newRow("aktuell") << Schema::version() << false;
    }
    void aeltereVersionen()
    {
        QFETCH(int, schritte);
        QFETCH(bool, ohneNummer);
        QTemporaryDir dir;
        Datenbank &db = Datenbank::instanz();
        // The reference schema comes from a fresh anlegen. Testdaten::schema lists it with
        // user_version as its last entry, which the next line checks.
        db.oeffnen(dir.filePath("neu.db"), QStringLiteral("neu-123"), true);
        Schema::anlegen();
        const QStringList neu = Testdaten::schema();
        QCOMPARE(neu.last(), QStringLiteral("user_version %1").arg(Schema::version()));
        db.schliessen();

        const QString datei = dir.filePath("alt.db");
        db.oeffnen(datei, QStringLiteral("alt-123"), true);
        // Builds the old file by running only the first `schritte` steps.
        for (int n = 1; n <= schritte; ++n)
            Schema::schritt(n);
        if (ohneNummer)
            db.ausfuehren(QStringLiteral("PRAGMA user_version = 0"));
        // The group "Säfte" belongs to the main group "Getränke". Article 1 names it in upper
        // case, and article 2 names an unknown group; their main groups are NULL and empty.
        db.ausfuehren(QStringLiteral("INSERT INTO Warengruppe (WG, IDWG) VALUES ('Säfte', 'Getränke')"));
        db.ausfuehren(QStringLiteral("INSERT INTO Artikelgruppe (PLU, WG, IDWG) VALUES ('1', 'SÄFTE', NULL), ('2', 'x', '')"));
        // Two bill lines for one person on two different days. GPREIS is text with a decimal
        // comma.
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (Kellner, IDWG, GPREIS, Datum) VALUES "
                                     "('Anna', 'Speisen', '2,50', '2026-12-13'), ('Anna', 'Speisen', '1,00', '2026-12-14')"));
        db.schliessen();

        // The file is reopened without the third argument that was used when it was created, as a
        // till start would do.
        db.oeffnen(datei, QStringLiteral("alt-123"));
        Schema::nachfuehren();
        QCOMPARE(Testdaten::schema(), neu);
        // A second run must change nothing, so every step of the upgrade has to be repeatable.
        Schema::nachfuehren();
        QCOMPARE(Testdaten::schema(), neu);
        // For files with fewer than 4 steps, the test expects the main group to be filled from the
        // group table, matched without case, so "SÄFTE" gets "Getränke", and the unknown group "x"
        // gets "Speisen". Files with 4 or more steps keep their values: NULL shows as "-" and the
        // empty string as nothing.
        QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(PLU || '=' || IFNULL(IDWG, '-')) FROM Artikelgruppe")).toString(),
                 schritte < 4 ? QStringLiteral("1=Getränke,2=Speisen") : QStringLiteral("1=-,2="));
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM RechnungDetails")).toInt(), 2);
        // Checked only for files with fewer than three steps. The sums come from the bill lines in
        // cents: "2,50" gives 250 and "1,00" gives 100.
        if (schritte < 3)
            QCOMPARE(db.wert(QStringLiteral("SELECT group_concat(Datum || '=' || Cent) FROM BerichtTage")).toString(),
                     QStringLiteral("2026-12-13=250,2026-12-14=100"));
        // A file of a newer build is left alone.
        db.ausfuehren(QStringLiteral("PRAGMA user_version = %1").arg(Schema::version() + 1));
        // A user_version one above the current one makes nachfuehren throw DatenbankFehler instead
        // of touching the file.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler, Schema::nachfuehren());
    }

    // The day sums per person that a file of the build before them gets at its first start are
    // those a new installation makes of the same lines: names apart that differ only in case or a
    // trailing blank, main groups together that differ only in case, lines without a date left out.
    void tagessummenJePerson()
    {
        // Twelve lines: case variants of one name, a trailing blank, a main group in lower case, a
        // negative amount, a NULL name, a line without a date, and two small amounts on one day.
        const QString zeilen = QStringLiteral(
            "INSERT INTO RechnungDetails (Kellner, IDWG, GPREIS, Datum) VALUES "
            "('Anna', 'Speisen', '2,50', '2026-12-13'), ('ANNA', 'Speisen', '1,00', '2026-12-13'), "
            "('Anna ', 'Speisen', '0,70', '2026-12-13'), ('Anna', 'speisen', '3,00', '2026-12-13'), "
            "('anna', 'Getränke', '4,20', '2026-12-13'), ('Anna', 'Getränke', '-1,10', '2026-12-14'), "
            "('Jörg', 'Speisen', '5,00', '2026-12-14'), ('JÖRG', 'Speisen', '6,00', '2026-12-14'), "
            "(NULL, 'Speisen', '1,00', '2026-12-14'), ('Anna', 'Speisen', '9,99', NULL), "
            "('Anna', 'Speisen', '0,01', '2026-12-15'), ('Anna', 'Speisen', '0,02', '2026-12-15')");
        Datenbank &db = Datenbank::instanz();
        // Returns the first column of every row as text, in query order.
        auto liste = [&db](const QString &sql) {
            QStringList l;
            const Datensatz ds = db.abfrage(sql);
            for (int i = 0; i < ds.anzahl(); ++i)
                l << ds.zeile(i).constFirst().toString();
            return l;
        };
        // quote() shows a NULL name as NULL and keeps a trailing blank visible. lower(IDWG) hides
        // case differences of main groups. COLLATE BINARY orders names by exact bytes even though
        // the database compares text without case.
        auto summen = [&] {
            return liste(QStringLiteral("SELECT Datum || '|' || quote(Kellner) || '|' || lower(IDWG) || '|' || Cent "
                                        "FROM BerichtTage ORDER BY Datum, Kellner COLLATE BINARY, lower(IDWG)"));
        };
        QTemporaryDir dir;

        db.oeffnen(dir.filePath("neu.db"), QStringLiteral("neu-123"), true);
        Schema::anlegen();
        db.ausfuehren(zeilen);
        // The lines were inserted directly, so the day sums are built here, as a new installation
        // would build them.
        Berichtsindizes::nachtragen();
        const QStringList neu = summen();
        // What grouping every line by its exact name gives.
        QCOMPARE(neu, liste(QStringLiteral("SELECT Datum || '|' || quote(Kellner) || '|' || lower(IDWG) || '|' || "
                                           "SUM(BETRAG(GPREIS)) FROM RechnungDetails WHERE Datum IS NOT NULL "
                                           "GROUP BY Datum, Kellner COLLATE BINARY, IDWG "
                                           "ORDER BY Datum, Kellner COLLATE BINARY, lower(IDWG)")));
        // On the 13th there are four sums: "Anna" Speisen 550, "ANNA" Speisen 100, "Anna " Speisen
        // 70 and "anna" Getränke 420.
        QCOMPARE(neu.filter(QStringLiteral("2026-12-13|'")).size(), 4);
        QVERIFY(neu.contains(QStringLiteral("2026-12-13|'Anna'|speisen|550")));
        QVERIFY(neu.contains(QStringLiteral("2026-12-13|'Anna '|speisen|70")));
        // A line without a name still forms a group of its own, here 100 cents on the 14th.
        QVERIFY(neu.contains(QStringLiteral("2026-12-14|NULL|speisen|100")));
        db.schliessen();

        // The build before: its sums grouped the names without case.
        const QString datei = dir.filePath("alt.db");
        db.oeffnen(datei, QStringLiteral("alt-123"), true);
        // Runs every step before the one named "Tagessummen je Person", which gives a file of the
        // build just before that step.
        for (int n = 1; Schema::schrittName(n) != QLatin1String("Tagessummen je Person"); ++n)
            Schema::schritt(n);
        db.ausfuehren(zeilen);
        db.ausfuehren(QStringLiteral("DELETE FROM BerichtTage"));
        // Rebuilds the sums as that build did, grouping Kellner with the database's case-free
        // comparison, so the case variants of a name merge.
        db.ausfuehren(QStringLiteral("INSERT INTO BerichtTage (Datum, Kellner, IDWG, Cent) SELECT Datum, Kellner, IDWG, "
                                     "SUM(BETRAG(GPREIS)) FROM RechnungDetails WHERE Datum IS NOT NULL "
                                     "GROUP BY Datum, Kellner, IDWG"));
        // Empties the table of outdated days so that the upgrade gets no list of days to redo. The
        // check after the upgrade then shows that it recomputes all the sums and leaves the table
        // empty.
        db.ausfuehren(QStringLiteral("DELETE FROM BerichtTageVeraltet"));
        // The old grouping must really differ from the new one. Otherwise the comparison after the
        // upgrade would prove nothing.
        QVERIFY(summen() != neu);
        db.schliessen();

        db.oeffnen(datei, QStringLiteral("alt-123"));
        Schema::nachfuehren();
        QCOMPARE(summen(), neu);
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM BerichtTageVeraltet")).toInt(), 0);
    }

    void verschluesseltUndPrivat()
    {
        QTemporaryDir dir;
        Einrichtung::einrichten(dir.path(), vorgaben());
        const QString db = dir.filePath("asql.db");
        // A plain SQLite file starts with this header text, and an encrypted one does not.
        QVERIFY(!lesen(db).startsWith("SQLite format 3"));

        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dir.filePath("Pelde.ini")).constData(), &st), 0);
        // The settings file carries the database password, so it must be readable and writable by
        // its owner only.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));

        const QString passwort = iniWert(dir.path(), "DatenbankPasswort");
        // The generated database password is 32 characters long. The next line opens the file with
        // it through the external tool.
        QCOMPARE(passwort.size(), 32);
        QString aus;
        QVERIFY(sqlcipher(db, passwort, "SELECT count(*) FROM Verwaltung;", &aus));
        // Verwaltung holds six rows after installation, the same count that grunddaten checks.
        QCOMPARE(aus, QStringLiteral("6"));
        // One character off; the random password may itself end in "x".
        const QString falsch = passwort.left(31) + (passwort.endsWith('x') ? "y" : "x");
        QVERIFY(!sqlcipher(db, falsch, "SELECT count(*) FROM Verwaltung;", &aus));
        // With the wrong key the query must fail and must not print the count.
        QVERIFY(!aus.contains("6"));

        // Each installation has its own secrets.
        QTemporaryDir zweiter;
        Einrichtung::einrichten(zweiter.path(), vorgaben());
        // Two installations with the same options get different passwords and code keys, so both
        // are generated anew on every run.
        QVERIFY(iniWert(zweiter.path(), "DatenbankPasswort") != passwort);
        QVERIFY(iniWert(zweiter.path(), "CodeSchluessel") != iniWert(dir.path(), "CodeSchluessel"));
    }

    void spalten_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QStringList>("erwartet");
        // OffeneTische has the shared line columns and, at the end, VonTisch.
        QTest::newRow("OffeneTische") << "OffeneTische" << (Zeilenspalten + QStringList{"VonTisch"});
        QTest::newRow("StornosTemporaer") << "StornosTemporaer" << Zeilenspalten;
        QTest::newRow("Stornos") << "Stornos" << Zeilenspalten;
        QTest::newRow("RechnungDetails") << "RechnungDetails"
                                         << QStringList{"ID", "RegNr", "Station", "Tisch", "Kellner", "IDWG", "WG",
                                                        "Stationsdrucker", "Bondrucker", "Menge", "PLU", "Gericht",
                                                        "EPREIS", "GPREIS", "Datum", "Zeit"};
        QTest::newRow("Rechnungsuebersicht")
            << "Rechnungsuebersicht"
            << QStringList{"ID",  "RegNr",     "Datum", "Zeit",   "Station", "Mitarbeiter", "Tisch",
                           "BAR", "KARTE", "GUTSCHEIN", "Beleg", "Gesamt", "Zahlungsart"};
        QTest::newRow("Artikelgruppe") << "Artikelgruppe"
                                       << QStringList{"PLU", "Gericht", "EPREIS", "MwSt", "WG", "IDWG", "Extra",
                                                      "Stationsdrucker", "Bondrucker"};
        QTest::newRow("Warengruppe") << "Warengruppe"
                                     << QStringList{"ID", "WG", "IDWG", "Stationsdrucker", "Bondrucker"};
        QTest::newRow("Stationen") << "Stationen" << QStringList{"Station", "Drucker", "abger_Tagesumsatz"};
        QTest::newRow("TabellePicTisch") << "TabellePicTisch"
                                         << QStringList{"Station", "Name", "Oben", "Links", "Breite", "Hoehe"};
        QTest::newRow("WarengruppeTasten") << "WarengruppeTasten" << QStringList{"ID", "WG", "Tastenreihe"};
        QStringList tasten{"ID", "WG"};
        // ArtikelTasten has ID, WG and then three columns for each of five places: SPn, SPnPLU and
        // SPnFarbe. That gives 17 columns, with place c's PLU at index 3c, which the demo test
        // relies on.
        for (int c = 1; c <= 5; ++c)
            tasten << QStringLiteral("SP%1").arg(c) << QStringLiteral("SP%1PLU").arg(c)
                   << QStringLiteral("SP%1Farbe").arg(c);
        QTest::newRow("ArtikelTasten") << "ArtikelTasten" << tasten;
        QTest::newRow("Kellner") << "Kellner" << kellnerSpalten();
        QTest::newRow("Verwaltung") << "Verwaltung" << QStringList{"ID", "Verwaltung"};
        QTest::newRow("Berichte") << "Berichte" << QStringList{"Bericht"};
        QTest::newRow("AktuellesBericht") << "AktuellesBericht"
                                          << QStringList{"Kellner", "Offen", "Kassiert", "Stornos"};
    }

    void spalten()
    {
        QFETCH(QString, tabelle);
        QFETCH(QStringList, erwartet);
        QTemporaryDir dir;
        Einrichtung::einrichten(dir.path(), vorgaben());
        // Compares the full list in order, so a renamed, added or moved column also fails.
        QCOMPARE(Datenbank::instanz().spalten(tabelle), erwartet);
    }

    void textOhneGrossKlein()
    {
        // The old database compared every text without case; the till relies on it.
        QTemporaryDir dir;
        Einrichtung::einrichten(dir.path(), vorgaben());
        Datenbank &db = Datenbank::instanz();
        // The station is stored as "Gastraum" and is found with an upper-case value.
        QCOMPARE(db.wert("SELECT count(*) FROM Stationen WHERE Station = ?", {"GASTRAUM"}).toInt(), 1);
        QCOMPARE(db.wert("SELECT count(*) FROM Kellner WHERE Mitarbeiter = ?", {"anna berger"}).toInt(), 1);
        db.ausfuehren("INSERT INTO Rechnungsuebersicht (RegNr) VALUES (1)");
        // A bill inserted without a payment type reads back as empty text.
        QCOMPARE(db.wert("SELECT Zahlungsart FROM Rechnungsuebersicht").toString(), QString(""));
        // The article number is unique.
        db.ausfuehren("INSERT INTO Artikelgruppe (PLU, Gericht) VALUES ('A1', 'x')");
        // "a1" clashes with the existing "A1" because the uniqueness check also ignores case.
        QVERIFY_THROWS_EXCEPTION(DatenbankFehler,
                                 db.ausfuehren("INSERT INTO Artikelgruppe (PLU, Gericht) VALUES ('a1', 'y')"));
    }

    void grunddaten()
    {
        QTemporaryDir dir;
        Einrichtung::einrichten(dir.path(), vorgaben());
        Datenbank &db = Datenbank::instanz();

        // Ordering by rowid gives the insertion order, so the installer must insert the two
        // stations in this order.
        const Datensatz stationen = db.abfrage("SELECT Station FROM Stationen ORDER BY rowid");
        QCOMPARE(stationen.anzahl(), 2);
        QCOMPARE(stationen.wert(0, 0).toString(), QStringLiteral("Gastraum"));
        QCOMPARE(stationen.wert(1, 0).toString(), QStringLiteral("Biergarten"));
        for (const QString station : {"Gastraum", "Biergarten"})
            QVERIFY(db.wert("SELECT count(*) FROM TabellePicTisch WHERE Station = ?", {station}).toInt() > 0);
        // Table names are unique over all stations; boxes have a size.
        QCOMPARE(db.wert("SELECT count(DISTINCT Name) FROM TabellePicTisch").toInt(),
                 db.wert("SELECT count(*) FROM TabellePicTisch").toInt());
        // Every table box is more than 200 wide and high and has no negative position.
        QCOMPARE(db.wert("SELECT count(*) FROM TabellePicTisch WHERE Breite <= 200 OR Hoehe <= 200 "
                         "OR Oben < 0 OR Links < 0").toInt(), 0);
        QCOMPARE(db.wert("SELECT count(*) FROM TabellePicTisch WHERE Name = 'Zahlen'").toInt(), 0);

        const Datensatz verwaltung = db.abfrage("SELECT ID, Verwaltung FROM Verwaltung ORDER BY ID");
        // Six rows, each with non-empty text, are checked below.
        QCOMPARE(verwaltung.anzahl(), 6);
        for (int i = 0; i < 6; ++i)
            QVERIFY(!verwaltung.wert(i, 1).toString().isEmpty());

        const Datensatz berichte = db.abfrage("SELECT Bericht FROM Berichte ORDER BY rowid");
        QCOMPARE(berichte.anzahl(), 3);
        QCOMPARE(berichte.wert(0, 0).toString(), QStringLiteral("Kellnerbericht"));
        QCOMPARE(berichte.wert(1, 0).toString(), QStringLiteral("Umsatzbericht"));
        QCOMPARE(berichte.wert(2, 0).toString(), QStringLiteral("Stornobericht"));

        // Without the demo option, no articles are installed.
        QCOMPARE(db.wert("SELECT count(*) FROM Artikelgruppe").toInt(), 0);
        // The default receipt printer is written to Pelde.ini.
        QCOMPARE(iniWert(dir.path(), "Belegdrucker"), QStringLiteral("Star TSP100 Cutter (TSP143)"));
    }

    void ersterMitarbeiter_data()
    {
        QTest::addColumn<bool>("vorgegeben");
        QTest::newRow("Codes vorgegeben") << true;
        QTest::newRow("Codes erzeugt") << false;
    }

    void ersterMitarbeiter()
    {
        QFETCH(bool, vorgegeben);
        QTemporaryDir dir;
        Einrichtung::Optionen o = vorgaben();
        // With all three codes empty, the installer must generate them itself.
        if (!vorgegeben)
            o.pin1 = o.pin2 = o.mastercode = QString();
        const Einrichtung::Ergebnis e = Einrichtung::einrichten(dir.path(), o);
        QCOMPARE(e.mitarbeiter, QStringLiteral("Anna Berger"));
        if (vorgegeben) {
            QCOMPARE(e.pin1, o.pin1);
            QCOMPARE(e.pin2, o.pin2);
            QCOMPARE(e.mastercode, o.mastercode);
        } else {
            // Generated codes are four-digit PINs that differ from each other and an eight-digit
            // mastercode.
            QVERIFY(QRegularExpression("^[0-9]{4}$").match(e.pin1).hasMatch());
            QVERIFY(QRegularExpression("^[0-9]{4}$").match(e.pin2).hasMatch());
            QVERIFY(QRegularExpression("^[0-9]{8}$").match(e.mastercode).hasMatch());
            QVERIFY(e.pin1 != e.pin2);
        }

        Datensatz k = Datenbank::instanz().abfrage("SELECT * FROM Kellner");
        QCOMPARE(k.anzahl(), 1);
        QCOMPARE(k.text("Status"), QStringLiteral("aktiviert"));
        QCOMPARE(k.text("Mitarbeiter"), e.mitarbeiter);
        QCOMPARE(k.text("Vorname") + " " + k.text("Nachname"), e.mitarbeiter);
        // Every right and every station; the three page locks stay off.
        for (int i = 14; i < k.spaltenAnzahl(); ++i) {
            const QString spalte = k.spalten().at(i);
            QCOMPARE(k.feld(i).toInt(), Sperren.contains(spalte) ? 0 : 1);
        }

        // Codes only as keyed hashes: in the database and in the settings.
        QCOMPARE(k.text("Pin1"), Codes::hash(e.pin1));
        QCOMPARE(k.text("Pin2"), Codes::hash(e.pin2));
        QCOMPARE(k.text("AdminKey"), Codes::hash(e.mastercode));
        QVERIFY(Codes::istMastercode(e.mastercode));
        const QStringList codes{e.pin1, e.pin2, e.mastercode};
        // No column of the staff row may hold a plain code. The failing column is named in the
        // message.
        for (int i = 0; i < k.spaltenAnzahl(); ++i)
            QVERIFY2(!codes.contains(k.feld(i).toString()), qPrintable(k.spalten().at(i)));
        const QString ini = QString::fromUtf8(lesen(dir.filePath("Pelde.ini")));
        // Checks the raw file text as well as the parsed values, which also catches a code that
        // appears in a comment or a key name.
        QVERIFY(!ini.contains(e.mastercode));
        QSettings s(dir.filePath("Pelde.ini"), QSettings::IniFormat);
        for (const QString &schluessel : s.allKeys())
            QVERIFY2(!codes.contains(s.value(schluessel).toString()), qPrintable(schluessel));
        // The settings keep only the hash of the mastercode under the key Mastercode.
        QCOMPARE(s.value("Mastercode").toString(), Codes::hash(e.mastercode));
    }

    void ungueltigeCodes_data()
    {
        QTest::addColumn<QString>("pin1");
        QTest::addColumn<QString>("pin2");
        QTest::addColumn<QString>("mastercode");
        QTest::newRow("Mastercode zu kurz") << "" << "" << "1234567";
        QTest::newRow("Mastercode zu lang") << "" << "" << "123456789";
        QTest::newRow("Mastercode nicht nur Ziffern") << "" << "" << "1234567x";
    }

    void ungueltigeCodes()
    {
        QFETCH(QString, pin1);
        QFETCH(QString, pin2);
        QFETCH(QString, mastercode);
        QTemporaryDir dir;
        // Fresh options with only the codes set. The staff name stays at its default.
        Einrichtung::Optionen o;
        o.pin1 = pin1;
        o.pin2 = pin2;
        o.mastercode = mastercode;
        // Invalid codes are refused before any file is written: neither the database nor Pelde.ini
        // may exist afterwards.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Einrichtung::einrichten(dir.path(), o));
        QVERIFY(!QFile::exists(dir.filePath("asql.db")));
        QVERIFY(!QFile::exists(dir.filePath("Pelde.ini")));

        // The command gets its own subfolder, and each option is passed only when it is set, so
        // empty values leave generation to the command.
        QStringList argumente{dir.filePath("kommando")};
        if (!pin1.isEmpty())
            argumente << "--pin1" << pin1;
        if (!pin2.isEmpty())
            argumente << "--pin2" << pin2;
        if (!mastercode.isEmpty())
            argumente << "--mastercode" << mastercode;
        QString aus;
        QVERIFY(einrichten(argumente, &aus) != 0);
        QVERIFY(!QFile::exists(dir.filePath("kommando/asql.db")));
    }

    // The codes follow the rule the staff card follows.
    void coderegel_data() { Coderegel::zeilen(); }
    void coderegel()
    {
        QFETCH(QString, pin1);
        QFETCH(QString, pin2);
        QFETCH(bool, erlaubt);
        QTemporaryDir dir;
        Einrichtung::Optionen o = vorgaben();
        o.pin1 = pin1;
        o.pin2 = pin2;
        // The mastercode comes from Coderegel, so only the two PINs decide whether the run is
        // allowed.
        o.mastercode = Coderegel::Mastercode;
        if (erlaubt)
            QCOMPARE(Einrichtung::einrichten(dir.path(), o).pin1, pin1);
        else
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, Einrichtung::einrichten(dir.path(), o));
        // The database exists exactly when the codes were allowed: a refused run writes nothing.
        QCOMPARE(QFile::exists(dir.filePath("asql.db")), erlaubt);
    }

    void keinUeberschreiben()
    {
        QTemporaryDir dir;
        Einrichtung::einrichten(dir.path(), vorgaben());
        // Closes the connection so that the bytes on disk are complete before they are saved for
        // comparison.
        Datenbank::instanz().schliessen();
        const QByteArray db = lesen(dir.filePath("asql.db"));
        const QByteArray ini = lesen(dir.filePath("Pelde.ini"));

        Einrichtung::Optionen anders = vorgaben();
        anders.mitarbeiter = QStringLiteral("Zweiter");
        anders.demo = true;
        // A second run with other options is refused in process, and the command run below returns
        // 1 with the message "nicht überschrieben".
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Einrichtung::einrichten(dir.path(), anders));
        QString aus;
        QCOMPARE(einrichten({dir.path(), "--mitarbeiter", "Zweiter", "--demo"}, &aus), 1);
        QVERIFY2(aus.contains("nicht überschrieben"), qPrintable(aus));

        // Both files must still be byte for byte as they were after the first run.
        QCOMPARE(lesen(dir.filePath("asql.db")), db);
        QCOMPARE(lesen(dir.filePath("Pelde.ini")), ini);
    }

    // A folder that holds a settings file or a database, also only as a link that points nowhere
    // (a restore in progress), is refused and left as it was; nothing is written where a link points,
    // under any name the installer or the till writes. A run that fails half-way (a file where a
    // picture folder must go) takes back everything it made: files, pictures, folders, the mark.
    void vorhandenesAblehnen_data()
    {
        QTest::addColumn<QString>("name");
        // An empty art means a plain file in the folder. Otherwise a link is made to "nichts" (a
        // target that is never created), to "Datei" (a file holding a password line) or to
        // "Ordner" (a folder), all under "woanders".
        QTest::addColumn<QString>("art"); // "": a file in the folder; else a link to "nichts", "Datei", "Ordner"
        QTest::addColumn<QString>("meldung");
        // Parts of the refusal message: one for a name that is already taken, one for a symbolic
        // link.
        const QString vorhanden = "Sie wird nicht überschrieben";
        const QString verweis = "ist ein Verweis (symbolischer Link)";
        QTest::newRow("Pelde.ini ohne Datenbank") << "Pelde.ini" << "" << vorhanden;
        QTest::newRow("Pelde.ini zeigt ins Leere") << "Pelde.ini" << "nichts" << verweis;
        QTest::newRow("asql.db zeigt ins Leere") << "asql.db" << "nichts" << verweis;
        QTest::newRow("Journal ohne Datenbank") << "asql.db-journal" << "" << vorhanden;
        QTest::newRow("asql.db-shm zeigt auf eine Datei") << "asql.db-shm" << "Datei" << verweis;
        QTest::newRow("asql.db-shm zeigt ins Leere") << "asql.db-shm" << "nichts" << verweis;
        QTest::newRow("Marke zeigt auf eine Datei") << "asql.db-geprueft" << "Datei" << verweis;
        QTest::newRow("Sperrdatei zeigt ins Leere") << "pelde.lock" << "nichts" << verweis;
        QTest::newRow("Bilderordner zeigt auf einen Ordner") << "Logos" << "Ordner" << verweis;
        // A plain file named like a picture folder makes the run fail half-way, after it has
        // already written other things.
        QTest::newRow("Datei statt Bilderordner") << "Logos" << "" << "Der Ordner";
    }
    void vorhandenesAblehnen()
    {
        QFETCH(QString, name);
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        const QString quelle = dir.filePath("quelle");
        QVERIFY(schreiben(quelle + "/image/raum.png", "Demo-Raumplan"));
        QVERIFY(schreiben(quelle + "/image/neu.png", "Demo-Bild"));
        QVERIFY(schreiben(quelle + "/icons/a.ico", "Demo-Symbol"));
        QVERIFY(schreiben(ordner + "/image/raum.png", "eigener Raumplan"));
        // Link targets live outside the folder under "woanders", so a write through a link changes
        // the snapshot of the whole temporary folder.
        const QString ziel = dir.filePath("woanders/" + name);
        if (art == "Datei")
            QVERIFY(schreiben(ziel, "DatenbankPasswort=alt\n"));
        else if (art == "Ordner")
            QVERIFY(QDir().mkpath(ziel));
        if (art.isEmpty())
            QVERIFY(schreiben(QDir(ordner).filePath(name), "DatenbankPasswort=alt\n"));
        else
            QVERIFY(QFile::link(ziel, QDir(ordner).filePath(name)));
        // The snapshot covers the whole temporary folder, including the source, the link targets
        // and any building site next to the folder.
        const QStringList vorher = bestand(dir.path());

        // The third argument is the folder the pictures are taken from.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Einrichtung::einrichten(ordner, vorgaben(), quelle));
        QCOMPARE(bestand(dir.path()), vorher);
        QString aus;
        // The command must also return 1 and name both the entry and the matching message, again
        // without changing anything.
        QCOMPARE(einrichten({ordner, "--demo"}, &aus), 1);
        QVERIFY2(aus.contains(name) && aus.contains(meldung), qPrintable(aus));
        QCOMPARE(bestand(dir.path()), vorher);
    }

    // A run stopped at any step, by a signal or a failure (a full disk, output that cannot be
    // written), leaves the folder and the one around it as it found them, an owner's picture and
    // a settings lock included; the next run then installs.
    void abbruchLaesstOrdnerWieVorher_data()
    {
        QTest::addColumn<QString>("stelle");
        // A nonzero signal is raised at the step. Zero makes the step throw a runtime_error, as a
        // full disk would.
        QTest::addColumn<int>("signal"); // 0: the step fails
        // When false, the run installs into "neu/kasse", so neither the folder nor its parent
        // exists beforehand and both must be gone again afterwards.
        QTest::addColumn<bool>("ordnerDa");
        QTest::newRow("Anfang, SIGHUP") << "Anfang" << int(SIGHUP) << true;
        QTest::newRow("Pelde.ini, SIGINT") << "Pelde.ini" << int(SIGINT) << true;
        QTest::newRow("Pelde.ini, neuer Ordner, SIGTERM") << "Pelde.ini" << int(SIGTERM) << false;
        QTest::newRow("Schema, SIGTERM") << "Schema" << int(SIGTERM) << true;
        QTest::newRow("asql.db, SIGHUP") << "asql.db" << int(SIGHUP) << true;
        QTest::newRow("Bild kopiert, SIGINT") << "Kopie" << int(SIGINT) << true;
        QTest::newRow("Bild kopiert, voll") << "Kopie" << 0 << true;
        QTest::newRow("Bilder, neuer Ordner, voll") << "Bilder" << 0 << false;
        QTest::newRow("fertig, SIGTERM") << "fertig" << int(SIGTERM) << true;
        QTest::newRow("fertig, neuer Ordner, SIGHUP") << "fertig" << int(SIGHUP) << false;
        // At "Ausgabe" the output callback reports failure, as if the codes could not be shown,
        // and the run must take everything back.
        QTest::newRow("Codes nicht ausgegeben") << "Ausgabe" << 0 << true;
        QTest::newRow("Codes nicht ausgegeben, neuer Ordner") << "Ausgabe" << 0 << false;
    }
    void abbruchLaesstOrdnerWieVorher()
    {
        QFETCH(QString, stelle);
        QFETCH(int, signal);
        QFETCH(bool, ordnerDa);
        QTemporaryDir dir;
        const QString ordner = dir.filePath(ordnerDa ? "kasse" : "neu/kasse");
        const QString quelle = dir.filePath("quelle");
        QVERIFY(schreiben(quelle + "/image/raum.png", "Demo-Raumplan"));
        QVERIFY(schreiben(quelle + "/Logos/logo.png", "Demo-Logo"));
        QVERIFY(schreiben(dir.filePath("bin/pelde"), "Programm"));
        if (ordnerDa) {
            QVERIFY(schreiben(ordner + "/image/raum.png", "eigener Raumplan"));
            // An owner's picture and a settings lock file that a run must keep untouched.
            QVERIFY(schreiben(ordner + "/Pelde.ini.lock", "4711\npelde\nkasse\n"));
        }
        const QStringList vorher = bestand(dir.path());
        Einrichtung::Optionen o = vorgaben();
        o.demo = true;
        // A print folder outside the installation. It must also be undone on abort and exist after
        // the next run.
        o.druckOrdner = dir.filePath("druck/belege");

        // With the handlers installed, a raised signal comes back as Einrichtung::Abbruch carrying
        // the signal number, so the catch below can compare it.
        Einrichtung::signaleAbfangen();
        Einrichtung::beiStelle([&](const QString &s) {
            if (s != stelle)
                return;
            if (signal)
                ::raise(signal);
            else
                throw std::runtime_error("Die Datei konnte nicht geschrieben werden (ist der Datenträger voll?).");
        });
        // The callback that shows the result returns false only in the "Ausgabe" rows.
        const auto ausgabe = [&](const Einrichtung::Ergebnis &) { return stelle != "Ausgabe"; };
        bool abgebrochen = false;
        try {
            Einrichtung::einrichten(ordner, o, quelle, dir.filePath("bin/pelde"), ausgabe);
        } catch (const Einrichtung::Abbruch &a) {
            QCOMPARE(a.signal(), signal);
            abgebrochen = true;
        } catch (const std::runtime_error &) {
            QCOMPARE(signal, 0);
            abgebrochen = true;
        }
        // Clears the hook before the checks, so that a failing check does not leave it set for the
        // next test.
        Einrichtung::beiStelle(nullptr);
        QVERIFY(abgebrochen);
        // An aborted run must not leave the shared connection open.
        QVERIFY(!Datenbank::instanz().offen());
        QCOMPARE(bestand(dir.path()), vorher);

        // The same run without the hook must now succeed in the folder that was taken back.
        Einrichtung::einrichten(ordner, o, quelle, dir.filePath("bin/pelde"));
        QCOMPARE(lesen(ordner + "/pelde"), QByteArray("Programm"));
        QCOMPARE(lesen(ordner + "/image/raum.png"), QByteArray(ordnerDa ? "eigener Raumplan" : "Demo-Raumplan"));
        QCOMPARE(QFileInfo::exists(ordner + "/Pelde.ini.lock"), ordnerDa);
        if (ordnerDa)
            QCOMPARE(lesen(ordner + "/Pelde.ini.lock"), QByteArray("4711\npelde\nkasse\n"));
        // 0x0077 masks the group and other bits of Qt's permission flags, so Pelde.ini must not be
        // open to anyone but its owner.
        QCOMPARE(QFileInfo(ordner + "/Pelde.ini").permissions() & 0x0077, QFile::Permissions());
        QVERIFY(QFileInfo(dir.filePath("druck/belege")).isDir());
        // Nothing of the building site is left beside the folder or in it.
        for (const QString &eintrag : bestand(dir.path()))
            QVERIFY2(!eintrag.section(' ', 0, 0).contains("pelde-einrichtung"), qPrintable(eintrag));
    }

    // SIGKILL, which no process sees coming, at a step: the folder is as it was, and the next run
    // clears what the killed one left beside it and installs.
    void sigkill_data()
    {
        QTest::addColumn<QString>("stelle");
        QTest::addColumn<bool>("ordnerDa");
        // Every step gets two rows: one with an existing folder holding a lock file, and one with
        // no folder.
        for (const char *stelle : {"Pelde.ini", "Schema", "Kopie", "fertig"}) {
            QTest::addRow("%s", stelle) << stelle << true;
            QTest::addRow("%s, neuer Ordner", stelle) << stelle << false;
        }
    }
    void sigkill()
    {
        QFETCH(QString, stelle);
        QFETCH(bool, ordnerDa);
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        const QString quelle = dir.filePath("quelle");
        QVERIFY(schreiben(quelle + "/image/raum.png", "Demo-Raumplan"));
        if (ordnerDa)
            QVERIFY(schreiben(ordner + "/Pelde.ini.lock", "4711\npelde\nkasse\n"));
        // The snapshot covers only the folder. When the folder does not exist, it is empty.
        const QStringList vorher = bestand(ordner);

        QVERIFY(getoetetBei(stelle, [&] { Einrichtung::einrichten(ordner, vorgaben(), quelle); }));
        QCOMPARE(bestand(ordner), vorher);
        // A kill must not leave behind a folder that was not there before.
        QCOMPARE(QFileInfo::exists(ordner), ordnerDa);

        // The next run clears whatever the killed run left beside the folder and installs.
        Einrichtung::einrichten(ordner, vorgaben(), quelle);
        QCOMPARE(lesen(ordner + "/image/raum.png"), QByteArray("Demo-Raumplan"));
        for (const QString &eintrag : bestand(dir.path()))
            QVERIFY2(!eintrag.section(' ', 0, 0).contains("pelde-einrichtung"), qPrintable(eintrag));
    }

    // SIGKILL between two renames of the move into a folder that exists (an owner's picture in
    // it). Before the settings file is in, the next run takes back exactly what moved in: the
    // folder is as found, then installs. Once it is in, the next run finishes the move and
    // refuses: the folder is whole and the database opens with its Pelde.ini. "iniVoraus": a power
    // cut kept the rename of the settings file but not the one of the database before it.
    void umzugAbgebrochen_data()
    {
        QTest::addColumn<QString>("stelle");
        QTest::addColumn<bool>("iniVoraus");
        QTest::addColumn<bool>("ganz");
        // The steps are named "Umzug" plus the entry being moved. "Cursors" is expected first, and
        // "eingezogen" comes after Pelde.ini is in.
        QTest::newRow("erste Umbenennung") << "Umzug Cursors" << false << false;
        QTest::newRow("Bild in den Bilderordner") << "Umzug image/neu.png" << false << false;
        QTest::newRow("vor asql.db") << "Umzug asql.db" << false << false;
        QTest::newRow("vor Pelde.ini") << "Umzug Pelde.ini" << false << false;
        QTest::newRow("nach Pelde.ini") << "eingezogen" << false << true;
        QTest::newRow("Pelde.ini vor asql.db") << "Umzug asql.db" << true << true;
    }
    void umzugAbgebrochen()
    {
        QFETCH(QString, stelle);
        QFETCH(bool, iniVoraus);
        QFETCH(bool, ganz);
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        const QString quelle = dir.filePath("quelle");
        // The building site is a hidden folder beside the target, named after it.
        const QString bau = dir.filePath(".kasse.pelde-einrichtung");
        QVERIFY(schreiben(quelle + "/image/raum.png", "Demo-Raumplan"));
        QVERIFY(schreiben(quelle + "/image/neu.png", "Demo-Bild"));
        QVERIFY(schreiben(dir.filePath("bin/pelde"), "Programm"));
        QVERIFY(schreiben(ordner + "/image/raum.png", "eigener Raumplan"));
        QVERIFY(schreiben(ordner + "/Pelde.ini.lock", "4711\npelde\nkasse\n"));
        const QStringList vorher = bestand(dir.path());

        QVERIFY(getoetetBei(stelle,
                            [&] { Einrichtung::einrichten(ordner, vorgaben(), quelle, dir.filePath("bin/pelde")); }));
        // After a kill during the move, its list ".umzug" is still in the building site.
        QVERIFY(QFileInfo::exists(bau + "/.umzug"));
        // Before the move of Pelde.ini, the database is already in the folder but the settings
        // file is not.
        if (stelle == "Umzug Pelde.ini")
            QVERIFY(QFileInfo::exists(ordner + "/asql.db") && !QFileInfo::exists(ordner + "/Pelde.ini"));
        if (iniVoraus)
            QVERIFY(QFile::rename(bau + "/Pelde.ini", ordner + "/Pelde.ini"));

        if (!ganz) {
            // A run that goes no further than its first step shows what the clearing left.
            Einrichtung::beiStelle([](const QString &s) {
                if (s == "Anfang")
                    throw std::runtime_error("angehalten");
            });
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, Einrichtung::einrichten(ordner, vorgaben(), quelle));
            Einrichtung::beiStelle(nullptr);
            QCOMPARE(bestand(dir.path()), vorher);
            // A full run afterwards installs over the cleared folder.
            Einrichtung::einrichten(ordner, vorgaben(), quelle, dir.filePath("bin/pelde"));
            Datenbank::instanz().schliessen();
        } else {
            try {
                // Once the settings file is in, the run finishes the move and then refuses with a
                // message about an interrupted installation.
                Einrichtung::einrichten(ordner, vorgaben(), quelle, dir.filePath("bin/pelde"));
                QFAIL("eine ganze Installation überschrieben");
            } catch (const std::runtime_error &f) {
                QVERIFY2(QString::fromStdString(f.what()).contains("abgebrochene Einrichtung"), f.what());
            }
        }
        // In both cases the building site is gone, and the owner's picture and lock file are kept.
        QVERIFY(!QFileInfo::exists(bau));
        QCOMPARE(lesen(ordner + "/image/raum.png"), QByteArray("eigener Raumplan"));
        QCOMPARE(lesen(ordner + "/image/neu.png"), QByteArray("Demo-Bild"));
        QCOMPARE(lesen(ordner + "/pelde"), QByteArray("Programm"));
        QCOMPARE(lesen(ordner + "/Pelde.ini.lock"), QByteArray("4711\npelde\nkasse\n"));
        QCOMPARE(QFileInfo(ordner + "/Pelde.ini").permissions() & 0x0077, QFile::Permissions());
        Datenbank &db = Datenbank::instanz();
        // Opening the database with the password from the folder's Pelde.ini shows that the two
        // belong to the same installation.
        db.oeffnen(ordner + "/asql.db", iniWert(ordner, "DatenbankPasswort"));
        QCOMPARE(db.wert("SELECT group_concat(Mitarbeiter) FROM Kellner").toString(), QStringLiteral("Anna Berger"));
    }

    // What the owner did in the folder after a kill before the settings file moved in: the next
    // run takes back only what it moved and is still as it left it, keeps everything else byte for
    // byte and names it. A backup put back with its Pelde.ini makes the folder the owner's
    // installation: nothing is taken back. "vorher": the same inode with the same size as the
    // file moved in, where only the content tells them apart. "schluessel": the kept asql.db opens
    // with the Pelde.ini the move had not brought in yet, which therefore stays in the hidden folder.
    void umzugResteDesEigentuemers_data()
    {
        QTest::addColumn<QString>("tat");
        // Whether the next run installs or refuses.
        QTest::addColumn<bool>("installiert");         // the next run installs
        QTest::addColumn<QStringList>("behalten");     // named in its message
        QTest::addColumn<QStringList>("entfernt");
        QTest::addColumn<bool>("schluessel");
        // Every entry the move had brought in before it was killed.
        const QStringList alles = {"Cursors", "icons", "image/neu.png", "Logos", "pelde", "asql.db"};
        QTest::newRow("Sicherung zurückgelegt (cp)")
            << "Sicherung" << false << alles << QStringList() << false;
        QTest::newRow("Sicherung nach rm zurückgelegt")
            << "rm cp" << false << QStringList{"asql.db"} << QStringList{"Cursors", "icons", "pelde"} << false;
        QTest::newRow("Rechnung in asql.db geschrieben")
            << "Rechnung" << false << QStringList{"asql.db"} << QStringList{"Cursors", "icons", "pelde"} << true;
        QTest::newRow("Bild ersetzt") << "Bild" << true << QStringList{"image/neu.png"}
                                      << QStringList{"Cursors", "icons", "pelde", "asql.db"} << false;
        QTest::newRow("Bild ersetzt, dann SIGTERM") << "Bild SIGTERM" << false << QStringList{"image/neu.png"}
                                                   << QStringList{"Cursors", "icons", "pelde", "asql.db"} << false;
        QTest::newRow("Bild in neuem Ordner ersetzt") << "Symbol" << true << QStringList{"icons", "icons/a.ico"}
                                                      << QStringList{"Cursors", "pelde", "asql.db"} << false;
        QTest::newRow("Datei in neuem Ordner dazu")
            << "Symbol dazu" << true << QStringList{"icons"} << QStringList{"Cursors", "pelde", "asql.db"} << false;
        QTest::newRow("Liste der älteren Version")
            << "alte Liste" << false << QStringList{"Cursors", "icons", "image/neu.png", "pelde", "asql.db"}
            << QStringList() << true;
    }
    void umzugResteDesEigentuemers()
    {
        QFETCH(QString, tat);
        QFETCH(bool, installiert);
        QFETCH(QStringList, behalten);
        QFETCH(QStringList, entfernt);
        QFETCH(bool, schluessel);
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        const QString quelle = dir.filePath("quelle");
        const QString bau = dir.filePath(".kasse.pelde-einrichtung");
        // Prepares the source, the program and an owner's backup of another installation.
        QVERIFY(quelleUndSicherung(dir));
        QVERIFY(schreiben(ordner + "/image/raum.png", "eigener Raumplan"));
        const QByteArray sicherungDb = lesen(dir.filePath("sicherung/asql.db"));
        const QByteArray sicherungIni = lesen(dir.filePath("sicherung/Pelde.ini"));
        QVERIFY(!sicherungDb.isEmpty() && !sicherungIni.isEmpty());

        // Killed just before Pelde.ini moves in, so the folder holds the new database without its
        // settings file.
        QVERIFY(getoetetBei("Umzug Pelde.ini",
                            [&] { Einrichtung::einrichten(ordner, vorgaben(), quelle, dir.filePath("bin/pelde")); }));
        QVERIFY(QFileInfo::exists(ordner + "/asql.db") && !QFileInfo::exists(ordner + "/Pelde.ini"));

        QMap<QString, QByteArray> erwartet;   // the kept files, byte for byte
        struct stat vorher {};
        // Saves the inode and size of the database that was moved in, for the in-place change
        // below.
        QCOMPARE(::stat(QFile::encodeName(ordner + "/asql.db").constData(), &vorher), 0);
        if (tat == "Sicherung") {
            // Puts the backup back in the way cp does, onto the same inode, together with its
            // settings file, which makes the folder the owner's installation.
            QVERIFY(ueberschreiben(ordner + "/asql.db", sicherungDb));
            QVERIFY(QFile::copy(dir.filePath("sicherung/Pelde.ini"), ordner + "/Pelde.ini"));
            erwartet = {{"asql.db", sicherungDb}, {"Pelde.ini", sicherungIni}, {"pelde", "Programm"},
                        {"image/neu.png", "Demo-Bild"}, {"icons/a.ico", "Demo-Symbol"}};
        } else if (tat == "rm cp") {
            // After a removal and a copy, the backup database has a new inode.
            QVERIFY(QFile::remove(ordner + "/asql.db"));
            QVERIFY(QFile::copy(dir.filePath("sicherung/asql.db"), ordner + "/asql.db"));
            erwartet = {{"asql.db", sicherungDb}};
        } else if (tat == "Rechnung") {
            // A page changed in place: same inode, same size, same device.
            QFile f(ordner + "/asql.db");
            // Overwrites 16 bytes in the middle of the file with one fixed byte value. The check
            // that the old bytes differ makes sure the content really changed.
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(f.size() / 2));
            const QByteArray seite = f.read(16);
            QVERIFY(f.seek(f.size() / 2) && f.write(QByteArray(16, '\x5a')) == 16 && seite != QByteArray(16, '\x5a'));
            f.close();
            struct stat nachher {};
            QCOMPARE(::stat(QFile::encodeName(ordner + "/asql.db").constData(), &nachher), 0);
            // Inode and size are the same as before, so only the content shows that the file was
            // changed.
            QVERIFY(nachher.st_ino == vorher.st_ino && nachher.st_size == vorher.st_size);
            erwartet = {{"asql.db", lesen(ordner + "/asql.db")}};
        } else if (tat.startsWith("Bild")) {
            // The same length as the brought picture, so only the content tells them apart.
            QVERIFY(ueberschreiben(ordner + "/image/neu.png", "Wirtsbild"));   // as long as "Demo-Bild"
            erwartet = {{"image/neu.png", "Wirtsbild"}};
        } else if (tat == "Symbol") {
            QVERIFY(ueberschreiben(ordner + "/icons/a.ico", "Wirts-Symbol"));
            erwartet = {{"icons/a.ico", "Wirts-Symbol"}};
        } else if (tat == "Symbol dazu") {
            // Adds an owner's file beside the brought one in a folder that the move created.
            QVERIFY(schreiben(ordner + "/icons/eigen.ico", "eigenes Symbol"));
            erwartet = {{"icons/eigen.ico", "eigenes Symbol"}, {"icons/a.ico", "Demo-Symbol"}};
        } else if (tat == "alte Liste") {
            // The list as the previous version wrote it: an inode and a path per line.
            QByteArray alt;
            // Rewrites the list in the older format. Only lines with six space-separated fields
            // are kept, reduced to the first character of the first field, the third field and the
            // sixth field.
            for (const QByteArray &zeile : lesen(bau + "/.umzug").split('\n')) {
                const QList<QByteArray> teile = zeile.split(' ');
                if (teile.size() == 6)
                    alt += teile.at(0).left(1) + ' ' + teile.at(2) + ' ' + teile.at(5) + '\n';
            }
            // Both kinds of line must be present, so the rewritten list still covers the database
            // and other entries.
            QVERIFY(alt.contains("U ") && alt.contains("I "));
            QFile::remove(bau + "/.umzug");
            QVERIFY(schreiben(bau + "/.umzug", alt));
            erwartet = {{"asql.db", lesen(ordner + "/asql.db")}, {"pelde", "Programm"}, {"icons/a.ico", "Demo-Symbol"}};
        }
        // The owner's own picture is expected unchanged in every row.
        erwartet.insert("image/raum.png", "eigener Raumplan");

        // A signal after the clearing: the message tells what the clearing did, too.
        if (tat == "Bild SIGTERM") {
            Einrichtung::signaleAbfangen();
            Einrichtung::beiStelle([](const QString &s) {
                if (s == "Anfang")
                    ::raise(SIGTERM);
            });
        }
        QString meldung;
        try {
            // A successful run returns its notice in hinweis. A refusal throws, and the message
            // comes from the exception.
            meldung = Einrichtung::einrichten(ordner, vorgaben(), quelle, dir.filePath("bin/pelde")).hinweis;
            QVERIFY2(installiert, qPrintable(meldung));
            Datenbank::instanz().schliessen();
        } catch (const std::runtime_error &f) {
            meldung = QString::fromStdString(f.what());
            QVERIFY2(!installiert, qPrintable(meldung));
        }
        Einrichtung::beiStelle(nullptr);
        if (tat == "Bild SIGTERM")
            QVERIFY2(meldung.endsWith("(Signal 15); sonst bleibt der Ordner, wie er war."), qPrintable(meldung));
        for (auto e = erwartet.cbegin(); e != erwartet.cend(); ++e)
            QVERIFY2(lesen(QDir(ordner).filePath(e.key())) == e.value(), qPrintable(e.key() + ": " + meldung));
        // A name counts as mentioned only when a space or parenthesis comes before it and a comma,
        // parenthesis or period comes after it, so "icons" does not match inside "icons/a.ico".
        for (const QString &name : behalten)
            QVERIFY2(meldung.contains(QRegularExpression("[ (]" + QRegularExpression::escape(name) + "[,).]")),
                     qPrintable(name + ": " + meldung));
        for (const QString &name : entfernt) {
            QVERIFY2(meldung.contains(QRegularExpression("[ (]" + QRegularExpression::escape(name) + "[,).]")),
                     qPrintable(name + ": " + meldung));
            // Removed entries are checked only when the run refused. A run that installs brings
            // them in again.
            if (!installiert)
                QVERIFY2(!QFileInfo::exists(QDir(ordner).filePath(name)), qPrintable(name));
        }
        // A folder that lost something never says it stayed as it was.
        if (!entfernt.isEmpty())
            QVERIFY2(!meldung.contains("der Ordner bleibt"), qPrintable(meldung));
        // The hidden folder, and its Pelde.ini, stay exactly when a kept database still needs that
        // key.
        QCOMPARE(QFileInfo::exists(bau + "/Pelde.ini"), schluessel);
        QCOMPARE(QFileInfo::exists(bau), schluessel);
        if (schluessel)
            QVERIFY2(meldung.contains(bau), qPrintable(meldung));
        // Unchanged, the kept database opens with the key kept for it.
        if (tat == "alte Liste") {
            Datenbank &db = Datenbank::instanz();
            // In the "alte Liste" row, the kept database opens with the password from the settings
            // file in the building site.
            db.oeffnen(ordner + "/asql.db", iniWert(bau, "DatenbankPasswort"));
            QCOMPARE(db.wert("SELECT group_concat(Mitarbeiter) FROM Kellner").toString(), QStringLiteral("Anna Berger"));
            db.schliessen();
        }
        if (installiert) {
            Datenbank &db = Datenbank::instanz();
            db.oeffnen(ordner + "/asql.db", iniWert(ordner, "DatenbankPasswort"));
            QCOMPARE(db.wert("SELECT group_concat(Mitarbeiter) FROM Kellner").toString(), QStringLiteral("Anna Berger"));
        }
    }

    // What a broken run says the next time, after the owner did something or nothing: it calls its
    // own only what is still byte for byte as it brought it, advises removing only such files and
    // only while nothing of the till's lies beside them, says that the codes may not have been shown
    // wherever the run had moved in whole, and never removes a key while the database it opens stays.
    void meldungNachAbbruch_data()
    {
        // The step at which the first run is killed.
        QTest::addColumn<QString>("stelle");       // where the first run was killed
        QTest::addColumn<bool>("ordnerDa");
        // What the owner does in the folder before the next run.
        QTest::addColumn<QString>("tat");          // what the owner did then
        QTest::addColumn<QStringList>("eigen");    // called the run's own, as it brought them
        QTest::addColumn<QStringList>("entfernen"); // advised to remove
        QTest::addColumn<bool>("codes");           // "codes may not have been shown"
        // Both files the run brings, plus the check mark beside the database.
        const QStringList beide = {"Pelde.ini", "asql.db", "asql.db-geprueft"};
        const QStringList datenbank = {"asql.db", "asql.db-geprueft"};
        const QStringList keine;
        // A backup brings no check mark: the run's stays, as it brought it.
        const QStringList marke = {"asql.db-geprueft"};
        // Killed after the move: all three are the run's, the message advises removing them, and
        // it warns that the codes may not have been shown.
        QTest::newRow("eingezogen") << "eingezogen" << true << "" << beide << beide << true;
        QTest::newRow("eingezogen, neuer Ordner") << "eingezogen" << false << "" << beide << beide << true;
        QTest::newRow("eingezogen, Sicherung zurückgelegt")
            << "eingezogen" << true << "Sicherung" << marke << keine << true;
        QTest::newRow("eingezogen, Pelde.ini von Hand geändert")
            << "eingezogen" << true << "ini geändert" << datenbank << keine << true;
        QTest::newRow("eingezogen, Pelde.ini von Hand ersetzt")
            << "eingezogen" << true << "ini ersetzt" << datenbank << keine << true;
        QTest::newRow("vor den Codes") << "Codes" << true << "" << beide << beide << true;
        QTest::newRow("vor den Codes, neuer Ordner") << "Codes" << false << "" << beide << beide << true;
        QTest::newRow("vor den Codes, Sicherung zurückgelegt")
            << "Codes" << true << "Sicherung" << marke << keine << true;
        QTest::newRow("vor den Codes, neuer Ordner, Sicherung zurückgelegt")
            << "Codes" << false << "Sicherung" << marke << keine << true;
        QTest::newRow("vor den Codes, Kasse gestartet") << "Codes" << true << "Kasse" << beide << keine << true;
        QTest::newRow("vor den Codes, Pelde.ini entfernt")
            << "Codes" << true << "ini entfernt" << datenbank << datenbank << true;
        // Everything the run had moved in before Pelde.ini, including the check mark but not the
        // database.
        const QStringList stuecke = {"Cursors", "icons", "image/neu.png", "Logos", "pelde", "asql.db-geprueft"};
        QTest::newRow("vor Pelde.ini, Sicherung zurückgelegt")
            << "Umzug Pelde.ini" << true << "Sicherung" << stuecke << keine << false;
        QTest::newRow("vor Pelde.ini, nur Pelde.ini zurückgelegt")
            << "Umzug Pelde.ini" << true << "nur ini" << (stuecke + QStringList{"asql.db"}) << keine << false;
    }
    void meldungNachAbbruch()
    {
        QFETCH(QString, stelle);
        QFETCH(bool, ordnerDa);
        QFETCH(QString, tat);
        QFETCH(QStringList, eigen);
        QFETCH(QStringList, entfernen);
        QFETCH(bool, codes);
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        const QString quelle = dir.filePath("quelle");
        const QString bau = dir.filePath(".kasse.pelde-einrichtung");
        QVERIFY(quelleUndSicherung(dir));
        if (ordnerDa)
            QVERIFY(schreiben(ordner + "/image/raum.png", "eigener Raumplan"));

        // Kills the first run at the given step.
        QVERIFY(getoetetBei(stelle,
                            [&] { Einrichtung::einrichten(ordner, vorgaben(), quelle, dir.filePath("bin/pelde")); }));
        // Everything in the folder as the run brought it in.
        QMap<QString, QByteArray> gebracht;
        // Records every entry as the killed run left it. Folders are recorded as "Ordner" and
        // files by their content, so later only unchanged entries can be called the run's own.
        for (QDirIterator it(ordner, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString pfad = it.next();
            gebracht.insert(QDir(ordner).relativeFilePath(pfad), it.fileInfo().isDir() ? "Ordner" : lesen(pfad));
        }
        // The password lives in the building site when the kill came before Pelde.ini moved, and
        // otherwise in the folder.
        const QString passwort = iniWert(stelle == "Umzug Pelde.ini" ? bau : ordner, "DatenbankPasswort");

        if (tat == "Sicherung" || tat == "nur ini") {
            // Writes the backup files over the ones the run brought, in place.
            for (const QString &name : tat == "nur ini" ? QStringList{"Pelde.ini"} : QStringList{"asql.db", "Pelde.ini"})
                QVERIFY(ueberschreiben(ordner + "/" + name, lesen(dir.filePath("sicherung/" + name))));
        } else if (tat == "ini geändert") {
            QFile f(ordner + "/Pelde.ini");
            // Appends a line, which changes the content but keeps the inode.
            QVERIFY(f.open(QIODevice::Append) && f.write("; Drucker im Gastraum\n") > 0);
        } else if (tat == "ini ersetzt") {
            // Replaces Pelde.ini by renaming a new file over it, which gives it a new inode with
            // the old content plus one line.
            QVERIFY(schreiben(ordner + "/Pelde.ini.neu", lesen(ordner + "/Pelde.ini") + "; Drucker im Gastraum\n"));
            QVERIFY(::rename(QFile::encodeName(ordner + "/Pelde.ini.neu").constData(),
                             QFile::encodeName(ordner + "/Pelde.ini").constData())
                    == 0);
        } else if (tat == "Kasse") {
            // Killed while it ran: its log holds what it wrote.
            QVERIFY(schreiben(ordner + "/asql.db-wal", "Buchung"));
        } else if (tat == "ini entfernt") {
            QVERIFY(QFile::remove(ordner + "/Pelde.ini"));
        }
        // The refusing run must leave the folder exactly as the owner left it.
        const QStringList vorher = bestand(ordner);

        QString meldung;
        try {
            Einrichtung::einrichten(ordner, vorgaben(), quelle, dir.filePath("bin/pelde"));
            QFAIL("über eine eingezogene Einrichtung eingerichtet");
        } catch (const std::runtime_error &f) {
            meldung = QString::fromStdString(f.what());
        }
        Einrichtung::beiStelle(nullptr);
        QCOMPARE(bestand(ordner), vorher);

        // The names the message calls the run's own, and those it advises to remove.
        static const QRegularExpression eigenMuster("Noch so, wie sie es hineingebracht hat: (.*?)\\.(?: |$)");
        static const QRegularExpression entfernenMuster("entfernen Sie (.*?) aus dem Ordner");
        QStringList genannt, geraten;
        for (auto t = eigenMuster.globalMatch(meldung); t.hasNext();)
            genannt += t.next().captured(1).split(", ");
        if (const auto t = entfernenMuster.match(meldung); t.hasMatch())
            geraten = t.captured(1).replace(" und ", ", ").split(", ");
        genannt.sort();
        eigen.sort();
        geraten.sort();
        entfernen.sort();
        QVERIFY2(genannt == eigen, qPrintable(genannt.join(", ") + ": " + meldung));
        QVERIFY2(geraten == entfernen, qPrintable(geraten.join(", ") + ": " + meldung));
        // Every entry named or advised must still be byte for byte, or as a folder, what the
        // killed run brought in.
        for (const QString &name : genannt + geraten) {
            const QString pfad = QDir(ordner).filePath(name);
            QVERIFY2(gebracht.contains(name)
                         && (QFileInfo(pfad).isDir() ? QByteArray("Ordner") : lesen(pfad)) == gebracht.value(name),
                     qPrintable(name + ": " + meldung));
        }
        QCOMPARE(meldung.contains("Codes wurden vielleicht nicht mehr angezeigt"), codes);
        // The message must never claim that an installation is already there.
        QVERIFY2(!meldung.contains("gibt es bereits"), qPrintable(meldung));

        // The key of a database kept in the folder stays, where the message says.
        const bool schluesselBleibt = tat == "nur ini";
        QCOMPARE(QFileInfo::exists(bau), schluesselBleibt);
        if (schluesselBleibt) {
            QVERIFY2(meldung.contains(bau), qPrintable(meldung));
            QCOMPARE(iniWert(bau, "DatenbankPasswort"), passwort);
        }
        // The owner's restored files stay as the owner put them.
        if (tat == "Sicherung" || tat == "nur ini")
            QCOMPARE(lesen(ordner + "/Pelde.ini"), lesen(dir.filePath("sicherung/Pelde.ini")));
        if (tat == "Sicherung")
            QCOMPARE(lesen(ordner + "/asql.db"), lesen(dir.filePath("sicherung/asql.db")));
    }

    // A lock file in the building site that no living process holds (a run killed at its first
    // write, a power cut, a take-over broken off) is taken over, the run says so and installs; one
    // a running installation holds refuses the run and stays.
    void verwaisteSperre_data()
    {
        // "keine" means no lock file. "lebt" means the lock is held by this test process. Any
        // other value is written raw into the lock file.
        QTest::addColumn<QByteArray>("sperre");   // "keine": no lock file, "lebt": held here
        // "keine" means no .rmlock file. Otherwise that content is written.
        QTest::addColumn<QByteArray>("rmlock");   // "keine": no guard file
        QTest::newRow("leer") << QByteArray() << QByteArray("keine");
        QTest::newRow("unlesbar") << QByteArray("\x01\x02kein Inhalt") << QByteArray("keine");
        QTest::newRow("leer, leere rmlock") << QByteArray() << QByteArray();
        QTest::newRow("nur rmlock") << QByteArray("keine") << QByteArray();
        QTest::newRow("andere Einrichtung läuft") << QByteArray("lebt") << QByteArray("keine");
    }
    void verwaisteSperre()
    {
        QFETCH(QByteArray, sperre);
        QFETCH(QByteArray, rmlock);
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        const QString bau = dir.filePath(".kasse.pelde-einrichtung");
        const QString datei = bau + "/.sperre";
        QVERIFY(QDir().mkpath(bau));
        // QLockFile on the same path. Taking it here makes the lock belong to a process that is
        // still running.
        QLockFile lebende(datei);
        if (sperre == "lebt")
            QVERIFY(lebende.tryLock(0));
        else if (sperre != "keine")
            QVERIFY(schreiben(datei, sperre));
        if (rmlock != "keine")
            QVERIFY(schreiben(datei + ".rmlock", rmlock));

        if (sperre == "lebt") {
            // While the lock is held, the run refuses with this exact message, and the temporary
            // folder stays unchanged.
            const QStringList vorher = bestand(dir.path());
            try {
                Einrichtung::einrichten(ordner, vorgaben());
                QFAIL("neben einer laufenden Einrichtung eingerichtet");
            } catch (const std::runtime_error &f) {
                QCOMPARE(QString::fromStdString(f.what()),
                         QStringLiteral("In %1 läuft gerade eine andere Einrichtung.").arg(bau));
            }
            QCOMPARE(bestand(dir.path()), vorher);
            return;
        }
        const QString hinweis = Einrichtung::einrichten(ordner, vorgaben()).hinweis;
        // A lock that no running process holds is taken over. The notice names its path, and the
        // installation goes ahead.
        QVERIFY2(hinweis.contains(QStringLiteral("Die Sperre %1 einer abgebrochenen Einrichtung hielt kein laufender "
                                                 "Prozess mehr; sie wurde aufgehoben.")
                                      .arg(datei)),
                 qPrintable(hinweis));
        // After the takeover the building site is removed, and the settings carry the default
        // receipt printer from the options.
        QVERIFY(!QFileInfo::exists(bau));
        QCOMPARE(iniWert(ordner, "Belegdrucker"), vorgaben().belegdrucker);
    }

    // A picture or the till that cannot be copied fails the run: the command says so, returns
    // non-zero, names no codes and leaves the folder as it was.
    void kopieScheitert_data()
    {
        // The path, relative to the installer's folder, that is made a dangling link.
        QTest::addColumn<QString>("kaputt"); // a link to nothing in the installer's folder
        QTest::newRow("Programm") << "pelde";
        QTest::newRow("Bild") << "image/raum.png";
    }
    void kopieScheitert()
    {
        QFETCH(QString, kaputt);
        QTemporaryDir dir;
        const QString bin = dir.filePath("bin");
        QVERIFY(QDir().mkpath(bin + "/image"));
        // A copy of the command in bin, so that it takes the program and pictures from beside
        // itself.
        QVERIFY(QFile::copy(PELDE_EINRICHTEN, bin + "/pelde-einrichten"));
        if (kaputt != "pelde")
            QVERIFY(schreiben(bin + "/pelde", "Programm"));
        // A link to a nonexistent file in place of the program or a picture, so the copy fails.
        QVERIFY(QFile::link(dir.filePath("fehlt"), QDir(bin).filePath(kaputt)));
        const QString ordner = dir.filePath("kasse");
        QVERIFY(schreiben(ordner + "/Pelde.ini.lock", "4711\npelde\nkasse\n"));
        const QStringList vorher = bestand(dir.path());

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(bin + "/pelde-einrichten", {ordner, "--pin1", "4711", "--pin2", "0815"});
        QVERIFY(p.waitForFinished());
        const QString aus = QString::fromUtf8(p.readAll());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        // Exit code 1 and a message that names the broken path.
        QVERIFY2(aus.contains("konnte nicht") && aus.contains(QDir(bin).filePath(kaputt)), qPrintable(aus));
        // The run must not claim success or print any code.
        for (const char *nie : {"eingerichtet", "4711", "0815", "Mastercode"})
            QVERIFY2(!aus.contains(nie), qPrintable(aus));
        QCOMPARE(bestand(dir.path()), vorher);
    }

    // The command stopped by a signal at whatever moment: either it was through (the codes shown,
    // the folder whole) or the folder is as it was and a next run installs.
    void kommandoGanzOderGarNicht_data()
    {
        QTest::addColumn<int>("signal");
        // One row per signal, named by strsignal.
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGKILL})
            QTest::addRow("%s", strsignal(s)) << s;
    }
    void kommandoGanzOderGarNicht()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        QVERIFY(schreiben(ordner + "/Pelde.ini.lock", "4711\npelde\nkasse\n"));
        const QStringList vorher = bestand(ordner);
        QProcess p;
        p.start(PELDE_EINRICHTEN, {ordner, "--demo"});
        QVERIFY(p.waitForStarted());
        ::kill(pid_t(p.processId()), signal);
        QVERIFY(p.waitForFinished());
        const QString aus = QString::fromUtf8(p.readAllStandardOutput());
        // A run that got through has shown the mastercode and left both files in place.
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            QVERIFY2(aus.contains("Mastercode: "), qPrintable(aus));
            QVERIFY(QFileInfo::exists(ordner + "/Pelde.ini") && QFileInfo::exists(ordner + "/asql.db"));
        } else {
            // Otherwise the command must end by the signal itself, print no success text or PIN,
            // leave the folder as it was, and let a second run install with exit code 0.
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            QVERIFY2(!aus.contains("eingerichtet") && !aus.contains("PIN"), qPrintable(aus));
            QCOMPARE(bestand(ordner), vorher);
            QString zweiter;
            QCOMPARE(einrichten({ordner}, &zweiter), 0);
        }
        // The owner's lock file stays byte for byte in either case.
        QCOMPARE(lesen(ordner + "/Pelde.ini.lock"), QByteArray("4711\npelde\nkasse\n"));
    }

    // SIGTERM or SIGHUP at the first moments of the command (gdb stops it at a function and sends
    // the signal): it says so, the folder is as it was, and it still ends by that signal.
    void signalGleichZuBeginn_data()
    {
        // The function where gdb stops the command before sending the signal.
        QTest::addColumn<QString>("funktion");
        QTest::addColumn<int>("signal");
        QTest::newRow("Beginn, SIGTERM") << "main" << int(SIGTERM);
        QTest::newRow("Qt startet, SIGHUP") << "QCoreApplication::QCoreApplication" << int(SIGHUP);
        QTest::newRow("Optionen, SIGTERM") << "QCommandLineParser::parse" << int(SIGTERM);
        QTest::newRow("Reste, SIGHUP") << "Einrichtung::einrichten" << int(SIGHUP);
        QTest::newRow("Schlüssel, SIGTERM") << "PKCS5_PBKDF2_HMAC_SHA1" << int(SIGTERM);
        QTest::newRow("Tabellen, SIGHUP") << "Schema::anlegen" << int(SIGHUP);
    }
    void signalGleichZuBeginn()
    {
        QFETCH(QString, funktion);
        QFETCH(int, signal);
        // Without gdb the test is skipped.
        if (QStandardPaths::findExecutable("gdb").isEmpty())
            QSKIP("gdb fehlt");
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        QVERIFY(schreiben(ordner + "/Pelde.ini.lock", "4711\npelde\nkasse\n"));
        const QStringList vorher = bestand(dir.path());
        const QString name = signal == SIGTERM ? "SIGTERM" : "SIGHUP";
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        // Pending breakpoints allow a function in a library that is not loaded yet. tbreak stops
        // once. SIGTERM and SIGHUP are passed on without stopping, so after "signal" the command
        // handles the signal itself.
        gdb.start("gdb", {"-nx", "-batch", "-ex", "set breakpoint pending on", "-ex", "set disable-randomization off",
                          "-ex", "set startup-with-shell off", "-ex", "handle SIGTERM SIGHUP nostop noprint pass",
                          "-ex", "tbreak " + funktion, "-ex", "run", "-ex", "signal " + name, "--args",
                          PELDE_EINRICHTEN, ordner, "--pin1", "4711", "--pin2", "0815"});
        QVERIFY(gdb.waitForFinished(-1));
        const QString aus = QString::fromUtf8(gdb.readAll());
        const QRegularExpression halt("Temporary breakpoint 1[.0-9]*, ");
        // When gdb never stopped and mentions ptrace, tracing is not permitted here and the test
        // is skipped.
        if (!aus.contains(halt) && aus.contains("ptrace"))
            QSKIP("gdb darf hier keinen Prozess verfolgen");
        QVERIFY2(aus.contains(halt), qPrintable(aus));
        QVERIFY2(aus.contains(QStringLiteral("Die Einrichtung wurde abgebrochen (Signal %1); der Ordner bleibt, wie er war.")
                                  .arg(signal)),
                 qPrintable(aus));
        // gdb must report that the program ended by that same signal.
        QVERIFY2(aus.contains("Program terminated with signal " + name), qPrintable(aus));
        // Only the output after the stop is checked for success text or codes.
        for (const char *nie : {"eingerichtet", "4711", "Mastercode:"})
            QVERIFY2(!aus.section(halt, 1).contains(nie), qPrintable(aus));
        QCOMPARE(bestand(dir.path()), vorher);
    }

    // Pictures already in the folder are the owner's and stay, also as a link; the missing ones come.
    void eigeneBilderBleiben()
    {
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        const QString quelle = dir.filePath("quelle");
        // Every source file holds "Demo " followed by its own path, so the content shows where it
        // came from.
        for (const char *datei : {"image/raum.png", "image/neu.png", "Logos/logo.png", "icons/a.ico"})
            QVERIFY(schreiben(QDir(quelle).filePath(datei), QByteArray("Demo ") + datei));
        QVERIFY(schreiben(ordner + "/image/raum.png", "eigener Raumplan"));
        QVERIFY(QDir().mkpath(ordner + "/Logos"));
        // A dangling link where a source logo would go. It must stay a link, and its target must
        // not be created.
        QVERIFY(QFile::link(dir.filePath("fehlt.png"), ordner + "/Logos/logo.png"));
        const QStringList vorher = bestand(ordner);

        Einrichtung::einrichten(ordner, vorgaben(), quelle);
        const QStringList nachher = bestand(ordner);
        // Every entry from before must appear unchanged afterwards. New entries are allowed.
        for (const QString &eintrag : vorher)
            QVERIFY2(nachher.contains(eintrag), qPrintable(eintrag));
        // Pictures that were missing come from the source.
        QCOMPARE(lesen(ordner + "/image/neu.png"), QByteArray("Demo image/neu.png"));
        QCOMPARE(lesen(ordner + "/icons/a.ico"), QByteArray("Demo icons/a.ico"));
        QVERIFY(!QFileInfo::exists(dir.filePath("fehlt.png")));
    }

    // The command speaks German, also in Qt's own help and option errors.
    void kommandozeileDeutsch_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("rueckgabe");
        QTest::addColumn<QStringList>("texte");
        const QStringList hilfe{"Aufruf: ", "Optionen:", "--mastercode <CODE>", "Zeigt Hilfe"};
        QTest::newRow("Hilfe") << QStringList{"--help"} << 0 << hilfe;
        QTest::newRow("ganze Hilfe") << QStringList{"--help-all"} << 0 << hilfe;
        QTest::newRow("unbekannte Option") << QStringList{"--falsch"} << 2 << QStringList{"Unbekannte Option 'falsch'"};
        QTest::newRow("Wert fehlt") << QStringList{"--pin1"} << 2 << QStringList{"Nach '--pin1' fehlt der Wert"};
    }
    void kommandozeileDeutsch()
    {
        QFETCH(QStringList, argumente);
        QFETCH(int, rueckgabe);
        QFETCH(QStringList, texte);
        QTemporaryDir dir;
        QString aus;
        // Help ends with 0 and option errors with 2. Neither may create the folder.
        QCOMPARE(einrichten(QStringList{dir.filePath("kasse")} + argumente, &aus), rueckgabe);
        for (const QString &text : texte)
            QVERIFY2(aus.contains(text), qPrintable(aus));
        // None of Qt's English help or error words may appear.
        for (const char *englisch : {"Usage", "Options", "Displays", "Unknown", "Missing", "value"})
            QVERIFY2(!aus.contains(QLatin1String(englisch)), qPrintable(aus));
        QVERIFY(!QFileInfo::exists(dir.filePath("kasse")));
    }

    void kommandoMitDemo()
    {
        QTemporaryDir dir;
        const QString ordner = dir.filePath("kasse");
        QString aus;
        // Every option the command accepts in a single run.
        QCOMPARE(einrichten({ordner, "--demo", "--mitarbeiter", "Demo", "--pin1", "1111", "--pin2", "2222",
                             "--mastercode", "12345678", "--druckordner", dir.filePath("druck"), "--firmenname",
                             "Zum Hirschen"},
                            &aus),
                 0);
        // The codes are shown once, the database password never.
        for (const char *text : {"Demo", "1111", "2222", "12345678"})
            QVERIFY2(aus.contains(text), qPrintable(aus));
        // The database password must not appear in what the command printed.
        QVERIFY(!aus.contains(iniWert(ordner, "DatenbankPasswort")));
        QCOMPARE(iniWert(ordner, "Firmenname"), QStringLiteral("Zum Hirschen"));
        QCOMPARE(iniWert(ordner, "DruckOrdner"), dir.filePath("druck"));

        QString zeile;
        // Article 17 of the demo data belongs to drinks and prints on the bar printer.
        QVERIFY(sqlcipher(QDir(ordner).filePath("asql.db"), iniWert(ordner, "DatenbankPasswort"),
                          "SELECT IDWG || '|' || Bondrucker FROM Artikelgruppe WHERE PLU = '17';", &zeile));
        QCOMPARE(zeile, QStringLiteral("Getränke|Thekendrucker"));
    }

    void demo()
    {
        QTemporaryDir dir;
        Einrichtung::Optionen o = vorgaben();
        o.demo = true;
        Einrichtung::einrichten(dir.path(), o);
        Datenbank &db = Datenbank::instanz();

        // Drinks and dishes with their printer class; articles belong to existing groups.
        QCOMPARE(db.wert("SELECT count(*) FROM Artikelgruppe a WHERE NOT EXISTS "
                         "(SELECT 1 FROM Warengruppe w WHERE w.WG = a.WG)").toInt(), 0);
        QVERIFY(db.wert("SELECT count(*) FROM Artikelgruppe WHERE IDWG = 'Getränke' "
                        "AND Bondrucker = 'Thekendrucker'").toInt() > 0);
        // Dishes go to the kitchen printer, and at least one of them has a nonzero Extra.
        QVERIFY(db.wert("SELECT count(*) FROM Artikelgruppe WHERE IDWG <> 'Getränke' "
                        "AND Bondrucker = 'Küchendrucker' AND Extra <> 0").toInt() > 0);
        QVERIFY(db.wert("SELECT count(*) FROM Artikelgruppe WHERE WG = 'Extra'").toInt() > 0);
        const Datensatz gruppen = db.abfrage("SELECT DISTINCT IDWG FROM Warengruppe ORDER BY IDWG");
        // Exactly two distinct main groups.
        QCOMPARE(gruppen.anzahl(), 2);
        QCOMPARE(gruppen.wert(0, 0).toString(), QStringLiteral("Getränke"));
        QCOMPARE(gruppen.wert(1, 0).toString(), QStringLiteral("Speise"));

        // Six key rows per main key, places 1..N; every key's PLU is an article.
        const Datensatz haupt = db.abfrage("SELECT WG, Tastenreihe FROM WarengruppeTasten ORDER BY ID");
        QVERIFY(haupt.anzahl() > 1);
        for (int i = 0; i < haupt.anzahl(); ++i) {
            // Key rows are numbered 1 to N in ID order, and each main key has exactly six rows of
            // article keys.
            QCOMPARE(haupt.wert(i, 1).toInt(), i + 1);
            QCOMPARE(db.wert("SELECT count(*) FROM ArtikelTasten WHERE WG = ?", {haupt.wert(i, 0)}).toInt(), 6);
        }
        const Datensatz tasten = db.abfrage("SELECT * FROM ArtikelTasten");
        for (int r = 0; r < tasten.anzahl(); ++r) {
            for (int c = 1; c <= 5; ++c) {
                // Uses the column layout checked in spalten: place c has its text at 3c-1, its PLU
                // at 3c and its colour at 3c+1.
                const QString plu = tasten.wert(r, 3 * c).toString();
                if (plu.isEmpty()) {
                    QCOMPARE(tasten.wert(r, 3 * c - 1).toString(), QString());
                    // An empty place has empty text and this fixed colour value.
                    QCOMPARE(quint32(tasten.wert(r, 3 * c + 1).toLongLong()), 0x8000000Fu);
                } else {
                    // SELECT 1 returns no row for an unknown PLU, which gives an invalid QVariant.
                    QVERIFY2(db.wert("SELECT 1 FROM Artikelgruppe WHERE PLU = ?", {plu}).isValid(),
                             qPrintable(plu));
                }
            }
        }
    }
};

// Runs the tests with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestEinrichtung)
#include "tst_einrichtung.moc"
