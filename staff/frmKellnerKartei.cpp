#include "staff/frmKellnerKartei.h"

#include "common/Datenbank.h"
#include "common/Einstellungen.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Lesbarkeit.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Namen.h"
#include "common/SSTab.h"
#include "common/Steuerelemente.h"
#include "staff/frmKellner.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTreeWidget>

using namespace Steuerelemente;

namespace {

// Kellner: rights from position 14, page by page.
constexpr int ErsteRechtPosition[3] = {14, 23, 35};
constexpr int Anzahl[3] = {9, 12, 12};
const char *const ArrayNamen[3] = {"CheckPelde", "CheckMENU", "CheckVerwaltung"};

const char *const Beschriftungen[3][12] = {
    {"Peldenrechte für ausgewählten Mitarbeiter komplett deaktivieren(sperren)",
     "Mitarbeiter darf Positionen stornieren", "Mitarbeiter darf Positionen umbuchen",
     "Mitarbeiter darf auf fremde Tische zugreifen", "Mitarbeiter darf Rabatte vergeben(Buchungen auf Haus)",
     "Mitarbeiter darf offene Tische löschen", "Mitarbeiter darf Gäste abkassieren(Zahlkellner)",
     "Mitarbeiter darf ohne Peldenbon kassieren", "Mitarbeiter darf Rechnungen austellen", nullptr, nullptr, nullptr},
    {"MENU-Rechte für ausgewählten Mitarbeiter komplett deaktivieren(sperren)",
     "Mitarbeiter darf auf die Systemkonfiguration zugreiffen", "Mitarbeiter hat Zugriff auf Rechnungsübersicht",
     "Mitarbeiter darf nur seine eigene Rechnungen ansehen", "Mitarbeiter darf alle Rechnungen ansehen",
     "Mitarbeiter darf die Zahlart von Rechnungen ändern", "Mitarbeiter darf Rechnungen korigierren",
     "Mitarbeiter darf Peldenbericht Drucken", "Mitarbeiter darf Stationsbericht Drucken",
     "Mitarbeiter hat Zugriff auf Kellnerbericht", "Mitarbeiter kann nur sein Kellnerbericht Drucken",
     "Mitarbeiter kann alle Kellnerberichte drucken"},
    {"Verwaltungsrechte für ausgewählten Mitarbeiter komplett deaktivieren(sperren)",
     "Mitarbeiter darf auf die Stations-Verwaltung zugreiffen",
     "Mitarbeiter darf auf die Mitarbeiter-Verwaltung zugreiffen",
     "Mitarbeiter darf die anderen Mitarbeiter komplett sperren", "Mitarbeiter darf Stationen aktivieren/deaktivieren",
     "Mitarbeiter hat Zugriff nur auf seine persönlichen Daten",
     "Mitarbeiter hat Zugriff auf persönlichen Daten anderer Mitarbeiter",
     "Mitarbeiter hat uneingeschränkten Zugriff auf die Mitarbeiterkartei",
     "Mitarbeiter darf auf die Speisekarte-Verwaltung zugreiffen",
     "Mitarbeiter darf auf die Direktwahl-Verwaltung zugreiffen",
     "Mitarbeiter darf auf die Kreditkarten-Verwaltung zugreiffen",
     "Mitarbeiter darf auf die freien Berichten zugreifen"},
};

// Where the boxes sit: the two columns top down, and the box each indented box sits under.
const QVector<int> Spalte1[3] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}};
const QVector<int> Spalte2[3] = {{6, 7, 8}, {7, 8, 9, 10, 11}, {8, 9, 10, 11}};
int unter(int seite, int box)
{
    switch (seite) {
    case 0: return (box == 7 || box == 8) ? 6 : -1;
    case 1: return (box >= 3 && box <= 6) ? 2 : (box == 10 || box == 11) ? 9 : -1;
    default: return (box >= 3 && box <= 7) ? 2 : -1;
    }
}

// What unlocking a page sets.
const QVector<int> FreigabeVorgabe[3] = {{1, 2, 6}, {2, 3, 5, 9, 10}, {2, 5}};

// The rights of an employee created on the personal-data card.
const char *const PersoenlicheRechte[] = {"FremdeTische", "MENUSPERRE", "MitarbeiterVerwaltung",
                                          "MitarbeiterVerwaltungSeineKarteiPersoenlicheDaten"};

const QString Sterne = QStringLiteral("********");

// Whether a press at p toggles the box: the rules run only for presses that do.
bool trifftKasten(const QCheckBox *k, const QPoint &p)
{
    QStyleOptionButton opt;
    opt.initFrom(k);
    opt.text = k->text();
    opt.icon = k->icon();
    opt.iconSize = k->iconSize();
    return k->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opt, k).contains(p);
}

// Boxes per page and their twips geometry, kept while laying out so edges stay exact.
struct Rechteck {
    double l = 0, o = 0, b = 0, h = 0;
    double rechts() const { return l + b; }
    double unten() const { return o + h; }
};

void setzen(QWidget *w, const Rechteck &r)
{
    w->setGeometry(Masse::px(r.l, r.o, r.b, r.h));
}

} // namespace

frmKellnerKartei::frmKellnerKartei(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmKellnerKartei"));
    setWindowTitle(QStringLiteral("Kellnerkartei"));
    setModal(true);
    schrift(this, QStringLiteral("MS Sans Serif"), 8.25);

    Frame1 = neu<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Personliche Daten"));
    schrift(Frame1, QStringLiteral("MS Sans Serif"), 8.25, true);
    const auto label = [this](const char *name, const char *text) {
        auto *l = neu<QLabel>(Frame1, QString::fromLatin1(name));
        l->setText(QString::fromUtf8(text));
        schrift(l, QStringLiteral("MS Sans Serif"), 8.25);
        return l;
    };
    const auto feld = [this](const char *name) {
        auto *t = neu<QLineEdit>(Frame1, QString::fromLatin1(name));
        schrift(t, QStringLiteral("MS Sans Serif"), 8.25);
        return t;
    };
    lblName = label("lblName", "Nachname/Vorname:");
    txtNachname = feld("txtNachname");
    txtVorname = feld("txtVorname");
    lblAdresse = label("lblAdresse", "Ort / Straße:");
    txtOrt = feld("txtOrt");
    txtStrasse = feld("txtStrasse");
    lblLand = label("lblLand", "Land:");
    txtLand = feld("txtLand");
    lblTelefon = label("lblTelefon", "Telefon:");
    txtTelefon = feld("txtTelefon");
    lblMobil = label("lblMobil", "Mobil:");
    txtMobil = feld("txtMobil");
    lblEmail = label("lblEmail", "E-mail:");
    txtEmail = feld("txtEmail");
    lblPin1 = label("lblPin1", "Pin 1:");
    txtPin1 = feld("txtPin1");
    lblPIN2 = label("lblPIN2", "Pin 2:");
    txtPin2 = feld("txtPin2");
    for (int i = 0; i < 2; ++i) {
        QLineEdit *t = i == 0 ? txtPin1 : txtPin2;
        t->setEchoMode(QLineEdit::Password);
        t->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        t->installEventFilter(this);
        // A stored code is shown as a row of stars; typing replaces it by a new code.
        connect(t, &QLineEdit::textEdited, this, [this, i] { m_code[i].unveraendert = false; });
    }

    SSTab1 = new SSTab({QStringLiteral("Mitarbeiterrechte - Pelde"), QStringLiteral("Mitarbeiterrechte - MENU"),
                        QStringLiteral("Mitarbeiterrechte -Verwaltung")},
                       this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    QFrame **frames[3] = {&Frame2, &Frame3, &Frame4};
    for (int s = 0; s < 3; ++s) {
        *frames[s] = neu<QFrame>(SSTab1->seite(s), QStringLiteral("Frame%1").arg(s + 2));
        (*frames[s])->setFrameShape(QFrame::NoFrame);
        QVector<QCheckBox *> &boxen = seite(s);
        for (int i = 0; i < Anzahl[s]; ++i) {
            auto *k = neu<QCheckBox>(*frames[s], arrayName(QString::fromLatin1(ArrayNamen[s]), i));
            k->installEventFilter(this);
            boxen.append(k);
        }
        Farben::hintergrund(boxen.at(0), 0x80000011);
        boxen.at(0)->setAutoFillBackground(true);
    }

    cmdSpeichern = neu<QPushButton>(this, QStringLiteral("cmdSpeichern"));
    beschriften(cmdSpeichern, QStringLiteral("Speichern"));
    cmdAbbrechen = neu<QPushButton>(this, QStringLiteral("cmdAbbrechen"));
    beschriften(cmdAbbrechen, QStringLiteral("Abbrechen"));
    for (QPushButton *k : {cmdSpeichern, cmdAbbrechen}) {
        k->setAutoDefault(false);
        k->setDefault(false);
        k->setGeometry(Masse::px(0, 0, 1305, 495));
    }
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmKellnerKartei::cmdSpeichern_Click);
    // Closing by the frame or Escape is "Abbrechen": nothing is written.
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    QWidget *reihe[] = {txtNachname, txtVorname, txtOrt, txtStrasse, txtLand, txtTelefon,
                        txtMobil,    txtEmail,   txtPin1, cmdAbbrechen, cmdSpeichern, txtPin2};
    for (size_t i = 0; i + 1 < std::size(reihe); ++i)
        setTabOrder(reihe[i], reihe[i + 1]);
    txtNachname->setFocus();

    for (QLineEdit *t : {txtNachname, txtVorname, txtStrasse, txtOrt, txtLand, txtTelefon, txtMobil, txtEmail})
        Lesbarkeit::anfangZeigen(t);
    // The dialog font, no smaller than the order grid's rows.
    Lesbarkeit::mindestens(this);
    for (QWidget *w : findChildren<QWidget *>())
        Lesbarkeit::mindestens(w);
    // The lock boxes' grey ground needs light text.
    for (int s = 0; s < 3; ++s) {
        QPalette p = seite(s).at(0)->palette();
        p.setColor(QPalette::WindowText, Farben::ole(0x8000000E));
        seite(s).at(0)->setPalette(p);
    }
}

QString frmKellnerKartei::KarteiModus() const
{
    return tag(this);
}

QVector<QCheckBox *> &frmKellnerKartei::seite(int i)
{
    return i == 0 ? CheckPelde : i == 1 ? CheckMENU : CheckVerwaltung;
}

bool frmKellnerKartei::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto *k = qobject_cast<QCheckBox *>(o);
        if (k && k->isEnabled() && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton
            && trifftKasten(k, static_cast<QMouseEvent *>(e)->position().toPoint())) {
            for (int s = 0; s < 3; ++s) {
                const int i = int(seite(s).indexOf(k));
                if (i >= 0)
                    Check_MouseDown(s, i);
            }
        }
    }
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease) && (o == txtPin1 || o == txtPin2)) {
        // The stars of a stored code are replaced as a whole, never typed into.
        auto *t = static_cast<QLineEdit *>(o);
        if (m_code[t == txtPin1 ? 0 : 1].unveraendert)
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
    }
    return QDialog::eventFilter(o, e);
}

// ---- Layout -------------------------------------------------------------------------------

void frmKellnerKartei::PositionierenUndEinrichtenUneingeschrenkt()
{
    positionieren(true);
}

void frmKellnerKartei::PositionierenUndEinrichtenNurPersoenlicheDaten()
{
    positionieren(false);
}

void frmKellnerKartei::positionieren(bool uneingeschraenkt, double breiter)
{
    Hauptfenster *haupt = Hauptfenster::instanz();
    const double W = haupt ? haupt->ScaleWidth() : Lage::twips(1024);
    const double H = haupt ? haupt->ScaleHeight() : Lage::twips(768);
    const double link = Hauptfenster::navigationsBreite();
    const double u = H / 40;

    // Centred over the work area left of the navigation panel.
    const double kb = std::min(0.85 * W - link + breiter, W - link);
    const double kh = (uneingeschraenkt ? 0.8 : 0.45) * H;
    const QPoint ursprung = haupt ? haupt->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    QRect karte = Masse::px((W - link - kb) / 2, (H - kh) / 2, kb, kh);
    const double ib = Lage::twips(karte.width());
    const double ih = Lage::twips(karte.height());
    const double unten = uneingeschraenkt ? ih - 2 * u - 3 * u : 0; // the frame's and the tab's share
    const double entwurf = uneingeschraenkt ? 0.45 * unten : ih - 2 * u - 2 * u;
    // Fields a finger high: where the design leaves them lower, the frame and the card grow by
    // what they lack (h below), the tab control keeps its height.
    const double finger = Lage::twips(Steuerelemente::zeilenhoehe() + 1);
    const double zugabe = std::max(0.0, (6 * finger + 2 * (ib - 2 * u) / 40) * 6 / 5 - entwurf);
    if (zugabe > 0)
        karte = Masse::px((W - link - kb) / 2, std::max(0.0, (H - kh - zugabe) / 2), kb, kh + zugabe);
    setGeometry(karte.translated(ursprung));

    SSTab1->setVisible(uneingeschraenkt);

    Rechteck rahmen{u, u, ib - 2 * u, entwurf + zugabe};
    setzen(Frame1, rahmen);
    const double cx = rahmen.b / 40;
    const double cy = rahmen.h / 30;
    const double h = (rahmen.h - 2 * cx - 5 * cy) / 6;

    // lblName and lblPin1 as wide as their captions: the designed widths, or more in a wider font.
    const auto captionBreite = [](QLabel *l, double entwurf) {
        return std::max(entwurf, Lage::twips(l->fontMetrics().horizontalAdvance(l->text()) + 2));
    };
    const double L = captionBreite(lblName, 1530);
    const double P = std::max(captionBreite(lblPin1, 405), captionBreite(lblPIN2, 405));
    const double N = 1.2 * L;
    const auto zeile = [&](int n) { return cx + (n - 1) * (h + cy); };
    QLabel *labels[] = {lblName, lblAdresse, lblLand, lblTelefon, lblMobil, lblEmail};
    for (int n = 1; n <= 6; ++n)
        setzen(labels[n - 1], {cx, zeile(n), L, h});
    const double feldLinks = cx + L + 0.3 * cx;
    const Rechteck nachname{feldLinks, zeile(1), N, h};
    const Rechteck vorname{nachname.rechts() + 0.3 * cx, zeile(1), N, h};
    const Rechteck ort{feldLinks, zeile(2), 0.5 * N, h};
    setzen(txtNachname, nachname);
    setzen(txtVorname, vorname);
    setzen(txtOrt, ort);
    setzen(txtStrasse, {ort.rechts() + 0.3 * cx, zeile(2), 1.5 * N, h});
    QLineEdit *einzeln[] = {txtLand, txtTelefon, txtMobil, txtEmail};
    for (int n = 3; n <= 6; ++n)
        setzen(einzeln[n - 3], {feldLinks, zeile(n), N, h});
    const double pinLinks = vorname.rechts() + 3 * cx;
    setzen(lblPin1, {pinLinks, zeile(5), P, h});
    setzen(txtPin1, {pinLinks + P + 0.3 * cx, zeile(5), 0.7 * N, h});
    setzen(lblPIN2, {pinLinks, zeile(6), P, h});
    setzen(txtPin2, {pinLinks + P + 0.3 * cx, zeile(6), 0.7 * N, h});

    Rechteck unterstes = rahmen;
    int fehlt = 0; // what the widest caption of a right lacks
    if (uneingeschraenkt) {
        SSTab1->setTab(0);
        const Rechteck tab{rahmen.l, rahmen.unten() + u, rahmen.b, 0.55 * unten};
        setzen(SSTab1, tab);
        unterstes = tab;
        // The page frames start below the tab strip and end 0.5 cx above the tab's bottom
        // (with the strip at 1.5 cx that is tab height - 2 cx).
        const double rahmenOben = std::max(1.5 * cx, SSTab1->TabHeightTwips());
        const Rechteck seitenRahmen{0.5 * cx, rahmenOben, tab.b - cx, tab.h - rahmenOben - 0.5 * cx};
        // The longest column (seven boxes below the lock box) ends at cx + 24 r: rows close up
        // where a tall tab strip leaves less room, so that the last box is not cut off.
        const double r = std::min(1.3 * cy, (seitenRahmen.h - cx) / 24.5);
        const double Wb = seitenRahmen.b;
        QFrame *frames[] = {Frame2, Frame3, Frame4};
        for (int s = 0; s < 3; ++s) {
            setzen(frames[s], seitenRahmen);
            QVector<QCheckBox *> &boxen = seite(s);
            QVector<Rechteck> lage(boxen.size());
            lage[0] = {cx, cx, Wb - 2 * cx, 2 * r};
            for (int sp = 0; sp < 2; ++sp) {
                const QVector<int> &spalte = sp == 0 ? Spalte1[s] : Spalte2[s];
                for (int j = 0; j < spalte.size(); ++j) {
                    const int box = spalte.at(j);
                    if (j == 0) {
                        lage[box] = sp == 0 ? Rechteck{cx, lage[0].unten() + 2 * r, Wb / 2 - cx, 2 * r}
                                            : Rechteck{Wb / 2 + cx, lage[0].unten() + 2 * r, Wb / 2 - 3 * cx, 2 * r};
                        continue;
                    }
                    const Rechteck &oben = lage[spalte.at(j - 1)];
                    const int eltern = unter(s, box);
                    lage[box] = {eltern >= 0 ? lage[eltern].l + cx : oben.l, oben.unten() + r, oben.b, 2 * r};
                }
            }
            if (s == 2)
                lage[7].b = 1.1 * lage[6].b;
            for (int i = 0; i < boxen.size(); ++i) {
                // Every box exactly as high as the lock box, whatever the rounding of its top.
                QRect g = Masse::px(lage.at(i).l, lage.at(i).o, lage.at(i).b, lage.at(i).h);
                g.setHeight(Masse::px(2 * r));
                boxen.at(i)->setText(QString::fromUtf8(Beschriftungen[s][i]));
                // A caption wider than its box takes the free room up to the next column or
                // the page's edge, so that it is read in full.
                // A box of the first column beside which the second has none may run on.
                bool nachbar = false;
                for (int k : Spalte2[s])
                    nachbar = nachbar || (lage.at(k).o < lage.at(i).unten() && lage.at(i).o < lage.at(k).unten());
                const bool links = i > 0 && Spalte1[s].contains(i) && nachbar;
                const int grenze = Masse::px(links ? Wb / 2 + cx : Wb - cx / 2);
                const int noetig = boxen.at(i)->sizeHint().width();
                if (noetig > g.width())
                    g.setWidth(std::max(g.width(), std::min(noetig, grenze - g.x())));
                fehlt = std::max(fehlt, noetig - g.width());
                boxen.at(i)->setGeometry(g);
            }
        }
    }

    const double knopfB = 1305;
    const double knopfH = 495;
    const Rechteck abbrechen{unterstes.rechts() - knopfB, unterstes.unten() + 0.5 * u, knopfB, knopfH};
    setzen(cmdAbbrechen, abbrechen);
    setzen(cmdSpeichern, {abbrechen.l - knopfB - u, abbrechen.o, knopfB, knopfH});

    // In the row font a caption may need more than its column: the card grows wider, both
    // columns by half of what it grows, as far as the work area reaches.
    if (fehlt > 0 && kb < W - link)
        positionieren(uneingeschraenkt, breiter + 2 * Lage::twips(fehlt + 2));
}

// ---- Box rules ----------------------------------------------------------------------------

void frmKellnerKartei::Check_MouseDown(int seiteNr, int index)
{
    QVector<QCheckBox *> &boxen = seite(seiteNr);
    if (seiteNr < 0 || seiteNr > 2 || index < 0 || index >= boxen.size() || !boxen.at(index)->isEnabled())
        return;
    const bool v = boxen.at(index)->isChecked(); // the box turns to !v after the press
    const auto setze = [&](int k, bool an) { boxen.at(k)->setChecked(an); };
    const auto frei = [&](int k, bool an) { boxen.at(k)->setEnabled(an); };
    // A gate: its dependants cleared and disabled when it goes off, enabled with `an` set.
    const auto tor = [&](int von, int bis, const QVector<int> &an) {
        for (int k = von; k <= bis; ++k) {
            setze(k, !v && an.contains(k));
            frei(k, !v);
        }
    };

    if (index == 0) {
        for (int k = 1; k < boxen.size(); ++k) {
            setze(k, v && FreigabeVorgabe[seiteNr].contains(k));
            frei(k, v);
        }
        return;
    }
    if (seiteNr == 1) {
        switch (index) {
        case 2: tor(3, 6, {3, 5, 6}); break;
        case 9: tor(10, 11, {11}); break;
        case 3: setze(4, v); break;
        case 4: setze(3, v); break;
        case 10: setze(11, v); break;
        case 11: setze(10, v); break;
        default: break;
        }
    } else if (seiteNr == 2) {
        switch (index) {
        case 2: tor(3, 7, {3, 4, 5}); break;
        case 5:
            if (!v) {
                setze(6, false);
                setze(7, false);
            }
            break;
        case 6:
            if (!v) {
                setze(5, false);
                setze(7, false);
            } else {
                setze(5, true);
            }
            break;
        case 7:
            if (!v) {
                setze(5, false);
                setze(6, false);
            }
            break;
        default: break;
        }
    }
}

// ---- Load ---------------------------------------------------------------------------------

qint64 frmKellnerKartei::bearbeiteteID() const
{
    return frmKellner::kellnerID(frmKellner::instanz()->Mitarbeiterauswahl());
}

void frmKellnerKartei::MitarbeiterBearbeitenNurPersoenlicheDatenZeigen()
{
    zeigen(false);
}

void frmKellnerKartei::MitarbeiterBearbeitenUneingeschrenktZeigen()
{
    zeigen(true);
}

void frmKellnerKartei::zeigen(bool mitRechten)
{
    m_namenAusMitarbeiter = false;
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT * FROM Kellner WHERE ID = ?"), {bearbeiteteID()});
        if (rs.leer())
            return;
        // Older rows may hold no value in a field: the card shows it empty, as a new card would.
        m_leerGeladen.clear();
        const auto lesen = [this](const Datensatz &rs, const QString &spalte) {
            const QVariant v = rs.feld(spalte);
            if (v.isNull())
                m_leerGeladen.insert(spalte);
            return v.toString();
        };
        txtNachname->setText(lesen(rs, QStringLiteral("Nachname")));
        txtVorname->setText(lesen(rs, QStringLiteral("Vorname")));
        txtStrasse->setText(lesen(rs, QStringLiteral("Straße")));
        txtOrt->setText(lesen(rs, QStringLiteral("Ort")));
        txtLand->setText(lesen(rs, QStringLiteral("Land")));
        txtTelefon->setText(lesen(rs, QStringLiteral("Telefon")));
        txtMobil->setText(lesen(rs, QStringLiteral("Mobil")));
        txtEmail->setText(lesen(rs, QStringLiteral("Email")));
        m_geladen[2] = lesen(rs, QStringLiteral("Mitarbeiter"));
        // Name fields that hold nothing (older or repaired data) do not make a person without a
        // name: the card shows the one the staff list shows, split as the installer forms it, and
        // saves it into the fields.
        m_namenAusMitarbeiter = Namen::normalisiert(txtVorname->text()).isEmpty()
                                && Namen::normalisiert(txtNachname->text()).isEmpty()
                                && !Namen::normalisiert(m_geladen[2]).isEmpty();
        if (m_namenAusMitarbeiter) {
            const int blank = m_geladen[2].indexOf(QLatin1Char(' '));
            txtVorname->setText(blank > 0 ? m_geladen[2].left(blank) : QString());
            txtNachname->setText(blank > 0 ? m_geladen[2].mid(blank + 1) : m_geladen[2]);
        }
        m_geladen[0] = txtVorname->text();
        m_geladen[1] = txtNachname->text();
        for (QLineEdit *t : {txtNachname, txtVorname, txtStrasse, txtOrt, txtLand, txtTelefon, txtMobil, txtEmail})
            Lesbarkeit::anfangZeigen(t);
        // Codes are kept as hashes: the card shows stars and keeps the hash unless retyped.
        const char *codes[2] = {"Pin1", "Pin2"};
        for (int i = 0; i < 2; ++i) {
            QLineEdit *t = i == 0 ? txtPin1 : txtPin2;
            m_code[i].hash = lesen(rs, QString::fromLatin1(codes[i]));
            m_code[i].unveraendert = true;
            t->setText(m_code[i].hash.isEmpty() ? QString() : Sterne);
        }
        if (!mitRechten)
            return;
        for (int s = 0; s < 3; ++s) {
            QVector<QCheckBox *> &boxen = seite(s);
            for (int i = 0; i < boxen.size(); ++i)
                boxen.at(i)->setChecked(rs.feld(ErsteRechtPosition[s] + i).toLongLong() != 0);
            if (boxen.at(0)->isChecked())
                for (int i = 1; i < boxen.size(); ++i)
                    boxen.at(i)->setEnabled(false);
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

// ---- Save ---------------------------------------------------------------------------------

bool frmKellnerKartei::rechtBoxAn(const QString &recht)
{
    const QStringList spalten = Datenbank::instanz().spalten(QStringLiteral("Kellner"));
    for (int s = 0; s < 3; ++s) {
        const int i = int(spalten.indexOf(recht)) - ErsteRechtPosition[s];
        if (i >= 0 && i < seite(s).size())
            return seite(s).at(i)->isChecked();
    }
    return false;
}

namespace {
QString namenBilden(const QString &vorname, const QString &nachname)
{
    if (!vorname.isEmpty() && !nachname.isEmpty())
        return vorname + QLatin1Char(' ') + nachname;
    return vorname.isEmpty() ? nachname : vorname;
}
} // namespace

QString frmKellnerKartei::gebildeterName() const
{
    return namenBilden(txtVorname->text(), txtNachname->text());
}

QString frmKellnerKartei::gespeicherterName() const
{
    return namenBilden(Namen::normalisiert(txtVorname->text()), Namen::normalisiert(txtNachname->text()));
}

bool frmKellnerKartei::namenUnveraendert() const
{
    if (KarteiModus().startsWith(QLatin1String("NeuerMitarbeiter")))
        return false;
    // Character by character: a name typed anew is a changed name, also where it reads the same
    // (a look-alike of another person's is told as his). A row without a name has none to keep.
    return txtVorname->text() == m_geladen[0] && txtNachname->text() == m_geladen[1]
           && !m_leerGeladen.contains(QStringLiteral("Mitarbeiter"));
}

bool frmKellnerKartei::nameBehalten() const
{
    return namenUnveraendert()
           || (!KarteiModus().startsWith(QLatin1String("NeuerMitarbeiter"))
               && gespeicherterName() == Namen::normalisiert(m_geladen[2]));
}

QString frmKellnerKartei::codeHash(int i) const
{
    if (m_code[i].unveraendert)
        return m_code[i].hash;
    return Codes::hash((i == 0 ? txtPin1 : txtPin2)->text());
}

void frmKellnerKartei::cmdSpeichern_Click()
{
    if (gespeicherterName().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss ein 'Vorname' oder 'Nachname' ins Feld eingegeben werden"));
        return;
    }
    if (txtPin1->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss 'Pin1' ins Feld eingegeben werden"));
        return;
    }
    if (txtPin2->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Es muss 'Pin2' ins Feld eingegeben werden"));
        return;
    }
    if (codeRegelVerletzt())
        return;
    const QString name = gespeicherterName();
    const QString modus = KarteiModus();
    const bool neu = modus.startsWith(QLatin1String("NeuerMitarbeiter"));
    const bool refused = neu ? DatensatzPrueffenNeuerMitarbeiter(name, codeHash(0), codeHash(1))
                             : DatensatzPrueffenMitarbeiterBearbeiten(name, codeHash(0), codeHash(1));
    if (refused)
        return;
    if (modus == QLatin1String("MitarbeiterBearbeitenUneingeschrenkt")) {
        try {
            const Datensatz rs = bearbeiteteZeile();
            if (!rs.leer() && !rechtBoxAn(QStringLiteral("MitarbeiterVerwaltungUneingeschrenkt"))
                && frmKellner::letzterVerwalter(rs.rowid())) {
                frmKellner::letzterVerwalterMelden();
                return;
            }
        } catch (const Laufzeitfehler &f) {
            FehlerZeigen(f);
        }
    }
    if (modus == QLatin1String("NeuerMitarbeiterUneingeschrenkt"))
        NeuerMitarbeiterUneingeschrenktSpeichern();
    else if (modus == QLatin1String("NeuerMitarbeiterNurPersoenlicheDaten"))
        NeuerMitarbeiterNurPerseonlicheDatenSpeichern();
    else if (modus == QLatin1String("MitarbeiterBearbeitenUneingeschrenkt"))
        MitarbeiterBearbeitenUneingeschrenktSpeichern();
    else if (modus == QLatin1String("MitarbeiterBearbeitenNurPersoenlicheDaten"))
        MitarbeiterBearbeitenNurPersoenlicheDatenSpeichern();
    frmKellner::instanz()->ListViewKellnerFuelen();
    accept();
}

bool frmKellnerKartei::DatensatzPrueffenNeuerMitarbeiter(const QString &VarMitarbeiterLokal,
                                                         const QString &VarPin1Lokal, const QString &VarPin2Lokal)
{
    return pruefen(false, VarMitarbeiterLokal, VarPin1Lokal, VarPin2Lokal);
}

bool frmKellnerKartei::DatensatzPrueffenMitarbeiterBearbeiten(const QString &VarMitarbeiterLokal,
                                                              const QString &VarPin1Lokal, const QString &VarPin2Lokal)
{
    return pruefen(true, VarMitarbeiterLokal, VarPin1Lokal, VarPin2Lokal);
}

QString frmKellnerKartei::vergeben(int pin, bool bearbeiten)
{
    return QStringLiteral("Eintrag von Pin%1 ist nicht erlaubt").arg(pin)
           + (bearbeiten ? QStringLiteral(". Bitte geben Sie erneut ein anderes Pin ein.") : QString());
}

bool frmKellnerKartei::codeRegelVerletzt()
{
    // A kept code was taken when it was typed; only a typed one is held to the rule.
    const QString getippt[2] = {m_code[0].unveraendert ? QString() : txtPin1->text(),
                                m_code[1].unveraendert ? QString() : txtPin2->text()};
    const bool bearbeiten = !KarteiModus().startsWith(QLatin1String("NeuerMitarbeiter"));
    const QString form = QStringLiteral("Pin%1 darf nur aus den Ziffern 0 bis 9 bestehen, höchstens %2 Stellen.");
    QString meldung;
    switch (Codes::regel(getippt[0], getippt[1], Codes::istMastercode)) {
    case Codes::Verstoss::Keiner:
        // A typed code against the kept other one: the typed one is refused.
        if ((getippt[0].isEmpty() && getippt[1].isEmpty()) || codeHash(0) != codeHash(1))
            return false;
        meldung = vergeben(getippt[1].isEmpty() ? 1 : 2, bearbeiten);
        break;
    case Codes::Verstoss::Pin1Form: meldung = form.arg(1).arg(Codes::MaxStellen); break;
    case Codes::Verstoss::Pin2Form: meldung = form.arg(2).arg(Codes::MaxStellen); break;
    // Told as any code taken: the card does not say which code the master code is.
    case Codes::Verstoss::Pin1IstMastercode: meldung = vergeben(1, bearbeiten); break;
    case Codes::Verstoss::Pin2GleichPin1: meldung = vergeben(2, bearbeiten); break;
    }
    Meldung::hinweis(meldung);
    return true;
}

bool frmKellnerKartei::pruefen(bool bearbeiten, const QString &name, const QString &pin1, const QString &pin2)
{
    const qint64 eigene = bearbeiten ? bearbeiteteID() : 0;
    const QString pin1Vergeben = vergeben(1, bearbeiten);
    const QString pin2Vergeben = vergeben(2, bearbeiten);
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT Mitarbeiter, Pin1, Pin2, AdminKey, ID FROM Kellner ORDER BY rowid"));
        // Codes compare exactly, names as German readers read them (Namen); an absent value
        // never matches.
        const auto gleich = [&](int z, int spalte, const QString &wert) {
            const QVariant v = rs.wert(z, spalte);
            if (v.isNull() || wert.isEmpty())
                return false;
            return spalte == 0 ? Namen::gleich(v.toString(), wert) : v.toString() == wert;
        };
        // A sign-in code is looked up among the first codes and the admin keys: a first code
        // that is another's code or the master code would sign in somebody else. The second
        // codes are kept apart from the first codes from both sides. The edited employee is
        // his row, not his name: another row whose name reads the same is another employee,
        // and one who keeps his name, alike to another's in older data, may keep it; a name
        // changed into one that reads as another's would make the two one person.
        const bool behalten = bearbeiten && namenUnveraendert();
        for (int z = 0; z < rs.anzahl(); ++z) {
            if (bearbeiten && rs.wert(z, 4).toLongLong() == eigene)
                continue;
            QString meldung;
            if (!behalten && gleich(z, 0, name))
                meldung = QStringLiteral("Dieser Mitarbeiter existiert bereits");
            else if (gleich(z, 1, pin1) || gleich(z, 2, pin1) || gleich(z, 3, pin1))
                meldung = pin1Vergeben;
            else if (gleich(z, 2, pin2) || gleich(z, 1, pin2))
                meldung = pin2Vergeben;
            if (!meldung.isEmpty()) {
                Meldung::hinweis(meldung);
                return true;
            }
        }
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return false;
    }
    return false;
}

void frmKellnerKartei::MitarbeiterBearbeitenNurPersoenlicheDatenSpeichern()
{
    schreiben(false, false);
}

void frmKellnerKartei::MitarbeiterBearbeitenUneingeschrenktSpeichern()
{
    schreiben(false, true);
}

void frmKellnerKartei::NeuerMitarbeiterUneingeschrenktSpeichern()
{
    schreiben(true, true);
}

void frmKellnerKartei::NeuerMitarbeiterNurPerseonlicheDatenSpeichern()
{
    schreiben(true, false);
}

Datensatz frmKellnerKartei::bearbeiteteZeile() const
{
    return Datenbank::instanz().tabelle(QStringLiteral("Kellner"), QStringLiteral("ID = ?"), {bearbeiteteID()});
}

void frmKellnerKartei::schreiben(bool neu, bool uneingeschraenkt)
{
    try {
        Datensatz rs = neu ? Datenbank::instanz().tabelle(QStringLiteral("Kellner"), QStringLiteral("0"))
                           : bearbeiteteZeile();
        if (neu) {
            rs.neu();
            for (int position = 1; position <= 13; ++position)
                rs.setzen(position, QString(QLatin1String("")));
        } else if (rs.leer()) {
            return;
        }
        // The personal-data card of an edit keeps the name. Names are stored as they read; one
        // that reads as stored stays as stored, so its person stays the one of his lines, tables
        // and bills.
        if ((neu || uneingeschraenkt) && !nameBehalten())
            rs.setzen(QStringLiteral("Mitarbeiter"), gespeicherterName());
        if (!namenUnveraendert() || m_namenAusMitarbeiter) {
            rs.setzen(QStringLiteral("Nachname"), Namen::normalisiert(txtNachname->text()));
            rs.setzen(QStringLiteral("Vorname"), Namen::normalisiert(txtVorname->text()));
        } else {
            // Kept as stored; a field that held no value gets the empty text the card showed.
            for (const QString &spalte : {QStringLiteral("Nachname"), QStringLiteral("Vorname")})
                if (m_leerGeladen.contains(spalte))
                    rs.setzen(spalte, QString(QLatin1String("")));
        }
        rs.setzen(QStringLiteral("Straße"), txtStrasse->text());
        rs.setzen(QStringLiteral("Ort"), txtOrt->text());
        rs.setzen(QStringLiteral("Land"), txtLand->text());
        rs.setzen(QStringLiteral("Telefon"), txtTelefon->text());
        rs.setzen(QStringLiteral("Mobil"), txtMobil->text());
        rs.setzen(QStringLiteral("Email"), txtEmail->text());
        rs.setzen(QStringLiteral("Pin1"), codeHash(0));
        rs.setzen(QStringLiteral("Pin2"), codeHash(1));
        if (neu || uneingeschraenkt)
            for (int s = 0; s < 3; ++s)
                for (int i = 0; i < seite(s).size(); ++i)
                    rs.setzen(ErsteRechtPosition[s] + i, seite(s).at(i)->isChecked() ? 1 : 0);
        if (neu && !uneingeschraenkt)
            for (const char *recht : PersoenlicheRechte)
                rs.setzen(QString::fromLatin1(recht), 1);
        rs.speichern();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmKellnerKartei::MitarbeiterLoeschen()
{
    try {
        Datensatz rs = bearbeiteteZeile();
        if (rs.leer())
            return;
        if (frmKellner::letzterVerwalter(rs.rowid())) {
            frmKellner::letzterVerwalterMelden();
            return;
        }
        rs.loeschen();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}
