// The number pad and the extras dialog, driven as a waiter drives them.
#include "common/Datenbank.h"
#include "common/Meldung.h"
#include "common/Programmzustand.h"
#include "common/Tastatur.h"
#include "order/frmExtra.h"
#include "order/frmTastenBasis.h"
#include "order/mdlDatenbanken.h"
#include "Testdaten.h"
#include "Testinstallation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Runs `schritte` on the pad once it is shown, then answers what the pad left in the slot.
// Each step: "0".."9" or "C" press a key, "Ok"/"Abbrechen" click, "Enter"/"Esc"/"Del"/"KP5" are
// the keyboard handler's keys; "?offen" records whether the pad is still open.
QString padFragen(const QStringList &schritte, QStringList *offen = nullptr)
{
    // A zero timer fires only when an event loop runs, which is after Fragen has shown the pad and
    // started its loop, so the steps act on the open pad.
    QTimer::singleShot(0, [schritte, offen] {
        // The pad is fetched once; each step first checks that it is still open, because Ok, Esc
        // and Abbrechen close it.
        frmTastenBasis *pad = frmTastenBasis::offen();
        QVERIFY(pad);
        for (const QString &s : schritte) {
            if (!frmTastenBasis::offen()) {
                if (offen)
                    *offen << QStringLiteral("zu");
                return;
            }
            if (s == QLatin1String("Ok"))
                QTest::mouseClick(pad->cmdOk, Qt::LeftButton);
            else if (s == QLatin1String("Abbrechen"))
                QTest::mouseClick(pad->cmdAbbrechen, Qt::LeftButton);
            else if (s == QLatin1String("Enter"))
                pad->ZifferTaste(Tastatur::vbKeyReturn);
            else if (s == QLatin1String("Esc"))
                pad->ZifferTaste(Tastatur::vbKeyEscape);
            else if (s == QLatin1String("Del"))
                pad->ZifferTaste(Tastatur::vbKeyDelete);
            else if (s.startsWith(QLatin1String("KP")))
                pad->ZifferTaste(Tastatur::vbKeyNumpad0 + s.mid(2).toInt());
            else if (s == QLatin1String("?offen"))
                *offen << (frmTastenBasis::offen() ? QStringLiteral("offen") : QStringLiteral("zu"));
            else if (s == QLatin1String("C"))
                QTest::mouseClick(pad->cmdTasten(10), Qt::LeftButton);
            else
                QTest::mouseClick(pad->cmdTasten(s.toInt()), Qt::LeftButton);
        }
        // A pad still open at the end is closed, so the test never hangs.
        if (frmTastenBasis *p = frmTastenBasis::offen())
            p->done(0);
    });
    // Fragen returns the text the pad left in the answer slot once it has closed.
    return frmTastenBasis::Fragen(QStringLiteral("Bitte Anzahl eingeben"));
}

} // namespace

class TstDialoge : public QObject
{
    Q_OBJECT
private slots:
    void zahlenblock_data();
    void zahlenblock();
    void zahlenblockOkLeer();
    void zahlenblockAufbau();
    void extras();
    void extrasAbbrechen();
};

void TstDialoge::zahlenblock_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QString>("antwort");
    // C clears the field, so only the 5 remains.
    QTest::newRow("1 2 C 5 Ok") << QStringList{"1", "2", "C", "5", "Ok"} << "5";
    // The answer is the field's text, so a leading zero stays.
    QTest::newRow("führende Null bleibt") << QStringList{"0", "7", "Ok"} << "07";
    // Twelve digits are kept whole.
    QTest::newRow("zwölf Ziffern") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "Ok"}
                                   << "123456789012";
    // Cancelling answers the word "Abbrechen" instead of a number.
    QTest::newRow("Abbrechen") << QStringList{"3", "Abbrechen"} << "Abbrechen";
    QTest::newRow("Escape") << QStringList{"3", "Esc"} << "Abbrechen";
    // Enter on an empty field closes the pad with an empty answer, unlike Ok.
    QTest::newRow("Enter leer") << QStringList{"Enter"} << "";
    QTest::newRow("Tastatur Ziffern und Enter") << QStringList{"KP4", "KP2", "Enter"} << "42";
    // Del empties the field as C does, so only the 9 remains.
    QTest::newRow("Entf leert") << QStringList{"KP4", "Del", "KP9", "Ok"} << "9";
}

void TstDialoge::zahlenblock()
{
    QFETCH(QStringList, schritte);
    QFETCH(QString, antwort);
    QCOMPARE(padFragen(schritte), antwort);
    // Every row ends with the pad closed.
    QVERIFY(!frmTastenBasis::offen());
}

void TstDialoge::zahlenblockOkLeer()
{
    // "Ok" on an empty field answers "OkLeer" and leaves the pad open for a correction.
    QStringList offen;
    const QString antwort = padFragen({"Ok", "?offen", "3", "Ok"}, &offen);
    // There is a single "?offen" step, so one entry.
    QCOMPARE(offen, QStringList{"offen"});
    QCOMPARE(antwort, QStringLiteral("3"));

    // An old answer is never read again: the slot is cleared before the pad is shown.
    frmTastenBasis::TastenBasisAntwortSetzen(QStringLiteral("5"));
    QTimer::singleShot(0, [] {
        // Runs while the pad is open, after Fragen has cleared the slot that was set to "5".
        QCOMPARE(frmTastenBasis::TastenBasisAntwort(), QString());
        frmTastenBasis::offen()->ZifferTaste(Tastatur::vbKeyEscape);
    });
    QCOMPARE(frmTastenBasis::Fragen(QStringLiteral("Bitte Anzahl eingeben")), QStringLiteral("Abbrechen"));
}

void TstDialoge::zahlenblockAufbau()
{
    frmTastenBasis pad;
    // The pad is built without being shown, and its timer already runs.
    QCOMPARE(pad.windowTitle(), QStringLiteral("TastenBasis"));
    QVERIFY(pad.TimerTastenBasis->isActive());
    // Bottom row 0 to 4, the row above 5 to 9, the field and "C" above them.
    for (int i = 0; i < 4; ++i) {
        // Keys 0 to 4 share one row, from left to right.
        QCOMPARE(pad.cmdTasten(i + 1)->y(), pad.cmdTasten(i)->y());
        QVERIFY(pad.cmdTasten(i + 1)->x() > pad.cmdTasten(i)->x());
    }
    // Key 5 sits above key 0, in the same column.
    QVERIFY(pad.cmdTasten(5)->y() < pad.cmdTasten(0)->y());
    QCOMPARE(pad.cmdTasten(5)->x(), pad.cmdTasten(0)->x());
    QVERIFY(pad.txtFeld->y() < pad.cmdTasten(5)->y());
    // C sits on the same row as the field.
    QCOMPARE(pad.cmdTasten(10)->y(), pad.txtFeld->y());
    QVERIFY(pad.cmdOk->y() < pad.cmdAbbrechen->y());
    // Ok lies within the pad's width.
    QVERIFY(pad.cmdOk->geometry().right() <= pad.width());
}

void TstDialoge::extras()
{
    Testinstallation inst;
    Testdaten::anmelden(QStringLiteral("Chef"));
    // Station and table are set directly instead of through a helper.
    Programmzustand::AktuelleStation = QStringLiteral("Gastraum");
    Programmzustand::AktuellerTisch = QStringLiteral("12");
    // Two dishes, so each extra gets quantity 2.
    mdlDatenbanken::ZeileBuchen(QStringLiteral("2x110"));
    const qint64 id = Datenbank::instanz().wert(QStringLiteral("SELECT ID FROM OffeneTische")).toLongLong();

    {
        // The dialog is scoped so that it is gone before the table is read.
        frmExtra dlg(id, id);
        QTreeWidget *liste = dlg.ListViewExtra;
        // Six extras are offered, with Pommes frites first.
        QCOMPARE(liste->topLevelItemCount(), 6);
        QCOMPARE(liste->topLevelItem(0)->text(1), QStringLiteral("Pommes frites"));
        // One touch ticks, a second unticks; a row ticked twice writes nothing.
        dlg.zeileBeruehrt(liste->topLevelItem(0));
        dlg.zeileBeruehrt(liste->topLevelItem(1));
        dlg.zeileBeruehrt(liste->topLevelItem(1));
        dlg.zeileBeruehrt(liste->topLevelItem(3));
        // Row 1, touched twice, ends unticked, while rows 0 and 3 stay ticked.
        QCOMPARE(liste->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QTest::mouseClick(dlg.cmdOk, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    const Datensatz ds = Datenbank::instanz().abfrage(
        QStringLiteral("SELECT Gericht, Menge, GPREIS, Extra, RegID FROM OffeneTische ORDER BY ID"));
    // The dish plus two extras.
    QCOMPARE(ds.anzahl(), 3);
    QCOMPARE(ds.wert(0, 3).toString(), QStringLiteral("Ja"));
    QCOMPARE(ds.wert(1, 0).toString(), QStringLiteral("+ 2x Pommes frites"));
    // 2 × 2,50 = 5,00.
    QCOMPARE(ds.wert(1, 2).toString(), QStringLiteral("5,00"));
    QCOMPARE(ds.wert(2, 0).toString(), QStringLiteral("+ 2x Röstzwiebeln"));
    // 2 × 1,50 = 3,00, and the extra's RegID points to the dish.
    QCOMPARE(ds.wert(2, 2).toString(), QStringLiteral("3,00"));
    QCOMPARE(ds.wert(2, 4).toLongLong(), id);

    // A second opening: an extra chosen before is refused with its name and never stays ticked.
    frmExtra dlg(id, id);
    QTreeWidgetItem *pommes = dlg.ListViewExtra->topLevelItem(0);
    // Touching an extra the dish already has shows a message and sets no tick.
    dlg.zeileBeruehrt(pommes);
    QCOMPARE(pommes->checkState(0), Qt::Unchecked);
    QCOMPARE(Meldung::texte(), QStringList{"'Pommes frites' ist für dieses Gericht bereits gewählt"});
    // A mouse press at the row's centre ticks it just as a touch does.
    QTest::mousePress(dlg.ListViewExtra->viewport(), Qt::LeftButton, {},
                      dlg.ListViewExtra->visualItemRect(dlg.ListViewExtra->topLevelItem(2)).center());
    QCOMPARE(dlg.ListViewExtra->topLevelItem(2)->checkState(0), Qt::Checked);
}

void TstDialoge::extrasAbbrechen()
{
    Testinstallation inst;
    Testdaten::anmelden(QStringLiteral("Chef"));
    Programmzustand::AktuelleStation = QStringLiteral("Gastraum");
    Programmzustand::AktuellerTisch = QStringLiteral("12");
    mdlDatenbanken::ZeileBuchen(QStringLiteral("110"));
    const qint64 id = Datenbank::instanz().wert(QStringLiteral("SELECT ID FROM OffeneTische")).toLongLong();
    frmExtra dlg(id, id);
    dlg.zeileBeruehrt(dlg.ListViewExtra->topLevelItem(0));
    dlg.zeileBeruehrt(dlg.ListViewExtra->topLevelItem(1));
    // Cancelling writes nothing, although two rows were ticked.
    QTest::mouseClick(dlg.cmdAbbrechen, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(Datenbank::instanz().wert(QStringLiteral("SELECT COUNT(*) FROM OffeneTische")).toInt(), 1);
    // The dish stays unmarked.
    QCOMPARE(Datenbank::instanz().wert(QStringLiteral("SELECT Extra FROM OffeneTische")).toString(),
             QStringLiteral("Nein"));
}

QTEST_MAIN(TstDialoge)
#include "tst_dialoge.moc"
