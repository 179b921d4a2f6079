#include "reports/frmStornobericht.h"

#include "checkout/Datengitter.h"
#include "common/Datenbank.h"
#include "common/Namen.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Steuerelemente.h"
#include "reports/Berichtsdaten.h"
#include "reports/frmBerichte.h"
#include "reports/Rechnungsliste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Lage;

namespace {

// The waiter filter of the list and of its total; "alle Kellner" (exactly) names no waiter.
QString kellnerFilter(const QString &kellner, QVariantList &parameter)
{
    parameter.clear();
    if (kellner == QLatin1String("alle Kellner"))
        return QString();
    return Namen::genau(QStringLiteral("Kellner"), kellner, parameter);
}

} // namespace

frmStornobericht::frmStornobericht(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmStornobericht"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Farben::hintergrund(this, Farben::FormHintergrund);
    DataGrid1 = new Datengitter(this, QStringLiteral("DataGrid1"));
    DataGrid1->Caption->hide();
    // G-Preis as amount text, so the grid shows it like the unit price. The rows are read as
    // they come into view.
    m_liste = new Rechnungsliste(
        QStringLiteral("SELECT ID, strftime('%d.%m.%Y', Datum) AS Datum, Zeit, Station, Kellner, Tisch, PLU, Menge, "
                       "Gericht, EPREIS, replace(printf('%.2f', Menge * BETRAG(EPREIS) / 100.0), '.', ',') AS GPREIS "
                       "FROM Stornos "),
        QStringLiteral("Stornos"), {QStringLiteral("EPREIS"), QStringLiteral("GPREIS")}, DataGrid1);
    // Two people whose names read alike show their numbers.
    try {
        m_liste->namenZeigen(QStringLiteral("Kellner"), Namen::Unterscheidung::ausKellner());
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
    // The total is summed day by day with the keys: ten years of cancellations hold no touch.
    m_liste->summeSetzen(QStringLiteral("ABS(Menge * BETRAG(EPREIS))"));
    DataGrid1->modellSetzen(m_liste);
    lblTischStorno = Steuerelemente::neu<QLabel>(this, QStringLiteral("lblTischStorno"));
    lblTischStorno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTischStorno->setFrameShape(QFrame::Box);
    Steuerelemente::schrift(lblTischStorno, QStringLiteral("Arial"), 10, true);
    Farben::hintergrund(lblTischStorno, 0x80000014);
    QPalette p = lblTischStorno->palette();
    p.setColor(QPalette::WindowText, Farben::ole(0x800000));
    lblTischStorno->setPalette(p);

    // Placed below the reports page's header strip, centred on the page.
    frmBerichte *seite = frmBerichte::instanz();
    const double H = hoehe(seite->PictureBerichte), T = oben(seite->PictureBerichte);
    const double b = innenBreite(seite) * 9 / 10;
    // Its bottom edge stays on the page, above the status bar and its MENU key.
    const double o = H + T + H / 4;
    setGeometry(pixel(links(seite) + (innenBreite(seite) - b) / 2), pixel(o), pixel(b),
                pixel(std::min(hoehe(seite) - H - H / 9, oben(seite) + hoehe(seite) - o)));
    setFixedSize(size());

    const double u = Hauptfenster::instanz()->ScaleHeight() / 60;
    // The total and the close key below the grid, and the grid's rows, at least a finger high.
    const double finger = twips(Steuerelemente::zeilenhoehe());
    const double unten = std::max(2 * u, finger);
    links(DataGrid1, u);
    oben(DataGrid1, u);
    hoehe(DataGrid1, innenHoehe(this) - 2 * u - unten);
    breite(DataGrid1, innenBreite(this) - 2 * u);
    oben(lblTischStorno, oben(DataGrid1) + hoehe(DataGrid1));
    breite(lblTischStorno, 1635);
    links(lblTischStorno, links(DataGrid1) + breite(DataGrid1) - breite(lblTischStorno));
    hoehe(lblTischStorno, innenHoehe(this) - hoehe(DataGrid1) - 2 * u);
    DataGrid1->zeilenhoeheSetzen(std::max(pixel(2 * u), Steuerelemente::zeilenhoehe()));
    // Without a window manager there is no close box: this key closes the list by touch.
    cmdSchliessen = Steuerelemente::neu<QPushButton>(this, QStringLiteral("cmdSchliessen"));
    cmdSchliessen->setText(QStringLiteral("Schließen"));
    cmdSchliessen->setAutoDefault(false);
    Steuerelemente::schrift(cmdSchliessen, QStringLiteral("Arial"), 10, true);
    cmdSchliessen->setGeometry(DataGrid1->x(), lblTischStorno->y(), lblTischStorno->width(), lblTischStorno->height());
    connect(cmdSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_liste, &Rechnungsliste::gelesen, this, &frmStornobericht::summeZeigen);

    Stornos(seite->DTPickerStartdatum->date(), seite->DTPickerEnddatum->date(), seite->gewaehlterKellner());
}

void frmStornobericht::Stornos(const QDate &VarDatum1, const QDate &VarDatum2, const QString &VarStornoKellner)
{
    lblTischStorno->clear();
    m_summeGezeigt = false;
    try {
        QVariantList parameter;
        const QString bedingung = kellnerFilter(VarStornoKellner, parameter);
        m_liste->lesen(VarDatum1, VarDatum2, bedingung, parameter, false);
        const Qt::Alignment normal = Qt::AlignLeft;
        DataGrid1->anzeigen({{QStringLiteral("ID"), QStringLiteral("ID"), 0.08, normal},
                                  {QStringLiteral("Datum"), QStringLiteral("Datum"), 0.09, normal},
                                  {QStringLiteral("Zeit"), QStringLiteral("Zeit"), 0.06, normal},
                                  {QStringLiteral("Station"), QStringLiteral("Station"), 0.08, normal},
                                  {QStringLiteral("Kellner"), QStringLiteral("Kellner"), 0.08, normal},
                                  {QStringLiteral("Tisch"), QStringLiteral("Tisch"), 0.06, normal},
                                  {QStringLiteral("PLU"), QStringLiteral("PLU"), 0.07, normal},
                                  {QStringLiteral("Menge"), QStringLiteral("Menge"), 0.07, Qt::AlignHCenter},
                                  {QStringLiteral("Gericht"), QStringLiteral("Gericht"), 0.2, normal},
                                  {QStringLiteral("EPREIS"), QStringLiteral("E-Preis"), 0.07, Qt::AlignRight},
                                  {QStringLiteral("GPREIS"), QStringLiteral("G-Preis"), 0.07, Qt::AlignRight}});
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return;
    }
    StornoSumme(VarDatum1, VarDatum2, VarStornoKellner);
}

void frmStornobericht::StornoSumme(const QDate &VarDatum1, const QDate &VarDatum2, const QString &VarStornoKellner)
{
    // The list sums its own range as it reads it: the total shows once its last day is read.
    Q_UNUSED(VarDatum1)
    Q_UNUSED(VarDatum2)
    Q_UNUSED(VarStornoKellner)
    summeZeigen();
}

void frmStornobericht::summeZeigen()
{
    if (m_summeGezeigt)
        return;
    if (!m_liste->fehler().isEmpty()) {
        m_summeGezeigt = true;
        FehlerZeigen(DatenbankFehler(1 /* SQLITE_ERROR */, m_liste->fehler()));
        return;
    }
    const std::optional<QVariant> summe = m_liste->summe();
    if (!summe)
        return;
    m_summeGezeigt = true;
    const std::optional<Betrag> b = Berichtsdaten::betrag(*summe);
    lblTischStorno->setText(b ? b->waehrung() : QString());
    // A large total widens the label leftwards.
    const int rechts = DataGrid1->geometry().right();
    const int breite = std::max(pixel(1635), lblTischStorno->fontMetrics().horizontalAdvance(lblTischStorno->text()) + 12);
    lblTischStorno->setGeometry(rechts + 1 - breite, lblTischStorno->y(), breite, lblTischStorno->height());
}

void frmStornobericht::keyPressEvent(QKeyEvent *e)
{
    // Escape ends the list as its key does; Enter does not.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
