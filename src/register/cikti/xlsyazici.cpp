#include "xlsyazici.h"

#include "bantlar.h"
#include "session/gorunum.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryFile>
#include <QTextLayout>
#include <QTextOption>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

// The workbook stream holds the globals (fonts, cell formats, the sheet directory and one
// shared-string table) followed by one substream per sheet. Every distinct text goes into
// the shared-string table once; cells name their string by index. The directory records
// the stream offset of each sheet, and that depends on the size of the string table, so
// the strings are first written to a temporary file in one pass over the list; the sheets
// then need only each cell's string index and each row's height.

namespace kvz {

namespace {

constexpr int kayitSiniri = 8224; // largest record body
constexpr int kovaBoyu = 8;       // strings per bucket of the string-table index
constexpr int kovaSiniri = 128;   // buckets in the string-table index

enum Kayit : quint16 {
    K_EOF = 0x000A,
    K_CALCCOUNT = 0x000C,
    K_CALCMODE = 0x000D,
    K_PRECISION = 0x000E,
    K_REFMODE = 0x000F,
    K_DELTA = 0x0010,
    K_ITERATION = 0x0011,
    K_PROTECT = 0x0012,
    K_PASSWORD = 0x0013,
    K_WINDOWPROTECT = 0x0019,
    K_SELECTION = 0x001D,
    K_DATEMODE = 0x0022,
    K_PRINTHEADERS = 0x002A,
    K_PRINTGRIDLINES = 0x002B,
    K_FONT = 0x0031,
    K_WINDOW1 = 0x003D,
    K_CONTINUE = 0x003C,
    K_BACKUP = 0x0040,
    K_CODEPAGE = 0x0042,
    K_DEFCOLWIDTH = 0x0055,
    K_SAVERECALC = 0x005F,
    K_WRITEACCESS = 0x005C,
    K_OBJPROTECT = 0x0063,
    K_COLINFO = 0x007D,
    K_GUTS = 0x0080,
    K_WSBOOL = 0x0081,
    K_GRIDSET = 0x0082,
    K_BOUNDSHEET = 0x0085,
    K_COUNTRY = 0x008C,
    K_HIDEOBJ = 0x008D,
    K_FNGROUPCOUNT = 0x009C,
    K_MMS = 0x00C1,
    K_BOOKBOOL = 0x00DA,
    K_XF = 0x00E0,
    K_INTERFACEHDR = 0x00E1,
    K_INTERFACEEND = 0x00E2,
    K_MERGEDCELLS = 0x00E5,
    K_SST = 0x00FC,
    K_LABELSST = 0x00FD,
    K_EXTSST = 0x00FF,
    K_TABID = 0x013D,
    K_USESELFS = 0x0160,
    K_DSF = 0x0161,
    K_PROT4REV = 0x01AF,
    K_REFRESHALL = 0x01B7,
    K_PROT4REVPASS = 0x01BC,
    K_DIMENSIONS = 0x0200,
    K_ROW = 0x0208,
    K_DEFAULTROWHEIGHT = 0x0225,
    K_WINDOW2 = 0x023E,
    K_STYLE = 0x0293,
    K_BOF = 0x0809,
};

constexpr quint16 xfHucre = 15;  // the default cell format
constexpr quint16 xfBaslik = 16; // bold, centred: bands and captions
constexpr quint16 xfSarili = 17;  // a cell shown on several lines, from the top of its row

constexpr quint16 satirBoyu = 255;     // height of one line of text, twips (Arial 10)
constexpr quint16 enYuksekSatir = 8190; // the tallest row the format allows, twips
constexpr quint32 bosHucre = 0xFFFFFFFF; // string index of an empty cell

// The text of a cell as far as a cell holds it: at most xlsHucreSiniri characters, and
// never the first half of a surrogate pair without its second.
QStringView hucreMetni(const QString &metin)
{
    QStringView s = QStringView(metin).left(xlsHucreSiniri);
    if (s.size() == xlsHucreSiniri && s.back().isHighSurrogate())
        s.chop(1);
    return s;
}

// The lines a reader shows a cell's text on in a column `px` screen pixels wide: each
// line break starts a line, and each line wraps to the width in the sheet's font (Arial
// 10 on a 96 dpi screen), measured as the list print measures its cells. The width is
// taken a little narrower than the column, so that a reader measuring its own way still
// finds room for every line. Without a GUI application there are no fonts to measure:
// only the line breaks count then.
class SatirOlcer {
public:
    SatirOlcer() : m_olc(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (!m_olc)
            return;
        m_ekran = QImage(1, 1, QImage::Format_RGB32);
        m_ekran.setDotsPerMeterX(3780); // 96 dpi
        m_ekran.setDotsPerMeterY(3780);
        m_yaziTipi = yaziTipi(QStringLiteral("Arial"), 10);
        m_olcu.emplace(m_yaziTipi, &m_ekran);
        m_secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    qsizetype satirlar(QStringView metin, int px) const
    {
        const double genislik = qMax(1.0, (px - 6) * 0.9);
        qsizetype n = 0;
        for (QStringView parca : metin.split(u'\n')) {
            if (parca.endsWith(u'\r'))
                parca.chop(1);
            n += m_olc ? satirSayisi(parca, genislik) : 1;
        }
        return n;
    }

private:
    qsizetype satirSayisi(QStringView parca, double genislik) const
    {
        if (parca.isEmpty() || m_olcu->horizontalAdvance(parca.toString()) <= genislik)
            return 1;
        QTextLayout yerlesim(parca.toString(), m_yaziTipi, &m_ekran);
        yerlesim.setTextOption(m_secenek);
        yerlesim.beginLayout();
        qsizetype n = 0;
        for (QTextLine satir = yerlesim.createLine(); satir.isValid(); satir = yerlesim.createLine()) {
            satir.setLineWidth(genislik);
            ++n;
        }
        yerlesim.endLayout();
        return qMax<qsizetype>(1, n);
    }

    bool m_olc;
    QImage m_ekran;
    QFont m_yaziTipi;
    std::optional<QFontMetricsF> m_olcu;
    QTextOption m_secenek;
};

// A record body, little-endian.
class Govde {
public:
    Govde &u8(quint8 v)
    {
        m_b.append(char(v));
        return *this;
    }
    Govde &u16(quint16 v) { return u8(quint8(v)).u8(quint8(v >> 8)); }
    Govde &u32(quint32 v) { return u16(quint16(v)).u16(quint16(v >> 16)); }
    Govde &f64(double d)
    {
        quint64 v;
        std::memcpy(&v, &d, sizeof v);
        return u32(quint32(v)).u32(quint32(v >> 32));
    }
    Govde &sifir(int n)
    {
        m_b.append(n, '\0');
        return *this;
    }
    // Characters without the count: one byte each when all fit, else UTF-16LE.
    Govde &karakterler(QStringView s, bool tekBayt)
    {
        for (QChar c : s) {
            if (tekBayt)
                u8(quint8(c.unicode()));
            else
                u16(c.unicode());
        }
        return *this;
    }
    // Text with a one-byte (kisa) or two-byte count and the encoding flag.
    Govde &metin(const QString &s, bool kisa)
    {
        const bool tek = tekBaytlik(s);
        if (kisa)
            u8(quint8(s.size()));
        else
            u16(quint16(s.size()));
        return u8(tek ? 0 : 1).karakterler(s, tek);
    }
    const QByteArray &bayt() const { return m_b; }
    qsizetype boyut() const { return m_b.size(); }
    void temizle() { m_b.clear(); }

    static bool tekBaytlik(QStringView s)
    {
        for (QChar c : s)
            if (c.unicode() > 0xFF)
                return false;
        return true;
    }

private:
    QByteArray m_b;
};

// Where records go. The base class only counts, which gives the size of a part before
// it is written.
class Akis {
public:
    virtual ~Akis() = default;
    bool yaz(const char *p, qint64 n)
    {
        m_konum += n;
        return yazIc(p, n);
    }
    bool kayit(quint16 tur, const QByteArray &govde)
    {
        Q_ASSERT(govde.size() <= kayitSiniri);
        const char bas[4] = {char(tur & 0xFF), char(tur >> 8), char(govde.size() & 0xFF), char(govde.size() >> 8)};
        return yaz(bas, 4) && yaz(govde.constData(), govde.size());
    }
    bool kayit(quint16 tur, const Govde &g) { return kayit(tur, g.bayt()); }
    bool kayit(quint16 tur) { return kayit(tur, QByteArray()); }
    qint64 konum() const { return m_konum; }

protected:
    virtual bool yazIc(const char *, qint64) { return true; }

private:
    qint64 m_konum = 0;
};

class DosyaAkisi final : public Akis {
public:
    explicit DosyaAkisi(QIODevice *d) : m_d(d) {}

protected:
    bool yazIc(const char *p, qint64 n) override { return m_d->write(p, n) == n; }

private:
    QIODevice *m_d;
};

class GsfAkisi final : public Akis {
public:
    explicit GsfAkisi(GsfOutput *o) : m_o(o) {}

protected:
    bool yazIc(const char *p, qint64 n) override
    {
        return gsf_output_write(m_o, size_t(n), reinterpret_cast<const guint8 *>(p));
    }

private:
    GsfOutput *m_o;
};

// The shared-string table as SST and CONTINUE records. A string's count and flag never
// split; its characters may, and the continuing record then starts with the flag again.
class DizgiTablosu {
public:
    explicit DizgiTablosu(Akis &akis) : m_akis(akis) { m_kayit.sifir(8); }

    quint32 sayi() const { return m_sayi; }

    // Adds one text, already cut to what a cell holds.
    bool ekle(QStringView s)
    {
        const bool tek = Govde::tekBaytlik(s);
        const int karBoyu = tek ? 1 : 2;
        if (kalan() < 3 + (s.isEmpty() ? 0 : karBoyu) && !kayitYaz())
            return false;
        if (m_sayi % kovaBoyu == 0)
            m_kovalar.push_back({m_kayitBasi + 4 + m_kayit.boyut(), quint16(4 + m_kayit.boyut())});
        ++m_sayi;
        m_kayit.u16(quint16(s.size())).u8(tek ? 0 : 1);
        qsizetype i = 0;
        while (i < s.size()) {
            qsizetype k = qMin<qsizetype>(kalan() / karBoyu, s.size() - i);
            // A surrogate pair stays in one record.
            if (k > 0 && i + k < s.size() && s.at(i + k - 1).isHighSurrogate())
                --k;
            if (k == 0) {
                if (!kayitYaz())
                    return false;
                m_kayit.u8(tek ? 0 : 1);
                continue;
            }
            m_kayit.karakterler(s.mid(i, k), tek);
            i += k;
        }
        return true;
    }

    bool bitir() { return kayitYaz(); }

    // The string-table index: every dsst-th string's stream position (relative to the
    // start of the table) and its offset in its record.
    struct Kova {
        qint64 konum;
        quint16 kayitIci;
    };
    quint16 dsst() const
    {
        const quint32 kovaSayisi = (m_sayi + kovaBoyu - 1) / kovaBoyu;
        return quint16(kovaBoyu * qMax<quint32>(1, (kovaSayisi + kovaSiniri - 1) / kovaSiniri));
    }
    std::vector<Kova> kovalar() const
    {
        std::vector<Kova> k;
        const size_t adim = dsst() / kovaBoyu;
        for (size_t i = 0; i < m_kovalar.size(); i += adim)
            k.push_back(m_kovalar[i]);
        return k;
    }

private:
    int kalan() const { return kayitSiniri - int(m_kayit.boyut()); }
    bool kayitYaz()
    {
        const quint16 tur = m_ilk ? K_SST : K_CONTINUE;
        m_ilk = false;
        m_kayitBasi += 4 + m_kayit.boyut();
        const bool ok = m_akis.kayit(tur, m_kayit);
        m_kayit.temizle();
        return ok;
    }

    Akis &m_akis;
    Govde m_kayit;
    bool m_ilk = true;
    qint64 m_kayitBasi = 0;
    quint32 m_sayi = 0;
    std::vector<Kova> m_kovalar;
};

// Gives each distinct text one string of the table. The texts are not kept (a long list
// would be held twice): the index keeps each string's hash and the place where its text
// was first met, a list cell or a band or caption, and reads that place again when a
// hash matches.
class DizgiDizini {
public:
    DizgiDizini(DizgiTablosu &tablo, const ListeKaynagi &liste, int sutunSayisi, size_t hucreSayisi)
        : m_tablo(tablo), m_liste(liste), m_sutunSayisi(sutunSayisi), m_hucreSayisi(hucreSayisi),
          m_girdiler(1024, Girdi{0, bos})
    {
    }

    // The string of a band or caption text.
    bool baslik(const QString &metin, qint64 &no)
    {
        m_basliklar.push_back(metin);
        quint32 n = 0;
        const bool ok = bul(hucreMetni(metin), m_hucreSayisi + size_t(m_basliklar.size()) - 1, n);
        no = n;
        return ok;
    }

    // The string of list cell i (cells counted row by row).
    bool hucre(size_t i, QStringView metin, quint32 &no) { return bul(metin, i, no); }

private:
    struct Girdi {
        quint32 ozet; // low half of the text's hash
        quint32 no;   // its string
    };
    static constexpr quint32 bos = bosHucre;

    QString metin(quint32 no) const
    {
        const size_t yer = m_yerler[no];
        if (yer < m_hucreSayisi)
            return m_liste.hucre(qsizetype(yer / size_t(m_sutunSayisi)), int(yer % size_t(m_sutunSayisi)));
        return m_basliklar.at(qsizetype(yer - m_hucreSayisi));
    }

    bool bul(QStringView s, size_t yer, quint32 &no)
    {
        if ((m_yerler.size() + 1) * 4 > m_girdiler.size() * 3)
            buyut();
        const quint32 ozet = quint32(qHash(s, 0));
        const size_t maske = m_girdiler.size() - 1;
        for (size_t i = ozet & maske;; i = (i + 1) & maske) {
            Girdi &g = m_girdiler[i];
            if (g.no == bos) {
                no = m_tablo.sayi();
                g = Girdi{ozet, no};
                m_yerler.push_back(yer);
                return m_tablo.ekle(s);
            }
            if (g.ozet == ozet && hucreMetni(metin(g.no)) == s) {
                no = g.no;
                return true;
            }
        }
    }

    void buyut()
    {
        std::vector<Girdi> eski(m_girdiler.size() * 2, Girdi{0, bos});
        eski.swap(m_girdiler);
        const size_t maske = m_girdiler.size() - 1;
        for (const Girdi &g : eski) {
            if (g.no == bos)
                continue;
            size_t i = g.ozet & maske;
            while (m_girdiler[i].no != bos)
                i = (i + 1) & maske;
            m_girdiler[i] = g;
        }
    }

    DizgiTablosu &m_tablo;
    const ListeKaynagi &m_liste;
    int m_sutunSayisi;
    size_t m_hucreSayisi;
    std::vector<Girdi> m_girdiler; // open addressing, at most three quarters full
    std::vector<size_t> m_yerler;  // per string: where its text was first met
    QStringList m_basliklar;
};

// What the sheets need once the strings are in the table.
struct Duzen {
    int sutunSayisi = 0;
    qsizetype satirSayisi = 0;
    int sayfaSayisi = 1;
    std::vector<int> genislikler;    // column widths in 1/256 of a character
    QList<BantAraligi> bantlar;
    std::vector<qint64> bantDizgisi;  // string index of each band, -1 when empty
    std::vector<qint64> baslikDizgisi; // string index of each caption, -1 when empty
    std::vector<quint32> dizgiNo;     // per list cell: its string index, bosHucre when empty
    std::vector<bool> sarili;         // per list cell: shown on more than one line
    std::vector<quint16> yukseklik;   // per list row: its height in twips

    qsizetype ilkSatir(int sayfa) const { return qsizetype(sayfa) * xlsSayfaVeriSatiri; }
    qsizetype sonSatir(int sayfa) const { return qMin(satirSayisi, ilkSatir(sayfa) + xlsSayfaVeriSatiri); }
};

QString sayfaAdi(int sayfa)
{
    return QStringLiteral("Sayfa%1").arg(sayfa + 1);
}

Govde bof(quint16 tur)
{
    Govde g;
    g.u16(0x0600).u16(tur).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x00000006);
    return g;
}

Govde tek16(quint16 v)
{
    return Govde().u16(v);
}

Govde yaziTipiKaydi(bool kalin)
{
    Govde g;
    g.u16(200).u16(0).u16(0x7FFF).u16(kalin ? 700 : 400).u16(0).u8(0).u8(0).u8(0xA2).u8(0);
    g.metin(QStringLiteral("Arial"), true);
    return g;
}

// A cell format: style formats (stil) have no parent; cell formats inherit from format 0.
Govde xfKaydi(quint16 yaziTipi, bool stil, quint8 hizalama, quint8 kullanilan)
{
    Govde g;
    g.u16(yaziTipi).u16(0).u16(stil ? 0xFFF5 : 0x0001).u8(hizalama).u8(0).u8(0).u8(kullanilan);
    g.u32(0).u32(0).u16(0x20C0);
    return g;
}

// Globals up to the string table; offsets holds the stream offset of each sheet.
bool globalleriYaz(Akis &a, const Duzen &d, const std::vector<qint64> &sayfaKonumlari)
{
    bool ok = a.kayit(K_BOF, bof(0x0005));
    ok = ok && a.kayit(K_INTERFACEHDR, tek16(0x04B0));
    ok = ok && a.kayit(K_MMS, tek16(0));
    ok = ok && a.kayit(K_INTERFACEEND);
    {
        Govde g;
        g.metin(QStringLiteral("KALVERA"), false);
        while (g.boyut() < 112)
            g.u8(0x20);
        ok = ok && a.kayit(K_WRITEACCESS, g);
    }
    ok = ok && a.kayit(K_CODEPAGE, tek16(0x04B0));
    ok = ok && a.kayit(K_DSF, tek16(0));
    for (int ilk = 0; ok && ilk < d.sayfaSayisi; ilk += kayitSiniri / 2) {
        Govde g;
        for (int s = ilk; s < qMin(d.sayfaSayisi, ilk + kayitSiniri / 2); ++s)
            g.u16(quint16(s + 1));
        ok = a.kayit(ilk == 0 ? K_TABID : K_CONTINUE, g);
    }
    ok = ok && a.kayit(K_FNGROUPCOUNT, tek16(14));
    ok = ok && a.kayit(K_WINDOWPROTECT, tek16(0));
    ok = ok && a.kayit(K_PROTECT, tek16(0));
    ok = ok && a.kayit(K_OBJPROTECT, tek16(0));
    ok = ok && a.kayit(K_PASSWORD, tek16(0));
    ok = ok && a.kayit(K_PROT4REV, tek16(0));
    ok = ok && a.kayit(K_PROT4REVPASS, tek16(0));
    ok = ok && a.kayit(K_BACKUP, tek16(0));
    ok = ok && a.kayit(K_HIDEOBJ, tek16(0));
    ok = ok && a.kayit(K_WINDOW1, Govde().u16(0x01E0).u16(0x005A).u16(0x3FCF).u16(0x2A4E).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    ok = ok && a.kayit(K_DATEMODE, tek16(0));
    ok = ok && a.kayit(K_PRECISION, tek16(1));
    ok = ok && a.kayit(K_REFRESHALL, tek16(0));
    ok = ok && a.kayit(K_BOOKBOOL, tek16(0));
    // Fonts 0 to 3 plain; number 4 is never used, so the fifth record is font 5, bold.
    for (int i = 0; i < 4; ++i)
        ok = ok && a.kayit(K_FONT, yaziTipiKaydi(false));
    ok = ok && a.kayit(K_FONT, yaziTipiKaydi(true));
    // The fifteen style formats every workbook has, then the cell formats.
    ok = ok && a.kayit(K_XF, xfKaydi(0, true, 0x20, 0x00));
    for (int i = 1; i < 15; ++i)
        ok = ok && a.kayit(K_XF, xfKaydi(i <= 2 ? 1 : i <= 4 ? 2 : 0, true, 0x20, 0xF4));
    ok = ok && a.kayit(K_XF, xfKaydi(0, false, 0x20, 0x00));
    ok = ok && a.kayit(K_XF, xfKaydi(5, false, 0x22, 0x18));
    ok = ok && a.kayit(K_XF, xfKaydi(0, false, 0x08, 0x10)); // wrapped, top
    ok = ok && a.kayit(K_STYLE, Govde().u16(0x8000).u8(0).u8(0xFF));
    ok = ok && a.kayit(K_USESELFS, tek16(1));
    for (int s = 0; ok && s < d.sayfaSayisi; ++s) {
        Govde g;
        g.u32(quint32(sayfaKonumlari[s])).u8(0).u8(0).metin(sayfaAdi(s), true);
        ok = a.kayit(K_BOUNDSHEET, g);
    }
    ok = ok && a.kayit(K_COUNTRY, Govde().u16(90).u16(90));
    return ok;
}

Govde labelSst(quint32 satir, int sutun, quint16 xf, quint32 dizgi)
{
    return Govde().u16(quint16(satir)).u16(quint16(sutun)).u16(xf).u32(dizgi);
}

// A row of the given height; a height other than one line is marked as set, so that
// readers keep it instead of fitting the row to its first line.
Govde satirKaydi(quint32 satir, int sutunSayisi, quint16 yukseklik = satirBoyu)
{
    const quint32 bayraklar = 0x000F0100 | (yukseklik != satirBoyu ? 0x40 : 0);
    return Govde().u16(quint16(satir)).u16(0).u16(quint16(sutunSayisi)).u16(yukseklik).u16(0).u16(0).u32(bayraklar);
}

// One sheet: the band and caption rows, then its part of the list.
bool sayfaYaz(Akis &a, const Duzen &d, int sayfa)
{
    const qsizetype ilk = d.ilkSatir(sayfa), son = d.sonSatir(sayfa);
    const int n = d.sutunSayisi;
    bool ok = a.kayit(K_BOF, bof(0x0010));
    ok = ok && a.kayit(K_CALCMODE, tek16(1));
    ok = ok && a.kayit(K_CALCCOUNT, tek16(100));
    ok = ok && a.kayit(K_REFMODE, tek16(1));
    ok = ok && a.kayit(K_ITERATION, tek16(0));
    ok = ok && a.kayit(K_DELTA, Govde().f64(0.001));
    ok = ok && a.kayit(K_SAVERECALC, tek16(1));
    ok = ok && a.kayit(K_PRINTHEADERS, tek16(0));
    ok = ok && a.kayit(K_PRINTGRIDLINES, tek16(0));
    ok = ok && a.kayit(K_GRIDSET, tek16(1));
    ok = ok && a.kayit(K_GUTS, Govde().u16(0).u16(0).u16(0).u16(0));
    ok = ok && a.kayit(K_DEFAULTROWHEIGHT, Govde().u16(0).u16(0x00FF));
    ok = ok && a.kayit(K_WSBOOL, tek16(0x04C1));
    ok = ok && a.kayit(K_DEFCOLWIDTH, tek16(8));
    for (int s = 0; ok && s < n; ++s)
        ok = a.kayit(K_COLINFO, Govde().u16(quint16(s)).u16(quint16(s)).u16(quint16(d.genislikler[s])).u16(xfHucre).u16(0).u16(0));
    const quint32 satirlar = quint32(2 + (son - ilk));
    ok = ok && a.kayit(K_DIMENSIONS, Govde().u32(0).u32(satirlar).u16(0).u16(quint16(n)).u16(0));

    if (n > 0) {
        ok = ok && a.kayit(K_ROW, satirKaydi(0, n));
        for (qsizetype b = 0; ok && b < d.bantlar.size(); ++b)
            if (d.bantDizgisi[b] >= 0)
                ok = a.kayit(K_LABELSST, labelSst(0, d.bantlar[b].ilk, xfBaslik, quint32(d.bantDizgisi[b])));
        ok = ok && a.kayit(K_ROW, satirKaydi(1, n));
        for (int s = 0; ok && s < n; ++s)
            if (d.baslikDizgisi[s] >= 0)
                ok = a.kayit(K_LABELSST, labelSst(1, s, xfBaslik, quint32(d.baslikDizgisi[s])));
    }
    for (qsizetype r = ilk; ok && r < son; ++r) {
        const size_t bas = size_t(r) * size_t(n);
        bool bos = true;
        for (int s = 0; s < n && bos; ++s)
            bos = d.dizgiNo[bas + s] == bosHucre;
        if (bos)
            continue;
        const quint32 satir = quint32(2 + (r - ilk));
        ok = a.kayit(K_ROW, satirKaydi(satir, n, d.yukseklik[size_t(r)]));
        for (int s = 0; ok && s < n; ++s)
            if (d.dizgiNo[bas + s] != bosHucre)
                ok = a.kayit(K_LABELSST, labelSst(satir, s, d.sarili[bas + s] ? xfSarili : xfHucre, d.dizgiNo[bas + s]));
    }

    ok = ok && a.kayit(K_WINDOW2, Govde().u16(sayfa == 0 ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0));
    ok = ok && a.kayit(K_SELECTION, Govde().u8(3).u16(0).u16(0).u16(0).u16(1).u16(0).u16(0).u8(0).u8(0));
    // Merged band cells, at most 1026 ranges to a record.
    QList<BantAraligi> birlesik;
    for (const BantAraligi &b : d.bantlar)
        if (b.genislik() > 1)
            birlesik << b;
    for (qsizetype i = 0; ok && i < birlesik.size(); i += 1026) {
        const qsizetype k = qMin<qsizetype>(1026, birlesik.size() - i);
        Govde g;
        g.u16(quint16(k));
        for (qsizetype j = i; j < i + k; ++j)
            g.u16(0).u16(0).u16(quint16(birlesik[j].ilk)).u16(quint16(birlesik[j].son));
        ok = a.kayit(K_MERGEDCELLS, g);
    }
    return ok && a.kayit(K_EOF);
}

bool kopyala(QIODevice &kaynak, Akis &hedef)
{
    if (!kaynak.seek(0))
        return false;
    QByteArray parca(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = kaynak.read(parca.data(), parca.size());
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!hedef.yaz(parca.constData(), n))
            return false;
    }
}

void hataVer(QString *hata, const QString &metin)
{
    if (hata)
        *hata = metin;
}

QString gsfHatasi(const GError *e, const QString &yedek)
{
    return e && e->message ? QString::fromUtf8(e->message) : yedek;
}

} // namespace

bool xlsYaz(const ListeKaynagi &liste, const QString &yol, QString *hata)
{
    Duzen d;
    d.sutunSayisi = liste.sutunSayisi();
    d.satirSayisi = qMax<qsizetype>(0, liste.satirSayisi());
    if (d.sutunSayisi > xlsSutunSiniri) {
        hataVer(hata, QStringLiteral("Bir sayfaya en çok %1 sütun sığar.").arg(xlsSutunSiniri));
        return false;
    }
    d.sayfaSayisi = int(qMax<qsizetype>(1, (d.satirSayisi + xlsSayfaVeriSatiri - 1) / xlsSayfaVeriSatiri));
    for (int s = 0; s < d.sutunSayisi; ++s) {
        // Screen pixels to 1/256 of the width of a digit (seven pixels in the default font).
        const int px = qBound(8, liste.sutunGenisligi(s), 1785);
        d.genislikler.push_back(px * 256 / 7);
    }
    d.bantlar = bantAraliklari(liste);

    // The strings: bands and captions once, then every non-empty list cell row by row.
    QTemporaryFile gecici;
    if (!gecici.open()) {
        hataVer(hata, gecici.errorString());
        return false;
    }
    DosyaAkisi dizgiAkisi(&gecici);
    DizgiTablosu tablo(dizgiAkisi);
    const size_t hucreSayisi = size_t(d.satirSayisi) * size_t(d.sutunSayisi);
    DizgiDizini dizin(tablo, liste, d.sutunSayisi, hucreSayisi);
    bool ok = true;
    quint32 baslikBagi = 0; // band and caption cells of one sheet
    auto baslikEkle = [&](const QString &metin, std::vector<qint64> &hedef) {
        qint64 no = -1;
        if (!metin.isEmpty()) {
            ok = ok && dizin.baslik(metin, no);
            ++baslikBagi;
        }
        hedef.push_back(no);
    };
    for (const BantAraligi &b : std::as_const(d.bantlar))
        baslikEkle(b.baslik, d.bantDizgisi);
    for (int s = 0; s < d.sutunSayisi; ++s)
        baslikEkle(liste.sutunBasligi(s), d.baslikDizgisi);
    quint64 hucreBagi = 0;
    d.dizgiNo.assign(hucreSayisi, bosHucre);
    d.sarili.assign(hucreSayisi, false);
    d.yukseklik.assign(size_t(d.satirSayisi), satirBoyu);
    const SatirOlcer olcer;
    // Per string, the lines it took at the last width it was measured at (width << 16 |
    // lines, 0 when not measured): a text met again in a column of that width is not laid
    // out again. Rows taller than 32 lines are cut anyway, so the count is kept up to 0xFFFF.
    std::vector<quint32> olculer;
    for (qsizetype r = 0; ok && r < d.satirSayisi; ++r) {
        qsizetype satirlar = 1;
        for (int s = 0; ok && s < d.sutunSayisi; ++s) {
            const QString h = liste.hucre(r, s);
            if (h.isEmpty())
                continue;
            const size_t i = size_t(r) * size_t(d.sutunSayisi) + size_t(s);
            const QStringView metin = hucreMetni(h);
            ok = dizin.hucre(i, metin, d.dizgiNo[i]);
            if (!ok)
                break;
            ++hucreBagi;
            const quint32 px = quint32(qBound(8, liste.sutunGenisligi(s), 1785));
            const quint32 no = d.dizgiNo[i];
            if (no >= olculer.size())
                olculer.resize(qMax<size_t>(size_t(no) + 1, olculer.size() * 2), 0);
            qsizetype hucreSatiri;
            if (olculer[no] >> 16 == px) {
                hucreSatiri = olculer[no] & 0xFFFF;
            } else {
                hucreSatiri = olcer.satirlar(metin, int(px));
                olculer[no] = px << 16 | quint32(qMin<qsizetype>(hucreSatiri, 0xFFFF));
            }
            d.sarili[i] = hucreSatiri > 1;
            satirlar = qMax(satirlar, hucreSatiri);
        }
        // The row is as tall as its cell with the most lines.
        d.yukseklik[size_t(r)] = quint16(qMin<qsizetype>(enYuksekSatir, satirlar * satirBoyu));
    }
    ok = ok && tablo.bitir();
    // The counts at the head of the table: references from all cells, then the strings.
    const quint64 toplam = quint64(baslikBagi) * quint64(d.sayfaSayisi) + hucreBagi;
    ok = ok && gecici.seek(4) && gecici.write(Govde().u32(quint32(qMin<quint64>(toplam, 0xFFFFFFFF))).u32(tablo.sayi()).bayt()) == 8
         && gecici.flush();
    if (!ok) {
        hataVer(hata, gecici.errorString());
        return false;
    }
    const qint64 tabloBoyu = gecici.size();

    // Sizes first, then the offsets of the sheets.
    std::vector<qint64> konumlar(size_t(d.sayfaSayisi), 0);
    Akis sayac;
    globalleriYaz(sayac, d, konumlar);
    const qint64 tabloBasi = sayac.konum();
    const std::vector<DizgiTablosu::Kova> kovalar = tablo.kovalar();
    qint64 konum = tabloBasi + tabloBoyu + 4 + 2 + 8 * qint64(kovalar.size()) + 4;
    for (int s = 0; s < d.sayfaSayisi; ++s) {
        konumlar[size_t(s)] = konum;
        Akis sayfa;
        sayfaYaz(sayfa, d, s);
        konum += sayfa.konum();
    }
    if (konum > 0xFFFFFFFFLL) {
        hataVer(hata, QStringLiteral("Liste tek bir dosyaya sığmayacak kadar büyük."));
        return false;
    }

    static std::once_flag gsfHazir;
    std::call_once(gsfHazir, [] { gsf_init(); });
    GError *e = nullptr;
    GsfOutput *dosya = gsf_output_stdio_new(QFile::encodeName(yol).constData(), &e);
    if (!dosya) {
        hataVer(hata, gsfHatasi(e, yol));
        if (e)
            g_error_free(e);
        return false;
    }
    GsfOutfile *ole = gsf_outfile_msole_new(dosya);
    GsfOutput *kitap = gsf_outfile_new_child(ole, "Workbook", FALSE);
    GsfAkisi akis(kitap);
    ok = globalleriYaz(akis, d, konumlar);
    ok = ok && kopyala(gecici, akis);
    {
        Govde g;
        g.u16(tablo.dsst());
        for (const DizgiTablosu::Kova &k : kovalar)
            g.u32(quint32(tabloBasi + k.konum)).u16(k.kayitIci).u16(0);
        ok = ok && akis.kayit(K_EXTSST, g);
    }
    ok = ok && akis.kayit(K_EOF);
    for (int s = 0; ok && s < d.sayfaSayisi; ++s) {
        Q_ASSERT(akis.konum() == konumlar[size_t(s)]);
        ok = sayfaYaz(akis, d, s);
    }
    if (!ok) {
        hataVer(hata, gsfHatasi(gsf_output_error(kitap), QStringLiteral("Dosyaya yazılamadı.")));
        // An output in error is not renamed over the chosen file when it closes.
        gsf_output_set_error(dosya, 0, "yarım kaldı");
    }
    ok = gsf_output_close(kitap) && ok;
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    if (ok && !gsf_output_is_closed(dosya))
        ok = gsf_output_close(dosya);
    if (!ok && hata && hata->isEmpty())
        *hata = gsfHatasi(gsf_output_error(dosya), QStringLiteral("Dosyaya yazılamadı."));
    g_object_unref(kitap);
    g_object_unref(ole);
    g_object_unref(dosya);
    return ok;
}

} // namespace kvz
