/*
 * Derives two keys from the archive key text with HMAC-SHA-256 over fixed labels, hashes search
 * terms under one and seals page texts under the other. A page text is packed into a versioned
 * big-endian binary form by sayfaMetniPaketle. It is then encrypted with AES-256-GCM under a fresh
 * random nonce, with the document key and page number as authenticated data. coz reverses both
 * steps, and sayfaMetniAc refuses any form it cannot read to its exact end. Failures from OpenSSL
 * and malformed bytes both end as ArsivHatasi.
 */
#include "dizinanahtari.h"

#include "archive/arsivhatasi.h"

#include <QtEndian>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace kvz::dizin {

namespace {

// The two labels differ, so one key text yields two different keys; changing either label makes
// the hashes or page texts already stored under it unreadable.
constexpr char ozetEtiketi[] = "KALVERA arsiv metni: kelime ozeti";
constexpr char sifreEtiketi[] = "KALVERA arsiv metni: sayfa sifresi";

// Form of the stored page text: 1, then the nonce, the cipher text and the tag.
constexpr unsigned char kayitSurumu = 1;
// Twelve bytes is the IV length GCM uses in OpenSSL without extra setup, and 16 is the full tag;
// coz finds the parts by these sizes, so a stored record is at least 1 + 12 + 16 = 29 bytes.
constexpr int nonceBoyu = 12;
constexpr int etiketBoyu = 16;
// Form of the page text inside: 1, a flag byte, then the size and the words.
constexpr unsigned char paketSurumu = 1;

QByteArray hmac(const QByteArray &anahtar, const char *veri, size_t boy)
{
    // EVP_MAX_MD_SIZE fits any digest; for SHA-256, n comes back as 32, so the result is always 32
    // bytes.
    unsigned char cikti[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), anahtar.constData(), int(anahtar.size()), reinterpret_cast<const unsigned char *>(veri),
              boy, cikti, &n))
        throw ArsivHatasi(QStringLiteral("Şifreleme Başlatılamadı..."));
    return QByteArray(reinterpret_cast<const char *>(cikti), int(n));
}

// Lets unique_ptr free the cipher context on every exit, including the throw after a failed step.
struct EvpSil {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

// What is authenticated with a page's text: the document's key and the page's number.
QByteArray ekVeri(qint64 belge, int sayfa)
{
    // Example: belge 5, sayfa 3 gives seven zero bytes and 05 in bytes 0-7, then 00 00 00 03 in
    // bytes 8-11.
    QByteArray a(12, Qt::Uninitialized);
    qToBigEndian<qint64>(belge, a.data());
    qToBigEndian<qint32>(sayfa, a.data() + 8);
    return a;
}

void ekle32(QByteArray &b, quint32 v)
{
    char t[4];
    qToBigEndian<quint32>(v, t);
    b.append(t, 4);
}

// Reads the packed form, never past its end.
class Okuyucu {
public:
    explicit Okuyucu(const QByteArray &b) : m_b(b) {}
    // Every read calls gerek first, so a truncated buffer or a lying length throws instead of
    // reading past the end.
    quint8 u8()
    {
        gerek(1);
        return quint8(m_b[m_i++]);
    }
    quint32 u32()
    {
        gerek(4);
        const quint32 v = qFromBigEndian<quint32>(m_b.constData() + m_i);
        m_i += 4;
        return v;
    }
    qint32 i32() { return qint32(u32()); }
    QByteArray bayt(qsizetype n)
    {
        gerek(n);
        const QByteArray v = m_b.mid(m_i, n);
        m_i += n;
        return v;
    }
    qsizetype kalan() const { return m_b.size() - m_i; }

private:
    void gerek(qsizetype n) const
    {
        // Comparing against what is left, rather than adding n to m_i, cannot overflow; a negative
        // count is refused too.
        if (n < 0 || m_b.size() - m_i < n)
            throw ArsivHatasi(dizinCozulemediMetni);
    }
    // Held by reference, so the buffer must outlive the reader, as veri does in sayfaMetniAc.
    const QByteArray &m_b;
    qsizetype m_i = 0;
};

} // namespace

QByteArray sayfaMetniPaketle(const SayfaMetni &metin)
{
    QByteArray b;
    b.reserve(16 + metin.kelimeler.size() * 32);
    // Layout: version, flag, width, height, word count, then for each word x, y, width, height,
    // the confidence's raw 32 bits, and the UTF-8 length and bytes, all big-endian; sayfaMetniAc
    // reads them in exactly this order.
    b.append(char(paketSurumu));
    b.append(char(metin.okunamaz ? 1 : 0));
    ekle32(b, quint32(metin.boyut.width()));
    ekle32(b, quint32(metin.boyut.height()));
    ekle32(b, quint32(metin.kelimeler.size()));
    for (const OkunanKelime &k : metin.kelimeler) {
        ekle32(b, quint32(k.kutu.x()));
        ekle32(b, quint32(k.kutu.y()));
        ekle32(b, quint32(k.kutu.width()));
        ekle32(b, quint32(k.kutu.height()));
        quint32 guven;
        static_assert(sizeof guven == sizeof k.guven);
        // The confidence's bits are copied unchanged rather than converted, so it comes back
        // identical; the static_assert keeps it at 32 bits.
        std::memcpy(&guven, &k.guven, sizeof guven);
        ekle32(b, guven);
        const QByteArray u = k.metin.toUtf8();
        ekle32(b, quint32(u.size()));
        b.append(u);
    }
    return b;
}

SayfaMetni sayfaMetniAc(const QByteArray &veri)
{
    Okuyucu o(veri);
    if (o.u8() != paketSurumu)
        throw ArsivHatasi(dizinCozulemediMetni);
    SayfaMetni m;
    m.okunamaz = (o.u8() & 1) != 0;
    // Width is read into g first because the order in which QSize's two arguments are evaluated is
    // unspecified; reading both inline could swap width and height.
    const qint32 g = o.i32();
    m.boyut = QSize(g, o.i32());
    const quint32 n = o.u32();
    // Each word takes 24 bytes at least: a count beyond what is left is damage.
    if (n > quint32(o.kalan() / 24))
        throw ArsivHatasi(dizinCozulemediMetni);
    m.kelimeler.reserve(qsizetype(n));
    for (quint32 i = 0; i < n; ++i) {
        OkunanKelime k;
        const qint32 x = o.i32(), y = o.i32(), w = o.i32(), h = o.i32();
        k.kutu = QRect(x, y, w, h);
        const quint32 guven = o.u32();
        std::memcpy(&k.guven, &guven, sizeof guven);
        k.metin = QString::fromUtf8(o.bayt(qsizetype(o.u32())));
        m.kelimeler << k;
    }
    // Trailing bytes mean another or damaged form, so they are refused rather than ignored.
    if (o.kalan() != 0)
        throw ArsivHatasi(dizinCozulemediMetni);
    return m;
}

DizinAnahtari::DizinAnahtari(const QString &anahtarMetni)
{
    const QByteArray k = anahtarMetni.toUtf8();
    // sizeof minus one leaves out the label's terminating zero byte.
    m_ozetAnahtari = hmac(k, ozetEtiketi, sizeof ozetEtiketi - 1);
    m_sifreAnahtari = hmac(k, sifreEtiketi, sizeof sifreEtiketi - 1);
}

qint64 DizinAnahtari::ozet(const QString &terim) const
{
    const QByteArray u = terim.toUtf8();
    const QByteArray h = hmac(m_ozetAnahtari, u.constData(), size_t(u.size()));
    // Only the first 8 of the 32 HMAC bytes become the hash.
    return qFromBigEndian<qint64>(h.constData());
}

QByteArray DizinAnahtari::sifrele(const SayfaMetni &metin, qint64 belge, int sayfa) const
{
    const QByteArray acik = sayfaMetniPaketle(metin);
    const QByteArray ek = ekVeri(belge, sayfa);
    // GCM adds no padding, so the size is known up front. Example: 100 packed bytes give 1 + 12 +
    // 100 + 16 = 129 bytes.
    QByteArray s(1 + nonceBoyu + acik.size() + etiketBoyu, Qt::Uninitialized);
    auto *p = reinterpret_cast<unsigned char *>(s.data());
    p[0] = kayitSurumu;
    std::unique_ptr<EVP_CIPHER_CTX, EvpSil> c(EVP_CIPHER_CTX_new());
    int n = 0, son = 0;
    // The order is required: the nonce is written into the output and passed as the IV, the
    // authenticated data goes in with a null output before any text, and the tag is read only
    // after Final. Any failing step throws and drops the partly written buffer.
    if (RAND_bytes(p + 1, nonceBoyu) != 1 || !c
        || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(m_sifreAnahtari.constData()), p + 1) != 1
        || EVP_EncryptUpdate(c.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(ek.constData()),
                             int(ek.size())) != 1
        || EVP_EncryptUpdate(c.get(), p + 1 + nonceBoyu, &n, reinterpret_cast<const unsigned char *>(acik.constData()),
                             int(acik.size())) != 1
        || EVP_EncryptFinal_ex(c.get(), p + 1 + nonceBoyu + n, &son) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, etiketBoyu, p + 1 + nonceBoyu + acik.size()) != 1)
        throw ArsivHatasi(QStringLiteral("Şifreleme Başarısız..."));
    return s;
}

SayfaMetni DizinAnahtari::coz(const QByteArray &veri, qint64 belge, int sayfa) const
{
    // Input shorter than version, nonce and tag, or with another version, is refused before
    // OpenSSL sees it; a zero-length body passes here and is then refused by sayfaMetniAc.
    if (veri.size() < 1 + nonceBoyu + etiketBoyu || quint8(veri[0]) != kayitSurumu)
        throw ArsivHatasi(dizinCozulemediMetni);
    const QByteArray ek = ekVeri(belge, sayfa);
    const auto *p = reinterpret_cast<const unsigned char *>(veri.constData());
    const int govde = int(veri.size()) - 1 - nonceBoyu - etiketBoyu;
    QByteArray acik(govde, Qt::Uninitialized);
    QByteArray etiket = veri.right(etiketBoyu);
    std::unique_ptr<EVP_CIPHER_CTX, EvpSil> c(EVP_CIPHER_CTX_new());
    int n = 0, son = 0;
    if (!c
        || EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(m_sifreAnahtari.constData()), p + 1) != 1
        || EVP_DecryptUpdate(c.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(ek.constData()),
                             int(ek.size())) != 1
        || EVP_DecryptUpdate(c.get(), reinterpret_cast<unsigned char *>(acik.data()), &n, p + 1 + nonceBoyu, govde) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, etiketBoyu, etiket.data()) != 1
        || EVP_DecryptFinal_ex(c.get(), reinterpret_cast<unsigned char *>(acik.data()) + n, &son) != 1)
        throw ArsivHatasi(dizinCozulemediMetni);
    // Only text that passed the tag check reaches the parser.
    return sayfaMetniAc(acik);
}

} // namespace kvz::dizin
