// The page viewer with a few scanned-looking pages, its zoom buttons and the wheel.
// picview_vitrini [picture.png]: with a file name, saves the window's picture and ends.

#include "archive/picview.h"
#include "archive/tekerlek.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An A4 page at 100 dpi with a heading, lines of text and a stamp.
QImage sayfa(int no)
{
    // Seeding with the page number gives each page the same word widths on every run, so a saved
    // window picture comes out alike each time.
    QRandomGenerator rs(no);
    QImage r(827, 1169, QImage::Format_RGB32);
    r.fill(QColor(248, 247, 242));
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(20, 30, 60));
    p.drawText(QRect(0, 60, r.width(), 50), Qt::AlignCenter, QStringLiteral("T.C. ÖRNEK BELEDİYESİ"));
    f.setPixelSize(18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 110, r.width(), 30), Qt::AlignCenter, QStringLiteral("Yazı İşleri Müdürlüğü"));
    p.drawText(QRect(80, 170, 660, 30), Qt::AlignLeft, QStringLiteral("Sayı : 2026/%1").arg(140 + no));
    p.drawText(QRect(80, 170, 660, 30), Qt::AlignRight, QStringLiteral("%1.12.2026").arg(no + 1));
    p.drawText(QRect(80, 205, 660, 30), Qt::AlignLeft, QStringLiteral("Konu : Evrak örneği, sayfa %1").arg(no));
    p.setPen(QColor(60, 60, 70));
    // The 26 lines of fake text start at y 290 and sit 28 pixels apart, so the last one starts at
    // 290 + 25 × 28 = 990.
    for (int s = 0; s < 26; ++s) {
        // Every seventh line (s = 6, 13, 20) stops at 300 pixels like a paragraph end; the others
        // run 560 to 659 pixels.
        const int uzunluk = s % 7 == 6 ? 300 : 560 + int(rs.bounded(100));
        for (int x = 0; x < uzunluk;) {
            const int kelime = 20 + int(rs.bounded(60));
            // The last word is cut to what is left of the line: with a length of 300 and x at 290,
            // a 50-pixel word is drawn 10 pixels wide.
            p.fillRect(100 + x, 290 + s * 28, std::min(kelime, uzunluk - x), 8, QColor(90, 90, 100));
            x += kelime + 10;
        }
    }
    p.setPen(QPen(QColor(170, 30, 40), 4));
    p.drawEllipse(QPoint(600, 1030), 70, 70);
    p.drawText(QRect(530, 1015, 140, 30), Qt::AlignCenter, QStringLiteral("ASLI GİBİDİR"));
    p.setPen(QColor(20, 30, 60));
    p.drawText(QRect(0, 1120, r.width(), 30), Qt::AlignCenter, QStringLiteral("- %1 -").arg(no));
    return r;
}

// The window is also the wheel target: kvz::tekerlekkaydet registers it, and kvzWheelScroll then
// gets wheel positions along with the control name they are for.
class Pencere : public QWidget, public kvz::TekerlekPenceresi {
public:
    Pencere()
    {
        setWindowTitle(QStringLiteral("Digital Arşiv"));
        auto *dikey = new QVBoxLayout(this);
        auto *dugmeler = new QHBoxLayout;
        v = new kvz::picview;
        v->setObjectName(QStringLiteral("picview1"));
        const struct {
            const char *ipucu, *simge, *buton;
        } ogeler[] = {{"Büyüt", "zoom-in", "2"}, {"Ortala", "zoom-fit-best", "3"}, {"Küçült", "zoom-out", "1"}};
        for (const auto &o : ogeler) {
            auto *d = new QToolButton;
            d->setToolTip(QString::fromUtf8(o.ipucu));
            d->setIcon(QIcon::fromTheme(QString::fromLatin1(o.simge)));
            d->setIconSize(QSize(22, 22));
            d->setText(d->toolTip());
            d->setToolButtonStyle(d->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
            const QString buton = QString::fromLatin1(o.buton);
            // The code is captured by value, so each lambda keeps its own copy after the loop
            // ends.
            connect(d, &QToolButton::clicked, this, [this, buton] {
                if (buton == QLatin1String("3"))
                    v->resimyukle(klasor.path());
                else
                    v->resizeatirazalt(buton);
            });
            dugmeler->addWidget(d);
        }
        dugmeler->addStretch();
        dikey->addLayout(dugmeler);
        dikey->addWidget(v, 1);
        // Only while the viewer has focus does the window register itself under "picview1" and set
        // tekerlekaktif; losing focus clears the flag.
        connect(v, &kvz::picview::odakGeldi, this, [this] {
            kvz::tekerlekkaydet(this, QStringLiteral("picview1"));
            kvz::tekerlekaktif = true;
        });
        connect(v, &kvz::picview::odakGitti, this, [] { kvz::tekerlekaktif = false; });
        // The five pages are written to the temporary folder here, before any load; yukle and the
        // "3" button both read them from that folder.
        for (int i = 1; i <= 5; ++i)
            sayfa(i).save(klasor.filePath(QStringLiteral("%1.pc").arg(i)), "JPG", 90);
        resize(900, 640);
    }
    void yukle() { v->resimyukle(klasor.path()); }
    void kvzWheelScroll(int pos, const QString &kontroladi) override
    {
        if (kontroladi == QLatin1String("picview1"))
            v->scrollfunction(pos);
    }

    kvz::picview *v;
    // QTemporaryDir deletes the folder and its pages when the window is destroyed.
    QTemporaryDir klasor;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication uygulama(argc, argv);
    QIcon::setThemeName(QStringLiteral("Tango"));
    Pencere pencere;
    pencere.show();
    // Loading comes after show(), so the viewer lays out the pages at the size it is actually
    // shown at.
    pencere.yukle();
    // One step smaller, the second page chosen from its thumbnail, and the view drawn
    // back a little to show where the first page ends.
    pencere.v->resizeatirazalt(QStringLiteral("1"));
    pencere.v->presimclick(2);
    pencere.v->anapanelresimbul(2);
    pencere.v->vBar1()->setValue(pencere.v->vBar1()->Value() - 45);
    if (argc > 1) {
        const QString dosya = QString::fromLocal8Bit(argv[1]);
        // The 500 ms delay lets the event loop paint the loaded pages before grab() takes the
        // picture; quit() then makes exec() return.
        QTimer::singleShot(500, &pencere, [&pencere, dosya] {
            pencere.grab().save(dosya);
            QApplication::quit();
        });
    }
    // Without a file name, the window stays open until the user closes it.
    return QApplication::exec();
}
