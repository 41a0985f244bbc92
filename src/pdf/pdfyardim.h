#pragma once
// Helpers of the PDF writer that need no document: number texts that never depend on
// the locale, PDF string literals, the Windows-1254 page text bytes and the font
// metrics of an AFM file.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <stdexcept>

namespace kvz {

// Every error the PDF writer raises to its caller. Its kind tells a caller that reports
// to the user what went wrong: a wrong call or value, the font metrics (the folder
// missing, or no metrics of a font the document uses could be read), or the output file
// (it could not be created, written or closed; `sistemKodu` is the system's errno).
class PdfHatasi : public std::runtime_error {
public:
    enum class Tur { Kullanim, YaziTipiKlasoruYok, YaziTipiOkunamadi, Dosya };
    explicit PdfHatasi(const std::string &metin, Tur tur = Tur::Kullanim, int sistemKodu = 0)
        : std::runtime_error(metin), m_tur(tur), m_sistemKodu(sistemKodu)
    {
    }
    Tur tur() const { return m_tur; }
    int sistemKodu() const { return m_sistemKodu; }

private:
    Tur m_tur;
    int m_sistemKodu;
};

namespace pdf {

// The value with exactly n decimals, "." as decimal point, no grouping, at least one
// digit before the point and no "-" on a value that shows as zero.
QByteArray sayi(double deger, int n);
// Plain decimal with up to 15 significant digits and no exponent (595, 595.28).
QByteArray duzSayi(double deger);
// Whole number in decimal.
QByteArray tamSayi(long long deger);
// Nearest integer, halves to the even neighbour.
double yuvarla(double deger);
// The same, refused when it does not fit a 16-bit integer.
qint16 yuvarla16(double deger);

// Bytes of a text in a page's content stream: Windows-1254 for the Latin fonts; for the
// symbol fonts every character below 256 is its own code. Characters without a byte
// become "?".
QByteArray sayfaBaytlari(const QString &metin, bool sembolik = false);
// A byte string as a PDF literal string body: "\" "(" ")" and line ends escaped.
QByteArray kacisli(const QByteArray &baytlar);
// A text as a complete PDF string: "(...)" for ASCII, otherwise UTF-16BE "<FEFF...>".
QByteArray metinDizgisi(const QString &metin);
// A link target as a URI string "(...)": bytes above ASCII percent-encoded from UTF-8.
QByteArray uriDizgisi(const QString &hedef);

// Glyph name of a Windows-1254 byte under WinAnsiEncoding with the Turkish differences;
// empty for a byte without a glyph.
QByteArray glifAdi(unsigned char kod);
// The /Encoding value of the Latin standard fonts.
QByteArray turkceKodlama();
// True for the two fonts whose glyphs are chosen by their own built-in codes.
bool sembolikYaziTipi(const QString &ad);

// Character widths of one AFM file, in thousandths of the font size.
class AfmOlculeri {
public:
    // Reads the file; a file that cannot be read is an error.
    explicit AfmOlculeri(const QString &yol);
    // Width of the page bytes: by glyph name for the Latin fonts, by code for the
    // symbol fonts; a glyph the file does not hold measures 0.
    long long genislik(const QByteArray &baytlar) const;

private:
    bool m_sembolik = false;
    QHash<QByteArray, int> m_adaGore;
    std::array<int, 256> m_kodaGore{};
};

} // namespace pdf
} // namespace kvz
