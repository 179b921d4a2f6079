#pragma once

#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "setup/Einrichtung.h"

#include <QString>

// A demo installation in the folder, its database opened as the till opens it.
inline Datenbank &benchEinrichten(const QString &ordner)
{
    Einrichtung::Optionen o;
    o.pin1 = QStringLiteral("1111");
    o.pin2 = QStringLiteral("2222");
    o.mastercode = QStringLiteral("12345678");
    o.demo = true;
    Einrichtung::einrichten(ordner, o);
    Einstellungen::programmordnerSetzen(ordner);
    Datenbank &db = Datenbank::instanz();
    db.oeffnen(Einstellungen::datenbankDatei(), Einstellungen::wert(Einstellungen::DatenbankPasswort));
    return db;
}
