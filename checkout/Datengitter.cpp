/*
 * Builds a framed grid: a caption label above a read-only table in which only one row can be
 * selected at a time. The table is bound either to the grid's own ZeilenModell or to a
 * Gittermodell handed in through modellSetzen. laden and anzeigen give the rows to whichever model
 * is bound. They then hide every column and show, label and align only the listed ones, size them
 * by their width shares and make the last row current. Column positions are found by name, not by
 * their order in the model. Widths are worked out again on each resize and whenever a bound
 * Gittermodell's horizontal headers change.
 */
#include "checkout/Datengitter.h"

#include "common/Datenbank.h"
#include "common/Steuerelemente.h"
#include "common/Tabelle.h"
#include "common/ZeilenModell.h"
#include "common/Zeilenwahl.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid lines drawn cell by cell, so that a column can go without its divider.
class Gitterlinien : public Steuerelemente::Namenzelle
{
public:
    // m_ohne points at the grid's own list, so names added after the delegate was installed take
    // effect at the next paint.
    Gitterlinien(QTableView *tabelle, const QStringList *ohne, const ZeilenModell *modell)
        : Namenzelle(tabelle), m_tabelle(tabelle), m_ohne(ohne), m_modell(modell)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base cell is painted first, so the lines drawn below lie over its background.
        Namenzelle::paint(p, option, index);
        // Uses the colour the style gives a table's grid, so these lines look like the built-in
        // grid that ohneTrennlinie switches off.
        const QColor farbe = QColor::fromRgba(
            QRgb(m_tabelle->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_tabelle)));
        // save/restore keeps this pen from carrying over into the next cell painted with the same
        // painter.
        p->save();
        p->setPen(farbe);
        const QRect r = option.rect;
        // Each cell draws only its bottom and right edge; the cells above and to the left supply
        // the other two, so each line is drawn once.
        p->drawLine(r.bottomLeft(), r.bottomRight());
        bool linie = true;
        // Every listed name is compared, so a name listed twice does no harm.
        for (const QString &spalte : *m_ohne)
            if (m_modell->zeilen().spalte(spalte) == index.column())
                linie = false;
        if (linie)
            p->drawLine(r.topRight(), r.bottomRight());
        p->restore();
    }

private:
    QTableView *m_tabelle;
    // The grid's list of column names without a divider, read at every paint.
    const QStringList *m_ohne;
    const ZeilenModell *m_modell;
};

} // namespace

Datengitter::Datengitter(QWidget *eltern, const QString &name) : QFrame(eltern)
{
    setObjectName(name);
    setFrameShape(QFrame::Box);
    auto *l = new QVBoxLayout(this);
    // The one-pixel margin keeps the caption and table inside the box frame.
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(0);
    Caption = new QLabel(this);
    Caption->setObjectName(name + QStringLiteral("_Caption"));
    Caption->setAlignment(Qt::AlignCenter);
    Caption->setAutoFillBackground(true);
    tabelle = new Tabelle(this);
    tabelle->setObjectName(name + QStringLiteral("_Tabelle"));
    // The model is a child of the table, so it goes when the table goes.
    m_modell = new ZeilenModell(tabelle);
    tabelle->setModel(m_modell);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->verticalHeader()->hide();
    tabelle->horizontalHeader()->setHighlightSections(false);
    // No horizontal scroll bar: spaltenBreiten fits the shown columns to the grid's width.
    tabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabelle->setWordWrap(false);
    // Every cell gets a Namenzelle; ohneTrennlinie later swaps it for Gitterlinien, which draws
    // the same cell plus its own lines.
    tabelle->setItemDelegate(new Steuerelemente::Namenzelle(tabelle));
    // Tab leaves the grid for the next key, as the screens' tab order says.
    tabelle->setTabKeyNavigation(false);
    l->addWidget(Caption);
    l->addWidget(tabelle, 1);
    Zeilenwahl::einrichten(tabelle);
    // Must follow setModel: a view builds a new selection model for each model, and the connection
    // belongs to that one.
    auswahlVerbinden();
}

void Datengitter::auswahlVerbinden()
{
    // One selected row, the current one, whichever way the user moves.
    connect(tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &jetzt) {
                // An invalid index, as after a reset to no rows, selects nothing.
                if (jetzt.isValid())
                    tabelle->selectRow(jetzt.row());
            });
}

void Datengitter::modellSetzen(Gittermodell *modell)
{
    // Once set, laden, anzeigen, leeren, text and column lookups all go to this model; no method
    // here switches back to m_modell.
    m_eigenes = modell;
    tabelle->setModel(modell);
    // setModel replaced the selection model, so the row-following connection is made again.
    auswahlVerbinden();
    // A model that reads its rows as they come into view learns wider texts as it reads.
    connect(modell, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation richtung) {
        // Only horizontal header changes alter column widths; vertical ones are ignored.
        if (richtung == Qt::Horizontal)
            spaltenBreiten();
    });
}

int Datengitter::spalteVon(const QString &name) const
{
    // A negative result means the bound model has no such column, and callers skip it.
    return m_eigenes ? m_eigenes->spalte(name) : m_modell->zeilen().spalte(name);
}

void Datengitter::laden(const Datensatz &zeilen, const QList<Spalte> &spalten)
{
    if (m_eigenes)
        m_eigenes->setzen(zeilen);
    else
        m_modell->setzen(zeilen);
    anzeigen(spalten);
}

void Datengitter::anzeigen(const QList<Spalte> &spalten)
{
    // Kept so that a resize or a header change can compute the widths again.
    m_spalten = spalten;
    QAbstractItemModel *modell = tabelle->model();
    // Everything is hidden first, so columns shown by an earlier layout or model do not stay
    // visible.
    for (int i = 0; i < modell->columnCount(); ++i)
        tabelle->setColumnHidden(i, true);
    for (const Spalte &s : spalten) {
        if (m_eigenes) {
            m_eigenes->ueberschrift(s.name, s.ueberschrift);
            // AlignVCenter is added to each alignment, so AlignRight becomes
            // AlignRight|AlignVCenter and the text sits in the middle of the taller rows.
            m_eigenes->ausrichtung(s.name, s.ausrichtung | Qt::AlignVCenter);
        } else {
            m_modell->ueberschrift(s.name, s.ueberschrift);
            m_modell->ausrichtung(s.name, s.ausrichtung | Qt::AlignVCenter);
        }
        const int i = spalteVon(s.name);
        // A listed name the model lacks is skipped and shows no column.
        if (i >= 0)
            tabelle->setColumnHidden(i, false);
    }
    spaltenBreiten();
    // With no rows nothing is made current. With 7 rows, the view scrolls to the end and row 6
    // becomes current and selected.
    if (modell->rowCount() > 0) {
        tabelle->scrollToBottom();
        aktuelleZeile(modell->rowCount() - 1);
    }
}

void Datengitter::leeren()
{
    // Only the rows go; the column layout, headings and hidden columns stay for the next load.
    if (m_eigenes)
        m_eigenes->setzen(Datensatz());
    else
        m_modell->setzen(Datensatz());
}

void Datengitter::zeilenhoeheSetzen(int pixel)
{
    // No lower than a row a finger hits on the order screen.
    tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed mode keeps every row the same height. With zeilenhoehe() at 40 and pixel at 30, rows
    // are 40 high.
    tabelle->verticalHeader()->setDefaultSectionSize(std::max(Steuerelemente::zeilenhoehe(), pixel));
    Steuerelemente::Namenzelle::messen(tabelle);
}

void Datengitter::ohneTrennlinie(const QString &spalte)
{
    // The first call turns off the built-in grid and installs Gitterlinien. Later calls only add
    // to the list that delegate already reads.
    if (m_ohneTrennlinie.isEmpty()) {
        tabelle->setShowGrid(false);
        tabelle->setItemDelegate(new Gitterlinien(tabelle, &m_ohneTrennlinie, m_modell));
    }
    m_ohneTrennlinie << spalte;
}

bool Datengitter::hatAktuelleZeile() const
{
    // Needs at least one row and a row that Zeilenwahl reports as chosen.
    return zeilen() > 0 && Zeilenwahl::gewaehlt(tabelle);
}

int Datengitter::zeilen() const
{
    return tabelle->model()->rowCount();
}

QString Datengitter::text(const QString &spalte) const
{
    if (!hatAktuelleZeile())
        return QString();
    // The row comes from the current index, which aktuelleZeile and the currentRowChanged handler
    // keep in step with the selection.
    const int zeile = tabelle->currentIndex().row();
    return m_eigenes ? m_eigenes->text(zeile, spalte) : m_modell->text(zeile, spalte);
}

void Datengitter::aktuelleZeile(int zeile)
{
    // Rows out of range are ignored; with 5 rows, row 5 changes nothing.
    if (zeile < 0 || zeile >= zeilen())
        return;
    const int spalte = spalteVon(QStringLiteral("PLU"));
    // The current cell sits in the PLU column when there is one; otherwise spalteVon gives -1 and
    // std::max turns it into column 0.
    tabelle->setCurrentIndex(tabelle->model()->index(zeile, std::max(0, spalte)));
    // Selected explicitly: currentRowChanged fires only when the row changes, so a row that is
    // already current would otherwise stay unselected.
    tabelle->selectRow(zeile);
}

void Datengitter::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    // Runs after the base handler, so contentsRect already has the new size.
    spaltenBreiten();
}

void Datengitter::spaltenBreiten()
{
    // Shares of the grid's own width: the table's viewport is not laid out yet on a resize.
    const int breite = contentsRect().width() - tabelle->frameWidth() * 2;
    QHash<int, int> breiten;
    for (const Spalte &s : std::as_const(m_spalten)) {
        const int i = spalteVon(s.name);
        if (i >= 0)
            breiten.insert(i, int(breite * s.anteil));
    }
    // The names (a dish's, a waiter's) give way to the figures.
    QVector<int> namen;
    // Only those of these columns that the model has and that are shown go to spaltenEinpassen as
    // the name columns.
    for (const QString &s : {QStringLiteral("Gericht"), QStringLiteral("Mitarbeiter"), QStringLiteral("Kellner")}) {
        const int i = spalteVon(s);
        if (i >= 0 && !tabelle->isColumnHidden(i))
            namen << i;
    }
    Steuerelemente::spaltenEinpassen(tabelle, tabelle->horizontalHeader(), namen, breiten);
}

QVariant Gittermodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    // Vertical headers get the base class's default data.
    if (richtung != Qt::Horizontal)
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    const QString name = spaltenName(abschnitt);
    if (rolle == Qt::DisplayRole)
        return m_ueberschriften.value(name.toLower(), name);
    if (rolle == Qt::TextAlignmentRole)
        return ausrichtungVon(abschnitt);
    return QVariant();
}

QVariant Gittermodell::ausrichtungVon(int spalte) const
{
    auto it = m_ausrichtung.constFind(spaltenName(spalte).toLower());
    // No stored alignment gives an empty QVariant, so the view uses its default; a stored one is
    // returned as int flags.
    return it == m_ausrichtung.constEnd() ? QVariant() : QVariant(int(*it));
}
