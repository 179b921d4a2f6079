#pragma once

#include "common/Drucker.h"

#include <QString>
#include <optional>

class Bericht;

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
    Bericht &bericht();

private:
    ReportTheke();
    Bericht *m_bericht;
    std::optional<Drucker::Auftrag> m_auftrag;
};

class ReportKueche
{
public:
    static ReportKueche &instanz();
    void TischNeuesGericht(const QString &VarDrucker, const QString &VarBon);
    // The print job of the last printout; nothing when it printed nothing.
    std::optional<Drucker::Auftrag> auftrag() const { return m_auftrag; }
    Bericht &bericht();

private:
    ReportKueche();
    Bericht *m_bericht;
    std::optional<Drucker::Auftrag> m_auftrag;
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
    Bericht &bericht();

private:
    ReportStornozettel();
    Bericht *m_bericht;
    std::optional<Drucker::Auftrag> m_auftrag;
};
