#include "ozelliktorbasi.h"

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

} // namespace kvz
