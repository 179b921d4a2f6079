#include "../shell/Kasse.h"
#include "Archiv.h"
#include "checkout/Datengitter.h"
#include "common/Bericht.h"
#include "common/Betrag.h"
#include "common/Farben.h"
#include "common/Programmzustand.h"
#include "Listen.h"
#include "reports/frmRechnungsuebersicht.h"
#include "reports/Rechnungsliste.h"
#include "Testdaten.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

QStringList spalte(const Datengitter *g, const QString &name)
{
    QStringList l;
    auto *m = g->tabelle->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == name)
            for (int r = 0; r < m->rowCount(); ++r)
                l << m->data(m->index(r, c)).toString();
    return l;
}

int aktuelleZeile(const Datengitter *g)
{
    return g->tabelle->currentIndex().row();
}

// A list of a million rows, of which only the last are read and so selectable; counts what the
// view asks of its rows.
class Millionenliste : public Gittermodell
{
public:
    static constexpr int Zeilen = 1000000;
    mutable qint64 gefragt = 0, gelesen = 0;
    void setzen(const Datensatz &) override {}
    int spalte(const QString &) const override { return -1; }
    QString spaltenName(int s) const override { return QString::number(s); }
    QString text(int, const QString &) const override { return QString(); }
    int rowCount(const QModelIndex &e = QModelIndex()) const override { return e.isValid() ? 0 : m_zeilen; }
    int columnCount(const QModelIndex &e = QModelIndex()) const override { return e.isValid() ? 0 : 11; }
    QVariant data(const QModelIndex &i, int rolle) const override
    {
        ++gelesen;
        return rolle == Qt::DisplayRole && i.row() >= m_zeilen - 100 ? QVariant(i.row()) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        ++gefragt;
        return i.row() >= m_zeilen - 100 ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    // An estimate of the rows not yet read, made smaller at the top, and the rows read in a new
    // order, as a list does when an older day's bills sort among the bills read.
    void kleinerUndUmgeordnet(int weniger)
    {
        beginRemoveRows(QModelIndex(), 0, weniger - 1);
        m_zeilen -= weniger;
        endRemoveRows();
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

private:
    int m_zeilen = Zeilen;
};

// A grid of a million rows shown with its last row current and scrolled to the bottom.
struct AmEnde {
    Millionenliste liste;
    QWidget fenster;
    Datengitter *g = new Datengitter(&fenster, QStringLiteral("DataGrid1"));
    bool zeigen()
    {
        fenster.resize(900, 400);
        g->setGeometry(0, 0, 900, 400);
        g->modellSetzen(&liste);
        fenster.show();
        if (!QTest::qWaitForWindowExposed(&fenster))
            return false;
        g->aktuelleZeile(Millionenliste::Zeilen - 1);
        g->tabelle->scrollToBottom();
        QCoreApplication::processEvents();
        return true;
    }
};

} // namespace

// The invoice overview on a started till: bills of today, payment kinds, the payment change
// and the reprints under their rights.
class TestRechnungsuebersicht : public QObject
{
    Q_OBJECT

    std::unique_ptr<Kasse> m_kasse;

    std::unique_ptr<frmRechnungsuebersicht> dialog()
    {
        return std::make_unique<frmRechnungsuebersicht>(m_kasse->fenster);
    }
    static QString zahlungsart(int regNr)
    {
        return Datenbank::instanz()
            .wert(QStringLiteral("SELECT Zahlungsart FROM Rechnungsuebersicht WHERE RegNr = ?"), {regNr})
            .toString();
    }

private Q_SLOTS:
    void initTestCase() { Bericht::schriftenEinrichten(); }
    void init()
    {
        m_kasse = std::make_unique<Kasse>();
        Testdaten::anmelden(QStringLiteral("Chef"));
        Kasse::kellner(QStringLiteral("Anna"), QStringLiteral("aktiviert"), QStringLiteral("5555"), QStringLiteral("6666"));
        Archiv::rechnung(1, "2026-12-14", "Chef", "12,90", "", "", {"12,90"});
        Archiv::rechnung(2, "2026-12-14", "Anna", "", "8,00", "", {"3,00", "5,00"});
        Archiv::rechnung(3, "2026-12-13", "Chef", "4,00", "", "", {"4,00"});
        Archiv::rechnung(4, "2026-12-14", "Chef", "5,00", "", "10,00", {"15,00", "1,00", "-1,00"});
    }
    void cleanup() { m_kasse.reset(); }

    // Opening lists today's bills by the viewing rights; the last row is current with its
    // lines and its payment kind.
    void oeffnen_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<bool>("seine");
        QTest::addColumn<QStringList>("nummern");
        QTest::newRow("alle") << true << true << QStringList{"1", "2", "4"};
        QTest::newRow("nur seine") << false << true << QStringList{"1", "4"};
        QTest::newRow("keine") << false << false << QStringList{};
    }
    void oeffnen()
    {
        QFETCH(bool, alle);
        QFETCH(bool, seine);
        QFETCH(QStringList, nummern);
        Kasse::recht("Chef", "AlleRechnungenAnsehen", alle ? 1 : 0);
        Kasse::recht("Chef", "SeineRechnungenAnsehen", seine ? 1 : 0);
        auto d = dialog();
        QCOMPARE(spalte(d->DataGrid1, "Reg-Nr"), nummern);
        if (nummern.isEmpty()) {
            QCOMPARE(d->AktuelleRegNr, QString());
            QCOMPARE(d->DataGrid2->zeilen(), 0);
            return;
        }
        QCOMPARE(aktuelleZeile(d->DataGrid1), nummern.size() - 1);
        QCOMPARE(d->AktuelleRegNr, QString("4"));
        QCOMPARE(d->AktuelleZahlungsart, QString("GUTSCHEIN/BAR"));
        QVERIFY(d->Option1.at(2)->isChecked());
        QCOMPARE(d->AktuellerZahlungsartIndex, 2);
        QCOMPARE(spalte(d->DataGrid2, "GPREIS"), (QStringList{"15,00 €", "1,00 €", "-1,00 €"}));
        QCOMPARE(erstes(spalte(d->DataGrid1, "Datum")), QString("14.12.2026"));
    }

    // Own bills are those under the signed-in person's very name; people whose names of older
    // data only look or fold alike keep theirs.
    void seineOhneDoppelgaenger()
    {
        Archiv::rechnung(5, "2026-12-14", "CHEF", "7,00", "", "", {"7,00"});
        Archiv::rechnung(6, "2026-12-14", "Chef ", "7,00", "", "", {"7,00"});
        Archiv::rechnung(7, "2026-12-14", "C\u200Bhef", "7,00", "", "", {"7,00"});
        Kasse::recht("Chef", "AlleRechnungenAnsehen", 0);
        QCOMPARE(spalte(dialog()->DataGrid1, "Reg-Nr"), (QStringList{"1", "4"}));
    }

    // A range without bills shows no lines, neither those of the bill shown before.
    void leererZeitraumOhneZeilen_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::newRow("alle") << true;
        QTest::newRow("nur seine") << false;
    }
    void leererZeitraumOhneZeilen()
    {
        QFETCH(bool, alle);
        Kasse::recht("Chef", "AlleRechnungenAnsehen", alle ? 1 : 0);
        auto d = dialog();
        QCOMPARE(d->DataGrid2->zeilen(), 3);
        d->DTPickerVon->setDate(QDate(2026, 12, 1));
        d->DTPickerBis->setDate(QDate(2026, 12, 2));
        if (alle)
            d->cmdAllesAnzeigen_Click();
        else
            d->cmdVonBisAnzeigen_Click();
        QCOMPARE(d->DataGrid1->zeilen(), 0);
        QCOMPARE(d->DataGrid2->zeilen(), 0);
        QCOMPARE(d->AktuelleRegNr, QString());
    }

    void kind_data()
    {
        QTest::addColumn<QVariant>("bar");
        QTest::addColumn<QVariant>("karte");
        QTest::addColumn<QVariant>("gutschein");
        QTest::addColumn<QString>("art");
        const QVariant leer = QString(""), null;
        QTest::newRow("bar") << QVariant("12,90") << leer << leer << "BAR";
        QTest::newRow("karte") << leer << QVariant("8,00") << leer << "KARTE";
        QTest::newRow("gutschein mit rest bar") << QVariant("5,00") << leer << QVariant("10,00") << "GUTSCHEIN/BAR";
        QTest::newRow("alles leer") << leer << leer << leer << "";
        QTest::newRow("null zählt weder leer noch gefüllt") << QVariant("5,00") << null << null << "";
    }
    void kind()
    {
        QFETCH(QVariant, bar);
        QFETCH(QVariant, karte);
        QFETCH(QVariant, gutschein);
        QFETCH(QString, art);
        QCOMPARE(frmRechnungsuebersicht::Zahlungsart(bar, karte, gutschein), art);
    }

    // Moving to another row: its bill, lines and kind; a bill without any kind keeps the
    // previous kind and its button.
    void zeilenwechsel()
    {
        Archiv::rechnung(5, "2026-12-14", "Chef", "", "", "", {"2,00"});
        auto d = dialog();
        QCOMPARE(d->AktuelleRegNr, QString("5"));
        QCOMPARE(d->AktuelleZahlungsart, QString());
        d->DataGrid1->aktuelleZeile(2);
        d->DataGrid1->aktuelleZeile(3);
        QCOMPARE(d->AktuelleRegNr, QString("5"));
        QCOMPARE(d->AktuelleZahlungsart, QString("GUTSCHEIN/BAR"));
        QVERIFY(d->Option1.at(2)->isChecked());
        QCOMPARE(spalte(d->DataGrid2, "GPREIS"), QStringList{"2,00 €"});
        d->DataGrid1->aktuelleZeile(1);
        QCOMPARE(d->AktuelleRegNr, QString("2"));
        QCOMPARE(d->AktuelleZahlungsart, QString("KARTE"));
        QVERIFY(d->Option1.at(1)->isChecked());
        QCOMPARE(spalte(d->DataGrid2, "GPREIS"), (QStringList{"3,00 €", "5,00 €"}));
        QCOMPARE(d->DataGrid1->tabelle->selectionModel()->selectedRows().size(), 1);
    }

    // The payment change of bill 4 (a voucher with its rest paid in cash): the voucher number
    // recorded, refused by No, by the missing right, and as cash or card, which would hide the
    // cash it took (the bill's kind checked again before a refusal is told); the bills grid then shows the changed bill alone in nine equal columns.
    void zahlartAendern_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("recht");
        QTest::addColumn<QVariantList>("antworten");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<QString>("gespeichert");
        const QString nochmal = QStringLiteral("Möchten Sie wirklich die Zahlungsart von „GUTSCHEIN/BAR“ in "
                                               "„GUTSCHEIN/BAR.....“ ändern?");
        const QString nummer = QStringLiteral("Geben Sie eine Gutschein-Nr. ein und anschließend drücken Sie auf Ok. ");
        const auto bleibt = [](const QString &art) {
            return QStringLiteral("Die Zahlungsart der Rechnung 4 kann nicht in „%1“ geändert werden: Die Rechnung wurde "
                                  "mit einem Gutschein über 10,00\u00A0€ bezahlt, und 5,00\u00A0€ wurden bar bezahlt. Mit „%1“ "
                                  "stimmten Kasse und Belege nicht mehr überein.")
                .arg(art);
        };
        QTest::newRow("karte") << 1 << true << QVariantList{} << QStringList{bleibt("KARTE")} << "";
        QTest::newRow("bar") << 0 << true << QVariantList{} << QStringList{bleibt("BAR")} << "";
        QTest::newRow("nein") << 2 << true << QVariantList{false} << QStringList{nochmal} << "";
        QTest::newRow("ohne recht") << 1 << false << QVariantList{}
                                    << QStringList{"Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen"} << "";
        QTest::newRow("gutschein-nr") << 2 << true << QVariantList{true, QString("17")} << QStringList{nochmal, nummer}
                                      << "GUTSCHEIN/BAR  Nr 17";
        QTest::newRow("gutschein ohne nr") << 2 << true << QVariantList{true, QVariant()} << QStringList{nochmal, nummer}
                                           << "GUTSCHEIN/BAR";
    }
    void zahlartAendern()
    {
        QFETCH(int, option);
        QFETCH(bool, recht);
        QFETCH(QVariantList, antworten);
        QFETCH(QStringList, meldungen);
        QFETCH(QString, gespeichert);
        Kasse::recht("Chef", "RechnungenZahlartAendern", recht ? 1 : 0);
        auto d = dialog();
        d->show();
        Meldung::skriptAntworten(antworten);
        // The kind's button checked while each notice stands.
        QList<int> unterHinweis;
        Meldung::beiMeldung([&](const Meldung::Eintrag &e) {
            if (e.art == QLatin1String("hinweis"))
                for (int i = 0; i < d->Option1.size(); ++i)
                    if (d->Option1.at(i)->isChecked())
                        unterHinweis << i;
        });
        QTest::mouseClick(d->Option1.at(option), Qt::LeftButton, {}, QPoint(5, 5));
        Meldung::beiMeldung({});
        QCOMPARE(Meldung::texte(), meldungen);
        QCOMPARE(zahlungsart(4), gespeichert);
        if (gespeichert.isEmpty()) {
            // A refusal is told with the bill's own kind checked behind it.
            for (const int i : std::as_const(unterHinweis))
                QCOMPARE(i, 2);
            QVERIFY(d->Option1.at(2)->isChecked());
            QCOMPARE(d->DataGrid1->zeilen(), 3);
            return;
        }
        QCOMPARE(d->AktuelleZahlungsart, gespeichert);
        QCOMPARE(d->AktuellerZahlungsartIndex, option);
        QCOMPARE(d->AktuelleRegNr, QString("4"));
        QCOMPARE(spalte(d->DataGrid1, "Zahlungsart"), QStringList{gespeichert});
        QVERIFY(spalte(d->DataGrid1, "BAR").isEmpty());
        QVERIFY(d->Option1.at(option)->isChecked());
        int sichtbar = 0;
        QTableView *t = d->DataGrid1->tabelle;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            if (!t->isColumnHidden(c)) {
                ++sichtbar;
                // A ninth of the grid each; a payment text longer than that is shown in full.
                const QString text = t->model()->index(0, c).data().toString();
                QVERIFY2(t->columnWidth(c) >= t->fontMetrics().horizontalAdvance(text), qPrintable(text));
            }
        QCOMPARE(sichtbar, 9);
        QCOMPARE(Meldung::texte().size(), meldungen.size());
    }

    // A long list reads its bills as they come into view: a wider amount found further up, once
    // scrolled to, widens its column, so no figure is cut.
    void breitereZeileSpaeter()
    {
        const QString breit = QStringLiteral("999999999,99");
        {
            Transaktion t;
            for (int nr = 5; nr < 700; ++nr)
                Datenbank::instanz().ausfuehren(
                    QStringLiteral("INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, "
                                   "KARTE, GUTSCHEIN, Beleg, Gesamt) VALUES (?, '2026-12-14', '12:00:00', 'Gastraum', "
                                   "'Chef', '12', ?, '', '', 'Peldenbon', '1,00')"),
                    {nr, nr == 100 ? breit : QStringLiteral("1,00")});
            t.commit();
        }
        auto d = dialog();
        d->show();
        QTableView *t = d->DataGrid1->tabelle;
        int bar = -1;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            if (t->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("BAR"))
                bar = c;
        QVERIFY(bar >= 0);
        QCOMPARE(t->model()->rowCount(), 698);
        // Opened at the last bill, bill 100 (row 98, after 1, 2 and 4) not yet read.
        QVERIFY(t->columnWidth(bar) < t->fontMetrics().horizontalAdvance(breit));
        t->scrollTo(t->model()->index(98, bar));
        QTRY_VERIFY(t->columnWidth(bar) >= t->fontMetrics().horizontalAdvance(breit));
        QCOMPARE(t->model()->index(98, bar).data().toString(), breit);
    }

    // Painting the grid with its last row current asks about the rows in view, not about every
    // row: the rows of ten years not yet read were walked at each paint of the column headers.
    void kopfOhneAlleZeilen()
    {
        AmEnde a;
        QVERIFY(a.zeigen());
        Datengitter *g = a.g;
        Millionenliste &liste = a.liste;
        liste.gefragt = 0;
        g->tabelle->horizontalHeader()->viewport()->repaint();
        g->tabelle->viewport()->repaint();
        QVERIFY2(liste.gefragt < 10000, qPrintable(QString::number(liste.gefragt)));
        QCOMPARE(g->tabelle->currentIndex().row(), Millionenliste::Zeilen - 1);
    }

    // Rows whose order changes while the view is at the bottom of a list that just became shorter
    // are measured for their heights as far as the view reaches, not down from the first row.
    void neueOrdnungAmEnde()
    {
        AmEnde a;
        QVERIFY(a.zeigen());
        Datengitter *g = a.g;
        Millionenliste &liste = a.liste;
        // A column of names, whose rows grow to them.
        g->tabelle->setProperty("namensspalten", QVariant::fromValue(QVector<int>{6}));
        liste.gelesen = 0;
        liste.kleinerUndUmgeordnet(50000);
        QVERIFY2(liste.gelesen < 10000, qPrintable(QString::number(liste.gelesen)));
    }

    // A month read after the list shows whose bills carry higher numbers (a clock set back)
    // sorts in among the bills shown. The selected row keeps its bill, a row not yet read cannot
    // be selected meanwhile, and the payment change and the reprint act on the bill selected.
    void spaeterMonatMitHoeherenNummern()
    {
        Kasse::recht("Chef", "AlleRechnungenAnsehen", 1);
        Kasse::recht("Chef", "RechnungenZahlartAendern", 1);
        {
            Transaktion t;
            const QString sql = QStringLiteral(
                "INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, KARTE, GUTSCHEIN, "
                "Beleg, Gesamt) VALUES (?, ?, '12:00:00', 'Gastraum', 'Chef', '12', '1,00', '', '', 'Peldenbon', '1,00')");
            // More than the list reads before it shows, in December; then November, numbered higher.
            // Bill 3009 is of the newest day, read before the list shows.
            for (int nr = 1000; nr < 3100; ++nr)
                Datenbank::instanz().ausfuehren(sql, {nr, QStringLiteral("2026-12-%1").arg(1 + nr % 14, 2, 10, QLatin1Char('0'))});
            for (int nr = 5000; nr < 5010; ++nr)
                Datenbank::instanz().ausfuehren(sql, {nr, QStringLiteral("2026-11-20")});
            Archiv::zeile(QStringLiteral("RechnungDetails"), "Chef", "77,70", "2026-12-07", QStringLiteral("Getränke"), 3009);
            t.commit();
        }
        auto d = dialog();
        d->show();
        d->AlleKellnerVonBisRechnungen(QDate(2026, 11, 1), QDate(2026, 12, 14));
        QTableView *t = d->DataGrid1->tabelle;
        auto *liste = qobject_cast<Rechnungsliste *>(t->model());
        QVERIFY(!liste->vollstaendig());
        auto zeileVon = [t](const QString &nr) {
            for (int r = 0; r < t->model()->rowCount(); ++r)
                if (t->model()->index(r, 1).data().toString() == nr)
                    return r;
            return -1;
        };
        d->DataGrid1->aktuelleZeile(zeileVon(QStringLiteral("3009")));
        QCOMPARE(d->AktuelleRegNr, QString("3009"));
        // The first row is one of November's, not read yet: touched, it stays unselected.
        QVERIFY(!liste->zeileGelesen(0));
        t->scrollToTop();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 1)).center());
        QCOMPARE(d->DataGrid1->text(QStringLiteral("RegNr")), QString("3009"));

        QTRY_VERIFY(liste->vollstaendig());
        QCOMPARE(t->model()->rowCount(), 2114);
        QCOMPARE(zeileVon(QStringLiteral("5009")), 2113);
        QCOMPARE(aktuelleZeile(d->DataGrid1), zeileVon(QStringLiteral("3009")));
        QCOMPARE(d->DataGrid1->text(QStringLiteral("RegNr")), QString("3009"));
        QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(t->selectionModel()->selectedRows().first().row(), aktuelleZeile(d->DataGrid1));
        QCOMPARE(d->AktuelleRegNr, QString("3009"));

        d->cmdPeldenbon->click();
        QCOMPARE(m_kasse->installation.dokumente().size(), 1);
        QVERIFY(Testinstallation::pdfText(letztes(m_kasse->installation.dokumente())).contains("77,70"));
        Meldung::skriptAntworten({true});
        QTest::mouseClick(d->Option1.at(1), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(zahlungsart(3009), QString("KARTE"));
        QCOMPARE(Datenbank::instanz().wert("SELECT count(*) FROM Rechnungsuebersicht WHERE Zahlungsart <> ''").toInt(), 1);
    }

    // Whatever the order of dates and numbers, the list read to its end holds every bill once, in
    // the order of the numbers, and the bill current from the first screen stays current.
    void jedeReihenfolge_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("jeder ältere Tag höher") << "rueckwaerts";
        QTest::newRow("Tage durcheinander") << "zufaellig";
        QTest::newRow("Nummern doppelt") << "doppelt";
    }
    void jedeReihenfolge()
    {
        QFETCH(QString, art);
        Kasse::recht("Chef", "AlleRechnungenAnsehen", 1);
        constexpr int Tage = 60, JeTag = 40;
        QVector<int> tagNummer(Tage);
        std::iota(tagNummer.begin(), tagNummer.end(), 0);
        if (art == QLatin1String("zufaellig"))
            std::shuffle(tagNummer.begin(), tagNummer.end(), std::mt19937(7));
        QStringList erwartet{"1", "2", "3", "4"};
        {
            Transaktion t;
            const QString sql = QStringLiteral(
                "INSERT INTO Rechnungsuebersicht (RegNr, Datum, Zeit, Station, Mitarbeiter, Tisch, BAR, KARTE, GUTSCHEIN, "
                "Beleg, Gesamt) VALUES (?, ?, '12:00:00', 'Gastraum', 'Chef', '12', '1,00', '', '', 'Peldenbon', '1,00')");
            // Day 0 is yesterday; with "rueckwaerts" each older day carries the higher numbers.
            for (int tag = 0; tag < Tage; ++tag)
                for (int b = 0; b < JeTag; ++b) {
                    const int nr = art == QLatin1String("doppelt") ? 100 + b : 100 + tagNummer.at(tag) * JeTag + b;
                    Datenbank::instanz().ausfuehren(sql, {nr, QDate(2026, 12, 13).addDays(-tag)});
                    erwartet << QString::number(nr);
                }
            t.commit();
        }
        std::sort(erwartet.begin(), erwartet.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        auto d = dialog();
        d->show();
        d->AlleKellnerVonBisRechnungen(QDate(2026, 12, 13).addDays(-(Tage - 1)), QDate(2026, 12, 14));
        auto *liste = qobject_cast<Rechnungsliste *>(d->DataGrid1->tabelle->model());
        QVERIFY(!liste->vollstaendig());
        const QString aktuell = d->AktuelleRegNr;
        QVERIFY(!aktuell.isEmpty());
        QTRY_VERIFY(liste->vollstaendig());
        QCOMPARE(spalte(d->DataGrid1, "Reg-Nr"), erwartet);
        QCOMPARE(d->DataGrid1->text(QStringLiteral("RegNr")), aktuell);
        QCOMPARE(d->AktuelleRegNr, aktuell);
    }

    // A payment change or a reprint with no bill in the list is refused with a word, not dropped,
    // and never acts on the bill of the list before.
    void ohneRechnung()
    {
        Kasse::recht("Chef", "AlleRechnungenAnsehen", 1);
        Kasse::recht("Chef", "RechnungenZahlartAendern", 1);
        auto d = dialog();
        d->show();
        QCOMPARE(d->AktuelleRegNr, QString("4"));
        d->AlleKellnerVonBisRechnungen(QDate(2025, 1, 1), QDate(2025, 1, 31));
        QCOMPARE(d->DataGrid1->zeilen(), 0);
        QTest::mouseClick(d->Option1.at(1), Qt::LeftButton, {}, QPoint(5, 5));
        d->cmdPeldenbon->click();
        const QString keine = QStringLiteral("Es ist keine Rechnung gewählt. Bitte zuerst eine Rechnung in der Liste antippen.");
        QCOMPARE(Meldung::texte(), (QStringList{keine, keine}));
        QCOMPARE(zahlungsart(4), QString());
        QCOMPARE(m_kasse->installation.dokumente().size(), 0);
    }

    // A changed kind stays the bill's kind in every list shown afterwards, also a voucher with
    // its number; bills without a change keep the kind of their amounts.
    void geaenderteArtInListen()
    {
        Kasse::recht("Chef", "RechnungenZahlartAendern", 1);
        Kasse::recht("Chef", "AlleRechnungenAnsehen", 1);
        Datenbank::instanz().ausfuehren("UPDATE Rechnungsuebersicht SET Zahlungsart = 'GUTSCHEIN/BAR  Nr 17' WHERE RegNr = 1");
        auto d = dialog();
        d->show();
        d->DataGrid1->aktuelleZeile(1);
        QCOMPARE(d->AktuelleZahlungsart, QString("KARTE"));
        Meldung::skriptAntworten({true});
        QTest::mouseClick(d->Option1.at(0), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(zahlungsart(2), QString("BAR"));
        d->cmdAllesAnzeigen->click();
        QCOMPARE(d->AktuelleRegNr, QString("4"));
        QCOMPARE(d->AktuelleZahlungsart, QString("GUTSCHEIN/BAR"));
        QVERIFY(d->Option1.at(2)->isChecked());
        d->DataGrid1->aktuelleZeile(1);
        QCOMPARE(d->AktuelleRegNr, QString("2"));
        QCOMPARE(d->AktuelleZahlungsart, QString("BAR"));
        QVERIFY(d->Option1.at(0)->isChecked());
        d->DataGrid1->aktuelleZeile(0);
        QCOMPARE(d->AktuelleRegNr, QString("1"));
        QCOMPARE(d->AktuelleZahlungsart, QString("GUTSCHEIN/BAR  Nr 17"));
        QVERIFY(d->Option1.at(2)->isChecked());
        QCOMPARE(d->AktuellerZahlungsartIndex, 2);
        d->cmdVonBisAnzeigen->click();
        QCOMPARE(d->AktuelleRegNr, QString("4"));
        QVERIFY(d->Option1.at(2)->isChecked());
    }

    // After a change of kind, or its refusal, the stored amounts, the list and both reprints tell
    // the same payment, and the cash in the list adds up to the cash stored, to the cent. Bill 5
    // of 15,70; a voucher worth more than it paid out its change in cash.
    void artUndBetraege_data()
    {
        QTest::addColumn<QStringList>("vorher"); // BAR, KARTE, GUTSCHEIN as settled
        QTest::addColumn<int>("option");
        QTest::addColumn<QVariantList>("antworten");
        QTest::addColumn<QString>("art");         // Zahlungsart stored afterwards
        QTest::addColumn<QStringList>("nachher"); // BAR, KARTE, GUTSCHEIN stored afterwards
        QTest::addColumn<QStringList>("beleg");   // on both reprints
        QTest::addColumn<QStringList>("nichtAufBeleg");
        QTest::addColumn<QString>("meldung"); // the first one
        const QStringList rueckgeld{"-9,30", "", "25,00"};
        const auto bleibt = [](const QString &art) {
            return QStringLiteral("Die Zahlungsart der Rechnung 5 kann nicht in „%1“ geändert werden: Die Rechnung wurde "
                                  "mit einem Gutschein über 25,00\u00A0€ bezahlt, und 9,30\u00A0€ Rückgeld gingen bar aus der "
                                  "Kasse. Mit „%1“ stimmten Kasse und Belege nicht mehr überein.")
                .arg(art);
        };
        const auto frage = [](const QString &von, const QString &in) {
            return QStringLiteral("Möchten Sie wirklich die Zahlungsart von „%1“ in „%2“ ändern?").arg(von, in);
        };
        const QStringList mitRueckgeld{"GUTSCHEIN/BAR", "25,00 €", "RÜCKGELD", "-9,30 €"};
        QTest::newRow("Rückgeld, in Karte verweigert") << rueckgeld << 1 << QVariantList{} << "" << rueckgeld
                                                        << mitRueckgeld << QStringList{"KARTE"} << bleibt("KARTE");
        QTest::newRow("Rückgeld, in Bar verweigert") << rueckgeld << 0 << QVariantList{} << "" << rueckgeld
                                                      << mitRueckgeld << QStringList{"KARTE"} << bleibt("BAR");
        QTest::newRow("Rückgeld, Gutschein-Nr.") << rueckgeld << 2 << QVariantList{true, QString("17")}
                                                 << "GUTSCHEIN/BAR  Nr 17" << rueckgeld << mitRueckgeld
                                                 << QStringList{"KARTE"}
                                                 << frage("GUTSCHEIN/BAR", "GUTSCHEIN/BAR.....");
        QTest::newRow("bar in Karte") << QStringList{"15,70", "", ""} << 1 << QVariantList{true} << "KARTE"
                                      << QStringList{"", "15,70", ""} << QStringList{"KARTE", "15,70 €"}
                                      << QStringList{"BAR", "GUTSCHEIN"} << frage("BAR", "KARTE");
        QTest::newRow("Karte in bar") << QStringList{"", "15,70", ""} << 0 << QVariantList{true} << "BAR"
                                      << QStringList{"15,70", "", ""} << QStringList{"BAR", "15,70 €"}
                                      << QStringList{"KARTE", "GUTSCHEIN"} << frage("KARTE", "BAR");
        QTest::newRow("bar in Gutschein") << QStringList{"15,70", "", ""} << 2 << QVariantList{true, QVariant()}
                                          << "GUTSCHEIN/BAR" << QStringList{"0,00", "", "15,70"}
                                          << QStringList{"GUTSCHEIN", "15,70 €"}
                                          << QStringList{"BAR", "KARTE", "RÜCKGELD"} << frage("BAR", "GUTSCHEIN/BAR");
        QTest::newRow("Gutschein genau, in Karte") << QStringList{"0,00", "", "15,70"} << 1 << QVariantList{true}
                                                   << "KARTE" << QStringList{"", "15,70", ""}
                                                   << QStringList{"KARTE", "15,70 €"} << QStringList{"BAR", "GUTSCHEIN"}
                                                   << frage("GUTSCHEIN/BAR", "KARTE");
    }
    void artUndBetraege()
    {
        QFETCH(QStringList, vorher);
        QFETCH(int, option);
        QFETCH(QVariantList, antworten);
        QFETCH(QString, art);
        QFETCH(QStringList, nachher);
        QFETCH(QStringList, beleg);
        QFETCH(QStringList, nichtAufBeleg);
        QFETCH(QString, meldung);
        Kasse::recht("Chef", "RechnungenZahlartAendern", 1);
        Kasse::recht("Chef", "AlleRechnungenAnsehen", 1);
        Archiv::rechnung(5, "2026-12-14", "Chef", vorher.at(0), vorher.at(1), vorher.at(2), {"15,70"});
        auto d = dialog();
        d->show();
        QCOMPARE(d->AktuelleRegNr, QString("5"));
        Meldung::skriptAntworten(antworten);
        QTest::mouseClick(d->Option1.at(option), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(erstes(Meldung::texte()), meldung);
        QCOMPARE(zahlungsart(5), art);
        const Datensatz gespeichert = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT BAR, KARTE, GUTSCHEIN FROM Rechnungsuebersicht WHERE RegNr = 5"));
        QCOMPARE((QStringList{gespeichert.text("BAR"), gespeichert.text("KARTE"), gespeichert.text("GUTSCHEIN")}), nachher);
        // A refused kind is told alone, never asked first, and leaves the kind's button as it was.
        if (art.isEmpty()) {
            QCOMPARE(Meldung::texte().size(), 1);
            QVERIFY(d->Option1.at(2)->isChecked());
        }

        for (QPushButton *k : {d->cmdPeldenbon, d->cmdRechnung}) {
            k->click();
            const QString text = Testinstallation::pdfText(letztes(m_kasse->installation.dokumente()));
            for (const QString &t : beleg)
                QVERIFY2(text.contains(t), qPrintable(k->objectName() + ": " + t + "\n" + text));
            for (const QString &t : nichtAufBeleg)
                QVERIFY2(!text.contains(t), qPrintable(k->objectName() + ": " + t + "\n" + text));
        }
        QCOMPARE(m_kasse->installation.dokumente().size(), 2);

        d->cmdAllesAnzeigen->click();
        QCOMPARE(d->AktuelleRegNr, QString("5"));
        QCOMPARE((QStringList{letztes(spalte(d->DataGrid1, "BAR")), letztes(spalte(d->DataGrid1, "KARTE")),
                              letztes(spalte(d->DataGrid1, "GUTSCHEIN"))}),
                 nachher);
        Betrag liste, gespeichertBar;
        for (const QString &b : spalte(d->DataGrid1, "BAR"))
            liste += Betrag::ausText(b);
        const Datensatz alle = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT BAR FROM Rechnungsuebersicht WHERE Datum = '2026-12-14'"));
        for (int i = 0; i < alle.anzahl(); ++i)
            gespeichertBar += Betrag::ausText(alle.wert(i, 0).toString());
        QCOMPARE(liste.cent(), gespeichertBar.cent());
    }

    // The marked cash or card button again does nothing; the keyboard starts no change.
    void gleicheArt()
    {
        auto d = dialog();
        d->DataGrid1->aktuelleZeile(0);
        d->show();
        QTest::mouseClick(d->Option1.at(0), Qt::LeftButton, {}, QPoint(5, 5));
        d->Option1.at(1)->setFocus();
        QTest::keyClick(d->Option1.at(1), Qt::Key_Space);
        QCOMPARE(Meldung::texte(), QStringList());
        QCOMPARE(zahlungsart(1), QString());
    }

    // Reprints of the current bill; the invoice needs its right.
    void nachdruck()
    {
        auto d = dialog();
        d->cmdPeldenbon->click();
        QCOMPARE(m_kasse->installation.dokumente().size(), 1);
        const QString bon = Testinstallation::pdfText(letztes(m_kasse->installation.dokumente())).simplified();
        QVERIFY2(bon.contains("Abrechnung") && bon.contains("15,00"), qPrintable(bon));
        Kasse::recht("Chef", "Rechnungen", 0);
        d->cmdRechnung->click();
        QCOMPARE(Meldung::texte(), QStringList{"Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen"});
        QCOMPARE(m_kasse->installation.dokumente().size(), 1);
        Kasse::recht("Chef", "Rechnungen", 1);
        d->cmdRechnung->click();
        QCOMPARE(m_kasse->installation.dokumente().size(), 2);
    }

    // "Anzeigen" lists one's own bills of the range, "Alle Anzeigen" all of them with its right.
    void anzeigen()
    {
        auto d = dialog();
        d->DTPickerVon->setDate(QDate(2026, 12, 13));
        d->cmdVonBisAnzeigen->click();
        QCOMPARE(spalte(d->DataGrid1, "Reg-Nr"), (QStringList{"1", "3", "4"}));
        d->cmdAllesAnzeigen->click();
        QCOMPARE(spalte(d->DataGrid1, "Reg-Nr"), (QStringList{"1", "2", "3", "4"}));
        d->DTPickerVon->setDate(QDate(2026, 12, 13));
        d->DTPickerBis->setDate(QDate(2026, 12, 13));
        Kasse::recht("Chef", "AlleRechnungenAnsehen", 0);
        d->cmdAllesAnzeigen->click();
        QCOMPARE(spalte(d->DataGrid1, "Reg-Nr").size(), 4);
        QCOMPARE(Meldung::texte(), QStringList());
    }

    // A day after today becomes today; the other picker follows so that von <= bis.
    void datum()
    {
        auto d = dialog();
        d->DTPickerBis->setDate(QDate(2026, 12, 20));
        QCOMPARE(d->DTPickerBis->date(), QDate(2026, 12, 14));
        d->DTPickerBis->setDate(QDate(2026, 12, 10));
        QCOMPARE(d->DTPickerVon->date(), QDate(2026, 12, 10));
        d->DTPickerVon->setDate(QDate(2026, 12, 12));
        QCOMPARE(d->DTPickerBis->date(), QDate(2026, 12, 12));
        d->DTPickerVon->setDate(QDate(2027, 1, 1));
        QCOMPARE(d->DTPickerVon->date(), QDate(2026, 12, 14));
        QCOMPARE(d->DTPickerBis->date(), QDate(2026, 12, 14));
    }

    // The highlight follows the mouse from button to button and leaves on the background.
    void hover()
    {
        auto d = dialog();
        auto bewegen = [](QWidget *w) {
            QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        bewegen(d->cmdVonBisAnzeigen);
        QCOMPARE(d->MausUeberButton(), QString("cmdVonBisAnzeigen"));
        bewegen(d->cmdBeenden);
        QCOMPARE(d->MausUeberButton(), QString("cmdBeenden"));
        QCOMPARE(Farben::hintergrundVon(d->cmdVonBisAnzeigen), Farben::TasteNormal);
        bewegen(d.get());
        QCOMPARE(d->MausUeberButton(), QString());
    }
};

QTEST_MAIN(TestRechnungsuebersicht)
#include "tst_rechnungsuebersicht.moc"
