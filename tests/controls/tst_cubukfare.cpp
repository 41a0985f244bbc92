// The scroll bars under the mouse: arrow and track auto-repeat, thumb dragging, the hover
// poll, presses with other buttons.

#include "controls/kaydirmacubugu.h"
#include "cubukdeneme.h"

#include <QtTest>

using namespace kvz;
using namespace deneme;

namespace {
// Rows for both bars.
void ikiYon()
{
    QTest::addColumn<bool>("yatay");
    QTest::newRow("vBar") << false;
    QTest::newRow("hBar") << true;
}
} // namespace

class TstCubukFare : public QObject {
    Q_OBJECT
private slots:
    void okBasiliTutulur_data() { ikiYon(); }
    void okBasiliTutulur()
    {
        QFETCH(bool, yatay);
        Dikey v;
        Yatay h;
        auto &c = yatay ? static_cast<KaydirmaCubugu &>(h) : v;
        auto tik = [&] { yatay ? h.Timer2Tick() : v.Timer2Tick(); };
        boyla(c, 200);
        c.setValue(5);
        c.setSmallChange(2);
        Olaylar o(c);
        uzerine(c, 5);
        QCOMPARE(int(c.alanlar().LastDrawnPart), 1 * 5 + 1); // hover look
        bas(c, 5);
        QCOMPARE(int(c.alanlar().LastDrawnPart), 2 * 5 + 1); // pressed look
        // No step at the press: the first comes with the first tick, 100 ms later.
        QCOMPARE(c.Value(), 5);
        QCOMPARE(o.degisim(), 0);
        QVERIFY(c.tekrarZamanlayici().isActive());
        QCOMPARE(c.tekrarZamanlayici().interval(), 100);

        const int degerler[] = {3, 1, 0, 0, 0};
        const int degisimler[] = {2, 2, 2, 1, 1}; // setter and tick; at the bound the tick alone
        for (int i = 0; i < 5; ++i) {
            o.temizle();
            tik();
            QCOMPARE(c.Value(), degerler[i]);
            QCOMPARE(o.degisim(), degisimler[i]);
        }
        birak(c, 5);
        QVERIFY(c.tekrarZamanlayici().isActive()); // its next tick stops it
        o.temizle();
        tik();
        QCOMPARE(o.degisim(), 0);
        QVERIFY(!c.tekrarZamanlayici().isActive());
        QVERIFY(!c.alanlar().RepeatActive);
    }

    void kisaTiklamaDegistirmez()
    {
        Dikey c;
        boyla(c, 200);
        Olaylar o(c);
        uzerine(c, 195);
        bas(c, 195);
        birak(c, 195);
        c.Timer2Tick();
        QCOMPARE(c.Value(), 0);
        QCOMPARE(o.degisim(), 0);
        QVERIFY(!c.tekrarZamanlayici().isActive());
    }

    void izBasiliTutulur_data()
    {
        QTest::addColumn<double>("gocme");  // where the pointer moves after three ticks, or 0
        QTest::addColumn<int>("sonDeger");
        QTest::addColumn<int>("tikler");
        QTest::newRow("imlec yerinde") << 0.0 << 120 << 11;
        QTest::newRow("imlec geri kayar") << 60.0 << 60 << 5;
    }
    void izBasiliTutulur()
    {
        QFETCH(double, gocme);
        QFETCH(int, sonDeger);
        QFETCH(int, tikler);
        Dikey c;
        boyla(c, 200); // thumb 10 pixels long over a travel of 156 for Max 255
        Olaylar o(c);
        uzerine(c, 100);
        QCOMPARE(int(c.alanlar().HotPart), int(TrackAfter));
        bas(c, 100);
        QCOMPARE(c.Value(), 10); // the track steps at once
        QCOMPARE(c.tekrarZamanlayici().interval(), 200);
        int n = 0;
        while (c.tekrarZamanlayici().isActive() && n < 100) {
            if (n == 3 && gocme > 0) {
                surukle(c, gocme);
                QCOMPARE(o.sira.last(), QStringLiteral("Scroll"));
            }
            c.Timer2Tick();
            ++n;
        }
        // The repeat stops at the tick that brings the thumb under the pointer.
        QCOMPARE(n, tikler);
        QCOMPARE(c.Value(), sonDeger);
        QCOMPARE(o.degisim(), 1 + 2 * tikler);
        const double imlec = gocme > 0 ? gocme : 100;
        QVERIFY(c.alanlar().ThumbPos <= imlec && imlec <= c.alanlar().ThumbPos + c.alanlar().ThumbLen);
        // Once stopped it does not resume before the next press.
        surukle(c, 190);
        QVERIFY(!c.tekrarZamanlayici().isActive());
        birak(c, 190);
    }

    void surukleme_data() { ikiYon(); }
    void surukleme()
    {
        QFETCH(bool, yatay);
        Dikey v;
        Yatay h;
        auto &c = yatay ? static_cast<KaydirmaCubugu &>(h) : v;
        boyla(c, 100); // thumb 10 long, travel 56, Max 255
        QCOMPARE(c.alanlar().ThumbTravel, 56);
        Olaylar o(c);
        uzerine(c, 20);
        bas(c, 20);
        QVERIFY(c.alanlar().DraggingThumb);
        QVERIFY(!c.tekrarZamanlayici().isActive());
        surukle(c, 48); // 28 / 56 of 255 = 127.5, to the even 128
        QCOMPARE(c.Value(), 128);
        QCOMPARE(o.sira, QStringList({"Change", "Scroll"}));
        QCOMPARE(c.alanlar().ThumbPos, 45);
        surukle(c, 48); // same place: Scroll alone
        QCOMPARE(o.sira, QStringList({"Change", "Scroll", "Scroll"}));
        surukle(c, 400);
        QCOMPARE(c.Value(), 255);
        surukle(c, -400); // outside the bar while the button is held
        QCOMPARE(c.Value(), 0);
        birak(c, -400);
        QVERIFY(!c.alanlar().DraggingThumb);
        QVERIFY(!c.alanlar().BarPressed);
    }

    void yolsuzSurukleme()
    {
        Dikey c;
        boyla(c, 100);
        c.setMax(1);
        c.setLargeChange(10000); // the thumb fills the track
        QCOMPARE(c.alanlar().ThumbTravel, 0);
        Olaylar o(c);
        uzerine(c, 30);
        QCOMPARE(int(c.alanlar().HotPart), int(Thumb));
        bas(c, 30);
        surukle(c, 60);
        QCOMPARE(c.Value(), 0);
        QCOMPARE(o.sira, QStringList({"Scroll"}));
    }

    void uzerindeYoklamasi()
    {
        Dikey c;
        boyla(c, 200);
        QVERIFY(!c.hoverZamanlayici().isActive());
        uzerine(c, 20); // over the thumb
        QVERIFY(c.hoverZamanlayici().isActive());
        QCOMPARE(c.hoverZamanlayici().interval(), 5);
        QCOMPARE(piksel(c, 8, 22), QRgb(0xD6E7FF)); // hover look
        c.Timer1Tick();
        QVERIFY(c.hoverZamanlayici().isActive());

        // A held press keeps the hover alive outside the bar.
        bas(c, 20);
        c.uzerinde = false;
        c.Timer1Tick();
        QVERIFY(c.hoverZamanlayici().isActive());
        birak(c, 20);
        uzerine(c, 20);
        c.Timer1Tick();
        QVERIFY(!c.hoverZamanlayici().isActive());
        QVERIFY(!c.alanlar().HoverActive);
        QCOMPARE(int(c.alanlar().LastHotPart), int(BarPartNone));
        QCOMPARE(piksel(c, 8, 22), QRgb(0xC3D5FD)); // back to the normal look

        // HotPart stays: a later Value change draws the thumb pressed.
        QCOMPARE(int(c.alanlar().HotPart), int(Thumb));
        c.setValue(1);
        QCOMPARE(piksel(c, 8, c.alanlar().ThumbPos + 5), QRgb(0xA5BDFB));
        QVERIFY(!c.hoverZamanlayici().isActive());
    }

    void sagTus_data()
    {
        QTest::addColumn<bool>("yatay");
        QTest::addColumn<bool>("basiliKalir");
        QTest::newRow("vBar") << false << false;
        QTest::newRow("hBar") << true << true;
    }
    void sagTus()
    {
        QFETCH(bool, yatay);
        QFETCH(bool, basiliKalir);
        Dikey v;
        Yatay h;
        auto &c = yatay ? static_cast<KaydirmaCubugu &>(h) : v;
        boyla(c, 200);
        uzerine(c, 20);
        bas(c, 20, Qt::RightButton);
        QCOMPARE(int(c.alanlar().LastDrawnPart), 1 * 5 + 2); // still the hover look
        QVERIFY(!c.alanlar().DraggingThumb);
        QVERIFY(!c.tekrarZamanlayici().isActive());
        QCOMPARE(c.alanlar().BarPressed, basiliKalir);
        birak(c, 20, Qt::RightButton);

        uzerine(c, 100);
        bas(c, 100, Qt::RightButton); // on the track it still steps once
        QCOMPARE(c.Value(), 10);
        QVERIFY(!c.tekrarZamanlayici().isActive());
        v.uzerinde = h.uzerinde = false;
        yatay ? h.Timer1Tick() : v.Timer1Tick();
        QCOMPARE(c.hoverZamanlayici().isActive(), basiliKalir);
    }

    void hareketsizBasma()
    {
        // A left press before any move (no part yet) steps nothing but starts the repeat.
        Dikey c;
        boyla(c, 200);
        Olaylar o(c);
        bas(c, 100);
        QVERIFY(c.tekrarZamanlayici().isActive());
        QCOMPARE(c.tekrarZamanlayici().interval(), 100);
        c.Timer2Tick();
        c.Timer2Tick();
        QCOMPARE(c.Value(), 0);
        QCOMPARE(o.degisim(), 2);
        birak(c, 100);
    }

    void enBuyukAralik()
    {
        // Steps at the top of the 32-bit range stay there.
        Dikey c;
        boyla(c, 200);
        c.setMax(std::numeric_limits<int>::max());
        c.setSmallChange(32767);
        c.setLargeChange(10000);
        c.setValue(std::numeric_limits<int>::max() - 1);
        uzerine(c, 195);
        bas(c, 195);
        c.Timer2Tick();
        c.Timer2Tick();
        QCOMPARE(c.Value(), std::numeric_limits<int>::max());
        birak(c, 195);
        c.Timer2Tick();
        uzerine(c, 100); // the track before the thumb, which stands at the end
        bas(c, 100);
        QCOMPARE(c.Value(), std::numeric_limits<int>::max() - 10000);
        birak(c, 100);
    }

    void gercekZamanlayicilar()
    {
        // The repeat and the hover poll run on their own once the event loop turns.
        Dikey c;
        boyla(c, 200);
        uzerine(c, 195);
        bas(c, 195);
        QTRY_VERIFY_WITH_TIMEOUT(c.Value() >= 2, 5000);
        birak(c, 195);
        QTRY_VERIFY_WITH_TIMEOUT(!c.tekrarZamanlayici().isActive(), 5000);
        const int son = c.Value();
        c.uzerinde = false;
        QTRY_VERIFY_WITH_TIMEOUT(!c.hoverZamanlayici().isActive(), 5000);
        QCOMPARE(int(c.alanlar().LastHotPart), int(BarPartNone));
        QCOMPARE(c.Value(), son);
    }

    void devreDisiFareyeKapali()
    {
        Dikey c;
        boyla(c, 200);
        c.setEnabled(false);
        uzerine(c, 100);
        bas(c, 100);
        QCOMPARE(c.Value(), 0);
        QVERIFY(!c.hoverZamanlayici().isActive());
        QVERIFY(!c.tekrarZamanlayici().isActive());
    }
};

QTEST_MAIN(TstCubukFare)
#include "tst_cubukfare.moc"
