// The archive blob and the work folders: the fixed AES rule with its known answers, an
// outside check of the blob with the openssl command and Python's zipfile, the zip packed
// on many threads against one packed on a single thread, round trips, names that would
// leave the folder, entries and files that are no page files, zips of too many entries,
// entry methods, damaged blobs and zips, links under page names, page order, pages that
// are no regular files, and what each deleting operation leaves.

#include "archive/arsivblob.h"
#include "archive/arsivblobortak.h"
#include "archive/arsivhatasi.h"
#include "archive/calismaklasoru.h"
#include "fifoortami.h"
#include "support/testortami.h"
#include "zipyapimi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>
#include <QtTest>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kvz;

namespace {

const QString varsayilan = QString::fromLatin1(varsayilanArsivAnahtari);

using deneme::dosyaYaz;
using deneme::rastgele;

using test::dosyaOku;
using deneme::elleZip;
using deneme::kapatVeAl;
using deneme::yontemliZip;

QStringList adlar(const QString &klasor)
{
    QStringList l = QDir(klasor).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return l;
}

// The zip of the named page files as one thread writes it with libzip: each added by its
// path, deflated at level 6, in the order given.
QByteArray tekIplikZip(const QString &klasor, const QStringList &sayfalar)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *tampon = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_source_keep(tampon);
    zip_t *z = zip_open_from_source(tampon, ZIP_TRUNCATE, &ze);
    for (const QString &ad : sayfalar) {
        zip_source_t *s = zip_source_file(z, QFile::encodeName(QDir(klasor).filePath(ad)).constData(), 0, -1);
        const zip_int64_t i = zip_file_add(z, ad.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 6);
    }
    return kapatVeAl(z, tampon, ze);
}

// One entry of a zip as stored: name, method, CRC and the compressed bytes themselves.
struct SakliGirdi {
    QString ad;
    int yontem = -1;
    quint32 crc = 0;
    quint64 boy = 0;
    QByteArray sikisik;
    bool operator==(const SakliGirdi &) const = default;
};

QList<SakliGirdi> sakliGirdiler(const QByteArray &zip)
{
    QList<SakliGirdi> l;
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *k = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &ze);
    zip_t *z = zip_open_from_source(k, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    zip_error_fini(&ze);
    if (!z) {
        zip_source_free(k);
        return l;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        SakliGirdi g{QString::fromUtf8(st.name), st.comp_method, st.crc, st.size, QByteArray(qsizetype(st.comp_size), '\0')};
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), ZIP_FL_COMPRESSED);
        if (!f || zip_fread(f, g.sikisik.data(), st.comp_size) != zip_int64_t(st.comp_size))
            g.sikisik = "okunamadi";
        if (f)
            zip_fclose(f);
        l << g;
    }
    zip_discard(z);
    return l;
}

// A program's exit code and output, or -1 when it did not end in time.
QPair<int, QString> calistir(const QString &program, const QStringList &argumanlar)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumanlar);
    if (!p.waitForFinished(60000))
        return {-1, QString()};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The end records of sonKayitDenetlenir.
enum class SonKayitDurumu {
    BinlerceGirdi,
    Zip64BinlerceGirdi,
    Zip64KisaKayitAzDer,
    SonKayitYok,
    MerkezDisarida,
    SayiyaYerYok,
    Yorumlu,
    YorumBoyuTutmaz,
    Zip64,
    Zip64KonumBozuk,
    Zip64KonumDisarida,
    Zip64KayitSayisiTutmaz,
};

} // namespace

class TstArsivBlob : public QObject {
    Q_OBJECT
private slots:
    void bilinenCevaplar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QByteArray>("acik");
        QTest::addColumn<QByteArray>("sifreli");
        QTest::newRow("bos") << varsayilan << QByteArray() << QByteArray::fromHex("fc75f3766110530efe84b446e49636ba");
        QTest::newRow("abc") << varsayilan << QByteArray("abc") << QByteArray::fromHex("d756e0e0e2cde23c01a113b6f594c994");
        QTest::newRow("tam blok: bir blok dolgu") << varsayilan << QByteArray(16, '\0')
                                                  << QByteArray::fromHex("5cf3105304df81da431b215550ccc3d7ae634e736628cfea979b2ef6bb2122ac");
        // A key text shorter than 16 bytes is padded with zero bytes.
        QTest::newRow("kisa anahtar") << QStringLiteral("abc") << QByteArray("abc")
                                      << QByteArray::fromHex("f3bf3c65b2501e8539eaf3b7f20661a4");
    }
    void bilinenCevaplar()
    {
        QFETCH(QString, anahtar);
        QFETCH(QByteArray, acik);
        QFETCH(QByteArray, sifreli);
        QCOMPARE(sifreleme(acik, anahtar).toHex(), sifreli.toHex());
        QCOMPARE(sifrecoz(sifreli, anahtar), acik);
    }

    // Large cipher texts are deciphered in pieces on many threads, each piece with the
    // cipher block before it as its vector: sizes around the piece boundary (4 MiB) and a
    // padding block alone in the last piece.
    void parcaliCozme_data()
    {
        QTest::addColumn<qsizetype>("boy");
        const qsizetype parca = qsizetype(1) << 22;
        QTest::newRow("bir parcadan az") << parca - 17;
        QTest::newRow("tam bir parca") << parca - 1;
        QTest::newRow("dolgu ikinci parcada") << parca;
        QTest::newRow("uc parca ve biraz") << 3 * parca + 1000;
    }
    void parcaliCozme()
    {
        QFETCH(qsizetype, boy);
        QByteArray acik(boy, Qt::Uninitialized);
        QRandomGenerator r{quint32(boy)};
        for (qsizetype i = 0; i + 4 <= boy; i += 4)
            qToLittleEndian(r.generate(), acik.data() + i);
        const QByteArray sifreli = sifreleme(acik, varsayilan);
        QCOMPARE(sifreli.size(), (boy / 16 + 1) * 16);
        QVERIFY(sifrecoz(sifreli, varsayilan) == acik);
        // A changed byte in the last block spoils the padding, wherever the pieces fall.
        QByteArray bozuk = sifreli;
        bozuk[bozuk.size() - 17] = char(bozuk[bozuk.size() - 17] ^ 0xff);
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, sifrecoz(bozuk, varsayilan));
    }

    // A stored document's plain bytes deciphered a piece at a time, as the end of a
    // document is read before the rest: any piece is the same bytes as that part of the
    // whole, the first block and those of the padding included; pieces outside the plain
    // text are empty; a wrong key or a damaged padding is refused as sifrecoz refuses it.
    void parcaParcaCozme_data()
    {
        QTest::addColumn<qsizetype>("boy");
        for (const qsizetype boy : {0, 1, 15, 16, 17, 100003})
            QTest::addRow("%lld bayt", qlonglong(boy)) << boy;
    }
    void parcaParcaCozme()
    {
        QFETCH(qsizetype, boy);
        const QByteArray acik = rastgele(boy, quint32(boy) + 5);
        const QByteArray sifreli = sifreleme(acik, varsayilan);
        const arsivblob::SifreliMetin s(sifreli, varsayilan);
        QCOMPARE(s.boy(), boy);
        const QList<qsizetype> yerler = {0, 1, 15, 16, 17, 31, 32, 4095, 4096, boy / 2, boy - 17, boy - 16, boy - 1};
        for (const qsizetype bas : yerler)
            for (const qsizetype n : {1, 2, 16, 17, 56, 70000}) {
                if (bas < 0 || bas + n > boy) {
                    QVERIFY(s.oku(bas, n).isEmpty());
                    continue;
                }
                QVERIFY2(s.oku(bas, n) == acik.mid(bas, n), qPrintable(QStringLiteral("%1+%2").arg(bas).arg(n)));
            }
        QVERIFY(s.oku(boy, 1).isEmpty());
        QVERIFY(s.oku(-1, 2).isEmpty());
        try {
            arsivblob::SifreliMetin baska(sifreli, QStringLiteral("baskabiranahtar123"));
            QFAIL("another key accepted");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), sifreCozulemediMetni);
        }
        if (sifreli.size() > 16) {
            // The last byte of the block before the last is the vector of the padding's last byte.
            QByteArray bozuk = sifreli;
            bozuk[bozuk.size() - 17] = char(bozuk[bozuk.size() - 17] ^ 0xff);
            QVERIFY_THROWS_EXCEPTION(ArsivHatasi, arsivblob::SifreliMetin(bozuk, varsayilan));
        }
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, arsivblob::SifreliMetin(sifreli.chopped(3), varsayilan));
    }

    void anahtarAyardan()
    {
        test::ProgramKlasoru pk;
        QCOMPARE(arsivAnahtarMetni(), varsayilan);
        QVERIFY(ayaryaz(QStringLiteral("arsiv"), QStringLiteral("anahtar"), QStringLiteral("baskabiranahtar123"),
                        pk.dosya(QStringLiteral("baglanti.kvz"))));
        QCOMPARE(arsivAnahtarMetni(), QStringLiteral("baskabiranahtar123"));
        // A document saved with one key does not open with another.
        QDir(pk.yol()).mkpath(QStringLiteral("x"));
        dosyaYaz(pk.dosya(QStringLiteral("x/1.pc")), rastgele(5000, 1));
        const QByteArray blob = arsivBlobuYap(pk.dosya(QStringLiteral("x")), arsivAnahtarMetni());
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, arsivBlobuAc(blob, ddataKlasoru(), varsayilan));
        QVERIFY(adlar(ddataKlasoru()).isEmpty());
        QCOMPARE(arsivBlobuAc(blob, ddataKlasoru(), arsivAnahtarMetni()), QStringList{QStringLiteral("1.pc")});
    }

    // The blob checked by tools that share no code with the program.
    void disaridanDenetim()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/openssl")) || !QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("openssl or python3 missing");
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru();
        QList<QByteArray> sayfalar;
        for (int i = 1; i <= 12; ++i) {
            sayfalar << rastgele(1000 * i + i, quint32(i));
            dosyaYaz(QDir(t).filePath(sayfaDosyaAdi(i)), sayfalar.back());
        }
        const QByteArray blob = arsivBlobuYap(t, varsayilan);
        const QString sifreliYol = pk.dosya(QStringLiteral("blob.bin")), zipYol = pk.dosya(QStringLiteral("cozulen.zip"));
        dosyaYaz(sifreliYol, blob);
        const QByteArray k = QByteArray("kodarsivbx904815").toHex();
        QProcess o;
        o.start(QStringLiteral("/usr/bin/openssl"),
                {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-128-cbc"), QStringLiteral("-K"),
                 QString::fromLatin1(k), QStringLiteral("-iv"), QString::fromLatin1(k), QStringLiteral("-in"), sifreliYol,
                 QStringLiteral("-out"), zipYol});
        QVERIFY(o.waitForFinished(30000));
        QCOMPARE(o.exitCode(), 0);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, zipfile, hashlib\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "assert z.testzip() is None\n"
                                "for i in z.infolist():\n"
                                "    print(i.filename, i.compress_type, hashlib.sha256(z.read(i)).hexdigest())\n"),
                 zipYol});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 12);
        for (int i = 0; i < 12; ++i) {
            const QStringList a = satirlar[i].split(u' ');
            QCOMPARE(a[0], sayfaDosyaAdi(i + 1));
            QCOMPARE(a[1], QStringLiteral("8")); // deflate
            QCOMPARE(a[2], QString::fromLatin1(QCryptographicHash::hash(sayfalar[i], QCryptographicHash::Sha256).toHex()));
        }
    }

    // The zip made on all cores holds each page exactly as one thread deflates it at
    // level 6 (same compressed bytes, same CRC, same order): a document saved now opens
    // wherever one saved before does, and the other way round. Outside readers agree.
    void paralelZipTekIplikleAyni()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru();
        QStringList adlar;
        for (int i = 0; i < 40; ++i) {
            // Scan-like pages that deflate a little, text-like ones that deflate a lot,
            // random ones that do not, an empty one; sizes around the deflate window.
            QByteArray b;
            switch (i % 4) {
            case 0: b = rastgele(150000 + i * 997, quint32(i)); break;
            case 1:
                for (int j = 0; b.size() < 90000 + i * 1000; ++j)
                    b += QByteArray::number(j * 7919 % 1000) + (j % 13 ? " " : "\n");
                break;
            case 2: b = rastgele(32768 + i, quint32(i)) + QByteArray(40000, 'x'); break;
            case 3: b = i == 3 ? QByteArray() : rastgele(i * 613, quint32(i)); break;
            }
            adlar << sayfaDosyaAdi(i);
            dosyaYaz(QDir(t).filePath(adlar.back()), b);
        }
        const QByteArray zip = zipleme(t);
        const QByteArray tek = tekIplikZip(t, sayfaSirasi(t));
        const QList<SakliGirdi> paralel = sakliGirdiler(zip), beklenen = sakliGirdiler(tek);
        QCOMPARE(paralel.size(), adlar.size());
        QCOMPARE(beklenen.size(), adlar.size());
        for (qsizetype i = 0; i < adlar.size(); ++i) {
            const SakliGirdi &p = paralel[i], &b = beklenen[i];
            QCOMPARE(p.ad, adlar[i]);
            QCOMPARE(p.yontem, ZIP_CM_DEFLATE);
            QCOMPARE(p.ad, b.ad);
            QCOMPARE(p.crc, b.crc);
            QCOMPARE(p.boy, b.boy);
            QVERIFY2(p.sikisik == b.sikisik, qPrintable(p.ad));
        }
        // Headers, times and attributes too: the whole zip is the one a single thread writes.
        QVERIFY(zip == tek);

        const QString yol = pk.dosya(QStringLiteral("paralel.zip"));
        dosyaYaz(yol, zip);
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")) || !QFile::exists(QStringLiteral("/usr/bin/unzip")))
            QSKIP("python3 or unzip missing");
        const auto [pyKod, pyCikti] = calistir(QStringLiteral("/usr/bin/python3"),
                                               {QStringLiteral("-c"),
                                                QStringLiteral("import sys, zipfile\n"
                                                               "z = zipfile.ZipFile(sys.argv[1])\n"
                                                               "assert z.testzip() is None\n"
                                                               "print(' '.join(z.namelist()))\n"),
                                                yol});
        QCOMPARE(pyKod, 0);
        QCOMPARE(pyCikti.trimmed(), adlar.join(u' '));
        const auto [uzKod, uzCikti] = calistir(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-t"), yol});
        QVERIFY2(uzKod == 0, qPrintable(uzCikti));
        QVERIFY2(uzCikti.contains(QStringLiteral("No errors detected")), qPrintable(uzCikti));
    }

    // One rule in both directions: a zip may carry anything, and opening writes its page
    // files ("<number>.pc") alone; a folder may hold anything, and the page list, saving
    // and the highest page number take its page files alone. What is saved comes back.
    void yalnizSayfaDosyalariYazilir_data()
    {
        QTest::addColumn<QByteArray>("ad");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("sayfa") << QByteArray("7.pc") << true;
        QTest::newRow("bes basamak") << QByteArray("99999.pc") << true;
        QTest::newRow("sifirla baslayan") << QByteArray("00012.pc") << true;
        QTest::newRow("alti basamak") << QByteArray("100000.pc") << false;
        QTest::newRow("int tasar") << QByteArray("4294967298.pc") << false;
        QTest::newRow("gizli dosya") << QByteArray(".bashrc") << false;
        QTest::newRow("metin") << QByteArray("notes.txt") << false;
        QTest::newRow("sayisiz pc") << QByteArray("a.pc") << false;
        QTest::newRow("sayiyla baslayan") << QByteArray("12x.pc") << false;
        QTest::newRow("buyuk harf") << QByteArray("3.PC") << false;
        QTest::newRow("gizli pc") << QByteArray(".pc") << false;
        QTest::newRow("jpg kopyasi") << QByteArray("1.pc.jpg") << false;
        QTest::newRow("pc kopyasi") << QByteArray("1.pc.pc") << false;
        QTest::newRow("arsiv dosyasi") << QByteArray("rdata.r") << false;
        QTest::newRow("eksi") << QByteArray("-1.pc") << false;
        QTest::newRow("bosluklu") << QByteArray("1 .pc") << false;
    }
    void yalnizSayfaDosyalariYazilir()
    {
        QFETCH(QByteArray, ad);
        QFETCH(bool, yazilir);
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        const QByteArray blob = sifreleme(elleZip({{"1.pc", "birinci"}, {ad, "ek"}, {"2.pc", "ikinci"}}), varsayilan);
        const QStringList yazilan = arsivBlobuAc(blob, d, varsayilan);
        QStringList beklenen{QStringLiteral("1.pc")};
        if (yazilir)
            beklenen << QString::fromLatin1(ad);
        beklenen << QStringLiteral("2.pc");
        QCOMPARE(yazilan, beklenen);
        QStringList sirali = beklenen;
        sirali.sort();
        QCOMPARE(adlar(d), sirali);
        QCOMPARE(dosyaOku(QDir(d).filePath(QStringLiteral("2.pc"))), QByteArray("ikinci"));

        // The same names in the scan folder: listed, saved and opened again alike.
        QVERIFY(dosyasil());
        for (const QByteArray &a : {QByteArray("1.pc"), ad, QByteArray("2.pc")})
            dosyaYaz(QDir(t).filePath(QString::fromLatin1(a)), a);
        QStringList sayfalar{QStringLiteral("1.pc"), QStringLiteral("2.pc")};
        if (yazilir)
            sayfalar << QString::fromLatin1(ad);
        QCOMPARE(sayfaSirasi(t), sayfalar);
        QCOMPARE(enBuyukSayfa(t), yazilir ? sayfaNumarasi(QString::fromLatin1(ad)) : 2);
        const QByteArray zip = zipleme(t);
        QStringList saklanan;
        for (const SakliGirdi &g : sakliGirdiler(zip))
            saklanan << g.ad;
        QCOMPARE(saklanan, sayfalar);
        QCOMPARE(zipac(zip, d), sayfalar);
        QCOMPARE(sayfaSirasi(d), sayfalar);
    }

    // The export's copies of the pages ("<page>.jpg") and other names are no pages.
    void kopyaSirasi()
    {
        test::ProgramKlasoru pk;
        const QString d = ddataKlasoru();
        for (const char *ad : {"10.pc.jpg", "2.pc.jpg", "2.pc", "a.pc.jpg", "3.jpg", "x.jpg"})
            dosyaYaz(QDir(d).filePath(QString::fromLatin1(ad)), ad);
        QCOMPARE(sayfaSirasi(d), QStringList{QStringLiteral("2.pc")});
    }

    // A zip of more entries than a scanned document can hold is refused before a page is
    // written, whatever the entries are, in the end record's short form and in its zip64
    // form alike. (The zips are made by hand: libzip takes minutes to write them under
    // the sanitizers.)
    void cokGirdiliZipReddedilir_data()
    {
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<int>("diger");
        QTest::addColumn<bool>("zip64");
        QTest::addColumn<bool>("reddedilir");
        for (const bool zip64 : {false, true}) {
            const char *bicim = zip64 ? "zip64: " : "";
            QTest::addRow("%s10001 sayfa", bicim) << 10001 << 0 << zip64 << true;
            QTest::addRow("%ssayfa olmayanlar da sayilir", bicim) << 1 << 10000 << zip64 << true;
            QTest::addRow("%s10000 girdi", bicim) << 1 << 9999 << zip64 << false;
        }
    }
    void cokGirdiliZipReddedilir()
    {
        QFETCH(int, sayfa);
        QFETCH(int, diger);
        QFETCH(bool, zip64);
        QFETCH(bool, reddedilir);
        test::ProgramKlasoru pk;
        const QString d = ddataKlasoru();
        const QByteArray zip = deneme::cokGirdiliZip(sayfa, diger, zip64);
        if (!reddedilir) {
            QCOMPARE(zipac(zip, d), QStringList{QStringLiteral("1.pc")});
            return;
        }
        try {
            zipac(zip, d);
            QFAIL("too many entries accepted");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), zipBozukMetni);
        }
        QVERIFY(adlar(d).isEmpty());
    }

    // The count of entries is read from the zip's end record before the directory is: a
    // zip of 300,000 entries is refused at once, not after the seconds that reading its
    // directory takes. An end record that cannot be found or does not agree with the zip
    // is refused as damaged; one that does opens, in either form, with a comment or not.
    void sonKayitDenetlenir_data()
    {
        QTest::addColumn<SonKayitDurumu>("durum");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("300000 girdi") << SonKayitDurumu::BinlerceGirdi << false;
        QTest::newRow("zip64: 300000 girdi") << SonKayitDurumu::Zip64BinlerceGirdi << false;
        QTest::newRow("zip64: kisa kayit 3 der") << SonKayitDurumu::Zip64KisaKayitAzDer << false;
        QTest::newRow("son kayit yok") << SonKayitDurumu::SonKayitYok << false;
        QTest::newRow("merkez dizin zipin disinda") << SonKayitDurumu::MerkezDisarida << false;
        QTest::newRow("merkez dizin sayiya yetmez") << SonKayitDurumu::SayiyaYerYok << false;
        QTest::newRow("yorumlu") << SonKayitDurumu::Yorumlu << true;
        QTest::newRow("yorum boyu tutmaz") << SonKayitDurumu::YorumBoyuTutmaz << false;
        QTest::newRow("zip64") << SonKayitDurumu::Zip64 << true;
        QTest::newRow("zip64 konumu bozuk") << SonKayitDurumu::Zip64KonumBozuk << false;
        QTest::newRow("zip64 konumu zipin disinda") << SonKayitDurumu::Zip64KonumDisarida << false;
        QTest::newRow("zip64 kaydi sayida yalan") << SonKayitDurumu::Zip64KayitSayisiTutmaz << false;
    }
    void sonKayitDenetlenir()
    {
        QFETCH(SonKayitDurumu, durum);
        QFETCH(bool, acilir);
        using Z = deneme::ElYapimiZip;
        test::ProgramKlasoru pk;
        const QString d = ddataKlasoru();
        Z uc;
        for (const char *ad : {"1.pc", "2.pc", "3.pc"})
            uc.ekle(ad, ad);
        Z::Yerler y;
        QByteArray zip;
        switch (durum) {
        case SonKayitDurumu::BinlerceGirdi: zip = deneme::cokGirdiliZip(300000, 0); break;
        case SonKayitDurumu::Zip64BinlerceGirdi: zip = deneme::cokGirdiliZip(300000, 0, true); break;
        case SonKayitDurumu::Zip64KisaKayitAzDer: {
            Z z;
            for (int i = 1; i <= 300000; ++i)
                z.ekle(QByteArray::number(i) + ".pc", "x");
            zip = z.bitir(true, QByteArray(), &y);
            Z::yaz<quint16>(zip, y.sonKayit + 8, 3);
            Z::yaz<quint16>(zip, y.sonKayit + 10, 3);
            break;
        }
        case SonKayitDurumu::SonKayitYok: zip = uc.bitir().chopped(22); break;
        case SonKayitDurumu::MerkezDisarida:
            zip = uc.bitir(false, QByteArray(), &y);
            Z::yaz<quint32>(zip, y.sonKayit + 16, quint32(zip.size()));
            break;
        case SonKayitDurumu::SayiyaYerYok:
            zip = uc.bitir(false, QByteArray(), &y);
            Z::yaz<quint16>(zip, y.sonKayit + 8, 5);
            Z::yaz<quint16>(zip, y.sonKayit + 10, 5);
            break;
        case SonKayitDurumu::Yorumlu: zip = uc.bitir(false, "bir yorum"); break;
        case SonKayitDurumu::YorumBoyuTutmaz:
            zip = uc.bitir(false, "bir yorum", &y);
            Z::yaz<quint16>(zip, y.sonKayit + 20, 10);
            break;
        case SonKayitDurumu::Zip64: zip = uc.bitir(true); break;
        case SonKayitDurumu::Zip64KonumBozuk:
            zip = uc.bitir(true, QByteArray(), &y);
            Z::yaz<quint64>(zip, y.zip64Konum + 8, quint64(y.zip64Kayit + 1));
            break;
        case SonKayitDurumu::Zip64KonumDisarida:
            zip = uc.bitir(true, QByteArray(), &y);
            Z::yaz<quint64>(zip, y.zip64Konum + 8, quint64(1) << 40);
            break;
        case SonKayitDurumu::Zip64KayitSayisiTutmaz:
            zip = uc.bitir(true, QByteArray(), &y);
            Z::yaz<quint64>(zip, y.zip64Kayit + 24, 4);
            break;
        }
        // The zip, and the same zip as a stored document: its end is checked before the
        // rest is deciphered.
        const QByteArray blob = sifreleme(zip, varsayilan);
        for (const bool belge : {false, true}) {
            auto ac = [&] { return belge ? arsivBlobuAc(blob, d, varsayilan) : zipac(zip, d); };
            const char *neyi = belge ? "belge" : "zip";
            if (acilir) {
                QCOMPARE(ac(), (QStringList{QStringLiteral("1.pc"), QStringLiteral("2.pc"), QStringLiteral("3.pc")}));
                QCOMPARE(dosyaOku(QDir(d).filePath(QStringLiteral("3.pc"))), QByteArray("3.pc"));
                QVERIFY(dosyasil());
                continue;
            }
            QElapsedTimer sure;
            sure.start();
            try {
                ac();
                QFAIL(neyi);
            } catch (const ArsivHatasi &h) {
                QVERIFY2(h.mesaj() == zipBozukMetni, neyi);
            }
            // Reading the directory of 300,000 entries takes seconds.
            QVERIFY2(sure.elapsed() < 1000, qPrintable(QStringLiteral("%1: %2 ms").arg(neyi).arg(sure.elapsed())));
            QVERIFY2(adlar(d).isEmpty(), neyi);
        }
    }

    // Pages are stored or deflated, unencrypted; their size and CRC are checked either way.
    void girdiYontemleri_data()
    {
        QTest::addColumn<int>("yontem");
        QTest::addColumn<bool>("sifreli");
        QTest::addColumn<int>("bozulan"); // offset of a byte changed, from the end of the data; 0: none
        QTest::addColumn<bool>("acilir");
        QTest::newRow("saklanan") << int(ZIP_CM_STORE) << false << 0 << true;
        QTest::newRow("saklanan bozuk") << int(ZIP_CM_STORE) << false << 5 << false;
        QTest::newRow("deflate") << int(ZIP_CM_DEFLATE) << false << 0 << true;
        QTest::newRow("bzip2") << int(ZIP_CM_BZIP2) << false << 0 << false;
        QTest::newRow("sifreli") << int(ZIP_CM_STORE) << true << 0 << false;
    }
    void girdiYontemleri()
    {
        QFETCH(int, yontem);
        QFETCH(bool, sifreli);
        QFETCH(int, bozulan);
        QFETCH(bool, acilir);
        if (!zip_compression_method_supported(yontem, 1)
            || (sifreli && !zip_encryption_method_supported(ZIP_EM_AES_128, 1)))
            QSKIP("libzip cannot write this method");
        test::ProgramKlasoru pk;
        const QString d = ddataKlasoru();
        const QByteArray icerik = QByteArray("sayfa ") + rastgele(3000, 7);
        QByteArray zip = yontemliZip("4.pc", icerik, yontem, sifreli ? "parola" : nullptr);
        if (bozulan) {
            // In the stored data, which ends where the central directory starts.
            const qsizetype merkez = zip.indexOf(QByteArray("PK\x01\x02", 4));
            zip[merkez - bozulan] = char(zip[merkez - bozulan] ^ 0x55);
        }
        if (acilir) {
            QCOMPARE(zipac(zip, d), QStringList{QStringLiteral("4.pc")});
            QVERIFY(dosyaOku(QDir(d).filePath(QStringLiteral("4.pc"))) == icerik);
            return;
        }
        try {
            zipac(zip, d);
            QFAIL("entry accepted");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), zipBozukMetni);
        }
        QVERIFY(adlar(d).isEmpty());
    }

    // Opening writes no page through a link standing under a page's name, whether the
    // document opens or is refused part way: the file a link names stays as it was, and
    // a dangling link makes no new file.
    void sayfaBaglantiUzerindenYazilmaz_data()
    {
        QTest::addColumn<bool>("bozuk");
        QTest::newRow("acilan belge") << false;
        QTest::newRow("reddedilen belge") << true;
    }
    void sayfaBaglantiUzerindenYazilmaz()
    {
        QFETCH(bool, bozuk);
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        for (int i = 1; i <= 4; ++i)
            dosyaYaz(QDir(t).filePath(sayfaDosyaAdi(i)), rastgele(20000, quint32(i)));
        QByteArray zip = zipleme(t);
        if (bozuk) {
            // Inside the data of the last page: the pages before it are written first.
            const qsizetype son = zip.lastIndexOf(QByteArray("4.pc"), zip.indexOf(QByteArray("PK\x01\x02", 4)));
            zip[son + 5000] = char(zip[son + 5000] ^ 0x55);
        }
        const QString disari = pk.dosya(QStringLiteral("disari")), yok = pk.dosya(QStringLiteral("yok"));
        dosyaYaz(disari, "dokunulmaz");
        QVERIFY(QFile::link(disari, QDir(d).filePath(QStringLiteral("2.pc"))));
        QVERIFY(QFile::link(yok, QDir(d).filePath(QStringLiteral("3.pc"))));
        if (bozuk) {
            QVERIFY_THROWS_EXCEPTION(ArsivHatasi, zipac(zip, d));
            QVERIFY(adlar(d).isEmpty());
        } else {
            QCOMPARE(zipac(zip, d).size(), 4);
            for (int i = 2; i <= 3; ++i) {
                const QString yol = QDir(d).filePath(sayfaDosyaAdi(i));
                QVERIFY(!QFileInfo(yol).isSymLink());
                QVERIFY(dosyaOku(yol) == dosyaOku(QDir(t).filePath(sayfaDosyaAdi(i))));
                QCOMPARE(QFile::permissions(yol) & QFileDevice::Permissions(0x7077), sayfaIzinleri);
            }
        }
        QCOMPARE(dosyaOku(disari), QByteArray("dokunulmaz"));
        QVERIFY(!QFileInfo::exists(yok));
    }

    // A page that is no regular file (a FIFO, a link to one, a link at all) is neither
    // listed nor packed, and nothing waits on it.
    void duzenliOlmayanSayfalarBeklenmez()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru();
        const QDir td(t);
        dosyaYaz(td.filePath(QStringLiteral("1.pc")), "birinci");
        dosyaYaz(td.filePath(QStringLiteral("5.pc")), "besinci");
        const QString boru = pk.dosya(QStringLiteral("boru"));
        QVERIFY(test::fifoYap(boru));
        QVERIFY(test::fifoYap(td.filePath(QStringLiteral("2.pc"))));
        QVERIFY(QFile::link(boru, td.filePath(QStringLiteral("3.pc"))));
        QVERIFY(QFile::link(td.filePath(QStringLiteral("1.pc")), td.filePath(QStringLiteral("4.pc"))));
        QVERIFY(QDir(t).mkdir(QStringLiteral("6.pc")));
        test::FifoKurtarici kurtarici({boru, td.filePath(QStringLiteral("2.pc"))});
        QElapsedTimer sure;
        sure.start();
        const QStringList beklenen{QStringLiteral("1.pc"), QStringLiteral("5.pc")};
        QCOMPARE(sayfaSirasi(t), beklenen);
        const QByteArray zip = zipleme(t);
        QVERIFY2(sure.elapsed() < 2000, qPrintable(QString::number(sure.elapsed())));
        QCOMPARE(zipac(zip, ddataKlasoru()), beklenen);
        QCOMPARE(dosyaOku(QDir(ddataKlasoru()).filePath(QStringLiteral("5.pc"))), QByteArray("besinci"));
        QCOMPARE(QFile::permissions(QDir(ddataKlasoru()).filePath(QStringLiteral("5.pc"))) & QFileDevice::Permissions(0x7077),
                 sayfaIzinleri);
    }

    // Pages unpack on many threads: one damaged page late in a long document leaves
    // nothing of it behind, whatever the other threads had written.
    void bozukSayfaHicbirSeyBirakmaz()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        for (int i = 1; i <= 60; ++i)
            dosyaYaz(QDir(t).filePath(sayfaDosyaAdi(i)), rastgele(20000, quint32(i)));
        QByteArray zip = zipleme(t);
        // Deep inside the data of the last entry: its local header is the last name before
        // the central directory, whose offset the end record (the last 22 bytes) gives.
        const uchar *son = reinterpret_cast<const uchar *>(zip.constData()) + zip.size() - 22;
        const qsizetype merkez = son[16] | son[17] << 8 | son[18] << 16 | qsizetype(son[19]) << 24;
        const qsizetype sonGirdi = zip.lastIndexOf(QByteArray("60.pc"), merkez);
        QVERIFY(sonGirdi > 0);
        zip[sonGirdi + 5000] = char(zip[sonGirdi + 5000] ^ 0x55);
        try {
            zipac(zip, d);
            QFAIL("damaged page accepted");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), zipBozukMetni);
        }
        QVERIFY(adlar(d).isEmpty());
    }

    void gidipGelir_data()
    {
        QTest::addColumn<QList<int>>("boylar");
        QTest::newRow("0 bayt") << QList<int>{0};
        QTest::newRow("1 bayt") << QList<int>{1};
        QTest::newRow("15 bayt") << QList<int>{15};
        QTest::newRow("16 bayt") << QList<int>{16};
        QTest::newRow("17 bayt") << QList<int>{17};
        QList<int> cok;
        for (int i = 0; i < 150; ++i)
            cok << (i % 7 == 0 ? 300000 : 20000 + i * 37);
        QTest::newRow("150 sayfa") << cok;
    }
    void gidipGelir()
    {
        QFETCH(QList<int>, boylar);
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        QList<QByteArray> sayfalar;
        for (int i = 0; i < boylar.size(); ++i) {
            // Half the pages compress, half do not.
            sayfalar << (i % 2 ? rastgele(boylar[i], quint32(i)) : QByteArray(boylar[i], char('a' + i % 26)));
            dosyaYaz(QDir(t).filePath(sayfaDosyaAdi(i + 1)), sayfalar.back());
        }
        dosyaYaz(QDir(d).filePath(QStringLiteral("eski.pc")), "eski");
        dosyasil();
        const QStringList yazilan = arsivBlobuAc(arsivBlobuYap(t, varsayilan), d, varsayilan);
        QCOMPARE(yazilan.size(), boylar.size());
        QCOMPARE(sayfaSirasi(d), sayfaSirasi(t));
        for (int i = 0; i < boylar.size(); ++i)
            QVERIFY2(dosyaOku(QDir(d).filePath(sayfaDosyaAdi(i + 1))) == sayfalar[i], qPrintable(sayfaDosyaAdi(i + 1)));
    }

    void bosKlasorPaketlenmez()
    {
        test::ProgramKlasoru pk;
        try {
            zipleme(taramaKlasoru());
            QFAIL("packed an empty folder");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), taramaDosyasiYokMetni);
        }
    }

    void klasodenCikanAdlarReddedilir_data()
    {
        QTest::addColumn<QByteArray>("ad");
        QTest::newRow("ust klasor") << QByteArray("../disari.pc");
        QTest::newRow("mutlak") << QByteArray("/tmp/disari.pc");
        QTest::newRow("alt klasor") << QByteArray("alt/1.pc");
        QTest::newRow("ters bolu") << QByteArray("..\\disari.pc");
        QTest::newRow("surucu") << QByteArray("C:disari.pc");
        QTest::newRow("iki nokta") << QByteArray("..");
    }
    void klasodenCikanAdlarReddedilir()
    {
        QFETCH(QByteArray, ad);
        test::ProgramKlasoru pk;
        const QString d = ddataKlasoru();
        // A good page first: nothing at all is written when one name is bad.
        const QByteArray blob = sifreleme(elleZip({{"1.pc", "birinci"}, {ad, "kotu"}}), varsayilan);
        try {
            arsivBlobuAc(blob, d, varsayilan);
            QFAIL("unsafe name accepted");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), zipAdGecersizMetni);
        }
        QVERIFY(adlar(d).isEmpty());
        QVERIFY(adlar(pk.yol()).filter(QStringLiteral("disari")).isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/disari.pc")));
    }

    void bozukBlobVeZip()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        dosyaYaz(QDir(t).filePath(QStringLiteral("1.pc")), QByteArray(50000, 'x'));
        dosyaYaz(QDir(t).filePath(QStringLiteral("2.pc")), rastgele(50000, 9));
        const QByteArray zip = zipleme(t);
        const QByteArray blob = sifreleme(zip, varsayilan);

        struct Durum {
            const char *ad;
            QByteArray blob;
            QString mesaj;
        };
        QByteArray dolguBozuk = blob;
        dolguBozuk[dolguBozuk.size() - 17] = char(dolguBozuk[dolguBozuk.size() - 17] ^ 0xff); // last plain byte > 16
        QByteArray veriBozuk = zip;
        veriBozuk[200] = char(veriBozuk[200] ^ 0x55); // inside the first entry's deflate data
        const QByteArray yarim = zip.left(zip.size() / 2);
        const QList<Durum> durumlar = {
            {"bos", QByteArray(), sifreCozulemediMetni},
            {"blok boyu degil", blob.left(blob.size() - 3), sifreCozulemediMetni},
            {"dolgu bozuk", dolguBozuk, sifreCozulemediMetni},
            {"zip degil", sifreleme(QByteArray("bu bir zip degil"), varsayilan), zipBozukMetni},
            {"zip verisi bozuk", sifreleme(veriBozuk, varsayilan), zipBozukMetni},
            {"zip yarim", sifreleme(yarim, varsayilan), zipBozukMetni},
        };
        for (const Durum &du : durumlar) {
            try {
                arsivBlobuAc(du.blob, d, varsayilan);
                QFAIL(du.ad);
            } catch (const ArsivHatasi &h) {
                QVERIFY2(h.mesaj() == du.mesaj, du.ad);
            }
            QVERIFY2(adlar(d).isEmpty(), du.ad);
        }
    }

    void boyutSiniri()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        for (int i = 1; i <= 3; ++i)
            dosyaYaz(QDir(t).filePath(sayfaDosyaAdi(i)), QByteArray(400000, 'a'));
        const QByteArray zip = zipleme(t);
        try {
            zipac(zip, d, 1000000);
            QFAIL("limit not kept");
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), zipSiniriMetni);
        }
        QVERIFY(adlar(d).isEmpty());
        QCOMPARE(zipac(zip, d, 1200000).size(), 3);
    }

    void sayfaSirasiSayiyla()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru();
        for (const char *ad : {"10.pc", "2.pc", "11.pc", "0.pc", "9.pc", "1.pc", "not.txt"})
            dosyaYaz(QDir(t).filePath(QString::fromLatin1(ad)), ad);
        const QStringList beklenen = {QStringLiteral("0.pc"), QStringLiteral("1.pc"), QStringLiteral("2.pc"),
                                      QStringLiteral("9.pc"), QStringLiteral("10.pc"), QStringLiteral("11.pc")};
        QCOMPARE(sayfaSirasi(t), beklenen);
        QCOMPARE(enBuyukSayfa(t), 11);
        // The zip holds them in that order, and opens back in it.
        const QStringList acilan = zipac(zipleme(t), ddataKlasoru());
        QCOMPARE(acilan, beklenen);
        QCOMPARE(sayfaNumarasi(QStringLiteral("10.pc.jpg")), 10);
        QCOMPARE(sayfaNumarasi(QStringLiteral("x1.pc")), -1);
    }

    // A page number fits an int however a file is named: a name of more digits than a
    // page number has is no page, and the highest page is that of the pages. (A name of
    // ten digits made the window's page counter wrap to 2, and the next scan overwrote
    // the waiting page 3.)
    void sayfaNumarasiTasmaz()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru();
        for (const char *ad : {"3.pc", "4294967298.pc", "100000.pc", "99999999999999999999.pc"})
            dosyaYaz(QDir(t).filePath(QString::fromLatin1(ad)), ad);
        QCOMPARE(sayfaSirasi(t), QStringList{QStringLiteral("3.pc")});
        QCOMPARE(enBuyukSayfa(t), 3);
        QCOMPARE(sayfaNumarasi(QStringLiteral("4294967298.pc")), -1);
        QCOMPARE(sayfaNumarasi(QStringLiteral("100000.pc")), -1);
        QCOMPARE(sayfaNumarasi(QStringLiteral("99999.pc")), 99999);
        QCOMPARE(sayfaNumarasi(QStringLiteral("99999.pc.jpg")), 99999);
        dosyaYaz(QDir(t).filePath(QStringLiteral("99999.pc")), "son");
        QCOMPARE(enBuyukSayfa(t), 99999);
    }

    // The file naming the owner of the waiting pages is for its owner alone, as the pages
    // are, whatever the umask and whatever the permissions of the file it replaces.
    void taramaSahibiYalnizSahibine()
    {
        test::ProgramKlasoru pk;
        const QString yol = QDir(taramaKlasoru()).filePath(QStringLiteral("sahip.kvz"));
        const mode_t eskiMaske = ::umask(022);
        const QString birinci = QStringLiteral("did=1\ntip=1\nyer=1\n"), ikinci = QStringLiteral("did=2\ntip=2\nyer=1\n");
        const bool yeni = taramaSahibiYaz(birinci);
        const auto yeniIzin = QFile::permissions(yol) & QFileDevice::Permissions(0x7077);
        QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                       | QFileDevice::ReadOther);
        const bool yerine = taramaSahibiYaz(ikinci);
        ::umask(eskiMaske);
        QVERIFY(yeni);
        QCOMPARE(yeniIzin, sayfaIzinleri);
        QVERIFY(yerine);
        QCOMPARE(QFile::permissions(yol) & QFileDevice::Permissions(0x7077), sayfaIzinleri);
        QCOMPARE(taramaSahibi(), ikinci);
    }

    void calismaKlasoruOlusturulur()
    {
        test::ProgramKlasoru pk;
        QDir(pk.dosya(QStringLiteral("tarama"))).removeRecursively();
        const QString t = taramaKlasoru();
        QVERIFY(QFileInfo(t).isDir());
        QCOMPARE(QFile::permissions(t) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Each deleting operation removes its own files, and taramasil and dosyasil also the
    // files a page was being written into when its writer died (".3.pc.Ab12Cd" of an
    // opening, "3.pc.AbCdEf" of a scan); files of other names stay.
    void silmeIslemleri_data()
    {
        QTest::addColumn<int>("islem");
        QTest::addColumn<QStringList>("kalanTarama");
        QTest::addColumn<QStringList>("kalanDdata");
        const QStringList yarimlar = {QStringLiteral(".3.pc.Ab12Cd"), QStringLiteral("3.pc.AbCdEf")};
        const QStringList baska = {QStringLiteral(".a.pc.Ab12Cd"), QStringLiteral(".3.pc.Ab12C"), QStringLiteral(".3.pc.Ab-2Cd"),
                                   QStringLiteral(".100000.pc.Ab12Cd")};
        auto sirali = [](QStringList l) {
            l.sort();
            return l;
        };
        const QStringList hepsiT = sirali(QStringList{QStringLiteral("1.pc"), QStringLiteral("10.pc"), QStringLiteral("data.r"),
                                                      QStringLiteral("data.r1"), QStringLiteral("not.txt"), QStringLiteral("x.r")}
                                          + yarimlar + baska);
        const QStringList hepsiD = sirali(QStringList{QStringLiteral("1.pc"), QStringLiteral("1.pc.jpg"), QStringLiteral("2.pc"),
                                                      QStringLiteral("rdata.r"), QStringLiteral("rdata.r1"), QStringLiteral("x.r")}
                                          + yarimlar + baska);
        QTest::newRow("taramasil") << 0 << sirali(QStringList{QStringLiteral("not.txt")} + baska) << hepsiD;
        QTest::newRow("zipsil") << 1
                                << sirali(QStringList{QStringLiteral("1.pc"), QStringLiteral("10.pc"), QStringLiteral("not.txt"),
                                                      QStringLiteral("x.r")}
                                          + yarimlar + baska)
                                << hepsiD;
        QTest::newRow("dosyasil") << 2 << hepsiT
                                  << sirali(QStringList{QStringLiteral("1.pc.jpg"), QStringLiteral("x.r")} + baska);
        QTest::newRow("jpgsil") << 3 << hepsiT
                                << sirali(QStringList{QStringLiteral("1.pc"), QStringLiteral("2.pc"), QStringLiteral("rdata.r"),
                                                      QStringLiteral("rdata.r1"), QStringLiteral("x.r")}
                                          + yarimlar + baska);
    }
    void silmeIslemleri()
    {
        QFETCH(int, islem);
        QFETCH(QStringList, kalanTarama);
        QFETCH(QStringList, kalanDdata);
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        const QStringList ortak = {QStringLiteral(".3.pc.Ab12Cd"), QStringLiteral("3.pc.AbCdEf"), QStringLiteral(".a.pc.Ab12Cd"),
                                   QStringLiteral(".3.pc.Ab12C"), QStringLiteral(".3.pc.Ab-2Cd"), QStringLiteral(".100000.pc.Ab12Cd")};
        for (const QString &ad : QStringList{"1.pc", "10.pc", "data.r", "data.r1", "not.txt", "x.r"} + ortak)
            dosyaYaz(QDir(t).filePath(ad), ad.toUtf8());
        for (const QString &ad : QStringList{"1.pc", "1.pc.jpg", "2.pc", "rdata.r", "rdata.r1", "x.r"} + ortak)
            dosyaYaz(QDir(d).filePath(ad), ad.toUtf8());
        bool (*islemler[])() = {taramasil, zipsil, dosyasil, jpgsil};
        QVERIFY(islemler[islem]());
        QCOMPARE(adlar(t), kalanTarama);
        QCOMPARE(adlar(d), kalanDdata);
        // Nothing left to delete is no failure.
        QVERIFY(islemler[islem]());
    }
};

QTEST_GUILESS_MAIN(TstArsivBlob)
#include "tst_arsivblob.moc"
