// Leaving a table through the function keys: the printed notes and tickets, the commit, the way
// back to the room plan, and the keys "&Storno", "&Extra", "T&OTAL" and the spare key.
#include "../shell/Kasse.h"
#include "Abfragetakt.h"
#include "common/Bericht.h"
#include "common/Einstellungen.h"
#include "common/Programmzustand.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "Listen.h"
#include "order/Bestelltasten.h"
#include "order/Bons.h"
#include "order/Druckhinweise.h"
#include "common/Druckauftrag.h"
#include "order/frmExtra.h"
#include "order/frmRaum.h"
#include "order/frmTastenBasis.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"
#include "order/TischRaster.h"
#include "shell/frmLink.h"
#include "Testdaten.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <sqlite3.h>

namespace {

QStringList zeilen(const QString &tabelle = QStringLiteral("OffeneTische"))
{
    return Testdaten::zeilen(
        QStringLiteral("SELECT Tisch, TischDetails, PLU, Menge_Text, GPREIS FROM %1 ORDER BY ID").arg(tabelle));
}

void buchen(const QString &zeile)
{
    frmTastenMenu2 *t = frmTastenMenu2::instanz();
    t->txtPLU->setText(zeile);
    t->DatenFinden();
}

// The title (first line) of every printed document, in print order.
QStringList titel(const Testinstallation &inst)
{
    QStringList l;
    for (const QString &d : inst.dokumente())
        l << Testinstallation::pdfText(d).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    return l;
}

} // namespace

class TstVerlassen : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;

    void oeffnen(const QString &tisch)
    {
        Kasse::tischOeffnen(tisch);
        QVERIFY(frmTisch::instanz()->isVisible());
    }
    frmTastenMenu1 *tasten() { return frmTastenMenu1::instanz(); }
    // A touch on a function key (the mouse button going down).
    void druecken(int index) { QTest::mousePress(tasten()->cmdTastenMenu1.at(index), Qt::LeftButton); }

private slots:
    void initTestCase() { Tastatur::einrichten(); }
    void init()
    {
        kasse = Kasse::angemeldet();
    }
    void cleanup()
    {
        delete kasse;
        kasse = nullptr;
    }

    void tischSchliessen()
    {
        Abfragetakt takt;
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("2x17"));
        buchen(QStringLiteral("110"));
        // An open-price drink carries "ThekenDrucker": the counter ticket takes it all the same.
        frmTastenMenu2::instanz()->txtPLU->setText(QStringLiteral("250"));
        frmTastenMenu2::instanz()->TastenMenu2(71);
        // A sent drink cancelled: its note comes first.
        Datenbank::instanz().ausfuehren(QStringLiteral(
            "INSERT INTO StornosTemporaer (RegID, Kellner, Station, Tisch, TischDetails, Bondrucker, IDWG, PLU, Menge, "
            "Menge_Text, Gericht, EPREIS, GPREIS) VALUES (1, 'Chef', 'Gastraum', '12', 'Alt', 'Thekendrucker', "
            "'Getränke', '16', -1, '-1x', 'Helles 0,5l', '3,80', '3,80')"));

        QCOMPARE(tasten()->TischNeuesGerichtPruefen(), std::optional<bool>(true));
        mdlAPI::BestellTasteAbfragen(84, QStringLiteral("T")); // "&Tisch schließen" from the keyboard

        QCOMPARE(titel(kasse->installation), (QStringList{"Storno-Theke", "Thekenbon", "Küchenbon"}));
        const QStringList docs = kasse->installation.dokumente();
        const QString theke = Testinstallation::pdfText(docs.at(1));
        QVERIFY(theke.contains(QStringLiteral("Pils 0,3l")));
        QVERIFY(theke.contains(QStringLiteral("5,80")));
        QVERIFY(theke.contains(QStringLiteral("Getränke")));
        QVERIFY(!theke.contains(QStringLiteral("Schnitzel")));
        QVERIFY(Testinstallation::pdfText(docs.at(0)).contains(QStringLiteral("-1x")));
        QVERIFY(Testinstallation::pdfText(docs.at(2)).contains(QStringLiteral("Wiener Schnitzel")));

        QCOMPARE(zeilen(), (QStringList{"12|Alt|17|2x|5,80", "12|Alt|110|1x|15,90", "12|Alt|998|1x|2,50"}));
        QCOMPARE(zeilen(QStringLiteral("StornosTemporaer")), QStringList{});
        QCOMPARE(zeilen(QStringLiteral("Stornos")), QStringList{"12|Alt|16|-1x|3,80"});
        // Back on the room plan, with the table still marked: the waiter has lines there.
        QVERIFY(frmRaum::instanz()->isVisible());
        QVERIFY(frmLink::instanz()->isVisible());
        QVERIFY(!frmTisch::instanz()->isVisible());
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        QVERIFY(!frmTastenMenu2::instanz()->TimerMenu2->isActive());
        QCOMPARE(Programmzustand::AktuellerTisch, QStringLiteral("12"));
        QVERIFY(Meldung::texte().isEmpty());

        // Leaving again with nothing new prints nothing.
        oeffnen(QStringLiteral("12"));
        druecken(1);
        QCOMPARE(kasse->installation.dokumente().size(), 3);
    }

    void markeFaelltWeg()
    {
        // Another waiter owns the table: after the commit the signed-in waiter has no line left.
        Datenbank::instanz().ausfuehren(QStringLiteral(
            "INSERT INTO OffeneTische (RegID, Kellner, Station, Tisch, TischDetails, PLU, PLU_ID, Menge, Menge_Text, "
            "Gericht, EPREIS, GPREIS, Extra) VALUES (0, 'Anna', 'Gastraum', '5', 'Alt', '17', '17', 1, '1x', 'Pils', "
            "'2,90', '2,90', 'Nein')"));
        frmRaum::instanz()->BesetzteTische();
        oeffnen(QStringLiteral("5"));
        buchen(QStringLiteral("17"));
        tasten()->TischSenden(QStringLiteral("Thekendrucker"));
        QCOMPARE(zeilen(), QStringList{"5|Alt|17|2x|5,80"});
        tasten()->BesetzteTische();
        TischBild *fuenf = frmRaum::instanz()->picTisch.at(5);
        QCOMPARE(fuenf->name(), QStringLiteral("5"));
        QVERIFY(fuenf->bild().isNull());
        // The room plan's next paint marks it again.
        frmRaum::instanz()->BesetzteTische();
        QVERIFY(!fuenf->bild().isNull());
    }

    void funktionstasten()
    {
        Abfragetakt takt;
        oeffnen(QStringLiteral("12"));
        frmTastenMenu2 *t = frmTastenMenu2::instanz();
        // The spare key clears the order line and does nothing else; R, E and S from the keyboard
        // reach no function key.
        t->txtPLU->setText(QStringLiteral("3x"));
        druecken(2);
        QCOMPARE(t->txtPLU->text(), QString());
        buchen(QStringLiteral("17"));
        t->txtPLU->setText(QStringLiteral("3x"));
        mdlAPI::BestellTasteAbfragen(82, QStringLiteral("R"));
        QCOMPARE(t->txtPLU->text(), QStringLiteral("3x"));
        QVERIFY(frmTisch::instanz()->isVisible());
        QCOMPARE(kasse->installation.dokumente().size(), 0);

        // "&Umbuchen" with the waiter's new lines.
        druecken(3);
        QCOMPARE(Meldung::texte(), QStringList{"Bei neuen eingetragenen Gerichte ist Umbuchen nicht möglich."});
        Meldung::protokollLeeren();

        // "&Storno" and "T&OTAL" need their rights.
        Kasse::recht(QStringLiteral("Chef"), QStringLiteral("Stornieren"), 0);
        Kasse::recht(QStringLiteral("Chef"), QStringLiteral("Abkassieren"), 0);
        druecken(5);
        druecken(7);
        const QString nein = QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen");
        QCOMPARE(Meldung::texte(), (QStringList{nein, nein}));
        QCOMPARE(zeilen(), QStringList{"12|Neu|17|1x|2,90"});
    }

    void totalOhneZeilen()
    {
        // A table without lines: nothing is sent or shown, pending cancellations stay.
        oeffnen(QStringLiteral("3"));
        Datenbank::instanz().ausfuehren(QStringLiteral(
            "INSERT INTO StornosTemporaer (Station, Tisch, Bondrucker, PLU, Menge, Menge_Text, Gericht, GPREIS) "
            "VALUES ('Gastraum', '3', 'Thekendrucker', '17', -1, '-1x', 'Pils', '2,90')"));
        druecken(7);
        QCOMPARE(kasse->installation.dokumente().size(), 0);
        QCOMPARE(zeilen(QStringLiteral("StornosTemporaer")).size(), 1);
        QVERIFY(Meldung::texte().isEmpty());
    }

    void stornoUndExtra()
    {
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("3x17"));
        buchen(QStringLiteral("2x110"));
        // "&Extra" on the new dish opens the dialog (the polling stays on); choose one extra.
        QTimer::singleShot(0, [] {
            auto *dlg = qobject_cast<frmExtra *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(frmTastenMenu2::instanz()->TimerMenu2->isActive());
            dlg->zeileBeruehrt(dlg->ListViewExtra->topLevelItem(0));
            dlg->cmdOk->click();
        });
        druecken(4);
        QCOMPARE(zeilen(), (QStringList{"12|Neu|17|3x|8,70", "12|Neu|110|2x|31,80", "12|Neu|||5,00"}));
        // "&Extra" on the extra line does nothing.
        QCOMPARE(TischRaster::zelle(QStringLiteral("PLU_ID")), QStringLiteral("150"));
        druecken(4);
        QVERIFY(!QApplication::activeModalWidget());

        // "&Storno" on the new drink: the pad asks, 2 leaves one; the polling is off meanwhile.
        frmTisch *f = frmTisch::instanz();
        TischRaster::aktuelleZeile(0);
        QTimer::singleShot(0, [] {
            frmTastenBasis *pad = frmTastenBasis::offen();
            QVERIFY(pad);
            QCOMPARE(pad->Label1->text(), QStringLiteral("Bitte Anzahl eingeben"));
            QVERIFY(!frmTastenMenu2::instanz()->TimerMenu2->isActive());
            pad->ZifferTaste(Tastatur::vbKeyNumpad0 + 2);
            pad->ZifferTaste(Tastatur::vbKeyReturn);
        });
        druecken(5);
        QVERIFY(frmTastenMenu2::instanz()->TimerMenu2->isActive());
        QCOMPARE(f->cmdTisch->text(), QStringLiteral("Neu"));
        QCOMPARE(erstes(zeilen()), QStringLiteral("12|Neu|17|1x|2,90"));
        QCOMPARE(frmTastenBasis::TastenBasisAntwort(), QString());

        // "&Storno" on the new dish with extras: the whole group becomes pending cancellations.
        TischRaster::aktuelleZeile(1);
        druecken(5);
        QCOMPARE(zeilen(), QStringList{"12|Neu|17|1x|2,90"});
        QCOMPARE(zeilen(QStringLiteral("StornosTemporaer")), (QStringList{"12|Neu|110|-2x|31,80", "12|Neu||-2x|5,00"}));

        // Send, then cancel the sent drink: a pending cancellation, the note at the next departure.
        tasten()->TischSenden(QStringLiteral("Thekendrucker"));
        QVERIFY(frmTastenMenu2::instanz()->TimerMenu2->isActive()); // paused only while sending
        mdlDatenbanken::TischAnzeigen(QStringLiteral("12"), QStringLiteral("Alt"));
        TischRaster::aktuelleZeile(0);
        druecken(5);
        QCOMPARE(f->cmdTisch->text(), QStringLiteral("Alt"));
        QCOMPARE(zeilen(), QStringList{});
        QCOMPARE(zeilen(QStringLiteral("StornosTemporaer")), QStringList{"12|Alt|17|-1x|2,90"});
    }

    // Under an open extras dialog the function keys do nothing (its polling runs); a dish that is
    // gone by "Ok" gets a message instead of silently lost extras.
    void extrasDialogOffen()
    {
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("110"));
        QTimer::singleShot(0, [this] {
            auto *dlg = qobject_cast<frmExtra *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->zeileBeruehrt(dlg->ListViewExtra->topLevelItem(0));
            for (int code : {84, 65, 79, 85, 90})
                tasten()->TastenMenu1(code);
            QVERIFY(frmTisch::instanz()->isVisible());
            QCOMPARE(zeilen(), QStringList{"12|Neu|110|1x|15,90"});
            dlg->cmdOk->click();
        });
        druecken(4);
        QCOMPARE(zeilen(), (QStringList{"12|Neu|110|1x|15,90", "12|Neu|||2,50"}));
        QVERIFY(kasse->installation.dokumente().isEmpty());

        // The dish goes while the dialog is open.
        buchen(QStringLiteral("111"));
        QTimer::singleShot(0, [] {
            auto *dlg = qobject_cast<frmExtra *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->zeileBeruehrt(dlg->ListViewExtra->topLevelItem(0));
            Datenbank::instanz().ausfuehren(QStringLiteral("DELETE FROM OffeneTische WHERE PLU = '111'"));
            dlg->cmdOk->click();
        });
        druecken(4);
        QCOMPARE(Meldung::texte(), QStringList{"Das Gericht ist nicht mehr als neue Position auf dem Tisch.\n"
                                               "Die Extras wurden nicht gebucht."});
        QCOMPARE(zeilen().size(), 2);
    }

    // The order screen's poll keeps running under the extras dialog; what is typed meanwhile is
    // the dialog's: no key the poll handles closes it, changes its ticks or the order line.
    void extrasUnterDerAbfrage()
    {
        Abfragetakt takt;
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("110"));
        bool geprueft = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<frmExtra *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(frmTastenMenu2::instanz()->TimerMenu2->isActive());
            dlg->zeileBeruehrt(dlg->ListViewExtra->topLevelItem(1));
            const std::pair<Qt::Key, Qt::KeyboardModifiers> tasten[] = {
                {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_5, Qt::KeypadModifier},
                {Qt::Key_T, Qt::NoModifier},    {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
                {Qt::Key_S, Qt::NoModifier}};
            for (const auto &[taste, mod] : tasten) {
                QTest::keyClick(dlg->windowHandle(), taste, mod);
                takt.vergehen(50);
                frmTastenMenu2::instanz()->TimerMenu2_Timer();
                QCOMPARE(QApplication::activeModalWidget(), dlg);
            }
            QCOMPARE(Tastatur::wartend(), 0);
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->ListViewExtra->topLevelItem(1)->checkState(0), Qt::Checked);
            QCOMPARE(frmTastenMenu2::instanz()->txtPLU->text(), QString());
            QCOMPARE(zeilen(), QStringList{"12|Neu|110|1x|15,90"});
            geprueft = true;
            dlg->cmdOk->click();
        });
        druecken(4);
        QVERIFY(geprueft);
        QCOMPARE(zeilen(), (QStringList{"12|Neu|110|1x|15,90", "12|Neu|||2,90"}));
        QVERIFY(kasse->installation.dokumente().isEmpty());
        // Without the dialog the same poll reads the keypad again.
        QTest::keyClick(kasse->fenster->windowHandle(), Qt::Key_5, Qt::KeypadModifier);
        frmTastenMenu2::instanz()->TimerMenu2_Timer();
        QCOMPARE(frmTastenMenu2::instanz()->txtPLU->text(), QStringLiteral("5"));
    }

    // While the grid has rows exactly one is seen selected, and "&Storno" acts only on it.
    void markierteZeile()
    {
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("17"));
        buchen(QStringLiteral("110"));
        QTableView *g = frmTisch::instanz()->dgrTisch;
        const auto gewaehlt = [g] {
            QList<int> l;
            for (const QModelIndex &i : g->selectionModel()->selectedRows())
                l << i.row();
            return l;
        };
        QCOMPARE(gewaehlt(), QList<int>{1});
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(0, g->horizontalHeader()->logicalIndex(0))).center());
        QCOMPARE(gewaehlt(), QList<int>{0});
        // A touch beside the rows keeps the row.
        const QPoint leer(5, g->viewport()->height() - 3);
        QVERIFY(!g->indexAt(leer).isValid());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, leer);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, leer);
        QCOMPARE(gewaehlt(), QList<int>{0});
        druecken(5);
        QCOMPARE(zeilen(), QStringList{"12|Neu|110|1x|15,90"});

        // A row that is not seen selected is not acted on.
        g->clearSelection();
        druecken(5);
        druecken(4);
        QCOMPARE(zeilen(), QStringList{"12|Neu|110|1x|15,90"});
        QVERIFY(!QApplication::activeModalWidget());
    }

    void druckerklassen()
    {
        // Classes compare without case; any other class is printed nowhere and still committed.
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("17"));
        buchen(QStringLiteral("113"));
        buchen(QStringLiteral("12"));
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET Bondrucker = 'THEKENDRUCKER' WHERE PLU = '17'"));
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET Bondrucker = 'küchenDRUCKER' WHERE PLU = '113'"));
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE OffeneTische SET Bondrucker = '' WHERE PLU = '12'"));
        Datenbank::instanz().ausfuehren(QStringLiteral(
            "INSERT INTO StornosTemporaer (Station, Tisch, Bondrucker, PLU, Menge, Menge_Text, Gericht, GPREIS) "
            "VALUES ('Gastraum', '12', 'Bar', '17', -1, '-1x', 'Pils', '2,90')"));
        tasten()->TischSenden(QStringLiteral("ThekenDrucker"));
        QCOMPARE(titel(kasse->installation), (QStringList{"Thekenbon", "Küchenbon"}));
        const QStringList docs = kasse->installation.dokumente();
        QVERIFY(Testinstallation::pdfText(docs.at(0)).contains(QStringLiteral("Pils")));
        QVERIFY(!Testinstallation::pdfText(docs.at(0)).contains(QStringLiteral("Apfelschorle")));
        QVERIFY(Testinstallation::pdfText(docs.at(1)).contains(QStringLiteral("Käsespätzle")));
        QCOMPARE(zeilen().size(), 3);
        QVERIFY(!zeilen().join(QLatin1Char(' ')).contains(QStringLiteral("Neu")));
        // The line no ticket took is named to the waiter.
        const QStringList hinweis = Druckhinweise::fehlerTexte();
        QCOMPARE(hinweis.size(), 2);
        QVERIFY2(erstes(hinweis).startsWith(QStringLiteral("Die Position \"Apfelschorle 0,4l\" (1x) von Tisch 12 (Gastraum) "
                                                           "steht auf keinem Bon: ihr Bondrucker \"\"")),
                 qPrintable(erstes(hinweis)));
        // A cancellation stands on a note.
        QVERIFY2(hinweis.at(1).startsWith(QStringLiteral("Das Storno \"Pils\" (-1x) von Tisch 12 (Gastraum) steht auf keinem "
                                                         "Stornozettel: sein Bondrucker \"Bar\" ist weder")),
                 qPrintable(hinweis.at(1)));
        Druckhinweise::zuruecksetzen();
    }

    void nichtAngenommen()
    {
        // The print folder cannot be made: no ticket was taken, so nothing is sent. The lines
        // stay new, the notice names table, ticket and items, and the next send prints them once.
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("17"));
        buchen(QStringLiteral("110"));
        const QString ordner = Einstellungen::wert(QString::fromLatin1(Einstellungen::DruckOrdner));
        const QString datei = kasse->installation.druckordner() + QStringLiteral("/keinOrdner");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Einstellungen::setzen(QString::fromLatin1(Einstellungen::DruckOrdner), datei + QStringLiteral("/drucke"));
        Meldung::protokollLeeren();
        tasten()->TischSenden(QStringLiteral("Thekendrucker"));
        QCOMPARE(zeilen(), (QStringList{"12|Neu|17|1x|2,90", "12|Neu|110|1x|15,90"}));
        QCOMPARE(Testdaten::zeilen(QStringLiteral("SELECT COUNT(*) FROM Druckauftraege")), QStringList{"0"});
        QCOMPARE(Meldung::texte(), QStringList());
        const QStringList hinweis = Druckhinweise::fehlerTexte();
        QCOMPARE(hinweis.size(), 2);
        const QString grund = QStringLiteral("wurde nicht gedruckt: Der Druckordner %1/drucke kann nicht angelegt "
                                             "werden. Was er enthält, bleibt offen und wird gedruckt, sobald Tisch 12 "
                                             "(Gastraum) wieder gesendet wird: ").arg(datei);
        QCOMPARE(hinweis.at(0), QStringLiteral("\"Thekenbon\" von Tisch 12 (Gastraum) ") + grund
                                  + QStringLiteral("1x Pils 0,3l. Was davon vorher abgerechnet wird, wird nicht mehr gedruckt."));
        QVERIFY2(hinweis.at(1).startsWith(QStringLiteral("\"Küchenbon\" von Tisch 12 (Gastraum) ") + grund + QStringLiteral("1x ")),
                 qPrintable(hinweis.at(1)));
        Druckhinweise::zuruecksetzen();

        Einstellungen::setzen(QString::fromLatin1(Einstellungen::DruckOrdner), ordner);
        oeffnen(QStringLiteral("12"));
        tasten()->TischSenden(QStringLiteral("Thekendrucker"));
        QCOMPARE(titel(kasse->installation), (QStringList{"Thekenbon", "Küchenbon"}));
        QCOMPARE(zeilen(), (QStringList{"12|Alt|17|1x|2,90", "12|Alt|110|1x|15,90"}));
        QVERIFY(Druckhinweise::fehlerTexte().isEmpty());
    }

    void vollerDatentraeger()
    {
        // The tickets are out when the database refuses to mark their lines sent: the lines stay
        // new, the waiter learns which tickets went out, and the next send stores them without
        // printing them again.
        oeffnen(QStringLiteral("12"));
        buchen(QStringLiteral("17"));
        buchen(QStringLiteral("110"));
        Testdaten::schreibenScheitertMit(SQLITE_FULL);
        Meldung::protokollLeeren();
        tasten()->TischSenden(QStringLiteral("Thekendrucker"));
        QCOMPARE(titel(kasse->installation), (QStringList{"Thekenbon", "Küchenbon"}));
        QCOMPARE(zeilen(), (QStringList{"12|Neu|17|1x|2,90", "12|Neu|110|1x|15,90"}));
        QCOMPARE(Meldung::texte(), QStringList{"Fehlernummer 13\nAuf dem Datenträger ist kein Platz mehr frei."});
        QCOMPARE(Druckhinweise::fehlerTexte(),
                 QStringList{"Die Positionen von Tisch 12 (Gastraum) sind schon gedruckt (\"Thekenbon\", "
                             "\"Küchenbon\"), aber nicht gespeichert. Beim nächsten Senden werden sie gespeichert, "
                             "ohne noch einmal gedruckt zu werden."});

        Datenbank::instanz().ausfuehren(QStringLiteral("DROP TRIGGER temp.scheitern"));
        buchen(QStringLiteral("12"));
        tasten()->TischSenden(QStringLiteral("Thekendrucker"));
        QCOMPARE(titel(kasse->installation), (QStringList{"Thekenbon", "Küchenbon", "Thekenbon"}));
        const QString zweiter = Testinstallation::pdfText(kasse->installation.dokumente().at(2));
        QVERIFY(zweiter.contains(QStringLiteral("Apfelschorle")));
        QVERIFY(!zweiter.contains(QStringLiteral("Pils")));
        QCOMPARE(zeilen(), (QStringList{"12|Alt|17|1x|2,90", "12|Alt|110|1x|15,90", "12|Alt|12|1x|3,20"}));
        Druckhinweise::zuruecksetzen();
    }

    void bonLayout()
    {
        // Every document stays within the roll, and a long dish name wraps instead of running into
        // the price.
        oeffnen(QStringLiteral("12"));
        Datenbank::instanz().ausfuehren(QStringLiteral(
            "UPDATE Artikelgruppe SET Gericht = 'Schweinebraten mit Knödeln, Blaukraut und einer großen Portion Soße' "
            "WHERE PLU = '111'"));
        buchen(QStringLiteral("111"));
        ReportKueche &k = ReportKueche::instanz();
        k.TischNeuesGericht(QStringLiteral("Küchendrucker"), QStringLiteral("Küchenbon"));
        const QStringList auszug = k.bericht().textAuszug();
        int zeilenMitName = 0;
        for (const QString &z : auszug)
            if (z.contains(QStringLiteral("Knödeln")) || z.contains(QStringLiteral("Portion"))
                || z.contains(QStringLiteral("Schweinebraten")))
                ++zeilenMitName;
        QVERIFY2(zeilenMitName >= 2, qPrintable(auszug.join(QLatin1Char('\n'))));
        for (Bericht *b : {&ReportTheke::instanz().bericht(), &k.bericht(), &ReportStornozettel::instanz().bericht()})
            for (Bericht::Bereichsart art : {Bericht::Berichtskopf, Bericht::Detail, Bericht::Berichtsfuss})
                if (Bericht::Bereich *bereich = b->bereich(art))
                    for (const Bericht::Element &e : bereich->elemente())
                        QVERIFY2(e.links + e.breite <= 3830, qPrintable(b->name() + QLatin1Char(' ') + e.name));
        // No two text fields of a line overlap.
        for (Bericht *b : {&ReportTheke::instanz().bericht(), &k.bericht(), &ReportStornozettel::instanz().bericht()}) {
            const auto &el = b->bereich(Bericht::Detail)->elemente();
            for (const Bericht::Element &a : el)
                for (const Bericht::Element &c : el)
                    if (&a != &c && a.art == Bericht::Art::Textfeld && c.art == Bericht::Art::Textfeld)
                        QVERIFY2(!a.rechteck().intersects(c.rechteck()),
                                 qPrintable(b->name() + QLatin1Char(' ') + a.name + QLatin1Char('/') + c.name));
        }
    }
};

QTEST_MAIN(TstVerlassen)
#include "tst_verlassen.moc"
