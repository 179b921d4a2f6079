// The item grid of the order screen: TischAnzeigen and TischSummeAnzeigen.
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Masse.h"
#include "common/Programmzustand.h"
#include "common/RasterMitTitel.h"
#include "common/Steuerelemente.h"
#include "common/ZeilenModell.h"
#include "common/Zeilenwahl.h"
#include "order/frmTastenBasis.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"
#include "order/TischRaster.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace {

ZeilenModell *modell(QTableView *raster)
{
    // Makes the grid's model on first use, parented to the grid, so the accessors below always
    // find one.
    auto *m = qobject_cast<ZeilenModell *>(raster->model());
    if (!m) {
        m = new ZeilenModell(raster);
        raster->setModel(m);
    }
    return m;
}

void farben(QWidget *w, qint64 hinten, qint64 vorn)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Farben::ole(hinten));
    // Window and WindowText as well as Base and Text, so a label and a grid take the same colours.
    // Auto fill makes the background paint.
    p.setColor(QPalette::Window, Farben::ole(hinten));
    p.setColor(QPalette::Text, Farben::ole(vorn));
    p.setColor(QPalette::WindowText, Farben::ole(vorn));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

namespace TischRaster {

bool hatAktuelleZeile()
{
    if (!frmTisch::geladen())
        return false;
    QTableView *r = frmTisch::instanz()->dgrTisch;
    // Unlike the other accessors it does not create a model. It needs the form loaded, a
    // ZeilenModell in place and a chosen row.
    return qobject_cast<ZeilenModell *>(r->model()) && Zeilenwahl::gewaehlt(r);
}

QString zelle(const QString &spalte)
{
    if (!hatAktuelleZeile())
        return QString();
    QTableView *r = frmTisch::instanz()->dgrTisch;
    return modell(r)->text(r->currentIndex().row(), spalte);
}

int zeilen()
{
    if (!frmTisch::geladen())
        return 0;
    return modell(frmTisch::instanz()->dgrTisch)->rowCount();
}

QString text(int zeile, const QString &spalte)
{
    if (!frmTisch::geladen())
        return QString();
    return modell(frmTisch::instanz()->dgrTisch)->text(zeile, spalte);
}

QString ueberschrift()
{
    if (!frmTisch::geladen())
        return QString();
    return frmTisch::instanz()->dgrTisch->property("Caption").toString();
}

void aktuelleZeile(int zeile)
{
    // Expects the order screen to be loaded; row numbers outside the model are ignored.
    QTableView *r = frmTisch::instanz()->dgrTisch;
    ZeilenModell *m = modell(r);
    if (zeile < 0 || zeile >= m->rowCount())
        return;
    // Exactly the current row is selected.
    r->clearSelection();
    // The current index lies on the Gericht column of that row.
    r->setCurrentIndex(m->index(zeile, m->zeilen().spalte(QStringLiteral("Gericht"))));
    r->selectRow(zeile);
}

} // namespace TischRaster

namespace mdlDatenbanken {

void TischAnzeigen(const QString &VarTisch, const QString &VarArt)
{
    // Without the order screen there is no grid to fill.
    if (!frmTisch::geladen())
        return;
    frmTisch *f = frmTisch::instanz();
    QTableView *r = f->dgrTisch;
    Datensatz zeilen;
    try {
        // Open lines of the current station and this table of kind VarArt, ordered by RegID then
        // ID. On a database error the grid keeps its old rows.
        zeilen = Datenbank::instanz().tabelle(QStringLiteral("OffeneTische"),
                                              QStringLiteral("Station = ? AND Tisch = ? AND TischDetails = ?"),
                                              {Programmzustand::AktuelleStation, VarTisch, VarArt},
                                              QStringLiteral("RegID, ID"));
    } catch (const Laufzeitfehler &fe) {
        FehlerZeigen(fe);
        return;
    }
    // Only the exact text "Alt" counts as old; anything else shows as "Neu".
    const bool alt = VarArt == QLatin1String("Alt");
    f->cmdTisch->setText(alt ? QStringLiteral("Alt") : QStringLiteral("Neu"));

    ZeilenModell *m = modell(r);
    m->aktualisieren(zeilen);
    // The two kinds give the grid and the sum label different colours.
    if (alt) {
        farben(r, 0x80000018, 0x80);
        farben(f->lblTischSumme, 0x80000018, 0x80);
    } else {
        farben(r, 0x80000014, 0x800000);
        farben(f->lblTischSumme, 0x80000014, 0x800000);
    }

    m->ueberschrift(QStringLiteral("EPREIS"), QStringLiteral("E-Preis"));
    m->ueberschrift(QStringLiteral("GPREIS"), QStringLiteral("G-Preis"));
    m->ueberschrift(QStringLiteral("Menge_Text"), QStringLiteral("Anz."));
    struct Spalte {
        const char *name;
        double breite;
        Qt::Alignment ausrichtung;
        const char *ueblich; // the widest figure of an ordinary menu: booking one resizes nothing
    };
    const Spalte sichtbar[] = {{"PLU", 0.08, Qt::AlignCenter, "0000"},
                               {"Menge_Text", 0.06, Qt::AlignCenter, "00x"},
                               {"Gericht", 0.63, Qt::AlignLeft | Qt::AlignVCenter, nullptr},
                               {"EPREIS", 0.1, Qt::AlignRight | Qt::AlignVCenter, "000,00 €"},
                               {"GPREIS", 0.1, Qt::AlignRight | Qt::AlignVCenter, "000,00 €"}};
    // Only what differs is changed: a hidden or moved column repaints the whole grid.
    QVector<bool> verborgen(m->columnCount(), true);
    for (const Spalte &s : sichtbar) {
        // Each column starts hidden, and only those of the five listed that the result has are
        // shown.
        const int i = zeilen.spalte(QLatin1String(s.name));
        if (i >= 0)
            verborgen[i] = false;
    }
    for (int i = 0; i < m->columnCount(); ++i)
        if (r->isColumnHidden(i) != verborgen.at(i))
            r->setColumnHidden(i, verborgen.at(i));
    const int rasterBreite = r->width();
    // The shown columns in their order, whatever their place in the table.
    QHeaderView *kopf = r->horizontalHeader();
    QHash<int, int> breiten;
    QHash<int, QString> ueblich;
    // ziel counts only the columns found, so a missing one leaves no gap: with PLU absent,
    // Menge_Text moves to place 0.
    int ziel = 0;
    for (const Spalte &s : sichtbar) {
        const int i = zeilen.spalte(QLatin1String(s.name));
        if (i < 0)
            continue;
        m->ausrichtung(QLatin1String(s.name), s.ausrichtung);
        // Shares of the grid's width: at 1000 pixels, Gericht 630 and PLU 80.
        breiten.insert(i, int(rasterBreite * s.breite));
        if (s.ueblich)
            ueblich.insert(i, QString::fromUtf8(s.ueblich));
        if (kopf->visualIndex(i) != ziel)
            kopf->moveSection(kopf->visualIndex(i), ziel);
        ++ziel;
    }
    // Large quantities and amounts take room from the dish name rather than being cut.
    Steuerelemente::spaltenEinpassen(r, kopf, {zeilen.spalte(QStringLiteral("Gericht"))}, breiten, ueblich);
    if (auto *raster = qobject_cast<RasterMitTitel *>(r))
        raster->ohneTrennlinie(zeilen.spalte(QStringLiteral("Menge_Text")));

    // Sum label right-aligned under the grid, the toggle centred in the band below.
    QLabel *summe = f->lblTischSumme;
    const int gBreite = r->columnWidth(zeilen.spalte(QStringLiteral("GPREIS")));
    // Three percent of the grid plus two price columns: 30 + 2 × 100 = 230 at 1000 pixels with
    // GPREIS at 100.
    const int lBreite = int(0.03 * rasterBreite + 2 * gBreite);
    QFont sf = summe->font();
    sf.setPointSizeF(18);
    summe->setFont(sf);
    summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    summe->setGeometry(r->x() + rasterBreite - lBreite, r->y() + r->height(), lBreite, summe->height());
    QPushButton *k = f->cmdTisch;
    const int unten = r->y() + r->height();
    // The toggle stands one label width left of the label, centred vertically in the band between
    // the grid's bottom and the form's bottom.
    k->setGeometry(summe->x() - lBreite, unten + (f->height() - unten) / 2 - summe->height() / 2,
                   Masse::px(825), summe->height());

    if (m->rowCount() > 0) {
        // The last line is scrolled into view and made current, so a new booking is both seen and
        // selected.
        r->scrollToBottom();
        TischRaster::aktuelleZeile(m->rowCount() - 1);
    }
    TischSummeAnzeigen(VarArt);
}

void PositionStornieren(const QString &VarID, const QString &, const QString &)
{
    // The line is found by its ID and its stored price; the grid's currency text is not needed.
    const QString art = frmTisch::geladen() ? frmTisch::instanz()->cmdTisch->text() : QStringLiteral("Neu");
    const QString posten = frmTastenBasis::Posten(Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                                                  TischRaster::zelle(QStringLiteral("Menge_Text")),
                                                  TischRaster::zelle(QStringLiteral("Gericht")));
    // The callback asks for the count only when ZeileStornieren calls it. TastenBasisAntwortSetzen
    // is given an empty string before the answer read is returned.
    ZeileStornieren(VarID.toLongLong(), art, [&posten] {
        const QString antwort = frmTastenBasis::Fragen(QStringLiteral("Bitte Anzahl eingeben"), QString(), posten);
        frmTastenBasis::TastenBasisAntwortSetzen(QString());
        return antwort;
    });
}

void PositionMitExtrasStornieren(const QString &VarRegID)
{
    GruppeStornieren(VarRegID.toLongLong());
}

void TischSummeAnzeigen(const QString &VarArt)
{
    if (!frmTisch::geladen())
        return;
    frmTisch *f = frmTisch::instanz();
    std::optional<Betrag> summe;
    try {
        summe = TischSumme(Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch, VarArt);
    } catch (const Laufzeitfehler &fe) {
        FehlerZeigen(fe);
        return;
    }
    const QString station = Programmzustand::AktuelleStation;
    const QString tisch = Programmzustand::AktuellerTisch;
    QString titel;
    // No total hides the label and titles the grid without a colon after "Tisch".
    if (!summe) {
        titel = station + QStringLiteral("   Tisch ") + tisch;
        f->lblTischSumme->hide();
    } else {
        titel = station + QStringLiteral("   Tisch: ") + tisch;
        QLabel *l = f->lblTischSumme;
        l->setText(summe->waehrung());
        // Whole up to the largest total: the label reaches further left when it must.
        const int noetig = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 8;
        if (noetig > l->width())
            l->setGeometry(l->geometry().right() + 1 - noetig, l->y(), noetig, l->height());
        l->show();
    }
    // The grid's caption.
    f->dgrTisch->setProperty("Caption", titel);
    if (auto *r = qobject_cast<RasterMitTitel *>(f->dgrTisch))
        r->titelSetzen(titel);
}

} // namespace mdlDatenbanken
