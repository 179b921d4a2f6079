#include "order/Druckhinweise.h"

#include "common/Datenbank.h"
#include "common/Druckauftrag.h"
#include "common/Drucker.h"
#include "common/Eingabesperre.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Steuerelemente.h"
#include "order/Hinweislage.h"
#include "order/mdlDatenbanken.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace Druckhinweise {
namespace {

QPointer<QLabel> s_wartehinweis;
QPointer<QFrame> s_fehlerhinweis;
QStringList s_fehler;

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

// What the waiting notice shows: the jobs the record waits for (in full and in short), a hand-over
// waiting for the print service, and what was typed or touched meanwhile and refused.
QList<Druckauftrag::Wartend> s_auftraege;
QString s_uebergabe;
QStringList s_abgewiesen;

void wartehinweisZeigen();

// Refused input stays named a moment after the wait, so that a quick wait is seen too.
QTimer *nachklang()
{
    static QPointer<QTimer> t;
    if (!t) {
        t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(4000);
        QObject::connect(t, &QTimer::timeout, [] {
            s_abgewiesen.clear();
            wartehinweisZeigen();
        });
    }
    return t;
}

QString abgewiesenSatz()
{
    return QStringLiteral("Nicht angenommen, solange die Kasse auf den Druckdienst wartet: %1. Bitte danach noch "
                          "einmal eingeben.")
        .arg(Eingabesperre::aufzaehlen(s_abgewiesen));
}

// What the notice says as a line: the most it can say whole in the line's room. The jobs' texts in
// full (what makes them print included), else in short, else which documents wait (and whom to
// tell), else how many.
QString zeilenText(QLabel *l, const QRect &platz)
{
    QStringList vorn;
    if (!s_uebergabe.isEmpty())
        vorn << s_uebergabe;
    QStringList hinten;
    if (!s_abgewiesen.isEmpty())
        hinten << abgewiesenSatz();
    QStringList ganz;
    QStringList kurz;
    QStringList belege;
    QStringList bescheid;
    for (const Druckauftrag::Wartend &w : std::as_const(s_auftraege)) {
        ganz << w.text;
        kurz << w.kurz;
        belege << w.beleg;
        if (!w.bescheid.isEmpty() && !bescheid.contains(w.bescheid))
            bescheid << w.bescheid;
    }
    QList<QStringList> fassungen;
    fassungen.append(ganz);
    if (!belege.isEmpty()) {
        const QString welche = QStringLiteral("Noch nicht gedruckt: %1.").arg(belege.join(QStringLiteral(", ")));
        fassungen.append(kurz);
        if (!bescheid.isEmpty())
            fassungen.append(QStringList{
                welche + QStringLiteral(" Bitte %1 Bescheid geben.").arg(bescheid.join(QStringLiteral(" und ")))});
        fassungen.append(QStringList{welche});
        fassungen.append(QStringList{belege.size() == 1
                                         ? QStringLiteral("1 Dokument wartet auf den Drucker.")
                                         : QStringLiteral("%1 Dokumente warten auf den Drucker.").arg(belege.size())});
    }
    // Asked four times a second while a job waits: measured again only when something changed.
    static QString s_gefragt;
    static QString s_gesagt;
    QStringList alles;
    for (const QStringList &f : std::as_const(fassungen))
        alles << f.join(QLatin1Char('\n'));
    const QString gefragt = (vorn + alles + hinten).join(QChar(0x1f))
                            + QStringLiteral("|%1,%2|%3").arg(platz.width()).arg(platz.height()).arg(l->font().key());
    if (gefragt == s_gefragt)
        return s_gesagt;
    QString text;
    for (const QStringList &f : std::as_const(fassungen)) {
        text = (vorn + f + hinten).join(QLatin1Char('\n'));
        l->setText(text);
        if (l->heightForWidth(platz.width()) <= platz.height())
            break;
    }
    s_gefragt = gefragt;
    s_gesagt = text;
    return text;
}

// The waiting notice: gone when nothing waits any more. While the till waits and refuses every key
// and touch, it says all in the middle of the screen; otherwise it lies as a line over the bottom
// bar, where it hides no key and takes no touch meant for one, and stays in sight until the job
// prints.
void wartehinweisZeigen()
{
    if (s_auftraege.isEmpty() && s_uebergabe.isEmpty() && s_abgewiesen.isEmpty()) {
        if (s_wartehinweis)
            s_wartehinweis->close();
        return;
    }
    if (!s_wartehinweis) {
        auto *l = new QLabel(Hauptfenster::instanz(), HinweisArt);
        hinweisFenster(l, "lblDruckerWartet", QStringLiteral("Drucker"), 0x80FFFF);
        l->setFrameShape(QFrame::Box);
        l->setLineWidth(2);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        s_wartehinweis = l;
    }
    QLabel *l = s_wartehinweis;
    const QString vorher = l->text();
    const bool voll = Eingabesperre::aktiv();
    QString text;
    QRect platz;
    if (voll) {
        Steuerelemente::schrift(l, QStringLiteral("Arial"), 14, true);
        l->setMargin(12);
        QStringList texte;
        for (const Druckauftrag::Wartend &w : std::as_const(s_auftraege))
            texte << w.text;
        if (!s_uebergabe.isEmpty())
            texte.prepend(s_uebergabe);
        if (!s_abgewiesen.isEmpty())
            texte << abgewiesenSatz();
        text = texte.join(QStringLiteral("\n\n"));
    } else {
        QFont f = Steuerelemente::zeilenschrift();
        f.setBold(true);
        l->setFont(f);
        l->setMargin(2);
        platz = Hinweislage::zeilenPlatz();
        text = zeilenText(l, platz);
    }
    const double hoehe = voll ? 0.25 : Hinweislage::AlsZeile;
    // The line's room changes with the name signed in.
    const bool neu = vorher != text || l->property("hoehe").toDouble() != hoehe || l->property("platz").toRect() != platz;
    l->setProperty("hoehe", hoehe);
    l->setProperty("platz", platz);
    l->setText(text);
    if (neu || !l->isVisible())
        Hinweislage::folgen(l, hoehe);
    l->show();
    l->raise();
}

void auftraegeZeigen(const QList<Druckauftrag::Wartend> &wartend)
{
    s_auftraege = wartend;
    wartehinweisZeigen();
}

void uebergabeZeigen(const QString &text)
{
    s_uebergabe = text;
    wartehinweisZeigen();
}

void abgewiesenZeigen()
{
    s_abgewiesen = Eingabesperre::abgewiesen();
    if (Eingabesperre::aktiv())
        nachklang()->stop();
    else if (!s_abgewiesen.isEmpty())
        nachklang()->start();
    wartehinweisZeigen();
}

// The failure notice collects every job that did not print until "OK" is touched.
void eintragen(const QString &text)
{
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
    Hinweislage::folgen(s_fehlerhinweis, 0.05);
    s_fehlerhinweis->show();
    s_fehlerhinweis->raise();
}

} // namespace

void einrichten()
{
    Druckauftrag::Anbindung a;
    a.zeilenErledigen = [](Datenbank &db, Druckauftrag::Art art, const QList<qint64> &zeilen) {
        if (art == Druckauftrag::Art::Bon)
            mdlDatenbanken::ZeilenSenden(db, zeilen);
        else if (art == Druckauftrag::Art::Storno)
            mdlDatenbanken::StornosSenden(db, zeilen);
    };
    a.melden = &eintragen;
    a.warten = &auftraegeZeigen;
    Druckauftrag::anbinden(a);
    Drucker::wartenMelden(&uebergabeZeigen);
    Eingabesperre::meldenSetzen(&abgewiesenZeigen);
}

QStringList fehlerTexte()
{
    return s_fehlerhinweis && s_fehlerhinweis->isVisible() ? s_fehler : QStringList();
}

void zuruecksetzen()
{
    Druckauftrag::zuruecksetzen();
    s_fehler.clear();
    s_auftraege.clear();
    s_uebergabe.clear();
    s_abgewiesen.clear();
    if (s_fehlerhinweis)
        s_fehlerhinweis->close();
    if (s_wartehinweis)
        s_wartehinweis->close();
}

} // namespace Druckhinweise
