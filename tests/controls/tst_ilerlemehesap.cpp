// Arithmetic of the progress bar: the colour helpers, the value and its percentage, the
// bar rectangle of the framed styles and the centred text rectangle.

#include "controls/ilerlemehesap.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

#include <limits>

using namespace kvz;

namespace {

// The expected values for system colours come from the running application palette rather than
// fixed numbers, so the rows hold under any palette or style.
Renk paletRengi(QPalette::ColorRole rol)
{
    const QColor c = QApplication::palette().color(rol);
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

// Qt Test runs each slot once per row that its _data slot adds, and the slot reads that row's
// columns by name with QFETCH; the row name is what a failure report shows.
class TstIlerlemeHesap : public QObject {
    Q_OBJECT
private slots:
    void renkler_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<uint>("c1");
        QTest::addColumn<uint>("c2");
        QTest::addColumn<int>("miktar");
        QTest::addColumn<uint>("beklenen");
        const uint vurgu = paletRengi(QPalette::Highlight);
        // The tint rows fit c + (255 − c) × amount / 255 per channel with the fraction dropped;
        // here 128 + 127 × 150 / 255 = 202.7 gives 202.
        QTest::newRow("Tint lacivert 150") << "tint" << RGB(0, 0, 128) << 0u << 150 << RGB(150, 150, 202);
        QTest::newRow("Tint 0 korur") << "tint" << RGB(12, 34, 56) << 0u << 0 << RGB(12, 34, 56);
        QTest::newRow("Tint 255 beyaz") << "tint" << RGB(12, 34, 56) << 0u << 255 << RGB(255, 255, 255);
        QTest::newRow("Tint kesirler atilir") << "tint" << RGB(1, 254, 100) << 0u << 10 << RGB(10, 254, 106);
        // Amounts outside 0..255 stay within each channel.
        QTest::newRow("Tint 300") << "tint" << RGB(0, 128, 255) << 0u << 300 << RGB(255, 255, 255);
        // Traced the same way, blue 255 stays 255, green 128 − 49.8 = 78.2 gives 78, and red 0 −
        // 100 is held at 0.
        QTest::newRow("Tint -100") << "tint" << RGB(0, 128, 255) << 0u << -100 << RGB(0, 78, 255);
        // The blend rows fit c1 × a / 255 + c2 × (255 − a) / 255 rounded to nearest: 100 × 180 /
        // 255 = 70.6 gives 71, while 200 × 180 / 255 = 141.2 gives 141.
        QTest::newRow("Blend 180") << "blend" << RGB(200, 100, 0) << 0u << 180 << RGB(141, 71, 0);
        QTest::newRow("Blend 255 ilk renk") << "blend" << RGB(200, 100, 7) << RGB(1, 2, 3) << 255 << RGB(200, 100, 7);
        QTest::newRow("Blend 0 ikinci renk") << "blend" << RGB(200, 100, 7) << RGB(1, 2, 3) << 0 << RGB(1, 2, 3);
        QTest::newRow("Blend yarim") << "blend" << RGB(255, 0, 100) << RGB(0, 255, 100) << 128 << RGB(128, 127, 100);
        // A system colour given to BlendColors is resolved to its palette colour before mixing, so
        // weight 255 yields the highlight itself.
        QTest::newRow("Blend sistem rengi") << "blend" << vurguRengi << 0u << 255 << vurgu;
        QTest::newRow("Translate vurgu") << "translate" << vurguRengi << 0u << 0 << vurgu;
        QTest::newRow("Translate golge") << "translate" << (sistemRengiBiti | COLOR_3DSHADOW) << 0u << 0
                                         << paletRengi(QPalette::Dark);
        QTest::newRow("Translate RGB aynen") << "translate" << RGB(1, 2, 3) << 0u << 0 << RGB(1, 2, 3);
        // A system-colour value the lookup does not map translates to 0.
        QTest::newRow("Translate bilinmeyen sistem rengi") << "translate" << 0x800000FFu << 0u << 0 << 0u;
    }
    void renkler()
    {
        QFETCH(QString, islem);
        QFETCH(uint, c1);
        QFETCH(uint, c2);
        QFETCH(int, miktar);
        QFETCH(uint, beklenen);
        const Renk r = islem == QLatin1String("tint")    ? TintColor(c1, miktar)
                       : islem == QLatin1String("blend") ? BlendColors(c1, c2, miktar)
                                                         : TranslateColor(c1);
        // Both sides are compared as hexadecimal text, so a failure prints the packed channels in
        // a readable form.
        QCOMPARE(QString::number(r, 16), QString::number(beklenen, 16));
    }

    void yuzde_data()
    {
        QTest::addColumn<int>("Min");
        QTest::addColumn<int>("Max");
        QTest::addColumn<qlonglong>("deger");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<double>("yuzde");
        QTest::addColumn<int>("geriOkunan");
        constexpr int enBuyuk = std::numeric_limits<int>::max(), enKucuk = std::numeric_limits<int>::min();
        QTest::newRow("varsayilan 45") << 0 << 100 << 45LL << true << 45.0 << 45;
        QTest::newRow("varsayilan 250") << 0 << 100 << 250LL << true << 250.0 << 250;
        QTest::newRow("Min altinda") << 0 << 100 << -20LL << true << -20.0 << -20;
        QTest::newRow("Max 0") << 0 << 0 << 5LL << false << 0.0 << 0;
        // An empty range (Max equal to Min) makes yuzdeHesapla report false.
        QTest::newRow("Max Min'e esit") << 7 << 7 << 7LL << false << 0.0 << 7;
        // The percentage fits (deger − Min) × 100 / (Max − Min): (60 − 10) × 100 / 100 = 50.
        QTest::newRow("Min 10") << 10 << 110 << 60LL << true << 50.0 << 60;
        QTest::newRow("Min eksi") << -50 << 50 << 0LL << true << 50.0 << 0;
        QTest::newRow("Max 1000") << 0 << 1000 << 333LL << true << 33.3 << 333;
        // A reversed scale runs the same formula: (25 − 100) × 100 / (0 − 100) = 75.
        QTest::newRow("ters olcek") << 100 << 0 << 25LL << true << 75.0 << 25;
        QTest::newRow("buyuk degerler") << 0 << enBuyuk << 2000000000LL << true << 2e11 / enBuyuk << 2000000000;
        // The span INT_MAX − INT_MIN = 4294967295 does not fit an int, so this row passes only if
        // the span is computed in a wider type.
        QTest::newRow("tum aralik") << enKucuk << enBuyuk << 0LL << true << 2147483648.0 * 100 / 4294967295.0 << 0;
        QTest::newRow("tum aralik ust") << enKucuk << enBuyuk << qlonglong(enBuyuk) << true << 100.0 << enBuyuk;
    }
    void yuzde()
    {
        QFETCH(int, Min);
        QFETCH(int, Max);
        QFETCH(qlonglong, deger);
        QFETCH(bool, gecerli);
        QFETCH(double, yuzde);
        QFETCH(int, geriOkunan);
        // Rows whose range is invalid expect p to read 0 after the call.
        double p = 0;
        QCOMPARE(yuzdeHesapla(deger, Min, Max, p), gecerli);
        // The comparison allows 1e-9 of error and prints p to 17 significant digits on failure.
        QVERIFY2(qAbs(p - yuzde) < 1e-9, qPrintable(QString::number(p, 'g', 17)));
        // For invalid rows, the expected readback is what degerHesapla gives for 0 on the same
        // range, so the geriOkunan column is ignored there.
        QCOMPARE(degerHesapla(p, Min, Max), gecerli ? geriOkunan : degerHesapla(0, Min, Max));
    }

    void cubukDortgeni_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<bool>("dikey");
        QTest::addColumn<double>("p");
        QTest::addColumn<int>("kenar"); // B.right when horizontal, B.top when vertical
        // 200 × 200 client rectangle.
        QTest::newRow("parcali 50") << 0 << false << 50.0 << 99;   // 104 snapped back by 5
        // A percentage of zero or below leaves the bar's far edge at the 3-pixel inner border, so
        // nothing extends outside it.
        QTest::newRow("parcali 0") << 0 << false << 0.0 << 3;
        QTest::newRow("parcali eksi") << 0 << false << -10.0 << 3;
        QTest::newRow("duz 100 tasar") << 1 << false << 100.0 << 203; // 2 % past the edge, even step
        QTest::newRow("arama 50") << 2 << false << 50.0 << 103;
        // Vertical bars grow upward from the bottom: B.top falls from 200 as p rises.
        QTest::newRow("parcali dikey 50") << 0 << true << 50.0 << 104;
        QTest::newRow("parcali dikey 0") << 0 << true << 0.0 << 200;
        QTest::newRow("duz dikey 100") << 1 << true << 100.0 << -4;
    }
    void cubukDortgeni()
    {
        QFETCH(int, stil);
        QFETCH(bool, dikey);
        QFETCH(double, p);
        QFETCH(int, kenar);
        const CubukDortgeni r = CalcBarRect(Dortgen{0, 0, 200, 200}, p, stil, dikey);
        QCOMPARE(r.C.left, 3);
        QCOMPARE(r.ChunkWidth, stil == 0 ? 6 : 0);
        QCOMPARE(r.ChunkGap, 2);
        QCOMPARE(dikey ? r.B.top : r.B.right, kenar);
        // The bar's other edge stays fixed at the client edge: right at 200 when vertical, top at
        // 0 when horizontal.
        QCOMPARE(dikey ? r.B.right : r.B.top, dikey ? 200 : 0);
    }

    void ortaliYazi()
    {
        const Dortgen T = CentreText(Dortgen{0, 0, 201, 23}, 30, 14);
        QCOMPARE(T, (Dortgen{86, 4, 116, 18})); // 100.5 - 15 = 85.5 and 11.5 - 7 = 4.5, halves to even
    }
};

QTEST_MAIN(TstIlerlemeHesap)
#include "tst_ilerlemehesap.moc"
