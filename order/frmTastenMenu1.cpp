#include "order/frmTastenMenu1.h"

#include "checkout/frmTischUmbuchen.h"
#include "checkout/frmTotal.h"
#include "checkout/ReportAbrechnung.h"
#include "checkout/ReportZwischensumme.h"
#include "common/Bildfeld.h"
#include "common/Datenbank.h"
#include "common/Eingabesperre.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Meldung.h"
#include "common/modRechte.h"
#include "common/Programmzustand.h"
#include "common/Steuerelemente.h"
#include "common/Tastaturabfrage.h"
#include "order/Bons.h"
#include "common/Druckauftrag.h"
#include "order/frmExtra.h"
#include "order/frmkarteAuswahl.h"
#include "order/frmRaum.h"
#include "order/frmSchnellwahltaste.h"
#include "order/frmTastenMenu2.h"
#include "order/frmTisch.h"
#include "order/mdlDatenbanken.h"
#include "order/TischRaster.h"
#include "shell/frmLink.h"
#include "shell/frmPin.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QPushButton>

using namespace Steuerelemente;

namespace {

struct Taste {
    const char *text;
    const char *tag;
    double punkt;
};

// The function keys' design; key 2 is a spare key without caption or code.
const Taste tasten[8] = {
    {"&Abmelden", "65", 12}, {"&Tisch schließen", "84", 12}, {"", "", 12},         {"&Umbuchen", "85", 12},
    {"&Extra", "69", 12},    {"&Storno", "83", 12},          {"&Zw. Summe", "90", 12}, {"T&OTAL", "79", 18},
};
} // namespace

frmTastenMenu1::frmTastenMenu1(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmTastenMenu1"));
    hide();
    Farben::hintergrund(this, Farben::FormHintergrund);
    setGeometry(0, 0, 400, 300);

    shpTastenMenu1 = rahmen(this, QStringLiteral("shpTastenMenu1"));
    shpTastenMenu1->setGeometry(rect());

    for (int i = 0; i < 8; ++i)
        cmdTastenMenu1.append(beruehrTaste(this, arrayName(QStringLiteral("cmdTastenMenu1"), i),
                                           QString::fromUtf8(tasten[i].text), QString::fromLatin1(tasten[i].tag),
                                           tasten[i].punkt));
    setMouseTracking(true);
    MarkierteTaste = 13597;
}

namespace {

QTimer *bestellAbfrage()
{
    return frmTastenMenu2::instanz()->TimerMenu2;
}

} // namespace

void frmTastenMenu1::TastenMenu1(const QVariant &VarKeyCode)
{
    // Nothing while the table is being sent, nor under an open extras dialog (its polling runs).
    if (m_sendet || frmExtra::offen())
        return;
    bool zahl = false;
    const int code = VarKeyCode.toString().toInt(&zahl);
    if (!zahl)
        return;
    switch (code) {
    case 65: // &Abmelden
        TischSenden(QStringLiteral("Thekendrucker"));
        BesetzteTische();
        ZurueckZumRaumplan(true);
        break;
    case 84: // &Tisch schließen
        TischSenden(QStringLiteral("Thekendrucker"));
        BesetzteTische();
        ZurueckZumRaumplan(false);
        break;
    case 83: { // &Storno
        if (!modRechte::AngemeldeterDarf(QStringLiteral("Stornieren")))
            return;
        if (!TischRaster::hatAktuelleZeile())
            return;
        mdlAPI::AbfrageAus(bestellAbfrage());
        const QString details = TischRaster::zelle(QStringLiteral("TischDetails"));
        const QString extra = TischRaster::zelle(QStringLiteral("Extra"));
        const QString plu = TischRaster::zelle(QStringLiteral("PLU"));
        if ((details == QLatin1String("Alt") && extra == QLatin1String("Ja"))
            || (details == QLatin1String("Neu") && !plu.isEmpty() && extra == QLatin1String("Ja")))
            mdlDatenbanken::PositionMitExtrasStornieren(TischRaster::zelle(QStringLiteral("RegID")));
        else
            mdlDatenbanken::PositionStornieren(TischRaster::zelle(QStringLiteral("ID")), plu,
                                               TischRaster::zelle(QStringLiteral("EPREIS")));
        mdlDatenbanken::TischAnzeigen(Programmzustand::AktuellerTisch,
                                      details == QLatin1String("Alt") ? QStringLiteral("Alt") : QStringLiteral("Neu"));
        mdlAPI::AbfrageEin(bestellAbfrage());
        break;
    }
    case 69: // &Extra
        if (!TischRaster::hatAktuelleZeile())
            return;
        if (TischRaster::zelle(QStringLiteral("TischDetails")) == QLatin1String("Neu") && PruefenExtra().value_or(false)) {
            // The order screen's polling stays on.
            frmExtra dlg(TischRaster::zelle(QStringLiteral("ID")).toLongLong(),
                         TischRaster::zelle(QStringLiteral("RegID")).toLongLong(), Hauptfenster::instanz());
            dlg.exec();
        }
        break;
    case 85: // &Umbuchen
        if (!TischRaster::hatAktuelleZeile())
            return;
        if (TischNeuesGerichtPruefen().value_or(false)) {
            Meldung::hinweis(QStringLiteral("Bei neuen eingetragenen Gerichte ist Umbuchen nicht möglich."));
            return;
        }
        mdlAPI::AbfrageAus(bestellAbfrage());
        frmTischUmbuchen::Zeigen(Hauptfenster::instanz());
        mdlAPI::AbfrageEin(bestellAbfrage());
        break;
    case 90: // &Zw. Summe
        ReportZwischensumme::instanz().Zwischensumme();
        break;
    case 79: // T&OTAL
        if (!modRechte::AngemeldeterDarf(QStringLiteral("Abkassieren")))
            return;
        if (!ReportAbrechnung::instanz().Abrechnung(Programmzustand::AktuellerTisch, QStringLiteral("0")))
            return;
        TischSenden(QStringLiteral("ThekenDrucker"));
        mdlAPI::AbfrageAus(bestellAbfrage());
        frmTotal::Zeigen(Hauptfenster::instanz());
        // After a settlement the room plan is shown and the polling stays off.
        if (frmTisch::instanz()->isVisible())
            mdlAPI::AbfrageEin(bestellAbfrage());
        break;
    default:
        break;
    }
}

void frmTastenMenu1::TischSenden(const QString &VarDrucker)
{
    if (m_sendet)
        return;
    m_sendet = true;
    // No path books: a line booked now would be committed unprinted. Keys and touches on the
    // screens are refused and told in the waiting notice, never kept for a screen they were not
    // typed at; message boxes of the send and the notices still answer.
    const mdlDatenbanken::Buchungssperre sperre;
    const Eingabesperre eingaben(Eingabesperre::Hauptfenster);
    // However many documents it holds and whatever they wait for, the send gives the screen back
    // in time; what is still open then is watched and told when it ends.
    const Drucker::Sendefrist frist;
    QTimer *abfrage = bestellAbfrage();
    const bool abfrageLief = abfrage->isActive();
    mdlAPI::AbfrageAus(abfrage);
    // What an earlier send printed but could not store is stored first.
    Druckauftrag::nachholen();
    // A line of a class no ticket takes is sent all the same, but never silently.
    try {
        for (const QString &text : Bons::ohneBon())
            Druckauftrag::hinweisen(text + QStringLiteral(" Bitte Theke oder Küche Bescheid geben und den Bondrucker des "
                                                        "Gerichts in der Speisekarte berichtigen."));
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
    // Counter note and ticket are waited for, the kitchen's are watched while the till goes on;
    // each that does not print is told. Each has its record before it is printed; the lines are
    // stored with the records of their tickets.
    QStringList stornos, positionen; // printed, but the database refused to store their lines
    QString abbruch;                 // the document whose record could not be written
    const auto gesammelt = [](QStringList &liste, const std::optional<Druckauftrag::Eintrag> &e) {
        if (e && !e->nie)
            liste << QStringLiteral("\"%1\"").arg(e->beleg.dokument);
    };
    Bons::vormerken(VarDrucker);
    ReportStornozettel &storno = ReportStornozettel::instanz();
    storno.Stornozettel(VarDrucker, QStringLiteral("Storno-Theke"));
    std::optional<Druckauftrag::Eintrag> stornoTheke = storno.eintrag(), stornoKueche;
    if (storno.abgebrochen())
        abbruch = QStringLiteral("Storno-Theke");
    bool weiter = abbruch.isEmpty() && Druckauftrag::warten(stornoTheke);
    if (weiter) {
        storno.Stornozettel(QStringLiteral("Küchendrucker"), QStringLiteral("Storno-Küche"));
        stornoKueche = storno.eintrag();
        if (storno.abgebrochen())
            abbruch = QStringLiteral("Storno-Küche");
        if (!StornosTemporaerLoeschen({&stornoTheke, &stornoKueche}, abbruch.isEmpty())) {
            gesammelt(stornos, stornoTheke);
            gesammelt(stornos, stornoKueche);
        }
        Druckauftrag::beobachten(stornoTheke);
        Druckauftrag::beobachten(stornoKueche);
        nichtGespeichert(stornos, QStringLiteral("Die Stornos"));
    }
    std::optional<Druckauftrag::Eintrag> thekenbon, kuechenbon;
    if (weiter && abbruch.isEmpty()) {
        ReportTheke &theke = ReportTheke::instanz();
        theke.TischNeuesGericht(VarDrucker, QStringLiteral("Thekenbon"));
        thekenbon = theke.eintrag();
        if (theke.abgebrochen())
            abbruch = QStringLiteral("Thekenbon");
        weiter = abbruch.isEmpty() && Druckauftrag::warten(thekenbon);
    }
    // Nothing is committed before its ticket has ended.
    if (weiter && abbruch.isEmpty()) {
        ReportKueche &kueche = ReportKueche::instanz();
        kueche.TischNeuesGericht(QStringLiteral("Küchendrucker"), QStringLiteral("Küchenbon"));
        kuechenbon = kueche.eintrag();
        if (kueche.abgebrochen())
            abbruch = QStringLiteral("Küchenbon");
        if (!TischNeuesGerichtLoeschen({&thekenbon, &kuechenbon}, abbruch.isEmpty())) {
            gesammelt(positionen, thekenbon);
            gesammelt(positionen, kuechenbon);
        }
        Druckauftrag::beobachten(thekenbon);
        Druckauftrag::beobachten(kuechenbon);
    }
    nichtGespeichert(positionen, QStringLiteral("Die Positionen"));
    if (!abbruch.isEmpty())
        Druckauftrag::hinweisen(QStringLiteral("Tisch %1 (%2) wurde nicht vollständig gesendet: \"%3\" konnte nicht "
                                             "vorgemerkt werden und ist nicht gedruckt. Was nicht gedruckt ist, bleibt "
                                             "offen und wird gedruckt, sobald Tisch %1 (%2) wieder gesendet wird.")
                                  .arg(Programmzustand::AktuellerTisch, Programmzustand::AktuelleStation, abbruch));
    if (!weiter && abbruch.isEmpty())
        // The program ends during a wait: the documents not yet printed keep their records, and the
        // next start tells them.
        Bons::liegenLassen();
    else
        Bons::verwerfen();
    m_sendet = false;
    if (abfrageLief)
        mdlAPI::AbfrageEin(abfrage);
}

void frmTastenMenu1::nichtGespeichert(const QStringList &gedruckt, const QString &was)
{
    // The database refused what follows the printing: the lines stay as they were, their records
    // keep them, and the next send stores them without printing them a second time.
    if (gedruckt.isEmpty())
        return;
    Druckauftrag::hinweisen(QStringLiteral("%1 von Tisch %2 (%3) sind schon gedruckt (%4), aber nicht gespeichert. "
                                         "Beim nächsten Senden werden sie gespeichert, ohne noch einmal gedruckt "
                                         "zu werden.")
                              .arg(was, Programmzustand::AktuellerTisch, Programmzustand::AktuelleStation,
                                   gedruckt.join(QStringLiteral(", "))));
}

void frmTastenMenu1::ZurueckZumRaumplan(bool mitAnmeldung)
{
    frmTisch::instanz()->hide();
    frmTastenMenu1::instanz()->hide();
    if (frmSchnellwahltaste::geladen())
        frmSchnellwahltaste::instanz()->hide();
    if (frmkarteAuswahl::geladen())
        frmkarteAuswahl::instanz()->hide();
    frmTastenMenu2::instanz()->hide();
    frmLink::instanz()->show();
    if (Hauptfenster *m = Hauptfenster::instanz())
        m->menuKnopfZeigen(true);
    if (mitAnmeldung && !frmPin::anmelden())
        return; // the program ends
    frmRaum *raum = frmRaum::instanz();
    raum->show();
    raum->Form_Activate();
    raum->update();
}

namespace {

// The lines the records printed (without those left out).
QList<qint64> gedruckt(const QList<std::optional<Druckauftrag::Eintrag> *> &eintraege, const QSet<qint64> &ausser)
{
    QList<qint64> nur;
    for (const std::optional<Druckauftrag::Eintrag> *e : eintraege)
        if (*e)
            for (qint64 id : (*e)->zeilen)
                if (!ausser.contains(id))
                    nur << id;
    return nur;
}

} // namespace

bool frmTastenMenu1::TischNeuesGerichtLoeschen(const QList<std::optional<Druckauftrag::Eintrag> *> &bons, bool alle)
{
    return Druckauftrag::senden(Druckauftrag::Art::Bon, bons, [&](Datenbank &db, const QSet<qint64> &ausser) {
        if (alle)
            mdlDatenbanken::NeueZeilenSenden(db, Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                                             Programmzustand::AngemeldeterKellner, ausser);
        else
            mdlDatenbanken::ZeilenSenden(db, gedruckt(bons, ausser));
    });
}

bool frmTastenMenu1::StornosTemporaerLoeschen(const QList<std::optional<Druckauftrag::Eintrag> *> &zettel, bool alle)
{
    return Druckauftrag::senden(Druckauftrag::Art::Storno, zettel, [&](Datenbank &db, const QSet<qint64> &ausser) {
        if (alle)
            mdlDatenbanken::StornosVerschieben(db, Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                                               ausser);
        else
            mdlDatenbanken::StornosSenden(db, gedruckt(zettel, ausser));
    });
}

std::optional<bool> frmTastenMenu1::TischNeuesGerichtPruefen()
{
    return mdlDatenbanken::NeueZeilenVorhanden(Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch,
                                               Programmzustand::AngemeldeterKellner);
}

void frmTastenMenu1::BesetzteTische()
{
    const std::optional<bool> hatZeilen = mdlDatenbanken::ZeilenVorhanden(
        Programmzustand::AktuelleStation, Programmzustand::AktuellerTisch, Programmzustand::AngemeldeterKellner);
    if (!hatZeilen || *hatZeilen || !frmRaum::geladen())
        return;
    const QVector<TischBild *> &bilder = frmRaum::instanz()->picTisch;
    for (int i = 1; i < bilder.size(); ++i)
        if (tag(bilder.at(i)) == Programmzustand::AktuellerTisch)
            bilder.at(i)->bildSetzen(QPixmap());
}

std::optional<bool> frmTastenMenu1::PruefenExtra()
{
    return mdlDatenbanken::ExtraErlaubt(TischRaster::zelle(QStringLiteral("PLU")));
}

void frmTastenMenu1::mouseMoveEvent(QMouseEvent *e)
{
    QWidget::mouseMoveEvent(e);
    if (Hauptfenster *m = Hauptfenster::instanz())
        m->TastenFarbeAbheben();
    MarkierteTaste = 13597;
}

bool frmTastenMenu1::eventFilter(QObject *o, QEvent *e)
{
    const int i = cmdTastenMenu1.indexOf(qobject_cast<QPushButton *>(o));
    if (i >= 0 && e->type() == QEvent::MouseMove && i != MarkierteTaste) {
        Programmzustand::TastenFarbeAbgehoben = false;
        MarkierteTaste = i;
        tasteUnterMaus(cmdTastenMenu1, i);
    } else if (i >= 0 && e->type() == QEvent::MouseButtonPress) {
        // Any mouse button; the key acts when it goes down.
        if (frmSchnellwahltaste::geladen())
            frmSchnellwahltaste::instanz()->MSHFlexGrid1->hide();
        QLineEdit *plu = frmTastenMenu2::instanz()->txtPLU;
        if (!plu->text().isEmpty())
            plu->clear();
        TastenMenu1(tag(cmdTastenMenu1.at(i)));
        return true;
    }
    return QWidget::eventFilter(o, e);
}
