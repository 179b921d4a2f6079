/*
 * Checks the till's basic value types: amounts held as whole cents (reading German-formatted text
 * by three readers that must agree, limits and overflow, arithmetic, writing, the net and VAT
 * split), the normal form of names, and the business date. Each `*_data` slot fills a table whose
 * columns the slot of the same name fetches once per row. The text reader `lesen` is the
 * reference: `ausText` and the byte reader `ausUtf8` are compared against it. The business-date
 * test needs the clock fixed by `Uhr::festsetzen` before it asks and released by `Uhr::freigeben`
 * afterwards.
 */
#include "common/Betrag.h"
#include "common/Datenbank.h"
#include "common/Namen.h"
#include "common/Uhr.h"

#include <QtTest>

class TestGrundlagen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Comma is the decimal sign and the dot only groups thousands, so "10.5" is refused while
    // "1.234,50" gives 123450 cents. One decimal means tenths ("10,5" → 1050), three decimals are
    // refused, and a trailing euro sign is allowed.
    void lesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<qint64>("cent");
        QTest::newRow("nur Dezimalen") << ",50" << true << qint64(50);
        QTest::newRow("ganz") << "12" << true << qint64(1200);
        QTest::newRow("gross") << "1234,50" << true << qint64(123450);
        QTest::newRow("negativ") << "-14,50" << true << qint64(-1450);
        QTest::newRow("eine Dezimale") << "10,5" << true << qint64(1050);
        QTest::newRow("Tausenderpunkt") << "1.234,50" << true << qint64(123450);
        QTest::newRow("mit Euro") << "1.234,50 \u20AC" << true << qint64(123450);
        QTest::newRow("Buchstaben") << "abc" << false << qint64(0);
        QTest::newRow("Punkt als Komma") << "10.5" << false << qint64(0);
        QTest::newRow("leer") << "" << false << qint64(0);
        QTest::newRow("nur Komma") << "," << false << qint64(0);
        QTest::newRow("drei Dezimalen") << "1,505" << false << qint64(0);
    }
    // The cents are compared only for valid rows, because an invalid text yields an empty optional
    // with no value to read.
    void lesen()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(qint64, cent);
        const auto b = Betrag::lesen(text);
        QCOMPARE(b.has_value(), gueltig);
        if (gueltig)
            QCOMPARE(b->cent(), cent);
    }

    // The byte reader of the SQL sums answers what the text reader answers, for stored amounts
    // and for every kind of text that is none.
    void ausUtf8_data()
    {
        QTest::addColumn<QString>("text");
        // Covers signs, grouping in and out of place, surrounding whitespace, no-break spaces,
        // non-Latin digits and numbers just around 15 and 16 digits.
        const char *const faelle[] = {
            ",50", "0,50", "12", "12,9", "12,90", "-14,50", "+3,00", "1.234,50", "12.345.678,90", "1.234",
            "1234.5", "1.23", "1.2345", "12345.678", ".500", "", " ", "  12,50\t", "\n,5\r", "-", "+", ",", "12,",
            ",123", "1,2,3", "--1", "- 1", "1 234", "abc", "12a", "0", "-0,01", "999999999999999", "9999999999999999",
            "000000000000001", "0000000000000001", "999.999.999.999.999,99", "1.000.000.000.000.000", "3.9", "1e3",
            "12,50 \u20AC", "1.234,50\u20AC", "\u00A012,50", "12,5\u00A0", "J\u00F6rg", "\u0661\u0662", "+,5", "-,05"};
        for (const char *f : faelle)
            QTest::newRow(f) << QString::fromUtf8(f);
        // Every short text over the characters amounts are made of.
        const QString zeichen = QStringLiteral("1.,-+ 0\u20AC");
        // The 8 characters give 8^4 = 4096 four-character texts, each added once more with "12"
        // appended, so 8192 generated rows whose names are prefixed by their length.
        for (int a = 0; a < zeichen.size(); ++a)
            for (int b = 0; b < zeichen.size(); ++b)
                for (int c = 0; c < zeichen.size(); ++c)
                    for (int d = 0; d < zeichen.size(); ++d) {
                        const QString t = QString(zeichen.at(a)) + zeichen.at(b) + zeichen.at(c) + zeichen.at(d);
                        QTest::newRow(qPrintable(QStringLiteral("4:") + t)) << t;
                        QTest::newRow(qPrintable(QStringLiteral("6:") + t + QStringLiteral("12"))) << t + QStringLiteral("12");
                    }
    }
    void ausUtf8()
    {
        QFETCH(QString, text);
        // The euro sign and the no-break space are several bytes in UTF-8, so the byte length
        // passed to `ausUtf8` can exceed the character count.
        const QByteArray utf8 = text.toUtf8();
        Betrag erwartet, gelesen;
        // `ausText` with an out-parameter returns the kind of reading and fills `erwartet`, which
        // serves as the reference here.
        const Betrag::Lesart art = Betrag::ausText(text, erwartet);
        QCOMPARE(Betrag::ausUtf8(utf8.constData(), utf8.size(), gelesen), art);
        QCOMPARE(gelesen.cent(), erwartet.cent());
        // SQL hands over its text up to the first NUL.
        const QByteArray mitNul = utf8 + QByteArray("\0" "5", 2);
        QCOMPARE(Betrag::ausUtf8(mitNul.constData(), mitNul.size(), gelesen), art);
        QCOMPARE(gelesen.cent(), erwartet.cent());
    }

    // The short way of ausText for plain ASCII answers what the full reader answers.
    void ausTextWieLesen_data()
    {
        // All rows of the byte-reader test are reused, as both tables have the single column
        // "text".
        ausUtf8_data();
        // Unlike the `ausUtf8` case, here the NUL is a character inside the QString itself,
        // followed by "5".
        QTest::newRow("NUL") << QString::fromUtf8("12\0" "5", 4);
        QTest::newRow("NUL am Ende") << QString::fromUtf8("12,50\0", 6);
        QTest::newRow("lang") << QStringLiteral("                              12,50");
        QTest::newRow("lang falsch") << QStringLiteral("1234567890123456789012345678901234,50");
    }
    void ausTextWieLesen()
    {
        QFETCH(QString, text);
        Betrag b;
        const Betrag::Lesart art = Betrag::ausText(text, b);
        // Only a reading of kind `Betrag` may match a valid `lesen`. For an invalid text the cents
        // must equal those of a default `Betrag`.
        QCOMPARE(art == Betrag::Lesart::Betrag, Betrag::lesen(text).has_value());
        QCOMPARE(b.cent(), Betrag::lesen(text).value_or(Betrag()).cent());
        // The one-argument `ausText` throws on overflow (see `grenze`), so it is compared only
        // when no overflow was reported.
        if (art != Betrag::Lesart::Ueberlauf)
            QCOMPARE(Betrag::ausText(text).cent(), b.cent());
    }

    // At the edge of what the type holds: an amount still reads, one cent more is an overflow
    // that neither reader turns into zero.
    void grenze_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ueberlauf");
        QTest::addColumn<qint64>("cent");
        // 92233720368547758,07 is exactly the qint64 maximum, 9223372036854775807 cents.
        QTest::newRow("größter") << "92233720368547758,07" << false << std::numeric_limits<qint64>::max();
        QTest::newRow("größter gruppiert") << "92.233.720.368.547.758,07 \u20AC" << false << std::numeric_limits<qint64>::max();
        // The smallest readable amount is minus the maximum, not qint64's minimum, which is one
        // cent lower.
        QTest::newRow("kleinster") << "-92233720368547758,07" << false << -std::numeric_limits<qint64>::max();
        QTest::newRow("ein Cent mehr") << "92233720368547758,08" << true << qint64(0);
        QTest::newRow("ganz zu groß") << "92233720368547759" << true << qint64(0);
        QTest::newRow("zwanzig Stellen") << "-99999999999999999999" << true << qint64(0);
        QTest::newRow("sechzehn Stellen") << "9999999999999999,99" << false << qint64(999999999999999999);
        // Leading zeros do not count as digits toward overflow: 27 characters still give 150
        // cents.
        QTest::newRow("führende Nullen") << "000000000000000000000000001,50" << false << qint64(150);
    }
    void grenze()
    {
        QFETCH(QString, text);
        QFETCH(bool, ueberlauf);
        QFETCH(qint64, cent);
        QCOMPARE(Betrag::lesen(text).has_value(), !ueberlauf);
        if (!ueberlauf) {
            QCOMPARE(Betrag::lesen(text)->cent(), cent);
            QCOMPARE(Betrag::ausText(text).cent(), cent);
            return;
        }
        // An overflow must not read as zero. The one-argument `ausText` throws `Umwandlungsfehler`
        // number 6 with the offending text in its message.
        try {
            Betrag::ausText(text);
            QFAIL("read without an error");
        } catch (const Umwandlungsfehler &f) {
            QCOMPARE(f.nummer(), 6);
            QVERIFY(f.text().contains(text));
        }
    }

    // No operation wraps: each answers the overflow error, number 6.
    void rechnenUeberlauf_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("plus") << 0;
        QTest::newRow("minus") << 1;
        QTest::newRow("mal") << 2;
        QTest::newRow("Vorzeichen") << 3;
        QTest::newRow("plus gleich") << 4;
        QTest::newRow("höchstens") << 5;
    }
    void rechnenUeberlauf()
    {
        QFETCH(int, fall);
        const Betrag gross(std::numeric_limits<qint64>::max());
        const Betrag klein(std::numeric_limits<qint64>::min());
        try {
            switch (fall) {
            case 0: (void)(gross + Betrag(1)); break;
            case 1: (void)(klein - Betrag(1)); break;
            // 9,999,999 × 10^12 is about 10^19, above the qint64 maximum of about 9.22 × 10^18.
            case 2: (void)(Betrag(9'999'999) * 1'000'000'000'000); break;
            // Negating qint64's minimum has no positive counterpart in the type.
            case 3: (void)(-klein); break;
            case 4: { Betrag b = gross; b += Betrag(1); break; }
            // One cent above `SummeHoechstens` must be refused by `hoechstens`, which is given a
            // label to use in its message.
            case 5: (void)(Betrag::SummeHoechstens + Betrag(1)).hoechstens(Betrag::SummeHoechstens, "Die Position"); break;
            }
            QFAIL("no overflow");
        } catch (const Umwandlungsfehler &f) {
            QCOMPARE(f.nummer(), 6);
            QVERIFY(f.text().startsWith(QStringLiteral("Überlauf")));
        }
        // Right at the limits nothing is refused.
        QCOMPARE((gross - Betrag(1) + Betrag(1)).cent(), gross.cent());
        // The bound is inclusive and symmetric: `hoechstens` returns the value itself at plus and
        // minus `SummeHoechstens`.
        QCOMPARE(Betrag::SummeHoechstens.hoechstens(Betrag::SummeHoechstens, "x"), Betrag::SummeHoechstens);
        QCOMPARE((-Betrag::SummeHoechstens).hoechstens(Betrag::SummeHoechstens, "x"), -Betrag::SummeHoechstens);
        // The largest line: the largest quantity at the largest price.
        QCOMPARE((Betrag::PreisHoechstens * 32767).cent(), qint64(327669967233));
    }

    // Three patterns: standard has no grouping, `OhneNull` drops the zero before the comma
    // ("-,05"), and `waehrung` groups thousands with dots and appends " €".
    void schreiben_data()
    {
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("ohneNull");
        QTest::addColumn<QString>("waehrung");
        QTest::newRow("unter eins") << qint64(50) << "0,50" << ",50" << "0,50 \u20AC";
        QTest::newRow("glatt") << qint64(500) << "5,00" << "5,00" << "5,00 \u20AC";
        QTest::newRow("tausend") << qint64(123450) << "1234,50" << "1234,50" << "1.234,50 \u20AC";
        QTest::newRow("million") << qint64(123456789) << "1234567,89" << "1234567,89" << "1.234.567,89 \u20AC";
        QTest::newRow("negativ") << qint64(-1450) << "-14,50" << "-14,50" << "-14,50 \u20AC";
        QTest::newRow("negativ unter eins") << qint64(-5) << "-0,05" << "-,05" << "-0,05 \u20AC";
        QTest::newRow("null") << qint64(0) << "0,00" << ",00" << "0,00 \u20AC";
    }
    void schreiben()
    {
        QFETCH(qint64, cent);
        QFETCH(QString, standard);
        QFETCH(QString, ohneNull);
        QFETCH(QString, waehrung);
        const Betrag b(cent);
        QCOMPARE(b.text(), standard);
        QCOMPARE(b.text(Betrag::Muster::OhneNull), ohneNull);
        QCOMPARE(b.waehrung(), waehrung);
        // What is written reads back as the same amount.
        QCOMPARE(Betrag::lesen(b.text(Betrag::Muster::OhneNull))->cent(), cent);
    }

    // Net to the cent at every size, where a binary fraction would lose one.
    void mwst_data()
    {
        // Net is gross / 1.19 rounded to the nearest cent: 1190 → 1000, 50 → 42.0168 → 42, and 1 →
        // 0.84 → 1. The last positive row is the type's maximum, so the computation must not form
        // an intermediate beyond qint64.
        QTest::addColumn<qint64>("brutto");
        QTest::addColumn<qint64>("netto");
        QTest::newRow("11,90") << qint64(1190) << qint64(1000);
        QTest::newRow("ein Cent") << qint64(1) << qint64(1);
        QTest::newRow("50 Cent") << qint64(50) << qint64(42);
        QTest::newRow("99.899.995,91") << qint64(9989999591) << qint64(8394957639);
        QTest::newRow("größte Summe") << qint64(99999999999) << qint64(84033613445);
        QTest::newRow("größte Zeile") << qint64(327669967233) << qint64(275352913641);
        QTest::newRow("Grenze des Typs") << std::numeric_limits<qint64>::max() << qint64(7750732804079643535);
        QTest::newRow("negativ") << qint64(-9989999591) << qint64(-8394957639);
    }
    void mwst()
    {
        QFETCH(qint64, brutto);
        QFETCH(qint64, netto);
        QCOMPARE(Betrag(brutto).netto().cent(), netto);
        // Net plus VAT must give back the gross to the cent, whatever the rounding of the net.
        QCOMPARE((Betrag(brutto).netto() + Betrag(brutto).mwst()).cent(), brutto);
        QCOMPARE((Betrag(1) + Betrag(2)).cent(), qint64(3));
        QCOMPARE((Betrag(250) * 3).cent(), qint64(750));
    }

    // A name as stored: one line, its words one plain blank apart, nothing invisible; a name that
    // differs only so is the same name.
    void namenNormalisiert_data()
    {
        // Line and paragraph separators, CR LF, NEL and tabs become one blank. Runs of blanks,
        // including no-break and ideographic spaces, shrink to one and are trimmed at both ends.
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("name");
        QTest::newRow("Zeilentrenner") << QString("Wiener\u2028Schnitzel") << "Wiener Schnitzel";
        QTest::newRow("Absatztrenner") << QString("Wiener\u2029Schnitzel") << "Wiener Schnitzel";
        QTest::newRow("CR LF") << QString("Wiener\r\nSchnitzel\n") << "Wiener Schnitzel";
        QTest::newRow("NEL") << QString("Wiener\u0085Schnitzel") << "Wiener Schnitzel";
        QTest::newRow("Tabulator trennt") << QString("Rote\tGrütze") << "Rote Grütze";
        QTest::newRow("doppelter Blank") << QString("Alkoholfreie  Getränke") << "Alkoholfreie Getränke";
        QTest::newRow("Blank vorn") << QString(" Berger") << "Berger";
        QTest::newRow("geschützte Blanks") << QString("Anna\u00A0\u00A0Berger\u00A0") << "Anna Berger";
        QTest::newRow("gemischte Folge") << QString("Anna \t\u3000\u2028 Berger") << "Anna Berger";
        QTest::newRow("Blanks um Unsichtbares") << QString("Anna \u200B Berger") << "Anna Berger";
        // Soft hyphen and zero-width space are removed outright, even inside a word.
        QTest::newRow("Unsichtbares im Wort") << QString("Ber\u00ADger\u200B") << "Berger";
        // A decomposed e plus combining acute accent must come out as the single composed é.
        QTest::newRow("zerlegtes é") << QString("Jose\u0301") << "José";
        QTest::newRow("nur Blanks") << QString("\t\u2029 \r\n") << "";
    }
    void namenNormalisiert()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, name);
        QCOMPARE(Namen::normalisiert(eingabe), name);
        // `gleich` must treat any input as equal to its normalised form.
        QVERIFY(Namen::gleich(eingabe, name));
    }

    void geschaeftsdatum_data()
    {
        // The business day starts at 04:00, so times before that belong to the previous date, even
        // across a year end.
        QTest::addColumn<QString>("zeitpunkt");
        QTest::addColumn<QString>("datum");
        QTest::newRow("kurz vor vier") << "2026-12-14 03:59:59" << "2026-12-13";
        QTest::newRow("vier Uhr") << "2026-12-14 04:00:00" << "2026-12-14";
        QTest::newRow("Mitternacht") << "2026-01-01 00:00:00" << "2025-12-31";
        QTest::newRow("abends") << "2026-12-14 23:59:59" << "2026-12-14";
    }
    void geschaeftsdatum()
    {
        QFETCH(QString, zeitpunkt);
        QFETCH(QString, datum);
        // The clock is fixed before `Geschaeftsdatum` is asked, so the result depends only on the
        // row's time.
        Uhr::festsetzen(QDateTime::fromString(zeitpunkt, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(Geschaeftsdatum(), QDate::fromString(datum, QStringLiteral("yyyy-MM-dd")));
        // Releasing the fixed clock keeps later tests from seeing the fixed time.
        Uhr::freigeben();
    }
};

// No test here needs windows, so a core application without a GUI runs the slots.
QTEST_GUILESS_MAIN(TestGrundlagen)
#include "tst_grundlagen.moc"
