/*
 * Hashes and checks stored passwords and makes random ones, with OpenSSL for the key derivation,
 * the random bytes and the comparison. ozetle builds the four-part text from a fresh salt, and
 * dogrula splits that text again with the same separator. dogrula works out the hash again with
 * the stored iteration count and salt, and its length comes from the stored hash. A stored text
 * that ozetMi rejects is compared as plain text.
 */
#include "parola.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace kvz::parola {

namespace {
constexpr const char *onek = "pbkdf2-sha256";

// Derives `uzunluk` bytes with PBKDF2-HMAC-SHA256 over `tur` iterations, and throws
// std::runtime_error when OpenSSL reports a failure.
QByteArray turet(const QByteArray &parola, const QByteArray &tuz, int tur, int uzunluk)
{
    QByteArray cikti(uzunluk, '\0');
    if (PKCS5_PBKDF2_HMAC(parola.constData(), static_cast<int>(parola.size()),
                          reinterpret_cast<const unsigned char *>(tuz.constData()), static_cast<int>(tuz.size()), tur,
                          EVP_sha256(), uzunluk, reinterpret_cast<unsigned char *>(cikti.data())) != 1)
        throw std::runtime_error("PBKDF2");
    return cikti;
}

// Gives `n` bytes from OpenSSL's random generator, or throws std::runtime_error when the generator
// fails.
QByteArray rastgele(int n)
{
    QByteArray b(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(b.data()), n) != 1)
        throw std::runtime_error("RAND_bytes");
    return b;
}
} // namespace

// Uses a 16-byte salt and a 32-byte hash, so both base64 parts have a fixed length for a given
// call.
QString ozetle(const QString &parola, int tur)
{
    const QByteArray tuz = rastgele(16);
    const QByteArray ozet = turet(parola.toUtf8(), tuz, tur, 32);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(onek))
        .arg(tur)
        .arg(QString::fromLatin1(tuz.toBase64()), QString::fromLatin1(ozet.toBase64()));
}

bool ozetMi(const QString &saklanan)
{
    const QStringList p = saklanan.split(u'$');
    // A non-numeric iteration field gives 0 from toInt, so such a text counts as a clear password.
    return p.size() == 4 && p[0] == QLatin1String(onek) && p[1].toInt() > 0;
}

bool dogrula(const QString &saklanan, const QString &girilen, bool *yenilenmeli)
{
    if (yenilenmeli)
        *yenilenmeli = false;
    if (!ozetMi(saklanan)) {
        const bool ayni = saklanan == girilen;
        if (ayni && yenilenmeli)
            *yenilenmeli = true;
        return ayni;
    }
    const QStringList p = saklanan.split(u'$');
    const int tur = p[1].toInt();
    const QByteArray tuz = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray beklenen = QByteArray::fromBase64(p[3].toLatin1());
    // Rejects an empty stored hash, and any iteration count above ten million, before any
    // derivation runs.
    if (beklenen.isEmpty() || tur > 10'000'000)
        return false;
    const QByteArray ozet = turet(girilen.toUtf8(), tuz, tur, static_cast<int>(beklenen.size()));
    // CRYPTO_memcmp takes the same time whatever the bytes hold.
    return CRYPTO_memcmp(ozet.constData(), beklenen.constData(), static_cast<size_t>(ozet.size())) == 0;
}

QString uret(int uzunluk)
{
    static const char harfler[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    constexpr int n = sizeof(harfler) - 1;
    QString s;
    while (s.size() < uzunluk) {
        const QByteArray b = rastgele(32);
        for (char c : b) {
            const auto u = static_cast<unsigned char>(c);
            // n is 57, and 256 % 57 is 28, so only bytes 0 to 227 are kept and each character is
            // equally likely; bytes 228 to 255 are dropped and more bytes are drawn until the
            // length is reached.
            if (u < 256 - 256 % n && s.size() < uzunluk)
                s += QLatin1Char(harfler[u % n]);
        }
    }
    return s;
}

} // namespace kvz::parola
