#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

// Where a German word may break at the end of a line: at its own hyphens, and between syllables
// as the German hyphenation patterns of libhyphen find them ("Knob-lauch", "Schwei-ne-spie-ße"),
// with at least three letters on either side. Without the patterns a word breaks only at its
// hyphens.
namespace Silbentrennung {

// A place where the word may break: its first part is wort.left(nach). With strich the word's
// own hyphen ends the first part; else a hyphen is added there.
struct Stelle {
    qsizetype nach = 0;
    bool strich = false;
    bool operator==(const Stelle &) const = default;
};

// Hyphenation patterns read from a libhyphen dictionary file.
class Muster
{
public:
    explicit Muster(const QString &datei);
    ~Muster();
    Muster(const Muster &) = delete;
    Muster &operator=(const Muster &) = delete;

    bool geladen() const;
    // The places of the word, ascending; only those with von < nach <= bis (bis < 0: to its end).
    // Work in proportion to bis - von, whatever the word's length.
    QList<Stelle> stellen(QStringView wort, qsizetype von = 0, qsizetype bis = -1) const;

private:
    struct Daten;
    std::unique_ptr<Daten> m_daten;
};

// The German patterns of the system (hyphen-de), loaded on first use, once for every thread.
const Muster &deutsch();
// Starts loading them in the background, so that the first word to break does not wait.
void vorladen();

QList<Stelle> stellen(QStringView wort, qsizetype von = 0, qsizetype bis = -1);
// The word with a hyphen at every place where it may break: "Knob-lauch".
QString getrennt(QStringView wort);

} // namespace Silbentrennung
