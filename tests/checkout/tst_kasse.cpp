#include "Abfragetakt.h"
#include "checkout/Abschluss.h"
#include "checkout/Datengitter.h"
#include "checkout/frmGutscheinTasten.h"
#include "checkout/frmTotal.h"
#include "checkout/ReportAbrechnung.h"
#include "checkout/Umbuchung.h"
#include "common/Druckauftrag.h"
#include "common/Bericht.h"
#include "common/Einstellungen.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Tastatur.h"
#include "Listen.h"
#include "order/Druckhinweise.h"
#include "order/frmTastenBasis.h"
#include "Testdaten.h"
#include "Testinstallation.h"
#include "Zahlenblock.h"
#include "Zeilen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

const QString Gastraum = QStringLiteral("Gastraum");
const QString Zahlen = QStringLiteral("Zahlen");
const QString Tisch = QStringLiteral("7");

QVariant wert(const QString &sql)
{
    return Datenbank::instanz().wert(sql);
}

// Every statement the database runs, with the commit mode in force when it ran ("FULL", or
// "NORMAL" while OhneSync lives).
struct Spur {
    QString modus = QStringLiteral("FULL");
    QList<std::pair<QString, QString>> schritte;

    // The mode of the first statement beginning with was, after the first beginning with nach.
    QString modusVon(const QString &was, const QString &nach = QString()) const
    {
        bool danach = nach.isEmpty();
        for (const auto &[m, sql] : schritte) {
            if (danach && sql.startsWith(was))
                return m;
            danach = danach || sql.startsWith(nach);
        }
        return QStringLiteral("nie");
    }
};

int spuren(unsigned, void *spur, void *, void *text)
{
    auto *s = static_cast<Spur *>(spur);
    const QString sql = QString::fromUtf8(static_cast<const char *>(text)).trimmed();
    const QString pragma = QStringLiteral("PRAGMA synchronous = ");
    if (sql.startsWith(pragma))
        s->modus = sql.mid(pragma.size());
    s->schritte << std::pair{s->modus, sql};
    return 0;
}

} // namespace

class TestKasse : public QObject
{
    Q_OBJECT

    std::unique_ptr<Testinstallation> m_inst;

private Q_SLOTS:
    void initTestCase() { Bericht::schriftenEinrichten(); }
    void init()
    {
        m_inst = Testdaten::installationAmTisch(Tisch);
        Druckhinweise::einrichten();
        // Two sent lines, and another waiter's line not sent yet.
        Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("17 2 2,90"));
        Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("30 1 2,40"));
        Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("110 1 15,90 N"), QStringLiteral("Anna"));
    }
    void cleanup()
    {
        Druckhinweise::zuruecksetzen();
        m_inst.reset();
    }

    // Opening puts the sent lines on the bill; closing from outside puts them back.
    void oeffnenUndZurueck()
    {
        {
            frmTotal t;
            QCOMPARE(t.windowTitle(), QStringLiteral("TOTAL"));
            QCOMPARE(t.DataGrid1->zeilen(), 1);
            QCOMPARE(t.DataGrid2->zeilen(), 2);
            QCOMPARE(t.DataGrid2->text(QStringLiteral("PLU")), QStringLiteral("30"));
            QCOMPARE(t.lblNachtisch->text(), QStringLiteral("BAR"));
            QCOMPARE(t.lblTischSummeRechts->text(), QStringLiteral("8,20 €"));
            QCOMPARE(t.DataGrid2->Caption->text(), QStringLiteral("Gastraum   Tisch: 7"));
            QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), Zeilen::liste("17 2 2,90 = 5,80;30 1 2,40 = 2,40"));
            t.reject();
            QVERIFY(!t.abgerechnet());
        }
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), QStringList());
        QCOMPARE(Zeilen::lesen(Gastraum, Tisch),
                 Zeilen::liste("110 1 15,90 N = 15,90;17 2 2,90 = 5,80;30 1 2,40 = 2,40"));
    }

    // Another table's lines left on "Zahlen" are not shown, counted or settled here; a line whose
    // price is no amount stays on the table, named once, and the good lines are settled.
    void fremdeUndUngueltigeZeilen()
    {
        Programmzustand::AktuellerTisch = QStringLiteral("12");
        Zeilen::anlegen(Gastraum, Zahlen, QStringLiteral("17 9 2,90"));
        Programmzustand::AktuellerTisch = Tisch;
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET EPREIS = 'abc' WHERE PLU = '30'"));
        QVERIFY(ReportAbrechnung::instanz().Abrechnung(Tisch, QStringLiteral("0")));
        QVERIFY(Meldung::texte().isEmpty());

        frmTotal t;
        QCOMPARE(Meldung::texte(), QStringList{"Der Preis dieser Position ist kein Betrag: \"Artikel 30\" (abc).\n"
                                               "Sie bleibt auf dem Tisch und wird nicht abgerechnet."});
        QCOMPARE(t.DataGrid2->zeilen(), 1);
        QCOMPARE(t.lblTischSummeRechts->text(), QStringLiteral("5,80 €"));
        QCOMPARE(t.DataGrid1->zeilen(), 2);
        t.cmdPeldenbon->click();
        QVERIFY(t.abgerechnet());
        QCOMPARE(wert(QStringLiteral("SELECT Gesamt FROM Rechnungsuebersicht")).toString(), QStringLiteral("5,80"));
        QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT Tisch, PLU, Menge FROM RechnungDetails")),
                 QStringList{"7|17|2"});
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), QStringList{"17 9 2,90 = 26,10"});
        QCOMPARE(Zeilen::lesen(Gastraum, Tisch), Zeilen::liste("30 1 abc = 2,40;110 1 15,90 N = 15,90"));
    }

    // The three settlement keys with and without their rights.
    void abrechnen_data()
    {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("rechtEntzogen");
        QTest::addColumn<bool>("abgerechnet");
        QTest::addColumn<int>("dokumente");
        QTest::addColumn<QString>("titel");

        QTest::newRow("Peldenbon") << "cmdPeldenbon" << "" << true << 1 << "Abrechnung";
        QTest::newRow("kein Bon") << "cmdKeinBon" << "" << true << 0 << "";
        QTest::newRow("Rechnung") << "cmdRechnung" << "" << true << 1 << "Rechnung";
        QTest::newRow("kein Bon ohne Recht") << "cmdKeinBon" << "OhnePeldenbonKassieren" << false << 0 << "";
        QTest::newRow("Rechnung ohne Recht") << "cmdRechnung" << "Rechnungen" << false << 0 << "";
        QTest::newRow("Peldenbon ohne Recht auf Rechnungen") << "cmdPeldenbon" << "Rechnungen" << true << 1
                                                              << "Abrechnung";
    }
    void abrechnen()
    {
        QFETCH(QString, taste);
        QFETCH(QString, rechtEntzogen);
        QFETCH(bool, abgerechnet);
        QFETCH(int, dokumente);
        QFETCH(QString, titel);
        if (!rechtEntzogen.isEmpty())
            Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Kellner SET \"%1\" = 0").arg(rechtEntzogen));

        frmTotal t;
        t.findChild<QPushButton *>(taste)->click();

        QCOMPARE(t.abgerechnet(), abgerechnet);
        QCOMPARE(m_inst->dokumente().size(), dokumente);
        if (dokumente)
            QVERIFY(Testinstallation::pdfText(erstes(m_inst->dokumente())).contains(titel));
        if (abgerechnet) {
            QCOMPARE(Meldung::texte(), QStringList());
            QCOMPARE(wert(QStringLiteral("SELECT RegNr FROM Rechnungsuebersicht")).toInt(), 1);
            QCOMPARE(wert(QStringLiteral("SELECT Tisch FROM Rechnungsuebersicht")).toString(), Tisch);
            QCOMPARE(wert(QStringLiteral("SELECT BAR FROM Rechnungsuebersicht")).toString(), QStringLiteral("8,20"));
            QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), QStringList());
            QCOMPARE(Zeilen::lesen(Gastraum, Tisch), QStringList{"110 1 15,90 N = 15,90"});
        } else {
            QCOMPARE(Meldung::texte(), QStringList{"Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen"});
            QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Rechnungsuebersicht")).toInt(), 0);
            QCOMPARE(Zeilen::lesen(Gastraum, Zahlen).size(), 2);
        }
    }

    // A bill whose document cannot be printed stays settled; the waiter learns which bill it is
    // and where it prints again.
    void belegNichtGedruckt_data()
    {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<QString>("nochmal");
        QTest::newRow("Peldenbon") << "cmdPeldenbon" << "Beleg" << "den Beleg";
        QTest::newRow("Rechnung") << "cmdRechnung" << "Rechnung" << "die Rechnung";
    }
    void belegNichtGedruckt()
    {
        QFETCH(QString, taste);
        QFETCH(QString, dokument);
        QFETCH(QString, nochmal);
        // The print folder lies below a file: nothing can be written there.
        const QString datei = m_inst->druckordner() + QStringLiteral("/keinOrdner");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::DruckOrdner), datei + QStringLiteral("/drucke"));

        frmTotal t;
        t.findChild<QPushButton *>(taste)->click();

        QVERIFY(t.abgerechnet());
        QCOMPARE(wert(QStringLiteral("SELECT RegNr FROM Rechnungsuebersicht")).toInt(), 1);
        // One notice that stays, naming the document, the bill and what to print again.
        QCOMPARE(Meldung::texte(), QStringList());
        QCOMPARE(Druckhinweise::fehlerTexte(),
                 QStringList{QStringLiteral("\"%1\" von Tisch 7 (Gastraum) wurde nicht gedruckt: Der Druckordner %2/drucke "
                                            "kann nicht angelegt werden.\nDie Rechnung Nr. 1 ist abgeschlossen. Drucken "
                                            "Sie %3 in der Rechnungsübersicht noch einmal.")
                                 .arg(dokument, datei, nochmal)});
    }

    // Lines whose ticket the print service never took go onto the bill still new: the guest can pay
    // for them, but only a settled bill takes them off the counter's and the kitchen's road, told
    // once with the bill. A checkout left unsettled, or a till ended meanwhile, gives them back new
    // for the next send; a split bill takes only the lines it bills. Another waiter's new line and a
    // line whose ticket is still on its way stay on the table.
    void ohneBon_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("tisch");
        QTest::addColumn<QString>("hinweis");
        const QString zurueck = QStringLiteral("110 1 15,90 N = 15,90;31 2 3,10 N = 6,20;32 1 4,00 N = 4,00;"
                                               "33 1 1,00 N = 1,00;17 2 2,90 = 5,80;30 1 2,40 = 2,40");
        QTest::newRow("Schließen") << "cmdSchliessen" << zurueck << "";
        QTest::newRow("Kasse beendet") << "" << zurueck << "";
        QTest::newRow("abgerechnet")
            << "cmdPeldenbon" << "110 1 15,90 N = 15,90;33 1 1,00 N = 1,00"
            << "Tisch 7 (Gastraum): 2x Artikel 31, 1x Artikel 32 standen auf keinem Bon, der Druckdienst hat den Bon "
               "nicht erhalten. Sie stehen auf der Rechnung Nr. 1 und sind damit abgerechnet: sie werden "
               "nicht mehr gedruckt. Bitte Theke oder Küche Bescheid geben.";
        QTest::newRow("geteilt")
            << "geteilt" << "110 1 15,90 N = 15,90;32 1 4,00 N = 4,00;33 1 1,00 N = 1,00;31 1 3,10 N = 3,10"
            << "Tisch 7 (Gastraum): 1x Artikel 31 stand auf keinem Bon, der Druckdienst hat den Bon nicht erhalten. "
               "Es steht auf der Rechnung Nr. 1 und ist damit abgerechnet: es wird "
               "nicht mehr gedruckt. Bitte Theke oder Küche Bescheid geben.";
    }
    void ohneBon()
    {
        QFETCH(QString, weg);
        QFETCH(QString, tisch);
        QFETCH(QString, hinweis);
        Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("31 2 3,10 N"));
        Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("32 1 4,00 N"));
        // Its ticket is on its way: its record settles it.
        const qint64 unterwegs = Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("33 1 1,00 N"));
        Druckauftrag::vormerken(Druckauftrag::Art::Bon, Druckauftrag::tischBeleg(QStringLiteral("Küchenbon")), {unterwegs});

        frmTotal t;
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen),
                 Zeilen::liste("31 2 3,10 N = 6,20;32 1 4,00 N = 4,00;17 2 2,90 = 5,80;30 1 2,40 = 2,40"));
        QCOMPARE(t.lblTischSummeRechts->text(), QStringLiteral("18,40 €"));
        QCOMPARE(Druckhinweise::fehlerTexte(), QStringList());
        if (weg == QLatin1String("geteilt")) {
            const auto waehlen = [&t](const QString &plu) {
                for (int i = 0; i < t.DataGrid2->zeilen(); ++i) {
                    t.DataGrid2->aktuelleZeile(i);
                    if (t.DataGrid2->text(QStringLiteral("PLU")) == plu)
                        return;
                }
                QFAIL(qPrintable(plu));
            };
            waehlen(QStringLiteral("32"));
            t.cmdNurMarkierungNachLinks->click();
            waehlen(QStringLiteral("31"));
            Zahlenblock::antworten({QStringLiteral("1")});
            t.cmdNurMarkierungNachLinks->click();
            QCOMPARE(Zeilen::lesen(Gastraum, Zahlen),
                     Zeilen::liste("31 1 3,10 N = 3,10;17 2 2,90 = 5,80;30 1 2,40 = 2,40"));
            // Back and forth: a new line moves as it is, merged with nothing.
            waehlen(QStringLiteral("31"));
            t.cmdNurMarkierungNachLinks->click();
            for (int i = 0; i < t.DataGrid1->zeilen(); ++i) {
                t.DataGrid1->aktuelleZeile(i);
                if (t.DataGrid1->text(QStringLiteral("PLU")) == QLatin1String("31"))
                    break;
            }
            t.cmdNurMarkierungNachRechts->click();
            QCOMPARE(Zeilen::lesen(Gastraum, Zahlen),
                     Zeilen::liste("31 1 3,10 N = 3,10;17 2 2,90 = 5,80;30 1 2,40 = 2,40"));
            weg = QStringLiteral("cmdPeldenbon");
        }
        if (weg.isEmpty())
            QVERIFY(Umbuchung::ZahlenZurueckbuchen());
        else
            t.findChild<QPushButton *>(weg)->click();
        QCOMPARE(t.abgerechnet(), !hinweis.isEmpty());
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), QStringList());
        QCOMPARE(Zeilen::lesen(Gastraum, Tisch), Zeilen::liste(tisch));
        QCOMPARE(Druckhinweise::fehlerTexte(), hinweis.isEmpty() ? QStringList() : QStringList{hinweis});
        if (t.abgerechnet())
            QVERIFY(wert(QStringLiteral("SELECT COUNT(*) FROM RechnungDetails WHERE PLU = '31'")).toInt() == 1);
        // Told, and forgotten once shown.
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Hinweise")).toInt(), 0);
    }

    // The bill's notice of lines that never printed is stored with the bill: a till that ends
    // right after the commit tells it at its next start, once.
    void hinweisNachDemEnde()
    {
        Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("31 2 3,10 N"));
        frmTotal t;
        QVERIFY(Abschluss::RechnungDetails(Zahlen, QStringLiteral("BAR"), QString(), QString(), QStringLiteral("kein Bon")));
        QCOMPARE(Druckhinweise::fehlerTexte(), QStringList());
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Hinweise")).toInt(), 1);
        const QStringList hinweis{"Tisch 7 (Gastraum): 2x Artikel 31 stand auf keinem Bon, der Druckdienst hat den Bon "
                                  "nicht erhalten. Es steht auf der Rechnung Nr. 1 und ist damit abgerechnet: es wird "
                                  "nicht mehr gedruckt. Bitte Theke oder Küche Bescheid geben."};
        Druckauftrag::wiederaufnehmen();
        QCOMPARE(Druckhinweise::fehlerTexte(), hinweis);
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Hinweise")).toInt(), 0);
        Druckauftrag::wiederaufnehmen();
        QCOMPARE(Druckhinweise::fehlerTexte(), hinweis);
    }

    // What a power cut must not lose is committed with sync: the record of the bill's document
    // (it tells of a receipt that went out for a bill not stored), the step that its hand-over
    // begins, and the bill with its notice.
    void mitSync()
    {
        Zeilen::anlegen(Gastraum, Tisch, QStringLiteral("31 2 3,10 N"));
        frmTotal t;
        Spur spur;
        sqlite3 *db = Datenbank::instanz().handle();
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &spuren, &spur);
        t.cmdPeldenbon->click();
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        QVERIFY(t.abgerechnet());
        const QString voll = QStringLiteral("FULL");
        QCOMPARE(spur.modusVon(QStringLiteral("INSERT INTO Druckauftraege")), voll);
        QCOMPARE(spur.modusVon(QStringLiteral("UPDATE Druckauftraege SET Stufe = 0")), voll);
        QCOMPARE(spur.modusVon(QStringLiteral("INSERT INTO Hinweise")), voll);
        QCOMPARE(spur.modusVon(QStringLiteral("COMMIT"), QStringLiteral("INSERT INTO Rechnungsuebersicht")), voll);
        // What follows may go without (the scheduler is asked again after a crash).
        QCOMPARE(spur.modusVon(QStringLiteral("DELETE FROM Hinweise")), QStringLiteral("NORMAL"));
    }

    // The database refuses (a full disk): a move onto the bill opens no empty checkout, and a
    // settlement refused after its receipt printed says that the receipt is out.
    void datenbankVerweigert()
    {
        Testdaten::schreibenScheitertMit(SQLITE_FULL);
        const auto scheitern = [](const char *art) {
            Datenbank::instanz().ausfuehren(QStringLiteral("CREATE TEMP TRIGGER scheitern_%1 BEFORE %1 ON main.OffeneTische "
                                                           "BEGIN SELECT FEHLER(%2); END")
                                                .arg(QLatin1String(art))
                                                .arg(SQLITE_FULL));
        };
        const QString voll = QStringLiteral("Fehlernummer 13\nAuf dem Datenträger ist kein Platz mehr frei.");
        scheitern("UPDATE");
        bool geoeffnet = false;
        QTimer wache; // ends with this test: it closes a checkout that should not have opened
        wache.setSingleShot(true);
        connect(&wache, &QTimer::timeout, this, [&geoeffnet] {
            if (frmTotal *t = frmTotal::offen()) {
                geoeffnet = true;
                t->reject();
            }
        });
        wache.start(0);
        frmTotal::Zeigen();
        QVERIFY(!geoeffnet);
        QCOMPARE(Meldung::texte(), QStringList{voll});
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), QStringList());
        for (const char *trigger : {"scheitern", "scheitern_UPDATE"})
            Datenbank::instanz().ausfuehren(QStringLiteral("DROP TRIGGER temp.%1").arg(QLatin1String(trigger)));

        Meldung::protokollLeeren();
        frmTotal t;
        QCOMPARE(t.DataGrid2->zeilen(), 2);
        scheitern("DELETE");
        t.cmdPeldenbon->click();
        QVERIFY(!t.abgerechnet());
        QCOMPARE(m_inst->dokumente().size(), 1);
        QCOMPARE(Meldung::texte(), QStringList{voll});
        QCOMPARE(Druckhinweise::fehlerTexte(),
                 QStringList{"\"Beleg\" von Tisch 7 (Gastraum) ist schon gedruckt, die Rechnung aber nicht abgeschlossen; "
                             "die Positionen bleiben auf der Rechnung. Ein neuer Versuch druckt den Beleg noch einmal: "
                             "nur einer gilt."});
        QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Rechnungsuebersicht")).toInt(), 0);
        Datenbank::instanz().ausfuehren(QStringLiteral("DROP TRIGGER temp.scheitern_DELETE"));
    }

    // A split bill: one line back to the table, the rest settled; the table keeps that line.
    void geteilteRechnung()
    {
        frmTotal t;
        t.DataGrid2->aktuelleZeile(0); // the two beers
        int gezeigt = 0;
        Zahlenblock::antworten({QStringLiteral("1")}, &gezeigt);
        t.cmdNurMarkierungNachLinks->click();
        QCOMPARE(gezeigt, 1);
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen), Zeilen::liste("17 1 2,90 = 2,90;30 1 2,40 = 2,40"));
        t.DataGrid2->aktuelleZeile(1);
        t.cmdNurMarkierungNachLinks->click(); // quantity 1: no pad
        QCOMPARE(t.lblTischSummeRechts->text(), QStringLiteral("2,90 €"));
        t.cmdPeldenbon->click();
        QVERIFY(t.abgerechnet());
        const QString bon = Testinstallation::pdfText(erstes(m_inst->dokumente())).simplified();
        QVERIFY2(bon.contains(QStringLiteral("1x 2,90 € 2,90")) && !bon.contains(QStringLiteral("2,40")), qPrintable(bon));
        QCOMPARE(Zeilen::lesen(Gastraum, Tisch),
                 Zeilen::liste("110 1 15,90 N = 15,90;30 1 2,40 = 2,40;17 1 2,90 = 2,90"));
    }

    // An empty bill settles nothing and says nothing.
    void leereRechnung()
    {
        frmTotal t;
        t.cmdAllesNachLinks->click();
        QVERIFY(!t.lblTischSummeRechts->isVisibleTo(&t));
        t.cmdPeldenbon->click();
        QVERIFY(!t.abgerechnet());
        QCOMPARE(m_inst->dokumente().size(), 0);
        QCOMPARE(Meldung::texte(), QStringList());
        t.cmdAllesNachRechts->click();
        QCOMPARE(t.DataGrid2->zeilen(), 2);
    }

    // A voucher: number and amount from the two input boxes; a bad amount keeps everything as it
    // is until the voucher is chosen again.
    void gutschein()
    {
        frmTotal t;
        Meldung::skriptAntworten({QStringLiteral("17"), QStringLiteral("zehn")});
        t.Option1.at(2)->click();
        QCOMPARE(t.lblNachtisch->text(), QStringLiteral("GUTSCHEIN  Nr 17"));
        t.cmdPeldenbon->click();
        QVERIFY(!t.abgerechnet());
        QCOMPARE(m_inst->dokumente().size(), 0);
        QCOMPARE(letztes(Meldung::protokoll()).art, QStringLiteral("hinweis"));
        QVERIFY(letztes(Meldung::protokoll()).text.contains(QStringLiteral("Gutscheinbetrag")));
        QCOMPARE(Zeilen::lesen(Gastraum, Zahlen).size(), 2);

        Meldung::skriptAntworten({QStringLiteral("17"), QStringLiteral("5")});
        t.Option1.at(2)->click();
        t.cmdPeldenbon->click();
        QVERIFY(t.abgerechnet());
        QCOMPARE(wert(QStringLiteral("SELECT GUTSCHEIN || '/' || BAR || '/' || KARTE FROM Rechnungsuebersicht")).toString(),
                 QStringLiteral("5,00/3,20/"));
    }

    // Cancelled voucher boxes leave "GUTSCHEIN" without number; "KARTE" afterwards is a card payment.
    void zahlartWechseln()
    {
        frmTotal t;
        t.Option1.at(2)->click(); // both boxes cancelled
        QCOMPARE(t.lblNachtisch->text(), QStringLiteral("GUTSCHEIN"));
        QCOMPARE(t.GutscheinNr, QString());
        t.Option1.at(1)->click();
        QCOMPARE(t.lblNachtisch->text(), QStringLiteral("KARTE"));
        t.cmdKeinBon->click();
        QCOMPARE(wert(QStringLiteral("SELECT KARTE FROM Rechnungsuebersicht")).toString(), QStringLiteral("8,20"));
    }

    // The voucher pad types into the field last touched and answers in TastenBasisAntwort.
    void gutscheinTasten()
    {
        Abfragetakt takt;
        frmGutscheinTasten pad;
        QCOMPARE(pad.windowTitle(), QStringLiteral("TastenBasis"));
        QTest::mouseClick(pad.cmdTasten.at(1), Qt::LeftButton);
        QTest::mouseClick(pad.cmdTasten.at(11), Qt::LeftButton); // "," types nothing
        QTest::mouseClick(pad.cmdTasten.at(2), Qt::LeftButton);
        QCOMPARE(pad.txtFeldBetrag->text(), QStringLiteral("12"));
        QTest::mouseClick(pad.txtFeldGutscheinNr, Qt::LeftButton);
        QTest::mouseClick(pad.cmdTasten.at(7), Qt::LeftButton);
        QTest::mouseClick(pad.cmdTasten.at(10), Qt::LeftButton); // "C" empties the number only
        QTest::mouseClick(pad.cmdTasten.at(4), Qt::LeftButton);
        pad.txtFeldGutscheinNr->clearFocus();
        pad.GutscheinTasteAbfragen(Tastatur::vbKeyNumpad0 + 9);
        QCOMPARE(pad.txtFeldGutscheinNr->text(), QStringLiteral("49"));
        QCOMPARE(pad.txtFeldBetrag->text(), QStringLiteral("12"));

        pad.txtFeldBetrag->clear();
        QTest::mouseClick(pad.cmdOk, Qt::LeftButton);
        QCOMPARE(frmTastenBasis::TastenBasisAntwort(), QStringLiteral("OkLeer"));
        QVERIFY(frmGutscheinTasten::offen());
        QTest::mouseClick(pad.txtFeldBetrag, Qt::LeftButton);
        pad.txtFeldBetrag->setText(QStringLiteral("20,5"));
        pad.GutscheinTasteAbfragen(Tastatur::vbKeyReturn);
        QCOMPARE(frmTastenBasis::TastenBasisAntwort(), QStringLiteral("20,5"));
        QCOMPARE(pad.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestKasse)
#include "tst_kasse.moc"
