#pragma once
// The two painted areas of the page viewer: the page area, which paints the pages that
// show in the view with the marks on them (the words a search found) and hands its mouse
// events to the viewer, and the thumbnail strip,
// which paints the thumbnails and the frame around the chosen one and reports a click on
// a thumbnail. Both paint from the viewer's layout and its page cache, only where the
// paint event asks, and repaint a page or thumbnail when the cache has a better picture.

#include <QColor>
#include <QHash>
#include <QRect>
#include <QVector>
#include <QWidget>

class QMouseEvent;
class QPainter;

namespace kvz {

class SayfaDuzeni;
class SayfaOnbellegi;

// The viewer's background, around and between the pages.
inline const QColor gorunumZemini(64, 64, 64);
// The marks over the pages, multiplied into the page like a highlighter: every mark,
// and the current one (with a border of its own).
inline const QColor vurguRengi(255, 232, 60);
inline const QColor gecerliVurguRengi(255, 150, 40);
inline const QColor gecerliVurguKenari(220, 70, 0);

class SayfaAlani : public QWidget {
    Q_OBJECT

public:
    SayfaAlani(const SayfaDuzeni &duzen, SayfaOnbellegi &onbellek, QWidget *ust);

    // The marks: boxes in the pixels of each page's picture, by page (from 1); the
    // current one (page 0: none) painted apart.
    void vurgulariAyarla(const QHash<int, QVector<QRect>> &vurgular);
    void gecerliAyarla(int sayfa, const QRect &kutu);
    const QHash<int, QVector<QRect>> &vurgular() const { return m_vurgular; }
    int gecerliSayfa() const { return m_gecerliSayfa; }
    const QRect &gecerliKutu() const { return m_gecerliKutu; }
    // Where box `kutu` of page `sayfa` is painted now, in the area's pixels (the mark
    // stands a little around it).
    QRect vurguPikselKutusu(int sayfa, const QRect &kutu) const;

signals:
    // Mouse events on the area, in its own pixels.
    void basildi(QMouseEvent *e);
    void suruklendi(QMouseEvent *e);
    void birakildi(QMouseEvent *e);
    // A paint has ended (the pages next to the view may be decoded ahead).
    void cizildi();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override { emit basildi(e); }
    void mouseMoveEvent(QMouseEvent *e) override { emit suruklendi(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { emit birakildi(e); }

private:
    // The marks of page i over its painted box.
    void vurgulariCiz(QPainter &p, int i, const QRect &kirpma) const;

    const SayfaDuzeni &m_duzen;
    SayfaOnbellegi &m_onbellek;
    QHash<int, QVector<QRect>> m_vurgular;
    int m_gecerliSayfa = 0;
    QRect m_gecerliKutu;
};

class KucukSerit : public QWidget {
    Q_OBJECT

public:
    KucukSerit(const SayfaDuzeni &duzen, SayfaOnbellegi &onbellek, QWidget *ust);

    // Repaints thumbnail i where the strip shows it.
    void kucukYenile(int i);

signals:
    // A left click (press and release) on thumbnail i.
    void tiklandi(int i);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    const SayfaDuzeni &m_duzen;
    SayfaOnbellegi &m_onbellek;
    int m_basilan = 0;
};

} // namespace kvz
