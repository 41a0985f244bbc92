// The page reader with the real engine and language data: the words of scanned official
// letters found (as the index folds them), their boxes on the right place of the page,
// pages that can't or mustn't be read marked so without harm to the others, the engine's
// own threads kept off, the time limit of a page, stopping, and a failing callback.

#include "archive/arsivhatasi.h"
#include "archive/dizin/sayfaokuma.h"
#include "denemesayfasi.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QtTest>

#include <mutex>
#include <stdexcept>

using namespace kvz;
using namespace kvz::dizin;
using kvz::test::DenemeSayfasi;

namespace {

constexpr quint32 tohum = 11;
constexpr int sayfaAdedi = 3;

QSet<QString> isParcaciklari()
{
    const QStringList l = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return {l.begin(), l.end()};
}

QByteArray jpegYaz(const QImage &r, int kalite = 90, bool ilerlemeli = false)
{
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    QImageWriter w(&t, "jpeg");
    w.setQuality(kalite);
    w.setProgressiveScanWrite(ilerlemeli);
    w.write(r);
    return b;
}

// The same JPEG with its frame header declaring another size.
QByteArray boyutDegistir(QByteArray jpeg, int genislik, int yukseklik)
{
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const uchar m = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC1 || m == 0xC2)) {
            jpeg[i + 5] = char(yukseklik >> 8);
            jpeg[i + 6] = char(yukseklik & 0xFF);
            jpeg[i + 7] = char(genislik >> 8);
            jpeg[i + 8] = char(genislik & 0xFF);
            return jpeg;
        }
    }
    return {};
}

// Folded words of a page as read.
QSet<QString> okunanBelirtecler(const SayfaMetni &m)
{
    QSet<QString> k;
    for (const OkunanKelime &w : m.kelimeler)
        for (const QString &b : kvz::test::belirtecler(w.metin))
            k.insert(b);
    return k;
}

} // namespace

class SayfaOkumaDeneme : public QObject {
    Q_OBJECT

    QVector<DenemeSayfasi> m_sayfalar;
    QVector<SayfaMetni> m_okunan;
    // The top of page 0 (letterhead, number, subject): a page that reads quickly.
    QByteArray m_kucukSayfa;
    SayfaMetni m_kucukOkunan;
    int m_yeniIsParcacigi = -1;   // threads started with the pool
    int m_okurkenBaslayan = -1;   // threads started while it read
    std::unique_ptr<OkumaHavuzu> m_havuz;

private slots:
    void initTestCase()
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < sayfaAdedi; ++i)
            m_sayfalar << kvz::test::resmiYaziSayfasi(tohum, i);
        m_kucukSayfa = jpegYaz(kvz::test::resmiYaziResmi(tohum, 0).copy(0, 0, kvz::test::denemeGenislik, 560));
        qInfo("%d pages made in %lld ms", sayfaAdedi, t.restart());
        const QSet<QString> once = isParcaciklari();
        m_havuz = std::make_unique<OkumaHavuzu>(2, QStringLiteral("tur"));
        const QSet<QString> havuzla = isParcaciklari();
        m_yeniIsParcacigi = int((havuzla - once).size());
        m_okunan.resize(sayfaAdedi);
        int cagri = 0;
        m_havuz->oku(
            sayfaAdedi + 1, [&](int i) { return i < sayfaAdedi ? m_sayfalar[i].jpeg : m_kucukSayfa; },
            [&](int i, SayfaMetni m) {
                ++cagri;
                (i < sayfaAdedi ? m_okunan[i] : m_kucukOkunan) = std::move(m);
            });
        // The engine's library starts its threads (and keeps them) on its first parallel work.
        m_okurkenBaslayan = int((isParcaciklari() - havuzla).size());
        qInfo("%d pages read on 2 workers in %lld ms", sayfaAdedi, t.elapsed());
        QCOMPARE(cagri, sayfaAdedi + 1);
    }

    // At least 95 % of the distinct words of three letters or more of the pages are among
    // the words read, compared as the index compares them; each page's rare word is read.
    void kelimelerBulunur()
    {
        qint64 toplam = 0, bulunan = 0;
        for (int i = 0; i < sayfaAdedi; ++i) {
            QVERIFY(!m_okunan[i].okunamaz);
            QCOMPARE(m_okunan[i].boyut, QSize(kvz::test::denemeGenislik, kvz::test::denemeYukseklik));
            const QSet<QString> dogru = kvz::test::sayfaBelirtecleri(m_sayfalar[i]);
            const QSet<QString> okunan = okunanBelirtecler(m_okunan[i]);
            QStringList eksik;
            for (const QString &k : dogru) {
                if (okunan.contains(k))
                    ++bulunan;
                else
                    eksik << k;
            }
            toplam += dogru.size();
            qInfo("page %d: %lld of %lld words; missing: %s", i, qlonglong(dogru.size() - eksik.size()),
                  qlonglong(dogru.size()), qPrintable(eksik.join(QLatin1Char(' '))));
            QVERIFY2(okunan.contains(kvz::test::katla(m_sayfalar[i].nadirKelime)), qPrintable(m_sayfalar[i].nadirKelime));
        }
        QVERIFY(!m_kucukOkunan.okunamaz);
        QVERIFY(okunanBelirtecler(m_kucukOkunan).contains(QStringLiteral("sayi")));
        QVERIFY(toplam > 400);
        const double oran = 100.0 * bulunan / toplam;
        qInfo("words found: %.2f %%", oran);
        QVERIFY2(oran >= 95.0, qPrintable(QString::number(oran)));
    }

    // Every box lies inside the page; the words read sit where they were drawn: the box of a
    // word read as drawn has its centre in the drawn word's box, and the word "Sayı" (with
    // whatever speck the reader took for punctuation) covers where the page put it.
    void kutularYerinde()
    {
        for (int i = 0; i < sayfaAdedi; ++i) {
            const QRect sayfa(QPoint(0, 0), m_sayfalar[i].boyut);
            QMultiHash<QString, QRect> cizilen;
            for (const kvz::test::CizilenKelime &k : m_sayfalar[i].kelimeler)
                cizilen.insert(kvz::test::katla(k.metin), k.kutu);
            int eslesen = 0, yerinde = 0;
            for (const OkunanKelime &w : m_okunan[i].kelimeler) {
                QVERIFY2(!w.kutu.isEmpty() && sayfa.contains(w.kutu), qPrintable(w.metin));
                QVERIFY(w.guven >= 0 && w.guven <= 100);
                const QList<QRect> yerler = cizilen.values(kvz::test::katla(w.metin));
                if (yerler.size() != 1)
                    continue; // read wrong, or drawn more than once
                ++eslesen;
                yerinde += yerler.first().adjusted(-4, -4, 4, 4).contains(w.kutu.center());
            }
            qInfo("page %d: %d of %d words read as drawn sit in their drawn box", i, yerinde, eslesen);
            QVERIFY(eslesen > 150);
            QVERIFY(yerinde >= eslesen * 98 / 100);

            QRect sayi;
            for (const kvz::test::CizilenKelime &k : m_sayfalar[i].kelimeler)
                if (k.metin == QStringLiteral("Sayı:"))
                    sayi = k.kutu;
            bool bulundu = false;
            QStringList orada;
            for (const OkunanKelime &w : m_okunan[i].kelimeler)
                if (w.kutu.intersects(sayi))
                    orada << w.metin;
            for (const OkunanKelime &w : m_okunan[i].kelimeler)
                if (kvz::test::belirtecler(w.metin).contains(QStringLiteral("sayi"))) {
                    bulundu = true;
                    const QRect ortak = sayi & w.kutu;
                    QVERIFY2(ortak.width() * ortak.height() * 10 >= sayi.width() * sayi.height() * 7,
                             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.kutu.x()).arg(w.kutu.y()).arg(w.kutu.width()).arg(w.kutu.height())));
                }
            QVERIFY2(bulundu, qPrintable(orada.join(QLatin1Char(' '))));
        }
    }

    // The engine's library runs no threads of its own beside the workers.
    void motorunKendiIsParcaciklariYok()
    {
        QCOMPARE(m_yeniIsParcacigi, m_havuz->isciSayisi());
        QCOMPARE(m_okurkenBaslayan, 0);
    }

    // Pages that must not or cannot be read come back unreadable (with the size their header
    // declares, when it does), and the pages around them in the same call are still read.
    void okunamayanSayfalar()
    {
        QImage kucuk(64, 48, QImage::Format_RGB32);
        kucuk.fill(Qt::white);
        const QByteArray kucukJpeg = jpegYaz(kucuk);
        const QByteArray sayfa = m_sayfalar.first().jpeg;
        QImage uzun(20001, 8, QImage::Format_Grayscale8);
        uzun.fill(230);
        QByteArray rastgele(200'000, Qt::Uninitialized);
        QRandomGenerator zar(7);
        for (char &c : rastgele)
            c = char(zar.bounded(256));
        QByteArray bozuk = sayfa;
        for (qsizetype i = bozuk.size() / 3; i < bozuk.size() / 3 + 4000; ++i)
            bozuk[i] = char(zar.bounded(256));

        struct Durum {
            const char *ad;
            QByteArray jpeg;
            QSize boyut; // as the header declares it
        };
        const QList<Durum> durumlar{
            {"boş", QByteArray(), QSize()},
            {"rastgele baytlar", rastgele, QSize()},
            {"yalnız başlangıç ve bitiş", QByteArray("\xFF\xD8\xFF\xD9", 4), QSize()},
            {"kenarı sınırın ötesinde", boyutDegistir(kucukJpeg, 30000, 400), QSize(30000, 400)},
            {"kenarı sınırın ötesinde, çözülebilir", jpegYaz(uzun), QSize(20001, 8)},
            {"pikseli sınırın ötesinde", boyutDegistir(kucukJpeg, 12000, 9000), QSize(12000, 9000)},
            {"yarıda kesilmiş", sayfa.left(sayfa.size() * 6 / 10), m_sayfalar.first().boyut},
            {"verisi bozuk", bozuk, m_sayfalar.first().boyut},
            // A progressive JPEG of a few hundred bytes declaring 10000 × 10000 pixels:
            // within the bound, its scans end long before the page does.
            {"ilerlemeli, az veri", boyutDegistir(jpegYaz(kucuk, 90, true), 10000, 10000), QSize(10000, 10000)},
        };
        // A readable page first, last and in the middle.
        const int n = int(durumlar.size()) + 3, orta = int(durumlar.size()) / 2 + 1;
        auto durumNo = [&](int i) { return i == 0 || i == orta || i == n - 1 ? -1 : i < orta ? i - 1 : i - 2; };
        QVector<SayfaMetni> sonuc(n);
        QVector<int> bildirilen(n);
        m_havuz->oku(
            n, [&](int i) { return durumNo(i) < 0 ? m_kucukSayfa : durumlar[durumNo(i)].jpeg; },
            [&](int i, SayfaMetni m) {
                ++bildirilen[i];
                sonuc[i] = std::move(m);
            });
        QStringList yanlis;
        for (int i = 0; i < n; ++i) {
            QCOMPARE(bildirilen[i], 1);
            const int d = durumNo(i);
            if (d < 0) {
                QVERIFY(!sonuc[i].okunamaz);
                QCOMPARE(okunanBelirtecler(sonuc[i]), okunanBelirtecler(m_kucukOkunan));
                continue;
            }
            if (!sonuc[i].okunamaz || !sonuc[i].kelimeler.isEmpty() || sonuc[i].boyut != durumlar[d].boyut)
                yanlis << QString::fromUtf8(durumlar[d].ad);
        }
        QVERIFY2(yanlis.isEmpty(), qPrintable(yanlis.join(QStringLiteral(", "))));
    }

    // Pictures that decode but hold no text: no words, nothing refused, nothing crashes.
    void yazisizSayfalar_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QImage r(1, 1, QImage::Format_RGB32);
        r.fill(Qt::black);
        QTest::newRow("1 × 1") << jpegYaz(r);
        r = QImage(kvz::test::denemeGenislik, kvz::test::denemeYukseklik, QImage::Format_RGB32);
        r.fill(QColor(250, 249, 245));
        QTest::newRow("boş A4") << jpegYaz(r);
        r = QImage(20000, 2, QImage::Format_Grayscale8);
        r.fill(200);
        QTest::newRow("20000 × 2, gri") << jpegYaz(r);
        r = QImage(3, 20000, QImage::Format_RGB32);
        r.fill(Qt::darkBlue);
        QTest::newRow("3 × 20000") << jpegYaz(r);
    }

    void yazisizSayfalar()
    {
        QFETCH(QByteArray, jpeg);
        SayfaOkuyucu o(QStringLiteral("tur"));
        const SayfaMetni m = o.oku(jpeg);
        QVERIFY(!m.okunamaz);
        QVERIFY(m.kelimeler.isEmpty());
    }

    // A page larger than the reader reads whole is read at a fraction of its size; its boxes
    // still come in the page's pixels. A grey JPEG of 4000 × 3000 with one line.
    void buyukSayfaKutulari()
    {
        QImage r(4000, 3000, QImage::Format_Grayscale8);
        r.fill(245);
        QRect cizilen;
        {
            QPainter p(&r);
            QFont f(QStringLiteral("Liberation Serif"));
            f.setPixelSize(100);
            p.setFont(f);
            p.setPen(QColor(20, 20, 20));
            p.drawText(QPoint(1500, 2000), QStringLiteral("Sayı: 98765"));
            cizilen = QFontMetrics(f).tightBoundingRect(QStringLiteral("Sayı:")).translated(1500, 2000);
        }
        SayfaOkuyucu o(QStringLiteral("tur"));
        const SayfaMetni m = o.oku(jpegYaz(r));
        QVERIFY(!m.okunamaz);
        QCOMPARE(m.boyut, QSize(4000, 3000));
        QStringList metinler;
        for (const OkunanKelime &w : m.kelimeler)
            metinler << w.metin;
        QCOMPARE(metinler, QStringList({QStringLiteral("Sayı:"), QStringLiteral("98765")}));
        const QRect okunan = m.kelimeler.first().kutu;
        QVERIFY2(qAbs(okunan.left() - cizilen.left()) <= 8 && qAbs(okunan.top() - cizilen.top()) <= 8
                     && qAbs(okunan.right() - cizilen.right()) <= 8 && qAbs(okunan.bottom() - cizilen.bottom()) <= 8,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(okunan.x()).arg(okunan.y()).arg(okunan.width()).arg(okunan.height())));
    }

    // A page that outlasts its time limit ends, unreadable; a page asked to stop as well.
    void sureSiniriVeDurma()
    {
        SayfaOkuyucu o(QStringLiteral("tur"));
        o.setSureSiniri(1);
        QElapsedTimer t;
        t.start();
        SayfaMetni m = o.oku(m_kucukSayfa);
        QVERIFY(m.okunamaz);
        QVERIFY(m.kelimeler.isEmpty());
        const qint64 sinirli = t.restart();

        o.setSureSiniri(SayfaOkuyucu::varsayilanSureSiniri);
        const std::atomic<bool> dur{true};
        m = o.oku(m_kucukSayfa, &dur);
        QVERIFY(m.okunamaz);
        QVERIFY(m.kelimeler.isEmpty());
        const qint64 durdurulan = t.restart();

        // and the engine reads the next page whole
        m = o.oku(m_kucukSayfa);
        QVERIFY(!m.okunamaz);
        QCOMPARE(okunanBelirtecler(m), okunanBelirtecler(m_kucukOkunan));
        qInfo("page cut by its time limit after %lld ms, stopped after %lld ms, read whole in %lld ms", sinirli,
              durdurulan, t.elapsed());
    }

    // `dur` ends the call: no page after it is taken, none being read is reported.
    void havuzDurur()
    {
        std::atomic<bool> dur{false};
        std::mutex m;
        int istenen = 0, bildirilen = 0;
        m_havuz->oku(
            8,
            [&](int) {
                std::lock_guard k(m);
                ++istenen;
                return m_kucukSayfa;
            },
            [&](int, SayfaMetni) {
                ++bildirilen;
                dur = true;
            },
            &dur);
        qInfo("pages taken %d, reported %d", istenen, bildirilen);
        QVERIFY(bildirilen >= 1 && bildirilen <= 2);
        QVERIFY(istenen <= 2 * m_havuz->isciSayisi());
    }

    // A callback that throws stops the workers; the call throws it again; the pool reads on.
    void geriCagriHatasi()
    {
        // The first result's hearer fails: no further result reaches it, however quickly
        // the other workers finish their pages.
        int bildirilen = 0;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_havuz->oku(
                                                         50, [](int) { return QByteArray("yok"); },
                                                         [&](int, SayfaMetni) {
                                                             ++bildirilen;
                                                             throw std::runtime_error("yazılamadı");
                                                         }));
        QCOMPARE(bildirilen, 1);
        bildirilen = 0;
        m_havuz->oku(5, [](int) { return QByteArray(); }, [&](int, SayfaMetni s) { bildirilen += s.okunamaz; });
        QCOMPARE(bildirilen, 5);
    }

    // The pages are the same for the same seed; their rare words are their own, and the
    // words said to be on no page are on none of them.
    void denemeSayfalari()
    {
        QCOMPARE(kvz::test::resmiYaziSayfasi(tohum, 1).jpeg, m_sayfalar[1].jpeg);
        QVERIFY(m_sayfalar[0].jpeg != m_sayfalar[1].jpeg);
        QSet<QString> nadirler, yok;
        for (int i = 0; i < 60; ++i)
            nadirler.insert(kvz::test::katla(kvz::test::nadirKelime(i)));
        QCOMPARE(nadirler.size(), 60);
        for (const QString &k : kvz::test::sayfadaOlmayanKelimeler())
            yok.insert(kvz::test::katla(k));
        QCOMPARE(yok.size(), 100);
        QVERIFY(!yok.intersects(nadirler));
        for (int i = 0; i < sayfaAdedi; ++i) {
            const QSet<QString> sayfa = kvz::test::sayfaBelirtecleri(m_sayfalar[i], 1);
            QVERIFY(!sayfa.intersects(yok));
            QVERIFY(sayfa.contains(kvz::test::katla(m_sayfalar[i].nadirKelime)));
            QCOMPARE(QSet<QString>(sayfa).intersect(nadirler), QSet<QString>{kvz::test::katla(m_sayfalar[i].nadirKelime)});
        }
    }

    void dilYoksaHata()
    {
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, SayfaOkuyucu{QStringLiteral("yokdil")});
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, SayfaOkuyucu{QString()});
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, OkumaHavuzu(2, QStringLiteral("yokdil")));
    }

    void cleanupTestCase() { m_havuz.reset(); }
};

QTEST_MAIN(SayfaOkumaDeneme)
#include "tst_sayfaokuma.moc"
