// Export of scanned JPEG pages: 200 A4 pages at 150 dpi, written by zoqPDF as the
// archive export does (one page image per A4 page, in points) and by img2pdf from the
// same files. Prints the wall times (best and median of the runs) and what each PDF
// adds to the total size of the JPEG files.
//
//   kvz_pdf_bench [pages] [runs]

#include "pdf/zoqpdf.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// A page that compresses like a scan: paper grain, lines of "text", a stamp.
QImage sayfa(int no, QRandomGenerator &rs)
{
    // 1240 × 1754 pixels is the A4 page at 150 dpi that the header names; every page uses this
    // size, so the JPEG files all share one page shape.
    QImage img(1240, 1754, QImage::Format_RGB32); // A4 at 150 dpi
    img.fill(QColor(246, 244, 238));
    // Each pixel's three channels move by the same amount, from -4 to 4 (`bounded(9)` gives 0 to
    // 8). The grain therefore stays grey, and the base colour stays within 0 to 255 without
    // clamping: 246 + 4 = 250 at most and 238 - 4 = 234 at least.
    for (int y = 0; y < img.height(); ++y) {
        auto *satir = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = int(rs.bounded(9)) - 4;
            const QRgb p = satir[x];
            satir[x] = qRgb(qRed(p) + g, qGreen(p) + g, qBlue(p) + g);
        }
    }
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    // There are 48 text lines, 30 px apart, from y 180 down to 180 + 47 × 30 = 1590. Each line is
    // built from blocks 20 to 109 px wide with 12 px gaps, running from x 120 and cut off at 1120.
    // The alpha of 140 to 239 varies how dark each block is.
    for (int s = 0; s < 48; ++s) {
        int x = 120;
        const int y = 180 + s * 30;
        while (x < 1100) {
            const int w = 20 + int(rs.bounded(90));
            p.setBrush(QColor(40, 40, 50, 140 + int(rs.bounded(100))));
            p.drawRect(x, y, std::min(w, 1120 - x), 14);
            x += w + 12;
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 60, 160), 6));
    // The stamp's centre moves with the page number, from x 900 to 999, so neighbouring pages are
    // not byte-identical images.
    p.drawEllipse(QPoint(900 + no % 100, 1550), 110, 70);
    return img;
}

// This takes the middle of a sorted copy. For the default 5 runs that is element 2; for an even
// count it is the upper of the two middle values.
double medyan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // `atoi` gives 0 for text that is not a number, and `std::max` turns that into one page or one
    // run.
    const int sayfaSayisi = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int tekrar = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dizin;
    // The fixed seed makes every run of the program write the same pages, so sizes and times
    // compare across runs.
    QRandomGenerator rs(7);

    QStringList dosyalar;
    qint64 jpegToplam = 0;
    // The total size of these JPEG files is the baseline that both PDFs' overhead figures are
    // measured against.
    for (int i = 1; i <= sayfaSayisi; ++i) {
        const QString ad = dizin.filePath(QStringLiteral("%1.pc.jpg").arg(i));
        sayfa(i, rs).save(ad, "JPG", 90);
        dosyalar << ad;
        jpegToplam += QFileInfo(ad).size();
    }
    std::printf("pages: %d JPEG files, A4 at 150 dpi (1240 x 1754), quality 90, %.1f MB in all\n", sayfaSayisi,
                jpegToplam / 1048576.0);

    const QString bizim = dizin.filePath(QStringLiteral("zoqpdf.pdf"));
    const QString onlarin = dizin.filePath(QStringLiteral("img2pdf.pdf"));
    std::vector<double> bizimSure, onlarinSure;
    for (int t = 0; t < tekrar; ++t) {
        QElapsedTimer s;
        s.start();
        {
            kvz::zoqPDF w;
            w.PDFTitle(QStringLiteral("Kvz Digital Evrak"));
            w.PDFFileName(bizim);
            w.PDFLoadAfm(QCoreApplication::applicationDirPath() + QStringLiteral("/Fonts"));
            w.PDFSetLayoutMode(3);
            w.PDFFormatPage(0);
            w.PDFOrientation(1);
            w.PDFSetUnit(0);
            w.PDFUseOutlines(true);
            w.PDFBeginDoc();
            w.PDFSetFont(0, 15, 2);
            w.PDFSetDrawColor(0xFFFFFF);
            w.PDFSetTextColor(0xFFFFFF);
            w.PDFSetAlignement(0);
            w.PDFSetBorder(1);
            w.PDFSetFill(true);
            w.PDFCell(QStringLiteral("  "), 1, 1, 1, 1);
            for (int i = 0; i < dosyalar.size(); ++i) {
                // Each image is placed at the origin at 595 × 842, the A4 page in points, so it
                // covers the whole page. `PDFNewPage` runs only between images, so no empty page
                // follows the last one.
                w.PDFImage(dosyalar[i], 0, 0, 595, 842);
                w.PDFEndPage();
                if (i != dosyalar.size() - 1)
                    w.PDFNewPage();
            }
            w.PDFFileName(QString());
            w.PDFEndDoc();
        }
        bizimSure.push_back(s.nsecsElapsed() / 1e6);

        s.restart();
        QProcess p;
        p.start(QStringLiteral("img2pdf"), QStringList{QStringLiteral("--pagesize"), QStringLiteral("A4"),
                                                       QStringLiteral("-o"), onlarin}
                                               + dosyalar);
        // img2pdf gets ten minutes (600000 ms). A timeout or a non-zero exit ends the benchmark
        // with code 1 and img2pdf's error text.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "img2pdf failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        onlarinSure.push_back(s.nsecsElapsed() / 1e6);
    }

    // Only zoqPDF's file is checked. `waitForFinished(-1)` waits without a limit, and the result
    // also decides the program's exit code.
    QProcess denetim;
    denetim.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), bizim});
    denetim.waitForFinished(-1);
    const bool saglam = denetim.exitCode() == 0;

    const qint64 bizimBoy = QFileInfo(bizim).size(), onlarinBoy = QFileInfo(onlarin).size();
    std::printf("runs: %d\n", tekrar);
    // Overhead is (PDF size − JPEG total) / JPEG total × 100. For example, 20,000,000 bytes of
    // JPEG in a 20,200,000-byte PDF gives +1.000 %.
    std::printf("zoqPDF : best %8.1f ms  median %8.1f ms  size %11lld bytes  overhead %+7.3f %%  (%lld bytes)  qpdf --check %s\n",
                *std::min_element(bizimSure.begin(), bizimSure.end()), medyan(bizimSure), (long long)bizimBoy,
                100.0 * (bizimBoy - jpegToplam) / jpegToplam, (long long)(bizimBoy - jpegToplam), saglam ? "ok" : "FAILED");
    std::printf("img2pdf: best %8.1f ms  median %8.1f ms  size %11lld bytes  overhead %+7.3f %%  (%lld bytes)\n",
                *std::min_element(onlarinSure.begin(), onlarinSure.end()), medyan(onlarinSure), (long long)onlarinBoy,
                100.0 * (onlarinBoy - jpegToplam) / jpegToplam, (long long)(onlarinBoy - jpegToplam));
    // This is img2pdf's median over zoqPDF's median, so a value above 1 means zoqPDF was faster:
    // 900 ms against 300 ms prints 3.00x.
    std::printf("speed: zoqPDF median is %.2fx the speed of img2pdf\n", medyan(onlarinSure) / medyan(bizimSure));
    return saglam ? 0 : 1;
}
