// Finding words in an open document without a window: the first page holding every word,
// the current match from a page on, next and previous going round the ends, the marks by
// page, and what the find bar says (counts, "Bulunamadı", a document not indexed or whose
// index does not open).

#include "archive/belgeiciarama.h"

#include <QtTest>

using namespace kvz;
using namespace kvz::dizin;

namespace {

// A page of these words, each in a box of its own along one line.
SayfaMetni sayfa(const QStringList &kelimeler)
{
    SayfaMetni s;
    s.boyut = QSize(800, 1100);
    int x = 40;
    for (const QString &k : kelimeler) {
        s.kelimeler << OkunanKelime{k, QRect(x, 100, 12 * int(k.size()), 30), 90};
        x += 12 * int(k.size()) + 10;
    }
    return s;
}

// Page 1: "Vergi" alone; page 2: neither word; page 3: both, "vergi" twice (once by its
// stem); page 4: "VERGİ".
QVector<SayfaMetni> belge()
{
    return {sayfa({"Vergi", "dairesi"}), sayfa({"Ankara", "Valiliği"}),
            sayfa({"levhası", "ve", "vergi", "vergilerin"}), sayfa({"VERGİ", "borcu"})};
}

BelgeMetni okunmus()
{
    BelgeMetni m;
    m.belge = 7;
    m.durum = BelgeDurumu::Dizinlendi;
    m.sayfalar = belge();
    return m;
}

QVector<int> sayfalari(const BelgeIciArama &a)
{
    QVector<int> l;
    for (const BelgeIciEslesme &e : a.eslesmeler())
        l << e.sayfa;
    return l;
}

} // namespace

class TstBelgeIciArama : public QObject {
    Q_OBJECT
private slots:
    // The first page holding every word, else the first with any.
    void ilkTamSayfa_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<int>("ilk");
        QTest::addColumn<QVector<int>>("sayfalar");
        QTest::newRow("iki kelime") << "vergi levhası" << 3 << QVector<int>{1, 3, 3, 3, 4};
        QTest::newRow("biri hiçbir sayfada yok") << "vergi kayısı" << 1 << QVector<int>{1, 3, 3, 4};
        QTest::newRow("büyük harfle") << "VERGİ" << 1 << QVector<int>{1, 3, 3, 4};
        QTest::newRow("bulunmaz") << "kayısı" << 0 << QVector<int>{};
    }
    void ilkTamSayfa()
    {
        QFETCH(QString, aranan);
        QFETCH(int, ilk);
        QFETCH(QVector<int>, sayfalar);
        const BelgeAramaSonucu s = belgedeAra(belge(), aramaIfadesi(aranan));
        QCOMPARE(s.ilkTamSayfa, ilk);
        QVector<int> l;
        for (const BelgeIciEslesme &e : s.eslesmeler)
            l << e.sayfa;
        QCOMPARE(l, sayfalar);
    }

    // From a page on, then forward and back, going round at either end; what the bar says
    // at each step.
    void adimlar()
    {
        BelgeIciArama a;
        a.metinAyarla(okunmus());
        QCOMPARE(a.durumMetni(), QString());
        a.ara(aramaIfadesi("vergi levhası"));
        QCOMPARE(sayfalari(a), (QVector<int>{1, 3, 3, 3, 4}));
        QCOMPARE(a.gecerli(), -1);
        QCOMPARE(a.durumMetni(), QStringLiteral("5 Sonuç"));
        QVERIFY(a.sayfadan(2));
        QCOMPARE(a.gecerli(), 1);
        QCOMPARE(a.durumMetni(), QStringLiteral("2 / 5"));
        // Reading order on the page: "levhası", "vergi", "vergilerin".
        QCOMPARE(a.eslesmeler()[1].kelime, 0);
        QCOMPARE(a.eslesmeler()[3].kelime, 3);
        QCOMPARE(a.eslesmeler()[3].kutu, belge()[2].kelimeler[3].kutu);
        QVERIFY(a.sonraki() && a.sonraki() && a.sonraki());
        QCOMPARE(a.durumMetni(), QStringLiteral("5 / 5"));
        QVERIFY(a.sonraki());
        QCOMPARE(a.gecerli(), 0);
        QCOMPARE(a.dondu(), 1);
        QCOMPARE(a.durumMetni(), QStringLiteral("1 / 5  (Başa Dönüldü)"));
        QVERIFY(a.onceki());
        QCOMPARE(a.gecerli(), 4);
        QCOMPARE(a.dondu(), -1);
        QCOMPARE(a.durumMetni(), QStringLiteral("5 / 5  (Sona Dönüldü)"));
        QVERIFY(a.onceki());
        QCOMPARE(a.durumMetni(), QStringLiteral("4 / 5"));
        // After the last page: round to the first match.
        QVERIFY(a.sayfadan(9));
        QCOMPARE(a.gecerli(), 0);

        // The marks by page, each box once.
        const QHash<int, QVector<QRect>> v = a.vurgular();
        QCOMPARE(v.keys().size(), 3);
        QCOMPARE(v.value(3).size(), 3);
        QCOMPARE(v.value(1), QVector<QRect>{belge()[0].kelimeler[0].kutu});
        QVERIFY(!v.contains(2));

        // A new document drops the search.
        a.metinAyarla(okunmus());
        QVERIFY(!a.arandi());
        QVERIFY(a.vurgular().isEmpty());
        QCOMPARE(a.durumMetni(), QString());
    }

    // No match: nothing to step to.
    void bulunamadi()
    {
        BelgeIciArama a;
        a.metinAyarla(okunmus());
        a.ara(aramaIfadesi("kayısı"));
        QVERIFY(!a.sayfadan(1));
        QVERIFY(!a.sonraki());
        QVERIFY(!a.onceki());
        QCOMPARE(a.gecerli(), -1);
        QCOMPARE(a.durumMetni(), bulunamadiMetni);
        // A text of no word at all finds nothing either.
        a.ara(aramaIfadesi(" . , "));
        QCOMPARE(a.durumMetni(), bulunamadiMetni);
    }

    // A document that cannot be searched says why once a search is made.
    void aranamayanBelge_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("metin");
        QTest::newRow("dizinlenmedi") << int(BelgeDurumu::Yok) << QString() << belgeDizinlenmediMetni;
        QTest::newRow("açılamadı") << int(BelgeDurumu::Acilamadi) << QString() << belgeDizinlenemediMetni;
        QTest::newRow("dizin açılmıyor") << int(BelgeDurumu::Dizinlendi) << dizinCozulemediMetni << dizinCozulemediMetni;
    }
    void aranamayanBelge()
    {
        QFETCH(int, durum);
        QFETCH(QString, hata);
        QFETCH(QString, metin);
        BelgeMetni m;
        m.belge = 3;
        m.durum = BelgeDurumu(durum);
        m.hata = hata;
        QVERIFY(!m.okundu());
        BelgeIciArama a;
        a.metinAyarla(m);
        a.ara(aramaIfadesi("vergi"));
        QVERIFY(a.eslesmeler().isEmpty());
        QCOMPARE(a.durumMetni(), metin);
    }

    // Pages the reader could not read hold no words: a document none of whose pages was
    // read cannot be searched, and the bar says so instead of "Bulunamadı"; with a page
    // read, a word on none of its pages is not found.
    void okunamayanSayfalar_data()
    {
        QTest::addColumn<int>("okunan");
        QTest::addColumn<QString>("metin");
        QTest::newRow("hiçbiri okunmadı") << 0 << belgeDizinlenemediMetni;
        QTest::newRow("biri okundu") << 1 << bulunamadiMetni;
    }
    void okunamayanSayfalar()
    {
        QFETCH(int, okunan);
        QFETCH(QString, metin);
        BelgeMetni m;
        m.belge = 4;
        m.durum = BelgeDurumu::Dizinlendi;
        for (int i = 0; i < 3; ++i) {
            SayfaMetni s = i < okunan ? sayfa({"Ankara", "Valiliği"}) : SayfaMetni{};
            s.okunamaz = i >= okunan;
            m.sayfalar << s;
        }
        BelgeIciArama a;
        a.metinAyarla(m);
        a.ara(aramaIfadesi("vergi"));
        QVERIFY(a.eslesmeler().isEmpty());
        QCOMPARE(a.durumMetni(), metin);
    }
};

QTEST_GUILESS_MAIN(TstBelgeIciArama)
#include "tst_belgeiciarama.moc"
