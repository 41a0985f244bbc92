// Printed lists, printed to a PDF file and read back with pdftotext.

#include "denemeliste.h"
#include "support/testortami.h"

#include "register/cikti/listebaski.h"
#include "register/cikti/listekomutlari.h"
#include "session/oturum.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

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

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        Oturum::aktifyetki = QStringLiteral("1111111");
    }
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
};

QTEST_MAIN(TstListeBaski)
#include "tst_listebaski.moc"
