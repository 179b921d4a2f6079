#pragma once

#include "common/Einzelfenster.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableWidget;

// The key layout administration pane: edits the main keys (WarengruppeTasten) and the article
// keys (ArtikelTasten) that the order screen's key panel shows.
class frmDirektwahltasteVerwaltung : public QWidget, public Einzelfenster<frmDirektwahltasteVerwaltung>
{
    Q_OBJECT
public:
    // Once, right after the first instanz() made the screen.
    void einrichten();
    explicit frmDirektwahltasteVerwaltung(QWidget *eltern = nullptr);

    QFrame *Frame1 = nullptr;
    QWidget *shpSchnellwahltaste = nullptr;
    QFrame *Picture1 = nullptr;
    QVector<QPushButton *> cmdWG;   // element 0: the hidden template
    QScrollBar *VScroll1 = nullptr; // counts in twips
    QTableWidget *mshflgrdSchnellwahltaste = nullptr;
    QTableWidget *MSHFlexGrid1 = nullptr;
    QVector<QLineEdit *> Text1;     // element 0: the template of the PLU boxes
    qint64 CommonDialog1Color = 0;  // the colour chosen last in the colour chooser

    QMenu *mnuWahltasten = nullptr;
    QAction *mnuWahltasteBearbeiten = nullptr;
    QAction *mnuWahltasteLoeschen = nullptr;
    QAction *mnuWahltasteTrennlinie1 = nullptr;
    QAction *mnuHintergrundfarbeAuswaehlen = nullptr;
    QMenu *mnuHaupttasten = nullptr;
    QAction *mnuHaupttasteBearbeiten = nullptr;
    QAction *mnuHaupttasteEntfernen = nullptr;
    QAction *mnuHaupttasteTrennlinie1 = nullptr;
    QAction *mnuNeueHaupttaste = nullptr;

    // Page state, read by the dialogs through Wertuebergeben.
    QVariant VarcmdIndexAktuell;
    QVariant VarIDAktuell;
    QVariant VarSpalteAktuell;
    QVariant VarWarengruppeAktuell;
    QVariant VarGerichtAktuell;
    QVariant VarPLUAktuell;
    QVariant VarFarbeAktuell;
    double VarTastenAbstand = 0;    // twips
    QVariant VarMausTaste;          // main key under the mouse
    QVariant VarTasteGewaehlt;      // the selected main key

    void HaupttastenAktualliseren();
    void WahltastenAktualisieren(const QVariant &VarWGLokal);
    void WahltastenZahlAktualisieren(const QVariant &VarWGLokal);
    void WahltastenInhaltAktualisieren(const QVariant &VarWGLokal);
    void PLTAblesen(const QVariant &VarIDLokal);
    void ArtikelTasteLoeschen(const QVariant &VarIDLokal, const QVariant &VarSpalteLokal);
    void HintergrundfarbeAuswaehlen();
    void HintergrundfarbeEintragen(const QVariant &VarIDLokal, const QVariant &VarSpalteLokal,
                                   const QVariant &VarFarbeLokal);
    void Hauptastenentfernen(const QVariant &VarWGLokal);
    void HauptastenNeu();
    QVariant Wertuebergeben(const QString &VarLokal) const;

    // Gives the main keys the places 1 to N in their present order (inside the caller's transaction).
    static void TastenreihenOrdnen();

    // Number of main keys on the page.
    int haupttastenAnzahl() const { return int(cmdWG.size()) - 1; }

    // Mouse actions of the page, as the events deliver them (also for tests).
    void hauptTasteUeberfahren(int i);
    void hauptTasteGedrueckt(int i, Qt::MouseButton knopf);
    void hauptTasteLosgelassen(int i);
    void hintergrundUeberfahren(bool ueberPicture1);
    void rasterUeberfahren(int zeile, int spalte);
    void overlayRechtsklick();
    void overlayDoppelklick();
    // A right press on the empty column or grid: with no main key at all, the way to a first one.
    void hintergrundRechtsklick();

    void mnuWahltasteBearbeiten_Click();
    void mnuWahltasteLoeschen_Click();
    void mnuHintergrundfarbeAuswaehlen_Click();
    void mnuHaupttasteBearbeiten_Click();
    void mnuHaupttasteEntfernen_Click();
    void mnuNeueHaupttaste_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void laden();
    void scrollen(int wert);
    void menuZeigen(QMenu *menu);
    void artikeltasteOeffnen(const QString &text);
    int m_rasterZeile = -1;  // grid cell under the mouse
    int m_rasterSpalte = -1;
};
