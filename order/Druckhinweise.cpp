#include "order/Druckhinweise.h"

#include "common/Datenbank.h"
#include "common/Druckauftrag.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Steuerelemente.h"
#include "order/mdlDatenbanken.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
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
void wartehinweisZeigen(const QStringList &texte)
{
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

// A modal dialog in front (the sign-in) blocks every other window: the notice then belongs to the
// dialog, so that its "OK" answers, and goes back to the main window when the dialog closes.
class Rueckgabe : public QObject
{
public:
    Rueckgabe(QWidget *dialog, QWidget *hinweis) : QObject(dialog), m_hinweis(hinweis) { dialog->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && m_hinweis && m_hinweis->parent() == o) {
            const bool sichtbar = m_hinweis->isVisible();
            m_hinweis->setParent(Hauptfenster::instanz(), HinweisArt);
            if (sichtbar) {
                m_hinweis->show();
                m_hinweis->raise();
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_hinweis;
};

void vorModalem(QWidget *hinweis)
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == hinweis || hinweis->parent() == dialog)
        return;
    hinweis->setParent(dialog, HinweisArt);
    new Rueckgabe(dialog, hinweis);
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
    vorModalem(s_fehlerhinweis);
    platzieren(s_fehlerhinweis, 0.05);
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
    a.warten = &wartehinweisZeigen;
    Druckauftrag::anbinden(a);
}

QStringList fehlerTexte()
{
    return s_fehlerhinweis && s_fehlerhinweis->isVisible() ? s_fehler : QStringList();
}

void zuruecksetzen()
{
    Druckauftrag::zuruecksetzen();
    s_fehler.clear();
    if (s_fehlerhinweis)
        s_fehlerhinweis->close();
    if (s_wartehinweis)
        s_wartehinweis->close();
}

} // namespace Druckhinweise
