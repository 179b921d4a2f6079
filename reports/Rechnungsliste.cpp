#include "reports/Rechnungsliste.h"

#include "common/Betrag.h"
#include "common/Steuerelemente.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include <malloc.h>

namespace {

constexpr int Seite = 128;
constexpr int SeitenHoechstens = 16;
// Keys read before the list is shown: a few screenfuls, and no longer than the time given, once
// there is one (a sparse range of a waiter's bills may have few in its newest days).
constexpr size_t SofortHoechstens = 512;
constexpr qint64 SofortMs = 25;
// A slice of the event loop reads days until this much time has passed: a touch waits for no more
// than a day's keys beyond it.
constexpr qint64 ScheibeMs = 4;

// The columns of the bill list. The amounts stand under the bill's kind: a change of kind in the
// overview stores them so; a change stored by an older version wrote the kind alone, and its row
// is shown as a change stores it now, so a row never shows another kind than the bill has.
const QString Spalten = QStringLiteral(
    "SELECT ID, RegNr, strftime('%d.%m.%Y', Datum) AS Datum, Zeit, Tisch, Station, Mitarbeiter, "
    "CASE WHEN IFNULL(Zahlungsart, '') = '' THEN BAR WHEN Zahlungsart = 'BAR' THEN Gesamt "
    "WHEN Zahlungsart LIKE 'GUTSCHEIN%' AND IFNULL(GUTSCHEIN, '') <> '' THEN BAR ELSE '' END AS BAR, "
    "CASE WHEN IFNULL(Zahlungsart, '') = '' THEN KARTE WHEN Zahlungsart = 'KARTE' THEN Gesamt ELSE '' END AS KARTE, "
    "CASE WHEN IFNULL(Zahlungsart, '') = '' THEN GUTSCHEIN WHEN Zahlungsart LIKE 'GUTSCHEIN%' THEN "
    "CASE WHEN IFNULL(GUTSCHEIN, '') <> '' THEN GUTSCHEIN ELSE Gesamt END ELSE '' END AS GUTSCHEIN, "
    "Beleg, Gesamt, Zahlungsart FROM Rechnungsuebersicht ");

} // namespace

Rechnungsliste::Rechnungsliste(QObject *eltern)
    : Rechnungsliste(Spalten, QStringLiteral("Rechnungsuebersicht"), {}, eltern)
{
}

Rechnungsliste::Rechnungsliste(const QString &spalten, const QString &tabelle, const QStringList &geld, QObject *eltern)
    : Gittermodell(eltern), m_spaltenSql(spalten), m_tabelle(tabelle), m_geld(geld)
{
}

Rechnungsliste::~Rechnungsliste()
{
    // Ten years of keys and pages leave the heap in pieces: what the list freed goes back to the
    // system once the dialog around it is gone.
    if (m_schluessel.capacity() > SofortHoechstens)
        QTimer::singleShot(0, [] { malloc_trim(0); });
}

void Rechnungsliste::lesen(const QDate &von, const QDate &bis, const QString &bedingung, const QVariantList &parameter,
                           bool nachRegNr)
{
    Datenbank &db = Datenbank::instanz();
    if (m_spalten.isEmpty()) {
        Datensatz kopf = db.abfrage(m_spaltenSql + QStringLiteral("WHERE 0"));
        m_spalten = kopf.spalten();
    }
    ++m_lauf;
    m_bedingung = bedingung;
    m_parameter = parameter;
    m_nachRegNr = nachRegNr;
    m_offen.clear();
    for (QDate d = von; d.isValid() && d <= bis; d = d.addDays(1))
        m_offen.append(d < bis ? Abschnitt{d, d.addDays(1), false} : Abschnitt{d, bis, true});
    m_abschnitte = m_offen.size();
    m_summe = QVariant();
    m_fehler.clear();
    beginResetModel();
    m_liste = true;
    m_gestalten = QVector<QSet<QString>>(m_spalten.size());
    m_gestaltenGemeldet = false;
    m_fest = Datensatz();
    m_seiten.clear();
    std::vector<Schluessel>().swap(m_schluessel);
    m_kleinsteId = std::numeric_limits<qint64>::max();
    m_groessteId = 0;
    m_anzahl = 0;
    // The newest days at once, until the last screenfuls are there; a short list whole.
    QElapsedTimer uhr;
    uhr.start();
    try {
        while (!m_offen.isEmpty() && m_schluessel.size() < SofortHoechstens
               && (m_schluessel.empty() || uhr.elapsed() < SofortMs))
            if (!abschnittLesen())
                einsortieren(0);
    } catch (const DatenbankFehler &) {
        m_offen.clear();
        endResetModel();
        throw;
    }
    m_anzahl = int(m_schluessel.size() + size_t(restSchaetzen()));
    // Room for the estimate at once: growing by doubling would copy ten years of keys and hold
    // them twice.
    m_schluessel.reserve(size_t(m_anzahl) + size_t(m_anzahl) / 16);
    if (!m_schluessel.empty())
        gestaltMerken(spalte(QStringLiteral("Datum")), QStringLiteral("00.00.0000"));
    endResetModel();
    // The last page, which shows first, is read now: the grid fits its columns to its texts as
    // it binds them, so they need no announcement.
    if (m_anzahl > 0) {
        m_stumm = true;
        zeile(m_anzahl - 1);
        m_stumm = false;
    }
    spaeterWeiterlesen();
}

bool Rechnungsliste::abschnittLesen()
{
    const Abschnitt a = m_offen.takeLast();
    QVariantList parameter{a.von, a.bis};
    parameter += m_parameter;
    const QString wo = QStringLiteral(" FROM %1 WHERE Datum >= ? AND Datum %2 ?")
                           .arg(Datenbank::name(m_tabelle), a.bisDabei ? QStringLiteral("<=") : QStringLiteral("<"))
                       + (m_bedingung.isEmpty() ? QString() : QStringLiteral(" AND ") + m_bedingung);
    const size_t ab = m_schluessel.size();
    Datenbank &db = Datenbank::instanz();
    // Only the keys, straight from an index of the table, without a result set.
    db.zahlenLesen(QStringLiteral("SELECT %1, ID").arg(m_nachRegNr ? QStringLiteral("RegNr") : QStringLiteral("0")) + wo,
                   parameter, [&](const qint64 *w) { m_schluessel.emplace_back(w[0], w[1]); });
    // A sum that fails is reported once the list is read; the list reads on.
    if (!m_summenAusdruck.isEmpty() && m_fehler.isEmpty() && m_schluessel.size() > ab) {
        try {
            summeAddieren(db.wert(QStringLiteral("SELECT SUM(%1)").arg(m_summenAusdruck) + wo, parameter));
        } catch (const DatenbankFehler &f) {
            m_fehler = f.text();
        }
    }
    if (m_schluessel.size() == ab)
        return true;
    std::sort(m_schluessel.begin() + qsizetype(ab), m_schluessel.end(), std::greater<Schluessel>());
    for (size_t i = ab; i < m_schluessel.size(); ++i) {
        m_kleinsteId = std::min(m_kleinsteId, m_schluessel[i].second);
        m_groessteId = std::max(m_groessteId, m_schluessel[i].second);
    }
    if (m_nachRegNr) {
        const int regNr = spalte(QStringLiteral("RegNr"));
        gestaltMerken(regNr, QString::number(m_schluessel[ab].first));
        gestaltMerken(regNr, QString::number(m_schluessel.back().first));
    }
    // An older day comes before the newer ones; one that reaches into them (a clock set back)
    // must be sorted in with them.
    return ab == 0 || m_schluessel[ab] < m_schluessel[ab - 1];
}

void Rechnungsliste::summeAddieren(const QVariant &teil)
{
    // As SQL's SUM: whole numbers stay whole and fail on an overflow, any other makes it a real.
    if (!teil.isValid() || teil.isNull() || teil.toString().isEmpty())
        return;
    if (!m_summe.isValid()) {
        m_summe = teil;
        return;
    }
    const auto ganz = [](const QVariant &w) {
        return w.typeId() == QMetaType::LongLong || w.typeId() == QMetaType::Int;
    };
    if (!ganz(m_summe) || !ganz(teil)) {
        m_summe = m_summe.toDouble() + teil.toDouble();
        return;
    }
    qint64 summe = 0;
    if (__builtin_add_overflow(m_summe.toLongLong(), teil.toLongLong(), &summe))
        throw DatenbankFehler(1 /* SQLITE_ERROR */, QStringLiteral("integer overflow"));
    m_summe = summe;
}

std::optional<QVariant> Rechnungsliste::summe() const
{
    if (!m_offen.isEmpty() || !m_fehler.isEmpty())
        return std::nullopt;
    return m_summe.isValid() ? m_summe : QVariant(QString());
}

void Rechnungsliste::einsortieren(size_t ab)
{
    // The new keys aside, the ones read before moved back from the end as far as the new ones
    // reach: a merge's buffer would be the size of every key read.
    std::vector<Schluessel> neu(m_schluessel.begin() + qsizetype(ab), m_schluessel.end());
    std::sort(neu.begin(), neu.end(), std::greater<Schluessel>());
    size_t alt = ab, dazu = neu.size(), ziel = m_schluessel.size();
    while (dazu > 0) {
        if (alt > 0 && m_schluessel[alt - 1] < neu[dazu - 1])
            m_schluessel[--ziel] = m_schluessel[--alt];
        else
            m_schluessel[--ziel] = neu[--dazu];
    }
}

qint64 Rechnungsliste::restSchaetzen() const
{
    if (m_offen.isEmpty())
        return 0;
    // Ids follow the time of settling: the ids of the days not read, thinned as in the ones read.
    Datenbank &db = Datenbank::instanz();
    const QString tabelle = Datenbank::name(m_tabelle);
    // The first and the last day's ids through the date index alone: ordered by date and id, an
    // index that holds other columns between them would sort every row of the range first.
    const QVariant erste = db.wert(
        QStringLiteral("SELECT min(ID) FROM %1 WHERE Datum = (SELECT min(Datum) FROM %1 WHERE Datum >= ?)").arg(tabelle),
        {m_offen.first().von});
    const Abschnitt &neuester = m_offen.last();
    const QVariant letzte = db.wert(
        QStringLiteral("SELECT max(ID) FROM %1 WHERE Datum = (SELECT max(Datum) FROM %1 WHERE Datum %2 ?)")
            .arg(tabelle, neuester.bisDabei ? QStringLiteral("<=") : QStringLiteral("<")),
        {neuester.bis});
    // An aggregate answers an empty value where there is no row.
    if (erste.toString().isEmpty() || letzte.toString().isEmpty())
        return 0;
    const qint64 spanne = letzte.toLongLong() - erste.toLongLong() + 1;
    if (spanne <= 0) {
        // Ids against the order of the days (a clock set back): as many a day as in those read.
        const qint64 gelesen = m_abschnitte - qint64(m_offen.size());
        return gelesen > 0 ? qint64(double(m_schluessel.size()) / double(gelesen) * double(m_offen.size())) : 0;
    }
    if (m_schluessel.empty())
        return spanne;
    const double dichte = std::min(1.0, double(m_schluessel.size()) / double(m_groessteId - m_kleinsteId + 1));
    return qint64(double(spanne) * dichte);
}

void Rechnungsliste::weiterLesen()
{
    const int gestalten = gestaltenZahl();
    const size_t vorher = m_schluessel.size();
    bool geordnet = true;
    try {
        QElapsedTimer uhr;
        uhr.start();
        do
            geordnet = abschnittLesen() && geordnet;
        while (!m_offen.isEmpty() && uhr.elapsed() < ScheibeMs);
    } catch (const DatenbankFehler &f) {
        qWarning("Rechnungsliste: %s", qPrintable(f.text()));
        m_fehler = f.text();
        m_offen.clear();
    }
    const int neu = int(m_schluessel.size());
    const int anzahl = m_offen.isEmpty() ? neu : std::max(neu, int(neu + restSchaetzen()));
    // The rows read stay where they are, at the end: the count changes at the top, among the
    // rows not yet read.
    if (anzahl > m_anzahl) {
        beginInsertRows(QModelIndex(), 0, anzahl - m_anzahl - 1);
        m_anzahl = anzahl;
        endInsertRows();
    } else if (anzahl < m_anzahl) {
        beginRemoveRows(QModelIndex(), 0, m_anzahl - anzahl - 1);
        m_anzahl = anzahl;
        endRemoveRows();
    }
    if (!geordnet) {
        // Keys that sort among those read: every row after the first of them may show another
        // bill, so the view learns the new order, and its rows follow their bills.
        emit layoutAboutToBeChanged();
        const QModelIndexList alt = persistentIndexList();
        // A bill found again by its key: a search among a million keys for each of the view's
        // rows (its current and selected rows, the rows whose height it keeps) would hold the loop.
        QVector<std::optional<Schluessel>> bisher;
        bisher.reserve(alt.size());
        for (const QModelIndex &i : alt) {
            const qint64 k = qint64(m_anzahl) - 1 - i.row();
            bisher << (i.row() >= 0 && k >= 0 && k < qint64(vorher) ? std::optional(m_schluessel[size_t(k)]) : std::nullopt);
        }
        einsortieren(vorher);
        QModelIndexList jetzt;
        jetzt.reserve(alt.size());
        for (int i = 0; i < alt.size(); ++i) {
            const auto it = bisher.at(i) ? std::lower_bound(m_schluessel.begin(), m_schluessel.end(), *bisher.at(i),
                                                            std::greater<Schluessel>())
                                         : m_schluessel.end();
            jetzt << (it == m_schluessel.end() || *it != *bisher.at(i)
                          ? QModelIndex()
                          : index(m_anzahl - 1 - int(it - m_schluessel.begin()), alt.at(i).column()));
        }
        changePersistentIndexList(alt, jetzt);
        m_seiten.clear();
        emit layoutChanged();
    } else if (neu > int(vorher)) {
        // The rows that got their bills; the page they begin in was read without them.
        m_seiten.remove(int(vorher / Seite));
        emit dataChanged(index(m_anzahl - neu, 0), index(m_anzahl - int(vorher) - 1, columnCount() - 1));
    }
    if (!m_schluessel.empty())
        gestaltMerken(spalte(QStringLiteral("Datum")), QStringLiteral("00.00.0000"));
    if (gestaltenZahl() != gestalten)
        breiterMelden();
    spaeterWeiterlesen();
}

int Rechnungsliste::gestaltenZahl() const
{
    int n = 0;
    for (const QSet<QString> &g : std::as_const(m_gestalten))
        n += int(g.size());
    return n;
}

qint64 Rechnungsliste::schluessel(int nummer) const
{
    const qint64 i = qint64(m_anzahl) - 1 - nummer;
    return nummer >= 0 && i >= 0 && i < qint64(m_schluessel.size()) ? m_schluessel[size_t(i)].second : -1;
}

bool Rechnungsliste::zeileGelesen(int nummer) const
{
    return m_liste ? schluessel(nummer) >= 0 : nummer >= 0 && nummer < m_fest.anzahl();
}

Qt::ItemFlags Rechnungsliste::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !zeileGelesen(index.row()))
        return Qt::NoItemFlags;
    return Gittermodell::flags(index);
}

void Rechnungsliste::setzen(const Datensatz &zeilen)
{
    beginResetModel();
    ++m_lauf;
    m_offen.clear();
    m_liste = false;
    std::vector<Schluessel>().swap(m_schluessel);
    m_anzahl = 0;
    m_seiten.clear();
    m_fest = zeilen;
    endResetModel();
}

const Rechnungsliste::Zeile *Rechnungsliste::zeile(int nummer) const
{
    if (!m_liste || nummer < 0 || nummer >= m_anzahl || schluessel(nummer) < 0)
        return nullptr;
    // Counted from the last row.
    const int vonUnten = m_anzahl - 1 - nummer;
    const int seite = vonUnten / Seite;
    auto schluesselAuf = [this, seite](int i) {
        const size_t k = size_t(seite) * Seite + size_t(i);
        return k < m_schluessel.size() ? m_schluessel[k].second : qint64(-1);
    };
    auto it = m_seiten.constFind(seite);
    if (it == m_seiten.constEnd()) {
        if (m_seiten.size() >= SeitenHoechstens)
            m_seiten.clear();
        QVector<Zeile> zeilen(Seite);
        // Always as many parameters, so the statement is prepared once; -1 is no key.
        QStringList fragen;
        QVariantList ids;
        QHash<qint64, int> lage;
        for (int i = 0; i < Seite; ++i) {
            fragen << QStringLiteral("?");
            ids << schluesselAuf(i);
            if (schluesselAuf(i) >= 0)
                lage.insert(schluesselAuf(i), i);
        }
        try {
            const Datensatz ds = Datenbank::instanz().abfrage(
                m_spaltenSql + QStringLiteral("WHERE ID IN (%1)").arg(fragen.join(QLatin1Char(','))), ids);
            bool breiter = false;
            for (int r = 0; r < ds.anzahl(); ++r) {
                const int i = lage.value(ds.zelle(r, 0).toLongLong(), -1);
                if (i < 0)
                    continue;
                zeilen[i] = ds.zeile(r);
                for (int c = 0; c < zeilen[i].size(); ++c)
                    breiter = gestaltMerken(c, anzeige(c, zeilen[i].at(c))) || breiter;
            }
            if (breiter && !m_stumm)
                breiterMelden();
        } catch (const DatenbankFehler &f) {
            qWarning("Rechnungsliste: %s", qPrintable(f.text()));
        }
        it = m_seiten.insert(seite, zeilen);
    }
    const Zeile &z = it->at(vonUnten % Seite);
    return z.isEmpty() ? nullptr : &z;
}

void Rechnungsliste::breiterMelden() const
{
    // Announced after the read, not inside it: the view may be painting.
    if (m_gestaltenGemeldet)
        return;
    m_gestaltenGemeldet = true;
    QPointer<Rechnungsliste> selbst(const_cast<Rechnungsliste *>(this));
    QMetaObject::invokeMethod(
        selbst,
        [selbst] {
            if (!selbst)
                return;
            selbst->m_gestaltenGemeldet = false;
            emit selbst->headerDataChanged(Qt::Horizontal, 0, selbst->columnCount() - 1);
        },
        Qt::QueuedConnection);
}

bool Rechnungsliste::gestaltMerken(int spalte, const QString &text) const
{
    if (spalte < 0 || spalte >= m_gestalten.size() || text.isEmpty())
        return false;
    QString gestalt;
    Steuerelemente::ziffernGestalt(text, gestalt);
    QSet<QString> &bekannt = m_gestalten[spalte];
    if (bekannt.contains(gestalt))
        return false;
    bekannt.insert(gestalt);
    return true;
}

QVariant Rechnungsliste::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (rolle != Steuerelemente::BreitenRolle || richtung != Qt::Horizontal)
        return Gittermodell::headerData(abschnitt, richtung, rolle);
    if (!m_liste)
        return QVariant();
    return abschnitt >= 0 && abschnitt < m_gestalten.size() ? QStringList(m_gestalten.at(abschnitt).values()) : QStringList();
}

int Rechnungsliste::spalte(const QString &name) const
{
    if (!m_liste)
        return m_fest.spalte(name);
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Rechnungsliste::wert(int nummer, const QString &name) const
{
    const int s = spalte(name);
    if (s < 0)
        return QVariant();
    if (!m_liste)
        return nummer >= 0 && nummer < m_fest.anzahl() ? m_fest.wert(nummer, s) : QVariant();
    const Zeile *z = zeile(nummer);
    return z && s < z->size() ? z->at(s) : QVariant();
}

QString Rechnungsliste::text(int nummer, const QString &name) const
{
    const QString t = wert(nummer, name).toString();
    return !m_namenSpalte.isEmpty() && name.compare(m_namenSpalte, Qt::CaseInsensitive) == 0 ? m_namen.angezeigt(t) : t;
}

QString Rechnungsliste::spaltenName(int spalte) const
{
    const QStringList &namen = m_liste ? m_spalten : m_fest.spalten();
    return spalte >= 0 && spalte < namen.size() ? namen.at(spalte) : QString();
}

int Rechnungsliste::rowCount(const QModelIndex &eltern) const
{
    if (eltern.isValid())
        return 0;
    return m_liste ? m_anzahl : m_fest.anzahl();
}

int Rechnungsliste::columnCount(const QModelIndex &eltern) const
{
    if (eltern.isValid())
        return 0;
    return m_liste ? int(m_spalten.size()) : m_fest.spaltenAnzahl();
}

QVariant Rechnungsliste::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid())
        return QVariant();
    if (rolle == Qt::TextAlignmentRole)
        return ausrichtungVon(index.column());
    // An elided name stays readable in full.
    if (rolle != Qt::DisplayRole && rolle != Qt::ToolTipRole)
        return QVariant();
    if (!m_liste)
        return m_fest.wert(index.row(), index.column()).toString();
    const Zeile *z = zeile(index.row());
    if (!z || index.column() >= z->size())
        return QString();
    return anzeige(index.column(), z->at(index.column()));
}

QString Rechnungsliste::anzeige(int spalte, const QVariant &w) const
{
    if (!m_namenSpalte.isEmpty() && m_spalten.value(spalte).compare(m_namenSpalte, Qt::CaseInsensitive) == 0)
        return m_namen.angezeigt(w.toString());
    // An amount beyond what the till reckons with is shown as stored, never as zero.
    Betrag b;
    if (!w.isNull() && m_geld.contains(m_spalten.value(spalte), Qt::CaseInsensitive)
        && Betrag::ausText(w.toString(), b) != Betrag::Lesart::Ueberlauf)
        return b.waehrung();
    return w.toString();
}

void Rechnungsliste::spaeterWeiterlesen()
{
    if (m_offen.isEmpty()) {
        emit gelesen();
        return;
    }
    // The older days while the event loop is idle; a new range started meanwhile ends this run.
    const quint64 lauf = m_lauf;
    QPointer<Rechnungsliste> selbst(this);
    QTimer::singleShot(0, this, [selbst, lauf] {
        if (selbst && selbst->m_lauf == lauf)
            selbst->weiterLesen();
    });
}
