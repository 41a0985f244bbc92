/*
 * Draws a two-row horizontal header: a band caption sits over each run of adjacent shown sections
 * that share a band, and sections without a band keep the full height for their own caption.
 * bantlariAyarla stores the captions and the band of each section. bantHucreleri rebuilds the runs
 * from the current visual order on every paint, so a move, resize or hide needs only a repaint.
 * Mouse events that land in the band row are kept from the base class, so they start no drag,
 * click or resize.
 */
#include "register/liste/bantbasligi.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kvz {

BantBasligi::BantBasligi(QWidget *ust) : QHeaderView(Qt::Horizontal, ust)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // Mouse tracking lets mouseMoveEvent see moves with no button held, which it needs to reset
    // the cursor over the band row.
    setMouseTracking(true);
    // A band cell spans several sections: any change of a section may move its caption.
    auto tumunuGuncelle = [this] { viewport()->update(); };
    connect(this, &QHeaderView::sectionResized, this, tumunuGuncelle);
    connect(this, &QHeaderView::sectionMoved, this, tumunuGuncelle);
    connect(this, &QHeaderView::sectionCountChanged, this, tumunuGuncelle);
    connect(this, &QHeaderView::geometriesChanged, this, tumunuGuncelle);
}

void BantBasligi::bantlariAyarla(const QStringList &bantlar, const QList<int> &bolumBantlari)
{
    m_bantlar = bantlar;
    m_bolumBantlari = bolumBantlari;
    // The size hint depends on whether any band exists, so the layout must ask for it again.
    updateGeometry();
    viewport()->update();
}

int BantBasligi::bolumBandi(int mantiksal) const
{
    const int bant = m_bolumBantlari.value(mantiksal, -1);
    // A band index outside the caption list counts as no band, so m_bantlar is never indexed past
    // its end.
    return bant >= 0 && bant < m_bantlar.size() ? bant : -1;
}

QList<BantBasligi::BantHucresi> BantBasligi::bantHucreleri() const
{
    QList<BantHucresi> hucreler;
    bool acik = false; // the last shown section belongs to the last cell
    for (int gorsel = 0; gorsel < count(); ++gorsel) {
        const int mantiksal = logicalIndex(gorsel);
        // A hidden section is skipped without closing the open cell, so one cell can span across a
        // hidden column.
        if (isSectionHidden(mantiksal))
            continue;
        const int bant = bolumBandi(mantiksal);
        // Only a shown section without a band splits a run. For bands 0, 0, -1, 0, 1 in visual
        // order the cells are band 0 over 0..1, band 0 over 3..3 and band 1 over 4..4.
        if (bant < 0) {
            acik = false;
            continue;
        }
        if (acik && hucreler.last().bant == bant) {
            hucreler.last().sonGorsel = gorsel;
        } else {
            hucreler.append({bant, gorsel, gorsel});
            acik = true;
        }
    }
    return hucreler;
}

int BantBasligi::bantYuksekligi() const
{
    if (m_bantlar.isEmpty())
        return 0;
    // Each row is at least as tall as the plain header and at least the font height plus 8 pixels.
    // The base sizeHint is called so the override does not recurse.
    return qMax(QHeaderView::sizeHint().height(), fontMetrics().height() + 8);
}

QSize BantBasligi::sizeHint() const
{
    QSize boyut = QHeaderView::sizeHint();
    const int bant = bantYuksekligi();
    if (bant > 0)
        boyut.setHeight(2 * bant);
    return boyut;
}

// A section without a band is painted over both rows, so its caption is centred on the full
// height.
void BantBasligi::paintSection(QPainter *boyaci, const QRect &dortgen, int mantiksal) const
{
    // A column with a band leaves the top row to the band cell.
    if (bolumBandi(mantiksal) >= 0)
        QHeaderView::paintSection(boyaci, dortgen.adjusted(0, bantYuksekligi(), 0, 0), mantiksal);
    else
        QHeaderView::paintSection(boyaci, dortgen, mantiksal);
}

void BantBasligi::bantHucresiniCiz(QPainter *boyaci, const QRect &dortgen, const QString &metin) const
{
    QStyleOptionHeader secenek;
    initStyleOption(&secenek);
    secenek.rect = dortgen;
    secenek.section = 0;
    secenek.text = metin;
    secenek.textAlignment = Qt::AlignCenter;
    secenek.position = QStyleOptionHeader::Middle;
    secenek.orientation = Qt::Horizontal;
    secenek.state = QStyle::State_Raised | QStyle::State_Horizontal;
    if (isEnabled())
        secenek.state |= QStyle::State_Enabled;
    boyaci->save();
    QFont kalin = font();
    kalin.setBold(true);
    boyaci->setFont(kalin);
    style()->drawControl(QStyle::CE_HeaderSection, &secenek, boyaci, this);
    // The background fills the whole cell. The label is then drawn 3 pixels in from each side and
    // elided to that width in the bold font.
    secenek.rect = dortgen.adjusted(3, 0, -3, 0);
    secenek.text = QFontMetrics(kalin).elidedText(metin, Qt::ElideRight, secenek.rect.width());
    style()->drawControl(QStyle::CE_HeaderLabel, &secenek, boyaci, this);
    boyaci->restore();
}

void BantBasligi::paintEvent(QPaintEvent *olay)
{
    // The base header paints first, so the band cells fill the top row that paintSection left
    // empty in banded sections.
    QHeaderView::paintEvent(olay);
    const int yukseklik = bantYuksekligi();
    if (yukseklik <= 0)
        return;
    QPainter boyaci(viewport());
    for (const BantHucresi &h : bantHucreleri()) {
        const int ilk = logicalIndex(h.ilkGorsel);
        const int son = logicalIndex(h.sonGorsel);
        const int sol = sectionViewportPosition(ilk);
        // A cell runs from the left edge of its first section to the right edge of its last, in
        // viewport coordinates, so it follows horizontal scrolling.
        const int sag = sectionViewportPosition(son) + sectionSize(son);
        bantHucresiniCiz(&boyaci, QRect(sol, 0, sag - sol, yukseklik), m_bantlar.at(h.bant));
    }
}

bool BantBasligi::bantSatirinda(const QPoint &nokta) const
{
    // logicalIndexAt gives -1 past the last section, and bolumBandi treats that as no band.
    return nokta.y() < bantYuksekligi() && bolumBandi(logicalIndexAt(nokta.x())) >= 0;
}

void BantBasligi::mousePressEvent(QMouseEvent *olay)
{
    // The flag makes the matching release skip the base class too, even if the mouse has left the
    // band row by then.
    m_bantaBasildi = bantSatirinda(olay->position().toPoint());
    if (m_bantaBasildi) {
        olay->accept();
        return;
    }
    QHeaderView::mousePressEvent(olay);
}

void BantBasligi::mouseReleaseEvent(QMouseEvent *olay)
{
    // A press in the band row starts nothing, so its release ends nothing.
    if (m_bantaBasildi) {
        m_bantaBasildi = false;
        olay->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(olay);
}

void BantBasligi::mouseDoubleClickEvent(QMouseEvent *olay)
{
    if (bantSatirinda(olay->position().toPoint())) {
        olay->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(olay);
}

void BantBasligi::mouseMoveEvent(QMouseEvent *olay)
{
    // With no button held over the band row, any resize cursor the base header set is dropped.
    // During a drag the base class still gets the moves.
    if (olay->buttons() == Qt::NoButton && bantSatirinda(olay->position().toPoint())) {
        unsetCursor();
        olay->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(olay);
}

} // namespace kvz
