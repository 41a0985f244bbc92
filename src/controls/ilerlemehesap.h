#pragma once
// Arithmetic of the progress bar, free of any window: the colours of the custom controls
// (32-bit values with red in the low byte; a value with the top bit set names a system
// colour), the value and its percentage, and the rectangles of the bar.
// Rectangles follow the old drawing convention: right and bottom are excluded.

#include <QtGlobal>

namespace kvz {

using Renk = quint32;

constexpr Renk sistemRengiBiti = 0x80000000u;
constexpr Renk vurguRengi = 0x8000000Du; // system colour 13: highlight

constexpr Renk RGB(int r, int g, int b)
{
    return Renk(r & 0xFF) | (Renk(g & 0xFF) << 8) | (Renk(b & 0xFF) << 16);
}
constexpr int kirmizi(Renk c) { return int(c & 0xFF); }
constexpr int yesil(Renk c) { return int((c >> 8) & 0xFF); }
constexpr int mavi(Renk c) { return int((c >> 16) & 0xFF); }

// System colour indexes the drawing uses.
enum SistemRengi : quint8 {
    COLOR_HIGHLIGHT = 13,
    COLOR_3DSHADOW = 16,
    COLOR_3DHILIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
};

// The colour of a system colour index, taken from the application's palette; 0 (black)
// for an index that names none.
Renk sistemRengi(quint32 indeks);

// A system colour becomes its RGB value; any other value is returned unchanged.
Renk TranslateColor(Renk c);
// Lightens c towards white by a (0 keeps the colour, 255 gives white).
Renk TintColor(Renk c, int a);
// Mixes two colours by weight w: 255 gives c1, 0 gives c2.
Renk BlendColors(Renk c1, Renk c2, int w);

struct Dortgen {
    int left = 0, top = 0, right = 0, bottom = 0;
    int genislik() const { return right - left; }
    int yukseklik() const { return bottom - top; }
    bool bosMu() const { return right <= left || bottom <= top; }
    bool operator==(const Dortgen &) const = default;
};

// Percentage of value v on the scale Min..Max, or nothing when the scale is empty.
// The percentage keeps its fraction, so that the value reads back as it was written.
bool yuzdeHesapla(qint64 v, int Min, int Max, double &p);
// The value that percentage p stands for on the scale Min..Max, kept within 32 bits.
int degerHesapla(double p, int Min, int Max);

// Bar rectangle of the framed styles 0, 1 and 2. `C` is the client rectangle; its left
// is moved in by 3 (the frame takes it back). ChunkWidth and ChunkGap are set too.
struct CubukDortgeni {
    Dortgen C;
    Dortgen B;
    int ChunkWidth = 0;
    int ChunkGap = 2;
};
CubukDortgeni CalcBarRect(Dortgen C, double p, int stil, bool dikey);

// The rectangle of a text of the given size centred in C.
Dortgen CentreText(const Dortgen &C, int genislik, int yukseklik);

} // namespace kvz
