// The history of changes as the server keeps it: written in the same transaction as the
// change, under the user and workstation the session names (or the database account's),
// passwords and document bytes never in it; out of the program's account's reach except
// for reading it and calling the login procedure; made by the set-up on an older database
// and made again unchanged.

#include "session/oturum.h"
#include "session/vthesap.h"
#include "support/testortami.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace kvz;
using namespace kvz::test;

namespace {

// The workstation name given to the session; rows written through the program's connection must
// carry it in istasyon.
const QString istasyonAdi = QStringLiteral("masa-7");

// Returns the first column of the first row as text, or an empty string when there are no rows.
// The column is taken from sutunlar(), so an unnamed expression such as COUNT(*) works.
QString tekDeger(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {})
{
    const Kayitkumesi k = Oturum::sec(db, sql, degerler);
    return k.bos() ? QString() : k.metin(0, k.sutunlar().first());
}

int gecmisSayisi()
{
    // Counted through the admin connection, so the count does not depend on the program account's
    // rights, which kurulumEskiVeritabaninaEkler takes away and restores.
    return tekDeger(yonetici(), QStringLiteral("SELECT COUNT(*) FROM pdxevrak.islem_gecmisi")).toInt();
}

// The newest row of the history.
Kayitkumesi sonSatir()
{
    // The row with the highest id.
    return Oturum::sec(yonetici(), QStringLiteral("SELECT * FROM pdxevrak.islem_gecmisi ORDER BY id DESC LIMIT 1"));
}

QJsonObject sonAlanlar()
{
    // alanlar is JSON text. As the tests read it, each changed column maps to an [old, new] array,
    // with null for a side that does not exist.
    return QJsonDocument::fromJson(sonSatir().metin(0, QStringLiteral("alanlar")).toUtf8()).object();
}

// What the server's triggers and routines of the history are, by name and body.
QStringList gecmisNesneleri()
{
    // Each entry is schema, name, definer and the MD5 of the body. Sorted by ORDER BY 1, two lists
    // compare equal only if no trigger or routine was added, dropped, re-owned or rewritten.
    QStringList l;
    QSqlQuery q(yonetici());
    q.exec(QStringLiteral("SELECT CONCAT(TRIGGER_SCHEMA, '.', TRIGGER_NAME, ' ', DEFINER, ' ', MD5(ACTION_STATEMENT)) "
                          "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA IN ('pdxevrak', 'belgedata') "
                          "UNION ALL SELECT CONCAT(ROUTINE_SCHEMA, '.', ROUTINE_NAME, ' ', DEFINER, ' ', "
                          "MD5(ROUTINE_DEFINITION)) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'pdxevrak' "
                          "ORDER BY 1"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// A connection of the program's account that tells the server nothing: another client.
QSqlDatabase yalinBaglanti()
{
    // Opened once under the name "yalin" and reused after that. It uses the program's account
    // settings but never names a user or workstation. open() is not checked here; kimOlduguBilinir
    // checks isOpen.
    const QString ad = QStringLiteral("yalin");
    if (QSqlDatabase::contains(ad))
        return QSqlDatabase::database(ad);
    const BaglantiAyarlari a = vtAyarlari();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ad);
    db.setHostName(a.sunucu);
    db.setPort(a.port);
    db.setUserName(a.kullanici);
    db.setPassword(a.sifre);
    db.setDatabaseName(a.veritabani);
    db.open();
    return db;
}

// Runs a step of scripts/lib.sh on the test server's folder.
int betik(const QString &komut, QString *cikti = nullptr)
{
    // VT is the folder that holds the test server's socket. The step may take up to 120000 ms,
    // that is two minutes; the result is its exit code, with its output if asked for.
    const test::BetikSonucu b = test::betikCalistir(
        komut, {QStringLiteral("VT=") + QFileInfo(qEnvironmentVariable("KVZ_TEST_DB_SOCKET")).absolutePath()}, 120000);
    if (cikti)
        *cikti = b.cikti;
    return b.kod;
}

} // namespace

class TstVtGecmis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        // The user and workstation are named once for the whole case; kimOlduguBilinir clears the
        // user and sets it back.
        vtAc();
        Oturum::istasyonAyarla(istasyonAdi);
        Oturum::calisanAyarla(QStringLiteral("Gülşen Ünal"));
    }
    // The tests expect the history to start empty too: islemleBirlikte counts from zero.
    void init() { tablolariBosalt(); }
    void cleanupTestCase()
    {
        { yalinBaglanti().close(); }
        QSqlDatabase::removeDatabase(QStringLiteral("yalin"));
        Oturum::kapat();
    }

    // The program's account reads the history and calls the login procedure; every way to
    // write, empty or take apart the history is refused, and nothing of it changes.
    void hesapGecmisiDegistiremez_data()
    {
        QTest::addColumn<QString>("deyim");
        // Each row is one statement the program's account tries on its own connection, whose
        // default database holds islem_gecmisi.
        QTest::newRow("ekleme") << "INSERT INTO islem_gecmisi (zaman, kullanici, istasyon, hesap, baglanti, eylem) "
                                   "VALUES (NOW(6), 'sahte', 'x', 'x', 1, 'Ekleme')";
        QTest::newRow("degistirme") << "UPDATE islem_gecmisi SET kullanici = 'sahte'";
        QTest::newRow("silme") << "DELETE FROM islem_gecmisi";
        QTest::newRow("bosaltma") << "TRUNCATE TABLE islem_gecmisi";
        QTest::newRow("tablo silme") << "DROP TABLE islem_gecmisi";
        QTest::newRow("tablo degistirme") << "ALTER TABLE islem_gecmisi DROP COLUMN alanlar";
        QTest::newRow("ad degistirme") << "RENAME TABLE islem_gecmisi TO eski_gecmis";
        QTest::newRow("tetik silme") << "DROP TRIGGER gevrak_gecmis_ekle";
        QTest::newRow("arsiv tetigi silme") << "DROP TRIGGER belgedata.data_gecmis_sil";
        QTest::newRow("tetik degistirme") << "CREATE OR REPLACE TRIGGER gevrak_gecmis_degistir AFTER UPDATE ON gevrak "
                                             "FOR EACH ROW SET @x = 1";
        QTest::newRow("yeni tetik") << "CREATE TRIGGER gecmis_atla BEFORE INSERT ON gevrak FOR EACH ROW SET @x = 1";
        QTest::newRow("tablo yeniden") << "DROP TABLE gevrak";
        QTest::newRow("kayit tablosu degistirme") << "ALTER TABLE gevrak ENGINE = MyISAM";
        QTest::newRow("yordam silme") << "DROP PROCEDURE oturum_kaydi";
        QTest::newRow("yordam degistirme") << "CREATE OR REPLACE PROCEDURE oturum_kaydi(a TEXT, b TEXT, c INT) BEGIN END";
        // The history's own writing routine, its helper procedure and its function must not be
        // callable by the account.
        QTest::newRow("yazma yordami") << "CALL gecmis_yaz('Ekleme', 'gevrak', 1, 1, 1, 1, NULL, NULL, NULL, '')";
        QTest::newRow("katlama yordami") << "CALL gecmis_giris_katla(1, @k)";
        QTest::newRow("islev") << "SELECT gecmis_alan('a', 'b', 'c')";
        QTest::newRow("gorunum") << "CREATE VIEW gecmis_gorunumu AS SELECT * FROM islem_gecmisi";
    }
    void hesapGecmisiDegistiremez()
    {
        QFETCH(QString, deyim);
        QSqlDatabase db = Oturum::ana();
        // One change made through the program, so exactly one history row exists to be guarded.
        Oturum::calistir(db, QStringLiteral("INSERT INTO grup (grup) VALUES ('Genelge')"));
        const Kayitkumesi once = Oturum::sec(yonetici(), QStringLiteral("SELECT * FROM pdxevrak.islem_gecmisi"));
        const QStringList nesneler = gecmisNesneleri();
        QCOMPARE(once.satirSayisi(), 1);

        QSqlQuery q(db);
        QVERIFY2(!q.exec(deyim), qPrintable(deyim));
        // Refused for want of a privilege, not for a slip in the statement.
        const int kod = q.lastError().nativeErrorCode().toInt();
        // The accepted server codes are privilege refusals; a statement refused for any other
        // reason fails here and shows the server's text.
        QVERIFY2(QList<int>({1044, 1142, 1143, 1227, 1370}).contains(kod), qPrintable(q.lastError().text()));
        // Frees the failed query before the same connection is used again below.
        q.finish();

        const Kayitkumesi sonra = Oturum::sec(yonetici(), QStringLiteral("SELECT * FROM pdxevrak.islem_gecmisi"));
        QCOMPARE(sonra.satirSayisi(), 1);
        // The one row is compared column by column, so even a partial update would show.
        for (const QString &s : once.sutunlar())
            QCOMPARE(sonra.deger(0, s), once.deger(0, s));
        QCOMPARE(gecmisNesneleri(), nesneler);
        // A view over the history could have been made to read or hide it; none may exist.
        QCOMPARE(tekDeger(yonetici(), QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                                      "TABLE_SCHEMA = 'pdxevrak' AND TABLE_TYPE = 'VIEW'")),
                 QStringLiteral("0"));
        // What it may do.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM islem_gecmisi")));
        // The login procedure is the only write allowed, and it adds the second row.
        Oturum::oturumKaydet(Oturum::OturumOlayi::Acma, QStringLiteral("Gülşen Ünal"), 3);
        QCOMPARE(gecmisSayisi(), 2);
    }

    // The login procedure records what the program names, and nothing else.
    void oturumKayitlari()
    {
        // Event, user and the number 7 go into eylem, kullanici and satir; istasyon comes from the
        // session, not from the call.
        Oturum::oturumKaydet(Oturum::OturumOlayi::HataliGiris, QStringLiteral("Ali Işık"), 7);
        Kayitkumesi k = sonSatir();
        QCOMPARE(k.metin(0, QStringLiteral("eylem")), QStringLiteral("Hatalı Giriş"));
        QCOMPARE(k.metin(0, QStringLiteral("kullanici")), QStringLiteral("Ali Işık"));
        QCOMPARE(k.metin(0, QStringLiteral("istasyon")), istasyonAdi);
        QCOMPARE(k.metin(0, QStringLiteral("satir")), QStringLiteral("7"));
        // hesap holds the account name, then '@' and the host.
        QVERIFY(k.metin(0, QStringLiteral("hesap")).startsWith(vtAyarlari().kullanici + u'@'));
        Oturum::oturumKaydet(Oturum::OturumOlayi::Kapatma, QStringLiteral("Ali Işık"), 7);
        QCOMPARE(sonSatir().metin(0, QStringLiteral("eylem")), QStringLiteral("Oturum Kapatma"));
        QSqlQuery q(Oturum::ana());
        // Called straight with an event text of the caller's choosing, it is refused and nothing
        // is recorded; the two rows are the program's own calls.
        QVERIFY(!q.exec(QStringLiteral("CALL oturum_kaydi('Ekleme', 'x', 1)")));
        QCOMPARE(gecmisSayisi(), 2);
    }

    // A change and its row are one: rolled back together, committed together.
    void islemleBirlikte()
    {
        QSqlDatabase db = Oturum::ana();
        // tekIslem passes the exception on after rolling back, and the rollback takes the two
        // history rows with the changes.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, Oturum::tekIslem(db, [&] {
            Oturum::calistir(db, QStringLiteral("INSERT INTO grup (grup) VALUES ('Genelge')"));
            Oturum::calistir(db, QStringLiteral("UPDATE grup SET grup = 'Yazı' WHERE grup = 'Genelge'"));
            throw VeritabaniHatasi(QStringLiteral("vazgeçildi"));
        }));
        QCOMPARE(gecmisSayisi(), 0);
        // A statement the server refuses leaves no row either.
        QSqlQuery q(db);
        // 101 characters, which the test expects the server to refuse; a refused statement writes
        // no history row.
        QVERIFY(!q.exec(QStringLiteral("INSERT INTO grup (grup) VALUES (REPEAT('x', 101))")));
        QCOMPARE(gecmisSayisi(), 0);
        Oturum::tekIslem(db, [&] {
            Oturum::calistir(db, QStringLiteral("INSERT INTO grup (grup) VALUES ('Genelge')"));
            Oturum::calistir(db, QStringLiteral("UPDATE grup SET grup = 'Yazı' WHERE grup = 'Genelge'"));
        });
        // One row per statement once committed: the insert and the update.
        QCOMPARE(gecmisSayisi(), 2);
        const Kayitkumesi k = Oturum::sec(yonetici(), QStringLiteral("SELECT eylem, kullanici, istasyon, ad FROM "
                                                                    "pdxevrak.islem_gecmisi ORDER BY id"));
        QCOMPARE(k.metin(0, QStringLiteral("eylem")), QStringLiteral("Ekleme"));
        QCOMPARE(k.metin(1, QStringLiteral("eylem")), QStringLiteral("Değiştirme"));
        QCOMPARE(k.metin(1, QStringLiteral("ad")), QStringLiteral("Yazı"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(k.metin(i, QStringLiteral("kullanici")), QStringLiteral("Gülşen Ünal"));
            QCOMPARE(k.metin(i, QStringLiteral("istasyon")), istasyonAdi);
        }
    }

    // A client that names no user is recorded under its database account and host; a
    // reopened connection of the program names them again.
    void kimOlduguBilinir()
    {
        QSqlDatabase yalin = yalinBaglanti();
        // The server's text is printed if the plain connection could not open.
        QVERIFY2(yalin.isOpen(), qPrintable(yalin.lastError().text()));
        QSqlQuery q(yalin);
        QVERIFY(q.exec(QStringLiteral("INSERT INTO grup (grup) VALUES ('Genelge')")));
        Kayitkumesi k = sonSatir();
        // With no user named, the history falls back to the database account for the user and to
        // the client host for the workstation.
        QCOMPARE(k.metin(0, QStringLiteral("kullanici")), vtAyarlari().kullanici);
        QCOMPARE(k.metin(0, QStringLiteral("istasyon")), QStringLiteral("127.0.0.1"));
        QCOMPARE(k.metin(0, QStringLiteral("hesap")), vtAyarlari().kullanici + QStringLiteral("@127.0.0.1"));

        // After the break, the next statement runs on a reopened connection, and the expected
        // names show that the user and workstation are given again on reconnecting.
        baglantiyiKopar(Oturum::ana());
        Oturum::calistir(Oturum::ana(), QStringLiteral("UPDATE grup SET grup = 'Yazı'"));
        k = sonSatir();
        QCOMPARE(k.metin(0, QStringLiteral("kullanici")), QStringLiteral("Gülşen Ünal"));
        QCOMPARE(k.metin(0, QStringLiteral("istasyon")), istasyonAdi);

        // After the logout the account is named again.
        Oturum::calisanAyarla(QString());
        Oturum::calistir(Oturum::ana(), QStringLiteral("UPDATE grup SET grup = 'Dilekçe'"));
        QCOMPARE(sonSatir().metin(0, QStringLiteral("kullanici")), vtAyarlari().kullanici);
        Oturum::calisanAyarla(QStringLiteral("Gülşen Ünal"));
        // The insert and the two updates.
        QCOMPARE(gecmisSayisi(), 3);
    }

    // Only what changed, byte for byte: a change of letter case or a trailing blank is
    // one, a statement that writes the same values is none.
    void yalnizDegisenler()
    {
        QSqlDatabase db = Oturum::ana();
        const qlonglong id = Oturum::ekle(db, QStringLiteral("INSERT INTO gevrak (kayitno, evrakno, gyer, ack, cikis, durum) "
                                                             "VALUES (5, 'E-5', 'Ankara', 'ilk', '0', '0')"));
        QCOMPARE(sonSatir().metin(0, QStringLiteral("eylem")), QStringLiteral("Ekleme"));
        // An insert has null as its old value.
        QCOMPARE(sonAlanlar().value(QStringLiteral("evrakno")).toArray(), (QJsonArray{QJsonValue::Null, QStringLiteral("E-5")}));
        QVERIFY(!sonAlanlar().contains(QStringLiteral("vnetno"))); // NULL stays out
        // Writes the values already stored, so no history row is added and the count stays at 1.
        Oturum::calistir(db, QStringLiteral("UPDATE gevrak SET evrakno = 'E-5', gyer = 'Ankara' WHERE id = ?"), {id});
        QCOMPARE(gecmisSayisi(), 1);
        // A change of letter case and an added blank both count as changes, and only these two
        // columns are listed.
        Oturum::calistir(db, QStringLiteral("UPDATE gevrak SET evrakno = 'e-5', gyer = 'Ankara ' WHERE id = ?"), {id});
        QCOMPARE(gecmisSayisi(), 2);
        const QJsonObject o = sonAlanlar();
        QCOMPARE(o.keys(), (QStringList{QStringLiteral("evrakno"), QStringLiteral("gyer")}));
        QCOMPARE(o.value(QStringLiteral("gyer")).toArray(), (QJsonArray{QStringLiteral("Ankara"), QStringLiteral("Ankara ")}));
        const Kayitkumesi k = sonSatir();
        QCOMPARE(k.metin(0, QStringLiteral("eylem")), QStringLiteral("Değiştirme"));
        QCOMPARE(k.metin(0, QStringLiteral("tablo")), QStringLiteral("gevrak"));
        // kayitno takes the record's own number 5, and kayit takes its row id.
        QCOMPARE(k.metin(0, QStringLiteral("kayitno")), QStringLiteral("5"));
        QCOMPARE(k.metin(0, QStringLiteral("kayit")), QString::number(id));
        // A record deleted with another client (the program never does) is recorded too.
        QSqlQuery q(yalinBaglanti());
        QVERIFY(q.exec(QStringLiteral("DELETE FROM gevrak")));
        QCOMPARE(sonSatir().metin(0, QStringLiteral("eylem")), QStringLiteral("Silme"));
        QCOMPARE(sonAlanlar().value(QStringLiteral("ack")).toArray(), (QJsonArray{QStringLiteral("ilk"), QJsonValue::Null}));
    }

    // A password is recorded as set or changed, never its text or hash; a document as its
    // size and SHA-256, never its bytes.
    void parolaVeBelgeBaytlariYazilmaz()
    {
        QSqlDatabase db = Oturum::ana();
        // A stored hash text. The test only checks that its two encoded parts never reach the
        // history.
        const QString gizli = QStringLiteral("pbkdf2-sha256$1$R0laTEk=$c2FrbGk=");
        const qlonglong id = Oturum::ekle(db, QStringLiteral("INSERT INTO sifre (adi, sifre, yetki) VALUES ('Ayşe', ?, '1111111')"), {gizli});
        // An insert marks the password as new without its text.
        QCOMPARE(sonAlanlar().value(QStringLiteral("sifre")).toString(), QStringLiteral("yeni"));
        Oturum::calistir(db, QStringLiteral("UPDATE sifre SET sifre = 'açık parola' WHERE id = ?"), {id});
        // A password change gets its own event, and alanlar holds only the mark that it changed.
        QCOMPARE(sonSatir().metin(0, QStringLiteral("eylem")), QStringLiteral("Şifre Değiştirme"));
        QCOMPARE(sonAlanlar(), (QJsonObject{{QStringLiteral("sifre"), QStringLiteral("degisti")}}));
        // Joins every alanlar of the history, so one search covers all rows.
        const QString tum = Oturum::sec(yonetici(), QStringLiteral("SELECT GROUP_CONCAT(alanlar) AS a FROM pdxevrak.islem_gecmisi"))
                                .metin(0, QStringLiteral("a"));
        QVERIFY(!tum.contains(QStringLiteral("R0laTEk")) && !tum.contains(QStringLiteral("c2FrbGk")));
        QVERIFY(!tum.contains(QStringLiteral("açık parola")));

        // 300000 bytes from a fixed formula, each between 0 and 250, so the expected SHA-256 can
        // be computed here.
        QByteArray belge(300000, '\0');
        for (int i = 0; i < belge.size(); ++i)
            belge[i] = char((qint64(i) * 7919) % 251);
        // Written through the archive connection.
        const qlonglong b = Oturum::ekle(Oturum::arsiv(), QStringLiteral("INSERT INTO data (did, yer, tip, ack, tarih, data) "
                                                                         "VALUES (42, 1, 1, 'Dilekçe', '2024.1.5', ?)"),
                                         {belge});
        QJsonObject o = sonAlanlar();
        // The size and the SHA-256 hex of the bytes stand in for the data; the other columns are
        // recorded as given.
        QCOMPARE(o.value(QStringLiteral("boyut")).toArray().at(1).toString(), QStringLiteral("300000"));
        QCOMPARE(o.value(QStringLiteral("sha256")).toArray().at(1).toString(),
                 QString::fromLatin1(QCryptographicHash::hash(belge, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(o.value(QStringLiteral("ack")).toArray().at(1).toString(), QStringLiteral("Dilekçe"));
        QCOMPARE(o.value(QStringLiteral("tarih")).toArray().at(1).toString(), QStringLiteral("2024.1.5"));
        QCOMPARE(o.value(QStringLiteral("did")).toArray().at(1).toString(), QStringLiteral("42"));
        // Under 400 characters, far too short to hold the 300000 bytes in any form.
        QVERIFY(sonSatir().metin(0, QStringLiteral("alanlar")).size() < 400);
        Kayitkumesi k = sonSatir();
        QCOMPARE(k.metin(0, QStringLiteral("tablo")), QStringLiteral("data"));
        QCOMPARE(k.metin(0, QStringLiteral("defter")), QStringLiteral("1"));
        // kayit takes did (42) rather than the archive row's own id.
        QCOMPARE(k.metin(0, QStringLiteral("kayit")), QStringLiteral("42"));
        Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE id = ?"), {b});
        QCOMPARE(sonSatir().metin(0, QStringLiteral("eylem")), QStringLiteral("Silme"));
        // The delete's old hash equals the insert's new one, so both rows name the same bytes.
        QCOMPARE(sonAlanlar().value(QStringLiteral("sha256")).toArray().at(0).toString(),
                 o.value(QStringLiteral("sha256")).toArray().at(1).toString());
    }

    // An older database without the history and an account with every row of the register
    // database: the set-up adds the history and narrows the account; run again, it changes
    // nothing and keeps the rows.
    void kurulumEskiVeritabaninaEkler()
    {
        // Taken while the full set-up is in place; the rerun of the set-up must rebuild exactly
        // this set.
        const QStringList nesneler = gecmisNesneleri();
        QVERIFY(nesneler.size() >= 14);
        QString cikti;
        QStringList silinecek;
        QSqlQuery t(yonetici());
        // Each entry reads as the object type, such as TRIGGER, PROCEDURE or FUNCTION, then
        // schema.name, ready to follow DROP.
        QVERIFY2(t.exec(QStringLiteral("SELECT CONCAT('TRIGGER ', TRIGGER_SCHEMA, '.', TRIGGER_NAME) FROM information_schema.TRIGGERS "
                                       "WHERE TRIGGER_SCHEMA IN ('pdxevrak', 'belgedata') UNION ALL "
                                       "SELECT CONCAT(ROUTINE_TYPE, ' ', ROUTINE_SCHEMA, '.', ROUTINE_NAME) "
                                       "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'pdxevrak'")),
                 qPrintable(t.lastError().text()));
        while (t.next())
            silinecek << t.value(0).toString();
        // The result set is released before the DROP statements run on the same admin connection.
        t.finish();
        for (const QString &n : silinecek)
            Oturum::calistir(yonetici(), QStringLiteral("DROP ") + n);
        // Drops the history table, then gives the account plain read and write rights on both
        // schemas, as an older installation had.
        Oturum::calistir(yonetici(), QStringLiteral("DROP TABLE pdxevrak.islem_gecmisi"));
        const QString hesap = QStringLiteral("'%1'@'127.0.0.1'").arg(vtAyarlari().kullanici);
        Oturum::calistir(yonetici(), QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(hesap));
        Oturum::calistir(yonetici(), QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON pdxevrak.* TO %1").arg(hesap));
        Oturum::calistir(yonetici(), QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON belgedata.* TO %1").arg(hesap));
        // Nothing of the history is left.
        QCOMPARE(gecmisNesneleri(), QStringList());

        // The step must exit with 0; its output is printed on failure.
        QVERIFY2(betik(QStringLiteral("kvz_vt_gecmis \"$VT\""), &cikti) == 0, qPrintable(cikti));
        hesapHaklariniYenile();
        // Triggers and routines come back with the same definers and bodies.
        QCOMPARE(gecmisNesneleri(), nesneler);
        // The account's sessions take the new rights as they open.
        Oturum::yenidenAc(Oturum::ana());
        Oturum::calistir(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES ('Genelge')"));
        QCOMPARE(gecmisSayisi(), 1);
        QSqlQuery q(Oturum::ana());
        // The account again cannot empty the history.
        QVERIFY(!q.exec(QStringLiteral("DELETE FROM islem_gecmisi")));

        // A second run changes no object and keeps the row already written.
        QVERIFY2(betik(QStringLiteral("kvz_vt_gecmis \"$VT\""), &cikti) == 0, qPrintable(cikti));
        hesapHaklariniYenile();
        QCOMPARE(gecmisNesneleri(), nesneler);
        QCOMPARE(gecmisSayisi(), 1);
        QVERIFY(!q.exec(QStringLiteral("DELETE FROM islem_gecmisi")));
    }
};

QTEST_MAIN(TstVtGecmis)
#include "tst_vt_gecmis.moc"
