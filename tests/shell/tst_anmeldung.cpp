#include "common/Programmzustand.h"
#include "Kasse.h"
#include "Listen.h"
#include "order/frmRaum.h"
#include "order/frmTastenMenu2.h"
#include "shell/frmLink.h"

#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {
const QString Falsch = "Ihr Kellnerschlüssel(Pin1) ist Falsch - Bitte geben Sie ihn erneut ein";
const QString Gesperrt = "Ihr Zugang ist gesperrt - Bitte informieren Sie Ihren Administrator";
}

class TstAnmeldung : public QObject
{
    Q_OBJECT

private slots:
    void code_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("angemeldet"); // "" = nobody
        QTest::addColumn<QString>("meldung");

        QTest::newRow("Pin1") << "1111" << "Chef" << "";
        QTest::newRow("Mastercode") << "12345678" << "Chef" << "";
        QTest::newRow("falscher Code") << "9999" << "" << Falsch;
        QTest::newRow("leerer Code") << "" << "" << Falsch;
        QTest::newRow("Pin2 ist kein Anmeldecode") << "2222" << "" << Falsch;
        QTest::newRow("deaktiviert") << "4444" << "" << Gesperrt;
        QTest::newRow("Status leer (neu angelegt)") << "5555" << "" << Gesperrt;
        QTest::newRow("Status nur mit anderer Schreibung") << "6666" << "" << Gesperrt;
        QTest::newRow("erste Zeile in ID-Reihenfolge") << "7777" << "Anna" << "";
    }

    void code()
    {
        QFETCH(QString, code);
        QFETCH(QString, angemeldet);
        QFETCH(QString, meldung);
        Kasse kasse;
        Kasse::kellner("Gesperrt", "deaktiviert", "4444", "4000");
        Kasse::kellner("Neu", "", "5555", "5000");
        Kasse::kellner("Gross", "Aktiviert", "6666", "6000");
        // Anna's first code is Bernd's administrator key: the earlier row signs in.
        Kasse::kellner("Anna", "aktiviert", "7777", "7000");
        Kasse::kellner("Bernd", "aktiviert", "8888", "8000", {}, "7777");
        Meldung::protokollLeeren();

        Kasse::anmelden(code);
        frmPin *pin = frmPin::instanz();
        QCOMPARE(Programmzustand::AngemeldeterKellner, angemeldet);
        QCOMPARE(Meldung::texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        if (angemeldet.isEmpty()) {
            QVERIFY(pin->isVisible());
            QVERIFY(kasse.fenster->lblKellner->text().isEmpty());
            QVERIFY(frmRaum::instanz()->isHidden());
            // Whatever the refusal, the field is empty: the next person's code is theirs alone.
            QCOMPARE(pin->txtPin->text(), QString());
            QTest::keyClicks(pin->txtPin, "1111");
            QTest::keyClick(pin->txtPin, Qt::Key_Return);
            QCOMPARE(Programmzustand::AngemeldeterKellner, QString("Chef"));
        } else {
            QVERIFY(pin->isHidden());
            QCOMPARE(kasse.fenster->lblKellner->text(), angemeldet);
            QVERIFY(!frmRaum::instanz()->isHidden());
            QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
            QCOMPARE(frmRaum::instanz()->picTisch.size(), 13); // template + 12 tables of "Gastraum"
        }
    }

    // Two people whose names read alike sign in with their staff numbers on the bottom bar, as
    // the staff list shows them; a name of one person alone stays plain.
    void gleicheNamen_data()
    {
        QTest::addColumn<QString>("zweiter"); // the name of the row after "Jörg"
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("nummer");
        QTest::newRow("erster von zwei Jörg") << "Jörg" << "3333" << true;
        QTest::newRow("zweiter von zwei Jörg") << "Jörg" << "4444" << true;
        QTest::newRow("Blank am Ende liest gleich") << "Jörg " << "4444" << true;
        QTest::newRow("anderer Name") << "Jürgen" << "3333" << false;
    }
    void gleicheNamen()
    {
        QFETCH(QString, zweiter);
        QFETCH(QString, code);
        QFETCH(bool, nummer);
        Kasse kasse;
        Kasse::kellner("Jörg", "aktiviert", "3333", "3000");
        Kasse::kellner(zweiter, "aktiviert", "4444", "4000");
        Kasse::anmelden(code);
        QVERIFY(frmPin::instanz()->isHidden());
        const QString name = Programmzustand::AngemeldeterKellner;
        const QString erwartet =
            nummer ? QStringLiteral("Jörg (Nr. %1)").arg(Programmzustand::AngemeldeterKellnerID) : name;
        QCOMPARE(kasse.fenster->lblKellner->text(), erwartet);
    }

    void dialogAufbau()
    {
        Kasse kasse;
        frmPin *pin = frmPin::instanz();
        pin->show();
        QCOMPARE(pin->windowTitle(), QString("frmPin"));
        QCOMPARE(pin->txtPin->echoMode(), QLineEdit::Password);
        // Half the main window, in its middle; the code box in the middle of the dialog.
        QCOMPARE(pin->size(), QSize(512, 384));
        QCOMPARE(pin->pos(), QPoint(256, 192));
        QVERIFY((pin->Picture1->geometry().center() - pin->rect().center()).manhattanLength() <= 2);
        QVERIFY(pin->txtPin->hasFocus() || !QApplication::focusWidget());
    }

    // Enter acts on its release, once, and only when it went down in the field.
    void enterBeimLoslassen()
    {
        Kasse kasse;
        frmPin *pin = frmPin::instanz();
        pin->show();
        pin->txtPin->setText("1111");
        QTest::keyPress(pin->txtPin, Qt::Key_Return);
        QVERIFY(Programmzustand::AngemeldeterKellner.isEmpty());
        QTest::keyRelease(pin->txtPin, Qt::Key_Return);
        QCOMPARE(Programmzustand::AngemeldeterKellner, QString("Chef"));

        // A release without its press (the Enter that closed a message box) does nothing.
        pin->show();
        Meldung::protokollLeeren();
        QTest::keyRelease(pin->txtPin, Qt::Key_Return);
        QVERIFY(Meldung::protokoll().isEmpty());
        // Escape does not close the dialog.
        QTest::keyClick(pin, Qt::Key_Escape);
        QVERIFY(pin->isVisible());
        QVERIFY(!MDIHauptmenu::beendet());
    }

    void anmeldungPausiertAbfragen()
    {
        Kasse kasse;
        Kasse::anmelden("1111");
        frmTastenMenu2::instanz()->TimerMenu2->start();
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        frmPin::instanz()->show();
        QVERIFY(!frmRaum::instanz()->TimerTischauswahl->isActive());
        QVERIFY(!frmTastenMenu2::instanz()->TimerMenu2->isActive());
        // After "Abmelden" the bar shows no name until the next waiter has signed in.
        QVERIFY(kasse.fenster->lblKellner->text().isEmpty());
        QCOMPARE(Programmzustand::AngemeldeterKellner, QString("Chef"));
        Kasse::anmelden("1111");
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        QVERIFY(!frmTastenMenu2::instanz()->TimerMenu2->isActive());
    }

    // The modal sign-in: the right code returns, closing the dialog ends the program.
    void modal()
    {
        Kasse kasse;
        QTimer::singleShot(0, [] {
            Kasse::anmelden("9999");
            QVERIFY(frmPin::instanz()->isVisible());
            Kasse::anmelden("1111");
        });
        QVERIFY(kasse.fenster->anmeldungZeigen());
        QVERIFY(!MDIHauptmenu::beendet());

        // "Abmelden" on the room plan hides it and asks again; closing the dialog ends the program.
        QTimer::singleShot(0, [] {
            QVERIFY(frmRaum::instanz()->isHidden());
            frmPin::instanz()->close();
        });
        QTest::mouseClick(frmRaum::instanz()->cmdkellnerAnmeldung, Qt::LeftButton);
        QVERIFY(MDIHauptmenu::beendet());
    }

    // As the program starts: the panes are built behind the shown dialog, at the latest when the
    // first key arrives, so the code typed at once leads to the room plan as after starten().
    void anmeldungVorDenFenstern()
    {
        Kasse kasse(QSize(1024, 768), false);
        QVERIFY(kasse.fenster->startenBisAnmeldung());
        kasse.fenster->show();
        QVERIFY(!frmLink::geladen());
        QTimer::singleShot(0, [] { Kasse::anmelden("1111"); });
        QVERIFY(kasse.fenster->anmeldungZeigen());
        QCOMPARE(Programmzustand::AngemeldeterKellner, QString("Chef"));
        QCOMPARE(Programmzustand::AktuelleStation, QString("Gastraum"));
        QVERIFY(!frmLink::instanz()->isHidden());
        QVERIFY(frmRaum::instanz()->isVisible());
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    void startAblauf()
    {
        Kasse kasse;
        MDIHauptmenu *m = kasse.fenster;
        QCOMPARE(m->windowTitle(), QString("Pelde-Central"));
        QCOMPARE(m->size(), QSize(1024, 768));
        QCOMPARE(m->frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(m->minimumSize(), m->maximumSize());
        QCOMPARE(Programmzustand::AktuelleStation, QString("Gastraum"));
        QVERIFY(!frmLink::instanz()->isHidden());
        QVERIFY(frmRaum::instanz()->isHidden());
        QVERIFY(m->Timer1->isActive());
        QCOMPARE(m->Timer1->interval(), 100);
        QVERIFY(!m->mnuMENU->isVisible());
        // The date of the start, German names and two blanks after each comma.
        QCOMPARE(m->lblDatum->text(), QString("Montag,  14. Dezember,  2026"));
        Testinstallation::uhr("2026-12-14 14:05:09");
        m->Timer1_Timer();
        QCOMPARE(m->lblZeit->text(), QString("14.05.09"));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    void fehlendeDaten_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("datei"); // removed from the program folder
        QTest::addColumn<QString>("meldung");
        QTest::newRow("keine Station") << "DELETE FROM Stationen" << "" << "keine Station";
        QTest::newRow("keine Verwaltung") << "DELETE FROM Verwaltung" << "" << "kein Eintrag";
        QTest::newRow("Menübild fehlt") << "" << "image/Menu.jpg" << "\\image\\Menu.jpg";
        QTest::newRow("Raumbild fehlt") << "" << "image/Gastraum.svg" << "\\image\\Gastraum.emf";
        QTest::newRow("Link-Symbol fehlt") << "" << "icons/Raum.ico" << "\\icons\\Raum.ico";
    }

    void fehlendeDaten()
    {
        QFETCH(QString, sql);
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        Kasse kasse(QSize(1024, 768), false);
        if (!sql.isEmpty())
            Datenbank::instanz().ausfuehren(sql);
        if (!datei.isEmpty())
            QVERIFY(QFile::remove(Einstellungen::pfad(datei)));
        QVERIFY(kasse.fenster->starten());
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY2(erstes(Meldung::texte()).contains(meldung), qPrintable(erstes(Meldung::texte())));
        // The rest goes on: signing in works.
        Kasse::anmelden("1111");
        QCOMPARE(Programmzustand::AngemeldeterKellner, QString("Chef"));
    }

    void ohneDatenbank()
    {
        Kasse kasse(QSize(1024, 768), false);
        Datenbank::instanz().schliessen();
        QVERIFY(QFile::remove(Einstellungen::datenbankDatei()));
        QVERIFY(!kasse.fenster->starten());
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(erstes(Meldung::protokoll()).titel, QString("Fehler"));
        QVERIFY(!erstes(Meldung::texte()).contains(Einstellungen::wert(Einstellungen::DatenbankPasswort)));
    }
};

QTEST_MAIN(TstAnmeldung)
#include "tst_anmeldung.moc"
