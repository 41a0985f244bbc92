// Printed lists, printed to a PDF file or through a print queue of the test's own and
// read back with pdftotext.

#include "denemeliste.h"
#include "support/cupsortami.h"
#include "support/testortami.h"

#include "register/cikti/listebaski.h"
#include "register/cikti/listekomutlari.h"
#include "session/oturum.h"

#include <QFile>
#include <QPrintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kvz;
using namespace kvz::test;

namespace {

QString calistir(const QString &program, const QStringList &arg)
{
    QProcess p;
    p.start(program, arg);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of one page (or all pages when sayfa is 0).
QString pdfMetni(const QString &pdf, int sayfa = 0)
{
    QStringList a;
    if (sayfa > 0)
        a << QStringLiteral("-f") << QString::number(sayfa) << QStringLiteral("-l") << QString::number(sayfa);
    return calistir(QStringLiteral("pdftotext"), a << pdf << QStringLiteral("-"));
}

struct PdfBilgisi {
    int sayfa = 0;
    double genislik = 0, yukseklik = 0;
};

PdfBilgisi pdfBilgisi(const QString &pdf)
{
    const QString b = calistir(QStringLiteral("pdfinfo"), {pdf});
    PdfBilgisi i;
    i.sayfa = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(b).captured(1).toInt();
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(b);
    i.genislik = m.captured(1).toDouble();
    i.yukseklik = m.captured(2).toDouble();
    return i;
}

// A list long enough for several pages; row r reads "satırNNNson".
DenemeListe uzunListe()
{
    DenemeListe l = ornekListe();
    l.uretilenSatir = 250;
    l.uret = [](qsizetype r, int s) { return s == 0 ? QStringLiteral("satır%1son").arg(r) : QStringLiteral("x"); };
    return l;
}

// The queue options Qt's print dialog collects, as its print engine for CUPS keeps them.
const auto cupsSecenekleri = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

class TstListeBaski : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;
    QString m_pdf;

    // Prints through the command, the print dialog answered by a PDF printer.
    void yazdir(const ListeKaynagi &liste)
    {
        KayitliEtkilesim e;
        e.yaziciCevaplari = {true};
        const QString pdf = m_pdf;
        e.yaziciHazirla = [pdf](QPrinter *y) {
            y->setOutputFormat(QPrinter::PdfFormat);
            y->setOutputFileName(pdf);
        };
        listeYazdir(liste, nullptr);
        QCOMPARE(e.metinler(), QStringList({QString()}));
        QVERIFY(QFile::exists(m_pdf));
    }

    std::unique_ptr<CupsOrtami> m_cups;
    int m_kuyrukNo = 0;

    // A new queue of the test's print service; its name.
    QString yeniKuyruk()
    {
        const QString ad = QStringLiteral("liste%1").arg(++m_kuyrukNo);
        if (!m_cups->kuyrukEkle(ad))
            qWarning().noquote() << m_cups->hata();
        return ad;
    }

    // Prints through the command on a queue chosen in the print dialog; `ayar` sets the
    // printer up further as the dialog would. Gives the messages after the dialog.
    QStringList kuyrugaYazdir(const ListeKaynagi &liste, const QString &kuyruk,
                              const std::function<void(QPrinter *)> &ayar = {})
    {
        KayitliEtkilesim e;
        e.yaziciCevaplari = {true};
        e.yaziciHazirla = [&](QPrinter *y) {
            y->setPrinterName(kuyruk);
            if (ayar)
                ayar(y);
        };
        listeYazdir(liste, nullptr);
        QStringList m = e.metinler();
        if (!m.isEmpty() && m.first().isEmpty())
            m.removeFirst(); // the print dialog
        for (const Soru &s : std::as_const(e.sorular))
            if (s.metin == yazdirmaHatasiMetni && s.simgeturu != 3)
                return {QStringLiteral("wrong icon")};
        return m;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        Oturum::aktifyetki = QStringLiteral("1111111");
        if (CupsOrtami::kurulu()) {
            m_cups = std::make_unique<CupsOrtami>();
            QVERIFY2(m_cups->hazir(), qPrintable(m_cups->hata()));
        }
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init()
    {
        m_pdf = m_dizin.filePath(QStringLiteral("%1.pdf").arg(QTest::currentTestFunction()));
        QFile::remove(m_pdf);
    }

    // Bands, captions and rows on a portrait page, Turkish letters and the other signs of
    // the register's latin5 text intact. Letters the register cannot hold (CJK, emoji)
    // need no font of their own; the rest of their row is still printed.
    void satirlarBasilir()
    {
        const DenemeListe l = ornekListe();
        yazdir(l);
        const QString metin = pdfMetni(m_pdf);
        for (const QString &parca : {QStringLiteral("Evrak Bilgileri"), QStringLiteral("Diğer & <Özel>"),
                                     QStringLiteral("Geldiği Yer"), QStringLiteral("ĞÜŞİÖÇ-ğüşıöç"),
                                     QStringLiteral("İSTANBUL Valiliği"), QStringLiteral("Ödeme €100 © ™ ½"),
                                     QStringLiteral("<b>Kalın</b>"), QStringLiteral("emoji")})
            QVERIFY2(metin.contains(parca), qPrintable(parca));
        const PdfBilgisi b = pdfBilgisi(m_pdf);
        QVERIFY(b.yukseklik > b.genislik);
        QVERIFY(metin.contains(QStringLiteral("Sayfa 1 / %1").arg(b.sayfa)));
    }

    // A long list: every page starts with the bands and captions and carries its number;
    // every row is printed once.
    void sayfalaraBolunur()
    {
        DenemeListe l = ornekListe();
        l.uretilenSatir = 250;
        l.uret = [](qsizetype r, int s) { return s == 0 ? QStringLiteral("satır%1son").arg(r) : QStringLiteral("x"); };
        yazdir(l);
        const int n = pdfBilgisi(m_pdf).sayfa;
        QVERIFY(n > 2);
        for (int s = 1; s <= n; ++s) {
            const QString sayfa = pdfMetni(m_pdf, s);
            QVERIFY(sayfa.contains(QStringLiteral("Evrak Bilgileri")));
            QVERIFY(sayfa.contains(QStringLiteral("Kayıt No")));
            QVERIFY(sayfa.contains(QStringLiteral("Sayfa %1 / %2").arg(s).arg(n)));
        }
        const QString metin = pdfMetni(m_pdf);
        for (int r = 0; r < l.uretilenSatir; ++r)
            QCOMPARE(metin.count(QStringLiteral("satır%1son").arg(r)), 1);
    }

    void genisSutunlar_data()
    {
        QTest::addColumn<int>("sutunGenisligi");
        QTest::newRow("yatay sayfaya sigar") << 120;
        QTest::newRow("yatay sayfadan da genis") << 400;
    }
    // Columns wider than a portrait page turn the page; wider still, they are narrowed so
    // that the last column is on the page too.
    void genisSutunlar()
    {
        QFETCH(int, sutunGenisligi);
        DenemeListe l;
        for (int s = 0; s < 8; ++s)
            l.sutunlar << DenemeListe::Sutun{QStringLiteral("Başlık%1").arg(s), s, QStringLiteral("Bant%1").arg(s), sutunGenisligi};
        l.satirlar << QStringList({"a0", "a1", "a2", "a3", "a4", "a5", "a6", "sonsütun"});
        QPrinter y;
        QVERIFY(yatayGerekir(l, y.pageLayout()));
        yazdir(l);
        const PdfBilgisi b = pdfBilgisi(m_pdf);
        QCOMPARE(b.sayfa, 1);
        QVERIFY(b.genislik > b.yukseklik);
        const QString metin = pdfMetni(m_pdf);
        QVERIFY(metin.contains(QStringLiteral("sonsütun")));
        QVERIFY(metin.contains(QStringLiteral("Başlık7")));
    }

    void uzunMetinSarilir_data()
    {
        QTest::addColumn<int>("kelimeSayisi");
        QTest::newRow("birkac satir") << 30;
        QTest::newRow("sayfalarca") << 2500;
    }
    // A text longer than its column wraps onto further lines of its row; a row taller than
    // a page goes on over the next pages, and no word is lost or printed twice at a seam.
    void uzunMetinSarilir()
    {
        QFETCH(int, kelimeSayisi);
        DenemeListe l;
        l.sutunlar = {{QStringLiteral("No"), 1, QString(), 40}, {QStringLiteral("Açıklama"), 1, QString(), 120}};
        QStringList kelimeler;
        for (int i = 0; i < kelimeSayisi; ++i)
            kelimeler << QStringLiteral("ğ%1ş").arg(i, 4, 10, QLatin1Char('0'));
        l.satirlar << QStringList({QStringLiteral("1"), kelimeler.join(u' ')})
                   << QStringList({QStringLiteral("2"), QStringLiteral("sonraki")});
        yazdir(l);
        const QString metin = pdfMetni(m_pdf);
        int kelimeSatiri = 0;
        for (const QString &s : metin.split(u'\n'))
            if (s.contains(QStringLiteral("ğ0")))
                ++kelimeSatiri;
        QVERIFY2(kelimeSatiri >= kelimeSayisi / 10, qPrintable(QString::number(kelimeSatiri)));
        for (const QString &k : std::as_const(kelimeler))
            QCOMPARE(metin.count(k), 1);
        QVERIFY(metin.contains(QStringLiteral("sonraki")));
        const int sayfa = pdfBilgisi(m_pdf).sayfa;
        QCOMPARE(sayfa > 1, kelimeSayisi > 1000);
        for (int s = 1; s <= sayfa; ++s)
            QVERIFY(pdfMetni(m_pdf, s).contains(QStringLiteral("Açıklama")));
    }

    // The list reaches the queue under its name, and the queue's output has every row
    // with its Turkish letters.
    void kuyrugaBasilir()
    {
        if (!m_cups)
            QSKIP("the print service for tests is not installed");
        DenemeListe l = ornekListe();
        l.uretilenSatir = 32;
        l.uret = [](qsizetype r, int s) {
            return s == 0 ? QStringLiteral("%1").arg(r + 1) : QStringLiteral("Çağrı%1 Şöğüt İĞNE ı").arg(r + 1);
        };
        const QString kuyruk = yeniKuyruk();
        QCOMPARE(kuyrugaYazdir(l, kuyruk), QStringList());
        QVERIFY2(m_cups->tamamlananlariBekle(kuyruk, 1), qPrintable(m_cups->hata()));
        const auto isler = m_cups->isler(kuyruk);
        QCOMPARE(isler.size(), 1);
        QCOMPARE(isler.first().ad, QStringLiteral("Liste"));
        QCOMPARE(isler.first().durum, 9); // completed
        const QString metin = pdfMetni(m_cups->cikti(kuyruk));
        for (int r = 1; r <= 32; ++r)
            QVERIFY2(metin.contains(QStringLiteral("Çağrı%1 Şöğüt İĞNE ı").arg(r)), qPrintable(QString::number(r)));
        QVERIFY(metin.contains(QStringLiteral("Geldiği Yer")));
    }

    void secilenSayfalar_data()
    {
        QTest::addColumn<bool>("kuyrukla"); // through the queue, or to a PDF file
        QTest::addColumn<bool>("sunucuAraligi"); // the dialog's "pages" box also asks the queue to pick them
        QTest::addColumn<int>("ilk");
        QTest::addColumn<int>("son");
        QTest::newRow("file, 2-3") << false << false << 2 << 3;
        QTest::newRow("queue, 2-3") << true << false << 2 << 3;
        QTest::newRow("queue, pages box 2-3") << true << true << 2 << 3;
        QTest::newRow("queue, last page") << true << false << 3 << 3;
    }
    // A page range chosen in the print dialog prints those pages of the list, each once.
    void secilenSayfalar()
    {
        QFETCH(bool, kuyrukla);
        QFETCH(bool, sunucuAraligi);
        QFETCH(int, ilk);
        QFETCH(int, son);
        if (kuyrukla && !m_cups)
            QSKIP("the print service for tests is not installed");
        const DenemeListe l = uzunListe();
        // The whole list first, on the same printer, to know its pages.
        const QString kuyruk = kuyrukla ? yeniKuyruk() : QString();
        QString butun = m_pdf;
        if (kuyrukla) {
            QCOMPARE(kuyrugaYazdir(l, kuyruk), QStringList());
            QVERIFY2(m_cups->tamamlananlariBekle(kuyruk, 1), qPrintable(m_cups->hata()));
            butun = m_dizin.filePath(QStringLiteral("butun.pdf"));
            QFile::remove(butun);
            QVERIFY(QFile::copy(m_cups->cikti(kuyruk), butun));
        } else {
            yazdir(l);
        }
        const int n = pdfBilgisi(butun).sayfa;
        QVERIFY(n >= 3);
        QStringList butunSayfalar;
        for (int s = 1; s <= n; ++s)
            butunSayfalar << pdfMetni(butun, s);

        const auto aralik = [&](QPrinter *y) {
            y->setPrintRange(QPrinter::PageRange);
            y->setFromTo(ilk, son);
            if (sunucuAraligi)
                y->printEngine()->setProperty(cupsSecenekleri, QStringList{QStringLiteral("page-ranges"),
                                                                           QStringLiteral("%1-%2").arg(ilk).arg(son)});
        };
        QString cikti = m_pdf;
        if (kuyrukla) {
            QCOMPARE(kuyrugaYazdir(l, kuyruk, aralik), QStringList());
            QVERIFY2(m_cups->tamamlananlariBekle(kuyruk, 2), qPrintable(m_cups->hata()));
            cikti = m_cups->cikti(kuyruk);
        } else {
            QFile::remove(m_pdf);
            KayitliEtkilesim e;
            e.yaziciCevaplari = {true};
            e.yaziciHazirla = [&](QPrinter *y) {
                y->setOutputFormat(QPrinter::PdfFormat);
                y->setOutputFileName(m_pdf);
                aralik(y);
            };
            listeYazdir(l, nullptr);
            QCOMPARE(e.metinler(), QStringList({QString()}));
        }
        QCOMPARE(pdfBilgisi(cikti).sayfa, son - ilk + 1);
        for (int s = ilk; s <= son; ++s) {
            const QString sayfa = pdfMetni(cikti, s - ilk + 1);
            QVERIFY(sayfa.contains(QStringLiteral("Sayfa %1 / %2").arg(s).arg(n)));
            // The same rows as that page of the whole list.
            const QRegularExpression satir(QStringLiteral("satır\\d+son"));
            QStringList bu, oSayfa;
            for (const auto &m : satir.globalMatch(sayfa))
                bu << m.captured();
            for (const auto &m : satir.globalMatch(butunSayfalar.at(s - 1)))
                oSayfa << m.captured();
            QVERIFY(!bu.isEmpty());
            QCOMPARE(bu, oSayfa);
        }
    }

    // A range past the list's last page prints nothing and says so.
    void araliktaSayfaYok()
    {
        QFile::remove(m_pdf);
        KayitliEtkilesim e;
        e.yaziciCevaplari = {true};
        QString kuyruk;
        if (m_cups)
            kuyruk = yeniKuyruk();
        e.yaziciHazirla = [&](QPrinter *y) {
            if (kuyruk.isEmpty()) {
                y->setOutputFormat(QPrinter::PdfFormat);
                y->setOutputFileName(m_pdf);
            } else {
                y->setPrinterName(kuyruk);
            }
            y->setPrintRange(QPrinter::PageRange);
            y->setFromTo(50, 60);
        };
        listeYazdir(uzunListe(), nullptr);
        QCOMPARE(e.metinler(), QStringList({QString(), sayfaYokMetni}));
        QCOMPARE(e.sorular.last().simgeturu, 2);
        if (!kuyruk.isEmpty())
            QVERIFY(m_cups->isler(kuyruk).isEmpty());
    }

    void reddedenKuyruk_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("rejecting jobs") << "reddet";
        QTest::newRow("deleted after the list was read") << "sil";
    }
    // A queue that refuses the job, or is gone, gives "Yazdırmada Hata oluştu", and no
    // job is left behind.
    void reddedenKuyruk()
    {
        QFETCH(QString, durum);
        if (!m_cups)
            QSKIP("the print service for tests is not installed");
        const QString kuyruk = yeniKuyruk();
        const bool sil = durum == QLatin1String("sil");
        if (!sil)
            QVERIFY2(m_cups->reddet(kuyruk), qPrintable(m_cups->hata()));
        const QStringList m = kuyrugaYazdir(ornekListe(), kuyruk, [&](QPrinter *) {
            if (sil)
                QVERIFY2(m_cups->kuyrukSil(kuyruk), qPrintable(m_cups->hata()));
        });
        QCOMPARE(m, QStringList{yazdirmaHatasiMetni});
        if (!sil)
            QVERIFY(m_cups->isler(kuyruk).isEmpty());
        QVERIFY(!QFile::exists(m_cups->cikti(kuyruk)));
    }

    // A paused queue holds the job without an error and prints it once it goes on.
    void duraklatilmisKuyruk()
    {
        if (!m_cups)
            QSKIP("the print service for tests is not installed");
        const QString kuyruk = yeniKuyruk();
        QVERIFY2(m_cups->duraklat(kuyruk), qPrintable(m_cups->hata()));
        QCOMPARE(kuyrugaYazdir(ornekListe(), kuyruk), QStringList());
        auto isler = m_cups->isler(kuyruk);
        QCOMPARE(isler.size(), 1);
        QVERIFY(isler.first().durum < 9); // waiting
        QVERIFY2(m_cups->surdur(kuyruk), qPrintable(m_cups->hata()));
        QVERIFY2(m_cups->tamamlananlariBekle(kuyruk, 1), qPrintable(m_cups->hata()));
        QVERIFY(pdfMetni(m_cups->cikti(kuyruk)).contains(QStringLiteral("İSTANBUL Valiliği")));
    }
};

QTEST_MAIN(TstListeBaski)
#include "tst_listebaski.moc"
