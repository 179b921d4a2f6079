/*
 * Lays out the order screen's four panes, the room plan and the navigation panel from the main
 * window's client size. Later panes read the geometry of earlier ones: the function keys and the
 * key panel follow the item grid, the PLU keypad follows both, and the navigation panel takes the
 * width the room plan leaves. The main window and every form must already exist, because their
 * instances are used without checks.
 */
#include "shell/mdlAllgemein.h"

#include "common/Bildfeld.h"
#include "common/Farben.h"
#include "common/Lage.h"
#include "common/Steuerelemente.h"
#include "order/frmRaum.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"
#include "shell/frmLink.h"
#include "shell/MDIHauptmenu.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace Lage;

namespace mdlAllgemein {

namespace {

// A local wrapper so the calls below need no namespace prefix.
void schrift(QWidget *w, const QString &familie, double punkt)
{
    Steuerelemente::schrift(w, familie, punkt);
}

} // namespace

void FensterPositionieren()
{
    MDIHauptmenu *haupt = MDIHauptmenu::instanz();
    const double S = haupt->ScaleHeight();
    const double W = haupt->ScaleWidth();

    // The unit of the order screen.
    const double E = S / 60;

    // The item grid, top left.
    frmTisch *tisch = frmTisch::instanz();
    // The grid's height is (S - 4E) / 2. For S = 9000 that is 4200, so the key panel below it,
    // placed 2E lower at 4650, ends at 8850 and leaves E at the bottom.
    setzen(tisch, E, E, 0.65 * W, (S - 4 * E) * 0.5);
    setzen(tisch->shpTisch, 0, 0, breite(tisch), hoehe(tisch));
    setzen(tisch->dgrTisch, E, E, breite(tisch) - 2 * E, hoehe(tisch) - 5 * E);
    Steuerelemente::beschriften(tisch->cmdTisch, QStringLiteral("Alt"));
    hoehe(tisch->lblTischSumme, hoehe(tisch) - hoehe(tisch->dgrTisch) - 2 * E);

    // The function keys, top right: two columns, four rows, the last row split 40 : 60.
    frmTastenMenu1 *menu1 = frmTastenMenu1::instanz();
    // Starts at the grid's inner right edge, and its width leaves a right margin equal to the
    // grid's left margin.
    setzen(menu1, links(tisch) + innenBreite(tisch), oben(tisch), W - breite(tisch) - 2 * links(tisch),
           0.9 * hoehe(tisch));
    {
        // A is the gap. Four rows with five gaps give each key a height of (H1 - 5A) / 4.
        const double W1 = breite(menu1), H1 = hoehe(menu1), A = W1 / 40;
        const QVector<QPushButton *> &k = menu1->cmdTastenMenu1;
        for (QPushButton *t : k)
            hoehe(t, (H1 - 5 * A) / 4);
        auto unter = [A](const QWidget *w) { return oben(w) + hoehe(w) + A; };
        auto platz = [](QWidget *w, double l, double o, double b) {
            links(w, l);
            oben(w, o);
            breite(w, b);
        };
        // Two columns with three gaps make up W1 exactly: 2 * halb + 3A = W1.
        const double halb = 0.5 * W1 - 1.5 * A;
        platz(k[0], A, A, halb);
        platz(k[1], rechts(k[0]) + A, oben(k[0]), halb);
        platz(k[2], links(k[0]), unter(k[0]), halb);
        // Each column chains down under its own upper key, so k[3] hangs under k[1].
        platz(k[3], rechts(k[2]) + A, unter(k[1]), halb);
        platz(k[4], links(k[2]), unter(k[2]), breite(k[2]));
        platz(k[5], links(k[3]), unter(k[3]), breite(k[3]));
        platz(k[6], links(k[4]), unter(k[4]), 0.4 * W1 - 1.5 * A);
        // The split last row also ends at W1 - A: A + (0.4W1 - 1.5A) + A + (0.6W1 - 1.5A) = W1 -
        // A.
        platz(k[7], rechts(k[6]) + A, unter(k[5]), 0.6 * W1 - 1.5 * A);
        setzen(menu1->shpTastenMenu1, 0, 0, breite(menu1), hoehe(menu1));
    }

    // The key panel, bottom left.
    frmSchnellwahltaste *panel = frmSchnellwahltaste::instanz();
    setzen(panel, links(tisch), oben(tisch) + hoehe(tisch) + 2 * E, breite(tisch), hoehe(tisch));
    setzen(panel->shpSchnellwahltaste, 0, 0, breite(panel), hoehe(panel));
    setzen(panel->Picture1, E, E, breite(panel->shpSchnellwahltaste) - 2 * E,
           hoehe(panel->shpSchnellwahltaste) - 2 * E);
    {
        QWidget *raster = panel->mshflgrdSchnellwahltaste;
        links(raster, 0.25 * breite(panel->Picture1));
        oben(raster, 0);
        breite(raster, breite(panel->Picture1) - links(raster));
        hoehe(raster, hoehe(panel->Picture1));
        setzen(panel->VScroll1, links(raster) - breite(panel->VScroll1), 0, breite(panel->VScroll1), hoehe(raster));
        QPushButton *vorlage = panel->cmdWG.at(0);
        setzen(vorlage, E / 2, 0, links(panel->VScroll1) - E, hoehe(raster) / 8);
    }
    panel->WGFuehlen();
    // Without main keys (no row in WarengruppeTasten) the panel simply has none.
    if (panel->cmdWG.size() > 1) {
        // Index 0 is the template, so the first real main key starts out selected and its colour
        // is read from its text.
        panel->FarbeAblesen(panel->cmdWG.at(1)->text());
        Farben::hintergrund(panel->cmdWG.at(1), Farben::TasteGewaehlt);
    }
    panel->MSHFlexGrid1->hide();

    // The PLU keypad, bottom right.
    frmTastenMenu2 *menu2 = frmTastenMenu2::instanz();
    // Same left edge and size as the function keys, level with the key panel.
    setzen(menu2, links(menu1), oben(panel), breite(menu1), hoehe(menu1));
    {
        const double W2 = breite(menu2), H2 = hoehe(menu2), A = W2 / 40;
        // Five rows (PLU row plus four key rows) with six gaps. A row of three single keys and one
        // double key then ends at W2 - A.
        const double h = (H2 - 6 * A) / 5;
        const double w = (W2 - 5 * A) / 5;
        const QVector<QPushButton *> &k = menu2->cmdTastenMenu2;
        for (QPushButton *t : k)
            hoehe(t, h);
        auto unter = [A](const QWidget *x) { return oben(x) + hoehe(x) + A; };
        QLineEdit *plu = menu2->txtPLU;
        // The PLU field and k[0] each take half of what is left after three gaps.
        setzen(plu, A, A, (W2 - 3 * A) / 2, hoehe(k[0]));
        setzen(k[0], rechts(plu) + A, A, breite(plu), h);
        setzen(k[1], A, unter(plu), w, h);
        setzen(k[2], rechts(k[1]) + A, oben(k[1]), breite(k[1]), h);
        setzen(k[3], rechts(k[2]) + A, oben(k[2]), breite(k[2]), h);
        setzen(k[4], rechts(k[3]) + A, oben(k[3]), 2 * breite(k[3]), h);
        setzen(k[5], A, unter(k[1]), w, h);
        setzen(k[6], rechts(k[5]) + A, oben(k[5]), breite(k[5]), h);
        setzen(k[7], rechts(k[6]) + A, oben(k[6]), breite(k[6]), h);
        setzen(k[8], rechts(k[7]) + A, oben(k[7]), 2 * breite(k[7]), h);
        setzen(k[9], A, unter(k[5]), w, h);
        setzen(k[10], rechts(k[9]) + A, oben(k[9]), breite(k[9]), h);
        setzen(k[11], rechts(k[10]) + A, oben(k[10]), breite(k[10]), h);
        setzen(k[12], A, unter(k[9]), w, h);
        setzen(k[13], rechts(k[12]) + A, oben(k[12]), breite(k[12]), h);
        setzen(k[14], rechts(k[13]) + A, oben(k[13]), breite(k[13]), h);
        // k[15] fills the fourth column beside the last two rows, spanning both rows and the gap
        // between them.
        setzen(k[15], rechts(k[11]) + A, oben(k[11]), 2 * breite(k[11]), 2 * hoehe(k[11]) + A);
        setzen(menu2->shpTastenMenu2, 0, 0, breite(menu2), hoehe(menu2));
    }

    // The room plan: the left nine tenths of the client area.
    frmRaum *raum = frmRaum::instanz();
    // The room plan takes the full client height and nine tenths of the width.
    oben(raum, 0);
    links(raum, 0);
    hoehe(raum, S);
    breite(raum, 0.9 * W);
    {
        QLabel *label = raum->lblTischauswahl;
        links(label, E);
        oben(label, E);
        schrift(label, QStringLiteral("Tahoma"), 12);
        anpassen(label);
        QFrame *bar = raum->PicLeisteOben;
        oben(bar, 0);
        links(bar, 0);
        breite(bar, breite(raum));
        // The top bar is 1.1 times as high as the main window's bottom bar.
        hoehe(bar, 1.1 * hoehe(haupt->picLeisteUnten));
        QLineEdit *feld = raum->txtTischauswahl;
        links(feld, links(label) + breite(label) + E);
        hoehe(feld, 0.8 * hoehe(bar));
        oben(feld, innenHoehe(bar) / 2 - hoehe(feld) / 2);
        breite(feld, breite(label) / 2);
        schrift(feld, QStringLiteral("Tahoma"), 16);
        QPushButton *abmelden = raum->cmdkellnerAnmeldung;
        oben(abmelden, oben(feld));
        // Leaves half of the button's own width as margin at the room plan's right edge.
        links(abmelden, breite(raum) - 1.5 * breite(abmelden));
        hoehe(abmelden, hoehe(feld));
        Bildfeld *bild = raum->imgLokal;
        oben(bild, oben(label) + hoehe(label) + E);
        links(bild, E);
        hoehe(bild, innenHoehe(raum) - hoehe(label) - 3 * E);
        breite(bild, innenBreite(raum) - 2 * E);
    }

    // The navigation panel: the rest of the width, along the right edge.
    frmLink *link = frmLink::instanz();
    oben(link, 0);
    // The panel starts where the room plan ends and takes the remaining client width.
    links(link, links(raum) + breite(raum));
    hoehe(link, hoehe(raum));
    breite(link, W - innenBreite(raum));
    {
        QFrame *flaeche = link->picOberflaeche;
        oben(flaeche, 0);
        links(flaeche, 0);
        hoehe(flaeche, hoehe(link) + 50);
        breite(flaeche, innenBreite(link));
        QLabel *l1 = link->lblOberflaecheLink1;
        oben(l1, 50);
        links(l1, 0);
        breite(l1, breite(flaeche));
        hoehe(l1, innenHoehe(flaeche) / 30);
        schrift(l1, QStringLiteral("Arial"), 12);
        Farben::hintergrund(l1, Farben::TasteNormal);
        QLabel *l2 = link->lblOberflaecheLink2;
        // This first placement uses l2's height as it is before it is set below. Once the height
        // is set, the later line keeps the higher of the two tops.
        oben(l2, innenHoehe(flaeche) - hoehe(l2) - 50);
        links(l2, links(l1));
        breite(l2, breite(l1));
        hoehe(l2, hoehe(l1));
        // Placed by its designed height, it would run below the panel on a tall screen.
        oben(l2, std::min(oben(l2), innenHoehe(flaeche) - hoehe(l2) - 50));
        schrift(l2, QStringLiteral("Arial"), 12);
        Farben::hintergrund(l2, Farben::TasteNormal);
        // The templates are only sized, centred at 80 % of the width and hidden, so that new links
        // made from them inherit this geometry.
        QToolButton *st = link->cmdStationenLink.at(0);
        hoehe(st, innenHoehe(flaeche) / 10);
        breite(st, 0.8 * innenBreite(flaeche));
        links(st, (innenBreite(link) - breite(st)) / 2);
        schrift(st, QStringLiteral("Arial"), 9);
        st->hide();
        QToolButton *vw = link->cmdVerwaltungLink.at(0);
        hoehe(vw, hoehe(st));
        breite(vw, breite(st));
        links(vw, (innenBreite(link) - breite(vw)) / 2);
        schrift(vw, QStringLiteral("Arial"), 10);
        vw->hide();
    }
}

} // namespace mdlAllgemein
