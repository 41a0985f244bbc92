// Drawing of the progress bar: the gradient helper, pixels of every style family at
// known percentages, the percentage text on and off, the back buffer, the properties
// that mark the control changed and the property store.

#include "controls/ilerlemecubugu.h"
#include "controls/ozelliktorbasi.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace kvz;

namespace {

// The colour the tests set on every control. Expected pixels are written as K or as TintColor and
// BlendColors of K.
constexpr Renk K = RGB(40, 80, 200); // the bar colour of the tests

Renk piksel(const QImage &r, int x, int y)
{
    // The alpha channel is dropped by rebuilding the colour from its three channels, so it
    // compares equal to an RGB value.
    const QRgb q = r.pixel(x, y);
    return RGB(qRed(q), qGreen(q), qBlue(q));
}

// A control of w × h at value v in style `stil`, drawn into its buffer.
void hazirla(XP_ProgressBar &c, int stil, qint64 v, int w = 200, int h = 24)
{
    // The size is set before sethdc, and value last, so the buffer read by the tests holds a
    // drawing at w × h with this colour and style.
    c.resize(w, h);
    c.sethdc();
    c.setColor(K);
    c.setScrolling(stil);
    c.setValue(v);
}

QString onaltilik(Renk r)
{
    // Six hex digits, padded with zeros, for the failure messages. For example, 0xff prints as
    // 0000ff.
    return QString::number(r, 16).rightJustified(6, QLatin1Char('0'));
}

// Pixels of the text rectangle whose channels are all below `esik`, and all above 255 - `esik`.
QPair<int, int> koyuVeAcik(const XP_ProgressBar &c, int esik)
{
    // The loops are limited to the control's size, so a text rectangle reaching past the edges is
    // never read outside the buffer.
    const Dortgen &T = c.alanlar().T;
    int koyu = 0, acik = 0;
    for (int y = qMax(T.top, 0); y < qMin(T.bottom, c.height()); ++y)
        for (int x = qMax(T.left, 0); x < qMin(T.right, c.width()); ++x) {
            const QRgb q = c.tampon().pixel(x, y);
            // With esik 60, a pixel is dark when every channel is below 60 and light when every
            // channel is above 195. Mid tones count as neither.
            if (qRed(q) < esik && qGreen(q) < esik && qBlue(q) < esik)
                ++koyu;
            if (qRed(q) > 255 - esik && qGreen(q) > 255 - esik && qBlue(q) > 255 - esik)
                ++acik;
        }
    return {koyu, acik};
}

} // namespace

// Test cases for XP_ProgressBar drawing, each reading pixels from the control's back buffer
// (tampon) after the setters have redrawn it.
class TstIlerlemeCizim : public QObject {
    Q_OBJECT
private slots:
    void yeniKontrol()
    {
        XP_ProgressBar c;
        QCOMPARE(c.Min(), 0);
        QCOMPARE(c.Max(), 100);
        QCOMPARE(c.Value(), 0);
        QCOMPARE(c.Orientation(), 0);
        QCOMPARE(c.Scrolling(), 0);
        QCOMPARE(c.alanlar().BrushStyle, 0); // 4 only once the properties are read
        QVERIFY(!c.ShowText());
        QCOMPARE(c.Color(), TranslateColor(vurguRengi));
        QVERIFY(c.Image().isNull());
        // A new control already has a drawing context and a buffer the size of the control.
        QVERIFY(c.hdc() != nullptr);
        QCOMPARE(c.tampon().size(), c.size());
    }

    // DrawGradient steps from the first colour to the second. At step i of n each channel is the
    // start value plus (end − start)·i/n, and both colour arguments are written back translated.
    void gradyan()
    {
        XP_ProgressBar c;
        QImage r(20, 20, QImage::Format_RGB32);
        r.fill(Qt::white);
        QPainter dc(&r);
        // Seven rows from y = 3, each from x = 2 to 11: black first, the highlight last.
        Renk son = 0, bas = vurguRengi;
        c.DrawGradient(son, bas, 2, 3, 12, 6, dc, false);
        // bas went in as the highlight's own value and comes back as the translated colour that is
        // actually drawn.
        QCOMPARE(bas, TranslateColor(vurguRengi)); // written back translated
        for (int y = 3; y <= 9; ++y) {
            // t runs from 0 to 1 over the six steps, for example t = 0.5 at y = 6. Because the
            // start is black, each channel should be bas·t within 1.
            const double t = (y - 3) / 6.0;
            const Renk e = piksel(r, 2, y);
            QVERIFY2(qAbs(kirmizi(e) - kirmizi(bas) * t) <= 1 && qAbs(mavi(e) - mavi(bas) * t) <= 1,
                     qPrintable(QStringLiteral("satır %1: %2").arg(y).arg(onaltilik(e))));
            QCOMPARE(piksel(r, 11, y), e);
            QCOMPARE(piksel(r, 12, y), RGB(255, 255, 255)); // the end point is left out
        }
        QCOMPARE(piksel(r, 2, 3), Renk(0));
        QCOMPARE(piksel(r, 2, 9), bas);
        QCOMPARE(piksel(r, 2, 2), RGB(255, 255, 255));
        QCOMPARE(piksel(r, 2, 10), RGB(255, 255, 255));
        // Columns: X2 + 1 of them from x = 5, each from y = 1 to 7.
        r.fill(Qt::white);
        Renk a = RGB(255, 0, 0), b = RGB(0, 0, 255);
        c.DrawGradient(a, b, 5, 1, 3, 8, dc, true);
        QCOMPARE(piksel(r, 5, 1), RGB(255, 0, 0));
        QCOMPARE(piksel(r, 8, 7), RGB(0, 0, 255));
        // x = 6 is step 1 of 3: red is 255·2/3 = 170 and blue is 255·1/3 = 85.
        QCOMPARE(piksel(r, 6, 4), RGB(170, 0, 85));
        QCOMPARE(piksel(r, 9, 4), RGB(255, 255, 255));
        QCOMPARE(piksel(r, 5, 8), RGB(255, 255, 255));
        // No steps: one line in the end colour; fewer than none: nothing.
        r.fill(Qt::white);
        a = RGB(9, 9, 9);
        c.DrawGradient(a, b, 0, 15, 20, 0, dc, false);
        // Zero steps still draws a single line, at y = 15, in the colour of a.
        QCOMPARE(piksel(r, 10, 15), RGB(9, 9, 9));
        QCOMPARE(piksel(r, 10, 16), RGB(255, 255, 255));
        // A negative step count draws nothing at y = 17.
        c.DrawGradient(a, b, 0, 17, 20, -1, dc, false);
        QCOMPARE(piksel(r, 10, 17), RGB(255, 255, 255));
        // Far outside the surface: only the lines that reach it, and no wait.
        c.DrawGradient(a, b, -2000000000, 0, 2100000000, 19, dc, true);
        // Across the 20 visible columns, out of about 2.1e9 steps, the colour moves by far less
        // than one level, so both edges are the same.
        QCOMPARE(piksel(r, 0, 5), piksel(r, 19, 5));
    }

    // Rows give the style, value, brush style, points on a 200 × 24 control and the colour
    // expected at each point.
    void stiller_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("deger");
        QTest::addColumn<int>("firca");
        QTest::addColumn<QList<QPoint>>("noktalar");
        QTest::addColumn<QList<uint>>("renkler");
        const Renk beyaz = RGB(255, 255, 255), siyah = 0;
        const Renk cerceve = RGB(104, 104, 104), acik = RGB(239, 239, 239);
        // tint(a) is K lightened by TintColor with amount a, which is how most expected colours
        // are written.
        auto tint = [](int a) { return TintColor(K, a); };
        // 200 × 24; the framed styles cut the bar into chunks or not, stop short or overrun.
        QTest::newRow("0 parcali %0") << 0 << 0 << 0
                                      << QList<QPoint>{{0, 0}, {1, 1}, {0, 12}, {198, 1}, {6, 12}, {9, 12}, {10, 12},
                                                       {11, 12}, {12, 12}, {6, 3}, {6, 20}}
                                      << QList<uint>{beyaz, RGB(119, 119, 119), cerceve, cerceve, K, K, beyaz,
                                                     beyaz, beyaz, tint(150), tint(150)};
        // Style 1 at 0 % ends its bar one chunk later, at x = 12, with K at 10 and 11.
        QTest::newRow("1 duz %0") << 1 << 0 << 0 << QList<QPoint>{{10, 12}, {11, 12}, {12, 12}}
                                  << QList<uint>{K, K, beyaz};
        QTest::newRow("0 parcali %50") << 0 << 50 << 0 << QList<QPoint>{{96, 12}, {97, 12}, {98, 12}, {100, 12}}
                                       << QList<uint>{K, K, beyaz, beyaz};
        // At 100 %, style 0 stops short of the frame. K ends before x = 195, followed by a light
        // strip at 198 and the frame at 199.
        QTest::newRow("0 parcali %100") << 0 << 100 << 0 << QList<QPoint>{{190, 12}, {195, 12}, {198, 12}, {199, 12}}
                                        << QList<uint>{K, beyaz, acik, cerceve};
        // The search style draws blocks from x = 80 to 113 at 50 %. Their tint steps down 220,
        // 200, 180, 140 from left to right.
        QTest::newRow("2 arama %50") << 2 << 50 << 0
                                     << QList<QPoint>{{79, 10}, {80, 10}, {89, 10}, {92, 10}, {104, 10}, {114, 10}}
                                     << QList<uint>{beyaz, tint(220), tint(200), tint(180), tint(140), beyaz};
        QTest::newRow("3 yassi %50") << 3 << 50 << 0 << QList<QPoint>{{0, 12}, {1, 1}, {99, 12}, {100, 12}}
                                     << QList<uint>{tint(100), tint(180), tint(180), beyaz};
        // The sunken style has a shadow top-left and a highlight bottom-right. At 50 % the fill
        // ends at x = 100.
        QTest::newRow("4 oyuk %50") << 4 << 50 << 0
                                    << QList<QPoint>{{0, 0}, {1, 1}, {199, 23}, {198, 22}, {2, 12}, {100, 12}, {101, 12}}
                                    << QList<uint>{sistemRengi(COLOR_3DSHADOW), sistemRengi(COLOR_3DHILIGHT),
                                                   sistemRengi(COLOR_3DHILIGHT), sistemRengi(COLOR_3DSHADOW),
                                                   tint(140), tint(200), beyaz};
        QTest::newRow("5 cerceveli %50") << 5 << 50 << 0
                                         << QList<QPoint>{{0, 12}, {99, 12}, {150, 2}, {150, 21}, {50, 3}}
                                         << QList<uint>{tint(10), tint(25), K, tint(100), tint(250)};
        // The dark style draws the bar over a black track. Its inner edge at x = 100 blends K
        // halfway to black and then tints it by 10.
        QTest::newRow("6 koyu %50") << 6 << 50 << 0 << QList<QPoint>{{0, 12}, {2, 12}, {100, 12}, {101, 12}, {150, 12}}
                                    << QList<uint>{BlendColors(K, 0, 200), siyah,
                                                   TintColor(BlendColors(K, 0, 100), 10), siyah, siyah};
        // Style 7 with brush style 0 alternates rows of K and tint(140), and the bar ends at x =
        // 98.
        QTest::newRow("7 yatay tarama %50") << 7 << 50 << 0
                                            << QList<QPoint>{{0, 0}, {1, 1}, {199, 23}, {50, 22}, {5, 3}, {5, 5},
                                                             {98, 11}, {99, 11}}
                                            << QList<uint>{sistemRengi(COLOR_3DLIGHT), sistemRengi(COLOR_3DDKSHADOW),
                                                           sistemRengi(COLOR_3DDKSHADOW), sistemRengi(COLOR_3DLIGHT),
                                                           K, tint(140), K, beyaz};
        // Brush style 4 cuts style 7 into a lattice, with K at x = 4 and tint(140) at x = 5 on the
        // same row.
        QTest::newRow("7 kafes %50") << 7 << 50 << 4 << QList<QPoint>{{4, 5}, {5, 5}, {5, 11}}
                                     << QList<uint>{K, tint(140), K};
        // Without an image, style 8 draws only its sunken frame and a white track.
        QTest::newRow("8 resimsiz %50") << 8 << 50 << 0 << QList<QPoint>{{0, 0}, {199, 23}, {50, 12}}
                                        << QList<uint>{sistemRengi(COLOR_3DSHADOW), sistemRengi(COLOR_3DHILIGHT), beyaz};
        QTest::newRow("9 cam %50") << 9 << 50 << 0
                                   << QList<QPoint>{{0, 0}, {150, 3}, {150, 15}, {50, 20}, {98, 20}, {2, 2}}
                                   << QList<uint>{beyaz, RGB(249, 249, 249), RGB(192, 192, 192), K,
                                                  RGB(192, 192, 192), RGB(190, 190, 190)};
        // Style 42 matches style 0 at 0 %: K up to x = 9 and white from x = 10.
        QTest::newRow("baska stil 0 gibi") << 42 << 0 << 0 << QList<QPoint>{{9, 12}, {10, 12}}
                                           << QList<uint>{K, beyaz};
    }
    void stiller()
    {
        QFETCH(int, stil);
        QFETCH(int, deger);
        QFETCH(int, firca);
        QFETCH(QList<QPoint>, noktalar);
        QFETCH(QList<uint>, renkler);
        XP_ProgressBar c;
        // The brush style is set first, so the drawing done inside hazirla already uses it.
        c.setBrushStyle(firca);
        hazirla(c, stil, deger);
        for (qsizetype i = 0; i < noktalar.size(); ++i) {
            const QPoint n = noktalar[i];
            QVERIFY2(piksel(c.tampon(), n.x(), n.y()) == renkler[i],
                     qPrintable(QStringLiteral("(%1, %2): %3, beklenen %4")
                                    .arg(n.x())
                                    .arg(n.y())
                                    .arg(onaltilik(piksel(c.tampon(), n.x(), n.y())), onaltilik(renkler[i]))));
        }
    }

    void dikey()
    {
        XP_ProgressBar c;
        c.setOrientation(1);
        // The control is 24 wide and 200 tall, and orientation 1 makes the bar fill upwards.
        hazirla(c, 1, 50, 24, 200);
        // The bar rises from the bottom to y = 98; light columns at both edges.
        QCOMPARE(c.alanlar().B.top, 98);
        QCOMPARE(piksel(c.tampon(), 12, 150), K);
        QCOMPARE(piksel(c.tampon(), 12, 90), RGB(255, 255, 255));
        QCOMPARE(piksel(c.tampon(), 4, 150), TintColor(K, 150));
        QCOMPARE(piksel(c.tampon(), 20, 150), TintColor(K, 150));
        // Style 2 stands its three blocks from the bar's top downwards.
        c.setScrolling(2);
        QCOMPARE(piksel(c.tampon(), 10, 98), TintColor(K, 220));
        QCOMPARE(piksel(c.tampon(), 10, 110), TintColor(K, 180));
        QCOMPARE(piksel(c.tampon(), 10, 97), RGB(255, 255, 255));
    }

    void resim()
    {
        XP_ProgressBar c;
        QImage kirmizi(4, 4, QImage::Format_RGB32);
        kirmizi.fill(Qt::red);
        c.setImage(kirmizi);
        hazirla(c, 8, 50);
        // 50 / 101 of 200 pixels, from x = 2.
        QCOMPARE(piksel(c.tampon(), 50, 12), RGB(255, 0, 0));
        QCOMPARE(piksel(c.tampon(), 100, 12), RGB(255, 0, 0));
        // 50 / 101 of 200 is 99 pixels, so from x = 2 the image covers up to x = 100 and x = 101
        // is the first white pixel.
        QCOMPARE(piksel(c.tampon(), 101, 12), RGB(255, 255, 255));
    }

    void yuzdeYazisi()
    {
        XP_ProgressBar c;
        hazirla(c, 3, 45);
        QCOMPARE(c.yuzdeYazisi(), QStringLiteral("45 %"));
        c.setScrolling(2);
        // The search style shows a fixed text instead of a percentage.
        QCOMPARE(c.yuzdeYazisi(), QStringLiteral("Searching.."));
        c.setScrolling(1);
        c.setValue(250); // clamped by the redraw that follows
        QCOMPARE(c.yuzdeYazisi(), QStringLiteral("100 %"));
        QCOMPARE(c.Value(), 100);
        // With Max 0 there is no scale, so the text keeps the last percentage even though Value
        // changes.
        c.setMax(0);
        c.setValue(10); // no scale: the percentage stays
        QCOMPARE(c.yuzdeYazisi(), QStringLiteral("100 %"));
    }

    void asiriDegerler()
    {
        // Values at the ends of the range draw every style without overflow.
        constexpr qint64 enBuyuk = std::numeric_limits<qint64>::max(), enKucuk = std::numeric_limits<qint64>::min();
        for (int stil = 0; stil <= 9; ++stil) {
            XP_ProgressBar c;
            c.setShowText(true);
            c.setImage(QImage(2, 2, QImage::Format_RGB32));
            // With the default range 0..100, a value of qint64 min is not raised to Min when
            // drawn, so Value stays negative.
            hazirla(c, stil, enKucuk);
            QVERIFY(c.Value() < 0);
            // Once the range is the whole int range, qint64 max is clamped to INT_MAX, and the
            // redraw after setOrientation keeps INT_MIN.
            c.setMin(std::numeric_limits<int>::min());
            c.setMax(std::numeric_limits<int>::max());
            c.setValue(enBuyuk);
            QCOMPARE(c.Value(), std::numeric_limits<int>::max());
            c.setValue(enKucuk);
            c.setOrientation(1);
            QCOMPARE(c.Value(), std::numeric_limits<int>::min());
        }
    }

    void yaziAcikKapali_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("deger");
        // Each row says whether the text is drawn dark, light, or both, given the style and how
        // far the bar covers the text.
        QTest::addColumn<bool>("koyuYazi");   // dark text pixels expected
        QTest::addColumn<bool>("acikYazi");   // light text pixels expected
        QTest::newRow("3 siyah yazi") << 3 << 0 << true << false;
        QTest::newRow("2 Searching") << 2 << 50 << true << false;
        // In style 9 at 100 % the text sits over the bar and is drawn white. At 0 % it sits on the
        // empty track and is drawn black.
        QTest::newRow("9 cubugun ustunde beyaz") << 9 << 100 << false << true;
        QTest::newRow("9 bos izde siyah") << 9 << 0 << true << false;
    }
    void yaziAcikKapali()
    {
        QFETCH(int, stil);
        QFETCH(int, deger);
        QFETCH(bool, koyuYazi);
        QFETCH(bool, acikYazi);
        XP_ProgressBar c;
        hazirla(c, stil, deger, 200, 30);
        c.setShowText(true);
        // The drawing with text is copied before the text is turned off, so the two buffers can be
        // compared.
        const QImage yazili = c.tampon().copy();
        const auto [koyu, acik] = koyuVeAcik(c, 60);
        QCOMPARE(koyu > 0, koyuYazi);
        if (acikYazi)
            QVERIFY(acik > 0);
        c.setShowText(false);
        QVERIFY(yazili != c.tampon());
        // Without text, none of these styles leaves dark pixels in the text rectangle.
        QCOMPARE(koyuVeAcik(c, 60).first, 0);
    }

    void koyuStilYazisi()
    {
        // Silver on the black track; the part over the bar in Tint(80).
        XP_ProgressBar c;
        hazirla(c, 6, 0, 200, 30);
        c.setShowText(true);
        const Dortgen T = c.alanlar().T;
        bool gumus = false;
        for (int y = T.top; y < T.bottom; ++y)
            for (int x = T.left; x < T.right; ++x)
                gumus = gumus || piksel(c.tampon(), x, y) == RGB(192, 192, 192);
        QVERIFY(gumus);
        // At 100 % the bar lies under the text, so the text there is drawn in TintColor(K, 80)
        // instead of silver.
        c.setValue(100);
        const Renk ust = TintColor(K, 80);
        bool ustte = false;
        for (int y = T.top; y < T.bottom; ++y)
            for (int x = T.left; x < T.right; ++x)
                ustte = ustte || piksel(c.tampon(), x, y) == ust;
        QVERIFY(ustte);
    }

    void tampon()
    {
        XP_ProgressBar c;
        c.resize(300, 30);
        c.show();
        // The buffer is checked only after the window has been exposed and painted at 300 × 30.
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(c.tampon().size(), QSize(300, 30));
        // Shrinking keeps the larger buffer; the window shows only its own size.
        c.resize(100, 20);
        QCoreApplication::processEvents();
        QCOMPARE(c.tampon().size(), QSize(300, 30));
        QCOMPARE(c.grab().size(), QSize(100, 20));
        c.resize(100, 40); // taller: a new buffer of that size
        QCoreApplication::processEvents();
        QCOMPARE(c.tampon().size(), QSize(100, 40));
    }

    // Only these seven setters raise ozellikDegisti, each once and in call order. setColor and
    // setValue raise none.
    void degisiklikIsareti()
    {
        XP_ProgressBar c;
        QSignalSpy spy(&c, &XP_ProgressBar::ozellikDegisti);
        c.setBrushStyle(3);
        c.setMin(1);
        c.setMax(50);
        c.setOrientation(1);
        c.setScrolling(4);
        c.setShowText(true);
        c.setImage(QImage(2, 2, QImage::Format_RGB32));
        c.setColor(RGB(1, 2, 3));
        c.setValue(20);
        QStringList adlar;
        for (const auto &s : spy)
            adlar << s.at(0).toString();
        QCOMPARE(adlar, (QStringList{"BrushStyle", "Min", "Max", "Orientation", "Scrolling", "ShowText", "Image"}));
    }

    void ozellikTorbasi()
    {
        OzellikTorbasi t;
        {
            XP_ProgressBar c;
            c.ozellikleriKaydet(t);
            // A new control writes its font, its translated colour and its brush style,
            // which is 0 until the properties are read.
            QVERIFY(t.varMi("Font"));
            QVERIFY(t.varMi("Color"));
            QCOMPARE(t.oku("BrushStyle", 4).toInt(), 0);
            QCOMPARE(t.sayi(), 3);
        }
        {
            XP_ProgressBar c;
            // Loading even an empty store sets the brush style to 4 and keeps the translated
            // highlight colour.
            c.ozellikleriYukle(OzellikTorbasi());
            QCOMPARE(c.alanlar().BrushStyle, 4);
            QCOMPARE(c.Color(), TranslateColor(vurguRengi));
        }
        QImage desen(3, 3, QImage::Format_RGB32);
        desen.fill(Qt::green);
        QFont yazi(QStringLiteral("DejaVu Sans"), 13);
        yazi.setBold(true);
        {
            XP_ProgressBar c;
            c.setMin(10);
            c.setMax(1010);
            c.setValue(343);
            c.setBrushStyle(2);
            c.setColor(vurguRengi);
            c.setImage(desen);
            c.setOrientation(1);
            c.setScrolling(7);
            c.setShowText(true);
            c.setFont(yazi);
            t.temizle();
            c.ozellikleriKaydet(t);
            // The percentage is (343 − 10) / (1010 − 10) · 100 = 33.3.
            QCOMPARE(t.oku("Value", 0).toDouble(), 33.3); // the percentage is stored
        }
        XP_ProgressBar c;
        c.ozellikleriYukle(t);
        QCOMPARE(c.Min(), 10);
        QCOMPARE(c.Max(), 1010);
        // Loading maps the percentage back over the range: 10 + 33.3 % of 1000 = 343.
        QCOMPARE(c.Value(), 343); // reads back what was written, with a Min other than 0
        QCOMPARE(c.alanlar().BrushStyle, 2);
        QCOMPARE(c.Color(), TranslateColor(vurguRengi));
        QCOMPARE(c.Image().pixel(1, 1), desen.pixel(1, 1));
        QCOMPARE(c.Orientation(), 1);
        QCOMPARE(c.Scrolling(), 7);
        QVERIFY(c.ShowText());
        QCOMPARE(c.Font().pointSize(), 13);
        QVERIFY(c.Font().bold());
        // Stored values that are not numbers leave the defaults.
        OzellikTorbasi bozuk;
        // Each entry's default is the control's default, so text that cannot be read as a number
        // leaves Max at 100 and Value at 0.
        bozuk.yaz("Max", "yüz", 100);
        bozuk.yaz("Value", "çok", 0);
        XP_ProgressBar d;
        d.ozellikleriYukle(bozuk);
        QCOMPARE(d.Max(), 100);
        QCOMPARE(d.Value(), 0);
    }
};

// QTEST_MAIN creates the application object and runs the private slots in order.
QTEST_MAIN(TstIlerlemeCizim)
#include "tst_ilerlemecizim.moc"
