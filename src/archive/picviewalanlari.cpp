/*
 * Paints the viewer's two areas from the shared layout and page cache. Each paint walks the pages,
 * turns each twip box into pixels with pikselKutusu, skips those outside the clip and draws the
 * rest through sayfaCiz with a border. The page area then lays the search marks over each page and
 * emits cizildi once drawing ends. The strip adds the orange frame and turns a left press and
 * release on one thumbnail into tiklandi. The cache's refresh signals repaint only the box of the
 * page or thumbnail that changed.
 */
#include "picviewalanlari.h"

#include "sayfaduzeni.h"
#include "sayfaonbellegi.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kvz {

namespace {

const QColor cerceveRengi(255, 128, 0);
const QColor kenarRengi(0, 0, 0);

// Whether a page standing at `hedef` (pixels) is to be painted under the clip.
bool cizilir(const QRect &hedef, const QRect &kirpma)
{
    return hedef.intersects(kirpma) && hedef.width() >= 1 && hedef.height() >= 1;
}

// Draws the part of `resim` that falls into `hedef` and the clip, with a one-pixel border;
// a null picture is a blank page.
void sayfaCiz(QPainter &p, const QRect &hedef, const QRect &kirpma, const QImage &resim)
{
    const QRect gorunen = hedef & kirpma;
    if (gorunen.isEmpty())
        return;
    if (resim.isNull()) {
        p.fillRect(gorunen, Qt::white);
    } else {
        // sx and sy map pixels of the target box into pixels of the picture. A 1200-wide picture
        // in a 600-wide box gives sx 2, so a visible part starting 50 px into the box reads from x
        // 100 of the picture.
        const double sx = double(resim.width()) / hedef.width();
        const double sy = double(resim.height()) / hedef.height();
        const QRectF kaynak((gorunen.left() - hedef.left()) * sx, (gorunen.top() - hedef.top()) * sy,
                            gorunen.width() * sx, gorunen.height() * sy);
        // A picture already at the box's size is copied unscaled; otherwise the source part is
        // stretched into the visible part.
        if (resim.size() == hedef.size())
            p.drawImage(gorunen.topLeft(), resim, kaynak.toRect());
        else
            p.drawImage(QRectF(gorunen), resim, kaynak);
    }
    p.setPen(kenarRengi);
    p.setBrush(Qt::NoBrush);
    // Shrunk by one so the right and bottom edges stay on the box's own last pixels.
    p.drawRect(hedef.adjusted(0, 0, -1, -1));
}

} // namespace

// ---- the page area ----

SayfaAlani::SayfaAlani(const SayfaDuzeni &duzen, SayfaOnbellegi &onbellek, QWidget *ust)
    : QWidget(ust), m_duzen(duzen), m_onbellek(onbellek)
{
    setObjectName(QStringLiteral("anapic"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A better picture of page i from the cache repaints only that page's current pixel box.
    connect(&m_onbellek, &SayfaOnbellegi::sayfaYenilendi, this, [this](int i) {
        const Kutu &a = m_duzen.anapic();
        update(pikselKutusu(m_duzen.resim(i), a.Left, a.Top));
    });
}

void SayfaAlani::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), gorunumZemini);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Kutu &a = m_duzen.anapic();
    // The area's own box, its scroll offset included, limits the clip, so nothing is drawn beyond
    // the area.
    const QRect alan = pikselKutusu({0, 0, a.Width, a.Height}, a.Left, a.Top);
    const QRect kirpma = e->rect() & alan;
    if (kirpma.isEmpty())
        return;
    p.setClipRect(kirpma);
    const qreal oran = devicePixelRatioF();
    for (int i = 1; i <= m_duzen.sayfaSayisi(); ++i) {
        const QRect hedef = pikselKutusu(m_duzen.resim(i), a.Left, a.Top);
        if (!cizilir(hedef, kirpma))
            continue;
        // The picture is asked for in device pixels: a page stays sharp on a dense screen.
        sayfaCiz(p, hedef, kirpma, m_onbellek.sayfaResmi(i, (QSizeF(hedef.size()) * oran).toSize()));
        // Marks are clipped to the visible part of this page, so their few pixels of margin never
        // spill onto a neighbouring page or the background.
        vurgulariCiz(p, i, kirpma & hedef);
    }
    emit cizildi();
}

void SayfaAlani::vurgulariAyarla(const QHash<int, QVector<QRect>> &vurgular)
{
    m_vurgular = vurgular;
    update();
}

void SayfaAlani::gecerliAyarla(int sayfa, const QRect &kutu)
{
    m_gecerliSayfa = sayfa;
    m_gecerliKutu = kutu;
    update();
}

QRect SayfaAlani::vurguPikselKutusu(int sayfa, const QRect &kutu) const
{
    if (sayfa < 1 || sayfa > m_duzen.sayfaSayisi())
        return {};
    const Kutu &a = m_duzen.anapic();
    return pikselKutusu(m_duzen.sayfadakiKutu(sayfa, kutu), a.Left, a.Top);
}

void SayfaAlani::vurgulariCiz(QPainter &p, int i, const QRect &kirpma) const
{
    // The current mark counts only on its own page and only with a non-empty box; it alone is
    // enough to paint a page that has no other marks.
    const bool gecerliBurada = m_gecerliSayfa == i && !m_gecerliKutu.isEmpty();
    const auto k = m_vurgular.constFind(i);
    if (kirpma.isEmpty() || ((k == m_vurgular.cend() || k->isEmpty()) && !gecerliBurada))
        return;
    p.save();
    p.setClipRect(kirpma);
    // Multiplied, the ink stays dark and the paper takes the marker's colour.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    // A word's box holds its ink tightly: the mark stands a little around it.
    const auto isaret = [&](const QRect &kutu) { return vurguPikselKutusu(i, kutu).adjusted(-3, -2, 3, 2); };
    if (k != m_vurgular.cend())
        for (const QRect &kutu : *k)
            if (!(gecerliBurada && kutu == m_gecerliKutu))
                p.fillRect(isaret(kutu), vurguRengi);
    if (gecerliBurada) {
        const QRect r = isaret(m_gecerliKutu);
        p.fillRect(r, gecerliVurguRengi);
        // The border is drawn with normal blending, so its colour shows as it is instead of being
        // multiplied into the page.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(gecerliVurguKenari, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 0, 0));
    }
    p.restore();
}

// ---- the thumbnail strip ----

KucukSerit::KucukSerit(const SayfaDuzeni &duzen, SayfaOnbellegi &onbellek, QWidget *ust)
    : QWidget(ust), m_duzen(duzen), m_onbellek(onbellek)
{
    setObjectName(QStringLiteral("anapicyan"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_onbellek, &SayfaOnbellegi::kucukYenilendi, this, &KucukSerit::kucukYenile);
}

void KucukSerit::kucukYenile(int i)
{
    const Kutu &a = m_duzen.anapicyan();
    // Two pixels of slack on each side leave room for the frame's 3-pixel pen, which reaches past
    // the thumbnail's edge.
    update(pikselKutusu(m_duzen.presim(i), a.Left, a.Top).adjusted(-2, -2, 2, 2));
}

void KucukSerit::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), gorunumZemini);
    const Kutu &a = m_duzen.anapicyan();
    const QRect kirpma = e->rect();
    for (int i = 1; i <= m_duzen.sayfaSayisi(); ++i) {
        const QRect hedef = pikselKutusu(m_duzen.presim(i), a.Left, a.Top);
        if (!cizilir(hedef, kirpma))
            continue;
        // A thumbnail on its way from the background shows as a blank page until it comes.
        sayfaCiz(p, hedef, kirpma, m_onbellek.cizilecekKucuk(i));
    }
    if (m_duzen.cerceveGorunur()) {
        p.setPen(QPen(cerceveRengi, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(pikselKutusu(m_duzen.cerceve(), a.Left, a.Top).adjusted(0, 0, -1, -1));
    }
}

void KucukSerit::mousePressEvent(QMouseEvent *e)
{
    // Only a left press records a thumbnail; any other button clears it, so a later left release
    // fires nothing.
    m_basilan = e->button() == Qt::LeftButton ? m_duzen.kucukNoktada(e->position()) : 0;
}

void KucukSerit::mouseReleaseEvent(QMouseEvent *e)
{
    // A click needs the release over the same thumbnail as the press; a release elsewhere drops
    // it.
    if (e->button() == Qt::LeftButton && m_basilan && m_duzen.kucukNoktada(e->position()) == m_basilan)
        emit tiklandi(m_basilan);
    m_basilan = 0;
}

} // namespace kvz
