#pragma once

#include <QString>
#include <stdexcept>

// An error with a number for the common message ("Fehlernummer " + number, line break, text).
// An operation's boundary catches this type and shows it through FehlerZeigen; what went wrong
// is told by the derived type, never by the number alone.
class Laufzeitfehler : public std::runtime_error
{
public:
    Laufzeitfehler(int nummer, const QString &text);
    int nummer() const { return m_nummer; }
    QString text() const { return m_text; }

private:
    int m_nummer;
    QString m_text;
};

// A value that cannot become what its field needs, numbered as the old runtime numbered it: a
// quantity, price or amount that is no number, one too large for its field, a missing value.
// SQLite uses the same numbers for other things: a full disk (SQLITE_FULL, 13) or a locked
// table (SQLITE_LOCKED, 6) is a DatenbankFehler, never bad input; callers tell them by type.
class Umwandlungsfehler : public Laufzeitfehler
{
public:
    static constexpr int Ueberlauf = 6;
    static constexpr int TypenUnvertraeglich = 13;
    static constexpr int UnzulaessigeNull = 94;

    using Laufzeitfehler::Laufzeitfehler;
};

// The common message of a caught error: title "Fehler", the critical icon, "Fehlernummer " and
// the number, a line break and the text. Shown by the screens and operations, never by the
// layers beneath them.
void FehlerZeigen(const Laufzeitfehler &fehler);
// The same message for an error of another kind (a failed print job) that has a number and text.
void FehlerZeigen(int nummer, const QString &text);
