#include "common/Schema.h"

#include "common/Berichtsindizes.h"
#include "common/Datenbank.h"

#include <QVector>

#include <functional>
#include <vector>

namespace Schema {
namespace {

struct Spalte {
    QString name;
    QString typ;
};

struct Tabelle {
    QString name;
    QVector<Spalte> spalten;
};

// Column types. Every text column compares without case, as the old database did.
const QString Id = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
const QString Text = QStringLiteral("TEXT COLLATE NOCASE");
const QString Zahl = QStringLiteral("INTEGER");
const QString JaNein = QStringLiteral("INTEGER DEFAULT 0");
const QString Gleitzahl = QStringLiteral("REAL");

// The stations that come with the database, in table order: the first gets the room picture
// Gastraum, the second Biergarten.
const QStringList Stationen = {QStringLiteral("Gastraum"), QStringLiteral("Biergarten")};

// The 33 rights of the staff table, in column order (positions 14 to 46).
const QStringList RechteSpalten = {
    QStringLiteral("PELDENSPERRE"), QStringLiteral("Stornieren"), QStringLiteral("PositionenUmbuchen"),
    QStringLiteral("FremdeTische"), QStringLiteral("RabatteVergeben"), QStringLiteral("OffeneTischeLoeschen"),
    QStringLiteral("Abkassieren"), QStringLiteral("OhnePeldenbonKassieren"), QStringLiteral("Rechnungen"),
    QStringLiteral("MENUSPERRE"), QStringLiteral("Sytemkonfiguration"), QStringLiteral("RechnungsUebersicht"),
    QStringLiteral("SeineRechnungenAnsehen"), QStringLiteral("AlleRechnungenAnsehen"),
    QStringLiteral("RechnungenZahlartAendern"), QStringLiteral("RechnungenKorrigieren"),
    QStringLiteral("PeldenberichtDrucken"), QStringLiteral("StationsberichtDrucken"),
    QStringLiteral("KellnerberichtDrucken"), QStringLiteral("SeinKellnerberichtDrucken"),
    QStringLiteral("AlleKellnerberichteDrucken"),
    QStringLiteral("VERWALTUNGSPERRE"), QStringLiteral("StationVerwaltung"), QStringLiteral("MitarbeiterVerwaltung"),
    QStringLiteral("AndereMitarbeiterSperren"), QStringLiteral("StationAktivierenDeaktivieren"),
    QStringLiteral("MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten"),
    QStringLiteral("MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten"),
    QStringLiteral("MitarbeiterVerwaltungUneingeschrenkt"), QStringLiteral("SpeisekarteVerwaltung"),
    QStringLiteral("DirektwahlVerwaltung"), QStringLiteral("KreditkartenVerwaltung"),
    QStringLiteral("FreieBerichteVerwaltung"),
};

QVector<Spalte> zeilenSpalten()
{
    // OffeneTische, StornosTemporaer and Stornos share this order: rows are copied by position.
    return {{QStringLiteral("ID"), Id},
            {QStringLiteral("RegID"), Zahl},
            {QStringLiteral("Kellner"), Text},
            {QStringLiteral("Station"), Text},
            {QStringLiteral("Tisch"), Text},
            {QStringLiteral("TischDetails"), Text},
            {QStringLiteral("Stationsdrucker"), Text},
            {QStringLiteral("Bondrucker"), Text},
            {QStringLiteral("IDWG"), Text},
            {QStringLiteral("WG"), Text},
            {QStringLiteral("PLU"), Text},
            {QStringLiteral("PLU_ID"), Text},
            {QStringLiteral("Menge"), Zahl},
            {QStringLiteral("Menge_Text"), Text},
            {QStringLiteral("Gericht"), Text},
            {QStringLiteral("EPREIS"), Text},
            {QStringLiteral("GPREIS"), Text},
            {QStringLiteral("Extra"), Text},
            {QStringLiteral("Kommentar"), Text},
            {QStringLiteral("Datum"), Text},
            {QStringLiteral("Zeit"), Text}};
}

QVector<Spalte> kellnerSpalten()
{
    QVector<Spalte> s = {{QStringLiteral("ID"), Id}, {QStringLiteral("Status"), Text}};
    for (const char *name : {"Mitarbeiter", "Nachname", "Vorname", "Straße", "Ort", "Land", "Telefon", "Mobil",
                             "Email", "Pin1", "Pin2", "AdminKey"})
        s.append({QString::fromUtf8(name), Text});
    for (const QString &recht : RechteSpalten)
        s.append({recht, JaNein});
    for (const QString &station : Stationen)
        s.append({station, JaNein});
    return s;
}

QVector<Spalte> artikelTastenSpalten()
{
    QVector<Spalte> s = {{QStringLiteral("ID"), Id}, {QStringLiteral("WG"), Text}};
    for (int c = 1; c <= 5; ++c) {
        const QString sp = QStringLiteral("SP%1").arg(c);
        s.append({sp, Text});
        s.append({sp + QStringLiteral("PLU"), Text});
        s.append({sp + QStringLiteral("Farbe"), Zahl});
    }
    return s;
}

std::vector<Tabelle> tabellen()
{
    return {
        // Step 2 adds VonTisch after the shared columns.
        {QStringLiteral("OffeneTische"), zeilenSpalten()},
        {QStringLiteral("StornosTemporaer"), zeilenSpalten()},
        {QStringLiteral("Stornos"), zeilenSpalten()},
        {QStringLiteral("RechnungDetails"),
         {{QStringLiteral("ID"), Id},
          {QStringLiteral("RegNr"), Zahl},
          {QStringLiteral("Station"), Text},
          {QStringLiteral("Tisch"), Text},
          {QStringLiteral("Kellner"), Text},
          {QStringLiteral("IDWG"), Text},
          {QStringLiteral("WG"), Text},
          {QStringLiteral("Stationsdrucker"), Text},
          {QStringLiteral("Bondrucker"), Text},
          {QStringLiteral("Menge"), Zahl},
          {QStringLiteral("PLU"), Text},
          {QStringLiteral("Gericht"), Text},
          {QStringLiteral("EPREIS"), Text},
          {QStringLiteral("GPREIS"), Text},
          {QStringLiteral("Datum"), Text},
          {QStringLiteral("Zeit"), Text}}},
        {QStringLiteral("Rechnungsuebersicht"),
         {{QStringLiteral("ID"), Id},
          {QStringLiteral("RegNr"), Zahl},
          {QStringLiteral("Datum"), Text},
          {QStringLiteral("Zeit"), Text},
          {QStringLiteral("Station"), Text},
          {QStringLiteral("Mitarbeiter"), Text},
          {QStringLiteral("Tisch"), Text},
          {QStringLiteral("BAR"), Text},
          {QStringLiteral("KARTE"), Text},
          {QStringLiteral("GUTSCHEIN"), Text},
          {QStringLiteral("Beleg"), Text},
          {QStringLiteral("Gesamt"), Text},
          // Only the payment change of the invoice overview writes it; a new bill has the empty text.
          {QStringLiteral("Zahlungsart"), Text + QStringLiteral(" DEFAULT ''")}}},
        {QStringLiteral("Artikelgruppe"),
         {{QStringLiteral("PLU"), Text + QStringLiteral(" PRIMARY KEY")},
          {QStringLiteral("Gericht"), Text},
          {QStringLiteral("EPREIS"), Text},
          {QStringLiteral("MwSt"), Text},
          {QStringLiteral("WG"), Text},
          {QStringLiteral("IDWG"), Text},
          {QStringLiteral("Extra"), JaNein},
          {QStringLiteral("Stationsdrucker"), Text},
          {QStringLiteral("Bondrucker"), Text}}},
        {QStringLiteral("Warengruppe"),
         {{QStringLiteral("ID"), Id},
          {QStringLiteral("WG"), Text},
          {QStringLiteral("IDWG"), Text},
          {QStringLiteral("Stationsdrucker"), Text},
          {QStringLiteral("Bondrucker"), Text}}},
        {QStringLiteral("Stationen"),
         {{QStringLiteral("Station"), Text},
          {QStringLiteral("Drucker"), JaNein},
          {QStringLiteral("abger_Tagesumsatz"), Text}}},
        {QStringLiteral("TabellePicTisch"),
         {{QStringLiteral("Station"), Text},
          {QStringLiteral("Name"), Text},
          {QStringLiteral("Oben"), Gleitzahl},
          {QStringLiteral("Links"), Gleitzahl},
          {QStringLiteral("Breite"), Gleitzahl},
          {QStringLiteral("Hoehe"), Gleitzahl}}},
        {QStringLiteral("WarengruppeTasten"),
         {{QStringLiteral("ID"), Id}, {QStringLiteral("WG"), Text}, {QStringLiteral("Tastenreihe"), Zahl}}},
        {QStringLiteral("ArtikelTasten"), artikelTastenSpalten()},
        {QStringLiteral("Kellner"), kellnerSpalten()},
        {QStringLiteral("Verwaltung"), {{QStringLiteral("ID"), Id}, {QStringLiteral("Verwaltung"), Text}}},
        {QStringLiteral("Berichte"), {{QStringLiteral("Bericht"), Text}}},
        {QStringLiteral("AktuellesBericht"),
         {{QStringLiteral("Kellner"), Text},
          {QStringLiteral("Offen"), Text},
          {QStringLiteral("Kassiert"), Text},
          {QStringLiteral("Stornos"), Text}}},
    };
}

const char *const GrundIndizes[] = {
    "CREATE INDEX idx_OffeneTische_StationTisch ON OffeneTische (Station, Tisch)",
    "CREATE INDEX idx_RechnungDetails_RegNr ON RechnungDetails (RegNr)",
    "CREATE INDEX idx_RechnungDetails_Datum ON RechnungDetails (Datum)",
    "CREATE INDEX idx_Rechnungsuebersicht_RegNr ON Rechnungsuebersicht (RegNr)",
    "CREATE INDEX idx_Rechnungsuebersicht_Datum ON Rechnungsuebersicht (Datum)",
    "CREATE INDEX idx_Stornos_Datum ON Stornos (Datum)",
    "CREATE INDEX idx_Kellner_Mitarbeiter ON Kellner (Mitarbeiter)",
};

// Date first, as every report filters by a range of days; the waiter and the main group next, so
// that a day's sums per waiter come in index order; the amount last, so no line is read.
const char *const BerichtsIndizes[] = {
    "CREATE INDEX IF NOT EXISTS idx_RechnungDetails_Bericht ON RechnungDetails (Datum, Kellner, IDWG, GPREIS)",
    "CREATE INDEX IF NOT EXISTS idx_Stornos_Bericht ON Stornos (Datum, Kellner, GPREIS)",
};

// The day sums of the settled lines per waiter and main group; the columns compare as the line's
// columns do, so a group here is a group there. A waiter is the exact name (see the waiter report).
const char *const Tagessummen[] = {
    "CREATE TABLE BerichtTage (Datum TEXT COLLATE NOCASE, Kellner TEXT COLLATE NOCASE, IDWG TEXT COLLATE NOCASE, "
    "Cent INTEGER)",
    "CREATE INDEX idx_BerichtTage ON BerichtTage (Datum, Kellner, IDWG, Cent)",
    "CREATE TABLE BerichtTageVeraltet (Datum TEXT COLLATE NOCASE PRIMARY KEY) WITHOUT ROWID",
    // Plain SQL only: the triggers also fire when another program changes a line.
    "CREATE TRIGGER trg_RechnungDetails_BerichtNeu AFTER INSERT ON RechnungDetails WHEN NEW.Datum IS NOT NULL "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) VALUES (NEW.Datum); END",
    "CREATE TRIGGER trg_RechnungDetails_BerichtWeg AFTER DELETE ON RechnungDetails WHEN OLD.Datum IS NOT NULL "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) VALUES (OLD.Datum); END",
    "CREATE TRIGGER trg_RechnungDetails_BerichtGeaendert AFTER UPDATE OF Datum, Kellner, IDWG, GPREIS ON RechnungDetails "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) SELECT OLD.Datum WHERE OLD.Datum IS NOT NULL; "
    "INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) SELECT NEW.Datum WHERE NEW.Datum IS NOT NULL; END",
};

// A line that REPLACE removes fires no delete trigger (unless recursive triggers are on, which
// another program does not switch on): its day is marked before the row goes.
const char *const Ersetzen[] = {
    "CREATE TRIGGER IF NOT EXISTS trg_RechnungDetails_BerichtErsetzt BEFORE INSERT ON RechnungDetails "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) "
    "SELECT Datum FROM RechnungDetails WHERE ID = NEW.ID AND Datum IS NOT NULL; END",
    "CREATE TRIGGER IF NOT EXISTS trg_RechnungDetails_BerichtUmnummeriert BEFORE UPDATE OF ID ON RechnungDetails "
    "WHEN NEW.ID IS NOT OLD.ID "
    "BEGIN INSERT OR IGNORE INTO BerichtTageVeraltet (Datum) "
    "SELECT Datum FROM RechnungDetails WHERE ID = NEW.ID AND Datum IS NOT NULL; END",
};

// The main group of a row without one: that of the first product group of its name, a drinks
// group's "Getränke", any other "Speisen"; a row whose group names the drinks root is a drink.
QString hauptgruppeSetzen(const char *tabelle)
{
    return QStringLiteral(
               "UPDATE %1 SET IDWG = CASE "
               "WHEN EXISTS (SELECT 1 FROM Warengruppe w WHERE w.WG = %1.WG COLLATE NAMEN) THEN "
               "CASE WHEN (SELECT IFNULL(w.IDWG, '') FROM Warengruppe w WHERE w.WG = %1.WG COLLATE NAMEN "
               "ORDER BY w.ID LIMIT 1) = 'Getränke' COLLATE BINARY THEN 'Getränke' ELSE 'Speisen' END "
               "WHEN %1.WG = 'Getränke' COLLATE BINARY THEN 'Getränke' ELSE 'Speisen' END "
               "WHERE IDWG IS NULL OR IDWG = ''")
        .arg(QLatin1String(tabelle));
}

bool hatSpalteFrisch(const QString &tabelle, const QString &spalte)
{
    // Read past the column cache: it must learn a new column only after it exists.
    const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("PRAGMA table_info(%1)").arg(Datenbank::name(tabelle)));
    for (int i = 0; i < ds.anzahl(); ++i)
        if (ds.wert(i, QStringLiteral("name")).toString().compare(spalte, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ausfuehren(const char *sql)
{
    Datenbank::instanz().ausfuehren(QString::fromUtf8(sql));
}

struct Schritt {
    const char *name; // shown while a start applies it
    std::function<void()> tun;
};

// The steps in order; step n brings a database of version n - 1 to version n.
const std::vector<Schritt> &schritte()
{
    static const std::vector<Schritt> s = {
        // 1: the tables and their first indexes.
        {"Tabellen anlegen", [] {
            Datenbank &db = Datenbank::instanz();
            for (const Tabelle &tab : tabellen()) {
                QStringList defs;
                for (const Spalte &sp : tab.spalten)
                    defs << Datenbank::name(sp.name) + QLatin1Char(' ') + sp.typ;
                db.ausfuehren(QStringLiteral("CREATE TABLE %1 (%2)")
                                  .arg(Datenbank::name(tab.name), defs.join(QStringLiteral(", "))));
            }
            for (const char *sql : GrundIndizes)
                ausfuehren(sql);
        }},
        // 2: the table a line on "Zahlen" came from.
        {"Tisch der Zeilen auf „Zahlen“", [] {
            if (!hatSpalteFrisch(QStringLiteral("OffeneTische"), QStringLiteral("VonTisch")))
                Datenbank::instanz().ausfuehren(QStringLiteral("ALTER TABLE OffeneTische ADD COLUMN %1 %2")
                                                    .arg(Datenbank::name(QStringLiteral("VonTisch")), Text));
        }},
        // 3: report indexes and the day sums of the lines there are.
        {"Index der Berichte und Tagessummen", [] {
            Datenbank &db = Datenbank::instanz();
            for (const char *sql : BerichtsIndizes)
                ausfuehren(sql);
            if (db.hatTabelle(QStringLiteral("BerichtTage")))
                return;
            // Whatever someone left of them goes first.
            for (const char *name : {"trg_RechnungDetails_BerichtNeu", "trg_RechnungDetails_BerichtWeg",
                                     "trg_RechnungDetails_BerichtGeaendert"})
                db.ausfuehren(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(name)));
            ausfuehren("DROP TABLE IF EXISTS BerichtTageVeraltet");
            for (const char *sql : Tagessummen)
                ausfuehren(sql);
            Berichtsindizes::alleTageSummieren();
        }},
        // 4: dishes and open lines of older builds without a main group.
        {"Hauptgruppen der Artikel", [] {
            Datenbank &db = Datenbank::instanz();
            db.ausfuehren(hauptgruppeSetzen("Artikelgruppe"));
            db.ausfuehren(hauptgruppeSetzen("OffeneTische"));
        }},
        // 5: a line replaced by another program marks its old day too.
        {"Schutz der Tagessummen", [] {
            for (const char *sql : Ersetzen)
                ausfuehren(sql);
        }},
        // 6: the invoice overview reads the keys of a range without touching the bills.
        {"Index der Rechnungsübersicht", [] {
            ausfuehren("CREATE INDEX IF NOT EXISTS idx_Rechnungsuebersicht_Liste ON Rechnungsuebersicht "
                       "(Datum, Mitarbeiter, RegNr)");
        }},
        // 7: print jobs watched when the till ended, asked for at the next start.
        {"Beobachtete Druckaufträge", [] {
            Datenbank::instanz().ausfuehren(
                QStringLiteral("CREATE TABLE IF NOT EXISTS Druckauftraege (ID %1, Auftrag %2, Drucker %3, Dokument %3, "
                               "Station %3, Tisch %3, Nachsatz %3)")
                    .arg(Id, Zahl, Text));
        }},
        // 8: a record of every document before it is handed over, settled by the scheduler's answer.
        {"Druckaufträge vor der Übergabe", [] {
            const QString t = QStringLiteral("Druckauftraege");
            const std::pair<const char *, QString> spalten[] = {
                {"Kennung", Text}, {"Uuid", Text}, {"Art", Text}, {"Zeilen", Text},
                // A record of an older build watched a ticket whose lines were already sent.
                {"Stufe", Zahl + QStringLiteral(" DEFAULT 2")}, {"RegNr", Zahl}};
            for (const auto &[name, typ] : spalten)
                if (!hatSpalteFrisch(t, QLatin1String(name)))
                    Datenbank::instanz().ausfuehren(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                                        .arg(t, Datenbank::name(QLatin1String(name)), typ));
        }},
        // 9: what a ticket or note holds, for a notice after a restart when its lines are merged.
        {"Positionen der Druckaufträge", [] {
            if (!hatSpalteFrisch(QStringLiteral("Druckauftraege"), QStringLiteral("Positionen")))
                Datenbank::instanz().ausfuehren(QStringLiteral("ALTER TABLE Druckauftraege ADD COLUMN %1 %2")
                                                    .arg(Datenbank::name(QStringLiteral("Positionen")), Text));
        }},
        // 10: day sums apart for names that differ only in case ("Anna", "ANNA" are two people).
        {"Tagessummen je Person", [] {
            ausfuehren("DELETE FROM BerichtTage");
            Berichtsindizes::alleTageSummieren();
            ausfuehren("DELETE FROM BerichtTageVeraltet");
        }},
        // 11: what the till must still tell, stored with what it tells of: notices until shown, and
        // why a document the scheduler never took was not printed.
        {"Ausstehende Hinweise", [] {
            Datenbank::instanz().ausfuehren(
                QStringLiteral("CREATE TABLE IF NOT EXISTS Hinweise (ID %1, Text %2)").arg(Id, Text));
            if (!hatSpalteFrisch(QStringLiteral("Druckauftraege"), QStringLiteral("Grund")))
                Datenbank::instanz().ausfuehren(QStringLiteral("ALTER TABLE Druckauftraege ADD COLUMN %1 %2")
                                                    .arg(Datenbank::name(QStringLiteral("Grund")), Text));
        }},
        // 12: when a stored notice was first shown: told again after a crash, it says so.
        {"Erste Anzeige der Hinweise", [] {
            for (const char *tabelle : {"Hinweise", "Druckauftraege"})
                if (!hatSpalteFrisch(QLatin1String(tabelle), QStringLiteral("Gezeigt")))
                    Datenbank::instanz().ausfuehren(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                                        .arg(QLatin1String(tabelle), Datenbank::name(QStringLiteral("Gezeigt")), Text));
        }},
    };
    return s;
}

} // namespace

void schritt(int nummer)
{
    const Schritt &s = schritte().at(size_t(nummer - 1));
    Transaktion t;
    s.tun();
    Datenbank::instanz().ausfuehren(QStringLiteral("PRAGMA user_version = %1").arg(nummer));
    t.commit();
}

QString schrittName(int nummer)
{
    return QString::fromUtf8(schritte().at(size_t(nummer - 1)).name);
}

int version()
{
    return int(schritte().size());
}

int gespeicherteVersion()
{
    Datenbank &db = Datenbank::instanz();
    const int gespeichert = db.wert(QStringLiteral("PRAGMA user_version")).toInt();
    if (gespeichert != 0)
        return gespeichert;
    // Builds before the version number: each added to the one before, so the last mark found
    // tells how far a file got; the steps after it check what they find.
    if (!db.hatTabelle(QStringLiteral("OffeneTische")))
        return 0;
    if (!hatSpalteFrisch(QStringLiteral("OffeneTische"), QStringLiteral("VonTisch")))
        return 1;
    if (!db.hatTabelle(QStringLiteral("BerichtTage")))
        return 2;
    return 3;
}

void anlegen()
{
    for (int n = 1; n <= version(); ++n)
        schritt(n);
}

void nachfuehren(const std::function<void(int nummer)> &vorSchritt)
{
    const int ist = gespeicherteVersion();
    if (ist > version())
        throw DatenbankFehler(1, QStringLiteral("Die Datenbank ist von einer neueren Version der Kasse (Schema %1, "
                                                "diese Kasse kennt %2) und wird nicht verändert.")
                                     .arg(ist)
                                     .arg(version()));
    for (int n = ist + 1; n <= version(); ++n) {
        if (vorSchritt)
            vorSchritt(n);
        schritt(n);
    }
}

const QStringList &stationsnamen()
{
    return Stationen;
}

const QStringList &rechte()
{
    return RechteSpalten;
}

} // namespace Schema
