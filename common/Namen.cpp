#include "common/Namen.h"

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

namespace Namen {

QString gefaltet(const QString &name)
{
    // Full folding may lengthen the text ("ß" → "ss", "ﬃ" → "ffi"): at most three units per unit.
    QString aus(name.size() * 3, Qt::Uninitialized);
    UErrorCode fehler = U_ZERO_ERROR;
    const int32_t laenge = u_strFoldCase(reinterpret_cast<UChar *>(aus.data()), int32_t(aus.size()),
                                         reinterpret_cast<const UChar *>(name.constData()), int32_t(name.size()),
                                         U_FOLD_CASE_DEFAULT, &fehler);
    if (U_FAILURE(fehler))
        return name.toCaseFolded();
    aus.truncate(laenge);
    return aus;
}

int vergleich(const QString &a, const QString &b)
{
    return gefaltet(a).compare(gefaltet(b));
}

bool gleich(const QString &a, const QString &b)
{
    return vergleich(a, b) == 0;
}

} // namespace Namen
