/*
 * Returns a fixed moment while festsetzen has set a valid one, else the system clock; freigeben
 * clears it. The business date is derived from that moment.
 */
#include "common/Uhr.h"

namespace Uhr {
namespace {
QDateTime &fest()
{
    static QDateTime z;
    return z;
}
} // namespace

QDateTime jetzt()
{
    return fest().isValid() ? fest() : QDateTime::currentDateTime();
}

QDate heute()
{
    return jetzt().date();
}

QTime zeit()
{
    return jetzt().time();
}

void festsetzen(const QDateTime &zeitpunkt)
{
    fest() = zeitpunkt;
}

void freigeben()
{
    fest() = QDateTime();
}

} // namespace Uhr

QDate Geschaeftsdatum(const QDateTime &zeitpunkt)
{
    // Times before 04:00:00 count as the day before: 02:30 on the 5th gives the 4th, while
    // 04:00:00 gives the 5th.
    if (zeitpunkt.time() < QTime(4, 0, 0))
        return zeitpunkt.date().addDays(-1);
    return zeitpunkt.date();
}

QDate Geschaeftsdatum()
{
    return Geschaeftsdatum(Uhr::jetzt());
}
