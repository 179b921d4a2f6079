#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

// The colour chooser of the key layout administration: opens on a preset OLE colour and answers
// the chosen colour as an RGB value (&H00BBGGRR), or nothing when cancelled.
namespace Farbwahl {

std::optional<qint64> waehlen(qint64 vorgabe, QWidget *eltern = nullptr);

// A colour as the 32-bit signed value of the colour columns (&H8000000F stays &H8000000F).
inline qint32 speicherwert(qint64 ole)
{
    return qint32(quint32(ole));
}

// --- test seam: while set, the chooser is not shown; the function gets the preset and answers.
void testAntwort(std::function<std::optional<qint64>(qint64)> antwort);

} // namespace Farbwahl
