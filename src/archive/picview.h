#pragma once
// The page viewer: the page files of one folder, thumbnails in a panel at the left, the
// pages themselves stacked at the right, fitted to the view's width, with zoom steps,
// panning by dragging, wheel steps and the program's own scroll bars (vBar1 and hBar1
// beside the pages, vBar2 beside the thumbnails).
//
// Sizes and positions are kept in twips (15 to a pixel) and the bars count in
// millimetres. Pages are painted only where they are visible; a page file is decoded when
// it comes into view, or just before in the background (at the resolution the view needs,
// kept in a bounded cache), and its thumbnail is a scaled copy made once.
//
// The viewer itself holds the commands, its bars and the mouse; where everything stands
// (fit and zoom rules) is SayfaDuzeni (sayfaduzeni.h), the decoded pictures and the
// background decoding SayfaOnbellegi (sayfaonbellegi.h), the painting of pages and
// thumbnails SayfaAlani and KucukSerit (picviewalanlari.h), printing sayfayazdirma.h.
//
//     auto *v = new kvz::picview(this);
//     v->resimyukle(klasor);            // every "<n>.pc" of the folder, in page order
//     v->resizeatirazalt(QStringLiteral("2"));  // one step larger
//     v->vurgulariAyarla({{2, {QRect(120, 340, 90, 24)}}});  // a word marked on page 2
//     v->gecerliVurgu(2, QRect(120, 340, 90, 24));           // the current one, brought into view

#include "controls/kaydirmacubugu.h"
#include "sayfaduzeni.h"
#include "sayfaonbellegi.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class QPrinter;

namespace kvz {

class OzellikTorbasi;
class SayfaAlani;
class KucukSerit;

class picview : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath)

public:
    explicit picview(QWidget *ust = nullptr);
    ~picview() override;

    // The number of pages loaded, set by every fit and zoom step.
    float sayfasay() const { return m_sayfasay; }
    void setSayfasay(float n) { m_sayfasay = n; }

    // Frames thumbnail Index (from 1); no such thumbnail leaves the frame hidden.
    void presimclick(int Index);
    // Scrolls the page area so that page Index stands at the top of the view.
    void anapanelresimbul(int Index);
    // Loads every page file of the folder and fits. A folder that can't be listed leaves
    // the viewer empty.
    void resimyukle(const QString &path);
    void unloadresim();
    // Fits the pages to the width of the view and sets the scroll ranges.
    void resizebasla();
    // Fits the thumbnails to the panel and sets the panel's range.
    void yanpanelayarla();
    // One zoom step: "1" smaller (refused once the widest page is narrower than half the
    // view and no wider than at the fit), "2" larger (up to enBuyukBuyutme), "3" neither
    // (restack, centre).
    void resizeatirazalt(const QString &buton);
    QString path() const { return m_path; }
    void setPath(const QString &p) { m_path = p; }
    bool picvarmi() const { return m_duzen.sayfaSayisi() > 0; }
    // One wheel step; only the sign of pos counts (negative: towards the user, down).
    void scrollfunction(double pos);
    // One drag step: pos the vertical, pos1 the horizontal distance in twips.
    void scrollfunction1(double pos, double pos1);

    // Prints all pages (tumu) or pages sayfa1..sayfa2, one page picture fitted to each
    // sheet. The range is checked against the pages loaded. On failure gives false with
    // the reason in `hata`. `ilerleme`, when given, hears (pages done, pages to print)
    // before each page and cancels the job by answering false.
    bool yazdir(QPrinter &yazici, bool tumu, int sayfa1, int sayfa2, QString *hata = nullptr,
                const std::function<bool(int, int)> &ilerleme = {});

    // Marks over the pages (the words a search found): boxes in the pixels of each page's
    // picture, by page (from 1), painted in a translucent marker colour where the page
    // stands at every zoom step. A new load or an unload drops them.
    void vurgulariAyarla(const QHash<int, QVector<QRect>> &vurgular);
    const QHash<int, QVector<QRect>> &vurgular() const;
    // The current mark, painted apart from the others, and brought into view
    // (kutuyuGoster); page 0 for none.
    void gecerliVurgu(int sayfa, const QRect &kutu);
    int gecerliVurguSayfasi() const;
    QRect gecerliVurguKutusu() const;
    // Scrolls the pages so that box `kutu` of page `sayfa` (its picture's pixels) shows
    // whole in the view, when it does not yet, and frames the page's thumbnail.
    void kutuyuGoster(int sayfa, const QRect &kutu);
    // Where box `kutu` of page `sayfa` is painted now, in pixels of the page area (the
    // widget "anapic"); empty for no such page.
    QRect vurguPikselKutusu(int sayfa, const QRect &kutu) const;
    // The first and last page that show in the view; (0, 0) when none does.
    std::pair<int, int> gorunenSayfalar() const { return m_duzen.gorunenSayfalar(); }
    // The part of the page area the bars leave in view, in its pixels.
    QRect gorunurAlan() const;

    // The persisted properties of the control ("path").
    void ozellikleriYukle(const OzellikTorbasi &t);
    void ozellikleriKaydet(OzellikTorbasi &t) const;

    // Which bar the wheel moves: 0 none yet, 1 the pages' (after a click on a page),
    // 2 the thumbnails' (after a click on a thumbnail).
    int tekerlekHedefi() const { return m_tekerlekHedefi; }

    // The placed bars and the layout, for the window that places the viewer and for tests.
    vBar *vBar1() const { return m_vBar1; }
    hBar *hBar1() const { return m_hBar1; }
    vBar *vBar2() const { return m_vBar2; }
    const Kutu &goster() const { return m_duzen.goster(); }
    const Kutu &yanpanel() const { return m_duzen.yanpanel(); }
    const Kutu &anapic() const { return m_duzen.anapic(); }
    const Kutu &anapicyan() const { return m_duzen.anapicyan(); }
    int sayfaSayisi() const { return m_duzen.sayfaSayisi(); }
    // Page and thumbnail i (from 1), inside the page area and the thumbnail strip.
    const Kutu &resim(int i) const { return m_duzen.resim(i); }
    const Kutu &presim(int i) const { return m_duzen.presim(i); }
    // The scroll position of page i: its top in millimetres.
    double sayfaKonumu(int i) const { return m_duzen.sayfaKonumu(i); }
    QString sayfaDosyasi(int i) const { return m_onbellek.dosya(i); }
    // The page files shown, in page order.
    QStringList dosyalar() const { return m_onbellek.dosyalar(); }
    // The orange frame around the chosen thumbnail.
    bool cerceveGorunur() const { return m_duzen.cerceveGorunur(); }
    const Kutu &cerceve() const { return m_duzen.cerceve(); }
    // The page pictures: bytes of decoded pictures held now, how many decodings painting
    // had to wait for, the decodings under way in the background, the thumbnails made.
    qint64 onbellekBaytlari() const { return m_onbellek.baytlar(); }
    int cozumSayisi() const { return m_onbellek.cozumSayisi(); }
    int bekleyenSayisi() const { return m_onbellek.bekleyenSayisi(); }
    int kucukResimSayisi() const { return m_onbellek.kucukResimSayisi(); }
    // Whether page i's thumbnail is made at the size it is painted.
    bool kucukHazir(int i) const { return m_onbellek.kucukHazir(i); }
    // Page i's thumbnail as painted (made on first use).
    QImage kucukResim(int i) { return m_onbellek.kucukResim(i); }

    // Largest zoom: a page is never enlarged past this multiple of its natural size.
    static constexpr double enBuyukBuyutme = SayfaDuzeni::enBuyukBuyutme;

signals:
    // The viewer got or lost the keyboard focus (the wheel follows the focused viewer).
    void odakGeldi();
    void odakGitti();

protected:
    void resizeEvent(QResizeEvent *) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void yerlesim();
    void konumlariUygula();
    // The page bars' ranges: what of the area stands out of the view; the strip's bar.
    void sayfaAraliklari();
    void seritAraligi();
    void vBar1Change();
    void hBar1Change();
    void vBar2Change();
    // Mouse on the page area (pixels of its widget).
    void alanBasildi(QMouseEvent *e);
    void alanKaydi(QMouseEvent *e);
    void alanBirakildi(QMouseEvent *e);
    void kucukTiklandi(int i);
    // After each paint of the page area, the page that comes next in either direction is
    // decoded in the background at the resolution the view shows now.
    void onYukleSirala();
    void onYukle();

    SayfaDuzeni m_duzen;
    // Asks m_duzen for the thumbnails' sizes, so it is made after it and ends before it.
    SayfaOnbellegi m_onbellek;
    QString m_path;
    float m_sayfasay = 0;
    int m_tekerlekHedefi = 0;
    qint32 m_surukX = 0, m_surukY = 0;
    bool m_surukleniyor = false;
    int m_basilanSayfa = 0;
    bool m_onYuklemeSirada = false;
    QSize m_sonBoyut;

    QWidget *m_gosterW = nullptr;
    QWidget *m_yanpanelW = nullptr;
    SayfaAlani *m_anapicW = nullptr;
    KucukSerit *m_anapicyanW = nullptr;
    QWidget *m_Picture1W = nullptr;
    vBar *m_vBar1 = nullptr;
    hBar *m_hBar1 = nullptr;
    vBar *m_vBar2 = nullptr;
};

} // namespace kvz
