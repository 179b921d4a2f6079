/*
 * Asks for a colour through Qt's colour dialog, turning the OLE preset into a QColor and the
 * choice back into an OLE value; while a test function is set, that function answers instead.
 */
#include "keyadmin/Farbwahl.h"

#include "common/Farben.h"

#include <QColorDialog>

namespace {
std::function<std::optional<qint64>(qint64)> s_test;
}

namespace Farbwahl {

std::optional<qint64> waehlen(qint64 vorgabe, QWidget *eltern)
{
    if (s_test)
        return s_test(vorgabe);
    const QColor c = QColorDialog::getColor(Farben::ole(vorgabe), eltern);
    if (!c.isValid())
        return std::nullopt;
    return Farben::oleWert(c);
}

void testAntwort(std::function<std::optional<qint64>(qint64)> antwort)
{
    s_test = std::move(antwort);
}

} // namespace Farbwahl
