#include "common/Farben.h"
#include "Kasse.h"
#include "shell/frmLink.h"

#include <QToolButton>

// What the navigation panel shows before anyone has touched it.
class TstNavigation : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;

private slots:
    void init()
    {
        kasse = new Kasse;
        Kasse::anmelden(QStringLiteral("1111"));
        Meldung::protokollLeeren();
    }
    void cleanup()
    {
        delete kasse;
        kasse = nullptr;
    }

    // Every link has the key colour from the start, the administration links too.
    void linksInTastenfarbe()
    {
        frmLink *l = frmLink::instanz();
        QVERIFY(l->cmdVerwaltungLink.size() > 1);
        for (const auto *links : {&l->cmdStationenLink, &l->cmdVerwaltungLink})
            for (QToolButton *t : *links)
                QCOMPARE(Farben::hintergrundVon(t), Farben::TasteNormal);
    }
};

QTEST_MAIN(TstNavigation)
#include "tst_navigation.moc"
