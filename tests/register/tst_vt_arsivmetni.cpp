// The search "Arşiv Metni" of the main window's search panels against pages read by the
// real reader and stored on the real server: the records listed with the panel's filters,
// best first; a refused character; an empty text. The words handed to the archive window
// of a listed record. The background indexing in the status bar: its progress bar shown
// while it runs and hidden after, a failure told, the window painting all the while.

#include "archive/dizin/dizinleyici.h"
#include "archive/dizin/dizinservisi.h"
#include "archive/taramapenceresi.h"
#include "controls/ilerlemecubugu.h"
#include "register/anapencere.h"
#include "register/liste/listeizgara.h"
#include "session/ayarlar.h"
#include "support/boyamaolcer.h"
#include "support/dizindeneme.h"
#include "support/testortami.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

using namespace kvz;

namespace {

qlonglong gelenEkle(const QString &kayitno, const QString &durum, const QString &cikis)
{
    return Oturum::ekle(Oturum::ana(),
                        QStringLiteral("INSERT INTO gevrak VALUES (NULL, ?, ?, 'Valilik', '2026.1.1', '', 'Genelge', "
                                       "'açıklama', '20260105', '20260201', 'Ayşe', ?, ?)"),
                        {kayitno, kayitno, cikis, durum});
}

qlonglong gidenEkle(qlonglong gid, const QString &kayitno, const QString &durum)
{
    return Oturum::ekle(Oturum::ana(),
                        QStringLiteral("INSERT INTO gevrak2 VALUES (NULL, ?, 1, ?, '1', ?, 'Valilik', '2026.1.2', '', "
                                       "'Genelge', '', '20260102', '20260301', 'Ali', ?)"),
                        {gid, kayitno, kayitno, durum});
}

// The register numbers of a list, in its order.
QStringList kayitNolari(ListeIzgara *l)
{
    QStringList n;
    ListeVeri &v = l->veri();
    for (int i = 0; i < v.kayitSayisi(); ++i)
        n << v.hucre(i, v.alanNo(QStringLiteral("kayitno")));
    return n;
}

// The interaction channel that also notes the words the archive windows were opened for.
class ArsivPenceresiKaydi : public test::KayitliEtkilesim {
public:
    QStringList arsivMetinleri;
    int pencereAc(QDialog &pencere) override
    {
        if (auto *t = qobject_cast<TaramaPenceresi *>(&pencere))
            arsivMetinleri << t->arsivMetni();
        return test::KayitliEtkilesim::pencereAc(pencere);
    }
};

bool bekle(dizin::DizinServisi &s, int ms = 300000)
{
    return QTest::qWaitFor([&] { return !s.durum().calisiyor && !s.calisanIs(); }, ms);
}

} // namespace

class TstVtArsivMetni : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ProgramKlasoru> m_klasor;

    void hazirla()
    {
        m_klasor = std::make_unique<test::ProgramKlasoru>();
        test::tablolariBosalt();
        Oturum::aktifkullanici = QStringLiteral("Ayşe");
        Oturum::aktifyetki = QStringLiteral("1111111");
    }

private slots:
    // Records with documents of known words, indexed once for the searches.
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        test::vtAc();
        hazirla();
        // Incoming 1: the words on both of its pages; 2 and 4 (with an exit) on one page;
        // 3 cancelled; 5 other words.
        const qlonglong g1 = gelenEkle(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
        const qlonglong g2 = gelenEkle(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"));
        const qlonglong g3 = gelenEkle(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0"));
        const qlonglong g4 = gelenEkle(QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("1"));
        const qlonglong g5 = gelenEkle(QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"));
        // Outgoing 11 and 12 (cancelled), whose keys are those of incoming 1 and 2.
        const qlonglong c1 = gidenEkle(g1, QStringLiteral("11"), QStringLiteral("0"));
        const qlonglong c2 = gidenEkle(g2, QStringLiteral("12"), QStringLiteral("1"));
        QCOMPARE(c1, g1);
        QCOMPARE(c2, g2);
        test::metinliBelge(g1, {QStringLiteral("Çağrı merkezi personeli"), QStringLiteral("Çağrı merkezi mesai çizelgesi")});
        test::metinliBelge(g2, {QStringLiteral("Çağrı merkezi kurulması hakkında"), QStringLiteral("Ek liste")});
        test::metinliBelge(g3, {QStringLiteral("Çağrı merkezi kurulması hakkında")});
        test::metinliBelge(g4, {QStringLiteral("Çağrı merkezi kurulması hakkında")});
        test::metinliBelge(g5, {QStringLiteral("Belediye encümen kararı")});
        test::metinliBelge(c1, {QStringLiteral("Çağrı merkezi ihale ilanı")}, 2);
        test::metinliBelge(c2, {QStringLiteral("Çağrı merkezi ihale sonucu")}, 2);
        dizin::DizinSecenekleri sec;
        sec.isci = 2;
        QCOMPARE(dizin::Dizinleyici(sec, arsivAnahtarMetni()).calistir().dizinlenen, 7);
    }
    void cleanup() { dizin::DizinServisi::ornek().kapat(); }
    void cleanupTestCase()
    {
        m_klasor.reset();
        Oturum::kapat();
    }

    // Typed in a panel, Enter or the button: the records of the list's register whose
    // document holds every word, within the status (and exit) filter, best first.
    void arama_data()
    {
        QTest::addColumn<int>("defter");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("cikis");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QStringList>("beklenen");
        const int g = int(Defter::Gelen), c = int(Defter::Giden);
        // 1 has the words on two pages: before the newer records with them on one.
        QTest::newRow("en iyi önce") << g << "çağrı merkezi" << 0 << 0 << true << QStringList{"1", "2"};
        QTest::newRow("düğmeyle") << g << "çağrı merkezi" << 0 << 0 << false << QStringList{"1", "2"};
        QTest::newRow("çıkışı olanlar") << g << "çağrı merkezi" << 0 << 1 << true << QStringList{"4"};
        QTest::newRow("tümü, eşitte yeni önce") << g << "çağrı merkezi" << 0 << 2 << true << QStringList{"1", "4", "2"};
        QTest::newRow("kullanım dışı") << g << "ÇAĞRI MERKEZİ" << 1 << 2 << true << QStringList{"3"};
        QTest::newRow("kökünden") << g << "personeller" << 0 << 2 << true << QStringList{"1"};
        QTest::newRow("ayrı sayfalarda") << g << "personel mesai" << 0 << 2 << true << QStringList{"1"};
        QTest::newRow("hepsi gerekir") << g << "çağrı belediye" << 0 << 2 << true << QStringList{};
        QTest::newRow("giden belgesi gelende yok") << g << "ihale" << 0 << 2 << true << QStringList{};
        QTest::newRow("hiçbir sayfada yok") << g << "kütüphane" << 0 << 2 << true << QStringList{};
        QTest::newRow("giden") << c << "çağrı merkezi" << 0 << -1 << true << QStringList{"11"};
        QTest::newRow("giden düğmeyle") << c << "ihale" << 0 << -1 << false << QStringList{"11"};
        QTest::newRow("giden kullanım dışı") << c << "ihale sonucu" << 1 << -1 << true << QStringList{"12"};
        QTest::newRow("gelen belgesi gidende yok") << c << "kurulması" << 0 << -1 << true << QStringList{};
    }
    void arama()
    {
        QFETCH(int, defter);
        QFETCH(QString, metin);
        QFETCH(int, durum);
        QFETCH(int, cikis);
        QFETCH(bool, enter);
        QFETCH(QStringList, beklenen);
        const Defter d = Defter(defter);
        test::KayitliEtkilesim e;
        AnaPencere a;
        a.show();
        const AnaPencere::Panel &p = a.panel(d);
        p.durum->setCurrentIndex(durum);
        if (p.cikis)
            p.cikis->setCurrentIndex(cikis);
        p.arsivMetni->setText(metin);
        if (enter)
            QTest::keyClick(p.arsivMetni, Qt::Key_Return);
        else
            QTest::mouseClick(p.arsivMetniAra, Qt::LeftButton);
        QCOMPARE(kayitNolari(d == Defter::Gelen ? a.l1() : a.l2()), beklenen);
        QCOMPARE(e.metinler(), QStringList{});
        QCOMPARE(a.arsivMetni(d), metin);
    }

    // A character the tables cannot hold is named as the entry windows name it, and
    // nothing is searched: the list keeps what it showed. A text without a word lists
    // nothing, and says nothing.
    void engelVeBosMetin_data()
    {
        QTest::addColumn<int>("defter");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QStringList>("beklenen");
        const int g = int(Defter::Gelen), c = int(Defter::Giden);
        const QString karakter = QStringLiteral("Arşiv Metni alanında veritabanının kabul etmediği karakter var: ");
        QTest::newRow("emoji") << g << "çağrı😀" << karakter + "😀" << QStringList{"1", "2"};
        QTest::newRow("avro") << c << "€ ihale" << karakter + "€" << QStringList{"11"};
        QTest::newRow("boş") << g << "" << QString() << QStringList{};
        QTest::newRow("boş giden") << c << "" << QString() << QStringList{};
        QTest::newRow("kelimesiz") << g << " , . - a " << QString() << QStringList{};
    }
    void engelVeBosMetin()
    {
        QFETCH(int, defter);
        QFETCH(QString, metin);
        QFETCH(QString, mesaj);
        QFETCH(QStringList, beklenen);
        const Defter d = Defter(defter);
        test::KayitliEtkilesim e;
        AnaPencere a;
        const AnaPencere::Panel &p = a.panel(d);
        // What the list showed before.
        p.arsivMetni->setText(d == Defter::Gelen ? QStringLiteral("çağrı merkezi") : QStringLiteral("ihale"));
        a.ara(d, AramaTuru::ArsivMetni);
        const QString onceki = p.arsivMetni->text();
        p.arsivMetni->setText(metin);
        a.ara(d, AramaTuru::ArsivMetni);
        QCOMPARE(kayitNolari(d == Defter::Gelen ? a.l1() : a.l2()), beklenen);
        if (mesaj.isEmpty()) {
            QCOMPARE(e.metinler(), QStringList{});
            QCOMPARE(a.arsivMetni(d), metin);
            return;
        }
        QCOMPARE(e.metinler().size(), 1);
        QVERIFY2(e.metinler().first().startsWith(mesaj), qPrintable(e.metinler().first()));
        QVERIFY(!e.metinler().first().contains(aramaHatasiMetni));
        QCOMPARE(e.sorular.first().simgeturu, 2);
        // The list is still that of the search before.
        QCOMPARE(a.arsivMetni(d), onceki);
    }

    // "Digital Arşiv" of a list filled by "Arşiv Metni" opens the archive window on its
    // words; a list filled otherwise opens it on none.
    void arsivPenceresineAktarilir()
    {
        ArsivPenceresiKaydi e;
        AnaPencere a;
        QAction *gelenArsiv = a.findChild<QAction *>(QStringLiteral("darsv"));
        QAction *gidenArsiv = a.findChild<QAction *>(QStringLiteral("darsv2"));
        QVERIFY(gelenArsiv && gidenArsiv);
        a.panel(Defter::Gelen).arsivMetni->setText(QStringLiteral("Çağrı Merkezi"));
        a.ara(Defter::Gelen, AramaTuru::ArsivMetni);
        QCOMPARE(kayitNolari(a.l1()), QStringList({"1", "2"}));
        a.l1()->veri().sonraki();
        gelenArsiv->trigger();
        QCOMPARE(a.digitalid, QStringLiteral("2"));
        // The outgoing list was not filled by it.
        gidenArsiv->trigger();
        QCOMPARE(e.arsivMetinleri, QStringList({"Çağrı Merkezi", ""}));

        // The outgoing list by its own search; the exit records of a row fill it anew.
        e.arsivMetinleri.clear();
        a.panel(Defter::Giden).arsivMetni->setText(QStringLiteral("ihale"));
        a.ara(Defter::Giden, AramaTuru::ArsivMetni);
        gidenArsiv->trigger();
        a.l1()->veri().ilk();
        a.cikisKayitlari();
        QCOMPARE(kayitNolari(a.l2()), QStringList({"11"}));
        gidenArsiv->trigger();
        // Another search of the incoming list.
        a.panel(Defter::Gelen).kayitNo->setText(QStringLiteral("2"));
        a.ara(Defter::Gelen, AramaTuru::KayitNo);
        gelenArsiv->trigger();
        // The list of one register number after a new record.
        a.panel(Defter::Gelen).arsivMetni->setText(QStringLiteral("personel"));
        a.ara(Defter::Gelen, AramaTuru::ArsivMetni);
        a.sgtarihyenikayitbul(QStringLiteral("1"));
        gelenArsiv->trigger();
        QCOMPARE(e.arsivMetinleri, QStringList({"ihale", "", "", ""}));
    }

    // The indexing of the documents waiting at the start in the status bar: a progress bar
    // and its text while it runs, both hidden once it is done; the window paints all the
    // while. A failure is told in the status bar, without a message box.
    void durumCubugundaIlerleme()
    {
        test::KayitliEtkilesim e;
        const qlonglong g = gelenEkle(QStringLiteral("21"), QStringLiteral("0"), QStringLiteral("0"));
        for (int i = 0; i < 3; ++i)
            test::metinliBelge(g, {QStringLiteral("Toplantı tutanağı %1").arg(i + 1), QStringLiteral("İmza listesi"),
                                   QStringLiteral("Katılımcılar listesi")});
        AnaPencere a;
        a.resize(1000, 700);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QVERIFY(!a.dizinCubugu()->isVisible());
        QVERIFY(!a.dizinYazisi()->isVisible());

        dizin::DizinServisi &s = dizin::DizinServisi::ornek();
        QStringList metinler;
        QList<int> degerler;
        connect(&s, &dizin::DizinServisi::degisti, &a, [&] {
            if (a.dizinCubugu()->isVisible()) {
                metinler << a.dizinYazisi()->text();
                degerler << a.dizinCubugu()->Value();
            }
        });
        test::BoyamaOlcer olcer(&a);
        olcer.basla();
        s.baslat();
        QVERIFY(bekle(s));
        const qint64 ara = olcer.bitir();
        QVERIFY2(ara < test::BoyamaOlcer::enUzunAra, qPrintable(QStringLiteral("no paint for %1 ms while indexing").arg(ara)));
        QVERIFY2(olcer.sure() >= 2 * test::BoyamaOlcer::enUzunAra, qPrintable(QString::number(olcer.sure())));
        QCOMPARE(test::dizinlenenBelge(), 10);

        QVERIFY(!metinler.isEmpty());
        static const QRegularExpression bicim(QStringLiteral("^Arşiv Dizinleniyor: [0-3] / 3 Belge(, [0-9] / 9 Sayfa)?$"));
        for (const QString &m : std::as_const(metinler))
            QVERIFY2(bicim.match(m).hasMatch(), qPrintable(m));
        QVERIFY2(metinler.last().contains(QStringLiteral("/ 3 Belge, ")), qPrintable(metinler.last()));
        for (int i = 1; i < degerler.size(); ++i)
            QVERIFY(degerler[i] >= degerler[i - 1]);
        QVERIFY(degerler.last() > 0);
        QVERIFY(!a.dizinCubugu()->isVisible());
        QVERIFY(!a.dizinYazisi()->isVisible());

        // A run that cannot read: told in the status bar, the bar hidden.
        QVERIFY(ayaryaz(QStringLiteral("dizin"), QStringLiteral("dil"), QStringLiteral("xyz"), baglantiAyarYolu()));
        test::metinliBelge(g, {QStringLiteral("Dilekçe")});
        s.baslat();
        QVERIFY(bekle(s));
        QVERIFY(a.dizinYazisi()->isVisible());
        QCOMPARE(a.dizinYazisi()->text(), QStringLiteral("Arşiv Dizinlenemedi: Metin Tanıma Dil Verisi Yüklenemedi: xyz..."));
        QVERIFY(!a.dizinCubugu()->isVisible());
        QCOMPARE(e.metinler(), QStringList{});
    }
};

QTEST_MAIN(TstVtArsivMetni)
#include "tst_vt_arsivmetni.moc"
