#include "reports/ReportKellnerBericht.h"

#include "checkout/Belege.h"
#include "common/Berichtsindizes.h"
#include "common/Datenbank.h"
#include "common/Hauptfenster.h"
#include "common/Namen.h"
#include "reports/Berichtsdaten.h"
#include "reports/frmBerichte.h"

#include <QSet>

ReportKellnerBericht &ReportKellnerBericht::instanz()
{
    static ReportKellnerBericht r;
    return r;
}

ReportKellnerBericht::ReportKellnerBericht() : m_bericht(QStringLiteral("ReportKellnerBericht"))
{
    using B = Bericht;
    const QString arial = QStringLiteral("Arial");
    Berichtsdaten::kopfAnlegen(m_bericht, {2265, {0, 0, 3795, 500}, {0, 915, 3800, 225}, {0, 1425, 3800, 390},
                                           {15, 1800, 3800, 225}},
                               QStringLiteral("Kellnerbericht"));
    B::Bereich &d = m_bericht.bereichAnlegen(B::Detail, QStringLiteral("Bereich1"), 1470);
    d.bezeichnung(QStringLiteral("lblKellner"), {0, 75, 930, 300}, QStringLiteral("Kellner:"), B::schriftart(arial, 11.25, true));
    d.textfeld(QStringLiteral("txtKellner"), {1155, 75, 2055, 300}, QStringLiteral("Kellner"), B::schriftart(arial, 11.25, true));
    d.bezeichnung(QStringLiteral("lblOffen"), {160, 375, 2070, 240}, QStringLiteral("Offene Rechnungen"),
                  B::schriftart(arial, 11.25));
    d.textfeld(QStringLiteral("txtOffen"), {2670, 375, 1125, 240}, QStringLiteral("Offen"), B::schriftart(arial, 11.25),
               Qt::AlignRight, Belege::Zahl);
    d.bezeichnung(QStringLiteral("lblKassiert"), {160, 615, 1545, 240}, QStringLiteral("Kassiert"), B::schriftart(arial, 11.25));
    d.textfeld(QStringLiteral("txtKassiert"), {2700, 615, 1110, 240}, QStringLiteral("Kassiert"),
               B::schriftart(arial, 11.25), Qt::AlignRight, Belege::Zahl);
    d.bezeichnung(QStringLiteral("lblStorno"), {160, 1035, 795, 240}, QStringLiteral("Stornos"), B::schriftart(arial, 11.25));
    // In the figure column under the other two, on its label's line.
    d.textfeld(QStringLiteral("txtStorno"), {2700, 1035, 1110, 240}, QStringLiteral("Stornos"), B::schriftart(arial, 11.25),
               Qt::AlignRight);
    B::Bereich &f = m_bericht.bereichAnlegen(B::Berichtsfuss, QStringLiteral("Bereich5"), 825);
    f.linie(QStringLiteral("Linie1"), {15, 0, 3360, 0});
    f.bezeichnung(QStringLiteral("lblTotal"), {0, 240, 930, 330}, QStringLiteral("TOTAL"), B::schriftart(arial, 12, true));
    f.bezeichnung(QStringLiteral("lblSummeBrutto"), {2175, 240, 1635, 330}, {}, B::schriftart(arial, 12, true),
                  Qt::AlignRight);
    Berichtsdaten::platzieren(m_bericht);
}

void ReportKellnerBericht::BerichtAlleKellner(const QVariant &VarDatum1, const QVariant &VarDatum2)
{
    bericht(nullptr, VarDatum1, VarDatum2);
}

void ReportKellnerBericht::BerichtEinKellner(const QString &VarEinKellner, const QVariant &VarDatum1,
                                             const QVariant &VarDatum2)
{
    bericht(&VarEinKellner, VarDatum1, VarDatum2);
}

void ReportKellnerBericht::bericht(const QString *einKellner, const QVariant &VarDatum1, const QVariant &VarDatum2)
{
    try {
        Datenbank &db = Datenbank::instanz();
        const QDate von = Berichtsdaten::tag(VarDatum1), bis = Berichtsdaten::tag(VarDatum2);
        QVariantList parameter{von, bis};
        QString nurEiner;
        if (einKellner) {
            nurEiner = QStringLiteral(" AND ") + Namen::genau(QStringLiteral("Kellner"), *einKellner, parameter);
        }
        // Per day and waiter first, in the order of the report index (nothing to sort, no line
        // to read), then per waiter. A line keeps its waiter's name as signed in, so a person is
        // that very name: names that only look or fold alike ("Anna" and "Anna ", "Weiß" and
        // "WEISS") are other people. Settled lines come as the day sums of BerichtTage.
        auto summen = [&](const QString &tabelle, const char *betrag) {
            return db.abfrage(QStringLiteral("SELECT Kellner, SUM(Summe) AS Summe FROM "
                                             "(SELECT Kellner, SUM(%3) AS Summe FROM %1 "
                                             "WHERE Datum >= ? AND Datum <= ?%2 GROUP BY Datum, Kellner COLLATE BINARY) "
                                             "GROUP BY Kellner COLLATE BINARY")
                                  .arg(tabelle, nurEiner, QLatin1String(betrag)),
                              parameter);
        };
        Berichtsindizes::nachtragen();
        const Datensatz offen = summen(QStringLiteral("OffeneTische"), "BETRAG(GPREIS)");
        const Datensatz kassiert = summen(QStringLiteral("BerichtTage"), "Cent");
        const Datensatz storniert = summen(QStringLiteral("Stornos"), "BETRAG(GPREIS)");
        // A missing logo stops the report before the scratch table changes.
        Belege::logoPruefen();

        QVector<Berichtsdaten::Zeile> zeilen;
        if (einKellner) {
            zeilen.append({*einKellner, {}, {}, {}});
        } else {
            // Lines keep their waiter's name: people of the very same name share one row, which
            // shows all their numbers, and no row beside it claims a part of their money.
            const Datensatz kellner = db.abfrage(QStringLiteral("SELECT Mitarbeiter FROM Kellner ORDER BY ID"));
            QSet<QString> schon;
            for (int i = 0; i < kellner.anzahl(); ++i) {
                const QString name = kellner.wert(i, 0).toString();
                if (!schon.contains(name)) {
                    schon.insert(name);
                    zeilen.append({name, {}, {}, {}});
                }
            }
        }
        // A group whose waiter has no row is dropped.
        auto eintragen = [&](const Datensatz &s, std::optional<Betrag> Berichtsdaten::Zeile::*spalte, int vorzeichen) {
            for (int i = 0; i < s.anzahl(); ++i) {
                const QString name = s.wert(i, 0).toString();
                for (Berichtsdaten::Zeile &z : zeilen)
                    if (z.kellner == name) {
                        z.*spalte = (z.*spalte).value_or(Betrag()) + Betrag(s.wert(i, 1).toLongLong()) * vorzeichen;
                        break;
                    }
            }
        };
        eintragen(offen, &Berichtsdaten::Zeile::offen, 1);
        eintragen(kassiert, &Berichtsdaten::Zeile::kassiert, 1);
        eintragen(storniert, &Berichtsdaten::Zeile::stornos, -1);
        // Two people whose names read alike are told apart by their numbers.
        const Namen::Unterscheidung namen = Namen::Unterscheidung::ausKellner();
        for (Berichtsdaten::Zeile &z : zeilen)
            z.kellner = namen.angezeigt(z.kellner);

        const Datensatz tabelle = Berichtsdaten::staffeln(zeilen);
        const Betrag total = Berichtsdaten::summeOffenUndKassiert();

        m_bericht.datenSetzen(tabelle);
        Berichtsdaten::kopfFuellen(m_bericht, VarDatum1, VarDatum2);
        m_bericht.element(QStringLiteral("lblSummeBrutto")).text = total.waehrung();

        const bool vorschau = !einKellner || (frmBerichte::geladen() && !frmBerichte::instanz()->isHidden());
        if (vorschau)
            m_bericht.vorschau(Hauptfenster::instanz());
        else
            m_bericht.drucken();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    } catch (const DruckFehler &f) {
        Belege::fehlerZeigen(f);
    }
}
