/*
 * Copies the grid's shown columns, in left-to-right order, into plain lists when it is built, and
 * keeps a view of its rows. Every later read answers from that copy, by shown-column position.
 */
#include "register/liste/izgarakaynagi.h"

#include "register/liste/listeizgara.h"

#include <climits>

namespace kvz {

IzgaraKaynagi::IzgaraKaynagi(const ListeIzgara &izgara)
{
    m_bantBasliklari = izgara.bantlar();
    const ListeVeri &veri = izgara.veri();
    for (int sutun : izgara.gorunenSutunlar()) {
        // Each shown column is stored as its field number in the dataset, which hucre uses to find
        // the cell.
        m_alanlar.append(veri.alanNo(izgara.sutunAlani(sutun)));
        m_basliklar.append(izgara.sutunBasligi(sutun));
        m_bantlar.append(izgara.sutunBandi(sutun));
        m_genislikler.append(izgara.sutunGenisligi(sutun));
    }
    m_satirlar = veri.goruntu();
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
    return m_satirlar.satirSayisi();
}

QString IzgaraKaynagi::hucre(qsizetype satir, int sutun) const
{
    // A row above INT_MAX is refused because the view is read with an int row. Any row or column
    // out of range gives a null string.
    if (satir < 0 || satir > INT_MAX || sutun < 0 || sutun >= m_alanlar.size())
        return QString();
    const QStringView metin = m_satirlar.hucreMetni(int(satir), m_alanlar.at(sutun));
    if (metin.isEmpty())
        return QString(); // an unset or empty cell, as the dataset gives it
    return metin.toString();
}

} // namespace kvz
