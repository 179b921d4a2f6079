#pragma once

#include "common/Drucker.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <deque>
#include <functional>
#include <optional>

class Datensatz;
class QWidget;

// The banded report renderer of the documents (tickets, bills, reports).
//
// A document has a width, page margins and up to five bands: report header, page header, detail
// (once per data row), report footer and page footer, printed one below the other on one page of
// the 80 mm roll that is as long as its content. All geometry is in twips (1440 per inch).
// Controls are found by name, and their captions, positions and sizes may change before every
// output. The data rows are copied when they are set, so an output never depends on the rows
// that stay in the database.
//
//   Bericht b(QStringLiteral("ReportTheke"));
//   b.breiteSetzen(3830);
//   auto &kopf = b.bereichAnlegen(Bericht::Berichtskopf, QStringLiteral("Bereich4"), 1710);
//   kopf.bezeichnung(QStringLiteral("lblDruckerstation"), {0, 15, 3800, 390}, {},
//                    Bericht::schriftart(QStringLiteral("Arial"), 14.25, true), Qt::AlignHCenter);
//   auto &detail = b.bereichAnlegen(Bericht::Detail, QStringLiteral("Bereich1"), 435);
//   detail.textfeld(QStringLiteral("txtGericht"), {570, 15, 1935, 225}, QStringLiteral("Gericht"),
//                   Bericht::schriftart(QStringLiteral("Arial"), 11.25)).waechst = true;
//   ...
//   b.element(QStringLiteral("lblDruckerstation")).text = VarBon;
//   b.datenSetzen(datensatz);
//   b.drucken();                      // throws DruckFehler
//
// Nothing is cut: a text that does not grow stands whole on its line, taking the free room beside
// its box (neighbours move aside, growing fields get narrower, not below their longest word); only
// a text longer than the width wraps. When a line cannot hold its figures and longest words side
// by side, what no longer fits moves to a line of its own below, in reading order. Growing texts
// wrap between words (a word breaks only when it is wider than the whole width) and push down
// what lies below; an empty framed box grows with the texts inside it.
//
// Every output (drucken, pdfSchreiben, vorschau) reads the picture files anew and throws
// DruckFehler when one is missing or unreadable, or when a field names no column of the data;
// nothing is printed or shown then.
class Bericht
{
public:
    enum Bereichsart { Berichtskopf, Seitenkopf, Detail, Berichtsfuss, Seitenfuss };
    enum class Art { Bezeichnung, Textfeld, Summe, Linie, Bild };

    // One control; position and size in twips within its band.
    struct Element {
        Art art = Art::Bezeichnung;
        QString name;
        int links = 0;
        int oben = 0;
        int breite = 0;
        int hoehe = 0;
        QString text;                 // caption of a label; text of a text field without a column
        QString feld;                 // the column of a text field or a sum field (sum over all rows)
        QString format;               // number format, see formatieren(); empty: the value as it is
        std::optional<QFont> schrift; // the document's font when unset
        Qt::Alignment ausrichtung = Qt::AlignLeft;
        QColor farbe = Qt::black;     // text, line or frame
        QColor hintergrund;           // invalid: transparent
        bool waechst = false;         // wraps in its box and grows downwards; gives room to the figures beside it
        bool spalte = false;          // growing, and keeps its box as a column: a word wider than it breaks there
        bool breit = false;           // growing: takes the line's room up to the text on its right
        bool haengend = false;        // growing: its further lines start at the line's left edge, below
                                      // the one-line texts before it
        QString bild;                 // picture file, read at every output; empty: a framed empty box

        QRect rechteck() const { return QRect(links, oben, breite, hoehe); }
        void rechteckSetzen(const QRect &r) { links = r.x(); oben = r.y(); breite = r.width(); hoehe = r.height(); }
    };

    class Bereich
    {
    public:
        Bereich(Bereichsart art, const QString &name, int hoehe) : hoehe(hoehe), m_art(art), m_name(name) {}

        int hoehe; // designed height in twips; the band grows to hold what it shows

        Bereichsart art() const { return m_art; }
        QString name() const { return m_name; }

        // Each adds a control and answers it (the reference stays valid).
        Element &bezeichnung(const QString &name, const QRect &r, const QString &text, const QFont &schrift,
                             Qt::Alignment ausrichtung = Qt::AlignLeft);
        Element &textfeld(const QString &name, const QRect &r, const QString &feld, const QFont &schrift,
                          Qt::Alignment ausrichtung = Qt::AlignLeft, const QString &format = QString());
        Element &summe(const QString &name, const QRect &r, const QString &feld, const QFont &schrift,
                       Qt::Alignment ausrichtung = Qt::AlignLeft, const QString &format = QString());
        // A line from the top-left to the bottom-right corner of r (height 0: horizontal).
        Element &linie(const QString &name, const QRect &r);
        // A picture read from datei at every output, or a framed empty box without a file.
        Element &bild(const QString &name, const QRect &r, const QString &datei = QString());

        Element *element(const QString &name);
        const std::deque<Element> &elemente() const { return m_elemente; }

    private:
        Element &neu(Art art, const QString &name, const QRect &r);

        Bereichsart m_art;
        QString m_name;
        std::deque<Element> m_elemente;
    };

    explicit Bericht(const QString &name = QString());

    QString name() const { return m_name; } // job title and window caption
    void nameSetzen(const QString &name) { m_name = name; }
    int breite() const { return m_breite; } // report width in twips
    void breiteSetzen(int twips) { m_breite = twips; }
    QMargins raender() const { return m_raender; } // page margins in twips
    void raenderSetzen(const QMargins &twips) { m_raender = twips; }
    QFont schrift() const { return m_schrift; } // for controls without a font of their own
    void schriftSetzen(const QFont &schrift) { m_schrift = schrift; }

    // Adds the band of that kind (or answers the one there is).
    Bereich &bereichAnlegen(Bereichsart art, const QString &name, int hoehe);
    Bereich *bereich(const QString &name);
    Bereich *bereich(Bereichsart art);

    // A control by name, in any band or in the named band; throws DruckFehler when there is none.
    Element &element(const QString &name);
    Element &element(const QString &bereich, const QString &name);

    // The data rows (a copy). Columns are found by name without regard to case.
    void datenSetzen(const Datensatz &daten);
    void datenSetzen(const QVector<QVariantMap> &zeilen);
    void datenSetzen(const QStringList &spalten, const QVector<QVector<QVariant>> &zeilen);
    int zeilenAnzahl() const { return m_zeilen.size(); }

    // Prints on the default printer without a dialog (or into the print folder, see Drucker).
    void drucken();
    void pdfSchreiben(const QString &datei);
    // Shows the document in a modal window until the user closes it.
    void vorschau(QWidget *eltern = nullptr);
    // This document's print jobs not yet done by the printer.
    int offeneAuftraege();

    // Place and size of the preview window in twips (screen coordinates); empty: a default.
    void fensterSetzen(const QRect &twips) { m_fenster = twips; }
    QRect fenster() const { return m_fenster; }

    // The laid-out texts, one line per printed text line in reading order: "y x text" (twips
    // from the page's top-left corner). Reads no picture file.
    QStringList textAuszug() const;
    // Page size of the laid-out document in twips.
    QSizeF seitengroesse() const;

    // A font as the layouts name it: family, size in points, bold.
    static QFont schriftart(const QString &familie, double punkt, bool fett = false);
    // Formats a value: "#####0.00", "####0.#0", "####.00", "#.##0,00 \"€\"", "Currency" and
    // similar (German separators); text that is an amount ("12,90") counts as a number; a value
    // that is not a number, and every value without a format, is printed as it is; null is empty.
    static QString formatieren(const QVariant &wert, const QString &format);
    // Maps the Windows font names of the layouts to installed fonts; call once at start.
    static void schriftenEinrichten();

    // Test seam: while set, vorschau() lays the document out and hands it here instead of
    // showing a window.
    static void vorschauAbfangen(std::function<void(const Bericht &)> abfangen);

private:
    struct Satz;
    Satz setzen(bool mitBildern) const;
    int spalte(const QString &feld) const;
    QVariant feldwert(const Element &e, int zeile) const;

    QString m_name;
    int m_breite = 3800;
    QMargins m_raender{200, 50, 23, 50};
    QFont m_schrift;
    std::deque<Bereich> m_bereiche;
    QStringList m_spalten;
    QHash<QString, int> m_spaltenIndex;
    QVector<QVector<QVariant>> m_zeilen;
    QList<int> m_auftraege;
    QRect m_fenster;
};
