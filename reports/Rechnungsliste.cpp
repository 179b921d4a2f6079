#include "reports/Rechnungsliste.h"

#include "common/Steuerelemente.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace {

constexpr int Seite = 128;
constexpr int SeitenHoechstens = 64;

// The columns of the bill list. The amounts stand under the bill's kind: a kind changed in the
// overview moves the total under it, so a row never shows another kind than the bill has.
const QString Spalten = QStringLiteral(
    "SELECT ID, RegNr, strftime('%d.%m.%Y', Datum) AS Datum, Zeit, Tisch, Station, Mitarbeiter, "
    "CASE WHEN IFNULL(Zahlungsart, '') = '' THEN BAR WHEN Zahlungsart = 'BAR' THEN Gesamt "
    "WHEN Zahlungsart LIKE 'GUTSCHEIN%' AND IFNULL(GUTSCHEIN, '') <> '' THEN BAR ELSE '' END AS BAR, "
    "CASE WHEN IFNULL(Zahlungsart, '') = '' THEN KARTE WHEN Zahlungsart = 'KARTE' THEN Gesamt ELSE '' END AS KARTE, "
    "CASE WHEN IFNULL(Zahlungsart, '') = '' THEN GUTSCHEIN WHEN Zahlungsart LIKE 'GUTSCHEIN%' THEN "
    "CASE WHEN IFNULL(GUTSCHEIN, '') <> '' THEN GUTSCHEIN ELSE Gesamt END ELSE '' END AS GUTSCHEIN, "
    "Beleg, Gesamt, Zahlungsart FROM Rechnungsuebersicht ");

} // namespace

Rechnungsliste::Rechnungsliste(QObject *eltern) : Gittermodell(eltern) {}

void Rechnungsliste::lesen(const QString &bedingung, const QVariantList &parameter, bool nachRegNr)
{
    Datenbank &db = Datenbank::instanz();
    if (m_spalten.isEmpty()) {
        Datensatz kopf = db.abfrage(Spalten + QStringLiteral("WHERE 0"));
        m_spalten = kopf.spalten();
    }
    m_gestalten = QVector<QSet<QString>>(m_spalten.size());
    m_gestaltenGemeldet = false;
    // Only the keys, straight from the index of the list (it holds them beside the date and
    // the waiter), without a result set: a million bills take a fraction of a second.
    std::vector<std::pair<qint64, qint64>> paare;
    // Room for every bill there is: growing a vector of a million keys step by step costs more
    // than reading them, and what stays unused is never touched, so it takes no memory.
    const qint64 hoechstens = db.wert(QStringLiteral("SELECT max(ID) FROM Rechnungsuebersicht")).toLongLong();
    paare.reserve(size_t(std::clamp<qint64>(hoechstens, 0, qint64(1) << 26)));
    qint64 kleinste = std::numeric_limits<qint64>::max(), groesste = std::numeric_limits<qint64>::min();
    db.zahlenLesen(QStringLiteral("SELECT RegNr, ID FROM Rechnungsuebersicht WHERE ") + bedingung, parameter,
                   [&](const qint64 *w) {
                       kleinste = std::min(kleinste, w[0]);
                       groesste = std::max(groesste, w[0]);
                       paare.emplace_back(nachRegNr ? w[0] : 0, w[1]);
                   });
    std::sort(paare.begin(), paare.end());
    beginResetModel();
    m_liste = true;
    // What the keys tell of the widths: the bill numbers' extremes and the date's one shape; the
    // other columns learn theirs from the rows read.
    if (!paare.empty()) {
        const int regNr = spalte(QStringLiteral("RegNr"));
        gestaltMerken(regNr, QString::number(kleinste));
        gestaltMerken(regNr, QString::number(groesste));
        gestaltMerken(spalte(QStringLiteral("Datum")), QStringLiteral("00.00.0000"));
    }
    m_fest = Datensatz();
    m_seiten.clear();
    m_ids.clear();
    m_ids.reserve(paare.size());
    for (const auto &p : paare)
        m_ids.push_back(p.second);
    endResetModel();
}

void Rechnungsliste::setzen(const Datensatz &zeilen)
{
    beginResetModel();
    m_liste = false;
    m_ids.clear();
    m_ids.shrink_to_fit();
    m_seiten.clear();
    m_fest = zeilen;
    endResetModel();
}

const Rechnungsliste::Zeile *Rechnungsliste::zeile(int nummer) const
{
    if (!m_liste || nummer < 0 || size_t(nummer) >= m_ids.size())
        return nullptr;
    const int seite = nummer / Seite;
    auto it = m_seiten.constFind(seite);
    if (it == m_seiten.constEnd()) {
        if (m_seiten.size() >= SeitenHoechstens)
            m_seiten.clear();
        QVector<Zeile> zeilen(std::min<int>(Seite, int(m_ids.size()) - seite * Seite));
        // Always as many parameters, so the statement is prepared once; -1 is no key.
        QStringList fragen;
        QVariantList ids;
        for (int i = 0; i < Seite; ++i) {
            fragen << QStringLiteral("?");
            const size_t z = size_t(seite) * Seite + size_t(i);
            ids << (z < m_ids.size() ? m_ids[z] : qint64(-1));
        }
        try {
            const Datensatz ds = Datenbank::instanz().abfrage(
                Spalten + QStringLiteral("WHERE ID IN (%1)").arg(fragen.join(QLatin1Char(','))), ids);
            QHash<qint64, int> lage;
            for (int i = 0; i < zeilen.size(); ++i)
                lage.insert(m_ids[size_t(seite) * Seite + size_t(i)], i);
            bool breiter = false;
            for (int r = 0; r < ds.anzahl(); ++r) {
                const int i = lage.value(ds.zelle(r, 0).toLongLong(), -1);
                if (i < 0)
                    continue;
                zeilen[i] = ds.zeile(r);
                for (int c = 0; c < zeilen[i].size(); ++c)
                    breiter = gestaltMerken(c, zeilen[i].at(c).toString()) || breiter;
            }
            // Announced after the read, not inside it: the view may be painting.
            if (breiter && !m_gestaltenGemeldet) {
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
        } catch (const DatenbankFehler &f) {
            qWarning("Rechnungsliste: %s", qPrintable(f.text()));
        }
        it = m_seiten.insert(seite, zeilen);
    }
    const Zeile &z = it->at(nummer % Seite);
    return z.isEmpty() ? nullptr : &z;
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
    return wert(nummer, name).toString();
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
    return m_liste ? int(m_ids.size()) : m_fest.anzahl();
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
    if (rolle != Qt::DisplayRole)
        return QVariant();
    if (!m_liste)
        return m_fest.wert(index.row(), index.column()).toString();
    const Zeile *z = zeile(index.row());
    return z && index.column() < z->size() ? z->at(index.column()).toString() : QString();
}
