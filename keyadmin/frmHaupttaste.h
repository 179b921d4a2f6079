/*
 * Declares the modal dialog that moves a main key: the widgets built by its constructor, the old
 * name and place kept across saves, and the static steps that shift the other keys and insert the
 * key again.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The main-key dialog: moves a main key to another row of the key layout page's column.
class frmHaupttaste : public QDialog
{
    Q_OBJECT
public:
    explicit frmHaupttaste(QWidget *eltern = nullptr);

    QLineEdit *txtHaupttaste = nullptr;
    QLineEdit *txtReihe = nullptr;
    QPushButton *cmdSpeichern = nullptr;
    QPushButton *cmdBeenden = nullptr;

    // False until the first successful save; until then cmdSpeichern_Click reads name and place
    // from the page.
    bool BereitsGespeichert = false;
    QString WGNameAlt;
    qint16 TastenreiheAlt = 0;
    qint16 TastenreiheNeu = 0;

    static void HauptasteSpeichern1(const QString &VarWGNameAltLokal, const QString &VarWGNameNeuLokal,
                                    int VarTastenreiheAltLokal, int VarTastenreiheNeuLokal);
    static void HauptasteSpeichern2(const QString &VarWGNameAltLokal, const QString &VarWGNameNeuLokal,
                                    int VarTastenreiheAltLokal, int VarTastenreiheNeuLokal);
    static void HauptasteSpeichernEintragen(const QString &VarWGNameAltLokal, int VarTastenreiheNeuLokal);

    void cmdSpeichern_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
