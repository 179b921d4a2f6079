/*
 * Builds the order screen's key panel, which has a column of main keys (cmdWG, with a hidden
 * template at index 0) beside a grid of article keys, a scroll bar that moves the main keys, and
 * an overlay grid (MSHFlexGrid1) laid over the article cell under the mouse. WGFuehlen loads the
 * main keys from WarengruppeTasten and fills the grid for the first real key. A press on a main
 * key refills the grid and its coloured PLU boxes for that key's group. Mouse events reach
 * eventFilter, which routes presses, releases and moves on the main keys, moves over Picture1 and
 * the grid viewport, and releases on the overlay. An overlay release reads the PLU of the current
 * row and column and appends it to frmTastenMenu2's order line, which then books it.
 */
#include "order/frmSchnellwahltaste.h"
#include "order/mdlDatenbanken.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "order/frmTastenMenu2.h"
#include "order/Tastenraster.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QTableView>
#include <QTableWidget>

using namespace Steuerelemente;

namespace {
}

frmSchnellwahltaste::frmSchnellwahltaste(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmSchnellwahltaste"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 220);

    shpSchnellwahltaste = rahmen(this, QStringLiteral("shpSchnellwahltaste"));
    shpSchnellwahltaste->setGeometry(rect());

    Picture1 = neu<QFrame>(this, QStringLiteral("Picture1"));
    Farben::hintergrund(Picture1, Farben::FormHintergrund);
    Picture1->setGeometry(8, 8, 584, 204);

    // panelBauen creates the grid, scroll bar and overlay inside Picture1 and hands back cmdWG and
    // Text1 filled. The geometries below put the scroll bar at x 119 and the grid from x 146, to
    // the right of the key column.
    const Tastenraster::Panel panel = Tastenraster::panelBauen(Picture1, this, cmdWG, Text1);
    mshflgrdSchnellwahltaste = panel.raster;
    VScroll1 = panel.scroll;
    MSHFlexGrid1 = panel.overlay;
    mshflgrdSchnellwahltaste->setGeometry(146, 0, 438, 204);
    VScroll1->setGeometry(119, 0, Lage::pixel(405), 204);

    // DataGrid1 is created hidden, and nothing in this file shows it.
    DataGrid1 = neu<QTableView>(this, QStringLiteral("DataGrid1"));
    DataGrid1->hide();

    connect(VScroll1, &QScrollBar::valueChanged, this, &frmSchnellwahltaste::scrollen);
    setMouseTracking(true);
    Picture1->setMouseTracking(true);
    // Moves over Picture1 come through eventFilter, which clears the hover when the mouse leaves
    // the keys for the background.
    Picture1->installEventFilter(this);
    Farben::hintergrund(Picture1, Farben::FormHintergrund);
    // Index 1 is the first real main key, because index 0 is the template.
    VarTasteGewaehlt = 1;
}

void frmSchnellwahltaste::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The notice comes only on a show the program asked for, only while cmdWG holds nothing but
    // the template, and only once per panel.
    if (e->spontaneous() || cmdWG.size() > 1 || m_ohneTastenGemeldet)
        return;
    // An empty key layout says so once; the order line and the menu tree still book.
    m_ohneTastenGemeldet = true;
    // frmTastenMenu2 is only asked when it is already loaded, so this notice never creates it. Its
    // poll is paused during the modal notice and restarted only if it was running before.
    QTimer *abfrage = frmTastenMenu2::geladen() ? frmTastenMenu2::instanz()->TimerMenu2 : nullptr;
    const bool lief = abfrage && abfrage->isActive();
    mdlAPI::AbfrageAus(abfrage);
    Meldung::hinweis(QStringLiteral("Es ist keine Tastenbelegung vorhanden (keine Haupttasten). Gebucht wird über "
                                    "die Artikelnummer oder über die Speisekarte; Haupttasten legt die "
                                    "Direktwahl-Verwaltung an."));
    if (lief)
        mdlAPI::AbfrageEin(abfrage);
}

void frmSchnellwahltaste::WGFuehlen()
{
    WarengroupeLaden(this);
    // A size below 2 means only the template exists, so there is no group to show.
    if (cmdWG.size() < 2)
        return;
    TabelleArtikelTasten(cmdWG.at(1)->text());
    Tastenraster::masseSetzen(mshflgrdSchnellwahltaste);
}

void frmSchnellwahltaste::WarengroupeLaden(QWidget *frm)
{
    // Only a frmSchnellwahltaste is filled. The keys are built on that panel, but the key gap and
    // the scroll range are set on this one.
    auto *panel = qobject_cast<frmSchnellwahltaste *>(frm);
    if (!panel)
        return;
    QStringList texte;
    // If the query fails, the error is shown and texte stays empty, so the keys are rebuilt with
    // no groups.
    try {
        const Datensatz rs =
            Datenbank::instanz().abfrage(QStringLiteral("SELECT ID, WG FROM WarengruppeTasten ORDER BY ID"));
        for (int p = 0; p < rs.anzahl(); ++p)
            texte << rs.wert(p, QStringLiteral("WG")).toString();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
    QVector<QPushButton *> &tasten = panel->cmdWG;
    // The returned gap between keys is kept, because scrollen needs it to restack the keys.
    VarTastenAbstand = Tastenraster::haupttastenAufbauen(tasten, texte, this);
    // The range counts only the real keys: a cmdWG of 6 entries gives 5. The key height is taken
    // from the template at index 0, which must exist.
    Tastenraster::scrollbereich(VScroll1, int(tasten.size()) - 1, Lage::hoehe(tasten.at(0)), VarTastenAbstand);
}

// Each key's position is recomputed from the top of the scroll bar minus the value, so a larger
// value lifts the whole stack by that amount.
void frmSchnellwahltaste::scrollen(int wert)
{
    // The scroll bar counts in twips.
    Tastenraster::stapeln(cmdWG, Lage::oben(VScroll1) - wert, VarTastenAbstand);
}

void frmSchnellwahltaste::TabelleArtikelTasten(const QString &VarWG)
{
    Tastenraster::artikelTastenLaden(mshflgrdSchnellwahltaste, VarWG);
}

void frmSchnellwahltaste::FarbeAblesen(const QString &VarWG)
{
    // Rows of the group come in ID order and map one to one onto grid rows. Filling stops at
    // whichever runs out first, the records or the grid rows.
    QTableWidget *g = mshflgrdSchnellwahltaste;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT * FROM ArtikelTasten WHERE WG = ? ORDER BY ID"), {VarWG});
        for (int r = 0; r < rs.anzahl() && r < g->rowCount(); ++r) {
            // This is a worked case of the columns: key 1 reads its PLU from column 3 and its
            // colour from 4, and key 5 reads from 15 and 16.
            for (int n = 1; n <= 5; ++n) {
                // Columns by position: text, PLU, colour of key n.
                const QString plu = rs.wert(r, 3 * n).toString();
                const QColor farbe = Farben::ole(rs.wert(r, 3 * n + 1).toLongLong());
                QLineEdit *box = Tastenraster::pluFeld(Text1, g, r, n, plu, farbe);
                // The box only shows the PLU, so it can neither be edited nor take focus.
                box->setReadOnly(true);
                box->setFocusPolicy(Qt::NoFocus);
                box->show();
                // The cell gets the same colour as its box.
                Tastenraster::zelle(g, r, n)->setBackground(farbe);
            }
        }
    } catch (const Laufzeitfehler &f) {
        // A failing query stops the filling, and rows already filled keep their boxes.
        FehlerZeigen(f);
    }
}

void frmSchnellwahltaste::PLTAblesen(const QString &VarID)
{
    // The current column picks the field: column 2 reads SP2PLU. A failing query throws to the
    // caller, and an empty result leaves VarPLUGewaehlt empty.
    const int spalte = mshflgrdSchnellwahltaste->currentColumn();
    const Datensatz rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM ArtikelTasten WHERE ID = ?"), {VarID});
    VarPLUGewaehlt = rs.leer() ? QString() : rs.text(QStringLiteral("SP%1PLU").arg(spalte));
}

void frmSchnellwahltaste::artikelTasteGedrueckt()
{
    // Nothing is booked while the table is being sent.
    if (mdlDatenbanken::Buchungssperre::ignoriert("Artikeltaste"))
        return;
    // An empty first cell on the overlay means no article lies under it, so nothing is booked.
    if (MSHFlexGrid1->item(0, 0) == nullptr || MSHFlexGrid1->item(0, 0)->text().isEmpty())
        return;
    QTableWidget *g = mshflgrdSchnellwahltaste;
    // Column 0 of the current row holds the ID of the key row. A missing item passes an empty ID.
    const QTableWidgetItem *id = g->item(g->currentRow(), 0);
    try {
        PLTAblesen(id ? id->text() : QString());
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return; // a key whose number cannot be read books nothing
    }
    frmTastenMenu2 *tasten = frmTastenMenu2::instanz();
    // The PLU is appended to whatever is already typed in txtPLU before DatenFinden runs.
    tasten->txtPLU->setText(tasten->txtPLU->text() + VarPLUGewaehlt);
    tasten->DatenFinden();
}

void frmSchnellwahltaste::hauptTasteGedrueckt(int i)
{
    // The overlay is hidden and every PLU box except the template is deleted before the grid and
    // colours are refilled for the group.
    MSHFlexGrid1->hide();
    while (Text1.size() > 1)
        delete Text1.takeLast();
    TabelleArtikelTasten(cmdWG.at(i)->text());
    FarbeAblesen(cmdWG.at(i)->text());
}

void frmSchnellwahltaste::hauptTasteLosgelassen(int i)
{
    // The selected index is kept and passed to ueberfahren, so hovering can treat the selected key
    // apart from the others.
    Tastenraster::waehlen(cmdWG, i);
    VarTasteGewaehlt = i;
}

void frmSchnellwahltaste::hauptTasteUeberfahren(int i)
{
    Programmzustand::TastenFarbeAbgehoben = false;
    // Repeated moves over the same key stop here, so the hover is only redrawn when the key under
    // the mouse changes.
    if (VarMausTaste.isValid() && VarMausTaste.toInt() == i)
        return;
    Tastenraster::ueberfahren(cmdWG, i, VarTasteGewaehlt);
    VarMausTaste = i;
}

void frmSchnellwahltaste::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    // A move over the panel itself clears the hovered key and hides the overlay.
    VarMausTaste = QVariant();
    MSHFlexGrid1->hide();
    Tastenraster::hoverLoeschen(cmdWG);
}

void frmSchnellwahltaste::overlayLegen(const QPoint &pos)
{
    if (Hauptfenster *m = Hauptfenster::instanz())
        m->TastenFarbeAbheben();
    QTableWidget *g = mshflgrdSchnellwahltaste;
    const QModelIndex i = g->indexAt(pos);
    // Positions outside any cell, and cells in column 0 (the ID), get no overlay.
    if (!i.isValid() || i.column() == 0)
        return;
    Tastenraster::overlayLegen(g, MSHFlexGrid1, i.row(), i.column());
    // The overlay is raised so that it lies above the grid and the PLU boxes.
    MSHFlexGrid1->raise();
}

bool frmSchnellwahltaste::eventFilter(QObject *o, QEvent *e)
{
    // indexOf gives -1 for objects that are not main keys and 0 for the template, so only real
    // keys pass i > 0.
    const int i = cmdWG.indexOf(qobject_cast<QPushButton *>(o));
    if (i > 0) {
        if (e->type() == QEvent::MouseButtonPress) {
            hauptTasteGedrueckt(i);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            hauptTasteLosgelassen(i);
        } else if (e->type() == QEvent::MouseMove) {
            hauptTasteUeberfahren(i);
            return true; // not passed on to Picture1 as a move over the background
        }
    } else if (o == Picture1 && e->type() == QEvent::MouseMove) {
        // A move that a control passed on is not one over the background.
        if (VarMausTaste.isValid() && Tastenraster::ueberHintergrund(Picture1, e)) {
            MSHFlexGrid1->hide();
            Tastenraster::hoverLoeschen(cmdWG);
            VarMausTaste = QVariant();
        }
    } else if (o == mshflgrdSchnellwahltaste->viewport() && e->type() == QEvent::MouseMove) {
        // A move over the grid places the overlay on the cell under the mouse, so that its release
        // can book that article.
        overlayLegen(static_cast<QMouseEvent *>(e)->position().toPoint());
    } else if (o == MSHFlexGrid1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        artikelTasteGedrueckt();
        // The release is consumed here, so nothing else handles it.
        return true;
    }
    return QWidget::eventFilter(o, e);
}
