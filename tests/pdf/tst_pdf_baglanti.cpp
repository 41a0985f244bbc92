// Links (read back with pdfinfo -url) and bookmarks (the outline tree).

#include "pdfaraclari.h"

#include "support/testortami.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace kvz;
using namespace pdftest;

// Qt Test case for links and bookmarks. Each test draws one document through belge(), then checks
// it three ways: the raw bytes it returns, pdfinfo's URL list and qpdf's JSON outline.
class TstPdfBaglanti : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;
    // Numbers the files so each document gets its own name in the temporary folder. It is
    // incremented before use, so the first file is bag-1.pdf.
    int m_sira = 0;
    // Path of the most recent document. adresler() and anahat() read only this file, so they must
    // run after the belge() call whose file they check.
    QString m_son;

    // The drawing ends its own pages.
    QByteArray belge(const std::function<void(zoqPDF &)> &ciz)
    {
        // A fresh name per call keeps earlier files intact, so a failing test can still be looked
        // at. The tests search the returned bytes for raw PDF syntax.
        m_son = m_dizin.filePath(QStringLiteral("bag-%1.pdf").arg(++m_sira));
        return belgeYaz(m_son, ciz, false);
    }

    // Lines "page type URL" of pdfinfo -url.
    QStringList adresler()
    {
        // SkipEmptyParts drops the trailing blank line, so the list holds only the heading and one
        // line per link.
        QStringList l = pdfinfo({QStringLiteral("-url"), m_son}).split(u'\n', Qt::SkipEmptyParts);
        if (!l.isEmpty())
            l.removeFirst(); // the heading
        // pdfinfo pads its columns with runs of spaces. simplified() turns each run into one
        // space, so a row compares as "1 Annotation abc".
        for (QString &s : l)
            s = s.simplified();
        return l;
    }

    // The outline as qpdf reads it: titles with their depth, and their destination pages.
    QStringList anahat()
    {
        // --json=2 with two --json-key options limits qpdf's output to the outline tree and the
        // page list.
        const Sonuc s = calistir(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"),
                                                          QStringLiteral("--json-key=pages"), m_son});
        const QJsonObject kok = QJsonDocument::fromJson(s.cikti).object();
        QStringList sayfalar;
        for (const auto &p : kok.value(QStringLiteral("pages")).toArray())
            sayfalar << p.toObject().value(QStringLiteral("object")).toString();
        QStringList l;
        // The lambda is held in a std::function so it can call itself. Each item gives one line: a
        // dash per level of depth, the title, '@' and its 1-based destination page (0 if the key
        // is absent). Then its kids follow one level deeper, so A with child B yields "A@1",
        // "-B@1".
        std::function<void(const QJsonArray &, int)> gez = [&](const QJsonArray &a, int derinlik) {
            for (const auto &o : a) {
                const QJsonObject ob = o.toObject();
                l << QString(derinlik, u'-') + ob.value(QStringLiteral("title")).toString() + u'@'
                        + QString::number(ob.value(QStringLiteral("destpageposfrom1")).toInt());
                gez(ob.value(QStringLiteral("kids")).toArray(), derinlik + 1);
            }
        };
        // Top-level bookmarks start at depth 0, with no dash.
        gez(kok.value(QStringLiteral("outlines")).toArray(), 0);
        return l;
    }

private slots:
    void baglanti()
    {
        double genislik = 0;
        const QByteArray dosya = belge([&](zoqPDF &pdf) {
            // Unit 0 is points, so the coordinates below go straight into the expected /Rect
            // values.
            pdf.PDFSetUnit(0);
            pdf.PDFSetFont(0, 12);
            // The width of "abc" at 12 points gives the right edge of the first link box.
            genislik = pdf.PDFGetStringWidth(QStringLiteral("abc"), {}, 12);
            // With no URL the link text itself becomes the target, as the first expected pdfinfo
            // row shows.
            pdf.PDFLink(10, 20, QStringLiteral("abc"));
            pdf.PDFLink(10, 60, QStringLiteral("Kayıt"), QStringLiteral("https://example.org/a\\b(c)d"));
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            // pdfinfo shows this non-ASCII URL percent-encoded as UTF-8 bytes.
            pdf.PDFLink(10, 20, QStringLiteral("ikinci"), QStringLiteral("https://example.org/ş"));
            pdf.PDFEndPage();
        });
        PDF_SAGLAM(m_son);
        QCOMPARE(adresler(), (QStringList{QStringLiteral("1 Annotation abc"),
                                          QStringLiteral("1 Annotation https://example.org/a\\b(c)d"),
                                          QStringLiteral("2 Annotation https://example.org/%C5%9F")}));
        // The box covers the text, drawn one left margin (1 point) right of X: from 0.75
        // of the font size above the baseline to 0.25 below it.
        const QByteArray rect = "/Rect [11 " + pdf::duzSayi(841.89 - 20 + 9) + " " + pdf::duzSayi(11 + genislik) + " "
            + pdf::duzSayi(841.89 - 20 - 3) + "] /Border [0 0 0] /A <</S /URI /URI (abc)>>>>\r\n";
        // Worked through for Y=20 on an 841.89-point page: the top is 841.89-20+9 = 830.89 and the
        // bottom is 841.89-20-3 = 818.89. 9 and 3 are 0.75 and 0.25 of 12, and the left edge 11 is
        // X=10 plus the 1-point margin.
        QVERIFY2(dosya.contains("/Annots [<</Type /Annot /Subtype /Link " + rect), dosya.constData());
        // The second link's backslash is doubled and its parentheses are escaped, and it is the
        // last entry of the page's /Annots array.
        QVERIFY(dosya.contains("/URI (https://example.org/a\\\\b\\(c\\)d)>>>>\r\n]"));
        // The link text is drawn and underlined.
        QVERIFY(pdftotext(m_son).contains(QStringLiteral("Kayıt")));
        // The content stream carries a link marker comment for the drawn and underlined link text.
        QVERIFY(dosya.contains("%DEBUT_LINK/%"));
    }

    void nesneBaglantilari()
    {
        const QString resim = jpegYap(m_dizin.filePath(QStringLiteral("r.jpg")), 200, 100);
        QString yaziRengi;
        const QByteArray dosya = belge([&](zoqPDF &pdf) {
            pdf.PDFSetUnit(0);
            pdf.PDFSetFont(0, 10);
            pdf.PDFImage(resim, 100, 100, 0, 0, QStringLiteral("https://resim"));
            // The test expects blue text colour at this point, after a linked image has been
            // drawn.
            yaziRengi = pdf.PDFGetTextColor();
            pdf.PDFDrawRectangle(100, 300, 80, 40, QStringLiteral("https://dikdortgen"));
            pdf.PDFDrawEllipse(100, 400, 50, 0, QStringLiteral("https://elips"));
            pdf.PDFSetBorder(1);
            pdf.PDFCell(QStringLiteral("hucre"), 100, 500, 100, 20, QStringLiteral("https://hucre"));
            pdf.PDFEndPage();
        });
        PDF_SAGLAM(m_son);
        QCOMPARE(yaziRengi, QStringLiteral("0.000 0.000 1.000 rg"));
        // The links are listed in drawing order: image, rectangle, ellipse, cell.
        QCOMPARE(adresler(), (QStringList{QStringLiteral("1 Annotation https://resim"), QStringLiteral("1 Annotation https://dikdortgen"),
                                          QStringLiteral("1 Annotation https://elips"), QStringLiteral("1 Annotation https://hucre")}));
        // The image's box and the rectangle's are their own.
        QVERIFY2(dosya.contains("/Rect [100 741.89 300 641.89]"), dosya.constData());
        // Rectangle at Y=300, 40 high: top 841.89-300 = 541.89, bottom 541.89-40 = 501.89, right
        // 100+80 = 180.
        QVERIFY(dosya.contains("/Rect [100 541.89 180 501.89]"));
    }

    // In millimetres every link box covers what it links: the text of a link, the text of
    // a cell line, a rectangle, an ellipse's box and an image.
    void baglantilarMilimetrede()
    {
        const QString resim = jpegYap(m_dizin.filePath(QStringLiteral("mm.jpg")), 200, 100);
        // k turns millimetres into points (about 2.835 per mm). H is the A4 height in points, used
        // to flip PDF's bottom-up Y into a top-down one.
        const double k = 72 / 25.4, H = 841.89;
        const QByteArray dosya = belge([&](zoqPDF &pdf) {
            // Unit 1 is millimetres, so every coordinate in this drawing is in mm.
            pdf.PDFSetUnit(1);
            pdf.PDFSetFont(0, 12);
            pdf.PDFLink(20, 30, QStringLiteral("Kayıt Defteri"), QStringLiteral("https://metin"));
            pdf.PDFSetAlignement(0);
            pdf.PDFSetTextColor(0);
            pdf.PDFCell(QStringLiteral("hücre bağlantısı"), 20, 50, 90, 8, QStringLiteral("https://hucre"));
            pdf.PDFDrawRectangle(20, 70, 40, 15, QStringLiteral("https://dikdortgen"));
            pdf.PDFDrawEllipse(80, 70, 30, 20, QStringLiteral("https://elips"));
            pdf.PDFImage(resim, 20, 100, 50, 0, QStringLiteral("https://resim"));
            pdf.PDFEndPage();
        });
        PDF_SAGLAM(m_son);
        QCOMPARE(adresler().size(), 5);
        // Each annotation's box, from the top-left corner in points.
        QMap<QString, QRectF> kutular;
        // The pattern takes the four /Rect numbers and the /URI string from one annotation. [^\r]*
        // keeps the match from crossing into the next line's annotation.
        static const QRegularExpression re(
            QStringLiteral("/Rect \\[([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)\\][^\\r]*/URI \\(([^)]*)\\)"));
        for (auto it = re.globalMatch(QString::fromLatin1(dosya)); it.hasNext();) {
            const auto m = it.next();
            // PDF boxes run from bottom-left to top-right. Subtracting each Y from H gives a
            // top-down rectangle comparable with mm() below.
            kutular.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), H - m.captured(2).toDouble()),
                                                 QPointF(m.captured(3).toDouble(), H - m.captured(4).toDouble())));
        }
        // Five distinct URIs were drawn, so five map keys prove each annotation was matched once.
        QCOMPARE(kutular.size(), 5);
        // Each edge may differ by under 0.01 point, which absorbs the two-decimal rounding in the
        // file.
        auto yaklasik = [](const QRectF &a, const QRectF &b) {
            return qAbs(a.left() - b.left()) < 0.01 && qAbs(a.top() - b.top()) < 0.01 && qAbs(a.right() - b.right()) < 0.01
                && qAbs(a.bottom() - b.bottom()) < 0.01;
        };
        // Converts a millimetre rectangle, measured from the top-left, into points.
        auto mm = [k](double x, double y, double w, double h) { return QRectF(x * k, y * k, w * k, h * k); };
        QVERIFY(yaklasik(kutular.value("https://dikdortgen"), mm(20, 70, 40, 15)));
        QVERIFY(yaklasik(kutular.value("https://elips"), mm(80, 70, 30, 20)));
        QVERIFY(yaklasik(kutular.value("https://resim"), mm(20, 100, 50, 25)));
        // The words of the link and of the cell stand inside their boxes.
        const QList<Kelime> sozler = kelimeler(m_son);
        QStringList bulunan;
        for (const Kelime &s : sozler) {
            // Words of the link text belong to the metin box; any other word is taken as cell
            // text.
            const QString hedef = s.metin == QStringLiteral("Kayıt") || s.metin == QStringLiteral("Defteri")
                ? QStringLiteral("https://metin")
                : QStringLiteral("https://hucre");
            // Half a point of slack on each side allows for the text tool's own rounding of word
            // boxes.
            const QRectF kutu = kutular.value(hedef).adjusted(-0.5, -0.5, 0.5, 0.5);
            QVERIFY2(kutu.contains(QRectF(QPointF(s.xMin, s.yMin), QPointF(s.xMax, s.yMax))),
                     qPrintable(QStringLiteral("%1 (%2 %3 %4 %5) outside its link (%6 %7 %8 %9)")
                                    .arg(s.metin)
                                    .arg(s.xMin)
                                    .arg(s.yMin)
                                    .arg(s.xMax)
                                    .arg(s.yMax)
                                    .arg(kutu.left())
                                    .arg(kutu.top())
                                    .arg(kutu.right())
                                    .arg(kutu.bottom())));
            bulunan << s.metin;
        }
        // Comparing the full list also proves no other words appear on the page and their order is
        // kept.
        QCOMPARE(bulunan, (QStringList{"Kayıt", "Defteri", "hücre", "bağlantısı"}));
        // Boxes no larger than one line of text.
        QVERIFY(kutular.value("https://metin").height() <= 12.01);
        // The cell link covers its text, not the full 90 mm cell, so it stays under half that
        // width.
        QVERIFY(kutular.value("https://hucre").width() < 90 * k / 2);
    }

    void bosHedef()
    {
        const QByteArray dosya = belge([](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 10);
            // Empty text and no URL give an annotation with no /A action: the dictionary closes
            // right after /Border.
            pdf.PDFLink(1, 1, QString());
            pdf.PDFLink(1, 2, QStringLiteral("0"), QStringLiteral("0.0")); // a target reading as 0 takes the text
            pdf.PDFEndPage();
        });
        PDF_SAGLAM(m_son);
        QVERIFY(dosya.contains("/Border [0 0 0] >>\r\n"));
        QVERIFY(dosya.contains("/URI (0)>>>>"));
    }

    void cokBaglanti()
    {
        belge([](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 10);
            // 1000 links fill the page's limit; Y cycles through 1..20 so they stay on the page.
            for (int i = 0; i < 1000; ++i)
                pdf.PDFLink(1, 1 + i % 20, QStringLiteral("x"), QStringLiteral("https://a/%1").arg(i));
            // The 1001st link is refused, and the page still ends and lists all 1000.
            QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFLink(1, 1, QStringLiteral("x")));
            pdf.PDFEndPage();
        });
        PDF_SAGLAM(m_son);
        QCOMPARE(adresler().size(), 1000);
    }

    // Rows give titles, requested levels, target pages and the expected tree. In "sicrama", x asks
    // for 2 but gets 0 (nothing before it), y asks for 5 and gets 1, and z asks for -3 and gets 0.
    void yerImleri_data()
    {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QList<int>>("duzeyler");
        QTest::addColumn<QList<int>>("sayfalar");
        QTest::addColumn<QStringList>("agac");
        QTest::newRow("A B C") << QStringList{"A", "B", "C"} << QList<int>{0, 1, 0} << QList<int>{1, 1, 2}
                               << QStringList{"A@1", "-B@1", "C@2"};
        QTest::newRow("tek") << QStringList{"Tek"} << QList<int>{0} << QList<int>{1} << QStringList{"Tek@1"};
        QTest::newRow("iki kardes") << QStringList{"a", "b"} << QList<int>{0, 0} << QList<int>{1, 2}
                                    << QStringList{"a@1", "b@2"};
        // The depth climbs 0, 1, 2, then returns to 0 and goes down again, with the pages moving
        // forward.
        QTest::newRow("derin ve geri") << QStringList{"1", "1.1", "1.1.1", "2", "2.1"} << QList<int>{0, 1, 2, 0, 1}
                                       << QList<int>{1, 1, 2, 2, 3}
                                       << QStringList{"1@1", "-1.1@1", "--1.1.1@2", "2@2", "-2.1@3"};
        // Jumps are held to one level deeper than the bookmark before.
        QTest::newRow("sicrama") << QStringList{"x", "y", "z"} << QList<int>{2, 5, -3} << QList<int>{1, 2, 3}
                                 << QStringList{"x@1", "-y@2", "z@3"};
        // Parentheses, a backslash and non-ASCII letters in titles must survive escaping and read
        // back unchanged.
        QTest::newRow("turkce") << QStringList{"Gelen Evrak (Şubat)", "Giden \\ Ğ"} << QList<int>{0, 1}
                                << QList<int>{1, 1} << QStringList{"Gelen Evrak (Şubat)@1", "-Giden \\ Ğ@1"};
    }
    void yerImleri()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(QList<int>, duzeyler);
        QFETCH(QList<int>, sayfalar);
        QFETCH(QStringList, agac);
        const QByteArray dosya = belge([&](zoqPDF &pdf) {
            // Bookmarks are only written into an outline when outlines are turned on.
            pdf.PDFUseOutlines(true);
            int sayfa = 1;
            for (int i = 0; i < basliklar.size(); ++i) {
                // New pages are opened until the bookmark's target page is the current one. Each
                // page must be ended before the next one begins.
                while (sayfa < sayfalar[i]) {
                    pdf.PDFEndPage();
                    pdf.PDFNewPage();
                    ++sayfa;
                }
                pdf.PDFSetBookmark(basliklar[i], qint16(duzeyler[i]));
            }
            pdf.PDFEndPage();
        });
        PDF_SAGLAM(m_son);
        QCOMPARE(anahat(), agac);
        // nesneler() maps object numbers to their bytes in order: the catalog is the last object,
        // and the outline root sits just before it.
        const auto n = nesneler(dosya);
        const QByteArray katalog = n.last();
        const QByteArray kok = n.value(n.lastKey() - 1);
        QVERIFY(kok.contains("/Type /Outlines"));
        QVERIFY(katalog.contains("/Outlines " + QByteArray::number(n.lastKey() - 1) + " 0 R"));
        // A single /PageMode entry, even with outlines turned on.
        QCOMPARE(katalog.count("/PageMode"), 1);
    }

    void yerImiKonumu()
    {
        const QByteArray dosya = belge([](zoqPDF &pdf) {
            pdf.PDFSetUnit(0);
            pdf.PDFSetFont(0, 10);
            pdf.PDFTextOut(QStringLiteral("a"), 10, 100); // current Y becomes 110
            // With no Y given, the bookmark takes the current Y of 110: 841.89-110 = 731.89.
            pdf.PDFSetBookmark(QStringLiteral("burada"));
            // An explicit Y of 300 gives 841.89-300 = 541.89; X is 0 in both destinations.
            pdf.PDFSetBookmark(QStringLiteral("orada"), 0, 300);
            pdf.PDFEndPage();
        });
        PDF_SAGLAM(m_son);
        QVERIFY(dosya.contains(" 0 R /XYZ 0 731.89 null]"));
        QVERIFY(dosya.contains(" 0 R /XYZ 0 541.89 null]"));
        // Item A: Parent root, Next the second; the second: Prev the first.
        const auto n = nesneler(dosya);
        // The two items are the two objects just before the root, which is itself just before the
        // catalog.
        const int kok = n.lastKey() - 1, ilk = kok - 2;
        QVERIFY(n[ilk].contains("/Parent " + QByteArray::number(kok) + " 0 R\r\n/Next " + QByteArray::number(ilk + 1)));
        QVERIFY(n[ilk + 1].contains("/Prev " + QByteArray::number(ilk) + " 0 R"));
        QVERIFY(n[kok].contains("/First " + QByteArray::number(ilk) + " 0 R\r\n/Last " + QByteArray::number(ilk + 1)));
    }
};

QTEST_MAIN(TstPdfBaglanti)
#include "tst_pdf_baglanti.moc"
