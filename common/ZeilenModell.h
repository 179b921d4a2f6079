#pragma once

#include "common/Datenbank.h"

#include <QAbstractTableModel>

// The lines of a table as the item grid shows them: every column of OffeneTische, amounts in the
// currency format in the columns EPREIS and GPREIS.
class ZeilenModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ZeilenModell(QObject *eltern = nullptr);

    void setzen(const Datensatz &zeilen);
    // The same rows as setzen, but the views hear only of the rows that changed, so a booking
    // repaints a row or two instead of the whole grid.
    void aktualisieren(const Datensatz &zeilen);
    const Datensatz &zeilen() const { return m_zeilen; }
    void ueberschrift(const QString &spalte, const QString &text);
    void ausrichtung(const QString &spalte, Qt::Alignment a);

    // The stored text of a field, "" for an unknown row or column.
    QString text(int zeile, const QString &spalte) const;

    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    // The text a cell shows; the same as data() without an index, for long loops.
    QString text(int zeile, int spalte) const;
    // The stored value of a cell, for long loops; its text is the shown one unless the column
    // is formatted (amounts).
    QVariant wert(int zeile, int spalte) const { return m_zeilen.zelle(zeile, spalte); }
    // The stored text of a cell in place, nullptr for a cell without text (see Datensatz::textIn).
    const QString *textIn(int zeile, int spalte) const { return m_zeilen.textIn(zeile, spalte); }
    bool formatiert(int spalte) const { return spalte == m_epreis || spalte == m_gpreis; }
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

private:
    Datensatz m_zeilen;
    QHash<int, QString> m_ueberschriften;
    QHash<int, Qt::Alignment> m_ausrichtung;
    int m_epreis = -1;
    int m_gpreis = -1;
};
