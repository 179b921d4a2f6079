#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

private:
    Umfang m_umfang;
};
