#pragma once

#include <QToolButton>

// A button whose caption wraps between words onto further lines when it is wider than the
// button, as a graphical button's caption does: the picture above, the lines centred below it.
// A word longer than the button breaks inside the word.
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
