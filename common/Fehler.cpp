/*
 * Builds the numbered error, whose message goes both to std::runtime_error and to the kept text,
 * and shows caught errors in the common critical box.
 */
#include "common/Fehler.h"

#include "common/Meldung.h"

Laufzeitfehler::Laufzeitfehler(int nummer, const QString &text)
    : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text)
{
}

void FehlerZeigen(int nummer, const QString &text)
{
    Meldung::hinweis(QStringLiteral("Fehlernummer ") + QString::number(nummer) + QLatin1Char('\n') + text,
                     QStringLiteral("Fehler"), Meldung::Symbol::Kritisch);
}

void FehlerZeigen(const Laufzeitfehler &fehler)
{
    FehlerZeigen(fehler.nummer(), fehler.text());
}
