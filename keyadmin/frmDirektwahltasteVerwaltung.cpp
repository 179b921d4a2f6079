/*
 * Builds and runs the admin screen for the order screen's keys: main keys in a scrollable column
 * on the left, read from WarengruppeTasten, and a grid of article keys, five per row, read from
 * ArtikelTasten for the main key in use. Mouse events reach eventFilter, which sends them to the
 * hover, press and click handlers. Those handlers store the current row ID, key column, group and
 * main-key index in the Var… members, and the menu actions, the colour chooser and the key dialog
 * read them back. Entry 0 of cmdWG and Text1 is only a template, so real main keys run from index
 * 1. laden must run first: it sizes the panel, builds the main keys, then fills the grid.
 */
#include "keyadmin/frmDirektwahltasteVerwaltung.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/Steuerelemente.h"
#include "keyadmin/Farbwahl.h"
#include "keyadmin/frmArtikelgruppetaste.h"
#include "keyadmin/frmHaupttaste.h"
#include "order/frmSchnellwahltaste.h"
#include "order/Tastenraster.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

using namespace Steuerelemente;
using Tastenraster::zelle;
using Tastenraster::zellText;

namespace {

// Sets the Base palette role, which a table uses to paint its cells, to the colour stored as an
// OLE value.
void grundfarbe(QWidget *w, qint64 ole)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Farben::ole(ole));
    w->setPalette(p);
}

} // namespace

// The only step is laden, which places the panel and reloads main keys and grid from the database.
void frmDirektwahltasteVerwaltung::einrichten()
{
    laden();
}

frmDirektwahltasteVerwaltung::frmDirektwahltasteVerwaltung(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmDirektwahltasteVerwaltung"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);

    Frame1 = neu<QFrame>(this, QStringLiteral("Frame1"));
    Farben::hintergrund(Frame1, Farben::FormHintergrund);
    Frame1->setAutoFillBackground(true);
    shpSchnellwahltaste = rahmen(Frame1, QStringLiteral("shpSchnellwahltaste"));

    Picture1 = neu<QFrame>(Frame1, QStringLiteral("Picture1"));
    Farben::hintergrund(Picture1, Farben::FormHintergrund);
    Picture1->setAutoFillBackground(true);

    // panelBauen creates the grid, scroll bar and overlay and fills cmdWG and Text1; the code
    // below takes cmdWG[0] and Text1[0] as their first entries.
    const Tastenraster::Panel panel = Tastenraster::panelBauen(Picture1, this, cmdWG, Text1);
    mshflgrdSchnellwahltaste = panel.raster;
    VScroll1 = panel.scroll;
    MSHFlexGrid1 = panel.overlay;
    grundfarbe(mshflgrdSchnellwahltaste, Farben::Schaltflaeche);
    // The captions as they stand on the order screen's keys at 1024x768, whatever this screen.
    Tastenraster::wieKleinsteTaste(mshflgrdSchnellwahltaste);
    Tastenraster::wieKleinsteTaste(MSHFlexGrid1);
    // As wide as a finger, like every scroll bar of the till.
    VScroll1->resize(std::max(Lage::pixel(255), zeilenhoehe()), VScroll1->height());
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmDirektwahltasteVerwaltung::scrollen);
    // Article numbers are shown here, changed only through the key's dialog.
    Text1.at(0)->setEnabled(false);

    mnuWahltasten = new QMenu(QStringLiteral("Wahltasten"), this);
    mnuWahltasten->setObjectName(QStringLiteral("mnuWahltasten"));
    auto eintrag = [](QMenu *m, const QString &name, const QString &text) {
        QAction *a = m->addAction(text);
        a->setObjectName(name);
        return a;
    };
    mnuWahltasteBearbeiten = eintrag(mnuWahltasten, QStringLiteral("mnuWahltasteBearbeiten"),
                                     QStringLiteral("Wahltaste Bearbeiten"));
    mnuWahltasteLoeschen = eintrag(mnuWahltasten, QStringLiteral("mnuWahltasteLoeschen"),
                                   QStringLiteral("Wahltaste Löschen"));
    mnuWahltasteTrennlinie1 = mnuWahltasten->addSeparator();
    mnuWahltasteTrennlinie1->setObjectName(QStringLiteral("mnuWahltasteTrennlinie1"));
    mnuHintergrundfarbeAuswaehlen = eintrag(mnuWahltasten, QStringLiteral("mnuHintergrundfarbeAuswaehlen"),
                                            QStringLiteral("Hintergrundfarbe auswählen"));

    mnuHaupttasten = new QMenu(QStringLiteral("Haupttasten"), this);
    mnuHaupttasten->setObjectName(QStringLiteral("mnuHaupttasten"));
    mnuHaupttasteBearbeiten = eintrag(mnuHaupttasten, QStringLiteral("mnuHaupttasteBearbeiten"),
                                      QStringLiteral("Hauptaste Bearbeiten"));
    mnuHaupttasteEntfernen = eintrag(mnuHaupttasten, QStringLiteral("mnuHaupttasteEntfernen"),
                                     QStringLiteral("Haupttaste entfernen"));
    mnuHaupttasteTrennlinie1 = mnuHaupttasten->addSeparator();
    mnuHaupttasteTrennlinie1->setObjectName(QStringLiteral("mnuHaupttasteTrennlinie1"));
    mnuNeueHaupttaste = eintrag(mnuHaupttasten, QStringLiteral("mnuNeueHaupttaste"), QStringLiteral("Neue Haupttaste"));

    connect(mnuWahltasteBearbeiten, &QAction::triggered, this, &frmDirektwahltasteVerwaltung::mnuWahltasteBearbeiten_Click);
    connect(mnuWahltasteLoeschen, &QAction::triggered, this, &frmDirektwahltasteVerwaltung::mnuWahltasteLoeschen_Click);
    connect(mnuHintergrundfarbeAuswaehlen, &QAction::triggered, this,
            &frmDirektwahltasteVerwaltung::mnuHintergrundfarbeAuswaehlen_Click);
    connect(mnuHaupttasteBearbeiten, &QAction::triggered, this,
            &frmDirektwahltasteVerwaltung::mnuHaupttasteBearbeiten_Click);
    connect(mnuHaupttasteEntfernen, &QAction::triggered, this, &frmDirektwahltasteVerwaltung::mnuHaupttasteEntfernen_Click);
    connect(mnuNeueHaupttaste, &QAction::triggered, this, &frmDirektwahltasteVerwaltung::mnuNeueHaupttaste_Click);

    // With mouse tracking on, moves made without a pressed button also reach eventFilter, which
    // needs them for hover.
    for (QWidget *w : {static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Picture1)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void frmDirektwahltasteVerwaltung::laden()
{
    Hauptfenster *m = Hauptfenster::instanz();
    // u is a sixtieth of the main window's ScaleHeight, or of 768 pixels in twips when there is no
    // main window; a ScaleHeight of 6000 gives a margin of 100.
    const double u = (m ? m->ScaleHeight() : Lage::twips(768)) / 60.0;
    const double schirmBreite = m ? m->ScaleWidth() : Lage::twips(1024);
    const double schirmHoehe = m ? Lage::twips(m->height()) : Lage::twips(768);
    const double linkBreite = Hauptfenster::navigationsBreite();
    frmSchnellwahltaste *panel = frmSchnellwahltaste::instanz();
    const double pw = Lage::breite(panel);
    const double ph = Lage::hoehe(panel);

    Lage::breite(this, pw + 2 * u);
    // The panel is centred in a width of schirmBreite minus linkBreite: with 15360, 2000 and a
    // panel width of 8000 the left edge is 6680 - 4000 = 2680.
    Lage::links(this, (schirmBreite - linkBreite) / 2 - Lage::breite(this) / 2);
    Lage::hoehe(this, ph + 2 * u);
    Lage::oben(this, (schirmHoehe - Lage::hoehe(this)) / 2);
    Frame1->setGeometry(0, 0, width(), height());
    shpSchnellwahltaste->setGeometry(Lage::pixel(u), Lage::pixel(u), Lage::pixel(pw), Lage::pixel(ph));
    Picture1->setGeometry(Lage::pixel(2 * u), Lage::pixel(2 * u), Lage::pixel(Lage::breite(shpSchnellwahltaste) - 2 * u),
                          Lage::pixel(Lage::hoehe(shpSchnellwahltaste) - 2 * u));
    QTableWidget *g = mshflgrdSchnellwahltaste;
    // The grid starts at a quarter of Picture1's width and its width is set next to fill the rest;
    // the left quarter holds the main keys and the scroll bar.
    g->setGeometry(Picture1->width() / 4, 0, 0, Picture1->height());
    Lage::breite(g, Lage::breite(Picture1) - Lage::links(g));
    // The scroll bar sits directly left of the grid, so the main keys fill the space between u/2
    // and the bar.
    VScroll1->setGeometry(g->x() - VScroll1->width(), 0, VScroll1->width(), g->height());
    QPushButton *vorlage = cmdWG.at(0);
    Lage::oben(vorlage, 0);
    Lage::links(vorlage, u / 2);
    // The template key is an eighth of the grid's height; scrollbereich later reads this height as
    // the height of each main key.
    Lage::hoehe(vorlage, Lage::hoehe(g) / 8);
    Lage::breite(vorlage, Lage::links(VScroll1) - u);

    // The main keys must be built first, because the first group is then taken from cmdWG[1], the
    // first real key; with no keys the group is an empty string.
    HaupttastenAktualliseren();
    VarWarengruppeAktuell = cmdWG.size() > 1 ? QVariant(cmdWG.at(1)->text()) : QVariant(QString());
    WahltastenAktualisieren(VarWarengruppeAktuell);
    MSHFlexGrid1->hide();
}

// ---------------------------------------------------------------- data procedures

void frmDirektwahltasteVerwaltung::HaupttastenAktualliseren()
{
    // Captions come in Tastenreihe order, with ID deciding between equal rows, so the key order
    // matches the stored row numbers.
    Datensatz rs;
    try {
        rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT ID, WG, Tastenreihe FROM WarengruppeTasten ORDER BY Tastenreihe, ID"));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return;
    }
    QStringList texte;
    for (int n = 0; n < rs.anzahl(); ++n)
        texte << rs.wert(n, QStringLiteral("WG")).toString();
    VarTastenAbstand = Tastenraster::haupttastenAufbauen(cmdWG, texte, this);
    // Signals are blocked so that the reset to 0 does not call scrollen; the range is then set
    // from the new key count, key height and spacing.
    VScroll1->blockSignals(true);
    VScroll1->setValue(0);
    VScroll1->blockSignals(false);
    Tastenraster::scrollbereich(VScroll1, haupttastenAnzahl(), Lage::hoehe(cmdWG.at(0)), VarTastenAbstand);
}

void frmDirektwahltasteVerwaltung::WahltastenZahlAktualisieren(const QVariant &VarWGLokal)
{
    // Reads only the number of rows the group's keys need; the texts come from
    // WahltastenInhaltAktualisieren.
    Tastenraster::artikelTastenLaden(mshflgrdSchnellwahltaste, VarWGLokal.toString());
}

void frmDirektwahltasteVerwaltung::WahltastenInhaltAktualisieren(const QVariant &VarWGLokal)
{
    QTableWidget *g = mshflgrdSchnellwahltaste;
    Datensatz rs;
    try {
        rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM ArtikelTasten WHERE WG = ? ORDER BY ID"),
                                          {VarWGLokal.toString()});
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return;
    }
    // Every PLU box except the template Text1[0] is deleted, so a reload never leaves boxes from
    // an earlier group behind.
    while (Text1.size() > 1)
        delete Text1.takeLast();
    // Database rows beyond the grid's row count are ignored; each row carries the ID in column 0,
    // the group in column 1, then text, PLU and colour for keys 1 to 5.
    for (int r = 0; r < rs.anzahl() && r < g->rowCount(); ++r) {
        for (int c = 1; c <= 5; ++c) {
            // By position: text, PLU and colour of key c.
            const QString text = rs.wert(r, 3 * c - 1).toString();
            const QString plu = rs.wert(r, 3 * c).toString();
            const qint64 farbe = rs.wert(r, 3 * c + 1).toLongLong();
            g->setCurrentCell(r, c);
            QTableWidgetItem *z = zelle(g, r, c);
            z->setText(text);
            z->setTextAlignment(Qt::AlignCenter);
            z->setBackground(Farben::ole(farbe));
            // The raw OLE value is kept in the cell and, as oleFarbe, on the PLU box, so it can be
            // read back unconverted.
            z->setData(Qt::UserRole, farbe);
            QLineEdit *box = Tastenraster::pluFeld(Text1, g, r, c, plu, Farben::ole(farbe));
            box->setEnabled(false);
            box->setProperty("oleFarbe", farbe);
            box->show();
            box->raise();
        }
    }
}

void frmDirektwahltasteVerwaltung::WahltastenAktualisieren(const QVariant &VarWGLokal)
{
    // Rows are set first and content last, because the content step fills only up to the grid's
    // rowCount.
    WahltastenZahlAktualisieren(VarWGLokal);
    Tastenraster::masseSetzen(mshflgrdSchnellwahltaste);
    WahltastenInhaltAktualisieren(VarWGLokal);
}

void frmDirektwahltasteVerwaltung::PLTAblesen(const QVariant &VarIDLokal)
{
    // Column 0 holds the row ID, not a key, so only columns 1 to 5 are read; otherwise, or when no
    // row has that ID, VarPLUAktuell and VarFarbeAktuell stay as they were.
    const int c = mshflgrdSchnellwahltaste->currentColumn();
    if (c < 1 || c > 5)
        return;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM ArtikelTasten WHERE ID = ?"),
                                                          {VarIDLokal.toLongLong()});
        if (rs.leer())
            return;
        VarPLUAktuell = rs.feld(QStringLiteral("SP%1PLU").arg(c));
        VarFarbeAktuell = rs.feld(QStringLiteral("SP%1Farbe").arg(c));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmDirektwahltasteVerwaltung::ArtikelTasteLoeschen(const QVariant &VarIDLokal, const QVariant &VarSpalteLokal)
{
    try {
        Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("ArtikelTasten"), QStringLiteral("ID = ?"),
                                                    {VarIDLokal.toLongLong()});
        // A column value of 3 clears SP3 and SP3PLU; SP3Farbe is reset to the button colour only
        // if the user answers yes, otherwise it is kept.
        const QString sp = QStringLiteral("SP") + VarSpalteLokal.toString();
        rs.setzen(sp, QString());
        rs.setzen(sp + QStringLiteral("PLU"), QString());
        if (Meldung::frage(QStringLiteral("Möchten Sie auch die Hintergrundsfarbe entfernen?"), QString(),
                           Meldung::Symbol::Keins))
            rs.setzen(sp + QStringLiteral("Farbe"), Farbwahl::speicherwert(Farben::Schaltflaeche));
        rs.speichern();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmDirektwahltasteVerwaltung::HintergrundfarbeAuswaehlen()
{
    // The chooser opens on the key's own colour.
    qint64 vorgabe = CommonDialog1Color;
    // Only key columns 1 to 5 are looked up; for any other column the chooser opens on the colour
    // chosen last.
    const int spalte = VarSpalteAktuell.toInt();
    if (spalte >= 1 && spalte <= 5) {
        try {
            const QVariant f = Datenbank::instanz().wert(
                QStringLiteral("SELECT SP%1Farbe FROM ArtikelTasten WHERE ID = ?").arg(spalte), {VarIDAktuell.toLongLong()});
            if (!f.isNull())
                vorgabe = qint64(quint32(f.toLongLong()));
        } catch (const DatenbankFehler &) {
            // Then the colour chosen last, as before.
        }
    }
    const std::optional<qint64> farbe = Farbwahl::waehlen(vorgabe, this);
    // Cancelling the chooser leaves the cell, the database and CommonDialog1Color as they were.
    if (!farbe)
        return;
    CommonDialog1Color = *farbe;
    QTableWidget *g = mshflgrdSchnellwahltaste;
    // The cell is recoloured at once, then the value is stored and the whole grid reloaded from
    // the database.
    if (g->currentRow() >= 0 && g->currentColumn() > 0)
        zelle(g, g->currentRow(), g->currentColumn())->setBackground(Farben::ole(*farbe));
    HintergrundfarbeEintragen(VarIDAktuell, VarSpalteAktuell, *farbe);
    WahltastenZahlAktualisieren(VarWarengruppeAktuell);
    WahltastenInhaltAktualisieren(VarWarengruppeAktuell);
}

void frmDirektwahltasteVerwaltung::HintergrundfarbeEintragen(const QVariant &VarIDLokal, const QVariant &VarSpalteLokal,
                                                             const QVariant &VarFarbeLokal)
{
    try {
        Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("ArtikelTasten"), QStringLiteral("ID = ?"),
                                                    {VarIDLokal.toLongLong()});
        // Only the colour field of the chosen key column is written; text and PLU are left as they
        // are.
        rs.setzen(QStringLiteral("SP%1Farbe").arg(VarSpalteLokal.toString()),
                  Farbwahl::speicherwert(VarFarbeLokal.toLongLong()));
        rs.speichern();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmDirektwahltasteVerwaltung::Hauptastenentfernen(const QVariant &VarWGLokal)
{
    try {
        Datenbank &db = Datenbank::instanz();
        // All three steps run in one transaction, and commit is reached only when each of them
        // succeeds without throwing.
        Transaktion t;
        // The group's article rows go first, then the main key itself, both matched by the caption
        // in WG.
        db.ausfuehren(QStringLiteral("DELETE FROM ArtikelTasten WHERE WG = ?"), {VarWGLokal.toString()});
        db.ausfuehren(QStringLiteral("DELETE FROM WarengruppeTasten WHERE WG = ?"), {VarWGLokal.toString()});
        // The rows stay 1 to N, so that the main-key dialog moves keys by their places.
        TastenreihenOrdnen();
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmDirektwahltasteVerwaltung::TastenreihenOrdnen()
{
    Datenbank &db = Datenbank::instanz();
    // Rows are renumbered in their present order: rows 1, 3 and 4 become 1, 2 and 3, and only rows
    // whose number changes are updated.
    const Datensatz rs =
        db.abfrage(QStringLiteral("SELECT ID, Tastenreihe FROM WarengruppeTasten ORDER BY Tastenreihe, ID"));
    // There is no try block here, so a failure throws to the caller and leaves the caller's
    // transaction uncommitted.
    for (int i = 0; i < rs.anzahl(); ++i)
        if (rs.wert(i, 1).toLongLong() != i + 1)
            db.ausfuehren(QStringLiteral("UPDATE WarengruppeTasten SET Tastenreihe = ? WHERE ID = ?"),
                          {i + 1, rs.wert(i, 0)});
}

void frmDirektwahltasteVerwaltung::HauptastenNeu()
{
    try {
        Datenbank &db = Datenbank::instanz();
        Transaktion t;
        TastenreihenOrdnen(); // the new key's place N + 1 must be free
        // With N keys numbered 1 to N, the new key gets row n = N + 1.
        const qint64 n = db.wert(QStringLiteral("SELECT COUNT(*) FROM WarengruppeTasten")).toLongLong() + 1;
        // A caption that a key or its rows already carry would join their rows: take the next free number.
        qint64 nummer = n;
        auto belegt = [&db](const QString &wg) {
            return db.wert(QStringLiteral("SELECT (SELECT COUNT(*) FROM WarengruppeTasten WHERE WG = ?) + "
                                          "(SELECT COUNT(*) FROM ArtikelTasten WHERE WG = ?)"),
                           {wg, wg})
                       .toLongLong()
                > 0;
        };
        // Only the caption number moves past taken names; the row stays n. With three keys and
        // "Hapttaste 4" already used, the key is named "Hapttaste 5" but still gets row 4.
        while (belegt(QStringLiteral("Hapttaste %1").arg(nummer)))
            ++nummer;
        const QString wg = QStringLiteral("Hapttaste %1").arg(nummer);
        db.ausfuehren(QStringLiteral("INSERT INTO WarengruppeTasten (WG, Tastenreihe) VALUES (?, ?)"), {wg, n});
        // The filter "0" matches no rows, so the set only receives new ones: six empty rows for
        // the new group.
        Datensatz rs = db.tabelle(QStringLiteral("ArtikelTasten"), QStringLiteral("0"));
        for (int r = 0; r < 6; ++r) {
            rs.neu();
            rs.setzen(1, wg);
            // From column 2 on, each group of three fields is text, PLU and colour; with 17
            // columns p takes the values 2, 5, 8, 11 and 14, which are the five keys.
            for (int p = 2; p < rs.spaltenAnzahl(); p += 3) {
                rs.setzen(p, QString());
                rs.setzen(p + 1, QString());
                rs.setzen(p + 2, Farbwahl::speicherwert(Farben::Schaltflaeche));
            }
            rs.speichern();
        }
        t.commit();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

// Returns the member with the given name; for any other name it returns an invalid QVariant.
QVariant frmDirektwahltasteVerwaltung::Wertuebergeben(const QString &VarLokal) const
{
    if (VarLokal == QLatin1String("VarIDAktuell"))
        return VarIDAktuell;
    if (VarLokal == QLatin1String("VarSpalteAktuell"))
        return VarSpalteAktuell;
    if (VarLokal == QLatin1String("VarWarengruppeAktuell"))
        return VarWarengruppeAktuell;
    if (VarLokal == QLatin1String("VarGerichtAktuell"))
        return VarGerichtAktuell;
    if (VarLokal == QLatin1String("VarPLUAktuell"))
        return VarPLUAktuell;
    if (VarLokal == QLatin1String("VarFarbeAktuell"))
        return VarFarbeAktuell;
    if (VarLokal == QLatin1String("VarcmdIndexAktuell"))
        return VarcmdIndexAktuell;
    return QVariant();
}

// ---------------------------------------------------------------- mouse

void frmDirektwahltasteVerwaltung::scrollen(int wert)
{
    // Keys move up by the scroll value plus the scroll bar's own top offset, spaced by
    // VarTastenAbstand.
    Tastenraster::stapeln(cmdWG, -(wert + Lage::oben(VScroll1)), VarTastenAbstand);
}

// The overlay is hidden and any main-key hover cleared; VarMausTaste is emptied only over
// Picture1, so the next key entered from there is drawn as hovered again.
void frmDirektwahltasteVerwaltung::hintergrundUeberfahren(bool ueberPicture1)
{
    MSHFlexGrid1->hide();
    Tastenraster::hoverLoeschen(cmdWG);
    if (ueberPicture1)
        VarMausTaste = QString();
}

void frmDirektwahltasteVerwaltung::hauptTasteUeberfahren(int i)
{
    // While the mouse stays on the same key nothing is redrawn; VarMausTaste holds that key's
    // index as a number.
    if (VarMausTaste.isValid() && VarMausTaste.toString() == QString::number(i))
        return;
    Tastenraster::ueberfahren(cmdWG, i, VarTasteGewaehlt.toInt());
    VarMausTaste = i;
}

void frmDirektwahltasteVerwaltung::hauptTasteGedrueckt(int i, Qt::MouseButton knopf)
{
    // Index 0 is the template and is never a real key, so it is ignored like any index out of
    // range.
    if (i < 1 || i >= cmdWG.size())
        return;
    MSHFlexGrid1->hide();
    const QString wg = cmdWG.at(i)->text();
    // Any button loads the grid for the pressed key; the menu opens only on a right click when the
    // key already has the selected colour, and selection happens on release in
    // hauptTasteLosgelassen.
    WahltastenAktualisieren(wg);
    VarWarengruppeAktuell = wg;
    VarcmdIndexAktuell = i;
    if (knopf == Qt::RightButton && Farben::hintergrundVon(cmdWG.at(i)) == Farben::TasteGewaehlt) {
        mnuHaupttasteBearbeiten->setEnabled(true);
        mnuHaupttasteEntfernen->setEnabled(true);
        menuZeigen(mnuHaupttasten);
    }
}

void frmDirektwahltasteVerwaltung::hintergrundRechtsklick()
{
    // Otherwise the menu comes only from a selected main key: once the last one is removed,
    // no main key could be added again.
    if (haupttastenAnzahl() > 0)
        return;
    mnuHaupttasteBearbeiten->setEnabled(false);
    mnuHaupttasteEntfernen->setEnabled(false);
    menuZeigen(mnuHaupttasten);
}

void frmDirektwahltasteVerwaltung::hauptTasteLosgelassen(int i)
{
    if (i < 1 || i >= cmdWG.size())
        return;
    Tastenraster::waehlen(cmdWG, i);
    VarTasteGewaehlt = i;
}

void frmDirektwahltasteVerwaltung::rasterUeberfahren(int zeile, int spalte)
{
    QTableWidget *g = mshflgrdSchnellwahltaste;
    // Column 0 holds IDs, not keys, so only columns 1 to 5 of existing rows get the overlay; the
    // cell is kept for the right-click and double-click handlers.
    if (spalte <= 0 || zeile < 0 || zeile >= g->rowCount() || spalte > 5)
        return;
    m_rasterZeile = zeile;
    m_rasterSpalte = spalte;
    Tastenraster::overlayLegen(g, MSHFlexGrid1, zeile, spalte);
    // The grid at the back, the overlay over it, the PLU boxes in front.
    g->lower();
    MSHFlexGrid1->raise();
    for (int b = 1; b < Text1.size(); ++b)
        Text1.at(b)->raise();
}

void frmDirektwahltasteVerwaltung::overlayRechtsklick()
{
    // The row ID comes from column 0 of the hovered row and the key number from the hovered
    // column; the menu actions read both.
    VarIDAktuell = zellText(mshflgrdSchnellwahltaste, m_rasterZeile, 0);
    VarSpalteAktuell = m_rasterSpalte;
    menuZeigen(mnuWahltasten);
}

void frmDirektwahltasteVerwaltung::overlayDoppelklick()
{
    QTableWidget *g = mshflgrdSchnellwahltaste;
    // PLTAblesen reads the grid's current row, while ID and column come from the hovered cell; the
    // caption is taken from the overlay's single cell.
    PLTAblesen(zellText(g, g->currentRow(), 0));
    VarSpalteAktuell = m_rasterSpalte;
    VarIDAktuell = zellText(g, m_rasterZeile, 0);
    VarGerichtAktuell = zellText(MSHFlexGrid1, 0, 0);
    artikeltasteOeffnen(Wertuebergeben(QStringLiteral("VarGerichtAktuell")).toString());
}

void frmDirektwahltasteVerwaltung::menuZeigen(QMenu *menu)
{
    menu->popup(QCursor::pos());
}

void frmDirektwahltasteVerwaltung::artikeltasteOeffnen(const QString &text)
{
    frmArtikelgruppetaste d(window());
    d.txtderHaupttasteWahltaste->setText(Wertuebergeben(QStringLiteral("VarWarengruppeAktuell")).toString());
    d.txtPLUWahltaste->setText(Wertuebergeben(QStringLiteral("VarPLUAktuell")).toString());
    d.txtGerichtWahltaste->setText(text);
    const QVariant farbe = Wertuebergeben(QStringLiteral("VarFarbeAktuell"));
    // With no colour read, the dialog starts with the plain button colour.
    d.farbeSetzen(farbe.isValid() && !farbe.isNull() ? farbe.toLongLong() : Farben::Schaltflaeche);
    // The cursor goes to position 0 so that long texts show from their start.
    for (QLineEdit *f : {d.txtderHaupttasteWahltaste, d.txtPLUWahltaste, d.txtGerichtWahltaste})
        f->setCursorPosition(0);
    d.exec();
}

// ---------------------------------------------------------------- menus

void frmDirektwahltasteVerwaltung::mnuWahltasteBearbeiten_Click()
{
    // VarIDAktuell and VarSpalteAktuell were set when the menu was opened by overlayRechtsklick.
    PLTAblesen(VarIDAktuell);
    artikeltasteOeffnen(zellText(MSHFlexGrid1, 0, 0));
}

void frmDirektwahltasteVerwaltung::mnuWahltasteLoeschen_Click()
{
    ArtikelTasteLoeschen(VarIDAktuell, VarSpalteAktuell);
    // The grid is reloaded so the emptied key shows at once.
    WahltastenZahlAktualisieren(VarWarengruppeAktuell);
    WahltastenInhaltAktualisieren(VarWarengruppeAktuell);
}

void frmDirektwahltasteVerwaltung::mnuHintergrundfarbeAuswaehlen_Click()
{
    HintergrundfarbeAuswaehlen();
}

void frmDirektwahltasteVerwaltung::mnuHaupttasteBearbeiten_Click()
{
    frmHaupttaste d(window());
    d.txtHaupttaste->setText(VarWarengruppeAktuell.toString());
    // The dialog gets the key's index in cmdWG as its row, which matches Tastenreihe because rows
    // are kept at 1 to N.
    d.txtReihe->setText(VarcmdIndexAktuell.toString());
    d.exec();
}

void frmDirektwahltasteVerwaltung::mnuHaupttasteEntfernen_Click()
{
    if (!Meldung::frage(QStringLiteral("Sind Sie Sicher. Soll die Hauptaste entfernt werden?"), QString(),
                        Meldung::Symbol::Keins))
        return;
    // After removal the keys are rebuilt and the first remaining key, or an empty group, becomes
    // current.
    Hauptastenentfernen(VarWarengruppeAktuell);
    HaupttastenAktualliseren();
    VarWarengruppeAktuell = cmdWG.size() > 1 ? QVariant(cmdWG.at(1)->text()) : QVariant(QString());
    WahltastenAktualisieren(VarWarengruppeAktuell);
}

void frmDirektwahltasteVerwaltung::mnuNeueHaupttaste_Click()
{
    // Whether the layout was empty must be known before the key is added, as that decides whether
    // the new key becomes current.
    const bool ersteTaste = haupttastenAnzahl() == 0;
    HauptastenNeu();
    HaupttastenAktualliseren();
    if (ersteTaste && haupttastenAnzahl() > 0) {
        // The first key of an empty layout becomes the current one.
        VarWarengruppeAktuell = cmdWG.at(1)->text();
        VarcmdIndexAktuell = 1;
    }
    WahltastenAktualisieren(VarWarengruppeAktuell);
}

bool frmDirektwahltasteVerwaltung::eventFilter(QObject *o, QEvent *e)
{
    // indexOf gives -1 for objects that are not buttons in cmdWG and 0 for the template; only real
    // keys pass i > 0.
    const int i = cmdWG.indexOf(qobject_cast<QPushButton *>(o));
    if (i > 0) {
        if (e->type() == QEvent::MouseButtonPress) {
            hauptTasteGedrueckt(i, static_cast<QMouseEvent *>(e)->button());
        } else if (e->type() == QEvent::MouseButtonRelease) {
            hauptTasteLosgelassen(i);
        } else if (e->type() == QEvent::MouseMove) {
            hauptTasteUeberfahren(i);
            return true; // not passed on to Picture1 as a move over the background
        }
    } else if ((o == Picture1 || o == mshflgrdSchnellwahltaste->viewport()) && e->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton && haupttastenAnzahl() == 0) {
        hintergrundRechtsklick();
        return true;
    } else if ((o == Picture1 || o == Frame1) && e->type() == QEvent::MouseMove) {
        // A move that a control passed on is not one over the background.
        if (Tastenraster::ueberHintergrund(static_cast<QWidget *>(o), e))
            hintergrundUeberfahren(o == Picture1);
    } else if (o == mshflgrdSchnellwahltaste->viewport() && e->type() == QEvent::MouseMove) {
        // Hover over the grid is taken from the viewport's mouse position, turned into the cell
        // under it.
        const QModelIndex idx =
            mshflgrdSchnellwahltaste->indexAt(static_cast<QMouseEvent *>(e)->position().toPoint());
        if (idx.isValid())
            rasterUeberfahren(idx.row(), idx.column());
    } else if (o == MSHFlexGrid1->viewport()) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::RightButton) {
            overlayRechtsklick();
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton) {
            overlayDoppelklick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
