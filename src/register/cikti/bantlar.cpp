/*
 * Walks the shown columns left to right and extends the last band while the band number matches
 * its first column. Otherwise it starts a new band titled by that column.
 */
#include "bantlar.h"

namespace kvz {

QList<BantAraligi> bantAraliklari(const ListeKaynagi &liste)
{
    QList<BantAraligi> bantlar;
    const int n = liste.sutunSayisi();
    for (int s = 0; s < n; ++s) {
        if (!bantlar.isEmpty() && liste.bantNo(s) == liste.bantNo(bantlar.last().ilk))
            bantlar.last().son = s;
        else
            bantlar.append(BantAraligi{s, s, liste.bantBasligi(s)});
    }
    return bantlar;
}

} // namespace kvz
