#pragma once
// The two work folders of the archive under the program folder: "tarama" (pages being
// scanned) and "ddata" (the pages of the opened document), the page file names and
// their order, and the four deleting operations.

#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace kvz {

inline constexpr const char *taramaKlasorAdi = "tarama";
inline constexpr const char *ddataKlasorAdi = "ddata";
// Page files are written readable and writable by their owner alone (0600).
inline constexpr QFileDevice::Permissions sayfaIzinleri = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The work folder of that name under the program folder, created when missing; only
// its owner may read it (0700). Throws ArsivHatasi when it cannot be made.
QString calismaKlasoru(const char *ad);
inline QString taramaKlasoru() { return calismaKlasoru(taramaKlasorAdi); }
inline QString ddataKlasoru() { return calismaKlasoru(ddataKlasorAdi); }

// "12.pc" for page 12.
QString sayfaDosyaAdi(int sayfano);
// The most digits of a page number: page numbers run to 99999, well above the entries a
// document may hold (arsivGirdiSiniri), and always fit an int.
inline constexpr int sayfaRakamSiniri = 5;
// Whether a file name is a page file's: the page number in 1 to 5 decimal digits followed
// by ".pc" ("7.pc", "10.pc"; not "123456.pc", "a.pc", "1.PC", "1.pc.jpg"). Saving
// (zipleme), opening (zipac, ZipSayfaOkuyucu), the viewers, printing and the PDF export
// take a file for a page by this rule alone: those reading a folder through sayfaSirasi,
// those reading a zip by its entry names. The deleting operations and sayfalariDegistir
// go by their patterns ("*.pc"), which take in more than pages.
bool sayfaAdiMi(const QString &ad);
// Whether a file name is one that a page being written goes under before it takes its
// page's name: the page file's name, a dot and six letters or digits, with a leading dot
// (".3.pc.Ab12Cd", written by opening) or without ("3.pc.Ab12Cd", written by a scan). A
// process that dies while writing leaves it behind; taramasil and dosyasil remove it.
bool geciciSayfaAdiMi(const QString &ad);
// The page number at the start of a file name ("10.pc" and "10.pc.jpg" give 10); -1 when
// the name does not start with 1 to 5 digits followed by something other than a digit.
int sayfaNumarasi(const QString &ad);
// Whether page file `a` comes before page file `b`: the lower number first, the same
// number ("1.pc", "01.pc") by name.
bool sayfaOnce(const QString &a, const QString &b);
// The page files of a folder (see sayfaAdiMi; regular files only, no symbolic links, FIFOs
// or devices), in ascending page order: 2.pc before 10.pc.
QStringList sayfaSirasi(const QString &klasor);
// The highest page number among the page files of a folder (those sayfaSirasi lists);
// -1 when it holds none.
int enBuyukSayfa(const QString &klasor);

// The record the page files in "tarama" were scanned for, as the archive window names
// it, kept in a small file beside them ("sahip.kvz"); empty when the folder does not say.
QString taramaSahibi();
// Records the owner of the pages in "tarama", in a file its owner alone may read or write
// (0600, as the pages); false when it could not be written (the folder then names no owner).
bool taramaSahibiYaz(const QString &sahip);

// Puts the page files of `yeni` in place of the work files of `tarama` (*.pc, *.r,
// *.r1). The old files are first set aside in a folder of their own and removed only
// once every new page is in place; on a failing step they are put back, the new pages
// stay in `yeni`, and the message says what happened. Empty on success.
QString sayfalariDegistir(const QString &tarama, const QString &yeni);

// The deleting operations. Each removes its files and reports at once whether none of
// them is left (a missing file is no failure).
bool taramasil(); // tarama: *.pc, *.r, *.r1, pages left half written (geciciSayfaAdiMi)
bool zipsil();    // tarama: data.r, data.r1
bool dosyasil();  // ddata: rdata.r, rdata.r1, *.pc, pages left half written (geciciSayfaAdiMi)
bool jpgsil();    // ddata: *.jpg

} // namespace kvz
