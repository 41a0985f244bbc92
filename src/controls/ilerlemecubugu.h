#pragma once
// XP_ProgressBar: a progress bar in ten drawing styles (Scrolling 0 to 9) with an optional
// percentage text. Every redraw paints the whole control into a kept image (the back
// buffer, which only grows) and the window shows that image in one piece.
//
//     auto *bar = new kvz::XP_ProgressBar(parent);
//     bar->setScrolling(9);
//     bar->setShowText(true);
//     bar->setValue(40);
//
// Styles: 0 chunks, 1 smooth, 2 three moving blocks (work without a known end), all three
// in a rounded grey frame and the only ones that honour Orientation; 3 flat, 4 etched
// gradient, 5 framed gradient, 6 dark, 7 hatched (BrushStyle), 8 picture (Image), 9 glass.

#include "controls/ilerlemehesap.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class QPainter;

namespace kvz {

class OzellikTorbasi;

// What the control keeps, in its own names.
struct IlerlemeAlanlari {
    double p = 0;        // the value in percent
    int Min = 0;
    int Max = 100;
    int Orientation = 0; // 0 horizontal, any other value vertical
    int Scrolling = 0;
    int BrushStyle = 0;
    bool ShowText = false;
    Renk Color = 0;      // always an RGB value once stored
    bool tamponKullaniliyor = false; // hdc is the back buffer
    Dortgen C, B, chunk, T;
    int ChunkWidth = 0;
    int ChunkGap = 2;
};

class XP_ProgressBar : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Color", "Returns/sets the color of the ProgressBar")
    Q_PROPERTY(uint Color READ Color WRITE setColor)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int Scrolling READ Scrolling WRITE setScrolling)
    Q_PROPERTY(bool ShowText READ ShowText WRITE setShowText)
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit XP_ProgressBar(QWidget *ust = nullptr);
    ~XP_ProgressBar() override;

    // Draws the whole control into the back buffer and has the window show it.
    void DrawProgressBar();
    // One line from (X, Y) towards (Width, Height), the end point left out.
    void DrawLine(int X, int Y, int Width, int Height, QPainter &cHdc, Renk Color);
    // Lines from lEndColor (the first) to lStartcolor (the last): with bH, X2 + 1 columns
    // from x = X, each from Y to Y2; without, Y2 + 1 rows from y = Y, each from X to X2.
    // Both colours are written back translated.
    void DrawGradient(Renk &lEndColor, Renk &lStartcolor, int X, int Y, int X2, int Y2, QPainter &hdc,
                      bool bH = false);
    // Copies a part of the back buffer to hdc; a width or height of 0 or less means the
    // buffer's own.
    void pDraw(QPainter &hdc, int xSrc = 0, int ySrc = 0, int WidthSrc = 0, int HeightSrc = 0, int xDst = 0,
               int yDst = 0);

    void setBrushStyle(int Style);
    Renk Color() const { return d.Color; }
    void setColor(Renk lColor);
    QFont Font() const { return font(); }
    // The window of the control; it cannot be pointed at another window.
    WId hwnd() const { return winId(); }
    // The surface the drawing uses: the back buffer, or none when there is no buffer and
    // the drawing goes straight to the window.
    QPaintDevice *hdc() { return d.tamponKullaniliyor ? &m_tampon : nullptr; }
    // Sets up the back buffer for the control's present size.
    void sethdc();
    QImage Image() const { return m_resim; }
    void setImage(const QImage &handle);
    int Min() const { return d.Min; }
    void setMin(int cMin);
    int Max() const { return d.Max; }
    void setMax(int cMax);
    int Orientation() const { return d.Orientation; }
    void setOrientation(int cOrientation);
    int Scrolling() const { return d.Scrolling; }
    void setScrolling(int lScrolling);
    bool ShowText() const { return d.ShowText; }
    void setShowText(bool bShowText);
    int Value() const;
    void setValue(qint64 cValue);

    // Loading and saving through the placing window's property store.
    void ozellikleriYukle(const OzellikTorbasi &t);
    void ozellikleriKaydet(OzellikTorbasi &t) const;

    const IlerlemeAlanlari &alanlar() const { return d; }
    // The back buffer (null before the control has a size).
    const QImage &tampon() const { return m_tampon; }
    // The percentage text as the drawing shows it.
    QString yuzdeYazisi() const;

    QSize sizeHint() const override { return {200, 22}; }

signals:
    // A persisted property changed (its name as it is stored).
    void ozellikDegisti(const QString &ad);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    // Steps of a redraw up to the copy, into `dc`.
    void ciz(QPainter &dc);
    void stilCiz(QPainter &dc, int stil);

    void FrameRectangle(const Dortgen &r, Renk renk, QPainter &dc);
    void FillRectangle(const Dortgen &r, Renk renk, QPainter &dc);
    void kenarCiz(QPainter &dc, const Dortgen &r, int kenar);
    void DrawPercentText(QPainter &dc, int stil);
    void DrawOverlayText(QPainter &dc, const QString &metin, int stil);

    void DrawXPFill(QPainter &dc, int stil);
    void DrawChunkGaps(QPainter &dc);
    void DrawXPFrame(QPainter &dc);
    void DrawFlat(QPainter &dc);
    void DrawEtched(QPainter &dc);
    void DrawFramedGradient(QPainter &dc);
    void DrawDark(QPainter &dc);
    void DrawHatched(QPainter &dc);
    void DrawPicture(QPainter &dc);
    void DrawGlass(QPainter &dc);

    // Tint(a) and Blend(c, w) of the styles.
    Renk Tint(int a) const { return TintColor(d.Color, a); }
    static Renk Blend(Renk c, int w) { return BlendColors(c, 0, w); }
    // Gradient of the styles: columns (bH) or rows.
    void Gradient(QPainter &dc, Renk son, Renk bas, int X, int Y, int X2, int Y2, bool sutunlar);

    bool EnsureBackBuffer(int w, int h);
    bool CreateBackBuffer(int w, int h);
    void FreeBackBuffer();

    void notify(const QString &ad) { emit ozellikDegisti(ad); }

    IlerlemeAlanlari d;
    QImage m_tampon;
    QImage m_resim;
};

} // namespace kvz
