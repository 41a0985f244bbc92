#pragma once
// A list as the user sees it, for printing and export: the shown columns in their shown
// order, with their bands, captions and widths, and the rows as text.

#include <QString>

namespace kvz {

class ListeKaynagi {
public:
    virtual ~ListeKaynagi() = default;

    // Number of shown columns; sutun counts 0..sutunSayisi()-1 in shown order.
    virtual int sutunSayisi() const = 0;
    virtual QString sutunBasligi(int sutun) const = 0;
    // Band of a shown column: adjacent columns with the same band number share one band cell.
    virtual int bantNo(int sutun) const = 0;
    virtual QString bantBasligi(int sutun) const = 0;
    // Width on screen, in pixels.
    virtual int sutunGenisligi(int sutun) const = 0;

    virtual qsizetype satirSayisi() const = 0;
    virtual QString hucre(qsizetype satir, int sutun) const = 0;
};

} // namespace kvz
