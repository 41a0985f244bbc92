#include "sayfaduzeni.h"

#include "controls/cubukhesap.h"

#include <algorithm>

namespace kvz {

namespace {

constexpr double sagPay = 50;            // the control's right and bottom margin
constexpr double ortaKayma = 127.5 + 50; // pages sit this far left of the centre
constexpr int enCokGecis = 100;

// Nearest whole millimetre of a twip distance; 0 when the distance is not positive.
int aralikMm(double twip)
{
    return twip > 0 ? yuvarla(mmden(twip)) : 0;
}

// Box 1..n of a strip standing at `alan` under point p (pixels), 0 for none.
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

} // namespace

int piksel(double twip)
{
    return yuvarla(twip / twipPiksel);
}

QRect pikselKutusu(const Kutu &k, double solTwip, double ustTwip)
{
    const int x1 = piksel(solTwip + k.Left), y1 = piksel(ustTwip + k.Top);
    const int x2 = piksel(solTwip + k.Left + k.Width), y2 = piksel(ustTwip + k.Top + k.Height);
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// ---- the view ----

void SayfaDuzeni::gorunumuKur(QSize boy)
{
    const double W = boy.width() * twipPiksel, H = boy.height() * twipPiksel;
    m_goster = {panelEni, 0, W - sagPay - panelEni, H - sagPay};
    m_yanpanel = {0, 0, panelEni, m_goster.Height};
    m_Picture1.Left = m_goster.Width - 280;
    m_Picture1.Top = m_goster.Height - 280;
    if (m_sayfalar.isEmpty())
        m_anapic = {0, 0, m_goster.Width, m_goster.Height};
}

void SayfaDuzeni::alaniSinirla(int dikeyMm, int yatayMm)
{
    m_anapic.Top = std::clamp(-mmye(dikeyMm), std::min(0.0, m_goster.Height - m_anapic.Height), 0.0);
    if (m_anapic.Width <= m_goster.Width)
        m_anapic.Left = m_goster.Width / 2 - m_anapic.Width / 2;
    else
        m_anapic.Left = std::clamp(-mmye(yatayMm), m_goster.Width - m_anapic.Width, 0.0);
}

// ---- pages ----

void SayfaDuzeni::sayfalariKur(const QList<QSize> &dogallar)
{
    m_sayfalar.clear();
    m_anapic.Width = m_goster.Width;
    m_anapic.Height = m_goster.Height;
    for (const QSize &boy : dogallar) {
        Sayfa s;
        s.dogal = boy;
        s.resim = {0, 0, boy.width() * twipPiksel, boy.height() * twipPiksel};
        s.presim = s.resim;
        m_sayfalar.append(s);
    }
}

void SayfaDuzeni::bosalt()
{
    m_sayfalar.clear();
    m_cerceveGorunur = false;
}

// ---- fitting ----

// The fit that pages and thumbnails share: up to 100 passes, each shrinking every box by
// 5 % of its size, centring it in `alan` and stacking it from `ilkUst` with gaps of 100;
// the passes end once the last box is narrower than the area's width less `pay`.
void SayfaDuzeni::sigdir(Kutu Sayfa::*kutu, Kutu &alan, double kapEni, double ilkUst, double pay)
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
double SayfaDuzeni::kapsam(Kutu Sayfa::*kutu, double bosluk, double altPay) const
{
    const int n = sayfaSayisi();
    double alt = 0;
    for (const Sayfa &s : m_sayfalar)
        alt = std::max(alt, (s.*kutu).Top + (s.*kutu).Height);
    return std::max(n * bosluk + n * (m_sayfalar.last().*kutu).Height, alt + altPay);
}

double SayfaDuzeni::enGenisSayfa() const
{
    double en = 0;
    for (const Sayfa &s : m_sayfalar)
        en = std::max(en, s.resim.Width);
    return en;
}

// The area holds the widest page with room either side; the pages stand centred in it.
void SayfaDuzeni::alaniGenislet(double enGenis)
{
    m_anapic.Width = enGenis + 1000;
    m_anapic.Left = m_goster.Width / 2 - m_anapic.Width / 2;
    for (Sayfa &s : m_sayfalar)
        s.resim.Left = m_anapic.Width / 2 - s.resim.Width / 2 - ortaKayma;
}

void SayfaDuzeni::sayfalariSigdir()
{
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
}

void SayfaDuzeni::kucukleriSigdir()
{
    m_anapicyan.Width = m_yanpanel.Width;
    m_anapicyan.Height = m_yanpanel.Height;
    m_anapicyan.Top = 0;
    sigdir(&Sayfa::presim, m_anapicyan, m_yanpanel.Width, 50, 800);
    if (sayfaSayisi() > 0)
        m_anapicyan.Height = kapsam(&Sayfa::presim, 100, 50);
}

// ---- zoom ----

bool SayfaDuzeni::yakinlastir(YakinlastirmaAdimi adim)
{
    const bool kucult = adim == YakinlastirmaAdimi::kucult, buyut = adim == YakinlastirmaAdimi::buyut;
    const int n = sayfaSayisi();
    // Smaller stops once the widest page is narrower than half the view (half the view, not
    // half the area, which is widened for the widest page), but always undoes the steps
    // larger down to the fitted size. Every step scales all pages alike, so the widest
    // stays the widest; a narrower page that starts below half the view must not block.
    if (kucult) {
        const double enGenis = enGenisSayfa();
        if (enGenis < m_goster.Width / 2 && enGenis <= m_sigdirilmisEn)
            return false;
    }
    for (const Sayfa &s : m_sayfalar) {
        if (buyut && (s.resim.Width > 2 * m_anapic.Width ||
                      (s.resim.Width + s.resim.Width * 10 / 100) > enBuyukBuyutme * s.dogal.width() * twipPiksel))
            return false;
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
    return true;
}

// ---- bars ----

int SayfaDuzeni::dikeyAralik() const
{
    return aralikMm(m_anapic.Height - m_goster.Height);
}

int SayfaDuzeni::yatayAralik() const
{
    return aralikMm(m_anapic.Width - m_goster.Width);
}

int SayfaDuzeni::seritAraligi() const
{
    const double v = mmden(m_anapicyan.Height - m_yanpanel.Height);
    return v >= 1 ? yuvarla(v) : 1;
}

void SayfaDuzeni::alaniDikeyKaydir(int mm)
{
    m_anapic.Top = -mmye(mm);
}

void SayfaDuzeni::alaniYatayKaydir(int mm)
{
    m_anapic.Left = -mmye(mm);
}

void SayfaDuzeni::seridiKaydir(int mm)
{
    m_anapicyan.Top = -mmye(mm);
}

// ---- frame and points ----

void SayfaDuzeni::cerceveKoy(int Index)
{
    m_cerceveGorunur = false;
    if (Index >= 1 && Index <= sayfaSayisi()) {
        m_Shape1 = presim(Index);
        m_cerceveGorunur = true;
    }
}

Kutu SayfaDuzeni::sayfadakiKutu(int i, const QRect &kutu) const
{
    const Sayfa &s = m_sayfalar.at(i - 1);
    const double sx = s.resim.Width / std::max(1, s.dogal.width());
    const double sy = s.resim.Height / std::max(1, s.dogal.height());
    return {s.resim.Left + kutu.x() * sx, s.resim.Top + kutu.y() * sy, kutu.width() * sx, kutu.height() * sy};
}

QPointF SayfaDuzeni::kutuyuGosteren(const Kutu &k, double gorunurEn, double gorunurBoy) const
{
    const double ust = -m_anapic.Top, sol = -m_anapic.Left;
    double y = ust, x = sol;
    if (k.Top < ust || k.Top + k.Height > ust + gorunurBoy)
        y = k.Top + k.Height / 2 - gorunurBoy / 3;
    if (k.Left < sol || k.Left + k.Width > sol + gorunurEn)
        x = k.Left + k.Width / 2 - gorunurEn / 2;
    return {mmden(x), mmden(y)};
}

QSize SayfaDuzeni::sayfaPikselBoyu(int i) const
{
    const Kutu &k = resim(i);
    return {piksel(k.Width), piksel(k.Height)};
}

QSize SayfaDuzeni::kucukPikselBoyu(int i) const
{
    const Kutu &k = presim(i);
    return {std::max(1, piksel(k.Width)), std::max(1, piksel(k.Height))};
}

QPointF SayfaDuzeni::alanTwip(QPointF p) const
{
    return {p.x() * twipPiksel - m_anapic.Left, p.y() * twipPiksel - m_anapic.Top};
}

bool SayfaDuzeni::alanda(QPointF t) const
{
    return t.x() >= 0 && t.y() >= 0 && t.x() < m_anapic.Width && t.y() < m_anapic.Height;
}

int SayfaDuzeni::sayfaNoktada(QPointF p) const
{
    return noktadaki(sayfaSayisi(), m_anapic, p, [this](int i) -> const Kutu & { return resim(i); });
}

int SayfaDuzeni::kucukNoktada(QPointF p) const
{
    return noktadaki(sayfaSayisi(), m_anapicyan, p, [this](int i) -> const Kutu & { return presim(i); });
}

std::pair<int, int> SayfaDuzeni::gorunenSayfalar() const
{
    const double ust = -m_anapic.Top, alt = ust + m_goster.Height;
    int ilk = 0, son = 0;
    for (int i = 1; i <= sayfaSayisi(); ++i) {
        const Kutu &r = resim(i);
        if (r.Top + r.Height > ust && r.Top < alt) {
            if (!ilk)
                ilk = i;
            son = i;
        }
    }
    return {ilk, son};
}

} // namespace kvz
