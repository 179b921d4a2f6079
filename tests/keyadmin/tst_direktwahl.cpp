// The key layout administration on a started till: the page's data procedures, its mouse and
// menus, the key dialog, the article lookup and the main-key dialog.
#include "../shell/Kasse.h"
#include "common/Farben.h"
#include "keyadmin/Farbwahl.h"
#include "keyadmin/frmArtikelgruppetaste.h"
#include "keyadmin/frmDirektwahltasteVerwaltung.h"
#include "keyadmin/frmHaupttaste.h"
#include "keyadmin/frmSpeisekarteSuchen.h"
#include "Listen.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu2.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// The cast sign-extends 0x8000000F to a negative qint64 (-2147483633). In that form the tables
// store "no colour" and the oleFarbe property reports it, so an unsigned 0x8000000F would compare
// unequal.
constexpr qint64 KeineFarbe = qint32(0x8000000F);

// Main keys in the page's order: caption and row.
QStringList haupttasten()
{
    // Rows come out by Tastenreihe and then ID, so keys sharing a row stay in insertion order.
    // Each entry reads like "Getränke@1".
    const Datensatz ds = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT WG, Tastenreihe FROM WarengruppeTasten ORDER BY Tastenreihe, ID"));
    QStringList l;
    for (int i = 0; i < ds.anzahl(); ++i)
        l << ds.wert(i, 0).toString() + QLatin1Char('@') + ds.wert(i, 1).toString();
    return l;
}

QStringList knoepfe(const frmDirektwahltasteVerwaltung *s)
{
    QStringList l;
    // Starts at 1 because the keys are addressed from index 1 (hauptKlick(1) selects the first),
    // so entry 0 is never listed.
    for (int i = 1; i < s->cmdWG.size(); ++i)
        l << s->cmdWG.at(i)->text();
    return l;
}

// Text, PLU and colour of key c in the n-th row (from 0) of a main key.
QStringList taste(const QString &wg, int n, int c)
{
    const Datensatz ds = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT * FROM ArtikelTasten WHERE WG = ? ORDER BY ID"), {wg});
    // Key c takes three adjacent columns of SELECT *, starting at 3c - 1: key 1 reads columns 2, 3
    // and 4, key 2 columns 5, 6 and 7. Rows are ordered by ID, so n counts the main key's rows
    // from its first.
    return {ds.wert(n, 3 * c - 1).toString(), ds.wert(n, 3 * c).toString(), ds.wert(n, 3 * c + 1).toString()};
}

qint64 zeilenId(const QString &wg, int n)
{
    // Uses the same ordering as taste(), so the ID belongs to the row taste() reads with the same
    // n.
    return Datenbank::instanz()
        .abfrage(QStringLiteral("SELECT ID FROM ArtikelTasten WHERE WG = ? ORDER BY ID"), {wg})
        .wert(n, 0)
        .toLongLong();
}

qint64 anzahl(const QString &sql, const QVariantList &p = {})
{
    // Used for COUNT(*) queries; the query's value is returned as a number.
    return Datenbank::instanz().wert(sql, p).toLongLong();
}

// Runs f once the next modal dialog is open, then closes it.
template <class D>
void imDialog(std::function<void(D *)> f)
{
    // Queued with a zero timeout before the call that opens the dialog, so the dialog's own event
    // loop runs it while activeModalWidget() is that dialog. qFatal ends the whole test program
    // when no modal widget of type D is found.
    QTimer::singleShot(0, [f] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!d)
            qFatal("no modal dialog of the expected kind");
        f(d);
        // reject() closes the dialog, so the exec() that opened it returns and the test goes on.
        d->reject();
    });
}

} // namespace

// Each test builds a new Kasse, signs in as "1111", shows the key administration page and empties
// the message log, and cleanup deletes the Kasse again. The tests expect the four main keys
// Getränke, Heißgetränke, Speisen and Desserts, in rows 1 to 4, at the start.
class TstDirektwahl : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;
    // The page singleton, fetched anew after each sign-in.
    frmDirektwahltasteVerwaltung *seite = nullptr;

    static void bewegen(QWidget *w)
    {
        // A move with no button pressed at (2, 2), sent straight to the widget, which is enough
        // for the page's hover colours.
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Selects main key i as a left click does.
    void hauptKlick(int i, Qt::MouseButton knopf = Qt::LeftButton)
    {
        // Sent to the key button itself, press then release, with no double click.
        QTest::mousePress(seite->cmdWG.at(i), knopf);
        QTest::mouseRelease(seite->cmdWG.at(i), knopf);
    }

private slots:
    void init()
    {
        // A new Kasse per test. bestellungOhneTastenbelegung replaces it with one of its own,
        // which cleanup deletes just the same.
        kasse = new Kasse;
        Kasse::anmelden(QStringLiteral("1111"));
        seite = frmDirektwahltasteVerwaltung::instanz();
        seite->show();
        // Messages raised while signing in are dropped, so each test counts only its own.
        Meldung::protokollLeeren();
    }
    void cleanup()
    {
        // An empty answer function, so a scripted colour choice from one test does not reach the
        // next.
        Farbwahl::testAntwort({});
        delete kasse;
        kasse = nullptr;
    }

    void seiteLaden()
    {
        // Sized from the order screen's key panel, one sixtieth of the client height around it.
        const double u = kasse->fenster->ScaleHeight() / 60;
        frmSchnellwahltaste *panel = frmSchnellwahltaste::instanz();
        // Worked example of the check: the panel's pixel width is turned into twips, widened by u
        // on each side and turned back into pixels. One pixel of difference is allowed for
        // rounding.
        QVERIFY(qAbs(seite->width() - Masse::px(Masse::twips(panel->width()) + 2 * u)) <= 1);
        QVERIFY(qAbs(seite->height() - Masse::px(Masse::twips(panel->height()) + 2 * u)) <= 1);
        // The four starting keys in Tastenreihe order; the first becomes the current main key.
        QCOMPARE(knoepfe(seite), (QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"}));
        QCOMPARE(seite->Wertuebergeben("VarWarengruppeAktuell").toString(), QStringLiteral("Getränke"));
        // Six rows of keys per main key; row 1, key 1 is "Helles".
        QCOMPARE(seite->mshflgrdSchnellwahltaste->rowCount(), 6);
        QCOMPARE(seite->mshflgrdSchnellwahltaste->item(1, 1)->text(), QStringLiteral("Helles"));
        // Text1 has one field per key, addressed as 5 × row + key with rows from 0 and keys from
        // 1, plus entry 0. So entry 6 is row 1 key 1, and entry 30 is row 5 key 5.
        QCOMPARE(seite->Text1.size(), 31);
        // Row 1 key 1 shows "16" with colour 0x00C0FFFF, while entry 30 has no colour.
        QCOMPARE(seite->Text1.at(6)->text(), QStringLiteral("16"));
        QCOMPARE(seite->Text1.at(6)->property("oleFarbe").toLongLong(), qint64(0x00C0FFFF));
        QCOMPARE(seite->Text1.at(30)->property("oleFarbe").toLongLong(), KeineFarbe);
        QVERIFY(!seite->Text1.at(1)->isEnabled());
        // The overlay grid stays hidden until rasterUeberfahren points at a key cell.
        QVERIFY(seite->MSHFlexGrid1->isHidden());
        // Four keys fit the column: no scrolling.
        QCOMPARE(seite->VScroll1->maximum(), 0);
    }

    void reihenfolgeNachTastenreihe()
    {
        Datenbank &db = Datenbank::instanz();
        // Getränke moves from the first row to the last and Desserts to the first. Only the reload
        // puts the buttons in the new order.
        db.ausfuehren("UPDATE WarengruppeTasten SET Tastenreihe = 4 WHERE WG = 'Getränke'");
        db.ausfuehren("UPDATE WarengruppeTasten SET Tastenreihe = 1 WHERE WG = 'Desserts'");
        seite->HaupttastenAktualliseren();
        QCOMPARE(knoepfe(seite), (QStringList{"Desserts", "Heißgetränke", "Speisen", "Getränke"}));
        // Buttons are stacked top to bottom in list order without overlapping.
        QVERIFY(seite->cmdWG.at(2)->y() > seite->cmdWG.at(1)->y() + seite->cmdWG.at(1)->height());
    }

    void wertuebergeben_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("erwartet");
        QTest::newRow("PLU") << "VarPLUAktuell" << QVariant(QStringLiteral("17"));
        QTest::newRow("Farbe") << "VarFarbeAktuell" << QVariant(qint64(0x00C0FFFF));
        // Names must match in case: "varpluaktuell" and an empty name both give an invalid
        // QVariant.
        QTest::newRow("klein") << "varpluaktuell" << QVariant();
        QTest::newRow("leer") << "" << QVariant();
    }
    void wertuebergeben()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, erwartet);
        // PLTAblesen reads the values of Getränke's row 1 into the page: PLU 17 and colour
        // 0x00C0FFFF.
        seite->rasterUeberfahren(1, 2); // Pils
        seite->PLTAblesen(zeilenId("Getränke", 1));
        const QVariant v = seite->Wertuebergeben(name);
        QCOMPARE(v.isValid(), erwartet.isValid());
        if (erwartet.isValid())
            QCOMPARE(v.toString(), erwartet.toString());
        // An unknown row leaves both as they were.
        seite->PLTAblesen(999999);
        // Compared as strings, so an invalid result also compares equal to the earlier invalid
        // one.
        QCOMPARE(seite->Wertuebergeben(name).toString(), v.toString());
    }

    void neuUndEntfernen()
    {
        // Worked example: with four keys, the new one is "Hapttaste 5" in row 5, with six rows of
        // empty keys whose colours are KeineFarbe.
        seite->HauptastenNeu();
        QCOMPARE(letztes(haupttasten()), QStringLiteral("Hapttaste 5@5"));
        QCOMPARE(anzahl("SELECT COUNT(*) FROM ArtikelTasten WHERE WG = 'Hapttaste 5'"), 6);
        QCOMPARE(anzahl("SELECT COUNT(*) FROM ArtikelTasten WHERE WG = 'Hapttaste 5' AND SP1 = '' AND SP1PLU = '' "
                        "AND SP3 = '' AND SP5PLU = '' AND SP1Farbe = ? AND SP5Farbe = ?",
                        {KeineFarbe, KeineFarbe}),
                 6);
        // A second new key, "Hapttaste 6" in row 6.
        seite->HauptastenNeu();

        // Removing a key takes its six rows and its main-key row, nothing of the others, and closes the gap.
        const qint64 vorher = anzahl("SELECT COUNT(*) FROM ArtikelTasten");
        // Heißgetränke sits in row 2, and each key after it moves up one row, so the rows stay
        // 1..5.
        seite->Hauptastenentfernen(QStringLiteral("Heißgetränke"));
        QCOMPARE(anzahl("SELECT COUNT(*) FROM ArtikelTasten"), vorher - 6);
        QCOMPARE(haupttasten(), (QStringList{"Getränke@1", "Speisen@2", "Desserts@3", "Hapttaste 5@4",
                                             "Hapttaste 6@5"}));
        // The next number is taken already: the new key gets a free caption at the end.
        seite->HauptastenNeu();
        // With five keys the next caption would be "Hapttaste 6", which exists, so the new key
        // gets the free number 7 and row 6.
        QCOMPARE(letztes(haupttasten()), QStringLiteral("Hapttaste 7@6"));
    }

    void fehlerLaesstAllesStehen()
    {
        // A failure in the middle of a multi-row change leaves the tables as they were.
        Datenbank &db = Datenbank::instanz();
        // halt aborts the fourth ArtikelTasten row of any main key, so HauptastenNeu fails partway
        // through its six key rows and all it wrote must be undone. halt2 aborts any insert of a
        // Desserts main-key row.
        db.ausfuehren("CREATE TRIGGER halt BEFORE INSERT ON ArtikelTasten "
                      "WHEN (SELECT COUNT(*) FROM ArtikelTasten WHERE WG = NEW.WG) >= 3 "
                      "BEGIN SELECT RAISE(ABORT, 'halt'); END");
        db.ausfuehren("CREATE TRIGGER halt2 BEFORE INSERT ON WarengruppeTasten "
                      "WHEN NEW.WG = 'Desserts' BEGIN SELECT RAISE(ABORT, 'halt'); END");
        const QStringList vorher = haupttasten();
        const qint64 zeilen = anzahl("SELECT COUNT(*) FROM ArtikelTasten");
        seite->HauptastenNeu();
        // Neither table changes, and exactly one error message is logged.
        QCOMPARE(haupttasten(), vorher);
        QCOMPARE(anzahl("SELECT COUNT(*) FROM ArtikelTasten"), zeilen);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(erstes(Meldung::protokoll()).titel, QStringLiteral("Fehler"));

        // Desserts is key 4. Saving it in row 1 needs a new WarengruppeTasten row for Desserts (a
        // moved key gets a new ID, see verschiebenHinUndZurueck), and halt2 blocks that.
        hauptKlick(4);
        frmHaupttaste d;
        d.txtHaupttaste->setText(QStringLiteral("Desserts"));
        d.txtReihe->setText(QStringLiteral("1"));
        d.cmdSpeichern->click();
        QCOMPARE(haupttasten(), vorher);
        // After the failed save the button stays enabled, and a second message is logged.
        QVERIFY(d.cmdSpeichern->isEnabled());
        QCOMPARE(Meldung::protokoll().size(), 2);
    }

    void entfernenUeberMenu_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }
    void entfernenUeberMenu()
    {
        QFETCH(bool, ja);
        hauptKlick(2);
        // The scripted answer to the confirmation question decides the branch.
        Meldung::skriptAntworten({ja});
        seite->mnuHaupttasteEntfernen->trigger();
        QCOMPARE(Meldung::texte(), QStringList{"Sind Sie Sicher. Soll die Hauptaste entfernt werden?"});
        if (!ja) {
            QCOMPARE(knoepfe(seite).size(), 4);
            // Declining keeps all four keys and the selection on key 2.
            QCOMPARE(seite->Wertuebergeben("VarWarengruppeAktuell").toString(), QStringLiteral("Heißgetränke"));
            return;
        }
        QCOMPARE(knoepfe(seite), (QStringList{"Getränke", "Speisen", "Desserts"}));
        // After removal, the first remaining key becomes current and the grid shows its first row,
        // Cola.
        QCOMPARE(seite->Wertuebergeben("VarWarengruppeAktuell").toString(), QStringLiteral("Getränke"));
        QCOMPARE(seite->mshflgrdSchnellwahltaste->item(0, 1)->text(), QStringLiteral("Cola"));
    }

    void neueHaupttasteBehaeltGruppe()
    {
        hauptKlick(3);
        // Adding a key leaves the current main key as it was: the page still shows Speisen, whose
        // row 0 key 1 is Tomatensuppe.
        seite->mnuNeueHaupttaste->trigger();
        QCOMPARE(letztes(knoepfe(seite)), QStringLiteral("Hapttaste 5"));
        QCOMPARE(seite->Wertuebergeben("VarWarengruppeAktuell").toString(), QStringLiteral("Speisen"));
        QCOMPARE(seite->mshflgrdSchnellwahltaste->item(0, 1)->text(), QStringLiteral("Tomatensuppe"));
    }

    // Without any main key the empty column offers "Neue Haupttaste" (and only that); the first
    // new key becomes the current one. Also after the last key was removed.
    void ohneHaupttasten()
    {
        // Always key 1: after each removal the next key moves up to index 1, so i only counts the
        // four rounds.
        for (int i = 4; i >= 1; --i) {
            hauptKlick(1);
            Meldung::skriptAntworten({true});
            seite->mnuHaupttasteEntfernen->trigger();
        }
        QCOMPARE(seite->haupttastenAnzahl(), 0);
        QCOMPARE(anzahl("SELECT COUNT(*) FROM WarengruppeTasten"), 0);
        // A right press near the bottom of the empty column.
        QTest::mousePress(seite->Picture1, Qt::RightButton, {}, QPoint(3, seite->Picture1->height() - 3));
        QVERIFY(seite->mnuHaupttasten->isVisible());
        QVERIFY(seite->mnuNeueHaupttaste->isEnabled());
        QVERIFY(!seite->mnuHaupttasteBearbeiten->isEnabled());
        QVERIFY(!seite->mnuHaupttasteEntfernen->isEnabled());
        // The popup is closed by hand before its action is triggered directly.
        seite->mnuHaupttasten->hide();
        seite->mnuNeueHaupttaste->trigger();
        QCOMPARE(knoepfe(seite), QStringList{"Hapttaste 1"});
        QCOMPARE(seite->Wertuebergeben("VarWarengruppeAktuell").toString(), QStringLiteral("Hapttaste 1"));
        QCOMPARE(seite->mshflgrdSchnellwahltaste->rowCount(), 6);
        // With a key the background opens nothing; the key's own menu has every entry again.
        QTest::mousePress(seite->mshflgrdSchnellwahltaste->viewport(), Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(!seite->mnuHaupttasten->isVisible());
        hauptKlick(1);
        // Key 1 was selected by the click just before, so this right press opens the menu at once.
        QTest::mousePress(seite->cmdWG.at(1), Qt::RightButton);
        QVERIFY(seite->mnuHaupttasten->isVisible());
        QVERIFY(seite->mnuHaupttasteEntfernen->isEnabled());
        seite->mnuHaupttasten->hide();
    }

    // The order screen without a key layout says so once; booking by number still works.
    void bestellungOhneTastenbelegung()
    {
        delete kasse;
        // Built with 1024 x 768 and false. The key tables are emptied before starten(), so the
        // order screen starts without any key layout.
        kasse = new Kasse(QSize(1024, 768), false);
        Datenbank::instanz().ausfuehren("DELETE FROM WarengruppeTasten");
        Datenbank::instanz().ausfuehren("DELETE FROM ArtikelTasten");
        QVERIFY(kasse->fenster->starten());
        kasse->fenster->show();
        Kasse::anmelden(QStringLiteral("1111"));
        Meldung::protokollLeeren();
        Kasse::tischOeffnen("12");
        QVERIFY(frmSchnellwahltaste::instanz()->isVisible());
        // Opening table 12 shows the key panel and exactly one message about the missing layout.
        QCOMPARE(Meldung::texte().size(), 1);
        QVERIFY2(erstes(Meldung::texte()).startsWith("Es ist keine Tastenbelegung vorhanden"),
                 qPrintable(erstes(Meldung::texte())));
        // Hiding and showing the panel again raises no second message.
        frmSchnellwahltaste::instanz()->hide();
        frmSchnellwahltaste::instanz()->show();
        QCOMPARE(Meldung::texte().size(), 1);
        // Typing PLU 16 and looking it up books it on table 12 without any key.
        frmTastenMenu2::instanz()->txtPLU->setText("16");
        frmTastenMenu2::instanz()->DatenFinden();
        QCOMPARE(anzahl("SELECT COUNT(*) FROM OffeneTische WHERE Tisch = '12' AND PLU = '16'"), 1);
    }

    void mausUndMenue()
    {
        // Hover colours: the key under the mouse, the selected key keeps its own.
        hauptKlick(1);
        // Hovering key 2 gives it TasteUnterMaus while the selected key 1 keeps TasteGewaehlt.
        // Moving on to key 3 puts key 2 back to TasteNormal.
        bewegen(seite->cmdWG.at(2));
        QCOMPARE(Farben::hintergrundVon(seite->cmdWG.at(2)), Farben::TasteUnterMaus);
        QCOMPARE(Farben::hintergrundVon(seite->cmdWG.at(1)), Farben::TasteGewaehlt);
        bewegen(seite->cmdWG.at(3));
        QCOMPARE(Farben::hintergrundVon(seite->cmdWG.at(2)), Farben::TasteNormal);
        // Over the empty background below the keys the hover colour goes; the selection stays.
        QMouseEvent leer(QEvent::MouseMove, QPointF(3, seite->Picture1->height() - 3), QPointF(), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // A move over Picture1 near its bottom, below the last key, sent with an empty global
        // position.
        QApplication::sendEvent(seite->Picture1, &leer);
        QCOMPARE(Farben::hintergrundVon(seite->cmdWG.at(3)), Farben::TasteNormal);
        QCOMPARE(Farben::hintergrundVon(seite->cmdWG.at(1)), Farben::TasteGewaehlt);
        // Leaving the keys also clears the page's record of the key under the mouse.
        QCOMPARE(seite->VarMausTaste.toString(), QString());

        // A right click on a key that is not selected selects it; the menu comes on the next one.
        QTest::mousePress(seite->cmdWG.at(2), Qt::RightButton);
        // The first press only selects: no menu opens, the current group is Heißgetränke at index
        // 2, and the grid's row 0 shows Kaffee.
        QVERIFY(!seite->mnuHaupttasten->isVisible());
        QCOMPARE(seite->Wertuebergeben("VarWarengruppeAktuell").toString(), QStringLiteral("Heißgetränke"));
        QCOMPARE(seite->Wertuebergeben("VarcmdIndexAktuell").toInt(), 2);
        QCOMPARE(seite->mshflgrdSchnellwahltaste->item(0, 1)->text(), QStringLiteral("Kaffee"));
        QTest::mouseRelease(seite->cmdWG.at(2), Qt::RightButton);
        // A press again on the key that is now selected opens the menu.
        QTest::mousePress(seite->cmdWG.at(2), Qt::RightButton);
        QVERIFY(seite->mnuHaupttasten->isVisible());
        seite->mnuHaupttasten->hide();

        // The hidden ID column gives no overlay; a key cell does, with its text.
        seite->rasterUeberfahren(0, 0);
        // Column 0 holds the row ID and is hidden, so pointing at it shows no overlay. Column 3 of
        // row 0 shows one, reading Espresso.
        QVERIFY(seite->MSHFlexGrid1->isHidden());
        seite->rasterUeberfahren(0, 3);
        QVERIFY(seite->MSHFlexGrid1->isVisible());
        QCOMPARE(seite->MSHFlexGrid1->item(0, 0)->text(), QStringLiteral("Espresso"));
        // A right press on the overlay opens the key menu and sets the current row ID and column.
        QTest::mousePress(seite->MSHFlexGrid1->viewport(), Qt::RightButton);
        QVERIFY(seite->mnuWahltasten->isVisible());
        seite->mnuWahltasten->hide();
        QCOMPARE(seite->Wertuebergeben("VarIDAktuell").toLongLong(), zeilenId("Heißgetränke", 0));
        QCOMPARE(seite->Wertuebergeben("VarSpalteAktuell").toInt(), 3);
    }

    void wahltasteLoeschen_data()
    {
        QTest::addColumn<bool>("farbeAuch");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }
    void wahltasteLoeschen()
    {
        QFETCH(bool, farbeAuch);
        // Row 1 key 2 of Getränke, Pils. The right press makes it current before the menu entry is
        // triggered.
        seite->rasterUeberfahren(1, 2);
        QTest::mousePress(seite->MSHFlexGrid1->viewport(), Qt::RightButton);
        seite->mnuWahltasten->hide();
        // The answer decides only the colour; caption and PLU are cleared in either case.
        Meldung::skriptAntworten({farbeAuch});
        seite->mnuWahltasteLoeschen->trigger();
        QCOMPARE(Meldung::texte(), QStringList{"Möchten Sie auch die Hintergrundsfarbe entfernen?"});
        // Yes stores KeineFarbe, while No keeps the key's 0x00C0FFFF.
        const QString farbe = farbeAuch ? QString::number(KeineFarbe) : QString::number(0x00C0FFFF);
        QCOMPARE(taste("Getränke", 1, 2), (QStringList{"", "", farbe}));
        // The neighbour key 3 in the same row keeps Weißbier.
        QCOMPARE(taste("Getränke", 1, 3).at(0), QStringLiteral("Weißbier"));
        QCOMPARE(seite->mshflgrdSchnellwahltaste->item(1, 2)->text(), QString());
        // Text1 entry 5 × 1 + 2 is the cleared key.
        QCOMPARE(seite->Text1.at(5 + 2)->text(), QString());
    }

    void loeschenUnbekannteZeile()
    {
        // An ID no row has logs exactly one error.
        seite->ArtikelTasteLoeschen(999999, 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(erstes(Meldung::protokoll()).titel, QStringLiteral("Fehler"));
    }

    void hintergrundfarbe()
    {
        QList<qint64> vorgaben;
        std::optional<qint64> antwort = std::nullopt;
        // Records every colour the chooser opens with and answers with antwort; std::nullopt means
        // the choice was cancelled.
        Farbwahl::testAntwort([&](qint64 v) {
            vorgaben << v;
            return antwort;
        });
        seite->rasterUeberfahren(0, 1);
        QTest::mousePress(seite->MSHFlexGrid1->viewport(), Qt::RightButton);
        seite->mnuWahltasten->hide();
        seite->mnuHintergrundfarbeAuswaehlen->trigger(); // cancelled
        // Cancelling keeps the stored 0x00FFE0C0.
        QCOMPARE(taste("Getränke", 0, 1).at(2), QString::number(0x00FFE0C0));
        antwort = 0x0000FF;
        seite->mnuHintergrundfarbeAuswaehlen->trigger();
        QCOMPARE(taste("Getränke", 0, 1).at(2), QString::number(0x0000FF));
        QCOMPARE(seite->Text1.at(1)->property("oleFarbe").toLongLong(), 0x0000FF);
        antwort = std::nullopt;
        seite->mnuHintergrundfarbeAuswaehlen->trigger();
        // The chooser opens on the key's colour.
        QCOMPARE(vorgaben, (QList<qint64>{0x00FFE0C0, 0x00FFE0C0, 0x0000FF}));
        // None of the three runs showed a message text.
        QVERIFY(Meldung::texte().isEmpty());
    }

    void doppelklickFuelltTastendialog()
    {
        // Speisen, row 1 key 2.
        hauptKlick(3);
        seite->rasterUeberfahren(1, 2);
        QStringList felder;
        qint64 farbe = 0;
        // Scheduled before the double click, so it runs inside the dialog that the double click
        // opens.
        imDialog<frmArtikelgruppetaste>([&](frmArtikelgruppetaste *d) {
            felder << d->txtderHaupttasteWahltaste->text() << d->txtPLUWahltaste->text()
                   << d->txtGerichtWahltaste->text() << d->txtPLUSpeisekarte->text();
            farbe = d->farbe();
        });
        QTest::mouseDClick(seite->MSHFlexGrid1->viewport(), Qt::LeftButton);
        // The dialog is filled from the key: main key, PLU 111 and caption Schweinebraten, while
        // the menu-side PLU field stays empty. The colour is 0x00C0C0FF.
        QCOMPARE(felder, (QStringList{"Speisen", "111", "Schweinebraten", ""}));
        QCOMPARE(farbe, qint64(0x00C0C0FF));
        // The overlay is gone once the dialog has closed.
        QVERIFY(seite->MSHFlexGrid1->isHidden());
    }

    // The first of two dishes of a group that read alike, put on a key before the other has one:
    // "=>" proposes a caption that already names what tells it from the other dish.
    void vorschlagKenntDieGruppe_data()
    {
        QTest::addColumn<QStringList>("gerichte");
        QTest::addColumn<QStringList>("unterschied");
        QTest::newRow("Größe") << QStringList{"Grauburgunder Qualitätswein trocken 0,2 l",
                                              "Grauburgunder Qualitätswein trocken 0,4 l"}
                               << QStringList{"0,2"};
        QTest::newRow("Marke") << QStringList{"Weizenbier \u201EErdinger\u201C 0,5 l", "Weizenbier \u201EPaulaner\u201C 0,5 l"}
                               << QStringList{"Erdinger"};
        QTest::newRow("Beilage") << QStringList{"Schnitzel Wiener Art mit Pommes frites",
                                                "Schnitzel Wiener Art mit Bratkartoffeln"}
                                 << QStringList{"Pommes"};
        // The first dish differs from one of the others in its kind and from the other in its side
        // dish, so both words are needed.
        QTest::newRow("Art und Beilage") << QStringList{"Schnitzel Wiener Art mit Pommes frites",
                                                        "Schnitzel Jäger Art mit Pommes frites",
                                                        "Schnitzel Wiener Art mit Bratkartoffeln"}
                                         << QStringList{"Wiener", "Pommes"};
    }

    void vorschlagKenntDieGruppe()
    {
        QFETCH(QStringList, gerichte);
        QFETCH(QStringList, unterschied);
        // The dishes get PLUs 4711001 upward in the group Wein under Getränke, so 4711001 is
        // always the first dish.
        for (qsizetype i = 0; i < gerichte.size(); ++i)
            Datenbank::instanz().ausfuehren(
                QStringLiteral("INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, Stationsdrucker, "
                               "Bondrucker) VALUES (?, ?, '7,50', '19', 'Wein', 'Getränke', 0, 'kein Drucker', "
                               "'Thekendrucker')"),
                {QString::number(4711001 + i), gerichte.at(i)});
        hauptKlick(2);
        seite->rasterUeberfahren(1, 1); // an empty key
        // The right press makes the empty key current before the dialog is built.
        QTest::mousePress(seite->MSHFlexGrid1->viewport(), Qt::RightButton);
        seite->mnuWahltasten->hide();
        frmArtikelgruppetaste d;
        d.txtPLUSpeisekarte->setText(QStringLiteral("4711001"));
        d.cmdPfeil->click();
        const QString v = d.txtGerichtWahltaste->text();
        // The proposal must not simply be the full dish name.
        QVERIFY2(v != gerichte.first(), qPrintable(v));
        for (const QString &u : unterschied)
            QVERIFY2(v.contains(u), qPrintable(v));
        // And it stands whole on the key, where one distinguishing word is enough.
        if (unterschied.size() == 1)
                QVERIFY2(d.findChild<QLabel *>(QStringLiteral("lblPasst"))->text().startsWith(QStringLiteral("Steht ganz")),
                     qPrintable(v));
    }

    void tastendialog()
    {
        hauptKlick(2);
        seite->rasterUeberfahren(0, 2); // Cappuccino
        QTest::mousePress(seite->MSHFlexGrid1->viewport(), Qt::RightButton);
        seite->mnuWahltasten->hide();

        frmArtikelgruppetaste d;
        // The fields hold what the key shows: caption Cappuccino, PLU 31.
        d.txtGerichtWahltaste->setText(QStringLiteral("Cappuccino"));
        d.txtPLUWahltaste->setText(QStringLiteral("31"));
        // The menu-side dish name and the key's PLU cannot be typed into; only the dialog fills
        // them.
        QVERIFY(!d.txtGerichtSpeisekarte->isEnabled());
        QVERIFY(!d.txtPLUWahltaste->isEnabled());

        // The lookup runs on every change.
        d.txtPLUSpeisekarte->setText(QStringLiteral("999"));
        // An unknown PLU is reported inside the dish field itself, without a message box.
        QCOMPARE(d.txtGerichtSpeisekarte->text(), QStringLiteral("PLU ='999' ist nicht vorhanden"));
        // "=>" with that PLU raises one message and leaves the key's PLU at 31.
        d.cmdPfeil->click();
        QCOMPARE(Meldung::texte(),
                 QStringList{"Dieser 'PLU' ist nicht vorhanden. Bitte erstellen Sie zuerst eine neue PLU-Nummer!"});
        QCOMPARE(d.txtPLUWahltaste->text(), QStringLiteral("31"));
        Meldung::protokollLeeren();
        d.txtPLUSpeisekarte->clear();
        // An empty PLU field gets the same in-field text with nothing between the quotes, and "=>"
        // raises its own message.
        QCOMPARE(d.txtGerichtSpeisekarte->text(), QStringLiteral("PLU ='' ist nicht vorhanden"));
        d.cmdPfeil->click();
        QCOMPARE(Meldung::texte(), QStringList{"Das Feld 'PLU' ist Leer. Bitte wähllen Sie ein Gericht aus!"});

        // "=>" takes the dish; the key text can still be typed over; the colour chooser opens on &H80C0FF.
        d.txtPLUSpeisekarte->setText(QStringLiteral("18"));
        d.cmdPfeil->click();
        QCOMPARE(d.txtPLUWahltaste->text(), QStringLiteral("18"));
        // The caption taken over is the full dish name; the next line types over it.
        QCOMPARE(d.txtGerichtWahltaste->text(), QStringLiteral("Weißbier 0,5l"));
        d.txtGerichtWahltaste->setText(QStringLiteral("Weizen"));
        qint64 vorgabe = 0;
        Farbwahl::testAntwort([&](qint64 v) -> std::optional<qint64> {
            vorgabe = v;
            return 0x123456;
        });
        d.cmdFarbe->click();
        QCOMPARE(vorgabe, qint64(0x80C0FF));
        // Saves row 0 key 2 of Heißgetränke with the typed caption and the chosen colour; key 1,
        // Kaffee, stays.
        d.cmdSpeichern->click();
        QCOMPARE(taste("Heißgetränke", 0, 2), (QStringList{"Weizen", "18", QString::number(0x123456)}));
        QCOMPARE(taste("Heißgetränke", 0, 1).at(0), QStringLiteral("Kaffee"));
        QCOMPARE(seite->mshflgrdSchnellwahltaste->item(0, 2)->text(), QStringLiteral("Weizen"));

        // "Löschen" then "Speichern" stores an empty key without colour.
        d.cmdLoeschen->click();
        d.cmdSpeichern->click();
        QCOMPARE(taste("Heißgetränke", 0, 2), (QStringList{"", "", QString::number(KeineFarbe)}));
        // Text1 entry 2 is row 0 key 2.
        QCOMPARE(seite->Text1.at(2)->property("oleFarbe").toLongLong(), KeineFarbe);
    }

    // A long verdict (cut, no room for the dish, like another key) takes the room kept for it:
    // the dialog keeps its size, "Speichern" and "Beenden" stay where they were, the verdict is
    // read whole.
    void tastendialogBleibtStehen()
    {
        // One dish whose name is far longer than a key can show.
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, Stationsdrucker, "
                           "Bondrucker) VALUES ('47110815', ?, '39,00', '19', 'Wein', 'Getränke', 0, 'kein Drucker', "
                           "'Thekendrucker')"),
            {QStringLiteral("Menü 2021 für 2 Personen: 4 Gänge, 0,75 l Riserva 2019, 2 Espressi doppio, 1 Grappa 0,02 l")});
        hauptKlick(2);
        seite->rasterUeberfahren(0, 2); // Cappuccino, beside "Kaffee"
        QTest::mousePress(seite->MSHFlexGrid1->viewport(), Qt::RightButton);
        seite->mnuWahltasten->hide();
        frmArtikelgruppetaste d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Lets pending events and the layout settle, then returns the dialog's rect and the two
        // buttons' rects in dialog coordinates; equal lists mean nothing moved or resized.
        const auto stand = [&] {
            QCoreApplication::processEvents();
            d.layout()->activate();
            return QList<QRect>{d.rect(), QRect(d.cmdSpeichern->mapTo(&d, QPoint()), d.cmdSpeichern->size()),
                                QRect(d.cmdBeenden->mapTo(&d, QPoint()), d.cmdBeenden->size())};
        };
        d.txtGerichtWahltaste->setText(QStringLiteral("Grog"));
        // A short caption gives the short verdict, and its geometry is the reference.
        QCOMPARE(d.lblPasst->text(), QStringLiteral("Steht ganz auf der Taste."));
        const QList<QRect> kurz = stand();
        // "=>" finds no shorter caption for a name whose figures alone fill the key.
        d.txtPLUSpeisekarte->setText(QStringLiteral("47110815"));
        d.cmdPfeil->click();
        QCOMPARE(d.txtGerichtWahltaste->text(), d.txtGerichtSpeisekarte->text());
        QVERIFY2(d.lblPasst->text().startsWith(QStringLiteral("Kein kürzerer Text steht ganz auf der Taste")),
                 qPrintable(d.lblPasst->text()));
        QCOMPARE(stand(), kurz);
        // A heightForWidth within the label's height means the whole verdict fits without being
        // cut.
        QVERIFY(d.lblPasst->heightForWidth(d.lblPasst->width()) <= d.lblPasst->height());
        // Typed over, the usual verdict again; the same caption as the key beside: named.
        d.txtGerichtWahltaste->setText(d.txtGerichtWahltaste->text() + QStringLiteral(" "));
        QVERIFY(d.lblPasst->text().startsWith(QStringLiteral("Passt nicht ganz")));
        d.txtPLUWahltaste->setText(QStringLiteral("31"));
        // "Kaffee" is the caption of key 1 in the same row.
        d.txtGerichtWahltaste->setText(QStringLiteral("Kaffee"));
        QVERIFY2(d.lblPasst->text().contains(QStringLiteral("liest sich wie Taste")), qPrintable(d.lblPasst->text()));
        QCOMPARE(stand(), kurz);
        QVERIFY(d.lblPasst->heightForWidth(d.lblPasst->width()) <= d.lblPasst->height());
    }

    void artikelsuche()
    {
        frmArtikelgruppetaste d;
        Datenbank::instanz().ausfuehren(
            "INSERT INTO Warengruppe (WG, IDWG) VALUES ('Säfte', 'getränke'), ('Kuchen', ''), ('Bar', 'Getränke')");
        Datenbank::instanz().ausfuehren(
            "INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, WG) VALUES ('900', 'Keks', '0,50', 'Kuchen')");
        // Built with the key dialog as parent; taking a dish over writes PLU and name into that
        // dialog, as the end of the test checks.
        frmSpeisekarteSuchen s(&d);
        QTreeWidget *baum = s.TreeViewWarengruppe;
        // Two top-level nodes: drinks first, food second.
        QCOMPARE(baum->topLevelItemCount(), 2);
        QTreeWidgetItem *g = baum->topLevelItem(0);
        QTreeWidgetItem *sp = baum->topLevelItem(1);
        QStringList getraenke, speisen;
        for (int i = 0; i < g->childCount(); ++i)
            getraenke << g->child(i)->text(0);
        for (int i = 0; i < sp->childCount(); ++i)
            speisen << sp->child(i)->text(0);
        // Only the exact spelling makes a drink group.
        QCOMPARE(getraenke, (QStringList{"Alkoholfreie Getränke", "Bier", "Wein", "Heißgetränke", "Bar"}));
        QVERIFY(speisen.contains("Säfte") && speisen.contains("Kuchen") && speisen.contains("Extra"));

        s.TreeViewWarengruppe_NodeClick(sp->child(speisen.indexOf("Kuchen")));
        QTreeWidget *liste = s.ListViewArtikelgruppe;
        QCOMPARE(liste->topLevelItemCount(), 1);
        // The list shows the stored '0,50' as ",50", without the leading zero.
        QCOMPARE(liste->topLevelItem(0)->text(2), QStringLiteral(",50"));
        s.cmdUebernehmen->click();
        // Taking over with no dish selected only shows a message.
        QCOMPARE(Meldung::texte(), QStringList{"Bitte wähllen Sie ein Gericht aus"});

        s.TreeViewWarengruppe_NodeClick(g);
        // Clicking the drinks node itself lists no dishes.
        QCOMPARE(liste->topLevelItemCount(), 0);

        // Whole values without regard to case; a part finds nothing.
        s.txtSuchbegriff->setText(QStringLiteral("PILS 0,3L"));
        s.cmdSuchen->click();
        QCOMPARE(liste->topLevelItemCount(), 1);
        s.txtSuchbegriff->setText(QStringLiteral("Pils"));
        s.cmdSuchen->click();
        QCOMPARE(liste->topLevelItemCount(), 0);
        // A PLU is matched as well as a dish name: "110" finds Wiener Schnitzel.
        s.txtSuchbegriff->setText(QStringLiteral("110"));
        s.cmdSuchen->click();
        QCOMPARE(liste->topLevelItemCount(), 1);
        QCOMPARE(liste->topLevelItem(0)->text(1), QStringLiteral("Wiener Schnitzel"));
        QCOMPARE(liste->topLevelItem(0)->text(2), QStringLiteral("15,90"));

        liste->setCurrentItem(liste->topLevelItem(0));
        // The row is both made current and sent its click before taking over.
        s.ListViewArtikelgruppe_ItemClick(liste->topLevelItem(0));
        s.cmdUebernehmen->click();
        QCOMPARE(d.txtPLUSpeisekarte->text(), QStringLiteral("110"));
        QCOMPARE(d.txtGerichtSpeisekarte->text(), QStringLiteral("Wiener Schnitzel"));
    }

    void verschieben_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("reihe");
        QTest::addColumn<QStringList>("ergebnis");
        QTest::addColumn<QString>("meldung");
        // Worked example: key 1 (Getränke) goes to row 3. Heißgetränke and Speisen move up one row
        // each, and Desserts stays in row 4.
        QTest::newRow("nach unten") << 1 << "3"
                                    << QStringList{"Heißgetränke", "Speisen", "Getränke", "Desserts"} << "";
        QTest::newRow("nach oben") << 4 << "1"
                                   << QStringList{"Desserts", "Getränke", "Heißgetränke", "Speisen"} << "";
        QTest::newRow("letzte Reihe") << 2 << "4"
                                      << QStringList{"Getränke", "Speisen", "Desserts", "Heißgetränke"} << "";
        QTest::newRow("gleiche Reihe") << 2 << "2"
                                       << QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"} << "";
        // With four keys, row 5 is refused, as are a non-number and 0. Each leaves the order as it
        // was and shows one message.
        QTest::newRow("zu gross") << 2 << "5" << QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"}
                                  << "Anzahl der Hauptasten ist kleiner als 5";
        QTest::newRow("keine Zahl") << 2 << "x" << QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"}
                                    << "Bitte geben Sie als Reihe eine ganze Zahl von 1 bis 4 ein.";
        QTest::newRow("null") << 2 << "0" << QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"}
                              << "Bitte geben Sie als Reihe eine ganze Zahl von 1 bis 4 ein.";
    }
    void verschieben()
    {
        QFETCH(int, taste);
        QFETCH(QString, reihe);
        QFETCH(QStringList, ergebnis);
        QFETCH(QString, meldung);
        // Key 1 of Speisen's row 1, kept to show that moving main keys leaves the key rows
        // untouched.
        const QStringList tastenVorher = ::taste("Speisen", 1, 1);
        hauptKlick(taste);
        frmHaupttaste d;
        d.txtHaupttaste->setText(seite->VarWarengruppeAktuell.toString());
        d.txtReihe->setText(seite->VarcmdIndexAktuell.toString());
        d.txtReihe->setText(reihe);
        d.cmdSpeichern->click();
        QCOMPARE(knoepfe(seite), ergebnis);
        QCOMPARE(Meldung::texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QStringList reihen;
        // After every move the rows are renumbered 1..4 in the new order.
        for (int i = 1; i <= 4; ++i)
            reihen << ergebnis.at(i - 1) + '@' + QString::number(i);
        QCOMPARE(haupttasten(), reihen);
        QCOMPARE(::taste("Speisen", 1, 1), tastenVorher);
        // 4 main keys × 6 rows: no key row added or lost.
        QCOMPARE(anzahl("SELECT COUNT(*) FROM ArtikelTasten"), 24);
    }

    void verschiebenHinUndZurueck()
    {
        hauptKlick(1);
        frmHaupttaste d;
        // The dialog opens with focus on "Beenden".
        QVERIFY(d.cmdBeenden->hasFocus() || d.focusWidget() == d.cmdBeenden);
        d.txtHaupttaste->setText(QStringLiteral("Getränke"));
        d.txtReihe->setText(QStringLiteral("4"));
        d.cmdSpeichern->click();
        // After a save, "Speichern" stays disabled until a field changes.
        QVERIFY(!d.cmdSpeichern->isEnabled());
        QCOMPARE(knoepfe(seite), (QStringList{"Heißgetränke", "Speisen", "Desserts", "Getränke"}));
        // The moved key has a new ID: the order screen lists it last.
        QCOMPARE(Datenbank::instanz().wert("SELECT WG FROM WarengruppeTasten ORDER BY ID DESC").toString(),
                 QStringLiteral("Getränke"));
        d.txtReihe->setText(QStringLiteral("1"));
        QVERIFY(d.cmdSpeichern->isEnabled());
        d.cmdSpeichern->click();
        QCOMPARE(knoepfe(seite), (QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"}));
        d.txtHaupttaste->clear();
        d.cmdSpeichern->click();
        // An empty caption is refused with a message.
        QCOMPARE(Meldung::texte(), QStringList{"Das Feld darf nicht Leer sein"});
    }

    void verschiebenMitLuecken()
    {
        // Rows with gaps and repeats from an older database: no key is lost or doubled.
        Datenbank &db = Datenbank::instanz();
        // Rows become Getränke 1, Heißgetränke 2, Speisen 2 and Desserts 7, a gap and a repeat.
        db.ausfuehren("UPDATE WarengruppeTasten SET Tastenreihe = 7 WHERE WG = 'Desserts'");
        db.ausfuehren("UPDATE WarengruppeTasten SET Tastenreihe = 2 WHERE WG = 'Speisen'");
        seite->HaupttastenAktualliseren();
        // Ties in the row keep ID order, so the buttons show in the same order as before.
        QCOMPARE(knoepfe(seite), (QStringList{"Getränke", "Heißgetränke", "Speisen", "Desserts"}));
        hauptKlick(4);
        frmHaupttaste d;
        d.txtHaupttaste->setText(QStringLiteral("Desserts"));
        d.txtReihe->setText(QStringLiteral("2"));
        d.cmdSpeichern->click();
        // Moving Desserts to row 2 renumbers all four keys 1..4, with none lost or doubled.
        QCOMPARE(haupttasten(), (QStringList{"Getränke@1", "Desserts@2", "Heißgetränke@3", "Speisen@4"}));
    }
};

// QTEST_MAIN runs the slots in declaration order, each between init and cleanup.
QTEST_MAIN(TstDirektwahl)
#include "tst_direktwahl.moc"
