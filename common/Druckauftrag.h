#pragma once

#include "common/Drucker.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Datenbank;
class Laufzeitfehler;

// Every ticket, note, receipt and invoice the till prints has a record in the database
// (Druckauftraege) before it is handed to the scheduler: what it prints (lines, table, document,
// printer) and an identity the till gives the job; after the hand-over the job's number and
// unique id. The record is settled by the scheduler's own answer: a ticket's lines become sent,
// a note's cancellations move to Stornos, in the transaction that ends the record; at once, or
// at the next start when the till was not running. A job that ends without printing is told
// through the failure notice, a job that waits through the waiting notice; both belong to the
// screens, which lend them here (anbinden). Nothing here prints again. The scheduler is asked
// beside the screen's thread, so that a hanging scheduler never holds up a touch. Druckauftraege
// is written from here alone.
namespace Druckauftrag {

// What a job prints, for the notices; taken when it was started, the till may be elsewhere when
// it ends.
struct Beleg {
    QString dokument; // "Thekenbon", "Storno-Küche", "Beleg", "Rechnung" ...
    QString station;
    QString tisch;
    QString nachsatz; // what the waiter has to know when it was not printed
    QString positionen; // what a ticket or note holds ("1x Pils 0,3l, 1x Gulasch")
};

// What a record stands for: a ticket's new lines (OffeneTische IDs), a note's cancellations
// (StornosTemporaer IDs), the document of a settlement, a reprint from the invoice overview.
enum class Art { Bon, Storno, Abschluss, Nachdruck };

// How far a record got: written before the hand-over, handed over (the job is known), its lines
// settled (for a settlement: its bill stored); then only the job's end is awaited. A bill's
// document and a reprint are written as NieUebergeben and become Vorgemerkt only just before their
// hand-over begins (beginnen), so that a record left at NieUebergeben surely printed nothing; a
// ticket or note the scheduler never found is never handed over in any case.
enum Stufe { NieUebergeben = -1, Vorgemerkt = 0, Uebergeben = 1, Erledigt = 2 };

struct Eintrag {
    qint64 id = 0; // row in Druckauftraege
    Art art = Art::Bon;
    int stufe = Vorgemerkt;
    Drucker::Auftrag auftrag; // drucker and kennung from the start, number and uuid after the hand-over
    Beleg beleg;
    QList<qint64> zeilen;
    qint64 regNr = 0; // the bill of a settlement or reprint
    bool beendet = false; // a waited job ended (its end was told)
    bool nie = false;     // the scheduler never had it: nothing printed, its lines stay new
    bool ungewiss = false; // its hand-over was given up: whether its document came, the scheduler says
    QString grund; // why a record at NieUebergeben was not printed (empty: the till ended first)
    QString gezeigt; // when its notice was first shown ("yyyy-MM-dd HH:mm:ss"), by a former run
};

// A ticket or note of the open table: its notice names the table, and says that it is not
// printed again.
Beleg tischBeleg(const QString &VarBon);

// Writes the record before anything is handed over. Throws Laufzeitfehler: then nothing may be
// printed.
Eintrag vormerken(Art art, const Beleg &beleg, const QList<qint64> &zeilen, qint64 regNr = 0);
// The records of a send's documents, written together in one transaction before the first of them
// is handed over. Throws Laufzeitfehler: then none is written.
struct Vorlage {
    Art art = Art::Bon;
    Beleg beleg;
    QList<qint64> zeilen;
};
QList<Eintrag> vormerken(const QList<Vorlage> &vorlagen);
// The hand-over begins: stored before anything is handed over (a bill's document synced, a power cut
// must not make a receipt that went out look as if it never did). No-op for a ticket or note.
// Throws Laufzeitfehler: then nothing may be printed.
void beginnen(Eintrag &e);
// The scheduler never took the record's document: nothing printed, for the reason given. The
// record stays, so that what it tells is stored with the bill the caller is about to store.
void abgelehnt(Eintrag &e, const QString &grund);
// The next print's job is stored in the record the moment the scheduler made it, before its
// document goes (Drucker::angenommenSetzen); e must live until that print has returned, after
// which the caller clears it with Drucker::angenommenSetzen({}).
void annehmen(Eintrag &e);
// Takes the job the scheduler took for the record, and stores it unless speichern is false (a
// send stores it with its lines; until then, and after a failure, the job is found by the
// record's identity).
void uebergeben(Eintrag &e, const Drucker::Auftrag &auftrag, bool speichern = true);
// Settles the record's lines (sent, or moved to Stornos) in one transaction that also ends the
// record (ende) or marks it settled. Throws Laufzeitfehler; then nothing changed.
void erledigen(Eintrag &e, bool ende);
// Ends a record that has nothing more to follow (nothing was handed over, or it no longer
// matters); a failure is logged, the next start asks again.
void verwerfen(Eintrag &e);
// The lines records still hold (their ticket or note not yet settled). Throws Laufzeitfehler.
QSet<qint64> offeneZeilen(Art art);

// Prints the document through the record: recorded, handed over, the job stored before anything
// waits. A job the scheduler never took is told and its record ended; a ticket or note then comes
// back marked nie, its lines left for the next send. A job whose hand-over the scheduler did not
// answer is kept and looked for by identity. Nothing when the record could not be written (its
// error shown, nothing printed): abgebrochen is then true.
std::optional<Eintrag> drucken(Art art, const Beleg &beleg, const QList<qint64> &zeilen,
                               const std::function<void(const QString &kennung)> &ausgeben, bool *abgebrochen,
                               qint64 regNr = 0);
// The same for a record written already (vormerken).
std::optional<Eintrag> drucken(Eintrag e, const std::function<void(const QString &kennung)> &ausgeben);

// Waits, window events going on, until the job has ended, within a send (Drucker::Sendefrist) at
// most until a little before its bound; after two seconds the waiting notice names printer and
// state. While the scheduler does not answer the job has not ended, and the notice says so at
// once. True when it ended (printed or not, the failure is told; e says how), and when the send's
// bound came first (e not ended: the caller watches it, beobachten, once senden() has stored its
// lines); false when the wait was ended from outside (the program ends). Nothing to wait for
// without a record. The record stays for senden().
bool warten(std::optional<Eintrag> &e);

// The end of a send: the table's lines (OffeneTische or StornosTemporaer, after art) are stored in
// one transaction that also settles the send's records, those the scheduler had: a waited one
// that ended is ended, a watched one marked settled. Lines of other records still on their way,
// and of the send's records the scheduler never had, are left out (ausser). Shows the database's
// error and answers false; then nothing changed and the records keep their lines.
bool senden(Art art, const QList<std::optional<Eintrag> *> &eintraege,
            const std::function<void(Datenbank &db, const QSet<qint64> &ausser)> &zeilen);

// Watches the job without waiting: once handed over its lines are settled at once. The waiting
// notice shows it only while its queue stands or the job is held.
void beobachten(const std::optional<Eintrag> &e);

// Tells the messages a former run stored and did not show, and settles the records it left:
// printed ones end silently, their lines sent; ones never handed over end with their lines still
// new; the others are told as the running till would have told them, a job the scheduler no
// longer knows as one nobody can say whether it printed.
void wiederaufnehmen();

// Settles once more what the database refused before (tests, and each send before it prints).
void nachholen();

// Adds a message to the failure notice (and the log): something the waiter must know about what
// was or was not printed.
void hinweisen(const QString &text);
// A message stored in the caller's transaction, with what it tells of; told by hinweiseZeigen after
// the commit, or at the next start when the till ended first. Throws Laufzeitfehler.
void hinweisVormerken(Datenbank &db, const QString &text);
// Tells the stored messages and forgets each once it is shown (kept while no notice is lent).
// The time a message or a record's notice is first shown is stored with it before; told again
// after a crash, it ends with schonGezeigt.
void hinweiseZeigen();
// "Dieser Hinweis wurde vielleicht schon um 21:47 Uhr angezeigt." for a stored first showing.
QString schonGezeigt(const QString &gezeigt);

// What the screens lend the record: how a ticket's lines become sent and a note's cancellations
// move to Stornos (inside the record's transaction; throws Laufzeitfehler), the failure notice
// (one message more, it stays until "OK"), and the waiting notice (one entry a waiting job; none:
// gone). Without them messages go to the log only and lines cannot be settled.
struct Wartend {
    QString text;  // all of it, what makes it print included
    QString kurz;  // the same without what the owner has to do
    QString beleg; // which document: "\"Thekenbon\" von Tisch 2 (Gastraum)"
    QString bescheid; // whom the waiter tells meanwhile: "der Theke", "der Küche"; empty: nobody
};
struct Anbindung {
    std::function<void(Datenbank &db, Art art, const QList<qint64> &zeilen)> zeilenErledigen;
    std::function<void(const QString &text)> melden;
    std::function<void(const QList<Wartend> &wartend)> warten;
};
void anbinden(const Anbindung &a);

// A settlement's record learns its bill inside the settlement's transaction.
void rechnungVermerken(Datenbank &db, qint64 id, qint64 regNr);

// How the scheduler answers, replaceable for tests; each is asked beside the screen's thread.
struct Fragen {
    std::function<Drucker::Auftragsstand(const Drucker::Auftrag &)> stand;
    std::function<Drucker::Suche(const QString &drucker, const QString &kennung)> suchen;
    std::function<Drucker::Zustand(const QString &drucker)> zustand;
};
void fragenSetzen(const Fragen &fragen);

// Jobs still watched.
int beobachtet();
// Forgets every watch (tests).
void zuruecksetzen();

} // namespace Druckauftrag
