#include "Betrag.h"
#include "Uhr.h"

#include <QtTest>

class TestGrundlagen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(Betrag::ausUtf8(utf8.constData(), utf8.size()).cent(), Betrag::ausText(text).cent());
        // SQL hands over its text up to the first NUL.
        const QByteArray mitNul = utf8 + QByteArray("\0" "5", 2);
        QCOMPARE(Betrag::ausUtf8(mitNul.constData(), mitNul.size()).cent(), Betrag::ausText(text).cent());
    }

    // The short way of ausText for plain ASCII answers what the full reader answers.
    void ausTextWieLesen_data()
    {
        ausUtf8_data();
        QTest::newRow("NUL") << QString::fromUtf8("12\0" "5", 4);
        QTest::newRow("NUL am Ende") << QString::fromUtf8("12,50\0", 6);
        QTest::newRow("lang") << QStringLiteral("                              12,50");
        QTest::newRow("lang falsch") << QStringLiteral("1234567890123456789012345678901234,50");
    }
    void ausTextWieLesen()
    {
        QFETCH(QString, text);
        QCOMPARE(Betrag::ausText(text).cent(), Betrag::lesen(text).value_or(Betrag()).cent());
    }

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

    void mwst()
    {
        const Betrag brutto(1190);
        QCOMPARE(brutto.netto().cent(), qint64(1000));
        QCOMPARE(brutto.mwst().cent(), qint64(190));
        QCOMPARE((Betrag(1) + Betrag(2)).cent(), qint64(3));
        QCOMPARE((Betrag(250) * 3).cent(), qint64(750));
    }

    void geschaeftsdatum_data()
    {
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
        Uhr::festsetzen(QDateTime::fromString(zeitpunkt, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(Geschaeftsdatum(), QDate::fromString(datum, QStringLiteral("yyyy-MM-dd")));
        Uhr::freigeben();
    }
};

QTEST_GUILESS_MAIN(TestGrundlagen)
#include "tst_grundlagen.moc"
