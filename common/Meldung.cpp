/*
 * Shows notes, yes/no questions and text prompts with text and keys sized for a finger. While a
 * script is active, it instead records each call in a protocol and takes answers from a queue. All
 * of this state lives in one function-local Zustand. Lesepflicht objects form a stack; while one
 * is present, hinweis first asks it whether input was typed ahead. If so, the box lists that input
 * as rejected, and the object's after-callback runs once the box is closed.
 */
#include "common/Meldung.h"

#include "common/Eingabesperre.h"
#include "common/Lesbarkeit.h"
#include "common/Steuerelemente.h"

#include <QApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QMessageBox>
#include <QTranslator>

namespace Meldung {
namespace {

// Off unless asked for: the end-to-end tests read what a box said (no box shows a code).
Q_LOGGING_CATEGORY(meldungLog, "pelde.meldung", QtWarningMsg)

struct Zustand {
    // While true, no box is shown: each call is recorded, and questions and prompts take their
    // answer from antworten.
    bool aktiv = false;
    QVariantList antworten;
    QList<Eintrag> protokoll;
    std::function<void(const Eintrag &)> rueckruf;
};

// Function-local static: made on first use and shared by every call of the run.
Zustand &zustand()
{
    static Zustand z;
    return z;
}

void aufzeichnen(const QString &art, const QString &titel, const QString &text, Symbol symbol,
                 bool vorgabeNein = false, const QString &ganzeZeile = QString())
{
    Zustand &z = zustand();
    Eintrag e{art, titel, text, symbol, vorgabeNein, ganzeZeile};
    z.protokoll.append(e);
    // The callback sees each entry right after it is appended to the protocol.
    if (z.rueckruf)
        z.rueckruf(e);
}

QVariant naechsteAntwort()
{
    Zustand &z = zustand();
    // An empty queue gives an invalid QVariant: frage then answers false through toBool, and
    // eingabe reports *ok as false.
    if (z.antworten.isEmpty())
        return QVariant();
    return z.antworten.takeFirst();
}

QMessageBox::Icon icon(Symbol s)
{
    switch (s) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Warnung: return QMessageBox::Warning;
    case Symbol::Kritisch: return QMessageBox::Critical;
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Keins: break;
    }
    return QMessageBox::NoIcon;
}

QWidget *eltern()
{
    // The modal dialog on top, else the active window, else null, and then the box has no parent.
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

void protokollieren(const QMessageBox &box)
{
    // Line breaks become spaces, so each box logs as one line.
    qCDebug(meldungLog).noquote() << "Meldung" << box.windowTitle() + QLatin1Char(':')
                                  << QString(box.text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// ganzeZeile of the box's text on one line.
void ganzeZeileSetzen(QMessageBox &box, const QString &ganzeZeile)
{
    // Nothing changes when ganzeZeile is empty or not part of the text.
    if (!ganzeZeile.isEmpty() && box.text().contains(ganzeZeile)) {
        // The box wraps its text between words at its own width, and grows to its widest piece
        // that may not break: the line, unbroken, is that piece. (A fixed width for the text
        // instead keeps the box from wrapping, and cuts its other lines.)
        const qsizetype an = box.text().indexOf(ganzeZeile);
        // Each piece loses one leading and one trailing line break, and its inner breaks become
        // <br>. For "Tisch 4\nRechnung 12\nBitte prüfen" with ganzeZeile "Rechnung 12", this gives
        // three paragraphs: "Tisch 4", "Rechnung 12" kept unbroken, and "Bitte prüfen".
        const auto absatz = [](QString t, const char *art) {
            if (t.startsWith(QLatin1Char('\n')))
                t.remove(0, 1);
            if (t.endsWith(QLatin1Char('\n')))
                t.chop(1);
            return t.isEmpty() ? QString()
                               : QStringLiteral("<p style=\"margin:0;%1\">%2</p>")
                                     .arg(QLatin1String(art), t.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
        };
        const QString html = absatz(box.text().left(an), "") + absatz(ganzeZeile, "white-space:pre")
                             + absatz(box.text().mid(an + ganzeZeile.size()), "");
        // Rich text set explicitly, so the paragraphs are not shown as literal tags; escaping
        // above keeps < and & in the text literal.
        box.setTextFormat(Qt::RichText);
        box.setText(html);
    }
}

// Its keys a finger high and wide, its text at least at the row font; ganzeZeile on one line.
int zeigen(QMessageBox &box, const QString &ganzeZeile = QString())
{
    protokollieren(box);
    // The font is grown before the keys copy it, so keys and text match.
    box.setFont(Lesbarkeit::mindestens(box.font()));
    ganzeZeileSetzen(box, ganzeZeile);
    for (QAbstractButton *k : box.buttons()) {
        k->setFont(box.font());
        // At least three rows wide and one row high, keeping a wider label's own width.
        k->setMinimumSize(std::max(k->sizeHint().width(), 3 * Steuerelemente::zeilenhoehe()),
                          Steuerelemente::zeilenhoehe());
    }
    return box.exec();
}

} // namespace

bool deutschEinrichten()
{
    // Once installed, later calls return true at once. A failed load deletes the translator, so a
    // later call tries again.
    static QTranslator *uebersetzung = nullptr;
    if (uebersetzung)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    // Looks for Qt's German qtbase catalogue in Qt's translations directory, so the standard
    // buttons read in German.
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    uebersetzung = t;
    return true;
}

QString standardTitel()
{
    return QStringLiteral("Pelde");
}

namespace {

Lesepflicht *s_lesepflicht = nullptr;

void gelesen(const QString &text, const QString &titel, Symbol symbol, const QString &ganzeZeile,
             const QStringList &vorgetippt)
{
    // The request to type again is appended only when something was rejected.
    const auto mitAbgewiesen = [&text](const QStringList &abgewiesen) {
        if (abgewiesen.isEmpty())
            return text;
        return text + QStringLiteral("\n\nGetippt, bevor dieser Hinweis zu lesen war, und nicht angenommen: %1. Bitte nach "
                                     "„OK“ noch einmal eingeben.")
                          .arg(Eingabesperre::aufzaehlen(abgewiesen));
    };
    // In a script the entry records the text already joined with the pre-typed input.
    if (zustand().aktiv) {
        aufzeichnen(QStringLiteral("hinweis"), titel, mitAbgewiesen(vorgetippt), symbol, false, ganzeZeile);
        return;
    }
    QMessageBox box(icon(symbol), titel, text, QMessageBox::Ok, eltern());
    Lesefrist frist(&box);
    for (const QString &was : vorgetippt)
        frist.abweisen(was);
    // The text is rebuilt from what the Lesefrist reports as rejected, not from the list handed
    // in.
    box.setText(mitAbgewiesen(frist.abgewiesen()));
    frist.gemeldetSetzen([&] {
        // Back to AutoText first, because an earlier ganzeZeileSetzen left the box in RichText and
        // the new text is plain again.
        box.setTextFormat(Qt::AutoText);
        box.setText(mitAbgewiesen(frist.abgewiesen()));
        protokollieren(box);
        ganzeZeileSetzen(box, ganzeZeile);
    });
    zeigen(box, ganzeZeile);
}

} // namespace

void hinweis(const QString &text, const QString &titel, Symbol symbol, const QString &ganzeZeile)
{
    const QString t = titel.isEmpty() ? standardTitel() : titel;
    // The pointer is cleared while the box is open, so a note raised meanwhile takes the plain
    // path; it is restored before m_nachher runs.
    if (Lesepflicht *pflicht = s_lesepflicht) {
        // An empty optional means no reading duty now, and the plain box follows.
        if (const std::optional<QStringList> vorgetippt = pflicht->m_vorher()) {
            s_lesepflicht = nullptr;
            gelesen(text, t, symbol, ganzeZeile, *vorgetippt);
            s_lesepflicht = pflicht;
            pflicht->m_nachher();
            return;
        }
    }
    if (zustand().aktiv) {
        aufzeichnen(QStringLiteral("hinweis"), t, text, symbol, false, ganzeZeile);
        return;
    }
    QMessageBox box(icon(symbol), t, text, QMessageBox::Ok, eltern());
    zeigen(box, ganzeZeile);
}

void hinweisGelesen(const QString &text, const QStringList &vorgetippt)
{
    gelesen(text, standardTitel(), Symbol::Keins, QString(), vorgetippt);
}

// Pushes itself, and the destructor pops back to the one before. Lifetimes must nest, or a stale
// pointer is restored.
Lesepflicht::Lesepflicht(Vorher vorher, std::function<void()> nachher)
    : m_vorher(std::move(vorher)), m_nachher(std::move(nachher)), m_vorige(s_lesepflicht)
{
    s_lesepflicht = this;
}

Lesepflicht::~Lesepflicht()
{
    s_lesepflicht = m_vorige;
}

bool frage(const QString &text, const QString &titel, Symbol symbol)
{
    const QString t = titel.isEmpty() ? standardTitel() : titel;
    if (zustand().aktiv) {
        aufzeichnen(QStringLiteral("frage"), t, text, symbol);
        return naechsteAntwort().toBool();
    }
    QMessageBox box(icon(symbol), t, text, QMessageBox::Yes | QMessageBox::No, eltern());
    // Yes is the default, so Enter confirms.
    box.setDefaultButton(QMessageBox::Yes);
    return zeigen(box) == QMessageBox::Yes;
}

bool frageVorgabeNein(const QString &text, const QString &titel, Symbol symbol)
{
    const QString t = titel.isEmpty() ? standardTitel() : titel;
    if (zustand().aktiv) {
        aufzeichnen(QStringLiteral("frage"), t, text, symbol, true);
        return naechsteAntwort().toBool();
    }
    QMessageBox box(icon(symbol), t, text, QMessageBox::Yes | QMessageBox::No, eltern());
    box.setDefaultButton(QMessageBox::No);
    // Here Enter and Escape both answer No.
    box.setEscapeButton(QMessageBox::No);
    return zeigen(box) == QMessageBox::Yes;
}

QString eingabe(const QString &text, const QString &titel, const QString &vorgabe, bool *ok)
{
    const QString t = titel.isEmpty() ? standardTitel() : titel;
    if (zustand().aktiv) {
        aufzeichnen(QStringLiteral("eingabe"), t, text, Symbol::Keins);
        const QVariant a = naechsteAntwort();
        if (ok)
            *ok = a.isValid();
        return a.isValid() ? a.toString() : QString();
    }
    QInputDialog d(eltern());
    d.setWindowTitle(t);
    d.setLabelText(text);
    d.setTextValue(vorgabe);
    d.setFont(Lesbarkeit::mindestens(d.font()));
    // Its field and keys are made when it is first measured.
    d.sizeHint();
    // The field and its keys a finger high: the voucher is paid only through here.
    for (QWidget *w : d.findChildren<QWidget *>()) {
        w->setFont(d.font());
        if (qobject_cast<QLineEdit *>(w))
            w->setMinimumHeight(Steuerelemente::zeilenhoehe());
        else if (auto *k = qobject_cast<QAbstractButton *>(w))
            k->setMinimumSize(std::max(k->sizeHint().width(), 3 * Steuerelemente::zeilenhoehe()),
                              Steuerelemente::zeilenhoehe());
    }
    const bool bestaetigt = d.exec() == QDialog::Accepted;
    // A cancel returns an empty string, so only *ok tells a cancel from an empty entry.
    const QString antwort = d.textValue();
    if (ok)
        *ok = bestaetigt;
    return bestaetigt ? antwort : QString();
}

void skriptStarten(const QVariantList &antworten)
{
    Zustand &z = zustand();
    // Replaces the queue and the protocol but keeps a callback set earlier; skriptBeenden clears
    // that too.
    z.aktiv = true;
    z.antworten = antworten;
    z.protokoll.clear();
}

void skriptAntworten(const QVariantList &antworten)
{
    // Appended behind answers still waiting in the queue.
    zustand().antworten += antworten;
}

void skriptBeenden()
{
    Zustand &z = zustand();
    z.aktiv = false;
    z.antworten.clear();
    z.protokoll.clear();
    z.rueckruf = nullptr;
}

bool skriptAktiv()
{
    return zustand().aktiv;
}

const QList<Eintrag> &protokoll()
{
    // A reference to the live list: later calls and protokollLeeren change what it holds.
    return zustand().protokoll;
}

QStringList texte()
{
    QStringList l;
    for (const Eintrag &e : zustand().protokoll)
        l << e.text;
    return l;
}

void protokollLeeren()
{
    zustand().protokoll.clear();
}

void beiMeldung(std::function<void(const Eintrag &)> rueckruf)
{
    zustand().rueckruf = std::move(rueckruf);
}

} // namespace Meldung
