#include "setup/Einrichtung.h"

#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Namen.h"
#include "common/Schema.h"
#include "common/Sperrdatei.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Einrichtung {
namespace {

// Yes in these columns locks a page instead of granting a right.
const QStringList Sperren = {QStringLiteral("PELDENSPERRE"), QStringLiteral("MENUSPERRE"),
                             QStringLiteral("VERWALTUNGSPERRE")};

// ---------------------------------------------------------------- codes

[[noreturn]] void fehler(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

bool nurZiffern(const QString &s)
{
    static const QRegularExpression muster(QStringLiteral("^[0-9]+$"));
    return muster.match(s).hasMatch();
}

QString zufallsZiffern(int anzahl)
{
    QString s;
    for (int i = 0; i < anzahl; ++i)
        s += QLatin1Char(char('0' + QRandomGenerator::system()->bounded(10)));
    return s;
}

QString zufallsText(int anzahl)
{
    static const char zeichen[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    const int n = int(sizeof(zeichen)) - 1;
    QString s;
    for (int i = 0; i < anzahl; ++i)
        s += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(n)]);
    return s;
}

QString zufallsSchluessel()
{
    QByteArray b(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(b.data()), b.size() / 4);
    return QString::fromLatin1(b.toHex());
}

void codesPruefen(const Optionen &o)
{
    if (Namen::normalisiert(o.mitarbeiter).isEmpty())
        fehler(QStringLiteral("Der Name des ersten Mitarbeiters darf nicht leer sein."));
    if (!o.mastercode.isEmpty() && (o.mastercode.size() != 8 || !nurZiffern(o.mastercode)))
        fehler(QStringLiteral("Der Mastercode muss aus genau 8 Ziffern bestehen."));
    const auto istMastercode = [&o](const QString &code) { return code == o.mastercode; };
    const QString form = QStringLiteral("Die %1 darf nur aus den Ziffern 0 bis 9 bestehen, höchstens %2 Stellen.");
    switch (Codes::regel(o.pin1, o.pin2, istMastercode)) {
    case Codes::Verstoss::Keiner:
        break;
    case Codes::Verstoss::Pin1Form:
        fehler(form.arg(QStringLiteral("PIN 1")).arg(Codes::MaxStellen));
    case Codes::Verstoss::Pin2Form:
        fehler(form.arg(QStringLiteral("PIN 2")).arg(Codes::MaxStellen));
    case Codes::Verstoss::Pin1IstMastercode:
        fehler(QStringLiteral("PIN 1 und Mastercode müssen verschieden sein."));
    case Codes::Verstoss::Pin2GleichPin1:
        fehler(QStringLiteral("PIN 1 und PIN 2 müssen verschieden sein."));
    }
}

// ---------------------------------------------------------------- rows

void zeileEinfuegen(const QString &tabelle, const QStringList &spalten, const QVariantList &werte)
{
    QStringList namen, fragen;
    for (const QString &s : spalten) {
        namen << Datenbank::name(s);
        fragen << QStringLiteral("?");
    }
    Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(Datenbank::name(tabelle), namen.join(QLatin1Char(',')),
                                             fragen.join(QLatin1Char(','))),
                                    werte);
}

struct TischPlatz {
    const char *name;
    int oben, links, breite, hoehe;
};

// Twips from the top-left corner of the room picture; they fit a picture of 1024 x 768 pixels.
const TischPlatz GastraumTische[] = {
    {"1", 700, 700, 1300, 1000},   {"2", 700, 3100, 1300, 1000},   {"3", 700, 5500, 1300, 1000},
    {"4", 700, 7900, 1300, 1000},  {"5", 2900, 700, 1300, 1000},   {"6", 2900, 3100, 1300, 1000},
    {"7", 2900, 5500, 1300, 1000}, {"8", 2900, 7900, 1300, 1000},  {"9", 5100, 700, 1300, 1000},
    {"10", 5100, 3100, 1300, 1000}, {"11", 5100, 5500, 1300, 1000}, {"12", 5100, 7900, 2000, 1000},
};
const TischPlatz BiergartenTische[] = {
    {"21", 900, 900, 1500, 1500},  {"22", 900, 3600, 1500, 1500},  {"23", 900, 6300, 1500, 1500},
    {"24", 900, 9000, 1500, 1500}, {"25", 3900, 900, 1500, 1500},  {"26", 3900, 3600, 1500, 1500},
    {"27", 3900, 6300, 1500, 1500}, {"28", 3900, 9000, 1500, 1500},
};

// In ID order: the administration links 1 to 6 of the navigation panel.
const char *const VerwaltungsTexte[] = {"Stationen", "Mitarbeiter", "Speisekarte",
                                        "Direktwahl", "Kreditkarten", "Freie Berichte"};
const char *const BerichtNamen[] = {"Kellnerbericht", "Umsatzbericht", "Stornobericht"};

// ---------------------------------------------------------------- demo menu

const char *const Getraenke = "Getränke";
const char *const SpeiseGruppe = "Speise";   // main group of the food groups
const char *const SpeiseZeile = "Speisen";   // main group of food articles, as the turnover report counts them
const char *const Theke = "Thekendrucker";
const char *const Kueche = "Küchendrucker";
const char *const KeinDrucker = "kein Drucker";

struct Gruppe {
    const char *wg;
    bool getraenk;
};

const Gruppe DemoGruppen[] = {
    {"Alkoholfreie Getränke", true}, {"Bier", true},        {"Wein", true},    {"Heißgetränke", true},
    {"Vorspeisen", false},           {"Hauptgerichte", false}, {"Desserts", false}, {"Extra", false},
};

struct Artikel {
    const char *plu;
    const char *gericht;
    const char *preis;   // "####.00"
    const char *wg;
    bool extra;
};

const Artikel DemoArtikel[] = {
    {"10", "Cola 0,3l", "2,80", "Alkoholfreie Getränke", false},
    {"11", "Limonade 0,3l", "2,80", "Alkoholfreie Getränke", false},
    {"12", "Apfelschorle 0,4l", "3,20", "Alkoholfreie Getränke", false},
    {"13", "Mineralwasser 0,25l", "2,20", "Alkoholfreie Getränke", false},
    {"14", "Orangensaft 0,2l", "2,90", "Alkoholfreie Getränke", false},
    {"16", "Helles 0,5l", "3,80", "Bier", false},
    {"17", "Pils 0,3l", "2,90", "Bier", false},
    {"18", "Weißbier 0,5l", "4,20", "Bier", false},
    {"19", "Radler 0,5l", "3,80", "Bier", false},
    {"20", "Alkoholfreies Bier 0,5l", "3,60", "Bier", false},
    {"21", "Riesling 0,2l", "4,50", "Wein", false},
    {"22", "Spätburgunder 0,2l", "4,90", "Wein", false},
    {"23", "Weinschorle 0,4l", "4,20", "Wein", false},
    {"30", "Kaffee", "2,40", "Heißgetränke", false},
    {"31", "Cappuccino", "3,10", "Heißgetränke", false},
    {"32", "Espresso", "2,20", "Heißgetränke", false},
    {"33", "Tee", "2,50", "Heißgetränke", false},
    {"100", "Tomatensuppe", "4,90", "Vorspeisen", false},
    {"101", "Gulaschsuppe", "5,90", "Vorspeisen", false},
    {"102", "Beilagensalat", "3,90", "Vorspeisen", false},
    {"110", "Wiener Schnitzel", "15,90", "Hauptgerichte", true},
    {"111", "Schweinebraten", "13,90", "Hauptgerichte", true},
    {"112", "Currywurst", "8,50", "Hauptgerichte", true},
    {"113", "Käsespätzle", "11,50", "Hauptgerichte", false},
    {"114", "Rumpsteak", "22,90", "Hauptgerichte", true},
    {"130", "Apfelstrudel", "5,50", "Desserts", true},
    {"131", "Rote Grütze", "4,90", "Desserts", false},
    {"132", "Eisbecher", "6,50", "Desserts", false},
    {"150", "Pommes frites", "2,50", "Extra", false},
    {"151", "Bratkartoffeln", "2,90", "Extra", false},
    {"152", "Kräuterbutter", "1,20", "Extra", false},
    {"153", "Röstzwiebeln", "1,50", "Extra", false},
    {"154", "Vanillesoße", "1,00", "Extra", false},
    {"155", "Sahne", ",80", "Extra", false},
};

// OLE colours (&H00BBGGRR); &H8000000F is the button face: no colour of its own.
constexpr qint32 KeineFarbe = qint32(0x8000000F);
constexpr qint32 Hellblau = 0x00FFE0C0;
constexpr qint32 Hellgelb = 0x00C0FFFF;
constexpr qint32 Hellgruen = 0x00C0FFC0;
constexpr qint32 Hellrot = 0x00C0C0FF;

struct Taste {
    const char *text;
    const char *plu;
    qint32 farbe;
};

struct Haupttaste {
    const char *wg;
    QVector<Taste> tasten;   // filled row by row, five to a row, at most 30
};

QVector<Haupttaste> demoTasten()
{
    return {
        {"Getränke",
         {{"Cola", "10", Hellblau}, {"Limo", "11", Hellblau}, {"Apfelschorle", "12", Hellblau},
          {"Wasser", "13", Hellblau}, {"O-Saft", "14", Hellblau},
          {"Helles", "16", Hellgelb}, {"Pils", "17", Hellgelb}, {"Weißbier", "18", Hellgelb},
          {"Radler", "19", Hellgelb}, {"Alkoholfrei", "20", Hellgelb},
          {"Riesling", "21", Hellrot}, {"Spätburgunder", "22", Hellrot}, {"Weinschorle", "23", Hellrot}}},
        {"Heißgetränke",
         {{"Kaffee", "30", KeineFarbe}, {"Cappuccino", "31", KeineFarbe}, {"Espresso", "32", KeineFarbe},
          {"Tee", "33", KeineFarbe}}},
        {"Speisen",
         {{"Tomatensuppe", "100", Hellgruen}, {"Gulaschsuppe", "101", Hellgruen}, {"Salat", "102", Hellgruen},
          {"", "", KeineFarbe}, {"", "", KeineFarbe},
          {"Schnitzel", "110", Hellrot}, {"Schweinebraten", "111", Hellrot}, {"Currywurst", "112", Hellrot},
          {"Käsespätzle", "113", Hellrot}, {"Rumpsteak", "114", Hellrot}}},
        {"Desserts",
         {{"Apfelstrudel", "130", Hellgelb}, {"Rote Grütze", "131", Hellgelb}, {"Eisbecher", "132", Hellgelb}}},
    };
}

// ---------------------------------------------------------------- files

// Whether the name is taken: also a link, even one that points nowhere.
bool belegt(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

// The names the installer and the till write in the folder. None may be a link: whatever is
// written there would land where the link points. The database and its companions may not be
// there at all: the password of that database is only in its Pelde.ini, and its journal may still
// hold changes.
const char *const Datenbankdateien[] = {"Pelde.ini",      "asql.db",     "asql.db-journal", "asql.db-wal",
                                        "asql.db-shm",    "asql.db-geprueft"};
const char *const Bilderordner[] = {"image", "icons", "Cursors", "Logos"};
const char *const Programmdateien[] = {"pelde", "pelde.lock", "pelde.lock.rmlock", ".codes-offen"};

void keinVerweis(const QString &pfad)
{
    if (QFileInfo(pfad).isSymLink())
        fehler(QStringLiteral("%1 ist ein Verweis (symbolischer Link). Die Einrichtung schreibt durch keinen Verweis; "
                              "der Ordner bleibt, wie er ist.")
                   .arg(pfad));
}

// `sonst`: this run has already changed the folder (it took back what a killed run left).
void vorhandeneInstallationAblehnen(const QString &ordner, bool sonst)
{
    for (const char *name : Datenbankdateien) {
        const QString datei = QString::fromLatin1(name);
        keinVerweis(QDir(ordner).filePath(datei));
        if (belegt(QDir(ordner).filePath(datei)))
            fehler(QStringLiteral("Im Ordner %1 gibt es bereits die Datei %2. Sie wird nicht überschrieben; %3")
                       .arg(ordner, datei,
                            sonst ? QStringLiteral("sonst bleibt der Ordner, wie er ist.")
                                  : QStringLiteral("der Ordner bleibt, wie er ist.")));
    }
    for (const char *name : Bilderordner)
        keinVerweis(QDir(ordner).filePath(QString::fromLatin1(name)));
    for (const char *name : Programmdateien)
        keinVerweis(QDir(ordner).filePath(QString::fromLatin1(name)));
}

// The signal that asked the run to stop (0: none) and the test's hook at each step.
volatile std::sig_atomic_t s_signal = 0;
std::function<void(const QString &)> s_stelle;

extern "C" void signalMerken(int nummer)
{
    s_signal = nummer;
}

// A step of the run: the test's hook, then a signal that came in ends the run here (everything
// made so far is taken back by the caller).
void stelle(const char *name)
{
    if (s_stelle)
        s_stelle(QString::fromLatin1(name));
    if (s_signal != 0)
        throw Abbruch(s_signal);
}

// A step of the move, which no signal stops: only the test's hook.
void melden(const QString &name)
{
    if (s_stelle)
        s_stelle(name);
}

// Removes a file, a link or a folder with everything in it; a link is removed, never followed.
bool ganzEntfernen(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.isDir() || info.isSymLink())
        return QFile::remove(pfad) || !belegt(pfad);
    bool gut = true;
    QDirIterator it(pfad, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext())
        gut = ganzEntfernen(it.next()) && gut;
    return QDir().rmdir(pfad) && gut;
}

// Puts a file's content, or a folder's names, on the disk: a power cut after a rename must not
// find the name without what it names. A file system that cannot sync, or an entry this user may
// not open (a folder above without read permission), has nothing to wait for.
bool aufPlatte(const QString &pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == EACCES || errno == EPERM;
    const bool gut = ::fsync(fd) == 0 || errno == EINVAL;
    return ::close(fd) == 0 && gut;
}

[[noreturn]] void nichtGeschrieben(const QString &pfad)
{
    fehler(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (ist der Datenträger voll?).").arg(pfad));
}

// Everything under a folder and the folder itself on the disk; links are not followed.
void ganzAufPlatte(const QString &ordner)
{
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        if (info.isDir())
            ganzAufPlatte(pfad);
        else if (!aufPlatte(pfad))
            nichtGeschrieben(pfad);
    }
    if (!aufPlatte(ordner))
        nichtGeschrieben(ordner);
}

// What this run made outside its building site, so that a failed run leaves every folder as
// it found it.
class Spuren
{
public:
    // Makes the folder and those above it that are missing.
    void ordner(const QString &pfad)
    {
        const QString ganz = QDir(pfad).absolutePath();
        if (QFileInfo(ganz).isDir())
            return;
        keinVerweis(ganz);
        const QString oben = QFileInfo(ganz).path();
        if (oben != ganz)
            ordner(oben);
        if (!QDir().mkdir(ganz))
            fehler(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(ganz));
        m_eintraege.append(ganz);
    }
    // A file or folder moved into place: taken back whole.
    void eingezogen(const QString &pfad) { m_eintraege.append(pfad); }
    void entfernen()
    {
        for (auto it = m_eintraege.crbegin(); it != m_eintraege.crend(); ++it)
            ganzEntfernen(*it);
        m_eintraege.clear();
    }
    void behalten() { m_eintraege.clear(); }
    // The names of everything made or moved in, on the disk.
    void festschreiben() const
    {
        QStringList oben;
        for (const QString &pfad : m_eintraege)
            if (const QString o = QFileInfo(pfad).path(); !oben.contains(o))
                oben << o;
        for (const QString &o : std::as_const(oben))
            if (!aufPlatte(o))
                nichtGeschrieben(o);
    }

private:
    QStringList m_eintraege;
};

// Makes a new empty file; never opens one that is there already.
void neueDatei(const QString &pfad, QFile::Permissions rechte)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        fehler(QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(pfad));
    if (rechte && !f.setPermissions(rechte))
        fehler(QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(pfad));
}

// A whole copy or a failure: a short write (a full disk) or a source that cannot be read fails.
void kopieren(const QString &quelle, const QString &ziel)
{
    const QString meldung = QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden%3.");
    QFile q(quelle);
    QFile z(ziel);
    if (!q.open(QIODevice::ReadOnly))
        fehler(meldung.arg(quelle, ziel, QStringLiteral(" (sie ist nicht lesbar)")));
    if (!z.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        fehler(meldung.arg(quelle, ziel, QString()));
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = q.read(puffer.data(), puffer.size());
        if (n < 0)
            fehler(meldung.arg(quelle, ziel, QStringLiteral(" (sie ist nicht lesbar)")));
        if (n == 0)
            break;
        if (z.write(puffer.constData(), n) != n)
            fehler(meldung.arg(quelle, ziel, QStringLiteral(" (ist der Datenträger voll?)")));
        stelle("Kopie");
    }
    if (!z.flush())
        fehler(meldung.arg(quelle, ziel, QStringLiteral(" (ist der Datenträger voll?)")));
    z.close();
    if (z.error() != QFileDevice::NoError || !z.setPermissions(q.permissions()))
        fehler(meldung.arg(quelle, ziel, QString()));
}

// The pictures of `quelle` that `ziel` lacks go into `bau`: a picture already in the program
// folder is the owner's (a room plan drawn for the restaurant) and stays as it is.
void ordnerKopieren(const QString &quelle, const QString &ziel, const QString &bau)
{
    // The program expects the folder even while it has no files yet.
    keinVerweis(ziel);
    if (belegt(ziel) && !QFileInfo(ziel).isDir())
        fehler(QStringLiteral("Der Ordner %1 kann nicht angelegt werden: dort gibt es eine Datei dieses Namens.")
                   .arg(ziel));
    if (!QDir().mkpath(bau))
        fehler(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(bau));
    QDir q(quelle);
    if (!q.exists())
        return;
    QDirIterator it(quelle, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString relativ = q.relativeFilePath(pfad);
        const QString zielPfad = QDir(ziel).filePath(relativ);
        const QString bauPfad = QDir(bau).filePath(relativ);
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink()) {
            keinVerweis(zielPfad);
            if (belegt(zielPfad) && !QFileInfo(zielPfad).isDir())
                fehler(QStringLiteral("Der Ordner %1 kann nicht angelegt werden: dort gibt es eine Datei dieses "
                                      "Namens.")
                           .arg(zielPfad));
            if (!QDir().mkpath(bauPfad))
                fehler(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(bauPfad));
            continue;
        }
        if (belegt(zielPfad))
            continue;
        kopieren(pfad, bauPfad);
    }
}

void ressourcenKopieren(const QString &quelle, const QString &ordner, const QString &bau)
{
    if (quelle.isEmpty())
        return;
    const QFileInfo q(quelle), z(ordner);
    if (z.exists() && q.canonicalFilePath() == z.canonicalFilePath())
        return;
    for (const char *unter : Bilderordner) {
        const QString name = QString::fromLatin1(unter);
        ordnerKopieren(QDir(quelle).filePath(name), QDir(ordner).filePath(name), QDir(bau).filePath(name));
        stelle("Bilder");
    }
}

// Renames without replacing: a name that appeared in the meantime, also a link, is never
// overwritten.
bool umbenennen(const QString &von, const QString &nach)
{
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system without the flag: the check and the rename apart.
    if (errno == EINVAL && !belegt(nach))
        return ::rename(a.constData(), b.constData()) == 0;
    return false;
}

// ---------------------------------------------------------------- the move into a folder that exists

// There the pieces move in one rename at a time. Their list is on the disk before the first
// rename, so that the next run can finish or take back a move that SIGKILL or a power cut broke
// off. The settings file moves last and decides: once it is in the folder, the folder holds a
// whole installation that the till may already have used, and the move is finished; before,
// nothing could open the database there, and what moved in is taken back.
const QString Umzugsliste = QStringLiteral(".umzug");
const QString Sperrname = QStringLiteral(".sperre");
const QString Einstellungsdatei = QStringLiteral("Pelde.ini");
const QString Datenbankname = QStringLiteral("asql.db");
// Moves in last, naming Pelde.ini and asql.db as they came, and goes once the codes are shown: the
// next run knows an installation whose codes may not have been shown, and which of its files are
// still as it brought them.
const QString Codemarke = QStringLiteral(".codes-offen");
// What the mark names: the settings, the database and the mark of its clean close.
const QStringList Markiert = {Einstellungsdatei, Datenbankname, Datenbankname + QStringLiteral("-geprueft")};

// A file or folder as the move found it. The list of an older installer held the inode alone
// (`geprueft` false): what it names can no longer be told from a file put in its place.
struct Umzug {
    bool umbenannt;   // else it went along inside a renamed folder
    quint64 inode;
    QString pfad;     // the same below the building site and the program folder
    bool geprueft = false;
    quint64 geraet = 0;
    qint64 groesse = 0;
    QByteArray pruefsumme;   // hex; empty for a folder
};

// The building sites an installation into `ordner` may use: beside it, or hidden inside it.
QStringList baustellen(const QString &ordner)
{
    const QFileInfo info(ordner);
    return {QDir(info.path()).filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".pelde-einrichtung")),
            QDir(ordner).filePath(QStringLiteral(".pelde-einrichtung"))};
}

QString unter(const QString &oben, const QString &relativ)
{
    if (oben.isEmpty() || relativ.isEmpty())
        return oben + relativ;
    return oben + QLatin1Char('/') + relativ;
}

bool echterOrdner(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.isDir() && !info.isSymLink();
}

// The content of a file: the mark by which the next run knows a piece as it left it. Its device,
// inode and size can all be the same for a database written in place or a backup copied over it,
// and its change time is no mark either, since the rename into the folder changes it.
QByteArray pruefsummeVon(const QString &pfad)
{
    QFile f(pfad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return QByteArray();
    return h.result().toHex();
}

// A piece of the move as it lies in the building site now.
Umzug stueck(const QString &bau, const QString &pfad, bool umbenannt)
{
    const QString ganz = unter(bau, pfad);
    struct stat st {};
    if (::lstat(QFile::encodeName(ganz).constData(), &st) != 0)
        fehler(QStringLiteral("%1 konnte nicht gelesen werden.").arg(ganz));
    Umzug u{umbenannt, quint64(st.st_ino), pfad, true, quint64(st.st_dev), 0, QByteArray()};
    if (!S_ISDIR(st.st_mode)) {
        u.groesse = qint64(st.st_size);
        u.pruefsumme = pruefsummeVon(ganz);
        if (u.pruefsumme.isEmpty())
            fehler(QStringLiteral("%1 konnte nicht gelesen werden.").arg(ganz));
    }
    return u;
}

// The same file or folder as the list names: a rename keeps its device and inode. A file made
// since at the inode number of one removed passes too; `unveraendert` tells it by its content.
bool dasselbe(const QString &pfad, const Umzug &u)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || quint64(st.st_ino) != u.inode)
        return false;
    return !u.geprueft || (quint64(st.st_dev) == u.geraet && S_ISDIR(st.st_mode) == u.pruefsumme.isEmpty());
}

// Still as the move left it: the same entry, a file with the same content. A folder counts as
// such; it is only ever removed when empty.
bool unveraendert(const QString &pfad, const Umzug &u)
{
    if (!u.geprueft || !dasselbe(pfad, u))
        return false;
    if (u.pruefsumme.isEmpty())
        return true;
    return QFileInfo(pfad).size() == u.groesse && pruefsummeVon(pfad) == u.pruefsumme;
}

QStringList eintraege(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Everything inside a folder that moves whole, each folder before what it holds.
void innenPlanen(const QString &bau, const QString &relativ, QList<Umzug> &liste)
{
    for (const QString &name : eintraege(unter(bau, relativ))) {
        const QString pfad = unter(relativ, name);
        liste.append(stueck(bau, pfad, false));
        if (echterOrdner(unter(bau, pfad)))
            innenPlanen(bau, pfad, liste);
    }
}

// A folder the program folder has already (the owner's pictures) is entered; everything else is
// one rename. The database before its settings file, the settings file last.
void umzugPlanen(const QString &bau, const QString &ziel, const QString &relativ, QList<Umzug> &liste)
{
    QStringList namen = eintraege(unter(bau, relativ));
    if (relativ.isEmpty())
        for (const QString &eigen : {Umzugsliste, Sperrname, Sperrname + QStringLiteral(".rmlock")})
            namen.removeAll(eigen);
    for (const QString &spaet : {Datenbankname, Einstellungsdatei, Codemarke})
        if (namen.removeOne(spaet))
            namen.append(spaet);
    for (const QString &name : std::as_const(namen)) {
        const QString pfad = unter(relativ, name);
        if (echterOrdner(unter(bau, pfad)) && echterOrdner(unter(ziel, pfad))) {
            umzugPlanen(bau, ziel, pfad, liste);
            continue;
        }
        liste.append(stueck(bau, pfad, true));
        if (echterOrdner(unter(bau, pfad)))
            innenPlanen(bau, pfad, liste);
    }
}

void umzugSchreiben(const QString &datei, const QList<Umzug> &liste)
{
    QByteArray text;
    // "U2"/"I2": the older "U"/"I" lines held the inode and the path alone.
    for (const Umzug &u : liste)
        text += (u.umbenannt ? "U2 " : "I2 ") + QByteArray::number(u.geraet) + ' ' + QByteArray::number(u.inode) + ' '
                + QByteArray::number(u.groesse) + ' ' + (u.pruefsumme.isEmpty() ? QByteArray("-") : u.pruefsumme)
                + ' ' + QFile::encodeName(u.pfad).toPercentEncoding() + '\n';
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(text) != text.size() || !f.flush()
        || ::fsync(f.handle()) != 0)
        nichtGeschrieben(datei);
    f.close();
    if (!aufPlatte(QFileInfo(datei).path()))
        nichtGeschrieben(QFileInfo(datei).path());
}

QList<Umzug> umzugLesen(const QString &datei)
{
    QList<Umzug> liste;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return liste;
    static const QRegularExpression summe(QStringLiteral("^([0-9a-f]{64}|-)$"));
    while (!f.atEnd()) {
        const QList<QByteArray> teile = f.readLine().trimmed().split(' ');
        const QByteArray art = teile.value(0);
        const bool geprueft = art == "U2" || art == "I2";
        if (teile.size() != (geprueft ? 6 : 3) || (!geprueft && art != "U" && art != "I"))
            continue;
        Umzug u{art.startsWith('U'), 0, QFile::decodeName(QByteArray::fromPercentEncoding(teile.last())), geprueft,
                0, 0, QByteArray()};
        bool zahlen = false;
        u.inode = teile.at(geprueft ? 2 : 1).toULongLong(&zahlen);
        if (geprueft) {
            bool zahl = false;
            u.geraet = teile.at(1).toULongLong(&zahl);
            zahlen = zahlen && zahl;
            u.groesse = teile.at(3).toLongLong(&zahl);
            zahlen = zahlen && zahl && summe.match(QString::fromLatin1(teile.at(4))).hasMatch();
            if (teile.at(4) != "-")
                u.pruefsumme = teile.at(4);
        }
        // Only names below the folder.
        if (!zahlen || u.pfad.isEmpty() || u.pfad.startsWith(QLatin1Char('/'))
            || u.pfad.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            continue;
        liste.append(u);
    }
    return liste;
}

// No folder on the way to the name is a link.
bool ohneVerweis(const QString &ziel, const QString &pfad)
{
    QString weg;
    const QStringList teile = pfad.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < teile.size(); ++i) {
        weg = unter(weg, teile.at(i));
        if (!echterOrdner(unter(ziel, weg)))
            return false;
    }
    return true;
}

// Whether the settings file holds the key of the database. Both are only read: no lock, no log,
// no companion file beside the database.
bool schluesselVon(const QString &ini, const QString &datenbank)
{
    if (!QFileInfo(ini).isFile() || !QFileInfo(datenbank).isFile())
        return false;
    const QSettings einstellungen(ini, QSettings::IniFormat);
    const QByteArray passwort =
        einstellungen.value(QString::fromLatin1(Einstellungen::DatenbankPasswort)).toString().toUtf8();
    if (passwort.isEmpty())
        return false;
    const QByteArray uri = QUrl::fromLocalFile(datenbank).toEncoded() + "?immutable=1";
    sqlite3 *db = nullptr;
    const QByteArray seiten = "PRAGMA cipher_page_size = " + QByteArray::number(Datenbank::Seitengroesse);
    const bool offen =
        sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK
        && sqlite3_key(db, passwort.constData(), int(passwort.size())) == SQLITE_OK
        && sqlite3_exec(db, seiten.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return offen;
}

// What the next run found of a move that a kill broke off, and did with it.
struct Reste {
    QString sperre;                   // a lock no living process held, taken over
    bool fertig = false;              // the settings file had moved in: the move is finished
    bool fremdeEinstellungen = false; // a Pelde.ini the move did not bring (a backup put back)
    QStringList entfernt;             // taken back
    QStringList geaendert;            // moved in, changed or replaced since: kept
    QStringList ungeprueft;           // moved in by an older installer whose list cannot tell: kept
    QStringList geblieben;            // moved in and still as it left them, kept beside the owner's Pelde.ini
    QString schluessel;               // the building site kept: its Pelde.ini opens the kept asql.db
    QList<Umzug> eingerichtet;        // fertig: the files of the mark as the move brought them

    // The lock taken over and the key kept: told before anything else the run says.
    QString vorab() const
    {
        QString text;
        if (!sperre.isEmpty())
            text += QStringLiteral("Die Sperre %1 einer abgebrochenen Einrichtung hielt kein laufender Prozess mehr; "
                                   "sie wurde aufgehoben. ")
                        .arg(sperre);
        if (!schluessel.isEmpty())
            text += QStringLiteral("Die asql.db im Programmordner lässt sich nur mit der Pelde.ini im versteckten "
                                   "Ordner %1 öffnen, den die abgebrochene Einrichtung hinterlassen hat: er bleibt "
                                   "darum, wie er ist. ")
                        .arg(schluessel);
        return text;
    }

    // What the folder lost and kept, for the start of the run's message; empty when nothing.
    QString bericht() const
    {
        const QString komma = QStringLiteral(", ");
        QString text = vorab();
        if (!entfernt.isEmpty())
            text += QStringLiteral("Eine abgebrochene Einrichtung wurde zurückgenommen (entfernt: %1). ")
                        .arg(entfernt.join(komma));
        text += behalten();
        return text;
    }

    // What the broken run had brought in and stays: as it brought it, changed since, or not to be
    // told. Only the first is called its own.
    QString behalten() const
    {
        const QString komma = QStringLiteral(", ");
        QString text;
        if (!geblieben.isEmpty())
            text += QStringLiteral("Noch so, wie sie es hineingebracht hat: %1. ").arg(geblieben.join(komma));
        if (!geaendert.isEmpty())
            text += QStringLiteral("Seit der abgebrochenen Einrichtung geändert oder ersetzt und darum behalten: %1. ")
                        .arg(geaendert.join(komma));
        if (!ungeprueft.isEmpty())
            text += QStringLiteral("Behalten, weil sich bei einer abgebrochenen Einrichtung einer älteren Version "
                                   "nicht mehr feststellen lässt, ob sie sie so hineingebracht hat: %1. ")
                        .arg(ungeprueft.join(komma));
        return text;
    }
};

// Finishes the move a killed run broke off, or takes back what of it is in the folder and still
// as it left it. Nothing else is touched: a file written or copied over since, a name someone
// else took, and everything beside a settings file that the move did not bring (a backup put back:
// the folder is the owner's installation then) stay, and are named.
void umzugAbschliessen(const QString &bau, const QString &ziel, const QList<Umzug> &liste, Reste &reste)
{
    // Whether a piece left the building site: only such a one can be in the folder by this move.
    const auto eingezogen = [&](const Umzug &u) {
        return !dasselbe(unter(bau, u.pfad), u) && belegt(unter(ziel, u.pfad));
    };
    // Only its own mark goes unnamed: the owner never saw it.
    const auto nennen = [](QStringList &namen, const QString &pfad) {
        if (pfad != Codemarke)
            namen.prepend(pfad);
    };
    std::optional<Umzug> einstellungen, datenbank;
    for (const Umzug &u : liste)
        if (u.umbenannt && u.pfad == Einstellungsdatei)
            einstellungen = u;
        else if (u.umbenannt && u.pfad == Datenbankname)
            datenbank = u;
    const QString iniBau = unter(bau, Einstellungsdatei);
    // Its settings file left the building site only by the move's last rename.
    const bool iniGebracht = einstellungen && !dasselbe(iniBau, *einstellungen);
    const bool iniImOrdner = belegt(unter(ziel, Einstellungsdatei));
    QStringList beruehrt;   // folders whose names changed
    if (iniGebracht && iniImOrdner) {
        // Changed or replaced since or not, the folder held a whole installation: what the move had
        // left moves in where its name is free, and the run names the two files as they are.
        reste.fertig = true;
        for (const Umzug &u : liste) {
            const QString von = unter(bau, u.pfad), nach = unter(ziel, u.pfad);
            if (u.umbenannt && dasselbe(von, u) && ohneVerweis(ziel, u.pfad) && umbenennen(von, nach))
                beruehrt << QFileInfo(nach).path();
            if (u.umbenannt && Markiert.contains(u.pfad))
                reste.eingerichtet << u;
        }
    } else if (iniImOrdner) {
        reste.fremdeEinstellungen = true;
        for (auto u = liste.crbegin(); u != liste.crend(); ++u) {
            if (!u->umbenannt || !eingezogen(*u))
                continue;
            const QString pfad = unter(ziel, u->pfad);
            // Its mark would tell of a whole installation: taken back, as the move never ended.
            if (u->pfad == Codemarke) {
                if (unveraendert(pfad, *u) && QFile::remove(pfad))
                    beruehrt << ziel;
            } else if (!u->geprueft) {
                nennen(reste.ungeprueft, u->pfad);
            } else if (unveraendert(pfad, *u)) {
                nennen(reste.geblieben, u->pfad);
            } else {
                nennen(reste.geaendert, u->pfad);
            }
        }
    } else {
        for (auto u = liste.crbegin(); u != liste.crend(); ++u) {
            if (!eingezogen(*u))
                continue;
            const QString pfad = unter(ziel, u->pfad);
            if (!u->geprueft) {
                if (u->umbenannt)
                    nennen(reste.ungeprueft, u->pfad);
                continue;
            }
            // A folder with something of the owner's in it stays.
            if (unveraendert(pfad, *u) && (echterOrdner(pfad) ? QDir().rmdir(pfad) : QFile::remove(pfad))) {
                beruehrt << QFileInfo(pfad).path();
                if (u->umbenannt)
                    nennen(reste.entfernt, u->pfad);
            } else {
                nennen(reste.geaendert, u->pfad);
            }
        }
    }
    // A key is never removed while the database it opens stays.
    if (!iniGebracht && datenbank && eingezogen(*datenbank) && schluesselVon(iniBau, unter(ziel, Datenbankname)))
        reste.schluessel = bau;
    beruehrt.removeDuplicates();
    for (const QString &ordner : std::as_const(beruehrt))
        if (echterOrdner(ordner) && !aufPlatte(ordner))
            nichtGeschrieben(ordner);
}

// What a run killed outright left: its building site, and perhaps a move it broke off.
Reste resteAufraeumen(const QString &ordner)
{
    Reste reste;
    for (const QString &bau : baustellen(ordner)) {
        if (!echterOrdner(bau))
            continue;
        // A running installation holds its lock; one a killed run left (empty, if the kill came
        // before it was written) no living process holds.
        QLockFile sperre(QDir(bau).filePath(Sperrname));
        const Sperrdatei::Ausgang ausgang = Sperrdatei::nehmen(sperre);
        if (ausgang == Sperrdatei::Ausgang::Besetzt) {
            if (sperre.error() == QLockFile::LockFailedError)
                fehler(QStringLiteral("In %1 läuft gerade eine andere Einrichtung.").arg(bau));
            fehler(QStringLiteral("Die Reste einer abgebrochenen Einrichtung in %1 konnten nicht entfernt werden.")
                       .arg(bau));
        }
        if (ausgang == Sperrdatei::Ausgang::Uebernommen)
            reste.sperre = sperre.fileName();
        umzugAbschliessen(bau, ordner, umzugLesen(QDir(bau).filePath(Umzugsliste)), reste);
        sperre.unlock();
        if (reste.schluessel == bau)
            continue;
        if (!ganzEntfernen(bau) || !aufPlatte(QFileInfo(bau).path()))
            fehler(QStringLiteral("Die Reste einer abgebrochenen Einrichtung in %1 konnten nicht entfernt werden.")
                       .arg(bau));
    }
    return reste;
}

// The settings file and database (and its check mark) that a run moved in whole before it had
// shown its codes, as it brought them; empty when its mark is gone.
QList<Umzug> markeLesen(const QString &ordner)
{
    const QString marke = unter(ordner, Codemarke);
    if (QFileInfo(marke).isSymLink())
        return {};
    QList<Umzug> liste = umzugLesen(marke);
    liste.removeIf([](const Umzug &u) { return !Markiert.contains(u.pfad); });
    return liste;
}

// The words for a folder into which a broken run had moved whole: its codes may not have been
// shown. Only what is still as it brought it is called its own, and only that, with nothing of
// the till's beside it, is what the owner may remove to run it again. `abgeschlossen`: this run
// finished its move; `sonst`: this run has already changed the folder otherwise.
QString codesOffen(const QString &ordner, const QList<Umzug> &eingerichtet, bool abgeschlossen, bool sonst = false)
{
    const QString komma = QStringLiteral(", ");
    Reste rest;
    for (const Umzug &u : eingerichtet) {
        const QString pfad = unter(ordner, u.pfad);
        if (!belegt(pfad))
            continue;
        if (!u.geprueft)
            rest.ungeprueft << u.pfad;
        else if (unveraendert(pfad, u))
            rest.geblieben << u.pfad;
        else
            rest.geaendert << u.pfad;
    }
    const QString wie = abgeschlossen ? QStringLiteral("sie ist nun abgeschlossen und wird nicht überschrieben.")
                        : sonst       ? QStringLiteral("sie wird nicht überschrieben, sonst bleibt der Ordner, wie er ist.")
                                      : QStringLiteral("sie wird nicht überschrieben, der Ordner bleibt, wie er ist.");
    QString text = QStringLiteral("In den Ordner %1 war eine abgebrochene Einrichtung schon ganz eingezogen; %2 Ihre "
                                  "Codes wurden vielleicht nicht mehr angezeigt. ")
                       .arg(ordner, wie);
    text += rest.behalten();
    // A journal or log the run never left: the till has opened the database since, and they may
    // hold what it wrote.
    bool benutzt = false;
    for (const char *name : Datenbankdateien)
        if (const QString datei = QString::fromLatin1(name); !Markiert.contains(datei))
            benutzt = benutzt || belegt(unter(ordner, datei));
    const QStringList &eigen = rest.geblieben;
    if (!eigen.isEmpty() && rest.geaendert.isEmpty() && rest.ungeprueft.isEmpty() && !benutzt)
        text += QStringLiteral("Wurden die Codes nicht angezeigt, entfernen Sie %1 aus dem Ordner und rufen Sie die "
                               "Einrichtung noch einmal auf.")
                    .arg(eigen.size() > 1 ? eigen.mid(0, eigen.size() - 1).join(komma) + QStringLiteral(" und ")
                                                + eigen.constLast()
                                          : eigen.join(komma));
    return text.trimmed();
}

// Where the installation is built: beside the program folder (then it moves in with one rename),
// or, where that cannot be (a folder in a folder the user may not write, a mount point), in a
// hidden folder inside it. A lock inside tells a running installation from one a SIGKILL left:
// the leftover is removed at the next run.
class Baustelle
{
public:
    Baustelle(const QString &ziel, Spuren &spuren) : m_ziel(ziel)
    {
        const QString oben = QFileInfo(ziel).path();
        const bool zielDa = QFileInfo(ziel).isDir();
        if (!zielDa) {
            keinVerweis(ziel);
            if (belegt(ziel))
                fehler(QStringLiteral("%1 ist kein Ordner.").arg(ziel));
            spuren.ordner(oben);
        }
        bool daneben = !zielDa;
        if (zielDa) {
            struct stat a {}, b {};
            daneben = ::stat(QFile::encodeName(oben).constData(), &a) == 0
                      && ::stat(QFile::encodeName(ziel).constData(), &b) == 0 && a.st_dev == b.st_dev
                      && ::access(QFile::encodeName(oben).constData(), W_OK | X_OK) == 0;
        }
        m_pfad = baustellen(ziel).at(daneben ? 0 : 1);
        m_ganz = !zielDa;
        platzPruefen();
        if (!QDir().mkdir(m_pfad))
            fehler(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(m_pfad));
        m_sperre = std::make_unique<QLockFile>(sperrdatei());
        m_sperre->setStaleLockTime(0);
        if (!m_sperre->tryLock(0)) {
            m_sperre.reset();
            ::rmdir(QFile::encodeName(m_pfad).constData());
            fehler(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(m_pfad));
        }
    }
    ~Baustelle() { abbauen(); }

    QString pfad() const { return m_pfad; }
    QString datei(const QString &name) const { return QDir(m_pfad).filePath(name); }

    // Everything built moves into the program folder, on the disk before it moves: the whole site
    // with one rename, or, into a folder that exists, entry by entry after their list (see Umzug).
    void einziehen(Spuren &spuren)
    {
        if (m_ganz) {
            ganzAufPlatte(m_pfad);
            m_sperre.reset(); // removes the lock file: it does not move along
            if (!umbenennen(m_pfad, m_ziel))
                fehler(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(m_ziel));
            spuren.eingezogen(m_ziel);
            m_pfad.clear();
            if (!aufPlatte(m_ziel))
                nichtGeschrieben(m_ziel);
            spuren.festschreiben();
            melden(QStringLiteral("eingezogen"));
            return;
        }
        ganzAufPlatte(m_pfad);
        QList<Umzug> liste;
        umzugPlanen(m_pfad, m_ziel, QString(), liste);
        umzugSchreiben(datei(Umzugsliste), liste);
        for (const Umzug &u : std::as_const(liste)) {
            if (!u.umbenannt)
                continue;
            melden(QStringLiteral("Umzug ") + u.pfad);
            const QString von = unter(m_pfad, u.pfad), nach = unter(m_ziel, u.pfad);
            if (!umbenennen(von, nach))
                fehler(QStringLiteral("%1 konnte nicht nach %2 gebracht werden.").arg(von, nach));
            spuren.eingezogen(nach);
        }
        spuren.festschreiben();
        melden(QStringLiteral("eingezogen"));
    }

    void abbauen()
    {
        m_sperre.reset();
        // Gone on the disk too: its list must not come back after a power cut.
        if (!m_pfad.isEmpty() && QFileInfo(m_pfad).isDir() && ganzEntfernen(m_pfad))
            aufPlatte(QFileInfo(m_pfad).path());
        m_pfad.clear();
    }

private:
    QString sperrdatei() const { return datei(Sperrname); }

    // What a killed run left is gone by now (resteAufraeumen); a folder there is another run's.
    void platzPruefen() const
    {
        keinVerweis(m_pfad);
        if (belegt(m_pfad) && !QFileInfo(m_pfad).isDir())
            fehler(QStringLiteral("%1 ist im Weg; die Einrichtung baut dort. Bitte entfernen Sie es.").arg(m_pfad));
    }

    QString m_ziel, m_pfad;
    bool m_ganz = false;
    std::unique_ptr<QLockFile> m_sperre;
};

// The settings as written, read back from the file: a full disk leaves it short without a word.
void einstellungenPruefen(const QString &datei, const QList<std::pair<const char *, QString>> &werte)
{
    const QSettings s(datei, QSettings::IniFormat);
    for (const auto &[schluessel, wert] : werte)
        if (s.status() != QSettings::NoError || s.value(QString::fromLatin1(schluessel)).toString() != wert)
            fehler(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (ist der Datenträger voll?).").arg(datei));
}

} // namespace

// ---------------------------------------------------------------- public

void schemaAnlegen()
{
    Schema::anlegen();
}

void grunddatenAnlegen(const Optionen &o, Ergebnis &e)
{
    codesPruefen(o);
    e.mitarbeiter = Namen::normalisiert(o.mitarbeiter);
    e.pin1 = o.pin1;
    while (e.pin1.isEmpty() || e.pin1 == o.pin2)
        e.pin1 = zufallsZiffern(4);
    e.pin2 = o.pin2;
    while (e.pin2.isEmpty() || e.pin2 == e.pin1)
        e.pin2 = zufallsZiffern(4);
    e.mastercode = o.mastercode;
    while (e.mastercode.isEmpty() || e.mastercode == e.pin1)
        e.mastercode = zufallsZiffern(8);

    Transaktion t;
    for (const QString &station : Schema::stationsnamen())
        zeileEinfuegen(QStringLiteral("Stationen"), {QStringLiteral("Station"), QStringLiteral("Drucker")},
                       {station, 0});
    const QStringList geometrie = {QStringLiteral("Station"), QStringLiteral("Name"), QStringLiteral("Oben"),
                                   QStringLiteral("Links"), QStringLiteral("Breite"), QStringLiteral("Hoehe")};
    for (const TischPlatz &p : GastraumTische)
        zeileEinfuegen(QStringLiteral("TabellePicTisch"), geometrie,
                       {Schema::stationsnamen().at(0), QString::fromLatin1(p.name), p.oben, p.links, p.breite, p.hoehe});
    for (const TischPlatz &p : BiergartenTische)
        zeileEinfuegen(QStringLiteral("TabellePicTisch"), geometrie,
                       {Schema::stationsnamen().at(1), QString::fromLatin1(p.name), p.oben, p.links, p.breite, p.hoehe});
    for (const char *text : VerwaltungsTexte)
        zeileEinfuegen(QStringLiteral("Verwaltung"), {QStringLiteral("Verwaltung")}, {QString::fromUtf8(text)});
    for (const char *name : BerichtNamen)
        zeileEinfuegen(QStringLiteral("Berichte"), {QStringLiteral("Bericht")}, {QString::fromUtf8(name)});

    // The first employee: active, every right (no page lock), every station, an administrator.
    const int blank = e.mitarbeiter.indexOf(QLatin1Char(' '));
    const QString vorname = blank > 0 ? e.mitarbeiter.left(blank) : QStringLiteral("");
    const QString nachname = blank > 0 ? e.mitarbeiter.mid(blank + 1) : e.mitarbeiter;
    QStringList spalten = {QStringLiteral("Status"), QStringLiteral("Mitarbeiter"), QStringLiteral("Nachname"),
                           QStringLiteral("Vorname"), QStringLiteral("Straße"), QStringLiteral("Ort"),
                           QStringLiteral("Land"), QStringLiteral("Telefon"), QStringLiteral("Mobil"),
                           QStringLiteral("Email"), QStringLiteral("Pin1"), QStringLiteral("Pin2"),
                           QStringLiteral("AdminKey")};
    QVariantList werte = {QStringLiteral("aktiviert"), e.mitarbeiter, nachname, vorname, QString(""), QString(""),
                          QString(""), QString(""), QString(""), QString(""), Codes::hash(e.pin1),
                          Codes::hash(e.pin2), Codes::hash(e.mastercode)};
    for (const QString &recht : Schema::rechte()) {
        spalten << recht;
        werte << (Sperren.contains(recht) ? 0 : 1);
    }
    for (const QString &station : Schema::stationsnamen()) {
        spalten << station;
        werte << 1;
    }
    zeileEinfuegen(QStringLiteral("Kellner"), spalten, werte);
    t.commit();
    Einstellungen::setzen(QString::fromLatin1(Einstellungen::Mastercode), Codes::hash(e.mastercode));
}

void demoAnlegen()
{
    Transaktion t;
    for (const Gruppe &g : DemoGruppen)
        zeileEinfuegen(QStringLiteral("Warengruppe"),
                       {QStringLiteral("WG"), QStringLiteral("IDWG"), QStringLiteral("Stationsdrucker"),
                        QStringLiteral("Bondrucker")},
                       {QString::fromUtf8(g.wg), QString::fromUtf8(g.getraenk ? Getraenke : SpeiseGruppe),
                        QString::fromUtf8(KeinDrucker), QString::fromUtf8(g.getraenk ? Theke : Kueche)});
    for (const Artikel &a : DemoArtikel) {
        bool getraenk = false;
        for (const Gruppe &g : DemoGruppen)
            if (qstrcmp(g.wg, a.wg) == 0)
                getraenk = g.getraenk;
        zeileEinfuegen(QStringLiteral("Artikelgruppe"),
                       {QStringLiteral("PLU"), QStringLiteral("Gericht"), QStringLiteral("EPREIS"),
                        QStringLiteral("MwSt"), QStringLiteral("WG"), QStringLiteral("IDWG"), QStringLiteral("Extra"),
                        QStringLiteral("Stationsdrucker"), QStringLiteral("Bondrucker")},
                       {QString::fromLatin1(a.plu), QString::fromUtf8(a.gericht), QString::fromUtf8(a.preis),
                        QStringLiteral("19"), QString::fromUtf8(a.wg),
                        QString::fromUtf8(getraenk ? Getraenke : SpeiseZeile), a.extra ? 1 : 0,
                        QString::fromUtf8(KeinDrucker), QString::fromUtf8(getraenk ? Theke : Kueche)});
    }

    const QVector<Haupttaste> haupttasten = demoTasten();
    QStringList tastenSpalten = {QStringLiteral("WG")};
    for (int c = 1; c <= 5; ++c)
        tastenSpalten << QStringLiteral("SP%1").arg(c) << QStringLiteral("SP%1PLU").arg(c)
                      << QStringLiteral("SP%1Farbe").arg(c);
    for (int n = 0; n < haupttasten.size(); ++n) {
        const Haupttaste &h = haupttasten.at(n);
        const QString wg = QString::fromUtf8(h.wg);
        zeileEinfuegen(QStringLiteral("WarengruppeTasten"), {QStringLiteral("WG"), QStringLiteral("Tastenreihe")},
                       {wg, n + 1});
        // Every main key has exactly six rows of five keys.
        for (int reihe = 0; reihe < 6; ++reihe) {
            QVariantList werte = {wg};
            for (int c = 0; c < 5; ++c) {
                const int i = reihe * 5 + c;
                if (i < h.tasten.size()) {
                    const Taste &k = h.tasten.at(i);
                    werte << QString::fromUtf8(k.text) << QString::fromLatin1(k.plu) << k.farbe;
                } else {
                    werte << QString("") << QString("") << KeineFarbe;
                }
            }
            zeileEinfuegen(QStringLiteral("ArtikelTasten"), tastenSpalten, werte);
        }
    }
    t.commit();
}

Abbruch::Abbruch(int nummer, const QString &vorweg)
    : std::runtime_error((vorweg
                          + QStringLiteral("Die Einrichtung wurde abgebrochen (Signal %1); %2")
                                .arg(nummer)
                                .arg(vorweg.isEmpty() ? QStringLiteral("der Ordner bleibt, wie er war.")
                                                      : QStringLiteral("sonst bleibt der Ordner, wie er war.")))
                             .toStdString()),
      m_signal(nummer)
{
}

void signaleAbfangen()
{
    struct sigaction a {};
    a.sa_handler = signalMerken;
    a.sa_flags = SA_RESTART;
    sigemptyset(&a.sa_mask);
    for (const int nummer : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(nummer, &a, nullptr);
    // Output to a closed pipe is a failed write, told and taken back, not an end without a word.
    ::signal(SIGPIPE, SIG_IGN);
}

int abbruchSignal()
{
    return s_signal;
}

void beiStelle(std::function<void(const QString &stelle)> f)
{
    s_stelle = std::move(f);
    s_signal = 0;
}

namespace {

// A run into a folder that the leftovers of a killed one are cleared from; `vorweg` tells what
// that clearing removed and kept.
Ergebnis installieren(const QString &ordner, const Optionen &optionen, const QString &ressourcenQuelle,
                      const QString &programm, const std::function<bool(const Ergebnis &)> &bestaetigen,
                      const QString &vorweg)
{
    if (QFileInfo(ordner).isDir())
        vorhandeneInstallationAblehnen(ordner, !vorweg.isEmpty());
    codesPruefen(optionen);
    const QString druckOrdner = optionen.druckOrdner.isEmpty() ? QString() : QDir(optionen.druckOrdner).absolutePath();
    if (!druckOrdner.isEmpty() && belegt(druckOrdner) && !QFileInfo(druckOrdner).isDir())
        fehler(QStringLiteral("Der Druckordner %1 ist kein Ordner.").arg(druckOrdner));
    // The till itself goes along unless the folder is the one it lies in.
    const bool mitProgramm = !programm.isEmpty() && belegt(programm)
                             && QFileInfo(QFileInfo(programm).path()).canonicalFilePath()
                                    != QFileInfo(ordner).canonicalFilePath();

    Datenbank &db = Datenbank::instanz();
    db.schliessen();
    // The installation is built apart and moves in as a whole at the end: a failure or a signal
    // before leaves the folder as it was, and only what this run made outside is removed.
    Spuren spuren;
    std::optional<Baustelle> bau;
    try {
        stelle("Anfang");
        bau.emplace(ordner, spuren);
        const QString iniDatei = bau->datei(QStringLiteral("Pelde.ini"));
        const QString dbDatei = bau->datei(QStringLiteral("asql.db"));
        // The settings file holds the database password: it is private to its owner from the start.
        neueDatei(iniDatei, QFile::ReadOwner | QFile::WriteOwner);
        neueDatei(dbDatei, {});
        Einstellungen::programmordnerSetzen(bau->pfad());
        const QString passwort = zufallsText(32);
        const QList<std::pair<const char *, QString>> werte = {
            {Einstellungen::DatenbankPasswort, passwort},
            {Einstellungen::CodeSchluessel, zufallsSchluessel()},
            {Einstellungen::Belegdrucker, optionen.belegdrucker},
            {Einstellungen::Firmenname, optionen.firmenname},
            {Einstellungen::Firmenadresse, optionen.firmenadresse},
            {Einstellungen::Steuernummer, optionen.steuernummer},
            {Einstellungen::DruckOrdner, druckOrdner}};
        for (const auto &[schluessel, wert] : werte)
            Einstellungen::setzen(QString::fromLatin1(schluessel), wert);
        stelle("Pelde.ini");

        db.oeffnen(dbDatei, passwort, true);
        Ergebnis ergebnis;
        schemaAnlegen();
        stelle("Schema");
        grunddatenAnlegen(optionen, ergebnis);
        if (optionen.demo)
            demoAnlegen();
        stelle("asql.db");
        einstellungenPruefen(iniDatei, werte + QList<std::pair<const char *, QString>>{
                                                   {Einstellungen::Mastercode, Einstellungen::wert(QString::fromLatin1(
                                                                                   Einstellungen::Mastercode))}});
        ressourcenKopieren(ressourcenQuelle, ordner, bau->pfad());
        if (mitProgramm)
            kopieren(programm, bau->datei(QStringLiteral("pelde")));
        db.schliessen();
        QList<Umzug> markiert;
        for (const QString &name : Markiert)
            if (belegt(bau->datei(name)))
                markiert << stueck(bau->pfad(), name, true);
        umzugSchreiben(bau->datei(Codemarke), markiert);
        Einstellungen::programmordnerSetzen(ordner);
        stelle("fertig");

        // From here on no signal stops the move: it takes a few renames, and its end is told.
        if (!druckOrdner.isEmpty())
            spuren.ordner(druckOrdner);
        // A mark whose installation the owner removed (neither file is there, or this run would
        // have been refused) tells of nothing any more.
        const QString marke = QDir(ordner).filePath(Codemarke);
        if (belegt(marke) && !QFile::remove(marke))
            nichtGeschrieben(marke);
        bau->einziehen(spuren);
        bau->abbauen();
        // Taken back with the rest should the end fail: none of them was there before.
        for (const char *name : Datenbankdateien)
            spuren.eingezogen(QDir(ordner).filePath(QString::fromLatin1(name)));
        ergebnis.hinweis = vorweg.trimmed();
        melden(QStringLiteral("Codes"));
        if (bestaetigen && !bestaetigen(ergebnis))
            fehler(QStringLiteral("Die Codes konnten nicht ausgegeben werden; die Einrichtung wurde zurückgenommen."));
        spuren.behalten();
        // Shown: the mark goes. Should that fail, the next run says no more than "perhaps".
        if (QFile::remove(marke))
            aufPlatte(ordner);
        // Only now: a run killed before its codes leaves no log of its own beside the database.
        try {
            db.oeffnen(QDir(ordner).filePath(Datenbankname), passwort);
        } catch (const DatenbankFehler &f) {
            db.schliessen();
            fehler(QStringLiteral("Der Programmordner %1 ist eingerichtet, doch seine Datenbank lässt sich nun nicht "
                                  "öffnen (Fehlernummer %2): %3")
                       .arg(ordner)
                       .arg(f.nummer())
                       .arg(f.text()));
        }
        return ergebnis;
    } catch (const DatenbankFehler &f) {
        db.schliessen();
        spuren.entfernen();
        bau.reset();
        fehler(QStringLiteral("Die Datenbank konnte nicht angelegt werden (Fehlernummer %1): %2")
                   .arg(f.nummer())
                   .arg(f.text()));
    } catch (...) {
        db.schliessen();
        // What moved in goes first: while a move is taken back, its list stays on the site.
        spuren.entfernen();
        bau.reset();
        throw;
    }
}

} // namespace

Ergebnis einrichten(const QString &ordnerEingabe, const Optionen &optionen, const QString &ressourcenQuelle,
                    const QString &programm, const std::function<bool(const Ergebnis &)> &bestaetigen)
{
    if (ordnerEingabe.isEmpty())
        fehler(QStringLiteral("Es wurde kein Programmordner angegeben."));
    const QString ordner = QDir::cleanPath(QDir(ordnerEingabe).absolutePath());
    const Reste reste = resteAufraeumen(ordner);
    if (reste.fertig) {
        const QList<Umzug> marke = markeLesen(ordner);
        fehler(reste.vorab() + codesOffen(ordner, marke.isEmpty() ? reste.eingerichtet : marke, true));
    }
    // A settings file the move did not bring: the folder is the owner's installation (a backup put
    // back), and what the killed run brought in may be part of it now.
    if (reste.fremdeEinstellungen) {
        QString text = reste.vorab()
                       + QStringLiteral("Im Ordner %1 liegt eine Pelde.ini, die die abgebrochene Einrichtung nicht "
                                        "hineingebracht hat (etwa aus einer Sicherung zurückgelegt). Sie wird nicht "
                                        "überschrieben, und von der abgebrochenen Einrichtung wird nichts "
                                        "zurückgenommen: ")
                             .arg(ordner);
        if (reste.geblieben.isEmpty() && reste.geaendert.isEmpty() && reste.ungeprueft.isEmpty())
            fehler(text + QStringLiteral("der Ordner bleibt, wie er ist."));
        text += QStringLiteral("auch was sie schon hineingebracht hatte, bleibt, wie es ist. ") + reste.behalten();
        if (reste.schluessel.isEmpty())
            text += QStringLiteral("Nur der versteckte Ordner, in dem sie gebaut hatte, wurde entfernt.");
        fehler(text.trimmed());
    }
    const QString vorweg = reste.bericht();
    // Killed once it had moved in whole, before its codes were shown: its mark is still there.
    if (const QList<Umzug> marke = markeLesen(ordner);
        !marke.isEmpty()
        && (belegt(unter(ordner, Einstellungsdatei)) || belegt(unter(ordner, Datenbankname))))
        fehler(vorweg + codesOffen(ordner, marke, false, !vorweg.isEmpty()));
    try {
        return installieren(ordner, optionen, ressourcenQuelle, programm, bestaetigen, vorweg);
    } catch (const Abbruch &a) {
        if (vorweg.isEmpty())
            throw;
        throw Abbruch(a.signal(), vorweg);
    } catch (const std::runtime_error &f) {
        if (vorweg.isEmpty())
            throw;
        fehler(vorweg + QString::fromStdString(f.what()));
    }
}

} // namespace Einrichtung
