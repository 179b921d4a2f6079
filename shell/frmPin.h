#pragma once

#include "common/Einzelfenster.h"

#include <QDialog>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

// The sign-in dialog: a waiter signs in with his first code (or an administrator with the master
// code). The only place that sets AngemeldeterKellner. Closing it ends the program.
class frmPin : public QDialog, public Einzelfenster<frmPin>
{
    Q_OBJECT
public:
    explicit frmPin(QWidget *eltern = nullptr);

    // Shows the dialog modally until a waiter has signed in (true). When the user closes it
    // instead, the program ends and the answer is false.
    static bool anmelden();

    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtPin = nullptr;

public slots:
    void PrueffePin();
    std::optional<bool> KellnerPinAbfrage();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void Form_Activate();
    bool m_enterGedrueckt = false;
};
