// pelde-einrichten FOLDER [options]: makes FOLDER a program folder of the till.
#include "common/Meldung.h"
#include "common/Speicherabbild.h"
#include "setup/Einrichtung.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace {

void signaleVorab(int, char **, char **)
{
    Einrichtung::signaleAbfangen();
}

// Before the constructors of any shared library: SIGTERM or SIGHUP in the first moments ends the
// installer with its word, as later, and not silently by the default action.
[[gnu::used, gnu::section(".preinit_array")]] void (*const vorab)(int, char **, char **) = &signaleVorab;

// Ended by the signal, as the shell expects of a command it interrupted.
void signalWeitergeben()
{
    if (const int nummer = Einrichtung::abbruchSignal()) {
        ::signal(nummer, SIG_DFL);
        ::raise(nummer);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any slow work (Qt, the key derivation): a signal is noted and told at the next step.
    Einrichtung::signaleAbfangen();
    Speicherabbild::verhindern();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelde-einrichten"));
    QTextStream aus(stdout);
    QTextStream err(stderr);
    // Qt's own texts of the help and of the parse errors; before the parser takes them.
    if (!Meldung::deutschEinrichten())
        err << "Hinweis: Die deutschen Texte von Qt (Paket qt6-translations-l10n) fehlen; "
               "Hilfe und Fehlermeldungen der Optionen bleiben englisch."
            << Qt::endl;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Richtet einen Programmordner der Kasse ein: Pelde.ini, verschlüsselte Datenbank asql.db, Bilder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("ORDNER"), QStringLiteral("Der einzurichtende Programmordner."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Legt eine kleine Speisekarte mit Tasten an."));
    const QCommandLineOption mitarbeiter(QStringLiteral("mitarbeiter"), QStringLiteral("Name des ersten Mitarbeiters."),
                                         QStringLiteral("NAME"));
    const QCommandLineOption pin1(QStringLiteral("pin1"), QStringLiteral("Anmeldecode des ersten Mitarbeiters."),
                                  QStringLiteral("CODE"));
    const QCommandLineOption pin2(QStringLiteral("pin2"), QStringLiteral("Zweiter Code des ersten Mitarbeiters."),
                                  QStringLiteral("CODE"));
    const QCommandLineOption mastercode(QStringLiteral("mastercode"), QStringLiteral("Mastercode (8 Ziffern)."),
                                        QStringLiteral("CODE"));
    const QCommandLineOption belegdrucker(QStringLiteral("belegdrucker"), QStringLiteral("Name der Druckerwarteschlange."),
                                          QStringLiteral("WARTESCHLANGE"));
    const QCommandLineOption druckordner(QStringLiteral("druckordner"),
                                         QStringLiteral("Belege als PDF-Dateien in diesen Ordner schreiben."),
                                         QStringLiteral("ORDNER"));
    const QCommandLineOption firmenname(QStringLiteral("firmenname"), QStringLiteral("Name des Betriebs."),
                                        QStringLiteral("TEXT"));
    const QCommandLineOption firmenadresse(QStringLiteral("firmenadresse"), QStringLiteral("Adresszeile der Belege."),
                                           QStringLiteral("TEXT"));
    const QCommandLineOption steuernummer(QStringLiteral("steuernummer"), QStringLiteral("Steuernummer."),
                                          QStringLiteral("TEXT"));
    parser.addOptions({demo, mitarbeiter, pin1, pin2, mastercode, belegdrucker, druckordner, firmenname,
                       firmenadresse, steuernummer});

    const bool gelesen = parser.parse(QCoreApplication::arguments());
    // A signal while Qt started or the options were read: nothing is changed yet.
    if (Einrichtung::abbruchSignal() != 0) {
        err << QString::fromStdString(Einrichtung::Abbruch(Einrichtung::abbruchSignal()).what()) << Qt::endl;
        signalWeitergeben();
        return 1;
    }
    if (!gelesen) {
        err << parser.errorText() << Qt::endl;
        return 2;
    }
    // The installer has no options of Qt's own: both help options show the same.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    const QStringList positionen = parser.positionalArguments();
    if (positionen.size() != 1) {
        err << "Aufruf: pelde-einrichten ORDNER [Optionen] (--help zeigt die Optionen)" << Qt::endl;
        return 2;
    }

    Einrichtung::Optionen o;
    o.demo = parser.isSet(demo);
    if (parser.isSet(mitarbeiter))
        o.mitarbeiter = parser.value(mitarbeiter);
    o.pin1 = parser.value(pin1);
    o.pin2 = parser.value(pin2);
    o.mastercode = parser.value(mastercode);
    if (parser.isSet(belegdrucker))
        o.belegdrucker = parser.value(belegdrucker);
    if (parser.isSet(druckordner))
        o.druckOrdner = parser.value(druckordner);
    if (parser.isSet(firmenname))
        o.firmenname = parser.value(firmenname);
    if (parser.isSet(firmenadresse))
        o.firmenadresse = parser.value(firmenadresse);
    if (parser.isSet(steuernummer))
        o.steuernummer = parser.value(steuernummer);
    const QString ordner = QDir(positionen.first()).absolutePath();
    const QString hier = QCoreApplication::applicationDirPath();
    try {
        // The codes are checked there (digits only, master code of 8 digits, two different PINs).
        // They are shown once the folder is whole; output that cannot be written takes it back.
        Einrichtung::einrichten(ordner, o, hier, QDir(hier).filePath(QStringLiteral("pelde")),
                                [&](const Einrichtung::Ergebnis &e) {
                                    if (!e.hinweis.isEmpty())
                                        aus << e.hinweis << Qt::endl;
                                    aus << "Programmordner eingerichtet: " << ordner << Qt::endl;
                                    aus << "Erster Mitarbeiter: " << e.mitarbeiter << Qt::endl;
                                    aus << "PIN 1 (Anmeldung): " << e.pin1 << Qt::endl;
                                    aus << "PIN 2: " << e.pin2 << Qt::endl;
                                    aus << "Mastercode: " << e.mastercode << Qt::endl;
                                    aus << "Die Codes werden nur als Prüfsummen gespeichert und hier zum einzigen "
                                           "Mal angezeigt."
                                        << Qt::endl;
                                    return aus.status() == QTextStream::Ok && std::fflush(stdout) == 0
                                           && !std::ferror(stdout);
                                });
        return 0;
    } catch (const std::exception &f) {
        err << QString::fromStdString(f.what()) << Qt::endl;
        signalWeitergeben();
        return 1;
    }
}
