#pragma once

#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "order/frmRaum.h"
#include "shell/frmPin.h"
#include "shell/frmPin2.h"
#include "shell/MDIHauptmenu.h"
#include "Testinstallation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// A started till on a fresh installation: the main window covers a screen of the given size,
// nobody is signed in yet. Messages are scripted (Testinstallation).
struct Kasse {
    Testinstallation installation;
    MDIHauptmenu *fenster = nullptr;

    explicit Kasse(QSize schirm = QSize(1024, 768), bool starten = true)
    {
        Masse::dpiSetzen(96);
        MDIHauptmenu::bildschirmVorgeben(QRect(QPoint(0, 0), schirm));
        MDIHauptmenu::beendetZuruecksetzen();
        MDIHauptmenu::beendenNurMerken(true);
        fenster = new MDIHauptmenu;
        if (starten) {
            if (!fenster->starten())
                qFatal("Start-up failed: %s", qPrintable(Meldung::texte().join(QLatin1Char('|'))));
            fenster->show();
        }
    }
    ~Kasse() { delete fenster; }

    // Types a code into the sign-in dialog (shown without its modal loop) and presses Enter.
    static void anmelden(const QString &code)
    {
        frmPin *pin = frmPin::instanz();
        if (pin->isHidden())
            pin->show();
        pin->txtPin->setText(code);
        QTest::keyClick(pin->txtPin, Qt::Key_Return);
    }

    // A started till with the first employee signed in and the record of messages empty.
    static Kasse *angemeldet()
    {
        auto *k = new Kasse;
        anmelden(QString::fromLatin1(Testinstallation::Pin1));
        Meldung::protokollLeeren();
        return k;
    }

    // Opens a table from the room plan, as touching its picture does.
    static void tischOeffnen(const QString &tisch)
    {
        Programmzustand::AktuellerTisch = tisch;
        frmRaum::instanz()->Tischoeffne();
    }

    // Answers the next second-code dialog: types the codes one after the other (each confirmed
    // with Enter), then cancels when the dialog is still open. `waehrend` runs while it is open.
    static void pin2Antworten(const QStringList &codes, std::function<void()> waehrend = {})
    {
        QTimer::singleShot(0, [codes, waehrend] {
            frmPin2 *d = frmPin2::offen();
            if (!d)
                qFatal("no second-code dialog");
            if (waehrend)
                waehrend();
            for (const QString &c : codes) {
                if (!d->isVisible())
                    break;
                d->txtPin2->setText(c);
                QTest::keyClick(d->txtPin2, Qt::Key_Return);
            }
            if (d->isVisible())
                d->cmdAbbrechen->click();
        });
    }

    // A further employee; rights not named are false, stations none.
    static void kellner(const QString &name, const QString &status, const QString &pin1, const QString &pin2,
                        const QStringList &rechte = {}, const QString &adminKey = QString())
    {
        QStringList spalten = {"Status", "Mitarbeiter", "Pin1", "Pin2", "AdminKey"};
        QVariantList werte = {status, name, Codes::hash(pin1), Codes::hash(pin2),
                              adminKey.isEmpty() ? QString() : Codes::hash(adminKey)};
        for (const QString &r : rechte) {
            spalten << Datenbank::name(r);
            werte << 1;
        }
        QStringList fragen;
        for (int i = 0; i < werte.size(); ++i)
            fragen << "?";
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO Kellner (%1) VALUES (%2)").arg(spalten.join(','), fragen.join(',')), werte);
    }

    static void recht(const QString &name, const QString &spalte, const QVariant &wert)
    {
        Datenbank::instanz().ausfuehren(
            QStringLiteral("UPDATE Kellner SET %1 = ? WHERE Mitarbeiter = ?").arg(Datenbank::name(spalte)), {wert, name});
    }
};
