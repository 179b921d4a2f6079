#pragma once

#include "common/Drucker.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Bericht;

namespace Bons {

// Lines whose ticket (OffeneTische IDs) or note (StornosTemporaer IDs) went out while the database
// then refused to mark them sent or to move them: the next send stores them without printing
// them again, so that every dish reaches the kitchen once. IDs are never reused.
QSet<qint64> &gedruckteZeilen();
QSet<qint64> &gedruckteStornos();
// Forgets the marks of lines that have been stored since.
void bereinigen();

// What of the open table's new lines and pending cancellations no ticket or note takes, because
// its printer class is none the till prints for: one message each for the waiter. Throws
// Laufzeitfehler.
QStringList ohneBon();

} // namespace Bons

// The documents printed when a table is left: counter and kitchen tickets of the new lines and
// the cancellation notes of the pending cancellations. Each exists once for the run.

class ReportTheke
{
public:
    static ReportTheke &instanz();
    // Prints the new lines of the current table whose printer class is VarDrucker (without case).
    void TischNeuesGericht(const QString &VarDrucker, const QString &VarBon);
    // The print job of the last printout; nothing when it printed nothing.
    std::optional<Drucker::Auftrag> auftrag() const { return m_auftrag; }
    // The IDs of the lines the last printout took, also when it failed.
    QList<qint64> zeilen() const { return m_zeilen; }
    Bericht &bericht();

private:
    ReportTheke();
    Bericht *m_bericht;
    std::optional<Drucker::Auftrag> m_auftrag;
    QList<qint64> m_zeilen;
};

class ReportKueche
{
public:
    static ReportKueche &instanz();
    void TischNeuesGericht(const QString &VarDrucker, const QString &VarBon);
    // The print job of the last printout; nothing when it printed nothing.
    std::optional<Drucker::Auftrag> auftrag() const { return m_auftrag; }
    // The IDs of the lines the last printout took, also when it failed.
    QList<qint64> zeilen() const { return m_zeilen; }
    Bericht &bericht();

private:
    ReportKueche();
    Bericht *m_bericht;
    std::optional<Drucker::Auftrag> m_auftrag;
    QList<qint64> m_zeilen;
};

class ReportStornozettel
{
public:
    static ReportStornozettel &instanz();
    // Prints the pending cancellations of the current table of that printer class: drinks first,
    // the lines of a group together.
    void Stornozettel(const QString &VarDrucker, const QString &VarBon);
    // The print job of the last printout; nothing when it printed nothing.
    std::optional<Drucker::Auftrag> auftrag() const { return m_auftrag; }
    // The IDs of the lines the last printout took, also when it failed.
    QList<qint64> zeilen() const { return m_zeilen; }
    Bericht &bericht();

private:
    ReportStornozettel();
    Bericht *m_bericht;
    std::optional<Drucker::Auftrag> m_auftrag;
    QList<qint64> m_zeilen;
};
