#include "common/Meldung.h"
#include "common/Steuerelemente.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <QColorDialog>
#include <QInputDialog>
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
};

QTEST_MAIN(TestMeldung)
#include "tst_meldung.moc"
