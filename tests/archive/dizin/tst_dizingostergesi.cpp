// The progress of an indexing run as the command-line indexer shows it: speed, time
// left, the line and its bar, the closing line.

#include "archive/dizin/dizingostergesi.h"

#include <QtTest>

using namespace kvz::dizin;

namespace {

// belgeBiten and dizinlenen get the same count; every other field, such as the unreadable and
// failed counts, is left as constructed.
DizinIlerlemesi ilerleme(int toplam, int biten, int acilan, qint64 bilinen, qint64 okunan, qint64 ms)
{
    DizinIlerlemesi i;
    i.belgeToplam = toplam;
    i.belgeBiten = i.dizinlenen = biten;
    i.belgeAcilan = acilan;
    i.sayfaBilinen = bilinen;
    i.sayfaBiten = okunan;
    i.gecenMs = ms;
    return i;
}

} // namespace

class TstDizinGostergesi : public QObject {
    Q_OBJECT
private slots:
    void kalanSureVeHiz_data()
    {
        QTest::addColumn<DizinIlerlemesi>("i");
        QTest::addColumn<double>("hiz"); // -1: unknown
        QTest::addColumn<qint64>("kalan"); // -1: unknown
        // With no page read yet, neither speed nor time left is known, even after documents were
        // opened.
        QTest::newRow("başında") << ilerleme(10, 0, 0, 0, 0, 0) << -1.0 << qint64(-1);
        QTest::newRow("sayfa yok daha") << ilerleme(10, 0, 2, 20, 0, 3000) << -1.0 << qint64(-1);
        // 10 pages in 5 s: 2 a second. Opened 2 documents of 10 pages each on average;
        // 10 of them not read, 8 documents not opened (80 pages): 90 pages, 45 s.
        QTest::newRow("yolda") << ilerleme(10, 0, 2, 20, 10, 5000) << 2.0 << qint64(45);
        // 25 pages in 10 s is 2.5 a second; all 3 documents are open, so 5 pages are left: 2 s.
        QTest::newRow("son belge") << ilerleme(3, 2, 3, 30, 25, 10000) << 2.5 << qint64(2);
        // 30 pages in 10 s with nothing left: 3.0 a second and 0 s.
        QTest::newRow("bitti") << ilerleme(3, 3, 3, 30, 30, 10000) << 3.0 << qint64(0);
    }
    void kalanSureVeHiz()
    {
        QFETCH(DizinIlerlemesi, i);
        QFETCH(double, hiz);
        QFETCH(qint64, kalan);
        QCOMPARE(sayfaHizi(i).value_or(-1.0), hiz);
        QCOMPARE(kalanSure(i).value_or(-1), kalan);
    }

    void metinler()
    {
        // Minutes and two-digit seconds under an hour; 3723 s is 1 h 2 min 3 s.
        QCOMPARE(sureMetni(0), QStringLiteral("0:00"));
        QCOMPARE(sureMetni(65), QStringLiteral("1:05"));
        QCOMPARE(sureMetni(3723), QStringLiteral("1:02:03"));
        DizinIlerlemesi i = ilerleme(10, 0, 2, 20, 10, 5000);
        // The speed is shown with one decimal and a decimal comma.
        QCOMPARE(ilerlemeMetni(i), QStringLiteral("0/10 belge, 10 sayfa, 2,0 sayfa/sn, kalan 0:45"));
        i.okunamayan = 1;
        i.acilamayan = 2;
        QCOMPARE(ilerlemeMetni(i),
                 QStringLiteral("0/10 belge, 10 sayfa, 2,0 sayfa/sn, kalan 0:45, 1 sayfa okunamadı, 2 belge açılamadı"));
        // With no speed known, the speed part is left out and the time left is "?".
        QCOMPARE(ilerlemeMetni(ilerleme(4, 0, 0, 0, 0, 0)), QStringLiteral("0/4 belge, 0 sayfa, kalan ?"));

        const DizinIlerlemesi yari = ilerleme(10, 5, 5, 50, 50, 10000);
        const QString cubuk = ilerlemeCubugu(yari, 80);
        QVERIFY(cubuk.size() <= 80);
        // The bar opens with '[' and then '#' up to the first '-'; yari is half done, so half of
        // the width inside the brackets, genislik, is '#'.
        QVERIFY2(cubuk.startsWith(QStringLiteral("[") + QString(cubuk.indexOf(u'-') - 1, u'#')), qPrintable(cubuk));
        const int genislik = int(cubuk.indexOf(u']')) - 1;
        QCOMPARE(cubuk.count(u'#'), genislik / 2);
        QVERIFY(cubuk.endsWith(ilerlemeMetni(yari)));
        // A narrow terminal: the text alone, cut to the width.
        QCOMPARE(ilerlemeCubugu(yari, 20), ilerlemeMetni(yari).left(20));

        // The closing line counts dizinlenen, 10, not belgeBiten, 12; 61400 ms shows as 1:01;
        // unreadable pages go inside the brackets, failed and skipped documents after them.
        DizinIlerlemesi son = ilerleme(12, 12, 12, 30, 30, 61400);
        son.dizinlenen = 10;
        son.acilamayan = 1;
        son.atlanan = 1;
        son.okunamayan = 2;
        QCOMPARE(ozetMetni(son), QStringLiteral("Bitti: 10 belge dizinlendi (30 sayfa, 2 sayfa okunamadı), 1 belge açılamadı, "
                                                "1 belge atlandı; süre 1:01."));
        // A stopped run tells the documents left, 12 − 4 = 8, and leaves out counts that are zero.
        DizinIlerlemesi dur = ilerleme(12, 4, 6, 30, 20, 5000);
        dur.durduruldu = true;
        QCOMPARE(ozetMetni(dur), QStringLiteral("Durduruldu: 4 belge dizinlendi (20 sayfa), 8 belge kaldı; süre 0:05."));
    }
};

// Lets DizinIlerlemesi be held in a QTest data column.
Q_DECLARE_METATYPE(DizinIlerlemesi)
QTEST_GUILESS_MAIN(TstDizinGostergesi)
#include "tst_dizingostergesi.moc"
