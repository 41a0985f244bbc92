// JPEG images: the file-name test, the marker reader and its refusals, sizes, colour
// spaces and page order (read back with pdfimages), data embedded byte for byte.

#include "pdfaraclari.h"

#include "support/testortami.h"

#include <QTemporaryDir>

using namespace kvz;
using namespace pdftest;

namespace {

// Shared by the missing file, the 249-byte file, a zero height and two colour components.
const QString kisaMesaj = QStringLiteral("File Image is non JPEG\r\nCannot add image to PDF file.");
// Shared by refusals met while walking the markers: no SOI, bytes after EOI, no frame marker, and
// a segment running past the end.
const QString isaretMesaji = QStringLiteral("Invalid JPEG marker\r\nCannot add iamge to PDF file.");
// Used for a name whose extension is not accepted, upper-case JPG and png alike.
const QString bicimMesaji = QStringLiteral(
    "Image format not supported.\r\nOnly JPEG images are supported.\r\nImpossible to include image in PDF file.");

// One line of pdfimages -list: page, width, height, colour space and encoding.
struct ResimSatiri {
    int sayfa, genislik, yukseklik;
    QString renk, kodlama;
};

QList<ResimSatiri> resimListesi(const QString &yol)
{
    const Sonuc s = calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), yol});
    QList<ResimSatiri> l;
    const QStringList satirlar = QString::fromUtf8(s.cikti).split(u'\n', Qt::SkipEmptyParts);
    // The first two lines are the header and its rule, so data starts at index 2.
    for (int i = 2; i < satirlar.size(); ++i) {
        const QStringList a = satirlar[i].simplified().split(u' ');
        // Lines with fewer than nine fields are skipped. Fields 3, 4, 5 and 8 are width, height,
        // colour and encoding.
        if (a.size() > 8)
            l << ResimSatiri{a[0].toInt(), a[3].toInt(), a[4].toInt(), a[5], a[8]};
    }
    return l;
}

// Returns the offset of the first FF C0 (the baseline SOF0 frame marker) from byte 2, past the
// SOI, or -1 if none. The edits below use the SOF0 layout: height at +5 and +6, component count at
// +9.
qsizetype cerceveKonumu(const QByteArray &b)
{
    for (qsizetype p = 2; p + 1 < b.size(); ++p)
        if (uchar(b[p]) == 0xFF && uchar(b[p + 1]) == 0xC0)
            return p;
    return -1;
}

} // namespace

class TstPdfResim : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;
    QString yol(const QString &ad) const { return m_dizin.filePath(ad); }

    // Writes b under ad in the temporary folder and returns the path whether or not the write
    // succeeded.
    QString yaz(const QString &ad, const QByteArray &b)
    {
        QFile f(yol(ad));
        if (f.open(QIODevice::WriteOnly))
            f.write(b);
        return yol(ad);
    }

private slots:
    // Every row uses one 120 x 80 JPEG, either copied under a new name or edited at a known
    // offset. The expected text is the refusal message, empty for an accepted image.
    void adlarVeRetler_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("mesaj"); // empty: accepted
        const QByteArray jpeg = oku(jpegYap(yol(QStringLiteral("kaynak.jpg")), 120, 80, true));
        const qsizetype c = cerceveKonumu(jpeg);
        QVERIFY(c > 0);
        // Pins the layout the offsets rely on: APP0 right after SOI with JFIF at 6, so the JFIF
        // units byte sits at 13 and the APP0 length at 4 and 5.
        QVERIFY(uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0 && jpeg.mid(6, 4) == "JFIF");

        QTest::newRow("jpeg") << yaz(QStringLiteral("tarama.jpeg"), jpeg) << "";
        QTest::newRow("jpg") << yaz(QStringLiteral("tarama.jpg"), jpeg) << "";
        // A name ending in jpg with no dot before it is still accepted, while upper-case JPG below
        // is refused, so the extension check is case-sensitive.
        QTest::newRow("noktasiz ek") << yaz(QStringLiteral("1.pcjpg"), jpeg) << "";
        QTest::newRow("buyuk harf") << yaz(QStringLiteral("tarama.JPG"), jpeg) << bicimMesaji;
        QTest::newRow("png") << yaz(QStringLiteral("tarama.png"), jpeg) << bicimMesaji;
        const QString noktasiz = yaz(QStringLiteral("tarama"), jpeg);
        // The message carries the full path.
        QTest::newRow("eksiz") << noktasiz
                               << QStringLiteral("File %1 does not have an extension\r\nInvalid filename specified.").arg(noktasiz);
        QTest::newRow("yok") << yol(QStringLiteral("yok.jpg")) << kisaMesaj;
        // 247 bytes of the head plus EOI make a 249-byte file. It still ends with FF D9 but is
        // refused with the short message.
        QTest::newRow("249 bayt") << yaz(QStringLiteral("kisa.jpg"), jpeg.left(247) + "\xFF\xD9") << kisaMesaj;
        // Two zero bytes after EOI mean the file no longer ends with FF D9.
        QTest::newRow("sonda fazla bayt") << yaz(QStringLiteral("fazla.jpg"), jpeg + QByteArray(2, '\0')) << isaretMesaji;
        QTest::newRow("soi yok") << yaz(QStringLiteral("soi.jpg"), QByteArray(2, '\0') + jpeg.mid(2)) << isaretMesaji;

        QByteArray b = jpeg;
        // JFIF units byte set to 3, while the message lists 0, 1 and 2 as valid.
        b[13] = 3;
        QTest::newRow("jfif birimi 3") << yaz(QStringLiteral("birim.jpg"), b)
                                       << QStringLiteral("Invalid image resolution3Valid resolution is: 0, 1, 2.\r\n"
                                                         "Cannot add image to PDF file.");
        b = jpeg;
        // FF C0 becomes FF EF, an application marker, so no frame header is found.
        b[c + 1] = char(0xEF);
        QTest::newRow("cerceve yok") << yaz(QStringLiteral("cercevesiz.jpg"), b) << isaretMesaji;
        b = jpeg;
        // Both height bytes are zeroed.
        b[c + 5] = 0;
        b[c + 6] = 0;
        QTest::newRow("sifir yukseklik") << yaz(QStringLiteral("sifir.jpg"), b) << kisaMesaj;
        b = jpeg;
        // A component count of 2 is refused.
        b[c + 9] = 2;
        QTest::newRow("iki bilesen") << yaz(QStringLiteral("iki.jpg"), b) << kisaMesaj;
        b = jpeg;
        // An APP0 length of FFFF sends the next marker past the end of the file.
        b[4] = char(0xFF);
        b[5] = char(0xFF);
        QTest::newRow("dosya disina tasan kesim") << yaz(QStringLiteral("tasan.jpg"), b) << isaretMesaji;
        // Fill bytes before a marker are skipped and the marker still read.
        b = jpeg;
        b.insert(c, QByteArray(3, char(0xFF)));
        QTest::newRow("dolgu baytlari") << yaz(QStringLiteral("dolgu.jpg"), b) << "";
    }
    void adlarVeRetler()
    {
        QFETCH(QString, ad);
        QFETCH(QString, mesaj);
        test::KayitliEtkilesim e;
        zoqPDF pdf;
        // Each refused name raises the same message twice, once for the width call and once for
        // the height call, both as error dialogs.
        const double g = pdf.PDFImageWidth(ad);
        const double y = pdf.PDFImageHeight(ad);
        if (mesaj.isEmpty()) {
            QVERIFY(e.sorular.isEmpty());
            QCOMPARE(g, 120.0);
            QCOMPARE(y, 80.0);
        } else {
            QCOMPARE(g, 0.0);
            QCOMPARE(y, 0.0);
            QCOMPARE(e.metinler(), (QStringList{mesaj, mesaj}));
            QVERIFY(e.sorular[0].baslik.endsWith(QStringLiteral(" - zoqPDF 1.0")));
            QCOMPARE(e.sorular[0].simge, Simge::Hata);
        }

        // A refused image leaves the page as it was and the document sound.
        const QString pdfYolu = yol(QStringLiteral("ret-%1.pdf").arg(QTest::currentDataTag()));
        // The same object then writes a document. Calling PDFImage with a refused name must add no
        // image, which pdfimages confirms, and the file must stay sound.
        hazirla(pdf, pdfYolu);
        pdf.PDFBeginDoc();
        pdf.PDFImage(ad, 0, 0, 100, 100);
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
        PDF_SAGLAM(pdfYolu);
        QCOMPARE(resimListesi(pdfYolu).size(), mesaj.isEmpty() ? 1 : 0);
    }

    void ilerlemeliJpeg()
    {
        jpegYap(yol(QStringLiteral("ilerlemeli.jpg")), 300, 200, false, {QStringLiteral("-interlace"), QStringLiteral("JPEG")});
        const QByteArray b = oku(yol(QStringLiteral("ilerlemeli.jpg")));
        // FF C2 is the progressive frame marker, and the size is still read from it.
        QVERIFY(b.contains("\xFF\xC2"));
        zoqPDF pdf;
        QCOMPARE(pdf.PDFImageWidth(yol(QStringLiteral("ilerlemeli.jpg"))), 300.0);
        QCOMPARE(pdf.PDFImageHeight(yol(QStringLiteral("ilerlemeli.jpg"))), 200.0);
    }

    void olculer_data()
    {
        QTest::addColumn<int>("birim");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<QByteArray>("satir");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Unit 2 has 28.35 points per unit. With no size given, the pixel counts become points,
        // 1654 x 2339, and the position is 28.35 + 1654 = 1682.35 and 56.69 + 2339 = 2395.69,
        // rounded to 1682 and 2396.
        QTest::newRow("piksel nokta olur") << 2 << 1654 << 2339 << 0.0 << 0.0
                                           << QByteArray("1654.00 0 0 2339.00 28.35 -1553.80 cm /ImgJPEG1 Do Q")
                                           << 1682 << 2396;
        // A width of 10 units is 283.46 points, and the height follows the 2:1 pixels at 141.73.
        // The position is 28.35 + 283.46 = 311.81 and 56.69 + 141.73 = 198.42, rounded to 312 and
        // 198.
        QTest::newRow("genislikten yukseklik") << 2 << 200 << 100 << 10.0 << 0.0
                                               << QByteArray("283.46 0 0 141.73 28.35 643.46 cm /ImgJPEG1 Do Q")
                                               << 312 << 198;
        // In points, a height of 50 gives a width of 100 from the 2:1 pixels. The y of 788.89 fits
        // a page height of 841.89: 841.89 - 3 - 50.
        QTest::newRow("yukseklikten genislik") << 0 << 200 << 100 << 0.0 << 50.0
                                               << QByteArray("100.00 0 0 50.00 1.00 788.89 cm /ImgJPEG1 Do Q")
                                               << 101 << 53;
        // A page-sized image at (1, 3) is placed at 841.89 - 3 - 842 = -3.11, and the position
        // becomes (596, 845).
        QTest::newRow("arsiv sayfasi") << 0 << 300 << 420 << 595.0 << 842.0
                                       << QByteArray("595.00 0 0 842.00 1.00 -3.11 cm /ImgJPEG1 Do Q") << 596 << 845;
    }
    void olculer()
    {
        QFETCH(int, birim);
        QFETCH(int, px);
        QFETCH(int, py);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(QByteArray, satir);
        QFETCH(int, x);
        QFETCH(int, y);
        const QString resim = jpegYap(yol(QStringLiteral("olcu.jpg")), px, py);
        const QString pdfYolu = yol(QStringLiteral("olcu-%1.pdf").arg(QTest::currentDataTag()));
        zoqPDF pdf;
        hazirla(pdf, pdfYolu);
        pdf.PDFSetUnit(birim);
        pdf.PDFBeginDoc();
        // With unit 0 the image starts 3 down, otherwise 2; 3 + 50 gives the 53 of the points row.
        const double X = 1, Y = birim == 0 ? 3 : 2;
        pdf.PDFImage(resim, X, Y, w, h);
        // The position is the bottom-right corner of the image's box, in points.
        QCOMPARE(pdf.PDFGetX(), qint16(x));
        QCOMPARE(pdf.PDFGetY(), qint16(y));
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
        PDF_SAGLAM(pdfYolu);
        // Reads the content of object 2 as the page's stream.
        const QByteArray c = akis(nesneler(oku(pdfYolu)).value(2));
        // The placement line follows a q directly. It scales by width and height, moves to the
        // lower-left corner, paints the image, and Q restores the state.
        QVERIFY2(c.contains("q\r\n" + satir + "\r\n"), c.constData());
    }

    void renkUzaylari()
    {
        const QString gri = jpegYap(yol(QStringLiteral("gri.jpg")), 160, 120, true);
        const QString rgb = jpegYap(yol(QStringLiteral("rgb.jpg")), 170, 130);
        const QString cmyk = yol(QStringLiteral("cmyk.jpg"));
        // The CMYK fixture is made with the convert command, and the test stops if it fails or
        // writes nothing.
        const Sonuc s = calistir(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("180x140"),
                                                             QStringLiteral("gradient:red-blue"), QStringLiteral("-colorspace"),
                                                             QStringLiteral("CMYK"), QStringLiteral("-quality"),
                                                             QStringLiteral("90"), cmyk});
        QVERIFY2(s.kod == 0 && QFile::exists(cmyk), s.hata.constData());

        const QString pdfYolu = yol(QStringLiteral("renk.pdf"));
        zoqPDF pdf;
        hazirla(pdf, pdfYolu);
        pdf.PDFBeginDoc();
        const QStringList dosyalar{gri, rgb, cmyk};
        // One image per page: from the second image on, the page is ended and a new one begun
        // before drawing.
        for (int i = 0; i < dosyalar.size(); ++i) {
            if (i) {
                pdf.PDFEndPage();
                pdf.PDFNewPage();
            }
            // Width 300 with height 0, so each height follows its image's proportions.
            pdf.PDFImage(dosyalar[i], 0, 0, 300, 0);
        }
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
        PDF_SAGLAM(pdfYolu);
        const QList<ResimSatiri> l = resimListesi(pdfYolu);
        QCOMPARE(l.size(), 3);
        // pdfimages must report each image on its own page, at its pixel size, in its file's
        // colour space, as JPEG data.
        const std::tuple<int, int, int, const char *> beklenen[] = {
            {1, 160, 120, "gray"}, {2, 170, 130, "rgb"}, {3, 180, 140, "cmyk"}};
        for (int i = 0; i < 3; ++i) {
            const auto &[sayfa, g, y, renk] = beklenen[i];
            QCOMPARE(l[i].sayfa, sayfa);
            QCOMPARE(l[i].genislik, g);
            QCOMPARE(l[i].yukseklik, y);
            QCOMPARE(l[i].renk, QString::fromLatin1(renk));
            QCOMPARE(l[i].kodlama, QStringLiteral("jpeg"));
        }
        const QByteArray dosya = oku(pdfYolu);
        QVERIFY(dosya.contains("/ColorSpace /DeviceGray\r\n/BitsPerComponent 8\r\n"));
        QVERIFY(dosya.contains("/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n"));
        QVERIFY(dosya.contains("/ColorSpace /DeviceCMYK\r\n"));
        // Image resources are numbered in the order they are added, so the third is ImgJPEG3.
        QVERIFY(dosya.contains("/ImgJPEG3 Do Q"));
        QVERIFY(dosya.contains("/Name /ImgJPEG3>>\r\nstream\r\n"));
    }

    // A CMYK JPEG as Adobe's writers and ImageMagick store it, inverted and marked by an
    // Adobe segment, is shown in its own colours, not as a negative; an RGB JPEG gets no
    // decode array.
    void cmykRenkleri()
    {
        const QString cmyk = jpegYap(yol(QStringLiteral("ters.jpg")), 200, 100, false,
                                     {QStringLiteral("-colorspace"), QStringLiteral("CMYK")});
        const QByteArray jpeg = oku(cmyk);
        // The fixture must carry an APP14 segment (FF EE) with the checked tag. Without it, the
        // inverted-data case is not exercised.
        QVERIFY2(jpeg.contains(QByteArray("\xFF\xEE", 2)) && jpeg.contains("Adobe"), "no Adobe segment");
        const QString rgb = jpegYap(yol(QStringLiteral("duz.jpg")), 200, 100);
        const QString pdfYolu = yol(QStringLiteral("cmyk.pdf"));
        belgeYaz(pdfYolu, [&](zoqPDF &pdf) {
            pdf.PDFOrientation(1);
            pdf.PDFImage(cmyk, 0, 0, 200, 100);
            pdf.PDFImage(rgb, 0, 100, 200, 100);
        });
        PDF_SAGLAM(pdfYolu);
        const QByteArray dosya = oku(pdfYolu);
        // Exactly one Decode array appears in the file: the inverted CMYK image gets 1 0 for each
        // of its four channels, and the RGB image gets none.
        QCOMPARE(dosya.count("/Decode [1 0 1 0 1 0 1 0]"), 1);
        QVERIFY(dosya.contains("/ColorSpace /DeviceCMYK\r\n/BitsPerComponent 8\r\n/Decode [1 0 1 0 1 0 1 0]\r\n"));
        const QImage img = sayfaResmi(pdfYolu, 1, yol(QStringLiteral("cmyk")));
        QVERIFY(!img.isNull());
        // The fixture: red top-left quarter, blue bottom-right, white elsewhere; both images.
        for (int ust : {0, 100}) {
            const QColor kirmizi = img.pixelColor(40, ust + 20), mavi = img.pixelColor(160, ust + 80),
                         beyaz = img.pixelColor(160, ust + 20);
            // Margins stand in for exact values to allow for JPEG and rendering drift. A negative
            // image would fail, since its red would come out low.
            QVERIFY2(kirmizi.red() > kirmizi.green() + 60 && kirmizi.red() > kirmizi.blue() + 60,
                     qPrintable(kirmizi.name()));
            QVERIFY2(mavi.blue() > mavi.red() + 50 && mavi.blue() > mavi.green() + 50, qPrintable(mavi.name()));
            QVERIFY2(beyaz.lightness() > 220, qPrintable(beyaz.name()));
        }
    }

    // The archive's export: A4 pages in points, one page image each, the name cleared
    // before the end; the data goes in unchanged and the pages keep their order.
    void arsivDisaAktarimi()
    {
        const QString pdfYolu = yol(QStringLiteral("arsiv.pdf"));
        // Distinct page colours and widths of 400, 401 and 402 let the checks tell each page from
        // the others.
        const QColor renkler[] = {QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 200)};
        QStringList sayfalar;
        for (int i = 0; i < 3; ++i) {
            sayfalar << yol(QStringLiteral("%1.pc.jpg").arg(i + 1));
            jpegYap(sayfalar.last(), 400 + i, 560, false, {}, renkler[i].name());
            QVERIFY(QFile::exists(sayfalar.last()));
        }
        zoqPDF pdf;
        pdf.PDFTitle(QStringLiteral("Kvz Digital Evrak"));
        pdf.PDFFileName(pdfYolu);
        pdf.PDFLoadAfm(yaziKlasoru());
        pdf.PDFSetLayoutMode(3);
        pdf.PDFFormatPage(0);
        pdf.PDFOrientation(1);
        pdf.PDFSetUnit(0);
        pdf.PDFUseOutlines(true);
        pdf.PDFView(false);
        pdf.PDFBeginDoc();
        pdf.PDFSetFont(0, 15, 2);
        // White fill and white text for a two-space cell at (1, 1), 1 x 1 in size.
        pdf.PDFSetDrawColor(QVariantList{255, 255, 255});
        pdf.PDFSetTextColor(QVariantList{255, 255, 255});
        pdf.PDFSetAlignement(0);
        pdf.PDFSetBorder(1);
        pdf.PDFSetFill(true);
        pdf.PDFCell(QStringLiteral("  "), 1, 1, 1, 1, QString());
        for (int i = 0; i < sayfalar.size(); ++i) {
            // Each image fills the full 595 x 842 page from (0, 0). A new page is begun only
            // between images, so no blank page follows the last one.
            pdf.PDFImage(sayfalar[i], 0, 0, 595, 842, QString());
            pdf.PDFEndPage();
            if (i != sayfalar.size() - 1)
                pdf.PDFNewPage();
        }
        // The file name is cleared before PDFEndDoc, yet the checks below still read the file at
        // pdfYolu.
        pdf.PDFFileName(QString());
        pdf.PDFEndDoc();
        PDF_SAGLAM(pdfYolu);

        const QString info = pdfinfo({pdfYolu});
        QVERIFY(info.contains(QStringLiteral("Pages:           3")));
        QVERIFY(info.contains(QStringLiteral("Page size:       595 x 842 pts")));
        QVERIFY(info.contains(QStringLiteral("Title:           Kvz Digital Evrak")));
        const QList<ResimSatiri> l = resimListesi(pdfYolu);
        QCOMPARE(l.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(l[i].sayfa, i + 1);
            QCOMPARE(l[i].genislik, 400 + i);
        }
        // Rendered, each page shows its own picture over the whole page.
        for (int i = 0; i < 3; ++i) {
            const QImage img = sayfaResmi(pdfYolu, i + 1, yol(QStringLiteral("arsiv-%1").arg(i)));
            // The rendered size equals the page in points, so (300, 400) lies near the centre of
            // each page.
            QCOMPARE(img.size(), QSize(595, 842));
            const QColor c = img.pixelColor(300, 400);
            // Each channel must be within 12 of the page's colour, allowing for JPEG loss.
            QVERIFY2(qAbs(c.red() - renkler[i].red()) < 12 && qAbs(c.green() - renkler[i].green()) < 12
                         && qAbs(c.blue() - renkler[i].blue()) < 12,
                     qPrintable(c.name()));
        }
        // The embedded data are the files' bytes.
        calistir(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdfYolu, yol(QStringLiteral("cikan"))});
        // pdfimages -j names the extracted files cikan-000.jpg, cikan-001.jpg and so on, padding
        // the index to three digits. Each must equal its source file byte for byte.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(oku(yol(QStringLiteral("cikan-%1.jpg").arg(i, 3, 10, QLatin1Char('0')))), oku(sayfalar[i]));
    }
};

QTEST_MAIN(TstPdfResim)
#include "tst_pdf_resim.moc"
