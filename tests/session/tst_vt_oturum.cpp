// The database session against the real server: text and bytes round trips, NULLs,
// transactions, register numbers, connections the server drops, strict sessions.

#include "register/kayitlar.h"
#include "session/oturum.h"
#include "support/testortami.h"
#include "support/vekil.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <thread>

using namespace kvz;

namespace {

// Counts the rows of grup on the main connection; init() empties the tables before each test, so
// the expected counts below start from zero.
int grupSayisi()
{
    return Oturum::sec(Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM grup")).deger(0, QStringLiteral("n")).toInt();
}

// Runs a statement on the test::yonetici() connection and aborts the whole run with qFatal if it
// fails, because a half-changed table or server mode would spoil every test that follows.
void yoneticiYurut(const QString &sql)
{
    QSqlQuery q(test::yonetici());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

} // namespace

// Each slot runs against the real server; test::VtTesti supplies the setup, and the Oturum calls
// go through the session's static API on the ana() and arsiv() connections.
class TstVtOturum : public test::VtTesti {
    Q_OBJECT
private slots:
    // Runs before every test function, so row counts and register numbers never carry over from
    // one test to the next.
    void init() { test::tablolariBosalt(); }

    // Each row holds one text that must come back unchanged: Turkish letters, quotes and
    // backslashes, CR/LF line breaks, and the empty string.
    void metinGidipGelir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("turkce") << QStringLiteral("ĞÜŞİÖÇğüşıöç");
        QTest::newRow("tirnak ve ters bolu") << QStringLiteral("O'Brien \\ 'x' \\' %_");
        QTest::newRow("satirlar") << QStringLiteral("birinci satır\r\nikinci satır");
        // The empty row checks that "" is stored as empty text and not turned into NULL; the bosMu
        // check below depends on this.
        QTest::newRow("bos") << QString(u""_qs);
    }
    void metinGidipGelir()
    {
        QFETCH(QString, metin);
        // id is given as NULL so the server assigns it; ekle returns that new id, which is then
        // used to read the same row back.
        const qlonglong id = Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (id, ack, gyer) VALUES (NULL, ?, ?)"),
                                          {metin, metin});
        QVERIFY(id > 0);
        const Kayitkumesi k = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT ack, gyer FROM gevrak WHERE id = ?"), {id});
        QCOMPARE(k.metin(0, QStringLiteral("ack")), metin);
        // Even for the empty row the column must not read as NULL.
        QVERIFY(!k.bosMu(0, QStringLiteral("ack")));
        // Read through the other connection too: the server holds the text, not just
        // this connection's view of it.
        const Kayitkumesi a = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT gyer FROM pdxevrak.gevrak WHERE id = ?"), {id});
        QCOMPARE(a.metin(0, QStringLiteral("gyer")), metin);
        // And on the archive table.
        const qlonglong did = Oturum::ekle(Oturum::arsiv(), QStringLiteral("INSERT INTO data (id, did, yer, tip, ack, tarih, data) VALUES (NULL, 1, 1, 1, ?, '2012.6.16', NULL)"), {metin});
        QCOMPARE(Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT ack FROM data WHERE id = ?"), {did}).metin(0, QStringLiteral("ack")), metin);
    }

    void latin5Baytlari()
    {
        // The table keeps latin5: each Turkish letter is one byte of that code page.
        const qlonglong id = Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (id, ack) VALUES (NULL, ?)"),
                                          {QStringLiteral("ĞÜŞİÖÇğüşıöç")});
        // Twelve letters must give 24 hex digits, which is one stored byte for each letter.
        QCOMPARE(test::sunucudakiHex(Oturum::ana(), QStringLiteral("gevrak"), QStringLiteral("ack"), id),
                 QStringLiteral("D0DCDEDDD6C7F0FCFEFDF6E7"));
    }

    void latin5DisiKarakterReddedilir()
    {
        try {
            // Characters with no latin5 form must be refused by the server, not stored as
            // substitutes.
            Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (id, ack) VALUES (NULL, ?)"), {QStringLiteral("Fiyat 5 € 日本")});
            QFAIL("the server took a character latin5 does not have");
        } catch (const VeritabaniHatasi &h) {
            // The test expects this exact server code, and an error text containing "karakter", so
            // the user sees a readable message.
            QCOMPARE(h.sunucuKodu(), 1366);
            QVERIFY(veritabaniHataMetni(h).contains(QStringLiteral("karakter")));
        }
        // A count of zero shows that the refused statement left no row behind.
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM gevrak")).deger(0, QStringLiteral("n")).toInt(), 0);
    }

    void nullVeBosAyri()
    {
        // sifre is bound as NULL and yetki as "", so the two kinds of empty value sit in one row.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (id, adi, sifre, yetki) VALUES (NULL, ?, NULL, ?)"),
                     {QStringLiteral("ali"), QString(u""_qs)});
        const Kayitkumesi k = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT * FROM sifre"));
        // bosMu tells NULL apart from empty text, while metin() gives an empty QString for NULL,
        // as the next check shows.
        QVERIFY(k.bosMu(0, QStringLiteral("sifre")));
        QVERIFY(!k.bosMu(0, QStringLiteral("yetki")));
        QCOMPARE(k.metin(0, QStringLiteral("sifre")), QString());
        // Asking for a column that is not in the result throws, instead of returning an empty
        // value that would look like NULL.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, k.deger(0, QStringLiteral("yok")));
    }

    void baytlarGidipGelir()
    {
        // 3 × 1024 × 1024 + 17 = 3,145,745 bytes.
        QByteArray b(3 * 1024 * 1024 + 17, '\0');
        // A fixed seed makes every run send the same bytes, so a failure can be repeated.
        QRandomGenerator g(42);
        for (char &c : b)
            c = static_cast<char>(g.bounded(256));
        const qlonglong id = Oturum::ekle(Oturum::arsiv(),
                                          QStringLiteral("INSERT INTO data (id, did, yer, tip, ack, tarih, data) VALUES (NULL, ?, 1, 1, '', '', ?)"),
                                          {7, b});
        const Kayitkumesi k = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT data FROM data WHERE id = ?"), {id});
        // A byte-for-byte compare of the whole blob after the round trip.
        QCOMPARE(k.deger(0, QStringLiteral("data")).toByteArray(), b);
    }

    void islemGeriAlinir()
    {
        try {
            // islem runs the lambda as one transaction; the UPDATE on a missing table throws after
            // the insert has already run.
            Oturum::islem(Oturum::ana(), [] {
                Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (id, grup) VALUES (NULL, ?)"), {QStringLiteral("Dilekçe")});
                Oturum::calistir(Oturum::ana(), QStringLiteral("UPDATE yok_tablo SET a = 1"));
            });
            QFAIL("the failing statement did not throw");
        } catch (const VeritabaniHatasi &) {
        }
        // An empty grup proves the insert was rolled back along with the failed statement.
        QVERIFY(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT * FROM grup")).bos());
        // After a failed transaction the same connection must still commit a good one.
        Oturum::islem(Oturum::ana(), [] {
            Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (id, grup) VALUES (NULL, ?)"), {QStringLiteral("Genelge")});
        });
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT grup FROM grup")).metin(0, QStringLiteral("grup")), QStringLiteral("Genelge"));
    }

    void kayitNumarasi()
    {
        // With empty books, both books start from "1".
        QCOMPARE(demirbaskodal(Defter::Gelen), QStringLiteral("1"));
        QCOMPARE(demirbaskodal(Defter::Giden), QStringLiteral("1"));
        // A cancelled record still holds the largest number.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (id, kayitno, durum) VALUES (NULL, ?, ?)"), {QStringLiteral("5"), QStringLiteral("0")});
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (id, kayitno, durum) VALUES (NULL, ?, ?)"), {QStringLiteral("12"), QStringLiteral("1")});
        // The largest number is 12 even though the record with 5 was cancelled (durum 0), so the
        // next number is 13.
        QCOMPARE(demirbaskodal(Defter::Gelen), QStringLiteral("13"));
        // Numbers compare as numbers: "012" finds 12, and 9 < 12.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (id, kayitno) VALUES (NULL, ?)"), {QStringLiteral("9")});
        // 9 is smaller than 12 as a number; compared as text, "9" would beat "12" and give 10.
        QCOMPARE(demirbaskodal(Defter::Gelen), QStringLiteral("13"));
        // The string "012" matches the stored 12, so the comparison is numeric.
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT kayitno FROM gevrak WHERE kayitno = ?"), {QStringLiteral("012")}).satirSayisi(), 1);
        // gevrak2 holds the Giden book; its numbers do not affect Gelen.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak2 (id, kayitno) VALUES (NULL, ?)"), {QStringLiteral("9999998")});
        QCOMPARE(demirbaskodal(Defter::Giden), QStringLiteral("9999999"));
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak2 (id, kayitno) VALUES (NULL, ?)"), {QStringLiteral("123456789012")});
        // 123456789012 is larger than 2,147,483,647, so computing the next number needs 64-bit
        // arithmetic; the expected result is 123456789013.
        QCOMPARE(demirbaskodal(Defter::Giden), QStringLiteral("123456789013"));
    }

    // The pure rule, with no server involved: the current largest number maps to the next one.
    void kayitNumarasiKurali_data()
    {
        QTest::addColumn<QString>("enBuyuk");
        QTest::addColumn<QString>("sonraki");
        // An empty, zero or unreadable largest number restarts at "1"; "9999999" grows to eight
        // digits instead of wrapping around.
        QTest::newRow("bos") << QString() << "1";
        QTest::newRow("sifir") << "0" << "1";
        QTest::newRow("yedi hane") << "9999998" << "9999999";
        QTest::newRow("sekiz hane") << "9999999" << "10000000";
        QTest::newRow("bozuk") << "abc" << "1";
    }
    void kayitNumarasiKurali()
    {
        QFETCH(QString, enBuyuk);
        QFETCH(QString, sonraki);
        QCOMPARE(sonrakiKayitNo(enBuyuk), sonraki);
    }

    // The server drops the connection (idle time-out, restart): the session opens it
    // again and runs what is safe to run again, in strict mode as before.
    void kopanBaglanti()
    {
        // A local lambda running the same count query, used to check what the server really holds
        // after each reconnect.
        auto grupSayisi = [] {
            return Oturum::sec(Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM grup")).deger(0, QStringLiteral("n")).toInt();
        };
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {QStringLiteral("Dilekçe")});
        // test::baglantiyiKopar makes the server drop the main connection, so the next statement
        // meets a dead link.
        test::baglantiyiKopar(Oturum::ana());
        // This read reopens the connection and still sees the row written before the drop.
        QCOMPARE(grupSayisi(), 1);
        // The reopened session must again contain STRICT_ALL_TABLES in its sql_mode, not fall back
        // to the server default.
        QVERIFY(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT @@SESSION.sql_mode AS m")).metin(0, QStringLiteral("m")).contains(QStringLiteral("STRICT_ALL_TABLES")));

        // A write the server never got (its prepare found the connection gone) runs once.
        test::baglantiyiKopar(Oturum::ana());
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {QStringLiteral("Genelge")});
        // A count of 2, not 3: the insert that met the dead link was stored exactly once.
        QCOMPARE(grupSayisi(), 2);

        // Lost inside a transaction: the server rolled it back, the whole of it runs again.
        int calisma = 0;
        // islem runs the lambda again after a lost connection; calisma counts how many times it
        // ran.
        Oturum::islem(Oturum::ana(), [&] {
            ++calisma;
            Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {QStringLiteral("Zimmet")});
            // The drop happens only on the first run, so the second run completes.
            if (calisma == 1)
                test::baglantiyiKopar(Oturum::ana());
            Oturum::calistir(Oturum::ana(), QStringLiteral("UPDATE grup SET grup = ? WHERE grup = ?"), {QStringLiteral("Zimmet Fişi"), QStringLiteral("Zimmet")});
        });
        // Exactly one retry took place.
        QCOMPARE(calisma, 2);
        // Only one Zimmet row exists, so the insert from the first run was rolled back on the
        // server and not stored twice.
        QCOMPARE(grupSayisi(), 3);
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM grup WHERE grup = ?"), {QStringLiteral("Zimmet Fişi")}).deger(0, QStringLiteral("n")).toInt(), 1);
        // Lost twice: it fails, with nothing stored.
        calisma = 0;
        try {
            // Here every run drops the connection, so the retry fails too.
            Oturum::islem(Oturum::ana(), [&] {
                ++calisma;
                Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {QStringLiteral("Tutanak")});
                test::baglantiyiKopar(Oturum::ana());
                Oturum::calistir(Oturum::ana(), QStringLiteral("DELETE FROM grup WHERE grup = ?"), {QStringLiteral("yok")});
            });
            QFAIL("a transaction lost twice reported success");
        } catch (const VeritabaniHatasi &h) {
            QVERIFY(h.baglantiHatasi());
            QVERIFY(veritabaniHataMetni(h).startsWith(baglantiHatasiMetni));
        }
        // islem gives up after two runs and does not retry without end.
        QCOMPARE(calisma, 2);
        // Still 3: neither Tutanak insert survived.
        QCOMPARE(grupSayisi(), 3);
    }

    // An older database whose table does not roll back (MyISAM): a transaction cut off
    // half way is not run again (its first part stayed), and its result is not reported
    // as cancelled.
    void islemsizTablodaTekrarYok()
    {
        // A MyISAM table keeps each statement's changes even if the transaction is lost.
        yoneticiYurut(QStringLiteral("ALTER TABLE pdxevrak.grup ENGINE=MyISAM"));
        // The guard restores InnoDB and reopens the session when the test ends, including when a
        // QVERIFY returns early, so later tests get a table that rolls back.
        const auto geri = qScopeGuard([] {
            yoneticiYurut(QStringLiteral("ALTER TABLE pdxevrak.grup ENGINE=InnoDB"));
            Oturum::kapat();
            test::vtAc();
        });
        // The session is reopened after the engine change and before the transaction runs.
        Oturum::kapat();
        test::vtAc();
        int calisma = 0;
        try {
            Oturum::islem(Oturum::ana(), [&] {
                ++calisma;
                Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {QStringLiteral("Zimmet")});
                if (calisma == 1)
                    test::baglantiyiKopar(Oturum::ana());
                Oturum::calistir(Oturum::ana(), QStringLiteral("UPDATE grup SET grup = ? WHERE grup = ?"),
                                 {QStringLiteral("Zimmet Fişi"), QStringLiteral("Zimmet")});
            });
            QFAIL("a transaction cut off half way reported success");
        } catch (const VeritabaniHatasi &h) {
            // The error reports the result as unknown and not as rolled back, since the first
            // insert may have stayed.
            QVERIFY(h.sonucBilinmiyor());
            QVERIFY(!h.geriAlindi());
            QCOMPARE(veritabaniHataMetni(h), sonucBilinmiyorMetni);
        }
        // No retry took place: running again would add a second Zimmet row.
        QCOMPARE(calisma, 1);
        // The insert from the cut-off run stayed on the server.
        QCOMPARE(grupSayisi(), 1);
        QVERIFY(!Oturum::tablolarGeriAlinir(Oturum::ana()));
        // The other connection's database rolls back.
        QVERIFY(Oturum::tablolarGeriAlinir(Oturum::arsiv()));
    }

    // A write whose statement reached the server and whose answer was lost: the server
    // stored it, the session says the result is unknown (never "cancelled") and the next
    // statement runs on a reopened connection.
    void cevabiKaybolanYazma_data()
    {
        // tetik names the statement whose answer is lost; hedef is empty for a lone INSERT and
        // "COMMIT" when the answer to the transaction's COMMIT is lost.
        QTest::addColumn<bool>("islemde");
        QTest::addColumn<QByteArray>("tetik");
        QTest::addColumn<QByteArray>("hedef");
        QTest::newRow("tek yazma") << false << QByteArray("INSERT INTO grup") << QByteArray();
        QTest::newRow("islemin sonu") << true << QByteArray("COMMIT") << QByteArray("COMMIT");
    }
    void cevabiKaybolanYazma()
    {
        QFETCH(bool, islemde);
        QFETCH(QByteArray, tetik);
        QFETCH(QByteArray, hedef);
        // v sends the main session through its own test::Vekil, so faults can be injected on the
        // link.
        test::VekilliOturum v;
        // CevabiKaybet lets the statement reach the server and throws away the reply.
        v.vekil().arizaKur(test::Vekil::Ariza::CevabiKaybet, tetik, hedef);
        auto yaz = [] {
            Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {QStringLiteral("Tutanak")});
        };
        try {
            if (islemde)
                Oturum::islem(Oturum::ana(), yaz);
            else
                yaz();
            QFAIL("a write whose answer was lost reported success");
        } catch (const VeritabaniHatasi &h) {
            // The error is both a connection error and of unknown result, with the message for an
            // unknown result.
            QVERIFY(h.baglantiHatasi());
            QVERIFY(h.sonucBilinmiyor());
            QCOMPARE(veritabaniHataMetni(h), sonucBilinmiyorMetni);
        }
        // oldu() confirms the fault really fired, so the test cannot pass just because the fault
        // never happened.
        QVERIFY(v.vekil().oldu());
        // The server stored the row; this read also shows that the next statement runs on a
        // reopened connection.
        QCOMPARE(grupSayisi(), 1);
    }

    // A server that stops answering (the connection stays, nothing comes back): the read
    // time-out ends a statement waiting for its answer, the write time-out one that cannot
    // be sent, each with the connection message; then both connections work again.
    void cevapVermeyenSunucu()
    {
        test::VekilliOturum v;
        // A second Vekil in front of the database port carries only the writing thread's
        // connection.
        test::Vekil yazmaVekili(qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT"));
        const qint64 ustSinir = 200000; // the time-outs are 60 s; a hang runs past this
        // The write: a document larger than every buffer on the way, on a connection of its own.
        bool yazmaKoptu = false;
        qint64 yazmaSuresi = -1;
        bool yazmaSonraCalisti = false;
        // The write runs on its own thread with its own named connection, since a Qt SQL
        // connection is used only from the thread that created it.
        std::thread yazici([&] {
            const QString ad = QStringLiteral("yazma_deneme");
            {
                const BaglantiAyarlari a = test::vtAyarlari();
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ad);
                db.setHostName(QStringLiteral("127.0.0.1"));
                db.setPort(yazmaVekili.port());
                db.setUserName(a.kullanici);
                db.setPassword(a.sifre);
                db.setDatabaseName(a.arsivVeritabani);
                Oturum::baglantiyiAc(db);
                // Sustur is triggered by the INSERT, so the large send stalls and only the write
                // time-out can end it.
                yazmaVekili.arizaKur(test::Vekil::Ariza::Sustur, QByteArray("INSERT INTO data"));
                QElapsedTimer t;
                t.start();
                try {
                    Oturum::ekle(db, QStringLiteral("INSERT INTO data (did, yer, tip, ack, tarih, data) VALUES (1, 1, 1, '', '', ?)"),
                                 {QByteArray(48 << 20, 'x')});
                } catch (const VeritabaniHatasi &h) {
                    // The write counts as cut off only if it failed as a connection error carrying
                    // the connection message.
                    yazmaKoptu = h.baglantiHatasi() && veritabaniHataMetni(h).startsWith(baglantiHatasiMetni);
                }
                yazmaSuresi = t.elapsed();
                try {
                    // A statement after the failure must work again on this connection.
                    yazmaSonraCalisti = !Oturum::sec(db, QStringLiteral("SELECT 1 AS b")).bos();
                } catch (const VeritabaniHatasi &) {
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(ad);
        });
        // Joins the thread if a QFAIL or QVERIFY returns early, because destroying a joinable
        // std::thread calls std::terminate.
        const auto bekle = qScopeGuard([&] {
            if (yazici.joinable())
                yazici.join();
        });

        // The read: a statement sent to a server that never answers.
        v.vekil().arizaKur(test::Vekil::Ariza::Sustur, QByteArray("UPDATE grup SET grup = grup"));
        QElapsedTimer t;
        t.start();
        try {
            Oturum::calistir(Oturum::ana(), QStringLiteral("UPDATE grup SET grup = grup WHERE id = ?"), {1});
            QFAIL("a statement without an answer reported success");
        } catch (const VeritabaniHatasi &h) {
            QVERIFY(h.baglantiHatasi());
            QVERIFY(veritabaniHataMetni(h).startsWith(baglantiHatasiMetni));
        }
        // A statement that hangs would pass 200 s; ending sooner shows the time-out ended the
        // wait.
        QVERIFY2(t.elapsed() < ustSinir, qPrintable(QString::number(t.elapsed())));
        QVERIFY(v.vekil().oldu());
        // The count is read on a reopened main connection, which shows it works again after the
        // time-out.
        QCOMPARE(grupSayisi(), 0);

        yazici.join();
        QVERIFY(yazmaVekili.oldu());
        QVERIFY(yazmaKoptu);
        QVERIFY2(yazmaSuresi >= 0 && yazmaSuresi < ustSinir, qPrintable(QString::number(yazmaSuresi)));
        QVERIFY(yazmaSonraCalisti);
    }

    // A server that stays away: a clear failure, never an empty result or number 1; once
    // it is back the next statement works without a restart.
    void sunucuYok()
    {
        // Stores 41, so once the server is back the next number must be 42.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (kayitno) VALUES (?)"), {QStringLiteral("41")});
        // The copy is a handle to the same connection, so the port change below affects
        // Oturum::ana() too.
        QSqlDatabase db = Oturum::ana();
        const int port = db.port();
        // Port 1 is used as a port with no server behind it, so every reopen fails.
        db.setPort(1);
        // The drop forces the next statement to reopen, which meets no server.
        test::baglantiyiKopar(db);
        try {
            Oturum::sec(db, QStringLiteral("SELECT COUNT(*) AS n FROM gevrak"));
            QFAIL("a read without a server reported success");
        } catch (const VeritabaniHatasi &h) {
            QVERIFY(h.baglantiHatasi());
        }
        // A missing server must throw, not be read as empty books giving "1".
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, demirbaskodal(Defter::Gelen));
        // Even an empty transaction fails, because it cannot begin.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, Oturum::islem(db, [] {}));
        db.setPort(port);
        // With the port restored, the session reconnects by itself and reads 41, giving 42.
        QCOMPARE(demirbaskodal(Defter::Gelen), QStringLiteral("42"));
    }

    // A server whose default is not strict: the session still refuses what the table
    // cannot hold, where a session of its own stores "?" and cut texts.
    void katiOlmayanSunucu()
    {
        QSqlQuery y(test::yonetici());
        QVERIFY(y.exec(QStringLiteral("SELECT @@GLOBAL.sql_mode")) && y.next());
        // Saves the global mode so the Geri guard below can put it back.
        const QString eski = y.value(0).toString();
        QVERIFY(y.exec(QStringLiteral("SET GLOBAL sql_mode = ''")));
        // Geri's destructor restores the saved global sql_mode however the test exits.
        struct Geri {
            QString kip;
            ~Geri()
            {
                QSqlQuery q(test::yonetici());
                q.prepare(QStringLiteral("SET GLOBAL sql_mode = ?"));
                q.addBindValue(kip);
                q.exec();
            }
        } geri{eski};
        // The session is reopened so that it starts on a server whose default mode is now empty.
        Oturum::kapat();
        test::vtAc();
        // Confirms the server default really is non-strict for this test.
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT @@GLOBAL.sql_mode AS m")).metin(0, QStringLiteral("m")), QString());

        try {
            // A character latin5 lacks is still refused, with the same server code as in
            // latin5DisiKarakterReddedilir.
            Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (ack) VALUES (?)"), {QStringLiteral("Teşekkürler 😀")});
            QFAIL("an emoji was stored");
        } catch (const VeritabaniHatasi &h) {
            QCOMPARE(h.sunucuKodu(), 1366);
        }
        try {
            // 501 copies of 'ş', which the test expects to be too long for gyer; non-strict mode
            // would cut it, but the session must refuse it.
            Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (gyer) VALUES (?)"), {QString(501, u'ş')});
            QFAIL("a cut text was stored");
        } catch (const VeritabaniHatasi &h) {
            QCOMPARE(h.sunucuKodu(), 1406);
            QVERIFY(veritabaniHataMetni(h).contains(QStringLiteral("uzun")));
        }
        // Neither refused insert left a row.
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM gevrak")).deger(0, QStringLiteral("n")).toInt(), 0);

        // The fault itself: a session left in the server's mode stores "?".
        {
            // A cloned connection opened directly, without the session, keeps the server's
            // non-strict mode.
            QSqlDatabase ham = QSqlDatabase::cloneDatabase(Oturum::ana(), QStringLiteral("ham"));
            QVERIFY(ham.open());
            QSqlQuery q(ham);
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO gevrak (ack) VALUES (?)")));
            q.addBindValue(QStringLiteral("😀"));
            QVERIFY(q.exec());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ham"));
        // The plain connection stored "?" in place of the emoji, which is the loss the session's
        // strict mode prevents.
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT ack FROM gevrak")).metin(0, QStringLiteral("ack")), QStringLiteral("?"));
        // And a reopened connection is strict again.
        test::baglantiyiKopar(Oturum::ana());
        // After the drop, the session reconnects in strict mode and refuses the emoji again.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO gevrak (ack) VALUES (?)"), {QStringLiteral("😀")}));
    }
};

QTEST_MAIN(TstVtOturum)
#include "tst_vt_oturum.moc"
