#include "register/liste/izgarakaynagi.h"

#include "register/liste/listeizgara.h"

namespace kvz {

IzgaraKaynagi::IzgaraKaynagi(const ListeIzgara &izgara) : m_izgara(izgara)
{
    m_bantBasliklari = izgara.bantlar();
    for (int sutun : izgara.gorunenSutunlar()) {
        m_alanlar.append(izgara.veri().alanNo(izgara.sutunAlani(sutun)));
        m_basliklar.append(izgara.sutunBasligi(sutun));
        m_bantlar.append(izgara.sutunBandi(sutun));
        m_genislikler.append(izgara.sutunGenisligi(sutun));
    }
}

int IzgaraKaynagi::sutunSayisi() const
{
    return int(m_alanlar.size());
}

QString IzgaraKaynagi::sutunBasligi(int sutun) const
{
    return m_basliklar.value(sutun);
}

int IzgaraKaynagi::bantNo(int sutun) const
{
    return m_bantlar.value(sutun, -1);
}

QString IzgaraKaynagi::bantBasligi(int sutun) const
{
    return m_bantBasliklari.value(bantNo(sutun));
}

int IzgaraKaynagi::sutunGenisligi(int sutun) const
{
    return m_genislikler.value(sutun);
}

qsizetype IzgaraKaynagi::satirSayisi() const
{
    return m_izgara.veri().kayitSayisi();
}

QString IzgaraKaynagi::hucre(qsizetype satir, int sutun) const
{
    if (satir < 0 || satir >= satirSayisi())
        return QString();
    return m_izgara.veri().hucre(int(satir), m_alanlar.value(sutun, -1));
}

} // namespace kvz
