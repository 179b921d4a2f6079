#pragma once

#include "common/Druckauftrag.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Bericht;

namespace Bons {

// What of the open table's new lines and pending cancellations no ticket or note takes, because
// its printer class is none the till prints for: one message each for the waiter. Throws
// Laufzeitfehler.
QStringList ohneBon();

// Writes the records of the send's tickets and notes (the classes VarDrucker and the kitchen's) in
// one transaction before the first of them prints; each document takes its own when it prints.
// A failure writes none: each document is then recorded by itself.
void vormerken(const QString &VarDrucker);
// Ends the records no document took (the send stopped before it printed them).
void verwerfen();
// Leaves them for the next start, which tells them as never printed (the program ends).
void liegenLassen();

} // namespace Bons

// The documents printed when a table is left: counter and kitchen tickets of the new lines and
// the cancellation notes of the pending cancellations. Each exists once for the run.

class ReportTheke
{
public:
    static ReportTheke &instanz();
    // Prints the new lines of the current table whose printer class is VarDrucker (without case).
    void TischNeuesGericht(const QString &VarDrucker, const QString &VarBon);
    // The print record of the last printout; nothing when it printed nothing.
    std::optional<Druckauftrag::Eintrag> eintrag() const { return m_eintrag; }
    // Whether the last printout failed on the database: nothing printed, nothing may be sent.
    bool abgebrochen() const { return m_abgebrochen; }
    // The IDs of the lines the last printout took, also when it failed.
    QList<qint64> zeilen() const { return m_zeilen; }
    Bericht &bericht();

private:
    ReportTheke();
    Bericht *m_bericht;
    std::optional<Druckauftrag::Eintrag> m_eintrag;
    bool m_abgebrochen = false;
    QList<qint64> m_zeilen;
};

class ReportKueche
{
public:
    static ReportKueche &instanz();
    void TischNeuesGericht(const QString &VarDrucker, const QString &VarBon);
    // The print record of the last printout; nothing when it printed nothing.
    std::optional<Druckauftrag::Eintrag> eintrag() const { return m_eintrag; }
    // Whether the last printout failed on the database: nothing printed, nothing may be sent.
    bool abgebrochen() const { return m_abgebrochen; }
    // The IDs of the lines the last printout took, also when it failed.
    QList<qint64> zeilen() const { return m_zeilen; }
    Bericht &bericht();

private:
    ReportKueche();
    Bericht *m_bericht;
    std::optional<Druckauftrag::Eintrag> m_eintrag;
    bool m_abgebrochen = false;
    QList<qint64> m_zeilen;
};

class ReportStornozettel
{
public:
    static ReportStornozettel &instanz();
    // Prints the pending cancellations of the current table of that printer class: drinks first,
    // the lines of a group together.
    void Stornozettel(const QString &VarDrucker, const QString &VarBon);
    // The print record of the last printout; nothing when it printed nothing.
    std::optional<Druckauftrag::Eintrag> eintrag() const { return m_eintrag; }
    // Whether the last printout failed on the database: nothing printed, nothing may be sent.
    bool abgebrochen() const { return m_abgebrochen; }
    // The IDs of the lines the last printout took, also when it failed.
    QList<qint64> zeilen() const { return m_zeilen; }
    Bericht &bericht();

private:
    ReportStornozettel();
    Bericht *m_bericht;
    std::optional<Druckauftrag::Eintrag> m_eintrag;
    bool m_abgebrochen = false;
    QList<qint64> m_zeilen;
};
