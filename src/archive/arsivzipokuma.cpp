// Reading a document's zip: its directory checked once (the count of entries before
// libzip opens it, then the names, methods and sizes), and its pages unpacked either into
// a folder (zipac) or in memory (ZipSayfaOkuyucu).

#include "arsivblob.h"
#include "arsivblobortak.h"
#include "arsivhatasi.h"
#include "calismaklasoru.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kvz {

using arsivblob::bellektenAc;
using arsivblob::paralel;
using arsivblob::ZipPtr;

namespace {

quint16 le16(const uchar *p) { return qFromLittleEndian<quint16>(p); }
quint32 le32(const uchar *p) { return qFromLittleEndian<quint32>(p); }
quint64 le64(const uchar *p) { return qFromLittleEndian<quint64>(p); }

// The records at the end of a zip, with their signatures and sizes: the end of central
// directory, and the locator and record of its zip64 form.
constexpr quint32 sonKayitImzasi = 0x06054b50;
constexpr quint32 zip64KonumImzasi = 0x07064b50;
constexpr quint32 zip64SonKayitImzasi = 0x06064b50;
constexpr qsizetype sonKayitBoyu = 22, zip64KonumBoyu = 20, zip64SonKayitBoyu = 56;
// The smallest entry of a central directory (a name of no bytes), and the longest comment.
constexpr quint64 merkezGirdisiBoyu = 46;
constexpr qsizetype yorumSiniri = 0xffff;

// What the end record at `p` says: the most entries any of its counts gives, and whether
// it agrees with itself and with the zip before it (one disk, the directory inside the
// zip and before the record, room in it for every entry). `e` points to the record, with
// at least the 20 bytes before it when p allows; oku(konum, n) gives other bytes of the
// zip (empty when they lie outside it).
struct SonKayit {
    quint64 girdi = 0;
    bool tutarli = false;
};

template <typename Oku>
SonKayit sonKayitOku(const uchar *e, qsizetype p, const Oku &oku)
{
    const quint16 disk = le16(e + 4), merkezDiski = le16(e + 6), diskteki = le16(e + 8), toplam = le16(e + 10);
    quint64 merkezBoyu = le32(e + 12), merkezKonumu = le32(e + 16);
    // The directory ends where the record (or its zip64 form) starts.
    quint64 merkezSonu = quint64(p);
    SonKayit k{std::max(diskteki, toplam), disk == 0 && merkezDiski == 0 && diskteki == toplam};
    if (p >= zip64KonumBoyu && le32(e - zip64KonumBoyu) == zip64KonumImzasi) {
        // A zip64 locator just before it: the counts and places are those of the zip64
        // record it points to, which must lie whole before the locator. The 16- and
        // 32-bit fields then hold either the same values or all ones.
        const uchar *l = e - zip64KonumBoyu;
        const quint64 konum = le64(l + 8), konumSonu = quint64(p - zip64KonumBoyu);
        const QByteArray kayit = konum <= konumSonu && konumSonu - konum >= quint64(zip64SonKayitBoyu)
                                     ? oku(qsizetype(konum), zip64SonKayitBoyu)
                                     : QByteArray();
        const auto *z = reinterpret_cast<const uchar *>(kayit.constData());
        if (le32(l + 4) != 0 || kayit.size() != zip64SonKayitBoyu || le32(z) != zip64SonKayitImzasi) {
            k.tutarli = false;
            return k;
        }
        const quint64 diskteki64 = le64(z + 24), toplam64 = le64(z + 32);
        auto ayni = [](quint64 kisa, quint64 hepsiBir, quint64 uzun) { return kisa == hepsiBir || kisa == uzun; };
        k.girdi = std::max({diskteki64, toplam64, diskteki == 0xffff ? 0 : quint64(diskteki),
                            toplam == 0xffff ? 0 : quint64(toplam)});
        k.tutarli = le32(z + 16) == 0 && le32(z + 20) == 0 && diskteki64 == toplam64 && ayni(disk, 0xffff, 0)
                    && ayni(merkezDiski, 0xffff, 0) && ayni(diskteki, 0xffff, toplam64) && ayni(toplam, 0xffff, toplam64)
                    && ayni(merkezBoyu, 0xffffffff, le64(z + 40)) && ayni(merkezKonumu, 0xffffffff, le64(z + 48));
        merkezBoyu = le64(z + 40);
        merkezKonumu = le64(z + 48);
        merkezSonu = konum;
    }
    k.tutarli = k.tutarli && merkezKonumu <= merkezSonu && merkezBoyu <= merkezSonu - merkezKonumu
                && merkezBoyu / merkezGirdisiBoyu >= k.girdi;
    return k;
}

// Checks the count of entries a zip's end record gives, before libzip reads the zip:
// libzip reads every entry of the directory (converting its time) before it tells how
// many there are, which for hundreds of thousands of entries costs seconds. Each record
// that may be the zip's end (its signature, and its comment reaching to the end of the
// zip) is read, as libzip tries each. Throws ArsivHatasi when one of them gives more than
// arsivGirdiSiniri entries, or when none agrees with itself and the zip.
// The zip is `n` bytes; oku(konum, boy) gives those of them asked for (empty when they lie
// outside it): only its end, and a zip64 record, are read.
template <typename Oku>
void girdiSayisiniDenetle(qsizetype n, const Oku &oku)
{
    // The end record with the longest comment, and a zip64 locator before it.
    const qsizetype kuyrukBasi = std::max<qsizetype>(0, n - sonKayitBoyu - yorumSiniri - zip64KonumBoyu);
    const QByteArray kuyruk = oku(kuyrukBasi, n - kuyrukBasi);
    if (kuyruk.size() != n - kuyrukBasi)
        throw ArsivHatasi(zipBozukMetni);
    const auto *b = reinterpret_cast<const uchar *>(kuyruk.constData());
    bool tutarli = false;
    for (qsizetype p = n - sonKayitBoyu; p >= kuyrukBasi && p >= n - sonKayitBoyu - yorumSiniri; --p) {
        const uchar *e = b + (p - kuyrukBasi);
        if (le32(e) != sonKayitImzasi || le16(e + 20) != n - sonKayitBoyu - p)
            continue;
        const SonKayit k = sonKayitOku(e, p, oku);
        if (k.girdi > quint64(arsivGirdiSiniri))
            throw ArsivHatasi(zipBozukMetni);
        tutarli = tutarli || k.tutarli;
    }
    if (!tutarli)
        throw ArsivHatasi(zipBozukMetni);
}

void girdiSayisiniDenetle(const QByteArray &zip)
{
    girdiSayisiniDenetle(zip.size(), [&](qsizetype bas, qsizetype boy) {
        return bas >= 0 && boy >= 0 && boy <= zip.size() - bas ? QByteArray::fromRawData(zip.constData() + bas, boy)
                                                               : QByteArray();
    });
}

// The same for a stored document, before it is deciphered: its end alone is deciphered
// (sifreCozulemediMetni when it is no cipher text of that key, as sifrecoz says). A
// hostile document of hundreds of thousands of entries is refused without deciphering
// its megabytes.
void sifreliGirdiSayisiniDenetle(const QByteArray &blob, const QString &anahtarMetni)
{
    const arsivblob::SifreliMetin s(blob, anahtarMetni);
    girdiSayisiniDenetle(s.boy(), [&](qsizetype bas, qsizetype boy) { return s.oku(bas, boy); });
}

// A name that stays inside the folder it is unpacked into: one plain file name.
bool guvenliAd(const QString &ad)
{
    if (ad.isEmpty() || ad == u"." || ad == u".." || ad.size() > 255)
        return false;
    for (const QChar c : ad)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            return false;
    return true;
}

// A page entry of a zip, as its directory gives it.
struct SayfaGirdisi {
    zip_uint64_t sira;
    QString ad;
    bool sikisik; // deflated; stored when not
    zip_uint64_t sikisikBoy, boy;
    zip_uint32_t crc;
};

// The directory of a document's zip, checked as a whole before any page is read: no more
// than arsivGirdiSiniri entries (pages or anything else), names that stay in a folder,
// pages stored or deflated and not encrypted, the sizes of the pages together within
// `sinir`. Keeps the page entries (those named as sayfaAdiMi says), in the zip's order.
// Throws ArsivHatasi. Reading the compressed bytes is for one thread at a time.
class ZipDizini {
public:
    ZipDizini(const QByteArray &zip, qint64 sinir) : m_zip(zip)
    {
        girdiSayisiniDenetle(m_zip);
        m_z = bellektenAc(m_zip, ZIP_RDONLY | ZIP_CHECKCONS);
        if (!m_z)
            throw ArsivHatasi(zipBozukMetni);
        // libzip's own count: the end record read above was the one it took.
        const zip_int64_t n = zip_get_num_entries(m_z.get(), 0);
        if (n < 0 || n > arsivGirdiSiniri)
            throw ArsivHatasi(zipBozukMetni);
        qint64 bildirilen = 0;
        for (zip_int64_t i = 0; i < n; ++i) {
            const char *ham = zip_get_name(m_z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            if (!ham)
                throw ArsivHatasi(zipBozukMetni);
            const QString ad = QString::fromUtf8(ham);
            if (!guvenliAd(ad))
                throw ArsivHatasi(zipAdGecersizMetni);
            if (!sayfaAdiMi(ad))
                continue;
            zip_stat_t st;
            if (zip_stat_index(m_z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
                throw ArsivHatasi(zipBozukMetni);
            // Stored or deflated, not encrypted: what a zip of pages holds; the compressed
            // bytes within the zip.
            constexpr zip_uint64_t gerekli =
                ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
            if ((st.valid & gerekli) != gerekli || st.encryption_method != ZIP_EM_NONE
                || (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
                || (st.comp_method == ZIP_CM_STORE && st.comp_size != st.size)
                || st.comp_size > static_cast<zip_uint64_t>(m_zip.size()))
                throw ArsivHatasi(zipBozukMetni);
            // The sizes given here bound what is unpacked: a page that inflates to more is
            // refused as damaged.
            if (st.size > static_cast<zip_uint64_t>(sinir - bildirilen))
                throw ArsivHatasi(zipSiniriMetni);
            bildirilen += static_cast<qint64>(st.size);
            m_girdiler.push_back({static_cast<zip_uint64_t>(i), ad, st.comp_method == ZIP_CM_DEFLATE, st.comp_size,
                                  st.size, st.crc});
        }
    }

    const std::vector<SayfaGirdisi> &girdiler() const { return m_girdiler; }

    // Copies the compressed bytes of a page (g.sikisikBoy of them) to `hedef`.
    void sikisikOku(const SayfaGirdisi &g, char *hedef) const
    {
        zip_file_t *zf = zip_fopen_index(m_z.get(), g.sira, ZIP_FL_COMPRESSED);
        if (!zf)
            throw ArsivHatasi(zipBozukMetni);
        const zip_int64_t okunan = g.sikisikBoy == 0 ? 0 : zip_fread(zf, hedef, g.sikisikBoy);
        if (zip_fclose(zf) != 0 || okunan != static_cast<zip_int64_t>(g.sikisikBoy))
            throw ArsivHatasi(zipBozukMetni);
    }

private:
    QByteArray m_zip; // read by libzip where it is: it outlives the archive
    ZipPtr m_z;
    std::vector<SayfaGirdisi> m_girdiler;
};

// The working buffer of one thread unpacking pages.
struct SayfaTamponu {
    std::vector<unsigned char> b = std::vector<unsigned char>(std::size_t(1) << 16);
};

// Unpacks one page from its compressed bytes `veri`: inflated, or as they are when stored.
// The page goes to `al(bayt, n)` in pieces, never beyond the size the directory gives;
// then that size and the CRC-32 are checked. Throws ArsivHatasi (zipBozukMetni) when they
// do not agree or the bytes are no deflate data.
template <typename Al>
void sayfaCoz(const SayfaGirdisi &g, const char *veri, SayfaTamponu &tampon, const Al &al)
{
    const auto *girdi = reinterpret_cast<const unsigned char *>(veri);
    zip_uint64_t cikan = 0;
    uLong crc = crc32(0, nullptr, 0);
    auto ver = [&](const unsigned char *p, size_t n) {
        if (n > g.boy - cikan)
            throw ArsivHatasi(zipBozukMetni);
        crc = crc32(crc, p, static_cast<uInt>(n));
        al(p, n);
        cikan += n;
    };
    if (!g.sikisik) {
        for (zip_uint64_t i = 0; i < g.boy; i += tampon.b.size())
            ver(girdi + i, static_cast<size_t>(std::min<zip_uint64_t>(tampon.b.size(), g.boy - i)));
    } else {
        z_stream zs{};
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
            throw ArsivHatasi(zipBozukMetni);
        const std::unique_ptr<z_stream, int (*)(z_stream *)> bitir(&zs, inflateEnd);
        zip_uint64_t kalan = g.sikisikBoy;
        for (int sonuc = Z_OK; sonuc != Z_STREAM_END;) {
            if (zs.avail_in == 0 && kalan > 0) {
                // zlib counts in uInt: a very large page goes in in pieces.
                const auto parca = static_cast<uInt>(std::min<zip_uint64_t>(kalan, zip_uint64_t(1) << 30));
                zs.next_in = const_cast<unsigned char *>(girdi);
                zs.avail_in = parca;
                girdi += parca;
                kalan -= parca;
            }
            zs.next_out = tampon.b.data();
            zs.avail_out = static_cast<uInt>(tampon.b.size());
            sonuc = inflate(&zs, Z_NO_FLUSH);
            // The data ending before its end, or not deflate at all.
            if (sonuc != Z_OK && sonuc != Z_STREAM_END)
                throw ArsivHatasi(zipBozukMetni);
            ver(tampon.b.data(), tampon.b.size() - zs.avail_out);
        }
    }
    if (cikan != g.boy || crc != g.crc)
        throw ArsivHatasi(zipBozukMetni);
}

// Pages of a batch being opened: at most this many compressed bytes (or one page, when
// it alone is larger) and this many pages.
constexpr qsizetype partiBayti = qsizetype(32) << 20;
constexpr size_t partiSayfasi = 1024;

// A new file made in a folder for a page to be written into; removed again unless it
// took the page's name.
struct GeciciSayfa {
    QByteArray yol;
    int fd = -1;
    ~GeciciSayfa()
    {
        if (fd >= 0)
            ::close(fd);
        if (!yol.isEmpty())
            ::unlink(yol.constData());
    }
};

bool hepsiniYaz(int fd, const unsigned char *p, size_t n)
{
    while (n > 0) {
        const ssize_t y = ::write(fd, p, n);
        if (y < 0 && errno == EINTR)
            continue;
        if (y <= 0)
            return false;
        p += y;
        n -= static_cast<size_t>(y);
    }
    return true;
}

// Writes one page of the zip from its compressed bytes `veri` (see sayfaCoz). No link
// standing in the folder is followed: the bytes go into a file made new (".<page>.XXXXXX",
// exclusively, for its owner alone), which then takes the page's name; the rename
// replaces a link there, it does not write through it. Throws ArsivHatasi, and then
// leaves no file behind.
void sayfaYaz(const SayfaGirdisi &g, const char *veri, const QDir &klasor, SayfaTamponu &tampon)
{
    const QString yol = klasor.filePath(g.ad);
    const QString yazilamadi = QStringLiteral("Sayfa Dosyası Yazılamadı...\n%1").arg(QDir::toNativeSeparators(yol));
    GeciciSayfa f;
    QByteArray sablon = QFile::encodeName(klasor.filePath(u'.' + g.ad + QStringLiteral(".XXXXXX")));
    f.fd = ::mkostemp(sablon.data(), O_CLOEXEC);
    if (f.fd < 0)
        throw ArsivHatasi(yazilamadi);
    f.yol = sablon;
    // A page of the register is for its owner alone, as its folder is.
    if (::fchmod(f.fd, S_IRUSR | S_IWUSR) != 0)
        throw ArsivHatasi(yazilamadi);
    sayfaCoz(g, veri, tampon, [&](const unsigned char *p, size_t n) {
        if (!hepsiniYaz(f.fd, p, n))
            throw ArsivHatasi(yazilamadi);
    });
    const int fd = std::exchange(f.fd, -1);
    if (::close(fd) != 0 || ::rename(f.yol.constData(), QFile::encodeName(yol).constData()) != 0)
        throw ArsivHatasi(yazilamadi);
    f.yol.clear();
}

} // namespace

QStringList zipac(const QByteArray &zip, const QString &hedef, qint64 sinir)
{
    // Every name is checked before anything is written. Only page files are written:
    // anything else a zip may carry stays out of the folder.
    const ZipDizini dizin(zip, sinir);
    const std::vector<SayfaGirdisi> &girdiler = dizin.girdiler();
    // The archive is read here alone (it is not shared between threads): the compressed
    // bytes of a batch of pages are copied out, then the pages of the batch inflate and
    // are written on all cores. Memory holds one batch, however many cores there are.
    const QDir d(hedef);
    std::vector<char> yazildi(girdiler.size(), 0);
    auto geriAl = [&] {
        for (size_t i = 0; i < girdiler.size(); ++i)
            if (yazildi[i])
                QFile::remove(d.filePath(girdiler[i].ad));
    };
    try {
        QByteArray parti;
        std::vector<qsizetype> konum;
        for (size_t bas = 0; bas < girdiler.size();) {
            size_t son = bas;
            qsizetype boy = 0;
            konum.clear();
            // At least one page, however large.
            while (son < girdiler.size() && son - bas < partiSayfasi
                   && (son == bas || boy + static_cast<qsizetype>(girdiler[son].sikisikBoy) <= partiBayti)) {
                konum.push_back(boy);
                boy += static_cast<qsizetype>(girdiler[son].sikisikBoy);
                ++son;
            }
            if (parti.size() < boy)
                parti.resize(boy);
            for (size_t i = bas; i < son; ++i)
                dizin.sikisikOku(girdiler[i], parti.data() + konum[i - bas]);
            paralel<SayfaTamponu>(static_cast<qsizetype>(son - bas), [&](SayfaTamponu &tampon, qsizetype j) {
                const size_t i = bas + static_cast<size_t>(j);
                sayfaYaz(girdiler[i], parti.constData() + konum[static_cast<size_t>(j)], d, tampon);
                yazildi[i] = 1;
            });
            bas = son;
        }
    } catch (...) {
        geriAl();
        throw;
    }
    QStringList yazilan;
    for (const SayfaGirdisi &g : girdiler)
        yazilan << g.ad;
    return yazilan;
}

struct ZipSayfaOkuyucu::Ic {
    Ic(const QByteArray &zip, qint64 sinir) : dizin(zip, sinir)
    {
        const std::vector<SayfaGirdisi> &g = dizin.girdiler();
        sira.resize(g.size());
        for (size_t i = 0; i < g.size(); ++i)
            sira[i] = i;
        std::stable_sort(sira.begin(), sira.end(), [&](size_t a, size_t b) { return sayfaOnce(g[a].ad, g[b].ad); });
        for (size_t i : sira)
            sayfalar << sayfaNumarasi(g[i].ad);
    }

    const ZipDizini dizin;
    std::vector<size_t> sira; // the entries of dizin in page order
    QList<int> sayfalar;
    // libzip reads one archive on one thread at a time; the pages inflate outside it.
    std::mutex okuma;
};

ZipSayfaOkuyucu::ZipSayfaOkuyucu(const QByteArray &zip, qint64 sinir) : m_ic(std::make_unique<Ic>(zip, sinir)) {}
ZipSayfaOkuyucu::~ZipSayfaOkuyucu() = default;
ZipSayfaOkuyucu::ZipSayfaOkuyucu(ZipSayfaOkuyucu &&) noexcept = default;
ZipSayfaOkuyucu &ZipSayfaOkuyucu::operator=(ZipSayfaOkuyucu &&) noexcept = default;

QList<int> ZipSayfaOkuyucu::sayfalar() const
{
    return m_ic->sayfalar;
}

QByteArray ZipSayfaOkuyucu::sayfa(int sira) const
{
    if (sira < 0 || sira >= m_ic->sayfalar.size())
        throw std::out_of_range("ZipSayfaOkuyucu::sayfa");
    const SayfaGirdisi &g = m_ic->dizin.girdiler()[m_ic->sira[static_cast<size_t>(sira)]];
    QByteArray sikisik(static_cast<qsizetype>(g.sikisikBoy), Qt::Uninitialized);
    {
        const std::lock_guard kilit(m_ic->okuma);
        m_ic->dizin.sikisikOku(g, sikisik.data());
    }
    // Deflate gives at most about 1032 bytes for one: a size the directory overstates
    // takes no more memory than the data could fill.
    QByteArray sayfa;
    sayfa.reserve(static_cast<qsizetype>(std::min<zip_uint64_t>(g.boy, g.sikisik ? g.sikisikBoy * 1032 + 1024 : g.boy)));
    SayfaTamponu tampon;
    sayfaCoz(g, sikisik.constData(), tampon, [&](const unsigned char *p, size_t n) {
        sayfa.append(reinterpret_cast<const char *>(p), static_cast<qsizetype>(n));
    });
    return sayfa;
}

QStringList arsivBlobuAc(const QByteArray &blob, const QString &hedef, const QString &anahtarMetni, qint64 sinir)
{
    sifreliGirdiSayisiniDenetle(blob, anahtarMetni);
    return zipac(sifrecoz(blob, anahtarMetni), hedef, sinir);
}

ZipSayfaOkuyucu arsivBlobuOku(const QByteArray &blob, const QString &anahtarMetni, qint64 sinir)
{
    sifreliGirdiSayisiniDenetle(blob, anahtarMetni);
    return ZipSayfaOkuyucu(sifrecoz(blob, anahtarMetni), sinir);
}

} // namespace kvz
