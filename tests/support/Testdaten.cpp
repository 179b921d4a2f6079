/*
 * Every helper works on the one Datenbank instance and the Programmzustand globals, so it acts on
 * whatever database the current Testinstallation opened. installationAmTisch builds the
 * installation first, then signs in through amTisch and anmelden, because anmelden looks the
 * waiter up in that freshly opened database. vorBerichtsindex rewrites sqlite_master and schema
 * reads it back as comparable lines.
 */
#include "Testdaten.h"

#include "common/Datenbank.h"
#include "common/Programmzustand.h"
#include "Testinstallation.h"

#include <QtTest>

#include <sqlite3.h>

namespace Testdaten {
namespace {

// FEHLER(code) fails its statement with that SQLite result code.
void fehlerFunktion(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The argument becomes the statement's error code, so the trigger's FEHLER(code) makes the
    // INSERT report exactly that code.
    sqlite3_result_error_code(ctx, sqlite3_value_int(argv[0]));
}

} // namespace

void schreibenScheitertMit(int code)
{
    Datenbank &db = Datenbank::instanz();
    // If registering fails, QCOMPARE fails the test and returns from here, so no trigger is
    // created.
    QCOMPARE(sqlite3_create_function(db.handle(), "FEHLER", 1, SQLITE_UTF8, nullptr, fehlerFunktion, nullptr, nullptr),
             SQLITE_OK);
    // A TEMP trigger lives only in this connection and goes when the database closes, so the next
    // installation starts without it; BEFORE INSERT stops the row from being written.
    db.ausfuehren(QStringLiteral("CREATE TEMP TRIGGER scheitern BEFORE INSERT ON main.OffeneTische "
                                 "BEGIN SELECT FEHLER(%1); END").arg(code));
}

QStringList zeilen(const QString &sql, const QVariantList &parameter)
{
    const Datensatz ds = Datenbank::instanz().abfrage(sql, parameter);
    QStringList l;
    for (int i = 0; i < ds.anzahl(); ++i) {
        QStringList f;
        for (int s = 0; s < ds.spaltenAnzahl(); ++s)
            f << ds.wert(i, s).toString();
        l << f.join(QLatin1Char('|'));
    }
    return l;
}

void anmelden(const QString &kellner)
{
    Programmzustand::AngemeldeterKellner = kellner;
    Datenbank &db = Datenbank::instanz();
    // Without an open database the ID is 0; COLLATE BINARY makes "chef" not match "Chef".
    Programmzustand::AngemeldeterKellnerID =
        db.offen() ? db.wert(QStringLiteral("SELECT ID FROM Kellner WHERE Mitarbeiter = ? COLLATE BINARY"), {kellner})
                         .toLongLong()
                   : 0;
}

void amTisch(const QString &tisch, const QString &station, const QString &kellner)
{
    anmelden(kellner);
    Programmzustand::AktuelleStation = station;
    Programmzustand::AktuellerTisch = tisch;
}

std::unique_ptr<Testinstallation> installationAmTisch(const QString &tisch)
{
    auto inst = std::make_unique<Testinstallation>();
    // Comes after construction because the constructor resets the program state and opens the
    // database anmelden queries.
    amTisch(tisch);
    return inst;
}

void vorBerichtsindex()
{
    Datenbank &db = Datenbank::instanz();
    const Datensatz ausloeser = db.abfrage(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
    // Triggers go first, each name quoted through Datenbank::name.
    for (int i = 0; i < ausloeser.anzahl(); ++i)
        db.ausfuehren(QStringLiteral("DROP TRIGGER %1").arg(Datenbank::name(ausloeser.wert(i, 0).toString())));
    // Runs in this order; user_version 0 is the version-less state of an older file.
    for (const char *sql : {"DROP INDEX idx_RechnungDetails_Bericht", "DROP INDEX idx_Stornos_Bericht",
                            "DROP INDEX idx_Rechnungsuebersicht_Liste", "DROP TABLE BerichtTage",
                            "DROP TABLE BerichtTageVeraltet", "PRAGMA user_version = 0"})
        db.ausfuehren(QString::fromLatin1(sql));
}

QStringList schema()
{
    Datenbank &db = Datenbank::instanz();
    QStringList l;
    // Internal sqlite_ objects are left out, and the order by type and name lets two schemas
    // compare line by line whatever their creation order.
    const Datensatz ds = db.abfrage(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                   "WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name"));
    for (int i = 0; i < ds.anzahl(); ++i)
        l << ds.wert(i, 0).toString() + QLatin1Char(' ') + ds.wert(i, 1).toString() + QLatin1Char(' ') +
                 ds.wert(i, 2).toString() + QLatin1Char(' ') +
                 ds.wert(i, 3).toString().remove(QLatin1Char('"')).simplified();
    l << QStringLiteral("user_version %1").arg(db.wert(QStringLiteral("PRAGMA user_version")).toInt());
    return l;
}

} // namespace Testdaten
