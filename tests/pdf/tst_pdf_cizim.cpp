// Colours, dash patterns, line widths and the shapes, read back from the page content
// and, where it matters, from the rendered page.

#include "pdfaraclari.h"

#include "support/testortami.h"

#include <QTemporaryDir>

using namespace kvz;
using namespace pdftest;

// Each test draws through a fresh zoqPDF, reads the written page content back as bytes and, in
// some tests, renders the page to compare pixels. The files stay in m_dizin until the object is
// destroyed.
class TstPdfCizim : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;
    // Counter for file names. Each icerik call writes cizim-1.pdf, cizim-2.pdf and so on, so no
    // test reads another test's output.
    int m_sira = 0;
    // Path of the last file icerik wrote. PDF_SAGLAM and sayfaResmi read it after the lambda has
    // run, so it must be used before the next icerik call overwrites it.
    QString m_son;

    // Draws one A4 portrait page (595 x 842 points, unit points) and gives its content.
    QByteArray icerik(const std::function<void(zoqPDF &)> &ciz)
    {
        m_son = m_dizin.filePath(QStringLiteral("cizim-%1.pdf").arg(++m_sira));
        return ilkSayfa(m_son, ciz);
    }

private slots:
    // Each row gives the setter to call (tur), the value passed, the operator line the matching
    // getter must return and the single message expected, empty for none.
    void renkler_data()
    {
        QTest::addColumn<int>("tur"); // 0 text, 1 line, 2 draw
        QTest::addColumn<QVariant>("renk");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("beyaz dolgu") << 2 << QVariant(0xFFFFFF) << "1.000 1.000 1.000 rg" << "";
        // Integer colours keep red in the low byte, so 0xFF0000 reads back as blue, 0.000 0.000
        // 1.000.
        QTest::newRow("mavi sayi") << 2 << QVariant(0xFF0000) << "0.000 0.000 1.000 rg" << "";
        QTest::newRow("kirmizi html") << 1 << QVariant(QStringLiteral("#FF0000")) << "1.000 0.000 0.000 RG" << "";
        // Each channel is divided by 255 and printed with three decimals: 0x80 = 128 gives 128/255
        // = 0.502.
        QTest::newRow("turuncu html") << 0 << QVariant(QStringLiteral("#FF8000")) << "1.000 0.502 0.000 rg" << "";
        // A three-element list is taken as red, green, blue: 192/255 = 0.753 and 203/255 = 0.796.
        QTest::newRow("pembe dizi") << 0 << QVariant(QVariantList{255, 192, 203}) << "1.000 0.753 0.796 rg" << "";
        // Colour names are not accepted. Each setter falls back to black and reports the fallback
        // with its own text.
        QTest::newRow("yazi adla") << 0 << QVariant(QStringLiteral("red")) << "0.000 0.000 0.000 rg"
                                   << "Invalid HTMl color setred.\r\nSet color to  black.";
        QTest::newRow("cizgi adla") << 1 << QVariant(QStringLiteral("red")) << "0.000 0.000 0.000 RG"
                                    << "Invalid line color set red.\r\nSetting line color to black.";
        QTest::newRow("dolgu adla") << 2 << QVariant(QStringLiteral("red")) << "0.000 0.000 0.000 rg"
                                    << "Invalid Draw Color set red.\r\nUsing black.";
        // An out-of-range integer becomes black without any message.
        QTest::newRow("sinir disi sayi") << 2 << QVariant(-5) << "0.000 0.000 0.000 rg" << "";
    }
    void renkler()
    {
        QFETCH(int, tur);
        QFETCH(QVariant, renk);
        QFETCH(QString, satir);
        QFETCH(QString, mesaj);
        test::KayitliEtkilesim e;
        zoqPDF pdf;
        QString sonuc;
        // Text and fill colours come back as non-stroking rg lines, and the line colour as a
        // stroking RG line.
        switch (tur) {
        case 0: pdf.PDFSetTextColor(renk); sonuc = pdf.PDFGetTextColor(); break;
        case 1: pdf.PDFSetLineColor(renk); sonuc = pdf.PDFGetLineColor(); break;
        default: pdf.PDFSetDrawColor(renk); sonuc = pdf.PDFGetDrawColor(); break;
        }
        QCOMPARE(sonuc, satir);
        // The expected list holds at most one text, so a second message from a single set call
        // fails the row.
        QCOMPARE(e.metinler(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    }

    // Each row gives the unit for PDFSetUnit, the line style, the dash operator expected right
    // after the line marker, and whether style 7 is refused with a message.
    void cizgiStilleri_data()
    {
        QTest::addColumn<int>("birim");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QByteArray>("satir");
        QTest::addColumn<bool>("mesaj");
        QTest::newRow("duz") << 0 << 0 << QByteArray("[] 0 d") << false;
        QTest::newRow("kesik nokta") << 0 << 1 << QByteArray("[16 8 ] 0 d") << false;
        // Dash lengths are scaled by the unit and cut, not rounded: 16 x 2.835 = 45.35 gives 45,
        // and 8 x 2.835 = 22.68 gives 22.
        QTest::newRow("kesik mm") << 1 << 1 << QByteArray("[45 22 ] 0 d") << false;
        QTest::newRow("cizgi nokta") << 0 << 2 << QByteArray("[8 7 2 7 ] 0 d") << false;
        QTest::newRow("cizgi iki nokta") << 0 << 3 << QByteArray("[8 4 2 4 2 4 ] 0 d") << false;
        // Style 7 is out of range, so the line is drawn solid with the empty dash array.
        QTest::newRow("yanlis") << 0 << 7 << QByteArray("[] 0 d") << true;
    }
    void cizgiStilleri()
    {
        QFETCH(int, birim);
        QFETCH(int, stil);
        QFETCH(QByteArray, satir);
        QFETCH(bool, mesaj);
        test::KayitliEtkilesim e;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            pdf.PDFSetUnit(birim);
            pdf.PDFSetLineStyle(stil);
            pdf.PDFDrawLine(10, 10, 50, 50);
        });
        // The dash line must follow the %DEBUT_LN/% marker directly. When it does not, the whole
        // content is printed.
        QVERIFY2(c.contains("%DEBUT_LN/%\r\n" + satir + "\r\n"), c.constData());
        PDF_SAGLAM(m_son);
        if (mesaj) {
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Line style set incorrectly : 7.\r\nLine style set to solid.")});
            // The refusal's dialog title names the line style setter.
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Line Style - zoqPDF 1.0"));
        }
    }

    void elips()
    {
        // A width of 20 with no height draws a circle in the box at (10, 10). After the y flip
        // from 842 its centre is (20, 822), its radius is 10, and it starts at its left point (10,
        // 822).
        const QByteArray c = icerik([](zoqPDF &pdf) { pdf.PDFDrawEllipse(10, 10, 20); });
        // No line style set yet: an empty line stands where it goes.
        QVERIFY2(c.startsWith("0 G\r\n\r\n0.57 w\r\n10.00 822.00 m\r\n10.00 827.50 14.50 832.00 20.00 832.00 c\r\n"),
                 c.constData());
        // Four Bezier curves make the circle, with a control offset of 5.50 on the radius of 10
        // (827.50, 14.50). The last curve ends back at the start, and s closes and strokes the
        // path.
        QCOMPARE(c.count(" c\r\n"), 4);
        QVERIFY(c.contains("10.00 822.00 c\r\ns\r\n"));
        PDF_SAGLAM(m_son);
    }

    // Draws a filled red rectangle, then checks the colour and width lines before the path, the
    // position left after drawing, and the rendered pixels.
    void dikdortgen()
    {
        zoqPDF *gorulen = nullptr;
        QString yaziRengi;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            gorulen = &pdf;
            pdf.PDFSetDrawMode(1);
            pdf.PDFSetDrawColor(QStringLiteral("#FF0000"));
            pdf.PDFSetLineWidth(2);
            pdf.PDFDrawRectangle(100, 100, 50, 40);
            yaziRengi = pdf.PDFGetTextColor();
            // After a rectangle, the position is its left edge and its lower edge measured from
            // the page top: y 100 + height 40 = 140.
            QCOMPARE(pdf.PDFGetX(), qint16(100));
            QCOMPARE(pdf.PDFGetY(), qint16(140));
        });
        // The text colour reads as white once the rectangle is drawn, even though only the draw
        // colour was set.
        QCOMPARE(yaziRengi, QStringLiteral("1.000 1.000 1.000 rg"));
        // Colour and line width before the path they paint.
        QVERIFY2(c.contains("%DEBUT_RECT/%\r\n1.000 0.000 0.000 rg\r\n\r\n2.00 w\r\n100.00 742.00 50.00 -40.00 re f\r\n"
                            "%FIN_RECT/%"),
                 c.constData());
        PDF_SAGLAM(m_son);
        // (125, 120) lies inside the rectangle, which spans x 100 to 150 and y 100 to 140. (90,
        // 120) lies just left of it.
        const QImage img = sayfaResmi(m_son, 1, m_dizin.filePath(QStringLiteral("dikdortgen")));
        QCOMPARE(img.pixelColor(125, 120), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(90, 120), QColor(255, 255, 255));
    }

    // Draw modes: 0 closes and strokes (s), 1 fills (f), 2 fills and strokes (B). Each row gives
    // the colour lines written, the rectangle operator and the polygon's closing operator. Mode 5
    // behaves as mode 0.
    void cizimKipleri_data()
    {
        QTest::addColumn<int>("kip");
        QTest::addColumn<QByteArray>("renkler");
        QTest::addColumn<QByteArray>("dikdortgen");
        QTest::addColumn<QByteArray>("cokgen");
        QTest::newRow("cizgi") << 0 << QByteArray("0 G\r\n") << QByteArray("re s") << QByteArray("s");
        QTest::newRow("dolgu") << 1 << QByteArray("0.000 0.000 1.000 rg\r\n") << QByteArray("re f") << QByteArray("h f");
        QTest::newRow("ikisi") << 2 << QByteArray("0.000 0.000 1.000 rg\r\n0 G\r\n") << QByteArray("re B") << QByteArray("B");
        QTest::newRow("yanlis") << 5 << QByteArray("0 G\r\n") << QByteArray("re s") << QByteArray("s");
    }
    void cizimKipleri()
    {
        QFETCH(int, kip);
        QFETCH(QByteArray, renkler);
        QFETCH(QByteArray, dikdortgen);
        QFETCH(QByteArray, cokgen);
        test::KayitliEtkilesim e;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            // 0xFF0000 is blue here, which is why the fill rows expect 0.000 0.000 1.000 rg.
            pdf.PDFSetDrawColor(0xFF0000);
            pdf.PDFSetDrawMode(kip);
            pdf.PDFDrawRectangle(10, 10, 20, 20);
            pdf.PDFDrawPolygon({0, 0, 10, 0, 10, 10});
        });
        // For the rectangle, the colour lines come after its start marker; for the polygon, they
        // come before it.
        QVERIFY2(c.contains("%DEBUT_RECT/%\r\n" + renkler), c.constData());
        QVERIFY(c.contains(" " + dikdortgen + "\r\n"));
        QVERIFY(c.contains(renkler + "%DEBUT_POLY/%\r\n"));
        // The polygon's last l returns to the first corner (0, 0), which becomes 0.00 842.00 after
        // the y flip.
        QVERIFY(c.contains("0.00 842.00 l\r\n" + cokgen + "\r\n%FIN_POLY/%"));
        PDF_SAGLAM(m_son);
        // The invalid mode is reported only when something is drawn: the first dialog's title
        // names the rectangle call, not PDFSetDrawMode.
        if (kip == 5) {
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Draw Mode set incorrectly : 5.\r\nDraw mode set to normal")});
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Object Rectangle - zoqPDF 1.0"));
        }
    }

    void cokgen()
    {
        const QByteArray c = icerik([](zoqPDF &pdf) {
            pdf.PDFDrawPolygon({0, 0, 10, 0, 10, 10});
            pdf.PDFDrawPolygon({5});             // no corner: nothing
            pdf.PDFDrawPolygon({1, 1, 2, 2, 3}); // the odd value is left out
        });
        // Only the first polygon's block is counted: one move, two corners as l lines, and a
        // closing l back to (0, 0).
        const QByteArray ilk = c.left(c.indexOf("%FIN_POLY/%"));
        QCOMPARE(ilk.count(" m\r\n"), 1);
        QCOMPARE(ilk.count(" l\r\n"), 3);
        QVERIFY(ilk.contains("0.00 842.00 m\r\n10.00 842.00 l\r\n10.00 832.00 l\r\n0.00 842.00 l\r\ns\r\n"));
        // Only two blocks are written. The one-value call writes none, and the five-value call
        // draws (1, 1) to (2, 2) with the 3 dropped.
        QCOMPARE(c.count("%DEBUT_POLY/%"), 2);
        PDF_SAGLAM(m_son);
    }

    // Covers free, horizontal and vertical lines: the position after each, the draw colour after
    // each, and the green horizontal line on the rendered page.
    void cizgiler()
    {
        QString dolguYatay, dolguSerbest;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            pdf.PDFSetLineColor(QStringLiteral("#00FF00"));
            pdf.PDFSetDrawColor(0xFF0000);
            pdf.PDFDrawLine(10, 20, 5, 30);
            dolguSerbest = pdf.PDFGetDrawColor();
            QCOMPARE(pdf.PDFGetX(), qint16(10));
            QCOMPARE(pdf.PDFGetY(), qint16(30));
            pdf.PDFDrawLineHor(10, 50, 100);
            dolguYatay = pdf.PDFGetDrawColor();
            QCOMPARE(pdf.PDFGetX(), qint16(110));
            pdf.PDFDrawLineVer(10, 50, 100);
            QCOMPARE(pdf.PDFGetY(), qint16(150));
        });
        // Set as the integer 0xFF0000, the draw colour reads blue and PDFDrawLine leaves it
        // unchanged.
        QCOMPARE(dolguSerbest, QStringLiteral("0.000 0.000 1.000 rg"));
        // After PDFDrawLineHor, the draw colour reads as the line colour, green.
        QCOMPARE(dolguYatay, QStringLiteral("0.000 1.000 0.000 rg"));
        // The horizontal line from x 10 with length 100 at y 50 becomes 10.00 792.00 to 110.00
        // 792.00 (842 - 50). The empty line stands for the line style that was never set.
        QVERIFY2(c.contains("%DEBUT_LNH/%\r\n\r\n0.000 1.000 0.000 RG\r\n0.57 w\r\n10.00 792.00 m\r\n110.00 792.00 l\r\nS\r\n"
                            "%FIN_LNH/%"),
                 c.constData());
        // The vertical line from the same start runs down the page: 792 - 100 = 692.
        QVERIFY(c.contains("10.00 792.00 m\r\n10.00 692.00 l\r\nS\r\n%FIN_LNV/%"));
        PDF_SAGLAM(m_son);
        const QImage img = sayfaResmi(m_son, 1, m_dizin.filePath(QStringLiteral("cizgi")));
        // (60, 50) lies on the horizontal line. A green channel of 255 with little red shows the
        // line colour, not the draw colour.
        QCOMPARE(img.pixelColor(60, 50).green(), 255);
        QVERIFY(img.pixelColor(60, 50).red() < 100);
    }
};

QTEST_MAIN(TstPdfCizim)
#include "tst_pdf_cizim.moc"
