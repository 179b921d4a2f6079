/*
 * A modal dialog that puts a dish of the menu on one choice key: one of the five slots, SP1 to
 * SP5, of an ArtikelTasten row in the current article group. Which row, slot and group it edits
 * comes from the loaded frmDirektwahltasteVerwaltung page through Wertuebergeben. A PLU typed on
 * the left looks up the dish. The arrow copies the PLU across and proposes a caption that stands
 * whole among the group's other keys and tells the dish apart from the rest of the menu. Each
 * change of caption, PLU or colour lays out the whole group grid again, redraws the preview and
 * writes a verdict below; Speichern writes the slot and has the page refresh its keys.
 */
#include "keyadmin/frmArtikelgruppetaste.h"

#include "common/Datenbank.h"
#include "common/Farben.h"
#include "common/Hauptfenster.h"
#include "common/Lage.h"
#include "common/Masse.h"
#include "common/Meldung.h"
#include "common/Steuerelemente.h"
#include "keyadmin/Farbwahl.h"
#include "keyadmin/frmDirektwahltasteVerwaltung.h"
#include "keyadmin/frmSpeisekarteSuchen.h"
#include "order/Tastenraster.h"
#include "common/Lesbarkeit.h"
#include "common/Umbruchknopf.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

using namespace Steuerelemente;

namespace {

// Background of the display-only fields, as an OLE colour value for Farben::ole.
constexpr qint64 Anzeigefeld = 0x80000011;
// The colour the chooser opens on, whatever colour the key has now.
constexpr qint64 Vorgabefarbe = 0x80C0FF;

// Labels, fields and keys at the row font, each a grid row high.
QFont dialogSchrift(bool fett = false)
{
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setPointSizeF(8.25);
    schrift.setBold(fett);
    return Lesbarkeit::mindestens(schrift);
}

QGroupBox *rahmenMitTitel(QWidget *eltern, const QString &name, const QString &titel)
{
    auto *f = neu<QGroupBox>(eltern, name);
    f->setTitle(titel);
    f->setFont(dialogSchrift(true));
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, Farben::ole(0x00C00000));
    f->setPalette(p);
    return f;
}

QLabel *beschriftung(QWidget *eltern, const QString &text)
{
    auto *l = new QLabel(text, eltern);
    l->setFont(dialogSchrift());
    // A label at least one grid row high lines up with the field beside it.
    l->setMinimumHeight(Steuerelemente::zeilenhoehe());
    return l;
}

// A display-only field: disabled, so it takes neither the focus nor typing.
void nurAnzeige(QLineEdit *f, qint64 hintergrund, const QColor &text)
{
    // A disabled field is drawn with the Disabled colour group, so all three groups get the same
    // colours and the field looks alike in every state.
    f->setEnabled(false);
    QPalette p = f->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, Farben::ole(hintergrund));
        p.setColor(g, QPalette::Text, text);
    }
    f->setPalette(p);
}

QLineEdit *feld(QWidget *eltern, const QString &name, int breite)
{
    auto *f = neu<QLineEdit>(eltern, name);
    f->setFont(dialogSchrift());
    f->setMinimumSize(breite, Steuerelemente::zeilenhoehe() + 2);
    Lesbarkeit::anfangZeigen(f);
    return f;
}

QPushButton *knopf(QWidget *eltern, const QString &name, const QString &text)
{
    auto *k = neu<QPushButton>(eltern, name);
    beschriften(k, text);
    k->setFont(dialogSchrift());
    k->setMinimumSize(Masse::px(1200), std::max(Masse::px(600), Steuerelemente::zeilenhoehe() + 2));
    k->setAutoDefault(false); // no button answers Enter by itself
    return k;
}

// An article key of the order screen at 1024x768: its colour, its number in the corner and its
// caption as the grid sets it there.
class Tastenvorschau : public QWidget
{
public:
    // Its size is fixed to the smallest key of the order grid, so the preview shows the tightest
    // room the caption will get.
    explicit Tastenvorschau(QWidget *eltern) : QWidget(eltern)
    {
        setObjectName(QStringLiteral("Vorschau"));
        setFixedSize(Tastenraster::kleinsteTaste());
        // The grid's font, not the bold one of the frame around it.
        setFont(Tastenraster::rasterSchrift());
    }

    // The caption is not laid out here: the caller passes the Satz the grid computed, so the
    // preview shows the same layout. update only schedules a repaint.
    void zeigen(const QString &text, const QString &plu, const QColor &farbe, const Beschriftung::Satz &satz)
    {
        m_text = text;
        m_plu = plu;
        m_farbe = farbe;
        m_satz = satz;
        update();
    }

    const Beschriftung::Satz &satz() const { return m_satz; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Painted in layers: the key colour, a grey one-pixel frame, the PLU in the top left box,
        // then the caption lines. The text colour comes from Farben::schriftAuf for the key
        // colour.
        p.fillRect(rect(), m_farbe);
        p.setPen(QColor(0xa0, 0xa0, 0xa0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const QColor schrift = Farben::schriftAuf(m_farbe);
        if (!m_plu.isEmpty()) {
            QFont f(QStringLiteral("Tahoma"));
            f.setPointSizeF(8.25);
            f.setBold(true);
            p.setFont(f);
            p.setPen(schrift);
            const int ab = Lage::pixel(50);
            // The number is drawn with a leading blank, left-aligned and vertically centred, in a
            // box as wide as Tastenraster::pluBreite gives for it.
            p.drawText(QRect(ab, ab, Tastenraster::pluBreite(m_plu), Lage::pixel(195)), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral(" ") + m_plu);
        }
        p.setPen(schrift);
        // Lines go where the Satz placed them within the key's text area; where the Satz holds no
        // places, they are centred.
        Beschriftung::zeichnen(&p, m_satz, Tastenraster::tastenFlaeche(rect()));
    }

private:
    QString m_text, m_plu;
    QColor m_farbe;
    Beschriftung::Satz m_satz;
};

} // namespace

// The category's default threshold is warning, so the qCInfo lines of this dialog appear only once
// the category is enabled for info messages.
Q_LOGGING_CATEGORY(tastenLog, "pelde.tasten", QtWarningMsg)

namespace {

const QString Ganz = QStringLiteral("Steht ganz auf der Taste.");
const QString NichtGanz = QStringLiteral("Passt nicht ganz auf die Taste: \u201E\u2026\u201C steht für das Weggelassene.");
const QString KeinVorschlag = QStringLiteral(
    "Kein kürzerer Text steht ganz auf der Taste, der noch sagt, was serviert wird und was das Gericht von den "
    "anderen der Speisekarte unterscheidet: bitte kürzen Sie den Namen selbst.");
// It starts with a blank because it is only ever appended to one of the three verdicts above.
const QString KeinPlatz = QStringLiteral(" Für das Gericht selbst ist kein Platz: die Taste zeigt nur, was sie von den "
                                         "anderen Tasten unterscheidet.");

// The tail of a warning sentence, placed after "Achtung, ", with the other key's shown caption and
// its row, column and PLU.
QString gleichWie(const QString &taste, int reihe, int spalte, const QString &plu)
{
    return QStringLiteral("liest sich wie Taste \u201E%1\u201C (Reihe %2, Spalte %3, PLU %4)")
        .arg(taste)
        .arg(reihe)
        .arg(spalte)
        .arg(plu);
}

} // namespace

// An empty caption counts as whole. Otherwise a caption that fits gives Ganz. One that does not
// fit while it is still the full name kept when no proposal stood whole gives KeinVorschlag, and
// any other gives NichtGanz. KeinPlatz is added when the layout dropped the dish's word, or when
// the caption as shown on one line does not name the dish.
QString frmArtikelgruppetaste::befund(const Beschriftung::Satz &satz, const QString &text, const QString &gericht,
                                      bool ohneVorschlag)
{
    if (text.simplified().isEmpty())
        return Ganz;
    QString m = satz.passt ? Ganz : ohneVorschlag ? KeinVorschlag : NichtGanz;
    if (satz.ohneGericht || !Beschriftung::nenntGericht(gericht, Beschriftung::einzeilig(satz)))
        m += KeinPlatz;
    return m;
}

// Reads all five slots of every ArtikelTasten row in the current group, in ID order. Columns come
// in pairs: slot c reads its text at index 2c-1 and its PLU at 2c, so slot 3 reads SP3 at 5 and
// SP3PLU at 6. reihe is the 1-based position in that order, not the ID.
frmArtikelgruppetaste::Raster frmArtikelgruppetaste::raster() const
{
    Raster r;
    if (frmDirektwahltasteVerwaltung::geladen()) {
        const frmDirektwahltasteVerwaltung *seite = frmDirektwahltasteVerwaltung::instanz();
        const QVariant wg = seite->Wertuebergeben(QStringLiteral("VarWarengruppeAktuell"));
        const qint64 id = seite->Wertuebergeben(QStringLiteral("VarIDAktuell")).toLongLong();
        const int spalte = seite->Wertuebergeben(QStringLiteral("VarSpalteAktuell")).toInt();
        try {
            const Datensatz rs = Datenbank::instanz().abfrage(
                QStringLiteral("SELECT ID, SP1, SP1PLU, SP2, SP2PLU, SP3, SP3PLU, SP4, SP4PLU, SP5, SP5PLU "
                               "FROM ArtikelTasten WHERE WG = ? ORDER BY ID"),
                {wg});
            for (int z = 0; z < rs.anzahl(); ++z)
                for (int c = 1; c <= 5; ++c) {
                    if (rs.wert(z, 0).toLongLong() == id && c == spalte)
                        r.eigene = r.tasten.size();
                    r.tasten.append({rs.wert(z, 2 * c - 1).toString(), rs.wert(z, 2 * c).toString(), z + 1, c});
                }
        } catch (const Laufzeitfehler &f) {
            FehlerZeigen(f);
        }
    }
    // The page may not be loaded, the database may fail, or the edited slot may not be among the
    // rows. In each case a blank key is added as the key's own, so callers can always index tasten
    // with eigene.
    if (r.eigene < 0) {
        r.eigene = r.tasten.size();
        r.tasten.append(Nachbar{});
    }
    return r;
}

frmArtikelgruppetaste::frmArtikelgruppetaste(QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmArtikelgruppetaste"));
    setWindowTitle(QStringLiteral("Wahltaste"));
    setModal(true);
    setFont(dialogSchrift());
    const int feldBreite = Masse::px(2500);

    FrameSpeisekarte = rahmenMitTitel(this, QStringLiteral("FrameSpeisekarte"), QStringLiteral("Speisekarte"));
    auto *links = new QGridLayout(FrameSpeisekarte);
    links->addWidget(beschriftung(FrameSpeisekarte, QStringLiteral("PLU")), 0, 0);
    txtPLUSpeisekarte = feld(FrameSpeisekarte, QStringLiteral("txtPLUSpeisekarte"), feldBreite);
    links->addWidget(txtPLUSpeisekarte, 0, 1);
    links->addWidget(beschriftung(FrameSpeisekarte, QStringLiteral("Gericht")), 1, 0);
    txtGerichtSpeisekarte = feld(FrameSpeisekarte, QStringLiteral("txtGerichtSpeisekarte"), feldBreite);
    // The dish field is filled only by the PLU lookup.
    nurAnzeige(txtGerichtSpeisekarte, Anzeigefeld, Qt::white);
    links->addWidget(txtGerichtSpeisekarte, 1, 1);
    links->setRowStretch(2, 1);

    cmdPfeil = knopf(this, QStringLiteral("cmdPfeil"), QStringLiteral("=>"));
    schrift(cmdPfeil, QStringLiteral("Arial"), 20.25);
    cmdPfeil->setMinimumSize(Masse::px(735), Masse::px(615));
    cmdPfeil->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    FrameWahltaste = rahmenMitTitel(this, QStringLiteral("FrameWahltaste"), QStringLiteral("Wahltaste"));
    auto *rechts = new QGridLayout(FrameWahltaste);
    rechts->addWidget(beschriftung(FrameWahltaste, QStringLiteral("Text der Haupttaste")), 0, 0);
    txtderHaupttasteWahltaste = feld(FrameWahltaste, QStringLiteral("txtderHaupttasteWahltaste"), feldBreite);
    // The main key's text and the PLU are display-only; the PLU reaches the key's field only
    // through the arrow button.
    nurAnzeige(txtderHaupttasteWahltaste, Anzeigefeld, Qt::white);
    rechts->addWidget(txtderHaupttasteWahltaste, 0, 1, 1, 2);
    rechts->addWidget(beschriftung(FrameWahltaste, QStringLiteral("PLU")), 1, 0);
    txtPLUWahltaste = feld(FrameWahltaste, QStringLiteral("txtPLUWahltaste"), feldBreite);
    nurAnzeige(txtPLUWahltaste, Anzeigefeld, Qt::white);
    rechts->addWidget(txtPLUWahltaste, 1, 1, 1, 2);
    rechts->addWidget(beschriftung(FrameWahltaste, QStringLiteral("Text der Wahltaste")), 2, 0);
    txtGerichtWahltaste = feld(FrameWahltaste, QStringLiteral("txtGerichtWahltaste"), feldBreite);
    rechts->addWidget(txtGerichtWahltaste, 2, 1, 1, 2);
    rechts->addWidget(beschriftung(FrameWahltaste, QStringLiteral("Hintergrundfarbe")), 3, 0);
    // Built without feld: its look comes from farbeSetzen, which shows the chosen colour as its
    // background.
    txtFarbe = neu<QLineEdit>(FrameWahltaste, QStringLiteral("txtFarbe"));
    txtFarbe->setMinimumSize(Masse::px(1140), Steuerelemente::zeilenhoehe() + 2);
    rechts->addWidget(txtFarbe, 3, 1);
    cmdFarbe = knopf(FrameWahltaste, QStringLiteral("cmdFarbe"), QStringLiteral("Farbe"));
    cmdFarbe->setMinimumWidth(Masse::px(675));
    rechts->addWidget(cmdFarbe, 3, 2);
    rechts->addWidget(beschriftung(FrameWahltaste, QStringLiteral("Auf der Taste")), 4, 0, Qt::AlignTop);
    // Kept as a plain widget pointer; VorschauZeigen and vorschauSatz cast it back, which holds
    // because it is always this Tastenvorschau.
    auto *vorschau = new Tastenvorschau(FrameWahltaste);
    Vorschau = vorschau;
    rechts->addWidget(Vorschau, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    rechts->setColumnStretch(2, 1);

    cmdSuchen = knopf(this, QStringLiteral("cmdSuchen"), QStringLiteral("Suchen"));
    cmdLoeschen = knopf(this, QStringLiteral("cmdLoeschen"), QStringLiteral("Löschen"));
    cmdSpeichern = knopf(this, QStringLiteral("cmdSpeichern"), QStringLiteral("Speichern"));
    cmdBeenden = knopf(this, QStringLiteral("cmdBeenden"), QStringLiteral("Beenden"));

    auto *oben = new QHBoxLayout;
    oben->addWidget(FrameSpeisekarte, 0, Qt::AlignTop);
    oben->addWidget(cmdPfeil, 0, Qt::AlignVCenter);
    oben->addWidget(FrameWahltaste, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    for (QPushButton *k : {cmdSuchen, cmdLoeschen, cmdSpeichern, cmdBeenden})
        unten->addWidget(k);
    // The verdict below both frames, as wide as the dialog.
    lblPasst = beschriftung(this, QString());
    lblPasst->setObjectName(QStringLiteral("lblPasst"));
    lblPasst->setWordWrap(true);
    lblPasst->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addWidget(lblPasst);
    ganz->addLayout(unten);
    // The dialog takes its size hint as a fixed size, so the fixed size given to the label below
    // decides the dialog's height.
    ganz->setSizeConstraint(QLayout::SetFixedSize);
    // Room for the longest verdict, kept whatever it says: the dialog never grows under a finger
    // and its buttons stay where they are.
    {
        // The label gets the width of the layout's contents and the height of the longest verdict
        // there can be. That verdict is each opening with KeinPlatz and a look-alike warning,
        // naming a key whose caption is laid out from 60 repeats of a wide word on the smallest
        // key, with row 9999 and an eight-digit PLU. One more line of height is added as spare.
        const QMargins rand = ganz->contentsMargins();
        const int breite = ganz->sizeHint().width() - rand.left() - rand.right();
        const QString taste = Beschriftung::einzeilig(Beschriftung::setzen(
            QStringLiteral("Wmwmwm ").repeated(60), Tastenraster::rasterSchrift(), Tastenraster::kleinsterPlatz()));
        int hoehe = 0;
        for (const QString &anfang : {Ganz, NichtGanz, KeinVorschlag}) {
            lblPasst->setText(anfang + KeinPlatz + QStringLiteral(" Achtung, ")
                              + gleichWie(taste, 9999, 5, QStringLiteral("99999999")) + QLatin1Char('.'));
            hoehe = std::max(hoehe, lblPasst->heightForWidth(breite));
        }
        lblPasst->clear();
        lblPasst->setFixedSize(breite, hoehe + QFontMetrics(lblPasst->font()).height());
    }
    // The colour field and preview start with the default button colour; Vorschau already exists,
    // so this also draws the preview once.
    farbeSetzen(Farben::Schaltflaeche);

    // Each keystroke in the PLU field looks the dish up again.
    connect(txtPLUSpeisekarte, &QLineEdit::textChanged, this, [this] { PLUDatenbankAbfrage(); });
    // The key's PLU field is changed only by code, but each such change still redraws the preview
    // and verdict.
    connect(txtGerichtWahltaste, &QLineEdit::textChanged, this, &frmArtikelgruppetaste::VorschauZeigen);
    connect(txtPLUWahltaste, &QLineEdit::textChanged, this, &frmArtikelgruppetaste::VorschauZeigen);
    connect(cmdPfeil, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdPfeil_Click);
    connect(cmdFarbe, &QPushButton::clicked, this, &frmArtikelgruppetaste::HintergrundfarbeAuswaehlen);
    connect(cmdLoeschen, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdLoeschen_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdSpeichern_Click);
    connect(cmdSuchen, &QPushButton::clicked, this, &frmArtikelgruppetaste::cmdSuchen_Click);
    // Beenden closes without saving.
    connect(cmdBeenden, &QPushButton::clicked, this, &QDialog::reject);
    VorschauZeigen();

    // Loading: the page's hover overlay goes, the dialog sits centred over the work area.
    if (frmDirektwahltasteVerwaltung::geladen())
        frmDirektwahltasteVerwaltung::instanz()->MSHFlexGrid1->hide();
    adjustSize();
    const Hauptfenster *m = Hauptfenster::instanz();
    // The dialog is centred horizontally over the main window's width less the navigation,
    // computed in twips and turned into pixels. Without the main window, a 1024-pixel client is
    // assumed. A negative left edge is clamped to 0, and the top is fixed.
    const double clientBreite = m ? m->ScaleWidth() : Lage::twips(1024);
    const double linkBreite = Hauptfenster::navigationsBreite();
    move(std::max(0, Masse::px((clientBreite - linkBreite - Lage::twips(width())) / 2)), Masse::px(200));
    // The arrow follows the PLU field in the tab order.
    setTabOrder(txtPLUSpeisekarte, cmdPfeil);
    txtPLUSpeisekarte->setFocus();
}

// Called on every change, so the group's keys are read from the database each time. Only the
// edited slot takes the fields' values before the whole grid is laid out, so its Satz is the one
// the order screen will give it among those neighbours.
void frmArtikelgruppetaste::VorschauZeigen()
{
    auto *v = static_cast<Tastenvorschau *>(Vorschau);
    const QString text = txtGerichtWahltaste->text();
    const QString plu = txtPLUWahltaste->text();
    // The key in its grid, laid out as the order screen lays out that grid once the key is saved.
    const Raster r = raster();
    QStringList texte, plus;
    for (const Nachbar &n : r.tasten) {
        texte << n.text;
        plus << n.plu;
    }
    texte[r.eigene] = text;
    plus[r.eigene] = plu;
    const QVector<Beschriftung::Satz> saetze = Tastenraster::aufKleinstenTasten(texte, plus);
    const Beschriftung::Satz &satz = saetze.at(r.eigene);
    v->zeigen(text, plu, Farben::ole(m_farbe), satz);
    // An empty caption is never flagged: it counts as whole and skips both the dish lookup and the
    // look-alike search.
    const bool leer = text.simplified().isEmpty();
    const bool ganz = leer || satz.passt;
    // The dish the key books, where its number names one: does the key name it?
    QString gericht;
    // Takes the first dish row for the PLU in rowid order. A database error here is only logged,
    // so no message box appears while typing.
    if (!leer && !plu.isEmpty()) {
        try {
            const Datensatz rs = Datenbank::instanz().abfrage(
                QStringLiteral("SELECT Gericht FROM Artikelgruppe WHERE PLU = ? ORDER BY rowid"), {plu});
            if (!rs.leer())
                gericht = rs.wert(0, 0).toString();
        } catch (const Laufzeitfehler &f) {
            qCWarning(tastenLog).noquote() << f.text();
        }
    }
    // KeinVorschlag applies only while the caption is still exactly the name remembered when no
    // proposal stood whole; any edit of it turns the verdict into NichtGanz.
    QString meldung = befund(satz, text, gericht, !m_ohneVorschlag.isEmpty() && text == m_ohneVorschlag);
    // Two keys that read alike on the order screen: named before the key is saved.
    bool gleich = false;
    // Compares how the captions read (lines joined, lower case), not their text. Empty keys and
    // the edited one are skipped, and only the first match is named.
    if (!leer) {
        const QString liest = Beschriftung::gelesen(satz);
        for (qsizetype i = 0; i < saetze.size(); ++i) {
            const Nachbar &n = r.tasten.at(i);
            if (i == r.eigene || n.text.simplified().isEmpty() || Beschriftung::gelesen(saetze.at(i)) != liest)
                continue;
            const QString wie = gleichWie(Beschriftung::einzeilig(saetze.at(i)), n.reihe, n.spalte, n.plu);
            meldung += QStringLiteral(" Achtung, ") + wie + QLatin1Char('.');
            qCInfo(tastenLog).noquote() << QStringLiteral("Wahltaste \u201E%1\u201C %2").arg(text, wie);
            gleich = true;
            break;
        }
    }
    if (!leer) {
        qCInfo(tastenLog).noquote()
            << QStringLiteral("Wahltaste \u201E%1\u201C zeigt \u201E%2\u201C").arg(text, Beschriftung::einzeilig(satz));
        qCInfo(tastenLog).noquote() << QStringLiteral("Wahltaste \u201E%1\u201C: %2").arg(text, meldung);
    }
    lblPasst->setText(meldung);
    QPalette p = lblPasst->palette();
    // Black for a caption that stands whole and reads like no other key, dark red otherwise.
    p.setColor(QPalette::WindowText, ganz && !gleich ? QColor(Qt::black) : QColor(0xa0, 0, 0));
    lblPasst->setPalette(p);
}

Beschriftung::Satz frmArtikelgruppetaste::vorschauSatz() const
{
    return static_cast<const Tastenvorschau *>(Vorschau)->satz();
}

void frmArtikelgruppetaste::farbeSetzen(qint64 ole)
{
    m_farbe = ole;
    nurAnzeige(txtFarbe, ole, Qt::black);
    // Guards the call made before the preview exists; after that, each colour change redraws the
    // preview and verdict.
    if (Vorschau)
        VorschauZeigen();
}

// Three answers: true, with the first dish for the PLU in rowid order written to the dish field;
// false, with a not-found text written there; nothing after a database error, whose message has
// already been shown.
std::optional<bool> frmArtikelgruppetaste::PLUDatenbankAbfrage()
{
    try {
        const Datensatz rs = Datenbank::instanz().abfrage(
            QStringLiteral("SELECT PLU, Gericht FROM Artikelgruppe WHERE PLU = ? ORDER BY rowid"),
            {txtPLUSpeisekarte->text()});
        if (rs.leer()) {
            txtGerichtSpeisekarte->setText(QStringLiteral("PLU ='") + txtPLUSpeisekarte->text()
                                           + QStringLiteral("' ist nicht vorhanden"));
            return false;
        }
        txtGerichtSpeisekarte->setText(rs.text(QStringLiteral("Gericht")));
        txtGerichtSpeisekarte->setCursorPosition(0);
        return true;
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
        return std::nullopt;
    }
}

void frmArtikelgruppetaste::cmdPfeil_Click()
{
    if (txtPLUSpeisekarte->text().isEmpty()) {
        Meldung::hinweis(QStringLiteral("Das Feld 'PLU' ist Leer. Bitte wähllen Sie ein Gericht aus!"));
        return;
    }
    // After a database error its message was already shown, so the arrow simply stops.
    const std::optional<bool> gefunden = PLUDatenbankAbfrage();
    if (!gefunden)
        return;
    if (*gefunden) {
        txtPLUWahltaste->setText(txtPLUSpeisekarte->text());
        // The dish's name where it stands whole on the key, else a shorter caption that does.
        // It names what tells the dish from the other keys of the main key and from every other
        // dish of the menu, which may get its key only later, on any page; and in the grid of the
        // main key it stands whole and reads like no other key.
        const Raster r = raster();
        QStringList texte, plus, gerichte;
        for (const Nachbar &n : r.tasten) {
            texte << n.text;
            plus << n.plu;
        }
        // Only the PLU of the edited slot is replaced; its text stays as stored, and the proposal
        // is made for that slot.
        plus[r.eigene] = txtPLUWahltaste->text();
        try {
            const Datensatz rs = Datenbank::instanz().abfrage(
                QStringLiteral("SELECT Gericht FROM Artikelgruppe WHERE PLU <> ? ORDER BY rowid"), {txtPLUWahltaste->text()});
            // The other dishes of the whole menu, not only those on keys, with blank and repeated
            // names left out.
            QSet<QString> schon;
            for (int z = 0; z < rs.anzahl(); ++z)
                if (const QString g = rs.wert(z, 0).toString(); !g.simplified().isEmpty() && !schon.contains(g)) {
                    schon.insert(g);
                    gerichte << g;
                }
        } catch (const Laufzeitfehler &f) {
            FehlerZeigen(f);
            return;
        }
        const QString name = txtGerichtSpeisekarte->text();
        const QString v = Tastenraster::vorschlagImRaster(name, texte, plus, r.eigene, gerichte);
        // None stands whole: the whole name, and the dialog says why it offers nothing shorter.
        m_ohneVorschlag = v.isEmpty() ? name : QString();
        const QString neu = v.isEmpty() ? name : v;
        // setText with the same text emits no textChanged, and m_ohneVorschlag may just have
        // changed, so the verdict is redrawn by hand.
        if (neu == txtGerichtWahltaste->text())
            VorschauZeigen();
        txtGerichtWahltaste->setText(neu);
        // The cursor goes to the start, so a long caption shows its beginning.
        txtGerichtWahltaste->setCursorPosition(0);
    } else {
        Meldung::hinweis(
            QStringLiteral("Dieser 'PLU' ist nicht vorhanden. Bitte erstellen Sie zuerst eine neue PLU-Nummer!"));
    }
}

void frmArtikelgruppetaste::HintergrundfarbeAuswaehlen()
{
    // A cancelled chooser leaves the colour as it was.
    if (const std::optional<qint64> f = Farbwahl::waehlen(Vorgabefarbe, this))
        farbeSetzen(*f);
}

void frmArtikelgruppetaste::cmdLoeschen_Click()
{
    // Only the fields are cleared; the stored key keeps its dish until Speichern writes the empty
    // fields.
    txtGerichtWahltaste->clear();
    txtPLUWahltaste->clear();
    farbeSetzen(Farben::Schaltflaeche);
}

// Opens the ArtikelTasten row with this ID and writes the three columns of the slot: spalte 3
// writes SP3, SP3PLU and SP3Farbe. The colour is stored as a signed 32-bit value through
// speicherwert. A database error is shown and not passed on, so the caller goes on refreshing the
// page.
void frmArtikelgruppetaste::Datenbankaktualisieren(const QVariant &VarlokalID, const QVariant &VarLokalSpalte,
                                                   const QVariant &VarLokalGericht, const QVariant &VarLokalPLU,
                                                   const QVariant &VarLokalFarbe)
{
    try {
        Datensatz rs = Datenbank::instanz().tabelle(QStringLiteral("ArtikelTasten"), QStringLiteral("ID = ?"),
                                                    {VarlokalID.toLongLong()});
        const QString sp = QStringLiteral("SP") + VarLokalSpalte.toString();
        rs.setzen(sp, VarLokalGericht.toString());
        rs.setzen(sp + QStringLiteral("PLU"), VarLokalPLU.toString());
        rs.setzen(sp + QStringLiteral("Farbe"), Farbwahl::speicherwert(VarLokalFarbe.toLongLong()));
        rs.speichern();
    } catch (const Laufzeitfehler &f) {
        FehlerZeigen(f);
    }
}

void frmArtikelgruppetaste::cmdSpeichern_Click()
{
    frmDirektwahltasteVerwaltung *seite = frmDirektwahltasteVerwaltung::instanz();
    const QVariant id = seite->Wertuebergeben(QStringLiteral("VarIDAktuell"));
    const QVariant spalte = seite->Wertuebergeben(QStringLiteral("VarSpalteAktuell"));
    const QVariant wg = seite->Wertuebergeben(QStringLiteral("VarWarengruppeAktuell"));
    // Saved with the colour held in m_farbe, not the text of the colour field.
    Datenbankaktualisieren(id, spalte, txtGerichtWahltaste->text(), txtPLUWahltaste->text(), m_farbe);
    // The page redraws the group's keys from what was just written.
    seite->WahltastenAktualisieren(wg);
    // What the key shows now, among its saved neighbours.
    VorschauZeigen();
}

void frmArtikelgruppetaste::cmdSuchen_Click()
{
    // Runs the menu search as a modal child of this dialog.
    frmSpeisekarteSuchen d(this);
    d.exec();
}
