/*
 * Turns numbers and texts into the exact bytes the PDF writer puts in a file, and measures text
 * widths from AFM font metrics. Numbers go through std::to_chars, so their text never depends on
 * the locale, and the rounding helpers refuse values that do not fit. Page text is reduced to one
 * byte per character by sayfaBaytlari. glifAdi maps those bytes to the glyph names of the WinAnsi
 * encoding with the Turkish changes that turkceKodlama declares, and AfmOlculeri sums widths by
 * those names, or by raw code for the symbol fonts. Strings for document information and links are
 * built by metinDizgisi and uriDizgisi, which both escape through kacisli.
 */
#include "pdf/pdfyardim.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <charconv>
#include <cmath>
#include <limits>

namespace kvz::pdf {

QByteArray sayi(double deger, int n)
{
    // NaN and infinities are refused before to_chars, which would otherwise write "nan" or "inf"
    // into the file.
    if (!std::isfinite(deger))
        throw PdfHatasi("PDF number is not finite");
    char tampon[400];
    // Fixed notation never uses an exponent. A value whose text does not fit the 400-byte buffer,
    // such as 1e308 with many decimals, fails with an error code and is refused below.
    const auto s = std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed, n);
    if (s.ec != std::errc())
        throw PdfHatasi("PDF number out of range");
    QByteArray metin(tampon, int(s.ptr - tampon));
    // A small negative value such as -0.001 with n = 2 becomes "-0.00". Because every digit is
    // zero, the sign is dropped and "0.00" is returned.
    if (metin.startsWith('-')) {
        bool sifir = true;
        for (char c : metin)
            if (c >= '1' && c <= '9')
                sifir = false;
        if (sifir)
            metin.remove(0, 1);
    }
    return metin;
}

QByteArray duzSayi(double deger)
{
    if (!std::isfinite(deger))
        throw PdfHatasi("PDF number is not finite");
    const double mutlak = std::fabs(deger);
    // basamak is the number of digits before the point, so that 15 minus it leaves 15 significant
    // digits. For example, 595.28 gives floor(2.77) + 1 = 3 and 12 decimals, so "595.280000000000"
    // is trimmed below to "595.28". Any value of 1e15 or more gets 0 decimals.
    const int basamak = mutlak < 1 ? 1 : int(std::floor(std::log10(mutlak))) + 1;
    QByteArray metin = sayi(deger, std::max(0, 15 - basamak));
    // Zeros are trimmed only after a decimal point, so the zeros of a whole number like "1000"
    // stay.
    if (metin.contains('.')) {
        while (metin.endsWith('0'))
            metin.chop(1);
        if (metin.endsWith('.'))
            metin.chop(1);
    }
    if (metin == "-0")
        metin = "0";
    return metin;
}

QByteArray tamSayi(long long deger)
{
    return QByteArray::number(deger);
}

double yuvarla(double deger)
{
    // nearbyint follows the current floating-point rounding mode; under the default mode, 2.5
    // gives 2 and 3.5 gives 4.
    return std::nearbyint(deger);
}

qint16 yuvarla16(double deger)
{
    const double r = yuvarla(deger);
    // The negated range test also refuses NaN, because every comparison with NaN is false. For
    // example, 32767.5 rounds to the even 32768 and is refused.
    if (!(r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max()))
        throw PdfHatasi("Overflow: value does not fit a 16-bit integer");
    return qint16(r);
}

namespace {

// Windows-1254 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t cp1254Yuksek[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

char cp1254Bayti(char16_t c)
{
    // ASCII is the same in Windows-1254. The Turkish letters are checked before the 0xA0–0xFF
    // range, because their bytes take the places of six Latin-1 letters.
    if (c < 0x80)
        return char(c);
    switch (c) {
    case 0x011E: return char(0xD0); // Ğ
    case 0x0130: return char(0xDD); // İ
    case 0x015E: return char(0xDE); // Ş
    case 0x011F: return char(0xF0); // ğ
    case 0x0131: return char(0xFD); // ı
    case 0x015F: return char(0xFE); // ş
    // These six Latin-1 letters have no byte in Windows-1254, since their positions hold the
    // Turkish letters, so they become "?".
    case 0x00D0: case 0x00DD: case 0x00DE: case 0x00F0: case 0x00FD: case 0x00FE: return '?';
    default: break;
    }
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (cp1254Yuksek[i] && cp1254Yuksek[i] == c)
            return char(0x80 + i);
    return '?';
}

// Glyph names of WinAnsiEncoding from 0x20 on, with the Turkish letters in place of
// Eth, Yacute, Thorn, eth, yacute and thorn.
const char *const winAnsiAdlari[224] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",
    "zero", "one", "two", "three", "four", "five", "six", "seven",
    "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question",
    "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "bracketleft", "backslash", "bracketright", "asciicircum", "underscore",
    "grave", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "braceleft", "bar", "braceright", "asciitilde", "",
    "Euro", "", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", "", "", "",
    "", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",
    "tilde", "trademark", "scaron", "guilsinglright", "oe", "", "", "Ydieresis",
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered", "macron",
    "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph", "periodcentered",
    "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter", "onehalf", "threequarters", "questiondown",
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",
    "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",
    "Gbreve", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",
    "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Idotaccent", "Scedilla", "germandbls",
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",
    "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",
    "gbreve", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",
    "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "dotlessi", "scedilla", "ydieresis",
};

} // namespace

QByteArray sayfaBaytlari(const QString &metin, bool sembolik)
{
    QByteArray b;
    b.reserve(metin.size());
    // Every character gives exactly one byte, so the byte count matches the character count except
    // for surrogate pairs. A pair gives a single "?", and a low surrogate without a high one gives
    // nothing.
    for (QChar ch : metin) {
        const char16_t c = ch.unicode();
        if (ch.isLowSurrogate())
            continue; // its high half already stood for the character
        if (ch.isHighSurrogate())
            b.append('?');
        else if (sembolik)
            b.append(c < 0x100 ? char(c) : '?');
        else
            b.append(cp1254Bayti(c));
    }
    return b;
}

// Only backslash, parentheses, CR and LF are escaped. Every other byte, including bytes of 0x80
// and above, passes through unchanged.
QByteArray kacisli(const QByteArray &baytlar)
{
    QByteArray k;
    k.reserve(baytlar.size() + 8);
    for (char c : baytlar) {
        switch (c) {
        case '\\': k.append("\\\\"); break;
        case '(': k.append("\\("); break;
        case ')': k.append("\\)"); break;
        case '\r': k.append("\\r"); break;
        case '\n': k.append("\\n"); break;
        default: k.append(c);
        }
    }
    return k;
}

QByteArray metinDizgisi(const QString &metin)
{
    // toLatin1 below is lossless only because every character has been checked to be below 0x80.
    bool ascii = true;
    for (QChar c : metin)
        if (c.unicode() >= 0x80)
            ascii = false;
    if (ascii)
        return '(' + kacisli(metin.toLatin1()) + ')';
    QByteArray h("<FEFF");
    for (QChar c : metin)
        h.append(QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper());
    return h + '>';
}

QByteArray uriDizgisi(const QString &hedef)
{
    QByteArray b;
    for (unsigned char c : hedef.toUtf8()) {
        // Control bytes and every byte of a non-ASCII character are percent-encoded as two
        // upper-case hex digits, so "ş" (UTF-8 C5 9F) becomes "%C5%9F". A space and "%" are kept
        // as they are.
        if (c >= 0x80 || c < 0x20)
            b.append('%').append(QByteArray::number(c | 0x100, 16).mid(1).toUpper());
        else
            b.append(char(c));
    }
    return '(' + kacisli(b) + ')';
}

QByteArray glifAdi(unsigned char kod)
{
    // The table starts at 0x20, so its 224 entries cover every byte up to 0xFF. Bytes below 0x20
    // and the table's empty entries both give an empty name, which genislik measures as 0.
    return kod < 0x20 ? QByteArray() : QByteArray(winAnsiAdlari[kod - 0x20]);
}

QByteArray turkceKodlama()
{
    // The /Differences codes are the decimal forms of the bytes that cp1254Bayti gives the six
    // Turkish letters (208 = 0xD0 and so on), so each Turkish byte is drawn with its own glyph.
    return "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [208 /Gbreve 221 /Idotaccent "
           "222 /Scedilla 240 /gbreve 253 /dotlessi 254 /scedilla] >>";
}

bool sembolikYaziTipi(const QString &ad)
{
    // This is a prefix test, so a name such as "Symbol-Bold" also counts as symbolic.
    return ad.startsWith(QLatin1String("Symbol")) || ad.startsWith(QLatin1String("ZapfDingbats"));
}

// The font is judged symbolic by the file name without its extension; for example, "Symbol.afm"
// gives "Symbol".
AfmOlculeri::AfmOlculeri(const QString &yol) : m_sembolik(sembolikYaziTipi(QFileInfo(yol).completeBaseName()))
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw PdfHatasi("Font metrics file not found: " + yol.toStdString(), PdfHatasi::Tur::YaziTipiOkunamadi);
    bool olcumler = false;
    while (!f.atEnd()) {
        const QByteArray satir = f.readLine().trimmed();
        // Lines before StartCharMetrics are headers and are skipped. A file without that line
        // gives no widths, so every glyph measures 0.
        if (!olcumler) {
            olcumler = satir.startsWith("StartCharMetrics");
            continue;
        }
        if (satir.startsWith("EndCharMetrics"))
            break;
        // "C 65 ; WX 667 ; N A ; B ..." : fields by their keys.
        int kod = -1, genislik = 0;
        QByteArray ad;
        for (const QByteArray &alan : satir.split(';')) {
            const QList<QByteArray> s = alan.simplified().split(' ');
            if (s.size() < 2)
                continue;
            // A field is read by its key wherever it stands in the line. WX is cut towards zero by
            // the int conversion. A missing WX leaves the width at 0.
            if (s[0] == "C")
                kod = s[1].toInt();
            else if (s[0] == "WX")
                genislik = int(s[1].toDouble());
            else if (s[0] == "N")
                ad = s[1];
        }
        // A repeated name keeps the width of its last line. Unencoded glyphs (C -1) are stored by
        // name only, so they are reachable for the Latin fonts but not by code.
        if (!ad.isEmpty())
            m_adaGore.insert(ad, genislik);
        if (kod >= 0 && kod < 256)
            m_kodaGore[kod] = genislik;
    }
}

long long AfmOlculeri::genislik(const QByteArray &baytlar) const
{
    long long toplam = 0;
    for (unsigned char c : baytlar) {
        // A zero byte adds no width in either mode.
        if (c == 0)
            continue;
        if (m_sembolik)
            toplam += m_kodaGore[c];
        else
            toplam += m_adaGore.value(glifAdi(c), 0);
    }
    return toplam;
}

} // namespace kvz::pdf
