#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The test's own scheduler (tests/support/cupsd.sh, its path in CUPSD_SH), started in a folder of
// the test's. Its variables (CUPS_SERVER …) go into this process's environment: libcups reads them
// once, at its first use, so this comes before any call that prints. Empty when it runs, else why
// it does not.
inline QString testcupsStarten(const QString &ordner)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(CUPSD_SH), QStringLiteral("start"), ordner});
    if (!p.waitForFinished(60000))
        return QStringLiteral("cupsd.sh start endet nicht");
    if (p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError());
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &zeile : zeilen) {
        const QString zuweisung = zeile.section(QLatin1Char(' '), 1);
        qputenv(zuweisung.section(QLatin1Char('='), 0, 0).toLatin1(), zuweisung.section(QLatin1Char('='), 1).toLocal8Bit());
    }
    return QString();
}
