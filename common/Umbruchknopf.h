#pragma once

#include <QFont>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

class QPainter;

// How a caption stands whole in a room: in the font given, smaller where it must, broken between
// words and never inside one while a font of at least `kleinste` points holds it so; a number keeps
// its unit ("0,2 l"). Only a word wider than the room at that size breaks inside itself.
namespace Beschriftung {

struct Satz {
    QFont schrift;
    QStringList zeilen;
    bool passt = true; // false: not even the smallest font holds it
};

Satz setzen(const QString &text, const QFont &schrift, const QSize &platz, double kleinste = 5.5);

// A figure and its unit joined by a non-breaking blank, to stay on one line: "0,2 l", "250 g".
QString gebunden(const QString &text);

// The lines of a text in a width (no font change).
QStringList zeilen(const QString &text, const QFont &schrift, int breite);

// Draws the lines centred in the room.
void zeichnen(QPainter *p, const Satz &satz, const QRect &flaeche, Qt::Alignment waagrecht = Qt::AlignHCenter);

} // namespace Beschriftung

// A button whose caption wraps between words onto further lines when it is wider than the
// button, as a graphical button's caption does: the picture above, the lines centred below it.
// A caption that does not fit gets a smaller font. Its captions are names the user typed: shown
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
