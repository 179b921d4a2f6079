#include "common/Drucker.h"

#include "common/Einstellungen.h"
#include "common/Eingabesperre.h"
#include "common/Nachladen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QSet>
#include <QStringList>
#include <QSysInfo>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <cups/cups.h>

#include <QBuffer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <list>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>

DruckFehler::DruckFehler(int nummer, const QString &text, bool ungewiss)
    : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text), m_ungewiss(ungewiss)
{
}

namespace Drucker {
namespace {

Q_LOGGING_CATEGORY(druckLog, "pelde.druck")

// Fills the device; the painter works in twips because the writer runs at 1440 dpi.
void aufGeraetZeichnen(const Dokument &dokument, QPdfWriter &writer, const QString &ziel)
{
    writer.setTitle(dokument.titel);
    writer.setCreator(QStringLiteral("Pelde"));
    writer.setResolution(1440);
    const QSizeF punkte(dokument.seite.width() / 20.0, dokument.seite.height() / 20.0);
    writer.setPageSize(QPageSize(punkte, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));

    QPainter p;
    if (!p.begin(&writer))
        throw DruckFehler(DruckFehler::DateizugriffFehler,
                          QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(ziel));
    for (int s = 0; s < dokument.seiten; ++s) {
        if (s > 0)
            writer.newPage();
        p.save();
        if (dokument.zeichnen)
            dokument.zeichnen(p, s);
        p.restore();
    }
    p.end();
}

int naechsteNummer(const QDir &ordner)
{
    static const QRegularExpression muster(QStringLiteral("^(\\d+)(-[^.]*)?\\.pdf$"),
                                           QRegularExpression::CaseInsensitiveOption);
    int hoechste = 0;
    const QStringList namen = ordner.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files);
    for (const QString &name : namen) {
        const auto m = muster.match(name);
        if (m.hasMatch())
            hoechste = std::max(hoechste, m.captured(1).toInt());
    }
    return hoechste + 1;
}

// The file's name carries the job's identity: a till killed right after writing it finds it at
// its next start.
int inOrdnerSchreiben(const Dokument &dokument, const QString &ordnerPfad, const QString &kennung)
{
    QDir ordner(ordnerPfad);
    if (!ordner.exists() && !QDir().mkpath(ordnerPfad))
        throw DruckFehler(DruckFehler::DateizugriffFehler,
                          QStringLiteral("Der Druckordner %1 kann nicht angelegt werden.").arg(ordnerPfad));
    const QString nummer = QStringLiteral("%1").arg(naechsteNummer(ordner), 4, 10, QLatin1Char('0'));
    const QString datei = ordner.filePath(kennung.isEmpty() ? nummer + QStringLiteral(".pdf")
                                                            : QStringLiteral("%1-%2.pdf").arg(nummer, kennung));
    pdfSchreiben(dokument, datei);
    return 0;
}

// libcups with the TLS, Kerberos and Avahi libraries it needs is opened on the first question to
// the scheduler, not at start.
struct Cups {
    decltype(::cupsAddOption) *addOption = nullptr;
    decltype(::cupsFreeDests) *freeDests = nullptr;
    decltype(::cupsFreeJobs) *freeJobs = nullptr;
    decltype(::cupsFreeOptions) *freeOptions = nullptr;
    decltype(::cupsGetDest) *getDest = nullptr;
    decltype(::cupsGetDests2) *getDests2 = nullptr;
    decltype(::cupsGetJobs2) *getJobs2 = nullptr;
    decltype(::cupsGetNamedDest) *getNamedDest = nullptr;
    decltype(::cupsGetOption) *getOption = nullptr;
    decltype(::cupsLastErrorString) *lastErrorString = nullptr;
    decltype(::cupsEncodeOptions2) *encodeOptions2 = nullptr;
    decltype(::cupsStartDocument) *startDocument = nullptr;
    decltype(::cupsWriteRequestData) *writeRequestData = nullptr;
    decltype(::cupsFinishDocument) *finishDocument = nullptr;
    decltype(::cupsCancelJob2) *cancelJob2 = nullptr;
    decltype(::cupsSetDests2) *setDests2 = nullptr;
    decltype(::cupsDoRequest) *doRequest = nullptr;
    decltype(::cupsLastError) *lastError = nullptr;
    decltype(::cupsUser) *user = nullptr;
    decltype(::ippNewRequest) *newRequest = nullptr;
    decltype(::ippAddString) *addString = nullptr;
    decltype(::ippAddInteger) *addInteger = nullptr;
    decltype(::ippFindAttribute) *findAttribute = nullptr;
    decltype(::ippGetInteger) *getInteger = nullptr;
    decltype(::ippDelete) *ippLoeschen = nullptr;
    decltype(::ippGetString) *getString = nullptr;
    decltype(::ippFirstAttribute) *firstAttribute = nullptr;
    decltype(::ippNextAttribute) *nextAttribute = nullptr;
    decltype(::ippGetName) *getName = nullptr;
    decltype(::ippAddStrings) *addStrings = nullptr;
    decltype(::ippAddOctetString) *addOctetString = nullptr;
    decltype(::ippAddBoolean) *addBoolean = nullptr;
    decltype(::ippGetOctetString) *getOctetString = nullptr;
    decltype(::httpConnect2) *connect2 = nullptr;
    decltype(::httpSetTimeout) *setTimeout = nullptr;
    decltype(::httpClose) *close = nullptr;
    decltype(::cupsServer) *server = nullptr;
    decltype(::ippPort) *port = nullptr;
    decltype(::cupsEncryption) *encryption = nullptr;
    bool gueltig = false;
};

const Cups &cups()
{
    static const Cups c = [] {
        Cups b;
        Nachladen bib("libcups.so.2");
        bib.holen(b.addOption, "cupsAddOption");
        bib.holen(b.freeDests, "cupsFreeDests");
        bib.holen(b.freeJobs, "cupsFreeJobs");
        bib.holen(b.freeOptions, "cupsFreeOptions");
        bib.holen(b.getDest, "cupsGetDest");
        bib.holen(b.getDests2, "cupsGetDests2");
        bib.holen(b.getJobs2, "cupsGetJobs2");
        bib.holen(b.getNamedDest, "cupsGetNamedDest");
        bib.holen(b.getOption, "cupsGetOption");
        bib.holen(b.lastErrorString, "cupsLastErrorString");
        bib.holen(b.encodeOptions2, "cupsEncodeOptions2");
        bib.holen(b.startDocument, "cupsStartDocument");
        bib.holen(b.writeRequestData, "cupsWriteRequestData");
        bib.holen(b.finishDocument, "cupsFinishDocument");
        bib.holen(b.cancelJob2, "cupsCancelJob2");
        bib.holen(b.setDests2, "cupsSetDests2");
        bib.holen(b.doRequest, "cupsDoRequest");
        bib.holen(b.lastError, "cupsLastError");
        bib.holen(b.user, "cupsUser");
        bib.holen(b.newRequest, "ippNewRequest");
        bib.holen(b.addString, "ippAddString");
        bib.holen(b.addInteger, "ippAddInteger");
        bib.holen(b.findAttribute, "ippFindAttribute");
        bib.holen(b.getInteger, "ippGetInteger");
        bib.holen(b.ippLoeschen, "ippDelete");
        bib.holen(b.getString, "ippGetString");
        bib.holen(b.firstAttribute, "ippFirstAttribute");
        bib.holen(b.nextAttribute, "ippNextAttribute");
        bib.holen(b.getName, "ippGetName");
        bib.holen(b.addStrings, "ippAddStrings");
        bib.holen(b.addOctetString, "ippAddOctetString");
        bib.holen(b.addBoolean, "ippAddBoolean");
        bib.holen(b.getOctetString, "ippGetOctetString");
        bib.holen(b.connect2, "httpConnect2");
        bib.holen(b.setTimeout, "httpSetTimeout");
        bib.holen(b.close, "httpClose");
        bib.holen(b.server, "cupsServer");
        bib.holen(b.port, "ippPort");
        bib.holen(b.encryption, "cupsEncryption");
        b.gueltig = bib.gueltig();
        if (!b.gueltig)
            qWarning("libcups.so.2 kann nicht geladen werden: %s", dlerror());
        return b;
    }();
    return c;
}

QString cupsFehlertext()
{
    const char *t = cups().lastErrorString();
    return t ? QString::fromUtf8(t) : QString();
}

// Seconds the scheduler gets to answer a question, and to take a document: the whole hand-over,
// from the first question to the job's unique id, however many requests and retries libcups makes.
constexpr double FrageFrist = 3.0;
// The screen waits 9.5 s for a hand-over outside a send (a send has its own bound, Sendefrist),
// on a precise timer. The hand-over's own connection gives up a full second earlier: libcups looks
// at its deadline only between waits, so the thread has mostly ended when the screen stops
// waiting, and a job is rarely left in doubt.
constexpr int UebergabeFristMs = 9500;
constexpr int UebergabeReserveMs = 1000;
// Less than this left for the connection: the document is not handed over at all.
constexpr int UebergabeMindestMs = 500;

using Uhr = std::chrono::steady_clock;

// libcups asks this whenever a wait on the connection has gone a tenth of a second without a byte:
// going on only until the deadline bounds every wait together, not each one by itself.
int nochZeit(http_t *, void *frist)
{
    return Uhr::now() < *static_cast<const Uhr::time_point *>(frist) ? 1 : 0;
}

// A connection of its own for every question: a scheduler that hangs (its process stopped) costs
// at most the time given, and threads asking at once never share one.
class Verbindung
{
public:
    explicit Verbindung(double sekunden)
        : Verbindung(Uhr::now() + std::chrono::milliseconds(qint64(sekunden * 1000)))
    {
    }
    explicit Verbindung(Uhr::time_point frist) : m_frist(frist)
    {
        if (!cups().gueltig || abgelaufen())
            return;
        m_http = cups().connect2(cups().server(), cups().port(), nullptr, AF_UNSPEC, cups().encryption(), 1,
                                 std::max(1, restMs()), nullptr);
        if (m_http)
            cups().setTimeout(m_http, 0.1, &nochZeit, &m_frist);
    }
    ~Verbindung()
    {
        if (m_http)
            cups().close(m_http);
    }
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;
    explicit operator bool() const { return m_http != nullptr; }
    http_t *http() const { return m_http; }
    bool abgelaufen() const { return Uhr::now() >= m_frist; }
    int restMs() const
    {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(m_frist - Uhr::now()).count());
    }
    Uhr::time_point frist() const { return m_frist; }
    // Sends the request (given up here) and answers the scheduler's reply, nothing without one.
    ipp_t *fragen(ipp_t *anfrage, const char *pfad) const
    {
        if (!m_http || abgelaufen()) {
            cups().ippLoeschen(anfrage);
            return nullptr;
        }
        return cups().doRequest(m_http, anfrage, pfad);
    }

private:
    Uhr::time_point m_frist;
    http_t *m_http = nullptr;
};

// Whether the scheduler answers, asked for the default printer's name alone: otherwise it sends
// every attribute of that printer (some 9 kB), which libcups reads a field at a time, a poll and
// a read each, at every lookup of a queue.
ipp_t *standardFrage()
{
    ipp_t *anfrage = cups().newRequest(IPP_OP_CUPS_GET_DEFAULT);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    return anfrage;
}

// Whether the scheduler answers at all: asked only after something failed, to name the cause.
bool dienstAntwortet(Uhr::time_point frist)
{
    Verbindung v(std::min(frist, Uhr::now() + std::chrono::milliseconds(qint64(FrageFrist * 1000))));
    ipp_t *antwort = v.fragen(standardFrage(), "/");
    if (!antwort)
        return false;
    cups().ippLoeschen(antwort);
    return true;
}

// Whether the last request failed for want of an answer, not by the scheduler's refusal.
bool ohneAntwort()
{
    const ipp_status_t status = cups().lastError();
    return status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
        || status == IPP_STATUS_ERROR_TIMEOUT || status == IPP_STATUS_ERROR_DEVICE;
}

const QString KeineAntwort = QStringLiteral("Der Druckdienst (CUPS) antwortet nicht.");

// Why the scheduler refused a job, in German; its own English text goes to the log.
QString ablehnung(const QString &drucker)
{
    const ipp_status_t status = cups().lastError();
    qCWarning(druckLog).noquote() << QStringLiteral("Auftrag für %1 abgelehnt: %2").arg(drucker, cupsFehlertext());
    QString grund;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        grund = QStringLiteral("der Drucker nimmt keine Aufträge an");
        break;
    case IPP_STATUS_ERROR_NOT_FOUND:
        grund = QStringLiteral("der Druckdienst kennt den Drucker nicht");
        break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        grund = QStringLiteral("die Kasse darf auf diesem Drucker nicht drucken");
        break;
    default:
        grund = QStringLiteral("Fehler 0x%1 des Druckdienstes").arg(int(status), 4, 16, QLatin1Char('0'));
    }
    return QStringLiteral("Der Druckauftrag für \"%1\" wurde nicht angenommen: %2.").arg(drucker, grund);
}

// The queue's URI; without a name, every queue (a job of the default printer).
QByteArray druckerUri(const QString &queue)
{
    if (queue.isEmpty())
        return QByteArrayLiteral("ipp://localhost/");
    return QByteArrayLiteral("ipp://localhost/printers/") + QUrl::toPercentEncoding(queue);
}

// The values of one job or printer in an answer, by attribute name; a separator starts the next.
using Werte = QHash<QByteArray, QVariant>;
QList<Werte> gruppen(ipp_t *antwort, std::initializer_list<QByteArrayView> zahlen = {"job-id", "job-state", "number-of-documents"},
                     std::initializer_list<QByteArrayView> texte = {"job-uuid", "job-name", "job-printer-uri"})
{
    const auto unter = [](std::initializer_list<QByteArrayView> namen, const QByteArray &n) {
        return std::find(namen.begin(), namen.end(), QByteArrayView(n)) != namen.end();
    };
    QList<Werte> alle;
    Werte w;
    for (ipp_attribute_t *a = cups().firstAttribute(antwort); a; a = cups().nextAttribute(antwort)) {
        const char *name = cups().getName(a);
        if (!name) {
            if (!w.isEmpty())
                alle << w;
            w.clear();
            continue;
        }
        const QByteArray n(name);
        if (unter(zahlen, n))
            w.insert(n, cups().getInteger(a, 0));
        else if (unter(texte, n))
            w.insert(n, QString::fromUtf8(cups().getString(a, 0, nullptr)));
    }
    if (!w.isEmpty())
        alle << w;
    return alle;
}

// The job's attributes the till asks for, by its number.
ipp_t *auftragsanfrage(int id)
{
    static const char *const gefragt[] = {"job-state", "job-uuid", "job-name", "job-printer-uri", "number-of-documents"};
    ipp_t *anfrage = cups().newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(id);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
    cups().addStrings(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, gefragt);
    return anfrage;
}

// Identities whose hand-over is still running: until it ends nobody can say that the scheduler
// has no job of them.
std::mutex s_laufendMutex;
QSet<QString> s_laufend;

bool laeuft(const QString &kennung)
{
    const std::lock_guard<std::mutex> sperre(s_laufendMutex);
    return s_laufend.contains(kennung);
}

std::optional<Auftrag> s_letzter;

// Jobs this run cancelled because their document never came: asked again (by another watch of the
// same record), they are still jobs without a document, not jobs somebody cancelled.
std::mutex s_ohneDokumentMutex;
QSet<QString> s_ohneDokument;

QString auftragsSchluessel(const Auftrag &a)
{
    return QString::number(a.id) + QLatin1Char(' ') + (a.kennung.isEmpty() ? a.uuid : a.kennung);
}

// A scheduler that keeps no history (PreserveJobHistory No) forgets a job the moment it ends. Its
// end is then learnt from the scheduler's own job events: the till keeps a subscription to every
// job's end, read by pulling (ippget). A subscription on the job itself would go with the job, so
// it is one on the scheduler. The scheduler holds only so many subscriptions for all its clients,
// so the till keeps one: it carries the till's mark (notify-user-data), the first hand-over of a
// run renews the one an earlier run left (killed, or ended with jobs still open) instead of making
// another, and a clean end cancels it once no job of the till is open. Subscriptions of other
// programs and tills are read, never renewed or cancelled.
constexpr int AboSekunden = 86400;
// The end of the program waits this long at most for the scheduler to cancel it.
constexpr double AboEndeFrist = 2.0;
std::mutex s_aboMutex;
int s_abo = 0;
Uhr::time_point s_aboBis;
Uhr::time_point s_aboVersucht;

// Jobs handed over with an identity whose end the till has not yet seen: their events may still
// be needed, at the next start too.
std::mutex s_offenMutex;
QSet<QString> s_offen;

void offenMerken(const QString &kennung, bool offen)
{
    if (kennung.isEmpty())
        return;
    const std::lock_guard<std::mutex> sperre(s_offenMutex);
    if (offen)
        s_offen.insert(kennung);
    else
        s_offen.remove(kennung);
}

// The till's mark: its machine and its program folder, so that another till on the same
// scheduler (under the same user) never takes it for its own, and a run after a kill finds it.
QByteArray aboMarke()
{
    QByteArray maschine = QSysInfo::machineUniqueId();
    if (maschine.isEmpty())
        maschine = QSysInfo::machineHostName().toUtf8();
    const QFileInfo ordner(Einstellungen::programmordner());
    const QString pfad = ordner.canonicalFilePath().isEmpty() ? ordner.absoluteFilePath() : ordner.canonicalFilePath();
    return QByteArrayLiteral("pelde:")
           + QCryptographicHash::hash(maschine + '\n' + pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
}

// A request about one subscription of the user's.
ipp_t *aboAnfrage(ipp_op_t operation, int abo)
{
    ipp_t *anfrage = cups().newRequest(operation);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
    if (abo > 0)
        cups().addInteger(anfrage, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", abo);
    return anfrage;
}

// Whether the scheduler did what was asked; the answer goes.
bool erledigt(ipp_t *antwort)
{
    if (!antwort)
        return false;
    cups().ippLoeschen(antwort);
    return cups().lastError() <= IPP_STATUS_OK_CONFLICTING;
}

// The user's subscriptions that carry the mark, oldest first; nothing when the scheduler did not
// answer.
std::optional<QList<int>> eigeneAbos(const Verbindung &v, const QByteArray &marke)
{
    static const char *const gefragt[] = {"notify-subscription-id", "notify-user-data"};
    ipp_t *anfrage = aboAnfrage(IPP_OP_GET_SUBSCRIPTIONS, 0);
    cups().addBoolean(anfrage, IPP_TAG_OPERATION, "my-subscriptions", 1);
    cups().addStrings(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, gefragt);
    ipp_t *antwort = v.fragen(anfrage, "/");
    if (!antwort)
        return std::nullopt;
    const ipp_status_t status = cups().lastError();
    QList<int> abos;
    int abo = 0;
    bool meins = false;
    const auto gruppeEnde = [&] {
        if (abo > 0 && meins)
            abos << abo;
        abo = 0;
        meins = false;
    };
    for (ipp_attribute_t *a = cups().firstAttribute(antwort); a; a = cups().nextAttribute(antwort)) {
        const char *name = cups().getName(a);
        if (!name) {
            gruppeEnde();
        } else if (qstrcmp(name, "notify-subscription-id") == 0) {
            abo = cups().getInteger(a, 0);
        } else if (qstrcmp(name, "notify-user-data") == 0) {
            int laenge = 0;
            const void *daten = cups().getOctetString(a, 0, &laenge);
            meins = daten && QByteArrayView(static_cast<const char *>(daten), laenge) == marke;
        }
    }
    gruppeEnde();
    cups().ippLoeschen(antwort);
    // None at all is an answer too.
    if (status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND)
        return std::nullopt;
    std::sort(abos.begin(), abos.end());
    return abos;
}

void aboSichern(const Verbindung &v)
{
    const Uhr::time_point jetzt = Uhr::now();
    {
        const std::lock_guard<std::mutex> sperre(s_aboMutex);
        if (s_abo > 0 && jetzt + std::chrono::hours(1) < s_aboBis)
            return;
        // A scheduler that refuses it is not asked at every hand-over.
        if (s_aboVersucht.time_since_epoch().count() != 0 && jetzt < s_aboVersucht + std::chrono::minutes(1))
            return;
        s_aboVersucht = jetzt;
    }
    const QByteArray marke = aboMarke();
    std::optional<QList<int>> eigene = eigeneAbos(v, marke);
    if (!eigene)
        return;
    // The newest is kept: renewed, it reads on where it stands, with the ends of jobs that
    // ended while the till was not running. One more (two runs at once on an old scheduler
    // state) goes.
    int abo = 0;
    while (!eigene->isEmpty()) {
        const int kandidat = eigene->takeLast();
        if (abo == 0) {
            ipp_t *anfrage = aboAnfrage(IPP_OP_RENEW_SUBSCRIPTION, kandidat);
            cups().addInteger(anfrage, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-lease-duration", AboSekunden);
            if (erledigt(v.fragen(anfrage, "/")))
                abo = kandidat;
        } else {
            erledigt(v.fragen(aboAnfrage(IPP_OP_CANCEL_SUBSCRIPTION, kandidat), "/"));
        }
    }
    if (abo == 0) {
        ipp_t *anfrage = aboAnfrage(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS, 0);
        cups().addString(anfrage, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr, "job-completed");
        cups().addString(anfrage, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
        cups().addInteger(anfrage, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", AboSekunden);
        cups().addOctetString(anfrage, IPP_TAG_SUBSCRIPTION, "notify-user-data", marke.constData(), int(marke.size()));
        ipp_t *antwort = v.fragen(anfrage, "/");
        if (!antwort)
            return;
        if (ipp_attribute_t *a = cups().findAttribute(antwort, "notify-subscription-id", IPP_TAG_INTEGER))
            abo = cups().getInteger(a, 0);
        else
            qCWarning(druckLog).noquote() << QStringLiteral("Der Druckdienst meldet das Ende der Aufträge nicht: %1")
                                                 .arg(cupsFehlertext());
        cups().ippLoeschen(antwort);
    }
    if (abo > 0) {
        const std::lock_guard<std::mutex> sperre(s_aboMutex);
        s_abo = abo;
        s_aboBis = jetzt + std::chrono::seconds(AboSekunden);
    }
}

// The groups of a subscription's answer or of its events.
QList<Werte> aboGruppen(ipp_t *antwort)
{
    return gruppen(antwort, {"notify-subscription-id", "notify-job-id", "job-state"},
                   {"notify-subscriber-user-name", "notify-pull-method", "job-name", "notify-subscribed-event"});
}

// The job's end among the job-completed events of the user's pull subscriptions: by its number,
// or (nummer 0) by the till's identity in its name. Nothing when no event tells it.
struct Ereignis {
    int id = 0;
    int zustand = 0;
};
std::optional<Ereignis> ereignis(int nummer, const QString &kennung)
{
    if (nummer <= 0 && kennung.isEmpty())
        return std::nullopt;
    Verbindung v(FrageFrist);
    ipp_t *anfrage = cups().newRequest(IPP_OP_GET_SUBSCRIPTIONS);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
    ipp_t *antwort = v.fragen(anfrage, "/");
    if (!antwort)
        return std::nullopt;
    const QString ich = QString::fromUtf8(cups().user());
    QList<int> abos;
    for (const Werte &w : aboGruppen(antwort))
        if (w.value("notify-pull-method").toString() == QLatin1String("ippget")
            && w.value("notify-subscriber-user-name").toString() == ich && w.contains("notify-subscription-id"))
            abos << w.value("notify-subscription-id").toInt();
    cups().ippLoeschen(antwort);
    {
        // The till's own is gone (its lease ended, the scheduler lost it): the next hand-over makes
        // a new one.
        const std::lock_guard<std::mutex> sperre(s_aboMutex);
        if (s_abo > 0 && !abos.contains(s_abo)) {
            s_abo = 0;
            s_aboVersucht = {};
        }
    }
    for (int abo : abos) {
        ipp_t *frage = cups().newRequest(IPP_OP_GET_NOTIFICATIONS);
        cups().addString(frage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        cups().addString(frage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
        cups().addInteger(frage, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", abo);
        ipp_t *ereignisse = v.fragen(frage, "/");
        if (!ereignisse)
            continue;
        std::optional<Ereignis> gefunden;
        for (const Werte &w : aboGruppen(ereignisse)) {
            if (w.value("notify-subscribed-event").toString() != QLatin1String("job-completed"))
                continue;
            const int id = w.value("notify-job-id").toInt();
            const QString name = w.value("job-name").toString();
            if ((nummer > 0 && id != nummer) || (!kennung.isEmpty() && !name.contains(kennung)))
                continue;
            // A job purged after it printed ends a second time, as cancelled: what it printed stays.
            if (!gefunden || gefunden->zustand != IPP_JSTATE_COMPLETED)
                gefunden = Ereignis{id, w.value("job-state").toInt()};
        }
        cups().ippLoeschen(ereignisse);
        if (gefunden)
            return gefunden;
    }
    return std::nullopt;
}

// Forgets the queue the last hand-over looked up.
void zielVergessen();

// The queue of a job's attributes (its job-printer-uri).
QString queueAus(const Werte &w)
{
    return QUrl::fromPercentEncoding(w.value("job-printer-uri").toString().section(QLatin1Char('/'), -1).toUtf8());
}

} // namespace

std::optional<Auftrag> letzterAuftrag()
{
    return s_letzter;
}

bool s_ungewiss = false;

void letztenAuftragVergessen()
{
    s_letzter.reset();
    s_ungewiss = false;
}

bool letzterUngewiss()
{
    return s_ungewiss;
}

QString neueKennung()
{
    return QStringLiteral("pelde-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

namespace {

Auftragsstand standFragen(const Auftrag &auftrag)
{
    if (auftrag.id <= 0)
        return {Ende::Gedruckt, {}};
    if (!cups().gueltig)
        return {Ende::NichtGedruckt, QStringLiteral("Die Druckbibliothek libcups kann nicht geladen werden")};
    const QString ohneDokumentGrund = QStringLiteral("sein Dokument kam nie beim Druckdienst an");
    {
        const std::lock_guard<std::mutex> sperre(s_ohneDokumentMutex);
        if (s_ohneDokument.contains(auftragsSchluessel(auftrag)))
            return {Ende::OhneDokument, ohneDokumentGrund};
    }
    // The job by its number, also after it ended: the active list would not tell printed from
    // cancelled. The number alone is not enough: a scheduler that lost its state gives it again.
    Verbindung v(FrageFrist);
    ipp_t *antwort = v.fragen(auftragsanfrage(auftrag.id), "/jobs/");
    const ipp_status_t status = v ? cups().lastError() : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    const bool beantwortet = antwort != nullptr;
    Werte w;
    if (antwort) {
        const QList<Werte> g = gruppen(antwort);
        for (const Werte &x : g)
            if (x.contains("job-state"))
                w = x;
        cups().ippLoeschen(antwort);
    }
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        // Removing a queue takes its jobs along: they ended without printing.
        if (!auftrag.drucker.isEmpty() && vorhanden(auftrag.drucker) == std::optional<bool>(false))
            return {Ende::NichtGedruckt, QStringLiteral("der Drucker wurde entfernt")};
        // Gone at once from a scheduler without history: its end event says how it ended.
        if (const std::optional<Ereignis> e = ereignis(auftrag.id, auftrag.kennung)) {
            if (e->zustand == IPP_JSTATE_COMPLETED)
                return {Ende::Gedruckt, {}};
            if (e->zustand == IPP_JSTATE_ABORTED)
                return {Ende::NichtGedruckt, QStringLiteral("der Drucker hat den Auftrag verworfen")};
            return {Ende::NichtGedruckt, QStringLiteral("der Auftrag wurde abgebrochen")};
        }
        return {Ende::Vergessen, QStringLiteral("der Druckdienst kennt den Auftrag nicht mehr")};
    }
    const int zustand = w.value("job-state").toInt();
    if (status > IPP_STATUS_OK_CONFLICTING || zustand == 0) {
        // No answer (the scheduler is stopped or restarting) or none about the job: it has not ended.
        // libcups names a question that timed out "Success".
        return {Ende::Unbekannt, beantwortet ? cupsFehlertext() : KeineAntwort};
    }
    const QString uuid = w.value("job-uuid").toString();
    const QString name = w.value("job-name").toString();
    const QString queue = queueAus(w);
    // The job's unique id and the till's identity make it the same job, whatever queue it was
    // moved to; only a job known by neither is compared by its queue.
    const bool erkennbar = !auftrag.uuid.isEmpty() || !auftrag.kennung.isEmpty();
    if ((!auftrag.uuid.isEmpty() && uuid != auftrag.uuid) || (!auftrag.kennung.isEmpty() && !name.contains(auftrag.kennung))
        || (!erkennbar && !queue.isEmpty() && !auftrag.drucker.isEmpty()
            && queue.compare(auftrag.drucker, Qt::CaseInsensitive) != 0))
        return {Ende::Vergessen, QStringLiteral("der Druckdienst kennt den Auftrag nicht mehr, seine Nummer hat jetzt ein anderer")};
    // A document still on its way from a hand-over the screen gave up waiting for is not missing.
    if ((zustand == IPP_JSTATE_PENDING || zustand == IPP_JSTATE_HELD) && w.contains("number-of-documents")
        && w.value("number-of-documents").toInt() == 0 && !laeuft(auftrag.kennung)) {
        // Made, but its document never came (the till ended while it went): it never prints. It
        // goes, so that it does not wait in the queue.
        const QByteArray name = (queue.isEmpty() ? auftrag.drucker : queue).toUtf8();
        {
            const std::lock_guard<std::mutex> sperre(s_ohneDokumentMutex);
            s_ohneDokument.insert(auftragsSchluessel(auftrag));
        }
        Verbindung weg(FrageFrist);
        if (weg)
            cups().cancelJob2(weg.http(), name.constData(), auftrag.id, 0);
        return {Ende::OhneDokument, ohneDokumentGrund};
    }
    switch (zustand) {
    case IPP_JSTATE_COMPLETED:
        return {Ende::Gedruckt, {}};
    case IPP_JSTATE_CANCELED:
        return {Ende::NichtGedruckt, QStringLiteral("der Auftrag wurde abgebrochen")};
    case IPP_JSTATE_ABORTED:
        return {Ende::NichtGedruckt, QStringLiteral("der Drucker hat den Auftrag verworfen")};
    case IPP_JSTATE_HELD:
        return {Ende::Offen, {}, true};
    default: // pending, processing, stopped
        return {Ende::Offen, {}};
    }
}

} // namespace

Auftragsstand stand(const Auftrag &auftrag)
{
    const Auftragsstand a = standFragen(auftrag);
    offenMerken(auftrag.kennung, a.ende == Ende::Offen || a.ende == Ende::Unbekannt);
    return a;
}

Suche suchen(const QString &drucker, const QString &kennung)
{
    Suche s;
    if (!cups().gueltig || kennung.isEmpty() || laeuft(kennung))
        return s;
    static const char *const gefragt[] = {"job-id", "job-name", "job-uuid", "job-state", "job-printer-uri"};
    ipp_t *anfrage = cups().newRequest(IPP_OP_GET_JOBS);
    const QByteArray uri = druckerUri(drucker);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    cups().addStrings(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, gefragt);
    Verbindung v(FrageFrist);
    ipp_t *antwort = v.fragen(anfrage, "/");
    const ipp_status_t status = v ? cups().lastError() : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    if (antwort) {
        for (const Werte &w : gruppen(antwort))
            if (w.value("job-name").toString().contains(kennung)) {
                // The queue the job is in: without a Belegdrucker the default printer's, whatever its name.
                const QString queue = queueAus(w);
                s.auftrag = Auftrag{w.value("job-id").toInt(), queue.isEmpty() ? drucker : queue,
                                    w.value("job-uuid").toString(), kennung};
            }
        cups().ippLoeschen(antwort);
    }
    // A queue the scheduler does not know has no job either.
    s.beantwortet = status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_FOUND;
    if (s.beantwortet && !s.auftrag)
        // A job that ended on a scheduler without history is no longer listed: its end event is.
        if (const std::optional<Ereignis> e = ereignis(0, kennung))
            s.auftrag = Auftrag{e->id, drucker, QString(), kennung};
    // The scheduler never took it: no event of it is awaited.
    if (s.beantwortet && !s.auftrag)
        offenMerken(kennung, false);
    return s;
}

QString belegdrucker()
{
    // Read from the file each time: a queue corrected in Pelde.ini while the till runs holds from
    // the next print on.
    const QSettings datei(Einstellungen::iniDatei(), QSettings::IniFormat);
    return datei.value(QString::fromLatin1(Einstellungen::Belegdrucker)).toString().trimmed();
}

bool imOrdner(const QString &kennung)
{
    const QString ordner = druckOrdner();
    if (ordner.isEmpty() || kennung.isEmpty())
        return false;
    return !QDir(ordner).entryList({QStringLiteral("*-") + kennung + QStringLiteral(".pdf")}, QDir::Files).isEmpty();
}

std::optional<bool> vorhanden(const QString &queue)
{
    if (!cups().gueltig)
        return std::nullopt;
    ipp_t *anfrage = cups().newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const QByteArray uri = druckerUri(queue);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    Verbindung v(FrageFrist);
    ipp_t *antwort = v.fragen(anfrage, "/");
    const ipp_status_t status = v ? cups().lastError() : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    if (antwort)
        cups().ippLoeschen(antwort);
    if (status <= IPP_STATUS_OK_CONFLICTING)
        return true;
    // A name that is no queue name at all is refused as a bad request.
    if (status >= IPP_STATUS_ERROR_BAD_REQUEST && status < IPP_STATUS_ERROR_INTERNAL)
        return false;
    return std::nullopt;
}

QString unbekannterDrucker(const QString &queue)
{
    return QStringLiteral("Der Belegdrucker \"%1\" aus Pelde.ini ist beim Druckdienst nicht eingerichtet. Die Kasse "
                          "druckt auf keinem anderen Drucker: Bons, Stornozettel und Belege werden nicht gedruckt, bis "
                          "der Drucker eingerichtet oder in Pelde.ini berichtigt ist.")
        .arg(queue);
}

QStringList klassen()
{
    return {QStringLiteral("Thekendrucker"), QStringLiteral("Küchendrucker")};
}

bool klasseBekannt(const QString &klasse)
{
    return klassen().contains(klasse, Qt::CaseInsensitive);
}

QString druckOrdner()
{
    const QString ordner = Einstellungen::wert(QString::fromLatin1(Einstellungen::DruckOrdner)).trimmed();
    if (ordner.isEmpty())
        return {};
    if (QDir::isAbsolutePath(ordner))
        return ordner;
    return Einstellungen::pfad(ordner);
}

bool standardSetzen(const QString &queue)
{
    const QByteArray name = queue.trimmed().toUtf8();
    if (name.isEmpty())
        return false;
    Verbindung v(FrageFrist);
    if (!v)
        return false;
    cups_dest_t *ziele = nullptr;
    const int anzahl = cups().getDests2(v.http(), &ziele);
    cups_dest_t *ziel = cups().getDest(name.constData(), nullptr, anzahl, ziele);
    bool ok = false;
    if (ziel) {
        for (int i = 0; i < anzahl; ++i)
            ziele[i].is_default = 0;
        ziel->is_default = 1;
        ok = cups().setDests2(v.http(), anzahl, ziele) == 0;
    }
    cups().freeDests(anzahl, ziele);
    zielVergessen();
    return ok;
}

QString standard()
{
    Verbindung v(FrageFrist);
    if (!v)
        return {};
    cups_dest_t *ziel = cups().getNamedDest(v.http(), nullptr, nullptr);
    if (!ziel)
        return {};
    const QString name = QString::fromUtf8(ziel->name);
    cups().freeDests(1, ziel);
    return name;
}

int offeneAuftraege()
{
    const QByteArray name = standard().toUtf8();
    if (name.isEmpty())
        return 0;
    cups_job_t *auftraege = nullptr;
    const int anzahl = cups().getJobs2(CUPS_HTTP_DEFAULT, &auftraege, name.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    if (anzahl > 0)
        cups().freeJobs(anzahl, auftraege);
    return std::max(anzahl, 0);
}

int offeneAuftraege(const QList<int> &gesucht)
{
    if (gesucht.isEmpty() || !cups().gueltig)
        return 0;
    cups_job_t *auftraege = nullptr;
    const int anzahl = cups().getJobs2(CUPS_HTTP_DEFAULT, &auftraege, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    if (anzahl <= 0)
        return 0;
    const QSet<int> ids(gesucht.begin(), gesucht.end());
    int offen = 0;
    for (int i = 0; i < anzahl; ++i)
        if (ids.contains(auftraege[i].id))
            ++offen;
    cups().freeJobs(anzahl, auftraege);
    return offen;
}

Zustand zustand(const QString &queue)
{
    Zustand z;
    const QByteArray name = queue.trimmed().toUtf8();
    if (name.isEmpty())
        return z;
    Verbindung v(FrageFrist);
    if (!v)
        return z;
    cups_dest_t *ziel = cups().getNamedDest(v.http(), name.constData(), nullptr);
    if (!ziel)
        return z;
    const char *status = cups().getOption("printer-state", ziel->num_options, ziel->options);
    const char *annahme = cups().getOption("printer-is-accepting-jobs", ziel->num_options, ziel->options);
    const char *gruende = cups().getOption("printer-state-reasons", ziel->num_options, ziel->options);
    z.bekannt = status != nullptr;
    z.status = status ? QByteArray(status).toInt() : 0;
    z.nimmtAn = !annahme || QByteArray(annahme) != "false";
    z.gruende = gruende ? QString::fromUtf8(gruende) : QString();
    cups().freeDests(1, ziel);
    return z;
}

QString zustandText(const Zustand &z)
{
    if (!z.bekannt)
        return QStringLiteral("nicht erreichbar");
    QStringList teile;
    switch (z.status) {
    case 3:
        teile << QStringLiteral("bereit");
        break;
    case 4:
        teile << QStringLiteral("druckt");
        break;
    case 5:
        teile << QStringLiteral("angehalten");
        break;
    default:
        teile << QStringLiteral("Zustand %1").arg(z.status);
    }
    if (!z.nimmtAn)
        teile << QStringLiteral("nimmt keine Aufträge an");
    const QString g = z.gruende.trimmed();
    if (!g.isEmpty() && g != QLatin1String("none") && g != QLatin1String("paused"))
        teile << g;
    return teile.join(QStringLiteral(", "));
}

namespace {

// A queue as the scheduler named it, with the user's options for it.
struct Ziel {
    QString queue; // as asked (empty: the default printer)
    QByteArray name;
    QList<std::pair<QByteArray, QByteArray>> optionen;
    Uhr::time_point bis;
};

// The queue of the last hand-over: the next document of the same send goes without two more
// questions first. Kept a few seconds, and forgotten after a hand-over that failed.
std::mutex s_zielMutex;
std::optional<Ziel> s_ziel;
constexpr auto ZielFrist = std::chrono::seconds(5);

void zielVergessen()
{
    const std::lock_guard<std::mutex> sperre(s_zielMutex);
    s_ziel.reset();
}

// Looks the queue up on the hand-over's connection, or takes it from the last hand-over. Throws
// DruckFehler when the scheduler does not answer or has no such queue: nothing was handed over.
Ziel zielSuchen(const Verbindung &v, const QString &queue, Uhr::time_point frist)
{
    {
        const std::lock_guard<std::mutex> sperre(s_zielMutex);
        if (s_ziel && s_ziel->queue == queue && Uhr::now() < s_ziel->bis)
            return *s_ziel;
    }
    // Not answered, libcups would look for the queue on connections of its own, past any
    // deadline: the scheduler is asked on this one first.
    ipp_t *bereit = v.fragen(standardFrage(), "/");
    if (!bereit)
        throw DruckFehler(DruckFehler::Druckerfehler, KeineAntwort);
    cups().ippLoeschen(bereit);
    aboSichern(v);
    const QByteArray gesucht = queue.toUtf8();
    cups_dest_t *ziel = cups().getNamedDest(v.http(), gesucht.isEmpty() ? nullptr : gesucht.constData(), nullptr);
    if (!ziel) {
        // Asked before anything was handed over: nothing is printed.
        if (v.abgelaufen() || !dienstAntwortet(frist))
            throw DruckFehler(DruckFehler::Druckerfehler, KeineAntwort);
        if (!queue.isEmpty())
            throw DruckFehler(DruckFehler::Druckerfehler, unbekannterDrucker(queue));
        throw DruckFehler(DruckFehler::Druckerfehler, QStringLiteral("Es ist kein Standarddrucker eingerichtet."));
    }
    Ziel z{queue, QByteArray(ziel->name), {}, Uhr::now() + ZielFrist};
    for (int i = 0; i < ziel->num_options; ++i)
        z.optionen.append({QByteArray(ziel->options[i].name), QByteArray(ziel->options[i].value)});
    cups().freeDests(1, ziel);
    const std::lock_guard<std::mutex> sperre(s_zielMutex);
    s_ziel = z;
    return z;
}

// Create-Job as cupsCreateJob sends it, but without its own two looks at the queue (its
// destination and all its attributes again): the queue is known here. Answers the job's number, 0
// when the scheduler refused it or did not answer (cupsLastError says which).
int auftragAnlegen(const Verbindung &v, const QByteArray &queue, const QByteArray &titel, int anzahl,
                   cups_option_t *optionen)
{
    const QByteArray uri = druckerUri(QString::fromUtf8(queue));
    ipp_t *anfrage = cups().newRequest(IPP_OP_CREATE_JOB);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
    if (!titel.isEmpty())
        cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titel.constData());
    for (const ipp_tag_t gruppe : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cups().encodeOptions2(anfrage, anzahl, optionen, gruppe);
    ipp_t *antwort = v.fragen(anfrage, (QByteArrayLiteral("/printers/") + QUrl::toPercentEncoding(QString::fromUtf8(queue))).constData());
    int id = 0;
    if (antwort) {
        if (cups().lastError() <= IPP_STATUS_OK_CONFLICTING)
            if (ipp_attribute_t *a = cups().findAttribute(antwort, "job-id", IPP_TAG_INTEGER))
                id = cups().getInteger(a, 0);
        cups().ippLoeschen(antwort);
    }
    return id;
}

// Hands the document over to the queue (empty: the default printer) on a connection of its own
// that gives up at the deadline. Answers the job or throws DruckFehler; ungewiss when the
// scheduler did not answer the hand-over itself, so that the job may exist all the same. The job
// is made first and told (angenommen) before its document goes: a till that ends while the
// document goes has stored the job, and a job without its document never prints.
Auftrag uebergeben(const QString &queue, const QByteArray &pdf, const QByteArray &medium, const QByteArray &titel,
                   const QString &kennung, Uhr::time_point frist,
                   const std::function<void(const Auftrag &)> &angenommen)
{
    Verbindung v(frist);
    if (!v)
        throw DruckFehler(DruckFehler::Druckerfehler, KeineAntwort);
    // The queue's name and the user's options for it, and the roll length of this document for
    // drivers that cut the paper by the page size.
    const Ziel ziel = zielSuchen(v, queue, frist);
    cups_option_t *optionen = nullptr;
    int anzahl = 0;
    for (const auto &[option, wert] : ziel.optionen)
        anzahl = cups().addOption(option.constData(), wert.constData(), anzahl, &optionen);
    anzahl = cups().addOption("media", medium.constData(), anzahl, &optionen);
    const QByteArray name = ziel.name;
    const QString druckername = QString::fromUtf8(name);

    // Nothing is started once the time is up: a job begun now could print after the till gave up.
    int id = 0;
    if (!v.abgelaufen())
        id = auftragAnlegen(v, name, titel, anzahl, optionen);
    cups().freeOptions(anzahl, optionen);
    const auto keineAntwort = [&] {
        return DruckFehler(DruckFehler::Druckerfehler,
                           KeineAntwort + QStringLiteral(" Ob er den Auftrag für \"%1\" angenommen hat, sagt er "
                                                         "erst, wenn er wieder antwortet.").arg(druckername),
                           !kennung.isEmpty() || id > 0);
    };
    if (id <= 0) {
        if (v.abgelaufen() || ohneAntwort())
            throw keineAntwort();
        throw DruckFehler(DruckFehler::Druckerfehler, ablehnung(druckername));
    }
    Auftrag auftrag{id, druckername, QString(), kennung};
    if (angenommen)
        angenommen(auftrag);
    bool gesendet = !v.abgelaufen()
                    && cups().startDocument(v.http(), name.constData(), id, titel.constData(), "application/pdf", 1)
                           == HTTP_STATUS_CONTINUE;
    constexpr qsizetype Stueck = 64 * 1024;
    for (qsizetype i = 0; gesendet && i < pdf.size(); i += Stueck)
        gesendet = cups().writeRequestData(v.http(), pdf.constData() + i, size_t(std::min(Stueck, pdf.size() - i)))
                   == HTTP_STATUS_CONTINUE;
    // Its status also when a write failed: the scheduler's answer to the document.
    const ipp_status_t status = v.abgelaufen() ? IPP_STATUS_ERROR_TIMEOUT : cups().finishDocument(v.http(), name.constData());
    // A reply given up at the deadline is none: libcups then reports the status of its last answer
    // (the job's creation), and the document may never have reached the scheduler.
    if (gesendet && status <= IPP_STATUS_OK_CONFLICTING && !v.abgelaufen()) {
        // The job's unique id: its number alone may later belong to another job. Asked once the
        // document is there; until the caller stores it, the till's identity in the job's name
        // tells the job apart.
        if (ipp_t *antwort = v.fragen(auftragsanfrage(id), "/jobs/")) {
            for (const Werte &w : gruppen(antwort))
                if (w.contains("job-uuid"))
                    auftrag.uuid = w.value("job-uuid").toString();
            cups().ippLoeschen(antwort);
        }
        return auftrag;
    }
    if (v.abgelaufen() || ohneAntwort())
        // The job is known by its number: followed until the scheduler answers again.
        throw keineAntwort();
    // Refused with its document: nothing prints, the job without it goes.
    const QString grund = ablehnung(druckername);
    Verbindung weg(frist);
    if (weg)
        cups().cancelJob2(weg.http(), name.constData(), id, 0);
    throw DruckFehler(DruckFehler::Druckerfehler, grund);
}

// A hand-over running beside the screen's thread. The thread may outlive the screen's wait
// (libcups reconnecting after the deadline): it owns what it needs.
struct Uebergabe {
    QString queue;
    QByteArray pdf, medium, titel;
    QString kennung;
    Uhr::time_point frist;  // the connection's
    Uhr::time_point grenze; // the screen's
    std::atomic<bool> fertig{false};
    Auftrag auftrag;                  // read only once fertig
    std::optional<DruckFehler> fehler; // likewise
    QEventLoop *schleife = nullptr;    // the screen's wait; touched on the screen's thread only
    // Told on the screen's thread while it still waits; the job is found by its identity else.
    std::function<void(const Auftrag &)> angenommen;
};

std::function<void(const QString &)> s_wartemelder;

std::optional<Uhr::time_point> s_sendefrist;

// Hand-over threads still running, and the latest of their deadlines.
std::mutex s_faedenMutex;
std::condition_variable s_faedenEnde;
int s_faeden = 0;
Uhr::time_point s_faedenFrist;

// A hand-over's thread. It counts as ended once it has made its last call into Qt and let go of
// what it held; what is left of it then (its own teardown, Qt's data for the thread included) is
// waited for by joining it.
struct Faden {
    std::thread faden;
    bool fertig = false; // under s_faedenMutex
    Faden() = default;
    Faden(const Faden &) = delete;
    Faden &operator=(const Faden &) = delete;
    ~Faden()
    {
        if (faden.joinable())
            faden.join();
    }
};
std::list<Faden> s_faedenListe; // under s_faedenMutex

// Joins the hand-over threads that have ended.
void fertigeEinholen()
{
    std::list<Faden> fertige;
    {
        const std::lock_guard<std::mutex> sperre(s_faedenMutex);
        for (auto f = s_faedenListe.begin(); f != s_faedenListe.end();) {
            const auto naechster = std::next(f);
            if (f->fertig)
                fertige.splice(fertige.end(), s_faedenListe, f);
            f = naechster;
        }
    }
}

int sekundenBis(Uhr::time_point bis)
{
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(bis - Uhr::now()).count();
    return std::max(1, int((ms + 999) / 1000));
}

} // namespace

Sendefrist::Sendefrist()
{
    // A send inside a send keeps the outer bound.
    if (!s_sendefrist)
        s_sendefrist = Uhr::now() + std::chrono::milliseconds(Dauer);
    else
        m_aussen = true;
}

Sendefrist::~Sendefrist()
{
    if (m_aussen)
        return;
    // A send that held the screen noticeably is written down: the owner can see what the print
    // service cost.
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          Uhr::now() - (*s_sendefrist - std::chrono::milliseconds(Dauer)))
                          .count();
    if (ms >= 1000)
        qCInfo(druckLog).noquote() << QStringLiteral("Das Senden hielt die Kasse %1 ms auf.").arg(ms);
    s_sendefrist.reset();
}

std::optional<std::chrono::steady_clock::time_point> Sendefrist::bis()
{
    return s_sendefrist;
}

int Sendefrist::sekunden()
{
    return s_sendefrist ? sekundenBis(*s_sendefrist) : -1;
}

bool uebergabenAbwarten()
{
    std::list<Faden> alle;
    {
        std::unique_lock<std::mutex> sperre(s_faedenMutex);
        const Uhr::time_point bis = s_faedenFrist + std::chrono::milliseconds(UebergabeReserveMs);
        if (!s_faedenEnde.wait_until(sperre, bis, [] { return s_faeden == 0; }))
            return false;
        alle.swap(s_faedenListe);
    }
    // Joined as they go: each has made its last call into Qt already.
    alle.clear();
    return true;
}

void aboBeenden()
{
    int abo = 0;
    {
        const std::lock_guard<std::mutex> sperre(s_aboMutex);
        abo = s_abo;
    }
    if (abo <= 0 || !cups().gueltig)
        return;
    {
        const std::lock_guard<std::mutex> sperre(s_offenMutex);
        if (!s_offen.isEmpty()) {
            qCInfo(druckLog).noquote() << QStringLiteral("Das Abonnement %1 beim Druckdienst bleibt: %2 Aufträge sind "
                                                         "noch nicht zu Ende.")
                                              .arg(abo)
                                              .arg(s_offen.size());
            return;
        }
    }
    Verbindung v(AboEndeFrist);
    if (erledigt(v.fragen(aboAnfrage(IPP_OP_CANCEL_SUBSCRIPTION, abo), "/"))) {
        const std::lock_guard<std::mutex> sperre(s_aboMutex);
        s_abo = 0;
        s_aboVersucht = {};
    } else {
        qCInfo(druckLog).noquote() << QStringLiteral("Das Abonnement %1 beim Druckdienst bleibt: %2").arg(abo).arg(
            cupsFehlertext());
    }
}

void wartenMelden(std::function<void(const QString &text)> melder)
{
    s_wartemelder = std::move(melder);
}

namespace {

// Hands the document over beside the screen's thread and waits for it at most the hand-over's
// time, the screen repainting and answering meanwhile: input to it is refused and told (a key
// acting now would act on what is being printed). Soon after the start the waiting notice says
// that the till waits for the print service, and for how long at most.
Auftrag beiseiteUebergeben(const std::shared_ptr<Uebergabe> &u)
{
    const auto melden = [u](const Auftrag &auftrag) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!u->angenommen)
            return;
        if (!app || QThread::currentThread() == app->thread()) {
            u->angenommen(auftrag);
            return;
        }
        auto getan = std::make_shared<std::promise<void>>();
        std::future<void> warten = getan->get_future();
        QMetaObject::invokeMethod(
            app,
            [u, auftrag, getan] {
                if (u->schleife)
                    u->angenommen(auftrag);
                getan->set_value();
            },
            Qt::QueuedConnection);
        warten.wait_until(u->frist);
    };
    const auto arbeit = [u, melden] {
        try {
            u->auftrag = uebergeben(u->queue, u->pdf, u->medium, u->titel, u->kennung, u->frist, melden);
        } catch (const DruckFehler &f) {
            zielVergessen();
            u->fehler = f;
        }
        const qint64 spaeter = std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - u->frist).count();
        if (spaeter > 100)
            qCInfo(druckLog).noquote()
                << QStringLiteral("Die Übergabe an den Druckdienst endete %1 ms nach ihrer Frist.").arg(spaeter);
        if (!u->kennung.isEmpty()) {
            const std::lock_guard<std::mutex> sperre(s_laufendMutex);
            s_laufend.remove(u->kennung);
        }
        u->fertig = true;
    };
    if (!u->kennung.isEmpty()) {
        const std::lock_guard<std::mutex> sperre(s_laufendMutex);
        s_laufend.insert(u->kennung);
    }
    {
        const std::lock_guard<std::mutex> sperre(s_faedenMutex);
        ++s_faeden;
        s_faedenFrist = std::max(s_faedenFrist, u->frist);
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        struct Ende {
            ~Ende()
            {
                const std::lock_guard<std::mutex> sperre(s_faedenMutex);
                --s_faeden;
                s_faedenEnde.notify_all();
            }
        } ende;
        arbeit();
    } else {
        fertigeEinholen();
        {
            const std::lock_guard<std::mutex> sperre(s_faedenMutex);
            Faden &f = s_faedenListe.emplace_back();
            // The thread marks its entry under the lock: not before the entry holds it.
            f.faden = std::thread([&f, u, arbeit]() mutable {
                {
                    const std::shared_ptr<Uebergabe> uebergabe = std::move(u);
                    const auto werk = std::move(arbeit);
                    werk();
                    if (QCoreApplication *a = QCoreApplication::instance())
                        QMetaObject::invokeMethod(
                            a,
                            [uebergabe] {
                                if (uebergabe->schleife)
                                    uebergabe->schleife->quit();
                            },
                            Qt::QueuedConnection);
                }
                // Only now: the program may be torn down the moment the count reaches zero.
                const std::lock_guard<std::mutex> sperre(s_faedenMutex);
                f.fertig = true;
                --s_faeden;
                s_faedenEnde.notify_all();
            });
        }

        const Eingabesperre sperre(Eingabesperre::AlleFenster);
        QEventLoop schleife;
        u->schleife = &schleife;
        QElapsedTimer seit;
        seit.start();
        QTimer grenze;
        grenze.setSingleShot(true);
        grenze.setTimerType(Qt::PreciseTimer);
        QObject::connect(&grenze, &QTimer::timeout, &schleife, &QEventLoop::quit);
        grenze.start(std::max<qint64>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(u->grenze - Uhr::now()).count()));
        QTimer anzeige;
        bool angezeigt = false;
        QObject::connect(&anzeige, &QTimer::timeout, &schleife, [&] {
            if (!angezeigt)
                qCInfo(druckLog).noquote() << QStringLiteral("Die Kasse wartet auf den Druckdienst (Übergabe an %1).")
                                                  .arg(u->queue.isEmpty() ? QStringLiteral("den Standarddrucker")
                                                                          : QStringLiteral("\"%1\"").arg(u->queue));
            angezeigt = true;
            anzeige.start(1000);
            // Counted to the screen's limit, within a send the send's: it never counts up again.
            const int rest = sekundenBis(u->grenze);
            if (s_wartemelder)
                s_wartemelder(QStringLiteral("Die Kasse wartet auf den Druckdienst%1, höchstens noch %2 Sekunden.")
                                  .arg(u->queue.isEmpty() ? QString() : QStringLiteral(" (Drucker \"%1\")").arg(u->queue))
                                  .arg(rest));
        });
        // A hand-over that answers at once shows nothing.
        anzeige.start(200);
        while (!u->fertig && grenze.isActive())
            if (schleife.exec() != 0)
                break; // the program ends
        u->schleife = nullptr;
        if (angezeigt) {
            qCInfo(druckLog).noquote() << QStringLiteral("Die Kasse wartet nicht mehr auf den Druckdienst (nach %1 ms).")
                                              .arg(seit.elapsed());
            if (s_wartemelder)
                s_wartemelder(QString());
        }
        if (!u->fertig) {
            zielVergessen();
            qCWarning(druckLog).noquote() << QStringLiteral("Übergabe an den Druckdienst nach %1 ms aufgegeben")
                                                 .arg(seit.elapsed());
            throw DruckFehler(DruckFehler::Druckerfehler,
                              KeineAntwort + QStringLiteral(" Ob er den Auftrag angenommen hat, sagt er erst, wenn er "
                                                            "wieder antwortet."),
                              !u->kennung.isEmpty());
        }
    }
    if (u->fehler)
        throw *u->fehler;
    return u->auftrag;
}

} // namespace

namespace {
QString s_naechsteKennung;
std::function<void(const Auftrag &)> s_angenommen;
}

void kennungSetzen(const QString &kennung)
{
    s_naechsteKennung = kennung;
}

void angenommenSetzen(const std::function<void(const Auftrag &)> &angenommen)
{
    s_angenommen = angenommen;
}

int drucken(const Dokument &dokument, const QString &kennungVorgabe)
{
    const QString kennung = kennungVorgabe.isEmpty() ? std::exchange(s_naechsteKennung, QString()) : kennungVorgabe;
    const std::function<void(const Auftrag &)> angenommen = std::exchange(s_angenommen, {});
    const QString ordner = druckOrdner();
    if (!ordner.isEmpty()) {
        const int auftrag = inOrdnerSchreiben(dokument, ordner, kennung);
        s_letzter = Auftrag{auftrag, ordner, QString(), kennung};
        return auftrag;
    }
    if (!cups().gueltig)
        throw DruckFehler(DruckFehler::Druckerfehler, QStringLiteral("Die Druckbibliothek libcups kann nicht geladen werden."));

    auto u = std::make_shared<Uebergabe>();
    {
        QBuffer puffer(&u->pdf);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&puffer);
        aufGeraetZeichnen(dokument, writer, dokument.titel);
    }
    u->queue = belegdrucker();
    u->kennung = kennung;
    u->angenommen = angenommen;
    u->titel = (kennung.isEmpty() ? dokument.titel : dokument.titel + QLatin1Char(' ') + kennung).toUtf8();
    u->medium = QStringLiteral("Custom.%1x%2mm")
                    .arg(std::round(dokument.seite.width() / 1440.0 * 254.0) / 10.0)
                    .arg(std::ceil(dokument.seite.height() / 1440.0 * 254.0) / 10.0)
                    .toLatin1();
    u->grenze = Uhr::now() + std::chrono::milliseconds(UebergabeFristMs);
    if (s_sendefrist)
        u->grenze = std::min(u->grenze, *s_sendefrist);
    u->frist = u->grenze - std::chrono::milliseconds(UebergabeReserveMs);
    if (u->frist - Uhr::now() < std::chrono::milliseconds(UebergabeMindestMs))
        // Nothing is begun that could not end before the screen answers again: it stays open.
        throw DruckFehler(DruckFehler::Druckerfehler,
                          QStringLiteral("Die Kasse hat ihn nicht mehr übergeben, weil der Druckdienst bei diesem "
                                         "Senden zu lange gebraucht hat."));
    try {
        const Auftrag auftrag = beiseiteUebergeben(u);
        s_letzter = auftrag;
        offenMerken(kennung, true);
        return auftrag.id;
    } catch (const DruckFehler &f) {
        s_ungewiss = f.ungewiss();
        if (f.ungewiss())
            offenMerken(kennung, true);
        throw;
    }
}

void pdfSchreiben(const Dokument &dokument, const QString &datei)
{
    // Written under a temporary name and renamed at the end: whoever watches the folder never
    // sees half a file.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        throw DruckFehler(DruckFehler::DateizugriffFehler,
                          QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei));
    {
        QPdfWriter writer(&ziel);
        aufGeraetZeichnen(dokument, writer, datei);
    }
    if (!ziel.commit())
        throw DruckFehler(DruckFehler::DateizugriffFehler,
                          QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei));
}

} // namespace Drucker
