// The tables of the text index on the real server, with page texts made here (no reader):
// what is stored and read back, the word index in a dump of the database, the delete of
// a document taking its index along, the named lock of a document, the marks that a run
// goes by, and the search with its order, its pages and the panels' derived table.

#include "archive/arsivhatasi.h"
#include "archive/arsivtablosu.h"
#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizintablosu.h"
#include "session/oturum.h"
#include "support/testortami.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

using namespace kvz;
using namespace kvz::dizin;

namespace {

const QString anahtarMetni = QStringLiteral("ofisin kendi anahtar metni");

// A page of the given words, one after another on a line each.
SayfaMetni sayfa(const QString &metin)
{
    SayfaMetni m;
    m.boyut = QSize(1654, 2339);
    int y = 100;
    for (const QString &k : metin.split(u' ', Qt::SkipEmptyParts)) {
        m.kelimeler << OkunanKelime{k, QRect(100, y, 20 * int(k.size()), 30), 90};
        y += 40;
    }
    return m;
}

// A text as the latin5 tables would hold it.
QByteArray latin5(const QString &s)
{
    static const QString turkce = QStringLiteral("ĞğİıŞş");
    static const char yerleri[] = "\xD0\xF0\xDD\xFD\xDE\xFE";
    QByteArray b;
    for (const QChar c : s) {
        const qsizetype i = turkce.indexOf(c);
        b += i >= 0 ? yerleri[i] : c.unicode() < 256 ? char(c.unicode()) : '?';
    }
    return b;
}

qlonglong belge(int did, int tip = 1)
{
    return arsivtablosu::ekle({QString::number(did), tip, 1}, QStringLiteral("belge"), QStringLiteral("2026.3.11"),
                              QByteArray("sifreli zip yerine"));
}

qlonglong say(const QString &tablo, qlonglong id)
{
    // Table names come from the test itself.
    return Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE belge = ?").arg(tablo), {id})
        .deger(0, QStringLiteral("n"))
        .toLongLong();
}

QString eslesmeler(const QString &aranan)
{
    QStringList l;
    for (const BelgeEslesmesi &b : belgeAra(Oturum::arsiv(), aramaIfadesi(aranan), DizinAnahtari(anahtarMetni))) {
        QStringList s;
        for (const int n : b.sayfalar)
            s << QString::number(n);
        l << QStringLiteral("%1:%2@%3").arg(b.did).arg(s.join(u',')).arg(b.ilkSayfa);
    }
    return l.join(u' ');
}

// The records of register `tip` (1 incoming, 2 outgoing) the panels list for a search,
// within `kosul` on the record (`g`), in the panels' order.
QList<qlonglong> kayitListesi(const QString &aranan, int tip, const QString &kosul, const QVariantList &deger)
{
    const KayitSuzgeci k = kayitSuzgeci(aramaIfadesi(aranan), DizinAnahtari(anahtarMetni), tip, QStringLiteral("belgedata"));
    const QString tabloAdi = tip == 1 ? QStringLiteral("gevrak") : QStringLiteral("gevrak2");
    QSqlQuery q = Oturum::sorgu(Oturum::ana(),
                                kayitSuzgeciOnEki + QStringLiteral("SELECT g.id FROM (") + k.sql
                                    + QStringLiteral(") a STRAIGHT_JOIN %1 g ON g.id = a.kayit WHERE ").arg(tabloAdi) + kosul
                                    + QStringLiteral(" ORDER BY a.tam DESC, a.puan DESC, a.kayit DESC"),
                                k.degerler + deger);
    QList<qlonglong> l;
    while (q.next())
        l << q.value(0).toLongLong();
    return l;
}

} // namespace

class TstVtDizinTablosu : public test::VtTesti {
    Q_OBJECT
private slots:
    void init() { test::tablolariBosalt(); }

    void yazilanGeriOkunur()
    {
        const DizinAnahtari a(anahtarMetni);
        const qlonglong id = belge(7);
        SayfaMetni okunamaz;
        okunamaz.okunamaz = true;
        const QVector<SayfaMetni> s{sayfa(QStringLiteral("Sayı: 12345678-010.06.02-4567")), okunamaz,
                                    sayfa(QStringLiteral("İSTANBUL Valiliğine"))};
        QCOMPARE(tablo::durum(Oturum::arsiv(), id), BelgeDurumu::Yok);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), id, s, a), tablo::YazmaSonucu::Yazildi);
        QCOMPARE(tablo::durum(Oturum::arsiv(), id), BelgeDurumu::Dizinlendi);
        QCOMPARE(say(QStringLiteral("dizinsayfa"), id), 3);
        qlonglong ozet = 0;
        for (const SayfaMetni &m : s)
            ozet += sayfaOzetleri(m, a).size();
        QCOMPARE(say(QStringLiteral("dizinkelime"), id), ozet);

        const QVector<SayfaMetni> geri = tablo::belgeMetni(Oturum::arsiv(), id, a);
        QCOMPARE(geri.size(), 3);
        QCOMPARE(geri[0].kelimeler.size(), 2);
        QCOMPARE(geri[0].kelimeler[1].metin, QStringLiteral("12345678-010.06.02-4567"));
        QCOMPARE(geri[0].kelimeler[1].kutu, s[0].kelimeler[1].kutu);
        QVERIFY(geri[1].okunamaz);
        QCOMPARE(tablo::sayfaMetni(Oturum::arsiv(), id, 3, a)->kelimeler[0].metin, QStringLiteral("İSTANBUL"));
        QVERIFY(!tablo::sayfaMetni(Oturum::arsiv(), id, 4, a));
        // Another key opens nothing.
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, tablo::belgeMetni(Oturum::arsiv(), id, DizinAnahtari(QStringLiteral("x"))));
    }

    void isaretlerVeBekleyenler()
    {
        const DizinAnahtari a(anahtarMetni);
        const qlonglong b1 = belge(1), b2 = belge(2), b3 = belge(3);
        QCOMPARE(tablo::bekleyenBelgeler(Oturum::arsiv(), false), QVector<qlonglong>({b1, b2, b3}));
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b1, {sayfa(QStringLiteral("bir"))}, a), tablo::YazmaSonucu::Yazildi);
        QCOMPARE(tablo::acilamadiYaz(Oturum::arsiv(), b2), tablo::YazmaSonucu::Yazildi);
        QCOMPARE(tablo::durum(Oturum::arsiv(), b2), BelgeDurumu::Acilamadi);
        // A document not to be opened is not taken up again by an ordinary run.
        QCOMPARE(tablo::bekleyenBelgeler(Oturum::arsiv(), false), QVector<qlonglong>({b3}));
        QCOMPARE(tablo::bekleyenBelgeler(Oturum::arsiv(), true), QVector<qlonglong>({b1, b2, b3}));
        const tablo::DizinOzeti o = tablo::dizinOzeti(Oturum::arsiv());
        QCOMPARE(o.belge, 3);
        QCOMPARE(o.dizinlenen, 1);
        QCOMPARE(o.acilamayan, 1);

        // Marked already: a second write changes nothing.
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b1, {sayfa(QStringLiteral("iki üç"))}, a), tablo::YazmaSonucu::Zaten);
        QCOMPARE(eslesmeler(QStringLiteral("bir")), QStringLiteral("1:1@1"));
        QCOMPARE(eslesmeler(QStringLiteral("iki")), QString());

        // A run anew counts only the marks made after its start: the older index goes.
        const QString bas = tablo::sunucuZamani(Oturum::arsiv());
        QTest::qWait(5);
        QCOMPARE(tablo::durum(Oturum::arsiv(), b1, bas), BelgeDurumu::Yok);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b1, {sayfa(QStringLiteral("iki üç")), sayfa(QStringLiteral("dört"))}, a, bas),
                 tablo::YazmaSonucu::Yazildi);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b1, {sayfa(QStringLiteral("beş"))}, a, bas), tablo::YazmaSonucu::Zaten);
        QCOMPARE(eslesmeler(QStringLiteral("bir")), QString());
        QCOMPARE(eslesmeler(QStringLiteral("dört")), QStringLiteral("1:2@2"));
        QCOMPARE(say(QStringLiteral("dizinsayfa"), b1), 2);
        QCOMPARE(tablo::acilamadiYaz(Oturum::arsiv(), b2, bas), tablo::YazmaSonucu::Yazildi);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b2, {sayfa(QStringLiteral("altı"))}, a, bas), tablo::YazmaSonucu::Zaten);

        // A document deleted before its index is written gets none.
        QCOMPARE(arsivtablosu::sil(b3), 1);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b3, {sayfa(QStringLiteral("yedi"))}, a), tablo::YazmaSonucu::Silinmis);
        QCOMPARE(say(QStringLiteral("dizinkelime"), b3), 0);
        QCOMPARE(say(QStringLiteral("dizinbelge"), b3), 0);
    }

    void silmeDiziniDeSiler()
    {
        const DizinAnahtari a(anahtarMetni);
        const qlonglong silinen = belge(1), kalan = belge(2);
        for (const qlonglong id : {silinen, kalan})
            QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), id, {sayfa(QStringLiteral("ortak kelime")), sayfa(QStringLiteral("x yy"))}, a),
                     tablo::YazmaSonucu::Yazildi);
        // The archive window's delete: one statement on data.
        QCOMPARE(arsivtablosu::sil(silinen), 1);
        for (const char *t : {"dizinbelge", "dizinsayfa", "dizinkelime"}) {
            QCOMPARE(say(QLatin1String(t), silinen), 0);
            QVERIFY(say(QLatin1String(t), kalan) > 0);
        }
        QCOMPARE(eslesmeler(QStringLiteral("ortak")), QStringLiteral("2:1@1"));
    }

    // The database as a dump shows it holds no word of a page in the clear, in any
    // spelling, while the index finds it.
    void dokumdeKelimeYok()
    {
        const QString nadir = QStringLiteral("Şemsiyecilikçiğimizdeki");
        const qlonglong id = belge(5);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), id,
                                   {sayfa(QStringLiteral("Konu: ") + nadir + QStringLiteral(" hakkında 98765-4321"))},
                                   DizinAnahtari(anahtarMetni)),
                 tablo::YazmaSonucu::Yazildi);
        QCOMPARE(eslesmeler(nadir.toUpper()), QStringLiteral("5:1@1"));
        QCOMPARE(eslesmeler(QStringLiteral("98765-4321")), QStringLiteral("5:1@1"));

        QProcess p;
        p.start(QStringLiteral("mariadb-dump"),
                {QStringLiteral("--no-defaults"), QStringLiteral("-u") + test::yoneticiAdi(),
                 QStringLiteral("--socket=") + qEnvironmentVariable("KVZ_TEST_DB_SOCKET"), QStringLiteral("--skip-extended-insert"),
                 QStringLiteral("--databases"), QStringLiteral("belgedata")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray dokum = p.readAllStandardOutput();
        QVERIFY(dokum.contains("INSERT INTO `dizinkelime` VALUES"));
        QVERIFY(dokum.contains("INSERT INTO `dizinsayfa` VALUES"));
        QStringList bicimler{nadir, nadir.toLower(), normalBicim(nadir), turkceKok(turkceKucuk(nadir)),
                             katla(turkceKok(turkceKucuk(nadir))), QStringLiteral("98765-4321"), QStringLiteral("hakk")};
        const QByteArray kucukDokum = dokum.toLower(), buyukDokum = dokum.toUpper();
        for (const QString &b : bicimler)
            for (const QByteArray &bayt : {b.toUtf8(), latin5(b)}) {
                QVERIFY2(!kucukDokum.contains(bayt.toLower()), qPrintable(b));
                QVERIFY2(!buyukDokum.contains(bayt.toHex().toUpper()), qPrintable(b));
            }
    }

    // An older database gains the index: beside an archive table that cannot roll back
    // without the foreign keys, which it gets once the table is converted; rows of
    // documents deleted meanwhile go then.
    void eskiVeritabani()
    {
        QSqlDatabase y = test::yonetici();
        auto calistir = [&](const char *sql) { Oturum::calistir(y, QString::fromLatin1(sql)); };
        auto semayiUygula = [&] {
            QProcess p;
            p.setStandardInputFile(QStringLiteral(KVZ_KAYNAK_KLASORU "/sql/schema.sql"));
            p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-u") + test::yoneticiAdi(),
                                                QStringLiteral("--socket=") + qEnvironmentVariable("KVZ_TEST_DB_SOCKET")});
            QVERIFY(p.waitForFinished(60000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        };
        auto baglar = [&] {
            return Oturum::sec(y, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.REFERENTIAL_CONSTRAINTS "
                                                 "WHERE CONSTRAINT_SCHEMA = 'belgedata' AND REFERENCED_TABLE_NAME = 'data'"))
                .deger(0, QStringLiteral("n"))
                .toInt();
        };
        QCOMPARE(baglar(), 3);
        calistir("DROP TABLE belgedata.dizinkelime, belgedata.dizinsayfa, belgedata.dizinbelge");
        calistir("ALTER TABLE belgedata.data ENGINE=MyISAM");
        const auto geriYukle = qScopeGuard([&] {
            Oturum::calistir(y, QStringLiteral("ALTER TABLE belgedata.data ENGINE=InnoDB"));
            semayiUygula();
        });
        semayiUygula();
        QCOMPARE(baglar(), 0);
        const DizinAnahtari a(anahtarMetni);
        const qlonglong kalan = belge(1), silinen = belge(2);
        for (const qlonglong id : {kalan, silinen})
            QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), id, {sayfa(QStringLiteral("eski kayıt"))}, a), tablo::YazmaSonucu::Yazildi);
        QCOMPARE(arsivtablosu::sil(silinen), 1);
        QCOMPARE(say(QStringLiteral("dizinkelime"), silinen), 2); // nothing takes it along yet
        QCOMPARE(eslesmeler(QStringLiteral("eski")), QStringLiteral("1:1@1"));

        calistir("ALTER TABLE belgedata.data ENGINE=InnoDB");
        semayiUygula();
        QCOMPARE(baglar(), 3);
        for (const char *t : {"dizinbelge", "dizinsayfa", "dizinkelime"}) {
            QCOMPARE(say(QLatin1String(t), silinen), 0);
            QCOMPARE(say(QLatin1String(t), kalan), t == std::string("dizinkelime") ? 2 : 1);
        }
        QCOMPARE(arsivtablosu::sil(kalan), 1);
        QCOMPARE(say(QStringLiteral("dizinkelime"), kalan), 0);
        semayiUygula();
        QCOMPARE(baglar(), 3);
    }

    void kilitBaglantiylaGider()
    {
        const qlonglong id = belge(1);
        QSqlDatabase ikinci = QSqlDatabase::cloneDatabase(Oturum::arsiv(), QStringLiteral("ikinci"));
        Oturum::baglantiyiAc(ikinci);
        QVERIFY(tablo::kilitle(Oturum::arsiv(), id));
        QVERIFY(!tablo::kilitle(ikinci, id));
        QVERIFY(tablo::kilitle(ikinci, id + 1)); // another document
        tablo::birak(Oturum::arsiv(), id);
        QVERIFY(tablo::kilitle(ikinci, id));
        // A killed indexer's locks go with its connection.
        test::baglantiyiKopar(ikinci);
        QVERIFY(tablo::kilitle(Oturum::arsiv(), id));
        QVERIFY(tablo::kilitle(Oturum::arsiv(), id + 1));
        tablo::birak(Oturum::arsiv(), id);
        tablo::birak(Oturum::arsiv(), id + 1);
        ikinci.close();
        ikinci = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ikinci"));
    }

    void arama_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("beklenen"); // did:pages@first page, best first
        QTest::newRow("büyük harfle") << QStringLiteral("ISTANBUL") << QStringLiteral("1:1,3@1");
        QTest::newRow("her kelime, ayrı sayfalarda") << QStringLiteral("istanbul personeli") << QStringLiteral("1:1,2,3@3");
        QTest::newRow("iki kelime bir sayfada") << QStringLiteral("çağrı merkezi") << QStringLiteral("1:2@2 2:1@1");
        QTest::newRow("kökten") << QStringLiteral("personel") << QStringLiteral("1:2,3@2 2:1@1");
        QTest::newRow("bir kelime hiç yok") << QStringLiteral("istanbul kütüphane") << QString();
        QTest::newRow("numara") << QStringLiteral("2026/15") << QStringLiteral("2:1@1");
        QTest::newRow("numaranın parçası") << QStringLiteral("2026") << QStringLiteral("2:1@1");
        QTest::newRow("boş") << QStringLiteral(" . , ") << QString();
        QTest::newRow("yazılan biçim önce") << QStringLiteral("merkezi") << QStringLiteral("1:2@2 2:1@1");
        QTest::newRow("kök yazılınca onu taşıyan önce") << QStringLiteral("merkez") << QStringLiteral("2:1@1 1:2@2");
    }
    void arama()
    {
        QFETCH(QString, aranan);
        QFETCH(QString, beklenen);
        const DizinAnahtari a(anahtarMetni);
        const qlonglong b1 = belge(1), b2 = belge(2, 2), b3 = belge(3);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b1,
                                   {sayfa(QStringLiteral("T.C. İSTANBUL VALİLİĞİ")),
                                    sayfa(QStringLiteral("Çağrı merkezi personelinin görevleri")),
                                    sayfa(QStringLiteral("İstanbul personeli"))},
                                   a),
                 tablo::YazmaSonucu::Yazildi);
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b2, {sayfa(QStringLiteral("Sayı: 2026/15 merkez çağrı personel"))}, a),
                 tablo::YazmaSonucu::Yazildi);
        // Indexed with another key: never found.
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), b3, {sayfa(QStringLiteral("İstanbul merkez personel çağrı"))},
                                   DizinAnahtari(QStringLiteral("eski anahtar"))),
                 tablo::YazmaSonucu::Yazildi);
        QCOMPARE(eslesmeler(aranan), beklenen);
    }

    // A word on more pages than a page list of the server's result holds.
    void uzunSayfaListesi()
    {
        QVector<SayfaMetni> s;
        for (int i = 0; i < 300; ++i)
            s << sayfa(i % 7 == 3 ? QStringLiteral("başka") : QStringLiteral("ortak kelime"));
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), belge(9), s, DizinAnahtari(anahtarMetni)), tablo::YazmaSonucu::Yazildi);
        const QVector<BelgeEslesmesi> e =
            belgeAra(Oturum::arsiv(), aramaIfadesi(QStringLiteral("ortak")), DizinAnahtari(anahtarMetni));
        QCOMPARE(e.size(), 1);
        QVector<int> beklenen;
        for (int i = 0; i < 300; ++i)
            if (i % 7 != 3)
                beklenen << i + 1;
        QCOMPARE(e[0].sayfalar, beklenen);
        QCOMPARE(e[0].tamSayfa, int(beklenen.size()));
    }

    // The pages of a match around the last page the server's page list holds as a number
    // (64): the last page of the document holds the word, the first one another.
    void sayfaListesininSonu_data()
    {
        QTest::addColumn<int>("sayfaSayisi");
        for (const int n : {63, 64, 65})
            QTest::newRow(qPrintable(QStringLiteral("%1 sayfa").arg(n))) << n;
    }
    void sayfaListesininSonu()
    {
        QFETCH(int, sayfaSayisi);
        QVector<SayfaMetni> s(sayfaSayisi, sayfa(QStringLiteral("dolgu")));
        s.first() = sayfa(QStringLiteral("başlık"));
        s.last() = sayfa(QStringLiteral("imza"));
        QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), belge(9), s, DizinAnahtari(anahtarMetni)), tablo::YazmaSonucu::Yazildi);
        QCOMPARE(eslesmeler(QStringLiteral("imza")), QStringLiteral("9:%1@%1").arg(sayfaSayisi));
        QCOMPARE(eslesmeler(QStringLiteral("başlık imza")), QStringLiteral("9:1,%1@1").arg(sayfaSayisi));
    }

    // The panels' list: records of one register with a matching document, within the
    // panel's own conditions, best first.
    void kayitSuzgeciIleListe()
    {
        const DizinAnahtari a(anahtarMetni);
        QSqlDatabase ana = Oturum::ana();
        auto gelen = [&](const char *durum, const char *cikis) {
            return Oturum::ekle(ana, QStringLiteral("INSERT INTO gevrak (kayitno, durum, cikis) VALUES (1, ?, ?)"),
                                {QString::fromLatin1(durum), QString::fromLatin1(cikis)});
        };
        const qlonglong g1 = gelen("0", "0"), g2 = gelen("0", "0"), g3 = gelen("1", "0"), g4 = gelen("0", "1");
        const qlonglong c1 = Oturum::ekle(ana, QStringLiteral("INSERT INTO gevrak2 (kayitno, durum) VALUES (1, '0')"));
        auto dizinli = [&](qlonglong did, int tip, const QVector<SayfaMetni> &s) {
            QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), belge(int(did), tip), s, a), tablo::YazmaSonucu::Yazildi);
        };
        dizinli(g1, 1, {sayfa(QStringLiteral("ihale ilanı"))});
        dizinli(g1, 1, {sayfa(QStringLiteral("başka"))});
        dizinli(g2, 1, {sayfa(QStringLiteral("ihale ilanı")), sayfa(QStringLiteral("ihale ilanı"))});
        dizinli(g3, 1, {sayfa(QStringLiteral("ihale ilanı"))});
        dizinli(g4, 1, {sayfa(QStringLiteral("ihale ilanı"))});
        dizinli(c1, 2, {sayfa(QStringLiteral("ihale ilanı"))});
        // The incoming record of the outgoing one's id: only its own register's documents count.
        QCOMPARE(c1, g1);
        dizinli(g1, 1, {sayfa(QStringLiteral("gizem"))});

        const auto liste = kayitListesi;
        const QString kosul = QStringLiteral("g.durum = ? AND g.cikis = '0'");
        QCOMPARE(liste(QStringLiteral("ihale ilanı"), 1, kosul, {QStringLiteral("0")}), QList<qlonglong>({g2, g1}));
        QCOMPARE(liste(QStringLiteral("ihale ilanı"), 1, kosul, {QStringLiteral("1")}), QList<qlonglong>({g3}));
        QCOMPARE(liste(QStringLiteral("ihale ilanı"), 2, QStringLiteral("g.durum = ?"), {QStringLiteral("0")}),
                 QList<qlonglong>({c1}));
        QCOMPARE(liste(QStringLiteral("ilanı"), 1, QStringLiteral("g.durum = ? AND g.cikis = '1'"), {QStringLiteral("0")}),
                 QList<qlonglong>({g4}));
        QCOMPARE(liste(QStringLiteral("gizem"), 2, QStringLiteral("g.durum = ?"), {QStringLiteral("0")}), QList<qlonglong>());
        QCOMPARE(liste(QStringLiteral("gizem"), 1, kosul, {QStringLiteral("0")}), QList<qlonglong>({g1}));
        QCOMPARE(liste(QStringLiteral(" "), 1, kosul, {QStringLiteral("0")}), QList<qlonglong>());
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, kayitSuzgeci(aramaIfadesi(QStringLiteral("x")), a, 1, QStringLiteral("belge data")));
    }

    // A record stands where its best document puts it: the pages holding every word and
    // the points of one and the same document, not the most pages of one of its documents
    // with the most points of another.
    void kayitEnIyiBelgesiyleSiralanir()
    {
        const DizinAnahtari a(anahtarMetni);
        QSqlDatabase ana = Oturum::ana();
        auto gelen = [&] {
            return Oturum::ekle(ana, QStringLiteral("INSERT INTO gevrak (kayitno, durum, cikis) VALUES (1, '0', '0')"));
        };
        auto dizinli = [&](qlonglong did, const QStringList &sayfalar) {
            QVector<SayfaMetni> s;
            for (const QString &m : sayfalar)
                s << sayfa(m);
            QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), belge(int(did)), s, a), tablo::YazmaSonucu::Yazildi);
        };
        const QString iki = QStringLiteral("ihale ilanı"), bir = QStringLiteral("ihale");
        // The older record: one document with both words on two pages and one more point.
        const qlonglong eski = gelen(), yeni = gelen();
        dizinli(eski, {iki, iki, bir});
        // The newer one: both words on two pages in one document, the most points in another.
        dizinli(yeni, {iki, iki});
        dizinli(yeni, {iki, bir, bir, bir, bir});
        QCOMPARE(kayitListesi(iki, 1, QStringLiteral("g.durum = ?"), {QStringLiteral("0")}), QList<qlonglong>({eski, yeni}));
        // The archive's own search ranks the documents so, too.
        QStringList sira;
        for (const BelgeEslesmesi &b : belgeAra(Oturum::arsiv(), aramaIfadesi(iki), a))
            sira << QStringLiteral("%1:%2/%3").arg(b.did).arg(b.tamSayfa).arg(b.puan);
        QCOMPARE(sira, QStringList({QStringLiteral("%1:2/10").arg(eski), QStringLiteral("%1:2/8").arg(yeni),
                                    QStringLiteral("%1:1/12").arg(yeni)}));
    }

    // A character the tables cannot hold is named, as the entry windows name it: never
    // sent, never taken for a lost connection.
    void karakterReddi_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("karakter");
        QTest::newRow("emoji") << QStringLiteral("istanbul 😀") << QStringLiteral("😀");
        QTest::newRow("Çince") << QStringLiteral("你好") << QStringLiteral("你 好");
        QTest::newRow("avro") << QStringLiteral("100€") << QStringLiteral("€");
        QTest::newRow("görünmez") << QStringLiteral("a\u200Bb") << QStringLiteral("U+200B");
    }
    void karakterReddi()
    {
        QFETCH(QString, aranan);
        QFETCH(QString, karakter);
        try {
            aramaIfadesi(aranan);
            QFAIL("kabul edildi");
        } catch (const VeritabaniHatasi &h) {
            QCOMPARE(h.sunucuKodu(), 1366);
            QVERIFY(!h.baglantiHatasi());
            QCOMPARE(veritabaniHataMetni(h),
                     QStringLiteral("Arşiv Metni alanında veritabanının kabul etmediği karakter var: %1\nIslem Iptal Edildi")
                         .arg(karakter));
        }
        // Turkish letters and everything latin5 holds pass.
        QVERIFY(!aramaIfadesi(QStringLiteral("ĞÜŞİÖÇ ğüşıöç âîû é")).bos());
    }
};

QTEST_GUILESS_MAIN(TstVtDizinTablosu)
#include "tst_vt_dizintablosu.moc"
