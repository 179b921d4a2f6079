#pragma once

#include "common/Hauptfenster.h"

#include <QRect>

#include <functional>

class Bildfeld;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class DatenbankFehler;

// The main window "Pelde-Central": covers the screen, hosts every pane in its client area and
// carries the bottom bar with the MENU button, the signed-in waiter, the date and the clock.
// Its Tag text (property "Tag") is the answer slot of the number pads.
class MDIHauptmenu : public Hauptfenster
{
    Q_OBJECT
public:
    explicit MDIHauptmenu(QWidget *eltern = nullptr);
    ~MDIHauptmenu() override;

    // The main window of the run, or nullptr before it exists.
    static MDIHauptmenu *instanz();

    // The start-up up to the sign-in: database, fixed full-screen window, bottom bar, layout of
    // the panes, station and administration links, default printer, navigation panel. False
    // when the program cannot run (the database cannot be opened); the reason was shown.
    bool starten();
    // starten() in two halves: up to what the sign-in needs (false as starten()), and the panes,
    // station and administration links, default printer and navigation panel (once).
    // anmeldungZeigen() runs the second half itself once the dialog is painted.
    bool startenBisAnmeldung();
    void startenAbschliessen();
    // The last start-up step: the modal sign-in. False when the dialog was closed.
    bool anmeldungZeigen();

    // Called before QApplication exists: opens the database of the executable's folder in a
    // worker thread, so that the key derivation runs while Qt starts up. starten() takes the
    // connection (or shows why it failed); a run that ends before must call
    // datenbankVorabAbwarten().
    static void datenbankVorabOeffnen();
    static void datenbankVorabAbwarten();
    // The program folder from the executable, before QApplication exists; false without /proc.
    static bool programmordnerVorab();
    // The database's full check runs in the background while the sign-in dialog is up: a damaged
    // file ends the till with a message and exit code 1 when its verdict comes or when the first
    // write waits for it, before anything is written.
    void pruefungUeberwachen();
    // Waits for that verdict; false, after the message, for a damaged file (closed then).
    bool pruefungAbwarten();
    // Waits for the verdict (in a worker thread) and tells melden how far the check is and how
    // long it still takes; throws DatenbankFehler for a damaged file.
    static void pruefungZeigen(const std::function<void(const QString &)> &melden);

    // A till ended by the system (SIGTERM, as at shutdown) closes its database cleanly first,
    // so that the next start need not check the whole file before the first booking.
    static void beendenSignalEinrichten();

    // Ends the program: taskbar back, the event loop ends with 0. Tests see beendet().
    static void ProgrammBeenden();
    static bool beendet();
    static void beendetZuruecksetzen();
    // Tests keep their own event loops: the end is then only noted.
    static void beendenNurMerken(bool nurMerken);

    // The screen the window covers; tests give another size than the display has.
    static void bildschirmVorgeben(const QRect &r);
    static QRect bildschirm();

    // Client area left free by the bottom bar, in twips.
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void menuKnopfZeigen(bool sichtbar) override;
    QRect leisteOhneTasten() const override;

    // The waiter's name in the bottom bar (empty while nobody is signed in).
    void KellnerAnzeigen(const QString &name);

    QFrame *picLeisteUnten = nullptr;
    Bildfeld *imgLeisteUnten = nullptr;
    Bildfeld *imgMenu = nullptr; // its Tag is the MENU gate mark
    QLabel *lblKellner = nullptr;
    QLabel *lblDatum = nullptr;
    QLabel *lblZeit = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *mnuMENU = nullptr;
    QAction *mnuRechnungsuebersicht = nullptr;
    QAction *Trennlinie2 = nullptr;
    QAction *mnuPeldenbericht = nullptr;
    QAction *mnuStationsbericht = nullptr;
    QAction *mnuKellnerbericht = nullptr;
    QAction *mnuTrennlinie1 = nullptr;
    QAction *mnuSystemkonfiguration = nullptr;
    QAction *mnuTrennlinie3 = nullptr;
    QAction *mnuSchliessen = nullptr;

public slots:
    void Timer1_Timer();
    void ImgMenu_Click();
    void PositionierenLeiste();
    void TastenFarbeAbheben() override;

    void mnuRechnungsuebersicht_Click();
    void mnuPeldenbericht_Click();
    void mnuStationsbericht_Click();
    void mnuKellnerbericht_Click();
    void mnuSystemkonfiguration_Click();
    void mnuSchliessen_Click();

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool m_startAbgeschlossen = false;
    int m_gezeigteSekunde = -1; // of the day, on the clock of the bottom bar
    QString m_kellner;          // the name the bar shows, whole
    QPoint m_kellnerOrt;        // where a name that fits stands
    void kellnerEinpassen();
    bool datenbankOeffnen();
    // The missing schema steps, in a worker thread behind a window of their own; throws
    // DatenbankFehler.
    static void schemaNachfuehren();
    static void schadenBeenden(const DatenbankFehler &f);
    QAction *eintrag(const QString &name, const QString &text);
};
