#include "frmKellnerKartei.h"

#include "Steuerelemente.h"

#include <QPushButton>

using namespace Steuerelemente;

frmKellnerKartei::frmKellnerKartei(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmKellnerKartei"));
    cmdSpeichern = neu<QPushButton>(this, QStringLiteral("cmdSpeichern"));
    beschriften(cmdSpeichern, QStringLiteral("Speichern"));
    cmdSpeichern->setAutoDefault(false);
    cmdAbbrechen = neu<QPushButton>(this, QStringLiteral("cmdAbbrechen"));
    beschriften(cmdAbbrechen, QStringLiteral("Abbrechen"));
    cmdAbbrechen->setAutoDefault(false);
    cmdAbbrechen->move(120, 0);
    connect(cmdSpeichern, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void frmKellnerKartei::PositionierenUndEinrichtenUneingeschrenkt()
{
}

void frmKellnerKartei::PositionierenUndEinrichtenNurPersoenlicheDaten()
{
}

void frmKellnerKartei::MitarbeiterBearbeitenUneingeschrenktZeigen()
{
}

void frmKellnerKartei::MitarbeiterBearbeitenNurPersoenlicheDatenZeigen()
{
}

void frmKellnerKartei::MitarbeiterLoeschen()
{
}
