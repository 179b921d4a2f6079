#pragma once

#include <QDialog>

class QPushButton;

// The staff card, a modal dialog; its Tag text is the card's mode (KarteiModus).
class frmKellnerKartei : public QDialog
{
    Q_OBJECT
public:
    explicit frmKellnerKartei(QWidget *eltern = nullptr);

    QPushButton *cmdSpeichern = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

public slots:
    void PositionierenUndEinrichtenUneingeschrenkt();
    void PositionierenUndEinrichtenNurPersoenlicheDaten();
    void MitarbeiterBearbeitenUneingeschrenktZeigen();
    void MitarbeiterBearbeitenNurPersoenlicheDatenZeigen();
    void MitarbeiterLoeschen();
};
