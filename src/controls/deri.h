#pragma once
// Skins of the scroll bars: the pictures by their numeric ids, the thumb colour columns
// and grip colours of the three schemes, and the one-pixel pen line the thumb is drawn with.
// The pictures are drawn here in code; every picture of the horizontal bar is the
// transpose of its vertical twin.

#include <QImage>
#include <QRgb>

#include <array>

class QPainter;

namespace kvz {

// Colour schemes of the bars.
enum ColorSchemeKodu { SchemeBlue = 0, SchemeOlive = 1, SchemeSilver = 2 };

// Thumb colours: state (normal, hover, pressed) by column 0..15 across the bar.
using ThumbColorTable = std::array<std::array<QRgb, 16>, 3>;

// Fills the table for a scheme: 0 blue, 1 olive green, any other value silver.
void LoadSchemeColors(int scheme, ThumbColorTable &table);

struct GripColors {
    QRgb acik;  // light lines
    QRgb koyu;  // dark lines
};
GripColors gripRenkleri(int scheme);

// The skin picture with this id, or a null image for an id that names none.
// Ids of the vertical bar: 9130-9164, 9260, 9261, 9264, 9265; of the horizontal bar:
// 9262, 9263, 9266-9269, 9301-9324.
QImage deriResmi(int id);

// A one-pixel line of `renk` from (x1, y1) towards (x2, y2), leaving out the second point;
// lines run along one axis (horizontal or vertical).
void DrawPenLine(QPainter &p, int x1, int y1, int x2, int y2, QRgb renk);

} // namespace kvz
