#pragma once

#include "common/Umbruchknopf.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QColor;
class QFont;
class QRect;
class QSize;
class QEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QScrollBar;
class QTableView;
class QTableWidget;
class QModelIndex;
class QTableWidgetItem;
class QWidget;

// The key panel's parts that the order screen and the key layout page share: the article-key
// grid with its one-cell overlay, the column of main keys with its scroll bar, the hover colours.
namespace Tastenraster {

QTableWidgetItem *zelle(QTableWidget *t, int r, int c);
QString zellText(const QTableWidget *t, int r, int c);

// Where a key's caption stands in its cell, and the corner its article-number box takes there (the
// box is as wide as the number needs).
QRect tastenFlaeche(const QRect &zelle);
int pluBreite(const QString &plu);
QSize pluEcke(int kastenBreite);
// The caption of a key as the grid draws it: in the grid's font or smaller, never below the row
// font, never under the number box; too long, its dish and what tells it from the grid's other
// keys (the whole grid laid out together, see Beschriftung::rasterSetzen).
Beschriftung::Satz tastenSatz(const QTableView *g, const QModelIndex &x);
// The size of an article key on the order screen of a screen this size, and at 1024×768, the
// smallest screen the till runs on.
QSize tasteBei(const QSize &schirm);
QSize kleinsteTaste();
// The font of the key grid's captions.
QFont rasterSchrift();
// The room of a caption on that smallest key.
QSize kleinsterPlatz();
// The keys of one grid (captions and article numbers, in the grid's order) as the order screen at
// 1024x768 (or a screen of another size) shows them: the same layout as tastenSatz's.
QVector<Beschriftung::Satz> aufKleinstenTasten(const QStringList &texte, const QStringList &plus,
                                               const QSize &schirm = QSize(1024, 768));
// A caption as it stands on that smallest key under this article number among the other keys'
// captions (a grid of these keys), and one made from a dish's name that stands there whole and
// tells it from the other dishes and keys (andere).
Beschriftung::Satz aufKleinsterTaste(const QString &text, const QString &plu, const QStringList &andere = {});
QString vorschlag(const QString &name, const QString &plu, const QStringList &andere = {});
// A caption made from a dish's name for key i of a grid (texte, plus: the grid's keys, key i's
// number in place): the first that stands whole there and reads like no other key of the grid;
// gerichte: further dishes it is to be told from (the whole menu). Empty where none stands whole.
QString vorschlagImRaster(const QString &name, QStringList texte, const QStringList &plus, qsizetype i,
                          const QStringList &gerichte = {});
// The grid shows each caption as it stands on that smallest key.
void wieKleinsteTaste(QTableWidget *g);

// The parts of a key panel on `flaeche`, made alike on both screens: the key grid (its viewport's
// mouse moves go to filter), the main keys' scroll bar, the hidden templates of a main key
// (tasten[0]) and of an article-number box (plu[0]), and the overlay.
struct Panel {
    QTableWidget *raster = nullptr;
    QScrollBar *scroll = nullptr;
    QTableWidget *overlay = nullptr;
};
Panel panelBauen(QWidget *flaeche, QObject *filter, QVector<QPushButton *> &tasten, QVector<QLineEdit *> &plu);

// A grid of keys: no headers, no editing, no selection, no scroll bars of its own; captions
// drawn whole.
void einrichten(QTableWidget *g, int spalten);
// The one cell laid over the key under the mouse; its viewport's events go to filter.
void overlayEinrichten(QTableWidget *overlay, QObject *filter);
// Six rows to the height, five key columns, the ID column hidden.
void masseSetzen(QTableWidget *g);
// The rows of ArtikelTasten of one main key: ID, then the five captions.
void artikelTastenLaden(QTableWidget *g, const QString &wg);
// Lays the overlay over cell (zeile, spalte) with the cell's text and shows it.
void overlayLegen(QTableWidget *g, QTableWidget *overlay, int zeile, int spalte);
// A PLU box over the corner of cell (r, c), made like the template element 0.
QLineEdit *pluFeld(QVector<QLineEdit *> &felder, QTableWidget *g, int r, int c, const QString &plu,
                   const QColor &farbe);

// Rebuilds the main keys below the template (element 0) with these captions; returns the gap
// between two keys in twips.
double haupttastenAufbauen(QVector<QPushButton *> &tasten, const QStringList &texte, QObject *filter);
void scrollbereich(QScrollBar *s, int anzahl, double tastenHoehe, double abstand);
// Places the keys one below the other, the first at oben (twips).
void stapeln(const QVector<QPushButton *> &tasten, double oben, double abstand);

// Key i in the hover colour; the selected key keeps its own.
void ueberfahren(const QVector<QPushButton *> &tasten, int i, int gewaehlt);
// Key i selected, every other plain.
void waehlen(const QVector<QPushButton *> &tasten, int i);
// The hover colour goes; the selection stays.
void hoverLoeschen(const QVector<QPushButton *> &tasten);
// Whether a mouse move reached flaeche over its own background, not passed up from a control on it.
bool ueberHintergrund(QWidget *flaeche, QEvent *e);

} // namespace Tastenraster
