#pragma once

#include "common/Umbruchknopf.h"

#include <QDialog>
#include <QVector>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The key dialog: text, PLU and colour of one article key of the key layout page.
class frmArtikelgruppetaste : public QDialog
{
    Q_OBJECT
public:
    explicit frmArtikelgruppetaste(QWidget *eltern = nullptr);

    QGroupBox *FrameSpeisekarte = nullptr;
    QLineEdit *txtPLUSpeisekarte = nullptr;
    QLineEdit *txtGerichtSpeisekarte = nullptr;
    QGroupBox *FrameWahltaste = nullptr;
    QLineEdit *txtderHaupttasteWahltaste = nullptr;
    QLineEdit *txtPLUWahltaste = nullptr;
    QLineEdit *txtGerichtWahltaste = nullptr;
    QLineEdit *txtFarbe = nullptr;
    QPushButton *cmdPfeil = nullptr;
    QPushButton *cmdFarbe = nullptr;
    QPushButton *cmdSuchen = nullptr;
    QPushButton *cmdLoeschen = nullptr;
    QPushButton *cmdSpeichern = nullptr;
    QPushButton *cmdBeenden = nullptr;
    // The key as it will stand on the order screen at 1024x768, and whether its caption fits.
    QWidget *Vorschau = nullptr;
    QLabel *lblPasst = nullptr;

    // Yes when the PLU exists, no when it does not, nothing after a database error.
    std::optional<bool> PLUDatenbankAbfrage();
    void Datenbankaktualisieren(const QVariant &VarlokalID, const QVariant &VarLokalSpalte,
                                const QVariant &VarLokalGericht, const QVariant &VarLokalPLU,
                                const QVariant &VarLokalFarbe);
    void HintergrundfarbeAuswaehlen();

    // The swatch's colour, an OLE value kept as it is.
    qint64 farbe() const { return m_farbe; }
    void farbeSetzen(qint64 ole);

    void cmdPfeil_Click();
    void cmdLoeschen_Click();
    void cmdSpeichern_Click();
    void cmdSuchen_Click();
    // Shows the caption typed on the key and says whether it stands there whole.
    void VorschauZeigen();
    // The key as the preview shows it: as the order screen lays out its grid.
    Beschriftung::Satz vorschauSatz() const;
    // What the dialog says of a key text as the grid sets it (satz), before it names a key that
    // reads alike: whether it stands whole, whether it names its dish (gericht, the dish of its
    // PLU); ohneVorschlag: the text is a dish's whole name that "=>" found no shorter caption for.
    static QString befund(const Beschriftung::Satz &satz, const QString &text, const QString &gericht,
                          bool ohneVorschlag);

private:
    // The keys of the main key on the key layout page, in the grid's order: caption, article
    // number; the key edited here is eigene (the grid's last key where the page has none).
    struct Nachbar {
        QString text, plu;
        int reihe = 0, spalte = 0;
    };
    struct Raster {
        QVector<Nachbar> tasten;
        qsizetype eigene = -1;
    };
    Raster raster() const;

    qint64 m_farbe = 0;
    // The whole name "=>" put on the key for want of a caption that stands whole.
    QString m_ohneVorschlag;
};
