#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

// OLE colours as the database and the screens keep them: &H00BBGGRR, or &H800000nn for the
// system colour nn. Values are kept as they are (a key's &H8000000F stays &H8000000F); only the
// drawing translates them, through one fixed table of system colours.
namespace Farben {

inline constexpr qint64 TasteNormal = 0x80000002;       // touch key
inline constexpr qint64 TasteUnterMaus = 0x80C0FF;      // key under the mouse
inline constexpr qint64 TasteGewaehlt = 0x46A3FF;       // selected key of a group
inline constexpr qint64 FormHintergrund = 0x80000003;   // form background
inline constexpr qint64 Schaltflaeche = 0x8000000F;     // button face, "no colour" of a key
// Text a waiter reads stands at least 4.5:1 against its ground.
inline constexpr qint64 Ueberschrift = 0x00800000;      // navy: the navigation panel's headings
inline constexpr qint64 UeberschriftGrund = 0x80000016; // 3D light: the checkout's list headings
inline constexpr qint64 Dunkelrot = 0x000080;           // the table's side of the checkout
inline constexpr qint64 Rot = 0x0000A0;                 // the bill's side: heading and total
// The selected row of a list: white on it reads at 5.4:1 (the style's own blue gives 3.7:1).
inline constexpr QRgb Auswahl = 0xFF2A6EA8;

// Drawing colour of an OLE colour; a value that cannot be translated gives black. Accepts the
// value signed (-2147483633) or unsigned (&H8000000F).
QColor ole(qint64 wert);

// Black or white, whichever reads better on this ground (a key's colour the user chose).
QColor schriftAuf(const QColor &grund);

// The contrast of two colours as WCAG reckons it, 1 to 21; text a waiter reads needs 4.5.
double kontrast(const QColor &a, const QColor &b);

// OLE value of a colour (&H00BBGGRR); never a system colour.
qint64 oleWert(const QColor &farbe);

// True for &H800000nn with a known nn.
bool istSystemfarbe(qint64 wert);

// Gives a widget (button, label, frame, menu) the background colour and remembers the OLE value
// it was given. A push or tool button gets it through its style sheet (which this owns), any other
// widget through the Window role of its palette.
void hintergrund(QWidget *widget, qint64 wert);

// The OLE value last given with hintergrund(), or &H8000000F when it never got one.
qint64 hintergrundVon(const QWidget *widget);

} // namespace Farben
