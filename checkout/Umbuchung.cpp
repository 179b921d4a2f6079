#include "Umbuchung.h"

#include "Betrag.h"
#include "Datenbank.h"
#include "Meldung.h"

#include <QRegularExpression>

namespace Umbuchung {
namespace {

const QString Alt = QStringLiteral("Alt");
const QString Tabelle = QStringLiteral("OffeneTische");

// A stored amount that is no amount must not turn into a total of zero.
Betrag betragPruefen(const QVariant &wert)
{
    const std::optional<Betrag> b = Betrag::lesen(wert.toString());
    if (!b)
        throw DatenbankFehler(13, QStringLiteral("Typen unverträglich"));
    return *b;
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
    zeile.setzen(QStringLiteral("GPREIS"), (betragPruefen(zeile.feld(QStringLiteral("EPREIS"))) * menge).text());
}

void zielSetzen(Datensatz &zeile, const QString &station, const QString &tisch)
{
    zeile.setzen(QStringLiteral("Station"), station);
    zeile.setzen(QStringLiteral("Tisch"), tisch);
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

// The first sent line of a table with this article number (PLU or PLU_ID) and unit price.
Datensatz ersteGleiche(const QString &station, const QString &tisch, const QString &schluessel,
                       const QString &nummer, Betrag preis)
{
    return Datenbank::instanz().tabelle(
        Tabelle,
        QStringLiteral("Station = ? AND Tisch = ? AND TischDetails = ? AND %1 = ? AND BETRAG(EPREIS) = ?")
            .arg(schluessel),
        {station, tisch, Alt, nummer, preis.cent()}, QStringLiteral("ID LIMIT 1"));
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

} // namespace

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
        DatenbankFehlerZeigen(6, QStringLiteral("Überlauf"));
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
    try {
        Datenbank &db = Datenbank::instanz();
        Transaktion t;
        Datensatz quelle = db.tabelle(Tabelle, QStringLiteral("Station = ? AND Tisch = ? AND TischDetails = ?"),
                                      {VarStationVon, VarTischVon, Alt}, QStringLiteral("ID"));
        if (quelle.leer())
            return false;
        quelle.ersterSatz();
        while (!quelle.eof()) {
            const QString nummer = quelle.text(schluessel);
            Datensatz ziel;
            if (!nummer.isEmpty())
                ziel = ersteGleiche(VarStationNach, VarTischNach, schluessel, nummer,
                                    betragPruefen(quelle.feld(QStringLiteral("EPREIS"))));
            if (ziel.leer() || istExtra(ziel)) {
                zielSetzen(quelle, VarStationNach, VarTischNach);
                db.kopiereNachErsterSpalte(quelle, Tabelle);
            } else {
                mengeSetzen(ziel, ziel.zahl(QStringLiteral("Menge")) + quelle.zahl(QStringLiteral("Menge")));
                ziel.speichern();
            }
            quelle.loeschen(); // the next line moves up to the current position
        }
        t.commit();
        return true;
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
        return false;
    }
}

bool NurGerichtUmbuchen(Art art, const QString &VarStationVon, const QString &VarStationNach,
                        const QString &VarTischVon, const QString &VarTischNach, const QString &VarPLU,
                        const QString &VarEPREIS, const Anzahlfrage &frage)
{
    if (selberTisch(VarStationVon, VarStationNach, VarTischVon, VarTischNach))
        return false;
    const QString plu = QStringLiteral("PLU");
    try {
        const std::optional<Betrag> preis = Betrag::lesen(VarEPREIS);
        Datensatz quelle;
        if (!VarPLU.isEmpty() && preis)
            quelle = ersteGleiche(VarStationVon, VarTischVon, plu, VarPLU, *preis);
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
        Datensatz ziel = ersteGleiche(VarStationNach, VarTischNach, plu, VarPLU, *preis);
        if (teil < menge) {
            if (ziel.leer()) {
                Datensatz neu = quelle;
                mengeSetzen(neu, teil);
                zielSetzen(neu, VarStationNach, VarTischNach);
                Datenbank::instanz().kopiereNachErsterSpalte(neu, Tabelle);
            } else {
                mengeSetzen(ziel, ziel.zahl(QStringLiteral("Menge")) + teil);
                ziel.speichern();
            }
            mengeSetzen(quelle, menge - teil);
            quelle.speichern();
        } else if (ziel.leer()) {
            zielSetzen(quelle, VarStationNach, VarTischNach);
            quelle.speichern();
        } else {
            mengeSetzen(ziel, ziel.zahl(QStringLiteral("Menge")) + menge);
            ziel.speichern();
            quelle.loeschen();
        }
        t.commit();
        return true;
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
        return false;
    }
}

bool NurGerichtUmbuchenExtraNichtGleich(const QString &VarStationVon, const QString &VarStationNach,
                                        const QString &VarTischVon, const QString &VarTischNach,
                                        qint64 VarRegIDLokal, const Anzahlfrage &frage)
{
    if (selberTisch(VarStationVon, VarStationNach, VarTischVon, VarTischNach))
        return false;
    try {
        Datenbank &db = Datenbank::instanz();
        // In ID order the article line comes first: it is booked before its extras.
        Datensatz gruppe = db.tabelle(Tabelle, QStringLiteral("Station = ? AND Tisch = ? AND TischDetails = ? AND RegID = ?"),
                                      {VarStationVon, VarTischVon, Alt, VarRegIDLokal}, QStringLiteral("ID"));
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
                zielSetzen(gruppe, VarStationNach, VarTischNach);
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
                zielSetzen(neu, VarStationNach, VarTischNach);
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
                zielSetzen(gruppe, VarStationNach, VarTischNach);
                db.kopiereNachErsterSpalte(gruppe, Tabelle);
                gruppe.loeschen();
            }
        }
        t.commit();
        return true;
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
        return false;
    }
}

} // namespace Umbuchung
