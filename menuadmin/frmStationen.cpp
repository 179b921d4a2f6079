/*
 * Builds the stations administration pane on two tabs: the first lists the stations with their
 * settled day turnover from the Stationen table, and the second shows the chosen station's room
 * picture with its table boxes. Switching tabs makes the list's current row the program's current
 * station; on the second tab, the station's tables are then reloaded through
 * mdlDatenbanken::TischeLaden, and each new box is handed to tischAngelegt. Every box is filtered
 * here. A press either starts a drag, shown by an outline frame and applied at the drop, or, with
 * the pointer on a box's right or bottom band, a resize. Positions and sizes go to TabellePicTisch
 * in twips.
 */
#include "menuadmin/frmStationen.h"

#include "common/Bildfeld.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/SSTab.h"
#include "common/Steuerelemente.h"
#include "menuadmin/mdlVerwalltung.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {

// The pseudo table of the checkout; no real table may carry its name.
bool istZahlen(const QString &name)
{
    return name.compare(QStringLiteral("Zahlen"), Qt::CaseInsensitive) == 0;
}
} // namespace

void frmStationen::einrichten()
{
    mdlVerwalltung::StationenPositionieren();
    ListeFuelen();
}

frmStationen::frmStationen(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmStationen"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    // A fixed starting geometry only; einrichten positions the pane through
    // StationenPositionieren.
    setGeometry(0, 0, 600, 450);

    SSTabStationen = new SSTab({QStringLiteral("Stationen"), QStringLiteral("Stationsdetails")}, this);
    SSTabStationen->setObjectName(QStringLiteral("SSTabStationen"));

    ListViewStationen = neu<QTreeWidget>(SSTabStationen->seite(0), QStringLiteral("ListViewStationen"));
    ListViewStationen->setRootIsDecorated(false);
    ListViewStationen->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewStationen->setAllColumnsShowFocus(true);
    ListViewStationen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitterlinien(ListViewStationen);
    // A third of the list each, whatever the list's width.
    ListViewStationen->header()->setSectionResizeMode(QHeaderView::Stretch);

    picLokal = neu<QFrame>(SSTabStationen->seite(1), QStringLiteral("picLokal"));
    imgLokal = neu<Bildfeld>(picLokal, QStringLiteral("imgLokal"));

    // picTisch[0] is a hidden template box, and real tables start at index 1; this is why
    // markierungSetzen needs at least two entries and a drop onto index 0 is refused.
    auto *vorlage = new TischBild(picLokal);
    vorlage->setObjectName(arrayName(QStringLiteral("picTisch"), 0));
    vorlage->hide();
    picTisch.append(vorlage);

    lblmarkierung = neu<QLabel>(picLokal, QStringLiteral("lblmarkierung"));
    lblmarkierung->setAutoFillBackground(true);
    Farben::hintergrund(lblmarkierung, 0x80000002);
    Lage::breite(lblmarkierung, 165);
    Lage::hoehe(lblmarkierung, 165);
    lblmarkierung->hide();

    m_ziehRahmen = neu<QFrame>(picLokal, QStringLiteral("ziehRahmen"));
    m_ziehRahmen->setFrameShape(QFrame::Box);
    // Being transparent for mouse events, the outline is also skipped by childAt, so a drop finds
    // the box or picture beneath it.
    m_ziehRahmen->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ziehRahmen->hide();

    connect(SSTabStationen, &SSTab::tabGewechselt, this, &frmStationen::SSTabStationen_Click);
}

QWidget *frmStationen::tischBehaelter()
{
    return picLokal;
}

void frmStationen::tischAngelegt(TischBild *bild)
{
    // Mouse tracking sends moves without a pressed button to bewegt as well, so the resize cursor
    // appears while the pointer merely hovers over an edge band.
    bild->setMouseTracking(true);
    bild->installEventFilter(this);
}

void frmStationen::ListeFuelen()
{
    QTreeWidget *l = ListViewStationen;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Station, abger_Tagesumsatz FROM Stationen ORDER BY rowid"));
        l->clear();
        l->setColumnCount(3);
        l->setHeaderLabels(
            {QStringLiteral("Station"), QStringLiteral("offene Bestellungen"), QStringLiteral(" abger. Tagesumsatz")});
        l->headerItem()->setTextAlignment(1, Qt::AlignCenter);
        for (int z = 0; z < rs.anzahl(); ++z) {
            auto *zeile = new QTreeWidgetItem(l, {rs.wert(z, QStringLiteral("Station")).toString()});
            const QVariant umsatz = rs.wert(z, QStringLiteral("abger_Tagesumsatz"));
            // A null turnover leaves its cell empty.
            if (!umsatz.isNull())
                zeile->setText(2, umsatz.toString());
        }
        // The first station becomes current, so a tab switch always has one to take while the
        // table has rows.
        if (l->topLevelItemCount() > 0)
            l->setCurrentItem(l->topLevelItem(0));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmStationen::SSTabStationen_Click(int)
{
    // Without a station to choose (an empty station table) the current station stays.
    if (QTreeWidgetItem *gewaehlt = ListViewStationen->currentItem()) {
        Programmzustand::AktuelleStation = gewaehlt->text(0);
        // The position is counted from 1: the first station shows Gastraum.emf, the second
        // Biergarten.emf, and the third an empty picture. From the fourth on, the previous picture
        // stays.
        switch (ListViewStationen->indexOfTopLevelItem(gewaehlt) + 1) {
        case 1:
            imgLokal->ladenOderMelden(QStringLiteral("\\image\\Gastraum.emf"));
            break;
        case 2:
            imgLokal->ladenOderMelden(QStringLiteral("\\image\\Biergarten.emf"));
            break;
        case 3:
            imgLokal->leeren();
            break;
        default:
            break;
        }
    }
    // Tables are loaded only when the details tab is the one shown.
    if (SSTabStationen->Tab() != 1)
        return;
    mdlDatenbanken::TischeLaden(this, Programmzustand::AktuelleStation);
    // The marker is placed after loading, because it follows the box at picTisch[1].
    markierungSetzen();
}

void frmStationen::markierungSetzen()
{
    if (picTisch.size() < 2) {
        lblmarkierung->hide();
        return;
    }
    const TischBild *box = picTisch.at(1);
    const double b = Lage::breite(lblmarkierung);
    const double h = Lage::hoehe(lblmarkierung);
    // The marker's top-left lies one third of its size inside the first table's bottom-right
    // corner. Example: a box at left 1000, top 2000, 600 wide and 400 high, with a 165-square
    // marker, gives a left of 1545 and a top of 2345.
    Lage::links(lblmarkierung, Lage::links(box) + Lage::breite(box) - b / 3);
    Lage::oben(lblmarkierung, Lage::oben(box) + Lage::hoehe(box) - h / 3);
    lblmarkierung->show();
    lblmarkierung->raise();
}

void frmStationen::TabellePicTischSpeichern(const QString &VarPicTischTag, int VarIndex)
{
    // value() yields nullptr for an index out of range, so such a call stores nothing.
    TischBild *box = picTisch.value(VarIndex);
    if (!box)
        return;
    if (istZahlen(VarPicTischTag)) {
        Meldung::hinweis(QStringLiteral("\"Zahlen\" ist der Abrechnungstisch und kann nicht als Tisch gespeichert "
                                        "werden."));
        return;
    }
    try {
        Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("TabellePicTisch"),
                                                    QStringLiteral("Name = ? AND Station = ?"),
                                                    {VarPicTischTag, Programmzustand::AktuelleStation});
        // The row is found by table name and current station; without one, nothing is stored.
        if (!rs.leer()) {
            // A value the box shows unchanged keeps its stored twips: whole pixels would round it.
            const auto setzen = [&rs](const QString &spalte, double twips) {
                const QVariant alt = rs.feld(spalte);
                if (alt.isNull() || Lage::pixel(alt.toDouble()) != Lage::pixel(twips))
                    rs.setzen(spalte, twips);
            };
            setzen(QStringLiteral("Oben"), Lage::oben(box));
            setzen(QStringLiteral("Links"), Lage::links(box));
            setzen(QStringLiteral("Hoehe"), Lage::hoehe(box));
            setzen(QStringLiteral("Breite"), Lage::breite(box));
            rs.speichern();
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
    // The box is repainted even when storing was refused or failed.
    box->update();
}

void frmStationen::zeigerSetzen(int zeiger)
{
    m_zeiger = zeiger;
    switch (zeiger) {
    case 9:
        setCursor(Qt::SizeHorCursor);
        break;
    case 7:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

bool frmStationen::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<TischBild *>(o);
    // Only registered boxes are handled, the template included; their mouse events are swallowed
    // so the box does not process them as well.
    if (!box || !picTisch.contains(box))
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        gedrueckt(box, static_cast<QMouseEvent *>(e));
        return true;
    case QEvent::MouseMove:
        bewegt(box, static_cast<QMouseEvent *>(e));
        return true;
    case QEvent::MouseButtonRelease:
        losgelassen(box, static_cast<QMouseEvent *>(e));
        return true;
    default:
        return QWidget::eventFilter(o, e);
    }
}

void frmStationen::gedrueckt(TischBild *box, QMouseEvent *e)
{
    // The grab offset is kept in twips, relative to the box's own top-left corner.
    GriffX = Lage::twips(qRound(e->position().x()));
    GriffY = Lage::twips(qRound(e->position().y()));
    if (m_zeiger != 0)
        return; // the press starts a resize
    // The press on an ordinary pointer starts a drag; the box stays in place until the drop.
    m_gezogen = box;
    m_ziehRahmen->setGeometry(box->geometry());
}

void frmStationen::bewegt(TischBild *box, QMouseEvent *e)
{
    if (m_gezogen) {
        // Only the outline follows the pointer; the box moves at the drop.
        const QPoint p = picLokal->mapFromGlobal(e->globalPosition().toPoint());
        // The outline is placed so that the point grabbed stays under the pointer.
        m_ziehRahmen->move(p - QPoint(Lage::pixel(GriffX), Lage::pixel(GriffY)));
        m_ziehRahmen->show();
        m_ziehRahmen->raise();
        return;
    }
    update();
    const double x = Lage::twips(qRound(e->position().x()));
    const double y = Lage::twips(qRound(e->position().y()));
    const double w = Lage::breite(box);
    const double h = Lage::hoehe(box);
    // Resizing goes on only while the left button alone is held and an edge cursor is set. The
    // width or height must stay between 200 and 5000 twips, exclusive. When the pointer leaves the
    // box's other extent, the resize ends.
    if (e->buttons() == Qt::LeftButton && m_zeiger != 0) {
        if (GroessenModus == 3 && x > 200 && x < 5000) {
            if (y > 0 && y < h)
                Lage::breite(box, x);
            else
                zeigerSetzen(0);
        } else if (GroessenModus == 4 && y > 200 && y < 5000) {
            if (x > 0 && x < w)
                Lage::hoehe(box, y);
            else
                zeigerSetzen(0);
        }
    } else if (x > w - 100 && x < w - 80) {
        zeigerSetzen(9);
        GroessenModus = 3;
    } else if (y > h - 100 && y < h - 80) {
        zeigerSetzen(7);
        GroessenModus = 4;
    } else {
        zeigerSetzen(0);
    }
    box->update();
}

void frmStationen::losgelassen(TischBild *box, QMouseEvent *e)
{
    if (m_gezogen) {
        fallenlassen(e->globalPosition());
        return;
    }
    // Without a drag, the press started a resize; the new size is stored and the cursor reset.
    zeigerSetzen(0);
    TabellePicTischSpeichern(tag(box), int(picTisch.indexOf(box)));
}

void frmStationen::fallenlassen(const QPointF &global)
{
    TischBild *gezogen = m_gezogen;
    // The drag is cleared first, so it ends even when the drop is refused below.
    m_gezogen = nullptr;
    m_ziehRahmen->hide();
    const QPoint p = picLokal->mapFromGlobal(global.toPoint());
    // A drop outside the picture, or with the picture hidden, leaves the box where it was.
    if (!gezogen || !picLokal->rect().contains(p) || !picLokal->isVisible())
        return;
    QWidget *ziel = picLokal->childAt(p);
    const int gx = Lage::pixel(GriffX);
    const int gy = Lage::pixel(GriffY);
    if (ziel == imgLokal) {
        // Shown until the tab is chosen again; nothing is stored.
        gezogen->move(QPoint(p.x() - gx, p.y() - gy));
        return;
    }
    auto *zielBox = qobject_cast<TischBild *>(ziel);
    const int index = zielBox ? int(picTisch.indexOf(zielBox)) : -1;
    if (index < 1)
        return;
    const QPoint imZiel = zielBox->mapFromGlobal(global.toPoint());
    // The target's position plus the point inside it equals the drop point in the picture's
    // coordinates, so the box lands just as it would on the picture.
    gezogen->move(zielBox->x() + imZiel.x() - gx, zielBox->y() + imZiel.y() - gy);
    // The target and the picture go beneath the other widgets, keeping the moved box above them.
    zielBox->lower();
    imgLokal->lower();
    TabellePicTischSpeichern(tag(zielBox), index);
}
