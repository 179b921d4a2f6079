// The print records a former run left, settled at the next start by the scheduler's answer: what
// becomes of the lines and cancellations, and what the waiter is told.
#include "../shell/Kasse.h"
#include "common/Druckauftrag.h"
#include "common/Steuerelemente.h"
#include "common/Uhr.h"
#include "order/Druckhinweise.h"
#include "order/frmRaum.h"
#include "Testdaten.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cmath>

namespace {

// A goulash on table 7: a new line, or a pending cancellation.
void gulaschBuchen(bool storno)
{
    // Writes one goulash row for table 7: into OffeneTische for a new line, into StornosTemporaer
    // for a pending cancellation. The table name is put in before binding, so the only bound value
    // is TischDetails: 'Neu' for a new line, 'Alt' for a cancellation. Later checks read
    // TischDetails 'Alt' as sent and 'Neu' as still to print. Datenbank::letzteId() right after
    // the call gives this row's id, which the tests store as the record's Zeilen.
    Datenbank::instanz().ausfuehren(
        QStringLiteral("INSERT INTO %1 (RegID, Kellner, Station, Tisch, TischDetails, Bondrucker, IDWG, PLU, PLU_ID, "
                       "Extra, Menge, Menge_Text, Gericht, EPREIS, GPREIS) VALUES (1, 'Chef', 'Gastraum', '7', ?, "
                       "'Küchendrucker', 'Speisen', '111', '111', 'Nein', 1, '1x', 'Gulasch', '9,50', '9,50')")
            .arg(storno ? QStringLiteral("StornosTemporaer") : QStringLiteral("OffeneTische")),
        {storno ? QStringLiteral("Alt") : QStringLiteral("Neu")});
}

// What the stand-in scheduler answers.
enum class Antwort { Gedruckt, Offen, Gehalten, Abgebrochen, Verworfen, Vergessen, OhneDokument, Keiner, Gefunden };

// Atomic, so that a value set by the test body is seen by the answering callbacks whichever thread
// they run on. Tests set it just before the call whose answer it should decide.
std::atomic<Antwort> s_antwort{Antwort::Gedruckt};
// While set, the stand-in holds its answer back (a scheduler slow to answer), 20 s at most.
std::atomic<bool> s_halten{false};

// Turns the chosen Antwort into the job state the scheduler would report. The job passed in is
// ignored, so every job watched at once gets the same answer.
Drucker::Auftragsstand stand(const Drucker::Auftrag &)
{
    // Waits in steps of 10 ms, at most 2000 steps (2000 × 10 ms = 20 s). Clearing s_halten lets
    // the answer go out at the next check, so a test can release it at any point.
    for (int i = 0; s_halten.load() && i < 2000; ++i)
        QThread::msleep(10);
    switch (s_antwort.load()) {
    // Still queued: the job is open and no reason is given, so the record stays watched (Stufe 2
    // in wiederaufnehmen).
    case Antwort::Offen:
        return {Drucker::Ende::Offen, {}};
    case Antwort::Gehalten:
        // Differs from Offen only by the third member being true. That is what the
        // "zurückgehalten" rows expect to see named in the waiting notice.
        return {Drucker::Ende::Offen, {}, true};
    // Each reason text below is matched word for word by the expected notices in
    // wiederaufnehmen_data, for example "der Auftrag wurde abgebrochen (Drucker \"Kasse\")".
    case Antwort::Abgebrochen:
        return {Drucker::Ende::NichtGedruckt, QStringLiteral("der Auftrag wurde abgebrochen")};
    case Antwort::Verworfen:
        return {Drucker::Ende::NichtGedruckt, QStringLiteral("der Drucker hat den Auftrag verworfen")};
    case Antwort::Vergessen:
        return {Drucker::Ende::Vergessen, QStringLiteral("der Druckdienst kennt den Auftrag nicht mehr")};
    case Antwort::OhneDokument:
        return {Drucker::Ende::OhneDokument, QStringLiteral("sein Dokument kam nie beim Druckdienst an")};
    // Gedruckt, Keiner and Gefunden all land here, so the job state always reads as printed for
    // them. Keiner and Gefunden differ only in what suchen finds.
    default:
        return {Drucker::Ende::Gedruckt, {}};
    }
}

// Looks up a job by printer and identity. Only Antwort::Gefunden returns a job: id 8, uuid
// "urn:uuid:8", and the identity it was asked for echoed back. For every other answer the identity
// is reported unknown.
Drucker::Suche suchen(const QString &drucker, const QString &kennung)
{
    Drucker::Suche s;
    // Set in every case, so "no such job" comes back as a real answer and never as a failed query.
    s.beantwortet = true;
    if (s_antwort.load() == Antwort::Gefunden)
        s.auftrag = Drucker::Auftrag{8, drucker, QStringLiteral("urn:uuid:8"), kennung};
    return s;
}

// Reports every printer as known, with status 3, whatever its name. No row here depends on a
// printer being unreachable.
Drucker::Zustand zustand(const QString &)
{
    Drucker::Zustand z;
    z.bekannt = true;
    z.status = 3;
    return z;
}

// Reads one value from the database as text. That is why the tests compare counts with "0" and
// "1", and Stufe with "2".
QString wert(const QString &sql)
{
    return Datenbank::instanz().wert(sql).toString();
}

} // namespace

// Each test slot runs on a fresh Kasse made by init() and deleted by cleanup(). The answering
// callbacks and s_antwort are set up anew per test, except that s_antwort keeps the last value a
// test assigned.
class TstDruckwache : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;

    // The steps must run in this order. The till starts and signs in first. After that, the events
    // the start queued are run, so its own look at the records is over before the callbacks below
    // are installed. The notices are reset last, so whatever the start itself reported is gone
    // before the test's step.
    void starten(QSize schirm)
    {
        // Screen size of the till's window. wartehinweisLaesstTastenFrei checks the notice's place
        // at more than one size.
        kasse = new Kasse(schirm);
        // Sign-in with the test installation's first code, so the name label and the order screens
        // are available.
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        // Clears the message log. The tests clear it again after their own setup, so the final
        // Meldung::texte() check only sees what the step under test produced.
        Meldung::protokollLeeren();
        QCoreApplication::processEvents(); // the start's own look at the records
        // The stand-in answers for the scheduler; nothing goes to the print folder.
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::DruckOrdner), QString());
        // The three callbacks in order: job state, job search by identity, printer state.
        Druckauftrag::fragenSetzen({&stand, &suchen, &zustand});
        // Resets the notices, so Druckhinweise::fehlerTexte() holds only what the test itself
        // causes.
        Druckhinweise::zuruecksetzen();
    }

private slots:
    // Every test starts at 1024x768. wartehinweisLaesstTastenFrei restarts at another size when
    // its row asks for one.
    void init() { starten(QSize(1024, 768)); }

    // Notices are reset before the till is deleted, so nothing carries over into the next test's
    // fresh Kasse.
    void cleanup()
    {
        Druckhinweise::zuruecksetzen();
        delete kasse;
        kasse = nullptr;
    }

    // One row per kind of record, handover stage and scheduler answer. Each row states whether the
    // lines end up sent, whether the record is still watched, and a piece of the notice text.
    void wiederaufnehmen_data()
    {
        QTest::addColumn<QString>("art");      // Bon, Storno, Abschluss, Nachdruck; empty: a record of an older build
        QTest::addColumn<QString>("dokument");
        // A record still watched after the answer reads Stufe 2, see the check in wiederaufnehmen.
        QTest::addColumn<int>("stufe");        // -1 nothing handed over, 0 written before the hand-over, 1 handed over
        QTest::addColumn<int>("regNr");        // the settlement's bill, 0 when it was not stored
        // Stored as int, because the test data table gets plain values. wiederaufnehmen casts it
        // back to Antwort before setting s_antwort.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("gesendet");    // the lines are sent, the cancellations in Stornos
        QTest::addColumn<bool>("bleibt");      // the record is still watched
        QTest::addColumn<QString>("gesagt");   // part of the notice; empty: nothing is said

        // Adds one data row. The Antwort is turned into int here, so the row literals below can
        // name it directly.
        const auto zeile = [](const char *name, const char *art, const char *dokument, int stufe, int regNr, Antwort a,
                              bool gesendet, bool bleibt, const QString &gesagt) {
            QTest::newRow(name) << QString::fromUtf8(art) << QString::fromUtf8(dokument) << stufe << regNr << int(a)
                                << gesendet << bleibt << gesagt;
        };
        // Shared pieces of the expected texts. The "abgerechnet" sentence is added only to notices
        // for bons whose lines stay open; the open cancellations and the bill's documents do not
        // get it.
        const QString nicht = QStringLiteral("wurde nicht gedruckt: ");
        const QString unklar = QStringLiteral("Der Druckdienst kann nicht mehr sagen, ob ");
        const QString abgerechnet = QStringLiteral(" Was davon vorher abgerechnet wird, wird nicht mehr gedruckt.");
        // Printed: the lines count as sent, the record is removed and nothing is said.
        zeile("Thekenbon gedruckt", "Bon", "Thekenbon", 1, 0, Antwort::Gedruckt, true, false, {});
        // Never handed over (the till ended before, or gave the hand-over up): told, and it prints
        // at the next send.
        zeile("Thekenbon nie übergeben", "Bon", "Thekenbon", 0, 0, Antwort::Keiner, false, false,
              QStringLiteral("\"Thekenbon\" von Tisch 7 (Gastraum) ") + nicht
                  + QStringLiteral("der Druckdienst hat ihn nie erhalten. Was er enthält, bleibt offen und wird gedruckt, "
                                   "sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Gulasch.") + abgerechnet);
        // Same case as the Thekenbon row above, showing the outcome does not depend on which bon
        // it is.
        zeile("Küchenbon nie übergeben", "Bon", "Küchenbon", 0, 0, Antwort::Keiner, false, false,
              QStringLiteral("\"Küchenbon\" von Tisch 7 (Gastraum) ") + nicht
                  + QStringLiteral("der Druckdienst hat ihn nie erhalten. Was er enthält, bleibt offen und wird gedruckt, "
                                   "sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Gulasch.") + abgerechnet);
        // Stufe 0, but the scheduler finds a job with the record's identity. The record is settled
        // as handed over: the job state reads printed, so the lines are sent and nothing is said.
        zeile("Thekenbon übergeben, nicht gespeichert", "Bon", "Thekenbon", 0, 0, Antwort::Gefunden, true, false, {});
        // Cancelled after handover: the lines stay sent and are not printed again. The notice
        // names the printer from the record's Drucker column and lists the record's Positionen.
        zeile("Küchenbon abgebrochen", "Bon", "Küchenbon", 1, 0, Antwort::Abgebrochen, true, false,
              nicht + QStringLiteral("der Auftrag wurde abgebrochen (Drucker \"Kasse\").\nDer Bon wird nicht noch "
                                     "einmal gedruckt, seine Positionen gelten als gesendet. Bitte der Küche Bescheid "
                                     "geben.\nAuf dem Bon: 1x Gulasch."));
        zeile("Küchenbon verworfen", "Bon", "Küchenbon", 1, 0, Antwort::Verworfen, true, false,
              nicht + QStringLiteral("der Drucker hat den Auftrag verworfen"));
        // The scheduler no longer knows the job. The notice doubts the printing instead of denying
        // it, and the lines stay sent.
        zeile("Küchenbon vergessen", "Bon", "Küchenbon", 1, 0, Antwort::Vergessen, true, false,
              unklar + QStringLiteral("\"Küchenbon\" von Tisch 7 (Gastraum) gedruckt wurde: der Druckdienst kennt den "
                                      "Auftrag nicht mehr (Drucker \"Kasse\").\nSeine Positionen gelten als gesendet. "
                                      "Bitte bei der Küche nachfragen, ob er angekommen ist.\nAuf dem Bon: 1x Gulasch."));
        // The till ended while the document went: nothing printed, the lines print at the next send.
        zeile("Küchenbon ohne Dokument", "Bon", "Küchenbon", 1, 0, Antwort::OhneDokument, false, false,
              nicht + QStringLiteral("sein Dokument kam nie beim Druckdienst an. Was er enthält, bleibt offen und "
                                     "wird gedruckt, sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Gulasch.") + abgerechnet);
        // Still queued: the record stays with Stufe 2, one record is watched, and no notice is
        // given.
        zeile("Thekenbon in der Warteschlange", "Bon", "Thekenbon", 1, 0, Antwort::Offen, true, true, {});
        // Held: reported only in the waiting notice, which wiederaufnehmen waits for instead of
        // checking the failure notices.
        zeile("Thekenbon zurückgehalten", "Bon", "Thekenbon", 1, 0, Antwort::Gehalten, true, true,
              QStringLiteral("hat \"Thekenbon\" von Tisch 7 (Gastraum) noch nicht gedruckt (Auftrag zurückgehalten)."));
        // A printed cancellation moves its row from StornosTemporaer to Stornos.
        zeile("Storno-Theke gedruckt", "Storno", "Storno-Theke", 1, 0, Antwort::Gedruckt, true, false, {});
        // A cancellation never handed over stays in StornosTemporaer, to print at the next send.
        // Its notice has no sentence about billing.
        zeile("Storno-Küche nie übergeben", "Storno", "Storno-Küche", 0, 0, Antwort::Keiner, false, false,
              QStringLiteral("\"Storno-Küche\" von Tisch 7 (Gastraum) ") + nicht
                  + QStringLiteral("der Druckdienst hat ihn nie erhalten. Was er enthält, bleibt offen und wird gedruckt, "
                                   "sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Gulasch."));
        zeile("Storno-Küche abgebrochen", "Storno", "Storno-Küche", 1, 0, Antwort::Abgebrochen, true, false,
              nicht + QStringLiteral("der Auftrag wurde abgebrochen (Drucker \"Kasse\").\nDer Stornozettel wird nicht "
                                     "noch einmal gedruckt, die Stornos sind gebucht. Bitte der Küche Bescheid geben."
                                     "\nAuf dem Zettel: 1x Gulasch."));
        zeile("Storno-Küche ohne Dokument", "Storno", "Storno-Küche", 1, 0, Antwort::OhneDokument, false, false,
              nicht + QStringLiteral("sein Dokument kam nie beim Druckdienst an. Was er enthält, bleibt offen"));
        zeile("Storno-Küche vergessen", "Storno", "Storno-Küche", 1, 0, Antwort::Vergessen, true, false,
              unklar + QStringLiteral("\"Storno-Küche\""));
        // For the bill's documents, no table row is checked: gesendet is false throughout. With
        // the bill stored (RegNr 5) and the document printed, nothing is said.
        zeile("Beleg gedruckt, Rechnung gespeichert", "Abschluss", "Beleg", 1, 5, Antwort::Gedruckt, false, false, {});
        // Printed, but no bill stored (RegNr 0): the notice says the bill is not closed.
        zeile("Beleg gedruckt, Rechnung nicht gespeichert", "Abschluss", "Beleg", 1, 0, Antwort::Gedruckt, false, false,
              QStringLiteral("\"Beleg\" von Tisch 7 (Gastraum) ist an den Drucker gegangen, die Rechnung aber nicht "
                             "abgeschlossen"));
        // The cancelled document of a stored bill points to reprinting from the invoice overview
        // and names bill number 5 from the record's RegNr.
        zeile("Beleg abgebrochen, Rechnung gespeichert", "Abschluss", "Beleg", 1, 5, Antwort::Abgebrochen, false, false,
              nicht + QStringLiteral("der Auftrag wurde abgebrochen (Drucker \"Kasse\").\nDie Rechnung Nr. 5 ist "
                                     "abgeschlossen. Drucken Sie den Beleg in der Rechnungsübersicht noch einmal."));
        zeile("Beleg ohne Dokument, Rechnung gespeichert", "Abschluss", "Beleg", 1, 5, Antwort::OhneDokument, false,
              false, nicht + QStringLiteral("sein Dokument kam nie beim Druckdienst an (Drucker \"Kasse\").\nDie "
                                            "Rechnung Nr. 5 ist abgeschlossen."));
        zeile("Beleg abgebrochen, Rechnung nicht gespeichert", "Abschluss", "Beleg", 1, 0, Antwort::Abgebrochen, false,
              false, nicht + QStringLiteral("der Auftrag wurde abgebrochen (Drucker \"Kasse\"). Die Rechnung ist nicht "
                                            "abgeschlossen"));
        zeile("Beleg ohne Dokument, Rechnung nicht gespeichert", "Abschluss", "Beleg", 1, 0, Antwort::OhneDokument,
              false, false, nicht + QStringLiteral("sein Dokument kam nie beim Druckdienst an (Drucker \"Kasse\"). "
                                                   "Die Rechnung ist nicht abgeschlossen"));
        zeile("Rechnung abgebrochen, Rechnung gespeichert", "Abschluss", "Rechnung", 1, 5, Antwort::Abgebrochen, false,
              false, QStringLiteral("Die Rechnung Nr. 5 ist abgeschlossen. Drucken Sie die Rechnung in der "
                                    "Rechnungsübersicht noch einmal."));
        // For a bill's document, stufe 0 with no job found is doubted rather than denied. Contrast
        // the Bon rows at stufe 0, which are told as never received.
        zeile("Beleg vergessen, Rechnung gespeichert", "Abschluss", "Beleg", 1, 5, Antwort::Vergessen, false, false,
              unklar + QStringLiteral("\"Beleg\" von Tisch 7 (Gastraum) gedruckt wurde"));
        zeile("Beleg nie übergeben, Rechnung gespeichert", "Abschluss", "Beleg", 0, 5, Antwort::Keiner, false, false,
              unklar + QStringLiteral("\"Beleg\" von Tisch 7 (Gastraum) gedruckt wurde"));
        // Without a stored bill, the doubted notice also gives the scheduler's reason and says the
        // bill is not closed.
        zeile("Beleg nie übergeben, Rechnung nicht gespeichert", "Abschluss", "Beleg", 0, 0, Antwort::Keiner, false,
              false, unklar + QStringLiteral("\"Beleg\" von Tisch 7 (Gastraum) gedruckt wurde: er hat keinen Auftrag "
                                             "dieser Kennung (nie erhalten oder nicht mehr im Verlauf) (Drucker \"Kasse\")."
                                             "\nDie Rechnung ist nicht abgeschlossen"));
        // Its hand-over never began (the till ended at the record's commit), or the scheduler refused
        // it before the bill was stored: nothing printed, whatever the scheduler says, no doubt.
        zeile("Beleg nie begonnen, Rechnung nicht gespeichert", "Abschluss", "Beleg", -1, 0, Antwort::Keiner, false,
              false, QStringLiteral("\"Beleg\" von Tisch 7 (Gastraum) ") + nicht
                         + QStringLiteral("Die Kasse wurde beendet, bevor sie ihn dem Druckdienst übergab. Die Rechnung "
                                          "ist nicht abgeschlossen: die Kasse wurde vorher beendet. Die Positionen stehen "
                                          "wieder auf dem Tisch."));
        // Stufe -1 with a stored bill: wiederaufnehmen stores the refusal reason as Grund. The
        // notice gives that reason even though the scheduler finds a job (Gefunden).
        zeile("Beleg abgelehnt, Rechnung gespeichert", "Abschluss", "Beleg", -1, 5, Antwort::Gefunden, false, false,
              QStringLiteral("\"Beleg\" von Tisch 7 (Gastraum) ") + nicht
                  + QStringLiteral("Die Warteschlange nimmt keine Aufträge an.\nDie Rechnung Nr. 5 ist abgeschlossen. "
                                   "Drucken Sie den Beleg in der Rechnungsübersicht noch einmal."));
        // The same refusal for the bill itself rather than the receipt, with no job found.
        zeile("Rechnung abgelehnt, Rechnung gespeichert", "Abschluss", "Rechnung", -1, 5, Antwort::Keiner, false, false,
              nicht + QStringLiteral("Die Warteschlange nimmt keine Aufträge an.\nDie Rechnung Nr. 5 ist abgeschlossen. "
                                     "Drucken Sie die Rechnung in der Rechnungsübersicht noch einmal."));
        // A reprint at stufe -1 gets no Grund, since only Abschluss rows do, so it is told as
        // ended before handover.
        zeile("Nachdruck nie begonnen", "Nachdruck", "Nachdruck Rechnung Nr. 5", -1, 5, Antwort::Keiner, false, false,
              QStringLiteral("\"Nachdruck Rechnung Nr. 5\" von Tisch 7 (Gastraum) ") + nicht
                  + QStringLiteral("Die Kasse wurde beendet, bevor sie ihn dem Druckdienst übergab."));
        // Reprint rows carry bill 5 but check no table row. A printed reprint is removed without a
        // notice.
        zeile("Nachdruck gedruckt", "Nachdruck", "Rechnung Nr. 5", 1, 5, Antwort::Gedruckt, false, false, {});
        zeile("Nachdruck abgebrochen", "Nachdruck", "Rechnung Nr. 5", 1, 5, Antwort::Abgebrochen, false, false,
              nicht + QStringLiteral("der Auftrag wurde abgebrochen"));
        zeile("Nachdruck vergessen", "Nachdruck", "Rechnung Nr. 5", 1, 5, Antwort::Vergessen, false, false, unklar);
        zeile("Nachdruck nie übergeben", "Nachdruck", "Nachdruck Rechnung Nr. 5", 0, 5, Antwort::Keiner, false, false,
              unklar + QStringLiteral("\"Nachdruck Rechnung Nr. 5\" von Tisch 7 (Gastraum) gedruckt wurde"));
        // An older build's record: no Art, Kennung, Zeilen or Stufe, and job 8. Its lines were
        // already marked sent, and a forgotten job is doubted. The stufe -1 of this row is not
        // stored, so the later check on stufe < 0 skips it.
        zeile("Auftrag einer älteren Kasse vergessen", "", "Küchenbon", -1, 0, Antwort::Vergessen, true, false,
              unklar + QStringLiteral("\"Küchenbon\" von Tisch 7 (Gastraum) gedruckt wurde: der Druckdienst kennt den "
                                      "Auftrag nicht mehr (Drucker \"Kasse\").\nDer Bon wird nicht noch einmal gedruckt"));
    }

    // Builds one record as the data row describes, lets the till settle it with the chosen answer,
    // then checks the record, the open lines or cancellations, and the notices.
    void wiederaufnehmen()
    {
        QFETCH(QString, art);
        QFETCH(QString, dokument);
        QFETCH(int, stufe);
        QFETCH(int, regNr);
        QFETCH(int, antwort);
        QFETCH(bool, gesendet);
        QFETCH(bool, bleibt);
        QFETCH(QString, gesagt);
        Datenbank &db = Datenbank::instanz();
        // Decides the table for the goulash row, and later which table pair is checked.
        const bool storno = art == QLatin1String("Storno");
        gulaschBuchen(storno);
        // Id of the goulash row, stored as the record's Zeilen, so that settling the record can
        // find the line.
        const qint64 zeile = db.letzteId();
        // An empty art marks a record of an older build. It is written with NULLs where the
        // current build stores values.
        const bool alt = art.isEmpty();
        // Postscript stored with the record: the cancellation's own from tischBeleg, the bon text
        // for bons and older records, and none for the bill's documents.
        const QString nachsatz = dokument.startsWith(QLatin1String("Storno"))
                                     ? Druckauftrag::tischBeleg(dokument).nachsatz
                                     : (art == QLatin1String("Bon") || alt ? QStringLiteral(
                                            "Der Bon wird nicht noch einmal gedruckt, seine Positionen gelten als "
                                            "gesendet. Bitte der Küche Bescheid geben.")
                                                                          : QString());
        // Marks every open line sent, as the older build had done when it stored the record.
        if (alt)
            // An older build's watch: its lines were sent when it was stored.
            db.ausfuehren(QStringLiteral("UPDATE OffeneTische SET TischDetails = 'Alt'"));
        // A document refused before its bill was stored keeps why; one whose hand-over never began
        // has no reason.
        const QVariant grund = stufe < 0 && art == QLatin1String("Abschluss") && regNr
                                   ? QVariant(QStringLiteral("Die Warteschlange nimmt keine Aufträge an."))
                                   : QVariant();
        // Field by field: Auftrag is 8 once handed over or for an old record, else 0. Kennung is
        // "pelde-1" except for old records. Uuid is set only for stufe > 0. Art, Zeilen and Stufe
        // are NULL for old records. RegNr is NULL when 0. Positionen is set only for bons and
        // cancellations.
        db.ausfuehren(QStringLiteral("INSERT INTO Druckauftraege (Auftrag, Drucker, Dokument, Station, Tisch, Nachsatz, "
                                     "Kennung, Uuid, Art, Zeilen, Stufe, RegNr, Positionen, Grund) VALUES (?, 'Kasse', ?, "
                                     "'Gastraum', '7', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {stufe > 0 || alt ? 8 : 0, dokument, nachsatz, alt ? QVariant() : QStringLiteral("pelde-1"),
                       stufe > 0 ? QStringLiteral("urn:uuid:8") : QString(), alt ? QVariant() : art,
                       alt ? QVariant() : QString::number(zeile), alt ? QVariant() : QVariant(stufe),
                       regNr ? QVariant(regNr) : QVariant(),
                       art == QLatin1String("Bon") || storno ? QVariant(QStringLiteral("1x Gulasch")) : QVariant(),
                       grund});
        // Cleared after the setup, so the last check of the test covers only what wiederaufnehmen
        // reported.
        Meldung::protokollLeeren();

        // Set before wiederaufnehmen, so the first question to the scheduler already gets this
        // row's answer.
        s_antwort = Antwort(antwort);
        Druckauftrag::wiederaufnehmen();
        // A record still watched has moved to Stufe 2 and is the only one watched.
        if (bleibt) {
            QTRY_COMPARE(wert(QStringLiteral("SELECT Stufe FROM Druckauftraege")), QStringLiteral("2"));
            QCOMPARE(Druckauftrag::beobachtet(), 1);
        } else {
            // QTRY retries until the settlement has run and nothing is watched any more. Only then
            // is the record expected to be gone.
            QTRY_COMPARE(Druckauftrag::beobachtet(), 0);
            QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Druckauftraege")), QStringLiteral("0"));
        }
        // The cancellation row sits in exactly one of the two tables: Stornos once sent,
        // StornosTemporaer while still to print.
        if (storno) {
            QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Stornos")), gesendet ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM StornosTemporaer")), gesendet ? QStringLiteral("0") : QStringLiteral("1"));
        } else if (art == QLatin1String("Bon") || alt) {
            // 'Alt' means the line counts as sent, 'Neu' that it prints at the next send of table
            // 7.
            QCOMPARE(wert(QStringLiteral("SELECT TischDetails FROM OffeneTische")),
                     gesendet ? QStringLiteral("Alt") : QStringLiteral("Neu"));
        }

        // A held job produces no failure notice. The test waits up to 10 s for the waiting label
        // on the main window to show and contain the expected text.
        if (antwort == int(Antwort::Gehalten)) {
            // Told in the waiting notice once the job waited two seconds.
            QLabel *warte = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((warte = kasse->fenster->findChild<QLabel *>(QStringLiteral("lblDruckerWartet")))
                                         && warte->isVisible() && warte->text().contains(gesagt),
                                     10000);
            // Returns early, so the failure-notice checks below do not run for the held row.
            return;
        }
        // Joined with '|', so that one contains check covers all failure notices at once.
        const QString hinweis = Druckhinweise::fehlerTexte().join(QLatin1Char('|'));
        if (gesagt.isEmpty())
            QVERIFY2(hinweis.isEmpty(), qPrintable(hinweis));
        else
            QVERIFY2(hinweis.contains(gesagt), qPrintable(hinweis));
        // Whatever was printed is never said not to have been; what surely was not is not doubted.
        if (antwort == int(Antwort::Vergessen))
            QVERIFY2(!hinweis.contains(QStringLiteral("wurde nicht gedruckt")), qPrintable(hinweis));
        // A record whose handover never began is never doubted. Old records are excluded because
        // their Stufe is NULL whatever the row says.
        if (stufe < 0 && !alt)
            QVERIFY2(!hinweis.contains(QStringLiteral("kann nicht mehr sagen")), qPrintable(hinweis));
        // Nothing went out as a message: every outcome here is reported through the print notices
        // only.
        QVERIFY(Meldung::texte().isEmpty());
    }

    // A bill's document or a reprint whose record is written as the checkout and the invoice overview
    // write it, and the till ends there: before its hand-over began nothing can have printed, so it
    // is told as not printed, whatever the scheduler says; once begun, only the scheduler can tell.
    void dokumentVorDerUebergabe_data()
    {
        // The Druckauftrag::Art value as int, cast back in the test.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<bool>("begonnen");
        QTest::addColumn<QString>("gesagt");
        // Starts with a space, so it follows the quoted document name.
        const QString nicht = QStringLiteral(" von Tisch 7 (Gastraum) wurde nicht gedruckt: Die Kasse wurde beendet, "
                                             "bevor sie ihn dem Druckdienst übergab.");
        const QString unklar = QStringLiteral("Der Druckdienst kann nicht mehr sagen, ob ");
        QTest::newRow("Beleg vorgemerkt") << int(Druckauftrag::Art::Abschluss) << QStringLiteral("Beleg") << false
                                          << QStringLiteral("\"Beleg\"") + nicht;
        QTest::newRow("Beleg begonnen") << int(Druckauftrag::Art::Abschluss) << QStringLiteral("Beleg") << true
                                        << unklar + QStringLiteral("\"Beleg\" von Tisch 7 (Gastraum) gedruckt wurde");
        QTest::newRow("Nachdruck vorgemerkt") << int(Druckauftrag::Art::Nachdruck) << QStringLiteral("Rechnung Nr. 5")
                                              << false << QStringLiteral("\"Rechnung Nr. 5\"") + nicht;
        QTest::newRow("Nachdruck begonnen")
            << int(Druckauftrag::Art::Nachdruck) << QStringLiteral("Rechnung Nr. 5") << true
            << unklar + QStringLiteral("\"Rechnung Nr. 5\" von Tisch 7 (Gastraum) gedruckt wurde");
    }
    // Writes the record through Druckauftrag::vormerken, the way the checkout and invoice overview
    // do. Only the begun rows call beginnen. Then the record is settled with no job known for its
    // identity.
    void dokumentVorDerUebergabe()
    {
        QFETCH(int, art);
        QFETCH(QString, dokument);
        QFETCH(bool, begonnen);
        QFETCH(QString, gesagt);
        const auto a = Druckauftrag::Art(art);
        // Document, station and table filled, no lines. Bill number 5 only for the reprint, 0
        // otherwise.
        Druckauftrag::Eintrag e = Druckauftrag::vormerken(
            a, {dokument, QStringLiteral("Gastraum"), QStringLiteral("7"), QString(), QString()}, {},
            a == Druckauftrag::Art::Nachdruck ? 5 : 0);
        if (begonnen)
            Druckauftrag::beginnen(e);
        // The scheduler knows no job of the record's identity.
        s_antwort = Antwort::Keiner;
        Druckauftrag::wiederaufnehmen();
        // Every such record is settled and removed, whether or not its handover began.
        QTRY_COMPARE(Druckauftrag::beobachtet(), 0);
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Druckauftraege")), QStringLiteral("0"));
        const QString hinweis = Druckhinweise::fehlerTexte().join(QLatin1Char('|'));
        QVERIFY2(hinweis.contains(gesagt), qPrintable(hinweis));
        // Not begun means certainly not printed, so the notice must not doubt it.
        if (!begonnen)
            QVERIFY2(!hinweis.contains(QStringLiteral("kann nicht mehr sagen")), qPrintable(hinweis));
    }

    // Two tickets held at the scheduler after the send: the waiting notice stays until they print,
    // and meanwhile lies clear of every key, field and table of the room plan and the order screen
    // and of the name of whoever is signed in (also one signing in while it stands), its text
    // whole, no smaller than a grid row and dark on light.
    void wartehinweisLaesstTastenFrei_data()
    {
        // Two screen sizes times two screens, plus one row at 1024x768 where a long waiter name is
        // shown after the notice appears.
        QTest::addColumn<QSize>("schirm");
        QTest::addColumn<bool>("bestellung"); // the order screen, else the room plan
        QTest::addColumn<QString>("danach");  // the name of a waiter signing in while it stands
        for (const QSize schirm : {QSize(1024, 768), QSize(1280, 1024)})
            for (const bool bestellung : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3")
                                             .arg(schirm.width())
                                             .arg(schirm.height())
                                             .arg(bestellung ? QStringLiteral("Bestellung") : QStringLiteral("Raumplan"))))
                    << schirm << bestellung << QString();
        QTest::newRow("1024x768 langer Name") << QSize(1024, 768) << false
                                              << QStringLiteral("Maximiliane Hohenzollern-Sigmaringen von Gutenberg");
    }
    // Puts two held records on the till, waits for the waiting notice, then checks its place
    // against everything the waiter can touch or read, its size and its contrast.
    void wartehinweisLaesstTastenFrei()
    {
        QFETCH(QSize, schirm);
        QFETCH(bool, bestellung);
        QFETCH(QString, danach);
        // init() already started the till at 1024x768. Other sizes need the till ended and started
        // again at that size.
        if (schirm != QSize(1024, 768)) {
            cleanup();
            starten(schirm);
        }
        if (bestellung)
            Kasse::tischOeffnen(QStringLiteral("7"));
        // Two records already handed over (Stufe 2, job 8), each with its own identity, for table
        // 12. Both are held by the answer below.
        for (const char *dokument : {"Thekenbon", "Küchenbon"})
            Datenbank::instanz().ausfuehren(
                QStringLiteral("INSERT INTO Druckauftraege (Auftrag, Drucker, Dokument, Station, Tisch, Kennung, Uuid, "
                               "Art, Zeilen, Stufe, Positionen) VALUES (8, 'Kasse', ?, 'Gastraum', '12', ?, 'urn:uuid:8', "
                               "'Bon', '', 2, '1x Pils 0,3l')"),
                {QString::fromUtf8(dokument), QStringLiteral("pelde-%1").arg(QString::fromUtf8(dokument))});
        s_antwort = Antwort::Gehalten;
        Druckauftrag::wiederaufnehmen();
        QLabel *warte = nullptr;
        // The text may name one held document or count both, so either is accepted. It waits up to
        // 10 s because the notice appears only after a held job has waited.
        QTRY_VERIFY_WITH_TIMEOUT((warte = kasse->fenster->findChild<QLabel *>(QStringLiteral("lblDruckerWartet")))
                                     && warte->isVisible()
                                     && (warte->text().contains(QStringLiteral("Küchenbon"))
                                         || warte->text().contains(QStringLiteral("2 Dokumente"))),
                                 10000);
        // The signed-in waiter's name label must be there and show a name, since it is one of the
        // things the notice must leave free.
        QLabel *kellner = kasse->fenster->findChild<QLabel *>(QStringLiteral("lblKellner"));
        QVERIFY(kellner && !kellner->text().isEmpty());
        // A name shown while the notice stands must also stay clear of it; the long name tests the
        // label growing under it.
        if (!danach.isEmpty())
            kasse->fenster->KellnerAnzeigen(danach);

        int tasten = 0;
        // Walks every visible widget except those whose window is the notice itself. It counts
        // buttons, fields, table images, the menu image and the name label. It returns the names
        // of those that overlap the notice, comma-joined, empty when none do.
        const auto verdeckt = [&]() {
            const QRect hinweis(warte->mapToGlobal(QPoint(0, 0)), warte->size());
            QStringList liste;
            tasten = 0;
            const QList<QWidget *> alle = QApplication::allWidgets();
            for (const QWidget *w : alle) {
                if (!w->isVisible() || w->window() == warte)
                    continue;
                const bool taste = qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
                                   || qobject_cast<const TischBild *>(w) || w->objectName() == QLatin1String("imgMenu")
                                   || w == kellner;
                if (!taste)
                    continue;
                ++tasten;
                if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(hinweis))
                    liste << w->objectName();
            }
            return liste.join(QLatin1Char(','));
        };
        // QTRY lets the layout settle, for example after the name change, before an overlap counts
        // as failure.
        QTRY_COMPARE(verdeckt(), QString());
        // At least 31 on the order screen or 11 on the room plan. This keeps a scan that found
        // almost nothing from passing as "no overlap".
        QVERIFY2(tasten > (bestellung ? 30 : 10), qPrintable(QString::number(tasten)));
        const QRect hinweis(warte->mapToGlobal(QPoint(0, 0)), warte->size());
        QVERIFY(kasse->fenster->geometry().contains(hinweis));
        // Whole: every line it needs fits; readable: no smaller than a row, dark on light.
        QVERIFY(warte->heightForWidth(warte->width()) <= warte->height());
        // Compares cap heights with 0.1 pixel of slack, so a font equal to the grid rows' passes
        // despite rounding.
        QVERIFY(QFontMetricsF(warte->font()).capHeight() + 0.1 >= QFontMetricsF(Steuerelemente::zeilenschrift()).capHeight());
        // Relative luminance: each sRGB channel is made linear, then weighted 0.2126, 0.7152 and
        // 0.0722.
        const auto leuchte = [](const QColor &c) {
            const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
        };
        const double hell = leuchte(warte->palette().color(warte->backgroundRole()));
        const double dunkel = leuchte(warte->palette().color(warte->foregroundRole()));
        // Contrast ratio of the lighter to the darker colour must be at least 4.5. Example: white
        // (1.0) on black (0.0) gives 1.05 / 0.05 = 21; white on a colour of luminance 0.2 gives
        // 1.05 / 0.25 = 4.2, which fails.
        QVERIFY((std::max(hell, dunkel) + 0.05) / (std::min(hell, dunkel) + 0.05) >= 4.5);
    }

    // A stored notice is told with the time it was first shown: stored in its row before it shows,
    // and told again (after a crash) with a line saying that it may have been seen then.
    void ersteAnzeigeGespeichert_data()
    {
        QTest::addColumn<bool>("auftrag");    // a print record's notice, else a stored message
        QTest::addColumn<QString>("gezeigt"); // first shown by a former run; empty: never
        QTest::addColumn<QString>("zeile");   // the line the notice ends with; empty: none
        // Three rows per kind: never shown, shown earlier the same day, and shown on an earlier
        // day. The same-day line gives only the time, the earlier one the date too.
        for (const bool auftrag : {false, true}) {
            const QString art = auftrag ? QStringLiteral("Beleg ") : QStringLiteral("Hinweis ");
            QTest::newRow(qPrintable(art + QStringLiteral("zum ersten Mal"))) << auftrag << QString() << QString();
            QTest::newRow(qPrintable(art + QStringLiteral("heute schon gezeigt")))
                << auftrag << QStringLiteral("2026-12-16 21:47:10")
                << QStringLiteral("Dieser Hinweis wurde vielleicht schon um 21:47 Uhr angezeigt.");
            QTest::newRow(qPrintable(art + QStringLiteral("gestern schon gezeigt")))
                << auftrag << QStringLiteral("2026-12-15 23:05:00")
                << QStringLiteral("Dieser Hinweis wurde vielleicht schon am 15.12.2026 um 23:05 Uhr angezeigt.");
        }
    }
    void ersteAnzeigeGespeichert()
    {
        QFETCH(bool, auftrag);
        QFETCH(QString, gezeigt);
        QFETCH(QString, zeile);
        // The clock is fixed, so the time stored for a first showing can be compared exactly. It
        // is released after the notice is caught.
        Uhr::festsetzen(QDateTime(QDate(2026, 12, 16), QTime(22, 3, 30)));
        Datenbank &db = Datenbank::instanz();
        // NULL in Gezeigt marks a notice never shown before.
        const QVariant vorher = gezeigt.isEmpty() ? QVariant() : QVariant(gezeigt);
        // A bill document refused before its bill was stored: Stufe -1, RegNr 2, a Grund. This is
        // the same kind as the "abgelehnt" rows of wiederaufnehmen, told with the reprint advice.
        if (auftrag)
            db.ausfuehren(QStringLiteral("INSERT INTO Druckauftraege (Auftrag, Drucker, Dokument, Station, Tisch, Kennung, "
                                         "Art, Stufe, RegNr, Grund, Gezeigt) VALUES (0, 'Kasse', 'Beleg', 'Gastraum', '5', "
                                         "'pelde-1', 'Abschluss', -1, 2, 'Die Warteschlange nimmt keine Aufträge an.', ?)"),
                          {vorher});
        else
            db.ausfuehren(QStringLiteral("INSERT INTO Hinweise (Text, Gezeigt) VALUES ('Tisch 5 (Gastraum): 1x Pils 0,3l "
                                         "stand auf keinem Bon. Bitte Theke oder Küche Bescheid geben.', ?)"),
                          {vorher});
        const QString tabelle = auftrag ? QStringLiteral("Druckauftraege") : QStringLiteral("Hinweise");
        // What the row holds the moment its notice is shown.
        QStringList gespeichert;
        QStringList texte;
        // The melden callback records each notice text and, in the same moment, what Gezeigt holds
        // in the table. That shows whether the time was stored before the notice was shown.
        Druckauftrag::Anbindung a;
        a.melden = [&](const QString &text) {
            texte << text;
            gespeichert << wert(QStringLiteral("SELECT group_concat(Gezeigt) FROM ") + tabelle);
        };
        // Bound before wiederaufnehmen, so the stored notice reaches this callback.
        Druckauftrag::anbinden(a);
        Druckauftrag::wiederaufnehmen();
        // Exactly one notice per stored row, including the one already shown before.
        QTRY_COMPARE(texte.size(), 1);
        Druckhinweise::einrichten();
        Uhr::freigeben();
        // A first showing stores the fixed clock time; an earlier showing keeps its own time and
        // is not overwritten.
        QCOMPARE(gespeichert, QStringList{gezeigt.isEmpty() ? QStringLiteral("2026-12-16 22:03:30") : gezeigt});
        const QString text = texte.constFirst();
        QVERIFY2(text.contains(auftrag ? QStringLiteral("Drucken Sie den Beleg in der Rechnungsübersicht noch einmal.")
                                       : QStringLiteral("Bitte Theke oder Küche Bescheid geben.")),
                 qPrintable(text));
        if (zeile.isEmpty())
            QVERIFY2(!text.contains(QStringLiteral("vielleicht schon")), qPrintable(text));
        else
            QVERIFY2(text.endsWith(QLatin1Char('\n') + zeile), qPrintable(text));
        // The row is removed once its notice has gone out.
        QTRY_COMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle), QStringLiteral("0"));
    }

    // A send's wait for its ticket ends by the send's bound while the scheduler's answer is still on
    // its way; the send goes on watching the ticket. The late answer is told once, not once for
    // the wait given up and once more for the watch.
    void antwortNachDerFrist()
    {
        // The send's bound ends the wait first, and the watch later gets the cancelled answer.
        // That answer must produce exactly one notice.
        gulaschBuchen(false);
        Druckauftrag::Beleg beleg = Druckauftrag::tischBeleg(QStringLiteral("Küchenbon"));
        beleg.station = QStringLiteral("Gastraum");
        beleg.tisch = QStringLiteral("7");
        beleg.positionen = QStringLiteral("1x Gulasch");
        // A bon record for the goulash row, handed over as job 8 under the record's own identity.
        std::optional<Druckauftrag::Eintrag> e =
            Druckauftrag::vormerken(Druckauftrag::Art::Bon, beleg, {Datenbank::instanz().letzteId()});
        Druckauftrag::uebergeben(*e, Drucker::Auftrag{8, QStringLiteral("Kasse"), QStringLiteral("urn:uuid:8"),
                                                      e->auftrag.kennung});
        // The answer is "cancelled" but held back, so it is still pending when the bound below
        // runs out.
        s_antwort = Antwort::Abgebrochen;
        s_halten = true;
        {
            // The bound lasts for this block only. warten returns true while the answer is still
            // outstanding.
            const Drucker::Sendefrist frist;
            QVERIFY(Druckauftrag::warten(e));
        }
        // The wait ended without an outcome, so the watch has to take the record over.
        QVERIFY(!e->beendet);
        Druckauftrag::beobachten(e);
        // Releases the held answer once the watch runs, so the late answer arrives during the
        // watch.
        s_halten = false;
        QTRY_COMPARE(Druckauftrag::beobachtet(), 0);
        QTest::qWait(500); // a second notice would follow within a round
        const QStringList texte = Druckhinweise::fehlerTexte();
        // One "not printed" notice, not one for the given-up wait plus one for the watch.
        QCOMPARE(texte.filter(QStringLiteral("wurde nicht gedruckt")).size(), 1);
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Druckauftraege")), QStringLiteral("0"));
    }

    // A hand-over given up after the scheduler made the job: whether its document came only the
    // scheduler says. The send leaves the ticket's lines to the watch, which sends them once the job
    // has its document, and leaves them new, told, when it never came: the next send prints them.
    void aufgegebeneUebergabe_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("gesagt");
        QTest::newRow("gedruckt") << int(Antwort::Gedruckt) << QStringLiteral("Alt") << QString();
        QTest::newRow("Dokument kam nie") << int(Antwort::OhneDokument) << QStringLiteral("Neu")
                                          << QStringLiteral("sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Gulasch");
    }
    // The handover is marked uncertain, so senden keeps the goulash line out of what it marks
    // sent. The watch then sends it or leaves it new, depending on the answer.
    void aufgegebeneUebergabe()
    {
        QFETCH(int, antwort);
        QFETCH(QString, details);
        QFETCH(QString, gesagt);
        gulaschBuchen(false);
        const qint64 zeile = Datenbank::instanz().letzteId();
        Druckauftrag::Beleg beleg = Druckauftrag::tischBeleg(QStringLiteral("Küchenbon"));
        beleg.station = QStringLiteral("Gastraum");
        beleg.tisch = QStringLiteral("7");
        beleg.positionen = QStringLiteral("1x Gulasch");
        std::optional<Druckauftrag::Eintrag> e = Druckauftrag::vormerken(Druckauftrag::Art::Bon, beleg, {zeile});
        Druckauftrag::uebergeben(*e, Drucker::Auftrag{8, QStringLiteral("Kasse"), QStringLiteral("urn:uuid:8"),
                                                      e->auftrag.kennung});
        // Marks the handover as given up after the scheduler made the job.
        e->ungewiss = true;
        QSet<qint64> ausgelassen;
        // The callback receives the set of line ids the send leaves alone. It is saved for the
        // check below.
        QVERIFY(Druckauftrag::senden(Druckauftrag::Art::Bon, {&e},
                                     [&](Datenbank &, const QSet<qint64> &ausser) { ausgelassen = ausser; }));
        QVERIFY(ausgelassen.contains(zeile));
        // Stufe 1 remains, so the record waits for the watch.
        QCOMPARE(wert(QStringLiteral("SELECT Stufe FROM Druckauftraege")), QStringLiteral("1"));
        s_antwort = Antwort(antwort);
        Druckauftrag::beobachten(e);
        QTRY_COMPARE(Druckauftrag::beobachtet(), 0);
        // 'Alt' when the job printed, 'Neu' when its document never came.
        QCOMPARE(wert(QStringLiteral("SELECT TischDetails FROM OffeneTische")), details);
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Druckauftraege")), QStringLiteral("0"));
        const QString hinweis = Druckhinweise::fehlerTexte().join(QLatin1Char('|'));
        if (gesagt.isEmpty())
            QVERIFY2(hinweis.isEmpty(), qPrintable(hinweis));
        else
            QVERIFY2(hinweis.contains(gesagt), qPrintable(hinweis));
    }

    // With the print folder a document is printed once its file is there; the file's name carries
    // the record's identity, so a till killed before it noted the file finds it at its next start.
    void ordner_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("stufe");
        QTest::addColumn<bool>("datei");    // the folder holds the record's file
        QTest::addColumn<bool>("gesendet");
        QTest::newRow("Bon geschrieben, nicht vermerkt") << "Bon" << 0 << true << true;
        QTest::newRow("Bon nicht geschrieben") << "Bon" << 0 << false << false;
        QTest::newRow("Bon vermerkt") << "Bon" << 1 << true << true;
        QTest::newRow("Storno geschrieben, nicht vermerkt") << "Storno" << 0 << true << true;
        QTest::newRow("Storno nicht geschrieben") << "Storno" << 0 << false << false;
    }
    void ordner()
    {
        QFETCH(QString, art);
        QFETCH(int, stufe);
        QFETCH(bool, datei);
        QFETCH(bool, gesendet);
        // Uses the installation's print folder, made if missing and set as the till's print
        // folder.
        const QString ordner = kasse->installation.druckordner();
        QDir().mkpath(ordner);
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::DruckOrdner), ordner);
        if (datei) {
            // An empty file is enough to count as written. Its name carries the record's identity
            // "pelde-1", which the record below also holds.
            QFile f(ordner + QStringLiteral("/0003-pelde-1.pdf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Datenbank &db = Datenbank::instanz();
        const bool storno = art == QLatin1String("Storno");
        gulaschBuchen(storno);
        // The record's Drucker column holds the folder path. Auftrag 0 and an empty Uuid because
        // no scheduler job exists; RegNr is NULL.
        db.ausfuehren(QStringLiteral("INSERT INTO Druckauftraege (Auftrag, Drucker, Dokument, Station, Tisch, Nachsatz, "
                                     "Kennung, Uuid, Art, Zeilen, Stufe, RegNr, Positionen) VALUES (0, ?, ?, 'Gastraum', "
                                     "'7', '', 'pelde-1', '', ?, ?, ?, NULL, '1x Gulasch')"),
                      {ordner, storno ? QStringLiteral("Storno-Küche") : QStringLiteral("Küchenbon"), art,
                       QString::number(db.letzteId()), stufe});

        // Settled at once from the folder's contents, with no watch left afterwards.
        Druckauftrag::wiederaufnehmen();
        QTRY_COMPARE(Druckauftrag::beobachtet(), 0);
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Druckauftraege")), QStringLiteral("0"));
        if (storno)
            QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Stornos")), gesendet ? QStringLiteral("1") : QStringLiteral("0"));
        else
            QCOMPARE(wert(QStringLiteral("SELECT TischDetails FROM OffeneTische")),
                     gesendet ? QStringLiteral("Alt") : QStringLiteral("Neu"));
        // A file written is printed; one not written is told, and prints at the next send.
        const QString hinweis = Druckhinweise::fehlerTexte().join(QLatin1Char('|'));
        // A written file needs no notice, even when the record never noted it (Stufe 0).
        if (gesendet)
            QVERIFY2(hinweis.isEmpty(), qPrintable(hinweis));
        else
            QVERIFY2(hinweis.contains(QStringLiteral("wurde nicht gedruckt"))
                         && hinweis.contains(QStringLiteral("sobald Tisch 7 (Gastraum) wieder gesendet wird: 1x Gulasch")),
                     qPrintable(hinweis));
        // The folder path also reports only through print notices, never as a message.
        QVERIFY(Meldung::texte().isEmpty());
    }
};

// Creates the application and runs each test slot, with init before and cleanup after each one and
// after each data row.
QTEST_MAIN(TstDruckwache)
#include "tst_druckwache.moc"
