#pragma once
// Printing page files: one page picture to a sheet, fitted to the sheet's printable area
// and centred, decoded whole from its file as it is printed.
//
//     QString hata;
//     if (!sayfalariYazdir(yazici, dosyalar, 2, 3, &hata))
//         ...; // hata says why

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace kvz {

// Prints page files ilk..son (from 1) of `dosyalar`, after bringing the range inside the
// list. On failure gives false with the reason in `hata`: an empty range, a printer that
// can't start or fails, a page that can't be read (named), a cancelled job. `ilerleme`,
// when given, hears (pages done, pages to print) before each page and cancels the job by
// answering false.
bool sayfalariYazdir(QPrinter &yazici, const QStringList &dosyalar, int ilk, int son, QString *hata = nullptr,
                     const std::function<bool(int, int)> &ilerleme = {});

} // namespace kvz
