// Arithmetic of the scroll bars: rounding, thumb length and position, hit test, steps, drags.

#include "controls/cubukhesap.h"

#include <QtTest>

#include <limits>

using namespace kvz;

namespace {
constexpr int enBuyuk = std::numeric_limits<int>::max();
// The placeholder for "no request": the step and drag tests map an empty optional to this value
// through value_or.
constexpr int yok = std::numeric_limits<int>::min(); // no request
}

class TstCubukHesap : public QObject {
    Q_OBJECT
private slots:
    // The rows require halves rounded to even (2.5 to 2, 3.5 to 4, -2.5 to -2), out-of-range
    // values clamped to the int limits, and NaN mapped to 0.
    void yuvarlama_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("2.5 cifte") << 2.5 << 2;
        QTest::newRow("3.5 cifte") << 3.5 << 4;
        QTest::newRow("-2.5 cifte") << -2.5 << -2;
        QTest::newRow("45.1") << 45.1 << 45;
        QTest::newRow("44.9") << 44.9 << 45;
        QTest::newRow("asiri buyuk") << 1e12 << enBuyuk;
        QTest::newRow("asiri kucuk") << -1e12 << std::numeric_limits<int>::min();
        QTest::newRow("sayi degil") << std::nan("") << 0;
    }
    void yuvarlama()
    {
        QFETCH(double, x);
        QFETCH(int, beklenen);
        QCOMPARE(yuvarla(x), beklenen);
    }

    // With the two 17-pixel arrows the track is E − 34. The expected lengths follow track ×
    // LargeChange / (Max + LargeChange), rounded half to even, with a minimum of 10. For E 100,
    // LargeChange 10 and Max 255, that is 66 × 10 / 265 = 2.49, raised to 10; travel is 66 − 10 =
    // 56. For E 57, Max 5 and LargeChange 5, 23 × 5 / 10 = 11.5 rounds to 12.
    void tutamakBoyu_data()
    {
        QTest::addColumn<int>("E");
        QTest::addColumn<int>("largeChange");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("hesaplandi");
        QTest::addColumn<int>("boy");
        QTest::addColumn<int>("yol");
        QTest::newRow("2.49 en kisaya cikar") << 100 << 10 << 255 << true << 10 << 56;
        QTest::newRow("10.5 cifte iner") << 55 << 5 << 5 << true << 10 << 11;
        QTest::newRow("11.5 cifte cikar") << 57 << 5 << 5 << true << 12 << 11;
        QTest::newRow("12.5 cifte iner") << 59 << 5 << 5 << true << 12 << 13;
        QTest::newRow("sayfa araliktan buyuk") << 100 << 100 << 50 << true << 44 << 22;
        // A zero-length track, a Max of 0 or a LargeChange of 0 computes nothing. A 1-pixel track
        // still gets the minimum length of 10, which leaves a travel of −9.
        QTest::newRow("34 piksel hesaplanmaz") << 34 << 10 << 255 << false << -1 << -1;
        QTest::newRow("35 piksel yol eksi") << 35 << 10 << 255 << true << 10 << -9;
        QTest::newRow("Max 0") << 100 << 10 << 0 << false << -1 << -1;
        QTest::newRow("LargeChange 0") << 100 << 0 << 255 << false << -1 << -1;
        QTest::newRow("en buyuk Max") << 100 << 10000 << enBuyuk << true << 10 << 56;
        // 66 × 10000 / 10001 rounds to 66, so the thumb fills the track and the travel is 0.
        QTest::newRow("yolsuz") << 100 << 10000 << 1 << true << 66 << 0;
    }
    void tutamakBoyu()
    {
        QFETCH(int, E);
        QFETCH(int, largeChange);
        QFETCH(int, max);
        QFETCH(bool, hesaplandi);
        QFETCH(int, boy);
        QFETCH(int, yol);
        // The −1 starting values check that a failed computation leaves both outputs untouched.
        int ThumbLen = -1, ThumbTravel = -1; // untouched when nothing is computed
        QCOMPARE(CalcThumbSize(E, largeChange, max, ThumbLen, ThumbTravel), hesaplandi);
        QCOMPARE(ThumbLen, boy);
        QCOMPARE(ThumbTravel, yol);
    }

    // Position is 17 + travel × Value / Max, rounded half to even. With a travel of 56 and Value
    // 128: 17 + 56 × 128 / 255 = 45.1, giving 45. With Max 16 and Value 1: 17 + 3.5 = 20.5, giving
    // 20.
    void tutamakYeri_data()
    {
        QTest::addColumn<int>("E");
        QTest::addColumn<int>("boy");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("45.1") << 100 << 10 << 255 << 128 << 45;
        QTest::newRow("Value 0 izin basi") << 100 << 10 << 255 << 0 << 17;
        QTest::newRow("Value Max izin sonu") << 100 << 10 << 255 << 255 << 73;
        QTest::newRow("20.5 cifte iner") << 100 << 10 << 16 << 1 << 20;
        QTest::newRow("27.5 cifte cikar") << 100 << 10 << 16 << 3 << 28;
        QTest::newRow("Max 0 yer korunur") << 100 << 10 << 0 << 5 << 33;
        QTest::newRow("en buyuk Max") << 100 << 10 << enBuyuk << enBuyuk << 73;
    }
    void tutamakYeri()
    {
        QFETCH(int, E);
        QFETCH(int, boy);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, beklenen);
        // 33 stands for the previous position, which the Max 0 row expects to be kept.
        int ThumbPos = 33; // the previous position
        CalcThumbPos(E, boy, max, value, ThumbPos);
        QCOMPARE(ThumbPos, beklenen);
    }

    // On a bar 100 long, 0 to 17 inclusive is the decrease arrow, 83 and up is the increase arrow,
    // and both thumb ends count as thumb.
    void isabet_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("yer");
        QTest::addColumn<int>("boy");
        QTest::addColumn<int>("parca");
        QTest::newRow("ust ok basi") << 0.0 << 40 << 20 << int(DecArrow);
        QTest::newRow("ust ok sonu 17") << 17.0 << 40 << 20 << int(DecArrow);
        QTest::newRow("tutamak oncesi") << 17.5 << 40 << 20 << int(TrackBefore);
        QTest::newRow("tutamak basi") << 40.0 << 40 << 20 << int(Thumb);
        QTest::newRow("tutamak sonu dahil") << 60.0 << 40 << 20 << int(Thumb);
        QTest::newRow("tutamak sonrasi") << 60.5 << 40 << 20 << int(TrackAfter);
        QTest::newRow("alt ok") << 83.0 << 40 << 20 << int(IncArrow);
        // A thumb at 73 with length 10 ends at 83, and at that point the thumb wins over the
        // arrow.
        QTest::newRow("alt oka degen tutamak") << 83.0 << 73 << 10 << int(Thumb);
    }
    void isabet()
    {
        QFETCH(double, c);
        QFETCH(int, yer);
        QFETCH(int, boy);
        QFETCH(int, parca);
        QCOMPARE(int(isabetTesti(c, 100, yer, boy)), parca);
    }

    void adim_data()
    {
        QTest::addColumn<int>("parca");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("istek");
        QTest::newRow("yukari 2") << int(DecArrow) << 0 << 255 << 5 << 2 << 10 << 3;
        QTest::newRow("yukari sinir gecer") << int(DecArrow) << 0 << 255 << 1 << 2 << 10 << -1;
        QTest::newRow("yukari Min'de") << int(DecArrow) << 0 << 255 << 0 << 2 << 10 << 0;
        QTest::newRow("asagi") << int(IncArrow) << 0 << 255 << 250 << 3 << 10 << 253;
        QTest::newRow("asagi Max'ta") << int(IncArrow) << 0 << 255 << 255 << 3 << 10 << 255;
        QTest::newRow("sayfa geri Min'e") << int(TrackBefore) << 0 << 255 << 5 << 1 << 10 << 0;
        QTest::newRow("sayfa geri") << int(TrackBefore) << 0 << 255 << 50 << 1 << 10 << 40;
        QTest::newRow("sayfa ileri Max'a") << int(TrackAfter) << 0 << 255 << 250 << 1 << 10 << 255;
        // A thumb hit or no part at all yields no request.
        QTest::newRow("tutamak adim atmaz") << int(Thumb) << 0 << 255 << 50 << 1 << 10 << yok;
        QTest::newRow("hic parca") << 0 << 0 << 255 << 50 << 1 << 10 << yok;
        // At the top of the int range a step stays at Max and does not overflow.
        QTest::newRow("en buyukte asagi") << int(IncArrow) << 0 << enBuyuk << enBuyuk << 32767 << 10 << enBuyuk;
        QTest::newRow("en buyuge yakin asagi") << int(IncArrow) << 0 << enBuyuk << enBuyuk - 1 << 32767 << 10
                                              << enBuyuk;
        QTest::newRow("en buyuge yakin sayfa") << int(TrackAfter) << 0 << enBuyuk << enBuyuk - 5 << 1 << 10000
                                              << enBuyuk;
    }
    void adim()
    {
        QFETCH(int, parca);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, small);
        QFETCH(int, large);
        QFETCH(int, istek);
        const auto r = adimIstegi(parca, {min, max, value, small, large});
        QCOMPARE(r.value_or(yok), istek);
    }

    // The offset from the press at 20 is scaled by (Max − Min) / travel and added to the start
    // value. For (48 − 20) / 56 × 255 = 127.5, the result rounds to 128. For (6 − 20) / 56 × 255 =
    // −63.75 from 200, the result is 136.25, giving 136. Results are clamped to Min and Max.
    void surukleme_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("yol");
        QTest::addColumn<int>("basDegeri");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("istek");
        // Pressed at 20 in every row.
        QTest::newRow("28 piksel 127.5 cifte") << 48.0 << 56 << 0 << 0 << 255 << 128;
        QTest::newRow("geri") << 6.0 << 56 << 200 << 0 << 255 << 136;
        QTest::newRow("Max'tan oteye") << 400.0 << 56 << 100 << 0 << 255 << 255;
        QTest::newRow("Min'den oteye") << -300.0 << 56 << 100 << 10 << 255 << 10;
        // A travel of zero or less gives no request.
        QTest::newRow("yol yok") << 48.0 << 0 << 0 << 0 << 255 << yok;
        QTest::newRow("eksi yol") << 48.0 << -9 << 0 << 0 << 255 << yok;
        QTest::newRow("en buyuk Max") << 76.0 << 56 << enBuyuk - 3 << 0 << enBuyuk << enBuyuk;
    }
    void surukleme()
    {
        QFETCH(double, c);
        QFETCH(int, yol);
        QFETCH(int, basDegeri);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, istek);
        // The start value also serves as the current Value, with SmallChange 1 and LargeChange 10.
        const auto r = surukleIstegi(c, 20.0, yol, basDegeri, {min, max, basDegeri, 1, 10});
        QCOMPARE(r.value_or(yok), istek);
    }
};

// No QApplication is created; the tested functions are plain arithmetic.
QTEST_APPLESS_MAIN(TstCubukHesap)
#include "tst_cubukhesap.moc"
