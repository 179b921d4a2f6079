/*
 * Builds the modal dialog that moves one main key to another place in the key layout page's
 * column, and writes the move to the WarengruppeTasten table. The constructor lays out two
 * captioned fields and places the dialog over the page. cmdSpeichern_Click checks the entered
 * place and renumbers the keys 1 to N. It confirms that the key still sits at its old place, then,
 * in one transaction, shifts the keys in between by one, deletes the key's row and inserts it
 * again at the new place. On the first save the old name and place come from the page; after that
 * they come from the dialog's own fields.
 */
#include "keyadmin/frmHaupttaste.h"

#include "common/Datenbank.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Steuerelemente.h"
#include "keyadmin/frmDirektwahltasteVerwaltung.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Steuerelemente;

namespace {

// Every field starts 1700 twips from the left, and beschriftung relies on that when it decides
// whether a caption must wrap.
QLineEdit *feld(QWidget *eltern, const QString &name, double oben)
{
    auto *f = neu<QLineEdit>(eltern, name);
    f->setGeometry(Masse::px(1700, oben, 2500, 350));
    QPalette p = f->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    f->setPalette(p);
    return f;
}

// A caption sits 150 twips from the left and 40 below its field's top. A wrapped caption is
// taller, so it is centred on the field's middle line at oben + 175 (half of the 350-twip field
// height) and kept from rising above the frame's top edge.
void beschriftung(QWidget *eltern, const QString &text, double oben)
{
    auto *l = new QLabel(text, eltern);
    l->adjustSize();
    l->move(Masse::px(150), Masse::px(oben + 40));
    // The fields start at 1700 twips; a caption that would run under them wraps instead.
    const int frei = Masse::px(1700 - 150) - 4;
    if (l->width() > frei) {
        l->setWordWrap(true);
        l->setFixedWidth(frei);
        l->setFixedHeight(l->heightForWidth(frei));
        l->move(l->x(), std::max(0, Masse::px(oben + 175) - l->height() / 2));
    }
}

// Moves one row of the walk: the rows between old and new shift by one, the key's own row goes.
void verschieben(int alt, int neu, int schritt)
{
    Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("WarengruppeTasten"), {}, {}, QStringLiteral("Tastenreihe"));
    const int von = qMin(alt, neu);
    const int bis = qMax(alt, neu);
    rs.ersterSatz();
    while (!rs.eof()) {
        const qint64 reihe = rs.zahl(QStringLiteral("Tastenreihe"));
        // Moving to a higher place (alt 2, neu 4, step -1): rows 3 and 4 become 2 and 3, and row 2
        // is deleted. Moving to a lower place (alt 4, neu 2, step +1): rows 2 and 3 become 3 and
        // 4, then the key's own row still reads 4 and is deleted. The bounds leave alt out in both
        // directions, and rows outside von..bis are not touched.
        const bool dazwischen = schritt < 0 ? (von < reihe && reihe <= bis) : (von <= reihe && reihe < bis);
        if (dazwischen) {
            rs.setzen(QStringLiteral("Tastenreihe"), reihe + schritt);
            rs.speichern();
        } else if (reihe == alt) {
            rs.loeschen(); // the next row is current now
            continue;
        }
        rs.naechsterSatz();
    }
}

} // namespace

frmHaupttaste::frmHaupttaste(QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHaupttaste"));
    setWindowTitle(QStringLiteral("Hauptaste"));
    setModal(true);
    // The size is given in twips and converted to pixels, like every geometry of the dialog.
    setFixedSize(Masse::px(5385), Masse::px(2835));

    auto *rahmen = neu<QFrame>(this, QStringLiteral("Frame1"));
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setGeometry(Masse::px(525, 225, 4485, 1560));
    beschriftung(rahmen, QStringLiteral("Text der Haupttaste"), 375);
    txtHaupttaste = feld(rahmen, QStringLiteral("txtHaupttaste"), 375);
    beschriftung(rahmen, QStringLiteral("Reihe"), 825);
    txtReihe = feld(rahmen, QStringLiteral("txtReihe"), 825);

    cmdSpeichern = neu<QPushButton>(this, QStringLiteral("cmdSpeichern"));
    beschriften(cmdSpeichern, QStringLiteral("Speichern"));
    cmdSpeichern->setGeometry(Masse::px(2175, 2025, 1200, 600));
    cmdBeenden = neu<QPushButton>(this, QStringLiteral("cmdBeenden"));
    beschriften(cmdBeenden, QStringLiteral("Beenden"));
    cmdBeenden->setGeometry(Masse::px(3825, 2025, 1200, 600));
    for (QPushButton *k : {cmdSpeichern, cmdBeenden})
        k->setAutoDefault(false); // Enter acts on the focused button only (keyPressEvent)

    // Any edit enables Speichern again; a successful save disables it.
    connect(txtHaupttaste, &QLineEdit::textChanged, this, [this] { cmdSpeichern->setEnabled(true); });
    connect(txtReihe, &QLineEdit::textChanged, this, [this] { cmdSpeichern->setEnabled(true); });
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmHaupttaste::cmdSpeichern_Click);
    // Beenden rejects, and so does Escape, which keyPressEvent passes on to QDialog.
    connect(cmdBeenden, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: centred on the page's height, the left edge at the page's scroll bar.
    BereitsGespeichert = false;
    frmDirektwahltasteVerwaltung *seite = frmDirektwahltasteVerwaltung::instanz();
    // The page's position in twips is relative to its parent widget, so the parent's origin is
    // mapped to the screen; without a parent the origin stays at 0,0.
    const QPoint ursprung = seite->parentWidget() ? seite->parentWidget()->mapToGlobal(QPoint(0, 0)) : QPoint();
    // Example: a page at top 0 and 9000 twips high, with this dialog 2835 high, gives 4500 −
    // 1417.5 = 3082.5 twips.
    const double oben = Lage::oben(seite) + Lage::hoehe(seite) / 2 - Lage::hoehe(this) / 2;
    const double links = Lage::links(seite) + Lage::links(seite->Picture1) + Lage::links(seite->VScroll1);
    move(ursprung + QPoint(Masse::px(links), Masse::px(oben)));

    // The tab order begins at Beenden, which also gets the first focus, so an Enter right after
    // opening closes the dialog.
    setTabOrder(cmdBeenden, cmdSpeichern);
    setTabOrder(cmdSpeichern, txtHaupttaste);
    setTabOrder(txtHaupttaste, txtReihe);
    cmdBeenden->setFocus();
}

// Enter clicks the focused button only if it is enabled. It is swallowed everywhere else, so Enter
// inside a text field neither saves nor closes; all other keys go to QDialog.
void frmHaupttaste::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto *k = qobject_cast<QPushButton *>(focusWidget()); k && k->isEnabled())
            k->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Used when the key moves to a higher place number; the keys in between move one place down. Both
// name parameters are unused.
void frmHaupttaste::HauptasteSpeichern1(const QString &, const QString &, int VarTastenreiheAltLokal,
                                        int VarTastenreiheNeuLokal)
{
    verschieben(VarTastenreiheAltLokal, VarTastenreiheNeuLokal, -1);
}

// Used when the key moves to a lower place number; the keys in between move one place up.
void frmHaupttaste::HauptasteSpeichern2(const QString &, const QString &, int VarTastenreiheAltLokal,
                                        int VarTastenreiheNeuLokal)
{
    verschieben(VarTastenreiheAltLokal, VarTastenreiheNeuLokal, +1);
}

// Only WG and Tastenreihe are written, into a new row that replaces the one verschieben deleted.
void frmHaupttaste::HauptasteSpeichernEintragen(const QString &VarWGNameAltLokal, int VarTastenreiheNeuLokal)
{
    Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO WarengruppeTasten (WG, Tastenreihe) VALUES (?, ?)"),
                                    {VarWGNameAltLokal, VarTastenreiheNeuLokal});
}

void frmHaupttaste::cmdSpeichern_Click()
{
    if (txtHaupttaste->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Das Feld darf nicht Leer sein"));
        return;
    }
    frmDirektwahltasteVerwaltung *seite = frmDirektwahltasteVerwaltung::instanz();
    // n leaves out the page's hidden template button.
    const int n = seite->haupttastenAnzahl();
    bool zahl = false;
    const int reihe = txtReihe->text().trimmed().toInt(&zahl);
    // With 5 keys, 7 gets the 'smaller than' message. Text that is not a number, or is 0 or below,
    // gets the 1-to-n message instead.
    if (zahl && reihe > n) {
        Meldung::hinweis(QStringLiteral("Anzahl der Hauptasten ist kleiner als ") + txtReihe->text());
        return;
    }
    if (!zahl || reihe < 1) {
        Meldung::hinweis(QStringLiteral("Bitte geben Sie als Reihe eine ganze Zahl von 1 bis %1 ein.").arg(n));
        return;
    }
    // Only the first save reads the page; later saves go on from TastenreiheAlt, as the previous
    // save left it.
    if (!BereitsGespeichert) {
        WGNameAlt = seite->Wertuebergeben(QStringLiteral("VarWarengruppeAktuell")).toString();
        TastenreiheAlt = qint16(seite->Wertuebergeben(QStringLiteral("VarcmdIndexAktuell")).toInt());
    }
    TastenreiheNeu = qint16(reihe);
    // An unchanged place writes nothing and leaves Speichern enabled.
    if (TastenreiheAlt == TastenreiheNeu)
        return;
    try {
        Transaktion t;
        // The walk addresses keys by their places: they must be 1 to N, and the key must be at its place.
        frmDirektwahltasteVerwaltung::TastenreihenOrdnen();
        const QVariant amPlatz = Datenbank::instanz().wert(
            QStringLiteral("SELECT WG FROM WarengruppeTasten WHERE Tastenreihe = ?"), {int(TastenreiheAlt)});
        // A stale selection (no key at that place, or a different name there) stops the move
        // before anything is shifted.
        if (!amPlatz.isValid() || amPlatz.toString() != WGNameAlt) {
            Meldung::hinweis(QStringLiteral("Die Haupttaste '%1' steht nicht mehr in Reihe %2. Bitte wählen Sie sie erneut aus.")
                                 .arg(WGNameAlt)
                                 .arg(TastenreiheAlt));
            // Returning here leaves t without a commit.
            return;
        }
        if (TastenreiheAlt < TastenreiheNeu)
            HauptasteSpeichern1(WGNameAlt, WGNameAlt, TastenreiheAlt, TastenreiheNeu);
        else
            HauptasteSpeichern2(WGNameAlt, WGNameAlt, TastenreiheAlt, TastenreiheNeu);
        // The name written is WGNameAlt; the text in txtHaupttaste is only checked for being
        // empty.
        HauptasteSpeichernEintragen(WGNameAlt, TastenreiheNeu);
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return;
    }
    seite->HaupttastenAktualliseren();
    BereitsGespeichert = true;
    // The key now sits at the new place, so a further save in the same dialog starts from there.
    TastenreiheAlt = TastenreiheNeu;
    cmdSpeichern->setEnabled(false);
}
