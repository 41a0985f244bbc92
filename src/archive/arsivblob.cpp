#include "arsivblob.h"

#include "arsivhatasi.h"
#include "calismaklasoru.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <openssl/evp.h>
#include <zip.h>

#include <memory>

namespace kvz {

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

QByteArray aes(const QByteArray &girdi, const QString &anahtarMetni, bool sifrele)
{
    const QByteArray k = anahtar16(anahtarMetni);
    const auto *ka = reinterpret_cast<const unsigned char *>(k.constData());
    std::unique_ptr<EVP_CIPHER_CTX, EvpSil> c(EVP_CIPHER_CTX_new());
    if (!c || EVP_CipherInit_ex(c.get(), EVP_aes_128_cbc(), nullptr, ka, ka, sifrele ? 1 : 0) != 1)
        throw ArsivHatasi(QStringLiteral("Şifreleme Başlatılamadı..."));
    QByteArray cikti;
    cikti.resize(girdi.size() + 16);
    auto *yaz = reinterpret_cast<unsigned char *>(cikti.data());
    qsizetype yazilan = 0;
    // EVP takes int lengths: large documents go through in pieces.
    constexpr qsizetype parca = 1 << 26;
    for (qsizetype i = 0; i < girdi.size(); i += parca) {
        const int n = static_cast<int>(std::min(parca, girdi.size() - i));
        int cikan = 0;
        if (EVP_CipherUpdate(c.get(), yaz + yazilan, &cikan,
                             reinterpret_cast<const unsigned char *>(girdi.constData()) + i, n) != 1)
            throw ArsivHatasi(sifrele ? QStringLiteral("Şifreleme Başarısız...") : sifreCozulemediMetni);
        yazilan += cikan;
    }
    int son = 0;
    if (EVP_CipherFinal_ex(c.get(), yaz + yazilan, &son) != 1)
        throw ArsivHatasi(sifrele ? QStringLiteral("Şifreleme Başarısız...") : sifreCozulemediMetni);
    cikti.resize(yazilan + son);
    return cikti;
}

struct ZipKapat {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct KaynakSil {
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};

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

} // namespace

QByteArray sifreleme(const QByteArray &acik, const QString &anahtarMetni)
{
    return aes(acik, anahtarMetni, true);
}

QByteArray sifrecoz(const QByteArray &sifreli, const QString &anahtarMetni)
{
    if (sifreli.isEmpty() || sifreli.size() % 16 != 0)
        throw ArsivHatasi(sifreCozulemediMetni);
    return aes(sifreli, anahtarMetni, false);
}

QByteArray zipleme(const QString &klasor)
{
    const QStringList sayfalar = sayfaSirasi(klasor);
    if (sayfalar.isEmpty())
        throw ArsivHatasi(taramaDosyasiYokMetni);
    const QString okunamadi = QStringLiteral("Sayfa Dosyaları Paketlenemedi...");
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *tampon = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_error_fini(&ze);
    if (!tampon)
        throw ArsivHatasi(okunamadi);
    // The buffer outlives the archive: it is read back after the archive is written.
    zip_source_keep(tampon);
    std::unique_ptr<zip_source_t, KaynakSil> kaynak(tampon);
    zip_error_init(&ze);
    std::unique_ptr<zip_t, ZipKapat> z(zip_open_from_source(tampon, ZIP_TRUNCATE, &ze));
    zip_error_fini(&ze);
    if (!z) {
        zip_source_free(tampon); // the reference the archive would have taken
        throw ArsivHatasi(okunamadi);
    }
    const QDir d(klasor);
    for (const QString &ad : sayfalar) {
        const QByteArray yol = QFile::encodeName(d.filePath(ad));
        zip_source_t *s = zip_source_file(z.get(), yol.constData(), 0, -1);
        if (!s)
            throw ArsivHatasi(okunamadi + u'\n' + ad);
        const zip_int64_t i = zip_file_add(z.get(), ad.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            zip_source_free(s);
            throw ArsivHatasi(okunamadi + u'\n' + ad);
        }
        zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(z.get()) != 0)
        throw ArsivHatasi(okunamadi);
    z.release();
    QByteArray sonuc;
    if (zip_source_open(tampon) != 0)
        throw ArsivHatasi(okunamadi);
    zip_source_seek(tampon, 0, SEEK_END);
    const zip_int64_t boy = zip_source_tell(tampon);
    zip_source_seek(tampon, 0, SEEK_SET);
    if (boy > 0) {
        sonuc.resize(boy);
        if (zip_source_read(tampon, sonuc.data(), static_cast<zip_uint64_t>(boy)) != boy) {
            zip_source_close(tampon);
            throw ArsivHatasi(okunamadi);
        }
    }
    zip_source_close(tampon);
    return sonuc;
}

QStringList zipac(const QByteArray &zip, const QString &hedef, qint64 sinir)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *kaynak = zip_source_buffer_create(zip.constData(), static_cast<zip_uint64_t>(zip.size()), 0, &ze);
    zip_error_fini(&ze);
    if (!kaynak)
        throw ArsivHatasi(zipBozukMetni);
    zip_error_init(&ze);
    std::unique_ptr<zip_t, ZipKapat> z(zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &ze));
    zip_error_fini(&ze);
    if (!z) {
        zip_source_free(kaynak);
        throw ArsivHatasi(zipBozukMetni);
    }
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    // Every name is checked before anything is written.
    QStringList adlar;
    qint64 bildirilen = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *ham = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!ham)
            throw ArsivHatasi(zipBozukMetni);
        const QString ad = QString::fromUtf8(ham);
        if (!guvenliAd(ad))
            throw ArsivHatasi(zipAdGecersizMetni);
        zip_stat_t st;
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            throw ArsivHatasi(zipBozukMetni);
        if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(sinir - bildirilen))
            throw ArsivHatasi(zipSiniriMetni);
        bildirilen += static_cast<qint64>(st.size);
        adlar << ad;
    }
    const QDir d(hedef);
    QStringList yazilan;
    auto geriAl = [&] {
        for (const QString &ad : std::as_const(yazilan))
            QFile::remove(d.filePath(ad));
    };
    qint64 toplam = 0;
    QByteArray tampon(1 << 16, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString &ad = adlar[i];
        zip_file_t *zf = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0);
        if (!zf) {
            geriAl();
            throw ArsivHatasi(zipBozukMetni);
        }
        QSaveFile f(d.filePath(ad));
        bool tamam = f.open(QIODevice::WriteOnly);
        QString hata = zipBozukMetni;
        while (tamam) {
            const zip_int64_t okunan = zip_fread(zf, tampon.data(), static_cast<zip_uint64_t>(tampon.size()));
            if (okunan < 0) { // a failed checksum ends here
                tamam = false;
                break;
            }
            if (okunan == 0)
                break;
            toplam += okunan;
            if (toplam > sinir) {
                hata = zipSiniriMetni;
                tamam = false;
                break;
            }
            if (f.write(tampon.constData(), okunan) != okunan) {
                hata = QStringLiteral("Sayfa Dosyası Yazılamadı...\n%1").arg(QDir::toNativeSeparators(f.fileName()));
                tamam = false;
            }
        }
        if (zip_fclose(zf) != 0)
            tamam = false;
        if (!tamam || !f.commit()) {
            f.cancelWriting();
            geriAl();
            throw ArsivHatasi(hata);
        }
        if (!yazilan.contains(ad))
            yazilan << ad;
    }
    return yazilan;
}

QByteArray arsivBlobuYap(const QString &klasor, const QString &anahtarMetni)
{
    return sifreleme(zipleme(klasor), anahtarMetni);
}

QStringList arsivBlobuAc(const QByteArray &blob, const QString &hedef, const QString &anahtarMetni, qint64 sinir)
{
    return zipac(sifrecoz(blob, anahtarMetni), hedef, sinir);
}

} // namespace kvz
