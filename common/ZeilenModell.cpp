/*
 * Holds a Datensatz and serves it to Qt item views as a flat table, one model row per data row.
 * setzen replaces everything with a model reset and finds which columns hold EPREIS and GPREIS.
 * aktualisieren keeps the views' state by announcing only the rows removed or appended at the end
 * and the runs of changed rows. Those two columns are shown as currency text through Betrag; every
 * other column is shown as stored. Header texts and alignments are set by column name but kept by
 * column index.
 */
#include "common/ZeilenModell.h"

#include "common/Betrag.h"

ZeilenModell::ZeilenModell(QObject *eltern) : QAbstractTableModel(eltern)
{
}

// The amount columns are looked up again because the new rows may order their columns differently.
void ZeilenModell::setzen(const Datensatz &zeilen)
{
    beginResetModel();
    m_zeilen = zeilen;
    m_epreis = m_zeilen.spalte(QStringLiteral("EPREIS"));
    m_gpreis = m_zeilen.spalte(QStringLiteral("GPREIS"));
    endResetModel();
}

void ZeilenModell::aktualisieren(const Datensatz &zeilen)
{
    // Row signals assume the columns stay as they were, so with no columns yet, or a different
    // column list, only a full reset is correct.
    if (m_zeilen.spaltenAnzahl() == 0 || zeilen.spalten() != m_zeilen.spalten()) {
        setzen(zeilen);
        return;
    }
    const Datensatz alt = m_zeilen;
    const int n = alt.anzahl(), m = zeilen.anzahl();
    // Rows only come or go at the end: with 5 old rows and 3 new ones, rows 3 to 4 are removed.
    // The data is swapped between begin and end so that the row count the views see changes inside
    // that bracket.
    if (m < n) {
        beginRemoveRows(QModelIndex(), m, n - 1);
        m_zeilen = zeilen;
        endRemoveRows();
    } else if (m > n) {
        beginInsertRows(QModelIndex(), n, m - 1);
        m_zeilen = zeilen;
        endInsertRows();
    } else {
        m_zeilen = zeilen;
    }
    const int spalten = m_zeilen.spaltenAnzahl();
    const auto gleich = [&](int zeile) {
        for (int j = 0; j < spalten; ++j)
            if (alt.zelle(zeile, j) != m_zeilen.zelle(zeile, j))
                return false;
        return true;
    };
    // Neighbouring changed rows go out as one signal over all columns. If rows 2 to 4 differ and
    // row 5 does not, one dataChanged covers rows 2..4 and i jumps to 4.
    for (int i = 0; i < std::min(n, m); ++i) {
        if (gleich(i))
            continue;
        int bis = i;
        while (bis + 1 < std::min(n, m) && !gleich(bis + 1))
            ++bis;
        emit dataChanged(index(i, 0), index(bis, spalten - 1));
        i = bis;
    }
}

void ZeilenModell::ueberschrift(const QString &spalte, const QString &text)
{
    const int i = m_zeilen.spalte(spalte);
    // No signal is sent when the text is unchanged, and an unknown column name is ignored.
    if (i >= 0 && m_ueberschriften.value(i) != text) {
        m_ueberschriften.insert(i, text);
        emit headerDataChanged(Qt::Horizontal, i, i);
    }
}

void ZeilenModell::ausrichtung(const QString &spalte, Qt::Alignment a)
{
    const int i = m_zeilen.spalte(spalte);
    if (i >= 0)
        m_ausrichtung.insert(i, a);
}

QString ZeilenModell::text(int zeile, const QString &spalte) const
{
    const int i = m_zeilen.spalte(spalte);
    if (i < 0 || zeile < 0 || zeile >= m_zeilen.anzahl())
        return QString();
    return m_zeilen.wert(zeile, i).toString();
}

int ZeilenModell::rowCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : m_zeilen.anzahl();
}

int ZeilenModell::columnCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : m_zeilen.spaltenAnzahl();
}

QVariant ZeilenModell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid())
        return QVariant();
    if (rolle == Qt::DisplayRole) {
        const QVariant w = m_zeilen.wert(index.row(), index.column());
        if (formatiert(index.column()) && !w.isNull())
            return text(index.row(), index.column());
        return w;
    }
    if (rolle == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_ausrichtung.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    // An elided name stays readable in full.
    if (rolle == Qt::ToolTipRole)
        return text(index.row(), index.column());
    return QVariant();
}

QString ZeilenModell::text(int zeile, int spalte) const
{
    const QVariant w = m_zeilen.wert(zeile, spalte);
    if (formatiert(spalte) && !w.isNull()) {
        // An amount beyond what the till reckons with is shown as stored, never as zero.
        Betrag b;
        if (Betrag::ausText(w.toString(), b) == Betrag::Lesart::Ueberlauf)
            return w.toString();
        return b.waehrung();
    }
    return w.toString();
}

QVariant ZeilenModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= m_zeilen.spaltenAnzahl())
        return QVariant();
    if (rolle == Qt::DisplayRole)
        return m_ueberschriften.value(abschnitt, m_zeilen.spalten().at(abschnitt));
    if (rolle == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_ausrichtung.value(abschnitt, Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}
