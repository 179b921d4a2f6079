#pragma once

#include <QFont>

class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;

// What a waiter reads at arm's length and touches with a finger: no text smaller than the order
// grid's rows, no row, field or key lower than one of them.
namespace Lesbarkeit {

// The font, grown where its capitals stand lower than the row font's
// (Steuerelemente::zeilenschrift); otherwise unchanged.
QFont mindestens(const QFont &schrift);
// The widget's own font so grown.
void mindestens(QWidget *w);

// An entry line shows the start of its text (a name, a town), not its end: now, and whenever
// the focus comes to it with its whole text selected.
void anfangZeigen(QLineEdit *feld);

// A drop-down list for a finger: every entry whole (wrapped where the screen is too narrow) in
// rows at least a grid row high; a chosen entry shows its start in the field.
void auswahlliste(QComboBox *liste);

// A pop-up menu whose entries are at least a grid row high.
void beruehrbar(QMenu *menue);

} // namespace Lesbarkeit
