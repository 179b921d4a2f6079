#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// The main window as every screen sees it: the parent of the panes and dialogs, its client area
// (what the bottom bar leaves free), the navigation panel beside the administration panes and
// the key highlight. The shell's main window is the one implementation.
class Hauptfenster : public QWidget
{
    Q_OBJECT
public:
    // The main window of the run, or nullptr before it exists.
    static Hauptfenster *instanz();

    // Client area in twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // That client area on the screen in pixels while the window is shown, else the primary
    // screen: what the modal pads centre themselves on.
    static QRect clientBereich();
    // The client area in twips and its top left corner on the screen; the primary screen while
    // there is no main window.
    struct Flaeche {
        double breite;
        double hoehe;
        QPoint ursprung;
    };
    static Flaeche flaeche();

    // Width in twips of the navigation panel while it exists, else 0.
    static double navigationsBreite();
    static void navigationSetzen(QWidget *panel);

    // Returns every key of the key panes to its normal colour.
    virtual void TastenFarbeAbheben() = 0;
    // Shows or hides the MENU button of the bottom bar.
    virtual void menuKnopfZeigen(bool sichtbar) = 0;
    // The bottom bar right of its MENU button and of the waiter's name, on the screen: no key lies
    // there, only the date and the clock.
    virtual QRect leisteOhneTasten() const = 0;

protected:
    explicit Hauptfenster(QWidget *eltern = nullptr);
    ~Hauptfenster() override;
};
