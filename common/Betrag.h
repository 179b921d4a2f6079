#pragma once

#include <QString>
#include <optional>

// An amount of money in whole cents. Amounts are stored as German text ("12,90"); this type
// reads and writes that text and never lets SQL compute with it.
class Betrag
{
public:
    enum class Muster {
        Standard,     // "#####0.00", "####0.00", "####0.#0": at least one digit, two decimals
        OhneNull      // "####.00": no digit before the comma below one (",50")
    };

    constexpr Betrag() = default;
    constexpr explicit Betrag(qint64 cent) : m_cent(cent) {}

    // German amount text: ",50", "12", "1234,50", "-14,50", also "1.234,50" and a trailing "€".
    // Answers nothing for text that is not an amount.
    static std::optional<Betrag> lesen(const QString &text);
    // Reads a stored amount; an empty or unreadable text counts as zero.
    static Betrag ausText(const QString &text);
    // The same as ausText for UTF-8 bytes, without a QString for plain ASCII text: SQL sums
    // call it once per row.
    static Betrag ausUtf8(const char *text, qsizetype laenge);
    static Betrag ausEuro(double euro);

    qint64 cent() const { return m_cent; }
    double euro() const { return m_cent / 100.0; }

    QString text(Muster muster = Muster::Standard) const; // "12,90", ",50"
    QString waehrung() const;                             // "1.234,50 €"

    Betrag operator+(Betrag b) const { return Betrag(m_cent + b.m_cent); }
    Betrag operator-(Betrag b) const { return Betrag(m_cent - b.m_cent); }
    Betrag operator*(qint64 menge) const { return Betrag(m_cent * menge); }
    Betrag operator-() const { return Betrag(-m_cent); }
    Betrag &operator+=(Betrag b) { m_cent += b.m_cent; return *this; }
    Betrag &operator-=(Betrag b) { m_cent -= b.m_cent; return *this; }
    auto operator<=>(const Betrag &) const = default;

    // VAT of 19 % included in a gross amount.
    Betrag netto() const;
    Betrag mwst() const { return *this - netto(); }

private:
    qint64 m_cent = 0;
};
