#include "common/Meldung.h"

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
};

QTEST_MAIN(TestMeldung)
#include "tst_meldung.moc"
