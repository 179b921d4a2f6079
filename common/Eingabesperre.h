#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QTimer;
class QWidget;

// While the till waits for the print service (a hand-over, a send waiting for its ticket) the
// screens take no input: a key or touch then would act on a table being sent, or be dropped
// unseen when the screen changes after the send. Every key press and touch is refused and told
// at once, through the function given to meldenSetzen (the waiting notice lists them): by name,
// except a digit, which may be part of a code and is only told as "Ziffer".
// Notices (windows that take no focus) always take their touches; with Hauptfenster only the main
// window refuses, so that a message box of the send is answered.
class Eingabesperre
{
public:
    enum Umfang { Hauptfenster, AlleFenster };
    explicit Eingabesperre(Umfang umfang);
    ~Eingabesperre();
    Eingabesperre(const Eingabesperre &) = delete;
    Eingabesperre &operator=(const Eingabesperre &) = delete;

    static bool aktiv();
    // What was refused since the outermost lock began, in typing order ("Ziffer", "Ziffer",
    // "Enter", "T", "Berührung"); kept after the last lock ends until the next one begins.
    static QStringList abgewiesen();
    // Called on every refusal and when the last lock ends.
    static void meldenSetzen(std::function<void()> melden);

    // How a refused key is named: "Ziffer" for every digit, else its name ("Enter", "T").
    static QString tastenname(int taste, const QString &text);
    // What was refused, digits counted: "2 Ziffern, Enter, Berührung", the count kept with its word.
    static QString aufzaehlen(const QStringList &abgewiesen);

private:
    Umfang m_umfang;
};

// The first half second of a box that must be read before a key closes it: keys typed ahead
// (the waiter still typing what he meant) and touches reach it only once it could be seen.
// Until then every key and touch to that window is refused and named as above, through
// gemeldetSetzen; the box tells what it refused. The time runs from the box's showing, on a steady
// clock that a test may replace.
class Lesefrist : public QObject
{
public:
    static constexpr int Dauer = 500; // ms

    explicit Lesefrist(QWidget *fenster);

    // Called after each refusal.
    void gemeldetSetzen(std::function<void()> gemeldet) { m_gemeldet = std::move(gemeldet); }

    bool laeuft() const;
    // A press typed ahead before the box came up, refused with it.
    void abweisen(const QString &was);
    QStringList abgewiesen() const { return m_abgewiesen; }

    // The clock in ms; an empty function brings back the steady clock.
    static void uhrSetzen(std::function<qint64()> uhr);

protected:
    bool eventFilter(QObject *ziel, QEvent *e) override;

private:
    void nachsehen();

    QPointer<QWidget> m_fenster;
    std::function<void()> m_gemeldet;
    QStringList m_abgewiesen;
    qint64 m_ab = -1; // when the box was shown
    QTimer *m_ende = nullptr;
};
