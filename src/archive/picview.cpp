/*
 * Shows a folder's page files as a scrollable page area with two bars beside a thumbnail strip
 * with its own bar, and keeps the current highlight in view. SayfaDuzeni (m_duzen) computes every
 * box and bar range in layout units; this widget converts them to pixels, places the child widgets
 * and turns bar, mouse and wheel input into layout moves. The page area and the strip read the
 * same decoded-picture cache (m_onbellek). A load runs resimyukle, then unloadresim, sayfalariKur
 * and resizebasla, which fits the pages, resets the bars and frames page 1. After each paint of
 * the page area, the pages just outside the view are decoded ahead.
 */
#include "picview.h"

#include "calismaklasoru.h"
#include "picviewalanlari.h"
#include "sayfayazdirma.h"

#include "controls/cubukhesap.h"
#include "controls/ozelliktorbasi.h"

#include <QDir>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace kvz {

namespace {

// A bar's width and its margin, in layout units; subtracted from the view's width and height, they
// give the room the bars leave for the pages.
constexpr double cubukEniTwip = 255;
constexpr double cubukPayi = 20;

// The page files of a folder in page order (2.pc before 10.pc), as full paths.
QStringList sayfaDosyalari(const QString &klasor)
{
    QStringList yollar;
    const QDir dizin(klasor);
    for (const QString &ad : sayfaSirasi(klasor))
        yollar << dizin.filePath(ad);
    return yollar;
}

void zeminVer(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, gorunumZemini);
    w->setPalette(p);
    // Without auto-fill the palette's Window colour is not painted behind the widget.
    w->setAutoFillBackground(true);
}

} // namespace

picview::picview(QWidget *ust)
    : QWidget(ust), m_onbellek([this](int i) { return m_duzen.kucukPikselBoyu(i); })
{
    zeminVer(this);
    setFocusPolicy(Qt::StrongFocus);

    // The page area is painted before the thumbnails, so a page shown first gives its
    // thumbnail from the same decoding.
    m_gosterW = new QWidget(this);
    m_gosterW->setObjectName(QStringLiteral("goster"));
    zeminVer(m_gosterW);
    m_anapicW = new SayfaAlani(m_duzen, m_onbellek, m_gosterW);
    m_vBar1 = new vBar(m_gosterW);
    m_vBar1->setObjectName(QStringLiteral("vBar1"));
    m_hBar1 = new hBar(m_gosterW);
    m_hBar1->setObjectName(QStringLiteral("hBar1"));
    // Both page bars start with an empty range; sayfaAraliklari sets the real ones once pages
    // exist.
    for (KaydirmaCubugu *c : {static_cast<KaydirmaCubugu *>(m_vBar1), static_cast<KaydirmaCubugu *>(m_hBar1)}) {
        c->setLargeChange(100);
        c->setSmallChange(50);
        c->setMax(0);
        c->setColorScheme(SchemeSilver);
    }
    m_yanpanelW = new QWidget(this);
    m_yanpanelW->setObjectName(QStringLiteral("yanpanel"));
    zeminVer(m_yanpanelW);
    m_anapicyanW = new KucukSerit(m_duzen, m_onbellek, m_yanpanelW);
    m_vBar2 = new vBar(m_yanpanelW);
    m_vBar2->setObjectName(QStringLiteral("vBar2"));
    // A provisional range; seritAraligi replaces it whenever the thumbnails are fitted.
    m_vBar2->setLargeChange(10);
    m_vBar2->setMax(255);
    m_vBar2->setColorScheme(SchemeSilver);

    m_Picture1W = new QWidget(m_gosterW);
    m_Picture1W->setObjectName(QStringLiteral("Picture1"));
    zeminVer(m_Picture1W);

    connect(m_vBar1, &vBar::Change, this, &picview::vBar1Change);
    connect(m_hBar1, &hBar::Change, this, &picview::hBar1Change);
    connect(m_vBar2, &vBar::Change, this, &picview::vBar2Change);
    connect(m_anapicW, &SayfaAlani::basildi, this, &picview::alanBasildi);
    connect(m_anapicW, &SayfaAlani::suruklendi, this, &picview::alanKaydi);
    connect(m_anapicW, &SayfaAlani::birakildi, this, &picview::alanBirakildi);
    // Every paint of the page area may queue a decode of the neighbouring pages.
    connect(m_anapicW, &SayfaAlani::cizildi, this, &picview::onYukleSirala);
    connect(m_anapicyanW, &KucukSerit::tiklandi, this, &picview::kucukTiklandi);

    // Run once here so the children have their geometry before the first resize event.
    yerlesim();
}

picview::~picview() = default;

// ---- layout ----

void picview::resizeEvent(QResizeEvent *)
{
    yerlesim();
}

void picview::yerlesim()
{
    // Kept so a load can tell whether the widget's size changed without yerlesim having run for
    // it.
    m_sonBoyut = size();
    m_duzen.gorunumuKur(size());
    // With no pages loaded there are no ranges to recompute; only the boxes are placed.
    if (m_duzen.sayfaSayisi() > 0) {
        // The pages keep their sizes: the ranges follow the new view, the area follows the bars.
        sayfaAraliklari();
        seritAraligi();
        m_duzen.alaniSinirla(m_vBar1->Value(), m_hBar1->Value());
    }
    konumlariUygula();
}

void picview::konumlariUygula()
{
    const Kutu &goster = m_duzen.goster(), &dolgu = m_duzen.dolgu();
    // A view smaller than the layout's fixed parts would give negative sizes; zero is used
    // instead.
    const int gw = std::max(0, piksel(goster.Width)), gh = std::max(0, piksel(goster.Height));
    m_gosterW->setGeometry(piksel(goster.Left), 0, gw, gh);
    m_yanpanelW->setGeometry(0, 0, piksel(SayfaDuzeni::panelEni), gh);
    m_anapicW->setGeometry(0, 0, gw, gh);
    m_anapicyanW->setGeometry(0, 0, piksel(SayfaDuzeni::panelEni), gh);
    // The vertical bar sits at the right edge and the horizontal one at the bottom, each stopping
    // short of the corner they share.
    m_vBar1->setGeometry(piksel(goster.Width - cubukEniTwip - cubukPayi), 0, cubukEni,
                         piksel(goster.Height - cubukEniTwip - cubukPayi));
    m_hBar1->setGeometry(0, piksel(goster.Height - cubukEniTwip - cubukPayi),
                         piksel(goster.Width - cubukEniTwip - cubukPayi), cubukEni);
    m_vBar2->setGeometry(piksel(1710), 0, cubukEni, piksel(m_duzen.yanpanel().Height - cubukPayi));
    m_Picture1W->setGeometry(piksel(dolgu.Left), piksel(dolgu.Top), piksel(dolgu.Width), piksel(dolgu.Height));
    // The bars and Picture1 share the page area's parent; raising them keeps them painted above
    // it.
    m_vBar1->raise();
    m_hBar1->raise();
    m_Picture1W->raise();
    m_vBar2->raise();
    m_anapicW->update();
    m_anapicyanW->update();
}

void picview::sayfaAraliklari()
{
    m_vBar1->setMax(m_duzen.dikeyAralik());
    m_hBar1->setMax(m_duzen.yatayAralik());
}

void picview::seritAraligi()
{
    m_vBar2->setMax(m_duzen.seritAraligi());
}

// ---- loading and fitting ----

void picview::unloadresim()
{
    // The cache goes first, so no picture of an unloaded page is painted; page 0 with an empty box
    // means no current highlight.
    m_onbellek.bosalt();
    m_duzen.bosalt();
    m_anapicW->vurgulariAyarla({});
    m_anapicW->gecerliAyarla(0, {});
    m_anapicW->update();
    m_anapicyanW->update();
}

void picview::resimyukle(const QString &path)
{
    if (size() != m_sonBoyut)
        yerlesim();
    unloadresim();
    m_duzen.sayfalariKur(m_onbellek.yukle(sayfaDosyalari(path)));
    resizebasla();
}

void picview::resizebasla()
{
    if (size() != m_sonBoyut)
        yerlesim();
    // The vertical bar goes to the top and the horizontal one to the middle: a range of 300 gives
    // 150.
    m_duzen.sayfalariSigdir();
    sayfaAraliklari();
    m_vBar1->setValue(0);
    m_hBar1->setValue(yuvarla(m_hBar1->Max() / 2.0));
    m_sayfasay = float(m_duzen.sayfaSayisi());
    yanpanelayarla();
    // The frame is set before konumlariUygula paints, and thumbnails are prepared last, when the
    // layout's thumbnail sizes are final.
    presimclick(1);
    konumlariUygula();
    m_onbellek.kucukleriHazirla();
}

void picview::yanpanelayarla()
{
    m_duzen.kucukleriSigdir();
    seritAraligi();
    // The strip starts at its top, and so does its bar.
    m_vBar2->setValue(0);
    m_anapicyanW->update();
}

void picview::resizeatirazalt(const QString &buton)
{
    // "1" shrinks, "2" enlarges, and any other text fits the pages; when yakinlastir reports no
    // change, bars and view stay as they are.
    const YakinlastirmaAdimi adim = buton == QLatin1String("1")   ? YakinlastirmaAdimi::kucult
                                    : buton == QLatin1String("2") ? YakinlastirmaAdimi::buyut
                                                                  : YakinlastirmaAdimi::diz;
    if (!m_duzen.yakinlastir(adim))
        return;
    sayfaAraliklari();
    // After shrinking the horizontal bar keeps its value; after any other step it is centred
    // again.
    if (adim != YakinlastirmaAdimi::kucult)
        m_hBar1->setValue(yuvarla(m_hBar1->Max() / 2.0));
    m_sayfasay = float(m_duzen.sayfaSayisi());
    m_anapicW->update();
}

// ---- frame, going to a page, bars ----

void picview::presimclick(int Index)
{
    m_duzen.cerceveKoy(Index);
    m_anapicyanW->update();
}

void picview::anapanelresimbul(int Index)
{
    // Pages are numbered from 1; a number outside the loaded pages is ignored.
    if (Index < 1 || Index > sayfaSayisi())
        return;
    m_vBar1->setValue(yuvarla(sayfaKonumu(Index)));
}

void picview::vBar1Change()
{
    // Below a range of 2 the bar does not move the area.
    if (m_vBar1->Max() < 2)
        return;
    m_duzen.alaniDikeyKaydir(m_vBar1->Value());
    m_anapicW->update();
}

void picview::hBar1Change()
{
    if (m_hBar1->Max() < 2)
        return;
    m_duzen.alaniYatayKaydir(m_hBar1->Value());
    m_anapicW->update();
}

void picview::vBar2Change()
{
    if (m_vBar2->Max() < 2)
        return;
    m_duzen.seridiKaydir(m_vBar2->Value());
    m_anapicyanW->update();
}

// ---- marks ----

void picview::vurgulariAyarla(const QHash<int, QVector<QRect>> &vurgular)
{
    m_anapicW->vurgulariAyarla(vurgular);
}

const QHash<int, QVector<QRect>> &picview::vurgular() const
{
    return m_anapicW->vurgular();
}

void picview::gecerliVurgu(int sayfa, const QRect &kutu)
{
    // A page outside 1..count clears the current highlight and scrolls nothing.
    const bool var = sayfa >= 1 && sayfa <= sayfaSayisi();
    m_anapicW->gecerliAyarla(var ? sayfa : 0, var ? kutu : QRect());
    if (var)
        kutuyuGoster(sayfa, kutu);
}

int picview::gecerliVurguSayfasi() const
{
    return m_anapicW->gecerliSayfa();
}

QRect picview::gecerliVurguKutusu() const
{
    return m_anapicW->gecerliKutu();
}

QRect picview::vurguPikselKutusu(int sayfa, const QRect &kutu) const
{
    return m_anapicW->vurguPikselKutusu(sayfa, kutu);
}

QRect picview::gorunurAlan() const
{
    const Kutu &g = m_duzen.goster();
    // The part of the page area not covered by the bars, at its own origin.
    return {0, 0, std::max(0, piksel(g.Width - cubukEniTwip - cubukPayi)),
            std::max(0, piksel(g.Height - cubukEniTwip - cubukPayi))};
}

void picview::kutuyuGoster(int sayfa, const QRect &kutu)
{
    if (sayfa < 1 || sayfa > sayfaSayisi())
        return;
    const Kutu &g = m_duzen.goster();
    // kutuyuGosteren gives the bar values that bring the box into the room the bars leave; each is
    // clamped to its bar's range.
    const QPointF mm = m_duzen.kutuyuGosteren(m_duzen.sayfadakiKutu(sayfa, kutu), g.Width - cubukEniTwip - cubukPayi,
                                              g.Height - cubukEniTwip - cubukPayi);
    // A bar moves the area only over a range of 2 mm or more (vBar1Change).
    if (m_vBar1->Max() >= 2)
        m_vBar1->setValue(std::clamp(yuvarla(mm.y()), 0, int(m_vBar1->Max())));
    if (m_hBar1->Max() >= 2)
        m_hBar1->setValue(std::clamp(yuvarla(mm.x()), 0, int(m_hBar1->Max())));
    presimclick(sayfa);
    // The thumbnail strip follows when the page's thumbnail is out of its view.
    const Kutu &p = m_duzen.presim(sayfa), &serit = m_duzen.anapicyan(), &panel = m_duzen.yanpanel();
    // The strip scrolls up with a negative Top, so -Top is how far down it is scrolled; a
    // thumbnail above that or ending below the panel's height is out of view, and the bar then
    // goes to 50 above its top.
    const double ust = -serit.Top;
    if (m_vBar2->Max() > 1 && (p.Top < ust || p.Top + p.Height > ust + panel.Height))
        m_vBar2->setValue(std::clamp(yuvarla(mmden(p.Top - 50)), 0, int(m_vBar2->Max())));
}

// ---- wheel and mouse ----

void picview::scrollfunction(double pos)
{
    // Turning the wheel down (pos < 0) adds 10 to the target bar, up subtracts 10; target 1 is the
    // page area, 2 the strip, and any other value leaves the wheel unused.
    const int adim = pos < 0 ? 10 : -10;
    if (m_tekerlekHedefi == 1)
        m_vBar1->setValue(m_vBar1->Value() + adim);
    else if (m_tekerlekHedefi == 2 && m_vBar2->Max() > 1)
        m_vBar2->setValue(m_vBar2->Value() + adim);
}

void picview::scrollfunction1(double pos, double pos1)
{
    // Both offsets are divided by 10 and converted with mmden before being added to the bar
    // values.
    m_vBar1->setValue(yuvarla(m_vBar1->Value() + mmden(pos / 10)));
    m_hBar1->setValue(yuvarla(m_hBar1->Value() + mmden(pos1 / 10)));
}

void picview::alanBasildi(QMouseEvent *e)
{
    const QPointF t = m_duzen.alanTwip(e->position());
    // Outside the area only the view's background is hit.
    if (!m_duzen.alanda(t)) {
        m_surukleniyor = false;
        return;
    }
    m_anapicW->setCursor(Qt::SizeAllCursor);
    if (e->button() == Qt::LeftButton) {
        // The press point and the page under it are kept for alanKaydi and alanBirakildi.
        m_surukX = yuvarla(t.x());
        m_surukY = yuvarla(t.y());
        m_surukleniyor = true;
        m_basilanSayfa = m_duzen.sayfaNoktada(e->position());
    }
}

void picview::alanKaydi(QMouseEvent *e)
{
    if (!m_surukleniyor || !(e->buttons() & Qt::LeftButton))
        return;
    const QPointF t = m_duzen.alanTwip(e->position());
    // The offset back to the press point is passed, so the pages follow the mouse: dragging down
    // lowers the vertical bar.
    scrollfunction1(m_surukY - t.y(), m_surukX - t.x());
}

void picview::alanBirakildi(QMouseEvent *e)
{
    m_anapicW->unsetCursor();
    if (e->button() != Qt::LeftButton)
        return;
    // Only a press and release on the same page give the wheel to the page area; a drag ending
    // elsewhere keeps the earlier target.
    if (m_surukleniyor && m_basilanSayfa && m_duzen.sayfaNoktada(e->position()) == m_basilanSayfa)
        m_tekerlekHedefi = 1;
    m_surukleniyor = false;
    m_basilanSayfa = 0;
    m_anapicW->update();
}

void picview::kucukTiklandi(int i)
{
    m_tekerlekHedefi = 2;
    presimclick(i);
    anapanelresimbul(i);
}

void picview::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    emit odakGeldi();
}

void picview::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    emit odakGitti();
}

// ---- decoding ahead of the view ----

void picview::onYukleSirala()
{
    // Many paints in one turn of the event loop queue a single decode, which runs after the
    // pending events.
    if (m_onYuklemeSirada || m_duzen.sayfaSayisi() == 0)
        return;
    m_onYuklemeSirada = true;
    QTimer::singleShot(0, this, &picview::onYukle);
}

void picview::onYukle()
{
    m_onYuklemeSirada = false;
    const auto [ilk, son] = m_duzen.gorunenSayfalar();
    // ilk is 0 when no page is in view.
    if (!ilk)
        return;
    // One page after the last visible one and one before the first; numbers beyond the loaded
    // pages are skipped.
    for (int i : {son + 1, ilk - 1}) {
        if (i < 1 || i > sayfaSayisi())
            continue;
        // The size is scaled to device pixels: a page of 800 × 1100 at a ratio of 1.5 is decoded
        // at 1200 × 1650.
        m_onbellek.oncedenCoz(i, (QSizeF(m_duzen.sayfaPikselBoyu(i)) * devicePixelRatioF()).toSize());
    }
}

// ---- printing ----

bool picview::yazdir(QPrinter &yazici, bool tumu, int sayfa1, int sayfa2, QString *hata,
                     const std::function<bool(int, int)> &ilerleme)
{
    const QStringList d = dosyalar();
    // With tumu every file from 1 to the file count is printed; otherwise sayfa1 and sayfa2 are
    // passed on as given.
    const int ilk = tumu ? 1 : sayfa1, son = tumu ? int(d.size()) : sayfa2;
    return sayfalariYazdir(yazici, d, ilk, son, hata, ilerleme);
}

// ---- persisted properties ----

void picview::ozellikleriYukle(const OzellikTorbasi &t)
{
    // The folder path is the only property read here, empty when absent.
    m_path = t.oku(QStringLiteral("path"), QString()).toString();
}

void picview::ozellikleriKaydet(OzellikTorbasi &t) const
{
    t.yaz(QStringLiteral("path"), m_path, QString());
}

} // namespace kvz
