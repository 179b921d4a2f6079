/*
 * Writes the long menu into the till's database through the shared Datenbank instance. posten
 * lists one table's lines; buchen stores them as open or cancelled lines; abrechnen stores them as
 * a settled cash bill and then cancels them; speisekarte stores the group, its articles and its
 * keys; kellner stores the two waiters. buchen and abrechnen read their lines from posten on each
 * call, so the order of posten decides which dish an extra joins. speisekarte and kellner each run
 * inside one Transaktion that is committed at their end.
 */
#include "LangeKarte.h"

#include "common/Betrag.h"
#include "common/Datenbank.h"

namespace LangeKarte {

namespace {

// IDWG of the drink lines. speisekarte instead stores Speisen as the IDWG of every article.
const QString Getraenke = QStringLiteral("Getränke");
const QString Speisen = QStringLiteral("Speisen");

} // namespace

// Every cancelled amount is matched by a booking of the same amount: 99999999 cancels one of the
// two 999.990.187,07 lines, and the pairs 99999997, 99999996, 4711/4712, 815/816 and 42 each net
// to zero. What remains is one full line plus the 9.812,92 dish.
QList<Posten> posten()
{
    // 32767 x 30518,21 = 999.990.187,07; with 9.812,92 the table reaches SummeHoechstens.
    const QString einzel = QStringLiteral("30518,21");
    // Line amount of 32767 units at the unit price above. The cancellation below puts a minus
    // before this same text rather than computing a new one.
    const QString zeile = QStringLiteral("999990187,07");
    // Builds the extra's caption "+ 32767x " followed by Wort.
    const QString menge = QString::number(MengeHoechstens);
    // The extra (empty plu) has to come right after the 12345678 line, because buchen joins each
    // extra to the last line with an article number before it.
    return {
        {QStringLiteral("87654321"), MengeHoechstens, Wein, einzel, zeile, Getraenke},
        {QStringLiteral("12345678"), 1, Wort, QStringLiteral("9812,92"), QStringLiteral("9812,92"), Speisen},
        {QString(), MengeHoechstens, QStringLiteral("+ ") + menge + QStringLiteral("x ") + Wort, QStringLiteral("0,00"),
         QStringLiteral("0,00"), Speisen},
        {QStringLiteral("99999999"), -MengeHoechstens, Fruehstueck, einzel, QLatin1Char('-') + zeile, Speisen},
        {QStringLiteral("99999998"), MengeHoechstens, Fruehstueck, einzel, zeile, Speisen},
        {QStringLiteral("99999997"), 1, Wein, PreisHoechstens, PreisHoechstens, Getraenke},
        {QStringLiteral("99999997"), -1, Wein, PreisHoechstens, QLatin1Char('-') + PreisHoechstens, Getraenke},
        {QStringLiteral("99999996"), 2, Auslese, PreisHoechstens, QStringLiteral("199999,98"), Getraenke},
        {QStringLiteral("99999996"), -2, Auslese, PreisHoechstens, QStringLiteral("-199999,98"), Getraenke},
        {QStringLiteral("4711"), 1, WeinKlein, QStringLiteral("6,50"), QStringLiteral("6,50"), Getraenke},
        {QStringLiteral("4712"), -1, WeinGross, QStringLiteral("6,50"), QStringLiteral("-6,50"), Getraenke},
        {QStringLiteral("815"), 1, MitPommes, QStringLiteral("18,90"), QStringLiteral("18,90"), Speisen},
        {QStringLiteral("816"), -1, MitSpaetzle, QStringLiteral("18,90"), QStringLiteral("-18,90"), Speisen},
        {QStringLiteral("42"), 3, Roester, QStringLiteral("4,50"), QStringLiteral("13,50"), Speisen},
        {QStringLiteral("42"), -3, Roester, QStringLiteral("4,50"), QStringLiteral("-13,50"), Speisen},
    };
}

// Inserts one row per line of posten into tabelle, whose name is put into the SQL text, and
// returns the new row IDs in posten order. RegID links the rows: a dish gets its own ID and an
// extra gets its dish's ID.
QList<qint64> buchen(const QString &tabelle, const QString &station, const QString &tisch, const QString &bondrucker,
                     const QString &details, const QString &datum, const QString &kellner)
{
    Datenbank &db = Datenbank::instanz();
    QList<qint64> ids;
    // ID of the last dish written. An extra placed before any dish would be given RegID 0.
    qint64 gericht = 0;
    for (const Posten &p : posten()) {
        // An empty article number marks an extra. It is stored with 87654322 as PLU_ID, with no
        // quantity text, and with the RegID of the dish before it.
        const bool extra = p.plu.isEmpty();
        // Dish rows get a NULL RegID here, which is filled with their own ID once it is known.
        // Menge_Text is the quantity followed by x, for example 32767x or -1x. Extra is Ja for
        // extras and for the 12345678 line that carries the extra.
        db.ausfuehren(
            QStringLiteral("INSERT INTO %1 (RegID, Kellner, Station, Tisch, TischDetails, Stationsdrucker, Bondrucker, "
                           "IDWG, WG, PLU, PLU_ID, Menge, Menge_Text, Gericht, EPREIS, GPREIS, Extra, Kommentar, Datum, "
                           "Zeit) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                .arg(tabelle),
            {extra ? QVariant(gericht) : QVariant(), kellner, station, tisch, details,
             QStringLiteral("kein Drucker"), bondrucker, p.idwg, Gruppe, p.plu, extra ? QStringLiteral("87654322") : p.plu,
             p.menge, extra ? QString() : QString::number(p.menge) + QLatin1Char('x'), p.gericht, p.epreis, p.gpreis,
             extra || p.plu == QLatin1String("12345678") ? QStringLiteral("Ja") : QStringLiteral("Nein"),
             QStringLiteral("Nein"), datum, QStringLiteral("11:00:00")});
        // Read right after the INSERT and before the UPDATE, so it is this row's ID.
        const qint64 id = db.letzteId();
        if (!extra) {
            // A dish heads its own group with RegID = ID, and the extras that follow point at that
            // ID.
            db.ausfuehren(QStringLiteral("UPDATE %1 SET RegID = ID WHERE ID = ?").arg(tabelle), {id});
            gericht = id;
        }
        ids << id;
    }
    return ids;
}

// Stores the lines under regNr as a bill that Kellner settled at 12:00:00. It then books the same
// lines into Stornos for the same station and table through buchen.
void abrechnen(qint64 regNr, const QString &station, const QString &tisch, const QString &datum)
{
    Datenbank &db = Datenbank::instanz();
    // Adds up the line amounts; with the figures from posten this comes to SummeHoechstens.
    Betrag summe;
    for (const Posten &p : posten()) {
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungDetails (RegNr, Station, Tisch, Kellner, IDWG, WG, Menge, PLU, "
                                     "Gericht, EPREIS, GPREIS, Datum, Zeit) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      {regNr, station, tisch, Kellner, p.idwg, Gruppe, p.menge, p.plu, p.gericht, p.epreis,
                       p.gpreis, datum, QStringLiteral("12:00:00")});
        summe += Betrag::ausText(p.gpreis);
    }
    // The whole sum goes into both BAR and Gesamt, with KARTE and GUTSCHEIN empty, so the bill
    // reads as paid entirely in cash.
    db.ausfuehren(QStringLiteral("INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, "
                                 "KARTE, GUTSCHEIN, Beleg, Gesamt) VALUES (?,?,?,?,?,?,?,'','','Rechnung',?)"),
                  {regNr, datum, QStringLiteral("12:00:00"), station, Kellner, tisch, summe.text(), summe.text()});
    // The cancellations reuse buchen but name Kellner as the booking waiter instead of its
    // default.
    buchen(QStringLiteral("Stornos"), station, tisch, QStringLiteral("Küchendrucker"), QStringLiteral("Alt"), datum, Kellner);
}

// Adds the group Gruppe, its articles, one main key row and six rows of article keys, all inside
// one Transaktion.
void speisekarte()
{
    Datenbank &db = Datenbank::instanz();
    Transaktion t;
    // Group row with IDWG Speise, no station printer, and bons going to the kitchen printer.
    db.ausfuehren(QStringLiteral("INSERT INTO Warengruppe (WG, IDWG, Stationsdrucker, Bondrucker) VALUES (?, ?, ?, ?)"),
                  {Gruppe, QStringLiteral("Speise"), QStringLiteral("kein Drucker"), QStringLiteral("Küchendrucker")});
    // Every article costs PreisHoechstens at 19 % VAT. extras says whether the article takes
    // extras and is stored as 1 or 0.
    const auto gericht = [&](const QString &plu, const QString &name, const QString &wg, bool extras) {
        db.ausfuehren(QStringLiteral("INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, "
                                     "Stationsdrucker, Bondrucker) VALUES (?,?,?,?,?,?,?,?,?)"),
                      {plu, name, PreisHoechstens, QStringLiteral("19"), wg, Speisen, extras ? 1 : 0,
                       QStringLiteral("kein Drucker"), QStringLiteral("Küchendrucker")});
    };
    // Articles 99999999 and 12345678 take extras. 87654322 and 87654323, in group Extra, are the
    // extras themselves, and 87654322 is the PLU_ID that buchen gives an extra.
    gericht(QStringLiteral("87654321"), Wein, Gruppe, false);
    gericht(QStringLiteral("99999999"), Fruehstueck, Gruppe, true);
    gericht(QStringLiteral("12345678"), Wort, Gruppe, true);
    gericht(QStringLiteral("87654322"), Wort, QStringLiteral("Extra"), false);
    gericht(QStringLiteral("87654323"), Fruehstueck, QStringLiteral("Extra"), false);
    gericht(QStringLiteral("4711"), WeinKlein, Gruppe, false);
    gericht(QStringLiteral("4712"), WeinGross, Gruppe, false);
    gericht(QStringLiteral("815"), MitPommes, Gruppe, false);
    gericht(QStringLiteral("816"), MitSpaetzle, Gruppe, false);
    gericht(QStringLiteral("99999996"), Auslese, Gruppe, false);
    gericht(QStringLiteral("42"), Roester, Gruppe, false);

    // The new main key goes into the row after all existing ones: COUNT(*) + 1, which is 1 on an
    // empty table.
    const qint64 reihe = db.abfrage(QStringLiteral("SELECT COUNT(*) FROM WarengruppeTasten")).wert(0, 0).toLongLong() + 1;
    db.ausfuehren(QStringLiteral("INSERT INTO WarengruppeTasten (WG, Tastenreihe) VALUES (?, ?)"), {Gruppe, reihe});
    // The columns are WG followed by SPn, SPnPLU and SPnFarbe for n = 1 to 5, sixteen in all,
    // which matches the sixteen values each row collects.
    QStringList spalten = {QStringLiteral("WG")};
    for (int c = 1; c <= 5; ++c)
        spalten << QStringLiteral("SP%1").arg(c) << QStringLiteral("SP%1PLU").arg(c) << QStringLiteral("SP%1Farbe").arg(c);
    // Captions and article numbers pair up by index, and both lists hold eight entries.
    const QStringList texte = {Wein, Fruehstueck, Wort, Auslese, Roester, QStringLiteral("Kaiserschmarrn"),
                               QStringLiteral("Ochsenschwanzsuppe"), QStringLiteral("Apfelschorle 0,2 l")};
    const QStringList nummern = {QStringLiteral("87654321"), QStringLiteral("99999999"), QStringLiteral("12345678"),
                                 QStringLiteral("99999996"), QStringLiteral("42"),       QStringLiteral("43"),
                                 QStringLiteral("44"),       QStringLiteral("45")};
    // Six rows of five keys, indexed r·5 + c. The eight captions fill row 0 and the first three
    // keys of row 1 (i = 5, 6, 7); the other 22 keys stay empty.
    for (int r = 0; r < 6; ++r) {
        QVariantList werte = {Gruppe};
        for (int c = 0; c < 5; ++c) {
            const int i = r * 5 + c;
            const bool belegt = i < texte.size();
            // Empty keys get an empty caption, an empty number and a colour value of their own.
            werte << (belegt ? texte.at(i) : QString()) << (belegt ? nummern.at(i) : QString())
                  << qint64(belegt ? 0x00C0FFFF : 0x8000000F);
        }
        // One placeholder per column, so the statement always matches the column list.
        QStringList fragen;
        for (int k = 0; k < spalten.size(); ++k)
            fragen << QStringLiteral("?");
        db.ausfuehren(QStringLiteral("INSERT INTO ArtikelTasten (%1) VALUES (%2)").arg(spalten.join(QLatin1Char(',')),
                                                                                  fragen.join(QLatin1Char(','))),
                      werte);
    }
    t.commit();
}

// Stores Kellner and KellnerZwei as activated employees who share one street, town, phone numbers
// and e-mail address, with empty Pin1 and Pin2.
void kellner()
{
    // The first and last names at the same index, joined by a blank, give that row's Mitarbeiter
    // value: index 0 gives Kellner and index 1 gives KellnerZwei.
    const QStringList vornamen{QStringLiteral("Maximiliane-Josephine"), QStringLiteral("Hans-Jürgen")};
    const QStringList nachnamen{QStringLiteral("von Hohenzollern-Sigmaringen"), QStringLiteral("Müller-Lüdenscheidt-Großkopf")};
    Transaktion t;
    for (int i = 0; i < 2; ++i)
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO Kellner (Status, Mitarbeiter, Nachname, Vorname, Straße, Ort, Land, Telefon, Mobil, "
                           "Email, Pin1, Pin2) VALUES ('aktiviert', ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '')"),
            {i == 0 ? Kellner : KellnerZwei, nachnamen.at(i), vornamen.at(i),
             QStringLiteral("Hauptstraße der Fürstlichen Residenz 123a"),
             QStringLiteral("Sankt Georgen im Schwarzwald-Oberkirnach"), QStringLiteral("Bundesrepublik Deutschland"),
             QStringLiteral("+49 7724 1234567-890"), QStringLiteral("+49 171 98765432-10"),
             QStringLiteral("maximiliane-josephine.von-hohenzollern@gasthaus-zur-goldenen-gans.de")});
    t.commit();
}

} // namespace LangeKarte
