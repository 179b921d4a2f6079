/*
 * Shows the settled bills of a date range in an upper grid and the lines of the current bill in a
 * lower one, reprints the current bill's receipt or invoice, and changes the payment kind recorded
 * for it. The constructor builds and places the widgets, then loads today's bills according to the
 * waiter's rights. Each row change sets AktuelleRegNr, AktuelleZahlungsart and the checked option
 * button from that row. A mouse release on an option button runs Option1_MouseUp, which checks
 * rights, selection and the bill's amounts, asks for confirmation, stores through
 * ZahlungsartAendern, and rolls that shared state back when nothing was stored.
 */
#include "reports/frmRechnungsuebersicht.h"

#include "checkout/Datengitter.h"
#include "checkout/Kassenfenster.h"
#include "checkout/ReportAbrechnung.h"
#include "checkout/ReportRechnung.h"
#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Namen.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Uhr.h"
#include "checkout/Belege.h"
#include "common/Druckauftrag.h"
#include "reports/Berichtsdaten.h"
#include "reports/Rechnungsliste.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Lage;
using Steuerelemente::neu;

namespace {

const QString Verweigert = QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Aktion auszuführen");
const QString KeineRechnung = QStringLiteral("Es ist keine Rechnung gewählt. Bitte zuerst eine Rechnung in der Liste antippen.");
// Asks modRechte whether the logged-in waiter holds the named right; the name is read as Latin-1,
// so callers pass plain literals.
bool recht(const char *name)
{
    return modRechte::erlaubt(modRechte::RechtPruefen(Programmzustand::AngemeldeterKellnerID, QString::fromLatin1(name)));
}

// Bottom edge in the same units as Lage's oben and hoehe, used by auslegen to stack one widget
// below another.
double unten(const QWidget *w) { return oben(w) + hoehe(w); }

// The bill number as the column stores it; nothing for text that is no number.
std::optional<qint64> regNr(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 12 " gives 12, while "" or "12a" makes toLongLong report
    // failure and so give nothing.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The first overview row of a bill, with what a change of its kind reads; empty when there is none.
Datensatz rechnungLesen(qint64 regNr)
{
    // When a RegNr has several overview rows, only the lowest ID is read, so a change of kind
    // touches that one row; an unknown number gives a Datensatz that callers test with leer().
    return Datenbank::instanz().abfrage(
        QStringLiteral("SELECT ID, BAR, KARTE, GUTSCHEIN, Gesamt FROM Rechnungsuebersicht WHERE RegNr = ? "
                       "ORDER BY ID LIMIT 1"),
        {regNr});
}

// Why a bill cannot take the kind neu, or nothing. A voucher whose rest was paid in cash, or whose
// change was paid out in cash, keeps the voucher kind: that cash went through the drawer, and as
// cash or card alone the bill would hide it from the drawer's sum.
QString verweigerung(const Datensatz &rechnung, qint64 regNr, const QString &neu)
{
    const QString gutscheinText = rechnung.text(QStringLiteral("GUTSCHEIN"));
    // A target kind starting with GUTSCHEIN, or a bill with no voucher text, is never refused: a
    // plain cash bill changed to KARTE passes here.
    if (neu.startsWith(QLatin1String("GUTSCHEIN")) || gutscheinText.isEmpty())
        return QString();
    const std::optional<Betrag> bar = Betrag::lesen(rechnung.text(QStringLiteral("BAR")));
    // A voucher bill whose cash part is unreadable or zero moved no cash through the drawer, so it
    // may change.
    if (!bar || *bar == Betrag())
        return QString();
    const std::optional<Betrag> gutschein = Betrag::lesen(gutscheinText);
    // An amount stays on one line with its sign.
    const auto euro = [](Betrag b) { return b.waehrung().replace(QLatin1Char(' '), QChar(0x00A0)); };
    // Negative cash is change paid out: a BAR of -5 is told as 5 of change from the drawer, while
    // a positive amount is told as cash paid in.
    const QString bargeld = *bar < Betrag() ? QStringLiteral("%1 Rückgeld gingen bar aus der Kasse").arg(euro(-*bar))
                                            : QStringLiteral("%1 wurden bar bezahlt").arg(euro(*bar));
    return QStringLiteral("Die Zahlungsart der Rechnung %1 kann nicht in „%2“ geändert werden: Die Rechnung wurde mit "
                          "einem Gutschein über %3 bezahlt, und %4. Mit „%2“ stimmten Kasse und Belege nicht mehr "
                          "überein.")
        .arg(QString::number(regNr), neu, gutschein ? euro(*gutschein) : gutscheinText, bargeld);
}

// The amounts BAR, KARTE and GUTSCHEIN under the kind neu, as the settlement stores them: the total
// under cash or card; a voucher keeps its parts, and a bill paid otherwise becomes a voucher worth
// the total.
QVariantList betraegeUnter(const Datensatz &rechnung, const QString &neu)
{
    // Empty text, not null: Zahlungsart treats null as neither empty nor filled, so an empty
    // column must stay a string for the kind to read back.
    const QString leer = QStringLiteral("");
    const QVariant gesamt = rechnung.feld(QStringLiteral("Gesamt"));
    if (neu == QLatin1String("BAR"))
        return {gesamt, leer, leer};
    if (neu == QLatin1String("KARTE"))
        return {leer, gesamt, leer};
    // A voucher bill given a voucher kind again, with or without a new number, keeps all three
    // amounts as they are.
    if (!rechnung.text(QStringLiteral("GUTSCHEIN")).isEmpty())
        return {rechnung.feld(QStringLiteral("BAR")), rechnung.feld(QStringLiteral("KARTE")),
                rechnung.feld(QStringLiteral("GUTSCHEIN"))};
    // Any other bill, for example a cash bill of total 20 changed to GUTSCHEIN/BAR, gets the
    // default Betrag's text as BAR, KARTE empty and GUTSCHEIN 20.
    return {Betrag().text(), leer, gesamt};
}

// Both grids use Arial 9 with a bold header, and their captions are hidden.
void gitterSchrift(Datengitter *g)
{
    Steuerelemente::schrift(g->tabelle, QStringLiteral("Arial"), 9);
    QFont kopf = g->tabelle->font();
    kopf.setBold(true);
    g->tabelle->horizontalHeader()->setFont(kopf);
    g->Caption->hide();
}

} // namespace

frmRechnungsuebersicht::frmRechnungsuebersicht(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmRechnungsuebersicht"));
    setWindowTitle(QStringLiteral("Rechnungsübersicht"));
    Steuerelemente::schrift(this, QStringLiteral("MS Sans Serif"), 9.75);
    Farben::hintergrund(this, Farben::FormHintergrund);

    lblvon = neu<QLabel>(this, QStringLiteral("lblvon"));
    lblvon->setText(QStringLiteral("von"));
    lblbis = neu<QLabel>(this, QStringLiteral("lblbis"));
    lblbis->setText(QStringLiteral("bis"));
    DTPickerVon = neu<QDateEdit>(this, QStringLiteral("DTPickerVon"));
    DTPickerBis = neu<QDateEdit>(this, QStringLiteral("DTPickerBis"));
    for (QDateEdit *d : {DTPickerVon, DTPickerBis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        Steuerelemente::kalender(d);
    }
    cmdVonBisAnzeigen = neu<QPushButton>(this, QStringLiteral("cmdVonBisAnzeigen"));
    cmdVonBisAnzeigen->setText(QStringLiteral("Anzeigen"));
    cmdAllesAnzeigen = neu<QPushButton>(this, QStringLiteral("cmdAllesAnzeigen"));
    cmdAllesAnzeigen->setText(QStringLiteral("Alle Anzeigen"));
    DataGrid1 = new Datengitter(this, QStringLiteral("DataGrid1"));
    DataGrid2 = new Datengitter(this, QStringLiteral("DataGrid2"));
    // DataGrid1 reads its rows through the Rechnungsliste model; DataGrid2 is filled directly by
    // laden in RechnungDetailsDurchsuchen.
    m_liste = new Rechnungsliste(DataGrid1);
    DataGrid1->modellSetzen(m_liste);
    gitterSchrift(DataGrid1);
    gitterSchrift(DataGrid2);
    Frame1 = neu<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Zahlart ändern"));
    Steuerelemente::schrift(Frame1, QStringLiteral("Tahoma"), 9.75);
    // The order fixes the indexes used elsewhere: 0 cash, 1 card, 2 voucher; Option1_MouseUp and
    // Option1Aktualisieren rely on the voucher being last.
    const QStringList arten = {QStringLiteral("BAR"), QStringLiteral("KARTE"), QStringLiteral("GUTSCHEIN/BAR")};
    for (int i = 0; i < arten.size(); ++i) {
        auto *o = neu<QRadioButton>(Frame1, Steuerelemente::arrayName(QStringLiteral("Option1"), i));
        o->setText(arten.at(i));
        Steuerelemente::schrift(o, QStringLiteral("Arial"), 9.75);
        Farben::hintergrund(o, Farben::FormHintergrund);
        // The filter sees the mouse release before the button emits clicked, so m_mausOption is
        // already set when the click handler asks.
        o->installEventFilter(this);
        connect(o, &QRadioButton::clicked, this, [this, i] {
            // Only a release of the mouse button starts the change, not the keyboard.
            if (m_mausOption == i)
                Option1_MouseUp(i);
            // Reset after every click, so that a later keyboard click on the same button does not
            // pass.
            m_mausOption = -1;
        });
        Option1 << o;
    }
    cmdPeldenbon = neu<QPushButton>(this, QStringLiteral("cmdPeldenbon"));
    cmdPeldenbon->setText(QStringLiteral("Peldenbon"));
    cmdRechnung = neu<QPushButton>(this, QStringLiteral("cmdRechnung"));
    cmdRechnung->setText(QStringLiteral("Rechnung"));
    cmdBeenden = neu<QPushButton>(this, QStringLiteral("cmdBeenden"));
    cmdBeenden->setText(QStringLiteral("Beenden"));
    for (QPushButton *k : {cmdPeldenbon, cmdRechnung, cmdBeenden})
        Steuerelemente::schrift(k, QStringLiteral("Arial"), 9.75, true);
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, lblvon, lblbis})
        Farben::hintergrund(w, Farben::FormHintergrund);

    m_hover = new Kassenfenster::Hover(this);
    for (QPushButton *k : {cmdVonBisAnzeigen, cmdAllesAnzeigen, cmdPeldenbon, cmdRechnung, cmdBeenden}) {
        // Without auto-default, Enter presses none of these keys; the hover helper tracks them,
        // which MausUeberButton relies on.
        k->setAutoDefault(false);
        m_hover->taste(k);
    }

    connect(cmdVonBisAnzeigen, &QPushButton::clicked, this, &frmRechnungsuebersicht::cmdVonBisAnzeigen_Click);
    connect(cmdAllesAnzeigen, &QPushButton::clicked, this, &frmRechnungsuebersicht::cmdAllesAnzeigen_Click);
    connect(cmdPeldenbon, &QPushButton::clicked, this, &frmRechnungsuebersicht::cmdPeldenbon_Click);
    connect(cmdRechnung, &QPushButton::clicked, this, &frmRechnungsuebersicht::cmdRechnung_Click);
    connect(cmdBeenden, &QPushButton::clicked, this, &frmRechnungsuebersicht::cmdBeenden_Click);
    connect(DTPickerVon, &QDateEdit::dateChanged, this, &frmRechnungsuebersicht::DTPickerVon_Change);
    connect(DTPickerBis, &QDateEdit::dateChanged, this, &frmRechnungsuebersicht::DTPickerBis_Change);
    // Follows the current row of the bill grid; an invalid index, as when the list empties, does
    // not run the row change.
    connect(DataGrid1->tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &jetzt) {
                if (jetzt.isValid())
                    DataGrid1_RowColChange();
            });

    auslegen();
    DTPickerVon->setDate(Uhr::heute());
    DTPickerBis->setDate(Uhr::heute());
    // A waiter with the right to see all bills gets everyone's bills of today, one with only the
    // own right gets his own, and one with neither gets no list.
    if (recht("AlleRechnungenAnsehen"))
        AlleKellnerVonBisRechnungen(Uhr::heute(), Uhr::heute());
    else if (recht("SeineRechnungenAnsehen"))
        NurEinKellnerVonBisRechnungen(Uhr::heute(), Uhr::heute(), Programmzustand::AngemeldeterKellner);
    // Shows the lines of the bill in the current row; without a current row the lower grid stays
    // as it is.
    if (DataGrid1->hatAktuelleZeile())
        RechnungDetailsDurchsuchen(DataGrid1->text(QStringLiteral("RegNr")));
}

// Each widget is placed relative to one placed before it, so the order of the setzen calls
// matters: moving one shifts everything placed after it.
void frmRechnungsuebersicht::auslegen()
{
    const QSizeF haupt = Kassenfenster::hauptfenster();
    const double linkBreite = Hauptfenster::navigationsBreite();
    // Nearly as wide as the room beside the link panel: eleven columns, two of them amounts up
    // to 999.999.999,99 €, stand whole at 1024 pixels.
    const double b = 0.95 * (haupt.width() - linkBreite), h = haupt.height() * 0.7;
    // Centred horizontally in the room beside the link panel and vertically in the main window: a
    // room of 1000 gives a width of 950 starting at 25.
    setGeometry(pixel((haupt.width() - linkBreite) / 2 - b / 2), pixel((haupt.height() - h) / 2), pixel(b), pixel(h));
    // u, a fortieth of the main window's height, is the spacing unit; a height of 8000 gives u =
    // 200.
    const double u = haupt.height() / 40;
    const double iw = innenBreite(this), ih = innenHoehe(this);

    setzen(lblvon, u, u, 495, 1.5 * u);
    setzen(DTPickerVon, rechts(lblvon) + 0.3 * u, oben(lblvon), 3 * breite(lblvon), hoehe(lblvon));
    setzen(lblbis, links(DTPickerVon) + 1.5 * breite(DTPickerVon), oben(lblvon), breite(lblvon), hoehe(lblvon));
    setzen(DTPickerBis, rechts(lblbis) + 0.3 * u, oben(lblbis), breite(DTPickerVon), hoehe(lblbis));
    const double kb = 1.2 * breite(DTPickerBis), kh = 1.2 * hoehe(DTPickerBis);
    setzen(cmdVonBisAnzeigen, links(DTPickerBis) + 2 * breite(DTPickerBis), oben(DTPickerBis) + (hoehe(DTPickerBis) - kh) / 2,
           kb, kh);
    setzen(cmdAllesAnzeigen, links(cmdVonBisAnzeigen) + 1.5 * breite(cmdVonBisAnzeigen), oben(cmdVonBisAnzeigen),
           breite(cmdVonBisAnzeigen), hoehe(cmdVonBisAnzeigen));
    // Each grid takes a third of the inner height; Frame1 gets what is left below them after the
    // label row and four spacings.
    setzen(DataGrid1, links(lblvon), unten(lblvon) + 0.5 * u, iw - 2 * u, ih / 3);
    DataGrid1->zeilenhoeheSetzen(pixel(u));
    setzen(DataGrid2, links(DataGrid1), unten(DataGrid1) + u, breite(DataGrid1), hoehe(DataGrid1));
    DataGrid2->zeilenhoeheSetzen(pixel(1.2 * u));
    setzen(Frame1, links(DataGrid2), unten(DataGrid2) + 0.5 * u, breite(DataGrid2) / 2,
           ih - 2 * hoehe(DataGrid1) - hoehe(lblvon) - 4 * u);
    const double fb = breite(Frame1);
    const double optionLinks[] = {u, fb / 4, fb / 2};
    const double optionBreite[] = {855, 1095, 2235};
    // Buttons start at u, a quarter and a half of the frame width and are centred vertically; the
    // arrays hold three positions, one for each button built.
    for (int i = 0; i < Option1.size(); ++i)
        setzen(Option1.at(i), optionLinks[i], (hoehe(Frame1) - 240) / 2, optionBreite[i], 240);
    // The three keys share the width right of the frame less 8u: 3u before the first and 2u
    // between keys make 7u, which leaves u at the right edge; their height is 70% of the frame's.
    const double th = 0.7 * hoehe(Frame1), tb = (iw - links(Frame1) - fb - 8 * u) / 3;
    setzen(cmdPeldenbon, rechts(Frame1) + 3 * u, oben(Frame1) + (hoehe(Frame1) - th) / 2, tb, th);
    setzen(cmdRechnung, rechts(cmdPeldenbon) + 2 * u, oben(cmdPeldenbon), tb, th);
    setzen(cmdBeenden, rechts(cmdRechnung) + 2 * u, oben(cmdRechnung), tb, th);
}

// Cash counts only when the voucher column holds an empty string, and card comes before voucher:
// BAR "20" with an empty GUTSCHEIN gives BAR, BAR "5" with GUTSCHEIN "15" gives GUTSCHEIN/BAR, and
// all three null give empty.
QString frmRechnungsuebersicht::Zahlungsart(const QVariant &bar, const QVariant &karte, const QVariant &gutschein)
{
    auto leer = [](const QVariant &v) { return !v.isNull() && v.toString().isEmpty(); };
    auto gefuellt = [](const QVariant &v) { return !v.isNull() && !v.toString().isEmpty(); };
    if (gefuellt(bar) && leer(gutschein))
        return QStringLiteral("BAR");
    if (gefuellt(karte))
        return QStringLiteral("KARTE");
    if (gefuellt(gutschein))
        return QStringLiteral("GUTSCHEIN/BAR");
    return QString();
}

void frmRechnungsuebersicht::liste(const QDate &von, const QDate &bis, const QString &bedingung,
                                   const QVariantList &parameter, bool nachRegNr)
{
    try {
        // A Laufzeitfehler from reading or binding is shown here instead of being passed on.
        m_liste->lesen(von, bis, bedingung, parameter, nachRegNr);
        // RegNr takes 0.7 of an eleventh of the width, and each of the ten other columns takes a
        // full eleventh.
        QList<Datengitter::Spalte> spalten{{QStringLiteral("RegNr"), QStringLiteral("Reg-Nr"), 0.7 / 11, Qt::AlignLeft}};
        for (const char *name : {"Datum", "Zeit", "Tisch", "Station", "Mitarbeiter", "BAR", "KARTE", "GUTSCHEIN", "Beleg", "Gesamt"})
            spalten.append({QString::fromLatin1(name), QString::fromLatin1(name), 1.0 / 11, Qt::AlignLeft});
        // Binding makes the last row current, which runs the row change for it.
        DataGrid1->anzeigen(spalten);
        // Without a row there is no bill to act on, not even the one of the list before, and
        // none of its lines is shown.
        if (!DataGrid1->hatAktuelleZeile()) {
            AktuelleRegNr.clear();
            DataGrid2->leeren();
        }
        // Puts the check on the kind of the bill that is now current.
        Option1Aktualisieren();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmRechnungsuebersicht::NurEinKellnerVonBisRechnungen(const QDate &VarDatumVonLokal, const QDate &VarDatumBisLokal,
                                                           const QString &VarKellnerLokal)
{
    // Another person's look-alike name is not "own".
    QVariantList parameter;
    // genau fills parameter with the values for its condition; unlike the all-waiter list, this
    // list is not ordered by RegNr.
    const QString bedingung = Namen::genau(QStringLiteral("Mitarbeiter"), VarKellnerLokal, parameter);
    liste(VarDatumVonLokal, VarDatumBisLokal, bedingung, parameter, false);
}

void frmRechnungsuebersicht::AlleKellnerVonBisRechnungen(const QDate &VarDatumVonLokal, const QDate &VarDatumBisLokal)
{
    // No condition: the bills of every waiter, ordered by RegNr.
    liste(VarDatumVonLokal, VarDatumBisLokal, QString(), {}, true);
}

void frmRechnungsuebersicht::RechnungDetailsDurchsuchen(const QString &RegNrLokal)
{
    try {
        // The number is bound as an integer when the text reads as one, so it compares with a
        // numeric RegNr; other text is bound unchanged.
        const Datensatz zeilen = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT ID, PLU, Menge, Gericht, EPREIS, GPREIS FROM RechnungDetails WHERE RegNr = ? ORDER BY ID"),
            {regNr(RegNrLokal) ? QVariant(*regNr(RegNrLokal)) : QVariant(RegNrLokal)});
        DataGrid2->laden(zeilen, {{QStringLiteral("PLU"), QStringLiteral("PLU"), 0.1, Qt::AlignLeft},
                                  {QStringLiteral("Menge"), QStringLiteral("Menge"), 0.1, Qt::AlignLeft},
                                  {QStringLiteral("Gericht"), QStringLiteral("Gericht"), 0.6, Qt::AlignLeft},
                                  {QStringLiteral("EPREIS"), QStringLiteral("EPREIS"), 0.1, Qt::AlignLeft},
                                  {QStringLiteral("GPREIS"), QStringLiteral("GPREIS"), 0.1, Qt::AlignLeft}});
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

// Reads the bill again instead of trusting the grid, refuses with a notice or updates its single
// row by ID, then replaces the bill list with that bill alone.
bool frmRechnungsuebersicht::ZahlungsartAendern(const QString &VarRegNrLokal, const QString &VarZahlungsartLokal)
{
    const std::optional<qint64> nr = regNr(VarRegNrLokal);
    // Text that is no number stores and shows nothing.
    if (!nr)
        return false;
    try {
        Datenbank &db = Datenbank::instanz();
        const Datensatz rechnung = rechnungLesen(*nr);
        if (rechnung.leer()) {
            Meldung::hinweis(QStringLiteral("Die Rechnung %1 ist nicht mehr in der Datenbank; die Zahlungsart "
                                            "wurde nicht geändert.").arg(*nr));
            return false;
        }
        if (const QString grund = verweigerung(rechnung, *nr, VarZahlungsartLokal); !grund.isEmpty()) {
            Meldung::hinweis(grund);
            return false;
        }
        // The amounts move with the kind, in the same row: the list, every reprint and any sum over
        // a column then tell the same payment.
        db.ausfuehren(QStringLiteral("UPDATE Rechnungsuebersicht SET Zahlungsart = ?, BAR = ?, KARTE = ?, GUTSCHEIN = ? "
                                     "WHERE ID = ?"),
                      QVariantList{VarZahlungsartLokal} + betraegeUnter(rechnung, VarZahlungsartLokal)
                          + QVariantList{rechnung.feld(QStringLiteral("ID"))});
        const Datensatz zeilen = db.abfrage(
            QStringLiteral("SELECT ID, RegNr, strftime('%d.%m.%Y', Datum) AS Datum, Zeit, Tisch, Station, Mitarbeiter, "
                           "Zahlungsart, Beleg, Gesamt FROM Rechnungsuebersicht WHERE RegNr = ? ORDER BY RegNr, ID"),
            {*nr});
        // Nine equal columns, with Zahlungsart in place of the three amount columns.
        QList<Datengitter::Spalte> spalten{{QStringLiteral("RegNr"), QStringLiteral("Reg-Nr"), 1.0 / 9, Qt::AlignLeft}};
        for (const char *name : {"Datum", "Zeit", "Tisch", "Station", "Mitarbeiter", "Zahlungsart", "Beleg", "Gesamt"})
            spalten.append({QString::fromLatin1(name), QString::fromLatin1(name), 1.0 / 9, Qt::AlignLeft});
        DataGrid1->laden(zeilen, spalten);
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
}

// Checks the button whose text equals the kind exactly, or the voucher button for a voucher kind
// with a number; any other kind, such as an empty one, leaves both the check and
// AktuellerZahlungsartIndex unchanged.
void frmRechnungsuebersicht::Option1Aktualisieren()
{
    for (int i = 0; i < Option1.size(); ++i)
        if (Option1.at(i)->text() == AktuelleZahlungsart) {
            Option1.at(i)->setChecked(true);
            AktuellerZahlungsartIndex = i;
            return;
        }
    // A voucher with its number ("GUTSCHEIN/BAR  Nr 17") is still the voucher kind.
    const int gutschein = int(Option1.size()) - 1;
    // The check against a non-negative index covers an empty Option1; the two blanks before Nr
    // match how Option1_MouseUp appends the number.
    if (gutschein >= 0 && AktuelleZahlungsart.startsWith(Option1.at(gutschein)->text() + QStringLiteral("  Nr "))) {
        Option1.at(gutschein)->setChecked(true);
        AktuellerZahlungsartIndex = gutschein;
    }
}

// Takes the kind from the row's Zahlungsart cell, or derives it from the three amounts; a row that
// yields no kind keeps the previous one. Then it loads the lines, records the RegNr and updates
// the buttons.
void frmRechnungsuebersicht::DataGrid1_RowColChange()
{
    const Rechnungsliste &d = *m_liste;
    const int zeile = DataGrid1->tabelle->currentIndex().row();
    // The one-bill view of a payment change has no amount cells.
    if (d.spalte(QStringLiteral("BAR")) >= 0 && zeile >= 0 && zeile < d.rowCount()) {
        // A kind set by a payment change is the bill's kind; the amounts tell only the settled one.
        QString art = d.wert(zeile, QStringLiteral("Zahlungsart")).toString();
        if (art.isEmpty())
            art = Zahlungsart(d.wert(zeile, QStringLiteral("BAR")), d.wert(zeile, QStringLiteral("KARTE")),
                              d.wert(zeile, QStringLiteral("GUTSCHEIN")));
        if (!art.isEmpty())
            AktuelleZahlungsart = art;
    }
    const QString nr = DataGrid1->text(QStringLiteral("RegNr"));
    RechnungDetailsDurchsuchen(nr);
    // rechnungGewaehlt compares the selection with this to decide whether the row change must run
    // again.
    AktuelleRegNr = nr;
    Option1Aktualisieren();
}

void frmRechnungsuebersicht::optionWaehlen(int index)
{
    // Indexes outside the buttons are ignored.
    if (index >= 0 && index < Option1.size())
        Option1.at(index)->setChecked(true);
}

bool frmRechnungsuebersicht::rechnungGewaehlt(bool melden)
{
    // The selected row is the bill acted on, whatever the list did since the last row change.
    const QString nr = DataGrid1->text(QStringLiteral("RegNr"));
    // Runs the row change again when the selected number differs from the bill last acted on, so
    // AktuelleRegNr and the kind match the selection.
    if (regNr(nr) && nr != AktuelleRegNr)
        DataGrid1_RowColChange();
    if (regNr(nr))
        return true;
    if (melden)
        Meldung::hinweis(KeineRechnung);
    return false;
}

// Steps, in order: match the state to the selection, ignore the current kind, then check rights,
// selection and refusal by amounts, ask, read the voucher number and store; each early return puts
// the check back on the bill's kind.
void frmRechnungsuebersicht::Option1_MouseUp(int Index)
{
    // This first call only brings the state up to date; its result is tested after the rights
    // check.
    rechnungGewaehlt(false);
    // A click on the cash or card kind the bill already has does nothing, but the voucher button
    // passes even when it is current, so a voucher bill can take a new number.
    if (Index == AktuellerZahlungsartIndex && Index < 2)
        return;
    // A refusal puts the button of the bill's kind back before it is told: behind the notice the
    // buttons must not show a kind the bill does not have.
    if (!recht("RechnungenZahlartAendern")) {
        optionWaehlen(AktuellerZahlungsartIndex);
        Meldung::hinweis(Verweigert);
        return;
    }
    if (!rechnungGewaehlt(false)) {
        optionWaehlen(AktuellerZahlungsartIndex);
        Meldung::hinweis(KeineRechnung);
        return;
    }
    QString neu = Option1.at(Index)->text();
    // When the voucher is chosen again, the question shows "GUTSCHEIN/BAR....."; that text still
    // starts with GUTSCHEIN, so verweigerung lets it pass.
    if (Index == 2 && Index == AktuellerZahlungsartIndex)
        neu += QStringLiteral(".....");
    // Told before the question: a kind the bill cannot take is not offered.
    try {
        // Without a number, -1 reads an empty record, and nothing is refused here.
        const qint64 nr = regNr(AktuelleRegNr).value_or(-1);
        const Datensatz rechnung = rechnungLesen(nr);
        if (const QString grund = rechnung.leer() ? QString() : verweigerung(rechnung, nr, neu); !grund.isEmpty()) {
            optionWaehlen(AktuellerZahlungsartIndex);
            Meldung::hinweis(grund);
            return;
        }
    } catch (const Laufzeitfehler &f) {
        optionWaehlen(AktuellerZahlungsartIndex);
        FehlerZeigen(f);
        return;
    }
    if (!Meldung::frage(QStringLiteral("Möchten Sie wirklich die Zahlungsart von „%1“ in „%2“ ändern?")
                            .arg(AktuelleZahlungsart, neu))) {
        optionWaehlen(AktuellerZahlungsartIndex);
        return;
    }
    // The previous index and kind are kept so that a failed store can bring them back.
    const int vorherIndex = AktuellerZahlungsartIndex;
    const QString vorher = AktuelleZahlungsart;
    AktuellerZahlungsartIndex = Index;
    QString text = Option1.at(Index)->text();
    if (Index == 2) {
        const QString nr = Meldung::eingabe(
            QStringLiteral("Geben Sie eine Gutschein-Nr. ein und anschließend drücken Sie auf Ok. "),
            QStringLiteral("Gutschein-Nr."));
        // An empty entry stores the voucher text without a number.
        if (!nr.isEmpty())
            text += QStringLiteral("  Nr ") + nr;
    }
    AktuelleZahlungsart = text;
    // Not stored (refused, failed): the buttons keep telling the bill's kind.
    if (!ZahlungsartAendern(AktuelleRegNr, text)) {
        AktuellerZahlungsartIndex = vorherIndex;
        AktuelleZahlungsart = vorher;
        optionWaehlen(vorherIndex);
    }
}

void frmRechnungsuebersicht::cmdVonBisAnzeigen_Click()
{
    // This key always lists only the logged-in waiter's own bills, matched by exact name.
    NurEinKellnerVonBisRechnungen(DTPickerVon->date(), DTPickerBis->date(), Programmzustand::AngemeldeterKellner);
}

void frmRechnungsuebersicht::cmdAllesAnzeigen_Click()
{
    // Without the right, this key does nothing and tells nothing.
    if (recht("AlleRechnungenAnsehen"))
        AlleKellnerVonBisRechnungen(DTPickerVon->date(), DTPickerBis->date());
}

namespace {

// A reprint is recorded and followed like every document: a job that does not print is told.
void nachdrucken(const QString &dokument, const QString &regNrText, const std::function<void()> &drucken)
{
    // Belege reads the number; without one, the print callback runs directly and no job is
    // tracked.
    const std::optional<qint64> regNr = Belege::rechnungsnummer(regNrText);
    if (!regNr) {
        drucken(); // no bill chosen: prints nothing
        return;
    }
    Datensatz rechnung;
    try {
        // Station and table of the first overview row label the job; on a database error nothing
        // is printed.
        rechnung = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Station, Tisch FROM Rechnungsuebersicht WHERE RegNr = ? ORDER BY ID LIMIT 1"), {*regNr});
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return;
    }
    // Named as the reprint: a failed one says that the bill's first document is not concerned.
    const Druckauftrag::Beleg beleg{QStringLiteral("Nachdruck %1 Nr. %2").arg(dokument).arg(*regNr),
                                    rechnung.leer() ? QString() : rechnung.text(QStringLiteral("Station")),
                                    rechnung.leer() ? QString() : rechnung.text(QStringLiteral("Tisch")),
                                    QStringLiteral("Drucken Sie ihn in der Rechnungsübersicht noch einmal."),
                                    QString()};
    // The job id is set on Drucker only while the report prints and is cleared after it, so output
    // printed in between carries it.
    Druckauftrag::beobachten(Druckauftrag::drucken(
        Druckauftrag::Art::Nachdruck, beleg, {},
        [&](const QString &kennung) {
            Drucker::kennungSetzen(kennung);
            drucken();
            Drucker::kennungSetzen(QString());
        },
        nullptr, *regNr));
}

} // namespace

void frmRechnungsuebersicht::cmdPeldenbon_Click()
{
    // A receipt reprint needs only a chosen bill, while the invoice also needs the right
    // Rechnungen.
    if (!rechnungGewaehlt(true))
        return;
    nachdrucken(QStringLiteral("Peldenbon"), AktuelleRegNr,
                [this] { ReportAbrechnung::instanz().DruckePeldenbonVonUebersichtsrechnung(AktuelleRegNr); });
}

void frmRechnungsuebersicht::cmdRechnung_Click()
{
    // Rights come first, so a waiter without the right is never asked to choose a bill.
    if (!recht("Rechnungen")) {
        Meldung::hinweis(Verweigert);
        return;
    }
    if (!rechnungGewaehlt(true))
        return;
    nachdrucken(QStringLiteral("Rechnung"), AktuelleRegNr,
                [this] { ReportRechnung::instanz().DruckeRechnungVonUebersichtsrechnung(AktuelleRegNr); });
}

void frmRechnungsuebersicht::cmdBeenden_Click()
{
    accept();
}

void frmRechnungsuebersicht::DTPickerVon_Change()
{
    // true tells Berichtsdaten that the start date changed; the false below marks the end date.
    Berichtsdaten::zeitraumPruefen(DTPickerVon, DTPickerBis, true);
}

void frmRechnungsuebersicht::DTPickerBis_Change()
{
    Berichtsdaten::zeitraumPruefen(DTPickerVon, DTPickerBis, false);
}

QString frmRechnungsuebersicht::MausUeberButton() const
{
    // Finds the highlighted key by its background colour and returns the first match.
    for (QAbstractButton *k : m_hover->tasten())
        if (Farben::hintergrundVon(k) == Farben::TasteUnterMaus)
            return k->objectName();
    return QString();
}

bool frmRechnungsuebersicht::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        // qobject_cast gives null for an object that is no radio button, and indexOf then returns
        // -1.
        const int i = Option1.indexOf(qobject_cast<QRadioButton *>(o));
        if (i >= 0)
            m_mausOption = i;
    }
    // The event is passed on, so the button still emits clicked after m_mausOption is set.
    return QDialog::eventFilter(o, e);
}

void frmRechnungsuebersicht::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Every time the dialog becomes active, for example after a notice or question closes, focus
    // goes back to the bill grid.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        DataGrid1->tabelle->setFocus();
}
