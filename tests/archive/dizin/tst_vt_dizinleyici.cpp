// Indexing stored documents with the real reader, its Turkish data and the real server:
// what a search then finds on scanned official letters (and what it does not), an
// unreadable page and a document that does not open, two indexers at once, and the
// command-line indexer stopped with Ctrl-C or killed half way and run again.

#include "archive/arsivblob.h"
#include "archive/arsivtablosu.h"
#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizinayarlari.h"
#include "archive/dizin/dizinleyici.h"
#include "archive/dizin/dizintablosu.h"
#include "session/oturum.h"
#include "support/denemesayfasi.h"
#include "support/dizindeneme.h"
#include "support/testortami.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <mutex>

using namespace kvz;
using namespace kvz::dizin;

using test::belgeKaydet;
using test::kisaSayfa;
using test::yarimKalan;

namespace {

qlonglong sayi(const QString &sql)
{
    return test::arsivSayisi(sql);
}

QSet<qlonglong> bulunan(const QString &aranan)
{
    QSet<qlonglong> s;
    for (const BelgeEslesmesi &b : belgeAra(Oturum::arsiv(), aramaIfadesi(aranan), DizinAnahtari(arsivAnahtarMetni())))
        s << b.id;
    return s;
}

QString arac()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kalvera-dizin");
}

} // namespace

class TstVtDizinleyici : public test::VtTesti {
    Q_OBJECT
private slots:
    void init() { test::tablolariBosalt(); }

    // Two official letters and a damaged page in one document, a third letter in another,
    // and a document that does not open. Nearly every word of the letters is found
    // through the search, on its own page; words of no page find nothing.
    void dizinleVeBul()
    {
        test::ProgramKlasoru pk;
        const test::DenemeSayfasi s1 = test::resmiYaziSayfasi(30, 0), s2 = test::resmiYaziSayfasi(30, 1),
                                  s3 = test::resmiYaziSayfasi(30, 2);
        const qlonglong a = belgeKaydet(1, {s1.jpeg, s2.jpeg, QByteArray("\xff\xd8\xff bozuk sayfa", 15)});
        const qlonglong b = belgeKaydet(2, {s3.jpeg});
        const qlonglong bozuk = arsivtablosu::ekle({QStringLiteral("3"), 1, 1}, QStringLiteral("bozuk"),
                                                   QStringLiteral("2026.3.11"), QByteArray(4096, 'z'));

        DizinSecenekleri sec;
        sec.isci = 2;
        Dizinleyici d(sec, arsivAnahtarMetni());
        std::mutex kilit;
        QList<DizinIlerlemesi> adimlar;
        QMap<qlonglong, BelgeSonucu> sonuclar;
        QString bozukMesaji;
        d.ilerleme = [&](const DizinIlerlemesi &i) {
            const std::lock_guard k(kilit);
            adimlar << i;
        };
        d.belgeBitti = [&](qlonglong id, BelgeSonucu s, const QString &m) {
            sonuclar[id] = s;
            if (id == bozuk)
                bozukMesaji = m;
        };
        const DizinIlerlemesi son = d.calistir();
        QCOMPARE(son.belgeToplam, 3);
        QCOMPARE(son.dizinlenen, 2);
        QCOMPARE(son.acilamayan, 1);
        QCOMPARE(son.atlanan, 0);
        QCOMPARE(son.sayfaBiten, 4);
        QCOMPARE(son.okunamayan, 1);
        QVERIFY(!son.durduruldu);
        QCOMPARE(sonuclar.value(a), BelgeSonucu::Dizinlendi);
        QCOMPARE(sonuclar.value(b), BelgeSonucu::Dizinlendi);
        QCOMPARE(sonuclar.value(bozuk), BelgeSonucu::Acilamadi);
        QCOMPARE(bozukMesaji, sifreCozulemediMetni);
        // The progress only goes forward, page by page.
        QVERIFY(adimlar.size() >= 4 + 3);
        for (int i = 1; i < adimlar.size(); ++i) {
            QVERIFY(adimlar[i].sayfaBiten >= adimlar[i - 1].sayfaBiten);
            QVERIFY(adimlar[i].belgeBiten >= adimlar[i - 1].belgeBiten);
        }

        const DizinAnahtari anahtar(arsivAnahtarMetni());
        const QVector<SayfaMetni> metin = tablo::belgeMetni(Oturum::arsiv(), a, anahtar);
        QCOMPARE(metin.size(), 3);
        QVERIFY(!metin[0].okunamaz && !metin[1].okunamaz);
        QVERIFY(metin[2].okunamaz);
        QVERIFY(metin[2].kelimeler.isEmpty());
        QCOMPARE(tablo::durum(Oturum::arsiv(), bozuk), BelgeDurumu::Acilamadi);

        // Recall: every distinct word of 3 letters or more of each letter, searched alone.
        int aranan = 0, bulundu = 0;
        QStringList kayip;
        const QList<std::pair<qlonglong, const test::DenemeSayfasi *>> sayfalar{{a, &s1}, {a, &s2}, {b, &s3}};
        for (int i = 0; i < sayfalar.size(); ++i) {
            const auto [belge, sayfa] = sayfalar[i];
            const int no = belge == a ? i + 1 : 1;
            for (const QString &k : test::sayfaBelirtecleri(*sayfa, 3)) {
                ++aranan;
                bool var = false;
                for (const BelgeEslesmesi &e : belgeAra(Oturum::arsiv(), aramaIfadesi(k), anahtar))
                    var = var || (e.id == belge && e.sayfalar.contains(no));
                if (var)
                    ++bulundu;
                else
                    kayip << k;
            }
        }
        qInfo("bulunan %d / %d kelime; bulunamayanlar: %s", bulundu, aranan, qPrintable(kayip.join(u' ')));
        QVERIFY(aranan > 150);
        QVERIFY2(bulundu * 100 >= aranan * 95, qPrintable(kayip.join(u' ')));

        // Words of no page find nothing.
        for (const QString &k : test::sayfadaOlmayanKelimeler())
            QVERIFY2(bulunan(k).isEmpty(), qPrintable(k));
        QCOMPARE(test::sayfadaOlmayanKelimeler().size(), 100);

        // The rare word of the second letter: that document, that page, and its box
        // where it was drawn.
        const QVector<BelgeEslesmesi> e = belgeAra(Oturum::arsiv(), aramaIfadesi(s2.nadirKelime), anahtar);
        QCOMPARE(e.size(), 1);
        QCOMPARE(e[0].id, a);
        QCOMPARE(e[0].sayfalar, QVector<int>({2}));
        QCOMPARE(e[0].ilkSayfa, 2);
        QRect cizilen;
        for (const test::CizilenKelime &k : s2.kelimeler)
            if (normalBicim(k.metin).contains(normalBicim(s2.nadirKelime)))
                cizilen = k.kutu;
        const QVector<QRect> kutular = eslesenKutular(metin[1], aramaIfadesi(s2.nadirKelime));
        QVERIFY(!kutular.isEmpty());
        for (const QRect &k : kutular)
            QVERIFY2(k.intersects(cizilen), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(k.x()).arg(k.y()).arg(k.width()).arg(k.height())));
        QVERIFY(eslesenKutular(metin[0], aramaIfadesi(s2.nadirKelime)).isEmpty());

        // Nothing left for the next run: the document that does not open is not tried again.
        const DizinIlerlemesi ikinci = d.calistir();
        QCOMPARE(ikinci.belgeToplam, 0);
        QCOMPARE(ikinci.dizinlenen, 0);
    }

    // A run anew takes every document again, the one that did not open included, and a
    // document saved after the first run is taken up by the next one.
    // A blob fetched in pieces over several connections comes out byte for byte as stored,
    // whatever the size of the pieces against the blob's; a document gone gives none.
    void blobParcaParca_data()
    {
        QTest::addColumn<int>("bolen");    // a piece is the blob's size / bolen + fark
        QTest::addColumn<int>("fark");
        QTest::addColumn<int>("baglanti");
        QTest::newRow("bir parçada") << 1 << 1 << 4;
        QTest::newRow("tam boyunda bir parça") << 1 << 0 << 4;
        QTest::newRow("bir bayt kalır") << 1 << -1 << 4;
        QTest::newRow("dört bağlantıda") << 7 << 0 << 4;
        QTest::newRow("bir bağlantıda") << 7 << 3 << 1;
        QTest::newRow("bağlantılardan çok parça") << 1000 << 0 << 3;
    }
    void blobParcaParca()
    {
        QFETCH(int, bolen);
        QFETCH(int, fark);
        QFETCH(int, baglanti);
        QByteArray blob(100'003, Qt::Uninitialized);
        for (qsizetype i = 0; i < blob.size(); ++i)
            blob[i] = char((i * 7919 + i / 251) & 0xff);
        const qlonglong id =
            arsivtablosu::ekle({QStringLiteral("7"), 1, 1}, QStringLiteral("parça"), QStringLiteral("2026.3.11"), blob);
        const std::optional<QByteArray> gelen = blobuGetir(Oturum::arsiv(), id, baglanti, blob.size() / bolen + fark);
        QVERIFY(gelen);
        QCOMPARE(gelen->size(), blob.size());
        QVERIFY(*gelen == blob);
        QVERIFY(!blobuGetir(Oturum::arsiv(), id + 1, baglanti, blob.size() / bolen + fark));
    }

    void yenidenVeYeniBelge()
    {
        test::ProgramKlasoru pk;
        const qlonglong a = belgeKaydet(1, {kisaSayfa(QStringLiteral("Belediye Başkanlığına"))});
        const qlonglong bozuk = arsivtablosu::ekle({QStringLiteral("2"), 1, 1}, QStringLiteral("bozuk"),
                                                   QStringLiteral("2026.3.11"), QByteArray(32, 'z'));
        DizinSecenekleri sec;
        Dizinleyici d(sec, arsivAnahtarMetni());
        QCOMPARE(d.calistir().dizinlenen, 1);
        QCOMPARE(bulunan(QStringLiteral("belediye")), QSet<qlonglong>({a}));
        const qlonglong yeni = belgeKaydet(3, {kisaSayfa(QStringLiteral("Kaymakamlık Makamına"))});
        DizinIlerlemesi i = d.calistir();
        QCOMPARE(i.belgeToplam, 1);
        QCOMPARE(i.dizinlenen, 1);
        QCOMPARE(bulunan(QStringLiteral("kaymakamlık")), QSet<qlonglong>({yeni}));

        sec.yeniden = true;
        Dizinleyici hepsi(sec, arsivAnahtarMetni());
        i = hepsi.calistir();
        QCOMPARE(i.belgeToplam, 3);
        QCOMPARE(i.dizinlenen, 2);
        QCOMPARE(i.acilamayan, 1);
        QCOMPARE(bulunan(QStringLiteral("belediye")), QSet<qlonglong>({a}));
        QCOMPARE(tablo::durum(Oturum::arsiv(), bozuk), BelgeDurumu::Acilamadi);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinsayfa")), 2);
    }

    // Two indexers over the same documents at the same time: each document is indexed by
    // one of them, once.
    void ikiDizinleyiciBirden()
    {
        test::ProgramKlasoru pk;
        QList<qlonglong> belgeler;
        for (int i = 0; i < 8; ++i)
            belgeler << belgeKaydet(i + 1, {kisaSayfa(QStringLiteral("Dilekçe numarası %1 hakkında").arg(i + 1)),
                                            kisaSayfa(QStringLiteral("Ek belge"))});
        DizinSecenekleri sec;
        Dizinleyici d1(sec, arsivAnahtarMetni()), d2(sec, arsivAnahtarMetni());
        std::mutex kilit;
        QMap<qlonglong, int> dizinleyen;
        int ikinciKez = 0, baskaSonuc = 0;
        auto dinle = [&](Dizinleyici &d, int no) {
            d.belgeBitti = [&, no](qlonglong id, BelgeSonucu s, const QString &) {
                const std::lock_guard k(kilit);
                if (s == BelgeSonucu::Dizinlendi) {
                    ikinciKez += dizinleyen.contains(id);
                    dizinleyen[id] = no;
                } else if (s != BelgeSonucu::Baskasinda && s != BelgeSonucu::Zaten) {
                    ++baskaSonuc;
                }
            };
        };
        dinle(d1, 1);
        dinle(d2, 2);
        DizinIlerlemesi i1, i2;
        QThread *t = QThread::create([&] { i1 = d1.calistir(); });
        t->start();
        i2 = d2.calistir();
        t->wait();
        delete t;
        QCOMPARE(ikinciKez, 0);
        QCOMPARE(baskaSonuc, 0);
        QCOMPARE(i1.dizinlenen + i2.dizinlenen, 8);
        QCOMPARE(i1.belgeToplam + i2.belgeToplam - i1.atlanan - i2.atlanan, 8);
        QCOMPARE(dizinleyen.size(), 8);
        QVERIFY2(i1.dizinlenen > 0 && i2.dizinlenen > 0, "ikisi aynı anda çalışmadı");
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinbelge WHERE durum = 1")), 8);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinsayfa")), 16);
        QCOMPARE(bulunan(QStringLiteral("dilekçe")).size(), 8);
    }

    // The command-line indexer: Ctrl-C stops it cleanly, a kill leaves nothing half
    // indexed, and the runs after them index what is left, each document once.
    void aracDurdurulupOldurulur()
    {
        test::ProgramKlasoru pk;
        constexpr int belgeSayisi = 12;
        for (int i = 0; i < belgeSayisi; ++i)
            belgeKaydet(i + 1, {kisaSayfa(QStringLiteral("Toplantı tutanağı %1").arg(i + 1)),
                                kisaSayfa(QStringLiteral("İmza listesi")), kisaSayfa(QStringLiteral("Katılımcılar"))});
        const auto dizinlenen = [] { return sayi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinbelge")); };
        // Runs the tool and sends `sinyal` once some documents, not all, are indexed.
        auto yarida = [&](int sinyal) {
            QProcess p;
            p.start(arac(), {});
            QVERIFY(p.waitForStarted());
            const qlonglong once = dizinlenen();
            QElapsedTimer t;
            t.start();
            while (dizinlenen() == once && t.elapsed() < 120000)
                QThread::msleep(5);
            ::kill(pid_t(p.processId()), sinyal);
            QVERIFY(p.waitForFinished(60000));
            const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
            if (sinyal == SIGINT) {
                QCOMPARE(p.exitStatus(), QProcess::NormalExit);
                QCOMPARE(p.exitCode(), 130);
                QVERIFY2(cikti.contains(QStringLiteral("Durduruldu: ")), qPrintable(cikti));
            } else {
                QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            }
            QCOMPARE(yarimKalan(), 0);
            QVERIFY2(dizinlenen() < belgeSayisi, "hepsi bitmişti: yarıda kesilemedi");
        };
        yarida(SIGINT);
        const qlonglong ilk = dizinlenen();
        QVERIFY(ilk >= 1);
        const Kayitkumesi once = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT belge, tarih FROM dizinbelge ORDER BY belge"));
        yarida(SIGKILL);
        // What was done before stays as it was: not indexed again.
        const Kayitkumesi sonra = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT belge, tarih FROM dizinbelge ORDER BY belge"));
        for (int i = 0; i < once.satirSayisi(); ++i)
            QCOMPARE(sonra.metin(i, QStringLiteral("tarih")), once.metin(i, QStringLiteral("tarih")));
        const qlonglong kalan = belgeSayisi - dizinlenen();

        QProcess p;
        p.start(arac(), {});
        QVERIFY(p.waitForFinished(300000));
        const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(cikti.contains(QStringLiteral("Bitti: %1 belge dizinlendi (%2 sayfa)").arg(kalan).arg(kalan * 3)),
                 qPrintable(cikti));
        // Not a terminal: plain lines, no bar.
        QVERIFY2(!cikti.contains(u'\r'), qPrintable(cikti));
        QCOMPARE(dizinlenen(), belgeSayisi);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinsayfa")), 3 * belgeSayisi);
        QCOMPARE(yarimKalan(), 0);

        // Nothing left: a run finds nothing to do.
        p.start(arac(), {});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Bitti: 0 belge dizinlendi")));
    }

    // `kalvera-dizin ara`: one tab-separated line per document, exit 0 with or without a
    // match; a character the tables cannot hold is named.
    void aracAra()
    {
        test::ProgramKlasoru pk;
        const qlonglong a = belgeKaydet(41, {kisaSayfa(QStringLiteral("Valilik Makamına")), kisaSayfa(QStringLiteral("Sayı: 2026/15")),
                                             kisaSayfa(QStringLiteral("VALİLİK"))});
        DizinSecenekleri sec;
        QCOMPARE(Dizinleyici(sec, arsivAnahtarMetni()).calistir().dizinlenen, 1);
        auto ara = [](const QStringList &kelimeler, int kod) {
            QProcess p;
            p.start(arac(), QStringList{QStringLiteral("ara")} + kelimeler);
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != kod)
                return QStringLiteral("hata %1: %2").arg(p.exitCode()).arg(QString::fromUtf8(p.readAllStandardError()));
            return QString::fromUtf8(kod == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
        };
        QCOMPARE(ara({QStringLiteral("valilik")}, 0), QStringLiteral("%1\t41\t1\t1\t1\t3\n").arg(a));
        QCOMPARE(ara({QStringLiteral("VALİLİK"), QStringLiteral("2026/15")}, 0), QStringLiteral("%1\t41\t1\t1\t1\t2\t3\n").arg(a));
        QCOMPARE(ara({QStringLiteral("kütüphane")}, 0), QString());
        QCOMPARE(ara({QStringLiteral("valilik😀")}, 1),
                 QStringLiteral("Arşiv Metni alanında veritabanının kabul etmediği karakter var: 😀\nIslem Iptal Edildi\n"));
        QVERIFY(ara({}, 2).contains(QStringLiteral("Kullanım:")));
    }
};

QTEST_MAIN(TstVtDizinleyici)
#include "tst_vt_dizinleyici.moc"
