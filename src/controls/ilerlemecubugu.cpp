/*
 * Draws a progress bar widget in one of ten styles chosen by Scrolling, and loads and saves its
 * settings through a property bag. The fill is kept as a percentage in d.p, and Value and setValue
 * convert it to and from the Min..Max scale. Each draw (ciz) resets the client rectangle d.C,
 * paints the background, runs one style routine and then the text. The style routines rewrite d.C,
 * d.B and d.T in place, so the text goes wherever the style left them. Drawing goes into a back
 * buffer that paintEvent copies to the window, or straight to the window when there is none.
 */
#include "ilerlemecubugu.h"

#include "controls/cubukhesap.h"
#include "controls/deri.h"
#include "controls/ozelliktorbasi.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvz {

namespace {

// Edges of the platform's edge drawing, outer and inner borders.
enum KenarBiti { BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8 };
constexpr int EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr int EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Hatch patterns by style, 8 × 8, one byte a row, the high bit leftmost:
// horizontal, vertical, forward diagonal, backward diagonal, cross, diagonal cross.
constexpr quint8 taramalar[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08}, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};

constexpr Renk beyaz = RGB(255, 255, 255);
constexpr Renk siyah = 0;
constexpr Renk gumus = RGB(192, 192, 192);

QColor qrenk(Renk c)
{
    return QColor(kirmizi(c), yesil(c), mavi(c));
}

QRect qdortgen(const Dortgen &r)
{
    return QRect(r.left, r.top, r.genislik(), r.yukseklik());
}

void nokta(QPainter &dc, int x, int y, Renk c)
{
    dc.fillRect(x, y, 1, 1, qrenk(c));
}

// Text drawn as one line at the top-left of T, cut off at T's edges.
void satirYaz(QPainter &dc, const Dortgen &T, const QString &metin)
{
    if (T.bosMu())
        return;
    dc.save();
    dc.setClipRect(qdortgen(T));
    // The baseline goes at top plus ascent, so the glyphs start at T's top edge.
    dc.drawText(T.left, T.top + dc.fontMetrics().ascent(), metin);
    dc.restore();
}

} // namespace

// The size is set before sethdc so the first buffer matches it. The closing DrawProgressBar fills
// that buffer once.
XP_ProgressBar::XP_ProgressBar(QWidget *ust) : QWidget(ust)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
    sethdc();
    d.Max = 100;
    d.Min = 0;
    d.p = 0;
    d.Orientation = 0;
    d.Scrolling = 0;
    d.Color = TranslateColor(vurguRengi);
    DrawProgressBar();
}

XP_ProgressBar::~XP_ProgressBar()
{
    FreeBackBuffer();
}

// ---- properties ----

void XP_ProgressBar::setBrushStyle(int Style)
{
    // Stores and notifies without drawing, as setMin and setMax do. The new value shows at the
    // next draw.
    d.BrushStyle = Style;
    notify(QStringLiteral("BrushStyle"));
}

void XP_ProgressBar::setColor(Renk lColor)
{
    // The colour is passed through TranslateColor before it is stored, and the bar redraws without
    // a notification.
    d.Color = TranslateColor(lColor);
    DrawProgressBar();
}

void XP_ProgressBar::setImage(const QImage &handle)
{
    m_resim = handle;
    notify(QStringLiteral("Image"));
    DrawProgressBar();
}

void XP_ProgressBar::setMin(int cMin)
{
    d.Min = cMin;
    notify(QStringLiteral("Min"));
}

void XP_ProgressBar::setMax(int cMax)
{
    d.Max = cMax;
    notify(QStringLiteral("Max"));
}

void XP_ProgressBar::setOrientation(int cOrientation)
{
    d.Orientation = cOrientation;
    notify(QStringLiteral("Orientation"));
    DrawProgressBar();
}

void XP_ProgressBar::setScrolling(int lScrolling)
{
    d.Scrolling = lScrolling;
    notify(QStringLiteral("Scrolling"));
    DrawProgressBar();
}

void XP_ProgressBar::setShowText(bool bShowText)
{
    d.ShowText = bShowText;
    notify(QStringLiteral("ShowText"));
    DrawProgressBar();
}

int XP_ProgressBar::Value() const
{
    // Derived from the stored percentage and the current scale on each call. A new Min or Max
    // therefore changes Value while the bar stays as it is.
    return degerHesapla(d.p, d.Min, d.Max);
}

void XP_ProgressBar::setValue(qint64 cValue)
{
    // An empty scale (Max equal to Min) leaves the percentage as it was.
    yuzdeHesapla(cValue, d.Min, d.Max, d.p);
    DrawProgressBar();
}

QString XP_ProgressBar::yuzdeYazisi() const
{
    if (d.Scrolling == 2)
        return QStringLiteral("Searching..");
    // The percentage is rounded half to even, so 42.5 shows as "42 %".
    return QString::number(yuvarla(d.p)) + QStringLiteral(" %");
}

void XP_ProgressBar::ozellikleriYukle(const OzellikTorbasi &t)
{
    // Each entry is read with its default and applied only when it converts. BrushStyle is stored
    // directly, with no notification or redraw.
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("BrushStyle"), 4)))
        d.BrushStyle = *n;
    bool ok = false;
    const qlonglong renk = t.oku(QStringLiteral("Color"), uint(vurguRengi)).toLongLong(&ok);
    // Accepts the colour whether it was stored signed or unsigned, so anything from the int
    // minimum to the uint maximum passes. Other values keep the current colour.
    if (ok && renk >= std::numeric_limits<int>::min() && renk <= std::numeric_limits<uint>::max())
        setColor(Renk(renk));
    const QVariant resim = t.oku(QStringLiteral("Image"), QVariant());
    m_resim = resim.canConvert<QImage>() ? resim.value<QImage>() : QImage();
    // Max and Min don't redraw. Orientation, Scrolling and ShowText each redraw at once, and one
    // more draw follows at the end.
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("Max"), 100)))
        setMax(*n);
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("Min"), 0)))
        setMin(*n);
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("Orientation"), 0)))
        setOrientation(*n);
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("Scrolling"), 0)))
        setScrolling(*n);
    if (const auto b = mantiksalOku(t.oku(QStringLiteral("ShowText"), false)))
        setShowText(*b);
    // The font that was saved comes back with the control.
    if (t.varMi(QStringLiteral("Font"))) {
        QFont f;
        if (f.fromString(t.oku(QStringLiteral("Font"), QString()).toString()))
            setFont(f);
    }
    // "Value" holds the percentage; it is taken back as such, whatever the scale.
    const double p = t.oku(QStringLiteral("Value"), 0.0).toDouble(&ok);
    // Any finite number is taken as it is. A value above 100 is cut to 100 at the next draw, while
    // one below 0 stays.
    if (ok && std::isfinite(p))
        d.p = p;
    DrawProgressBar();
}

void XP_ProgressBar::ozellikleriKaydet(OzellikTorbasi &t) const
{
    t.yaz(QStringLiteral("Font"), font().toString(), QVariant()); // always written
    t.yaz(QStringLiteral("BrushStyle"), d.BrushStyle, 4);
    // Saved unsigned, which the load accepts.
    t.yaz(QStringLiteral("Color"), uint(d.Color), uint(vurguRengi));
    t.yaz(QStringLiteral("Image"), m_resim.isNull() ? QVariant() : QVariant(m_resim), QVariant());
    t.yaz(QStringLiteral("Max"), d.Max, 100);
    t.yaz(QStringLiteral("Min"), d.Min, 0);
    t.yaz(QStringLiteral("Orientation"), d.Orientation, 0);
    t.yaz(QStringLiteral("Scrolling"), d.Scrolling, 0);
    t.yaz(QStringLiteral("ShowText"), d.ShowText, false);
    t.yaz(QStringLiteral("Value"), d.p, 0.0);
}

// ---- back buffer ----

void XP_ProgressBar::sethdc()
{
    // The flag tells DrawProgressBar and paintEvent whether to draw through the buffer, and it is
    // refreshed on every resize.
    d.tamponKullaniliyor = EnsureBackBuffer(width(), height());
}

bool XP_ProgressBar::EnsureBackBuffer(int w, int h)
{
    // An existing buffer is replaced by one of exactly w × h only when the width or height grows.
    // The first buffer is made only for a positive size, so an empty widget draws straight to the
    // window.
    if (!m_tampon.isNull()) {
        // The buffer never shrinks.
        if (h > m_tampon.height() || w > m_tampon.width())
            CreateBackBuffer(w, h);
    } else if (w > 0 && h > 0) {
        CreateBackBuffer(w, h);
    }
    return !m_tampon.isNull();
}

bool XP_ProgressBar::CreateBackBuffer(int w, int h)
{
    // The old buffer is freed first, so a failed allocation leaves none and EnsureBackBuffer
    // reports false. A new buffer starts white.
    FreeBackBuffer();
    QImage yeni(w, h, QImage::Format_RGB32);
    if (yeni.isNull())
        return false;
    yeni.fill(Qt::white);
    m_tampon = std::move(yeni);
    return true;
}

void XP_ProgressBar::FreeBackBuffer()
{
    m_tampon = QImage();
}

void XP_ProgressBar::pDraw(QPainter &hdc, int xSrc, int ySrc, int WidthSrc, int HeightSrc, int xDst, int yDst)
{
    if (m_tampon.isNull())
        return;
    // A non-positive width or height stands for the whole buffer.
    const int w = WidthSrc <= 0 ? m_tampon.width() : WidthSrc;
    const int h = HeightSrc <= 0 ? m_tampon.height() : HeightSrc;
    hdc.drawImage(QPoint(xDst, yDst), m_tampon, QRect(xSrc, ySrc, w, h));
}

// ---- drawing ----

void XP_ProgressBar::DrawProgressBar()
{
    // Fills the buffer at once and schedules a paint. paintEvent draws into the buffer again
    // before copying it, so the window shows the current state either way.
    if (d.tamponKullaniliyor) {
        QPainter dc(&m_tampon);
        ciz(dc);
    }
    // The window shows the buffer when it paints; without a buffer it draws itself there.
    update();
}

void XP_ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter pencere(this);
    if (d.tamponKullaniliyor) {
        {
            QPainter dc(&m_tampon);
            ciz(dc);
        }
        // Only the widget's area is copied, because the buffer can be larger than the widget.
        pDraw(pencere, 0, 0, width(), height(), 0, 0);
    } else {
        ciz(pencere);
    }
}

void XP_ProgressBar::resizeEvent(QResizeEvent *)
{
    // Only the buffer is adjusted here. The repaint that follows a resize draws into it.
    sethdc();
}

void XP_ProgressBar::ciz(QPainter &dc)
{
    // Every style sees the percentage capped at 100, with no lower bound applied.
    if (d.p > 100)
        d.p = 100;
    // Reset on every draw, because the style and text routines move its edges.
    d.C = Dortgen{0, 0, width(), height()};
    FillRectangle(d.C, d.Scrolling == 6 ? siyah : beyaz, dc);
    // Scrolling values outside 1–9 are drawn as style 0. Style 6 gets a black background and all
    // others white.
    const int stil = d.Scrolling >= 1 && d.Scrolling <= 9 ? d.Scrolling : 0;
    stilCiz(dc, stil);
    DrawPercentText(dc, stil);
}

void XP_ProgressBar::stilCiz(QPainter &dc, int stil)
{
    switch (stil) {
    case 3: DrawFlat(dc); break;
    case 4: DrawEtched(dc); break;
    case 5: DrawFramedGradient(dc); break;
    case 6: DrawDark(dc); break;
    case 7: DrawHatched(dc); break;
    case 8: DrawPicture(dc); break;
    case 9: DrawGlass(dc); break;
    default: {
        // Styles 0–2 take their client, bar and chunk measures from CalcBarRect. Only style 0 is
        // cut into chunks, and the frame comes last so it covers the fill's edges.
        const CubukDortgeni r = CalcBarRect(d.C, d.p, stil, d.Orientation != 0);
        d.C = r.C;
        d.B = r.B;
        d.ChunkWidth = r.ChunkWidth;
        d.ChunkGap = r.ChunkGap;
        DrawXPFill(dc, stil);
        if (stil == 0)
            DrawChunkGaps(dc);
        DrawXPFrame(dc);
        break;
    }
    }
}

void XP_ProgressBar::DrawLine(int X, int Y, int Width, int Height, QPainter &cHdc, Renk Color)
{
    const Renk c = TranslateColor(Color);
    // Equal x or equal y means an axis-aligned line, drawn with its end point left out. With both
    // equal, nothing is drawn.
    if (X == Width || Y == Height) {
        // Ends far outside any surface are brought nearer; the visible part stays the same.
        static constexpr int uzak = 1 << 24;
        // Clamping the ends keeps the differences DrawPenLine takes within int.
        auto yakin = [](int v) { return std::clamp(v, -uzak, uzak); };
        DrawPenLine(cHdc, yakin(X), yakin(Y), yakin(Width), yakin(Height), qRgb(kirmizi(c), yesil(c), mavi(c)));
        return;
    }
    // A slanting line, step by step, the end point left out; a very long one is left to
    // the painter's own clipping.
    constexpr qint64 uzunCizgi = 1 << 16;
    if (std::abs(qint64(Width) - X) > uzunCizgi || std::abs(qint64(Height) - Y) > uzunCizgi) {
        cHdc.setPen(qrenk(c));
        cHdc.drawLine(X, Y, Width, Height);
        return;
    }
    // Error-term stepping: x steps while twice the error is at least dy, and y while it is at most
    // dx. From (0,0) to (4,2) it sets (0,0), (1,1), (2,1) and (3,2), then stops on (4,2) without
    // drawing it.
    const qint64 dx = std::abs(qint64(Width) - X), dy = -std::abs(qint64(Height) - Y);
    const int sx = X < Width ? 1 : -1, sy = Y < Height ? 1 : -1;
    qint64 hata = dx + dy;
    qint64 x = X, y = Y;
    // Pixels outside the device are skipped. A painter with no device gets an empty area and sets
    // none.
    const QRect alan = cHdc.device() ? QRect(0, 0, cHdc.device()->width(), cHdc.device()->height()) : QRect();
    while (x != Width || y != Height) {
        if (alan.contains(int(x), int(y)))
            nokta(cHdc, int(x), int(y), c);
        const qint64 h2 = 2 * hata;
        if (h2 >= dy) {
            hata += dy;
            x += sx;
        }
        if (h2 <= dx) {
            hata += dx;
            y += sy;
        }
    }
}

void XP_ProgressBar::DrawGradient(Renk &lEndColor, Renk &lStartcolor, int X, int Y, int X2, int Y2, QPainter &hdc,
                                  bool bH)
{
    // The colours are translated into the caller's variables through the references. Gradient
    // passes copies, so its callers keep their own values.
    lEndColor = TranslateColor(lEndColor);
    lStartcolor = TranslateColor(lStartcolor);
    // n is a count, not an end coordinate. n + 1 lines are drawn, from X (or Y) to X + n, each
    // running from Y to Y2 (or from X to X2).
    const int n = bH ? X2 : Y2;
    if (n < 0)
        return;
    const int son[3] = {kirmizi(lEndColor), yesil(lEndColor), mavi(lEndColor)};
    const int bas[3] = {kirmizi(lStartcolor), yesil(lStartcolor), mavi(lStartcolor)};
    float adim[3] = {0, 0, 0}; // no steps: every line in the end colour
    if (n > 0)
        for (int k = 0; k < 3; ++k)
            adim[k] = float(bas[k] - son[k]) / float(n);
    // Only the lines that can reach the surface are drawn.
    const qint64 ilk = bH ? X : Y;
    const qint64 sinir = hdc.device() ? (bH ? hdc.device()->width() : hdc.device()->height()) : 0;
    // Lines before 0 or past the device's size are skipped by narrowing the range of i. With no
    // device the range is empty.
    const qint64 i0 = std::max<qint64>(0, -ilk);
    const qint64 i1 = std::min<qint64>(n, sinir - 1 - ilk);
    for (qint64 i = i0; i <= i1; ++i) {
        int ch[3];
        for (int k = 0; k < 3; ++k)
            ch[k] = std::clamp(yuvarla(son[k] + double(adim[k]) * double(i)), 0, 255);
        const Renk c = RGB(ch[0], ch[1], ch[2]);
        if (bH)
            DrawLine(int(X + i), Y, int(X + i), Y2, hdc, c);
        else
            DrawLine(X, int(Y + i), X2, int(Y + i), hdc, c);
    }
}

void XP_ProgressBar::Gradient(QPainter &dc, Renk son, Renk bas, int X, int Y, int X2, int Y2, bool sutunlar)
{
    // sutunlar picks vertical lines stepping along x; otherwise horizontal lines step along y.
    DrawGradient(son, bas, X, Y, X2, Y2, dc, sutunlar);
}

void XP_ProgressBar::FrameRectangle(const Dortgen &r, Renk renk, QPainter &dc)
{
    // Draws a one-pixel border inside r, with the bottom and right lines on bottom − 1 and right −
    // 1. The colour is used as given, whereas FillRectangle passes it through TranslateColor.
    if (r.bosMu())
        return;
    const QColor c = qrenk(renk);
    dc.fillRect(r.left, r.top, r.genislik(), 1, c);
    dc.fillRect(r.left, r.bottom - 1, r.genislik(), 1, c);
    dc.fillRect(r.left, r.top, 1, r.yukseklik(), c);
    dc.fillRect(r.right - 1, r.top, 1, r.yukseklik(), c);
}

void XP_ProgressBar::FillRectangle(const Dortgen &r, Renk renk, QPainter &dc)
{
    if (!r.bosMu())
        dc.fillRect(qdortgen(r), qrenk(TranslateColor(renk)));
}

// The platform's raised and sunken edges: each border is a light and a dark pair of
// lines, the bottom and right ones drawn last.
void XP_ProgressBar::kenarCiz(QPainter &dc, const Dortgen &r, int kenar)
{
    // DrawLine leaves out end points, so the top and left lines stop short of the far corners. The
    // bottom and right lines, drawn afterwards, cover those corners.
    auto sinir = [this, &dc](const Dortgen &k, quint32 ustSol, quint32 altSag) {
        if (k.bosMu())
            return;
        const Renk a = sistemRengi(ustSol), b = sistemRengi(altSag);
        DrawLine(k.left, k.top, k.right, k.top, dc, a);
        DrawLine(k.left, k.top, k.left, k.bottom, dc, a);
        DrawLine(k.left, k.bottom - 1, k.right, k.bottom - 1, dc, b);
        DrawLine(k.right - 1, k.top, k.right - 1, k.bottom, dc, b);
    };
    if (kenar & BDR_RAISEDOUTER)
        sinir(r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    if (kenar & BDR_SUNKENOUTER)
        sinir(r, COLOR_3DSHADOW, COLOR_3DHILIGHT);
    // The inner border runs one pixel inside the outer one on every side.
    const Dortgen ic{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (kenar & BDR_RAISEDINNER)
        sinir(ic, COLOR_3DHILIGHT, COLOR_3DSHADOW);
    if (kenar & BDR_SUNKENINNER)
        sinir(ic, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void XP_ProgressBar::DrawPercentText(QPainter &dc, int stil)
{
    const QString metin = yuzdeYazisi();
    if (!d.ShowText)
        return;
    dc.save();
    dc.setFont(font());
    dc.setPen(qrenk(TranslateColor(stil == 6 ? gumus : siyah)));
    const QFontMetrics fm = dc.fontMetrics();
    // The text box is centred in d.C as the style left it, so a style that moves d.C moves the
    // text too.
    d.T = CentreText(d.C, fm.horizontalAdvance(metin), fm.height());
    // For styles 6 and 9, x is where the fill ends. The plain text is drawn only while the fill
    // hasn't passed the text's right edge, and the overlay only once the fill reaches its left
    // edge. With d.C.right 200, p 50 and the text at 80..120, x is 100 and both are drawn.
    const double x = d.p / 100.0 * d.C.right;
    if (!((stil == 6 || stil == 9) && x > d.T.right))
        satirYaz(dc, d.T, metin);
    dc.restore();
    if (stil == 6 || stil == 9) {
        if (x < d.T.left)
            return;
        DrawOverlayText(dc, metin, stil);
    }
}

// The part of the text over the filled bar, in the second colour.
void XP_ProgressBar::DrawOverlayText(QPainter &dc, const QString &metin, int stil)
{
    dc.save();
    dc.setFont(font());
    dc.setPen(qrenk(stil == 6 ? Tint(80) : beyaz));
    // The box is recentred on d.C and its right edge moved to the fill's end, so the clip in
    // satirYaz cuts the text where the fill stops. d.T keeps these edges after the call.
    d.T.left = yuvarla(d.C.right / 2.0 - (d.T.right - d.T.left) / 2.0);
    d.T.right = yuvarla(d.p / 100.0 * d.C.right);
    satirYaz(dc, d.T, metin);
    dc.restore();
}

// ---- styles 0, 1 and 2 ----

void XP_ProgressBar::DrawXPFill(QPainter &dc, int stil)
{
    const Dortgen &C = d.C;
    Dortgen &B = d.B;
    if (d.Orientation == 0) {
        // Any fill ending at 14 or less gets its end set to 12.
        if (B.right <= 14)
            B.right = 12;
        // The body is inset 4 from the left and 8 from the top and bottom. Its right edge is
        // pulled back 4 when it comes within 4 of C.right, and the sum is taken in 64 bits so it
        // can't overflow.
        const Dortgen R{4, 8, qint64(B.right) + 4 > C.right ? B.right - 4 : B.right, C.bottom - 8};
        if (stil == 2) {
            for (int k = 0; k < 3; ++k) {
                // Style 2 draws three bands of ten columns, 12 apart, that slide with the
                // percentage. At 100 the first band starts at B.right, and at 0 it starts 45
                // pixels to the left.
                const int x0 = yuvarla(B.right + 12.0 * k - (100.0 - d.p) / 100.0 * 45.0);
                Gradient(dc, Tint(220 - 40 * k), Tint(200 - 40 * k), x0, 3, 9, C.bottom - 2, true);
            }
            return;
        }
        const Renk t = Tint(150);
        // Rows 3–9 fade from the tint into the colour and the body fills the space between. From
        // C.bottom − 10 the rows fade back to the tint.
        Gradient(dc, t, d.Color, 4, 3, R.right, 6, false);
        FillRectangle(R, d.Color, dc);
        Gradient(dc, d.Color, t, 4, C.bottom - 10, R.right, 6, false);
    } else {
        const Dortgen R{9, B.top, C.right - 8, C.bottom};
        if (stil == 2) {
            for (int k = 0; k < 3; ++k)
                Gradient(dc, Tint(220 - 40 * k), Tint(200 - 40 * k), C.right - 2, B.top + 12 * k, 2, 9, false);
            return;
        }
        const Renk t = Tint(150);
        // Columns 4–8 fade from the tint into the colour, and from C.right − 8 they fade back,
        // with the body between. Every column runs from B.top to C.bottom.
        Gradient(dc, t, d.Color, 4, B.top, 4, C.bottom, true);
        FillRectangle(R, d.Color, dc);
        Gradient(dc, d.Color, t, C.right - 8, B.top, 4, C.bottom, true);
    }
}

void XP_ProgressBar::DrawChunkGaps(QPainter &dc)
{
    // Each gap is ChunkGap wide and repeats every ChunkWidth + ChunkGap. With B.left 4, width 6
    // and gap 2, the first gaps run from left 11 to right 13, then from 19 to 21. d.chunk starts
    // as the whole client rectangle so each gap spans its height, and the 64-bit counter can step
    // past B.right without overflowing.
    const int s = d.ChunkWidth + d.ChunkGap;
    d.chunk = d.C;
    if (d.Orientation == 0) {
        for (qint64 x = qint64(d.B.left) + d.ChunkWidth; x <= d.B.right; x += s) {
            d.chunk.left = int(x + 1);
            d.chunk.right = int(x + 1 + d.ChunkGap);
            FillRectangle(d.chunk, beyaz, dc);
        }
    } else {
        // Vertically the gaps run from the bottom of the bar upwards, each starting two pixels
        // above its step.
        for (qint64 y = d.B.bottom; y >= qint64(d.B.top) + d.ChunkWidth; y -= s) {
            d.chunk.top = int(y - 2);
            d.chunk.bottom = int(y - 2 + d.ChunkGap);
            FillRectangle(d.chunk, beyaz, dc);
        }
    }
}

void XP_ProgressBar::DrawXPFrame(QPainter &dc)
{
    // The client rectangle is widened 3 pixels to the left before framing. DrawGlass adds those 3
    // first, and the change stays in d.C for the text drawn afterwards.
    d.C.left -= 3;
    const int r = d.C.right, b = d.C.bottom;
    const Renk gri = RGB(190, 190, 190), acik = RGB(239, 239, 239);
    // Grey and light lines form a bevel just inside the dark outer frame.
    DrawLine(2, 1, r - 2, 1, dc, gri);
    DrawLine(2, b - 2, r - 2, b - 2, dc, acik);
    DrawLine(1, 2, 1, b - 2, dc, gri);
    DrawLine(2, 2, 2, b - 2, dc, acik);
    DrawLine(2, 2, r - 2, 2, dc, acik);
    DrawLine(r - 2, 2, r - 2, b - 2, dc, acik);
    FrameRectangle(d.C, RGB(104, 104, 104), dc);
    // Rounded corners, the left column first, then the right one.
    const struct {
        int x, y;
        Renk c;
    } koseler[] = {
        {0, 0, beyaz},
        {0, 1, RGB(172, 171, 166)},
        {0, 2, RGB(127, 126, 125)},
        {1, 0, RGB(172, 171, 167)},
        {1, 1, RGB(119, 119, 119)},
        {2, 0, RGB(127, 126, 125)},
        {2, 2, RGB(190, 190, 190)},
        {0, b - 1, beyaz},
        {1, b - 1, RGB(172, 171, 166)},
        {2, b - 1, RGB(127, 126, 125)},
        {0, b - 3, RGB(127, 126, 125)},
        {0, b - 2, RGB(172, 171, 167)},
        {1, b - 2, RGB(119, 119, 119)},
        {r - 1, 0, beyaz},
        {r - 1, 1, RGB(190, 190, 190)},
        {r - 1, 2, RGB(127, 126, 125)},
        {r - 2, 2, RGB(190, 190, 190)},
        {r - 2, 1, RGB(104, 104, 104)},
        {r - 1, b - 1, beyaz},
        {r - 1, b - 2, RGB(190, 190, 190)},
        {r - 1, b - 3, RGB(127, 126, 125)},
        {r - 2, b - 2, RGB(119, 119, 119)},
        {r - 2, b - 1, RGB(190, 190, 190)},
        {r - 3, b - 1, RGB(127, 126, 125)},
    };
    // The corner pixels are set last, so they override the frame and bevel lines at all four
    // corners.
    for (const auto &k : koseler)
        nokta(dc, k.x, k.y, k.c);
}

// ---- styles 3 to 9 ----

void XP_ProgressBar::DrawFlat(QPainter &dc)
{
    FrameRectangle(d.C, Tint(100), dc);
    // The fill ends p % of the width past C.left, so width 200, left 0 and p 25 end it at 50.
    d.B = Dortgen{1, 1, yuvarla(d.p / 100.0 * d.C.genislik() + d.C.left), d.C.bottom - 1};
    FillRectangle(d.B, Tint(180), dc);
}

void XP_ProgressBar::DrawEtched(QPainter &dc)
{
    kenarCiz(dc, d.C, EDGE_ETCHED);
    const int n = yuvarla(d.p / 100.0 * (d.C.genislik() - 4.0) + d.C.left);
    // n counts gradient columns after x 2, so the fill covers columns 2 through 2 + n.
    Gradient(dc, Tint(140), Tint(200), 2, 2, n, d.C.bottom - 3, true);
}

void XP_ProgressBar::DrawFramedGradient(QPainter &dc)
{
    FrameRectangle(d.C, Tint(10), dc);
    // Dividing by 101 keeps a full bar short of the frame: with width 200 and left 0, 100 % ends
    // at 198.
    d.B.right = yuvarla(d.p / 101.0 * d.C.genislik() + d.C.left);
    // The track gradient covers the whole inside first. The fill gradient is then laid over it and
    // closed by a dark line at its end.
    Gradient(dc, d.Color, Tint(100), 2, 2, d.C.right - 2, d.C.bottom - 5, false);
    Gradient(dc, Tint(250), d.Color, 3, 3, d.B.right, d.C.bottom - 6, false);
    DrawLine(d.B.right, 2, d.B.right, d.C.bottom - 2, dc, Tint(25));
}

void XP_ProgressBar::DrawDark(QPainter &dc)
{
    FrameRectangle(d.C, Blend(d.Color, 200), dc);
    const Renk s = TintColor(TranslateColor(Blend(d.Color, 100)), 10);
    const int n = yuvarla(d.p / 100.0 * (d.C.genislik() - 5.0) + d.C.left);
    // Black fades into a tinted blend of the bar colour across the filled columns.
    Gradient(dc, siyah, s, 2, 2, n, d.C.bottom - 2, true);
}

void XP_ProgressBar::DrawHatched(QPainter &dc)
{
    kenarCiz(dc, d.C, EDGE_BUMP);
    d.B = Dortgen{2, 2, yuvarla(d.p / 101.0 * d.C.genislik() + d.C.left), d.C.bottom - 2};
    // Only the low 16 bits of BrushStyle count. Values 0–5 pick a pattern, and anything else
    // leaves the fill area unpainted.
    const auto stil = qint16(d.BrushStyle);
    if (stil < 0 || stil > 5 || d.B.bosMu())
        return; // no such hatch: no brush
    // The spaces of the hatch take the background colour.
    const QColor on = qrenk(TranslateColor(d.Color)), arka = qrenk(Tint(140));
    QImage desen(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            desen.setPixelColor(x, y, (taramalar[stil][y] & (0x80 >> x)) ? on : arka);
    dc.save();
    // With the brush origin at 0, 0 the pattern is tied to the widget rather than to the fill's
    // start, so it doesn't shift as the fill grows.
    dc.setBrushOrigin(0, 0);
    dc.fillRect(qdortgen(d.B), QBrush(desen));
    dc.restore();
}

void XP_ProgressBar::DrawPicture(QPainter &dc)
{
    kenarCiz(dc, d.C, BDR_SUNKENOUTER);
    if (m_resim.isNull())
        return;
    const int w = yuvarla(d.p / 101.0 * d.C.genislik() + d.C.left);
    // B.right is updated even when no picture is drawn. The picture is tiled from the widget's
    // origin over the filled width.
    d.B.right = w;
    if (w <= 0 || d.C.bottom - 4 <= 0)
        return;
    dc.save();
    dc.setBrushOrigin(0, 0);
    dc.fillRect(QRect(2, 2, w, d.C.bottom - 4), QBrush(m_resim));
    dc.restore();
}

void XP_ProgressBar::DrawGlass(QPainter &dc)
{
    d.B.right = yuvarla(d.p / 100.0 * (d.C.genislik() - 4.0) + d.C.left);
    // h is half the inside height. The upper half fades from white to silver and the lower half
    // from a silver blend back, and the fill is then laid over both halves the same way.
    const int h = yuvarla((d.C.bottom - 3) / 2.0);
    Gradient(dc, beyaz, gumus, 2, 2, d.C.right - 3, h, false);
    Gradient(dc, Blend(gumus, 255), gumus, 2, h, d.C.right - 3, h, false);
    Gradient(dc, Tint(150), Blend(d.Color, 180), 2, 2, d.B.right, h, false);
    Gradient(dc, Blend(d.Color, 190), d.Color, 2, h, d.B.right, h, false);
    // Balances the 3 pixels DrawXPFrame takes off C.left, so the frame lies on the client
    // rectangle.
    d.C.left += 3;
    DrawXPFrame(dc);
}

} // namespace kvz
