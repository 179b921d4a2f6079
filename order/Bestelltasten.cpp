/*
 * Turns single key presses into actions on the room plan and the order screen. The room plan's
 * handler builds a table number in a text field and, on Enter, matches it against the tags of the
 * table pictures. The order screen's handler clears or searches the PLU field, sends letter keys
 * to the two key menus and keypad keys to the second one. The order handler answers false only for
 * Enter.
 */
#include "order/Bestelltasten.h"

#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "order/frmRaum.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace mdlAPI {

bool TischTasteAbfragen(int VarKeyCode, const QString &VarKeyName)
{
    frmRaum *raum = frmRaum::instanz();
    // Each keypad digit appends its key name to what was already typed.
    if (istZiffernblock(VarKeyCode)) {
        raum->txtTischauswahl->setText(raum->txtTischauswahl->text() + VarKeyName);
    } else if (VarKeyCode == Tastatur::vbKeyDelete) {
        raum->txtTischauswahl->clear();
    } else if (VarKeyCode == Tastatur::vbKeyReturn) {
        // While the room plan is hidden, Enter leaves the field untouched.
        if (!raum->isHidden()) {
            const QString eingabe = raum->txtTischauswahl->text();
            // Copy: opening a table may rebuild the pictures.
            const QVector<TischBild *> bilder = raum->picTisch;
            bool gefunden = false;
            // The search starts at index 1, so the picture at index 0 is never matched.
            for (int i = 1; i < bilder.size(); ++i) {
                // The typed text must equal the picture's tag exactly.
                if (Steuerelemente::tag(bilder.at(i)) == eingabe) {
                    gefunden = true;
                    // The typed number becomes the current table before the table is opened.
                    Programmzustand::AktuellerTisch = eingabe;
                    raum->Tischoeffne();
                    break;
                }
            }
            // An empty field on Enter is ignored; a number with no matching picture is reported.
            if (!gefunden && !eingabe.isEmpty())
                raum->TischFehltMelden(eingabe);
            // The field is emptied whether or not a table was opened.
            raum->txtTischauswahl->clear();
        }
    }
    return true;
}

bool BestellTasteAbfragen(int VarKeyCode, const QString &)
{
    frmTastenMenu2 *menu2 = frmTastenMenu2::instanz();
    switch (VarKeyCode) {
    case Tastatur::vbKeyBack:
    case Tastatur::vbKeyDelete:
        menu2->txtPLU->clear();
        return true;
    case Tastatur::vbKeyReturn:
        // The field is emptied only after the search, ready for the next entry.
        menu2->DatenFinden();
        menu2->txtPLU->clear();
        return false; // Enter lets the scan go on
    case Tastatur::vbKeyUp:
    case Tastatur::vbKeyDown: {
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
    case 65: case 79: case 82: case 84: case 85: case 90: // A, O, R, T, U, Z
        frmTastenMenu1::instanz()->TastenMenu1(VarKeyCode);
        return true;
    case 71: case 75: case 83: // G, K, S
        menu2->TastenMenu2(VarKeyCode);
        return true;
    case Tastatur::vbKeyMultiply:
        // Keypad multiply types a literal x into the PLU field.
        menu2->txtPLU->setText(menu2->txtPLU->text() + QLatin1Char('x'));
        return true;
    default:
        // Any other key that is not a keypad key is ignored, and it is still answered true.
        if (istZiffernblock(VarKeyCode))
            menu2->TastenMenu2(VarKeyCode);
        return true;
    }
}

} // namespace mdlAPI
