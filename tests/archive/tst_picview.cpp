// The page viewer: fit and zoom numbers, ranges, going to a page, wheel steps, dragging,
// pages of mixed sizes, loading order, painting only what shows, thumbnails on screen,
// page pictures declaring sizes too large to decode, printing.

#include "fifoortami.h"
#include "picviewdeneme.h"
#include "../pdf/pdfaraclari.h"

#include "archive/jpegbaslik.h"
#include "controls/ozelliktorbasi.h"
#include "support/testortami.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using deneme::alan;
using deneme::bildirenJpeg;
using deneme::dosyaYaz;
using deneme::serit;

namespace {

// The archive window's viewer: 8700 × 5955 twips, a view of 6650 × 5905.
constexpr int genislik = 580, yukseklik = 397;
constexpr double gosterEni = 6650, gosterBoyu = 5905;

struct Gorunum {
    QTemporaryDir klasor;
    kvz::picview v;
    Gorunum()
    {
        v.resize(genislik, yukseklik);
        v.show();
    }
    // Pages 1..n of one size, loaded.
    Gorunum(int n, QSize boy) : Gorunum()
    {
        deneme::sayfalarYaz(klasor.path(), n, boy);
        yukle();
    }
    void yukle() { v.resimyukle(klasor.path()); }
};

// A number from a line "<ad>:  <sayı> kB" of /proc/<pid>/status; -1 when there is none.
qint64 durumSayisi(const QString &pid, const char *ad)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray onek = QByteArray(ad) + ':';
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith(onek))
            return satir.mid(onek.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

const char asiriKlasorDegiskeni[] = "KVZ_DENEME_ASIRI_SAYFALAR";

// Run in a process of its own by asiriBildirilenBelge: shows the folder's pages, moves
// around them, and writes how the viewer took them, the peak memory of the process and
// the longest time the event loop was held.
[[noreturn]] void asiriSayfalariGoster(const QString &klasor)
{
    static int argc = 1;
    static char ad[] = "tst_picview";
    static char *argv[] = {ad, nullptr};
    QApplication app(argc, argv);
    kvz::picview v;
    v.resize(genislik, yukseklik);
    v.show();
    QElapsedTimer saat;
    saat.start();
    // A gap counts without the time the thread only waited for a processor that other
    // programs of a busy machine held.
    qint64 onceki = 0, enUzun = 0, bekleme = kvz::test::islemciBeklemesiMs();
    QTimer nabiz;
    nabiz.setInterval(5);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed(), b = kvz::test::islemciBeklemesiMs();
        enUzun = std::max(enUzun, simdi - onceki - (b - bekleme));
        onceki = simdi;
        bekleme = b;
    });
    nabiz.start();
    QTimer::singleShot(20, &v, [&] { v.resimyukle(klasor); });
    QTimer::singleShot(300, &v, [&] {
        v.anapanelresimbul(2);
        v.presimclick(3);
    });
    QTimer::singleShot(600, &v, [&] { v.anapanelresimbul(3); });
    QTimer::singleShot(1200, &app, &QCoreApplication::quit);
    app.exec();
    while (v.bekleyenSayisi() > 0 && saat.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QList<int> kucukler;
    for (int i = 1; i <= v.sayfaSayisi(); ++i)
        kucukler << (v.kucukResim(i).isNull() ? 0 : 1);
    std::printf("sayfa %d cozum %d kucuk %d hwm %lld bosluk %lld\n", v.sayfaSayisi(), v.cozumSayisi(),
                int(std::count(kucukler.begin(), kucukler.end(), 1)),
                durumSayisi(QStringLiteral("self"), "VmHWM"), enUzun);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

class PicviewDeneme : public QObject {
    Q_OBJECT

public:
    // The test program started again by asiriBildirilenBelge does only that.
    static void initMain()
    {
        if (qEnvironmentVariableIsSet(asiriKlasorDegiskeni))
            asiriSayfalariGoster(qEnvironmentVariable(asiriKlasorDegiskeni));
    }

private slots:
    void birSayfaSigdirma();
    void bosVeOlmayanKlasor();
    void yakinlastirma_data();
    void yakinlastirma();
    void buyutmeSinirli();
    void karisikEnlerdeKucultme_data();
    void karisikEnlerdeKucultme();
    void kucultmeBuyutmeyiGeriAlir_data();
    void kucultmeBuyutmeyiGeriAlir();
    void sayfayaGitme();
    void tekerlekAdimi();
    void surukleme();
    void karisikBoyutlarErisilir_data();
    void karisikBoyutlarErisilir();
    void sayfaSirasi();
    void yalnizGorunenCizilir();
    void gorunenKucuklerCizilir_data();
    void gorunenKucuklerCizilir();
    void boyutDegisince();
    void jpegBasligi_data();
    void jpegBasligi();
    void sayfaBoyuSiniri();
    void asiriSayfaBosKalir_data();
    void asiriSayfaBosKalir();
    void asiriBildirilenBelge();
    void yazdirma_data();
    void yazdirma();
    void yazdirmaHatalari();
    void pathOzelligi();
    void duzenliOlmayanSayfaBeklemez();
    void vurgular_data();
    void vurgular();
};

void PicviewDeneme::birSayfaSigdirma()
{
    Gorunum g;
    QVERIFY(deneme::sayfaYaz(g.klasor.path(), 1, QSize(400, 560)));
    g.yukle();
    kvz::picview &v = g.v;
    QCOMPARE(v.goster().Width, gosterEni);
    QCOMPARE(v.goster().Height, gosterBoyu);
    QCOMPARE(v.sayfasay(), 1.0f);
    QVERIFY(v.picvarmi());
    // One pass: 6000 × 8400 twips shrink by 5 % and fit (6650 − 500 > 5700).
    QCOMPARE(v.resim(1).Width, 5700.0);
    QCOMPARE(v.resim(1).Height, 7980.0);
    QCOMPARE(v.resim(1).Left, 6650 / 2.0 - 5700 / 2.0 - 177.5);
    QCOMPARE(v.resim(1).Top, 500.0);
    QCOMPARE(v.anapic().Left, 0.0);
    QCOMPARE(v.anapic().Width, gosterEni);
    QCOMPARE(v.anapic().Height, 1000 + 7980.0);
    QVERIFY(qAbs(v.sayfaKonumu(1) - 500 / kvz::twipMm) < 1e-9);
    // (8980 − 5905) twips = 54.24 mm
    QCOMPARE(v.vBar1()->Max(), 54);
    QCOMPARE(v.hBar1()->Max(), 0);
    QCOMPARE(v.vBar1()->Value(), 0);
    // The thumbnail shrinks 32 times until it is narrower than 2000 − 800.
    QVERIFY(qAbs(v.presim(1).Width - 1162.2689) < 1e-3);
    QVERIFY(qAbs(v.presim(1).Height - 1627.1765) < 1e-3);
    QCOMPARE(v.presim(1).Top, 50.0);
    QVERIFY(qAbs(v.presim(1).Left - 241.3655) < 1e-3);
    QCOMPARE(v.vBar2()->Max(), 1);
    QVERIFY(v.cerceveGorunur());
    QCOMPARE(v.cerceve().Top, v.presim(1).Top);
    QCOMPARE(v.cerceve().Width, v.presim(1).Width);
    // A page shorter than the view can't be scrolled away.
    QVERIFY(deneme::sayfaYaz(g.klasor.path(), 1, QSize(300, 200)));
    g.yukle();
    QCOMPARE(v.vBar1()->Max(), 0);
    v.vBar1()->setValue(30);
    QCOMPARE(v.anapic().Top, 0.0);
}

void PicviewDeneme::bosVeOlmayanKlasor()
{
    for (bool olmayan : {false, true}) {
        Gorunum g;
        deneme::sayfalarYaz(g.klasor.path(), 2, QSize(400, 560));
        g.yukle();
        QCOMPARE(g.v.sayfasay(), 2.0f);
        const QString klasor = g.klasor.path() + (olmayan ? QStringLiteral("/yok") : QStringLiteral("/bos"));
        if (!olmayan)
            QVERIFY(QDir(g.klasor.path()).mkdir(QStringLiteral("bos")));
        g.v.resimyukle(klasor);
        QCOMPARE(g.v.sayfasay(), 0.0f);
        QCOMPARE(g.v.sayfaSayisi(), 0);
        QVERIFY(!g.v.picvarmi());
        QVERIFY(!g.v.cerceveGorunur());
        QCOMPARE(g.v.vBar1()->Max(), 0);
        QCOMPARE(g.v.hBar1()->Max(), 0);
        QCOMPARE(g.v.vBar2()->Max(), 1);
        // Zoom steps and going to a page on an empty viewer do nothing.
        g.v.resizeatirazalt(QStringLiteral("2"));
        g.v.anapanelresimbul(1);
        g.v.presimclick(1);
        QVERIFY(!g.v.cerceveGorunur());
        QCOMPARE(g.v.vBar1()->Max(), 0);
        g.v.grab();
    }
}

void PicviewDeneme::yakinlastirma_data()
{
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<double>("sayfaEni");
    QTest::addColumn<double>("alanEni");
    QTest::addColumn<int>("vMax");
    QTest::addColumn<int>("hMax");
    QTest::addColumn<int>("hDeger");
    // Three 400 × 560 pages fitted to 5700 × 7980 twips; the gap is 1000 after a step.
    QTest::newRow("büyüt") << QStringList{"2"} << 6270.0 << 7270.0 << 413 << 11 << 6; // 5.5 → 6
    QTest::newRow("iki kez büyüt") << QStringList{"2", "2"} << 6897.0 << 7897.0 << 460 << 22 << 11;
    QTest::newRow("küçült") << QStringList{"1"} << 5130.0 << 6130.0 << 329 << 0 << 0;
    QTest::newRow("büyüt, küçült") << QStringList{"2", "1"} << 5643.0 << 6643.0 << 367 << 0 << 0;
    QTest::newRow("ortala") << QStringList{"3"} << 5700.0 << gosterEni << 371 << 0 << 0;
}

void PicviewDeneme::yakinlastirma()
{
    QFETCH(QStringList, adimlar);
    Gorunum g(3, QSize(400, 560));
    for (const QString &a : adimlar)
        g.v.resizeatirazalt(a);
    QFETCH(double, sayfaEni);
    QFETCH(double, alanEni);
    QVERIFY2(qAbs(g.v.resim(3).Width - sayfaEni) < 1e-6, qPrintable(QString::number(g.v.resim(3).Width)));
    QVERIFY(qAbs(g.v.anapic().Width - alanEni) < 1e-6);
    QTEST(g.v.vBar1()->Max(), "vMax");
    QTEST(g.v.hBar1()->Max(), "hMax");
    QTEST(g.v.hBar1()->Value(), "hDeger");
    QCOMPARE(g.v.sayfasay(), 3.0f);
    const double gap = 1000;
    QCOMPARE(g.v.resim(1).Top, 500.0);
    QVERIFY(qAbs(g.v.resim(2).Top - (500 + g.v.resim(1).Height + gap)) < 1e-6);
    QVERIFY(qAbs(g.v.resim(3).Left - (g.v.anapic().Width / 2 - g.v.resim(3).Width / 2 - 177.5)) < 1e-6);
    QVERIFY(qAbs(g.v.anapic().Height - 3 * (1000 + g.v.resim(3).Height)) < 1e-6);
}

void PicviewDeneme::buyutmeSinirli()
{
    Gorunum g(2, QSize(400, 560));
    for (int i = 0; i < 100; ++i)
        g.v.resizeatirazalt(QStringLiteral("2"));
    const double dogal = 400 * kvz::twipPiksel, sinir = kvz::picview::enBuyukBuyutme * dogal;
    QVERIFY(g.v.resim(1).Width <= sinir);
    QVERIFY(g.v.resim(1).Width * 1.1 > sinir);
    g.v.grab();
    // Shrinking is refused once a page is narrower than half the view.
    for (int i = 0; i < 200; ++i)
        g.v.resizeatirazalt(QStringLiteral("1"));
    const double yarim = gosterEni / 2;
    QVERIFY(g.v.resim(1).Width >= yarim * 0.9);
    QVERIFY(g.v.resim(1).Width < yarim);
}

void PicviewDeneme::karisikEnlerdeKucultme_data()
{
    QTest::addColumn<QList<int>>("enler");
    QTest::addColumn<QStringList>("adimlar");
    // The narrow pages are fitted to 5700 twips; the wide one stays wider than the view.
    const QList<int> ortadaGenis{400, 1600, 400}, bastaGenis{1600, 400, 400};
    QTest::newRow("yüklenince") << ortadaGenis << QStringList{};
    QTest::newRow("büyüt") << ortadaGenis << QStringList{"2"};
    QTest::newRow("iki kez büyüt") << ortadaGenis << QStringList{"2", "2"};
    QTest::newRow("küçült, büyüt") << ortadaGenis << QStringList{"1", "2"};
    QTest::newRow("geniş başta, büyüt") << bastaGenis << QStringList{"2"};
}

// Pages of mixed widths can always be zoomed back out, whatever the area is widened to.
void PicviewDeneme::karisikEnlerdeKucultme()
{
    QFETCH(QList<int>, enler);
    QFETCH(QStringList, adimlar);
    Gorunum g;
    for (int i = 0; i < enler.size(); ++i)
        QVERIFY(deneme::sayfaYaz(g.klasor.path(), i + 1, QSize(enler[i], 560)));
    g.yukle();
    for (const QString &a : adimlar)
        g.v.resizeatirazalt(a);
    QList<double> once;
    for (int i = 1; i <= g.v.sayfaSayisi(); ++i)
        once << g.v.resim(i).Width;
    g.v.resizeatirazalt(QStringLiteral("1"));
    for (int i = 1; i <= g.v.sayfaSayisi(); ++i)
        QVERIFY2(qAbs(g.v.resim(i).Width - once[i - 1] * 0.9) < 1e-6, qPrintable(QString::number(i)));
    // Shrinking goes on until the wide page is under half the view, and no further.
    for (int i = 0; i < 50; ++i)
        g.v.resizeatirazalt(QStringLiteral("1"));
    const double genis = g.v.resim(enler.indexOf(1600) + 1).Width;
    QVERIFY2(genis < gosterEni / 2 && genis >= gosterEni / 2 * 0.9, qPrintable(QString::number(genis)));
}

void PicviewDeneme::kucultmeBuyutmeyiGeriAlir_data()
{
    QTest::addColumn<QList<QSize>>("boylar");
    // A receipt slip (80 × 100 mm at 200 dpi) before an A4 page: the slip is fitted narrower
    // than half the view.
    QTest::newRow("fiş ve A4") << QList<QSize>{{629, 787}, {1654, 2339}};
    QTest::newRow("dört boy") << QList<QSize>{{629, 787}, {236, 300}, {1259, 1772}, {2339, 1654}};
    // Every page is fitted narrower than half the view.
    QTest::newRow("küçük sayfalar") << QList<QSize>{{200, 280}, {120, 160}};
    QTest::newRow("tek küçük sayfa") << QList<QSize>{{200, 280}};
}

// "Küçült" undoes "Büyüt" back to the fitted sizes at least, whatever the narrowest page;
// it stops under half the view, or at the fitted size when the pages were fitted smaller.
void PicviewDeneme::kucultmeBuyutmeyiGeriAlir()
{
    QFETCH(QList<QSize>, boylar);
    Gorunum g;
    for (int i = 0; i < boylar.size(); ++i)
        QVERIFY(deneme::sayfaYaz(g.klasor.path(), i + 1, boylar[i]));
    g.yukle();
    kvz::picview &v = g.v;
    const int n = v.sayfaSayisi();
    QCOMPARE(n, int(boylar.size()));
    QList<double> sigdirilmis;
    for (int i = 1; i <= n; ++i)
        sigdirilmis << v.resim(i).Width;
    const int enGenis = int(std::max_element(sigdirilmis.begin(), sigdirilmis.end()) - sigdirilmis.begin()) + 1;
    v.resizeatirazalt(QStringLiteral("2"));
    v.resizeatirazalt(QStringLiteral("2"));
    for (int i = 1; i <= n; ++i)
        QVERIFY(qAbs(v.resim(i).Width - sigdirilmis[i - 1] * 1.21) < 1e-6);
    int adim = 0;
    for (; adim < 60; ++adim) {
        const double once = v.resim(enGenis).Width;
        v.resizeatirazalt(QStringLiteral("1"));
        if (v.resim(enGenis).Width == once)
            break;
        // Two steps smaller bring every page back to its fitted width (× 1.1² × 0.9²).
        if (adim == 1)
            for (int i = 1; i <= n; ++i)
                QVERIFY2(qAbs(v.resim(i).Width - sigdirilmis[i - 1] * 0.9801) < 1e-6, qPrintable(QString::number(i)));
    }
    QVERIFY2(adim >= 2 && adim < 60, qPrintable(QString::number(adim)));
    // Every page shrank alike, to its fitted width or below.
    const double oran = v.resim(1).Width / sigdirilmis[0];
    QVERIFY(oran < 1);
    for (int i = 1; i <= n; ++i)
        QVERIFY(qAbs(v.resim(i).Width / sigdirilmis[i - 1] - oran) < 1e-9);
    // The last step went below both bounds; the one before was above one of them.
    const double son = v.resim(enGenis).Width, onceki = son / 0.9;
    const double sinir = std::min(gosterEni / 2, sigdirilmis[enGenis - 1]);
    QVERIFY2(son <= sinir && onceki > sinir * (1 - 1e-9), qPrintable(QString::number(son)));
}

void PicviewDeneme::sayfayaGitme()
{
    Gorunum g(4, QSize(400, 560));
    kvz::picview &v = g.v;
    v.anapanelresimbul(3);
    QCOMPARE(v.vBar1()->Value(), qRound(v.sayfaKonumu(3)));
    QVERIFY(qAbs(v.anapic().Top + v.vBar1()->Value() * kvz::twipMm) < 1e-9);
    // After a zoom step, a click on thumbnail 3 brings page 3 to the top at its new place.
    v.resizeatirazalt(QStringLiteral("2"));
    const double yeniUst = v.resim(3).Top;
    QVERIFY(qAbs(v.sayfaKonumu(3) - yeniUst / kvz::twipMm) < 1e-9);
    deneme::tikla(serit(v), deneme::seritNoktasi(v, v.presim(3).Left + 50, v.presim(3).Top + 50));
    QCOMPARE(v.tekerlekHedefi(), 2);
    QCOMPARE(v.cerceve().Top, v.presim(3).Top);
    QCOMPARE(v.vBar1()->Value(), kvz::yuvarla(yeniUst / kvz::twipMm));
    QVERIFY(qAbs(v.anapic().Top + yeniUst) < kvz::twipMm / 2 + 1e-9);
    // A frame index without a thumbnail hides it.
    v.presimclick(9);
    QVERIFY(!v.cerceveGorunur());
}

void PicviewDeneme::tekerlekAdimi()
{
    Gorunum g(30, QSize(400, 560));
    kvz::picview &v = g.v;
    QVERIFY(v.vBar2()->Max() > 1);
    // Until a page or thumbnail is clicked the wheel does nothing.
    QCOMPARE(v.tekerlekHedefi(), 0);
    v.scrollfunction(-120);
    QCOMPARE(v.vBar1()->Value(), 0);
    QCOMPARE(v.vBar2()->Value(), 0);
    // A click on a page: the wheel moves the pages by 10 mm a step, whatever the rotation.
    deneme::tikla(alan(v), deneme::alanNoktasi(v, v.resim(1).Left + 100, v.resim(1).Top + 100));
    QCOMPARE(v.tekerlekHedefi(), 1);
    v.scrollfunction(-240);
    QCOMPARE(v.vBar1()->Value(), 10);
    v.scrollfunction(-120);
    QCOMPARE(v.vBar1()->Value(), 20);
    v.scrollfunction(120);
    QCOMPARE(v.vBar1()->Value(), 10);
    QVERIFY(qAbs(v.anapic().Top + 10 * kvz::twipMm) < 1e-9);
    // A click on a thumbnail: the wheel moves the thumbnails.
    deneme::tikla(serit(v), deneme::seritNoktasi(v, v.presim(2).Left + 10, v.presim(2).Top + 10));
    QCOMPARE(v.tekerlekHedefi(), 2);
    const int sayfaDegeri = v.vBar1()->Value();
    v.scrollfunction(-120);
    QCOMPARE(v.vBar2()->Value(), 10);
    QCOMPARE(v.vBar1()->Value(), sayfaDegeri);
    QVERIFY(qAbs(v.anapicyan().Top + 10 * kvz::twipMm) < 1e-9);
    // The wheel target stays across loads.
    g.yukle();
    QCOMPARE(v.tekerlekHedefi(), 2);
    QCOMPARE(v.vBar2()->Value(), 0);
}

void PicviewDeneme::surukleme()
{
    Gorunum g;
    QVERIFY(deneme::sayfaYaz(g.klasor.path(), 1, QSize(400, 560)));
    g.yukle();
    kvz::picview &v = g.v;
    QWidget *a = alan(v);
    QCOMPARE(v.vBar1()->Max(), 54);
    // Press at (3000, 4500) twips, then the pointer 60 pixels (900 twips) higher: a tenth
    // of 900 twips is 1.5875 mm, rounded to 2.
    deneme::bas(a, {200, 300});
    QCOMPARE(a->cursor().shape(), Qt::SizeAllCursor);
    deneme::surukle(a, {200, 240});
    QCOMPARE(v.vBar1()->Value(), 2);
    // Held there, the area has moved under the pointer: 786.6 twips away, 1.3875 mm more.
    deneme::surukle(a, {200, 240});
    QCOMPARE(v.vBar1()->Value(), 3);
    deneme::surukle(a, {200, 240});
    QCOMPARE(v.vBar1()->Value(), 4);
    QCOMPARE(v.hBar1()->Value(), 0);
    deneme::birak(a, {200, 240});
    QCOMPARE(a->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(v.tekerlekHedefi(), 1);
    // Moves without the button held do nothing; a drag back down scrolls back.
    deneme::fare(a, QEvent::MouseMove, {200, 100}, Qt::NoButton, {});
    QCOMPARE(v.vBar1()->Value(), 4);
    deneme::bas(a, {200, 100});
    deneme::surukle(a, {200, 400});
    // −4500 / 10 twips = −7.94 mm, clamped at 0
    QCOMPARE(v.vBar1()->Value(), 0);
    deneme::birak(a, {200, 400});
    // Horizontally after a zoom step the same rule holds.
    v.resizeatirazalt(QStringLiteral("2"));
    v.resizeatirazalt(QStringLiteral("2"));
    const int h = v.hBar1()->Value();
    deneme::bas(a, {200, 100});
    deneme::surukle(a, {140, 100});
    QCOMPARE(v.hBar1()->Value(), h + 2);
    deneme::birak(a, {140, 100});
}

void PicviewDeneme::karisikBoyutlarErisilir_data()
{
    QTest::addColumn<QList<QSize>>("boylar");
    QTest::addColumn<QString>("adim");
    const QList<QSize> genisOrtada{{400, 560}, {1600, 300}, {200, 2400}, {400, 560}};
    const QList<QSize> kucukSonda{{400, 560}, {400, 560}, {400, 560}, {40, 40}};
    const QList<QSize> azalan{{400, 5600}, {400, 2800}, {400, 1866}, {400, 1400}, {400, 1120}, {400, 933}};
    for (const char *adim : {"", "2", "1"}) {
        QTest::addRow("geniş ortada %s", adim) << genisOrtada << QString::fromLatin1(adim);
        QTest::addRow("küçük sonda %s", adim) << kucukSonda << QString::fromLatin1(adim);
        QTest::addRow("azalan %s", adim) << azalan << QString::fromLatin1(adim);
    }
}

void PicviewDeneme::karisikBoyutlarErisilir()
{
    QFETCH(QList<QSize>, boylar);
    QFETCH(QString, adim);
    Gorunum g;
    for (int i = 0; i < boylar.size(); ++i)
        QVERIFY(deneme::sayfaYaz(g.klasor.path(), i + 1, boylar[i]));
    g.yukle();
    if (!adim.isEmpty())
        g.v.resizeatirazalt(adim);
    const kvz::picview &v = g.v;
    const double mmYarim = kvz::twipMm / 2;
    // The bars reach the whole area, and every page lies inside it.
    QVERIFY(kvz::mmye(v.vBar1()->Max()) + mmYarim >= v.anapic().Height - v.goster().Height);
    QVERIFY(kvz::mmye(v.hBar1()->Max()) + mmYarim >= v.anapic().Width - v.goster().Width);
    for (int i = 1; i <= v.sayfaSayisi(); ++i) {
        const kvz::Kutu &r = v.resim(i);
        QVERIFY2(r.Left >= 0 && r.Left + r.Width <= v.anapic().Width, qPrintable(QString::number(i)));
        QVERIFY2(r.Top >= 0 && r.Top + r.Height <= v.anapic().Height, qPrintable(QString::number(i)));
    }
    // Going to the last page puts its top into the view.
    g.v.anapanelresimbul(v.sayfaSayisi());
    const double ust = v.anapic().Top + v.resim(v.sayfaSayisi()).Top;
    QVERIFY2(ust >= -mmYarim && ust < v.goster().Height, qPrintable(QString::number(ust)));
}

void PicviewDeneme::sayfaSirasi()
{
    Gorunum g;
    for (int no : {10, 2, 1, 0})
        QVERIFY(deneme::sayfaYaz(g.klasor.path(), no, QSize(40, 56)));
    QFile yabanci(g.klasor.filePath(QStringLiteral("not.txt")));
    QVERIFY(yabanci.open(QIODevice::WriteOnly));
    yabanci.close();
    g.yukle();
    QStringList adlar;
    for (int i = 1; i <= g.v.sayfaSayisi(); ++i)
        adlar << QFileInfo(g.v.sayfaDosyasi(i)).fileName();
    QCOMPARE(adlar, (QStringList{"0.pc", "1.pc", "2.pc", "10.pc"}));
    // A page file that is no picture keeps its place as a blank page; printing it fails.
    QFile bozuk(g.klasor.filePath(QStringLiteral("11.pc")));
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("JFIF? no");
    bozuk.close();
    g.yukle();
    QCOMPARE(g.v.sayfaSayisi(), 5);
    g.v.anapanelresimbul(5);
    g.v.grab();
    QPrinter yazici;
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(g.klasor.filePath(QStringLiteral("baski.pdf")));
    QString hata;
    QVERIFY(!g.v.yazdir(yazici, false, 5, 5, &hata));
    QVERIFY(hata.contains(QStringLiteral("11.pc")));
}

void PicviewDeneme::yalnizGorunenCizilir()
{
    Gorunum g(40, QSize(800, 1120));
    kvz::picview &v = g.v;
    QCOMPARE(v.cozumSayisi(), 0);
    const QImage ilk = v.grab().toImage();
    // The first page and a few thumbnails show; nothing else was decoded.
    QVERIFY2(v.cozumSayisi() <= 8, qPrintable(QString::number(v.cozumSayisi())));
    QVERIFY(v.kucukResimSayisi() <= 8);
    // The first page is painted white with its border, at the place the layout gives it.
    const QPoint sayfaOrtasi = deneme::alanNoktasi(v, v.resim(1).Left + v.resim(1).Width / 2, v.resim(1).Top + 300)
                                   .toPoint() + QPoint(qRound(v.goster().Left / kvz::twipPiksel), 0);
    QVERIFY(qGray(ilk.pixel(sayfaOrtasi)) > 200);
    QCOMPARE(QColor(ilk.pixel(5, 390)), QColor(64, 64, 64));
    // Thumbnails are made while idle, each a copy at the size it is painted.
    QTRY_COMPARE_WITH_TIMEOUT(v.kucukResimSayisi(), 40, 20000);
    for (int i : {1, 17, 40})
        QCOMPARE(v.kucukResim(i).size(),
                 QSize(qRound(v.presim(i).Width / kvz::twipPiksel), qRound(v.presim(i).Height / kvz::twipPiksel)));
    // Scrolling to page 20 decodes the pages that come into view, and nothing more.
    const int once = v.cozumSayisi();
    v.anapanelresimbul(20);
    v.grab();
    QVERIFY(v.cozumSayisi() - once <= 2);
    const int sonra = v.cozumSayisi();
    v.grab();
    QCOMPARE(v.cozumSayisi(), sonra);
    // The pages next to the view come from the background: going on waits for nothing.
    QCoreApplication::processEvents();
    QVERIFY(v.bekleyenSayisi() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(v.bekleyenSayisi(), 0, 20000);
    v.anapanelresimbul(21);
    v.grab();
    v.anapanelresimbul(19);
    v.grab();
    QCOMPARE(v.cozumSayisi(), sonra);
    QVERIFY(v.onbellekBaytlari() < 64ll * 1024 * 1024);
}

void PicviewDeneme::gorunenKucuklerCizilir_data()
{
    QTest::addColumn<int>("durum");
    QTest::newRow("yüklenince") << 0;
    // The page area makes the thumbnail of a page it shows before the background does,
    // after the strip has shown it blank.
    QTest::newRow("sayfa alanı yaptı") << 1;
    // The thumbnails change size while their decodings are under way.
    QTest::newRow("yeniden sığdırılınca") << 2;
}

// What the window last put on the screen shows every thumbnail in view, without a click.
void PicviewDeneme::gorunenKucuklerCizilir()
{
    QFETCH(int, durum);
    Gorunum g;
    kvz::picview &v = g.v;
    for (int i = 1; i <= 8; ++i)
        QVERIFY(deneme::sayfaYaz(g.klasor.path(), i, QSize(1200, 1680), QColor(40, 110, 200)));
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    g.yukle();
    if (durum == 1) {
        v.repaint();
        v.anapanelresimbul(3);
        alan(v)->repaint();
    } else if (durum == 2) {
        v.repaint();
        v.resizebasla();
    }
    // The thumbnails standing in the panel, each sampled where no border or number is drawn.
    QList<QPoint> noktalar;
    for (int i = 1; i <= v.sayfaSayisi(); ++i) {
        const kvz::Kutu &k = v.presim(i);
        const QPoint n(qRound((v.anapicyan().Left + k.Left + k.Width * 0.3) / kvz::twipPiksel),
                       qRound((v.anapicyan().Top + k.Top + k.Height * 0.2) / kvz::twipPiksel));
        if (n.y() < v.yanpanel().Height / kvz::twipPiksel)
            noktalar << n;
    }
    QVERIFY(noktalar.size() >= 3);
    auto boyali = [&v, &noktalar] {
        const QImage ekran = QGuiApplication::primaryScreen()->grabWindow(v.winId()).toImage();
        const qreal oran = ekran.devicePixelRatio();
        return std::all_of(noktalar.begin(), noktalar.end(), [&](QPoint n) {
            const QColor c = ekran.pixelColor((QPointF(n) * oran).toPoint());
            return c.blue() > c.red() + 80;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(v.bekleyenSayisi() == 0 && boyali(), 20000);
}

void PicviewDeneme::boyutDegisince()
{
    Gorunum g(5, QSize(400, 560));
    kvz::picview &v = g.v;
    v.anapanelresimbul(4);
    const double eni = v.resim(4).Width, alanBoyu = v.anapic().Height;
    // A taller viewer keeps the pages and their area; the range shrinks with the view.
    v.resize(genislik, yukseklik + 200);
    QCOMPARE(v.goster().Height, gosterBoyu + 200 * kvz::twipPiksel);
    QCOMPARE(v.resim(4).Width, eni);
    QCOMPARE(v.anapic().Height, alanBoyu);
    QCOMPARE(v.vBar1()->Max(), kvz::yuvarla(kvz::mmden(alanBoyu - v.goster().Height)));
    QVERIFY(qAbs(v.anapic().Top + kvz::mmye(v.vBar1()->Value())) < 1e-9);
    // The bars follow the view's edges.
    QCOMPARE(v.vBar1()->geometry().right(), qRound((v.goster().Width - 20) / kvz::twipPiksel) - 1);
    QCOMPARE(v.hBar1()->y(), qRound((v.goster().Height - 255 - 20) / kvz::twipPiksel));
}

void PicviewDeneme::jpegBasligi_data()
{
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QSize>("boy");
    auto yaz = [](QSize boy, bool asamali, const char *bicim = "jpeg") {
        QImage r(boy, QImage::Format_RGB32);
        r.fill(Qt::gray);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QImageWriter w(&b, bicim);
        w.setProgressiveScanWrite(asamali);
        w.write(r);
        return b.data();
    };
    const QByteArray taban = yaz(QSize(37, 23), false);
    QTest::newRow("taban") << taban << true << QSize(37, 23);
    QTest::newRow("aşamalı") << yaz(QSize(23, 37), true) << true << QSize(23, 37);
    QTest::newRow("24000 bildiren") << bildirenJpeg(QSize(24000, 24000), true) << true << QSize(24000, 24000);
    QTest::newRow("65535 × 1") << bildirenJpeg(QSize(65535, 1), false) << true << QSize(65535, 1);
    // A comment segment holding marker-like bytes, and fill bytes before the next marker.
    QByteArray ekli = taban;
    ekli.insert(2, QByteArray("\xFF\xFE\x00\x08\xFF\xC0\x01\x02\x03\x04\xFF\xFF", 12));
    QTest::newRow("açıklama ve dolgu") << ekli << true << QSize(37, 23);
    QTest::newRow("png") << yaz(QSize(37, 23), false, "png") << false << QSize();
    QTest::newRow("boş") << QByteArray() << false << QSize();
    QTest::newRow("yalnız başlangıç") << QByteArray("\xFF\xD8", 2) << true << QSize();
    QTest::newRow("kesik") << taban.left(taban.indexOf(QByteArray("\xFF\xC0", 2)) + 6) << true << QSize();
    QTest::newRow("çerçevesiz tarama") << QByteArray("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 12)
                                        << true << QSize();
    QTest::newRow("sıfır yükseklik") << bildirenJpeg(QSize(640, 0), false) << true << QSize();
    QTest::newRow("kısa segment") << QByteArray("\xFF\xD8\xFF\xE0\x00\x01", 6) << true << QSize();
    QTest::newRow("işaretsiz bayt") << QByteArray("\xFF\xD8\x00\xFF\xC0", 5) << true << QSize();
}

void PicviewDeneme::jpegBasligi()
{
    QFETCH(QByteArray, veri);
    QFETCH(bool, jpeg);
    QFETCH(QSize, boy);
    QBuffer b(&veri);
    QVERIFY(b.open(QIODevice::ReadOnly));
    const std::optional<QSize> okunan = kvz::jpegBoyutu(b);
    QCOMPARE(okunan.has_value(), jpeg);
    if (jpeg)
        QCOMPARE(*okunan, boy);
    // The same from a file.
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("1.pc"));
    QVERIFY(dosyaYaz(dosya, veri));
    QVERIFY(kvz::jpegBoyutu(dosya) == okunan);
    QVERIFY(!kvz::jpegBoyutu(klasor.filePath(QStringLiteral("yok.pc"))).has_value());
}

void PicviewDeneme::sayfaBoyuSiniri()
{
    const struct {
        QSize boy;
        bool asiri;
    } durumlar[] = {
        {{7016, 9921}, false}, // A3 at 600 dpi
        {{9921, 7016}, false},
        {{20000, 5000}, false},
        {{10000, 10000}, false},
        {{20001, 100}, true},
        {{100, 20001}, true},
        {{10000, 10001}, true},
        {{24000, 24000}, true},
        {{65535, 65535}, true},
    };
    for (const auto &d : durumlar)
        QVERIFY2(kvz::sayfaBoyuAsiri(d.boy) == d.asiri,
                 qPrintable(QStringLiteral("%1 × %2").arg(d.boy.width()).arg(d.boy.height())));
}

void PicviewDeneme::asiriSayfaBosKalir_data()
{
    QTest::addColumn<QSize>("bildirilen");
    // Baseline pictures, which the decoder could still take: the bound alone refuses them.
    QTest::newRow("uzun kenar") << QSize(30000, 100);
    QTest::newRow("piksel sayısı") << QSize(10001, 10000);
}

// A page declaring a size beyond any scan keeps its place as a blank page, is never
// decoded, and can't be printed.
void PicviewDeneme::asiriSayfaBosKalir()
{
    QFETCH(QSize, bildirilen);
    Gorunum g;
    QVERIFY(deneme::sayfaYaz(g.klasor.path(), 1, QSize(400, 560)));
    QVERIFY(dosyaYaz(g.klasor.filePath(QStringLiteral("2.pc")), bildirenJpeg(bildirilen, false)));
    QVERIFY(deneme::sayfaYaz(g.klasor.path(), 3, QSize(400, 560)));
    g.yukle();
    kvz::picview &v = g.v;
    QCOMPARE(v.sayfaSayisi(), 3);
    // The place of an unreadable page: 794 × 1123 pixels, fitted like the others.
    QVERIFY(qAbs(v.resim(2).Width / v.resim(2).Height - 794.0 / 1123) < 1e-9);
    QCOMPARE(v.resim(1).Width, v.resim(3).Width);
    v.anapanelresimbul(2);
    const QImage r = v.grab().toImage();
    QVERIFY(v.kucukResim(2).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(v.bekleyenSayisi(), 0, 20000);
    QCOMPARE(v.kucukResimSayisi(), 2);
    // Painted as a blank page.
    const QPoint orta = deneme::alanNoktasi(v, v.resim(2).Left + v.resim(2).Width / 2, v.resim(2).Top + 300).toPoint() +
                        QPoint(qRound(v.goster().Left / kvz::twipPiksel), 0);
    QCOMPARE(QColor(r.pixel(orta)), QColor(Qt::white));
    QPrinter yazici;
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(g.klasor.filePath(QStringLiteral("baski.pdf")));
    QString hata;
    QVERIFY(!v.yazdir(yazici, false, 2, 2, &hata));
    QVERIFY(hata.contains(QStringLiteral("2.pc")));
}

// Three pages of a few hundred bytes that each declare 24000 × 24000 pixels: the viewer
// shows them blank without decoding them, keeps its memory bounded and its event loop
// free. Run in a process of its own, measured from outside and stopped at the bound.
void PicviewDeneme::asiriBildirilenBelge()
{
    QTemporaryDir klasor;
    qint64 toplam = 0;
    for (int i = 1; i <= 3; ++i) {
        const QByteArray veri = bildirenJpeg(QSize(24000, 24000), true);
        QVERIFY(!veri.isEmpty());
        toplam += veri.size();
        QVERIFY(dosyaYaz(klasor.filePath(QStringLiteral("%1.pc").arg(i)), veri));
    }
    QVERIFY(toplam < 6 * 1024);
    constexpr qint64 sinirKb = 1024 * 1024;
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QString::fromLatin1(asiriKlasorDegiskeni), klasor.path());
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(p.waitForStarted());
    const QString pid = QString::number(p.processId());
    QElapsedTimer saat;
    saat.start();
    qint64 enCok = 0;
    while (!p.waitForFinished(20)) {
        enCok = std::max(enCok, durumSayisi(pid, "VmRSS"));
        if (enCok > sinirKb || saat.elapsed() > 120000) {
            p.kill();
            p.waitForFinished();
            QFAIL(qPrintable(QStringLiteral("%1 kB, %2 ms").arg(enCok).arg(saat.elapsed())));
        }
    }
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString cikti = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    qInfo().noquote() << cikti;
    const QRegularExpression bicim(
        QStringLiteral("^sayfa (\\d+) cozum (\\d+) kucuk (\\d+) hwm (\\d+) bosluk (\\d+)$"));
    const QRegularExpressionMatch m = bicim.match(cikti);
    QVERIFY2(m.hasMatch(), qPrintable(cikti));
    // Each keeps its place, none was decoded, none has a thumbnail.
    QCOMPARE(m.captured(1).toInt(), 3);
    QCOMPARE(m.captured(2).toInt(), 0);
    QCOMPARE(m.captured(3).toInt(), 0);
    QVERIFY2(m.captured(4).toLongLong() < sinirKb, qPrintable(cikti));
    // The event loop was never held long (the sanitizers slow everything down).
    QVERIFY2(m.captured(5).toLongLong() < 1000, qPrintable(cikti));
}

void PicviewDeneme::yazdirma_data()
{
    QTest::addColumn<bool>("tumu");
    QTest::addColumn<int>("sayfa1");
    QTest::addColumn<int>("sayfa2");
    QTest::addColumn<int>("sayfalar");
    QTest::newRow("tümü") << true << 0 << 0 << 4;
    QTest::newRow("2-3") << false << 2 << 3 << 2;
    QTest::newRow("0-2, başı 1'e çekilir") << false << 0 << 2 << 2;
    QTest::newRow("3-99, sonu 4'e çekilir") << false << 3 << 99 << 2;
}

void PicviewDeneme::yazdirma()
{
    Gorunum g(4, QSize(400, 560));
    QFETCH(bool, tumu);
    QFETCH(int, sayfa1);
    QFETCH(int, sayfa2);
    QPrinter yazici;
    yazici.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = g.klasor.filePath(QStringLiteral("baski.pdf"));
    yazici.setOutputFileName(pdf);
    QList<int> adimlar;
    QString hata;
    QVERIFY2(g.v.yazdir(yazici, tumu, sayfa1, sayfa2, &hata,
                        [&adimlar](int yapilan, int) {
                            adimlar << yapilan;
                            return true;
                        }),
             qPrintable(hata));
    QFETCH(int, sayfalar);
    QVERIFY(pdftest::pdfinfo({pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(sayfalar))));
    QCOMPARE(adimlar.last(), sayfalar);
    // The page picture fills the sheet's width (A4 portrait keeps a 400 × 560 page upright).
    const QImage ilk = pdftest::sayfaResmi(pdf, 1, g.klasor.filePath(QStringLiteral("s1")));
    QVERIFY(!ilk.isNull());
    QVERIFY(qGray(ilk.pixel(ilk.width() / 2, ilk.height() / 3)) > 200);
}

void PicviewDeneme::yazdirmaHatalari()
{
    Gorunum g(4, QSize(400, 560));
    QPrinter yazici;
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(g.klasor.filePath(QStringLiteral("baski.pdf")));
    QString hata;
    // An empty range.
    QVERIFY(!g.v.yazdir(yazici, false, 5, 9, &hata));
    QCOMPARE(hata, QStringLiteral("Yazdırılacak Sayfa Bulunamadı..."));
    QVERIFY(!g.v.yazdir(yazici, false, 3, 2, &hata));
    // A printer that can't start.
    QPrinter olmayan;
    olmayan.setOutputFormat(QPrinter::PdfFormat);
    olmayan.setOutputFileName(g.klasor.filePath(QStringLiteral("yok/baski.pdf")));
    hata.clear();
    QVERIFY(!g.v.yazdir(olmayan, true, 0, 0, &hata));
    QCOMPARE(hata, QStringLiteral("Yazdırmada Hata oluştu"));
    // A page file gone since loading.
    QVERIFY(QFile::remove(g.klasor.filePath(QStringLiteral("3.pc"))));
    QVERIFY(!g.v.yazdir(yazici, true, 0, 0, &hata));
    QVERIFY(hata.startsWith(QStringLiteral("Yazdırmada Hata oluştu")));
    QVERIFY(hata.contains(QStringLiteral("3.pc")));
    // Cancelled from the progress report.
    QVERIFY(!g.v.yazdir(yazici, false, 1, 2, &hata, [](int yapilan, int) { return yapilan < 1; }));
    QCOMPARE(hata, QStringLiteral("Yazdırma İptal Edildi..."));
}

void PicviewDeneme::pathOzelligi()
{
    kvz::picview v;
    kvz::OzellikTorbasi t;
    v.ozellikleriKaydet(t);
    QCOMPARE(t.sayi(), 0);
    v.setPath(QStringLiteral("C:\\belgeler"));
    v.ozellikleriKaydet(t);
    kvz::picview ikinci;
    ikinci.ozellikleriYukle(t);
    QCOMPARE(ikinci.path(), QStringLiteral("C:\\belgeler"));
    QCOMPARE(ikinci.property("path").toString(), QStringLiteral("C:\\belgeler"));
}

// A FIFO, or a link to one, under a page's name is no page: loading does not wait on it.
void PicviewDeneme::duzenliOlmayanSayfaBeklemez()
{
    Gorunum g;
    QVERIFY(deneme::sayfaYaz(g.klasor.path(), 1, QSize(40, 56)));
    QTemporaryDir disari;
    const QString boru = disari.filePath(QStringLiteral("boru")), ikinci = g.klasor.filePath(QStringLiteral("2.pc"));
    QVERIFY(kvz::test::fifoYap(boru));
    QVERIFY(kvz::test::fifoYap(ikinci));
    QVERIFY(QFile::link(boru, g.klasor.filePath(QStringLiteral("3.pc"))));
    kvz::test::FifoKurtarici kurtarici({boru, ikinci});
    QElapsedTimer sure;
    sure.start();
    g.yukle();
    g.v.grab();
    QCoreApplication::processEvents();
    QVERIFY2(sure.elapsed() < 2000, qPrintable(QString::number(sure.elapsed())));
    QCOMPARE(g.v.sayfaSayisi(), 1);
}

namespace {

// A white page with one black block on it, where a marked word would stand.
bool blokluSayfaYaz(const QString &klasor, int no, QSize boy, const QRect &blok)
{
    QImage r(boy, QImage::Format_RGB32);
    r.fill(Qt::white);
    QPainter p(&r);
    p.fillRect(blok, Qt::black);
    p.end();
    return r.save(QDir(klasor).filePath(QStringLiteral("%1.pc").arg(no)), "JPG", 95);
}

// The box of the dark pixels of `resim` inside `yer`: the block as painted.
QRect karanlik(const QImage &resim, const QRect &yer)
{
    QRect k;
    const QRect r = yer & resim.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(resim.pixel(x, y)) < 90)
                k |= QRect(x, y, 1, 1);
    return k;
}

enum class Boya { Yok, Vurgu, Gecerli };

// What stands just left of a painted block: white paper, the marker or the current mark.
Boya solundaki(const QImage &resim, const QRect &blok)
{
    const QColor c = resim.pixelColor(blok.left() - 2, blok.center().y());
    if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
        return Boya::Yok;
    if (c.red() > 220 && c.green() > 205 && c.blue() < 130)
        return Boya::Vurgu;
    if (c.red() > 220 && c.green() > 110 && c.green() < 190 && c.blue() < 110)
        return Boya::Gecerli;
    qWarning() << "beklenmeyen renk" << c;
    return Boya::Yok;
}

} // namespace

void PicviewDeneme::vurgular_data()
{
    QTest::addColumn<QString>("adim");
    QTest::addColumn<int>("kac");
    QTest::newRow("sığdırılmış") << QString() << 0;
    QTest::newRow("dört adım büyük") << QStringLiteral("2") << 4;
    QTest::newRow("bir adım küçük") << QStringLiteral("1") << 1;
}

// Marks stand over the words of their own page, scaled and moved with the page at every
// zoom step; the current one in its own colour, brought into view; a load drops them.
void PicviewDeneme::vurgular()
{
    QFETCH(QString, adim);
    QFETCH(int, kac);
    Gorunum g;
    kvz::picview &v = g.v;
    // Pages 1 and 2 have a block at the same place; only page 2's is marked. Page 3 has two.
    const QRect ust(460, 200, 180, 50), alt(120, 880, 220, 45), yan(560, 960, 160, 45);
    QVERIFY(blokluSayfaYaz(g.klasor.path(), 1, QSize(800, 1100), ust));
    QVERIFY(blokluSayfaYaz(g.klasor.path(), 2, QSize(800, 1100), ust));
    QVERIFY(blokluSayfaYaz(g.klasor.path(), 3, QSize(800, 1100), alt));
    QImage ucuncu(QDir(g.klasor.path()).filePath(QStringLiteral("3.pc")));
    QPainter(&ucuncu).fillRect(yan, Qt::black);
    QVERIFY(ucuncu.save(QDir(g.klasor.path()).filePath(QStringLiteral("3.pc")), "JPG", 95));
    g.yukle();
    for (int i = 0; i < kac; ++i)
        v.resizeatirazalt(adim);
    v.vurgulariAyarla({{2, {ust}}, {3, {alt, yan}}});
    QCOMPARE(v.vurgular().size(), 2);

    // Each block where the viewer says its mark stands, and the mark around it.
    auto bak = [&](int sayfa, const QRect &blok) {
        const QRect yer = v.vurguPikselKutusu(sayfa, blok);
        const QImage r = alan(v)->grab().toImage();
        const QRect k = karanlik(r, yer.adjusted(-12, -12, 12, 12));
        if (k.isEmpty() || qAbs(k.left() - yer.left()) > 2 || qAbs(k.right() - yer.right()) > 2
            || qAbs(k.top() - yer.top()) > 2 || qAbs(k.bottom() - yer.bottom()) > 2) {
            qWarning() << "sayfa" << sayfa << "boyanan" << k << "beklenen" << yer;
            return Boya(-1);
        }
        return solundaki(r, k);
    };
    // The current mark is brought into view, whole.
    v.gecerliVurgu(3, yan);
    QCOMPARE(v.gecerliVurguSayfasi(), 3);
    QVERIFY2(v.gorunurAlan().contains(v.vurguPikselKutusu(3, yan)), qPrintable(QStringLiteral("%1").arg(v.vBar1()->Value())));
    QCOMPARE(bak(3, yan), Boya::Gecerli);
    v.kutuyuGoster(3, alt);
    QVERIFY(v.gorunurAlan().contains(v.vurguPikselKutusu(3, alt)));
    QCOMPARE(bak(3, alt), Boya::Vurgu);
    v.gecerliVurgu(2, ust);
    QVERIFY(v.gorunurAlan().contains(v.vurguPikselKutusu(2, ust)));
    QCOMPARE(bak(2, ust), Boya::Gecerli);
    v.kutuyuGoster(1, ust);
    QVERIFY(v.gorunurAlan().contains(v.vurguPikselKutusu(1, ust)));
    QCOMPARE(bak(1, ust), Boya::Yok);
    v.kutuyuGoster(3, yan);
    QCOMPARE(bak(3, yan), Boya::Vurgu);
    // A box already in view does not move the pages.
    const int konum = v.vBar1()->Value();
    v.kutuyuGoster(3, alt);
    QCOMPARE(v.vBar1()->Value(), konum);
    // A zoom step keeps them over their words.
    v.resizeatirazalt(QStringLiteral("2"));
    v.kutuyuGoster(3, alt);
    QCOMPARE(bak(3, alt), Boya::Vurgu);
    // A new load drops them.
    g.yukle();
    QVERIFY(v.vurgular().isEmpty());
    QCOMPARE(v.gecerliVurguSayfasi(), 0);
    v.kutuyuGoster(2, ust);
    QCOMPARE(bak(2, ust), Boya::Yok);
}

QTEST_MAIN(PicviewDeneme)
#include "tst_picview.moc"
