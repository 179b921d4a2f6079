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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelde"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!Meldung::deutschEinrichten())
        qWarning("Qt's German translations (qt6-translations-l10n) are missing; standard buttons stay English.");
    Bericht::schriftenEinrichten();
    Tastatur::einrichten();

    if (!Einzelstart::sperren())
        return 1;
    MDIHauptmenu hauptmenu;
    if (!hauptmenu.starten())
        return 1;
    hauptmenu.setGeometry(MDIHauptmenu::bildschirm());
    hauptmenu.showFullScreen();
    // The sign-in runs inside the event loop, so closing it can end the loop.
    QTimer::singleShot(0, &hauptmenu, [&hauptmenu] { hauptmenu.anmeldungZeigen(); });
    return app.exec();
}
