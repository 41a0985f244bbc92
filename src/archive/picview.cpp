#include "picview.h"

#include "calismaklasoru.h"
#include "jpegbaslik.h"

#include "controls/cubukhesap.h"
#include "controls/ozelliktorbasi.h"
#include "register/cikti/listekomutlari.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <list>

namespace kvz {

namespace {

const QColor zemin(64, 64, 64);
const QColor cerceveRengi(255, 128, 0);
const QColor kenarRengi(0, 0, 0);

constexpr double panelEni = 2000;       // thumbnail panel
constexpr double sagPay = 50;           // control's right and bottom margin
constexpr double cubukEniTwip = 255;
constexpr double cubukPayi = 20;
constexpr double ortaKayma = 127.5 + 50; // pages sit this far left of the centre
constexpr int enCokGecis = 100;
constexpr qint64 onbellekSiniri = 160ll * 1024 * 1024;
// A page whose file can't be read keeps a place of this size (pixels).
const QSize okunamayanBoyut(794, 1123);

int piksel(double twip)
{
    return yuvarla(twip / twipPiksel);
}

// Nearest whole millimetre of a twip distance; 0 when the distance is not positive.
int aralikMm(double twip)
{
    return twip > 0 ? yuvarla(mmden(twip)) : 0;
}

// The page files of a folder in page order (2.pc before 10.pc), as full paths.
QStringList sayfaDosyalari(const QString &klasor)
{
    QStringList yollar;
    const QDir dizin(klasor);
    for (const QString &ad : sayfaSirasi(klasor))
        yollar << dizin.filePath(ad);
    return yollar;
}

// The JPEG decoder scales by 1/2, 1/4 and 1/8 while decoding: the smallest of these that
// still gives at least `hedef` pixels.
QSize cozumBoyu(QSize dogal, QSize hedef)
{
    for (int bolen : {8, 4, 2}) {
        const QSize s((dogal.width() + bolen - 1) / bolen, (dogal.height() + bolen - 1) / bolen);
        if (s.width() >= hedef.width() && s.height() >= hedef.height())
            return s;
    }
    return dogal;
}

// The size a page file declares; invalid when it can't be read, or declares a size too
// large to decode (a JPEG is judged by its frame header, before the decoder sees it).
QSize bildirilenBoy(const QString &dosya)
{
    QSize boy;
    if (const auto jpeg = jpegBoyutu(dosya)) {
        boy = *jpeg;
    } else {
        QImageReader okuyucu(dosya);
        okuyucu.setDecideFormatFromContent(true);
        boy = okuyucu.size();
    }
    return boy.isValid() && !boy.isEmpty() && !sayfaBoyuAsiri(boy) ? boy : QSize();
}

// The picture of a page file, scaled while decoding to the least that gives `hedef`
// pixels, or whole when `hedef` is not given; null when it can't or mustn't be read.
QImage coz(const QString &dosya, QSize hedef = {})
{
    const QSize dogal = bildirilenBoy(dosya);
    if (!dogal.isValid())
        return {};
    QImageReader okuyucu(dosya);
    okuyucu.setDecideFormatFromContent(true);
    if (hedef.isValid()) {
        const QSize boy = cozumBoyu(dogal, hedef);
        if (boy != dogal)
            okuyucu.setScaledSize(boy);
    }
    return okuyucu.read();
}

QRect pikselKutusu(const Kutu &k, double solTwip, double ustTwip)
{
    const int x1 = piksel(solTwip + k.Left), y1 = piksel(ustTwip + k.Top);
    const int x2 = piksel(solTwip + k.Left + k.Width), y2 = piksel(ustTwip + k.Top + k.Height);
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

void zeminVer(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, zemin);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Draws the part of `resim` that falls into `hedef` and the clip, with a one-pixel border.
void sayfaCiz(QPainter &p, const QRect &hedef, const QRect &kirpma, const QImage &resim)
{
    const QRect gorunen = hedef & kirpma;
    if (gorunen.isEmpty())
        return;
    if (resim.isNull()) {
        p.fillRect(gorunen, Qt::white);
    } else {
        const double sx = double(resim.width()) / hedef.width();
        const double sy = double(resim.height()) / hedef.height();
        const QRectF kaynak((gorunen.left() - hedef.left()) * sx, (gorunen.top() - hedef.top()) * sy,
                            gorunen.width() * sx, gorunen.height() * sy);
        if (resim.size() == hedef.size())
            p.drawImage(gorunen.topLeft(), resim, kaynak.toRect());
        else
            p.drawImage(QRectF(gorunen), resim, kaynak);
    }
    p.setPen(kenarRengi);
    p.setBrush(Qt::NoBrush);
    p.drawRect(hedef.adjusted(0, 0, -1, -1));
}

// Paints pages 1..n of a strip standing at `alan` that meet the clip: `kutu(i)` gives
// page i's box in twips, `resimVer(i, hedef)` its picture for the pixel box `hedef`.
template <typename KutuVer, typename ResimVer>
void sayfalariCiz(QPainter &p, int n, const Kutu &alan, const QRect &kirpma, KutuVer kutu, ResimVer resimVer)
{
    for (int i = 1; i <= n; ++i) {
        const QRect hedef = pikselKutusu(kutu(i), alan.Left, alan.Top);
        if (!hedef.intersects(kirpma) || hedef.width() < 1 || hedef.height() < 1)
            continue;
        sayfaCiz(p, hedef, kirpma, resimVer(i, hedef));
    }
}

// Page 1..n of a strip standing at `alan` under point p (pixels), 0 for none.
template <typename KutuVer>
int noktadaki(int n, const Kutu &alan, QPointF p, KutuVer kutu)
{
    const double x = p.x() * twipPiksel - alan.Left, y = p.y() * twipPiksel - alan.Top;
    for (int i = 1; i <= n; ++i) {
        const Kutu &r = kutu(i);
        if (x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height)
            return i;
    }
    return 0;
}

// A thumbnail of `boy` pixels scaled from a decoded page.
QImage kucukYap(const QImage &r, QSize boy)
{
    return r.scaled(boy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Decoded page pictures, the least recently used dropped first beyond the limit.
struct picview::Onbellek {
    QHash<int, QImage> resimler;
    std::list<int> sira; // most recent first
    qint64 bayt = 0;

    const QImage *bul(int i)
    {
        auto it = resimler.find(i);
        if (it == resimler.end())
            return nullptr;
        sira.remove(i);
        sira.push_front(i);
        return &it.value();
    }
    void koy(int i, const QImage &r)
    {
        sil(i);
        resimler.insert(i, r);
        sira.push_front(i);
        bayt += r.sizeInBytes();
        while (bayt > onbellekSiniri && sira.size() > 1) {
            const int eski = sira.back();
            sil(eski);
        }
    }
    void sil(int i)
    {
        auto it = resimler.find(i);
        if (it == resimler.end())
            return;
        bayt -= it->sizeInBytes();
        resimler.erase(it);
        sira.remove(i);
    }
    void temizle()
    {
        resimler.clear();
        sira.clear();
        bayt = 0;
    }
};

// The page area: shows the pages where the area stands inside the view and takes the
// mouse for clicks and dragging.
class picview::SayfaAlani : public QWidget {
public:
    explicit SayfaAlani(picview *v, QWidget *ust) : QWidget(ust), m_v(v)
    {
        setObjectName(QStringLiteral("anapic"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), zemin);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const Kutu &a = m_v->m_anapic;
        const QRect alan = pikselKutusu({0, 0, a.Width, a.Height}, a.Left, a.Top);
        const QRect kirpma = e->rect() & alan;
        if (kirpma.isEmpty())
            return;
        p.setClipRect(kirpma);
        const qreal oran = devicePixelRatioF();
        sayfalariCiz(p, m_v->sayfaSayisi(), a, kirpma, [this](int i) -> const Kutu & { return m_v->resim(i); },
                     [this, oran](int i, QRect hedef) { return m_v->sayfaResmi(i, (QSizeF(hedef.size()) * oran).toSize()); });
        m_v->onYukleSirala();
    }
    void mousePressEvent(QMouseEvent *e) override { m_v->alanBasildi(e); }
    void mouseMoveEvent(QMouseEvent *e) override { m_v->alanKaydi(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { m_v->alanBirakildi(e); }

private:
    picview *m_v;
};

// The thumbnail strip inside the panel.
class picview::KucukSerit : public QWidget {
public:
    explicit KucukSerit(picview *v, QWidget *ust) : QWidget(ust), m_v(v)
    {
        setObjectName(QStringLiteral("anapicyan"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), zemin);
        const Kutu &a = m_v->m_anapicyan;
        sayfalariCiz(p, m_v->sayfaSayisi(), a, e->rect(), [this](int i) -> const Kutu & { return m_v->presim(i); },
                     [this](int i, QRect) {
                         // A thumbnail on its way from the background shows as a blank page until it comes.
                         const bool bekle = !m_v->kucukHazir(i) && m_v->m_bekleyenKucuk.contains(i);
                         return bekle ? QImage() : m_v->kucukResim(i);
                     });
        if (m_v->m_cerceveGorunur) {
            p.setPen(QPen(cerceveRengi, 3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(pikselKutusu(m_v->m_Shape1, a.Left, a.Top).adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_basilan = e->button() == Qt::LeftButton ? m_v->kucukNoktada(e->position()) : 0;
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && m_basilan && m_v->kucukNoktada(e->position()) == m_basilan)
            m_v->kucukTiklandi(m_basilan);
        m_basilan = 0;
    }

private:
    picview *m_v;
    int m_basilan = 0;
};

picview::picview(QWidget *ust) : QWidget(ust), m_onbellek(std::make_unique<Onbellek>())
{
    zeminVer(this);
    setFocusPolicy(Qt::StrongFocus);

    // The page area is painted before the thumbnails, so a page shown first gives its
    // thumbnail from the same decoding.
    m_gosterW = new QWidget(this);
    m_gosterW->setObjectName(QStringLiteral("goster"));
    zeminVer(m_gosterW);
    m_anapicW = new SayfaAlani(this, m_gosterW);
    m_vBar1 = new vBar(m_gosterW);
    m_vBar1->setObjectName(QStringLiteral("vBar1"));
    m_hBar1 = new hBar(m_gosterW);
    m_hBar1->setObjectName(QStringLiteral("hBar1"));
    for (KaydirmaCubugu *c : {static_cast<KaydirmaCubugu *>(m_vBar1), static_cast<KaydirmaCubugu *>(m_hBar1)}) {
        c->setLargeChange(100);
        c->setSmallChange(50);
        c->setMax(0);
        c->setColorScheme(SchemeSilver);
    }
    m_yanpanelW = new QWidget(this);
    m_yanpanelW->setObjectName(QStringLiteral("yanpanel"));
    zeminVer(m_yanpanelW);
    m_anapicyanW = new KucukSerit(this, m_yanpanelW);
    m_vBar2 = new vBar(m_yanpanelW);
    m_vBar2->setObjectName(QStringLiteral("vBar2"));
    m_vBar2->setLargeChange(10);
    m_vBar2->setMax(255);
    m_vBar2->setColorScheme(SchemeSilver);

    m_Picture1W = new QWidget(m_gosterW);
    m_Picture1W->setObjectName(QStringLiteral("Picture1"));
    zeminVer(m_Picture1W);
    m_Picture1 = {0, 0, 510, 420};

    connect(m_vBar1, &vBar::Change, this, &picview::vBar1Change);
    connect(m_hBar1, &hBar::Change, this, &picview::hBar1Change);
    connect(m_vBar2, &vBar::Change, this, &picview::vBar2Change);

    m_havuz.setMaxThreadCount(2);
    yerlesim();
}

picview::~picview()
{
    // Background decodings post their results to this viewer: none may outlive it.
    m_havuz.clear();
    m_havuz.waitForDone();
}

// ---- layout ----

void picview::resizeEvent(QResizeEvent *)
{
    yerlesim();
}

void picview::yerlesim()
{
    m_sonBoyut = size();
    const double W = width() * twipPiksel, H = height() * twipPiksel;
    m_goster = {panelEni, 0, W - sagPay - panelEni, H - sagPay};
    m_yanpanel = {0, 0, panelEni, m_goster.Height};
    m_Picture1.Left = m_goster.Width - 280;
    m_Picture1.Top = m_goster.Height - 280;
    if (m_sayfalar.isEmpty()) {
        m_anapic = {0, 0, m_goster.Width, m_goster.Height};
    } else {
        // The pages keep their sizes: the ranges follow the new view, the area follows the bars.
        sayfaAraliklari();
        seritAraligi();
        m_anapic.Top = std::clamp(-mmye(m_vBar1->Value()), std::min(0.0, m_goster.Height - m_anapic.Height), 0.0);
        if (m_anapic.Width <= m_goster.Width)
            m_anapic.Left = m_goster.Width / 2 - m_anapic.Width / 2;
        else
            m_anapic.Left = std::clamp(-mmye(m_hBar1->Value()), m_goster.Width - m_anapic.Width, 0.0);
    }
    konumlariUygula();
}

void picview::konumlariUygula()
{
    const int gw = std::max(0, piksel(m_goster.Width)), gh = std::max(0, piksel(m_goster.Height));
    m_gosterW->setGeometry(piksel(m_goster.Left), 0, gw, gh);
    m_yanpanelW->setGeometry(0, 0, piksel(panelEni), gh);
    m_anapicW->setGeometry(0, 0, gw, gh);
    m_anapicyanW->setGeometry(0, 0, piksel(panelEni), gh);
    m_vBar1->setGeometry(piksel(m_goster.Width - cubukEniTwip - cubukPayi), 0, cubukEni,
                         piksel(m_goster.Height - cubukEniTwip - cubukPayi));
    m_hBar1->setGeometry(0, piksel(m_goster.Height - cubukEniTwip - cubukPayi),
                         piksel(m_goster.Width - cubukEniTwip - cubukPayi), cubukEni);
    m_vBar2->setGeometry(piksel(1710), 0, cubukEni, piksel(m_yanpanel.Height - cubukPayi));
    m_Picture1W->setGeometry(piksel(m_Picture1.Left), piksel(m_Picture1.Top), piksel(m_Picture1.Width),
                             piksel(m_Picture1.Height));
    m_vBar1->raise();
    m_hBar1->raise();
    m_Picture1W->raise();
    m_vBar2->raise();
    m_anapicW->update();
    m_anapicyanW->update();
}

// ---- loading and fitting ----

void picview::unloadresim()
{
    ++m_nesil;
    m_havuz.clear();
    m_bekleyenSayfa.clear();
    m_bekleyenKucuk.clear();
    m_sayfalar.clear();
    m_onbellek->temizle();
    m_cerceveGorunur = false;
    m_anapicW->update();
    m_anapicyanW->update();
}

void picview::resimyukle(const QString &path)
{
    if (size() != m_sonBoyut)
        yerlesim();
    unloadresim();
    m_anapic.Width = m_goster.Width;
    m_anapic.Height = m_goster.Height;
    for (const QString &dosya : sayfaDosyalari(path)) {
        // Only the headers are read here; a page that can't be decoded is never tried.
        QSize boy = bildirilenBoy(dosya);
        Sayfa s;
        s.okunamaz = !boy.isValid();
        if (s.okunamaz)
            boy = okunamayanBoyut;
        s.dosya = dosya;
        s.dogal = boy;
        s.resim = {0, 0, boy.width() * twipPiksel, boy.height() * twipPiksel};
        s.presim = s.resim;
        m_sayfalar.append(s);
    }
    resizebasla();
}

// The fit that pages and thumbnails share: up to 100 passes, each shrinking every box by
// 5 % of its size, centring it in `alan` and stacking it from `ilkUst` with gaps of 100;
// the passes end once the last box is narrower than the area's width less `pay`.
void picview::sigdir(Kutu Sayfa::*kutu, Kutu &alan, double kapEni, double ilkUst, double pay)
{
    const int n = sayfaSayisi();
    for (int gecis = 0; gecis < enCokGecis && n > 0; ++gecis) {
        for (int i = 0; i < n; ++i) {
            Kutu &r = m_sayfalar[i].*kutu;
            r.Width = r.Width - r.Width * 5 / 100;
            r.Height = r.Height - r.Height * 5 / 100;
            r.Left = alan.Width / 2 - r.Width / 2 - ortaKayma;
            alan.Left = kapEni / 2 - alan.Width / 2;
            const Kutu &onceki = m_sayfalar[std::max(0, i - 1)].*kutu;
            r.Top = i == 0 ? ilkUst : onceki.Top + onceki.Height + 100;
        }
        if (alan.Width - pay > (m_sayfalar.last().*kutu).Width)
            break;
    }
}

// The height of an area over every box: the stacking rule gives n × (gap + last height);
// boxes of other sizes may reach lower, and then the area ends `altPay` below the lowest.
double picview::kapsam(Kutu Sayfa::*kutu, double bosluk, double altPay) const
{
    const int n = sayfaSayisi();
    double alt = 0;
    for (const Sayfa &s : m_sayfalar)
        alt = std::max(alt, (s.*kutu).Top + (s.*kutu).Height);
    return std::max(n * bosluk + n * (m_sayfalar.last().*kutu).Height, alt + altPay);
}

double picview::enGenisSayfa() const
{
    double en = 0;
    for (const Sayfa &s : m_sayfalar)
        en = std::max(en, s.resim.Width);
    return en;
}

// The area holds the widest page with room either side; the pages stand centred in it.
void picview::alaniGenislet(double enGenis)
{
    m_anapic.Width = enGenis + 1000;
    m_anapic.Left = m_goster.Width / 2 - m_anapic.Width / 2;
    for (Sayfa &s : m_sayfalar)
        s.resim.Left = m_anapic.Width / 2 - s.resim.Width / 2 - ortaKayma;
}

// The page bars' ranges: what of the area stands out of the view.
void picview::sayfaAraliklari()
{
    m_vBar1->setMax(aralikMm(m_anapic.Height - m_goster.Height));
    m_hBar1->setMax(aralikMm(m_anapic.Width - m_goster.Width));
}

void picview::seritAraligi()
{
    const double v = mmden(m_anapicyan.Height - m_yanpanel.Height);
    m_vBar2->setMax(v >= 1 ? yuvarla(v) : 1);
}

void picview::resizebasla()
{
    if (size() != m_sonBoyut)
        yerlesim();
    m_anapic.Width = m_goster.Width;
    m_anapic.Height = m_goster.Height;
    m_anapic.Top = 0;
    const int n = sayfaSayisi();
    sigdir(&Sayfa::resim, m_anapic, m_goster.Width, 500, 500);
    // A page left wider than the view widens the area to hold it, so it can be reached.
    const double enGenis = enGenisSayfa();
    if (n > 0 && !(m_anapic.Width - 500 > enGenis))
        alaniGenislet(enGenis);
    m_sigdirilmisEn = enGenis;
    if (n > 0)
        m_anapic.Height = kapsam(&Sayfa::resim, 1000, 500);
    sayfaAraliklari();
    m_vBar1->setValue(0);
    m_hBar1->setValue(yuvarla(m_hBar1->Max() / 2.0));
    m_sayfasay = float(n);
    yanpanelayarla();
    presimclick(1);
    konumlariUygula();
    kucukleriHazirla();
}

void picview::yanpanelayarla()
{
    m_anapicyan.Width = m_yanpanel.Width;
    m_anapicyan.Height = m_yanpanel.Height;
    m_anapicyan.Top = 0;
    sigdir(&Sayfa::presim, m_anapicyan, m_yanpanel.Width, 50, 800);
    if (sayfaSayisi() > 0)
        m_anapicyan.Height = kapsam(&Sayfa::presim, 100, 50);
    seritAraligi();
    // The strip starts at its top, and so does its bar.
    m_vBar2->setValue(0);
    m_anapicyanW->update();
}

void picview::resizeatirazalt(const QString &buton)
{
    const bool kucult = buton == QLatin1String("1"), buyut = buton == QLatin1String("2");
    const int n = sayfaSayisi();
    // Smaller stops once the widest page is narrower than half the view (half the view, not
    // half the area, which is widened for the widest page), but always undoes the steps
    // larger down to the fitted size. Every step scales all pages alike, so the widest
    // stays the widest; a narrower page that starts below half the view must not block.
    if (kucult) {
        const double enGenis = enGenisSayfa();
        if (enGenis < m_goster.Width / 2 && enGenis <= m_sigdirilmisEn)
            return;
    }
    for (const Sayfa &s : m_sayfalar) {
        if (buyut && (s.resim.Width > 2 * m_anapic.Width ||
                      (s.resim.Width + s.resim.Width * 10 / 100) > enBuyukBuyutme * s.dogal.width() * twipPiksel))
            return;
    }
    if (kucult || buyut) {
        for (Sayfa &s : m_sayfalar) {
            Kutu &r = s.resim;
            const double oran = kucult ? -10 : 10;
            r.Width = r.Width + r.Width * oran / 100;
            r.Height = r.Height + r.Height * oran / 100;
        }
        // The area holds the widest page (equal pages: the last one, as the rule has it).
        if (n > 0)
            alaniGenislet(enGenisSayfa());
    }
    for (int i = 0; i < n; ++i) {
        Kutu &r = m_sayfalar[i].resim;
        r.Top = i == 0 ? 500 : m_sayfalar[i - 1].resim.Top + m_sayfalar[i - 1].resim.Height + 1000;
    }
    if (n > 0)
        m_anapic.Height = kapsam(&Sayfa::resim, 1000, 500);
    sayfaAraliklari();
    if (!kucult)
        m_hBar1->setValue(yuvarla(m_hBar1->Max() / 2.0));
    m_sayfasay = float(n);
    m_anapicW->update();
}

// ---- frame, going to a page, bars ----

void picview::presimclick(int Index)
{
    m_cerceveGorunur = false;
    if (Index >= 1 && Index <= sayfaSayisi()) {
        m_Shape1 = presim(Index);
        m_cerceveGorunur = true;
    }
    m_anapicyanW->update();
}

void picview::anapanelresimbul(int Index)
{
    if (Index < 1 || Index > sayfaSayisi())
        return;
    m_vBar1->setValue(yuvarla(sayfaKonumu(Index)));
}

void picview::vBar1Change()
{
    if (m_vBar1->Max() < 2)
        return;
    m_anapic.Top = -mmye(m_vBar1->Value());
    m_anapicW->update();
}

void picview::hBar1Change()
{
    if (m_hBar1->Max() < 2)
        return;
    m_anapic.Left = -mmye(m_hBar1->Value());
    m_anapicW->update();
}

void picview::vBar2Change()
{
    if (m_vBar2->Max() < 2)
        return;
    m_anapicyan.Top = -mmye(m_vBar2->Value());
    m_anapicyanW->update();
}

// ---- wheel and mouse ----

void picview::scrollfunction(double pos)
{
    const int adim = pos < 0 ? 10 : -10;
    if (m_tekerlekHedefi == 1)
        m_vBar1->setValue(m_vBar1->Value() + adim);
    else if (m_tekerlekHedefi == 2 && m_vBar2->Max() > 1)
        m_vBar2->setValue(m_vBar2->Value() + adim);
}

void picview::scrollfunction1(double pos, double pos1)
{
    m_vBar1->setValue(yuvarla(m_vBar1->Value() + mmden(pos / 10)));
    m_hBar1->setValue(yuvarla(m_hBar1->Value() + mmden(pos1 / 10)));
}

QPointF picview::alanTwip(QPointF p) const
{
    return {p.x() * twipPiksel - m_anapic.Left, p.y() * twipPiksel - m_anapic.Top};
}

int picview::sayfaNoktada(QPointF p) const
{
    return noktadaki(sayfaSayisi(), m_anapic, p, [this](int i) -> const Kutu & { return resim(i); });
}

int picview::kucukNoktada(QPointF p) const
{
    return noktadaki(sayfaSayisi(), m_anapicyan, p, [this](int i) -> const Kutu & { return presim(i); });
}

void picview::alanBasildi(QMouseEvent *e)
{
    const QPointF t = alanTwip(e->position());
    // Outside the area only the view's background is hit.
    if (t.x() < 0 || t.y() < 0 || t.x() >= m_anapic.Width || t.y() >= m_anapic.Height) {
        m_surukleniyor = false;
        return;
    }
    m_anapicW->setCursor(Qt::SizeAllCursor);
    if (e->button() == Qt::LeftButton) {
        m_surukX = yuvarla(t.x());
        m_surukY = yuvarla(t.y());
        m_surukleniyor = true;
        m_basilanSayfa = sayfaNoktada(e->position());
    }
}

void picview::alanKaydi(QMouseEvent *e)
{
    if (!m_surukleniyor || !(e->buttons() & Qt::LeftButton))
        return;
    const QPointF t = alanTwip(e->position());
    scrollfunction1(m_surukY - t.y(), m_surukX - t.x());
}

void picview::alanBirakildi(QMouseEvent *e)
{
    m_anapicW->unsetCursor();
    if (e->button() != Qt::LeftButton)
        return;
    if (m_surukleniyor && m_basilanSayfa && sayfaNoktada(e->position()) == m_basilanSayfa)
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

// ---- page pictures ----

QImage picview::sayfaResmi(int i, QSize hedef)
{
    Sayfa &s = m_sayfalar[i - 1];
    if (s.okunamaz)
        return {};
    const QSize gerekli = cozumBoyu(s.dogal, hedef);
    const QImage *eldeki = m_onbellek->bul(i);
    if (eldeki && eldeki->width() >= gerekli.width())
        return *eldeki;
    // On its way from the background: meanwhile what is at hand, however coarse.
    if (m_bekleyenSayfa.contains(i)) {
        if (eldeki)
            return *eldeki;
        if (!s.kucuk.isNull())
            return s.kucuk;
    }
    const QImage r = coz(s.dosya, hedef);
    ++m_cozumSayisi;
    if (r.isNull())
        return r;
    m_onbellek->koy(i, r);
    // The thumbnail is a scaled copy of the first decoding that can give it. The strip may
    // have shown it blank while it was on its way: it is painted again.
    const QSize kb = kucukBoyu(i);
    if (s.kucuk.size() != kb) {
        s.kucuk = kucukYap(r, kb);
        kucukYenile(i);
    }
    return r;
}

QImage picview::kucukResim(int i)
{
    Sayfa &s = m_sayfalar[i - 1];
    const QSize kb = kucukBoyu(i);
    if (s.kucuk.size() == kb || s.okunamaz)
        return s.kucuk;
    QImage kaynak;
    if (const QImage *r = m_onbellek->bul(i))
        kaynak = *r;
    if (kaynak.width() < kb.width()) {
        kaynak = coz(s.dosya, kb * 2);
        ++m_cozumSayisi;
    }
    if (kaynak.isNull())
        return {};
    s.kucuk = kucukYap(kaynak, kb);
    return s.kucuk;
}

QSize picview::kucukBoyu(int i) const
{
    const Kutu &k = presim(i);
    return {std::max(1, piksel(k.Width)), std::max(1, piksel(k.Height))};
}

void picview::kucukleriHazirla()
{
    for (int i = 1; i <= sayfaSayisi(); ++i) {
        const Sayfa &s = m_sayfalar.at(i - 1);
        const QSize kb = kucukBoyu(i);
        if (s.okunamaz || s.kucuk.size() == kb || m_bekleyenKucuk.contains(i))
            continue;
        m_bekleyenKucuk.insert(i);
        m_havuz.start(
            [this, i, dosya = s.dosya, kb, nesil = m_nesil] {
                QImage k = coz(dosya, kb * 2);
                if (!k.isNull())
                    k = kucukYap(k, kb);
                QMetaObject::invokeMethod(this, [this, i, kb, nesil, k] { kucukGeldi(i, kb, nesil, k); },
                                          Qt::QueuedConnection);
            },
            0);
    }
}

void picview::kucukGeldi(int i, QSize boy, int nesil, const QImage &k)
{
    if (nesil != m_nesil)
        return;
    m_bekleyenKucuk.remove(i);
    Sayfa &s = m_sayfalar[i - 1];
    // While it was on its way the strip showed it blank: whatever came, it is painted again
    // (made meanwhile from a page, made now, or made at the size the strip has now).
    if (!k.isNull() && s.kucuk.size() != boy && kucukBoyu(i) == boy)
        s.kucuk = k;
    else if (s.kucuk.size() != kucukBoyu(i) && !k.isNull())
        kucukleriHazirla();
    kucukYenile(i);
}

void picview::kucukYenile(int i)
{
    m_anapicyanW->update(pikselKutusu(presim(i), m_anapicyan.Left, m_anapicyan.Top).adjusted(-2, -2, 2, 2));
}

void picview::onYukleSirala()
{
    if (m_onYuklemeSirada || m_sayfalar.isEmpty())
        return;
    m_onYuklemeSirada = true;
    QTimer::singleShot(0, this, &picview::onYukle);
}

void picview::onYukle()
{
    m_onYuklemeSirada = false;
    const int n = sayfaSayisi();
    const double ust = -m_anapic.Top, alt = ust + m_goster.Height;
    int ilk = 0, son = 0;
    for (int i = 1; i <= n; ++i) {
        const Kutu &r = resim(i);
        if (r.Top + r.Height > ust && r.Top < alt) {
            if (!ilk)
                ilk = i;
            son = i;
        }
    }
    if (!ilk)
        return;
    // The page that comes next in either direction, at the resolution the view shows now.
    for (int i : {son + 1, ilk - 1}) {
        if (i < 1 || i > n || m_bekleyenSayfa.contains(i))
            continue;
        const Sayfa &s = m_sayfalar.at(i - 1);
        if (s.okunamaz)
            continue;
        const QSize hedef = (QSizeF(piksel(s.resim.Width), piksel(s.resim.Height)) * devicePixelRatioF()).toSize();
        if (hedef.isEmpty())
            continue;
        if (const QImage *r = m_onbellek->bul(i); r && r->width() >= cozumBoyu(s.dogal, hedef).width())
            continue;
        m_bekleyenSayfa.insert(i);
        m_havuz.start(
            [this, i, dosya = s.dosya, hedef, nesil = m_nesil] {
                const QImage r = coz(dosya, hedef);
                QMetaObject::invokeMethod(this, [this, i, nesil, r] { sayfaGeldi(i, nesil, r); }, Qt::QueuedConnection);
            },
            1);
    }
}

void picview::sayfaGeldi(int i, int nesil, const QImage &r)
{
    if (nesil != m_nesil)
        return;
    m_bekleyenSayfa.remove(i);
    if (r.isNull())
        return;
    if (const QImage *var = m_onbellek->bul(i); var && var->width() >= r.width())
        return;
    m_onbellek->koy(i, r);
    Sayfa &s = m_sayfalar[i - 1];
    if (s.kucuk.size() != kucukBoyu(i)) {
        s.kucuk = kucukYap(r, kucukBoyu(i));
        m_anapicyanW->update();
    }
    m_anapicW->update(pikselKutusu(s.resim, m_anapic.Left, m_anapic.Top));
}

qint64 picview::onbellekBaytlari() const
{
    return m_onbellek->bayt;
}

int picview::kucukResimSayisi() const
{
    return int(std::count_if(m_sayfalar.begin(), m_sayfalar.end(), [](const Sayfa &s) { return !s.kucuk.isNull(); }));
}

// ---- printing ----

bool picview::yazdir(QPrinter &yazici, bool tumu, int sayfa1, int sayfa2, QString *hata,
                     const std::function<bool(int, int)> &ilerleme)
{
    auto hataVer = [hata](const QString &metin) {
        if (hata)
            *hata = metin;
        return false;
    };
    const int n = sayfaSayisi();
    int ilk = 1, son = n;
    if (!tumu) {
        ilk = std::max(1, sayfa1);
        son = std::min(n, sayfa2);
    }
    if (ilk > son)
        return hataVer(sayfaYokMetni);
    QPainter p;
    if (!p.begin(&yazici))
        return hataVer(yazdirmaHatasiMetni);
    const QRectF kagit(QPointF(0, 0), yazici.pageLayout().paintRectPixels(yazici.resolution()).size());
    for (int i = ilk; i <= son; ++i) {
        if (ilerleme && !ilerleme(i - ilk, son - ilk + 1)) {
            p.end();
            return hataVer(QStringLiteral("Yazdırma İptal Edildi..."));
        }
        if (i > ilk && !yazici.newPage()) {
            p.end();
            return hataVer(yazdirmaHatasiMetni);
        }
        const QImage r = coz(sayfaDosyasi(i));
        if (r.isNull()) {
            p.end();
            return hataVer(yazdirmaHatasiMetni + QStringLiteral("\nSayfa %1 Okunamadı (%2)")
                                                .arg(i)
                                                .arg(QFileInfo(sayfaDosyasi(i)).fileName()));
        }
        QSizeF boy = QSizeF(r.size()).scaled(kagit.size(), Qt::KeepAspectRatio);
        const QRectF hedef(kagit.center() - QPointF(boy.width() / 2, boy.height() / 2), boy);
        p.drawImage(hedef, r);
    }
    if (!p.end() || yazici.printerState() == QPrinter::Error)
        return hataVer(yazdirmaHatasiMetni);
    if (ilerleme)
        ilerleme(son - ilk + 1, son - ilk + 1);
    return true;
}

// ---- persisted properties ----

void picview::ozellikleriYukle(const OzellikTorbasi &t)
{
    m_path = t.oku(QStringLiteral("path"), QString()).toString();
}

void picview::ozellikleriKaydet(OzellikTorbasi &t) const
{
    t.yaz(QStringLiteral("path"), m_path, QString());
}

} // namespace kvz
