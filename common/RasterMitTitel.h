#pragma once

#include "common/Tabelle.h"

class QLabel;

// A data grid with a caption bar above its column headers, as the item grid shows the station
// and the table.
class RasterMitTitel : public Tabelle
{
    Q_OBJECT
public:
    explicit RasterMitTitel(QWidget *eltern = nullptr);

    void titelSetzen(const QString &text);
    QString titel() const;
    // Draws no divider line between this column (by its place in the model) and the next.
    void ohneTrennlinie(int spalte);

protected:
    void updateGeometries() override;

private:
    QLabel *m_titel;
    int m_ohneTrennlinie = -1;
};
