#pragma once
// The archive blob: the page files of a folder packed into one zip (deflate level 6,
// entries at the root under their own names, in page order), and that zip encrypted
// with AES-128-CBC. The key text comes from the settings; the first 16 bytes of it
// (padded with zero bytes when shorter) serve as key and as initialisation vector,
// the last block carries PKCS#7 padding, and nothing precedes the cipher text.
// Everything stays in memory; only the pages themselves touch the disk, and not even they
// when a document is read with ZipSayfaOkuyucu.

#include "session/ayarlar.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kvz {

inline constexpr const char *varsayilanArsivAnahtari = "kodarsivbx9048152790481527";
// Settings file section and key of the key text.
inline constexpr const char *arsivAyarBolumu = "arsiv";

// The key text: "anahtar" of section [arsiv] in baglanti.kvz, the built-in default
// when it is missing or empty. Stored documents open only with the key they were saved with.
QString arsivAnahtarMetni(const QString &klasor = programKlasoru());

// AES-128-CBC of a whole byte string, and its reverse. sifrecoz throws ArsivHatasi when
// the bytes are no cipher text of that key (wrong length or padding).
QByteArray sifreleme(const QByteArray &acik, const QString &anahtarMetni);
QByteArray sifrecoz(const QByteArray &sifreli, const QString &anahtarMetni);

// Zip of every page file ("<number>.pc") of a folder, in page order; only regular files are read
// (see sayfaSirasi). The pages deflate in parallel on all cores; the zip is byte for byte
// the one a single thread writes. Throws ArsivHatasi when the folder holds no page file
// or one cannot be read.
QByteArray zipleme(const QString &klasor);

// Bound for the bytes that opening one document may unpack.
inline constexpr qint64 varsayilanAcmaSiniri = qint64(2) << 30;
// Bound for the entries of a document's zip, pages and anything else alike: far above
// what a scanned document holds.
inline constexpr qint64 arsivGirdiSiniri = 10000;

// Unpacks the page files (see sayfaAdiMi) of a zip into a folder, in parallel, replacing
// files of the same names (a link standing under a page's name is replaced, never
// written through); gives the names written, in the zip's order. Other entries are not
// written. Each page is written into a new file of its own (".<page>.XXXXXX") that takes
// the page's name once it is whole. Throws ArsivHatasi:
// - before anything is written, for a zip of more than arsivGirdiSiniri entries (told by
//   its end record, before the directory is read), entry names that would leave the
//   folder, pages that are neither stored nor deflated or are encrypted, and pages whose
//   sizes together exceed `sinir` bytes;
// - once pages are being written, for a page that cannot be read, does not unpack to the
//   size and CRC-32 its entry gives, or cannot be written: the pages already written
//   under their names are then removed again, and so is the file of each page being
//   written. Files of the same names that were there before are not restored: the
//   folder then holds no page of this document, nor those its pages replaced.
QStringList zipac(const QByteArray &zip, const QString &hedef, qint64 sinir = varsayilanAcmaSiniri);

// The pages of a document's zip, read in memory: nothing is written. The zip is checked
// as zipac checks it before it writes anything (the count of entries, the names, the
// methods, the bound `sinir` for the pages together); each page is checked against its
// size and CRC-32 when it is read. Entries that are no page files are left out. Any
// number of threads may read pages of one reader at once.
//     const ZipSayfaOkuyucu z = arsivBlobuOku(blob, anahtar);
//     for (int i = 0; i < z.sayfalar().size(); ++i)
//         metin(z.sayfalar()[i], z.sayfa(i));  // page number, the page's JPEG bytes
class ZipSayfaOkuyucu {
public:
    // Keeps a (shared) copy of `zip`. Throws ArsivHatasi as zipac refuses a zip.
    explicit ZipSayfaOkuyucu(const QByteArray &zip, qint64 sinir = varsayilanAcmaSiniri);
    ~ZipSayfaOkuyucu();
    ZipSayfaOkuyucu(ZipSayfaOkuyucu &&) noexcept;
    ZipSayfaOkuyucu &operator=(ZipSayfaOkuyucu &&) noexcept;

    // The page numbers, in page order (ascending; see sayfaOnce).
    QList<int> sayfalar() const;
    // The bytes of the page at position `sira` of sayfalar(). Throws ArsivHatasi
    // (zipBozukMetni) when the entry is damaged, std::out_of_range for a position
    // outside the list.
    QByteArray sayfa(int sira) const;

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

// The two directions in one step each. Opening (and arsivBlobuOku) first deciphers the
// document's end alone and checks the count of entries there: a document of too many
// entries is refused without the rest being deciphered.
QByteArray arsivBlobuYap(const QString &klasor, const QString &anahtarMetni);
QStringList arsivBlobuAc(const QByteArray &blob, const QString &hedef, const QString &anahtarMetni,
                         qint64 sinir = varsayilanAcmaSiniri);
// A stored document's pages in memory: sifrecoz, then ZipSayfaOkuyucu.
ZipSayfaOkuyucu arsivBlobuOku(const QByteArray &blob, const QString &anahtarMetni,
                              qint64 sinir = varsayilanAcmaSiniri);

// The messages of the failures above.
inline const QString sifreCozulemediMetni =
    QStringLiteral("Arşiv Belgesi Açılamadı. Belge Bozuk Ya Da Başka Bir Anahtarla Kaydedilmiş Olabilir...");
inline const QString zipBozukMetni = QStringLiteral("Arşiv Belgesi Bozuk, Sayfalar Okunamadı...");
inline const QString zipAdGecersizMetni = QStringLiteral("Arşiv Belgesinde Geçersiz Dosya Adı Var, Belge Açılmadı...");
inline const QString zipSiniriMetni = QStringLiteral("Arşiv Belgesi Boyut Sınırını Aşıyor, Belge Açılmadı...");
inline const QString taramaDosyasiYokMetni = QStringLiteral("Tarama Dosyaları Bulunamadı...");

} // namespace kvz
