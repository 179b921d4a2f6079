#pragma once

#include "common/Einzelfenster.h"

#include <QVariant>
#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

// The navigation panel on the right edge: the station links under "Stationen" and, behind the
// second code, the administration links under "Verwaltung".
class frmLink : public QWidget, public Einzelfenster<frmLink>
{
    Q_OBJECT
public:
    explicit frmLink(QWidget *eltern = nullptr);

    QFrame *picOberflaeche = nullptr;
    QLabel *lblOberflaecheLink1 = nullptr; // "Stationen"
    QLabel *lblOberflaecheLink2 = nullptr; // "Verwaltung"; its Tag is the administration gate mark
    QVector<QToolButton *> cmdStationenLink;   // element 0: the hidden template
    QVector<QToolButton *> cmdVerwaltungLink;  // element 0: the hidden template

    QVariant VarMausTaste;     // link under the mouse, "" for none
    QVariant VarTasteGewaehlt; // link released on last

    // The panel shows the administration column (read from the headings' geometry).
    bool verwaltungsspalte() const;

    // A new link made from its column's template (size, left edge, font, colours, icon).
    QToolButton *linkAnlegen(bool verwaltung);

public slots:
    void Stationsauswahl(int index);
    void VerwaltungLinkKlick(int index);
    void lblOberflaecheLink1_Click();
    void lblOberflaecheLink2_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void linkUeberfahren(QVector<QToolButton *> &links, int index);
    void linkLosgelassen(QVector<QToolButton *> &links, int index);
    void hintergrundUeberfahren();
    void ueberschriftenFett(bool stationen);
};

// Shows exactly one administration pane in the work area, or none (nullptr).
void VerwaltungsseiteZeigen(QWidget *seite);
