/*
 * Builds and lays out the key panel that two screens share: the article-key grid with its one-cell
 * overlay, the stacked main keys with their scroll bar, and the PLU boxes over key corners.
 * Captions are measured through tastenSatz, which both the grid's delegate and the overlay use. It
 * lays out all of a grid's keys together and caches the result by font, room and texts. The
 * smallest key's size comes from the order screen's layout at 1024×768, and the suggestion
 * functions try candidate captions on that key until one fits and reads unlike the others. Main
 * keys live in a vector whose element 0 is a hidden template, and the loops over keys start at 1
 * to skip it.
 */
#include "order/Tastenraster.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Lage.h"
#include "common/Masse.h"
#include "common/Steuerelemente.h"
#include "common/Umbruchknopf.h"

#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <cmath>

using namespace Steuerelemente;

// Lets a Satz travel in a QVariant, as the overlay's SatzRolle data does when overlayLegen stores
// it and tastenSatz reads it back.
Q_DECLARE_METATYPE(Beschriftung::Satz)

namespace Tastenraster {

namespace {

// Halves to even, as the layout rounds.
int runden(double x)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4, where qRound would give 3 and
    // 4.
    return int(std::nearbyint(x));
}

// The width of the number box over a key's corner, where a key has one.
constexpr int EckRolle = Qt::UserRole + 7;
// The overlay's cell: the caption as the grid under it shows it.
constexpr int SatzRolle = Qt::UserRole + 8;

// A grid's keys laid out once for their captions, numbers and size: hovering repaints them.
QVector<Beschriftung::Satz> gesetzt(const QVector<Beschriftung::Taste> &tasten, const QFont &schrift, const QSize &platz)
{
    // One cache for the whole program, shared by every grid and by the suggestion functions.
    static QHash<QString, QVector<Beschriftung::Satz>> fertig;
    // The key starts with the font and the room, then adds each key's corner size and text behind
    // a separator character. Two grids share a layout only when all of these match, in order.
    QString schluessel = QStringLiteral("%1|%2x%3").arg(schrift.key()).arg(platz.width()).arg(platz.height());
    for (const Beschriftung::Taste &t : tasten)
        schluessel += QStringLiteral("\x1f%1x%2|").arg(t.ecke.width()).arg(t.ecke.height()) + t.text;
    if (const auto s = fertig.constFind(schluessel); s != fertig.constEnd())
        return *s;
    // Past 200 layouts the cache is emptied whole rather than losing single entries.
    if (fertig.size() > 200)
        fertig.clear();
    // Stores and returns in one step. The vector holds one Satz per key in the order of tasten,
    // which tastenSatz indexes with eigene.
    return fertig[schluessel] = Beschriftung::rasterSetzen(tasten, schrift, platz);
}

QSize pluKasten()
{
    // The minimum PLU box, the same size panelBauen gives the template box.
    return QSize(Lage::pixel(375), Lage::pixel(195));
}

// Draws a key's caption: wrapped, smaller where the key is too small for it but never below the
// row font.
class Tastentext : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style draws the background, hover and focus with the text cleared, so the caption is
        // drawn only once, by Beschriftung below.
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QWidget *w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const auto *g = qobject_cast<const QTableView *>(w);
        // Without a table view there is no visualRect to lay out by, so only the background is
        // drawn.
        if (text.isEmpty() || !g)
            return;
        p->save();
        // On a key of the user's colour, black or white as reads better.
        const QBrush grund = index.data(Qt::BackgroundRole).value<QBrush>();
        // A cell with no brush of its own takes the palette's text colour.
        p->setPen(grund.style() != Qt::NoBrush ? Farben::schriftAuf(grund.color()) : o.palette.color(QPalette::Text));
        Beschriftung::zeichnen(p, tastenSatz(g, index), tastenFlaeche(o.rect));
        p->restore();
    }
};

} // namespace

QRect tastenFlaeche(const QRect &zelle)
{
    // Two pixels in at the left and right, one at the top and bottom: a 100×40 cell gives a 96×38
    // area at (2,1).
    return zelle.adjusted(2, 1, -2, -1);
}

int pluBreite(const QString &plu)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    // Never narrower than the template box. A longer number widens the box to its bold width plus
    // 6 pixels.
    return std::max(pluKasten().width(), QFontMetrics(f).horizontalAdvance(plu) + 6);
}

QSize pluEcke(int kastenBreite)
{
    // The box stands 50 twips in from the cell's corner; a blank beside and below it.
    const QRect flaeche = tastenFlaeche(QRect(0, 0, 1000, 1000));
    const int ab = Lage::pixel(50);
    // The area's corner is at (2,1), so the width is ab + kastenBreite − 2 + 2 and the height is
    // ab + box height − 1 + 1. That leaves a blank two pixels beside and one below the box.
    return QSize(ab + kastenBreite - flaeche.left() + 2, ab + pluKasten().height() - flaeche.top() + 1);
}

Beschriftung::Satz tastenSatz(const QTableView *g, const QModelIndex &x)
{
    // The overlay shows the key under it as the grid does.
    if (const QVariant unter = x.data(SatzRolle); unter.isValid())
        return unter.value<Beschriftung::Satz>();
    const QString text = x.data().toString();
    QRect zelle = g->visualRect(x);
    // With bezugsTaste set by wieKleinsteTaste, a larger cell shrinks to the smallest key's size
    // so the caption breaks as it would there. boundedTo keeps each smaller dimension of the cell.
    if (const QSize bezug = g->property("bezugsTaste").toSize(); bezug.isValid())
        zelle.setSize(zelle.size().boundedTo(bezug));
    const QSize platz = tastenFlaeche(zelle).size();
    const auto eckeVon = [](const QModelIndex &i) {
        const QVariant kasten = i.data(EckRolle);
        return kasten.isValid() ? pluEcke(kasten.toInt()) : QSize();
    };
    // A cell in column 0 is laid out alone. That is the key grid's hidden ID column, or the
    // overlay's only column when no Satz is stored on it.
    if (x.column() < 1)
        return Beschriftung::setzen(text, g->font(), platz, eckeVon(x));
    // Every key of the grid with its neighbours: what tells it from them is what it shows.
    const QAbstractItemModel *m = x.model();
    QVector<Beschriftung::Taste> tasten;
    qsizetype eigene = -1;
    // Collects columns 1 onward of every row, row by row, and notes where x falls. eigene stays −1
    // only if x is not among those cells.
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 1; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (r == x.row() && c == x.column())
                eigene = tasten.size();
            tasten.append({i.data().toString(), eckeVon(i)});
        }
    if (eigene < 0)
        return Beschriftung::setzen(text, g->font(), platz, eckeVon(x));
    // All keys share one cached layout, so repainting the key under the mouse does not lay the
    // grid out again.
    return gesetzt(tasten, g->font(), platz).at(eigene);
}

QSize tasteBei(const QSize &schirm)
{
    // The order screen's layout: the bottom bar, the unit E, the key panel below the item grid,
    // its picture E in, the grid in its right three quarters, six rows and five columns.
    using Masse::px;
    using Masse::twips;
    // The bar grows with the screen: each 18 twips of height above 660 add one twip to it.
    const int leiste = px((twips(schirm.height()) - 660) / 18);
    const double S = twips(schirm.height() - leiste);
    const double W = twips(schirm.width());
    const double E = S / 60;
    const int panelB = px(0.65 * W), panelH = px((S - 4 * E) * 0.5);
    const int bildB = px(twips(panelB) - 2 * E), bildH = px(twips(panelH) - 2 * E);
    const int links = px(0.25 * twips(bildB));
    const int rasterB = px(twips(bildB) - twips(links));
    // A key is its cell less the grid line.
    return QSize(px(std::nearbyint(twips(rasterB) / 5.02)) - 1, px(std::nearbyint(twips(bildH) / 6)) - 1);
}

QSize kleinsteTaste()
{
    return tasteBei(QSize(1024, 768));
}

QFont rasterSchrift()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9);
    // Set, so that no bold frame around a key passes its weight on.
    f.setBold(false);
    return f;
}

QSize kleinsterPlatz()
{
    return tastenFlaeche(QRect(QPoint(0, 0), kleinsteTaste())).size();
}

QVector<Beschriftung::Satz> aufKleinstenTasten(const QStringList &texte, const QStringList &plus, const QSize &schirm)
{
    QVector<Beschriftung::Taste> tasten;
    for (qsizetype i = 0; i < texte.size(); ++i)
        tasten.append({texte.at(i), pluEcke(pluBreite(plus.value(i)))});
    return gesetzt(tasten, rasterSchrift(), tastenFlaeche(QRect(QPoint(0, 0), tasteBei(schirm))).size());
}

Beschriftung::Satz aufKleinsterTaste(const QString &text, const QString &plu, const QStringList &andere)
{
    // The key comes first in the list, so first() is its own layout. The other keys get no number
    // and so the minimum corner.
    return aufKleinstenTasten(QStringList{text} + andere, {plu}).first();
}

QString vorschlag(const QString &name, const QString &plu, const QStringList &andere)
{
    return Beschriftung::vorschlag(name, rasterSchrift(), kleinsterPlatz(), pluEcke(pluBreite(plu)), andere);
}

QString vorschlagImRaster(const QString &name, QStringList texte, const QStringList &plus, qsizetype i,
                          const QStringList &gerichte)
{
    if (i < 0 || i >= texte.size())
        return vorschlag(name, plus.value(i), gerichte);
    QStringList andere;
    // Blank keys are left out, since they show nothing to be told apart from.
    for (qsizetype k = 0; k < texte.size(); ++k)
        if (k != i && !texte.at(k).simplified().isEmpty())
            andere << texte.at(k);
    QStringList auchGerichte = andere;
    // A dish already among the keys is not added twice. The dish itself, compared with spaces
    // simplified, is left out so the suggestion is not set against its own name.
    for (const QString &g : gerichte)
        if (!auchGerichte.contains(g) && g.simplified() != name.simplified())
            auchGerichte << g;
    const QSize ecke = pluEcke(pluBreite(plus.value(i)));
    const QStringList wahl = Beschriftung::vorschlaege(name, rasterSchrift(), kleinsterPlatz(), ecke, auchGerichte);
    // The first that the grid shows whole and apart from every other key; else the first it shows
    // whole (the dialog names the key it reads like).
    QString ganz;
    // Each candidate goes into key i's place and the whole grid is laid out again, since
    // tastenSatz lays out a grid's keys together.
    for (const QString &v : std::as_const(wahl)) {
        texte[i] = v;
        const QVector<Beschriftung::Satz> s = aufKleinstenTasten(texte, plus);
        if (!s.at(i).passt)
            continue;
        bool allein = true;
        // Compares what each key reads as through Beschriftung::gelesen, skipping key i itself and
        // blank keys.
        for (qsizetype k = 0; k < s.size() && allein; ++k)
            allein = k == i || texte.at(k).simplified().isEmpty()
                     || Beschriftung::gelesen(s.at(k)) != Beschriftung::gelesen(s.at(i));
        if (allein)
            return v;
        if (ganz.isEmpty())
            ganz = v;
    }
    // Empty when no candidate fits whole, including when wahl is empty.
    return ganz;
}

void wieKleinsteTaste(QTableWidget *g)
{
    // tastenSatz reads this property and caps each cell's size at the smallest key's.
    g->setProperty("bezugsTaste", kleinsteTaste());
}

QTableWidgetItem *zelle(QTableWidget *t, int r, int c)
{
    QTableWidgetItem *z = t->item(r, c);
    if (!z) {
        // Made on demand; setItem gives the table ownership of it.
        z = new QTableWidgetItem;
        t->setItem(r, c, z);
    }
    return z;
}

QString zellText(const QTableWidget *t, int r, int c)
{
    const QTableWidgetItem *z = t->item(r, c);
    return z ? z->text() : QString();
}

void einrichten(QTableWidget *g, int spalten)
{
    g->setColumnCount(spalten);
    g->setFont(rasterSchrift());
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate draws each caption through tastenSatz, so cells and overlay set their captions
    // alike.
    g->setItemDelegate(new Tastentext(g));
}

Panel panelBauen(QWidget *flaeche, QObject *filter, QVector<QPushButton *> &tasten, QVector<QLineEdit *> &plu)
{
    using Steuerelemente::neu;
    Panel p;
    p.raster = neu<QTableWidget>(flaeche, QStringLiteral("mshflgrdSchnellwahltaste"));
    einrichten(p.raster, 6);
    // Tracking on both grid and viewport, so moves without a pressed button reach the filter for
    // hovering.
    p.raster->setMouseTracking(true);
    p.raster->viewport()->setMouseTracking(true);
    p.raster->viewport()->installEventFilter(filter);

    p.scroll = neu<QScrollBar>(flaeche, QStringLiteral("VScroll1"));
    p.scroll->setOrientation(Qt::Vertical);

    // Element 0 stays hidden. haupttastenAufbauen takes its parent and geometry for every new key
    // and keeps it when rebuilding.
    auto *vorlage = neu<QPushButton>(flaeche, Steuerelemente::arrayName(QStringLiteral("cmdWG"), 0));
    vorlage->setFocusPolicy(Qt::NoFocus);
    Farben::hintergrund(vorlage, Farben::TasteNormal);
    vorlage->hide();
    tasten.append(vorlage);

    // Element 0 of plu: pluFeld copies its parent, font and height for each box.
    auto *feld = neu<QLineEdit>(flaeche, Steuerelemente::arrayName(QStringLiteral("Text1"), 0));
    feld->resize(Lage::pixel(375), Lage::pixel(195));
    Steuerelemente::schrift(feld, QStringLiteral("Tahoma"), 8.25, true);
    feld->hide();
    plu.append(feld);

    p.overlay = neu<QTableWidget>(flaeche, QStringLiteral("MSHFlexGrid1"));
    overlayEinrichten(p.overlay, filter);
    return p;
}

void overlayEinrichten(QTableWidget *overlay, QObject *filter)
{
    overlay->setRowCount(1);
    einrichten(overlay, 1);
    // No frame, so the one cell covers the key beneath it exactly.
    overlay->setFrameShape(QFrame::NoFrame);
    QPalette p = overlay->palette();
    p.setColor(QPalette::Base, Farben::ole(0x8000000D));
    p.setColor(QPalette::Text, Farben::ole(0x80000008));
    overlay->setPalette(p);
    overlay->viewport()->installEventFilter(filter);
    // Hidden until overlayLegen places it over a cell.
    overlay->hide();
}

void masseSetzen(QTableWidget *g)
{
    // A sixth of the grid's height in twips, halves rounded to even: 3300 twips gives rows of 550.
    const int zeile = Lage::pixel(runden(Lage::hoehe(g) / 6));
    // Minimum section sizes are lowered first, so small rows and the zero-width ID column are not
    // raised to the header's minimum.
    g->verticalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setDefaultSectionSize(zeile);
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHeight(r, zeile);
    const int spalte = Lage::pixel(runden(Lage::breite(g) / 5.02));
    g->horizontalHeader()->setMinimumSectionSize(0);
    g->horizontalHeader()->setDefaultSectionSize(spalte);
    for (int c = 1; c <= 5; ++c)
        g->setColumnWidth(c, spalte);
    g->setColumnWidth(0, 0);
}

void artikelTastenLaden(QTableWidget *g, const QString &wg)
{
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT ID, SP1, SP2, SP3, SP4, SP5 FROM ArtikelTasten WHERE WG = ? ORDER BY ID"), {wg});
        // Runs only after the query has returned, so on a database error the grid keeps its old
        // keys. clearContents keeps the row count, and setRowCount then sets it.
        g->clearContents();
        g->setRowCount(rs.anzahl());
        for (int r = 0; r < rs.anzahl(); ++r)
            for (int c = 0; c <= 5; ++c) {
                QTableWidgetItem *z = zelle(g, r, c);
                z->setText(rs.wert(r, c).toString());
                z->setTextAlignment(Qt::AlignCenter);
            }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void overlayLegen(QTableWidget *g, QTableWidget *overlay, int zeile, int spalte)
{
    g->setCurrentCell(zeile, spalte);
    // Every key column has the width of column 1, so that width fits any cell.
    overlay->setColumnWidth(0, g->columnWidth(1));
    overlay->setRowHeight(0, g->rowHeight(zeile));
    QTableWidgetItem *z = zelle(overlay, 0, 0);
    z->setTextAlignment(Qt::AlignCenter);
    z->setText(zellText(g, zeile, spalte));
    const QTableWidgetItem *unter = g->item(zeile, spalte);
    // The stored Satz makes the overlay draw exactly the layout the grid computed with all its
    // keys, which a one-cell table could not work out alone.
    z->setData(EckRolle, unter ? unter->data(EckRolle) : QVariant());
    z->setData(SatzRolle, QVariant::fromValue(tastenSatz(g, g->model()->index(zeile, spalte))));
    const QRect zr = g->visualRect(g->model()->index(zeile, spalte));
    // Grid position plus viewport offset plus cell rectangle places the overlay in the coordinates
    // of the surface that panelBauen makes both tables children of.
    overlay->setGeometry(g->x() + g->viewport()->x() + zr.x(), g->y() + g->viewport()->y() + zr.y(), zr.width(),
                         zr.height());
    overlay->show();
}

QLineEdit *pluFeld(QVector<QLineEdit *> &felder, QTableWidget *g, int r, int c, const QString &plu,
                   const QColor &farbe)
{
    QLineEdit *vorlage = felder.at(0);
    // Named after its index in felder, after the template at 0.
    auto *box = neu<QLineEdit>(vorlage->parentWidget(), arrayName(QStringLiteral("Text1"), felder.size()));
    box->setFont(vorlage->font());
    // An eight-digit PLU stands whole: the box grows to the right, over the key's corner only.
    box->resize(std::max(vorlage->width(), pluBreite(plu)), vorlage->height());
    box->setFrame(false);
    // Clicks pass through to the grid cell underneath.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setText(plu);
    QPalette p = box->palette();
    // Shown only, on both screens (the key layout page disables it): in every state the colour
    // that reads on the key.
    for (QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(gruppe, QPalette::Base, farbe);
        p.setColor(gruppe, QPalette::Text, Farben::schriftAuf(farbe));
    }
    box->setPalette(p);
    const QRect zr = g->visualRect(g->model()->index(r, c));
    // Placed 50 units in from the cell's top-left corner, mapped as overlayLegen does; pluEcke
    // leaves the same room in the caption.
    box->move(g->x() + g->viewport()->x() + zr.x() + Lage::pixel(50),
              g->y() + g->viewport()->y() + zr.y() + Lage::pixel(50));
    // The box's width goes onto the cell, so tastenSatz keeps the caption clear of it. The cache
    // key includes the corner, so a new width means a new layout.
    zelle(g, r, c)->setData(EckRolle, box->width());
    felder.append(box);
    return box;
}

double haupttastenAufbauen(QVector<QPushButton *> &tasten, const QStringList &texte, QObject *filter)
{
    // Every key but the template is deleted before the new ones are made.
    while (tasten.size() > 1)
        delete tasten.takeLast();
    QPushButton *vorlage = tasten.at(0);
    // The gap is a sixth of a key's height, in twips.
    const double abstand = Lage::hoehe(vorlage) / 6;
    for (const QString &text : texte) {
        // A long group name wraps and shrinks on its key rather than be clipped at both sides.
        auto *k = neu<Umbruchtaste>(vorlage->parentWidget(), arrayName(QStringLiteral("cmdWG"), int(tasten.size())));
        k->setFocusPolicy(Qt::NoFocus);
        k->setGeometry(vorlage->geometry());
        // The first new key keeps the template's top. Each later one sits a key height plus the
        // gap below the one before.
        if (tasten.size() > 1) {
            QPushButton *davor = tasten.last();
            Lage::oben(k, Lage::oben(davor) + Lage::hoehe(davor) + abstand);
        }
        beschriften(k, text);
        Farben::hintergrund(k, Farben::TasteNormal);
        schrift(k, QStringLiteral("Tahoma"), 9);
        k->setMouseTracking(true);
        k->installEventFilter(filter);
        k->show();
        tasten.append(k);
    }
    return abstand;
}

void scrollbereich(QScrollBar *s, int anzahl, double tastenHoehe, double abstand)
{
    s->setMinimum(0);
    // How far the stack overshoots the bar: 10 keys of 600 twips with 9 gaps of 100 over a
    // 5000-twip bar give 6000 + 900 − 5000 = 1900. The result is 0 when all fit, and also for no
    // keys.
    s->setMaximum(qMax(0, runden(anzahl * tastenHoehe + (anzahl - 1) * abstand - Lage::hoehe(s))));
    // Both the arrow step and the page step are half a key.
    s->setSingleStep(runden(tastenHoehe / 2));
    s->setPageStep(runden(tastenHoehe / 2));
}

void stapeln(const QVector<QPushButton *> &tasten, double oben, double abstand)
{
    // Key n's top depends on key n−1, so they are set in order, skipping the template.
    for (int n = 1; n < tasten.size(); ++n) {
        QPushButton *k = tasten.at(n);
        if (n == 1) {
            Lage::oben(k, oben);
        } else {
            QPushButton *davor = tasten.at(n - 1);
            Lage::oben(k, Lage::oben(davor) + Lage::hoehe(davor) + abstand);
        }
    }
}

void ueberfahren(const QVector<QPushButton *> &tasten, int i, int gewaehlt)
{
    tasteUnterMaus(tasten, i, 1);
    // The selected key is painted selected again after the hover, so hovering over it does not
    // hide the selection. 0, the template, or an out-of-range value means none is selected.
    if (gewaehlt > 0 && gewaehlt < tasten.size())
        Farben::hintergrund(tasten.at(gewaehlt), Farben::TasteGewaehlt);
}

void waehlen(const QVector<QPushButton *> &tasten, int i)
{
    for (int k = 1; k < tasten.size(); ++k)
        Farben::hintergrund(tasten.at(k), k == i ? Farben::TasteGewaehlt : Farben::TasteNormal);
}

void hoverLoeschen(const QVector<QPushButton *> &tasten)
{
    for (int k = 1; k < tasten.size(); ++k)
        if (Farben::hintergrundVon(tasten.at(k)) == Farben::TasteUnterMaus)
            Farben::hintergrund(tasten.at(k), Farben::TasteNormal);
}

bool ueberHintergrund(QWidget *flaeche, QEvent *e)
{
    // e must be a mouse event, since the cast is unchecked. childAt returns null where no child
    // lies under the point.
    return !flaeche->childAt(static_cast<QMouseEvent *>(e)->position().toPoint());
}

} // namespace Tastenraster
