#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// Makes a folder a program folder of the till: settings, encrypted database, resources.
namespace Einrichtung {

struct Optionen {
    QString mitarbeiter = "Chef";          // the first employee's Mitarbeiter name
    QString pin1, pin2, mastercode;        // empty: generated (pin1/pin2 4 digits, unique; mastercode 8 digits)
    QString belegdrucker = "Star TSP100 Cutter (TSP143)";
    QString druckOrdner;                   // print-to-folder setting, empty = none
    QString firmenname = "Gasthaus Zur Linde",
            firmenadresse = "Hauptstraße 1, 12345 Musterstadt",
            steuernummer = "123/456/78901";
    bool demo = false;
};

struct Ergebnis {
    QString mitarbeiter, pin1, pin2, mastercode;
    QString hinweis;   // what the run took back or kept of a killed one before it; empty when nothing
};

// A run ended by SIGINT, SIGTERM or SIGHUP (see signaleAbfangen) before it was through.
class Abbruch : public std::runtime_error
{
public:
    // `vorweg`: what the run had already changed, told first.
    explicit Abbruch(int nummer, const QString &vorweg = QString());
    int signal() const { return m_signal; }

private:
    int m_signal;
};

// From now on SIGINT, SIGTERM and SIGHUP end a run at its next step, taken back (Abbruch), and a
// write to a closed pipe fails instead of ending the process.
void signaleAbfangen();
// The signal that came in, 0 for none.
int abbruchSignal();
// Tests: called at each step of a run with its name ("Anfang", "Pelde.ini", "Schema", "asql.db",
// "Kopie", "Bilder", "fertig"); it may throw or raise a signal there. Into a folder that exists also
// before each rename of the move ("Umzug " and the path below the folder); after the move
// ("eingezogen") and before the codes are shown ("Codes"), where only SIGKILL stops the run. Clears
// a signal that came in.
void beiStelle(std::function<void(const QString &stelle)> f);

// Makes `ordner` a program folder: Pelde.ini (mode 0600), asql.db (encrypted), the resources
// copied from `ressourcenQuelle` (a folder holding image/, icons/, Cursors/, Logos/; skipped when
// empty; a picture already in the folder is kept) and the till `programm` (skipped when empty or
// missing, or when the folder is its own). Everything is built beside the folder (or hidden inside
// it) and moves in at the end: a new folder with one rename, into a folder that exists entry by
// entry after their list, the settings file last; `bestaetigen` is then given the codes, and when
// it answers false the installation is taken back. Throws std::runtime_error with a German message
// when the folder holds Pelde.ini, asql.db or its journal already, also as a link, or on any
// failure: the folder is then as it was, and what the run made outside it is removed. A run killed
// outright (SIGKILL, a power cut) before the settings file moved in leaves the folder as it was or
// the next run takes back what moved in and is still as it left it, keeps the rest and names it
// (in the message, or in the result's `hinweis`); with a Pelde.ini of another origin in the folder
// it takes back nothing and refuses. The Pelde.ini that opens a database kept in the folder is never
// removed. Killed after, the next run finishes the move and refuses, saying that the codes may not
// have been shown and which files are still as the run brought them. A lock of a killed run that
// no living process holds is taken over, and the run says so.
// On success the new database is open on Datenbank::instanz() and the settings point at `ordner`.
Ergebnis einrichten(const QString &ordner, const Optionen &optionen, const QString &ressourcenQuelle = QString(),
                    const QString &programm = QString(),
                    const std::function<bool(const Ergebnis &)> &bestaetigen = {});

// On the open Datenbank::instanz(): every table with its columns in order, and the indexes.
void schemaAnlegen();
// The rows that come with the database and the first employee (codes stored as hashes).
void grunddatenAnlegen(const Optionen &optionen, Ergebnis &ergebnis);
// A small menu and key layout.
void demoAnlegen();

} // namespace Einrichtung
