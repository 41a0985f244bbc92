// The two register lists on the grid: designed columns and bands, bands following the
// columns, layout files, the column chooser, the grid's events and the printable view.

#include "register/liste/izgarakaynagi.h"
#include "register/liste/listeizgara.h"
#include "register/liste/listetanimlari.h"
#include "register/liste/sutunsecici.h"

#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kvz;

namespace {

// Band captions of the band cells from left to right, with the captions of their columns.
QStringList bantDizilimi(const ListeIzgara &izgara)
{
    const BantBasligi *b = izgara.bantBasligi();
    QStringList sonuc;
    for (const BantBasligi::BantHucresi &h : b->bantHucreleri()) {
        QStringList sutunlar;
        // Band cells hold visual positions, inclusive at both ends, so each position goes through
        // logicalIndex before its hidden state and caption are read; hidden columns drop out of
        // the text without splitting the cell.
        for (int g = h.ilkGorsel; g <= h.sonGorsel; ++g) {
            if (!b->isSectionHidden(b->logicalIndex(g)))
                sutunlar << izgara.model()->headerData(b->logicalIndex(g), Qt::Horizontal).toString();
        }
        // h.bant indexes bantlar(), so a band split in two by a moved column yields two entries
        // with the same caption, as bantlarSutunlariIzler expects.
        sonuc << izgara.bantlar().at(h.bant) + QLatin1String(": ") + sutunlar.join(QLatin1String(", "));
    }
    return sonuc;
}

// Captions in the order of the given column numbers; fed from gorunenSutunlar() this gives the
// on-screen order of the visible columns.
QStringList basliklar(const ListeIzgara &izgara, const QList<int> &sutunlar)
{
    QStringList sonuc;
    for (int s : sutunlar)
        sonuc << izgara.sutunBasligi(s);
    return sonuc;
}

QStringList tumBasliklar(const ListeIzgara &izgara)
{
    // Every column, hidden ones included, by column number; moving or hiding columns leaves this
    // result unchanged, which duzenGidipGelir relies on.
    QList<int> hepsi;
    for (int s = 0; s < izgara.sutunSayisi(); ++s)
        hepsi << s;
    return basliklar(izgara, hepsi);
}

void dosyaYaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    // QVERIFY returns only from this helper, so a failed open records a failure but the calling
    // test goes on to load whatever is at the path.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

// A layout other than the designed one: "Açıklama" first, "Geliş Tarihi" hidden.
void duzeniDegistir(ListeIzgara &izgara)
{
    // sutunuTasi takes a column number and a visual position, and column numbers stay fixed when
    // columns move, so looking them up by field name before each call is enough.
    izgara.sutunuTasi(izgara.sutunNo(QStringLiteral("ack")), 0);
    izgara.sutunGorunurAyarla(izgara.sutunNo(QStringLiteral("gtarih")), false);
}

} // namespace

class TstListeIzgara : public QObject {
    Q_OBJECT
private slots:
    void tasarim_data()
    {
        QTest::addColumn<bool>("giden");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("bantlar");
        QTest::addColumn<QList<int>>("genislikler");
        // Captions and widths pair up by position: GELDİĞİ YER is 200 wide, ÇIKIŞ 64; the band
        // strings use the "band: captions" form that bantDizilimi builds.
        QTest::newRow("l1") << false
                            << QStringList{"KAYIT NO", "EVRAK NO", "GELDİĞİ YER", "GELİŞ TARİHİ",
                                           "GEÇERLİLİK TARİHİ", "U-NET NO", "BELGE TÜRÜ", "AÇIKLAMA",
                                           "İŞLEM YAPAN PER.", "ÇIKIŞ"}
                            << QStringList{"Giriş Bilgileri: KAYIT NO, EVRAK NO",
                                           "Evrak Bilgileri: GELDİĞİ YER, GELİŞ TARİHİ, GEÇERLİLİK TARİHİ, "
                                           "U-NET NO, BELGE TÜRÜ, AÇIKLAMA",
                                           "Personel: İŞLEM YAPAN PER.", "Durum: ÇIKIŞ"}
                            << QList<int>{100, 100, 200, 100, 120, 100, 100, 120, 130, 64};
        QTest::newRow("l2") << true
                            << QStringList{"GİRİŞ KAYIT NO", "GİRİŞ EVRAK NO", "ÇIKIŞ KAYIT NO", "ÇIKIŞ EVRAK NO",
                                           "GİDECEĞİ YER", "ÇIKIŞ TARİHİ", "GEÇERLİLİK TARİHİ", "UNET NO",
                                           "BELGE TÜRÜ", "AÇIKLAMA", "İŞLEM YAPAN PER."}
                            << QStringList{"Giriş Bilgileri: GİRİŞ KAYIT NO, GİRİŞ EVRAK NO",
                                           "Çıkış Bilgileri: ÇIKIŞ KAYIT NO, ÇIKIŞ EVRAK NO",
                                           "Evrak Bilgileri: GİDECEĞİ YER, ÇIKIŞ TARİHİ, GEÇERLİLİK TARİHİ, "
                                           "UNET NO, BELGE TÜRÜ, AÇIKLAMA",
                                           "Personel: İŞLEM YAPAN PER."}
                            << QList<int>{100, 100, 100, 100, 200, 100, 120, 100, 100, 120, 130};
    }
    void tasarim()
    {
        QFETCH(bool, giden);
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, bantlar);
        QFETCH(QList<int>, genislikler);
        ListeIzgara izgara;
        // Each row builds its designed list on a fresh grid, so nothing is carried over between
        // the two cases.
        giden ? gidenListesiniKur(&izgara) : gelenListesiniKur(&izgara);
        // The builder leaves the dataset already open, with "id" as its key field.
        QVERIFY(izgara.veri().acik());
        QCOMPARE(izgara.veri().anahtarAlani(), QStringLiteral("id"));
        QCOMPARE(::basliklar(izgara, izgara.gorunenSutunlar()), basliklar);
        QCOMPARE(bantDizilimi(izgara), bantlar);
        QList<int> g;
        for (int s : izgara.gorunenSutunlar())
            g << izgara.sutunGenisligi(s);
        QCOMPARE(g, genislikler);
        // Key, status and link fields are held but have no column.
        for (const char *alan : {"id", "durum", "gid"})
            QCOMPARE(izgara.sutunNo(QLatin1String(alan)), -1);
        // sutunAlani turns a column number back into the field name that sutunNo was given.
        QCOMPARE(izgara.sutunAlani(izgara.sutunNo(QStringLiteral("bturu"))), QStringLiteral("bturu"));
        // The header has a band row above the caption row.
        const BantBasligi *b = izgara.bantBasligi();
        QVERIFY(b->bantYuksekligi() > 0);
        // The header's height is exactly two band heights: one band row above one caption row of
        // the same height.
        QCOMPARE(b->sizeHint().height(), 2 * b->bantYuksekligi());
    }

    void bantlarSutunlariIzler()
    {
        ListeIzgara izgara;
        gelenListesiniKur(&izgara);
        // A column moved into another band splits it; the band it left closes up.
        izgara.sutunuTasi(izgara.sutunNo(QStringLiteral("per")), 4);
        // Moving "per" to visual position 4 places it between GELİŞ TARİHİ (3) and GEÇERLİLİK
        // TARİHİ, so Evrak Bilgileri becomes two cells with Personel in between.
        QCOMPARE(bantDizilimi(izgara),
                 QStringList({"Giriş Bilgileri: KAYIT NO, EVRAK NO",
                              "Evrak Bilgileri: GELDİĞİ YER, GELİŞ TARİHİ",
                              "Personel: İŞLEM YAPAN PER.",
                              "Evrak Bilgileri: GEÇERLİLİK TARİHİ, U-NET NO, BELGE TÜRÜ, AÇIKLAMA", "Durum: ÇIKIŞ"}));
        // Moved back, the band is whole again; a hidden column between two of its band
        // leaves the band whole.
        izgara.sutunuTasi(izgara.sutunNo(QStringLiteral("per")), 8);
        // After the move back to position 8, the Evrak Bilgileri columns fill positions 2 to 7
        // again; U-NET NO is then hidden inside that range.
        izgara.sutunGorunurAyarla(izgara.sutunNo(QStringLiteral("vnetno")), false);
        QCOMPARE(bantDizilimi(izgara),
                 QStringList({"Giriş Bilgileri: KAYIT NO, EVRAK NO",
                              "Evrak Bilgileri: GELDİĞİ YER, GELİŞ TARİHİ, GEÇERLİLİK TARİHİ, BELGE TÜRÜ, AÇIKLAMA",
                              "Personel: İŞLEM YAPAN PER.", "Durum: ÇIKIŞ"}));
        // A band whose columns are all hidden disappears.
        izgara.sutunGorunurAyarla(izgara.sutunNo(QStringLiteral("kayitno")), false);
        // Hiding KAYIT NO and EVRAK NO empties Giriş Bilgileri, and hiding ÇIKIŞ empties Durum, so
        // only two cells are left.
        izgara.sutunGorunurAyarla(izgara.sutunNo(QStringLiteral("evrakno")), false);
        izgara.sutunGorunurAyarla(izgara.sutunNo(QStringLiteral("cikis")), false);
        QCOMPARE(bantDizilimi(izgara),
                 QStringList({"Evrak Bilgileri: GELDİĞİ YER, GELİŞ TARİHİ, GEÇERLİLİK TARİHİ, BELGE TÜRÜ, AÇIKLAMA",
                              "Personel: İŞLEM YAPAN PER."}));
        // Resizing keeps the band cell as wide as its columns together.
        izgara.sutunGenisligiAyarla(izgara.sutunNo(QStringLiteral("gyer")), 333);
        const BantBasligi *b = izgara.bantBasligi();
        // With Giriş Bilgileri gone, the first cell is Evrak Bilgileri.
        const BantBasligi::BantHucresi evrak = b->bantHucreleri().first();
        int toplam = 0;
        for (int g = evrak.ilkGorsel; g <= evrak.sonGorsel; ++g)
            toplam += b->sectionSize(b->logicalIndex(g));
        // Hidden U-NET NO adds nothing to the sum, so the total is 333 for GELDİĞİ YER plus the
        // designed 100, 120, 100 and 120 of the other visible columns: 773.
        QCOMPARE(toplam, 333 + 100 + 120 + 100 + 120);
        // A hidden column comes back with its width.
        izgara.sutunGorunurAyarla(izgara.sutunNo(QStringLiteral("vnetno")), true);
        // Header sections follow the dataset's field numbers, not column numbers, so the section
        // is found with alanNo; the designed 100 comes back after showing.
        QCOMPARE(b->sectionSize(izgara.veri().alanNo(QStringLiteral("vnetno"))), 100);
    }

    void duzenGidipGelir()
    {
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QLatin1String(gelenDuzenDosyasi));
        ListeIzgara once;
        gelenListesiniKur(&once);
        duzeniDegistir(once);
        // A width set while the column is hidden must survive the save and load; it is checked as
        // 77 once the column is shown again.
        once.sutunGenisligiAyarla(once.sutunNo(QStringLiteral("gtarih")), 77); // while hidden
        once.sutunGenisligiAyarla(once.sutunNo(QStringLiteral("gyer")), 260);
        QVERIFY(once.duzeniKaydet(yol));
        // Saving leaves only the named file in the folder, with no side files.
        QCOMPARE(QDir(dizin.path()).entryList(QDir::Files), QStringList{QLatin1String(gelenDuzenDosyasi)});
        QVERIFY(once.duzeniKaydet(yol)); // overwrites

        ListeIzgara sonra;
        gelenListesiniKur(&sonra);
        // A fresh grid of the same list takes the saved order, visibility and widths from the
        // file.
        QVERIFY(sonra.duzeniYukle(yol));
        QCOMPARE(basliklar(sonra, sonra.gorunenSutunlar()), basliklar(once, once.gorunenSutunlar()));
        QCOMPARE(sonra.gorunenSutunlar().first(), sonra.sutunNo(QStringLiteral("ack")));
        QVERIFY(!sonra.sutunGorunur(sonra.sutunNo(QStringLiteral("gtarih"))));
        QCOMPARE(sonra.sutunGenisligi(sonra.sutunNo(QStringLiteral("gyer"))), 260);
        sonra.sutunGorunurAyarla(sonra.sutunNo(QStringLiteral("gtarih")), true);
        QCOMPARE(sonra.sutunGenisligi(sonra.sutunNo(QStringLiteral("gtarih"))), 77);
        // Captions and the column order by position stay as designed.
        QCOMPARE(tumBasliklar(sonra), tumBasliklar(once));
    }

    void bozukDuzen_data()
    {
        QTest::addColumn<QByteArray>("icerik"); // empty: no file
        ListeIzgara l1;
        gelenListesiniKur(&l1);
        // The grid's layout text has one line per column of the form field, tab, visible flag,
        // tab, width (for example "kayitno\t1\t100") under a "DUZENI\t1" heading; the rows below
        // corrupt one part of it at a time.
        const QByteArray gecerli = l1.duzenMetni();
        ListeIzgara l2;
        gidenListesiniKur(&l2);
        QByteArray tasinmis = gecerli; // a valid first line swapped in before a bad one
        // Swapping in a valid but different line ahead of the bad last line means a loader that
        // applied lines while reading would already have moved and hidden EVRAK NO before failing;
        // the test expects no trace of that.
        tasinmis.replace("kayitno\t1\t100\nevrakno\t1\t100", "evrakno\t0\t300\nkayitno\t1\t100");

        // The rows cover no file, no columns, another format, binary bytes, the other list's
        // layout, a column dropped, a column twice, an unknown field, a non-numeric or overflowing
        // width, a visible flag of 2, a cut file, another format number and bytes that are not
        // valid UTF-8.
        QTest::newRow("dosya yok") << QByteArray();
        QTest::newRow("boş") << QByteArray("\n");
        QTest::newRow("başka program") << QByteArray("[Layout]\nColumns=10\n");
        QTest::newRow("ikili") << QByteArray("\x00\x01\xff\xfe KVZ", 8);
        QTest::newRow("öbür liste") << l2.duzenMetni();
        QTest::newRow("eksik sütun") << QByteArray(gecerli).replace("cikis\t1\t64\n", "");
        QTest::newRow("iki kez") << QByteArray(gecerli).replace("cikis\t1\t64", "kayitno\t1\t64");
        QTest::newRow("fazla alan") << QByteArray(gecerli) + "sec\t1\t10\n";
        QTest::newRow("genişlik yazı") << QByteArray(gecerli).replace("gyer\t1\t200", "gyer\t1\tgeniş");
        QTest::newRow("genişlik taşan") << QByteArray(gecerli).replace("gyer\t1\t200", "gyer\t1\t99999999999999999999");
        QTest::newRow("görünür 2") << QByteArray(gecerli).replace("gyer\t1\t200", "gyer\t2\t200");
        QTest::newRow("kesik") << gecerli.left(gecerli.size() / 2);
        QTest::newRow("sürüm") << QByteArray(gecerli).replace("DUZENI\t1", "DUZENI\t2");
        QTest::newRow("utf8 değil") << QByteArray(gecerli).replace("gyer", "gy\xe9r");
        QTest::newRow("sonda bozuk") << tasinmis.replace("cikis\t1\t64", "cikis\t1");
    }
    void bozukDuzen()
    {
        QFETCH(QByteArray, icerik);
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QLatin1String(gelenDuzenDosyasi));
        // An empty row writes nothing, so the path does not exist at all.
        if (!icerik.isEmpty())
            dosyaYaz(yol, icerik);
        ListeIzgara izgara;
        gelenListesiniKur(&izgara);
        const QByteArray tasarim = izgara.duzenMetni();
        // Each bad file is refused as a whole: the load reports failure, the layout text is byte
        // for byte the designed one, and all 10 designed columns stay visible.
        QVERIFY(!izgara.duzeniYukle(yol));
        QCOMPARE(izgara.duzenMetni(), tasarim);
        QCOMPARE(izgara.gorunenSutunlar().size(), 10);
    }

    // A width out of range is brought into it; the file and every other column's state stay.
    void genislikSinirlanir_data()
    {
        QTest::addColumn<QByteArray>("genislik");
        QTest::addColumn<int>("beklenen"); // 1: the narrowest the grid draws
        // Widths above 5000 are brought down to 5000; zero and negative widths are brought up to
        // the narrowest width the grid keeps.
        QTest::newRow("6000") << QByteArray("6000") << 5000;
        QTest::newRow("dev") << QByteArray("99999999999") << 5000;
        QTest::newRow("sıfır") << QByteArray("0") << 1;
        QTest::newRow("eksi") << QByteArray("-20") << 1;
    }
    void genislikSinirlanir()
    {
        QFETCH(QByteArray, genislik);
        QFETCH(int, beklenen);
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QLatin1String(gelenDuzenDosyasi));
        ListeIzgara once;
        gelenListesiniKur(&once);
        duzeniDegistir(once);
        // The moved "ack", the hidden "gtarih" and EVRAK NO at 321 show that clamping one width
        // does not cause the rest of the file to be dropped.
        once.sutunGenisligiAyarla(once.sutunNo(QStringLiteral("evrakno")), 321);
        QByteArray metin = once.duzenMetni();
        // The replacement below only works if this exact line is present; otherwise the file would
        // still carry the designed 200.
        QVERIFY(metin.contains("gyer\t1\t200\n"));
        dosyaYaz(yol, metin.replace("gyer\t1\t200\n", "gyer\t1\t" + genislik + "\n"));

        ListeIzgara sonra;
        gelenListesiniKur(&sonra);
        // The narrowest width is read from the grid rather than assumed: "gyer" is set to 1, its
        // kept width is read back, and 200 is restored so that only the load changes it.
        if (beklenen == 1) {
            sonra.sutunGenisligiAyarla(sonra.sutunNo(QStringLiteral("gyer")), 1);
            beklenen = sonra.sutunGenisligi(sonra.sutunNo(QStringLiteral("gyer")));
            sonra.sutunGenisligiAyarla(sonra.sutunNo(QStringLiteral("gyer")), 200);
        }
        QVERIFY(sonra.duzeniYukle(yol));
        QCOMPARE(sonra.sutunGenisligi(sonra.sutunNo(QStringLiteral("gyer"))), beklenen);
        QCOMPARE(sonra.gorunenSutunlar().first(), sonra.sutunNo(QStringLiteral("ack")));
        QVERIFY(!sonra.sutunGorunur(sonra.sutunNo(QStringLiteral("gtarih"))));
        QCOMPARE(sonra.sutunGenisligi(sonra.sutunNo(QStringLiteral("evrakno"))), 321);
    }

    // A FIFO or a device in place of the layout file: the designed layout, at once.
    void duzDosyaOlmayanDuzen()
    {
        QTemporaryDir dizin;
        const QString fifo = dizin.filePath(QLatin1String(gelenDuzenDosyasi));
        // A named pipe with mode 0600 takes the place of the layout file; like /dev/zero and
        // /dev/null it is not a regular file, and each is expected to be refused with the layout
        // unchanged.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        for (const QString &yol : {fifo, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
            ListeIzgara izgara;
            gelenListesiniKur(&izgara);
            const QByteArray tasarim = izgara.duzenMetni();
            QVERIFY(!izgara.duzeniYukle(yol));
            QCOMPARE(izgara.duzenMetni(), tasarim);
        }
    }

    void duzenYazilamaz()
    {
        ListeIzgara izgara;
        gelenListesiniKur(&izgara);
        // A save into a folder that does not exist reports failure.
        QVERIFY(!izgara.duzeniKaydet(QStringLiteral("/nonexistent-folder/l1ayar.kvz")));
    }

    // Each opening builds the chooser afresh: one item per column, in column order.
    void sutunSecici()
    {
        ListeIzgara izgara;
        gidenListesiniKur(&izgara);
        QMenu menu;
        // The menu is filled twice; the item count still equals the column count, so a fill
        // replaces the earlier items.
        sutunSeciciyiDoldur(&menu, &izgara);
        sutunSeciciyiDoldur(&menu, &izgara);
        QList<QAction *> ogeler = menu.actions();
        QCOMPARE(ogeler.size(), izgara.sutunSayisi());
        QStringList yazilar;
        for (QAction *a : ogeler) {
            yazilar << a->text();
            QVERIFY(a->isCheckable());
            // Every item starts checked because each column of the designed outgoing list is
            // visible.
            QVERIFY(a->isChecked());
        }
        QCOMPARE(yazilar, tumBasliklar(izgara));

        const int gyer = izgara.sutunNo(QStringLiteral("gyer"));
        // Items are indexed by column number, so item gyer belongs to GİDECEĞİ YER; triggering it
        // hides that column.
        ogeler.at(gyer)->trigger();
        QVERIFY(!izgara.sutunGorunur(gyer));
        // Moving a column does not change the chooser's order; the mark follows the grid.
        izgara.sutunuTasi(gyer, 0);
        // The chooser is refilled after the move so that its checks reflect the grid's current
        // state.
        sutunSeciciyiDoldur(&menu, &izgara);
        ogeler = menu.actions();
        QCOMPARE(ogeler.size(), izgara.sutunSayisi());
        // Each item's data holds the field name of its column.
        QCOMPARE(ogeler.at(gyer)->data().toString(), QStringLiteral("gyer"));
        QVERIFY(!ogeler.at(gyer)->isChecked());
        ogeler.at(gyer)->trigger();
        QVERIFY(izgara.sutunGorunur(gyer));
        // Shown again, the column keeps its moved position 0 and so is the first visible column.
        QCOMPARE(izgara.gorunenSutunlar().first(), gyer);
    }

    void olaylar()
    {
        ListeIzgara izgara;
        gelenListesiniKur(&izgara);
        // The grid is shown and exposed so that header and viewport geometry are real before mouse
        // clicks are sent.
        izgara.resize(1100, 300);
        izgara.show();
        QVERIFY(QTest::qWaitForWindowExposed(&izgara));
        for (int i = 0; i < 3; ++i) {
            izgara.veri().ekle();
            izgara.veri().alanYaz(QStringLiteral("kayitno"), QString::number(i + 1));
            izgara.veri().kaydet();
        }
        izgara.veri().ilk();
        QSignalSpy baslik(&izgara, &ListeIzgara::baslikTiklandi);
        QSignalSpy cift(&izgara, &ListeIzgara::ciftTiklandi);
        QSignalSpy basildi(&izgara, &ListeIzgara::fareBasildi);
        QSignalSpy birakildi(&izgara, &ListeIzgara::fareBirakildi);

        BantBasligi *b = izgara.bantBasligi();
        const int gyer = izgara.sutunNo(QStringLiteral("gyer"));
        const int bolum = izgara.veri().alanNo(QStringLiteral("gyer"));
        // x is 20 pixels into the GELDİĞİ YER section; the header section is found by field
        // number.
        const int x = b->sectionViewportPosition(bolum) + 20;
        // Half a band height lands in the band row, which is expected to emit nothing.
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, QPoint(x, b->bantYuksekligi() / 2)); // band row
        QCOMPARE(baslik.count(), 0);
        // One and a half band heights lands in the caption row; the signal carries the column
        // number, not the field number.
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, QPoint(x, b->bantYuksekligi() * 3 / 2));
        QCOMPARE(baslik.count(), 1);
        QCOMPARE(baslik.first().first().toInt(), gyer);

        // Row index 2 is the third appended row, whose KAYIT NO is "3".
        const QRect satir3 = izgara.visualRect(izgara.model()->index(2, bolum));
        QTest::mouseClick(izgara.viewport(), Qt::RightButton, Qt::ShiftModifier, satir3.center());
        QCOMPARE(basildi.count(), 1);
        QCOMPARE(basildi.first().at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(basildi.first().at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
        // fareBasildi carries the button, the modifiers and the point in viewport coordinates.
        QCOMPARE(basildi.first().at(2).toPoint(), satir3.center());
        QCOMPARE(birakildi.count(), 1);
        // The right button makes the row under the mouse current, as the pop-up menu expects.
        QCOMPARE(izgara.veri().alan(QStringLiteral("kayitno")), QStringLiteral("3"));

        QTest::mouseDClick(izgara.viewport(), Qt::LeftButton, {}, satir3.center());
        // A double-click on a cell emits ciftTiklandi once.
        QCOMPARE(cift.count(), 1);
    }

    void listeKaynagi()
    {
        ListeIzgara izgara;
        gelenListesiniKur(&izgara);
        // Hidden EVRAK NO, PER. moved to the front and AÇIKLAMA at 250 give the source a layout
        // that differs from the design.
        izgara.sutunGorunurAyarla(izgara.sutunNo(QStringLiteral("evrakno")), false);
        izgara.sutunuTasi(izgara.sutunNo(QStringLiteral("per")), 0);
        izgara.sutunGenisligiAyarla(izgara.sutunNo(QStringLiteral("ack")), 250);
        ListeVeri &v = izgara.veri();
        for (int i = 1; i <= 3; ++i) {
            v.ekle();
            v.alanYaz(QStringLiteral("id"), QString::number(i));
            v.alanYaz(QStringLiteral("kayitno"), QString::number(100 + i));
            v.alanYaz(QStringLiteral("per"), QStringLiteral("Şule Ağaoğlu"));
            v.alanYaz(QStringLiteral("ack"), QStringLiteral("İç yazışma"));
            v.kaydet();
        }
        v.satiraGit(1);
        // Deleting row 1 removes the second row (KAYIT NO 102), so rows 101 and 103 are left.
        v.sil();

        IzgaraKaynagi k(izgara);
        // The source takes only visible columns in on-screen order: 10 designed columns minus
        // hidden EVRAK NO leaves 9.
        QCOMPARE(k.sutunSayisi(), 9);
        QStringList b, bant;
        QList<int> bantNo;
        for (int s = 0; s < k.sutunSayisi(); ++s) {
            b << k.sutunBasligi(s);
            bant << k.bantBasligi(s);
            bantNo << k.bantNo(s);
        }
        QCOMPARE(b, QStringList({"İŞLEM YAPAN PER.", "KAYIT NO", "GELDİĞİ YER", "GELİŞ TARİHİ", "GEÇERLİLİK TARİHİ",
                                 "U-NET NO", "BELGE TÜRÜ", "AÇIKLAMA", "ÇIKIŞ"}));
        QCOMPARE(bant, QStringList({"Personel", "Giriş Bilgileri", "Evrak Bilgileri", "Evrak Bilgileri",
                                    "Evrak Bilgileri", "Evrak Bilgileri", "Evrak Bilgileri", "Evrak Bilgileri",
                                    "Durum"}));
        // bantNo numbers bands in design order (Giriş 0, Evrak 1, Personel 2, Durum 3), so PER. in
        // front carries 2.
        QCOMPARE(bantNo, QList<int>({2, 0, 1, 1, 1, 1, 1, 1, 3}));
        // Source column 7 is AÇIKLAMA, with the width set above.
        QCOMPARE(k.sutunGenisligi(7), 250);
        QCOMPARE(k.satirSayisi(), 2);
        QCOMPARE(k.hucre(0, 0), QStringLiteral("Şule Ağaoğlu"));
        // hucre takes row, then source column; row 1 is the former third row and column 1 is KAYIT
        // NO.
        QCOMPARE(k.hucre(1, 1), QStringLiteral("103"));
        QCOMPARE(k.hucre(1, 7), QStringLiteral("İç yazışma"));
        // Row 2 and column 9 are past the end and give empty strings.
        QCOMPARE(k.hucre(2, 0), QString());
        QCOMPARE(k.hucre(0, 9), QString());
        QCOMPARE(k.sutunBasligi(9), QString());

        // It keeps the list as it stood: a file written from it in the background is not
        // touched by what the window does to the grid meanwhile.
        v.ilk();
        // Editing, deleting and appending on the dataset after the source was built must not reach
        // it.
        v.alanYaz(QStringLiteral("per"), QStringLiteral("Değişen"));
        v.kaydet();
        v.sil();
        v.ekle();
        v.alanYaz(QStringLiteral("kayitno"), QStringLiteral("999"));
        v.kaydet();
        v.ekle();
        v.kaydet();
        // The source still has 2 rows with their values from build time: first row's PER.
        // unchanged and KAYIT NO 101, second row 103.
        QCOMPARE(k.satirSayisi(), 2);
        QCOMPARE(k.hucre(0, 0), QStringLiteral("Şule Ağaoğlu"));
        QCOMPARE(k.hucre(0, 1), QStringLiteral("101"));
        QCOMPARE(k.hucre(1, 1), QStringLiteral("103"));
        QCOMPARE(k.hucre(2, 1), QString());
    }
};

QTEST_MAIN(TstListeIzgara)
#include "tst_listeizgara.moc"
