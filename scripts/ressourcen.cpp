// Draws the raster resources of the till: the MENU button, the bottom bar, the two icons and the
// hand cursor. The SVG pictures in resources/ are written by hand.
//
//   g++ -std=c++20 -fPIC scripts/ressourcen.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/ressourcen
//   QT_QPA_PLATFORM=offscreen /tmp/ressourcen resources

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cstdio>

namespace {

// Every picture starts from this image. Its default transparent fill lets the icons and the cursor
// keep see-through corners, and the premultiplied format is one QPainter draws into directly.
QImage neu(int b, int h, QColor grund = Qt::transparent)
{
    QImage bild(b, h, QImage::Format_ARGB32_Premultiplied);
    bild.fill(grund);
    return bild;
}

// JPEG holds no alpha, so the image is converted to RGB32 before writing. The two pictures written
// this way cover every pixel with opaque colour.
bool jpeg(const QImage &bild, const QString &datei)
{
    QImageWriter w(datei, "jpeg");
    w.setQuality(88);
    return w.write(bild.convertToFormat(QImage::Format_RGB32));
}

QImage menuKnopf()
{
    // The ground is a dark blue rather than transparent because the result is a JPEG. The corners
    // left outside the rounded rectangle show this colour.
    QImage bild = neu(160, 88, QColor(0x1d, 0x3f, 0x8c));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, 0, 88);
    verlauf.setColorAt(0, QColor(0x6f, 0x9c, 0xf0));
    verlauf.setColorAt(0.45, QColor(0x2f, 0x62, 0xcf));
    verlauf.setColorAt(1, QColor(0x17, 0x38, 0x85));
    p.setPen(QPen(QColor(0x0e, 0x24, 0x5a), 3));
    p.setBrush(verlauf);
    // Inset by 3 so the 3-pixel pen stays inside the 160 x 88 image: 3 + 154 = 157 on the right
    // and 3 + 82 = 85 at the bottom.
    p.drawRoundedRect(QRectF(3, 3, 154, 82), 14, 14);
    // Glossy top half.
    QLinearGradient glanz(0, 6, 0, 44);
    glanz.setColorAt(0, QColor(255, 255, 255, 120));
    glanz.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(glanz);
    // The gloss covers y 6 to 44, which is about the upper half of the 88-pixel height.
    p.drawRoundedRect(QRectF(8, 6, 144, 38), 10, 10);
    QFont schrift("Liberation Sans");
    schrift.setBold(true);
    schrift.setPixelSize(34);
    p.setFont(schrift);
    // A translucent black copy of the text, offset 2 pixels right and down, is drawn first so the
    // white text drawn after it has a shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(2, 2, 160, 88), Qt::AlignCenter, "MENU");
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 160, 88), Qt::AlignCenter, "MENU");
    return bild;
}

QImage leisteUnten()
{
    const int b = 631, h = 47;
    QImage bild = neu(b, h);
    QPainter p(&bild);
    QLinearGradient quer(0, 0, b, 0);
    quer.setColorAt(0, QColor(0x5b, 0x86, 0xc0));
    quer.setColorAt(0.22, QColor(0xb9, 0xd3, 0xf0));
    quer.setColorAt(0.5, QColor(0xdd, 0xec, 0xfb));
    quer.setColorAt(0.78, QColor(0xb9, 0xd3, 0xf0));
    quer.setColorAt(1, QColor(0x5b, 0x86, 0xc0));
    p.fillRect(bild.rect(), quer);
    // With radius b * 0.22, about 139 pixels, the glow is round at first. The scale below squashes
    // it into a flat ellipse around the bar's centre.
    QRadialGradient schein(QPointF(b / 2.0, h / 2.0), b * 0.22);
    schein.setColorAt(0, QColor(0x7c, 0xe0, 0x6a, 170));
    schein.setColorAt(0.55, QColor(0x9c, 0xe8, 0x8c, 70));
    schein.setColorAt(1, QColor(0xdd, 0xec, 0xfb, 0));
    // The translate, scale and translate back scale the y-axis by 0.45 about the centre. The
    // rectangle from -h to 2h then spans 3 * 47 * 0.45, about 63 pixels, which covers the whole
    // 47-pixel height.
    p.save();
    p.translate(b / 2.0, h / 2.0);
    p.scale(1.0, 0.45);
    p.translate(-b / 2.0, -h / 2.0);
    p.fillRect(QRectF(0, -h, b, 3 * h), schein);
    // Restoring here makes the vertical shading and the edge line below use unscaled coordinates.
    p.restore();
    QLinearGradient senkrecht(0, 0, 0, h);
    senkrecht.setColorAt(0, QColor(255, 255, 255, 90));
    senkrecht.setColorAt(0.5, QColor(255, 255, 255, 0));
    senkrecht.setColorAt(1, QColor(0, 0, 60, 40));
    p.fillRect(bild.rect(), senkrecht);
    p.setPen(QColor(0x3d, 0x62, 0x96));
    p.drawLine(0, 0, b, 0);
    return bild;
}

// A room seen from above: walls, a table with four chairs.
QImage raumSymbol()
{
    QImage bild = neu(32, 32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x3a, 0x6e), 2));
    p.setBrush(QColor(0xe8, 0xf0, 0xfb));
    p.drawRect(QRectF(2, 2, 28, 28));
    // Draws a wall-coloured stroke over the lower wall between x 20 and 27, leaving a gap that
    // reads as the door.
    p.setPen(QPen(QColor(0xe8, 0xf0, 0xfb), 2));
    p.drawLine(QPointF(20, 30), QPointF(27, 30));  // door
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9a, 0x5b, 0x2c));
    // The four chairs lie above, below, left and right of the centre (16, 16). The table drawn
    // after them covers their inner ends.
    for (const QRectF &stuhl : {QRectF(13, 6, 6, 4), QRectF(13, 22, 6, 4), QRectF(6, 13, 4, 6), QRectF(22, 13, 4, 6)})
        p.drawRoundedRect(stuhl, 1, 1);
    p.setBrush(QColor(0xc8, 0x84, 0x46));
    p.setPen(QPen(QColor(0x6b, 0x3a, 0x16), 1));
    p.drawEllipse(QRectF(10.5, 10.5, 11, 11));
    return bild;
}

// Two grown-ups and a child: the table is taken.
QImage familieSymbol()
{
    QImage bild = neu(32, 32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The head is a circle of radius 0.28 * groesse, and the shoulders start 0.36 * groesse below
    // its centre. For an adult with groesse 14 at x 9, the radius is 3.92, the shoulders sit at y
    // 11.54, and the body spans x 3.12 to 14.88 down to y 31.
    const auto person = [&p](double x, double kopfY, double groesse, QColor farbe) {
        p.setPen(QPen(farbe.darker(160), 1));
        p.setBrush(farbe);
        p.drawEllipse(QPointF(x, kopfY), groesse * 0.28, groesse * 0.28);
        QPainterPath koerper;
        const double oben = kopfY + groesse * 0.36;
        koerper.moveTo(x - groesse * 0.42, 31);
        koerper.lineTo(x - groesse * 0.42, oben + groesse * 0.25);
        koerper.quadTo(x - groesse * 0.42, oben, x, oben);
        koerper.quadTo(x + groesse * 0.42, oben, x + groesse * 0.42, oben + groesse * 0.25);
        koerper.lineTo(x + groesse * 0.42, 31);
        koerper.closeSubpath();
        p.drawPath(koerper);
    };
    person(9, 6.5, 14, QColor(0x2e, 0x6f, 0xc4));
    person(23, 6.5, 14, QColor(0xd2, 0x3c, 0x3c));
    // The child is drawn last and lower, so it stands in front of the two adults where they
    // overlap.
    person(16, 15.5, 10, QColor(0xf0, 0xa0, 0x20));
    return bild;
}

// Pointing hand, the tip of the forefinger at the hotspot.
QImage handZeiger(QPoint *hotspot)
{
    QImage bild = neu(32, 32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(10, 14);
    hand.lineTo(10, 3);
    hand.quadTo(10, 1, 12, 1);
    hand.quadTo(14, 1, 14, 3);
    hand.lineTo(14, 12);
    hand.quadTo(14, 10, 16, 10);
    hand.quadTo(18, 10, 18, 12.5);
    hand.quadTo(18, 11, 20, 11);
    hand.quadTo(22, 11, 22, 13.5);
    hand.quadTo(22, 12.5, 24, 12.5);
    hand.quadTo(26, 12.5, 26, 15);
    hand.lineTo(26, 22);
    hand.quadTo(26, 27, 22, 29);
    hand.lineTo(22, 31);
    hand.lineTo(11, 31);
    hand.lineTo(11, 29);
    hand.lineTo(5, 21);
    hand.quadTo(4, 18.5, 6, 17.5);
    hand.quadTo(7.5, 17, 8.5, 18.5);
    hand.lineTo(10, 20.5);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 0.9));
    p.drawLine(QPointF(14, 12), QPointF(14, 17));
    p.drawLine(QPointF(18, 12.5), QPointF(18, 17));
    p.drawLine(QPointF(22, 13.5), QPointF(22, 17));
    *hotspot = QPoint(12, 1);
    return bild;
}

// A Windows cursor file: one 32-bit DIB with its AND mask, the hotspot in the directory entry.
QByteArray cursorDatei(const QImage &bildArgb, QPoint hotspot)
{
    const QImage bild = bildArgb.convertToFormat(QImage::Format_ARGB32);
    const int b = bild.width(), h = bild.height();
    // Each mask row is one bit per pixel, rounded up to whole 32-bit words. For a width of 32 that
    // is 4 bytes, and for 33 it is 8.
    const int maskenZeile = ((b + 31) / 32) * 4;
    const quint32 pixelBytes = quint32(b * h * 4);
    const quint32 maskenBytes = quint32(maskenZeile * h);
    // For the 32 x 32 hand: 4096 pixel bytes, 128 mask bytes, and a DIB of 40 + 4096 + 128 = 4264
    // bytes.
    const quint32 dibBytes = 40 + pixelBytes + maskenBytes;

    QByteArray daten;
    const auto u16 = [&daten](quint16 v) { char c[2]; qToLittleEndian(v, c); daten.append(c, 2); };
    const auto u32 = [&daten](quint32 v) { char c[4]; qToLittleEndian(v, c); daten.append(c, 4); };
    u16(0); u16(2); u16(1);                        // directory: cursor, one image
    // Width and height take one byte each, so only sizes up to 255 fit. They are followed by a
    // colour count of 0 and a reserved 0.
    daten.append(char(b)); daten.append(char(h)); daten.append(char(0)); daten.append(char(0));
    // In a cursor's directory entry, the two 16-bit fields at this place hold the hotspot instead
    // of planes and bit count.
    u16(quint16(hotspot.x())); u16(quint16(hotspot.y()));
    // The DIB begins right after the 6-byte header and the single 16-byte entry, at offset 22.
    u32(dibBytes); u32(6 + 16);
    // The header height counts the colour rows and the mask rows together, so 32 becomes 64.
    u32(40); u32(quint32(b)); u32(quint32(2 * h)); u16(1); u16(32);   // BITMAPINFOHEADER
    u32(0); u32(pixelBytes + maskenBytes); u32(0); u32(0); u32(0); u32(0);
    // Rows go bottom-up, as a DIB stores them, and each pixel is written as blue, green, red,
    // alpha.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < b; ++x) {
            const QRgb px = bild.pixel(x, y);
            daten.append(char(qBlue(px))); daten.append(char(qGreen(px)));
            daten.append(char(qRed(px))); daten.append(char(qAlpha(px)));
        }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray zeile(maskenZeile, 0);
        for (int x = 0; x < b; ++x)
            if (qAlpha(bild.pixel(x, y)) < 128)
                zeile[x / 8] = char(zeile[x / 8] | (0x80 >> (x % 8)));
        daten.append(zeile);
    }
    return daten;
}

bool schreiben(const QString &datei, const QByteArray &daten)
{
    QFile f(datei);
    // Only a write of the full length counts as success.
    return f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size();
}

} // namespace

int main(int argc, char *argv[])
{
    // The GUI application object is needed for the fonts the MENU text is drawn with.
    QGuiApplication app(argc, argv);
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    QPoint hotspot;
    const QImage hand = handZeiger(&hotspot);
    // The && chain stops at the first failed write, so the files after it are not written at all.
    const bool ok = jpeg(menuKnopf(), ziel + "/image/Menu.jpg")
                    && jpeg(leisteUnten(), ziel + "/image/LeisteUnten.jpg")
                    && QImageWriter(ziel + "/icons/Raum.ico", "ico").write(raumSymbol())
                    && QImageWriter(ziel + "/icons/family.ico", "ico").write(familieSymbol())
                    && schreiben(ziel + "/Cursors/harrow.cur", cursorDatei(hand, hotspot));
    if (!ok)
        std::fprintf(stderr, "Schreiben fehlgeschlagen\n");
    return ok ? 0 : 1;
}
