#pragma once

#include <QObject>

// Poll ticks by hand. While an Abfragetakt lives:
// - the screens' 50 ms poll timers (room plan, order screen, number pads, transfer, vouchers)
//   never fire. The till still starts and stops them, and isActive() answers as it would; the
//   test calls the tick itself (frmRaum::TimerTischauswahl_Timer(), mdlAPI::TastenAbfragen(...)).
//   Without it the real timer takes keys meant for the test's own ticks whenever QTest
//   processes events (keyClick does), which happens on a slow machine.
// - the keyboard's recording window (Tastatur::pause) runs on a clock of its own that only moves
//   by vergehen().
// Every test that drives poll ticks by hand, or calls a key handler while keys may be queued,
// holds one. A test that lets the real timers tick waits for the result with QTRY_* instead.
class Abfragetakt : public QObject
{
public:
    Abfragetakt();
    ~Abfragetakt() override;

    // Lets ms milliseconds pass on the keyboard's clock.
    void vergehen(qint64 ms) { m_ms += ms; }

    // Whether a timer is one of the poll timers held here.
    static bool istAbfragetimer(const QObject *objekt);

protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override;

private:
    qint64 m_ms = 0;
};
