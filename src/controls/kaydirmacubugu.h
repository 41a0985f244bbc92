#pragma once
// The program's own skinned scroll bars: vBar (vertical) and hBar (horizontal).
//
// Each bar keeps Min, Max, Value, SmallChange, LargeChange and ColorScheme (0 blue,
// 1 olive green, 2 silver), draws itself into a kept image and raises Change whenever
// a Value request differs from the current Value (even when it clamps back to it) and
// at every auto-repeat tick, and Scroll on every move while a button pressed on it is
// held. Cross size is fixed at 17 pixels; the length is at least 34 pixels.
//
//     auto *bar = new kvz::vBar(parent);
//     bar->setMax(120);
//     connect(bar, &kvz::vBar::Change, this, [bar] { use(bar->Value()); });

#include "controls/cubukhesap.h"
#include "controls/deri.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace kvz {

class OzellikTorbasi;
}
class QPainter;
namespace kvz {

// The pointer stands over this widget itself (not one of its children or another window).
bool IsCursorOverWindow(const QWidget *w);

// Everything a bar keeps, in its own names.
struct CubukAlanlari {
    bool BarPressed = false;
    int Min = 0;
    int Max = 0;
    int Value = 0;
    int SmallChange = 0;
    int LargeChange = 0;
    quint8 HotPart = 0;
    quint8 LastHotPart = 0;
    quint8 PressedPart = 0;
    int ColorScheme = 0;
    int ThumbTravel = 0;
    bool DraggingThumb = false;
    int PressValue = 0;
    int CapBase = 0;
    float PressCoord = 0;
    int ThumbPos = 0;
    int ThumbLen = 0;
    bool RepeatActive = false;
    bool HoverActive = false;
    quint8 LastDrawnPart = 0;
    ThumbColorTable ThumbColors{};
};

// What the two bars share; vBar and hBar below fix the direction.
class KaydirmaCubugu : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Value READ Value WRITE setValue NOTIFY Change)
    Q_PROPERTY(int SmallChange READ SmallChange WRITE setSmallChange)
    Q_PROPERTY(int LargeChange READ LargeChange WRITE setLargeChange)
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE setColorScheme)

public:
    ~KaydirmaCubugu() override;

    // The bar's own enabled state, as set on it: a disabled window around it greys it out
    // but does not change what it reports or saves.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    // Enabled is set through QWidget::setEnabled; the bar redraws, and notifies "Enabled"
    // when its own state changed.
    WId hwnd() const { return winId(); }
    int Min() const { return d.Min; }
    void setMin(int mVal);
    int Max() const { return d.Max; }
    void setMax(int mVal);
    int Value() const { return d.Value; }
    void setValue(int vVal);
    int SmallChange() const { return d.SmallChange; }
    void setSmallChange(int sVal);
    int LargeChange() const { return d.LargeChange; }
    void setLargeChange(int lVal);
    int ColorScheme() const { return d.ColorScheme; }
    void setColorScheme(int mVal);

    // Loading and saving through the placing window's property store.
    void ozellikleriYukle(const OzellikTorbasi &t);
    void ozellikleriKaydet(OzellikTorbasi &t);

    bool yatay() const { return m_yon == Qt::Horizontal; }
    // Extent along the long axis in pixels.
    int uzunluk() const { return yatay() ? width() : height(); }
    const CubukAlanlari &alanlar() const { return d; }
    // The kept image the window shows.
    const QImage &resim() const { return m_resim; }
    const QTimer &hoverZamanlayici() const { return m_timer1; }
    const QTimer &tekrarZamanlayici() const { return m_timer2; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void Scroll();
    // A persisted property changed (its name as it is stored).
    void ozellikDegisti(const QString &ad);

protected:
    KaydirmaCubugu(Qt::Orientation yon, QWidget *ust);

    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

    // Whether the pointer is over the bar; the hover poll asks this.
    virtual bool imlecUzerinde() const { return IsCursorOverWindow(this); }
    void Timer1Tick();
    void Timer2Tick();

private:
    // A drawing batch: drawing goes to the kept image, the window is refreshed once at
    // the end of the outermost batch.
    class Toplu;
    friend class Toplu;

    void boyutDegisti();
    void notify(const QString &ad);
    void gecersizDeger();

    void RedrawAll();
    void RedrawValue();
    void DrawTrack(bool between);
    void DrawDecArrow(int state);
    void DrawIncArrow(int state);
    void okCiz(int parca, int state);
    void DrawThumb(int state);
    void DrawPageHighlight();
    void PaintResPicture(int x, int y, int w, int h, int picture);
    void cizgi(int x1, int y1, int x2, int y2, QRgb renk);
    void parcaCiz(int parca, int state);
    void ResetHotPart();
    bool MouseOnThumb() const;
    void adimAt(int parca);

    double koordinat(const QPointF &p) const { return yatay() ? p.x() : p.y(); }
    QRect yonlu(int x, int y, int w, int h) const { return yatay() ? QRect(y, x, h, w) : QRect(x, y, w, h); }

    Qt::Orientation m_yon;
    CubukAlanlari d;
    QImage m_resim;
    std::unique_ptr<QPainter> m_ressam;
    int m_topluDerinlik = 0;
    bool m_yukleniyor = false;
    bool m_sonEtkin = true; // Enabled as last notified
    QTimer m_timer1; // hover poll
    QTimer m_timer2; // auto-repeat
};

class vBar : public KaydirmaCubugu {
    Q_OBJECT
public:
    explicit vBar(QWidget *ust = nullptr) : KaydirmaCubugu(Qt::Vertical, ust) {}
};

class hBar : public KaydirmaCubugu {
    Q_OBJECT
public:
    explicit hBar(QWidget *ust = nullptr) : KaydirmaCubugu(Qt::Horizontal, ust) {}
};

} // namespace kvz
