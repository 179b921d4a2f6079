/*
 * Settles a table's bill. Pruefen reads the open lines picked by Umbuchung::TischZeilen and checks
 * each line's EPREIS and GPREIS, a voucher amount when the payment is a voucher, and the total
 * against its limit; on the first problem it shows a message and answers false. RechnungDetails
 * calls Pruefen first. Inside one Transaktion it then re-reads the lines, takes the next RegNr,
 * stores a notice for lines never printed, copies the lines into RechnungDetails, deletes them
 * from OffeneTische, writes the overview row with the payment split and gives the print record its
 * number. A Laufzeitfehler thrown before t.commit() goes to FehlerZeigen and the answer is false.
 */
#include "checkout/Abschluss.h"

#include "checkout/Umbuchung.h"
#include "common/Datenbank.h"
#include "common/Druckauftrag.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"

#include <QRegularExpression>

namespace Abschluss {
namespace {

// New lines on the bill: their ticket was never taken (see Umbuchung::AllesUmbuchen). The settled
// bill takes them off the counter's and the kitchen's road, which the waiter must learn even when
// the till ends right after the commit: the notice is stored with the bill. The send's notice said
// that what is settled before that table's next send does not print; this names it.
void neueVermerken(Datenbank &db, const Umbuchung::Auswahl &a, const QString &station, qint64 regNr)
{
    // Only the selection's lines still marked 'Neu' in TischDetails, in ID order, so the notice
    // lists them as they were entered.
    const Datensatz neu =
        db.abfrage(QStringLiteral("SELECT Menge_Text, Gericht FROM OffeneTische WHERE ") + a.bedingung
                       + QStringLiteral(" AND TischDetails = 'Neu' ORDER BY ID"),
                   a.parameter);
    // Without new lines no notice is stored.
    if (neu.leer())
        return;
    QStringList posten;
    // Each line becomes "Menge_Text Gericht", trimmed so that an empty quantity or dish leaves no
    // stray space.
    for (int i = 0; i < neu.anzahl(); ++i)
        posten << QStringLiteral("%1 %2").arg(neu.wert(i, 0).toString(), neu.wert(i, 1).toString()).trimmed();
    // One line picks the singular forms ("stand", "Es steht", "ist", "es wird"); two or more lines
    // pick the plural ones.
    const bool eins = posten.size() == 1;
    // Written through the caller's db while its transaction is open, so the notice is committed
    // together with the bill it names.
    Druckauftrag::hinweisVormerken(
        db, QStringLiteral("Tisch %1 (%2): %3 %4 auf keinem Bon, der Druckdienst hat den Bon nicht erhalten. %5 auf der "
                           "Rechnung Nr. %6 und %7 damit abgerechnet: %8 nicht mehr gedruckt. "
                           "Bitte Theke oder Küche Bescheid geben.")
                .arg(Programmzustand::AktuellerTisch, station, posten.join(QStringLiteral(", ")),
                     eins ? QStringLiteral("stand") : QStringLiteral("standen"),
                     eins ? QStringLiteral("Es steht") : QStringLiteral("Sie stehen"), QString::number(regNr),
                     eins ? QStringLiteral("ist") : QStringLiteral("sind"),
                     eins ? QStringLiteral("es wird") : QStringLiteral("sie werden")));
}

} // namespace

// Comparisons are exact and case-sensitive: "bar" is Andere, and a numbered voucher needs the two
// spaces before "Nr", so "GUTSCHEIN Nr 5" is Andere too.
Zahlart ZahlartAus(const QString &VarZahlungsart)
{
    if (VarZahlungsart == QLatin1String("BAR"))
        return Zahlart::Bar;
    if (VarZahlungsart == QLatin1String("KARTE"))
        return Zahlart::Karte;
    if (VarZahlungsart == QLatin1String("GUTSCHEIN") || VarZahlungsart.startsWith(QLatin1String("GUTSCHEIN  Nr ")))
        return Zahlart::Gutschein;
    return Zahlart::Andere;
}

std::optional<Betrag> Gutscheinbetrag(const QString &text)
{
    // After trimming, 1 to 9 digits, optionally a comma and 1 or 2 decimals: "10", "10,5" and
    // "10,50" pass, while "10.50", "-5" and "10,505" do not; the pattern is compiled once.
    static const QRegularExpression muster(QStringLiteral("^\\d{1,9}(,\\d{1,2})?$"));
    if (!muster.match(text.trimmed()).hasMatch())
        return std::nullopt;
    // Read from the text as given; a failed read or an amount above PreisHoechstens also answers
    // nothing.
    const std::optional<Betrag> b = Betrag::lesen(text);
    if (!b || *b > Betrag::PreisHoechstens)
        return std::nullopt;
    return b;
}

bool Pruefen(const QString &TischRechnung, const QString &VarZahlungsart, const QString &VarGutscheinBetragLokal)
{
    try {
        // Uses the same selection as RechnungDetails, so the check sees the lines the settlement
        // will archive.
        const Umbuchung::Auswahl a =
            Umbuchung::TischZeilen(Programmzustand::AktuelleStation, TischRechnung, Programmzustand::AktuellerTisch);
        const Datensatz zeilen = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Gericht, EPREIS, GPREIS FROM OffeneTische WHERE ") + a.bedingung
                + QStringLiteral(" ORDER BY ID"),
            a.parameter);
        // An empty bill is no error: its document finds no lines and nothing happens.
        if (zeilen.leer())
            return true;
        // The voucher amount matters only for a voucher payment; for cash, card or an unknown text
        // VarGutscheinBetragLokal is not looked at.
        if (ZahlartAus(VarZahlungsart) == Zahlart::Gutschein && !Gutscheinbetrag(VarGutscheinBetragLokal)) {
            Meldung::hinweis(QStringLiteral("Der Gutscheinbetrag \"%1\" ist ungültig. Bitte wählen Sie GUTSCHEIN erneut "
                                            "und geben Sie den Betrag mit höchstens zwei Nachkommastellen ein "
                                            "(z. B. 10 oder 10,50; höchstens %2). Die Rechnung wurde nicht abgeschlossen.")
                                 .arg(VarGutscheinBetragLokal, Betrag::PreisHoechstens.text()));
            return false;
        }
        Betrag gesamt;
        for (int i = 0; i < zeilen.anzahl(); ++i) {
            // Both prices of every line must read as amounts; the first bad one is named with its
            // line's Gericht.
            for (const char *spalte : {"EPREIS", "GPREIS"}) {
                const QString betrag = zeilen.wert(i, QLatin1String(spalte)).toString();
                if (!Betrag::lesen(betrag)) {
                    Meldung::hinweis(QStringLiteral("Der Betrag \"%1\" der Zeile \"%2\" ist ungültig. "
                                                    "Die Rechnung wurde nicht abgeschlossen.")
                                         .arg(betrag, zeilen.wert(i, QStringLiteral("Gericht")).toString()));
                    return false;
                }
            }
            // Only GPREIS counts toward the total; reading it again cannot fail after the loop
            // above accepted it.
            gesamt += *Betrag::lesen(zeilen.wert(i, QStringLiteral("GPREIS")).toString());
        }
        // The result of hoechstens is not used, so this step can stop the settlement only by
        // throwing, which the catch below turns into a message and false.
        gesamt.hoechstens(Betrag::SummeHoechstens, QStringLiteral("Die Rechnung"));
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

bool RechnungDetails(const QString &TischRechnung, const QString &VarZahlungsart,
                     const QString & /*VarGutscheinNrLokal: neither used nor stored*/,
                     const QString &VarGutscheinBetragLokal, const QString &VarBeleg, qint64 druckauftrag)
{
    // The check runs before the transaction opens, so a bad voucher amount or price stops the
    // settlement before anything is written.
    if (!Pruefen(TischRechnung, VarZahlungsart, VarGutscheinBetragLokal))
        return false;
    const QString &station = Programmzustand::AktuelleStation;
    try {
        Datenbank &db = Datenbank::instanz();
        // Every read and write below runs in this transaction; only t.commit() at the end makes
        // them final, and an early return or a throw never reaches it.
        Transaktion t;
        // On "Zahlen" only the lines that came from the open table.
        const Umbuchung::Auswahl a = Umbuchung::TischZeilen(station, TischRechnung, Programmzustand::AktuellerTisch);
        const Datensatz zeilen =
            db.abfrage(QStringLiteral("SELECT GPREIS FROM OffeneTische WHERE ") + a.bedingung, a.parameter);
        // The lines vanished after Pruefen accepted them: false, with no message.
        if (zeilen.leer())
            return false;
        Betrag gesamt;
        // ausText rather than lesen, because Pruefen has already accepted these prices.
        for (int i = 0; i < zeilen.anzahl(); ++i)
            gesamt += Betrag::ausText(zeilen.wert(i, 0).toString());

        // Taken inside the transaction, so no other bill can have it.
        const qint64 regNr = db.wert(QStringLiteral("SELECT MAX(RegNr) FROM Rechnungsuebersicht")).toLongLong() + 1;
        // An empty Rechnungsuebersicht gives a NULL MAX, read as 0, so the first bill is number 1.
        // The notice is written before the copy and delete below take the 'Neu' lines out of
        // OffeneTische.
        neueVermerken(db, a, station, regNr);

        // Copies the lines in ID order, putting the new number, the current table and the
        // logged-in waiter in place of the source columns. The three leading values match the
        // three leading placeholders and come before a.parameter.
        const qint64 kopiert = db.ausfuehren(
            QStringLiteral("INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, IDWG, WG, Stationsdrucker, "
                           "Bondrucker, Menge, PLU, Gericht, EPREIS, GPREIS, Datum, Zeit) "
                           "SELECT ?, Station, ?, ?, IDWG, WG, Stationsdrucker, Bondrucker, Menge, PLU, Gericht, "
                           "EPREIS, GPREIS, Datum, Zeit FROM OffeneTische WHERE ") + a.bedingung + QStringLiteral(" ORDER BY ID"),
            QVariantList{regNr, Programmzustand::AktuellerTisch, Programmzustand::AngemeldeterKellner} + a.parameter);
        const qint64 geloescht =
            db.ausfuehren(QStringLiteral("DELETE FROM OffeneTische WHERE ") + a.bedingung, a.parameter);
        // The count read, the count copied and the count deleted must all agree. For example, 4
        // lines read but 5 copied means a line arrived in between; the throw keeps the commit from
        // being reached.
        if (kopiert != zeilen.anzahl() || geloescht != kopiert)
            throw DatenbankFehler(3021, QStringLiteral("Die Zeilen der Rechnung haben sich während des Abschlusses geändert."));

        // For Andere all three columns stay null; for a known kind the two unused columns get an
        // empty string.
        QVariant bar, karte, gutschein; // not written for an unknown payment text
        const QString leer = QStringLiteral("");
        switch (ZahlartAus(VarZahlungsart)) {
        case Zahlart::Bar:
            bar = gesamt.text();
            karte = gutschein = leer;
            break;
        case Zahlart::Karte:
            karte = gesamt.text();
            bar = gutschein = leer;
            break;
        case Zahlart::Gutschein: {
            // Pruefen has already accepted this amount for a voucher payment, so the optional
            // holds a value.
            const Betrag g = *Gutscheinbetrag(VarGutscheinBetragLokal);
            gutschein = g.text();
            // The rest of the total goes to BAR and can be negative: a total of 30,00 paid with a
            // 50,00 voucher stores BAR -20,00.
            bar = (gesamt - g).text();
            karte = leer;
            break;
        }
        case Zahlart::Andere:
            break;
        }
        // Gesamt is the GPREIS sum of the copied lines; the date and time are taken now, not from
        // the lines.
        db.ausfuehren(QStringLiteral("INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, "
                                     "BAR, KARTE, GUTSCHEIN, Beleg, Gesamt) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                      {regNr, Uhr::heute(), Uhr::zeit().toString(QStringLiteral("HH:mm:ss")), station,
                       Programmzustand::AngemeldeterKellner, Programmzustand::AktuellerTisch, bar, karte, gutschein,
                       VarBeleg, gesamt.text()});
        // A restart then knows that the bill of its document is stored.
        Druckauftrag::rechnungVermerken(db, druckauftrag, regNr);
        // The archive, the deletion, the notice and the print record's bill number all become
        // final together here.
        t.commit();
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

} // namespace Abschluss
