// The archive's long steps against the real server: a large document is stored and
// opened while the window keeps painting, a click made meanwhile is dropped, a save or a
// delete whose answer the connection lost tells what the table holds, a PDF export that
// fails leaves the user's folder as it was, and the save dialog's captions stand whole.

#include "archive/arsivblob.h"
#include "archive/arsivislemleri.h"
#include "archive/calismaklasoru.h"
#include "archive/picview.h"
#include "archive/taramapenceresi.h"
#include "archive/taramasayfabilgi.h"
#include "arsivdeneme.h"
#include "register/liste/listeizgara.h"
#include "session/oturum.h"
#include "session/vthesap.h"
#include "support/boyamaolcer.h"
#include "support/testortami.h"

#include <QBuffer>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <csignal>
#include <functional>

#include <sys/resource.h>

using namespace kvz;

namespace {

const ArsivSahibi sahip{QStringLiteral("9"), 1, 1};

using test::dosyaOku;

void dosyaYaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(yol));
    QCOMPARE(f.write(icerik), icerik.size());
}

// Bytes that do not shrink in the zip.
QByteArray rastgele(qsizetype boy, quint32 tohum)
{
    QByteArray b(boy, Qt::Uninitialized);
    QRandomGenerator(tohum).fillRange(reinterpret_cast<quint32 *>(b.data()), boy / 4);
    return b;
}

// A large page that does not shrink in the zip: a small JPEG picture followed by random
// bytes, which readers of the picture leave aside.
QByteArray buyukSayfa(qsizetype boy, quint32 tohum)
{
    QImage r(60, 80, QImage::Format_RGB888);
    r.fill(QColor::fromRgb(QRandomGenerator(tohum).generate()));
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "JPEG");
    return b + rastgele(boy - b.size(), tohum);
}

int satirSayisi()
{
    return Oturum::sec(test::yonetici(), QStringLiteral("SELECT COUNT(*) AS n FROM belgedata.data"))
        .deger(0, QStringLiteral("n"))
        .toInt();
}

using test::BoyamaOlcer;

// A TCP forwarder between the program and the test server, in a thread of its own. Armed,
// it lets a connection's large statement reach the server and then drops that connection
// instead of passing the server's answer on; it may then refuse every new connection.
// istemciyiKes drops the program's side of a connection that sent a large statement at
// once, while the server goes on with it.
class Aktarici : public QTcpServer {
public:
    explicit Aktarici(quint16 hedef) : m_hedef(hedef) {}

    std::atomic<bool> yanitiKaybet{false};
    std::atomic<bool> sonraReddet{false};
    std::atomic<bool> kesildi{false};
    // When set before arming: the answer lost is the one to the run of the statement
    // whose preparation holds this text, not an earlier one.
    QByteArray kayipIstekMetni;

    void istemciyiKes()
    {
        for (const Cift &c : std::as_const(m_ciftler)) {
            if (*c.gonderilen <= (1 << 20) || !c.istemci)
                continue;
            *c.kesik = true;
            kesildi = true;
            c.istemci->disconnect();
            c.istemci->abort();
        }
    }

protected:
    void incomingConnection(qintptr tanitici) override
    {
        auto *istemci = new QTcpSocket(this);
        istemci->setSocketDescriptor(tanitici);
        if (kesildi && sonraReddet) {
            istemci->abort();
            istemci->deleteLater();
            return;
        }
        auto *sunucu = new QTcpSocket(this);
        const Cift c{istemci, sunucu, std::make_shared<qint64>(0), std::make_shared<bool>(false),
                     std::make_shared<bool>(false), std::make_shared<bool>(false)};
        m_ciftler << c;
        connect(istemci, &QTcpSocket::readyRead, this, [=] {
            const QByteArray b = istemci->readAll();
            *c.gonderilen += b.size();
            if (yanitiKaybet && !kayipIstekMetni.isEmpty()) {
                // A packet's fifth byte is its command; 0x17 runs a prepared statement.
                if (*c.metinGeldi && b.size() > 4 && b[4] == 0x17)
                    *c.istekGeldi = true;
                else if (b.contains(kayipIstekMetni))
                    *c.metinGeldi = true;
            }
            sunucu->write(b);
        });
        connect(sunucu, &QTcpSocket::readyRead, this, [=, this] {
            const QByteArray b = sunucu->readAll();
            if (*c.kesik)
                return; // the program is gone: the answer is lost
            if (yanitiKaybet && *c.gonderilen > (1 << 20)) {
                if (!kayipIstekMetni.isEmpty() && !*c.istekGeldi) {
                    istemci->write(b);
                    return;
                }
                yanitiKaybet = false;
                kesildi = true;
                istemci->abort();
                sunucu->abort();
                return;
            }
            istemci->write(b);
        });
        connect(istemci, &QTcpSocket::disconnected, sunucu, &QTcpSocket::disconnectFromHost);
        connect(sunucu, &QTcpSocket::disconnected, istemci, &QTcpSocket::disconnectFromHost);
        sunucu->connectToHost(QHostAddress::LocalHost, m_hedef);
    }

private:
    struct Cift {
        QPointer<QTcpSocket> istemci, sunucu;
        std::shared_ptr<qint64> gonderilen;
        std::shared_ptr<bool> kesik;
        std::shared_ptr<bool> metinGeldi, istekGeldi; // kayipIstekMetni prepared, and run
    };
    quint16 m_hedef;
    QList<Cift> m_ciftler;
};

// The forwarder running; the session goes through it while this lives.
class AraBaglanti {
public:
    AraBaglanti() : aktarici(quint16(qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT")))
    {
        aktarici.moveToThread(&m_is);
        m_is.start();
        QMetaObject::invokeMethod(
            &aktarici, [this] { aktarici.listen(QHostAddress::LocalHost, 0); }, Qt::BlockingQueuedConnection);
        BaglantiAyarlari a = test::vtAyarlari();
        a.port = aktarici.serverPort();
        Oturum::ac(a);
    }
    ~AraBaglanti()
    {
        Oturum::kapat();
        QMetaObject::invokeMethod(
            &aktarici,
            [this] {
                aktarici.close();
                qDeleteAll(aktarici.findChildren<QTcpSocket *>());
                aktarici.moveToThread(QCoreApplication::instance()->thread());
            },
            Qt::BlockingQueuedConnection);
        m_is.quit();
        m_is.wait();
        test::vtAc();
    }
    Aktarici aktarici;

private:
    QThread m_is;
};

} // namespace

class TstVtArsivIslemleri : public test::KlasorluVtTesti {
    Q_OBJECT

    void hazirla() override
    {
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/Fonts"),
                    m_klasor->dosya(QStringLiteral("Fonts")));
    }
    void birak() override
    {
        Oturum::calistir(test::yonetici(), QStringLiteral("DROP TRIGGER IF EXISTS belgedata.deneme_uyut"));
    }

private slots:

    // A document of tens of MB: the window paints all through its save and its opening,
    // never going 200 ms without a paint while the job runs.
    void buyukBelgedePencereBoyanir()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        for (int i = 1; i <= 3; ++i)
            dosyaYaz(QDir(tarama).filePath(sayfaDosyaAdi(i)), buyukSayfa(8 << 20, quint32(i)));
        TaramaPenceresi w(sahip);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        BoyamaOlcer olcer(&w);

        taramasayfabilgi d(sahip, [&w] { w.belgeyukle(); }, &w);
        d.Text1()->setText(QStringLiteral("büyük belge"));
        olcer.basla();
        QVERIFY(deneme::kaydet(d));
        const qint64 kayitAra = olcer.bitir();
        QVERIFY2(kayitAra < BoyamaOlcer::enUzunAra, qPrintable(QStringLiteral("no paint for %1 ms while saving").arg(kayitAra)));
        QVERIFY2(olcer.sure() >= 2 * BoyamaOlcer::enUzunAra, qPrintable(QString::number(olcer.sure())));
        QCOMPARE(w.l1()->veri().kayitSayisi(), 1);

        w.l1()->veri().ilk();
        olcer.basla();
        QVERIFY(deneme::belgeAc(w));
        const qint64 acmaAra = olcer.bitir();
        QVERIFY2(acmaAra < BoyamaOlcer::enUzunAra, qPrintable(QStringLiteral("no paint for %1 ms while opening").arg(acmaAra)));
        QVERIFY2(olcer.sure() >= 2 * BoyamaOlcer::enUzunAra, qPrintable(QString::number(olcer.sure())));
        QVERIFY(w.belgeacik());
        QCOMPARE(e.sorular.size(), 0);
        QCOMPARE(sayfaSirasi(ddataKlasoru()).size(), 3);
        QVERIFY(dosyaOku(QDir(ddataKlasoru()).filePath(QStringLiteral("3.pc"))) == buyukSayfa(8 << 20, 3));
    }

    // A click on "Belgeyi Sil" while a document opens arrives then and is dropped; it does
    // not wait to run once the opening is over.
    void mesgulkenTiklamaAtilir()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        for (int i = 1; i <= 3; ++i)
            dosyaYaz(QDir(tarama).filePath(sayfaDosyaAdi(i)), buyukSayfa(8 << 20, quint32(10 + i)));
        arsivtablosu::ekle(sahip, QStringLiteral("açılan"), QStringLiteral("2013.1.5"),
                           arsivBlobuYap(tarama, arsivAnahtarMetni()));
        TaramaPenceresi w(sahip);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *sil = w.findChild<QToolButton *>(QStringLiteral("sil"));
        QVERIFY(sil && sil->isVisible());
        const QPointF yerel = sil->mapTo(&w, sil->rect().center());
        const QPointF genel = w.mapToGlobal(yerel);

        bool tiklandi = false, mesgulkenGeldi = false;
        QTimer zaman;
        zaman.setInterval(5);
        connect(&zaman, &QTimer::timeout, &w, [&] {
            if (tiklandi || !w.mesgul())
                return;
            tiklandi = true;
            // As the window system delivers a click: queued, handled when the loop takes it.
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                w.windowHandle(), yerel, genel, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                w.windowHandle(), yerel, genel, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        });
        struct Gozcu : QObject {
            std::function<void()> f;
            bool eventFilter(QObject *, QEvent *ev) override
            {
                if (ev->type() == QEvent::MouseButtonPress)
                    f();
                return false;
            }
        } gozcu;
        gozcu.f = [&] { mesgulkenGeldi = mesgulkenGeldi || w.mesgul(); };
        w.windowHandle()->installEventFilter(&gozcu);

        w.l1()->veri().ilk();
        zaman.start();
        QVERIFY(deneme::belgeAc(w));
        zaman.stop();
        QTest::qWait(300); // whatever input was held back arrives now
        QVERIFY(tiklandi);
        QVERIFY(w.belgeacik());
        QCOMPARE(e.metinler(), QStringList());
        QCOMPARE(satirSayisi(), 1);
        QVERIFY(mesgulkenGeldi);
        // The button works again once the window is free.
        e.mesajCevaplari = {false};
        QTest::mouseClick(sil, Qt::LeftButton);
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Belgeyi Tamamen Silmek Istediginize Eminmisiniz ?")});
    }

    // The connection is lost once the INSERT was sent. The window says what the table
    // holds: the document stored, the save failed, or the result unknown; the list shows
    // what the server has.
    void kayipEklemeSonucu_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("acikKalir");
        // The answer is lost after the server stored the row; the server is reached again.
        QTest::newRow("yanit kayboldu") << 0 << true << 1 << QString() << false;
        // The same, and the server cannot be reached again: nobody can tell.
        QTest::newRow("sunucuya ulasilamiyor") << 1 << false << 1 << sonucBilinmiyorMetni << false;
        // The program's side of the connection goes while the server still has the INSERT
        // (held by a table lock): the save waits for the server to finish, then finds the row.
        QTest::newRow("sunucu yazarken koptu") << 3 << true << 1 << QString() << false;
        // The administrator kills the connection while a trigger holds the INSERT: rolled back.
        QTest::newRow("KILL ekleme sirasinda")
            << 2 << false << 0 << QStringLiteral("Belge Arşive Kaydedilemedi...\n") + baglantiHatasiMetni
                                      + QStringLiteral(" Islem Iptal Edildi")
            << true;
    }
    void kayipEklemeSonucu()
    {
        QFETCH(int, ariza);
        QFETCH(bool, kaydedildi);
        QFETCH(int, satir);
        QFETCH(QString, mesaj);
        QFETCH(bool, acikKalir);
        dosyaYaz(QDir(taramaKlasoru()).filePath(QStringLiteral("1.pc")), rastgele(3 << 20, 5));
        std::unique_ptr<AraBaglanti> ara;
        QTimer katil;
        bool oldurdu = false;
        // Every 20 ms the server is asked for a connection that `sorgu` finds (its ID
        // column); the first one found meets `eylem`, once.
        auto bulunca = [&](const QString &sorgu, std::function<void(qlonglong)> eylem) {
            katil.setInterval(20);
            connect(&katil, &QTimer::timeout, [&oldurdu, sorgu, eylem] {
                if (oldurdu)
                    return;
                const Kayitkumesi k = Oturum::sec(test::yonetici(), sorgu);
                if (k.bos())
                    return;
                oldurdu = true;
                eylem(k.deger(0, QStringLiteral("ID")).toLongLong());
            });
            katil.start();
        };
        QSqlDatabase kilit;
        const auto kilitKaldir = qScopeGuard([&kilit] {
            if (kilit.isValid())
                QSqlQuery(kilit).exec(QStringLiteral("UNLOCK TABLES"));
            kilit = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("deneme_kilit"));
        });
        if (ariza < 2) {
            ara = std::make_unique<AraBaglanti>();
            ara->aktarici.sonraReddet = ariza == 1;
            ara->aktarici.yanitiKaybet = true;
        } else if (ariza == 3) {
            ara = std::make_unique<AraBaglanti>();
            // Reads go on, the INSERT waits until the lock is let go.
            kilit = vthesap::yoneticiBaglan(qEnvironmentVariable("KVZ_TEST_DB_SOCKET"), QStringLiteral("deneme_kilit"));
            QVERIFY(QSqlQuery(kilit).exec(QStringLiteral("LOCK TABLES belgedata.data READ")));
            bulunca(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE STATE LIKE '%metadata lock%' "
                                   "AND INFO LIKE 'INSERT INTO data %'"),
                    [&](qlonglong) {
                        QMetaObject::invokeMethod(&ara->aktarici, [&] { ara->aktarici.istemciyiKes(); });
                        // The lock goes once the program has seen its connection drop.
                        QTimer::singleShot(500, [&] { QSqlQuery(kilit).exec(QStringLiteral("UNLOCK TABLES")); });
                    });
        } else {
            Oturum::calistir(test::yonetici(), QStringLiteral("CREATE TRIGGER belgedata.deneme_uyut BEFORE INSERT ON "
                                                              "belgedata.data FOR EACH ROW SET @deneme_uyku = SLEEP(10)"));
            bulunca(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE STATE = 'User sleep' "
                                   "AND ID <> CONNECTION_ID()"),
                    [](qlonglong id) {
                        // The id comes from the server, never from data.
                        QSqlQuery(test::yonetici()).exec(QStringLiteral("KILL CONNECTION %1").arg(id));
                    });
        }
        test::KayitliEtkilesim e;
        TaramaPenceresi w(sahip);
        QCOMPARE(w.l1()->veri().kayitSayisi(), 0);
        taramasayfabilgi d(sahip, [&w] { w.belgeyukle(); }, &w);
        d.Text1()->setText(QStringLiteral("Müdür'ün yazısı"));
        d.tr1()->setDate(QDate(2013, 3, 9));
        d.open();
        const bool sonuc = deneme::kaydet(d);
        katil.stop();
        QCOMPARE(e.metinler(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(sonuc, kaydedildi);
        if (ara)
            QVERIFY(ara->aktarici.kesildi);
        if (ariza >= 2)
            QVERIFY(oldurdu);
        QCOMPARE(w.l1()->veri().kayitSayisi(), satir);
        QCOMPARE(d.isVisible(), acikKalir);
        ara.reset();
        QCOMPARE(satirSayisi(), satir);
        if (satir == 1) {
            const Kayitkumesi k = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT ack, tarih, did FROM data"));
            QCOMPARE(k.metin(0, QStringLiteral("ack")), QStringLiteral("Müdür'ün yazısı"));
            QCOMPARE(k.metin(0, QStringLiteral("tarih")), QStringLiteral("2013.3.9"));
            QCOMPARE(k.metin(0, QStringLiteral("did")), QStringLiteral("9"));
        }
    }

    // "Belgeyi Sil" whose answer the connection lost after the server deleted the row: the
    // window says the result is unknown (not that the document could not be deleted), and
    // the list and the viewer show what the server holds.
    void kayipSilmeSonucu()
    {
        test::KayitliEtkilesim e;
        AraBaglanti ara;
        // The archive connection sends a large statement first: the forwarder drops the
        // answer to the next one it carries.
        dosyaYaz(QDir(taramaKlasoru()).filePath(QStringLiteral("1.pc")), buyukSayfa(2 << 20, 31));
        arsivtablosu::ekle(sahip, QStringLiteral("silinecek"), QStringLiteral("2013.1.5"),
                           arsivBlobuYap(taramaKlasoru(), arsivAnahtarMetni()));
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(w.picview1()->sayfaSayisi(), 1);
        ara.aktarici.kayipIstekMetni = "DELETE FROM data"; // prepared; its run loses the answer
        ara.aktarici.yanitiKaybet = true;
        e.mesajCevaplari = {true};
        w.belgeSil();
        QVERIFY(ara.aktarici.kesildi);
        QCOMPARE(e.metinler(),
                 (QStringList{QStringLiteral("Belgeyi Tamamen Silmek Istediginize Eminmisiniz ?"), sonucBilinmiyorMetni}));
        QCOMPARE(satirSayisi(), 0);
        QCOMPARE(w.l1()->veri().kayitSayisi(), 0);
        QCOMPARE(w.picview1()->sayfaSayisi(), 0);
        QVERIFY(!w.belgeacik());
    }

    // Text pasted from a word processor: refused before the pages are packed, naming the
    // field and the characters; nothing is stored and the dialog keeps the text.
    void ofisMetniPaketlemedenReddedilir()
    {
        test::KayitliEtkilesim e;
        const QDir tarama(taramaKlasoru());
        dosyaYaz(tarama.filePath(QStringLiteral("1.pc")), rastgele(1 << 20, 7));
        // Left by an earlier save; every packing starts by clearing it away.
        dosyaYaz(tarama.filePath(QStringLiteral("data.r")), "onceki paket");
        int yuklendi = 0;
        taramasayfabilgi d(sahip, [&yuklendi] { ++yuklendi; });
        const QString metin =
            QStringLiteral("Word\u2019den \u201Cal\u0131nt\u0131\u201D \u2013 5 \u20AC \u2026 \U0001F600");
        d.Text1()->setText(metin);
        d.open();
        QVERIFY(!deneme::kaydet(d));
        QCOMPARE(e.metinler(),
                 QStringList{QStringLiteral("Açıklama alanında veritabanının kabul etmediği karakter var: "
                                            "\u2019 \u201C \u201D \u2013 \u20AC \u2026 \U0001F600\n"
                                            "Islem Iptal Edildi")});
        const test::Soru &s = e.sorular.first();
        QCOMPARE((QList<int>{s.baslikturu, s.simgeturu, s.dugmeturu}), (QList<int>{2, 2, 1}));
        QVERIFY(d.isVisible());
        QCOMPARE(d.Text1()->text(), metin);
        QCOMPARE(satirSayisi(), 0);
        QCOMPARE(yuklendi, 0);
        QCOMPARE(dosyaOku(tarama.filePath(QStringLiteral("data.r"))), QByteArray("onceki paket"));
    }

    // The export refused for the font metrics (the folder missing, empty, or a metrics file
    // that cannot be read) or for a write that fails half way (here the process's bound on
    // the size of a file) gives its reason on the next line, and leaves the chosen folder
    // as it was.
    void pdfNedenleri_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("neden");
        QTest::newRow("yazi tipi klasoru yok") << "klasoryok" << "Yazı Tipi Klasörü Bulunamadı: ";
        QTest::newRow("yazi tipi olculeri yok") << "bos" << "Yazı Tipi Ölçüleri Okunamadı: ";
        QTest::newRow("olcu dosyasi okunamaz") << "kirik" << "Yazı Tipi Ölçüleri Okunamadı: ";
        QTest::newRow("yazma yarida kaldi") << "sinir" << "Dosya Boyutu Sınırı Aşıldı";
    }
    void pdfNedenleri()
    {
        QFETCH(QString, durum);
        QFETCH(QString, neden);
        test::KayitliEtkilesim e;
        deneme::ikiSayfalikBelge(sahip);
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::belgeAc(w));
        QVERIFY(w.belgeacik());

        const QString fonts = m_klasor->dosya(QStringLiteral("Fonts"));
        const QString kaynak = QCoreApplication::applicationDirPath() + QStringLiteral("/Fonts");
        if (durum != u"sinir") {
            QVERIFY(QFile::remove(fonts));
            if (durum != u"klasoryok")
                QVERIFY(QDir().mkpath(fonts));
        }
        if (durum == u"kirik") {
            // Every metrics file but the bold Helvetica the export writes with, whose name
            // leads nowhere.
            const QStringList afm = QDir(kaynak).entryList({QStringLiteral("*.afm")}, QDir::Files);
            QVERIFY(afm.contains(QStringLiteral("Helvetica-Bold.afm")));
            for (const QString &f : afm)
                QVERIFY(QFile::link(f == u"Helvetica-Bold.afm" ? m_klasor->dosya(QStringLiteral("yok.afm"))
                                                               : QDir(kaynak).filePath(f),
                                    QDir(fonts).filePath(f)));
        }
        const QString klasor = m_klasor->dosya(QStringLiteral("cikti"));
        QVERIFY(QDir().mkpath(klasor));
        const QStringList once = QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        e.kayitYollari.push_back(QDir(klasor).filePath(QStringLiteral("belge.pdf")));
        if (durum == u"sinir") {
            // Room for the page copies, not for the PDF file that holds them both.
            qint64 enBuyuk = 0;
            for (const QString &f : sayfaSirasi(ddataKlasoru()))
                enBuyuk = std::max(enBuyuk, QFileInfo(QDir(ddataKlasoru()).filePath(f)).size());
            rlimit eski{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &eski), 0);
            rlimit yeni = eski;
            yeni.rlim_cur = rlim_t(enBuyuk * 2);
            const auto eskiIsaret = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &yeni), 0);
            const bool bitti = deneme::pdfKaydet(w);
            ::setrlimit(RLIMIT_FSIZE, &eski);
            std::signal(SIGXFSZ, eskiIsaret);
            QVERIFY(bitti);
        } else {
            QVERIFY(deneme::pdfKaydet(w));
        }
        const QString beklenen = pdfHataMetni + u'\n' + neden
                                 + (neden.endsWith(u' ') ? QDir::toNativeSeparators(fonts) : QString());
        QCOMPARE(e.metinler().back(), beklenen);
        QCOMPARE(e.sorular.back().simgeturu, 3);
        QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), once);
        QVERIFY(QDir(ddataKlasoru()).entryList({QStringLiteral("*.jpg")}).isEmpty());
    }

    // A failed export leaves the chosen folder as it was, the user's file included; a
    // successful one replaces a writable file and keeps its permissions.
    void pdfHedefDosyasi_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj"); // empty: the export succeeds
        QTest::newRow("salt okunur hedef") << QStringLiteral("saltokunur")
                                           << pdfHataMetni + QStringLiteral("\nDosya Salt Okunur");
        QTest::newRow("yarida kalan disa aktarma")
            << QStringLiteral("yarida") << pdfHataMetni + QStringLiteral("\nSayfa Kopyalanamadı: 1.pc");
        QTest::newRow("yazilabilir hedef") << QStringLiteral("yazilabilir") << QString();
    }
    void pdfHedefDosyasi()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        const bool basarili = mesaj.isEmpty();
        test::KayitliEtkilesim e;
        deneme::ikiSayfalikBelge(sahip);
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::belgeAc(w));
        QVERIFY(w.belgeacik());

        const QString klasor = m_klasor->dosya(QStringLiteral("cikti"));
        QVERIFY(QDir().mkpath(klasor));
        const QString pdf = QDir(klasor).filePath(QStringLiteral("belge.pdf"));
        dosyaYaz(pdf, "eski belge");
        const auto izinler = durum == u"saltokunur" ? QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(pdf, izinler));
        if (durum == u"yarida") // a page copy cannot be made
            QVERIFY(QDir(ddataKlasoru()).mkdir(QStringLiteral("1.pc.jpg")));
        const QStringList once = QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        e.kayitYollari.push_back(pdf);
        QVERIFY(deneme::pdfKaydet(w));
        QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), once);
        QCOMPARE(QFile::permissions(pdf).toInt() & 0x7077, izinler.toInt());
        if (!basarili) {
            QCOMPARE(e.metinler().back(), mesaj);
            QCOMPARE(dosyaOku(pdf), QByteArray("eski belge"));
            return;
        }
        QCOMPARE(e.sorular.size(), 1); // the file name only
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
        QVERIFY(QDir(ddataKlasoru()).entryList({QStringLiteral("*.jpg")}).isEmpty());
    }

    // The PDF writer's warning about a page it cannot place comes up while the export runs
    // in its own thread: the window's thread shows it.
    void disaAktarmaUyarisiPencereIsParcacigindan()
    {
        struct IsParcacigiKaydi : test::KayitliEtkilesim {
            QList<QThread *> sistemMesajlari;
            QMessageBox::StandardButton sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                                     QMessageBox::StandardButtons dugmeler) override
            {
                sistemMesajlari << QThread::currentThread();
                return KayitliEtkilesim::sistemMesaji(metin, baslik, simge, dugmeler);
            }
        } e;
        dosyaYaz(QDir(ddataKlasoru()).filePath(QStringLiteral("1.pc")), "no picture");
        TaramaPenceresi w(sahip);
        w.ortala();
        const QString pdf = m_klasor->dosya(QStringLiteral("uyari.pdf"));
        e.kayitYollari.push_back(pdf);
        QVERIFY(deneme::pdfKaydet(w));
        QVERIFY(!e.sistemMesajlari.isEmpty());
        for (QThread *t : std::as_const(e.sistemMesajlari))
            QCOMPARE(t, QCoreApplication::instance()->thread());
    }

    // "Arşiv Tarihi" and "Açıklama" stand whole beside their boxes; the date box holds its
    // date beside its arrow.
    void kayitDiyalogEtiketleri()
    {
        taramasayfabilgi d(sahip, {});
        const QList<QLabel *> etiketler = d.findChildren<QLabel *>();
        QCOMPARE(etiketler.size(), 2);
        for (QLabel *l : etiketler) {
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            QVERIFY2(l->geometry().right() < d.tr1()->x(), qPrintable(l->text()));
        }
        QCOMPARE(d.tr1()->x(), d.Text1()->x());
        QVERIFY(d.Text1()->geometry().right() < d.width());
        QVERIFY(d.Text1()->width() > d.width() / 2);
        QVERIFY2(d.tr1()->width() >= d.tr1()->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(d.tr1()->width()).arg(d.tr1()->sizeHint().width())));
    }

    // While "Kaydet" runs the keyboard focus stays where the clerk left it (never jumping
    // to the date box), and is there again when the save has failed.
    void kayitSirasindaOdakYerinde()
    {
        test::KayitliEtkilesim e;
        taramasayfabilgi d(sahip, {}); // no page to save: the save fails in its job
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *kaydet = d.findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(kaydet);
        kaydet->setFocus();
        QList<QWidget *> odaklar;
        const QMetaObject::Connection izle =
            connect(qApp, &QApplication::focusChanged, &d, [&odaklar](QWidget *, QWidget *yeni) { odaklar << yeni; });
        const auto birak = qScopeGuard([&izle] { disconnect(izle); });
        QSignalSpy bitti(&d, &taramasayfabilgi::kayitBitti);
        QVERIFY(d.kaydet());
        QVERIFY(d.kaydediyor());
        QVERIFY(bitti.wait(60000));
        QCOMPARE(bitti.first().first().toBool(), false);
        QCOMPARE(e.metinler(), QStringList{taramaDosyasiYokMetni});
        QVERIFY(!odaklar.contains(d.tr1()));
        QVERIFY(!odaklar.contains(d.Text1()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(kaydet));
    }

    // Closing the window while a document opens asks the opening to stop, and the window
    // closes once it has ended, showing nothing of the document; a window destroyed while
    // its job runs waits for it, and nothing is reported to it afterwards.
    void isSurerkenPencereKapanir()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        for (int i = 1; i <= 3; ++i)
            dosyaYaz(QDir(tarama).filePath(sayfaDosyaAdi(i)), buyukSayfa(8 << 20, quint32(20 + i)));
        arsivtablosu::ekle(sahip, QStringLiteral("uzun"), QStringLiteral("2013.1.5"),
                           arsivBlobuYap(tarama, arsivAnahtarMetni()));
        {
            TaramaPenceresi w(sahip);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QSignalSpy bitti(&w, &TaramaPenceresi::isBitti);
            w.l1()->veri().ilk();
            w.belgeAc();
            QVERIFY(w.mesgul());
            QVERIFY(!w.close()); // Esc or the close button: the job is asked to stop first
            QVERIFY(w.isVisible());
            QVERIFY(w.arkaPlanIsi()->iptalIstendi());
            QVERIFY(bitti.wait(60000));
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Rejected));
            QCOMPARE(w.picview1()->sayfaSayisi(), 0);
            QVERIFY(!w.belgeacik());
        }
        QVERIFY(e.sorular.isEmpty());
        for (int kez = 0; kez < 2; ++kez) {
            auto w = std::make_unique<TaramaPenceresi>(sahip);
            QSignalSpy bitti(w.get(), &TaramaPenceresi::isBitti);
            w->l1()->veri().ilk();
            w->belgeAc();
            QVERIFY(w->mesgul());
            if (kez == 1)
                QTest::qWait(20); // further on its way
            w.reset();
            QTest::qWait(50);
        }
        QVERIFY(e.sorular.isEmpty());
    }
};

QTEST_MAIN(TstVtArsivIslemleri)
#include "tst_vt_arsivislemleri.moc"
