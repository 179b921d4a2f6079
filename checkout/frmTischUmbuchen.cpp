/*
 * Moves sent order lines between the open table and a target table, which may belong to another
 * station. The constructor builds the two grids and the keys, then runs oeffnen. oeffnen checks
 * the right, asks for the target on the number pad, validates it and checks the waiter's rights;
 * if any step fails, schliessen runs and Zeigen never shows the dialog. Each move key calls
 * Umbuchung and then reloads both grids through beideAktualisieren. While the dialog is up, a 50
 * ms timer polls the keyboard into UmbuchenTasteAbfragen, which finds the dialog through g_offen.
 */
#include "checkout/frmTischUmbuchen.h"

#include "checkout/Datengitter.h"
#include "checkout/Kassenfenster.h"
#include "checkout/Raumplan.h"
#include "checkout/Umbuchung.h"
#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "order/frmTastenBasis.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTisch.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace {

// A QPointer, so offen() returns null once the dialog on Zeigen's stack is destroyed. The key
// handler relies on that when it runs after the screen is gone.
QPointer<frmTischUmbuchen> g_offen;

// Both helpers read the program state on every call, so the open table is never cached here.
QString station() { return Programmzustand::AktuelleStation; }
QString tisch() { return Programmzustand::AktuellerTisch; }

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves the title bar without a close button, so
// the Schließen key is the exit.
frmTischUmbuchen::frmTischUmbuchen(QWidget *eltern)
    : QDialog(eltern ? eltern : Hauptfenster::instanz(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTischUmbuchen"));
    setWindowTitle(QStringLiteral("Umbuchen"));
    setModal(true);
    // Set before oeffnen runs, so offen() already answers while the opening steps and their pads
    // are up.
    g_offen = this;

    DataGrid1 = new Datengitter(this, QStringLiteral("DataGrid1"));
    DataGrid2 = new Datengitter(this, QStringLiteral("DataGrid2"));
    Kassenfenster::pfeiltastenAnlegen(this);
    cmdSchliessen = Kassenfenster::knopf(this, QStringLiteral("cmdSchliessen"), QStringLiteral("Schließen"));
    connect(cmdSchliessen, &QPushButton::clicked, this, &frmTischUmbuchen::cmdSchliessen_Click);
    setTabOrder(DataGrid1->tabelle, DataGrid2->tabelle);
    setTabOrder(DataGrid2->tabelle, cmdAllesNachRechts);
    setTabOrder(cmdAllesNachRechts, cmdNurMarkierungNachRechts);
    setTabOrder(cmdNurMarkierungNachRechts, cmdAllesNachLinks);
    setTabOrder(cmdAllesNachLinks, cmdNurMarkierungNachLinks);
    setTabOrder(cmdNurMarkierungNachLinks, cmdSchliessen);

    TimerTischUmbuchen = new QTimer(this);
    TimerTischUmbuchen->setObjectName(QStringLiteral("TimerTischUmbuchen"));
    TimerTischUmbuchen->setInterval(50);
    // Each tick hands this dialog and its own handler to the shared polling routine.
    connect(TimerTischUmbuchen, &QTimer::timeout, this, [this] { mdlAPI::TastenAbfragen(this, mdlAPI::UmbuchenTasteAbfragen); });

    // All loading, including the pads and notices, happens inside the constructor. On failure,
    // schliessen restores the order grid before the dialog is ever shown.
    m_geoeffnet = oeffnen();
    if (!m_geoeffnet)
        schliessen();
}

frmTischUmbuchen::~frmTischUmbuchen()
{
    // Stops polling on every path, including a dialog that schliessen already stopped.
    mdlAPI::AbfrageAus(TimerTischUmbuchen);
}

void frmTischUmbuchen::Zeigen(QWidget *eltern)
{
    // On the stack: g_offen clears itself when this function returns.
    frmTischUmbuchen dialog(eltern);
    if (dialog.geoeffnet())
        dialog.exec();
}

frmTischUmbuchen *frmTischUmbuchen::offen()
{
    return g_offen;
}

bool frmTischUmbuchen::oeffnen()
{
    // Refused here, the screen closes before any pad is shown.
    if (!modRechte::AngemeldeterDarf(QStringLiteral("PositionenUmbuchen")))
        return false;
    Farben::hintergrund(this, Farben::FormHintergrund);
    m_hover = new Kassenfenster::Hover(this);
    for (QPushButton *k : {cmdAllesNachRechts, cmdNurMarkierungNachRechts, cmdAllesNachLinks, cmdNurMarkierungNachLinks,
                           cmdSchliessen})
        m_hover->taste(k);

    const QString frage = QStringLiteral("Umbuchen von Tisch ") + tisch() + QStringLiteral(" nach Tisch:");
    // The pad's answer is "Abbrechen", "OkLeer" for an empty Ok, or the typed text. Only one retry
    // follows an empty Ok. A second "OkLeer" becomes TischNach, fails the digit test and ends in
    // the table-number notice.
    QString antwort = frmTastenBasis::Fragen(frage, QStringLiteral("Umbuchen"));
    // Polling starts only after the first pad has closed, and also on the paths that return false
    // below; schliessen stops it again.
    mdlAPI::AbfrageEin(TimerTischUmbuchen);
    if (antwort == QLatin1String("Abbrechen"))
        return false;
    if (antwort == QLatin1String("OkLeer"))
        antwort = frmTastenBasis::Fragen(frage, QStringLiteral("Umbuchen"));
    // Cancelled on the second showing too: nothing to say.
    if (antwort == QLatin1String("Abbrechen"))
        return false;
    TischNach = antwort;
    // Typing the open table itself closes the screen without a notice.
    if (TischNach == tisch())
        return false;
    // One to nine digits keeps toLongLong in range, and the range test below then applies. "0"
    // gives 0, which is refused. "12345678" exceeds 10000000 and is refused. "12a" fails the
    // pattern, gives 0 and is refused. "007" passes as 7, while TischNach keeps the text "007".
    static const QRegularExpression ziffern(QStringLiteral("^\\d{1,9}$"));
    const bool zahl = ziffern.match(TischNach).hasMatch();
    const qint64 nummer = zahl ? TischNach.toLongLong() : 0;
    // The notices about the number typed are read before a key typed ahead ("99 Enter 5 Enter" in
    // one go) can close them: they refuse the keys of their first half second and name them.
    if (nummer < 1 || nummer > 10000000) {
        Meldung::hinweisGelesen(QStringLiteral("Bitte geben Sie eine richtige Tischnummer ein."));
        return false;
    }
    // Sets StationNach and already fills the right grid. A missing table or a database error has
    // given its own notice, so nothing more is said here.
    if (!PicTischAbfragen(TischNach))
        return false;
    // The same table under another spelling is no target either.
    if (StationNach.compare(station(), Qt::CaseInsensitive) == 0 && TischNach.compare(tisch(), Qt::CaseInsensitive) == 0)
        return false;
    // Checked only after StationNach is known, because the right is read from the column named
    // after the target station.
    if (!StationBerechtigung()) {
        Meldung::hinweisGelesen(QStringLiteral("keine Berechtigung"));
        return false;
    }
    // Lines are taken from the target as well: it needs what opening it needs.
    const QString &kellner = Programmzustand::AngemeldeterKellner;
    // Refused only when all three hold: the table is occupied, it is not the logged-in waiter's,
    // and the waiter lacks "FremdeTische". An answer that cannot be determined counts as free and
    // as not owned.
    if (modRechte::TischBesetzt(TischNach).value_or(false)
        && !modRechte::TischGehoertKellner(TischNach, kellner).value_or(false)
        && !modRechte::erlaubt(modRechte::RechtPruefen(Programmzustand::AngemeldeterKellnerID, QStringLiteral("FremdeTische")))) {
        Meldung::hinweisGelesen(QStringLiteral("Sie haben nicht die nötigen Rechte, um auf diesen Tisch zuzugreifen"));
        return false;
    }
    // Layout and both grids come only after every check passed; beideAktualisieren also reloads
    // the right grid that PicTischAbfragen filled.
    auslegen();
    beideAktualisieren();
    DataGrid1->tabelle->setFocus();
    return true;
}

void frmTischUmbuchen::auslegen()
{
    const QSizeF haupt = Kassenfenster::hauptfenster();
    // U is one seventieth of the main window's height, in the units Masse::px converts. For a
    // 14000 by 10500 main window, U is 150 and the default box is 700, 1050, 12600 by 8400.
    const double U = haupt.height() / 70.0;
    double links = 0.05 * haupt.width(), oben = 0.1 * haupt.height();
    double breite = 0.9 * haupt.width(), hoehe = 0.8 * haupt.height();
    // With the table window and the menu pad loaded, the screen covers both: it starts 585 below
    // the table window's top and is 1.8 times its height.
    if (frmTisch::geladen() && frmTastenMenu1::geladen()) {
        const QWidget *t = frmTisch::instanz();
        links = Masse::twips(t->x());
        oben = Masse::twips(t->y()) + 585;
        breite = Masse::twips(frmTastenMenu1::instanz()->width()) + Masse::twips(t->width());
        hoehe = 1.8 * Masse::twips(t->height());
    }
    setFixedSize(Masse::px(breite), Masse::px(hoehe));
    move(Kassenfenster::ursprung() + QPoint(Masse::px(links), Masse::px(oben)));
    const double W = Masse::twips(width()), H = Masse::twips(height());
    // Below the grids: the key and a margin of U under it, however tall U makes the key.
    const double G = H - std::max(1170.0, 195 + 6 * U);

    Steuerelemente::schrift(this, QStringLiteral("MS Sans Serif"), 9.75);
    // Each grid is W/2 - 6U wide: the left starts at U, the right ends at W - U. The 10U gap
    // between them holds the arrow keys from W/2 - 3U to W/2 + 3.5U.
    DataGrid1->setGeometry(Masse::px(U, U, W / 2 - 6 * U, G));
    DataGrid2->setGeometry(Masse::px(W / 2 + 5 * U, U, W / 2 - 6 * U, G));
    for (Datengitter *g : {DataGrid1, DataGrid2}) {
        // The grid font scales with the grid height: one twentieth of G, in pixels.
        Kassenfenster::gitterSchrift(g, Masse::px(G / 20));
        // Two header lines.
        QHeaderView *kopf = g->tabelle->horizontalHeader();
        // Header height is computed from the header's own font and style margin, so it follows the
        // font set just above.
        kopf->setFixedHeight(2 * QFontMetrics(kopf->font()).lineSpacing()
                             + 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin));
        QPalette p = g->tabelle->palette();
        p.setColor(QPalette::Base, Farben::ole(0xFFFFFF));
        p.setColor(QPalette::Text, Farben::ole(0x000080));
        g->tabelle->setPalette(p);
    }
    const double pfeilLinks = W / 2 - 3 * U;
    // The "right" pair sits near the first quarter of the grid height and the "left" pair starts
    // 11U/3 below its middle; in each pair the second key is 5.8U below the first.
    const double oben1 = U + G / 4 - 11 * U / 3, oben3 = U + G / 2 + 11 * U / 3;
    cmdAllesNachRechts->setGeometry(Masse::px(pfeilLinks, oben1, 6.5 * U, 5 * U));
    cmdNurMarkierungNachRechts->setGeometry(Masse::px(pfeilLinks, oben1 + 5.8 * U, 6.5 * U, 5 * U));
    cmdAllesNachLinks->setGeometry(Masse::px(pfeilLinks, oben3, 6.5 * U, 5 * U));
    cmdNurMarkierungNachLinks->setGeometry(Masse::px(pfeilLinks, oben3 + 5.8 * U, 6.5 * U, 5 * U));
    // Centred, 195 below the grids and 4U high. With G = H - (195 + 6U), its bottom lands at H -
    // U. When the 1170 floor applies, for example U = 150 where 195 + 900 = 1095, the margin below
    // is larger.
    cmdSchliessen->setGeometry(Masse::px((W - 1845) / 2, U + G + 195, 1845, 4 * U));
    Steuerelemente::schrift(cmdSchliessen, QStringLiteral("Arial"), 9.75, true);
}

void frmTischUmbuchen::TischLokalAktualisieren(Datengitter *VarTabelle, const QString &VarStationLokal,
                                               const QString &VarTischLokal)
{
    try {
        // Only sent lines ('Alt'), ordered by RegID and ID. The query filters on the table alone;
        // the station is used only for the caption.
        const Datensatz zeilen = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT * FROM OffeneTische WHERE Tisch = ? AND TischDetails = 'Alt' ORDER BY RegID, ID"),
            {VarTischLokal});
        VarTabelle->laden(zeilen, Kassenfenster::zeilenSpalten(0.51));
    } catch (const Laufzeitfehler &f) {
        // On a database error the grid keeps its old rows and the caption is not touched.
        FehlerZeigen(f);
        return;
    }
    TischSumme(VarTabelle, VarStationLokal, VarTischLokal);
}

void frmTischUmbuchen::TischSumme(Datengitter *VarTabelle, const QString &VarStationLokal, const QString &VarTischLokal)
{
    // Caption format "station   Tisch: table".
    VarTabelle->Caption->setText(VarStationLokal + QStringLiteral("   Tisch: ") + VarTischLokal);
}

bool frmTischUmbuchen::PicTischAbfragen(const QString &VarTischUmbuchen)
{
    try {
        // When the name occurs several times, the row first in rowid order decides the target
        // station.
        const Datensatz ds = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Station, Name FROM TabellePicTisch WHERE Name = ? ORDER BY rowid"), {VarTischUmbuchen});
        if (ds.leer()) {
            Meldung::hinweisGelesen(QStringLiteral("Dieser Tisch existiert nicht."));
            return false;
        }
        StationNach = ds.text(QStringLiteral("Station"));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
    // The right grid is filled here, before the rights checks in oeffnen have run.
    TischLokalAktualisieren(DataGrid2, StationNach, VarTischUmbuchen);
    return true;
}

bool frmTischUmbuchen::StationBerechtigung()
{
    try {
        // The logged-in waiter's row; no row means no right.
        const Datensatz ds = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM Kellner WHERE ID = ?"),
                                                          {Programmzustand::AngemeldeterKellnerID});
        if (ds.leer())
            return false;
        // The station column is picked by its exact name from the row, never named in SQL.
        for (int i = 0; i < ds.spaltenAnzahl(); ++i)
            if (ds.spalten().at(i) == StationNach)
                return ds.feld(i).toLongLong() != 0;
        // A station with no matching column, or a different case in the name, gives no right.
        return false;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

QString frmTischUmbuchen::anzahlFragen(const QString &VarStationVon, const QString &VarTischVon)
{
    // The pad names the line of the grid the move starts from: the left grid when the source is
    // the open table, otherwise the right grid.
    const Datengitter *gitter = VarStationVon == station() && VarTischVon == tisch() ? DataGrid1 : DataGrid2;
    const QString posten = frmTastenBasis::Posten(VarStationVon, VarTischVon, gitter->text(QStringLiteral("Menge_Text")),
                                                  gitter->text(QStringLiteral("Gericht")));
    // Polling pauses while the quantity pad is up, so Left and Right are not taken by this
    // screen's handler meanwhile.
    mdlAPI::AbfrageAus(TimerTischUmbuchen);
    const QString antwort = frmTastenBasis::Fragen(QStringLiteral("Bitte Anzahl eingeben"), QString(), posten);
    mdlAPI::AbfrageEin(TimerTischUmbuchen);
    return antwort;
}

void frmTischUmbuchen::AllesUmbuchen(Datengitter *, const QString &VarStationVon, const QString &VarStationNach,
                                     const QString &VarTischVon, const QString &VarTischNach)
{
    // The grid argument is not used; Art::Umbuchen selects the transfer behaviour in Umbuchung.
    Umbuchung::AllesUmbuchen(Umbuchung::Art::Umbuchen, VarStationVon, VarStationNach, VarTischVon, VarTischNach);
}

void frmTischUmbuchen::NurGerichtUmbuchen(const QString &VarStationVon, const QString &VarStationNach,
                                          const QString &VarTischVon, const QString &VarTischNach,
                                          const QString &VarPLU, const QString &VarEPREIS)
{
    // The quantity is asked only through this callback, so the pad appears only when Umbuchung
    // calls it.
    Umbuchung::NurGerichtUmbuchen(Umbuchung::Art::Umbuchen, VarStationVon, VarStationNach, VarTischVon, VarTischNach,
                                  VarPLU, VarEPREIS, [=, this] { return anzahlFragen(VarStationVon, VarTischVon); });
}

void frmTischUmbuchen::NurGerichtUmbuchenExtraNichtGleich(const QString &VarStationVon, const QString &VarStationNach,
                                                          const QString &VarTischVon, const QString &VarTischNach,
                                                          qint64 VarRegIDLokal)
{
    Umbuchung::NurGerichtUmbuchenExtraNichtGleich(VarStationVon, VarStationNach, VarTischVon, VarTischNach,
                                                  VarRegIDLokal, [=, this] { return anzahlFragen(VarStationVon, VarTischVon); });
}

void frmTischUmbuchen::beideAktualisieren()
{
    TischLokalAktualisieren(DataGrid1, station(), tisch());
    TischLokalAktualisieren(DataGrid2, StationNach, TischNach);
}

using Kassenfenster::preis;

void frmTischUmbuchen::cmdAllesNachRechts_Click()
{
    AllesUmbuchen(DataGrid2, station(), StationNach, tisch(), TischNach);
    beideAktualisieren();
    DataGrid2->tabelle->setFocus();
}

void frmTischUmbuchen::cmdNurMarkierungNachRechts_Click()
{
    // Without a current line, nothing moves and nothing reloads.
    if (!DataGrid1->hatAktuelleZeile())
        return;
    const QString plu = DataGrid1->text(QStringLiteral("PLU"));
    const QString extra = DataGrid1->text(QStringLiteral("Extra"));
    // A dish with extras moves by its RegID and a plain dish by PLU and unit price. An Extra value
    // of "Ja" with an empty PLU, or anything other than "Ja" or "Nein", returns before the reload.
    if (!plu.isEmpty() && extra == QLatin1String("Ja"))
        NurGerichtUmbuchenExtraNichtGleich(station(), StationNach, tisch(), TischNach,
                                           DataGrid1->text(QStringLiteral("RegID")).toLongLong());
    else if (extra == QLatin1String("Nein"))
        NurGerichtUmbuchen(station(), StationNach, tisch(), TischNach, plu, preis(DataGrid1));
    else
        return; // an extra line moves only with its dish
    beideAktualisieren();
    DataGrid1->tabelle->setFocus();
}

void frmTischUmbuchen::cmdAllesNachLinks_Click()
{
    AllesUmbuchen(DataGrid1, StationNach, station(), TischNach, tisch());
    beideAktualisieren();
    DataGrid1->tabelle->setFocus();
}

void frmTischUmbuchen::cmdNurMarkierungNachLinks_Click()
{
    // Moves back by PLU and unit price of the right grid's current line.
    NurGerichtUmbuchen(StationNach, station(), TischNach, tisch(), DataGrid2->text(QStringLiteral("PLU")),
                       preis(DataGrid2));
    beideAktualisieren();
    DataGrid2->tabelle->setFocus();
}

void frmTischUmbuchen::cmdSchliessen_Click()
{
    schliessen();
    // Ends exec; schliessen has already restored the order grid.
    done(QDialog::Accepted);
}

void frmTischUmbuchen::reject()
{
}

void frmTischUmbuchen::schliessen()
{
    // The flag makes a second call a no-op, so the order grid is shown only once even when both
    // the constructor and Schließen close.
    if (m_geschlossen)
        return;
    m_geschlossen = true;
    Raumplan::bestellgitterZeigen();
    mdlAPI::AbfrageAus(TimerTischUmbuchen);
}

namespace mdlAPI {

bool UmbuchenTasteAbfragen(int VarKeyCode, const QString &)
{
    frmTischUmbuchen *f = frmTischUmbuchen::offen();
    if (f && f->isVisible()) {
        if (VarKeyCode == Tastatur::vbKeyLeft)
            f->DataGrid1->tabelle->setFocus();
        else if (VarKeyCode == Tastatur::vbKeyRight)
            f->DataGrid2->tabelle->setFocus();
    }
    // Keys other than Left and Right, and any key while the screen is hidden, also return true.
    return true;
}

} // namespace mdlAPI
