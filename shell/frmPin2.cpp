/*
 * Asks the signed-in employee for his second code and, once it is right, carries out the request
 * stored as the dialog's Tag text. abfragen builds a dialog on the stack, records it in s_offen
 * and runs it modally. Showing it calls Form_Activate, which stops the room plan's polling and
 * lays the dialog out from the main window. Enter in the code field or Ok leads to Pin2Auswerten,
 * which checks the code, sets both gate marks, runs the request and accepts. Escape, Abbrechen and
 * the close box lead to cmdAbbrechen_Click instead, and m_fertig lets only the first of these two
 * ends run.
 */
#include "shell/frmPin2.h"

#include "common/Bildfeld.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "order/frmRaum.h"
#include "shell/frmLink.h"
#include "shell/MDIHauptmenu.h"
#include "staff/frmKellner.h"
#include "staff/frmKellnerKartei.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {

// A QPointer clears itself when the dialog it points to is destroyed, so offen() gives nullptr
// once the stack dialog of abfragen has gone out of scope.
QPointer<frmPin2> s_offen;

// Turns the room plan's table-choice polling off while a code is awaited and back on afterwards.
// The geladen check means a room plan that is not loaded is left untouched.
void raumAbfrage(bool ein)
{
    if (!frmRaum::geladen())
        return;
    if (ein)
        mdlAPI::AbfrageEin(frmRaum::instanz()->TimerTischauswahl);
    else
        mdlAPI::AbfrageAus(frmRaum::instanz()->TimerTischauswahl);
}

} // namespace

frmPin2::frmPin2(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmPin2"));
    setWindowTitle(QStringLiteral("Pin 2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Frame1 = neu<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    lblPIN2 = neu<QLabel>(Frame1, QStringLiteral("lblPIN2"));
    lblPIN2->setText(QStringLiteral("PIN 2:"));
    txtPin2 = neu<QLineEdit>(Frame1, QStringLiteral("txtPin2"));
    txtPin2->setEchoMode(QLineEdit::Password);
    txtPin2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    txtPin2->installEventFilter(this);

    cmdOk = neu<QPushButton>(this, QStringLiteral("cmdOk"));
    beschriften(cmdOk, QStringLiteral("Ok"));
    cmdAbbrechen = neu<QPushButton>(this, QStringLiteral("cmdAbbrechen"));
    beschriften(cmdAbbrechen, QStringLiteral("Abbrechen"));
    // Both buttons get the same size here, and the layout in Form_Activate relies on that when it
    // right-aligns Ok by Abbrechen's width.
    for (QPushButton *k : {cmdOk, cmdAbbrechen}) {
        // Enter belongs to the code field, not to a default button.
        k->setAutoDefault(false);
        k->setDefault(false);
        k->resize(Lage::pixel(1305), Lage::pixel(495));
    }
    setTabOrder(txtPin2, cmdOk);
    setTabOrder(cmdOk, cmdAbbrechen);
    connect(cmdOk, &QPushButton::clicked, this, &frmPin2::Pin2Auswerten);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmPin2::cmdAbbrechen_Click);
}

// The dialog lives only for this call. exec blocks until it is accepted or rejected, and s_offen
// then clears itself.
void frmPin2::abfragen(const QString &auftrag)
{
    frmPin2 dialog(MDIHauptmenu::instanz());
    // The request is read back with tag(this) when the code is accepted or the dialog is
    // cancelled.
    tag(&dialog, auftrag);
    s_offen = &dialog;
    dialog.exec();
}

frmPin2 *frmPin2::offen()
{
    return s_offen;
}

void frmPin2::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Form_Activate();
}

void frmPin2::Form_Activate()
{
    raumAbfrage(false);

    // Laid out from the main window's client area, centred over the work area.
    MDIHauptmenu *haupt = MDIHauptmenu::instanz();
    // Without a main window, fixed fallback sizes stand in for its client area.
    const double W = haupt ? haupt->ScaleWidth() : Lage::twips(1024);
    const double H = haupt ? haupt->ScaleHeight() : Lage::twips(728);
    // The navigation panel's width is left out, so the dialog is centred over the work area beside
    // it. With W 12000, H 9000 and L 1200: u is 180, the dialog is 4320 by 2700, left at 3240 and
    // top at 3150.
    const double L = frmLink::geladen() ? Lage::breite(frmLink::instanz()) : 0;
    const double u = H / 50;
    const double dialogBreite = 0.4 * (W - L);
    const double dialogHoehe = 0.3 * H;
    QPoint ursprung = haupt ? haupt->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    setGeometry(ursprung.x() + Lage::pixel((W - L) / 2 - dialogBreite / 2),
                ursprung.y() + Lage::pixel(H / 2 - dialogHoehe / 2), Lage::pixel(dialogBreite), Lage::pixel(dialogHoehe));
    setFixedSize(size());

    using namespace Lage;
    // The frame is inset by u on the left and top and leaves 5u below it for the buttons.
    links(Frame1, u);
    oben(Frame1, u);
    Frame1->resize(pixel(innenBreite(this) - 2 * u), pixel(innenHoehe(this) - 5 * u));
    hoehe(lblPIN2, hoehe(Frame1) / 5);
    breite(lblPIN2, 0.2 * breite(Frame1));
    // The label and the field together take u + 4 label widths (label, gap, field of three
    // widths), so this left edge centres the pair in the frame.
    links(lblPIN2, breite(Frame1) / 2 - (u + 4 * breite(lblPIN2)) / 2);
    oben(lblPIN2, hoehe(Frame1) / 2 - hoehe(lblPIN2) / 2);
    oben(txtPin2, oben(lblPIN2));
    links(txtPin2, links(lblPIN2) + breite(lblPIN2) + u);
    hoehe(txtPin2, hoehe(lblPIN2));
    breite(txtPin2, 3 * breite(lblPIN2));
    hoehe(cmdOk, 2.5 * u);
    oben(cmdOk, oben(Frame1) + hoehe(Frame1) + 0.5 * u);
    // Abbrechen still has the width it got in the constructor, the same as Ok's, so Ok's right
    // edge meets the frame's right edge.
    links(cmdOk, links(Frame1) + breite(Frame1) - breite(cmdAbbrechen));
    oben(cmdAbbrechen, oben(cmdOk));
    // Abbrechen's right edge ends one u left of Ok.
    links(cmdAbbrechen, links(cmdOk) - breite(cmdOk) - u);
    breite(cmdAbbrechen, breite(cmdOk));
    hoehe(cmdAbbrechen, hoehe(cmdOk));

    txtPin2->setFocus();
}

// An empty code is refused without a query. A database error gives nullopt after the error is
// shown, and Pin2Auswerten treats that like a wrong code.
std::optional<bool> frmPin2::Pin2Abfrage()
{
    const QString code = txtPin2->text();
    if (code.isEmpty())
        return false;
    try {
        // Always the signed-in employee's own second code, whoever the action concerns.
        return Datenbank::instanz()
            .wert(QStringLiteral("SELECT 1 FROM Kellner WHERE ID = ? AND Pin2 = ?"),
                  {Programmzustand::AngemeldeterKellnerID, Codes::hash(code)})
            .isValid();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

void frmPin2::Pin2Auswerten()
{
    // Once the dialog has finished, whether by success or by cancel, further Enter presses or Ok
    // clicks do nothing.
    if (m_fertig)
        return;
    if (!Pin2Abfrage().value_or(false)) {
        // Read before a key typed ahead (the code again, Enter) can close it; digits only counted.
        Meldung::hinweisGelesen(
            QStringLiteral("Ihr Pin-Code ist falsch. Geben Sie bitte den korrekten PIN-Code ein und bestätigen Sie mit OK."));
        txtPin2->clear();
        txtPin2->setFocus();
        return;
    }
    if (MDIHauptmenu *haupt = MDIHauptmenu::instanz())
        tag(haupt->imgMenu, QStringLiteral("weiter"));
    if (frmLink::geladen())
        tag(frmLink::instanz()->lblOberflaecheLink2, QStringLiteral("weiter"));
    // The flag is set before the request runs because the card's exec opens a nested event loop. A
    // close or Enter reaching this dialog meanwhile must not cancel it or run the request again.
    m_fertig = true;
    auftragAusfuehren(tag(this));
    accept();
    raumAbfrage(true);
}

// The four card requests share one path. Uneingeschrenkt or NurPersoenlicheDaten chooses how the
// card is set up, and the Bearbeiten requests also show the employee being edited. A request
// matching none of the names does nothing.
void frmPin2::auftragAusfuehren(const QString &auftrag)
{
    const bool neuUneingeschraenkt = auftrag == QLatin1String("NeuerMitarbeiterUneingeschrenkt");
    const bool neuPersoenlich = auftrag == QLatin1String("NeuerMitarbeiterNurPersoenlicheDaten");
    const bool bearbeitenUneingeschraenkt = auftrag == QLatin1String("MitarbeiterBearbeitenUneingeschrenkt");
    const bool bearbeitenPersoenlich = auftrag == QLatin1String("MitarbeiterBearbeitenNurPersoenlicheDaten");

    if (neuUneingeschraenkt || neuPersoenlich || bearbeitenUneingeschraenkt || bearbeitenPersoenlich) {
        // The card opens over this dialog, which closes when the card has closed.
        frmKellnerKartei karte(this);
        tag(&karte, auftrag);
        if (neuUneingeschraenkt || bearbeitenUneingeschraenkt)
            karte.PositionierenUndEinrichtenUneingeschrenkt();
        else
            karte.PositionierenUndEinrichtenNurPersoenlicheDaten();
        if (bearbeitenUneingeschraenkt)
            karte.MitarbeiterBearbeitenUneingeschrenktZeigen();
        else if (bearbeitenPersoenlich)
            karte.MitarbeiterBearbeitenNurPersoenlicheDatenZeigen();
        karte.exec();
    } else if (auftrag == QLatin1String("MitarbeiterLoeschen")) {
        // The card is created but not shown: only its delete step runs, and the staff list is then
        // filled again.
        frmKellnerKartei karte(this);
        karte.MitarbeiterLoeschen();
        frmKellner::instanz()->ListViewKellnerFuelen();
    } else if (auftrag == QLatin1String("MitarbeiterSperren")) {
        frmKellner *liste = frmKellner::instanz();
        QTreeWidgetItem *item = liste->ListViewKellner->currentItem();
        if (item) {
            // The row number is 1-based: the first top-level item gives 1.
            const int zeile = liste->ListViewKellner->indexOfTopLevelItem(item) + 1;
            liste->ListViewKellnerSpeichern(QStringLiteral("ListItem"), zeile, 1, item->checkState(0) == Qt::Checked);
        }
    }
}

void frmPin2::cmdAbbrechen_Click()
{
    if (m_fertig)
        return;
    m_fertig = true;
    // For Sperren the checkbox was already toggled before the code was asked, so cancelling flips
    // it back.
    if (tag(this) == QLatin1String("MitarbeiterSperren") && frmKellner::geladen()) {
        // The user's toggle is taken back; nothing was stored.
        if (QTreeWidgetItem *item = frmKellner::instanz()->ListViewKellner->currentItem())
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    raumAbfrage(true);
    reject();
}

void frmPin2::keyPressEvent(QKeyEvent *e)
{
    // Escape takes the cancel path rather than QDialog's plain reject, so a Sperren toggle is
    // undone and polling resumes.
    if (e->key() == Qt::Key_Escape) {
        cmdAbbrechen_Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // only the code field reacts to Enter
    QDialog::keyPressEvent(e);
}

void frmPin2::closeEvent(QCloseEvent *e)
{
    // The close box answers as "Abbrechen".
    if (!m_fertig)
        cmdAbbrechen_Click();
    e->accept();
}

// Reacts on the press, and an auto-repeated Enter after success meets m_fertig and does nothing.
bool frmPin2::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtPin2 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Pin2Auswerten();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
