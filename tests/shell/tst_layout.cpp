/*
 * Checks the register's layout on two screens, 1024x768 and 1920x1080. For each screen row a fresh
 * Kasse is built, and panes and dialogs are opened through their public entry points. A test then
 * either compares geometry against fractions of the client area, or hands a pane to maengel or
 * unlesbar. Those two walk every visible child and return readable defect lines, which a test
 * collects in one QStringList, prints with qWarning and asserts empty, so one run reports every
 * defect at once. The long-menu helpers seed the database first; the later tests query
 * Tastenraster and Beschriftung directly, on the smallest screen only.
 */
#include "checkout/Datengitter.h"
#include "checkout/frmGutscheinTasten.h"
#include "checkout/frmTischUmbuchen.h"
#include "checkout/frmTotal.h"
#include "common/Bericht.h"
#include "common/Bildfeld.h"
#include "common/Datenbank.h"
#include "common/Lage.h"
#include "common/SSTab.h"
#include "common/Steuerelemente.h"
#include "common/Umbruchknopf.h"
#include "Kasse.h"
#include "Kontrast.h"
#include "keyadmin/frmArtikelgruppetaste.h"
#include "keyadmin/frmDirektwahltasteVerwaltung.h"
#include "LangeKarte.h"
#include "Zahlenblock.h"
#include "menuadmin/frmSpeisekarte.h"
#include "menuadmin/frmStationen.h"
#include "order/frmExtra.h"
#include "order/frmkarteAuswahl.h"
#include "order/frmRaum.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenBasis.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"
#include "order/Tastenraster.h"
#include "reports/frmBerichte.h"
#include "reports/frmRechnungsuebersicht.h"
#include "reports/frmStornobericht.h"
#include "reports/ReportKellnerBericht.h"
#include "shell/frmLink.h"
#include "staff/frmKellner.h"
#include "staff/frmKellnerKartei.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QRegularExpression>

namespace {
// Every property is stored in whole pixels, and a rule reads what the rule before it stored:
// along a chain of keys or links the rounding adds up to a few pixels.
constexpr int Spiel = 4;

// Fails with the expression's own text and both values when they differ by more than Spiel pixels.
// For example NAHE(k->x(), 177.3) with k->x() at 183 reports "k->x() = 183, erwartet 177.3", while
// 180 passes because it is within 4.
#define NAHE(ist, soll)                                                                                          \
    QVERIFY2(std::abs(double(ist) - double(soll)) <= Spiel,                                                     \
             qPrintable(QString("%1 = %2, erwartet %3").arg(#ist).arg(double(ist)).arg(double(soll))))

// Rectangle of w in the coordinates of bezug, keeping w's own size. bezug must be an ancestor of
// w, because QWidget::mapTo only walks up the parent chain.
QRect in(const QWidget *w, const QWidget *bezug)
{
    return QRect(w->mapTo(const_cast<QWidget *>(bezug), QPoint(0, 0)), w->size());
}

// --- Everything readable: no caption wider than its control, no control outside its pane ----

QString wer(const QWidget *w)
{
    // Collects the object names from w up to the top-level object, prepending each one so that the
    // outermost name comes first. Objects without a name are skipped, and so are Qt's internal
    // "qt_" children, so a path reads like "dialog/grid" rather than listing viewports and frames.
    QStringList pfad;
    for (const QObject *o = w; o; o = o->parent())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            pfad.prepend(o->objectName());
    // An unnamed widget under unnamed parents yields an empty path, so its defect line starts with
    // ": ".
    return pfad.join(QLatin1Char('/'));
}

// Width of the widest line of a caption as it is drawn, in the given metrics.
int textBreite(const QFontMetrics &fm, QString text)
{
    // Qt does not draw a single "&" in a button or label caption but underlines the next letter
    // instead, so it must not count toward the width.
    text.remove(QLatin1Char('&'));
    int b = 0;
    // Multi-line captions are as wide as their widest line: for "Abbrechen\nOK" the width of
    // "Abbrechen" is returned.
    for (const QString &zeile : text.split(QLatin1Char('\n')))
        b = std::max(b, fm.horizontalAdvance(zeile));
    return b;
}

// Line count of an explicitly broken caption: "a" gives 1, "a\nb" gives 2. Lines that only wrap by
// word wrap are not counted here.
int zeilen(const QString &text)
{
    return int(text.count(QLatin1Char('\n'))) + 1;
}

// A quantity, an article number or an amount: never cut, elided or squeezed.
bool figur(const QString &text)
{
    // Accepts an optional sign, digits with dots or commas, and an optional "x" or euro sign after
    // one optional blank. So "3x", "-2x", "4711001" and "9,50 €" count as figures, while "0,2 l"
    // and "Pils" do not.
    static const QRegularExpression muster(QStringLiteral("^[-+]?[\\d.,]+ ?(x|\u20AC)?$"));
    return muster.match(text.trimmed()).hasMatch();
}

// A caption set whole: every line of it made of whole words of the text, unless a word is wider
// than the room at the smallest font.
QString satzMangel(const QString &text, const Beschriftung::Satz &satz, int breite)
{
    // The font check comes first: a caption set below the grid's row font is a defect however well
    // its lines are broken.
    if (!Steuerelemente::lesbar(satz.schrift))
        return QStringLiteral("unter der Zeilenschrift");
    // Too long even at the row font: its start and its end, marked.
    if (!satz.passt)
        return satz.gekuerzt ? QString() : QStringLiteral("passt nicht");
    // The text's words, normalised to single blanks, are the reference: any shown piece that is
    // not one of them is a fragment of a broken word.
    const QStringList woerter = text.simplified().split(QLatin1Char(' '));
    const QFontMetrics fm(satz.schrift);
    // A fragment is only reported when a word of the text contains it and that whole word would
    // have fit the given width. For example, with a 90 px key, "Spät-" taken from "Spätlese" (60
    // px) is reported, but a piece of a 140 px compound word is accepted.
    for (const QString &z : satz.zeilen)
        for (const QString &w : z.split(QLatin1Char(' ')))
            if (!woerter.contains(w)) {
                // A broken word is allowed only where the whole word does not fit at all.
                for (const QString &ganz : woerter)
                    if (ganz.contains(w) && fm.horizontalAdvance(ganz) <= breite)
                        return QStringLiteral("\"%1\" zerbrochen").arg(w);
            }
    // A figure keeps its unit.
    if (satz.zeilen.size() > 1)
        for (const QString &z : satz.zeilen)
            if (z == QLatin1String("l") || z == QLatin1String("g") || z == QLatin1String("cl"))
                return QStringLiteral("Einheit \"%1\" allein").arg(z);
    // Empty means the caption is acceptable. Each other return value is a short reason that
    // callers append to their defect line.
    return QString();
}

// The keys of a key grid: each caption whole in its key, a word broken only where it is wider
// than the key, in the font the grid draws it in.
void tastenPruefen(const QTableView *v, QStringList &m)
{
    // Walks every cell of the key grid's model; each non-empty, visible cell is one key.
    const QAbstractItemModel *modell = v->model();
    for (int z = 0; z < modell->rowCount(); ++z)
        for (int s = 0; s < modell->columnCount(); ++s) {
            const QModelIndex x = modell->index(z, s);
            const QString text = x.data().toString();
            const QRect zelle = v->visualRect(x);
            // Empty keys, hidden columns and cells with no visible width have no caption to judge.
            if (text.isEmpty() || v->isColumnHidden(s) || zelle.width() <= 0)
                continue;
            // The key layout page sets a caption as on the smallest screen's key.
            QRect taste = zelle;
            // When the view carries a "bezugsTaste" size, each key is measured as if it were no
            // larger than that reference key. A 120x90 cell with a 100x80 reference is judged at
            // 100x80, so a caption that only fits a large screen's key is still caught.
            if (const QSize bezug = v->property("bezugsTaste").toSize(); bezug.isValid())
                taste.setSize(taste.size().boundedTo(bezug));
            // The text area inside the key; the break test compares word widths against this
            // area's width, not the cell's.
            const QRect flaeche = Tastenraster::tastenFlaeche(taste);
            // The laid-out caption comes from Tastenraster::tastenSatz for this cell, the same
            // call tastenLesen uses, so this check inspects the lines that layout produced.
            const QString fehler = satzMangel(text, Tastenraster::tastenSatz(v, x), flaeche.width());
            // Defects name the view's path, the row and column of the key, its text and the
            // reason.
            if (!fehler.isEmpty())
                m << QString("%1: Taste %2/%3 \"%4\": %5").arg(wer(v)).arg(z).arg(s).arg(text, fehler);
        }
}

// The cells and headers of a list or grid: figures whole, every name told apart from the others
// of its column by what it shows.
void kopfUndZellen(const QAbstractItemView *v, const QHeaderView *kopf, QStringList &m)
{
    // Checks a list or grid column by column: the header caption against its section, then every
    // cell. Figures must fit whole, and no two different cell texts may show alike.
    const QAbstractItemModel *modell = v->model();
    // A view without a model or header has nothing to measure.
    if (!modell || !kopf)
        return;
    // A grid with a hidden header is treated as a key grid. Its cells are captions on keys, so the
    // key rules of tastenPruefen apply instead of the column rules below.
    if (kopf->isHidden()) {
        if (auto *t = qobject_cast<const QTableView *>(v))
            tastenPruefen(t, m);
        return;
    }
    // The style's margin on each side of a header caption; a header needs its text width plus
    // twice this margin.
    const int rand = v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    const auto *tabelle = qobject_cast<const QTableView *>(v);
    const auto *baum = qobject_cast<const QTreeView *>(v);
    // Word wrap changes what counts as shown: a wrapping cell may hold a long text on several
    // lines, so only its height is then compared.
    const bool umbruch = (tabelle && tabelle->wordWrap()) || (baum && baum->wordWrap());
    for (int i = 0; i < kopf->count(); ++i) {
        // Hidden sections take no room and are not checked.
        if (kopf->isSectionHidden(i))
            continue;
        const QString t = modell->headerData(i, Qt::Horizontal).toString();
        const int breite = kopf->sectionSize(i);
        // Example: a 60 px caption with a 4 px margin needs 68 px, so a 66 px section is reported
        // with both numbers.
        if (!t.isEmpty() && textBreite(kopf->fontMetrics(), t) + 2 * rand > breite)
            m << QString("%1: Kopf \"%2\" braucht %3, hat %4")
                     .arg(wer(v), t).arg(textBreite(kopf->fontMetrics(), t) + 2 * rand).arg(breite);
        // Maps what a cell shows to the full text it came from, reset per column. A second text
        // landing on the same shown string is a defect, because the two rows then cannot be told
        // apart.
        QHash<QString, QString> gezeigt; // what a cell shows -> its text
        for (int z = 0; z < modell->rowCount(); ++z) {
            const QModelIndex x = modell->index(z, i);
            // Empty cells show nothing and cannot collide with another cell.
            const QString zelle = x.data().toString();
            if (zelle.isEmpty())
                continue;
            // A cell may carry its own font in Qt::FontRole, which then replaces the view's font
            // for measuring.
            QFont f = v->font();
            if (const QVariant vf = x.data(Qt::FontRole); vf.isValid())
                f = vf.value<QFont>();
            // The 6 px allowance stands for the cell's own padding on both sides; the same 6 px is
            // taken off the width when a wrapped height is computed.
            const int noetig = textBreite(QFontMetrics(f), zelle) + 6;
            // A figure is never allowed to be shortened, so only its width matters, and it takes
            // no part in the duplicate check below.
            if (figur(zelle)) {
                if (noetig > breite)
                    m << QString("%1: Zahl %2/%3 \"%4\" braucht %5, hat %6").arg(wer(v)).arg(z).arg(i).arg(zelle).arg(noetig).arg(breite);
                continue;
            }
            QString sicht;
            // A column counts as a name column only when the cell's delegate is a
            // Steuerelemente::Namenzelle and the view lists this column in its "namensspalten"
            // property. Either alone is not enough.
            const bool name = dynamic_cast<Steuerelemente::Namenzelle *>(v->itemDelegateForIndex(x))
                              && v->property("namensspalten").value<QVector<int>>().contains(i);
            // A long list measures its rows as they come into view.
            if (name && !v->viewport()->rect().intersects(v->visualRect(x))) {
                const_cast<QAbstractItemView *>(v)->scrollTo(x);
                QCoreApplication::processEvents();
            }
            // A wrapping non-name cell that is wider than its column is judged by the height its
            // wrapped text needs, using the column width less the 6 px padding and an effectively
            // unlimited height.
            if (noetig > breite && umbruch && !name) {
                const int hoch = QFontMetrics(f).boundingRect(QRect(0, 0, breite - 6, 100000),
                                                              Qt::TextWordWrap | Qt::TextWrapAnywhere, zelle).height();
                // If the wrapped text fits the row's height the cell counts as showing the whole
                // text. Otherwise it counts as showing only "…", which then only collides with
                // other cells that also overflow.
                sicht = hoch <= v->visualRect(x).height() ? zelle : QStringLiteral("…");
            } else {
                // Every other cell is judged by the lines Namenzelle::angezeigt reports for it,
                // joined with blanks.
                sicht = Steuerelemente::Namenzelle::angezeigt(v, x).join(QLatin1Char(' '));
            }
            // The full text with its blanks normalised, the form the shown text is compared
            // against.
            const QString ganz = zelle.simplified();
            if (name) {
                // A name stands whole, in no smaller font than the order grid's rows, its lines
                // broken between words or inside a word too wide for the column.
                if (!Steuerelemente::lesbar(f))
                    m << QString("%1: Name %2/%3 \"%4\" in %5 pt").arg(wer(v)).arg(z).arg(i).arg(zelle).arg(f.pointSizeF());
                // A word broken at a syllable gets a hyphen.
                static const QRegularExpression blankUndStrich(QStringLiteral("[ -]"));
                // Blanks and hyphens are removed from both sides before comparing. So a name
                // broken as "Schweine-" and "spießplatte" over two lines still matches
                // "Schweinespießplatte", while a dropped or cut word does not.
                if (QString(sicht).remove(blankUndStrich) != QString(ganz).remove(blankUndStrich))
                    m << QString("%1: Name %2/%3 \"%4\" zeigt \"%5\"").arg(wer(v)).arg(z).arg(i).arg(zelle, sicht);
            } else if (sicht != ganz && noetig > breite) {
                // Shortened: only where nothing else holds it, and its end stays in view.
                const QString ende = ganz.right(5);
                // A shortened non-name cell must keep its last five characters, so that "…0,75 l"
                // still tells a bottle from its glass. A cell that fits is never judged here,
                // because noetig must exceed the width.
                if (!sicht.endsWith(ende))
                    m << QString("%1: Zelle %2/%3 \"%4\" zeigt \"%5\"").arg(wer(v)).arg(z).arg(i).arg(zelle, sicht);
            }
            // The first full text seen for a shown string stays in the hash and is compared
            // against every later one. Identical rows with identical text are not reported.
            if (const auto g = gezeigt.constFind(sicht); g != gezeigt.constEnd() && *g != ganz)
                m << QString("%1: \"%2\" und \"%3\" zeigen beide \"%4\"").arg(wer(v), *g, ganz, sicht);
            // Insert overwrites, so after a collision the most recent text is the one compared
            // next.
            gezeigt.insert(sicht, ganz);
        }
    }
}

// A list's names: the dish's column at least its share (0.45) or all the figures leave; a name broken
// inside a word only where no other column has room to give, and then at a syllable; figures whole.
void namenZwischenWoertern(const QTableView *t, const QString &wer, const QString &anteilsSpalte, QStringList &fehler)
{
    // Checks the dish column's share of a list and where its names break, given the room the
    // figure columns leave.
    const QAbstractItemModel *m = t->model();
    // An empty list has no widths to judge.
    if (m->rowCount() == 0)
        return;
    // Columns listed in the view's "namensspalten" property are the name columns; every other
    // visible column is treated as a figure column.
    const QVector<int> namen = t->property("namensspalten").value<QVector<int>>();
    // frei sums the slack of the figure columns, belegt the width they need, and gericht is the
    // index of the column whose header equals anteilsSpalte.
    int frei = 0, belegt = 0, gericht = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        // The share column is found by its header text, so it is found even when it is also a name
        // column, which it usually is.
        if (m->headerData(c, Qt::Horizontal).toString() == anteilsSpalte)
            gericht = c;
        if (namen.contains(c))
            continue;
        // A figure column needs at least its header width plus 8 px of padding, and then at least
        // its widest value plus 8 px.
        int noetig = t->horizontalHeader()->fontMetrics().horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()) + 8;
        for (int z = 0; z < m->rowCount(); ++z) {
            const QModelIndex x = m->index(z, c);
            const QString text = x.data().toString();
            noetig = std::max(noetig, t->fontMetrics().horizontalAdvance(text) + 8);
            const QString sicht = Steuerelemente::Namenzelle::angezeigt(t, x).join(QLatin1Char(' '));
            // A figure cell must show exactly its text: any wrap, cut or ellipsis is reported.
            if (sicht != text)
                fehler << QStringLiteral("%1: Zahl \"%2\" zeigt \"%3\"").arg(wer, text, sicht);
        }
        // Slack is counted per column and never negative. A column 10 px narrower than its values
        // adds nothing, rather than taking room away from the others.
        frei += std::max(0, t->columnWidth(c) - noetig);
        belegt += noetig;
    }
    // The viewport width, which excludes a vertical scroll bar when one is shown.
    const int breite = t->viewport()->width();
    // Beside the scroll bar, where the rows need it: no column under it.
    if (t->horizontalHeader()->length() > breite + 1)
        fehler << QStringLiteral("%1: Spalten %2 px breit, Liste %3 px").arg(wer).arg(t->horizontalHeader()->length()).arg(breite);
    // Only with exactly one name column: the dish column must be at least 0.45 of the list, or all
    // the room the figures leave if that is less, within 4 px. Example: a 600 px list whose
    // figures need 300 px gives min(270, 300) = 270, so a dish column under 266 px is reported.
    if (gericht >= 0 && namen.size() == 1 && t->columnWidth(gericht) < std::min(0.45 * breite, double(breite - belegt)) - 4)
        fehler << QStringLiteral("%1: %2 %3 von %4 px, die Zahlen brauchen %5")
                      .arg(wer, anteilsSpalte).arg(t->columnWidth(gericht)).arg(breite).arg(belegt);
    for (int c : namen)
        for (int z = 0; z < m->rowCount(); ++z) {
            const QModelIndex x = m->index(z, c);
            const QString name = x.data().toString();
            // The candidate words are the blank-separated words plus pieces split after a hyphen
            // between letters. For "Ingwer-Zitronengras-Limonade" this adds "Ingwer-",
            // "Zitronengras-" and "Limonade", so a break at the name's own hyphens is not counted
            // as a fragment.
            const QStringList woerter = name.split(QLatin1Char(' '))
                                        + name.split(QRegularExpression(QStringLiteral("[ ]|(?<=\\p{L}-)(?=\\p{L})")));
            // The room the widest word of the name would have needed.
            int wort = 0;
            // The widest candidate plus the same 8 px padding: the column width this name would
            // have needed to avoid any break inside a word.
            for (const QString &w : woerter)
                wort = std::max(wort, t->fontMetrics().horizontalAdvance(w) + 8);
            const QStringList zeilen = Steuerelemente::Namenzelle::angezeigt(t, x);
            for (const QString &zeile : zeilen)
                for (const QString &w : zeile.split(QLatin1Char(' '))) {
                    // A shown word that is a whole word or hyphen piece of the name, or a lone
                    // ellipsis, is not a fragment.
                    if (woerter.contains(w) || w == QStringLiteral("\u2026"))
                        continue;
                    // A syllable piece needs at least three characters: with a trailing hyphen
                    // "Leb-" (4) passes but "Le-" (3) does not, and without one "uppe" passes but
                    // "pe" does not.
                    const bool silbe = w.endsWith(QLatin1Char('-')) ? w.size() > 3 : w.size() >= 3;
                    // (A few pixels of "frei" are this test's measure, not the list's.)
                    if (wort <= t->columnWidth(c) + frei - 4 || !silbe)
                        fehler << QStringLiteral("%1: \"%2\" zerbrochen in %3 px (%4 px frei)")
                                      .arg(wer, zeilen.join(QLatin1Char('|'))).arg(t->columnWidth(c)).arg(frei);
                }
        }
}

// What is cut or lies outside on a shown pane or dialog.
QStringList maengel(QWidget *flaeche)
{
    // Collects every cut, overflowing, covered or too small control on a shown pane or dialog.
    // Each defect is one line starting with the control's path from wer.
    QStringList m;
    // The pane's own rectangle; every checked control must lie inside it, with 1 px of slack.
    const QRect rahmen = flaeche->rect();
    QList<QWidget *> alle = flaeche->findChildren<QWidget *>();
    for (QWidget *w : alle) {
        // Controls hidden under the pane and Qt's internal "qt_" children are skipped.
        if (!w->isVisibleTo(flaeche) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Inside a list or grid the view scrolls; its items are checked below.
        bool imSichtfeld = false;
        // Any ancestor that is a scroll area or header view means the widget lives inside a
        // scrolling view. Its position there is the view's business, and its items are judged by
        // kopfUndZellen below.
        for (QWidget *e = w->parentWidget(); e && e != flaeche; e = e->parentWidget())
            if (qobject_cast<QAbstractScrollArea *>(e) || qobject_cast<QHeaderView *>(e))
                imSichtfeld = true;
        if (imSichtfeld)
            continue;
        // Position in pane coordinates, used for the outside-the-pane test.
        const QRect lage = in(w, flaeche);
        // Cut off by a control it lies in.
        for (QWidget *e = w->parentWidget(); e && e != flaeche; e = e->parentWidget())
            if (!QRect(QPoint(0, 0), e->size()).adjusted(-1, -1, 1, 1).contains(in(w, e))
                && w->objectName() != QLatin1String("picOberflaeche") && !w->objectName().startsWith(QLatin1String("picTisch")))
                m << QString("%1 ragt aus %2").arg(wer(w), wer(e));
        // The panel's background reaches 50 twips below the panel by design (hidden part).
        if (!rahmen.adjusted(-1, -1, 1, 1).contains(lage) && w->objectName() != QLatin1String("picOberflaeche")
            && !w->objectName().startsWith(QLatin1String("picTisch")))
            m << QString("%1 liegt ausserhalb: %2,%3 %4x%5 in %6x%7")
                     .arg(wer(w)).arg(lage.x()).arg(lage.y()).arg(lage.width()).arg(lage.height())
                     .arg(rahmen.width()).arg(rahmen.height());
        // A caption covered by a control drawn over it is cut as well.
        if ((qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) && w->parentWidget()) {
            // The parent's child list follows the stacking order that raise() and lower() change,
            // so siblings after this one in the list are painted over it.
            const QObjectList &geschwister = w->parentWidget()->children();
            for (qsizetype k = geschwister.indexOf(w) + 1; k < geschwister.size(); ++k) {
                auto *oben = qobject_cast<QWidget *>(geschwister.at(k));
                // A later sibling covers the caption only if it is visible, takes mouse input and
                // overlaps the geometry. Labels laid over labels are left out, so a transparent
                // caption over a picture does not count.
                if (oben && oben->isVisibleTo(flaeche) && !oben->testAttribute(Qt::WA_TransparentForMouseEvents)
                    && !qobject_cast<QLabel *>(oben) && oben->geometry().intersects(w->geometry()))
                    m << QString("%1 wird von %2 verdeckt").arg(wer(w), wer(oben));
            }
        }
        // Metrics of the widget's own font, used by every text check below.
        const QFontMetrics fm = w->fontMetrics();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            // Trailing blanks are trimmed so that a padded caption is not reported for width
            // nobody sees.
            const QString t = l->text().trimmed(); // a trailing blank is not seen
            // Rich text is laid out by its document, not by these line metrics, so it is not
            // measured here.
            if (t.isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(t))
                continue;
            // The room for text is the contents rectangle less the label's margin on every side.
            const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            // A wrapping label is judged by the height it needs at its current width;
            // heightForWidth returns that height.
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height())
                    m << QString("%1: \"%2\" braucht %3 Höhe, hat %4").arg(wer(w), t).arg(l->heightForWidth(l->width())).arg(l->height());
            } else if (textBreite(fm, t) > cr.width()) {
                m << QString("%1: \"%2\" braucht %3, hat %4").arg(wer(w), t).arg(textBreite(fm, t)).arg(cr.width());
            } else if (zeilen(t) * fm.height() > cr.height() + 2) {
                m << QString("%1: \"%2\" braucht %3 Höhe, hat %4").arg(wer(w), t).arg(zeilen(t) * fm.height()).arg(cr.height());
            }
        } else if (auto *u = qobject_cast<Umbruchtaste *>(w)) {
            // An Umbruchtaste is judged by its laid-out caption, with the same rules as a key of
            // the grid.
            const QString fehler = satzMangel(u->text(), u->satz(), u->textFlaeche().width());
            if (!fehler.isEmpty())
                m << QString("%1: \"%2\": %3").arg(wer(w), u->text(), fehler);
        } else if (auto *u = qobject_cast<Umbruchknopf *>(w)) {
            // An Umbruchknopf only has its text height compared with its text area.
            if (u->textHoehe() > u->textFlaeche().height())
                m << QString("%1: \"%2\" braucht %3 Höhe, hat %4").arg(wer(w), u->text()).arg(u->textHoehe()).arg(u->textFlaeche().height());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // An icon-only button has no caption to fit.
            if (b->text().isEmpty())
                continue;
            // A check box or radio button also needs room for its indicator, which its sizeHint
            // includes; a plain button needs its text width plus 4 px.
            const bool kasten = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
            // Example: a plain button captioned "Speichern" at 70 px needs 74 px, so a 72 px
            // button is reported.
            const int noetig = kasten ? b->sizeHint().width() : textBreite(fm, b->text()) + 4;
            const int hoch = zeilen(b->text()) * fm.height();
            // The width is reported first; the height is only checked when the width fits, so a
            // button is reported at most once.
            if (noetig > b->width())
                m << QString("%1: \"%2\" braucht %3, hat %4").arg(wer(w), b->text()).arg(noetig).arg(b->width());
            else if (hoch > b->height() + 2)
                m << QString("%1: \"%2\" braucht %3 Höhe, hat %4").arg(wer(w), b->text()).arg(hoch).arg(b->height());
        } else if (auto *e = qobject_cast<QLineEdit *>(w); e && e->isReadOnly()) {
            // Only read-only line edits are measured: their text cannot be scrolled by typing, so
            // whatever is cut is lost to the reader.
            if (textBreite(fm, e->text()) + 4 > e->contentsRect().width())
                m << QString("%1: \"%2\" braucht %3, hat %4").arg(wer(w), e->text()).arg(textBreite(fm, e->text()) + 4)
                         .arg(e->contentsRect().width());
        } else if (auto *t = qobject_cast<QTableView *>(w)) {
            // Tables and trees pass their own header type, which kopfUndZellen needs for section
            // widths and margins.
            kopfUndZellen(t, t->horizontalHeader(), m);
        } else if (auto *t = qobject_cast<QTreeView *>(w)) {
            kopfUndZellen(t, t->header(), m);
        }
        // For a finger: scroll bars and tree rows at least as high as a row of the order screen.
        const int finger = Steuerelemente::zeilenhoehe();
        // Standalone scroll bars and the two scroll bars of a scroll area are gathered alike and
        // checked only when shown.
        QList<QScrollBar *> balken;
        if (auto *s = qobject_cast<QScrollBar *>(w))
            balken << s;
        if (auto *a = qobject_cast<QAbstractScrollArea *>(w))
            balken << a->verticalScrollBar() << a->horizontalScrollBar();
        // The thickness of a bar is its width when vertical and its height when horizontal; that
        // is what a finger has to hit.
        for (QScrollBar *s : std::as_const(balken))
            if (s->isVisibleTo(flaeche) && (s->orientation() == Qt::Vertical ? s->width() : s->height()) < finger)
                m << QString("%1: Rollbalken %2 breit, Finger %3").arg(wer(w)).arg(std::min(s->width(), s->height())).arg(finger);
        // The first row of a non-empty tree stands for all of its rows.
        if (auto *t = qobject_cast<QTreeView *>(w); t && t->model() && t->model()->rowCount() > 0) {
            const int hoch = t->visualRect(t->model()->index(0, 0)).height();
            if (hoch < finger)
                m << QString("%1: Zeilen %2 hoch, Finger %3").arg(wer(w)).arg(hoch).arg(finger);
        }
        // Every column in view: nothing behind a scroll bar or past the list's edge.
        if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
            // Finds the header whose total length is the width all columns need together.
            const QHeaderView *kopf = nullptr;
            if (auto *t = qobject_cast<QTableView *>(w))
                kopf = t->horizontalHeader();
            else if (auto *t = qobject_cast<QTreeView *>(w))
                kopf = t->header();
            // The columns together must fit the viewport, with 1 px slack, or the last ones lie
            // behind the scroll bar or past the edge. An empty list is left out, since it has
            // nothing in view to cut.
            if (kopf && v->model() && v->model()->rowCount() > 0 && kopf->length() > v->viewport()->width() + 1)
                m << QString("%1: Spalten brauchen %2, sichtbar %3").arg(wer(w)).arg(kopf->length()).arg(v->viewport()->width());
        }
    }
    // An empty list means the pane has no visible defect.
    return m;
}

// The controls the Tab key walks through from the one that has the focus.
QStringList tabKette(QWidget *dialog, int schritte)
{
    // Presses Tab schritte times and records each focused control's name; the first entry is where
    // the dialog puts its focus.
    QStringList kette;
    // Activates the dialog first, so that QApplication::focusWidget refers to it rather than to
    // the window behind.
    QApplication::setActiveWindow(dialog);
    for (int i = 0; i < schritte; ++i) {
        // Stops early when nothing has the focus, so the chain may be shorter than schritte.
        QWidget *f = QApplication::focusWidget();
        if (!f)
            break;
        // Inner parts such as a combo box's line edit are unnamed or "qt_" children; the walk
        // climbs to the first named ancestor, so the chain lists the controls the dialog declares.
        while (f->objectName().isEmpty() || f->objectName().startsWith(QLatin1String("qt_")))
            f = f->parentWidget();
        kette << f->objectName();
        // The Tab goes to the widget that really has the focus, not to the named ancestor, so that
        // the focus moves on as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return kette;
}

// Without a window manager a window has no close box: one of its keys must close it.
void beruehrtSchliessen(QWidget *fenster, QStringList *m)
{
    // The captions that close a window: close, cancel and quit.
    static const QStringList schliessend{QStringLiteral("Schließen"), QStringLiteral("Abbrechen"), QStringLiteral("Beenden")};
    for (QAbstractButton *b : fenster->findChildren<QAbstractButton *>()) {
        // The "&" that marks a mnemonic is removed before comparing; invisible buttons do not
        // count.
        if (!b->isVisibleTo(fenster) || !schliessend.contains(b->text().remove(QLatin1Char('&'))))
            continue;
        // Only the first matching button is tried: it is clicked, the events are run, and the
        // window must then be hidden.
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (fenster->isVisible())
            *m << QStringLiteral("%1: \"%2\" schließt nicht").arg(wer(fenster), b->text());
        // The function returns after that one button, so a window with several closing keys is
        // judged by the first one found.
        return;
    }
    *m << QStringLiteral("%1: keine Taste zum Schließen").arg(wer(fenster));
}

// Checks the next modal dialog once it is open (after `vorher` ran on it), then closes it by touch.
void dialogPruefen(QStringList *m, const QString &name, std::function<void()> oeffnen,
                   std::function<void(QWidget *)> vorher = {})
{
    // Set by the timer callback once it finds a modal dialog; checked after oeffnen returns.
    bool gesehen = false;
    // The check is queued before oeffnen runs, because a modal dialog runs its own event loop and
    // oeffnen does not return until the dialog closes. The zero timer then fires inside that loop,
    // with the dialog as the active modal widget.
    QTimer::singleShot(0, [m, vorher, &gesehen] {
        QWidget *d = QApplication::activeModalWidget();
        // No modal widget when the timer fires: nothing is checked and gesehen stays false.
        if (!d)
            return;
        gesehen = true;
        // vorher may change the dialog (type text, press keys) or read from it before the layout
        // checks run.
        if (vorher)
            vorher(d);
        // Events are run once more, so that changes made by vorher are laid out before maengel
        // measures.
        QCoreApplication::processEvents();
        *m += maengel(d);
        // Touch-closing is part of the check; if it leaves the dialog open, close() is called so
        // that oeffnen can return.
        beruehrtSchliessen(d, m);
        if (d->isVisible())
            d->close();
    });
    oeffnen();
    // No dialog found: the name is reported instead of a layout defect.
    if (!gesehen)
        *m << QStringLiteral("kein Dialog: ") + name;
}

// --- Read at arm's length, touched with a finger: no text below the order grid's row font, every
// row, field and key at least a grid row high, text at least 4.5:1 against its ground, names whole
// and fields showing the start of their text. ----------------------------------------------------

double versalhoehe(const QFont &f)
{
    // The capital height of the font, used in the readability messages to compare a font with the
    // row font.
    return QFontMetricsF(f).capHeight();
}

// Reports anything shorter than the order grid's row height; was names the element, e.g. a key
// caption or "Feld".
void fingerPruefen(const QWidget *w, int hoehe, const QString &was, QStringList &m)
{
    if (hoehe < Steuerelemente::zeilenhoehe())
        m << QString("%1: %2 %3 hoch, Finger %4").arg(wer(w), was).arg(hoehe).arg(Steuerelemente::zeilenhoehe());
}

// Every row of a list or tree a finger high, in no smaller font than the grid's rows, the text of
// a list or tree whole in it.
void zeilenPruefen(const QAbstractItemView *v, const QModelIndex &eltern, QStringList &m)
{
    // Walks the rows of a list, tree or table under the given parent, recursing into expanded tree
    // branches.
    const QAbstractItemModel *modell = v->model();
    const auto *baum = qobject_cast<const QTreeView *>(v);
    const auto *liste = qobject_cast<const QListView *>(v);
    const auto *tabelle = qobject_cast<const QTableView *>(v);
    // Word wrap changes how a cell's text is judged below: by its wrapped height rather than its
    // one-line width.
    const bool umbruch = (baum && baum->wordWrap()) || (liste && liste->wordWrap()) || (tabelle && tabelle->wordWrap());
    for (int z = 0; z < modell->rowCount(eltern); ++z)
        for (int sp = 0; sp < modell->columnCount(eltern); ++sp) {
            const QModelIndex x = modell->index(z, sp, eltern);
            const QRect r = v->visualRect(x);
            // Cells with an empty rectangle are out of view or collapsed and are not measured.
            if (r.isEmpty())
                continue;
            // Row height is checked once per row, in column 0. A table reports rowHeight, every
            // other view the item rectangle's height.
            if (sp == 0)
                fingerPruefen(v, tabelle ? tabelle->rowHeight(z) : r.height(), QString("Zeile %1").arg(z), m);
            const QString text = x.data().toString();
            QFont f = v->font();
            // A FontRole on the item overrides the view's font, as in kopfUndZellen.
            if (const QVariant vf = x.data(Qt::FontRole); vf.isValid())
                f = vf.value<QFont>();
            // Every row's font is checked against the row font, tables included, even though the
            // text of a table cell is judged elsewhere.
            if (!Steuerelemente::lesbar(f))
                m << QString("%1: Zeile %2 \"%3\" in %4 pt").arg(wer(v)).arg(z).arg(text).arg(f.pointSizeF());
            // A table's cells: kopfUndZellen.
            if (text.isEmpty() || tabelle)
                continue;
            // The text's room as the style gives it, less the wrapping cells' own margin.
            QStyleOptionViewItem o;
            // A style option is built as the view would paint this item, so subElementRect gives
            // the text rectangle left after icons, check marks and margins.
            o.initFrom(v);
            o.rect = r;
            o.text = text;
            o.font = f;
            o.features = QStyleOptionViewItem::HasDisplay;
            // Wrapping cells lose 6 px more, the padding the wrapping cells keep for themselves.
            const int breite = v->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, v).width() - (umbruch ? 6 : 0);
            const QFontMetrics fm(f);
            // Needed height: with wrap, the Beschriftung::zeilen line count for that width times
            // the line spacing; without, one font height.
            const int noetig = umbruch ? int(Beschriftung::zeilen(text, f, breite).size()) * fm.lineSpacing()
                                       : fm.height();
            // A non-wrapping row fails when its text is wider than the text room; any row fails
            // when its needed height exceeds the item's height.
            if ((!umbruch && fm.horizontalAdvance(text) > breite) || noetig > r.height())
                m << QString("%1: Zeile %2 \"%3\" nicht ganz (%4x%5)").arg(wer(v)).arg(z).arg(text).arg(r.width()).arg(r.height());
            // Children are checked only under an expanded first-column item, which is where the
            // tree draws them.
            if (baum && baum->isExpanded(x) && sp == 0)
                zeilenPruefen(v, x, m);
        }
}

QStringList unlesbar(QWidget *flaeche)
{
    // Collects everything too small to read at arm's length or hit with a finger: small fonts, low
    // contrast, short controls and fields that do not show the start of their text.
    QStringList m;
    // Reports a font below the row font, quoting both capital heights, so that the message shows
    // by how much the font is smaller.
    const auto schrift = [&](const QWidget *w, const QFont &f, const QString &text) {
        if (!Steuerelemente::lesbar(f))
            m << QString("%1: \"%2\" Versalhöhe %3, Zeilenschrift %4")
                     .arg(wer(w), text)
                     .arg(versalhoehe(f))
                     .arg(versalhoehe(Steuerelemente::zeilenschrift()));
    };
    // Contrast must be at least 4.5:1; the measured ratio is printed with one decimal.
    const auto kontrast = [&](const QWidget *w, const QColor &schrift, const QColor &grund, const QString &text) {
        const double k = Kontrast::verhaeltnis(schrift, grund);
        if (k < 4.5)
            m << QString("%1: \"%2\" %3 auf %4, Kontrast %5").arg(wer(w), text, schrift.name(), grund.name()).arg(k, 0, 'f', 1);
    };
    QList<QWidget *> alle = flaeche->findChildren<QWidget *>();
    // Unlike maengel, the pane itself is checked too, e.g. a dialog's own label font.
    alle.prepend(flaeche);
    for (QWidget *w : std::as_const(alle)) {
        // The pane counts as visible even when it is not a child of itself.
        if ((w != flaeche && !w->isVisibleTo(flaeche)) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        bool imSichtfeld = false;
        // Widgets inside a scroll area are reached through their view's model in zeilenPruefen.
        // Those inside a combo box are judged through the combo box itself.
        for (QWidget *e = w->parentWidget(); e && e != flaeche; e = e->parentWidget())
            if (qobject_cast<QAbstractScrollArea *>(e) || qobject_cast<QComboBox *>(e))
                imSichtfeld = true;
        if (imSichtfeld)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            const QString t = l->text().trimmed();
            if (t.isEmpty())
                continue;
            schrift(l, l->font(), t);
            // Label contrast uses the label's foreground colour against the ground Kontrast::grund
            // works out for it.
            kontrast(l, l->palette().color(l->foregroundRole()), Kontrast::grund(l), t);
        } else if (auto *u = qobject_cast<Umbruchtaste *>(w)) {
            // An Umbruchtaste is judged by the font its caption was actually set in, which can
            // differ from the widget's own font.
            schrift(u, u->satz().schrift, u->text());
            fingerPruefen(u, u->height(), u->text(), m);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->text().isEmpty())
                continue;
            schrift(b, b->font(), b->text());
            // Check boxes and radio buttons draw their text straight on the pane, so only they get
            // a contrast test. A disabled one is left out, as its dimmed text is meant to look
            // dimmed.
            if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
                if (b->isEnabled())
                    kontrast(b, b->palette().color(b->foregroundRole()), Kontrast::grund(b), b->text());
            } else {
                // Push buttons and other plain buttons must be a finger high.
                fingerPruefen(b, b->height(), b->text(), m);
            }
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            schrift(e, e->font(), e->text());
            fingerPruefen(e, e->height(), QStringLiteral("Feld"), m);
            // A field whose text is wider than its room must have its cursor at 0, so that the
            // start shows. The 4 px allow for the frame's inner margin.
            if (e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width() - 4 && e->cursorPosition() != 0)
                m << QString("%1: \"%2\" zeigt nicht seinen Anfang").arg(wer(e), e->text());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            schrift(c, c->font(), c->currentText());
            fingerPruefen(c, c->height(), QStringLiteral("Auswahl"), m);
            // An editable combo box is held to the same rule through its line edit.
            if (QLineEdit *e = c->lineEdit(); e && e->fontMetrics().horizontalAdvance(e->text()) > e->width() - 4
                                              && e->cursorPosition() != 0)
                m << QString("%1: \"%2\" zeigt nicht seinen Anfang").arg(wer(c), e->text());
        } else if (auto *d = qobject_cast<QAbstractSpinBox *>(w)) {
            schrift(d, d->font(), d->text());
            fingerPruefen(d, d->height(), QStringLiteral("Feld"), m);
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            schrift(g, g->font(), g->title());
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            // Each tab is judged by its own rectangle's height and its own text.
            for (int i = 0; i < t->count(); ++i) {
                schrift(t, t->font(), t->tabText(i));
                fingerPruefen(t, t->tabRect(i).height(), t->tabText(i), m);
            }
        } else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
            zeilenPruefen(v, QModelIndex(), m);
            // Lists that can select get one contrast test: the highlighted text colour on the
            // highlight colour.
            if (v->selectionMode() != QAbstractItemView::NoSelection)
                kontrast(v, v->palette().color(QPalette::HighlightedText), v->palette().color(QPalette::Highlight),
                         QStringLiteral("ausgewählte Zeile"));
        }
    }
    return m;
}

// --- A menu as long as a real one: about eighty dishes and drinks on three main keys, names that
// differ only in their last word, three vintages, two sizes, "halb" and "ganz". -------------------

struct Seite {
    // Caption of the main key this page hangs under.
    QString haupttaste;
    // The dishes of the page, in key order, five to a row.
    QStringList gerichte;
};

// Builds the long test menu in memory as five pages. The first page has 25 entries (six
// Grauburgunder, two Riesling, seven drinks in two sizes, three spirits); the second 25 main
// dishes; the third 28 small dishes, soups and sweets; then two pages of four and two entries.
// Names repeat all but a vintage, size or last word.
QList<Seite> langeSpeisekarte()
{
    QStringList weine, hauptgerichte, kleines;
    // Three vintages times two sizes: six names alike up to their last figures.
    for (const QString &jahr : {QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2021")})
        for (const QString &menge : {QStringLiteral("0,2 l"), QStringLiteral("0,75 l")})
            weine << QStringLiteral("Grauburgunder Spätlese trocken, Weingut Karl Heinz Johner, Kaiserstuhl %1 – %2")
                         .arg(jahr, menge);
    for (const QString &jahr : {QStringLiteral("2020"), QStringLiteral("2022")})
        weine << QStringLiteral("Riesling Kabinett feinherb, Weingut Dr. Loosen, Mosel %1 – 0,2 l").arg(jahr);
    // Seven drinks in 0,2 l and 0,4 l, so each pair differs only in its last figure.
    for (const QString &getraenk : {QStringLiteral("Pils vom Fass"), QStringLiteral("Hefeweizen hell"),
                                    QStringLiteral("Radler naturtrüb"), QStringLiteral("Apfelschorle"),
                                    QStringLiteral("Mineralwasser spritzig"), QStringLiteral("Spezi"),
                                    QStringLiteral("Spätburgunder Weißherbst Qualitätswein trocken, Baden")})
        for (const QString &menge : {QStringLiteral("0,2 l"), QStringLiteral("0,4 l")})
            weine << getraenk + QLatin1Char(' ') + menge;
    weine << QStringLiteral("Obstler vom Bodensee 2 cl") << QStringLiteral("Obstler vom Bodensee 4 cl")
          << QStringLiteral("Kirschwasser aus dem Schwarzwald 40 %");
    // Four steaks that differ only in their side dish, the name's last word.
    for (const QString &beilage : {QStringLiteral("Pommes"), QStringLiteral("Spätzle"), QStringLiteral("Bratkartoffeln"),
                                   QStringLiteral("Kroketten")})
        hauptgerichte << QStringLiteral("Schweinerückensteak in Pfefferrahmsoße mit ") + beilage;
    // "halb" and "ganz" make two more pairs that differ only in their last word.
    for (const QString &teil : {QStringLiteral("halb"), QStringLiteral("ganz")})
        hauptgerichte << QStringLiteral("Wiener Schnitzel vom Kalb mit Kartoffel-Gurkensalat ") + teil
                      << QStringLiteral("Knuspriges Bauernhähnchen vom Grill ") + teil;
    for (const QString &gramm : {QStringLiteral("200 g"), QStringLiteral("300 g")})
        hauptgerichte << QStringLiteral("Rumpsteak %1 mit Kräuterbutter und Folienkartoffel").arg(gramm);
    for (const QString &stueck : {QStringLiteral("6 Stück"), QStringLiteral("8 Stück")})
        hauptgerichte << QStringLiteral("Nürnberger Rostbratwürstchen %1 mit Sauerkraut").arg(stueck);
    hauptgerichte << QStringLiteral("Rinderroulade mit Rotkohl und Klößen")
                  << QStringLiteral("Rinderroulade mit Rotkohl und Salzkartoffeln")
                  << QStringLiteral("Hirschgulasch mit Preiselbeeren & Petersilienkartoffeln")
                  << QStringLiteral("Käsespätzle mit Röstzwiebeln und Salat")
                  << QStringLiteral("Zander auf Rieslingkraut mit Petersilienkartoffeln")
                  << QStringLiteral("Forelle Müllerin Art mit Mandelbutter")
                  << QStringLiteral("Maultaschen in der Brühe")
                  << QStringLiteral("Maultaschen geschmälzt mit Kartoffelsalat")
                  << QStringLiteral("Brotzeitplatte für 2 Personen")
                  << QStringLiteral("Brotzeitplatte für 4 Personen")
                  << QStringLiteral("Schlachtplatte mit Blut- und Leberwurst")
                  << QStringLiteral("Gemüsepfanne mit Reis (vegetarisch)")
                  << QStringLiteral("Kinderschnitzel mit Pommes");
    for (const QString &teil : {QStringLiteral("halb"), QStringLiteral("ganz")})
        kleines << QStringLiteral("Kaiserschmarrn mit Apfelmus und Puderzucker ") + teil;
    kleines << QStringLiteral("Flammkuchen Elsässer Art") << QStringLiteral("Flammkuchen mit Lachs")
            << QStringLiteral("Flammkuchen vegetarisch") << QStringLiteral("Schwarzwälder Kirschtorte")
            << QStringLiteral("Apfelstrudel mit Vanilleeis und Sahne") << QStringLiteral("Käsekuchen nach Omas Rezept")
            << QStringLiteral("Kaffee Crema") << QStringLiteral("Cappuccino") << QStringLiteral("Latte Macchiato")
            << QStringLiteral("Espresso doppelt") << QStringLiteral("Heiße Schokolade mit Sahne")
            << QStringLiteral("Tagessuppe") << QStringLiteral("Flädlesuppe") << QStringLiteral("Leberknödelsuppe")
            << QStringLiteral("Gemischter Salat klein") << QStringLiteral("Gemischter Salat groß")
            << QStringLiteral("Brezel mit Butter") << QStringLiteral("Obazda mit Brezel und Radieserl")
            << QStringLiteral("Wurstsalat schwäbisch") << QStringLiteral("Wurstsalat Schweizer Art")
            << QStringLiteral("Eis Vanille 3 Kugeln") << QStringLiteral("Eis Schokolade 3 Kugeln")
            << QStringLiteral("Rote Grütze mit Vanillesoße") << QStringLiteral("Dampfnudel mit Vanillesoße")
            << QStringLiteral("Bienenstich") << QStringLiteral("Trockenbeerenauslese 0,1 l");
    // The fourth and fifth pages have long main-key captions with "&" and a dash, for the main-key
    // checks in artikeltastenLangeKarte.
    return {{QStringLiteral("Getränke und Weine"), weine},
            {QStringLiteral("Hauptgerichte"), hauptgerichte},
            {QStringLiteral("Kleines, Suppen & Süßes"), kleines},
            {QStringLiteral("Edelbrände, Liköre & Hausbrennerei"),
             {QStringLiteral("Tresterbrand vom Winzer 2 cl"), QStringLiteral("Tresterbrand vom Winzer 4 cl"),
              QStringLiteral("Hausgemachte Ingwer-Zitronengras-Limonade 0,33 l"),
              QStringLiteral("Hausgemachte Ingwer-Zitronengras-Limonade 0,5 l")}},
            {QStringLiteral("Bier vom Fass & Flaschenbiere \u2013 Kellerbier Zehnthof"),
             {QStringLiteral("Zehnthof Kellerbier vom Holzfass 0,3 l"), QStringLiteral("Zehnthof Kellerbier vom Holzfass 0,5 l")}}};
}

// Every dish with an article number, and a main key with its article keys per page, five to a row;
// the captions are the dishes' whole names, as older layouts have them.
void langeSpeisekarteAnlegen()
{
    // Writes the long menu into the database in one transaction: a goods group and a main key row
    // per page, an article per dish, and rows of five article keys.
    Datenbank &db = Datenbank::instanz();
    Transaktion t;
    // Article numbers start at 1001 and rise by one per dish in menu order;
    // artikeltastenLangeKarte counts the same way, so both must keep langeSpeisekarte's order.
    int plu = 1000;
    // ArtikelTasten's columns: the group, then for each of five slots a caption, its article
    // number and its colour.
    QStringList spalten = {QStringLiteral("WG")};
    for (int c = 1; c <= 5; ++c)
        spalten << QStringLiteral("SP%1").arg(c) << QStringLiteral("SP%1PLU").arg(c) << QStringLiteral("SP%1Farbe").arg(c);
    // New main keys go after the rows that already exist, so the seeded keys keep their places.
    int reihe = int(db.abfrage(QStringLiteral("SELECT COUNT(*) FROM WarengruppeTasten")).wert(0, 0).toLongLong());
    for (const Seite &s : langeSpeisekarte()) {
        db.ausfuehren(QStringLiteral("INSERT INTO Warengruppe (WG, IDWG, Stationsdrucker, Bondrucker) VALUES (?, 'Speise', "
                                     "'kein Drucker', 'Küchendrucker')"),
                      {s.haupttaste});
        // reihe is incremented before use, so with three rows present the first page takes row 4.
        db.ausfuehren(QStringLiteral("INSERT INTO WarengruppeTasten (WG, Tastenreihe) VALUES (?, ?)"), {s.haupttaste, ++reihe});
        QStringList nummern;
        for (const QString &g : s.gerichte) {
            nummern << QString::number(++plu);
            db.ausfuehren(QStringLiteral("INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, "
                                         "Stationsdrucker, Bondrucker) VALUES (?,?,'9,50','19',?,'Speisen',0,"
                                         "'kein Drucker','Küchendrucker')"),
                          {nummern.last(), g, s.haupttaste});
        }
        // One key row per five dishes, rounded up: 25 dishes make 5 rows, 28 make 6, and 2 make 1.
        for (qsizetype r = 0; r * 5 < s.gerichte.size(); ++r) {
            QVariantList werte = {s.haupttaste};
            QStringList fragen = {QStringLiteral("?")};
            for (qsizetype c = 0; c < 5; ++c) {
                const qsizetype i = r * 5 + c;
                // Slots past the last dish stay empty, with an empty caption and number and their
                // own colour value.
                const bool belegt = i < s.gerichte.size();
                werte << (belegt ? s.gerichte.at(i) : QString()) << (belegt ? nummern.at(i) : QString())
                      << qint64(belegt ? (c % 2 ? 0x00C0FFFF : 0x00804000) : 0x8000000F);
                fragen << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("?");
            }
            // The statement is built from the column list and as many placeholders, 16 in each.
            db.ausfuehren(QStringLiteral("INSERT INTO ArtikelTasten (%1) VALUES (%2)")
                              .arg(spalten.join(QLatin1Char(',')), fragen.join(QLatin1Char(','))),
                          werte);
        }
    }
    // Commit at the end: no page is half-written if an insert throws before it.
    t.commit();
}

// The article keys of a grid as a waiter reads them at arm's length: each caption at the row font
// or above, whole, or its start and its end with "…" between; no line under the number box or
// past the key; no two keys of the page reading alike.
QStringList tastenLesen(const QTableWidget *g, const QVector<QLineEdit *> &boxen)
{
    // Checks the article keys of a grid as a waiter would read them: font, completeness or a
    // visible ellipsis, what tells keys apart, lines inside the key and clear of the number boxes,
    // and no two keys that read alike.
    QStringList m;
    // Maps each key's shown lines, joined with newlines, to the text of the first key that showed
    // them.
    QHash<QString, QString> gelesen;
    for (int z = 0; z < g->rowCount(); ++z)
        for (int s = 1; s < g->columnCount(); ++s) {
            const QModelIndex x = g->model()->index(z, s);
            const QString text = x.data().toString();
            if (text.isEmpty())
                continue;
            const QString taste = QStringLiteral("Taste %1/%2 \"%3\"").arg(z).arg(s).arg(text);
            const Beschriftung::Satz satz = Tastenraster::tastenSatz(g, x);
            // A font below the row font is reported, but the key is still checked further.
            if (!Steuerelemente::lesbar(satz.schrift))
                m << taste + QStringLiteral(": %1 pt, unter der Zeilenschrift").arg(satz.schrift.pointSizeF());
            // A caption that lays out to no lines at all shows nothing, and the line checks below
            // would have nothing to test.
            if (satz.zeilen.isEmpty()) {
                m << taste + QStringLiteral(": leer");
                continue;
            }
            const QString letzte = satz.zeilen.last();
            const QStringList woerter = text.simplified().split(QLatin1Char(' '));
            // A caption that does not fit must be shortened, and its lines must contain an
            // ellipsis, so that the reader sees it goes on.
            if (!satz.passt && (!satz.gekuerzt || !satz.zeilen.join(QLatin1Char(' ')).contains(QChar(0x2026))))
                m << taste + QStringLiteral(": nicht ganz und ohne Zeichen, dass er weitergeht");
            // What tells it apart stays: its end, or every figure of it (a size, a vintage).
            bool figurenGanz = true;
            // Matches each figure with its decimal or thousands groups, e.g. "2019", "0,75" and
            // "1.250".
            static const QRegularExpression zahl(QStringLiteral("\\d+(?:[.,]\\d+)*"));
            // All figures of the text must appear somewhere in the shown lines for figurenGanz to
            // stay true.
            for (auto z = zahl.globalMatch(text); z.hasNext();)
                figurenGanz = figurenGanz && satz.zeilen.join(QLatin1Char(' ')).contains(z.next().captured());
            // A shortened caption fails only when it has lost both its ending (the last three
            // letters of its last word) and some figure. Keeping either one tells it from its
            // neighbours.
            if (!satz.passt && !letzte.endsWith(woerter.last().right(3)) && !figurenGanz)
                m << taste + QStringLiteral(": was sie unterscheidet, fehlt (%1)").arg(satz.zeilen.join(QLatin1Char('|')));
            // A caption that fits must show every letter, in order: blanks and hyphens are taken
            // out of both sides before comparing.
            if (satz.passt) {
                // A word broken at a syllable gets a hyphen.
                static const QRegularExpression blankUndStrich(QStringLiteral("[ -]"));
                QString gezeigt = satz.zeilen.join(QString());
                QString ganz = text.simplified();
                gezeigt.remove(blankUndStrich);
                ganz.remove(blankUndStrich);
                if (gezeigt != ganz)
                    m << taste + QStringLiteral(": zeigt \"%1\"").arg(satz.zeilen.join(QLatin1Char('|')));
            }
            // Every line inside the key, none under the number box.
            const QRect zelle = g->visualRect(x);
            // The text area inside the key, in viewport coordinates, as tastenPruefen uses it.
            const QRect flaeche = Tastenraster::tastenFlaeche(zelle);
            const QFontMetrics fm(satz.schrift);
            int y = flaeche.top() + (flaeche.height() - int(satz.zeilen.size()) * fm.height()) / 2;
            for (qsizetype i = 0; i < satz.zeilen.size(); ++i) {
                // Per-line rectangles from the layout, relative to the text area, are used only
                // when there is exactly one per line.
                QRect ort = satz.orte.size() == satz.zeilen.size() ? satz.orte.at(i).translated(flaeche.topLeft())
                                                                   : QRect(flaeche.left(), y, flaeche.width(), fm.height());
                y += fm.height();
                const int breite = fm.horizontalAdvance(satz.zeilen.at(i));
                // The ink is the line's own width, centred in its rectangle, one font height tall.
                const QRect tinte(ort.left() + (ort.width() - breite) / 2, ort.top(), breite, fm.height());
                // A line must lie inside the cell and be no wider than its rectangle.
                if (!zelle.contains(tinte) || breite > ort.width())
                    m << taste + QStringLiteral(": Zeile \"%1\" ragt aus der Taste").arg(satz.zeilen.at(i));
                for (const QLineEdit *b : boxen) {
                    // Hidden or empty number boxes cover nothing.
                    if (!b->isVisible() || b->text().isEmpty())
                        continue;
                    // The box's position is mapped from its parent into the grid's viewport, the
                    // coordinates visualRect uses.
                    const QRect kasten(g->viewport()->mapFrom(b->parentWidget(), b->pos()), b->size());
                    // The ink is shrunk by 1 px at top and bottom, so that a box just touching the
                    // line's edge does not count.
                    if (kasten.intersects(tinte.adjusted(0, 1, 0, -1)))
                        m << taste + QStringLiteral(": Zeile \"%1\" unter der Nummer %2").arg(satz.zeilen.at(i), b->text());
                }
            }
            // Keys are compared by their lines, not their full texts: two different dishes that
            // lay out to the same lines read alike.
            const QString liest = satz.zeilen.join(QLatin1Char('\n'));
            if (const auto gleich = gelesen.constFind(liest); gleich != gelesen.constEnd())
                m << taste + QStringLiteral(": liest sich wie \"%1\"").arg(*gleich);
            // The first text stays the reference: if a third key reads the same, it is also
            // compared with the first.
            gelesen.insert(liest, text);
        }
    return m;
}

} // namespace

// The layout tests. Every slot runs once per screen of initTestCase_data, each against a freshly
// built Kasse.
class TstLayout : public QObject
{
    Q_OBJECT

    Kasse *kasse = nullptr;

private slots:
    // Builds the register at the screen size of the current global data row before each test
    // function.
    void init()
    {
        QFETCH_GLOBAL(QSize, schirm);
        kasse = new Kasse(schirm);
    }
    // Deletes that register after each test, so no pane state carries over to the next test or
    // screen row.
    void cleanup()
    {
        delete kasse;
        kasse = nullptr;
    }

    // Runs once, before any row, setting up what the program sets up at start.
    void initTestCase()
    {
        // As the program starts.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Bericht::schriftenEinrichten();
        QVERIFY(Meldung::deutschEinrichten());
    }

    // Two screens, the smallest and a full HD one. Tests that only matter at the smallest skip the
    // other row.
    void initTestCase_data()
    {
        QTest::addColumn<QSize>("schirm");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    // The main window fills the screen, and the bottom bar is laid out from the screen height.
    void hauptfensterUndLeiste()
    {
        QFETCH_GLOBAL(QSize, schirm);
        MDIHauptmenu *m = kasse->fenster;
        QCOMPARE(m->size(), schirm);
        // The bar is one eighteenth of what its designed 660 twips (44 px) left free.
        NAHE(m->picLeisteUnten->height(), (schirm.height() - 44) / 18.0);
        QCOMPARE(m->picLeisteUnten->geometry().bottom(), schirm.height() - 1);
        QCOMPARE(m->picLeisteUnten->width(), schirm.width());
        // The menu image sits at the bar's left edge, as wide as 1212 twips and as high as the
        // bar.
        QCOMPARE(m->imgMenu->geometry(), QRect(0, 0, Lage::pixel(1212), m->picLeisteUnten->height()));
        const int b = m->picLeisteUnten->width();
        // Label positions are fractions of the bar width less half each label's width. At 1024 px:
        // waiter 204.8 − 27.5 = 177.3, date 512 − 26.5 = 485.5 (804 / 15 is 53 in integer
        // division), time 819.2 − 17.5 = 801.7.
        NAHE(m->lblKellner->x(), b / 5.0 - 55 / 2.0);
        NAHE(m->lblDatum->x(), b / 2.0 - 804 / 15 / 2.0);
        NAHE(m->lblZeit->x(), b * 4 / 5.0 - 528 / 15 / 2.0);
        QCOMPARE(m->lblDatum->y(), m->lblKellner->y());
    }

    void bestellschirm()
    {
        // The order screen's four panes, laid out in units of a sixtieth of the client height.
        MDIHauptmenu *m = kasse->fenster;
        // The client height above the bottom bar. At 768 px with a bar of about 40 px that is
        // about 728 px, so E is about 12.1 px.
        const double S = m->height() - m->picLeisteUnten->height(); // in pixels here
        const double W = m->width();
        const double E = S / 60;
        frmTisch *t = frmTisch::instanz();
        frmTastenMenu1 *m1 = frmTastenMenu1::instanz();
        frmSchnellwahltaste *p = frmSchnellwahltaste::instanz();
        frmTastenMenu2 *m2 = frmTastenMenu2::instanz();
        // The panes exist but are hidden until the order screen is shown.
        for (QWidget *w : {(QWidget *)t, (QWidget *)m1, (QWidget *)p, (QWidget *)m2})
            QVERIFY(w->isHidden());

        // Vertically E, 28E, 2E, 28E, E; horizontally E to E + 0.65 W, then to W - E.
        NAHE(t->y(), E);
        NAHE(t->height(), 28 * E);
        NAHE(p->y(), 31 * E);
        NAHE(p->y() + p->height(), 59 * E);
        NAHE(t->x(), E);
        // The table pane takes 0.65 of the width, e.g. about 666 px at 1024.
        NAHE(t->width(), 0.65 * W);
        QCOMPARE(p->x(), t->x());
        QCOMPARE(p->width(), t->width());
        QCOMPARE(m1->x(), t->x() + t->width());
        NAHE(m1->x() + m1->width(), W - E);
        // 25.2 E leaves 2.8 E below the function keys within the 28 E the table occupies.
        NAHE(m1->height(), 25.2 * E);
        QCOMPARE(m2->y(), p->y());
        // The keypad pane stands where the quick keys' row begins, with the function pane's size.
        QCOMPARE(m2->geometry().size(), m1->size());
        NAHE(t->dgrTisch->height(), 23 * E);
        NAHE(t->lblTischSumme->height(), 3 * E);

        // Function keys: four rows fill the pane with A around and between them.
        const double A1 = m1->width() / 40.0;
        const auto &k1 = m1->cmdTastenMenu1;
        NAHE(k1[0]->x(), A1);
        NAHE(k1[0]->y(), A1);
        // The key at index 6 stands in the last row: its bottom must be A above the pane's bottom.
        NAHE(k1[6]->y() + k1[6]->height(), m1->height() - A1);
        // Odd indexes 1, 3, 5 and 7 are the right-hand keys of the four rows, so each ends A
        // before the right edge.
        for (int i : {1, 3, 5, 7})
            NAHE(k1[i]->x() + k1[i]->width(), m1->width() - A1);
        // Left and right keys of a row split the width 0.4 to 0.6, less 1.5 A each. With A = w /
        // 40 that is (0.4 − 0.0375) / (0.6 − 0.0375) ≈ 0.644.
        NAHE(k1[6]->width() / double(k1[7]->width()), (0.4 * m1->width() - 1.5 * A1) / (0.6 * m1->width() - 1.5 * A1));
        QCOMPARE(k1[7]->y(), k1[6]->y());

        // Keypad: five rows and five columns with A between; Enter spans the last two rows.
        const double A2 = m2->width() / 40.0;
        const auto &k2 = m2->cmdTastenMenu2;
        NAHE(m2->txtPLU->x(), A2);
        NAHE(k2[0]->x() + k2[0]->width(), m2->width() - A2);
        NAHE(k2[4]->x() + k2[4]->width(), m2->width() - A2);
        NAHE(k2[12]->y() + k2[12]->height(), m2->height() - A2);
        // Enter starts in the row of key 11 and ends with key 12's bottom, so it spans two rows.
        QCOMPARE(k2[15]->y(), k2[11]->y());
        NAHE(k2[15]->y() + k2[15]->height(), k2[12]->y() + k2[12]->height());
        NAHE(k2[15]->x() + k2[15]->width(), m2->width() - A2);
        QCOMPARE(k2[15]->text(), QString("Enter"));
        // The key's "Tag" property carries 13, the character code of a carriage return.
        QCOMPARE(k2[15]->property("Tag").toString(), QString("13"));

        // Key panel: the grid takes the right three quarters, the scroll bar lies left of it.
        QWidget *pic = p->Picture1;
        // The grid starts a quarter of the way into the panel, and the scroll bar ends exactly
        // where the grid begins.
        NAHE(p->mshflgrdSchnellwahltaste->x(), 0.25 * pic->width());
        QCOMPARE(p->mshflgrdSchnellwahltaste->x() + p->mshflgrdSchnellwahltaste->width(), pic->width());
        QCOMPARE(p->VScroll1->x() + p->VScroll1->width(), p->mshflgrdSchnellwahltaste->x());
        // A main key is an eighth of the grid's height.
        NAHE(p->cmdWG.at(0)->height(), p->mshflgrdSchnellwahltaste->height() / 8.0);
        QVERIFY(p->MSHFlexGrid1->isHidden());
        // The key the captions are laid out for is this screen's key (less the grid line).
        QFETCH_GLOBAL(QSize, schirm);
        const QTableWidget *raster = p->mshflgrdSchnellwahltaste;
        // The grid's default sections less 1 px of grid line are the key size
        // Tastenraster::tasteBei reports for this screen.
        QCOMPARE(Tastenraster::tasteBei(schirm), QSize(raster->horizontalHeader()->defaultSectionSize() - 1,
                                                       raster->verticalHeader()->defaultSectionSize() - 1));

        // The picker lies exactly over the key panel, with a margin of height / 26.
        frmkarteAuswahl *ka = frmkarteAuswahl::instanz();
        // The menu picker is an alternative to the key panel and takes exactly its rectangle.
        QCOMPARE(ka->geometry(), p->geometry());
        // A margin of a 26th of the picker's height, around the tree and on the list's right.
        const double u = ka->height() / 26.0;
        NAHE(ka->TreeViewWarengruppe->x(), u);
        NAHE(ka->TreeViewWarengruppe->y(), u);
        NAHE(ka->TreeViewWarengruppe->y() + ka->TreeViewWarengruppe->height(), ka->height() - u);
        QCOMPARE(ka->ListViewArtikelgruppe->x(), ka->TreeViewWarengruppe->x() + ka->TreeViewWarengruppe->width());
        NAHE(ka->ListViewArtikelgruppe->x() + ka->ListViewArtikelgruppe->width(), ka->width() - u);
    }

    void raumplanUndLeiste()
    {
        // The room plan and the navigation panel share the client area.
        MDIHauptmenu *m = kasse->fenster;
        // Client height above the bottom bar, in whole pixels here; E is a sixtieth of it.
        const int S = m->height() - m->picLeisteUnten->height();
        const double E = S / 60.0;
        frmRaum *r = frmRaum::instanz();
        frmLink *l = frmLink::instanz();
        // The two panes fill the client area without gap or overlap.
        QCOMPARE(r->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(r->height(), S);
        // Room plan 0.9 of the width (about 922 px at 1024), the link panel the rest.
        NAHE(r->width(), 0.9 * m->width());
        QCOMPARE(l->x(), r->width());
        QCOMPARE(l->x() + l->width(), m->width());
        QCOMPARE(l->height(), S);

        // The top bar is 1.1 times the bottom bar's height, with the table field 0.8 of it and
        // vertically centred.
        NAHE(r->PicLeisteOben->height(), 1.1 * m->picLeisteUnten->height());
        QCOMPARE(r->PicLeisteOben->width(), r->width());
        QWidget *feld = r->txtTischauswahl;
        NAHE(feld->height(), 0.8 * r->PicLeisteOben->height());
        NAHE(feld->geometry().center().y(), r->PicLeisteOben->height() / 2.0);
        QCOMPARE(r->cmdkellnerAnmeldung->y(), feld->y());
        QCOMPARE(r->cmdkellnerAnmeldung->height(), feld->height());
        // "Abmelden" ends half its width (795 twips) before the right edge.
        NAHE(r->cmdkellnerAnmeldung->x() + r->cmdkellnerAnmeldung->width(), r->width() - 53);
        NAHE(r->imgLokal->x(), E);
        NAHE(r->imgLokal->x() + r->imgLokal->width(), r->width() - E);
        NAHE(r->imgLokal->y() + r->imgLokal->height(), S - E);

        // Navigation panel: headings and link templates.
        QWidget *pic = l->picOberflaeche;
        // The navigation heights are fractions of the panel background's inner height.
        const int innen = pic->contentsRect().height();
        // The background reaches 50 twips, 3.3 px at 15 twips per pixel, below the panel, which
        // maengel exempts.
        NAHE(pic->height(), l->height() + 50 / 15.0);
        NAHE(l->lblOberflaecheLink1->height(), innen / 30.0);
        QCOMPARE(l->lblOberflaecheLink1->font().pointSizeF(), 12.0);
        // 50 twips above the bottom by its designed height (22 px), higher when it is taller.
        NAHE(l->lblOberflaecheLink2->y(), innen - std::max(22, l->lblOberflaecheLink2->height()) - 50 / 15.0);
        // The first link of each list is a hidden template; its size is what the links are built
        // with.
        QToolButton *vorlage = l->cmdStationenLink.at(0);
        NAHE(vorlage->height(), innen / 10.0);
        NAHE(vorlage->width(), 0.8 * pic->contentsRect().width());
        QCOMPARE(vorlage->font().pointSizeF(), 9.0);
        QCOMPARE(l->cmdVerwaltungLink.at(0)->font().pointSizeF(), 10.0);
        QCOMPARE(l->cmdVerwaltungLink.at(0)->size(), vorlage->size());
        QVERIFY(vorlage->isHidden());

        // Link 1 starts at 0.1 of the inner height, each further one 1.5 link heights lower
        // (0.1, 0.25, 0.4 ...).
        QCOMPARE(l->cmdVerwaltungLink.size(), 7);
        for (const auto *links : {&l->cmdStationenLink, &l->cmdVerwaltungLink}) {
            // Link 1 is the first shown link; each further one starts 1.5 link heights below the
            // one before.
            NAHE(links->at(1)->y(), 0.1 * innen);
            for (int k = 2; k < links->size(); ++k)
                NAHE(links->at(k)->y(), links->at(k - 1)->y() + 1.5 * links->at(k - 1)->height());
        }
    }

    void verwaltungsseiten()
    {
        // The administration pages lie exactly over the room plan, their tab widget filling it.
        frmRaum *r = frmRaum::instanz();
        frmStationen *st = frmStationen::instanz();
        QCOMPARE(st->geometry(), r->geometry());
        QCOMPARE(st->SSTabStationen->geometry(), QRect(QPoint(0, 0), r->size()));
        QCOMPARE(st->SSTabStationen->Tab(), 0);
        // The station list starts below the tabs, at the tab height converted from twips by
        // Lage::pixel.
        QCOMPARE(st->ListViewStationen->y(), Lage::pixel(st->SSTabStationen->TabHeightTwips()));
        QCOMPARE(st->ListViewStationen->y() + st->ListViewStationen->height(), st->SSTabStationen->height());
        // The editor's room picture lies where the room plan's lies.
        QCOMPARE(in(st->picLokal, st->SSTabStationen), r->imgLokal->geometry());
        QCOMPARE(st->imgLokal->geometry(), QRect(QPoint(0, 0), st->picLokal->size()));

        frmSpeisekarte *sk = frmSpeisekarte::instanz();
        QCOMPARE(sk->geometry(), r->geometry());
        // The menu tree takes a third of the page.
        NAHE(sk->TreeViewWarengruppe->width(), sk->width() / 3.0);
        QCOMPARE(sk->TreeViewWarengruppe->height(), sk->height());
        QCOMPARE(sk->ListViewArtikelgruppe->x() + sk->ListViewArtikelgruppe->width(), sk->width());
    }

    // Every pane and dialog: every caption, header and value in full, every control inside.
    void allesLesbar()
    {
        // Walks through every pane and dialog with the long menu loaded and collects each layout
        // defect from maengel, failing once at the end with all of them printed.
        MDIHauptmenu *m = kasse->fenster;
        QStringList fehler;
        // Each check first runs pending events, so that a pane just shown or filled is laid out
        // before it is measured.
        const auto pruefen = [&](QWidget *w) {
            QCoreApplication::processEvents();
            fehler += maengel(w);
        };
        // The PIN pad is checked before login.
        pruefen(frmPin::instanz());
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        pruefen(m);
        // Loads the long menu, then settles a bill for table 2 in "Gastraum", so that reports and
        // lists below have long rows to show.
        LangeKarte::speisekarte();
        LangeKarte::abrechnen(1, QStringLiteral("Gastraum"), QStringLiteral("2"));

        // The administration column and its panes.
        frmLink *l = frmLink::instanz();
        // The second PIN dialog is checked from the answer callback while it is open. The callback
        // also answers it with the test installation's second PIN.
        Kasse::pin2Antworten({QString::fromLatin1(Testinstallation::Pin2)}, [&] { pruefen(frmPin2::offen()); });
        l->lblOberflaecheLink2_Click();
        pruefen(m);
        // The six administration links in turn, the main window checked after each.
        for (int i = 1; i <= 6; ++i) {
            l->VerwaltungLinkKlick(i);
            pruefen(m);
        }
        l->VerwaltungLinkKlick(1);
        QCoreApplication::processEvents();
        QTreeWidget *stationen = frmStationen::instanz()->ListViewStationen;
        // The three station columns share the viewport equally.
        for (int i = 0; i < 3; ++i)
            NAHE(stationen->columnWidth(i), stationen->viewport()->width() / 3.0);
        // The station editor's second tab is only laid out when shown; the first tab is restored
        // afterwards.
        frmStationen::instanz()->SSTabStationen->setTab(1);
        pruefen(m);
        frmStationen::instanz()->SSTabStationen->setTab(0);

        // Menu and key dialogs.
        frmSpeisekarte *sk = frmSpeisekarte::instanz();
        l->VerwaltungLinkKlick(3);
        sk->Warengruppe();
        sk->Artikelgruppe(LangeKarte::Gruppe);
        pruefen(m);
        // A group is selected first, so the new-dish and new-group dialogs open for that group.
        sk->TreeViewWarengruppe->setCurrentItem(sk->TreeViewWarengruppe->topLevelItem(0));
        QStringList gericht, gruppe;
        // Each dialog's Tab chain is recorded before it is closed by touch: ten presses for the
        // dish dialog, six for the group dialog.
        dialogPruefen(&fehler, "Gericht", [&] { sk->mnuNeuesGericht->trigger(); },
                      [&](QWidget *d) { gericht = tabKette(d, 10); });
        sk->TreeViewWarengruppe->setCurrentItem(sk->TreeViewWarengruppe->topLevelItem(0));
        dialogPruefen(&fehler, "Warengruppe", [&] { sk->mnuNeueWarengruppe->trigger(); },
                      [&](QWidget *d) { gruppe = tabKette(d, 6); });
        // The chain after ten presses returns to txtPLU, so the order holds all the way round.
        QCOMPARE(gericht, QStringList({"txtPLU", "txtGericht", "txtEPREIS", "txtMwSt", "cmdSpeichern", "cmdAbbrechen",
                                       "ComboBonDrucker", "ComboStationsDrucker", "Check1", "txtPLU"}));
        // The group dialog starts in its name: what is typed at once names the group.
        QCOMPARE(gruppe, QStringList({"txtWarengruppe", "cmdAbbrechen", "cmdSpeichern", "ComboStationsDrucker",
                                      "ComboBonDrucker", "txtWarengruppe"}));
        frmDirektwahltasteVerwaltung *dw = frmDirektwahltasteVerwaltung::instanz();
        l->VerwaltungLinkKlick(4);
        // The long menu's keys on the key layout page.
        dw->WahltastenAktualisieren(LangeKarte::Gruppe);
        pruefen(m);
        // The key dialog's search dialog is opened from inside the key dialog's check, so its own
        // check queues while the key dialog is still open.
        dialogPruefen(&fehler, "Taste", [&] { dw->mnuWahltasteBearbeiten->trigger(); }, [&](QWidget *d) {
            dialogPruefen(&fehler, "Suchen", [d] { d->findChild<QAbstractButton *>("cmdSuchen")->click(); });
        });
        dialogPruefen(&fehler, "Haupttaste", [&] { dw->mnuHaupttasteBearbeiten->trigger(); });

        // Staff card in both layouts, every rights page.
        for (bool alles : {false, true}) {
            auto *karte = new frmKellnerKartei(m);
            if (alles)
                karte->PositionierenUndEinrichtenUneingeschrenkt();
            else
                karte->PositionierenUndEinrichtenNurPersoenlicheDaten();
            karte->show();
            for (int s = 0; s < (alles ? 3 : 1); ++s) {
                karte->SSTab1->setTab(s);
                pruefen(karte);
            }
            // Touch-closing is checked before the card is deleted.
            beruehrtSchliessen(karte, &fehler);
            delete karte;
        }

        // Invoice overview and cancellation list with the settled long menu; neither reaches
        // over the status bar.
        const int leiste = m->picLeisteUnten->mapToGlobal(QPoint(0, 0)).y();
        {
            frmRechnungsuebersicht d(m);
            d.show();
            pruefen(&d);
            beruehrtSchliessen(&d, &fehler);
            // The reports page's date range frames the day of the seeded cancellations, which the
            // cancellation list reads.
            frmBerichte::instanz()->DTPickerStartdatum->setDate(QDate(2026, 12, 14));
            frmBerichte::instanz()->DTPickerEnddatum->setDate(QDate(2026, 12, 14));
            frmStornobericht s(frmBerichte::instanz());
            s.show();
            // The cancellation list must have one row per cancelled item of the long menu before
            // its names are judged.
            QCOMPARE(s.DataGrid1->zeilen(), int(LangeKarte::posten().size()));
            pruefen(&s);
            // The cancellation list's dish column is held to its share and break rules as in the
            // checkout.
            namenZwischenWoertern(s.DataGrid1->tabelle, QStringLiteral("Stornobericht"), QStringLiteral("Gericht"), fehler);
            QVERIFY(s.geometry().bottom() < leiste);
            beruehrtSchliessen(&s, &fehler);
        }
        // A report's preview, from the reports page.
        l->VerwaltungLinkKlick(6);
        QVERIFY(frmBerichte::instanz()->isVisible());
        // The calendars of the report page and the invoice overview show whole day names.
        {
            frmRechnungsuebersicht d(m);
            d.show();
            for (QDateEdit *e : {frmBerichte::instanz()->DTPickerStartdatum, d.DTPickerVon}) {
                // Clicking 4 px from the right edge, in the drop-down arrow area, opens the
                // calendar popup.
                QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
                QCalendarWidget *k = e->calendarWidget();
                // QTRY_VERIFY waits, running events, until the popup has shown.
                QTRY_VERIFY(k->isVisible());
                const auto *t = k->findChild<QTableView *>();
                QVERIFY(t);
                // Room a day name needs beyond its text: the focus frame's margin plus 1 px, on
                // both sides.
                const int rand = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
                // Row 0 of the calendar's table holds the day names; each must fit its cell in the
                // cell's own font.
                for (int c = 0; c < t->model()->columnCount(); ++c) {
                    const QModelIndex x = t->model()->index(0, c);
                    const QString tag = x.data().toString();
                    const QFont f = x.data(Qt::FontRole).isValid() ? x.data(Qt::FontRole).value<QFont>() : t->font();
                    if (textBreite(QFontMetrics(f), tag) + rand > t->visualRect(x).width())
                        fehler << QString("%1: Kalender \"%2\" braucht %3, hat %4")
                                      .arg(wer(e), tag).arg(textBreite(QFontMetrics(f), tag) + rand).arg(t->visualRect(x).width());
                }
                // The popup is a window of its own and is hidden directly, not closed by touch.
                k->window()->hide();
            }
        }
        // The preview is opened from its report call and must end above the bottom bar.
        dialogPruefen(&fehler, "Vorschau",
                      [] { ReportKellnerBericht::instanz().BerichtAlleKellner(QDate(2026, 12, 14), QDate(2026, 12, 14)); },
                      [&](QWidget *d) {
                          if (d->geometry().bottom() >= leiste)
                              fehler << QStringLiteral("Vorschau verdeckt die Leiste");
                      });

        // Order screen with the long menu: the longest names, the largest figures, its keys.
        l->lblOberflaecheLink1_Click();
        // Books the long menu onto table 1 and keeps the line IDs; the extras dialog below opens
        // for the second line.
        const QList<qint64> ids = LangeKarte::buchen("OffeneTische", "Gastraum", "1");
        Kasse::tischOeffnen("1");
        {
            // The long menu's main key pressed: its article keys with their PLU boxes.
            frmSchnellwahltaste *p = frmSchnellwahltaste::instanz();
            // Deletes every box in Text1 but the first before the grid is filled for the long
            // menu's group. The boxes left afterwards are the ones the later checks measure
            // captions against.
            while (p->Text1.size() > 1)
                delete p->Text1.takeLast();
            p->TabelleArtikelTasten(LangeKarte::Gruppe);
            p->FarbeAblesen(LangeKarte::Gruppe);
        }
        pruefen(m);
        mdlDatenbanken::TischAnzeigen("1", "Alt");
        pruefen(m);
        frmkarteAuswahl *ka = frmkarteAuswahl::instanz();
        // The picker replaces the key panel on the same rectangle, so the panel is hidden first.
        frmSchnellwahltaste::instanz()->hide();
        ka->show();
        pruefen(m);
        // No header before a group is chosen; then PLU W/8, Gericht W/2, E-Preis W/6 as designed.
        QVERIFY(ka->ListViewArtikelgruppe->isHeaderHidden());
        QTreeWidgetItem *g = ka->TreeViewWarengruppe->topLevelItem(0);
        QVERIFY(g);
        // Selects a first group: its first child when it has one, else itself. So the list is
        // measured with another group's items before the long menu's.
        ka->Artikelgruppe(g->childCount() ? g->child(0)->text(0) : g->text(0));
        pruefen(m);
        ka->Artikelgruppe(LangeKarte::Gruppe);
        pruefen(m);
        QVERIFY(!ka->ListViewArtikelgruppe->isHeaderHidden());
        QVERIFY(ka->ListViewArtikelgruppe->topLevelItemCount() > 0);
        // Prices stand right-aligned under their header.
        QCOMPARE(ka->ListViewArtikelgruppe->topLevelItem(0)->textAlignment(2) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        {
            frmExtra extras(ids.at(1), ids.at(1), m);
            extras.show();
            pruefen(&extras);
            beruehrtSchliessen(&extras, &fehler);
            frmGutscheinTasten gutschein(m);
            gutschein.show();
            pruefen(&gutschein);
            beruehrtSchliessen(&gutschein, &fehler);
        }
        // The quantity keypad is the modal dialog frmTastenBasis::Fragen opens.
        dialogPruefen(&fehler, "Zahlenblock", [] { frmTastenBasis::Fragen(QStringLiteral("Menge")); });
        {
            // The transfer to a free table, with the long menu on the left.
            Zahlenblock::antworten({QStringLiteral("3")});
            frmTischUmbuchen umbuchen(m);
            QVERIFY(umbuchen.geoeffnet());
            umbuchen.show();
            pruefen(&umbuchen);
            beruehrtSchliessen(&umbuchen, &fehler);
        }
        // The checkout moves every line to the bill and pays with a voucher whose 20-digit number
        // comes from the scripted answers. The dialog is then measured in that state.
        dialogPruefen(&fehler, "Total", [&] { frmTotal::Zeigen(m); }, [](QWidget *d) {
            // Every line on the bill, paid with a voucher of a long number.
            d->findChild<QAbstractButton *>("cmdAllesNachRechts")->click();
            Meldung::skriptAntworten({QStringLiteral("12345678901234567890"), QStringLiteral("10")});
            qobject_cast<frmTotal *>(d)->Option1.at(2)->click();
        });

        // The main window is checked several times, so the same defect would otherwise appear
        // several times.
        fehler.removeDuplicates();
        for (const QString &f : std::as_const(fehler))
            qWarning("%s", qPrintable(f));
        // Fails once with the defect count; the defects themselves are in the warnings above.
        QVERIFY2(fehler.isEmpty(), qPrintable(QString("%1 Mängel").arg(fehler.size())));
    }


    // The reports page, the cancellation list, the staff card, the voucher pad, the MENU and the
    // menu picker at 1024x768 with the long menu and two long waiters' names.
    void weitereSchirmeLesbar()
    {
        // Runs at 1024x768 only, the screen with the least room.
        QFETCH_GLOBAL(QSize, schirm);
        if (schirm != QSize(1024, 768))
            QSKIP("at the smallest screen");
        MDIHauptmenu *m = kasse->fenster;
        QStringList fehler;
        const auto pruefen = [&](QWidget *w) {
            QCoreApplication::processEvents();
            // Unlike allesLesbar, every check here is readability: font size, contrast and finger
            // size through unlesbar.
            fehler += unlesbar(w);
        };
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        LangeKarte::speisekarte();
        // Adds the long waiter's name to the staff list, for the drop-down and the staff card.
        LangeKarte::kellner();
        LangeKarte::abrechnen(1, QStringLiteral("Gastraum"), QStringLiteral("2"));
        // A goods group with a long name, for the picker's tree and the report pages.
        const QString weine = QStringLiteral("Weine vom Kaiserstuhl, aus der Pfalz und von der Mosel");
        Datenbank::instanz().ausfuehren(
            QStringLiteral("INSERT INTO Warengruppe (WG, IDWG, Stationsdrucker, Bondrucker) VALUES (?, 'Getränke', "
                           "'kein Drucker', 'Thekendrucker')"),
            {weine});

        // The MENU: every entry a finger high.
        m->mnuMENU->popup(QPoint(0, 0));
        QTRY_VERIFY(m->mnuMENU->isVisible());
        for (QAction *a : m->mnuMENU->actions())
            if (!a->isSeparator())
                fingerPruefen(m->mnuMENU, m->mnuMENU->actionGeometry(a).height(), a->text(), fehler);
        m->mnuMENU->hide();

        frmLink *l = frmLink::instanz();
        Kasse::pin2Antworten({QString::fromLatin1(Testinstallation::Pin2)});
        l->lblOberflaecheLink2_Click();

        // The reports page with every report's keys; a long waiter chosen from the drop-down.
        l->VerwaltungLinkKlick(6);
        frmBerichte *b = frmBerichte::instanz();
        // Fills the waiter drop-down before the three report layouts are shown.
        b->ComboKellnerfuelen();
        for (const QString &bericht : {QStringLiteral("Umsatzbericht"), QStringLiteral("Stornobericht"),
                                       QStringLiteral("Kellnerbericht")}) {
            // Each report kind lays out its own keys on the page, so the page is checked once per
            // report.
            b->VorschauDefinieren(bericht);
            pruefen(b);
        }
        QComboBox *c = b->ComboKellner;
        c->showPopup();
        QAbstractItemView *v = c->view();
        QTRY_VERIFY(v->isVisible());
        // The popup list lives in its own window, which is checked as a whole.
        pruefen(v->window());
        const QModelIndex lang = v->model()->index(c->findText(LangeKarte::Kellner), 0);
        QVERIFY(lang.isValid());
        // Scrolls the long name into view before its width is compared with its row.
        v->scrollTo(lang);
        if (v->fontMetrics().horizontalAdvance(LangeKarte::Kellner) > v->visualRect(lang).width())
            fehler << QString("Kellnerauswahl: \"%1\" nicht ganz").arg(LangeKarte::Kellner);
        // Chosen by key: a click right after the list opened is ignored as a slip.
        v->setCurrentIndex(lang);
        QTest::keyClick(v, Qt::Key_Return);
        QTRY_VERIFY(!v->isVisible());
        // The chosen long name must be what the closed drop-down shows.
        QCOMPARE(c->currentText(), LangeKarte::Kellner);
        pruefen(b);
        dialogPruefen(&fehler, "Vorschau",
                      [] { ReportKellnerBericht::instanz().BerichtAlleKellner(QDate(2026, 12, 14), QDate(2026, 12, 14)); },
                      [&](QWidget *d) { fehler += unlesbar(d); });
        {
            b->DTPickerStartdatum->setDate(QDate(2026, 12, 14));
            b->DTPickerEnddatum->setDate(QDate(2026, 12, 14));
            frmStornobericht s(b);
            s.show();
            pruefen(&s);
        }

        // The staff card of a long name, town, street and e-mail in both layouts, every rights page.
        // The navigation panel's headings; the dish and key dialogs with a long name, its start in view.
        pruefen(l);
        frmSpeisekarte *sk = frmSpeisekarte::instanz();
        l->VerwaltungLinkKlick(3);
        sk->Warengruppe();
        sk->TreeViewWarengruppe->setCurrentItem(sk->TreeViewWarengruppe->topLevelItem(0));
        dialogPruefen(&fehler, "Gericht", [&] { sk->mnuNeuesGericht->trigger(); }, [&](QWidget *d) {
            // The dish name is set long and the cursor put at 0, so that unlesbar's start-of-text
            // test sees the field as a user leaves it.
            d->findChild<QLineEdit *>("txtGericht")->setText(LangeKarte::Fruehstueck);
            d->findChild<QLineEdit *>("txtGericht")->setCursorPosition(0);
            fehler += unlesbar(d);
        });
        frmDirektwahltasteVerwaltung *dw = frmDirektwahltasteVerwaltung::instanz();
        l->VerwaltungLinkKlick(4);
        dw->WahltastenAktualisieren(LangeKarte::Gruppe);
        dialogPruefen(&fehler, "Taste", [&] { dw->mnuWahltasteBearbeiten->trigger(); }, [&](QWidget *d) {
            auto *taste = qobject_cast<frmArtikelgruppetaste *>(d);
            // An article number is entered and the arrow key pressed, so that the dialog proposes
            // a caption; the proposal must fit the key.
            taste->txtPLUSpeisekarte->setText(QStringLiteral("99999999"));
            taste->cmdPfeil->click();
            // The proposal stands whole on the key; the whole name typed does not, and says so.
            const QString vorschlag = taste->txtGerichtWahltaste->text();
            if (!taste->lblPasst->text().startsWith(QStringLiteral("Steht ganz")))
                fehler << QStringLiteral("Vorschlag \"%1\" passt nicht").arg(vorschlag);
            fehler += unlesbar(d);
            // Typing the whole long name must flip the hint to its "does not fit" wording.
            taste->txtGerichtWahltaste->setText(LangeKarte::Fruehstueck);
            if (!taste->lblPasst->text().startsWith(QStringLiteral("Passt nicht")))
                fehler << QStringLiteral("zu langer Text ohne Hinweis");
            taste->txtGerichtWahltaste->setCursorPosition(0);
            fehler += unlesbar(d);
        });

        l->VerwaltungLinkKlick(2);
        frmKellner *k = frmKellner::instanz();
        // Exactly one staff entry carries the long name, and it is made current so the card opens
        // on it.
        const QList<QTreeWidgetItem *> treffer = k->ListViewKellner->findItems(LangeKarte::Kellner, Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        k->ListViewKellner->setCurrentItem(treffer.first());
        for (bool alles : {false, true}) {
            frmKellnerKartei karte(m);
            if (alles) {
                karte.PositionierenUndEinrichtenUneingeschrenkt();
                karte.MitarbeiterBearbeitenUneingeschrenktZeigen();
            } else {
                karte.PositionierenUndEinrichtenNurPersoenlicheDaten();
                karte.MitarbeiterBearbeitenNurPersoenlicheDatenZeigen();
            }
            karte.show();
            // The long town name must reach the field unchanged before the card is measured.
            QCOMPARE(karte.txtOrt->text(), QStringLiteral("Sankt Georgen im Schwarzwald-Oberkirnach"));
            for (int s = 0; s < (alles ? 3 : 1); ++s) {
                karte.SSTab1->setTab(s);
                pruefen(&karte);
            }
        }

        // The order screen: the menu picker with the long groups, the voucher pad.
        l->lblOberflaecheLink1_Click();
        Kasse::tischOeffnen("1");
        frmkarteAuswahl *ka = frmkarteAuswahl::instanz();
        ka->Warengruppe();
        frmSchnellwahltaste::instanz()->hide();
        ka->show();
        // Expands the whole tree, so that every group row, long ones included, is in view and
        // measured.
        ka->TreeViewWarengruppe->expandAll();
        ka->Artikelgruppe(LangeKarte::Gruppe);
        pruefen(ka);
        {
            frmGutscheinTasten gutschein(m);
            gutschein.show();
            pruefen(&gutschein);
        }
        // The checkout: its headings and totals, its lists' selected rows.
        LangeKarte::buchen("OffeneTische", "Gastraum", "1");
        dialogPruefen(&fehler, "Total", [&] { frmTotal::Zeigen(m); }, [&](QWidget *d) {
            d->findChild<QAbstractButton *>("cmdAllesNachRechts")->click();
            fehler += unlesbar(d);
        });

        fehler.removeDuplicates();
        for (const QString &f : std::as_const(fehler))
            qWarning("%s", qPrintable(f));
        QVERIFY2(fehler.isEmpty(), qPrintable(QString("%1 Mängel").arg(fehler.size())));
    }

    // The article keys of a long menu at 1024x768, on the order screen and on the key layout
    // page, and the captions the page proposes for them.
    void artikeltastenLangeKarte()
    {
        QFETCH_GLOBAL(QSize, schirm);
        if (schirm != QSize(1024, 768))
            QSKIP("at the smallest screen");
        // Checks the long menu's article keys on the order screen and on the key layout page, and
        // the captions the key dialog would propose for each dish.
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        // Writes the long menu with article numbers from 1001 upward, so the local plu counter
        // below matches.
        langeSpeisekarteAnlegen();
        frmSchnellwahltaste *p = frmSchnellwahltaste::instanz();
        // Rebuilds the main keys from the database, so the new pages have keys.
        p->WGFuehlen();
        Kasse::tischOeffnen("1");
        QStringList fehler;
        int plu = 1000;
        for (const Seite &s : langeSpeisekarte()) {
            // Deletes every box in Text1 but the first before each page is filled.
            while (p->Text1.size() > 1)
                delete p->Text1.takeLast();
            p->TabelleArtikelTasten(s.haupttaste);
            p->FarbeAblesen(s.haupttaste);
            QCoreApplication::processEvents();
            QTableWidget *g = p->mshflgrdSchnellwahltaste;
            // What the key layout page takes for the smallest key is this screen's key.
            QCOMPARE(Tastenraster::kleinsteTaste(), g->visualRect(g->model()->index(0, 1)).size());
            for (const QString &f : tastenLesen(g, p->Text1))
                fehler << s.haupttaste + QStringLiteral(" (Bestellung): ") + f;
            QHash<QString, QString> vorschlaege;
            for (const QString &gericht : s.gerichte) {
                // The same numbering as langeSpeisekarteAnlegen: the first dish of the first page
                // gets 1001.
                const QString nummer = QString::number(++plu);
                // As the key dialog proposes it: told from the other dishes of the main key.
                QStringList andere = s.gerichte;
                // The other dishes of the page are passed, so the proposal can tell this dish from
                // them.
                andere.removeOne(gericht);
                const QString v = Tastenraster::vorschlag(gericht, nummer, andere);
                const Beschriftung::Satz satz = Tastenraster::aufKleinsterTaste(v, nummer);
                // A proposal must fit the smallest key whole, not shortened.
                if (!satz.passt)
                    fehler << QStringLiteral("Vorschlag \"%1\" für \"%2\" passt nicht").arg(v, gericht);
                const QString liest = satz.zeilen.join(QLatin1Char('\n'));
                // Two proposals of one page that lay out to the same lines are reported with both
                // dishes.
                if (vorschlaege.contains(liest))
                    fehler << QStringLiteral("Vorschlag \"%1\" für \"%2\" wie für \"%3\"").arg(v, gericht, vorschlaege.value(liest));
                vorschlaege.insert(liest, gericht);
            }
        }
        // The main keys: at the row font, whole or marked, keeping their last word ("&" is no figure).
        for (QPushButton *t : std::as_const(p->cmdWG))
            if (auto *u = qobject_cast<Umbruchtaste *>(t)) {
                const Beschriftung::Satz satz = u->satz();
                if (!Steuerelemente::lesbar(satz.schrift) || (!satz.passt && !satz.gekuerzt))
                    fehler << QStringLiteral("Haupttaste \"%1\": %2 pt").arg(u->text()).arg(satz.schrift.pointSizeF());
                // Hyphens and blanks are removed, so that a last word broken over two lines still
                // counts as shown.
                const QString gezeigt = satz.zeilen.join(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
                // The last word of the caption must end the shown text. For "Kleines, Suppen &
                // Süßes" the key must end in "Süßes", even when middle words are left out.
                if (!gezeigt.endsWith(u->text().split(QLatin1Char(' ')).last()))
                    fehler << QStringLiteral("Haupttaste \"%1\" zeigt \"%2\"").arg(u->text(), satz.zeilen.join(QLatin1Char('|')));
                // Where words are left out, no "&", dash or preposition leads into the gap, and no
                // sign stands alone between two marks.
                static const QRegularExpression insLeere(
                    QStringLiteral("(^| )(&|und|vom|von|mit|\u2013|-) \u2026|\u2026 (&|\u2013|-) \u2026"));
                // Catches "mit …" or "& …" leading into a gap, and a lone sign between two
                // ellipses such as "… & …".
                if (insLeere.match(satz.zeilen.join(QLatin1Char(' '))).hasMatch())
                    fehler << QStringLiteral("Haupttaste \"%1\" zeigt \"%2\"").arg(u->text(), satz.zeilen.join(QLatin1Char('|')));
            }

        // The key layout page shows each key as it will stand there.
        Kasse::pin2Antworten({QString::fromLatin1(Testinstallation::Pin2)});
        frmLink::instanz()->lblOberflaecheLink2_Click();
        frmLink::instanz()->VerwaltungLinkKlick(4);
        frmDirektwahltasteVerwaltung *dw = frmDirektwahltasteVerwaltung::instanz();
        for (const Seite &s : langeSpeisekarte()) {
            dw->WahltastenAktualisieren(s.haupttaste);
            QCoreApplication::processEvents();
            // The layout page's grid and its own number boxes, measured as on the order screen.
            for (const QString &f : tastenLesen(dw->mshflgrdSchnellwahltaste, dw->Text1))
                fehler << s.haupttaste + QStringLiteral(" (Verwaltung): ") + f;
            // Index 0 is the first box and is not checked; every further box with a number must
            // have readable contrast.
            for (int i = 1; i < dw->Text1.size(); ++i) {
                QLineEdit *b = dw->Text1.at(i);
                // Compares the Disabled text and base colours, the pair a disabled line edit draws
                // with.
                if (!b->text().isEmpty() && Kontrast::verhaeltnis(b->palette().color(QPalette::Disabled, QPalette::Text),
                                                                  b->palette().color(QPalette::Disabled, QPalette::Base)) < 4.5)
                    fehler << QStringLiteral("Nummer %1 auf der Verwaltungsseite zu blass").arg(b->text());
            }
        }
        fehler.removeDuplicates();
        for (const QString &f : std::as_const(fehler))
            qWarning("%s", qPrintable(f));
        QVERIFY2(fehler.isEmpty(), qPrintable(QString("%1 Mängel").arg(fehler.size())));
    }

    // The checkout's items with seven-digit article numbers and four-digit prices: the names get
    // their share of the list, the figures stand whole, and a name breaks inside a word only where
    // no other column has room to give.
    void kasseNamenMitLangenNummern()
    {
        // Seeds table 7 with items whose seven-digit numbers and four-digit prices are wide, then
        // checks the checkout's two grids and the cancellation list for the dish column's share
        // and for where names break.
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        // Four long names, each with a compound word: the break rules in namenZwischenWoertern can
        // only pass when a break inside a word is unavoidable.
        const QStringList namen = {QStringLiteral("Wildschweinrückenmedaillons mit Preiselbeeren"),
                                   QStringLiteral("Trockenbeerenauslese Rheinhessen 0,1 l"),
                                   QStringLiteral("Thüringer Kartoffelklößen mit Rotkohl"),
                                   QStringLiteral("Fischstäbchen (4 Stück) mit Kartoffelsalat")};
        Datenbank &db = Datenbank::instanz();
        // Ten lines: one line each they would stand without a scroll bar, grown to two they need it.
        for (qsizetype i = 0; i < 10; ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO OffeneTische (Kellner, Station, Tisch, TischDetails, Stationsdrucker, "
                                         "Bondrucker, IDWG, WG, PLU, PLU_ID, Menge, Menge_Text, Gericht, EPREIS, GPREIS, "
                                         "Extra, Kommentar, Datum, Zeit) VALUES ('Chef', 'Gastraum', '7', 'Alt', "
                                         "'kein Drucker', 'Küchendrucker', 'Speisen', 'Wild', ?, ?, 2, '2x', ?, "
                                         "'2450,00', '4900,00', 'Nein', 'Nein', '2026-12-14', '11:00:00')"),
                          {QString::number(4711001 + i), QString::number(4711001 + i), namen.at(i % namen.size())});
        Kasse::tischOeffnen("7");
        QStringList fehler;
        dialogPruefen(&fehler, "Total", [&] { frmTotal::Zeigen(kasse->fenster); },
                      [&](QWidget *d) {
            // Events run twice, so that work queued by the first round, such as a relayout after a
            // scroll bar appears, is done before measuring.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            // Both grids are checked by name: the open lines and the bill.
            for (const char *name : {"DataGrid1", "DataGrid2"})
                namenZwischenWoertern(d->findChild<Datengitter *>(QLatin1String(name))->tabelle, QLatin1String(name),
                                      QStringLiteral("Gericht"), fehler);
        });
        // Their cancellations, booked by a waiter of a double name: the cancellation list.
        for (qsizetype i = 0; i < namen.size(); ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO Stornos (Kellner, Station, Tisch, TischDetails, Stationsdrucker, "
                                         "Bondrucker, IDWG, WG, PLU, PLU_ID, Menge, Menge_Text, Gericht, EPREIS, GPREIS, "
                                         "Extra, Kommentar, Datum, Zeit) VALUES ('Kesselheimer-Würzgartner', 'Gastraum', "
                                         "'7', 'Alt', 'kein Drucker', 'Küchendrucker', 'Speisen', 'Wild', ?, ?, -2, '-2x', ?, "
                                         "'2450,00', '-4900,00', 'Nein', 'Nein', '2026-12-14', '11:00:00')"),
                          {QString::number(4711001 + i), QString::number(4711001 + i), namen.at(i)});
        frmBerichte::instanz()->DTPickerStartdatum->setDate(QDate(2026, 12, 14));
        frmBerichte::instanz()->DTPickerEnddatum->setDate(QDate(2026, 12, 14));
        {
            frmStornobericht st(frmBerichte::instanz());
            st.show();
            QCoreApplication::processEvents();
            // The list must have one row per cancelled name before its widths are judged.
            QCOMPARE(st.DataGrid1->zeilen(), int(namen.size()));
            QCoreApplication::processEvents();
            namenZwischenWoertern(st.DataGrid1->tabelle, QStringLiteral("Stornobericht"), QStringLiteral("Gericht"), fehler);
        }
        for (const QString &f : std::as_const(fehler))
            qWarning("%s", qPrintable(f));
        QVERIFY2(fehler.isEmpty(), qPrintable(QString("%1 Mängel").arg(fehler.size())));
    }

    // Two dishes that read alike: the key dialog's proposals and the order screen's keys at
    // 1024x768 (the real grid's key, checked above) tell them apart, each names its dish, and no
    // caption ends on a word that leads nowhere.
    void aehnlicheGerichte_data()
    {
        // Each row gives two similar dish names, the word that names the dish, the words that tell
        // them apart, and optional further keys sharing the screen.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("gericht");
        // The words that tell the two apart.
        QTest::addColumn<QString>("merkmalA");
        QTest::addColumn<QString>("merkmalB");
        // Further keys of the screen, as like them (none: the two alone).
        QTest::addColumn<QStringList>("weitere");
        // Vintage is the only difference, near the end.
        QTest::newRow("Jahrgang") << "Riesling Spätlese trocken Weingut Kesselheim 2019 0,75 l"
                                  << "Riesling Spätlese trocken Weingut Kesselheim 2020 0,75 l" << "Riesling"
                                  << "2019" << "2020" << QStringList();
        QTest::newRow("Größe") << "Rumpsteak 250 g mit Kräuterbutter und Pommes frites"
                               << "Rumpsteak 350 g mit Kräuterbutter und Pommes frites" << "Rumpsteak"
                               << "250" << "350" << QStringList();
        // The same start and end, differing in the middle word.
        QTest::newRow("Anfang und Ende gleich") << "Schnitzel vom Schwein mit Bratkartoffeln"
                                                << "Schnitzel vom Kalb mit Bratkartoffeln" << "Schnitzel"
                                                << "Schwein" << "Kalb" << QStringList();
        QTest::newRow("Marke") << "Salatteller \u201EMoselterrasse\u201C mit kleiner Portion Hähnchenbrust"
                               << "Salatteller \u201EMoselterrasse\u201C mit großer Portion Hähnchenbrust" << "Salatteller"
                               << "kleiner" << "großer" << QStringList();
        QTest::newRow("Stück in Klammern") << "Kinderteller (4 Stück Fischstäbchen mit Kartoffelpüree)"
                                           << "Kinderteller (6 Stück Fischstäbchen mit Kartoffelpüree)" << "Kinderteller"
                                           << "4" << "6" << QStringList();
        // One long compound word starts both names, leaving little room for the difference.
        QTest::newRow("langes Wort") << "Schweinshaxenportion mit Sauerkraut"
                                     << "Schweinshaxenportion mit Rotkohl" << "Schweinshaxenportion"
                                     << "Sauerkraut" << "Rotkohl" << QStringList();
        QTest::newRow("Personen") << "Spanferkel für 20 Personen, nur auf Vorbestellung"
                                  << "Spanferkel für 40 Personen, nur auf Vorbestellung" << "Spanferkel"
                                  << "20" << "40" << QStringList();
        QTest::newRow("Beiwort vorn") << "Hausgemachter Apfelstrudel mit Vanilleeis & Sahne"
                                      << "Hausgemachter Apfelstrudel mit Vanillesoße & Sahne" << "Apfelstrudel"
                                      << "Vanilleeis" << "Vanillesoße" << QStringList();
        QTest::newRow("Portion am Ende") << "Rheinischer Sauerbraten mit Rotkohl und Klößen, kleine Portion"
                                         << "Rheinischer Sauerbraten mit Rotkohl und Klößen, große Portion" << "Sauerbraten"
                                         << "kleine" << "große" << QStringList();
        QTest::newRow("Marke aus zwei Wörtern") << "Spätburgunder Rotwein \u201EAlte Reben\u201C 2018 0,2 l"
                                                << "Spätburgunder Rotwein \u201EJunge Reben\u201C 2018 0,2 l"
                                                << "Rotwein"
                                                << "Alte" << "Junge" << QStringList();
        QTest::newRow("nach Art") << "Schnitzel Wiener Art mit Pommes frites" << "Schnitzel Jäger Art mit Pommes frites"
                                  << "Schnitzel"
                                  << "Wiener" << "Jäger" << QStringList();
        QTest::newRow("Beilage aus zwei Wörtern") << "Kinderschnitzel (klein) mit Pommes frites"
                                                  << "Kinderschnitzel (klein) mit Bratkartoffeln" << "Kinderschnitzel"
                                                  << "Pommes" << "Bratkartoffeln" << QStringList();
        QTest::newRow("gleicher Schluss") << "Rinderroulade mit Rotkohl und Kartoffelpüree"
                                          << "Rinderroulade mit Speckbohnen und Kartoffelpüree" << "Rinderroulade"
                                          << "Rotkohl" << "Speckbohnen" << QStringList();
        QTest::newRow("langes Wort vorn") << "Wildschweinrückenmedaillons mit Preiselbeeren und Spätzle"
                                          << "Wildschweinrückenmedaillons mit Pfifferlingen und Spätzle"
                                          << "Wildschweinrückenmedaillons" << "Preiselbeeren" << "Pfifferlingen" << QStringList();
        // A third key ending as the first does crowds the screen's captions.
        QTest::newRow("drei gleiche Schlüsse") << "Rinderroulade mit Rotkohl und Kartoffelpüree"
                                               << "Rinderroulade mit Speckbohnen und Kartoffelpüree" << "Rinderroulade"
                                               << "Rotkohl" << "Speckbohnen"
                                               << QStringList{"Rinderroulade mit Rotkohl und Klößen"};
        // Two further Schnitzel keys: one shares the sauce, one the side dish.
        QTest::newRow("vier Schnitzel") << "Schnitzel Wiener Art mit Pommes frites" << "Schnitzel Jäger Art mit Pommes frites"
                                        << "Schnitzel" << "Wiener" << "Jäger"
                                        << QStringList{"Schnitzel Zigeuner Art mit Pommes frites",
                                                       "Schnitzel Wiener Art mit Bratkartoffeln"};
    }

    void aehnlicheGerichte()
    {
        // Only at the smallest key, where the captions must be shortened.
        QFETCH_GLOBAL(QSize, schirm);
        if (schirm != QSize(1024, 768))
            QSKIP("at the smallest screen");
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, gericht);
        QFETCH(QString, merkmalA);
        QFETCH(QString, merkmalB);
        QFETCH(QStringList, weitere);
        // A hyphen before a blank or at the end, as added where a word breaks over a line.
        static const QRegularExpression strich(QStringLiteral("-(?= )|-$"));
        const auto liest = [](const Beschriftung::Satz &s) {
            // Key text as read: a line-break hyphen is removed before the blank, then all blanks,
            // so two captions broken differently still compare equal when they read the same.
            return Beschriftung::gelesen(s).replace(QRegularExpression(QStringLiteral("-(?= )")), QString()).remove(QLatin1Char(' '));
        };
        // Its word whole; a word that leaves no room for what tells it apart at least by its first
        // parts, marked ("Wildschwein…").
        const auto nenntGericht = [&](const Beschriftung::Satz &s) {
            // The shown text with line-break hyphens and blanks removed.
            const QString gezeigt = QString(s.zeilen.join(QLatin1Char(' '))).remove(strich).remove(QLatin1Char(' '));
            bool anfang = false;
            // Only when the caption is shortened: a start of the dish word, at least six letters,
            // followed by the ellipsis also names it. "Wildsc…" counts for
            // "Wildschweinrückenmedaillons".
            for (qsizetype k = 6; k < gericht.size() && s.gekuerzt; ++k)
                anfang = anfang || gezeigt.contains(gericht.left(k) + QChar(0x2026));
            // Either the whole dish word or such a marked start.
            return gezeigt.contains(gericht) || anfang;
        };
        // The proposals, as the key dialog makes them: the second one knows the first key.
        const QString va = Tastenraster::vorschlag(a, QStringLiteral("4711001"), {b});
        // The second proposal sees the first one's caption too, as the dialog sees the key already
        // placed.
        const QString vb = Tastenraster::vorschlag(b, QStringLiteral("4711002"), {a, va});
        // Laid out as the order screen shows them, side by side.
        const Beschriftung::Satz sa = Tastenraster::aufKleinsterTaste(va, QStringLiteral("4711001"), {vb});
        // Each is laid out beside the other, as the smallest screen places them.
        const Beschriftung::Satz sb = Tastenraster::aufKleinsterTaste(vb, QStringLiteral("4711002"), {va});
        // Whole on the key, unless the dish's word and the one that tells it apart alone are too long.
        QVERIFY2((sa.passt || va.split(' ').size() <= 2) && (sb.passt || vb.split(' ').size() <= 2), qPrintable(va + " / " + vb));
        // Read as a waiter reads them, the two keys must differ.
        QVERIFY2(liest(sa) != liest(sb), qPrintable(sa.zeilen.join('|') + " / " + sb.zeilen.join('|')));
        // Small words that lead to nothing when they end a caption.
        static const QStringList haengend = {"mit", "vom", "von", "für", "auf", "und", "&", "der", "die", "das", "dem",
                                             "den", "ein", "eine", "im", "in", "zum", "zur", "nur"};
        for (const QString &v : {va, vb}) {
            // Its dish by its word, or where the key is too small for that, what is served and
            // what tells it apart, the key dialog says that the dish has no room.
            const QString &name = v == va ? a : b;
            QVERIFY2(!v.isEmpty(), qPrintable(name));
            // The proposal must name its dish, or the dialog's verdict on it must say there is no
            // room for the dish's word.
            QVERIFY2(Beschriftung::nenntGericht(name, v)
                         || frmArtikelgruppetaste::befund(v == va ? sa : sb, v, name, false).contains(QStringLiteral("kein Platz")),
                     qPrintable(v));
            const QString letztes = v.split(QLatin1Char(' ')).last();
            // The last word of a proposal may not be a dangling small word, compared in lower
            // case.
            QVERIFY2(!haengend.contains(letztes.toLower()), qPrintable(v));
            // No trailing comma, no opening bracket or low quote in the last word, and brackets
            // balanced.
            QVERIFY2(!v.endsWith(QLatin1Char(',')) && !letztes.contains(QLatin1Char('('))
                         && !letztes.contains(QChar(0x201E)) && v.count(QLatin1Char('(')) == v.count(QLatin1Char(')')),
                     qPrintable(v));
            // No word that reads only with its neighbour without it.
            static const QRegularExpression zeichen(QStringLiteral("[\u201E\u201C()]"));
            const QStringList woerter = QString(v).remove(zeichen).split(QLatin1Char(' '));
            for (const QString &paar : {QStringLiteral("Alte Reben"), QStringLiteral("Junge Reben"), QStringLiteral("Wiener Art"),
                                        QStringLiteral("Jäger Art"), QStringLiteral("Pommes frites")}) {
                const QStringList teile = paar.split(QLatin1Char(' '));
                // A pair such as "Wiener Art" that appears in the full name must appear whole in
                // the proposal, or not at all.
                if (woerter.contains(teile.at(0)) != woerter.contains(teile.at(1)) && (v == va ? a : b).contains(paar))
                    QFAIL(qPrintable(v + QStringLiteral(" ohne ganzes \"") + paar + QLatin1Char('"')));
            }
        }
        // The whole names as captions (typed, or from older data) on one screen: each names its
        // dish, or where more keys crowd it, what tells it apart.
        const Beschriftung::Satz ga = Tastenraster::aufKleinsterTaste(a, QStringLiteral("4711001"), QStringList{b} + weitere);
        const Beschriftung::Satz gb = Tastenraster::aufKleinsterTaste(b, QStringLiteral("4711002"), QStringList{a} + weitere);
        const QString beide = ga.zeilen.join('|') + " / " + gb.zeilen.join('|');
        // Even full names must read apart on the keys.
        QVERIFY2(liest(ga) != liest(gb), qPrintable(beide));
        // Where the key cannot hold both, what tells it apart wins, and the key says so.
        QVERIFY2(((nenntGericht(ga) || ga.ohneGericht) && (nenntGericht(gb) || gb.ohneGericht)) || !weitere.isEmpty(),
                 qPrintable(beide));
        const QString weiter(QChar(0x2026));
        // Each caption is checked with its own name and distinguishing word.
        for (const auto &[s, name, merkmal] : {std::tuple(ga, a, merkmalA), std::tuple(gb, b, merkmalB)}) {
            // Read as the lines run on: a word broken at a syllable joined again, one broken at its
            // own hyphen kept whole with it.
            QString gelesen;
            for (const QString &z : s.zeilen) {
                // Joins the lines as they are read. A line ending in "-" followed by a lower-case
                // line was broken at a syllable, so the hyphen is dropped: "Kartoffel-" and
                // "püree" give "Kartoffelpüree". Before an upper-case line the hyphen is the
                // word's own and stays: "Kartoffel-Gurkensalat".
                if (gelesen.endsWith(QLatin1Char('-')) && !z.isEmpty() && z.at(0).isLower())
                    gelesen.chop(1);
                else if (!gelesen.isEmpty() && !gelesen.endsWith(QLatin1Char('-')))
                    gelesen += QLatin1Char(' ');
                // Lines not ending in a hyphen are joined with one blank.
                gelesen += z;
            }
            // Non-breaking blanks that bind a number to its unit are read as plain blanks.
            gelesen.replace(QChar(0x00A0), QLatin1Char(' '));
            // Two ellipses, adjacent or with only a blank between, mean a gap with nothing in it.
            QVERIFY2(!gelesen.simplified().contains(weiter + QLatin1Char(' ') + weiter) && !gelesen.contains(weiter + weiter),
                     qPrintable(beide));
            static const QRegularExpression zeichen(QStringLiteral("[\u201E\u201C()\\[\\],;:]"));
            QSet<QString> woerter;
            // The name's words, lower-cased, with brackets, quotes and punctuation removed, plus
            // each hyphen part of a compound: "Kartoffel-Gurkensalat" adds "kartoffel" and
            // "gurkensalat".
            for (const QString &w : QString(name).remove(zeichen).split(QLatin1Char(' '))) {
                woerter.insert(w.toLower());
                for (const QString &teil : w.split(QLatin1Char('-'), Qt::SkipEmptyParts))
                    woerter.insert(teil.toLower());
            }
            // What tells it apart whole, and after "…" no piece of a word.
            const QStringList gezeigt = QString(gelesen).remove(zeichen).replace(weiter, QStringLiteral(" \u2026 ")).split(
                QLatin1Char(' '), Qt::SkipEmptyParts);
            // The distinguishing word must be shown whole as a token.
            QVERIFY2(gezeigt.contains(merkmal), qPrintable(beide));
            // The first word after an ellipsis must be a whole word of the name, a trailing hyphen
            // removed; a piece like "rate" after "…" fails.
            for (qsizetype i = 1; i < gezeigt.size(); ++i)
                if (gezeigt.at(i - 1) == weiter && gezeigt.at(i) != weiter)
                    QVERIFY2(woerter.contains(QString(gezeigt.at(i)).remove(QRegularExpression(QStringLiteral("-$"))).toLower()),
                             qPrintable(beide));
            // Every line must be at least three characters, unless it is the ellipsis alone.
            for (const QString &z : s.zeilen)
                QVERIFY2(z.size() > 2 || z == weiter, qPrintable(beide));
        }
    }

    // Look-alike dishes on one grid of keys at 1024x768 (article numbers of five to eight digits):
    // no two keys read alike, each shows what tells it apart and names its dish, or says that
    // the key had room only for what tells it apart.
    void aehnlichImRaster_data()
    {
        // Each row lists the dishes of one key grid, what each must show, and a base article
        // number.
        QTest::addColumn<QStringList>("namen");
        // What each key must show: the word that tells it from the others.
        QTest::addColumn<QStringList>("merkmale");
        QTest::addColumn<int>("nummer");
        // Pairs with and without an ingredient, so the small word "mit" or "ohne" must survive
        // next to its noun.
        QTest::newRow("mit und ohne") << QStringList{"Knoblauch-Fladenbrot mit Ajvar", "Knoblauch-Fladenbrot ohne Ajvar",
                                                     "Türkischer Mokka, mit Zucker", "Türkischer Mokka, ohne Zucker",
                                                     "Glühwein mit Schuss", "Glühwein ohne Schuss"}
                                      << QStringList{"mit", "ohne", "mit", "ohne", "mit", "ohne"} << 10100;
        QTest::newRow("klein, groß, hell, dunkel")
            << QStringList{"Cappuccino klein", "Cappuccino groß", "Weißbier hell 0,5 l", "Weißbier dunkel 0,5 l",
                           "Weißbier alkoholfrei 0,5 l", "Bockbier hell 0,5 l", "Bockbier dunkel 0,5 l",
                           "Gerupfter (Obatzda) mit Brezel, klein", "Gerupfter (Obatzda) mit Brezel, groß"}
            << QStringList{"klein", "groß", "hell", "dunkel", "alkoholfrei", "hell", "dunkel", "klein", "groß"} << 502000;
        QTest::newRow("Größen") << QStringList{"Zehnthof Kellerbier vom Holzfass 0,3 l",
                                               "Zehnthof Kellerbier vom Holzfass 0,5 l",
                                               "Zehnthof Kellerbier vom Holzfass 1,0 l (Maß)", "Pils vom Fass 0,3 l",
                                               "Pils vom Fass 0,5 l"}
                                << QStringList{"0,3 l", "0,5 l", "1,0 l", "0,3 l", "0,5 l"} << 4711000;
        // Merkmale differ in kind: a size where it alone separates keys, a vintage where that
        // alone does.
        QTest::newRow("Jahrgänge") << QStringList{"Silvaner Kabinett trocken 2021 0,25 l",
                                                  "Silvaner Kabinett trocken 2021 0,75 l",
                                                  "Silvaner Kabinett trocken 2022 0,75 l",
                                                  "Bacchus Spätlese \u201EEscherndorfer Lump\u201C 2020 0,75 l",
                                                  "Bacchus Spätlese \u201EEscherndorfer Lump\u201C 2021 0,75 l"}
                                   << QStringList{"0,25 l", "2021 0,75 l", "2022", "2020", "2021"} << 60001;
        // Three Schnitzel names differ in animal and side dish; "zwei Kartoffelklößen" must stay
        // whole.
        QTest::newRow("Beilagen, drei gleiche")
            << QStringList{"Schweinekrustenbraten mit Soße & zwei Kartoffelklößen",
                           "Schweinekrustenbraten mit Soße & Kartoffel-Gurkensalat",
                           "Schnitzel Wiener Art vom Schwein mit Pommes", "Schnitzel Wiener Art vom Kalb mit Pommes",
                           "Schnitzel Wiener Art vom Schwein mit Kartoffelsalat", "Leberkäsbrötchen mit süßem Senf",
                           "Leberkäsbrötchen mit scharfem Senf"}
            << QStringList{"zwei Kartoffelklößen", "Kartoffel-Gurkensalat", "Schwein", "Kalb", "Kartoffelsalat",
                           "süßem", "scharfem"}
            << 23000100;
        // Two keys share "6 Stück" but differ in dish, so the number alone does not separate them.
        QTest::newRow("Stück") << QStringList{"Nürnberger Rostbratwürste (6 Stück) mit Sauerkraut",
                                              "Nürnberger Rostbratwürste (8 Stück) mit Sauerkraut",
                                              "Nürnberger Rostbratwürste (12 Stück) mit Kartoffelsalat",
                                              "Ćevapčići (10 Stück) mit Pommes & Ajvar", "Ćevapčići (6 Stück) mit Reis & Ajvar"}
                               << QStringList{"6 Stück", "8 Stück", "12 Stück", "10 Stück", "6 Stück"} << 31000;
    }

    void aehnlichImRaster()
    {
        // Only at the smallest keys.
        QFETCH_GLOBAL(QSize, schirm);
        if (schirm != QSize(1024, 768))
            QSKIP("at the smallest screen");
        QFETCH(QStringList, namen);
        QFETCH(QStringList, merkmale);
        QFETCH(int, nummer);
        QStringList nummern;
        // Numbers step by 13 from the base: 10100, 10113, 10126 and so on.
        for (qsizetype i = 0; i < namen.size(); ++i)
            nummern << QString::number(nummer + int(i) * 13);
        // The whole grid is laid out together, so each caption knows its neighbours.
        const QVector<Beschriftung::Satz> s = Tastenraster::aufKleinstenTasten(namen, nummern);
        QHash<QString, QString> gelesen;
        for (qsizetype i = 0; i < namen.size(); ++i) {
            // One-line form of the caption, in which merkmal and dish words are searched.
            const QString zeigt = Beschriftung::einzeilig(s.at(i));
            const QString wer = namen.at(i) + QStringLiteral(" zeigt \"") + s.at(i).zeilen.join(QLatin1Char('|')) + '"';
            // No two keys may read alike; on failure the message names the earlier key with the
            // same reading.
            QVERIFY2(!gelesen.contains(Beschriftung::gelesen(s.at(i))),
                     qPrintable(wer + QStringLiteral(" wie ") + gelesen.value(Beschriftung::gelesen(s.at(i)))));
            gelesen.insert(Beschriftung::gelesen(s.at(i)), namen.at(i));
            QVERIFY2(Steuerelemente::lesbar(s.at(i).schrift), qPrintable(wer));
            QVERIFY2(zeigt.contains(merkmale.at(i)), qPrintable(wer));
            // Each key names its dish or is marked as having room only for what tells it apart.
            QVERIFY2(Beschriftung::nenntGericht(namen.at(i), zeigt) || s.at(i).ohneGericht, qPrintable(wer));
            // Never a small word left without its noun, nor a number without its unit.
            static const QRegularExpression haengend(
                QStringLiteral("(^| )(mit|ohne|vom|&|und|zwei|für)( \u2026|$)|\\d( \u2026|$)"));
            QVERIFY2(!haengend.match(zeigt).hasMatch(), qPrintable(wer));
        }
        // The proposals of the key dialog, one key after the other: whole on the key, apart from
        // every other key, naming the dish, without a fragment.
        QStringList raster = namen;
        for (qsizetype i = 0; i < namen.size(); ++i) {
            QStringList gerichte = namen;
            gerichte.removeAt(i);
            // The proposal for key i gets the grid as it stands, all numbers, its own index, and
            // the other dishes.
            raster[i] = Tastenraster::vorschlagImRaster(namen.at(i), raster, nummern, i, gerichte);
        }
        const QVector<Beschriftung::Satz> v = Tastenraster::aufKleinstenTasten(raster, nummern);
        QSet<QString> vorgeschlagen;
        for (qsizetype i = 0; i < namen.size(); ++i) {
            const QString wer = namen.at(i) + QStringLiteral(" => \"") + raster.at(i) + '"';
            // Every proposal must fit the smallest key whole.
            QVERIFY2(v.at(i).passt, qPrintable(wer));
            QVERIFY2(!vorgeschlagen.contains(Beschriftung::gelesen(v.at(i))), qPrintable(wer));
            vorgeschlagen.insert(Beschriftung::gelesen(v.at(i)));
            QVERIFY2(raster.at(i).contains(merkmale.at(i)), qPrintable(wer));
            // As in aehnlicheGerichte: the proposal names its dish, or the dialog says there is no
            // room for it.
            QVERIFY2(Beschriftung::nenntGericht(namen.at(i), raster.at(i))
                         || frmArtikelgruppetaste::befund(v.at(i), raster.at(i), namen.at(i), false)
                                .contains(QStringLiteral("kein Platz")),
                     qPrintable(wer));
            // The proposal itself may not end in a dangling small word.
            static const QRegularExpression haengend(QStringLiteral("(^| )(mit|ohne|vom|&|und|zwei|für)$"));
            QVERIFY2(!haengend.match(raster.at(i)).hasMatch(), qPrintable(wer));
        }
    }

    // The key dialog shows each key of a grid as the order screen shows it, warns exactly where
    // two keys of the screen read alike, quoting what the screen shows and naming the other key.
    void tastendialogWieBestellschirm()
    {
        QFETCH_GLOBAL(QSize, schirm);
        if (schirm != QSize(1024, 768))
            QSKIP("at the smallest screen");
        // Builds a group with eight keys, the last two typed with the same caption, and checks
        // that the key dialog lays out each as the order screen does. It also checks that the
        // dialog's warning names the other key.
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        const QString wg = QStringLiteral("Brotzeit & Vesper");
        // Indexes 6 and 7 hold the same text, so only those two keys read alike.
        const QStringList namen = {"Knoblauch-Fladenbrot mit Ajvar", "Knoblauch-Fladenbrot ohne Ajvar",
                                   "Obatzda mit Zwiebeln", "Obatzda ohne Zwiebeln, mit Radieschen & Brezel",
                                   "Leberkäsbrötchen mit süßem Senf", "Leberkäsbrötchen mit scharfem Senf",
                                   "Türkischer Mokka, mit Zucker", "Türkischer Mokka, mit Zucker"};
        Datenbank &db = Datenbank::instanz();
        db.ausfuehren(QStringLiteral("INSERT INTO Warengruppe (WG, IDWG, Stationsdrucker, Bondrucker) VALUES (?, 'Speise', "
                                     "'kein Drucker', 'Küchendrucker')"),
                      {wg});
        // The group takes main-key row 1; the next statement moves every other group one row down,
        // so row numbers stay unique.
        db.ausfuehren(QStringLiteral("INSERT INTO WarengruppeTasten (WG, Tastenreihe) VALUES (?, 1)"), {wg});
        db.ausfuehren(QStringLiteral("UPDATE WarengruppeTasten SET Tastenreihe = Tastenreihe + 1 WHERE WG <> ?"), {wg});
        QStringList nummern;
        for (qsizetype i = 0; i < namen.size(); ++i) {
            nummern << QString::number(7301001 + i);
            db.ausfuehren(QStringLiteral("INSERT INTO Artikelgruppe (PLU, Gericht, EPREIS, MwSt, WG, IDWG, Extra, "
                                         "Stationsdrucker, Bondrucker) VALUES (?,?,'4,50','19',?,'Speisen',0,"
                                         "'kein Drucker','Küchendrucker')"),
                          {nummern.last(), namen.at(i), wg});
        }
        // Two rows of five slots. namen.value returns an empty string past the eighth name, so
        // slots 9 and 10 stay blank.
        for (qsizetype r = 0; r * 5 < namen.size(); ++r) {
            QVariantList werte = {wg};
            for (qsizetype c = 0; c < 5; ++c) {
                const qsizetype i = r * 5 + c;
                werte << namen.value(i) << nummern.value(i) << qint64(0x00C0FFFF);
            }
            db.ausfuehren(QStringLiteral("INSERT INTO ArtikelTasten (WG, SP1, SP1PLU, SP1Farbe, SP2, SP2PLU, SP2Farbe, SP3, "
                                         "SP3PLU, SP3Farbe, SP4, SP4PLU, SP4Farbe, SP5, SP5PLU, SP5Farbe) VALUES "
                                         "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                          werte);
        }
        // The key dialog of each key, as the key layout page opens it.
        frmLink *l = frmLink::instanz();
        Kasse::pin2Antworten({QString::fromLatin1(Testinstallation::Pin2)});
        l->lblOberflaecheLink2_Click();
        l->VerwaltungLinkKlick(4);
        frmDirektwahltasteVerwaltung *dw = frmDirektwahltasteVerwaltung::instanz();
        dw->WahltastenAktualisieren(wg);
        QCoreApplication::processEvents();
        QVector<Beschriftung::Satz> imDialog;
        QStringList meldungen;
        for (qsizetype i = 0; i < namen.size(); ++i) {
            // Moves the pointer over key i: row i / 5, column i % 5 + 1, since column 0 holds no
            // key. Key 6 is row 1, column 2.
            dw->rasterUeberfahren(int(i / 5), int(i % 5) + 1);
            // A right press as the page opens the key dialog; the context menu it raises is hidden
            // again.
            QTest::mousePress(dw->MSHFlexGrid1->viewport(), Qt::RightButton);
            dw->mnuWahltasten->hide();
            frmArtikelgruppetaste d;
            d.txtPLUWahltaste->setText(nummern.at(i));
            d.txtGerichtWahltaste->setText(namen.at(i));
            // Records the caption as the dialog would lay it out, and its fit message.
            imDialog << d.vorschauSatz();
            meldungen << d.lblPasst->text();
        }
        // The order screen's grid of that main key.
        l->lblOberflaecheLink1_Click();
        Kasse::tischOeffnen("1");
        frmSchnellwahltaste *p = frmSchnellwahltaste::instanz();
        while (p->Text1.size() > 1)
            delete p->Text1.takeLast();
        p->TabelleArtikelTasten(wg);
        p->FarbeAblesen(wg);
        QCoreApplication::processEvents();
        QTableWidget *g = p->mshflgrdSchnellwahltaste;
        // The first key of the grid is the first name, so the page shows this group.
        QCOMPARE(g->item(0, 1)->text(), namen.first());
        for (qsizetype i = 0; i < namen.size(); ++i) {
            const Beschriftung::Satz s = Tastenraster::tastenSatz(g, g->model()->index(int(i / 5), int(i % 5) + 1));
            // The dialog's lines must equal the order screen's lines for the same key.
            QCOMPARE(imDialog.at(i).zeilen, s.zeilen);
            // The warning where, and only where, two keys show the same: the same caption typed twice.
            const bool gleich = i >= 6;
            QCOMPARE(meldungen.at(i).contains(QStringLiteral("liest sich wie")), gleich);
            if (gleich) {
                // Each duplicate names the other: key 6 points to 7 and key 7 to 6. Key 7 is given
                // as row 7 / 5 + 1 = 2, column 7 % 5 + 1 = 3, with number 7301008.
                const qsizetype andere = i == 6 ? 7 : 6;
                const QString erwartet = QStringLiteral("liest sich wie Taste \u201E%1\u201C (Reihe %2, Spalte %3, PLU %4)")
                                             .arg(Beschriftung::einzeilig(s))
                                             .arg(andere / 5 + 1)
                                             .arg(andere % 5 + 1)
                                             .arg(nummern.at(andere));
                QVERIFY2(meldungen.at(i).contains(erwartet), qPrintable(meldungen.at(i)));
            }
        }
    }

    // A number stays with the word that follows it, whatever the word.
    void zahlBleibtBeimWort_data()
    {
        // text is the caption as typed; gebunden is the caption with the blank after a bound
        // number replaced by a non-breaking one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gebunden");
        // The non-breaking blank.
        const QString f(QChar(0x00A0));
        QTest::newRow("Liter") << "Weißbier 0,5 l" << "Weißbier 0,5" + f + "l";
        QTest::newRow("Stück") << "Rostbratwürstchen 6 Stück" << "Rostbratwürstchen 6" + f + "Stück";
        QTest::newRow("Tage") << "Reifung 5 Tage" << "Reifung 5" + f + "Tage";
        QTest::newRow("Personen") << "Platte für 40 Personen" << "Platte für 40" + f + "Personen";
        QTest::newRow("Prozent") << "Kirschwasser 40 %" << "Kirschwasser 40" + f + "%";
        QTest::newRow("Tausender") << "Menü 1.250 g" << "Menü 1.250" + f + "g";
        // Both numbers bind to what follows: "2021" to the dash and "0,2" to "l".
        QTest::newRow("zwei Zahlen") << "2021 – 0,2 l" << "2021" + f + "–" + " 0,2" + f + "l";
        // A number at the end, inside a word, or glued to "x" has nothing after it to bind to, and
        // stays as typed.
        QTest::newRow("am Ende") << "Tisch 12" << "Tisch 12";
        QTest::newRow("im Wort") << "Kir5 Royal" << "Kir5 Royal";
        QTest::newRow("Menge") << "3x Schnitzel" << "3x Schnitzel";
        QTest::newRow("in Klammern") << "Reibekuchen (3 Stück) mit Apfelmus" << "Reibekuchen (3" + f + "Stück) mit Apfelmus";
        QTest::newRow("in Anführung") << "Platte \u201E2 Personen\u201C" << "Platte \u201E2" + f + "Personen\u201C";
        // "Nr." binds to the number after it.
        QTest::newRow("Nummer") << "Anna (Nr. 12)" << "Anna (Nr." + f + "12)";
    }

    void zahlBleibtBeimWort()
    {
        QFETCH_GLOBAL(QSize, schirm);
        // Independent of the screen size, so it runs on one row only.
        if (schirm != QSize(1024, 768))
            QSKIP("once");
        QFETCH(QString, text);
        QFETCH(QString, gebunden);
        // Beschriftung::gebunden must produce exactly the expected binding.
        QCOMPARE(Beschriftung::gebunden(text), gebunden);
        // Wherever the line ends, no line but the last ends in a number.
        const QFont f = Steuerelemente::zeilenschrift();
        const QFontMetrics fm(f);
        // The widest bound group at the row font, measured with the non-breaking blank drawn as a
        // blank: the narrowest width the text can be set at.
        int breitestes = 0;
        for (QString w : gebunden.split(QLatin1Char(' ')))
            breitestes = std::max(breitestes, fm.horizontalAdvance(w.replace(QChar(0x00A0), QLatin1Char(' '))));
        // A line ending in a number, optionally after a bracket, low quote or sign, with decimals;
        // the regex anchors at the line's end.
        static const QRegularExpression zahlAmEnde(QStringLiteral("(^|\\s)[(\u201E]?[-+]?\\d+([.,]\\d+)*$"));
        // Tries widths from just above the widest group to 200 px wider, in 5 px steps, so every
        // possible break position is met.
        for (int breite = breitestes + 2; breite < breitestes + 200; breite += 5) {
            const QStringList z = Beschriftung::zeilen(text, f, breite);
            // Every line but the last is checked; the last line may end in a number.
            for (qsizetype i = 0; i + 1 < z.size(); ++i)
                QVERIFY2(!zahlAmEnde.match(z.at(i)).hasMatch() && !z.at(i).endsWith(QLatin1String("Nr.")),
                         qPrintable(QString("%1 px: %2").arg(breite).arg(z.join('|'))));
        }
    }

    // A word wider than its room breaks at its hyphens, else where German breaks it, with a
    // hyphen ("Schweine-|spießplatte", never "Schweines-|pieß…"); no piece shorter than three letters.
    void wortGetrennt_data()
    {
        // wort is a word too wide for its room; erste is the expected first line at its own width,
        // or empty where any break is accepted.
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("erste");
        QTest::newRow("Bindestriche") << "Ingwer-Zitronengras-Limonade" << "Ingwer-";
        // Empty: only the general rules below apply to this word.
        QTest::newRow("Haxe") << "Schweinshaxenportion" << "";
        QTest::newRow("Medaillons") << "Wildschweinrückenmedaillons" << "";
        QTest::newRow("Auslese") << "Trockenbeerenauslese" << "";
        QTest::newRow("Doppelname") << "Kesselheimer-Würzgartner" << "Kesselheimer-";
        QTest::newRow("Knödel") << "Leberknödelsuppe" << "Leber-";
        QTest::newRow("Spieße") << "Schweinespießplatte" << "Schweine-";
        QTest::newRow("Hähnchen") << "Hähnchenspießplatte" << "Hähnchen-";
    }

    void wortGetrennt()
    {
        QFETCH_GLOBAL(QSize, schirm);
        if (schirm != QSize(1024, 768))
            QSKIP("once");
        QFETCH(QString, wort);
        QFETCH(QString, erste);
        // The row font, the font keys are set in.
        const QFont f = Steuerelemente::zeilenschrift();
        const QFontMetrics fm(f);
        // From just wider than "Schweins-" up to the word's full width, in 7 px steps: every width
        // at which the word must break.
        for (int breite = fm.horizontalAdvance(QStringLiteral("Schweins-")) + 2; breite < fm.horizontalAdvance(wort); breite += 7) {
            const QStringList z = Beschriftung::zeilen(wort, f, breite);
            const QString zeilen = QStringLiteral("%1 px: %2").arg(breite).arg(z.join(QLatin1Char('|')));
            QString zusammen;
            for (qsizetype i = 0; i < z.size(); ++i) {
                // Each piece must fit the width.
                QVERIFY2(fm.horizontalAdvance(z.at(i)) <= breite, qPrintable(zeilen));
                int buchstaben = 0;
                for (const QChar c : z.at(i))
                    buchstaben += c.isLetter() ? 1 : 0;
                // Each piece holds at least three letters; hyphens do not count as letters.
                QVERIFY2(buchstaben >= 3, qPrintable(zeilen));
                // Every line but the last must end in a hyphen.
                if (i + 1 < z.size())
                    QVERIFY2(z.at(i).endsWith(QLatin1Char('-')), qPrintable(zeilen));
                // A hyphen of the word stays; one added at a syllable goes.
                QString teil = z.at(i);
                // A trailing hyphen is kept when the word itself continues with it at that point,
                // and dropped when it was added at a syllable. "Leber-" in "Leberknödelsuppe" is
                // dropped, "Ingwer-" in "Ingwer-Zitronengras-Limonade" is kept.
                if (i + 1 < z.size() && !wort.contains(zusammen + teil))
                    teil.chop(1);
                zusammen += teil;
            }
            // The pieces must rebuild exactly the word.
            QVERIFY2(zusammen == wort, qPrintable(zeilen));
        }
        // At the first line's own width plus 2 px, the first line must be exactly the expected
        // piece.
        if (!erste.isEmpty())
            QCOMPARE(Beschriftung::zeilen(wort, f, fm.horizontalAdvance(erste) + 2).first(), erste);
    }

    // The bottom bar: a long waiter's name stays clear of the date, whole where the bar's height
    // holds it; a short one stands where it always did.
    void leisteOhneUeberlappung()
    {
        QFETCH_GLOBAL(QSize, schirm);
        // The bottom bar's waiter label with three names: the long test waiter, a short name, and
        // a single word far too long for the bar.
        MDIHauptmenu *m = kasse->fenster;
        const int b = m->picLeisteUnten->width();
        for (const QString &name : {LangeKarte::Kellner, QStringLiteral("Chef"),
                                    QStringLiteral("Maximilianejosephinevonhohenzollernsigmaringenundweitereorte")}) {
            m->KellnerAnzeigen(name);
            QLabel *k = m->lblKellner;
            // The label must end before the date and start after the menu image.
            QVERIFY2(k->geometry().right() < m->lblDatum->x(), qPrintable(name));
            QVERIFY(k->x() > m->imgMenu->geometry().right());
            QVERIFY(m->picLeisteUnten->contentsRect().contains(k->geometry()));
            QVERIFY(Steuerelemente::lesbar(k->font()));
            // Needed height: at its width when wrapping, else its size hint.
            const int noetig = k->wordWrap() ? k->heightForWidth(k->width()) : k->sizeHint().height();
            QVERIFY(noetig <= k->height());
            // Without wrap, the whole text must fit the label's width.
            if (!k->wordWrap())
                QVERIFY(k->fontMetrics().horizontalAdvance(k->text()) <= k->contentsRect().width());
            // The short name keeps its designed place, a fifth of the bar less half its 55 px.
            if (name == QLatin1String("Chef")) {
                NAHE(k->x(), b / 5.0 - 55 / 2.0);
                QCOMPARE(k->text(), name);
            }
        }
        // At 1024 pixels the long name still reads whole, on two lines.
        m->KellnerAnzeigen(LangeKarte::Kellner);
        QCOMPARE(m->lblKellner->text(), LangeKarte::Kellner);
        // Above 1024 px wide the long name fits on one line; the wrapping is only for the smallest
        // screen.
        if (schirm.width() > 1024)
            QVERIFY(!m->lblKellner->wordWrap());
    }

    // The menu administration's group tree: every group's name whole in its row.
    void speisekartenbaumGanz()
    {
        // Loads the long menu and checks that every row of the menu tree holds its group name
        // whole.
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        LangeKarte::speisekarte();
        frmSpeisekarte *sk = frmSpeisekarte::instanz();
        frmLink::instanz()->VerwaltungLinkKlick(3);
        sk->Warengruppe();
        QCoreApplication::processEvents();
        QTreeWidget *b = sk->TreeViewWarengruppe;
        int gesehen = 0;
        // Expands every parent, so that each item has a visible row to measure.
        for (QTreeWidgetItemIterator it(b); *it; ++it) {
            QTreeWidgetItem *z = *it;
            if (z->parent())
                z->parent()->setExpanded(true);
        }
        QCoreApplication::processEvents();
        for (QTreeWidgetItemIterator it(b); *it; ++it) {
            const QRect r = b->visualItemRect(*it);
            const QString text = (*it)->text(0);
            const QFontMetrics fm(b->font());
            // The text's room: the row less the margins the cell keeps on either side.
            const QStringList zeilen = Beschriftung::zeilen(text, b->font(), r.width() - 2 * 3 - 8);
            // The long menu's group must be found exactly once in the tree.
            if (text == LangeKarte::Gruppe)
                ++gesehen;
            // Rows must not extend past the viewport's right edge.
            QVERIFY2(r.right() <= b->viewport()->width(), qPrintable(text));
            // The lines the text breaks into at that width, times the line spacing, must fit the
            // row's height.
            QVERIFY2(int(zeilen.size()) * fm.lineSpacing() <= r.height(),
                     qPrintable(QString("%1: %2 Zeilen in %3 px").arg(text).arg(zeilen.size()).arg(r.height())));
        }
        QCOMPARE(gesehen, 1);
    }

    // A typed "&" shows on the main keys of the order screen and of the key administration, and
    // on a station's link.
    void undZeichenGezeigt()
    {
        // A typed "&" normally marks a mnemonic on a button; here it must show as itself.
        const QString gruppe = QStringLiteral("Heißgetränke & Kaffeespezialitäten");
        Kasse::anmelden(QString::fromLatin1(Testinstallation::Pin1));
        Datenbank::instanz().ausfuehren(QStringLiteral("INSERT INTO WarengruppeTasten (WG, Tastenreihe) VALUES (?, 1)"),
                                        {gruppe});
        // Rebuilds the main keys on both screens, so the new group gets its keys.
        frmSchnellwahltaste::instanz()->WGFuehlen();
        frmDirektwahltasteVerwaltung::instanz()->HaupttastenAktualliseren();
        int gesehen = 0;
        for (const QVector<QPushButton *> *tasten :
             {&frmSchnellwahltaste::instanz()->cmdWG, &frmDirektwahltasteVerwaltung::instanz()->cmdWG})
            for (QPushButton *t : *tasten) {
                auto *u = qobject_cast<Umbruchtaste *>(t);
                if (!u || u->text() != gruppe)
                    continue;
                ++gesehen;
                // The shown lines keep the "&": joined, they equal the full group name.
                QCOMPARE(u->satz().zeilen.join(QLatin1Char(' ')), gruppe);
                // No keyboard shortcut is taken from the "&", which a button would otherwise
                // create from it.
                QVERIFY(u->shortcut().isEmpty());
            }
        // One key on each of the two screens.
        QCOMPARE(gesehen, 2);
    }

    void zweitcodeDialog()
    {
        // The second PIN dialog's geometry, read while it is open.
        MDIHauptmenu *m = kasse->fenster;
        // H is the client height above the bottom bar; L is the navigation panel's width; u is a
        // fiftieth of H.
        const double H = m->height() - m->picLeisteUnten->height();
        const double W = m->width();
        const double L = frmLink::instanz()->width();
        const double u = H / 50;
        QRect dialog, frame, ok, abbrechen;
        // No answers are queued; the callback only records geometry while the dialog is open.
        Kasse::pin2Antworten({}, [&] {
            frmPin2 *d = frmPin2::offen();
            dialog = d->geometry();
            frame = d->Frame1->geometry();
            ok = d->cmdOk->geometry();
            abbrechen = d->cmdAbbrechen->geometry();
        });
        frmPin2::abfragen(QString());
        // Dialog 0.4 of the room left of the navigation panel and 0.3 of H, centred on that room.
        NAHE(dialog.width(), 0.4 * (W - L));
        NAHE(dialog.height(), 0.3 * H);
        NAHE(dialog.center().x(), (W - L) / 2);
        NAHE(dialog.center().y(), H / 2);
        NAHE(frame.x(), u);
        NAHE(ok.x() + ok.width(), frame.x() + frame.width());
        // OK is 1305 twips wide, Cancel the same size, ending u before OK.
        QCOMPARE(ok.width(), Lage::pixel(1305));
        QCOMPARE(abbrechen.size(), ok.size());
        NAHE(abbrechen.x() + abbrechen.width(), ok.x() - u);
        // Buttons 2.5 u high, e.g. about 36 px when H is 728.
        NAHE(ok.height(), 2.5 * u);
    }
};

// Runs the tests in a full QApplication, since the panes and dialogs need a GUI event loop.
QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
