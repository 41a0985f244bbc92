// The writer's set-up (units, page formats, margins, options, messages) and the file it
// assembles: object numbering, offsets, lengths, catalog, errors of the calling order.

#include "pdfaraclari.h"

#include "session/ayarlar.h"
#include "support/testortami.h"

#include <QTemporaryDir>

using namespace kvz;
using namespace pdftest;

// Qt Test case for the writer's settings and the file layout it produces. Documents are built
// directly on zoqPDF through belge(), so settings can be applied before PDFBeginDoc.
class TstPdfBelge : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;
    // Every file goes into the test's temporary folder.
    QString yol(const QString &ad) const { return m_dizin.filePath(ad); }

    // A document of `sayfa` empty pages, with whatever `ayar` sets first.
    QByteArray belge(const QString &ad, int sayfa, const std::function<void(zoqPDF &)> &ayar = {})
    {
        zoqPDF pdf;
        // hazirla() prepares the writer with the target path before any settings are applied.
        hazirla(pdf, yol(ad));
        // Settings run before PDFBeginDoc, because some of them, such as the file name, are
        // refused once a document is open.
        if (ayar)
            ayar(pdf);
        pdf.PDFBeginDoc();
        // PDFBeginDoc already opens page 1, so only later pages need PDFNewPage. Every page is
        // ended before the next begins and before PDFEndDoc.
        for (int i = 0; i < sayfa; ++i) {
            if (i)
                pdf.PDFNewPage();
            pdf.PDFEndPage();
        }
        pdf.PDFEndDoc();
        return oku(yol(ad));
    }

private slots:
    void yeniNesne()
    {
        test::KayitliEtkilesim e;
        zoqPDF pdf;
        // A new writer defaults to centimetres, 1 cm page margins and a 3-point cell margin on an
        // A4 page.
        QCOMPARE(pdf.PDFGetUnit(), QStringLiteral("cm"));
        QCOMPARE(pdf.PDFGetLeftMargin(), 1.0);
        QCOMPARE(pdf.PDFGetTopMargin(), 1.0);
        QCOMPARE(pdf.PDFGetRightMargin(), 1.0);
        QCOMPARE(pdf.PDFGetBottomMargin(), 1.0);
        QCOMPARE(pdf.PDFGetCellMargin(), 3.0);
        QCOMPARE(pdf.PDFGetPageWidth(), 595.28);
        QCOMPARE(pdf.PDFGetPageHeight(), 841.89);
        QCOMPARE(pdf.PDFGetX(), qint16(1));
        QCOMPARE(pdf.PDFGetY(), qint16(1));
        // Before any document exists, the page number is 0 and the page count is -1.
        QCOMPARE(pdf.PDFPageNumber(), qint16(0));
        QCOMPARE(pdf.PDFNbPage(), qint16(-1));
        // An invalid QVariant means zoom and layout are unset, which leaves the catalog defaults.
        QVERIFY(!pdf.PDFGetZoomMode().isValid());
        QVERIFY(!pdf.PDFGetLayoutMode().isValid());
        // The font list comes from "Fonts" in the program folder.
        QCOMPARE(pdf.afmKlasoru(), QDir(programKlasoru()).filePath(QStringLiteral("Fonts")));
        // 14 is the size of the standard font list found in Fonts.
        QCOMPARE(pdf.yaziTipleri().size(), 14);
        // Building the writer asks the user nothing.
        QVERIFY(e.sorular.isEmpty());
    }

    void programKlasorundekiYazilar()
    {
        // A program folder named by KALVERA_HOME finds its own Fonts folder.
        test::ProgramKlasoru klasor;
        // A symbolic link lets the empty program folder reach the real font folder.
        QVERIFY(QFile::link(yaziKlasoru(), klasor.dosya(QStringLiteral("Fonts"))));
        zoqPDF pdf;
        QCOMPARE(pdf.afmKlasoru(), klasor.dosya(QStringLiteral("Fonts")));
        QCOMPARE(pdf.yaziTipleri().size(), 14);
    }

    // Units 0, 1 and 2 are points, millimetres and centimetres. Any other value falls back to
    // centimetres with an error message.
    void birimler_data()
    {
        QTest::addColumn<int>("birim");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("nokta") << 0 << "pt" << "";
        QTest::newRow("milimetre") << 1 << "mm" << "";
        QTest::newRow("santimetre") << 2 << "cm" << "";
        QTest::newRow("yanlis") << 7 << "cm" << "Incorrect Unit of Measure : 7.\r\nUsing centimeter ";
    }
    void birimler()
    {
        QFETCH(int, birim);
        QFETCH(QString, ad);
        QFETCH(QString, mesaj);
        test::KayitliEtkilesim e;
        zoqPDF pdf;
        // Setting points first makes the fallback to centimetres visible as a change, not just the
        // default left in place.
        pdf.PDFSetUnit(0);
        pdf.PDFSetUnit(birim);
        QCOMPARE(pdf.PDFGetUnit(), ad);
        if (mesaj.isEmpty()) {
            QVERIFY(e.sorular.isEmpty());
        } else {
            // Exactly one message, with its title and an error icon.
            QCOMPARE(e.sorular.size(), 1);
            QCOMPARE(e.sorular[0].metin, mesaj);
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Error in measurement unit - zoqPDF 1.0"));
            QCOMPARE(e.sorular[0].simge, Simge::Hata);
        }
    }

    // Formats 0 to 4 are A4, A3, A5, Letter and Legal. A two-number list gives a custom size.
    // Orientation 0 is landscape and 1 portrait, both with sides rounded to whole points.
    void sayfaBicimleri_data()
    {
        QTest::addColumn<QVariant>("bicim");
        QTest::addColumn<int>("yon"); // -1: none
        QTest::addColumn<double>("genislik");
        QTest::addColumn<double>("yukseklik");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("pdfinfo");
        QTest::newRow("A4") << QVariant(0) << -1 << 595.28 << 841.89 << "" << "595.28 x 841.89 pts (A4)";
        QTest::newRow("A3") << QVariant(1) << -1 << 841.89 << 1190.55 << "" << "841.89 x 1190.55 pts (A3)";
        QTest::newRow("A5") << QVariant(2) << -1 << 420.94 << 595.28 << "" << "420.94 x 595.28 pts (A5)";
        QTest::newRow("Letter") << QVariant(3) << -1 << 612.0 << 792.0 << "" << "612 x 792 pts (letter)";
        QTest::newRow("Legal") << QVariant(4) << -1 << 612.0 << 1008.0 << "" << "612 x 1008 pts";
        QTest::newRow("A4 yatay") << QVariant(0) << 0 << 842.0 << 595.0 << "" << "842 x 595 pts";
        QTest::newRow("A4 dikey") << QVariant(0) << 1 << 595.0 << 842.0 << "" << "595 x 842 pts";
        QTest::newRow("yanlis yon") << QVariant(0) << 5 << 595.0 << 842.0
                                    << "Orientation set incorrectly: 5.\r\nOrientation set to portrait."
                                    << "595 x 842 pts";
        QTest::newRow("olculer") << QVariant::fromValue(QList<double>{300.5, 400.25}) << -1 << 300.5 << 400.25 << ""
                                 << "300.5 x 400.25 pts";
        QTest::newRow("yanlis bicim") << QVariant(9) << -1 << 595.28 << 841.89
                                      << "Format page set incorrectly : 9.\r\nFormat page set to A4."
                                      << "595.28 x 841.89 pts (A4)";
        // A qint16 1 is refused, although the int 1 selects A3. The page stays A4 and the message
        // carries no final full stop.
        QTest::newRow("16 bit") << QVariant::fromValue(qint16(1)) << -1 << 595.28 << 841.89
                                << "Format page set incorrectly : 1.\r\nFormat page set to A4"
                                << "595.28 x 841.89 pts (A4)";
    }
    void sayfaBicimleri()
    {
        QFETCH(QVariant, bicim);
        QFETCH(int, yon);
        QFETCH(double, genislik);
        QFETCH(double, yukseklik);
        QFETCH(QString, mesaj);
        QFETCH(QString, pdfinfo);
        test::KayitliEtkilesim e;
        const QString ad = yol(QStringLiteral("bicim-%1.pdf").arg(QTest::currentDataTag()));
        belge(QFileInfo(ad).fileName(), 1, [&](zoqPDF &pdf) {
            // The width set here is replaced by the format chosen next, as the size checks
            // confirm.
            pdf.PDFPageWidth(100); // replaced by the format
            pdf.PDFFormatPage(bicim);
            if (yon >= 0)
                pdf.PDFOrientation(yon);
            QCOMPARE(pdf.PDFGetPageWidth(), genislik);
            QCOMPARE(pdf.PDFGetPageHeight(), yukseklik);
        });
        QCOMPARE(e.metinler(), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        PDF_SAGLAM(ad);
        // pdfinfo pads its labels to a fixed column, so the expected size follows the label and
        // its spaces.
        QVERIFY2(pdftest::pdfinfo({ad}).contains(QStringLiteral("Page size:       ") + pdfinfo),
                 qPrintable(pdftest::pdfinfo({ad})));
    }

    void ikiKezYatay()
    {
        zoqPDF pdf;
        pdf.PDFOrientation(0);
        // The test expects 595 by 842 after two landscape calls: the second call swaps the sides
        // back.
        pdf.PDFOrientation(0);
        QCOMPARE(pdf.PDFGetPageWidth(), 595.0);
        QCOMPARE(pdf.PDFGetPageHeight(), 842.0);
    }

    void kenarBosluklari()
    {
        zoqPDF pdf;
        pdf.PDFSetLeftMargin(2.5);
        // Halves go to the even whole number: 2.5 gives 2 and 3.5 gives 4.
        QCOMPARE(pdf.PDFGetLeftMargin(), 2.0);
        pdf.PDFSetLeftMargin(3.5);
        QCOMPARE(pdf.PDFGetLeftMargin(), 4.0);
        pdf.PDFSetCellMargin(-0.5);
        // A negative cell margin is clamped to 0.
        QCOMPARE(pdf.PDFGetCellMargin(), 0.0);
        // With two arguments the right margin copies the left and the bottom copies the top. A
        // third argument sets only the right margin.
        pdf.PDFSetMargins(2, 3);
        QCOMPARE(pdf.PDFGetLeftMargin(), 2.0);
        QCOMPARE(pdf.PDFGetTopMargin(), 3.0);
        QCOMPARE(pdf.PDFGetRightMargin(), 2.0);
        QCOMPARE(pdf.PDFGetBottomMargin(), 3.0);
        pdf.PDFSetMargins(2, 3, 5);
        QCOMPARE(pdf.PDFGetRightMargin(), 5.0);
        QCOMPARE(pdf.PDFGetBottomMargin(), 3.0);
        QCOMPARE(pdf.PDFGetX(), qint16(1)); // the position does not move
        // 40000 lies outside the 16-bit range, so the writer throws instead of storing it.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFSetTopMargin(40000));
    }

    void secenekler()
    {
        test::KayitliEtkilesim e;
        zoqPDF pdf;
        // Layout -1 is replaced by 0 with one message. Zoom -1 is kept and asks nothing, as the
        // message count still being 1 shows.
        pdf.PDFSetLayoutMode(-1);
        QCOMPARE(pdf.PDFGetLayoutMode(), QVariant(0));
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Layout incorrect : -1.\r\nLayout will be set to simple single page.")});
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Layout Mode - zoqPDF 1.0"));
        pdf.PDFSetZoomMode(-1);
        QCOMPARE(pdf.PDFGetZoomMode(), QVariant(-1));
        QCOMPARE(e.sorular.size(), 1);
        pdf.PDFTitle(QStringLiteral("Başlık"));
        pdf.PDFAuthor(QStringLiteral("Yazar"));
        // Title and author are set before PDFInit; afterwards the title reaches the file while the
        // author does not.
        pdf.PDFInit();
        pdf.PDFLoadAfm(yaziKlasoru());
        pdf.PDFFileName(yol(QStringLiteral("init.pdf")));
        pdf.PDFBeginDoc();
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
        const QString info = pdftest::pdfinfo({yol(QStringLiteral("init.pdf"))});
        QVERIFY(info.contains(QStringLiteral("Title:           Başlık")));
        QVERIFY(!info.contains(QStringLiteral("Yazar")));
    }

    // Numbers are written with a dot and a fixed number of decimals, with no grouping and no
    // negative zero. 2.5 with no decimals gives 2.
    void sayiBicimi_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("a4") << 841.89 << 2 << QByteArray("841.89");
        QTest::newRow("yarim") << 0.5 << 3 << QByteArray("0.500");
        QTest::newRow("eksi") << -12.3456 << 2 << QByteArray("-12.35");
        QTest::newRow("gruplama yok") << 1234567.891 << 2 << QByteArray("1234567.89");
        QTest::newRow("eksi sifir") << -0.001 << 2 << QByteArray("0.00");
        QTest::newRow("ondaliksiz") << 2.5 << 0 << QByteArray("2");
    }
    void sayiBicimi()
    {
        QFETCH(double, deger);
        QFETCH(int, n);
        QFETCH(QByteArray, metin);
        // A locale with a decimal comma changes nothing.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(pdf::sayi(deger, n), metin);
        QLocale::setDefault(QLocale::c());
    }

    // duzSayi writes the shortest form with no trailing zeros. Negative zero and values too small
    // to show both print as 0.
    void duzSayi()
    {
        QCOMPARE(pdf::duzSayi(595.28), QByteArray("595.28"));
        QCOMPARE(pdf::duzSayi(842), QByteArray("842"));
        QCOMPARE(pdf::duzSayi(-0.0), QByteArray("0"));
        QCOMPARE(pdf::duzSayi(1e-20), QByteArray("0"));
        QCOMPARE(pdf::duzSayi(821.89), QByteArray("821.89"));
    }

    // One page, no images: 1 info, 2 content, 3 length, 4..3+F fonts, 4+F pages,
    // 5+F resources, 6+F page, 7+F catalog.
    void nesneNumaralari()
    {
        const QByteArray dosya = belge(QStringLiteral("tek.pdf"), 1);
        PDF_SAGLAM(yol(QStringLiteral("tek.pdf")));
        const auto n = nesneler(dosya);
        const int F = 14;
        // With 14 fonts the file holds 21 objects: info, content, length, 14 fonts, pages,
        // resources, page and catalog.
        QCOMPARE(n.size(), 7 + F);
        QVERIFY(n[1].contains("/CreationDate (D:"));
        // The creation date is written as D: followed by exactly 14 digits.
        QVERIFY(QRegularExpression(QStringLiteral("/CreationDate \\(D:\\d{14}\\)")).match(QString::fromLatin1(n[1])).hasMatch());
        QVERIFY(n[1].contains("/Title ()"));
        // The content stream's length is written as a separate object, 3, that follows the stream.
        QVERIFY(n[2].startsWith("2 0 obj\r\n<< /Length 3 0 R\r\n >>\r\nstream\r\n"));
        QCOMPARE(n[3], QByteArray("3 0 obj\r\n0\r\nendobj"));
        for (int f = 1; f <= F; ++f)
            QVERIFY(n[3 + f].contains("/Type /Font"));
        QVERIFY(n[4].contains("/Name /F1"));
        QVERIFY(n[4 + F].contains("/Type /Pages"));
        // The Kids list names the single page, object 6+F = 20.
        QVERIFY(n[4 + F].contains("/Kids [\r\n" + QByteArray::number(6 + F) + " 0 R\r\n]"));
        QVERIFY(n[5 + F].contains("/ProcSet"));
        QVERIFY(n[6 + F].contains("/Type /Page\r\n/Parent " + QByteArray::number(4 + F) + " 0 R"));
        QVERIFY(n[6 + F].contains("/MediaBox [ 0 0 595.28 841.89]"));
        // Without a zoom setting the catalog opens page 1 fitted to the window.
        QVERIFY(n[7 + F].contains("/OpenAction [" + QByteArray::number(6 + F) + " 0 R /Fit]"));
        // 22 xref entries, counting the free entry 0. Object 1 starts at byte 10, just after the
        // 10-byte "%PDF-1.3\r\n".
        QVERIFY(dosya.contains("xref\r\n0 " + QByteArray::number(8 + F) + "\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n"));
        QVERIFY(dosya.startsWith("%PDF-1.3\r\n1 0 obj"));
        QVERIFY(dosya.endsWith("%%EOF\r\n"));
    }

    void uzunluklar()
    {
        // Each page's content and length take a pair of objects: 2-3, 4-5 and 6-7.
        const QByteArray dosya = belge(QStringLiteral("uc.pdf"), 3);
        PDF_SAGLAM(yol(QStringLiteral("uc.pdf")));
        const auto n = nesneler(dosya);
        // Page 1 empty: 0; later pages begin with the comment line "%DEBUT_OBJ/%".
        QCOMPARE(n[3], QByteArray("3 0 obj\r\n0\r\nendobj"));
        // "%DEBUT_OBJ/%\r\n" is 12 characters plus CR LF, which makes 14 bytes.
        QCOMPARE(n[5], QByteArray("5 0 obj\r\n14\r\nendobj"));
        QCOMPARE(n[7], QByteArray("7 0 obj\r\n14\r\nendobj"));
        QCOMPARE(akis(n[6]), QByteArray("%DEBUT_OBJ/%\r\n"));
        QVERIFY(pdftest::pdfinfo({yol(QStringLiteral("uc.pdf"))}).contains(QStringLiteral("Pages:           3")));
    }

    // Zoom 0 and the unset value give /Fit, 1 gives /FitH, 2 gives 100% and 50 gives 0.50. Layout
    // 1 is one column and 2 is two columns left, while 3 writes no /PageLayout. The preference
    // numbers go straight to PDFSetViewerPreferences, and each row lists the entries that must and
    // must not appear.
    void katalog_data()
    {
        QTest::addColumn<int>("yakinlik");    // -100: unset
        QTest::addColumn<int>("yerlesim");    // -1: unset
        QTest::addColumn<bool>("kucukResim");
        QTest::addColumn<bool>("anahat");
        QTest::addColumn<int>("tercih");      // -1: unset
        QTest::addColumn<QStringList>("var");
        QTest::addColumn<QStringList>("yok");
        QTest::newRow("bos") << -100 << -1 << false << false << -1
                             << QStringList{"/OpenAction [P /Fit]", "/PageLayout /SinglePage"}
                             << QStringList{"/PageMode", "/Outlines", "/ViewerPreferences"};
        QTest::newRow("genislik") << 1 << 1 << true << false << -1
                                  << QStringList{"/OpenAction [P /FitH null]", "/PageLayout /OneColumn", "/PageMode /UseThumbs"}
                                  << QStringList{"/UseOutlines"};
        QTest::newRow("yuzde yuz") << 2 << 2 << false << false << -1
                                   << QStringList{"/OpenAction [P /XYZ null null 1]", "/PageLayout /TwoColumnLeft"}
                                   << QStringList{};
        QTest::newRow("yuzde elli") << 50 << 3 << false << false << -1
                                    << QStringList{"/OpenAction [P /XYZ null null 0.50]"} << QStringList{"/PageLayout"};
        // With no bookmarks no outline root exists: no /Outlines 0 0 R; one /PageMode.
        QTest::newRow("anahat ve kucuk resim") << 0 << 0 << true << true << -1
                                               << QStringList{"/PageMode /UseOutlines"}
                                               << QStringList{"/Outlines", "/UseThumbs"};
        QTest::newRow("tercihler") << 0 << 0 << false << false << 1256
                                   << QStringList{"/ViewerPreferences<<\r\n/HideMenubar true\r\n/HideToolbar true\r\n"
                                                  "/DisplayDocTitle true\r\n/CenterWindow true\r\n>>"}
                                   << QStringList{"/HideWindowUI", "/FitWindow"};
        QTest::newRow("tum tercihler") << 0 << 0 << false << false << 123456
                                       << QStringList{"/HideMenubar true\r\n/HideToolbar true\r\n/HideWindowUI true\r\n"
                                                      "/DisplayDocTitle true\r\n/CenterWindow true\r\n/FitWindow true"}
                                       << QStringList{};
    }
    void katalog()
    {
        QFETCH(int, yakinlik);
        QFETCH(int, yerlesim);
        QFETCH(bool, kucukResim);
        QFETCH(bool, anahat);
        QFETCH(int, tercih);
        QFETCH(QStringList, var);
        QFETCH(QStringList, yok);
        const QString ad = QStringLiteral("katalog-%1.pdf").arg(QTest::currentDataTag());
        // Two pages, so the page 1 reference can be worked out below.
        const QByteArray dosya = belge(ad, 2, [&](zoqPDF &pdf) {
            if (yakinlik != -100)
                pdf.PDFSetZoomMode(yakinlik);
            if (yerlesim >= 0)
                pdf.PDFSetLayoutMode(yerlesim);
            pdf.PDFUseThumbs(kucukResim);
            pdf.PDFUseOutlines(anahat);
            if (tercih >= 0)
                pdf.PDFSetViewerPreferences(tercih);
        });
        PDF_SAGLAM(yol(ad));
        const auto n = nesneler(dosya);
        const QByteArray katalog = n.last();
        QVERIFY(katalog.contains("/Type /Catalog"));
        // For 2 pages: info is 1, content/length pairs take 2..5, fonts take 6..19, pages is 20,
        // resources 21, so page 1 is 2*2+2+14+2 = 22.
        const QByteArray p1 = QByteArray::number(2 * 2 + 2 + 14 + 2) + " 0 R"; // page 1 follows pages and resources
        for (const QString &s : var)
            QVERIFY2(katalog.contains(s.toLatin1().replace("[P ", "[" + p1 + " ")), qPrintable(s + "\n" + katalog));
        for (const QString &s : yok)
            QVERIFY2(!katalog.contains(s.toLatin1()), qPrintable(s));
        // Thumbnails and outlines together must still produce at most one /PageMode.
        QVERIFY(katalog.count("/PageMode") <= 1);
    }

    void onayMesaji()
    {
        test::KayitliEtkilesim e;
        // PDFConfirm(true) makes the finished document raise one message with no icon.
        belge(QStringLiteral("onay.pdf"), 1, [](zoqPDF &pdf) { pdf.PDFConfirm(true); });
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].metin, QStringLiteral("PDF file generated."));
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Generated PDF file - zoqPDF 1.0"));
        QCOMPARE(e.sorular[0].simge, Simge::Yok);
    }

    void bilgiMetinleri()
    {
        const QString ad = yol(QStringLiteral("bilgi.pdf"));
        const QByteArray dosya = belge(QStringLiteral("bilgi.pdf"), 1, [](zoqPDF &pdf) {
            pdf.PDFTitle(QStringLiteral("Kvz (Dijital) \\ Evrak"));
            pdf.PDFAuthor(QStringLiteral("Şükrü Öğün"));
            pdf.PDFSubject(QStringLiteral("a)b("));
            pdf.PDFKeywords(QStringLiteral("İıĞğ"));
            pdf.PDFCreator(QStringLiteral("c"));
            pdf.PDFProducer(QStringLiteral("p"));
        });
        PDF_SAGLAM(ad);
        // In the raw string, parentheses and backslashes are escaped with a backslash.
        QVERIFY(dosya.contains("/Title (Kvz \\(Dijital\\) \\\\ Evrak)"));
        const QString info = pdftest::pdfinfo({ad});
        // pdfinfo reads every escaped or non-ASCII field back as it was given.
        QVERIFY(info.contains(QStringLiteral("Title:           Kvz (Dijital) \\ Evrak")));
        QVERIFY(info.contains(QStringLiteral("Author:          Şükrü Öğün")));
        QVERIFY(info.contains(QStringLiteral("Subject:         a)b(")));
        QVERIFY(info.contains(QStringLiteral("Keywords:        İıĞğ")));
        QVERIFY(info.contains(QStringLiteral("Producer:        p")));
    }

    void cagriSirasi()
    {
        zoqPDF pdf;
        pdf.PDFLoadAfm(yaziKlasoru());
        // Nothing open yet.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFBeginDoc());
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFEndDoc());
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFEndPage());
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFNewPage());
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFSetBookmark(QStringLiteral("a")));
        const QString ad = yol(QStringLiteral("sira.pdf"));
        pdf.PDFFileName(ad);
        // PDFBeginDoc opens page 1 at once, so PDFNewPage and PDFEndDoc are refused until that
        // page is ended.
        pdf.PDFBeginDoc();
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFBeginDoc());
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFNewPage()); // page not ended
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFEndDoc());  // page not ended
        // The file name, fonts and PDFInit are locked while a document is open; baska.pdf is never
        // created.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFFileName(yol(QStringLiteral("baska.pdf"))));
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFLoadAfm(yaziKlasoru()));
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFInit());
        pdf.PDFEndPage();
        // Ending the same page twice is refused.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFEndPage());
        pdf.PDFNewPage();
        pdf.PDFEndPage();
        // The archive export clears the name before the end: the open file is kept.
        pdf.PDFFileName(QString());
        QCOMPARE(pdf.PDFGetFileName(), QString());
        // With two pages written the count is still 1, and it reads 2 only after PDFEndDoc.
        QCOMPARE(pdf.PDFNbPage(), qint16(1));
        pdf.PDFEndDoc();
        QCOMPARE(pdf.PDFNbPage(), qint16(2));
        // A finished writer cannot end again or start a new document.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFEndDoc());
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFBeginDoc());
        PDF_SAGLAM(ad);
        QVERIFY(!QFile::exists(yol(QStringLiteral("baska.pdf"))));
    }

    // Page-size slots are counted in 16 bits: the page that would need slot 32,768 is
    // refused cleanly, and the document up to it still ends sound.
    void sayfaSiniri()
    {
        const QString dosya = yol(QStringLiteral("sinir.pdf"));
        zoqPDF pdf;
        hazirla(pdf, dosya);
        pdf.PDFBeginDoc();
        int sayfa = 1;
        // Pages are ended and opened until PDFNewPage refuses. The refused call leaves the last
        // page already ended, ready for PDFEndDoc.
        for (;;) {
            pdf.PDFEndPage();
            try {
                pdf.PDFNewPage();
            } catch (const PdfHatasi &) {
                break;
            }
            ++sayfa;
            // Guards against an endless loop if no limit were ever reached.
            QVERIFY(sayfa < 40000);
        }
        // The page counter and the page number both stop at 32766.
        QCOMPARE(sayfa, 32766);
        QCOMPARE(pdf.PDFPageNumber(), qint16(32766));
        // The refusal repeats, and the page size stays as it was.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFNewPage());
        QCOMPARE(pdf.PDFGetPageWidth(), 595.28);
        pdf.PDFEndDoc();
        QVERIFY(pdfinfo({dosya}).contains(QRegularExpression(QStringLiteral("Pages:\\s+32766\\n"))));
    }

    // A number that is not finite is refused by the member it is given to, before
    // anything of it is written or stored; the document then ends sound.
    void sonluOlmayanSayilar()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN(), sonsuz = std::numeric_limits<double>::infinity();
        const QString resim = jpegYap(yol(QStringLiteral("s.jpg")), 40, 30);
        const QString dosyaYolu = yol(QStringLiteral("sonsuz.pdf"));
        zoqPDF pdf;
        hazirla(pdf, dosyaYolu);
        // Outlines are on so that the bookmark call runs through its full path.
        pdf.PDFUseOutlines(true);
        pdf.PDFBeginDoc();
        pdf.PDFSetFont(0, 10);
        // Each entry pairs a label with one call; the label names the call when its check fails.
        const std::pair<const char *, std::function<void()>> cagrilar[] = {
            {"PDFPageWidth", [&] { pdf.PDFPageWidth(nan); }},
            {"PDFPageHeight", [&] { pdf.PDFPageHeight(sonsuz); }},
            {"PDFSetBookmark", [&] { pdf.PDFSetBookmark(QStringLiteral("b"), 0, nan); }},
            {"PDFSetLineWidth", [&] { pdf.PDFSetLineWidth(-sonsuz); }},
            {"PDFSetRotation", [&] { pdf.PDFSetRotation(nan); }},
            {"PDFSetDrawColor", [&] { pdf.PDFSetDrawColor(nan); }},
            {"PDFSetTextColor", [&] { pdf.PDFSetTextColor(QVariantList{nan, 0, 0}); }},
            {"PDFSetLeftMargin", [&] { pdf.PDFSetLeftMargin(nan); }},
            {"PDFTextOut", [&] { pdf.PDFTextOut(QStringLiteral("a"), nan, 10); }},
            {"PDFCell", [&] { pdf.PDFCell(QStringLiteral("a"), 10, 10, sonsuz, 10); }},
            {"PDFLink", [&] { pdf.PDFLink(10, nan, QStringLiteral("a")); }},
            {"PDFDrawRectangle", [&] { pdf.PDFDrawRectangle(10, 10, nan, 10); }},
            {"PDFDrawEllipse", [&] { pdf.PDFDrawEllipse(10, 10, 10, sonsuz); }},
            {"PDFDrawPolygon", [&] { pdf.PDFDrawPolygon({0, 0, 10, nan, 20, 20}); }},
            {"PDFDrawLine", [&] { pdf.PDFDrawLine(0, 0, sonsuz, 1); }},
            {"PDFDrawLineHor", [&] { pdf.PDFDrawLineHor(0, nan, 1); }},
            {"PDFDrawLineVer", [&] { pdf.PDFDrawLineVer(0, 0, nan); }},
            {"PDFImage", [&] { pdf.PDFImage(resim, 0, 0, nan); }},
            {"1e300", [&] { pdf.PDFTextOut(QStringLiteral("a"), 1e300, 10); }},
        };
        // Every call must throw PdfHatasi. A call that returns normally fails with its label.
        for (const auto &[ad, cagri] : cagrilar) {
            bool reddedildi = false;
            try {
                cagri();
            } catch (const PdfHatasi &) {
                reddedildi = true;
            }
            QVERIFY2(reddedildi, ad);
        }
        // After all the refusals the writer still accepts a bookmark and a text.
        pdf.PDFSetBookmark(QStringLiteral("son"));
        pdf.PDFTextOut(QStringLiteral("sağlam"), 10, 10);
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
        PDF_SAGLAM(dosyaYolu);
        // Nothing of the refused calls reached the page: one text, no shape.
        const QByteArray c = akis(nesneler(oku(dosyaYolu)).value(2));
        QCOMPARE(c.count("%DEBUT_TEXT/%"), 1);
        // No rectangle or path operator, and no "nan" or "inf" text, reached the stream.
        QVERIFY(!c.contains(" re ") && !c.contains(" m\r\n") && !c.contains("nan") && !c.contains("inf"));
        QVERIFY(pdfinfo({dosyaYolu}).contains(QStringLiteral("595.28 x 841.89")));
    }

    void dosyaHatalari()
    {
        zoqPDF pdf;
        // A folder that does not exist: the caller learns it at once.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFFileName(yol(QStringLiteral("yok/belge.pdf"))));
        QCOMPARE(pdf.PDFGetFileName(), QString());
        // With no name kept, opening a document is refused; loading fonts from a missing folder
        // throws as well.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFBeginDoc());
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFLoadAfm(yol(QStringLiteral("yok"))));
    }

    void bosYaziListesi()
    {
        // A folder without AFM files leaves the list as it was; a writer that never had
        // one refuses to begin, before anything is written.
        test::ProgramKlasoru klasor;
        zoqPDF pdf;
        QVERIFY(pdf.yaziTipleri().isEmpty());
        pdf.PDFLoadAfm(klasor.yol());
        QVERIFY(pdf.yaziTipleri().isEmpty());
        const QString ad = yol(QStringLiteral("yazisiz.pdf"));
        pdf.PDFFileName(ad);
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFBeginDoc());
        // Size 0 shows that nothing was written to the named file.
        QCOMPARE(QFileInfo(ad).size(), 0);
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFTextOut(QStringLiteral("a"), 1, 1));
        pdf.PDFLoadAfm(yaziKlasoru());
        QCOMPARE(pdf.yaziTipleri().size(), 14);
        // Loading an empty folder after a good one keeps both the 14 fonts and the earlier folder.
        pdf.PDFLoadAfm(klasor.yol());
        QCOMPARE(pdf.yaziTipleri().size(), 14);
        QCOMPARE(pdf.afmKlasoru(), yaziKlasoru());
    }

    void varOlanDosyaninYerine()
    {
        const QString ad = yol(QStringLiteral("eski.pdf"));
        QFile f(ad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A 100000-byte file is already in place before the writer runs.
        f.write(QByteArray(100000, 'x'));
        f.close();
        belge(QStringLiteral("eski.pdf"), 1);
        PDF_SAGLAM(ad);
        // The smaller size shows the old file was replaced, not partly overwritten.
        QVERIFY(QFileInfo(ad).size() < 100000);
    }
};

QTEST_MAIN(TstPdfBelge)
#include "tst_pdf_belge.moc"
