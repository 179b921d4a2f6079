#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

// Names (employees, product groups, dishes) compare as German readers read them: without case, by
// full case folding, so "Weißwein" = "WEISSWEIN" and "Jörg" = "JÖRG"; and as they look, so a name
// composed or decomposed ("é" or "e" + accent), with a blank at an end or with an invisible
// character is the same name.
namespace Namen {

// A name as it is stored: composed (NFC), every kind of blank and line break (tab, CR, LF, no-break
// space, line and paragraph separator) a plain blank, a run of them one blank, without invisible
// characters (zero-width ones, soft hyphen, direction marks, other controls) and without blanks at
// either end. It reads as the name typed, on one line.
QString normalisiert(const QString &name);
// A condition on a column of names that holds for the very name alone (a line keeps its
// person's name as signed in: a name that only looks or folds alike is another person). The
// first comparison, in the column's own collation, lets its index narrow the rows. Appends the
// name to parameter for both.
QString genau(const QString &spalte, const QString &name, QVariantList &parameter);
QString gefaltet(const QString &name);
int vergleich(const QString &a, const QString &b);
bool gleich(const QString &a, const QString &b);

// People (Kellner.ID and stored name) whose names read alike: "Anna" and "Anna ", a zero-width
// character, another composition, or two rows of the very same name. A list that shows them gives
// each his staff number, so that two rows reading the same are seen to be two people.
class Unterscheidung
{
public:
    explicit Unterscheidung(const QList<std::pair<qint64, QString>> &personen = {});
    // Every employee of Kellner; throws DatenbankFehler.
    static Unterscheidung ausKellner();
    // One person (his staff row) as a staff list shows him: his name as it reads, with his own
    // "(Nr. ID)" where another person's name reads the same.
    QString person(qint64 id, const QString &name) const;
    // A name as lines carry it (lines keep their waiter's name, not his row): as it reads, with
    // the numbers of everyone stored under exactly this name ("(Nr. 2, 12)": their lines cannot
    // be told apart) where another person's name reads the same; a name of nobody on the staff
    // as stored.
    QString angezeigt(const QString &name) const;

private:
    QSet<QString> m_mehrdeutig;                 // names as they read, borne by more than one person
    QHash<QString, QList<qint64>> m_nummern;    // stored name -> its people's numbers, in row order
};

} // namespace Namen
