#include "frmTastenMenu1.h"

#include "Farben.h"
#include "MDIHauptmenu.h"
#include "Steuerelemente.h"

#include <QPointer>
#include <QPushButton>

using namespace Steuerelemente;

namespace {
QPointer<frmTastenMenu1> s_instanz;

struct Taste {
    const char *text;
    const char *tag;
    double punkt;
};

// The function keys' design; key 2 is a spare key without caption or code.
const Taste tasten[8] = {
    {"&Abmelden", "65", 12}, {"&Tisch schließen", "84", 12}, {"", "", 12},         {"&Umbuchen", "85", 12},
    {"&Extra", "69", 12},    {"&Storno", "83", 12},          {"&Zw. Summe", "90", 12}, {"T&OTAL", "79", 18},
};
} // namespace

frmTastenMenu1 *frmTastenMenu1::instanz()
{
    if (!s_instanz)
        s_instanz = new frmTastenMenu1(MDIHauptmenu::instanz());
    return s_instanz;
}

bool frmTastenMenu1::geladen()
{
    return !s_instanz.isNull();
}

frmTastenMenu1::frmTastenMenu1(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmTastenMenu1"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 400, 300);

    shpTastenMenu1 = rahmen(this, QStringLiteral("shpTastenMenu1"));
    shpTastenMenu1->setGeometry(rect());

    for (int i = 0; i < 8; ++i) {
        auto *k = neu<QPushButton>(this, arrayName(QStringLiteral("cmdTastenMenu1"), i));
        beschriften(k, QString::fromUtf8(tasten[i].text));
        tag(k, QString::fromLatin1(tasten[i].tag));
        schrift(k, QStringLiteral("Arial"), tasten[i].punkt);
        k->setFocusPolicy(Qt::NoFocus);
        Farben::hintergrund(k, Farben::TasteNormal);
        cmdTastenMenu1.append(k);
    }
}

void frmTastenMenu1::TastenMenu1(const QVariant &)
{
}

void frmTastenMenu1::BesetzteTische()
{
}
