#pragma once

#include <QString>

// The settings of an installation: Pelde.ini in the program folder (mode 0600).
namespace Einstellungen {

// The folder of the executable, or the folder set by tests and the installer.
QString programmordner();
void programmordnerSetzen(const QString &ordner);
// A path below the program folder; accepts "\image\Menu.jpg" style paths.
QString pfad(const QString &relativ);

QString iniDatei();
QString datenbankDatei(); // asql.db

QString wert(const QString &schluessel, const QString &vorgabe = QString());
void setzen(const QString &schluessel, const QString &wert);
void neuLaden();

// Keys of Pelde.ini.
inline constexpr const char *DatenbankPasswort = "DatenbankPasswort";
inline constexpr const char *CodeSchluessel = "CodeSchluessel";   // key of the code hashes
inline constexpr const char *Mastercode = "Mastercode";           // hash of the master code
inline constexpr const char *Belegdrucker = "Belegdrucker";
inline constexpr const char *Firmenname = "Firmenname";
inline constexpr const char *Firmenadresse = "Firmenadresse";
inline constexpr const char *Steuernummer = "Steuernummer";
inline constexpr const char *DruckOrdner = "DruckOrdner";         // print to PDF files instead

} // namespace Einstellungen

// Codes (Pin1, Pin2, AdminKey, master code) are kept only as keyed hashes.
namespace Codes {

QString hash(const QString &code);         // HMAC-SHA256 under the installation's key, hex; "" for ""
QString hash(const QString &code, const QByteArray &schluessel);
bool istMastercode(const QString &code);   // the typed code equals the master code

} // namespace Codes
