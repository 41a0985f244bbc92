/*
 * Colour, percentage and rectangle arithmetic for the progress bar, holding no widget state.
 * System colours are looked up in the application palette on each call. Percentages keep their
 * fraction and turn back into values by rounding. CalcBarRect snaps the bar's moving edge to whole
 * chunk steps counted from its fixed edge.
 */
#include "ilerlemehesap.h"

#include "cubukhesap.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace kvz {

namespace {

Renk renk(const QColor &c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// BlendColors uses this so that a weight outside 0..255 cannot give a channel below 0 or above
// 255.
int kanal(double x)
{
    return std::clamp(yuvarla(x), 0, 255);
}

} // namespace

Renk sistemRengi(quint32 indeks)
{
    // With no application object there is no application palette, so a default QPalette supplies
    // the colours.
    const QPalette p = qGuiApp ? QGuiApplication::palette() : QPalette();
    switch (indeks) {
    case 0: return renk(p.color(QPalette::Button));          // scroll bar
    case 1: return RGB(58, 110, 165);                        // desktop
    case 2: return renk(p.color(QPalette::Highlight));       // active caption
    case 3: return renk(p.color(QPalette::Mid));             // inactive caption
    case 4: return renk(p.color(QPalette::Window));          // menu
    case 5: return renk(p.color(QPalette::Base));            // window
    case 6: return renk(p.color(QPalette::Shadow));          // window frame
    case 7: return renk(p.color(QPalette::WindowText));      // menu text
    case 8: return renk(p.color(QPalette::Text));            // window text
    case 9: return renk(p.color(QPalette::HighlightedText)); // caption text
    case 10:
    case 11: return renk(p.color(QPalette::Window));         // borders
    case 12: return renk(p.color(QPalette::Dark));           // application workspace
    case 13: return renk(p.color(QPalette::Highlight));
    case 14: return renk(p.color(QPalette::HighlightedText));
    case 15: return renk(p.color(QPalette::Button));         // button face
    case COLOR_3DSHADOW: return renk(p.color(QPalette::Dark));
    case 17: return renk(p.color(QPalette::Disabled, QPalette::Text)); // grey text
    case 18: return renk(p.color(QPalette::ButtonText));
    case 19: return renk(p.color(QPalette::Disabled, QPalette::WindowText)); // inactive caption text
    case COLOR_3DHILIGHT: return renk(p.color(QPalette::Light));
    case COLOR_3DDKSHADOW: return renk(p.color(QPalette::Shadow));
    case COLOR_3DLIGHT: return renk(p.color(QPalette::Midlight));
    case 23: return renk(p.color(QPalette::ToolTipText));
    case 24: return renk(p.color(QPalette::ToolTipBase));
    case 26: return renk(p.color(QPalette::Link));           // hot-tracked item
    case 27: return renk(p.color(QPalette::Highlight).lighter(140)); // caption gradients
    case 28: return renk(p.color(QPalette::Mid).lighter(120));
    case 29: return renk(p.color(QPalette::Highlight));      // menu highlight
    case 30: return renk(p.color(QPalette::Window));         // menu bar
    // Index 25 and every index past 30 end here, so such a system colour draws black.
    default: return 0;
    }
}

Renk TranslateColor(Renk c)
{
    // The top bit is removed before the lookup, so vurguRengi resolves as index 13.
    if (c & sistemRengiBiti)
        return sistemRengi(c & ~sistemRengiBiti);
    return c;
}

Renk TintColor(Renk c, int a)
{
    // Integer arithmetic as written, each channel kept within 0..255 so that an amount
    // outside 0..255 cannot spill into the next channel.
    auto t = [a](int x) { return std::clamp(int((qint64(a) + (255 - qint64(a)) * x / 255)), 0, 255); };
    return RGB(t(kirmizi(c)), t(yesil(c)), t(mavi(c)));
}

Renk BlendColors(Renk c1, Renk c2, int w)
{
    c1 = TranslateColor(c1);
    c2 = TranslateColor(c2);
    // Each channel takes (255 - w) parts of c2 and w parts of c1. With w = 128, red 255 in c1 and
    // 0 in c2 gives 128.0, so 128.
    auto k = [w](int x1, int x2) { return kanal((255.0 - w) * x2 / 255.0 + double(w) * x1 / 255.0); };
    return RGB(k(kirmizi(c1), kirmizi(c2)), k(yesil(c1), yesil(c2)), k(mavi(c1), mavi(c2)));
}

bool yuzdeHesapla(qint64 v, int Min, int Max, double &p)
{
    // The span is taken in 64 bits because Max - Min can exceed int, as with Min -2147483648 and
    // Max 2147483647. When Min equals Max, p is left untouched.
    const qint64 aralik = qint64(Max) - Min;
    if (aralik == 0)
        return false;
    // v = 50 on 0..200 gives 25. A value outside the scale gives a percentage below 0 or above
    // 100, and that is not clamped here.
    p = (double(v) - double(Min)) * 100.0 / double(aralik);
    return true;
}

int degerHesapla(double p, int Min, int Max)
{
    return yuvarla(p / 100.0 * (double(Max) - Min) + Min);
}

CubukDortgeni CalcBarRect(Dortgen C, double p, int stil, bool dikey)
{
    CubukDortgeni r;
    // Only style 0 has chunks: its step is 6 + 2 = 8 pixels, and the other styles step by the gap
    // of 2.
    r.ChunkWidth = stil == 0 ? 6 : 0;
    r.ChunkGap = 2;
    const int s = r.ChunkWidth + r.ChunkGap;
    C.left += 3;
    r.B = C;
    // The bar is full at 98 percent. A negative percentage draws no bar.
    double f = p / 98.0;
    if (f < 0)
        f = 0;
    if (!dikey) {
        int x = yuvarla(f * (C.right - C.left) + C.left);
        // The end is pulled back to a whole number of steps from the left. With C.left 0 (3 after
        // the inset), right 103 and p 49, x is 53, and in style 0 (53 - 3) % 8 = 2 gives 51.
        x = sinirla32(x - (qint64(x) - r.B.left) % s);
        r.B.right = std::max(x, C.left);
    } else {
        // A vertical bar grows up from the bottom, so the fraction is flipped and the snapping
        // counts from B.bottom.
        f = 1 - f;
        int y = yuvarla((C.bottom - C.top) * f + C.top);
        y = sinirla32(y - (qint64(y) - r.B.bottom) % s);
        r.B.top = std::min(y, C.bottom);
    }
    r.C = C;
    return r;
}

Dortgen CentreText(const Dortgen &C, int genislik, int yukseklik)
{
    Dortgen T;
    // The centre is half of right and half of bottom, measured from the origin and not from C.left
    // or C.top. Right 200, bottom 22 and a 30 by 12 text give left 85 and top 5.
    T.left = yuvarla(C.right / 2.0 - genislik / 2.0);
    T.top = yuvarla(C.bottom / 2.0 - yukseklik / 2.0);
    T.right = T.left + genislik;
    T.bottom = T.top + yukseklik;
    return T;
}

} // namespace kvz
