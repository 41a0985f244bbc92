#include "register/liste/izgarakaynagi.h"

#include "register/liste/listeizgara.h"

namespace kvz {

IzgaraKaynagi::IzgaraKaynagi(const ListeIzgara &izgara)
{
    m_bantBasliklari = izgara.bantlar();
    const ListeVeri &veri = izgara.veri();
    for (int sutun : izgara.gorunenSutunlar()) {
        m_alanlar.append(veri.alanNo(izgara.sutunAlani(sutun)));
        m_basliklar.append(izgara.sutunBasligi(sutun));
        m_bantlar.append(izgara.sutunBandi(sutun));
        m_genislikler.append(izgara.sutunGenisligi(sutun));
    }
    // The texts of the shown columns, copied into one block.
    m_satirSayisi = veri.kayitSayisi();
    const size_t hucreSayisi = size_t(m_satirSayisi) * size_t(m_alanlar.size());
    if (hucreSayisi == 0)
        return;
    Hucre *h = m_hucreler.sifirEkle(hucreSayisi);
    for (qsizetype r = 0; r < m_satirSayisi; ++r) {
        for (int alan : std::as_const(m_alanlar)) {
            const QStringView metin = veri.hucreMetni(int(r), alan);
            h->bas = m_metin.size();
            h->uzunluk = std::uint32_t(metin.size());
            m_metin.ekle(reinterpret_cast<const char16_t *>(metin.data()), size_t(metin.size()));
            ++h;
        }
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
    return m_satirSayisi;
}

QString IzgaraKaynagi::hucre(qsizetype satir, int sutun) const
{
    if (satir < 0 || satir >= m_satirSayisi || sutun < 0 || sutun >= m_alanlar.size())
        return QString();
    const Hucre &h = m_hucreler[size_t(satir) * size_t(m_alanlar.size()) + size_t(sutun)];
    if (h.uzunluk == 0)
        return QString(); // an unset or empty cell, as the dataset gives it
    return QString(reinterpret_cast<const QChar *>(m_metin.data() + h.bas), qsizetype(h.uzunluk));
}

} // namespace kvz
