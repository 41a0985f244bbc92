/*
 * Draws the scroll-bar skin pictures in code and hands them out by numeric id. deriResmi looks an
 * id up in its cache. dikeyIkiz maps a horizontal id to its vertical twin, dikeyResim builds that
 * twin, and devrik transposes it. The vertical pictures are track strips (serit), the start and
 * end caps of a thumb body (basKapak, sonKapak) and arrow buttons (okDugmesi), which stack the
 * caps over a body of column colours and add a chevron. The colour tables give each scheme's
 * columns for the normal, hover and pressed states, and feed both the arrows and LoadSchemeColors.
 */
#include "deri.h"

#include "cubukhesap.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace kvz {

namespace {

// Thumb colours by scheme, state and column.
const ThumbColorTable mavi = {{
    {0xFFFFFF, 0xB7CAF5, 0xC8D6FB, 0xC8D8FB, 0xC8D6FB, 0xC6D6FD, 0xC6D6FD, 0xC3D5FD, 0xC2D3FC, 0xC2D3FC, 0xBAD1FC,
     0xB6CEFB, 0xB6CDFB, 0xB9CBF3, 0xFFFFFF, 0x9FB5D2},
    {0xFFFFFF, 0xA9CBFF, 0xD6E7FF, 0xD8E8FF, 0xD8E8FF, 0xD6E7FF, 0xD6E7FF, 0xD6E7FF, 0xD6E7FF, 0xD6E7FF, 0xD0E3FF,
     0xCAE0FF, 0xCAE0FF, 0xA6C9FF, 0xFFFFFF, 0x9FB5D2},
    {0xFFFFFF, 0x839BD4, 0xA0B6EC, 0xA8BEF5, 0xAAC1F9, 0xA8BFFA, 0xA8BFFA, 0xA5BDFB, 0xA0BBFA, 0xA0BBFA, 0x99B8FA,
     0x92B3F9, 0x96B3F9, 0x98B0EE, 0xFFFFFF, 0x9FB5D2},
}};
const ThumbColorTable zeytin = {{
    {0xFFFFFF, 0x8DA271, 0xA4B48B, 0xA6B594, 0xA6B594, 0xA5B78E, 0xA5B78E, 0xA4B48B, 0xA0B086, 0xA0B086, 0x9CAD7C,
     0x96A871, 0x95A775, 0x8A9C6F, 0xFFFFFF, 0x8B9377},
    {0xFFFFFF, 0xBDCB96, 0xC8D5AA, 0xC9D5AA, 0xC8D5AA, 0xCBD9A9, 0xCBD9A9, 0xCAD7A7, 0xC7D4A4, 0xC7D4A4, 0xC6D39B,
     0xC3D096, 0xC3D096, 0xBCC797, 0xFFFFFF, 0x8B9377},
    {0xFFFFFF, 0x7E9164, 0x91A378, 0x98AA80, 0x9BAD82, 0x9AAC80, 0x9AAC80, 0x9AAD7F, 0x99AC7C, 0x99AC7C, 0x98AB77,
     0x96AA72, 0x94A972, 0x8EA271, 0xFFFFFF, 0x8B9377},
}};
const ThumbColorTable gumus = {{
    {0x9495A2, 0xFFFFFF, 0xF7F7F9, 0xECECF1, 0xECECF1, 0xE8E9EE, 0xE8E9EE, 0xE2E2EA, 0xDBDCE5, 0xDBDCE5, 0xD4D5E1,
     0xCFCFDD, 0xCCCDDB, 0xCDCEDC, 0xFFFFFF, 0x9495A2},
    {0x5B6665, 0xFFFFFF, 0xFEFEFF, 0xF4F4F9, 0xF0F0F6, 0xEDECF3, 0xEDECF3, 0xE5E4EE, 0xDCDDE8, 0xDCDDE8, 0xD3D4E3,
     0xCCCDDD, 0xC9CBDC, 0xCBCCDD, 0xFFFFFF, 0x5B6665},
    {0x434848, 0xFFFFFF, 0xC5C7D8, 0xCACCDD, 0xCBCCDD, 0xD4D4E3, 0xD4D4E3, 0xDFE0EA, 0xEAEAF2, 0xEAEAF2, 0xF0F0F6,
     0xF6F5FA, 0xFDFCFE, 0xFFFFFF, 0xFFFFFF, 0x434848},
}};

// Columns of a greyed arrow button, the same build as a thumb's.
const std::array<QRgb, 16> soluk = {0xFFFFFF, 0xE4E3DA, 0xEEEDE6, 0xF0EFE9, 0xF0EFE9, 0xEFEEE8, 0xEFEEE8, 0xEDECE5,
                                    0xEBEAE3, 0xEBEAE3, 0xE8E7DF, 0xE5E4DB, 0xE5E4DB, 0xE1E0D6, 0xFFFFFF, 0xC9C7BA};

// Blends each channel linearly and rounds the result: t 0 gives a, t 1 gives b, and channels 0 and
// 255 at t 0.5 give 128.
QRgb karistir(QRgb a, QRgb b, double t)
{
    auto k = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(k(qRed(a), qRed(b)), k(qGreen(a), qGreen(b)), k(qBlue(a), qBlue(b)));
}

// A strip across the bar, light in the middle and shaded towards both edges.
QImage serit(QRgb orta, QRgb kenar)
{
    QImage r(cubukEni, 1, QImage::Format_RGB32);
    for (int x = 0; x < cubukEni; ++x) {
        // The weight grows with the square of the distance from column 8. Column 8 takes the
        // middle colour, columns 0 and 16 the edge colour, and column 4 lies a quarter of the way
        // to the edge colour.
        const double t = std::abs(x - 8) / 8.0;
        r.setPixel(x, 0, karistir(orta, kenar, t * t));
    }
    return r;
}

constexpr QRgb sicakIz = 0xFDFCF8, sicakIzKenar = 0xE4E1D5;   // warm track
constexpr QRgb serinIz = 0xFAFAFC, serinIzKenar = 0xDEDEE7;   // cool track
constexpr QRgb sicakVurgu = 0xE0DCCB, sicakVurguKenar = 0xC2BDA9;
constexpr QRgb serinVurgu = 0xD5D6E2, serinVurguKenar = 0xB6B8C9;

// The start cap (two rows) of a body whose outer columns are `kolonlar`; its corners
// blend into the track.
QImage basKapak(const std::array<QRgb, 16> &kolonlar)
{
    const QRgb sol = kolonlar[0], sag = kolonlar[15];
    QImage r(16, 2, QImage::Format_RGB32);
    for (int x = 0; x < 16; ++x) {
        // In row 0 both corners are softened towards the warm track colour and the rest takes the
        // left column's colour. Row 1 keeps the edge columns and lightens the inner ones 45 %
        // towards white.
        r.setPixel(x, 0, x == 0 ? karistir(sol, sicakIz, 0.6) : x == 15 ? karistir(sag, sicakIz, 0.5) : sol);
        r.setPixel(x, 1, x == 0 ? sol : x == 15 ? sag : karistir(0xFFFFFF, kolonlar[x], 0.45));
    }
    return r;
}

// The end cap (three rows): the last body row, a light line and the shadow.
QImage sonKapak(const std::array<QRgb, 16> &kolonlar)
{
    const QRgb sol = kolonlar[0], sag = kolonlar[15];
    QImage r(16, 3, QImage::Format_RGB32);
    for (int x = 0; x < 16; ++x) {
        const bool kenar = x == 0 || x == 15;
        // In row 0 the inner columns lean 12 % towards the right edge colour. Row 1 is a line in
        // column 14's colour, and row 2 is a shadow in the right edge colour with its corners
        // blended into the track.
        r.setPixel(x, 0, kenar ? (x == 0 ? sol : sag) : karistir(kolonlar[x], sag, 0.12));
        r.setPixel(x, 1, kenar ? (x == 0 ? sol : sag) : kolonlar[14]);
        r.setPixel(x, 2, x == 0 ? karistir(sag, sicakIz, 0.5) : x == 15 ? karistir(sag, sicakIz, 0.6) : sag);
    }
    return r;
}

// An arrow button (16 × 17) built like a short thumb, with a chevron pointing up or down.
QImage okDugmesi(const std::array<QRgb, 16> &kolonlar, const std::array<QRgb, 16> &kapakKolonlari, QRgb okRengi,
                 bool yukari)
{
    QImage r(16, okBoyu, QImage::Format_RGB32);
    for (int y = 0; y < okBoyu; ++y)
        for (int x = 0; x < 16; ++x)
            r.setPixel(x, y, kolonlar[x]);
    // The body fills all 17 rows first. The start cap then covers rows 0–1 and the end cap rows
    // 14–16, so the caps win where they overlap the body.
    QPainter p(&r);
    p.drawImage(0, 0, basKapak(kapakKolonlari));
    p.drawImage(0, okBoyu - 3, sonKapak(kolonlar));
    p.end();
    // Chevron, seven pixels wide and four high.
    static const char *const sekil[4] = {"...#...", "..###..", ".##.##.", "##...##"};
    for (int satir = 0; satir < 4; ++satir) {
        // Pointing up, the pattern's tip row lands on y 6 and its wide row on y 9. Pointing down,
        // the tip sits at y 10 and the rows run upwards to y 7. The chevron always occupies
        // columns 4 to 10.
        const int y = yukari ? 6 + satir : 10 - satir;
        for (int i = 0; i < 7; ++i)
            if (sekil[satir][i] == '#')
                r.setPixel(4 + i, y, okRengi);
    }
    return r;
}

const ThumbColorTable &tablo(int scheme)
{
    // Any scheme other than blue (0) or olive (1) falls back to silver, and okRengi and
    // gripRenkleri follow the same rule.
    return scheme == SchemeBlue ? mavi : scheme == SchemeOlive ? zeytin : gumus;
}

QRgb okRengi(int scheme)
{
    return scheme == SchemeBlue ? 0x4D6185 : scheme == SchemeOlive ? 0xFFFFFF : 0x4A4B5E;
}

QImage dikeyResim(int id)
{
    switch (id) {
    case 9130: return serit(sicakIz, sicakIzKenar);
    case 9153: return serit(serinIz, serinIzKenar);
    case 9264: return serit(sicakVurgu, sicakVurguKenar);
    case 9265: return serit(serinVurgu, serinVurguKenar);
    case 9260: return okDugmesi(soluk, soluk, 0xC9C7BA, true);
    case 9261: return okDugmesi(soluk, soluk, 0xC9C7BA, false);
    // The caps use row 0 of the scheme's table, which is the normal state.
    case 9131: return basKapak(mavi[0]);
    case 9132: return sonKapak(mavi[0]);
    case 9142: return basKapak(zeytin[0]);
    case 9143: return sonKapak(zeytin[0]);
    case 9154: return basKapak(gumus[0]);
    case 9155: return sonKapak(gumus[0]);
    default: break;
    }
    // Arrow buttons: the scheme's base id plus the state.
    struct Taban {
        int id, scheme;
        bool yukari;
    };
    static const Taban tabanlar[] = {{9136, 0, true}, {9139, 0, false}, {9147, 1, true},
                                     {9150, 1, false}, {9159, 2, true}, {9162, 2, false}};
    // Each arrow owns three ids in a row, and id − base picks the state row for the body while the
    // start cap always uses the normal row. For example, 9137 gives scheme 0's hover row, pointing
    // up.
    for (const Taban &t : tabanlar) {
        if (id >= t.id && id <= t.id + 2) {
            const ThumbColorTable &k = tablo(t.scheme);
            return okDugmesi(k[id - t.id], k[0], okRengi(t.scheme), t.yukari);
        }
    }
    // An id that matches nothing gives a null image, which deriResmi caches like any other.
    return QImage();
}

// The vertical twin of a horizontal picture, or 0.
int dikeyIkiz(int id)
{
    switch (id) {
    case 9262: return 9260;
    case 9263: return 9261;
    case 9266: return 9130;
    case 9267: return 9153;
    case 9268: return 9264;
    case 9269: return 9265;
    // The horizontal caps map crosswise: 9307 takes the vertical end cap and 9308 the start cap,
    // and the olive and silver pairs do the same.
    case 9307: return 9132;
    case 9308: return 9131;
    case 9315: return 9143;
    case 9316: return 9142;
    case 9323: return 9155;
    case 9324: return 9154;
    default: break;
    }
    struct Eslesme {
        int yatay, dikey;
    };
    static const Eslesme oklar[] = {{9301, 9136}, {9304, 9139}, {9309, 9147},
                                    {9312, 9150}, {9317, 9159}, {9320, 9162}};
    // Horizontal arrows keep the state offset, so 9302 maps to 9136 + 1 = 9137.
    for (const Eslesme &e : oklar)
        if (id >= e.yatay && id <= e.yatay + 2)
            return e.dikey + (id - e.yatay);
    // 0 names no picture, so deriResmi can test the result as a condition.
    return 0;
}

QImage devrik(const QImage &a)
{
    // Pixel (x, y) moves to (y, x), so a 16 × 17 vertical arrow becomes a 17 × 16 horizontal one.
    QImage r(a.height(), a.width(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            r.setPixel(y, x, a.pixel(x, y));
    return r;
}

} // namespace

void LoadSchemeColors(int scheme, ThumbColorTable &table)
{
    table = tablo(scheme);
}

GripColors gripRenkleri(int scheme)
{
    if (scheme == SchemeBlue)
        return {qRgb(255, 255, 255), qRgb(140, 176, 248)};
    if (scheme == SchemeOlive)
        return {qRgb(208, 223, 172), qRgb(140, 157, 115)};
    return {qRgb(255, 255, 255), qRgb(142, 149, 162)};
}

QImage deriResmi(int id)
{
    // The static cache is shared by every call. A later request for the same id returns the stored
    // picture without drawing it again.
    static QHash<int, QImage> onbellek;
    const auto it = onbellek.constFind(id);
    if (it != onbellek.constEnd())
        return *it;
    QImage r;
    if (const int ikiz = dikeyIkiz(id))
        r = devrik(dikeyResim(ikiz));
    else
        r = dikeyResim(id);
    onbellek.insert(id, r);
    return r;
}

void DrawPenLine(QPainter &p, int x1, int y1, int x2, int y2, QRgb renk)
{
    QRect r;
    // The second point is left out in either direction. For example, from x 5 to x 2 the rectangle
    // starts at x2 + 1 and covers x 3 to 5. Equal points or a slanted line draw nothing.
    if (y1 == y2 && x1 != x2)
        r = x2 > x1 ? QRect(x1, y1, x2 - x1, 1) : QRect(x2 + 1, y1, x1 - x2, 1);
    else if (x1 == x2 && y1 != y2)
        r = y2 > y1 ? QRect(x1, y1, 1, y2 - y1) : QRect(x1, y2 + 1, 1, y1 - y2);
    else
        return;
    p.fillRect(r, QColor(renk));
}

} // namespace kvz
