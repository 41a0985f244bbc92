#pragma once
// Where the page viewer puts everything, free of any window: the view and the thumbnail
// panel inside the control, the page area and the thumbnail strip that move inside them,
// and the box of every page and thumbnail in those. Here are the fit of the pages to the
// view's width and of the thumbnails to the panel, the zoom steps, the scroll ranges the
// bars get, the frame around the chosen thumbnail and what lies under a point.
//
// Sizes and positions are kept in twips (15 to a pixel); the bars count in millimetres.
//
//     SayfaDuzeni d;
//     d.gorunumuKur(QSize(580, 397));
//     d.sayfalariKur({QSize(400, 560), QSize(400, 560)});  // natural sizes, pixels
//     d.sayfalariSigdir();
//     d.kucukleriSigdir();
//     if (d.yakinlastir(YakinlastirmaAdimi::buyut))
//         ...; // the bars take d.dikeyAralik(), d.yatayAralik()

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <utility>

namespace kvz {

// A box in twips.
struct Kutu {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

// Twips in one millimetre; the bars count in millimetres.
constexpr double twipMm = 1440.0 / 25.4;
constexpr double twipPiksel = 15.0;
constexpr double mmden(double twip) { return twip / twipMm; }
constexpr double mmye(double mm) { return mm * twipMm; }

// The nearest whole pixel of a twip distance.
int piksel(double twip);
// The pixels covered by box `k` of an element standing at (solTwip, ustTwip).
QRect pikselKutusu(const Kutu &k, double solTwip, double ustTwip);

enum class YakinlastirmaAdimi {
    kucult, // 10 % smaller
    buyut,  // 10 % larger
    diz,    // sizes kept: the pages stacked again
};

class SayfaDuzeni {
public:
    // The thumbnail panel's width, twips.
    static constexpr double panelEni = 2000;
    // Largest zoom: a page is never enlarged past this multiple of its natural size.
    static constexpr double enBuyukBuyutme = 4.0;

    // The view, the panel and the filler between the bars for a control of `boy` pixels.
    // With no page loaded the page area takes the view's size; with pages it stays as it
    // is (see alaniSinirla).
    void gorunumuKur(QSize boy);

    // Pages of these natural sizes (pixels) in page order, each page and thumbnail box at
    // its natural size, until the fits shrink them. The area takes the view's size.
    void sayfalariKur(const QList<QSize> &dogallar);
    // No page, no frame.
    void bosalt();

    // The fit of the pages: each pass shrinks every page by 5 % and stacks them, until the
    // last page is narrower than the view less 500 (at most 100 passes). A page left wider
    // than the view widens the area to hold it. The area then starts at the view's top.
    void sayfalariSigdir();
    // The same fit of the thumbnails into the strip (narrower than the panel less 800).
    void kucukleriSigdir();
    // One zoom step. "Smaller" is refused once the widest page is narrower than half the
    // view and no wider than at the fit, "larger" once a page would pass enBuyukBuyutme
    // or is wider than twice the area; a refused step changes nothing and gives false.
    // Every step stacks the pages again with gaps of 1000.
    bool yakinlastir(YakinlastirmaAdimi adim);

    // The bars' ranges in millimetres: what of the page area stands out of the view, and
    // of the strip out of the panel (at least 1).
    int dikeyAralik() const;
    int yatayAralik() const;
    int seritAraligi() const;

    // The area and the strip follow their bars (values in millimetres).
    void alaniDikeyKaydir(int mm);
    void alaniYatayKaydir(int mm);
    void seridiKaydir(int mm);
    // After the view changed size, with pages loaded: the area follows the bars' values,
    // kept where it still covers the view, and stands centred when narrower than the view.
    void alaniSinirla(int dikeyMm, int yatayMm);

    // Frames thumbnail `Index` (from 1); no such thumbnail hides the frame.
    void cerceveKoy(int Index);

    int sayfaSayisi() const { return int(m_sayfalar.size()); }
    const Kutu &goster() const { return m_goster; }
    const Kutu &yanpanel() const { return m_yanpanel; }
    const Kutu &anapic() const { return m_anapic; }
    const Kutu &anapicyan() const { return m_anapicyan; }
    // The filler box in the corner between the page bars.
    const Kutu &dolgu() const { return m_Picture1; }
    // Page and thumbnail i (from 1), inside the page area and the thumbnail strip.
    const Kutu &resim(int i) const { return m_sayfalar.at(i - 1).resim; }
    const Kutu &presim(int i) const { return m_sayfalar.at(i - 1).presim; }
    // The scroll position of page i: its top in millimetres.
    double sayfaKonumu(int i) const { return mmden(resim(i).Top); }
    bool cerceveGorunur() const { return m_cerceveGorunur; }
    const Kutu &cerceve() const { return m_Shape1; }

    // Box `kutu` of page i's picture (in its pixels) where it stands in the page area,
    // twips: it scales and moves with the page.
    Kutu sayfadakiKutu(int i, const QRect &kutu) const;
    // Where the area stands (its top and left in millimetres, for the bars) for box `k`
    // of the area (twips) to show whole in a view of `gorunurEn` × `gorunurBoy` twips:
    // unchanged in a direction where it shows already, else a third down from the view's
    // top and centred across it. Not limited to the bars' ranges.
    QPointF kutuyuGosteren(const Kutu &k, double gorunurEn, double gorunurBoy) const;

    // Pixels of page i's box and of thumbnail i's box (at least 1 × 1).
    QSize sayfaPikselBoyu(int i) const;
    QSize kucukPikselBoyu(int i) const;
    // Twips of the page area under a point of the view (pixels).
    QPointF alanTwip(QPointF p) const;
    // Whether a point of the area (twips) lies inside it.
    bool alanda(QPointF t) const;
    // The page under a point of the view, the thumbnail under a point of the panel
    // (pixels); 0 for none.
    int sayfaNoktada(QPointF p) const;
    int kucukNoktada(QPointF p) const;
    // The first and last page that show in the view; (0, 0) when none does.
    std::pair<int, int> gorunenSayfalar() const;

private:
    struct Sayfa {
        QSize dogal;        // pixels of the page picture
        Kutu resim, presim; // twips
    };

    void sigdir(Kutu Sayfa::*kutu, Kutu &alan, double kapEni, double ilkUst, double pay);
    double kapsam(Kutu Sayfa::*kutu, double bosluk, double altPay) const;
    void alaniGenislet(double enGenis);
    // The width of the widest page, twips; 0 with no page.
    double enGenisSayfa() const;

    QList<Sayfa> m_sayfalar;
    Kutu m_goster, m_yanpanel, m_anapic, m_anapicyan, m_Shape1, m_Picture1{0, 0, 510, 420};
    bool m_cerceveGorunur = false;
    double m_sigdirilmisEn = 0; // the widest page's width at the last fit, twips
};

} // namespace kvz
