#include "Bericht.h"
#include "Einzelstart.h"
#include "MDIHauptmenu.h"
#include "Meldung.h"
#include "Tastatur.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The key derivation of the database takes tens of ms: it runs while Qt starts up.
    MDIHauptmenu::datenbankVorabOeffnen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelde"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!Meldung::deutschEinrichten())
        qWarning("Qt's German translations (qt6-translations-l10n) are missing; standard buttons stay English.");
    Bericht::schriftenEinrichten();
    Tastatur::einrichten();

    if (!Einzelstart::sperren()) {
        MDIHauptmenu::datenbankVorabAbwarten();
        return 1;
    }
    MDIHauptmenu hauptmenu;
    if (!hauptmenu.startenBisAnmeldung())
        return 1;
    hauptmenu.setGeometry(MDIHauptmenu::bildschirm());
    hauptmenu.showFullScreen();
    // The sign-in runs inside the event loop, so closing it can end the loop.
    QTimer::singleShot(0, &hauptmenu, [&hauptmenu] { hauptmenu.anmeldungZeigen(); });
    return app.exec();
}
