/*
 * Shared pieces of the bill documents built on Bericht. belegAufbauen lays out header, detail band
 * and footer; kopfSetzen fills the header; binden reads lines through the caller's function, turns
 * them into rows with datenSetzen and then lets the caller fill the rest. The payment beside the
 * total comes from zahlung at a settlement or from zahlungDerRechnung for an archived bill, and
 * zahlungSetzen writes it into the labels, both using zahlungsartText to name the kind.
 * tischZeilen and rechnungZeilen are the two sources of lines. summe adds Menge x EPREIS the way
 * datenSetzen does, but it skips unreadable prices instead of throwing.
 */
#include "checkout/Belege.h"
#include "checkout/Abschluss.h"
#include "checkout/Umbuchung.h"

#include "common/Betrag.h"
#include "common/Bilder.h"
#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"

namespace Belege {

void datenSetzen(Bericht &b, const Datensatz &zeilen)
{
    QStringList spalten = zeilen.spalten();
    // The index of the EPREIS column; every row's price text is read from it.
    const int gericht = zeilen.spalte(QStringLiteral("EPREIS"));
    const int menge = zeilen.spalte(QStringLiteral("Menge"));
    // Three computed columns go after the source columns, in the same order each row's values are
    // appended below.
    spalten << QStringLiteral("Einzelpreis") << QStringLiteral("SummeMenge") << QStringLiteral("SummeBrutto");
    QVector<QVector<QVariant>> werte;
    werte.reserve(zeilen.anzahl());
    Betrag gesamt;
    for (int i = 0; i < zeilen.anzahl(); ++i) {
        const QString preisText = zeilen.wert(i, gericht).toString();
        const std::optional<Betrag> preis = Betrag::lesen(preisText);
        // A single price that is no amount stops the whole document before any rows reach the
        // Bericht.
        if (!preis)
            throw Umwandlungsfehler(Umwandlungsfehler::TypenUnvertraeglich, QStringLiteral("Typen unverträglich"));
        const qint64 m = zeilen.wert(i, menge).toLongLong();
        // For example, EPREIS 2,50 and Menge 3 give SummeBrutto 7,50; the sum of these products is
        // the gross that net and VAT are split from.
        const Betrag brutto = *preis * m;
        gesamt += brutto;
        // Each row keeps its source values, then gets the price text as stored, the quantity as a
        // number and the gross as text.
        QVector<QVariant> z = zeilen.zeile(i);
        z << preisText << m << brutto.text();
        werte << z;
    }
    b.datenSetzen(spalten, werte);
    // The split is made on the exact gross of the whole bill, so the footer does not add up
    // rounded line values.
    nettoSetzen(b, gesamt, QStringLiteral("FunktionSummeNetto"), QStringLiteral("FunktionSummeMwSt"));
}

void nettoSetzen(Bericht &b, Betrag brutto, const QString &netto, const QString &mwst)
{
    // Net comes from Betrag::netto and the VAT is the difference, so net plus VAT always gives
    // brutto to the cent.
    const Betrag n = brutto.netto();
    for (const auto &[name, betrag] : {std::pair{netto, n}, std::pair{mwst, brutto - n}}) {
        Bericht::Element &e = b.element(name);
        // Each text is formatted with its own field's format, which is why these fields need no
        // data column.
        e.text = Bericht::formatieren(betrag.text(), e.format);
    }
}

void logoPruefen()
{
    QString fehler;
    // Existence is checked first so a missing file gets its own error; a file that exists but does
    // not load reports the loader's message.
    if (!Bilder::vorhanden(Logo))
        throw DruckFehler(DruckFehler::DateiNichtGefunden, QStringLiteral("Datei nicht gefunden: %1").arg(Logo));
    if (!Bilder::laden(Logo, &fehler).gueltig())
        throw DruckFehler(DruckFehler::UngueltigesBild, fehler);
}

QString jetzt()
{
    return Uhr::jetzt().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

void belegAufbauen(Bericht &b, int breite, int kopfHoehe, const QString &titel, int bedankenOben)
{
    using B = Bericht;
    b.breiteSetzen(breite);
    b.raenderSetzen(QMargins(200, 200, 23, 50));
    b.schriftSetzen(B::schriftart(QStringLiteral("Arial"), 8.25));
    const QString arial = QStringLiteral("Arial"), tahoma = QStringLiteral("Tahoma");

    // Top to bottom, the header holds logo, address, title, date, station and table, and waiter;
    // kopfSetzen later fills the empty texts by these names.
    B::Bereich &kopf = b.bereichAnlegen(B::Berichtskopf, QStringLiteral("Bereich4"), kopfHoehe);
    kopf.bild(QStringLiteral("Symbol1"), {0, 0, 3360, 1065}, Logo);
    // A long address wraps onto further lines and pushes the header down.
    kopf.bezeichnung(QStringLiteral("lblAdresse"), {0, 1065, 3405, 225}, {}, B::schriftart(arial, 8.25), Qt::AlignHCenter)
        .waechst = true;
    kopf.bezeichnung(QStringLiteral("lblAbrechnung"), {0, 1575, 3390, 390}, titel, B::schriftart(arial, 14.25, true),
                     Qt::AlignHCenter);
    kopf.bezeichnung(QStringLiteral("lblDatum"), {0, 2025, 3390, 225}, {}, B::schriftart(arial, 11.25), Qt::AlignHCenter);
    kopf.bezeichnung(QStringLiteral("lblStationUNDTisch"), {0, 2280, 3390, 225}, {}, B::schriftart(arial, 11.25, true),
                     Qt::AlignHCenter);
    kopf.bezeichnung(QStringLiteral("lblKellner"), {0, 2520, 3390, 225}, {}, B::schriftart(arial, 11.25), Qt::AlignHCenter);

    // Each line takes two rows: the dish on top (it may grow), then quantity, "x", unit price and
    // line gross.
    B::Bereich &detail = b.bereichAnlegen(B::Detail, QStringLiteral("Bereich1"), 600);
    detail.textfeld(QStringLiteral("txtGericht"), {30, 0, 3180, 225}, QStringLiteral("Gericht"), B::schriftart(tahoma, 11.25))
        .waechst = true;
    detail.textfeld(QStringLiteral("txtSummeMenge"), {0, 240, 360, 225}, QStringLiteral("SummeMenge"),
                    B::schriftart(tahoma, 11.25), Qt::AlignRight);
    detail.bezeichnung(QStringLiteral("lblProdukt"), {360, 225, 150, 225}, QStringLiteral("x"), B::schriftart(tahoma, 11.25));
    detail.textfeld(QStringLiteral("txtEPREIS"), {570, 240, 1680, 225}, QStringLiteral("Einzelpreis"),
                    B::schriftart(tahoma, 11.25), Qt::AlignLeft, Waehrung);
    detail.textfeld(QStringLiteral("txtSummeEPREIS"), {2505, 240, 870, 225}, QStringLiteral("SummeBrutto"),
                    B::schriftart(tahoma, 11.25), Qt::AlignRight, Zahl);

    // The footer's height follows the thank-you line, bedankenOben plus 255, which leaves room for
    // its 225-high label.
    B::Bereich &fuss = b.bereichAnlegen(B::Berichtsfuss, QStringLiteral("Bereich5"), bedankenOben + 255);
    fuss.linie(QStringLiteral("Linie1"), {15, 0, 3360, 0});
    fuss.bezeichnung(QStringLiteral("lblNetto"), {15, 75, 1065, 235}, QStringLiteral("Netto"), B::schriftart(tahoma, 11.25));
    // Net and VAT of the whole bill, not sums of rounded lines: datenSetzen fills them.
    fuss.summe(QStringLiteral("FunktionSummeNetto"), {2220, 90, 1155, 235}, QString(),
               B::schriftart(tahoma, 11.25), Qt::AlignRight, Zahl);
    fuss.bezeichnung(QStringLiteral("lblMwSt"), {0, 330, MwStBreite, 235}, QStringLiteral("Enthaltene MwSt. 19%"),
                     B::schriftart(tahoma, 11.25));
    fuss.summe(QStringLiteral("FunktionSummeMwSt"), {2235, 345, 1155, 240}, QString(),
               B::schriftart(tahoma, 11.25), Qt::AlignRight, Zahl);
    // The payment kind beside the total (zahlungSetzen); wide enough for "GUTSCHEIN".
    fuss.bezeichnung(QStringLiteral("lblBar"), {0, 810, 1700, 330}, QString(), B::schriftart(arial, 12, true));
    // Sums the SummeBrutto column in the currency format; zahlungSetzen reuses this element's
    // format for the voucher parts.
    fuss.summe(QStringLiteral("FunktionSummeBrutto"), {1725, 795, 1665, 360}, QStringLiteral("SummeBrutto"),
               B::schriftart(arial, 12, true), Qt::AlignRight, Waehrung);
    // A voucher with a cash rest: each part with its amount below the total (zahlungSetzen).
    fuss.bezeichnung(QStringLiteral("lblZahlteile"), {15, 1170, 1700, 235}, QString(), B::schriftart(tahoma, 11.25))
        .waechst = true;
    fuss.bezeichnung(QStringLiteral("lblZahlbetraege"), {1725, 1170, 1665, 235}, QString(), B::schriftart(tahoma, 11.25),
                     Qt::AlignRight)
        .waechst = true;
    fuss.bezeichnung(QStringLiteral("lblBedanken"), {0, bedankenOben, 3375, 225},
                     QStringLiteral("Vielen Dank für Ihren Besuch."), B::schriftart(tahoma, 9.75), Qt::AlignHCenter);
}

QString zahlungsartText(const QString &art)
{
    // The kind as the checkout and the overview write it: a voucher with its number or its cash
    // rest ("GUTSCHEIN  Nr 17", "GUTSCHEIN/BAR") is a voucher payment.
    if (art.startsWith(QLatin1String("GUTSCHEIN")))
        return QStringLiteral("GUTSCHEIN");
    // Only an exact "KARTE" or "BAR" passes unchanged; any other text, lowercase included, gives
    // an empty kind.
    if (art == QLatin1String("KARTE") || art == QLatin1String("BAR"))
        return art;
    return QString();
}

Zahlung zahlung(const QString &art, const QString &gutschein, Betrag gesamt)
{
    // A payment that is no voucher carries only its text, with neither part set.
    Zahlung z{art, {}, {}};
    if (zahlungsartText(art) != QLatin1String("GUTSCHEIN"))
        return z;
    // Stored the same way: the voucher amount, the rest in cash.
    if (const std::optional<Betrag> g = Abschluss::Gutscheinbetrag(gutschein)) {
        z.gutschein = *g;
        // For example, a total of 30,00 with a 50,00 voucher gives bar -20,00, the same split
        // RechnungDetails stores.
        z.bar = gesamt - *g;
    }
    return z;
}

Zahlung zahlungDerRechnung(qint64 regNr)
{
    // If several overview rows share the number, the first by ID is used.
    const Datensatz rs = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT Zahlungsart, BAR, KARTE, GUTSCHEIN FROM Rechnungsuebersicht WHERE RegNr = ? "
                       "ORDER BY ID LIMIT 1"),
        {regNr});
    // No such bill: an empty Zahlung, which zahlungSetzen prints with no kind.
    if (rs.leer())
        return {};
    Zahlung z;
    // A kind changed in the overview stands in its own column; else the amount columns tell it.
    z.art = rs.text(QStringLiteral("Zahlungsart"));
    const QString gutschein = rs.text(QStringLiteral("GUTSCHEIN"));
    // Checked in the order voucher, card, cash: a stored voucher amount outweighs the other
    // columns.
    if (z.art.isEmpty()) {
        if (!gutschein.isEmpty())
            z.art = QStringLiteral("GUTSCHEIN");
        else if (!rs.text(QStringLiteral("KARTE")).isEmpty())
            z.art = QStringLiteral("KARTE");
        else if (!rs.text(QStringLiteral("BAR")).isEmpty())
            z.art = QStringLiteral("BAR");
    }
    // A voucher keeps its parts as settled, also when the overview named the kind again; a bill
    // changed to a voucher from cash or card has no voucher amount and was paid by voucher whole.
    if (zahlungsartText(z.art) == QLatin1String("GUTSCHEIN") && !gutschein.isEmpty()) {
        // Read without Gutscheinbetrag's limits; an unreadable stored text leaves that part empty,
        // and zahlungSetzen then shows no parts.
        z.gutschein = Betrag::lesen(gutschein);
        z.bar = Betrag::lesen(rs.text(QStringLiteral("BAR")));
    }
    return z;
}

void zahlungSetzen(Bericht &b, const Zahlung &z)
{
    QString art = zahlungsartText(z.art), teile, betraege;
    // A cash part makes two parts: a rest paid in cash, or the change paid out in cash for a
    // voucher worth more than the bill, stored as a negative cash part and shown as stored, so
    // that no cash leaves the till without a document. Only a voucher worth the bill exactly
    // paid it alone.
    if (art == QLatin1String("GUTSCHEIN") && z.gutschein && z.bar && *z.bar != Betrag()) {
        // The parts appear only for a voucher kind with both parts read and a cash part other than
        // zero.
        art = QStringLiteral("GUTSCHEIN/BAR");
        const QString format = b.element(QStringLiteral("FunktionSummeBrutto")).format;
        // The sign picks the label: a positive cash part is a rest paid as BAR, a negative one is
        // RÜCKGELD, printed with its stored minus sign.
        teile = *z.bar > Betrag() ? QStringLiteral("GUTSCHEIN\nBAR") : QStringLiteral("GUTSCHEIN\nRÜCKGELD");
        // One line per part in both growing labels, so each amount stays level with its name.
        betraege = Bericht::formatieren(z.gutschein->text(), format) + QLatin1Char('\n')
                   + Bericht::formatieren(z.bar->text(), format);
    }
    // All three labels are written every time; when there is no split, teile and betraege are
    // empty and clear the part labels.
    b.element(QStringLiteral("lblBar")).text = art;
    b.element(QStringLiteral("lblZahlteile")).text = teile;
    b.element(QStringLiteral("lblZahlbetraege")).text = betraege;
}

Betrag summe(const Datensatz &zeilen)
{
    Betrag gesamt;
    const int preis = zeilen.spalte(QStringLiteral("EPREIS"));
    const int menge = zeilen.spalte(QStringLiteral("Menge"));
    // Unreadable prices are skipped here, where datenSetzen throws, so the two totals differ only
    // when such lines exist.
    for (int i = 0; i < zeilen.anzahl(); ++i)
        if (const std::optional<Betrag> p = Betrag::lesen(zeilen.wert(i, preis).toString()))
            gesamt += *p * zeilen.wert(i, menge).toLongLong();
    return gesamt;
}

void fehlerZeigen(const DruckFehler &f)
{
    FehlerZeigen(f.nummer(), f.text());
}

bool binden(Bericht &b, const std::function<Datensatz()> &lesen,
            const std::function<void(const Datensatz &)> &ausfuellen)
{
    // gefunden is set before datenSetzen and ausfuellen run, so a Laufzeitfehler from either shows
    // its message and the answer is still true.
    bool gefunden = false;
    try {
        const Datensatz zeilen = lesen();
        // No lines: false, with no message and nothing bound.
        if (zeilen.leer())
            return false;
        gefunden = true;
        datenSetzen(b, zeilen);
        ausfuellen(zeilen);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
    return gefunden;
}

Datensatz tischZeilen(const QString &tisch)
{
    const Umbuchung::Auswahl a =
        Umbuchung::TischZeilen(Programmzustand::AktuelleStation, tisch, Programmzustand::AktuellerTisch);
    // Lines ordered by IDWG first, then RegID, then ID.
    return Datenbank::instanz().abfrage(
        QStringLiteral("SELECT Gericht, EPREIS, Menge FROM OffeneTische WHERE ") + a.bedingung
            + QStringLiteral(" ORDER BY IDWG, RegID, ID"),
        a.parameter);
}

std::optional<qint64> rechnungsnummer(const QVariant &wert)
{
    bool ok = false;
    // The text is trimmed first: " 42 " gives 42, while an empty or non-numeric value (no row
    // chosen) gives nothing.
    const qint64 regNr = wert.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return regNr;
}

Datensatz rechnungZeilen(qint64 regNr)
{
    // The lines in ID order, with the station, table and waiter they were archived under.
    return Datenbank::instanz().abfrage(
        QStringLiteral("SELECT Station, Tisch, Kellner, Gericht, EPREIS, Menge FROM RechnungDetails "
                       "WHERE RegNr = ? ORDER BY ID"),
        {regNr});
}

void kopfSetzen(Bericht &b, const QString &station, const QString &tisch, const QString &kellnerZeile)
{
    // The date is the moment of printing, not the date the bill was settled.
    b.element(QStringLiteral("lblDatum")).text = jetzt();
    b.element(QStringLiteral("lblStationUNDTisch")).text = station + QStringLiteral("  -  Tisch: ") + tisch;
    b.element(QStringLiteral("lblKellner")).text = kellnerZeile;
    // The firm's address comes from the settings, and its label grows when the address is long.
    b.element(QStringLiteral("lblAdresse")).text = Einstellungen::wert(Einstellungen::Firmenadresse);
}

} // namespace Belege
