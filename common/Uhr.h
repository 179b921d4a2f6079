#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The one source of the current date and time; tests fix it.
namespace Uhr {

QDateTime jetzt();
QDate heute();
QTime zeit();

void festsetzen(const QDateTime &zeitpunkt); // frozen clock for tests
void freigeben();                           // back to the system clock

} // namespace Uhr

// The business date: the previous day before 04:00:00, the current day from then on.
QDate Geschaeftsdatum();
QDate Geschaeftsdatum(const QDateTime &zeitpunkt);
