// The background job of the archive: its work runs off the user-interface thread and its
// end comes back as a signal there, with the result, the failure or the cancel; progress
// arrives in order; a question of the work is shown by the user-interface thread; a job
// destroyed while it runs stops, answers a waiting question as cancelled and reports
// nothing; and the window's lock of its commands keeps the keyboard focus in place.

#include "archive/arsivhatasi.h"
#include "archive/arsivisi.h"
#include "archive/isgostergesi.h"
#include "support/testortami.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace kvz;

namespace {

// A work that waits until it is let go (or asked to stop), for the tests that act while
// it runs.
struct Kapi {
    std::atomic<bool> acik{false};
    std::atomic<bool> basladi{false};
    void bekle(IsDenetimi &d)
    {
        basladi = true;
        while (!acik && !d.iptalIstendi())
            QThread::msleep(2);
    }
};

} // namespace

class TstArsivIsi : public QObject {
    Q_OBJECT

private slots:
    // The work's thread is not the caller's; its result comes back on the caller's thread,
    // then `bitti`.
    void sonucArayuzeGelir()
    {
        ArsivIsi is;
        QThread *isParcacigi = nullptr;
        QList<QString> sira;
        QVariant sonuc;
        connect(&is, &ArsivIsi::tamamlandi, this, [&](const QVariant &s) {
            QCOMPARE(QThread::currentThread(), thread());
            sira << QStringLiteral("tamamlandi");
            sonuc = s;
        });
        connect(&is, &ArsivIsi::basarisiz, this, [&] { sira << QStringLiteral("basarisiz"); });
        connect(&is, &ArsivIsi::bitti, this, [&] {
            QVERIFY(!is.calisiyor());
            sira << QStringLiteral("bitti");
        });
        QSignalSpy bitti(&is, &ArsivIsi::bitti);
        QVERIFY(is.baslat([&](IsDenetimi &) {
            isParcacigi = QThread::currentThread();
            return QVariant(42);
        }));
        QVERIFY(is.calisiyor());
        QVERIFY(!is.baslat([](IsDenetimi &) { return QVariant(); })); // one at a time
        QVERIFY(bitti.wait(10000));
        QVERIFY(isParcacigi && isParcacigi != thread());
        QCOMPARE(sonuc.toInt(), 42);
        QCOMPARE(sira, (QList<QString>{QStringLiteral("tamamlandi"), QStringLiteral("bitti")}));
        // The same job runs again.
        sira.clear();
        QVERIFY(is.baslat([](IsDenetimi &) { return QVariant(QStringLiteral("ikinci")); }));
        QVERIFY(bitti.wait(10000));
        QCOMPARE(sonuc.toString(), QStringLiteral("ikinci"));
    }

    // What the work throws is the job's failure, as it was thrown; the cancel it asked for
    // with iptalseDur is a cancel, not a failure.
    void hataVeIptal()
    {
        ArsivIsi is;
        std::exception_ptr hata;
        int iptal = 0, tamam = 0;
        connect(&is, &ArsivIsi::basarisiz, this, [&](const std::exception_ptr &h) { hata = h; });
        connect(&is, &ArsivIsi::iptalEdildi, this, [&] { ++iptal; });
        connect(&is, &ArsivIsi::tamamlandi, this, [&] { ++tamam; });
        QSignalSpy bitti(&is, &ArsivIsi::bitti);
        is.baslat([](IsDenetimi &) -> QVariant { throw ArsivHatasi(QStringLiteral("Arşiv Belgesi Bozuk...")); });
        QVERIFY(bitti.wait(10000));
        QVERIFY(hata);
        try {
            std::rethrow_exception(hata);
        } catch (const ArsivHatasi &h) {
            QCOMPARE(h.mesaj(), QStringLiteral("Arşiv Belgesi Bozuk..."));
        }

        Kapi kapi;
        int sonraki = 0;
        is.baslat([&](IsDenetimi &d) {
            kapi.bekle(d);
            d.iptalseDur();
            ++sonraki; // not reached
            return QVariant();
        });
        QVERIFY(QTest::qWaitFor([&] { return kapi.basladi.load(); }, 10000));
        is.iptal();
        QVERIFY(is.iptalIstendi());
        QVERIFY(bitti.wait(10000));
        QCOMPARE(iptal, 1);
        QCOMPARE(tamam, 0);
        QCOMPARE(sonraki, 0);

        // A work that finished although it was asked to stop is done all the same.
        Kapi kapi2;
        is.baslat([&](IsDenetimi &d) {
            kapi2.bekle(d);
            return QVariant(7);
        });
        QVERIFY(QTest::qWaitFor([&] { return kapi2.basladi.load(); }, 10000));
        is.iptal();
        QVERIFY(bitti.wait(10000));
        QCOMPARE(tamam, 1);
        QCOMPARE(iptal, 1);
    }

    // Progress comes in order, never after the end, and reports made faster than the
    // event loop takes them merge into the latest.
    void ilerlemeSirayla()
    {
        ArsivIsi is;
        QList<qint64> yapilanlar;
        bool bittiGeldi = false, sonraGeldi = false;
        connect(&is, &ArsivIsi::ilerledi, this, [&](qint64 yapilan, qint64 toplam) {
            QCOMPARE(toplam, 1000);
            yapilanlar << yapilan;
            sonraGeldi = sonraGeldi || bittiGeldi;
        });
        connect(&is, &ArsivIsi::bitti, this, [&] { bittiGeldi = true; });
        is.baslat([](IsDenetimi &d) {
            for (int i = 1; i <= 1000; ++i)
                d.ilerleme(i, 1000);
            return QVariant();
        });
        QVERIFY(QTest::qWaitFor([&] { return bittiGeldi; }, 10000));
        QVERIFY(!yapilanlar.isEmpty());
        QVERIFY(yapilanlar.size() <= 1000);
        QCOMPARE(yapilanlar.last(), 1000);
        QVERIFY(std::is_sorted(yapilanlar.begin(), yapilanlar.end()));
        QVERIFY(!sonraGeldi);
    }

    // A question the work asks goes to the channel in use on the user-interface thread;
    // the work goes on with its answer.
    void soruArayuzdeSorulur()
    {
        struct Kayit : test::KayitliEtkilesim {
            QList<bool> arayuzde;
            bool mesajver(const QString &metin, int b, int s, int d, Odak o) override
            {
                arayuzde << (QThread::currentThread() == QCoreApplication::instance()->thread());
                return KayitliEtkilesim::mesajver(metin, b, s, d, o);
            }
        } e;
        e.mesajCevaplari = {false, true};
        ArsivIsi is;
        QVariant sonuc;
        connect(&is, &ArsivIsi::tamamlandi, this, [&](const QVariant &s) { sonuc = s; });
        QSignalSpy bitti(&is, &ArsivIsi::bitti);
        is.baslat([](IsDenetimi &) {
            const bool ilk = mesajver(QStringLiteral("Birinci?"), 4, 2, 2);
            const bool ikinci = mesajver(QStringLiteral("İkinci?"), 4, 2, 2, Odak::Hayir);
            return QVariant(QStringLiteral("%1%2").arg(ilk).arg(ikinci));
        });
        QVERIFY(bitti.wait(10000));
        QCOMPARE(sonuc.toString(), QStringLiteral("01"));
        QCOMPARE(e.metinler(), (QStringList{QStringLiteral("Birinci?"), QStringLiteral("İkinci?")}));
        QCOMPARE(e.arayuzde, (QList<bool>{true, true}));
        // Outside a job the calling thread's questions go to the program's channel as before.
        QVERIFY(&etkilesim() == &e);
    }

    // Destroyed while its work waits for an answer that has not been shown yet: the
    // question is answered as cancelled and never shown, the work stops, and nothing is
    // reported to a receiver that may be gone.
    void yokEdilinceDurur()
    {
        test::KayitliEtkilesim e;
        std::atomic<int> cevap{-1};
        std::atomic<bool> sordu{false};
        int bildirim = 0;
        {
            auto is = std::make_unique<ArsivIsi>();
            connect(is.get(), &ArsivIsi::bitti, this, [&] { ++bildirim; });
            connect(is.get(), &ArsivIsi::ilerledi, this, [&] { ++bildirim; });
            is->baslat([&](IsDenetimi &d) {
                d.ilerleme(1, 2);
                sordu = true;
                cevap = mesajver(QStringLiteral("Devam?"), 4, 2, 2) ? 1 : 0;
                d.iptalseDur();
                return QVariant();
            });
            // The question is posted to this thread, whose loop does not run here.
            while (!sordu)
                QThread::msleep(2);
        }
        QCOMPARE(cevap.load(), 0);
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QCOMPARE(bildirim, 0);
        QVERIFY(e.sorular.isEmpty());
    }

    // Run here and now for a caller without a window.
    void simdiCalistir()
    {
        QCOMPARE(ArsivIsi::simdiCalistir([](IsDenetimi &d) {
                     d.ilerleme(1, 1);
                     d.iptalseDur(); // never asked to stop
                     return QVariant(QThread::currentThread() == QCoreApplication::instance()->thread());
                 }).toBool(),
                 true);
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, ArsivIsi::simdiCalistir([](IsDenetimi &) -> QVariant {
                                     throw ArsivHatasi(QStringLiteral("x"));
                                 }));
    }

    // The indicator follows a job: busy at first, its share in per mille, "İptal" asks
    // the job to stop, hidden at the end.
    void gosterge()
    {
        QWidget w;
        IsGostergesi g(&w);
        w.show();
        ArsivIsi is;
        Kapi ilk, kapi;
        QSignalSpy bitti(&is, &ArsivIsi::bitti);
        QSignalSpy iptal(&is, &ArsivIsi::iptalEdildi);
        is.baslat([&](IsDenetimi &d) {
            ilk.bekle(d);
            d.ilerleme(1, 4);
            kapi.bekle(d);
            d.iptalseDur();
            return QVariant();
        });
        g.izle(&is, QStringLiteral("Pdf Kaydediliyor... %p%"), true);
        QVERIFY(g.isVisible());
        // Busy until the job tells how far it got, and saying what it does all the same.
        QCOMPARE(g.cubuk()->maximum(), 0);
        QCOMPARE(g.cubuk()->text(), QStringLiteral("Pdf Kaydediliyor..."));
        ilk.acik = true;
        QVERIFY(QTest::qWaitFor([&] { return g.cubuk()->value() == 250; }, 10000));
        QCOMPARE(g.cubuk()->maximum(), 1000);
        QCOMPARE(g.cubuk()->text(), QStringLiteral("Pdf Kaydediliyor... 25%"));
        QVERIFY(g.iptalDugmesi()->isVisible());
        g.iptalDugmesi()->click();
        QVERIFY(bitti.wait(10000));
        QCOMPARE(iptal.size(), 1);
        QVERIFY(!g.isVisible());
    }

    // The commands are locked while a job runs; the control that had the focus has it
    // back afterwards, and none of the others got it meanwhile.
    void kilitOdagiKorur()
    {
        QWidget w;
        auto *kutu = new QLineEdit(&w);
        auto *dugme = new QPushButton(QStringLiteral("Kaydet"), &w);
        auto *iptal = new QPushButton(QStringLiteral("İptal"), &w);
        kutu->move(0, 0);
        dugme->move(0, 40);
        iptal->move(0, 80);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        dugme->setFocus();
        KomutKilidi kilit(&w, {dugme, iptal});
        kilit.kilitle();
        QVERIFY(!dugme->isEnabled() && !iptal->isEnabled());
        QVERIFY(QApplication::focusWidget() != kutu);
        kilit.ac();
        QVERIFY(dugme->isEnabled());
        QCOMPARE(QApplication::focusWidget(), dugme);
        // Put elsewhere meanwhile by the clerk: left there.
        kilit.kilitle();
        kutu->setFocus();
        kilit.ac();
        QCOMPARE(QApplication::focusWidget(), kutu);
    }
};

QTEST_MAIN(TstArsivIsi)
#include "tst_arsivisi.moc"
