// Drives the writer's public members with random texts, sizes and call orders (a fixed
// seed, a bounded number of documents) and checks every file with qpdf and poppler.
// Refused calls raise PdfHatasi and leave the document writable.

#include "pdfaraclari.h"

#include "support/testortami.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace kvz;
using namespace pdftest;

// Forty documents are built from one random stream. Because m_rs is shared and drawn in order,
// adding or removing a draw anywhere changes every document after it.
class TstPdfRastgele : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;
    // KVZ_PDF_TOHUM runs another seed by hand.
    QRandomGenerator m_rs{qEnvironmentVariableIsSet("KVZ_PDF_TOHUM") ? quint32(qEnvironmentVariableIntValue("KVZ_PDF_TOHUM"))
                                                                    : 20240611u};

    // Returns a whole number from a to b, both included: sayi(0, 3) draws bounded(4), so 0 to 3.
    int sayi(int a, int b) { return a + int(m_rs.bounded(b - a + 1)); }
    // Returns a real number from a up to, but not including, b.
    double ondalik(double a, double b) { return a + m_rs.generateDouble() * (b - a); }
    // Returns true or false with even odds.
    bool yazi() { return m_rs.bounded(2) == 0; }

    QString metin()
    {
        static const QString harfler = QStringLiteral("abcXYZ 019()\\\\ğüşıöçĞÜŞİÖÇ€жé\n\r\t%/<>[]{}#");
        // One time in four the text is empty; otherwise it holds 1 to 40 letters.
        const int n = sayi(0, 3) == 0 ? 0 : sayi(1, 40);
        QString s;
        for (int i = 0; i < n; ++i)
            s += harfler.at(sayi(0, int(harfler.size()) - 1));
        return s;
    }

    QVariant renk()
    {
        // Produces five shapes of colour value, some valid and some not: an integer that can be
        // negative or above 0xFFFFFF, an HTML string, random text, a three-element list whose
        // first value can fall outside 0 to 255, and a one-element list.
        switch (sayi(0, 4)) {
        case 0: return sayi(-10, 0x1000000);
        case 1: return QStringLiteral("#%1").arg(sayi(0, 0xFFFFFF), 6, 16, QLatin1Char('0'));
        case 2: return metin();
        case 3: return QVariantList{sayi(-20, 300), sayi(0, 255), sayi(0, 255)};
        default: return QVariantList{sayi(0, 255)};
        }
    }

    void islem(zoqPDF &pdf, const QStringList &resimler)
    {
        // There are 28 cases, 0 to 27. Cases 1-2, 3-4 and 19-20 share bodies, so text, cells and
        // images come up twice as often. The default, reached only by 27, clears the file name.
        switch (sayi(0, 27)) {
        // Font number, size and style all reach past their valid ranges; one time in five the
        // style runs from -200 to 500.
        case 0: pdf.PDFSetFont(sayi(-1, 5), qint16(sayi(-5, 60)), sayi(0, 4) == 0 ? sayi(-200, 500) : sayi(0, 3)); break;
        case 1: case 2: pdf.PDFTextOut(metin(), ondalik(0, 600), ondalik(0, 900)); break;
        case 3: case 4:
            pdf.PDFCell(metin() + metin(), ondalik(0, 400), ondalik(0, 800), ondalik(-10, 300), ondalik(0, 40),
                        yazi() ? QString() : metin());
            break;
        case 5: pdf.PDFLink(ondalik(0, 500), ondalik(0, 800), metin(), yazi() ? QString() : metin()); break;
        // The bookmark level runs from -2 to 4, and half the time -1 is passed in place of a
        // position.
        case 6: pdf.PDFSetBookmark(metin(), qint16(sayi(-2, 4)), yazi() ? -1 : ondalik(-100, 900)); break;
        case 7: pdf.PDFDrawRectangle(ondalik(-50, 600), ondalik(-50, 900), ondalik(-50, 300), ondalik(-50, 300),
                                     yazi() ? QString() : metin());
            break;
        case 8: pdf.PDFDrawEllipse(ondalik(0, 600), ondalik(0, 900), ondalik(0, 200), yazi() ? 0 : ondalik(0, 200),
                                   yazi() ? QString() : metin());
            break;
        case 9: {
            QList<double> l;
            for (int i = sayi(0, 9); i > 0; --i)
                l << ondalik(-50, 900);
            pdf.PDFDrawPolygon(l);
            break;
        }
        case 10: pdf.PDFDrawLine(ondalik(0, 600), ondalik(0, 900), ondalik(0, 600), ondalik(0, 900)); break;
        case 11: pdf.PDFDrawLineHor(ondalik(0, 600), ondalik(0, 900), ondalik(-100, 300)); break;
        case 12: pdf.PDFDrawLineVer(ondalik(0, 600), ondalik(0, 900), ondalik(-100, 300)); break;
        case 13:
            switch (sayi(0, 2)) {
            case 0: pdf.PDFSetTextColor(renk()); break;
            case 1: pdf.PDFSetLineColor(renk()); break;
            default: pdf.PDFSetDrawColor(renk()); break;
            }
            break;
        case 14: pdf.PDFSetLineStyle(sayi(-1, 5)); pdf.PDFSetLineWidth(ondalik(0, 5)); break;
        case 15: pdf.PDFSetDrawMode(sayi(-1, 3)); break;
        case 16: pdf.PDFSetRotation(ondalik(-360, 360)); break;
        case 17: pdf.PDFSetAlignement(sayi(-1, 4)); break;
        // One time in four the border is a number up to 99999; otherwise it is 0 to 6.
        case 18: pdf.PDFSetBorder(sayi(0, 3) == 0 ? sayi(0, 99999) : sayi(0, 6)); pdf.PDFSetFill(yazi()); break;
        case 19: case 20:
            pdf.PDFImage(resimler.at(sayi(0, int(resimler.size()) - 1)), ondalik(0, 400), ondalik(0, 600),
                         yazi() ? 0 : ondalik(1, 400), yazi() ? 0 : ondalik(1, 400), yazi() ? QString() : metin());
            break;
        case 21: pdf.PDFEndPage(); break;
        case 22: pdf.PDFNewPage(); break;
        case 23:
            // Half the time a format number is used; otherwise a custom width and height pair is
            // passed as a list of doubles.
            if (yazi())
                pdf.PDFFormatPage(sayi(-1, 5));
            else
                pdf.PDFFormatPage(QVariant::fromValue(QList<double>{ondalik(50, 2000), ondalik(50, 2000)}));
            if (yazi())
                pdf.PDFOrientation(sayi(-1, 2));
            break;
        // The last two margins can be -1.
        case 24: pdf.PDFSetMargins(qint16(sayi(0, 50)), qint16(sayi(0, 50)), qint16(sayi(-1, 50)), qint16(sayi(-1, 50)));
            pdf.PDFSetCellMargin(ondalik(0, 5));
            break;
        case 25: pdf.PDFSetUnit(sayi(-1, 3)); break;
        // Adds a watermark one time in six.
        case 26: if (sayi(0, 5) == 0) pdf.PDFWatermark(metin()); break;
        default: pdf.PDFFileName(QString()); break;
        }
    }

private slots:
    void rastgeleBelgeler()
    {
        test::KayitliEtkilesim e;
        // The first two are real JPEG files. yok.jpg and c.png are never written, so picking them
        // reaches the image refusals.
        QStringList resimler{jpegYap(m_dizin.filePath(QStringLiteral("a.jpg")), 80, 60),
                             jpegYap(m_dizin.filePath(QStringLiteral("b.jpeg")), 60, 90, true),
                             m_dizin.filePath(QStringLiteral("yok.jpg")), m_dizin.filePath(QStringLiteral("c.png"))};
        int hatalar = 0;
        for (int belge = 0; belge < 40; ++belge) {
            const QString yol = m_dizin.filePath(QStringLiteral("rastgele-%1.pdf").arg(belge));
            zoqPDF pdf;
            hazirla(pdf, yol);
            // Document-level settings are drawn at random, some out of range, before anything is
            // written.
            pdf.PDFSetUnit(sayi(0, 2));
            pdf.PDFTitle(metin());
            pdf.PDFAuthor(metin());
            pdf.PDFSubject(metin());
            pdf.PDFKeywords(metin());
            pdf.PDFSetZoomMode(sayi(-5, 400));
            pdf.PDFSetLayoutMode(sayi(-1, 4));
            pdf.PDFUseThumbs(yazi());
            pdf.PDFUseOutlines(yazi());
            if (yazi())
                pdf.PDFSetViewerPreferences(sayi(0, 999999));
            // Some calls before the document begins, in any order.
            for (int i = sayi(0, 3); i > 0; --i) {
                try {
                    islem(pdf, resimler);
                } catch (const PdfHatasi &) {
                    ++hatalar;
                }
            }
            pdf.PDFBeginDoc();
            // Makes 5 to 60 random calls after PDFBeginDoc. Each refusal is counted and the loop
            // goes on with the same document.
            for (int i = sayi(5, 60); i > 0; --i) {
                try {
                    islem(pdf, resimler);
                } catch (const PdfHatasi &) {
                    ++hatalar;
                }
            }
            try {
                pdf.PDFEndPage();
            } catch (const PdfHatasi &) {
                ++hatalar; // already ended
            }
            pdf.PDFEndDoc();
            // Each document must pass qpdf's check, give pdfinfo no ERROR line and let pdftotext
            // exit with 0. The document number in the message identifies the failing one for the
            // seed in use.
            const QString sorun = qpdfSorunu(yol);
            QVERIFY2(sorun.isEmpty(), qPrintable(QStringLiteral("document %1: %2").arg(belge).arg(sorun)));
            QVERIFY2(!pdfinfo({yol}).startsWith(QStringLiteral("ERROR")), qPrintable(pdfinfo({yol})));
            QCOMPARE(calistir(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")}).kod, 0);
        }
        // The orders did reach the refusals.
        QVERIFY(hatalar > 0);
        // At least one dialog must have been raised across all forty documents.
        QVERIFY(!e.sorular.isEmpty());
    }
};

QTEST_MAIN(TstPdfRastgele)
#include "tst_pdf_rastgele.moc"
