// The page viewer on a 300-page document: A4 scans at 200 dpi (1654 × 2339 pixels), in a
// viewer of 1200 × 800 pixels (a maximised archive window). Prints the time until the
// first page and the thumbnails in view are painted, the time until every thumbnail is
// made in idle time, the paint times of scrolling (wheel steps from three places, wheel
// steps after two zoom steps, and going to each page in turn by its thumbnail) and the
// peak memory.
//
//   kvz_picview_bench [folder] [pages]
// The folder keeps the generated pages between runs (default /tmp/kvz-picview-bench).

#include "archive/calismaklasoru.h"
#include "archive/picview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize a4(1654, 2339);

QString sayfaYolu(const QString &klasor, int i)
{
    return QDir(klasor).filePath(kvz::sayfaDosyaAdi(i));
}

// A page that compresses like a scan: paper grain, lines of "text", its number.
void sayfalariYaz(const QString &klasor, int n)
{
    QDir().mkpath(klasor);
    QRandomGenerator rs(7);
    QImage taban(a4, QImage::Format_RGB32);
    taban.fill(QColor(246, 244, 238));
    for (int y = 0; y < taban.height(); ++y) {
        auto *satir = reinterpret_cast<QRgb *>(taban.scanLine(y));
        for (int x = 0; x < taban.width(); ++x) {
            const int g = int(rs.bounded(9)) - 4;
            const QRgb p = satir[x];
            satir[x] = qRgb(qRed(p) + g, qGreen(p) + g, qBlue(p) + g);
        }
    }
    for (int i = 1; i <= n; ++i) {
        const QString yol = sayfaYolu(klasor, i);
        if (QFile::exists(yol))
            continue;
        QImage r = taban.copy();
        QPainter p(&r);
        QFont f = p.font();
        f.setPixelSize(26);
        p.setFont(f);
        p.setPen(QColor(30, 30, 40));
        for (int s = 0; s < 60; ++s) {
            QString metin;
            for (int k = 0; k < 14; ++k)
                metin += QString(int(3 + rs.bounded(9)), QChar(u'a' + int(rs.bounded(26)))) + QLatin1Char(' ');
            p.drawText(160, 300 + s * 32, metin);
        }
        f.setPixelSize(90);
        p.setFont(f);
        p.drawText(QRect(0, 80, a4.width(), 160), Qt::AlignCenter, QStringLiteral("Sayfa %1").arg(i));
        p.setPen(QPen(QColor(170, 30, 40), 6));
        p.drawEllipse(QPoint(1250, 2050), 150, 150);
        p.end();
        r.save(yol, "JPG", 90);
    }
}

double mb(long kb) { return kb / 1024.0; }

long tepeBellekKb()
{
    rusage k{};
    getrusage(RUSAGE_SELF, &k);
    return k.ru_maxrss;
}

long simdikiBellekKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> alan = f.readAll().split(' ');
    return alan.size() > 1 ? alan[1].toLong() * 4 : 0;
}

struct Ozet {
    double orta, p95, enCok;
};

Ozet ozet(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {0, 0, 0};
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

void yaz(const char *ad, const std::vector<double> &kareler)
{
    const Ozet o = ozet(kareler);
    std::printf("%-44s %5zu frames, median %6.2f ms, 95th %6.2f ms, max %6.2f ms\n", ad, kareler.size(), o.orta, o.p95,
                o.enCok);
}

// Wheel steps with a repaint after each.
std::vector<double> tekerlekle(kvz::picview &v, int adim)
{
    std::vector<double> kareler;
    QElapsedTimer t;
    for (int i = 0; i < adim; ++i) {
        t.start();
        // What the event loop does between two wheel events (background results come in).
        QApplication::processEvents();
        v.scrollfunction(-120);
        v.repaint();
        kareler.push_back(t.nsecsElapsed() / 1e6);
    }
    return kareler;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication uygulama(argc, argv);
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/kvz-picview-bench");
    const int n = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    QElapsedTimer t;
    t.start();
    sayfalariYaz(klasor, n);
    qint64 bayt = 0;
    for (int i = 1; i <= n; ++i)
        bayt += QFileInfo(sayfaYolu(klasor, i)).size();
    std::printf("%d pages of %d x %d pixels, %.1f MB of JPEG (prepared in %.1f s)\n", n, a4.width(), a4.height(),
                bayt / 1048576.0, t.elapsed() / 1000.0);

    // One page file decoded whole, and at an eighth (what a thumbnail starts from).
    for (int bolen : {1, 8}) {
        std::vector<double> sureler;
        for (int i = 1; i <= 5; ++i) {
            QImageReader okuyucu(sayfaYolu(klasor, i));
            okuyucu.setDecideFormatFromContent(true);
            if (bolen > 1)
                okuyucu.setScaledSize(QSize((a4.width() + 7) / 8, (a4.height() + 7) / 8));
            t.start();
            okuyucu.read();
            sureler.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("one page decoded at 1/%d                          %8.1f ms (median of 5)\n", bolen,
                    ozet(sureler).orta);
    }

    kvz::picview v;
    v.resize(1200, 800);
    v.show();
    QApplication::processEvents();
    const long onceKb = simdikiBellekKb();

    t.start();
    v.resimyukle(klasor);
    const double yukleme = t.nsecsElapsed() / 1e6;
    v.repaint();
    const double ilkGorunum = t.nsecsElapsed() / 1e6;
    // The thumbnails in view come from the background.
    const int gorunenKucuk = std::min(v.sayfaSayisi(), int(v.goster().Height / (v.presim(1).Height + 100)) + 1);
    auto hazirKucuk = [&v, gorunenKucuk] {
        for (int i = 1; i <= gorunenKucuk; ++i)
            if (!v.kucukHazir(i))
                return false;
        return true;
    };
    while (!hazirKucuk())
        QApplication::processEvents();
    v.repaint();
    const double kucuklerGorunur = t.nsecsElapsed() / 1e6;
    std::printf("resimyukle (%d pages listed and fitted)        %8.1f ms\n", v.sayfaSayisi(), yukleme);
    std::printf("first page and thumbnails in view painted       %8.1f ms (%d decodings waited for)\n",
                ilkGorunum, v.cozumSayisi());
    std::printf("the %d thumbnails in view made and painted      %8.1f ms\n", gorunenKucuk, kucuklerGorunur);
    while (v.kucukResimSayisi() < v.sayfaSayisi())
        QApplication::processEvents();
    std::printf("every thumbnail made (in the background)        %8.1f ms\n", t.nsecsElapsed() / 1e6);

    // A click on the first page makes the wheel move the pages.
    QWidget *alan = v.findChild<QWidget *>(QStringLiteral("anapic"));
    const QPointF nokta((v.anapic().Left + v.resim(1).Left + 300) / 15, (v.anapic().Top + v.resim(1).Top + 300) / 15);
    for (QEvent::Type tur : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tur, nokta, alan->mapToGlobal(nokta), Qt::LeftButton,
                      tur == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(alan, &e);
    }

    std::vector<double> tekerlek;
    for (int bas : {1, n / 2, n - 10}) {
        v.anapanelresimbul(std::max(1, bas));
        v.repaint();
        const std::vector<double> k = tekerlekle(v, 300);
        tekerlek.insert(tekerlek.end(), k.begin(), k.end());
    }
    yaz("wheel, 10 mm a step (pages 1, 150, 290 on)", tekerlek);

    v.anapanelresimbul(1);
    v.resizeatirazalt(QStringLiteral("2"));
    v.resizeatirazalt(QStringLiteral("2"));
    v.repaint();
    yaz("wheel after two zoom steps", tekerlekle(v, 400));

    v.resimyukle(klasor);
    v.repaint();
    std::vector<double> sayfalar;
    for (int i = 1; i <= v.sayfaSayisi(); ++i) {
        t.start();
        QApplication::processEvents();
        v.presimclick(i);
        v.anapanelresimbul(i);
        v.repaint();
        sayfalar.push_back(t.nsecsElapsed() / 1e6);
    }
    yaz("every page in turn (thumbnail click)", sayfalar);

    std::printf("memory: %.0f MB before loading, %.0f MB now, peak %.0f MB; page cache %.0f MB\n", mb(onceKb),
                mb(simdikiBellekKb()), mb(tepeBellekKb()), v.onbellekBaytlari() / 1048576.0);
    return 0;
}
