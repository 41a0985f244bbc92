// Drawing of the scroll bars: thumb colour columns and grip lines of every scheme and
// look, the horizontal bar as the transpose of the vertical one, disabled and short bars,
// the page highlight.

#include "controls/kaydirmacubugu.h"
#include "cubukdeneme.h"

#include <QtTest>

using namespace kvz;
using namespace deneme;

namespace {

// A bar of 114 pixels whose thumb is 40 pixels long at the top of the track (17..56).
void tutamakHazirla(KaydirmaCubugu &c, int sema)
{
    boyla(c, 114);
    c.setColorScheme(sema);
    c.setLargeChange(5);
    c.setMax(5);
}

// Every pixel (x, y) of the vertical picture stands at (y, x) in the horizontal one.
bool devrikMi(const QImage &dikey, const QImage &yatay, QString *ilkFark)
{
    if (yatay.size() != dikey.size().transposed()) {
        *ilkFark = QStringLiteral("boyut");
        return false;
    }
    for (int y = 0; y < dikey.height(); ++y)
        for (int x = 0; x < dikey.width(); ++x)
            if (dikey.pixel(x, y) != yatay.pixel(y, x)) {
                *ilkFark = QStringLiteral("(%1, %2)").arg(x).arg(y);
                return false;
            }
    return true;
}

} // namespace

class TstCubukCizim : public QObject {
    Q_OBJECT
private slots:
    void tutamakRenkleri_data()
    {
        QTest::addColumn<bool>("yatay");
        QTest::addColumn<int>("sema");
        QTest::addColumn<int>("gorunum");
        // Colours of the body columns 1, 2, 8, 13 and 16, then the light and dark grip lines.
        QTest::addColumn<QList<uint>>("govde");
        QTest::addColumn<uint>("acik");
        QTest::addColumn<uint>("koyu");
        const QList<uint> renkler[4][3] = {
            {{0xFFFFFF, 0xB7CAF5, 0xC3D5FD, 0xB6CDFB, 0x9FB5D2},
             {0xFFFFFF, 0xA9CBFF, 0xD6E7FF, 0xCAE0FF, 0x9FB5D2},
             {0xFFFFFF, 0x839BD4, 0xA5BDFB, 0x96B3F9, 0x9FB5D2}},
            {{0xFFFFFF, 0x8DA271, 0xA4B48B, 0x95A775, 0x8B9377},
             {0xFFFFFF, 0xBDCB96, 0xCAD7A7, 0xC3D096, 0x8B9377},
             {0xFFFFFF, 0x7E9164, 0x9AAD7F, 0x94A972, 0x8B9377}},
            {{0x9495A2, 0xFFFFFF, 0xE2E2EA, 0xCCCDDB, 0x9495A2},
             {0x5B6665, 0xFFFFFF, 0xE5E4EE, 0xC9CBDC, 0x5B6665},
             {0x434848, 0xFFFFFF, 0xDFE0EA, 0xFDFCFE, 0x434848}},
        };
        const uint acik[3] = {0xFFFFFF, 0xD0DFAC, 0xFFFFFF};
        const uint koyu[3] = {0x8CB0F8, 0x8C9D73, 0x8E95A2};
        const char *gorunumler[3] = {"normal", "uzerinde", "basili"};
        for (bool yatay : {false, true}) {
            for (int sema : {0, 1, 2, 7}) {
                const int s = sema > 2 ? 2 : sema; // any other scheme is drawn silver
                for (int g = 0; g < 3; ++g)
                    QTest::addRow("%s sema %d %s", yatay ? "hBar" : "vBar", sema, gorunumler[g])
                        << yatay << sema << g << renkler[s][g] << acik[s] << koyu[s];
            }
        }
    }
    void tutamakRenkleri()
    {
        QFETCH(bool, yatay);
        QFETCH(int, sema);
        QFETCH(int, gorunum);
        QFETCH(QList<uint>, govde);
        QFETCH(uint, acik);
        QFETCH(uint, koyu);
        Dikey v;
        Yatay h;
        KaydirmaCubugu &c = yatay ? static_cast<KaydirmaCubugu &>(h) : v;
        tutamakHazirla(c, sema);
        QCOMPARE(c.alanlar().ThumbPos, 17);
        QCOMPARE(c.alanlar().ThumbLen, 40);
        if (gorunum >= 1)
            uzerine(c, 30);
        if (gorunum == 2)
            bas(c, 30);
        QCOMPARE(int(c.alanlar().LastDrawnPart), gorunum * 5 + 2);

        const int sutunlar[5] = {1, 2, 8, 13, 16};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(piksel(c, sutunlar[i], 25), QRgb(govde[i]));
        // The body runs from row 19 up to row 53; the grip is centred at row 33.
        for (int x = 1; x <= 16; ++x) {
            QCOMPARE(piksel(c, x, 19), piksel(c, x, 25));
            QCOMPARE(piksel(c, x, 32), piksel(c, x, 25));
            QCOMPARE(piksel(c, x, 41), piksel(c, x, 25));
            QCOMPARE(piksel(c, x, 53), piksel(c, x, 25));
        }
        for (int satir = 33; satir <= 40; ++satir) {
            const bool acikSatir = (satir - 33) % 2 == 0;
            const int bas = acikSatir ? 6 : 7;
            for (int x = 1; x <= 16; ++x) {
                const bool cizgide = x >= bas && x < bas + 5;
                const QRgb beklenen = cizgide ? QRgb(acikSatir ? acik : koyu) : piksel(c, x, 25);
                QVERIFY2(piksel(c, x, satir) == beklenen, qPrintable(QStringLiteral("satir %1 sutun %2").arg(satir).arg(x)));
            }
        }
        // Column 0 keeps the track beside the thumb, and the track follows the end cap.
        QCOMPARE(piksel(c, 0, 30), piksel(c, 0, 80));
        QCOMPARE(piksel(c, 8, 57), piksel(c, 8, 80));
    }

    void tutamakCizgileri()
    {
        // 16 pixels get a grip, 15 do not.
        vBar uzun, kisa;
        boyla(uzun, 66);
        boyla(kisa, 64);
        for (vBar *c : {&uzun, &kisa}) {
            c->setLargeChange(5);
            c->setMax(5);
        }
        QCOMPARE(uzun.alanlar().ThumbLen, 16);
        QCOMPARE(kisa.alanlar().ThumbLen, 15);
        QCOMPARE(piksel(uzun, 6, 21), QRgb(0xFFFFFF)); // grip row 8 - 4 + 17
        QCOMPARE(piksel(uzun, 7, 22), QRgb(0x8CB0F8));
        for (int satir = 19; satir <= 28; ++satir)
            for (int x : {6, 7, 8, 11})
                QCOMPARE(piksel(kisa, x, satir), piksel(kisa, x, 19));
    }

    void yatayDikeyinDevrigi_data()
    {
        QTest::addColumn<int>("sema");
        QTest::addColumn<QString>("gorunum");
        for (int sema : {0, 1, 2})
            for (const char *g : {"normal", "tutamak uzerinde", "alt ok basili", "ust ok uzerinde", "sayfa vurgusu",
                                  "devre disi"})
                QTest::addRow("sema %d %s", sema, g) << sema << QString::fromLatin1(g);
    }
    void yatayDikeyinDevrigi()
    {
        QFETCH(int, sema);
        QFETCH(QString, gorunum);
        Dikey v;
        Yatay h;
        for (KaydirmaCubugu *c : {static_cast<KaydirmaCubugu *>(&v), static_cast<KaydirmaCubugu *>(&h)}) {
            boyla(*c, 150);
            c->setColorScheme(sema);
            c->setLargeChange(20);
            c->setMax(100);
            c->setValue(40); // thumb 19 pixels long at 56
            if (gorunum == QLatin1String("tutamak uzerinde"))
                uzerine(*c, 60);
            else if (gorunum == QLatin1String("alt ok basili")) {
                uzerine(*c, 145);
                bas(*c, 145);
            } else if (gorunum == QLatin1String("ust ok uzerinde"))
                uzerine(*c, 5);
            else if (gorunum == QLatin1String("sayfa vurgusu")) {
                uzerine(*c, 125);
                bas(*c, 125);
            } else if (gorunum == QLatin1String("devre disi"))
                c->setEnabled(false);
        }
        QCOMPARE(v.resim().size(), QSize(17, 150));
        QString fark;
        QVERIFY2(devrikMi(v.resim(), h.resim(), &fark), qPrintable(fark));
    }

    void devreDisi()
    {
        vBar v;
        hBar h;
        for (KaydirmaCubugu *c : {static_cast<KaydirmaCubugu *>(&v), static_cast<KaydirmaCubugu *>(&h)}) {
            boyla(*c, 150);
            c->setColorScheme(1);
            c->setEnabled(false);
            // No thumb: the track runs on where the thumb would stand.
            QCOMPARE(piksel(*c, 8, 20), piksel(*c, 8, 100));
        }
        QCOMPARE(v.resim().copy(1, 0, 16, 17), deriResmi(9260));
        QCOMPARE(v.resim().copy(1, 133, 16, 17), deriResmi(9261));
        QCOMPARE(h.resim().copy(0, 1, 17, 16), deriResmi(9262));
        QCOMPARE(h.resim().copy(133, 1, 17, 16), deriResmi(9263));
    }

    void kisaCubukTutamakGostermez()
    {
        vBar c;
        boyla(c, 47);
        QVERIFY(c.alanlar().ThumbLen > 0);
        QCOMPARE(piksel(c, 8, 20), deriResmi(9130).pixel(8, 0) & 0xFFFFFF);
        c.resize(17, 48);
        QCOMPARE(piksel(c, 8, 20), QRgb(0xC3D5FD) & 0xFFFFFF);
    }

    void semaDisi()
    {
        // A scheme outside 0-2 has no arrow pictures: the track shows in the arrow squares;
        // the vertical bar keeps the warm track, the horizontal one takes the cool one.
        vBar v;
        hBar h;
        for (KaydirmaCubugu *c : {static_cast<KaydirmaCubugu *>(&v), static_cast<KaydirmaCubugu *>(&h)}) {
            boyla(*c, 150);
            c->setColorScheme(7);
            QCOMPARE(piksel(*c, 8, 8), piksel(*c, 8, 100));
        }
        QCOMPARE(piksel(v, 8, 100), deriResmi(9130).pixel(8, 0) & 0xFFFFFF);
        QCOMPARE(piksel(h, 8, 100), deriResmi(9267).pixel(0, 8) & 0xFFFFFF);
    }

    void sayfaVurgusu_data()
    {
        QTest::addColumn<int>("sema");
        QTest::addColumn<int>("iz");
        QTest::addColumn<int>("vurgu");
        QTest::newRow("mavi") << 0 << 9130 << 9264;
        QTest::newRow("gumus") << 2 << 9153 << 9265;
    }
    void sayfaVurgusu()
    {
        QFETCH(int, sema);
        QFETCH(int, iz);
        QFETCH(int, vurgu);
        vBar c;
        boyla(c, 200);
        c.setColorScheme(sema);
        c.setValue(100); // thumb 10 pixels long at 78
        uzerine(c, 150);
        Olaylar o(c);
        bas(c, 150);
        QCOMPARE(c.Value(), 110);
        QCOMPARE(o.degisim(), 1);
        const int bas = c.alanlar().ThumbPos + c.alanlar().ThumbLen;
        const QRgb izRengi = deriResmi(iz).pixel(8, 0) & 0xFFFFFF;
        const QRgb vurguRengi = deriResmi(vurgu).pixel(8, 0) & 0xFFFFFF;
        QVERIFY(izRengi != vurguRengi);
        QCOMPARE(piksel(c, 8, 40), izRengi);
        QCOMPARE(piksel(c, 8, bas), vurguRengi);
        QCOMPARE(piksel(c, 8, 182), vurguRengi);
        // The next full redraw takes it away.
        birak(c, 150);
        QCOMPARE(piksel(c, 8, 150), izRengi);
    }
};

QTEST_MAIN(TstCubukCizim)
#include "tst_cubukcizim.moc"
