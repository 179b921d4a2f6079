#include "../shell/Kasse.h"
#include "Archiv.h"
#include "checkout/Datengitter.h"
#include "common/Bericht.h"
#include "common/Betrag.h"
#include "common/Lage.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"
#include "Listen.h"
#include "order/frmRaum.h"
#include "reports/frmBerichte.h"
#include "reports/frmStornobericht.h"
#include "reports/Rechnungsliste.h"
#include "shell/frmLink.h"
#include "Testdaten.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

// The reports page in the main window: its list, dates and buttons, the placement of the report
// windows, the waiter's own report from the MENU and the cancellation list.
class TestBerichteseite : public QObject
{
    Q_OBJECT

    std::unique_ptr<Kasse> m_kasse;
    int m_vorschauen = 0;

    static frmBerichte *seite() { return frmBerichte::instanz(); }
    static void zeigen() { VerwaltungsseiteZeigen(seite()); }
    QString gedruckt() const
    {
        const QStringList d = m_kasse->installation.dokumente();
        return d.isEmpty() ? QString() : Testinstallation::pdfText(letztes(d)).simplified();
    }
    static void storno(const QString &kellner, int menge, const QString &datum)
    {
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO Stornos (Kellner, Station, Tisch, PLU, Menge, Gericht, EPREIS, GPREIS, Datum, Zeit) "
                           "VALUES (?, 'Gastraum', '12', '17', ?, 'Pils', '2,50', ?, ?, '12:00')"),
            {kellner, menge, Betrag(-250 * menge).text(), datum});
    }

private Q_SLOTS:
    void initTestCase()
    {
        Bericht::schriftenEinrichten();
        Bericht::vorschauAbfangen([this](const Bericht &) { ++m_vorschauen; });
    }
    void init()
    {
        m_kasse = std::make_unique<Kasse>();
        m_vorschauen = 0;
        Testdaten::anmelden(QStringLiteral("Chef"));
    }
    void cleanup() { m_kasse.reset(); }

    // The own report from the MENU covers the business day; before the page was ever opened it
    // creates the page hidden and prints; while the page shows, it is a preview.
    void kellnerberichtAusMenu()
    {
        Testinstallation::uhr("2026-12-14 03:59:59");
        Archiv::zeile("OffeneTische", "Chef", "4,00", "2026-12-13");
        Archiv::zeile("OffeneTische", "Chef", "9,00", "2026-12-14");
        QVERIFY(!frmBerichte::geladen());
        m_kasse->fenster->mnuKellnerbericht->trigger();
        QVERIFY(frmBerichte::geladen());
        QVERIFY(seite()->isHidden());
        QCOMPARE(m_vorschauen, 0);
        QCOMPARE(m_kasse->installation.dokumente().size(), 1);
        QVERIFY2(gedruckt().contains("Kellnerbericht 13.12.2026 Kellner: Chef Offene Rechnungen 4,00"), qPrintable(gedruckt()));

        Testinstallation::uhr("2026-12-14 04:00:00");
        zeigen();
        m_kasse->fenster->mnuKellnerbericht->trigger();
        QCOMPARE(m_vorschauen, 1);
        QCOMPARE(m_kasse->installation.dokumente().size(), 1);
    }

    // First showing: today, all waiters, the first report chosen; coming back chooses it again.
    void aktivierung()
    {
        zeigen();
        frmBerichte *s = seite();
        QCOMPARE(s->DTPickerStartdatum->date(), QDate(2026, 12, 14));
        QCOMPARE(s->DTPickerEnddatum->date(), QDate(2026, 12, 14));
        QCOMPARE(s->ComboKellner->currentText(), QString("alle Kellner"));
        QCOMPARE(s->ComboKellner->count(), 2);
        QTreeWidgetItem *wurzel = s->TreeViewBerichte->topLevelItem(0);
        QCOMPARE(wurzel->text(0), QString("Berichte"));
        QCOMPARE(wurzel->childCount(), 3);
        QCOMPARE(s->TreeViewBerichte->currentItem(), wurzel->child(0));
        QCOMPARE(s->lblBericht->text(), QString("Kellnerbericht"));
        QCOMPARE(s->cmdDrucken->text(), QString("Anzeigen"));
        QVERIFY(s->cmdUmsatzDetails->isHidden());

        s->TreeViewBerichte_NodeClick(wurzel->child(1));
        QCOMPARE(s->lblBericht->text(), QString("Umsatzbericht"));
        QCOMPARE(s->cmdDrucken->text(), QString("Gesamtumsatz Anzeigen"));
        QCOMPARE(s->cmdUmsatzDetails->text(), QString("Tagesumsätze Anzeigen"));
        QVERIFY(s->ComboKellner->isHidden());
        VerwaltungsseiteZeigen(nullptr);
        zeigen();
        QCOMPARE(s->lblBericht->text(), QString("Kellnerbericht"));
        QVERIFY(!s->ComboKellner->isHidden());
        QVERIFY(s->cmdUmsatzDetails->isHidden());
    }

    // The root and unknown reports start nothing; the daily list refuses a one-day range first.
    void knoepfe()
    {
        zeigen();
        frmBerichte *s = seite();
        Archiv::zeile("RechnungDetails", "Chef", "5,00", "2026-12-14", "Getränke", 1);
        s->VorschauDefinieren("Umsatzbericht");
        s->TreeViewBerichte_NodeClick(s->TreeViewBerichte->topLevelItem(0));
        QCOMPARE(s->lblBericht->text(), QString("Berichte"));
        QVERIFY(!s->cmdUmsatzDetails->isHidden());
        s->cmdDrucken->click();
        s->cmdUmsatzDetails->click();
        QCOMPARE(Meldung::texte(), QStringList{"Der ausgewählte Zeitraum muss mehr als ein Tag sein"});
        QCOMPARE(m_kasse->installation.dokumente().size(), 0);

        s->VorschauDefinieren("Umsatzbericht");
        s->DTPickerStartdatum->setDate(QDate(2026, 12, 13));
        s->cmdUmsatzDetails->click();
        QCOMPARE(m_kasse->installation.dokumente().size(), 1);
        QVERIFY2(gedruckt().contains("Mo 14.12.2026 5,00"), qPrintable(gedruckt()));
        s->cmdDrucken->click();
        QCOMPARE(m_kasse->installation.dokumente().size(), 2);
        QVERIFY2(gedruckt().contains("Umsatz Getränke 5,00"), qPrintable(gedruckt()));

        // A waiter name typed as "Alle Kellner" is a name.
        s->VorschauDefinieren("Kellnerbericht");
        s->ComboKellner->setEditText("Alle Kellner");
        s->cmdDrucken->click();
        QCOMPARE(m_vorschauen, 1);
        const Datensatz r = Datenbank::instanz().abfrage("SELECT Kellner FROM AktuellesBericht");
        QCOMPARE(r.anzahl(), 1);
        QCOMPARE(r.text("Kellner"), QString("Alle Kellner"));
    }

    // The waiter field passes what is typed, confirmed with Enter, unchanged: no completion to a
    // list entry, no swap for an entry in other letters.
    void kellnerGetippt_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::newRow("alle klein") << "alle kellner";
        QTest::newRow("Anfang eines Namens") << "Ch";
        QTest::newRow("Name klein") << "chef";
    }
    void kellnerGetippt()
    {
        QFETCH(QString, getippt);
        zeigen();
        frmBerichte *s = seite();
        s->VorschauDefinieren("Kellnerbericht");
        QLineEdit *feld = s->ComboKellner->lineEdit();
        feld->selectAll();
        QTest::keyClicks(feld, getippt);
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(s->ComboKellner->currentText(), getippt);
        s->cmdDrucken->click();
        QCOMPARE(m_vorschauen, 1);
        QCOMPARE(Datenbank::instanz().wert("SELECT group_concat(Kellner, '|') FROM AktuellesBericht").toString(), getippt);
    }

    void datum_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("ende");
        QTest::addColumn<QDate>("startDanach");
        QTest::addColumn<QDate>("endeDanach");
        QTest::newRow("start nach heute") << QDate(2026, 12, 20) << QDate() << QDate(2026, 12, 14) << QDate(2026, 12, 14);
        QTest::newRow("ende vor start") << QDate() << QDate(2026, 12, 10) << QDate(2026, 12, 10) << QDate(2026, 12, 10);
        QTest::newRow("ende nach heute") << QDate() << QDate(2027, 1, 1) << QDate(2026, 12, 14) << QDate(2026, 12, 14);
    }
    void datum()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, ende);
        QFETCH(QDate, startDanach);
        QFETCH(QDate, endeDanach);
        frmBerichte *s = seite();
        if (start.isValid())
            s->DTPickerStartdatum->setDate(start);
        if (ende.isValid())
            s->DTPickerEnddatum->setDate(ende);
        QCOMPARE(s->DTPickerStartdatum->date(), startDanach);
        QCOMPARE(s->DTPickerEnddatum->date(), endeDanach);
        // Start after end moves the end with it.
        s->DTPickerStartdatum->setDate(QDate(2026, 12, 9));
        s->DTPickerEnddatum->setDate(QDate(2026, 12, 9));
        s->DTPickerStartdatum->setDate(QDate(2026, 12, 11));
        QCOMPARE(s->DTPickerEnddatum->date(), QDate(2026, 12, 11));
    }

    // A report window: half as wide as the header strip, centred over it, a quarter strip
    // height below it, down to the page's bottom edge (the status bar stays free).
    void positionieren()
    {
        frmBerichte *s = seite();
        Bericht b;
        s->BerichtePositionieren(b);
        const double W = Lage::breite(s->PictureBerichte), H = Lage::hoehe(s->PictureBerichte);
        const double L = Lage::links(s->PictureBerichte);
        QVERIFY(qAbs(b.fenster().width() - W / 2) <= 1);
        QVERIFY(qAbs(b.fenster().x() + b.fenster().width() / 2.0 - (L + W / 2)) <= 1);
        QVERIFY(qAbs(b.fenster().y() - (H + H / 4)) <= 1);
        QVERIFY(qAbs(b.fenster().y() + b.fenster().height() - (Lage::oben(s) + Lage::hoehe(s))) <= 1);
        QVERIFY(qAbs(Lage::breite(s->TreeViewBerichte) - Lage::innenBreite(frmRaum::instanz()) / 4) <= 15);
        QVERIFY(qAbs(Lage::breite(s) + Lage::breite(frmLink::instanz()) - m_kasse->fenster->ScaleWidth()) <= 15);
    }

    // The cancellation list: all waiters or one, the range's rows with their negative line
    // values, the positive total; nothing found leaves the total empty.
    void stornos_data()
    {
        QTest::addColumn<QString>("kellner");
        QTest::addColumn<QStringList>("gpreise");
        QTest::addColumn<QString>("summe");
        QTest::newRow("alle") << "alle Kellner" << QStringList{"-2,50 €", "-2,50 €", "-2,50 €", "-7,50 €", "-5,00 €"}
                              << "20,00 €";
        QTest::newRow("anna") << "Anna" << QStringList{"-7,50 €"} << "7,50 €";
        QTest::newRow("Jörg") << "Jörg" << QStringList{"-5,00 €"} << "5,00 €";
        // A name that only looks or folds alike is another person.
        QTest::newRow("JÖRG") << "JÖRG" << QStringList{} << "";
        QTest::newRow("Blank am Ende") << "Jörg " << QStringList{} << "";
        QTest::newRow("niemand") << "Niemand" << QStringList{} << "";
    }
    void stornos()
    {
        QFETCH(QString, kellner);
        QFETCH(QStringList, gpreise);
        QFETCH(QString, summe);
        for (int i = 0; i < 3; ++i)
            storno("Chef", -1, "2026-12-14");
        storno("Anna", -3, "2026-12-13");
        storno("Anna", -1, "2026-12-12");
        storno("Jörg", -2, "2026-12-14");
        frmBerichte *s = seite();
        s->DTPickerStartdatum->setDate(QDate(2026, 12, 13));
        s->ComboKellner->setEditText(kellner);
        frmStornobericht d(s);
        QStringList werte;
        QAbstractItemModel *m = d.DataGrid1->tabelle->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == "G-Preis")
                for (int r = 0; r < m->rowCount(); ++r)
                    werte << m->data(m->index(r, c)).toString();
        QCOMPARE(werte, gpreise);
        QCOMPARE(d.lblTischStorno->text(), summe);
        QCOMPARE(d.windowTitle(), QString("Form1"));
        if (!gpreise.isEmpty())
            QCOMPARE(d.DataGrid1->tabelle->currentIndex().row(), gpreise.size() - 1);
    }

    // A long list over years, its ids not in date order: the total is plain SQL's to the cent,
    // and once every month is read the list holds every cancellation in id order.
    void stornolisteGross_data()
    {
        QTest::addColumn<QString>("kellner");
        QTest::newRow("alle") << "alle Kellner";
        // "ANNA" is another person than "Anna".
        QTest::newRow("ein Kellner") << "Anna";
    }
    void stornolisteGross()
    {
        QFETCH(QString, kellner);
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
            "INSERT INTO Stornos (Kellner, Station, Tisch, PLU, Menge, Gericht, EPREIS, GPREIS, Datum, Zeit) "
            "SELECT CASE i % 3 WHEN 0 THEN 'Anna' WHEN 1 THEN 'ANNA' ELSE 'Chef' END, 'Gastraum', '12', '17', "
            "-(1 + i % 4), 'Pils', printf('%d,%02d', i % 700, i % 97), '', "
            "date('2024-01-01', '+' || ((i * 7919) % 1080) || ' days'), '12:00' FROM n"));
        const QVariantList parameter{QStringLiteral("2024-02-10"), QStringLiteral("2026-10-20")};
        const QString waiter = kellner == QLatin1String("Anna") ? QStringLiteral(" AND Kellner = 'Anna' COLLATE BINARY")
                                                                 : QString();
        const QString wo = QStringLiteral(" FROM Stornos WHERE Datum >= ? AND Datum <= ?") + waiter;
        const qint64 cent = db.wert(QStringLiteral("SELECT SUM(ABS(Menge * CAST(replace(EPREIS, ',', '') AS INTEGER)))") + wo,
                                    parameter).toLongLong();
        const int anzahl = db.wert(QStringLiteral("SELECT count(*)") + wo, parameter).toInt();
        const QString ersteId = db.wert(QStringLiteral("SELECT min(ID)") + wo, parameter).toString();
        const QString letzteId = db.wert(QStringLiteral("SELECT max(ID)") + wo, parameter).toString();
        QVERIFY(anzahl > 10000);

        frmBerichte *s = seite();
        s->DTPickerStartdatum->setDate(QDate(2024, 2, 10));
        s->DTPickerEnddatum->setDate(QDate(2026, 10, 20));
        s->ComboKellner->setEditText(kellner);
        frmStornobericht d(s);
        const auto *liste = qobject_cast<const Rechnungsliste *>(d.DataGrid1->tabelle->model());
        QVERIFY(liste);
        // The total shows once the last day is read, never a part of it.
        QVERIFY(!liste->vollstaendig());
        QCOMPARE(d.lblTischStorno->text(), QString());
        QTRY_VERIFY(liste->vollstaendig());
        QCOMPARE(d.lblTischStorno->text(), Betrag(cent).waehrung());
        QCOMPARE(liste->rowCount(), anzahl);
        QCOMPARE(liste->text(0, QStringLiteral("ID")), ersteId);
        QCOMPARE(liste->text(anzahl - 1, QStringLiteral("ID")), letzteId);
    }

    // People whose names read the same (another composition, a blank at the end) show their
    // staff numbers in the cancellation list, quotes in a name included; the filter still takes
    // the very name.
    void stornoDoppelgaenger()
    {
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral("INSERT INTO Kellner (Status, Mitarbeiter) VALUES ('aktiviert', ?), "
                                     "('aktiviert', ?), ('aktiviert', ?), ('aktiviert', ?)"),
                      {QStringLiteral("Jos\u00E9"), QStringLiteral("Jose\u0301"), QStringLiteral("O'Neil"),
                       QStringLiteral("O'Neil ")});
        const auto nummer = [&](const QString &name) {
            return db.wert(QStringLiteral("SELECT ID FROM Kellner WHERE Mitarbeiter = ? COLLATE BINARY"), {name}).toString();
        };
        for (const QString &name : {QStringLiteral("Jos\u00E9"), QStringLiteral("Jose\u0301"), QStringLiteral("O'Neil"),
                                    QStringLiteral("O'Neil "), QStringLiteral("Chef")})
            storno(name, -1, QStringLiteral("2026-12-14"));
        frmBerichte *s = seite();
        s->DTPickerStartdatum->setDate(QDate(2026, 12, 14));
        s->ComboKellner->setEditText(QStringLiteral("alle Kellner"));
        {
            frmStornobericht d(s);
            const auto *liste = qobject_cast<const Rechnungsliste *>(d.DataGrid1->tabelle->model());
            QTRY_VERIFY(liste->vollstaendig());
            QStringList namen;
            for (int i = 0; i < liste->rowCount(); ++i)
                namen << liste->text(i, QStringLiteral("Kellner"));
            QCOMPARE(namen, (QStringList{QStringLiteral("Jos\u00E9 (Nr. %1)").arg(nummer(QStringLiteral("Jos\u00E9"))),
                                         QStringLiteral("Jos\u00E9 (Nr. %1)").arg(nummer(QStringLiteral("Jose\u0301"))),
                                         QStringLiteral("O'Neil (Nr. %1)").arg(nummer(QStringLiteral("O'Neil"))),
                                         QStringLiteral("O'Neil (Nr. %1)").arg(nummer(QStringLiteral("O'Neil "))),
                                         QStringLiteral("Chef")}));
        }
        // Chosen by the name as the list shows it, the list filters by that person's stored name.
        s->ComboKellnerfuelen();
        const int gewaehlt = s->ComboKellner->findText(QStringLiteral("Jos\u00E9 (Nr. %1)").arg(nummer(QStringLiteral("Jose\u0301"))));
        QVERIFY(gewaehlt > 0);
        s->ComboKellner->setCurrentIndex(gewaehlt);
        QCOMPARE(s->gewaehlterKellner(), QStringLiteral("Jose\u0301"));
        frmStornobericht d(s);
        const auto *liste = qobject_cast<const Rechnungsliste *>(d.DataGrid1->tabelle->model());
        QTRY_VERIFY(liste->vollstaendig());
        QCOMPARE(liste->rowCount(), 1);
        QCOMPARE(liste->text(0, QStringLiteral("Kellner")),
                 QStringLiteral("Jos\u00E9 (Nr. %1)").arg(nummer(QStringLiteral("Jose\u0301"))));
    }

    // Two people of the very same name are one choice of the waiter filter, with both numbers:
    // their lines carry the name alone. The cancellation list shows their lines so.
    void kellnerwahlZwillinge()
    {
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral("INSERT INTO Kellner (Status, Mitarbeiter) VALUES ('aktiviert', 'Jörg'), "
                                     "('aktiviert', 'Jörg')"));
        const QStringList nummern = [&] {
            QStringList n;
            const Datensatz rs = db.abfrage(QStringLiteral("SELECT ID FROM Kellner WHERE Mitarbeiter = 'Jörg' ORDER BY ID"));
            for (int i = 0; i < rs.anzahl(); ++i)
                n << rs.wert(i, 0).toString();
            return n;
        }();
        const QString beide = QStringLiteral("Jörg (Nr. %1)").arg(nummern.join(QStringLiteral(", ")));
        storno(QStringLiteral("Jörg"), -1, QStringLiteral("2026-12-14"));
        frmBerichte *s = seite();
        s->DTPickerStartdatum->setDate(QDate(2026, 12, 14));
        s->ComboKellnerfuelen();
        QStringList wahl;
        for (int i = 0; i < s->ComboKellner->count(); ++i)
            wahl << s->ComboKellner->itemText(i);
        QCOMPARE(wahl, (QStringList{"alle Kellner", "Chef", beide}));
        s->ComboKellner->setCurrentIndex(2);
        QCOMPARE(s->gewaehlterKellner(), QStringLiteral("Jörg"));
        frmStornobericht d(s);
        const auto *liste = qobject_cast<const Rechnungsliste *>(d.DataGrid1->tabelle->model());
        QTRY_VERIFY(liste->vollstaendig());
        QCOMPARE(liste->rowCount(), 1);
        QCOMPARE(liste->text(0, QStringLiteral("Kellner")), beide);
    }

    // A total that cannot be summed (an amount beyond what the till reckons with) is reported
    // once, with the list still filled, and no part of it is shown as the total.
    void stornoSummeScheitert()
    {
        storno("Chef", -1, "2026-12-14");
        storno("Anna", -1, "2026-12-13");
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Stornos SET EPREIS = '99999999999999999999,00' WHERE Kellner = 'Anna'"));
        frmBerichte *s = seite();
        s->DTPickerStartdatum->setDate(QDate(2026, 12, 13));
        s->ComboKellner->setEditText(QStringLiteral("alle Kellner"));
        frmStornobericht d(s);
        QCOMPARE(d.DataGrid1->tabelle->model()->rowCount(), 2);
        QCOMPARE(d.lblTischStorno->text(), QString());
        QCOMPARE(Meldung::texte().size(), 1);
        QVERIFY2(erstes(Meldung::texte()).contains(QStringLiteral("Überlauf")), qPrintable(erstes(Meldung::texte())));
    }

    // "Anzeigen " of the cancellation report shows the list modally; Enter leaves it open,
    // Escape closes it.
    void stornolisteModal()
    {
        zeigen();
        seite()->VorschauDefinieren("Stornobericht");
        QCOMPARE(seite()->cmdDrucken->text(), QString("Anzeigen "));
        bool gezeigt = false, offen = true;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<frmStornobericht *>(QApplication::activeModalWidget());
            if (!d)
                return;
            QTest::keyClick(d, Qt::Key_Return);
            gezeigt = d->isVisible();
            QTest::keyClick(d, Qt::Key_Escape);
            offen = d->isVisible();
            d->close();
        });
        seite()->cmdDrucken->click();
        QVERIFY(gezeigt);
        QVERIFY(!offen);
    }
};

QTEST_MAIN(TestBerichteseite)
#include "tst_berichteseite.moc"
