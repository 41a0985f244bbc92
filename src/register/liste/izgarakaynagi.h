#pragma once
// A list grid as the user sees it, for printing and export.

#include "register/cikti/listekaynagi.h"

#include <QList>
#include <QStringList>

namespace kvz {

class ListeIzgara;

// Takes the shown columns, their order, captions, bands and widths when it is made; the
// rows are read from the grid's dataset as they stand. Make it just before use.
class IzgaraKaynagi : public ListeKaynagi {
public:
    explicit IzgaraKaynagi(const ListeIzgara &izgara);

    int sutunSayisi() const override;
    QString sutunBasligi(int sutun) const override;
    int bantNo(int sutun) const override;
    QString bantBasligi(int sutun) const override;
    int sutunGenisligi(int sutun) const override;
    qsizetype satirSayisi() const override;
    QString hucre(qsizetype satir, int sutun) const override;

private:
    const ListeIzgara &m_izgara;
    QList<int> m_alanlar; // field of each shown column
    QStringList m_basliklar;
    QList<int> m_bantlar;
    QStringList m_bantBasliklari;
    QList<int> m_genislikler;
};

} // namespace kvz
