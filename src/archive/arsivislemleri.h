#pragma once
// The steps of the archive window that need no window: opening a document into the
// work folder "ddata", saving the pages of "tarama" as a new document, and the PDF export
// of the opened pages. Each reports a failure as ArsivHatasi (or VeritabaniHatasi from
// the server) and leaves no half result behind.

#include "archive/arsivtablosu.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kvz {

inline const QString belgeBulunamadiMetni = QStringLiteral("Belge Bulunamadı, Başka Bir Kullanıcı Silmiş Olabilir...");
inline const QString kayitSecilmediMetni = QStringLiteral("Arşiv İçin Listeden Bir Kayıt Seçilmemiş...");
inline const QString pdfHataMetni = QStringLiteral("Pdf Dosyası Oluşturulamadı...");

// Runs `is` in a thread of its own and lets the caller's events run until it ends; an
// exception of `is` comes back to the caller. The window stays painted and responsive
// meanwhile (it disables its own commands).
void arkaPlandaCalistir(const std::function<void()> &is);

// Runs one step of the archive with the wait cursor and gives its failure as the text
// to show: the archive's own message, or `vtBasligi` with the server's reason. Empty
// when the step succeeded.
QString hataliysaMesaj(const std::function<void()> &is, const QString &vtBasligi);

namespace arsivislem {

// dosyasil, then the document's pages into ddata (decrypted and unpacked away from the
// user-interface thread). Gives the page files. On any failure ddata is left empty.
QStringList belgeAc(qlonglong id);

// The page files of tarama packed and encrypted, then one row added for the record.
// Gives the new row's key. The pages stay in tarama.
qlonglong belgeKaydet(const ArsivSahibi &sahip, const QString &ack, const QString &tarih);

// The pages of ddata as a PDF file: one A4 page per page file, in page order, each page
// image filling its page. The page copies it makes are removed on every path; a failed
// export removes the partial file.
void pdfolustur(const QString &dosya);

} // namespace arsivislem
} // namespace kvz
