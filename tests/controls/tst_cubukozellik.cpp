// Properties of the scroll bars: setter rules and messages, Change on Value requests,
// thumb length after property changes, and the property store.

#include "controls/kaydirmacubugu.h"
#include "controls/ozelliktorbasi.h"
#include "cubukdeneme.h"
#include "support/testortami.h"

#include <QtTest>

using namespace kvz;
using namespace deneme;

// Test cases for the scroll bars, each run once by QTEST_MAIN. Most of them drive a vBar and an
// hBar through the same KaydirmaCubugu pointer, so both orientations must meet one set of rules.
// They check how setters clamp or reject values, which Change events and ozellikDegisti signals
// follow a Value request, how the thumb length follows Max, LargeChange and size, and what the
// property store writes and reads back.
class TstCubukOzellik : public QObject {
    Q_OBJECT
private slots:
    // A new bar of either orientation has the same property defaults. Only its size differs: 17
    // across and 200 along the bar.
    void yeniCubuk()
    {
        vBar v;
        hBar h;
        // Both bars are visited through the base pointer, so the checks cannot depend on anything
        // only vBar or hBar provides.
        for (KaydirmaCubugu *c : {static_cast<KaydirmaCubugu *>(&v), static_cast<KaydirmaCubugu *>(&h)}) {
            QCOMPARE(c->LargeChange(), 10);
            QCOMPARE(c->Max(), 255);
            QCOMPARE(c->SmallChange(), 1);
            QCOMPARE(c->Min(), 0);
            QCOMPARE(c->Value(), 0);
            QCOMPARE(c->ColorScheme(), 0);
            QVERIFY(c->Enabled());
            QCOMPARE(c->uzunluk(), 200);
            QVERIFY(!c->hoverZamanlayici().isActive());
            QVERIFY(!c->tekrarZamanlayici().isActive());
        }
        QCOMPARE(v.size(), QSize(17, 200));
        QCOMPARE(h.size(), QSize(200, 17));
        // 10 / 265 of 166 pixels, raised to the shortest thumb.
        QCOMPARE(v.alanlar().ThumbLen, 10);
        // The travel is what the thumb leaves of the 166 pixels (200 less 34): 166 − 10 = 156.
        QCOMPARE(v.alanlar().ThumbTravel, 156);
    }

    // Each row gives a property name, a value written through QObject::setProperty, the value read
    // back, and whether one error message is expected.
    void ayarlayicilar_data()
    {
        QTest::addColumn<QByteArray>("ozellik");
        QTest::addColumn<int>("deger");
        QTest::addColumn<int>("okunan");
        QTest::addColumn<bool>("mesaj");
        // Max does not complain: −5 reads back as 32767, and a value above 32767 such as 100000 is
        // kept as it is.
        QTest::newRow("Max eksi") << QByteArray("Max") << -5 << 32767 << false;
        QTest::newRow("Max ust siniri yok") << QByteArray("Max") << 100000 << 100000 << false;
        // Min maps values outside 0..32767 to 0 without a message. 32767 itself is kept.
        QTest::newRow("Min 40000") << QByteArray("Min") << 40000 << 0 << false;
        QTest::newRow("Min eksi") << QByteArray("Min") << -1 << 0 << false;
        QTest::newRow("Min 32767") << QByteArray("Min") << 32767 << 32767 << false;
        // LargeChange above 10000 or below 0 reads back as 1 and raises exactly one message. 0 and
        // 10000 are the accepted ends.
        QTest::newRow("LargeChange 10001") << QByteArray("LargeChange") << 10001 << 1 << true;
        QTest::newRow("LargeChange eksi") << QByteArray("LargeChange") << -1 << 1 << true;
        QTest::newRow("LargeChange 0") << QByteArray("LargeChange") << 0 << 0 << false;
        QTest::newRow("LargeChange 10000") << QByteArray("LargeChange") << 10000 << 10000 << false;
        // SmallChange accepts up to 32767. 32768 and negative values become 1 with a message.
        QTest::newRow("SmallChange 32768") << QByteArray("SmallChange") << 32768 << 1 << true;
        QTest::newRow("SmallChange eksi") << QByteArray("SmallChange") << -3 << 1 << true;
        QTest::newRow("SmallChange 32767") << QByteArray("SmallChange") << 32767 << 32767 << false;
        // ColorScheme −1 reads back as 0 silently, while 7 and 2 are kept.
        QTest::newRow("ColorScheme -1") << QByteArray("ColorScheme") << -1 << 0 << false;
        QTest::newRow("ColorScheme 7") << QByteArray("ColorScheme") << 7 << 7 << false;
        QTest::newRow("ColorScheme 2") << QByteArray("ColorScheme") << 2 << 2 << false;
    }
    void ayarlayicilar()
    {
        QFETCH(QByteArray, ozellik);
        QFETCH(int, deger);
        QFETCH(int, okunan);
        QFETCH(bool, mesaj);
        // The recorder collects every message box raised while it lives.
        test::KayitliEtkilesim etkilesim;
        vBar v;
        hBar h;
        for (KaydirmaCubugu *c : {static_cast<KaydirmaCubugu *>(&v), static_cast<KaydirmaCubugu *>(&h)}) {
            // Messages from the first bar are cleared here so they are not counted for the second.
            etkilesim.temizle();
            // QObject::setProperty returns true only for a declared Q_PROPERTY, so this also
            // checks that the name exists on the bar.
            QVERIFY(c->setProperty(ozellik.constData(), deger));
            QCOMPARE(c->property(ozellik.constData()).toInt(), okunan);
            // A rejected value gives one system message with the error icon, the text "Invalid
            // property value" and the application name as its title.
            if (mesaj) {
                QCOMPARE(etkilesim.sorular.size(), 1);
                const test::Soru &s = etkilesim.sorular.first();
                QCOMPARE(s.tur, test::Soru::Sistem);
                QCOMPARE(s.metin, QStringLiteral("Invalid property value"));
                QCOMPARE(s.simge, Simge::Hata);
                QCOMPARE(s.baslik, QCoreApplication::applicationName());
            } else {
                QVERIFY(etkilesim.sorular.isEmpty());
            }
        }
    }

    // Rows give Min, Max, a start value, the requested value, the value expected afterwards, and
    // how many Change events and ozellikDegisti signals that request must raise.
    void deger_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("baslangic");
        QTest::addColumn<int>("istek");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("degisim");
        // Only a request equal to the current value raises nothing. A request clamped back to the
        // current value, as in the rows for 255 and 10, still counts as one change.
        QTest::newRow("ayni deger") << 0 << 255 << 100 << 100 << 100 << 0;
        QTest::newRow("aralikta") << 0 << 255 << 100 << 101 << 101 << 1;
        QTest::newRow("ustten ayni degere kirpilir") << 0 << 255 << 255 << 300 << 255 << 1;
        QTest::newRow("ustten kirpilir") << 0 << 255 << 100 << 300 << 255 << 1;
        QTest::newRow("alttan ayni degere kirpilir") << 10 << 255 << 10 << -5 << 10 << 1;
        // With Min above Max every request below Min gives Min, any other gives Max.
        QTest::newRow("Min Max'in ustunde, asagi") << 50 << 20 << 20 << 10 << 50 << 1;
        // Min 50 over Max 20 from Value 20: a request of 10 is below Min and gives 50, while 60
        // gives Max, 20.
        QTest::newRow("Min Max'in ustunde, yukari") << 50 << 20 << 20 << 60 << 20 << 1;
    }
    // The range and the start value are set before the counters exist. That way degisim and the
    // spy see only the single request under test.
    void deger()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, baslangic);
        QFETCH(int, istek);
        QFETCH(int, sonuc);
        QFETCH(int, degisim);
        vBar c;
        c.setMax(max);
        c.setMin(min);
        c.setValue(baslangic);
        QCOMPARE(c.Value(), baslangic);
        // Olaylar is attached only now, so o.degisim() counts only what setValue(istek) raises
        // below.
        Olaylar o(c);
        QSignalSpy bildirim(&c, &KaydirmaCubugu::ozellikDegisti);
        c.setValue(istek);
        QCOMPARE(c.Value(), sonuc);
        QCOMPARE(o.degisim(), degisim);
        QCOMPARE(bildirim.size(), degisim);
    }

    // Lowering Max below Value pulls Value down to the new Max, and raising Min pulls it up.
    void maxDusunceDegerCekilir()
    {
        vBar c;
        boyla(c, 114);
        c.setLargeChange(100);
        c.setValue(200);
        QCOMPARE(c.alanlar().ThumbLen, 23); // 100 / 355 of 80
        int degisimdekiBoy = -1;
        // This records the thumb length as it stands when Change fires, before setMax finishes.
        connect(&c, &KaydirmaCubugu::Change, this, [&] { degisimdekiBoy = c.alanlar().ThumbLen; });
        QSignalSpy bildirim(&c, &KaydirmaCubugu::ozellikDegisti);
        // The range becomes 0..100 with LargeChange 100, so the new thumb is 100 / 200 of 80 = 40.
        c.setMax(100);
        QCOMPARE(c.Value(), 100);
        QCOMPARE(degisimdekiBoy, 23); // Change comes before the thumb length is recomputed
        QCOMPARE(c.alanlar().ThumbLen, 40);
        // Value is reported before Max, because Value is clamped inside setMax before Max itself
        // is announced.
        QCOMPARE(bildirim.size(), 2);
        QCOMPARE(bildirim.at(0).at(0).toString(), QStringLiteral("Value"));
        QCOMPARE(bildirim.at(1).at(0).toString(), QStringLiteral("Max"));

        // Raising Min pulls Value up.
        c.setMax(255);
        c.setValue(5);
        c.setMin(30);
        QCOMPARE(c.Value(), 30);
    }

    // When the length cannot be computed, the thumb keeps its last length instead of being reset.
    void tutamakBoyuDonar()
    {
        vBar c;
        boyla(c, 114);
        c.setMax(10);
        c.setLargeChange(10);
        // Max 10 with LargeChange 10 gives 10 / 20 of 80 = 40.
        QCOMPARE(c.alanlar().ThumbLen, 40);
        c.setLargeChange(0); // accepted, and the thumb keeps its length
        // LargeChange 0 with Max 1000 would make the thumb 0 pixels, but the old 40 stays.
        c.setMax(1000);
        QCOMPARE(c.alanlar().ThumbLen, 40);
        c.setLargeChange(10);
        c.setMax(0); // Max 0 computes nothing either
        c.resize(17, 300);
        // With Max 0 the resize to 300 leaves the thumb at the shortest length, 10, placed at 17.
        QCOMPARE(c.alanlar().ThumbLen, 10);
        QCOMPARE(c.alanlar().ThumbPos, 17);
        // A bar of 34 pixels computes nothing.
        c.setMax(255);
        const int onceki = c.alanlar().ThumbLen;
        c.resize(17, 20);
        // A requested height of 20 is raised to 34, the height at which no length is computed.
        QCOMPARE(c.height(), 34);
        c.setLargeChange(200);
        QCOMPARE(c.alanlar().ThumbLen, onceki);
    }

    // Switching the bar itself off raises exactly one ozellikDegisti, named "Enabled".
    void etkinlik()
    {
        vBar c;
        QSignalSpy bildirim(&c, &KaydirmaCubugu::ozellikDegisti);
        c.setEnabled(false);
        QVERIFY(!c.Enabled());
        QCOMPARE(bildirim.size(), 1);
        QCOMPARE(bildirim.at(0).at(0).toString(), QStringLiteral("Enabled"));
    }

    // A disabled window around a bar greys it out but leaves the bar's own state: it
    // still reports, saves and reloads as enabled, and no "Enabled" change is raised; a
    // bar disabled on its own stays disabled when the window is enabled again.
    void kapaliPencerede()
    {
        QWidget pencere;
        auto *acik = new vBar(&pencere);
        auto *kapali = new hBar(&pencere);
        kapali->setEnabled(false);
        QSignalSpy bildirim(acik, &KaydirmaCubugu::ozellikDegisti);
        pencere.setEnabled(false);
        // isEnabled() is the Qt state inherited from the window, while Enabled() is the bar's own
        // property. Here the two differ.
        QVERIFY(!acik->isEnabled());
        QVERIFY(acik->Enabled());
        QVERIFY(!kapali->Enabled());
        QVERIFY(bildirim.isEmpty());

        OzellikTorbasi t;
        acik->ozellikleriKaydet(t);
        // Enabled true is the default, so it is not written at all.
        QVERIFY(!t.varMi(QStringLiteral("Enabled")));
        vBar geri;
        geri.ozellikleriYukle(t);
        QVERIFY(geri.Enabled());
        QVERIFY(geri.isEnabled());

        pencere.setEnabled(true);
        QVERIFY(acik->isEnabled());
        QVERIFY(!kapali->isEnabled());
        QVERIFY(!kapali->Enabled());
        QVERIFY(bildirim.isEmpty());

        // Switched off while the window is off, it is off on its own.
        pencere.setEnabled(false);
        // Turning the bar off while the window is off changes its own property. So it stays off
        // once the window is back on, and it is saved as false.
        acik->setEnabled(false);
        QVERIFY(!acik->Enabled());
        pencere.setEnabled(true);
        QVERIFY(!acik->isEnabled());
        OzellikTorbasi t2;
        acik->ozellikleriKaydet(t2);
        QCOMPARE(t2.oku(QStringLiteral("Enabled"), true).toBool(), false);
    }

    // A new bar writes nothing to the store. Each of the seven properties changed here then writes
    // one entry, and loading them back restores each one.
    void varsayilanlarYazilmaz()
    {
        vBar c;
        OzellikTorbasi t;
        c.ozellikleriKaydet(t);
        QCOMPARE(t.sayi(), 0);

        hBar h;
        h.setMax(500);
        h.setLargeChange(40);
        h.setSmallChange(3);
        h.setMin(5);
        h.setValue(20);
        h.setColorScheme(2);
        h.setEnabled(false);
        h.ozellikleriKaydet(t);
        QCOMPARE(t.sayi(), 7);
        // The store finds an entry by name whatever its letter case, since "colorscheme" and
        // "ColorScheme" reach the same entry.
        QVERIFY(t.varMi(QStringLiteral("colorscheme")));
        QCOMPARE(t.oku(QStringLiteral("ColorScheme"), 0).toInt(), 2);
        QCOMPARE(t.oku(QStringLiteral("Enabled"), true).toBool(), false);

        hBar geri;
        Olaylar o(geri);
        geri.ozellikleriYukle(t);
        QCOMPARE(geri.Max(), 500);
        QCOMPARE(geri.LargeChange(), 40);
        QCOMPARE(geri.SmallChange(), 3);
        QCOMPARE(geri.Min(), 5);
        QCOMPARE(geri.Value(), 20);
        QCOMPARE(geri.ColorScheme(), 2);
        // Loading ColorScheme also sets the thumb colours, so they match those of the bar that
        // saved them.
        QCOMPARE(geri.alanlar().ThumbColors, h.alanlar().ThumbColors);
        QVERIFY(!geri.Enabled());
        QCOMPARE(o.degisim(), 2); // Min 5 pulls Value up, then the loaded 20 differs
    }

    // Rows give an entry name and value for the store, the property to read after loading, the
    // value expected, and how many messages loading raises.
    void yukleme_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QByteArray>("ozellik");
        QTest::addColumn<int>("okunan");
        QTest::addColumn<int>("mesaj");
        // Out-of-range values from the store are treated like the setters: they become 1, with one
        // message each. Lower-case "smallchange" is still found.
        QTest::newRow("LargeChange aralik disi") << "LargeChange" << QVariant(20000) << QByteArray("LargeChange") << 1
                                                << 1;
        QTest::newRow("SmallChange aralik disi") << "smallchange" << QVariant(-2) << QByteArray("SmallChange") << 1
                                                << 1;
        // A text that is not a number leaves Max at its default of 255. The numeric text "77"
        // under "MAX" is read as 77.
        QTest::newRow("okunamayan Max") << "Max" << QVariant(QStringLiteral("abc")) << QByteArray("Max") << 255 << 0;
        QTest::newRow("metin sayi") << "MAX" << QVariant(QStringLiteral("77")) << QByteArray("Max") << 77 << 0;
        // Unlike setColorScheme, loading keeps −1 as it is.
        QTest::newRow("sema -1 donusmez") << "ColorScheme" << QVariant(-1) << QByteArray("ColorScheme") << -1 << 0;
        // 2^40 does not fit in 32 bits, so Value stays at 0 and no message is raised.
        QTest::newRow("32 bite sigmayan") << "Value" << QVariant(qlonglong(1) << 40) << QByteArray("Value") << 0 << 0;
    }
    void yukleme()
    {
        QFETCH(QString, ad);
        QFETCH(QVariant, deger);
        QFETCH(QByteArray, ozellik);
        QFETCH(int, okunan);
        QFETCH(int, mesaj);
        test::KayitliEtkilesim etkilesim;
        OzellikTorbasi t;
        t.yaz(ad, deger, QVariant());
        vBar c;
        c.ozellikleriYukle(t);
        QCOMPARE(c.property(ozellik.constData()).toInt(), okunan);
        QCOMPARE(etkilesim.sorular.size(), mesaj);
    }

    // Loading Enabled false turns the bar off without the "Enabled" notification that setEnabled
    // raises in etkinlik.
    void etkinlikYuklenirkenBildirilmez()
    {
        OzellikTorbasi t;
        t.yaz(QStringLiteral("Enabled"), false, true);
        vBar c;
        QSignalSpy bildirim(&c, &KaydirmaCubugu::ozellikDegisti);
        c.ozellikleriYukle(t);
        QVERIFY(!c.Enabled());
        for (const QList<QVariant> &b : bildirim)
            QVERIFY(b.at(0).toString() != QStringLiteral("Enabled"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot of the class in order.
QTEST_MAIN(TstCubukOzellik)
#include "tst_cubukozellik.moc"
