#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class QLabel;

// The small window of a start that brings the database of an older version up to date: says
// what happens and that the till must stay on, and shows the current stage. The work runs in a
// worker thread while the GUI thread paints; keys and the close button do nothing meanwhile.
class Einrichtungsanzeige : public QWidget
{
    Q_OBJECT
public:
    using Melden = std::function<void(const QString &stufe)>;

    // Runs arbeit in a worker thread with the window up and returns once it has ended; rethrows
    // what it threw. arbeit reports each stage through the function it is given (from its
    // thread). The database belongs to the worker until then: the GUI thread must not touch it.
    static void ausfuehren(const std::function<void(const Melden &melden)> &arbeit);

    QLabel *lblText = nullptr;
    QLabel *lblStufe = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    explicit Einrichtungsanzeige(QWidget *eltern = nullptr);
    void stufeZeigen(const QString &stufe);

    bool m_fertig = false;
    QElapsedTimer m_uhr;
};
