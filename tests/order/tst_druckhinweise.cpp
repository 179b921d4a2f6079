// Where the print notices lie while a dialog is in front (1024x768): never over its keys, never
// hidden under it, and the failure notice's "OK" still answers under a modal dialog.
#include "../shell/Kasse.h"
#include "Abfragetakt.h"
#include "checkout/frmTischUmbuchen.h"
#include "common/Druckauftrag.h"
#include "common/Eingabesperre.h"
#include "order/Druckhinweise.h"
#include "order/frmTastenBasis.h"
#include "order/frmTastenMenu2.h"
#include "shell/frmPin.h"
#include "shell/frmPin2.h"
#include "staff/frmKellnerKartei.h"
#include "Zahlenblock.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>
#include <memory>

namespace {

QWidget *fehlerhinweis()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmDruckfehler") && w->isVisible())
            return w;
    return nullptr;
}

QWidget *wartehinweis()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("lblDruckerWartet") && w->isVisible())
            return w;
    return nullptr;
}

// A touch as the window system delivers it: to the window, where a lock on input sees it.
void beruehren(QWidget *k)
{
    QTest::mouseClick(k->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, k->mapTo(k->window(), k->rect().center()));
}

// The log while a test reads it.
QStringList *s_protokoll = nullptr;
void protokollieren(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (s_protokoll)
        *s_protokoll << text;
}

QRect global(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The keys and fields of the dialog the notice lies over, by name; empty when none.
QStringList verdeckt(const QWidget *hinweis, const QWidget *dialog)
{
    QStringList namen;
    const QList<QWidget *> kinder = dialog->findChildren<QWidget *>();
    for (const QWidget *k : kinder)
        if (k->window() == dialog && k->isVisible() && (qobject_cast<const QAbstractButton *>(k) || qobject_cast<const QLineEdit *>(k))
            && global(k).intersects(global(hinweis)))
            namen << k->objectName();
    return namen;
}

} // namespace

class TstDruckhinweise : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;

private slots:
    void init()
    {
        kasse = Kasse::angemeldet();
        Kasse::tischOeffnen(QStringLiteral("7"));
        Druckhinweise::zuruecksetzen();
    }
    void cleanup()
    {
        Druckhinweise::zuruecksetzen();
        delete kasse;
        kasse = nullptr;
    }

    // Keys and touches refused while the till waits for the print service reach no screen, not
    // even later: the order screen's poll, which reads the keyboard, finds nothing to type or book
    // once the lock has ended, and a touched key has not acted. Only their names are told.
    void abgewiesenNichtWeitergegeben()
    {
        const Abfragetakt takt;
        frmTastenMenu2 *block = frmTastenMenu2::instanz();
        QVERIFY(block->TimerMenu2->isActive());
        const auto nichtsGebucht = [] {
            return Datenbank::instanz().wert(QStringLiteral("SELECT COUNT(*) FROM OffeneTische")).toInt() == 0;
        };
        {
            const Eingabesperre sperre(Eingabesperre::Hauptfenster);
            for (Qt::Key k : {Qt::Key_1, Qt::Key_7, Qt::Key_Enter})
                QTest::keyClick(kasse->fenster->windowHandle(), k, Qt::KeypadModifier);
            beruehren(block->cmdTastenMenu2.at(1));
            block->TimerMenu2_Timer();
            QCOMPARE(block->txtPLU->text(), QString());
        }
        for (int tick = 0; tick < 3; ++tick)
            block->TimerMenu2_Timer();
        QCOMPARE(Eingabesperre::abgewiesen(), (QStringList{"Ziffer", "Ziffer", "Enter", "Berührung"}));
        QCOMPARE(block->txtPLU->text(), QString());
        QVERIFY(nichtsGebucht());

        // The same key and touch without the lock are read.
        QTest::keyClick(kasse->fenster->windowHandle(), Qt::Key_1, Qt::KeypadModifier);
        block->TimerMenu2_Timer();
        beruehren(block->cmdTastenMenu2.at(1));
        QCOMPARE(block->txtPLU->text(), block->cmdTastenMenu2.at(1)->text().prepend(QLatin1Char('1')));
        block->txtPLU->clear();
        QVERIFY(nichtsGebucht());
    }

    // A code typed while the till waits, at the sign-in or at a screen the waiter takes for it, is
    // never shown or logged: every code is digits, and a refused digit is counted, not named. Keys
    // that cannot be part of a code keep their names, so the waiter knows what to type again.
    void codeNieGezeigt()
    {
        QStringList protokoll;
        s_protokoll = &protokoll;
        const QtMessageHandler vorher = qInstallMessageHandler(&protokollieren);
        QLoggingCategory::setFilterRules(QStringLiteral("pelde.buchung.debug=true"));
        frmPin *pin = frmPin::instanz();
        pin->show();
        {
            const Eingabesperre sperre(Eingabesperre::AlleFenster);
            for (Qt::Key k : {Qt::Key_9, Qt::Key_3, Qt::Key_0, Qt::Key_5, Qt::Key_Enter})
                QTest::keyClick(pin->windowHandle(), k, Qt::KeypadModifier);
            QCOMPARE(pin->txtPin->text(), QString());
            pin->hide();
            QTest::keyClick(kasse->fenster->windowHandle(), '8');
            QTest::keyClick(kasse->fenster->windowHandle(), 't');
        }
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(vorher);
        s_protokoll = nullptr;

        QCOMPARE(Eingabesperre::abgewiesen(), (QStringList{"Ziffer", "Ziffer", "Ziffer", "Ziffer", "Enter", "Ziffer", "T"}));
        QVERIFY(wartehinweis());
        const QString text = static_cast<QLabel *>(wartehinweis())->text();
        QVERIFY2(text.contains(QStringLiteral("Nicht angenommen, solange die Kasse auf den Druckdienst wartet: 4\u00A0Ziffern, "
                                              "Enter, 1\u00A0Ziffer, T. Bitte danach noch einmal eingeben.")),
                 qPrintable(text));
        const QStringList abgewiesen = protokoll.filter(QStringLiteral("abgewiesen"));
        QCOMPARE(abgewiesen.size(), 7);
        for (const QString &zeile : abgewiesen + QStringList{text})
            for (const char *ziffer : {"9", "3", "0", "5", "8"})
                QVERIFY2(!zeile.contains(QLatin1String(ziffer)), qPrintable(zeile));
    }

    // Every field that takes a code shows one "*" a character: sign-in (also the master code),
    // second code, and the staff card's two codes.
    void codefelderVerdeckt()
    {
        frmPin2 pin2(kasse->fenster);
        frmKellnerKartei karte(kasse->fenster);
        for (QLineEdit *feld : {frmPin::instanz()->txtPin, pin2.txtPin2, karte.txtPin1, karte.txtPin2}) {
            feld->clear();
            QTest::keyClicks(feld, QStringLiteral("4711"));
            QCOMPARE(feld->text(), QStringLiteral("4711"));
            QCOMPARE(feld->displayText(), QStringLiteral("****"));
        }
    }

    void nichtUeberDialogtasten_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("ganz"); // the notice must leave the whole dialog free
        QTest::newRow("kein Dialog") << "" << false;
        QTest::newRow("Mengen-Ziffernblock") << "Menge" << false;
        QTest::newRow("Umbuchen") << "Umbuchen" << false;
        QTest::newRow("Anmeldung") << "Anmeldung" << true;
    }
    // Both notices, one shown before the dialog came and one message added under it, lie clear of
    // the dialog's keys (of the sign-in whole) and in front of it; "OK" closes the failure notice.
    void nichtUeberDialogtasten()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, ganz);
        // The waiting notice names a key refused while the till waits for the print service.
        const Eingabesperre sperre(Eingabesperre::Hauptfenster);
        QTest::keyClick(kasse->fenster->windowHandle(), Qt::Key_1);
        QTRY_VERIFY(wartehinweis());
        Druckauftrag::hinweisen(QStringLiteral("\"Thekenbon\" von Tisch 7 (Gastraum) wurde nicht gedruckt: der Auftrag "
                                               "wurde abgebrochen (Drucker \"Bon80\").\nDer Bon wird nicht noch einmal "
                                               "gedruckt, seine Positionen gelten als gesendet. Bitte der Theke Bescheid geben."));
        QTRY_VERIFY(fehlerhinweis());

        std::unique_ptr<QWidget> eigener;
        QWidget *d = kasse->fenster;
        if (dialog == QLatin1String("Menge")) {
            auto *pad = new frmTastenBasis(kasse->fenster);
            pad->Label1->setText(QStringLiteral("Menge:"));
            eigener.reset(pad);
            d = pad;
        } else if (dialog == QLatin1String("Umbuchen")) {
            Zahlenblock::antworten({QStringLiteral("8")});
            auto *u = new frmTischUmbuchen(kasse->fenster);
            eigener.reset(u);
            QVERIFY(u->geoeffnet());
            d = u;
        } else if (dialog == QLatin1String("Anmeldung")) {
            d = frmPin::instanz();
        }
        if (d != kasse->fenster) {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QCOMPARE(QApplication::activeModalWidget(), d);
        }
        Druckauftrag::hinweisen(QStringLiteral("\"Küchenbon\" von Tisch 7 (Gastraum) wurde nicht gedruckt: der Drucker hat "
                                               "den Auftrag verworfen (Drucker \"Bon80\")."));

        for (QWidget *(*finden)() : {&wartehinweis, &fehlerhinweis}) {
            QWidget *h = nullptr;
            QTRY_VERIFY((h = finden()) && h->parentWidget() == d);
            const QString name = h->objectName();
            if (d != kasse->fenster)
                QVERIFY2(verdeckt(h, d).isEmpty(), qPrintable(name + QLatin1String(" über ") + verdeckt(h, d).join(',')));
            if (ganz)
                QVERIFY2(!global(h).intersects(d->frameGeometry()), qPrintable(name));
            QVERIFY2(kasse->fenster->geometry().contains(global(h)), qPrintable(name));
        }
        // While the screens refuse input, a dialog still takes its keys.
        if (auto *pad = qobject_cast<frmTastenBasis *>(d)) {
            beruehren(pad->cmdTasten(3));
            QCOMPARE(pad->txtFeld->text(), QStringLiteral("3"));
        }
        // The waiting notice never lies over the failure notice's "OK".
        QVERIFY(verdeckt(wartehinweis(), fehlerhinweis()).isEmpty());
        QVERIFY(fehlerhinweis()->findChild<QLabel *>()->text().contains(QStringLiteral("Küchenbon")));

        beruehren(fehlerhinweis()->findChild<QAbstractButton *>(QStringLiteral("cmdOk")));
        QTRY_VERIFY(!fehlerhinweis());
        QVERIFY(Druckhinweise::fehlerTexte().isEmpty());

        // The dialog gone, the waiting notice is the main window's again.
        if (d != kasse->fenster)
            d->hide();
        QTRY_VERIFY(wartehinweis() && wartehinweis()->parentWidget() == kasse->fenster);
    }
};

QTEST_MAIN(TstDruckhinweise)
#include "tst_druckhinweise.moc"
