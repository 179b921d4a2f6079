#include "common/Druckauftrag.h"

#include "common/Datenbank.h"
#include "common/Hauptfenster.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <list>
#include <memory>
#include <vector>

namespace Druckauftrag {
namespace {

// A job that did not print is also written to the log: the owner can still see it the next day.
Q_LOGGING_CATEGORY(druckLog, "pelde.druck")

struct Wache {
    Eintrag e;
    bool sequenz = false; // the sending sequence waits for it
    QElapsedTimer seit;
    qint64 gefragt = -1;
    QString wartetext;
    QString wartezeile; // the same in short, for the notice as a line
    QString bescheid;   // whom the waiter tells while it waits
    bool fertig = false;
    bool ohneAntwort = false; // the scheduler did not answer the last question
    bool gehalten = false;
    std::optional<Drucker::Zustand> zustand; // of its queue, asked after two seconds
    bool nichtGespeichert = false; // its settlement was refused by the database
};

std::list<std::shared_ptr<Wache>> &wachen()
{
    static std::list<std::shared_ptr<Wache>> w;
    return w;
}

// Records whose end is known but whose settlement the database refused.
std::list<std::shared_ptr<Wache>> &nachzuholen()
{
    static std::list<std::shared_ptr<Wache>> w;
    return w;
}

Anbindung &anbindung()
{
    static Anbindung a;
    return a;
}

// "Tisch 2 (Gastraum)".
QString ort(const Beleg &b)
{
    QString o = QStringLiteral("Tisch ") + b.tisch;
    if (!b.station.isEmpty())
        o += QStringLiteral(" (%1)").arg(b.station);
    return o;
}

QString benannt(const Beleg &b)
{
    return QStringLiteral("\"%1\" von %2").arg(b.dokument, ort(b));
}

// Every job that did not print goes to the failure notice and the log: the owner can still see it
// the next day.
void eintragen(const QString &text)
{
    qCWarning(druckLog).noquote() << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (anbindung().melden)
        anbindung().melden(text);
}

// The waiting notice: gone when no job waits any more.
void wartehinweisZeigen()
{
    QList<Wartend> wartend;
    for (const auto &w : wachen())
        if (!w->wartetext.isEmpty())
            wartend.append({w->wartetext, w->wartezeile, benannt(w->e.beleg), w->bescheid});
    if (anbindung().warten)
        anbindung().warten(wartend);
}

const QString ZeitFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A record's notice. The record learns when it is first shown, synced: a crash or power cut after
// the notice and before the record ends tells it again, and then says that it may have been seen.
void eintragen(const Eintrag &e, QString text)
{
    if (!e.gezeigt.isEmpty()) {
        text += QLatin1Char('\n') + schonGezeigt(e.gezeigt);
    } else if (e.id) {
        try {
            Datenbank::instanz().ausfuehren(
                QStringLiteral("UPDATE Druckauftraege SET Gezeigt = ? WHERE ID = ? AND Gezeigt IS NULL"),
                {Uhr::jetzt().toString(ZeitFormat), e.id});
        } catch (const Laufzeitfehler &f) {
            qCWarning(druckLog).noquote() << QStringLiteral("%1: erste Anzeige nicht vermerkt: %2").arg(benannt(e.beleg), f.text());
        }
    }
    eintragen(text);
}

QString artText(Art art)
{
    switch (art) {
    case Art::Bon:
        return QStringLiteral("Bon");
    case Art::Storno:
        return QStringLiteral("Storno");
    case Art::Abschluss:
        return QStringLiteral("Abschluss");
    case Art::Nachdruck:
        return QStringLiteral("Nachdruck");
    }
    return {};
}

// A record of a build before the records knew their kind only watched a ticket's job.
Art artAus(const QString &text)
{
    for (Art a : {Art::Storno, Art::Abschluss, Art::Nachdruck})
        if (text == artText(a))
            return a;
    return Art::Bon;
}

QString zeilenText(const QList<qint64> &zeilen)
{
    QStringList l;
    for (qint64 id : zeilen)
        l << QString::number(id);
    return l.join(QLatin1Char(','));
}

QList<qint64> zeilenAus(const QString &text)
{
    QList<qint64> l;
    for (const QString &t : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        l << t.toLongLong();
    return l;
}

QString bereich(const Beleg &b)
{
    return b.dokument.contains(QStringLiteral("Küche")) ? QStringLiteral("der Küche") : QStringLiteral("der Theke");
}

bool rechnung(const QString &dokument)
{
    return dokument.startsWith(QLatin1String("Rechnung"));
}

// The settled bill whose document did not print, and what to do.
QString abgeschlossen(const QString &dokument, qint64 regNr)
{
    return (rechnung(dokument) ? QStringLiteral("Die Rechnung Nr. %1 ist abgeschlossen. Drucken Sie die Rechnung in der "
                                                "Rechnungsübersicht noch einmal.")
                               : QStringLiteral("Die Rechnung Nr. %1 ist abgeschlossen. Drucken Sie den Beleg in der "
                                                "Rechnungsübersicht noch einmal."))
        .arg(regNr);
}

// What a ticket or note held, as its own line of a notice.
QString inhalt(const Eintrag &e)
{
    if (e.beleg.positionen.isEmpty())
        return {};
    return (e.art == Art::Storno ? QStringLiteral("\nAuf dem Zettel: %1.") : QStringLiteral("\nAuf dem Bon: %1."))
        .arg(e.beleg.positionen);
}

void melden(const Wache &w, const QString &grund)
{
    QString text = QStringLiteral("%1 wurde nicht gedruckt: %2 (Drucker \"%3\").")
                       .arg(benannt(w.e.beleg), grund, w.e.auftrag.drucker);
    QString nachsatz = w.e.beleg.nachsatz;
    if (nachsatz.isEmpty() && w.e.art == Art::Abschluss && w.e.regNr > 0)
        nachsatz = abgeschlossen(w.e.beleg.dokument, w.e.regNr);
    if (!nachsatz.isEmpty())
        text += QLatin1Char('\n') + nachsatz;
    eintragen(w.e, text + inhalt(w.e));
}

// The scheduler refused the job or never answered the hand-over's question: nothing was printed.
// A ticket's lines and a note's cancellations stay open and print at the next send.
void nieGenommen(const Eintrag &e, const QString &grund)
{
    QString text = QStringLiteral("%1 wurde nicht gedruckt: %2").arg(benannt(e.beleg), grund);
    if (e.art == Art::Bon || e.art == Art::Storno) {
        // Only a send of that same table prints it: another table's send does not.
        text += QStringLiteral(" Was er enthält, bleibt offen und wird gedruckt, sobald %1 wieder gesendet wird")
                    .arg(ort(e.beleg));
        text += e.beleg.positionen.isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1.").arg(e.beleg.positionen);
        // New lines stay on the table and may go onto a bill first: the settlement takes them.
        if (e.art == Art::Bon)
            text += QStringLiteral(" Was davon vorher abgerechnet wird, wird nicht mehr gedruckt.");
    } else if (!e.beleg.nachsatz.isEmpty()) {
        text += QLatin1Char('\n') + e.beleg.nachsatz;
    }
    eintragen(e, text);
}

// A job the scheduler answers for but no longer knows: it may have printed or not.
void unklar(const Wache &w, const QString &grund)
{
    const Eintrag &e = w.e;
    QString folge;
    switch (e.art) {
    case Art::Bon:
        folge = e.beleg.nachsatz.isEmpty() || e.auftrag.kennung.isEmpty()
                    ? e.beleg.nachsatz
                    : QStringLiteral("Seine Positionen gelten als gesendet. Bitte bei %1 nachfragen, ob er angekommen ist.")
                          .arg(bereich(e.beleg));
        break;
    case Art::Storno:
        folge = QStringLiteral("Die Stornos sind gebucht. Bitte bei %1 nachfragen, ob er angekommen ist.").arg(bereich(e.beleg));
        break;
    case Art::Abschluss:
        folge = e.regNr > 0 ? (rechnung(e.beleg.dokument)
                                   ? QStringLiteral("Die Rechnung Nr. %1 ist abgeschlossen. Fehlt die Rechnung, drucken Sie "
                                                    "sie in der Rechnungsübersicht noch einmal.")
                                   : QStringLiteral("Die Rechnung Nr. %1 ist abgeschlossen. Fehlt der Beleg, drucken Sie "
                                                    "ihn in der Rechnungsübersicht noch einmal."))
                                  .arg(e.regNr)
                            : QStringLiteral("Die Rechnung ist nicht abgeschlossen, die Positionen stehen wieder auf dem Tisch.");
        break;
    case Art::Nachdruck:
        folge = QStringLiteral("Fehlt er, drucken Sie ihn in der Rechnungsübersicht noch einmal.");
        break;
    }
    QString text = QStringLiteral("Der Druckdienst kann nicht mehr sagen, ob %1 gedruckt wurde: %2 (Drucker \"%3\").")
                       .arg(benannt(e.beleg), grund, e.auftrag.drucker);
    if (!folge.isEmpty())
        text += QLatin1Char('\n') + folge;
    eintragen(e, text + inhalt(e));
}

Drucker::Auftragsstand standFragen(const Drucker::Auftrag &a)
{
    return Drucker::stand(a);
}

Fragen &fragen()
{
    static Fragen f{&standFragen, &Drucker::suchen, &Drucker::zustand};
    return f;
}

// What is written after a hand-over has to survive a crash of the till, not a power cut: the
// restart then asks the scheduler, at worst telling a job nobody can say printed (OhneSync).

void loeschen(qint64 id)
{
    if (!id)
        return;
    Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM Druckauftraege WHERE ID = ?"), {id});
}

// Ends the record without settling lines; a failure is logged: the next start asks again.
void vergessen(Eintrag &e)
{
    try {
        const OhneSync ohneSync;
        loeschen(e.id);
        e.id = 0;
    } catch (const Laufzeitfehler &f) {
        qCWarning(druckLog).noquote() << QStringLiteral("Druckauftrag %1 nicht gelöscht: %2").arg(e.auftrag.id).arg(f.text());
    }
}

// Settles the watch's lines; a refusal keeps it for later.
bool abschliessen(const std::shared_ptr<Wache> &w, bool ende)
{
    try {
        erledigen(w->e, ende);
        return true;
    } catch (const Laufzeitfehler &f) {
        qCWarning(druckLog).noquote()
            << QStringLiteral("%1: Positionen nicht gespeichert: %2").arg(benannt(w->e.beleg), f.text());
        w->nichtGespeichert = true;
        if (ende)
            nachzuholen().push_back(w);
        return false;
    }
}

// The job has ended (or nobody can say any more whether it printed): told, settled, forgotten.
void beenden(const std::shared_ptr<Wache> &w, const Drucker::Auftragsstand &s)
{
    Wache &x = *w;
    const bool rechnungOffen = x.e.art == Art::Abschluss && x.e.regNr <= 0;
    if (rechnungOffen) {
        // A settlement the till did not finish: its lines are back on the table.
        if (s.ende == Drucker::Ende::Vergessen)
            unklar(x, s.grund);
        else if (s.ende == Drucker::Ende::Gedruckt || s.ende == Drucker::Ende::Offen)
            eintragen(x.e, QStringLiteral("%1 ist an den Drucker gegangen, die Rechnung aber nicht abgeschlossen: die Kasse "
                                     "wurde vorher beendet. Die Positionen stehen wieder auf dem Tisch; ein neuer "
                                     "Abschluss druckt den Beleg noch einmal, nur einer gilt.")
                          .arg(benannt(x.e.beleg)));
        else if (s.ende == Drucker::Ende::NichtGedruckt)
            eintragen(x.e, QStringLiteral("%1 wurde nicht gedruckt: %2 (Drucker \"%3\"). Die Rechnung ist nicht "
                                     "abgeschlossen: die Kasse wurde vorher beendet. Die Positionen stehen wieder auf "
                                     "dem Tisch.")
                          .arg(benannt(x.e.beleg), s.grund, x.e.auftrag.drucker));
    } else if (s.ende == Drucker::Ende::NichtGedruckt) {
        melden(x, s.grund);
    } else if (s.ende == Drucker::Ende::Vergessen) {
        unklar(x, s.grund);
    }
    x.fertig = true;
    x.e.beendet = true;
    // The send that waits stores its lines with those of the table.
    if (x.sequenz)
        return;
    if (x.e.stufe < Erledigt && (x.e.art == Art::Bon || x.e.art == Art::Storno))
        abschliessen(w, true);
    else
        vergessen(x.e);
}

// The scheduler answered that it has no job of the record's identity: nothing was printed, its
// lines stay new and are printed by the next send.
void nieUebergeben(const std::shared_ptr<Wache> &w)
{
    Wache &x = *w;
    x.fertig = true;
    x.e.nie = true;
    qCInfo(druckLog).noquote() << QStringLiteral("%1 wurde dem Druckdienst nie übergeben.").arg(benannt(x.e.beleg));
    if (x.e.art == Art::Nachdruck || x.e.art == Art::Abschluss)
        // Its hand-over was under way: it may have printed and left the scheduler's history since.
        // A bill's document says so whether or not the bill was stored.
        unklar(x, QStringLiteral("er hat keinen Auftrag dieser Kennung (nie erhalten oder nicht mehr im Verlauf)"));
    else if (x.e.stufe < Erledigt)
        // Waited or watched, found at the send or at the next start: a dish nobody is told about
        // is not cooked. Its lines are still new, its cancellations pending.
        nieGenommen(x.e, QStringLiteral("der Druckdienst hat ihn nie erhalten."));
    else
        eintragen(x.e, QStringLiteral("%1 wurde nicht gedruckt: der Druckdienst hat ihn nie erhalten.").arg(benannt(x.e.beleg))
                  + (x.e.beleg.nachsatz.isEmpty() ? QString() : QLatin1Char('\n') + x.e.beleg.nachsatz) + inhalt(x.e));
    vergessen(x.e);
}

// The record says that nothing was handed over: the till ended before the hand-over began, or the
// scheduler refused it. Nothing printed, whatever the scheduler knows or has forgotten; a settled
// bill's document is printed again from the invoice overview.
void nieBegonnen(const std::shared_ptr<Wache> &w)
{
    Wache &x = *w;
    x.fertig = true;
    x.e.nie = true;
    const QString grund = x.e.grund.isEmpty()
                              ? QStringLiteral("Die Kasse wurde beendet, bevor sie ihn dem Druckdienst übergab.")
                              : x.e.grund;
    if (x.e.art == Art::Bon || x.e.art == Art::Storno) {
        nieGenommen(x.e, grund);
    } else {
        QString text = QStringLiteral("%1 wurde nicht gedruckt: %2").arg(benannt(x.e.beleg), grund);
        if (!x.e.beleg.nachsatz.isEmpty())
            text += QLatin1Char('\n') + x.e.beleg.nachsatz;
        else if (x.e.art == Art::Abschluss && x.e.regNr <= 0)
            text += QStringLiteral(" Die Rechnung ist nicht abgeschlossen: die Kasse wurde vorher beendet. Die "
                                   "Positionen stehen wieder auf dem Tisch.");
        else if (x.e.art == Art::Abschluss)
            text += QLatin1Char('\n') + abgeschlossen(x.e.beleg.dokument, x.e.regNr);
        eintragen(x.e, text);
    }
    vergessen(x.e);
}

// The job was made but its document never came: it never prints. A ticket's lines and a note's
// cancellations not yet settled stay open for the next send, as if the scheduler had refused it.
void ohneDokument(const std::shared_ptr<Wache> &w, const QString &grund)
{
    Wache &x = *w;
    x.fertig = true;
    x.e.nie = true;
    nieGenommen(x.e, grund + QLatin1Char('.'));
    vergessen(x.e);
}

bool ausOrdner(const Eintrag &e)
{
    return e.auftrag.id <= 0 && !Drucker::druckOrdner().isEmpty();
}

bool gesucht(const Eintrag &e)
{
    return e.auftrag.id <= 0 && Drucker::druckOrdner().isEmpty();
}

// What the scheduler said about one watch in one round.
struct Antwort {
    std::shared_ptr<Wache> w;
    Drucker::Auftrag auftrag; // taken on the screen's thread
    bool suche = false;
    Drucker::Suche gefunden;
    Drucker::Auftragsstand stand;
    std::optional<Drucker::Zustand> zustand;
};

void pruefen();
void runde();

QTimer *takt()
{
    static QPointer<QTimer> t;
    if (!t) {
        t = new QTimer(Hauptfenster::instanz());
        t->setObjectName(QStringLiteral("TimerDruckauftrag"));
        t->setInterval(250);
        QObject::connect(t, &QTimer::timeout, t, &pruefen);
    }
    return t;
}

// How soon a waited job is asked again after an answer that it is still open (ms).
constexpr int WarteTakt = 100;
// A wait ends this long before the send's bound: the time left hands over the send's other
// documents (a hand-over's connection gives up a second before the bound).
constexpr int WarteReserveMs = 2500;

// Receives the answers on the screen's thread; lives as long as the program.
QObject *empfaenger()
{
    static QObject *o = new QObject;
    return o;
}

bool s_imGang = false;
int s_generation = 0;
// The wait of the sending sequence, told of every answer: a waited job that ended ends it at once.
std::function<void()> s_geantwortet;

void ohneAntwortMerken(Wache &w, bool ohne, const QString &grund)
{
    if (ohne == w.ohneAntwort)
        return;
    w.ohneAntwort = ohne;
    if (ohne)
        qCInfo(druckLog).noquote() << QStringLiteral("Der Druckdienst antwortet nicht (%1); %2 wartet.")
                                          .arg(grund, benannt(w.e.beleg));
    else
        qCInfo(druckLog).noquote() << QStringLiteral("Der Druckdienst antwortet wieder; %1.").arg(benannt(w.e.beleg));
}

// Applies one answer; true when the watch has ended.
bool anwenden(const Antwort &a)
{
    const std::shared_ptr<Wache> &w = a.w;
    if (w->fertig)
        return true;
    if (a.zustand)
        w->zustand = a.zustand;
    if (a.suche) {
        ohneAntwortMerken(*w, !a.gefunden.beantwortet, QStringLiteral("Suche"));
        if (!a.gefunden.beantwortet)
            return false;
        if (!a.gefunden.auftrag) {
            nieUebergeben(w);
            return true;
        }
        uebergeben(w->e, *a.gefunden.auftrag);
        return false;
    }
    const Drucker::Auftragsstand &s = a.stand;
    ohneAntwortMerken(*w, s.ende == Drucker::Ende::Unbekannt, s.grund);
    w->gehalten = s.ende == Drucker::Ende::Offen && s.gehalten;
    if (s.ende == Drucker::Ende::Unbekannt)
        return false;
    if (s.ende == Drucker::Ende::Offen) {
        // A job on its way that nobody waits for: its lines are sent now, as after a hand-over.
        if (!w->sequenz && w->e.stufe == Uebergeben && (w->e.art == Art::Bon || w->e.art == Art::Storno))
            abschliessen(w, false);
        if (w->e.art == Art::Abschluss && w->e.regNr <= 0) {
            beenden(w, s);
            return true;
        }
        return false;
    }
    if (s.ende == Drucker::Ende::OhneDokument) {
        if ((w->e.art == Art::Bon || w->e.art == Art::Storno) && w->e.stufe < Erledigt)
            ohneDokument(w, s.grund);
        else
            beenden(w, {Drucker::Ende::NichtGedruckt, s.grund});
        return true;
    }
    beenden(w, s);
    return true;
}

// Asks the scheduler about every watch beside the screen's thread, one round at a time; after a
// question it does not answer, the others of the round are not asked (each would wait as long).
void runde()
{
    if (s_imGang)
        return;
    std::vector<Antwort> offen;
    for (const auto &w : wachen()) {
        if (w->fertig)
            continue;
        Antwort a;
        a.w = w;
        a.auftrag = w->e.auftrag;
        a.suche = gesucht(w->e);
        const qint64 t = w->seit.elapsed();
        if (t >= 2000 && (w->gefragt < 0 || t - w->gefragt >= 1000)) {
            w->gefragt = t;
            a.zustand = Drucker::Zustand();
        }
        offen.push_back(a);
    }
    if (offen.empty())
        return;
    s_imGang = true;
    const int generation = s_generation;
    const Fragen f = fragen();
    QObject *ziel = empfaenger(); // made here, on the screen's thread
    QThreadPool::globalInstance()->start([offen, f, generation, ziel]() mutable {
        bool still = false;
        for (Antwort &a : offen) {
            const Drucker::Auftrag &e = a.auftrag;
            if (still) {
                a.gefunden.beantwortet = false;
                a.stand = {Drucker::Ende::Unbekannt, Drucker::zustandText(Drucker::Zustand())};
                a.zustand.reset();
                continue;
            }
            if (a.suche) {
                a.gefunden = f.suchen(e.drucker, e.kennung);
                still = !a.gefunden.beantwortet;
            } else {
                a.stand = f.stand(e);
                still = a.stand.ende == Drucker::Ende::Unbekannt;
            }
            if (a.zustand && !still)
                a.zustand = f.zustand(e.drucker);
        }
        QMetaObject::invokeMethod(
            ziel,
            [offen, generation] {
                if (generation != s_generation)
                    return;
                s_imGang = false;
                // The notices follow at the next tick.
                for (const Antwort &a : offen)
                    anwenden(a);
                if (s_geantwortet)
                    s_geantwortet();
                // A waited job still open is asked again soon, not at the next tick only: the
                // send goes on the moment it has printed.
                if (std::any_of(wachen().begin(), wachen().end(),
                                [](const std::shared_ptr<Wache> &w) { return w->sequenz && !w->fertig; }))
                    QTimer::singleShot(WarteTakt, empfaenger(), &runde);
            },
            Qt::QueuedConnection);
    });
}

// How long the send still waits for its ticket: to the send's bound, after which it is watched.
QString kasseWartet()
{
    const int rest = Drucker::Sendefrist::sekunden();
    if (rest < 0)
        return QStringLiteral("Die Kasse wartet, bis er gedruckt wird.");
    return QStringLiteral("Die Kasse wartet höchstens noch %1 Sekunden darauf; danach behält sie ihn im Blick und "
                          "meldet, was aus ihm wird.")
        .arg(rest);
}

// What makes a job that stands print, and whom to tell meanwhile.
QString wasTun(const Eintrag &e, bool gehalten, const Drucker::Zustand &z)
{
    QString text = gehalten     ? QStringLiteral("Bitte den Auftrag im Druckdienst freigeben; danach wird er gedruckt.")
                   : !z.bekannt ? QStringLiteral("Bitte den Drucker und seine Verbindung prüfen; danach wird er gedruckt.")
                                : QStringLiteral("Bitte den Drucker prüfen (eingeschaltet, Papier) und seine "
                                                 "Warteschlange wieder starten; danach wird er gedruckt.");
    if (e.art == Art::Bon || e.art == Art::Storno)
        text += QStringLiteral(" Bis dahin bitte %1 Bescheid geben.").arg(bereich(e.beleg));
    return text;
}

// The texts of the waiting notice, from what the last round said; four times a second while there
// are watches, each tick starting a round when none is on its way.
void pruefen()
{
    auto &alle = wachen();
    for (auto it = alle.begin(); it != alle.end();) {
        Wache &w = **it;
        if (w.fertig) {
            it = alle.erase(it);
            continue;
        }
        const qint64 t = w.seit.elapsed();
        if (w.ohneAntwort) {
            // Said at once: until the scheduler answers again nobody knows whether it prints.
            w.wartetext = QStringLiteral("Der Druckdienst antwortet nicht; %1 wartet.").arg(benannt(w.e.beleg));
            w.wartezeile = w.wartetext;
            w.bescheid.clear();
            if (w.sequenz)
                w.wartetext += QLatin1Char('\n') + kasseWartet();
        } else if (t >= 2000 && (w.zustand || w.gehalten)) {
            const Drucker::Zustand z = w.zustand.value_or(Drucker::Zustand());
            const bool steht = (w.zustand && (!z.bekannt || z.status == 5 || !z.nimmtAn)) || w.gehalten;
            if (w.sequenz || steht) {
                const QString wie = w.gehalten ? QStringLiteral("Auftrag zurückgehalten") : Drucker::zustandText(z);
                w.wartetext = QStringLiteral("Der Drucker \"%1\" hat %2 noch nicht gedruckt (%3).")
                                  .arg(w.e.auftrag.drucker, benannt(w.e.beleg), wie);
                w.wartezeile = w.wartetext;
                w.bescheid.clear();
                if (steht) {
                    w.wartetext += QLatin1Char(' ') + wasTun(w.e, w.gehalten, z);
                    if (w.e.art == Art::Bon || w.e.art == Art::Storno) {
                        w.bescheid = bereich(w.e.beleg);
                        w.wartezeile += QStringLiteral(" Bitte %1 Bescheid geben.").arg(w.bescheid);
                    }
                }
                if (w.sequenz)
                    w.wartetext += QLatin1Char('\n') + kasseWartet();
            } else {
                w.wartetext.clear();
            }
        } else if (t < 2000) {
            w.wartetext.clear();
        }
        ++it;
    }
    wartehinweisZeigen();
    if (alle.empty())
        takt()->stop();
    else
        runde();
}

// A record to watch; the first look at a document of the print folder is made here: it is
// printed when written.
std::shared_ptr<Wache> anmelden(const Eintrag &e, bool sequenz)
{
    auto w = std::make_shared<Wache>();
    w->e = e;
    w->sequenz = sequenz;
    w->seit.start();
    if (e.stufe == NieUebergeben) {
        nieBegonnen(w);
        return w;
    }
    if (ausOrdner(e)) {
        if (e.stufe == Vorgemerkt && !Drucker::imOrdner(e.auftrag.kennung))
            nieUebergeben(w);
        else
            beenden(w, {Drucker::Ende::Gedruckt, {}});
        return w;
    }
    // A job handed over that nobody waits for (the till ended before the send stored its lines) has
    // its lines settled by the scheduler's first answer: a job whose document never came leaves
    // them open for the next send.
    wachen().push_back(w);
    takt()->start();
    runde();
    return w;
}

} // namespace

Beleg tischBeleg(const QString &VarBon)
{
    const bool storno = VarBon.startsWith(QLatin1String("Storno"));
    const QString wo = VarBon.contains(QStringLiteral("Küche")) ? QStringLiteral("der Küche") : QStringLiteral("der Theke");
    return {VarBon, Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
            (storno ? QStringLiteral("Der Stornozettel wird nicht noch einmal gedruckt, die Stornos sind gebucht.")
                    : QStringLiteral("Der Bon wird nicht noch einmal gedruckt, seine Positionen gelten als gesendet."))
                + QStringLiteral(" Bitte %1 Bescheid geben.").arg(wo),
            QString()};
}

Eintrag vormerken(Art art, const Beleg &beleg, const QList<qint64> &zeilen, qint64 regNr)
{
    Eintrag e;
    e.art = art;
    e.beleg = beleg;
    e.zeilen = zeilen;
    e.regNr = regNr;
    // Their hand-over, once begun, is looked for as a job the scheduler may have forgotten.
    e.stufe = art == Art::Abschluss || art == Art::Nachdruck ? NieUebergeben : Vorgemerkt;
    e.auftrag.kennung = Drucker::neueKennung();
    const QString ordner = Drucker::druckOrdner();
    e.auftrag.drucker = ordner.isEmpty() ? Drucker::belegdrucker() : ordner;
    Datenbank &db = Datenbank::instanz();
    // A reprint's record has only to survive a crash of the till. A settlement's is synced: its
    // receipt may print before the bill is stored, and after a power cut in between the record
    // is what tells that a receipt went out for a bill that was not stored.
    std::optional<OhneSync> ohneSync;
    if (art == Art::Nachdruck)
        ohneSync.emplace();
    db.ausfuehren(QStringLiteral("INSERT INTO Druckauftraege (Auftrag, Drucker, Dokument, Station, Tisch, Nachsatz, "
                                 "Kennung, Uuid, Art, Zeilen, Stufe, RegNr, Positionen) "
                                 "VALUES (0, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?)"),
                  {e.auftrag.drucker, beleg.dokument, beleg.station, beleg.tisch, beleg.nachsatz, e.auftrag.kennung,
                   artText(art), zeilenText(zeilen), e.stufe, regNr, beleg.positionen});
    e.id = db.letzteId();
    return e;
}

QList<Eintrag> vormerken(const QList<Vorlage> &vorlagen)
{
    QList<Eintrag> eintraege;
    if (vorlagen.isEmpty())
        return eintraege;
    Transaktion t;
    for (const Vorlage &v : vorlagen)
        eintraege << vormerken(v.art, v.beleg, v.zeilen);
    t.commit();
    return eintraege;
}

void beginnen(Eintrag &e)
{
    if (e.stufe != NieUebergeben)
        return;
    // A reprint's record has only to survive a crash of the till, as it was written.
    std::optional<OhneSync> ohneSync;
    if (e.art == Art::Nachdruck)
        ohneSync.emplace();
    Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Druckauftraege SET Stufe = 0 WHERE ID = ?"), {e.id});
    e.stufe = Vorgemerkt;
}

void abgelehnt(Eintrag &e, const QString &grund)
{
    e.stufe = NieUebergeben;
    e.grund = grund.isEmpty() ? QStringLiteral("Er wurde dem Druckdienst nicht übergeben.") : grund;
    try {
        // Synced with the bill that follows; a power cut before leaves it looked for by identity.
        const OhneSync ohneSync;
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Druckauftraege SET Stufe = -1, Grund = ? WHERE ID = ?"),
                                        {e.grund, e.id});
    } catch (const Laufzeitfehler &f) {
        qCWarning(druckLog).noquote() << QStringLiteral("%1: nicht vermerkt, dass er nie übergeben wurde: %2")
                                             .arg(benannt(e.beleg), f.text());
    }
}

void annehmen(Eintrag &e)
{
    Drucker::angenommenSetzen([&e](const Drucker::Auftrag &auftrag) { uebergeben(e, auftrag); });
}

void uebergeben(Eintrag &e, const Drucker::Auftrag &auftrag, bool speichern)
{
    if (e.stufe >= Uebergeben && e.auftrag.id == auftrag.id && e.auftrag.uuid == auftrag.uuid && auftrag.id > 0)
        return; // stored when the scheduler made the job
    e.auftrag.id = auftrag.id;
    e.auftrag.uuid = auftrag.uuid;
    if (!auftrag.drucker.isEmpty())
        e.auftrag.drucker = auftrag.drucker;
    e.stufe = std::max(e.stufe, int(Uebergeben));
    if (!speichern)
        return;
    try {
        const OhneSync ohneSync;
        Datenbank::instanz().ausfuehren(
            QStringLiteral("UPDATE Druckauftraege SET Auftrag = ?, Uuid = ?, Drucker = ?, Stufe = MAX(Stufe, 1) WHERE ID = ?"),
            {e.auftrag.id, e.auftrag.uuid, e.auftrag.drucker, e.id});
    } catch (const Laufzeitfehler &f) {
        // The next look finds the job by the till's identity in its name.
        qCWarning(druckLog).noquote() << QStringLiteral("Druckauftrag %1 nicht gespeichert: %2").arg(auftrag.id).arg(f.text());
    }
}

void erledigen(Eintrag &e, bool ende)
{
    Datenbank &db = Datenbank::instanz();
    const OhneSync ohneSync;
    Transaktion t;
    if (e.stufe < Erledigt && (e.art == Art::Bon || e.art == Art::Storno)) {
        if (!anbindung().zeilenErledigen)
            throw Laufzeitfehler(3021, QStringLiteral("Die Positionen eines Druckauftrags können nicht gespeichert werden."));
        anbindung().zeilenErledigen(db, e.art, e.zeilen);
    }
    if (ende)
        loeschen(e.id);
    else
        db.ausfuehren(QStringLiteral("UPDATE Druckauftraege SET Stufe = 2 WHERE ID = ?"), {e.id});
    t.commit();
    e.stufe = Erledigt;
    if (ende)
        e.id = 0;
}

void verwerfen(Eintrag &e)
{
    vergessen(e);
}

QSet<qint64> offeneZeilen(Art art)
{
    QSet<qint64> ids;
    const Datensatz ds = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT Zeilen FROM Druckauftraege WHERE Art = ? AND Stufe < 2"), {artText(art)});
    for (int i = 0; i < ds.anzahl(); ++i)
        for (qint64 id : zeilenAus(ds.wert(i, 0).toString()))
            ids.insert(id);
    return ids;
}

std::optional<Eintrag> drucken(Art art, const Beleg &beleg, const QList<qint64> &zeilen,
                               const std::function<void(const QString &kennung)> &ausgeben, bool *abgebrochen,
                               qint64 regNr)
{
    Eintrag e;
    try {
        e = vormerken(art, beleg, zeilen, regNr);
        beginnen(e);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        vergessen(e);
        if (abgebrochen)
            *abgebrochen = true;
        return std::nullopt;
    }
    return drucken(std::move(e), ausgeben);
}

std::optional<Eintrag> drucken(Eintrag e, const std::function<void(const QString &kennung)> &ausgeben)
{
    const Art art = e.art;
    try {
        beginnen(e);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        vergessen(e);
        return std::nullopt;
    }
    Drucker::letztenAuftragVergessen();
    annehmen(e);
    try {
        ausgeben(e.auftrag.kennung);
        Drucker::angenommenSetzen({});
        const std::optional<Drucker::Auftrag> auftrag = Drucker::letzterAuftrag();
        if (!auftrag && Drucker::letzterUngewiss()) {
            e.ungewiss = true;
            return e; // its error was shown; looked for by identity
        }
        if (!auftrag) {
            // Nothing was printed (the document found nothing, or its error was shown).
            vergessen(e);
            return std::nullopt;
        }
        // Stored before any wait (mostly before its document went): a restart then asks for this
        // job, also once the scheduler has forgotten it.
        uebergeben(e, *auftrag);
        return e;
    } catch (const DruckFehler &f) {
        Drucker::angenommenSetzen({});
        if (f.ungewiss()) {
            // The job may exist: it is looked for by the till's identity until the scheduler answers.
            qCWarning(druckLog).noquote() << f.text();
            e.ungewiss = true;
            return e;
        }
        // The scheduler never took it: nothing printed. A ticket's lines and a note's cancellations
        // stay open for the next send, which the send learns from the record. Told before the record
        // goes: a crash in between tells it again at the next start rather than never.
        nieGenommen(e, f.text());
        vergessen(e);
        if (art == Art::Bon || art == Art::Storno) {
            e.nie = true;
            return e;
        }
    }
    return std::nullopt;
}

bool warten(std::optional<Eintrag> &e)
{
    if (!e || e->nie)
        return true;
    const std::shared_ptr<Wache> w = anmelden(*e, true);
    bool frei = false; // the send's bound came first
    if (!w->fertig) {
        QEventLoop schleife;
        // Time is kept for the send's documents still to be handed over.
        QTimer grenze;
        grenze.setSingleShot(true);
        grenze.setTimerType(Qt::PreciseTimer);
        QObject::connect(&grenze, &QTimer::timeout, &schleife, [&] {
            frei = true;
            schleife.quit();
        });
        if (const auto bis = Drucker::Sendefrist::bis())
            grenze.start(int(std::max<qint64>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(*bis - std::chrono::milliseconds(WarteReserveMs)
                                                                           - std::chrono::steady_clock::now())
                       .count())));
        const auto pruefen = [&] {
            if (w->fertig)
                schleife.quit();
        };
        const QMetaObject::Connection c = QObject::connect(takt(), &QTimer::timeout, &schleife, pruefen);
        const std::function<void()> vorher = std::exchange(s_geantwortet, pruefen);
        schleife.exec();
        s_geantwortet = vorher;
        QObject::disconnect(c);
    }
    e = w->e;
    if (!w->fertig) {
        // The program ends: the job is no longer watched; its record is settled at the next start.
        // Or the send's bound: the send goes on and watches it (beobachten) once it has stored
        // its lines.
        wachen().remove(w);
        // A round under way may still answer for it: the watch the send goes on with asks again,
        // so the answer is told once and the record settled once.
        w->fertig = true;
        wartehinweisZeigen();
        if (frei)
            qCInfo(druckLog).noquote() << QStringLiteral("Die Kasse wartet nicht länger auf %1; sie behält ihn im Blick.")
                                              .arg(benannt(e->beleg));
        return frei;
    }
    return true;
}

namespace {

// Its document went whole: a hand-over given up after the job was made may have left the job without
// it, which only the scheduler can say; its watch settles the lines then.
bool uebergebenSicher(const Eintrag &e)
{
    return e.stufe >= Uebergeben && !e.ungewiss;
}

} // namespace

bool senden(Art art, const QList<std::optional<Eintrag> *> &eintraege,
            const std::function<void(Datenbank &db, const QSet<qint64> &ausser)> &zeilen)
{
    try {
        Datenbank &db = Datenbank::instanz();
        const OhneSync ohneSync;
        Transaktion t;
        QSet<qint64> ausser = offeneZeilen(art);
        for (const std::optional<Eintrag> *e : eintraege)
            if (*e && (uebergebenSicher(**e) || (*e)->beendet) && !(*e)->nie)
                for (qint64 id : (*e)->zeilen)
                    ausser.remove(id);
        for (const std::optional<Eintrag> *e : eintraege)
            if (*e && (*e)->nie)
                for (qint64 id : (*e)->zeilen)
                    ausser.insert(id);
        zeilen(db, ausser);
        for (const std::optional<Eintrag> *e : eintraege) {
            if (!*e || (*e)->nie || !(*e)->id)
                continue;
            if ((*e)->beendet)
                loeschen((*e)->id);
            else if (uebergebenSicher(**e))
                db.ausfuehren(QStringLiteral("UPDATE Druckauftraege SET Auftrag = ?, Uuid = ?, Drucker = ?, Stufe = 2 "
                                             "WHERE ID = ?"),
                              {(*e)->auftrag.id, (*e)->auftrag.uuid, (*e)->auftrag.drucker, (*e)->id});
        }
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        // A waited job that ended is settled again before the next send prints.
        for (const std::optional<Eintrag> *e : eintraege)
            if (*e && (*e)->beendet && !(*e)->nie && (*e)->id) {
                auto w = std::make_shared<Wache>();
                w->e = **e;
                w->fertig = true;
                nachzuholen().push_back(w);
            }
        return false;
    }
    for (std::optional<Eintrag> *e : eintraege)
        if (*e) {
            if ((*e)->beendet && !(*e)->nie)
                (*e)->id = 0;
            if (uebergebenSicher(**e) && !(*e)->nie)
                (*e)->stufe = Erledigt;
        }
    return true;
}

void beobachten(const std::optional<Eintrag> &e)
{
    if (e && !e->beendet && !e->nie)
        anmelden(*e, false);
}

void wiederaufnehmen()
{
    hinweiseZeigen();
    try {
        const Datensatz ds = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT ID, Auftrag, Drucker, Dokument, Station, Tisch, Nachsatz, Kennung, Uuid, Art, Zeilen, "
                           "Stufe, RegNr, Positionen, Grund, Gezeigt FROM Druckauftraege ORDER BY ID"));
        for (int i = 0; i < ds.anzahl(); ++i) {
            Eintrag e;
            e.id = ds.wert(i, 0).toLongLong();
            e.auftrag = {int(ds.wert(i, 1).toLongLong()), ds.wert(i, 2).toString(), ds.wert(i, 8).toString(),
                         ds.wert(i, 7).toString()};
            e.beleg = {ds.wert(i, 3).toString(), ds.wert(i, 4).toString(), ds.wert(i, 5).toString(), ds.wert(i, 6).toString(),
                       ds.wert(i, 13).toString()};
            e.art = artAus(ds.wert(i, 9).toString());
            e.zeilen = zeilenAus(ds.wert(i, 10).toString());
            e.stufe = ds.wert(i, 11).isNull() ? int(Erledigt) : int(ds.wert(i, 11).toLongLong());
            e.regNr = ds.wert(i, 12).toLongLong();
            e.grund = ds.wert(i, 14).toString();
            e.gezeigt = ds.wert(i, 15).toString();
            const bool schon = std::any_of(wachen().begin(), wachen().end(),
                                           [&e](const std::shared_ptr<Wache> &w) { return w->e.id == e.id; });
            if (!schon)
                anmelden(e, false);
        }
    } catch (const Laufzeitfehler &f) {
        qCWarning(druckLog).noquote() << QStringLiteral("Gespeicherte Druckaufträge nicht lesbar: %1").arg(f.text());
    }
}

void nachholen()
{
    auto &liste = nachzuholen();
    for (auto it = liste.begin(); it != liste.end();) {
        try {
            erledigen((*it)->e, true);
            it = liste.erase(it);
        } catch (const Laufzeitfehler &) {
            ++it;
        }
    }
}

void hinweisen(const QString &text)
{
    eintragen(text);
}

void hinweisVormerken(Datenbank &db, const QString &text)
{
    db.ausfuehren(QStringLiteral("INSERT INTO Hinweise (Text) VALUES (?)"), {text});
}

void hinweiseZeigen()
{
    // Unseen while no notice is lent: kept for the run that shows it.
    if (!anbindung().melden)
        return;
    try {
        Datenbank &db = Datenbank::instanz();
        const Datensatz ds = db.abfrage(QStringLiteral("SELECT ID, Text, Gezeigt FROM Hinweise ORDER BY ID"));
        for (int i = 0; i < ds.anzahl(); ++i) {
            QString text = ds.wert(i, 1).toString();
            const QString gezeigt = ds.wert(i, 2).toString();
            if (!gezeigt.isEmpty())
                text += QLatin1Char('\n') + schonGezeigt(gezeigt);
            else
                // Synced before it is shown: a crash or power cut after the notice keeps the time.
                db.ausfuehren(QStringLiteral("UPDATE Hinweise SET Gezeigt = ? WHERE ID = ?"),
                              {Uhr::jetzt().toString(ZeitFormat), ds.wert(i, 0)});
            eintragen(text);
            // Shown: a crash before this tells it once more, never not at all.
            const OhneSync ohneSync;
            db.ausfuehren(QStringLiteral("DELETE FROM Hinweise WHERE ID = ?"), {ds.wert(i, 0)});
        }
    } catch (const Laufzeitfehler &f) {
        qCWarning(druckLog).noquote() << QStringLiteral("Gespeicherte Hinweise nicht lesbar: %1").arg(f.text());
    }
}

QString schonGezeigt(const QString &gezeigt)
{
    const QDateTime t = QDateTime::fromString(gezeigt, ZeitFormat);
    if (!t.isValid())
        return QStringLiteral("Dieser Hinweis wurde vielleicht schon angezeigt.");
    const QString uhr = t.toString(QStringLiteral("HH:mm"));
    if (t.date() == Uhr::heute())
        return QStringLiteral("Dieser Hinweis wurde vielleicht schon um %1 Uhr angezeigt.").arg(uhr);
    return QStringLiteral("Dieser Hinweis wurde vielleicht schon am %1 um %2 Uhr angezeigt.")
        .arg(t.toString(QStringLiteral("dd.MM.yyyy")), uhr);
}

void fragenSetzen(const Fragen &f)
{
    fragen() = f;
}

void anbinden(const Anbindung &a)
{
    anbindung() = a;
}

void rechnungVermerken(Datenbank &db, qint64 id, qint64 regNr)
{
    if (id)
        db.ausfuehren(QStringLiteral("UPDATE Druckauftraege SET RegNr = ? WHERE ID = ?"), {regNr, id});
}

int beobachtet()
{
    return int(wachen().size());
}

void zuruecksetzen()
{
    ++s_generation;
    s_imGang = false;
    wachen().clear();
    nachzuholen().clear();
    takt()->stop();
    wartehinweisZeigen();
}

} // namespace Druckauftrag
