// Login against the real server, and the start-up paths: connection failure and a
// second instance.

#include "session/baslangic.h"
#include "session/giris.h"
#include "session/parola.h"
#include "support/testortami.h"

#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace kvz;

namespace {
qlonglong hesapEkle(const QString &adi, const QString &sifre, const QString &yetki)
{
    return Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (id, adi, sifre, yetki) VALUES (NULL, ?, ?, ?)"),
                        {adi, sifre, yetki});
}
QString saklananSifre(qlonglong id)
{
    return Oturum::sec(Oturum::ana(), QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {id}).metin(0, QStringLiteral("sifre"));
}
} // namespace

class TstVtGiris : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        test::vtAc();
    }
    void init()
    {
        test::tablolariBosalt();
        Oturum::aktifkullanici.clear();
        Oturum::aktifyetki.clear();
    }
    void cleanupTestCase() { Oturum::kapat(); }

    void sifreDenetimi_data()
    {
        QTest::addColumn<QString>("saklanan"); // "#" prefix: stored as a hash of the rest
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("ozet dogru") << "#Gizli1" << "Gizli1" << true;
        QTest::newRow("ozet yanlis") << "#Gizli1" << "gizli1" << false;
        QTest::newRow("ozet bos dogru") << "#" << "" << true;
        QTest::newRow("ozet bos yanlis") << "#" << "x" << false;
        QTest::newRow("acik dogru") << "Parola" << "Parola" << true;
        QTest::newRow("acik buyuk kucuk") << "Parola" << "parola" << false;
        QTest::newRow("acik bos") << "" << "" << true;
        QTest::newRow("turkce") << "#şifreĞİ" << "şifreĞİ" << true;
    }
    void sifreDenetimi()
    {
        QFETCH(QString, saklanan);
        QFETCH(QString, girilen);
        QFETCH(bool, basarili);
        const bool ozet = saklanan.startsWith(u'#');
        const QString ham = ozet ? saklanan.mid(1) : saklanan;
        const qlonglong id = hesapEkle(QStringLiteral("Ayşe"), ozet ? parola::ozetle(ham, 1000) : ham, QStringLiteral("1110111"));
        QCOMPARE(Giris::dene(id, girilen) == Giris::Sonuc::Basarili, basarili);
        if (basarili) {
            QCOMPARE(Oturum::aktifkullanici, QStringLiteral("Ayşe"));
            QCOMPARE(Oturum::aktifyetki, QStringLiteral("1110111"));
            // A password kept in the clear is replaced by its hash at its login.
            QVERIFY(parola::ozetMi(saklananSifre(id)));
            QVERIFY(parola::dogrula(saklananSifre(id), girilen));
            QCOMPARE(Giris::dene(id, girilen), Giris::Sonuc::Basarili);
        } else {
            QVERIFY(Oturum::aktifkullanici.isEmpty());
            QCOMPARE(saklananSifre(id), ozet ? saklananSifre(id) : ham);
        }
    }

    void ayniAdliHesaplarAyri()
    {
        const qlonglong a = hesapEkle(QStringLiteral("mehmet"), parola::ozetle(QStringLiteral("bir"), 1000), QStringLiteral("1"));
        const qlonglong b = hesapEkle(QStringLiteral("mehmet"), parola::ozetle(QStringLiteral("iki"), 1000), QStringLiteral("0"));
        QCOMPARE(Giris::dene(b, QStringLiteral("bir")), Giris::Sonuc::HataliSifre);
        QCOMPARE(Giris::dene(b, QStringLiteral("iki")), Giris::Sonuc::Basarili);
        QCOMPARE(Oturum::aktifyetki, QStringLiteral("0"));
        QCOMPARE(Giris::dene(a, QStringLiteral("bir")), Giris::Sonuc::Basarili);
        QCOMPARE(Giris::dene(9999, QString()), Giris::Sonuc::HesapYok);
    }

    void pencere()
    {
        for (int i = 0; i < 120; ++i)
            hesapEkle(QStringLiteral("kullanıcı %1").arg(i), parola::ozetle(QStringLiteral("p%1").arg(i), 1000), QStringLiteral("1111111"));
        test::KayitliEtkilesim e;
        int acilan = 0, biten = 0;
        GirisPenceresi::anaPencereAcici() = [&] { ++acilan; };
        const auto eskiBitir = GirisPenceresi::programiBitir();
        GirisPenceresi::programiBitir() = [&] { ++biten; };

        {
            GirisPenceresi g;
            g.show();
            QCOMPARE(g.liste()->count(), 120); // every account, not only a hundred
            QCOMPARE(g.liste()->currentRow(), 0);

            // Esc in the password box does nothing.
            g.sifreKutusu()->setFocus();
            QTest::keyClick(g.sifreKutusu(), Qt::Key_Escape);
            QVERIFY(g.isVisible());

            g.liste()->setCurrentRow(110);
            QTest::keyClicks(g.sifreKutusu(), QStringLiteral("yanlis"));
            QTest::keyClick(g.sifreKutusu(), Qt::Key_Return);
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Hatalı Sifre")});
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
            QVERIFY(g.sifreKutusu()->text().isEmpty());
            QVERIFY(g.isVisible());

            e.temizle();
            g.liste()->clearSelection();
            g.liste()->setCurrentRow(-1);
            QTest::mouseClick(g.tamamDugmesi(), Qt::LeftButton);
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Kullanıcı Seciniz...")});
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("DIKKAT"));

            e.temizle();
            g.liste()->setCurrentRow(110);
            QTest::keyClicks(g.sifreKutusu(), QStringLiteral("p110"));
            QTest::mouseClick(g.tamamDugmesi(), Qt::LeftButton);
            QVERIFY(e.sorular.isEmpty());
            QCOMPARE(acilan, 1);
            QCOMPARE(biten, 0);
            QVERIFY(!g.isVisible());
            QCOMPARE(Oturum::aktifkullanici, QStringLiteral("kullanıcı 110"));
        }
        {
            // Closing without a login ends the program.
            GirisPenceresi g;
            g.show();
            g.close();
            QCOMPARE(biten, 1);
            QCOMPARE(acilan, 1);
        }
        GirisPenceresi::anaPencereAcici() = nullptr;
        GirisPenceresi::programiBitir() = eskiBitir;
    }

    void baglantiKurulamaz()
    {
        test::ProgramKlasoru klasor;
        // A port nothing listens on.
        QFile ayar(klasor.dosya(QStringLiteral("baglanti.kvz")));
        QVERIFY(ayar.open(QIODevice::WriteOnly));
        ayar.write("[mysql]\r\nport=1\r\n");
        ayar.close();
        test::KayitliEtkilesim e;
        Baslangic b;
        QCOMPARE(b.baslat(), Baslangic::Durum::BaglantiYok);
        QVERIFY(!b.girisPenceresi());
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].tur, test::Soru::Mesaj);
        QCOMPARE(e.sorular[0].metin, QStringLiteral("Sql Server Bağlantısı Yapıplamadı..."));
        QCOMPARE(e.sorular[0].baslikturu, 1);
        QCOMPARE(e.sorular[0].simgeturu, 1);
        QCOMPARE(e.sorular[0].dugmeturu, 1);
        test::vtAc();
    }

    void sunucuAdiReddedilir()
    {
        test::ProgramKlasoru klasor;
        QFile ip(klasor.dosya(QStringLiteral("mysqlip.kvz")));
        QVERIFY(ip.open(QIODevice::WriteOnly));
        ip.write("127.0.0.1;UNIX_SOCKET=/tmp/x\r\n");
        ip.close();
        test::KayitliEtkilesim e;
        Baslangic b;
        QCOMPARE(b.baslat(), Baslangic::Durum::BaglantiYok);
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Sql Server Bağlantısı Yapıplamadı...")});
        test::vtAc();
    }

    void basariliBaslangic()
    {
        test::ProgramKlasoru klasor;
        hesapEkle(QStringLiteral("yönetici"), parola::ozetle(QStringLiteral("x"), 1000), QStringLiteral("1111111"));
        test::KayitliEtkilesim e;
        Baslangic b;
        QCOMPARE(b.baslat(), Baslangic::Durum::Calisiyor);
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(b.girisPenceresi() && b.girisPenceresi()->isVisible());
        QCOMPARE(b.girisPenceresi()->liste()->count(), 1);
        QCOMPARE(b.girisPenceresi()->liste()->item(0)->text(), QStringLiteral("yönetici"));
    }

    void ikinciKopya()
    {
        test::ProgramKlasoru klasor;
        QLockFile kilit(Baslangic::kilitDosyasi());
        QVERIFY(kilit.tryLock(0));
        test::KayitliEtkilesim e;
        Baslangic b;
        QCOMPARE(b.baslat(), Baslangic::Durum::IkinciKopya);
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(!b.girisPenceresi());

        // The program itself ends at once, silently, with the lock held.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KALVERA_HOME"), klasor.yol());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvera"), {});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_MAIN(TstVtGiris)
#include "tst_vt_giris.moc"
