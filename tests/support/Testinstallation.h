#pragma once

#include "setup/Einrichtung.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

// A fresh installation in a temporary folder: settings, encrypted database with the delivered
// rows (and the demo menu), the database opened as the program opens it, a fixed clock and
// scripted messages. Documents print into the folder "druck" inside it.
class Testinstallation
{
public:
    static constexpr const char *Mitarbeiter = "Chef";
    static constexpr const char *Pin1 = "1111";
    static constexpr const char *Pin2 = "2222";
    static constexpr const char *Mastercode = "12345678";

    explicit Testinstallation(bool demo = true);
    ~Testinstallation();

    QString ordner() const { return m_dir.path(); }
    QString druckordner() const;
    const Einrichtung::Ergebnis &ergebnis() const { return m_ergebnis; }

    // Printed documents in the order they were printed, and the text of one of them.
    QStringList dokumente() const;
    static QString pdfText(const QString &pdf);

    // Fixes the clock, e.g. uhr("2026-12-14 12:00:00").
    static void uhr(const QString &zeitpunkt);

private:
    QTemporaryDir m_dir;
    Einrichtung::Ergebnis m_ergebnis;
};
