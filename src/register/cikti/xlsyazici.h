#pragma once
// Writes a list as an Excel 97-2003 workbook (BIFF8 records in an OLE2 compound file).

#include "register/cikti/listekaynagi.h"

#include <QString>

namespace kvz {

// Rows of one sheet, the band and caption rows included.
inline constexpr int xlsSayfaSatiri = 65536;
// List rows on one sheet; a longer list continues on further sheets, each with its own
// band and caption rows.
inline constexpr qsizetype xlsSayfaVeriSatiri = xlsSayfaSatiri - 2;
// Columns of one sheet and characters of one cell, the limits of the format.
inline constexpr int xlsSutunSiniri = 256;
inline constexpr int xlsHucreSiniri = 32767;

// Writes the list to `yol`: on every sheet one row of bands, one of captions, then the
// rows, the shown columns in shown order. The file is replaced only when the whole
// workbook was written. Gives false, with the reason in *hata, when it fails.
bool xlsYaz(const ListeKaynagi &liste, const QString &yol, QString *hata = nullptr);

} // namespace kvz
