#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Dateiwache.h"
#include "common/Namen.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <QPromise>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(datenbankLog, "pelde.datenbank", QtWarningMsg)

namespace {

// What a waiter reads about a damaged file; SQLite's own verdict goes to the log.
const QString BeschaedigtText = QStringLiteral("Die Datenbank ist beschädigt.");

// Set while the till's connection is open and ready: a damaged page found then ends the run.
bool s_bereit = false;
std::function<void(const DatenbankFehler &)> s_beiSchaden;
std::function<void()> s_vorPruefung;

// Tests hold a check behind the sign-in here, its locks on the file taken, for as long as the
// file PELDE_PRUEFUNG_HALTEN names exists: as a processor busy elsewhere starves it, but for as
// long as the test needs.
void ausgehungertHalten()
{
    static const QString datei = qEnvironmentVariable("PELDE_PRUEFUNG_HALTEN");
    while (!datei.isEmpty() && QFileInfo::exists(datei))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

QString sqliteText(sqlite3 *db, int rc)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// What a file error means for the till, in German; empty for other errors.
QString dateiUrsache(int nummer, int systemFehler)
{
    switch (nummer & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        break;
    default:
        return QString();
    }
    if (systemFehler == ENOSPC || (nummer & 0xff) == SQLITE_FULL)
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    if (systemFehler == EROFS)
        return QStringLiteral("Das Dateisystem ist schreibgeschützt.");
    if (systemFehler == EACCES || systemFehler == EPERM || (nummer & 0xff) == SQLITE_READONLY)
        return QStringLiteral("Die Kasse darf die Datenbankdatei oder ihren Ordner nicht beschreiben.");
    if ((nummer & 0xff) == SQLITE_IOERR)
        return QStringLiteral("Die Datei kann nicht gelesen oder geschrieben werden (Ein-/Ausgabefehler).");
    return QString();
}

[[noreturn]] void werfen(sqlite3 *db, int rc)
{
    const int nummer = db ? sqlite3_extended_errcode(db) : rc;
    QString text = sqliteText(db, rc);
    const int art = (nummer ? nummer : rc) & 0xff;
    // A page that does not decrypt or does not fit its tree: the file is damaged, whatever
    // statement met it.
    // A write refused because the file is damaged ends the same way.
    if (s_bereit && db == Datenbank::instanz().handle()
        && (art == SQLITE_CORRUPT || art == SQLITE_NOTADB || Datenbank::instanz().gesperrt())) {
        qCWarning(datenbankLog, "Beschädigte Seite gelesen: %s", qUtf8Printable(text));
        Datenbank::instanz().sperren();
        const DatenbankFehler schaden(SQLITE_CORRUPT, BeschaedigtText);
        if (s_beiSchaden)
            s_beiSchaden(schaden);
        throw schaden;
    }
    const QString ursache = dateiUrsache(nummer ? nummer : rc, db ? sqlite3_system_errno(db) : 0);
    if (!ursache.isEmpty()) {
        // The waiter reads the German cause; SQLite's own text stays in the log.
        qWarning("Datenbank: %s (%d)", qPrintable(text), nummer ? nummer : rc);
        text = ursache;
    }
    throw DatenbankFehler(nummer ? nummer : rc, text);
}

// The identity, size, time of modification and time of change of a file, as the mark beside it
// records them. The time of change cannot be set back by a program that put back the time of
// modification. geaendertNs is the later of the two.
QByteArray dateiStand(const QString &datei, qint64 *geaendertNs = nullptr)
{
    struct stat st {};
    if (::stat(QFile::encodeName(datei).constData(), &st) != 0)
        return QByteArray();
    const qint64 inhalt = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const qint64 wechsel = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    if (geaendertNs)
        *geaendertNs = std::max(inhalt, wechsel);
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' '
           + QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(inhalt) + ' '
           + QByteArray::number(wechsel);
}

// A prepared statement for the length of a scope. The connection keeps it for the next use of
// the same SQL text: preparing costs more than running the small statements of a booking.
class Anweisung
{
public:
    using Vorrat = QHash<QString, sqlite3_stmt *>;

    Anweisung(sqlite3 *db, const QString &sql, Vorrat &vorrat) : m_db(db), m_vorrat(vorrat), m_sql(sql)
    {
        // Taken out while in use, so a nested use of the same text prepares its own.
        m_stmt = m_vorrat.take(sql);
        if (m_stmt)
            return;
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            werfen(db, rc);
        }
    }
    ~Anweisung()
    {
        // Reset: no read stays open and no value stays bound.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (m_vorrat.contains(m_sql) || m_vorrat.size() >= 200)
            sqlite3_finalize(m_stmt);
        else
            m_vorrat.insert(m_sql, m_stmt);
    }
    Anweisung(const Anweisung &) = delete;
    Anweisung &operator=(const Anweisung &) = delete;

    void binden(const QVariantList &parameter)
    {
        const int erwartet = sqlite3_bind_parameter_count(m_stmt);
        if (erwartet != parameter.size())
            throw DatenbankFehler(SQLITE_RANGE, QStringLiteral("Falsche Anzahl von Parametern (%1 statt %2)")
                                                    .arg(parameter.size()).arg(erwartet));
        for (int i = 0; i < parameter.size(); ++i)
            binde(i + 1, parameter.at(i));
    }

    void binde(int i, const QVariant &w)
    {
        int rc = SQLITE_OK;
        if (!w.isValid() || w.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i);
        } else {
            switch (w.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(m_stmt, i, w.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(m_stmt, i, w.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, i, w.toDouble());
                break;
            case QMetaType::QDate:
                rc = bindText(i, w.toDate().toString(QStringLiteral("yyyy-MM-dd")));
                break;
            case QMetaType::QTime:
                rc = bindText(i, w.toTime().toString(QStringLiteral("HH:mm:ss")));
                break;
            case QMetaType::QDateTime:
                rc = bindText(i, w.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = w.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                rc = bindText(i, w.toString());
            }
        }
        if (rc != SQLITE_OK)
            werfen(m_db, rc);
    }

    sqlite3_stmt *stmt() const { return m_stmt; }

    bool schritt()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        werfen(m_db, rc);
    }

    int spalten() const { return sqlite3_column_count(m_stmt); }
    QString spaltenname(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }

    int typ(int i) const { return sqlite3_column_type(m_stmt, i); }
    qint64 zahl(int i) const { return sqlite3_column_int64(m_stmt, i); }
    std::string_view utf8(int i) const
    {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return t ? std::string_view(t, size_t(sqlite3_column_bytes(m_stmt, i))) : std::string_view();
    }

    QVariant wert(int i) const
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(m_stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                              sqlite3_column_bytes(m_stmt, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)),
                                       sqlite3_column_bytes(m_stmt, i)));
        default:
            return QVariant();
        }
    }

private:
    int bindText(int i, const QString &s)
    {
        const QByteArray b = s.toUtf8();
        return sqlite3_bind_text(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }

    sqlite3 *m_db;
    Vorrat &m_vorrat;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
};

// BETRAG(text): the amount of a German amount text in cents, so that SQL can sum amounts.
void betragFunktion(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    Betrag b;
    if (Betrag::ausUtf8(t, sqlite3_value_bytes(argv[0]), b) == Betrag::Lesart::Ueberlauf) {
        // Read as zero it would vanish from the sum unseen: the statement fails instead.
        const QByteArray text = QStringLiteral("Überlauf: Der gespeicherte Betrag \"%1\" ist zu groß.")
                                    .arg(QString::fromUtf8(t, sqlite3_value_bytes(argv[0])))
                                    .toUtf8();
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
        return;
    }
    sqlite3_result_int64(ctx, b.cent());
}

// NAMEN: names compared as Namen compares them (SQLite's NOCASE knows only ASCII).
int namenVergleich(void *, int la, const void *a, int lb, const void *b)
{
    // Plain ASCII names (nearly all) are compared byte by byte, folded as Namen folds them; a
    // control character or a blank at an end goes the long way, where Namen drops it.
    const auto *x8 = static_cast<const unsigned char *>(a);
    const auto *y8 = static_cast<const unsigned char *>(b);
    const auto schlicht = [](const unsigned char *t, int n) {
        if (n > 0 && (t[0] == ' ' || t[n - 1] == ' '))
            return false;
        for (int i = 0; i < n; ++i)
            if (t[i] < 0x20 || t[i] >= 0x7F)
                return false;
        return true;
    };
    const bool ascii = schlicht(x8, la) && schlicht(y8, lb);
    if (ascii) {
        const int n = qMin(la, lb);
        for (int i = 0; i < n; ++i) {
            const int cx = (x8[i] >= 'A' && x8[i] <= 'Z') ? x8[i] + 32 : x8[i];
            const int cy = (y8[i] >= 'A' && y8[i] <= 'Z') ? y8[i] + 32 : y8[i];
            if (cx != cy)
                return cx - cy;
        }
        return la - lb;
    }
    const QString x = QString::fromUtf8(static_cast<const char *>(a), la);
    const QString y = QString::fromUtf8(static_cast<const char *>(b), lb);
    return Namen::vergleich(x, y);
}

} // namespace

// ---------------------------------------------------------------- Datensatz

int Datensatz::spalte(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

void Datensatz::zeilenLeeren()
{
    m_bloecke = {};
    m_texte = {};
    m_andere = {};
    m_anzahl = 0;
    // Blocks of up to 16384 fields (64 KiB).
    m_blockBits = 0;
    while ((2 << m_blockBits) * std::max<qsizetype>(1, m_spalten.size()) <= 16384)
        ++m_blockBits;
}

QVector<quint32> &Datensatz::platzFuerZeile()
{
    const qsizetype voll = qsizetype(1 << m_blockBits) * m_spalten.size();
    if (m_bloecke.isEmpty() || m_bloecke.last().size() >= voll) {
        m_bloecke.append(QVector<quint32>());
        // The first block grows as needed: most results are a few rows.
        if (m_bloecke.size() > 1)
            m_bloecke.last().reserve(voll);
    }
    return m_bloecke.last();
}

quint32 &Datensatz::wort(int zeile, int spalte)
{
    return m_bloecke[zeile >> m_blockBits][(zeile & ((1 << m_blockBits) - 1)) * m_spalten.size() + spalte];
}

quint32 Datensatz::textAblegen(const QString &t)
{
    m_texte.append(t);
    return (quint32(m_texte.size() - 1) << 2) | ArtText;
}

quint32 Datensatz::ablegen(const QVariant &w)
{
    if (!w.isValid())
        return ArtLeer;
    if (w.typeId() == QMetaType::LongLong) {
        const qint64 z = w.toLongLong();
        // Whole numbers of up to 30 bits (IDs, bill numbers, quantities) stay in the word.
        if (z >= -(qint64(1) << 29) && z < (qint64(1) << 29))
            return (quint32(z) << 2) | ArtZahl;
    } else if (w.typeId() == QMetaType::QString) {
        return textAblegen(w.toString());
    }
    m_andere.append(w);
    return (quint32(m_andere.size() - 1) << 2) | ArtAnderes;
}

QVariant Datensatz::auslesen(quint32 w) const
{
    switch (w & 3) {
    case ArtZahl:
        return QVariant(qint64(qint32(w) >> 2));
    case ArtText:
        return QVariant(m_texte.at(qsizetype(w >> 2)));
    case ArtAnderes:
        return m_andere.at(qsizetype(w >> 2));
    default:
        return QVariant();
    }
}

QVector<QVariant> Datensatz::zeile(int zeile) const
{
    QVector<QVariant> werte;
    werte.reserve(m_spalten.size());
    for (int i = 0; i < m_spalten.size(); ++i)
        werte.append(zelle(zeile, i));
    return werte;
}

void Datensatz::pruefeZeile() const
{
    if (m_pos < 0 || m_pos >= m_anzahl)
        throw DatenbankFehler(3021, QStringLiteral("Kein aktueller Datensatz."));
}

QVariant Datensatz::feld(const QString &name) const
{
    const int i = spalte(name);
    if (i < 0)
        throw DatenbankFehler(3265, QStringLiteral("Feld %1 nicht gefunden.").arg(name));
    return feld(i);
}

QVariant Datensatz::feld(int spalte) const
{
    pruefeZeile();
    if (spalte < 0 || spalte >= m_spalten.size())
        return QVariant();
    return zelle(m_pos, spalte);
}

bool Datensatz::janein(const QString &name) const
{
    const QVariant w = feld(name);
    if (w.typeId() == QMetaType::QString) {
        const QString s = w.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0)
            return true;
        return s.toLongLong() != 0;
    }
    return w.toLongLong() != 0 || w.toDouble() != 0.0;
}

QVariant Datensatz::wert(int zeile, const QString &name) const
{
    const int i = spalte(name);
    if (i < 0)
        throw DatenbankFehler(3265, QStringLiteral("Feld %1 nicht gefunden.").arg(name));
    return wert(zeile, i);
}

QVariant Datensatz::wert(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= m_anzahl)
        throw DatenbankFehler(3021, QStringLiteral("Kein aktueller Datensatz."));
    if (spalte < 0 || spalte >= m_spalten.size())
        return QVariant();
    return zelle(zeile, spalte);
}

void Datensatz::neu()
{
    if (m_tabelle.isEmpty())
        throw DatenbankFehler(3027, QStringLiteral("Die Datensatzgruppe ist schreibgeschützt."));
    QVector<quint32> &block = platzFuerZeile();
    block.resize(block.size() + m_spalten.size(), quint32(ArtLeer));
    ++m_anzahl;
    m_rowids.append(0);
    m_geaendert.append(QVector<bool>(m_spalten.size(), false));
    m_pos = m_anzahl - 1;
}

void Datensatz::setzen(const QString &name, const QVariant &w)
{
    const int i = spalte(name);
    if (i < 0)
        throw DatenbankFehler(3265, QStringLiteral("Feld %1 nicht gefunden.").arg(name));
    setzen(i, w);
}

void Datensatz::setzen(int spalte, const QVariant &w)
{
    if (m_tabelle.isEmpty())
        throw DatenbankFehler(3027, QStringLiteral("Die Datensatzgruppe ist schreibgeschützt."));
    pruefeZeile();
    if (spalte < 0 || spalte >= m_spalten.size())
        throw DatenbankFehler(3265, QStringLiteral("Feld %1 nicht gefunden.").arg(spalte));
    wort(m_pos, spalte) = ablegen(w);
    m_geaendert[m_pos][spalte] = true;
}

qint64 Datensatz::rowid() const
{
    pruefeZeile();
    return m_rowids.at(m_pos);
}

void Datensatz::speichern()
{
    if (m_tabelle.isEmpty())
        throw DatenbankFehler(3027, QStringLiteral("Die Datensatzgruppe ist schreibgeschützt."));
    pruefeZeile();
    Datenbank &db = Datenbank::instanz();
    QStringList namen;
    QVariantList werte;
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (m_geaendert[m_pos][i]) {
            namen << Datenbank::name(m_spalten.at(i));
            werte << zelle(m_pos, i);
        }
    }
    const qint64 id = m_rowids.at(m_pos);
    if (id == 0) {
        QString sql;
        if (namen.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Datenbank::name(m_tabelle));
        } else {
            QStringList fragen;
            for (int i = 0; i < namen.size(); ++i)
                fragen << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Datenbank::name(m_tabelle), namen.join(QLatin1Char(',')), fragen.join(QLatin1Char(',')));
        }
        db.ausfuehren(sql, werte);
        const qint64 neueId = db.letzteId();
        // Read back what the database filled in (ID, defaults).
        Datensatz zurueck = db.abfrage(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(Datenbank::name(m_tabelle)),
                                       {neueId});
        if (!zurueck.leer() && zurueck.spaltenAnzahl() == m_spalten.size())
            for (int i = 0; i < m_spalten.size(); ++i)
                wort(m_pos, i) = ablegen(zurueck.zelle(0, i));
        m_rowids[m_pos] = neueId;
    } else if (!namen.isEmpty()) {
        QStringList zuweisungen;
        for (const QString &n : std::as_const(namen))
            zuweisungen << n + QStringLiteral(" = ?");
        werte << id;
        db.ausfuehren(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                          .arg(Datenbank::name(m_tabelle), zuweisungen.join(QLatin1Char(','))),
                      werte);
    }
    m_geaendert[m_pos].fill(false);
}

void Datensatz::loeschen()
{
    if (m_tabelle.isEmpty())
        throw DatenbankFehler(3027, QStringLiteral("Die Datensatzgruppe ist schreibgeschützt."));
    pruefeZeile();
    const qint64 id = m_rowids.at(m_pos);
    if (id != 0)
        Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Datenbank::name(m_tabelle)),
                                        {id});
    // The rows below move up one.
    for (int z = m_pos; z + 1 < m_anzahl; ++z)
        for (int i = 0; i < m_spalten.size(); ++i)
            wort(z, i) = std::as_const(*this).wort(z + 1, i);
    QVector<quint32> &letzter = m_bloecke.last();
    letzter.resize(letzter.size() - m_spalten.size());
    if (letzter.isEmpty())
        m_bloecke.removeLast();
    --m_anzahl;
    m_rowids.removeAt(m_pos);
    m_geaendert.removeAt(m_pos);
}

void Datensatz::erneut()
{
    Datenbank::instanz().lesen(*this, !m_tabelle.isEmpty());
}

// ---------------------------------------------------------------- Datenbank

Datenbank &Datenbank::instanz()
{
    static Datenbank db;
    return db;
}

Datenbank::~Datenbank()
{
    schliessen();
}

void Datenbank::oeffnen(const QString &datei, const QString &passwort, bool erstellen, Pruefung pruefung)
{
    schliessen();
    const QFileInfo info(datei);
    if (!erstellen && !info.exists())
        throw DatenbankFehler(SQLITE_CANTOPEN, QStringLiteral("Die Datenbank %1 wurde nicht gefunden.").arg(datei));
    // SQLite would take an empty file for a new database and write one into it.
    if (!erstellen && info.size() == 0)
        throw DatenbankFehler(SQLITE_NOTADB, QStringLiteral("Die Datenbankdatei %1 ist leer (0 Byte).").arg(datei));
    // New files get 4 KiB pages (a third fewer page decryptions on long reads). Files written
    // before keep the library's 1 KiB pages: the page size is not stored in clear, so a file
    // that could have either is tried with 4 KiB first.
    const bool neu = !info.exists() || info.size() == 0;
    // The mark of a clean close goes before anything can change the file: a run that ends
    // without closing leaves none behind.
    const bool sauber = !neu && sauberGeschlossen(datei);
    if (QFile::exists(marke(datei)) && !QFile::remove(marke(datei)))
        throw DatenbankFehler(SQLITE_CANTOPEN, QStringLiteral("Die Datei %1 kann nicht entfernt werden.").arg(marke(datei)));
    m_vertraut = sauber;
    m_geprueft = false;
    QVector<int> seiten;
    if (neu || info.size() % Seitengroesse == 0)
        seiten << Seitengroesse;
    if (!neu)
        seiten << 0;
    for (int i = 0; i < seiten.size(); ++i) {
        try {
            verbinden(datei, passwort, erstellen, seiten.at(i), pruefung);
            break;
        } catch (const DatenbankFehler &f) {
            if (f.nummer() != SQLITE_NOTADB || i + 1 == seiten.size())
                throw;
        }
    }
    sqlite3_create_function_v2(m_db, "BETRAG", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, betragFunktion,
                               nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(m_db, "NAMEN", SQLITE_UTF8, nullptr, namenVergleich, nullptr);
    s_bereit = true;
}

void Datenbank::verbinden(const QString &datei, const QString &passwort, bool erstellen, int seitengroesse,
                          Pruefung pruefung)
{
    sqlite3 *db = nullptr;
    const QByteArray pfad = datei.toUtf8();
    // Each attempt at a file has a lock of its own.
    m_sperre = std::make_shared<Dateiwache::Sperre>();
    Dateiwache::kasseSperre(m_sperre);
    // The till uses its one connection from the GUI thread only: no lock around every call.
    // A file that cannot be opened is closed without its log being merged into it.
    auto ungeschriebenSchliessen = [this](sqlite3 *verbindung) {
        sperren();
        sqlite3_close(verbindung);
    };
    int rc = sqlite3_open_v2(pfad.constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (erstellen ? SQLITE_OPEN_CREATE : 0),
                             Dateiwache::kasse());
    if (rc != SQLITE_OK) {
        try {
            werfen(db, rc);
        } catch (...) {
            ungeschriebenSchliessen(db);
            throw;
        }
    }
    // A file the till may not write is opened for reading only: refused before the first write.
    if (sqlite3_db_readonly(db, "main") == 1) {
        ungeschriebenSchliessen(db);
        throw DatenbankFehler(SQLITE_READONLY,
                              QStringLiteral("Die Datenbankdatei ist schreibgeschützt: die Kasse darf sie nicht beschreiben."));
    }
    const QByteArray schluessel = passwort.toUtf8();
    rc = sqlite3_key(db, schluessel.constData(), int(schluessel.size()));
    if (rc != SQLITE_OK) {
        ungeschriebenSchliessen(db);
        throw DatenbankFehler(rc, QStringLiteral("Die Datenbank konnte nicht entschlüsselt werden."));
    }
    m_db = db;
    m_datei = datei;
    try {
        // Without SQLCipher the key would be ignored and the file written in clear.
        if (!wert(QStringLiteral("PRAGMA cipher_version")).isValid())
            throw DatenbankFehler(SQLITE_MISUSE, QStringLiteral("Die Datenbank-Bibliothek kann nicht verschlüsseln."));
        if (seitengroesse > 0)
            ausfuehren(QStringLiteral("PRAGMA cipher_page_size = %1").arg(seitengroesse));
        // A wrong password (or page size) shows here: the first page cannot be read.
        const QVariant tabellen = wert(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // A file not yet in WAL mode is written by the switch below: it is checked first.
        const bool imHintergrund =
            !erstellen && pruefung != Pruefung::Sofort &&
            wert(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        if (!erstellen && !imHintergrund)
            pruefeUnbeschaedigt(tabellen.toLongLong());
        if (!imHintergrund)
            m_vertraut = m_geprueft = true;
        if (imHintergrund && tabellen.toLongLong() == 0)
            throw DatenbankFehler(SQLITE_CORRUPT, QStringLiteral("Die Datenbank enthält keine Tabellen."));
        ausfuehren(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // Sorts and temporary tables stay in memory: SQLCipher does not encrypt the files a
        // build with another default would write them to.
        ausfuehren(QStringLiteral("PRAGMA temp_store = MEMORY"));
        // A write-ahead log makes a commit one synced append instead of a rewritten journal;
        // FULL keeps every committed line through a power cut.
        wert(QStringLiteral("PRAGMA journal_mode = WAL"));
        ausfuehren(QStringLiteral("PRAGMA synchronous = FULL"));
        // After a large write the log shrinks back instead of staying at its peak size.
        wert(QStringLiteral("PRAGMA journal_size_limit = 4194304"));
        sqlite3_busy_timeout(m_db, 5000);
        if (imHintergrund)
            pruefungStarten(datei, passwort, seitengroesse, pruefung == Pruefung::NachDemStart && m_vertraut);
    } catch (const DatenbankFehler &f) {
        anweisungenFreigeben();
        ungeschriebenSchliessen(m_db);
        m_db = nullptr;
        m_datei.clear();
        if (f.nummer() == SQLITE_NOTADB)
            throw DatenbankFehler(f.nummer(), QStringLiteral("Das Datenbank-Passwort ist falsch oder die Datei ist keine Datenbank."));
        throw;
    }
}

void Datenbank::anweisungenFreigeben()
{
    for (sqlite3_stmt *a : std::as_const(m_anweisungen))
        sqlite3_finalize(a);
    m_anweisungen.clear();
}

void Datenbank::pruefeUnbeschaedigt(qint64 tabellen)
{
    // Read only: a damaged file is refused before the first write.
    QString befund;
    try {
        const Datensatz pruefung = abfrage(QStringLiteral("PRAGMA quick_check"));
        befund = pruefung.leer() ? QStringLiteral("keine Antwort") : pruefung.wert(0, 0).toString();
    } catch (const DatenbankFehler &f) {
        if (f.nummer() == SQLITE_NOTADB)
            throw;
        befund = f.text();
    }
    if (befund != QLatin1String("ok")) {
        qCWarning(datenbankLog, "Prüfung von %s: %s", qUtf8Printable(m_datei), qUtf8Printable(befund));
        throw DatenbankFehler(SQLITE_CORRUPT, BeschaedigtText);
    }
    if (tabellen == 0)
        throw DatenbankFehler(SQLITE_CORRUPT, QStringLiteral("Die Datenbank enthält keine Tabellen."));
}

void Datenbank::pruefungStarten(const QString &datei, const QString &passwort, int seitengroesse, bool spaeter)
{
    auto versprechen = std::make_shared<QPromise<QString>>();
    m_befund = versprechen->future();
    m_befundOffen = true;
    m_schaden.clear();
    // The check's own state, held by its thread: one left behind by a close keeps to its file.
    auto stand = std::make_shared<Dateiwache::Pruefstand>();
    m_pruefstand = stand;
    versprechen->start();
    const bool nebenbei = m_vertraut;
    // Its own read-only connection: the till's connection stays with its thread.
    std::function<void()> arbeit = [datei, passwort, seitengroesse, nebenbei, stand, sperre = m_sperre,
                                    vorPruefung = s_vorPruefung, versprechen] {
        Dateiwache::pruefungBinden(stand);
        std::atomic<qint64> *gesamt = &stand->seitenGesamt;
        if (vorPruefung)
            vorPruefung();
        QString befund;
        sqlite3 *db = nullptr;
        const QByteArray pfad = datei.toUtf8();
        const QByteArray schluessel = passwort.toUtf8();
        auto text = [&db] { return QString::fromUtf8(sqlite3_errmsg(db)); };
        if (sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, Dateiwache::pruefung())
                != SQLITE_OK
            || sqlite3_key(db, schluessel.constData(), int(schluessel.size())) != SQLITE_OK) {
            befund = text();
        } else {
            if (seitengroesse > 0)
                sqlite3_exec(db, QStringLiteral("PRAGMA cipher_page_size = %1").arg(seitengroesse).toUtf8().constData(),
                             nullptr, nullptr, nullptr);
            sqlite3_create_collation_v2(db, "NAMEN", SQLITE_UTF8, nullptr, namenVergleich, nullptr);
            // The first read derives the key and takes the check's locks on the file for the whole
            // check: done at the till's priority, so that a close right after the start does not
            // wait for it, and the starved check holds no lock operation half done.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt *seiten = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &seiten, nullptr) == SQLITE_OK
                && sqlite3_step(seiten) == SQLITE_ROW)
                gesamt->store(sqlite3_column_int64(seiten, 0));
            sqlite3_finalize(seiten);
            qCInfo(datenbankLog, "Prüfung begonnen: %lld Seiten", qint64(gesamt->load()));
            if (nebenbei) {
                // Nobody waits for it: it yields the processor and the disk to the till's own work.
                setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 19);
                constexpr int LeerlaufKlasse = 3, KlassenVerschiebung = 13, JedenProzess = 1;
                syscall(SYS_ioprio_set, JedenProzess, 0, LeerlaufKlasse << KlassenVerschiebung);
                ausgehungertHalten();
            }
            // SQLite's check calls no progress handler and ignores an interrupt: the file layer
            // counts its pages and, once it is broken off, fails its reads.
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
                befund = text();
            } else {
                const int rc = sqlite3_step(st);
                if (rc == SQLITE_ROW) {
                    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
                    befund = QString::fromUtf8(t ? t : "");
                    if (befund == QLatin1String("ok"))
                        befund.clear();
                } else {
                    befund = rc == SQLITE_DONE ? QStringLiteral("keine Antwort") : text();
                }
            }
            sqlite3_finalize(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            // Damage in a file read whole counts also when a close has taken the check's locks
            // meanwhile: the mark that close may have handed on does not stand for it.
            const std::lock_guard<std::timed_mutex> zugriff(stand->zugriff);
            stand->schaden = !befund.isEmpty() && !stand->abgewiesen.load();
            if (stand->schaden && stand->entzogen)
                QFile::remove(marke(datei));
        }
        // Closed before the verdict is out: the till's connection, closed last, removes the log.
        sqlite3_close(db);
        Dateiwache::pruefungBinden(nullptr);
        const bool unterbrochen = stand->unterbrochen.load();
        if (!befund.isEmpty() && unterbrochen)
            qCInfo(datenbankLog, "Prüfung abgebrochen nach %lld von %lld Seiten", qint64(stand->gelesen.load()),
                   qint64(gesamt->load()));
        else
            qCInfo(datenbankLog, "Prüfung beendet nach %lld von %lld Seiten%s", qint64(stand->gelesen.load()),
                   qint64(gesamt->load()), befund.isEmpty() ? ": ohne Befund" : ": beschädigt");
        // A verdict of damage locks its file at once, before the till's thread has heard of it:
        // a write under way fails instead of reaching it.
        if (!befund.isEmpty() && !unterbrochen)
            sperre->gesetzt = true;
        versprechen->addResult(befund);
        versprechen->finish();
    };
    if (spaeter) {
        m_pruefungAufgeschoben = std::move(arbeit);
        m_aufgeschobenesVersprechen = versprechen;
    } else {
        m_pruefer = std::thread(std::move(arbeit));
    }
}

void Datenbank::pruefungBeginnen()
{
    if (!m_pruefungAufgeschoben)
        return;
    m_pruefer = std::thread(std::exchange(m_pruefungAufgeschoben, nullptr));
    m_aufgeschobenesVersprechen.reset();
}

void Datenbank::pruefungBeenden()
{
    // Whoever waits for the verdict needs the check now.
    pruefungBeginnen();
    if (m_pruefer.joinable())
        m_pruefer.join();
    if (m_befundOffen) {
        m_befundOffen = false;
        const QString befund = m_befund.result();
        // A check that read every page is sound, or found damage, also when a close came right
        // after it; one broken off found nothing and vouches for nothing.
        if (befund.isEmpty()) {
            m_vertraut = m_geprueft = true;
            return;
        }
        if (m_pruefstand && m_pruefstand->unterbrochen.load())
            return;
        qCWarning(datenbankLog, "Prüfung von %s: %s", qUtf8Printable(m_datei), qUtf8Printable(befund));
        m_schaden = BeschaedigtText;
        m_vertraut = false;
    }
}

double Datenbank::pruefungsStand() const
{
    if (!m_befundOffen || m_befund.isFinished())
        return 1;
    const qint64 gesamt = m_pruefstand ? m_pruefstand->seitenGesamt.load() : 0;
    return gesamt > 0 ? std::clamp(double(m_pruefstand->gelesen.load()) / double(gesamt), 0.0, 1.0) : 0.0;
}

void Datenbank::sperren()
{
    if (m_sperre)
        m_sperre->gesetzt = true;
}

bool Datenbank::gesperrt() const
{
    return m_sperre && m_sperre->gesetzt.load();
}

void Datenbank::vorPruefungSetzen(std::function<void()> f)
{
    s_vorPruefung = std::move(f);
}

QString Datenbank::marke(const QString &datei)
{
    return datei + QStringLiteral("-geprueft");
}

bool Datenbank::sauberGeschlossen(const QString &datei)
{
    QFile f(marke(datei));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray vermerkt = f.readAll().trimmed();
    f.close();
    qint64 geaendert = 0, markeGeschrieben = 0;
    const QByteArray stand = dateiStand(datei, &geaendert);
    // A log left beside it holds what a run wrote without closing.
    if (stand.isEmpty() || stand != vermerkt || QFileInfo(datei + QStringLiteral("-wal")).size() > 0)
        return false;
    // Written after the file's last change: a change after the mark shows in the time even
    // within the clock's resolution.
    return !dateiStand(marke(datei), &markeGeschrieben).isEmpty() && geaendert < markeGeschrieben;
}

void Datenbank::markeSchreiben(const QString &datei) const
{
    qint64 geaendert = 0, markeGeschrieben = 0;
    const QByteArray stand = dateiStand(datei, &geaendert);
    if (stand.isEmpty() || QFile::exists(datei + QStringLiteral("-wal")))
        return;
    // File times move in clock ticks of a few ms: the mark is written again until its time lies
    // after the file's, so a change right after the close is still seen.
    for (int versuch = 0; versuch < 100; ++versuch) {
        QFile f(marke(datei));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(stand + '\n') < 0)
            return;
        f.close();
        if (!dateiStand(marke(datei), &markeGeschrieben).isEmpty() && geaendert < markeGeschrieben)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QFile::remove(marke(datei));
}

void Datenbank::pruefungAbwarten()
{
    pruefungBeenden();
    if (!m_schaden.isEmpty())
        throw DatenbankFehler(SQLITE_CORRUPT, m_schaden);
}

void Datenbank::beiSchadenSetzen(std::function<void(const DatenbankFehler &)> f)
{
    s_beiSchaden = std::move(f);
}

void Datenbank::vorDemSchreiben(sqlite3_stmt *anweisung)
{
    // Once a clean verdict is in (or no check ran), a write has nothing to wait for; a file closed
    // cleanly is written while its check still runs.
    if (!m_befundOffen && m_schaden.isEmpty())
        return;
    if (m_vertraut && m_befundOffen && !m_befund.isFinished())
        return;
    // Transaction control writes nothing by itself.
    if (sqlite3_stmt_readonly(anweisung))
        return;
    const char *sql = sqlite3_sql(anweisung);
    for (const char *wort : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "END"})
        if (sql && qstrnicmp(sql, wort, qstrlen(wort)) == 0)
            return;
    try {
        pruefungAbwarten();
    } catch (const DatenbankFehler &f) {
        if (s_beiSchaden)
            s_beiSchaden(f);
        throw;
    }
}

void Datenbank::schliessen()
{
    // A check still running is broken off at its next page: closing needs no verdict. One starved
    // of the processor or the disk at its low priority does not hold the close: after a moment its
    // locks on the file are taken from it and it is left to end by itself, so that the close still
    // merges the log (and may hand the mark on). Where they cannot be taken, its connection keeps
    // the close from merging anything.
    if (m_pruefstand)
        m_pruefstand->abgebrochen = true;
    // A check that has not begun ends unread: it vouches for nothing.
    if (m_pruefungAufgeschoben) {
        qCInfo(datenbankLog, "Prüfung abgebrochen vor ihrem Beginn");
        m_pruefstand->unterbrochen = true;
        m_aufgeschobenesVersprechen->addResult(QStringLiteral("nicht begonnen"));
        m_aufgeschobenesVersprechen->finish();
        m_aufgeschobenesVersprechen.reset();
        m_pruefungAufgeschoben = nullptr;
    }
    std::shared_ptr<Dateiwache::Pruefstand> entzogen;
    if (m_pruefer.joinable() && m_befundOffen) {
        QElapsedTimer uhr;
        uhr.start();
        while (!m_befund.isFinished() && uhr.elapsed() < 300)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!m_befund.isFinished()) {
            if (Dateiwache::pruefungEntziehen(*m_pruefstand, std::chrono::milliseconds(300))) {
                entzogen = m_pruefstand;
                qCInfo(datenbankLog, "Prüfung zurückgelassen, ihre Sperren entzogen");
            } else {
                qCInfo(datenbankLog, "Prüfung zurückgelassen");
            }
            m_pruefer.detach();
            m_befundOffen = false;
            m_zurueckgelassen = true;
        }
    }
    pruefungBeenden();
    // The mark vouches for a file that a finished check found sound, and for the clean runs'
    // own writes since: a run that opened a file so vouched for and closes cleanly hands the
    // mark on even when its own check was broken off, so that a short run does not make the
    // next start check the whole file before its sign-in. A check that found damage, or a file
    // no check has vouched for, gets none.
    const bool sauber = m_vertraut && m_schaden.isEmpty() && m_tiefe == 0 && !gesperrt();
    // A damaged file, or one no check has found sound, gets nothing at the close either: the last
    // connection would merge the log into it.
    if (m_db && (!m_vertraut || !m_schaden.isEmpty()))
        sperren();
    m_schaden.clear();
    m_vertraut = m_geprueft = false;
    s_bereit = false;
    anweisungenFreigeben();
    if (m_db) {
        // The last connection checkpoints the log into the file and removes it.
        const bool zu = sqlite3_close(m_db) == SQLITE_OK;
        if (!zu)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (zu && sauber) {
            // Against the verdict of the check left behind: damage it found in the file read
            // whole keeps the mark away, also when it comes after.
            std::unique_lock<std::timed_mutex> zugriff;
            if (entzogen)
                zugriff = std::unique_lock<std::timed_mutex>(entzogen->zugriff, std::chrono::milliseconds(300));
            if (!entzogen || (zugriff.owns_lock() && !entzogen->schaden))
                markeSchreiben(m_datei);
        }
    }
    m_datei.clear();
    m_tiefe = 0;
    m_spaltenCache.clear();
}

void Datenbank::pruefeOffen() const
{
    if (!m_db)
        throw DatenbankFehler(SQLITE_MISUSE, QStringLiteral("Die Datenbank ist nicht geöffnet."));
}

void Datenbank::lesen(Datensatz &ds, bool mitRowid)
{
    pruefeOffen();
    Anweisung a(m_db, ds.m_sql, m_anweisungen);
    a.binden(ds.m_parameter);
    // The columns are read after the first step: a kept statement whose table changed is
    // prepared again there, and "*" may then name other columns.
    bool zeileDa = a.schritt();
    const int n = a.spalten();
    const int erste = mitRowid ? 1 : 0;
    ds.m_spalten.clear();
    ds.m_index.clear();
    for (int i = erste; i < n; ++i) {
        const QString name = a.spaltenname(i);
        ds.m_index.insert(name.toLower(), ds.m_spalten.size());
        ds.m_spalten << name;
    }
    ds.zeilenLeeren();
    ds.m_rowids.clear();
    ds.m_geaendert.clear();
    // Equal texts share one string: long lists repeat dates, times, stations, names and
    // amounts. A small cache, found by a hash of the bytes, holds the texts seen last; it
    // grows with the list, so the many short reads of a booking stay cheap.
    struct Platz {
        std::string utf8;
        quint32 wort = 0;
    };
    std::vector<Platz> gesehen;
    for (; zeileDa; zeileDa = a.schritt()) {
        if (ds.m_anzahl == 0 || ds.m_anzahl == 64)
            gesehen.assign(ds.m_anzahl == 0 ? 16 : 1024, Platz());
        const size_t maske = gesehen.size() - 1;
        QVector<quint32> &block = ds.platzFuerZeile();
        for (int i = erste; i < n; ++i) {
            const int typ = a.typ(i);
            if (typ == SQLITE_NULL) {
                block.append(Datensatz::ArtLeer);
                continue;
            }
            if (typ != SQLITE_TEXT) {
                block.append(ds.ablegen(a.wert(i)));
                continue;
            }
            const std::string_view text = a.utf8(i);
            quint32 h = 2166136261u;
            for (const char c : text)
                h = (h ^ quint8(c)) * 16777619u;
            Platz &p = gesehen[(h ^ (h >> 16)) & maske];
            if (p.wort == 0 || p.utf8 != text) {
                p.utf8.assign(text);
                p.wort = ds.textAblegen(QString::fromUtf8(text.data(), qsizetype(text.size())));
            }
            block.append(p.wort);
        }
        ++ds.m_anzahl;
        if (mitRowid) {
            ds.m_rowids.append(a.wert(0).toLongLong());
            ds.m_geaendert.append(QVector<bool>(n - erste, false));
        }
    }
    ds.m_pos = 0;
}

Datensatz Datenbank::abfrage(const QString &sql, const QVariantList &parameter)
{
    Datensatz ds;
    ds.m_sql = sql;
    ds.m_parameter = parameter;
    lesen(ds, false);
    return ds;
}

void Datenbank::zahlenLesen(const QString &sql, const QVariantList &parameter,
                            const std::function<void(const qint64 *werte)> &zeile)
{
    pruefeOffen();
    Anweisung a(m_db, sql, m_anweisungen);
    a.binden(parameter);
    std::vector<qint64> werte;
    for (bool da = a.schritt(); da; da = a.schritt()) {
        werte.resize(size_t(a.spalten()));
        for (size_t i = 0; i < werte.size(); ++i)
            werte[i] = a.zahl(int(i));
        zeile(werte.data());
    }
}

QVariant Datenbank::wert(const QString &sql, const QVariantList &parameter)
{
    pruefeOffen();
    Anweisung a(m_db, sql, m_anweisungen);
    if (m_befundOffen || !m_schaden.isEmpty())
        vorDemSchreiben(a.stmt());
    a.binden(parameter);
    if (!a.schritt())
        return QVariant();
    QVariant w = a.wert(0);
    // NULL in a row is still a row: answer an empty value, not "no row".
    return w.isValid() ? w : QVariant(QString());
}

qint64 Datenbank::ausfuehren(const QString &sql, const QVariantList &parameter)
{
    pruefeOffen();
    Anweisung a(m_db, sql, m_anweisungen);
    if (m_befundOffen || !m_schaden.isEmpty())
        vorDemSchreiben(a.stmt());
    a.binden(parameter);
    while (a.schritt()) {
    }
    return sqlite3_changes(m_db);
}

Datensatz Datenbank::tabelle(const QString &tabelle, const QString &bedingung, const QVariantList &parameter,
                             const QString &reihenfolge)
{
    Datensatz ds;
    ds.m_tabelle = tabelle;
    ds.m_sql = QStringLiteral("SELECT rowid, * FROM %1").arg(name(tabelle));
    if (!bedingung.isEmpty())
        ds.m_sql += QStringLiteral(" WHERE ") + bedingung;
    if (!reihenfolge.isEmpty())
        ds.m_sql += QStringLiteral(" ORDER BY ") + reihenfolge;
    ds.m_parameter = parameter;
    lesen(ds, true);
    return ds;
}

qint64 Datenbank::letzteId() const
{
    pruefeOffen();
    return sqlite3_last_insert_rowid(m_db);
}

QStringList Datenbank::spalten(const QString &tabelle)
{
    const QString schluessel = tabelle.toLower();
    auto it = m_spaltenCache.constFind(schluessel);
    if (it != m_spaltenCache.constEnd())
        return *it;
    QStringList namen;
    const Datensatz ds = abfrage(QStringLiteral("PRAGMA table_info(%1)").arg(name(tabelle)));
    for (int i = 0; i < ds.anzahl(); ++i)
        namen << ds.wert(i, QStringLiteral("name")).toString();
    if (!namen.isEmpty())
        m_spaltenCache.insert(schluessel, namen);
    return namen;
}

bool Datenbank::hatSpalte(const QString &tabelle, const QString &spalte)
{
    const QStringList namen = spalten(tabelle);
    for (const QString &n : namen)
        if (n.compare(spalte, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Datenbank::hatTabelle(const QString &tabelle)
{
    return wert(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                {tabelle}).isValid();
}

qint64 Datenbank::kopiereNachErsterSpalte(const Datensatz &quelle, const QString &zieltabelle)
{
    const QStringList ziel = spalten(zieltabelle);
    const int n = qMin(int(ziel.size()), quelle.spaltenAnzahl());
    if (n < 2)
        throw DatenbankFehler(SQLITE_ERROR, QStringLiteral("Tabelle %1 hat zu wenige Spalten.").arg(zieltabelle));
    QStringList namen, fragen;
    QVariantList werte;
    for (int i = 1; i < n; ++i) {
        namen << name(ziel.at(i));
        fragen << QStringLiteral("?");
        werte << quelle.feld(i);
    }
    ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(name(zieltabelle), namen.join(QLatin1Char(',')), fragen.join(QLatin1Char(','))),
               werte);
    return letzteId();
}

QString Datenbank::name(const QString &bezeichner)
{
    QString n = bezeichner;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// ---------------------------------------------------------------- Transaktion

Transaktion::Transaktion()
{
    Datenbank &db = Datenbank::instanz();
    m_ebene = db.m_tiefe;
    if (m_ebene == 0)
        db.ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
    else
        db.ausfuehren(QStringLiteral("SAVEPOINT s%1").arg(m_ebene));
    ++db.m_tiefe;
}

void Transaktion::commit()
{
    if (m_fertig)
        return;
    Datenbank &db = Datenbank::instanz();
    if (m_ebene == 0)
        db.ausfuehren(QStringLiteral("COMMIT"));
    else
        db.ausfuehren(QStringLiteral("RELEASE s%1").arg(m_ebene));
    m_fertig = true;
    db.m_tiefe = m_ebene;
}

Transaktion::~Transaktion()
{
    if (m_fertig)
        return;
    Datenbank &db = Datenbank::instanz();
    db.m_tiefe = m_ebene;
    if (!db.offen())
        return;
    try {
        if (m_ebene == 0) {
            db.ausfuehren(QStringLiteral("ROLLBACK"));
        } else {
            db.ausfuehren(QStringLiteral("ROLLBACK TO s%1").arg(m_ebene));
            db.ausfuehren(QStringLiteral("RELEASE s%1").arg(m_ebene));
        }
    } catch (const DatenbankFehler &) {
        // SQLite may already have rolled back by itself; nothing is left to undo.
    }
}

int OhneSync::s_tiefe = 0;

OhneSync::OhneSync()
{
    if (s_tiefe++ == 0)
        setzen("NORMAL");
}

OhneSync::~OhneSync()
{
    if (--s_tiefe == 0)
        setzen("FULL");
}

void OhneSync::setzen(const char *wie)
{
    Datenbank &db = Datenbank::instanz();
    if (!db.offen())
        return;
    try {
        db.ausfuehren(QStringLiteral("PRAGMA synchronous = ") + QLatin1String(wie));
    } catch (const DatenbankFehler &f) {
        qCWarning(datenbankLog, "PRAGMA synchronous = %s: %s", wie, qUtf8Printable(f.text()));
    }
}
