#pragma once

#include <QDialog>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The second-code dialog. Its Tag text is the request (Pin2Auftrag) that a correct second code of
// the signed-in employee releases; every correct code also sets both gate marks to "weiter".
class frmPin2 : public QDialog
{
    Q_OBJECT
public:
    explicit frmPin2(QWidget *eltern = nullptr);

    // One request: a new dialog with the request as its Tag, shown modally, gone afterwards.
    static void abfragen(const QString &auftrag);
    // The dialog of the request being asked, if one is open (tests type into it).
    static frmPin2 *offen();

    QFrame *Frame1 = nullptr;
    QLabel *lblPIN2 = nullptr;
    QLineEdit *txtPin2 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

public slots:
    void Pin2Auswerten();
    std::optional<bool> Pin2Abfrage();
    void cmdAbbrechen_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Activate();
    void auftragAusfuehren(const QString &auftrag);
    bool m_fertig = false;
};
