/*
 * Keeps control settings under lower-cased names, drops any value equal to its default, and reads
 * stored values back as integers or Booleans, giving nothing for values that don't fit.
 */
#include "ozelliktorbasi.h"

#include <limits>

namespace kvz {

QVariant OzellikTorbasi::oku(const QString &ad, const QVariant &varsayilan) const
{
    return m_degerler.value(ad.toLower(), varsayilan);
}

void OzellikTorbasi::yaz(const QString &ad, const QVariant &deger, const QVariant &varsayilan)
{
    if (deger == varsayilan)
        m_degerler.remove(ad.toLower());
    else
        m_degerler.insert(ad.toLower(), deger);
}

std::optional<int> tamsayiOku(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // A value such as 3000000000 parses as a number but lies outside int, so it gives nothing.
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

std::optional<bool> mantiksalOku(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (const auto n = tamsayiOku(v))
        return *n != 0;
    // Other values are compared trimmed and lower-cased, so " True " also reads as true.
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true"))
        return true;
    if (s == QLatin1String("false"))
        return false;
    return std::nullopt;
}

} // namespace kvz
