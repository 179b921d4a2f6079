#pragma once

#include "common/Bilder.h"

#include <QString>
#include <QWidget>

// An image control whose picture is stretched to the control (room pictures, the MENU button).
class Bildfeld : public QWidget
{
    Q_OBJECT
public:
    explicit Bildfeld(QWidget *eltern = nullptr);

    // A picture file below the program folder ("\image\Gastraum.emf"); false when it cannot be
    // read, and the control then shows nothing.
    bool laden(const QString &relativerPfad);
    // As laden(), and a missing picture is reported in a message instead of failing silently.
    bool ladenOderMelden(const QString &relativerPfad);
    void leeren();
    // The message for a picture file that is missing or cannot be read.
    static void fehltMelden(const QString &relativerPfad);
    bool leer() const { return !m_bild.gueltig(); }
    QString pfad() const { return m_pfad; }

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString m_pfad;
    Bilder::Bild m_bild;
};
