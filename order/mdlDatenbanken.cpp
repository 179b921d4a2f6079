/*
 * Books, sends and cancels the lines of open tables in OffeneTische, each change in one
 * transaction. Bookings come from the keypad's order line, from a price key, or from chosen
 * extras. A new drink line of the same article and table can take the quantity of a later booking
 * instead of a new row. Sending turns a table's "Neu" lines into "Alt" lines and merges them into
 * matching sent lines. Cancellations go through StornosTemporaer into Stornos. A count of living
 * Buchungssperre objects blocks the booking of articles and extras while a table is being sent,
 * and lines still held by an open print job are left out of sending and moving.
 */
#include "order/mdlDatenbanken.h"

#include "common/Datenbank.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"
#include "common/Druckauftrag.h"

#include <QLoggingCategory>

namespace mdlDatenbanken {

namespace {

const QString Neu = QStringLiteral("Neu");
const QString Alt = QStringLiteral("Alt");
const QString Getraenke = QStringLiteral("Getränke");
const QString Ja = QStringLiteral("Ja");
const QString Nein = QStringLiteral("Nein");

bool nurZiffern(const QString &s)
{
    // An empty text is not a number. Only the ASCII digits 0 to 9 count, so a sign, a space or a
    // decimal comma fails.
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Date and time of a booking, read from the clock once.
struct Zeitpunkt {
    QString datum;
    QString zeit;
};

Zeitpunkt jetzt()
{
    // The clock is read once, so date and time belong to the same instant. The date is what
    // Geschaeftsdatum makes of that instant, not t.date().
    const QDateTime t = Uhr::jetzt();
    return {Geschaeftsdatum(t).toString(QStringLiteral("yyyy-MM-dd")), t.time().toString(QStringLiteral("HH:mm:ss"))};
}

// The number of living Buchungssperre objects. Nested locks add up, and booking stays blocked
// until the last one is destroyed.
int g_sperren = 0;

// Touches and keys ignored while a table is being sent, for the end-to-end tests:
// QT_LOGGING_RULES="pelde.buchung.debug=true".
Q_LOGGING_CATEGORY(buchungLog, "pelde.buchung", QtWarningMsg)

// A merged quantity beyond what a cancellation can take back is an overflow, as on the number pad.
int summeMenge(qint64 alt, int dazu)
{
    // The sum is taken in 64 bits, so it cannot wrap before the comparison. Anything above
    // MengeHoechstens throws an Umwandlungsfehler, which buchungGescheitert treats as bad input.
    const qint64 s = alt + dazu;
    if (s > MengeHoechstens)
        throw Umwandlungsfehler(Umwandlungsfehler::Ueberlauf, QStringLiteral("Überlauf"));
    return int(s);
}

// The price of an article as stored by the menu; a text that is no amount is refused by name.
std::optional<Betrag> artikelPreis(const Datensatz &artikel)
{
    const QString text = artikel.text(QStringLiteral("EPREIS"));
    const std::optional<Betrag> preis = Betrag::lesen(text);
    // The message says whether the article is an extra (WG "Extra") or a dish. The caller gets
    // nothing back and books nothing.
    if (!preis)
        Meldung::hinweis(QStringLiteral("Der Preis \"%1\" von \"%2\" (PLU %3) ist kein Betrag.\n"
                                        "%4 wurde nicht gebucht.")
                             .arg(text, artikel.text(QStringLiteral("Gericht")), artikel.text(QStringLiteral("PLU")),
                                  artikel.text(QStringLiteral("WG")) == QLatin1String("Extra")
                                      ? QStringLiteral("Das Extra") : QStringLiteral("Das Gericht")));
    return preis;
}

// A line's total; beyond the largest amount the overflow error, so nothing is written.
Betrag zeilenbetrag(const Betrag &preis, qint64 menge)
{
    // The product is capped at Betrag::SummeHoechstens. A larger total throws, and the message
    // names it "Die Position".
    return (preis * menge).hoechstens(Betrag::SummeHoechstens, QStringLiteral("Die Position"));
}

// Menge, Menge_Text and GPREIS of the current row for a quantity.
void mengeSetzen(Datensatz &zeile, qint64 menge, const Betrag &preis)
{
    // Only sets the fields on the current row; the caller must call speichern.
    zeile.setzen(QStringLiteral("Menge"), menge);
    zeile.setzen(QStringLiteral("Menge_Text"), QString::number(menge) + QLatin1Char('x'));
    zeile.setzen(QStringLiteral("GPREIS"), zeilenbetrag(preis, menge).text());
}

// Fields of a line by column name, in the order they are written.
using Felder = QList<std::pair<QString, QVariant>>;

// A row written in one statement with every field: the INSERT's column list and placeholders.
struct Einfuegen {
    QString namen;
    QString fragen;
    QVariantList werte;
};

Einfuegen einfuegen(const Felder &felder)
{
    // Names go through Datenbank::name and values stay parameters, so the three lists line up by
    // index. For example, two fields give "a,b", "?,?" and two values.
    QStringList namen, fragen;
    QVariantList werte;
    for (const auto &[name, wert] : felder) {
        namen << Datenbank::name(name);
        fragen << QStringLiteral("?");
        werte << wert;
    }
    return {namen.join(QLatin1Char(',')), fragen.join(QLatin1Char(',')), werte};
}

// A new line of OffeneTische. Without a group the line is a group of its own: its RegID is its
// own ID, the one AUTOINCREMENT gives (one more than the largest ever used), taken by the
// statement that writes the line.
void zeileEinfuegen(Datenbank &db, const Felder &felder, std::optional<qint64> gruppe = std::nullopt)
{
    Einfuegen e = einfuegen(felder);
    if (gruppe) {
        // With a group, the row's RegID is that group and the table gives the row its ID. The
        // group is prepended so that it binds to the leading placeholder.
        e.werte.prepend(*gruppe);
        db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (RegID,%1) VALUES (?,%2)").arg(e.namen, e.fragen), e.werte);
        return;
    }
    // The new ID is one more than the larger of the sqlite_sequence counter and the current
    // MAX(ID), so a deleted ID is not handed out again. For example, seq 41 and MAX(ID) 37 give ID
    // and RegID 42. The subquery has no placeholders, so the field values bind in order.
    db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (ID,RegID,%1) SELECT n,n,%2 FROM (SELECT MAX("
                                 "IFNULL((SELECT seq FROM sqlite_sequence WHERE name = 'OffeneTische'), 0), "
                                 "IFNULL((SELECT MAX(ID) FROM OffeneTische), 0)) + 1 AS n)")
                      .arg(e.namen, e.fragen),
                  e.werte);
}

// The current row of a line table copied by position into another of the same column order
// (every column after ID), with some fields changed, in one statement.
void kopieren(Datenbank &db, const Datensatz &quelle, const QString &ziel, const Felder &aenderungen)
{
    // Columns are paired by position from index 1, so the target assigns its own ID. Extra source
    // columns are dropped, and target columns left unnamed take their SQL defaults.
    const QStringList spalten = db.spalten(ziel);
    Felder felder;
    for (int i = 1; i < spalten.size() && i < quelle.spaltenAnzahl(); ++i)
        felder.append({spalten.at(i), quelle.feld(i)});
    // Changes match column names case-insensitively. A change whose name is not among the copied
    // columns has no effect.
    for (const auto &[name, wert] : aenderungen)
        for (auto &feld : felder)
            if (feld.first.compare(name, Qt::CaseInsensitive) == 0)
                feld.second = wert;
    const Einfuegen e = einfuegen(felder);
    db.ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Datenbank::name(ziel), e.namen, e.fragen),
                  e.werte);
}

// What every booked line holds besides its article: the signed-in waiter, the place, the state
// "Neu", no extras, quantity, quantity text and total, the time of booking.
Felder buchungsFelder(const QString &station, const QString &tisch, const QString &plu, const Betrag &preis,
                      qint64 menge, const Zeitpunkt &zp)
{
    // PLU_ID repeats the PLU here. Extras leave PLU empty and keep their article number only in
    // PLU_ID.
    return {{QStringLiteral("Kellner"), Programmzustand::AngemeldeterKellner},
            {QStringLiteral("Station"), station},
            {QStringLiteral("Tisch"), tisch},
            {QStringLiteral("TischDetails"), Neu},
            {QStringLiteral("PLU"), plu},
            {QStringLiteral("PLU_ID"), plu},
            {QStringLiteral("Extra"), Nein},
            {QStringLiteral("Kommentar"), Nein},
            {QStringLiteral("Menge"), menge},
            {QStringLiteral("Menge_Text"), QString::number(menge) + QLatin1Char('x')},
            {QStringLiteral("GPREIS"), zeilenbetrag(preis, menge).text()},
            {QStringLiteral("Datum"), zp.datum},
            {QStringLiteral("Zeit"), zp.zeit}};
}

// A booking: the fields written onto the line found (which stays its own group), or a new line.
void buchen(Datenbank &db, Datensatz &zeile, bool dazu, const Felder &felder)
{
    if (!dazu) {
        zeileEinfuegen(db, felder);
        return;
    }
    // The found row gets the whole field set, with the quantity already summed, and is written by
    // a single speichern inside the caller's transaction.
    for (const auto &[name, wert] : felder)
        zeile.setzen(name, wert);
    zeile.setzen(QStringLiteral("RegID"), zeile.feld(QStringLiteral("ID")));
    zeile.speichern();
}

// The article's own fields of a booked line.
void artikelFelder(Felder &felder, const Datensatz &artikel, std::initializer_list<const char *> namen)
{
    for (const char *feld : namen)
        felder.append({QLatin1String(feld), artikel.feld(QLatin1String(feld))});
}

// A booking's failure: a quantity or price that is no number or too large is bad input, whatever
// its number; a database error (a full disk among them) is not.
Ergebnis buchungGescheitert(const Laufzeitfehler &f)
{
    FehlerZeigen(f);
    // The exception's type decides: every Umwandlungsfehler is Ungueltig, anything else Fehler.
    // The message is shown either way.
    return dynamic_cast<const Umwandlungsfehler *>(&f) ? Ergebnis::Ungueltig : Ergebnis::Fehler;
}

// One change of the open lines as one transaction; a failure shows the common message.
Ergebnis aendern(const std::function<void(Datenbank &)> &schritte)
{
    try {
        Transaktion t;
        schritte(Datenbank::instanz());
        // The commit is reached only after every step ran. Any Laufzeitfehler from a step skips
        // it, and the caller gets Fehler.
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return Ergebnis::Fehler;
    }
    return Ergebnis::Gebucht;
}

// Whether the query finds a row; nothing after a database error (the message was shown).
std::optional<bool> vorhanden(const QString &sql, const QVariantList &parameter)
{
    try {
        // A found row is one whose first value is valid. That is why the queries select a constant
        // 1 with LIMIT 1 rather than a column that could be NULL.
        return Datenbank::instanz().wert(sql, parameter).isValid();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

} // namespace

Buchungssperre::Buchungssperre()
{
    ++g_sperren;
}

Buchungssperre::~Buchungssperre()
{
    --g_sperren;
}

bool Buchungssperre::aktiv()
{
    return g_sperren > 0;
}

bool Buchungssperre::ignoriert(const char *was)
{
    if (!aktiv())
        return false;
    // The note goes to the pelde.buchung category at debug level, which is silent unless enabled
    // by the logging rules.
    qCDebug(buchungLog, "Tisch wird gesendet: %s ignoriert", was);
    return true;
}

Bestellzeile ZeileTeilen(const QString &zeile)
{
    // Splits at the first 'x': "3x1024" gives quantity "3" and rest "1024". "x5" gives an empty
    // quantity, which MengeLesen refuses. A line without 'x' means quantity "1".
    const int x = zeile.indexOf(QLatin1Char('x'));
    if (x < 0)
        return {QStringLiteral("1"), zeile};
    return {zeile.left(x), zeile.mid(x + 1)};
}

int MengeLesen(const QString &text, qint64 grenze)
{
    // Surrounding spaces are trimmed, but only digits may remain, so a sign is a type error. A
    // number too large for 64 bits, or above grenze, is an overflow. Zero passes here;
    // ZeileStornieren checks for more than zero itself.
    const QString t = text.trimmed();
    if (!nurZiffern(t))
        throw Umwandlungsfehler(Umwandlungsfehler::TypenUnvertraeglich,
                                QStringLiteral("Typen unverträglich: \"%1\" ist keine Anzahl.").arg(text));
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n > grenze)
        throw Umwandlungsfehler(Umwandlungsfehler::Ueberlauf, QStringLiteral("Überlauf"));
    return int(n);
}

std::optional<Betrag> PreisAusCent(const QString &cent)
{
    // The rest of the line is a price in cents with two to five digits: "250" is 2,50, and "5" or
    // "123456" are refused.
    if (cent.size() < 2 || cent.size() > 5 || !nurZiffern(cent))
        return std::nullopt;
    return Betrag(cent.toLongLong());
}

Ergebnis ArtikelBuchen(const QString &VarPLU, const QString &VarStation, const QString &VarTisch,
                       const QString &VarMenge)
{
    // The lock is checked before any query, so nothing is read or reported while a table is being
    // sent.
    if (Buchungssperre::aktiv())
        return Ergebnis::Gesperrt;
    Datenbank &db = Datenbank::instanz();
    try {
        const Datensatz artikel =
            db.abfrage(QStringLiteral("SELECT * FROM Artikelgruppe WHERE PLU = ? ORDER BY rowid"), {VarPLU});
        if (artikel.leer()) {
            Meldung::hinweis(QStringLiteral("Gericht nicht gefunden"));
            return Ergebnis::NichtGefunden;
        }
        // The quantity is read before the price, so a bad quantity throws and its message is shown
        // instead of the price message.
        const int menge = MengeLesen(VarMenge, MengeHoechstens);
        const std::optional<Betrag> gelesen = artikelPreis(artikel);
        if (!gelesen)
            return Ergebnis::Ungueltig;
        const Betrag preis = *gelesen;
        const Zeitpunkt zp = jetzt();

        // Only the search for a line to merge into and the write share the transaction; the
        // article was read before it.
        Transaktion t;
        // A new drink line without extras of this article takes further bookings.
        Datensatz zeile = db.tabelle(
            QStringLiteral("OffeneTische"),
            QStringLiteral("PLU = ? AND TischDetails = ? AND Station = ? AND Tisch = ? AND IDWG = ? "
                           "AND IFNULL(Extra, '') <> ?"),
            {VarPLU, Neu, VarStation, VarTisch, Getraenke, Ja}, QStringLiteral("ID"));
        const bool dazu = !zeile.leer();
        // For example, a new drink line of 2 plus a booking of 3 becomes one line of 5. It is
        // written again with the menu's current price and fields.
        const qint64 gesamt = dazu ? summeMenge(zeile.zahl(QStringLiteral("Menge")), menge) : menge;
        Felder felder;
        artikelFelder(felder, artikel, {"Stationsdrucker", "Bondrucker", "IDWG", "WG", "Gericht", "EPREIS"});
        felder << buchungsFelder(VarStation, VarTisch, artikel.text(QStringLiteral("PLU")), preis, gesamt, zp);
        buchen(db, zeile, dazu, felder);
        t.commit();
    } catch (const Laufzeitfehler &f) {
        return buchungGescheitert(f);
    }
    // The new lines are redrawn only after a commit. A failure returns above without a redraw.
    TischAnzeigen(VarTisch, Neu);
    return Ergebnis::Gebucht;
}

Ergebnis ArtikelMitPreisBuchen(const QString &VarDrucker, const QString &VarPLU, const QString &VarMenge,
                               const QString &VarText, const QString &VarPreis)
{
    if (Buchungssperre::aktiv())
        return Ergebnis::Gesperrt;
    Datenbank &db = Datenbank::instanz();
    // Station and table are the open ones from Programmzustand, read once before the transaction.
    const QString station = Programmzustand::AktuelleStation;
    const QString tisch = Programmzustand::AktuellerTisch;
    try {
        const std::optional<Betrag> preis = Betrag::lesen(VarPreis);
        if (!preis)
            throw Umwandlungsfehler(Umwandlungsfehler::TypenUnvertraeglich,
                                    QStringLiteral("Typen unverträglich: \"%1\" ist kein Preis.").arg(VarPreis));
        // hoechstens throws when the price is above Betrag::PreisHoechstens, so no line is
        // written.
        preis->hoechstens(Betrag::PreisHoechstens, QStringLiteral("Der Preis"));
        const int menge = MengeLesen(VarMenge, MengeHoechstens);
        const Zeitpunkt zp = jetzt();

        Transaktion t;
        // Prices are matched as amounts: "2,5" and "2,50" are one price.
        Datensatz zeile = db.tabelle(
            QStringLiteral("OffeneTische"),
            QStringLiteral("PLU = ? AND BETRAG(EPREIS) = ? AND TischDetails = ? AND Station = ? AND Tisch = ?"),
            {VarPLU, preis->cent(), Neu, station, tisch}, QStringLiteral("ID"));
        // Any new line of this PLU and price on the table is found, but only a drink line takes
        // the quantity. A food line of the same price gets a row of its own.
        const bool dazu = !zeile.leer() && zeile.text(QStringLiteral("IDWG")) == Getraenke;
        const qint64 gesamt = dazu ? summeMenge(zeile.zahl(QStringLiteral("Menge")), menge) : menge;
        // PLU 998 is filed as a drink and every other PLU as "Speisen". Both printer fields get
        // the one printer passed in.
        Felder felder = {{QStringLiteral("IDWG"), VarPLU == QLatin1String("998") ? Getraenke : QStringLiteral("Speisen")},
                         {QStringLiteral("Stationsdrucker"), VarDrucker},
                         {QStringLiteral("Bondrucker"), VarDrucker},
                         {QStringLiteral("Gericht"), VarText},
                         {QStringLiteral("EPREIS"), preis->text()}};
        felder << buchungsFelder(station, tisch, VarPLU, *preis, gesamt, zp);
        buchen(db, zeile, dazu, felder);
        t.commit();
    } catch (const Laufzeitfehler &f) {
        return buchungGescheitert(f);
    }
    TischAnzeigen(tisch, Neu);
    return Ergebnis::Gebucht;
}

Ergebnis ZeileBuchen(const QString &zeile)
{
    // An empty line is refused without a message. Otherwise the rest is the PLU, and the quantity
    // part goes to MengeLesen unchanged.
    if (zeile.isEmpty())
        return Ergebnis::Ungueltig;
    const Bestellzeile z = ZeileTeilen(zeile);
    return ArtikelBuchen(z.rest, Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch, z.menge);
}

Ergebnis ZeileMitPreisBuchen(const QString &zeile, const QString &VarTastenText)
{
    const Bestellzeile z = ZeileTeilen(zeile);
    const std::optional<Betrag> preis = PreisAusCent(z.rest);
    if (!preis) {
        // Only an all-digit rest that is too long gets the explanation. A short or non-digit rest
        // is refused without a message.
        if (z.rest.size() > 5 && nurZiffern(z.rest))
            Meldung::hinweis(QStringLiteral("Der Betrag \"%1\" ist zu groß. Bitte geben Sie den Preis in Cent mit zwei "
                                            "bis fünf Ziffern ein, z. B. 250 für 2,50 € (höchstens 99999 für 999,99 €).")
                                 .arg(z.rest));
        return Ergebnis::Ungueltig;
    }
    // For example, "2x250" with the drinks key books 2 of PLU 998 "Getränke" at 2,50 on the bar
    // printer. Any other key text books PLU 999 "Speise" on the kitchen printer.
    if (VarTastenText == QStringLiteral("&Getränke"))
        return ArtikelMitPreisBuchen(QStringLiteral("ThekenDrucker"), QStringLiteral("998"), z.menge,
                                     QStringLiteral("Getränke"), preis->text());
    return ArtikelMitPreisBuchen(QStringLiteral("KüchenDrucker"), QStringLiteral("999"), z.menge,
                                 QStringLiteral("Speise"), preis->text());
}

// Whether an extra with this article number is already a line of the dish's group. Returns nothing
// after a database error.
std::optional<bool> ExtraGewaehlt(qint64 VarRegID, const QString &VarPLU)
{
    // A dish keeps its RegID when part of it moves to another table: only this table's part counts.
    return vorhanden(QStringLiteral("SELECT 1 FROM OffeneTische WHERE Station = ? AND Tisch = ? AND RegID = ? "
                                    "AND PLU_ID = ? LIMIT 1"),
                     {Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch, VarRegID, VarPLU});
}

Ergebnis ExtrasEintragen(qint64 VarID, const QStringList &VarPLUs)
{
    if (Buchungssperre::aktiv())
        return Ergebnis::Gesperrt;
    // An empty choice writes nothing, but it still redraws the new lines and counts as booked.
    if (VarPLUs.isEmpty()) {
        TischAnzeigen(Programmzustand::AktuellerTisch, Neu);
        return Ergebnis::Gebucht;
    }
    // Every chosen extra with a price that is an amount, or none is written; the refusal names
    // every extra that stands in the way.
    try {
        // Prices are checked in a pass of their own before anything is written, so one bad extra
        // stops them all. An extra no longer on the menu is not refused here; the write loop skips
        // it.
        QStringList abgelehnt;
        for (const QString &plu : VarPLUs) {
            const Datensatz artikel = Datenbank::instanz().abfrage(
                QStringLiteral("SELECT * FROM Artikelgruppe WHERE PLU = ? ORDER BY rowid"), {plu});
            if (!artikel.leer() && !Betrag::lesen(artikel.text(QStringLiteral("EPREIS"))))
                abgelehnt << QStringLiteral("\"%1\" (PLU %2): \"%3\"")
                                 .arg(artikel.text(QStringLiteral("Gericht")), artikel.text(QStringLiteral("PLU")),
                                      artikel.text(QStringLiteral("EPREIS")));
        }
        if (!abgelehnt.isEmpty()) {
            Meldung::hinweis(QStringLiteral("Der Preis dieser Extras ist kein Betrag:\n%1\n"
                                            "Keines der gewählten Extras wurde gebucht.")
                                 .arg(abgelehnt.join(QLatin1Char('\n'))));
            return Ergebnis::Ungueltig;
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return Ergebnis::Fehler;
    }
    bool gerichtDa = true;
    // gerichtDa tells the caller the dish was gone. The lambda then returns before any change, so
    // aendern commits nothing and still reports Gebucht.
    const Ergebnis e = aendern([&](Datenbank &db) {
        // The dish must still be a new line of this table: it may have been sent or moved meanwhile.
        Datensatz gericht = db.tabelle(QStringLiteral("OffeneTische"),
                                       QStringLiteral("ID = ? AND TischDetails = ? AND Station = ? AND Tisch = ?"),
                                       {VarID, Neu, Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch});
        if (gericht.leer()) {
            gerichtDa = false;
            return;
        }
        // Each extra takes the dish's quantity. An extra priced 1,00 on a dish of 3 is written as
        // "+ 3x <name>" with GPREIS 3,00.
        const qint64 menge = gericht.zahl(QStringLiteral("Menge"));
        const Zeitpunkt zp = jetzt();
        // The dish is marked as having extras. ArtikelBuchen skips lines with Extra "Ja", so later
        // drink bookings are not merged into this dish.
        gericht.setzen(QStringLiteral("Extra"), Ja);
        gericht.speichern();
        for (const QString &plu : VarPLUs) {
            const Datensatz artikel =
                db.abfrage(QStringLiteral("SELECT * FROM Artikelgruppe WHERE PLU = ? ORDER BY rowid"), {plu});
            if (artikel.leer())
                continue; // deleted from the menu meanwhile
            // An extra belongs to its dish's group.
            Felder felder = {{QStringLiteral("Kellner"), Programmzustand::AngemeldeterKellner},
                             {QStringLiteral("Station"), Programmzustand::AktuelleStation},
                             {QStringLiteral("Tisch"), Programmzustand::AktuellerTisch},
                             {QStringLiteral("TischDetails"), Neu}};
            artikelFelder(felder, artikel, {"Stationsdrucker", "Bondrucker", "IDWG", "WG", "EPREIS"});
            // PLU stays empty, so the booking searches by PLU do not find the extra. The article
            // number is kept in PLU_ID.
            felder << Felder{{QStringLiteral("PLU"), QString("")},
                             {QStringLiteral("PLU_ID"), artikel.text(QStringLiteral("PLU"))},
                             {QStringLiteral("Menge"), menge},
                             {QStringLiteral("Menge_Text"), QString("")},
                             {QStringLiteral("Gericht"),
                              QStringLiteral("+ %1x %2").arg(menge).arg(artikel.text(QStringLiteral("Gericht")))},
                             {QStringLiteral("GPREIS"),
                              zeilenbetrag(Betrag::ausText(artikel.text(QStringLiteral("EPREIS"))), menge).text()},
                             {QStringLiteral("Extra"), Ja},
                             {QStringLiteral("Kommentar"), Nein},
                             {QStringLiteral("Datum"), zp.datum},
                             {QStringLiteral("Zeit"), zp.zeit}};
            // The dish's ID is the RegID, so the extra joins the dish's group.
            zeileEinfuegen(db, felder, VarID);
        }
    });
    if (e == Ergebnis::Gebucht && !gerichtDa) {
        Meldung::hinweis(QStringLiteral("Das Gericht ist nicht mehr als neue Position auf dem Tisch.\n"
                                        "Die Extras wurden nicht gebucht."));
        return Ergebnis::Ungueltig;
    }
    if (e == Ergebnis::Gebucht)
        TischAnzeigen(Programmzustand::AktuellerTisch, Neu);
    return e;
}

namespace {

// The new lines in `neue` become sent lines of their table (see NeueZeilenSenden).
void senden(Datenbank &db, Datensatz &neue, const QString &VarKellner)
{
    // Each pass takes the first remaining line and deletes it at the end, so the loop ends once
    // every line has been copied or merged.
    while (!neue.leer()) {
        neue.ersterSatz();
        const QString station = neue.text(QStringLiteral("Station"));
        const QString tisch = neue.text(QStringLiteral("Tisch"));
        const QVariant erster = db.wert(
            QStringLiteral("SELECT Kellner FROM OffeneTische WHERE TischDetails = ? AND Station = ? AND Tisch = ? "
                           "ORDER BY ID LIMIT 1"),
            {Alt, station, tisch});
        // The table's owner is the waiter of its oldest sent line. A table with no sent lines goes
        // to VarKellner, or to the line's own waiter when VarKellner is empty.
        const QString besitzer =
            erster.isValid() ? erster.toString() : (VarKellner.isEmpty() ? neue.text(QStringLiteral("Kellner")) : VarKellner);
        // A line whose price is no amount is never merged; neither is a merge allowed to grow
        // a line beyond what one cancellation can take back.
        const std::optional<Betrag> preis = Betrag::lesen(neue.text(QStringLiteral("EPREIS")));
        Datensatz ziel;
        // A sent line matches by table, by the new line's PLU_ID against its PLU, by extra flag
        // and by price as an amount. The first match by ID is taken.
        if (preis)
            ziel = db.tabelle(
                QStringLiteral("OffeneTische"),
                QStringLiteral("Station = ? AND Tisch = ? AND TischDetails = ? AND PLU = ? AND Extra = ? "
                               "AND BETRAG(EPREIS) = ?"),
                {station, tisch, Alt, neue.text(QStringLiteral("PLU_ID")), neue.text(QStringLiteral("Extra")),
                 preis->cent()},
                QStringLiteral("ID"));
        // Lines that would together exceed the largest amount stay apart, as for quantities.
        const bool zusammen = !ziel.leer() && ziel.text(QStringLiteral("Extra")) != Ja
                              && Betrag::lesen(ziel.text(QStringLiteral("EPREIS")))
                              && ZeilePasst(*preis, ziel.zahl(QStringLiteral("Menge")) + neue.zahl(QStringLiteral("Menge")));
        if (!zusammen) {
            // Otherwise the line is copied as a new "Alt" row under the owner; the new line itself
            // is deleted below.
            kopieren(db, neue, QStringLiteral("OffeneTische"),
                     {{QStringLiteral("TischDetails"), Alt}, {QStringLiteral("Kellner"), besitzer}});
        } else {
            // The merged line is repriced from its own EPREIS and passes to the owner.
            mengeSetzen(ziel, summeMenge(ziel.zahl(QStringLiteral("Menge")), int(neue.zahl(QStringLiteral("Menge")))),
                        Betrag::ausText(ziel.text(QStringLiteral("EPREIS"))));
            ziel.setzen(QStringLiteral("Kellner"), besitzer);
            ziel.speichern();
        }
        neue.loeschen();
    }
}

// " AND ID NOT IN (...)" for lines a print record still holds, with their values.
QString ohne(const QSet<qint64> &ids, QVariantList &parameter)
{
    // An empty set adds no condition. Otherwise there is one placeholder per ID, and the IDs are
    // appended after the parameters already there, so the fragment must come last in the
    // condition.
    if (ids.isEmpty())
        return {};
    QStringList fragen;
    for (qint64 id : ids) {
        fragen << QStringLiteral("?");
        parameter << id;
    }
    return QStringLiteral(" AND ID NOT IN (%1)").arg(fragen.join(QLatin1Char(',')));
}

QString nur(const QList<qint64> &ids, QVariantList &parameter)
{
    // Unlike ohne, there is no empty case, because "ID IN ()" is not valid; the callers return
    // early on an empty list.
    QStringList fragen;
    for (qint64 id : ids) {
        fragen << QStringLiteral("?");
        parameter << id;
    }
    return QStringLiteral("ID IN (%1)").arg(fragen.join(QLatin1Char(',')));
}

} // namespace

void NeueZeilenSenden(Datenbank &db, const QString &VarStation, const QString &VarTisch, const QString &VarKellner,
                      const QSet<qint64> &ausser)
{
    // Parameters follow the condition: station, waiter, table, state, then the excluded IDs.
    // Kellner is compared with BINARY, so names that differ only in case stay apart.
    QVariantList p{VarStation, VarKellner, VarTisch, Neu};
    const QString bedingung =
        QStringLiteral("Station = ? AND Kellner = ? COLLATE BINARY AND Tisch = ? AND TischDetails = ?") + ohne(ausser, p);
    Datensatz neue = db.tabelle(QStringLiteral("OffeneTische"), bedingung, p, QStringLiteral("ID"));
    senden(db, neue, VarKellner);
}

Ergebnis NeueZeilenSenden(const QString &VarStation, const QString &VarTisch, const QString &VarKellner)
{
    return aendern([&](Datenbank &db) {
        // Lines still held by an open ticket print job are left out and stay new.
        NeueZeilenSenden(db, VarStation, VarTisch, VarKellner, Druckauftrag::offeneZeilen(Druckauftrag::Art::Bon));
    });
}

void ZeilenSenden(Datenbank &db, const QList<qint64> &ids)
{
    // Sends exactly the given lines that are still new, whatever their table or waiter. The empty
    // waiter lets each table's owner fall back to the line's own waiter.
    if (ids.isEmpty())
        return;
    QVariantList p;
    const QString bedingung = nur(ids, p) + QStringLiteral(" AND TischDetails = ?");
    p << Neu;
    Datensatz neue = db.tabelle(QStringLiteral("OffeneTische"), bedingung, p, QStringLiteral("ID"));
    senden(db, neue, QString());
}

void StornosSenden(Datenbank &db, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return;
    QVariantList p;
    const QString bedingung = nur(ids, p);
    Datensatz zeilen = db.tabelle(QStringLiteral("StornosTemporaer"), bedingung, p, QStringLiteral("ID"));
    // All the moved cancellations share one hh:mm stamp. IDs no longer in StornosTemporaer are
    // simply not found.
    const QString zeit = Uhr::zeit().toString(QStringLiteral("HH:mm"));
    while (!zeilen.leer()) {
        zeilen.ersterSatz();
        kopieren(db, zeilen, QStringLiteral("Stornos"), {{QStringLiteral("Zeit"), zeit}});
        zeilen.loeschen();
    }
}

std::optional<bool> NeueZeilenVorhanden(const QString &VarStation, const QString &VarTisch, const QString &VarKellner)
{
    // Only this waiter's new lines on the table count.
    return vorhanden(QStringLiteral("SELECT 1 FROM OffeneTische WHERE Station = ? AND Kellner = ? COLLATE BINARY AND Tisch = ? "
                                    "AND TischDetails = ? LIMIT 1"),
                     {VarStation, VarKellner, VarTisch, Neu});
}

std::optional<bool> ZeilenVorhanden(const QString &VarStation, const QString &VarTisch, const QString &VarKellner)
{
    // Lines of this waiter on the table in either state count.
    return vorhanden(QStringLiteral("SELECT 1 FROM OffeneTische WHERE Station = ? AND Kellner = ? COLLATE BINARY AND Tisch = ? LIMIT 1"),
                     {VarStation, VarKellner, VarTisch});
}

std::optional<bool> WartendeZeilen(const QString &VarStation, const QString &VarTisch)
{
    // New lines of any waiter on the table count.
    return vorhanden(QStringLiteral("SELECT 1 FROM OffeneTische WHERE Station = ? AND Tisch = ? AND TischDetails = ? LIMIT 1"),
                     {VarStation, VarTisch, Neu});
}

std::optional<bool> ExtraErlaubt(const QString &VarPLU)
{
    // An article allows extras when its Extra column is not 0. A PLU that is not on the menu gives
    // false.
    return vorhanden(QStringLiteral("SELECT 1 FROM Artikelgruppe WHERE PLU = ? AND Extra <> 0 LIMIT 1"), {VarPLU});
}

namespace {

// The quantity to cancel from a line holding `menge`: 0 < n <= menge, else nothing (no message;
// a number above 32767 is an overflow with the common message).
std::optional<int> stornoMenge(const MengeFragen &fragen)
{
    // Without a callback the answer is empty. That is a type error, so the result is nothing and
    // no message is shown.
    const QString antwort = fragen ? fragen() : QString();
    if (antwort == QLatin1String("Abbrechen"))
        return std::nullopt;
    try {
        return MengeLesen(antwort, 32767);
    } catch (const Umwandlungsfehler &f) {
        // Only an overflow, such as 40000, shows a message. A non-number is treated like a cancel.
        if (f.nummer() != Umwandlungsfehler::TypenUnvertraeglich)
            FehlerZeigen(f);
        return std::nullopt;
    }
}

QString stornoZeit()
{
    return Uhr::zeit().toString(QStringLiteral("HH:mm"));
}

} // namespace

Ergebnis ZeileStornieren(qint64 VarID, const QString &VarArt, const MengeFragen &fragen)
{
    Datenbank &db = Datenbank::instanz();
    // "Alt" cancels a sent line; any other VarArt cancels a new line.
    const bool alt = VarArt == Alt;
    try {
        // Asked before anything is locked: the pad is modal.
        const Datensatz vorher = db.abfrage(QStringLiteral("SELECT * FROM OffeneTische WHERE ID = ? AND TischDetails = ?"),
                                            {VarID, alt ? Alt : Neu});
        if (vorher.leer())
            return Ergebnis::Ungueltig;
        const qint64 menge = vorher.zahl(QStringLiteral("Menge"));
        int n = int(menge);
        // The pad is asked unless the quantity is 1, or the line is a new one with an empty
        // Menge_Text, as extras are booked; those lines go whole.
        if (menge != 1 && !(!alt && vorher.text(QStringLiteral("Menge_Text")).isEmpty())) {
            const std::optional<int> antwort = stornoMenge(fragen);
            // For a line of 5, answers from 1 to 5 are accepted; 0 or 6 cancel nothing.
            if (!antwort || *antwort <= 0 || *antwort > menge)
                return Ergebnis::Ungueltig;
            n = *antwort;
        }

        Transaktion t;
        Datensatz zeile = db.tabelle(QStringLiteral("OffeneTische"), QStringLiteral("ID = ? AND TischDetails = ?"),
                                     {VarID, alt ? Alt : Neu});
        // The line is read again under the transaction. If it is gone or its quantity changed
        // since the pad was asked, nothing is cancelled.
        if (zeile.leer() || zeile.zahl(QStringLiteral("Menge")) != menge)
            return Ergebnis::Ungueltig; // changed meanwhile
        const Betrag preis = Betrag::ausText(zeile.text(QStringLiteral("EPREIS")));
        if (alt) {
            // A pending cancellation of the same article and price on this table takes the quantity.
            // The name counts too: extras have no article number, and two extras of one price are
            // two lines on the note. One whose note is on its way keeps what the note says.
            QVariantList p{zeile.text(QStringLiteral("PLU")), zeile.text(QStringLiteral("Gericht")), preis.cent(),
                           zeile.text(QStringLiteral("Station")), zeile.text(QStringLiteral("Tisch"))};
            const QString bedingung = QStringLiteral("IFNULL(PLU, '') = ? AND IFNULL(Gericht, '') = ? AND BETRAG(EPREIS) = ? "
                                                     "AND Station = ? AND Tisch = ?")
                                      + ohne(Druckauftrag::offeneZeilen(Druckauftrag::Art::Storno), p);
            Datensatz storno = db.tabelle(QStringLiteral("StornosTemporaer"), bedingung, p, QStringLiteral("ID"));
            // A pending line of -2 plus 3 cancelled now becomes one pending line with Menge -5,
            // Menge_Text "-5x" and GPREIS for 5.
            const qint64 q = n + (storno.leer() ? 0 : qAbs(storno.zahl(QStringLiteral("Menge"))));
            const Felder felder = {{QStringLiteral("Menge"), -q},
                                   {QStringLiteral("Menge_Text"), QStringLiteral("-%1x").arg(q)},
                                   {QStringLiteral("GPREIS"), (preis * q).text()},
                                   {QStringLiteral("Zeit"), stornoZeit()},
                                   {QStringLiteral("Kellner"), Programmzustand::AngemeldeterKellner}};
            if (storno.leer()) {
                kopieren(db, zeile, QStringLiteral("StornosTemporaer"), felder);
            } else {
                // An existing pending line is overwritten by position with the cancelled line's
                // fields, then with the cancellation fields. Column 0, its ID, is kept.
                for (int s = 1; s < zeile.spaltenAnzahl() && s < storno.spaltenAnzahl(); ++s)
                    storno.setzen(s, zeile.feld(s));
                for (const auto &[name, wert] : felder)
                    storno.setzen(name, wert);
                storno.speichern();
            }
        }
        // Cancelling all deletes the line. Cancelling part keeps the rest, repriced: 5 less 2
        // leaves 3. Only a sent line leaves a pending cancellation.
        if (n == menge) {
            zeile.loeschen();
        } else {
            mengeSetzen(zeile, menge - n, preis);
            zeile.speichern();
        }
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return Ergebnis::Fehler;
    }
    return Ergebnis::Gebucht;
}

Ergebnis GruppeStornieren(qint64 VarRegID)
{
    // Every line of the group on this table, the dish and its extras in either state, is copied to
    // StornosTemporaer with its quantity negated and then deleted. A line of 3 becomes "-3x".
    return aendern([&](Datenbank &db) {
        // Of a dish split over tables, only the open table's part.
        Datensatz zeilen = db.tabelle(QStringLiteral("OffeneTische"),
                                      QStringLiteral("Station = ? AND Tisch = ? AND RegID = ?"),
                                      {Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch, VarRegID},
                                      QStringLiteral("ID"));
        while (!zeilen.leer()) {
            zeilen.ersterSatz();
            const qint64 menge = zeilen.zahl(QStringLiteral("Menge"));
            kopieren(db, zeilen, QStringLiteral("StornosTemporaer"),
                     {{QStringLiteral("Menge"), -menge},
                      {QStringLiteral("Menge_Text"), QStringLiteral("%1x").arg(-menge)},
                      {QStringLiteral("Zeit"), stornoZeit()}});
            zeilen.loeschen();
        }
    });
}

void StornosVerschieben(Datenbank &db, const QString &VarStation, const QString &VarTisch, const QSet<qint64> &ausser)
{
    QVariantList p{VarStation, VarTisch};
    // All of the table's pending cancellations, except those an open cancellation note still
    // holds, move to Stornos with one hh:mm stamp.
    const QString bedingung = QStringLiteral("Station = ? AND Tisch = ?") + ohne(ausser, p);
    Datensatz zeilen = db.tabelle(QStringLiteral("StornosTemporaer"), bedingung, p, QStringLiteral("ID"));
    const QString zeit = stornoZeit();
    while (!zeilen.leer()) {
        zeilen.ersterSatz();
        kopieren(db, zeilen, QStringLiteral("Stornos"), {{QStringLiteral("Zeit"), zeit}});
        zeilen.loeschen();
    }
}

Ergebnis StornosVerschieben(const QString &VarStation, const QString &VarTisch)
{
    return aendern([&](Datenbank &db) {
        StornosVerschieben(db, VarStation, VarTisch, Druckauftrag::offeneZeilen(Druckauftrag::Art::Storno));
    });
}

std::optional<Betrag> TischSumme(const QString &VarStation, const QString &VarTisch, const QString &VarArt)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS Anzahl, SUM(BETRAG(GPREIS)) AS SummeTisch FROM OffeneTische "
                                 "WHERE Station = ? AND Tisch = ?");
    QVariantList p = {VarStation, VarTisch};
    // View "Alt" sums every line of the table, sent and new. Any other view sums only the lines in
    // that state.
    if (VarArt != QLatin1String("Alt")) {
        sql += QStringLiteral(" AND TischDetails = ?");
        p << VarArt;
    }
    const Datensatz ds = Datenbank::instanz().abfrage(sql, p);
    // A table with no lines gives nothing rather than zero; the count is checked because SUM over
    // no rows is NULL.
    if (ds.leer() || ds.zahl(QStringLiteral("Anzahl")) == 0)
        return std::nullopt;
    // The sum is in cents, as BETRAG returns; elsewhere BETRAG is compared with cent().
    return Betrag(ds.zahl(QStringLiteral("SummeTisch")));
}

} // namespace mdlDatenbanken
