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
//     auto *v = new kvz::picview(this);
//     v->resimyukle(klasor);            // every "<n>.pc" of the folder, in page order
//     v->resizeatirazalt(QStringLiteral("2"));  // one step larger

#include "controls/kaydirmacubugu.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;

namespace kvz {

class OzellikTorbasi;

// A box in twips.
struct Kutu {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

// Twips in one millimetre; the bars count in millimetres.
constexpr double twipMm = 1440.0 / 25.4;
constexpr double twipPiksel = 15.0;
constexpr double mmden(double twip) { return twip / twipMm; }
constexpr double mmye(double mm) { return mm * twipMm; }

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
    bool picvarmi() const { return !m_sayfalar.isEmpty(); }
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
    const Kutu &goster() const { return m_goster; }
    const Kutu &yanpanel() const { return m_yanpanel; }
    const Kutu &anapic() const { return m_anapic; }
    const Kutu &anapicyan() const { return m_anapicyan; }
    int sayfaSayisi() const { return int(m_sayfalar.size()); }
    // Page and thumbnail i (from 1), inside the page area and the thumbnail strip.
    const Kutu &resim(int i) const { return m_sayfalar.at(i - 1).resim; }
    const Kutu &presim(int i) const { return m_sayfalar.at(i - 1).presim; }
    // The scroll position of page i: its top in millimetres.
    double sayfaKonumu(int i) const { return mmden(resim(i).Top); }
    QString sayfaDosyasi(int i) const { return m_sayfalar.at(i - 1).dosya; }
    // The orange frame around the chosen thumbnail.
    bool cerceveGorunur() const { return m_cerceveGorunur; }
    const Kutu &cerceve() const { return m_Shape1; }
    // Bytes of decoded page pictures held now, and how many decodings painting had to
    // wait for.
    qint64 onbellekBaytlari() const;
    int cozumSayisi() const { return m_cozumSayisi; }
    // Decodings under way in the background.
    int bekleyenSayisi() const { return int(m_bekleyenSayfa.size() + m_bekleyenKucuk.size()); }
    int kucukResimSayisi() const;
    // Whether page i's thumbnail is made at the size it is painted.
    bool kucukHazir(int i) const { return m_sayfalar.at(i - 1).kucuk.size() == kucukBoyu(i); }
    // Page i's thumbnail as painted (made on first use).
    QImage kucukResim(int i);

    // Largest zoom: a page is never enlarged past this multiple of its natural size.
    static constexpr double enBuyukBuyutme = 4.0;

signals:
    // The viewer got or lost the keyboard focus (the wheel follows the focused viewer).
    void odakGeldi();
    void odakGitti();

protected:
    void resizeEvent(QResizeEvent *) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    class SayfaAlani;
    class KucukSerit;
    friend class SayfaAlani;
    friend class KucukSerit;

    struct Sayfa {
        QString dosya;
        QSize dogal;           // pixels of the page picture
        Kutu resim, presim;    // twips
        QImage kucuk;          // thumbnail, at its painted size
        bool okunamaz = false; // no picture, or one too large to decode: a blank page
    };

    void yerlesim();
    void konumlariUygula();
    void sigdir(Kutu Sayfa::*kutu, Kutu &alan, double kapEni, double ilkUst, double pay);
    double kapsam(Kutu Sayfa::*kutu, double bosluk, double altPay) const;
    void alaniGenislet(double enGenis);
    // The width of the widest page, twips; 0 with no page.
    double enGenisSayfa() const;
    void sayfaAraliklari();
    void seritAraligi();
    void vBar1Change();
    void hBar1Change();
    void vBar2Change();
    // Page under a point of the page area (pixels of the area's widget), 0 for none.
    int sayfaNoktada(QPointF p) const;
    int kucukNoktada(QPointF p) const;
    // Mouse on the page area (pixels of its widget).
    void alanBasildi(QMouseEvent *e);
    void alanKaydi(QMouseEvent *e);
    void alanBirakildi(QMouseEvent *e);
    void kucukTiklandi(int i);
    // Twips of the element under the pointer: the page area's own coordinates.
    QPointF alanTwip(QPointF p) const;
    // The decoded picture of page i good for `hedef` pixels; null when it can't be read.
    QImage sayfaResmi(int i, QSize hedef);
    // Decoding in the background: every thumbnail after a load, and the pages next to the
    // view after each paint. Results of an earlier load are dropped.
    void kucukleriHazirla();
    void kucukGeldi(int i, QSize boy, int nesil, const QImage &k);
    void onYukleSirala();
    void onYukle();
    void sayfaGeldi(int i, int nesil, const QImage &r);
    QSize kucukBoyu(int i) const;
    // Repaints thumbnail i where the strip shows it.
    void kucukYenile(int i);

    QList<Sayfa> m_sayfalar;
    QString m_path;
    float m_sayfasay = 0;
    double m_sigdirilmisEn = 0; // the widest page's width at the last fit, twips
    int m_tekerlekHedefi = 0;
    qint32 m_surukX = 0, m_surukY = 0;
    bool m_surukleniyor = false;
    int m_basilanSayfa = 0;

    Kutu m_goster, m_yanpanel, m_anapic, m_anapicyan, m_Shape1, m_Picture1;
    bool m_cerceveGorunur = false;
    QSize m_sonBoyut;

    QWidget *m_gosterW = nullptr;
    QWidget *m_yanpanelW = nullptr;
    SayfaAlani *m_anapicW = nullptr;
    KucukSerit *m_anapicyanW = nullptr;
    QWidget *m_Picture1W = nullptr;
    vBar *m_vBar1 = nullptr;
    hBar *m_hBar1 = nullptr;
    vBar *m_vBar2 = nullptr;

    struct Onbellek;
    std::unique_ptr<Onbellek> m_onbellek;
    int m_cozumSayisi = 0;
    QThreadPool m_havuz;
    int m_nesil = 0;
    QSet<int> m_bekleyenSayfa, m_bekleyenKucuk;
    bool m_onYuklemeSirada = false;
};

} // namespace kvz
