// Both scroll bars in the three colour schemes, and a disabled pair.
// cubuk_vitrini [picture.png]: with a file name, saves the window's picture and ends.

#include "controls/kaydirmacubugu.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

// Builds one window of four columns, each a titled page area edged by a vertical and a horizontal
// bar that share a scheme, range and starting value, with a label below that follows both values.
// The fourth column reuses the first scheme with both bars disabled. With a file name, a timer
// grabs the window once the event loop runs, saves it and quits; otherwise the loop runs until the
// window closes.
int main(int argc, char *argv[])
{
    QApplication uygulama(argc, argv);
    QWidget pencere;
    pencere.setWindowTitle(QStringLiteral("Kaydırma Çubukları"));
    auto *izgara = new QGridLayout(&pencere);
    izgara->setHorizontalSpacing(24);
    izgara->setVerticalSpacing(12);

    const QString adlar[] = {QStringLiteral("Mavi"), QStringLiteral("Zeytin Yeşili"), QStringLiteral("Gümüş"),
                             QStringLiteral("Devre Dışı")};
    for (int i = 0; i < 4; ++i) {
        // Column 3 maps to scheme 0, so the disabled pair is drawn in the first scheme.
        const int sema = i < 3 ? i : 0;
        auto *baslik = new QLabel(adlar[i]);
        auto *dikey = new kvz::vBar;
        auto *yatay = new kvz::hBar;
        dikey->setFixedHeight(220);
        yatay->setFixedWidth(220);
        for (kvz::KaydirmaCubugu *c : {static_cast<kvz::KaydirmaCubugu *>(dikey), static_cast<kvz::KaydirmaCubugu *>(yatay)}) {
            c->setColorScheme(sema);
            c->setLargeChange(40);
            c->setMax(100);
            // Starting values are 30, 45, 60 and 75 for columns 0 to 3, each within the maximum of
            // 100.
            c->setValue(30 + 15 * i);
            c->setEnabled(i < 3);
        }
        auto *degerYazisi = new QLabel;
        // Reads both bars, so either bar's Change rewrites the whole line.
        auto yaz = [degerYazisi, dikey, yatay] {
            degerYazisi->setText(QStringLiteral("Dikey %1, yatay %2").arg(dikey->Value()).arg(yatay->Value()));
        };
        QObject::connect(dikey, &kvz::vBar::Change, degerYazisi, yaz);
        QObject::connect(yatay, &kvz::hBar::Change, degerYazisi, yaz);
        // Fills the label once before any Change arrives.
        yaz();
        izgara->addWidget(baslik, 0, i, Qt::AlignHCenter);
        // A page area with the bars along its right and bottom edges, as a viewer places them.
        auto *kutu = new QFrame;
        kutu->setFrameShape(QFrame::StyledPanel);
        auto *ic = new QGridLayout(kutu);
        ic->setContentsMargins(1, 1, 1, 1);
        ic->setSpacing(0);
        auto *sayfa = new QLabel(QStringLiteral("Sayfa %1").arg(i + 1));
        sayfa->setAlignment(Qt::AlignCenter);
        sayfa->setAutoFillBackground(true);
        sayfa->setStyleSheet(QStringLiteral("background: white; color: #555;"));
        sayfa->setFixedSize(220, 220);
        // Fills the square where the ends of the two bars meet.
        auto *kose = new QWidget;
        kose->setFixedSize(17, 17);
        kose->setStyleSheet(QStringLiteral("background: rgb(64, 64, 64);"));
        ic->addWidget(sayfa, 0, 0);
        ic->addWidget(dikey, 0, 1);
        ic->addWidget(yatay, 1, 0);
        ic->addWidget(kose, 1, 1);
        izgara->addWidget(kutu, 1, i);
        izgara->addWidget(degerYazisi, 2, i, Qt::AlignHCenter);
    }
    pencere.show();
    if (argc > 1) {
        const QString dosya = QString::fromLocal8Bit(argv[1]);
        // The timer fires only after exec starts the loop, so the window has been shown and laid
        // out.
        QTimer::singleShot(300, &pencere, [&pencere, dosya] {
            // Doubling with FastTransformation repeats pixels without smoothing.
            pencere.grab().scaled(pencere.size() * 2, Qt::KeepAspectRatio, Qt::FastTransformation).save(dosya);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
