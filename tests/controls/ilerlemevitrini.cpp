// The ten styles of the progress bar at 0 %, 50 % and 100 %, a live row driven by a
// slider, and the framed styles standing upright.
// ilerleme_vitrini [picture.png]: with a file name, saves the window's picture and ends.

#include "controls/ilerlemecubugu.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTimer>

namespace {

// A small tile for the picture style: two blue diagonals on a pale ground.
QImage desen()
{
    // The tile is 8 by 8 on a pale ground, with one full diagonal from (0,7) to (7,0) and two
    // short ones from (0,3) to (3,0) and from (4,7) to (7,4). The short ones meet across the tile
    // edges: (7,4) is followed by (0,3) of the tile to the right, so tiled copies form unbroken
    // stripes.
    QImage r(8, 8, QImage::Format_RGB32);
    r.fill(QColor(225, 235, 250));
    QPainter p(&r);
    p.setPen(QColor(60, 110, 190));
    p.drawLine(0, 7, 7, 0);
    p.setPen(QColor(140, 170, 220));
    p.drawLine(0, 3, 3, 0);
    p.drawLine(4, 7, 7, 4);
    return r;
}

// Builds one bar of fixed size w × h with its text shown. The style number goes to setScrolling,
// and only style 8 gets the tile as its picture. The value is set last, after the style and the
// picture are in place.
kvz::XP_ProgressBar *cubuk(int stil, int deger, int w = 220, int h = 24)
{
    auto *c = new kvz::XP_ProgressBar;
    c->setFixedSize(w, h);
    c->setBrushStyle(4);
    c->setScrolling(stil);
    c->setShowText(true);
    if (stil == 8)
        c->setImage(desen());
    c->setValue(deger);
    return c;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication uygulama(argc, argv);
    QWidget pencere;
    pencere.setWindowTitle(QStringLiteral("İlerleme Çubukları"));
    auto *dis = new QHBoxLayout(&pencere);
    auto *izgara = new QGridLayout;
    izgara->setHorizontalSpacing(16);
    izgara->setVerticalSpacing(8);
    dis->addLayout(izgara);

    // The index of each name is its style number. Style s fills grid row s + 1, and column 0 holds
    // the name.
    const QString adlar[10] = {QStringLiteral("0  Parçalı"),         QStringLiteral("1  Düz"),
                               QStringLiteral("2  Süresi belirsiz"), QStringLiteral("3  Yassı"),
                               QStringLiteral("4  Oyuk geçişli"),    QStringLiteral("5  Çerçeveli geçişli"),
                               QStringLiteral("6  Koyu"),            QStringLiteral("7  Taralı"),
                               QStringLiteral("8  Desenli"),         QStringLiteral("9  Cam")};
    // Columns 1 to 3 show these fixed values and column 4 the live bar; row 0 holds the headers.
    // "%%1" keeps the leading percent sign, so the headers read %0, %50 and %100.
    const int degerler[3] = {0, 50, 100};
    for (int i = 0; i < 3; ++i)
        izgara->addWidget(new QLabel(QStringLiteral("<b>%%1</b>").arg(degerler[i])), 0, i + 1, Qt::AlignHCenter);
    auto *canliBaslik = new QLabel(QStringLiteral("<b>Değer</b>"));
    izgara->addWidget(canliBaslik, 0, 4, Qt::AlignHCenter);

    // The live bars are built with the slider's value, 35, so they match the slider before it is
    // first moved.
    auto *kaydirici = new QSlider(Qt::Horizontal);
    kaydirici->setRange(0, 100);
    kaydirici->setValue(35);
    // The list of pointers is copied into the lambda below, which sets every live bar from the
    // slider.
    QList<kvz::XP_ProgressBar *> canlilar;
    for (int stil = 0; stil < 10; ++stil) {
        izgara->addWidget(new QLabel(adlar[stil]), stil + 1, 0);
        for (int i = 0; i < 3; ++i)
            izgara->addWidget(cubuk(stil, degerler[i]), stil + 1, i + 1);
        auto *canli = cubuk(stil, kaydirici->value());
        canlilar << canli;
        izgara->addWidget(canli, stil + 1, 4);
    }
    // Row 11 lies just under the ten style rows, which puts the slider beneath the live column.
    izgara->addWidget(kaydirici, 11, 4);
    // With the window as context, the connection ends when the window is destroyed.
    QObject::connect(kaydirici, &QSlider::valueChanged, &pencere, [canlilar](int v) {
        for (auto *c : canlilar)
            c->setValue(v);
    });

    // The framed styles also stand upright.
    auto *dikeyler = new QGridLayout;
    dikeyler->setHorizontalSpacing(10);
    dis->addSpacing(16);
    dis->addLayout(dikeyler);
    for (int stil = 0; stil < 3; ++stil) {
        dikeyler->addWidget(new QLabel(QString::number(stil)), 0, stil, Qt::AlignHCenter);
        // Width and height are swapped to 28 × 300, and the values come out as 40, 60 and 80 for
        // styles 0, 1 and 2.
        auto *c = cubuk(stil, 40 + 20 * stil, 28, 300);
        c->setOrientation(1);
        c->setShowText(false); // the text lies across, wider than an upright bar
        dikeyler->addWidget(c, 1, stil, Qt::AlignHCenter);
    }
    // The stretch on empty row 2 holds the upright bars at the top of their column.
    dikeyler->setRowStretch(2, 1);

    pencere.show();
    if (argc > 1) {
        const QString dosya = QString::fromLocal8Bit(argv[1]);
        // The picture is taken 300 ms after show. The window is captured by reference, which holds
        // because exec runs inside main's scope, and quit then ends exec.
        QTimer::singleShot(300, &pencere, [&pencere, dosya] {
            pencere.grab().save(dosya);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
