/*
 * The room plan shows the current station's room picture with one TischBild per stored table and
 * puts a mark on occupied tables. TischeLaden rebuilds the pictures from TabellePicTisch, copies
 * the hidden template's frame and colour onto each, and hands each one to tischAngelegt, where the
 * room plan connects its click to Tischoeffne. Tischoeffne checks the station and table rights,
 * then FensterZustanddefinieren switches key polling from the plan to the order keys, hides the
 * plan and shows the table, menu and picker windows. Form_Activate switches the polling back when
 * the plan is shown again.
 */
#include "order/frmRaum.h"

#include "common/Bilder.h"
#include "common/Bildfeld.h"
#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Meldung.h"
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "order/Bestelltasten.h"
#include "order/frmkarteAuswahl.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu1.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"
#include "order/TischRaster.h"
#include "shell/frmLink.h"
#include "shell/frmPin.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace Steuerelemente;

// ---------------------------------------------------------------- TischBild

TischBild::TischBild(QWidget *eltern) : QFrame(eltern)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
}

QString TischBild::name() const
{
    // The name is the widget's Tag, which TischeLaden sets from the stored Name column.
    return tag(this);
}

void TischBild::bildSetzen(const QPixmap &bild)
{
    m_bild = bild;
    // Schedules a repaint so a new or removed mark shows at once.
    update();
}

void TischBild::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    // The mark is drawn first, so the name is painted over it.
    if (!m_bild.isNull())
        p.drawPixmap(0, 0, m_bild);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QString text = name();
    const QFontMetrics fm(font());
    // Centres the name: a 100-pixel-wide picture and a 40-pixel text give x = 30; the baseline is
    // set one ascent below the top of the centred text box.
    const int x = (width() - fm.horizontalAdvance(text)) / 2;
    const int y = (height() - fm.height()) / 2;
    p.drawText(x, y + fm.ascent(), text);
}

void TischBild::mouseReleaseEvent(QMouseEvent *e)
{
    QFrame::mouseReleaseEvent(e);
    // Only a left release inside the picture counts, so moving off the picture before releasing
    // cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit geklickt(this);
}

// ---------------------------------------------------------------- frmRaum

namespace {

// What a table opens on, for the end-to-end tests: QT_LOGGING_RULES="pelde.buchung.debug=true".
Q_LOGGING_CATEGORY(raumLog, "pelde.buchung", QtWarningMsg)

} // namespace

frmRaum::frmRaum(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmRaum"));
    // The plan stays hidden until TischeLaden or the sign-in shows it.
    hide();
    setMouseTracking(true);
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 600, 450);

    imgLokal = neu<Bildfeld>(this, QStringLiteral("imgLokal"));
    imgLokal->setGeometry(8, 40, 580, 400);
    imgLokal->setMouseTracking(true);
    imgLokal->installEventFilter(this);

    PicLeisteOben = neu<QFrame>(this, QStringLiteral("PicLeisteOben"));
    PicLeisteOben->setFrameShape(QFrame::Panel);
    PicLeisteOben->setFrameShadow(QFrame::Sunken);
    PicLeisteOben->setLineWidth(2);
    PicLeisteOben->setGeometry(0, 0, 600, 36);

    lblTischauswahl = neu<QLabel>(PicLeisteOben, QStringLiteral("lblTischauswahl"));
    lblTischauswahl->setText(QStringLiteral("Tischauswahl:"));
    Lage::anpassen(lblTischauswahl);

    txtTischauswahl = neu<QLineEdit>(PicLeisteOben, QStringLiteral("txtTischauswahl"));
    txtTischauswahl->setGeometry(120, 4, 80, 28);
    // The field is filled by the keyboard poller only.
    txtTischauswahl->setFocusPolicy(Qt::NoFocus);
    txtTischauswahl->setReadOnly(true);

    cmdkellnerAnmeldung = neu<QPushButton>(PicLeisteOben, QStringLiteral("cmdkellnerAnmeldung"));
    beschriften(cmdkellnerAnmeldung, QStringLiteral("Abmelden"));
    cmdkellnerAnmeldung->setGeometry(480, 4, Lage::pixel(1590), 28);
    cmdkellnerAnmeldung->installEventFilter(this);

    // Element 0 is a hidden template: TischeLaden copies its frame shape, shadow and background
    // onto every picture it makes, and loops over tables start at index 1.
    auto *vorlage = new TischBild(this);
    vorlage->setObjectName(arrayName(QStringLiteral("picTisch"), 0));
    Farben::hintergrund(vorlage, 0xC0E0FF);
    vorlage->hide();
    picTisch.append(vorlage);

    TimerTischauswahl = new QTimer(this);
    TimerTischauswahl->setObjectName(QStringLiteral("TimerTischauswahl"));
    // Each 50 ms tick polls the keys through TastenAbfragen.
    TimerTischauswahl->setInterval(50);
    connect(TimerTischauswahl, &QTimer::timeout, this, &frmRaum::TimerTischauswahl_Timer);

    // Load: marks, the poller, the first station's room picture.
    BesetzteTische();
    mdlAPI::AbfrageEin(TimerTischauswahl);
    imgLokal->ladenOderMelden(QStringLiteral("\\image\\Gastraum.emf"));
}

frmRaum::~frmRaum() = default;

QPoint frmRaum::tischUrsprung()
{
    // Table pictures are placed relative to the room picture's corner, not the form's.
    return imgLokal->pos();
}

void frmRaum::tischAngelegt(TischBild *bild)
{
    // The table is stored in Programmzustand before the rights check, so Tischoeffne and
    // everything after it read the table from there.
    connect(bild, &TischBild::geklickt, this, [this](TischBild *b) {
        Programmzustand::AktuellerTisch = b->name();
        Tischoeffne();
    });
}

// Looks up each table with open lines in the current station and marks every matching picture;
// this method only sets marks and clears none.
void frmRaum::BesetzteTische()
{
    // Runs on every paint: an error is shown once, not again at the repaint behind the message.
    static bool fehlerZeigt = false;
    if (fehlerZeigt || picTisch.size() < 2)
        return;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Tisch FROM OffeneTische WHERE Station = ? GROUP BY Tisch"),
            {Programmzustand::AktuelleStation});
        // No open lines in the station: nothing to mark.
        if (rs.leer())
            return;
        const QPixmap zeichen = Bilder::pixmap(QStringLiteral("\\icons\\family.ico"));
        // A missing icon is raised as error 53, so it takes the same message path as a database
        // error.
        if (zeichen.isNull())
            throw Laufzeitfehler(53, QStringLiteral("Datei nicht gefunden: \\icons\\family.ico"));
        for (int z = 0; z < rs.anzahl(); ++z) {
            const QString tisch = rs.wert(z, 0).toString();
            for (int i = 1; i < picTisch.size(); ++i)
                if (tag(picTisch.at(i)) == tisch && picTisch.at(i)->bild().isNull())
                    picTisch.at(i)->bildSetzen(zeichen);
        }
    } catch (const Laufzeitfehler &f) {
        fehlerZeigt = true;
        FehlerZeigen(f);
        // Cleared once the message is closed, so a later paint tries again.
        fehlerZeigt = false;
    }
}

void frmRaum::Tischoeffne()
{
    const QString kellner = Programmzustand::AngemeldeterKellner;
    // First the station right for the signed-in waiter; without it no table of the station opens.
    if (!modRechte::erlaubt(modRechte::StationsrechtPruefen(Programmzustand::AngemeldeterKellnerID, Programmzustand::AktuelleStation))) {
        hinweisOhneAbfrage(QStringLiteral("Sie haben nicht die nötigen Rechte, um auf diese Station zuzugreifen"));
        return;
    }
    const QString tisch = Programmzustand::AktuellerTisch;
    // A table is refused only when it is occupied, does not belong to this waiter, and the waiter
    // lacks "FremdeTische"; unknown occupancy counts as free, unknown ownership as someone else's.
    if (modRechte::TischBesetzt(tisch).value_or(false)
        && !modRechte::TischGehoertKellner(tisch, kellner).value_or(false)
        && !modRechte::erlaubt(modRechte::RechtPruefen(Programmzustand::AngemeldeterKellnerID, QStringLiteral("FremdeTische")))) {
        hinweisOhneAbfrage(QStringLiteral("Sie haben nicht die nötigen Rechte, um auf diesen Tisch zuzugreifen"));
        return;
    }
    FensterZustanddefinieren();
}

void frmRaum::TischFehltMelden(const QString &eingabe)
{
    // %1 takes the typed number, %2 the current station.
    hinweisOhneAbfrage(QStringLiteral("Tisch %1 gibt es in der Station „%2“ nicht.")
                           .arg(eingabe, Programmzustand::AktuelleStation));
}

void frmRaum::hinweisOhneAbfrage(const QString &text)
{
    // Keys typed under the box are the box's; those already typed for the room plan ("13 Enter 6
    // Enter" in one go) would close it unread or act unseen after it: it refuses and names them.
    {
        const mdlAPI::Lesepflicht lesen(TimerTischauswahl, this);
        Meldung::hinweis(text);
    }
    // Cleared after the guard has ended, so the next number starts from an empty field.
    txtTischauswahl->clear();
}

void frmRaum::FensterZustanddefinieren()
{
    frmTastenMenu2 *tasten = frmTastenMenu2::instanz();
    // The plan's key poll is switched off and the order keys' poll switched on before any window
    // changes.
    mdlAPI::AbfrageAus(TimerTischauswahl);
    mdlAPI::AbfrageEin(tasten->TimerMenu2);
    if (Hauptfenster *m = Hauptfenster::instanz())
        m->menuKnopfZeigen(false);
    hide();
    if (frmLink::geladen())
        frmLink::instanz()->hide();
    frmTisch::instanz()->show();
    // Lines a send left new (a ticket the print service never took) open in view, with their sum:
    // the next send prints exactly them, and nobody types them again.
    const bool wartend = mdlDatenbanken::WartendeZeilen(Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch)
                             .value_or(false);
    mdlDatenbanken::TischAnzeigen(Programmzustand::AktuellerTisch, wartend ? QStringLiteral("Neu") : QStringLiteral("Alt"));
    // The shown lines and the sum are gathered only when this category is enabled; a hidden sum
    // label is logged as "keine".
    if (raumLog().isDebugEnabled()) {
        QStringList gezeigt;
        for (int z = 0; z < TischRaster::zeilen(); ++z)
            gezeigt << TischRaster::text(z, QStringLiteral("Menge_Text")) + QLatin1Char(' ')
                           + TischRaster::text(z, QStringLiteral("Gericht"));
        const QLabel *summe = frmTisch::instanz()->lblTischSumme;
        qCDebug(raumLog).noquote() << QStringLiteral("Tisch %1 geöffnet (%2): %3 | Summe %4")
                                          .arg(Programmzustand::AktuellerTisch, frmTisch::instanz()->cmdTisch->text(),
                                               gezeigt.join(QStringLiteral(" | ")),
                                               summe->isHidden() ? QStringLiteral("keine") : summe->text());
    }
    frmTastenMenu1::instanz()->show();
    // The PLU field is emptied so no entry left from the last table carries over.
    tasten->txtPLU->clear();
    tasten->show();
    // The picker in use when the last table was left. The menu tree is created (and its groups
    // read) at the first opening, whichever picker shows.
    if (tasten->cmdTastenMenu2.at(0)->text() == QLatin1String("Speise&karte")) {
        frmSchnellwahltaste::instanz()->show();
        frmkarteAuswahl::instanz()->hide();
    } else {
        frmkarteAuswahl::instanz()->show();
        frmSchnellwahltaste::instanz()->hide();
    }
}

// The counterpart of FensterZustanddefinieren; the menu window's timer is touched only when
// geladen reports that window as loaded.
void frmRaum::Form_Activate()
{
    if (frmTastenMenu2::geladen())
        mdlAPI::AbfrageAus(frmTastenMenu2::instanz()->TimerMenu2);
    mdlAPI::AbfrageEin(TimerTischauswahl);
    txtTischauswahl->clear();
}

void frmRaum::TimerTischauswahl_Timer()
{
    mdlAPI::TastenAbfragen(this, mdlAPI::TischTasteAbfragen);
}

void frmRaum::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    // Every paint of the plan re-checks the occupied marks.
    BesetzteTische();
}

void frmRaum::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    // Any mouse move over the plan hides the quick-select grid, when that window is loaded.
    if (frmSchnellwahltaste::geladen())
        frmSchnellwahltaste::instanz()->MSHFlexGrid1->hide();
}

bool frmRaum::eventFilter(QObject *o, QEvent *e)
{
    // Acts on the release; the event still goes on to the button, since the filter does not
    // consume it.
    if (o == cmdkellnerAnmeldung && e->type() == QEvent::MouseButtonRelease) {
        // Abmelden: the next waiter signs in; the sign-in shows the room plan again.
        hide();
        frmPin::anmelden();
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- TischeLaden

namespace mdlDatenbanken {

void TischeLaden(TischFormular *frm, const QString &VarStation)
{
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT * FROM TabellePicTisch WHERE Station = ? ORDER BY rowid"), {VarStation});
        // Deletes from the end down to the template, which stays at index 0.
        while (frm->picTisch.size() > 1)
            delete frm->picTisch.takeLast();
        const bool warVersteckt = frm->formular()->isHidden();
        frm->formular()->show();
        // The activation runs only when the form was hidden, so reloading an already visible form
        // does not restart its polling.
        if (warVersteckt)
            frm->aktivieren();
        TischBild *vorlage = frm->picTisch.value(0);
        const QPoint ursprung = frm->tischUrsprung();
        for (int n = 1; n <= rs.anzahl(); ++n) {
            const int z = n - 1;
            auto *bild = new TischBild(frm->tischBehaelter());
            bild->setObjectName(arrayName(QStringLiteral("picTisch"), n));
            // Without a template the pictures keep TischBild's own frame and colour.
            if (vorlage) {
                bild->setFrameShape(vorlage->frameShape());
                bild->setFrameShadow(vorlage->frameShadow());
                Farben::hintergrund(bild, Farben::hintergrundVon(vorlage));
            }
            // Stored offsets are added to the origin in twips and the sum converted to pixels;
            // width and height are stored without an origin.
            const double oben = Lage::twips(ursprung.y()) + rs.wert(z, QStringLiteral("Oben")).toDouble();
            const double links = Lage::twips(ursprung.x()) + rs.wert(z, QStringLiteral("Links")).toDouble();
            bild->setGeometry(Lage::pixel(links), Lage::pixel(oben),
                              Lage::pixel(rs.wert(z, QStringLiteral("Breite")).toDouble()),
                              Lage::pixel(rs.wert(z, QStringLiteral("Hoehe")).toDouble()));
            // The stored name becomes the Tag, which TischBild::name and BesetzteTische match
            // against.
            tag(bild, rs.wert(z, QStringLiteral("Name")).toString());
            schrift(bild, QStringLiteral("Arial"), 14);
            QPalette pal = bild->palette();
            pal.setColor(QPalette::WindowText, Farben::ole(0x80000012));
            bild->setPalette(pal);
            bild->show();
            frm->picTisch.append(bild);
            // Appended first, so the form already finds the picture in picTisch when tischAngelegt
            // runs.
            frm->tischAngelegt(bild);
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

} // namespace mdlDatenbanken
