/*
 * Works out the scroll bars' numbers without any window: saturating rounding, thumb length, travel
 * and position, the hit test, and the values that steps and drags ask for. CalcThumbSize gives the
 * travel that both CalcThumbPos and surukleIstegi scale Max against, and the part isabetTesti
 * finds feeds adimIstegi.
 */
#include "cubukhesap.h"

#include <cmath>
#include <limits>

namespace kvz {

int yuvarla(double x)
{
    // NaN gives 0, and infinities or out-of-range values saturate at the int limits.
    if (std::isnan(x))
        return 0;
    const double r = std::nearbyint(x); // the default rounding mode: halves to even
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

int sinirla32(qint64 x)
{
    if (x > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (x < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(x);
}

bool CalcThumbSize(int E, int LargeChange, int Max, int &ThumbLen, int &ThumbTravel)
{
    if (E <= enKisaBoy || LargeChange <= 0 || Max <= 0)
        return false;
    const double lc = LargeChange, mx = Max;
    // Both branches give LargeChange / (LargeChange + Max). With LargeChange 10, Max 90 and E 100,
    // f is 0.1 and ThumbLen rounds 6.6 to 7, which is then raised to 10. The travel is 100 − 34 −
    // 10 = 56, and Value 45 then sits at 56 / 90 × 45 + 17 = 45.
    const double f = LargeChange > Max ? 1.0 - mx / (lc + mx) : lc / (lc + mx);
    ThumbLen = yuvarla(f * (E - enKisaBoy));
    if (ThumbLen < enKisaTutamak)
        ThumbLen = enKisaTutamak;
    ThumbTravel = E - enKisaBoy - ThumbLen;
    return true;
}

void CalcThumbPos(int E, int ThumbLen, int Max, int Value, int &ThumbPos)
{
    if (Value <= 0) {
        ThumbPos = okBoyu;
        return;
    }
    if (Max == 0)
        return;
    ThumbPos = yuvarla(double(E - enKisaBoy - ThumbLen) / Max * Value + okBoyu);
}

BarPart isabetTesti(double c, int E, int ThumbPos, int ThumbLen)
{
    // The tests run in order, so the decrease arrow wins over an overlapping thumb, and both ends
    // of the thumb count as thumb.
    if (c <= okBoyu)
        return DecArrow;
    if (c >= ThumbPos && c <= double(qint64(ThumbPos) + ThumbLen))
        return Thumb;
    if (c >= E - okBoyu)
        return IncArrow;
    if (c < ThumbPos)
        return TrackBefore;
    return TrackAfter;
}

std::optional<int> adimIstegi(int parca, const CubukAraligi &a)
{
    const qint64 v = a.Value;
    switch (parca) {
    case DecArrow:
        return v - 1 < a.Min ? a.Min : sinirla32(v - a.SmallChange);
    case IncArrow:
        return v + 1 > a.Max ? a.Max : sinirla32(v + a.SmallChange);
    case TrackBefore:
        // The sums are taken in 64 bits so they can't overflow before sinirla32 brings them back.
        // Page steps stop at the ends: Value 95 with Max 100 and LargeChange 10 asks for 100.
        return v - a.LargeChange < a.Min ? a.Min : sinirla32(v - a.LargeChange);
    case TrackAfter:
        return v + a.LargeChange > a.Max ? a.Max : sinirla32(v + a.LargeChange);
    default:
        return std::nullopt;
    }
}

std::optional<int> surukleIstegi(double c, double PressCoord, int ThumbTravel, int PressValue, const CubukAraligi &a)
{
    if (ThumbTravel <= 0)
        return std::nullopt;
    // A 28-pixel drag over travel 56 with Max 90 asks for PressValue + 45, and the sum is clamped
    // to Min..Max.
    const double d = yuvarla((c - PressCoord) / ThumbTravel * a.Max);
    const double istek = double(PressValue) + d;
    if (istek > a.Max)
        return a.Max;
    if (istek < a.Min)
        return a.Min;
    return int(istek);
}

} // namespace kvz
