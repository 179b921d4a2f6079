/*
 * Builds the bill document once, with a footer that carries the hospitality-expense note and a
 * block of framed boxes with labels. Rechnung fills it from the current station, table, waiter and
 * today's date and always prints when the table has lines. The reprint reads an archived bill's
 * lines and its stored date. Both go through ausfuellen, which sets the texts and then calls
 * blockAuslegen to place the boxes and labels again from Bezeichnung1.
 */
#include "checkout/ReportRechnung.h"

#include "checkout/Abschluss.h"
#include "checkout/Belege.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"

ReportRechnung &ReportRechnung::instanz()
{
    static ReportRechnung r;
    return r;
}

ReportRechnung::ReportRechnung() : m_bericht(QStringLiteral("ReportRechnung"))
{
    using B = Bericht;
    Belege::belegAufbauen(m_bericht, 3420, 3195, QStringLiteral("Rechnung"), 1455);
    B::Bereich &fuss = *m_bericht.bereich(B::Berichtsfuss);
    fuss.hoehe = 5760;
    const QString arial = QStringLiteral("Arial");
    const QFont klein = B::schriftart(arial, 8.25);
    fuss.bezeichnung(QStringLiteral("lblBeleg1"), {0, 2280, 3405, 240},
                     QStringLiteral("Angaben zum Nachweis der Höhe und der betrieblichen Veranlassung von Bewirtungs- "
                                    "Aufwendungen (Par.4 Abs.5 Ziff.2 EStG) ."),
                     klein)
        .waechst = true;
    fuss.bezeichnung(QStringLiteral("lblBeleg2"), {15, 2940, 2985, 210}, {}, klein).waechst = true;
    // The boxes stay empty frames so that the labels inside remain visible.
    fuss.bild(QStringLiteral("Symbol2"), {0, 3390, 1020, 900});
    fuss.bild(QStringLiteral("Symbol3"), {1020, 3390, 2400, 900});
    fuss.bild(QStringLiteral("Symbol4"), {0, 4290, 3420, 2700});
    fuss.bild(QStringLiteral("Symbol5"), {0, 6990, 3420, 900});
    fuss.bild(QStringLiteral("Symbol6"), {0, 7890, 3420, 900});
    fuss.bezeichnung(QStringLiteral("Bezeichnung1"), {45, 3390, 930, 300}, QStringLiteral("Tag der bewirtung"), klein)
        .waechst = true;
    fuss.bezeichnung(QStringLiteral("Bezeichnung2"), {45, 3840, 1155, 255}, {}, klein);
    fuss.bezeichnung(QStringLiteral("Bezeichnung3"), {1065, 3390, 2400, 300}, {}, klein);
    fuss.bezeichnung(QStringLiteral("Bezeichnung4"), {1065, 3840, 1950, 330}, {}, klein).waechst = true;
    fuss.bezeichnung(QStringLiteral("Bezeichnung5"), {45, 4290, 2025, 330}, {}, klein);
    fuss.bezeichnung(QStringLiteral("Bezeichnung6"), {45, 6990, 1995, 330}, {}, klein);
    fuss.bezeichnung(QStringLiteral("Bezeichnung7"), {45, 7890, 1635, 345}, {}, klein);
    fuss.bezeichnung(QStringLiteral("Bezeichnung8"), {1650, 7890, 1545, 315}, {}, klein);
}

bool ReportRechnung::Rechnung(const QString &TischRechnung, const QString &zahlungsart, const QString &gutschein)
{
    // Unlike Abrechnung, there is no switch here: when the lines can be bound, the bill is
    // printed.
    return Belege::binden(m_bericht, [&] { return Belege::tischZeilen(TischRechnung); }, [&](const Datensatz &zeilen) {
        // The header and date come from the program's current state and today's date.
        ausfuellen(Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                   Programmzustand::AngemeldeterKellner, Uhr::heute());
        Belege::zahlungSetzen(m_bericht, Belege::zahlung(zahlungsart, gutschein, Belege::summe(zeilen)));
        m_bericht.drucken();
    });
}

bool ReportRechnung::RechnungDetails(const QString &TischRechnung, const QString &VarZahlungsart,
                                     const QString &VarGutscheinNrLokal, const QString &VarGutscheinBetragLokal,
                                     const QString &VarBeleg, qint64 druckauftrag)
{
    return Abschluss::RechnungDetails(TischRechnung, VarZahlungsart, VarGutscheinNrLokal, VarGutscheinBetragLokal,
                                      VarBeleg, druckauftrag);
}

void ReportRechnung::DruckeRechnungVonUebersichtsrechnung(const QVariant &VarRegNrLokal)
{
    const std::optional<qint64> regNr = Belege::rechnungsnummer(VarRegNrLokal);
    if (!regNr)
        return; // no bill chosen: no lines
    Belege::binden(m_bericht, [&] { return Belege::rechnungZeilen(*regNr); }, [&](const Datensatz &zeilen) {
        // The hospitality took place on the day of the bill, not on the day of the reprint.
        QDate tag = QDate::fromString(
            Datenbank::instanz()
                .wert(QStringLiteral("SELECT Datum FROM Rechnungsuebersicht WHERE RegNr = ? ORDER BY ID LIMIT 1"), {*regNr})
                .toString(),
            QStringLiteral("yyyy-MM-dd"));
        // A missing date or one in another format falls back to today.
        if (!tag.isValid())
            tag = Uhr::heute();
        ausfuellen(zeilen.text(QStringLiteral("Station")), zeilen.text(QStringLiteral("Tisch")),
                   zeilen.text(QStringLiteral("Kellner")), tag);
        Belege::zahlungSetzen(m_bericht, Belege::zahlungDerRechnung(*regNr));
        m_bericht.drucken();
    });
}

void ReportRechnung::ausfuellen(const QString &station, const QString &tisch, const QString &kellner, const QDate &tag)
{
    Belege::logoPruefen();
    Belege::kopfSetzen(m_bericht, station, tisch, QStringLiteral("Es bediente Sie ") + kellner);
    // The tax number is read from the settings at every print, so a change shows on the next bill.
    m_bericht.element(QStringLiteral("lblBeleg2")).text =
        QStringLiteral("StIDNr. ") + Einstellungen::wert(Einstellungen::Steuernummer);
    // Bezeichnung1 is set again each time because blockAuslegen derives the whole block from it.
    m_bericht.element(QStringLiteral("Bezeichnung1")).text = QStringLiteral("Tag der bewirtung");
    m_bericht.element(QStringLiteral("Bezeichnung2")).text = tag.toString(QStringLiteral("dd.MM.yyyy"));
    // The block is laid out after the texts are set, on every print.
    blockAuslegen();
}

// The hospitality block is derived from Bezeichnung1 and the document width at every print.
void ReportRechnung::blockAuslegen()
{
    // The lambda returns references, so the assignments below change the document's own elements.
    auto e = [this](const char *name) -> Bericht::Element & { return m_bericht.element(QLatin1String(name)); };
    const Bericht::Element &b1 = e("Bezeichnung1");
    Bericht::Element &s2 = e("Symbol2"), &s3 = e("Symbol3"), &s4 = e("Symbol4"), &s5 = e("Symbol5"), &s6 = e("Symbol6");
    Bericht::Element &b2 = e("Bezeichnung2"), &b3 = e("Bezeichnung3"), &b4 = e("Bezeichnung4"), &b5 = e("Bezeichnung5"),
                     &b6 = e("Bezeichnung6"), &b7 = e("Bezeichnung7"), &b8 = e("Bezeichnung8");

    // With Bezeichnung1 at {45, 3390, 930, 300}: Symbol2 starts at the top 3390 and is 930 + 2·45
    // = 1020 wide and 900 high. Bezeichnung2 sits at 3390 + 450 = 3840.
    s2.oben = b1.oben;
    s2.links = 0;
    s2.breite = b1.breite + 2 * b1.links;
    s2.hoehe = 3 * b1.hoehe;
    b2.links = b1.links;
    b2.oben = b1.oben + b1.hoehe * 3 / 2;
    s3.oben = s2.oben;
    s3.links = s2.breite + s2.links;
    // Symbol3 takes the rest of the document width, starting where Symbol2 ends (1020). Its label
    // starts 45 further in, at 1065.
    s3.breite = m_bericht.breite() - s2.breite;
    s3.hoehe = s2.hoehe;
    b3.oben = b1.oben;
    b3.links = s2.breite + b1.links;
    b3.text = QStringLiteral("Ort der Bewirtung");
    b4.links = b3.links;
    b4.oben = b2.oben;
    b4.text = Einstellungen::wert(Einstellungen::Firmenname);
    // Symbol4 starts under the top row (3390 + 900 = 4290), spans both boxes and is three times as
    // high (2700).
    s4.oben = s2.hoehe + s2.oben;
    s4.links = s2.links;
    s4.breite = s3.breite + s2.breite;
    s4.hoehe = 3 * s2.hoehe;
    b5.oben = s4.oben;
    b5.links = b1.links;
    b5.text = QStringLiteral("Bewirtete Person(en)");
    s5.oben = s4.hoehe + s4.oben;
    s5.links = s4.links;
    s5.breite = s4.breite;
    // Symbol5 and Symbol6 are a third of Symbol4's height (900 in the example), stacked at 6990
    // and 7890.
    s5.hoehe = s4.hoehe / 3;
    b6.oben = s5.oben;
    b6.links = b1.links;
    b6.text = QStringLiteral("Anlaß der Bewirtung");
    s6.oben = s5.hoehe + s5.oben;
    s6.links = s5.links;
    s6.breite = s5.breite;
    s6.hoehe = s5.hoehe;
    b7.oben = s6.oben;
    b7.links = b1.links;
    b7.text = QStringLiteral("Ort, Datum");
    b8.oben = b7.oben;
    // The signature label has a fixed left edge that does not follow Bezeichnung1.
    b8.links = 1650;
    b8.text = QStringLiteral("Unterschrift");
}
