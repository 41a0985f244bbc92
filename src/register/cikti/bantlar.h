#pragma once
// The band row of a list: adjacent shown columns with the same band number share one cell.

#include "register/cikti/listekaynagi.h"

#include <QList>
#include <QString>

namespace kvz {

struct BantAraligi {
    int ilk = 0;  // first shown column of the band
    int son = 0;  // last shown column of the band
    QString baslik;
    int genislik() const { return son - ilk + 1; }
};

// The bands of the shown columns, left to right, covering every column once.
QList<BantAraligi> bantAraliklari(const ListeKaynagi &liste);

} // namespace kvz
