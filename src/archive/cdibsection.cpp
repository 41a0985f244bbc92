#include "cdibsection.h"

#include <QSaveFile>

#include <csetjmp>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace kvz {

void cDIBSection::ClearUp()
{
    m_bitler.clear();
    m_bitler.shrink_to_fit();
    m_genislik = m_yukseklik = 0;
}

bool cDIBSection::Create(int lWidth, int lHeight)
{
    ClearUp();
    // Bounded by what one JPEG can hold.
    if (lWidth <= 0 || lHeight <= 0 || lWidth > 65500 || lHeight > 65500)
        return false;
    m_bitler.assign(size_t(satirBoyu(lWidth)) * size_t(lHeight), 0);
    m_genislik = lWidth;
    m_yukseklik = lHeight;
    return true;
}

bool cDIBSection::CreateFromPicture(const QImage &picThis)
{
    if (picThis.isNull() || !Create(picThis.width(), picThis.height()))
        return false;
    const QImage rgb = picThis.format() == QImage::Format_RGB888 ? picThis : picThis.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < m_yukseklik; ++y) {
        const uchar *k = rgb.constScanLine(y);
        uchar *h = m_bitler.data() + qsizetype(m_yukseklik - 1 - y) * BytesPerScanLine();
        for (int x = 0; x < m_genislik; ++x, k += 3, h += 3) {
            h[0] = k[2];
            h[1] = k[1];
            h[2] = k[0];
        }
    }
    return true;
}

namespace {

struct JpegHata {
    jpeg_error_mgr temel;
    std::jmp_buf donus;
};

[[noreturn]] void jpegHataCikisi(j_common_ptr c)
{
    std::longjmp(reinterpret_cast<JpegHata *>(c->err)->donus, 1);
}

// Compresses into memory; false when libjpeg reported an error.
bool sikistir(const cDIBSection &section, int kalite, unsigned char **bellek, unsigned long *boy)
{
    jpeg_compress_struct c;
    JpegHata hata;
    c.err = jpeg_std_error(&hata.temel);
    hata.temel.error_exit = jpegHataCikisi;
    jpeg_create_compress(&c);
    if (setjmp(hata.donus)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_mem_dest(&c, bellek, boy);
    c.image_width = static_cast<JDIMENSION>(section.Width());
    c.image_height = static_cast<JDIMENSION>(section.Height());
    c.input_components = 3;
#ifdef JCS_EXTENSIONS
    c.in_color_space = JCS_EXT_BGR;
#else
    c.in_color_space = JCS_RGB;
#endif
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kalite, TRUE);
    jpeg_start_compress(&c, TRUE);
#ifndef JCS_EXTENSIONS
    std::vector<uchar> rgb(size_t(section.Width()) * 3);
#endif
    while (c.next_scanline < c.image_height) {
        const uchar *s = section.satir(static_cast<int>(c.next_scanline));
#ifdef JCS_EXTENSIONS
        JSAMPROW satir = const_cast<JSAMPROW>(s);
#else
        for (int x = 0; x < section.Width(); ++x) {
            rgb[size_t(x) * 3] = s[x * 3 + 2];
            rgb[size_t(x) * 3 + 1] = s[x * 3 + 1];
            rgb[size_t(x) * 3 + 2] = s[x * 3];
        }
        JSAMPROW satir = rgb.data();
#endif
        jpeg_write_scanlines(&c, &satir, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

} // namespace

bool jpgkaydet(const cDIBSection &section, const QString &dosya, int kalite)
{
    if (section.Width() <= 0 || section.Height() <= 0)
        return false;
    unsigned char *bellek = nullptr;
    unsigned long boy = 0;
    bool tamam = sikistir(section, kalite, &bellek, &boy);
    if (tamam) {
        QSaveFile f(dosya);
        tamam = f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char *>(bellek), qint64(boy)) == qint64(boy)
                && f.commit();
    }
    std::free(bellek);
    return tamam;
}

} // namespace kvz
