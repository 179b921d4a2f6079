#include "common/Drucker.h"

#include "common/Einstellungen.h"
#include "common/Nachladen.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cmath>

DruckFehler::DruckFehler(int nummer, const QString &text)
    : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text)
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
    static const QRegularExpression muster(QStringLiteral("^(\\d+)\\.pdf$"),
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

int inOrdnerSchreiben(const Dokument &dokument, const QString &ordnerPfad)
{
    QDir ordner(ordnerPfad);
    if (!ordner.exists() && !QDir().mkpath(ordnerPfad))
        throw DruckFehler(DruckFehler::DateizugriffFehler,
                          QStringLiteral("Der Druckordner %1 kann nicht angelegt werden.").arg(ordnerPfad));
    const QString datei = ordner.filePath(QStringLiteral("%1.pdf").arg(naechsteNummer(ordner), 4, 10, QLatin1Char('0')));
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
    decltype(::cupsPrintFile2) *printFile2 = nullptr;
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
        bib.holen(b.printFile2, "cupsPrintFile2");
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

// Whether the scheduler answers at all: asked only after something failed, to name the cause.
bool dienstAntwortet()
{
    ipp_t *antwort = cups().doRequest(CUPS_HTTP_DEFAULT, cups().newRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (!antwort)
        return false;
    cups().ippLoeschen(antwort);
    return true;
}

const QString KeineAntwort = QStringLiteral("Der Druckdienst (CUPS) antwortet nicht.");

// Why the scheduler refused a job, in German; its own English text goes to the log.
QString ablehnung(const QString &drucker)
{
    const ipp_status_t status = cups().lastError();
    qCWarning(druckLog).noquote() << QStringLiteral("Auftrag für %1 abgelehnt: %2").arg(drucker, cupsFehlertext());
    if (!dienstAntwortet())
        return KeineAntwort + QStringLiteral(" Der Auftrag für \"%1\" wurde nicht angenommen.").arg(drucker);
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

std::optional<Auftrag> s_letzter;

} // namespace

std::optional<Auftrag> letzterAuftrag()
{
    return s_letzter;
}

void letztenAuftragVergessen()
{
    s_letzter.reset();
}

Auftragsstand stand(const Auftrag &auftrag)
{
    if (auftrag.id <= 0)
        return {Ende::Gedruckt, {}};
    if (!cups().gueltig)
        return {Ende::NichtGedruckt, QStringLiteral("Die Druckbibliothek libcups kann nicht geladen werden")};
    // The job by its id, also after it ended: the active list would not tell printed from cancelled.
    ipp_t *anfrage = cups().newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(auftrag.id);
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
    cups().addString(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    ipp_t *antwort = cups().doRequest(CUPS_HTTP_DEFAULT, anfrage, "/jobs/");
    const ipp_status_t status = cups().lastError();
    int zustand = 0;
    if (antwort) {
        if (ipp_attribute_t *a = cups().findAttribute(antwort, "job-state", IPP_TAG_ENUM))
            zustand = cups().getInteger(a, 0);
        cups().ippLoeschen(antwort);
    }
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return {Ende::NichtGedruckt, QStringLiteral("der Druckdienst kennt den Auftrag nicht mehr (abgebrochen oder Drucker entfernt)")};
    if (status > IPP_STATUS_OK_CONFLICTING || zustand == 0) {
        // No answer (the scheduler is stopped or restarting) or none about the job: it has not ended.
        return {Ende::Unbekannt, cupsFehlertext()};
    }
    switch (zustand) {
    case IPP_JSTATE_COMPLETED:
        return {Ende::Gedruckt, {}};
    case IPP_JSTATE_CANCELED:
        return {Ende::NichtGedruckt, QStringLiteral("der Auftrag wurde abgebrochen")};
    case IPP_JSTATE_ABORTED:
        return {Ende::NichtGedruckt, QStringLiteral("der Drucker hat den Auftrag verworfen")};
    default: // pending, held, processing, stopped
        return {Ende::Offen, {}};
    }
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
    if (!cups().gueltig)
        return false;
    cups_dest_t *ziele = nullptr;
    const int anzahl = cups().getDests2(CUPS_HTTP_DEFAULT, &ziele);
    cups_dest_t *ziel = cups().getDest(name.constData(), nullptr, anzahl, ziele);
    bool ok = false;
    if (ziel) {
        for (int i = 0; i < anzahl; ++i)
            ziele[i].is_default = 0;
        ziel->is_default = 1;
        ok = cups().setDests2(CUPS_HTTP_DEFAULT, anzahl, ziele) == 0;
    }
    cups().freeDests(anzahl, ziele);
    return ok;
}

QString standard()
{
    if (!cups().gueltig)
        return {};
    cups_dest_t *ziel = cups().getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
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
    if (!cups().gueltig)
        return z;
    cups_dest_t *ziel = cups().getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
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

int drucken(const Dokument &dokument)
{
    const QString ordner = druckOrdner();
    if (!ordner.isEmpty()) {
        const int auftrag = inOrdnerSchreiben(dokument, ordner);
        s_letzter = Auftrag{auftrag, ordner};
        return auftrag;
    }
    if (!cups().gueltig)
        throw DruckFehler(DruckFehler::Druckerfehler, QStringLiteral("Die Druckbibliothek libcups kann nicht geladen werden."));

    cups_dest_t *ziel = cups().getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!ziel)
        throw DruckFehler(DruckFehler::Druckerfehler, dienstAntwortet()
                                                          ? QStringLiteral("Es ist kein Standarddrucker eingerichtet.")
                                                          : KeineAntwort);

    QTemporaryFile datei(QDir::temp().filePath(QStringLiteral("pelde-druck-XXXXXX.pdf")));
    if (!datei.open()) {
        cups().freeDests(1, ziel);
        throw DruckFehler(DruckFehler::DateizugriffFehler, QStringLiteral("Die Druckdatei kann nicht angelegt werden."));
    }
    try {
        QPdfWriter writer(&datei);
        aufGeraetZeichnen(dokument, writer, datei.fileName());
    } catch (...) {
        cups().freeDests(1, ziel);
        throw;
    }
    datei.flush();

    // The user's options of the queue, and the roll length of this document for drivers that
    // cut the paper by the page size.
    cups_option_t *optionen = nullptr;
    int anzahl = 0;
    for (int i = 0; i < ziel->num_options; ++i)
        anzahl = cups().addOption(ziel->options[i].name, ziel->options[i].value, anzahl, &optionen);
    const QByteArray medium = QStringLiteral("Custom.%1x%2mm")
                                  .arg(std::round(dokument.seite.width() / 1440.0 * 254.0) / 10.0)
                                  .arg(std::ceil(dokument.seite.height() / 1440.0 * 254.0) / 10.0)
                                  .toLatin1();
    anzahl = cups().addOption("media", medium.constData(), anzahl, &optionen);

    const QByteArray pfad = QFile::encodeName(datei.fileName());
    const QByteArray titel = dokument.titel.toUtf8();
    const int auftrag = cups().printFile2(CUPS_HTTP_DEFAULT, ziel->name, pfad.constData(), titel.constData(), anzahl, optionen);
    const QString druckername = QString::fromUtf8(ziel->name);
    cups().freeOptions(anzahl, optionen);
    cups().freeDests(1, ziel);
    if (auftrag <= 0)
        throw DruckFehler(DruckFehler::Druckerfehler, ablehnung(druckername));
    s_letzter = Auftrag{auftrag, druckername};
    return auftrag;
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
