#pragma once

#include <QDialog>
#include <QString>

class Datengitter;
class QPushButton;
class QTimer;
namespace Kassenfenster { class Hover; }

// The transfer screen "Umbuchen": the sent lines of the open table on the left, those of a target
// table (of any station) on the right, and the keys that move lines between them. While it loads
// it checks the right, asks for the target table on the number pad and checks the target; any of
// these failing closes it before it is shown.
class frmTischUmbuchen : public QDialog
{
    Q_OBJECT
public:
    explicit frmTischUmbuchen(QWidget *eltern = nullptr);
    ~frmTischUmbuchen() override;

    // The order screen's "&Umbuchen": loads the screen and shows it modally when the opening
    // steps passed. The order screen's grid is shown again either way.
    static void Zeigen(QWidget *eltern = nullptr);
    static frmTischUmbuchen *offen();

    // False when the screen closed while it loaded.
    bool geoeffnet() const { return m_geoeffnet; }

    QString TischNach;
    QString StationNach;

    Datengitter *DataGrid1 = nullptr;
    Datengitter *DataGrid2 = nullptr;
    QPushButton *cmdAllesNachRechts = nullptr;
    QPushButton *cmdNurMarkierungNachRechts = nullptr;
    QPushButton *cmdAllesNachLinks = nullptr;
    QPushButton *cmdNurMarkierungNachLinks = nullptr;
    QPushButton *cmdSchliessen = nullptr;
    QTimer *TimerTischUmbuchen = nullptr;

    void TischLokalAktualisieren(Datengitter *VarTabelle, const QString &VarStationLokal, const QString &VarTischLokal);
    void TischSumme(Datengitter *VarTabelle, const QString &VarStationLokal, const QString &VarTischLokal);
    bool PicTischAbfragen(const QString &VarTischUmbuchen);
    bool StationBerechtigung();

    void AllesUmbuchen(Datengitter *VarTabelle, const QString &VarStationVon, const QString &VarStationNach,
                       const QString &VarTischVon, const QString &VarTischNach);
    void NurGerichtUmbuchen(const QString &VarStationVon, const QString &VarStationNach, const QString &VarTischVon,
                            const QString &VarTischNach, const QString &VarPLU, const QString &VarEPREIS);
    void NurGerichtUmbuchenExtraNichtGleich(const QString &VarStationVon, const QString &VarStationNach,
                                            const QString &VarTischVon, const QString &VarTischNach,
                                            qint64 VarRegIDLokal);

public slots:
    void cmdAllesNachRechts_Click();
    void cmdNurMarkierungNachRechts_Click();
    void cmdAllesNachLinks_Click();
    void cmdNurMarkierungNachLinks_Click();
    void cmdSchliessen_Click();
    // Escape does nothing here: "Schließen" is the only way out.
    void reject() override;

private:
    bool oeffnen();
    void auslegen();
    void beideAktualisieren();
    void schliessen();
    QString anzahlFragen(const QString &VarStationVon, const QString &VarTischVon);

    Kassenfenster::Hover *m_hover = nullptr;
    bool m_geoeffnet = false;
    bool m_geschlossen = false;
};

namespace mdlAPI {
// The transfer screen's keyboard handler: Left and Right put the focus into the left or the right
// grid while the screen is visible; every other key does nothing. True for every key that counts.
bool UmbuchenTasteAbfragen(int VarKeyCode, const QString &VarKeyName);
} // namespace mdlAPI
