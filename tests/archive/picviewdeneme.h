#pragma once
// What the viewer tests share: page files made on the spot, pictures declaring a size
// they don't hold, and mouse events on the viewer's page area and thumbnail strip.

#include "archive/picview.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>

namespace deneme {

// Writes "<no>.pc", a JPEG of the given size in pixels with its number on it.
inline bool sayfaYaz(const QString &klasor, int no, QSize boy, QColor renk = QColor(250, 250, 245))
{
    QImage r(boy, QImage::Format_RGB32);
    r.fill(renk);
    QPainter p(&r);
    p.setPen(QPen(Qt::darkGray, 3));
    p.drawRect(r.rect().adjusted(4, 4, -5, -5));
    QFont f = p.font();
    f.setPixelSize(std::max(8, boy.height() / 8));
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r.rect(), Qt::AlignCenter, QString::number(no));
    p.end();
    return r.save(QDir(klasor).filePath(QStringLiteral("%1.pc").arg(no)), "JPG", 90);
}

// Pages 1..n, all of one size.
inline void sayfalarYaz(const QString &klasor, int n, QSize boy)
{
    for (int i = 1; i <= n; ++i)
        sayfaYaz(klasor, i, boy);
}

// A JPEG of 16 × 16 pixels (a few hundred bytes) whose frame header is made to declare
// `boy`; progressive or baseline.
inline QByteArray bildirenJpeg(QSize boy, bool asamali)
{
    QImage r(16, 16, QImage::Format_RGB32);
    r.fill(QColor(200, 30, 30));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.setProgressiveScanWrite(asamali);
    if (!w.write(r))
        return {};
    QByteArray d = b.data();
    const qsizetype sof = d.indexOf(QByteArray(asamali ? "\xFF\xC2" : "\xFF\xC0", 2));
    if (sof < 0)
        return {};
    d[sof + 5] = char(boy.height() >> 8);
    d[sof + 6] = char(boy.height() & 0xFF);
    d[sof + 7] = char(boy.width() >> 8);
    d[sof + 8] = char(boy.width() & 0xFF);
    return d;
}

inline bool dosyaYaz(const QString &yol, const QByteArray &veri)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size();
}

inline QWidget *alan(kvz::picview &v) { return v.findChild<QWidget *>(QStringLiteral("anapic")); }
inline QWidget *serit(kvz::picview &v) { return v.findChild<QWidget *>(QStringLiteral("anapicyan")); }

inline void fare(QWidget *w, QEvent::Type tur, QPointF p, Qt::MouseButton tus, Qt::MouseButtons tuslar)
{
    QMouseEvent e(tur, p, w->mapToGlobal(p), tus, tuslar, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline void bas(QWidget *w, QPointF p) { fare(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
inline void surukle(QWidget *w, QPointF p) { fare(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
inline void birak(QWidget *w, QPointF p) { fare(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, {}); }
inline void tikla(QWidget *w, QPointF p)
{
    bas(w, p);
    birak(w, p);
}

// The pixel point of a twip point of the page area or the thumbnail strip.
inline QPointF alanNoktasi(const kvz::picview &v, double x, double y)
{
    return {(v.anapic().Left + x) / kvz::twipPiksel, (v.anapic().Top + y) / kvz::twipPiksel};
}
inline QPointF seritNoktasi(const kvz::picview &v, double x, double y)
{
    return {(v.anapicyan().Left + x) / kvz::twipPiksel, (v.anapicyan().Top + y) / kvz::twipPiksel};
}

} // namespace deneme
