#pragma once
// What the scroll bar tests share: a bar whose ticks can be called and whose pointer
// test answers from a flag, a bar of a given length, and mouse events along the bar.

#include "controls/kaydirmacubugu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

namespace deneme {

template <class Cubuk>
class Denenen : public Cubuk {
public:
    using Cubuk::Cubuk;
    using kvz::KaydirmaCubugu::Timer1Tick;
    using kvz::KaydirmaCubugu::Timer2Tick;
    bool uzerinde = true; // what the hover poll finds

protected:
    bool imlecUzerinde() const override { return uzerinde; }
};

using Dikey = Denenen<kvz::vBar>;
using Yatay = Denenen<kvz::hBar>;

// Shows the bar (so that size changes reach it) with E pixels along its long axis.
inline void boyla(kvz::KaydirmaCubugu &c, int E)
{
    c.show();
    if (c.yatay())
        c.resize(E, kvz::cubukEni);
    else
        c.resize(kvz::cubukEni, E);
}

// A pixel of the kept image at (across, along), whichever way the bar lies.
inline QRgb piksel(const kvz::KaydirmaCubugu &c, int x, int y)
{
    return c.yatay() ? c.resim().pixel(y, x) & 0xFFFFFF : c.resim().pixel(x, y) & 0xFFFFFF;
}

inline void fare(kvz::KaydirmaCubugu &c, QEvent::Type tur, double konum, Qt::MouseButton tus, Qt::MouseButtons tuslar)
{
    const QPointF p = c.yatay() ? QPointF(konum, 8) : QPointF(8, konum);
    QMouseEvent e(tur, p, c.mapToGlobal(p), tus, tuslar, Qt::NoModifier);
    QApplication::sendEvent(&c, &e);
}
// Pointer over the bar with no button held.
inline void uzerine(kvz::KaydirmaCubugu &c, double konum) { fare(c, QEvent::MouseMove, konum, Qt::NoButton, {}); }
inline void bas(kvz::KaydirmaCubugu &c, double konum, Qt::MouseButton tus = Qt::LeftButton)
{
    fare(c, QEvent::MouseButtonPress, konum, tus, tus);
}
// Pointer moved with the left button held.
inline void surukle(kvz::KaydirmaCubugu &c, double konum)
{
    fare(c, QEvent::MouseMove, konum, Qt::NoButton, Qt::LeftButton);
}
inline void birak(kvz::KaydirmaCubugu &c, double konum, Qt::MouseButton tus = Qt::LeftButton)
{
    fare(c, QEvent::MouseButtonRelease, konum, tus, {});
}

// Records Change and Scroll in the order they come.
struct Olaylar {
    QStringList sira;
    explicit Olaylar(kvz::KaydirmaCubugu &c)
    {
        QObject::connect(&c, &kvz::KaydirmaCubugu::Change, &c, [this] { sira << QStringLiteral("Change"); });
        QObject::connect(&c, &kvz::KaydirmaCubugu::Scroll, &c, [this] { sira << QStringLiteral("Scroll"); });
    }
    int degisim() const { return int(sira.count(QStringLiteral("Change"))); }
    void temizle() { sira.clear(); }
};

} // namespace deneme
