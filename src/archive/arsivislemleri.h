#pragma once
// The steps of the archive window that need no window: opening a document into the
// work folder "ddata", saving the pages of "tarama" as a new document, and the PDF export
// of the opened pages. Each is given as the work of a job (ArsivIsi) that the window runs
// on a worker thread; ArsivIsi::simdiCalistir runs one at once. The work folders and the
// key text are found when the work is made, on the calling thread. A step fails with
// ArsivHatasi (the archive's own message for the user) or VeritabaniHatasi (the server's
// reason), and a cancelled one with IsIptalEdildi; either way it leaves no half result
// behind.

#include "archive/arsivisi.h"
#include "archive/arsivtablosu.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace kvz {

inline const QString belgeBulunamadiMetni = QStringLiteral("Belge Bulunamadı, Başka Bir Kullanıcı Silmiş Olabilir...");
inline const QString kayitSecilmediMetni = QStringLiteral("Arşiv İçin Listeden Bir Kayıt Seçilmemiş...");
inline const QString pdfHataMetni = QStringLiteral("Pdf Dosyası Oluşturulamadı...");
inline const QString beklenmeyenHataMetni = QStringLiteral("Beklenmeyen Bir Hata Oluştu, İşlem Tamamlanamadı...");

// The refusal of a save of more pages than one document may hold (arsivGirdiSiniri): it
// could be stored, but never opened again.
QString sayfaSiniriMetni(qsizetype sayfaSayisi);

// Runs `is` with a connection to the archive database of the calling thread's own: made
// with the settings of the session's archive connection and opened the way the session
// opens its own; removed again when `is` ends. Throws VeritabaniHatasi when it cannot be
// opened.
void arsivBaglantisiyla(const std::function<void(QSqlDatabase)> &is);

// The text to show for a step's failure: the archive's own message, or `vtBasligi` with
// the server's reason on the next line; beklenmeyenHataMetni for anything else.
QString hataMesaji(const std::exception_ptr &hata, const QString &vtBasligi);

namespace arsivislem {

// dosyasil, then document `id` fetched, decrypted and unpacked into ddata (progress: the
// three steps; it may stop before the unpacking). Result: the page files written
// (QStringList). Refused with belgeBulunamadiMetni when the row is gone, or with the
// blob's messages (arsivblob.h) for a document that cannot be read. On any failure, and
// when cancelled, ddata is left empty.
ArsivIsi::Is belgeAc(qlonglong id);

// The page files of tarama packed and encrypted, then one row added for the record
// (progress: the two steps; it may stop before the row is added). Result: the new row's
// key (qlonglong). Refused before anything is packed with kayitSecilmediMetni for no
// record, and with sayfaSiniriMetni for more pages than one document may hold; the
// blob's messages for pages that cannot be read; VeritabaniHatasi from the server
// (sonucBilinmiyorMetni when whether the row was stored cannot be known). The pages stay
// in tarama.
ArsivIsi::Is belgeKaydet(const ArsivSahibi &sahip, const QString &ack, const QString &tarih);

// The pages of ddata as a PDF file: one A4 page per page file, in page order, each page
// image filling its page (progress: the pages placed; it may stop between pages). The
// file is written under a passing name in the same folder and takes the chosen name only
// once it is complete; a failed or cancelled export leaves the folder as it was, and an
// existing file the user may not write is never replaced. The page copies it makes are
// removed on every path. Refused with "Pdf Dosyası Oluşturulamadı..." and the reason on
// the next line:
// - the chosen file: "Seçilen Ad Bir Dosya Değil", "Dosya Salt Okunur", "Dosyaya Yazma
//   İzni Yok";
// - a page that cannot be copied for the writer: "Sayfa Kopyalanamadı: <page file>";
// - the font metrics: "Yazı Tipi Klasörü Bulunamadı: <folder>" or "Yazı Tipi Ölçüleri
//   Okunamadı: <folder>";
// - the file system, while the file is made, written half way or put in place: the
//   system's reason in the user's words ("Klasör Bulunamadı", "Klasöre Yazma İzni Yok",
//   "Diskte Yer Kalmadı", "Dosya Boyutu Sınırı Aşıldı", ..., or the system's code).
// A wrong call of the writer itself is refused without a reason. A page image the writer
// cannot place is its own message (it goes on without it).
ArsivIsi::Is pdfolustur(const QString &dosya);

} // namespace arsivislem
} // namespace kvz
