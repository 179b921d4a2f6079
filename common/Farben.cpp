#include "common/Farben.h"

#include <QMenu>
#include <QMenuBar>
#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cmath>

namespace Farben {

namespace {

// The system colours &H80000000 + index, fixed to the Windows defaults of the till's era so that
// keys and backgrounds look the same on every installation.
constexpr std::array<QRgb, 31> systemfarben = {
    qRgb(200, 200, 200),  // 0  scroll bar
    qRgb(58, 110, 165),   // 1  desktop
    qRgb(153, 180, 209),  // 2  active caption
    qRgb(191, 205, 219),  // 3  inactive caption
    qRgb(240, 240, 240),  // 4  menu
    qRgb(255, 255, 255),  // 5  window
    qRgb(100, 100, 100),  // 6  window frame
    qRgb(0, 0, 0),        // 7  menu text
    qRgb(0, 0, 0),        // 8  window text
    qRgb(0, 0, 0),        // 9  caption text
    qRgb(180, 180, 180),  // 10 active border
    qRgb(244, 247, 252),  // 11 inactive border
    qRgb(171, 171, 171),  // 12 application workspace
    qRgb(51, 153, 255),   // 13 highlight
    qRgb(255, 255, 255),  // 14 highlighted text
    qRgb(240, 240, 240),  // 15 button face
    qRgb(160, 160, 160),  // 16 button shadow
    qRgb(109, 109, 109),  // 17 grey text
    qRgb(0, 0, 0),        // 18 button text
    qRgb(67, 78, 84),     // 19 inactive caption text
    qRgb(255, 255, 255),  // 20 button highlight
    qRgb(105, 105, 105),  // 21 3D dark shadow
    qRgb(227, 227, 227),  // 22 3D light
    qRgb(0, 0, 0),        // 23 tooltip text
    qRgb(255, 255, 225),  // 24 tooltip background
    qRgb(0, 0, 0),        // 25 (none)
    qRgb(0, 102, 204),    // 26 hot-tracked item
    qRgb(185, 209, 234),  // 27 active caption gradient
    qRgb(215, 228, 242),  // 28 inactive caption gradient
    qRgb(51, 153, 255),   // 29 menu highlight
    qRgb(240, 240, 240),  // 30 menu bar
};

const char *const eigenschaft = "oleFarbe";

} // namespace

bool istSystemfarbe(qint64 wert)
{
    const quint32 w = quint32(wert);
    return (w & 0xFF000000u) == 0x80000000u && (w & 0x00FFFFFFu) < systemfarben.size();
}

QColor ole(qint64 wert)
{
    const quint32 w = quint32(wert);
    if (istSystemfarbe(wert))
        return QColor(systemfarben[w & 0xFFu]);
    const quint32 art = w >> 24;
    if (art != 0x00 && art != 0x02)  // palette indices and unknown system colours
        return QColor(Qt::black);
    return QColor(int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF));
}

namespace {

double leuchtdichte(const QColor &farbe)
{
    const auto kanal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor f = farbe.toRgb();
    return 0.2126 * kanal(f.redF()) + 0.7152 * kanal(f.greenF()) + 0.0722 * kanal(f.blueF());
}

} // namespace

double kontrast(const QColor &a, const QColor &b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor schriftAuf(const QColor &grund)
{
    return kontrast(Qt::black, grund) >= kontrast(Qt::white, grund) ? QColor(Qt::black) : QColor(Qt::white);
}

qint64 oleWert(const QColor &farbe)
{
    const QColor rgb = farbe.toRgb();
    return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}

void hintergrund(QWidget *widget, qint64 wert)
{
    if (!widget)
        return;
    // Hover handlers repaint whole key groups; a key that keeps its colour costs nothing.
    const QVariant bisher = widget->property(eigenschaft);
    if (bisher.isValid() && bisher.toLongLong() == wert)
        return;
    const QColor farbe = ole(wert);
    widget->setProperty(eigenschaft, wert);
    const bool taste = qobject_cast<QPushButton *>(widget) || qobject_cast<QToolButton *>(widget);
    if (taste || qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget)) {
        // Fusion lightens and greys palette colours on buttons and menus; these must show theirs
        // exactly. The rule names the widget's own value, so it reaches no sub-menu or child.
        const QString wer = QStringLiteral("*[%1=\"%2\"]").arg(QLatin1String(eigenschaft)).arg(wert);
        QString regel = QStringLiteral("%1 { background-color: %2; }").arg(wer, farbe.name());
        if (taste)
            regel = QStringLiteral("%1 { background-color: %2; border: 2px outset %2; }"
                                   " %1:pressed { border-style: inset; }")
                        .arg(wer, farbe.name());
        widget->setStyleSheet(regel);
    } else {
        // Only the Window role: a Button role would spread to the keys inside a pane.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, farbe);
        widget->setPalette(palette);
        // Option buttons and check boxes fill with their Button role; they show the colour given.
        if (qobject_cast<QAbstractButton *>(widget))
            widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
}

qint64 hintergrundVon(const QWidget *widget)
{
    if (!widget)
        return Schaltflaeche;
    const QVariant wert = widget->property(eigenschaft);
    return wert.isValid() ? wert.toLongLong() : Schaltflaeche;
}

} // namespace Farben
