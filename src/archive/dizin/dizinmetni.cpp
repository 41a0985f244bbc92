#include "dizinmetni.h"

#include "archive/arsivhatasi.h"

#include <libstemmer.h>

namespace kvz::dizin {

namespace {

// The separators a number may be written with: "12345678-010.06.02-4567", "03.11.2026",
// "2026/15", "1.250,00", "14:30".
bool ayirac(char32_t c)
{
    return c == u'-' || c == u'.' || c == u'/' || c == u',' || c == u':';
}

bool rakam(char32_t c)
{
    return c >= u'0' && c <= u'9';
}

// A piece between blanks, the punctuation around it aside, that is a number written with
// separators: digits at both ends, only digits and separators between, one separator at least.
bool ayiracliSayi(const std::u32string &p)
{
    if (p.size() < 3 || !rakam(p.front()) || !rakam(p.back()))
        return false;
    bool ayiracVar = false;
    for (const char32_t c : p) {
        if (ayirac(c))
            ayiracVar = true;
        else if (!rakam(c))
            return false;
    }
    return ayiracVar;
}

bool harfYaRakam(char32_t c)
{
    return QChar::isLetterOrNumber(c);
}

// The number of a piece that holds one with a suffix after an apostrophe ("14.03.2025'te",
// "2026/15’e"): the part before the apostrophe, when the rest is letters; else the piece.
std::u32string ekiAyir(const std::u32string &p)
{
    const size_t k = p.find_first_of(U"'\u2019");
    if (k == std::u32string::npos || k + 1 >= p.size())
        return p;
    for (size_t i = k + 1; i < p.size(); ++i)
        if (!QChar::isLetter(p[i]))
            return p;
    return p.substr(0, k);
}

// The number of a piece written with a letter prefix and a hyphen before it, as the
// e-correspondence numbers are ("E-12345678-010.06.02-4567"): the part after the hyphen,
// when the prefix is letters only; else an empty text.
std::u32string onEkiAyir(const std::u32string &p)
{
    const size_t k = p.find(U'-');
    if (k == 0 || k == std::u32string::npos)
        return {};
    for (size_t i = 0; i < k; ++i)
        if (!QChar::isLetter(p[i]))
            return {};
    return p.substr(k + 1);
}

// One stemmer of the calling thread (Snowball's are not thread-safe).
struct Kokleyici {
    sb_stemmer *s = sb_stemmer_new("turkish", "UTF_8");
    ~Kokleyici()
    {
        if (s)
            sb_stemmer_delete(s);
    }
};

// A token's term: its normal form and its stem.
Terim kelimeTerimi(const QString &belirtec)
{
    Terim t;
    const QString kucuk = turkceKucuk(belirtec);
    t.normal = katla(kucuk);
    bool rakamli = false;
    for (const QChar c : kucuk)
        rakamli = rakamli || c.isDigit();
    if (!rakamli) {
        QString k = katla(turkceKok(kucuk));
        // A stem of two letters ("sayı" gives "sa", "konu" "ko") would join unrelated words.
        if (k.size() >= enKisaKok && k != t.normal)
            t.kok = std::move(k);
    }
    return t;
}

} // namespace

QString turkceKucuk(QStringView metin)
{
    const QString nfc = metin.toString().normalized(QString::NormalizationForm_C);
    QString sonuc;
    sonuc.reserve(nfc.size());
    for (const char32_t c : nfc.toUcs4()) {
        if (c == U'İ')
            sonuc += u'i';
        else if (c == U'I')
            sonuc += u'ı';
        else {
            const char32_t k = QChar::toLower(c);
            sonuc += QStringView(QString::fromUcs4(&k, 1));
        }
    }
    return sonuc;
}

QString katla(QStringView kucuk)
{
    QString s = kucuk.toString();
    for (QChar &c : s) {
        switch (c.unicode()) {
        case u'ç': c = u'c'; break;
        case u'ğ': c = u'g'; break;
        case u'ı': c = u'i'; break;
        case u'ö': c = u'o'; break;
        case u'ş': c = u's'; break;
        case u'ü': c = u'u'; break;
        case u'â': c = u'a'; break;
        case u'î': c = u'i'; break;
        case u'û': c = u'u'; break;
        default: break;
        }
    }
    return s;
}

QString normalBicim(QStringView metin)
{
    return katla(turkceKucuk(metin));
}

QString turkceKok(const QString &kucuk)
{
    thread_local Kokleyici k;
    if (!k.s)
        throw ArsivHatasi(QStringLiteral("Türkçe Kök Bulucu Yüklenemedi..."));
    const QByteArray u = kucuk.toUtf8();
    const sb_symbol *kok = sb_stemmer_stem(k.s, reinterpret_cast<const sb_symbol *>(u.constData()), int(u.size()));
    if (!kok)
        throw ArsivHatasi(QStringLiteral("Türkçe Kök Bulucu Yüklenemedi..."));
    return QString::fromUtf8(reinterpret_cast<const char *>(kok), sb_stemmer_length(k.s));
}

QVector<Terim> terimler(QStringView metin, bool ekliSayi)
{
    const std::u32string m = [&] {
        const QList<uint> u = metin.toString().normalized(QString::NormalizationForm_C).toUcs4();
        return std::u32string(u.cbegin(), u.cend());
    }();
    QVector<Terim> sonuc;
    size_t i = 0;
    while (i < m.size()) {
        if (QChar::isSpace(m[i])) {
            ++i;
            continue;
        }
        size_t son = i;
        while (son < m.size() && !QChar::isSpace(m[son]))
            ++son;
        // One piece between blanks: first the number written whole, then its runs.
        size_t b = i, e = son;
        while (b < e && !harfYaRakam(m[b]))
            ++b;
        while (e > b && !harfYaRakam(m[e - 1]))
            --e;
        const std::u32string parca = m.substr(b, e - b);
        std::u32string sayi = ekliSayi ? ekiAyir(parca) : parca;
        if (ekliSayi && !ayiracliSayi(sayi))
            sayi = onEkiAyir(sayi);
        if (ayiracliSayi(sayi)) {
            Terim t;
            t.normal = QString::fromStdU32String(sayi);
            t.sayi = true;
            sonuc << t;
        }
        for (size_t j = b; j < e;) {
            if (!harfYaRakam(m[j])) {
                ++j;
                continue;
            }
            size_t k = j + 1;
            // A combining mark left after composing stays with its letter.
            while (k < e && (harfYaRakam(m[k]) || QChar::isMark(m[k])))
                ++k;
            if (k - j >= 2 && k - j <= size_t(enUzunBelirtec))
                sonuc << kelimeTerimi(QString::fromStdU32String(m.substr(j, k - j)));
            j = k;
        }
        i = son;
    }
    return sonuc;
}

bool eslesir(const Terim &a, const Terim &b)
{
    if (a.normal == b.normal)
        return true;
    if (!b.kok.isEmpty() && a.normal == b.kok)
        return true;
    return !a.kok.isEmpty() && (a.kok == b.normal || a.kok == b.kok);
}

} // namespace kvz::dizin
