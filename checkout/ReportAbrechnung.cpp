#include "ReportAbrechnung.h"

#include "Abschluss.h"
#include "Belege.h"
#include "Datenbank.h"
#include "Einstellungen.h"
#include "Programmzustand.h"

ReportAbrechnung &ReportAbrechnung::instanz()
{
    static ReportAbrechnung r;
    return r;
}

ReportAbrechnung::ReportAbrechnung() : m_bericht(QStringLiteral("ReportAbrechnung"))
{
    Belege::belegAufbauen(m_bericht, 3435, 3150, QStringLiteral("Abrechnung"), 1440);
}

bool ReportAbrechnung::Abrechnung(const QString &TischRechnung, const QString &VarBeleg)
{
    bool ergebnis = false;
    try {
        const Datensatz zeilen = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Gericht, EPREIS, Menge FROM OffeneTische WHERE Station = ? AND Tisch = ? "
                           "ORDER BY IDWG, RegID, ID"),
            {Programmzustand::AktuelleStation, TischRechnung});
        if (zeilen.leer())
            return false;
        ergebnis = true;
        Belege::datenSetzen(m_bericht, zeilen);
        Belege::logoPruefen();
        m_bericht.element(QStringLiteral("lblDatum")).text = Belege::jetzt();
        m_bericht.element(QStringLiteral("lblStationUNDTisch")).text =
            Programmzustand::AktuelleStation + QStringLiteral("  -  Tisch: ") + Programmzustand::AktuellerTisch;
        m_bericht.element(QStringLiteral("lblKellner")).text =
            QStringLiteral("Es bediente Sie ") + Programmzustand::AngemeldeterKellner;
        m_bericht.element(QStringLiteral("lblAdresse")).text = Einstellungen::wert(Einstellungen::Firmenadresse);
        if (VarBeleg == QLatin1String("Peldenbon"))
            m_bericht.drucken();
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    } catch (const DruckFehler &f) {
        Belege::fehlerZeigen(f);
    }
    return ergebnis;
}

bool ReportAbrechnung::RechnungDetails(const QString &TischRechnung, const QString &VarZahlungsart,
                                       const QString &VarGutscheinNrLokal, const QString &VarGutscheinBetragLokal,
                                       const QString &VarBeleg)
{
    return Abschluss::RechnungDetails(TischRechnung, VarZahlungsart, VarGutscheinNrLokal, VarGutscheinBetragLokal,
                                      VarBeleg);
}

void ReportAbrechnung::DruckePeldenbonVonUebersichtsrechnung(const QVariant &VarRegNrLokal)
{
    bool ok = false;
    const qint64 regNr = VarRegNrLokal.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return; // no bill chosen: no lines
    try {
        const Datensatz zeilen = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Station, Tisch, Kellner, Gericht, EPREIS, Menge FROM RechnungDetails "
                           "WHERE RegNr = ? ORDER BY ID"),
            {regNr});
        if (zeilen.leer())
            return;
        Belege::datenSetzen(m_bericht, zeilen);
        Belege::logoPruefen();
        m_bericht.element(QStringLiteral("lblDatum")).text = Belege::jetzt();
        m_bericht.element(QStringLiteral("lblStationUNDTisch")).text =
            zeilen.text(QStringLiteral("Station")) + QStringLiteral("  -  Tisch: ") + zeilen.text(QStringLiteral("Tisch"));
        m_bericht.element(QStringLiteral("lblKellner")).text =
            QStringLiteral("Es bediente Sie ") + zeilen.text(QStringLiteral("Kellner"));
        m_bericht.element(QStringLiteral("lblAdresse")).text = Einstellungen::wert(Einstellungen::Firmenadresse);
        m_bericht.drucken();
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    } catch (const DruckFehler &f) {
        Belege::fehlerZeigen(f);
    }
}
