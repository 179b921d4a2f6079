/*
 * Fills the product-group tree from the Warengruppe table, resets its colours, and turns one
 * result row into a dish line of a list. fuellen clears the tree first, so a refill never doubles
 * nodes. The two roots carry "G" and "S" in Qt::UserRole, while group nodes carry their row ID in
 * GruppenID, one role further, so a root key and a group ID never share a role.
 */
#include "common/Gruppenbaum.h"

#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Fehler.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace Gruppenbaum {

// Keeps the header's plain number equal to the role after the roots' key, so the two roles stay
// apart.
static_assert(GruppenID == Qt::UserRole + 1);

void fuellen(QTreeWidget *baum, Reihenfolge reihenfolge)
{
    const QString getraenkeText = QStringLiteral("Getränke");
    baum->clear();
    // The roots are made before the query, so they are present even when the query fails.
    auto *getraenke = new QTreeWidgetItem(baum, {getraenkeText});
    getraenke->setData(0, Qt::UserRole, QStringLiteral("G"));
    auto *speise = new QTreeWidgetItem(baum, {QStringLiteral("Speise")});
    speise->setData(0, Qt::UserRole, QStringLiteral("S"));
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            reihenfolge == Reihenfolge::NachName ? QStringLiteral("SELECT ID, WG, IDWG FROM Warengruppe ORDER BY WG, ID")
                                                 : QStringLiteral("SELECT ID, WG, IDWG FROM Warengruppe ORDER BY ID"));
        for (int z = 0; z < rs.anzahl(); ++z) {
            // Exactly "Getränke", case and all; everything else is food.
            const bool getraenk = rs.wert(z, QStringLiteral("IDWG")).toString() == getraenkeText;
            // A group whose IDWG is NULL or spelt "getränke" lands under "Speise".
            auto *k = new QTreeWidgetItem(getraenk ? getraenke : speise, {rs.wert(z, QStringLiteral("WG")).toString()});
            // The row, not the name, is what the dialogs change and delete.
            k->setData(0, GruppenID, rs.wert(z, QStringLiteral("ID")));
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void markeLoeschen(QTreeWidget *baum)
{
    for (QTreeWidgetItemIterator it(baum); *it; ++it) {
        (*it)->setBackground(0, Farben::ole(0x80000005));
        (*it)->setForeground(0, Farben::ole(0x80000012));
    }
}

QTreeWidgetItem *gerichtZeile(QTreeWidget *liste, const Datensatz &rs, int zeile)
{
    auto *z = new QTreeWidgetItem(liste);
    z->setText(0, rs.wert(zeile, QStringLiteral("PLU")).toString());
    const QVariant gericht = rs.wert(zeile, QStringLiteral("Gericht"));
    // A NULL dish name leaves column 1 empty instead of setting text from a null variant.
    if (!gericht.isNull())
        z->setText(1, gericht.toString());
    const QVariant preis = rs.wert(zeile, QStringLiteral("EPREIS"));
    if (!preis.isNull()) {
        // Only a price that Betrag can read is reformatted; any other text is shown unchanged.
        const std::optional<Betrag> b = Betrag::lesen(preis.toString());
        z->setText(2, b ? b->text(Betrag::Muster::OhneNull) : preis.toString());
    }
    return z;
}

} // namespace Gruppenbaum
