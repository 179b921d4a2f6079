#include "order/frmTastenMenu2.h"

#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "order/Bestelltasten.h"
#include "order/frmkarteAuswahl.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu1.h"
#include "order/mdlDatenbanken.h"

#include <QEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Steuerelemente;

namespace {

struct Taste {
    const char *text;
    int tag;
    double punkt;
};

// The keypad's design: captions, key codes and font sizes.
const Taste tasten[16] = {
    {"Speise&karte", 75, 12}, {"7", 103, 12},   {"8", 104, 12},    {"9", 105, 12},
    {"&Getränke", 71, 12},    {"4", 100, 12},   {"5", 101, 12},    {"6", 102, 12},
    {"&Speise", 83, 12},      {"1", 97, 11.25}, {"2", 98, 12},     {"3", 99, 11.25},
    {"0", 96, 11.25},         {"C", 67, 11.25}, {"x", 106, 11.25}, {"Enter", 13, 18},
};
} // namespace

frmTastenMenu2::frmTastenMenu2(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmTastenMenu2"));
    setWindowTitle(QStringLiteral("Rechner"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 400, 300);

    shpTastenMenu2 = rahmen(this, QStringLiteral("shpTastenMenu2"));
    shpTastenMenu2->setGeometry(rect());

    txtPLU = neu<QLineEdit>(this, QStringLiteral("txtPLU"));
    schrift(txtPLU, QStringLiteral("Arial"), 27.75);
    txtPLU->setGeometry(10, 10, 180, 50);

    for (int i = 0; i < 16; ++i) {
        auto *k = beruehrTaste(this, arrayName(QStringLiteral("cmdTastenMenu2"), i), QString::fromUtf8(tasten[i].text),
                               QString::number(tasten[i].tag), tasten[i].punkt);
        // Keys act when the button goes down.
        connect(k, &QPushButton::pressed, this, [this, k] {
            if (frmSchnellwahltaste::geladen())
                frmSchnellwahltaste::instanz()->MSHFlexGrid1->hide();
            TastenMenu2(tag(k));
        });
        cmdTastenMenu2.append(k);
    }

    setMouseTracking(true);
    // The order line is written by the keys and the keyboard poll only.
    txtPLU->setFocusPolicy(Qt::NoFocus);
    txtPLU->setReadOnly(true);
    schlichterRahmen(txtPLU);

    TimerMenu2 = new QTimer(this);
    TimerMenu2->setObjectName(QStringLiteral("TimerMenu2"));
    TimerMenu2->setInterval(50);
    connect(TimerMenu2, &QTimer::timeout, this, &frmTastenMenu2::TimerMenu2_Timer);
}

void frmTastenMenu2::TimerMenu2_Timer()
{
    // A notice the keys raise ("Gericht nicht gefunden", an amount too large) takes the keys typed
    // after them: an Enter among them would close it unread, the rest book unseen after it.
    const mdlAPI::Lesepflicht lesen(TimerMenu2, this);
    mdlAPI::TastenAbfragen(this, mdlAPI::BestellTasteAbfragen);
}

void frmTastenMenu2::TastenMenu2(const QVariant &VarTastenKey)
{
    // Nothing is typed or booked while the table is being sent.
    if (frmTastenMenu1::geladen() && frmTastenMenu1::instanz()->sendetGerade())
        return;
    // Of several keys with this code the one with the highest index.
    const QString code = VarTastenKey.toString();
    int taste = -1;
    for (int i = 0; i < cmdTastenMenu2.size(); ++i)
        if (tag(cmdTastenMenu2.at(i)) == code)
            taste = i;
    switch (taste) {
    case -1:
        return;
    case 0:
        ansichtWechseln();
        return;
    case 4:
    case 8:
        DatenEintragen(cmdTastenMenu2.at(taste)->text());
        txtPLU->clear();
        return;
    case 13:
        txtPLU->clear();
        return;
    case 15:
        DatenFinden();
        return;
    default:
        txtPLU->setText(txtPLU->text() + cmdTastenMenu2.at(taste)->text());
    }
}

void frmTastenMenu2::DatenFinden()
{
    const QString zeile = txtPLU->text();
    if (zeile.isEmpty() || mdlDatenbanken::Buchungssperre::ignoriert("Bestellzeile"))
        return;
    // Emptied first, whatever the booking comes to: a message box of the booking shows it empty.
    txtPLU->clear();
    mdlDatenbanken::ZeileBuchen(zeile);
}

void frmTastenMenu2::DatenEintragen(const QString &VarTastenText)
{
    if (mdlDatenbanken::Buchungssperre::ignoriert("Preistaste"))
        return;
    const QString zeile = txtPLU->text();
    txtPLU->clear();
    mdlDatenbanken::ZeileMitPreisBuchen(zeile, VarTastenText);
}

void frmTastenMenu2::ansichtWechseln()
{
    QPushButton *k = cmdTastenMenu2.at(0);
    if (k->text() == QLatin1String("Speise&karte")) {
        frmkarteAuswahl::instanz()->show();
        if (frmSchnellwahltaste::geladen())
            frmSchnellwahltaste::instanz()->hide();
        beschriften(k, QStringLiteral("Direktwahl"));
    } else {
        frmSchnellwahltaste::instanz()->show();
        if (frmkarteAuswahl::geladen())
            frmkarteAuswahl::instanz()->hide();
        beschriften(k, QStringLiteral("Speise&karte"));
    }
}

void frmTastenMenu2::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    if (Hauptfenster *m = Hauptfenster::instanz())
        m->TastenFarbeAbheben();
    MarkierteTaste = 13568;
}

bool frmTastenMenu2::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseMove) {
        const int i = cmdTastenMenu2.indexOf(qobject_cast<QPushButton *>(o));
        if (i >= 0) {
            Programmzustand::TastenFarbeAbgehoben = false;
            if (i != MarkierteTaste) {
                MarkierteTaste = i;
                tasteUnterMaus(cmdTastenMenu2, i);
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
