/*
 * Builds and styles the screens' controls: captions without shortcuts, a "Tag" text kept as a
 * dynamic property, fonts, background frames, and touch keys whose hover colour tasteUnterMaus
 * switches. spaltenEinpassen widens list columns to fit their content. It measures each visible
 * column's title and cell texts, which ziffernGestalt reduces to shapes where every digit is '0',
 * so equal shapes are measured once. It then takes the missing width from columns that have room
 * to spare. gitterlinien draws cell borders through a style sheet.
 */
#include "Steuerelemente.h"

#include "Betrag.h"
#include "Bilder.h"
#include "Farben.h"
#include "ZeilenModell.h"

#include <QAbstractButton>
#include <cmath>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>
#include <QFrame>
#include <QHash>
#include <QPushButton>
#include <QKeySequence>
#include <QVariant>

namespace Steuerelemente {

void beschriften(QAbstractButton *knopf, const QString &text)
{
    // setText turns an "&" into a mnemonic shortcut, so the shortcut is cleared only after the
    // text is set; the reverse order would leave the shortcut in place.
    knopf->setText(text);
    knopf->setShortcut(QKeySequence());
}

QString tag(const QObject *o)
{
    // A control that never got a Tag has no such property and reads as an empty string.
    return o->property("Tag").toString();
}

void tag(QObject *o, const QString &text)
{
    // Stored as a dynamic property, so any QObject can carry it without a field of its own.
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
    // Transparent for the mouse and lowered behind its siblings, the frame neither catches clicks
    // nor covers the controls in the same area.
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
    // Touch keys never take the focus, so the keyboard stays with the screen that polls it. Mouse
    // tracking delivers moves without a pressed button, and the panel's event filter sees them.
    k->setFocusPolicy(Qt::NoFocus);
    Farben::hintergrund(k, Farben::TasteNormal);
    k->setMouseTracking(true);
    k->installEventFilter(panel);
    return k;
}

void tasteUnterMaus(const QVector<QPushButton *> &tasten, int markiert, int ab)
{
    // Keys before ab keep their colour. A markiert outside ab..size-1 leaves every key from ab on
    // in the normal colour with the default cursor.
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
    // ziel is reused from call to call: resize keeps its buffer when the length fits, so a long
    // column needs no new string per cell.
    ziel.resize(text.size());
    QChar *g = ziel.data();
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        // ASCII characters take a plain range test; only other characters go through
        // QChar::isDigit. Example: "12,50 €" becomes "00,00 €", the same shape as "99,99 €".
        const bool ziffer = c.unicode() < 0x80 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9')) : c.isDigit();
        g[k] = ziffer ? QLatin1Char('0') : c;
    }
}

void spaltenEinpassen(QAbstractItemView *liste, QHeaderView *kopf)
{
    const QAbstractItemModel *m = liste->model();
    if (!m)
        return;
    const auto *zeilen = qobject_cast<const ZeilenModell *>(m);
    // Header text gets the style's header margin on both sides plus 2 pixels; cells get a fixed 8
    // pixels.
    const int kopfRand = 2 * liste->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 2;
    const int zellRand = 8;
    const QFontMetrics kopfMass = kopf->fontMetrics();
    const auto breite = [](const QFontMetrics &fm, const QString &t) {
        int b = 0;
        // A multi-line text is as wide as its widest line.
        for (const QString &z : t.split(QLatin1Char('\n')))
            b = std::max(b, fm.horizontalAdvance(z));
        return b;
    };
    QVector<int> spalten, noetig, hat;
    for (int i = 0; i < kopf->count(); ++i) {
        if (kopf->isSectionHidden(i))
            continue;
        int n = 0;
        const QString titel = m->headerData(i, Qt::Horizontal).toString();
        // A hidden header needs no room for its titles, so its columns are sized by their cells
        // alone.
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
            // The hash is per column, so each distinct shape is measured with the list's font once
            // per column.
            auto b = gestalten.constFind(gestalt);
            if (b == gestalten.constEnd())
                b = gestalten.insert(gestalt, breite(liste->fontMetrics(), gestalt));
            n = std::max(n, *b + zellRand);
            // After the swap, vorigeGestalt holds the shape just measured, and gestalt keeps the
            // other buffer, which the next text overwrites.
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
                    // A 64-slot table keyed by bits of the string's address. A text whose pointer
                    // is still in its slot was measured already; a collision only overwrites the
                    // slot and costs at most one extra measurement.
                    const QString *&platz = gemessen[(quintptr(t) >> 3) & 63];
                    if (platz == t)
                        continue;
                    platz = t;
                    messen(*t);
                    continue;
                }
                const QVariant w = zeilen->wert(z, i);
                // Whole numbers are not measured one by one; only the largest and smallest are
                // kept.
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
            // Example: values 5, 1234 and -7 measure "1234" and "-7". With only -3 and -40,
            // groesste stays 0 and only "-40" is measured. All zeros measure "0".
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
                // An overflowing text is measured as it stands, since the currency text of b would
                // not show it.
                if (Betrag::ausText(t, b) == Betrag::Lesart::Ueberlauf)
                    messen(t);
                return b.cent();
            };
            for (int z = 0; z < m->rowCount(); ++z) {
                qint64 cent = 0;
                if (const QString *t = zeilen->textIn(z, i)) {
                    // Only the directly preceding pointer is compared here, so a run of rows
                    // sharing one string is read once.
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
                // The first amount sets both extremes, so unlike the whole numbers there is no
                // starting 0: amounts of 120 and 3450 cent measure only those two.
                groesste = betraege ? std::max(groesste, cent) : cent;
                kleinste = betraege ? std::min(kleinste, cent) : cent;
                betraege = true;
            }
            if (betraege) {
                // The currency texts also go through messen, so they too are measured by their
                // digit shapes.
                messen(Betrag(groesste).waehrung());
                messen(Betrag(kleinste).waehrung());
            }
        } else if (const QVariant muster = m->headerData(i, Qt::Horizontal, BreitenRolle); muster.isValid()) {
            // Without a ZeilenModell, a column may name its widest texts under BreitenRolle in its
            // header data, so its rows need not be read.
            for (const QString &t : muster.toStringList())
                messen(t);
        } else {
            // Otherwise every row's display text is measured, one model index at a time.
            for (int z = 0; z < m->rowCount(); ++z)
                messen(m->index(z, i).data().toString());
        }
        spalten << i;
        noetig << n;
        hat << kopf->sectionSize(i);
    }
    // fehlt sums what the short columns lack; frei sums what the other columns have beyond their
    // need.
    int fehlt = 0, frei = 0;
    for (int k = 0; k < spalten.size(); ++k) {
        fehlt += std::max(0, noetig[k] - hat[k]);
        frei += std::max(0, hat[k] - noetig[k]);
    }
    // When nothing is short, every column keeps its width, even one wider than needed.
    if (fehlt == 0)
        return;
    // Each column with room to spare gives in proportion to what it spares.
    const double anteil = frei > 0 ? std::min(1.0, double(fehlt) / frei) : 0.0;
    for (int k = 0; k < spalten.size(); ++k) {
        // Example: widths 100 and 50 needing 60 and 70 give fehlt 20, frei 40 and anteil 0.5. The
        // first shrinks by ceil(40 × 0.5) = 20 to 80, the second grows to 70, and the total stays
        // 150. When frei is below fehlt, anteil is 1: spare columns drop to their need and the
        // total grows.
        const int neu = hat[k] < noetig[k] ? noetig[k] : hat[k] - int(std::ceil((hat[k] - noetig[k]) * anteil));
        if (neu != hat[k])
            kopf->resizeSection(spalten[k], neu);
    }
}

void gitterlinien(QAbstractItemView *liste)
{
    // The rules select QTreeView items, so only a QTreeView or a class derived from it shows them;
    // the second rule gives selected items the palette's highlight colours.
    liste->setStyleSheet(
        QStringLiteral("QTreeView::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }"
                       "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
}

} // namespace Steuerelemente
