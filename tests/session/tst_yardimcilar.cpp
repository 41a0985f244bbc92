// Date texts, the ini helpers, the host file, the rights rule and the characters the
// tables keep.

#include "session/ayarlar.h"
#include "session/tarih.h"
#include "session/yetki.h"
#include "support/testortami.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kvz;

// Checks the date, settings-file, host-name, rights and character helpers by comparing what they
// return with fixed values. Each `_data` slot fills rows that the slot of the same name fetches
// and checks one by one. The file cases write into a QTemporaryDir, which is removed when the slot
// returns. yetkiReddi sets the shared Oturum::aktifyetki and clears it again before it ends.
// duzDosyaOlmayanAyar makes a FIFO with mkfifo and reads /dev/zero, so it needs a POSIX system.
class TstYardimcilar : public QObject {
    Q_OBJECT
private slots:
    void tarihsirali_data()
    {
        QTest::addColumn<QString>("yil");
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("gun");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("aralik") << "2005" << "12" << "1" << "20051201";
        // Month "3" is padded to "03", while a day already given as "09" is kept as it is.
        QTest::newRow("tek haneli ay") << "2005" << "3" << "09" << "20050309";
        QTest::newRow("mart") << "2004" << "3" << "5" << "20040305";
        // The year is never padded: "99", "1", "2" gives the six characters "990102", not eight.
        QTest::newRow("yil doldurulmaz") << "99" << "1" << "2" << "990102";
    }
    void tarihsirali()
    {
        QFETCH(QString, yil);
        QFETCH(QString, ay);
        QFETCH(QString, gun);
        QFETCH(QString, beklenen);
        QCOMPARE(kvz::tarihsirali(yil, ay, gun), beklenen);
    }

    void tarihgoster_data()
    {
        QTest::addColumn<QString>("sirali");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("aralik") << "20051201" << "01.12.2005";
        QTest::newRow("mart") << "20040305" << "05.03.2004";
        // The text is cut by position: characters 0–3 are the year, 4–5 the month and 6–7 the day.
        // Empty input still gives both dots, and "200403" has no day, so it gives ".03.2004".
        QTest::newRow("bos") << "" << "..";
        QTest::newRow("kisa") << "200403" << ".03.2004";
    }
    void tarihgoster()
    {
        QFETCH(QString, sirali);
        QFETCH(QString, beklenen);
        QCOMPARE(kvz::tarihgoster(sirali), beklenen);
    }

    void noktaliTarih()
    {
        QCOMPARE(kvz::noktaliTarih(QDate(2004, 3, 5)), QStringLiteral("2004.3.5"));
        QCOMPARE(kvz::noktaliTarihOku(QStringLiteral("2004.3.5")), QDate(2004, 3, 5));
        // Reading accepts leading zeros, but it refuses a text with only two parts and an
        // impossible date such as 30 February.
        QCOMPARE(kvz::noktaliTarihOku(QStringLiteral("2004.03.05")), QDate(2004, 3, 5));
        QVERIFY(!kvz::noktaliTarihOku(QStringLiteral("05.03")).isValid());
        QVERIFY(!kvz::noktaliTarihOku(QStringLiteral("2004.2.30")).isValid());
        QCOMPARE(kvz::siraliTarihOku(QStringLiteral("20040305")), QDate(2004, 3, 5));
        // Seven digits are refused, so a compact date must have all eight.
        QVERIFY(!kvz::siraliTarihOku(QStringLiteral("2004035")).isValid());
    }

    void ilkAlan_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("duz") << "sunucu1" << "sunucu1";
        // Only the first comma-separated field is returned, with its spaces trimmed. A field in
        // double quotes keeps its comma and loses its quotes.
        QTest::newRow("virgul") << "192.168.1.5,yedek,3306" << "192.168.1.5";
        QTest::newRow("bosluklar") << "   sunucu  ,x" << "sunucu";
        QTest::newRow("tirnak") << "\"sunucu, iki\",x" << "sunucu, iki";
        QTest::newRow("bos") << "" << "";
    }
    void ilkAlan()
    {
        QFETCH(QString, satir);
        QFETCH(QString, beklenen);
        QCOMPARE(kvz::ilkAlan(satir), beklenen);
    }

    void ilkAlaniOkuDosyadan()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("mysqlip.kvz"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("  dbsunucu,eski\r\nikinci satir\r\n");
        f.close();
        QCOMPARE(ilkAlaniOku(yol), QStringLiteral("dbsunucu"));
        // A missing file gives an empty string, not an error.
        QCOMPARE(ilkAlaniOku(d.filePath(QStringLiteral("yok.kvz"))), QString());
    }

    void sunucuAdi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("ip") << "127.0.0.1" << true;
        QTest::newRow("ad") << "db-sunucu.kurum.local" << true;
        QTest::newRow("alt cizgi") << "db_sunucu" << true;
        QTest::newRow("ipv6") << "::1" << true;
        // A semicolon, a space or '=' makes the name invalid, and so does an empty name. Dots,
        // hyphens, underscores and colons pass.
        QTest::newRow("noktali virgul") << "host;PORT=1" << false;
        QTest::newRow("bosluk") << "host name" << false;
        QTest::newRow("esittir") << "a=b" << false;
        QTest::newRow("bos") << "" << false;
    }
    void sunucuAdi()
    {
        QFETCH(QString, ad);
        QFETCH(bool, gecerli);
        QCOMPARE(sunucuAdiGecerli(ad), gecerli);
    }

    void baglantiAyarlari()
    {
        QTemporaryDir d;
        BaglantiAyarlari v = baglantiAyarlariniOku(d.path());
        // An empty folder gives the defaults: port 3306, the kvzyazilim account and the published
        // password. There is no host.
        QCOMPARE(v.port, 3306);
        QCOMPARE(v.kullanici, QStringLiteral("kvzyazilim"));
        QCOMPARE(v.sifre, QStringLiteral("58094127"));
        QVERIFY(v.sunucu.isEmpty());
        const QString ayar = d.filePath(QString::fromLatin1(baglantiAyarDosyasi));
        QVERIFY(ayaryaz(QStringLiteral("mysql"), QStringLiteral("port"), QStringLiteral("3407"), ayar));
        QVERIFY(ayaryaz(QStringLiteral("mysql"), QStringLiteral("sifre"), QStringLiteral("gizli"), ayar));
        // Only the port and the password were written, so the user name still falls back to its
        // default.
        v = baglantiAyarlariniOku(d.path());
        QCOMPARE(v.port, 3407);
        QCOMPARE(v.sifre, QStringLiteral("gizli"));
        QCOMPARE(v.kullanici, QStringLiteral("kvzyazilim"));
    }

    void ayarDosyasi()
    {
        QTemporaryDir d;
        const QString dosya = d.filePath(QStringLiteral("evrno.kvz"));
        // Reading from a file that does not exist gives an empty string.
        QCOMPARE(ayaroku(QStringLiteral("a"), QStringLiteral("b"), dosya), QString());
        QVERIFY(ayaryaz(QStringLiteral("EVRAK"), QStringLiteral("no"), QStringLiteral("12"), dosya));
        QVERIFY(ayaryaz(QStringLiteral("diger"), QStringLiteral("x"), QStringLiteral("1"), dosya));
        QVERIFY(ayaryaz(QStringLiteral("evrak"), QStringLiteral("yeni"), QStringLiteral("çğş"), dosya));
        // Sections and keys match whatever their case. "EVRAK"/"no" and "evrak"/"NO" are one
        // entry, so reading it back through "Evrak" gives the later value, "13".
        QVERIFY(ayaryaz(QStringLiteral("evrak"), QStringLiteral("NO"), QStringLiteral("13"), dosya));
        QCOMPARE(ayaroku(QStringLiteral("Evrak"), QStringLiteral("no"), dosya), QStringLiteral("13"));
        QCOMPARE(ayaroku(QStringLiteral("evrak"), QStringLiteral("yeni"), dosya), QStringLiteral("çğş"));
        QCOMPARE(ayaroku(QStringLiteral("diger"), QStringLiteral("x"), dosya), QStringLiteral("1"));
        // A key is looked up only in its own section. "no" exists under evrak but not under diger.
        QCOMPARE(ayaroku(QStringLiteral("diger"), QStringLiteral("no"), dosya), QString());
        QCOMPARE(ayaroku(QStringLiteral("yok"), QStringLiteral("no"), dosya), QString());
        QVERIFY(ayaryaz(QStringLiteral("uzun"), QStringLiteral("d"), QString(300, u'x'), dosya));
        // A 300-character value is written, but only 255 characters come back when it is read.
        QCOMPARE(ayaroku(QStringLiteral("uzun"), QStringLiteral("d"), dosya).size(), 255);
    }

    void yetkiKurali_data()
    {
        QTest::addColumn<QString>("yetki");
        QTest::addColumn<QString>("izinler"); // one character per right 1..7
        QTest::newRow("hepsi") << "1111111" << "1111111";
        QTest::newRow("4 yok") << "1110111" << "1110111";
        // Only a '0' at position n refuses right n. A missing character allows the right, so "11"
        // and "" allow all seven. In "x0 1010", 'x' and ' ' allow rights 1 and 3, which gives
        // "1011010".
        QTest::newRow("iki karakter") << "11" << "1111111";
        QTest::newRow("bos") << "" << "1111111";
        QTest::newRow("baska karakter") << "x0 1010" << "1011010";
        QTest::newRow("hicbiri") << "0000000" << "0000000";
    }
    void yetkiKurali()
    {
        QFETCH(QString, yetki);
        QFETCH(QString, izinler);
        // Rights are numbered from 1, so right n is character n-1 of the string.
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(yetkiVar(yetki, n), izinler.at(n - 1) == u'1');
    }

    void yetkiReddi()
    {
        test::KayitliEtkilesim e;
        // The '0' in "1110111" is right 4. Right 3 passes without asking anything, while right 4
        // is refused with exactly one error question.
        Oturum::aktifyetki = QStringLiteral("1110111");
        QVERIFY(yetkiDenetle(3));
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(!yetkiDenetle(4));
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].metin, QStringLiteral(" Bu İşlem İçin Yetkiniz Yok..."));
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
        QCOMPARE(e.sorular[0].simge, Simge::Hata);
        // Cleared because it is static, so that no rights set here are seen by later cases.
        Oturum::aktifyetki.clear();
    }

    // A FIFO or a device in place of a settings file neither blocks nor fills the memory,
    // and is not replaced by a write.
    void duzDosyaOlmayanAyar()
    {
        QTemporaryDir d;
        const QString fifo = d.filePath(QStringLiteral("mysqlip.kvz"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // A FIFO with no writer gives an empty result instead of blocking the read.
        QCOMPARE(ilkAlaniOku(fifo), QString());
        QCOMPARE(ayaroku(QStringLiteral("mysql"), QStringLiteral("port"), fifo), QString());
        // The write is refused, and the FIFO is still there rather than being replaced by a
        // regular file.
        QVERIFY(!ayaryaz(QStringLiteral("mysql"), QStringLiteral("port"), QStringLiteral("1"), fifo));
        QVERIFY(!QFileInfo(fifo).isFile());
        // /dev/zero never ends, yet both readers give an empty result instead of filling memory.
        QCOMPARE(ilkAlaniOku(QStringLiteral("/dev/zero")), QString());
        QCOMPARE(ayaroku(QStringLiteral("mysql"), QStringLiteral("port"), QStringLiteral("/dev/zero")), QString());
        // A file over the bound is not read either.
        const QString buyuk = d.filePath(QStringLiteral("buyuk.kvz"));
        QFile f(buyuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[mysql]\nport=3407\n");
        // 2 MiB of spaces puts the file over ayaroku's bound, so even the valid port line at its
        // top is not returned.
        f.write(QByteArray(2 * 1024 * 1024, ' '));
        f.close();
        QCOMPARE(ayaroku(QStringLiteral("mysql"), QStringLiteral("port"), buyuk), QString());
        QByteArray icerik;
        // duzDosyaOku takes its limit in bytes. With 1024 the 2 MiB file is refused; with 4 MiB it
        // is read into icerik.
        QVERIFY(!duzDosyaOku(buyuk, 1024, &icerik));
        QVERIFY(duzDosyaOku(buyuk, 4 * 1024 * 1024, &icerik));
        QVERIFY(icerik.startsWith("[mysql]"));
    }

    // Text pasted from a word processor: the refusal names the field and the characters.
    void latin5DisiKarakterler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("bulunan");
        // Turkish letters and the other Latin-5 characters shown pass, giving an empty result.
        QTest::newRow("türkçe") << QStringLiteral("ĞÜŞİÖÇğüşıöç âêîû é ß ½ «»") << QString();
        // Each refused character is reported once, in order of its first appearance. The second
        // pair of curly quotes adds nothing, and so does the second emoji in the last row.
        QTest::newRow("ofis") << QStringLiteral("\u201CAlıntı\u201D \u2013 \u2018x\u2019 \u2026 5 \u20AC \u201Cy\u201D")
                              << QStringLiteral("\u201C\u201D\u2013\u2018\u2019\u2026\u20AC");
        // These Latin-1 letters have no place in Latin-5, so all six are reported.
        QTest::newRow("latin5 dışı latin1") << QStringLiteral("Ð Ý Þ ð ý þ") << QStringLiteral("ÐÝÞðýþ");
        QTest::newRow("emoji") << QStringLiteral("a😀b😀") << QStringLiteral("😀");
    }
    void latin5DisiKarakterler()
    {
        QFETCH(QString, metin);
        QFETCH(QString, bulunan);
        QCOMPARE(kvz::latin5DisiKarakterler(metin), bulunan);
    }

    void karakterReddiAlaniAdlandirir()
    {
        // With no refused character in any field, the message is empty.
        QCOMPARE(karakterHatasi({{QStringLiteral("Evrak No"), QStringLiteral("A-1")}}), QString());
        const QString m = karakterHatasi({{QStringLiteral("Evrak No"), QStringLiteral("A-1")},
                                          {QStringLiteral("Açıklama"), QStringLiteral("\u201CBelge\u201D \u2026 20 \u20AC\u200B")}});
        // Only the field that has refused characters is named. The characters are separated by
        // spaces, the invisible U+200B is written as its code point, and a second line follows.
        QCOMPARE(m, QStringLiteral("Açıklama alanında veritabanının kabul etmediği karakter var: \u201C \u201D \u2026 \u20AC "
                                   "U+200B\nIslem Iptal Edildi"));
        try {
            // karakterleriDenetle throws a VeritabaniHatasi carrying code 1366 and the same text
            // that karakterHatasi builds. If nothing is thrown, QFAIL ends the case.
            karakterleriDenetle({{QStringLiteral("Belge Türü"), QStringLiteral("Yazı😀")}});
            QFAIL("no refusal");
        } catch (const VeritabaniHatasi &h) {
            QCOMPARE(h.sunucuKodu(), 1366);
            QCOMPARE(veritabaniHataMetni(h),
                     QStringLiteral("Belge Türü alanında veritabanının kabul etmediği karakter var: 😀\nIslem Iptal Edildi"));
        }
    }
};

QTEST_MAIN(TstYardimcilar)
#include "tst_yardimcilar.moc"
