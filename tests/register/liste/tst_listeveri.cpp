// The memory dataset of the list grid: cursor, append/edit/post, delete, emptying, the
// display switch and a fill of 100,000 rows.

#include "register/liste/listeizgara.h"
#include "register/liste/listetanimlari.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace kvz;

namespace {

// A small dataset of three fields, opened.
void kur(ListeVeri &v)
{
    // Field names are paired with lengths; "ad" has length 5, which ekleDuzenleOku exceeds on
    // purpose.
    v.alanlariTanimla({{QStringLiteral("id"), 20}, {QStringLiteral("ad"), 5}, {QStringLiteral("not"), 10}});
    v.ac();
}

void satirEkle(ListeVeri &v, const QString &id, const QString &ad)
{
    // Append, write and post: the posted row becomes the current row.
    v.ekle();
    v.alanYaz(QStringLiteral("id"), id);
    v.alanYaz(QStringLiteral("ad"), ad);
    v.kaydet();
}

// The ids of all rows, top to bottom.
QStringList idler(const ListeVeri &v)
{
    QStringList sonuc;
    for (int i = 0; i < v.kayitSayisi(); ++i)
        sonuc << v.hucre(i, v.alanNo(QStringLiteral("id")));
    return sonuc;
}

} // namespace

class TstListeVeri : public QObject {
    Q_OBJECT
private slots:
    void ekleDuzenleOku()
    {
        ListeVeri v;
        kur(v);
        QCOMPARE(v.kayitSayisi(), 0);
        // An empty dataset has no current row, shown as -1.
        QCOMPARE(v.gecerliSatir(), -1);
        QVERIFY(!v.duzenle()); // no row to edit
        QVERIFY(!v.alanYaz(QStringLiteral("ad"), QStringLiteral("x")));

        // Values longer than the field's length are kept whole.
        const QString uzun = QStringLiteral("Çağrı Şükrü İğdeli Öztürk");
        // The 25-character value goes into a field of length 5 and is read back whole.
        satirEkle(v, QStringLiteral("1"), uzun);
        satirEkle(v, QStringLiteral("2"), QStringLiteral("b"));
        QCOMPARE(v.kayitSayisi(), 2);
        QCOMPARE(v.gecerliSatir(), 1); // the appended row is current
        QCOMPARE(v.alan(QStringLiteral("id")), QStringLiteral("2"));
        QVERIFY(v.alan(QStringLiteral("not")).isEmpty()); // never set
        QVERIFY(v.ilk());
        QCOMPARE(v.alan(QStringLiteral("ad")), uzun);

        // duzenle puts the current row in edit state; kaydet posts it and returns to browse state.
        QVERIFY(v.duzenle());
        QCOMPARE(v.durum(), ListeVeri::Durum::Duzenle);
        QVERIFY(v.alanYaz(QStringLiteral("not"), QStringLiteral("düzeltildi")));
        // Writing an unknown field is refused, and the later edit still posts.
        QVERIFY(!v.alanYaz(QStringLiteral("yok"), QStringLiteral("x")));
        QVERIFY(v.kaydet());
        QCOMPARE(v.durum(), ListeVeri::Durum::Gozat);
        QCOMPARE(v.hucre(0, 2), QStringLiteral("düzeltildi"));
        QCOMPARE(v.hucre(1, 2), QString()); // the other row untouched
        QCOMPARE(v.alan(QStringLiteral("yok")), QString());
        // A row or field number out of range reads as an empty string.
        QCOMPARE(v.hucre(5, 0), QString());
        QCOMPARE(v.hucre(0, -1), QString());
    }

    // Values rewritten shorter, longer and very long, and rows deleted, while the text
    // left behind is squeezed out: every other value stays as written.
    void yenidenYazma()
    {
        ListeVeri v;
        kur(v);
        for (int i = 0; i < 4; ++i)
            satirEkle(v, QString::number(i), QStringLiteral("ad %1").arg(i));
        v.satiraGit(1);
        // Values are written on a browsed row without duzenle and read back at once, shorter,
        // longer and then empty.
        v.alanYaz(QStringLiteral("ad"), QStringLiteral("x"));
        QCOMPARE(v.alan(QStringLiteral("ad")), QStringLiteral("x"));
        v.alanYaz(QStringLiteral("ad"), QStringLiteral("Ilıca Şehir Hastanesi"));
        QCOMPARE(v.alan(QStringLiteral("ad")), QStringLiteral("Ilıca Şehir Hastanesi"));
        v.alanYaz(QStringLiteral("ad"), QString());
        QCOMPARE(v.alan(QStringLiteral("ad")), QString());
        // Four rounds write 400,000 and more characters to row 2 and 300,000 to row 3, each round
        // with a new character, leaving earlier text behind to be squeezed out.
        for (int tur = 0; tur < 4; ++tur) {
            v.satiraGit(2);
            v.alanYaz(QStringLiteral("not"), QString(400000 + tur, QChar(u'ğ' + tur)));
            v.satiraGit(3);
            v.alanYaz(QStringLiteral("not"), QString(300000, QChar(u'a' + tur)));
        }
        v.satiraGit(2);
        QVERIFY(v.sil());
        QCOMPARE(idler(v), QStringList({"0", "1", "3"}));
        QCOMPARE(v.hucre(0, 1), QStringLiteral("ad 0"));
        // Row 1's "ad" was emptied above.
        QCOMPARE(v.hucre(1, 1), QString());
        QCOMPARE(v.hucre(2, 1), QStringLiteral("ad 3"));
        // The former row 3 now sits at index 2 and keeps the last round's text: 'a' + 3, that is
        // 'd'.
        QCOMPARE(v.hucre(2, 2), QString(300000, QChar(u'd')));
        v.satiraGit(2);
        // Index 2 is now the last row, id "3".
        QVERIFY(v.sil());
        QCOMPARE(idler(v), QStringList({"0", "1"}));
        QCOMPARE(v.hucre(0, 1), QStringLiteral("ad 0"));
    }

    void gezinme()
    {
        ListeVeri v;
        kur(v);
        // On an empty dataset both moves fail.
        QVERIFY(!v.ilk());
        QVERIFY(!v.sonraki());
        for (int i = 1; i <= 3; ++i)
            satirEkle(v, QString::number(i), {});
        QVERIFY(v.ilk());
        QStringList gezilen;
        for (int i = 0; i < v.kayitSayisi(); ++i) {
            gezilen << v.alan(QStringLiteral("id"));
            // The return value is ignored here; after the last row sonraki fails.
            v.sonraki();
        }
        QCOMPARE(gezilen, QStringList({"1", "2", "3"}));
        // Past the last row the cursor stays on it.
        QVERIFY(!v.sonraki());
        QCOMPARE(v.alan(QStringLiteral("id")), QStringLiteral("3"));
    }

    void anahtaraGit()
    {
        ListeVeri v;
        kur(v);
        // On an empty dataset no key is found.
        QVERIFY(!v.anahtaraGit(QStringLiteral("1")));
        for (int i = 1; i <= 4; ++i)
            satirEkle(v, QString::number(i * 10), QStringLiteral("ad%1").arg(i));
        // Keys are looked up in "id": 20 is row 1 and 40 is row 3.
        QVERIFY(v.anahtaraGit(QStringLiteral("20")));
        QCOMPARE(v.gecerliSatir(), 1);
        QCOMPARE(v.alan(QStringLiteral("ad")), QStringLiteral("ad2"));
        QVERIFY(v.anahtaraGit(QStringLiteral("40")));
        QCOMPARE(v.gecerliSatir(), 3);
        // An unknown key leaves the cursor where it was.
        QVERIFY(!v.anahtaraGit(QStringLiteral("2")));
        // "2" does not match "20", so only whole values match.
        QCOMPARE(v.gecerliSatir(), 3);
    }

    void sil_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QStringList>("kalan");
        QTest::addColumn<QString>("sonrakiGecerli");
        // After a delete the next row becomes current; deleting the last row makes the new last
        // row current.
        QTest::newRow("ilk") << 0 << QStringList{"2", "3", "4"} << "2";
        QTest::newRow("orta") << 1 << QStringList{"1", "3", "4"} << "3";
        QTest::newRow("son") << 3 << QStringList{"1", "2", "3"} << "3";
    }
    void sil()
    {
        QFETCH(int, satir);
        QFETCH(QStringList, kalan);
        QFETCH(QString, sonrakiGecerli);
        ListeIzgara izgara; // with a view attached, as in the program
        ListeVeri &v = izgara.veri();
        kur(v);
        for (int i = 1; i <= 4; ++i)
            satirEkle(v, QString::number(i), {});
        QVERIFY(v.satiraGit(satir));
        QVERIFY(v.sil());
        QCOMPARE(idler(v), kalan);
        QCOMPARE(v.alan(QStringLiteral("id")), sonrakiGecerli);
        // The grid's current row follows the dataset cursor after the delete.
        QCOMPARE(izgara.currentIndex().row(), v.gecerliSatir());
    }

    void sonSatiriSilmek()
    {
        ListeVeri v;
        kur(v);
        satirEkle(v, QStringLiteral("1"), {});
        // Deleting the only row leaves no current row; a second delete is refused and reading
        // gives an empty string.
        QVERIFY(v.sil());
        QCOMPARE(v.kayitSayisi(), 0);
        QCOMPARE(v.gecerliSatir(), -1);
        QVERIFY(!v.sil());
        QCOMPARE(v.alan(QStringLiteral("id")), QString());
    }

    void kapaliVeri()
    {
        ListeVeri v;
        // Opening fails until fields are defined.
        QVERIFY(!v.ac()); // no fields yet
        kur(v);
        satirEkle(v, QStringLiteral("1"), {});
        v.kapat();
        // Closing drops the rows; appending and posting are refused until the dataset is opened
        // again.
        QVERIFY(!v.acik());
        QCOMPARE(v.kayitSayisi(), 0);
        QVERIFY(!v.ekle());
        QVERIFY(!v.kaydet());
        // Reopening keeps the fields defined before closing.
        QVERIFY(v.ac());
        QVERIFY(v.ekle());
    }

    void gridtemizle500()
    {
        ListeIzgara izgara;
        gelenListesiniKur(&izgara);
        ListeVeri &v = izgara.veri();
        for (int i = 0; i < 500; ++i) {
            v.ekle();
            v.alanYaz(QStringLiteral("id"), QString::number(i));
            v.kaydet();
        }
        QCOMPARE(izgara.model()->rowCount(), 500);
        // gridtemizle empties the rows in both dataset and model but leaves the dataset open with
        // its fields, so appending works at once.
        gridtemizle(&izgara);
        QCOMPARE(v.kayitSayisi(), 0);
        QCOMPARE(izgara.model()->rowCount(), 0);
        QVERIFY(v.acik());
        QVERIFY(v.ekle());
        QVERIFY(v.alanYaz(QStringLiteral("kayitno"), QStringLiteral("7")));
        QVERIFY(v.kaydet());
        QCOMPARE(v.kayitSayisi(), 1);
        // A null grid is accepted and does nothing.
        gridtemizle(nullptr); // nothing to empty
    }

    // While the display is off the views hear nothing; on again they see every row once.
    void goruntuKapaliyken()
    {
        ListeIzgara izgara;
        ListeVeri &v = izgara.veri();
        kur(v);
        satirEkle(v, QStringLiteral("0"), {});
        QSignalSpy eklenen(&v, &QAbstractItemModel::rowsInserted);
        QSignalSpy degisen(&v, &QAbstractItemModel::dataChanged);
        QSignalSpy sifirlanan(&v, &QAbstractItemModel::modelReset);
        // Closes nest: each close needs its own open before the display comes back.
        v.goruntuyuKapat();
        v.goruntuyuKapat(); // nested
        QVERIFY(!izgara.updatesEnabled());
        gridtemizle(&izgara);
        for (int i = 1; i <= 50; ++i)
            satirEkle(v, QString::number(i), QStringLiteral("ad"));
        v.ilk();
        // The first open only undoes the inner close; the display stays off and no reset is sent.
        v.goruntuyuAc();
        QCOMPARE(sifirlanan.count(), 0);
        QVERIFY(v.goruntuKapali());
        // The outer open sends one model reset in place of per-row inserts or changes, and views
        // see the 50 rows.
        v.goruntuyuAc();
        v.goruntuyuAc(); // one too many does no harm
        QVERIFY(izgara.updatesEnabled());
        QCOMPARE(eklenen.count(), 0);
        QCOMPARE(degisen.count(), 0);
        QCOMPARE(sifirlanan.count(), 1);
        QCOMPARE(izgara.model()->rowCount(), 50);
        QCOMPARE(izgara.currentIndex().row(), 0);
        // gridtemizle dropped row "0", so the last of the 50 rows is id "50" in field 0.
        QCOMPARE(izgara.model()->index(49, 0).data().toString(), QStringLiteral("50"));
    }

    // The grid's current row and the dataset's cursor are one.
    void imlecVeGorunum()
    {
        ListeIzgara izgara;
        gelenListesiniKur(&izgara);
        izgara.resize(900, 400);
        izgara.show();
        QVERIFY(QTest::qWaitForWindowExposed(&izgara));
        ListeVeri &v = izgara.veri();
        for (int i = 0; i < 5; ++i) {
            v.ekle();
            v.alanYaz(QStringLiteral("kayitno"), QString::number(i + 1));
            v.kaydet();
        }
        // Each append makes its row current, so after five rows the grid is on row 4.
        QCOMPARE(izgara.currentIndex().row(), 4);
        v.ilk();
        QCOMPARE(izgara.currentIndex().row(), 0);
        const QRect hucre = izgara.visualRect(izgara.model()->index(2, v.alanNo(QStringLiteral("kayitno"))));
        QTest::mouseClick(izgara.viewport(), Qt::LeftButton, {}, hucre.center());
        // A click on a cell moves the dataset cursor to that row.
        QCOMPARE(v.gecerliSatir(), 2);
        QCOMPARE(v.alan(QStringLiteral("kayitno")), QStringLiteral("3"));
        QTest::keyClick(&izgara, Qt::Key_Down);
        // Down arrow moves both to the fourth row.
        QCOMPARE(v.alan(QStringLiteral("kayitno")), QStringLiteral("4"));
    }

    // A view keeps the rows as they stood, and the texts it gave stay readable, whatever
    // the dataset does next: values written over in place or moved, rows deleted, rows
    // appended until the blocks move, the list closed or given new fields. Meanwhile the
    // dataset goes on with its own rows.
    void goruntu_data()
    {
        // Each row picks a case of the switch in goruntu.
        QTest::addColumn<int>("islem");
        QTest::newRow("overwritten in place") << 0;
        QTest::newRow("longer value") << 1;
        QTest::newRow("row deleted") << 2;
        QTest::newRow("rows appended") << 3;
        QTest::newRow("closed") << 4;
        QTest::newRow("new fields") << 5;
        QTest::newRow("squeezed") << 6;
    }
    void goruntu()
    {
        QFETCH(int, islem);
        ListeVeri v;
        kur(v);
        satirEkle(v, QStringLiteral("1"), QStringLiteral("Çiğdem"));
        satirEkle(v, QStringLiteral("2"), QStringLiteral("Şükrü"));
        // The view is taken with two rows; "ad" is a QStringView into its text that must stay
        // valid after every case.
        const ListeGoruntusu g = v.goruntu();
        QCOMPARE(g.satirSayisi(), 2);
        QCOMPARE(g.alanSayisi(), 3);
        const QStringView ad = g.hucreMetni(0, 1);
        QCOMPARE(ad, u"Çiğdem");
        v.ilk();
        switch (islem) {
        case 0:
            v.alanYaz(QStringLiteral("ad"), QStringLiteral("Ayşe"));
            QCOMPARE(v.alan(QStringLiteral("ad")), QStringLiteral("Ayşe"));
            break;
        case 1:
            v.alanYaz(QStringLiteral("ad"), QStringLiteral("Gülşen Öztürk"));
            QCOMPARE(v.alan(QStringLiteral("ad")), QStringLiteral("Gülşen Öztürk"));
            break;
        case 2:
            v.sil();
            QCOMPARE(idler(v), QStringList({"2"}));
            break;
        case 3:
            for (int i = 3; i < 20000; ++i)
                satirEkle(v, QString::number(i), QStringLiteral("Iğdır İlçe %1").arg(i));
            // Rows 3 to 19,999 join the two first rows: 19,999 in all.
            QCOMPARE(v.kayitSayisi(), 19999);
            break;
        case 4:
            v.kapat();
            QCOMPARE(v.kayitSayisi(), 0);
            break;
        case 5:
            v.alanlariTanimla({{QStringLiteral("id"), 20}});
            v.ac();
            satirEkle(v, QStringLiteral("9"), QString());
            QCOMPARE(idler(v), QStringList({"9"}));
            break;
        case 6:
            // Over 1 MiB of text written over, so that the block is squeezed.
            for (int i = 0; i < 300; ++i)
                v.alanYaz(QStringLiteral("not"), QString(4000 + i, u'ş'));
            // 300 writes of 4,000 to 4,299 characters, about 1.24 million characters in all; the
            // last write leaves 4,299.
            QCOMPARE(v.alan(QStringLiteral("not")).size(), 4299);
            break;
        }
        QCOMPARE(ad, u"Çiğdem");
        QCOMPARE(g.satirSayisi(), 2);
        QCOMPARE(g.hucreMetni(0, 0), u"1");
        QCOMPARE(g.hucreMetni(1, 1), u"Şükrü");
        QVERIFY(g.hucreMetni(0, 2).isEmpty());
        // Row 2 and field 3 are past the view's end and read as empty.
        QVERIFY(g.hucreMetni(2, 0).isEmpty());
        QVERIFY(g.hucreMetni(0, 3).isEmpty());
    }

    // A view read on another thread while the dataset is filled anew and changed on this
    // one, as a list is saved in the background while the window goes on.
    void goruntuBaskaIsParcacigi()
    {
        ListeVeri v;
        kur(v);
        for (int i = 0; i < 2000; ++i)
            satirEkle(v, QString::number(i), QStringLiteral("Ağrı %1").arg(i));
        // The view holds 2,000 rows, each "ad" being "Ağrı" and its row number.
        const ListeGoruntusu g = v.goruntu();
        std::atomic<bool> dur = false;
        std::atomic<int> hata = 0;
        // The reader thread compares every row with its value at view time and counts mismatches
        // in an atomic until dur is set.
        std::thread okuyucu([&] {
            while (!dur) {
                for (int i = 0; i < g.satirSayisi(); ++i) {
                    if (g.hucreMetni(i, 1) != QStringLiteral("Ağrı %1").arg(i))
                        ++hata;
                }
            }
        });
        // Five rounds on this thread overwrite the first 500 names, append 5,000 rows, then close
        // and reopen the dataset.
        for (int tur = 0; tur < 5; ++tur) {
            v.ilk();
            for (int i = 0; i < 500; ++i) {
                v.alanYaz(QStringLiteral("ad"), QStringLiteral("Değişti"));
                v.sonraki();
            }
            for (int i = 0; i < 5000; ++i)
                satirEkle(v, QString::number(i), QStringLiteral("Yeni satır %1").arg(i));
            v.kapat();
            v.ac();
        }
        dur = true;
        okuyucu.join();
        // Not one mismatch may be seen.
        QCOMPARE(hata.load(), 0);
    }

    // 100,000 rows of thirteen fields with the display off, as a search fills a list.
    void yuzBinSatir()
    {
        ListeIzgara izgara;
        gidenListesiniKur(&izgara);
        ListeVeri &v = izgara.veri();
        // The outgoing list defines 14 fields; "gid" is skipped, leaving 13 to write.
        QCOMPARE(v.alanSayisi(), 14);
        QStringList alanlar;
        for (const ListeAlani &a : v.alanlar()) {
            if (a.ad != QLatin1String("gid"))
                alanlar << a.ad;
        }
        QCOMPARE(alanlar.size(), 13);
        const QString gyer = QStringLiteral("Gümüşhane İl Özel İdaresi Çağrı Şubesi");
        QElapsedTimer sure;
        sure.start();
        gridtemizle(&izgara);
        // The display is off for the fill and on once after it, so the grid gets one reset instead
        // of 100,000 inserts.
        v.goruntuyuKapat();
        for (int satir = 0; satir < 100000; ++satir) {
            v.ekle();
            const QString no = QString::number(satir);
            for (const QString &alan : alanlar)
                v.alanYaz(alan, alan == QLatin1String("gyer") ? gyer : no);
            v.kaydet();
        }
        v.goruntuyuAc();
        v.ilk();
        const qint64 ms = sure.elapsed();
        qInfo("100000 rows of 13 fields: %lld ms", ms);
        QCOMPARE(v.kayitSayisi(), 100000);
        QCOMPARE(izgara.model()->rowCount(), 100000);
        QCOMPARE(v.hucre(99999, v.alanNo(QStringLiteral("id"))), QStringLiteral("99999"));
        QCOMPARE(v.hucre(54321, v.alanNo(QStringLiteral("gyer"))), gyer);
        // ilk after the fill makes row 0 current in the grid too.
        QCOMPARE(izgara.currentIndex().row(), 0);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
        // The 1,000 ms limit is checked only when NDEBUG is set and AddressSanitizer is off.
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
#endif
    }
};

QTEST_MAIN(TstListeVeri)
#include "tst_listeveri.moc"
