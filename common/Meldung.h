#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

// Every message box and one-line input box goes through here, so tests can script the answers
// and read what was shown.
namespace Meldung {

enum class Symbol { Keins, Information, Warnung, Kritisch, Frage };

// Notice with an OK button. ganzeZeile: a line of the text that must not break (a command to be
// typed as it stands); the box is made wide enough for it, as far as the screen allows.
void hinweis(const QString &text, const QString &titel = QString(), Symbol symbol = Symbol::Keins,
             const QString &ganzeZeile = QString());
// A notice that a key typed ahead must not close unread (Lesefrist): in its first half second it
// refuses every key and touch, and it says what it refused, with `vorgetippt`, the keys typed
// ahead for the screen behind it before it came up.
void hinweisGelesen(const QString &text, const QStringList &vorgetippt = {});

// While one lives, every notice is one that must be read, as hinweisGelesen shows it (its title
// and symbol kept): `vorher` runs as it comes up and gives the keys typed ahead for the screen
// behind it, taking them from that screen; `nachher` runs once it is closed. Where `vorher` gives
// nothing, the notice is an ordinary one. Notices shown under such a notice are ordinary ones.
class Lesepflicht
{
public:
    using Vorher = std::function<std::optional<QStringList>()>;
    Lesepflicht(Vorher vorher, std::function<void()> nachher);
    ~Lesepflicht();
    Lesepflicht(const Lesepflicht &) = delete;
    Lesepflicht &operator=(const Lesepflicht &) = delete;

private:
    friend void hinweis(const QString &, const QString &, Symbol, const QString &);
    Vorher m_vorher;
    std::function<void()> m_nachher;
    Lesepflicht *m_vorige;
};
// Question with Yes and No buttons and, unless asked for, no icon; true for Yes.
bool frage(const QString &text, const QString &titel = QString(), Symbol symbol = Symbol::Keins);
// The same question with No as its default button, for a step that destroys data.
bool frageVorgabeNein(const QString &text, const QString &titel = QString(), Symbol symbol = Symbol::Keins);
// One-line input box; ok is false when cancelled (the text is then empty).
QString eingabe(const QString &text, const QString &titel = QString(), const QString &vorgabe = QString(),
                bool *ok = nullptr);

// Loads Qt's German texts, so the buttons of message boxes, input boxes and the colour
// chooser read "Ja", "Nein", "Abbrechen". False when the translation files are missing.
bool deutschEinrichten();

// The title used when a caller gives none.
QString standardTitel();

// --- test seam ---
struct Eintrag {
    QString art;   // "hinweis", "frage", "eingabe"
    QString titel;
    QString text;
    Symbol symbol;
    bool vorgabeNein = false; // a question whose default button is No
    QString ganzeZeile;       // the line kept whole, if any
};

// While a script is active nothing is shown: answers come from the queue (frage: bool,
// eingabe: QString, or an invalid QVariant for "cancelled"; with an empty queue frage answers
// false and eingabe is cancelled) and every message is recorded.
void skriptStarten(const QVariantList &antworten = {});
void skriptAntworten(const QVariantList &antworten);
void skriptBeenden();
bool skriptAktiv();
const QList<Eintrag> &protokoll();
QStringList texte();
void protokollLeeren();

// Called with every message while a script is active, after it was recorded (tests use it to
// act while a modal step would be showing).
void beiMeldung(std::function<void(const Eintrag &)> rueckruf);

} // namespace Meldung
