#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

// Two file layers under SQLite, over the system's own. The till's connection goes through the
// first: once its file is locked, no write, truncation, growth or removal reaches the database
// file or its log, whatever SQLite attempts (the log's merge into the file when the last
// connection closes included). The check's own connection goes through the second: it counts the
// pages the check reads, and once the check is broken off every further read fails at once, so
// the check ends within a page.
//
// Each file the till opens has a lock of its own and each check a state of its own: a check left
// behind by a close reads nothing of the next file's check and cannot lock the next file.
namespace Dateiwache
{
// The lock of one file of the till.
struct Sperre {
    std::atomic<bool> gesetzt = false;
};

// One check: the pages it has read, and whether it was broken off.
struct Pruefstand {
    std::atomic<bool> abgebrochen = false;
    // A read has failed for the break: the check's verdict then tells nothing.
    std::atomic<bool> unterbrochen = false;
    std::atomic<qint64> gelesen = 0;
    std::atomic<qint64> seitenGesamt = 0;
};

// Names of the two layers for sqlite3_open_v2; registered at the first call.
const char *kasse();
const char *pruefung();

// The lock of the file the till opens next: the files of the till's layer opened from now on
// (the database, and its log whenever SQLite opens it) and the removals it asks for follow it.
// The till has one connection at a time.
void kasseSperre(std::shared_ptr<Sperre> sperre);

// The check the calling thread runs: what the thread opens through the check's layer from now on
// counts for it and stops with it.
void pruefungBinden(std::shared_ptr<Pruefstand> stand);
// Whether the check of the calling thread has been broken off.
bool pruefungAbgebrochen();
} // namespace Dateiwache
