#include "frmTastenMenu2.h"

#include "Farben.h"
#include "MDIHauptmenu.h"
#include "Steuerelemente.h"
#include "Tastaturabfrage.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Steuerelemente;

namespace {
QPointer<frmTastenMenu2> s_instanz;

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

frmTastenMenu2 *frmTastenMenu2::instanz()
{
    if (!s_instanz)
        s_instanz = new frmTastenMenu2(MDIHauptmenu::instanz());
    return s_instanz;
}

bool frmTastenMenu2::geladen()
{
    return !s_instanz.isNull();
}

frmTastenMenu2::frmTastenMenu2(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmTastenMenu2"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 400, 300);

    shpTastenMenu2 = rahmen(this, QStringLiteral("shpTastenMenu2"));
    shpTastenMenu2->setGeometry(rect());

    txtPLU = neu<QLineEdit>(this, QStringLiteral("txtPLU"));
    schrift(txtPLU, QStringLiteral("Arial"), 27.75);
    txtPLU->setGeometry(10, 10, 180, 50);

    for (int i = 0; i < 16; ++i) {
        auto *k = neu<QPushButton>(this, arrayName(QStringLiteral("cmdTastenMenu2"), i));
        beschriften(k, QString::fromUtf8(tasten[i].text));
        tag(k, QString::number(tasten[i].tag));
        schrift(k, QStringLiteral("Arial"), tasten[i].punkt);
        k->setFocusPolicy(Qt::NoFocus);
        Farben::hintergrund(k, Farben::TasteNormal);
        cmdTastenMenu2.append(k);
    }

    TimerMenu2 = new QTimer(this);
    TimerMenu2->setObjectName(QStringLiteral("TimerMenu2"));
    TimerMenu2->setInterval(50);
    connect(TimerMenu2, &QTimer::timeout, this, &frmTastenMenu2::TimerMenu2_Timer);
}

void frmTastenMenu2::TimerMenu2_Timer()
{
    mdlAPI::TastenAbfragen(mdlAPI::BestellTasteAbfragen);
}

void frmTastenMenu2::TastenMenu2(const QVariant &)
{
}

void frmTastenMenu2::DatenFinden()
{
}

void frmTastenMenu2::DatenEintragen(const QString &)
{
}
