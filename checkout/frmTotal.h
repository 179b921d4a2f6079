#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class Datengitter;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
namespace Kassenfenster { class Hover; }

// The checkout "TOTAL": the open table's sent lines on the left, the bill (the pseudo table
// "Zahlen" of the current station) on the right, the payment kind, and the three ways to settle.
// Opening it moves the table's sent lines onto the bill; every close that is no settlement puts
// the bill back on the table.
class frmTotal : public QDialog
{
    Q_OBJECT
public:
    explicit frmTotal(QWidget *eltern = nullptr);
    ~frmTotal() override;

    // The order screen's "T&OTAL": a new checkout, shown modally until it closes.
    static void Zeigen(QWidget *eltern = nullptr);
    // The checkout open at the moment, if any (tests drive it through this).
    static frmTotal *offen();

    QLabel *lblVonTisch = nullptr;
    Datengitter *DataGrid1 = nullptr;
    QLabel *lblTischSummeLinks = nullptr;
    QLabel *lblNachtisch = nullptr;
    Datengitter *DataGrid2 = nullptr;
    QLabel *lblTischSummeRechts = nullptr;
    QPushButton *cmdAllesNachRechts = nullptr;
    QPushButton *cmdNurMarkierungNachRechts = nullptr;
    QPushButton *cmdAllesNachLinks = nullptr;
    QPushButton *cmdNurMarkierungNachLinks = nullptr;
    QFrame *Frame1 = nullptr; // the payment frame
    QVector<QRadioButton *> Option1;
    QPushButton *cmdPeldenbon = nullptr;
    QPushButton *cmdRechnung = nullptr;
    QPushButton *cmdKeinBon = nullptr;
    QPushButton *cmdSchliessen = nullptr;

    // The voucher as typed at the last choice of "GUTSCHEIN"; handed to every settlement.
    QString GutscheinNr;
    QString GutscheinBetrag;
    // The payment text, the caption of lblNachtisch.
    QString Zahlungstext() const;
    // True once the bill was settled.
    bool abgerechnet() const { return m_abgerechnet; }

    void TischLokalAktualisieren(Datengitter *VarTabelle, QLabel *VarlblTischSumme, const QString &VarStationLokal,
                                 const QString &VarTischLokal);
    void TischSumme(Datengitter *VarTabelle, QLabel *VarlblTischSumme, const QString &VarStationLokal,
                    const QString &VarTischLokal);
    void AllesUmbuchen(Datengitter *VarTabelle, const QString &VarTischVon, const QString &VarTischNach);
    // neu: the marked line is a new one whose ticket was never taken.
    void NurGerichtUmbuchen(const QString &VarTischVon, const QString &VarTischNach, const QString &VarPLU,
                            const QString &VarEPREIS, bool neu = false);

public slots:
    void cmdAllesNachRechts_Click();
    void cmdNurMarkierungNachRechts_Click();
    void cmdAllesNachLinks_Click();
    void cmdNurMarkierungNachLinks_Click();
    void cmdPeldenbon_Click();
    void cmdKeinBon_Click();
    void cmdRechnung_Click();
    void cmdSchliessen_Click();
    void Option1_Click(int Index);

    void reject() override; // Escape and the window's close box

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void auslegen();
    void beideAktualisieren();
    void abrechnen(const QString &beleg);
    void schliessen();

    Kassenfenster::Hover *m_hover = nullptr;
    bool m_abgerechnet = false;
    bool m_geschlossen = false;
    bool m_leer = false; // nothing came onto the bill: the window does not open
};
