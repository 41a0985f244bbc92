// Accounts of the private server: the administrator only through the socket, the
// program's account limited to rows, and connection settings files that try to slip an
// account without a password or a statement of their own past the set-up.

#include "session/ayarlar.h"
#include "session/vthesap.h"
#include "support/testortami.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvz;

namespace {

// Accounts this test makes; each is removed again after every case.
const QStringList denemeHesaplari{QStringLiteral("'kvzdeneme1'@'127.0.0.1'"), QStringLiteral("'kvzdeneme2'@'127.0.0.1'"),
                                  QStringLiteral("'kvzdeneme3'@'127.0.0.1'"), QStringLiteral("'kvzdeneme4'@'localhost'"),
                                  QStringLiteral("'kvzdeneme5'@'127.0.0.1'"), QStringLiteral("'root'@'::1'"),
                                  QStringLiteral("''@'localhost'"), QStringLiteral("'eski kullanici'@'%'"),
                                  QStringLiteral("'root'@'%'"), QStringLiteral("`a``b\\'`@`%`"),
                                  QStringLiteral("`kvzdeneme6`@`x\\_y`")};

void yurut(const QString &sql)
{
    QSqlQuery q(test::yonetici());
    QVERIFY2(q.exec(sql), qPrintable(sql + u' ' + q.lastError().text()));
}

QString tekDeger(const QString &sql, const QVariantList &degerler = {})
{
    const Kayitkumesi k = Oturum::sec(test::yonetici(), sql, degerler);
    return k.bos() ? QString() : k.deger(0, k.sutunlar().first()).toString();
}

int hesapSayisi()
{
    return tekDeger(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv")).toInt();
}

// Every account that lets a client in without a password.
QStringList parolasizHesaplar()
{
    QStringList l;
    QSqlQuery q(test::yonetici());
    q.exec(QStringLiteral("SELECT User, Host, Priv FROM mysql.global_priv"));
    while (q.next())
        if (vthesap::parolasiz(QJsonDocument::fromJson(q.value(2).toByteArray()).object()))
            l << q.value(0).toString() + u'@' + q.value(1).toString();
    return l;
}

// A connection over TCP, as the program makes it; open or not.
QSqlDatabase tcpBaglantisi(const QString &kullanici, const QString &sifre)
{
    const QString ad = QStringLiteral("tcp_deneme");
    if (QSqlDatabase::contains(ad))
        QSqlDatabase::removeDatabase(ad);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ad);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT"));
    db.setUserName(kullanici);
    db.setPassword(sifre);
    db.setDatabaseName(QStringLiteral("pdxevrak"));
    db.open();
    return db;
}

void tcpKapat()
{
    { QSqlDatabase::database(QStringLiteral("tcp_deneme"), false).close(); }
    QSqlDatabase::removeDatabase(QStringLiteral("tcp_deneme"));
}

} // namespace

class TstVtHesap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        if (qEnvironmentVariableIsEmpty("KVZ_TEST_DB_SOCKET") || qEnvironmentVariableIsEmpty("KVZ_TEST_DB_KLASORU"))
            QSKIP("KVZ_TEST_DB_SOCKET or KVZ_TEST_DB_KLASORU is not set: run through scripts/test");
    }
    void cleanup()
    {
        tcpKapat();
        for (const QString &h : denemeHesaplari)
            yurut(QStringLiteral("DROP USER IF EXISTS %1").arg(h));
        // Whatever a statement that should have been refused made.
        yurut(QStringLiteral("DROP TRIGGER IF EXISTS pdxevrak.deneme"));
        yurut(QStringLiteral("DROP TABLE IF EXISTS pdxevrak.deneme"));
        yurut(QStringLiteral("DROP INDEX IF EXISTS deneme ON pdxevrak.grup"));
        yurut(QStringLiteral("DROP DATABASE IF EXISTS deneme"));
    }

    // Over TCP no administrator and no one without a password gets in; through the
    // socket the operating-system user is the administrator.
    void yoneticiYalnizSoketten()
    {
        for (const QString &ad : {QStringLiteral("root"), vthesap::isletimKullanicisi(), QString()}) {
            QVERIFY2(!tcpBaglantisi(ad, QString()).isOpen(), qPrintable(ad));
            QVERIFY2(!tcpBaglantisi(ad, QStringLiteral("root")).isOpen(), qPrintable(ad));
        }
        QCOMPARE(tekDeger(QStringLiteral("SELECT CURRENT_USER()")), vthesap::isletimKullanicisi() + QStringLiteral("@localhost"));
        QCOMPARE(parolasizHesaplar(), QStringList());
        QCOMPARE(tekDeger(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = '' OR (User = 'root' AND Host <> 'localhost')")),
                 QStringLiteral("0"));
    }

    // The tests' account, set up as the program's is, reads and changes rows and takes the
    // named locks, and nothing more: no DROP, ALTER, new tables, triggers or accounts; the
    // history of changes it only reads. The refused statements would do little harm if a
    // fault let them through.
    void programHesabiYalnizSatirlar()
    {
        const BaglantiAyarlari a = test::vtAyarlari();
        QVERIFY(a.sifre != BaglantiAyarlari().sifre);
        QSqlDatabase db = tcpBaglantisi(a.kullanici, a.sifre);
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        for (const char *izinli : {"SELECT COUNT(*) FROM gevrak", "SELECT COUNT(*) FROM belgedata.data",
                                   "INSERT INTO grup (id, grup) VALUES (NULL, 'hak')", "UPDATE grup SET grup = 'hak2' WHERE grup = 'hak'",
                                   "DELETE FROM grup WHERE grup = 'hak2'", "SELECT GET_LOCK('kvzdeneme', 1)", "SELECT RELEASE_LOCK('kvzdeneme')"})
            QVERIFY2(q.exec(QString::fromUtf8(izinli)), qPrintable(QString::fromUtf8(izinli) + u' ' + q.lastError().text()));
        for (const char *yasak :
             {"DROP TABLE IF EXISTS deneme_yok", "DROP TABLE IF EXISTS belgedata.deneme_yok", "ALTER TABLE gevrak COMMENT = 'deneme'",
              "ALTER TABLE belgedata.data COMMENT = 'deneme'", "TRUNCATE TABLE gevrak2", "CREATE TABLE deneme (i INT)",
              "CREATE TEMPORARY TABLE deneme (i INT)", "CREATE INDEX deneme ON grup (grup)", "LOCK TABLES gevrak WRITE",
              "CREATE TRIGGER deneme BEFORE UPDATE ON gevrak FOR EACH ROW SET NEW.ack = ''",
              "CREATE DATABASE deneme", "SELECT COUNT(*) FROM mysql.global_priv", "CREATE USER deneme IDENTIFIED BY 'x'",
              "GRANT SELECT ON pdxevrak.* TO 'kvzdeneme1'@'127.0.0.1'", "SELECT 1 INTO OUTFILE '/tmp/kvzdeneme'"})
            QVERIFY2(!q.exec(QString::fromUtf8(yasak)), yasak);
        QStringList haklar;
        QVERIFY(q.exec(QStringLiteral("SHOW GRANTS FOR CURRENT_USER()")));
        while (q.next())
            haklar << q.value(0).toString().section(QStringLiteral(" TO "), 0, 0);
        haklar.sort();
        // Rows of every table but the history, which it only reads, and the login procedure.
        QCOMPARE(haklar, QStringList({QStringLiteral("GRANT EXECUTE ON PROCEDURE `pdxevrak`.`oturum_kaydi`"),
                                      QStringLiteral("GRANT SELECT ON `pdxevrak`.`islem_gecmisi`"),
                                      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `belgedata`.*"),
                                      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `pdxevrak`.`gevrak2`"),
                                      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `pdxevrak`.`gevrak`"),
                                      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `pdxevrak`.`grup`"),
                                      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `pdxevrak`.`sifre`"),
                                      QStringLiteral("GRANT USAGE ON *.*")}));
    }

    void ayarDosyasindanHesap_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("kullanici"); // empty: refused, no account made
        QTest::addColumn<QString>("parola");    // empty: a generated one

        QTest::newRow("parola yok") << QByteArray("[mysql]\r\nkullanici=kvzdeneme1\r\n") << "kvzdeneme1" << "";
        QTest::newRow("parola bos") << QByteArray("[mysql]\r\nkullanici=kvzdeneme1\r\nsifre=\r\n") << "kvzdeneme1" << "";
        QTest::newRow("yayimlanmis parola") << QByteArray("[mysql]\r\nkullanici=kvzdeneme1\r\nsifre=58094127\r\n")
                                            << "kvzdeneme1" << "";
        QTest::newRow("ad yok") << QByteArray() << "kvzyazilim" << "x";
        QTest::newRow("buyuk harf ve bosluk") << QByteArray("[MySQL]\n  KULLANICI = kvzdeneme2 \n Sifre = a b'c\\\"d \n")
                                              << "kvzdeneme2" << "a b'c\\\"d";
        QTest::newRow("parolada deyim") << QByteArray("[mysql]\r\nkullanici=kvzdeneme2\r\nsifre=x'; DROP DATABASE belgedata; -- \\\r\n")
                                        << "kvzdeneme2" << "x'; DROP DATABASE belgedata; -- \\";
        QTest::newRow("tirnakli parola") << QByteArray("[mysql]\r\nkullanici=\"kvzdeneme2\"\r\nsifre='g\"izli'\r\n")
                                         << "kvzdeneme2" << "g\"izli";
        QTest::newRow("adda tirnak") << QByteArray("[mysql]\r\nkullanici=ali'@'%\r\nsifre=x\r\n") << "" << "";
        QTest::newRow("adda ters bolu") << QByteArray("[mysql]\r\nkullanici=ali\\\r\nsifre=x\r\n") << "" << "";
        QTest::newRow("adda bosluk") << QByteArray("[mysql]\r\nkullanici=ali veli\r\nsifre=x\r\n") << "" << "";
        QTest::newRow("ad cok uzun") << QByteArray("[mysql]\r\nkullanici=" + QByteArray(33, 'a') + "\r\n") << "" << "";
        QTest::newRow("ad root") << QByteArray("[mysql]\r\nkullanici=root\r\nsifre=x\r\n") << "" << "";
    }
    // The set-up makes the account the program will log in with: read by the program's
    // own reader, the password hashed before it reaches a statement, never empty or the
    // published one; a name that cannot be written safely makes no account at all.
    void ayarDosyasindanHesap()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QTemporaryDir d;
        const QString dosya = d.filePath(QString::fromLatin1(baglantiAyarDosyasi));
        if (icerik.isEmpty()) {
            // Without the name the account is the default one, the tests' own account, whose
            // file has no name either: it keeps its password so that the other tests log in.
            QVERIFY(QFile::copy(QDir(qEnvironmentVariable("KVZ_TEST_DB_KLASORU")).filePath(QString::fromLatin1(baglantiAyarDosyasi)), dosya));
            parola = test::vtAyarlari().sifre;
        } else {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        const int port = qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT");
        const int once = hesapSayisi();
        if (kullanici.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(vthesap::KurulumHatasi, vthesap::programHesabiKur(test::yonetici(), d.path(), port));
            QCOMPARE(hesapSayisi(), once);
            QCOMPARE(parolasizHesaplar(), QStringList());
            return;
        }
        const vthesap::HesapSonucu s = vthesap::programHesabiKur(test::yonetici(), d.path(), port);
        QCOMPARE(s.kullanici, kullanici);
        QCOMPARE(s.parolaUretildi, parola.isEmpty());
        QCOMPARE(QFile::permissions(dosya), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

        // The program reads back the port and a password that is not the published one.
        const BaglantiAyarlari a = baglantiAyarlariniOku(d.path());
        QCOMPARE(a.port, port);
        QCOMPARE(a.kullanici, kullanici);
        if (parola.isEmpty())
            QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{24}$")).match(a.sifre).hasMatch());
        else
            QCOMPARE(a.sifre, parola);
        QVERIFY(a.sifre != BaglantiAyarlari().sifre);

        // The server stores what it would make of the password itself, and the program
        // logs in with it; no statement of the file ran.
        QCOMPARE(tekDeger(QStringLiteral("SELECT authentication_string FROM mysql.user WHERE User = ? AND Host = '127.0.0.1'"), {kullanici}),
                 tekDeger(QStringLiteral("SELECT PASSWORD(?)"), {a.sifre}));
        QVERIFY(tcpBaglantisi(a.kullanici, a.sifre).isOpen());
        QVERIFY(!tcpBaglantisi(a.kullanici, QString()).isOpen());
        QCOMPARE(tekDeger(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = 'belgedata'")), QStringLiteral("1"));
        QCOMPARE(parolasizHesaplar(), QStringList());
    }

    // A server set up by older scripts: root on every host and accounts without a password
    // or with the published one are removed; accounts with a password of their own stay.
    void eskiSunucuDuzenlenir()
    {
        yurut(QStringLiteral("CREATE USER 'root'@'::1'"));
        yurut(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO 'root'@'::1' WITH GRANT OPTION"));
        yurut(QStringLiteral("CREATE USER ''@'localhost'"));
        yurut(QStringLiteral("CREATE USER 'kvzdeneme3'@'127.0.0.1' IDENTIFIED BY '58094127'"));
        yurut(QStringLiteral("CREATE USER 'kvzdeneme4'@'localhost'"));
        yurut(QStringLiteral("CREATE USER 'kvzdeneme5'@'127.0.0.1' IDENTIFIED BY 'gizli'"));

        QStringList kaldirilan = vthesap::sunucuHesaplariniDuzenle(test::yonetici());
        kaldirilan.sort();
        QCOMPARE(kaldirilan, QStringList({QStringLiteral("''@'localhost'"), QStringLiteral("'kvzdeneme3'@'127.0.0.1'"),
                                          QStringLiteral("'kvzdeneme4'@'localhost'"), QStringLiteral("'root'@'::1'")}));
        QCOMPARE(tekDeger(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'kvzdeneme5'")), QStringLiteral("1"));
        QCOMPARE(parolasizHesaplar(), QStringList());
        // Run again, it finds nothing more to do and the administrator still gets in.
        QCOMPARE(vthesap::sunucuHesaplariniDuzenle(test::yonetici()), QStringList());
        QSqlDatabase yeni = vthesap::yoneticiBaglan(qEnvironmentVariable("KVZ_TEST_DB_SOCKET"), QStringLiteral("yeni_yonetici"));
        QVERIFY(yeni.isOpen());
        yeni.close();
        yeni = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("yeni_yonetici"));
    }

    // Unsafe accounts whose names no plain pattern takes are removed as well, each of them,
    // and the safe account beside them stays.
    void tuhafAdliHesaplarKaldirilir()
    {
        yurut(QStringLiteral("CREATE USER 'eski kullanici'@'%'"));
        yurut(QStringLiteral("CREATE USER 'root'@'%'"));
        yurut(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO 'root'@'%' WITH GRANT OPTION"));
        yurut(QStringLiteral("CREATE USER `a``b\\'`@`%`"));
        yurut(QStringLiteral("CREATE USER `kvzdeneme6`@`x\\_y` IDENTIFIED BY '58094127'"));
        yurut(QStringLiteral("CREATE USER 'kvzdeneme5'@'127.0.0.1' IDENTIFIED BY 'gizli'"));
        QVERIFY(tcpBaglantisi(QStringLiteral("root"), QString()).isOpen()); // the hole itself

        QStringList kaldirilan = vthesap::sunucuHesaplariniDuzenle(test::yonetici());
        kaldirilan.sort();
        QCOMPARE(kaldirilan, QStringList({QStringLiteral("'a`b\\''@'%'"), QStringLiteral("'eski kullanici'@'%'"),
                                          QStringLiteral("'kvzdeneme6'@'x\\_y'"), QStringLiteral("'root'@'%'")}));
        QCOMPARE(parolasizHesaplar(), QStringList());
        QCOMPARE(tekDeger(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User IN ('eski kullanici', 'kvzdeneme6') "
                                         "OR User LIKE 'a`b%' OR (User = 'root' AND Host <> 'localhost')")),
                 QStringLiteral("0"));
        QCOMPARE(tekDeger(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'kvzdeneme5'")), QStringLiteral("1"));
        QVERIFY(!tcpBaglantisi(QStringLiteral("root"), QString()).isOpen());
    }

    void parolaOzeti()
    {
        QCOMPARE(vthesap::parolaOzeti(QStringLiteral("58094127")), tekDeger(QStringLiteral("SELECT PASSWORD('58094127')")));
        QVERIFY(vthesap::parolaOzetiGecerli(vthesap::parolaOzeti(QStringLiteral("ğüş"))));
        for (const char *kotu : {"", "*", "*abcdef0123456789abcdef0123456789abcdef01", "*0123456789ABCDEF0123456789ABCDEF0123456'",
                                 "0123456789ABCDEF0123456789ABCDEF012345678"})
            QVERIFY2(!vthesap::parolaOzetiGecerli(QString::fromLatin1(kotu)), kotu);
    }
};

QTEST_MAIN(TstVtHesap)
#include "tst_vt_vthesap.moc"
