#pragma once

#include "common/Fehler.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QHash>
#include <QFuture>
#include <QPromise>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;
namespace Dateiwache
{
struct Sperre;
struct Pruefstand;
}

// The error type of the database layer: the SQLite extended result code and its text (a misuse of
// a result set has a number of its own: 3021 no current row, 3265 no such field, 3027 read-only).
// The layer reports it and shows nothing.
class DatenbankFehler : public Laufzeitfehler
{
public:
    using Laufzeitfehler::Laufzeitfehler;
};

// Client-side copy of a query result: fields by name (without case) or position.
// Opened on a table (see Datenbank::tabelle) it is updatable: append, change, store, delete.
class Datensatz
{
public:
    Datensatz() = default;

    int anzahl() const { return m_anzahl; }
    bool leer() const { return m_anzahl == 0; }
    bool eof() const { return m_pos >= m_anzahl; }
    int position() const { return m_pos; }
    void ersterSatz() { m_pos = 0; }
    void naechsterSatz() { if (m_pos < m_anzahl) ++m_pos; }
    void geheZu(int zeile) { m_pos = zeile; }

    int spaltenAnzahl() const { return m_spalten.size(); }
    const QStringList &spalten() const { return m_spalten; }
    int spalte(const QString &name) const; // -1 when the name is unknown

    // Fields of the current row.
    QVariant feld(const QString &name) const;
    QVariant feld(int spalte) const;
    QString text(const QString &name) const { return feld(name).toString(); }
    qint64 zahl(const QString &name) const { return feld(name).toLongLong(); }
    bool janein(const QString &name) const; // any non-zero value is yes

    // Fields of any row.
    QVariant wert(int zeile, const QString &name) const;
    QVariant wert(int zeile, int spalte) const;
    // A copy of one row's values.
    QVector<QVariant> zeile(int zeile) const;
    // A field of any row, for long loops; row and column must exist.
    QVariant zelle(int zeile, int spalte) const { return auslesen(wort(zeile, spalte)); }
    // The text of a field in place, nullptr for a field that holds no text; row and column
    // must exist. Equal texts of a result mostly share one string.
    const QString *textIn(int zeile, int spalte) const
    {
        const quint32 w = wort(zeile, spalte);
        return (w & 3) == ArtText ? &m_texte.at(qsizetype(w >> 2)) : nullptr;
    }

    // Updatable result sets only.
    void neu();                                       // append an empty row and make it current
    void setzen(const QString &name, const QVariant &wert);
    void setzen(int spalte, const QVariant &wert);
    void speichern();                                 // store the current row (INSERT or UPDATE)
    void loeschen();                                  // delete the current row
    void erneut();                                    // run the query again
    qint64 rowid() const;                             // rowid of the current row (0 for an unsaved one)

private:
    friend class Datenbank;
    QString m_tabelle;         // set for an updatable result set
    QString m_sql;
    QVariantList m_parameter;
    QStringList m_spalten;
    QHash<QString, int> m_index; // lower-case name -> position
    // Each field is one 32-bit word: its kind in the low two bits, above them a whole number
    // or the position of its text in m_texte or of another value in m_andere: a year's bills
    // take a fraction of the memory of one QVariant per field, and memory newly taken from the
    // system is what a long list waits for. The rows lie one after the other in blocks of
    // 2^m_blockBits rows.
    enum : quint32 { ArtLeer = 0, ArtZahl = 1, ArtText = 2, ArtAnderes = 3 };
    QVector<QVector<quint32>> m_bloecke;
    QVector<QString> m_texte;
    QVector<QVariant> m_andere;
    int m_blockBits = 0;
    int m_anzahl = 0;
    QVector<qint64> m_rowids;
    QVector<QVector<bool>> m_geaendert;
    int m_pos = 0;

    void pruefeZeile() const;
    void zeilenLeeren();                // no rows; the block size follows the column count
    QVector<quint32> &platzFuerZeile(); // the block that takes the next row's fields
    const quint32 &wort(int zeile, int spalte) const
    {
        return m_bloecke.at(zeile >> m_blockBits).at((zeile & ((1 << m_blockBits) - 1)) * m_spalten.size() + spalte);
    }
    quint32 &wort(int zeile, int spalte);
    quint32 ablegen(const QVariant &w);
    quint32 textAblegen(const QString &t);
    QVariant auslesen(quint32 w) const;
};

// The one connection of the run. Opened once at start; every operation uses it.
// SQL functions of the connection: BETRAG(text) is a German amount text in cents;
// the collation NAMEN compares names as German readers do ("Jörg" = "JÖRG", "Weiß" = "WEISS"):
// `WHERE Kellner = ? COLLATE NAMEN`, `GROUP BY Kellner COLLATE NAMEN`.
class Datenbank
{
public:
    static Datenbank &instanz();

    // Page size of the files this program creates.
    static constexpr int Seitengroesse = 4096;

    // When an existing file gets SQLite's full check: before oeffnen() returns, or on its own
    // read-only connection in the background (a large file takes seconds). A file that this
    // program closed cleanly and that has not changed since (see sauberGeschlossen) is written
    // at once while the check runs; any other file is not written before the check's verdict:
    // every statement that writes waits for it, and a damaged file is refused there.
    // NachDemStart is ImHintergrund, but the check of a file closed cleanly begins only at
    // pruefungBeginnen() (or when something waits for its verdict): it does not compete with the
    // start.
    enum class Pruefung { Sofort, ImHintergrund, NachDemStart };

    // Opens (or creates, when erstellen is set) an encrypted database file; throws DatenbankFehler.
    // An existing file that is empty, damaged or without tables is refused and never written.
    void oeffnen(const QString &datei, const QString &passwort, bool erstellen = false,
                 Pruefung pruefung = Pruefung::Sofort);
    // The verdict of the background check (its text is empty for a sound file); a finished
    // future when there is none.
    QFuture<QString> befund() const { return m_befund; }
    // Waits for the verdict; throws DatenbankFehler (SQLITE_CORRUPT) for a damaged file, now and
    // at every later write.
    void pruefungAbwarten();
    // Begins a check that waits for the start to be through (Pruefung::NachDemStart).
    void pruefungBeginnen();
    // True while a statement that writes would wait for the background check.
    bool schreibenWartet() const { return m_befundOffen && !m_vertraut; }
    // How far the background check has read the file, 0 to 1, from the pages it has read.
    double pruefungsStand() const;
    // Called in the thread that writes, before a write is refused for a damaged file, and when a
    // statement finds the file damaged (the till ends there).
    static void beiSchadenSetzen(std::function<void(const DatenbankFehler &)> f);
    // Called on the check's thread before it reads (tests hold the check with it).
    static void vorPruefungSetzen(std::function<void()> f);
    // The mark that close leaves beside a file it closed cleanly after a check found it sound,
    // this run's or (for a file opened with the mark) an earlier one's: the file's identity,
    // size, time of modification and time of change. Removed when the file is opened again, so a
    // run that ends without closing, or a file opened without the mark whose check did not read
    // it whole, leaves none.
    static QString marke(const QString &datei);
    // Whether datei is the file a clean close left, unchanged since.
    static bool sauberGeschlossen(const QString &datei);
    void schliessen();
    // A check broken off by a close that had not ended a moment later runs on in its thread: the
    // process must then end without tearing down what that thread still uses.
    bool pruefungZurueckgelassen() const { return m_zurueckgelassen; }
    // Nothing more reaches the open file (it is damaged): every write fails, and the close merges
    // nothing into it.
    void sperren();
    bool gesperrt() const;
    bool offen() const { return m_db != nullptr; }
    QString datei() const { return m_datei; }
    sqlite3 *handle() const { return m_db; }

    // Read-only copy of a query's rows.
    Datensatz abfrage(const QString &sql, const QVariantList &parameter = {});
    // The whole-number columns of every row of a query, handed to zeile row by row without a
    // result set (a NULL field is 0): long lists of keys.
    void zahlenLesen(const QString &sql, const QVariantList &parameter,
                     const std::function<void(const qint64 *werte)> &zeile);
    // One value (first column of the first row), or an invalid QVariant when there is no row.
    QVariant wert(const QString &sql, const QVariantList &parameter = {});
    // Runs a statement that changes data; answers the number of changed rows.
    qint64 ausfuehren(const QString &sql, const QVariantList &parameter = {});
    // Updatable result set over one table: bedingung and reihenfolge are SQL fragments written
    // by the program (never from data); the values come as bound parameters.
    Datensatz tabelle(const QString &tabelle, const QString &bedingung = {},
                      const QVariantList &parameter = {}, const QString &reihenfolge = {});

    qint64 letzteId() const;
    QStringList spalten(const QString &tabelle);
    bool hatSpalte(const QString &tabelle, const QString &spalte);
    bool hatTabelle(const QString &tabelle);

    // Copies every column after the first of a row into another table of the same column
    // order (by position). Answers the new row's rowid.
    qint64 kopiereNachErsterSpalte(const Datensatz &quelle, const QString &zieltabelle);

    // Quotes a name for SQL text; only for names checked against the schema.
    static QString name(const QString &bezeichner);

    int transaktionsTiefe() const { return m_tiefe; }

private:
    friend class Transaktion;
    friend class Datensatz;
    Datenbank() = default;
    ~Datenbank();
    Datenbank(const Datenbank &) = delete;
    Datenbank &operator=(const Datenbank &) = delete;

    void pruefeOffen() const;
    void anweisungenFreigeben();
    void verbinden(const QString &datei, const QString &passwort, bool erstellen, int seitengroesse, Pruefung pruefung);
    // An existing file must pass SQLite's quick check and hold tables; throws DatenbankFehler.
    void pruefeUnbeschaedigt(qint64 tabellen);
    void lesen(Datensatz &ds, bool mitRowid);
    // A statement that writes: the verdict of the background check first.
    void vorDemSchreiben(sqlite3_stmt *anweisung);
    void pruefungStarten(const QString &datei, const QString &passwort, int seitengroesse, bool spaeter);
    void markeSchreiben(const QString &datei) const;
    void pruefungBeenden();

    sqlite3 *m_db = nullptr;
    QString m_datei;
    int m_tiefe = 0;
    QHash<QString, QStringList> m_spaltenCache;
    QHash<QString, sqlite3_stmt *> m_anweisungen; // prepared statements by SQL text
    std::thread m_pruefer;
    // The work of a check that has not begun yet, and its promise, answered at a close before it.
    std::function<void()> m_pruefungAufgeschoben;
    std::shared_ptr<QPromise<QString>> m_aufgeschobenesVersprechen;
    QFuture<QString> m_befund;
    bool m_befundOffen = false;
    // The file is known sound: made here, checked, or closed cleanly and unchanged since.
    bool m_vertraut = false;
    // A check of this run read the whole file and found it sound (or the file was made here).
    bool m_geprueft = false;
    bool m_zurueckgelassen = false;
    // The lock of the open file, and the state of its check: both shared with the check's thread,
    // which may outlive the close.
    std::shared_ptr<Dateiwache::Sperre> m_sperre;
    std::shared_ptr<Dateiwache::Pruefstand> m_pruefstand;
    QString m_schaden; // the verdict on a damaged file
};

// RAII transaction: BEGIN IMMEDIATE (or a savepoint inside another), rollback unless committed.
class Transaktion
{
public:
    Transaktion();
    ~Transaktion();
    void commit();

    Transaktion(const Transaktion &) = delete;
    Transaktion &operator=(const Transaktion &) = delete;

private:
    int m_ebene;
    bool m_fertig = false;
};

// While one lives, commits leave the log unsynced (synchronous NORMAL): what they write survives a
// crash of the till, not a power cut, and goes to the disk with the next commit that syncs. Only
// for what a restart can learn again elsewhere (the scheduler's own answer), never for a bill.
// Nested ones keep NORMAL until the outermost ends.
class OhneSync
{
public:
    OhneSync();
    ~OhneSync();
    OhneSync(const OhneSync &) = delete;
    OhneSync &operator=(const OhneSync &) = delete;

private:
    static void setzen(const char *wie);
    static int s_tiefe;
};
