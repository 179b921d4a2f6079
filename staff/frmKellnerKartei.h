#pragma once

#include "common/Datenbank.h"

#include <QDialog>
#include <QSet>
#include <QVector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SSTab;

// The staff card, a modal dialog made anew for every opening. Its Tag text is its mode
// (KarteiModus); the employee it edits or deletes is the staff list's selected row.
class frmKellnerKartei : public QDialog
{
    Q_OBJECT
public:
    explicit frmKellnerKartei(QWidget *eltern = nullptr);

    QString KarteiModus() const;

    QGroupBox *Frame1 = nullptr;
    QLabel *lblName = nullptr, *lblAdresse = nullptr, *lblLand = nullptr, *lblTelefon = nullptr, *lblMobil = nullptr,
           *lblEmail = nullptr, *lblPin1 = nullptr, *lblPIN2 = nullptr;
    QLineEdit *txtNachname = nullptr, *txtVorname = nullptr, *txtOrt = nullptr, *txtStrasse = nullptr,
              *txtLand = nullptr, *txtTelefon = nullptr, *txtMobil = nullptr, *txtEmail = nullptr, *txtPin1 = nullptr,
              *txtPin2 = nullptr;
    SSTab *SSTab1 = nullptr;
    QFrame *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QVector<QCheckBox *> CheckPelde, CheckMENU, CheckVerwaltung;
    QPushButton *cmdSpeichern = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

    // The three rights pages: 0 Pelde, 1 MENU, 2 Verwaltung.
    QVector<QCheckBox *> &seite(int i);

    // Duplicate checks: true when refused (the message has been shown). The codes are given as
    // the hashes that are stored.
    bool DatensatzPrueffenNeuerMitarbeiter(const QString &VarMitarbeiterLokal, const QString &VarPin1Lokal,
                                           const QString &VarPin2Lokal);
    bool DatensatzPrueffenMitarbeiterBearbeiten(const QString &VarMitarbeiterLokal, const QString &VarPin1Lokal,
                                                const QString &VarPin2Lokal);
    // The name the card gives Mitarbeiter.
    QString gebildeterName() const;

public slots:
    void PositionierenUndEinrichtenUneingeschrenkt();
    void PositionierenUndEinrichtenNurPersoenlicheDaten();
    void MitarbeiterBearbeitenUneingeschrenktZeigen();
    void MitarbeiterBearbeitenNurPersoenlicheDatenZeigen();
    void MitarbeiterBearbeitenNurPersoenlicheDatenSpeichern();
    void MitarbeiterBearbeitenUneingeschrenktSpeichern();
    void NeuerMitarbeiterUneingeschrenktSpeichern();
    void NeuerMitarbeiterNurPerseonlicheDatenSpeichern();
    void MitarbeiterLoeschen();
    void cmdSpeichern_Click();
    // The box rules of a press on box `index` of page `seiteNr`, before the box toggles.
    void Check_MouseDown(int seiteNr, int index);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // breiter: twips the card is wider than designed, so that every right's caption stands whole.
    void positionieren(bool uneingeschraenkt, double breiter = 0);
    void zeigen(bool mitRechten);
    void schreiben(bool neu, bool uneingeschraenkt);
    Datensatz bearbeiteteZeile() const;
    // Whether the box of a right (named by its column) is ticked.
    bool rechtBoxAn(const QString &recht);
    bool pruefen(bool bearbeiten, const QString &name, const QString &pin1, const QString &pin2);
    // The edited employee's row (Kellner.ID): the selected list row's.
    qint64 bearbeiteteID() const;
    // The name as stored: formed from the two names as they read (Namen::normalisiert).
    QString gespeicherterName() const;
    // The shared rule of the codes (Codes::regel) on the codes typed; true when refused (told).
    bool codeRegelVerletzt();
    static QString vergeben(int pin, bool bearbeiten); // the refusal of a code that is taken
    QString codeHash(int i) const;

    // An edit whose name fields are as loaded. A name the user did not change is never
    // rewritten: older data keeps its very spelling, which the person's lines, tables and bills
    // carry.
    bool namenUnveraendert() const;
    // An edit that keeps the stored name Mitarbeiter: its fields unchanged, or forming a name
    // that reads as the stored one (and, changed, reads as nobody else's: pruefen).
    bool nameBehalten() const;
    QString m_geladen[3]; // Vorname, Nachname, Mitarbeiter as the card loaded them
    QSet<QString> m_leerGeladen; // columns of older rows that held no value (null)
    bool m_namenAusMitarbeiter = false; // the name fields were empty and show Mitarbeiter

    struct Code {
        QString hash;           // the stored hash while the field shows it
        bool unveraendert = false;
    } m_code[2];
};
