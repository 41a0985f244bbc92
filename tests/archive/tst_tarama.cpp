// Scanning through SANE's `test` backend (a SANE configuration of the test's own that
// names no other backend): every frame kind gives a page of the size `scanimage` gets
// from the same device, the page bitmap's row rule, the JPEG writer, failures (with the
// scanner's reason) and a cancel (no error) that leave earlier pages as they were, the
// scan running off the caller's thread, and a JPEG writer error that frees its buffer once.

#include "archive/calismaklasoru.h"
#include "archive/cdibsection.h"
#include "archive/tarayici.h"
#include "saneortami.h"
#include "support/testortami.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kvz;

namespace {

using Secenekler = QList<QPair<QString, QString>>;

// The test device keeps its option values from one scan to the next while SANE runs,
// as a real one does: each case first puts back the defaults it relies on.
TaramaAyarlari testAyarlari(const QString &mod, const Secenekler &ek = {})
{
    // The defaults are listed first and the case's own options after them, so a case only has to
    // name what it changes.
    TaramaAyarlari a;
    a.cihaz = QStringLiteral("test:0");
    a.mod = mod;
    a.cozunurluk = 75;
    auto s = [](const char *ad, const char *deger) { return qMakePair(QString::fromLatin1(ad), QString::fromLatin1(deger)); };
    // The scan area is 0..80 by 0..100, left at its defaults, and reads are neither split nor
    // delayed. A case that wants a slow or failing device turns that on through its extra options.
    a.ekSecenekler = {s("hand-scanner", "no"), s("tl-x", "0"), s("tl-y", "0"), s("br-x", "80"), s("br-y", "100"),
                      s("read-return-value", "Default"), s("ppl-loss", "0"), s("read-limit", "no"), s("read-delay", "no"),
                      s("depth", "8"), s("test-picture", "Solid black"), s("source", "Flatbed")};
    // The three-pass option is only sent in colour mode.
    if (mod == u"Color")
        a.ekSecenekler << s("three-pass", "no");
    // The extra options go last, after the defaults they change, so they follow them in the order
    // sent.
    a.ekSecenekler << ek;
    return a;
}

using test::dosyaOku;

// Turns one option into the form scanimage takes on its command line; for example {"depth", "16"}
// becomes "--depth=16".
QString secenekArgumani(const QPair<QString, QString> &s)
{
    return QStringLiteral("--%1=%2").arg(s.first, s.second);
}

// Mean difference per channel of two pictures of one size.
double ortalamaFark(const QImage &a, const QImage &b)
{
    // Both pictures are converted to 8-bit RGB first, so a gray picture and a colour one can be
    // compared byte for byte. The caller has already checked that the sizes match.
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    double toplam = 0;
    for (int r = 0; r < x.height(); ++r) {
        const uchar *p = x.constScanLine(r), *q = y.constScanLine(r);
        // Only width*3 bytes of each row are read, so any padding at the end of a row does not
        // count toward the difference.
        for (int i = 0; i < x.width() * 3; ++i)
            toplam += std::abs(int(p[i]) - int(q[i]));
    }
    // The sum is divided by the number of samples. A mean of 0.6, for example, means the pictures
    // differ by under one level per channel on average.
    return toplam / (double(x.width()) * x.height() * 3);
}

} // namespace

class TstTarama : public QObject {
    Q_OBJECT

    test::SaneOrtami m_sane;
    // Passed as the cancel flag to every direct scan. Nothing sets it, so those scans run to the
    // end unless the device itself fails.
    std::atomic_bool m_iptalYok{false};

private slots:
    // The test SANE configuration names only the test backend, so every device listed must come
    // from it. An empty list means SANE found nothing at all.
    void cihazListesi()
    {
        const QVector<TarayiciCihazi> l = tarayicilariListele();
        QVERIFY(!l.isEmpty());
        for (const TarayiciCihazi &c : l)
            QVERIFY2(c.ad.startsWith(QStringLiteral("test:")), qPrintable(c.ad));
    }

    // Each row takes three bytes per pixel, rounded up to a multiple of four. For example, width 3
    // needs 9 bytes and gets 12, width 4 needs exactly 12, and width 1001 needs 3003 and gets
    // 3004.
    void satirKurali_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("satirBoyu");
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("2") << 2 << 8;
        QTest::newRow("3") << 3 << 12;
        QTest::newRow("4") << 4 << 12;
        QTest::newRow("1001") << 1001 << 3004;
    }
    void satirKurali()
    {
        QFETCH(int, genislik);
        QFETCH(int, satirBoyu);
        // Top half red, bottom half blue (16 rows: JPEG halves the colour resolution).
        QImage r(genislik, 16, QImage::Format_RGB888);
        // Sixteen rows are used so that each colour still covers whole blocks after JPEG halves
        // the colour resolution.
        for (int x = 0; x < genislik; ++x)
            for (int y = 0; y < 16; ++y)
                r.setPixelColor(x, y, y < 8 ? QColor(250, 10, 20) : QColor(5, 15, 240));
        cDIBSection d;
        QVERIFY(d.CreateFromPicture(r));
        QCOMPARE(d.Width(), genislik);
        QCOMPARE(d.Height(), 16);
        QCOMPARE(d.BytesPerScanLine(), satirBoyu);
        // The first stored row is the bottom one, which is blue, so b[0] is its blue sample (240)
        // and b[2] its red one (5). The last stored row, at 15*satirBoyu, is the red top row, so
        // its third byte is 250.
        const uchar *b = d.DIBSectionBitsPtr();
        // Bottom-up: the blue row is stored first; blue, green, red; padding zero.
        QCOMPARE(int(b[0]), 240);
        QCOMPARE(int(b[2]), 5);
        QCOMPARE(int(b[15 * satirBoyu + 2]), 250);
        // The bytes past width*3 in a row must be zero; this only checks anything for widths that
        // are not a multiple of four.
        for (int p = genislik * 3; p < satirBoyu; ++p)
            QCOMPARE(int(b[p]), 0);
        QTemporaryDir t;
        const QString yol = t.filePath(QStringLiteral("1.pc"));
        QVERIFY(jpgkaydet(d, yol, 90));
        // The page file must get the page permissions whatever the process umask would give it.
        QCOMPARE(QFile::permissions(yol) & QFileDevice::Permissions(0x7077), sayfaIzinleri);
        QImage geri;
        QVERIFY(geri.load(yol, "JPEG"));
        QCOMPARE(geri.size(), QSize(genislik, 16));
        const int x = genislik / 2;
        // Samples are taken from row 2 and row 13, away from the edge between the halves, where
        // JPEG blurs the two colours together.
        QVERIFY(qAbs(geri.pixelColor(x, 2).red() - 250) < 20 && geri.pixelColor(x, 2).blue() < 40);
        QVERIFY(qAbs(geri.pixelColor(x, 13).blue() - 240) < 20 && geri.pixelColor(x, 13).red() < 40);
        QCOMPARE(geri.format(), QImage::Format_RGB32); // a colour JPEG, three components
    }

    // Writing from an empty bitmap must fail and leave the existing page byte for byte as it was.
    void yaziciHatasiEskiSayfayiKorur()
    {
        QTemporaryDir t;
        const QString yol = t.filePath(QStringLiteral("1.pc"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eski sayfa");
        f.close();
        cDIBSection bos;
        QVERIFY(!jpgkaydet(bos, yol, 90));
        QCOMPARE(dosyaOku(yol), QByteArray("eski sayfa"));
        cDIBSection d;
        QVERIFY(d.Create(10, 10));
        // A path into a missing folder must fail and leave no stray file beside the old page.
        QVERIFY(!jpgkaydet(d, t.filePath(QStringLiteral("yok/1.pc")), 90));
        QCOMPARE(QDir(t.path()).entryList(QDir::Files), QStringList{QStringLiteral("1.pc")});
    }

    void cerceveTurleri_data()
    {
        QTest::addColumn<QString>("mod");
        QTest::addColumn<Secenekler>("ek");
        // Its PNG writer drops the padding of padded lines, its PNM writer handles the
        // frames of unknown length and the three-pass frames.
        QTest::addColumn<QString>("bicim");
        using S = QPair<QString, QString>;
        const S desen{QStringLiteral("test-picture"), QStringLiteral("Color pattern")};
        const S izgara{QStringLiteral("test-picture"), QStringLiteral("Grid")};
        auto d = [](const char *v) { return S{QStringLiteral("depth"), QString::fromLatin1(v)}; };
        const S ucGecis{QStringLiteral("three-pass"), QStringLiteral("yes")};
        // Each row picks a frame kind of the test device: 1, 8 and 16-bit gray, 8 and 16-bit
        // colour, three-pass colour in either order, frames of unknown length from the hand
        // scanner, padded lines, and data that comes in small reads.
        QTest::newRow("gri 1 bit") << "Gray" << Secenekler{d("1"), izgara} << "png";
        QTest::newRow("gri 8 bit") << "Gray" << Secenekler{d("8"), desen} << "png";
        QTest::newRow("gri 16 bit") << "Gray" << Secenekler{d("16"), desen} << "png";
        QTest::newRow("renk 8 bit") << "Color" << Secenekler{d("8"), desen} << "png";
        QTest::newRow("renk 16 bit") << "Color" << Secenekler{d("16"), desen} << "png";
        QTest::newRow("uc gecis") << "Color" << Secenekler{d("8"), ucGecis, desen} << "pnm";
        QTest::newRow("uc gecis BGR sirasi")
            << "Color" << Secenekler{d("8"), ucGecis, {QStringLiteral("three-pass-order"), QStringLiteral("BGR")}, desen}
            << "pnm";
        QTest::newRow("el tarayicisi") << "Color" << Secenekler{{QStringLiteral("hand-scanner"), QStringLiteral("yes")}, desen} << "pnm";
        QTest::newRow("dolgulu satirlar") << "Color" << Secenekler{{QStringLiteral("ppl-loss"), QStringLiteral("7")}, desen} << "png";
        QTest::newRow("parca parca okuma")
            << "Gray" << Secenekler{{QStringLiteral("read-limit"), QStringLiteral("yes")},
                                    {QStringLiteral("read-limit-size"), QStringLiteral("333")}, izgara}
            << "png";
    }
    void cerceveTurleri()
    {
        QFETCH(QString, mod);
        QFETCH(Secenekler, ek);
        QFETCH(QString, bicim);
        const TaramaAyarlari ayar = testAyarlari(mod, ek);
        QList<int> ilerlemeler;
        // Progress is recorded so the test can check that at least one report arrives and that the
        // last one is 100.
        const QImage resim = sayfaTara(ayar, [&](int y) { ilerlemeler << y; }, m_iptalYok);
        QVERIFY(!ilerlemeler.isEmpty());
        QCOMPARE(ilerlemeler.back(), 100);

        // The same device through scanimage, from its defaults.
        QStringList arg{QStringLiteral("-d"), QStringLiteral("test:0"), QStringLiteral("--format=") + bicim,
                        QStringLiteral("--mode=") + mod, QStringLiteral("--resolution=75")};
        for (const auto &s : ek)
            arg << secenekArgumani(s);
        QProcess p;
        p.start(QStringLiteral("scanimage"), arg);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QImage beklenen;
        QVERIFY(beklenen.loadFromData(p.readAllStandardOutput()));
        QCOMPARE(resim.size(), beklenen.size());
        // The picture as acquired, before JPEG: the same pixels (16-bit samples cut to 8).
        const double fark = ortalamaFark(resim, beklenen);
        QVERIFY2(fark < 0.6, qPrintable(QString::number(fark)));

        // And the page file written from it: a colour JPEG of that size.
        QTemporaryDir t;
        // An empty string from sayfaTaraVeKaydet means success. The page is saved under its
        // number, so page 3 must be the only file, named 3.pc.
        QCOMPARE(sayfaTaraVeKaydet(ayar, t.path(), 3, {}, m_iptalYok), QString());
        QCOMPARE(QDir(t.path()).entryList(QDir::Files), QStringList{QStringLiteral("3.pc")});
        QImage sayfa;
        QVERIFY(sayfa.load(t.filePath(QStringLiteral("3.pc")), "JPEG"));
        QCOMPARE(sayfa.format(), QImage::Format_RGB32);
        QCOMPARE(sayfa.size(), resim.size());
    }

    // A JPEG writer error after the output buffer has grown: false, nothing written, and
    // the buffer freed exactly once (the sanitizers see a double free or a leak).
    void jpegYaziciHatasi()
    {
        QImage gurultu(600, 600, QImage::Format_RGB888);
        // A fixed seed gives the same noise on every run. Noise compresses poorly, so the JPEG
        // grows well past its first output buffer.
        QRandomGenerator r(11);
        for (int y = 0; y < gurultu.height(); ++y)
            r.fillRange(reinterpret_cast<quint32 *>(gurultu.scanLine(y)), gurultu.bytesPerLine() / 4);
        cDIBSection d;
        QVERIFY(d.CreateFromPicture(gurultu));
        QByteArray jpeg;
        QVERIFY(jpgic::sikistir(d, 90, jpeg));
        QVERIFY2(jpeg.size() > 300 * 1024, qPrintable(QString::number(jpeg.size()))); // it had to grow
        // Each limit is below the full size: 200 KiB fails after the buffer has grown, while 1000
        // and 0 fail early. Every time, the output that held "eski" must come back empty.
        for (size_t sinir : {size_t(200 * 1024), size_t(1000), size_t(0)}) {
            QByteArray yarim("eski");
            QVERIFY(!jpgic::sikistir(d, 90, yarim, sinir));
            QVERIFY(yarim.isEmpty());
        }
        QImage geri;
        QVERIFY(geri.loadFromData(jpeg, "JPEG"));
        QCOMPARE(geri.size(), gurultu.size());
    }

    void hataDurumuSayfalariKorur_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        // A status that has a known reason adds it on a second line after the general scan error
        // text.
        const QString h = taramaHataMetni + u'\n';
        QTest::newRow("giris cikis hatasi") << "SANE_STATUS_IO_ERROR" << h + "Tarayıcıyla İletişimde Giriş/Çıkış Hatası Oluştu.";
        QTest::newRow("kagit sikismasi") << "SANE_STATUS_JAMMED" << h + "Tarayıcıda Kağıt Sıkıştı.";
        QTest::newRow("kapak acik") << "SANE_STATUS_COVER_OPEN" << h + "Tarayıcının Kapağı Açık.";
        QTest::newRow("cihaz mesgul") << "SANE_STATUS_DEVICE_BUSY" << h + "Tarayıcı Meşgul, Başka Bir İş Tarafından Kullanılıyor.";
        QTest::newRow("kagit yok") << "SANE_STATUS_NO_DOCS" << h + "Besleyicide Kağıt Kalmadı.";
        // Out of memory gives only the general text with no reason line, and a cancelled scan
        // gives the cancel text instead of an error.
        QTest::newRow("bellek yok: nedensiz") << "SANE_STATUS_NO_MEM" << taramaHataMetni;
        QTest::newRow("iptal edildi") << "SANE_STATUS_CANCELLED" << taramaIptalMetni;
    }
    void hataDurumuSayfalariKorur()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        QTemporaryDir t;
        // A good page 1 is written first, so the test can see whether a failed scan changes it.
        QCOMPARE(sayfaTaraVeKaydet(testAyarlari(QStringLiteral("Color")), t.path(), 1, {}, m_iptalYok), QString());
        const QByteArray ilk = dosyaOku(t.filePath(QStringLiteral("1.pc")));
        // The small 10 by 10 area keeps these failing scans short.
        const auto ayar = testAyarlari(QStringLiteral("Color"), {{QStringLiteral("read-return-value"), durum},
                                                                 {QStringLiteral("br-x"), QStringLiteral("10")},
                                                                 {QStringLiteral("br-y"), QStringLiteral("10")}});
        // A new page and a rescan of page 1 both fail and change nothing.
        QCOMPARE(sayfaTaraVeKaydet(ayar, t.path(), 2, {}, m_iptalYok), mesaj);
        QCOMPARE(sayfaTaraVeKaydet(ayar, t.path(), 1, {}, m_iptalYok), mesaj);
        QCOMPARE(QDir(t.path()).entryList(QDir::Files), QStringList{QStringLiteral("1.pc")});
        QCOMPARE(dosyaOku(t.filePath(QStringLiteral("1.pc"))), ilk);
    }

    // A device name that SANE does not know gives the general error with no reason line, and
    // writes no file.
    void olmayanCihaz()
    {
        QTemporaryDir t;
        TaramaAyarlari a = testAyarlari(QStringLiteral("Color"));
        a.cihaz = QStringLiteral("yok:0");
        QCOMPARE(sayfaTaraVeKaydet(a, t.path(), 1, {}, m_iptalYok), taramaHataMetni);
        QVERIFY(QDir(t.path()).entryList(QDir::Files).isEmpty());
    }

    void besleyiciBosalir()
    {
        QTemporaryDir t;
        // The test device's feeder runs out of paper after some pages. The loop stops at the first
        // message, and 12 is an upper bound for the test, not the feeder's count.
        const auto ayar = testAyarlari(QStringLiteral("Gray"),
                                       {{QStringLiteral("source"), QStringLiteral("Automatic Document Feeder")}});
        int sayfa = 1;
        QString mesaj;
        for (; sayfa <= 12; ++sayfa) {
            mesaj = sayfaTaraVeKaydet(ayar, t.path(), sayfa, {}, m_iptalYok);
            if (!mesaj.isEmpty())
                break;
        }
        QCOMPARE(mesaj, taramaHataMetni + QStringLiteral("\nBesleyicide Kağıt Kalmadı."));
        QVERIFY2(sayfa > 1 && sayfa <= 12, qPrintable(QString::number(sayfa)));
        // Every page before the failing one was saved, and the failing page number has no file.
        QCOMPARE(sayfaSirasi(t.path()).size(), sayfa - 1);
        QVERIFY(!QFile::exists(t.filePath(sayfaDosyaAdi(sayfa))));
    }

    void arkaPlandaIlerlemeVeIptal()
    {
        QTemporaryDir t;
        BelgeTarayici b;
        QSignalSpy ilerleme(&b, &BelgeTarayici::ilerleme);
        QSignalSpy bitti(&b, &BelgeTarayici::bitti);
        int tik = 0;
        // The timer ticks on the caller's thread every 10 ms. It can only count if the caller's
        // event loop keeps running while the scan goes on elsewhere.
        QTimer saat;
        connect(&saat, &QTimer::timeout, this, [&] { ++tik; });
        saat.start(10);
        // A slow device: small reads with a pause after each.
        const Secenekler yavas{{QStringLiteral("read-limit"), QStringLiteral("yes")},
                               {QStringLiteral("read-limit-size"), QStringLiteral("8000")},
                               {QStringLiteral("read-delay"), QStringLiteral("yes")},
                               {QStringLiteral("read-delay-duration"), QStringLiteral("10000")}};
        // Reads of 8000 bytes, each followed by a pause, make the scan last long enough to see
        // progress and timer ticks.
        QVERIFY(b.belgetara(testAyarlari(QStringLiteral("Color"), yavas), t.path(), 4));
        QVERIFY(b.calisiyor());
        // A second request while one is running is refused, and the running scan is not disturbed.
        QVERIFY(!b.belgetara(testAyarlari(QStringLiteral("Color")), t.path(), 5)); // one scan at a time
        QVERIFY(bitti.wait(60000));
        QVERIFY(!b.calisiyor());
        // The finished signal carries the page number first and the message second; an empty
        // message means success.
        QCOMPARE(bitti.at(0).at(0).toInt(), 4);
        QCOMPARE(bitti.at(0).at(1).toString(), QString());
        QVERIFY2(ilerleme.size() >= 5, qPrintable(QString::number(ilerleme.size())));
        QVERIFY2(tik >= 3, qPrintable(QString::number(tik))); // the caller's events ran meanwhile
        QVERIFY(QFile::exists(t.filePath(QStringLiteral("4.pc"))));

        // The same slow scan, cancelled once it has begun: nothing is left behind.
        const QByteArray eski = dosyaOku(t.filePath(QStringLiteral("4.pc")));
        // Smaller reads with longer pauses make sure the cancel lands while the scan is still
        // running.
        const Secenekler cokYavas{{QStringLiteral("read-limit"), QStringLiteral("yes")},
                                  {QStringLiteral("read-limit-size"), QStringLiteral("1000")},
                                  {QStringLiteral("read-delay"), QStringLiteral("yes")},
                                  {QStringLiteral("read-delay-duration"), QStringLiteral("20000")}};
        ilerleme.clear();
        bitti.clear();
        QVERIFY(b.belgetara(testAyarlari(QStringLiteral("Color"), cokYavas), t.path(), 4));
        // The cancel is asked for from the progress handler on the first report above zero, so the
        // scan has already begun reading.
        connect(&b, &BelgeTarayici::ilerleme, &b, [&](int y) {
            if (y > 0)
                b.iptal();
        });
        QVERIFY(bitti.wait(60000));
        QCOMPARE(bitti.at(0).at(1).toString(), taramaIptalMetni);
        // Hidden files are listed too, so no temporary file from the cancelled scan may remain,
        // and page 4 keeps its earlier bytes.
        QCOMPARE(QDir(t.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("4.pc")});
        QCOMPARE(dosyaOku(t.filePath(QStringLiteral("4.pc"))), eski);
    }

    void ayarlar()
    {
        test::ProgramKlasoru pk;
        // With no saved settings, the defaults are no device, colour mode and 200 as the
        // resolution.
        TaramaAyarlari a = taramaAyarlariniOku();
        QCOMPARE(a.cihaz, QString());
        QCOMPARE(a.mod, QStringLiteral("Color"));
        QCOMPARE(a.cozunurluk, 200);
        // The chosen device is saved in baglanti.kvz, which must then be readable and writable by
        // its owner only.
        QVERIFY(tarayiciSecimiKaydet(QStringLiteral("test:1")));
        QCOMPARE(taramaAyarlariniOku().cihaz, QStringLiteral("test:1"));
        const QString dosya = pk.dosya(QStringLiteral("baglanti.kvz"));
        QCOMPARE(QFile::permissions(dosya) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The database settings beside it are untouched.
        QCOMPARE(ayaroku(QStringLiteral("mysql"), QStringLiteral("port"), dosya).isEmpty(), false);
    }
};

QTEST_GUILESS_MAIN(TstTarama)
#include "tst_tarama.moc"
