/*
 * Builds the three table documents (counter ticket, kitchen ticket and cancellation note), each a
 * report laid out once in its constructor. A send may first call Bons::vormerken, which writes
 * print records for up to four documents together and keeps them in a shared list. When a document
 * prints, the drucken helper takes its own record from that list, queries the table's rows again,
 * filters and groups them with derKlasse, fills the header and hands the printout to Druckauftrag.
 * Records that no document took are ended by verwerfen or kept by liegenLassen.
 */
#include "order/Bons.h"

#include "common/Bericht.h"
#include "common/Datenbank.h"
#include "common/Programmzustand.h"
#include "common/Uhr.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

QFont arial(double punkt, bool fett = false)
{
    return Bericht::schriftart(QStringLiteral("Arial"), punkt, fett);
}

// The four header labels, at the tops and heights of the document's layout.
void kopf(Bericht &b, int hoehe, const int oben[4], const int hoehen[4], int datumBreite, int titelOben)
{
    // All three documents give their header section and labels the same names, so kopfFuellen
    // finds the labels by name in any of them.
    Bericht::Bereich &k = b.bereichAnlegen(Bericht::Berichtskopf, QStringLiteral("Bereich4"), hoehe);
    // The title uses titelOben rather than oben[0], and every constructor passes the same value
    // for both.
    k.bezeichnung(QStringLiteral("lblDruckerstation"), {0, titelOben, 3800, hoehen[0]}, QString(), arial(14.25, true),
                  Qt::AlignHCenter);
    k.bezeichnung(QStringLiteral("lblDatum"), {0, oben[1], datumBreite, hoehen[1]}, QString(), arial(9.75),
                  Qt::AlignHCenter);
    k.bezeichnung(QStringLiteral("lblKellner"), {0, oben[2], 3800, hoehen[2]}, QString(), arial(11.25),
                  Qt::AlignHCenter);
    k.bezeichnung(QStringLiteral("lblStationUNDTisch"), {0, oben[3], 3800, hoehen[3]}, QString(), arial(12, true),
                  Qt::AlignHCenter);
}

void kopfFuellen(Bericht &b, const QString &VarBon)
{
    b.element(QStringLiteral("lblDruckerstation")).text = VarBon;
    b.element(QStringLiteral("lblDatum")).text = Uhr::jetzt().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // With station Bar and table 12 this reads "Bar  -  Tisch: 12".
    b.element(QStringLiteral("lblStationUNDTisch")).text =
        Programmzustand::AktuelleStation + QStringLiteral("  -  ") + QStringLiteral("Tisch: ") + Programmzustand::AktuellerTisch;
    b.element(QStringLiteral("lblKellner")).text = QStringLiteral("Kellner: ") + Programmzustand::AngemeldeterKellner;
}

// The rows of a query (in RegID, ID order) whose Bondrucker is the printer class, compared without
// case, grouped by their dish: an extra line carries its dish's ID in RegID and prints right under
// it, the groups in booking order. nachHauptgruppe puts the groups in the order of their dish's
// main group (drinks before food).
QVector<QVector<QVariant>> derKlasse(const Datensatz &ds, const QString &klasse, bool nachHauptgruppe,
                                     const QSet<qint64> &ausgenommen, QList<qint64> &ids)
{
    // The code treats a negative index as a missing column and checks it at each use, so the
    // function serves queries with or without ID, RegID, PLU or IDWG.
    const int b = ds.spalte(QStringLiteral("Bondrucker"));
    const int reg = ds.spalte(QStringLiteral("RegID"));
    const int id = ds.spalte(QStringLiteral("ID"));
    const int plu = ds.spalte(QStringLiteral("PLU"));
    const int idwg = ds.spalte(QStringLiteral("IDWG"));
    // One group per dish: the main group used for sorting, whether any of its rows has a PLU, and
    // its row indexes in query order.
    struct Gruppe {
        QString hauptgruppe;
        bool mitGericht = false;
        QVector<int> zeilen;
    };
    QVector<Gruppe> gruppen;
    QHash<QString, int> gruppeVon;
    for (int i = 0; i < ds.anzahl(); ++i) {
        // The class is compared without case, so "KUECHE" matches "Kueche".
        if (ds.wert(i, b).toString().compare(klasse, Qt::CaseInsensitive) != 0)
            continue;
        if (id >= 0 && ausgenommen.contains(ds.wert(i, id).toLongLong()))
            continue;
        if (id >= 0)
            ids.append(ds.wert(i, id).toLongLong());
        const QVariant r = reg < 0 ? QVariant() : ds.wert(i, reg);
        // A row with a null or empty RegID forms a group of its own, keyed by "#" and its ID, or
        // by its row index when there is no ID column.
        const QString schluessel = r.isNull() || r.toString().isEmpty()
                                       ? QStringLiteral("#") + (id < 0 ? QString::number(i) : ds.wert(i, id).toString())
                                       : r.toString();
        // Groups are created in the order their first row appears; gruppeVon maps each key to its
        // index in gruppen.
        int g = gruppeVon.value(schluessel, -1);
        if (g < 0) {
            g = int(gruppen.size());
            gruppeVon.insert(schluessel, g);
            gruppen.append(Gruppe());
        }
        Gruppe &gr = gruppen[g];
        const QString hg = idwg < 0 ? QString() : ds.wert(i, idwg).toString();
        const bool gericht = plu >= 0 && !ds.wert(i, plu).toString().isEmpty();
        // The main group comes from the group's first row and is replaced once by the first row
        // with a PLU. Rows [extra line, IDWG B] then [dish with PLU, IDWG A] give A, and a later
        // dish row changes nothing.
        if (gr.zeilen.isEmpty() || (gericht && !gr.mitGericht))
            gr.hauptgruppe = hg;
        gr.mitGericht = gr.mitGericht || gericht;
        gr.zeilen.append(i);
    }
    // stable_sort keeps booking order among groups with equal main groups, and IDWG is compared as
    // text, so "10" sorts before "9".
    if (nachHauptgruppe)
        std::stable_sort(gruppen.begin(), gruppen.end(), [](const Gruppe &x, const Gruppe &y) {
            return x.hauptgruppe.compare(y.hauptgruppe, Qt::CaseInsensitive) < 0;
        });
    QVector<QVector<QVariant>> zeilen;
    // Rows are written out group by group, so a dish's lines stay together.
    for (const Gruppe &gr : gruppen)
        for (int i : gr.zeilen)
            zeilen.append(ds.zeile(i));
    return zeilen;
}

// "1x Pils 0,3l, 1x Gulasch": what the document holds, for the notices.
QString positionen(const Datensatz &ds, const QVector<QVector<QVariant>> &zeilen)
{
    // Missing columns give empty parts and trimmed drops the stray space: Menge_Text "1x" without
    // a Gericht column gives "1x".
    const int menge = ds.spalte(QStringLiteral("Menge_Text"));
    const int gericht = ds.spalte(QStringLiteral("Gericht"));
    QStringList l;
    for (const QVector<QVariant> &z : zeilen)
        l << QStringLiteral("%1 %2").arg(menge < 0 ? QString() : z.value(menge).toString(),
                                         gericht < 0 ? QString() : z.value(gericht).toString()).trimmed();
    return l.join(QStringLiteral(", "));
}

// Only the lines marked Neu of the current station and table are read; the ordering by RegID, then
// ID gives derKlasse its booking order.
const QString SqlTheke = QStringLiteral("SELECT Gericht, Menge_Text, GPREIS, Bondrucker, RegID, ID FROM OffeneTische "
                                        "WHERE Station = ? AND Tisch = ? AND TischDetails = 'Neu' ORDER BY RegID, ID");
// The kitchen query adds PLU, which derKlasse uses to tell dishes from extra lines and which the
// kitchen ticket prints.
const QString SqlKueche = QStringLiteral("SELECT PLU, Gericht, Menge_Text, GPREIS, Bondrucker, RegID, ID FROM OffeneTische "
                                         "WHERE Station = ? AND Tisch = ? AND TischDetails = 'Neu' ORDER BY RegID, ID");
// Cancellations take every column of their table, so derKlasse uses PLU and IDWG when the table
// has them.
const QString SqlStorno = QStringLiteral("SELECT * FROM StornosTemporaer WHERE Station = ? AND Tisch = ? ORDER BY RegID, ID");

// The records of the send's documents written together before the first is printed (Bons::vormerken),
// each taken by its document when it prints.
struct Vorgemerkt {
    QString bon;
    Druckauftrag::Eintrag e;
};

QList<Vorgemerkt> &vorgemerkt()
{
    // A function-local static list, shared by vormerken, drucken and verwerfen for the whole run.
    static QList<Vorgemerkt> l;
    return l;
}

std::optional<Druckauftrag::Eintrag> vorgemerktNehmen(const QString &VarBon)
{
    QList<Vorgemerkt> &l = vorgemerkt();
    // The first record for this document is removed as it is taken, so only one printout can use
    // it; a second printout of the same document finds none and writes its own record.
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).bon == VarBon)
            return l.takeAt(i).e;
    return std::nullopt;
}

// Selects, fills and prints through a print record; every failure gets the common error message.
// Answers the record, nothing when nothing was printed; ids gets the lines it printed or tried to
// print (a ticket that failed is not printed again either). Lines another record still holds are
// on their way already and are left out. abgebrochen: the database failed, nothing was printed,
// and the send must not go on.
std::optional<Druckauftrag::Eintrag> drucken(Bericht &b, const QString &sql, const QString &VarDrucker,
                                           const QString &VarBon, Druckauftrag::Art art, QList<qint64> &ids,
                                           bool &abgebrochen, bool nachHauptgruppe = false)
{
    // Both outputs are reset first, so an early return never shows the previous printout's values.
    ids.clear();
    abgebrochen = false;
    Druckauftrag::Beleg beleg;
    // The record is out of the shared list from here on, whatever happens below.
    std::optional<Druckauftrag::Eintrag> vorher = vorgemerktNehmen(VarBon);
    try {
        const Datensatz ds = Datenbank::instanz().abfrage(
            sql, {Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch});
        QSet<qint64> unterwegs = Druckauftrag::offeneZeilen(art);
        // This document's own pre-written lines are taken out of the in-flight set; otherwise its
        // own record would make derKlasse skip them.
        if (vorher)
            for (qint64 id : vorher->zeilen)
                unterwegs.remove(id);
        const QVector<QVector<QVariant>> zeilen = derKlasse(ds, VarDrucker, nachHauptgruppe, unterwegs, ids);
        if (vorher && vorher->zeilen != ids) {
            Druckauftrag::verwerfen(*vorher);
            vorher.reset();
        }
        // Nothing of this class: no record, no printout, and abgebrochen stays false.
        if (zeilen.isEmpty())
            return std::nullopt;
        // The report gets every column of the query but only the filtered, grouped rows.
        b.datenSetzen(ds.spalten(), zeilen);
        kopfFuellen(b, VarBon);
        beleg = Druckauftrag::tischBeleg(VarBon);
        beleg.positionen = positionen(ds, zeilen);
    } catch (const Laufzeitfehler &f) {
        if (vorher)
            Druckauftrag::verwerfen(*vorher);
        FehlerZeigen(f);
        abgebrochen = true;
        return std::nullopt;
    }
    // The print step set the printer identifier it is given before printing the filled report.
    const auto ausgeben = [&b](const QString &kennung) {
        Drucker::kennungSetzen(kennung);
        b.drucken();
    };
    // A matching pre-written record is printed as it is; otherwise a new record is written from
    // beleg and ids, and that call may also set abgebrochen.
    if (vorher)
        return Druckauftrag::drucken(*vorher, ausgeben);
    return Druckauftrag::drucken(art, beleg, ids, ausgeben, &abgebrochen);
}

// Bericht::Detail kept as an int and cast back to Bereichsart where the detail sections are
// created.
const int Detail = Bericht::Detail;

} // namespace

namespace Bons {

void vormerken(const QString &VarDrucker)
{
    // Records left over from an earlier send are ended first, so the list holds only this send's
    // records.
    verwerfen();
    QList<Druckauftrag::Vorlage> vorlagen;
    QStringList bons;
    // Nothing is added to the list until all four queries and the write have succeeded, so an
    // error leaves the list empty.
    try {
        // For one document: query, filter as drucken does, and, if lines remain, add a template
        // and its document name at the same index.
        const auto dazu = [&](const QString &sql, const QString &klasse, const QString &bon, Druckauftrag::Art art,
                              bool nachHauptgruppe) {
            const Datensatz ds = Datenbank::instanz().abfrage(
                sql, {Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch});
            QList<qint64> ids;
            // Unlike in drucken, nothing is removed from the in-flight set here.
            const QVector<QVector<QVariant>> zeilen =
                derKlasse(ds, klasse, nachHauptgruppe, Druckauftrag::offeneZeilen(art), ids);
            if (zeilen.isEmpty())
                return;
            Druckauftrag::Beleg beleg = Druckauftrag::tischBeleg(bon);
            beleg.positionen = positionen(ds, zeilen);
            vorlagen << Druckauftrag::Vorlage{art, beleg, ids};
            bons << bon;
        };
        // These names must equal the VarBon the documents later print with, or vorgemerktNehmen
        // will not find their records.
        dazu(SqlStorno, VarDrucker, QStringLiteral("Storno-Theke"), Druckauftrag::Art::Storno, true);
        dazu(SqlStorno, QStringLiteral("Küchendrucker"), QStringLiteral("Storno-Küche"), Druckauftrag::Art::Storno, true);
        dazu(SqlTheke, VarDrucker, QStringLiteral("Thekenbon"), Druckauftrag::Art::Bon, false);
        dazu(SqlKueche, QStringLiteral("Küchendrucker"), QStringLiteral("Küchenbon"), Druckauftrag::Art::Bon, false);
        // All templates are written in a single call; the code pairs the i-th returned record with
        // the i-th name.
        const QList<Druckauftrag::Eintrag> eintraege = Druckauftrag::vormerken(vorlagen);
        for (int i = 0; i < eintraege.size(); ++i)
            vorgemerkt() << Vorgemerkt{bons.at(i), eintraege.at(i)};
    } catch (const Laufzeitfehler &) {
        // Each document is then recorded by itself, which shows the error and stops the send.
    }
}

void liegenLassen()
{
    // This only forgets the records; unlike verwerfen, it does not end them.
    vorgemerkt().clear();
}

void verwerfen()
{
    for (Vorgemerkt &v : vorgemerkt())
        Druckauftrag::verwerfen(v.e);
    vorgemerkt().clear();
}

QStringList ohneBon()
{
    QStringList texte;
    const auto sammeln = [&](const QString &sql, const QString &art, const QString &auf, const QString &sein,
                             const QString &folge) {
        const Datensatz ds = Datenbank::instanz().abfrage(
            sql, {Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch});
        for (int i = 0; i < ds.anzahl(); ++i) {
            // Column 2 is Bondrucker in both queries below; columns 0 and 1 are Gericht and
            // Menge_Text.
            const QString klasse = ds.wert(i, 2).toString();
            // Rows whose class the till knows are skipped, so only unknown classes produce a
            // message.
            if (Drucker::klasseBekannt(klasse))
                continue;
            // The ninth and tenth placeholders are the first two known classes, so
            // Drucker::klassen() must hold at least two entries.
            texte << QStringLiteral("%1 \"%2\" (%3) von Tisch %4 (%5) steht auf %6: %7 Bondrucker \"%8\" "
                                    "ist weder \"%9\" noch \"%10\". %11")
                         .arg(art, ds.wert(i, 0).toString(), ds.wert(i, 1).toString(), Programmzustand::AktuellerTisch,
                              Programmzustand::AktuelleStation, auf, sein, klasse, Drucker::klassen().at(0),
                              Drucker::klassen().at(1), folge);
        }
    };
    // One message per row, in ID order; pending cancellations follow the new lines.
    sammeln(QStringLiteral("SELECT Gericht, Menge_Text, Bondrucker FROM OffeneTische "
                           "WHERE Station = ? AND Tisch = ? AND TischDetails = 'Neu' ORDER BY ID"),
            QStringLiteral("Die Position"), QStringLiteral("keinem Bon"), QStringLiteral("ihr"),
            QStringLiteral("Sie gilt als gesendet."));
    sammeln(QStringLiteral("SELECT Gericht, Menge_Text, Bondrucker FROM StornosTemporaer "
                           "WHERE Station = ? AND Tisch = ? ORDER BY ID"),
            QStringLiteral("Das Storno"), QStringLiteral("keinem Stornozettel"), QStringLiteral("sein"),
            QStringLiteral("Es ist gebucht."));
    return texte;
}

} // namespace Bons

// ---------------------------------------------------------------- counter ticket

ReportTheke &ReportTheke::instanz()
{
    static ReportTheke r;
    return r;
}

// Text fields are bound by column name, so Menge_Text, Gericht and GPREIS must come from SqlTheke;
// there is no PLU field because that query has none.
ReportTheke::ReportTheke() : m_bericht(new Bericht(QStringLiteral("ReportTheke")))
{
    Bericht &b = *m_bericht;
    b.breiteSetzen(3830);
    // The four labels end at 405, 645, 870 and 1380, all inside the 1710 header.
    const int oben[4] = {15, 420, 645, 1155};
    const int hoehen[4] = {390, 225, 225, 225};
    kopf(b, 1710, oben, hoehen, 3390, 15);
    Bericht::Bereich &d = b.bereichAnlegen(Bericht::Bereichsart(Detail), QStringLiteral("Bereich1"), 435);
    d.textfeld(QStringLiteral("txtSummeMenge"), {0, 15, 360, 225}, QStringLiteral("Menge_Text"), arial(12, true),
               Qt::AlignRight);
    d.textfeld(QStringLiteral("txtGericht"), {570, 15, 1935, 225}, QStringLiteral("Gericht"), arial(11.25)).waechst = true;
    d.textfeld(QStringLiteral("txtSummeEPREIS"), {2955, 15, 870, 225}, QStringLiteral("GPREIS"), arial(11.25),
               Qt::AlignRight, QStringLiteral("#####0.00"));
    d.linie(QStringLiteral("Linie1"), {30, 300, 3800, 0});
    Bericht::Bereich &f = b.bereichAnlegen(Bericht::Berichtsfuss, QStringLiteral("Bereich5"), 525);
    f.bezeichnung(QStringLiteral("Bezeichnung1"), {15, 240, 3800, 210}, QStringLiteral("*"), arial(9.75), Qt::AlignHCenter);
}

void ReportTheke::TischNeuesGericht(const QString &VarDrucker, const QString &VarBon)
{
    // Record, line IDs and failure flag of this printout are kept for eintrag, zeilen and
    // abgebrochen; the next call replaces all three.
    m_eintrag = drucken(*m_bericht, SqlTheke, VarDrucker, VarBon, Druckauftrag::Art::Bon, m_zeilen, m_abgebrochen);
}

Bericht &ReportTheke::bericht()
{
    return *m_bericht;
}

// ---------------------------------------------------------------- kitchen ticket

ReportKueche &ReportKueche::instanz()
{
    static ReportKueche r;
    return r;
}

// Like the counter ticket, but with a PLU field, which SqlKueche supplies, and empty page header
// and footer sections.
ReportKueche::ReportKueche() : m_bericht(new Bericht(QString::fromUtf8("ReportKüche")))
{
    Bericht &b = *m_bericht;
    b.breiteSetzen(3830);
    const int oben[4] = {0, 420, 645, 1155};
    const int hoehen[4] = {390, 225, 225, 225};
    kopf(b, 1710, oben, hoehen, 3800, 0);
    b.bereichAnlegen(Bericht::Seitenkopf, QStringLiteral("Bereich2"), 30);
    Bericht::Bereich &d = b.bereichAnlegen(Bericht::Bereichsart(Detail), QStringLiteral("Bereich1"), 555);
    d.textfeld(QStringLiteral("txtSummeMenge"), {0, 0, 360, 225}, QStringLiteral("Menge_Text"), arial(12, true),
               Qt::AlignRight);
    d.textfeld(QStringLiteral("txtPLU"), {585, 0, 525, 225}, QStringLiteral("PLU"), arial(12, true));
    // The price gets the width of the counter ticket's, so that "115,90" fits; the name grows
    // downwards and takes the roll's width up to the price shown, its further lines from the
    // roll's left edge, so that a long name is not a narrow column beside the article number.
    Bericht::Element &gericht =
        d.textfeld(QStringLiteral("txtGericht"), {1155, 0, 1740, 210}, QStringLiteral("Gericht"), arial(11.25));
    gericht.waechst = true;
    gericht.breit = true;
    gericht.haengend = true;
    d.textfeld(QStringLiteral("txtSummeEPREIS"), {2955, 0, 825, 225}, QStringLiteral("GPREIS"), arial(11.25),
               Qt::AlignRight, QStringLiteral("#####0.00"));
    d.linie(QStringLiteral("Linie1"), {0, 375, 3800, 0});
    Bericht::Bereich &f = b.bereichAnlegen(Bericht::Berichtsfuss, QStringLiteral("Bereich5"), 375);
    f.bezeichnung(QStringLiteral("Bezeichnung1"), {1065, 30, 1515, 210}, QStringLiteral("***"), arial(9.75),
                  Qt::AlignHCenter);
    b.bereichAnlegen(Bericht::Seitenfuss, QStringLiteral("Bereich3"), 330);
}

void ReportKueche::TischNeuesGericht(const QString &VarDrucker, const QString &VarBon)
{
    // Kitchen lines keep booking order because nachHauptgruppe stays false.
    m_eintrag = drucken(*m_bericht, SqlKueche, VarDrucker, VarBon, Druckauftrag::Art::Bon, m_zeilen, m_abgebrochen);
}

Bericht &ReportKueche::bericht()
{
    return *m_bericht;
}

// ---------------------------------------------------------------- cancellation note

ReportStornozettel &ReportStornozettel::instanz()
{
    static ReportStornozettel r;
    return r;
}

// The title and table labels are taller here (330) and the header is shorter, at 1515.
ReportStornozettel::ReportStornozettel() : m_bericht(new Bericht(QStringLiteral("ReportStornozettel")))
{
    Bericht &b = *m_bericht;
    b.breiteSetzen(3830);
    const int oben[4] = {0, 345, 585, 1155};
    const int hoehen[4] = {330, 225, 225, 330};
    kopf(b, 1515, oben, hoehen, 3800, 0);
    Bericht::Bereich &d = b.bereichAnlegen(Bericht::Bereichsart(Detail), QStringLiteral("Bereich1"), 840);
    d.textfeld(QStringLiteral("txtSummeMenge"), {0, 15, 360, 225}, QStringLiteral("Menge_Text"), arial(12, true),
               Qt::AlignRight);
    // PLU comes from SqlStorno's full column set and is right-aligned here, unlike on the kitchen
    // ticket.
    d.textfeld(QStringLiteral("txtPLU"), {585, 0, 465, 225}, QStringLiteral("PLU"), arial(12, true), Qt::AlignRight);
    // Grows downwards; it ends before the price so that a long name never runs into it.
    d.textfeld(QStringLiteral("txtGericht"), {1185, 0, 1665, 225}, QStringLiteral("Gericht"), arial(11.25)).waechst = true;
    d.textfeld(QStringLiteral("txtSummeEPREIS"), {2910, 0, 870, 225}, QStringLiteral("GPREIS"), arial(11.25),
               Qt::AlignRight, QStringLiteral("#####0.00"));
    d.linie(QStringLiteral("Linie1"), {30, 300, 3360, 0});
    Bericht::Bereich &f = b.bereichAnlegen(Bericht::Berichtsfuss, QStringLiteral("Bereich5"), 525);
    f.bezeichnung(QStringLiteral("Bezeichnung1"), {30, 225, 3795, 210}, QStringLiteral("*"), arial(9.75),
                  Qt::AlignHCenter);
}

void ReportStornozettel::Stornozettel(const QString &VarDrucker, const QString &VarBon)
{
    // Only the cancellation note sorts its groups by main group, and it uses the Storno record
    // kind.
    m_eintrag = drucken(*m_bericht, SqlStorno, VarDrucker, VarBon, Druckauftrag::Art::Storno, m_zeilen, m_abgebrochen, true);
}

Bericht &ReportStornozettel::bericht()
{
    return *m_bericht;
}
