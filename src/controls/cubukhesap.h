#pragma once
// Arithmetic of the skinned scroll bars, free of any window: rounding, thumb length and
// position, the hit test along the bar and the value requests of steps and drags.
// Coordinates run along the bar's long axis, in pixels from its start; E is the bar's
// extent along that axis. The two arrows take 17 pixels each, the track the rest.

#include <QtGlobal>

#include <optional>

namespace kvz {

// The parts of a bar, as the hit test and the drawing name them.
enum BarPart : quint8 {
    DecArrow = 1,         // up / left arrow
    Thumb = 2,
    IncArrow = 3,         // down / right arrow
    TrackBefore = 4,      // track between the decrease arrow and the thumb
    TrackAfter = 5,       // track between the thumb and the increase arrow
    BarPartNone = 10,     // the pointer has left the bar
};

// Looks of an arrow or the thumb.
enum PartState : quint8 { StateNormal = 0, StateHover = 1, StatePressed = 2 };

constexpr int okBoyu = 17;        // pixels of each arrow along the bar
constexpr int cubukEni = 17;      // pixels across the bar
constexpr int enKisaBoy = 34;     // two arrows, no track
constexpr int tutamakSiniri = 47; // bars no longer than this show no thumb
constexpr int enKisaTutamak = 10;

// Nearest whole number, halves to the even one; kept within the 32-bit range.
int yuvarla(double x);
// A 64-bit result brought into the 32-bit range.
int sinirla32(qint64 x);

// Thumb length and travel for a bar of extent E. Returns false, leaving both untouched,
// when the bar is too short or LargeChange or Max is not positive.
bool CalcThumbSize(int E, int LargeChange, int Max, int &ThumbLen, int &ThumbTravel);

// Start of the thumb along the bar for Value on the scale 0..Max. With Max 0 and a
// positive Value there is no position to compute and ThumbPos keeps its value.
void CalcThumbPos(int E, int ThumbLen, int Max, int Value, int &ThumbPos);

// The part under coordinate c.
BarPart isabetTesti(double c, int E, int ThumbPos, int ThumbLen);

struct CubukAraligi {
    int Min = 0;
    int Max = 0;
    int Value = 0;
    int SmallChange = 0;
    int LargeChange = 0;
};

// The value an arrow or page step on `parca` asks for; nothing for the thumb or no part.
std::optional<int> adimIstegi(int parca, const CubukAraligi &a);

// The value a drag asks for when the pointer stands at c after a press at PressCoord with
// PressValue; nothing while the thumb has no room to travel.
std::optional<int> surukleIstegi(double c, double PressCoord, int ThumbTravel, int PressValue, const CubukAraligi &a);

} // namespace kvz
