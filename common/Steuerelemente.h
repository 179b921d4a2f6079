#pragma once

#include <QFont>
#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QString>
#include <QVector>
#include <QWidget>

class QAbstractButton;
class QAbstractItemView;
class QDateEdit;
class QHeaderView;
class QLineEdit;
class QPushButton;
class QTreeView;

// Small helpers for building the till's forms: every control is found by its objectName, a row
// of like controls is named "name_i", and a control may carry a Tag text.
namespace Steuerelemente {

template <class T>
T *neu(QWidget *eltern, const QString &name)
{
    T *w = new T(eltern);
    w->setObjectName(name);
    return w;
}

inline QString arrayName(const QString &name, int index)
{
    return name + QLatin1Char('_') + QString::number(index);
}

// A caption with "&" underlines its letter but makes no shortcut: the screens read the keyboard
// themselves.
void beschriften(QAbstractButton *knopf, const QString &text);

QString tag(const QObject *o);
void tag(QObject *o, const QString &text);

void schrift(QWidget *w, const QString &familie, double punkt, bool fett = false);

// A thin rectangle drawn around its parent's area, kept behind the other controls.
QWidget *rahmen(QWidget *eltern, const QString &name);

// A touch key of a key panel: caption, Tag and Arial font of that size, no focus, the plain key
// colour, and mouse moves over it passed to the panel's event filter.
QPushButton *beruehrTaste(QWidget *panel, const QString &name, const QString &text, const QString &tagText,
                          double punkt);

// The key under the mouse (index markiert) in the hover colour with the hand cursor, every other
// key from index ab on plain.
void tasteUnterMaus(const QVector<QPushButton *> &tasten, int markiert, int ab = 0);

// Widens every shown column whose header or values need more room than it has; the room comes
// from the columns with room to spare, so the columns together keep their width. With columns
// that give way (names), every other column is as wide as its header and values need, and the
// names share the rest of the list's width in proportion to their widths in grundbreiten; a
// Namenzelle draws them there whole, on as many lines as they need. A name keeps at least its
// width in grundbreiten: where the figures leave less, the list's font steps down, never below
// the row font (zeilenschrift); only figures that need more even then take from the names.
// Each column starts from its width in grundbreiten (logical index to pixels), else from its
// present width. A column is at least as wide as its text in mindestens, so that ordinary
// figures do not change the widths line by line.
void spaltenEinpassen(QAbstractItemView *liste, QHeaderView *kopf, const QVector<int> &nachgiebig = {},
                      const QHash<int, int> &grundbreiten = {}, const QHash<int, QString> &mindestens = {});

// The ordinary font of the order screen's item grid: no text a waiter reads is smaller.
QFont zeilenschrift();
// Whether a font's capitals are at least as high as the row font's.
bool lesbar(const QFont &schrift);

// Draws the columns that spaltenEinpassen let give way whole, in the list's font, broken between
// words (inside a word only where it is wider than the column), a figure kept with its unit; the
// other columns as usual. In a table the rows grow to the lines their names need (never below
// the table's default row height) and the table scrolls. A row is measured when it comes or
// changes, and all rows when the names' widths or the font change: a booking measures its own row.
class Namenzelle : public QStyledItemDelegate
{
public:
    explicit Namenzelle(QAbstractItemView *liste);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The lines a cell shows: a name's as set here ("…" ending the last where its row is too
    // low), any other text as the view elides it.
    static QStringList angezeigt(const QAbstractItemView *liste, const QModelIndex &index);
    // A name's lines in a width, and the height of n lines in a cell.
    static QStringList zeilen(const QString &text, const QFont &schrift, int breite);
    static int hoehe(int zeilen, const QFont &schrift);
    // Measures a table's rows anew where the names' room, the font or the default row height
    // changed (spaltenEinpassen does this itself).
    static void messen(QAbstractItemView *liste);
    // The room of a cell's text.
    static QRect flaeche(const QRect &zelle);
};

// Long texts of a list wrap within their column, a word broken only where it is wider than the
// column; each row is as high as its text needs.
void umbrechen(QTreeView *liste);

// A model that reads its rows as they come into view answers the horizontal headerData of this
// role with the texts a column must fit (a QStringList); spaltenEinpassen measures those instead
// of reading every row.
inline constexpr int BreitenRolle = Qt::UserRole + 100;

// The text with each digit as 0 in ziel: the till's fonts give every digit one width, so texts of
// one shape are equally wide.
void ziffernGestalt(const QString &text, QString &ziel);

// A plain sunken edge for an entry line that repaints at every key: the style's antialiased
// rounded frame costs a quarter of what painting a keypad booking costs.
void schlichterRahmen(QLineEdit *feld);

// The calendar a date field drops down: every column as wide as the longest day's name ("Mo.")
// needs, and as a finger.
void kalender(QDateEdit *feld);

// The height of a row of the order screen's item grid: what a finger hits.
int zeilenhoehe();
// Every tree row and scroll bar of the program at least that high (wide), for a finger.
void beruehrbar();

// Grid lines between the rows and columns of a list.
void gitterlinien(QAbstractItemView *liste);

} // namespace Steuerelemente
