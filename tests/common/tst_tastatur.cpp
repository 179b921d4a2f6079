/*
 * Checks the keyboard poll (Tastatur) against real key events sent through a window holding one
 * line edit, then the colour translation in Farben and modMenuColor, twip and pixel conversion in
 * Masse, and window pinning in mdlAPI. Tastatur::einrichten() runs once before the window is
 * built. Each test then gets a fresh Abfragetakt, an empty field and an emptied queue, so nothing
 * typed in one test reaches the next. Keys go through QTest to the window handle, and the recorded
 * codes are drained with naechsteTaste over a scan list until it returns nothing. Tests that move
 * focus or activation give it back to the field so later tests still type into it.
 */
#include "Abfragetakt.h"
#include "common/Farben.h"
#include "common/Masse.h"
#include "common/modMenuColor.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "shell/mdlAPI.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// The scan list of the pollers: every code from 48 to 90 by itself and plus 48, then the named
// keys and the function keys.
QVector<int> abfrageliste()
{
    QVector<int> liste;
    // Worked example: c = 55 adds 55 and 103, the codes the tests expect for the top-row 7 and the
    // keypad 7. So 48..57 also cover the keypad digits 96..105, and 58 and 62 add 106 and 110.
    for (int c = 48; c <= 90; ++c)
        liste << c << c + 48;
    // A code left out of this list is dropped by the poll rather than kept, as
    // fremdeCodesFallenWeg shows, so every code a test expects must appear here.
    liste << 8 << 9 << 13 << 16 << 17 << 18 << 19 << 27 << 33 << 34 << 35 << 36 << 37 << 38 << 39
          << 40 << 44 << 45 << 46 << 144 << 145;
    for (int c = 112; c <= 127; ++c)
        liste << c;
    return liste;
}

// Calls naechsteTaste until it yields an empty optional. Each call removes one code, so the vector
// holds every pending code in the order the poll hands them out, and the queue is empty
// afterwards.
QVector<int> alleWartenden(const QVector<int> &liste)
{
    QVector<int> codes;
    while (auto code = Tastatur::naechsteTaste(liste))
        codes << *code;
    return codes;
}

// One scripted key for the reihenfolge rows. Braces that give only a key, or a key and modifiers,
// make a Klick, so {Qt::Key_NumLock} is a plain press and release with no modifier.
struct Taste {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    enum Art { Klick, Druck, Wiederholung, Loslassen } art = Klick;
};

} // namespace

// Needed so QTest::addColumn and QFETCH accept a vector of Taste as a data column.
Q_DECLARE_METATYPE(QVector<Taste>)

class TstTastatur : public QObject
{
    Q_OBJECT

    QWidget fenster;
    // Owned by fenster through its parent, created once in initTestCase and kept for every test.
    QLineEdit *feld = nullptr;
    std::unique_ptr<Abfragetakt> takt; // the recording window moves only when a test says so

    // Events go to the QWindow rather than to a widget, so they pass through the application's
    // normal delivery and reach whichever widget has focus.
    QWindow *handle() { return fenster.windowHandle(); }

    // Klick sends press and release through QTest::keyClick. The other kinds build a single event
    // with simulateEvent, whose last argument marks an auto-repeat. The text is the key's ASCII
    // character when QTest knows one, e.g. "5" for Key_5, otherwise empty, as for Enter.
    void senden(const Taste &t)
    {
        const QString text = QTest::keyToAscii(t.key) ? QString(QChar(QTest::keyToAscii(t.key))) : QString();
        switch (t.art) {
        case Taste::Klick: QTest::keyClick(handle(), t.key, t.mods); break;
        case Taste::Druck: QTest::simulateEvent(handle(), true, t.key, t.mods, text, false); break;
        case Taste::Wiederholung: QTest::simulateEvent(handle(), true, t.key, t.mods, text, true); break;
        case Taste::Loslassen: QTest::simulateEvent(handle(), false, t.key, t.mods, text, false); break;
        }
    }

private slots:
    void initTestCase()
    {
        // Runs before any widget exists and before any key is sent.
        Tastatur::einrichten();
        feld = new QLineEdit(&fenster);
        feld->setObjectName("feld");
        (new QVBoxLayout(&fenster))->addWidget(feld);
        fenster.show();
        fenster.activateWindow();
        // The tests compare the field's text, so the window must be active before keys are sent;
        // the test case stops here if activation fails.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        feld->setFocus();
    }

    void init()
    {
        // A new Abfragetakt per test, so a vergehen() in one test does not carry into the next.
        takt = std::make_unique<Abfragetakt>();
        feld->clear();
        // Besides dropping what is pending, this starts the recording window afresh, as
        // ohneAbfrageNichtsGemerkt shows.
        Tastatur::leeren();
    }
    void cleanup() { takt.reset(); }

    void tastencode_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("code");  // -1: not recorded
        QTest::addColumn<QString>("imFeld");
        const int kp = Qt::KeypadModifier;
        // Worked example: the keypad 7 gives 103 (55 + 48) while the top-row 7 gives 55. Enter on
        // either block gives 13. imFeld is compared in lower case, so the letter row expects "t".
        QTest::newRow("Ziffernblock 7") << int(Qt::Key_7) << kp << 103 << "7";
        QTest::newRow("Ziffernblock 0") << int(Qt::Key_0) << kp << 96 << "0";
        QTest::newRow("Ziffernblock 9") << int(Qt::Key_9) << kp << 105 << "9";
        QTest::newRow("obere Reihe 7") << int(Qt::Key_7) << 0 << 55 << "7";
        QTest::newRow("obere Reihe 0") << int(Qt::Key_0) << 0 << 48 << "0";
        QTest::newRow("Ziffernblock Enter") << int(Qt::Key_Enter) << kp << 13 << "";
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13 << "";
        QTest::newRow("Ziffernblock *") << int(Qt::Key_Asterisk) << kp << 106 << "*";
        QTest::newRow("Ziffernblock Komma") << int(Qt::Key_Period) << kp << 110 << ".";
        QTest::newRow("Entf") << int(Qt::Key_Delete) << 0 << 46 << "";
        QTest::newRow("Buchstabe") << int(Qt::Key_T) << 0 << 84 << "t";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 27 << "";
        QTest::newRow("Pfeil links") << int(Qt::Key_Left) << 0 << 37 << "";
        QTest::newRow("Pfeil runter") << int(Qt::Key_Down) << 0 << 40 << "";
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112 << "";
        // NumLock is sent, yet nothing is expected from the poll, and the field stays empty.
        QTest::newRow("NumLock") << int(Qt::Key_NumLock) << 0 << -1 << "";
    }

    // A real key event through the window: the poll sees its code once and the focused field
    // still gets the key.
    void tastencode()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, code);
        QFETCH(QString, imFeld);
        QTest::keyClick(handle(), Qt::Key(key), Qt::KeyboardModifiers(mods));
        // A code of -1 becomes an empty expectation, as in the NumLock row.
        const QVector<int> erwartet = code < 0 ? QVector<int>{} : QVector<int>{code};
        // Draining the whole queue also shows the click is counted once, not once for the press
        // and again for the release.
        QCOMPARE(alleWartenden(abfrageliste()), erwartet);
        // toLower keeps the comparison independent of the case of the text QTest puts into the
        // event.
        QCOMPARE(feld->text().toLower(), imFeld);
    }

    void reihenfolge_data()
    {
        QTest::addColumn<QVector<Taste>>("tasten");
        QTest::addColumn<QVector<int>>("codes");
        const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
        QTest::newRow("7 vor 1 bleibt 71")
            << QVector<Taste>{{Qt::Key_7, kp}, {Qt::Key_1, kp}} << QVector<int>{103, 97};
        // Worked example: 2, *, 1, 7 and Enter on the keypad come out as 98, 106, 97, 103, 13, in
        // typing order.
        QTest::newRow("2 x 17 Enter")
            << QVector<Taste>{{Qt::Key_2, kp}, {Qt::Key_Asterisk, kp}, {Qt::Key_1, kp}, {Qt::Key_7, kp},
                              {Qt::Key_Enter, kp}}
            << QVector<int>{98, 106, 97, 103, 13};
        QTest::newRow("gleiche Taste zweimal")
            << QVector<Taste>{{Qt::Key_4, kp}, {Qt::Key_4, kp}} << QVector<int>{100, 100};
        // Only the first press counts. Auto-repeated presses and the release add nothing, so four
        // events yield the single 101.
        QTest::newRow("Wiederholung zaehlt nicht")
            << QVector<Taste>{{Qt::Key_5, kp, Taste::Druck}, {Qt::Key_5, kp, Taste::Wiederholung},
                              {Qt::Key_5, kp, Taste::Wiederholung}, {Qt::Key_5, kp, Taste::Loslassen}}
            << QVector<int>{101};
        // The held 3 is recorded at its press, before the 8. Its later repeat adds no second 99.
        QTest::newRow("gehalten, dabei andere Taste")
            << QVector<Taste>{{Qt::Key_3, kp, Taste::Druck}, {Qt::Key_8, kp},
                              {Qt::Key_3, kp, Taste::Wiederholung}, {Qt::Key_3, kp, Taste::Loslassen}}
            << QVector<int>{99, 104};
        // The NumLock clicks themselves yield nothing; only the keypad 1 between them is recorded.
        QTest::newRow("NumLock um Ziffernblock-Taste")
            << QVector<Taste>{{Qt::Key_NumLock}, {Qt::Key_1, kp}, {Qt::Key_NumLock}} << QVector<int>{97};
        // With the Shift modifier set, QTest presses Shift as its own key before the letter, so 16
        // comes before 84.
        QTest::newRow("Umschalt vor dem Buchstaben")
            << QVector<Taste>{{Qt::Key_T, Qt::ShiftModifier}} << QVector<int>{16, 84};
    }

    // Presses made between two ticks come out one by one in the order they were typed; a tap
    // already released by then still counts.
    void reihenfolge()
    {
        QFETCH(QVector<Taste>, tasten);
        QFETCH(QVector<int>, codes);
        for (const Taste &t : tasten)
            senden(t);
        QCOMPARE(alleWartenden(abfrageliste()), codes);
    }

    void eineTasteJeAbfrage()
    {
        QTest::keyClick(handle(), Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(handle(), Qt::Key_2, Qt::KeypadModifier);
        // Two presses wait. The first poll hands out only the earlier one, and wartend() counts
        // the one left.
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::optional<int>(97));
        QCOMPARE(Tastatur::wartend(), 1);
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::optional<int>(98));
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::nullopt);
    }

    void fremdeCodesFallenWeg()
    {
        const QVector<int> nurZiffernblock{96, 97, 98, 99, 100, 101, 102, 103, 104, 105};
        QTest::keyClick(handle(), Qt::Key_Q);
        QTest::keyClick(handle(), Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(handle(), Qt::Key_Escape);
        // Q and Escape are not in the list. The poll hands out the keypad 2 and drops the other
        // two instead of keeping them for a later poll with a wider list, so nothing is left
        // waiting.
        QCOMPARE(Tastatur::naechsteTaste(nurZiffernblock), std::optional<int>(98));
        QCOMPARE(Tastatur::naechsteTaste(nurZiffernblock), std::nullopt);
        QCOMPARE(Tastatur::wartend(), 0);
    }

    // Nothing typed while no poller runs (the sign-in field) reaches a poller that starts later:
    // presses count up to `pause` ms after the last poll.
    void ohneAbfrageNichtsGemerkt()
    {
        // Exactly pause ms after the last poll (the leeren() in init), a press is still recorded:
        // the bound is inclusive.
        takt->vergehen(Tastatur::pause);
        QTest::keyClick(handle(), Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(Tastatur::wartend(), 1);
        // Taking it is a poll: the window starts again.
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::optional<int>(99));

        // One millisecond past the bound, presses are no longer recorded but still reach the
        // field. The field now shows the earlier 3 and this 1; Enter adds no text.
        takt->vergehen(Tastatur::pause + 1);
        QTest::keyClick(handle(), Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(handle(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(feld->text(), QString("31"));
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::nullopt);
        // Polling again: recorded from now on.
        QTest::keyClick(handle(), Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::optional<int>(98));

        // leeren() starts the window as a poll does.
        takt->vergehen(Tastatur::pause + 1);
        Tastatur::leeren();
        QTest::keyClick(handle(), Qt::Key_4, Qt::KeypadModifier);
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::optional<int>(100));
    }

    // On a busy machine a poll timer's tick can come long after `pause`: while the timer is
    // switched on, a press is kept however late the tick; once it is off, none is.
    void spaeterTaktVerliertNichts()
    {
        // The timer is only registered with AbfrageEin and never started. Being switched on is
        // enough to keep presses however long past pause.
        QTimer abfrage;
        abfrage.setInterval(50);
        mdlAPI::AbfrageEin(&abfrage);
        // Ten windows' worth of time, which would drop presses if the timer were not registered.
        takt->vergehen(10 * Tastatur::pause);
        QTest::keyClick(handle(), Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(handle(), Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(alleWartenden(abfrageliste()), (QVector<int>{97, 98}));

        mdlAPI::AbfrageAus(&abfrage);
        // With the timer switched off, the usual bound applies again.
        takt->vergehen(Tastatur::pause + 1);
        QTest::keyClick(handle(), Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(Tastatur::wartend(), 0);
    }

    void leerenVergisst()
    {
        QTest::keyClick(handle(), Qt::Key_6, Qt::KeypadModifier);
        Tastatur::leeren();
        QCOMPARE(Tastatur::naechsteTaste(abfrageliste()), std::nullopt);
    }

    // A key that the focused widget ignores travels on to its parents: still one press.
    void weitergabeZaehltEinmal()
    {
        // Parented to fenster and placed in its layout, so the button's parent chain leads to the
        // field's window.
        auto *knopf = new QPushButton("x", &fenster);
        fenster.layout()->addWidget(knopf);
        knopf->setFocus();
        QTest::keyClick(handle(), Qt::Key_9, Qt::KeypadModifier);
        // A push button does not use the keypad 9, so the event travels on to its parents, and the
        // poll still records 105 only once.
        QCOMPARE(alleWartenden(abfrageliste()), QVector<int>{105});
        // Deleting the button and giving focus back keeps later tests typing into feld.
        delete knopf;
        feld->setFocus();
    }

    // What was typed into a dialog stays the dialog's: the screen polling behind it gets none of
    // it, also when the dialog has closed before the screen's tick.
    void tastenDesDialogsBleibenBeimDialog()
    {
        // A second top-level window with its own field plays the dialog. It must be active before
        // keys are sent to its handle.
        QWidget dialog;
        auto *pin = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(pin);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        pin->setFocus();
        QTest::keyClick(dialog.windowHandle(), Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        // Closed before the main window's poll runs, the case the comment above describes.
        dialog.hide();
        QTest::keyClick(handle(), Qt::Key_7, Qt::KeypadModifier);
        QCOMPARE(pin->text(), QString("1"));
        QVector<int> gelesen;
        // TastenAbfragen hands the pending codes for feld to the callback. Only the 7 typed into
        // the main window arrives, and nothing stays waiting.
        mdlAPI::TastenAbfragen(feld, [&](int code, const QString &) {
            gelesen << code;
            return false;
        });
        QCOMPARE(gelesen, QVector<int>{103});
        QCOMPARE(Tastatur::wartend(), 0);
        // Gives the main window back its activation so later key events reach feld.
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
    }

    void farben_data()
    {
        QTest::addColumn<qint64>("ole");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("Taste normal") << qint64(0x80000002) << QColor(153, 180, 209);
        QTest::newRow("Hintergrund") << qint64(0x80000003) << QColor(191, 205, 219);
        // -2147483633 is 0x8000000F read as a signed 32-bit value, and it must resolve exactly
        // like its unsigned form.
        QTest::newRow("Schaltflaeche vorzeichenbehaftet") << qint64(-2147483633) << QColor(240, 240, 240);
        // Worked example for a plain value: 0x80C0FF is read from the low byte up as red 0xFF,
        // green 0xC0 and blue 0x80, giving (255, 192, 128). Likewise 255 alone is pure red, and
        // 0xFFFF is red plus green.
        QTest::newRow("unter der Maus") << qint64(0x80C0FF) << QColor(255, 192, 128);
        QTest::newRow("gewaehlt") << qint64(0x46A3FF) << QColor(255, 163, 70);
        QTest::newRow("rot") << qint64(255) << QColor(255, 0, 0);
        QTest::newRow("gelb") << qint64(0xFFFF) << QColor(255, 255, 0);
        // An unknown system entry and a palette index both resolve to black.
        QTest::newRow("unbekannte Systemfarbe") << qint64(0x800000FF) << QColor(0, 0, 0);
        QTest::newRow("Palettenindex") << qint64(0x01000005) << QColor(0, 0, 0);
    }

    void farben()
    {
        QFETCH(qint64, ole);
        QFETCH(QColor, farbe);
        QCOMPARE(Farben::ole(ole), farbe);
        // TranslateColor must give the plain RGB value of the resolved colour, so system entries
        // come back as their current RGB, not as the entry.
        QCOMPARE(modMenuColor::TranslateColor(ole), Farben::oleWert(farbe));
        // Only plain RGB values (no system entry, top byte zero) must survive the round trip
        // unchanged; e.g. 0x46A3FF resolves to (255, 163, 70) and back to 0x46A3FF.
        if (!Farben::istSystemfarbe(ole) && (quint32(ole) >> 24) == 0)
            QCOMPARE(Farben::oleWert(farbe), ole);
    }

    void hintergrund_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<qint64>("ole");
        // Each kind starts from Farben::Schaltflaeche, which hintergrund() checks before any
        // colour is set.
        QTest::newRow("Taste") << "QPushButton" << qint64(0x80000002);
        QTest::newRow("Taste unter der Maus") << "QPushButton" << qint64(0x80C0FF);
        QTest::newRow("Bezeichnung") << "QLabel" << qint64(0x80000004);
        QTest::newRow("Rahmen") << "QFrame" << qint64(0x80000003);
        QTest::newRow("Menu") << "QMenu" << qint64(0x80000016);
    }

    // The colour shows exactly as given (Fusion lightens palette colours on buttons), and the
    // value is kept as it was given.
    void hintergrund()
    {
        QFETCH(QString, art);
        QFETCH(qint64, ole);
        QWidget w;
        QWidget *ziel = nullptr;
        if (art == "QPushButton")
            ziel = new QPushButton("Taste", &w);
        else if (art == "QLabel")
            ziel = new QLabel("Text", &w);
        else if (art == "QFrame")
            ziel = new QFrame(&w);
        else
            ziel = new QMenu(&w);
        // A menu has no size until it has an entry. The other widgets get a fixed 120 x 60 so the
        // grab has pixels.
        if (auto *menu = qobject_cast<QMenu *>(ziel))
            menu->addAction("Eintrag");
        else
            ziel->setGeometry(0, 0, 120, 60);
        QCOMPARE(Farben::hintergrundVon(ziel), Farben::Schaltflaeche);
        Farben::hintergrund(ziel, ole);
        // hintergrundVon must return the value exactly as it was passed, system entries included,
        // not the resolved colour.
        QCOMPARE(Farben::hintergrundVon(ziel), ole);
        // Polishing applies the style before the grab, so the sampled pixel shows the final
        // colour.
        ziel->ensurePolished();
        const auto farbeImBild = [ziel] {
            const QImage bild = ziel->grab().toImage();
            // Samples 8 px inside the right edge at mid height, away from a centred caption.
            // name() compares as #rrggbb, so alpha plays no part.
            return bild.pixelColor(bild.width() - 8, bild.height() / 2).name();
        };
        QCOMPARE(farbeImBild(), Farben::ole(ole).name());
        // A key changes colour many times.
        Farben::hintergrund(ziel, Farben::TasteGewaehlt);
        QCOMPARE(farbeImBild(), Farben::ole(Farben::TasteGewaehlt).name());
    }

    // A pane's colour does not spread to the keys on it.
    void hintergrundNichtAufKinder()
    {
        QFrame pane;
        auto *knopf = new QPushButton(&pane);
        knopf->setGeometry(0, 0, 80, 40);
        // The pixel at the button's centre before the pane is coloured must be unchanged after
        // Farben::hintergrund on the pane.
        const QColor vorher = knopf->grab().toImage().pixelColor(40, 20);
        Farben::hintergrund(&pane, 255);
        QCOMPARE(knopf->grab().toImage().pixelColor(40, 20), vorher);
    }

    void masse()
    {
        Masse::dpiSetzen(96);
        // 1440 / 96 = 15 twips per pixel. 1212 / 15 = 80.8 rounds to 81, and 40 px are 600 twips.
        QCOMPARE(Masse::twipsProPixel(), 15.0);
        QCOMPARE(Masse::px(1212), 81);
        QCOMPARE(Masse::twips(40), 600.0);
        // Neighbours stay flush although each width alone rounds differently.
        const QRect links = Masse::px(0, 0, 1007, 240);
        // Worked example: 1007 twips are 67.13 px and 2014 twips are 134.27 px. Converting each
        // edge rather than each width gives pixels 0..66 and 67..133, so the two rects meet and
        // the right one ends where px(2014) = 134 begins.
        const QRect rechts = Masse::px(1007, 0, 1007, 240);
        QCOMPARE(links.right() + 1, rechts.left());
        QCOMPARE(rechts.right() + 1, Masse::px(2014));
        Masse::dpiSetzen(120);
        // At 120 dpi a pixel is 12 twips, so 1440 twips are 120 px.
        QCOMPARE(Masse::px(1440), 120);
        Masse::dpiSetzen(0);
    }

    void menuFarben()
    {
        QMainWindow ohneLeiste;
        // Without a menu bar the count is -1 and SetMenuColor refuses. The check after it shows
        // neither call created a bar, which QMainWindow::menuBar() would do on demand.
        QCOMPARE(modMenuColor::GetMenuItemCountOf(&ohneLeiste), -1);
        QVERIFY(!modMenuColor::SetMenuColor(2, &ohneLeiste, 0x80000016, 1, false));
        QVERIFY(ohneLeiste.menuWidget() == nullptr);

        QMainWindow haupt;
        QMenu *menu = haupt.menuBar()->addMenu("MENU");
        QMenu *unter = menu->addMenu("unter");
        // Counts the bar's top-level menus only; the submenu adds nothing.
        QCOMPARE(modMenuColor::GetMenuItemCountOf(&haupt), 1);

        // With the last argument false, only the menu at index 1 changes. Its submenu keeps
        // Schaltflaeche and is painted in another colour.
        QVERIFY(modMenuColor::SetMenuColor(2, &haupt, 0x80000016, 1, false));
        QCOMPARE(Farben::hintergrundVon(menu), qint64(0x80000016));
        QCOMPARE(Farben::hintergrundVon(unter), Farben::Schaltflaeche);
        unter->addAction("Eintrag");
        const auto farbeVon = [](QMenu *m) { return m->grab().toImage().pixelColor(m->width() - 8, m->height() / 2); };
        QVERIFY(farbeVon(unter) != Farben::ole(0x80000016));
        // With true, the colour reaches the submenu, both as the stored value and on screen.
        QVERIFY(modMenuColor::SetMenuColor(2, &haupt, 0x80000016, 1, true));
        QCOMPARE(Farben::hintergrundVon(unter), qint64(0x80000016));
        QCOMPARE(farbeVon(unter), Farben::ole(0x80000016));

        // Indexes past the count (2 with one menu) or below 0 are refused and leave the bar as it
        // was.
        QVERIFY(!modMenuColor::SetMenuColor(2, &haupt, 255, 2, false));
        QVERIFY(!modMenuColor::SetMenuColor(2, &haupt, 255, -1, false));
        QCOMPARE(Farben::hintergrundVon(haupt.menuBar()), Farben::Schaltflaeche);
        // Index 0 is the menu bar itself.
        QVERIFY(modMenuColor::SetMenuColor(2, &haupt, 255, 0, true));
        QCOMPARE(Farben::hintergrundVon(haupt.menuBar()), qint64(255));
        // Mode 1 also colours index 0, replacing the value set in mode 2.
        QVERIFY(modMenuColor::SetMenuColor(1, &haupt, 0xFF00, 0, false));
        QCOMPARE(Farben::hintergrundVon(haupt.menuBar()), qint64(0xFF00));
        // System menu and unknown modes change nothing and still answer true.
        QVERIFY(modMenuColor::SetMenuColor(3, &haupt, 0xFFFF, 0, false));
        QVERIFY(modMenuColor::SetMenuColor(7, &haupt, 0xFFFF, 1, false));
        QCOMPARE(Farben::hintergrundVon(menu), qint64(0x80000016));
        QCOMPARE(Farben::hintergrundVon(haupt.menuBar()), qint64(0xFF00));
    }

    void fensterFixieren()
    {
        QWidget haupt;
        // Removes minimise and maximise from the title bar and keeps close. It pins both minimum
        // and maximum size to the primary screen's full geometry, so the window cannot be resized.
        mdlAPI::FensterFixieren(&haupt);
        const Qt::WindowFlags f = haupt.windowFlags();
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
        const QSize schirm = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(haupt.minimumSize(), schirm);
        QCOMPARE(haupt.maximumSize(), schirm);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots in declaration
// order.
QTEST_MAIN(TstTastatur)
#include "tst_tastatur.moc"
