#include "common/Bericht.h"
#include "common/Datenbank.h"
#include "common/Drucker.h"
#include "common/Fensterwache.h"
#include "common/Meldung.h"
#include "common/Silbentrennung.h"
#include "common/Speicherabbild.h"
#include "common/Tastatur.h"
#include "shell/Einzelstart.h"
#include "shell/MDIHauptmenu.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Closed while Qt still runs: a check broken off reports from its own thread. One left behind
// still uses the library and what the statics hold, so the process then ends without tearing
// them down.
int beenden(int status)
{
    // A hand-over given up by the screen may still run; it uses libcups and what the statics hold.
    const bool uebergabenZuEnde = Drucker::uebergabenAbwarten();
    Datenbank::instanz().schliessen();
    if (Datenbank::instanz().pruefungZurueckgelassen() || !uebergabenZuEnde) {
        Einzelstart::freigeben();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    Drucker::aboBeenden();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    Speicherabbild::verhindern();
    // Before any other thread starts, as Qt asks.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The lock before the database: a second till ends without opening it. The key derivation
    // of the database takes tens of ms: it runs while Qt starts up.
    const bool ordnerVorab = MDIHauptmenu::programmordnerVorab();
    Einzelstart::Ergebnis sperre;
    if (ordnerVorab) {
        sperre = Einzelstart::nehmen();
        if (sperre.genommen)
            MDIHauptmenu::datenbankVorabOeffnen();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelde"));
    // The German patterns load beside the first window, not when the first long word breaks.
    Silbentrennung::vorladen();
    if (!Meldung::deutschEinrichten())
        qWarning("Qt's German translations (qt6-translations-l10n) are missing; standard buttons stay English.");
    Bericht::schriftenEinrichten();
    Tastatur::einrichten();
    Fensterwache::einrichten();

    if (!ordnerVorab)
        sperre = Einzelstart::nehmen();
    if (!Einzelstart::melden(sperre))
        return 1;
    MDIHauptmenu::beendenSignalEinrichten();
    MDIHauptmenu hauptmenu;
    if (!hauptmenu.startenBisAnmeldung())
        return beenden(1);
    hauptmenu.pruefungUeberwachen();
    hauptmenu.setGeometry(MDIHauptmenu::bildschirm());
    hauptmenu.showFullScreen();
    // The sign-in runs inside the event loop, so closing it can end the loop.
    QTimer::singleShot(0, &hauptmenu, [&hauptmenu] { hauptmenu.anmeldungZeigen(); });
    return beenden(app.exec());
}
