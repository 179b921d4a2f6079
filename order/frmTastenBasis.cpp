/*
 * Builds the modal number pad: eleven touch keys (digits 0 to 9 and C), a read-only field, the
 * prompt Label1, an optional line label lblPosten, and Ok and Abbrechen, all sized from the main
 * window's client area. Digits arrive either as button presses through Tasten or as polled key
 * codes through ZifferTaste, and both append to txtFeld. ZifferTaste also answers through
 * beantworten on Enter or Escape. Fragen clears the shared answer slot, runs a fresh pad modally
 * and returns what the slot holds afterwards. A static QPointer remembers the last pad constructed
 * or shown, and offen() uses it.
 */
#include "order/frmTastenBasis.h"

#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Steuerelemente.h"
#include "common/Tastatur.h"
#include "common/Tastaturabfrage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer becomes null when its pad is destroyed, so offen() never returns a deleted pad.
QPointer<frmTastenBasis> &offenerBlock()
{
    static QPointer<frmTastenBasis> pad;
    return pad;
}

} // namespace

frmTastenBasis::frmTastenBasis(QWidget *parent)
    : Tastenblock(parent)
{
    setObjectName(QStringLiteral("frmTastenBasis"));

    // Indices 0 to 10 give eleven keys, with index 10 labelled C.
    for (int i = 0; i <= 10; ++i) {
        auto *b = new QPushButton(i < 10 ? QString::number(i) : QStringLiteral("C"), this);
        b->setObjectName(QStringLiteral("cmdTasten_%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        // Touch keys act when the button goes down.
        connect(b, &QPushButton::pressed, this, [this, i] { Tasten(i); });
        m_cmdTasten.append(b);
    }
    txtFeld = new QLineEdit(this);
    txtFeld->setObjectName(QStringLiteral("txtFeld"));
    txtFeld->setReadOnly(true);
    txtFeld->setFocusPolicy(Qt::NoFocus);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    lblPosten = new QLabel(this);
    lblPosten->setObjectName(QStringLiteral("lblPosten"));
    lblPosten->setWordWrap(true);
    lblPosten->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPosten->hide();
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    for (QPushButton *b : {cmdOk, cmdAbbrechen}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    connect(cmdOk, &QPushButton::clicked, this, &frmTastenBasis::ok);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmTastenBasis::abbrechen);

    mdlAPI::AbfrageEin(TimerTastenBasis);
    auslegen();
    // The pad is registered here and again in showEvent, but offen() only returns it while it is
    // visible.
    offenerBlock() = this;
}

frmTastenBasis::~frmTastenBasis() = default;

void frmTastenBasis::auslegen()
{
    // Worked case: with a client height of 800, hoehe is 400, breite 480, e 10, k 68 and b 84.
    const QRect m = Hauptfenster::clientBereich();
    const int hoehe = int(0.5 * m.height());
    const int breite = int(1.2 * hoehe);
    setFixedSize(breite, hoehe);
    // The pad is centred in the client area.
    move(m.left() + m.width() / 2 - breite / 2, m.top() + m.height() / 2 - hoehe / 2);

    // Five rows of keys and six gaps of e fill the height, and five columns with six gaps fill the
    // width.
    const double e = hoehe / 40.0;
    const double k = (hoehe - 6 * e) / 5;
    const double b = (breite - 6 * e) / 5;
    const auto r = [](double x, double y, double w, double h) {
        return QRect(qRound(x), qRound(y), qRound(w), qRound(h));
    };

    Farben::hintergrund(this, Farben::FormHintergrund);
    QFont tastenSchrift(QStringLiteral("Arial"));
    tastenSchrift.setPointSizeF(16);
    for (int i = 0; i <= 10; ++i) {
        Farben::hintergrund(m_cmdTasten[i], Farben::TasteNormal);
        m_cmdTasten[i]->setFont(tastenSchrift);
    }
    Farben::hintergrund(cmdOk, Farben::TasteNormal);
    Farben::hintergrund(cmdAbbrechen, Farben::TasteNormal);

    // Bottom row 0 to 4, above it 5 to 9.
    for (int i = 0; i < 10; ++i) {
        // With the numbers above, keys 0 to 4 sit at y 322 and keys 5 to 9 at y 244, with column c
        // at x 10 + c·94.
        const double y = i < 5 ? hoehe - e - k : hoehe - 2 * e - 2 * k;
        const int spalte = i % 5;
        m_cmdTasten[i]->setGeometry(r(e + spalte * (b + e), y, b, k));
    }
    // With the numbers above, feldOben is 244 − 68 − 20 = 156, one key row plus two gaps above the
    // upper digit row.
    const double feldOben = (hoehe - 2 * e - 2 * k) - k - 2 * e;
    txtFeld->setGeometry(r(e, feldOben, 1.5 * b, k));
    QFont feldSchrift(QStringLiteral("Tahoma"));
    feldSchrift.setPointSizeF(24);
    feldSchrift.setBold(true);
    txtFeld->setFont(feldSchrift);
    QFont labelSchrift(QStringLiteral("Tahoma"));
    labelSchrift.setPointSizeF(12);
    labelSchrift.setBold(true);
    Label1->setFont(labelSchrift);
    Label1->setGeometry(r(e, feldOben / 2, breite / 2.0, k));
    QFont postenSchrift(QStringLiteral("Tahoma"));
    postenSchrift.setBold(true);
    lblPosten->setFont(postenSchrift);
    // lblPosten fills the space left of Ok and above Label1: 324 by 63 with the numbers above.
    lblPosten->setGeometry(r(e, e, breite - 1.5 * b - 3 * e, feldOben / 2 - 1.5 * e));
    // The C key sits right of the field: x 146 with the numbers above.
    m_cmdTasten[10]->setGeometry(r(e + 1.5 * b + e, feldOben, b, k));
    QFont knopfSchrift(QStringLiteral("Arial"));
    knopfSchrift.setPointSizeF(10.5);
    cmdOk->setFont(knopfSchrift);
    cmdAbbrechen->setFont(knopfSchrift);
    // Ok and Abbrechen are stacked at the top right, at y 10 and 88 with the numbers above.
    cmdOk->setGeometry(r(breite - 1.5 * b - e, e, 1.5 * b, k));
    cmdAbbrechen->setGeometry(r(breite - 1.5 * b - e, e + k + e, 1.5 * b, k));
}

void frmTastenBasis::Tasten(int VarTastenIndex)
{
    // Keys 0 to 9 append their own caption, which is their digit. Any other index does nothing.
    if (VarTastenIndex >= 0 && VarTastenIndex <= 9)
        txtFeld->setText(txtFeld->text() + m_cmdTasten[VarTastenIndex]->text());
    else if (VarTastenIndex == 10)
        txtFeld->clear();
}

bool frmTastenBasis::ZifferTaste(int code)
{
    // The digit is the code's offset from vbKeyNumpad0. Every code returns true, whether it was
    // handled or not.
    if (code >= Tastatur::vbKeyNumpad0 && code <= Tastatur::vbKeyNumpad0 + 9)
        txtFeld->setText(txtFeld->text() + QString::number(code - Tastatur::vbKeyNumpad0));
    else if (code == Tastatur::vbKeyDelete)
        txtFeld->clear();
    else if (code == Tastatur::vbKeyReturn)
        beantworten(txtFeld->text()); // also an empty field: unlike "Ok"
    else if (code == Tastatur::vbKeyEscape)
        beantworten(QStringLiteral("Abbrechen"));
    return true;
}

QString frmTastenBasis::eingabe() const
{
    return txtFeld->text();
}

void frmTastenBasis::keyPressEvent(QKeyEvent *e)
{
    // Enter and Escape belong to the keyboard poll, not to QDialog's own handling.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        Tastenblock::keyPressEvent(e);
    }
}

void frmTastenBasis::showEvent(QShowEvent *e)
{
    Tastenblock::showEvent(e);
    // A pad shown again becomes the remembered pad again.
    offenerBlock() = this;
}

bool frmTastenBasis::eventFilter(QObject *o, QEvent *e)
{
    mausVerfolgen(o, e, m_cmdTasten);
    return Tastenblock::eventFilter(o, e);
}

QString frmTastenBasis::Posten(const QString &station, const QString &tisch, const QString &menge, const QString &gericht)
{
    // Example: station "", tisch "7", menge "2", gericht "Suppe" gives "Tisch 7\n2 Suppe". With
    // station "Bar" it gives "Bar, Tisch 7\n2 Suppe".
    const QString wo = station.isEmpty() ? QStringLiteral("Tisch ") + tisch : station + QStringLiteral(", Tisch ") + tisch;
    return wo + QLatin1Char('\n') + (menge.isEmpty() ? gericht : menge + QLatin1Char(' ') + gericht);
}

void frmTastenBasis::postenZeigen(const QString &posten)
{
    lblPosten->setVisible(!posten.isEmpty());
    if (posten.isEmpty())
        return;
    // The whole name in the room above the field beside Ok and Abbrechen, smaller where it must
    // but never below the row font.
    const QRect platz = lblPosten->geometry();
    QFont f = lblPosten->font();
    // Sizes 12, 11.5 and so on down to 7 are tried. The first size whose wrapped text fits stops
    // the loop. A size below 12 that is not readable stops it too and keeps the last readable
    // size. If nothing fits, the loop ends at the smallest size it reached.
    for (double punkt = 12; punkt >= 7; punkt -= 0.5) {
        QFont kleiner = f;
        kleiner.setPointSizeF(punkt);
        if (punkt < 12 && !Steuerelemente::lesbar(kleiner))
            break;
        f = kleiner;
        // The very tall rectangle lets the text wrap without a height limit, so the measured
        // height shows whether it overflows.
        const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, platz.width(), 100000), Qt::TextWordWrap, posten);
        if (r.height() <= platz.height() && r.width() <= platz.width())
            break;
    }
    lblPosten->setFont(f);
    lblPosten->setText(posten);
}

QString frmTastenBasis::Fragen(const QString &prompt, const QString &titel, const QString &posten)
{
    // The slot is cleared before the pad exists, so an answer left by an earlier pad can never be
    // returned.
    TastenBasisAntwortSetzen(QString());
    // The pad lives on the stack and is destroyed on return, which also clears the remembered pad.
    frmTastenBasis pad;
    pad.Label1->setText(prompt);
    pad.postenZeigen(posten);
    if (!titel.isEmpty())
        pad.setWindowTitle(titel);
    pad.exec();
    // The answer comes from the slot after exec returns, not from exec's result.
    return TastenBasisAntwort();
}

frmTastenBasis *frmTastenBasis::offen()
{
    frmTastenBasis *p = offenerBlock();
    // A remembered pad that is hidden yields null.
    return p && p->isVisible() ? p : nullptr;
}
