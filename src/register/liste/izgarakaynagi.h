#pragma once
// A list grid as the user sees it, for printing and export.

#include "register/cikti/listekaynagi.h"
#include "register/liste/duzdizi.h"

#include <QList>
#include <QStringList>

#include <cstdint>

namespace kvz {

class ListeIzgara;

// Takes the shown columns, their order, captions, bands and widths, and a copy of the
// rows' texts in those columns, when it is made: what it gives stays as the list stood
// then, whatever the grid does afterwards, and it may be read from another thread (a
// file written in the background while the window goes on). Make it just before use.
class IzgaraKaynagi : public ListeKaynagi {
public:
    explicit IzgaraKaynagi(const ListeIzgara &izgara);
    IzgaraKaynagi(const IzgaraKaynagi &) = delete;
    IzgaraKaynagi &operator=(const IzgaraKaynagi &) = delete;

    int sutunSayisi() const override;
    QString sutunBasligi(int sutun) const override;
    int bantNo(int sutun) const override;
    QString bantBasligi(int sutun) const override;
    int sutunGenisligi(int sutun) const override;
    qsizetype satirSayisi() const override;
    QString hucre(qsizetype satir, int sutun) const override;

private:
    struct Hucre {
        std::uint64_t bas = 0;
        std::uint32_t uzunluk = 0;
    };

    QList<int> m_alanlar; // field of each shown column
    QStringList m_basliklar;
    QList<int> m_bantlar;
    QStringList m_bantBasliklari;
    QList<int> m_genislikler;
    qsizetype m_satirSayisi = 0;
    // Row-major: row r, shown column c at r * sutunSayisi() + c.
    DuzDizi<Hucre> m_hucreler;
    DuzDizi<char16_t> m_metin;
};

} // namespace kvz
