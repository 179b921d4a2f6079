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

// What the waiting notice shows: the jobs the record waits for, a hand-over waiting for the
// print service, and what was typed or touched meanwhile and refused.
QStringList s_auftraege;
QString s_uebergabe;
QStringList s_abgewiesen;

void wartehinweisZeigen();

// What was refused, digits counted: "2 Ziffern, Enter, Berührung".
QString abgewiesenText(const QStringList &abgewiesen)
{
    QStringList teile;
    int ziffern = 0;
    const auto zifferAus = [&] {
        if (ziffern)
            teile << (ziffern == 1 ? QStringLiteral("1 Ziffer") : QStringLiteral("%1 Ziffern").arg(ziffern));
        ziffern = 0;
    };
    for (const QString &was : abgewiesen) {
        if (was == QLatin1String("Ziffer")) {
            ++ziffern;
            continue;
        }
        zifferAus();
        teile << was;
    }
    zifferAus();
    return teile.join(QStringLiteral(", "));
}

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

// The waiting notice: gone when nothing waits any more.
void wartehinweisZeigen()
{
    QStringList texte = s_auftraege;
    if (!s_uebergabe.isEmpty())
        texte.prepend(s_uebergabe);
    if (!s_abgewiesen.isEmpty())
        texte << QStringLiteral("Nicht angenommen, solange die Kasse auf den Druckdienst wartet: %1. Bitte danach noch "
                                "einmal eingeben.")
                     .arg(abgewiesenText(s_abgewiesen));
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
    const bool neu = s_wartehinweis->text() != text;
    if (neu)
        s_wartehinweis->setText(text);
    if (neu || !s_wartehinweis->isVisible())
        Hinweislage::folgen(s_wartehinweis, 0.25);
    s_wartehinweis->show();
    s_wartehinweis->raise();
}

void auftraegeZeigen(const QStringList &texte)
{
    s_auftraege = texte;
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
