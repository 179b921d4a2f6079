#pragma once

#include "Testinstallation.h"

#include <QString>
#include <QTest>

// The rule of an employee's two codes, one table for the staff card and the installer (both with
// the master code 12345678 and no employee holding the codes below): codes typed on the keypad
// are digits 0 to 9, at most twelve; the first code is neither the master code nor the second.
namespace Coderegel {

inline const QString Mastercode = QString::fromLatin1(Testinstallation::Mastercode);

inline void zeilen()
{
    QTest::addColumn<QString>("pin1");
    QTest::addColumn<QString>("pin2");
    QTest::addColumn<bool>("erlaubt");
    QTest::newRow("Ziffern") << "4711" << "0815" << true;
    QTest::newRow("eine Ziffer") << "5" << "6" << true;
    QTest::newRow("zwölf Ziffern") << "123456789012" << "0815" << true;
    QTest::newRow("dreizehn Ziffern") << "1234567890123" << "0815" << false;
    QTest::newRow("300 Ziffern") << QString(300, QLatin1Char('7')) << "0815" << false;
    QTest::newRow("Buchstaben") << "12ab" << "0815" << false;
    QTest::newRow("Blank vorn") << " 4711" << "0815" << false;
    QTest::newRow("Pin2 mit Blank") << "4711" << "08 15" << false;
    QTest::newRow("Ziffern einer anderen Schrift") << QStringLiteral("٤٧١١") << "0815" << false;
    QTest::newRow("Ziffern voller Breite") << QStringLiteral("４７１１") << "0815" << false;
    QTest::newRow("Pin1 ist der Mastercode") << Mastercode << "0815" << false;
    QTest::newRow("Pin2 ist der Mastercode") << "4711" << Mastercode << true;
    QTest::newRow("Pin1 gleich Pin2") << "4711" << "4711" << false;
}

} // namespace Coderegel
