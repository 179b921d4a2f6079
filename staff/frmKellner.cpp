#include "frmKellner.h"

#include "Datenbank.h"
#include "Farben.h"
#include "MDIHauptmenu.h"
#include "Steuerelemente.h"
#include "frmRaum.h"

#include <QPointer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {
QPointer<frmKellner> s_instanz;
}

frmKellner *frmKellner::instanz()
{
    if (!s_instanz) {
        s_instanz = new frmKellner(MDIHauptmenu::instanz());
        s_instanz->setGeometry(frmRaum::instanz()->geometry());
    }
    return s_instanz;
}

bool frmKellner::geladen()
{
    return !s_instanz.isNull();
}

frmKellner::frmKellner(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmKellner"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    ListViewKellner = neu<QTreeWidget>(this, QStringLiteral("ListViewKellner"));
    ListViewKellner->setRootIsDecorated(false);
    ListViewKellner->setHeaderLabels({QStringLiteral("Mitarbeiter")});
}

void frmKellner::ListViewKellnerFuelen()
{
    ListViewKellner->clear();
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM Kellner ORDER BY rowid"));
        for (int z = 0; z < rs.anzahl(); ++z) {
            auto *item = new QTreeWidgetItem(ListViewKellner);
            item->setText(0, rs.wert(z, QStringLiteral("Mitarbeiter")).toString());
            item->setCheckState(0, rs.wert(z, QStringLiteral("Status")).toString() == QLatin1String("aktiviert")
                                       ? Qt::Checked
                                       : Qt::Unchecked);
        }
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

void frmKellner::ListViewKellnerSpeichern(const QString &VarName, int VarZeile, int, bool VarCheckBox)
{
    if (VarName != QLatin1String("ListItem"))
        return;
    try {
        Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("Kellner"), {}, {}, QStringLiteral("rowid"));
        rs.geheZu(VarZeile - 1);
        rs.setzen(QStringLiteral("Status"), VarCheckBox ? QStringLiteral("aktiviert") : QStringLiteral("deaktiviert"));
        rs.speichern();
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}
