/*
 * Turns a QImage into the bottom-up BGR page bitmap, compresses that bitmap to JPEG bytes in
 * memory with libjpeg, and writes them to a page file. The bitmap is filled row by row with a
 * vertical flip and a red/blue swap. sikistir installs an error handler that longjmps back into
 * itself, so any libjpeg error returns false instead of ending the process. Its output buffer
 * doubles on demand up to the caller's limit. jpgkaydet compresses first and opens the file only
 * once compression succeeded.
 */
#include "cdibsection.h"

#include "calismaklasoru.h"

#include <QSaveFile>

#include <csetjmp>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <limits>

#include <jpeglib.h>
#include <jerror.h>

namespace kvz {

void cDIBSection::ClearUp()
{
    m_bitler.clear();
    // clear keeps the vector's capacity; shrink_to_fit is what hands the memory back.
    m_bitler.shrink_to_fit();
    m_genislik = m_yukseklik = 0;
}

bool cDIBSection::Create(int lWidth, int lHeight)
{
    ClearUp();
    // Bounded by what one JPEG can hold.
    if (lWidth <= 0 || lHeight <= 0 || lWidth > 65500 || lHeight > 65500)
        return false;
    // Zero-filled, so the row padding stays zero: width 5 gives 15 bytes, padded to 16; height 3
    // gives 48 bytes. size_t keeps 65500 × 65500 rows from overflowing int.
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
        // Image row 0 goes to the last stored row, since rows are kept bottom-up.
        uchar *h = m_bitler.data() + qsizetype(m_yukseklik - 1 - y) * BytesPerScanLine();
        for (int x = 0; x < m_genislik; ++x, k += 3, h += 3) {
            // RGB888 source bytes are stored as blue, green, red.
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
    // libjpeg's error_exit must not return; this jumps back to the setjmp in sikistir.
    std::longjmp(reinterpret_cast<JpegHata *>(c->err)->donus, 1);
}

// The compressed bytes, held by the caller: libjpeg writes into `veri` and asks for more
// room through bufferDolu. On an error the buffer is the caller's to free, whatever size it
// had grown to.
struct BellekHedefi {
    jpeg_destination_mgr temel;
    unsigned char *veri = nullptr;
    size_t boy = 0;   // bytes allocated
    size_t sinir = 0; // the largest buffer allowed (the writer's memory bound)
    ~BellekHedefi() { std::free(veri); }
};

void hedefBasla(j_compress_ptr c)
{
    auto *h = reinterpret_cast<BellekHedefi *>(c->dest);
    h->temel.next_output_byte = h->veri;
    h->temel.free_in_buffer = h->boy;
}

boolean bufferDolu(j_compress_ptr c)
{
    auto *h = reinterpret_cast<BellekHedefi *>(c->dest);
    // Doubling, e.g. 64 KiB to 128 KiB. Past `sinir` no realloc is tried, and ERREXIT1 leaves
    // `veri` unchanged for the destructor to free.
    const size_t yeniBoy = h->boy * 2;
    void *yeni = yeniBoy <= h->sinir ? std::realloc(h->veri, yeniBoy) : nullptr;
    if (!yeni)
        ERREXIT1(c, JERR_OUT_OF_MEMORY, 10); // the old buffer stays with the caller
    h->veri = static_cast<unsigned char *>(yeni);
    // A full buffer means all `boy` old bytes are written, so output continues right after them.
    h->temel.next_output_byte = h->veri + h->boy;
    h->temel.free_in_buffer = yeniBoy - h->boy;
    h->boy = yeniBoy;
    return TRUE;
}

void hedefBitir(j_compress_ptr) {}

} // namespace

namespace jpgic {

bool sikistir(const cDIBSection &section, int kalite, QByteArray &cikti, size_t enFazla)
{
    cikti.clear();
    if (section.Width() <= 0 || section.Height() <= 0)
        return false;
    BellekHedefi hedef;
    hedef.sinir = enFazla;
    // A limit below 64 KiB starts with that limit's size; a limit of 0 gives an empty buffer and a
    // false return.
    hedef.boy = std::min<size_t>(64 * 1024, enFazla);
    hedef.veri = static_cast<unsigned char *>(std::malloc(hedef.boy));
    if (!hedef.veri || hedef.boy == 0)
        return false;
    hedef.temel.init_destination = hedefBasla;
    hedef.temel.empty_output_buffer = bufferDolu;
    hedef.temel.term_destination = hedefBitir;

#ifndef JCS_EXTENSIONS
    // Without the BGR extension libjpeg takes only RGB, so each row is swapped into this scratch
    // row.
    std::vector<uchar> rgb(size_t(section.Width()) * 3);
#endif
    jpeg_compress_struct c;
    JpegHata hata;
    c.err = jpeg_std_error(&hata.temel);
    hata.temel.error_exit = jpegHataCikisi;
    jpeg_create_compress(&c);
    // Nonzero only when jpegHataCikisi jumped here; `cikti` was already cleared.
    if (setjmp(hata.donus)) {
        jpeg_destroy_compress(&c);
        return false; // `hedef` frees whatever buffer it holds
    }
    c.dest = &hedef.temel;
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
    while (c.next_scanline < c.image_height) {
        // satir counts from the top, so rows go to libjpeg top-down although they are stored
        // bottom-up.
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
    const size_t yazilan = hedef.boy - hedef.temel.free_in_buffer;
    jpeg_destroy_compress(&c);
    cikti = QByteArray(reinterpret_cast<const char *>(hedef.veri), qsizetype(yazilan));
    return true;
}

} // namespace jpgic

bool jpgkaydet(const cDIBSection &section, const QString &dosya, int kalite)
{
    QByteArray jpeg;
    if (!jpgic::sikistir(section, kalite, jpeg))
        return false;
    QSaveFile f(dosya);
    // Permissions are set before commit, so the renamed file is 0600 from the start.
    return f.open(QIODevice::WriteOnly) && f.setPermissions(sayfaIzinleri) && f.write(jpeg) == jpeg.size()
           && f.commit();
}

} // namespace kvz
