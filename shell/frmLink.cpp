/*
 * Builds the navigation panel: two headings, "Stationen" and "Verwaltung", each over a column of
 * link buttons cloned from a hidden template at position 0. A click on the second heading asks for
 * the PIN and swaps to the administration links; a click on the first swaps back to the station
 * links. The two layouts are told apart by where the second heading stands. The panel's event
 * filter drives hover and selection colours through VarMausTaste and VarTasteGewaehlt. Station
 * links load the room's tables and check the waiter's rights; administration links check the right
 * of their position and show one administration pane at a time.
 */
#include "shell/frmLink.h"

#include "common/Bilder.h"
#include "common/Bildfeld.h"
#include "common/Farben.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/SSTab.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "common/Umbruchknopf.h"
#include "keyadmin/frmDirektwahltasteVerwaltung.h"
#include "menuadmin/frmSpeisekarte.h"
#include "menuadmin/frmStationen.h"
#include "order/frmRaum.h"
#include "reports/frmBerichte.h"
#include "shell/frmPin2.h"
#include "shell/MDIHauptmenu.h"
#include "staff/frmKellner.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Steuerelemente;
using Programmzustand::AngemeldeterKellnerID;
using Programmzustand::AktuelleStation;

namespace {

const char *const IconLink = "\\icons\\Raum.ico";
const char *const CursorTaste = "\\Cursors\\harrow.cur";

// Each entry pairs the right passed to modRechte::RechtPruefen with the refusal shown when it is
// missing; VerwaltungLinkKlick reads entry index - 1.
struct Verwaltungsrecht {
    const char *recht;
    const char *verweigert;
};

// Administration links by position: the right each needs and its refusal.
const Verwaltungsrecht verwaltungsrechte[6] = {
    {"StationVerwaltung", "Sie haben nicht die nötigen Rechte, um auf die Stations-Verwaltung zuzugreifen"},
    {"MitarbeiterVerwaltung", "Sie haben nicht die nötigen Rechte, um auf die Mitarbeiter-Verwaltung zuzugreifen"},
    {"SpeisekarteVerwaltung", "Sie haben nicht die nötigen Rechte, um auf die Speisekarte-Verwaltung zuzugreifen"},
    {"DirektwahlVerwaltung", "Sie haben nicht die nötigen Rechte, um auf die Direktwahl-Verwaltung zuzugreifen"},
    {"KreditkartenVerwaltung", "Sie haben nicht die nötigen Rechte, um auf die Kreditkarten-Verwaltung zuzugreifen"},
    {"FreieBerichteVerwaltung", "Sie haben nicht die nötigen Rechte, um auf die freien Berichte zuzugreifen"},
};

void schriftgroesse(QWidget *w, double punkt)
{
    // Only the size changes; family and weight stay.
    QFont f = w->font();
    f.setPointSizeF(punkt);
    w->setFont(f);
}

QVector<QWidget *> verwaltungsseiten()
{
    // The fixed order in which the panes are switched; only those already created.
    QVector<QWidget *> s;
    // geladen keeps this from creating a pane only to hide it.
    if (frmStationen::geladen())
        s << frmStationen::instanz();
    if (frmKellner::geladen())
        s << frmKellner::instanz();
    if (frmSpeisekarte::geladen())
        s << frmSpeisekarte::instanz();
    if (frmDirektwahltasteVerwaltung::geladen())
        s << frmDirektwahltasteVerwaltung::instanz();
    if (frmBerichte::geladen())
        s << frmBerichte::instanz();
    return s;
}

} // namespace

void VerwaltungsseiteZeigen(QWidget *seite)
{
    // A null seite hides every created pane; a seite not in the list is still shown.
    for (QWidget *w : verwaltungsseiten())
        if (w != seite)
            w->hide();
    if (seite) {
        seite->show();
        seite->raise();
    }
}

frmLink::frmLink(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmLink"));
    Hauptfenster::navigationSetzen(this);
    // Hidden until the start-up shows it.
    hide();
    setGeometry(0, 0, 100, 450);
    VarMausTaste = QString();

    picOberflaeche = neu<QFrame>(this, QStringLiteral("picOberflaeche"));
    picOberflaeche->setFrameShape(QFrame::Panel);
    picOberflaeche->setFrameShadow(QFrame::Sunken);
    picOberflaeche->setLineWidth(2);
    Farben::hintergrund(picOberflaeche, Farben::FormHintergrund);
    picOberflaeche->setMouseTracking(true);
    picOberflaeche->installEventFilter(this);

    lblOberflaecheLink1 = neu<QLabel>(picOberflaeche, QStringLiteral("lblOberflaecheLink1"));
    lblOberflaecheLink1->setText(QStringLiteral("Stationen"));
    lblOberflaecheLink2 = neu<QLabel>(picOberflaeche, QStringLiteral("lblOberflaecheLink2"));
    lblOberflaecheLink2->setText(QStringLiteral("Verwaltung"));
    for (QLabel *l : {lblOberflaecheLink1, lblOberflaecheLink2}) {
        l->setAlignment(Qt::AlignCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Farben::ole(Farben::Ueberschrift));
        l->setPalette(p);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->resize(90, Lage::pixel(330));
    }

    for (bool verwaltung : {false, true}) {
        auto *vorlage = neu<Umbruchknopf>(
            picOberflaeche, arrayName(verwaltung ? QStringLiteral("cmdVerwaltungLink") : QStringLiteral("cmdStationenLink"), 0));
        vorlage->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        vorlage->setFocusPolicy(Qt::NoFocus);
        // The template at position 0 is never shown or clicked. linkAnlegen copies its geometry,
        // font, icon and colour, so the template must be laid out before any link is made.
        vorlage->hide();
        (verwaltung ? cmdVerwaltungLink : cmdStationenLink).append(vorlage);
    }
    // Every link shows the key colour; the administration template has it by design.
    Farben::hintergrund(cmdVerwaltungLink.at(0), Farben::TasteNormal);

    // Load: both templates show the link icon; the station template the key colour.
    const QPixmap icon = Bilder::pixmap(QString::fromLatin1(IconLink));
    // A missing icon is reported, but the null icon is still set, so the links then carry no icon.
    if (icon.isNull())
        Bildfeld::fehltMelden(QString::fromLatin1(IconLink));
    for (QToolButton *v : {cmdStationenLink.at(0), cmdVerwaltungLink.at(0)})
        v->setIcon(QIcon(icon));
    Farben::hintergrund(cmdStationenLink.at(0), Farben::TasteNormal);
}

QToolButton *frmLink::linkAnlegen(bool verwaltung)
{
    QVector<QToolButton *> &links = verwaltung ? cmdVerwaltungLink : cmdStationenLink;
    QToolButton *vorlage = links.at(0);
    // Position i is the vector's size, so the first link made is 1, matching the 1-based positions
    // of Stationsauswahl and VerwaltungLinkKlick.
    const int i = int(links.size());
    auto *link = neu<Umbruchknopf>(picOberflaeche,
                                  arrayName(verwaltung ? QStringLiteral("cmdVerwaltungLink") : QStringLiteral("cmdStationenLink"), i));
    link->setGeometry(vorlage->geometry());
    link->setFont(vorlage->font());
    link->setToolButtonStyle(vorlage->toolButtonStyle());
    link->setFocusPolicy(Qt::NoFocus);
    link->setIcon(vorlage->icon());
    // The icon is half the button's height on each side: a 60-pixel button gets a 30 × 30 icon.
    link->setIconSize(QSize(link->height() / 2, link->height() / 2));
    Farben::hintergrund(link, Farben::hintergrundVon(vorlage));
    link->setMouseTracking(true);
    link->hide();
    link->installEventFilter(this);
    // The lambda captures the position, so a click is dispatched by where the link stands, not by
    // its caption.
    connect(link, &QToolButton::clicked, this, [this, verwaltung, i] {
        if (verwaltung)
            VerwaltungLinkKlick(i);
        else
            Stationsauswahl(i);
    });
    links.append(link);
    return link;
}

bool frmLink::verwaltungsspalte() const
{
    // Compares half the first heading's width with the second heading's top.
    // lblOberflaecheLink1_Click acts only when this is true and lblOberflaecheLink2_Click only
    // when it is false, so the result tells which layout is up.
    return Lage::breite(lblOberflaecheLink1) / 2 > Lage::oben(lblOberflaecheLink2);
}

bool frmLink::eventFilter(QObject *o, QEvent *e)
{
    const QEvent::Type typ = e->type();
    if (typ == QEvent::MouseMove) {
        if (o == picOberflaeche) {
            // A move that a link or heading passed on to its parent is not over the background.
            const QPoint pos = static_cast<QMouseEvent *>(e)->position().toPoint();
            if (!picOberflaeche->childAt(pos))
                hintergrundUeberfahren();
        } else if (o == lblOberflaecheLink1) {
            // Passing over "Stationen" lets the room plan read the keyboard again.
            if (frmRaum::geladen())
                mdlAPI::AbfrageEin(frmRaum::instanz()->TimerTischauswahl);
            ueberschriftenFett(true);
        } else if (o == lblOberflaecheLink2) {
            ueberschriftenFett(false);
        } else if (const int i = int(cmdStationenLink.indexOf(qobject_cast<QToolButton *>(o))); i > 0) {
            linkUeberfahren(cmdStationenLink, i);
        } else if (const int j = int(cmdVerwaltungLink.indexOf(qobject_cast<QToolButton *>(o))); j > 0) {
            linkUeberfahren(cmdVerwaltungLink, j);
        }
    } else if (typ == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        auto *w = qobject_cast<QWidget *>(o);
        // A release outside the heading, after dragging off it, does not count as a click.
        const bool darin = w && w->rect().contains(me->position().toPoint());
        if (o == lblOberflaecheLink1 && darin && me->button() == Qt::LeftButton) {
            lblOberflaecheLink1_Click();
            // Heading releases are consumed here. Link releases pass on to the base class, so the
            // button's clicked signal still fires.
            return true;
        }
        if (o == lblOberflaecheLink2 && darin && me->button() == Qt::LeftButton) {
            lblOberflaecheLink2_Click();
            return true;
        }
        if (const int i = int(cmdStationenLink.indexOf(qobject_cast<QToolButton *>(o))); i > 0)
            linkLosgelassen(cmdStationenLink, i);
        else if (const int j = int(cmdVerwaltungLink.indexOf(qobject_cast<QToolButton *>(o))); j > 0)
            linkLosgelassen(cmdVerwaltungLink, j);
    }
    return QWidget::eventFilter(o, e);
}

void frmLink::linkUeberfahren(QVector<QToolButton *> &links, int index)
{
    // VarMausTaste holds the hovered link's position, or a string when none is hovered; moving
    // within the same link repaints nothing.
    if (VarMausTaste.typeId() == QMetaType::Int && VarMausTaste.toInt() == index)
        return;
    for (int k = 0; k < links.size(); ++k) {
        if (k == index) {
            Farben::hintergrund(links.at(k), Farben::TasteUnterMaus);
            links.at(k)->setCursor(Bilder::cursor(QString::fromLatin1(CursorTaste)));
        } else {
            Farben::hintergrund(links.at(k), Farben::TasteNormal);
        }
        // The selected link keeps its selected colour even under the mouse.
        if (VarTasteGewaehlt.typeId() == QMetaType::Int && VarTasteGewaehlt.toInt() == k)
            Farben::hintergrund(links.at(k), Farben::TasteGewaehlt);
    }
    VarMausTaste = index;
}

void frmLink::linkLosgelassen(QVector<QToolButton *> &links, int index)
{
    for (int k = 0; k < links.size(); ++k)
        Farben::hintergrund(links.at(k), k == index ? Farben::TasteGewaehlt : Farben::TasteNormal);
    // VarTasteGewaehlt is one value shared by both columns, as is VarMausTaste.
    VarTasteGewaehlt = index;
}

void frmLink::hintergrundUeberfahren()
{
    // Only hover colours are reset; the selected link keeps its colour.
    VarMausTaste = QString();
    for (auto *links : {&cmdStationenLink, &cmdVerwaltungLink})
        for (QToolButton *l : std::as_const(*links))
            if (Farben::hintergrundVon(l) == Farben::TasteUnterMaus)
                Farben::hintergrund(l, Farben::TasteNormal);
}

void frmLink::ueberschriftenFett(bool stationen)
{
    QFont f1 = lblOberflaecheLink1->font();
    f1.setBold(stationen);
    lblOberflaecheLink1->setFont(f1);
    QFont f2 = lblOberflaecheLink2->font();
    f2.setBold(!stationen);
    lblOberflaecheLink2->setFont(f2);
}

void frmLink::Stationsauswahl(int index)
{
    if (index < 1 || index >= cmdStationenLink.size())
        return;
    // The station is named by the link's caption, and its tables are loaded into the room before
    // the right is checked.
    AktuelleStation = cmdStationenLink.at(index)->text();
    frmRaum *raum = frmRaum::instanz();
    mdlDatenbanken::TischeLaden(raum, AktuelleStation);
    const QString verweigert =
        QStringLiteral("Sie haben nicht die nötigen Rechte, um auf die Station '") + AktuelleStation + QStringLiteral(" ' zuzugreifen");
    // Links 1 and 2 need the station right and load their own room picture. Link 3 needs the right
    // "StationVerwaltung" and hides the room plan. Higher links only load the tables.
    if (index == 1 || index == 2) {
        if (!modRechte::erlaubt(modRechte::StationsrechtPruefen(AngemeldeterKellnerID, AktuelleStation)))
            Meldung::hinweis(verweigert);
        else
            raum->imgLokal->ladenOderMelden(index == 1 ? QStringLiteral("\\image\\Gastraum.emf")
                                                       : QStringLiteral("\\image\\Biergarten.emf"));
    } else if (index == 3) {
        if (!modRechte::erlaubt(modRechte::StationsrechtPruefen(AngemeldeterKellnerID, QStringLiteral("StationVerwaltung")))) {
            Meldung::hinweis(verweigert);
        } else {
            raum->hide();
            raum->imgLokal->leeren();
        }
    }
}

void frmLink::VerwaltungLinkKlick(int index)
{
    // The room plan is hidden first, even for a position out of range or a refused right.
    if (frmRaum::geladen())
        frmRaum::instanz()->hide();
    if (index < 1 || index > 6)
        return;
    const Verwaltungsrecht &r = verwaltungsrechte[index - 1];
    if (!modRechte::erlaubt(modRechte::RechtPruefen(AngemeldeterKellnerID, QString::fromLatin1(r.recht)))) {
        Meldung::hinweis(QString::fromUtf8(r.verweigert));
        return;
    }
    // Positions 5 and 6 both reach the default branch and show frmBerichte, each under its own
    // right.
    switch (index) {
    case 1: {
        frmStationen *st = frmStationen::instanz();
        // The first tab is selected and the current station's tables are loaded into the pane
        // before it appears.
        st->SSTabStationen->setTab(0);
        mdlDatenbanken::TischeLaden(st, AktuelleStation);
        VerwaltungsseiteZeigen(st);
        break;
    }
    case 2: {
        frmKellner *k = frmKellner::instanz();
        // The list is filled before the pane is shown; then the signed-in waiter's row, found by
        // its ID, gets its own colour.
        k->ListViewKellnerFuelen();
        VerwaltungsseiteZeigen(k);
        for (int i = 0; i < k->ListViewKellner->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = k->ListViewKellner->topLevelItem(i);
            if (frmKellner::kellnerID(item) == AngemeldeterKellnerID) {
                item->setForeground(0, Farben::ole(255));
                break;
            }
        }
        break;
    }
    case 3:
        VerwaltungsseiteZeigen(frmSpeisekarte::instanz());
        break;
    case 4:
        VerwaltungsseiteZeigen(frmDirektwahltasteVerwaltung::instanz());
        break;
    default:
        VerwaltungsseiteZeigen(frmBerichte::instanz());
        break;
    }
}

void frmLink::lblOberflaecheLink1_Click()
{
    // Acts only while the administration layout is up.
    if (!verwaltungsspalte())
        return;
    // The second heading moves down to 50 units above the panel's inner bottom, and the first
    // heading becomes the larger one.
    Lage::oben(lblOberflaecheLink2, Lage::innenHoehe(picOberflaeche) - Lage::hoehe(lblOberflaecheLink2) - 50);
    schriftgroesse(lblOberflaecheLink1, 13);
    schriftgroesse(lblOberflaecheLink2, 12);
    VerwaltungsseiteZeigen(nullptr);
    for (int i = 1; i < cmdStationenLink.size(); ++i)
        cmdStationenLink.at(i)->show();
    for (int i = 1; i < cmdVerwaltungLink.size(); ++i)
        cmdVerwaltungLink.at(i)->hide();
    // Back on the station side, the room's tables are reloaded for the current station.
    mdlDatenbanken::TischeLaden(frmRaum::instanz(), AktuelleStation);
}

void frmLink::lblOberflaecheLink2_Click()
{
    // The lock right is tested with gesperrt, not erlaubt: a waiter marked as locked never reaches
    // the PIN.
    if (modRechte::gesperrt(modRechte::RechtPruefen(AngemeldeterKellnerID, QStringLiteral("VERWALTUNGSPERRE")))) {
        Meldung::hinweis(QStringLiteral("Sie haben nicht die nötigen Rechte, um auf die Verwaltung zuzugreifen"));
        return;
    }
    // The heading's Tag carries the PIN dialog's outcome: it is set before frmPin2::abfragen and
    // read after it. Any text other than "weiter" ends as "raus", and the layout stays.
    tag(lblOberflaecheLink2, QStringLiteral("rechteVorhanden"));
    QTimer *polling = frmRaum::instanz()->TimerTischauswahl;
    // The room's keyboard polling is off while the PIN dialog runs, so the room does not take its
    // keys, and it is switched back on afterwards.
    mdlAPI::AbfrageAus(polling);
    frmPin2::abfragen(QString());
    mdlAPI::AbfrageEin(polling);
    if (tag(lblOberflaecheLink2) != QLatin1String("weiter")) {
        tag(lblOberflaecheLink2, QStringLiteral("raus"));
        return;
    }
    // Already in the administration layout, so there is nothing to move.
    if (verwaltungsspalte())
        return;
    // The second heading moves to 50 units below the first, flush left, and becomes the larger
    // one.
    Lage::oben(lblOberflaecheLink2, Lage::oben(lblOberflaecheLink1) + Lage::hoehe(lblOberflaecheLink1) + 50);
    Lage::links(lblOberflaecheLink2, 0);
    schriftgroesse(lblOberflaecheLink1, 12);
    schriftgroesse(lblOberflaecheLink2, 13);
    for (int i = 1; i < cmdStationenLink.size(); ++i)
        cmdStationenLink.at(i)->hide();
    for (int i = 1; i < cmdVerwaltungLink.size(); ++i)
        cmdVerwaltungLink.at(i)->show();
    frmRaum::instanz()->hide();
}
