/*
 * A widget that shows one picture stretched over its whole area and reports left clicks. laden
 * stores the path, reads the file at once and repaints; the old picture is replaced even when the
 * new one fails, so the field is then blank. ladenOderMelden adds a warning to the user, and
 * leeren drops both the path and the picture.
 */
#include "common/Bildfeld.h"

#include "common/Meldung.h"

#include <QMouseEvent>
#include <QPainter>

Bildfeld::Bildfeld(QWidget *eltern) : QWidget(eltern)
{
}

bool Bildfeld::laden(const QString &relativerPfad)
{
    m_pfad = relativerPfad;
    m_bild = Bilder::laden(relativerPfad);
    update();
    return m_bild.gueltig();
}

bool Bildfeld::ladenOderMelden(const QString &relativerPfad)
{
    if (laden(relativerPfad))
        return true;
    fehltMelden(relativerPfad);
    return false;
}

void Bildfeld::fehltMelden(const QString &relativerPfad)
{
    Meldung::hinweis(QStringLiteral("Die Bilddatei \"%1\" fehlt im Programmordner oder kann nicht gelesen werden.")
                         .arg(relativerPfad),
                     QString(), Meldung::Symbol::Warnung);
}

void Bildfeld::leeren()
{
    m_pfad.clear();
    m_bild = Bilder::Bild();
    update();
}

void Bildfeld::paintEvent(QPaintEvent *)
{
    if (!m_bild.gueltig())
        return;
    QPainter p(this);
    m_bild.zeichnen(p, QRectF(rect()));
}

void Bildfeld::mouseReleaseEvent(QMouseEvent *e)
{
    QWidget::mouseReleaseEvent(e);
    // Only a left-button release inside the widget counts, so pressing and then dragging out
    // cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit geklickt();
}
