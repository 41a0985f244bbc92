// The window "İşlem Geçmişi": right 1 before anything, the filters (date range, user,
// register and record number, kind of action), newest first, the bound of a listing, one
// record's history from the menus, and the print and save commands of the register's
// lists.

#include "durumkomutlari.h"
#include "evrakdeneme.h"
#include "evrakkayit.h"
#include "gecmispenceresi.h"
#include "register/cikti/denemeliste.h"
#include "register/cikti/listekomutlari.h"
#include "session/belgeturleri.h"
#include "session/kullanicilar.h"
#include "session/yetki.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kvz;
using namespace kvz::test;

namespace {

// A listing of the window, waited for: the rows it shows, -1 when it did not end.
int listeleBekle(GecmisPenceresi &p)
{
    QSignalSpy bitti(&p, &GecmisPenceresi::listelendi);
    p.listele();
    if (!bitti.wait(60000))
        return -1;
    return bitti.first().first().toInt();
}

// The main window's dialogs answered as KayitliEtkilesim does; the history window is
// listed once before it is closed, and its rows kept. A row in full is kept as its window
// shows it: its text, how tall the window is laid out and how far its text scrolls.
class GecmisEtkilesimi : public KayitliEtkilesim {
public:
    QString baslik, durum;
    QList<QStringList> satirlar;
    QString ayrinti;
    int ayrintiYuksekligi = 0, ayrintiKaydirma = 0;
    int pencereAc(QDialog &p) override
    {
        if (auto *g = qobject_cast<GecmisPenceresi *>(&p)) {
            listeleBekle(*g);
            baslik = g->windowTitle();
            durum = g->durumMetni();
            satirlar = listeSatirlari(*g->liste());
        }
        if (auto *m = p.findChild<QPlainTextEdit *>(); m && p.objectName() == QLatin1String("islemayrintisi")) {
            p.show();
            QCoreApplication::processEvents();
            ayrinti = m->toPlainText();
            ayrintiYuksekligi = p.frameGeometry().height();
            ayrintiKaydirma = m->verticalScrollBar()->maximum();
            p.hide();
        }
        return KayitliEtkilesim::pencereAc(p);
    }
    // Each row as kind of action, kind of record, record, user.
    static QList<QStringList> listeSatirlari(ListeIzgara &l)
    {
        QList<QStringList> t;
        ListeVeri &v = l.veri();
        for (int i = 0; i < v.kayitSayisi(); ++i)
            t << QStringList{v.hucre(i, v.alanNo(QStringLiteral("eylem"))), v.hucre(i, v.alanNo(QStringLiteral("tur"))),
                             v.hucre(i, v.alanNo(QStringLiteral("kayit"))), v.hucre(i, v.alanNo(QStringLiteral("kullanici")))};
        return t;
    }
};

GelenEvrakBilgisi gelen(const QString &evrakno, const QString &gyer = QStringLiteral("Ankara"))
{
    GelenEvrakBilgisi b;
    b.evrakno = evrakno;
    b.gyer = gyer;
    b.bturu = QStringLiteral("Genelge");
    b.gtarih = QDate(2024, 3, 5);
    b.sgtarih = QDate(2025, 1, 10);
    return b;
}

} // namespace

class GecmisPenceresiTesti : public EvrakTesti {
    Q_OBJECT
    QString m_g1, m_g2, m_c1;

    // The history of two users: Ayşe registers incoming records 1 and 2 and changes 1;
    // Can registers an exit of 1, cancels 2, adds a type and an account. Ayşe's first
    // row is 40 days old.
    void gecmisYaz()
    {
        Oturum::calisanAyarla(QStringLiteral("Ayşe"));
        m_g1 = QString::number(gelenEvrakEkle(gelen(QStringLiteral("E-1")), QStringLiteral("Ayşe")).id);
        m_g2 = QString::number(gelenEvrakEkle(gelen(QStringLiteral("E-2")), QStringLiteral("Ayşe")).id);
        gelenEvrakGuncelle(m_g1, gelen(QStringLiteral("E-11"), QStringLiteral("Konya")), QStringLiteral("E-1"), QStringLiteral("Ayşe"));
        Oturum::calisanAyarla(QStringLiteral("Can"));
        GidenEvrakBilgisi c;
        c.gid = m_g1;
        c.gkayitno = QStringLiteral("1");
        c.gevrakno = QStringLiteral("E-11");
        c.evrakno = QStringLiteral("C-1");
        c.gyer = QStringLiteral("İzmir");
        c.bturu = QStringLiteral("Genelge");
        c.gtarih = QDate(2024, 4, 1);
        m_c1 = QString::number(cikisEkle(c, QStringLiteral("Can")).id);
        durumuDegistir(DurumKomutu::GelenIptal, m_g2, QString());
        BelgeTurleri::ekle(QStringLiteral("Dilekçe"));
        Kullanicilar::ekle(QStringLiteral("Veli"), QStringLiteral("x"), QStringLiteral("1111111"));
        Oturum::calisanAyarla(QStringLiteral("Şükrü Işık"));
        Oturum::calistir(yonetici(), QStringLiteral("UPDATE pdxevrak.islem_gecmisi SET zaman = NOW(6) - INTERVAL 40 DAY "
                                                    "WHERE id = (SELECT MIN(id) FROM pdxevrak.islem_gecmisi)"));
    }

    // The window of a filter, listed; it lives until the next test.
    std::unique_ptr<GecmisPenceresi> m_p;
    QList<QStringList> listele(const GecmisSuzgeci &s, GecmisPenceresi **pencere = nullptr)
    {
        m_p = std::make_unique<GecmisPenceresi>(o.ana.get(), s);
        listeleBekle(*m_p);
        if (pencere)
            *pencere = m_p.get();
        return GecmisEtkilesimi::listeSatirlari(*m_p->liste());
    }

private slots:
    void init()
    {
        m_p.reset();
        // A channel of a test's own gives the window-showing one back when it goes.
        etkilesimAyarla(&o.etkilesim);
        o.yenile();
        Oturum::aktifyetki = QStringLiteral("1111111");
        gecmisYaz();
    }
    void cleanupTestCase()
    {
        m_p.reset();
        etkilesimAyarla(&o.etkilesim);
        o.bitir();
    }

    // Right 1 before the row check; without it nothing opens.
    void yetkiVeSatirDenetimi()
    {
        GecmisEtkilesimi e;
        Oturum::aktifyetki = QStringLiteral("0111111");
        o.ana->islemGecmisi();
        o.ana->kayitGecmisi(Defter::Gelen);
        o.ana->kayitGecmisi(Defter::Giden);
        QCOMPARE(e.metinler(), QStringList(3, yetkisizMetni));
        QCOMPARE(e.acilanPencereler, QStringList());
        e.temizle();
        Oturum::aktifyetki = QStringLiteral("1");
        o.ana->kayitGecmisi(Defter::Gelen);
        QCOMPARE(e.metinler(), QStringList{listeBosMetni});
        o.ana->islemGecmisi();
        QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("islemgecmisi")});
        QCOMPARE(e.baslik, QStringLiteral("İşlem Geçmişi"));
        // The last 30 days: Ayşe's first save is older.
        QCOMPARE(e.satirlar.size(), 6);
        QCOMPARE(e.durum, QStringLiteral("6 İşlem Listelendi."));
    }

    // Newest first, each filter on its own and together.
    void suzgecler_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("kayitNo");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<bool>("tumTarihler");
        QTest::addColumn<QStringList>("beklenen"); // kind of action / record for each row
        const int tumu = int(GecmisKayitTuru::Tumu), gelenT = int(GecmisKayitTuru::Gelen),
                  gidenT = int(GecmisKayitTuru::Giden);
        QTest::newRow("hepsi") << "" << tumu << "" << "" << true
                               << QStringList{"Ekleme/Veli", "Ekleme/Dilekçe", "İptal/2", "Ekleme/1", "Değiştirme/1",
                                              "Ekleme/2", "Ekleme/1"};
        QTest::newRow("son 30 gun") << "" << tumu << "" << "" << false
                                    << QStringList{"Ekleme/Veli", "Ekleme/Dilekçe", "İptal/2", "Ekleme/1", "Değiştirme/1",
                                                   "Ekleme/2"};
        QTest::newRow("kullanici") << "ayşe" << tumu << "" << "" << true
                                   << QStringList{"Değiştirme/1", "Ekleme/2", "Ekleme/1"};
        QTest::newRow("gelen evrak 1 ve cikisi") << "" << gelenT << "1" << "" << true
                                                 << QStringList{"Ekleme/1", "Değiştirme/1", "Ekleme/1"};
        QTest::newRow("gelen evrak") << "" << gelenT << "" << "" << true
                                     << QStringList{"İptal/2", "Değiştirme/1", "Ekleme/2", "Ekleme/1"};
        QTest::newRow("giden evrak 1") << "" << gidenT << "01" << "" << true << QStringList{"Ekleme/1"};
        QTest::newRow("giden evrak 2") << "" << gidenT << "2" << "" << true << QStringList{};
        QTest::newRow("iptaller") << "" << tumu << "" << "İptal" << true << QStringList{"İptal/2"};
        QTest::newRow("belge turu") << "" << int(GecmisKayitTuru::BelgeTuru) << "" << "" << true
                                    << QStringList{"Ekleme/Dilekçe"};
        QTest::newRow("kullanici hesaplari") << "" << int(GecmisKayitTuru::Kullanici) << "" << "" << true
                                             << QStringList{"Ekleme/Veli"};
        QTest::newRow("birlikte") << "Can" << gelenT << "1" << "Ekleme" << true << QStringList{"Ekleme/1"};
    }
    void suzgecler()
    {
        QFETCH(QString, kullanici);
        QFETCH(int, tur);
        QFETCH(QString, kayitNo);
        QFETCH(QString, eylem);
        QFETCH(bool, tumTarihler);
        QFETCH(QStringList, beklenen);
        GecmisSuzgeci s;
        if (!tumTarihler) {
            s.baslangic = QDate::currentDate().addDays(-30);
            s.bitis = QDate::currentDate();
        }
        s.kullanici = kullanici;
        s.tur = GecmisKayitTuru(tur);
        s.kayitNo = kayitNo;
        s.eylem = eylem;
        GecmisPenceresi *p = nullptr;
        const QList<QStringList> satirlar = listele(s, &p);
        QStringList gorulen;
        for (const QStringList &r : satirlar)
            gorulen << r.at(0) + u'/' + r.at(2);
        QCOMPARE(gorulen, beklenen);
        // The controls show the filter the window opened with, and list it again alike.
        QCOMPARE(p->tumTarihler()->isChecked(), tumTarihler);
        listeleBekle(*p);
        QCOMPARE(GecmisEtkilesimi::listeSatirlari(*p->liste()), satirlar);
    }

    // The rows in the register's words.
    void satirlarKullanicininDiliyle()
    {
        GecmisSuzgeci s;
        s.tur = GecmisKayitTuru::Gelen;
        s.kayitNo = QStringLiteral("1");
        GecmisPenceresi *p = nullptr;
        listele(s, &p);
        ListeVeri &v = p->liste()->veri();
        auto hucre = [&](int satir, const char *alan) { return v.hucre(satir, v.alanNo(QString::fromLatin1(alan))); };
        QCOMPARE(hucre(0, "tur"), QStringLiteral("Giden Evrak"));
        QCOMPARE(hucre(0, "degisiklik"),
                 QStringLiteral("GİRİŞ KAYIT NO: 1; GİRİŞ EVRAK NO: E-11; ÇIKIŞ KAYIT NO: 1; ÇIKIŞ EVRAK NO: C-1; "
                                "GİDECEĞİ YER: İzmir; ÇIKIŞ TARİHİ: 2024.4.1; BELGE TÜRÜ: Genelge; İŞLEM YAPAN PER.: Can; "
                                "DURUMU: Kullanımda; GELEN EVRAK ÇIKIŞ: HAYIR → EVET"));
        QCOMPARE(hucre(1, "degisiklik"), QStringLiteral("EVRAK NO: E-1 → E-11; GELDİĞİ YER: Ankara → Konya"));
        QCOMPARE(hucre(1, "kullanici"), QStringLiteral("Ayşe"));
        QCOMPARE(hucre(1, "istasyon"), Oturum::istasyon());
        QCOMPARE(hucre(1, "hesap"), vtAyarlari().kullanici + QStringLiteral("@127.0.0.1"));
        QVERIFY(QDateTime::fromString(hucre(1, "zaman"), QStringLiteral("dd.MM.yyyy HH:mm:ss")).isValid());
        QCOMPARE(p->liste()->sutunBasligi(p->liste()->sutunNo(QStringLiteral("degisiklik"))),
                 QStringLiteral("DEĞİŞİKLİKLER (ESKİ → YENİ)"));
    }

    // One row in full: each changed field on a line of its own, whatever its values hold.
    void ayrintiAlanAlan_data()
    {
        QTest::addColumn<QString>("eski");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("satir"); // the line of the field
        QTest::newRow("noktali virgul") << "Ek: 3 sayfa; ıslak imzalı" << "Kısa; ikinci"
                                        << "AÇIKLAMA: Ek: 3 sayfa; ıslak imzalı → Kısa; ikinci";
        QTest::newRow("baslik gibi") << "a; EVRAK NO: b" << "c" << "AÇIKLAMA: a; EVRAK NO: b → c";
        QTest::newRow("sonda ayrac") << "\"alıntı\" \\ yol; " << "" << "AÇIKLAMA: \"alıntı\" \\ yol;  → (Boş)";
    }
    void ayrintiAlanAlan()
    {
        QFETCH(QString, eski);
        QFETCH(QString, yeni);
        QFETCH(QString, satir);
        GelenEvrakBilgisi b = gelen(QStringLiteral("E-11"), QStringLiteral("Konya"));
        b.ack = eski;
        QVERIFY(gelenEvrakGuncelle(m_g1, b, QStringLiteral("E-11"), QStringLiteral("Ayşe")).kaydedildi());
        b.ack = yeni;
        b.vnetno = QStringLiteral("U-9");
        QVERIFY(gelenEvrakGuncelle(m_g1, b, QStringLiteral("E-11"), QStringLiteral("Ayşe")).kaydedildi());
        GecmisSuzgeci s;
        s.tur = GecmisKayitTuru::Gelen;
        s.kayitNo = QStringLiteral("1");
        s.eylem = gecmis::degistirme;
        GecmisPenceresi *p = nullptr;
        QVERIFY(!listele(s, &p).isEmpty());
        GecmisEtkilesimi e;
        p->ayrintiGoster();
        const QString metin = e.ayrinti;
        const QString baslik = QStringLiteral("DEĞİŞİKLİKLER (ESKİ → YENİ): \n");
        QVERIFY2(metin.contains(baslik), qPrintable(metin));
        QCOMPARE(metin.mid(metin.indexOf(baslik) + baslik.size()).split(u'\n'),
                 (QStringList{QStringLiteral("    U-NET NO: (Boş) → U-9"), QStringLiteral("    ") + satir}));
    }

    // A row longer than the screen: its window stays within the screen and the whole
    // text is there to scroll through, the end of the new value included.
    void uzunAyrintiEkranaSigar()
    {
        GelenEvrakBilgisi b = gelen(QStringLiteral("E-11"), QStringLiteral("Konya"));
        b.ack = QStringLiteral("Başı. ") + QStringLiteral("uzun açıklama metni ").repeated(150) + QStringLiteral("Sonu.");
        QVERIFY(gelenEvrakGuncelle(m_g1, b, QStringLiteral("E-11"), QStringLiteral("Ayşe")).kaydedildi());
        const QString eski = b.ack;
        b.ack = QStringLiteral("İkinci. ") + QStringLiteral("değiştirilmiş açıklama ").repeated(100) + QStringLiteral("Bitti.");
        QVERIFY(gelenEvrakGuncelle(m_g1, b, QStringLiteral("E-11"), QStringLiteral("Ayşe")).kaydedildi());
        GecmisSuzgeci s;
        s.tur = GecmisKayitTuru::Gelen;
        s.kayitNo = QStringLiteral("1");
        GecmisPenceresi *p = nullptr;
        QVERIFY(!listele(s, &p).isEmpty());
        GecmisEtkilesimi e;
        p->ayrintiGoster();
        QVERIFY2(e.ayrinti.endsWith(QStringLiteral("AÇIKLAMA: ") + eski + QStringLiteral(" → ") + b.ack), qPrintable(e.ayrinti));
        QVERIFY2(e.ayrintiYuksekligi > 0 && e.ayrintiYuksekligi <= p->screen()->availableGeometry().height(),
                 qPrintable(QString::number(e.ayrintiYuksekligi)));
        QVERIFY(e.ayrintiKaydirma > 0);
    }

    // "Kayıt Geçmişi" of the current row: that record alone (another record of the same
    // number is left out), every date, with its exits and archived documents.
    void kayitGecmisi()
    {
        GecmisEtkilesimi e;
        const QString ikiz = gelenYaz(1, QStringLiteral("E-1b"));
        Oturum::ekle(Oturum::arsiv(), QStringLiteral("INSERT INTO data (did, yer, tip, ack, tarih, data) VALUES (?, 1, 1, 'ek', '2024.1.5', 'x')"),
                     {m_g1});
        o.ana->sgtarihyenikayitbul(QStringLiteral("1"));
        QVERIFY(o.ana->l1()->veri().anahtaraGit(m_g1));
        o.ana->kayitGecmisi(Defter::Gelen);
        QCOMPARE(e.baslik, QStringLiteral("Kayıt Geçmişi"));
        QStringList gorulen;
        for (const QStringList &r : e.satirlar)
            gorulen << r.at(0) + u'/' + r.at(1);
        QCOMPARE(gorulen, (QStringList{"Ekleme/Digital Arşiv / Gelen Evrak", "Ekleme/Giden Evrak", "Değiştirme/Gelen Evrak",
                                       "Ekleme/Gelen Evrak"}));
        o.ana->cikisKayitlari();
        o.ana->kayitGecmisi(Defter::Giden);
        QCOMPARE(e.satirlar.size(), 1);
        QCOMPARE(e.satirlar.first().at(1), QStringLiteral("Giden Evrak"));
        QVERIFY(!ikiz.isEmpty());
    }

    // A record number that is no number is said so; a listing stops at its bound and says so.
    void numaraVeSinir()
    {
        GecmisSuzgeci s;
        s.tur = GecmisKayitTuru::Gelen;
        s.kayitNo = QStringLiteral("bir");
        GecmisPenceresi *p = nullptr;
        QCOMPARE(listele(s, &p).size(), 0);
        QCOMPARE(o.etkilesim.metinler(), QStringList{gecmis::kayitNoHatasiMetni});
        QCOMPARE(p->durumMetni(), gecmis::kayitNoHatasiMetni);
        o.etkilesim.temizle();
        p->kayitTuru()->setCurrentIndex(int(GecmisKayitTuru::Tumu));
        p->tumTarihler()->setChecked(true);
        p->sinirAyarla(4);
        QCOMPARE(listeleBekle(*p), 4);
        QCOMPARE(p->durumMetni(), gecmis::sinirMetni(4));
        QCOMPARE(GecmisEtkilesimi::listeSatirlari(*p->liste()).first().at(2), QStringLiteral("Veli"));
        p->sinirAyarla(7);
        QCOMPARE(listeleBekle(*p), 7);
        QCOMPARE(p->durumMetni(), QStringLiteral("7 İşlem Listelendi."));
        QCOMPARE(o.etkilesim.metinler(), QStringList());
    }

    // Saved like the register's lists: right 7, then the file with the shown columns.
    void kaydetVeYazdir()
    {
        GecmisSuzgeci s;
        GecmisPenceresi *p = nullptr;
        QCOMPARE(listele(s, &p).size(), 7);
        QTemporaryDir d;
        o.etkilesim.kayitYollari = {d.filePath(QStringLiteral("gecmis.html")), d.filePath(QStringLiteral("gecmis.xls"))};
        p->htmlKaydet();
        p->xlsKaydet();
        QCOMPARE(o.etkilesim.metinler(), (QStringList{htmlSuzgeci, xlsSuzgeci}));
        const QString html = QString::fromUtf8(dosyaOku(d.filePath(QStringLiteral("gecmis.html"))));
        QVERIFY(html.contains(QStringLiteral("DEĞİŞİKLİKLER (ESKİ → YENİ)")));
        QVERIFY(html.contains(QStringLiteral("EVRAK NO: E-1 → E-11; GELDİĞİ YER: Ankara → Konya")));
        const QList<QStringList> tablo = metinTablosu(pythonCalistir(QStringLiteral(R"(
import json, sys, xlrd
sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
sys.stdout.write(json.dumps([[sh.cell_value(r, c) for c in range(sh.ncols)] for r in range(sh.nrows)]))
)"),
                                                                     d.filePath(QStringLiteral("gecmis.xls")))
                                                           .array());
        QVERIFY(tablo.size() >= 9); // band row, caption row, seven rows
        QVERIFY(tablo.at(1).contains(QStringLiteral("İŞ İSTASYONU")));
        bool bulundu = false;
        for (const QStringList &r : tablo)
            bulundu = bulundu || r.contains(QStringLiteral("EVRAK NO: E-1 → E-11; GELDİĞİ YER: Ankara → Konya"));
        QVERIFY(bulundu);

        o.etkilesim.temizle();
        p->yazdir();
        QCOMPARE(o.etkilesim.sorular.size(), 1);
        QCOMPARE(o.etkilesim.sorular.first().tur, Soru::Yazici);

        o.etkilesim.temizle();
        Oturum::aktifyetki = QStringLiteral("1111110");
        o.etkilesim.kayitYollari = {d.filePath(QStringLiteral("yok.html"))};
        p->htmlKaydet();
        p->yazdir();
        QCOMPARE(o.etkilesim.metinler(), QStringList(2, yetkisizMetni));
        QVERIFY(!QFile::exists(d.filePath(QStringLiteral("yok.html"))));
    }
};

QTEST_MAIN(GecmisPenceresiTesti)
#include "tst_vt_gecmispenceresi.moc"
