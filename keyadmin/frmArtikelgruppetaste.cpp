#include "keyadmin/frmArtikelgruppetaste.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Steuerelemente.h"
#include "keyadmin/Farbwahl.h"
#include "keyadmin/frmDirektwahltasteVerwaltung.h"
#include "keyadmin/frmSpeisekarteSuchen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Steuerelemente;

namespace {

constexpr qint64 Anzeigefeld = 0x80000011;
constexpr qint64 Vorgabefarbe = 0x80C0FF;

QGroupBox *rahmenMitTitel(QWidget *eltern, const QString &name, const QString &titel, const QRect &lage)
{
    auto *f = neu<QGroupBox>(eltern, name);
    f->setTitle(titel);
    f->setGeometry(lage);
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setPointSizeF(8.25);
    schrift.setBold(true);
    f->setFont(schrift);
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, Farben::ole(0x00C00000));
    f->setPalette(p);
    return f;
}

QLabel *beschriftung(QWidget *eltern, const QString &text, double links, double oben)
{
    auto *l = new QLabel(text, eltern);
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setPointSizeF(8.25);
    l->setFont(schrift);
    l->adjustSize();
    l->move(Masse::px(links), Masse::px(oben));
    return l;
}

// A display-only field: disabled, so it takes neither the focus nor typing.
void nurAnzeige(QLineEdit *f, qint64 hintergrund, const QColor &text)
{
    f->setEnabled(false);
    QPalette p = f->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, Farben::ole(hintergrund));
        p.setColor(g, QPalette::Text, text);
    }
    f->setPalette(p);
}

QLineEdit *feld(QWidget *eltern, const QString &name, double links, double oben)
{
    auto *f = neu<QLineEdit>(eltern, name);
    f->setGeometry(Masse::px(links, oben, 2500, 350));
    return f;
}

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text, const QRect &lage)
{
    auto *k = neu<QPushButton>(eltern, name);
    beschriften(k, text);
    k->setGeometry(lage);
    k->setAutoDefault(false); // no button answers Enter by itself
    return k;
}

} // namespace

frmArtikelgruppetaste::frmArtikelgruppetaste(QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmArtikelgruppetaste"));
    setWindowTitle(QStringLiteral("Wahltaste"));
    setModal(true);
    setFixedSize(Masse::px(9720), Masse::px(3690));

    FrameSpeisekarte = rahmenMitTitel(this, QStringLiteral("FrameSpeisekarte"), QStringLiteral("Speisekarte"),
                                      Masse::px(225, 150, 3735, 2010));
    beschriftung(FrameSpeisekarte, QStringLiteral("PLU"), 150, 640);
    txtPLUSpeisekarte = feld(FrameSpeisekarte, QStringLiteral("txtPLUSpeisekarte"), 900, 600);
    beschriftung(FrameSpeisekarte, QStringLiteral("Gericht"), 150, 1240);
    txtGerichtSpeisekarte = feld(FrameSpeisekarte, QStringLiteral("txtGerichtSpeisekarte"), 900, 1200);
    nurAnzeige(txtGerichtSpeisekarte, Anzeigefeld, Qt::black);

    cmdPfeil = knopf(this, QStringLiteral("cmdPfeil"), QStringLiteral("=>"), Masse::px(4125, 1050, 735, 615));
    schrift(cmdPfeil, QStringLiteral("Arial"), 20.25);

    FrameWahltaste = rahmenMitTitel(this, QStringLiteral("FrameWahltaste"), QStringLiteral("Wahltaste"),
                                    Masse::px(5025, 150, 4485, 2460));
    beschriftung(FrameWahltaste, QStringLiteral("Text der Haupttaste"), 120, 400);
    txtderHaupttasteWahltaste = feld(FrameWahltaste, QStringLiteral("txtderHaupttasteWahltaste"), 1680, 360);
    nurAnzeige(txtderHaupttasteWahltaste, Anzeigefeld, Qt::white);
    beschriftung(FrameWahltaste, QStringLiteral("PLU"), 120, 850);
    txtPLUWahltaste = feld(FrameWahltaste, QStringLiteral("txtPLUWahltaste"), 1700, 810);
    nurAnzeige(txtPLUWahltaste, Anzeigefeld, Qt::white);
    beschriftung(FrameWahltaste, QStringLiteral("Text der Wahltaste"), 120, 1300);
    txtGerichtWahltaste = feld(FrameWahltaste, QStringLiteral("txtGerichtWahltaste"), 1700, 1260);
    beschriftung(FrameWahltaste, QStringLiteral("Hintergrundfarbe"), 120, 1850);
    txtFarbe = neu<QLineEdit>(FrameWahltaste, QStringLiteral("txtFarbe"));
    txtFarbe->setGeometry(Masse::px(1700, 1740, 1140, 495));
    cmdFarbe = knopf(FrameWahltaste, QStringLiteral("cmdFarbe"), QStringLiteral("Farbe"), Masse::px(3150, 1800, 675, 375));
    farbeSetzen(Farben::Schaltflaeche);

    cmdSuchen = knopf(this, QStringLiteral("cmdSuchen"), QStringLiteral("Suchen"), Masse::px(2775, 2850, 1200, 600));
    cmdLoeschen = knopf(this, QStringLiteral("cmdLoeschen"), QStringLiteral("Löschen"), Masse::px(5025, 2850, 1200, 600));
    cmdSpeichern =
        knopf(this, QStringLiteral("cmdSpeichern"), QStringLiteral("Speichern"), Masse::px(6675, 2850, 1200, 600));
    cmdBeenden = knopf(this, QStringLiteral("cmdBeenden"), QStringLiteral("Beenden"), Masse::px(8325, 2850, 1200, 600));

    connect(txtPLUSpeisekarte, &QLineEdit::textChanged, this, [this] { PLUDatenbankAbfrage(); });
    connect(cmdPfeil, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdPfeil_Click);
    connect(cmdFarbe, &QPushButton::clicked, this, &frmArtikelgruppetaste::HintergrundfarbeAuswaehlen);
    connect(cmdLoeschen, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdLoeschen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdSpeichern_Click);
    connect(cmdSuchen, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdSuchen_Click);
    connect(cmdBeenden, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: the page's hover overlay goes, the dialog sits centred over the work area.
    if (frmDirektwahltasteVerwaltung::geladen())
        frmDirektwahltasteVerwaltung::instanz()->MSHFlexGrid1->hide();
    const Hauptfenster *m = Hauptfenster::instanz();
    const double clientBreite = m ? m->ScaleWidth() : Lage::twips(1024);
    const double linkBreite = Hauptfenster::navigationsBreite();
    move(Masse::px((clientBreite - linkBreite - Lage::twips(width())) / 2), Masse::px(200));
    setTabOrder(txtPLUSpeisekarte, cmdPfeil);
    txtPLUSpeisekarte->setFocus();
}

void frmArtikelgruppetaste::farbeSetzen(qint64 ole)
{
    m_farbe = ole;
    nurAnzeige(txtFarbe, ole, Qt::black);
}

std::optional<bool> frmArtikelgruppetaste::PLUDatenbankAbfrage()
{
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT PLU, Gericht FROM Artikelgruppe WHERE PLU = ? ORDER BY rowid"),
            {txtPLUSpeisekarte->text()});
        if (rs.leer()) {
            txtGerichtSpeisekarte->setText(QStringLiteral("PLU ='") + txtPLUSpeisekarte->text()
                                           + QStringLiteral("' ist nicht vorhanden"));
            return false;
        }
        txtGerichtSpeisekarte->setText(rs.text(QStringLiteral("Gericht")));
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

void frmArtikelgruppetaste::cmdPfeil_Click()
{
    if (txtPLUSpeisekarte->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Das Feld 'PLU' ist Leer. Bitte wähllen Sie ein Gericht aus!"));
        return;
    }
    const std::optional<bool> gefunden = PLUDatenbankAbfrage();
    if (!gefunden)
        return;
    if (*gefunden) {
        txtPLUWahltaste->setText(txtPLUSpeisekarte->text());
        txtGerichtWahltaste->setText(txtGerichtSpeisekarte->text());
    } else {
        Meldung::hinweis(
            QStringLiteral("Dieser 'PLU' ist nicht vorhanden. Bitte erstellen Sie zuerst eine neue PLU-Nummer!"));
    }
}

void frmArtikelgruppetaste::HintergrundfarbeAuswaehlen()
{
    if (const std::optional<qint64> f = Farbwahl::waehlen(Vorgabefarbe, this))
        farbeSetzen(*f);
}

void frmArtikelgruppetaste::cmdLoeschen_Click()
{
    txtGerichtWahltaste->clear();
    txtPLUWahltaste->clear();
    farbeSetzen(Farben::Schaltflaeche);
}

void frmArtikelgruppetaste::Datenbankaktualisieren(const QVariant &VarlokalID, const QVariant &VarLokalSpalte,
                                                   const QVariant &VarLokalGericht, const QVariant &VarLokalPLU,
                                                   const QVariant &VarLokalFarbe)
{
    try {
        Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("ArtikelTasten"), QStringLiteral("ID = ?"),
                                                    {VarlokalID.toLongLong()});
        const QString sp = QStringLiteral("SP") + VarLokalSpalte.toString();
        rs.setzen(sp, VarLokalGericht.toString());
        rs.setzen(sp + QStringLiteral("PLU"), VarLokalPLU.toString());
        rs.setzen(sp + QStringLiteral("Farbe"), Farbwahl::speicherwert(VarLokalFarbe.toLongLong()));
        rs.speichern();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmArtikelgruppetaste::cmdSpeichern_Click()
{
    frmDirektwahltasteVerwaltung *seite = frmDirektwahltasteVerwaltung::instanz();
    const QVariant id = seite->Wertuebergeben(QStringLiteral("VarIDAktuell"));
    const QVariant spalte = seite->Wertuebergeben(QStringLiteral("VarSpalteAktuell"));
    const QVariant wg = seite->Wertuebergeben(QStringLiteral("VarWarengruppeAktuell"));
    Datenbankaktualisieren(id, spalte, txtGerichtWahltaste->text(), txtPLUWahltaste->text(), m_farbe);
    seite->WahltastenAktualisieren(wg);
}

void frmArtikelgruppetaste::cmdSuchen_Click()
{
    frmSpeisekarteSuchen d(this);
    d.exec();
}
