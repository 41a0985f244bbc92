// The SQL Server session: settings from a "data.dbs" fixture, the ODBC connection text
// with values that hold ';' or '=' (carried) or a brace (refused, checked through the
// driver manager with a stand-in driver library), the retry window baglan against a
// closed loopback port, and its closing once the second connection is open.

#include "session/sqlsunucu.h"
#include "support/testortami.h"

#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kvz;

namespace {

// Writes "data.dbs" of the program folder: `server` and `instan` with the rows given.
void yerelDosyaYaz(const test::ProgramKlasoru &k, const QList<QStringList> &sunucular, bool instanTablosu = true)
{
    const QString ad = QStringLiteral("fikstur");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(k.dosya(QString::fromLatin1(yerelVeritabaniDosyasi)));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE server (id INTEGER, server TEXT, sql TEXT, kuladi TEXT, sifre TEXT)")));
        for (const QStringList &s : sunucular) {
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO server VALUES (?, ?, ?, ?, ?)")));
            for (const QString &d : s)
                q.addBindValue(d);
            QVERIFY(q.exec());
        }
        if (instanTablosu) {
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE instan (id INTEGER, insname TEXT, inskullan TEXT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO instan VALUES (1, 'SQLEXPRESS', '1'), (2, 'X', '0')")));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

// Keywords and values of an ODBC connection text, read as the FreeTDS driver reads it: a
// value in braces runs to the first '}' that a ';' or the end follows.
QList<QPair<QString, QString>> odbcCoz(const QString &metin)
{
    QList<QPair<QString, QString>> r;
    qsizetype i = 0;
    while (i < metin.size()) {
        const qsizetype esit = metin.indexOf(u'=', i);
        if (esit < 0)
            break;
        const QString anahtar = metin.mid(i, esit - i);
        QString deger;
        i = esit + 1;
        if (i < metin.size() && metin[i] == u'{') {
            ++i;
            while (i < metin.size()) {
                if (metin[i] == u'}' && (i + 1 == metin.size() || metin[i + 1] == u';')) {
                    ++i;
                    break;
                }
                deger += metin[i++];
            }
        } else {
            const qsizetype son = metin.indexOf(u';', i);
            deger = metin.mid(i, son < 0 ? -1 : son - i);
            i = son < 0 ? metin.size() : son;
        }
        if (i < metin.size() && metin[i] == u';')
            ++i;
        r.append({anahtar, deger});
    }
    return r;
}

} // namespace

class TstSqlSunucu : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ProgramKlasoru> m_klasor;
    std::unique_ptr<test::KayitliEtkilesim> m_etkilesim;
    int m_bitis = 0;

private slots:
    void init()
    {
        m_klasor = std::make_unique<test::ProgramKlasoru>();
        m_etkilesim = std::make_unique<test::KayitliEtkilesim>();
        m_bitis = 0;
        baglan::programiBitir() = [this] { ++m_bitis; };
    }
    void cleanup()
    {
        if (baglan *b = baglan::acik()) {
            baglan::programiBitir() = nullptr;
            b->close();
            QTRY_VERIFY(!baglan::acik());
        }
        for (const char *ad : sqlBaglantilari)
            QSqlDatabase::removeDatabase(QString::fromLatin1(ad));
        m_etkilesim.reset();
        m_klasor.reset();
    }

    void ayarlarOkunur()
    {
        yerelDosyaYaz(*m_klasor, {{"2", "baska", "db2", "u2", "p2"}, {"1", "sunucu\\SQLEXPRESS", "evrak", "sa", "gizli"}});
        const SqlSunucuAyarlari a = Module1::ayarlariOku();
        QCOMPARE(a.server, QStringLiteral("sunucu\\SQLEXPRESS"));
        QCOMPARE(a.sql, QStringLiteral("evrak"));
        QCOMPARE(a.kuladi, QStringLiteral("sa"));
        QCOMPARE(a.sifre, QStringLiteral("gizli"));
        QCOMPARE(a.insname, QStringLiteral("SQLEXPRESS"));
        QCOMPARE(a.inskullan, QStringLiteral("1"));
    }

    void eksikAyarlarBaglanaGider_data()
    {
        QTest::addColumn<int>("durum");
        QTest::newRow("dosya yok") << 0;
        QTest::newRow("satir yok") << 1;
        QTest::newRow("tablo yok") << 2;
    }
    void eksikAyarlarBaglanaGider()
    {
        QFETCH(int, durum);
        const QString dosya = m_klasor->dosya(QString::fromLatin1(yerelVeritabaniDosyasi));
        if (durum == 1)
            yerelDosyaYaz(*m_klasor, {{"2", "127.0.0.1", "db", "u", "p"}});
        if (durum == 2) {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly)); // an empty file: no tables at all
        }
        const SqlSunucuAyarlari a = Module1::ayarlariOku();
        QVERIFY(a.server.isEmpty() && a.kuladi.isEmpty() && a.sifre.isEmpty() && a.sql.isEmpty());
        QCOMPARE(QFile::exists(dosya), durum != 0); // a missing file is not created
        const int once = Module1::denemeSayisi();
        Module1::sunucuyaBaglan();
        QCOMPARE(Module1::denemeSayisi(), once + 3);
        QVERIFY(baglan::acik());
        QVERIFY(baglan::acik()->isVisible());
        QVERIFY(m_etkilesim->sorular.isEmpty()); // no message
        QCOMPARE(m_bitis, 0);
    }

    void baglanYenidenDener()
    {
        yerelDosyaYaz(*m_klasor, {{"1", QStringLiteral("127.0.0.1,%1").arg(test::bosPort()), "evrak", "sa", "x"}});
        Module1::sunucuyaBaglan();
        baglan *b = baglan::acik();
        QVERIFY(b);
        QCOMPARE(b->zamanlayici().interval(), 10);
        QTRY_VERIFY(b->baglanDugmesi()->isEnabled());
        for (int i = 0; i < 2; ++i) {
            const int once = Module1::denemeSayisi();
            b->baglanDugmesi()->click();
            QCOMPARE(Module1::denemeSayisi(), once + 3); // all three connections again
            QVERIFY(!b->baglanDugmesi()->isEnabled());
            QTRY_VERIFY(b->baglanDugmesi()->isEnabled()); // the timer enables it again
            QCOMPARE(baglan::acik(), b);                 // the same window stays
        }
        for (const char *ad : sqlBaglantilari) {
            const QSqlDatabase db = QSqlDatabase::database(QString::fromLatin1(ad), false);
            QVERIFY(!db.isOpen());
            // The ODBC driver and FreeTDS were reached: the refusal is the server's.
            QCOMPARE(db.driverName(), QStringLiteral("QODBC"));
            QVERIFY2(db.isValid() && db.lastError().text().contains(QStringLiteral("[FreeTDS]")),
                     qPrintable(db.lastError().text()));
        }
        QCOMPARE(m_bitis, 0);
    }

    void baglantiAcilincaKapanir()
    {
        Module1::sunucuyaBaglan(); // no settings: baglan is shown
        QVERIFY(baglan::acik());
        // A stand-in for the second connection opens.
        QSqlDatabase yerine = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(sqlBaglantilari[1]));
        yerine.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(yerine.open());
        QTRY_VERIFY(!baglan::acik());
        QCOMPARE(m_bitis, 1); // closing the window ends the program
        // Made while the second connection is open, the window starts with "Bağlan" off.
        baglan::programiBitir() = nullptr;
        baglan *b = baglan::goster();
        QVERIFY(!b->baglanDugmesi()->isEnabled());
        QTRY_VERIFY(!baglan::acik());
    }

    void kullaniciKapatinca()
    {
        baglan *b = baglan::goster();
        QTRY_VERIFY(b->baglanDugmesi()->isEnabled());
        b->ayarlarDugmesi()->click();
        QCOMPARE(m_etkilesim->sorular.size(), 1);
        QVERIFY(m_etkilesim->sorular[0].metin.contains(QStringLiteral("data.dbs")));
        b->close();
        QCOMPARE(m_bitis, 1);
    }

    void odbcDegerleri_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("kuladi");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("beklenenSunucu");
        QTest::addColumn<QString>("beklenenPort");
        QTest::newRow("duz") << "sunucu" << "sa" << "x" << "evrak" << "sunucu" << "";
        QTest::newRow("port") << "10.0.0.5, 1433" << "sa" << "x" << "evrak" << "10.0.0.5" << "1433";
        QTest::newRow("ornek adi") << "sunucu\\SQLEXPRESS" << "sa" << "x" << "evrak" << "sunucu\\SQLEXPRESS" << "";
        QTest::newRow("sayi olmayan port") << "a,b" << "sa" << "x" << "evrak" << "a,b" << "";
        QTest::newRow("noktali virgul") << "s" << "sa;DATABASE=master" << "x;PWD=y" << "evrak;UID=root" << "s" << "";
        QTest::newRow("anahtar gibi") << "s;PORT=1" << "a=b;c" << "w;DRIVER=x" << "evrak;" << "s;PORT=1" << "";
        QTest::newRow("esittir ve bosluk") << "s" << " =ali= " << "" << "Türkçe şğü" << "s" << "";
    }
    void odbcDegerleri()
    {
        QFETCH(QString, server);
        QFETCH(QString, kuladi);
        QFETCH(QString, sifre);
        QFETCH(QString, sql);
        QFETCH(QString, beklenenSunucu);
        QFETCH(QString, beklenenPort);
        SqlSunucuAyarlari a;
        a.server = server;
        a.kuladi = kuladi;
        a.sifre = sifre;
        a.sql = sql;
        const auto metin = Module1::odbcMetni(Module1::baglantiOznitelikleri(a));
        QVERIFY(metin);
        QList<QPair<QString, QString>> beklenen{{"DRIVER", "FreeTDS"}, {"SERVER", beklenenSunucu}};
        if (!beklenenPort.isEmpty())
            beklenen.append({"PORT", beklenenPort});
        beklenen << QPair<QString, QString>{"UID", kuladi} << QPair<QString, QString>{"PWD", sifre}
                 << QPair<QString, QString>{"DATABASE", sql} << QPair<QString, QString>{"ClientCharset", "UTF-8"};
        QCOMPARE(odbcCoz(*metin), beklenen);
    }

    // A brace anywhere in a value could end it early for the driver manager or the driver:
    // such settings are not sent at all, the window comes up. The library a stored value
    // names as DRIVER is never loaded.
    void tasinamayanDeger_data()
    {
        QTest::addColumn<int>("alan");
        QTest::addColumn<QString>("deger");
        const QString surucu = QStringLiteral(KVZ_SAHTE_SURUCU);
        QTest::newRow("noktali virgulden once") << 3 << "p};PORT=8";
        QTest::newRow("tek kapanis, sifre") << 3 << QStringLiteral("x}DRIVER=%1;").arg(surucu);
        QTest::newRow("tek kapanis, sunucu") << 0 << QStringLiteral("127.0.0.1}DRIVER=%1;").arg(surucu);
        QTest::newRow("tek kapanis, kullanici") << 2 << QStringLiteral("sa}DRIVER=%1").arg(surucu);
        QTest::newRow("cift kapanis") << 1 << QStringLiteral("evrak}}DRIVER=%1;").arg(surucu);
        QTest::newRow("acilis") << 3 << QStringLiteral("{x}DRIVER=%1;").arg(surucu);
        QTest::newRow("yalniz acilis") << 3 << "a{b";
    }
    void tasinamayanDeger()
    {
        QFETCH(int, alan);
        QFETCH(QString, deger);
        QStringList satir{"1", "127.0.0.1," + QString::number(test::bosPort()), "evrak", "sa", "x"};
        satir[alan + 1] = deger;
        yerelDosyaYaz(*m_klasor, {satir});
        const QString iz = m_klasor->dosya(QStringLiteral("surucu-yuklendi"));
        qputenv("KVZ_SAHTE_SURUCU_IZI", iz.toLocal8Bit());
        const auto geri = qScopeGuard([] { qunsetenv("KVZ_SAHTE_SURUCU_IZI"); });
        const int once = Module1::denemeSayisi();
        Module1::sunucuyaBaglan();
        QVERIFY(!QFile::exists(iz));
        QCOMPARE(Module1::denemeSayisi(), once);
        QVERIFY(!Module1::odbcMetni(Module1::baglantiOznitelikleri(Module1::ayarlariOku())));
        QVERIFY(baglan::acik());
        for (const char *ad : sqlBaglantilari)
            QVERIFY(!QSqlDatabase::database(QString::fromLatin1(ad), false).isOpen());
    }

    // Through the driver manager itself: a value holding a whole DRIVER keyword, in braces,
    // reaches FreeTDS as the one value it is; the library it names is not loaded.
    void surucuYoneticisiTekDegerOkur()
    {
        const QString iz = m_klasor->dosya(QStringLiteral("surucu-yuklendi"));
        qputenv("KVZ_SAHTE_SURUCU_IZI", iz.toLocal8Bit());
        const auto geri = qScopeGuard([] { qunsetenv("KVZ_SAHTE_SURUCU_IZI"); });
        // The driver manager cuts a path to 8-bit characters: the stand-in is loaded from
        // a copy in the temporary folder, whatever letters the checkout's path has.
        const QString surucu = m_klasor->dosya(QStringLiteral("libkvz_sahte_surucu.so"));
        QFile::remove(surucu);
        QVERIFY(QFile::copy(QStringLiteral(KVZ_SAHTE_SURUCU), surucu));
        // The stand-in loads when named as DRIVER: the mark shows a load.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("dogrudan"));
            db.setDatabaseName(QStringLiteral("DRIVER={%1};SERVER={127.0.0.1}").arg(surucu));
            QVERIFY(!db.open());
            QVERIFY2(QFile::exists(iz), qPrintable(db.lastError().text()));
            QFile::remove(iz);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dogrudan"));
        yerelDosyaYaz(*m_klasor, {{"1", "127.0.0.1," + QString::number(test::bosPort()), "evrak;DRIVER=" + surucu,
                                   "sa;DRIVER=" + surucu + ";", "x;DRIVER=" + surucu}});
        const int once = Module1::denemeSayisi();
        Module1::sunucuyaBaglan();
        QCOMPARE(Module1::denemeSayisi(), once + 3);
        QVERIFY(!QFile::exists(iz));
        for (const char *ad : sqlBaglantilari) {
            const QSqlDatabase db = QSqlDatabase::database(QString::fromLatin1(ad), false);
            QVERIFY(!db.isOpen());
            QVERIFY2(db.lastError().text().contains(QStringLiteral("[FreeTDS]")), qPrintable(db.lastError().text()));
        }
    }

    void saklananDegerTekDeger()
    {
        // A value read from the file that holds ';' reaches the driver as that one value.
        yerelDosyaYaz(*m_klasor, {{"1", "127.0.0.1", "evrak", "sa;DATABASE=master", "p=w;x="}});
        const auto metin = Module1::odbcMetni(Module1::baglantiOznitelikleri(Module1::ayarlariOku()));
        QVERIFY(metin);
        const auto o = odbcCoz(*metin);
        QStringList anahtarlar;
        for (const auto &[k, v] : o)
            anahtarlar << k;
        QCOMPARE(anahtarlar, (QStringList{"DRIVER", "SERVER", "UID", "PWD", "DATABASE", "ClientCharset"}));
        QCOMPARE(o[2].second, QStringLiteral("sa;DATABASE=master"));
        QCOMPARE(o[3].second, QStringLiteral("p=w;x="));
    }
};

QTEST_MAIN(TstSqlSunucu)
#include "tst_sqlsunucu.moc"
