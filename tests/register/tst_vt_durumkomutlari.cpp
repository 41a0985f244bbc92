// The five status commands against the test database: right 4 before anything else, the
// row check, the refusing status, the question, the statements with `cikis` following the
// active exits, the row leaving its list, a change that the server refuses, and a deadlock
// with another workstation's transaction.

#include "durumkomutlari.h"
#include "evrakdeneme.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>

#include <optional>
#include <thread>

using namespace kvz;
using namespace kvz::test;

// Registers the command enum with Qt's meta-type system so it can serve as a QTest data column and
// be read back with QFETCH.
Q_DECLARE_METATYPE(kvz::DurumKomutu)

namespace {

// Runs a command through the window's own slot, as a menu would, so it acts on whatever the lists'
// current rows are at the time of the call.
void calistir(AnaPencere *ana, DurumKomutu k)
{
    switch (k) {
    case DurumKomutu::GelenIptal: ana->gelenIptal(); break;
    case DurumKomutu::GelenKullanimaAl: ana->gelenKullanimaAl(); break;
    case DurumKomutu::CikislariIptal: ana->cikislariIptal(); break;
    case DurumKomutu::GidenIptal: ana->gidenIptal(); break;
    case DurumKomutu::GidenKullanimaAl: ana->gidenKullanimaAl(); break;
    }
}

// Commands that work on the incoming list's current row, so that row is the one expected to stay
// or leave; exits cancel counts here because it starts from the incoming record, not from an exit
// row.
bool gelenKomutu(DurumKomutu k)
{
    return k == DurumKomutu::GelenIptal || k == DurumKomutu::GelenKullanimaAl || k == DurumKomutu::CikislariIptal;
}

// Commands that take a cancelled record back into use.
bool geriAlmaKomutu(DurumKomutu k)
{
    // Tests seed these two with status "1" and the others with "0", so each command finds a record
    // it can actually change.
    return k == DurumKomutu::GelenKullanimaAl || k == DurumKomutu::GidenKullanimaAl;
}

// One row per command, five in all, shared by the data functions so each check covers every
// command.
void komutSatirlari()
{
    QTest::newRow("cancel incoming") << DurumKomutu::GelenIptal;
    QTest::newRow("incoming back into use") << DurumKomutu::GelenKullanimaAl;
    QTest::newRow("cancel all exits") << DurumKomutu::CikislariIptal;
    QTest::newRow("cancel outgoing") << DurumKomutu::GidenIptal;
    QTest::newRow("outgoing back into use") << DurumKomutu::GidenKullanimaAl;
}

} // namespace

// Builds on EvrakTesti, whose fixture `o` holds the main window and the recorded interaction
// channel, and whose helpers write incoming and exit records and read their columns back by key.
class DurumKomutlariTesti : public EvrakTesti {
    Q_OBJECT

    ListeVeri &l1() { return o.ana->l1()->veri(); }
    // The exit list, filled from the incoming list's current row.
    ListeVeri &l2() { return o.ana->l2()->veri(); }
    // The incoming list with the records of a register number, and the exit list of its first row.
    void listele(qlonglong kayitno)
    {
        // Order matters: the exit list follows the incoming list's current row, so the incoming
        // list must be filled before cikisKayitlari is called.
        o.ana->sgtarihyenikayitbul(QString::number(kayitno));
        o.ana->cikisKayitlari();
    }
    // Rows of the list, current row moved to the one with key `id`.
    void sec(ListeVeri &l, const QString &id)
    {
        // Moves the current row step by step and stops on the match, so the commands that follow
        // act on that row.
        for (int i = 0; i < l.kayitSayisi(); ++i) {
            l.satiraGit(i);
            if (l.alan(QStringLiteral("id")) == id)
                return;
        }
        QFAIL("row not listed");
    }

private slots:
    void yetkiOnce_data()
    {
        QTest::addColumn<DurumKomutu>("komut");
        komutSatirlari();
    }
    // Checks that the rights test comes before any look at the list: with nothing listed, a denied
    // right still gives the refusal and nothing else.
    void yetkiOnce()
    {
        QFETCH(DurumKomutu, komut);
        // Right 4 denied: the refusal, whatever the list holds.
        Oturum::aktifyetki = QStringLiteral("1110111");
        calistir(o.ana.get(), komut);
        QCOMPARE(o.etkilesim.sorular.size(), 1);
        const Soru s = o.etkilesim.sorular.first();
        QCOMPARE(s.tur, Soru::Sistem);
        QCOMPARE(s.metin, QStringLiteral(" Bu İşlem İçin Yetkiniz Yok..."));
        QCOMPARE(s.baslik, QStringLiteral("Dikkat"));
        QCOMPARE(s.simge, Simge::Hata);

        // A shorter rights string grants it; the empty list is then noticed.
        o.etkilesim.temizle();
        // The string has no fourth character, and the command then treats right 4 as granted, so
        // it goes on to find the empty list.
        Oturum::aktifyetki = QStringLiteral("111");
        calistir(o.ana.get(), komut);
        QCOMPARE(o.etkilesim.metinler(), QStringList{QStringLiteral("Listede Kayıt Bulunamadı...")});
        const Soru m = o.etkilesim.sorular.first();
        // Title, icon and button kinds are compared together; the confirmation questions in later
        // tests differ from this notice only in the button kind.
        QCOMPARE((QList<int>{m.baslikturu, m.simgeturu, m.dugmeturu}), (QList<int>{2, 2, 1}));
    }

    void reddedenDurum_data()
    {
        QTest::addColumn<DurumKomutu>("komut");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        // Each row seeds a record already in the state the command would set, so the refusal
        // message is expected.
        QTest::newRow("cancel cancelled incoming") << DurumKomutu::GelenIptal << "1" << durum::zatenIptal;
        QTest::newRow("restore incoming in use") << DurumKomutu::GelenKullanimaAl << "0" << durum::zatenKullanimda;
        QTest::newRow("cancel cancelled outgoing") << DurumKomutu::GidenIptal << "1" << durum::zatenIptal;
        QTest::newRow("restore outgoing in use") << DurumKomutu::GidenKullanimaAl << "0" << durum::zatenKullanimda;
    }
    void reddedenDurum()
    {
        QFETCH(DurumKomutu, komut);
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        // The incoming record and its exit share the same status, so whichever list the command
        // uses, its row is already in the target state; both lists must still hold their row
        // afterwards.
        const QString g = gelenYaz(1, QStringLiteral("E-1"), durum, QStringLiteral("1"));
        const QString c = cikisYaz(g, 1, QStringLiteral("Ç-1"), durum);
        listele(1);
        calistir(o.ana.get(), komut);
        QCOMPARE(o.etkilesim.metinler(), QStringList{mesaj});
        QCOMPARE(gelenSutun(g, "durum"), durum);
        QCOMPARE(cikisSutun(c, "durum"), durum);
        QCOMPARE(l1().kayitSayisi(), 1);
        QCOMPARE(l2().kayitSayisi(), 1);
    }

    void hayirHicbirSeyDegistirmez_data()
    {
        QTest::addColumn<DurumKomutu>("komut");
        komutSatirlari();
    }
    // Answers the confirmation with no and checks that no code changed and the list still holds
    // its row.
    void hayirHicbirSeyDegistirmez()
    {
        QFETCH(DurumKomutu, komut);
        const bool geriAl = geriAlmaKomutu(komut);
        const QString d = geriAl ? QStringLiteral("1") : QStringLiteral("0");
        const QString g = gelenYaz(1, QStringLiteral("E-1"), d, QStringLiteral("1"));
        const QString c = cikisYaz(g, 1, QStringLiteral("Ç-1"), d);
        listele(1);
        // The first confirmation shown is answered with no.
        o.etkilesim.mesajCevaplari = {false};
        calistir(o.ana.get(), komut);
        QCOMPARE(o.etkilesim.sorular.size(), 1);
        const Soru s = o.etkilesim.sorular.first();
        QCOMPARE((QList<int>{s.baslikturu, s.simgeturu, s.dugmeturu}), (QList<int>{2, 2, 2}));
        // The exits cancel has its own question, the two restores share one, and the two cancels
        // share another.
        const QString soru = komut == DurumKomutu::CikislariIptal ? durum::cikisIptalSorusu
                             : geriAl                            ? durum::kullanimaAlSorusu
                                                                 : durum::iptalSorusu;
        QCOMPARE(s.metin, soru);
        QCOMPARE(gelenSutun(g, "durum"), d);
        QCOMPARE(gelenSutun(g, "cikis"), QStringLiteral("1"));
        QCOMPARE(cikisSutun(c, "durum"), d);
        QCOMPARE((gelenKomutu(komut) ? l1() : l2()).kayitSayisi(), 1);
    }

    void gelenIptalVeGeriAlma()
    {
        // Cancelling an incoming record leaves its exits and its flag.
        const QString g = gelenYaz(1, QStringLiteral("E-1"), QStringLiteral("0"), QStringLiteral("1"));
        const QString diger = gelenYaz(1, QStringLiteral("E-1b"));
        const QString c = cikisYaz(g, 1, QStringLiteral("Ç-1"));
        listele(1);
        sec(l1(), g);
        o.ana->gelenIptal();
        QCOMPARE(o.etkilesim.metinler(), QStringList{durum::iptalSorusu});
        QCOMPARE(gelenSutun(g, "durum"), QStringLiteral("1"));
        QCOMPARE(gelenSutun(g, "cikis"), QStringLiteral("1"));
        QCOMPARE(cikisSutun(c, "durum"), QStringLiteral("0"));
        QCOMPARE(gelenSutun(diger, "durum"), QStringLiteral("0"));
        QCOMPARE(l1().kayitSayisi(), 1);
        QCOMPARE(l1().alan(QStringLiteral("id")), diger);

        // Found again with the other status filter, and put back into use.
        o.ana->panel(Defter::Gelen).durum->setCurrentIndex(1);
        o.ana->panel(Defter::Gelen).cikis->setCurrentIndex(2);
        o.ana->panel(Defter::Gelen).kayitNo->setText(QStringLiteral("1"));
        o.ana->ara(Defter::Gelen, AramaTuru::KayitNo);
        QCOMPARE(l1().kayitSayisi(), 1);
        o.ana->gelenKullanimaAl();
        QCOMPARE(gelenSutun(g, "durum"), QStringLiteral("0"));
        QCOMPARE(gelenSutun(g, "cikis"), QStringLiteral("1"));
        // Back in use, the record no longer matches the cancelled-status filter and leaves the
        // list.
        QCOMPARE(l1().kayitSayisi(), 0);
    }

    void cikislarTekTekIptal()
    {
        const QString g = gelenYaz(1, QStringLiteral("E-1"), QStringLiteral("0"), QStringLiteral("1"));
        const QString x = cikisYaz(g, 1, QStringLiteral("Ç-1"));
        const QString y = cikisYaz(g, 2, QStringLiteral("Ç-2"));
        listele(1);
        QCOMPARE(l2().kayitSayisi(), 2);
        sec(l2(), x);
        // After x leaves the list, y becomes the current row, so the second gidenIptal acts on y
        // without another sec call.
        o.ana->gidenIptal();
        QCOMPARE(cikisSutun(x, "durum"), QStringLiteral("1"));
        QCOMPARE(gelenSutun(g, "cikis"), QStringLiteral("1")); // y is still active
        QCOMPARE(l2().kayitSayisi(), 1);
        QCOMPARE(l2().alan(QStringLiteral("id")), y);
        o.ana->gidenIptal();
        QCOMPARE(cikisSutun(y, "durum"), QStringLiteral("1"));
        // The incoming exit flag falls to "0" only once its last active exit is cancelled.
        QCOMPARE(gelenSutun(g, "cikis"), QStringLiteral("0"));
        QCOMPARE(l2().kayitSayisi(), 0);
    }

    void tumCikislarIptal()
    {
        const QString g = gelenYaz(1, QStringLiteral("E-1"), QStringLiteral("0"), QStringLiteral("1"));
        const QString x = cikisYaz(g, 1, QStringLiteral("Ç-1"));
        const QString y = cikisYaz(g, 2, QStringLiteral("Ç-2"));
        const QString baska = gelenYaz(2, QStringLiteral("E-2"), QStringLiteral("0"), QStringLiteral("1"));
        const QString z = cikisYaz(baska, 3, QStringLiteral("Ç-3"));
        listele(1);
        // Acts only on the exits of the listed incoming record: z, the exit of another record, and
        // that record's flag stay as they were.
        o.ana->cikislariIptal();
        QCOMPARE(cikisSutun(x, "durum"), QStringLiteral("1"));
        QCOMPARE(cikisSutun(y, "durum"), QStringLiteral("1"));
        QCOMPARE(gelenSutun(g, "cikis"), QStringLiteral("0"));
        QCOMPARE(cikisSutun(z, "durum"), QStringLiteral("0"));
        QCOMPARE(gelenSutun(baska, "cikis"), QStringLiteral("1"));
        // The row stays, its exit cell as the last search left it.
        QCOMPARE(l1().kayitSayisi(), 1);
        // The list is not searched again, so the cell still shows the value read before the
        // command.
        QCOMPARE(l1().alan(QStringLiteral("cikis")), QStringLiteral("EVET"));

        // Also on a cancelled record without exits: only the flag changes.
        const QString bos = gelenYaz(3, QStringLiteral("E-3"), QStringLiteral("1"), QStringLiteral("1"));
        listele(3);
        o.ana->cikislariIptal();
        QCOMPARE(gelenSutun(bos, "cikis"), QStringLiteral("0"));
        QCOMPARE(gelenSutun(bos, "durum"), QStringLiteral("1"));
    }

    void iptalliKaydinCikisiGeriAlinir()
    {
        const QString g = gelenYaz(1, QStringLiteral("E-1"), QStringLiteral("1"), QStringLiteral("0"));
        const QString c = cikisYaz(g, 1, QStringLiteral("Ç-1"), QStringLiteral("1"));
        listele(1);
        // Restoring the exit of a cancelled record raises the incoming flag to "1" but leaves the
        // incoming record cancelled; the exit row then leaves the in-use exit list.
        o.ana->gidenKullanimaAl();
        QCOMPARE(o.etkilesim.metinler(), QStringList{durum::kullanimaAlSorusu});
        QCOMPARE(cikisSutun(c, "durum"), QStringLiteral("0"));
        QCOMPARE(gelenSutun(g, "cikis"), QStringLiteral("1"));
        QCOMPARE(gelenSutun(g, "durum"), QStringLiteral("1"));
        QCOMPARE(l2().kayitSayisi(), 0);
    }

    void reddedilenDegisiklikYarimKalmaz_data()
    {
        QTest::addColumn<DurumKomutu>("komut");
        komutSatirlari();
    }
    void reddedilenDegisiklikYarimKalmaz()
    {
        QFETCH(DurumKomutu, komut);
        const bool geriAl = geriAlmaKomutu(komut);
        const QString d = geriAl ? QStringLiteral("1") : QStringLiteral("0");
        // The outgoing restore is seeded with the flag "0" so it has a flag to raise; the other
        // commands start from "1".
        const QString cikis = komut == DurumKomutu::GidenKullanimaAl ? QStringLiteral("0") : QStringLiteral("1");
        const QString g = gelenYaz(1, QStringLiteral("E-1"), d, cikis);
        const QString c = cikisYaz(g, 1, QStringLiteral("Ç-1"), d);
        listele(1);
        {
            // While this guard lives, the server refuses the change; it is destroyed at the
            // closing brace, so the retry below runs unblocked.
            GelenGuncellemeEngeli engel;
            calistir(o.ana.get(), komut);
        }
        // Two questions: the confirmation, then the failure notice.
        QCOMPARE(o.etkilesim.sorular.size(), 2);
        const Soru s = o.etkilesim.sorular.last();
        QCOMPARE(s.tur, Soru::Sistem);
        QCOMPARE(s.metin, QStringLiteral("Islem Iptal Edildi"));
        QCOMPARE(s.simge, Simge::Hata);
        // Nothing half-done: codes as before, the row still listed.
        QCOMPARE(gelenSutun(g, "durum"), d);
        QCOMPARE(gelenSutun(g, "cikis"), cikis);
        QCOMPARE(cikisSutun(c, "durum"), d);
        QCOMPARE((gelenKomutu(komut) ? l1() : l2()).kayitSayisi(), 1);

        // Once the server takes it again, the same command does its work.
        o.etkilesim.temizle();
        calistir(o.ana.get(), komut);
        QCOMPARE(o.etkilesim.sorular.size(), 1);
        // Expected flag after success: restores and the incoming cancel leave it at "1", while the
        // two exit cancels clear it (the record has only one exit, so cancelling it also clears
        // the flag).
        QCOMPARE(gelenSutun(g, "cikis"), geriAl || komut == DurumKomutu::GelenIptal ? QStringLiteral("1")
                                                                                     : QStringLiteral("0"));
    }

    // Another workstation holds the incoming record in a larger transaction and then waits
    // for the exits this command has changed: the server ends the command's transaction as
    // the deadlock's victim and rolls it back. The command runs again and does its work.
    void kilitlenmeyeYenilmez_data()
    {
        QTest::addColumn<DurumKomutu>("komut");
        QTest::newRow("cancel all exits") << DurumKomutu::CikislariIptal;
        QTest::newRow("cancel outgoing") << DurumKomutu::GidenIptal;
        QTest::newRow("outgoing back into use") << DurumKomutu::GidenKullanimaAl;
    }
    void kilitlenmeyeYenilmez()
    {
        QFETCH(DurumKomutu, komut);
        const bool geriAl = geriAlmaKomutu(komut);
        const QString d = geriAl ? QStringLiteral("1") : QStringLiteral("0");
        const QString g = gelenYaz(1, QStringLiteral("E-1"), QStringLiteral("0"), geriAl ? QStringLiteral("0") : QStringLiteral("1"));
        const QString c = cikisYaz(g, 1, QStringLiteral("Ç-1"), d);
        // Forty extra incoming rows make the other workstation's update touch many more rows than
        // the command's, so the server picks the command's transaction as the deadlock's victim.
        for (int i = 0; i < 40; ++i)
            gelenYaz(100 + i, QStringLiteral("D-%1").arg(i));

        QSqlDatabase y = yonetici();
        QVERIFY(y.transaction());
        QSqlQuery q(y);
        // Updates every incoming row and holds their locks until rollback, so the command blocks
        // on record g.
        QVERIFY2(q.exec(QStringLiteral("UPDATE pdxevrak.gevrak SET ack = CONCAT(ack, '.')")), qPrintable(q.lastError().text()));

        std::optional<QString> hata;
        // Runs the command on its own connection in another thread, since it blocks on the lock; a
        // database error that escapes the command is kept as text with the server code.
        std::thread komutu([&] {
            try {
                Oturum::ayriBaglantiyla(anabaglanti, [&](QSqlDatabase db) { durumuDegistir(komut, c, g, db); });
            } catch (const VeritabaniHatasi &h) {
                hata = veritabaniHataMetni(h) + QStringLiteral(" ") + QString::number(h.sunucuKodu());
            }
        });
        // The command waits for the incoming record. The server takes the list of
        // transactions anew only when it was not read for a tenth of a second.
        bool bekliyor = false;
        // Polls up to 200 times at 150 ms, about 30 seconds, for a waiting transaction; each wait
        // is over a tenth of a second, so each query reads a fresh list.
        for (int i = 0; i < 200 && !bekliyor; ++i) {
            QTest::qWait(150);
            QSqlQuery b(y);
            bekliyor = b.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT'"))
                       && b.next() && b.value(0).toInt() > 0;
        }
        bool gecti = false;
        if (bekliyor) {
            // The exit row is locked by the waiting command, so this closes the cycle; it succeeds
            // only once the server rolls back the command as the victim.
            q.prepare(QStringLiteral("UPDATE pdxevrak.gevrak2 SET durum = durum WHERE id = ?"));
            q.addBindValue(c);
            gecti = q.exec();
        }
        // Rolls back before join: the command's retry needs the incoming lock this transaction
        // holds, so joining first would block.
        y.rollback();
        komutu.join();
        QVERIFY(bekliyor);
        QVERIFY2(gecti, qPrintable(q.lastError().text()));
        QVERIFY2(!hata, qPrintable(hata.value_or(QString())));
        // Both cancels leave the exit cancelled and the flag "0"; the restore leaves the exit in
        // use and the flag "1".
        QCOMPARE(cikisSutun(c, "durum"), geriAl ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(gelenSutun(g, "cikis"), geriAl ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

// Builds the test application and runs every private slot in order, each _data function first
// supplying the rows of its test.
QTEST_MAIN(DurumKomutlariTesti)
#include "tst_vt_durumkomutlari.moc"
