// The program's background indexing with the real reader and the real server: the
// documents waiting at the start (saved while indexing was off) and a document right after
// "Arşiv Kaydet" stored it, one run at a time; a failure told as such; the program's end
// stopping a run at once with nothing half indexed.

#include "archive/arsivisi.h"
#include "archive/calismaklasoru.h"
#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizinayarlari.h"
#include "archive/dizin/dizinservisi.h"
#include "archive/dizin/dizintablosu.h"
#include "archive/taramasayfabilgi.h"
#include "archive/arsivdeneme.h"
#include "session/oturum.h"
#include "support/dizindeneme.h"
#include "support/testortami.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace kvz;
using namespace kvz::dizin;

namespace {

QSet<qlonglong> bulunan(const QString &aranan)
{
    QSet<qlonglong> s;
    for (const BelgeEslesmesi &b : belgeAra(Oturum::arsiv(), aramaIfadesi(aranan), DizinAnahtari(arsivAnahtarMetni())))
        s << b.id;
    return s;
}

BelgeDurumu durumu(qlonglong belge)
{
    return tablo::durum(Oturum::arsiv(), belge);
}

void dizinAyari(const char *anahtar, const QString &deger)
{
    QVERIFY(ayaryaz(QString::fromLatin1(dizinAyarBolumu), QString::fromLatin1(anahtar), deger, baglantiAyarYolu()));
}

// Waits until the service has no run on and `kosul` holds.
bool bekle(DizinServisi &s, const std::function<bool()> &kosul = [] { return true; }, int ms = 300000)
{
    return QTest::qWaitFor([&] { return !s.durum().calisiyor && !s.calisanIs() && kosul(); }, ms);
}

// The page files of a document in the scan folder, stored through the save dialog.
bool arsivKaydet(const ArsivSahibi &sahip, const QStringList &metinler)
{
    QDir tarama(taramaKlasoru());
    for (const QString &f : tarama.entryList(QDir::Files))
        tarama.remove(f);
    for (int i = 0; i < metinler.size(); ++i) {
        QFile f(tarama.filePath(sayfaDosyaAdi(i + 1)));
        if (!f.open(QIODevice::WriteOnly) || f.write(test::kisaSayfa(metinler[i])) <= 0)
            return false;
    }
    taramasayfabilgi d(sahip, nullptr);
    d.Text1()->setText(QStringLiteral("dizin denemesi"));
    return deneme::kaydet(d);
}

} // namespace

class TstVtDizinServisi : public test::KlasorluVtTesti {
    Q_OBJECT

    void birak() override { DizinServisi::ornek().kapat(); }

private slots:

    // A document saved while indexing was off waits: the next start with indexing on
    // indexes it, and the service then waits idle with nothing to say.
    void kapaliykenKaydedilenBaslangictaDizinlenir()
    {
        dizinAyari("acik", QStringLiteral("0"));
        const qlonglong a = test::metinliBelge(1, {QStringLiteral("Belediye Başkanlığına")});
        DizinServisi s;
        s.baslat();
        QVERIFY(!s.acik());
        QVERIFY(!s.calisanIs());
        s.belgeKaydedildi(a);
        QVERIFY(!s.calisanIs());
        QTest::qWait(200);
        QCOMPARE(durumu(a), BelgeDurumu::Yok);

        dizinAyari("acik", QStringLiteral("1"));
        QSignalSpy bitti(&s, &DizinServisi::calismaBitti);
        s.baslat();
        QVERIFY(s.acik());
        QVERIFY(s.calisanIs());
        QVERIFY(bekle(s));
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(durumu(a), BelgeDurumu::Dizinlendi);
        QCOMPARE(bulunan(QStringLiteral("belediye")), QSet<qlonglong>({a}));
        QCOMPARE(s.durum().ilerleme.dizinlenen, 1);
        QVERIFY(s.durum().hata.isEmpty());
        QCOMPARE(durumMetni(s.durum()), QString());
    }

    // "Arşiv Kaydet" stores a document: the save ends as before and the document is
    // indexed after it, in the background. A document stored while a run is on waits for
    // its end: one run at a time, and the next takes it.
    void kayittanSonraArkaPlandaDizinlenir()
    {
        DizinServisi &s = DizinServisi::ornek();
        s.baslat();
        QVERIFY(bekle(s));
        QCOMPARE(s.durum().ilerleme.belgeToplam, 0);

        QVERIFY(arsivKaydet({QStringLiteral("7"), 1, 1}, {QStringLiteral("Kaymakamlık Makamına"), QStringLiteral("Ek liste")}));
        ArsivIsi *ilk = s.calisanIs();
        QVERIFY2(ilk, "kayıttan sonra dizinleme başlamadı");
        const qlonglong a = arsivtablosu::listele({QStringLiteral("7"), 1, 1}).value(0).id;
        QVERIFY(a > 0);
        QVERIFY(arsivKaydet({QStringLiteral("8"), 2, 1}, {QStringLiteral("Valilik Makamına")}));
        QCOMPARE(s.calisanIs(), ilk);
        QVERIFY(bekle(s, [] { return test::dizinlenenBelge() == 2; }));
        QCOMPARE(bulunan(QStringLiteral("kaymakamlık")), QSet<qlonglong>({a}));
        QCOMPARE(bulunan(QStringLiteral("makamına")).size(), 2);
        QCOMPARE(test::arsivSayisi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinsayfa")), 3);
        QVERIFY(s.durum().hata.isEmpty());
    }

    // A run that fails says why, in the status text, and never that it was done: the
    // document stays waiting, nothing half indexed. The next run takes it with the rest.
    void basarisizlikSoylenir_data()
    {
        QTest::addColumn<bool>("sunucuYok");
        QTest::addColumn<QString>("neden");
        QTest::newRow("dil verisi yok") << false << QStringLiteral("Metin Tanıma Dil Verisi Yüklenemedi: xyz...");
        QTest::newRow("sunucu yok") << true << baglantiHatasiMetni;
    }
    void basarisizlikSoylenir()
    {
        QFETCH(bool, sunucuYok);
        QFETCH(QString, neden);
        const qlonglong a = test::metinliBelge(3, {QStringLiteral("Belediye Başkanlığına")});
        QSqlDatabase arsiv = QSqlDatabase::database(QString::fromLatin1(arsivbaglanti), false);
        const int port = arsiv.port();
        if (sunucuYok)
            arsiv.setPort(1); // the connections of a run find no server there
        else
            dizinAyari("dil", QStringLiteral("xyz"));
        DizinServisi s;
        s.baslat();
        QVERIFY(bekle(s));
        arsiv.setPort(port);
        QCOMPARE(s.durum().hata, neden);
        QCOMPARE(durumMetni(s.durum()), QStringLiteral("Arşiv Dizinlenemedi: ") + neden);
        QVERIFY(durumSorunlu(s.durum()));
        QCOMPARE(durumu(a), BelgeDurumu::Yok);
        QCOMPARE(test::yarimKalan(), 0);

        // Mended: the next document stored brings the one left with it.
        dizinAyari("dil", QStringLiteral("tur"));
        if (!sunucuYok)
            s.baslat();
        const qlonglong b = test::metinliBelge(4, {QStringLiteral("Valilik Makamına")});
        s.belgeKaydedildi(b);
        QVERIFY(bekle(s, [&] { return durumu(b) == BelgeDurumu::Dizinlendi; }));
        QCOMPARE(durumu(a), BelgeDurumu::Dizinlendi);
        QVERIFY(s.durum().hata.isEmpty());
        QVERIFY(!durumSorunlu(s.durum()));
    }

    // A document that does not open is told after the run.
    void acilamayanBelgeSoylenir()
    {
        const qlonglong bozuk = arsivtablosu::ekle({QStringLiteral("5"), 1, 1}, QStringLiteral("bozuk"),
                                                   QStringLiteral("2026.3.11"), QByteArray(64, 'z'));
        DizinServisi s;
        s.baslat();
        QVERIFY(bekle(s));
        QCOMPARE(durumu(bozuk), BelgeDurumu::Acilamadi);
        QCOMPARE(s.durum().ilerleme.acilamayan, 1);
        QVERIFY(durumSorunlu(s.durum()));
        QCOMPARE(durumMetni(s.durum()), QStringLiteral("Arşiv Dizini: 1 Belge Açılamadığı İçin Dizinlenemedi..."));
    }

    // The program ends while a run reads: it stops at once, what it had in hand is not
    // stored, and the next start indexes the rest, each document once.
    void kapatHemenDurdurur()
    {
        constexpr int belgeSayisi = 6;
        for (int i = 0; i < belgeSayisi; ++i)
            test::metinliBelge(10 + i, {QStringLiteral("Toplantı tutanağı %1").arg(i + 1), QStringLiteral("İmza listesi"),
                                        QStringLiteral("Katılımcılar listesi")});
        DizinServisi s;
        s.setIsciSayisi(1);
        s.baslat();
        QVERIFY(QTest::qWaitFor([&] { return s.durum().ilerleme.sayfaBiten >= 1; }, 120000));
        QElapsedTimer t;
        t.start();
        s.kapat();
        const qint64 sure = t.elapsed();
        qInfo("kapat %lld ms", sure);
        QVERIFY2(sure < 3000, qPrintable(QString::number(sure)));
        QVERIFY(!s.calisanIs());
        QVERIFY(!s.durum().calisiyor);
        QVERIFY(!durumSorunlu(s.durum()));
        QCOMPARE(test::yarimKalan(), 0);
        const qlonglong once = test::dizinlenenBelge();
        QVERIFY2(once < belgeSayisi, "hepsi bitmişti: yarıda kesilemedi");
        // Stopped: nothing starts until the next start.
        s.belgeKaydedildi(test::metinliBelge(30, {QStringLiteral("Dilekçe")}));
        QVERIFY(!s.calisanIs());

        s.baslat();
        QVERIFY(bekle(s));
        QCOMPARE(test::dizinlenenBelge(), belgeSayisi + 1);
        QCOMPARE(s.durum().ilerleme.dizinlenen, belgeSayisi + 1 - once);
        QCOMPARE(test::arsivSayisi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinsayfa")), 3 * belgeSayisi + 1);
    }

    // The share of a run done and its text, as the status bar shows them.
    void ilerlemeGosterimi_data()
    {
        QTest::addColumn<int>("belgeToplam");
        QTest::addColumn<int>("belgeBiten");
        QTest::addColumn<int>("belgeAcilan");
        QTest::addColumn<int>("sayfaBilinen");
        QTest::addColumn<int>("sayfaBiten");
        QTest::addColumn<int>("acilamayan");
        QTest::addColumn<int>("yuzde");
        QTest::addColumn<QString>("metin");
        QTest::newRow("bekleyen yok") << 0 << 0 << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("başlarken") << 4 << 0 << 0 << 0 << 0 << 0 << 0 << "Arşiv Dizinleniyor: 0 / 4 Belge";
        QTest::newRow("açılan belgenin yarısı") << 1 << 0 << 1 << 10 << 5 << 0 << 50 << "Arşiv Dizinleniyor: 0 / 1 Belge, 5 / 10 Sayfa";
        // Two of four opened with 10 pages each: the other two count 10 pages each.
        QTest::newRow("açılmayanlar ortalamayla") << 4 << 1 << 2 << 20 << 10 << 0 << 25
                                                  << "Arşiv Dizinleniyor: 1 / 4 Belge, 10 / 40 Sayfa";
        // A document that did not open has no pages to read; the one still to open counts
        // as many as the opened one.
        QTest::newRow("açılamayan") << 3 << 1 << 1 << 4 << 2 << 1 << 25 << "Arşiv Dizinleniyor: 1 / 3 Belge, 2 / 8 Sayfa";
        QTest::newRow("son sayfa") << 3 << 2 << 3 << 7 << 7 << 0 << 100 << "Arşiv Dizinleniyor: 2 / 3 Belge, 7 / 7 Sayfa";
    }
    void ilerlemeGosterimi()
    {
        QFETCH(int, belgeToplam);
        QFETCH(int, belgeBiten);
        QFETCH(int, belgeAcilan);
        QFETCH(int, sayfaBilinen);
        QFETCH(int, sayfaBiten);
        QFETCH(int, acilamayan);
        QFETCH(int, yuzde);
        QFETCH(QString, metin);
        ServisDurumu d;
        d.calisiyor = true;
        d.ilerleme.belgeToplam = belgeToplam;
        d.ilerleme.belgeBiten = belgeBiten;
        d.ilerleme.belgeAcilan = belgeAcilan;
        d.ilerleme.sayfaBilinen = sayfaBilinen;
        d.ilerleme.sayfaBiten = sayfaBiten;
        d.ilerleme.acilamayan = acilamayan;
        QCOMPARE(ilerlemeYuzdesi(d.ilerleme), yuzde);
        QCOMPARE(durumMetni(d), metin);
        QVERIFY(!durumSorunlu(d));
    }
};

QTEST_MAIN(TstVtDizinServisi)
#include "tst_vt_dizinservisi.moc"
