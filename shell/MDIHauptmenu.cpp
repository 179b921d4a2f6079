#include "shell/MDIHauptmenu.h"

#include "checkout/Umbuchung.h"
#include "common/Bildfeld.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Lesbarkeit.h"
#include "common/Farben.h"
#include "common/Lage.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/Schema.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "common/Uhr.h"
#include "common/Drucker.h"
#include "common/Druckauftrag.h"
#include "order/Druckhinweise.h"
#include "order/frmRaum.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTastenMenu2.h"
#include "reports/frmRechnungsuebersicht.h"
#include "reports/ReportKellnerBericht.h"
#include "shell/Einrichtungsanzeige.h"
#include "shell/Einzelstart.h"
#include "shell/frmLink.h"
#include "shell/frmPin.h"
#include "shell/frmPin2.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlAPI.h"
#include "shell/mdlDatenbanken_Links.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTableWidget>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace Steuerelemente;

namespace {

bool s_beendet = false;
bool s_nurMerken = false;
QRect s_bildschirm;
std::future<void> s_vorab; // the database being opened in the worker thread

// Designed sizes of the bottom bar and its labels (twips).
constexpr double LeisteEntwurfHoehe = 660;
constexpr double MenuBreite = 1212;
constexpr double KellnerBreite = 825, DatumBreite = 804, ZeitBreite = 528, LabelHoehe = 240;

// Finishes the start-up (the panes, not needed to sign in) once the sign-in dialog has been
// painted, and before any input reaches a widget: the dialog is on screen sooner.
class StartAbschluss : public QObject
{
public:
    StartAbschluss(MDIHauptmenu *haupt, QWidget *dialog) : QObject(haupt), m_haupt(haupt), m_dialog(dialog)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Paint:
            if (o == m_dialog)
                QMetaObject::invokeMethod(this, &StartAbschluss::abschliessen, Qt::QueuedConnection);
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::Wheel:
            abschliessen();
            break;
        default:
            break;
        }
        return false;
    }

    void abschliessen()
    {
        if (m_fertig)
            return;
        m_fertig = true;
        QCoreApplication::instance()->removeEventFilter(this);
        m_haupt->startenAbschliessen();
        deleteLater();
    }

private:
    MDIHauptmenu *m_haupt;
    QWidget *m_dialog;
    bool m_fertig = false;
};

} // namespace

MDIHauptmenu::MDIHauptmenu(QWidget *eltern) : Hauptfenster(eltern)
{
    setObjectName(QStringLiteral("MDIHauptmenu"));
    Steuerelemente::beruehrbar();
    Druckhinweise::einrichten();
    setWindowTitle(QStringLiteral("Pelde-Central"));
    setMouseTracking(true);
    Farben::hintergrund(this, 0x8000000C);
    resize(1024, 768);

    picLeisteUnten = neu<QFrame>(this, QStringLiteral("picLeisteUnten"));
    Farben::hintergrund(picLeisteUnten, 0x80000004);
    picLeisteUnten->setGeometry(0, height() - Lage::pixel(LeisteEntwurfHoehe), width(), Lage::pixel(LeisteEntwurfHoehe));

    imgLeisteUnten = neu<Bildfeld>(picLeisteUnten, QStringLiteral("imgLeisteUnten"));
    imgMenu = neu<Bildfeld>(picLeisteUnten, QStringLiteral("imgMenu"));
    imgMenu->resize(Lage::pixel(MenuBreite), Lage::pixel(LeisteEntwurfHoehe));
    connect(imgMenu, &Bildfeld::geklickt, this, &MDIHauptmenu::ImgMenu_Click);

    const QColor schrift = Farben::ole(0x00000040);
    for (auto [label, name, breite] : {std::tuple{&lblKellner, "lblKellner", KellnerBreite},
                                       std::tuple{&lblDatum, "lblDatum", DatumBreite},
                                       std::tuple{&lblZeit, "lblZeit", ZeitBreite}}) {
        *label = neu<QLabel>(picLeisteUnten, QString::fromLatin1(name));
        (*label)->setText(QString::fromLatin1(name));
        Steuerelemente::schrift(*label, QStringLiteral("MS Sans Serif"), 9.75);
        QPalette p = (*label)->palette();
        p.setColor(QPalette::WindowText, schrift);
        (*label)->setPalette(p);
        (*label)->setAttribute(Qt::WA_TranslucentBackground);
        (*label)->resize(Lage::pixel(breite), Lage::pixel(LabelHoehe));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &MDIHauptmenu::Timer1_Timer);

    mnuMENU = new QMenu(QStringLiteral("MENU"), this);
    mnuMENU->setObjectName(QStringLiteral("mnuMENU"));
    Lesbarkeit::beruehrbar(mnuMENU);
    mnuRechnungsuebersicht = eintrag(QStringLiteral("mnuRechnungsübersicht"), QStringLiteral("&Rechnungsübersicht"));
    Trennlinie2 = mnuMENU->addSeparator();
    Trennlinie2->setObjectName(QStringLiteral("Trennlinie2"));
    mnuPeldenbericht = eintrag(QStringLiteral("mnuPeldenbericht"), QStringLiteral("&Peldenbericht Drucken"));
    mnuStationsbericht = eintrag(QStringLiteral("mnuStationsbericht"), QStringLiteral("&Stationsbericht Drucken"));
    mnuKellnerbericht = eintrag(QStringLiteral("mnuKellnerbericht"), QStringLiteral("Kellnerb&ericht Drucken"));
    mnuTrennlinie1 = mnuMENU->addSeparator();
    mnuTrennlinie1->setObjectName(QStringLiteral("mnuTrennlinie1"));
    mnuSystemkonfiguration = eintrag(QStringLiteral("mnuSystemkonfiguration"), QStringLiteral("System&konfiguration"));
    mnuTrennlinie3 = mnuMENU->addSeparator();
    mnuTrennlinie3->setObjectName(QStringLiteral("mnuTrennlinie3"));
    mnuSchliessen = eintrag(QStringLiteral("mnuSchliessen"), QStringLiteral("Pelde sch&ließen"));
    connect(mnuRechnungsuebersicht, &QAction::triggered, this, &MDIHauptmenu::mnuRechnungsuebersicht_Click);
    connect(mnuPeldenbericht, &QAction::triggered, this, &MDIHauptmenu::mnuPeldenbericht_Click);
    connect(mnuStationsbericht, &QAction::triggered, this, &MDIHauptmenu::mnuStationsbericht_Click);
    connect(mnuKellnerbericht, &QAction::triggered, this, &MDIHauptmenu::mnuKellnerbericht_Click);
    connect(mnuSystemkonfiguration, &QAction::triggered, this, &MDIHauptmenu::mnuSystemkonfiguration_Click);
    connect(mnuSchliessen, &QAction::triggered, this, &MDIHauptmenu::mnuSchliessen_Click);
}

MDIHauptmenu::~MDIHauptmenu() = default;

MDIHauptmenu *MDIHauptmenu::instanz()
{
    return static_cast<MDIHauptmenu *>(Hauptfenster::instanz());
}

QAction *MDIHauptmenu::eintrag(const QString &name, const QString &text)
{
    QAction *a = mnuMENU->addAction(text);
    a->setObjectName(name);
    return a;
}

void MDIHauptmenu::bildschirmVorgeben(const QRect &r)
{
    s_bildschirm = r;
}

QRect MDIHauptmenu::bildschirm()
{
    if (s_bildschirm.isValid())
        return s_bildschirm;
    const QScreen *schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->geometry() : QRect(0, 0, 1024, 768);
}

double MDIHauptmenu::ScaleWidth() const
{
    return Lage::twips(width());
}

double MDIHauptmenu::ScaleHeight() const
{
    return Lage::twips(height() - picLeisteUnten->height());
}

void MDIHauptmenu::menuKnopfZeigen(bool sichtbar)
{
    imgMenu->setVisible(sichtbar);
}

QRect MDIHauptmenu::leisteOhneTasten() const
{
    // The MENU button's place is left free also while it is hidden: it comes back with the room plan.
    // So is the waiter's name: while a job waits for hours, the bar still says who is signed in.
    int links = imgMenu->geometry().right() + 1;
    if (!lblKellner->text().isEmpty())
        links = std::max(links, lblKellner->geometry().right() + 1 + lblKellner->fontMetrics().averageCharWidth());
    const QRect innen = picLeisteUnten->contentsRect();
    return QRect(picLeisteUnten->mapToGlobal(QPoint(links, innen.top())), QSize(innen.right() + 1 - links, innen.height()));
}

bool MDIHauptmenu::programmordnerVorab()
{
    // The folder in which Qt finds the executable later on; without /proc the start finds it then.
    const QString ordner = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (ordner.isEmpty())
        return false;
    // Settings read before QApplication exists need the folder given.
    Einstellungen::programmordnerSetzen(ordner);
    return true;
}

void MDIHauptmenu::datenbankVorabOeffnen()
{
    if (s_vorab.valid() || !programmordnerVorab())
        return;
    const QString datei = Einstellungen::datenbankDatei();
    const QString passwort = Einstellungen::wert(QString::fromLatin1(Einstellungen::DatenbankPasswort));
    // The GUI thread touches the connection only after taking the result in datenbankOeffnen().
    s_vorab = std::async(std::launch::async, [datei, passwort] {
        Datenbank::instanz().oeffnen(datei, passwort, false, Datenbank::Pruefung::NachDemStart);
    });
}

void MDIHauptmenu::datenbankVorabAbwarten()
{
    if (s_vorab.valid())
        s_vorab.wait();
}

namespace {

void oeffnenGescheitert(const QString &datei, const DatenbankFehler &f)
{
    // Without the settings file there is no password: the cause is the missing file, not the
    // database, and the only cure is its copy from the backup.
    const QString ini = Einstellungen::iniDatei();
    if (!QFileInfo::exists(ini) || Einstellungen::wert(QString::fromLatin1(Einstellungen::DatenbankPasswort)).isEmpty()) {
        const QString ursache = QFileInfo::exists(ini)
                                    ? QStringLiteral("In der Einstellungsdatei \"%1\" fehlt das DatenbankPasswort.").arg(ini)
                                    : QStringLiteral("Die Einstellungsdatei \"%1\" fehlt.").arg(ini);
        const QString rat =
            QFileInfo::exists(datei)
                ? QStringLiteral("Ohne das DatenbankPasswort aus der Pelde.ini, die zu dieser asql.db gehört, kann die "
                                 "Datenbank \"%1\" nicht geöffnet werden.\n\nBitte die Pelde.ini aus der Sicherung "
                                 "zurück in den Programmordner legen, die zusammen mit dieser asql.db gesichert wurde "
                                 "(README, Abschnitt „Backup“). Eine neue Pelde.ini öffnet diese Datenbank nicht.")
                      .arg(datei)
                : QStringLiteral("Auch die Datenbank \"%1\" fehlt. Ist der Programmordner mit pelde-einrichten "
                                 "eingerichtet? (README, Abschnitt „Installing“)")
                      .arg(datei);
        Meldung::hinweis(ursache + QStringLiteral("\n") + rat, QStringLiteral("Fehler"), Meldung::Symbol::Kritisch);
        return;
    }
    // What the check found is in the log; the waiter reads what it means and what to do.
    if (f.text().startsWith(QStringLiteral("Die Datenbank ist beschädigt"))) {
        Meldung::hinweis(QStringLiteral("Die Datenbank \"%1\" ist beschädigt.\n"
                                        "Die Kasse wird beendet, ohne etwas in die Datei zu schreiben.\n\n"
                                        "Bitte die letzte Sicherung der Datenbank einspielen lassen\n"
                                        "oder den Betreuer der Kasse anrufen.")
                             .arg(datei),
                         QStringLiteral("Fehler"), Meldung::Symbol::Kritisch);
        return;
    }
    QString text = QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden.\n%2").arg(datei, f.text());
    // Only a missing file or one that is no database of this folder points at the installation.
    const int art = f.nummer() & 0xff;
    if (art == 26 /* SQLITE_NOTADB */ || (art == 14 /* SQLITE_CANTOPEN */ && !QFileInfo::exists(datei)))
        text += QStringLiteral("\n\nIst der Programmordner mit pelde-einrichten eingerichtet?");
    Meldung::hinweis(text, QStringLiteral("Fehler"), Meldung::Symbol::Kritisch);
}

} // namespace

bool MDIHauptmenu::datenbankOeffnen()
{
    Datenbank &db = Datenbank::instanz();
    const QString datei = Einstellungen::datenbankDatei();
    const bool vorab = s_vorab.valid();
    try {
        if (vorab)
            s_vorab.get(); // throws what the opening threw
        if (!db.offen() || db.datei() != datei)
            db.oeffnen(datei, Einstellungen::wert(QString::fromLatin1(Einstellungen::DatenbankPasswort)), false,
                       Datenbank::Pruefung::NachDemStart);
        // Writes only on a file of an older build, and then after the check's verdict.
        if (Schema::gespeicherteVersion() < Schema::version()) {
            schemaNachfuehren();
        } else {
            // A file that was not closed cleanly is checked whole before the sign-in: no booking
            // waits for the verdict later.
            if (db.schreibenWartet())
                Einrichtungsanzeige::ausfuehren(Einrichtungsanzeige::Anlass::Pruefung,
                                                [](const Einrichtungsanzeige::Melden &melden) { pruefungZeigen(melden); });
            Schema::nachfuehren(); // refuses a file of a newer build
        }
        return true;
    } catch (const DatenbankFehler &f) {
        oeffnenGescheitert(datei, f);
        db.schliessen();
        return false;
    }
}

void MDIHauptmenu::schemaNachfuehren()
{
    // On ten years of data this takes as long as a waiter would wait before switching the till
    // off: a window says what happens while a worker thread does it.
    int schritt = 0;
    try {
        Einrichtungsanzeige::ausfuehren(Einrichtungsanzeige::Anlass::Einrichtung, [&schritt](const Einrichtungsanzeige::Melden &melden) {
            pruefungZeigen(melden);
            Schema::nachfuehren([&](int n) {
                schritt = n;
                melden(QStringLiteral("Schritt %1 von %2: %3 …").arg(n).arg(Schema::version()).arg(Schema::schrittName(n)));
            });
        });
    } catch (const DatenbankFehler &f) {
        if (schritt == 0)
            throw;
        // Each step is its own transaction: the file stays as the last complete one left it.
        throw DatenbankFehler(f.nummer(), QStringLiteral("Schritt %1 von %2 (%3) ist gescheitert: %4\n"
                                                         "Die Datei bleibt auf dem Stand vor diesem Schritt; "
                                                         "die Kasse wird beendet.")
                                              .arg(schritt)
                                              .arg(Schema::version())
                                              .arg(Schema::schrittName(schritt), f.text()));
    }
}

void MDIHauptmenu::pruefungZeigen(const std::function<void(const QString &)> &melden)
{
    Datenbank &db = Datenbank::instanz();
    db.pruefungBeginnen();
    melden(QStringLiteral("Die Datenbank wird geprüft …"));
    QElapsedTimer uhr;
    uhr.start();
    // Once a second; PELDE_PRUEFUNGSTAKT_MS sets another pace (the tests run at the fastest, so
    // that none depends on when a line comes).
    static const qint64 takt = [] {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("PELDE_PRUEFUNGSTAKT_MS", &ok);
        return ok ? std::clamp<qint64>(ms, 1, 1000) : qint64(1000);
    }();
    qint64 naechste = takt;
    // The share of the pages read, the time passed and, once the pages read so far tell the pace,
    // the time still to go.
    while (!db.befund().isFinished()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(100, takt)));
        const qint64 ms = uhr.elapsed();
        if (ms < naechste)
            continue;
        naechste = ms + takt;
        const double stand = std::min(db.pruefungsStand(), 0.99);
        QString text = QStringLiteral("Die Datenbank wird geprüft: %1 % in %2 s").arg(int(stand * 100)).arg(ms / 1000);
        if (stand >= 0.01)
            text += QStringLiteral(", noch etwa %1 s").arg(qint64(double(ms) * (1 - stand) / stand / 1000) + 1);
        melden(text + QStringLiteral(" …"));
    }
    db.pruefungAbwarten();
}

bool MDIHauptmenu::pruefungAbwarten()
{
    Datenbank &db = Datenbank::instanz();
    try {
        db.pruefungAbwarten();
        return true;
    } catch (const DatenbankFehler &f) {
        oeffnenGescheitert(db.datei(), f);
        db.schliessen();
        return false;
    }
}

void MDIHauptmenu::pruefungUeberwachen()
{
    Datenbank::beiSchadenSetzen([](const DatenbankFehler &f) { schadenBeenden(f); });
    auto *waechter = new QFutureWatcher<QString>(this);
    connect(waechter, &QFutureWatcher<QString>::finished, this, [] {
        try {
            Datenbank::instanz().pruefungAbwarten();
        } catch (const DatenbankFehler &f) {
            schadenBeenden(f);
        }
    });
    waechter->setFuture(Datenbank::instanz().befund());
}

void MDIHauptmenu::schadenBeenden(const DatenbankFehler &f)
{
    static bool gemeldet = false;
    if (gemeldet)
        return;
    gemeldet = true;
    // While the message is up nothing else runs: no pane is built, no timer books or reads, and
    // no second message follows the first.
    class Stillstand : public QObject
    {
    public:
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() != QEvent::Timer && e->type() != QEvent::MetaCall)
                return false;
            auto *w = qobject_cast<QWidget *>(o);
            return !(w && qobject_cast<QMessageBox *>(w->window()));
        }
    };
    QCoreApplication::instance()->installEventFilter(new Stillstand);
    if (MDIHauptmenu *haupt = instanz())
        haupt->m_startAbgeschlossen = true;
    Datenbank &db = Datenbank::instanz();
    oeffnenGescheitert(db.datei(), f);
    // Nothing was written; nothing more may be.
    db.schliessen();
    Einzelstart::freigeben();
    std::fflush(nullptr);
    std::_Exit(1);
}

void MDIHauptmenu::beendenSignalEinrichten()
{
    static int rohr[2] = {-1, -1};
    if (rohr[0] >= 0 || ::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The handler only writes a byte; the GUI thread closes when it reads it, between two steps
    // of its own, never inside a statement.
    struct sigaction aktion {};
    aktion.sa_handler = [](int) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(rohr[1], &c, 1);
    };
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    auto *melder = new QSocketNotifier(rohr[0], QSocketNotifier::Read, QCoreApplication::instance());
    connect(melder, &QSocketNotifier::activated, melder, [] {
        datenbankVorabAbwarten();
        Datenbank &db = Datenbank::instanz();
        // A worker thread holding the connection, or a transaction halfway: the file stays as
        // SQLite leaves it, and the next start checks it whole.
        if (!Einrichtungsanzeige::laeuft() && db.transaktionsTiefe() == 0)
            db.schliessen();
        Einzelstart::freigeben();
        std::fflush(nullptr);
        std::_Exit(0);
    });
    sigaction(SIGTERM, &aktion, nullptr);
}

bool MDIHauptmenu::starten()
{
    if (!startenBisAnmeldung())
        return false;
    // Without a sign-in dialog in front, the start waits for the check's verdict.
    if (!pruefungAbwarten())
        return false;
    startenAbschliessen();
    return true;
}

bool MDIHauptmenu::startenBisAnmeldung()
{
    // The window and its bottom bar need no database: they are made while the worker thread may
    // still be opening it.
    // Neither movable, sizable, minimisable nor maximisable.
    mdlAPI::FensterFixieren(this);
    // The MENU is only ever a popup.
    mnuMENU->hide();
    // The whole screen.
    const QRect schirm = bildschirm();
    setFixedSize(schirm.size());
    move(schirm.topLeft());
    // The bottom bar with its MENU button, and the clock.
    PositionierenLeiste();
    imgMenu->ladenOderMelden(QStringLiteral("\\image\\Menu.jpg"));
    Timer1->setInterval(100);
    Timer1->start();
    // The one connection of the run, opened with the database password from the settings.
    if (!datenbankOeffnen())
        return false;
    // Lines left on "Zahlen" by a till that ended during a checkout go back to their tables. The
    // start ends there, closed as after any other failed opening.
    if (!Umbuchung::ZahlenZurueckbuchen()) {
        Datenbank::instanz().schliessen();
        return false;
    }
    return true;
}

void MDIHauptmenu::startenAbschliessen()
{
    if (m_startAbgeschlossen)
        return;
    m_startAbgeschlossen = true;
    // Every pane of the start screen and the order screen, laid out and hidden.
    mdlAllgemein::FensterPositionieren();
    // One link per station, the first station current; one link per administration page.
    mdlDatenbanken::StationenLaden();
    frmLink *link = frmLink::instanz();
    if (link->cmdStationenLink.size() > 1) {
        Programmzustand::AktuelleStation = link->cmdStationenLink.at(1)->text();
    } else {
        Meldung::hinweis(QStringLiteral("In der Tabelle Stationen ist keine Station eingetragen. "
                                        "Ohne Station gibt es keinen Raumplan."),
                         QString(), Meldung::Symbol::Warnung);
    }
    mdlDatenbanken::VerwaltungLaden();
    if (link->cmdVerwaltungLink.size() <= 1) {
        Meldung::hinweis(QStringLiteral("In der Tabelle Verwaltung ist kein Eintrag vorhanden. "
                                        "Die Verwaltung hat keine Seiten."),
                         QString(), Meldung::Symbol::Warnung);
    }
    // The receipt printer becomes the default; whether it did does not matter here. A receipt
    // printer the scheduler does not know is told: nothing prints elsewhere instead. Asked beside
    // the screen's thread: a scheduler that hangs must not hold up the start.
    const QString belegdrucker = Einstellungen::wert(QString::fromLatin1(Einstellungen::Belegdrucker)).trimmed();
    if (!belegdrucker.isEmpty() && Drucker::druckOrdner().isEmpty())
        QThreadPool::globalInstance()->start([belegdrucker] {
            if (Drucker::vorhanden(belegdrucker) == std::optional<bool>(false)) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [belegdrucker] { Druckauftrag::hinweisen(Drucker::unbekannterDrucker(belegdrucker)); },
                    Qt::QueuedConnection);
                return;
            }
            mdlAPI::StandardDruckerSetzen(belegdrucker);
        });
    // The navigation panel.
    link->show();
    // Print jobs the last run watched, asked for once the start has drawn.
    QTimer::singleShot(0, this, &Druckauftrag::wiederaufnehmen);
    // The check of a file closed cleanly, once the start is through: at its low priority it
    // no longer competes with it.
    QTimer::singleShot(0, this, [] { Datenbank::instanz().pruefungBeginnen(); });
}

bool MDIHauptmenu::anmeldungZeigen()
{
    if (!m_startAbgeschlossen)
        new StartAbschluss(this, frmPin::instanz());
    return frmPin::anmelden();
}

void MDIHauptmenu::ProgrammBeenden()
{
    s_beendet = true;
    mdlAPI::TaskleisteEinAus(true);
    if (!s_nurMerken)
        QCoreApplication::exit(0);
}

void MDIHauptmenu::beendenNurMerken(bool nurMerken)
{
    s_nurMerken = nurMerken;
}

bool MDIHauptmenu::beendet()
{
    return s_beendet;
}

void MDIHauptmenu::beendetZuruecksetzen()
{
    s_beendet = false;
}

void MDIHauptmenu::PositionierenLeiste()
{
    using namespace Lage;
    // One eighteenth of the client area the bar leaves free while it still has its designed height.
    const double leiste = (twips(height()) - LeisteEntwurfHoehe) / 18;
    const int h = pixel(leiste);
    picLeisteUnten->setGeometry(0, height() - h, width(), h);

    const double innenB = innenBreite(picLeisteUnten);
    const double innenH = innenHoehe(picLeisteUnten);
    imgMenu->setGeometry(0, 0, pixel(MenuBreite), pixel(innenH));
    imgLeisteUnten->setGeometry(0, 0, pixel(innenB), pixel(innenH));
    imgLeisteUnten->ladenOderMelden(QStringLiteral("\\image\\LeisteUnten.jpg"));
    imgMenu->raise();

    oben(lblKellner, innenH / 2 - LabelHoehe / 2);
    links(lblKellner, innenB / 5 - KellnerBreite / 2);
    m_kellnerOrt = lblKellner->pos();
    oben(lblDatum, oben(lblKellner));
    links(lblDatum, innenB / 2 - breite(lblDatum) / 2);
    // Written once a run: the date of the start.
    lblDatum->setText(QLocale(QLocale::German, QLocale::Germany)
                          .toString(Uhr::heute(), QStringLiteral("dddd,  dd. MMMM,  yyyy")));
    anpassen(lblDatum);
    oben(lblZeit, oben(lblKellner));
    links(lblZeit, innenB * 4 / 5 - breite(lblZeit) / 2);
    for (QLabel *l : {lblKellner, lblDatum, lblZeit})
        l->raise();
    kellnerEinpassen();
}

void MDIHauptmenu::KellnerAnzeigen(const QString &name)
{
    m_kellner = name;
    kellnerEinpassen();
}

void MDIHauptmenu::kellnerEinpassen()
{
    // The waiter's name stays clear of the date: a long one moves left as far as the MENU key,
    // then wraps, and only a name that the bar's height does not hold gives way in its middle.
    QLabel *l = lblKellner;
    l->setWordWrap(false);
    l->setToolTip(QString());
    l->setText(m_kellner);
    l->move(m_kellnerOrt);
    Lage::anpassen(l);
    const int abstand = l->fontMetrics().averageCharWidth();
    const int rechts = lblDatum->x() - abstand;
    if (l->x() + l->width() <= rechts)
        return;
    const int links = imgMenu->geometry().right() + 1 + abstand;
    const int hoch = picLeisteUnten->contentsRect().height();
    if (rechts - l->width() >= links) {
        l->move(rechts - l->width(), l->y());
        return;
    }
    const int breite = std::max(1, rechts - links);
    l->setWordWrap(true);
    int h = l->heightForWidth(breite);
    if (h > hoch) {
        l->setWordWrap(false);
        l->setText(l->fontMetrics().elidedText(m_kellner, Qt::ElideMiddle, breite));
        l->setToolTip(m_kellner);
        h = l->sizeHint().height();
    }
    l->setGeometry(links, (hoch - h) / 2, breite, h);
}

void MDIHauptmenu::Timer1_Timer()
{
    // Ten ticks a second and one new text: the clock is written and fitted only when its second
    // changes, not at every tick of an idle till.
    const QTime zeit = Uhr::zeit();
    const int sekunde = zeit.msecsSinceStartOfDay() / 1000;
    if (sekunde == m_gezeigteSekunde)
        return;
    m_gezeigteSekunde = sekunde;
    lblZeit->setText(zeit.toString(QStringLiteral("HH.mm.ss")));
    Lage::anpassen(lblZeit);
}

void MDIHauptmenu::ImgMenu_Click()
{
    if (modRechte::gesperrt(
            modRechte::RechtPruefen(Programmzustand::AngemeldeterKellnerID, QStringLiteral("MENUSPERRE")))) {
        Meldung::hinweis(QStringLiteral("Sie haben nicht die nötigen Rechte, um auf die Menuleiste zuzugreifen"));
        return;
    }
    tag(imgMenu, QStringLiteral("rechteVorhanden"));
    QTimer *polling = frmRaum::geladen() ? frmRaum::instanz()->TimerTischauswahl : nullptr;
    mdlAPI::AbfrageAus(polling);
    frmPin2::abfragen(QString());
    mdlAPI::AbfrageEin(polling);
    const bool weiter = tag(imgMenu) == QLatin1String("weiter");
    tag(imgMenu, QStringLiteral("raus"));
    if (!weiter)
        return;
    QPoint punkt = mapToGlobal(QPoint(0, picLeisteUnten->y() + imgMenu->y()));
    // Where the menu does not fit below the bar's top edge it opens upwards from there,
    // as a popup menu does, instead of being pushed over the bar.
    const QScreen *bildschirm = screen();
    const int hoehe = mnuMENU->sizeHint().height();
    if (bildschirm && punkt.y() + hoehe > bildschirm->geometry().bottom() + 1)
        punkt.ry() -= hoehe;
    mnuMENU->popup(punkt);
}

void MDIHauptmenu::mnuRechnungsuebersicht_Click()
{
    if (!modRechte::AngemeldeterDarf(QStringLiteral("RechnungsUebersicht")))
        return;
    frmRechnungsuebersicht dialog(this);
    dialog.exec();
}

void MDIHauptmenu::mnuPeldenbericht_Click()
{
    if (!modRechte::AngemeldeterDarf(QStringLiteral("PeldenberichtDrucken")))
        return;
    Meldung::hinweis(QStringLiteral("Der Peldenbericht ist noch nicht aktiviert"));
}

void MDIHauptmenu::mnuStationsbericht_Click()
{
    if (!modRechte::AngemeldeterDarf(QStringLiteral("StationsberichtDrucken")))
        return;
    Meldung::hinweis(QStringLiteral("Der Stationsbericht ist noch nicht aktiviert"));
}

void MDIHauptmenu::mnuKellnerbericht_Click()
{
    if (!modRechte::AngemeldeterDarf(QStringLiteral("KellnerberichtDrucken")))
        return;
    const QString tag = Geschaeftsdatum().toString(QStringLiteral("dd.MM.yyyy"));
    ReportKellnerBericht::instanz().BerichtEinKellner(Programmzustand::AngemeldeterKellner, tag, tag);
}

void MDIHauptmenu::mnuSystemkonfiguration_Click()
{
    if (!modRechte::AngemeldeterDarf(QStringLiteral("Sytemkonfiguration")))
        return;
    Meldung::hinweis(QStringLiteral("Die Sytemkonfiguration ist noch nicht aktiviert"));
}

void MDIHauptmenu::mnuSchliessen_Click()
{
    close();
}

void MDIHauptmenu::TastenFarbeAbheben()
{
    if (Programmzustand::TastenFarbeAbgehoben)
        return;
    if (frmSchnellwahltaste::geladen())
        frmSchnellwahltaste::instanz()->MSHFlexGrid1->hide();
    Programmzustand::TastenFarbeAbgehoben = true;
    if (frmTastenMenu1::geladen())
        for (QPushButton *k : std::as_const(frmTastenMenu1::instanz()->cmdTastenMenu1))
            Farben::hintergrund(k, Farben::TasteNormal);
    if (frmTastenMenu2::geladen())
        for (QPushButton *k : std::as_const(frmTastenMenu2::instanz()->cmdTastenMenu2))
            Farben::hintergrund(k, Farben::TasteNormal);
    if (frmSchnellwahltaste::geladen())
        for (QPushButton *k : std::as_const(frmSchnellwahltaste::instanz()->cmdWG))
            if (Farben::hintergrundVon(k) == Farben::TasteUnterMaus)
                Farben::hintergrund(k, Farben::TasteNormal);
}

void MDIHauptmenu::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    // Only the window's own client area: moves that a pane passed on do not count.
    if (!childAt(e->position().toPoint()))
        TastenFarbeAbheben();
}

void MDIHauptmenu::closeEvent(QCloseEvent *e)
{
    // The panes go first, then the taskbar comes back and every dialog still loaded is unloaded.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != picLeisteUnten && !w->isWindow())
            w->hide();
    Timer1->stop();
    e->accept();
    if (frmPin::geladen())
        delete frmPin::instanz();
    ProgrammBeenden();
}
