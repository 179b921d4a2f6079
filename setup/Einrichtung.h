#pragma once

#include <QString>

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

struct Ergebnis { QString mitarbeiter, pin1, pin2, mastercode; };

// Makes `ordner` a program folder: Pelde.ini (mode 0600), asql.db (encrypted) and the resources
// copied from `ressourcenQuelle` (a folder holding image/, icons/, Cursors/, Logos/; skipped when
// empty; a picture already in the folder is kept). Throws std::runtime_error with a German message
// when the folder holds Pelde.ini, asql.db or its journal already, also as a link (nothing is
// touched then), or on any failure (the two files it made are removed again). On success the new
// database is open on Datenbank::instanz() and the settings point at `ordner`.
Ergebnis einrichten(const QString &ordner, const Optionen &optionen, const QString &ressourcenQuelle = QString());

// On the open Datenbank::instanz(): every table with its columns in order, and the indexes.
void schemaAnlegen();
// The rows that come with the database and the first employee (codes stored as hashes).
void grunddatenAnlegen(const Optionen &optionen, Ergebnis &ergebnis);
// A small menu and key layout.
void demoAnlegen();

} // namespace Einrichtung
