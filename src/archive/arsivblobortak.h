#pragma once
// What the writing and the reading of archive blobs share: work spread over the cores, and
// libzip archives read from memory. Not for use outside the archive's storage.

#include <QByteArray>
#include <QString>
#include <QThread>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace kvz::arsivblob {

struct ZipKapat {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipKapat>;

// An archive read from bytes in memory, which must outlive it; null when libzip refuses it.
ZipPtr bellektenAc(const QByteArray &zip, int bayraklar);

// A cipher text of the archive's rule whose plain bytes are deciphered a piece at a time:
// CBC deciphers each block with the cipher block before it as its vector, so a piece
// needs nothing before it. Reading the end of a document costs a few blocks, not the
// whole document.
class SifreliMetin {
public:
    // Deciphers the last block: throws ArsivHatasi (sifreCozulemediMetni) as sifrecoz
    // does for bytes that are no cipher text of that key (length, padding).
    SifreliMetin(const QByteArray &sifreli, const QString &anahtarMetni);
    // The size of the plain text.
    qsizetype boy() const { return m_boy; }
    // The plain bytes [bas, bas + n); empty when they do not lie within the plain text.
    QByteArray oku(qsizetype bas, qsizetype n) const;

private:
    QByteArray bloklar(qsizetype ilk, qsizetype sayi) const;

    QByteArray m_sifreli, m_anahtar;
    qsizetype m_boy = 0;
};

// Runs is(durum, 0) ... is(durum, n - 1) on as many threads as the process may use, each
// thread with a Durum of its own that lives while the thread works. A step that throws
// stops the steps not yet started; the failure of the lowest step is rethrown once all
// threads have ended, so a failure reads the same however the steps were shared out.
struct DurumYok {};
template <typename Durum = DurumYok, typename Is>
void paralel(qsizetype n, const Is &is)
{
    std::vector<std::exception_ptr> hatalar(static_cast<size_t>(n));
    std::atomic<qsizetype> sira{0};
    std::atomic<bool> dur{false};
    auto calis = [&] {
        Durum durum{};
        for (qsizetype i; !dur.load(std::memory_order_relaxed) && (i = sira.fetch_add(1)) < n;) {
            try {
                is(durum, i);
            } catch (...) {
                hatalar[static_cast<size_t>(i)] = std::current_exception();
                dur = true;
            }
        }
    };
    const qsizetype iplik = std::min<qsizetype>(n, std::max(1, QThread::idealThreadCount()));
    std::vector<std::thread> yardimcilar;
    try {
        for (qsizetype i = 1; i < iplik; ++i)
            yardimcilar.emplace_back(calis);
    } catch (const std::system_error &) {
        // Fewer threads than hoped for: those running, this one included, do the rest.
    }
    calis();
    for (std::thread &t : yardimcilar)
        t.join();
    for (const std::exception_ptr &h : hatalar)
        if (h)
            std::rethrow_exception(h);
}

} // namespace kvz::arsivblob
