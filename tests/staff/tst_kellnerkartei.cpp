/*
 * Opens the employee card frmKellnerKartei in each of its four modes and checks its rights boxes,
 * its checks before saving, how names are compared and stored, editing, deleting and its layout.
 * oeffnen builds the card on kasse->fenster, tags it with the mode, runs the setup matching the
 * mode's ending and, for the two edit modes, loads the record; those modes need a row chosen on
 * the staff list first, through auswaehlen or setCurrentItem. werte and frei turn the boxes of a
 * page into strings of 0 and 1, and gespeichert does the same for the stored columns of a row in
 * the order of RechtSpalten. The card lives in the member karte and is deleted in cleanup before
 * the Kasse.
 */
#include "common/Lage.h"
#include "common/Namen.h"
#include "common/SSTab.h"
#include "common/Steuerelemente.h"
#include "Coderegel.h"
#include "Mitarbeiter.h"
#include "shell/frmLink.h"
#include "staff/frmKellnerKartei.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Mitarbeiter;

namespace {

// Stored column names of the three pages in the order of their boxes, so index i of a page is box
// i. Page 0 has nine names and its last three entries are null, where gespeichert stops; pages 1
// and 2 have twelve.
const char *const RechtSpalten[3][12] = {
    {"PELDENSPERRE", "Stornieren", "PositionenUmbuchen", "FremdeTische", "RabatteVergeben", "OffeneTischeLoeschen",
     "Abkassieren", "OhnePeldenbonKassieren", "Rechnungen"},
    {"MENUSPERRE", "Sytemkonfiguration", "RechnungsUebersicht", "SeineRechnungenAnsehen", "AlleRechnungenAnsehen",
     "RechnungenZahlartAendern", "RechnungenKorrigieren", "PeldenberichtDrucken", "StationsberichtDrucken",
     "KellnerberichtDrucken", "SeinKellnerberichtDrucken", "AlleKellnerberichteDrucken"},
    {"VERWALTUNGSPERRE", "StationVerwaltung", "MitarbeiterVerwaltung", "AndereMitarbeiterSperren",
     "StationAktivierenDeaktivieren", "MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten",
     "MitarbeiterVerwaltungAlleKarteiPersoenlicheDaten", "MitarbeiterVerwaltungUneingeschrenkt",
     "SpeisekarteVerwaltung", "DirektwahlVerwaltung", "KreditkartenVerwaltung", "FreieBerichteVerwaltung"},
};

QString werte(const QVector<QCheckBox *> &boxen)
{
    QString s;
    // One character per box in list order: '1' ticked, '0' not.
    for (QCheckBox *b : boxen)
        s += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString frei(const QVector<QCheckBox *> &boxen)
{
    QString s;
    // The same for enabled: '1' enabled, '0' disabled.
    for (QCheckBox *b : boxen)
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void druecken(QCheckBox *b)
{
    // Presses 6 px from the box's left edge at half its height, on the box itself;
    // druckNebenKasten shows that a press far right of the caption changes nothing.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// The rights of a row as a string of 0/1 per box of one page.
QString gespeichert(const QString &name, int seite)
{
    QString s;
    // Stops at 12 or at the first null name, so page 0 gives 9 characters; any nonzero stored
    // value counts as 1.
    for (int i = 0; i < 12 && RechtSpalten[seite][i]; ++i)
        s += feld(name, QString::fromLatin1(RechtSpalten[seite][i])).toInt() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

class TstKellnerKartei : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;
    // The card from oeffnen. oeffnen overwrites this pointer, so a test that opens a second card
    // deletes the first itself.
    frmKellnerKartei *karte = nullptr;

    frmKellnerKartei *oeffnen(const QString &modus)
    {
        karte = new frmKellnerKartei(kasse->fenster);
        // The mode goes in as the card's tag before either setup runs.
        Steuerelemente::tag(karte, modus);
        // Modes ending in Uneingeschrenkt get the full card with the rights pages, and the others
        // get the personal-data card. For example, NeuerMitarbeiterNurPersoenlicheDaten gets the
        // personal setup and loads no record.
        if (modus.endsWith(QLatin1String("Uneingeschrenkt")))
            karte->PositionierenUndEinrichtenUneingeschrenkt();
        else
            karte->PositionierenUndEinrichtenNurPersoenlicheDaten();
        // Only the two edit modes load the selected record; the new-employee modes start empty.
        if (modus == QLatin1String("MitarbeiterBearbeitenUneingeschrenkt"))
            karte->MitarbeiterBearbeitenUneingeschrenktZeigen();
        else if (modus == QLatin1String("MitarbeiterBearbeitenNurPersoenlicheDaten"))
            karte->MitarbeiterBearbeitenNurPersoenlicheDatenZeigen();
        karte->show();
        return karte;
    }

    static void ausfuellen(frmKellnerKartei *k, const QString &vorname, const QString &nachname, const QString &pin1,
                           const QString &pin2)
    {
        k->txtVorname->setText(vorname);
        k->txtNachname->setText(nachname);
        // Names are set directly, while the codes are typed as key clicks, so the code fields see
        // real key input.
        QTest::keyClicks(k->txtPin1, pin1);
        QTest::keyClicks(k->txtPin2, pin2);
    }

private slots:
    void init()
    {
        // Kasse::angemeldet supplies the Kasse for each test.
        kasse = Kasse::angemeldet();
    }
    void cleanup()
    {
        // The card goes first, as it was built on the Kasse's window; both pointers are reset for
        // the next test.
        delete karte;
        karte = nullptr;
        delete kasse;
        kasse = nullptr;
    }

    // Presses on the rights boxes of a fresh card: page locks, gates, pairs, the exclusive group.
    void kastenRegeln_data()
    {
        // Columns: the page, the boxes pressed in order, then the expected ticks and enabled
        // states of that page as 0/1 strings.
        QTest::addColumn<int>("seite");
        QTest::addColumn<QList<int>>("klicks");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("freiErwartet");
        // Pelde: the presses on 1 and 3 leave no tick, and box 0 then ends ticked alone with every
        // other box disabled.
        QTest::newRow("Pelde gesperrt") << 0 << QList<int>{1, 3, 0} << "100000000" << "100000000";
        // Box 0 pressed twice: the page ends with boxes 1, 2 and 6 ticked and every box enabled.
        QTest::newRow("Pelde entsperrt: Vorgaben") << 0 << QList<int>{3, 4, 0, 0} << "011000100" << "111111111";
        // MENU unlocked the same way gives boxes 2, 3, 5, 9 and 10.
        QTest::newRow("MENU entsperrt: Vorgaben") << 1 << QList<int>{0, 0} << "001101000110" << "111111111111";
        // Box 9 off clears 10 and disables 10 and 11; on again, it ticks 11, not 10.
        QTest::newRow("MENU Tor 9 aus und an") << 1 << QList<int>{0, 0, 9, 9} << "001101000101" << "111111111111";
        QTest::newRow("MENU Tor 9 aus") << 1 << QList<int>{0, 0, 9} << "001101000000" << "111111111100";
        // Box 4, then box 2: box 2 ticks 3, 5 and 6, and box 4 ends unticked.
        QTest::newRow("MENU Tor 2 an") << 1 << QList<int>{4, 2} << "001101100000" << "111111111111";
        // Box 2 on and off again clears everything and disables boxes 3 to 7.
        QTest::newRow("MENU Tor 2 aus") << 1 << QList<int>{2, 2} << "000000000000" << "111000011111";
        // Boxes 3 and 4 are a pair: ticking 4 clears 3, and unticking 4 ticks 3. Boxes 10 and 11
        // behave the same way.
        QTest::newRow("MENU Paar 4 an") << 1 << QList<int>{3, 4} << "000010000000" << "111111111111";
        QTest::newRow("MENU Paar 4 an, aus") << 1 << QList<int>{4, 4} << "000100000000" << "111111111111";
        QTest::newRow("MENU Paar 10/11") << 1 << QList<int>{10, 11} << "000000000001" << "111111111111";
        // Verwaltung: the press on 8 leaves no tick, and the lock pressed twice gives boxes 2 and
        // 5.
        QTest::newRow("Verwaltung entsperrt") << 2 << QList<int>{8, 0, 0} << "001001000000" << "111111111111";
        // 6 then 7 leaves only 7 ticked; box 2 then ticks 3, 4 and 5 and clears 7.
        QTest::newRow("Verwaltung Tor 2") << 2 << QList<int>{6, 7, 2} << "001111000000" << "111111111111";
        // Box 2 off again disables boxes 3 to 8.
        QTest::newRow("Verwaltung Tor 2 aus") << 2 << QList<int>{2, 2} << "000000000000" << "111000001111";
        // Boxes 5, 6 and 7 exclude one another, and unticking 6 ticks 5; unticking 5 or 7 leaves
        // none of them ticked.
        QTest::newRow("Verwaltung 6 aus setzt 5") << 2 << QList<int>{6, 6} << "000001000000" << "111111111111";
        QTest::newRow("Verwaltung 7 an, aus") << 2 << QList<int>{5, 7, 7} << "000000000000" << "111111111111";
        QTest::newRow("Verwaltung 5 dann 6") << 2 << QList<int>{5, 6} << "000000100000" << "111111111111";
        QTest::newRow("Verwaltung 5 aus") << 2 << QList<int>{6, 5, 5} << "000000000000" << "111111111111";
    }

    void kastenRegeln()
    {
        QFETCH(int, seite);
        QFETCH(QList<int>, klicks);
        QFETCH(QString, erwartet);
        QFETCH(QString, freiErwartet);
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        // The page is shown first, so the presses land on visible boxes.
        k->SSTab1->setTab(seite);
        for (int i : klicks)
            druecken(k->seite(seite).at(i));
        QCOMPARE(werte(k->seite(seite)), erwartet);
        QCOMPARE(frei(k->seite(seite)), freiErwartet);
        // A press changes only boxes of its own page.
        for (int s = 0; s < 3; ++s)
            if (s != seite)
                QVERIFY(!werte(k->seite(s)).contains(QLatin1Char('1')));
    }

    // A press beside a box's caption toggles nothing, so no rule runs either.
    void druckNebenKasten()
    {
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        k->SSTab1->setTab(1);
        QCheckBox *b = k->CheckMENU.at(2);
        // Precondition: the caption plus 40 px fits inside the box, so width − 3 lies right of the
        // caption.
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) + 40 < b->width());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
        // Box 2 stays unticked, and, unlike a press on the box, no gate rule ticks 3, 5 and 6.
        QCOMPARE(werte(k->CheckMENU), QString("000000000000"));
    }

    // A loaded record shows what is stored; only the page locks disable.
    void ladenMitSperre()
    {
        // Stored: the MENU lock, two MENU rights and Stornieren.
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000",
                       {"MENUSPERRE", "Sytemkonfiguration", "AlleRechnungenAnsehen", "Stornieren"});
        auswaehlen("Anna");
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        // Boxes 0, 1 and 4 show what is stored, the lock included.
        QCOMPARE(werte(k->CheckMENU), QString("110010000000"));
        // The loaded lock disables every MENU box except itself.
        QCOMPARE(frei(k->CheckMENU), QString("100000000000"));
        // Pelde is unlocked: Stornieren shows and all nine boxes stay enabled.
        QCOMPARE(werte(k->CheckPelde), QString("010000000"));
        QCOMPARE(frei(k->CheckPelde), QString("111111111"));
        k->SSTab1->setTab(1);
        // Unlocking replaces the loaded ticks with the defaults a fresh card gets, so boxes 1 and
        // 4 are unticked.
        druecken(k->CheckMENU.at(0));
        QCOMPARE(werte(k->CheckMENU), QString("001101000110"));
        QCOMPARE(frei(k->CheckMENU), QString("111111111111"));
    }

    void ladenOhneTor()
    {
        // AlleRechnungenAnsehen is stored without box 2 of its page.
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000", {"AlleRechnungenAnsehen"});
        auswaehlen("Anna");
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        QCOMPARE(werte(k->CheckMENU), QString("000010000000"));
        // Loaded this way, box 4 stays enabled, unlike after box 2 is turned off on a fresh card.
        QVERIFY(k->CheckMENU.at(4)->isEnabled());
        k->SSTab1->setTab(1);
        // Unticking box 4 ticks its pair partner, box 3.
        druecken(k->CheckMENU.at(4));
        QCOMPARE(werte(k->CheckMENU), QString("000100000000"));
    }

    // The refusals before anything is written, one message each, in their order.
    void pflichtfelder_data()
    {
        QTest::addColumn<QStringList>("felder"); // Vorname, Nachname, Pin1, Pin2
        QTest::addColumn<QString>("meldung");
        // Rows in the order of the checks: a name, Pin1, Pin2, a free name, a free Pin1, a free
        // Pin2. 1111 is Chef's first code and 2222 his second.
        QTest::newRow("alles leer") << QStringList{"", "", "", ""}
                                    << "Es muss ein 'Vorname' oder 'Nachname' ins Feld eingegeben werden";
        QTest::newRow("ohne Codes") << QStringList{"Bea", "", "", ""} << "Es muss 'Pin1' ins Feld eingegeben werden";
        QTest::newRow("ohne Pin2") << QStringList{"", "Berg", "5", ""} << "Es muss 'Pin2' ins Feld eingegeben werden";
        // With only a Nachname, the name formed is Chef, which is the name of the existing row.
        QTest::newRow("Name vergeben") << QStringList{"", "Chef", "5", "6"} << "Dieser Mitarbeiter existiert bereits";
        QTest::newRow("Pin1 vergeben") << QStringList{"Bea", "", "1111", "6"} << "Eintrag von Pin1 ist nicht erlaubt";
        QTest::newRow("Pin2 vergeben") << QStringList{"Bea", "", "5", "2222"} << "Eintrag von Pin2 ist nicht erlaubt";
    }

    void pflichtfelder()
    {
        QFETCH(QStringList, felder);
        QFETCH(QString, meldung);
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        ausfuellen(k, felder[0], felder[1], felder[2], felder[3]);
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{meldung});
        // Only Chef's row: nothing was written.
        QCOMPARE(anzahl(), 1);
        // The card stays open with the typed values.
        QVERIFY(k->isVisible());
        QCOMPARE(k->txtVorname->text(), felder[0]);
    }

    // With several conflicts the row order decides the message.
    void reihenfolgeEntscheidet()
    {
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000");
        Mitarbeiter::kellner("Bea Berg", "aktiviert", "8888", "8000");
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        // True comes with a message, meaning the check refused. Anna's Pin2 7000 is met in her row
        // before the duplicate name in the Bea Berg row, so the Pin2 message wins.
        QVERIFY(k->DatensatzPrueffenNeuerMitarbeiter("Bea Berg", Codes::hash("1"), Codes::hash("7000")));
        QCOMPARE(Meldung::texte(), QStringList{"Eintrag von Pin2 ist nicht erlaubt"});
        // A name in other letters, umlauts and ß included, is the same name.
        Mitarbeiter::kellner("Jörg Öz", "aktiviert", "9999", "9000");
        Mitarbeiter::kellner("Uwe Weiß", "aktiviert", "6666", "6000");
        // Case, the case of umlauts and ß written as SS all count as the same name.
        for (const char *name : {"bea berg", "JÖRG ÖZ", "UWE WEISS"}) {
            Meldung::protokollLeeren();
            QVERIFY(k->DatensatzPrueffenNeuerMitarbeiter(QString::fromUtf8(name), Codes::hash("1"), Codes::hash("2")));
            QCOMPARE(Meldung::texte(), QStringList{"Dieser Mitarbeiter existiert bereits"});
        }
    }

    // A name is stored as it reads; one that reads the same is that name.
    void namenWieSieAussehen()
    {
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        // The Vorname has a leading blank, a decomposed é and a zero-width space; the Nachname
        // ends in a no-break space.
        ausfuellen(k, QStringLiteral(" Jose\u0301\u200B"), QStringLiteral("Berg\u00A0"), "4711", "0815");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        // Stored composed, trimmed and without the invisible characters, under the name José Berg.
        QCOMPARE(feld(QStringLiteral("José Berg"), "Vorname").toString(), QStringLiteral("José"));
        // Upper case, the decomposed form, a trailing blank and a zero-width space all match the
        // stored name.
        for (const QString &name : {QStringLiteral("JOSÉ BERG"), QStringLiteral("Jose\u0301 Berg"),
                                    QStringLiteral("José Berg "), QStringLiteral("José\u200B Berg")}) {
            Meldung::protokollLeeren();
            QVERIFY(k->DatensatzPrueffenNeuerMitarbeiter(name, Codes::hash("1"), Codes::hash("2")));
            QCOMPARE(Meldung::texte(), QStringList{"Dieser Mitarbeiter existiert bereits"});
        }
        // A name of nothing but invisible characters is no name.
        frmKellnerKartei *leer = new frmKellnerKartei(kasse->fenster);
        Steuerelemente::tag(leer, QStringLiteral("NeuerMitarbeiterUneingeschrenkt"));
        Meldung::protokollLeeren();
        ausfuellen(leer, QStringLiteral("\u200B"), QStringLiteral(" "), "4712", "0816");
        leer->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{"Es muss ein 'Vorname' oder 'Nachname' ins Feld eingegeben werden"});
        // Only Chef and José Berg are stored.
        QCOMPARE(anzahl(), 2);
        delete leer;
    }

    // Older data may hold two people whose names differ only invisibly or in letter case, or
    // are the very same. An edit of the second one's place keeps his very name (a rewrite would
    // make him the first); changing his name into the first one's is refused as for a new
    // employee. The staff list shows everyone whose name reads as another's with his own
    // number, also a third of the first one's very name.
    void aehnlicheNamen_data()
    {
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::addColumn<QString>("dritter"); // a further employee, or none
        // Each row has two names that read alike or are equal, and an optional third name equal to
        // the first.
        QTest::newRow("Blank am Ende") << "Anna" << "Anna " << "";
        QTest::newRow("Blank am Ende, dazu gleicher Name") << "Anna" << "Anna " << "Anna";
        QTest::newRow("Nullbreitenzeichen") << "Bernd" << "Ber\u200Bnd" << "";
        QTest::newRow("zerlegt (NFD)") << "José" << "Jose\u0301" << "";
        QTest::newRow("Groß und klein") << "Anna" << "anna" << "";
        QTest::newRow("gleicher Name") << "Jörg" << "Jörg" << "";
        QTest::newRow("gleicher Name dreimal") << "Jörg" << "Jörg" << "Jörg";
    }
    void aehnlicheNamen()
    {
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        QFETCH(QString, dritter);
        Datenbank &db = Datenbank::instanz();
        // Adds a row and returns its ID as the largest ID; the check below confirms that the IDs
        // grow in insertion order.
        const auto neu = [&](const QString &name, const char *pin1, const char *pin2) {
            Mitarbeiter::kellner(name, "aktiviert", pin1, pin2);
            return db.wert(QStringLiteral("SELECT max(ID) FROM Kellner")).toLongLong();
        };
        const qint64 a = neu(erster, "5555", "5000"), b = neu(zweiter, "6666", "6000");
        const qint64 c = dritter.isEmpty() ? 0 : neu(dritter, "8888", "8000");
        QVERIFY(a > 0 && b > a && (dritter.isEmpty() || c > b));
        // As the card of older data stored them: the first name as the name was typed.
        db.ausfuehren(QStringLiteral("UPDATE Kellner SET Vorname = Mitarbeiter WHERE ID IN (?, ?)"), {a, b});
        // Reads one column of a row, by ID, as text.
        const auto spalte = [&](qint64 wer, const char *name) {
            return db.wert(QStringLiteral("SELECT %1 FROM Kellner WHERE ID = ?").arg(QLatin1String(name)), {wer}).toString();
        };

        frmKellner *liste = frmKellner::instanz();
        liste->ListViewKellnerFuelen();
        // Finds a list row by its ID, since the shown names may be equal.
        const auto zeile = [&](qint64 wer) -> QTreeWidgetItem * {
            for (int i = 0; i < liste->ListViewKellner->topLevelItemCount(); ++i)
                if (frmKellner::kellnerID(liste->ListViewKellner->topLevelItem(i)) == wer)
                    return liste->ListViewKellner->topLevelItem(i);
            return nullptr;
        };
        // Names that normalise alike are shown as the normalised name followed by "(Nr. ID)";
        // otherwise each name shows as stored. With IDs 2 and 3, the two rows carry "(Nr. 2)" and
        // "(Nr. 3)".
        const bool gleichGelesen = Namen::normalisiert(erster) == Namen::normalisiert(zweiter);
        const auto gezeigt = [&](const QString &name, qint64 nr) {
            return gleichGelesen ? QStringLiteral("%1 (Nr. %2)").arg(Namen::normalisiert(name)).arg(nr) : name;
        };
        QCOMPARE(zeile(a)->text(0), gezeigt(erster, a));
        QCOMPARE(zeile(b)->text(0), gezeigt(zweiter, b));
        // The third row, with the first one's very name, is numbered too.
        if (c)
            QCOMPARE(zeile(c)->text(0), gezeigt(dritter, c));

        // Only the place changes: the stored name stays as it was, to the last character.
        liste->ListViewKellner->setCurrentItem(zeile(b));
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        // The card shows the second name exactly, invisible characters included.
        QCOMPARE(k->txtVorname->text(), zweiter);
        k->txtOrt->setText("Bonn");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        // Only Ort changes: b's name and Vorname keep every character, and a is untouched.
        QCOMPARE(spalte(b, "Ort"), QStringLiteral("Bonn"));
        QCOMPARE(spalte(b, "Mitarbeiter"), zweiter);
        QCOMPARE(spalte(b, "Vorname"), zweiter);
        QCOMPARE(spalte(a, "Mitarbeiter"), erster);
        // Deleted here and reset, so cleanup does not delete it again.
        delete karte;
        karte = nullptr;

        // His name changed into the first one's is refused; nothing is written.
        if (erster == zweiter)
            return;
        // Reached only for differing names; for equal names, a rename to the first name would be
        // no change.
        liste->ListViewKellner->setCurrentItem(zeile(b));
        k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        k->txtVorname->setText(erster);
        k->txtOrt->setText("Köln");
        k->cmdSpeichern->click();
        // Refused like a new employee's duplicate name, and the card stays open.
        QCOMPARE(Meldung::texte(), QStringList{"Dieser Mitarbeiter existiert bereits"});
        QVERIFY(k->isVisible());
        QCOMPARE(spalte(b, "Mitarbeiter"), zweiter);
        // Neither the new name nor Köln is written: Ort still holds Bonn from the first save.
        QCOMPARE(spalte(b, "Ort"), QStringLiteral("Bonn"));
    }

    // Older data may hold two employees whose names read alike: 'Weißwein' with every right,
    // 'WEISSWEIN' with none. Codes, rights and the own card follow the row, never the name.
    void gleichlautendeNamen()
    {
        // Weißwein holds both administration rights and Stornieren; WEISSWEIN holds only his own
        // personal-data right.
        Mitarbeiter::kellner("Weißwein", "aktiviert", "5555", "5000",
                             {"MitarbeiterVerwaltung", "MitarbeiterVerwaltungUneingeschrenkt", "Stornieren"});
        Mitarbeiter::kellner("WEISSWEIN", "aktiviert", "6666", "6000", {"MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten"});
        // Their last names as the card stored them.
        Datenbank::instanz().ausfuehren(QStringLiteral("UPDATE Kellner SET Nachname = Mitarbeiter"));
        // WEISSWEIN's card refuses Weißwein's first code; a save reaches his own row only.
        auswaehlen("WEISSWEIN");
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        // His own name again, so only the code decides the outcome.
        k->txtNachname->setText("WEISSWEIN");
        // selectAll before typing replaces the stars shown for the stored code.
        k->txtPin1->selectAll();
        // Weißwein's first code, which is refused.
        QTest::keyClicks(k->txtPin1, "5555");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(),
                 QStringList{"Eintrag von Pin1 ist nicht erlaubt. Bitte geben Sie erneut ein anderes Pin ein."});
        k->txtPin1->selectAll();
        // A free code; with Ort set, this save goes through.
        QTest::keyClicks(k->txtPin1, "6543");
        k->txtOrt->setText("Bonn");
        Meldung::protokollLeeren();
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        // Only WEISSWEIN's row changed: Weißwein keeps his code, his empty Ort and his right.
        QCOMPARE(feld("WEISSWEIN", "Pin1").toString(), Codes::hash("6543"));
        QCOMPARE(feld("Weißwein", "Pin1").toString(), Codes::hash("5555"));
        QCOMPARE(feld("Weißwein", "Ort").toString(), QString());
        QCOMPARE(feld("Weißwein", "MitarbeiterVerwaltungUneingeschrenkt").toInt(), 1);

        // Signed in with his own code, WEISSWEIN has his own rights: his own card, no other.
        Kasse::anmelden("6543");
        QCOMPARE(Programmzustand::AngemeldeterKellner, QString("WEISSWEIN"));
        frmKellner *seite = frmKellner::instanz();
        Meldung::protokollLeeren();
        seite->mnuNeuerMitarbeiter->trigger();
        auswaehlen("Weißwein");
        // Set as after a click on a row, so the edit action goes on to the rights check.
        seite->ZeileGetroffen = true;
        seite->mnuBearbeiten->trigger();
        // Both actions are refused: no new employee and no other employee's card.
        QCOMPARE(Meldung::texte(), (QStringList{Verweigert, Verweigert}));
        // His own card asks for his own second code: Weißwein's does not open it.
        auswaehlen("WEISSWEIN");
        Meldung::protokollLeeren();
        bool gefragt = false;
        // 5000 is Weißwein's second code; the dialog asks for a code and rejects it.
        Kasse::pin2Antworten({"5000"}, [&] { gefragt = true; });
        seite->mnuBearbeiten->trigger();
        QVERIFY(gefragt);
        QCOMPARE(Meldung::texte(), QStringList{"Ihr Pin-Code ist falsch. Geben Sie bitte den korrekten PIN-Code ein "
                                               "und bestätigen Sie mit OK."});
    }

    // A first code is looked up at sign-in among the first codes and the master code: one that
    // equals the master code or another's first or second code would sign in somebody else.
    void codeKollisionen_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("pin1");
        QTest::addColumn<QString>("pin2");
        QTest::addColumn<QString>("meldung"); // empty: saved
        // Columns: the mode, the codes and the expected message; an empty message means the save
        // must go through.
        const QString neu = "NeuerMitarbeiterUneingeschrenkt";
        const QString bearbeiten = "MitarbeiterBearbeitenNurPersoenlicheDaten";
        const QString pin1Neu = "Eintrag von Pin1 ist nicht erlaubt";
        const QString pin1Bearbeiten = "Eintrag von Pin1 ist nicht erlaubt. Bitte geben Sie erneut ein anderes Pin ein.";
        // 12345678 is the master code. In edit mode only Pin1 is retyped, so pin2 is empty there.
        QTest::newRow("Mastercode, neu") << neu << "12345678" << "6" << pin1Neu;
        QTest::newRow("Mastercode, bearbeiten") << bearbeiten << "12345678" << "" << pin1Bearbeiten;
        QTest::newRow("Pin1 eines anderen, bearbeiten") << bearbeiten << "1111" << "" << pin1Bearbeiten;
        QTest::newRow("Pin2 eines anderen, neu") << neu << "2222" << "6" << pin1Neu;
        QTest::newRow("Pin2 eines anderen, bearbeiten") << bearbeiten << "2222" << "" << pin1Bearbeiten;
        // A second code equal to another's first code is refused too.
        QTest::newRow("Pin2 gleich Pin1 eines anderen") << neu << "5" << "1111" << "Eintrag von Pin2 ist nicht erlaubt";
        // Even his own second code is refused as his first.
        QTest::newRow("eigener Pin2, bearbeiten") << bearbeiten << "7000" << "" << pin1Bearbeiten;
        // His own first code, retyped, is accepted.
        QTest::newRow("eigener Pin1, bearbeiten") << bearbeiten << "7777" << "" << "";
    }

    void codeKollisionen()
    {
        QFETCH(QString, modus);
        QFETCH(QString, pin1);
        QFETCH(QString, pin2);
        QFETCH(QString, meldung);
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000");
        auswaehlen("Anna");
        frmKellnerKartei *k = oeffnen(modus);
        // New: Bea with both codes. Edit: Anna's name is kept and only Pin1 is retyped.
        if (modus.startsWith("Neu")) {
            ausfuellen(k, "Bea", "", pin1, pin2);
        } else {
            k->txtVorname->setText("Anna");
            k->txtPin1->selectAll();
            QTest::keyClicks(k->txtPin1, pin1);
        }
        const QString name = modus.startsWith("Neu") ? "Bea" : "Anna";
        k->cmdSpeichern->click();
        if (meldung.isEmpty()) {
            QCOMPARE(Meldung::texte(), QStringList{});
            // Saved: the row holds the hash of the typed first code.
            QCOMPARE(feld(name, "Pin1").toString(), Codes::hash(pin1));
            return;
        }
        QCOMPARE(Meldung::texte(), QStringList{meldung});
        QVERIFY(k->isVisible());
        // Only Chef and Anna: Bea was not added, and Anna's first code is still 7777.
        QCOMPARE(anzahl(), 2);
        QCOMPARE(feld("Anna", "Pin1").toString(), Codes::hash("7777"));
    }

    // The codes follow the rule the installer follows.
    void coderegel_data() { Coderegel::zeilen(); }
    void coderegel()
    {
        // Rows come from Coderegel::zeilen and give pin1, pin2 and whether the pair is allowed.
        QFETCH(QString, pin1);
        QFETCH(QString, pin2);
        QFETCH(bool, erlaubt);
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        k->txtVorname->setText("Bea");
        // Typed as the keyboard would, other scripts included.
        for (QLineEdit *feld : {k->txtPin1, k->txtPin2})
            for (const QChar c : feld == k->txtPin1 ? pin1 : pin2)
                QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
        k->cmdSpeichern->click();
        // A refused pair gives exactly one message and adds no row; an allowed one adds Bea to
        // Chef.
        QCOMPARE(Meldung::texte().size(), erlaubt ? 0 : 1);
        QCOMPARE(anzahl(), erlaubt ? 2 : 1);
    }

    void gebildeterName_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("name");
        // The name is Vorname, a space and Nachname, or whichever of the two is not empty.
        QTest::newRow("beide") << "Bea" << "Berg" << "Bea Berg";
        QTest::newRow("nur Vorname") << "Bea" << "" << "Bea";
        QTest::newRow("nur Nachname") << "" << "Berg" << "Berg";
        // A Vorname made only of blanks counts as empty.
        QTest::newRow("Vorname aus Blanks, gespeichert wie er sich liest") << "  " << "Berg" << "Berg";
    }

    void gebildeterName()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(QString, name);
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        ausfuellen(k, vorname, nachname, "5", "6");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        // Nachname is stored as typed under the formed name, and the card closes.
        QCOMPARE(feld(name, "Nachname").toString(), nachname);
        QVERIFY(!k->isVisible());
    }

    // A new employee from the personal-data card: inactive, no admin key, exactly four rights,
    // codes stored as hashes; the list shows him unticked.
    void neuPersoenlich()
    {
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterNurPersoenlicheDaten");
        // The personal-data card has no rights pages.
        QVERIFY(k->SSTab1->isHidden());
        ausfuellen(k, "Bea", "Berg", "5555", "6666");
        k->txtOrt->setText("Ulm");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        // Status stays empty rather than "aktiviert", so the row shows unticked.
        QCOMPARE(feld("Bea Berg", "Status").toString(), QString(""));
        QCOMPARE(feld("Bea Berg", "AdminKey").toString(), QString(""));
        QCOMPARE(feld("Bea Berg", "Ort").toString(), QString("Ulm"));
        QCOMPARE(feld("Bea Berg", "Pin1").toString(), Codes::hash("5555"));
        QCOMPARE(feld("Bea Berg", "Pin2").toString(), Codes::hash("6666"));
        // The four rights are FremdeTische, the MENU lock, MitarbeiterVerwaltung and the
        // own-record right.
        QCOMPARE(gespeichert("Bea Berg", 0), QString("000100000"));
        QCOMPARE(gespeichert("Bea Berg", 1), QString("100000000000"));
        QCOMPARE(gespeichert("Bea Berg", 2), QString("001001000000"));
        QCOMPARE(feld("Bea Berg", "Gastraum").toInt(), 0);
        // Row 1, after Chef.
        QTreeWidgetItem *bea = frmKellner::instanz()->ListViewKellner->topLevelItem(1);
        QCOMPARE(bea->text(0), QString("Bea Berg"));
        QCOMPARE(bea->checkState(0), Qt::Unchecked);
    }

    // A locked page is stored as its lock and no other right of that page.
    void neuUneingeschraenktMitSperre()
    {
        frmKellnerKartei *k = oeffnen("NeuerMitarbeiterUneingeschrenkt");
        k->SSTab1->setTab(2);
        // Box 2 first, which ticks boxes 3 to 5, then the lock.
        druecken(k->CheckVerwaltung.at(2));
        druecken(k->CheckVerwaltung.at(0));
        ausfuellen(k, "Bea", "", "5555", "6666");
        k->cmdSpeichern->click();
        // Only the lock is stored; the ticks beneath it are dropped.
        QCOMPARE(gespeichert("Bea", 2), QString("100000000000"));
        // The untouched page 0 stores nothing.
        QCOMPARE(gespeichert("Bea", 0), QString("000000000"));
    }

    // Editing: the stored codes show as stars and stay unless retyped; a new name is taken on
    // the unrestricted card only.
    void bearbeiten_data()
    {
        QTest::addColumn<QString>("modus");
        // The full card takes the new Nachname into the name; the personal card keeps the name
        // Anna.
        QTest::addColumn<QString>("neuerName");
        QTest::newRow("uneingeschraenkt") << "MitarbeiterBearbeitenUneingeschrenkt" << "Anna Neu";
        QTest::newRow("persoenlich") << "MitarbeiterBearbeitenNurPersoenlicheDaten" << "Anna";
    }

    void bearbeiten()
    {
        QFETCH(QString, modus);
        QFETCH(QString, neuerName);
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000", {"Stornieren", "Gastraum"});
        // Vorname is set so the card has it to show.
        Kasse::recht("Anna", "Vorname", "Anna");
        auswaehlen("Anna");
        frmKellnerKartei *k = oeffnen(modus);
        QCOMPARE(k->txtVorname->text(), QString("Anna"));
        // Eight stars in password mode stand for the stored code.
        QCOMPARE(k->txtPin1->text(), QString("********"));
        QCOMPARE(k->txtPin1->echoMode(), QLineEdit::Password);

        // Unchanged: passes its own check and rewrites the same values.
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        // The stars were not taken as a code: Pin1 still holds the hash of 7777.
        QCOMPARE(feld("Anna", "Pin1").toString(), Codes::hash("7777"));
        // The first card is deleted before the second one is opened into karte.
        delete karte;

        auswaehlen("Anna");
        k = oeffnen(modus);
        k->txtNachname->setText("Neu");
        k->txtPin2->selectAll();
        // Only Pin2 is retyped.
        QTest::keyClicks(k->txtPin2, "7100");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        QCOMPARE(feld(neuerName, "Nachname").toString(), QString("Neu"));
        // Pin1, left untouched, keeps its hash; rights, station and status survive the save.
        QCOMPARE(feld(neuerName, "Pin1").toString(), Codes::hash("7777"));
        QCOMPARE(feld(neuerName, "Pin2").toString(), Codes::hash("7100"));
        QCOMPARE(feld(neuerName, "Stornieren").toInt(), 1);
        QCOMPARE(feld(neuerName, "Gastraum").toInt(), 1);
        QCOMPARE(feld(neuerName, "Status").toString(), QString("aktiviert"));
        // Chef and Anna: the edit added no row.
        QCOMPARE(anzahl(), 2);
    }

    void bearbeitenVergebeneWerte_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("pin1");
        QTest::addColumn<QString>("meldung");
        // Nachname Chef with an empty Vorname forms the name Chef.
        QTest::newRow("Name eines anderen") << "Chef" << "" << "Dieser Mitarbeiter existiert bereits";
        QTest::newRow("Pin1 eines anderen")
            << "" << "1111" << "Eintrag von Pin1 ist nicht erlaubt. Bitte geben Sie erneut ein anderes Pin ein.";
    }

    void bearbeitenVergebeneWerte()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, pin1);
        QFETCH(QString, meldung);
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000");
        auswaehlen("Anna");
        // The personal-data card keeps the name but still refuses one another employee bears.
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenNurPersoenlicheDaten");
        k->txtNachname->setText(nachname);
        // For the code row, the name stays Anna and only Pin1 is retyped.
        if (!pin1.isEmpty()) {
            k->txtVorname->setText("Anna");
            k->txtPin1->selectAll();
            QTest::keyClicks(k->txtPin1, pin1);
        }
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{meldung});
        // Both rows are refused, and Anna keeps 7777.
        QCOMPARE(feld("Anna", "Pin1").toString(), Codes::hash("7777"));
    }

    // The selected row gone meanwhile: an empty card, and saving writes nothing but still closes.
    void bearbeitenOhneZeile()
    {
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000");
        auswaehlen("Anna");
        // The row is deleted after it was selected.
        Datenbank::instanz().ausfuehren("DELETE FROM Kellner WHERE Mitarbeiter = 'Anna'");
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        // Nothing is loaded, so no stars are shown.
        QCOMPARE(k->txtPin1->text(), QString());
        ausfuellen(k, "X", "", "5", "6");
        k->cmdSpeichern->click();
        // The card closes, Chef is untouched and no row is inserted.
        QVERIFY(!k->isVisible());
        QCOMPARE(feld("Chef", "Pin1").toString(), Codes::hash("1111"));
        QCOMPARE(anzahl(), 1);
    }

    // An older row with a field that holds no value (null): the card opens with that field
    // empty and the rest as stored; saving it writes the empty text (a code typed anew) and
    // keeps every other value.
    void ladenLeereFelder_data()
    {
        // One row per column set to null: eight text fields, both codes, the name and a right.
        QTest::addColumn<QString>("spalte");
        for (const char *s : {"Nachname", "Vorname", "Straße", "Ort", "Land", "Telefon", "Mobil", "Email", "Pin1", "Pin2",
                              "Mitarbeiter", "Stornieren"})
            QTest::newRow(s) << QString::fromUtf8(s);
    }
    void ladenLeereFelder()
    {
        QFETCH(QString, spalte);
        Mitarbeiter::kellner("Anna Alt", "aktiviert", "7777", "7000", {"Stornieren"});
        // Fills the name and address fields, so every one holds a value before one is nulled.
        for (const auto &[sp, wert] : {std::pair{"Vorname", "Anna"}, {"Nachname", "Alt"}, {"Straße", "Weg 1"},
                                       {"Ort", "Ulm"}, {"Land", "DE"}, {"Telefon", "0731"}, {"Mobil", "0170"},
                                       {"Email", "a@b.de"}})
            Kasse::recht("Anna Alt", QString::fromUtf8(sp), QString::fromUtf8(wert));
        Datenbank &db = Datenbank::instanz();
        const qint64 id = db.wert("SELECT ID FROM Kellner WHERE Mitarbeiter = 'Anna Alt'").toLongLong();
        // A snapshot of the whole row, compared column by column after the save.
        const QVariantList vorher =
            db.abfrage(QStringLiteral("SELECT * FROM Kellner WHERE ID = ?"), {id}).zeile(0);
        db.ausfuehren(QStringLiteral("UPDATE Kellner SET %1 = NULL WHERE ID = ?").arg(Datenbank::name(spalte)), {id});
        frmKellner *liste = frmKellner::instanz();
        liste->ListViewKellnerFuelen();
        // Selects the row by ID.
        for (int i = 0; i < liste->ListViewKellner->topLevelItemCount(); ++i)
            if (frmKellner::kellnerID(liste->ListViewKellner->topLevelItem(i)) == id)
                liste->ListViewKellner->setCurrentItem(liste->ListViewKellner->topLevelItem(i));

        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        QCOMPARE(Meldung::texte(), QStringList{});
        const QList<std::pair<QString, QLineEdit *>> felder = {
            {"Nachname", k->txtNachname}, {"Vorname", k->txtVorname}, {"Straße", k->txtStrasse},
            {"Ort", k->txtOrt},           {"Land", k->txtLand},       {"Telefon", k->txtTelefon},
            {"Mobil", k->txtMobil},       {"Email", k->txtEmail}};
        // Only the nulled field is empty.
        for (const auto &[sp, feld] : felder)
            QCOMPARE(feld->text().isEmpty(), sp == spalte);
        // The code fields show stars unless their code is null.
        QCOMPARE(k->txtPin1->text().isEmpty(), spalte == QLatin1String("Pin1"));
        QCOMPARE(k->txtPin2->text().isEmpty(), spalte == QLatin1String("Pin2"));
        // The Stornieren box is unticked only when its column is null.
        QCOMPARE(k->CheckPelde.at(1)->isChecked(), spalte != QLatin1String("Stornieren"));

        // A nulled code is typed anew; the check below expects its hash.
        if (spalte == QLatin1String("Pin1"))
            QTest::keyClicks(k->txtPin1, "5151");
        if (spalte == QLatin1String("Pin2"))
            QTest::keyClicks(k->txtPin2, "5252");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        QVERIFY(!k->isVisible());
        const Datensatz nachher = db.abfrage(QStringLiteral("SELECT * FROM Kellner WHERE ID = ?"), {id});
        for (int i = 0; i < nachher.spaltenAnzahl(); ++i) {
            const QString sp = nachher.spalten().at(i);
            const QVariant v = nachher.wert(0, i);
            // No column is null after the save unless it was null before.
            QVERIFY2(!v.isNull() || vorher.at(i).isNull(), qPrintable(sp));
            // Per column: a retyped code holds its new hash, a nulled Stornieren holds 0, and any
            // other nulled text field holds the empty text. A nulled Mitarbeiter, like every
            // untouched column, ends with its old value.
            if (sp == spalte && sp.startsWith(QLatin1String("Pin")))
                QCOMPARE(v.toString(), Codes::hash(sp == QLatin1String("Pin1") ? "5151" : "5252"));
            else if (sp == spalte && sp == QLatin1String("Stornieren"))
                QCOMPARE(v.toLongLong(), 0); // as the card showed it
            else if (sp == spalte && sp != QLatin1String("Mitarbeiter"))
                QCOMPARE(v.toString(), QString(""));
            else
                QCOMPARE(v.toString(), vorher.at(i).toString());
        }
    }

    // A row whose name fields hold nothing (null or empty, as older or repaired data may hold)
    // opens with the name the staff list shows, and saves unchanged: the name stays his, the
    // fields take it, and a right changed on the way is stored.
    void ohneNamensfelder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("leer"); // what the name fields hold
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        const QString alle = QStringLiteral("MitarbeiterBearbeitenUneingeschrenkt");
        // One word goes into Nachname; three words split into the first word as Vorname and the
        // rest as Nachname.
        QTest::newRow("ein Wort, null") << "Nora" << QVariant() << alle << "" << "Nora";
        QTest::newRow("drei Wörter, leer") << "Anna Maria Berger" << QVariant(QString("")) << alle << "Anna"
                                           << "Maria Berger";
        QTest::newRow("persönliche Daten") << "Nora" << QVariant() << "MitarbeiterBearbeitenNurPersoenlicheDaten" << ""
                                           << "Nora";
    }
    void ohneNamensfelder()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, leer);
        QFETCH(QString, modus);
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        Mitarbeiter::kellner(name, "aktiviert", "7777", "7000");
        // Both name fields are set to null or to the empty text.
        Kasse::recht(name, "Vorname", leer);
        Kasse::recht(name, "Nachname", leer);
        QTreeWidgetItem *zeile = auswaehlen(name);
        QVERIFY(zeile);
        frmKellnerKartei *k = oeffnen(modus);
        QCOMPARE(k->txtVorname->text(), vorname);
        QCOMPARE(k->txtNachname->text(), nachname);
        // The card forms the very name the list shows.
        QCOMPARE(k->gebildeterName(), zeile->text(0));
        const bool rechte = modus.endsWith(QLatin1String("Uneingeschrenkt"));
        // Only the full card has the box; the personal card stores Stornieren as 0.
        if (rechte)
            druecken(k->CheckPelde.at(1));
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        QVERIFY(!k->isVisible());
        QCOMPARE(anzahl(), 2);
        QCOMPARE(feld(name, "Vorname").toString(), vorname);
        QCOMPARE(feld(name, "Nachname").toString(), nachname);
        QCOMPARE(feld(name, "Stornieren").toLongLong(), rechte ? 1 : 0);
        QCOMPARE(feld(name, "Pin1").toString(), Codes::hash("7777"));
        // The list still shows the same name.
        QCOMPARE(auswaehlen(name)->text(0), name);
    }

    void abbrechenSchreibtNichts()
    {
        auswaehlen("Chef");
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        k->txtOrt->setText("Ulm");
        // Escape closes the card, and Ort stays empty.
        QTest::keyClick(k, Qt::Key_Escape);
        QVERIFY(!k->isVisible());
        QCOMPARE(feld("Chef", "Ort").toString(), QString(""));
    }

    void loeschen()
    {
        Mitarbeiter::kellner("Anna", "aktiviert", "7777", "7000");
        auswaehlen("Anna");
        // A card on the stack, built without oeffnen; MitarbeiterLoeschen acts on Anna, chosen
        // above.
        frmKellnerKartei k(kasse->fenster);
        k.MitarbeiterLoeschen();
        QCOMPARE(anzahl(), 1);
        // With no row for Anna left, feld returns an invalid value.
        QVERIFY(!feld("Anna", "Pin1").isValid());
    }

    // The last active employee with unrestricted staff administration (Chef) can neither be
    // deleted nor lose that right; with a second active holder both go through.
    void letzterVerwalter()
    {
        const QString refus = QStringLiteral("Dieser Mitarbeiter ist der letzte aktive Mitarbeiter mit "
                                               "uneingeschränkter Mitarbeiterverwaltung. Ohne ihn könnte niemand mehr "
                                               "die Mitarbeiter verwalten; die Änderung wird nicht gespeichert.");
        // A holder who is locked does not count.
        Mitarbeiter::kellner("Anna", "deaktiviert", "7777", "7000", {"MitarbeiterVerwaltungUneingeschrenkt"});
        auswaehlen("Chef");
        {
            // The card lives only for this block.
            frmKellnerKartei k(kasse->fenster);
            k.MitarbeiterLoeschen();
        }
        QCOMPARE(Meldung::texte(), QStringList{refus});
        QCOMPARE(anzahl(), 2);

        Meldung::protokollLeeren();
        auswaehlen("Chef");
        frmKellnerKartei *k = oeffnen("MitarbeiterBearbeitenUneingeschrenkt");
        // Box 7 of page 2 is MitarbeiterVerwaltungUneingeschrenkt.
        QCheckBox *recht = k->CheckVerwaltung.at(7);
        QVERIFY(recht->isChecked());
        druecken(recht);
        QVERIFY(!recht->isChecked());
        k->txtOrt->setText("Bonn");
        k->cmdSpeichern->click();
        // Refused: the card stays open and neither the right nor Ort is written.
        QCOMPARE(Meldung::texte(), QStringList{refus});
        QVERIFY(k->isVisible());
        QCOMPARE(feld("Chef", "MitarbeiterVerwaltungUneingeschrenkt").toInt(), 1);
        QCOMPARE(feld("Chef", "Ort").toString(), QString(""));

        // Anna active: Chef is no longer the last one.
        Meldung::protokollLeeren();
        // With Anna active, the same open card saved again goes through.
        Kasse::recht("Anna", "Status", "aktiviert");
        k->cmdSpeichern->click();
        QCOMPARE(Meldung::texte(), QStringList{});
        // Chef has lost the right, so Anna is now the last holder and her deletion is refused.
        QCOMPARE(feld("Chef", "MitarbeiterVerwaltungUneingeschrenkt").toInt(), 0);
        auswaehlen("Anna");
        frmKellnerKartei loeschen(kasse->fenster);
        loeschen.MitarbeiterLoeschen();
        QCOMPARE(Meldung::texte(), QStringList{refus});
        QCOMPARE(anzahl(), 2);
    }

    // Layout: centred over the work area, the heights of the two scopes, aligned fields and boxes.
    void lage_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<double>("anteil");
        // Design heights as shares of the main window: 0.45 for personal data, 0.8 with the rights
        // pages.
        QTest::newRow("persoenlich") << "NeuerMitarbeiterNurPersoenlicheDaten" << 0.45;
        QTest::newRow("uneingeschraenkt") << "NeuerMitarbeiterUneingeschrenkt" << 0.8;
    }

    void lage()
    {
        QFETCH(QString, modus);
        QFETCH(double, anteil);
        frmKellnerKartei *k = oeffnen(modus);
        MDIHauptmenu *m = kasse->fenster;
        // The width of the frmLink instance, taken off the room the card is centred in.
        const int links = frmLink::instanz()->width();
        const QRect g = k->geometry().translated(-m->mapToGlobal(QPoint(0, 0)));
        const int breite = Lage::pixel(m->ScaleWidth());
        // The centre lies within 1 px of (breite − links) / 2, for example 400 for breite 1000 and
        // links 200.
        QVERIFY(qAbs(g.center().x() - (breite - links) / 2) <= 1);
        // Its designed height, or as much more as makes its fields a finger high.
        const double entwurf = anteil * Lage::pixel(m->ScaleHeight());
        // Never smaller than designed, less 1 px; for example 560 for a share of 0.8 at a height
        // of 700.
        QVERIFY(g.height() >= entwurf - 1);
        QVERIFY(k->txtNachname->height() >= Steuerelemente::zeilenhoehe());
        // Only when the card is taller than designed are the fields checked to be at most 2 px
        // above a line height.
        if (g.height() > entwurf + 1)
            QVERIFY(k->txtNachname->height() <= Steuerelemente::zeilenhoehe() + 2);
        QCOMPARE(k->windowTitle(), QString("Kellnerkartei"));
        // The rights pages are hidden below half the height, that is, on the personal card.
        QCOMPARE(k->SSTab1->isHidden(), anteil < 0.5);
        QCOMPARE(k->SSTab1->Tab(), 0);
        QCOMPARE(k->txtVorname->geometry().right(), k->txtStrasse->geometry().right());
        // Land is twice as wide as Ort, within 1 px.
        QVERIFY(qAbs(2 * k->txtOrt->width() - k->txtLand->width()) <= 1);
        // Both buttons have the same size, sit on one line, and Speichern is left of Abbrechen.
        QCOMPARE(k->cmdAbbrechen->size(), QSize(Lage::pixel(1305), Lage::pixel(495)));
        QCOMPARE(k->cmdSpeichern->size(), k->cmdAbbrechen->size());
        QCOMPARE(k->cmdSpeichern->y(), k->cmdAbbrechen->y());
        QVERIFY(k->cmdSpeichern->x() < k->cmdAbbrechen->x());
        QCOMPARE(k->Frame1->title(), QString("Personliche Daten"));
        if (anteil < 0.5)
            return;
        QCOMPARE(k->CheckVerwaltung.at(7)->text(),
                 QString("Mitarbeiter hat uneingeschränkten Zugriff auf die Mitarbeiterkartei"));
        // All boxes of a page are equally high.
        for (int s = 0; s < 3; ++s) {
            const auto &boxen = k->seite(s);
            for (QCheckBox *b : boxen)
                QCOMPARE(b->height(), boxen.at(0)->height());
        }
        // Rows of both columns line up; boxes under a gate are indented.
        QCOMPARE(k->CheckMENU.at(1)->y(), k->CheckMENU.at(7)->y());
        // Two MENU columns of six boxes: box 1 beside 7 and box 5 beside 11.
        QCOMPARE(k->CheckMENU.at(5)->y(), k->CheckMENU.at(11)->y());
        // Box 3 lies right of box 2, and Pelde box 7 right of box 6.
        QVERIFY(k->CheckMENU.at(3)->x() > k->CheckMENU.at(2)->x());
        QVERIFY(k->CheckPelde.at(7)->x() > k->CheckPelde.at(6)->x());
        // Verwaltung box 7 is wider than box 6.
        QVERIFY(k->CheckVerwaltung.at(7)->width() > k->CheckVerwaltung.at(6)->width());
    }
};

QTEST_MAIN(TstKellnerKartei)
#include "tst_kellnerkartei.moc"
