/*
 * Runs the reports page: a tree of report names read from the Berichte table on the left, and a
 * strip with the title label, two date pickers, a waiter combo box and two buttons. Clicking a
 * tree entry writes its name into lblBericht and shows or hides controls through
 * VorschauDefinieren. The buttons then read that title to decide which report singleton to run.
 * einrichten must run once after construction to size the page and set its defaults. Each
 * non-spontaneous show rebuilds the tree, and focus changes on the tree recolour the current
 * entry.
 */
#include "reports/frmBerichte.h"

#include "common/Bericht.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Lesbarkeit.h"
#include "common/Meldung.h"
#include "common/Namen.h"
#include "common/Steuerelemente.h"
#include "common/Uhr.h"
#include "common/Umbruchknopf.h"
#include "order/frmRaum.h"
#include "reports/Berichtsdaten.h"
#include "reports/frmStornobericht.h"
#include "reports/ReportKellnerBericht.h"
#include "reports/ReportUmsatzbericht.h"
#include "reports/ReportUmsatzberichtDetails.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Lage;
using Steuerelemente::neu;

namespace {

// Both the first combo entry and the sentinel that cmdDrucken_Click compares against,
// case-sensitively, so "alle kellner" is treated as a waiter's name.
const QString AlleKellner = QStringLiteral("alle Kellner");

// Sets only the WindowText role, taking the colour from an OLE colour value through Farben::ole.
void textfarbe(QWidget *w, qint64 ole)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Farben::ole(ole));
    w->setPalette(p);
}

} // namespace

// auslegen needs the main window and frmRaum sizes, and VorschauDefinieren sets the title that
// cmdDrucken_Click later reads. Setting the dates can fire dateChanged and so run zeitraumPruefen.
void frmBerichte::einrichten()
{
    auslegen();
    ComboKellnerfuelen();
    VorschauDefinieren(QStringLiteral("Kellnerbericht"));
    DTPickerStartdatum->setDate(Uhr::heute());
    DTPickerEnddatum->setDate(Uhr::heute());
}

// Creates the controls and connections; the page, tree and strip get their sizes only in auslegen.
frmBerichte::frmBerichte(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmBerichte"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);

    TreeViewBerichte = neu<QTreeWidget>(this, QStringLiteral("TreeViewBerichte"));
    TreeViewBerichte->setHeaderHidden(true);
    TreeViewBerichte->setColumnCount(1);
    Steuerelemente::schrift(TreeViewBerichte, QStringLiteral("Arial"), 12);
    // The filter watches focus in and out, so the current entry's colours follow the tree's focus.
    TreeViewBerichte->installEventFilter(this);
    // Only a mouse click changes the chosen report; the slot ignores a null item.
    connect(TreeViewBerichte, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *i) { TreeViewBerichte_NodeClick(i); });

    PictureBerichte = neu<QFrame>(this, QStringLiteral("PictureBerichte"));
    Farben::hintergrund(PictureBerichte, Farben::TasteNormal);

    lblBericht = neu<QLabel>(PictureBerichte, QStringLiteral("lblBericht"));
    lblBericht->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Steuerelemente::schrift(lblBericht, QStringLiteral("Arial"), 15.75, true);
    Farben::hintergrund(lblBericht, 0x80000013);
    textfarbe(lblBericht, 0x8000000E);

    // A label sized to its text by anpassen and placed by its left and top edges only.
    auto beschriftung = [this](const QString &name, const QString &text, double l, double o) {
        auto *lbl = neu<QLabel>(PictureBerichte, name);
        lbl->setText(text);
        Steuerelemente::schrift(lbl, QStringLiteral("Arial"), 12);
        Farben::hintergrund(lbl, Farben::TasteNormal);
        anpassen(lbl);
        links(lbl, l);
        oben(lbl, o);
        return lbl;
    };
    auto datum = [this](const QString &name, double l, double o, double b, double h) {
        auto *d = neu<QDateEdit>(PictureBerichte, name);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        Steuerelemente::schrift(d, QStringLiteral("Arial"), 12);
        Steuerelemente::kalender(d);
        setzen(d, l, o, b, h);
        return d;
    };
    lblStartdatum = beschriftung(QStringLiteral("lblStartdatum"), QStringLiteral("Startdatum:"), 2160, 720);
    DTPickerStartdatum = datum(QStringLiteral("DTPickerStartdatum"), 3630, 660, 1880, 420);
    lblEnddatum = beschriftung(QStringLiteral("lblEnddatum"), QStringLiteral("Enddatum:"), 2250, 1320);
    DTPickerEnddatum = datum(QStringLiteral("DTPickerEnddatum"), 3630, 1230, 1875, 420);
    lblKellner = beschriftung(QStringLiteral("lblKellner"), QStringLiteral("Kellner:"), 2640, 1890);
    ComboKellner = neu<QComboBox>(PictureBerichte, QStringLiteral("ComboKellner"));
    // Editable, so a name missing from the list can be typed; NoInsert keeps typed text out of the
    // list.
    ComboKellner->setEditable(true);
    ComboKellner->setInsertPolicy(QComboBox::NoInsert);
    // The typed text is passed on as typed: no completion, and Enter does not swap it for a
    // list entry that differs in letter case ("alle kellner" is a name, not all waiters).
    ComboKellner->setCompleter(nullptr);
    // Lets entries with equal display text coexist; each keeps its own stored name as item data.
    ComboKellner->setDuplicatesEnabled(true);
    Steuerelemente::schrift(ComboKellner, QStringLiteral("Arial"), 12);
    setzen(ComboKellner, 3630, 1800, 2115, 390);
    Lesbarkeit::auswahlliste(ComboKellner);
    cmdDrucken = neu<Umbruchtaste>(PictureBerichte, QStringLiteral("cmdDrucken"));
    setzen(cmdDrucken, 6850, 1000, 2060, 600);
    cmdUmsatzDetails = neu<Umbruchtaste>(PictureBerichte, QStringLiteral("cmdUmsatzDetails"));
    setzen(cmdUmsatzDetails, 6850, 1800, 2060, 600);
    // The form's own font, no smaller than the order grid's rows; a long caption takes two lines.
    for (QPushButton *k : {cmdDrucken, cmdUmsatzDetails}) {
        Steuerelemente::schrift(k, QStringLiteral("MS Sans Serif"), 8.25);
        Lesbarkeit::mindestens(k);
    }

    connect(DTPickerStartdatum, &QDateEdit::dateChanged, this, &frmBerichte::DTPickerStartdatum_Change);
    connect(DTPickerEnddatum, &QDateEdit::dateChanged, this, &frmBerichte::DTPickerEnddatum_Change);
    connect(cmdDrucken, &QPushButton::clicked, this, &frmBerichte::cmdDrucken_Click);
    connect(cmdUmsatzDetails, &QPushButton::clicked, this, &frmBerichte::cmdUmsatzDetails_Click);
}

void frmBerichte::auslegen()
{
    const Hauptfenster *m = Hauptfenster::instanz();
    // Full main-window height, and its width minus the navigation panel.
    setzen(this, 0, 0, m->ScaleWidth() - Hauptfenster::navigationsBreite(), m->ScaleHeight());
    // The tree's width is a quarter of frmRaum's inner width, not of this page.
    setzen(TreeViewBerichte, 0, 0, innenBreite(frmRaum::instanz()) / 4, innenHoehe(this));
    // The strip starts at the tree's right edge and takes a quarter of the main window's height.
    setzen(PictureBerichte, links(TreeViewBerichte) + breite(TreeViewBerichte), 0, breite(this) - breite(TreeViewBerichte),
           m->ScaleHeight() / 4);
    setzen(lblBericht, 0, 0, breite(PictureBerichte), 465);
}

void frmBerichte::BerichteTreeView()
{
    try {
        // Ordered by rowid, so the list keeps the table's row order. Only the three names
        // VorschauDefinieren knows change the controls.
        const Datensatz berichte = Datenbank::instanz().abfrage(QStringLiteral("SELECT Bericht FROM Berichte ORDER BY rowid"));
        // Each call rebuilds the list from scratch. If the query throws, the previous entries
        // stay.
        TreeViewBerichte->clear();
        auto *wurzel = new QTreeWidgetItem(TreeViewBerichte, QStringList{QStringLiteral("Berichte")});
        wurzel->setData(0, Qt::UserRole, QStringLiteral("B"));
        for (int i = 0; i < berichte.anzahl(); ++i)
            new QTreeWidgetItem(wurzel, QStringList{berichte.wert(i, 0).toString()});
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmBerichte::ComboKellnerfuelen()
{
    try {
        const Datensatz kellner = Datenbank::instanz().abfrage(QStringLiteral("SELECT Mitarbeiter FROM Kellner ORDER BY ID"));
        const Namen::Unterscheidung namen = Namen::Unterscheidung::ausKellner();
        ComboKellner->clear();
        // The first entry carries no item data, which gewaehlterKellner relies on when it skips
        // index 0.
        ComboKellner->addItem(AlleKellner);
        // Look-alike names show their staff numbers; the report filters by the stored name, so
        // people of the very same name are one choice, with all their numbers: their lines
        // cannot be told apart.
        QSet<QString> schon;
        // Ordered by ID, so the first row of each stored name decides that name's position.
        for (int i = 0; i < kellner.anzahl(); ++i) {
            const QString name = kellner.wert(i, 0).toString();
            if (schon.contains(name))
                continue;
            schon.insert(name);
            // The display text may carry staff numbers, while the item data keeps the stored name
            // that the report filters on.
            ComboKellner->addItem(namen.angezeigt(name), name);
        }
        ComboKellner->setEditText(AlleKellner);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

// An unknown name, such as the root "Berichte", changes only the title; the controls stay as the
// previous choice left them.
void frmBerichte::VorschauDefinieren(const QString &VarNode)
{
    lblBericht->setText(VarNode);
    if (VarNode == QLatin1String("Kellnerbericht")) {
        lblKellner->show();
        ComboKellner->show();
        cmdDrucken->show();
        cmdDrucken->setText(QStringLiteral("Anzeigen"));
        cmdUmsatzDetails->hide();
    } else if (VarNode == QLatin1String("Umsatzbericht")) {
        lblKellner->hide();
        ComboKellner->hide();
        cmdDrucken->show();
        cmdDrucken->setText(QStringLiteral("Gesamtumsatz Anzeigen"));
        cmdUmsatzDetails->show();
        cmdUmsatzDetails->setText(QStringLiteral("Tagesumsätze Anzeigen"));
    } else if (VarNode == QLatin1String("Stornobericht")) {
        lblKellner->show();
        ComboKellner->show();
        cmdDrucken->show();
        cmdDrucken->setText(QStringLiteral("Anzeigen "));
        cmdUmsatzDetails->hide();
    }
}

// Example: strip height H=1000, T=0, L=2000, W=6000 and page height P=8000 give top 1250, width
// 3000 and left 3500. The height is min(8000-1000-111.1, 8000-1250) = 6750.
void frmBerichte::BerichtePositionieren(Bericht &frameBericht)
{
    const double H = hoehe(PictureBerichte), T = oben(PictureBerichte), L = links(PictureBerichte);
    const double W = breite(PictureBerichte), P = hoehe(this);
    const double oben = H + T + H / 4;
    const double breite = W / 2;
    const double links = L + (W - breite) / 2;
    // Down to the page's bottom edge, not over the status bar below it.
    const double hoehe = std::min(P - H - H / 9, P - oben);
    frameBericht.fensterSetzen(QRect(qRound(links), qRound(oben), qRound(breite), qRound(hoehe)));
}

void frmBerichte::Form_Activate()
{
    BerichteTreeView();
    // With no root, as when the first activation's query failed, nothing is chosen.
    QTreeWidgetItem *wurzel = TreeViewBerichte->topLevelItem(0);
    if (!wurzel)
        return;
    wurzel->setExpanded(true);
    // Without a report row there is no entry to choose: the title stays as it was.
    QTreeWidgetItem *erster = wurzel->child(0);
    if (!erster)
        return;
    // Scrolls to the last entry before making the first one current.
    TreeViewBerichte->scrollToItem(wurzel->child(wurzel->childCount() - 1));
    TreeViewBerichte->setCurrentItem(erster);
    // The colours depend on whether the tree holds focus at this moment.
    auswahlFaerben(TreeViewBerichte->hasFocus());
    VorschauDefinieren(erster->text(0));
}

void frmBerichte::TreeViewBerichte_NodeClick(QTreeWidgetItem *Node)
{
    if (Node)
        VorschauDefinieren(Node->text(0));
}

void frmBerichte::DTPickerStartdatum_Change()
{
    // The flag tells zeitraumPruefen which of the two pickers changed.
    Berichtsdaten::zeitraumPruefen(DTPickerStartdatum, DTPickerEnddatum, true);
}
QString frmBerichte::gewaehlterKellner() const
{
    // findText matches the display text exactly and case-sensitively, so the result maps a shown
    // entry back to its stored name.
    const QString text = ComboKellner->currentText();
    const int gewaehlt = ComboKellner->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An index above 0 skips "alle Kellner", which has no data; typed text that matches no entry
    // is returned unchanged.
    return gewaehlt > 0 ? ComboKellner->itemData(gewaehlt).toString() : text;
}

void frmBerichte::DTPickerEnddatum_Change()
{
    Berichtsdaten::zeitraumPruefen(DTPickerStartdatum, DTPickerEnddatum, false);
}

void frmBerichte::cmdDrucken_Click()
{
    // The title label alone decides which report runs; a title matching none of the three does
    // nothing.
    const QString bericht = lblBericht->text();
    const QDate von = DTPickerStartdatum->date(), bis = DTPickerEnddatum->date();
    if (bericht == QLatin1String("Kellnerbericht")) {
        const QString kellner = gewaehlterKellner();
        if (kellner == AlleKellner)
            ReportKellnerBericht::instanz().BerichtAlleKellner(von, bis);
        else
            ReportKellnerBericht::instanz().BerichtEinKellner(kellner, von, bis);
    } else if (bericht == QLatin1String("Stornobericht")) {
        // The cancellations report opens its own modal dialog and does not use the dates chosen
        // here.
        frmStornobericht dialog(this);
        dialog.exec();
    } else if (bericht == QLatin1String("Umsatzbericht")) {
        ReportUmsatzbericht::instanz().BerichtUmsatz(von, bis);
    }
}

void frmBerichte::cmdUmsatzDetails_Click()
{
    // Only equal dates are refused; this check does not look at their order.
    if (DTPickerStartdatum->date() == DTPickerEnddatum->date()) {
        Meldung::hinweis(QStringLiteral("Der ausgewählte Zeitraum muss mehr als ein Tag sein"));
        return;
    }
    // Runs only while the turnover report is the chosen one; elsewhere this button is hidden.
    if (lblBericht->text() == QLatin1String("Umsatzbericht"))
        ReportUmsatzberichtDetails::instanz().BerichtUmsatzDetails(DTPickerStartdatum->date(), DTPickerEnddatum->date());
}

void frmBerichte::showEvent(QShowEvent *e)
{
    // Spontaneous shows, which the window system sends, do not reload the list.
    QWidget::showEvent(e);
    // The navigation panel shows the page; showing it is its activation.
    if (!e->spontaneous())
        Form_Activate();
}

void frmBerichte::auswahlFaerben(bool fokus)
{
    // Every entry is first reset to the default brushes, so only the current one stays coloured.
    for (QTreeWidgetItemIterator it(TreeViewBerichte); *it; ++it) {
        (*it)->setBackground(0, QBrush());
        (*it)->setForeground(0, QBrush());
    }
    QTreeWidgetItem *gewaehlt = TreeViewBerichte->currentItem();
    if (!gewaehlt)
        return;
    // Background and text colours switch with the tree's focus state.
    gewaehlt->setBackground(0, Farben::ole(fokus ? 0x80000005 : 0x8000000D));
    gewaehlt->setForeground(0, Farben::ole(fokus ? 0x80000012 : 0x80000005));
}

bool frmBerichte::eventFilter(QObject *o, QEvent *e)
{
    // The event is still passed on, so normal focus handling continues after the recolouring.
    if (o == TreeViewBerichte && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        auswahlFaerben(e->type() == QEvent::FocusIn);
    return QWidget::eventFilter(o, e);
}
