#pragma once
// Reading the words of scanned pages (OCR), for the archive's text index.
//
// One engine reads one page at a time and belongs to one thread; a pool runs one engine on
// each of its workers and reads the pages of a document in parallel. A page the engine
// must not or cannot read (a picture beyond the viewer's pixel bound, a damaged JPEG) comes
// back marked unreadable; nothing about a page throws, crashes or hangs the reader: the
// engine stops a page that takes longer than its time limit (unreadable as well). A page of
// more than 9 million pixels (beyond A4 at 300 dpi) is read at a fraction of its size; its
// boxes still come in its own pixels.
//
//     OkumaHavuzu havuz(4, QStringLiteral("tur"));
//     havuz.oku(sayfaSayisi, [&](int i) { return jpegBaytlari(i); },
//               [&](int i, SayfaMetni m) { sakla(i, m); });

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

namespace kvz::dizin {

// One word as the engine read it: its text, its box in the page's pixels and the
// engine's confidence (0 to 100).
struct OkunanKelime {
    QString metin;
    QRect kutu;
    float guven = 0;
};

struct SayfaMetni {
    bool okunamaz = false;            // refused or unreadable: no words
    QSize boyut;                      // the page's size in pixels, when known
    QVector<OkunanKelime> kelimeler;  // in reading order
};

// One OCR engine for the language setting `dil` ("tur", "tur+eng", ...). Not to be shared
// between threads. Throws ArsivHatasi when the engine or its language data cannot be loaded.
class SayfaOkuyucu {
public:
    explicit SayfaOkuyucu(const QString &dil);
    ~SayfaOkuyucu();
    SayfaOkuyucu(const SayfaOkuyucu &) = delete;
    SayfaOkuyucu &operator=(const SayfaOkuyucu &) = delete;

    // The time one page may take (a page of 200 dpi takes about a second).
    static constexpr int varsayilanSureSiniri = 60'000; // ms
    void setSureSiniri(int ms);

    // Reads one page file's bytes (JPEG). A page stopped by `dur` comes back unreadable.
    SayfaMetni oku(const QByteArray &jpeg, const std::atomic<bool> *dur = nullptr);

private:
    friend class OkumaHavuzu;
    SayfaMetni oku(const QByteArray &jpeg, const std::atomic<bool> *dur, const std::atomic<bool> *icDur);
    SayfaMetni tani(const QByteArray &jpeg, QSize boyut, const std::atomic<bool> *dur, const std::atomic<bool> *icDur);
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

// `isci` worker threads (at least one), each with its own engine, made once and kept for
// every call. Throws ArsivHatasi when the engines cannot be loaded.
class OkumaHavuzu {
public:
    OkumaHavuzu(int isci, const QString &dil);
    ~OkumaHavuzu();

    int isciSayisi() const;
    // The time limit of each page (SayfaOkuyucu::setSureSiniri), for the calls to come.
    void setSureSiniri(int ms);

    // Reads pages 0..n-1: `sayfa(i)` gives page i's bytes (called on a worker, possibly
    // several at once), `bitti(i, metin)` hears each result (on a worker, one call at a
    // time). Returns once every page was read, or early when `dur` becomes true (a page
    // being read then is dropped, not reported); at most one page per worker is held in
    // memory at a time. When `sayfa` or `bitti` throws, the workers stop and the first
    // exception is thrown again here once they all have. Calls from several threads are
    // served one after another.
    void oku(int n, const std::function<QByteArray(int)> &sayfa,
             const std::function<void(int, SayfaMetni)> &bitti, const std::atomic<bool> *dur = nullptr);

private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

// Worker counts: the program leaves one core to its windows (at least one worker); the
// command-line indexer uses every core.
int programIsciSayisi();
int tumCekirdekler();

} // namespace kvz::dizin
