// Drawing side of the writer: colours, dash patterns and shapes; fonts, text, cells and
// the watermark; links and bookmarks.

#include "pdf/zoqpdf.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kvz {

using pdf::sayi;
using pdf::tamSayi;

namespace {
const QString satirSonu = QStringLiteral("\r\n");
constexpr int enCokBaglanti = 1000; // links per page, and pages that may hold links
} // namespace

// ---------------------------------------------------------------- colours

void zoqPDF::PDFHtmlColorToRgb(const QString &metin, int rgb[3])
{
    // Pads the text on the left with zeros and keeps its last six characters, then reads three hex
    // pairs. For example, "#FF8000" becomes "000000#FF8000", then "FF8000", which gives 255, 128
    // and 0.
    const QString alti = (QStringLiteral("000000") + metin).right(6);
    for (int i = 0; i < 3; ++i)
        rgb[i] = alti.mid(2 * i, 2).toInt(nullptr, 16);
}

void zoqPDF::PDFLongColorToRgb(double sayi, int rgb[3])
{
    // The value is floored and clamped to 0..0xFFFFFF before it is unpacked, so a negative number
    // gives black and anything above 0xFFFFFF gives white.
    const double sinirli = std::clamp(std::floor(sayi), 0.0, double(0xFFFFFF));
    const long n = long(sinirli);
    // The low byte is red and the high byte is blue. For example, 0x0080FF (33023) gives rgb[2] =
    // 0, rgb[1] = 33023 / 256 = 128 and rgb[0] = 255, which is red 255, green 128 and blue 0.
    rgb[2] = int(n / 65536);
    rgb[1] = int((n % 65536) / 256);
    rgb[0] = int(n % 256);
}

// Each channel is divided by 255 and written with three decimals. TEXT and BORDER end in " rg",
// which sets the fill colour used for text and filled areas. LINE ends in " RG", which sets the
// stroke colour. Any other kind gives an empty array, and callers then emit nothing. For example,
// {255, 128, 0} as TEXT gives about "1 0.502 0 rg".
QByteArray zoqPDF::PDFColorOperator(const int rgb[3], const QString &tur)
{
    QByteArray son;
    if (tur == QLatin1String("TEXT") || tur == QLatin1String("BORDER"))
        son = " rg";
    else if (tur == QLatin1String("LINE"))
        son = " RG";
    else
        return QByteArray();
    return sayi(rgb[0] / 255.0, 3) + ' ' + sayi(rgb[1] / 255.0, 3) + ' ' + sayi(rgb[2] / 255.0, 3) + son;
}

// The colour can come in three forms. A list uses its first three entries, and missing entries
// stay 0. A string must start with '#'. Anything else is taken as a number packed as in
// PDFLongColorToRgb. A string without '#' only warns, so the result is the operator for black.
QByteArray zoqPDF::renkSatiri(const QVariant &renk, const QString &tur, const QString &konu, const QString &hata,
                              const QString &geriDonus)
{
    int rgb[3] = {0, 0, 0};
    const int t = renk.typeId();
    if (t == QMetaType::QVariantList || t == qMetaTypeId<QList<int>>() || t == qMetaTypeId<QList<double>>()) {
        const QVariantList l = renk.value<QVariantList>();
        for (int i = 0; i < 3 && i < l.size(); ++i)
            rgb[i] = pdf::yuvarla16(l[i].toDouble()); // refuses what is not a finite 16-bit value
    } else if (t == QMetaType::QString) {
        const QString metin = renk.toString();
        if (!metin.startsWith(u'#'))
            uyar(konu, hata + metin + QStringLiteral(".") + satirSonu + geriDonus);
        else
            PDFHtmlColorToRgb(metin, rgb);
    } else {
        const double sayi = renk.toDouble();
        sonluOlmali("colour", {sayi});
        PDFLongColorToRgb(sayi, rgb);
    }
    return PDFColorOperator(rgb, tur);
}

void zoqPDF::PDFSetTextColor(const QVariant &gColor)
{
    // The stored value is the finished operator text, not the colour the caller passed. It is
    // written before each text inside a q ... Q pair.
    m_yaziRengi = renkSatiri(gColor, QStringLiteral("TEXT"), QStringLiteral("Text Color "),
                             QStringLiteral("Invalid HTMl color set"), QStringLiteral("Set color to  black."));
}

void zoqPDF::PDFSetLineColor(const QVariant &gColor)
{
    m_cizgiRengi = renkSatiri(gColor, QStringLiteral("LINE"), QStringLiteral("Line Color - "),
                              QStringLiteral("Invalid line color set "), QStringLiteral("Setting line color to black."));
}

void zoqPDF::PDFSetDrawColor(const QVariant &gColor)
{
    m_dolguRengi = renkSatiri(gColor, QStringLiteral("BORDER"), QStringLiteral("Draw Color - "),
                              QStringLiteral("Invalid Draw Color set "), QStringLiteral("Using black."));
}

// These getters return the stored operator text, such as "... rg", not the colour in the form it
// was set.
QString zoqPDF::PDFGetTextColor() const { return QString::fromLatin1(m_yaziRengi); }
QString zoqPDF::PDFGetLineColor() const { return QString::fromLatin1(m_cizgiRengi); }
QString zoqPDF::PDFGetDrawColor() const { return QString::fromLatin1(m_dolguRengi); }

// ---------------------------------------------------------------- line style, width, draw mode

QByteArray zoqPDF::PDFDashPattern(qint32 stil)
{
    // Each dash and gap length is multiplied by m_k and floored. For example, style 1 with m_k = 2
    // gives "[32 16 ] 0 d". Style 0 gives an empty array, which is a solid line.
    std::vector<int> carpanlar;
    switch (stil) {
    case 0: return "[] 0 d";
    case 1: carpanlar = {16, 8}; break;
    case 2: carpanlar = {8, 7, 2, 7}; break;
    case 3: carpanlar = {8, 4, 2, 4, 2, 4}; break;
    // An unknown style warns and falls back to a solid line instead of keeping the previous
    // pattern.
    default:
        uyar(QStringLiteral("Line Style - "), QStringLiteral("Line style set incorrectly : ") + QString::number(stil)
                                                  + QStringLiteral(".") + satirSonu + QStringLiteral("Line style set to solid."));
        return "[] 0 d";
    }
    QByteArray s = "[";
    for (size_t i = 0; i < carpanlar.size(); ++i)
        s += (i ? " " : "") + tamSayi((long long)std::floor(carpanlar[i] * m_k));
    return s + " ] 0 d";
}

// The stored pattern is written before the path of every later shape, line and polygon.
void zoqPDF::PDFSetLineStyle(qint32 pLineStyle) { m_kesikCizgi = PDFDashPattern(pLineStyle); }
void zoqPDF::PDFSetLineWidth(double pLineWidth)
{
    // The width is kept in user units. It is multiplied by m_k only when it is written.
    sonluOlmali("PDFSetLineWidth", {pLineWidth});
    m_cizgiGenisligi = pLineWidth;
}

// The mode chooses the paint operator of rectangles, ellipses and polygons. Empty closes and
// strokes ("s"). "D" fills only ("f" or "h f"). "DB" fills and strokes ("B").
void zoqPDF::PDFSetDrawMode(qint32 pDrawMode)
{
    switch (pDrawMode) {
    case 0: m_cizimKipi.clear(); break;
    case 1: m_cizimKipi = QStringLiteral("D"); break;
    case 2: m_cizimKipi = QStringLiteral("DB"); break;
    default:
        uyar(QStringLiteral("Object Rectangle - "), QStringLiteral("Draw Mode set incorrectly : ") + QString::number(pDrawMode) + QStringLiteral(".")
                         + satirSonu + QStringLiteral("Draw mode set to normal"));
        m_cizimKipi.clear();
    }
}

// With no draw mode, only the stroke colour is needed. "D" needs only the fill colour. "DB" needs
// both, and the fill colour goes first.
void zoqPDF::cizimRenkleri()
{
    if (m_cizimKipi.isEmpty()) {
        PDFAppendLine(m_icerik, m_cizgiRengi);
    } else {
        PDFAppendLine(m_icerik, m_dolguRengi);
        if (m_cizimKipi == QLatin1String("DB"))
            PDFAppendLine(m_icerik, m_cizgiRengi);
    }
}

// The line width goes before the path it strokes.
void zoqPDF::cizgiKalinligi() { PDFAppendLine(m_icerik, sayi(m_cizgiGenisligi * m_k, 2) + " w"); }

// ---------------------------------------------------------------- shapes

void zoqPDF::PDFMoveOperator(double x, double y)
{
    // The point is converted to points, and y is flipped because callers measure from the top of
    // the page while PDF measures from the bottom. For example, with m_k = 2 and a page height of
    // 800, (10, 20) becomes "20 760 m".
    PDFAppendLine(m_icerik, sayi(x * m_k, 2) + ' ' + sayi(sayfaYuksekligi() - y * m_k, 2) + " m");
}

void zoqPDF::PDFLineOperator(double x, double y)
{
    PDFAppendLine(m_icerik, sayi(x * m_k, 2) + ' ' + sayi(sayfaYuksekligi() - y * m_k, 2) + " l");
}

// Unlike the move and line operators, this takes values that are already in page coordinates, so
// callers convert with m_k and flip y before calling.
QByteArray zoqPDF::PDFCurveOperator(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return sayi(x1, 2) + ' ' + sayi(y1, 2) + ' ' + sayi(x2, 2) + ' ' + sayi(y2, 2) + ' ' + sayi(x3, 2) + ' ' + sayi(y3, 2)
        + " c";
}

// X and Y are the top-left corner. The path is written with a negative height, so the rectangle
// extends down the page from Y. The steps run in order: colours, dash, width, path, then the
// optional link.
void zoqPDF::PDFDrawRectangle(double X, double Y, double w, double h, const QString &URLLink)
{
    sonluOlmali("PDFDrawRectangle", {X, Y, w, h});
    // The font list is checked before anything is appended, so a failure throws before a
    // half-written rectangle reaches the content.
    if (!URLLink.isEmpty())
        yaziTipiDenetle(m_yaziTipi);
    PDFAppendLine(m_icerik, "%DEBUT_RECT/%");
    cizimRenkleri();
    PDFAppendLine(m_icerik, m_kesikCizgi);
    cizgiKalinligi();
    // The paint operator follows the draw mode, as set in PDFSetDrawMode.
    const QByteArray boya = m_cizimKipi.isEmpty() ? "s" : m_cizimKipi == QLatin1String("D") ? "f" : "B";
    PDFAppendLine(m_icerik, sayi(X * m_k, 2) + ' ' + sayi(sayfaYuksekligi() - Y * m_k, 2) + ' ' + sayi(w * m_k, 2) + ' '
                                + sayi(-h * m_k, 2) + " re " + boya);
    // 0xFFFFFF unpacks to 255, 255, 255, so the text colour is left white for whatever is drawn
    // after the rectangle until it is set again.
    PDFSetTextColor(0xFFFFFF);
    m_sonTur = QStringLiteral("RECTANGLE");
    m_sonMetin = QStringLiteral("LINK");
    // A link on the rectangle covers the rectangle.
    m_sonX = X;
    m_sonY = Y;
    m_sonGenislik = w;
    m_sonYukseklik = h;
    PDFObjectUrlLink(URLLink, QStringLiteral("RECTANGLE"), X, Y);
    PDFAppendLine(m_icerik, "%FIN_RECT/%");
    // The object kind is cleared so a later PDFLink does not reuse this rectangle's box.
    m_sonTur.clear();
    // The current position becomes the bottom-left corner of the rectangle.
    m_x = X;
    m_y = Y + h;
}

// X and Y are the top-left corner of the bounding box, and rx and ry are its full width and height
// (the half-axes are a and b). When ry is 0, the shape is a circle of diameter rx. The curve
// starts at the left middle and runs through four cubic arcs: top, right, bottom, and back to the
// left.
void zoqPDF::PDFDrawEllipse(double X, double Y, double rx, double ry, const QString &URLLink)
{
    sonluOlmali("PDFDrawEllipse", {X, Y, rx, ry});
    if (!URLLink.isEmpty())
        yaziTipiDenetle(m_yaziTipi);
    if (ry == 0)
        ry = rx;
    // The factor c = 0.55 places the control points near the usual cubic Bézier approximation of a
    // quarter circle. For example, with X = 10, Y = 20 and rx = ry = 40, the centre is (30, 40), a
    // = b = 20 and each control offset is 11.
    const double cx = X + rx / 2, cy = Y + ry / 2, a = rx / 2, b = ry / 2, c = 11.0 / 20.0;
    const double H = sayfaYuksekligi(), k = m_k;
    // These two helpers do the same conversion as PDFMoveOperator: scale by m_k and flip y against
    // the page height.
    auto px = [k](double x) { return x * k; };
    auto py = [k, H](double y) { return H - y * k; };
    cizimRenkleri();
    PDFAppendLine(m_icerik, m_kesikCizgi);
    cizgiKalinligi();
    PDFAppendLine(m_icerik, sayi(px(X), 2) + ' ' + sayi(py(cy), 2) + " m");
    PDFAppendLine(m_icerik, PDFCurveOperator(px(X), py(cy - b * c), px(cx - a * c), py(Y), px(cx), py(Y)));
    PDFAppendLine(m_icerik, PDFCurveOperator(px(cx + a * c), py(Y), px(X + rx), py(cy - b * c), px(X + rx), py(cy)));
    PDFAppendLine(m_icerik,
                  PDFCurveOperator(px(X + rx), py(cy + b * c), px(cx + a * c), py(Y + ry), px(cx), py(Y + ry)));
    PDFAppendLine(m_icerik, PDFCurveOperator(px(cx - a * c), py(Y + ry), px(X), py(cy + b * c), px(X), py(cy)));
    // In fill-only mode, "h" closes the path before "f".
    PDFAppendLine(m_icerik, m_cizimKipi.isEmpty() ? "s" : m_cizimKipi == QLatin1String("D") ? "h f" : "B");
    PDFSetTextColor(0xFFFFFF);
    m_sonTur = QStringLiteral("ELLIPSE");
    m_sonMetin = QStringLiteral("LINK");
    // A link on the ellipse covers the box it is drawn in.
    m_sonX = X;
    m_sonY = Y;
    m_sonGenislik = rx;
    m_sonYukseklik = ry;
    PDFObjectUrlLink(URLLink, QStringLiteral("ELLIPSE"), X, Y);
    m_sonTur.clear();
    // The current position is left at the left edge, halfway down the box.
    m_x = X;
    m_y = cy;
}

// The values are x, y pairs. A trailing odd value is ignored, and fewer than two values draw
// nothing. For example, {0,0, 10,0, 5,8} moves to (0,0), draws lines to (10,0), (5,8) and back to
// (0,0), then paints. The current position is not changed and no link is taken.
void zoqPDF::PDFDrawPolygon(const QList<double> &pParam)
{
    const qsizetype n = pParam.size() / 2;
    if (n < 1)
        return; // no corner: nothing to draw
    for (double d : pParam)
        sonluOlmali("PDFDrawPolygon", {d});
    // The colours are emitted before the polygon's start marker, so they fall outside its marker
    // pair.
    cizimRenkleri();
    PDFAppendLine(m_icerik, "%DEBUT_POLY/%");
    PDFAppendLine(m_icerik, m_kesikCizgi);
    cizgiKalinligi();
    PDFMoveOperator(pParam[0], pParam[1]);
    // The bound i + 1 < 2n stops at the last complete pair, so an odd trailing value is never
    // read.
    for (qsizetype i = 2; i + 1 < 2 * n; i += 2)
        PDFLineOperator(pParam[i], pParam[i + 1]);
    PDFLineOperator(pParam[0], pParam[1]);
    PDFAppendLine(m_icerik, m_cizimKipi.isEmpty() ? "s" : m_cizimKipi == QLatin1String("D") ? "h f" : "B");
    PDFAppendLine(m_icerik, "%FIN_POLY/%");
}

namespace {
// A stroke operator ending in "RG" becomes the matching " rg" fill operator. Any other non-empty
// value has its last character replaced by 'g', so an existing "... rg" is returned unchanged, and
// empty stays empty.
QByteArray dolguyaCevir(const QByteArray &cizgi)
{
    if (cizgi.endsWith("RG"))
        return cizgi.left(cizgi.size() - 2) + "rg";
    return cizgi.isEmpty() ? cizgi : cizgi.left(cizgi.size() - 1) + "g";
}
} // namespace

// A line is always only stroked ("S"), whatever the draw mode, so only the stroke colour is
// written. The kind text names the marker pair, for example "%DEBUT_LNH/%".
void zoqPDF::cizgiCiz(const QByteArray &tur, double x1, double y1, double x2, double y2)
{
    PDFAppendLine(m_icerik, "%DEBUT_" + tur + "/%");
    PDFAppendLine(m_icerik, m_kesikCizgi);
    PDFAppendLine(m_icerik, m_cizgiRengi);
    cizgiKalinligi();
    PDFMoveOperator(x1, y1);
    PDFLineOperator(x2, y2);
    PDFAppendLine(m_icerik, "S");
    PDFAppendLine(m_icerik, "%FIN_" + tur + "/%");
}

void zoqPDF::PDFDrawLineHor(double X, double Y, double w)
{
    sonluOlmali("PDFDrawLineHor", {X, Y, w});
    // This overwrites the stored fill colour with the line colour. Later filled shapes and cells
    // then use the line colour until PDFSetDrawColor is called again.
    m_dolguRengi = dolguyaCevir(m_cizgiRengi);
    cizgiCiz("LNH", X, Y, X + w, Y);
    m_x = X + w;
    m_y = Y;
}

void zoqPDF::PDFDrawLineVer(double X, double Y, double h)
{
    sonluOlmali("PDFDrawLineVer", {X, Y, h});
    m_dolguRengi = dolguyaCevir(m_cizgiRengi);
    cizgiCiz("LNV", X, Y, X, Y + h);
    m_x = X;
    m_y = Y + h;
}

void zoqPDF::PDFDrawLine(double X1, double Y1, double X2, double Y2)
{
    sonluOlmali("PDFDrawLine", {X1, Y1, X2, Y2});
    cizgiCiz("LN", X1, Y1, X2, Y2);
    // The current position becomes the larger x and the larger y, which need not be an endpoint.
    // For example, a line from (10,50) to (30,20) leaves (30,50).
    m_x = std::max(X1, X2);
    m_y = std::max(Y1, Y2);
}

// ---------------------------------------------------------------- fonts

void zoqPDF::PDFLoadAfm(const QString &sPathAFM)
{
    // The font list decides the /F numbers, so it can only change while no document is open.
    if (m_durum == Durum::Acik)
        throw PdfHatasi("PDFLoadAfm: the font list cannot change while a document is open");
    const QDir klasor(sPathAFM);
    if (sPathAFM.isEmpty() || !klasor.exists())
        throw PdfHatasi("PDFLoadAfm: folder not found: " + sPathAFM.toStdString(), PdfHatasi::Tur::YaziTipiKlasoruYok);
    QStringList bulunan;
    // Only files are listed, and the suffix match ignores case. The last four characters (".afm")
    // are cut from each name to give the font name.
    const QFileInfoList dosyalar = klasor.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &f : dosyalar)
        if (f.suffix().compare(QLatin1String("afm"), Qt::CaseInsensitive) == 0)
            bulunan << f.fileName().left(f.fileName().size() - 4);
    // A folder with no AFM files keeps the previous font list, folder and metrics cache.
    if (bulunan.isEmpty())
        return;
    // The order matters because yaziTipiNumarasi turns a font's index in this list into its /F
    // resource number.
    bulunan.sort(Qt::CaseSensitive); // the same order on every system
    m_yaziTipleri = bulunan;
    m_afmKlasoru = sPathAFM;
    // The cached metrics are keyed by full file path under the old folder, so they are dropped.
    m_olculer.clear();
}

// Font indexes 0 to 4 pick a base family. The decimal digits of the style pick the variant: 1 for
// italic, 2 for bold and 3 for underline. For example, font 2 with style 12 gives
// "Times-BoldItalic", and font 0 with style 1 gives "Helvetica-Oblique".
void zoqPDF::PDFSetFont(qint32 str_Fontname, qint16 in_FontSize, qint32 str_Style)
{
    static const char *const tabanlar[] = {"Helvetica", "Courier", "Times", "Symbol", "ZapfDingbats"};
    // An index out of range warns and selects Times-Roman without italic or bold. The size is
    // still applied, and the underline flag is left as it was.
    if (str_Fontname < 0 || str_Fontname > 4) {
        uyar(QStringLiteral("Font name - "), QStringLiteral("Font name set incorrectly : ") + QString::number(str_Fontname)
                         + QStringLiteral(".") + satirSonu + QStringLiteral("Font set to Times New Roman."));
        m_yaziTipi = QStringLiteral("Times-Roman");
        m_italik = m_kalin = false;
        m_punto = in_FontSize;
        return;
    }
    const QString rakamlar = QString::number(str_Style);
    m_italik = rakamlar.contains(u'1');
    m_kalin = rakamlar.contains(u'2');
    // This only ever turns underlining on. Text output turns it off again after each text or cell.
    if (rakamlar.contains(u'3'))
        m_altiCizili = true;
    const QString taban = QString::fromLatin1(tabanlar[str_Fontname]);
    const bool times = str_Fontname == 2;
    if (!m_italik && !m_kalin)
        m_yaziTipi = times ? taban + QStringLiteral("-Roman") : taban;
    else if (!m_italik)
        m_yaziTipi = taban + QStringLiteral("-Bold");
    else if (!m_kalin)
        m_yaziTipi = taban + (times ? QStringLiteral("-Italic") : QStringLiteral("-Oblique"));
    else
        m_yaziTipi = taban + (times ? QStringLiteral("-BoldItalic") : QStringLiteral("-BoldOblique"));
    m_punto = in_FontSize;
}

// Without a chosen font, the first name of the sorted list is used. The result is empty only when
// both are empty.
QString zoqPDF::gecerliYaziTipi() const
{
    if (!m_yaziTipi.isEmpty())
        return m_yaziTipi;
    return m_yaziTipleri.isEmpty() ? QString() : m_yaziTipleri.first();
}

// Whether the font is symbolic decides how text is turned into bytes in pdf::sayfaBaytlari, both
// for output and for width measurement.
bool zoqPDF::sembolik() const { return pdf::sembolikYaziTipi(gecerliYaziTipi()); }

QByteArray zoqPDF::baytlar(const QString &metin) const { return pdf::sayfaBaytlari(metin, sembolik()); }

// This gives the 1-based index in the sorted list, so with no chosen font it is 1, the list's
// first font. The drawing methods call yaziTipiDenetle first, which throws for a name not in the
// list.
int zoqPDF::yaziTipiNumarasi() const
{
    if (m_yaziTipi.isEmpty())
        return 1;
    return int(m_yaziTipleri.indexOf(m_yaziTipi)) + 1;
}

// An empty list always throws. An empty name passes when the list has entries.
void zoqPDF::yaziTipiDenetle(const QString &ad) const
{
    if (m_yaziTipleri.isEmpty())
        throw PdfHatasi("The font list is empty (no AFM files in " + m_afmKlasoru.toStdString() + ")",
                        PdfHatasi::Tur::YaziTipiOkunamadi);
    if (!ad.isEmpty() && !m_yaziTipleri.contains(ad))
        throw PdfHatasi("Font " + ad.toStdString() + " is not in the font list", PdfHatasi::Tur::YaziTipiOkunamadi);
}

// Metrics are loaded on first use and cached by file path. Keeping them behind unique_ptr keeps
// the returned reference valid while other fonts are added, until PDFLoadAfm clears the cache.
const pdf::AfmOlculeri &zoqPDF::olculer(const QString &ad)
{
    const QString yol = QDir(m_afmKlasoru).filePath(ad + QStringLiteral(".afm"));
    auto it = m_olculer.find(yol);
    if (it == m_olculer.end())
        it = m_olculer.emplace(yol, std::make_unique<pdf::AfmOlculeri>(yol)).first;
    return *it->second;
}

double zoqPDF::PDFGetStringWidth(const QString &str_Txt, const QString &str_FName, qint16 in_FSize)
{
    const QString ad = str_FName.isEmpty() ? gecerliYaziTipi() : str_FName;
    if (ad.isEmpty())
        throw PdfHatasi("PDFGetStringWidth: no font (the font list is empty)", PdfHatasi::Tur::YaziTipiOkunamadi);
    // AFM widths are in thousandths of the font size, so the sum is scaled by size / 1000. For
    // example, a total of 2500 at size 10 gives 25.
    const long long toplam = olculer(ad).genislik(pdf::sayfaBaytlari(str_Txt, pdf::sembolikYaziTipi(ad)));
    return double(toplam) * in_FSize / 1000.0;
}

double zoqPDF::PDFTextHeight() const { return m_punto * m_k; }
void zoqPDF::PDFSetRotation(double pAngle)
{
    sonluOlmali("PDFSetRotation", {pAngle});
    // The angle is stored negated. Only the next PDFTextOut uses it, and it then resets it to 0.
    m_donme = -pAngle;
}

qint16 zoqPDF::PDFCountSubstring(const QString &metin, const QString &aranan)
{
    // The count is clamped to the largest qint16, so the cast cannot wrap.
    return qint16(std::min<qsizetype>(metin.count(aranan), 32767));
}

// ---------------------------------------------------------------- text

void zoqPDF::PDFTextMatrix(double aci, double X, double Y)
{
    // Degrees are converted to radians. The matrix [cos, -sin, sin, cos] rotates by minus the
    // stored angle, so PDFSetRotation(45) (stored as -45) turns text 45 degrees counterclockwise.
    // Unlike the Td path in PDFTextOut, no left margin is added here.
    const double r = aci * 3.1416 / 180;
    PDFAppendLine(m_icerik, sayi(std::cos(r), 5) + ' ' + sayi(-std::sin(r), 5) + ' ' + sayi(std::sin(r), 5) + ' '
                                + sayi(std::cos(r), 5) + ' ' + sayi(X * m_k, 2) + ' '
                                + sayi(sayfaYuksekligi() - Y * m_k, 2) + " Tm");
}

// The width W is the number of blanks times the blank width, plus the text width, plus the blanks
// times the word spacing. When word spacing is set, W is reduced by one cell margin per word. The
// bar's height is -W * 2 / 1000, so a 200-point line gets a 0.4-point bar.
QByteArray zoqPDF::PDFUnderlineOperator(int kip, const QString &metin, double X, double Y)
{
    const qint16 n = PDFCountSubstring(metin, QStringLiteral(" "));
    const double u = pdf::yuvarla(PDFGetStringWidth(QStringLiteral("up"), QString(), m_punto));
    double W = n * PDFGetStringWidth(QStringLiteral(" "), QString(), m_punto)
        + PDFGetStringWidth(metin, QString(), m_punto) + n * m_kelimeAraligi;
    if (m_kelimeAraligi != 0)
        W -= (n + 1) * m_hucreBoslugu;
    const double yukseklik = -W * 2 / 1000;
    // In mode 0 (PDFTextOut), X and Y come in points from the top-left and are flipped here, with
    // the left margin added. Any other mode takes a baseline that is already in page coordinates
    // and places the bar 3 points below it.
    if (kip == 0) {
        const double X0 = pdf::yuvarla(m_solBosluk * m_k + X);
        const double Y0 = sayfaYuksekligi() - (Y - u * m_punto / 1000) - 2;
        return sayi(X0, 2) + ' ' + sayi(Y0, 2) + ' ' + sayi(W, 2) + ' ' + sayi(yukseklik, 2) + " re f";
    }
    return sayi(X, 2) + ' ' + sayi(Y - 3, 2) + ' ' + sayi(W - m_hucreBoslugu, 2) + ' ' + sayi(yukseklik, 2) + " re f";
}

void zoqPDF::PDFTextOut(const QString &str_Text, double X, double Y)
{
    sonluOlmali("PDFTextOut", {X, Y});
    yaziTipiDenetle(m_yaziTipi);
    // A zero X or Y means "continue at the current position", so text cannot be placed exactly at
    // 0.
    if (X == 0)
        X = m_x;
    if (Y == 0)
        Y = m_y;
    if (m_punto == 0)
        m_punto = 10;
    const bool renk = !m_yaziRengi.isEmpty();
    const bool alt = m_altiCizili && !str_Text.isEmpty();
    // The underline operator is built before the text is written but appended only after ET, so
    // the bar is drawn outside the text object.
    const QByteArray altCizgi = alt ? PDFUnderlineOperator(0, str_Text, X * m_k, Y * m_k) : QByteArray();
    const double genislik = PDFGetStringWidth(str_Text, QString(), m_punto);
    // When a text colour is set, q saves the graphics state and the matching Q restores it, so the
    // colour applies only to this text.
    if (renk)
        PDFAppendLine(m_icerik, "q " + m_yaziRengi + ' ');
    PDFAppendLine(m_icerik, "%DEBUT_TEXT/%");
    PDFAppendLine(m_icerik, "BT");
    if (m_donme != 0) {
        PDFTextMatrix(m_donme, X, Y);
        m_donme = 0;
    } else {
        // Without rotation, only a translation is needed. The left margin is added here, and y is
        // flipped against the page height.
        PDFAppendLine(m_icerik, sayi((m_solBosluk + X) * m_k, 2) + ' ' + sayi(sayfaYuksekligi() - Y * m_k, 2) + " Td");
    }
    PDFAppendLine(m_icerik, "/F" + tamSayi(yaziTipiNumarasi()) + ' ' + sayi(m_punto, 2) + " Tf");
    PDFAppendLine(m_icerik, '(' + pdf::kacisli(baytlar(str_Text)) + ") Tj");
    PDFAppendLine(m_icerik, "ET");
    if (alt)
        PDFAppendLine(m_icerik, altCizgi);
    if (renk)
        PDFAppendLine(m_icerik, "Q");
    PDFAppendLine(m_icerik, "%FIN_TEXT/%");
    // Underlining lasts for one text only.
    m_altiCizili = false;
    // The current position moves right by the measured width and down by one font size.
    m_x = X + genislik;
    m_y = Y + m_punto;
}

void zoqPDF::PDFRotatedText(double X, double Y, const QString &metin, double aci)
{
    // The angle is reset afterwards, although PDFTextOut has already cleared it.
    PDFSetRotation(aci);
    PDFTextOut(metin, X, Y);
    PDFSetRotation(0);
}

void zoqPDF::PDFWatermark(const QString &sWatermark)
{
    // This only records the watermark. PDFDrawWatermark draws it when called.
    m_filigran = true;
    m_filigranMetni = sWatermark;
}

void zoqPDF::PDFDrawWatermark()
{
    if (!m_filigran)
        return;
    // This replaces the current font (Helvetica-Bold, size 50) and the text colour (pink 255, 192,
    // 203). Both stay in effect for whatever is drawn after the watermark.
    PDFSetFont(0, 50, 2);
    PDFSetTextColor(QVariantList{255, 192, 203});
    const double wt = PDFGetStringWidth(m_filigranMetni, QString(), 50);
    // 45 taken in radians, as the page layout of the watermark has always been.
    const double Y = (std::sin(45.0) * wt + PDFGetPageHeight()) / 2.15;
    const double X = (PDFGetPageWidth() - std::cos(45.0) * wt) / 2.75;
    PDFRotatedText(X, Y, m_filigranMetni, 45);
}

// ---------------------------------------------------------------- cells

void zoqPDF::PDFSetAlignement(qint32 gAlignement)
{
    // The codes are 0 for centre, 1 for left, 2 for right and 3 for full justification. An unknown
    // code warns and uses left.
    switch (gAlignement) {
    case 0: m_hizalama = QStringLiteral("C"); break;
    case 1: m_hizalama = QStringLiteral("L"); break;
    case 2: m_hizalama = QStringLiteral("R"); break;
    case 3: m_hizalama = QStringLiteral("FJ"); break;
    default:
        uyar(QStringLiteral("Alignment - "), QStringLiteral("Invalid alignment set. : ") + QString::number(gAlignement) + QStringLiteral(".")
                         + satirSonu + QStringLiteral("Using left alignment."));
        m_hizalama = QStringLiteral("L");
    }
}

// Every value other than C and R, including "FJ", reads back as "Left".
QString zoqPDF::PDFGetAlignement() const
{
    if (m_hizalama == QLatin1String("C"))
        return QStringLiteral("Center");
    if (m_hizalama == QLatin1String("R"))
        return QStringLiteral("Right");
    return QStringLiteral("Left");
}

// Codes 0 to 5 are single settings: none, full box, top, bottom, left and right. Any other value
// is read by its decimal digits: 4 for L, 5 for R, 2 for T and 3 for B, in that order. For
// example, 24 gives "LT" and 2345 gives "LRTB". A value with none of these digits, such as 6,
// gives an empty string.
void zoqPDF::PDFSetBorder(qint32 gBorder)
{
    switch (gBorder) {
    case 0: m_kenar = QStringLiteral("0"); return;
    case 1: m_kenar = QStringLiteral("1"); return;
    case 2: m_kenar = QStringLiteral("T"); return;
    case 3: m_kenar = QStringLiteral("B"); return;
    case 4: m_kenar = QStringLiteral("L"); return;
    case 5: m_kenar = QStringLiteral("R"); return;
    default: break;
    }
    const QString rakamlar = QString::number(gBorder);
    m_kenar.clear();
    if (rakamlar.contains(u'4'))
        m_kenar += u'L';
    if (rakamlar.contains(u'5'))
        m_kenar += u'R';
    if (rakamlar.contains(u'2'))
        m_kenar += u'T';
    if (rakamlar.contains(u'3'))
        m_kenar += u'B';
}

void zoqPDF::PDFSetFill(bool bFill) { m_dolgu = bFill; }

// The text is wrapped into lines, and each line is drawn by PDFCellLine, which moves m_y down by
// one cell height. Widths are summed per character and rounded at each step. A line breaks at the
// last blank, which is dropped, or, when there is no blank, just before the character that
// overflows.
void zoqPDF::PDFCell(const QString &str_Text, double X, double Y, double w, double h, const QString &URLLink)
{
    sonluOlmali("PDFCell", {X, Y, w, h});
    yaziTipiDenetle(m_yaziTipi);
    if (m_punto == 0)
        m_punto = 10;
    // Widths are measured in points at the font's size, and the cell margin counts in
    // points wherever a cell line places its text, so the line holds the cell's width in
    // points less a margin on each side; a line ended at a blank starts one margin
    // further left.
    const double cm = m_hucreBoslugu;
    const double sinir = w * m_k - 2 * cm;
    const double geri = cm / m_k;
    const QString giris = m_kenar;

    QString ilkKenar, sonrakiKenar;
    // A full box is split across the lines. The first line gets the sides and the top, middle
    // lines get the sides, and the last line adds the bottom. A one-line cell with border "1"
    // therefore gets "LRTB".
    if (giris == QLatin1String("1") || giris == QLatin1String("LRTB")) {
        ilkKenar = QStringLiteral("LRT");
        sonrakiKenar = QStringLiteral("LR");
    } else {
        if (giris.contains(u'L'))
            sonrakiKenar += u'L';
        if (giris.contains(u'R'))
            sonrakiKenar += u'R';
        ilkKenar = sonrakiKenar + (giris.contains(u'T') ? QStringLiteral("T") : QString());
    }

    PDFAppendLine(m_icerik, "%DEBUT_CELL/%");
    const qsizetype uzunluk = str_Text.size();
    qsizetype p = 0, q = 0, bosluk = -1;
    double g = 0, y = Y;
    bool yazildi = false;
    QString satirKenari = ilkKenar;
    auto satirYaz = [&](const QString &satir, double x) {
        m_kenar = satirKenari;
        PDFCellLine(satir, x, y, w, h, URLLink);
        y = m_y;
        satirKenari = sonrakiKenar;
        bosluk = -1;
        g = 0;
        yazildi = true;
    };
    while (p < uzunluk) {
        const QChar c = str_Text.at(p);
        if (c == u'\n' || c == u'\r') {
            // A line break ends the line; CR LF counts as one break.
            qsizetype sonra = p + 1;
            if (c == u'\r' && sonra < uzunluk && str_Text.at(sonra) == u'\n')
                ++sonra;
            // Line breaks and the final line also start one margin to the left. Only a break
            // inside a word with no blank keeps X.
            satirYaz(str_Text.mid(q, p - q), X - geri);
            q = p = sonra;
            continue;
        }
        if (c == u' ')
            bosluk = p;
        // g is the rounded width so far, in points, compared against sinir.
        g = pdf::yuvarla(g + PDFGetStringWidth(QString(c), QString(), m_punto));
        if (g <= sinir) {
            ++p;
            continue;
        }
        if (bosluk < 0) {
            // If the first character of a line already overflows, it is taken anyway. Without
            // this, q and p would not advance and the loop would never end.
            if (p == q)
                ++p;
            satirYaz(str_Text.mid(q, p - q), X);
        } else {
            const qsizetype b = bosluk;
            satirYaz(str_Text.mid(q, b - q), X - geri);
            // The blank itself is skipped, and the next line starts after it.
            p = b + 1;
        }
        q = p;
    }

    QString sonKenar;
    // Border "1" or any B adds a bottom to the last line. With no border letters, a cell that has
    // already written a line ends with "0", so only a single-line cell keeps the border it was
    // given.
    if (giris == QLatin1String("1") || giris.contains(u'B'))
        sonKenar = satirKenari + QStringLiteral("B");
    else if (giris.contains(u'L') || giris.contains(u'R') || giris.contains(u'T'))
        sonKenar = satirKenari;
    else
        sonKenar = yazildi ? QStringLiteral("0") : giris;
    satirKenari = sonKenar;
    // The rest of the text is always written, even when it is empty, so an empty string still
    // draws one cell line with its borders.
    satirYaz(str_Text.mid(q), X - geri);

    m_altiCizili = false;
    // "Tw" persists in the text state, so justified word spacing is reset to keep it from
    // spreading later text.
    if (m_hizalama == QLatin1String("FJ")) {
        PDFAppendLine(m_icerik, "0 Tw");
        m_kelimeAraligi = 0;
    }
    PDFAppendLine(m_icerik, "%FIN_CELL/%");
}

// A line is drawn in this order: colours, then the box or border segments, then the text at its
// aligned offset, then the optional link. The border is reset to "0" after each line, so every
// cell needs its border set again. The current position ends at the line's bottom-right corner.
void zoqPDF::PDFCellLine(const QString &metin, double x, double y, double w, double h, const QString &baglanti)
{
    const int numara = yaziTipiNumarasi();
    if (m_punto == 0)
        m_punto = 10;
    const double k = m_k, H = sayfaYuksekligi(), cm = m_hucreBoslugu, s = m_punto;
    const double xk = x * k, xr = xk + w * k, ustY = H - y * k, altY = H - (y + h) * k;

    if (!m_cizgiRengi.isEmpty())
        PDFAppendLine(m_icerik, m_cizgiRengi.trimmed());
    if (!m_dolguRengi.isEmpty())
        PDFAppendLine(m_icerik, m_dolguRengi);

    QByteArray parca;
    // The full box is drawn as one rectangle. Fill with a full box uses "B", fill alone uses "f",
    // and a box alone uses "S".
    if (m_kenar == QLatin1String("1") || m_dolgu) {
        const QByteArray boya = m_dolgu ? (m_kenar == QLatin1String("1") ? "B" : "f") : "S";
        parca += sayi(xk, 2) + ' ' + sayi(ustY, 2) + ' ' + sayi(w * k, 2) + ' ' + sayi(-h * k, 2) + " re " + boya + '\r';
    }
    // Other border letters become separate segments. Only these set the line width, so the full
    // box uses whatever width is current.
    if (m_kenar != QLatin1String("0") && m_kenar != QLatin1String("1")) {
        PDFAppendLine(m_icerik, sayi(m_cizgiGenisligi * k, 2) + " w");
        if (m_kenar.contains(u'L'))
            parca += sayi(xk, 2) + ' ' + sayi(ustY, 2) + " m " + sayi(xk, 2) + ' ' + sayi(altY, 2) + " l S\r";
        if (m_kenar.contains(u'T'))
            parca += sayi(xk, 2) + ' ' + sayi(ustY, 2) + " m " + sayi(xr, 2) + ' ' + sayi(ustY, 2) + " l S \r";
        if (m_kenar.contains(u'R'))
            parca += sayi(xr, 2) + ' ' + sayi(ustY, 2) + " m " + sayi(xr, 2) + ' ' + sayi(altY, 2) + " l S \r";
        if (m_kenar.contains(u'B'))
            parca += sayi(xk, 2) + ' ' + sayi(altY, 2) + " m " + sayi(xr, 2) + ' ' + sayi(altY, 2) + " l S \r";
    }
    m_kenar = QStringLiteral("0");

    if (m_hizalama.isEmpty())
        m_hizalama = QStringLiteral("L");
    const double yaziGenisligi = PDFGetStringWidth(metin, QString(), m_punto);
    double dx = 0;
    // For example, with k*w = 100 and a text width of 40, centre gives dx = 30. Right gives 100
    // minus one margin minus 40. Left and justified text start two margins in.
    if (m_hizalama == QLatin1String("R")) {
        dx = pdf::yuvarla(k * w - cm - pdf::yuvarla(yaziGenisligi));
    } else if (m_hizalama == QLatin1String("C")) {
        dx = pdf::yuvarla((k * w - pdf::yuvarla(yaziGenisligi)) / 2);
    } else if (m_hizalama == QLatin1String("L")) {
        dx = 2 * cm;
    } else if (m_hizalama == QLatin1String("FJ")) {
        const qint16 n = PDFCountSubstring(metin, QStringLiteral(" "));
        // The space left over in the line is shared among the blanks, with at least one divisor.
        // For example, with k*w = 200, a margin of 2, 3 blanks and a text width of 150, the result
        // is (200 - 8 - 150) / 3 = 14.
        m_kelimeAraligi = (k * w - (n + 1) * cm - yaziGenisligi) / (n ? n : 1);
        PDFAppendLine(m_icerik, sayi(m_kelimeAraligi, 3) + " Tw"); // already in points
        dx = 2 * cm;
    }
    if (!parca.isEmpty())
        PDFAppendLine(m_icerik, parca);

    // The baseline is half the cell height below the line's top, plus 0.3 of the font size,
    // flipped. For example, with H = 800, y*k = 100, h*k = 20 and size 10, the baseline is 800 -
    // 113 = 687.
    const double tabanY = H - (h * k / 2 + y * k + 0.3 * s);
    const bool alt = m_altiCizili && !metin.isEmpty();
    const QByteArray altCizgi = alt ? PDFUnderlineOperator(-1, metin, dx + xk, tabanY) : QByteArray();
    const bool renk = !m_yaziRengi.isEmpty();
    // The underline bar is appended only inside this colour branch, after q and before the text.
    if (renk) {
        PDFAppendLine(m_icerik, "q " + m_yaziRengi + ' ');
        if (alt)
            PDFAppendLine(m_icerik, altCizgi);
    }
    // The link box uses the baseline measured from the top. For justified lines, its width
    // includes the added word spacing.
    yaziKutusu(dx + xk, h * k / 2 + y * k + 0.3 * s,
               yaziGenisligi + (m_hizalama == QLatin1String("FJ") ? PDFCountSubstring(metin, QStringLiteral(" ")) * m_kelimeAraligi : 0));
    PDFAppendLine(m_icerik, "BT");
    PDFAppendLine(m_icerik, "/F" + tamSayi(numara) + ' ' + tamSayi(m_punto) + " Tf");
    PDFAppendLine(m_icerik, sayi(dx + xk, 2) + ' ' + sayi(tabanY, 2) + " Td");
    PDFAppendLine(m_icerik, '(' + pdf::kacisli(baytlar(metin)) + ") Tj");
    PDFAppendLine(m_icerik, "ET");
    if (renk)
        PDFAppendLine(m_icerik, "Q");

    m_sonMetin = metin;
    m_sonTur = QStringLiteral("CELL");
    // Because the kind is "CELL", PDFLink reuses the box set by yaziKutusu and draws no new text.
    PDFObjectUrlLink(baglanti, QStringLiteral("CELL"), x, y);
    m_sonTur.clear();
    m_x = x + w;
    m_y = y + h;
}

// The box of a line of text as the last object's box: from its start x to its width
// (points) and around its baseline (points from the top of the page), high enough for
// the ascenders and descenders of the standard fonts, one font size in all.
void zoqPDF::yaziKutusu(double x, double taban, double genislik)
{
    // The box is converted back to user units by dividing by m_k. Its top is 0.75 of the size
    // above the baseline. For example, a baseline 687 points from the top at size 10 gives a top
    // 679.5 points down.
    const double s = m_punto ? m_punto : 10;
    m_sonX = x / m_k;
    m_sonY = (taban - 0.75 * s) / m_k;
    m_sonGenislik = genislik / m_k;
    m_sonYukseklik = s / m_k;
}

// ---------------------------------------------------------------- links

void zoqPDF::PDFLink(double X, double Y, const QString &str_Text, const QString &str_Link)
{
    sonluOlmali("PDFLink", {X, Y});
    yaziTipiDenetle(m_yaziTipi);
    // Links are allowed only on page numbers 1 to enCokBaglanti, and each page holds fewer than
    // enCokBaglanti links.
    if (m_sayfa < 1 || m_sayfa > enCokBaglanti)
        throw PdfHatasi("PDFLink: links are only possible on pages 1 to 1000 of an open document");
    if (m_sayfaBaglantilari >= enCokBaglanti)
        throw PdfHatasi("PDFLink: more than 1000 links on one page");
    if (m_punto == 0)
        m_punto = 10;
    PDFAppendLine(m_icerik, "%DEBUT_LINK/%");
    // The link text is always underlined. PDFTextOut clears this again, and so does the line after
    // it.
    m_altiCizili = true;
    // The box covers what is linked: an object's own box (image, rectangle, ellipse, the
    // text of a cell line), or the text drawn here.
    QString cizilen;
    if (m_resimBaglantisi)
        PDFSetTextColor(0xFF0000);
    // Only when no object box is pending is str_Text drawn and measured here. Otherwise an empty
    // string goes to PDFTextOut, and the box of the last rectangle, ellipse, cell line or image is
    // used.
    if (!m_resimBaglantisi && m_sonTur.isEmpty()) {
        if (X == 0)
            X = m_x;
        if (Y == 0)
            Y = m_y;
        cizilen = str_Text;
        yaziKutusu((m_solBosluk + X) * m_k, Y * m_k, PDFGetStringWidth(str_Text, QString(), m_punto));
    }
    const double bx = m_sonX, by = m_sonY, bw = m_sonGenislik, bh = m_sonYukseklik;
    PDFTextOut(cizilen, X, Y);
    m_resimBaglantisi = false;
    m_altiCizili = false;
    m_sonTur.clear();
    // An empty target falls back to the link text. PDFObjectUrlLink passes the URL as the text
    // with an empty target, so the URL itself becomes the target.
    const QString hedef = str_Link.isEmpty() ? str_Text : str_Link;
    PDFRecordLinkBox(bx, by, bw, bh, str_Text, hedef);
    PDFAppendLine(m_icerik, "%FIN_LINK/%");
}

// The box is stored in points, with y flipped to its top edge, under the current page. If the
// target parses as the number 0 (for example "0"), the text is used as the target instead.
void zoqPDF::PDFRecordLinkBox(double X, double Y, double w, double h, const QString &metin, const QString &hedef)
{
    ++m_sayfaBaglantilari;
    Baglanti b;
    b.x = X * m_k;
    b.y = sayfaYuksekligi() - Y * m_k;
    b.genislik = w * m_k;
    b.yukseklik = h * m_k;
    bool sayi = false;
    const double d = hedef.toDouble(&sayi);
    b.hedef = sayi && d == 0 ? metin : hedef;
    m_baglantilar[m_sayfa].push_back(b);
}

void zoqPDF::PDFObjectUrlLink(const QString &URLLink, const QString &tur, double X, double Y)
{
    // The image flag lasts only for this call, and PDFLink is reached only for a non-empty URL.
    m_resimBaglantisi = tur == QLatin1String("IMAGE");
    if (!URLLink.isEmpty())
        PDFLink(X, Y, URLLink, QString());
    m_sonMetin.clear();
    m_resimBaglantisi = false;
}

QByteArray zoqPDF::bagSatiri(int sayfa) const
{
    QByteArray s = "/Annots [";
    for (const Baglanti &b : m_baglantilar.at(sayfa)) {
        // The Rect is written from the top-left corner to the bottom-right corner. "/Border [0 0
        // 0]" hides the frame, and the URI action is added only when a target exists.
        s += "<</Type /Annot /Subtype /Link /Rect [" + pdf::duzSayi(b.x) + ' ' + pdf::duzSayi(b.y) + ' '
            + pdf::duzSayi(b.x + b.genislik) + ' ' + pdf::duzSayi(b.y - b.yukseklik) + "] /Border [0 0 0] ";
        if (!b.hedef.isEmpty())
            s += "/A <</S /URI /URI " + pdf::uriDizgisi(b.hedef) + ">>>>\r\n";
        else
            s += ">>\r\n";
    }
    return s + ']';
}

// ---------------------------------------------------------------- bookmarks

void zoqPDF::PDFSetBookmark(const QString &str_Text, qint16 iLevel, double Y)
{
    acikOlmali("PDFSetBookmark");
    sonluOlmali("PDFSetBookmark", {Y});
    // A Y of -1 means the current position.
    if (Y == -1)
        Y = m_y;
    // Levels start at 0 and go at most one deeper than the bookmark before.
    const int enDerin = m_yerImleri.empty() ? 0 : m_yerImleri.back().duzey + 1;
    YerImi y;
    y.baslik = str_Text;
    // Negative levels become 0, and no level goes more than one deeper than the previous bookmark.
    // For example, levels 0 then 3 become 0 then 1. The first bookmark is always level 0.
    y.duzey = qint16(std::clamp<int>(iLevel, 0, enDerin));
    y.y = Y;
    y.sayfa = m_sayfa;
    m_yerImleri.push_back(y);
}

// Two passes. The first links each bookmark to its parent, siblings and children by index. The
// second writes them as objects numbered taban plus their index, followed by the root. This
// numbering needs yeniNesne to hand out consecutive numbers, so a top-level parent of nb + 1 names
// the root.
void zoqPDF::PDFWriteOutlines()
{
    if (m_yerImleri.empty())
        return;
    const int nb = int(m_yerImleri.size()) - 1;
    std::vector<int> sonDuzeyde;
    int oncekiDuzey = 0;
    for (int i = 0; i <= nb; ++i) {
        YerImi &r = m_yerImleri[i];
        const int L = r.duzey;
        if (L < 1) {
            r.ust = nb + 1;
        } else {
            // sonDuzeyde[L] holds the last index seen at level L. The level clamp in
            // PDFSetBookmark keeps L - 1 within the vector. For example, levels 0, 1, 1, 0 give
            // item 0 the children 1 to 2, link 1 to 2, and link 0 to 3.
            const int p = sonDuzeyde[L - 1];
            r.ust = p;
            m_yerImleri[p].son = i;
            m_yerImleri[p].sonVar = true;
            if (L > oncekiDuzey) {
                m_yerImleri[p].ilk = i;
                m_yerImleri[p].ilkVar = true;
            }
        }
        // An item that is not deeper than the previous one follows the last item on its own level,
        // which still exists because the vector then holds the previous level's entries.
        if (L <= oncekiDuzey && i >= 1) {
            const int q = sonDuzeyde[L];
            m_yerImleri[q].sonraki = i;
            m_yerImleri[q].sonrakiVar = true;
            r.onceki = q;
            r.oncekiVar = true;
        }
        // Dropping deeper levels stops a later child from being linked as a sibling of an item
        // under an earlier parent.
        sonDuzeyde.resize(L + 1);
        sonDuzeyde[L] = i;
        oncekiDuzey = L;
    }
    const int taban = m_nesneSayaci + 1;
    for (int i = 0; i <= nb; ++i) {
        const YerImi &r = m_yerImleri[i];
        const int n = yeniNesne();
        nesneBasla(n);
        PDFAppendLine(m_nesne, "<</Title " + pdf::metinDizgisi(r.baslik));
        PDFAppendLine(m_nesne, "/Parent " + tamSayi(taban + r.ust) + " 0 R");
        if (r.oncekiVar)
            PDFAppendLine(m_nesne, "/Prev " + tamSayi(taban + r.onceki) + " 0 R");
        if (r.sonrakiVar)
            PDFAppendLine(m_nesne, "/Next " + tamSayi(taban + r.sonraki) + " 0 R");
        if (r.ilkVar)
            PDFAppendLine(m_nesne, "/First " + tamSayi(taban + r.ilk) + " 0 R");
        if (r.sonVar)
            PDFAppendLine(m_nesne, "/Last " + tamSayi(taban + r.son) + " 0 R");
        // The destination is the page object with its left edge at 0 and a top taken from that
        // page's height less Y in points. "null" leaves the zoom as it is.
        PDFAppendLine(m_nesne, "/Dest [" + tamSayi(m_sayfaNesneleri[r.sayfa]) + " 0 R /XYZ 0 "
                                   + sayi(m_dilimYukseklik[r.sayfa] - r.y * m_k, 2) + " null]");
        PDFAppendLine(m_nesne, "/Count 0>>");
        nesneBitir();
    }
    const int kok = yeniNesne();
    m_anahatKoku = kok;
    nesneBasla(kok);
    PDFAppendLine(m_nesne, "<</Type /Outlines /First " + tamSayi(taban) + " 0 R");
    // Last points at the final top-level bookmark, which is the only entry left at level 0.
    PDFAppendLine(m_nesne, "/Last " + tamSayi(taban + sonDuzeyde[0]) + " 0 R>>");
    nesneBitir();
}

} // namespace kvz
