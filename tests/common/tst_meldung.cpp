#include "common/Eingabesperre.h"
#include "common/Meldung.h"
#include "common/Steuerelemente.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <QColorDialog>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Qt's own dialogs speak German once the translations are loaded.
class TestMeldung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Meldung::deutschEinrichten()); }

    void standardKnoepfe()
    {
        QMessageBox frage(QMessageBox::NoIcon, "Pelde", "Text", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(frage.button(QMessageBox::Yes)->text(), QString("&Ja"));
        QCOMPARE(frage.button(QMessageBox::No)->text(), QString("&Nein"));

        QInputDialog eingabe;
        eingabe.setLabelText("Nr.");
        eingabe.show();
        QStringList texte;
        for (const QPushButton *k : eingabe.findChildren<QPushButton *>())
            texte << k->text();
        QVERIFY2(texte.contains("Abbrechen"), qPrintable(texte.join('|')));

        QColorDialog farbe;
        QVERIFY2(!farbe.windowTitle().contains("Select"), qPrintable(farbe.windowTitle()));
        texte.clear();
        for (const QPushButton *k : farbe.findChildren<QPushButton *>())
            texte << k->text();
        QVERIFY2(texte.contains("Abbrechen") && !texte.join('|').contains("Custom"), qPrintable(texte.join('|')));
    }

    // A message's "OK" and the voucher's entry field and keys: each a finger high.
    void fingerHoch()
    {
        const int finger = Steuerelemente::zeilenhoehe();
        QStringList zu_niedrig;
        int gesehen = 0;
        const auto pruefen = [&] {
            QTimer::singleShot(0, [&] {
                QWidget *d = QApplication::activeModalWidget();
                if (!d)
                    return;
                ++gesehen;
                for (const QWidget *w : d->findChildren<QWidget *>())
                    if ((qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w))
                        && w->isVisible() && w->height() < finger)
                        zu_niedrig << QString("%1 \"%2\": %3").arg(d->metaObject()->className(),
                                                                     w->property("text").toString())
                                          .arg(w->height());
                qobject_cast<QDialog *>(d)->reject();
            });
        };
        pruefen();
        Meldung::hinweis(QStringLiteral("Gutschein"));
        pruefen();
        Meldung::eingabe(QStringLiteral("Gutscheinnummer"));
        QCOMPARE(gesehen, 2);
        QVERIFY2(zu_niedrig.isEmpty(), qPrintable(zu_niedrig.join('\n')));
    }

    // A notice that must be read takes no key or touch in its first half second from its showing
    // (typed ahead, it would close unread), and then does; what it refused it names, after what
    // was typed ahead before it came up. The clock is the test's.
    void lesefrist_data()
    {
        QTest::addColumn<int>("nach");       // ms after the showing
        QTest::addColumn<QString>("eingabe"); // "Enter", "Esc" or "Berührung" of "OK"
        QTest::addColumn<bool>("geschlossen");
        QTest::newRow("Enter sofort") << 0 << "Enter" << false;
        QTest::newRow("Enter kurz vor Ablauf") << Lesefrist::Dauer - 1 << "Enter" << false;
        QTest::newRow("Enter nach Ablauf") << Lesefrist::Dauer << "Enter" << true;
        QTest::newRow("Esc sofort") << 0 << "Esc" << false;
        QTest::newRow("Berührung sofort") << 0 << "Berührung" << false;
        QTest::newRow("Berührung nach Ablauf") << Lesefrist::Dauer << "Berührung" << true;
    }

    void lesefrist()
    {
        QFETCH(int, nach);
        QFETCH(QString, eingabe);
        QFETCH(bool, geschlossen);
        qint64 jetzt = 100000;
        Lesefrist::uhrSetzen([&jetzt] { return jetzt; });
        bool gesehen = false, offen = false, spaeterZu = false;
        QString text;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            gesehen = true;
            jetzt += nach;
            QWindow *fenster = box->windowHandle();
            if (eingabe == QLatin1String("Enter")) {
                QTest::keyClick(fenster, Qt::Key_Enter, Qt::KeypadModifier);
            } else if (eingabe == QLatin1String("Esc")) {
                QTest::keyClick(fenster, Qt::Key_Escape);
            } else {
                QAbstractButton *ok = box->button(QMessageBox::Ok);
                QTest::mouseClick(fenster, Qt::LeftButton, Qt::NoModifier, ok->mapTo(box, ok->rect().center()));
            }
            offen = box->isVisible();
            text = box->text();
            if (offen) {
                // Read: the same key now closes it.
                jetzt += Lesefrist::Dauer;
                QTest::keyClick(fenster, Qt::Key_Enter, Qt::KeypadModifier);
                spaeterZu = !box->isVisible();
                if (box->isVisible())
                    box->reject();
            }
        });
        Meldung::hinweisGelesen(QStringLiteral("Tisch 13 gibt es in der Station „Gastraum“ nicht."),
                                {QStringLiteral("Ziffer"), QStringLiteral("Enter")});
        Lesefrist::uhrSetzen({});
        QVERIFY(gesehen);
        QCOMPARE(!offen, geschlossen);
        const QString vorher = QStringLiteral("Tisch 13 gibt es in der Station „Gastraum“ nicht.\n\nGetippt, bevor dieser "
                                              "Hinweis zu lesen war, und nicht angenommen: 1\u00A0Ziffer, Enter%1. Bitte nach "
                                              "„OK“ noch einmal eingeben.");
        if (geschlossen) {
            QCOMPARE(text, vorher.arg(QString()));
        } else {
            QCOMPARE(text, vorher.arg(QStringLiteral(", ") + eingabe));
            QVERIFY(spaeterZu);
        }
    }

    // Under a Lesepflicht every notice must be read, an error too, its title and symbol kept: the
    // keys its `vorher` gives are named, an Enter at once is refused, and `nachher` runs once it
    // is closed. Where `vorher` gives nothing, the notice is an ordinary one that Enter closes.
    void lesepflicht_data()
    {
        QTest::addColumn<bool>("pflicht");
        QTest::newRow("Tasten vorgetippt") << true;
        QTest::newRow("Bildschirm nimmt keine Tasten") << false;
    }

    void lesepflicht()
    {
        QFETCH(bool, pflicht);
        qint64 jetzt = 100000;
        Lesefrist::uhrSetzen([&jetzt] { return jetzt; });
        int vorher = 0, nachher = 0, nachherUnterDemHinweis = -1;
        bool offen = false;
        QString titel, text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            nachherUnterDemHinweis = nachher;
            QTest::keyClick(box->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
            offen = box->isVisible();
            titel = box->windowTitle();
            symbol = box->icon();
            text = box->text();
            box->reject();
        });
        {
            const Meldung::Lesepflicht lesepflicht(
                [&]() -> std::optional<QStringList> {
                    ++vorher;
                    if (!pflicht)
                        return std::nullopt;
                    return QStringList{QStringLiteral("Ziffer")};
                },
                [&] { ++nachher; });
            Meldung::hinweis(QStringLiteral("Fehlernummer 6\nÜberlauf"), QStringLiteral("Fehler"), Meldung::Symbol::Kritisch);
        }
        Lesefrist::uhrSetzen({});
        QCOMPARE(vorher, 1);
        QCOMPARE(nachherUnterDemHinweis, 0);
        QCOMPARE(nachher, pflicht ? 1 : 0);
        QCOMPARE(offen, pflicht);
        QCOMPARE(titel, QString("Fehler"));
        QCOMPARE(symbol, QMessageBox::Critical);
        QCOMPARE(text, pflicht ? QString("Fehlernummer 6\nÜberlauf\n\nGetippt, bevor dieser Hinweis zu lesen war, und nicht "
                                         "angenommen: 1\u00A0Ziffer, Enter. Bitte nach „OK“ noch einmal eingeben.")
                               : QString("Fehlernummer 6\nÜberlauf"));
    }

    // A command in a message (the lock file's chown) stands on one line, whole: the box is as
    // wide as it, where Qt would wrap its text at half the screen.
    void befehlGanz_data()
    {
        QTest::addColumn<QString>("ordner");
        // Wider than Qt's own wrapping width, narrower than the screen: a case the box must widen for.
        QTest::newRow("breiter als Qts Umbruch") << "/home/kasse/Kassenprogramm/pelde-restaurant";
        // Narrower: the rest of the text still wraps between its words.
        QTest::newRow("schmaler") << "/opt/pelde";
    }

    void befehlGanz()
    {
        QFETCH(QString, ordner);
        const QString befehl = QStringLiteral("sudo chown -R kasse: ") + ordner;
        const QString text = QStringLiteral("Die Sperrdatei %1/pelde.lock kann nicht angelegt werden.\nDie Kasse darf im "
                                            "Programmordner %1 nicht schreiben.\nDer Ordner gehört root, die Kasse läuft "
                                            "als kasse. Der Ordner muss dem Benutzer gehören, der die Kasse startet:\n")
                                 .arg(ordner)
                             + befehl;
        int breite = -1, noetig = 0, schirm = 0, box = 0;
        QStringList abgeschnitten;
        QTimer::singleShot(0, [&] {
            QWidget *d = QApplication::activeModalWidget();
            if (!d)
                return;
            const auto *label = d->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                breite = label->contentsRect().width();
                noetig = label->fontMetrics().horizontalAdvance(befehl);
                // The other lines whole too: wrapped between words, or each as wide as the label.
                for (const QString &zeile : text.split(QLatin1Char('\n')))
                    for (const QString &stueck : label->wordWrap() ? zeile.split(QLatin1Char(' ')) : QStringList{zeile})
                        if (label->fontMetrics().horizontalAdvance(stueck) > breite)
                            abgeschnitten << stueck;
            }
            schirm = d->screen()->availableGeometry().width();
            box = d->width();
            qobject_cast<QDialog *>(d)->reject();
        });
        Meldung::hinweis(text, QStringLiteral("Pelde"), Meldung::Symbol::Kritisch, befehl);
        if (ordner.size() > 20)
            QVERIFY2(noetig > schirm / 2 && noetig < schirm * 3 / 4, qPrintable(QString("%1 von %2").arg(noetig).arg(schirm)));
        QVERIFY2(breite >= noetig, qPrintable(QString("%1 < %2").arg(breite).arg(noetig)));
        QVERIFY2(abgeschnitten.isEmpty(), qPrintable(abgeschnitten.join(QLatin1Char('|'))));
        QVERIFY(box <= schirm);
    }
};

QTEST_MAIN(TestMeldung)
#include "tst_meldung.moc"
