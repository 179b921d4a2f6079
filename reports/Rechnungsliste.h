#pragma once

#include "checkout/Datengitter.h"
#include "common/Datenbank.h"
#include "common/Namen.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QVector>

#include <optional>
#include <vector>

// The bills grid of the invoice overview (and, over another table, the cancellation list). A
// list holds only the sorted keys of its rows and reads the rows page by page as they come into
// view. The keys are read a day at a time, newest first: the last screenfuls are there at once,
// the older days follow while the event loop is idle, in slices of a few milliseconds by the
// clock, and until then the row count is an estimate from the ids of the range. The rows not yet
// read are the first ones; they cannot become current. A row read keeps its bill: when an older
// day brings keys that sort among those read (a clock set back), the view is told of the new order
// and its current and selected rows move with their bills. A list may sum an expression over its
// rows on the way. The one-bill view of a payment change is a small result set held whole.
class Rechnungsliste : public Gittermodell
{
    Q_OBJECT
public:
    explicit Rechnungsliste(QObject *eltern = nullptr);
    ~Rechnungsliste() override;
    // A list over another table with an ID and a Datum: spalten is its SELECT up to FROM; the
    // columns named in geld are shown as amounts in euros.
    Rechnungsliste(const QString &spalten, const QString &tabelle, const QStringList &geld, QObject *eltern);

    // The rows dated von to bis that also match bedingung (SQL written by the program, values
    // bound; may be empty), ordered by RegNr and ID, or by ID alone; throws DatenbankFehler.
    void lesen(const QDate &von, const QDate &bis, const QString &bedingung, const QVariantList &parameter,
               bool nachRegNr);
    // False while older days are still being read.
    bool vollstaendig() const { return m_offen.isEmpty(); }
    // An expression summed over the rows of the list as they are read (SQL written by the
    // program); set before lesen().
    void summeSetzen(const QString &ausdruck) { m_summenAusdruck = ausdruck; }
    // The column of people's names (spalte) shown as namen shows them: two people whose names
    // read alike get their numbers.
    void namenZeigen(const QString &spalte, const Namen::Unterscheidung &namen)
    {
        m_namenSpalte = spalte;
        m_namen = namen;
    }
    // Once every key is read: the sum as SQL's SUM over the whole range gives it (an empty value
    // for no rows). Empty while reading, and when a read failed (see fehler()).
    std::optional<QVariant> summe() const;
    // Why there is no sum: it failed, or the reading ended early; empty when neither did.
    QString fehler() const { return m_fehler; }
    void setzen(const Datensatz &zeilen) override;

    int spalte(const QString &name) const override;
    QString spaltenName(int spalte) const override;
    QString text(int zeile, const QString &spalte) const override;
    // A field as stored (null stays null); invalid for an unknown row or column.
    QVariant wert(int zeile, const QString &spalte) const;

    // Whether the row's bill is read (a row of the estimate is not).
    bool zeileGelesen(int zeile) const;

    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    int columnCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    // For the list, the texts the grid's columns must fit: the shapes known from the keys and
    // those of the rows read so far; a wider one found later is announced as a header change.
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

signals:
    // Every key of the list is read; the row count is exact.
    void gelesen();

private:
    using Zeile = QVector<QVariant>;
    using Schluessel = std::pair<qint64, qint64>; // RegNr (or 0) and ID
    const Zeile *zeile(int nummer) const;
    qint64 schluessel(int nummer) const; // -1 while not read
    // Appends the keys of the newest day not yet read; answers false when they do not all sort
    // below the keys read so far.
    bool abschnittLesen();
    void summeAddieren(const QVariant &teil);
    // Sorts the keys from ab on in with those before.
    void einsortieren(size_t ab);
    // The rows of the days not yet read, estimated from their ids.
    qint64 restSchaetzen() const;
    void weiterLesen();
    void spaeterWeiterlesen();
    void breiterMelden() const;
    int gestaltenZahl() const;
    // A field as the grid shows it.
    QString anzeige(int spalte, const QVariant &wert) const;

    QString m_spaltenSql, m_tabelle;
    QStringList m_geld;
    QString m_namenSpalte;
    Namen::Unterscheidung m_namen;
    // The days still to read, newest last: from von, up to bis (the range's last day included,
    // otherwise the next day's start).
    struct Abschnitt {
        QDate von, bis;
        bool bisDabei = false;
    };
    QVector<Abschnitt> m_offen;
    qint64 m_abschnitte = 0;
    QString m_summenAusdruck;
    QVariant m_summe;
    QString m_fehler;
    QString m_bedingung;
    QVariantList m_parameter;
    bool m_nachRegNr = false;
    quint64 m_lauf = 0;
    // The keys read, from the last row up: the rows read are the last ones of m_anzahl, and an
    // older day goes to the end.
    std::vector<Schluessel> m_schluessel;
    qint64 m_kleinsteId = 0, m_groessteId = 0;
    int m_anzahl = 0;
    // Pages of rows counted from the last row, so that rows added above keep theirs.
    mutable QHash<int, QVector<Zeile>> m_seiten;
    mutable QVector<QSet<QString>> m_gestalten; // per column
    mutable bool m_gestaltenGemeldet = false;
    bool m_stumm = false; // no announcement of wider texts while lesen() reads
    // Adds the shape of a text to column spalte; answers whether it is new.
    bool gestaltMerken(int spalte, const QString &text) const;
    // One-bill mode.
    Datensatz m_fest;
    bool m_liste = false;
    QStringList m_spalten;
};
