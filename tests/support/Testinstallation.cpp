/*
 * Creates an installation in a temporary folder through Einrichtung::einrichten, then points
 * Einstellungen at that folder and opens its database, so everything after construction runs
 * against it. Datenbank, Einstellungen, Uhr and Programmzustand are process-wide, so constructing
 * closes whatever database was open before, and the destructor undoes the shared state: messages,
 * clock, program state, database.
 */
#include "Testinstallation.h"

#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <stdexcept>

Testinstallation::Testinstallation(bool demo)
{
    // Without a folder every later path would be invalid.
    if (!m_dir.isValid())
        throw std::runtime_error("Kein temporärer Ordner");
    QDir(m_dir.path()).mkpath(QStringLiteral("druck"));
    Einrichtung::Optionen o;
    o.mitarbeiter = QString::fromLatin1(Mitarbeiter);
    o.pin1 = QString::fromLatin1(Pin1);
    o.pin2 = QString::fromLatin1(Pin2);
    o.mastercode = QString::fromLatin1(Mastercode);
    o.druckOrdner = druckordner();
    o.demo = demo;
    // Closes the previous database before setup creates the new one.
    Datenbank::instanz().schliessen();
    m_ergebnis = Einrichtung::einrichten(m_dir.path(), o, QCoreApplication::applicationDirPath());
    Einstellungen::programmordnerSetzen(m_dir.path());
    // Reloaded first, because the database file and password are read from the new folder's
    // settings.
    Einstellungen::neuLaden();
    Datenbank::instanz().oeffnen(Einstellungen::datenbankDatei(),
                                 Einstellungen::wert(Einstellungen::DatenbankPasswort));
    Programmzustand::zuruecksetzen();
    // A fixed moment keeps printed dates and times repeatable.
    uhr(QStringLiteral("2026-12-14 12:00:00"));
    Meldung::skriptStarten();
}

Testinstallation::~Testinstallation()
{
    Meldung::skriptBeenden();
    Uhr::freigeben();
    Programmzustand::zuruecksetzen();
    Datenbank::instanz().schliessen();
}

QString Testinstallation::druckordner() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("druck"));
}

QStringList Testinstallation::dokumente() const
{
    QDir d(druckordner());
    QStringList l;
    // Sorted by file name.
    for (const QString &f : d.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        l << d.filePath(f);
    return l;
}

QString Testinstallation::pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If pdftotext cannot start or runs past 30 s, the result is whatever output was read,
    // possibly empty.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void Testinstallation::uhr(const QString &zeitpunkt)
{
    // The text must match yyyy-MM-dd HH:mm:ss exactly; otherwise fromString yields an invalid
    // QDateTime.
    Uhr::festsetzen(QDateTime::fromString(zeitpunkt, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}
