/*
 * Builds the shared frame of a master-data dialog and lays it out in twips, relative to the main
 * window's client area. A subclass passes its label texts to the constructor and creates its
 * fields with feld. It then calls auslegen once with those fields in label order, and auslegen
 * fills both printer combos and may enlarge the frame and the dialog. The subclass also sets a Tab
 * order through tabReihenfolge, which focusNextPrevChild then walks. It connects cmdSpeichern
 * itself, checking the printer class with bondruckerPruefen before it saves.
 */
#include "menuadmin/Stammdialog.h"

#include "common/Datenbank.h"
#include "common/Drucker.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Lesbarkeit.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Steuerelemente.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

using namespace Steuerelemente;
using Lage::setzen;

Stammdialog::Stammdialog(const QString &name, const QString &titel, const QStringList &beschriftungen,
                         QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(titel);
    setModal(true);
    Frame1 = neu<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    // One label per text, named as an array in the given order; auslegen pairs label i with field
    // i.
    for (int i = 0; i < beschriftungen.size(); ++i) {
        auto *l = neu<QLabel>(Frame1, arrayName(QStringLiteral("lblFieldLabel"), i));
        l->setText(beschriftungen.at(i));
        schrift(l, QStringLiteral("Tahoma"), 9.75);
        Lesbarkeit::mindestens(l);
        lblFieldLabel.append(l);
    }
    lblBonDrucker = neu<QLabel>(Frame1, QStringLiteral("lblBonDrucker"));
    lblBonDrucker->setText(QStringLiteral("Bondrucker"));
    lblStationsDrucker = neu<QLabel>(Frame1, QStringLiteral("lblStationsDrucker"));
    lblStationsDrucker->setText(QStringLiteral("Stationsdrucker"));
    for (QLabel *l : {lblBonDrucker, lblStationsDrucker}) {
        schrift(l, QStringLiteral("Arial"), 9.75);
        Lesbarkeit::mindestens(l);
    }
    ComboBonDrucker = neu<QComboBox>(Frame1, QStringLiteral("ComboBonDrucker"));
    ComboStationsDrucker = neu<QComboBox>(Frame1, QStringLiteral("ComboStationsDrucker"));
    for (QComboBox *c : {ComboBonDrucker, ComboStationsDrucker}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert); // a typed text is stored, never added to the list
        Lesbarkeit::mindestens(c);
        // Its drop-down's rows a finger high, as every list's.
        Lesbarkeit::auswahlliste(c);
    }
    cmdSpeichern = neu<QPushButton>(this, QStringLiteral("cmdSpeichern"));
    beschriften(cmdSpeichern, QStringLiteral("Speichern"));
    cmdAbbrechen = neu<QPushButton>(this, QStringLiteral("cmdAbbrechen"));
    beschriften(cmdAbbrechen, QStringLiteral("Abbrechen"));
    for (QPushButton *b : {cmdSpeichern, cmdAbbrechen}) {
        Lesbarkeit::mindestens(b);
        b->setAutoDefault(false); // Enter in a field saves nothing
        b->setDefault(false);
    }
    // Only Abbrechen is wired here; what Speichern does is left to each subclass.
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

bool Stammdialog::focusNextPrevChild(bool vor)
{
    QWidget *f = focusWidget();
    // The last entry that is the focus widget or contains it gives the position, so the line edit
    // inside an editable combo counts as the combo itself.
    int i = -1;
    for (int k = 0; k < m_tabReihe.size() && f; ++k)
        if (m_tabReihe.at(k) == f || m_tabReihe.at(k)->isAncestorOf(f))
            i = k;
    // Focus outside the list keeps Qt's own chain.
    if (i < 0)
        return QDialog::focusNextPrevChild(vor);
    const int n = int(m_tabReihe.size());
    for (int schritt = 1; schritt < n; ++schritt) {
        // The double modulo wraps both ways: with nine entries, Shift+Tab from entry 0 gives (-1 %
        // 9 + 9) % 9 = 8, the last entry.
        QWidget *w = m_tabReihe.at(((vor ? i + schritt : i - schritt) % n + n) % n);
        // Hidden or disabled entries are skipped; the loop stops one step short of coming back to
        // the current entry.
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // When no other entry can take the focus it stays where it is, and returning true keeps Qt
    // from moving it.
    return true;
}

QLineEdit *Stammdialog::feld(const QString &name, bool fett)
{
    auto *f = neu<QLineEdit>(Frame1, name);
    schrift(f, QStringLiteral("Tahoma"), 9.75, fett);
    Lesbarkeit::mindestens(f);
    Lesbarkeit::anfangZeigen(f);
    return f;
}

QStringList Stammdialog::druckerklassen()
{
    return Drucker::klassen();
}

bool Stammdialog::bondruckerPruefen()
{
    // The text typed into the editable combo counts, not only a listed item.
    const QString klasse = ComboBonDrucker->currentText();
    if (Drucker::klasseBekannt(klasse))
        return true;
    const QStringList k = druckerklassen();
    // The hint names the first two classes from druckerklassen; the focus goes back to the combo
    // so the class can be corrected at once.
    Meldung::hinweis(QStringLiteral("Für den Bondrucker \"%1\" druckt die Kasse keine Bons. Bitte wählen Sie "
                                    "\"%2\" oder \"%3\".")
                         .arg(klasse, k.at(0), k.at(1)));
    ComboBonDrucker->setFocus();
    return false;
}

void Stammdialog::StationenAbfragen()
{
    ComboStationsDrucker->clear();
    // This first entry stands for no station printer and is the one selected after every refill.
    ComboStationsDrucker->addItem(QStringLiteral("kein Drucker"));
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Station, Drucker FROM Stationen ORDER BY rowid"));
        for (int z = 0; z < rs.anzahl(); ++z) {
            const QVariant drucker = rs.wert(z, QStringLiteral("Drucker"));
            // A station is listed only if its Drucker column is set and not 0.
            if (!drucker.isNull() && drucker.toLongLong() != 0)
                ComboStationsDrucker->addItem(rs.wert(z, QStringLiteral("Station")).toString());
        }
    } catch (const Laufzeitfehler &f) {
        // After a failed query the list keeps what was added before the error, at least the first
        // entry.
        FehlerZeigen(f);
    }
    ComboStationsDrucker->setCurrentIndex(0);
}

void Stammdialog::auslegen(const Raster &m, const QVector<QLineEdit *> &felder)
{
    const Hauptfenster::Flaeche h = Hauptfenster::flaeche();
    // One unit is a sixtieth of the client width; it sets the margins and gaps below and is kept
    // in m_einheit for subclasses.
    const double u = h.breite / 60;
    m_einheit = u;
    const double breite = h.breite * 0.5;
    const double hoehe = h.hoehe * m.hoeheAnteil;
    setFixedSize(Masse::px(breite), Masse::px(hoehe));
    // Centred on the client area: half its width, and the Raster's share of its height.
    move(h.ursprung + QPoint(Masse::px(h.breite / 2 - breite / 2), Masse::px(h.hoehe / 2 - hoehe / 2)));

    const double wi = Masse::twips(width());
    const double hi = Masse::twips(height());
    // The frame leaves one unit at each side and at the top, and three units below it for the
    // button row.
    const double wf = wi - 2 * u;
    const double hf = hi - 4 * u;
    setzen(Frame1, u, u, wf, hf);

    // Labels are a quarter of the frame wide and fields half; x centres the block of label, gap
    // and field: with wf = 6000 and u = 100, l = 1500 and x = 3000 - 4600 / 2 = 700.
    const double l = wf * 0.25;
    // Rows at least a grid row high: the dialog grows where its share of the screen is lower.
    const double finger = Lage::twips(zeilenhoehe() + 2);
    const double zh = std::max(hf / m.zeilen, finger);
    const double x = wf / 2 - (u + 3 * l) / 2;
    double oben = u;
    for (int i = 0; i < lblFieldLabel.size(); ++i) {
        // Rows step by their height plus frame height / abstand: a 4800 twip frame with zeilen 12
        // and abstand 40 gives 400 + 120 = 520 per row when the finger height is lower.
        if (i > 0)
            oben += zh + hf / m.abstand;
        setzen(lblFieldLabel.at(i), x, oben, l, zh);
        // Labels beyond the given fields stay without a field.
        if (i < felder.size())
            setzen(felder.at(i), x + l + u, oben, 2 * l, zh);
    }

    ComboBonDrucker->clear();
    ComboBonDrucker->addItems(druckerklassen());
    ComboBonDrucker->setCurrentIndex(0);
    // The printer rows start below the last field, so felder must not be empty.
    const QLineEdit *letztes = felder.last();
    const double comboHoehe = Lage::hoehe(ComboBonDrucker);
    setzen(lblBonDrucker, x, Lage::oben(letztes) + Lage::hoehe(letztes) + m.druckerAbstand * u, l, comboHoehe);
    Lage::oben(ComboBonDrucker, Lage::oben(lblBonDrucker));
    Lage::links(ComboBonDrucker, x + l + u);
    Lage::breite(ComboBonDrucker, 1.5 * l);

    setzen(lblStationsDrucker, x, Lage::oben(lblBonDrucker) + comboHoehe + u / 2, l, comboHoehe);
    StationenAbfragen();
    Lage::oben(ComboStationsDrucker, Lage::oben(lblStationsDrucker));
    Lage::links(ComboStationsDrucker, Lage::links(ComboBonDrucker));
    Lage::breite(ComboStationsDrucker, 1.5 * l);

    for (QComboBox *c : {ComboBonDrucker, ComboStationsDrucker})
        Lage::hoehe(c, std::max(Lage::hoehe(c), finger));
    for (QLabel *lb : {lblBonDrucker, lblStationsDrucker})
        Lage::hoehe(lb, Lage::hoehe(ComboBonDrucker));
    // The station row is placed again because the first combo may have grown since it was first
    // set.
    Lage::oben(lblStationsDrucker, Lage::oben(lblBonDrucker) + Lage::hoehe(ComboBonDrucker) + u / 2);
    Lage::oben(ComboStationsDrucker, Lage::oben(lblStationsDrucker));
    double innen = hf;
    const double unten = Lage::oben(ComboStationsDrucker) + Lage::hoehe(ComboStationsDrucker) + u;
    // The frame grows when the printer rows plus one unit of space do not fit its height.
    if (unten > innen) {
        innen = unten;
        Lage::hoehe(Frame1, innen);
    }
    const double knopfHoehe = std::max(495.0, finger);
    const double knopfOben = u + innen + u / 2;
    // Buttons are 1305 twips wide and at least 495 high, Abbrechen flush with the frame's right
    // edge and Speichern one unit to its left, half a unit below the frame.
    setzen(cmdAbbrechen, u + wf - 1305, knopfOben, 1305, knopfHoehe);
    setzen(cmdSpeichern, Lage::links(cmdAbbrechen) - 1305 - u, knopfOben, 1305, knopfHoehe);
    const double ganz = knopfOben + knopfHoehe + u;
    // When the buttons end below the dialog, it is made taller and re-centred, its top kept inside
    // the client area.
    if (ganz > hi) {
        setFixedSize(Masse::px(breite), Masse::px(ganz));
        move(h.ursprung + QPoint(Masse::px(h.breite / 2 - breite / 2), Masse::px(std::max(0.0, h.hoehe / 2 - ganz / 2))));
    }
}

void Stammdialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // findChildren also reaches the fields inside the editable combos.
    for (QLineEdit *f : findChildren<QLineEdit *>())
        f->setCursorPosition(0);
}
