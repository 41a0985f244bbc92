#pragma once
// The page bitmap of one scanned page: 24 bits per pixel, pixels blue, green, red, rows
// stored bottom-up (the last image row first), each row padded with zero bytes to a
// multiple of four. jpgkaydet writes it as a JPEG page file.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace kvz {

class cDIBSection {
public:
    // The width times three rounded up to a multiple of 4.
    static int satirBoyu(int genislik) { return (genislik * 3 + 3) & ~3; }

    int BytesPerScanLine() const { return satirBoyu(m_genislik); }
    int Width() const { return m_genislik; }
    int Height() const { return m_yukseklik; }
    const uchar *DIBSectionBitsPtr() const { return m_bitler.empty() ? nullptr : m_bitler.data(); }
    uchar *DIBSectionBitsPtr() { return m_bitler.empty() ? nullptr : m_bitler.data(); }

    // Frees the bitmap.
    void ClearUp();
    // A black bitmap of that size (earlier content freed); false for an empty or too large size.
    bool Create(int lWidth, int lHeight);
    // A bitmap of the picture's size holding the picture; false for an empty picture.
    bool CreateFromPicture(const QImage &picThis);

    // Start of image row y (0 the top row).
    const uchar *satir(int y) const { return DIBSectionBitsPtr() + qsizetype(m_yukseklik - 1 - y) * BytesPerScanLine(); }

private:
    int m_genislik = 0;
    int m_yukseklik = 0;
    std::vector<uchar> m_bitler;
};

// Writes the bitmap as a baseline JPEG of the given quality (90 for page files). The
// file is written under a temporary name and renamed over the old one, so a failure
// keeps an earlier file of that name. True when the file was written.
bool jpgkaydet(const cDIBSection &section, const QString &dosya, int kalite);

namespace jpgic {
// The compression step of jpgkaydet: the JPEG bytes into `cikti`; false (and `cikti`
// empty) when libjpeg reported an error, such as an output buffer that could not grow
// beyond `enFazla` bytes. Nothing of the output buffer outlives the call.
bool sikistir(const cDIBSection &section, int kalite, QByteArray &cikti, size_t enFazla = size_t(-1));
} // namespace jpgic

} // namespace kvz
