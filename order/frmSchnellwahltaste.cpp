#include "frmSchnellwahltaste.h"

#include "Datenbank.h"
#include "Farben.h"
#include "Lage.h"
#include "MDIHauptmenu.h"
#include "Programmzustand.h"
#include "Steuerelemente.h"
#include "frmTastenMenu2.h"

#include <QEvent>
#include <cmath>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

using namespace Steuerelemente;

namespace {
QPointer<frmSchnellwahltaste> s_instanz;
}

frmSchnellwahltaste *frmSchnellwahltaste::instanz()
{
    if (!s_instanz)
        s_instanz = new frmSchnellwahltaste(MDIHauptmenu::instanz());
    return s_instanz;
}

bool frmSchnellwahltaste::geladen()
{
    return !s_instanz.isNull();
}

frmSchnellwahltaste::frmSchnellwahltaste(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmSchnellwahltaste"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 220);

    shpSchnellwahltaste = rahmen(this, QStringLiteral("shpSchnellwahltaste"));
    shpSchnellwahltaste->setGeometry(rect());

    Picture1 = neu<QFrame>(this, QStringLiteral("Picture1"));
    Farben::hintergrund(Picture1, Farben::FormHintergrund);
    Picture1->setGeometry(8, 8, 584, 204);

    mshflgrdSchnellwahltaste = neu<QTableWidget>(Picture1, QStringLiteral("mshflgrdSchnellwahltaste"));
    mshflgrdSchnellwahltaste->setColumnCount(6);
    schrift(mshflgrdSchnellwahltaste, QStringLiteral("Verdana"), 9);
    // No fixed row or column; the keys are not edited.
    mshflgrdSchnellwahltaste->horizontalHeader()->hide();
    mshflgrdSchnellwahltaste->verticalHeader()->hide();
    mshflgrdSchnellwahltaste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshflgrdSchnellwahltaste->setSelectionMode(QAbstractItemView::NoSelection);
    mshflgrdSchnellwahltaste->setFocusPolicy(Qt::NoFocus);
    mshflgrdSchnellwahltaste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mshflgrdSchnellwahltaste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mshflgrdSchnellwahltaste->setMouseTracking(true);
    mshflgrdSchnellwahltaste->viewport()->setMouseTracking(true);
    mshflgrdSchnellwahltaste->viewport()->installEventFilter(this);
    mshflgrdSchnellwahltaste->setGeometry(146, 0, 438, 204);

    VScroll1 = neu<QScrollBar>(Picture1, QStringLiteral("VScroll1"));
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setGeometry(119, 0, Lage::pixel(405), 204);

    auto *vorlage = neu<QPushButton>(Picture1, arrayName(QStringLiteral("cmdWG"), 0));
    vorlage->setFocusPolicy(Qt::NoFocus);
    Farben::hintergrund(vorlage, Farben::TasteNormal);
    vorlage->hide();
    cmdWG.append(vorlage);

    auto *plu = neu<QLineEdit>(Picture1, arrayName(QStringLiteral("Text1"), 0));
    plu->resize(Lage::pixel(375), Lage::pixel(195));
    schrift(plu, QStringLiteral("Tahoma"), 8.25, true);
    plu->hide();
    Text1.append(plu);

    MSHFlexGrid1 = neu<QTableWidget>(Picture1, QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setRowCount(1);
    MSHFlexGrid1->setColumnCount(1);
    schrift(MSHFlexGrid1, QStringLiteral("Verdana"), 9);
    MSHFlexGrid1->horizontalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSHFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSHFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid1->setFrameShape(QFrame::NoFrame);
    {
        QPalette p = MSHFlexGrid1->palette();
        p.setColor(QPalette::Base, Farben::ole(0x8000000D));
        p.setColor(QPalette::Text, Farben::ole(0x80000008));
        MSHFlexGrid1->setPalette(p);
    }
    MSHFlexGrid1->viewport()->installEventFilter(this);
    MSHFlexGrid1->hide();

    DataGrid1 = neu<QTableView>(this, QStringLiteral("DataGrid1"));
    DataGrid1->hide();

    connect(VScroll1, &QScrollBar::valueChanged, this, &frmSchnellwahltaste::scrollen);
    setMouseTracking(true);
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    Farben::hintergrund(Picture1, Farben::FormHintergrund);
    VarTasteGewaehlt = 1;
}

namespace {

// Halves to even, as the layout rounds.
int runden(double x)
{
    return int(std::nearbyint(x));
}

QTableWidgetItem *zelle(QTableWidget *t, int r, int c)
{
    QTableWidgetItem *z = t->item(r, c);
    if (!z) {
        z = new QTableWidgetItem;
        t->setItem(r, c, z);
    }
    return z;
}

} // namespace

void frmSchnellwahltaste::WGFuehlen()
{
    WarengroupeLaden(this);
    if (cmdWG.size() < 2)
        return;
    TabelleArtikelTasten(cmdWG.at(1)->text());
    QTableWidget *g = mshflgrdSchnellwahltaste;
    const int zeile = Lage::pixel(runden(Lage::hoehe(g) / 6));
    g->verticalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setDefaultSectionSize(zeile);
    const int spalte = Lage::pixel(runden(Lage::breite(g) / 5.02));
    g->horizontalHeader()->setMinimumSectionSize(0);
    g->horizontalHeader()->setDefaultSectionSize(spalte);
    g->setColumnWidth(0, 0);
    for (int c = 1; c <= 5; ++c)
        g->setColumnWidth(c, spalte);
}

void frmSchnellwahltaste::WarengroupeLaden(QWidget *frm)
{
    auto *panel = qobject_cast<frmSchnellwahltaste *>(frm);
    if (!panel)
        return;
    QVector<QPushButton *> &tasten = panel->cmdWG;
    while (tasten.size() > 1)
        delete tasten.takeLast();
    QPushButton *vorlage = tasten.at(0);
    VarTastenAbstand = Lage::hoehe(vorlage) / 6;
    try {
        const Datensatz rs =
            Datenbank::instanz().abfrage(QStringLiteral("SELECT ID, WG FROM WarengruppeTasten ORDER BY ID"));
        for (int p = 1; p <= rs.anzahl(); ++p) {
            auto *k = neu<QPushButton>(vorlage->parentWidget(), arrayName(QStringLiteral("cmdWG"), p));
            k->setFocusPolicy(Qt::NoFocus);
            k->setGeometry(vorlage->geometry());
            if (p > 1) {
                QPushButton *davor = tasten.at(p - 1);
                Lage::oben(k, Lage::oben(davor) + Lage::hoehe(davor) + VarTastenAbstand);
            }
            beschriften(k, rs.wert(p - 1, QStringLiteral("WG")).toString());
            Farben::hintergrund(k, Farben::TasteNormal);
            schrift(k, QStringLiteral("Tahoma"), 9);
            k->setMouseTracking(true);
            k->installEventFilter(this);
            k->show();
            tasten.append(k);
        }
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
    const int n = tasten.size() - 1;
    const double h = Lage::hoehe(vorlage);
    VScroll1->setMinimum(0);
    VScroll1->setMaximum(qMax(0, runden(VarTastenAbstand * (n - 1) + n * h - Lage::hoehe(VScroll1))));
    VScroll1->setSingleStep(runden(h / 2));
    VScroll1->setPageStep(runden(h / 2));
}

void frmSchnellwahltaste::scrollen(int wert)
{
    // The scroll bar counts in twips.
    for (int p = 1; p < cmdWG.size(); ++p) {
        QPushButton *k = cmdWG.at(p);
        if (p == 1) {
            Lage::oben(k, Lage::oben(VScroll1) - wert);
        } else {
            QPushButton *davor = cmdWG.at(p - 1);
            Lage::oben(k, Lage::oben(davor) + Lage::hoehe(davor) + VarTastenAbstand);
        }
    }
}

void frmSchnellwahltaste::TabelleArtikelTasten(const QString &VarWG)
{
    QTableWidget *g = mshflgrdSchnellwahltaste;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT ID, SP1, SP2, SP3, SP4, SP5 FROM ArtikelTasten WHERE WG = ? ORDER BY ID"), {VarWG});
        g->clearContents();
        g->setRowCount(rs.anzahl());
        for (int r = 0; r < rs.anzahl(); ++r)
            for (int c = 0; c <= 5; ++c) {
                QTableWidgetItem *z = zelle(g, r, c);
                z->setText(rs.wert(r, c).toString());
                z->setTextAlignment(Qt::AlignCenter);
            }
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

void frmSchnellwahltaste::FarbeAblesen(const QString &VarWG)
{
    QTableWidget *g = mshflgrdSchnellwahltaste;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT * FROM ArtikelTasten WHERE WG = ? ORDER BY ID"), {VarWG});
        QLineEdit *vorlage = Text1.at(0);
        for (int r = 0; r < rs.anzahl() && r < g->rowCount(); ++r) {
            for (int n = 1; n <= 5; ++n) {
                // Columns by position: text, PLU, colour of key n.
                const QString plu = rs.wert(r, 3 * n).toString();
                const QColor farbe = Farben::ole(rs.wert(r, 3 * n + 1).toLongLong());
                auto *box = neu<QLineEdit>(vorlage->parentWidget(), arrayName(QStringLiteral("Text1"), Text1.size()));
                box->setFont(vorlage->font());
                box->resize(vorlage->size());
                box->setReadOnly(true);
                box->setFocusPolicy(Qt::NoFocus);
                box->setFrame(false);
                box->setAttribute(Qt::WA_TransparentForMouseEvents);
                box->setText(plu);
                const QRect zr = g->visualRect(g->model()->index(r, n));
                box->move(g->x() + g->viewport()->x() + zr.x() + Lage::pixel(50),
                          g->y() + g->viewport()->y() + zr.y() + Lage::pixel(50));
                QPalette p = box->palette();
                p.setColor(QPalette::Base, farbe);
                box->setPalette(p);
                box->show();
                Text1.append(box);
                zelle(g, r, n)->setBackground(farbe);
            }
        }
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
    }
}

void frmSchnellwahltaste::PLTAblesen(const QString &VarID)
{
    const int spalte = mshflgrdSchnellwahltaste->currentColumn();
    const Datensatz rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT * FROM ArtikelTasten WHERE ID = ?"), {VarID});
    VarPLUGewaehlt = rs.leer() ? QString() : rs.text(QStringLiteral("SP%1PLU").arg(spalte));
}

void frmSchnellwahltaste::artikelTasteGedrueckt()
{
    if (MSHFlexGrid1->item(0, 0) == nullptr || MSHFlexGrid1->item(0, 0)->text().isEmpty())
        return;
    QTableWidget *g = mshflgrdSchnellwahltaste;
    const QTableWidgetItem *id = g->item(g->currentRow(), 0);
    try {
        PLTAblesen(id ? id->text() : QString());
    } catch (const DatenbankFehler &f) {
        DatenbankFehlerZeigen(f);
        return; // a key whose number cannot be read books nothing
    }
    frmTastenMenu2 *tasten = frmTastenMenu2::instanz();
    tasten->txtPLU->setText(tasten->txtPLU->text() + VarPLUGewaehlt);
    tasten->DatenFinden();
}

void frmSchnellwahltaste::hauptTasteGedrueckt(int i)
{
    MSHFlexGrid1->hide();
    while (Text1.size() > 1)
        delete Text1.takeLast();
    TabelleArtikelTasten(cmdWG.at(i)->text());
    FarbeAblesen(cmdWG.at(i)->text());
}

void frmSchnellwahltaste::hauptTasteLosgelassen(int i)
{
    for (int k = 1; k < cmdWG.size(); ++k)
        Farben::hintergrund(cmdWG.at(k), k == i ? Farben::TasteGewaehlt : Farben::TasteNormal);
    VarTasteGewaehlt = i;
}

void frmSchnellwahltaste::hauptTasteUeberfahren(int i)
{
    Programmzustand::TastenFarbeAbgehoben = false;
    if (VarMausTaste.isValid() && VarMausTaste.toInt() == i)
        return;
    tasteUnterMaus(cmdWG, i, 1);
    // The selected key never shows the hover colour.
    if (VarTasteGewaehlt > 0 && VarTasteGewaehlt < cmdWG.size())
        Farben::hintergrund(cmdWG.at(VarTasteGewaehlt), Farben::TasteGewaehlt);
    VarMausTaste = i;
}

void frmSchnellwahltaste::tastenNormal()
{
    for (int k = 1; k < cmdWG.size(); ++k)
        if (Farben::hintergrundVon(cmdWG.at(k)) == Farben::TasteUnterMaus)
            Farben::hintergrund(cmdWG.at(k), Farben::TasteNormal);
}

void frmSchnellwahltaste::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    VarMausTaste = QVariant();
    MSHFlexGrid1->hide();
    tastenNormal();
}

void frmSchnellwahltaste::overlayLegen(const QPoint &pos)
{
    if (MDIHauptmenu *m = MDIHauptmenu::instanz())
        m->TastenFarbeAbheben();
    QTableWidget *g = mshflgrdSchnellwahltaste;
    const QModelIndex i = g->indexAt(pos);
    if (!i.isValid() || i.column() == 0)
        return;
    g->setCurrentCell(i.row(), i.column());
    const QRect zr = g->visualRect(i);
    QTableWidgetItem *z = MSHFlexGrid1->item(0, 0);
    if (!z) {
        z = new QTableWidgetItem;
        MSHFlexGrid1->setItem(0, 0, z);
    }
    MSHFlexGrid1->setColumnWidth(0, g->columnWidth(1));
    MSHFlexGrid1->setRowHeight(0, g->rowHeight(0));
    z->setTextAlignment(Qt::AlignCenter);
    z->setText(g->item(i.row(), i.column()) ? g->item(i.row(), i.column())->text() : QString());
    MSHFlexGrid1->setGeometry(g->x() + g->viewport()->x() + zr.x(), g->y() + g->viewport()->y() + zr.y(), zr.width(),
                              zr.height());
    MSHFlexGrid1->show();
    MSHFlexGrid1->raise();
}

bool frmSchnellwahltaste::eventFilter(QObject *o, QEvent *e)
{
    const int i = cmdWG.indexOf(qobject_cast<QPushButton *>(o));
    if (i > 0) {
        if (e->type() == QEvent::MouseButtonPress) {
            hauptTasteGedrueckt(i);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            hauptTasteLosgelassen(i);
        } else if (e->type() == QEvent::MouseMove) {
            hauptTasteUeberfahren(i);
        }
    } else if (o == Picture1 && e->type() == QEvent::MouseMove) {
        if (VarMausTaste.isValid()) {
            MSHFlexGrid1->hide();
            tastenNormal();
            VarMausTaste = QVariant();
        }
    } else if (o == mshflgrdSchnellwahltaste->viewport() && e->type() == QEvent::MouseMove) {
        overlayLegen(static_cast<QMouseEvent *>(e)->position().toPoint());
    } else if (o == MSHFlexGrid1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        artikelTasteGedrueckt();
        return true;
    }
    return QWidget::eventFilter(o, e);
}
