#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVector>

class Datengitter;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Rechnungsliste;
namespace Kassenfenster { class Hover; }

// The invoice overview: settled bills of a date range, the lines of the current bill, reprints
// of its receipt or invoice and the change of its recorded payment kind. Loaded anew at every
// opening from the MENU.
class frmRechnungsuebersicht : public QDialog
{
    Q_OBJECT
public:
    explicit frmRechnungsuebersicht(QWidget *eltern = nullptr);

    QLabel *lblvon = nullptr;
    QDateEdit *DTPickerVon = nullptr;
    QLabel *lblbis = nullptr;
    QDateEdit *DTPickerBis = nullptr;
    QPushButton *cmdVonBisAnzeigen = nullptr;
    QPushButton *cmdAllesAnzeigen = nullptr;
    Datengitter *DataGrid1 = nullptr; // bills
    Datengitter *DataGrid2 = nullptr; // lines of the current bill
    QGroupBox *Frame1 = nullptr;
    QVector<QRadioButton *> Option1;  // "BAR", "KARTE", "GUTSCHEIN/BAR"
    QPushButton *cmdPeldenbon = nullptr;
    QPushButton *cmdRechnung = nullptr;
    QPushButton *cmdBeenden = nullptr;

    QString AktuelleRegNr;
    QString AktuelleZahlungsart;
    int AktuellerZahlungsartIndex = 0;

    void NurEinKellnerVonBisRechnungen(const QDate &VarDatumVonLokal, const QDate &VarDatumBisLokal,
                                       const QString &VarKellnerLokal);
    void AlleKellnerVonBisRechnungen(const QDate &VarDatumVonLokal, const QDate &VarDatumBisLokal);
    void RechnungDetailsDurchsuchen(const QString &RegNrLokal);
    // True when the kind was stored; a kind the bill cannot take is refused with its reason.
    bool ZahlungsartAendern(const QString &VarRegNrLokal, const QString &VarZahlungsartLokal);
    void Option1Aktualisieren();

    // The payment kind of a bill from its amount texts (null counts as neither empty nor not);
    // empty when there is none.
    static QString Zahlungsart(const QVariant &bar, const QVariant &karte, const QVariant &gutschein);

    // The button highlighted under the mouse, "" for none.
    QString MausUeberButton() const;

public slots:
    void cmdVonBisAnzeigen_Click();
    void cmdAllesAnzeigen_Click();
    void cmdPeldenbon_Click();
    void cmdRechnung_Click();
    void cmdBeenden_Click();
    void DTPickerVon_Change();
    void DTPickerBis_Change();
    void DataGrid1_RowColChange();
    // The mouse button released over an option button.
    void Option1_MouseUp(int Index);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void auslegen();
    void liste(const QDate &von, const QDate &bis, const QString &bedingung, const QVariantList &parameter,
               bool nachRegNr);
    void optionWaehlen(int index);
    // Whether a bill is selected; makes it the bill acted on. Tells the waiter when none is.
    bool rechnungGewaehlt(bool melden);
    Kassenfenster::Hover *m_hover = nullptr;
    Rechnungsliste *m_liste = nullptr;
    int m_mausOption = -1;
};
