#pragma once

#include <QList>
#include <QStringList>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class QPainter;

// A failure of a document or of printing. The caller shows it as the common error message
// ("Fehlernummer " + nummer() + line break + text()).
class DruckFehler : public std::runtime_error
{
public:
    // The error numbers the till shows for these faults.
    static constexpr int UngueltigesArgument = 5;
    static constexpr int DateiNichtGefunden = 53;
    static constexpr int DateizugriffFehler = 75;
    static constexpr int UngueltigesBild = 481;
    static constexpr int Druckerfehler = 482;

    DruckFehler(int nummer, const QString &text, bool ungewiss = false);
    int nummer() const { return m_nummer; }
    QString text() const { return m_text; }
    // The scheduler did not answer the hand-over: the job may exist all the same.
    bool ungewiss() const { return m_ungewiss; }

private:
    int m_nummer;
    QString m_text;
    bool m_ungewiss;
};

// The default printer (a CUPS queue; libcups honours CUPS_SERVER) and the print-to-folder setting.
namespace Drucker {

// A document to print: pages drawn in twips (1440 per inch) from the page's top-left corner.
struct Dokument {
    QString titel;                                      // job title, PDF title
    QSizeF seite;                                       // page size in twips
    int seiten = 1;
    std::function<void(QPainter &, int seite)> zeichnen; // seite counts from 0
};

// Makes the queue the default printer of this user (lpoptions); false when there is no such
// queue or it cannot be stored. The previous default stays then.
bool standardSetzen(const QString &queue);
// The default printer's queue name, empty when there is none.
QString standard();

// Jobs of the default printer not yet done (pending, held or printing); 0 without a printer
// or scheduler.
int offeneAuftraege();
// How many of the given job ids are not yet done.
int offeneAuftraege(const QList<int> &auftraege);

// The state of a queue as the scheduler reports it; bekannt is false when it cannot be asked.
struct Zustand {
    bool bekannt = false;
    int status = 0;       // IPP printer-state: 3 idle, 4 printing, 5 stopped
    bool nimmtAn = true;  // printer-is-accepting-jobs
    QString gruende;      // printer-state-reasons, "none" when there are none
};
Zustand zustand(const QString &queue);
// The state in words for a notice: "angehalten, nimmt keine Aufträge an".
QString zustandText(const Zustand &z);

// A print job as the till started it: its number at the scheduler (0: written into the print
// folder, or not known yet), the queue it went to, the scheduler's unique id for it (job-uuid) and
// the till's own identity for it, which is part of the job's name.
struct Auftrag {
    int id = 0;
    QString drucker;
    QString uuid;
    QString kennung;
};

// A new identity for a job, given before it is handed over.
QString neueKennung();

// How a job stands. A job that left the scheduler without printing (cancelled, aborted, its
// queue removed) is NichtGedruckt; grund says why, in words for a message. Only the scheduler's
// own answer ends a job: while it does not answer (stopped, restarting) the job is Unbekannt, and
// grund holds libcups' own text for the log. A job the scheduler answers for but no longer knows
// (its history purged, its number now another job's) is Vergessen: nobody can say whether it
// printed. A job made whose document never came (the till ended while it went) is OhneDokument:
// it never prints, as if the scheduler had never taken it.
enum class Ende { Offen, Gedruckt, NichtGedruckt, Unbekannt, Vergessen, OhneDokument };
struct Auftragsstand {
    Ende ende = Ende::Offen;
    QString grund;
    bool gehalten = false; // open and held (job-hold-until)
};
// Asks the scheduler for the job by its number and checks it is the same job (queue, unique id,
// identity); a job of the print folder is printed. Waits a few seconds at most for an answer:
// never asked on the screen's thread.
Auftragsstand stand(const Auftrag &auftrag);

// The job with the till's identity on the queue, for a job whose hand-over was not answered.
// beantwortet is false when the scheduler did not answer; auftrag is empty when it has none.
struct Suche {
    bool beantwortet = false;
    std::optional<Auftrag> auftrag;
};
Suche suchen(const QString &drucker, const QString &kennung);

// The queue of the setting Belegdrucker, empty when none is set (then the default printer); read
// from Pelde.ini at every call.
QString belegdrucker();
// Whether the print folder holds the document of that identity (its file is written whole or not
// at all).
bool imOrdner(const QString &kennung);
// Whether the scheduler knows the queue; nothing when it does not answer.
std::optional<bool> vorhanden(const QString &queue);
// The message for a Belegdrucker the scheduler does not know.
QString unbekannterDrucker(const QString &queue);

// The job of the last drucken() since letztenAuftragVergessen(); nothing when none was started
// (nothing to print, or it failed). Callers of a document that prints through the renderer learn
// its job here.
std::optional<Auftrag> letzterAuftrag();
void letztenAuftragVergessen();
// Whether the last drucken() failed because the scheduler did not answer its hand-over: the job
// may exist all the same.
bool letzterUngewiss();

// The printer classes the till prints tickets and notes for, in the order the menu offers them.
// A line of any other class is printed on no ticket.
QStringList klassen();
// Whether the class is one of them (compared without case, as the tickets compare it).
bool klasseBekannt(const QString &klasse);

// Prints without a dialog on the queue of Belegdrucker (without that setting on the default
// printer) and answers the job id. With the setting DruckOrdner the document becomes the next
// numbered PDF file of that folder instead (0001.pdf, 0002.pdf, ...; with an identity
// 0001-IDENTITY.pdf) and the answer is 0. The document is drawn here; the hand-over to the
// scheduler runs beside the screen's thread and takes 10 s at most, however the scheduler hangs;
// meanwhile the screen repaints, input to it is refused and told (Eingabesperre), and the waiting
// notice says that the till waits for the print service. A hand-over given up is ungewiss: the job
// may exist, and until the thread that hands it over has ended, suchen() does not say that there
// is none. kennung goes into the job's name.
// Throws DruckFehler.
int drucken(const Dokument &dokument, const QString &kennung = QString());
// The identity for the next drucken() without one (a document printed through the renderer).
void kennungSetzen(const QString &kennung);
// Called on the screen's thread by the next drucken() once the scheduler has made the job, before
// its document goes (not for the print folder); cleared by that drucken() or an empty function.
void angenommenSetzen(const std::function<void(const Auftrag &)> &angenommen);

// Shows that a hand-over waits: called on the screen's thread soon after it began and every
// second, with the text for the waiting notice, and with an empty text when it is over.
void wartenMelden(std::function<void(const QString &text)> melder);

// One send, one bound: while a Sendefrist lives, every hand-over (drucken) and every wait for a
// job (Druckauftrag::warten) ends by its bound, however many documents the send holds and
// whatever they wait for, so that the screen answers again within 10 s of the key. What is still
// open then is watched. The waiting notice counts down to the bound.
class Sendefrist
{
public:
    // The time a send may hold the screen, from the key: the rest of the 10 s is left for storing
    // the lines and changing the screen.
    static constexpr int Dauer = 9000;
    Sendefrist();
    ~Sendefrist();
    Sendefrist(const Sendefrist &) = delete;
    Sendefrist &operator=(const Sendefrist &) = delete;
    // The bound of the send under way; nothing outside a send.
    static std::optional<std::chrono::steady_clock::time_point> bis();
    // Whole seconds left until the bound, rounded up (at least 1); -1 outside a send.
    static int sekunden();

private:
    bool m_aussen = false;
};

// Waits, at most until the latest deadline of the hand-overs still running beside the screen's
// thread and a little more, until they have ended: what they use must outlive them. False when one
// still runs (then nothing they use may be torn down).
bool uebergabenAbwarten();

// At a clean end: cancels the till's subscription to the jobs' ends at the scheduler, unless a job
// the till handed over has not yet been seen to end (the next start renews it then and reads on).
// Waits 2 s at most.
void aboBeenden();

// Writes the document as a PDF file. Throws DruckFehler.
void pdfSchreiben(const Dokument &dokument, const QString &datei);

// The print folder of the setting (relative to the program folder), empty when not set.
QString druckOrdner();

} // namespace Drucker
