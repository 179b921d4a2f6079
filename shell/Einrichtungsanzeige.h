#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class QLabel;

// The small window of a start that brings the database of an older version up to date or checks
// a file that was not closed cleanly: says what happens and that the till must stay on, and
// shows the current stage. The work runs in a
// worker thread while the GUI thread paints; keys and the close button do nothing meanwhile.
class Einrichtungsanzeige : public QWidget
{
    Q_OBJECT
public:
    using Melden = std::function<void(const QString &stufe)>;
    // Why the start waits: a database of an older version is brought up to date, or a file that
    // was not closed cleanly is checked whole.
    enum class Anlass { Einrichtung, Pruefung };

    // Runs arbeit in a worker thread with the window up and returns once it has ended; rethrows
    // what it threw. arbeit reports each stage through the function it is given (from its
    // thread). The database belongs to the worker until then: the GUI thread must not touch it.
    static void ausfuehren(Anlass anlass, const std::function<void(const Melden &melden)> &arbeit);
    // True while a worker thread of ausfuehren() holds the database.
    static bool laeuft();

    QLabel *lblText = nullptr;
    QLabel *lblStufe = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    explicit Einrichtungsanzeige(Anlass anlass, QWidget *eltern = nullptr);
    void stufeZeigen(const QString &stufe);

    bool m_fertig = false;
    QElapsedTimer m_uhr;
};
