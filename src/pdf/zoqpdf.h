#pragma once
// zoqPDF: a PDF 1.3 writer. One instance writes one file: pages with text, word-wrapped
// cells, lines and shapes in colour, the standard Type 1 fonts measured from AFM files,
// JPEG images embedded as they are, links and bookmarks.
//
// Calling order: PDFTitle and the other options, PDFFileName, PDFLoadAfm, page format,
// orientation and unit; PDFBeginDoc; for each page the drawing, then PDFEndPage, then
// PDFNewPage when another page follows; PDFEndDoc.
//
// Bad option values are answered with a message box (through kvz::etkilesim()) and a
// fallback. Everything that would make the file invalid (no font list, a font that is
// not in it, a file that cannot be created, calls out of order, overflows, a number that
// is not finite or beyond ±1e9) raises kvz::PdfHatasi before anything of it is written;
// so does a write or the closing of the file that fails (PdfHatasi::Tur::Dosya, with the
// system's reason), leaving the file as far as it got.

#include "pdf/pdfyardim.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace kvz {

class zoqPDF {
public:
    zoqPDF();
    ~zoqPDF();
    zoqPDF(const zoqPDF &) = delete;
    zoqPDF &operator=(const zoqPDF &) = delete;

    void PDFPathConfiguration(const QString &sPathConfig);
    void PDFSetViewerPreferences(qint32 pViewerPref);
    void PDFWatermark(const QString &sWatermark);
    void PDFSetZoomMode(qint32 pZoomMode);
    QVariant PDFGetZoomMode() const;
    void PDFUseThumbs(bool boThumbs);
    void PDFUseOutlines(bool boOutlines);
    void PDFSetLayoutMode(qint32 pLayoutMode);
    QVariant PDFGetLayoutMode() const;
    void PDFSetUnit(qint32 str_Unite);
    QString PDFGetUnit() const;
    void PDFOrientation(qint32 str_Orientation);
    // A 32-bit integer (0 A4, 1 A3, 2 A5, 3 Letter, 4 Legal) or a list of two floats
    // (width, height in points).
    void PDFFormatPage(const QVariant &str_FormatPage);
    qint16 PDFPageNumber() const;
    qint16 PDFNbPage() const;
    void PDFProducer(const QString &str_Producer);
    void PDFSubject(const QString &str_Subject);
    void PDFKeywords(const QString &str_Keywords);
    void PDFCreator(const QString &str_Creator);
    void PDFAuthor(const QString &str_Author);
    void PDFTitle(const QString &str_Title);
    void PDFFileName(const QString &str_FileName);
    QString PDFGetFileName() const;
    void PDFConfirm(bool boConfirm);
    void PDFView(bool boView);
    void PDFPageHeight(double in_PageHeight);
    double PDFGetPageHeight() const;
    void PDFPageWidth(double in_PageWidth);
    double PDFGetPageWidth() const;
    void PDFSetLeftMargin(double in_left);
    double PDFGetLeftMargin() const;
    void PDFSetRightMargin(double in_right);
    double PDFGetRightMargin() const;
    void PDFSetTopMargin(double in_top);
    double PDFGetTopMargin() const;
    void PDFSetBottomMargin(double in_bottom);
    double PDFGetBottomMargin() const;
    void PDFSetCellMargin(double in_cell);
    double PDFGetCellMargin() const;
    void PDFSetMargins(qint16 in_left, qint16 in_top, qint16 in_right = -1, qint16 in_bottom = -1);
    qint16 PDFGetX() const;
    qint16 PDFGetY() const;
    void PDFSetLineStyle(qint32 pLineStyle);
    void PDFSetLineWidth(double pLineWidth);
    void PDFSetDrawMode(qint32 pDrawMode);
    void PDFSetFont(qint32 str_Fontname, qint16 in_FontSize, qint32 str_Style = 0);
    void PDFDrawEllipse(double X, double Y, double rx, double ry = 0, const QString &URLLink = QString());
    void PDFDrawPolygon(const QList<double> &pParam);
    void PDFDrawLineHor(double X, double Y, double w);
    void PDFDrawLineVer(double X, double Y, double h);
    void PDFDrawLine(double X1, double Y1, double X2, double Y2);
    void PDFDrawRectangle(double X, double Y, double w, double h, const QString &URLLink = QString());
    // A colour: a number &HBBGGRR, a text "#RRGGBB" or a list (red, green, blue).
    void PDFSetTextColor(const QVariant &gColor);
    QString PDFGetTextColor() const;
    void PDFSetLineColor(const QVariant &gColor);
    QString PDFGetLineColor() const;
    void PDFSetDrawColor(const QVariant &gColor);
    QString PDFGetDrawColor() const;
    void PDFSetAlignement(qint32 gAlignement);
    QString PDFGetAlignement() const;
    void PDFLink(double X, double Y, const QString &str_Text, const QString &str_Link = QString());
    double PDFTextHeight() const;
    void PDFSetRotation(double pAngle);
    void PDFTextOut(const QString &str_Text, double X = 0, double Y = 0);
    void PDFSetBorder(qint32 gBorder);
    void PDFSetFill(bool bFill);
    void PDFCell(const QString &str_Text, double X, double Y, double w, double h, const QString &URLLink = QString());
    double PDFImageWidth(const QString &pFileName);
    double PDFImageHeight(const QString &pFileName);
    void PDFImage(const QString &pFileName, double X, double Y, double w = 0, double h = 0,
                  const QString &URLLink = QString());
    void PDFBeginDoc();
    void PDFEndDoc();
    void PDFEndPage();
    void PDFNewPage();
    double PDFGetStringWidth(const QString &str_Txt, const QString &str_FName = QString(), qint16 in_FSize = 0);
    void PDFLoadAfm(const QString &sPathAFM);
    void PDFInit();
    void PDFSetBookmark(const QString &str_Text, qint16 iLevel = 0, double Y = -1);

    // Names of the font list, in the order of their /F numbers.
    QStringList yaziTipleri() const { return m_yaziTipleri; }
    // The folder of the font-metric files in use.
    QString afmKlasoru() const { return m_afmKlasoru; }

private:
    enum class Durum { Hazir, Acik, Kapali };

    struct Resim {
        qint32 genislik = 0, yukseklik = 0;
        QString renkUzayi;
        qint32 bilesenBiti = 8;
        QString suzgec;
        QByteArray veri;
        QString yogunlukBirimi;
        qint32 dosyaBoyu = 0;
        bool adobe = false; // an Adobe segment: CMYK data stored inverted
    };

    struct Baglanti {
        double x = 0, y = 0, genislik = 0, yukseklik = 0;
        QString hedef;
    };

    struct YerImi {
        QString baslik;
        qint16 duzey = 0;
        double y = 0;
        qint16 sayfa = 0;
        bool oncekiVar = false, sonrakiVar = false, ilkVar = false, sonVar = false;
        int ilk = 0, sonraki = 0, onceki = 0, son = 0, ust = 0;
    };

    // set-up
    QByteArray PDFFormatNumber(double deger, int n) const { return pdf::sayi(deger, n); }
    void uyar(const QString &konu, const QString &metin) const;
    static void sonluOlmali(const char *uye, std::initializer_list<double> sayilar);
    double sayfaYuksekligi() const;
    void dilimeYaz(double genislik, double yukseklik);

    // assembly
    static void PDFAppendLine(QByteArray &tampon, const QByteArray &satir);
    void PDFRecordOffset(qint64 uzunluk);
    static QByteArray PDFPadOffset(const QByteArray &rakamlar);
    void yaz(const QByteArray &blok);
    void kayitliYaz(const QByteArray &blok);
    int yeniNesne();
    void nesneBasla(int n);
    void nesneBitir();
    void acikOlmali(const char *uye) const;
    void PDFWriteHeader();
    void PDFWriteInfoObject();
    void PDFOpenFirstContent();
    void icerikAc(int n);
    void icerikKapat(bool sonSayfa);
    void PDFCloseLastContent();
    void PDFWriteFontObjects();
    void PDFWriteFontObject(const QString &altTur, const QString &ad, const QString &kodlama);
    void PDFWritePagesObject();
    void PDFWriteResourcesObject();
    void PDFWritePageObject(int sayfa);
    void PDFWriteCatalogObject();
    void PDFWriteXrefTrailer();
    void PDFFindViewer();

    // graphics
    QByteArray PDFDashPattern(qint32 stil);
    static QByteArray PDFCurveOperator(double x1, double y1, double x2, double y2, double x3, double y3);
    void PDFMoveOperator(double x, double y);
    void PDFLineOperator(double x, double y);
    static void PDFHtmlColorToRgb(const QString &metin, int rgb[3]);
    static void PDFLongColorToRgb(double sayi, int rgb[3]);
    static QByteArray PDFColorOperator(const int rgb[3], const QString &tur);
    QByteArray renkSatiri(const QVariant &renk, const QString &tur, const QString &konu, const QString &hata,
                          const QString &geriDonus);
    void cizimRenkleri();
    void cizgiKalinligi();
    void cizgiCiz(const QByteArray &tur, double x1, double y1, double x2, double y2);

    // fonts, text and cells
    bool sembolik() const;
    QByteArray baytlar(const QString &metin) const;
    const pdf::AfmOlculeri &olculer(const QString &ad);
    QString gecerliYaziTipi() const;
    int yaziTipiNumarasi() const;
    void yaziTipiDenetle(const QString &ad) const;
    void PDFTextMatrix(double aci, double X, double Y);
    void PDFRotatedText(double X, double Y, const QString &metin, double aci);
    void PDFDrawWatermark();
    static qint16 PDFCountSubstring(const QString &metin, const QString &aranan);
    void PDFCellLine(const QString &metin, double x, double y, double w, double h, const QString &baglanti);
    void yaziKutusu(double x, double taban, double genislik);
    QByteArray PDFUnderlineOperator(int kip, const QString &metin, double X, double Y);

    // links and bookmarks
    void PDFRecordLinkBox(double X, double Y, double w, double h, const QString &metin, const QString &hedef);
    void PDFObjectUrlLink(const QString &URLLink, const QString &tur, double X, double Y);
    QByteArray bagSatiri(int sayfa) const;
    void PDFWriteOutlines();

    // images
    QVariant PDFReadJpegInfo(const QString &dosya);
    static QString PDFHexPair(const QByteArray &b, qint64 n);
    static qint32 PDFReadWord16(const QByteArray &b, qint64 n);
    void PDFWriteImageObject(qint16 j);
    bool resimAdiGecerli(const QString &dosya);

    Durum m_durum = Durum::Hazir;
    bool m_sayfaBitti = false;

    // output and files
    QString m_dosyaAdi;
    QString m_ciktiYolu;
    std::unique_ptr<std::ofstream> m_cikti;
    QString m_afmKlasoru;
    QString m_goruntuleyici;
    bool m_goruntuleyiciBulundu = false;

    // units and page set-up
    double m_k = 72 / 2.54;
    std::vector<double> m_dilimGenislik{0, 595.28}, m_dilimYukseklik{0, 841.89};
    std::vector<QString> m_dilimYon{QString(), QStringLiteral("p")};
    qint16 m_dilim = 1;
    qint16 m_solBosluk = 1, m_ustBosluk = 1, m_sagBosluk = 1, m_altBosluk = 1;
    qint16 m_hucreBoslugu = 3, m_varsayilanBosluk = 1;
    double m_x = 1, m_y = 1;
    qint16 m_sayfa = 0;
    qint16 m_sayfaBaglantilari = 0;

    // document options
    QVariant m_yakinlik, m_yerlesim;
    bool m_tercihVar = false;
    qint32 m_tercihler = 0;
    bool m_kucukResimler = false, m_anahatlar = false, m_onay = false, m_goster = false;

    // information texts
    QString m_uretici, m_konu, m_anahtarlar, m_yaratici, m_yazar, m_baslik;

    // drawing state
    QByteArray m_yaziRengi = "0 g", m_cizgiRengi = "0 G", m_dolguRengi = "0 g";
    double m_cizgiGenisligi = 0.567;
    QByteArray m_kesikCizgi;
    QString m_cizimKipi;

    // font state
    QStringList m_yaziTipleri;
    std::map<QString, std::unique_ptr<pdf::AfmOlculeri>> m_olculer;
    QString m_yaziTipi;
    qint16 m_punto = 0;
    bool m_italik = false, m_kalin = false, m_altiCizili = false;
    double m_donme = 0;
    QString m_hizalama, m_kenar;
    bool m_dolgu = false;
    double m_kelimeAraligi = 0;
    bool m_filigran = false;
    QString m_filigranMetni;

    // the last object: its box in user units from the page's top-left corner
    double m_sonGenislik = 0, m_sonYukseklik = 0, m_sonX = 0, m_sonY = 0;
    QString m_sonTur, m_sonMetin;
    bool m_resimBaglantisi = false;

    // links and bookmarks
    std::map<int, std::vector<Baglanti>> m_baglantilar; // page -> its links
    std::vector<YerImi> m_yerImleri;
    int m_anahatKoku = 0;

    // images
    std::vector<Resim> m_resimler{Resim()}; // index 0 unused
    qint16 m_resimSayisi = 0;

    // document tables
    int m_nesneSayaci = 0;
    qint64 m_baytSayisi = 0;
    std::vector<qint64> m_konumlar;
    QByteArray m_nesne, m_icerik;
    int m_akisBasiUzunlugu = 0;
    int m_sayfalarNesnesi = 0, m_kaynaklarNesnesi = 0, m_katalogNesnesi = 0;
    std::vector<int> m_yaziTipiNesneleri;
    std::vector<int> m_icerikNesneleri, m_sayfaNesneleri;
    std::vector<double> m_sayfaGenislik, m_sayfaYukseklik;
};

} // namespace kvz
