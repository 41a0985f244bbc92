/*
 * Paints a list on a QPrinter page by page. Baski turns screen-pixel column widths into
 * device-pixel column edges, narrowing all columns by one factor when they overflow the page. It
 * measures band and caption heights once, and olc() measures every row. sayfala() walks the rows
 * twice: first it only counts pages, then it draws the chosen pages with that count in each "Sayfa
 * n / m" footer. Rows taller than a page are cut between lines of text.
 */
#include "listebaski.h"

#include "bantlar.h"
#include "session/gorunum.h"

#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <memory>

#include <vector>

namespace kvz {

namespace {

// Column widths come in screen pixels.
constexpr double ekranDpi = 96.0;

// Negative widths count as zero here, as in the constructor's column edges, so the fit check and
// the narrowing agree.
double toplamGenislik(const ListeKaynagi &liste)
{
    double t = 0;
    for (int s = 0; s < liste.sutunSayisi(); ++s)
        t += qMax(0, liste.sutunGenisligi(s));
    return t;
}

// Lays out and draws cells on one printer page after another.
class Baski {
public:
    Baski(const ListeKaynagi &liste, QPrinter *yazici, QPainter &p)
        : m_liste(liste), m_p(p), m_alan(0, 0, yazici->width(), yazici->height())
    {
        const double dpi = yazici->logicalDpiX();
        // At 1200 dpi the padding of 0.03 inch is 36 device pixels, and the pen is 6 pixels thick
        // (never under 1).
        m_bosluk = dpi * 0.03;
        m_kalem = QPen(Qt::black, qMax(1.0, dpi / 200.0));
        m_govde = yaziTipi(QStringLiteral("Arial"), 8);
        m_kalin = yaziTipi(QStringLiteral("Arial"), 8, true);
        m_secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

        const double olcek = dpi / ekranDpi;
        const double toplam = toplamGenislik(liste) * olcek;
        // The factor only ever narrows. At 1200 dpi the scale is 12.5, so 800 screen pixels become
        // 10000 device pixels, and on a page 9000 wide every column shrinks by 0.9.
        const double daralt = toplam > m_alan.width() ? m_alan.width() / toplam : 1.0;
        double x = 0;
        for (int s = 0; s < liste.sutunSayisi(); ++s) {
            m_x.push_back(x);
            x += qMax(0, liste.sutunGenisligi(s)) * olcek * daralt;
        }
        // This closing edge gives m_x one more entry than there are columns, so genislik(s) can
        // read m_x[s + 1].
        m_x.push_back(x);
        m_bantlar = bantAraliklari(liste);

        m_p.setFont(m_kalin);
        m_satirAdimi = satirlaraBol(QStringLiteral("A"), 1e6)->lineAt(0).height();
        m_bantYuksekligi = 0;
        for (const BantAraligi &b : std::as_const(m_bantlar))
            m_bantYuksekligi = qMax(m_bantYuksekligi, hucreYuksekligi(b.baslik, m_x[b.son + 1] - m_x[b.ilk]));
        m_baslikYuksekligi = 0;
        for (int s = 0; s < liste.sutunSayisi(); ++s)
            m_baslikYuksekligi = qMax(m_baslikYuksekligi, hucreYuksekligi(liste.sutunBasligi(s), genislik(s)));
        m_p.setFont(m_govde);
        m_satirAdimi = satirlaraBol(QStringLiteral("A"), 1e6)->lineAt(0).height();
        m_altYukseklik = m_satirAdimi + 4 * m_bosluk;
        // What the header rows and footer leave for rows, kept at 1 or more.
        m_govdeYuksekligi = qMax(1.0, m_alan.height() - m_bantYuksekligi - m_baslikYuksekligi - m_altYukseklik);
    }

    // Heights of the rows.
    void olc()
    {
        // Must run before sayfala(), which reads one height per row. Each row is as tall as its
        // tallest cell at that cell's column width.
        const qsizetype n = m_liste.satirSayisi();
        m_yukseklikler.resize(size_t(n));
        for (qsizetype r = 0; r < n; ++r) {
            double h = 0;
            for (int s = 0; s < m_liste.sutunSayisi(); ++s)
                h = qMax(h, hucreYuksekligi(m_liste.hucre(r, s), genislik(s)));
            m_yukseklikler[size_t(r)] = h;
        }
    }

    // Walks the rows page by page: a row that does not fit on what is left of a page goes
    // to the next one; a row taller than a whole page goes on over as many pages as it
    // needs, cut between lines of text. Draws only when `cizilecek` holds the page count
    // (the count the walk without drawing gave), and then only the pages of `secili` (all
    // when it is empty), one printer page each; `basilan` gets their number. Gives the
    // number of pages, 0 on failure.
    int sayfala(QPrinter *yazici, int cizilecek, const QPageRanges &secili = {}, int *basilan = nullptr)
    {
        // With 0 the walk only counts pages. The second walk is given that count to show in each
        // footer.
        const bool ciz = cizilecek > 0;
        int sayfa = 1, basilanSayfa = 0;
        bool buSayfa = false; // the page is drawn
        double y = 0;
        const auto sayfaBasi = [&] {
            buSayfa = ciz && (secili.isEmpty() || secili.contains(sayfa));
            if (!buSayfa)
                return true;
            // The painter already stands on a fresh page, so newPage() is called only before the
            // second and later drawn pages. With a page range, the first drawn page may be any
            // page of the list.
            if (basilanSayfa > 0 && !yazici->newPage())
                return false;
            ++basilanSayfa;
            basliklariCiz();
            return true;
        };
        const auto sayfaSonu = [&] {
            if (buSayfa)
                altBilgi(sayfa, cizilecek);
        };
        const auto sonrakiSayfa = [&] {
            sayfaSonu();
            ++sayfa;
            y = 0;
            return sayfaBasi();
        };
        if (!sayfaBasi())
            return 0;
        const double ust = m_bantYuksekligi + m_baslikYuksekligi;
        // Lines of text that fit on a page beside the cell's top margin.
        const double dilim = qMax(1.0, std::floor((m_govdeYuksekligi - m_bosluk) / m_satirAdimi)) * m_satirAdimi;
        for (qsizetype r = 0; r < m_liste.satirSayisi(); ++r) {
            const double h = m_yukseklikler[size_t(r)];
            // A row that starts a page stays there even when it is too tall, because moving it
            // would only meet the same limit again.
            if (y > 0 && y + h > m_govdeYuksekligi && !sonrakiSayfa())
                return 0;
            for (double kayma = 0; kayma < h;) {
                // The first slice also carries the top padding. A row 6072 high, with the slice
                // above, is cut into 4936 and 1136.
                const double parca = qMin(h - kayma, (kayma == 0 ? m_bosluk : 0) + dilim);
                if (buSayfa)
                    satirCiz(r, ust + y, kayma, parca);
                y += parca;
                kayma += parca;
                if (kayma < h && !sonrakiSayfa())
                    return 0;
            }
        }
        // An empty list still gives one page, holding only the band and caption rows.
        sayfaSonu();
        if (basilan)
            *basilan = basilanSayfa;
        return sayfa;
    }

private:
    double genislik(int s) const { return m_x[s + 1] - m_x[s]; }

    // The part of row r from `kayma` down, `yukseklik` high, at y.
    void satirCiz(qsizetype r, double y, double kayma, double yukseklik)
    {
        m_p.setFont(m_govde);
        for (int s = 0; s < m_liste.sutunSayisi(); ++s) {
            const QRectF hucre(m_x[s], y, genislik(s), yukseklik);
            if (hucre.width() <= 0)
                continue;
            m_p.setPen(m_kalem);
            m_p.drawRect(hucre);
            const QString metin = m_liste.hucre(r, s);
            if (metin.isEmpty())
                continue;
            m_p.save();
            m_p.setClipRect(hucre.adjusted(m_bosluk, 0, -m_bosluk, 0));
            m_p.setPen(Qt::black);
            metinCiz(hucre, kayma, metin);
            m_p.restore();
        }
    }

    // The lines of a cell's text that start within the part of the row drawn at `hucre`.
    void metinCiz(const QRectF &hucre, double kayma, const QString &metin)
    {
        const double w = hucre.width() - 2 * m_bosluk;
        // The text starts kayma above the slice, so the part of the row drawn on an earlier page
        // falls outside the clip.
        const QPointF baslangic(hucre.x() + m_bosluk, hucre.y() - kayma + m_bosluk);
        const auto icinde = [&](double satirUstu) {
            // A line belongs to the slice its top falls in. The slices touch end to end, so each
            // line is drawn on exactly one page, and the same half-pixel shift at both ends keeps
            // rounding from losing or doubling a line.
            const double y = m_bosluk + satirUstu;
            return y >= kayma - 0.5 && y < kayma + hucre.height() - 0.5;
        };
        // One-line texts skip QTextLayout. They sit at the row's top, so only the first slice
        // draws them.
        if (tekSatir(metin, w)) {
            if (icinde(0))
                m_p.drawText(QRectF(baslangic, QSizeF(w, m_satirAdimi)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             metin);
            return;
        }
        const auto yerlesim = satirlaraBol(metin, w);
        for (int i = 0; i < yerlesim->lineCount(); ++i) {
            const QTextLine satir = yerlesim->lineAt(i);
            if (icinde(satir.y()))
                satir.draw(&m_p, baslangic);
        }
    }

    bool tekSatir(const QString &metin, double w) const
    {
        return !metin.contains(u'\n') && !metin.contains(u'\r') && m_p.fontMetrics().horizontalAdvance(metin) <= w;
    }

    // The text wrapped to the width, its lines placed from y = 0; its line breaks kept.
    std::unique_ptr<QTextLayout> satirlaraBol(const QString &metin, double w) const
    {
        QString t = metin;
        // CRLF is replaced before lone CR and LF; otherwise it would yield an empty extra line.
        t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        t.replace(u'\n', QChar::LineSeparator).replace(u'\r', QChar::LineSeparator);
        auto yerlesim = std::make_unique<QTextLayout>(t, m_p.font(), m_p.device());
        yerlesim->setTextOption(m_secenek);
        yerlesim->beginLayout();
        double y = 0;
        for (QTextLine satir = yerlesim->createLine(); satir.isValid(); satir = yerlesim->createLine()) {
            satir.setLineWidth(qMax(1.0, w));
            satir.setPosition(QPointF(0, y));
            y += satir.height();
        }
        yerlesim->endLayout();
        return yerlesim;
    }

    void altBilgi(int sayfa, int sayfaSayisi)
    {
        m_p.setFont(m_govde);
        m_p.setPen(Qt::black);
        m_p.drawText(QRectF(0, m_alan.height() - m_altYukseklik, m_alan.width(), m_altYukseklik),
                     Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Sayfa %1 / %2").arg(sayfa).arg(sayfaSayisi));
    }

    double hucreYuksekligi(const QString &metin, double w)
    {
        const double icGenislik = w - 2 * m_bosluk;
        if (tekSatir(metin, icGenislik))
            return m_satirAdimi + 2 * m_bosluk;
        return qMax(m_satirAdimi, satirlaraBol(metin, icGenislik)->boundingRect().height()) + 2 * m_bosluk;
    }

    void baslikHucresi(const QRectF &r, const QString &metin, Qt::Alignment hiza)
    {
        if (r.width() <= 0)
            return;
        // The same gray as the th background of the HTML export.
        m_p.fillRect(r, QColor(228, 228, 228));
        m_p.setPen(m_kalem);
        m_p.drawRect(r);
        if (metin.isEmpty())
            return;
        m_p.save();
        const QRectF ic = r.adjusted(m_bosluk, m_bosluk, -m_bosluk, -m_bosluk);
        m_p.setClipRect(ic);
        QTextOption secenek = m_secenek;
        secenek.setAlignment(hiza | Qt::AlignTop);
        m_p.setPen(Qt::black);
        m_p.drawText(ic, metin, secenek);
        m_p.restore();
    }

    void basliklariCiz()
    {
        m_p.setFont(m_kalin);
        for (const BantAraligi &b : std::as_const(m_bantlar))
            baslikHucresi(QRectF(m_x[b.ilk], 0, m_x[b.son + 1] - m_x[b.ilk], m_bantYuksekligi), b.baslik, Qt::AlignHCenter);
        for (int s = 0; s < m_liste.sutunSayisi(); ++s)
            baslikHucresi(QRectF(m_x[s], m_bantYuksekligi, genislik(s), m_baslikYuksekligi), m_liste.sutunBasligi(s),
                          Qt::AlignLeft);
    }

    const ListeKaynagi &m_liste;
    QPainter &m_p;
    QRectF m_alan;
    double m_bosluk = 0;
    QPen m_kalem;
    QFont m_govde, m_kalin;
    QTextOption m_secenek;
    std::vector<double> m_x;
    QList<BantAraligi> m_bantlar;
    double m_satirAdimi = 0; // height of one line of text in the current font
    double m_bantYuksekligi = 0, m_baslikYuksekligi = 0, m_altYukseklik = 0, m_govdeYuksekligi = 0;
    std::vector<double> m_yukseklikler;
};

} // namespace

bool yatayGerekir(const ListeKaynagi &liste, const QPageLayout &duzen)
{
    QPageLayout dikey = duzen;
    dikey.setOrientation(QPageLayout::Portrait);
    // Screen pixels count 96 to the inch. 720 pixels are 7.5 inches, so they call for landscape on
    // any portrait page whose printable width is under that.
    return toplamGenislik(liste) / ekranDpi > dikey.paintRect(QPageLayout::Inch).width();
}

bool listeyiBas(const ListeKaynagi &liste, QPrinter *yazici, int *basilan)
{
    QPainter p;
    if (!p.begin(yazici))
        return false;
    Baski baski(liste, yazici, p);
    baski.olc();
    // A page range only counts when the dialog chose one; otherwise every page is drawn.
    const QPageRanges secili = yazici->printRange() == QPrinter::PageRange ? yazici->pageRanges() : QPageRanges();
    // The inner walk only counts pages. The outer walk draws the chosen pages, and returns 0 when
    // a new page could not be started.
    const bool ok = baski.sayfala(yazici, baski.sayfala(yazici, 0), secili, basilan) > 0;
    p.end();
    // The printer state is read after the painter ends, so an error raised while ending the job
    // also makes the result false.
    return ok && yazici->printerState() != QPrinter::Error;
}

} // namespace kvz
