// A stored document's pages read in memory: page order, the refusals zipac makes, a
// damaged page refused alone, the blob's key, and many threads reading one document.

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/calismaklasoru.h"
#include "support/testortami.h"
#include "zipyapimi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace kvz;

namespace {

const QString varsayilan = QString::fromLatin1(varsayilanArsivAnahtari);

using deneme::dosyaYaz;
using deneme::rastgele;

// Every file under a folder, with its path below it.
QStringList tumDosyalar(const QString &klasor)
{
    QStringList l;
    QDirIterator it(klasor, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(klasor).relativeFilePath(it.next());
    l.sort();
    return l;
}

// Flips the byte `ileri` bytes after the name in the local header of the entry named `ad`
// (the last place the name occurs before the central directory): inside its data.
void veriBoz(QByteArray &zip, const QByteArray &ad, qsizetype ileri)
{
    const qsizetype merkez = zip.indexOf(QByteArray("PK\x01\x02", 4));
    const qsizetype yer = zip.lastIndexOf(ad, merkez);
    QVERIFY(yer > 0);
    zip[yer + ad.size() + ileri] = char(zip[yer + ad.size() + ileri] ^ 0x55);
}

// A folder of `n` pages of various sizes, random (they do not deflate) and repetitive
// (they do); gives their contents by page number from 1.
QList<QByteArray> sayfalarYaz(const QString &klasor, int n)
{
    QList<QByteArray> sayfalar;
    for (int i = 1; i <= n; ++i) {
        QByteArray b = i % 3 == 0 ? QByteArray(20000 + i * 1000, char('a' + i % 26)) : rastgele(i % 7 == 0 ? 300000 : 5000 + i * 911, quint32(i));
        dosyaYaz(QDir(klasor).filePath(sayfaDosyaAdi(i)), b);
        sayfalar << b;
    }
    return sayfalar;
}

} // namespace

class TstZipOkuyucu : public QObject {
    Q_OBJECT
private slots:
    // Pages come in the order of their numbers, whatever the order of the entries; other
    // entries are left out; nothing is written anywhere.
    void sayfaSirasi()
    {
        test::ProgramKlasoru pk;
        const QStringList once = tumDosyalar(pk.yol());
        const QByteArray zip = deneme::elleZip(
            {{"10.pc", "on"}, {"2.pc", "iki"}, {"notlar.txt", "not"}, {"1.pc", "bir"}, {"0.pc", "sifir"}, {"1.pc.jpg", "kopya"}});
        const ZipSayfaOkuyucu z(zip);
        QCOMPARE(z.sayfalar(), (QList<int>{0, 1, 2, 10}));
        const QList<QByteArray> beklenen = {"sifir", "bir", "iki", "on"};
        for (int i = 0; i < beklenen.size(); ++i)
            QCOMPARE(z.sayfa(i), beklenen[i]);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, z.sayfa(-1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, z.sayfa(4));
        QCOMPARE(tumDosyalar(pk.yol()), once);
        // An empty document has no pages.
        QVERIFY(ZipSayfaOkuyucu(deneme::ElYapimiZip().bitir()).sayfalar().isEmpty());
    }

    // A zip that zipac refuses before writing anything, the reader refuses as it is made,
    // with the same message.
    void zipacGibiReddeder_data()
    {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<qint64>("sinir");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("zip degil") << QByteArray("bu bir zip degil") << varsayilanAcmaSiniri << zipBozukMetni;
        QTest::newRow("10001 girdi") << deneme::cokGirdiliZip(1, 10000) << varsayilanAcmaSiniri << zipBozukMetni;
        QTest::newRow("zip64: 10001 girdi") << deneme::cokGirdiliZip(10001, 0, true) << varsayilanAcmaSiniri << zipBozukMetni;
        QTest::newRow("ust klasor") << deneme::elleZip({{"1.pc", "bir"}, {"../2.pc", "iki"}}) << varsayilanAcmaSiniri
                                    << zipAdGecersizMetni;
        QTest::newRow("alt klasor") << deneme::elleZip({{"alt/1.pc", "bir"}}) << varsayilanAcmaSiniri << zipAdGecersizMetni;
        if (zip_compression_method_supported(ZIP_CM_BZIP2, 1))
            QTest::newRow("bzip2") << deneme::yontemliZip("1.pc", QByteArray(3000, 'b'), ZIP_CM_BZIP2, nullptr)
                                   << varsayilanAcmaSiniri << zipBozukMetni;
        if (zip_encryption_method_supported(ZIP_EM_AES_128, 1))
            QTest::newRow("sifreli") << deneme::yontemliZip("1.pc", QByteArray(3000, 's'), ZIP_CM_STORE, "parola")
                                     << varsayilanAcmaSiniri << zipBozukMetni;
        const QByteArray uc = deneme::elleZip({{"1.pc", QByteArray(400000, 'a')},
                                               {"2.pc", QByteArray(400000, 'a')},
                                               {"3.pc", QByteArray(400000, 'a')}});
        QTest::newRow("boyut siniri") << uc << qint64(1000000) << zipSiniriMetni;
        QTest::newRow("sinirda") << uc << qint64(1200000) << QString();
    }
    void zipacGibiReddeder()
    {
        QFETCH(QByteArray, zip);
        QFETCH(qint64, sinir);
        QFETCH(QString, mesaj);
        if (mesaj.isEmpty()) {
            const ZipSayfaOkuyucu z(zip, sinir);
            QCOMPARE(z.sayfalar(), (QList<int>{1, 2, 3}));
            QCOMPARE(z.sayfa(2), QByteArray(400000, 'a'));
            return;
        }
        try {
            ZipSayfaOkuyucu z(zip, sinir);
            QFAIL("zip accepted");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), mesaj);
        }
        test::ProgramKlasoru pk;
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, zipac(zip, ddataKlasoru(), sinir));
    }

    // A damaged page is refused when it is read, and alone: the pages before and after it
    // read as they were saved.
    void bozukSayfaYalnizReddedilir_data()
    {
        QTest::addColumn<bool>("sikisik");
        QTest::addColumn<qsizetype>("ileri"); // where in the page's data a byte is changed
        QTest::newRow("deflate") << true << qsizetype(3000);
        QTest::newRow("saklanan") << false << qsizetype(3000);
        QTest::newRow("deflate son bayt") << true << qsizetype(-1);
    }
    void bozukSayfaYalnizReddedilir()
    {
        QFETCH(bool, sikisik);
        QFETCH(qsizetype, ileri);
        test::ProgramKlasoru pk;
        const QList<QByteArray> sayfalar = {rastgele(20000, 1), rastgele(20000, 2), rastgele(20000, 3)};
        QByteArray zip;
        if (sikisik) {
            const QString t = taramaKlasoru();
            for (int i = 0; i < 3; ++i)
                dosyaYaz(QDir(t).filePath(sayfaDosyaAdi(i + 1)), sayfalar[i]);
            zip = zipleme(t);
        } else {
            deneme::ElYapimiZip z;
            for (int i = 0; i < 3; ++i)
                z.ekle(sayfaDosyaAdi(i + 1).toLatin1(), sayfalar[i]);
            zip = z.bitir();
        }
        if (ileri < 0) {
            // The last byte of page 2's data: just before page 3's local header.
            const qsizetype ucuncu = zip.indexOf(QByteArray("PK\x03\x04", 4), zip.indexOf("2.pc") + 1);
            ileri = ucuncu - zip.indexOf("2.pc") - 5;
        }
        veriBoz(zip, "2.pc", ileri);
        const ZipSayfaOkuyucu z(zip);
        QCOMPARE(z.sayfalar(), (QList<int>{1, 2, 3}));
        QVERIFY(z.sayfa(0) == sayfalar[0]);
        try {
            z.sayfa(1);
            QFAIL("damaged page read");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), zipBozukMetni);
        }
        QVERIFY(z.sayfa(2) == sayfalar[2]);
    }

    // A stored document read back: the pages as saved, the same as opening writes them;
    // another key does not open it.
    void blobdanOkunur()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        const QList<QByteArray> sayfalar = sayfalarYaz(t, 12);
        const QByteArray blob = arsivBlobuYap(t, varsayilan);
        const ZipSayfaOkuyucu z = arsivBlobuOku(blob, varsayilan);
        QList<int> beklenen;
        for (int i = 1; i <= 12; ++i)
            beklenen << i;
        QCOMPARE(z.sayfalar(), beklenen);
        QCOMPARE(arsivBlobuAc(blob, d, varsayilan).size(), 12);
        for (int i = 0; i < 12; ++i) {
            QVERIFY2(z.sayfa(i) == sayfalar[i], qPrintable(QString::number(i)));
            QVERIFY(test::dosyaOku(QDir(d).filePath(sayfaDosyaAdi(i + 1))) == sayfalar[i]);
        }
        // Other keys: each is refused. About one key in 256 deciphers the last block to a
        // right padding; its document is then refused as no zip.
        for (int i = 0; i < 5000; ++i) {
            const QString baska = QStringLiteral("baska%1").arg(i);
            for (int ac = 0; ac < 2; ++ac) {
                try {
                    if (ac)
                        arsivBlobuAc(blob, d, baska);
                    else
                        arsivBlobuOku(blob, baska);
                    QFAIL(qPrintable(QStringLiteral("opened with the key %1").arg(baska)));
                } catch (const ArsivHatasi &h) {
                    QVERIFY2(h.mesaj() == sifreCozulemediMetni || h.mesaj() == zipBozukMetni,
                             qPrintable(baska + QStringLiteral(": ") + h.mesaj()));
                }
            }
        }
        // The reader keeps what it reads: the caller's bytes may change or go.
        QByteArray zip = sifrecoz(blob, varsayilan);
        const ZipSayfaOkuyucu kopya(zip);
        zip.fill('\0');
        zip.clear();
        QVERIFY(kopya.sayfa(11) == sayfalar[11]);
    }

    // Many threads read pages of one reader at once, each in an order of its own: every
    // page comes whole, and the damaged one is refused on every thread. Stored pages spend
    // their time in reading the zip, deflated ones in inflating.
    void eszamanliOkunur_data()
    {
        QTest::addColumn<bool>("sikisik");
        QTest::newRow("deflate") << true;
        QTest::newRow("saklanan") << false;
    }
    void eszamanliOkunur()
    {
        QFETCH(bool, sikisik);
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru();
        constexpr int sayfaSayisi = 40, bozukSira = 16;
        const QList<QByteArray> sayfalar = sayfalarYaz(t, sayfaSayisi);
        QByteArray zip;
        if (sikisik) {
            zip = zipleme(t);
        } else {
            deneme::ElYapimiZip z;
            for (int i = 0; i < sayfaSayisi; ++i)
                z.ekle(sayfaDosyaAdi(i + 1).toLatin1(), sayfalar[i]);
            zip = z.bitir();
        }
        veriBoz(zip, sayfaDosyaAdi(bozukSira + 1).toLatin1(), 2000);
        const ZipSayfaOkuyucu z(zip);
        QCOMPARE(z.sayfalar().size(), sayfaSayisi);
        std::atomic<int> yanlis{0}, reddedilen{0};
        std::vector<std::thread> iplikler;
        constexpr int iplikSayisi = 8, turSayisi = 6;
        for (int k = 0; k < iplikSayisi; ++k)
            iplikler.emplace_back([&, k] {
                for (int tur = 0; tur < turSayisi; ++tur)
                    for (int j = 0; j < sayfaSayisi; ++j) {
                        // Forwards or backwards, from a page of its own.
                        const int ileri = (j + 5 * k + tur) % sayfaSayisi;
                        const int i = k % 2 ? sayfaSayisi - 1 - ileri : ileri;
                        try {
                            if (z.sayfa(i) != sayfalar[i] || i == bozukSira)
                                ++yanlis;
                        } catch (const ArsivHatasi &) {
                            ++(i == bozukSira ? reddedilen : yanlis);
                        }
                    }
            });
        for (std::thread &i : iplikler)
            i.join();
        QCOMPARE(yanlis.load(), 0);
        QCOMPARE(reddedilen.load(), iplikSayisi * turSayisi);
    }
};

QTEST_GUILESS_MAIN(TstZipOkuyucu)
#include "tst_zipokuyucu.moc"
