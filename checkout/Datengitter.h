#pragma once

#include <QAbstractTableModel>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>

class Datensatz;
class QLabel;
class QTableView;
class ZeilenModell;

// A model that a grid binds instead of its own (a long list that reads its rows itself).
class Gittermodell : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    virtual void setzen(const Datensatz &zeilen) = 0;
    virtual int spalte(const QString &name) const = 0; // -1 when unknown
    virtual QString spaltenName(int spalte) const = 0;
    virtual QString text(int zeile, const QString &spalte) const = 0;
    void ueberschrift(const QString &spalte, const QString &text) { m_ueberschriften.insert(spalte.toLower(), text); }
    void ausrichtung(const QString &spalte, Qt::Alignment a) { m_ausrichtung.insert(spalte.toLower(), a); }
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

protected:
    QVariant ausrichtungVon(int spalte) const;

private:
    QHash<QString, QString> m_ueberschriften;
    QHash<QString, Qt::Alignment> m_ausrichtung;
};

// The line grid of the checkout and the transfer screen: a caption line above a table of the
// rows of OffeneTische. Every column is kept (the keys read PLU, Extra, RegID and the price of
// the current line); only the five columns of the layout are shown. The objectName is the
// grid's name ("DataGrid1", "DataGrid2").
class Datengitter : public QFrame
{
    Q_OBJECT
public:
    struct Spalte {
        QString name;
        QString ueberschrift;
        double anteil; // share of the grid's width
        Qt::Alignment ausrichtung;
    };

    Datengitter(QWidget *eltern, const QString &name);

    QLabel *Caption = nullptr;
    QTableView *tabelle = nullptr;

    // Binds the rows, hides every column but the given ones and makes the last row the current
    // and only selected row.
    void laden(const Datensatz &zeilen, const QList<Spalte> &spalten);
    // Binds another model for good (before anyone watches the grid's selection); laden() then
    // hands it the rows.
    void modellSetzen(Gittermodell *modell);
    // As laden(), for the rows the bound model holds already.
    void anzeigen(const QList<Spalte> &spalten);
    // Drops the rows without a row change, so that a long list is not held twice while the
    // next one is read.
    void leeren();
    void zeilenhoeheSetzen(int pixel);
    // Draws no divider line between this column and the next.
    void ohneTrennlinie(const QString &spalte);

    bool hatAktuelleZeile() const;
    int zeilen() const;
    // Stored text of a column in the current row; "" without one.
    QString text(const QString &spalte) const;
    // Makes a row current and the only selected row.
    void aktuelleZeile(int zeile);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void spaltenBreiten();
    void auswahlVerbinden();
    int spalteVon(const QString &name) const;
    ZeilenModell *m_modell = nullptr;
    Gittermodell *m_eigenes = nullptr;
    QList<Spalte> m_spalten;
    QStringList m_ohneTrennlinie;
};
