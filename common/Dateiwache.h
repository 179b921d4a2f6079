#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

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
    // A read has failed for the break, or the check's locks were taken from it: its verdict then
    // tells nothing.
    std::atomic<bool> unterbrochen = false;
    // A read was refused for the break: the check did not read the file whole.
    std::atomic<bool> abgewiesen = false;
    std::atomic<qint64> gelesen = 0;
    std::atomic<qint64> seitenGesamt = 0;
    // Held by the check's thread for each lock of its files (held only for that moment) and by a
    // close that takes them away; guards what follows.
    std::timed_mutex zugriff;
    bool entzogen = false;
    // Set by the check's thread: it read the file whole and found damage.
    bool schaden = false;
    // The check's open files.
    std::vector<void *> dateien;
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

// Breaks the check off and takes its locks on the file from it, so that the till's connection,
// closed last, merges the log: a check starved of the processor at its low priority would hold
// them until it is scheduled again. From then on the check's files lock and read nothing. False
// (the locks stay with the check) when the check has found damage, or a read or a lock of its
// does not end within the bound.
bool pruefungEntziehen(Pruefstand &stand, std::chrono::milliseconds frist);
} // namespace Dateiwache
