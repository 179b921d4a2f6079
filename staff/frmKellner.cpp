/*
 * Shows each Kellner row as a list row, with the name in column 0, a check box for Status and one
 * picture cell per station column, and writes the user's changes back to the table.
 * ListViewKellnerFuelen builds the rows under the m_intern guard, and eventFilter marks the user's
 * mouse and key events through m_benutzer. As a result, geaendert reacts only to the user's own
 * box toggles, which go through ListViewKellner_ItemCheck and its rights checks. Every call that
 * opens the second-code dialog is followed by a queued Form_Activate, which refills the list.
 */
#include "staff/frmKellner.h"

#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Namen.h"
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "menuadmin/frmStationen.h"
#include "order/frmRaum.h"
#include "shell/frmPin2.h"
#include "staff/modListItemCheck.h"
#include "staff/modListItemHitTest.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {

const QString Verweigert = QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen");
const QString Aktiviert = QStringLiteral("aktiviert");
const QString Deaktiviert = QStringLiteral("deaktiviert");

// Kellner: position 1 Status, from 47 one yes/no column per station.
constexpr int StatusPosition = 1;
constexpr int ErsteStation = 47;

// Guard for m_intern: it sets the flag for its lifetime and restores the value it found, so nested
// guards (haekchen inside ListViewKellnerFuelen) leave the flag true until the outermost one ends.
struct Intern {
    bool &merker;
    bool vorher;
    explicit Intern(bool &m) : merker(m), vorher(m) { merker = true; }
    ~Intern() { merker = vorher; }
};

// Draws a 16x16 check-box picture: an 11-pixel square at (2,2) on a transparent ground, with a
// two-pixel tick inside when haken is true; the constructor keys the two variants as "0A" and
// "1A".
QIcon kaestchen(bool haken)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 11);
    if (haken) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 4.5)}));
    }
    return QIcon(bild);
}

} // namespace

void frmKellner::einrichten()
{
    KellnerPositionieren();
}

frmKellner::frmKellner(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmKellner"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    schrift(this, QStringLiteral("Arial"), 9.75);

    ImageList1.insert(QStringLiteral("0A"), kaestchen(false));
    ImageList1.insert(QStringLiteral("1A"), kaestchen(true));

    ListViewKellner = neu<QTreeWidget>(this, QStringLiteral("ListViewKellner"));
    schrift(ListViewKellner, QStringLiteral("Arial"), 9.75);
    ListViewKellner->setRootIsDecorated(false);
    ListViewKellner->setItemsExpandable(false);
    ListViewKellner->setIconSize(QSize(16, 16));
    ListViewKellner->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewKellner->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewKellner->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewKellner->setAllColumnsShowFocus(true);
    // Grid lines, and a selected row that keeps its text readable.
    ListViewKellner->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #c0c0c0; "
                                                  "border-bottom: 1px solid #c0c0c0; }"
                                                  "QTreeView::item:selected { background-color: #0a246a; "
                                                  "color: white; }"));
    // A long name wraps in its row rather than being cut: the stations keep their widths.
    umbrechen(ListViewKellner);
    ListViewKellner->header()->setStretchLastSection(false);
    ListViewKellner->header()->setSectionsMovable(false);
    // No headers until the first fill that meets a row.
    ListViewKellner->setHeaderHidden(true);
    // Mouse events arrive at the viewport and key events at the list itself, so both get the
    // filter.
    ListViewKellner->viewport()->installEventFilter(this);
    ListViewKellner->installEventFilter(this);
    // Every cell change raises itemChanged, the program's own changes included; geaendert sorts
    // them by m_intern and m_benutzer.
    connect(ListViewKellner, &QTreeWidget::itemChanged, this, &frmKellner::geaendert);

    mnuMitarbeiter = new QMenu(QStringLiteral("Mitarbeiter"), this);
    mnuMitarbeiter->setObjectName(QStringLiteral("mnuMitarbeiter"));
    mnuNeuerMitarbeiter = mnuMitarbeiter->addAction(QStringLiteral("Neuer Mitarbeiter"));
    mnuNeuerMitarbeiter->setObjectName(QStringLiteral("mnuNeuerMitarbeiter"));
    mnuBearbeiten = mnuMitarbeiter->addAction(QStringLiteral("Bearbeiten"));
    mnuBearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
    mnuLinie1 = mnuMitarbeiter->addSeparator();
    mnuLinie1->setObjectName(QStringLiteral("mnuLinie1"));
    mnuLoeschen = mnuMitarbeiter->addAction(QStringLiteral("Löschen"));
    mnuLoeschen->setObjectName(QStringLiteral("mnuLoeschen"));
    connect(mnuNeuerMitarbeiter, &QAction::triggered, this, &frmKellner::mnuNeuerMitarbeiter_Click);
    connect(mnuBearbeiten, &QAction::triggered, this, &frmKellner::mnuBearbeiten_Click);
    connect(mnuLoeschen, &QAction::triggered, this, &frmKellner::mnuLoeschen_Click);
}

void frmKellner::KellnerPositionieren()
{
    // The work area's rectangle: that of the room plan pane.
    if (frmRaum::geladen()) {
        const frmRaum *raum = frmRaum::instanz();
        setGeometry(raum->x(), raum->y(), raum->width(), raum->height());
    }
    // The list fills the page: the stations page has the room plan's size too.
    const double breite = frmStationen::geladen() ? Lage::innenBreite(frmStationen::instanz()) : Lage::innenBreite(this);
    ListViewKellner->setGeometry(0, 0, Lage::pixel(breite), Lage::pixel(Lage::innenHoehe(this)));
}

QTreeWidgetItem *frmKellner::Mitarbeiterauswahl() const
{
    return ListViewKellner->currentItem();
}

int frmKellner::zeilennummer(QTreeWidgetItem *zeile) const
{
    // indexOfTopLevelItem gives -1 for an item that is not a top-level row, which maps to 0 just
    // like null.
    return zeile ? ListViewKellner->indexOfTopLevelItem(zeile) + 1 : 0;
}

namespace {
// Role under which each row keeps its Kellner ID in column 0; a missing value reads as 0 through
// toLongLong.
constexpr int KellnerIdRolle = Qt::UserRole + 8;
}

qint64 frmKellner::kellnerID(const QTreeWidgetItem *zeile)
{
    return zeile ? zeile->data(0, KellnerIdRolle).toLongLong() : 0;
}

void frmKellner::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only shows that the program requests refill the list; spontaneous shows sent by the window
    // system leave the rows and the selection as they are.
    if (!e->spontaneous())
        Form_Activate();
}

void frmKellner::Form_Activate()
{
    // 0 forgets the remembered row; ListViewKellner_MouseUp raises it to 1 when it is used.
    AusgewaehlterIndex = 0;
    ListViewKellnerFuelen();
}

bool frmKellner::darf(const char *recht) const
{
    // The right is checked for the signed-in employee, not for the row the action concerns.
    return modRechte::erlaubt(modRechte::RechtPruefen(Programmzustand::AngemeldeterKellnerID, QString::fromLatin1(recht)));
}

void frmKellner::zweiterCode(const QString &auftrag)
{
    frmPin2::abfragen(auftrag);
    wiederAktiv();
}

void frmKellner::wiederAktiv()
{
    // Back from a dialog the page is active again: it refills, and the red mark and the
    // remembered row are gone. Only once the event that started the dialog is handled: the list
    // may still be inside it with one of the rows the refill removes.
    QMetaObject::invokeMethod(this, &frmKellner::Form_Activate, Qt::QueuedConnection);
}

void frmKellner::bildSetzen(QTreeWidgetItem *zeile, int zelle, const QString &schluessel)
{
    // Under the guard, the data and icon changes raise itemChanged without a reaction; the key is
    // stored first so that geaendert can restore the icon from it, and an unknown key gives an
    // empty icon.
    Intern intern(m_intern);
    zeile->setData(zelle, modListItemHitTest::BildSchluesselRolle, schluessel);
    zeile->setIcon(zelle, ImageList1.value(schluessel));
}

void frmKellner::haekchen(QTreeWidgetItem *zeile, bool an)
{
    Intern intern(m_intern);
    zeile->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
}

void frmKellner::kopfBauen(const QStringList &stationen)
{
    // The viewport without scroll bars, also before the list was first shown.
    const int W = ListViewKellner->maximumViewportSize().width();
    QStringList titel = {QStringLiteral("Mitarbeiter")};
    titel << stationen;
    ListViewKellner->setColumnCount(int(titel.size()));
    ListViewKellner->setHeaderLabels(titel);
    // Column 0 takes 30 % of W, each station 10 %, and the last station whatever is left. With W =
    // 1000 and three stations the widths are 300, 100, 100 and 500. With nine stations, the ninth
    // finds rest at -100 and gets 100, so the columns run 200 past the viewport.
    ListViewKellner->setColumnWidth(0, qRound(0.3 * W));
    int rest = W - qRound(0.3 * W);
    for (int i = 1; i < titel.size(); ++i) {
        const bool letzte = i == titel.size() - 1;
        // Past eight stations nothing would remain for the last one: it keeps a tenth too.
        const int b = letzte ? std::max(rest, qRound(0.1 * W)) : qRound(0.1 * W);
        ListViewKellner->setColumnWidth(i, b);
        rest -= b;
    }
    ListViewKellner->setHeaderHidden(false);
    m_kopfGebaut = true;
}

void frmKellner::ListViewKellnerFuelen()
{
    // The guard covers the whole fill, so none of the check states and icons set below start a
    // reaction.
    Intern intern(m_intern);
    ListViewKellner->clear();
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM Kellner ORDER BY rowid"));
        // Station names are the column names from position 47 on, so list column i+1 shows record
        // column 47+i.
        const QStringList stationen = rs.spalten().mid(ErsteStation);
        const int mitarbeiter = rs.spalte(QStringLiteral("Mitarbeiter"));
        QList<std::pair<qint64, QString>> personen;
        for (int z = 0; z < rs.anzahl(); ++z)
            personen.append({rs.wert(z, QStringLiteral("ID")).toLongLong(), rs.wert(z, mitarbeiter).toString()});
        // Two people whose names read alike, the very same name included, show their own numbers.
        const Namen::Unterscheidung namen(personen);
        for (int z = 0; z < rs.anzahl(); ++z) {
            auto *zeile = new QTreeWidgetItem(ListViewKellner);
            zeile->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            zeile->setText(0, namen.person(rs.wert(z, QStringLiteral("ID")).toLongLong(),
                                           rs.wert(z, mitarbeiter).toString()));
            // kellnerID reads this ID back for every action on the row.
            zeile->setData(0, KellnerIdRolle, rs.wert(z, QStringLiteral("ID")));
            // Letter case counts: "Aktiviert" is not active.
            haekchen(zeile, rs.wert(z, StatusPosition).toString() == Aktiviert);
            for (int i = 0; i < stationen.size(); ++i) {
                // A station without a value counts as not granted, as the rights checks read it;
                // every cell stays on its own column.
                const bool an = rs.wert(z, ErsteStation + i).toLongLong() != 0;
                zeile->setText(i + 1, an ? Aktiviert : Deaktiviert);
                bildSetzen(zeile, i + 1, an ? QStringLiteral("1A") : QStringLiteral("0A"));
            }
            // The headers are built from the station names of the first fill that meets a row;
            // later fills skip this.
            if (z == 0 && !m_kopfGebaut)
                kopfBauen(stationen);
        }
    } catch (const Laufzeitfehler &f) {
        // A failing query leaves the rows added before it in the list.
        FehlerZeigen(f);
    }
}

bool frmKellner::letzterVerwalter(const QVariant &rowid)
{
    // Status counts as the list shows it: exactly "aktiviert".
    const QString verwalter = QStringLiteral("Status = 'aktiviert' COLLATE BINARY AND MitarbeiterVerwaltungUneingeschrenkt <> 0");
    Datenbank &db = Datenbank::instanz();
    // First the row itself must be an active unrestricted administrator, or it cannot be the last
    // one and false is returned. Then any one other such row (LIMIT 1) makes it not the last. A
    // valid value is read as "a row was found".
    if (!db.wert(QStringLiteral("SELECT 1 FROM Kellner WHERE rowid = ? AND ") + verwalter, {rowid}).isValid())
        return false;
    return !db.wert(QStringLiteral("SELECT 1 FROM Kellner WHERE rowid <> ? AND ") + verwalter + QStringLiteral(" LIMIT 1"),
                    {rowid})
                .isValid();
}

void frmKellner::letzterVerwalterMelden()
{
    Meldung::hinweis(QStringLiteral("Dieser Mitarbeiter ist der letzte aktive Mitarbeiter mit uneingeschränkter "
                                    "Mitarbeiterverwaltung. Ohne ihn könnte niemand mehr die Mitarbeiter verwalten; "
                                    "die Änderung wird nicht gespeichert."));
}

void frmKellner::ListViewKellnerSpeichern(const QString &VarName, int VarZeile, int VarSpalte, bool VarCheckBox)
{
    // VarName selects the store: "ListItem" writes Status, "ListSubItem" a station column, and any
    // other name does nothing.
    const bool status = VarName == QLatin1String("ListItem");
    if (!status && VarName != QLatin1String("ListSubItem"))
        return;
    try {
        // The table is opened in rowid order, the order ListViewKellnerFuelen lists it in, so list
        // row n is record n-1; a row number outside 1..count is ignored.
        Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("Kellner"), {}, {}, QStringLiteral("rowid"));
        if (VarZeile < 1 || VarZeile > rs.anzahl())
            return;
        rs.geheZu(VarZeile - 1);
        // Unlocking is always stored. Locking the last active unrestricted administrator is
        // refused: the box is ticked again and nothing is stored.
        if (status && !VarCheckBox && letzterVerwalter(rs.rowid())) {
            letzterVerwalterMelden();
            if (QTreeWidgetItem *zeile = ListViewKellner->topLevelItem(VarZeile - 1))
                haekchen(zeile, true);
            return;
        }
        if (status) {
            rs.setzen(StatusPosition, VarCheckBox ? Aktiviert : Deaktiviert);
        } else {
            // List column 1 is the first station at record position 47, so VarSpalte 3 writes
            // position 49; a column past the record's last is ignored.
            const int position = ErsteStation - 1 + VarSpalte;
            if (VarSpalte < 1 || position >= rs.spaltenAnzahl())
                return;
            rs.setzen(position, VarCheckBox ? 1 : 0);
        }
        rs.speichern();
        // Only Status stores are remembered, for the last-active check in
        // ListViewKellner_ItemCheck.
        if (status) {
            m_gespeicherteZeile = VarZeile;
            m_gespeichertAn = VarCheckBox;
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

bool frmKellner::AdminKeyAbfrage(qint64 VarMitarbeiterLokal)
{
    try {
        const QVariant adminKey =
            Datenbank::instanz().wert(QStringLiteral("SELECT AdminKey FROM Kellner WHERE ID = ?"), {VarMitarbeiterLokal});
        const QString master = Einstellungen::wert(QString::fromLatin1(Einstellungen::Mastercode));
        // An empty master code never matches, so an empty AdminKey cannot pass as admin; any error
        // also gives false.
        return !master.isEmpty() && adminKey.toString() == master;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

bool frmKellner::eventFilter(QObject *o, QEvent *e)
{
    const QEvent::Type t = e->type();
    // The filter runs before the list handles the event, so m_benutzer is already true when the
    // list toggles a box and emits itemChanged. The zero-delay timer clears it once the event has
    // been handled.
    if ((o == ListViewKellner->viewport() && (t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick))
        || (o == ListViewKellner && t == QEvent::KeyPress)) {
        // A check box change while the list handles this event is the user's.
        m_benutzer = true;
        QTimer::singleShot(0, this, [this] { m_benutzer = false; });
    }
    if (o == ListViewKellner->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(e);
            ListViewKellner_MouseUp(m->button(), m->position().toPoint());
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            mnuBearbeiten_Click();
        }
    }
    // Returning the base result lets every event go on to the list.
    return QWidget::eventFilter(o, e);
}

void frmKellner::ListViewKellner_MouseUp(Qt::MouseButton knopf, const QPoint &pos)
{
    QTreeWidgetItem *getroffen = ListViewKellner->itemAt(pos);
    // Only a left click on a row moves the remembered row; a right click keeps it.
    if (knopf == Qt::LeftButton && getroffen)
        AusgewaehlterIndex = zeilennummer(getroffen); // the click on a row

    ZeileGetroffen = getroffen != nullptr;
    mnuNeuerMitarbeiter->setEnabled(true);
    // Editing and deleting need a row under the pointer; a new employee is always offered.
    mnuBearbeiten->setEnabled(ZeileGetroffen);
    mnuLoeschen->setEnabled(ZeileGetroffen);

    // The hit tests work in twips. If the release was not on a row's check box, it is tested
    // against the station cells' pictures.
    const double x = Masse::twips(pos.x());
    const double y = Masse::twips(pos.y());
    QTreeWidgetItem *zeile = nullptr;
    if (!modListItemCheck::ItemCheckClicked(ListViewKellner, x, y, zeile)) {
        modListSubItemCheck::ListSubItem zelle;
        modListSubItemCheck::SubItemCheckClicked(ListViewKellner, x, y, zelle, zeile);
    }

    // With no remembered row, the first row counts: a right click before any left click opens the
    // menu only when row 1 is selected.
    if (AusgewaehlterIndex <= 0)
        AusgewaehlterIndex = 1;
    if (knopf == Qt::RightButton) {
        QTreeWidgetItem *gemerkt = ListViewKellner->topLevelItem(AusgewaehlterIndex - 1);
        if (gemerkt && gemerkt->isSelected())
            mnuMitarbeiter->popup(ListViewKellner->viewport()->mapToGlobal(pos));
    }
}

void frmKellner::geaendert(QTreeWidgetItem *zeile, int spalte)
{
    // Changes made under an Intern guard are ignored, whatever the column.
    if (m_intern)
        return;
    if (spalte == 0) {
        // Only the user's toggle reacts; the program's changes of a box raise nothing.
        if (!m_benutzer)
            return;
        // Cleared here so that one user event leads to at most one ItemCheck.
        m_benutzer = false;
        ListViewKellner_ItemCheck(zeile);
    } else {
        // A cell's picture follows its key.
        bildSetzen(zeile, spalte, zeile->data(spalte, modListItemHitTest::BildSchluesselRolle).toString());
    }
}

void frmKellner::ListViewKellner_ItemCheck(QTreeWidgetItem *zeile)
{
    // The guard keeps the reverts and re-ticks below, and any box change during the dialog, from
    // calling this method again.
    Intern intern(m_intern);
    ListViewKellner->setCurrentItem(zeile);
    const qint64 id = kellnerID(zeile);
    const int nummer = zeilennummer(zeile);
    // zurueck inverts the box's current state and so undoes the user's toggle: a row that was just
    // unticked is ticked again.
    const auto zurueck = [&] { haekchen(zeile, zeile->checkState(0) != Qt::Checked); };

    // Cleared so that a match below can only come from a Status store made during this call.
    m_gespeicherteZeile = 0;
    bool dialog = false;
    if (darf("MitarbeiterVerwaltungUneingeschrenkt")) {
        // An employee whose AdminKey equals the master code cannot be locked, not even by an
        // unrestricted administrator.
        if (AdminKeyAbfrage(id)) {
            Meldung::hinweis(QStringLiteral("Dieser Mitarbeiter besitzt Admin-Rechte und kann nicht gesperrt werden."));
            zurueck();
            return;
        }
        frmPin2::abfragen(QStringLiteral("MitarbeiterSperren"));
        dialog = true;
    } else if (darf("AndereMitarbeiterSperren")
               && !modRechte::erlaubt(modRechte::RechtPruefen(id, QStringLiteral("MitarbeiterVerwaltungUneingeschrenkt")))) {
        frmPin2::abfragen(QStringLiteral("MitarbeiterSperren"));
        dialog = true;
    } else {
        Meldung::hinweis(Verweigert);
        zurueck();
    }
    // Somebody must stay able to sign in.
    bool einerAktiv = false;
    // After the dialog or the revert, if no box is left ticked, this row is ticked again. If its
    // locked state was already stored in this call, it is stored as active again.
    for (int i = 0; i < ListViewKellner->topLevelItemCount() && !einerAktiv; ++i)
        einerAktiv = ListViewKellner->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!einerAktiv) {
        Meldung::hinweis(QStringLiteral("Es muss mindestes ein Kellner aktiv sein"));
        haekchen(zeile, true);
        if (m_gespeicherteZeile == nummer && !m_gespeichertAn)
            ListViewKellnerSpeichern(QStringLiteral("ListItem"), nummer, 1, true);
    }
    if (dialog)
        wiederAktiv();
}

bool frmKellner::StationszelleKlick(const modListSubItemCheck::ListSubItem &zelle)
{
    if (!darf("StationAktivierenDeaktivieren")) {
        Meldung::hinweis(Verweigert);
        return false;
    }
    // The selected row decides; the clicked cell's row is used only when none is selected.
    QTreeWidgetItem *auswahl = Mitarbeiterauswahl() ? Mitarbeiterauswahl() : zelle.zeile;
    // Without unrestricted rights, the stations of an employee who has them cannot be changed.
    if (!darf("MitarbeiterVerwaltungUneingeschrenkt")
        && modRechte::erlaubt(modRechte::RechtPruefen(kellnerID(auswahl), QStringLiteral("MitarbeiterVerwaltungUneingeschrenkt")))) {
        Meldung::hinweis(Verweigert);
        return false;
    }
    // When SubItemCheckToggle declines the change, the text and the table stay untouched.
    if (!modListSubItemCheck::SubItemCheckToggle(zelle))
        return false;
    // The new state is the opposite of the cell's text: "deaktiviert" becomes "aktiviert" and is
    // stored as 1.
    const bool an = zelle.zeile->text(zelle.nummer) == Deaktiviert;
    zelle.zeile->setText(zelle.nummer, an ? Aktiviert : Deaktiviert);
    ListViewKellnerSpeichern(QStringLiteral("ListSubItem"), zeilennummer(zelle.zeile), zelle.nummer, an);
    return true;
}

void frmKellner::mnuNeuerMitarbeiter_Click()
{
    // Unrestricted rights get the full new-employee order; the personal-data right gets the
    // reduced one.
    if (darf("MitarbeiterVerwaltungUneingeschrenkt"))
        zweiterCode(QStringLiteral("NeuerMitarbeiterUneingeschrenkt"));
    else if (darf("MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten"))
        zweiterCode(QStringLiteral("NeuerMitarbeiterNurPersoenlicheDaten"));
    else
        Meldung::hinweis(Verweigert);
}

void frmKellner::mnuBearbeiten_Click()
{
    // ZeileGetroffen is set by the last release in ListViewKellner_MouseUp, so a double-click on
    // empty space does nothing.
    if (!ZeileGetroffen)
        return;
    QTreeWidgetItem *auswahl = Mitarbeiterauswahl();
    if (darf("MitarbeiterVerwaltungUneingeschrenkt"))
        zweiterCode(QStringLiteral("MitarbeiterBearbeitenUneingeschrenkt"));
    else if (darf("MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten"))
        zweiterCode(QStringLiteral("MitarbeiterBearbeitenNurPersoenlicheDaten"));
    else if (darf("MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten") && auswahl
             && kellnerID(auswahl) == Programmzustand::AngemeldeterKellnerID)
        zweiterCode(QStringLiteral("MitarbeiterBearbeitenNurPersoenlicheDaten"));
    else
        Meldung::hinweis(Verweigert);
}

void frmKellner::mnuLoeschen_Click()
{
    // Only unrestricted administration may delete.
    if (darf("MitarbeiterVerwaltungUneingeschrenkt"))
        zweiterCode(QStringLiteral("MitarbeiterLoeschen"));
    else
        Meldung::hinweis(Verweigert);
}
