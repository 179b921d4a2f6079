#include "Abfragetakt.h"
#include "common/Datenbank.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "Kasse.h"
#include "order/Bestelltasten.h"
#include "order/frmRaum.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace mdlAPI;

class TstTastaturabfrage : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;
    std::unique_ptr<Abfragetakt> takt; // the ticks come from the test only

    void taste(Qt::Key key, Qt::KeyboardModifiers mods = Qt::KeypadModifier)
    {
        QTest::keyClick(kasse->fenster->windowHandle(), key, mods);
    }
    // As many timer ticks as keys are waiting, plus one.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            frmRaum::instanz()->TimerTischauswahl_Timer();
    }
    QString feld() { return frmRaum::instanz()->txtTischauswahl->text(); }
    // Under the next notice: notes whether the room plan still polls, and types "5" Enter there.
    void unterDemHinweisTippen(bool &abfrageLief)
    {
        Meldung::beiMeldung([this, &abfrageLief](const Meldung::Eintrag &) {
            abfrageLief = frmRaum::instanz()->TimerTischauswahl->isActive();
            taste(Qt::Key_5);
            taste(Qt::Key_Enter);
        });
    }

private slots:
    void initTestCase() { Tastatur::einrichten(); }
    void init()
    {
        takt = std::make_unique<Abfragetakt>();
        kasse = new Kasse;
        Kasse::anmelden("1111");
        Tastatur::leeren();
    }
    void cleanup()
    {
        delete kasse;
        kasse = nullptr;
        takt.reset();
    }

    void liste()
    {
        const auto &l = TastenAbfrageliste();
        QCOMPARE(l.size(), 123);
        QCOMPARE(l.at(0).code, 48);
        QCOMPARE(l.at(1).code, 96);
        QCOMPARE(l.at(1).name, QString("0"));
        QCOMPARE(l.at(21).code, 106);
        QCOMPARE(l.at(85).code, 138);
        QCOMPARE(l.at(85).name, QString("Z"));
        QCOMPARE(l.at(86).name, QString("BACKSPACE"));
        QCOMPARE(l.at(88).code, 13);
        QCOMPARE(l.at(106).name, QString("ROLLEN"));
        QCOMPARE(l.at(107).code, 112);
        QCOMPARE(l.at(122).name, QString("F16"));
    }

    // One key a tick, in typing order; only the numeric keypad types digits.
    void tischnummer()
    {
        taste(Qt::Key_7);
        taste(Qt::Key_1);
        taste(Qt::Key_3, Qt::NoModifier);
        ticks(1);
        QCOMPARE(feld(), QString("7"));
        ticks(3);
        QCOMPARE(feld(), QString("71"));
        taste(Qt::Key_Delete, Qt::NoModifier);
        ticks(1);
        QCOMPARE(feld(), QString());

        taste(Qt::Key_5);
        taste(Qt::Key_Enter);
        ticks(2);
        QCOMPARE(Programmzustand::AktuellerTisch, QString("5"));
        QCOMPARE(feld(), QString());

        // While the room plan is hidden Enter does nothing and keeps the field.
        frmRaum::instanz()->hide();
        taste(Qt::Key_1);
        taste(Qt::Key_Enter);
        ticks(2);
        QCOMPARE(feld(), QString("1"));
        // Shown again, the room plan starts with an empty field.
        frmRaum::instanz()->show();
        frmRaum::instanz()->Form_Activate();
        QCOMPARE(feld(), QString());
    }

    // A number without a table picture on the station opens nothing and says so, with the number
    // as typed. The poll is off under the notice and forgets what was typed there; the field is
    // empty afterwards. Enter on an empty field says nothing.
    void unbekannterTisch_data()
    {
        QTest::addColumn<QString>("ziffern");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("ohne Bild") << "13" << "Tisch 13 gibt es in der Station „Gastraum“ nicht.";
        QTest::newRow("Tisch einer anderen Station") << "21" << "Tisch 21 gibt es in der Station „Gastraum“ nicht.";
        QTest::newRow("führende Null") << "05" << "Tisch 05 gibt es in der Station „Gastraum“ nicht.";
        QTest::newRow("nichts getippt") << "" << "";
    }

    void unbekannterTisch()
    {
        QFETCH(QString, ziffern);
        QFETCH(QString, hinweis);
        Meldung::protokollLeeren();
        bool abfrageUnterDemHinweis = false;
        unterDemHinweisTippen(abfrageUnterDemHinweis);
        for (const QChar z : ziffern)
            taste(Qt::Key(Qt::Key_0 + z.digitValue()));
        taste(Qt::Key_Enter);
        ticks(int(ziffern.size()) + 3);
        Meldung::beiMeldung({});

        QCOMPARE(Meldung::texte(), hinweis.isEmpty() ? QStringList() : QStringList{hinweis});
        if (!hinweis.isEmpty()) {
            QCOMPARE(Meldung::protokoll().constFirst().symbol, Meldung::Symbol::Keins);
            QCOMPARE(Meldung::protokoll().constFirst().art, QString("hinweis"));
        }
        QVERIFY(!abfrageUnterDemHinweis);
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        QCOMPARE(feld(), QString());
        QVERIFY(Programmzustand::AktuellerTisch.isEmpty());

        // The next number opens its table.
        taste(Qt::Key_5);
        taste(Qt::Key_Enter);
        ticks(3);
        QCOMPARE(Programmzustand::AktuellerTisch, QString("5"));
    }

    // "13 Enter 6 Enter" typed in one go: the notice takes the keys typed ahead behind it, so
    // neither does the second Enter close it unread nor does the 6 act unseen after it; it names
    // them, and once it is confirmed the 6 typed again opens its table.
    void vorgetipptNachUnbekanntemTisch()
    {
        Meldung::protokollLeeren();
        for (Qt::Key k : {Qt::Key_1, Qt::Key_3, Qt::Key_Enter, Qt::Key_6, Qt::Key_Enter})
            taste(k);
        ticks(6);
        QCOMPARE(Meldung::texte(),
                 QStringList{"Tisch 13 gibt es in der Station „Gastraum“ nicht.\n\nGetippt, bevor dieser Hinweis zu lesen "
                             "war, und nicht angenommen: 1\u00A0Ziffer, Enter. Bitte nach „OK“ noch einmal eingeben."});
        QCOMPARE(feld(), QString());
        QVERIFY(Programmzustand::AktuellerTisch.isEmpty());
        QVERIFY(!frmRaum::instanz()->isHidden());

        taste(Qt::Key_6);
        taste(Qt::Key_Enter);
        ticks(3);
        QCOMPARE(Programmzustand::AktuellerTisch, QString("6"));
    }

    // Typed in one go on the order screen, the keys after those that raise a notice (an unknown
    // article, an amount too large, a quantity beyond the limit) are the notice's: none closes it
    // unread nor books or closes the table unseen after it, it names them, and the poll is off
    // under it. Confirmed, 12 typed again books article 12.
    void bestellenVorgetippt_data()
    {
        QTest::addColumn<QString>("folge"); // keypad digits, "x", E = Enter, G and T the letters
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QString>("genannt");
        QTest::newRow("unbekanntes Gericht") << "999E12E" << "Gericht nicht gefunden" << "2\u00A0Ziffern, Enter";
        QTest::newRow("Buchstabe nach dem Hinweis") << "999ET" << "Gericht nicht gefunden" << "T";
        QTest::newRow("Betrag zu groß")
            << "123456G12E"
            << "Der Betrag \"123456\" ist zu groß. Bitte geben Sie den Preis in Cent mit zwei bis fünf Ziffern ein, "
               "z. B. 250 für 2,50 € (höchstens 99999 für 999,99 €)."
            << "2\u00A0Ziffern, Enter";
        QTest::newRow("Fehler Überlauf") << "99999x12E5E" << "Fehlernummer 6\nÜberlauf" << "1\u00A0Ziffer, Enter";
    }

    void bestellenVorgetippt()
    {
        QFETCH(QString, folge);
        QFETCH(QString, hinweis);
        QFETCH(QString, genannt);
        Kasse::tischOeffnen(QStringLiteral("12"));
        frmTastenMenu2 *menu2 = frmTastenMenu2::instanz();
        QVERIFY(menu2->TimerMenu2->isActive());
        Meldung::protokollLeeren();
        bool abfrageUnterDemHinweis = true;
        Meldung::beiMeldung([&](const Meldung::Eintrag &) { abfrageUnterDemHinweis = menu2->TimerMenu2->isActive(); });
        for (const QChar c : folge) {
            if (c.isDigit())
                taste(Qt::Key(Qt::Key_0 + c.digitValue()));
            else if (c == QLatin1Char('x'))
                taste(Qt::Key_Asterisk);
            else if (c == QLatin1Char('E'))
                taste(Qt::Key_Enter);
            else
                taste(Qt::Key(c.unicode()), Qt::NoModifier);
        }
        const auto bestellTicks = [menu2](int n) {
            for (int i = 0; i < n; ++i)
                menu2->TimerMenu2_Timer();
        };
        bestellTicks(int(folge.size()) + 1);
        Meldung::beiMeldung({});

        QCOMPARE(Meldung::texte(), QStringList{hinweis + "\n\nGetippt, bevor dieser Hinweis zu lesen war, und nicht angenommen: "
                                               + genannt + ". Bitte nach „OK“ noch einmal eingeben."});
        QVERIFY(!abfrageUnterDemHinweis);
        QVERIFY(menu2->TimerMenu2->isActive());
        QVERIFY(frmTisch::instanz()->isVisible());
        QCOMPARE(menu2->txtPLU->text(), QString());
        QCOMPARE(Datenbank::instanz().wert(QStringLiteral("SELECT count(*) FROM OffeneTische")).toInt(), 0);

        for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_Enter})
            taste(k);
        bestellTicks(4);
        QCOMPARE(Datenbank::instanz().wert(QStringLiteral("SELECT PLU || '|' || Menge FROM OffeneTische")).toString(),
                 QString("12|1"));
        QCOMPARE(Meldung::texte().size(), 1);
    }

    // The refusal of a table for lack of rights pauses the poll too: Enter typed under the box
    // neither opens the table nor shows the refusal twice.
    void rechteHinweisPausiert()
    {
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Kellner SET Gastraum = 0 WHERE ID = ?"),
                                        {Programmzustand::AngemeldeterKellnerID});
        Meldung::protokollLeeren();
        bool abfrageUnterDemHinweis = false;
        unterDemHinweisTippen(abfrageUnterDemHinweis);
        taste(Qt::Key_5);
        taste(Qt::Key_Enter);
        ticks(4);
        Meldung::beiMeldung({});

        QCOMPARE(Meldung::texte(),
                 QStringList{"Sie haben nicht die nötigen Rechte, um auf diese Station zuzugreifen"});
        QVERIFY(!abfrageUnterDemHinweis);
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        QVERIFY(!frmRaum::instanz()->isHidden());
        QCOMPARE(feld(), QString());
    }

    // Keys typed into the second-code dialog never reach the room plan.
    void zweitcodeDialogPausiert()
    {
        Kasse::pin2Antworten({}, [this] {
            QVERIFY(!frmRaum::instanz()->TimerTischauswahl->isActive());
            taste(Qt::Key_4);
            taste(Qt::Key_Enter);
        });
        frmPin2::abfragen(QString());
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        ticks(3);
        QCOMPARE(feld(), QString());
        QVERIFY(Programmzustand::AktuellerTisch.isEmpty());
    }

    void bestelltasten_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<bool>("antwort");
        QTest::newRow("Multiplikation") << 106 << "2" << "2x" << true;
        QTest::newRow("Backspace") << 8 << "2x1" << "" << true;
        QTest::newRow("Entf") << 46 << "2x1" << "" << true;
        QTest::newRow("Enter setzt die Abfrage fort") << 13 << "17" << "" << false;
        QTest::newRow("Ziffer der oberen Reihe") << 49 << "2" << "2" << true;
        QTest::newRow("Buchstabe ohne Taste") << 82 << "2" << "2" << true;
    }

    void bestelltasten()
    {
        QFETCH(int, code);
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        QFETCH(bool, antwort);
        frmTastenMenu2::instanz()->txtPLU->setText(vorher);
        QCOMPARE(BestellTasteAbfragen(code, QString()), antwort);
        QCOMPARE(frmTastenMenu2::instanz()->txtPLU->text(), nachher);
    }
};

QTEST_MAIN(TstTastaturabfrage)
#include "tst_tastaturabfrage.moc"
