// JPEG images: the file-name test, the marker reader, the placement on the page and the
// image object. The compressed data goes into the file as it is, under DCTDecode.

#include "pdf/zoqpdf.h"

#include "session/etkilesim.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace kvz {

using pdf::sayi;
using pdf::tamSayi;

namespace {

// The line break used inside every warning text, between the reason and the closing sentence.
const QString satirSonu = QStringLiteral("\r\n");

// Shows an error box whose title is the subject followed by "zoqPDF 1.0", e.g. "File Image -
// zoqPDF 1.0".
void resimUyarisi(const QString &konu, const QString &metin)
{
    sistemMesaji(metin, konu + QStringLiteral("zoqPDF 1.0"), Simge::Hata);
}

// Shown for files that cannot be opened or are too small or too large. It is also shown for a
// frame whose component count or size gives no usable image.
void kisaDosya()
{
    resimUyarisi(QStringLiteral("File Image - "),
                 QStringLiteral("File Image is non JPEG") + satirSonu + QStringLiteral("Cannot add image to PDF file."));
}

void gecersizIsaret()
{
    resimUyarisi(QStringLiteral("File Image - "),
                 QStringLiteral("Invalid JPEG marker") + satirSonu + QStringLiteral("Cannot add iamge to PDF file."));
}

// The markers taken as frame headers: PDFReadJpegInfo reads height, width and component count from
// the segment of any of them.
bool cerceveBasligi(unsigned char m)
{
    return m == 0xC0 || m == 0xC1 || m == 0xC2 || m == 0xC3 || m == 0xC5 || m == 0xC6 || m == 0xC7;
}

} // namespace

// Returns the two bytes at n as upper-case hex; bytes 0xFF 0xD8 give "FFD8". Near the end, mid
// returns fewer bytes, so the string is shorter and no comparison with four digits matches.
QString zoqPDF::PDFHexPair(const QByteArray &b, qint64 n)
{
    return QString::fromLatin1(b.mid(n, 2).toHex().toUpper());
}

// Big-endian 16-bit read with no bounds check: bytes 0x01 0x90 give 1*256 + 144 = 400. Callers
// must make sure that n+1 lies inside b.
qint32 zoqPDF::PDFReadWord16(const QByteArray &b, qint64 n)
{
    return qint32(static_cast<unsigned char>(b[n])) * 256 + static_cast<unsigned char>(b[n + 1]);
}

// The suffix test is case-sensitive, so "scan.JPG" is refused while "scan.jpg" and "scan.jpeg"
// pass. Both refusals show a warning before returning false.
bool zoqPDF::resimAdiGecerli(const QString &dosya)
{
    if (!dosya.contains(u'.')) {
        resimUyarisi(QStringLiteral("Image File - "), QStringLiteral("File ") + dosya
                                                          + QStringLiteral(" does not have an extension") + satirSonu
                                                          + QStringLiteral("Invalid filename specified."));
        return false;
    }
    if (!dosya.endsWith(QLatin1String("jpg")) && !dosya.endsWith(QLatin1String("jpeg"))) {
        resimUyarisi(QStringLiteral("Image File - "), QStringLiteral("Image format not supported.") + satirSonu
                                                          + QStringLiteral("Only JPEG images are supported.") + satirSonu
                                                          + QStringLiteral("Impossible to include image in PDF file."));
        return false;
    }
    return true;
}

// Reads the marker segments up to the start of scan; positions below count from 0.
QVariant zoqPDF::PDFReadJpegInfo(const QString &dosya)
{
    // The result goes into slot m_resimSayisi+1, the number the next image will get. PDFImage
    // reads it from there after a successful call, and PDFWriteImageObject later looks it up by
    // that number. Every call overwrites the slot, so width and height queries leave nothing
    // behind.
    m_resimler.resize(size_t(m_resimSayisi) + 2);
    Resim &r = m_resimler[size_t(m_resimSayisi) + 1];
    r = Resim();

    QFile f(dosya);
    // Files under 250 bytes are refused before reading. The upper bound keeps the size within
    // qint32 for dosyaBoyu.
    if (!f.open(QIODevice::ReadOnly) || f.size() < 250 || f.size() > std::numeric_limits<qint32>::max()) {
        kisaDosya();
        return false;
    }
    const QByteArray b = f.readAll();
    f.close();
    const qint64 boy = b.size();
    // Checked again on the bytes actually read, in case the file changed after its size was taken.
    if (boy < 250) {
        kisaDosya();
        return false;
    }
    // The first two bytes must be FFD8 and the last two FFD9, so any bytes after the end marker
    // make the file invalid.
    if (PDFHexPair(b, 0) != QLatin1String("FFD8") || PDFHexPair(b, boy - 2) != QLatin1String("FFD9")) {
        gecersizIsaret();
        return false;
    }

    bool cerceve = false, tarama = false;
    int bilesen = 0;
    qint64 p = 2;
    // Every segment must end before the end-of-image marker.
    const qint64 son = boy - 2;
    // Needs p and p+1 inside the segment area. When the walk runs out without a scan marker, the
    // test after the loop rejects the file.
    while (p + 1 < son) {
        if (static_cast<unsigned char>(b[p]) != 0xFF) {
            gecersizIsaret();
            return false;
        }
        const unsigned char m = static_cast<unsigned char>(b[p + 1]);
        if (m == 0xFF) { // fill byte: the marker follows
            ++p;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) { // markers without a segment
            p += 2;
            continue;
        }
        // A nested start or end marker, or a segment without room for its length, ends the walk
        // early; no scan has been seen, so the image is rejected.
        if (m == 0xD8 || m == 0xD9 || p + 3 >= son)
            break;
        // The length counts its own two bytes but not the marker, so the next segment starts at
        // p+2+uzunluk: a segment at 2 with length 16 is followed by one at 20.
        const qint32 uzunluk = PDFReadWord16(b, p + 2);
        if (uzunluk < 2 || p + 2 + uzunluk > son)
            break;
        // The scan marker ends the walk. Its compressed data is not parsed, only kept whole in
        // veri.
        if (m == 0xDA) {
            tarama = true;
            break;
        }
        if (m == 0xE0 && uzunluk >= 10 && b.mid(p + 4, 5) == QByteArray("JFIF\0", 5)) {
            // The density unit sits at p+11, after the five identifier bytes and the two version
            // bytes; values 0 to 2 index birimler.
            const int birim = static_cast<unsigned char>(b[p + 11]);
            if (birim > 2) {
                resimUyarisi(QStringLiteral("File Image - "),
                             QStringLiteral("Invalid image resolution") + QString::number(birim)
                                 + QStringLiteral("Valid resolution is: 0, 1, 2.") + satirSonu
                                 + QStringLiteral("Cannot add image to PDF file."));
                return false;
            }
            static const char *const birimler[] = {"Dots", "Dots/inch (DPI)", "Dots/cm"};
            r.yogunlukBirimi = QString::fromLatin1(birimler[birim]);
        } else if (m == 0xEE && uzunluk >= 12 && b.mid(p + 4, 5) == "Adobe") {
            // Adobe's writers store CMYK inverted and mark it with this segment.
            r.adobe = true;
        } else if (cerceveBasligi(m) && uzunluk >= 8) {
            // After the precision byte at p+4: height at p+5, width at p+7 and the component count
            // at p+9. A later frame segment overwrites the values of an earlier one.
            r.yukseklik = PDFReadWord16(b, p + 5);
            r.genislik = PDFReadWord16(b, p + 7);
            bilesen = static_cast<unsigned char>(b[p + 9]);
            cerceve = true;
        }
        p += 2 + uzunluk;
    }
    if (!cerceve || !tarama) {
        gecersizIsaret();
        return false;
    }
    // Component counts 1, 3 and 4 give gray, RGB and CMYK. Any other count leaves renkUzayi empty,
    // and the test below refuses the file.
    switch (bilesen) {
    case 1: r.renkUzayi = QStringLiteral("DeviceGray"); break;
    case 3: r.renkUzayi = QStringLiteral("DeviceRGB"); break;
    case 4: r.renkUzayi = QStringLiteral("DeviceCMYK"); break;
    default: break;
    }
    if (r.renkUzayi.isEmpty() || r.genislik == 0 || r.yukseklik == 0) {
        kisaDosya();
        return false;
    }
    r.bilesenBiti = 8;
    r.suzgec = QStringLiteral("DCTDecode");
    // The whole file, markers included, becomes the DCTDecode stream.
    r.veri = b;
    r.dosyaBoyu = qint32(boy);
    // PDFImageWidth and PDFImageHeight index this list, width first and height second. A failure
    // returns a Bool variant instead.
    return QVariantList{r.genislik, r.yukseklik, r.renkUzayi, r.bilesenBiti, r.suzgec, r.veri, r.yogunlukBirimi,
                        r.dosyaBoyu};
}

double zoqPDF::PDFImageWidth(const QString &pFileName)
{
    if (!resimAdiGecerli(pFileName))
        return 0;
    const QVariant r = PDFReadJpegInfo(pFileName);
    // A Bool variant marks a failed read, and that failure is reported as width 0.
    return r.typeId() == QMetaType::Bool ? 0 : r.toList().at(0).toDouble();
}

double zoqPDF::PDFImageHeight(const QString &pFileName)
{
    if (!resimAdiGecerli(pFileName))
        return 0;
    const QVariant r = PDFReadJpegInfo(pFileName);
    return r.typeId() == QMetaType::Bool ? 0 : r.toList().at(1).toDouble();
}

void zoqPDF::PDFImage(const QString &pFileName, double X, double Y, double w, double h, const QString &URLLink)
{
    sonluOlmali("PDFImage", {X, Y, w, h});
    // Image numbers are qint16: once 32767 images exist, the call throws before the file is
    // touched.
    if (m_resimSayisi == std::numeric_limits<qint16>::max())
        throw PdfHatasi("PDFImage: too many images");
    if (!URLLink.isEmpty())
        yaziTipiDenetle(m_yaziTipi);
    if (!resimAdiGecerli(pFileName))
        return;
    const QVariant bilgi = PDFReadJpegInfo(pFileName);
    if (bilgi.typeId() == QMetaType::Bool)
        return;
    // The slot PDFReadJpegInfo has just filled.
    const Resim &r = m_resimler[size_t(m_resimSayisi) + 1];
    const double wpx = r.genislik, hpx = r.yukseklik;
    // With neither size given, the image is drawn at its pixel size divided by m_k. With one size
    // given, the other keeps the pixel aspect ratio: 600x400 pixels with w 0 and h 50 gives w =
    // 50*600/400 = 75.
    if (w == 0 && h == 0) {
        w = wpx / m_k;
        h = hpx / m_k;
    }
    if (w == 0)
        w = h * wpx / hpx;
    if (h == 0)
        h = w * hpx / wpx;

    // The number is taken only after a successful read, so a rejected file uses none. It names the
    // /ImgJPEGj resource that the Do operator draws.
    const qint16 j = ++m_resimSayisi;
    PDFAppendLine(m_icerik, "q");
    // The cm matrix scales the unit image to the width and height and moves it into place. The y
    // term turns the top-down Y into PDF's bottom-up origin by subtracting the lower edge
    // m_k*(Y+h) from the page height.
    PDFAppendLine(m_icerik, sayi(m_k * w, 2) + " 0 0 " + sayi(m_k * h, 2) + ' ' + sayi(m_k * X, 2) + ' '
                                + sayi(sayfaYuksekligi() - m_k * (Y + h), 2) + " cm /ImgJPEG" + tamSayi(j) + " Do Q");
    m_sonX = X;
    m_sonY = Y;
    m_sonGenislik = w;
    m_sonYukseklik = h;
    PDFObjectUrlLink(URLLink, QStringLiteral("IMAGE"), X, Y);
    // The current position moves to the lower right corner of the image, in scaled units.
    m_x = m_k * (X + w);
    m_y = m_k * (Y + h);
}

void zoqPDF::PDFWriteImageObject(qint16 j)
{
    // Slot j was filled by PDFReadJpegInfo when PDFImage gave this image the number j.
    Resim &r = m_resimler[size_t(j)];
    const int n = yeniNesne();
    QByteArray kafa;
    PDFAppendLine(kafa, tamSayi(n) + " 0 obj");
    PDFAppendLine(kafa, "<</Type /XObject");
    PDFAppendLine(kafa, "/Subtype /Image");
    PDFAppendLine(kafa, "/Filter [/DCTDecode ]");
    PDFAppendLine(kafa, "/Width " + tamSayi(r.genislik));
    PDFAppendLine(kafa, "/Height " + tamSayi(r.yukseklik));
    PDFAppendLine(kafa, "/ColorSpace /" + r.renkUzayi.toLatin1());
    PDFAppendLine(kafa, "/BitsPerComponent " + tamSayi(r.bilesenBiti));
    // Maps each of the four components from 1 down to 0, undoing the inversion the Adobe segment
    // marks. Gray and RGB images never get a Decode entry.
    if (r.adobe && r.renkUzayi == QLatin1String("DeviceCMYK"))
        PDFAppendLine(kafa, "/Decode [1 0 1 0 1 0 1 0]");
    // The length is the file's size, because the bytes are written exactly as they were read.
    PDFAppendLine(kafa, "/Length " + tamSayi(r.veri.size()));
    PDFAppendLine(kafa, "/Name /ImgJPEG" + tamSayi(j) + ">>");
    PDFAppendLine(kafa, "stream");
    const QByteArray kuyruk = "\r\nendstream\r\nendobj\r\n";
    // One block, written in three pieces so that the image data is not copied.
    yaz(kafa);
    yaz(r.veri);
    yaz(kuyruk + "\r\n");
    PDFRecordOffset(kafa.size() + r.veri.size() + kuyruk.size());
    r.veri = QByteArray(); // written: its memory is no longer needed
}

} // namespace kvz
