/*
 * A voucher keypad window with an amount field, a voucher-number field, twelve keys (digits 0–9,
 * "C" and ","), and Ok and Abbrechen. On-screen keys, other mouse buttons caught in eventFilter,
 * and numpad keys from GutscheinTasteAbfragen all reach Tasten, which writes into AktivesFeld, the
 * field last clicked or changed. The window last constructed is kept in a file-level pointer for
 * offen(), and its destructor clears it. Ok and Abbrechen call the Tastenblock base class's ok()
 * and abbrechen(), and eingabe() returns only the amount text.
 */
#include "checkout/frmGutscheinTasten.h"

#include "checkout/Kassenfenster.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Masse.h"
#include "common/Steuerelemente.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"
#include "order/frmSchnellwahltaste.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Set by each constructor. It is cleared only by the destructor of the window it points to, so an
// older window's destructor leaves a newer one in place.
frmGutscheinTasten *g_offen = nullptr;

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text)
{
    QPushButton *k = Kassenfenster::knopf(eltern, name, text);
    // With no focus, the keys leave the keyboard focus in a field. Mouse tracking sends moves
    // without a pressed button to the event filter's mausVerfolgen.
    k->setFocusPolicy(Qt::NoFocus);
    k->setMouseTracking(true);
    return k;
}

} // namespace

frmGutscheinTasten::frmGutscheinTasten(QWidget *eltern)
    : Tastenblock(eltern ? eltern : Hauptfenster::instanz())
{
    setObjectName(QStringLiteral("frmGutscheinTasten"));
    g_offen = this;

    lblGutscheinBetrag = Steuerelemente::neu<QLabel>(this, QStringLiteral("lblGutscheinBetrag"));
    lblGutscheinBetrag->setText(QStringLiteral("Gutscheinbetrag: "));
    txtFeldBetrag = Steuerelemente::neu<QLineEdit>(this, QStringLiteral("txtFeldBetrag"));
    LabelGutscheinNr = Steuerelemente::neu<QLabel>(this, QStringLiteral("LabelGutscheinNr"));
    LabelGutscheinNr->setText(QStringLiteral("GutscheinNr."));
    txtFeldGutscheinNr = Steuerelemente::neu<QLineEdit>(this, QStringLiteral("txtFeldGutscheinNr"));
    for (int i = 0; i < 12; ++i) {
        // Indexes 0–9 are captioned with their digit, 10 with "C" and 11 with ",".
        const QString text = i < 10 ? QString::number(i) : (i == 10 ? QStringLiteral("C") : QStringLiteral(","));
        QPushButton *k = knopf(this, Steuerelemente::arrayName(QStringLiteral("cmdTasten"), i), text);
        k->installEventFilter(this);
        // Touch keys act when the button goes down (the other mouse buttons: eventFilter).
        connect(k, &QPushButton::pressed, this, [this, i] { tasteGedrueckt(i); });
        cmdTasten << k;
    }
    cmdOk = knopf(this, QStringLiteral("cmdOk"), QStringLiteral("Ok"));
    cmdAbbrechen = knopf(this, QStringLiteral("cmdAbbrechen"), QStringLiteral("Abbrechen"));
    for (QPushButton *k : {cmdOk, cmdAbbrechen})
        k->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, &frmGutscheinTasten::cmdOk_Click);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmGutscheinTasten::cmdAbbrechen_Click);
    for (QLineEdit *f : {txtFeldBetrag, txtFeldGutscheinNr}) {
        f->installEventFilter(this);
        // Any text change, whether typed or from a key, makes that field the active one.
        connect(f, &QLineEdit::textChanged, this, [this, f] { AktivesFeld = f; });
    }

    AktivesFeld = txtFeldBetrag;
    mdlAPI::AbfrageEin(TimerTastenBasis);
    auslegen();
    txtFeldBetrag->setFocus();
}

frmGutscheinTasten::~frmGutscheinTasten()
{
    if (g_offen == this)
        g_offen = nullptr;
}

frmGutscheinTasten *frmGutscheinTasten::offen()
{
    return g_offen;
}

void frmGutscheinTasten::auslegen()
{
    const QSizeF haupt = Kassenfenster::hauptfenster();
    // The window is half the main window's height and 1.2 times as wide, centred on it; u is one
    // fiftieth of the height. For example, a height of 6000 gives 3000 × 3600 and u = 60, so the
    // key width is (3600 − 6·60)/5 = 648.
    const double hoehe = haupt.height() / 2, breite = 1.2 * hoehe;
    QPoint ursprung(0, 0);
    if (const Hauptfenster *m = Hauptfenster::instanz())
        ursprung = m->mapToGlobal(QPoint(0, 0));
    setFixedSize(Masse::px(breite), Masse::px(hoehe));
    move(ursprung + QPoint(Masse::px((haupt.width() - breite) / 2), Masse::px((haupt.height() - hoehe) / 2)));
    // W and H are measured back from the pixel size, so they can differ from breite and hoehe by
    // rounding.
    const double W = Masse::twips(width()), H = Masse::twips(height());
    const double u = hoehe / 50;
    const double kb = (W - 6 * u) / 5, kh = (H - 6 * u) / 5;

    Farben::hintergrund(this, Farben::FormHintergrund);
    QFont tastenSchrift(QStringLiteral("Arial"));
    tastenSchrift.setPointSizeF(16);
    for (QPushButton *k : std::as_const(cmdTasten)) {
        Farben::hintergrund(k, Farben::TasteNormal);
        k->setFont(tastenSchrift);
    }
    Farben::hintergrund(cmdOk, Farben::TasteNormal);
    Farben::hintergrund(cmdAbbrechen, Farben::TasteNormal);

    // From the bottom up: 0-4, 5-9, then "C" and ","; the two top rows hold fields and buttons.
    const double oben0 = H - u - kh;
    const double obenReihe[] = {oben0, oben0 - kh - u, oben0 - 2 * (kh + u)};
    for (int i = 0; i < cmdTasten.size(); ++i) {
        // Keys 0–4 go in the bottom row, 5–9 above them, and 10–11 in the first two columns of the
        // row above that. For example, i = 7 gives row 1, column 2, and i = 11 gives row 2, column
        // 1.
        const int reihe = i < 5 ? 0 : (i < 10 ? 1 : 2);
        const int spalte = i < 10 ? i % 5 : i - 10;
        cmdTasten.at(i)->setGeometry(Masse::px(u + spalte * (kb + u), obenReihe[reihe], kb, kh));
    }

    for (QWidget *w : {static_cast<QWidget *>(lblGutscheinBetrag), static_cast<QWidget *>(LabelGutscheinNr),
                       static_cast<QWidget *>(txtFeldBetrag), static_cast<QWidget *>(txtFeldGutscheinNr)})
        Steuerelemente::schrift(w, QStringLiteral("Arial"), 12);
    for (QLabel *l : {lblGutscheinBetrag, LabelGutscheinNr}) {
        Farben::hintergrund(l, 0x80000013);
        // Black on that dark grey-blue does not read; white does.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Farben::ole(0x8000000E));
        l->setPalette(p);
    }
    // The fields a finger high, their labels beside them alike.
    const double zeile = std::max(270.0, Masse::twips(Steuerelemente::zeilenhoehe()));
    lblGutscheinBetrag->setGeometry(Masse::px(u, u, 1830, zeile));
    txtFeldBetrag->setGeometry(Masse::px(u + 1830 + u, u, 1.8 * kb, zeile));
    // Its designed 1335 twips cut the point in this font; the room up to the field is free.
    LabelGutscheinNr->setGeometry(Masse::px(u, u + zeile + u, 1830, zeile));
    txtFeldGutscheinNr->setGeometry(Masse::px(u + 1830 + u, u + zeile + u, 1.8 * kb, zeile));

    for (QPushButton *k : {cmdOk, cmdAbbrechen})
        Steuerelemente::schrift(k, QStringLiteral("Arial"), 10.5);
    // Ok and Abbrechen stack in the right-hand column, 1.5 keys wide, at the height of the top two
    // key rows beside the fields.
    cmdOk->setGeometry(Masse::px(W - 1.5 * kb - u, u, 1.5 * kb, kh));
    cmdAbbrechen->setGeometry(Masse::px(W - 1.5 * kb - u, u + kh + u, 1.5 * kb, kh));
}

void frmGutscheinTasten::tasteGedrueckt(int index)
{
    // If the quick-select form is loaded, its grid is hidden before the key acts.
    if (frmSchnellwahltaste::geladen() && frmSchnellwahltaste::instanz()->MSHFlexGrid1)
        frmSchnellwahltaste::instanz()->MSHFlexGrid1->hide();
    Tasten(qint16(index));
}

void frmGutscheinTasten::Tasten(qint16 VarTastenIndex)
{
    // Only indexes 0–9 append their own caption, so index 3 adds "3". Index 10, "C", empties the
    // active field.
    if (VarTastenIndex >= 0 && VarTastenIndex <= 9)
        AktivesFeld->setText(AktivesFeld->text() + cmdTasten.at(VarTastenIndex)->text());
    else if (VarTastenIndex == 10)
        AktivesFeld->clear();
}

bool frmGutscheinTasten::GutscheinTasteAbfragen(int VarKeyCode)
{
    // Numpad codes are taken as consecutive, so vbKeyNumpad0 + 5 becomes Tasten(5). Delete clears
    // the field, Return acts as Ok and Escape as Abbrechen. The method answers true for every
    // code.
    if (VarKeyCode >= Tastatur::vbKeyNumpad0 && VarKeyCode <= Tastatur::vbKeyNumpad0 + 9) {
        // A focused field has the digit already, as any text box does.
        if (!AktivesFeld->hasFocus())
            Tasten(qint16(VarKeyCode - Tastatur::vbKeyNumpad0));
    } else if (VarKeyCode == Tastatur::vbKeyDelete) {
        AktivesFeld->clear();
    } else if (VarKeyCode == Tastatur::vbKeyReturn) {
        cmdOk_Click();
    } else if (VarKeyCode == Tastatur::vbKeyEscape) {
        cmdAbbrechen_Click();
    }
    return true;
}

QString frmGutscheinTasten::eingabe() const
{
    // Only the amount field's text is returned.
    return txtFeldBetrag->text();
}

void frmGutscheinTasten::cmdOk_Click()
{
    ok();
}

void frmGutscheinTasten::cmdAbbrechen_Click()
{
    abbrechen();
}

bool frmGutscheinTasten::eventFilter(QObject *o, QEvent *e)
{
    // A click into a field makes it active even before its text changes.
    if (e->type() == QEvent::MouseButtonPress && (o == txtFeldBetrag || o == txtFeldGutscheinNr))
        AktivesFeld = static_cast<QLineEdit *>(o);
    // A key types with any mouse button; a push button itself goes down only for the left one.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton) {
        // qobject_cast gives null for anything but a push button, and that null is not in
        // cmdTasten, so only the twelve keys act here. Returning true consumes the event.
        const int index = int(cmdTasten.indexOf(qobject_cast<QPushButton *>(o)));
        if (index >= 0) {
            tasteGedrueckt(index);
            return true;
        }
    }
    // Every event of the watched widgets passes through mausVerfolgen with the key list before the
    // base class filter decides.
    mausVerfolgen(o, e, cmdTasten);
    return Tastenblock::eventFilter(o, e);
}
