#pragma once
// The two painted areas of the page viewer: the page area, which paints the pages that
// show in the view and hands its mouse events to the viewer, and the thumbnail strip,
// which paints the thumbnails and the frame around the chosen one and reports a click on
// a thumbnail. Both paint from the viewer's layout and its page cache, only where the
// paint event asks, and repaint a page or thumbnail when the cache has a better picture.

#include <QColor>
#include <QWidget>

class QMouseEvent;

namespace kvz {

class SayfaDuzeni;
class SayfaOnbellegi;

// The viewer's background, around and between the pages.
inline const QColor gorunumZemini(64, 64, 64);

class SayfaAlani : public QWidget {
    Q_OBJECT

public:
    SayfaAlani(const SayfaDuzeni &duzen, SayfaOnbellegi &onbellek, QWidget *ust);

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
    const SayfaDuzeni &m_duzen;
    SayfaOnbellegi &m_onbellek;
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
