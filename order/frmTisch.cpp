/*
 * Shows the open table's booked lines in a read-only grid where one whole row can be selected,
 * with a button that switches between the "Alt" and "Neu" lines and a label for the table's sum.
 * The button's caption holds the current view. Each click flips the caption and asks
 * mdlDatenbanken::TischAnzeigen to redraw the current table in the new view. Mouse moves and
 * presses on the form or the grid lift the main window's key highlight. Releasing a touch on the
 * grid empties the keypad's order line, so a half-typed entry is dropped once a row is touched.
 */
#include "order/frmTisch.h"

#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Programmzustand.h"
#include "common/RasterMitTitel.h"
#include "common/Steuerelemente.h"
#include "common/Zeilenwahl.h"
#include "order/frmTastenMenu2.h"
#include "order/mdlDatenbanken.h"

#include <QEvent>
#include <QMouseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace Steuerelemente;

namespace {
}

frmTisch::frmTisch(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmTisch"));
    setWindowTitle(QStringLiteral("Tisch"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 220);

    shpTisch = rahmen(this, QStringLiteral("shpTisch"));
    shpTisch->setGeometry(rect());

    dgrTisch = neu<RasterMitTitel>(this, QStringLiteral("dgrTisch"));
    dgrTisch->setGeometry(8, 8, 584, Lage::pixel(2295));
    dgrTisch->verticalHeader()->hide();
    dgrTisch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrTisch->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrTisch->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrTisch->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Load: a sixth of the design height per row; the layout changes the size, not the rows.
    dgrTisch->verticalHeader()->setMinimumSectionSize(1);
    dgrTisch->verticalHeader()->setDefaultSectionSize(zeilenhoehe());
    // Installed first: this pane's filter sees every touch before a touch beside the rows is dropped.
    Zeilenwahl::einrichten(dgrTisch);
    // The viewport receives the rows' mouse events. The grid itself is filtered too, but
    // eventFilter below acts only on events that come from the viewport.
    dgrTisch->viewport()->installEventFilter(this);
    dgrTisch->installEventFilter(this);

    cmdTisch = neu<QPushButton>(this, QStringLiteral("cmdTisch"));
    beschriften(cmdTisch, QStringLiteral("Alt"));
    cmdTisch->setFocusPolicy(Qt::NoFocus);
    cmdTisch->setGeometry(8, 170, 80, 30);
    connect(cmdTisch, &QPushButton::clicked, this, &frmTisch::cmdTisch_Click);
    setMouseTracking(true);

    lblTischSumme = neu<QLabel>(this, QStringLiteral("lblTischSumme"));
    schrift(lblTischSumme, QStringLiteral("Arial"), 12, true);
    lblTischSumme->setGeometry(400, 170, 190, 30);
}

void frmTisch::cmdTisch_Click()
{
    // The new view is the opposite of the caption: "Alt" becomes "Neu", and any other caption
    // becomes "Alt". The caption and the view passed to TischAnzeigen are always the same.
    const QString art = cmdTisch->text() == QLatin1String("Alt") ? QStringLiteral("Neu") : QStringLiteral("Alt");
    beschriften(cmdTisch, art);
    mdlDatenbanken::TischAnzeigen(Programmzustand::AktuellerTisch, art);
}

void frmTisch::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    // Moving over the form's own area, outside its child widgets, lifts the key highlight as well.
    if (Hauptfenster *m = Hauptfenster::instanz())
        m->TastenFarbeAbheben();
}

bool frmTisch::eventFilter(QObject *o, QEvent *e)
{
    if (o == dgrTisch->viewport()) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            if (Hauptfenster *m = Hauptfenster::instanz())
                m->TastenFarbeAbheben();
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // geladen() is checked before instanz(), so a touch on the grid only clears a keypad
            // that already exists and never brings one up.
            if (frmTastenMenu2::geladen() && !frmTastenMenu2::instanz()->txtPLU->text().isEmpty())
                frmTastenMenu2::instanz()->txtPLU->clear();
        }
    }
    // Nothing is consumed here, so the grid's own selection and Zeilenwahl still handle the touch.
    return QWidget::eventFilter(o, e);
}
