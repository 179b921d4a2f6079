#pragma once

#include <QDialog>
#include <QVector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dish and the product-group dialog share: a frame of labelled fields, the printer-class
// and station-printer combos below them and "Speichern"/"Abbrechen" under the frame.
class Stammdialog : public QDialog
{
    Q_OBJECT
public:
    QFrame *Frame1 = nullptr;
    QVector<QLabel *> lblFieldLabel;
    QLabel *lblBonDrucker = nullptr;
    QComboBox *ComboBonDrucker = nullptr;
    QLabel *lblStationsDrucker = nullptr;
    QComboBox *ComboStationsDrucker = nullptr;
    QPushButton *cmdSpeichern = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

    // "kein Drucker", then every station that has a printer, in table order.
    void StationenAbfragen();

    // The values offered by the printer-class combos, the first one preselected.
    static QStringList druckerklassen();
    // Whether the printer-class combo names a class the till prints tickets for; if not, says
    // which it knows and answers false (nothing is to be saved).
    bool bondruckerPruefen();

protected:
    // Every field shows the start of its text (a long dish's name), not its end.
    void showEvent(QShowEvent *e) override;
    Stammdialog(const QString &name, const QString &titel, const QStringList &beschriftungen, QWidget *eltern);

    // The label's text field, in the frame.
    QLineEdit *feld(const QString &name, bool fett);

    struct Raster {
        double hoeheAnteil;    // of the main window's client height
        double zeilen;         // label height = frame height / zeilen
        double abstand;        // gap between labels = frame height / abstand
        double druckerAbstand; // gap above the printer rows, in units
    };
    // Lays the dialog out over the main window's client area (twips as the forms are drawn).
    void auslegen(const Raster &m, const QVector<QLineEdit *> &felder);

    // The Tab key walks these in this order (and Shift+Tab back). Qt's own chain cannot be set
    // reliably around editable combos, whose field is a child of its own.
    void tabReihenfolge(const QVector<QWidget *> &reihe) { m_tabReihe = reihe; }
    bool focusNextPrevChild(bool vor) override;

    // The check box's place below the frame (only the dish dialog has one).
    double m_einheit = 0;

private:
    QVector<QWidget *> m_tabReihe;
};
