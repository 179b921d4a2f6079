#include "shell/frmPin.h"

#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/Namen.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "order/frmRaum.h"
#include "order/frmTastenMenu2.h"
#include "shell/MDIHauptmenu.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Steuerelemente;

namespace {

// The signed-in person as the staff list shows him: where another person's name reads the same,
// with his staff number, so that two people of one name do not sign in alike.
QString angemeldetAngezeigt()
{
    try {
        return Namen::Unterscheidung::ausKellner().person(Programmzustand::AngemeldeterKellnerID,
                                                          Programmzustand::AngemeldeterKellner);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return Programmzustand::AngemeldeterKellner;
    }
}

} // namespace

bool frmPin::anmelden()
{
    if (instanz()->exec() == QDialog::Accepted)
        return true;
    MDIHauptmenu::ProgrammBeenden();
    return false;
}

frmPin::frmPin(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmPin"));
    setWindowTitle(QStringLiteral("frmPin"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Picture1 = neu<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->resize(Lage::pixel(4215), Lage::pixel(735));

    Label1 = neu<QLabel>(Picture1, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Kellnerschlüssel:"));
    schrift(Label1, QStringLiteral("MS Sans Serif"), 12);
    Label1->setGeometry(Lage::pixel(120), Lage::pixel(210), Lage::pixel(1815), Lage::pixel(300));

    txtPin = neu<QLineEdit>(Picture1, QStringLiteral("txtPin"));
    txtPin->setEchoMode(QLineEdit::Password);
    txtPin->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    schrift(txtPin, QStringLiteral("MS Sans Serif"), 13.5);
    txtPin->setGeometry(Lage::pixel(2040), Lage::pixel(120), Lage::pixel(1875), Lage::pixel(465));
    txtPin->installEventFilter(this);

    Form_Load();
}

void frmPin::Form_Load()
{
    // Half the main window, in the middle of the screen.
    MDIHauptmenu *haupt = MDIHauptmenu::instanz();
    const QRect r = haupt ? haupt->geometry() : QRect(0, 0, 1024, 768);
    const int b = r.width() / 2;
    const int h = r.height() / 2;
    setGeometry(r.x() + r.width() / 2 - b / 2, r.y() + r.height() / 2 - h / 2, b, h);
    setFixedSize(b, h);
    Picture1->move((b - Picture1->width()) / 2, h / 2 - Picture1->height() / 2);
}

void frmPin::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Form_Activate();
}

void frmPin::Form_Activate()
{
    if (frmRaum::geladen())
        mdlAPI::AbfrageAus(frmRaum::instanz()->TimerTischauswahl);
    if (frmTastenMenu2::geladen())
        mdlAPI::AbfrageAus(frmTastenMenu2::instanz()->TimerMenu2);
    m_enterGedrueckt = false;
    txtPin->clear();
    if (MDIHauptmenu *haupt = MDIHauptmenu::instanz())
        haupt->KellnerAnzeigen(QString());
    txtPin->setFocus();
}

void frmPin::PrueffePin()
{
    if (!KellnerPinAbfrage().value_or(false))
        return;
    accept();
    if (MDIHauptmenu *haupt = MDIHauptmenu::instanz())
        haupt->KellnerAnzeigen(angemeldetAngezeigt());
    mdlDatenbanken::TischeLaden(frmRaum::instanz(), Programmzustand::AktuelleStation);
    frmRaum::instanz()->Form_Activate();
}

std::optional<bool> frmPin::KellnerPinAbfrage()
{
    // Taken out of the field before any answer: after a refusal of whatever kind the next person
    // types into an empty field, never behind the digits of the one before.
    const QString code = txtPin->text();
    txtPin->clear();
    const QString falsch = QStringLiteral("Ihr Kellnerschlüssel(Pin1) ist Falsch - Bitte geben Sie ihn erneut ein");
    // A code typed again at once behind a wrong one ("1112 Enter 1111 Enter") would close the
    // notice unread and leave an empty field without a word: the notice refuses the keys of its
    // first half second and counts them (digits are never named: they are a code).
    if (code.isEmpty()) {
        Meldung::hinweisGelesen(falsch);
        return false;
    }
    try {
        // Codes are stored as keyed hashes; the master code is the AdminKey of an administrator.
        const QString hash = Codes::hash(code);
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT * FROM Kellner WHERE Pin1 = ? OR AdminKey = ? ORDER BY rowid"), {hash, hash});
        if (rs.leer()) {
            Meldung::hinweisGelesen(falsch);
            return false;
        }
        if (rs.text(QStringLiteral("Status")) != QLatin1String("aktiviert")) {
            Meldung::hinweisGelesen(QStringLiteral("Ihr Zugang ist gesperrt - Bitte informieren Sie Ihren Administrator"));
            return false;
        }
        Programmzustand::AngemeldeterKellner = rs.text(QStringLiteral("Mitarbeiter"));
        Programmzustand::AngemeldeterKellnerID = rs.zahl(QStringLiteral("ID"));
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

void frmPin::keyPressEvent(QKeyEvent *e)
{
    // No button answers Enter or Escape here: only the code field's Enter signs in.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

bool frmPin::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtPin && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Signing in on the release: holding Enter down signs in once. A release whose press
            // went elsewhere (the Enter that closed a message) signs nothing in.
            if (k->isAutoRepeat())
                return true;
            if (e->type() == QEvent::KeyPress) {
                m_enterGedrueckt = true;
            } else if (m_enterGedrueckt) {
                m_enterGedrueckt = false;
                PrueffePin();
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
