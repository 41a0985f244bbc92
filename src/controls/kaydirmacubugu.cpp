/*
 * A scroll bar, horizontal or vertical, drawn from skin pictures and per-column thumb colours. The
 * drawing code works in vertical-bar coordinates, with x across the bar and y along it; cizgi
 * swaps the axes for a horizontal bar. Drawing goes into the kept image m_resim through the
 * painter that a Toplu scope opens, and paintEvent only copies that image, so draw calls have
 * effect only inside a Toplu. Mouse events choose the hot part. One timer repeats arrow and page
 * steps while a button is held, and the other polls for the pointer leaving so the hover look can
 * be dropped.
 */
#include "kaydirmacubugu.h"

#include "controls/ozelliktorbasi.h"
#include "session/etkilesim.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <limits>
#include <optional>

namespace kvz {

namespace {

constexpr int yeniBoy = 200;      // a new bar: 3000 twips long
// These are the upper limits the setters accept. Beyond them Min falls back to 0, and the change
// sizes fall back to 1 with an error message.
constexpr int enBuyukMin = 32767;
constexpr int enBuyukSmallChange = 32767;
constexpr int enBuyukLargeChange = 10000;
constexpr int hoverAraligi = 5;   // ms
// Repeat intervals in ms: arrows step every 100 and page steps on the track every 200.
constexpr int okTekrarAraligi = 100;
constexpr int izTekrarAraligi = 200;

// Picture ids of the two bars.
struct DeriKimlikleri {
    // The per-scheme arrays are indexed by colour scheme 0..2. okCiz adds the drawing state to an
    // arrow id, and DrawThumb uses the cap id and the two ids just below it.
    int decTaban[3], incTaban[3];
    int decSoluk, incSoluk;
    int sicakIz, serinIz, sicakVurgu, serinVurgu;
    int capBase[3];
};
constexpr DeriKimlikleri dikeyDeri{{9136, 9147, 9159}, {9139, 9150, 9162}, 9260, 9261, 9130, 9153, 9264, 9265,
                                   {9133, 9144, 9156}};
constexpr DeriKimlikleri yatayDeri{{9301, 9309, 9317}, {9304, 9312, 9320}, 9262, 9263, 9266, 9267, 9268, 9269,
                                   {9308, 9316, 9324}};

} // namespace

bool IsCursorOverWindow(const QWidget *w)
{
    // True only when the topmost widget under the pointer is w itself; over a child of w, or with
    // a null w, it is false.
    return w && QApplication::widgetAt(QCursor::pos()) == w;
}

// Batches drawing. The outermost scope opens one painter on m_resim, and the last scope to close
// ends it and schedules a single repaint. Nested redraws therefore share that painter, since Qt
// allows only one active painter per device.
class KaydirmaCubugu::Toplu {
public:
    explicit Toplu(KaydirmaCubugu *c) : m_c(c)
    {
        if (m_c->m_topluDerinlik++ > 0)
            return;
        // The image is rebuilt white only when the widget size changed. A zero size gives a null
        // image and no painter, and then each draw call returns early.
        if (m_c->m_resim.size() != m_c->size()) {
            m_c->m_resim = QImage(m_c->size(), QImage::Format_RGB32);
            m_c->m_resim.fill(Qt::white);
        }
        if (!m_c->m_resim.isNull())
            m_c->m_ressam = std::make_unique<QPainter>(&m_c->m_resim);
    }
    ~Toplu()
    {
        if (--m_c->m_topluDerinlik > 0)
            return;
        // The painter ends before update(), so the repaint copies a finished image.
        m_c->m_ressam.reset();
        m_c->update();
    }
    Toplu(const Toplu &) = delete;
    Toplu &operator=(const Toplu &) = delete;

private:
    KaydirmaCubugu *m_c;
};

KaydirmaCubugu::KaydirmaCubugu(Qt::Orientation yon, QWidget *ust) : QWidget(ust), m_yon(yon)
{
    // paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers moves with no button pressed, which the hover look needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    if (yatay()) {
        setFixedHeight(cubukEni);
        setMinimumWidth(enKisaBoy);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        resize(yeniBoy, cubukEni);
    } else {
        setFixedWidth(cubukEni);
        setMinimumHeight(enKisaBoy);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        resize(cubukEni, yeniBoy);
    }
    m_timer1.setInterval(hoverAraligi);
    m_timer2.setInterval(okTekrarAraligi);
    connect(&m_timer1, &QTimer::timeout, this, &KaydirmaCubugu::Timer1Tick);
    connect(&m_timer2, &QTimer::timeout, this, &KaydirmaCubugu::Timer2Tick);

    d.LargeChange = 10;
    d.Max = 255;
    d.SmallChange = 1;
    d.Min = 0;
    d.Value = 0;
    d.ColorScheme = SchemeBlue;
    LoadSchemeColors(d.ColorScheme, d.ThumbColors);
    // Computes the thumb and paints the first image. LoadSchemeColors must run before this for the
    // thumb colours.
    boyutDegisti();
}

KaydirmaCubugu::~KaydirmaCubugu() = default;

QSize KaydirmaCubugu::sizeHint() const
{
    return yatay() ? QSize(yeniBoy, cubukEni) : QSize(cubukEni, yeniBoy);
}

QSize KaydirmaCubugu::minimumSizeHint() const
{
    return yatay() ? QSize(enKisaBoy, cubukEni) : QSize(cubukEni, enKisaBoy);
}

// ---- properties ----

void KaydirmaCubugu::notify(const QString &ad)
{
    emit ozellikDegisti(ad);
}

void KaydirmaCubugu::gecersizDeger()
{
    sistemMesaji(QStringLiteral("Invalid property value"), QCoreApplication::applicationName(), Simge::Hata);
}

void KaydirmaCubugu::setLargeChange(int lVal)
{
    // A rejected value shows an error and becomes 1, not the old value.
    if (lVal < 0 || lVal > enBuyukLargeChange) {
        gecersizDeger();
        d.LargeChange = 1;
    } else {
        d.LargeChange = lVal;
    }
    // The thumb length depends on LargeChange, so the geometry is recomputed. SmallChange, below,
    // needs no redraw.
    boyutDegisti();
    notify(QStringLiteral("LargeChange"));
}

void KaydirmaCubugu::setSmallChange(int sVal)
{
    if (sVal < 0 || sVal > enBuyukSmallChange) {
        gecersizDeger();
        d.SmallChange = 1;
    } else {
        d.SmallChange = sVal;
    }
    notify(QStringLiteral("SmallChange"));
}

void KaydirmaCubugu::setMax(int mVal)
{
    // A negative maximum becomes 32767, and the current value is then pulled down to the new
    // maximum.
    d.Max = mVal < 0 ? 32767 : mVal;
    setValue(d.Max < d.Value ? d.Max : d.Value);
    boyutDegisti();
    notify(QStringLiteral("Max"));
}

void KaydirmaCubugu::setMin(int mVal)
{
    // A Min outside 0..32767 becomes 0, and the value is raised to the new Min when it is below
    // it.
    d.Min = (mVal < 0 || mVal > enBuyukMin) ? 0 : mVal;
    setValue(d.Value < d.Min ? d.Min : d.Value);
    boyutDegisti();
    notify(QStringLiteral("Min"));
}

void KaydirmaCubugu::setColorScheme(int mVal)
{
    // -1 selects the blue scheme. Choosing the scheme already in use returns with no redraw or
    // notification.
    if (mVal == -1)
        mVal = SchemeBlue;
    if (mVal == d.ColorScheme)
        return;
    d.ColorScheme = mVal;
    LoadSchemeColors(d.ColorScheme, d.ThumbColors);
    RedrawAll();
    notify(QStringLiteral("ColorScheme"));
}

void KaydirmaCubugu::setValue(int vVal)
{
    // The request is compared before it is clamped: one outside the range that clamps back
    // to the current value still redraws and raises Change.
    if (vVal == d.Value)
        return;
    // Below Min is tested first, so when Min exceeds Max a low request lands on Min and a high one
    // on Max.
    if (vVal < d.Min)
        d.Value = d.Min;
    else if (vVal > d.Max)
        d.Value = d.Max;
    else
        d.Value = vVal;
    // Only the track between the arrows and the thumb are repainted. Change is raised for each
    // accepted request, including requests made from code.
    RedrawValue();
    emit Change();
    notify(QStringLiteral("Value"));
}

void KaydirmaCubugu::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange)
        return;
    // The look follows the effective state; the property only the bar's own.
    const bool etkin = Enabled();
    // Compared with the last state seen, so Enabled is notified only on a real change of
    // Enabled(). The repaint follows every enable change event.
    const bool degisti = etkin != m_sonEtkin;
    m_sonEtkin = etkin;
    // While properties load, neither the notification nor the repaint happens; ozellikleriYukle
    // repaints once at its end.
    if (m_yukleniyor)
        return;
    if (degisti)
        notify(QStringLiteral("Enabled"));
    RedrawAll();
}

void KaydirmaCubugu::ozellikleriYukle(const OzellikTorbasi &t)
{
    if (const auto b = mantiksalOku(t.oku(QStringLiteral("Enabled"), true))) {
        m_yukleniyor = true;
        setEnabled(*b);
        m_yukleniyor = false;
    }
    // The range properties are applied before Value, so the loaded value is clamped by the loaded
    // range. Each setter notifies and redraws, and a read that yields nothing leaves its property
    // as it is.
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("LargeChange"), 10)))
        setLargeChange(*n);
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("Max"), 255)))
        setMax(*n);
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("Min"), 0)))
        setMin(*n);
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("SmallChange"), 1)))
        setSmallChange(*n);
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("Value"), 0)))
        setValue(*n);
    // The scheme is stored directly, skipping setColorScheme's equality check and notification;
    // its colours are loaded just below.
    if (const auto n = tamsayiOku(t.oku(QStringLiteral("ColorScheme"), 0)))
        d.ColorScheme = *n;
    LoadSchemeColors(d.ColorScheme, d.ThumbColors);
    boyutDegisti();
}

void KaydirmaCubugu::ozellikleriKaydet(OzellikTorbasi &t)
{
    // Each write's third argument matches the default that ozellikleriYukle reads with.
    t.yaz(QStringLiteral("Enabled"), Enabled(), true);
    t.yaz(QStringLiteral("LargeChange"), d.LargeChange, 10);
    t.yaz(QStringLiteral("Min"), d.Min, 0);
    t.yaz(QStringLiteral("Max"), d.Max, 255);
    t.yaz(QStringLiteral("SmallChange"), d.SmallChange, 1);
    t.yaz(QStringLiteral("Value"), d.Value, 0);
    t.yaz(QStringLiteral("Colorscheme"), d.ColorScheme, 0);
    boyutDegisti();
}

// ---- geometry and drawing ----

void KaydirmaCubugu::resizeEvent(QResizeEvent *)
{
    boyutDegisti();
}

void KaydirmaCubugu::boyutDegisti()
{
    // Cross size and the shortest length are kept by the widget's size constraints.
    CalcThumbSize(uzunluk(), d.LargeChange, d.Max, d.ThumbLen, d.ThumbTravel);
    RedrawAll();
}

void KaydirmaCubugu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Until a batch has rebuilt the image for a new size, the area it does not cover shows white.
    if (m_resim.size() != size())
        p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, m_resim);
}

void KaydirmaCubugu::PaintResPicture(int x, int y, int w, int h, int picture)
{
    // Draws only inside a Toplu batch and only for a positive size.
    if (!m_ressam || w <= 0 || h <= 0)
        return;
    const QImage resim = deriResmi(picture);
    if (resim.isNull())
        return;
    m_ressam->drawImage(yonlu(x, y, w, h), resim);
}

void KaydirmaCubugu::cizgi(int x1, int y1, int x2, int y2, QRgb renk)
{
    if (!m_ressam)
        return;
    // A horizontal bar swaps each point's x and y, so callers draw as if the bar were vertical.
    if (yatay())
        DrawPenLine(*m_ressam, y1, x1, y2, x2, renk);
    else
        DrawPenLine(*m_ressam, x1, y1, x2, y2, renk);
}

void KaydirmaCubugu::DrawTrack(bool between)
{
    const DeriKimlikleri &k = yatay() ? yatayDeri : dikeyDeri;
    // The cool track picture is used by horizontal bars from SchemeSilver up, but by vertical bars
    // only for SchemeSilver.
    const bool serin = yatay() ? d.ColorScheme >= SchemeSilver : d.ColorScheme == SchemeSilver;
    const int resim = serin ? k.serinIz : k.sicakIz;
    const int E = uzunluk();
    // With between set, only the stretch between the two okBoyu-long arrows is repainted, and the
    // arrows stay as drawn.
    if (between)
        PaintResPicture(0, okBoyu, cubukEni, E - 2 * okBoyu, resim);
    else
        PaintResPicture(0, 0, cubukEni, E, resim);
}

void KaydirmaCubugu::okCiz(int parca, int state)
{
    const DeriKimlikleri &k = yatay() ? yatayDeri : dikeyDeri;
    const bool artis = parca == IncArrow;
    int resim = 0;
    // A disabled bar uses the faded picture whatever the state. An enabled bar outside schemes
    // 0..2 draws no arrow but still records it.
    if (!isEnabled())
        resim = artis ? k.incSoluk : k.decSoluk;
    else if (d.ColorScheme >= 0 && d.ColorScheme <= 2)
        resim = (artis ? k.incTaban : k.decTaban)[d.ColorScheme] + state;
    if (resim)
        PaintResPicture(1, artis ? uzunluk() - okBoyu : 0, 16, okBoyu, resim);
    // State and part are packed as state * 5 + part, so mousePressEvent can spot a part already
    // drawn in state 2 through HotPart + 10.
    d.LastDrawnPart = quint8(state * 5 + parca);
}

void KaydirmaCubugu::DrawDecArrow(int state)
{
    okCiz(DecArrow, state);
}

void KaydirmaCubugu::DrawIncArrow(int state)
{
    okCiz(IncArrow, state);
}

void KaydirmaCubugu::DrawThumb(int state)
{
    const int E = uzunluk();
    // Nothing is drawn while the bar is disabled, when it is no longer than tutamakSiniri, or for
    // a state outside 0..2, but the part is still recorded below.
    if (isEnabled() && E > tutamakSiniri && state >= 0 && state <= 2) {
        CalcThumbPos(E, d.ThumbLen, d.Max, d.Value, d.ThumbPos);
        const int scheme = d.ColorScheme == SchemeBlue ? 0 : d.ColorScheme == SchemeOlive ? 1 : 2;
        d.CapBase = (yatay() ? yatayDeri : dikeyDeri).capBase[scheme];
        const int bas = d.ThumbPos, boy = d.ThumbLen;
        // A thumb whose length was never computed is not drawn at all.
        if (boy > 0) {
            // Each of the 16 columns is one line in its state colour, leaving rows at each end for
            // the caps.
            for (int x = 1; x <= 16; ++x)
                cizgi(x, bas + 2, x, bas + boy - 2, d.ThumbColors[state][x - 1]);
            if (boy > 15) {
                const GripColors g = gripRenkleri(d.ColorScheme);
                // Four light and four dark grip lines start 4 rows above the middle. A thumb at 20
                // of length 40 gives light rows 36, 38, 40 and 42 and dark rows 37 to 43.
                const int satir = yuvarla(boy / 2.0 - 4 + bas);
                for (int i = 0; i < 8; i += 2) {
                    cizgi(6, satir + i, 11, satir + i, g.acik);
                    cizgi(7, satir + i + 1, 12, satir + i + 1, g.koyu);
                }
            }
            // A 2-row top cap and a 3-row bottom cap. The vertical bar takes its top cap two ids
            // below CapBase.
            PaintResPicture(1, bas, 16, 2, yatay() ? d.CapBase : d.CapBase - 2);
            PaintResPicture(1, bas + boy - 3, 16, 3, d.CapBase - 1);
        }
    }
    d.LastDrawnPart = quint8(state * 5 + Thumb);
}

void KaydirmaCubugu::DrawPageHighlight()
{
    if (d.DraggingThumb)
        return;
    const DeriKimlikleri &k = yatay() ? yatayDeri : dikeyDeri;
    const int resim = d.ColorScheme == SchemeSilver ? k.serinVurgu : k.sicakVurgu;
    const int E = uzunluk();
    // Covers the track from the dec arrow to the thumb, or from the thumb's end to the inc arrow,
    // whichever part was last hot.
    if (d.LastHotPart == TrackBefore)
        PaintResPicture(0, okBoyu, cubukEni, d.ThumbPos - okBoyu, resim);
    else if (d.LastHotPart == TrackAfter)
        PaintResPicture(0, d.ThumbPos + d.ThumbLen, cubukEni, E - okBoyu - d.ThumbLen - d.ThumbPos, resim);
}

void KaydirmaCubugu::RedrawAll()
{
    Toplu t(this);
    DrawTrack(false);
    DrawDecArrow(StateNormal);
    DrawIncArrow(StateNormal);
    DrawThumb(StateNormal);
}

void KaydirmaCubugu::RedrawValue()
{
    Toplu t(this);
    // Unlike RedrawAll, this leaves the arrows as they are. The thumb position is recomputed from
    // the new Value, and the thumb is drawn pressed while it is hot.
    DrawTrack(true);
    CalcThumbPos(uzunluk(), d.ThumbLen, d.Max, d.Value, d.ThumbPos);
    DrawThumb(d.HotPart == Thumb ? StatePressed : StateNormal);
    DrawPageHighlight();
}

void KaydirmaCubugu::parcaCiz(int parca, int state)
{
    switch (parca) {
    case DecArrow: DrawDecArrow(state); break;
    case Thumb: DrawThumb(state); break;
    case IncArrow: DrawIncArrow(state); break;
    default: break;
    }
}

// ---- mouse and timers ----

void KaydirmaCubugu::ResetHotPart()
{
    parcaCiz(d.LastHotPart, StateNormal);
}

bool KaydirmaCubugu::MouseOnThumb() const
{
    // Inclusive at both ends. The repeat uses this to stop page steps once the thumb covers the
    // recorded coordinate.
    return d.PressCoord >= d.ThumbPos && double(d.PressCoord) <= double(d.ThumbPos) + d.ThumbLen;
}

void KaydirmaCubugu::adimAt(int parca)
{
    // When adimIstegi yields nothing for the part, the value stays.
    if (const auto istek = adimIstegi(parca, {d.Min, d.Max, d.Value, d.SmallChange, d.LargeChange}))
        setValue(*istek);
}

void KaydirmaCubugu::mousePressEvent(QMouseEvent *e)
{
    d.PressedPart = d.HotPart;
    if (yatay())
        d.BarPressed = true;
    // The arrow or thumb under the pointer is already drawn pressed.
    if (d.HotPart + 10 == d.LastDrawnPart)
        return;
    Toplu t(this);
    // Track parts step once at the press, for any button; everything after this needs the left
    // button.
    if (d.PressedPart == TrackBefore || d.PressedPart == TrackAfter)
        adimAt(d.PressedPart);
    if (e->button() != Qt::LeftButton)
        return;
    switch (d.HotPart) {
    case DecArrow: DrawDecArrow(StatePressed); break;
    case Thumb:
        DrawThumb(StatePressed);
        d.DraggingThumb = true;
        break;
    case IncArrow: DrawIncArrow(StatePressed); break;
    default: break;
    }
    if (!yatay())
        d.BarPressed = true;
    // The press coordinate and value are the origin of a drag. For track parts the coordinate is
    // also the point the repeat moves the thumb towards.
    d.PressCoord = float(koordinat(e->position()));
    d.PressValue = d.Value;
    if (d.HotPart != Thumb && !d.RepeatActive && !d.DraggingThumb) {
        // An arrow steps first at the first tick; the track has stepped already.
        m_timer2.setInterval(d.HotPart <= IncArrow ? okTekrarAraligi : izTekrarAraligi);
        m_timer2.start();
        d.RepeatActive = true;
    }
}

void KaydirmaCubugu::mouseMoveEvent(QMouseEvent *e)
{
    const double c = koordinat(e->position());
    const bool solTus = e->buttons() == Qt::LeftButton;
    if (solTus && d.BarPressed) {
        if (d.PressedPart == Thumb) {
            // The request is built from the press coordinate and the value at the press, not from
            // the last move. Nothing is set when it yields no value.
            if (const auto istek = surukleIstegi(c, d.PressCoord, d.ThumbTravel, d.PressValue,
                                                 {d.Min, d.Max, d.Value, d.SmallChange, d.LargeChange}))
                setValue(*istek);
        } else if (d.PressedPart == TrackBefore || d.PressedPart == TrackAfter) {
            // The page repeat stops when the thumb reaches the pointer.
            d.PressCoord = float(c);
        }
        // Scroll is raised on every move while pressed, even when the value did not change.
        emit Scroll();
    } else {
        // Without the left button held on the bar, moves only update the hover look, and both
        // repaints of a change share one batch.
        d.HotPart = isabetTesti(c, uzunluk(), d.ThumbPos, d.ThumbLen);
        if (d.HotPart != d.LastHotPart) {
            if (d.HotPart >= DecArrow && d.HotPart <= IncArrow) {
                Toplu t(this);
                ResetHotPart();
                parcaCiz(d.HotPart, solTus ? StatePressed : StateHover);
            } else if (d.LastHotPart >= DecArrow && d.LastHotPart <= IncArrow) {
                Toplu t(this);
                parcaCiz(d.LastHotPart, StateNormal);
            }
        }
    }
    d.LastHotPart = d.HotPart;
    // The hover timer starts once and stops itself after the pointer leaves.
    if (!d.HoverActive) {
        m_timer1.start();
        d.HoverActive = true;
    }
}

void KaydirmaCubugu::mouseReleaseEvent(QMouseEvent *)
{
    d.BarPressed = false;
    if (yatay())
        d.DraggingThumb = false;
    // Releasing repaints every part in its normal state.
    RedrawAll();
    d.DraggingThumb = false;
    // The repeat timer stops at its next tick.
}

void KaydirmaCubugu::Timer2Tick()
{
    // Steps while a part other than the thumb is held. Change is raised here as well as by
    // setValue, so it fires even when the step did not move the value.
    if (!d.DraggingThumb && d.BarPressed) {
        adimAt(d.PressedPart);
        emit Change();
    }
    // The repeat ends once the thumb reaches the recorded coordinate or the button is up, and the
    // thumb is redrawn normal in its own batch.
    if ((MouseOnThumb() || !d.BarPressed) && d.RepeatActive) {
        {
            Toplu t(this);
            DrawThumb(StateNormal);
        }
        d.RepeatActive = false;
        m_timer2.stop();
    }
}

void KaydirmaCubugu::Timer1Tick()
{
    // Polled because leaving the widget may bring no move event. While the bar is pressed, the hot
    // look is kept.
    if (imlecUzerinde() || d.BarPressed)
        return;
    {
        Toplu t(this);
        ResetHotPart();
    }
    // Clearing the last hot part makes the next move redraw whichever part is then hot.
    d.LastHotPart = BarPartNone;
    d.HoverActive = false;
    m_timer1.stop();
}

} // namespace kvz
