// The viewer's page pictures without a window: the bound on bytes held and which picture
// goes first, pictures replaced by finer ones, what painting gets while a decoding is on
// its way, thumbnails made from the first decoding or in the background (also when the
// strip changes size meanwhile), results of an earlier load dropped, pages that are never
// decoded.

#include "picviewdeneme.h"

#include "archive/sayfacozucu.h"
#include "archive/sayfaonbellegi.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kvz::SayfaOnbellegi;

namespace {

const QColor kirmizi(200, 30, 30), mavi(40, 110, 200);
// Milliseconds the background decodings may take (the sanitizers slow everything down).
constexpr int beklemeSiniri = 20000;
constexpr QSize sayfaBoyu(400, 560);

// Writes "<no>.pc", a JPEG of one colour.
bool sayfaYaz(const QString &klasor, int no, QColor renk, QSize boy = sayfaBoyu)
{
    QImage r(boy, QImage::Format_RGB32);
    r.fill(renk);
    return r.save(QDir(klasor).filePath(QStringLiteral("%1.pc").arg(no)), "JPG", 90);
}

QStringList sayfalarYaz(const QString &klasor, int n, QColor renk)
{
    QStringList dosyalar;
    for (int i = 1; i <= n; ++i) {
        if (!sayfaYaz(klasor, i, renk))
            return {};
        dosyalar << QDir(klasor).filePath(QStringLiteral("%1.pc").arg(i));
    }
    return dosyalar;
}

bool renkte(const QImage &r, QColor renk)
{
    if (r.isNull())
        return false;
    const QColor c = r.pixelColor(r.width() / 2, r.height() / 2);
    return qAbs(c.red() - renk.red()) < 20 && qAbs(c.green() - renk.green()) < 20 && qAbs(c.blue() - renk.blue()) < 20;
}

// The thumbnails' size for every page; a test may change it as the strip would.
struct KucukBoyu {
    QSize boy{40, 56};
    std::function<QSize(int)> ver() { return [this](int) { return boy; }; }
};

// The bytes one page picture of sayfaBoyu takes once decoded.
qint64 resimBaytlari(const QString &dosya)
{
    return kvz::sayfaCoz(dosya).sizeInBytes();
}

} // namespace

class SayfaOnbellegiDeneme : public QObject {
    Q_OBJECT

private slots:
    void cozumBoyu_data();
    void cozumBoyu();
    void baytSiniri_data();
    void baytSiniri();
    void enUzunKullanilmayanGider();
    void inceResimKabaninYerineGecer();
    void yoldakiSayfaBeklenmez();
    void ilkCozumKucukResmiVerir();
    void kucukBoyuYoldaDegisir();
    void eskiYuklemeninSonuclariAtilir();
    void cozulmeyenSayfalar();
};

void SayfaOnbellegiDeneme::cozumBoyu_data()
{
    QTest::addColumn<QSize>("dogal");
    QTest::addColumn<QSize>("hedef");
    QTest::addColumn<QSize>("boy");
    const QSize a4(1654, 2339);
    QTest::newRow("sekizde bir") << a4 << QSize(200, 290) << QSize(207, 293);
    QTest::newRow("dörtte bir") << a4 << QSize(208, 290) << QSize(414, 585);
    QTest::newRow("yarım") << a4 << QSize(827, 1100) << QSize(827, 1170);
    QTest::newRow("bütün") << a4 << QSize(828, 1100) << a4;
    QTest::newRow("büyütülecek") << a4 << QSize(3000, 4000) << a4;
    // Both sides count: a wide view of a tall page.
    QTest::newRow("boyu yetmez") << QSize(1000, 1000) << QSize(100, 200) << QSize(250, 250);
    // A side not divisible is rounded up, never left a pixel short.
    QTest::newRow("yukarı yuvarlanır") << QSize(1001, 9) << QSize(126, 2) << QSize(126, 2);
}

void SayfaOnbellegiDeneme::cozumBoyu()
{
    QFETCH(QSize, dogal);
    QFETCH(QSize, hedef);
    QTEST(kvz::cozumBoyu(dogal, hedef), "boy");
}

void SayfaOnbellegiDeneme::baytSiniri_data()
{
    QTest::addColumn<double>("resimSayisi");
    QTest::addColumn<int>("tutulan");
    QTest::newRow("iki buçuk resim") << 2.5 << 2;
    QTest::newRow("tam üç resim") << 3.0 << 3;
    // A picture larger than the bound is still kept, alone.
    QTest::newRow("yarım resim") << 0.5 << 1;
}

// Pages asked for one after another at full size: the bytes held never pass the bound,
// and the pages held are the last ones asked for.
void SayfaOnbellegiDeneme::baytSiniri()
{
    QFETCH(double, resimSayisi);
    QFETCH(int, tutulan);
    QTemporaryDir klasor;
    const QStringList dosyalar = sayfalarYaz(klasor.path(), 6, mavi);
    QCOMPARE(dosyalar.size(), 6);
    const qint64 bayt = resimBaytlari(dosyalar.first());
    QVERIFY(bayt > 0);
    const qint64 sinir = qint64(bayt * resimSayisi);
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver(), sinir);
    QCOMPARE(c.yukle(dosyalar), QList<QSize>(6, sayfaBoyu));
    for (int i = 1; i <= 6; ++i) {
        QVERIFY(!c.sayfaResmi(i, sayfaBoyu).isNull());
        QVERIFY2(c.baytlar() <= std::max(sinir, bayt), qPrintable(QString::number(i)));
    }
    QCOMPARE(c.baytlar(), tutulan * bayt);
    QCOMPARE(c.cozumSayisi(), 6);
    // The last ones asked for are at hand, the one before them is decoded again.
    for (int i = 6; i > 6 - tutulan; --i)
        c.sayfaResmi(i, sayfaBoyu);
    QCOMPARE(c.cozumSayisi(), 6);
    c.sayfaResmi(6 - tutulan, sayfaBoyu);
    QCOMPARE(c.cozumSayisi(), 7);
}

// The picture dropped is the one asked for longest ago, not the one put in first.
void SayfaOnbellegiDeneme::enUzunKullanilmayanGider()
{
    QTemporaryDir klasor;
    const QStringList dosyalar = sayfalarYaz(klasor.path(), 4, mavi);
    QCOMPARE(dosyalar.size(), 4);
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver(), qint64(resimBaytlari(dosyalar.first()) * 3.5));
    c.yukle(dosyalar);
    for (int i : {1, 2, 3, 1, 4})
        c.sayfaResmi(i, sayfaBoyu);
    QCOMPARE(c.cozumSayisi(), 4);
    // Held, most recent first: 4, 1, 3.
    for (int i : {1, 3, 4})
        c.sayfaResmi(i, sayfaBoyu);
    QCOMPARE(c.cozumSayisi(), 4);
    c.sayfaResmi(2, sayfaBoyu);
    QCOMPARE(c.cozumSayisi(), 5);
}

// A finer picture replaces the coarse one and counts once; a coarser view takes the
// finer picture without decoding.
void SayfaOnbellegiDeneme::inceResimKabaninYerineGecer()
{
    QTemporaryDir klasor;
    const QStringList dosyalar = sayfalarYaz(klasor.path(), 1, mavi);
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver());
    c.yukle(dosyalar);
    const QImage kaba = c.sayfaResmi(1, QSize(50, 70));
    QCOMPARE(kaba.size(), QSize(50, 70));
    QCOMPARE(c.baytlar(), kaba.sizeInBytes());
    const QImage ince = c.sayfaResmi(1, QSize(300, 420));
    QCOMPARE(ince.size(), sayfaBoyu);
    QCOMPARE(c.baytlar(), ince.sizeInBytes());
    QCOMPARE(c.cozumSayisi(), 2);
    QCOMPARE(c.sayfaResmi(1, QSize(50, 70)).size(), sayfaBoyu);
    QCOMPARE(c.cozumSayisi(), 2);
}

// While a page is decoded in the background, painting gets what is at hand (its thumbnail)
// and waits for nothing; the page then comes, is announced and held.
void SayfaOnbellegiDeneme::yoldakiSayfaBeklenmez()
{
    QTemporaryDir klasor;
    const QStringList dosyalar = sayfalarYaz(klasor.path(), 2, mavi);
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver());
    QSignalSpy gelen(&c, &SayfaOnbellegi::sayfaYenilendi);
    c.yukle(dosyalar);
    QVERIFY(!c.kucukResim(1).isNull());
    QCOMPARE(c.cozumSayisi(), 1);
    c.oncedenCoz(1, sayfaBoyu);
    c.oncedenCoz(1, sayfaBoyu);
    QCOMPARE(c.bekleyenSayisi(), 1);
    QCOMPARE(c.sayfaResmi(1, sayfaBoyu).size(), kb.boy);
    QCOMPARE(c.cozumSayisi(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(c.bekleyenSayisi(), 0, beklemeSiniri);
    QCOMPARE(gelen.size(), 1);
    QCOMPARE(gelen.first().first().toInt(), 1);
    QCOMPARE(c.sayfaResmi(1, sayfaBoyu).size(), sayfaBoyu);
    QCOMPARE(c.cozumSayisi(), 1);
    // Held already: nothing more to decode ahead.
    c.oncedenCoz(1, QSize(200, 280));
    QCOMPARE(c.bekleyenSayisi(), 0);
    // A page with nothing at hand yet is decoded on the spot.
    c.oncedenCoz(2, sayfaBoyu);
    QVERIFY(renkte(c.sayfaResmi(2, sayfaBoyu), mavi));
    QCOMPARE(c.cozumSayisi(), 2);
}

// The first decoding of a page gives its thumbnail and says so; in the background every
// thumbnail is made once, each announced.
void SayfaOnbellegiDeneme::ilkCozumKucukResmiVerir()
{
    QTemporaryDir klasor;
    const QStringList dosyalar = sayfalarYaz(klasor.path(), 3, mavi);
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver());
    QSignalSpy kucukler(&c, &SayfaOnbellegi::kucukYenilendi);
    c.yukle(dosyalar);
    QVERIFY(!c.kucukHazir(1));
    c.sayfaResmi(1, QSize(100, 140));
    QVERIFY(c.kucukHazir(1));
    QCOMPARE(kucukler.size(), 1);
    QCOMPARE(kucukler.first().first().toInt(), 1);
    QCOMPARE(c.kucukResim(1).size(), kb.boy);
    QCOMPARE(c.cozumSayisi(), 1);
    c.kucukleriHazirla();
    QCOMPARE(c.bekleyenSayisi(), 2);
    // On its way a thumbnail is painted blank, not decoded on the spot.
    QVERIFY(c.cizilecekKucuk(2).isNull());
    QVERIFY(!c.cizilecekKucuk(1).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(c.bekleyenSayisi(), 0, beklemeSiniri);
    QCOMPARE(c.kucukResimSayisi(), 3);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(c.kucukHazir(i) && renkte(c.cizilecekKucuk(i), mavi));
    QCOMPARE(c.cozumSayisi(), 1);
    QCOMPARE(kucukler.size(), 3);
    c.kucukleriHazirla();
    QCOMPARE(c.bekleyenSayisi(), 0);
}

// The strip changes size while its thumbnails are on their way: what comes at the old
// size is not taken, and they are made again at the new one.
void SayfaOnbellegiDeneme::kucukBoyuYoldaDegisir()
{
    QTemporaryDir klasor;
    const QStringList dosyalar = sayfalarYaz(klasor.path(), 3, mavi);
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver());
    c.yukle(dosyalar);
    c.kucukleriHazirla();
    c.arkaPlaniBekle();
    kb.boy = QSize(50, 70);
    QTRY_VERIFY_WITH_TIMEOUT(c.bekleyenSayisi() == 0 && c.kucukResimSayisi() == 3, beklemeSiniri);
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(c.kucukHazir(i));
        QCOMPARE(c.cizilecekKucuk(i).size(), kb.boy);
    }
    QCOMPARE(c.cozumSayisi(), 0);
}

// Decodings of one load that come after the next load has begun are dropped: neither
// their thumbnails nor their pages are taken, also for page numbers the new load lacks.
void SayfaOnbellegiDeneme::eskiYuklemeninSonuclariAtilir()
{
    QTemporaryDir eski, yeni;
    const QStringList eskiler = sayfalarYaz(eski.path(), 4, kirmizi), yeniler = sayfalarYaz(yeni.path(), 2, mavi);
    QVERIFY(!eskiler.isEmpty() && !yeniler.isEmpty());
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver());
    QSignalSpy sayfalar(&c, &SayfaOnbellegi::sayfaYenilendi);
    c.yukle(eskiler);
    c.kucukleriHazirla();
    for (int i = 1; i <= 4; ++i)
        c.oncedenCoz(i, sayfaBoyu);
    // Decoded, their results waiting in the event loop.
    c.arkaPlaniBekle();
    QCOMPARE(c.yukle(yeniler).size(), 2);
    QCOMPARE(c.bekleyenSayisi(), 0);
    c.kucukleriHazirla();
    QTRY_COMPARE_WITH_TIMEOUT(c.bekleyenSayisi(), 0, beklemeSiniri);
    QCoreApplication::processEvents();
    QCOMPARE(sayfalar.size(), 0);
    QCOMPARE(c.baytlar(), 0);
    for (int i = 1; i <= 2; ++i)
        QVERIFY2(renkte(c.cizilecekKucuk(i), mavi), qPrintable(QString::number(i)));
    QCOMPARE(c.kucukResimSayisi(), 2);
    // Emptied while decodings are under way: nothing comes either.
    c.yukle(yeniler);
    c.kucukleriHazirla();
    QCOMPARE(c.bekleyenSayisi(), 2);
    c.bosalt();
    QCOMPARE(c.sayfaSayisi(), 0);
    c.arkaPlaniBekle();
    QCoreApplication::processEvents();
    QCOMPARE(c.bekleyenSayisi(), 0);
    QCOMPARE(c.kucukResimSayisi(), 0);
}

// A page that is no picture, one declaring a size too large to decode and one gone since
// the load: the first two keep a place and are never decoded, none has a picture or a
// thumbnail, and nothing is held for them.
void SayfaOnbellegiDeneme::cozulmeyenSayfalar()
{
    QTemporaryDir klasor;
    QVERIFY(sayfaYaz(klasor.path(), 1, mavi));
    QVERIFY(deneme::dosyaYaz(klasor.filePath(QStringLiteral("2.pc")), "JFIF? no"));
    QVERIFY(deneme::dosyaYaz(klasor.filePath(QStringLiteral("3.pc")),
                             deneme::bildirenJpeg(QSize(24000, 24000), true)));
    QVERIFY(sayfaYaz(klasor.path(), 4, mavi));
    QStringList dosyalar;
    for (int i = 1; i <= 4; ++i)
        dosyalar << klasor.filePath(QStringLiteral("%1.pc").arg(i));
    KucukBoyu kb;
    SayfaOnbellegi c(kb.ver());
    QCOMPARE(c.yukle(dosyalar), (QList<QSize>{sayfaBoyu, kvz::okunamayanBoyut, kvz::okunamayanBoyut, sayfaBoyu}));
    QVERIFY(!c.okunamaz(1) && c.okunamaz(2) && c.okunamaz(3) && !c.okunamaz(4));
    QVERIFY(QFile::remove(dosyalar.at(3)));
    for (int i : {2, 3}) {
        QVERIFY(c.sayfaResmi(i, sayfaBoyu).isNull());
        QVERIFY(c.kucukResim(i).isNull());
        c.oncedenCoz(i, sayfaBoyu);
    }
    QCOMPARE(c.cozumSayisi(), 0);
    QCOMPARE(c.bekleyenSayisi(), 0);
    // The page gone is tried, and comes back blank.
    QVERIFY(c.sayfaResmi(4, sayfaBoyu).isNull());
    QCOMPARE(c.cozumSayisi(), 1);
    QCOMPARE(c.baytlar(), 0);
    // In the background only the pages that may be decoded are tried.
    c.kucukleriHazirla();
    QCOMPARE(c.bekleyenSayisi(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(c.bekleyenSayisi(), 0, beklemeSiniri);
    QCOMPARE(c.kucukResimSayisi(), 1);
    QVERIFY(c.kucukHazir(1) && !c.kucukHazir(2) && !c.kucukHazir(3) && !c.kucukHazir(4));
}

QTEST_GUILESS_MAIN(SayfaOnbellegiDeneme)
#include "tst_sayfaonbellegi.moc"
