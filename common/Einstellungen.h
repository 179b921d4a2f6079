#pragma once

#include <QString>

#include <functional>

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

// The rule for an employee's two codes, the same on the staff card and in the installer. A code
// is typed digit by digit on the keypad and read back as stars: the digits 0 to 9 only (no blank,
// no other script's digits), at most MaxStellen of them. The first code signs in, so it is never
// the master code (that signs in its administrator) nor the second code (which would then guard
// nothing). An empty code (kept, or to be made) breaks no rule.
inline constexpr int MaxStellen = 12;
enum class Verstoss { Keiner, Pin1Form, Pin2Form, Pin1IstMastercode, Pin2GleichPin1 };
Verstoss regel(const QString &pin1, const QString &pin2, const std::function<bool(const QString &)> &istMastercode);
bool form(const QString &code);            // digits only, 1 to MaxStellen of them

} // namespace Codes
