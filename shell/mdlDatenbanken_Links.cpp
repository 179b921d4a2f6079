/*
 * Builds the navigation panel's links from the database, one button per row of a query, labelled
 * with that row's value in the given column and stacked below the button before it. Station links
 * are shown here; administration links also keep their text as tag and are not shown here.
 */
#include "shell/mdlDatenbanken_Links.h"

#include "common/Datenbank.h"
#include "common/Lage.h"
#include "common/Steuerelemente.h"
#include "shell/frmLink.h"

#include <QLabel>
#include <QToolButton>

namespace mdlDatenbanken {

namespace {

// Link 1 starts three heading heights down; each further link 1.5 link heights below the last.
void linksAnlegen(const QString &sql, const QString &spalte, bool verwaltung)
{
    frmLink *link = frmLink::instanz();
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(sql);
        for (int z = 0; z < rs.anzahl(); ++z) {
            const QString text = rs.wert(z, spalte).toString();
            QVector<QToolButton *> &liste = verwaltung ? link->cmdVerwaltungLink : link->cmdStationenLink;
            QToolButton *neu = link->linkAnlegen(verwaltung);
            // liste is read after linkAnlegen, and a size of 2 is taken as the first link, placed
            // three heading heights down; any other goes below the button at size-2, so one 40
            // high at top 120 puts the next at 120 + 40 + 20 = 180.
            if (liste.size() == 2) {
                Lage::oben(neu, 3 * Lage::hoehe(link->lblOberflaecheLink1));
            } else {
                QToolButton *vorher = liste.at(liste.size() - 2);
                Lage::oben(neu, Lage::oben(vorher) + Lage::hoehe(vorher) + Lage::hoehe(vorher) / 2);
            }
            if (verwaltung)
                Steuerelemente::tag(neu, text);
            else
                neu->show();
            Steuerelemente::beschriften(neu, text);
        }
    } catch (const Laufzeitfehler &f) {
        // A failing query or read shows the error; links made before it stay in place.
        FehlerZeigen(f);
    }
}

} // namespace

void StationenLaden()
{
    linksAnlegen(QStringLiteral("SELECT * FROM Stationen ORDER BY rowid"), QStringLiteral("Station"), false);
}

void VerwaltungLaden()
{
    linksAnlegen(QStringLiteral("SELECT * FROM Verwaltung ORDER BY ID"), QStringLiteral("Verwaltung"), true);
}

} // namespace mdlDatenbanken
