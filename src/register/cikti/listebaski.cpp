#include "listebaski.h"

#include "bantlar.h"
#include "session/gorunum.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>

#include <vector>

namespace kvz {

namespace {

// Column widths come in screen pixels.
constexpr double ekranDpi = 96.0;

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
        m_bosluk = dpi * 0.03;
        m_kalem = QPen(Qt::black, qMax(1.0, dpi / 200.0));
        m_govde = yaziTipi(QStringLiteral("Arial"), 8);
        m_kalin = yaziTipi(QStringLiteral("Arial"), 8, true);
        m_secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

        const double olcek = dpi / ekranDpi;
        const double toplam = toplamGenislik(liste) * olcek;
        const double daralt = toplam > m_alan.width() ? m_alan.width() / toplam : 1.0;
        double x = 0;
        for (int s = 0; s < liste.sutunSayisi(); ++s) {
            m_x.push_back(x);
            x += qMax(0, liste.sutunGenisligi(s)) * olcek * daralt;
        }
        m_x.push_back(x);
        m_bantlar = bantAraliklari(liste);

        m_p.setFont(m_kalin);
        m_bantYuksekligi = 0;
        for (const BantAraligi &b : std::as_const(m_bantlar))
            m_bantYuksekligi = qMax(m_bantYuksekligi, hucreYuksekligi(b.baslik, m_x[b.son + 1] - m_x[b.ilk]));
        m_baslikYuksekligi = 0;
        for (int s = 0; s < liste.sutunSayisi(); ++s)
            m_baslikYuksekligi = qMax(m_baslikYuksekligi, hucreYuksekligi(liste.sutunBasligi(s), genislik(s)));
        m_p.setFont(m_govde);
        m_altYukseklik = m_p.fontMetrics().height() + 4 * m_bosluk;
        m_govdeYuksekligi = qMax(1.0, m_alan.height() - m_bantYuksekligi - m_baslikYuksekligi - m_altYukseklik);
    }

    // Heights of the rows and the first row of each page.
    void yerlestir()
    {
        const qsizetype n = m_liste.satirSayisi();
        m_yukseklikler.resize(size_t(n));
        m_sayfaBaslari = {0};
        double y = 0;
        for (qsizetype r = 0; r < n; ++r) {
            double h = 0;
            for (int s = 0; s < m_liste.sutunSayisi(); ++s)
                h = qMax(h, hucreYuksekligi(m_liste.hucre(r, s), genislik(s)));
            // A row taller than a whole page is cut at the page's end.
            h = qMin(h, m_govdeYuksekligi);
            m_yukseklikler[size_t(r)] = h;
            if (y > 0 && y + h > m_govdeYuksekligi) {
                m_sayfaBaslari.push_back(r);
                y = 0;
            }
            y += h;
        }
    }

    bool ciz(QPrinter *yazici)
    {
        const int sayfaSayisi = int(m_sayfaBaslari.size());
        for (int sayfa = 0; sayfa < sayfaSayisi; ++sayfa) {
            if (sayfa > 0 && !yazici->newPage())
                return false;
            double y = basliklariCiz();
            const qsizetype son = sayfa + 1 < sayfaSayisi ? m_sayfaBaslari[size_t(sayfa) + 1] : m_liste.satirSayisi();
            m_p.setFont(m_govde);
            for (qsizetype r = m_sayfaBaslari[size_t(sayfa)]; r < son; ++r) {
                const double h = m_yukseklikler[size_t(r)];
                for (int s = 0; s < m_liste.sutunSayisi(); ++s)
                    hucreCiz(QRectF(m_x[s], y, genislik(s), h), m_liste.hucre(r, s), Qt::AlignLeft, false);
                y += h;
            }
            m_p.setPen(Qt::black);
            m_p.drawText(QRectF(0, m_alan.height() - m_altYukseklik, m_alan.width(), m_altYukseklik),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Sayfa %1 / %2").arg(sayfa + 1).arg(sayfaSayisi));
        }
        return true;
    }

private:
    double genislik(int s) const { return m_x[s + 1] - m_x[s]; }

    double hucreYuksekligi(const QString &metin, double w)
    {
        const double icGenislik = qMax(1.0, w - 2 * m_bosluk);
        const QFontMetricsF fm = m_p.fontMetrics();
        if (!metin.contains(u'\n') && fm.horizontalAdvance(metin) <= icGenislik)
            return fm.height() + 2 * m_bosluk;
        const QRectF r = m_p.boundingRect(QRectF(0, 0, icGenislik, 1e9), metin, m_secenek);
        return qMax(fm.height(), r.height()) + 2 * m_bosluk;
    }

    void hucreCiz(const QRectF &r, const QString &metin, Qt::Alignment hiza, bool baslik)
    {
        if (r.width() <= 0)
            return;
        if (baslik)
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

    double basliklariCiz()
    {
        m_p.setFont(m_kalin);
        for (const BantAraligi &b : std::as_const(m_bantlar))
            hucreCiz(QRectF(m_x[b.ilk], 0, m_x[b.son + 1] - m_x[b.ilk], m_bantYuksekligi), b.baslik, Qt::AlignHCenter,
                     true);
        for (int s = 0; s < m_liste.sutunSayisi(); ++s)
            hucreCiz(QRectF(m_x[s], m_bantYuksekligi, genislik(s), m_baslikYuksekligi), m_liste.sutunBasligi(s),
                     Qt::AlignLeft, true);
        return m_bantYuksekligi + m_baslikYuksekligi;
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
    double m_bantYuksekligi = 0, m_baslikYuksekligi = 0, m_altYukseklik = 0, m_govdeYuksekligi = 0;
    std::vector<double> m_yukseklikler;
    std::vector<qsizetype> m_sayfaBaslari;
};

} // namespace

bool yatayGerekir(const ListeKaynagi &liste, const QPageLayout &duzen)
{
    QPageLayout dikey = duzen;
    dikey.setOrientation(QPageLayout::Portrait);
    return toplamGenislik(liste) / ekranDpi > dikey.paintRect(QPageLayout::Inch).width();
}

bool listeyiBas(const ListeKaynagi &liste, QPrinter *yazici)
{
    QPainter p;
    if (!p.begin(yazici))
        return false;
    Baski baski(liste, yazici, p);
    baski.yerlestir();
    const bool ok = baski.ciz(yazici);
    p.end();
    return ok && yazici->printerState() != QPrinter::Error;
}

} // namespace kvz
