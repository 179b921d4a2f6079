#include "common/Namen.h"

#include "common/Datenbank.h"

#include <QList>
#include <QStringList>

#include <unicode/uchar.h>
#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

namespace Namen {

QString normalisiert(const QString &name)
{
    QString aus;
    aus.reserve(name.size());
    bool blank = false; // the last character kept was a blank
    for (const uint zeichen : name.toUcs4()) {
        const auto c = UChar32(zeichen);
        // Every kind of blank and line break (tab, CR/LF, no-break space, line and paragraph
        // separator) is one plain blank: a name is one line, its words apart.
        if (u_isUWhiteSpace(c)) {
            if (!blank && !aus.isEmpty())
                aus += QLatin1Char(' ');
            blank = true;
            continue;
        }
        const int8_t art = u_charType(c);
        if (art == U_CONTROL_CHAR || art == U_FORMAT_CHAR || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            continue;
        const char32_t z = zeichen;
        aus += QString::fromUcs4(&z, 1);
        blank = false;
    }
    if (blank && aus.endsWith(QLatin1Char(' ')))
        aus.chop(1);
    return aus.normalized(QString::NormalizationForm_C);
}

QString genau(const QString &spalte, const QString &name, QVariantList &parameter)
{
    parameter << name << name;
    return QStringLiteral("%1 = ? AND %1 = ? COLLATE BINARY").arg(spalte);
}

QString gefaltet(const QString &roh)
{
    const QString name = normalisiert(roh);
    // Full folding may lengthen the text ("ß" → "ss", "ﬃ" → "ffi"): at most three units per unit.
    QString aus(name.size() * 3, Qt::Uninitialized);
    UErrorCode fehler = U_ZERO_ERROR;
    const int32_t laenge = u_strFoldCase(reinterpret_cast<UChar *>(aus.data()), int32_t(aus.size()),
                                         reinterpret_cast<const UChar *>(name.constData()), int32_t(name.size()),
                                         U_FOLD_CASE_DEFAULT, &fehler);
    if (U_FAILURE(fehler))
        return name.toCaseFolded();
    aus.truncate(laenge);
    // Folding may leave a letter and its accent apart where the name had them as one.
    return aus.normalized(QString::NormalizationForm_C);
}

int vergleich(const QString &a, const QString &b)
{
    return gefaltet(a).compare(gefaltet(b));
}

bool gleich(const QString &a, const QString &b)
{
    return vergleich(a, b) == 0;
}

Unterscheidung::Unterscheidung(const QList<std::pair<qint64, QString>> &personen)
{
    QHash<QString, int> leute; // by the name as it reads
    for (const auto &p : personen) {
        ++leute[normalisiert(p.second)];
        m_nummern[p.second].append(p.first);
    }
    for (auto l = leute.cbegin(); l != leute.cend(); ++l)
        if (l.value() > 1)
            m_mehrdeutig.insert(l.key());
}

Unterscheidung Unterscheidung::ausKellner()
{
    const Datensatz rs = Datenbank::instanz().abfrage(QStringLiteral("SELECT ID, Mitarbeiter FROM Kellner ORDER BY ID"));
    QList<std::pair<qint64, QString>> personen;
    for (int i = 0; i < rs.anzahl(); ++i)
        personen.append({rs.wert(i, 0).toLongLong(), rs.wert(i, 1).toString()});
    return Unterscheidung(personen);
}

QString Unterscheidung::person(qint64 id, const QString &name) const
{
    const QString liest = normalisiert(name);
    if (!m_mehrdeutig.contains(liest))
        return name;
    return QStringLiteral("%1 (Nr. %2)").arg(liest, QString::number(id));
}

QString Unterscheidung::angezeigt(const QString &name) const
{
    const QString liest = normalisiert(name);
    const QList<qint64> nummern = m_nummern.value(name);
    if (nummern.isEmpty() || !m_mehrdeutig.contains(liest))
        return name;
    QStringList nr;
    for (const qint64 n : nummern)
        nr << QString::number(n);
    return QStringLiteral("%1 (Nr. %2)").arg(liest, nr.join(QStringLiteral(", ")));
}

} // namespace Namen
