#pragma once
// Scanned pages of Turkish official letters made on the spot, for the tests and benchmarks of
// the page reader and the text index: a letterhead, "Sayı:", "Konu:", dates, file numbers,
// paragraphs of official prose, a signature block and a footer, drawn at 200 dpi on A4
// (1654 × 2339), in colour, with paper grain, specks and a skew of 1°, written as a JPEG of
// quality 90 by the scanner's own writer. The same seed gives the same page, byte for byte
// (on the same fonts); each page tells the words drawn on it and where.
//
//     const DenemeSayfasi s = resmiYaziSayfasi(7, 0);
//     okuyucu.oku(s.jpeg);            // s.kelimeler: what a perfect reader would find

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kvz::test {

// One word as drawn, with the punctuation attached to it ("Sayı:", "yazınız.") and its ink's
// bounding box on the scanned page (after the skew), in the page's pixels.
struct CizilenKelime {
    QString metin;
    QRect kutu;
};

struct DenemeSayfasi {
    QByteArray jpeg;                  // the page file
    QSize boyut;                      // 1654 × 2339
    QVector<CizilenKelime> kelimeler; // in reading order
    QString nadirKelime;              // this page's rare word (see nadirKelime)
};

// A4 at 200 dpi.
constexpr int denemeGenislik = 1654;
constexpr int denemeYukseklik = 2339;

// Page `sayfa` (0, 1, ...) of the letters made from `tohum`: each page is a whole letter of
// its own (institution, subject, numbers, dates and prose chosen from the seed and the page).
DenemeSayfasi resmiYaziSayfasi(quint32 tohum, int sayfa);
// The same page before it is written as a JPEG (after the skew and the noise).
QImage resmiYaziResmi(quint32 tohum, int sayfa, DenemeSayfasi *bilgi = nullptr);

// The rare word of page `sayfa`: a real Turkish word that no other text of the pages uses;
// pages 0..59 each have a different one (the list repeats after that).
QString nadirKelime(int sayfa);
// 100 real Turkish words that no page ever carries, none sharing a stem with a page's word.
QStringList sayfadaOlmayanKelimeler();

// What the text index does to a word before it compares: Turkish lower case (İ → i, I → ı),
// then ç ğ ı ö ş ü â î û folded to c g i o s u a i u.
QString katla(const QString &kelime);
// The runs of letters and digits of a text, each folded (katla).
QStringList belirtecler(const QString &metin);
// The distinct folded tokens of the page's words with at least `enAz` characters.
QSet<QString> sayfaBelirtecleri(const DenemeSayfasi &s, int enAz = 3);

} // namespace kvz::test
