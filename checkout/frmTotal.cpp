/*
 * Runs the checkout of the open table. The constructor moves the table's lines onto the bill's
 * pseudo table Zahlen, and the dialog shows the table on the left and the bill on the right. The
 * arrow keys move lines between the two sides with Art::Kasse, and each move is followed by
 * beideAktualisieren, which reloads both grids and their totals. The payment option sets the
 * right-hand heading, which Zahlungstext hands to the checks and the documents. The three document
 * keys meet in abrechnen, which records the print job, prints, stores the bill and returns to the
 * room plan. Schließen, Escape and the title bar's close button move the bill back onto the table.
 */
#include "checkout/frmTotal.h"

#include "checkout/Abschluss.h"
#include "checkout/Datengitter.h"
#include "checkout/frmGutscheinTasten.h"
#include "checkout/Kassenfenster.h"
#include "checkout/Raumplan.h"
#include "checkout/ReportAbrechnung.h"
#include "checkout/ReportRechnung.h"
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
#include "common/Druckauftrag.h"
#include "order/frmTastenBasis.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"

#include <QFrame>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

// A raw pointer, cleared by the destructor only when it still names this dialog.
frmTotal *g_offen = nullptr;

// The table name the bill's lines are moved to, shared with Umbuchung.
const QString &Zahlen = Umbuchung::Zahlen;

QString station() { return Programmzustand::AktuelleStation; }
QString tisch() { return Programmzustand::AktuellerTisch; }

void textFarbe(QWidget *w, qint64 ole)
{
    // Labels draw their text in WindowText, so only the text colour changes.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Farben::ole(ole));
    w->setPalette(p);
}

// The quantity of a single-line move, asked on the number pad that names the line.
QString anzahlFragen(const Datengitter *gitter)
{
    // The pad always names the open station and table, whichever grid the line comes from.
    return frmTastenBasis::Fragen(QStringLiteral("Bitte Anzahl eingeben"), QString(),
                                  frmTastenBasis::Posten(station(), tisch(), gitter->text(QStringLiteral("Menge_Text")),
                                                         gitter->text(QStringLiteral("Gericht"))));
}

} // namespace

frmTotal::frmTotal(QWidget *eltern) : QDialog(eltern ? eltern : Hauptfenster::instanz())
{
    setObjectName(QStringLiteral("frmTotal"));
    setWindowTitle(QStringLiteral("TOTAL"));
    // The close button goes through QDialog's reject(), which here moves the bill back.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    g_offen = this;

    lblVonTisch = Steuerelemente::neu<QLabel>(this, QStringLiteral("lblVonTisch"));
    DataGrid1 = new Datengitter(this, QStringLiteral("DataGrid1"));
    lblTischSummeLinks = Steuerelemente::neu<QLabel>(this, QStringLiteral("lblTischSummeLinks"));
    lblNachtisch = Steuerelemente::neu<QLabel>(this, QStringLiteral("lblNachtisch"));
    DataGrid2 = new Datengitter(this, QStringLiteral("DataGrid2"));
    lblTischSummeRechts = Steuerelemente::neu<QLabel>(this, QStringLiteral("lblTischSummeRechts"));
    Kassenfenster::pfeiltastenAnlegen(this);
    Frame1 = Steuerelemente::neu<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    const QStringList arten = {QStringLiteral("BAR"), QStringLiteral("KARTE"), QStringLiteral("GUTSCHEIN")};
    for (int i = 0; i < arten.size(); ++i) {
        auto *o = Steuerelemente::neu<QRadioButton>(Frame1, Steuerelemente::arrayName(QStringLiteral("Option1"), i));
        o->setText(arten.at(i));
        Option1 << o;
        // The index is captured per button; Option1_Click treats index 2 (GUTSCHEIN) differently.
        connect(o, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    using Kassenfenster::knopf;
    cmdPeldenbon = knopf(Frame1, QStringLiteral("cmdPeldenbon"), QStringLiteral("Peldenbon"));
    cmdRechnung = knopf(Frame1, QStringLiteral("cmdRechnung"), QStringLiteral("Rechnung"));
    cmdKeinBon = knopf(Frame1, QStringLiteral("cmdKeinBon"), QStringLiteral("kein Bon"));
    cmdSchliessen = knopf(Frame1, QStringLiteral("cmdSchliessen"), QStringLiteral("Schließen"));

    connect(cmdPeldenbon, &QPushButton::clicked, this, &frmTotal::cmdPeldenbon_Click);
    connect(cmdKeinBon, &QPushButton::clicked, this, &frmTotal::cmdKeinBon_Click);
    connect(cmdRechnung, &QPushButton::clicked, this, &frmTotal::cmdRechnung_Click);
    connect(cmdSchliessen, &QPushButton::clicked, this, &frmTotal::cmdSchliessen_Click);

    m_hover = new Kassenfenster::Hover(this);
    for (QPushButton *k : {cmdAllesNachRechts, cmdNurMarkierungNachRechts, cmdAllesNachLinks, cmdNurMarkierungNachLinks,
                           cmdPeldenbon, cmdRechnung, cmdKeinBon, cmdSchliessen})
        m_hover->taste(k);
    m_hover->hintergrund(Frame1);
    for (QRadioButton *o : std::as_const(Option1))
        m_hover->hintergrund(o);

    // Must precede the first reload: TischLokalAktualisieren and TischSumme place the total labels
    // from the grids' geometry. Layout also preselects BAR.
    auslegen();
    // The whole sent part of the table goes onto the bill, and the waiter's lines whose ticket was
    // never taken: the guest pays for them, but they stay new until the bill is settled.
    const bool umgebucht = Umbuchung::AllesUmbuchen(Umbuchung::Art::Kasse, station(), station(), tisch(), Zahlen);
    beideAktualisieren();
    // A move the database refused left the lines on the table: there is nothing to settle.
    m_leer = !umgebucht && DataGrid2->zeilen() == 0;
}

frmTotal::~frmTotal()
{
    if (g_offen == this)
        g_offen = nullptr;
}

void frmTotal::Zeigen(QWidget *eltern)
{
    frmTotal dialog(eltern);
    // Nothing to settle: the order grid returns and the dialog is destroyed without being shown.
    if (dialog.m_leer) {
        Raumplan::bestellgitterZeigen();
        return;
    }
    dialog.exec();
}

frmTotal *frmTotal::offen()
{
    return g_offen;
}

QString frmTotal::Zahlungstext() const
{
    // The right-hand heading doubles as the payment type: "BAR", "KARTE", "GUTSCHEIN" or
    // "GUTSCHEIN  Nr" plus the number.
    return lblNachtisch->text();
}

void frmTotal::auslegen()
{
    const QSizeF haupt = Kassenfenster::hauptfenster();
    const double MW = haupt.width(), MH = haupt.height();
    // For a 14000 by 10500 main window, u is 150. The dialog is 12600 by 8400, centred at 700,
    // 1050.
    const double u = MH / 70.0;
    const double breite = 0.9 * MW, hoehe = 0.8 * MH;
    setFixedSize(Masse::px(breite), Masse::px(hoehe));
    move(Kassenfenster::ursprung() + QPoint(Masse::px(MW / 2 - breite / 2), Masse::px(MH / 2 - hoehe / 2)));
    const double W = Masse::twips(width()), H = Masse::twips(height());

    Farben::hintergrund(this, Farben::FormHintergrund);
    Farben::hintergrund(Frame1, Farben::FormHintergrund);
    for (QRadioButton *o : std::as_const(Option1))
        Farben::hintergrund(o, Farben::FormHintergrund);
    Steuerelemente::schrift(this, QStringLiteral("MS Sans Serif"), 9.75);

    // Each side is W/2 - 6u wide under a heading 615 high; the grids take 0.6 of the dialog
    // height.
    const double lw = W / 2 - 6 * u, lh = 615;
    lblVonTisch->setGeometry(Masse::px(u, u, lw, lh));
    lblVonTisch->setText(QStringLiteral("Bestellung"));
    const double G = 0.6 * H;
    DataGrid1->setGeometry(Masse::px(u, u + lh, lw, G));
    // The right side starts 10u after the left grid ends, leaving room for the arrow keys.
    const double rechts = u + lw + 8 * u + 2 * u;
    lblNachtisch->setGeometry(Masse::px(rechts, u, lw, lh));
    DataGrid2->setGeometry(Masse::px(rechts, u + lh, lw, G));
    for (Datengitter *g : {DataGrid1, DataGrid2}) {
        Kassenfenster::gitterSchrift(g, Masse::px(0.08 * G));
    }
    for (QLabel *l : {lblVonTisch, lblNachtisch}) {
        Steuerelemente::schrift(l, QStringLiteral("Tahoma"), 18);
        Farben::hintergrund(l, Farben::UeberschriftGrund);
    }
    textFarbe(lblVonTisch, Farben::Dunkelrot);
    textFarbe(lblNachtisch, Farben::Rot);

    // The arrow keys start 2u after the left grid and end 1.5u before the right one: u + lw + 8.5u
    // against u + lw + 10u.
    const double pfeilLinks = u + lw + 2 * u, pfeilBreite = 8 * u - 1.5 * u, pfeilHoehe = 5 * u;
    // (u + 10u) / 3 is the same 11u/3 offset the transfer screen uses.
    const double oben1 = u + lh + G / 4 - (u + 2 * 5 * u) / 3;
    const double oben3 = u + lh + G / 2 + (u + 2 * 5 * u) / 3;
    cmdAllesNachRechts->setGeometry(Masse::px(pfeilLinks, oben1, pfeilBreite, pfeilHoehe));
    cmdNurMarkierungNachRechts->setGeometry(Masse::px(pfeilLinks, oben1 + pfeilHoehe + 0.8 * u, pfeilBreite, pfeilHoehe));
    cmdAllesNachLinks->setGeometry(Masse::px(pfeilLinks, oben3, pfeilBreite, pfeilHoehe));
    cmdNurMarkierungNachLinks->setGeometry(Masse::px(pfeilLinks, oben3 + pfeilHoehe + 0.8 * u, pfeilBreite, pfeilHoehe));

    for (QLabel *l : {lblTischSummeLinks, lblTischSummeRechts}) {
        Steuerelemente::schrift(l, QStringLiteral("Arial"), 18, true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    textFarbe(lblTischSummeLinks, Farben::Dunkelrot);
    textFarbe(lblTischSummeRechts, Farben::Rot);
    // Designed width 0.35 of a side, right-aligned under its grid; TischSumme widens it for long
    // totals.
    lblTischSummeLinks->setGeometry(Masse::px(u + lw - 0.35 * lw, u + lh + G, 0.35 * lw, 495));
    lblTischSummeRechts->setGeometry(Masse::px(rechts + lw - 0.35 * lw, u + lh + G, 0.35 * lw, 495));

    // The frame starts u/2 below the total label and ends u above the dialog's bottom: top plus FH
    // works out to H - u.
    const double FH = H - (G + lh + 495) - 2.5 * u;
    Frame1->setGeometry(Masse::px(rechts, u + lh + G + 495 + u / 2, lw, FH));
    const double FW = lw;
    const double optionBreiten[] = {1455, 1455, 1755};
    const double optionLinks[] = {u, FW / 4, FW / 2};
    for (int i = 0; i < Option1.size(); ++i) {
        Steuerelemente::schrift(Option1.at(i), QStringLiteral("Arial"), 9.75);
        QRect g = Masse::px(optionLinks[i], u, optionBreiten[i], 240);
        // On a narrow frame an option ends where the next begins, as long as its caption fits.
        if (i + 1 < Option1.size())
            g.setRight(std::max(std::min(g.right(), Masse::px(optionLinks[i + 1]) - 1),
                                g.left() + Option1.at(i)->sizeHint().width() - 1));
        Option1.at(i)->setGeometry(g);
    }
    // Four keys and three 2u gaps starting at u end at FW - u, leaving a margin of u on both
    // sides.
    const double kb = (FW - 8 * u) / 4;
    double links = u;
    for (QPushButton *k : {cmdPeldenbon, cmdRechnung, cmdKeinBon, cmdSchliessen}) {
        // Each key spans from half the frame height to 0.9 of it.
        k->setGeometry(Masse::px(links, FH / 2, kb, 0.4 * FH));
        Steuerelemente::schrift(k, QStringLiteral("Arial"), 9.75, true);
        links += kb + 2 * u;
    }
    // BAR is the default, so Zahlungstext is "BAR" until another option is clicked.
    Option1.at(0)->setChecked(true);
    lblNachtisch->setText(Option1.at(0)->text());
}

void frmTotal::TischLokalAktualisieren(Datengitter *VarTabelle, QLabel *VarlblTischSumme, const QString &VarStationLokal,
                                       const QString &VarTischLokal)
{
    try {
        // Both new and sent lines are shown; nothing is filtered on TischDetails.
        QString sql = QStringLiteral("SELECT * FROM OffeneTische WHERE Tisch = ?");
        QVariantList parameter = {VarTischLokal};
        // The bill shows only what came from the open table.
        if (VarTischLokal == Zahlen) {
            // The column name comes from Umbuchung and is inserted into the text; only the table
            // value is bound.
            sql += QStringLiteral(" AND %1 = ?").arg(Umbuchung::VonTisch);
            parameter << tisch();
        }
        const Datensatz zeilen =
            Datenbank::instanz().abfrage(sql + QStringLiteral(" ORDER BY IDWG, RegID, ID"), parameter);
        // The grid keeps its old rows after a database error, and neither label nor total is
        // updated.
        VarTabelle->laden(zeilen, Kassenfenster::zeilenSpalten(0.45));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return;
    }
    const double gw = Masse::twips(VarTabelle->width());
    // Places the total under the grid's right end at 0.35 of its width before TischSumme sizes it
    // to the text.
    VarlblTischSumme->setGeometry(Masse::px(Masse::twips(VarTabelle->x()) + gw - 0.35 * gw,
                                            Masse::twips(VarTabelle->y() + VarTabelle->height()), 0.35 * gw, 495));
    TischSumme(VarTabelle, VarlblTischSumme, VarStationLokal, VarTischLokal);
}

void frmTotal::TischSumme(Datengitter *VarTabelle, QLabel *VarlblTischSumme, const QString &VarStationLokal,
                          const QString &VarTischLokal)
{
    try {
        // Quantity times unit price, as the bill documents count it.
        const Umbuchung::Auswahl a = Umbuchung::TischZeilen(VarStationLokal, VarTischLokal, tisch());
        const Datensatz zeilen = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Menge, EPREIS FROM OffeneTische WHERE ") + a.bedingung, a.parameter);
        // Both captions show the open table, the bill's included.
        VarTabelle->Caption->setText(station() + QStringLiteral("   Tisch: ") + tisch());
        if (zeilen.leer()) {
            // No lines, no total: the label is hidden instead of showing zero.
            VarlblTischSumme->hide();
        } else {
            Betrag summe;
            for (int i = 0; i < zeilen.anzahl(); ++i)
                summe += Betrag::ausText(zeilen.wert(i, 1).toString()) * zeilen.wert(i, 0).toLongLong();
            VarlblTischSumme->setText(summe.waehrung());
            // A large total takes more than its designed width, up to the grid's, right-aligned.
            const QRect g = VarTabelle->geometry();
            const int noetig = VarlblTischSumme->fontMetrics().horizontalAdvance(VarlblTischSumme->text())
                + 2 * VarlblTischSumme->margin() + 8;
            // Clamped between the designed 0.35 and the whole grid width. For a grid 600 wide: 210
            // at least, 260 for a text needing 260, and 600 for one needing 700. The right edge
            // stays on the grid's right edge.
            const int breite = std::min(g.width(), std::max(int(0.35 * g.width()), noetig));
            VarlblTischSumme->setGeometry(g.right() + 1 - breite, VarlblTischSumme->y(), breite, VarlblTischSumme->height());
            VarlblTischSumme->show();
        }
        if (VarTabelle == DataGrid1)
            VarTabelle->Caption->setText(VarStationLokal + QStringLiteral("   Tisch: ") + VarTischLokal);
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmTotal::AllesUmbuchen(Datengitter *, const QString &VarTischVon, const QString &VarTischNach)
{
    Umbuchung::AllesUmbuchen(Umbuchung::Art::Kasse, station(), station(), VarTischVon, VarTischNach);
}

void frmTotal::NurGerichtUmbuchen(const QString &VarTischVon, const QString &VarTischNach, const QString &VarPLU,
                                  const QString &VarEPREIS, bool neu)
{
    // The quantity pad names the line of the source grid: the right one when moving off Zahlen.
    Umbuchung::NurGerichtUmbuchen(Umbuchung::Art::Kasse, station(), station(), VarTischVon, VarTischNach, VarPLU,
                                  VarEPREIS, [this, VarTischVon] { return anzahlFragen(VarTischVon == Zahlen ? DataGrid2 : DataGrid1); },
                                  neu);
}

void frmTotal::beideAktualisieren()
{
    TischLokalAktualisieren(DataGrid1, lblTischSummeLinks, station(), tisch());
    TischLokalAktualisieren(DataGrid2, lblTischSummeRechts, station(), Zahlen);
}

namespace {

// PLU and unit price of the grid's current line, the price written with two decimals, and whether
// it is a new line.
struct Markierung {
    QString plu;
    QString preis;
    bool neu;
};
Markierung markierung(const Datengitter *g)
{
    // A line counts as new only for "Neu" in TischDetails; an empty grid gives empty PLU and price
    // and false.
    return {g->text(QStringLiteral("PLU")), Kassenfenster::preis(g),
            g->text(QStringLiteral("TischDetails")) == QLatin1String("Neu")};
}

} // namespace

void frmTotal::cmdAllesNachRechts_Click()
{
    AllesUmbuchen(DataGrid1, tisch(), Zahlen);
    beideAktualisieren();
}

void frmTotal::cmdNurMarkierungNachRechts_Click()
{
    // A line whose price is no amount cannot be billed; say which one instead of "not found".
    const QString gespeichert = DataGrid1->text(QStringLiteral("EPREIS"));
    // Without a current line, the move goes ahead with the empty values from markierung.
    if (DataGrid1->hatAktuelleZeile() && !Betrag::lesen(gespeichert)) {
        Meldung::hinweis(QStringLiteral("Der Preis dieser Position ist kein Betrag: \"%1\" (%2).\n"
                                        "Sie bleibt auf dem Tisch und wird nicht abgerechnet.")
                             .arg(DataGrid1->text(QStringLiteral("Gericht")), gespeichert));
        return;
    }
    const Markierung m = markierung(DataGrid1);
    // The line's new or sent state travels with it to Umbuchung.
    NurGerichtUmbuchen(tisch(), Zahlen, m.plu, m.preis, m.neu);
    beideAktualisieren();
}

void frmTotal::cmdAllesNachLinks_Click()
{
    AllesUmbuchen(DataGrid2, Zahlen, tisch());
    beideAktualisieren();
}

void frmTotal::cmdNurMarkierungNachLinks_Click()
{
    const Markierung m = markierung(DataGrid2);
    NurGerichtUmbuchen(Zahlen, tisch(), m.plu, m.preis, m.neu);
    beideAktualisieren();
}

void frmTotal::Option1_Click(int Index)
{
    // BAR and KARTE also restore the heading font that a long voucher number may have shrunk.
    if (Index != 2) {
        lblNachtisch->setText(Option1.at(Index)->text());
        lblNachtisch->setFont(lblVonTisch->font());
        return;
    }
    const QString titel = QStringLiteral("Gutschein-Nr.");
    // Number and amount are taken as typed; the amount is first checked by Abschluss::Pruefen when
    // settling.
    GutscheinNr = Meldung::eingabe(QStringLiteral("Geben Sie eine Gutschein-Nr. ein. "), titel);
    GutscheinBetrag = Meldung::eingabe(QStringLiteral("Geben Sie eine Gutschein-Betrag ein "), titel);
    lblNachtisch->setText(GutscheinNr.isEmpty() ? QStringLiteral("GUTSCHEIN")
                                                : QStringLiteral("GUTSCHEIN  Nr ") + GutscheinNr);
    // A long voucher number stands whole in a smaller font.
    QFont f = lblVonTisch->font();
    const int platz = lblNachtisch->contentsRect().width() - 2 * lblNachtisch->margin() - 4;
    // Half a point at a time from the left heading's size, stopping at the first size that fits or
    // at 6 points.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(lblNachtisch->text()) > platz)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    lblNachtisch->setFont(f);
}

void frmTotal::cmdPeldenbon_Click()
{
    abrechnen(QStringLiteral("Peldenbon"));
}

void frmTotal::cmdKeinBon_Click()
{
    // Peldenbon needs no right here; the bill without a document and the invoice each need their
    // own.
    if (!modRechte::AngemeldeterDarf(QStringLiteral("OhnePeldenbonKassieren")))
        return;
    abrechnen(QStringLiteral("kein Bon"));
}

void frmTotal::cmdRechnung_Click()
{
    if (!modRechte::AngemeldeterDarf(QStringLiteral("Rechnungen")))
        return;
    abrechnen(QStringLiteral("Rechnung"));
}

namespace {

// The money is taken: the bill stays settled whatever its document does, and the waiter learns
// when it was not printed and where to print it again. A document the scheduler never took is
// told from its record, which the bill's commit made durable with the bill.
void belegBeobachten(const QString &dokument, std::optional<Druckauftrag::Eintrag> eintrag, const QString &nummer)
{
    const QString nachsatz = QStringLiteral("Die Rechnung %1ist abgeschlossen. Drucken Sie %2 in der "
                                            "Rechnungsübersicht noch einmal.")
                                 .arg(nummer.isEmpty() ? QString() : QStringLiteral("Nr. %1 ").arg(nummer),
                                      dokument == QLatin1String("Rechnung") ? QStringLiteral("die Rechnung")
                                                                            : QStringLiteral("den Beleg"));
    eintrag->beleg.nachsatz = nachsatz;
    // An empty or non-numeric number gives 0.
    eintrag->regNr = nummer.toLongLong();
    Druckauftrag::beobachten(eintrag);
}

} // namespace

void frmTotal::abrechnen(const QString &beleg)
{
    // A bill that cannot be settled prints nothing either; the checkout stays open as it is.
    if (!Abschluss::Pruefen(Zahlen, Zahlungstext(), GutscheinBetrag))
        return;
    const bool rechnung = beleg == QLatin1String("Rechnung");
    const QString dokument = rechnung ? QStringLiteral("Rechnung") : QStringLiteral("Beleg");
    // "kein Bon" prints nothing and keeps no print record.
    const bool mitBeleg = beleg != QLatin1String("kein Bon");
    // Its document's record comes first: a restart then knows whether the bill was stored and
    // whether its document went to the printer.
    std::optional<Druckauftrag::Eintrag> eintrag;
    if (mitBeleg) {
        try {
            // The record is made before anything prints. If making or starting it fails, it is
            // dropped and nothing is printed or settled.
            eintrag = Druckauftrag::vormerken(Druckauftrag::Art::Abschluss, {dokument, station(), tisch(), QString(), QString()}, {});
            Druckauftrag::beginnen(*eintrag);
        } catch (const Laufzeitfehler &f) {
            FehlerZeigen(f);
            if (eintrag)
                Druckauftrag::verwerfen(*eintrag);
            Druckauftrag::hinweisen(QStringLiteral("Die Rechnung von Tisch %1 (%2) wurde nicht abgeschlossen, \"%3\" "
                                                   "nicht gedruckt; die Positionen bleiben auf der Rechnung.")
                                        .arg(tisch(), station(), dokument));
            return;
        }
        // The print job is tagged with the record's identity while the document is printed.
        Drucker::kennungSetzen(eintrag->auftrag.kennung);
        Druckauftrag::annehmen(*eintrag);
    }
    // Clears the previous job, so letzterAuftrag below reports only a job from this document.
    Drucker::letztenAuftragVergessen();
    bool hatZeilen = false;
    QString druckfehler; // the document failed: the bill is settled all the same
    try {
        hatZeilen = rechnung ? ReportRechnung::instanz().Rechnung(Zahlen, Zahlungstext(), GutscheinBetrag)
                             : ReportAbrechnung::instanz().Abrechnung(Zahlen, beleg, Zahlungstext(), GutscheinBetrag);
    } catch (const DruckFehler &f) {
        // A print failure still settles the bill; its text goes into the notices and the refusal
        // record.
        hatZeilen = true;
        druckfehler = f.text();
    }
    // Untagged again, so later print jobs are not tied to this record.
    Drucker::kennungSetzen(QString());
    Drucker::angenommenSetzen({});
    const std::optional<Drucker::Auftrag> auftrag = Drucker::letzterAuftrag();
    if (eintrag && auftrag)
        Druckauftrag::uebergeben(*eintrag, *auftrag);
    // Nothing to print means nothing on the bill: the record goes and the checkout stays open.
    if (!hatZeilen) {
        if (eintrag)
            Druckauftrag::verwerfen(*eintrag);
        return;
    }
    // Not handed over at all: the record stays, saying so, and is stored with the bill. A
    // hand-over the scheduler did not answer is followed by the record's identity.
    if (eintrag && !auftrag && !Drucker::letzterUngewiss())
        Druckauftrag::abgelehnt(*eintrag, druckfehler);
    // The bill is stored with its record's id, or 0 for "kein Bon".
    const bool archiviert =
        rechnung ? ReportRechnung::instanz().RechnungDetails(Zahlen, Zahlungstext(), GutscheinNr, GutscheinBetrag, beleg,
                                                             eintrag ? eintrag->id : 0)
                 : ReportAbrechnung::instanz().RechnungDetails(Zahlen, Zahlungstext(), GutscheinNr, GutscheinBetrag,
                                                               beleg, eintrag ? eintrag->id : 0);
    // Not stored: the lines stay on the bill, the dialog stays open and the record is dropped
    // after the notice.
    if (!archiviert) {
        // Its document went out already: the next try prints another one, which the waiter must know.
        if (auftrag)
            Druckauftrag::hinweisen(QStringLiteral("\"%1\" von Tisch %2 (%3) ist schon gedruckt, die Rechnung aber "
                                                   "nicht abgeschlossen; die Positionen bleiben auf der Rechnung. Ein "
                                                   "neuer Versuch druckt %4 noch einmal: nur %5 gilt.")
                                        .arg(dokument, tisch(), station(),
                                             rechnung ? QStringLiteral("die Rechnung") : QStringLiteral("den Beleg"),
                                             rechnung ? QStringLiteral("eine") : QStringLiteral("einer")));
        else if (!druckfehler.isEmpty())
            Druckauftrag::hinweisen(QStringLiteral("\"%1\" von Tisch %2 (%3) wurde nicht gedruckt: %4\nDie Rechnung "
                                                   "ist nicht abgeschlossen; die Positionen bleiben auf der Rechnung.")
                                        .arg(dokument, tisch(), station(), druckfehler));
        // Told first: a crash in between leaves the record to tell it at the next start.
        if (eintrag)
            Druckauftrag::verwerfen(*eintrag);
        return;
    }
    QString nummer;
    try {
        // The highest bill number is taken as this bill's; a database error leaves it empty.
        nummer = Datenbank::instanz().wert(QStringLiteral("SELECT MAX(RegNr) FROM Rechnungsuebersicht")).toString();
    } catch (const DatenbankFehler &) {
        // the notices go without the number
    }
    if (eintrag)
        belegBeobachten(dokument, eintrag, nummer);
    // The collected notices are shown before the dialog closes.
    Druckauftrag::hinweiseZeigen();
    m_abgerechnet = true;
    // schliessen ends exec with Rejected even here; m_abgerechnet is set before it to mark the
    // settled case.
    schliessen();
    if (frmTastenMenu1::geladen())
        frmTastenMenu1::instanz()->BesetzteTische();
    Raumplan::zurueck();
}

void frmTotal::cmdSchliessen_Click()
{
    // The bill goes back onto the table first, so closing never leaves lines on Zahlen.
    AllesUmbuchen(DataGrid1, Zahlen, tisch());
    beideAktualisieren();
    schliessen();
}

void frmTotal::schliessen()
{
    // Set before done, so a later reject() does nothing.
    m_geschlossen = true;
    Raumplan::bestellgitterZeigen();
    done(QDialog::Rejected);
}

void frmTotal::reject()
{
    // Escape and the title bar's close button both land here.
    if (m_geschlossen)
        return;
    // Closed from outside: the bill goes back on the table.
    AllesUmbuchen(DataGrid1, Zahlen, tisch());
    beideAktualisieren();
    schliessen();
}

void frmTotal::mouseDoubleClickEvent(QMouseEvent *e)
{
    QDialog::mouseDoubleClickEvent(e);
    // Only the background itself: labels and the payment frame pass their clicks on to us.
    if (childAt(e->position().toPoint()))
        return;
    // The voucher pad; its answer is not used here.
    frmGutscheinTasten pad(this);
    // On the stack, so the pad is destroyed when exec returns.
    pad.exec();
}
