#pragma once

#include <QString>
#include <optional>

// An amount of money in whole cents. Amounts are stored as German text ("12,90"); this type
// reads and writes that text and never lets SQL compute with it.
//
// Arithmetic is checked: a result beyond what the type holds throws the conversion error
// "Überlauf" (Umwandlungsfehler number 6), which every operation's error boundary shows as the
// common message; nothing wraps silently.
class Betrag
{
public:
    enum class Muster {
        Standard,     // "#####0.00", "####0.00", "####0.#0": at least one digit, two decimals
        OhneNull      // "####.00": no digit before the comma below one (",50")
    };

    // The largest unit price (a dish, an open-price amount, a voucher) and the largest amount of a
    // line, a bill and a report sum. A line of the largest quantity at the largest price stays
    // within 4e11 cents, ten years of lines at the largest amount far within the 9.2e18 the type
    // holds.
    static const Betrag PreisHoechstens;
    static const Betrag SummeHoechstens;

    // How a text reads as an amount.
    enum class Lesart { Betrag, KeinBetrag, Ueberlauf };

    constexpr Betrag() = default;
    constexpr explicit Betrag(qint64 cent) : m_cent(cent) {}

    // German amount text: ",50", "12", "1234,50", "-14,50", also "1.234,50" and a trailing "€".
    // Answers nothing for text that is not an amount or that is beyond what the type holds.
    static std::optional<Betrag> lesen(const QString &text);
    // Reads a stored amount; an empty or unreadable text counts as zero. An amount beyond what the
    // type holds throws the overflow error: read as zero it would vanish from a sum unseen.
    static Betrag ausText(const QString &text);
    // The same without the error, for what only shows an amount: says how the text read.
    static Lesart ausText(const QString &text, Betrag &ergebnis);
    // The reader of the SQL sums, for UTF-8 bytes, without a QString for plain ASCII text: it is
    // called once per row and must not throw.
    static Lesart ausUtf8(const char *text, qsizetype laenge, Betrag &ergebnis);
    static Betrag ausEuro(double euro);

    qint64 cent() const { return m_cent; }
    double euro() const { return m_cent / 100.0; }

    QString text(Muster muster = Muster::Standard) const; // "12,90", ",50"
    QString waehrung() const;                             // "1.234,50 €"

    Betrag operator+(Betrag b) const
    {
        qint64 r;
        if (__builtin_add_overflow(m_cent, b.m_cent, &r))
            ueberlauf();
        return Betrag(r);
    }
    Betrag operator-(Betrag b) const
    {
        qint64 r;
        if (__builtin_sub_overflow(m_cent, b.m_cent, &r))
            ueberlauf();
        return Betrag(r);
    }
    Betrag operator*(qint64 menge) const
    {
        qint64 r;
        if (__builtin_mul_overflow(m_cent, menge, &r))
            ueberlauf();
        return Betrag(r);
    }
    Betrag operator-() const { return Betrag() - *this; }
    Betrag &operator+=(Betrag b) { return *this = *this + b; }
    Betrag &operator-=(Betrag b) { return *this = *this - b; }
    auto operator<=>(const Betrag &) const = default;

    // The amount itself when its size (either sign) is at most `grenze`; else the overflow error,
    // naming the amount and the limit. `was` says what the amount is ("Die Position").
    Betrag hoechstens(Betrag grenze, const QString &was) const;

    // VAT of 19 % included in a gross amount, rounded to the cent; the one place of the factor.
    Betrag netto() const;
    Betrag mwst() const { return *this - netto(); }

    [[noreturn]] static void ueberlauf(const QString &text = QString());

private:
    qint64 m_cent = 0;
};

inline constexpr Betrag Betrag::PreisHoechstens{9'999'999};      // 99.999,99 €
inline constexpr Betrag Betrag::SummeHoechstens{99'999'999'999}; // 999.999.999,99 €
