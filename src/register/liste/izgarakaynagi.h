#pragma once
// A list grid as the user sees it, for printing and export.

#include "register/cikti/listekaynagi.h"
#include "register/liste/listeveri.h"

#include <QList>
#include <QStringList>

namespace kvz {

class ListeIzgara;

// Takes the shown columns, their order, captions, bands and widths, and a view of the
// rows, when it is made: what it gives stays as the list stood then, whatever the grid
// does afterwards, and it may be read from another thread (a file written in the
// background while the window goes on). The view shares the grid's text, which the grid
// copies only if it changes its rows meanwhile. Make it just before use.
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
    QList<int> m_alanlar; // field of each shown column
    QStringList m_basliklar;
    QList<int> m_bantlar;
    QStringList m_bantBasliklari;
    QList<int> m_genislikler;
    ListeGoruntusu m_satirlar;
};

} // namespace kvz
