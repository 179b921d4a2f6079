/*
 * Finds picture files below the program folder and turns them into something a QPainter can draw.
 * datei resolves a path, and laden reads the resolved file once and picks the decoder by its
 * extension. EMF is checked and converted to SVG through libemf2svg, which is loaded at run time
 * on first use; SVG goes to QSvgRenderer, and every other format to QImageReader. A Bild holds
 * either the shared renderer or the raster image, and groesse, zeichnen and pixmap choose their
 * branch by which one is set. cursor reads a cursor file on its own, taking the hotspot from the
 * raw bytes.
 */
#include "common/Bilder.h"

#include "common/Einstellungen.h"
#include "common/Nachladen.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>

#include <cstdlib>

namespace Bilder {
namespace {

bool istEmf(const QString &datei)
{
    return datei.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive);
}

bool istSvg(const QString &datei)
{
    return datei.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        || datei.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
}

// libemf2svg trusts its input: only a file that starts like an EMF file is handed to it.
bool emfKopfGueltig(const QByteArray &daten)
{
    // Accepts only data of at least 88 bytes whose value at offset 0 is 1, whose size field at
    // offset 4 lies between 88 and the data's length, and whose 32-bit value at offset 40 equals
    // the fixed signature.
    if (daten.size() < 88)
        return false;
    const auto *roh = reinterpret_cast<const uchar *>(daten.constData());
    const quint32 typ = qFromLittleEndian<quint32>(roh);
    const quint32 groesse = qFromLittleEndian<quint32>(roh + 4);
    const quint32 signatur = qFromLittleEndian<quint32>(roh + 40);
    return typ == 1 && groesse >= 88 && groesse <= quint32(daten.size()) && signatur == 0x464D4520;
}

QByteArray emfNachSvg(QByteArray daten)
{
    if (!emfKopfGueltig(daten))
        return {};
    char leer[] = "";
    generatorOptions optionen{};
    optionen.nameSpace = leer;
    optionen.verbose = false;
    optionen.emfplus = true;
    optionen.svgDelimiter = true;
    char *svg = nullptr;
    size_t laenge = 0;
    // Opened for the first EMF picture only.
    static decltype(::emf2svg) *umwandeln = [] {
        decltype(::emf2svg) *f = nullptr;
        Nachladen bib("libemf2svg.so.1");
        bib.holen(f, "emf2svg");
        if (!f)
            qWarning("libemf2svg.so.1 kann nicht geladen werden: %s", dlerror());
        return f;
    }();
    if (!umwandeln)
        return {};
    const int ok = umwandeln(daten.data(), size_t(daten.size()), &svg, &laenge, &optionen);
    QByteArray ergebnis;
    // Only a nonzero result with output counts; the buffer is released with std::free in either
    // case, which does nothing for a null pointer.
    if (ok && svg)
        ergebnis = QByteArray(svg, qsizetype(laenge));
    std::free(svg);
    return ergebnis;
}

} // namespace

QSizeF Bild::groesse() const
{
    if (m_svg) {
        const QRectF box = m_svg->viewBoxF();
        return box.isEmpty() ? QSizeF(m_svg->defaultSize()) : box.size();
    }
    return QSizeF(m_raster.size());
}

void Bild::zeichnen(QPainter &p, const QRectF &ziel, Qt::AspectRatioMode modus) const
{
    if (!gueltig() || ziel.isEmpty())
        return;
    QRectF r = ziel;
    const QSizeF natur = groesse();
    // Example: a 200 x 100 picture in a 100 x 100 target with Qt::KeepAspectRatio becomes 100 x
    // 50, centred, leaving 25 units empty above and below.
    if (modus != Qt::IgnoreAspectRatio && !natur.isEmpty()) {
        r.setSize(natur.scaled(ziel.size(), modus));
        r.moveCenter(ziel.center());
    }
    if (m_svg) {
        m_svg->render(&p, r);
    } else {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, m_raster);
        p.restore();
    }
}

QPixmap Bild::pixmap(const QSize &gewuenscht) const
{
    if (!gueltig())
        return {};
    const QSize g = gewuenscht.isEmpty() ? groesse().toSize() : gewuenscht;
    // A raster of exactly the requested size is used unscaled; an SVG is rendered into a
    // transparent image, so the parts it does not paint stay see-through.
    if (!m_svg)
        return QPixmap::fromImage(g == m_raster.size() ? m_raster
                                                       : m_raster.scaled(g, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QImage bild(g, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    m_svg->render(&p, QRectF(QPointF(0, 0), QSizeF(g)));
    p.end();
    return QPixmap::fromImage(bild);
}

QString datei(const QString &pfad)
{
    if (pfad.trimmed().isEmpty())
        return {};
    // The program-folder file is tried first, then the SVG twin of a missing EMF, then an existing
    // absolute path as given; a blank path resolves to nothing.
    const QString unten = Einstellungen::pfad(pfad);
    if (QFileInfo(unten).isFile())
        return unten;
    if (istEmf(unten)) {
        const QString svg = unten.left(unten.size() - 4) + QLatin1String(".svg");
        if (QFileInfo(svg).isFile())
            return svg;
    }
    // A path that already names a file outside the program folder.
    if (QFileInfo(pfad).isAbsolute() && QFileInfo(pfad).isFile())
        return pfad;
    return {};
}

bool vorhanden(const QString &pfad)
{
    return !datei(pfad).isEmpty();
}

Bild laden(const QString &pfad, QString *fehler)
{
    Bild bild;
    auto scheitern = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return Bild();
    };
    const QString d = datei(pfad);
    if (d.isEmpty())
        return scheitern(QStringLiteral("Datei nicht gefunden: %1").arg(pfad));
    QFile f(d);
    if (!f.open(QIODevice::ReadOnly))
        return scheitern(QStringLiteral("Datei kann nicht gelesen werden: %1").arg(pfad));
    const QByteArray daten = f.readAll();

    // The decoder follows the resolved name, so an EMF path answered by its SVG twin is read as
    // SVG.
    if (istEmf(d) || istSvg(d)) {
        const QByteArray svg = istEmf(d) ? emfNachSvg(daten) : daten;
        auto renderer = std::make_shared<QSvgRenderer>(svg);
        // Both checks are needed: an EMF that fails to convert leaves empty data, and non-empty
        // but broken SVG leaves the renderer invalid.
        if (svg.isEmpty() || !renderer->isValid())
            return scheitern(QStringLiteral("Ungültiges Bild: %1").arg(pfad));
        bild.m_svg = renderer;
    } else {
        QBuffer puffer;
        puffer.setData(daten);
        puffer.open(QIODevice::ReadOnly);
        QImageReader leser(&puffer);
        leser.setAutoTransform(true);
        bild.m_raster = leser.read();
        if (bild.m_raster.isNull())
            return scheitern(QStringLiteral("Ungültiges Bild: %1").arg(pfad));
    }
    if (fehler)
        fehler->clear();
    return bild;
}

QPixmap pixmap(const QString &pfad, const QSize &groesse)
{
    // Each shortcut reads the file again on every call.
    return laden(pfad).pixmap(groesse);
}

bool zeichnen(QPainter &p, const QRectF &ziel, const QString &pfad)
{
    const Bild bild = laden(pfad);
    bild.zeichnen(p, ziel);
    return bild.gueltig();
}

QCursor cursor(const QString &pfad, bool *ok)
{
    if (ok)
        *ok = false;
    const QString d = datei(pfad);
    QFile f(d);
    if (d.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QCursor(Qt::ArrowCursor);
    const QByteArray daten = f.readAll();
    // Directory: reserved 0, type 2 (cursor), count; then per image 16 bytes, the hotspot at 4 and 6.
    if (daten.size() < 22)
        return QCursor(Qt::ArrowCursor);
    const auto *roh = reinterpret_cast<const uchar *>(daten.constData());
    if (qFromLittleEndian<quint16>(roh) != 0 || qFromLittleEndian<quint16>(roh + 2) != 2
        || qFromLittleEndian<quint16>(roh + 4) < 1)
        return QCursor(Qt::ArrowCursor);
    const int x = qFromLittleEndian<quint16>(roh + 10);
    const int y = qFromLittleEndian<quint16>(roh + 12);

    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer, "cur");
    const QImage bild = leser.read();
    if (bild.isNull())
        return QCursor(Qt::ArrowCursor);
    if (ok)
        *ok = true;
    // The hotspot is clamped into the image: a stored x of 40 on a cursor 32 pixels wide becomes
    // 31.
    return QCursor(QPixmap::fromImage(bild), qBound(0, x, bild.width() - 1), qBound(0, y, bild.height() - 1));
}

} // namespace Bilder
