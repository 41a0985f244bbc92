// Saves of the register whose connection is cut at an exact point (through a relay in
// front of the test server): the register's lock held by every statement of a save, a
// commit whose answer was lost, and an older database whose tables do not roll back.

#include "dmrbasekle.h"
#include "evrakdeneme.h"
#include "evrakkayit.h"
#include "support/vekil.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

using namespace kvz;
using namespace kvz::test;

namespace {

using Ariza = Vekil::Ariza;
using Giris = GirisPenceresi<DmrBasEkle>;

void yoneticiYurut(const QString &sql)
{
    QSqlQuery q(yonetici());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// An exit of incoming record 1 "E-1", the one every test here starts from.
GidenEvrakBilgisi gidenBilgisi(const QString &gid, const QString &evrakno)
{
    return test::gidenBilgisi(gid, QStringLiteral("1"), QStringLiteral("E-1"), evrakno);
}

// Whether the connection writing a row holds a named lock of the register, for every row
// written to gevrak and gevrak2 while it lives.
class KilitGozlemi {
public:
    KilitGozlemi()
    {
        kaldir();
        yoneticiYurut(QStringLiteral("CREATE TABLE pdxevrak.deneme_kilit (tutuyor INT NULL) ENGINE=InnoDB"));
        const QString kosul = QStringLiteral("IS_USED_LOCK('pdxevrak.kayitno.gevrak') = CONNECTION_ID() OR "
                                             "IS_USED_LOCK('pdxevrak.kayitno.gevrak2') = CONNECTION_ID()");
        for (const char *t : {"gevrak", "gevrak2"})
            for (const char *olay : {"INSERT", "UPDATE"})
                yoneticiYurut(QStringLiteral("CREATE TRIGGER pdxevrak.deneme_kilit_%1_%2 BEFORE %2 ON pdxevrak.%1 "
                                             "FOR EACH ROW INSERT INTO pdxevrak.deneme_kilit VALUES (%3)")
                                  .arg(QLatin1String(t), QLatin1String(olay), kosul));
    }
    ~KilitGozlemi() { kaldir(); }
    // One value per row written: 1 when the lock was held.
    QStringList gozlenen() const
    {
        QStringList l;
        QSqlQuery q(yonetici());
        q.exec(QStringLiteral("SELECT COALESCE(tutuyor, -1) FROM pdxevrak.deneme_kilit"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

private:
    static void kaldir()
    {
        for (const char *t : {"gevrak", "gevrak2"})
            for (const char *olay : {"INSERT", "UPDATE"})
                QSqlQuery(yonetici()).exec(QStringLiteral("DROP TRIGGER IF EXISTS pdxevrak.deneme_kilit_%1_%2")
                                               .arg(QLatin1String(t), QLatin1String(olay)));
        QSqlQuery(yonetici()).exec(QStringLiteral("DROP TABLE IF EXISTS pdxevrak.deneme_kilit"));
    }
};

// The register's tables on an engine that does not roll back while it lives.
class IslemsizTablolar {
public:
    explicit IslemsizTablolar(VekilliOturum &v)
        : m_v(v)
    {
        motor("MyISAM");
    }
    ~IslemsizTablolar() { motor("InnoDB"); }

private:
    void motor(const char *ad)
    {
        for (const char *t : {"gevrak", "gevrak2"})
            yoneticiYurut(QStringLiteral("ALTER TABLE pdxevrak.%1 ENGINE=%2").arg(QLatin1String(t), QLatin1String(ad)));
        m_v.yenidenAc(); // the engines are read once per connection
    }
    VekilliOturum &m_v;
};

} // namespace

class KayitKesintileriTesti : public EvrakTesti {
    Q_OBJECT
    std::unique_ptr<VekilliOturum> m_v;

    Vekil &vekil() { return m_v->vekil(); }

private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        o.basla();
        m_v = std::make_unique<VekilliOturum>();
    }
    void init()
    {
        vekil().arizaKur(Ariza::Yok, {});
        o.yenile();
    }
    void cleanupTestCase()
    {
        m_v.reset();
        o.bitir();
    }

    // A connection cut right after the register's lock was granted: the transaction it
    // began with is rolled back and runs again on a reopened connection, which takes the
    // lock anew, so every row the save writes is written under the lock.
    void kilitKayitBoyuncaTutulur_data()
    {
        QTest::addColumn<int>("adim");
        QTest::newRow("yeni gelen") << 0;
        QTest::newRow("gelen duzenleme") << 1;
        QTest::newRow("yeni cikis") << 2;
        QTest::newRow("cikis duzenleme") << 3;
    }
    void kilitKayitBoyuncaTutulur()
    {
        QFETCH(int, adim);
        const QString gid = gelenYaz(1, QStringLiteral("E-1"));
        const QString cid = cikisYaz(gid, 1, QStringLiteral("C-1"));
        const KilitGozlemi gozlem;
        // The first command after the lock was granted, whatever it is, never reaches the
        // server.
        vekil().arizaKur(Ariza::Kes, "GET_LOCK", {}, 1);
        const QString per = QStringLiteral("Ayşe");
        KayitSonucu s;
        switch (adim) {
        case 0: s = gelenEvrakEkle(gelenBilgisi(QStringLiteral("E-2")), per); break;
        case 1: s = gelenEvrakGuncelle(gid, gelenBilgisi(QStringLiteral("E-3")), QStringLiteral("E-1"), per); break;
        case 2: s = cikisEkle(gidenBilgisi(gid, QStringLiteral("C-2")), per); break;
        case 3: s = cikisGuncelle(cid, gidenBilgisi(gid, QStringLiteral("C-3")), QStringLiteral("C-1"), per); break;
        }
        QVERIFY(vekil().oldu());
        QVERIFY2(s.kaydedildi(), qPrintable(s.mesaj));
        // Every row written (the record's, and an exit's mark on its incoming record) was
        // written under the lock.
        const QStringList g = gozlem.gozlenen();
        QVERIFY(!g.isEmpty());
        QCOMPARE(g, QStringList(g.size(), QStringLiteral("1")));
        switch (adim) {
        case 0:
            QCOMPARE(satirSayisi("gevrak"), 2);
            QCOMPARE(gelenSutun(QString::number(s.id), "evrakno"), QStringLiteral("E-2"));
            break;
        case 1: QCOMPARE(gelenSutun(gid, "evrakno"), QStringLiteral("E-3")); break;
        case 2:
            QCOMPARE(satirSayisi("gevrak2"), 2);
            QCOMPARE(cikisSutun(QString::number(s.id), "evrakno"), QStringLiteral("C-2"));
            break;
        case 3: QCOMPARE(cikisSutun(cid, "evrakno"), QStringLiteral("C-3")); break;
        }
    }

    // The commit reached the server, its answer did not: a new record is looked up on the
    // reopened connection and reported as what it is; an edit is reported as of unknown
    // result, never as cancelled.
    void cevabiKaybolanKayit_data()
    {
        QTest::addColumn<int>("adim");
        QTest::addColumn<int>("ariza");
        QTest::addColumn<QByteArray>("tetik");
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("bilinmiyor");
        QTest::addColumn<int>("gelenSayisi");
        QTest::addColumn<int>("cikisSayisi");
        const int cevap = int(Ariza::CevabiKaybet), kes = int(Ariza::Kes);
        QTest::newRow("yeni gelen kaydedildi") << 0 << cevap << QByteArray("INSERT INTO gevrak ")
                                               << int(KayitSonucu::Kaydedildi) << false << 2 << 0;
        QTest::newRow("yeni gelen kaydedilmedi") << 0 << kes << QByteArray("INSERT INTO gevrak ")
                                                 << int(KayitSonucu::Basarisiz) << false << 1 << 0;
        QTest::newRow("yeni cikis kaydedildi") << 2 << cevap << QByteArray("INSERT INTO gevrak2")
                                               << int(KayitSonucu::Kaydedildi) << false << 1 << 1;
        QTest::newRow("yeni cikis kaydedilmedi") << 2 << kes << QByteArray("INSERT INTO gevrak2")
                                                 << int(KayitSonucu::Basarisiz) << false << 1 << 0;
        QTest::newRow("gelen duzenleme") << 1 << cevap << QByteArray("UPDATE gevrak SET evrakno")
                                         << int(KayitSonucu::Basarisiz) << true << 1 << 0;
        QTest::newRow("cikis duzenleme") << 3 << cevap << QByteArray("UPDATE gevrak2 SET evrakno")
                                         << int(KayitSonucu::Basarisiz) << true << 1 << 1;
    }
    void cevabiKaybolanKayit()
    {
        QFETCH(int, adim);
        QFETCH(int, ariza);
        QFETCH(QByteArray, tetik);
        QFETCH(int, durum);
        QFETCH(bool, bilinmiyor);
        QFETCH(int, gelenSayisi);
        QFETCH(int, cikisSayisi);
        const QString gid = gelenYaz(1, QStringLiteral("E-1"));
        const QString cid = adim == 3 ? cikisYaz(gid, 1, QStringLiteral("C-1")) : QString();
        vekil().arizaKur(Ariza(ariza), tetik, "COMMIT");
        const QString per = QStringLiteral("Ayşe");
        GelenEvrakBilgisi gb = gelenBilgisi(QStringLiteral("E-2"));
        gb.kayitno = QStringLiteral("2");
        GidenEvrakBilgisi cb = gidenBilgisi(gid, QStringLiteral("C-2"));
        cb.kayitno = QStringLiteral("1");
        KayitSonucu s;
        switch (adim) {
        case 0: s = gelenEvrakEkle(gb, per); break;
        case 1: s = gelenEvrakGuncelle(gid, gb, QStringLiteral("E-1"), per); break;
        case 2: s = cikisEkle(cb, per); break;
        case 3: s = cikisGuncelle(cid, cb, QStringLiteral("C-1"), per); break;
        }
        QVERIFY(vekil().oldu());
        QCOMPARE(int(s.durum), durum);
        QCOMPARE(s.sonucBilinmiyor, bilinmiyor);
        QCOMPARE(satirSayisi("gevrak"), gelenSayisi);
        QCOMPARE(satirSayisi("gevrak2"), cikisSayisi);
        // The history holds the change exactly when the tables do: once when it was
        // committed (its answer lost or not), never when it was rolled back.
        const bool yazildi = s.kaydedildi() || bilinmiyor;
        QCOMPARE(vtDeger(QStringLiteral("SELECT COUNT(*) FROM islem_gecmisi WHERE JSON_VALUE(alanlar, '$.evrakno[1]') = ?"),
                         {adim == 0 || adim == 1 ? QStringLiteral("E-2") : QStringLiteral("C-2")}),
                 yazildi ? QStringLiteral("1") : QStringLiteral("0"));
        if (s.kaydedildi()) {
            const bool gelen = adim == 0;
            QCOMPARE(s.kayitno, gelen ? QStringLiteral("2") : QStringLiteral("1"));
            QVERIFY(!s.kayitnoDegisti);
            QCOMPARE(gelen ? gelenSutun(QString::number(s.id), "evrakno") : cikisSutun(QString::number(s.id), "evrakno"),
                     gelen ? QStringLiteral("E-2") : QStringLiteral("C-2"));
            QCOMPARE(gelenSutun(gid, "cikis"), gelen ? QStringLiteral("0") : QStringLiteral("1"));
        } else if (bilinmiyor) {
            QCOMPARE(s.mesaj, sonucBilinmiyorMetni);
        } else {
            QCOMPARE(s.mesaj, baglantiHatasiMetni + QStringLiteral(" Islem Iptal Edildi"));
        }
    }

    // On tables that do not roll back, a save cut off before its commit is not run again
    // (it would meet its own document number, or store the record twice); the record it
    // left is found and completed.
    void islemsizTablolardaKesinti_data()
    {
        QTest::addColumn<bool>("cikis");
        QTest::addColumn<QByteArray>("tetik");
        QTest::addColumn<QByteArray>("hedef");
        QTest::newRow("yeni gelen, commit gitmeden") << false << QByteArray("INSERT INTO gevrak ") << QByteArray("COMMIT");
        QTest::newRow("yeni cikis, isaret yazilmadan") << true << QByteArray("INSERT INTO gevrak2")
                                                        << QByteArray("UPDATE gevrak SET cikis");
    }
    void islemsizTablolardaKesinti()
    {
        QFETCH(bool, cikis);
        QFETCH(QByteArray, tetik);
        QFETCH(QByteArray, hedef);
        const QString gid = gelenYaz(1, QStringLiteral("E-1"));
        const IslemsizTablolar motor(*m_v);
        vekil().arizaKur(Ariza::Kes, tetik, hedef);
        const KayitSonucu s = cikis ? cikisEkle(gidenBilgisi(gid, QStringLiteral("C-2")), QStringLiteral("Ayşe"))
                                    : gelenEvrakEkle(gelenBilgisi(QStringLiteral("E-2")), QStringLiteral("Ayşe"));
        QVERIFY(vekil().oldu());
        QVERIFY2(s.kaydedildi(), qPrintable(s.mesaj));
        QCOMPARE(satirSayisi("gevrak"), cikis ? 1 : 2);
        QCOMPARE(satirSayisi("gevrak2"), cikis ? 1 : 0);
        QCOMPARE(gelenSutun(gid, "cikis"), cikis ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(s.kayitno, cikis ? QStringLiteral("1") : QStringLiteral("2"));
    }

    // The edit window: a change of unknown result is said so, and the list row shows what
    // the server holds.
    void duzenlemeSonucuBilinmiyor()
    {
        gelenYaz(5, QStringLiteral("E-5"));
        o.ana->sgtarihyenikayitbul(QStringLiteral("5"));
        QCOMPARE(o.ana->l1()->veri().kayitSayisi(), 1);
        o.ana->demisbasactur = QStringLiteral("2");
        o.ana->demisbasacturid = o.ana->l1()->veri().alan(QStringLiteral("id"));
        Giris g(o.ana.get());
        g.kutu("evrno")->setText(QStringLiteral("E-55"));
        g.kutu("gyeri")->setText(QStringLiteral("Konya"));
        vekil().arizaKur(Ariza::CevabiKaybet, "UPDATE gevrak SET evrakno", "COMMIT");
        g.kaydet();
        QVERIFY(vekil().oldu());
        QCOMPARE(o.etkilesim.metinler(), QStringList{sonucBilinmiyorMetni});
        QVERIFY(g.p->isVisible());
        QCOMPARE(o.ana->l1()->veri().alan(QStringLiteral("evrakno")), QStringLiteral("E-55"));
        QCOMPARE(o.ana->l1()->veri().alan(QStringLiteral("gyer")), QStringLiteral("Konya"));
    }
};

QTEST_MAIN(KayitKesintileriTesti)
#include "tst_vt_kayitkesintileri.moc"
