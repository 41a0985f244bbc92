#include "arsivblob.h"

#include "arsivblobortak.h"
#include "arsivhatasi.h"
#include "calismaklasoru.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kvz {

using arsivblob::bellektenAc;
using arsivblob::DurumYok;
using arsivblob::paralel;
using arsivblob::ZipPtr;

QString arsivAnahtarMetni(const QString &klasor)
{
    const QString anahtar = ayaroku(QString::fromLatin1(arsivAyarBolumu), QStringLiteral("anahtar"),
                                    baglantiAyarYolu(klasor));
    return anahtar.isEmpty() ? QString::fromLatin1(varsayilanArsivAnahtari) : anahtar;
}

namespace {

// Key and initialisation vector alike: the first 16 bytes of the key text.
QByteArray anahtar16(const QString &metin)
{
    QByteArray b = metin.toUtf8().left(16);
    b.append(16 - b.size(), '\0');
    return b;
}

struct EvpSil {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

// A cipher context of the fixed rule: AES-128-CBC, the key from the key text, the given
// initialisation vector; PKCS#7 padding when `dolgu`.
std::unique_ptr<EVP_CIPHER_CTX, EvpSil> aesBaglami(const QByteArray &anahtar, const unsigned char *iv, bool sifrele,
                                                   bool dolgu)
{
    std::unique_ptr<EVP_CIPHER_CTX, EvpSil> c(EVP_CIPHER_CTX_new());
    if (!c
        || EVP_CipherInit_ex(c.get(), EVP_aes_128_cbc(), nullptr,
                             reinterpret_cast<const unsigned char *>(anahtar.constData()), iv, sifrele ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(c.get(), dolgu ? 1 : 0) != 1)
        throw ArsivHatasi(QStringLiteral("Şifreleme Başlatılamadı..."));
    return c;
}

// EVP takes int lengths: large documents go through in pieces (a whole number of blocks).
constexpr qsizetype aesParcasi = qsizetype(1) << 26;

// Encrypts the bytes where they are: they grow by the padding (1 to 16 bytes), within
// the capacity when the caller reserved it. CBC encryption is a chain: one thread.
QByteArray sifreleYerinde(QByteArray veri, const QString &anahtarMetni)
{
    const QByteArray k = anahtar16(anahtarMetni);
    auto c = aesBaglami(k, reinterpret_cast<const unsigned char *>(k.constData()), true, true);
    const qsizetype n = veri.size();
    veri.resize(n + 16);
    auto *p = reinterpret_cast<unsigned char *>(veri.data());
    qsizetype yazilan = 0;
    // Every piece but the last is whole blocks: what is written ends where the next piece starts.
    for (qsizetype i = 0; i < n; i += aesParcasi) {
        int cikan = 0;
        if (EVP_CipherUpdate(c.get(), p + yazilan, &cikan, p + i, static_cast<int>(std::min(aesParcasi, n - i))) != 1)
            throw ArsivHatasi(QStringLiteral("Şifreleme Başarısız..."));
        yazilan += cikan;
    }
    int son = 0;
    if (EVP_CipherFinal_ex(c.get(), p + yazilan, &son) != 1)
        throw ArsivHatasi(QStringLiteral("Şifreleme Başarısız..."));
    veri.resize(yazilan + son);
    return veri;
}

// The padding of the last plain block, checked as OpenSSL checks it: its last byte n is 1
// to 16, and the last n bytes all hold n. Gives n.
int dolguBoyu(const unsigned char *sonBlok)
{
    const int dolgu = sonBlok[15];
    if (dolgu < 1 || dolgu > 16)
        throw ArsivHatasi(sifreCozulemediMetni);
    for (int i = 16 - dolgu; i < 16; ++i)
        if (sonBlok[i] != dolgu)
            throw ArsivHatasi(sifreCozulemediMetni);
    return dolgu;
}

// CBC decryption needs no chain: each block is deciphered with the cipher block before it
// as its vector, so the pieces go to all cores.
QByteArray sifrecozParalel(const QByteArray &sifreli, const QString &anahtarMetni)
{
    const QByteArray k = anahtar16(anahtarMetni);
    const qsizetype n = sifreli.size();
    QByteArray acik(n, Qt::Uninitialized);
    const auto *girdi = reinterpret_cast<const unsigned char *>(sifreli.constData());
    auto *cikti = reinterpret_cast<unsigned char *>(acik.data());
    constexpr qsizetype parca = qsizetype(1) << 22;
    paralel((n + parca - 1) / parca, [&](DurumYok &, qsizetype j) {
        const qsizetype bas = j * parca;
        const int m = static_cast<int>(std::min(parca, n - bas));
        auto c = aesBaglami(k, bas == 0 ? reinterpret_cast<const unsigned char *>(k.constData()) : girdi + bas - 16,
                            false, false);
        int cikan = 0;
        if (EVP_CipherUpdate(c.get(), cikti + bas, &cikan, girdi + bas, m) != 1 || cikan != m)
            throw ArsivHatasi(sifreCozulemediMetni);
    });
    acik.resize(n - dolguBoyu(cikti + n - 16));
    return acik;
}

// Where an archive being written puts its bytes: a QByteArray of our own, so that the
// finished zip needs no copying out of libzip's buffer. A write-only target: it starts
// empty, and reading it gives nothing.
class BellekHedefi {
public:
    // `on`: the size expected; that much memory is taken at once. With `dokun` it is
    // touched on all cores first: the first write to fresh memory costs the kernel a page
    // fault per page, which one thread would otherwise pay alone while libzip copies.
    BellekHedefi(qsizetype on, bool dokun) : m_veri(std::max<qsizetype>(on, 4096), Qt::Uninitialized)
    {
        if (dokun) {
            constexpr qsizetype parca = qsizetype(1) << 21;
            char *p = m_veri.data();
            const qsizetype n = m_veri.size();
            paralel((n + parca - 1) / parca, [&](DurumYok &, qsizetype j) {
                std::memset(p + j * parca, 0, static_cast<size_t>(std::min(parca, n - j * parca)));
            });
        }
        zip_error_init(&m_hata);
    }
    ~BellekHedefi() { zip_error_fini(&m_hata); }
    BellekHedefi(const BellekHedefi &) = delete;
    BellekHedefi &operator=(const BellekHedefi &) = delete;

    // A zip source over this target; libzip frees it with the archive.
    zip_source_t *kaynak(zip_error_t *hata) { return zip_source_function_create(&BellekHedefi::geriCagri, this, hata); }
    // The bytes written, with room for 16 more (the padding of an encryption in place).
    QByteArray al()
    {
        if (m_veri.size() < m_boy + 16)
            m_veri.resize(m_boy + 16);
        m_veri.resize(m_boy);
        return std::move(m_veri);
    }

private:
    static zip_int64_t geriCagri(void *ud, void *veri, zip_uint64_t uzunluk, zip_source_cmd_t komut)
    {
        auto *h = static_cast<BellekHedefi *>(ud);
        switch (komut) {
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                                  ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                                                  ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                                                  ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_TELL:
        case ZIP_SOURCE_FREE:
        case ZIP_SOURCE_COMMIT_WRITE:
            return 0;
        case ZIP_SOURCE_STAT: {
            // Empty until written: the archive starts new.
            auto *st = static_cast<zip_stat_t *>(veri);
            zip_stat_init(st);
            st->size = 0;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&h->m_hata, veri, uzunluk);
        case ZIP_SOURCE_BEGIN_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            h->m_boy = h->m_konum = 0;
            return 0;
        case ZIP_SOURCE_WRITE: {
            const auto n = static_cast<qsizetype>(uzunluk);
            if (h->m_konum + n > h->m_veri.size()) {
                // Room for 16 more too, so that an encryption in place does not copy.
                h->m_veri.resize(std::max(h->m_konum + n + 16, h->m_veri.size() * 2));
            }
            std::memcpy(h->m_veri.data() + h->m_konum, veri, static_cast<size_t>(n));
            h->m_konum += n;
            h->m_boy = std::max(h->m_boy, h->m_konum);
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t yeni = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(h->m_konum),
                                                                    static_cast<zip_uint64_t>(h->m_boy), veri, uzunluk,
                                                                    &h->m_hata);
            if (yeni < 0)
                return -1;
            h->m_konum = static_cast<qsizetype>(yeni);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(h->m_konum);
        default:
            zip_error_set(&h->m_hata, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    QByteArray m_veri;
    qsizetype m_boy = 0, m_konum = 0;
    zip_error_t m_hata;
};

// A new, empty zip written into memory.
struct BellekZip {
    BellekHedefi hedef;
    ZipPtr z;

    BellekZip(const QString &hata, qsizetype on, bool dokun) : hedef(on, dokun)
    {
        zip_error_t ze;
        zip_error_init(&ze);
        zip_source_t *t = hedef.kaynak(&ze);
        if (t)
            z.reset(zip_open_from_source(t, ZIP_TRUNCATE, &ze));
        zip_error_fini(&ze);
        if (!z) {
            if (t)
                zip_source_free(t); // the reference the archive would have taken
            throw ArsivHatasi(hata);
        }
    }
    // Writes the archive into the target.
    void yaz(const QString &hata)
    {
        if (zip_close(z.get()) != 0)
            throw ArsivHatasi(hata);
        z.release();
    }
    QByteArray kapat(const QString &hata)
    {
        yaz(hata);
        return hedef.al();
    }
};

// A closed file descriptor on every way out.
struct Tanitici {
    int fd;
    ~Tanitici()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// One page packed on its own: a zip holding that page alone, deflated at level 6, and
// the file's mode for the entry's attributes.
struct PaketliSayfa {
    QByteArray zip;
    mode_t kip = 0;
};

// Adds a source (null when libzip could not make it) as the entry `ad`; gives the entry's
// index. A source the zip did not take is freed here.
zip_uint64_t girdiEkle(zip_t *z, const QString &ad, zip_source_t *s, const QString &hata)
{
    if (!s)
        throw ArsivHatasi(hata + u'\n' + ad);
    const zip_int64_t i = zip_file_add(z, ad.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (i < 0) {
        zip_source_free(s);
        throw ArsivHatasi(hata + u'\n' + ad);
    }
    return static_cast<zip_uint64_t>(i);
}

// Reads a page file only when it is a regular file: a symbolic link, a FIFO or a device
// under a page's name is refused at once, without waiting on it.
PaketliSayfa sayfaPaketle(const QString &yol, const QString &ad, const QString &hata)
{
    const QByteArray yerel = QFile::encodeName(yol);
    Tanitici f{::open(yerel.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    struct stat st;
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw ArsivHatasi(hata + u'\n' + ad);
    QByteArray icerik;
    icerik.reserve(static_cast<qsizetype>(st.st_size));
    char parca[1 << 16];
    for (;;) {
        const ssize_t n = ::read(f.fd, parca, sizeof parca);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ArsivHatasi(hata + u'\n' + ad);
        if (n == 0)
            break;
        icerik.append(parca, n);
    }
    // Deflate makes a JPEG page hardly smaller: its own size, and a little for the headers.
    BellekZip y(hata, icerik.size() + icerik.size() / 64 + 1024, false);
    const zip_uint64_t girdi = girdiEkle(
        y.z.get(), ad,
        zip_source_buffer(y.z.get(), icerik.constData(), static_cast<zip_uint64_t>(icerik.size()), 0), hata);
    if (zip_set_file_compression(y.z.get(), girdi, ZIP_CM_DEFLATE, 6) != 0
        || zip_file_set_mtime(y.z.get(), girdi, st.st_mtime, 0) != 0)
        throw ArsivHatasi(hata + u'\n' + ad);
    return {y.kapat(hata + u'\n' + ad), st.st_mode};
}

} // namespace

ZipPtr arsivblob::bellektenAc(const QByteArray &zip, int bayraklar)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *kaynak = zip_source_buffer_create(zip.constData(), static_cast<zip_uint64_t>(zip.size()), 0, &ze);
    zip_error_fini(&ze);
    if (!kaynak)
        return nullptr;
    zip_error_init(&ze);
    ZipPtr z(zip_open_from_source(kaynak, bayraklar, &ze));
    zip_error_fini(&ze);
    if (!z)
        zip_source_free(kaynak);
    return z;
}

arsivblob::SifreliMetin::SifreliMetin(const QByteArray &sifreli, const QString &anahtarMetni)
    : m_sifreli(sifreli), m_anahtar(anahtar16(anahtarMetni))
{
    if (sifreli.isEmpty() || sifreli.size() % 16 != 0)
        throw ArsivHatasi(sifreCozulemediMetni);
    const QByteArray son = bloklar(sifreli.size() / 16 - 1, 1);
    m_boy = sifreli.size() - dolguBoyu(reinterpret_cast<const unsigned char *>(son.constData()));
}

QByteArray arsivblob::SifreliMetin::bloklar(qsizetype ilk, qsizetype sayi) const
{
    const auto *girdi = reinterpret_cast<const unsigned char *>(m_sifreli.constData()) + ilk * 16;
    auto c = aesBaglami(m_anahtar,
                        ilk == 0 ? reinterpret_cast<const unsigned char *>(m_anahtar.constData()) : girdi - 16, false,
                        false);
    QByteArray acik(sayi * 16, Qt::Uninitialized);
    int cikan = 0;
    if (EVP_CipherUpdate(c.get(), reinterpret_cast<unsigned char *>(acik.data()), &cikan, girdi,
                         static_cast<int>(acik.size()))
            != 1
        || cikan != acik.size())
        throw ArsivHatasi(sifreCozulemediMetni);
    return acik;
}

QByteArray arsivblob::SifreliMetin::oku(qsizetype bas, qsizetype n) const
{
    // Pieces are small (the end records); EVP counts in int.
    if (bas < 0 || n <= 0 || n > m_boy - bas || n > (qsizetype(1) << 24))
        return QByteArray();
    const qsizetype ilk = bas / 16, son = (bas + n + 15) / 16;
    return bloklar(ilk, son - ilk).mid(bas - ilk * 16, n);
}

QByteArray sifreleme(const QByteArray &acik, const QString &anahtarMetni)
{
    QByteArray kopya;
    kopya.reserve(acik.size() + 16);
    kopya.append(acik);
    return sifreleYerinde(std::move(kopya), anahtarMetni);
}

QByteArray sifrecoz(const QByteArray &sifreli, const QString &anahtarMetni)
{
    if (sifreli.isEmpty() || sifreli.size() % 16 != 0)
        throw ArsivHatasi(sifreCozulemediMetni);
    return sifrecozParalel(sifreli, anahtarMetni);
}

QByteArray zipleme(const QString &klasor)
{
    const QStringList sayfalar = sayfaSirasi(klasor);
    if (sayfalar.isEmpty())
        throw ArsivHatasi(taramaDosyasiYokMetni);
    const QString okunamadi = QStringLiteral("Sayfa Dosyaları Paketlenemedi...");
    // Deflate is the long part of a save and the pages are independent: each page is
    // deflated into a zip of its own on as many threads as there are cores, then every
    // entry is copied as it is, still compressed, into the document's zip in page
    // order. The result is the zip one thread would have written.
    const QDir d(klasor);
    std::vector<PaketliSayfa> paketler(static_cast<size_t>(sayfalar.size()));
    paralel(sayfalar.size(), [&](DurumYok &, qsizetype i) {
        paketler[static_cast<size_t>(i)] = sayfaPaketle(d.filePath(sayfalar[i]), sayfalar[i], okunamadi);
    });
    // The single-page zips are read while the document's zip is written: they close after
    // it. Their sizes together are a little more than the document's zip.
    std::vector<ZipPtr> tekler;
    tekler.reserve(paketler.size());
    qsizetype toplam = 0;
    for (const PaketliSayfa &p : paketler)
        toplam += p.zip.size();
    BellekZip z(okunamadi, toplam, true);
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        const QString &ad = sayfalar[i];
        const PaketliSayfa &p = paketler[static_cast<size_t>(i)];
        tekler.push_back(bellektenAc(p.zip, ZIP_RDONLY));
        if (!tekler.back())
            throw ArsivHatasi(okunamadi + u'\n' + ad);
        // Offset 0 and length -1: the compressed data with its CRC, not inflated again.
        const zip_uint64_t g = girdiEkle(z.z.get(), ad, zip_source_zip(z.z.get(), tekler.back().get(), 0, 0, 0, -1),
                                         okunamadi);
        // The attributes a file added by its path gets: Unix, the file's mode.
        if (zip_file_set_external_attributes(z.z.get(), g, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(p.kip) << 16) != 0)
            throw ArsivHatasi(okunamadi + u'\n' + ad);
    }
    return z.kapat(okunamadi);
}

QByteArray arsivBlobuYap(const QString &klasor, const QString &anahtarMetni)
{
    return sifreleYerinde(zipleme(klasor), anahtarMetni);
}

} // namespace kvz
