#include "checkout/Umbuchung.h"

#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Druckauftrag.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"

#include <QRegularExpression>

namespace Umbuchung {
namespace {

const QString Alt = QStringLiteral("Alt");
const QString Neu = QStringLiteral("Neu");
const QString Tabelle = QStringLiteral("OffeneTische");

// One side of a move: a table of a station; on "Zahlen" also the table its lines came from.
struct Ort {
    QString station;
    QString tisch;
    QString herkunft;
};

bool istZahlen(const QString &tisch)
{
    return tisch.compare(Zahlen, Qt::CaseInsensitive) == 0;
}

Ort ort(const QString &station, const QString &tisch, const QString &andererTisch)
{
    return {station, tisch, istZahlen(tisch) ? andererTisch : QString()};
}

// A stored amount that is no amount must not turn into a total of zero.
Betrag betragPruefen(const QVariant &wert)
{
    const std::optional<Betrag> b = Betrag::lesen(wert.toString());
    if (!b)
        throw Umwandlungsfehler(Umwandlungsfehler::TypenUnvertraeglich, QStringLiteral("Typen unverträglich"));
    return *b;
}

// Whether the line's unit price and total are amounts: only such a line can be billed or merged.
bool betragOk(const Datensatz &zeile)
{
    return Betrag::lesen(zeile.text(QStringLiteral("EPREIS"))) && Betrag::lesen(zeile.text(QStringLiteral("GPREIS")));
}

QString mengeText(qint64 menge)
{
    return QString::number(menge) + QLatin1Char('x');
}

// Menge, Menge_Text and GPREIS of the current row for a new quantity.
void mengeSetzen(Datensatz &zeile, qint64 menge)
{
    zeile.setzen(QStringLiteral("Menge"), menge);
    zeile.setzen(QStringLiteral("Menge_Text"), mengeText(menge));
    zeile.setzen(QStringLiteral("GPREIS"), (betragPruefen(zeile.feld(QStringLiteral("EPREIS"))) * menge)
                                               .hoechstens(Betrag::SummeHoechstens, QStringLiteral("Die Position"))
                                               .text());
}

void zielSetzen(Datensatz &zeile, const Ort &nach)
{
    zeile.setzen(QStringLiteral("Station"), nach.station);
    zeile.setzen(QStringLiteral("Tisch"), nach.tisch);
    zeile.setzen(VonTisch, nach.herkunft.isEmpty() ? QVariant() : QVariant(nach.herkunft));
}

bool selberTisch(const QString &stationVon, const QString &stationNach, const QString &tischVon,
                 const QString &tischNach)
{
    return stationVon.compare(stationNach, Qt::CaseInsensitive) == 0
           && tischVon.compare(tischNach, Qt::CaseInsensitive) == 0;
}

bool istExtra(const Datensatz &zeile)
{
    return zeile.text(QStringLiteral("Extra")) == QLatin1String("Ja");
}

// Whether a merge keeps the line within what one cancellation can take back and within the
// largest amount.
bool passt(const Datensatz &ziel, qint64 dazu)
{
    return mdlDatenbanken::ZeilePasst(betragPruefen(ziel.feld(QStringLiteral("EPREIS"))),
                                      ziel.zahl(QStringLiteral("Menge")) + dazu);
}

// A move onto the bill leaves it within the largest amount; else the overflow error undoes it.
void rechnungPruefen(const Ort &nach)
{
    if (nach.herkunft.isEmpty())
        return;
    const Auswahl a = TischZeilen(nach.station, nach.tisch, nach.herkunft);
    const QVariant summe = Datenbank::instanz().wert(
        QStringLiteral("SELECT SUM(BETRAG(GPREIS)) FROM OffeneTische WHERE ") + a.bedingung, a.parameter);
    Betrag(summe.toLongLong()).hoechstens(Betrag::SummeHoechstens, QStringLiteral("Die Rechnung"));
}

// The first sent line of a place with this article number (PLU or PLU_ID) and unit price; none
// when that line's own amounts are no amounts (nothing can be added to it).
Datensatz ersteGleiche(const Ort &o, const QString &schluessel, const QString &nummer, Betrag preis)
{
    const Auswahl a = TischZeilen(o.station, o.tisch, o.herkunft);
    Datensatz ds = Datenbank::instanz().tabelle(
        Tabelle, a.bedingung + QStringLiteral(" AND TischDetails = ? AND %1 = ? AND BETRAG(EPREIS) = ?").arg(schluessel),
        a.parameter + QVariantList{Alt, nummer, preis.cent()}, QStringLiteral("ID LIMIT 1"));
    if (!ds.leer() && !betragOk(ds))
        return Datensatz();
    return ds;
}

// The part of a line of `menge` to move: all of a single piece, else asked on the pad (0 < part
// <= menge); nothing when cancelled or out of range.
std::optional<qint64> teilFragen(qint64 menge, const Anzahlfrage &frage)
{
    if (menge == 1)
        return menge;
    const std::optional<int> antwort = AnzahlLesen(frage);
    if (!antwort || *antwort <= 0 || *antwort > menge)
        return std::nullopt;
    return *antwort;
}

// The notice for lines whose price is no amount: they cannot go onto the bill.
void keinBetragMelden(const QStringList &zeilen)
{
    if (zeilen.isEmpty())
        return;
    Meldung::hinweis(QStringLiteral("Der Preis dieser Position ist kein Betrag: %1.\n"
                                    "Sie bleibt auf dem Tisch und wird nicht abgerechnet.")
                         .arg(zeilen.join(QStringLiteral(", "))));
}

QString zeileBenennen(const Datensatz &zeile)
{
    return QStringLiteral("\"%1\" (%2)").arg(zeile.text(QStringLiteral("Gericht")), zeile.text(QStringLiteral("EPREIS")));
}

// The new lines a move of the checkout takes beside the sent ones, between a table and its bill:
// from the table the signed-in waiter's lines that no ticket's record holds (their ticket was
// never taken), back from the bill all of them. They move as they are, never merged and still
// new: only a settled bill takes them off the counter's and the kitchen's road. Nothing for any
// other move (the condition is then empty). Throws.
Auswahl neueZeilen(Art art, const Ort &von, const Ort &nach)
{
    if (art != Art::Kasse || von.herkunft.isEmpty() == nach.herkunft.isEmpty())
        return {};
    if (!von.herkunft.isEmpty())
        return {QStringLiteral("TischDetails = ?"), {Neu}};
    Auswahl a{QStringLiteral("TischDetails = ? AND Kellner = ? COLLATE BINARY"), {Neu, Programmzustand::AngemeldeterKellner}};
    QStringList gehalten;
    for (qint64 id : Druckauftrag::offeneZeilen(Druckauftrag::Art::Bon)) {
        gehalten << QStringLiteral("?");
        a.parameter << id;
    }
    if (!gehalten.isEmpty())
        a.bedingung += QStringLiteral(" AND ID NOT IN (%1)").arg(gehalten.join(QLatin1Char(',')));
    return a;
}

// The lines of a place a move takes: the sent ones, and the new ones of `neue` when it has a
// condition.
Auswahl bewegliche(const Ort &o, const Auswahl &neue)
{
    Auswahl a = TischZeilen(o.station, o.tisch, o.herkunft);
    if (neue.bedingung.isEmpty()) {
        a.bedingung += QStringLiteral(" AND TischDetails = ?");
        a.parameter << Alt;
    } else {
        a.bedingung += QStringLiteral(" AND (TischDetails = ? OR (%1))").arg(neue.bedingung);
        a.parameter << Alt << neue.parameter;
    }
    return a;
}

// Every line of one place that a move takes to another inside the caller's transaction; throws.
// A line whose price is no amount never goes onto the bill (it is named in `liegen`) and is never
// merged; neither is a new line.
int allesVerschieben(const QString &schluessel, const Ort &von, const Ort &nach, QStringList &liegen,
                     const Auswahl &neue = {})
{
    Datenbank &db = Datenbank::instanz();
    const Auswahl a = bewegliche(von, neue);
    Datensatz quelle = db.tabelle(Tabelle, a.bedingung, a.parameter, QStringLiteral("ID"));
    const bool aufRechnung = !nach.herkunft.isEmpty();
    int bewegt = 0;
    quelle.ersterSatz();
    while (!quelle.eof()) {
        const bool gut = betragOk(quelle);
        if (!gut && aufRechnung) {
            liegen << zeileBenennen(quelle);
            quelle.naechsterSatz();
            continue;
        }
        if (quelle.text(QStringLiteral("TischDetails")) == Neu) {
            zielSetzen(quelle, nach);
            quelle.speichern();
            quelle.naechsterSatz();
            ++bewegt;
            continue;
        }
        const QString nummer = quelle.text(schluessel);
        const qint64 menge = quelle.zahl(QStringLiteral("Menge"));
        Datensatz ziel;
        if (gut && !nummer.isEmpty())
            ziel = ersteGleiche(nach, schluessel, nummer, betragPruefen(quelle.feld(QStringLiteral("EPREIS"))));
        if (ziel.leer() || istExtra(ziel) || !passt(ziel, menge)) {
            zielSetzen(quelle, nach);
            db.kopiereNachErsterSpalte(quelle, Tabelle);
        } else {
            mengeSetzen(ziel, ziel.zahl(QStringLiteral("Menge")) + menge);
            ziel.speichern();
        }
        quelle.loeschen(); // the next line moves up to the current position
        ++bewegt;
    }
    return bewegt;
}

// A new line of the checkout (see neueZeilen) with this article number and unit price between a
// table and its bill, whole or (after asking) in part; never merged.
bool neueUmbuchen(Art art, const Ort &von, const Ort &nach, const QString &plu, const QString &VarEPREIS,
                  const Anzahlfrage &frage)
{
    const Auswahl neue = neueZeilen(art, von, nach);
    const std::optional<Betrag> preis = Betrag::lesen(VarEPREIS);
    Datensatz quelle;
    if (!neue.bedingung.isEmpty() && !plu.isEmpty() && preis) {
        const Auswahl a = TischZeilen(von.station, von.tisch, von.herkunft);
        quelle = Datenbank::instanz().tabelle(
            Tabelle, a.bedingung + QStringLiteral(" AND (%1) AND PLU = ? AND BETRAG(EPREIS) = ?").arg(neue.bedingung),
            a.parameter + neue.parameter + QVariantList{plu, preis->cent()}, QStringLiteral("ID LIMIT 1"));
    }
    if (quelle.leer()) {
        Meldung::hinweis(QStringLiteral("Gericht nicht gefunden oder Tisch ist Leer"));
        return false;
    }
    const qint64 menge = quelle.zahl(QStringLiteral("Menge"));
    const std::optional<qint64> gewaehlt = teilFragen(menge, frage);
    if (!gewaehlt)
        return false;
    const qint64 id = quelle.zahl(QStringLiteral("ID"));
    Transaktion t;
    quelle.erneut();
    if (quelle.leer() || quelle.zahl(QStringLiteral("ID")) != id || quelle.zahl(QStringLiteral("Menge")) != menge)
        return false;
    if (*gewaehlt < menge) {
        Datensatz teil = quelle;
        mengeSetzen(teil, *gewaehlt);
        zielSetzen(teil, nach);
        Datenbank::instanz().kopiereNachErsterSpalte(teil, Tabelle);
        mengeSetzen(quelle, menge - *gewaehlt);
    } else {
        zielSetzen(quelle, nach);
    }
    quelle.speichern();
    rechnungPruefen(nach);
    t.commit();
    return true;
}

} // namespace

Auswahl TischZeilen(const QString &station, const QString &tisch, const QString &herkunft)
{
    if (istZahlen(tisch))
        return {QStringLiteral("Station = ? AND Tisch = ? AND %1 = ?").arg(VonTisch), {station, tisch, herkunft}};
    return {QStringLiteral("Station = ? AND Tisch = ?"), {station, tisch}};
}

bool ZahlenZurueckbuchen()
{
    try {
        Datenbank &db = Datenbank::instanz();
        Transaktion t;
        const Datensatz offen = db.abfrage(
            QStringLiteral("SELECT DISTINCT Station, %1 FROM OffeneTische WHERE Tisch = ? AND IFNULL(%1, '') <> '' "
                           "ORDER BY Station, %1").arg(VonTisch),
            {Zahlen});
        QStringList liegen;
        for (int i = 0; i < offen.anzahl(); ++i) {
            const QString station = offen.wert(i, 0).toString();
            const QString tisch = offen.wert(i, 1).toString();
            const Ort von{station, Zahlen, tisch}, nach{station, tisch, QString()};
            allesVerschieben(QStringLiteral("PLU"), von, nach, liegen, neueZeilen(Art::Kasse, von, nach));
        }
        t.commit();
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

std::optional<int> AnzahlLesen(const Anzahlfrage &frage)
{
    QString antwort = frage();
    if (antwort == QLatin1String("OkLeer"))
        antwort = frage();
    if (antwort == QLatin1String("Abbrechen"))
        return std::nullopt;
    static const QRegularExpression ganzzahl(QStringLiteral("^[+-]?\\d+$"));
    const QString t = antwort.trimmed();
    if (!ganzzahl.match(t).hasMatch()) {
        Meldung::hinweis(QStringLiteral("Bitte geben Sie eine richtige Anzahl ein."));
        return std::nullopt;
    }
    bool ok = false;
    const qint64 p = t.toLongLong(&ok);
    if (!ok || p < -32768 || p > 32767) {
        FehlerZeigen(Umwandlungsfehler::Ueberlauf, QStringLiteral("Überlauf"));
        return std::nullopt;
    }
    return int(p);
}

bool AllesUmbuchen(Art art, const QString &VarStationVon, const QString &VarStationNach,
                   const QString &VarTischVon, const QString &VarTischNach)
{
    if (selberTisch(VarStationVon, VarStationNach, VarTischVon, VarTischNach))
        return false;
    const QString schluessel = art == Art::Kasse ? QStringLiteral("PLU") : QStringLiteral("PLU_ID");
    QStringList liegen;
    int bewegt = 0;
    try {
        Transaktion t;
        const Ort von = ort(VarStationVon, VarTischVon, VarTischNach);
        const Ort nach = ort(VarStationNach, VarTischNach, VarTischVon);
        bewegt = allesVerschieben(schluessel, von, nach, liegen, neueZeilen(art, von, nach));
        rechnungPruefen(nach);
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
    keinBetragMelden(liegen);
    return bewegt > 0;
}

bool NurGerichtUmbuchen(Art art, const QString &VarStationVon, const QString &VarStationNach,
                        const QString &VarTischVon, const QString &VarTischNach, const QString &VarPLU,
                        const QString &VarEPREIS, const Anzahlfrage &frage, bool neu)
{
    if (selberTisch(VarStationVon, VarStationNach, VarTischVon, VarTischNach))
        return false;
    const QString plu = QStringLiteral("PLU");
    const Ort von = ort(VarStationVon, VarTischVon, VarTischNach);
    const Ort nach = ort(VarStationNach, VarTischNach, VarTischVon);
    try {
        if (neu)
            return neueUmbuchen(art, von, nach, VarPLU, VarEPREIS, frage);
        const std::optional<Betrag> preis = Betrag::lesen(VarEPREIS);
        Datensatz quelle;
        if (!VarPLU.isEmpty() && preis)
            quelle = ersteGleiche(von, plu, VarPLU, *preis);
        if (quelle.leer()) {
            Meldung::hinweis(art == Art::Kasse ? QStringLiteral("Gericht nicht gefunden oder Tisch ist Leer")
                                               : QStringLiteral("Tisch ist Leer"));
            return false;
        }
        const qint64 menge = quelle.zahl(QStringLiteral("Menge"));
        const std::optional<qint64> gewaehlt = teilFragen(menge, frage);
        if (!gewaehlt)
            return false;
        const qint64 teil = *gewaehlt;
        const qint64 id = quelle.zahl(QStringLiteral("ID"));

        Transaktion t;
        quelle.erneut();
        // The quantity was asked before the lock: a line changed meanwhile is left alone.
        if (quelle.leer() || quelle.zahl(QStringLiteral("ID")) != id || quelle.zahl(QStringLiteral("Menge")) != menge)
            return false;
        Datensatz ziel = ersteGleiche(nach, plu, VarPLU, *preis);
        if (!ziel.leer() && !passt(ziel, teil))
            ziel = Datensatz();
        if (teil < menge) {
            if (ziel.leer()) {
                Datensatz neu = quelle;
                mengeSetzen(neu, teil);
                zielSetzen(neu, nach);
                Datenbank::instanz().kopiereNachErsterSpalte(neu, Tabelle);
            } else {
                mengeSetzen(ziel, ziel.zahl(QStringLiteral("Menge")) + teil);
                ziel.speichern();
            }
            mengeSetzen(quelle, menge - teil);
            quelle.speichern();
        } else if (ziel.leer()) {
            zielSetzen(quelle, nach);
            quelle.speichern();
        } else {
            mengeSetzen(ziel, ziel.zahl(QStringLiteral("Menge")) + menge);
            ziel.speichern();
            quelle.loeschen();
        }
        rechnungPruefen(nach);
        t.commit();
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

bool NurGerichtUmbuchenExtraNichtGleich(const QString &VarStationVon, const QString &VarStationNach,
                                        const QString &VarTischVon, const QString &VarTischNach,
                                        qint64 VarRegIDLokal, const Anzahlfrage &frage)
{
    if (selberTisch(VarStationVon, VarStationNach, VarTischVon, VarTischNach))
        return false;
    const Ort von = ort(VarStationVon, VarTischVon, VarTischNach);
    const Ort nach = ort(VarStationNach, VarTischNach, VarTischVon);
    try {
        Datenbank &db = Datenbank::instanz();
        // In ID order the article line comes first: it is booked before its extras. On "Zahlen"
        // only the part of the dish that came from this table.
        const Auswahl a = TischZeilen(von.station, von.tisch, von.herkunft);
        Datensatz gruppe = db.tabelle(Tabelle, a.bedingung + QStringLiteral(" AND TischDetails = ? AND RegID = ?"),
                                      a.parameter + QVariantList{Alt, VarRegIDLokal}, QStringLiteral("ID"));
        if (gruppe.leer()) {
            Meldung::hinweis(QStringLiteral("Gericht nicht gefunden oder Tisch ist Leer"));
            return false;
        }
        const qint64 menge = gruppe.wert(0, QStringLiteral("Menge")).toLongLong();
        const std::optional<qint64> gewaehlt = teilFragen(menge, frage);
        if (!gewaehlt)
            return false;
        const qint64 teil = *gewaehlt;

        Transaktion t;
        gruppe.erneut();
        if (gruppe.leer())
            return false;
        if (menge == 1) {
            for (gruppe.ersterSatz(); !gruppe.eof(); gruppe.naechsterSatz()) {
                zielSetzen(gruppe, nach);
                gruppe.speichern();
            }
        } else if (teil < menge) {
            // A split must leave every line of the group with something on it.
            for (int i = 0; i < gruppe.anzahl(); ++i)
                if (gruppe.wert(i, QStringLiteral("Menge")).toLongLong() <= teil)
                    return false;
            for (gruppe.ersterSatz(); !gruppe.eof(); gruppe.naechsterSatz()) {
                const qint64 alt = gruppe.zahl(QStringLiteral("Menge"));
                const QString mengeTextAlt = gruppe.text(QStringLiteral("Menge_Text"));
                Datensatz neu = gruppe;
                mengeSetzen(neu, teil);
                zielSetzen(neu, nach);
                mengeSetzen(gruppe, alt - teil);
                if (gruppe.text(QStringLiteral("PLU")).isEmpty()) {
                    // An extra line names its quantity in its text: "+ 2x Sahne".
                    const QString gericht = gruppe.text(QStringLiteral("Gericht"));
                    const int x = int(gericht.indexOf(QStringLiteral("x ")));
                    const QString name = x < 0 ? gericht : gericht.mid(x + 2);
                    neu.setzen(QStringLiteral("Gericht"), QStringLiteral("+ %1x %2").arg(teil).arg(name));
                    gruppe.setzen(QStringLiteral("Gericht"), QStringLiteral("+ %1x %2").arg(alt - teil).arg(name));
                    neu.setzen(QStringLiteral("Menge_Text"), mengeTextAlt);
                    gruppe.setzen(QStringLiteral("Menge_Text"), mengeTextAlt);
                }
                db.kopiereNachErsterSpalte(neu, Tabelle);
                gruppe.speichern();
            }
        } else {
            while (!gruppe.eof()) {
                zielSetzen(gruppe, nach);
                db.kopiereNachErsterSpalte(gruppe, Tabelle);
                gruppe.loeschen();
            }
        }
        rechnungPruefen(nach);
        t.commit();
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

} // namespace Umbuchung
