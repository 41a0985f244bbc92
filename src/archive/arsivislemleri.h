#pragma once
// The steps of the archive window that need no window: opening a document into the
// work folder "ddata", saving the pages of "tarama" as a new document, and the PDF export
// of the opened pages. Each reports a failure as ArsivHatasi (or VeritabaniHatasi from
// the server) and leaves no half result behind.

#include "archive/arsivtablosu.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace kvz {

inline const QString belgeBulunamadiMetni = QStringLiteral("Belge Bulunamadı, Başka Bir Kullanıcı Silmiş Olabilir...");
inline const QString kayitSecilmediMetni = QStringLiteral("Arşiv İçin Listeden Bir Kayıt Seçilmemiş...");
inline const QString pdfHataMetni = QStringLiteral("Pdf Dosyası Oluşturulamadı...");

// Runs `is` in a thread of its own and lets the caller's events run until it ends; an
// exception of `is` comes back to the caller. The window stays painted and responsive
// meanwhile: it disables its own commands, so that a click made meanwhile is dropped
// there and then, never kept to run once the step is over. A question or message that
// `is` brings up (the PDF writer's, say) is shown by the user-interface thread.
void arkaPlandaCalistir(const std::function<void()> &is);

// Runs `is` with a connection to the archive database of the calling thread's own: made
// with the settings of the session's archive connection and opened the way the session
// opens its own; removed again when `is` ends. Throws VeritabaniHatasi when it cannot be
// opened.
void arsivBaglantisiyla(const std::function<void(QSqlDatabase)> &is);

// Runs one step of the archive with the wait cursor and gives its failure as the text
// to show: the archive's own message, or `vtBasligi` with the server's reason. Empty
// when the step succeeded.
QString hataliysaMesaj(const std::function<void()> &is, const QString &vtBasligi);

namespace arsivislem {

// dosyasil, then the document's pages into ddata (fetched, decrypted and unpacked away
// from the user-interface thread). Gives the page files. On any failure ddata is left empty.
QStringList belgeAc(qlonglong id);

// The page files of tarama packed and encrypted, then one row added for the record, away
// from the user-interface thread. Gives the new row's key. The pages stay in tarama.
qlonglong belgeKaydet(const ArsivSahibi &sahip, const QString &ack, const QString &tarih);

// The pages of ddata as a PDF file: one A4 page per page file, in page order, each page
// image filling its page, written away from the user-interface thread. The file is
// written under a passing name in the same folder and takes the chosen name only once it
// is complete; a failed export leaves the folder as it was, and an existing file the user
// may not write is never replaced. The page copies it makes are removed on every path.
// A file that cannot be written is refused with "Pdf Dosyası Oluşturulamadı..." and the
// reason on the next line ("Dosya Salt Okunur", or the system's reason).
void pdfolustur(const QString &dosya);

} // namespace arsivislem
} // namespace kvz
