#pragma once

#include "checkout/Datengitter.h"
#include "common/Datenbank.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <vector>

// The bills grid of the invoice overview. A list of bills holds only the sorted keys of its
// rows and reads the rows page by page as they come into view: ten years of bills open as fast
// and in as little memory as a day's. The one-bill view of a payment change is a small result
// set held whole.
class Rechnungsliste : public Gittermodell
{
    Q_OBJECT
public:
    explicit Rechnungsliste(QObject *eltern = nullptr);

    // The bills of Rechnungsuebersicht that match bedingung (SQL written by the program, values
    // bound), ordered by RegNr and ID, or by ID alone; throws DatenbankFehler.
    void lesen(const QString &bedingung, const QVariantList &parameter, bool nachRegNr);
    void setzen(const Datensatz &zeilen) override;

    int spalte(const QString &name) const override;
    QString spaltenName(int spalte) const override;
    QString text(int zeile, const QString &spalte) const override;
    // A field as stored (null stays null); invalid for an unknown row or column.
    QVariant wert(int zeile, const QString &spalte) const;

    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    // For the list, the texts the grid's columns must fit: the shapes known from the keys and
    // those of the rows read so far; a wider one found later is announced as a header change.
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

private:
    using Zeile = QVector<QVariant>;
    const Zeile *zeile(int nummer) const;

    // List mode: keys in list order, pages of rows read on demand.
    std::vector<qint64> m_ids;
    mutable QHash<int, QVector<Zeile>> m_seiten;
    mutable QVector<QSet<QString>> m_gestalten; // per column
    mutable bool m_gestaltenGemeldet = false;
    // Adds the shape of a text to column spalte; answers whether it is new.
    bool gestaltMerken(int spalte, const QString &text) const;
    // One-bill mode.
    Datensatz m_fest;
    bool m_liste = false;
    QStringList m_spalten;
};
