#pragma once

#include "common/Druckauftrag.h"

#include "common/Einzelfenster.h"

#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <optional>

class QPushButton;

// The function keys of the order screen.
class frmTastenMenu1 : public QWidget, public Einzelfenster<frmTastenMenu1>
{
    Q_OBJECT
public:
    explicit frmTastenMenu1(QWidget *eltern = nullptr);

    QVector<QPushButton *> cmdTastenMenu1; // 0 to 7
    QWidget *shpTastenMenu1 = nullptr;

public slots:
    void TastenMenu1(const QVariant &VarKeyCode);
    // Both false when the database refused (the message was shown).
    // Store the sent lines and pending cancellations with the records of the tickets and notes
    // that printed them (alle: also the table's lines no ticket takes). Errors are shown.
    bool TischNeuesGerichtLoeschen(const QList<std::optional<Druckauftrag::Eintrag> *> &bons = {}, bool alle = true);
    bool StornosTemporaerLoeschen(const QList<std::optional<Druckauftrag::Eintrag> *> &zettel = {}, bool alle = true);
    std::optional<bool> TischNeuesGerichtPruefen();
    void BesetzteTische();
    std::optional<bool> PruefenExtra();

public:
    // Leaving the table: cancellation notes, pending cancellations to Stornos, tickets, commit.
    // Never runs twice at once; while it runs the function keys do nothing.
    void TischSenden(const QString &VarDrucker);
    bool sendetGerade() const { return m_sendet; }
    // From the order screen back to the room plan (with the sign-in for "&Abmelden").
    static void ZurueckZumRaumplan(bool mitAnmeldung = false);

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void nichtGespeichert(const QStringList &gedruckt, const QString &was);
    int MarkierteTaste = 13597;
    bool m_sendet = false;
};
