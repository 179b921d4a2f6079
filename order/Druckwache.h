#pragma once

#include "common/Drucker.h"

#include <QString>
#include <QStringList>
#include <optional>

// The print jobs of tickets, notes and bills after the scheduler took them: whether they were
// printed. A job that ends without printing is told in a notice that stays until "OK" is touched
// (not a blocking box: the waiter may have moved on); a job that waits is shown in the waiting
// notice. Nothing here prints again.
namespace Druckwache {

// What a job prints, for the notices; taken when it was started, the till may be elsewhere when
// it ends.
struct Beleg {
    QString dokument; // "Thekenbon", "Storno-Küche", "Beleg", "Rechnung" ...
    QString station;
    QString tisch;
    QString nachsatz; // what the waiter has to know when it was not printed
};

// Waits, window events going on, until the job has ended; after two seconds the waiting notice
// names printer and state. While the scheduler does not answer the job has not ended, and the
// notice says so at once. True when it ended (printed or not, the failure is told); false when
// the wait was ended from outside (the program ends). Nothing to wait for without a job.
bool warten(const std::optional<Drucker::Auftrag> &auftrag, const Beleg &beleg);

// Watches the job without waiting. The waiting notice shows it only while its queue stands
// (stopped or not accepting jobs). The job is kept in the database until it has ended.
void beobachten(const std::optional<Drucker::Auftrag> &auftrag, const Beleg &beleg);

// Watches again the jobs a former run kept: those that ended without printing are told as they
// would have been, printed ones are forgotten.
void wiederaufnehmen();

// Adds a message to the failure notice (and the log): something the waiter must know about what
// was or was not printed.
void hinweisen(const QString &text);

// The failure notice's messages while it is shown.
QStringList fehlerTexte();
// Jobs still watched.
int beobachtet();
// Forgets every watch and closes both notices (tests).
void zuruecksetzen();

} // namespace Druckwache
