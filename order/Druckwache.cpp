#include "order/Druckwache.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Steuerelemente.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <list>
#include <memory>

namespace Druckwache {
namespace {

// A job that did not print is also written to the log: the owner can still see it the next day.
Q_LOGGING_CATEGORY(druckLog, "pelde.druck")

struct Wache {
    Drucker::Auftrag auftrag;
    Beleg beleg;
    bool sequenz = false; // the sending sequence waits for it
    QElapsedTimer seit;
    qint64 gefragt = -1;
    QString wartetext;
    bool fertig = false;
    qint64 gespeichert = 0; // its row in Druckauftraege, 0 when not stored
    bool ohneAntwort = false; // the scheduler did not answer the last question
};

std::list<std::shared_ptr<Wache>> &wachen()
{
    static std::list<std::shared_ptr<Wache>> w;
    return w;
}

QPointer<QLabel> s_wartehinweis;
QPointer<QFrame> s_fehlerhinweis;
QStringList s_fehler;

QString benannt(const Beleg &b)
{
    QString ort = QStringLiteral("Tisch ") + b.tisch;
    if (!b.station.isEmpty())
        ort += QStringLiteral(" (%1)").arg(b.station);
    return QStringLiteral("\"%1\" von %2").arg(b.dokument, ort);
}

QWidget *hinweisFenster(QWidget *w, const char *name, const QString &titel, int farbe)
{
    w->setObjectName(QLatin1String(name));
    w->setWindowTitle(titel);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setAttribute(Qt::WA_DeleteOnClose);
    Farben::hintergrund(w, farbe);
    Steuerelemente::schrift(w, QStringLiteral("Arial"), 14, true);
    return w;
}

constexpr Qt::WindowFlags HinweisArt =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint;

void platzieren(QWidget *w, double hoehe)
{
    const QRect m = Hauptfenster::clientBereich();
    const int breite = m.width() / 2;
    w->setFixedWidth(breite);
    if (w->layout() && w->layout()->hasHeightForWidth())
        w->setFixedHeight(std::min(w->layout()->totalHeightForWidth(breite), m.height() * 9 / 10));
    else
        w->adjustSize();
    w->move(m.left() + (m.width() - breite) / 2, m.top() + int(m.height() * hoehe));
}

// The waiting notice: gone when no job waits any more.
void wartehinweisZeigen()
{
    QStringList texte;
    for (const auto &w : wachen())
        if (!w->wartetext.isEmpty())
            texte << w->wartetext;
    if (texte.isEmpty()) {
        if (s_wartehinweis)
            s_wartehinweis->close();
        return;
    }
    const QString text = texte.join(QStringLiteral("\n\n"));
    if (!s_wartehinweis) {
        auto *l = new QLabel(Hauptfenster::instanz(), HinweisArt);
        hinweisFenster(l, "lblDruckerWartet", QStringLiteral("Drucker"), 0x80FFFF);
        l->setFrameShape(QFrame::Box);
        l->setLineWidth(2);
        l->setMargin(12);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        s_wartehinweis = l;
    }
    if (s_wartehinweis->text() != text) {
        s_wartehinweis->setText(text);
        if (s_wartehinweis->isVisible())
            s_wartehinweis->adjustSize();
    }
    if (!s_wartehinweis->isVisible()) {
        platzieren(s_wartehinweis, 0.25);
        s_wartehinweis->show();
    }
    s_wartehinweis->raise();
}

// The failure notice collects every job that did not print until "OK" is touched.
void eintragen(const QString &text)
{
    qCWarning(druckLog).noquote() << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s_fehler << text;
    if (!s_fehlerhinweis) {
        auto *f = new QFrame(Hauptfenster::instanz(), HinweisArt);
        hinweisFenster(f, "frmDruckfehler", QStringLiteral("Druckfehler"), 0x8080FF);
        Steuerelemente::schrift(f, QStringLiteral("Arial"), 12, true);
        f->setFrameShape(QFrame::Box);
        f->setLineWidth(2);
        auto *l = new QLabel(f);
        l->setObjectName(QStringLiteral("lblDruckfehler"));
        l->setWordWrap(true);
        l->setMargin(12);
        auto *ok = new QPushButton(QStringLiteral("OK"), f);
        ok->setObjectName(QStringLiteral("cmdOk"));
        ok->setFocusPolicy(Qt::NoFocus);
        ok->setMinimumHeight(48);
        auto *spalte = new QVBoxLayout(f);
        spalte->addWidget(l);
        spalte->addWidget(ok, 0, Qt::AlignHCenter);
        QObject::connect(ok, &QPushButton::clicked, f, [f] {
            s_fehler.clear();
            f->close();
        });
        s_fehlerhinweis = f;
    }
    s_fehlerhinweis->findChild<QLabel *>(QStringLiteral("lblDruckfehler"))->setText(s_fehler.join(QStringLiteral("\n\n")));
    platzieren(s_fehlerhinweis, 0.05);
    s_fehlerhinweis->show();
    s_fehlerhinweis->raise();
}

void melden(const Wache &w, const QString &grund)
{
    QString text = QStringLiteral("%1 wurde nicht gedruckt: %2 (Drucker \"%3\").")
                       .arg(benannt(w.beleg), grund, w.auftrag.drucker);
    if (!w.beleg.nachsatz.isEmpty())
        text += QLatin1Char('\n') + w.beleg.nachsatz;
    eintragen(text);
}

// A watched job is kept in the database until it has ended, so that the next start still tells
// one that ended without printing while the till was not running. Failing to keep it costs only
// that: the watch goes on.
void speichern(Wache &w)
{
    try {
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral("INSERT INTO Druckauftraege (Auftrag, Drucker, Dokument, Station, Tisch, Nachsatz) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {w.auftrag.id, w.auftrag.drucker, w.beleg.dokument, w.beleg.station, w.beleg.tisch,
                       w.beleg.nachsatz});
        w.gespeichert = db.wert(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    } catch (const Laufzeitfehler &f) {
        qCWarning(druckLog).noquote() << QStringLiteral("Druckauftrag %1 nicht gespeichert: %2").arg(w.auftrag.id).arg(f.text());
    }
}

void vergessen(Wache &w)
{
    if (!w.gespeichert)
        return;
    try {
        Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM Druckauftraege WHERE ID = ?"), {w.gespeichert});
        w.gespeichert = 0;
    } catch (const Laufzeitfehler &f) {
        // Asked again at the next start; a printed job is then forgotten, a failed one told twice.
        qCWarning(druckLog).noquote() << QStringLiteral("Druckauftrag %1 nicht gelöscht: %2").arg(w.auftrag.id).arg(f.text());
    }
}

// A look at every watched job; four times a second while there are any. The queue's state is
// asked once a second beside the jobs, after a job waited two seconds.
void pruefen();

QTimer *takt()
{
    static QPointer<QTimer> t;
    if (!t) {
        t = new QTimer(Hauptfenster::instanz());
        t->setObjectName(QStringLiteral("TimerDruckwache"));
        t->setInterval(250);
        QObject::connect(t, &QTimer::timeout, t, &pruefen);
    }
    return t;
}

// Whether the job has ended; a failure is told. unbekannt: the scheduler gave no answer.
bool beendet(Wache &w, bool *unbekannt = nullptr)
{
    const Drucker::Auftragsstand s = Drucker::stand(w.auftrag);
    const bool ohneAntwort = s.ende == Drucker::Ende::Unbekannt;
    if (ohneAntwort != w.ohneAntwort) {
        w.ohneAntwort = ohneAntwort;
        if (ohneAntwort)
            qCInfo(druckLog).noquote() << QStringLiteral("Der Druckdienst antwortet nicht (%1); %2 wartet.")
                                              .arg(s.grund, benannt(w.beleg));
        else
            qCInfo(druckLog).noquote() << QStringLiteral("Der Druckdienst antwortet wieder; %1.").arg(benannt(w.beleg));
    }
    if (unbekannt)
        *unbekannt = ohneAntwort;
    if (s.ende == Drucker::Ende::Offen || s.ende == Drucker::Ende::Unbekannt)
        return false;
    if (s.ende == Drucker::Ende::NichtGedruckt)
        melden(w, s.grund);
    vergessen(w);
    w.fertig = true;
    return true;
}

void pruefen()
{
    auto &alle = wachen();
    for (auto it = alle.begin(); it != alle.end();) {
        Wache &w = **it;
        bool unbekannt = false;
        if (beendet(w, &unbekannt)) {
            it = alle.erase(it);
            continue;
        }
        const qint64 t = w.seit.elapsed();
        if (unbekannt) {
            // Said at once: until the scheduler answers again nobody knows whether it prints.
            w.wartetext = QStringLiteral("Der Druckdienst antwortet nicht; %1 wartet.").arg(benannt(w.beleg));
            if (w.sequenz)
                w.wartetext += QStringLiteral("\nDie Kasse wartet, bis er gedruckt wird.");
            w.gefragt = -1;
        } else if (t >= 2000 && (w.gefragt < 0 || t - w.gefragt >= 1000)) {
            w.gefragt = t;
            const Drucker::Zustand z = Drucker::zustand(w.auftrag.drucker);
            const bool steht = !z.bekannt || z.status == 5 || !z.nimmtAn;
            if (w.sequenz || steht) {
                w.wartetext = QStringLiteral("Der Drucker \"%1\" hat %2 noch nicht gedruckt (%3).")
                                  .arg(w.auftrag.drucker, benannt(w.beleg), Drucker::zustandText(z));
                if (w.sequenz)
                    w.wartetext += QStringLiteral("\nDie Kasse wartet, bis er gedruckt wird.");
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
}

// gespeichert: the job's row when it comes from the database; a watch that the till does not
// wait for is stored when it has not ended at the first look.
std::shared_ptr<Wache> anmelden(const Drucker::Auftrag &auftrag, const Beleg &beleg, bool sequenz,
                                qint64 gespeichert = 0)
{
    auto w = std::make_shared<Wache>();
    w->auftrag = auftrag;
    w->beleg = beleg;
    w->sequenz = sequenz;
    w->gespeichert = gespeichert;
    w->seit.start();
    if (beendet(*w))
        return w;
    if (!sequenz && !gespeichert)
        speichern(*w);
    wachen().push_back(w);
    takt()->start();
    return w;
}

} // namespace

bool warten(const std::optional<Drucker::Auftrag> &auftrag, const Beleg &beleg)
{
    if (!auftrag)
        return true;
    const std::shared_ptr<Wache> w = anmelden(*auftrag, beleg, true);
    if (w->fertig)
        return true;
    QEventLoop schleife;
    const QMetaObject::Connection c = QObject::connect(takt(), &QTimer::timeout, &schleife, [&] {
        if (w->fertig)
            schleife.quit();
    });
    schleife.exec();
    QObject::disconnect(c);
    if (!w->fertig) {
        // The program ends: the job is no longer watched.
        wachen().remove(w);
        wartehinweisZeigen();
    }
    return w->fertig;
}

void beobachten(const std::optional<Drucker::Auftrag> &auftrag, const Beleg &beleg)
{
    if (auftrag)
        anmelden(*auftrag, beleg, false);
}

void wiederaufnehmen()
{
    try {
        const Datensatz ds = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT ID, Auftrag, Drucker, Dokument, Station, Tisch, Nachsatz FROM Druckauftraege ORDER BY ID"));
        for (int i = 0; i < ds.anzahl(); ++i) {
            const Drucker::Auftrag auftrag{int(ds.wert(i, 1).toLongLong()), ds.wert(i, 2).toString()};
            const Beleg beleg{ds.wert(i, 3).toString(), ds.wert(i, 4).toString(), ds.wert(i, 5).toString(),
                              ds.wert(i, 6).toString()};
            anmelden(auftrag, beleg, false, ds.wert(i, 0).toLongLong());
        }
    } catch (const Laufzeitfehler &f) {
        qCWarning(druckLog).noquote() << QStringLiteral("Gespeicherte Druckaufträge nicht lesbar: %1").arg(f.text());
    }
}

void hinweisen(const QString &text)
{
    eintragen(text);
}

QStringList fehlerTexte()
{
    return s_fehlerhinweis && s_fehlerhinweis->isVisible() ? s_fehler : QStringList();
}

int beobachtet()
{
    return int(wachen().size());
}

void zuruecksetzen()
{
    wachen().clear();
    takt()->stop();
    s_fehler.clear();
    if (s_fehlerhinweis)
        s_fehlerhinweis->close();
    if (s_wartehinweis)
        s_wartehinweis->close();
}

} // namespace Druckwache
