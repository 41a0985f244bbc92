// The archive window against the real server and SANE's test backend: three pages
// scanned, saved, opened again from a new window byte for byte, exported as a PDF that
// outside tools accept, deleted after the question; and the failures: a damaged blob, a
// row gone between list and open, a refused save, an export that cannot be written, a
// failed new scan, no record chosen; a retry after an empty feeder, pages left for
// another record, a deleted document on view, a new scan that cannot be put in place, a
// cancelled scan and the scanner given back when the window closes; Enter on the questions
// about waiting pages, pages of no known record taken over or left as they are, and the
// list highlighting the document on view.

#include "archive/arsivblob.h"
#include "archive/arsivislemleri.h"
#include "archive/calismaklasoru.h"
#include "archive/picview.h"
#include "archive/taramapenceresi.h"
#include "archive/taramasayfabilgi.h"
#include "archive/tarayicisecimi.h"
#include "archive/yazdirform.h"
#include "register/anapencere.h"
#include "register/liste/listeizgara.h"
#include "arsivdeneme.h"
#include "saneortami.h"
#include "session/mesaj.h"
#include "session/oturum.h"
#include "support/cupsortami.h"
#include "support/testortami.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace kvz;

namespace {

const ArsivSahibi sahip{QStringLiteral("5"), 1, 1};

using test::dosyaOku;

QString calistir(const QString &program, const QStringList &arg, int *kod = nullptr)
{
    QProcess p;
    p.start(program, arg);
    p.waitForFinished(60000);
    if (kod)
        *kod = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

void tarayiciAyarla(int dpi, const QString &cihaz = QStringLiteral("test:0"), const QString &kaynak = QStringLiteral("Flatbed"))
{
    const QString dosya = programDosyasi(QStringLiteral("baglanti.kvz"));
    ayaryaz(QStringLiteral("tarayici"), QStringLiteral("cihaz"), cihaz, dosya);
    ayaryaz(QStringLiteral("tarayici"), QStringLiteral("cozunurluk"), QString::number(dpi), dosya);
    ayaryaz(QStringLiteral("tarayici"), QStringLiteral("kaynak"), kaynak, dosya);
}

// Page files written straight into the scan folder, as scanned for `s`.
void sayfalarYaz(const QList<int> &numaralar, const ArsivSahibi &s)
{
    for (int i : numaralar) {
        QFile f(QDir(taramaKlasoru()).filePath(sayfaDosyaAdi(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, char('0' + i)));
    }
    QVERIFY(taramaSahibiYaz(TaramaPenceresi::sahipAnahtari(s)));
}

// Records the page count each printer dialog was given.
struct YaziciEtkilesimi : test::KayitliEtkilesim {
    QStringList sayfaSayilari;
    int pencereAc(QDialog &pencere) override
    {
        if (auto *f = qobject_cast<yazdirform *>(&pencere))
            sayfaSayilari << f->Label2->text();
        return KayitliEtkilesim::pencereAc(pencere);
    }
};

// Answers the printer dialog with "Yazdır" on the queue `kuyruk`, all pages.
struct YaziciSecen : test::KayitliEtkilesim {
    QString kuyruk;
    int pencereAc(QDialog &pencere) override
    {
        auto *f = qobject_cast<yazdirform *>(&pencere);
        if (!f)
            return KayitliEtkilesim::pencereAc(pencere);
        acilanPencereler << f->objectName();
        f->Timer1Timer();
        f->yaz->setCurrentIndex(f->yaz->findText(kuyruk));
        f->yazdirTiklandi();
        return f->result();
    }
};

// Answers each message dialog as a clerk who presses Enter: the program's own dialog,
// set up as the program shows it, with the button it focuses.
struct EnterEtkilesimi : test::KayitliEtkilesim {
    QStringList odaklar; // the focused button of each dialog, by its caption
    bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak) override
    {
        KayitliEtkilesim::mesajver(metin, baslikturu, simgeturu, dugmeturu, odak);
        MesajPenceresi m;
        m.hazirla(metin, baslikturu, simgeturu, dugmeturu, odak);
        QTimer::singleShot(0, &m, [this, &m] {
            auto *dugme = qobject_cast<QPushButton *>(m.focusWidget());
            odaklar << (dugme ? dugme->text() : QString());
            QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_Return);
            if (m.isVisible())
                m.reject();
        });
        m.exec();
        return m.mesajsonuc() == 1;
    }
};

// The keys of the rows the archive list highlights.
QStringList isaretliBelgeler(TaramaPenceresi &w)
{
    QStringList l;
    const ListeVeri &v = w.l1()->veri();
    for (const QModelIndex &i : w.l1()->selectionModel()->selectedRows())
        l << v.hucre(i.row(), v.alanNo(QStringLiteral("id")));
    return l;
}

// Runs one scanning command of the window and waits for its end.
void tara(TaramaPenceresi &w, void (TaramaPenceresi::*komut)())
{
    QSignalSpy bitti(w.tarayici(), &BelgeTarayici::bitti);
    (w.*komut)();
    QVERIFY(w.mesgul());
    QVERIFY(bitti.wait(60000));
    QVERIFY(!w.mesgul());
}

// Opens the document of row `satir` of the archive list with a click on it, as a user does.
bool satiraTikla(TaramaPenceresi &w, int satir)
{
    ListeIzgara *l1 = w.l1();
    const QRect r = l1->visualRect(l1->model()->index(satir, l1->veri().alanNo(QStringLiteral("ack"))));
    return deneme::bitir(w, [&] { QTest::mouseClick(l1->viewport(), Qt::LeftButton, {}, r.center()); });
}

// Shows the window and opens the document of row `satir` with a click; true once it is on view.
bool gosterVeAc(TaramaPenceresi &w, int satir)
{
    w.show();
    return QTest::qWaitForWindowActive(&w) && satiraTikla(w, satir) && w.belgeacik();
}

int satirSayisi()
{
    return Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT COUNT(*) AS n FROM data")).deger(0, QStringLiteral("n")).toInt();
}

// A document of two small pages stored for the record; gives its key.
qlonglong ornekBelge(const QByteArray &blob = QByteArray())
{
    if (!blob.isEmpty())
        return arsivtablosu::ekle(sahip, QStringLiteral("bozuk"), QStringLiteral("2013.1.5"), blob);
    return deneme::ikiSayfalikBelge(sahip);
}

} // namespace

class TstVtTaramaPenceresi : public test::KlasorluVtTesti {
    Q_OBJECT

    test::SaneOrtami m_sane;

    void hazirla() override
    {
        QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/Fonts"), m_klasor->dosya(QStringLiteral("Fonts")));
        tarayiciAyarla(50);
    }

private slots:

    void taraKaydetAcPdfSil()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru(), ddata = ddataKlasoru();
        {
            TaramaPenceresi w(sahip);
            QCOMPARE(w.l1()->veri().kayitSayisi(), 0);
            tara(w, &TaramaPenceresi::yeniTarama);
            // Each page at its own resolution: the order shows in the PDF's image sizes.
            tarayiciAyarla(60);
            tara(w, &TaramaPenceresi::sayfaEkle);
            tarayiciAyarla(70);
            tara(w, &TaramaPenceresi::sayfaEkle);
            QCOMPARE(e.sorular.size(), 0);
            QCOMPARE(sayfaSirasi(tarama), (QStringList{"1.pc", "2.pc", "3.pc"}));
            QCOMPARE(w.sayfano(), 3);
            QCOMPARE(w.picview2()->sayfaSayisi(), 3);

            w.kaydet();
            QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("taramasayfabilgi")});
            taramasayfabilgi d(sahip, [&w] { w.belgeyukle(); }, &w);
            QCOMPARE(d.tr1()->date(), QDate::currentDate());
            d.tr1()->setDate(QDate(2013, 1, 5));
            d.Text1()->setText(QStringLiteral("Müdür'ün yazısı"));
            QVERIFY(deneme::kaydet(d));
            QCOMPARE(w.l1()->veri().kayitSayisi(), 1);
            QCOMPARE(w.l1()->veri().alan(QStringLiteral("ack")), QStringLiteral("Müdür'ün yazısı"));
            QCOMPARE(w.l1()->veri().alan(QStringLiteral("tar")), QStringLiteral("2013.1.5"));
            QCOMPARE(sayfaSirasi(tarama).size(), 3); // the pages stay after a save
        }

        TaramaPenceresi w(sahip);
        QCOMPARE(w.l1()->veri().kayitSayisi(), 1);
        QCOMPARE(w.sayfano(), 3); // numbering goes on after the waiting pages
        QVERIFY(!w.belgeacik());
        QVERIFY(deneme::belgeAc(w));
        QVERIFY(w.belgeacik());
        QCOMPARE(sayfaSirasi(ddata), (QStringList{"1.pc", "2.pc", "3.pc"}));
        for (const QString &s : sayfaSirasi(ddata))
            QVERIFY2(dosyaOku(QDir(ddata).filePath(s)) == dosyaOku(QDir(tarama).filePath(s)), qPrintable(s));
        QCOMPARE(w.picview1()->sayfaSayisi(), 3);

        const QString pdf = m_klasor->dosya(QStringLiteral("belge.pdf"));
        e.kayitYollari.push_back(pdf);
        QVERIFY(deneme::pdfKaydet(w));
        QCOMPARE(e.sorular.back().baslik, QStringLiteral("KVZ Arşiv Pdf Kaydet"));
        int kod = -1;
        const QString denetim = calistir(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &kod);
        QVERIFY2(kod == 0, qPrintable(denetim));
        QVERIFY(calistir(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
        QVERIFY(calistir(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("595 x 842 pts (A4)")));
        const QStringList resimler = calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(resimler.size(), 3);
        int oncekiGenislik = 0;
        for (int i = 0; i < 3; ++i) {
            const QStringList a = resimler[i].simplified().split(u' ');
            QCOMPARE(a[0].toInt(), i + 1);      // page
            QCOMPARE(a[2], QStringLiteral("image"));
            QCOMPARE(a[8], QStringLiteral("jpeg"));
            QVERIFY(a[3].toInt() > oncekiGenislik); // 50, 60, 70 dpi in this order
            oncekiGenislik = a[3].toInt();
        }
        QVERIFY(QDir(ddata).entryList({QStringLiteral("*.jpg")}).isEmpty());

        // Deleting asks first; "HAYIR" keeps the document.
        e.temizle();
        e.mesajCevaplari = {false, true};
        w.belgeSil();
        QCOMPARE(satirSayisi(), 1);
        w.belgeSil();
        QCOMPARE(e.sorular.size(), 2);
        QCOMPARE(e.sorular[0].metin, QStringLiteral("Belgeyi Tamamen Silmek Istediginize Eminmisiniz ?"));
        QCOMPARE(e.sorular[0].dugmeturu, 2);
        QCOMPARE(satirSayisi(), 0);
        QCOMPARE(w.l1()->veri().kayitSayisi(), 0);
        QCOMPARE(w.picview1()->sayfaSayisi(), 0); // nothing of the deleted document stays
    }

    void bozukBlobGoruntuyuTemizler()
    {
        test::KayitliEtkilesim e;
        ornekBelge();
        QByteArray bozuk = sifreleme(QByteArray(500, 'x'), arsivAnahtarMetni());
        ornekBelge(bozuk);
        TaramaPenceresi w(sahip);
        QCOMPARE(w.l1()->veri().kayitSayisi(), 2);
        w.l1()->veri().ilk();
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        w.l1()->veri().sonraki();
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].metin, zipBozukMetni);
        QCOMPARE(e.sorular[0].baslikturu, 2);
        QCOMPARE(e.sorular[0].simgeturu, 3);
        QCOMPARE(w.picview1()->sayfaSayisi(), 0);
        QVERIFY(sayfaSirasi(ddataKlasoru()).isEmpty());
    }

    void satirListeIleAcmaArasindaSilindi()
    {
        test::KayitliEtkilesim e;
        const qlonglong id = ornekBelge();
        TaramaPenceresi w(sahip);
        Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE id = ?"), {id});
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(e.metinler(), QStringList{belgeBulunamadiMetni});
        QVERIFY(!w.belgeacik());
        // No document on view: "Belgeyi Sil" has nothing to delete and asks nothing; the
        // list drops the row when it is filled again.
        w.belgeSil();
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(w.l1()->veri().kayitSayisi(), 1);
        w.belgeyukle();
        QCOMPARE(w.l1()->veri().kayitSayisi(), 0);
    }

    void sunucuKaydiReddeder()
    {
        test::KayitliEtkilesim e;
        QFile f(QDir(taramaKlasoru()).filePath(QStringLiteral("1.pc")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2000, 'p'));
        f.close();
        // The server refuses every new archive row while this trigger stands.
        Oturum::calistir(test::yonetici(),
                         QStringLiteral("CREATE TRIGGER belgedata.deneme_red BEFORE INSERT ON belgedata.data "
                                        "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'reddedildi'"));
        const auto kaldir = qScopeGuard(
            [] { Oturum::calistir(test::yonetici(), QStringLiteral("DROP TRIGGER IF EXISTS belgedata.deneme_red")); });
        TaramaPenceresi w(sahip);
        taramasayfabilgi d(sahip, [&w] { w.belgeyukle(); }, &w);
        d.Text1()->setText(QStringLiteral("açıklama"));
        QVERIFY(!deneme::kaydet(d));
        QCOMPARE(e.sorular.size(), 1);
        QVERIFY(e.sorular[0].metin.startsWith(QStringLiteral("Belge Arşive Kaydedilemedi...")));
        QCOMPARE(satirSayisi(), 0);
        QCOMPARE(w.l1()->veri().kayitSayisi(), 0);
        QCOMPARE(sayfaSirasi(taramaKlasoru()), QStringList{QStringLiteral("1.pc")});
    }

    // A document larger than the server takes in one packet: the server refuses the row.
    void sunucuBuyukBelgeyiReddeder()
    {
        const QByteArray soket = qgetenv("KVZ_TEST_DB_SOCKET");
        if (soket.isEmpty())
            QSKIP("KVZ_TEST_DB_SOCKET is not set");
        auto sinir = [&](int bayt) {
            QSqlDatabase kok = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("kok"));
            kok.setUserName(test::yoneticiAdi());
            kok.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + QString::fromLocal8Bit(soket));
            QVERIFY2(kok.open(), qPrintable(kok.lastError().text()));
            Oturum::calistir(kok, QStringLiteral("SET GLOBAL max_allowed_packet = ?"), {bayt});
            kok.close();
        };
        {
            sinir(1 << 20);
            QSqlDatabase::removeDatabase(QStringLiteral("kok"));
            test::vtAc(); // new sessions take the smaller bound
        }
        test::KayitliEtkilesim e;
        QFile f(QDir(taramaKlasoru()).filePath(QStringLiteral("1.pc")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray rastgele(3 << 20, Qt::Uninitialized); // does not shrink in the zip
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(rastgele.data()), rastgele.size() / 4);
        f.write(rastgele);
        f.close();
        bool kaydedildi = true;
        {
            TaramaPenceresi w(sahip);
            taramasayfabilgi d(sahip, [&w] { w.belgeyukle(); }, &w);
            d.Text1()->setText(QStringLiteral("büyük"));
            kaydedildi = deneme::kaydet(d);
        }
        sinir(512 << 20);
        QSqlDatabase::removeDatabase(QStringLiteral("kok"));
        test::vtAc();
        QVERIFY(!kaydedildi);
        QCOMPARE(e.sorular.size(), 1);
        QVERIFY(e.sorular[0].metin.startsWith(QStringLiteral("Belge Arşive Kaydedilemedi...")));
        QCOMPARE(satirSayisi(), 0);
        QCOMPARE(sayfaSirasi(taramaKlasoru()), QStringList{QStringLiteral("1.pc")});
    }

    void pdfYazilamayanKlasore()
    {
        test::KayitliEtkilesim e;
        ornekBelge();
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::pdfKaydet(w)); // nothing open yet: no question
        QCOMPARE(e.sorular.size(), 0);
        QVERIFY(deneme::belgeAc(w));
        e.kayitYollari.push_back(m_klasor->dosya(QStringLiteral("yok/klasor/belge.pdf")));
        QVERIFY(deneme::pdfKaydet(w));
        QCOMPARE(e.metinler().back(), pdfHataMetni + QStringLiteral("\nKlasör Bulunamadı"));
        QVERIFY(QDir(ddataKlasoru()).entryList({QStringLiteral("*.jpg")}).isEmpty());
        QVERIFY(!QFile::exists(m_klasor->dosya(QStringLiteral("yok/klasor/belge.pdf"))));
        // A stale copy of an earlier export is no page of this document.
        QFile eski(QDir(ddataKlasoru()).filePath(QStringLiteral("9.pc.jpg")));
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("bayat");
        eski.close();
        const QString pdf = m_klasor->dosya(QStringLiteral("iki.pdf"));
        e.kayitYollari.push_back(pdf);
        QVERIFY(deneme::pdfKaydet(w));
        QVERIFY(calistir(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    }

    void basarisizYeniTaramaSayfalariKorur()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        sayfalarYaz({1, 2, 3, 4}, sahip);
        tarayiciAyarla(50, QStringLiteral("yok:0"));
        TaramaPenceresi w(sahip);
        QCOMPARE(w.sayfano(), 4);
        tara(w, &TaramaPenceresi::yeniTarama);
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].metin, taramaHataMetni);
        QCOMPARE(e.sorular[0].tur, test::Soru::Sistem);
        QCOMPARE(e.sorular[0].baslik, QString());
        QCOMPARE(sayfaSirasi(tarama).size(), 4);
        QCOMPARE(w.sayfano(), 4);
        tarayiciAyarla(50);
        tara(w, &TaramaPenceresi::sayfaEkle);
        QCOMPARE(sayfaSirasi(tarama).size(), 5);
        QCOMPARE(dosyaOku(QDir(tarama).filePath(QStringLiteral("4.pc"))), QByteArray(100, '4'));
        tara(w, &TaramaPenceresi::yeniTarama);
        QCOMPARE(sayfaSirasi(tarama), QStringList{QStringLiteral("1.pc")});
        QVERIFY(!QFile::exists(QDir(tarama).filePath(QStringLiteral("yeni"))));
    }

    void yazdirSayfaSayisiniVerir()
    {
        YaziciEtkilesimi e;
        ornekBelge();
        TaramaPenceresi w(sahip);
        w.yazdir(); // before any opening: page count 0
        QVERIFY(deneme::belgeAc(w));
        w.yazdir();
        QCOMPARE(e.acilanPencereler, (QStringList{QStringLiteral("yazdirform"), QStringLiteral("yazdirform")}));
        QCOMPARE(e.sayfaSayilari, (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    }

    // "Aynı Sayfayı Yeniden Tara" first after the window opened writes page 0, then
    // rescans it in place; "Sayfa Ekle" goes on with page 1.
    void ayniSayfaIlkTaramada()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        TaramaPenceresi w(sahip);
        tara(w, &TaramaPenceresi::ayniSayfa);
        QCOMPARE(sayfaSirasi(tarama), QStringList{QStringLiteral("0.pc")});
        QCOMPARE(w.sayfano(), 0);
        const QByteArray ilk = dosyaOku(QDir(tarama).filePath(QStringLiteral("0.pc")));
        tarayiciAyarla(60);
        tara(w, &TaramaPenceresi::ayniSayfa);
        QCOMPARE(sayfaSirasi(tarama), QStringList{QStringLiteral("0.pc")});
        QVERIFY(dosyaOku(QDir(tarama).filePath(QStringLiteral("0.pc"))) != ilk); // the rescan replaced it
        tara(w, &TaramaPenceresi::sayfaEkle);
        QCOMPARE(sayfaSirasi(tarama), (QStringList{QStringLiteral("0.pc"), QStringLiteral("1.pc")}));
        QCOMPARE(w.picview2()->sayfaSayisi(), 2);
        QCOMPARE(e.sorular.size(), 0);
    }

    // The feeder runs empty on "Sayfa Ekle": the message names the reason, and the
    // retry scans the page that was missing, never over the last good one.
    void bosBesleyicidenSonraYenidenTarama()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        TaramaPenceresi w(sahip);
        tara(w, &TaramaPenceresi::yeniTarama);
        // The test device's feeder runs empty after ten pages, counting those before.
        tarayiciAyarla(50, QStringLiteral("test:0"), QStringLiteral("Automatic Document Feeder"));
        int denenen = 1;
        while (e.sorular.isEmpty() && denenen < 13) {
            tara(w, &TaramaPenceresi::sayfaEkle);
            ++denenen;
        }
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].metin, taramaHataMetni + QStringLiteral("\nBesleyicide Kağıt Kalmadı."));
        QCOMPARE(e.sorular[0].tur, test::Soru::Sistem);
        const int iyi = denenen - 1; // the last page scanned
        QVERIFY2(iyi >= 1, qPrintable(QString::number(iyi)));
        QCOMPARE(w.sayfano(), iyi);
        QCOMPARE(sayfaSirasi(tarama).size(), iyi);
        const QByteArray iyiSayfa = dosyaOku(QDir(tarama).filePath(sayfaDosyaAdi(iyi)));
        QVERIFY(!iyiSayfa.isEmpty());

        // Paper in again: the retry scans the missing page.
        tarayiciAyarla(60);
        tara(w, &TaramaPenceresi::ayniSayfa);
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(dosyaOku(QDir(tarama).filePath(sayfaDosyaAdi(iyi))), iyiSayfa);
        QCOMPARE(sayfaSirasi(tarama).size(), iyi + 1);
        QCOMPARE(w.sayfano(), iyi + 1);
        // From then on the retry is a rescan of that page again.
        const QByteArray yeni = dosyaOku(QDir(tarama).filePath(sayfaDosyaAdi(iyi + 1)));
        tarayiciAyarla(70);
        tara(w, &TaramaPenceresi::ayniSayfa);
        QCOMPARE(sayfaSirasi(tarama).size(), iyi + 1);
        QVERIFY(dosyaOku(QDir(tarama).filePath(sayfaDosyaAdi(iyi + 1))) != yeni);
        QCOMPARE(dosyaOku(QDir(tarama).filePath(sayfaDosyaAdi(iyi))), iyiSayfa);
    }

    // The clerk's own cancel: no message, no page, the numbering as it was; the retry
    // after a cancelled "Sayfa Ekle" writes the page it did not get.
    void iptalMesajGostermez()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        TaramaPenceresi w(sahip);
        tara(w, &TaramaPenceresi::yeniTarama);
        const QByteArray ilk = dosyaOku(QDir(tarama).filePath(QStringLiteral("1.pc")));
        tarayiciAyarla(600); // long enough to be cancelled on the way
        QSignalSpy bitti(w.tarayici(), &BelgeTarayici::bitti);
        w.sayfaEkle();
        QVERIFY(w.mesgul());
        auto *iptal = w.findChild<QPushButton *>(QStringLiteral("iptal"));
        QVERIFY(iptal);
        iptal->click();
        QVERIFY(bitti.wait(60000));
        QCOMPARE(bitti.at(0).at(1).toString(), taramaIptalMetni);
        QCOMPARE(e.sorular.size(), 0);
        QCOMPARE(sayfaSirasi(tarama), QStringList{QStringLiteral("1.pc")});
        QCOMPARE(w.sayfano(), 1);
        tarayiciAyarla(50);
        tara(w, &TaramaPenceresi::ayniSayfa);
        QCOMPARE(sayfaSirasi(tarama), (QStringList{QStringLiteral("1.pc"), QStringLiteral("2.pc")}));
        QCOMPARE(dosyaOku(QDir(tarama).filePath(QStringLiteral("1.pc"))), ilk);
        QCOMPARE(e.sorular.size(), 0);
    }

    // Pages scanned for record 5 are not shown, scanned over or saved by the window of
    // record 6 unless the clerk says so; "HAYIR" keeps them for record 5.
    void baskaKaydinSayfalari()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        const ArsivSahibi baska{QStringLiteral("6"), 1, 1};
        {
            TaramaPenceresi w(sahip);
            tara(w, &TaramaPenceresi::yeniTarama);
            tara(w, &TaramaPenceresi::sayfaEkle);
        }
        const QByteArray ikinci = dosyaOku(QDir(tarama).filePath(QStringLiteral("2.pc")));
        {
            TaramaPenceresi w(baska);
            QCOMPARE(w.picview2()->sayfaSayisi(), 0);
            QCOMPARE(w.sayfano(), 0);
            QCOMPARE(e.sorular.size(), 0); // opening alone asks nothing
            // Each command that would use the folder asks; "HAYIR" leaves everything.
            e.mesajCevaplari = {false, false, false, false};
            w.kaydet();
            w.sayfaEkle();
            w.ayniSayfa();
            w.yeniTarama();
            QVERIFY(!w.mesgul());
            QCOMPARE(e.sorular.size(), 4);
            for (const test::Soru &s : std::as_const(e.sorular)) {
                QCOMPARE(s.metin, yabanciSayfalarMetni);
                QCOMPARE(s.dugmeturu, 2);
            }
            QVERIFY(e.acilanPencereler.isEmpty()); // no save dialog
            QCOMPARE(sayfaSirasi(tarama), (QStringList{QStringLiteral("1.pc"), QStringLiteral("2.pc")}));
            QCOMPARE(dosyaOku(QDir(tarama).filePath(QStringLiteral("2.pc"))), ikinci);
        }
        {
            // Their own record still has them, numbering after them.
            TaramaPenceresi w(sahip);
            QCOMPARE(w.picview2()->sayfaSayisi(), 2);
            QCOMPARE(w.sayfano(), 2);
            w.kaydet();
            QCOMPARE(e.sorular.size(), 4);
            QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("taramasayfabilgi")});
        }
        e.temizle();
        e.acilanPencereler.clear();
        {
            // "EVET": they go, and record 6 scans its own first page.
            TaramaPenceresi w(baska);
            e.mesajCevaplari = {true};
            tara(w, &TaramaPenceresi::sayfaEkle);
            QCOMPARE(e.metinler(), QStringList{yabanciSayfalarMetni});
            QCOMPARE(sayfaSirasi(tarama), QStringList{QStringLiteral("1.pc")});
            QCOMPARE(w.sayfano(), 1);
            w.kaydet();
            QCOMPARE(e.sorular.size(), 1); // the folder is this record's now
            QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("taramasayfabilgi")});
        }
        // Pages whose record nobody knows (left by an older version) are kept from this
        // record once the clerk says they are not its own; the question whether they go
        // speaks of them in their own words.
        QFile::remove(QDir(tarama).filePath(QStringLiteral("sahip.kvz")));
        e.temizle();
        TaramaPenceresi w(baska);
        QCOMPARE(w.picview2()->sayfaSayisi(), 0);
        e.mesajCevaplari = {false, false};
        w.kaydet();
        QCOMPARE(e.metinler(), (QStringList{sahipsizSayfalarMetni, sahipsizSayfalarSilinsinMetni}));
    }

    // Enter on the question about another record's pages keeps them: "HAYIR" is focused,
    // on each command that asks it and on the question about pages of no known record.
    void enterSayfalariKorur_data()
    {
        QTest::addColumn<bool>("sahibiBilinir"); // scanned for record 5, else for no known record
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QStringList>("sorular");
        const QStringList baskasinin{yabanciSayfalarMetni};
        QTest::newRow("kaydet") << true << "kaydet" << baskasinin;
        QTest::newRow("yeni tarama") << true << "yeniTarama" << baskasinin;
        QTest::newRow("sayfa ekle") << true << "sayfaEkle" << baskasinin;
        QTest::newRow("sahipsiz kaydet") << false << "kaydet"
                                         << QStringList{sahipsizSayfalarMetni, sahipsizSayfalarSilinsinMetni};
        QTest::newRow("sahipsiz sekme") << false << "sekme" << QStringList{sahipsizSayfalarMetni};
    }
    void enterSayfalariKorur()
    {
        QFETCH(bool, sahibiBilinir);
        QFETCH(QString, komut);
        QFETCH(QStringList, sorular);
        EnterEtkilesimi e;
        const QString tarama = taramaKlasoru();
        sayfalarYaz({1, 2}, sahip);
        if (!sahibiBilinir)
            QVERIFY(QFile::remove(QDir(tarama).filePath(QStringLiteral("sahip.kvz"))));
        TaramaPenceresi w(ArsivSahibi{QStringLiteral("6"), 1, 1});
        if (komut == u"sekme")
            w.xt1()->setCurrentIndex(1);
        else if (komut == u"kaydet")
            w.kaydet();
        else if (komut == u"yeniTarama")
            w.yeniTarama();
        else
            w.sayfaEkle();
        QCOMPARE(e.metinler(), sorular);
        QCOMPARE(e.odaklar, QStringList(sorular.size(), QStringLiteral("HAYIR")));
        QVERIFY(!w.mesgul()); // no scan started
        QVERIFY(e.acilanPencereler.isEmpty());
        QCOMPARE(sayfaSirasi(tarama), (QStringList{QStringLiteral("1.pc"), QStringLiteral("2.pc")}));
        QCOMPARE(taramaSahibi(), sahibiBilinir ? TaramaPenceresi::sahipAnahtari(sahip) : QString());
        QCOMPARE(w.picview2()->sayfaSayisi(), 0);
    }

    // The question of "Belgeyi Sil" keeps "EVET" focused: Enter deletes.
    void enterBelgeyiSiler()
    {
        EnterEtkilesimi e;
        ornekBelge();
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::belgeAc(w));
        w.belgeSil();
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Belgeyi Tamamen Silmek Istediginize Eminmisiniz ?")});
        QCOMPARE(e.odaklar, QStringList{QStringLiteral("EVET")});
        QCOMPARE(satirSayisi(), 0);
    }

    // Pages left without the record they were scanned for: the window asks once, when the
    // clerk turns to scanning or a scanning command first meets them, whether they are
    // this record's. "EVET" makes them so: shown, numbered after, saved with "Kaydet";
    // "HAYIR" (or an owner that cannot be recorded) leaves them another's.
    void sahipsizSayfalar_data()
    {
        QTest::addColumn<bool>("sekmeden"); // asked on turning to the scanning tab, else on "Kaydet"
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<bool>("yazilabilir"); // the owner file can be written
        QTest::newRow("sekme evet") << true << true << true;
        QTest::newRow("sekme hayir") << true << false << true;
        QTest::newRow("kaydet evet") << false << true << true;
        QTest::newRow("kaydet hayir") << false << false << true;
        QTest::newRow("sahip yazilamaz") << true << true << false;
    }
    void sahipsizSayfalar()
    {
        QFETCH(bool, sekmeden);
        QFETCH(bool, cevap);
        QFETCH(bool, yazilabilir);
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        const ArsivSahibi baska{QStringLiteral("6"), 1, 1};
        const bool alindi = cevap && yazilabilir;
        sayfalarYaz({1, 2}, sahip);
        QVERIFY(QFile::remove(QDir(tarama).filePath(QStringLiteral("sahip.kvz"))));
        if (!yazilabilir) // something else holds the owner file's name
            QVERIFY(QDir(tarama).mkdir(QStringLiteral("sahip.kvz")));

        TaramaPenceresi w(baska);
        QCOMPARE(e.sorular.size(), 0); // opening alone asks nothing
        QCOMPARE(w.picview2()->sayfaSayisi(), 0);
        e.mesajCevaplari = {cevap, false};
        if (sekmeden)
            w.xt1()->setCurrentIndex(1);
        else
            w.kaydet();
        QStringList beklenen{sahipsizSayfalarMetni};
        if (!yazilabilir)
            beklenen << QStringLiteral("Sayfalar Bu Kayda Bağlanamadı...\n") + QDir::toNativeSeparators(tarama);
        if (!sekmeden && !alindi)
            beklenen << sahipsizSayfalarSilinsinMetni;
        QCOMPARE(e.metinler(), beklenen);
        QCOMPARE(e.sorular[0].baslikturu, 4);
        QCOMPARE(e.sorular[0].simgeturu, 2);
        QCOMPARE(e.sorular[0].dugmeturu, 2);
        QCOMPARE(e.acilanPencereler.size(), !sekmeden && alindi ? 1 : 0);
        QCOMPARE(taramaSahibi(), alindi ? TaramaPenceresi::sahipAnahtari(baska) : QString());
        QCOMPARE(w.picview2()->sayfaSayisi(), alindi ? 2 : 0);
        QCOMPARE(w.sayfano(), alindi ? 2 : 0);

        // Not asked again in this window; "Kaydet" saves this record's pages, and of
        // another's pages only asks whether they go.
        e.temizle();
        e.acilanPencereler.clear();
        e.mesajCevaplari = {false};
        w.xt1()->setCurrentIndex(0);
        w.xt1()->setCurrentIndex(1);
        w.kaydet();
        QCOMPARE(e.metinler(), alindi ? QStringList() : QStringList{sahipsizSayfalarSilinsinMetni});
        QCOMPARE(e.acilanPencereler, alindi ? QStringList{QStringLiteral("taramasayfabilgi")} : QStringList());
        QCOMPARE(sayfaSirasi(tarama), (QStringList{QStringLiteral("1.pc"), QStringLiteral("2.pc")}));
        if (alindi)
            return;
        // Another window asks again.
        e.temizle();
        TaramaPenceresi w2(baska);
        e.mesajCevaplari = {false};
        w2.xt1()->setCurrentIndex(1);
        QCOMPARE(e.metinler(), QStringList{sahipsizSayfalarMetni});
    }

    // The list highlights the document on view after every filling, none when none is on
    // view: "Belgeyi Sil" deletes the highlighted document, or nothing.
    void listeGorunenBelgeyiIsaretler()
    {
        test::KayitliEtkilesim e;
        ornekBelge();
        const QString ikinci = QString::number(ornekBelge());
        TaramaPenceresi w(sahip);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(isaretliBelgeler(w), QStringList());
        w.belgeSil();
        QCOMPARE(e.sorular.size(), 0);
        QCOMPARE(satirSayisi(), 2);

        // A click opens the second document; a new one is saved through the save dialog.
        ListeIzgara *l1 = w.l1();
        QVERIFY(satiraTikla(w, 1));
        QVERIFY(w.belgeacik());
        QCOMPARE(isaretliBelgeler(w), QStringList{ikinci});
        sayfalarYaz({1}, sahip);
        taramasayfabilgi d(sahip, [&w] { w.belgeyukle(); }, &w);
        d.Text1()->setText(QStringLiteral("yeni"));
        QVERIFY(deneme::kaydet(d));
        QCOMPARE(l1->veri().kayitSayisi(), 3);
        QCOMPARE(isaretliBelgeler(w), QStringList{ikinci});

        e.mesajCevaplari = {true};
        w.belgeSil();
        QCOMPARE(satirSayisi(), 2);
        QCOMPARE(Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT id FROM data WHERE id = ?"), {ikinci}).satirSayisi(), 0);
        QCOMPARE(isaretliBelgeler(w), QStringList()); // nothing on view any more
        w.belgeyukle();
        QCOMPARE(isaretliBelgeler(w), QStringList());
        e.temizle();
        w.belgeSil();
        QCOMPARE(e.sorular.size(), 0);
        QCOMPARE(satirSayisi(), 2);
    }

    // A row reached with the arrow keys is highlighted without being opened: "Belgeyi Sil"
    // then deletes neither it nor the document on view, and says why.
    void tuslaSecilenSatirSilinmez()
    {
        test::KayitliEtkilesim e;
        const QString ilk = QString::number(ornekBelge());
        const QString ikinci = QString::number(ornekBelge());
        TaramaPenceresi w(sahip);
        QVERIFY(gosterVeAc(w, 0));
        ListeIzgara *l1 = w.l1();
        QCOMPARE(isaretliBelgeler(w), QStringList{ilk});
        QTest::keyClick(l1, Qt::Key_Down);
        QCOMPARE(isaretliBelgeler(w), QStringList{ikinci});
        e.mesajCevaplari = {true};
        w.belgeSil();
        QCOMPARE(e.metinler(), QStringList{isaretliBelgeAcikDegilMetni});
        QCOMPARE((QList<int>{e.sorular[0].baslikturu, e.sorular[0].simgeturu, e.sorular[0].dugmeturu}),
                 (QList<int>{2, 2, 1}));
        QCOMPARE(satirSayisi(), 2);
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        // Back on the row on view, the delete goes ahead.
        e.temizle();
        QTest::keyClick(l1, Qt::Key_Up);
        w.belgeSil();
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Belgeyi Tamamen Silmek Istediginize Eminmisiniz ?")});
        QCOMPARE(satirSayisi(), 1);
        QCOMPARE(Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT id FROM data WHERE id = ?"), {ikinci}).satirSayisi(), 1);
    }

    // After "Belgeyi Sil" → "EVET" nothing of the document is shown, kept in "ddata" or
    // exportable; a "HAYIR" keeps it on view.
    void silinenBelgeGorunmez()
    {
        test::KayitliEtkilesim e;
        ornekBelge();
        ornekBelge();
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        e.mesajCevaplari = {false};
        w.belgeSil();
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        QCOMPARE(sayfaSirasi(ddataKlasoru()).size(), 2);
        e.mesajCevaplari = {true};
        w.belgeSil();
        QCOMPARE(satirSayisi(), 1);
        QCOMPARE(w.picview1()->sayfaSayisi(), 0);
        QCOMPARE(int(w.picview1()->sayfasay()), 0);
        QVERIFY(sayfaSirasi(ddataKlasoru()).isEmpty());
        e.temizle();
        const QString pdf = m_klasor->dosya(QStringLiteral("silinen.pdf"));
        e.kayitYollari.push_back(pdf);
        QVERIFY(deneme::pdfKaydet(w));
        QVERIFY(!QFile::exists(pdf));
        w.ortala();
        QCOMPARE(w.picview1()->sayfaSayisi(), 0);
        // The other document still opens.
        w.l1()->veri().ilk();
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        QCOMPARE(e.sorular.size(), 0);
    }

    // An opening that fails after a document was on view leaves none on view: "Yazdır"
    // counts no page, "Pdf kaydet" asks for no file name (to fail on it), and the next
    // opening shows its document.
    void acilamayanBelgeGorunmez_data()
    {
        QTest::addColumn<QString>("ariza");
        QTest::newRow("bozuk belge") << QStringLiteral("bozuk");
        QTest::newRow("satir silinmis") << QStringLiteral("silinmis");
    }
    void acilamayanBelgeGorunmez()
    {
        QFETCH(QString, ariza);
        YaziciEtkilesimi e;
        ornekBelge();
        const qlonglong ikinci =
            ornekBelge(ariza == u"bozuk" ? sifreleme(QByteArray(500, 'x'), arsivAnahtarMetni()) : QByteArray());
        TaramaPenceresi w(sahip);
        w.l1()->veri().ilk();
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        if (ariza == u"silinmis")
            Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE id = ?"), {ikinci});
        w.l1()->veri().sonraki();
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(w.picview1()->sayfaSayisi(), 0);
        QVERIFY(!w.belgeacik());
        w.yazdir();
        QCOMPARE(e.sayfaSayilari, QStringList{QStringLiteral("0")});
        const QString pdf = m_klasor->dosya(QStringLiteral("acilamayan.pdf"));
        e.kayitYollari.push_back(pdf);
        QVERIFY(deneme::pdfKaydet(w));
        QCOMPARE(e.sorular.size(), 1); // no file name asked for, no failure
        QVERIFY(!QFile::exists(pdf));
        w.l1()->veri().ilk();
        QVERIFY(deneme::belgeAc(w));
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        QVERIFY(w.belgeacik());
    }

    // "Yeni Tarama" whose new first page cannot be put in place (something else holds the
    // name 1.pc): the old pages stay, the clerk is told, and the retry tries again.
    void yeniTaramaYerlesmezseEskiSayfalarKalir()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        sayfalarYaz({2, 3, 4}, sahip);
        QVERIFY(QDir(tarama).mkdir(QStringLiteral("1.pc")));
        TaramaPenceresi w(sahip);
        QCOMPARE(w.sayfano(), 4);
        tara(w, &TaramaPenceresi::yeniTarama);
        QCOMPARE(e.sorular.size(), 1);
        QVERIFY2(e.sorular[0].metin.startsWith(QStringLiteral("Yeni Tarama Yerleştirilemedi, Önceki Sayfalar Korundu...")),
                 qPrintable(e.sorular[0].metin));
        QCOMPARE(e.sorular[0].simgeturu, 3);
        for (int i = 2; i <= 4; ++i)
            QCOMPARE(dosyaOku(QDir(tarama).filePath(sayfaDosyaAdi(i))), QByteArray(100, char('0' + i)));
        QCOMPARE(sayfaSirasi(tarama).size(), 3);
        QCOMPARE(w.sayfano(), 4);
        QCOMPARE(QDir(tarama).entryList({QStringLiteral("eski-*")}, QDir::Dirs), QStringList());
        QCOMPARE(w.picview2()->sayfaSayisi(), 3);

        QVERIFY(QDir(tarama).rmdir(QStringLiteral("1.pc")));
        tara(w, &TaramaPenceresi::ayniSayfa); // the retry of "Yeni Tarama"
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(sayfaSirasi(tarama), QStringList{QStringLiteral("1.pc")});
        QCOMPARE(w.sayfano(), 1);
        QVERIFY(!QFile::exists(QDir(tarama).filePath(QStringLiteral("yeni"))));
        QCOMPARE(QDir(tarama).entryList({QStringLiteral("eski-*")}, QDir::Dirs), QStringList());
    }

    // The scanner stays claimed between pages, and is given back when the window closes.
    void tarayiciPencereKapanincaBirakilir()
    {
        test::KayitliEtkilesim e;
        {
            TaramaPenceresi w(sahip);
            tara(w, &TaramaPenceresi::yeniTarama);
            QVERIFY(tarayiciAcik());
            static_cast<QDialog &>(w).reject(); // Esc, or the close button of the shown window
            QVERIFY(!tarayiciAcik());
        }
        {
            TaramaPenceresi w(sahip);
            tara(w, &TaramaPenceresi::sayfaEkle);
            QVERIFY(tarayiciAcik());
        }
        QVERIFY(!tarayiciAcik());
    }

    // A save of more pages than one document may hold would be stored and then refused on
    // every opening: "Kaydet" refuses it before the save dialog opens, naming the bound,
    // and so does the save itself, before anything is packed. As many as the bound open
    // the dialog.
    void sayfaSiniriKaydetteReddedilir()
    {
        test::KayitliEtkilesim e;
        const QString tarama = taramaKlasoru();
        QList<int> numaralar;
        for (int i = 1; i <= arsivGirdiSiniri; ++i)
            numaralar << i;
        sayfalarYaz(numaralar, sahip);
        {
            TaramaPenceresi w(sahip);
            w.kaydet();
            QVERIFY(e.sorular.isEmpty());
            QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("taramasayfabilgi")});
        }
        e.acilanPencereler.clear();
        sayfalarYaz({int(arsivGirdiSiniri) + 1}, sahip);
        TaramaPenceresi w(sahip);
        w.kaydet();
        const QString sinir = sayfaSiniriMetni(arsivGirdiSiniri + 1);
        QVERIFY2(sinir.contains(QStringLiteral("10000")) && sinir.contains(QStringLiteral("10001")), qPrintable(sinir));
        QCOMPARE(e.metinler(), QStringList{sinir});
        QVERIFY(e.acilanPencereler.isEmpty());
        e.temizle();
        taramasayfabilgi d(sahip, [&w] { w.belgeyukle(); }, &w);
        QVERIFY(!deneme::kaydet(d));
        QCOMPARE(e.metinler(), QStringList{sinir});
        QCOMPARE(satirSayisi(), 0);
    }

    // "Sayfa Ekle" never scans over a page waiting in the folder, and stops at the bounds:
    // page names of at most five digits, and as many pages as one document may hold.
    void sayfaEkleBekleyenSayfayiEzmez_data()
    {
        QTest::addColumn<QList<int>>("sayfalar");
        QTest::addColumn<QString>("sonradan"); // a page that comes into the folder after the window opened
        QTest::addColumn<QString>("yeni");     // the page scanned; empty: refused with `mesaj`
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("sonradan gelen sayfa") << QList<int>{1, 2} << "3.pc" << "4.pc" << QString();
        QTest::newRow("bes haneli son numara") << QList<int>{1, 2, 3, 99999} << "" << "" << sayfaNumarasiSiniriMetni;
        // A name of ten digits: no page (five digits at most), or a number past the bound;
        // either way the counter does not wrap round to 3.pc.
        QTest::newRow("on haneli ad") << QList<int>{1, 2, 3} << "4294967298.pc" << "4.pc" << sayfaNumarasiSiniriMetni;
        QList<int> dolu;
        for (int i = 1; i <= arsivGirdiSiniri; ++i)
            dolu << i;
        QTest::newRow("belge dolu") << dolu << "" << "" << belgeSayfaSiniriMetni;
    }
    void sayfaEkleBekleyenSayfayiEzmez()
    {
        QFETCH(QList<int>, sayfalar);
        QFETCH(QString, sonradan);
        QFETCH(QString, yeni);
        QFETCH(QString, mesaj);
        test::KayitliEtkilesim e;
        const QDir tarama(taramaKlasoru());
        sayfalarYaz(sayfalar, sahip);
        const bool onHane = sonradan.size() > 10;
        if (onHane) // there before the window opens
            QVERIFY(QFile::copy(tarama.filePath(QStringLiteral("1.pc")), tarama.filePath(sonradan)));
        TaramaPenceresi w(sahip);
        if (!sonradan.isEmpty() && !onHane)
            QVERIFY(QFile::copy(tarama.filePath(QStringLiteral("1.pc")), tarama.filePath(sonradan)));
        const QByteArray ucuncu = dosyaOku(tarama.filePath(QStringLiteral("3.pc")));
        const QByteArray sonradanGelen = sonradan.isEmpty() ? QByteArray() : dosyaOku(tarama.filePath(sonradan));
        QSignalSpy bitti(w.tarayici(), &BelgeTarayici::bitti);
        w.sayfaEkle();
        if (w.mesgul())
            QVERIFY(bitti.wait(60000));
        QCOMPARE(dosyaOku(tarama.filePath(QStringLiteral("3.pc"))), ucuncu);
        if (!sonradan.isEmpty())
            QCOMPARE(dosyaOku(tarama.filePath(sonradan)), sonradanGelen);
        if (onHane) {
            // Refused, or the ten digits are no page name and 4.pc came after 3.pc.
            QVERIFY2(e.metinler() == QStringList{mesaj} || (e.sorular.isEmpty() && QFile::exists(tarama.filePath(yeni))),
                     qPrintable(e.metinler().join(u'|')));
            return;
        }
        if (yeni.isEmpty()) {
            QCOMPARE(e.metinler(), QStringList{mesaj});
            QCOMPARE(bitti.size(), 0); // no scan started
            QCOMPARE(sayfaSirasi(tarama.path()).size(), sayfalar.size());
        } else {
            QCOMPARE(e.sorular.size(), 0);
            QVERIFY(QFile::exists(tarama.filePath(yeni)));
            QCOMPARE(w.sayfano(), sayfaNumarasi(yeni));
        }
    }

    // Enter presses the focused button of the window, as Space does: a tool button of the
    // archive tab and a push button of the scanning tab.
    void enterOdaktakiDugmeyeBasar_data()
    {
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("tus");
        QTest::newRow("Ortala") << 0 << "ortala" << int(Qt::Key_Return);
        QTest::newRow("Kaydet") << 1 << "kaydet" << int(Qt::Key_Return);
        QTest::newRow("Kaydet, sayısal tuş takımı") << 1 << "kaydet" << int(Qt::Key_Enter);
    }
    void enterOdaktakiDugmeyeBasar()
    {
        QFETCH(int, sekme);
        QFETCH(QString, dugme);
        QFETCH(int, tus);
        test::KayitliEtkilesim e;
        // Two pages left in ddata for "Ortala" to show; the scan folder is empty.
        QImage r(40, 30, QImage::Format_RGB888);
        r.fill(Qt::darkCyan);
        for (int i = 1; i <= 2; ++i)
            QVERIFY(r.save(QDir(ddataKlasoru()).filePath(sayfaDosyaAdi(i)), "JPEG"));
        TaramaPenceresi w(sahip);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.xt1()->setCurrentIndex(sekme);
        auto *b = w.findChild<QAbstractButton *>(dugme);
        QVERIFY(b && b->isVisible());
        b->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
        QTest::keyClick(b, Qt::Key(tus), tus == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (dugme == u"ortala") {
            QCOMPARE(w.picview1()->sayfaSayisi(), 2);
            QVERIFY(e.sorular.isEmpty());
        } else {
            QCOMPARE(e.metinler(), QStringList{taramaDosyasiYokMetni});
        }
    }

    // After a click opened a document the list keeps the keyboard focus: the arrow keys
    // move its highlight at once.
    void tiklamadanSonraOdakListede()
    {
        test::KayitliEtkilesim e;
        ornekBelge();
        const QString ikinci = QString::number(ornekBelge());
        TaramaPenceresi w(sahip);
        QVERIFY(gosterVeAc(w, 0));
        ListeIzgara *l1 = w.l1();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(isaretliBelgeler(w), QStringList{ikinci});
    }

    // The save dialog of "Pdf kaydet" opens in the user's documents folder, then in the
    // folder of the last export of this run.
    void pdfKlasoru()
    {
        struct KlasorKaydi : test::KayitliEtkilesim {
            QStringList klasorler;
            QString kaydetmeYoluSor(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler,
                                    QString *secilenSuzgec) override
            {
                klasorler << klasor;
                return KayitliEtkilesim::kaydetmeYoluSor(ust, baslik, klasor, suzgecler, secilenSuzgec);
            }
        } e;
        // A home of the test's own, with its documents folder.
        const QString ev = m_klasor->dosya(QStringLiteral("ev"));
        QVERIFY(QDir().mkpath(ev + QStringLiteral("/Belgeler")));
        QVERIFY(QDir().mkpath(ev + QStringLiteral("/.config")));
        QFile dizinler(ev + QStringLiteral("/.config/user-dirs.dirs"));
        QVERIFY(dizinler.open(QIODevice::WriteOnly));
        dizinler.write("XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n");
        dizinler.close();
        const QByteArray eskiEv = qgetenv("HOME"), eskiAyar = qgetenv("XDG_CONFIG_HOME");
        const auto geriAl = qScopeGuard([&] {
            qputenv("HOME", eskiEv);
            if (eskiAyar.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", eskiAyar);
        });
        qputenv("HOME", QFile::encodeName(ev));
        qunsetenv("XDG_CONFIG_HOME");

        ornekBelge();
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::belgeAc(w));
        const QString cikti = m_klasor->dosya(QStringLiteral("cikti"));
        QVERIFY(QDir().mkpath(cikti));
        e.kayitYollari = {QString(), cikti + QStringLiteral("/belge.pdf")};
        QVERIFY(deneme::pdfKaydet(w)); // cancelled
        QVERIFY(deneme::pdfKaydet(w));
        QVERIFY(deneme::pdfKaydet(w)); // cancelled
        QCOMPARE(e.klasorler, (QStringList{ev + QStringLiteral("/Belgeler"), ev + QStringLiteral("/Belgeler"), cikti}));
        QVERIFY(QFile::exists(cikti + QStringLiteral("/belge.pdf")));
    }

    // "Yazdır" on a document with a page that cannot be read: the reason is shown, and
    // nothing reaches the print queue.
    void okunamayanSayfaYazdirilmaz()
    {
        if (!test::CupsOrtami::kurulu())
            QSKIP("the print service for tests is not installed");
        test::CupsOrtami cups;
        QVERIFY2(cups.hazir(), qPrintable(cups.hata()));
        const QString kuyruk = QStringLiteral("arsiv");
        QVERIFY2(cups.kuyrukEkle(kuyruk), qPrintable(cups.hata()));
        YaziciSecen e;
        e.kuyruk = kuyruk;
        const QDir ddata(ddataKlasoru());
        QImage r(300, 420, QImage::Format_RGB888);
        r.fill(Qt::white);
        QVERIFY(r.save(ddata.filePath(QStringLiteral("1.pc")), "JPEG"));
        QVERIFY(r.save(ddata.filePath(QStringLiteral("3.pc")), "JPEG"));
        QFile bozuk(ddata.filePath(QStringLiteral("2.pc")));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("bozuk sayfa");
        bozuk.close();
        TaramaPenceresi w(sahip);
        w.ortala();
        QCOMPARE(int(w.picview1()->sayfasay()), 3);
        w.yazdir();
        QVERIFY(QTest::qWaitFor([&w] { return !w.mesgul(); }, 120000));
        QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("yazdirform")});
        QCOMPARE(e.metinler(), QStringList{baskiHatasi + QStringLiteral("\nSayfa 2 Okunamadı (2.pc)")});
        QCOMPARE(e.sorular.first().simgeturu, 3);
        // A job the window sent went ahead of a known one sent now: the queue holds the
        // known job alone.
        QVERIFY2(cups.bilinenIsGonder(kuyruk), qPrintable(cups.hata()));
        QVERIFY(cups.yalnizBilinenIs(kuyruk));
    }

    // A print draws its pages in the background as the window's job: the window goes on
    // with its commands locked and the progress shown; "İptal" stops it and nothing reaches
    // the queue, and a print left to run hands the queue every page.
    void yazdirmaArkaPlanda_data()
    {
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<int>("sayfa");
        QTest::newRow("biter") << false << 3;
        QTest::newRow("iptal") << true << 40;
    }
    void yazdirmaArkaPlanda()
    {
        QFETCH(bool, iptal);
        QFETCH(int, sayfa);
        if (!test::CupsOrtami::kurulu())
            QSKIP("the print service for tests is not installed");
        test::CupsOrtami cups;
        QVERIFY2(cups.hazir(), qPrintable(cups.hata()));
        const QString kuyruk = QStringLiteral("arsiv");
        QVERIFY2(cups.kuyrukEkle(kuyruk), qPrintable(cups.hata()));
        YaziciSecen e;
        e.kuyruk = kuyruk;
        // Pages of an A4 scan at 150 dpi.
        QImage r(1240, 1754, QImage::Format_RGB888);
        r.fill(Qt::white);
        for (int i = 1; i <= sayfa; ++i)
            QVERIFY(r.save(QDir(ddataKlasoru()).filePath(sayfaDosyaAdi(i)), "JPEG"));
        TaramaPenceresi w(sahip);
        w.ortala();
        QCOMPARE(w.picview1()->sayfaSayisi(), sayfa);
        w.yazdir();
        QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("yazdirform")});
        QVERIFY(w.mesgul());
        QVERIFY(w.findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled() == false);
        auto *iptalDugmesi = w.findChild<QPushButton *>(QStringLiteral("isiptal"));
        QVERIFY(iptalDugmesi && !iptalDugmesi->isHidden() && iptalDugmesi->isEnabled());
        if (iptal)
            iptalDugmesi->click();
        QVERIFY(QTest::qWaitFor([&w] { return !w.mesgul(); }, 120000));
        QVERIFY(w.findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled());
        QCOMPARE(e.metinler(), QStringList()); // the clerk's own cancel needs no message
        if (iptal) {
            QVERIFY2(cups.bilinenIsGonder(kuyruk), qPrintable(cups.hata()));
            QVERIFY(cups.yalnizBilinenIs(kuyruk));
            return;
        }
        QVERIFY2(cups.tamamlananlariBekle(kuyruk, 1), qPrintable(cups.hata()));
        const auto isler = cups.isler(kuyruk);
        QCOMPARE(isler.size(), 1);
        QCOMPARE(isler.first().ad, arsivBaskiAdi);
        QVERIFY(calistir(QStringLiteral("pdfinfo"), {cups.cikti(kuyruk)})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(sayfa))));
    }

    // "Tarayıcı Seç" lists the scanners in the background and then offers them.
    void tarayiciSecimiListeler()
    {
        test::KayitliEtkilesim e;
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::bitir(w, [&] {
            w.tarayiciSec();
            QVERIFY(w.mesgul());
        }));
        QCOMPARE(e.metinler(), QStringList());
        QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("tarayicisec")});
    }

    // A scanner chosen with "Tarayıcı Seç" that the settings file cannot keep is reported;
    // the clerk would otherwise scan on with the one before.
    void tarayiciSecimiKaydedilemez()
    {
        struct Secen : test::KayitliEtkilesim {
            int pencereAc(QDialog &pencere) override
            {
                acilanPencereler << pencere.objectName();
                // The settings file is no file to write meanwhile.
                const QString dosya = baglantiAyarYolu();
                QFile::rename(dosya, dosya + QStringLiteral(".yedek"));
                QDir().mkdir(dosya);
                auto *liste = pencere.findChild<QListWidget *>(QStringLiteral("cihazlar"));
                liste->setCurrentRow(liste->count() - 1);
                return QDialog::Accepted;
            }
        } e;
        const QString dosya = baglantiAyarYolu();
        const auto geriKoy = qScopeGuard([&dosya] {
            QDir().rmdir(dosya);
            QFile::rename(dosya + QStringLiteral(".yedek"), dosya);
        });
        TaramaPenceresi w(sahip);
        QVERIFY(deneme::bitir(w, [&] { w.tarayiciSec(); }));
        QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("tarayicisec")});
        QCOMPARE(e.metinler(), QStringList{tarayiciKaydedilemediMetni + u'\n' + QDir::toNativeSeparators(dosya)});
        QCOMPARE(e.sorular.first().simgeturu, 3);
    }

    void kayitSecilmemis()
    {
        test::KayitliEtkilesim e;
        ornekBelge();
        TaramaPenceresi w(ArsivSahibi{});
        QCOMPARE(w.l1()->veri().kayitSayisi(), 0);
        QVERIFY(deneme::belgeAc(w));
        w.belgeSil();
        w.kaydet();
        QCOMPARE(e.metinler(), QStringList{taramaDosyasiYokMetni});
        sayfalarYaz({1}, ArsivSahibi{});
        w.kaydet();
        QCOMPARE(e.metinler().back(), kayitSecilmediMetni);
        QVERIFY(e.acilanPencereler.isEmpty());
        QCOMPARE(satirSayisi(), 1);
    }

    void anaPencereMenusu()
    {
        test::KayitliEtkilesim e;
        AnaPencere p;
        auto *gelen = p.findChild<QAction *>(QStringLiteral("darsv"));
        auto *giden = p.findChild<QAction *>(QStringLiteral("darsv2"));
        QVERIFY(gelen && giden && gelen->isEnabled() && giden->isEnabled());
        gelen->trigger(); // an empty list: the window opens and lists nothing
        QCOMPARE(e.acilanPencereler, QStringList{QStringLiteral("tarama")});
        QCOMPARE(p.digitalid, QString());
        QCOMPARE(p.digitaltip, 1);
        ListeVeri &v = p.l2()->veri();
        v.ekle();
        v.alanYaz(QStringLiteral("id"), QStringLiteral("42"));
        v.kaydet();
        giden->trigger();
        QCOMPARE(p.digitalid, QStringLiteral("42"));
        QCOMPARE(p.digitaltip, 2);
        QCOMPARE(p.digitalyer, 1);
    }
};

QTEST_MAIN(TstVtTaramaPenceresi)
#include "tst_vt_taramapenceresi.moc"
