/*
 * Tests the gates in front of the till's MENU and its administration column, and what the
 * navigation panel does around them. Each test gets a signed-in till from Kasse::angemeldet in
 * init, which cleanup deletes. Pin prompts are answered ahead of time with Kasse::pin2Antworten,
 * where an empty list cancels, and rights are switched with Kasse::recht. The tests then click
 * imgMenu, lblOberflaecheLink2 or a link and check visibility, the messages logged by Meldung, the
 * "weiter"/"raus" tag on each gate, and key colours. Mouse events for the panel go straight to
 * frmLink's event filter through maus.
 */
#include "common/Bildfeld.h"
#include "common/Farben.h"
#include "common/Programmzustand.h"
#include "common/SSTab.h"
#include "common/Steuerelemente.h"
#include "Kasse.h"
#include "menuadmin/frmStationen.h"
#include "order/frmRaum.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu1.h"
#include "reports/frmRechnungsuebersicht.h"
#include "shell/frmLink.h"
#include "staff/frmKellner.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using Steuerelemente::tag;

namespace {
// Expected once for each wrong or empty code entered at a pin prompt.
const QString PinFalsch =
    "Ihr Pin-Code ist falsch. Geben Sie bitte den korrekten PIN-Code ein und bestätigen Sie mit OK.";
// Expected when an action is triggered after its right has been set to 0.
const QString Verweigert = "Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen";

// Builds an event at pos in w's own coordinates, with the global position mapped through w. Moves
// carry no button and other types carry the left button. No buttons are held, and the default (3,
// 3) lies inside even small controls.
QMouseEvent mausEreignis(QWidget *w, QEvent::Type typ, QPointF pos = QPointF(3, 3))
{
    const Qt::MouseButton knopf = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    return QMouseEvent(typ, pos, w->mapToGlobal(pos), knopf, Qt::NoButton, Qt::NoModifier);
}

// A mouse event over a control of the navigation panel, handed to the panel's handler.
void maus(QWidget *w, QEvent::Type typ, QPointF pos = QPointF(3, 3))
{
    // Calling the filter directly checks the panel's handling alone, without Qt choosing a
    // receiver.
    QMouseEvent e = mausEreignis(w, typ, pos);
    // The cast goes through QObject's public virtual eventFilter, so frmLink's override runs
    // whatever access frmLink gives its own.
    static_cast<QObject *>(frmLink::instanz())->eventFilter(w, &e);
}

// True only if at least two links exist and every one from index 1 on is not hidden. Index 0 is
// never checked. Example: a vector of size 1 gives false.
bool linksSichtbar(const QVector<QToolButton *> &links)
{
    // isHidden reports only an explicit hide, so a link inside a hidden parent still counts as
    // shown.
    for (int i = 1; i < links.size(); ++i)
        if (links.at(i)->isHidden())
            return false;
    return links.size() > 1;
}
} // namespace

class TstTore : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;
    // Valid only between init and cleanup, since it reads through kasse.
    MDIHauptmenu *m() { return kasse->fenster; }
    frmLink *link() { return frmLink::instanz(); }

private slots:
    void init()
    {
        kasse = Kasse::angemeldet();
    }
    void cleanup()
    {
        // Hidden before kasse is deleted, because m() needs kasse.
        m()->mnuMENU->hide();
        delete kasse;
        kasse = nullptr;
    }

    void menu_data()
    {
        // Sets MENUSPERRE for Chef, which refuses the menu before any pin prompt.
        QTest::addColumn<bool>("gesperrt");
        // Answers to the pin prompts in order. An empty list cancels the first prompt, and {""}
        // enters nothing, gets PinFalsch, then cancels.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("richtiger Code") << false << QStringList{"2222"} << true << QStringList{};
        QTest::newRow("falsch, dann richtig") << false << QStringList{"1", "2222"} << true << QStringList{PinFalsch};
        // 1111 is entered at a prompt that accepts 2222, so it is refused like any wrong code.
        QTest::newRow("Pin1 ist nicht Pin2") << false << QStringList{"1111"} << false << QStringList{PinFalsch};
        QTest::newRow("leer, dann Abbrechen") << false << QStringList{""} << false << QStringList{PinFalsch};
        QTest::newRow("Abbrechen") << false << QStringList{} << false << QStringList{};
        QTest::newRow("MENUSPERRE") << true << QStringList{} << false
                                    << QStringList{"Sie haben nicht die nötigen Rechte, um auf die Menuleiste zuzugreifen"};
    }

    void menu()
    {
        QFETCH(bool, gesperrt);
        QFETCH(QStringList, codes);
        QFETCH(bool, offen);
        QFETCH(QStringList, meldungen);
        Kasse::recht("Chef", "MENUSPERRE", gesperrt ? 1 : 0);
        // pollingWaehrend starts true so that a prompt which never opens is caught by the dialog
        // check instead.
        bool dialog = false, pollingWaehrend = true;
        if (!gesperrt)
            Kasse::pin2Antworten(codes, [&] {
                dialog = true;
                // Taken while the prompt is open: room polling must be paused during the prompt.
                pollingWaehrend = frmRaum::instanz()->TimerTischauswahl->isActive();
            });
        QTest::mouseClick(m()->imgMenu, Qt::LeftButton);
        QCOMPARE(dialog, !gesperrt);
        QVERIFY(gesperrt || !pollingWaehrend);
        QCOMPARE(m()->mnuMENU->isVisible(), offen);
        QCOMPARE(Meldung::texte(), meldungen);
        // Polling runs again afterwards on every row, locked or not.
        QVERIFY(frmRaum::instanz()->TimerTischauswahl->isActive());
        if (!gesperrt)
            QCOMPARE(tag(m()->imgMenu), QString("raus"));
    }

    // A "weiter" left by another gate never opens the MENU.
    void altesWeiterOeffnetNichts()
    {
        // A correct code at the administration gate also marks the menu gate "weiter".
        Kasse::pin2Antworten({"2222"});
        QTest::mouseClick(link()->lblOberflaecheLink2, Qt::LeftButton);
        QCOMPARE(tag(m()->imgMenu), QString("weiter"));
        // With no answers, the stale "weiter" must still lead to a prompt, which is cancelled, so
        // the menu stays closed.
        Kasse::pin2Antworten({});
        QTest::mouseClick(m()->imgMenu, Qt::LeftButton);
        QVERIFY(!m()->mnuMENU->isVisible());
        // Two correct codes in a row open it twice.
        for (int i = 0; i < 2; ++i) {
            Kasse::pin2Antworten({"2222"});
            QTest::mouseClick(m()->imgMenu, Qt::LeftButton);
            QVERIFY(m()->mnuMENU->isVisible());
            m()->mnuMENU->hide();
        }
    }

    void menuEintraege_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("recht");
        QTest::addColumn<QString>("meldung");
        // Right names are written as the code under test spells them.
        QTest::newRow("Peldenbericht") << "mnuPeldenbericht" << "PeldenberichtDrucken"
                                       << "Der Peldenbericht ist noch nicht aktiviert";
        QTest::newRow("Stationsbericht") << "mnuStationsbericht" << "StationsberichtDrucken"
                                         << "Der Stationsbericht ist noch nicht aktiviert";
        QTest::newRow("Systemkonfiguration") << "mnuSystemkonfiguration" << "Sytemkonfiguration"
                                             << "Die Sytemkonfiguration ist noch nicht aktiviert";
        // An empty message means the report runs without one.
        QTest::newRow("Kellnerbericht") << "mnuKellnerbericht" << "KellnerberichtDrucken" << "";
    }

    void menuEintraege()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, recht);
        QFETCH(QString, meldung);
        QAction *a = m()->mnuMENU->findChild<QAction *>(eintrag);
        QVERIFY(a);
        a->trigger();
        QCOMPARE(Meldung::texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // Cleared so that the next comparison sees only the refusal.
        Meldung::protokollLeeren();
        Kasse::recht("Chef", recht, 0);
        a->trigger();
        QCOMPARE(Meldung::texte(), QStringList{Verweigert});
    }

    void rechnungsuebersicht()
    {
        bool gezeigt = false;
        // Queued before the trigger, so it runs once the dialog's own event loop spins. It rejects
        // the dialog so that trigger returns.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<frmRechnungsuebersicht *>(QApplication::activeModalWidget());
            gezeigt = d && d->windowTitle() == "Rechnungsübersicht";
            if (d)
                d->reject();
        });
        m()->mnuRechnungsuebersicht->trigger();
        QVERIFY(gezeigt);
        Kasse::recht("Chef", "RechnungsUebersicht", 0);
        m()->mnuRechnungsuebersicht->trigger();
        QCOMPARE(Meldung::texte(), QStringList{Verweigert});
    }

    // Hover and selection of the links: both columns share the selected index.
    void linkFarben()
    {
        frmLink *l = link();
        auto farbe = [](QWidget *w) { return Farben::hintergrundVon(w); };
        QToolButton *s1 = l->cmdStationenLink.at(1), *s2 = l->cmdStationenLink.at(2);
        maus(s1, QEvent::MouseMove);
        QCOMPARE(farbe(s1), Farben::TasteUnterMaus);
        // VarMausTaste holds the index of the hovered link.
        QCOMPARE(l->VarMausTaste, QVariant(1));
        maus(s2, QEvent::MouseMove);
        // Hovering s2 returns s1 to the normal colour.
        QCOMPARE(farbe(s1), Farben::TasteNormal);
        maus(s2, QEvent::MouseButtonRelease);
        QCOMPARE(farbe(s2), Farben::TasteGewaehlt);
        QCOMPARE(l->VarTasteGewaehlt, QVariant(2));
        // The administration column shares index 2 with the stations column, so its link 2 shows
        // as selected.
        maus(l->cmdVerwaltungLink.at(3), QEvent::MouseMove);
        QCOMPARE(farbe(l->cmdVerwaltungLink.at(3)), Farben::TasteUnterMaus);
        QCOMPARE(farbe(l->cmdVerwaltungLink.at(2)), Farben::TasteGewaehlt);
        // A move that a shown link passed on to the background is not over the background.
        maus(s1, QEvent::MouseMove);
        // s1's centre from its geometry is used as the spot on the background where s1 lies.
        maus(l->picOberflaeche, QEvent::MouseMove, s1->geometry().center());
        QCOMPARE(farbe(s1), Farben::TasteUnterMaus);
        // The background takes the hover colour away, the selection stays.
        maus(l->picOberflaeche, QEvent::MouseMove, QPointF(3, l->picOberflaeche->height() / 2));
        QCOMPARE(farbe(l->cmdVerwaltungLink.at(3)), Farben::TasteNormal);
        QCOMPARE(farbe(s1), Farben::TasteNormal);
        QCOMPARE(farbe(s2), Farben::TasteGewaehlt);
        // The hover index becomes an empty string, not an invalid QVariant.
        QCOMPARE(l->VarMausTaste, QVariant(QString()));
    }

    // The order keys' hover colours are reset once; the selected main key keeps its colour.
    void tastenFarbeAbheben()
    {
        frmSchnellwahltaste *panel = frmSchnellwahltaste::instanz();
        QVERIFY(panel->cmdWG.size() > 2);
        QPushButton *f0 = frmTastenMenu1::instanz()->cmdTastenMenu1.at(0);
        Farben::hintergrund(f0, Farben::TasteUnterMaus);
        Farben::hintergrund(panel->cmdWG.at(2), Farben::TasteUnterMaus);
        QCOMPARE(Farben::hintergrundVon(panel->cmdWG.at(1)), Farben::TasteGewaehlt);
        panel->MSHFlexGrid1->show();
        // Cleared so the main window's handler has a reset to do.
        Programmzustand::TastenFarbeAbgehoben = false;
        // Over a pane the main window's handler does nothing; over its own area it resets.
        QMouseEvent ueberRaum = mausEreignis(m(), QEvent::MouseMove, QPointF(100, 100));
        QApplication::sendEvent(m(), &ueberRaum);
        // With the room pane shown at (100, 100), the move changes nothing.
        QVERIFY(!Programmzustand::TastenFarbeAbgehoben);
        frmRaum::instanz()->hide();
        QMouseEvent bewegung = mausEreignis(m(), QEvent::MouseMove, QPointF(100, 100));
        QApplication::sendEvent(m(), &bewegung);
        // Once the pane is hidden, the same point belongs to the main window, and the reset runs
        // and sets the flag.
        QVERIFY(Programmzustand::TastenFarbeAbgehoben);
        QCOMPARE(Farben::hintergrundVon(f0), Farben::TasteNormal);
        QCOMPARE(Farben::hintergrundVon(panel->cmdWG.at(2)), Farben::TasteNormal);
        QCOMPARE(Farben::hintergrundVon(panel->cmdWG.at(1)), Farben::TasteGewaehlt);
        QVERIFY(panel->MSHFlexGrid1->isHidden());
        // Further moves repaint nothing until an order key was hovered again.
        Farben::hintergrund(f0, Farben::TasteUnterMaus);
        // The flag is already set, so f0 keeps the hover colour given just before.
        QApplication::sendEvent(m(), &bewegung);
        QCOMPARE(Farben::hintergrundVon(f0), Farben::TasteUnterMaus);
    }

    void menuAufbau()
    {
        QStringList texte;
        // Separators are written as "-" so the whole layout, including mnemonics, is compared as
        // one list.
        for (QAction *a : m()->mnuMENU->actions())
            texte << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(texte, (QStringList{"&Rechnungsübersicht", "-", "&Peldenbericht Drucken", "&Stationsbericht Drucken",
                                     "Kellnerb&ericht Drucken", "-", "System&konfiguration", "-", "Pelde sch&ließen"}));
        // The object name keeps the umlaut, unlike the action's name field mnuRechnungsuebersicht.
        QVERIFY(m()->mnuMENU->findChild<QAction *>("mnuRechnungsübersicht"));
        // Closing the till is observed through MDIHauptmenu::beendet.
        m()->mnuSchliessen->trigger();
        QVERIFY(MDIHauptmenu::beendet());
    }

    void verwaltung()
    {
        frmLink *l = link();
        // Cancelled: the panel stays in the station column.
        Kasse::pin2Antworten({});
        QTest::mouseClick(l->lblOberflaecheLink2, Qt::LeftButton);
        // A cancelled prompt still leaves the gate "raus".
        QCOMPARE(tag(l->lblOberflaecheLink2), QString("raus"));
        QVERIFY(!l->verwaltungsspalte());
        QVERIFY(linksSichtbar(l->cmdStationenLink));

        Kasse::pin2Antworten({"2222"});
        QTest::mouseClick(l->lblOberflaecheLink2, Qt::LeftButton);
        QVERIFY(l->verwaltungsspalte());
        QVERIFY(linksSichtbar(l->cmdVerwaltungLink));
        QVERIFY(!linksSichtbar(l->cmdStationenLink));
        QVERIFY(frmRaum::instanz()->isHidden());
        QCOMPARE(l->lblOberflaecheLink2->font().pointSizeF(), 13.0);
        QCOMPARE(l->cmdVerwaltungLink.size(), 7);
        // Each administration link's tag equals its caption.
        QCOMPARE(tag(l->cmdVerwaltungLink.at(2)), l->cmdVerwaltungLink.at(2)->text());

        // Staff link: the list refilled, the signed-in waiter in red.
        l->cmdVerwaltungLink.at(2)->click();
        QVERIFY(!frmKellner::instanz()->isHidden());
        QTreeWidgetItem *chef = frmKellner::instanz()->ListViewKellner->topLevelItem(0);
        QCOMPARE(chef->text(0), QString("Chef"));
        QCOMPARE(chef->foreground(0).color(), QColor(Qt::red));

        // Stations link: first tab, the only visible pane.
        l->cmdVerwaltungLink.at(1)->click();
        QVERIFY(!frmStationen::instanz()->isHidden());
        QVERIFY(frmKellner::instanz()->isHidden());
        // The stations pane opens on its first tab.
        QCOMPARE(frmStationen::instanz()->SSTabStationen->Tab(), 0);

        // A missing right: its message; the pane shown stays.
        Kasse::recht("Chef", "SpeisekarteVerwaltung", 0);
        l->cmdVerwaltungLink.at(3)->click();
        QCOMPARE(Meldung::texte(),
                 QStringList{"Sie haben nicht die nötigen Rechte, um auf die Speisekarte-Verwaltung zuzugreifen"});
        QVERIFY(!frmStationen::instanz()->isHidden());

        // "Stationen" brings the room plan back.
        QTest::mouseClick(l->lblOberflaecheLink1, Qt::LeftButton);
        QVERIFY(!l->verwaltungsspalte());
        QVERIFY(frmStationen::instanz()->isHidden());
        QVERIFY(!frmRaum::instanz()->isHidden());
        QVERIFY(linksSichtbar(l->cmdStationenLink));
        QVERIFY(!linksSichtbar(l->cmdVerwaltungLink));
    }

    void verwaltungGesperrt()
    {
        Kasse::recht("Chef", "VERWALTUNGSPERRE", 1);
        QTest::mouseClick(link()->lblOberflaecheLink2, Qt::LeftButton);
        QCOMPARE(Meldung::texte(), QStringList{"Sie haben nicht die nötigen Rechte, um auf die Verwaltung zuzugreifen"});
        QVERIFY(!link()->verwaltungsspalte());
        // The lock refuses before any pin prompt opens.
        QVERIFY(!frmPin2::offen());
    }

    void stationsLinks()
    {
        frmLink *l = link();
        frmRaum *raum = frmRaum::instanz();
        l->cmdStationenLink.at(2)->click();
        QCOMPARE(Programmzustand::AktuelleStation, QString("Biergarten"));
        // The picture path is compared exactly as the room stores it, with backslashes.
        QCOMPARE(raum->imgLokal->pfad(), QString("\\image\\Biergarten.emf"));
        QVERIFY(Meldung::protokoll().isEmpty());

        // Without the station right: its message, the station and tables change, the picture not.
        Kasse::recht("Chef", "Gastraum", 0);
        l->cmdStationenLink.at(1)->click();
        // The expected text includes the blank after the station name.
        QCOMPARE(Meldung::texte(),
                 QStringList{"Sie haben nicht die nötigen Rechte, um auf die Station 'Gastraum ' zuzugreifen"});
        QCOMPARE(Programmzustand::AktuelleStation, QString("Gastraum"));
        QCOMPARE(raum->imgLokal->pfad(), QString("\\image\\Biergarten.emf"));
        // The tables of Gastraum are loaded even though its picture is not.
        QCOMPARE(raum->picTisch.size(), 13);
    }

    // The lock request: wrong codes and "Abbrechen" turn the box back and store nothing.
    void mitarbeiterSperren()
    {
        Kasse::kellner("Anna", "aktiviert", "7777", "7000");
        frmKellner *k = frmKellner::instanz();
        k->ListViewKellnerFuelen();
        // Row 0 is Chef, so Anna, added here, is row 1.
        QTreeWidgetItem *anna = k->ListViewKellner->topLevelItem(1);
        k->ListViewKellner->setCurrentItem(anna);
        // Unchecking the box is what asks for the lock and its pin prompt.
        anna->setCheckState(0, Qt::Unchecked);
        Kasse::pin2Antworten({"1", "2"});
        frmPin2::abfragen("MitarbeiterSperren");
        // After two wrong codes the prompt gives up. The box is checked again and the status stays
        // "aktiviert".
        QCOMPARE(anna->checkState(0), Qt::Checked);
        QCOMPARE(Datenbank::instanz().wert("SELECT Status FROM Kellner WHERE Mitarbeiter = 'Anna'").toString(),
                 QString("aktiviert"));
        QCOMPARE(Meldung::texte(), (QStringList{PinFalsch, PinFalsch}));

        anna->setCheckState(0, Qt::Unchecked);
        Kasse::pin2Antworten({"2222"});
        frmPin2::abfragen("MitarbeiterSperren");
        QCOMPARE(Datenbank::instanz().wert("SELECT Status FROM Kellner WHERE Mitarbeiter = 'Anna'").toString(),
                 QString("deaktiviert"));
        // Every correct code marks both gates.
        QCOMPARE(tag(m()->imgMenu), QString("weiter"));
        QCOMPARE(tag(link()->lblOberflaecheLink2), QString("weiter"));
    }
};

QTEST_MAIN(TstTore)
#include "tst_tore.moc"
