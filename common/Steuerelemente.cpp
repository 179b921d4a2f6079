#include "common/Steuerelemente.h"

#include "common/Betrag.h"
#include "common/Bilder.h"
#include "common/Farben.h"
#include "common/Lage.h"
#include "common/Umbruchknopf.h"
#include "common/ZeilenModell.h"

#include <QAbstractButton>
#include <cmath>
#include <limits>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>
#include <QFrame>
#include <QHash>
#include <QPushButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <QProxyStyle>
#include <qdrawutil.h>
#include <QVariant>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTextLayout>
#include <QTimer>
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

namespace {

// Fits a list's columns again once its scroll bar shows: rows grown past the list's height leave
// the columns less room than they were given.
class Nachpassen : public QObject
{
public:
    explicit Nachpassen(QAbstractItemView *liste) : QObject(liste)
    {
        liste->verticalScrollBar()->installEventFilter(this);
    }

    static Nachpassen *von(QAbstractItemView *liste)
    {
        auto *n = static_cast<Nachpassen *>(liste->property("nachpassen").value<QObject *>());
        if (!n) {
            n = new Nachpassen(liste);
            liste->setProperty("nachpassen", QVariant::fromValue<QObject *>(n));
        }
        return n;
    }

    std::function<void()> passen;

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show && passen && !m_vorgemerkt) {
            m_vorgemerkt = true;
            QTimer::singleShot(0, this, [this] {
                m_vorgemerkt = false;
                // A copy: the call sets passen anew.
                if (const std::function<void()> f = passen)
                    f();
            });
        }
        return false;
    }

private:
    bool m_vorgemerkt = false;
};

int einpassTiefe = 0;

} // namespace

void spaltenEinpassen(QAbstractItemView *liste, QHeaderView *kopf, const QVector<int> &nachgiebig,
                      const QHash<int, int> &grundbreiten, const QHash<int, QString> &mindestens)
{
    const QAbstractItemModel *m = liste->model();
    if (!m)
        return;
    // The outermost call is what to repeat once the scroll bar shows.
    if (einpassTiefe == 0 && liste->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        Nachpassen::von(liste)->passen = [liste, kopf, nachgiebig, grundbreiten, mindestens] {
            spaltenEinpassen(liste, kopf, nachgiebig, grundbreiten, mindestens);
        };
    ++einpassTiefe;
    const struct Tiefe {
        ~Tiefe() { --einpassTiefe; }
    } tiefe;
    // A font made smaller for large figures before counts anew for every content.
    if (const QVariant grund = liste->property("grundschrift"); grund.isValid() && grund.value<QFont>() != liste->font())
        liste->setFont(grund.value<QFont>());
    // No list reads smaller than the order grid's rows.
    if (!lesbar(liste->font())) {
        QFont f = liste->font();
        while (!lesbar(f) && f.pointSizeF() > 0 && f.pointSizeF() < 72)
            f.setPointSizeF(f.pointSizeF() + 0.5);
        liste->setFont(f);
    }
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
        // The header makes no section narrower than its least size.
        if (n > 0)
            n = std::max(n, kopf->minimumSectionSize());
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
        int andere = 0;
        QVector<int> kopfBreite(spalten.size(), 0);
        for (int k = 0; k < spalten.size(); ++k) {
            if (namen.contains(k)) {
                kopfBreite[k] = breite(kopfMass, m->headerData(spalten[k], Qt::Horizontal).toString()) + kopfRand;
                continue;
            }
            ziel[k] = noetig[k] > 0 ? noetig[k] : hat[k];
            andere += ziel[k];
        }
        int gesamt = 0;
        for (int k = 0; k < spalten.size(); ++k)
            gesamt += hat[k];
        int innen = liste->width() - 2 * liste->frameWidth();
        // The scroll bar's room only where it shows or the rows already need it: a short bill
        // gives it to the names.
        if (liste->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            const auto *t = qobject_cast<const QTableView *>(liste);
            const int kopfHoehe = kopf->isHidden() ? 0 : std::max(kopf->height(), kopf->sizeHint().height());
            const bool noetig = !t || liste->verticalScrollBar()->isVisible()
                                || qint64(t->verticalHeader()->defaultSectionSize()) * m->rowCount()
                                       > liste->height() - 2 * liste->frameWidth() - kopfHoehe;
            if (noetig)
                innen -= liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
        }
        if (innen > 0)
            gesamt = innen;
        int anteile = 0;
        for (int k : std::as_const(namen))
            anteile += std::max(kopfBreite[k], grundbreiten.value(spalten[k], 0));
        if (andere + anteile > gesamt) {
            // The figures leave a name less than its share: the list's font steps down as far as
            // that makes room, never below the row font.
            QFont f = liste->font();
            const double faktor = double(std::max(1, gesamt - anteile)) / std::max(1, andere);
            double punkt = std::floor(f.pointSizeF() * faktor * 2) / 2;
            f.setPointSizeF(std::max(1.0, punkt));
            while (!lesbar(f) && punkt < liste->font().pointSizeF()) {
                punkt += 0.5;
                f.setPointSizeF(punkt);
            }
            if (f.pointSizeF() < liste->font().pointSizeF()) {
                if (!liste->property("grundschrift").isValid())
                    liste->setProperty("grundschrift", liste->font());
                const QVariant grund = liste->property("grundschrift");
                liste->setProperty("grundschrift", QVariant());
                liste->setFont(f);
                QHash<int, int> basis;
                for (int k = 0; k < spalten.size(); ++k)
                    basis.insert(spalten[k], hat[k]);
                spaltenEinpassen(liste, kopf, nachgiebig, basis, mindestens);
                liste->setProperty("grundschrift", grund);
                return;
            }
        }
        // No name breaks inside a word while the names together have room for it: each gets up
        // to its longest word from the others' room above theirs (below).
        QVector<int> wortBreite(spalten.size(), 0);
        QVector<QSet<int>> alleWortBreiten(spalten.size());
        for (int k : std::as_const(namen)) {
            QHash<QString, bool> gesehen;
            int wort = 0;
            const auto woerter = [&](const QString &t) {
                if (t.isEmpty() || gesehen.size() > 5000 || gesehen.contains(t))
                    return;
                gesehen.insert(t, true);
                // A word breaks cleanly at its hyphen ("Kesselheimer-|Würzgartner"): its parts count.
                static const QRegularExpression trenner(QStringLiteral("[ ]|(?<=\\p{L}-)(?=\\p{L})"));
                const QString g = Beschriftung::gebunden(t);
                const QStringList teile = g.contains(QLatin1Char('-')) ? g.split(trenner, Qt::SkipEmptyParts)
                                                                        : g.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (const QString &w : teile) {
                    const int b = breite(liste->fontMetrics(), w) + zellRand;
                    wort = std::max(wort, b);
                    alleWortBreiten[k].insert(b);
                }
            };
            const int i = spalten[k];
            if (const QVariant muster = m->headerData(i, Qt::Horizontal, BreitenRolle); !zeilen && muster.isValid()) {
                for (const QString &t : muster.toStringList())
                    woerter(t);
            } else {
                for (int z = 0; z < m->rowCount(); ++z) {
                    const QString *t = zeilen ? zeilen->textIn(z, i) : nullptr;
                    woerter(t ? *t : (zeilen ? zeilen->wert(z, i).toString() : m->index(z, i).data().toString()));
                }
            }
            wortBreite[k] = wort;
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
        {
            const auto grenze = [&](int k) { return std::max(wortBreite[k], kopfBreite[k]); };
            int fehlt = 0, spiel = 0;
            for (int k : std::as_const(namen)) {
                fehlt += std::max(0, wortBreite[k] - ziel[k]);
                spiel += std::max(0, ziel[k] - grenze(k));
            }
            const int geben = std::min(fehlt, spiel);
            if (geben > 0) {
                QVector<int> neu = ziel;
                for (int k : std::as_const(namen)) {
                    if (ziel[k] < wortBreite[k])
                        neu[k] += int(double(wortBreite[k] - ziel[k]) * geben / fehlt);
                    else if (ziel[k] > grenze(k))
                        neu[k] -= int(std::ceil(double(ziel[k] - grenze(k)) * geben / spiel));
                }
                ziel = neu;
            }
        }
        {
            // A name whose longest word is in reach (a waiter's) takes it from a name whose own
            // longest word breaks anyway (a dish's too long for any column), the shortest word
            // first; that one keeps at least half its width.
            QVector<int> reihe = namen;
            std::sort(reihe.begin(), reihe.end(), [&](int a, int b) { return wortBreite[a] < wortBreite[b]; });
            for (int k : std::as_const(reihe)) {
                int fehlt = wortBreite[k] - ziel[k];
                if (fehlt <= 0)
                    continue;
                // Down to its header, half its width and every word of its own it holds whole.
                const auto gibt = [&](int j) {
                    if (j == k || ziel[j] >= wortBreite[j])
                        return 0;
                    int boden = std::max(kopfBreite[j], ziel[j] / 2);
                    for (int b : std::as_const(alleWortBreiten[j]))
                        if (b <= ziel[j])
                            boden = std::max(boden, b);
                    return std::max(0, ziel[j] - boden);
                };
                int da = 0;
                for (int j : std::as_const(reihe))
                    da += gibt(j);
                if (da < fehlt)
                    continue; // out of reach: it breaks at a syllable
                for (int j : std::as_const(reihe)) {
                    const int geben = std::min(fehlt, gibt(j));
                    ziel[j] -= geben;
                    ziel[k] += geben;
                    fehlt -= geben;
                }
            }
        }
        anwenden();
        Namenzelle::messen(liste);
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
    Namenzelle::messen(liste);
}

QFont zeilenschrift()
{
    return QApplication::font("QTableView");
}

bool lesbar(const QFont &schrift)
{
    static QHash<QString, bool> antworten;
    const QString schluessel = schrift.key();
    auto a = antworten.constFind(schluessel);
    if (a == antworten.constEnd())
        a = antworten.insert(schluessel, QFontMetricsF(schrift).capHeight() + 0.1
                                             >= QFontMetricsF(zeilenschrift()).capHeight());
    return *a;
}

namespace {

// Set lines of names, shared by all lists: a booking repaints and measures rows it set before.
QHash<QString, QStringList> &gesetzt()
{
    static QHash<QString, QStringList> saetze;
    return saetze;
}

bool namensspalte(const QAbstractItemView *liste, int spalte)
{
    return liste->property("namensspalten").value<QVector<int>>().contains(spalte);
}

QFont schriftVon(const QAbstractItemView *liste, const QModelIndex &index)
{
    const QVariant vf = index.data(Qt::FontRole);
    return vf.isValid() ? vf.value<QFont>() : liste->font();
}

// Lets the rows of a table grow to their names. Rows are measured as they come or change; all of
// them when the names' room, the font or the default row height differ from the last
// measurement. A list too long to read whole (it reads its rows as they come into view) has the
// rows in view measured as it scrolls.
class Zeilenwachstum : public QObject
{
public:
    explicit Zeilenwachstum(QTableView *tabelle) : QObject(tabelle), m_tabelle(tabelle)
    {
        tabelle->viewport()->installEventFilter(this);
        connect(tabelle->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (m_modell && stueckweise())
                imBlick();
        });
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Resize && o == m_tabelle->viewport())
            pruefen();
        return QObject::eventFilter(o, e);
    }

    static Zeilenwachstum *von(const QAbstractItemView *liste)
    {
        return static_cast<Zeilenwachstum *>(liste->property("zeilenwachstum").value<QObject *>());
    }

    // A model bound anew (a grid that reads its own rows) is measured once the painting is done.
    void nachModellwechsel()
    {
        if (m_tabelle->model() != m_modell && !m_gemerkt) {
            m_gemerkt = true;
            QTimer::singleShot(0, this, [this] {
                m_gemerkt = false;
                pruefen();
            });
        }
    }

    // Measures anew what changed since the last measurement.
    void pruefen()
    {
        if (m_tabelle->model() != m_modell)
            binden();
        QString stand = m_tabelle->font().key() + QString::number(m_tabelle->verticalHeader()->defaultSectionSize())
                        + QLatin1Char('/') + QString::number(m_tabelle->viewport()->height());
        for (int s : m_tabelle->property("namensspalten").value<QVector<int>>())
            if (!m_tabelle->isColumnHidden(s))
                stand += QLatin1Char('|') + QString::number(s) + QLatin1Char(':') + QString::number(m_tabelle->columnWidth(s));
        if (stand == m_stand)
            return;
        m_stand = stand;
        alle();
    }

private:
    static constexpr int Ganz = 1000;

    void binden()
    {
        for (const QMetaObject::Connection &c : std::as_const(m_verbindungen))
            disconnect(c);
        m_verbindungen.clear();
        m_modell = m_tabelle->model();
        m_stand.clear();
        if (!m_modell)
            return;
        m_verbindungen << connect(m_modell, &QAbstractItemModel::rowsInserted, this,
                                  [this](const QModelIndex &, int von, int bis) { zeilen(von, bis); })
                       << connect(m_modell, &QAbstractItemModel::dataChanged, this,
                                  [this](const QModelIndex &a, const QModelIndex &b) { zeilen(a.row(), b.row()); })
                       << connect(m_modell, &QAbstractItemModel::modelReset, this, [this] { alle(); })
                       << connect(m_modell, &QAbstractItemModel::layoutChanged, this, [this] { alle(); });
    }

    // A model that reads its rows as they come into view (it answers BreitenRolle) is not read
    // whole for its heights.
    bool stueckweise() const
    {
        return m_modell->rowCount() > Ganz
               || (m_modell->columnCount() > 0 && m_modell->headerData(0, Qt::Horizontal, BreitenRolle).isValid());
    }

    void alle()
    {
        if (!m_modell)
            return;
        if (stueckweise())
            imBlick();
        else
            zeilen(0, m_modell->rowCount() - 1);
    }

    void imBlick()
    {
        // Not laid out yet: measured once it is.
        if (m_tabelle->viewport()->height() < m_tabelle->verticalHeader()->defaultSectionSize())
            return;
        const int von = std::max(0, m_tabelle->rowAt(0));
        int bis = m_tabelle->rowAt(m_tabelle->viewport()->height() - 1);
        if (bis < 0)
            bis = m_modell->rowCount() - 1;
        // No more rows than the view holds: while the model changes its layout the header may
        // not place the bottom yet, and a million rows would be read for their heights.
        const int passen = m_tabelle->viewport()->height() / std::max(1, m_tabelle->verticalHeader()->minimumSectionSize());
        bis = std::min({bis + 1, m_modell->rowCount() - 1, von + passen + 1});
        m_imBlick = true;
        zeilen(von, bis);
        m_imBlick = false;
    }

    void zeilen(int von, int bis)
    {
        if (!m_modell || bis < von)
            return;
        if (!m_imBlick && stueckweise()) {
            // Only what is in view: the rows coming later are measured as they scroll in.
            imBlick();
            return;
        }
        QHeaderView *kopf = m_tabelle->verticalHeader();
        const int grund = kopf->defaultSectionSize();
        // A row no higher than the view, once it is laid out: a longer name ends in "…" rather
        // than never being in view whole.
        const int sicht = m_tabelle->viewport()->height();
        const int hoechstens = sicht > grund ? sicht : std::numeric_limits<int>::max();
        const int linie = m_tabelle->showGrid() ? 1 : 0;
        QVector<int> spalten;
        for (int s : m_tabelle->property("namensspalten").value<QVector<int>>())
            if (s < m_modell->columnCount() && !m_tabelle->isColumnHidden(s))
                spalten << s;
        for (int z = von; z <= bis && z < m_modell->rowCount(); ++z) {
            int hoch = grund;
            for (int s : std::as_const(spalten)) {
                const QModelIndex x = m_modell->index(z, s);
                const QString text = x.data().toString();
                if (text.isEmpty())
                    continue;
                const QFont f = schriftVon(m_tabelle, x);
                // A cell as the table shows it: less its grid line.
                const int breite = Namenzelle::flaeche(QRect(0, 0, m_tabelle->columnWidth(s) - linie, grund)).width();
                hoch = std::max(hoch, Namenzelle::hoehe(int(Namenzelle::zeilen(text, f, breite).size()), f));
            }
            hoch = std::min(hoch, hoechstens);
            if (kopf->sectionSize(z) != hoch)
                kopf->resizeSection(z, hoch);
        }
    }

    QTableView *m_tabelle;
    QPointer<QAbstractItemModel> m_modell;
    QList<QMetaObject::Connection> m_verbindungen;
    QString m_stand;
    bool m_gemerkt = false;
    bool m_imBlick = false;
};

} // namespace

void Namenzelle::messen(QAbstractItemView *liste)
{
    if (Zeilenwachstum *w = Zeilenwachstum::von(liste))
        w->pruefen();
}

namespace {

// A cell's size as the style gives it, before its lines are counted: of a long text only its start,
// since the style would lay out the whole text once more, and its height is counted here anyway.
QSize grundgroesse(const QStyleOptionViewItem &option, const QModelIndex &index,
                   const std::function<void(QStyleOptionViewItem *, const QModelIndex &)> &vorbereiten)
{
    if (const QVariant groesse = index.data(Qt::SizeHintRole); groesse.isValid())
        return groesse.toSize();
    QStyleOptionViewItem o(option);
    vorbereiten(&o, index);
    if (o.text.size() > 200)
        o.text.truncate(200);
    const QStyle *stil = o.widget ? o.widget->style() : QApplication::style();
    return stil->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), o.widget);
}

// A name's lines in a cell; where its row is too low, the last line says that more follows.
QStringList gezeigt(const QString &text, const QFont &f, const QRect &zelle)
{
    const QRect r = Namenzelle::flaeche(zelle);
    QStringList z = Namenzelle::zeilen(text, f, r.width());
    const QFontMetrics fm(f);
    const int platz = std::max(1, (r.height() + fm.leading()) / fm.lineSpacing());
    if (z.size() > platz) {
        // The next two lines are more than the last one shows, however long the name.
        const QString rest = z.mid(platz - 1, 2).join(QLatin1Char(' ')) + QChar(0x2026);
        z = z.mid(0, platz);
        z.last() = fm.elidedText(rest, Qt::ElideRight, r.width());
    }
    return z;
}

} // namespace

Namenzelle::Namenzelle(QAbstractItemView *liste) : QStyledItemDelegate(liste)
{
    auto *tabelle = qobject_cast<QTableView *>(liste);
    if (tabelle && !Zeilenwachstum::von(tabelle))
        tabelle->setProperty("zeilenwachstum", QVariant::fromValue<QObject *>(new Zeilenwachstum(tabelle)));
}

QRect Namenzelle::flaeche(const QRect &zelle)
{
    return zelle.adjusted(3, 2, -3, -2);
}

QStringList Namenzelle::zeilen(const QString &text, const QFont &schrift, int breite)
{
    QHash<QString, QStringList> &saetze = gesetzt();
    const QString schluessel = schrift.key() + QLatin1Char('|') + QString::number(breite) + QLatin1Char('|') + text;
    auto satz = saetze.constFind(schluessel);
    if (satz == saetze.constEnd()) {
        if (saetze.size() > 4000)
            saetze.clear();
        QString t = text.simplified();
        // Most names fit on one line as they are: no layout for those.
        satz = saetze.insert(schluessel, QFontMetrics(schrift).horizontalAdvance(t) <= breite
                                             ? QStringList{t}
                                             : Beschriftung::zeilen(t, schrift, breite));
    }
    return *satz;
}

int Namenzelle::hoehe(int zeilen, const QFont &schrift)
{
    const QFontMetrics fm(schrift);
    // The lines with the leading between them, the cell's margins and its grid line.
    return zeilen * fm.lineSpacing() - fm.leading() + 5;
}

void Namenzelle::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!option.widget || !namensspalte(qobject_cast<const QAbstractItemView *>(option.widget), index.column())) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    if (Zeilenwachstum *w = Zeilenwachstum::von(qobject_cast<const QAbstractItemView *>(option.widget)))
        w->nachModellwechsel();
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QString text = o.text;
    o.text.clear();
    const QStyle *stil = o.widget->style();
    stil->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    if (text.isEmpty())
        return;
    const QStringList z = gezeigt(text, o.font, o.rect);
    const QRect r = flaeche(o.rect);
    const QFontMetrics fm(o.font);
    int y = r.top() + (r.height() - (int(z.size()) * fm.lineSpacing() - fm.leading())) / 2;
    p->save();
    p->setFont(o.font);
    p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    for (const QString &zeile : z) {
        p->drawText(QRect(r.left(), y, r.width(), fm.height()),
                    int((o.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), zeile);
        y += fm.lineSpacing();
    }
    p->restore();
}

QSize Namenzelle::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = grundgroesse(option, index, [this](QStyleOptionViewItem *o, const QModelIndex &i) { initStyleOption(o, i); });
    const auto *liste = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!liste || !namensspalte(liste, index.column()))
        return s;
    const QFont f = schriftVon(liste, index);
    const int breite = flaeche(liste->visualRect(index)).width();
    s.setHeight(std::max(s.height(), hoehe(int(zeilen(index.data().toString(), f, breite).size()), f)));
    return s;
}

QStringList Namenzelle::angezeigt(const QAbstractItemView *liste, const QModelIndex &index)
{
    const QString text = index.data().toString();
    const QRect zelle = liste->visualRect(index);
    const QFont f = schriftVon(liste, index);
    const bool name = dynamic_cast<const Namenzelle *>(liste->itemDelegateForIndex(index)) && namensspalte(liste, index.column());
    if (!name) {
        const int rand = liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1;
        return {QFontMetrics(f).elidedText(text, liste->textElideMode(), zelle.width() - 2 * rand)};
    }
    return gezeigt(text, f, zelle);
}

namespace {

// A text's lines in a width, laid out once for its paint and its size.
QStringList gesetzteZeilen(const QString &text, const QFont &schrift, int breite)
{
    QHash<QString, QStringList> &saetze = gesetzt();
    const QString schluessel = QLatin1String("u|") + schrift.key() + QLatin1Char('|') + QString::number(breite)
                               + QLatin1Char('|') + text;
    auto satz = saetze.constFind(schluessel);
    if (satz == saetze.constEnd()) {
        if (saetze.size() > 4000)
            saetze.clear();
        satz = saetze.insert(schluessel, Beschriftung::zeilen(text, schrift, breite));
    }
    return *satz;
}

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
        const QStringList zeilen = gesetzteZeilen(text, o.font, flaeche.width());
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
        QSize s = grundgroesse(option, index, [this](QStyleOptionViewItem *o, const QModelIndex &i) { initStyleOption(o, i); });
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        if (o.text.isEmpty())
            return s;
        // The text's room: the column less what the style puts before it (check box, margins),
        // and in the first column less the indentation of its level.
        int weniger = 0;
        if (m_liste->header()->visualIndex(index.column()) == 0) {
            int tiefe = m_liste->rootIsDecorated() ? 1 : 0;
            for (QModelIndex e = index.parent(); e.isValid(); e = e.parent())
                ++tiefe;
            weniger = tiefe * m_liste->indentation();
        }
        // A column stretched to the list's width loses the room of the scroll bar that the grown
        // rows bring: measured as if it stood there already, a row is never given too few lines.
        const QHeaderView *kopf = m_liste->header();
        if (kopf->stretchLastSection() && index.column() == kopf->logicalIndex(kopf->count() - 1)
            && !m_liste->verticalScrollBar()->isVisible())
            weniger += m_liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_liste->verticalScrollBar());
        o.rect = QRect(0, 0, m_liste->header()->sectionSize(index.column()) - weniger, s.height());
        const QStyle *stil = o.widget ? o.widget->style() : QApplication::style();
        const int breite = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget).width() - 2 * rand;
        const int zeilen = int(gesetzteZeilen(o.text, o.font, breite).size());
        // Above and below its lines as much room as a one-line row has, whatever their number.
        const int zeile = QFontMetrics(o.font).lineSpacing();
        const int luft = std::max(2, (std::max(s.height(), zeilenhoehe()) - zeile) / 2);
        s.setHeight(std::max(s.height(), zeilen * zeile + 2 * luft));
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
    // The selected row of every list in a blue that white text reads on.
    QPalette p = QApplication::palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, QColor::fromRgb(Farben::Auswahl));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    if (p != QApplication::palette())
        QApplication::setPalette(p);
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
