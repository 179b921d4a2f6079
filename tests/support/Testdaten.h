#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class Testinstallation;

// Small helpers the tests of the order and checkout procedures share.
namespace Testdaten {

// The rows of a query, each as its fields joined by "|" ("12|Alt|Chef|17|3").
QStringList zeilen(const QString &sql, const QVariantList &parameter = {});

// Signs a waiter in as the sign-in does: his name and his Kellner row (none when no row bears
// the name letter for letter).
void anmelden(const QString &kellner);
// Signs a waiter in at a table of a station, as opening the table leaves the program state.
void amTisch(const QString &tisch, const QString &station = QStringLiteral("Gastraum"),
             const QString &kellner = QStringLiteral("Chef"));

// Every new open line (an INSERT into OffeneTische) fails from now on with the SQLite result code,
// as a full disk (SQLITE_FULL) or a locked table would fail it; DROP TRIGGER temp.scheitern ends it.
void schreibenScheitertMit(int code);

// A fresh installation with the first employee signed in at a table of the Gastraum.
std::unique_ptr<Testinstallation> installationAmTisch(const QString &tisch);

// Takes the open database back to a file of a build before the report index and the day sums
// (no version number, no triggers): what the first start of this build brings up to date.
void vorBerichtsindex();

// The schema of the open database as text: every table, index and trigger with its SQL (quotes
// and spacing aside), and the version.
QStringList schema();

} // namespace Testdaten
