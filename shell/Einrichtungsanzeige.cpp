/*
 * Shows a modal, centered window while a start-up task runs in a worker thread, and keeps the GUI
 * thread painting meanwhile. ausfuehren builds the window, starts the task with std::async and
 * runs a local event loop until the task's end posts a quit. Stage reports from the worker are
 * queued onto the window, so the label changes only on the GUI thread. A file-level flag tells
 * other code that the worker holds the database, and keys and closing do nothing until the run is
 * marked finished.
 */
#include "shell/Einrichtungsanzeige.h"

#include "shell/MDIHauptmenu.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <future>

Q_LOGGING_CATEGORY(startLog, "pelde.start", QtWarningMsg)

namespace {
// Set only by ausfuehren, from just before the window is shown until its event loop returns.
bool s_laeuft = false;
}

bool Einrichtungsanzeige::laeuft()
{
    return s_laeuft;
}

Einrichtungsanzeige::Einrichtungsanzeige(Anlass anlass, QWidget *eltern)
    : QWidget(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Einrichtungsanzeige"));
    setWindowTitle(QStringLiteral("Pelde"));
    setWindowModality(Qt::ApplicationModal);
    // Its closing is no reason for the run to end.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Lines broken by hand: a top-level window does not grow with wrapped text.
    lblText = new QLabel(anlass == Anlass::Einrichtung
                             ? QStringLiteral("Die Datenbank wird für diese Version der Kasse eingerichtet.\n"
                                              "Das geschieht nur einmal und kann bei vielen Jahren Daten\n"
                                              "eine Minute dauern.\n\n"
                                              "Bitte die Kasse nicht ausschalten.")
                             : QStringLiteral("Die Kasse wurde zuletzt nicht ordnungsgemäß beendet,\n"
                                              "oder die Datenbank wurde seitdem verändert.\n"
                                              "Bevor gebucht wird, wird sie vollständig geprüft;\n"
                                              "bei vielen Jahren Daten kann das über eine Minute dauern.\n\n"
                                              "Bitte die Kasse nicht ausschalten."),
                         this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblStufe = new QLabel(this);
    lblStufe->setObjectName(QStringLiteral("lblStufe"));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(16);
    spalte->addWidget(lblText);
    spalte->addWidget(lblStufe);
    // Room for the longest stage beside the text.
    lblStufe->setText(anlass == Anlass::Einrichtung
                          ? QStringLiteral("Schritt 3 von 6: Index der Berichte und Tagessummen …   ")
                          : QStringLiteral("Die Datenbank wird geprüft: 99 % in 1000 s, noch etwa 1000 s …   "));
    // The size is taken with the longest sample stage in the label and then fixed, so later stage
    // texts never resize the window.
    setFixedSize(sizeHint());
    lblStufe->clear();
    QRect rahmen(QPoint(), size());
    rahmen.moveCenter(MDIHauptmenu::bildschirm().center());
    move(rahmen.topLeft());
}

void Einrichtungsanzeige::ausfuehren(Anlass anlass, const std::function<void(const Melden &)> &arbeit)
{
    Einrichtungsanzeige anzeige(anlass);
    QEventLoop schleife;
    const Melden melden = [&anzeige](const QString &stufe) {
        // Called from the worker thread: the stage is captured by value and posted, so stufeZeigen
        // runs on the GUI thread after the caller's string may be gone.
        QMetaObject::invokeMethod(&anzeige, [&anzeige, stufe] { anzeige.stufeZeigen(stufe); }, Qt::QueuedConnection);
    };
    anzeige.m_uhr.start();
    s_laeuft = true;
    anzeige.show();
    qCInfo(startLog) << "Einrichtungsanzeige gezeigt";
    std::future<void> erledigt = std::async(std::launch::async, [&] {
        // Posted after every stage, so each one is shown before the window goes.
        struct Ende {
            QEventLoop &schleife;
            // A destructor, so the quit is posted also when arbeit throws; being queued last, it
            // is handled after every stage posted before it.
            ~Ende() { QMetaObject::invokeMethod(&schleife, &QEventLoop::quit, Qt::QueuedConnection); }
        } ende{schleife};
        arbeit(melden);
    });
    schleife.exec();
    s_laeuft = false;
    // Set before hide so that closeEvent now accepts.
    anzeige.m_fertig = true;
    anzeige.hide();
    qCInfo(startLog, "Einrichtung beendet nach %lld ms", qint64(anzeige.m_uhr.elapsed()));
    // Waits for the worker and rethrows what arbeit threw, only after the window is hidden and the
    // flag cleared.
    erledigt.get();
}

void Einrichtungsanzeige::stufeZeigen(const QString &stufe)
{
    lblStufe->setText(stufe);
    qCInfo(startLog, "Einrichtung nach %lld ms: %s", qint64(m_uhr.elapsed()), qUtf8Printable(stufe));
}

void Einrichtungsanzeige::keyPressEvent(QKeyEvent *e)
{
    // Nothing typed now may act: not on this window, not on the sign-in that follows.
    e->accept();
}

void Einrichtungsanzeige::closeEvent(QCloseEvent *e)
{
    // While the work runs, the close button and any other close request are ignored.
    if (m_fertig)
        e->accept();
    else
        e->ignore();
}
