#pragma once

#include <QDialog>
#include <QVector>

class QPushButton;
class QTimer;

// What the modal number pads share: their keyboard poll, the answer they leave in the answer
// slot and the highlight of the key under the mouse. "Ok" on an empty field answers "OkLeer"
// and keeps the pad open; "Abbrechen", Escape and the close box answer "Abbrechen". Once a pad
// has answered, its poll hands it no further key.
class Tastenblock : public QDialog
{
    Q_OBJECT
public:
    ~Tastenblock() override;

    QPushButton *cmdOk = nullptr;
    QPushButton *cmdAbbrechen = nullptr;
    QTimer *TimerTastenBasis = nullptr;

    // The answer slot of the number pads (the main window's tag text).
    static QString antwort();
    static void antwortSetzen(const QString &antwort);

protected:
    // The poll timer is made here; the pad switches it on at the end of its own constructor,
    // so the poll log names the pad.
    explicit Tastenblock(QWidget *eltern);

    // The pad's keyboard handler at a tick; true for every key that counts.
    virtual bool tasteAbfragen(int code) = 0;
    // What "Ok" answers.
    virtual QString eingabe() const = 0;

    void ok();
    void abbrechen();
    void beantworten(const QString &antwort);
    void reject() override;

    // For the pad's event filter: the key under the mouse is highlighted (tasten: the keys of
    // the pad besides "Ok" and "Abbrechen"), over the background none.
    void mausVerfolgen(QObject *o, QEvent *e, const QVector<QPushButton *> &tasten);

private:
    void tick();
    void markieren(const QVector<QPushButton *> &tasten, QPushButton *taste);

    int m_markiert = Keine;
    bool m_beantwortet = false;
    static constexpr int Keine = 13597;
};
