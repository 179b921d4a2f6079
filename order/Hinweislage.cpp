#include "order/Hinweislage.h"

#include "common/Hauptfenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace Hinweislage {
namespace {

constexpr Qt::WindowFlags HinweisArt =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint;

struct Gefolgt {
    QPointer<QWidget> hinweis;
    double hoehe = 0;
};

// The notice being given its place before it is shown: the others count it as shown.
QPointer<QWidget> s_kommt;

std::vector<Gefolgt> &gefolgt()
{
    static std::vector<Gefolgt> g;
    return g;
}

bool hatTasten(const QWidget *w)
{
    return w->findChild<QAbstractButton *>() != nullptr;
}

bool istDialog(const QWidget *w)
{
    return w && w->isWindow() && w != Hauptfenster::instanz() && !istHinweis(w)
           && !w->windowFlags().testFlag(Qt::ToolTip) && w->windowType() != Qt::Popup
           && w->windowType() != Qt::Desktop;
}

// Every dialog in front of the main window.
QList<QWidget *> dialogeVorne()
{
    QList<QWidget *> liste;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (istDialog(w) && w->isVisible())
            liste << w;
    return liste;
}

// What a notice must leave free: every dialog in front whole (streng), or only their keys and
// fields.
QList<QRect> belegt(const QList<QWidget *> &dialoge, bool streng)
{
    QList<QRect> r;
    for (QWidget *d : dialoge) {
        if (streng) {
            r << d->frameGeometry();
            continue;
        }
        const QList<QWidget *> kinder = d->findChildren<QWidget *>();
        for (QWidget *t : kinder)
            if (t->window() == d && t->isVisible() && (qobject_cast<QAbstractButton *>(t) || qobject_cast<QLineEdit *>(t)))
                r << QRect(t->mapToGlobal(QPoint(0, 0)), t->size());
    }
    return r;
}

int hoeheFuer(QWidget *w, int breite, int grenze)
{
    int h = 0;
    if (w->layout() && w->layout()->hasHeightForWidth())
        h = w->layout()->totalHeightForWidth(breite);
    else if (w->hasHeightForWidth())
        h = w->heightForWidth(breite);
    else
        h = w->sizeHint().height();
    return std::min(h, grenze);
}

// The first place free of what is taken: the usual one, then from the top down, centred, at the
// left or at the right, half, a third or a quarter of the client area wide, or as wide as the room
// left or right of everything taken.
QRect freierPlatz(QWidget *w, double hoehe, const QRect &m, const QRect &schirm, const QList<QRect> &frei)
{
    constexpr int Rand = 8;
    constexpr int Schmalste = 150;
    QRect alles;
    for (const QRect &r : frei)
        alles |= r;
    QList<int> breiten{m.width() / 2, m.width() / 3, m.width() / 4};
    for (const int b : {alles.left() - schirm.left() - 2 * Rand, schirm.right() - alles.right() - 2 * Rand})
        if (!alles.isEmpty() && b >= Schmalste && b < m.width() / 4)
            breiten << b;
    for (const int breite : std::as_const(breiten)) {
        const int h = hoeheFuer(w, breite, m.height() * 9 / 10);
        QList<int> ys{m.top() + int(m.height() * hoehe)};
        for (int y = schirm.top() + Rand; y + h <= schirm.bottom() - Rand; y += 8)
            ys << y;
        const int xs[] = {m.left() + (m.width() - breite) / 2, schirm.left() + Rand, schirm.right() - breite - Rand};
        for (const int y : std::as_const(ys))
            for (const int x : xs) {
                const QRect r(x, y, breite, h);
                if (std::none_of(frei.begin(), frei.end(), [&r](const QRect &b) { return b.intersects(r); }))
                    return r;
            }
    }
    return {};
}

void eltern(QWidget *hinweis)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && (istHinweis(modal) || !modal->isVisible()))
        modal = nullptr;
    QWidget *ziel = modal ? modal : Hauptfenster::instanz();
    if (!ziel || hinweis->parentWidget() == ziel)
        return;
    const bool sichtbar = hinweis->isVisible();
    hinweis->setParent(ziel, HinweisArt);
    if (sichtbar)
        hinweis->show();
}

// Those with keys first: the others give way to them.
void alleNeu()
{
    for (const bool mitTasten : {true, false})
        for (const Gefolgt &g : gefolgt())
            if (g.hinweis && g.hinweis->isVisible() && hatTasten(g.hinweis) == mitTasten) {
                eltern(g.hinweis);
                platzieren(g.hinweis, g.hoehe);
                g.hinweis->raise();
            }
}

// Follows the dialogs: a notice of a dialog that goes is given back at once (the dialog may be
// deleted right after), the rest is placed again once the dialog has settled.
class Wache : public QObject
{
public:
    using QObject::QObject;
    QTimer nachher;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!istDialog(w))
            return false;
        if (e->type() == QEvent::Hide)
            for (const Gefolgt &g : gefolgt())
                if (g.hinweis && g.hinweis->parentWidget() == w) {
                    const bool sichtbar = g.hinweis->isVisible();
                    g.hinweis->setParent(Hauptfenster::instanz(), HinweisArt);
                    if (sichtbar)
                        g.hinweis->show();
                }
        nachher.start();
        return false;
    }
};

void wacheEinrichten()
{
    static QPointer<Wache> wache;
    if (wache || !QCoreApplication::instance())
        return;
    wache = new Wache(QCoreApplication::instance());
    wache->nachher.setSingleShot(true);
    wache->nachher.setInterval(0);
    QObject::connect(&wache->nachher, &QTimer::timeout, wache, &alleNeu);
    QCoreApplication::instance()->installEventFilter(wache);
}

} // namespace

bool istHinweis(const QWidget *fenster)
{
    return fenster && fenster->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

QRect zeilenPlatz()
{
    if (const Hauptfenster *h = Hauptfenster::instanz(); h && h->isVisible())
        return h->leisteOhneTasten();
    const QRect m = Hauptfenster::clientBereich();
    return QRect(m.left(), m.bottom() - 39, m.width(), 40);
}

void platzieren(QWidget *w, double hoehe)
{
    const QRect m = Hauptfenster::clientBereich();
    const QRect schirm = Hauptfenster::instanz() ? Hauptfenster::instanz()->geometry() : m;
    const QList<QWidget *> dialoge = dialogeVorne();
    // A notice without keys also leaves the notices with keys free: their "OK" must answer.
    QList<QRect> andere;
    if (!hatTasten(w))
        for (const Gefolgt &g : gefolgt())
            if (g.hinweis && g.hinweis != w && (g.hinweis->isVisible() || g.hinweis == s_kommt) && hatTasten(g.hinweis))
                andere << g.hinweis->frameGeometry();
    if (hoehe == AlsZeile) {
        QRect r = zeilenPlatz();
        r.setTop(r.bottom() + 1 - std::max(r.height(), hoeheFuer(w, r.width(), m.height() * 9 / 10)));
        const QList<QRect> frei = belegt(dialoge, false) + andere;
        if (std::none_of(frei.begin(), frei.end(), [&r](const QRect &b) { return b.intersects(r); })) {
            w->setFixedSize(r.size());
            w->move(r.topLeft());
            return;
        }
        hoehe = 0.25;
    }
    QRect r;
    if (!dialoge.isEmpty() || !andere.isEmpty()) {
        r = freierPlatz(w, hoehe, m, schirm, belegt(dialoge, true) + andere);
        if (!r.isValid())
            r = freierPlatz(w, hoehe, m, schirm, belegt(dialoge, false) + andere);
    }
    if (!r.isValid()) {
        const int breite = m.width() / 2;
        r = QRect(m.left() + (m.width() - breite) / 2, m.top() + int(m.height() * hoehe), breite,
                  hoeheFuer(w, breite, m.height() * 9 / 10));
    }
    w->setFixedSize(r.size());
    w->move(r.topLeft());
}

void folgen(QWidget *hinweis, double hoehe)
{
    wacheEinrichten();
    auto &g = gefolgt();
    g.erase(std::remove_if(g.begin(), g.end(), [](const Gefolgt &x) { return !x.hinweis; }), g.end());
    const auto da = std::find_if(g.begin(), g.end(), [hinweis](const Gefolgt &x) { return x.hinweis == hinweis; });
    if (da == g.end())
        g.push_back({hinweis, hoehe});
    else
        da->hoehe = hoehe;
    eltern(hinweis);
    platzieren(hinweis, hoehe);
    // The others give way to one with keys that has just grown or come.
    if (hatTasten(hinweis)) {
        s_kommt = hinweis;
        for (const Gefolgt &x : gefolgt())
            if (x.hinweis && x.hinweis != hinweis && x.hinweis->isVisible() && !hatTasten(x.hinweis))
                platzieren(x.hinweis, x.hoehe);
        s_kommt = nullptr;
    }
}

} // namespace Hinweislage
