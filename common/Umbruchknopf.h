#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPair>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVector>

class QPainter;

// How a caption stands in a room: in the font given, smaller where it must but never below the
// order grid's row font, broken between words and never inside one while there is room for it; a
// number keeps the word that follows it ("0,2 l", "6 Stück", "(3 Stück)"). Only a word wider than
// the whole room breaks inside itself, at a hyphen or a syllable. A caption that does not fit whole
// even so shows its start and its end (what tells "0,2 l" from "0,4 l", one vintage from the
// next), with "…" where it goes on; among other keys, its dish and what tells it from them.
namespace Beschriftung {

struct Satz {
    QFont schrift;
    QStringList zeilen;
    bool passt = true;      // whole
    bool gekuerzt = false;  // only its start and its end, "…" marking what is left out
    // Where each line stands, relative to the room's top left; empty: the lines centred in it.
    QVector<QRect> orte;
    // Among look-alike keys only what tells it apart found room: the dish's own word is left out.
    bool ohneGericht = false;
};

// ecke: a box in the room's top left corner that no line may cover (an article number); a line
// beside it is narrower, or stays empty where not even its first word fits there.
Satz setzen(const QString &text, const QFont &schrift, const QSize &platz, const QSize &ecke = QSize());

// A caption made from a dish's name that stands whole in the room: the name itself where it fits,
// else the word that names the dish, the words it has and each of the other names (andere: the
// other dishes of the menu and keys of its screen) lacks, every word that changes what is served
// (a figure with its sign, "klein", "Riserva", "extra dry"), and as much more as fits; no small
// word without the word it leads to. Where the dish's word has no room, those words alone; empty
// where not even they stand whole.
QString vorschlag(const QString &name, const QFont &schrift, const QSize &platz, const QSize &ecke = QSize(),
                  const QStringList &andere = {});
// Those words of the name; with mark, "…" where words are left out.
QString kurzform(const QString &name, const QStringList &andere, const QFont &schrift, const QSize &platz,
                 const QSize &ecke, bool mark);
// A caption among others on one screen: too long for its key, it shows its dish and what tells it
// from the others (its kurzform, marked), where that stands whole; else as setzen.
Satz setzen(const QString &text, const QFont &schrift, const QSize &platz, const QSize &ecke,
            const QStringList &andere);
// How a caption reads as laid out: its lines as one, a word broken over two lines joined again,
// in lower case.
QString gelesen(const Satz &satz);
// Its lines as one line, as a waiter reads them ("Kno-", "blauch" as "Knoblauch").
QString einzeilig(const Satz &satz);

// One key of a grid: its caption and the corner its number box takes.
struct Taste {
    QString text;
    QSize ecke;
};
// Every key of one grid laid out together, each in a room of this size: a caption too long for
// its key shows its dish and what tells it from the other keys (where the room cannot hold the
// dish's word and what tells it apart, the difference wins and the key is marked ohneGericht).
// Two keys whose captions differ other than in letter case and blanks never read alike, whatever
// the marks of words left out: the layout ends by comparing what each key will show.
QVector<Satz> rasterSetzen(const QVector<Taste> &tasten, const QFont &schrift, const QSize &platz);
// Whether a caption names the dish of this name: one of the words that name it, as a word of its
// own, or its start marked with "…".
bool nenntGericht(const QString &name, const QString &text);
// Captions made from a dish's name as vorschlag makes them, best first, for the key dialog to try
// in its grid; none where none stands whole.
QStringList vorschlaege(const QString &name, const QFont &schrift, const QSize &platz, const QSize &ecke,
                        const QStringList &andere);

// A number joined to the word that follows it by a non-breaking blank, to stay on one line:
// "0,2 l", "250 g", "6 Stück", "40 Personen".
QString gebunden(const QString &text);

// A word wider than the room, broken: at its last hyphen that fits, else where German breaks it
// (Silbentrennung, with a hyphen), never leaving a fragment of less than three letters; only a word
// without either breaks where the room ends. Returns the first line's part and the rest.
QPair<QString, QString> trennen(const QString &wort, const QFontMetrics &fm, int breite);

// The characters measured so far while breaking lines: the work grows with the text, not faster.
qint64 gemessen();

// The lines of a text in a width (no font change).
QStringList zeilen(const QString &text, const QFont &schrift, int breite);

// Draws the lines where setzen placed them, else centred in the room.
void zeichnen(QPainter *p, const Satz &satz, const QRect &flaeche, Qt::Alignment waagrecht = Qt::AlignHCenter);

} // namespace Beschriftung

// A button whose caption wraps between words onto further lines when it is wider than the
// button, as a graphical button's caption does: the picture above, the lines centred below it.
// A caption that does not fit gets a smaller font, never below the row font. Its captions are names the user typed: shown
// as typed, "&" included, with no shortcut letter.
class Umbruchknopf : public QToolButton
{
    Q_OBJECT

public:
    explicit Umbruchknopf(QWidget *eltern = nullptr);

    // Height of the caption's lines at the button's current width, and the room they may take.
    int textHoehe() const;
    QRect textFlaeche() const;

protected:
    void paintEvent(QPaintEvent *) override;
};

// A touch key whose caption stands whole: wrapped between words and smaller where it must,
// never clipped at its sides; shown as typed, as Umbruchknopf.
class Umbruchtaste : public QPushButton
{
    Q_OBJECT

public:
    explicit Umbruchtaste(QWidget *eltern = nullptr);

    Beschriftung::Satz satz() const;
    QRect textFlaeche() const;

protected:
    void paintEvent(QPaintEvent *) override;
};
