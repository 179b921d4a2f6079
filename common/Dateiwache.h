#pragma once

#include <QtGlobal>

// Two file layers under SQLite, over the system's own. The till's connection goes through the
// first: once it is locked, no write, truncation or removal reaches the database file or its log,
// whatever SQLite attempts (the log's merge into the file when the last connection closes
// included). The check's own connection goes through the second: it counts the pages the check
// reads, and once the check is broken off every further read fails at once, so the check ends
// within a page.
namespace Dateiwache
{
// Names of the two layers for sqlite3_open_v2; registered at the first call.
const char *kasse();
const char *pruefung();

// From now on nothing reaches the file of the till's connection.
void sperren();
// At the opening of the next file.
void freigeben();
bool gesperrt();

// Pages read by the check since pruefungBeginnen(); after pruefungAbbrechen() every read fails.
void pruefungBeginnen();
void pruefungAbbrechen();
bool pruefungAbgebrochen();
// Whether a read of the check has failed for the break: its verdict then tells nothing.
bool pruefungUnterbrochen();
qint64 pruefungGelesen();
} // namespace Dateiwache
