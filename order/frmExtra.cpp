/*
 * The extras dialog is a fixed-size box centred on the main window's client area. It shows the
 * dish line from OffeneTische above a two-column list of the articles in group "Extra", and each
 * touch on a row toggles that row's tick. Touches reach the list's viewport through the event
 * filter and go to zeileBeruehrt, which asks ExtraGewaehlt whether that PLU is already chosen for
 * the dish's RegID and refuses it if so. "Ok" passes the ticked PLUs with the dish ID to
 * ExtrasEintragen before accepting; "Abbrechen" rejects and writes nothing.
 */
#include "order/frmExtra.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Steuerelemente.h"
#include "order/frmTastenBasis.h"
#include "order/mdlDatenbanken.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Each row keeps its PLU in column 0 under this role, apart from the shown caption, so the
// duplicate check and ExtraEintragen read it without parsing text.
constexpr int PLURolle = Qt::UserRole + 1;
// Set as the last step of construction and cleared in the destructor only while it still points to
// that dialog, so a newer dialog's entry is not wiped by an older one.
frmExtra *g_offen = nullptr;

} // namespace

frmExtra::frmExtra(qint64 gerichtId, qint64 gerichtRegId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_id(gerichtId), m_regId(gerichtRegId)
{
    setObjectName(QStringLiteral("frmExtra"));
    setWindowTitle(QStringLiteral("Extra"));
    setModal(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10.5);
    setFont(f);

    lblPosten = new QLabel(this);
    lblPosten->setObjectName(QStringLiteral("lblPosten"));
    lblPosten->setWordWrap(true);
    lblPosten->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont pf(QStringLiteral("Tahoma"));
    pf.setPointSizeF(12);
    pf.setBold(true);
    lblPosten->setFont(pf);
    // A failed query leaves the label empty; auslegen then hides it and the list starts at the top
    // margin.
    try {
        const Datensatz d = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Station, Tisch, Menge_Text, Gericht FROM OffeneTische WHERE ID = ?"), {gerichtId});
        if (d.anzahl() > 0)
            lblPosten->setText(frmTastenBasis::Posten(d.wert(0, 0).toString(), d.wert(0, 1).toString(),
                                                      d.wert(0, 2).toString(), d.wert(0, 3).toString()));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ListViewExtra = new QTreeWidget(Frame1);
    ListViewExtra->setObjectName(QStringLiteral("ListViewExtra"));
    QFont lf(QStringLiteral("Arial"));
    lf.setPointSizeF(14.25);
    ListViewExtra->setFont(lf);
    ListViewExtra->setRootIsDecorated(false);
    ListViewExtra->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewExtra->setEditTriggers(QAbstractItemView::NoEditTriggers); // captions are never edited
    ListViewExtra->setAllColumnsShowFocus(true);
    ListViewExtra->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListViewExtra->header()->setStretchLastSection(false);
    // A long extra's name wraps onto further lines of its row.
    Steuerelemente::umbrechen(ListViewExtra);
    // Presses on the viewport are taken by eventFilter, so the tree's own click handling never
    // changes a tick.
    ListViewExtra->viewport()->installEventFilter(this);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    for (QPushButton *b : {cmdOk, cmdAbbrechen}) {
        b->setAutoDefault(false); // Enter belongs to the order screen's keyboard poll
        // Mouse tracking delivers moves with no button held, which markieren needs for the hover
        // colour.
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    setMouseTracking(true);
    installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // Writing comes before accept, so once the dialog returns accepted the extras are already
        // stored.
        ExtraEintragen();
        accept();
    });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // Must follow the label's text, whose height is measured here, and precede the filling, which
    // sizes columns from the list width set here.
    auslegen();
    ListViewExtraFuelen();
    g_offen = this;
}

frmExtra::~frmExtra()
{
    if (g_offen == this)
        g_offen = nullptr;
}

frmExtra *frmExtra::offen()
{
    return g_offen;
}

// The unit g is a fortieth of the height. Example: a 1000×800 client area gives a 400×480 dialog
// and g = 12, so the inner width is 376, the frame ends at 396, and the 48-high buttons sit at
// 408, leaving 24 below.
void frmExtra::auslegen()
{
    const QRect m = Hauptfenster::clientBereich();
    const int breite = int(m.width() * 0.4);
    const int hoehe = int(m.height() * 0.6);
    setFixedSize(breite, hoehe);
    move(m.left() + m.width() / 2 - breite / 2, m.top() + m.height() / 2 - hoehe / 2);
    const double g = hoehe / 40.0;
    // The dish above the list, whole; the list takes the rest.
    const int innen = qRound(breite - 2 * g);
    // On a word-wrapping label, heightForWidth gives the height the whole text needs at that
    // width.
    const int posten = lblPosten->text().isEmpty() ? 0 : lblPosten->heightForWidth(innen);
    lblPosten->setGeometry(qRound(g), qRound(g), innen, posten);
    lblPosten->setVisible(posten > 0);
    const int oben = qRound(g) + (posten > 0 ? posten + qRound(g) : 0);
    Frame1->setGeometry(qRound(g), oben, innen, qRound(hoehe - 7 * g) - oben);
    ListViewExtra->setGeometry(0, 0, Frame1->width(), Frame1->height());
    const int knopfBreite = Masse::px(1300);
    // Ok is right-aligned with the frame's edge; Abbrechen sits one g to its left at the same
    // height.
    cmdOk->setGeometry(Frame1->x() + Frame1->width() - knopfBreite, qRound(Frame1->y() + Frame1->height() + g),
                       knopfBreite, qRound(4 * g));
    cmdAbbrechen->setGeometry(cmdOk->x() - qRound(g) - knopfBreite, cmdOk->y(), knopfBreite, cmdOk->height());
    Farben::hintergrund(this, Farben::FormHintergrund);
    Farben::hintergrund(cmdOk, Farben::TasteNormal);
    Farben::hintergrund(cmdAbbrechen, Farben::TasteNormal);
}

// Every result row becomes a list row, in rowid order; the caption is set only when both PLU and
// name are non-NULL.
void frmExtra::ListViewExtraFuelen()
{
    ListViewExtra->clear();
    ListViewExtra->setColumnCount(2);
    ListViewExtra->setHeaderLabels({QString(), QStringLiteral("Extra")});
    const int w = ListViewExtra->width();
    // The names wrap beside the scroll bar, never under it, and need no sideways scrolling.
    const int innen = w - 2 * ListViewExtra->frameWidth()
                      - ListViewExtra->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListViewExtra);
    ListViewExtra->setColumnWidth(0, int(w * 0.08));
    // std::max keeps the name column at least one pixel wide when the list is narrower than the
    // check column plus the scroll bar.
    ListViewExtra->setColumnWidth(1, std::max(1, innen - int(w * 0.08)));
    try {
        const Datensatz ds = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT PLU, Gericht FROM Artikelgruppe WHERE WG = ? ORDER BY rowid"), {QStringLiteral("Extra")});
        for (int i = 0; i < ds.anzahl(); ++i) {
            auto *zeile = new QTreeWidgetItem(ListViewExtra);
            // Not user-checkable: every touch goes through zeileBeruehrt, so it counts once.
            zeile->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            zeile->setCheckState(0, Qt::Unchecked);
            zeile->setData(0, PLURolle, ds.wert(i, QStringLiteral("PLU")).toString());
            const QVariant gericht = ds.wert(i, QStringLiteral("Gericht"));
            if (!ds.wert(i, QStringLiteral("PLU")).isNull() && !gericht.isNull())
                zeile->setText(1, gericht.toString());
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

// Only a definite "already chosen" becomes true; both "not chosen" and no answer become nullopt,
// so callers treat them alike through value_or(false).
std::optional<bool> frmExtra::ListViewExtraPrueffenPLU(const QString &VarPLULokal)
{
    const std::optional<bool> gewaehlt = mdlDatenbanken::ExtraGewaehlt(m_regId, VarPLULokal);
    if (gewaehlt && *gewaehlt)
        return true;
    return std::nullopt;
}

void frmExtra::zeileBeruehrt(QTreeWidgetItem *zeile)
{
    if (!zeile)
        return;
    if (ListViewExtraPrueffenPLU(zeile->data(0, PLURolle).toString()).value_or(false)) {
        Meldung::hinweis(QStringLiteral("'") + zeile->text(1) + QStringLiteral("'")
                         + QStringLiteral(" ist für dieses Gericht bereits gewählt"));
        // A duplicate is unticked rather than toggled, so it can never end up among the written
        // PLUs.
        zeile->setCheckState(0, Qt::Unchecked);
        return;
    }
    zeile->setCheckState(0, zeile->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Collects the PLUs of the ticked rows in list order; with nothing ticked an empty list is still
// handed on.
void frmExtra::ExtraEintragen()
{
    QStringList plus;
    for (int i = 0; i < ListViewExtra->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *zeile = ListViewExtra->topLevelItem(i);
        if (zeile->checkState(0) == Qt::Checked)
            plus << zeile->data(0, PLURolle).toString();
    }
    mdlDatenbanken::ExtrasEintragen(m_id, plus);
}

// Highlights at most one button; nullptr puts both back to the normal colour.
void frmExtra::markieren(QPushButton *b)
{
    Farben::hintergrund(cmdOk, b == cmdOk ? Farben::TasteUnterMaus : Farben::TasteNormal);
    Farben::hintergrund(cmdAbbrechen, b == cmdAbbrechen ? Farben::TasteUnterMaus : Farben::TasteNormal);
}

bool frmExtra::eventFilter(QObject *o, QEvent *e)
{
    // A double touch arrives as a press and a double click: each is one touch.
    if (o == ListViewExtra->viewport()
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        auto *m = static_cast<QMouseEvent *>(e);
        if (QTreeWidgetItem *zeile = ListViewExtra->itemAt(m->position().toPoint())) {
            ListViewExtra->setCurrentItem(zeile);
            zeileBeruehrt(zeile);
        }
        // Consumed even when no row is hit, so the tree never handles a press itself.
        return true;
    }
    // Moves over a button highlight it; moves over the dialog's own background clear the
    // highlight.
    if (e->type() == QEvent::MouseMove) {
        if (o == cmdOk)
            markieren(cmdOk);
        else if (o == cmdAbbrechen)
            markieren(cmdAbbrechen);
        else if (o == this)
            markieren(nullptr);
    }
    return QDialog::eventFilter(o, e);
}
