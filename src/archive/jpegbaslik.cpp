#include "jpegbaslik.h"

#include <QFile>

namespace kvz {

namespace {

bool bayt(QIODevice &a, unsigned char &b)
{
    char c;
    if (!a.getChar(&c))
        return false;
    b = static_cast<unsigned char>(c);
    return true;
}

bool kelime(QIODevice &a, int &w)
{
    unsigned char y, d;
    if (!bayt(a, y) || !bayt(a, d))
        return false;
    w = y * 256 + d;
    return true;
}

// Frame headers: C0..CF except DHT (C4), JPG (C8) and DAC (CC).
bool cerceveBasligi(unsigned char m)
{
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

} // namespace

std::optional<QSize> jpegBoyutu(QIODevice &aygit)
{
    unsigned char b0, b1;
    if (!bayt(aygit, b0) || !bayt(aygit, b1) || b0 != 0xFF || b1 != 0xD8)
        return std::nullopt;
    for (;;) {
        unsigned char b;
        if (!bayt(aygit, b) || b != 0xFF)
            return QSize();
        unsigned char m;
        do { // fill bytes before the marker
            if (!bayt(aygit, m))
                return QSize();
        } while (m == 0xFF);
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) // markers without a segment
            continue;
        if (m == 0xD8 || m == 0xD9 || m == 0xDA || m == 0x00)
            return QSize(); // a second start, the end or the first scan before any frame
        int uzunluk;
        if (!kelime(aygit, uzunluk) || uzunluk < 2)
            return QSize();
        if (cerceveBasligi(m)) {
            unsigned char kesinlik;
            int yukseklik, genislik;
            if (uzunluk < 8 || !bayt(aygit, kesinlik) || !kelime(aygit, yukseklik) || !kelime(aygit, genislik))
                return QSize();
            // A height of 0 would come later in a DNL segment, which the decoder can't read.
            if (yukseklik == 0 || genislik == 0)
                return QSize();
            return QSize(genislik, yukseklik);
        }
        const qint64 atla = uzunluk - 2;
        if (aygit.isSequential()) {
            if (aygit.skip(atla) != atla)
                return QSize();
        } else {
            if (aygit.pos() + atla > aygit.size() || !aygit.seek(aygit.pos() + atla))
                return QSize();
        }
    }
}

std::optional<QSize> jpegBoyutu(const QString &dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return jpegBoyutu(f);
}

bool sayfaBoyuAsiri(QSize boy)
{
    return boy.width() > enUzunKenar || boy.height() > enUzunKenar ||
           qint64(boy.width()) * boy.height() > enCokPiksel;
}

} // namespace kvz
