#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;

// Picture files below the program folder. A path such as "\image\Gastraum.emf" names the file
// image/Gastraum.emf there; a missing EMF file is replaced by the file of the same base name
// with ".svg". EMF goes through libemf2svg, SVG through QSvgRenderer, other formats through
// QImageReader (PNG, JPEG, ICO, ...). Nothing here throws or crashes on a bad file.
namespace Bilder {

// A picture read from its file: vector (EMF, SVG) or raster.
class Bild
{
public:
    bool gueltig() const { return m_svg != nullptr || !m_raster.isNull(); }
    // Natural size in pixels.
    QSizeF groesse() const;
    // Draws into ziel, stretched, or fitted and centred with Qt::KeepAspectRatio.
    void zeichnen(QPainter &p, const QRectF &ziel, Qt::AspectRatioMode modus = Qt::IgnoreAspectRatio) const;
    // The picture as a pixmap of that size (its natural size when empty).
    QPixmap pixmap(const QSize &groesse = QSize()) const;

private:
    friend Bild laden(const QString &pfad, QString *fehler);
    std::shared_ptr<QSvgRenderer> m_svg;
    QImage m_raster;
};

// The file that stands for the path, or empty when there is none.
QString datei(const QString &pfad);
bool vorhanden(const QString &pfad);

// Reads the file now. An invalid Bild when it is missing or unreadable; fehler then says why.
Bild laden(const QString &pfad, QString *fehler = nullptr);

// Shortcuts: a null pixmap / false when the file is missing or unreadable.
QPixmap pixmap(const QString &pfad, const QSize &groesse = QSize());
bool zeichnen(QPainter &p, const QRectF &ziel, const QString &pfad);

// A Windows cursor file (.cur) with its hotspot; the arrow when the file is missing or bad
// (ok tells which).
QCursor cursor(const QString &pfad, bool *ok = nullptr);

} // namespace Bilder
