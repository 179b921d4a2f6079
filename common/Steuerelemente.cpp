#include "common/Steuerelemente.h"

#include "common/Betrag.h"
#include "common/Bilder.h"
#include "common/Farben.h"
#include "common/Lage.h"
#include "common/Umbruchknopf.h"
#include "common/ZeilenModell.h"

#include <QAbstractButton>
#include <cmath>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>
#include <QFrame>
#include <QHash>
#include <QPushButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <qdrawutil.h>
#include <QVariant>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeView>

namespace Steuerelemente {

void beschriften(QAbstractButton *knopf, const QString &text)
{
    knopf->setText(text);
    knopf->setShortcut(QKeySequence());
}

QString tag(const QObject *o)
{
    return o->property("Tag").toString();
}

void tag(QObject *o, const QString &text)
{
    o->setProperty("Tag", text);
}

void schrift(QWidget *w, const QString &familie, double punkt, bool fett)
{
    QFont f(familie);
    f.setPointSizeF(punkt);
    f.setBold(fett);
    w->setFont(f);
}

QWidget *rahmen(QWidget *eltern, const QString &name)
{
    auto *r = neu<QFrame>(eltern, name);
    r->setFrameShape(QFrame::Box);
    r->setLineWidth(1);
    r->setAttribute(Qt::WA_TransparentForMouseEvents);
    r->lower();
    return r;
}

QPushButton *beruehrTaste(QWidget *panel, const QString &name, const QString &text, const QString &tagText,
                          double punkt)
{
    auto *k = neu<QPushButton>(panel, name);
    beschriften(k, text);
    tag(k, tagText);
    schrift(k, QStringLiteral("Arial"), punkt);
    k->setFocusPolicy(Qt::NoFocus);
    Farben::hintergrund(k, Farben::TasteNormal);
    k->setMouseTracking(true);
    k->installEventFilter(panel);
    return k;
}

void tasteUnterMaus(const QVector<QPushButton *> &tasten, int markiert, int ab)
{
    for (int k = ab; k < tasten.size(); ++k) {
        QPushButton *t = tasten.at(k);
        if (k == markiert) {
            Farben::hintergrund(t, Farben::TasteUnterMaus);
            t->setCursor(Bilder::cursor(QStringLiteral("\\Cursors\\harrow.cur")));
        } else {
            Farben::hintergrund(t, Farben::TasteNormal);
            t->unsetCursor();
        }
    }
}

void ziffernGestalt(const QString &text, QString &ziel)
{
    ziel.resize(text.size());
    QChar *g = ziel.data();
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        const bool ziffer = c.unicode() < 0x80 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9')) : c.isDigit();
        g[k] = ziffer ? QLatin1Char('0') : c;
    }
}

void spaltenEinpassen(QAbstractItemView *liste, QHeaderView *kopf, const QVector<int> &nachgiebig,
                      const QHash<int, int> &grundbreiten, const QHash<int, QString> &mindestens)
{
    const QAbstractItemModel *m = liste->model();
    if (!m)
        return;
    // A font made smaller for large figures before counts anew for every content.
    if (const QVariant grund = liste->property("grundschrift"); grund.isValid() && grund.value<QFont>() != liste->font())
        liste->setFont(grund.value<QFont>());
    const auto *zeilen = qobject_cast<const ZeilenModell *>(m);
    const int kopfRand = 2 * liste->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 2;
    const int zellRand = 8;
    const QFontMetrics kopfMass = kopf->fontMetrics();
    const auto breite = [](const QFontMetrics &fm, const QString &t) {
        int b = 0;
        for (const QString &z : t.split(QLatin1Char('\n')))
            b = std::max(b, fm.horizontalAdvance(z));
        return b;
    };
    QVector<int> spalten, noetig, hat;
    for (int i = 0; i < kopf->count(); ++i) {
        if (kopf->isSectionHidden(i)) {
            // Kept for when it is shown; a hidden section repaints nothing.
            if (const auto b = grundbreiten.constFind(i); b != grundbreiten.constEnd())
                kopf->resizeSection(i, *b);
            continue;
        }
        int n = 0;
        const QString titel = m->headerData(i, Qt::Horizontal).toString();
        if (!titel.isEmpty() && !kopf->isHidden())
            n = breite(kopfMass, titel) + kopfRand;
        // The till's fonts give every digit one width: a long list of bill numbers and amounts
        // has only a few shapes to measure. The lists set no font of their own per cell.
        QHash<QString, int> gestalten;
        QString gestalt, vorigeGestalt;
        const auto messen = [&](const QString &t) {
            if (t.isEmpty())
                return;
            ziffernGestalt(t, gestalt);
            // Rows in a row mostly have one shape (times, amounts): no look-up for those.
            if (gestalt == vorigeGestalt)
                return;
            auto b = gestalten.constFind(gestalt);
            if (b == gestalten.constEnd())
                b = gestalten.insert(gestalt, breite(liste->fontMetrics(), gestalt));
            n = std::max(n, *b + zellRand);
            gestalt.swap(vorigeGestalt);
        };
        if (zeilen && !zeilen->formatiert(i)) {
            // Read in place: repeated texts share one string (a few recent ones are skipped),
            // and a whole number's shape is its sign and its count of digits.
            const QString *gemessen[64] = {};
            bool zahlen = false;
            qint64 groesste = 0, kleinste = 0;
            for (int z = 0; z < m->rowCount(); ++z) {
                if (const QString *t = zeilen->textIn(z, i)) {
                    const QString *&platz = gemessen[(quintptr(t) >> 3) & 63];
                    if (platz == t)
                        continue;
                    platz = t;
                    messen(*t);
                    continue;
                }
                const QVariant w = zeilen->wert(z, i);
                if (w.typeId() == QMetaType::LongLong) {
                    const qint64 v = w.toLongLong();
                    zahlen = true;
                    groesste = std::max(groesste, v);
                    kleinste = std::min(kleinste, v);
                } else {
                    messen(w.toString());
                }
            }
            // The widest shapes: most digits, with and without a sign.
            if (zahlen && (groesste > 0 || kleinste == 0))
                messen(QString::number(groesste));
            if (kleinste < 0)
                messen(QString::number(kleinste));
        } else if (zeilen) {
            // Amounts: the largest and the smallest have the most digits with and without a
            // sign, so their currency texts are the widest. Empty fields show nothing.
            bool betraege = false;
            qint64 groesste = 0, kleinste = 0;
            const QString *voriger = nullptr;
            // An amount too large to reckon with is shown as stored: its own text is measured.
            const auto betrag = [&](const QString &t) {
                Betrag b;
                if (Betrag::ausText(t, b) == Betrag::Lesart::Ueberlauf)
                    messen(t);
                return b.cent();
            };
            for (int z = 0; z < m->rowCount(); ++z) {
                qint64 cent = 0;
                if (const QString *t = zeilen->textIn(z, i)) {
                    if (t == voriger)
                        continue;
                    voriger = t;
                    cent = betrag(*t);
                } else {
                    const QVariant w = zeilen->wert(z, i);
                    if (w.isNull())
                        continue;
                    cent = betrag(w.toString());
                }
                groesste = betraege ? std::max(groesste, cent) : cent;
                kleinste = betraege ? std::min(kleinste, cent) : cent;
                betraege = true;
            }
            if (betraege) {
                messen(Betrag(groesste).waehrung());
                messen(Betrag(kleinste).waehrung());
            }
        } else if (const QVariant muster = m->headerData(i, Qt::Horizontal, BreitenRolle); muster.isValid()) {
            for (const QString &t : muster.toStringList())
                messen(t);
        } else {
            for (int z = 0; z < m->rowCount(); ++z)
                messen(m->index(z, i).data().toString());
        }
        if (const auto muster = mindestens.constFind(i); muster != mindestens.constEnd())
            n = std::max(n, breite(liste->fontMetrics(), *muster) + zellRand);
        spalten << i;
        noetig << n;
        hat << grundbreiten.value(i, kopf->sectionSize(i));
    }
    // Only the final widths reach the header: a section resized twice in one refill repaints
    // the grid twice.
    QVector<int> ziel = hat;
    const auto anwenden = [&] {
        for (int k = 0; k < spalten.size(); ++k)
            if (kopf->sectionSize(spalten[k]) != ziel[k])
                kopf->resizeSection(spalten[k], ziel[k]);
    };
    QVector<int> namen;
    for (int k = 0; k < spalten.size(); ++k)
        if (nachgiebig.contains(spalten[k]))
            namen << k;
    const QVariant namensspalten = QVariant::fromValue(nachgiebig);
    if (liste->property("namensspalten") != namensspalten)
        liste->setProperty("namensspalten", namensspalten);
    if (!namen.isEmpty()) {
        // The names give way: every other column gets what its header and figures need, not
        // more, and the names the rest of the grid's width (each at least its header).
        int andere = 0, kopfBreiten = 0;
        QVector<int> kopfBreite(spalten.size(), 0);
        for (int k = 0; k < spalten.size(); ++k) {
            if (namen.contains(k)) {
                kopfBreite[k] = breite(kopfMass, m->headerData(spalten[k], Qt::Horizontal).toString()) + kopfRand;
                kopfBreiten += kopfBreite[k];
                continue;
            }
            ziel[k] = noetig[k] > 0 ? noetig[k] : hat[k];
            andere += ziel[k];
        }
        int gesamt = 0;
        for (int k = 0; k < spalten.size(); ++k)
            gesamt += hat[k];
        int innen = liste->width() - 2 * liste->frameWidth();
        if (liste->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            innen -= liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
        if (innen > 0)
            gesamt = innen;
        if (andere + kopfBreiten > gesamt && liste->font().pointSizeF() > 6.5) {
            // Not even the names' headers fit beside the figures: they get a smaller font rather
            // than be cut or pushed out of view.
            QFont f = liste->font();
            const double faktor = double(std::max(1, gesamt - kopfBreiten)) / std::max(1, andere);
            f.setPointSizeF(std::max(6.5, std::floor(f.pointSizeF() * faktor * 2) / 2));
            if (f.pointSizeF() < liste->font().pointSizeF()) {
                if (!liste->property("grundschrift").isValid())
                    liste->setProperty("grundschrift", liste->font());
                const QVariant grund = liste->property("grundschrift");
                liste->setProperty("grundschrift", QVariant());
                liste->setFont(f);
                QHash<int, int> basis;
                for (int k = 0; k < spalten.size(); ++k)
                    basis.insert(spalten[k], hat[k]);
                spaltenEinpassen(liste, kopf, nachgiebig, basis);
                liste->setProperty("grundschrift", grund);
                return;
            }
        }
        // Shared by what they need; a name that needs less than its share leaves the rest to
        // the others.
        const auto gewicht = [&](int k) { return std::max(1, noetig[k] > 0 ? noetig[k] : hat[k]); };
        int rest = std::max(0, gesamt - andere);
        QVector<int> offen = namen;
        while (!offen.isEmpty()) {
            int summe = 0;
            for (int k : std::as_const(offen))
                summe += gewicht(k);
            bool satt = false;
            for (int k : std::as_const(offen)) {
                const int anteil = int(double(rest) * gewicht(k) / summe);
                if (offen.size() > 1 && noetig[k] > 0 && noetig[k] <= anteil) {
                    ziel[k] = std::max(noetig[k], kopfBreite[k]);
                    rest -= ziel[k];
                    offen.removeOne(k);
                    satt = true;
                    break;
                }
            }
            if (satt)
                continue;
            int verteilt = 0;
            for (int n = 0; n < offen.size(); ++n) {
                const int k = offen[n];
                const int anteil = n + 1 == offen.size() ? rest - verteilt : int(double(rest) * gewicht(k) / summe);
                ziel[k] = std::max(kopfBreite[k], anteil);
                verteilt += anteil;
            }
            break;
        }
        anwenden();
        return;
    }
    int fehlt = 0, frei = 0;
    for (int k = 0; k < spalten.size(); ++k) {
        fehlt += std::max(0, noetig[k] - hat[k]);
        frei += std::max(0, hat[k] - noetig[k]);
    }
    if (fehlt > 0) {
        // Each column with room to spare gives in proportion to what it spares.
        const double anteil = frei > 0 ? std::min(1.0, double(fehlt) / frei) : 0.0;
        for (int k = 0; k < spalten.size(); ++k)
            ziel[k] = hat[k] < noetig[k] ? noetig[k] : hat[k] - int(std::ceil((hat[k] - noetig[k]) * anteil));
    }
    anwenden();
}

Namensatz namenSetzen(const QString &text, const QFont &schrift, const QSize &platz)
{
    Beschriftung::Satz b = Beschriftung::setzen(text, schrift, platz, 6.5);
    Namensatz s{b.schrift, b.zeilen};
    if (b.passt)
        return s;
    // Even the smallest font does not hold it. The last line shows as much of the name's end as
    // it holds, from the start of a word where one fits; the lines before it show the beginning,
    // the last of them shortened.
    const QFontMetrics fm(b.schrift);
    const int breite = platz.width();
    const int platzFuer = std::max(1, platz.height() / fm.height());
    const QString t = Beschriftung::gebunden(text.simplified());
    const auto lesbar = [](QString z) { return z.trimmed().replace(QChar(0x00A0), QLatin1Char(' ')); };
    if (platzFuer == 1) {
        s.zeilen = {lesbar(fm.elidedText(t, Qt::ElideMiddle, breite))};
        return s;
    }
    qsizetype ab = t.size();
    while (ab > 0 && fm.horizontalAdvance(t.mid(ab - 1)) <= breite)
        --ab;
    if (ab > 0 && t.at(ab - 1) != QLatin1Char(' ')) {
        const qsizetype wort = t.indexOf(QLatin1Char(' '), ab);
        if (wort >= 0)
            ab = wort + 1;
    }
    const QString kopf = t.left(ab);
    s.zeilen.clear();
    QTextLayout satz(kopf, b.schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    satz.setTextOption(option);
    satz.beginLayout();
    for (QTextLine z = satz.createLine(); z.isValid(); z = satz.createLine()) {
        z.setLineWidth(breite);
        if (s.zeilen.size() + 2 == platzFuer) {
            s.zeilen << lesbar(fm.elidedText(kopf.mid(z.textStart()).trimmed(), Qt::ElideRight, breite));
            break;
        }
        s.zeilen << lesbar(kopf.mid(z.textStart(), z.textLength()));
    }
    satz.endLayout();
    s.zeilen << lesbar(t.mid(ab));
    s.zeilen.removeAll(QString());
    return s;
}

Namenzelle::Namenzelle(QAbstractItemView *liste) : QStyledItemDelegate(liste) {}

QRect Namenzelle::flaeche(const QRect &zelle)
{
    return zelle.adjusted(3, 1, -3, -1);
}

void Namenzelle::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant spalten = option.widget ? option.widget->property("namensspalten") : QVariant();
    if (!spalten.value<QVector<int>>().contains(index.column())) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QString text = o.text;
    o.text.clear();
    const QStyle *stil = o.widget ? o.widget->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    if (text.isEmpty())
        return;
    const QRect r = flaeche(o.rect);
    // A booking repaints its rows: each name is set once per size.
    const QString schluessel = QStringLiteral("%1|%2x%3|%4").arg(o.font.key()).arg(r.width()).arg(r.height()).arg(text);
    auto satz = m_saetze.constFind(schluessel);
    if (satz == m_saetze.constEnd()) {
        if (m_saetze.size() > 2000)
            m_saetze.clear();
        satz = m_saetze.insert(schluessel, namenSetzen(text, o.font, r.size()));
    }
    p->save();
    p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    Beschriftung::zeichnen(p, {satz->schrift, satz->zeilen}, r, o.displayAlignment & Qt::AlignHorizontal_Mask);
    p->restore();
}

QStringList Namenzelle::angezeigt(const QAbstractItemView *liste, const QModelIndex &index)
{
    const QString text = index.data().toString();
    const QRect zelle = liste->visualRect(index);
    QFont f = liste->font();
    if (const QVariant vf = index.data(Qt::FontRole); vf.isValid())
        f = vf.value<QFont>();
    const bool name = dynamic_cast<const Namenzelle *>(liste->itemDelegateForIndex(index))
                      && liste->property("namensspalten").value<QVector<int>>().contains(index.column());
    if (name)
        return namenSetzen(text, f, flaeche(zelle).size()).zeilen;
    const int rand = liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1;
    return {QFontMetrics(f).elidedText(text, liste->textElideMode(), zelle.width() - 2 * rand)};
}

namespace {

// A cell's text on as many lines as it needs: broken between words, a word only where it is
// wider than the column. The row grows to hold it.
class Umbruchzelle : public QStyledItemDelegate
{
public:
    explicit Umbruchzelle(QTreeView *liste) : QStyledItemDelegate(liste), m_liste(liste) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QStyle *stil = o.widget ? o.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const QRect flaeche = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget).adjusted(rand, 0, -rand, 0);
        const QStringList zeilen = Beschriftung::zeilen(text, o.font, flaeche.width());
        const QFontMetrics fm(o.font);
        // Lines spaced as any text of several lines is, leading included.
        int y = flaeche.top() + (flaeche.height() - int(zeilen.size()) * fm.lineSpacing()) / 2;
        p->save();
        p->setFont(o.font);
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        for (const QString &z : zeilen) {
            p->drawText(QRect(flaeche.left(), y, flaeche.width(), fm.lineSpacing()),
                        int((o.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), z);
            y += fm.lineSpacing();
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        if (o.text.isEmpty())
            return s;
        // The text's room: the column less what the style puts before it (check box, margins).
        o.rect = QRect(0, 0, m_liste->header()->sectionSize(index.column()), s.height());
        const QStyle *stil = o.widget ? o.widget->style() : QApplication::style();
        const int breite = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget).width() - 2 * rand;
        const int zeilen = int(Beschriftung::zeilen(o.text, o.font, breite).size());
        s.setHeight(std::max(s.height(), zeilen * QFontMetrics(o.font).lineSpacing() + 4));
        return s;
    }

private:
    static constexpr int rand = 3;

    QTreeView *m_liste;
};

} // namespace

void umbrechen(QTreeView *liste)
{
    liste->setWordWrap(true);
    liste->setUniformRowHeights(false);
    liste->setItemDelegate(new Umbruchzelle(liste));
}

namespace {

class SchlichterRahmen : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *p,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameLineEdit) {
            qDrawShadePanel(p, option->rect, option->palette, true, 1);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, p, widget);
    }
};

} // namespace

namespace {

class Beruehrstil : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metrik, const QStyleOption *option, const QWidget *widget) const override
    {
        const int m = QProxyStyle::pixelMetric(metrik, option, widget);
        return metrik == PM_ScrollBarExtent ? std::max(m, zeilenhoehe()) : m;
    }

    QSize sizeFromContents(ContentsType art, const QStyleOption *option, const QSize &groesse,
                           const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(art, option, groesse, widget);
        if (art == CT_ItemViewItem && qobject_cast<const QTreeView *>(widget))
            s.setHeight(std::max(s.height(), zeilenhoehe()));
        return s;
    }
};

} // namespace

int zeilenhoehe()
{
    return Lage::pixel(2295.0 / 6);
}

void kalender(QDateEdit *feld)
{
    feld->setCalendarPopup(true);
    QCalendarWidget *k = feld->calendarWidget();
    const QFontMetrics fm(k->font());
    const int rand = 2 * (k->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, k) + 1) + 2;
    int spalte = zeilenhoehe();
    for (int tag = Qt::Monday; tag <= Qt::Sunday; ++tag)
        spalte = std::max(spalte, fm.horizontalAdvance(k->locale().dayName(tag, QLocale::ShortFormat)) + rand);
    const int spalten = k->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 7 : 8;
    k->setMinimumWidth(std::max(k->minimumSizeHint().width(), spalten * spalte));
}

void beruehrbar()
{
    if (!dynamic_cast<Beruehrstil *>(QApplication::style()))
        QApplication::setStyle(new Beruehrstil);
}

void schlichterRahmen(QLineEdit *feld)
{
    static QPointer<SchlichterRahmen> stil;
    if (!stil) {
        stil = new SchlichterRahmen;
        stil->setParent(qApp);
    }
    feld->setStyle(stil);
}

void gitterlinien(QAbstractItemView *liste)
{
    liste->setStyleSheet(
        QStringLiteral("QTreeView::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }"
                       "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
}

} // namespace Steuerelemente
