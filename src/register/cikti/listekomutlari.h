#pragma once
// The print and save commands of the main window's two lists. Each takes the list as it
// is shown at that moment and the window that owns the dialogs.

#include "register/cikti/listekaynagi.h"

#include <QString>

class QWidget;

namespace kvz {

inline const QString yazdirmaHatasiMetni = QStringLiteral("Yazdırmada Hata oluştu");
// A page range of the print dialog that holds none of the list's pages.
inline const QString sayfaYokMetni = QStringLiteral("Yazdırılacak Sayfa Bulunamadı...");
inline const QString kaydetmeHatasiMetni = QStringLiteral("Kaydetmede Hata oluştu");
// Save-dialog filters, one entry each.
inline const QString xlsSuzgeci = QStringLiteral("Exel Dosyası(*.xls)");
inline const QString htmlSuzgeci = QStringLiteral("HTML Dosyası(*.html)");

// "Liste Yazdır": right 7, then the row check, the print dialog and the print of the
// pages chosen there. A cancelled print dialog ends the command quietly; a queue that is
// gone or refuses the job gives "Yazdırmada Hata oluştu", and then nothing is printed.
void listeYazdir(const ListeKaynagi &liste, QWidget *ust);

// "Exel" and "Web Sayfası" of the save menus: right 7, the save dialog, then the file.
// An empty list is saved too (its band and caption rows); a cancelled dialog writes
// nothing; a save that fails says so.
void listeXlsKaydet(const ListeKaynagi &liste, QWidget *ust);
void listeHtmlKaydet(const ListeKaynagi &liste, QWidget *ust);

} // namespace kvz
