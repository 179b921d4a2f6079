/*
 * Reads the keyboard for the screens through polling timers. The keys of interest are listed once
 * in a static scan table of codes and names. TastenAbfragen pulls pending keys from Tastatur and
 * hands each one, with its name, to a handler until the handler returns true. AbfrageEin and
 * AbfrageAus start and stop a screen's timer, and starting first drops the keys pressed in
 * between. TischTasteAbfragen builds a table number on the room plan and opens it on Enter;
 * BestellTasteAbfragen edits the PLU field and sends letter and keypad keys to the two key menus.
 */
#include "Tastaturabfrage.h"

#include "Programmzustand.h"
#include "Steuerelemente.h"
#include "Tastatur.h"
#include "frmRaum.h"
#include "frmTastenMenu1.h"
#include "frmTastenMenu2.h"
#include "frmTisch.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTableView>
#include <QTimer>

namespace mdlAPI {

namespace {

// Which screen polls the keyboard, for the end-to-end tests: QT_LOGGING_RULES="pelde.abfrage.debug=true".
Q_LOGGING_CATEGORY(abfrageLog, "pelde.abfrage", QtWarningMsg)

const char *abfrageVon(const QTimer *timer)
{
    // A timer without a parent logs as "?".
    return timer->parent() ? timer->parent()->metaObject()->className() : "?";
}

struct Scan {
    QVector<AbfrageTaste> liste;
    QVector<int> codes;
    QHash<int, QString> namen; // the first pair of a code names it

    Scan()
    {
        // Every character code from 48 to 90 is listed twice, as itself and shifted by 48, and
        // both entries carry the upper-cased character as their name.
        for (int c = 48; c <= 90; ++c) {
            const QString n = QString(QChar(c)).toUpper();
            liste.append({c, n});
            liste.append({c + 48, n});
        }
        const std::pair<int, const char *> benannt[] = {
            {8, "BACKSPACE"}, {9, "TAB"},        {13, "ENTER"}, {16, "SHIFT"}, {17, "STRG"},   {18, "ALT"},
            {19, "PAUSE"},    {27, "ESC"},       {33, "PAGE UP"}, {34, "PAGE DOWN"}, {35, "ENDE"}, {36, "POS1"},
            {37, "LEFT"},     {38, "UP"},        {39, "RIGHT"}, {40, "DOWN"},  {44, "DRUCK"},  {45, "INSERT"},
            {46, "DEL"},      {144, "NUM"},      {145, "ROLLEN"}};
        for (const auto &[code, name] : benannt)
            liste.append({code, QString::fromLatin1(name)});
        for (int f = 1; f <= 16; ++f)
            liste.append({111 + f, QStringLiteral("F%1").arg(f)});
        // A code listed more than once keeps the name of its first entry. codes holds each code
        // once, in order of first appearance, and is the list Tastatur::naechsteTaste is given.
        for (const AbfrageTaste &t : std::as_const(liste)) {
            if (!namen.contains(t.code)) {
                codes.append(t.code);
                namen.insert(t.code, t.name);
            }
        }
    }
};

const Scan &scan()
{
    // Built once, on first use, and shared by every poll.
    static const Scan s;
    return s;
}

bool istZiffernblock(int code)
{
    return code >= Tastatur::vbKeyNumpad0 && code <= Tastatur::vbKeyNumpad0 + 9;
}

} // namespace

const QVector<AbfrageTaste> &TastenAbfrageliste()
{
    return scan().liste;
}

void TastenAbfragen(const QWidget *eigner, const Tastenhandler &handler)
{
    const Scan &s = scan();
    const QWidget *modal = QApplication::activeModalWidget();
    // While another window's modal dialog is open, pending keys are taken and dropped unhandled,
    // so they are not handled once the dialog closes. A null eigner counts as another window.
    if (modal && (!eigner || eigner->window() != modal)) {
        while (Tastatur::naechsteTaste(s.codes)) {
        }
        return;
    }
    while (const auto code = Tastatur::naechsteTaste(s.codes)) {
        // A handler returning true ends this poll, and the remaining keys wait for the next tick.
        // A code without a name gets an empty name.
        if (handler(*code, s.namen.value(*code)))
            break;
    }
}

void AbfrageEin(QTimer *timer)
{
    // An already active timer is left as it is, so the keys queued for it are not cleared.
    if (!timer || timer->isActive())
        return;
    // Keys pressed while polling was off are dropped before the timer starts.
    Tastatur::leeren();
    timer->start();
    qCDebug(abfrageLog, "Abfrage ein %s", abfrageVon(timer));
}

void AbfrageAus(QTimer *timer)
{
    if (!timer)
        return;
    // Stopping happens in every case; only a running timer is logged.
    if (timer->isActive())
        qCDebug(abfrageLog, "Abfrage aus %s", abfrageVon(timer));
    timer->stop();
}

bool TischTasteAbfragen(int VarKeyCode, const QString &VarKeyName)
{
    frmRaum *raum = frmRaum::instanz();
    if (istZiffernblock(VarKeyCode)) {
        // Keypad digits append the key's name from the scan table, so the field collects the table
        // number.
        raum->txtTischauswahl->setText(raum->txtTischauswahl->text() + VarKeyName);
    } else if (VarKeyCode == Tastatur::vbKeyDelete) {
        raum->txtTischauswahl->clear();
    } else if (VarKeyCode == Tastatur::vbKeyReturn) {
        // On a hidden room plan, Enter neither opens a table nor clears the input.
        if (!raum->isHidden()) {
            const QString eingabe = raum->txtTischauswahl->text();
            // Copy: opening a table may rebuild the pictures.
            const QVector<TischBild *> bilder = raum->picTisch;
            // Position 0 is skipped. Every picture whose Tag equals the input is opened, not only
            // the first.
            for (int i = 1; i < bilder.size(); ++i) {
                if (Steuerelemente::tag(bilder.at(i)) == eingabe) {
                    Programmzustand::AktuellerTisch = eingabe;
                    raum->Tischoeffne();
                }
            }
            raum->txtTischauswahl->clear();
        }
    }
    // Always true, so the room plan handles one key per poll.
    return true;
}

bool BestellTasteAbfragen(int VarKeyCode, const QString &)
{
    frmTastenMenu2 *menu2 = frmTastenMenu2::instanz();
    switch (VarKeyCode) {
    // Backspace clears the whole PLU entry, just as Delete does.
    case Tastatur::vbKeyBack:
    case Tastatur::vbKeyDelete:
        menu2->txtPLU->clear();
        return true;
    case Tastatur::vbKeyReturn:
        menu2->DatenFinden();
        menu2->txtPLU->clear();
        return false; // Enter lets the scan go on
    case Tastatur::vbKeyUp:
    case Tastatur::vbKeyDown: {
        // Focus moves to the table grid before the Escape pair is sent to whatever holds the
        // focus.
        frmTisch::instanz()->dgrTisch->setFocus();
        // One Escape to the focused control, as the grid's own keys would end an edit.
        if (QWidget *fokus = QApplication::focusWidget()) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(fokus, &druck);
            QApplication::sendEvent(fokus, &los);
        }
        return true;
    }
    // These codes are the letters' character codes, as listed in the scan table.
    case 65: case 79: case 82: case 84: case 85: case 90: // A, O, R, T, U, Z
        frmTastenMenu1::instanz()->TastenMenu1(VarKeyCode);
        return true;
    case 71: case 75: case 83: // G, K, S
        menu2->TastenMenu2(VarKeyCode);
        return true;
    case Tastatur::vbKeyMultiply:
        menu2->txtPLU->setText(menu2->txtPLU->text() + QLatin1Char('x'));
        return true;
    default:
        // Other keys are dropped, and the poll ends as it does for handled keys.
        if (istZiffernblock(VarKeyCode))
            menu2->TastenMenu2(VarKeyCode);
        return true;
    }
}

} // namespace mdlAPI
