#pragma once

// Answers the modal number pad of the screen tests. Header only: it drives the pad of the
// program, which the platform tests do not link.

#include "order/frmTastenBasis.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace Zahlenblock {

// Answers the number pads shown next, one entry each: digits then "Ok", or "Abbrechen";
// "Ok" alone presses "Ok" on the empty field (the pad stays open for the next entry).
// gezeigt counts the entries given to a pad.
inline void antworten(const QStringList &eintraege, int *gezeigt = nullptr)
{
    QTimer::singleShot(0, [eintraege, gezeigt] {
        QStringList rest = eintraege;
        while (!rest.isEmpty()) {
            frmTastenBasis *pad = frmTastenBasis::offen();
            if (!pad)
                return;
            if (gezeigt)
                ++*gezeigt;
            const QString a = rest.takeFirst();
            if (a == QLatin1String("Abbrechen")) {
                QTest::mouseClick(pad->cmdAbbrechen, Qt::LeftButton);
            } else {
                for (const QChar c : a)
                    if (c.isDigit())
                        QTest::mouseClick(pad->cmdTasten(c.digitValue()), Qt::LeftButton);
                QTest::mouseClick(pad->cmdOk, Qt::LeftButton);
            }
            if (frmTastenBasis::offen() == pad && !rest.isEmpty())
                continue; // "OkLeer": the same pad takes the next entry
            if (!rest.isEmpty()) {
                antworten(rest, gezeigt);
                return;
            }
        }
    });
}

} // namespace Zahlenblock
