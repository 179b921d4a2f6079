/*
 * Reads and writes the installation's settings in Pelde.ini and hashes and checks employee codes.
 * The ini file is opened once, on first use, as a cached QSettings object. Changing the program
 * folder or calling neuLaden drops it, so the next read opens the file afresh. Code hashes use a
 * key that is itself read from the ini.
 */
#include "common/Einstellungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSettings>
#include <memory>

namespace Einstellungen {
namespace {

QString &ordner()
{
    static QString o;
    return o;
}

// Empty until settings() first opens the file; programmordnerSetzen and neuLaden reset it so later
// reads see the new folder or the file's current contents.
std::unique_ptr<QSettings> &datei()
{
    static std::unique_ptr<QSettings> s;
    return s;
}

QSettings &settings()
{
    auto &s = datei();
    if (!s)
        s = std::make_unique<QSettings>(iniDatei(), QSettings::IniFormat);
    return *s;
}

} // namespace

QString programmordner()
{
    if (ordner().isEmpty())
        return QCoreApplication::applicationDirPath();
    return ordner();
}

void programmordnerSetzen(const QString &neu)
{
    ordner() = QDir(neu).absolutePath();
    datei().reset();
}

// Example: "\image\Menu.jpg" becomes "image/Menu.jpg", so it joins below the program folder
// instead of counting as a path from the root.
QString pfad(const QString &relativ)
{
    QString r = relativ;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    return QDir(programmordner()).filePath(r);
}

QString iniDatei()
{
    return pfad(QStringLiteral("Pelde.ini"));
}

QString datenbankDatei()
{
    return pfad(QStringLiteral("asql.db"));
}

QString wert(const QString &schluessel, const QString &vorgabe)
{
    return settings().value(schluessel, vorgabe).toString();
}

void setzen(const QString &schluessel, const QString &neu)
{
    // The file holds the database password: only its owner may read it, from the first byte
    // on (rewrites keep the mode of the existing file).
    if (!QFile::exists(iniDatei())) {
        QFile f(iniDatei());
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    // Set before every write, so a file made elsewhere also ends up readable by its owner only.
    QFile::setPermissions(iniDatei(), QFile::ReadOwner | QFile::WriteOwner);
    QSettings &s = settings();
    s.setValue(schluessel, neu);
    s.sync();
}

void neuLaden()
{
    datei().reset();
}

} // namespace Einstellungen

namespace Codes {

QString hash(const QString &code, const QByteArray &schluessel)
{
    if (code.isEmpty())
        return QString();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(code.toUtf8(), schluessel, QCryptographicHash::Sha256).toHex());
}

QString hash(const QString &code)
{
    // The key is stored as hex in the ini and is decoded to bytes for the HMAC.
    return hash(code, QByteArray::fromHex(Einstellungen::wert(Einstellungen::CodeSchluessel).toLatin1()));
}

bool istMastercode(const QString &code)
{
    const QString gespeichert = Einstellungen::wert(Einstellungen::Mastercode);
    // Without a stored hash there is no master code, so no typed code matches.
    return !code.isEmpty() && !gespeichert.isEmpty() && hash(code) == gespeichert;
}

bool form(const QString &code)
{
    if (code.isEmpty() || code.size() > MaxStellen)
        return false;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The checks run in this order and only the first broken rule is answered: pin1 "12a" with pin2
// "12a" gives Pin1Form, not Pin2GleichPin1.
Verstoss regel(const QString &pin1, const QString &pin2, const std::function<bool(const QString &)> &istMastercode)
{
    if (!pin1.isEmpty() && !form(pin1))
        return Verstoss::Pin1Form;
    if (!pin2.isEmpty() && !form(pin2))
        return Verstoss::Pin2Form;
    if (!pin1.isEmpty() && istMastercode(pin1))
        return Verstoss::Pin1IstMastercode;
    if (!pin1.isEmpty() && pin1 == pin2)
        return Verstoss::Pin2GleichPin1;
    return Verstoss::Keiner;
}

} // namespace Codes
