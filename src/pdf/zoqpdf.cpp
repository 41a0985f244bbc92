// The writer's set-up (units, page sizes, margins, options, information texts) and the
// assembly of the file: object numbering, the objects of the document's frame, the
// cross-reference table and the trailer.

#include "pdf/zoqpdf.h"

#include "session/ayarlar.h"
#include "session/etkilesim.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cmath>
#include <limits>

namespace kvz {

using pdf::duzSayi;
using pdf::tamSayi;

namespace {
// Appended to the title of every warning and of the confirmation box.
const QString surum = QStringLiteral("zoqPDF 1.0");
// Separates the lines of the warning texts.
const QString satirSonu = QStringLiteral("\r\n");
// The outside viewer: one fixed program, given the file as its only argument.
const QString goruntuleyiciProgrami = QStringLiteral("/usr/bin/xdg-open");
// Numbers given to the writer stay within this size, so that nothing computed from them
// overflows on its way into the file.
constexpr double enBuyukSayi = 1e9;
// Page-size slots are counted in 16 bits and the last page still needs the slot after it.
constexpr qint16 enSonDilim = std::numeric_limits<qint16>::max();
} // namespace

zoqPDF::zoqPDF() { PDFInit(); }

zoqPDF::~zoqPDF() = default;

// Only shows the message with an error icon. Callers of uyar go on with a fallback value instead
// of stopping.
void zoqPDF::uyar(const QString &konu, const QString &metin) const
{
    sistemMesaji(metin, konu + surum, Simge::Hata);
}

void zoqPDF::sonluOlmali(const char *uye, std::initializer_list<double> sayilar)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // together with infinities and values beyond 1e9.
    for (double d : sayilar)
        if (!(std::fabs(d) <= enBuyukSayi))
            throw PdfHatasi(std::string(uye) + ": a number is not finite or beyond 1e9");
}

// ---------------------------------------------------------------- set-up

void zoqPDF::PDFInit()
{
    // Re-initialising while a document is open would clear the offset and page tables that the
    // open document is still writing into.
    if (m_durum == Durum::Acik)
        throw PdfHatasi("PDFInit: a document is open");
    m_goruntuleyiciBulundu = false;
    m_goruntuleyici.clear();
    // The default folder is used only when PDFPathConfiguration has set none. Fonts are loaded
    // only if the folder exists; otherwise PDFBeginDoc later refuses to start on an empty font
    // list.
    if (m_afmKlasoru.isEmpty())
        m_afmKlasoru = QDir(programKlasoru()).filePath(QStringLiteral("Fonts"));
    if (QFileInfo(m_afmKlasoru).isDir())
        PDFLoadAfm(m_afmKlasoru);

    m_konumlar.clear();
    m_icerikNesneleri.clear();
    m_sayfaGenislik.clear();
    m_sayfaYukseklik.clear();
    m_sayfaNesneleri.clear();
    m_baglantilar.clear();
    m_yaziTipiNesneleri.clear();

    m_dilim = 1;
    m_sayfaBaglantilari = 0;
    m_altiCizili = m_italik = m_kalin = false;

    // m_k is the number of points per user unit, and the default unit is the centimetre (about
    // 28.35). That gives a default margin of round(28.346 / 28.35) = 1 and a cell margin of
    // round(0.1 × 28.346) = round(2.83) = 3.
    m_k = 72 / 2.54;
    m_varsayilanBosluk = pdf::yuvarla16(m_k / 28.35);
    // The -1 arguments make the right and bottom margins copy the left and top ones.
    PDFSetMargins(m_varsayilanBosluk, m_varsayilanBosluk, -1, -1);
    m_hucreBoslugu = pdf::yuvarla16((m_varsayilanBosluk / 10.0) * m_k);
    m_x = m_solBosluk;
    m_y = m_ustBosluk;

    m_cizgiGenisligi = 0.567;
    m_nesne.clear();
    m_icerik.clear();
    m_cizgiRengi = "0 G";
    m_dolguRengi = "0 g";
    m_yaziRengi = "0 g";

    // Slot 0 is not used; slot 1 belongs to the first page and starts as portrait A4 in points.
    m_dilimGenislik = {0, 595.28};
    m_dilimYukseklik = {0, 841.89};
    m_dilimYon = {QString(), QStringLiteral("p")};

    m_uretici.clear();
    m_yazar.clear();
    m_yaratici.clear();
    m_anahtarlar.clear();
    m_konu.clear();
}

void zoqPDF::PDFPathConfiguration(const QString &sPathConfig) { m_afmKlasoru = sPathConfig; }

void zoqPDF::PDFSetViewerPreferences(qint32 pViewerPref)
{
    // m_tercihVar makes the catalog write /ViewerPreferences at all. Without this call, no
    // preferences are written, not even empty ones.
    m_tercihVar = true;
    m_tercihler = pViewerPref;
}

void zoqPDF::PDFSetZoomMode(qint32 pZoomMode) { m_yakinlik = pZoomMode; }
QVariant zoqPDF::PDFGetZoomMode() const { return m_yakinlik; }
void zoqPDF::PDFUseThumbs(bool boThumbs) { m_kucukResimler = boThumbs; }
void zoqPDF::PDFUseOutlines(bool boOutlines) { m_anahatlar = boOutlines; }

void zoqPDF::PDFSetLayoutMode(qint32 pLayoutMode)
{
    // A value of 3 is accepted here, but the catalog writes no /PageLayout for it.
    if (pLayoutMode < 0 || pLayoutMode > 3) {
        uyar(QStringLiteral("Layout Mode - "), QStringLiteral("Layout incorrect : ") + QString::number(pLayoutMode)
                                                   + QStringLiteral(".") + satirSonu
                                                   + QStringLiteral("Layout will be set to simple single page."));
        pLayoutMode = 0;
    }
    m_yerlesim = pLayoutMode;
}

QVariant zoqPDF::PDFGetLayoutMode() const { return m_yerlesim; }

void zoqPDF::PDFSetUnit(qint32 str_Unite)
{
    switch (str_Unite) {
    case 0: m_k = 1; break;
    case 1: m_k = 72 / 25.4; break;
    case 2: m_k = 72 / 2.54; break;
    default:
        uyar(QStringLiteral("Error in measurement unit - "), QStringLiteral("Incorrect Unit of Measure : ")
                                                                 + QString::number(str_Unite) + QStringLiteral(".")
                                                                 + satirSonu + QStringLiteral("Using centimeter "));
        m_k = 72 / 2.54;
    }
}

// The tests use the same expressions as PDFSetUnit, so an m_k set there compares exactly equal.
// Any other value gives an empty string.
QString zoqPDF::PDFGetUnit() const
{
    if (m_k == 1)
        return QStringLiteral("pt");
    if (m_k == 72 / 25.4)
        return QStringLiteral("mm");
    if (m_k == 72 / 2.54)
        return QStringLiteral("cm");
    return QString();
}

void zoqPDF::dilimeYaz(double genislik, double yukseklik)
{
    // Writes the slot of the page now being composed. PDFEndPage moves m_dilim on, so later calls
    // shape the next page.
    m_dilimGenislik[m_dilim] = genislik;
    m_dilimYukseklik[m_dilim] = yukseklik;
}

void zoqPDF::PDFOrientation(qint32 str_Orientation)
{
    // Both sides are first rounded to whole points, and a side beyond 16 bits throws. Landscape
    // swaps them, so portrait A4 (595.28 × 841.89) becomes 842 × 595. Each call with 0 swaps the
    // current values again.
    const qint16 g = pdf::yuvarla16(m_dilimGenislik[m_dilim]);
    const qint16 y = pdf::yuvarla16(m_dilimYukseklik[m_dilim]);
    if (str_Orientation == 0) {
        dilimeYaz(y, g);
        m_dilimYon[m_dilim] = QStringLiteral("l");
        return;
    }
    if (str_Orientation != 1)
        uyar(QStringLiteral("Error in orientation - "), QStringLiteral("Orientation set incorrectly: ")
                                                            + QString::number(str_Orientation) + QStringLiteral(".")
                                                            + satirSonu + QStringLiteral("Orientation set to portrait."));
    dilimeYaz(g, y);
    m_dilimYon[m_dilim] = QStringLiteral("p");
}

void zoqPDF::PDFFormatPage(const QVariant &str_FormatPage)
{
    const QString konu = QStringLiteral("Format Page - ");
    const QString sorun = QStringLiteral("Format page set incorrectly : ");
    const int tur = str_FormatPage.typeId();
    // Only a QVariant whose type is exactly int takes the code path. A string "0" or a 64-bit
    // integer ends in the warning and A4.
    if (tur == QMetaType::Int) {
        const int d = str_FormatPage.toInt();
        switch (d) {
        case 0: dilimeYaz(595.28, 841.89); return;
        case 1: dilimeYaz(841.89, 1190.55); return;
        case 2: dilimeYaz(420.94, 595.28); return;
        case 3: dilimeYaz(612, 792); return;
        case 4: dilimeYaz(612, 1008); return;
        default:
            uyar(konu, sorun + QString::number(d) + QStringLiteral(".") + satirSonu
                           + QStringLiteral("Format page set to A4."));
            dilimeYaz(595.28, 841.89);
            return;
        }
    }
    if (tur == qMetaTypeId<QList<double>>()) {
        const QList<double> l = str_FormatPage.value<QList<double>>();
        // A list needs at least two values within 1e9 (negative values pass the fabs test); any
        // further values are ignored.
        if (l.size() >= 2 && std::fabs(l[0]) <= enBuyukSayi && std::fabs(l[1]) <= enBuyukSayi) {
            dilimeYaz(l[0], l[1]);
            return;
        }
    }
    const QString deger = str_FormatPage.canConvert<QString>() ? str_FormatPage.toString() : QStringLiteral("(array)");
    uyar(konu, sorun + deger + QStringLiteral(".") + satirSonu + QStringLiteral("Format page set to A4"));
    dilimeYaz(595.28, 841.89);
}

qint16 zoqPDF::PDFPageNumber() const { return m_sayfa; }
// Index 0 of the content table is not used, so the count is its size minus one. That is 1 from
// PDFBeginDoc on, m_sayfa after PDFWritePagesObject, and -1 after PDFInit has cleared the table.
qint16 zoqPDF::PDFNbPage() const { return qint16(qint64(m_icerikNesneleri.size()) - 1); }

void zoqPDF::PDFProducer(const QString &str_Producer) { m_uretici = str_Producer; }
void zoqPDF::PDFSubject(const QString &str_Subject) { m_konu = str_Subject; }
void zoqPDF::PDFKeywords(const QString &str_Keywords) { m_anahtarlar = str_Keywords; }
void zoqPDF::PDFCreator(const QString &str_Creator) { m_yaratici = str_Creator; }
void zoqPDF::PDFAuthor(const QString &str_Author) { m_yazar = str_Author; }
void zoqPDF::PDFTitle(const QString &str_Title) { m_baslik = str_Title; }
void zoqPDF::PDFConfirm(bool boConfirm) { m_onay = boConfirm; }
void zoqPDF::PDFView(bool boView) { m_goster = boView; }

void zoqPDF::PDFPageHeight(double in_PageHeight)
{
    sonluOlmali("PDFPageHeight", {in_PageHeight});
    m_dilimYukseklik[m_dilim] = in_PageHeight;
}

double zoqPDF::PDFGetPageHeight() const { return m_dilimYukseklik[m_dilim]; }

void zoqPDF::PDFPageWidth(double in_PageWidth)
{
    sonluOlmali("PDFPageWidth", {in_PageWidth});
    m_dilimGenislik[m_dilim] = in_PageWidth;
}

double zoqPDF::PDFGetPageWidth() const { return m_dilimGenislik[m_dilim]; }
double zoqPDF::sayfaYuksekligi() const { return m_dilimYukseklik[m_dilim]; }

// Margins are kept as whole user units. In centimetres, 1.4 becomes 1, and a value beyond 16 bits
// throws.
void zoqPDF::PDFSetLeftMargin(double in_left) { m_solBosluk = pdf::yuvarla16(in_left); }
double zoqPDF::PDFGetLeftMargin() const { return m_solBosluk; }
void zoqPDF::PDFSetRightMargin(double in_right) { m_sagBosluk = pdf::yuvarla16(in_right); }
double zoqPDF::PDFGetRightMargin() const { return m_sagBosluk; }
void zoqPDF::PDFSetTopMargin(double in_top) { m_ustBosluk = pdf::yuvarla16(in_top); }
double zoqPDF::PDFGetTopMargin() const { return m_ustBosluk; }
void zoqPDF::PDFSetBottomMargin(double in_bottom) { m_altBosluk = pdf::yuvarla16(in_bottom); }
double zoqPDF::PDFGetBottomMargin() const { return m_altBosluk; }
void zoqPDF::PDFSetCellMargin(double in_cell) { m_hucreBoslugu = pdf::yuvarla16(in_cell); }
double zoqPDF::PDFGetCellMargin() const { return m_hucreBoslugu; }

void zoqPDF::PDFSetMargins(qint16 in_left, qint16 in_top, qint16 in_right, qint16 in_bottom)
{
    m_solBosluk = in_left;
    m_ustBosluk = in_top;
    // -1 means "the same as the opposite side".
    m_sagBosluk = in_right == -1 ? in_left : in_right;
    m_altBosluk = in_bottom == -1 ? in_top : in_bottom;
}

qint16 zoqPDF::PDFGetX() const { return pdf::yuvarla16(m_x); }
qint16 zoqPDF::PDFGetY() const { return pdf::yuvarla16(m_y); }

// ---------------------------------------------------------------- the output file

void zoqPDF::PDFFileName(const QString &str_FileName)
{
    // An empty name clears only the stored name; a stream already opened stays open. A non-empty
    // name opens and truncates the file at once, before any page exists, and replacing the stream
    // closes any earlier one.
    if (str_FileName.isEmpty()) {
        m_dosyaAdi.clear();
        return;
    }
    if (m_durum != Durum::Hazir)
        throw PdfHatasi("PDFFileName: the document has already begun");
    const QFileInfo bilgi(str_FileName);
    const QString yol = QDir(bilgi.path()).filePath(bilgi.fileName());
    auto akis = std::make_unique<std::ofstream>(QFile::encodeName(yol).toStdString(),
                                                std::ios::binary | std::ios::out | std::ios::trunc);
    if (!akis->is_open())
        throw PdfHatasi("Cannot create the PDF file " + yol.toStdString(), PdfHatasi::Tur::Dosya, errno);
    m_dosyaAdi = str_FileName;
    m_cikti = std::move(akis);
    m_ciktiYolu = yol;
}

QString zoqPDF::PDFGetFileName() const { return m_dosyaAdi; }

// ---------------------------------------------------------------- object writer

void zoqPDF::PDFAppendLine(QByteArray &tampon, const QByteArray &satir)
{
    tampon.append(satir).append("\r\n");
}

void zoqPDF::PDFRecordOffset(qint64 uzunluk)
{
    // The +2 counts the CRLF that kayitliYaz adds after the block. Each pushed value is therefore
    // the byte offset where the next block starts; for example, the 8-byte header records 10.
    m_baytSayisi += uzunluk + 2;
    m_konumlar.push_back(m_baytSayisi);
}

QByteArray zoqPDF::PDFPadOffset(const QByteArray &rakamlar)
{
    // Pads to the 10-digit width of cross-reference offsets, so 10 becomes "0000000010". Longer
    // digit strings are kept unchanged.
    return rakamlar.size() >= 10 ? rakamlar : QByteArray(10 - rakamlar.size(), '0') + rakamlar;
}

void zoqPDF::yaz(const QByteArray &blok)
{
    if (!m_cikti)
        throw PdfHatasi("Writing the PDF file failed: no file", PdfHatasi::Tur::Dosya);
    // errno is cleared so that the error carries the code of this write and not a stale one; the
    // stream converts to false after a failed write.
    errno = 0;
    if (!m_cikti->write(blok.constData(), blok.size()))
        throw PdfHatasi("Writing the PDF file failed", PdfHatasi::Tur::Dosya, errno);
}

void zoqPDF::kayitliYaz(const QByteArray &blok)
{
    // Every object goes through here exactly once and in number order. That makes m_konumlar[n]
    // the offset of object n, which the cross-reference table relies on.
    yaz(blok + "\r\n");
    PDFRecordOffset(blok.size());
}

// Numbers start at 1 after PDFBeginDoc. Each number taken must be written next, or the offsets
// recorded by kayitliYaz shift away from their objects.
int zoqPDF::yeniNesne() { return ++m_nesneSayaci; }

void zoqPDF::nesneBasla(int n)
{
    m_nesne.clear();
    PDFAppendLine(m_nesne, tamSayi(n) + " 0 obj");
}

void zoqPDF::nesneBitir()
{
    PDFAppendLine(m_nesne, "endobj");
    kayitliYaz(m_nesne);
}

void zoqPDF::acikOlmali(const char *uye) const
{
    if (m_durum != Durum::Acik)
        throw PdfHatasi(std::string(uye) + ": no document is open (PDFBeginDoc first)");
}

// ---------------------------------------------------------------- document life

void zoqPDF::PDFBeginDoc()
{
    // The order of these checks matters: a document may begin only once per set-up, and only with
    // an open file and at least one loaded font.
    if (m_durum != Durum::Hazir)
        throw PdfHatasi("PDFBeginDoc: a document has already begun");
    if (!m_cikti)
        throw PdfHatasi("PDFBeginDoc: no output file (PDFFileName first)");
    if (m_yaziTipleri.isEmpty())
        throw PdfHatasi("PDFBeginDoc: the font list is empty (no AFM files in " + m_afmKlasoru.toStdString() + ")",
                        PdfHatasi::Tur::YaziTipiOkunamadi);

    m_sayfa = 1;
    m_resimSayisi = 0;
    m_resimler.resize(1);
    m_nesneSayaci = 0;
    m_baytSayisi = 0;
    // Entry 0 of the offset table stands for object 0, which is the free head of the
    // cross-reference table.
    m_konumlar.assign(1, 0);
    // The page tables start at size 2: index 0 is not used and index 1 is the first page.
    // PDFWritePagesObject later sizes them to the final page count.
    m_icerikNesneleri.assign(2, 0);
    m_sayfaYukseklik.assign(2, 0);
    m_sayfaGenislik.assign(2, 0);
    m_sayfaNesneleri.assign(2, 0);
    m_baglantilar.clear();
    m_sayfaBaglantilari = 0;
    m_yaziTipiNesneleri.assign(1, 0);
    m_yerImleri.clear();
    m_anahatKoku = 0;
    m_nesne.clear();

    // The information object must be object 1, because the trailer names it as "/Info 1 0 R". The
    // first page's content therefore gets number 2.
    PDFWriteHeader();
    m_durum = Durum::Acik;
    m_sayfaBitti = false;
    PDFWriteInfoObject();
    PDFOpenFirstContent();
}

void zoqPDF::PDFWriteHeader()
{
    const QByteArray baslik = "%PDF-1.3";
    yaz(baslik + "\r\n");
    PDFRecordOffset(baslik.size());
}

void zoqPDF::PDFWriteInfoObject()
{
    const int n = yeniNesne();
    const QDateTime simdi = QDateTime::currentDateTime();
    const QDate g = simdi.date();
    const QTime s = simdi.time();
    // Adding 100 and keeping the last two digits pads to two places, so 7 gives "107" and then
    // "07". The date reads YYYYMMDDHHmmSS in local time.
    auto iki = [](int d) { return QByteArray::number(d + 100).right(2); };
    const QByteArray tarih = QByteArray::number(g.year()).rightJustified(4, '0') + iki(g.month()) + iki(g.day())
        + iki(s.hour()) + iki(s.minute()) + iki(s.second());
    nesneBasla(n);
    PDFAppendLine(m_nesne, "<<");
    PDFAppendLine(m_nesne, "/Producer " + pdf::metinDizgisi(m_uretici));
    PDFAppendLine(m_nesne, "/Author " + pdf::metinDizgisi(m_yazar));
    PDFAppendLine(m_nesne, "/CreationDate (D:" + tarih + ")");
    PDFAppendLine(m_nesne, "/Creator " + pdf::metinDizgisi(m_yaratici));
    PDFAppendLine(m_nesne, "/Keywords " + pdf::metinDizgisi(m_anahtarlar));
    PDFAppendLine(m_nesne, "/Subject " + pdf::metinDizgisi(m_konu));
    PDFAppendLine(m_nesne, "/Title " + pdf::metinDizgisi(m_baslik));
    PDFAppendLine(m_nesne, "/ModDate ()");
    PDFAppendLine(m_nesne, ">>");
    nesneBitir();
}

void zoqPDF::icerikAc(int n)
{
    nesneBasla(n);
    // The stream's length is not known until the page is finished, so it is referenced as object n
    // + 1. icerikKapat writes that object right after the content, so no other number may be taken
    // in between.
    PDFAppendLine(m_nesne, "<< /Length " + tamSayi(n + 1) + " 0 R");
    PDFAppendLine(m_nesne, " >>");
    m_akisBasiUzunlugu = int(m_nesne.size());
    PDFAppendLine(m_nesne, "stream");
}

void zoqPDF::PDFOpenFirstContent()
{
    icerikAc(yeniNesne());
    m_icerik.clear();
}

// Closes the content object of the page being composed and writes its length object.
void zoqPDF::icerikKapat(bool sonSayfa)
{
    // The length counts only the page's content bytes, taken before "endstream" is added.
    const qint64 uzunluk = m_icerik.size();
    m_nesne.append(m_icerik);
    m_icerik.clear();
    PDFAppendLine(m_nesne, "endstream");
    PDFAppendLine(m_nesne, "endobj");
    // The "%FIN_OBJ/%" marker is a PDF comment line, and its bytes are counted in the offsets like
    // any other bytes.
    if (!sonSayfa)
        PDFAppendLine(m_nesne, "%FIN_OBJ/%");
    kayitliYaz(m_nesne);

    const int n = yeniNesne();
    nesneBasla(n);
    PDFAppendLine(m_nesne, tamSayi(uzunluk));
    PDFAppendLine(m_nesne, "endobj");
    if (!sonSayfa)
        PDFAppendLine(m_nesne, "%FIN_OBJ/%");
    kayitliYaz(m_nesne);
}

void zoqPDF::PDFCloseLastContent() { icerikKapat(true); }

void zoqPDF::PDFEndPage()
{
    acikOlmali("PDFEndPage");
    if (m_sayfaBitti)
        throw PdfHatasi("PDFEndPage: the page has already been ended (PDFNewPage next)");
    // The slot after the current one must fit 16 bits. With the limit of 32767, the last page can
    // be ended in slot 32766.
    if (m_dilim >= enSonDilim)
        throw PdfHatasi("PDFEndPage: no page-size slot is left for the next page");
    // The watermark font is checked before the watermark is drawn, so that the font is in the list
    // when the font objects are written.
    if (m_filigran)
        yaziTipiDenetle(QStringLiteral("Helvetica-Bold"));
    ++m_dilim;
    m_dilimGenislik.resize(m_dilim + 1, 0);
    m_dilimYukseklik.resize(m_dilim + 1, 0);
    m_dilimYon.resize(m_dilim + 1);
    // A new slot inherits the size and orientation of the page just ended. A slot that already
    // holds a width keeps it.
    if (m_dilimGenislik[m_dilim] == 0) {
        m_dilimGenislik[m_dilim] = m_dilimGenislik[m_dilim - 1];
        m_dilimYukseklik[m_dilim] = m_dilimYukseklik[m_dilim - 1];
        m_dilimYon[m_dilim] = m_dilimYon[m_dilim - 1];
    }
    m_sayfaBitti = true;
    PDFDrawWatermark();
}

void zoqPDF::PDFNewPage()
{
    acikOlmali("PDFNewPage");
    if (!m_sayfaBitti)
        throw PdfHatasi("PDFNewPage: PDFEndPage must end the page first");
    // The new page takes the current slot; it could never be ended in the last one.
    if (m_dilim >= enSonDilim)
        throw PdfHatasi("PDFNewPage: a document holds at most 32766 pages");
    // Each page starts at the top-left margin with no links of its own.
    m_x = m_solBosluk;
    m_y = m_ustBosluk;
    m_sayfaBaglantilari = 0;
    ++m_sayfa;
    // Closing the previous content and opening the next keeps the numbering in step: page i has
    // content object 2i and length object 2i + 1. For example, page 2 gets objects 4 and 5.
    icerikKapat(false);
    icerikAc(yeniNesne());
    // This marker goes inside the new page's stream as a content comment and is counted in its
    // length.
    PDFAppendLine(m_icerik, "%DEBUT_OBJ/%");
    m_sayfaBitti = false;
    PDFDrawWatermark();
}

void zoqPDF::PDFEndDoc()
{
    acikOlmali("PDFEndDoc");
    if (!m_sayfaBitti)
        throw PdfHatasi("PDFEndDoc: PDFEndPage must end the last page first");
    if (m_yaziTipleri.isEmpty())
        throw PdfHatasi("PDFEndDoc: the font list is empty");
    // The objects written after the last content are numbered in this order. The /Kids, image and
    // font references count on that order, so moving a call breaks them.
    PDFDrawWatermark();
    PDFCloseLastContent();
    PDFWriteFontObjects();
    PDFWritePagesObject();
    PDFWriteResourcesObject();
    for (qint16 j = 1; j <= m_resimSayisi; ++j)
        PDFWriteImageObject(j);
    for (int i = 1; i <= m_sayfa; ++i)
        PDFWritePageObject(i);
    PDFWriteOutlines();
    PDFWriteCatalogObject();
    PDFWriteXrefTrailer();
    yaz("%%EOF\r\n");
    // errno is taken right after close, before reset. The state becomes Kapali even when the close
    // fails.
    errno = 0;
    m_cikti->close();
    const bool tamam = !m_cikti->fail();
    const int kod = errno;
    m_cikti.reset();
    m_durum = Durum::Kapali;
    if (!tamam)
        throw PdfHatasi("Closing the PDF file failed", PdfHatasi::Tur::Dosya, kod);

    // The confirmation and the viewer are reached only after a successful close, because a failed
    // close has already thrown.
    if (m_onay)
        sistemMesaji(QStringLiteral("PDF file generated."), QStringLiteral("Generated PDF file - ") + surum, Simge::Yok);
    if (m_goster) {
        PDFFindViewer();
        if (!m_goruntuleyici.isEmpty())
            QProcess::startDetached(m_goruntuleyici, {m_ciktiYolu});
    }
}

void zoqPDF::PDFFindViewer()
{
    // A found viewer is kept. When the fixed program is not executable, nothing is opened, and the
    // check is repeated on the next document.
    if (m_goruntuleyiciBulundu)
        return;
    if (QFileInfo(goruntuleyiciProgrami).isExecutable()) {
        m_goruntuleyici = goruntuleyiciProgrami;
        m_goruntuleyiciBulundu = true;
    }
}

// ---------------------------------------------------------------- the closing objects

void zoqPDF::PDFWriteFontObjects()
{
    // One object per loaded font, in list order, so each font's /F name follows its place in
    // m_yaziTipiNesneleri.
    for (const QString &ad : std::as_const(m_yaziTipleri))
        PDFWriteFontObject(QStringLiteral("Type1"), ad, QStringLiteral("WinAnsiEncoding"));
}

void zoqPDF::PDFWriteFontObject(const QString &altTur, const QString &ad, const QString &kodlama)
{
    const int m = yeniNesne();
    m_yaziTipiNesneleri.push_back(m);
    // Entry 0 was set as a placeholder by PDFBeginDoc, so the first font is /F1.
    const int sira = int(m_yaziTipiNesneleri.size()) - 1;
    nesneBasla(m);
    PDFAppendLine(m_nesne, "<< /Type /Font");
    PDFAppendLine(m_nesne, "/Subtype /" + altTur.toLatin1());
    PDFAppendLine(m_nesne, "/Name /F" + tamSayi(sira));
    PDFAppendLine(m_nesne, "/BaseFont /" + ad.toLatin1());
    // The symbol fonts keep their built-in encoding; the Latin ones take the Turkish
    // letters of Windows-1254 in place of six WinAnsi glyphs.
    if (!pdf::sembolikYaziTipi(ad))
        PDFAppendLine(m_nesne, "/Encoding " + (kodlama == QLatin1String("WinAnsiEncoding")
                                                   ? pdf::turkceKodlama()
                                                   : "/" + kodlama.toLatin1()));
    PDFAppendLine(m_nesne, ">>");
    nesneBitir();
}

void zoqPDF::PDFWritePagesObject()
{
    const int p = yeniNesne();
    m_sayfalarNesnesi = p;
    // The page tables are sized to the final page count, and each page takes the size of its slot.
    m_icerikNesneleri.assign(m_sayfa + 1, 0);
    m_sayfaGenislik.assign(m_sayfa + 1, 0);
    m_sayfaYukseklik.assign(m_sayfa + 1, 0);
    m_sayfaNesneleri.assign(m_sayfa + 1, 0);
    nesneBasla(p);
    PDFAppendLine(m_nesne, "<< /Type /Pages");
    PDFAppendLine(m_nesne, "/Kids [");
    for (int i = 1; i <= m_sayfa; ++i) {
        // The page object numbers are computed, not looked up. They follow the pages object, the
        // resources object and one object per image. With 2 pages, 2 fonts and no images, the
        // pages object is 8, the resources object is 9 and the pages are 10 and 11.
        PDFAppendLine(m_nesne, tamSayi(p + 1 + m_resimSayisi + i) + " 0 R");
        m_icerikNesneleri[i] = 2 * i;
        m_sayfaGenislik[i] = m_dilimGenislik[i];
        m_sayfaYukseklik[i] = m_dilimYukseklik[i];
    }
    PDFAppendLine(m_nesne, "]");
    PDFAppendLine(m_nesne, "/Count " + tamSayi(m_sayfa));
    PDFAppendLine(m_nesne, ">>");
    nesneBitir();
}

void zoqPDF::PDFWriteResourcesObject()
{
    const int r = yeniNesne();
    m_kaynaklarNesnesi = r;
    nesneBasla(r);
    PDFAppendLine(m_nesne, "<< /ProcSet [ /PDF /Text /ImageC]");
    PDFAppendLine(m_nesne, "/XObject << ");
    // Image j is referenced as the resources number plus j, so the image objects must directly
    // follow the resources object.
    for (int j = 1; j <= m_resimSayisi; ++j)
        PDFAppendLine(m_nesne, "/ImgJPEG" + tamSayi(j) + " " + tamSayi(r + j) + " 0 R");
    PDFAppendLine(m_nesne, ">>");
    PDFAppendLine(m_nesne, "/Font << ");
    for (size_t f = 1; f < m_yaziTipiNesneleri.size(); ++f)
        PDFAppendLine(m_nesne, "/F" + tamSayi(qint64(f)) + " " + tamSayi(m_yaziTipiNesneleri[f]) + " 0 R ");
    PDFAppendLine(m_nesne, ">>");
    PDFAppendLine(m_nesne, ">>");
    nesneBitir();
}

void zoqPDF::PDFWritePageObject(int sayfa)
{
    const int q = yeniNesne();
    m_sayfaNesneleri[sayfa] = q;
    nesneBasla(q);
    PDFAppendLine(m_nesne, "<< /Type /Page");
    PDFAppendLine(m_nesne, "/Parent " + tamSayi(m_sayfalarNesnesi) + " 0 R");
    // duzSayi keeps the text short and free of exponents, so slot 1's width of 595.28 is written
    // as "595.28".
    PDFAppendLine(m_nesne, "/MediaBox [ 0 0 " + duzSayi(m_sayfaGenislik[sayfa]) + " " + duzSayi(m_sayfaYukseklik[sayfa])
                               + "]");
    PDFAppendLine(m_nesne, "/Resources " + tamSayi(m_kaynaklarNesnesi) + " 0 R");
    if (m_baglantilar.count(sayfa))
        PDFAppendLine(m_nesne, bagSatiri(sayfa));
    PDFAppendLine(m_nesne, "/Contents " + tamSayi(m_icerikNesneleri[sayfa]) + " 0 R");
    PDFAppendLine(m_nesne, ">>");
    // The object is closed here instead of through nesneBitir, so that the "%FIN_OBJ/%" marker is
    // added; the marker is still counted by kayitliYaz.
    PDFAppendLine(m_nesne, "endobj");
    PDFAppendLine(m_nesne, "%FIN_OBJ/%");
    kayitliYaz(m_nesne);
}

void zoqPDF::PDFWriteCatalogObject()
{
    const int c = yeniNesne();
    m_katalogNesnesi = c;
    const QByteArray p1 = tamSayi(m_sayfaNesneleri[1]);
    nesneBasla(c);
    PDFAppendLine(m_nesne, "<<");
    PDFAppendLine(m_nesne, "/Type /Catalog");
    PDFAppendLine(m_nesne, "/Pages " + tamSayi(m_sayfalarNesnesi) + " 0 R");
    // An unset zoom counts as 0, which fits the page. Codes above 2 are a percentage; for example,
    // 150 asks for a factor of 1.5.
    const qint32 yakinlik = m_yakinlik.isValid() ? m_yakinlik.toInt() : 0;
    switch (yakinlik) {
    case 0: PDFAppendLine(m_nesne, "/OpenAction [" + p1 + " 0 R /Fit]"); break;
    case 1: PDFAppendLine(m_nesne, "/OpenAction [" + p1 + " 0 R /FitH null]"); break;
    case 2: PDFAppendLine(m_nesne, "/OpenAction [" + p1 + " 0 R /XYZ null null 1]"); break;
    default:
        PDFAppendLine(m_nesne, "/OpenAction [" + p1 + " 0 R /XYZ null null " + PDFFormatNumber(yakinlik / 100.0, 2) + "]");
    }
    // Layout 3, and any other value above 2, writes no /PageLayout.
    const qint32 yerlesim = m_yerlesim.isValid() ? m_yerlesim.toInt() : 0;
    switch (yerlesim) {
    case 0: PDFAppendLine(m_nesne, "/PageLayout /SinglePage"); break;
    case 1: PDFAppendLine(m_nesne, "/PageLayout /OneColumn"); break;
    case 2: PDFAppendLine(m_nesne, "/PageLayout /TwoColumnLeft"); break;
    default: break;
    }
    // One /PageMode: the outline wins when both are asked for; /Outlines only names a
    // root that was written.
    if (m_anahatlar) {
        if (m_anahatKoku > 0)
            PDFAppendLine(m_nesne, "/Outlines " + tamSayi(m_anahatKoku) + " 0 R");
        PDFAppendLine(m_nesne, "/PageMode /UseOutlines");
    } else if (m_kucukResimler) {
        PDFAppendLine(m_nesne, "/PageMode /UseThumbs");
    }
    if (m_tercihVar) {
        // Each decimal digit of the preference number switches on one entry. For example, 125
        // gives HideMenubar, HideToolbar and CenterWindow. The digits 0, 7, 8 and 9 do nothing,
        // and the entries are written in the array's order.
        const QString rakamlar = QString::number(m_tercihler);
        PDFAppendLine(m_nesne, "/ViewerPreferences<<");
        const std::pair<QChar, const char *> tercihler[] = {
            {u'2', "/HideMenubar true"},      {u'1', "/HideToolbar true"}, {u'3', "/HideWindowUI true"},
            {u'6', "/DisplayDocTitle true"}, {u'5', "/CenterWindow true"}, {u'4', "/FitWindow true"},
        };
        for (const auto &[rakam, satir] : tercihler)
            if (rakamlar.contains(rakam))
                PDFAppendLine(m_nesne, satir);
        PDFAppendLine(m_nesne, ">>");
    }
    PDFAppendLine(m_nesne, ">>");
    nesneBitir();
}

void zoqPDF::PDFWriteXrefTrailer()
{
    // s is one past the last object, which gives both /Size and the range of cross-reference
    // entries. The number itself is never used by an object.
    const int s = yeniNesne();
    m_nesne.clear();
    PDFAppendLine(m_nesne, "xref");
    PDFAppendLine(m_nesne, "0 " + tamSayi(s));
    PDFAppendLine(m_nesne, "0000000000 65535 f");
    // Each entry is 10 digits plus " 00000 n" plus CRLF, which makes the fixed 20 bytes that the
    // cross-reference format requires.
    for (int b = 1; b < s; ++b)
        PDFAppendLine(m_nesne, PDFPadOffset(tamSayi(m_konumlar[b])) + " 00000 n");
    PDFAppendLine(m_nesne, "trailer");
    PDFAppendLine(m_nesne, "<< /Size " + tamSayi(s));
    PDFAppendLine(m_nesne, "/Root " + tamSayi(m_katalogNesnesi) + " 0 R");
    PDFAppendLine(m_nesne, "/Info 1 0 R");
    PDFAppendLine(m_nesne, ">>");
    PDFAppendLine(m_nesne, "startxref");
    // The offset recorded after the last object is where this table starts. The table is written
    // with yaz, so it records no offset of its own.
    PDFAppendLine(m_nesne, tamSayi(m_konumlar[s]));
    yaz(m_nesne);
}

} // namespace kvz
