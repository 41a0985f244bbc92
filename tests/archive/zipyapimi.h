#pragma once
// Zips made for the tests of the archive's storage: with libzip, for names and methods our
// own packer never writes, and byte by byte, for entry counts and end records libzip
// would take long to write or would never write.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include "zipbellek.h"

#include <zip.h>
#include <zlib.h>

namespace deneme {

// `n` bytes that do not compress, the same for the same seed.
inline QByteArray rastgele(qsizetype n, quint32 tohum)
{
    QRandomGenerator r(tohum);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(r.generate() & 0xff);
    return b;
}

// A file of the tests with these bytes.
inline void dosyaYaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(yol));
    f.write(icerik);
}

// A zip made by hand with libzip, for names our own packer never writes.
inline QByteArray elleZip(const QList<QPair<QByteArray, QByteArray>> &girdiler)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *tampon = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_source_keep(tampon);
    zip_t *z = zip_open_from_source(tampon, ZIP_TRUNCATE, &ze);
    for (const auto &[ad, icerik] : girdiler) {
        zip_source_t *s = zip_source_buffer(z, icerik.constData(), zip_uint64_t(icerik.size()), 0);
        zip_file_add(z, ad.constData(), s, ZIP_FL_ENC_RAW);
    }
    return kapatVeAl(z, tampon, ze);
}

// A zip of one entry, compressed with `yontem` and, when a password is given, encrypted
// with AES-128.
inline QByteArray yontemliZip(const QByteArray &ad, const QByteArray &icerik, zip_int32_t yontem, const char *parola)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *tampon = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_source_keep(tampon);
    zip_t *z = zip_open_from_source(tampon, ZIP_TRUNCATE, &ze);
    zip_source_t *s = zip_source_buffer(z, icerik.constData(), zip_uint64_t(icerik.size()), 0);
    const zip_int64_t i = zip_file_add(z, ad.constData(), s, ZIP_FL_ENC_RAW);
    zip_set_file_compression(z, zip_uint64_t(i), yontem, 0);
    if (parola)
        zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_128, parola);
    return kapatVeAl(z, tampon, ze);
}

// A zip written byte by byte as the format lays it out: stored entries, a central
// directory, and the end record, with its zip64 form (locator and record, the short
// record's fields all ones) when asked. Hundreds of thousands of entries take a fraction
// of a second.
class ElYapimiZip {
public:
    // Where the parts of the finished zip lie.
    struct Yerler {
        qsizetype merkez = 0, zip64Kayit = -1, zip64Konum = -1, sonKayit = 0;
    };

    void ekle(const QByteArray &ad, const QByteArray &icerik)
    {
        const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(icerik.constData()), uInt(icerik.size())));
        const auto konum = quint32(m_veri.size());
        // Local header: version 2.0, no flags, stored, 1 January 1980.
        u32(m_veri, 0x04034b50);
        u16(m_veri, 20), u16(m_veri, 0), u16(m_veri, 0), u16(m_veri, 0), u16(m_veri, 0x21);
        u32(m_veri, crc), u32(m_veri, quint32(icerik.size())), u32(m_veri, quint32(icerik.size()));
        u16(m_veri, quint16(ad.size())), u16(m_veri, 0);
        m_veri += ad;
        m_veri += icerik;
        // Its central directory entry.
        u32(m_merkez, 0x02014b50);
        u16(m_merkez, 20), u16(m_merkez, 20), u16(m_merkez, 0), u16(m_merkez, 0), u16(m_merkez, 0), u16(m_merkez, 0x21);
        u32(m_merkez, crc), u32(m_merkez, quint32(icerik.size())), u32(m_merkez, quint32(icerik.size()));
        u16(m_merkez, quint16(ad.size())), u16(m_merkez, 0), u16(m_merkez, 0), u16(m_merkez, 0), u16(m_merkez, 0);
        u32(m_merkez, 0), u32(m_merkez, konum);
        m_merkez += ad;
        ++m_sayi;
    }

    QByteArray bitir(bool zip64 = false, const QByteArray &yorum = QByteArray(), Yerler *yerler = nullptr) const
    {
        QByteArray z = m_veri + m_merkez;
        Yerler y;
        y.merkez = m_veri.size();
        if (zip64) {
            y.zip64Kayit = z.size();
            u32(z, 0x06064b50);
            u64(z, 44); // the size of the rest of the record
            u16(z, 45), u16(z, 45), u32(z, 0), u32(z, 0);
            u64(z, m_sayi), u64(z, m_sayi), u64(z, quint64(m_merkez.size())), u64(z, quint64(y.merkez));
            y.zip64Konum = z.size();
            u32(z, 0x07064b50), u32(z, 0), u64(z, quint64(y.zip64Kayit)), u32(z, 1);
        }
        y.sonKayit = z.size();
        u32(z, 0x06054b50), u16(z, 0), u16(z, 0);
        const quint16 kisaSayi = zip64 ? 0xffff : quint16(m_sayi);
        u16(z, kisaSayi), u16(z, kisaSayi);
        u32(z, zip64 ? 0xffffffff : quint32(m_merkez.size())), u32(z, zip64 ? 0xffffffff : quint32(y.merkez));
        u16(z, quint16(yorum.size()));
        z += yorum;
        if (yerler)
            *yerler = y;
        return z;
    }

    // Little-endian fields, as the format stores them; also for patching a finished zip.
    static void u16(QByteArray &b, quint16 v) { ekleLE(b, v); }
    static void u32(QByteArray &b, quint32 v) { ekleLE(b, v); }
    static void u64(QByteArray &b, quint64 v) { ekleLE(b, v); }
    template <typename T>
    static void yaz(QByteArray &b, qsizetype konum, T v)
    {
        qToLittleEndian(v, b.data() + konum);
    }

private:
    template <typename T>
    static void ekleLE(QByteArray &b, T v)
    {
        char p[sizeof(T)];
        qToLittleEndian(v, p);
        b.append(p, sizeof(T));
    }

    QByteArray m_veri, m_merkez;
    quint64 m_sayi = 0;
};

// A zip of `sayfa` one-byte page entries (1.pc, 2.pc, ...) followed by `diger` entries of
// other names, made by hand.
inline QByteArray cokGirdiliZip(int sayfa, int diger, bool zip64 = false)
{
    ElYapimiZip z;
    for (int i = 1; i <= sayfa; ++i)
        z.ekle(QByteArray::number(i) + ".pc", "x");
    for (int i = 1; i <= diger; ++i)
        z.ekle("n" + QByteArray::number(i), "x");
    return z.bitir(zip64);
}

} // namespace deneme
