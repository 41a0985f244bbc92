#pragma once
// The page pictures of the viewer, free of any window: the page files of one load, their
// decoded pictures at the resolution asked for, kept up to a bound of bytes (the least
// recently used dropped first), and their thumbnails, each made once at the size it is
// painted. Decoding runs on the spot when a picture is needed and nothing better is at
// hand, or in the background on two threads: every thumbnail after a load, and the pages
// asked for ahead of the view. Background results come through the event loop of the
// cache's thread; those of an earlier load are dropped.
//
// A page that can't be read, or declares a size too large to decode, keeps a place of
// okunamayanBoyut, is never decoded and has no picture (it is painted blank).
//
//     SayfaOnbellegi c([&duzen](int i) { return duzen.kucukPikselBoyu(i); });
//     duzen.sayfalariKur(c.yukle(dosyalar));
//     c.kucukleriHazirla();
//     const QImage r = c.sayfaResmi(1, QSize(600, 850)); // null: painted blank

#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace kvz {

class SayfaOnbellegi : public QObject {
    Q_OBJECT

public:
    // Bytes of decoded page pictures held at most (one picture is kept whatever its size).
    static constexpr qint64 varsayilanSinir = 160ll * 1024 * 1024;

    // `kucukBoyu(i)` gives the size in pixels thumbnail i (from 1) is painted at now.
    explicit SayfaOnbellegi(std::function<QSize(int)> kucukBoyu, qint64 sinir = varsayilanSinir,
                            QObject *ust = nullptr);
    // Waits for the decodings under way: none may outlive the cache.
    ~SayfaOnbellegi() override;

    // Takes the page files of a new load, in page order, after dropping everything of the
    // earlier one. Only the headers are read; gives the size in pixels each page keeps a
    // place at.
    QList<QSize> yukle(const QStringList &dosyalar);
    // No page: pictures, thumbnails and decodings under way dropped.
    void bosalt();

    int sayfaSayisi() const { return int(m_sayfalar.size()); }
    QString dosya(int i) const { return m_sayfalar.at(i - 1).dosya; }
    QStringList dosyalar() const;
    // Whether page i is shown blank and never decoded.
    bool okunamaz(int i) const { return m_sayfalar.at(i - 1).okunamaz; }

    // The picture of page i good for `hedef` pixels: the one held when it is fine enough,
    // what is at hand (however coarse) while a finer one is on its way, else decoded now.
    // Null when it can't be read. The first decoding also makes the thumbnail.
    QImage sayfaResmi(int i, QSize hedef);
    // Page i's thumbnail at the size it is painted, made now when missing.
    QImage kucukResim(int i);
    // Page i's thumbnail to paint now: null (a blank page) while it is on its way from the
    // background and no other decoding has made it.
    QImage cizilecekKucuk(int i);
    // Whether page i's thumbnail is made at the size it is painted.
    bool kucukHazir(int i) const;

    // Decodes in the background every thumbnail not made at its size yet.
    void kucukleriHazirla();
    // Decodes page i for `hedef` pixels in the background, unless a picture that fine is
    // held or one is on its way already.
    void oncedenCoz(int i, QSize hedef);
    // Waits until no decoding runs in the background; their results still come through
    // the event loop.
    void arkaPlaniBekle();

    // Bytes of decoded page pictures held now.
    qint64 baytlar() const;
    // How many decodings a caller had to wait for.
    int cozumSayisi() const { return m_cozumSayisi; }
    // Decodings under way in the background.
    int bekleyenSayisi() const { return int(m_bekleyenSayfa.size() + m_bekleyenKucuk.size()); }
    // Thumbnails made (at any size).
    int kucukResimSayisi() const;

signals:
    // Thumbnail i is to be painted again: it was made, or its decoding came.
    void kucukYenilendi(int i);
    // A finer picture of page i came from the background.
    void sayfaYenilendi(int i);

private:
    struct Sayfa {
        QString dosya;
        QSize dogal;           // pixels of the page picture
        QImage kucuk;          // thumbnail, at its painted size
        bool okunamaz = false; // no picture, or one too large to decode: a blank page
    };
    class Resimler;

    void kucukGeldi(int i, QSize boy, int nesil, const QImage &k);
    void sayfaGeldi(int i, int nesil, const QImage &r);

    std::function<QSize(int)> m_kucukBoyu;
    QList<Sayfa> m_sayfalar;
    std::unique_ptr<Resimler> m_resimler;
    int m_cozumSayisi = 0;
    QThreadPool m_havuz;
    // Counts the loads: a background result of another load is dropped.
    int m_nesil = 0;
    QSet<int> m_bekleyenSayfa, m_bekleyenKucuk;
};

} // namespace kvz
