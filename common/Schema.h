#pragma once

#include <QStringList>

#include <functional>

// The schema of the database, in numbered steps. The stored version is SQLite's user_version; a
// file of a build before it (user_version 0) is recognised by its tables. The installer applies
// every step, a start only the missing ones; each step is one transaction.
namespace Schema {

// The version this build writes: the number of its steps.
int version();

// The version of the open database: user_version, or for 0 what its tables show (0 for a file
// without tables).
int gespeicherteVersion();

// Every step, on a new empty database; throws DatenbankFehler.
void anlegen();
// The missing steps, each in its own transaction; throws DatenbankFehler, also for a file of a
// newer build (nothing is changed then). vorSchritt hears the number of each step before it runs.
void nachfuehren(const std::function<void(int nummer)> &vorSchritt = {});

// Step `nummer` alone, in its transaction, and user_version set to it (tests build the files of
// older builds with the first steps).
void schritt(int nummer);
// The short German name of step `nummer`, for the window of a start that applies it.
QString schrittName(int nummer);

// The stations that come with the database, in table order (room pictures Gastraum, Biergarten).
const QStringList &stationsnamen();
// The 33 rights of the staff table, in column order (positions 14 to 46).
const QStringList &rechte();

} // namespace Schema
