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
// Shown while a list is saved or printed, once that has taken longer than the delay (ms).
inline const QString kaydediliyorMetni = QStringLiteral("Liste Kaydediliyor...");
inline const QString yazdiriliyorMetni = QStringLiteral("Liste Yazdırılıyor...");
inline constexpr int mesgulGecikmesi = 300;
// Save-dialog filters, one entry each.
inline const QString xlsSuzgeci = QStringLiteral("Exel Dosyası(*.xls)");
inline const QString htmlSuzgeci = QStringLiteral("HTML Dosyası(*.html)");

// "Liste Yazdır": right 7, then the row check, the print dialog and the print of the
// pages chosen there. A cancelled print dialog ends the command quietly; a queue that is
// gone or refuses the job gives "Yazdırmada Hata oluştu", and then nothing is printed.
// The pages are drawn on a thread of their own, as a save writes its file (below).
void listeYazdir(const ListeKaynagi &liste, QWidget *ust);

// "Exel" and "Web Sayfası" of the save menus: right 7, the save dialog, then the file.
// An empty list is saved too (its band and caption rows); a cancelled dialog writes
// nothing; a save that fails says so. The file is written on a thread of its own, so the
// list is read there: it must not change meanwhile (IzgaraKaynagi holds a view that the
// grid leaves alone). The call returns once the file is written; meanwhile the windows
// repaint, and a save that takes longer than a moment shows "Liste Kaydediliyor..." over
// them ("Liste Yazdırılıyor..." for a print).
void listeXlsKaydet(const ListeKaynagi &liste, QWidget *ust);
void listeHtmlKaydet(const ListeKaynagi &liste, QWidget *ust);

} // namespace kvz
