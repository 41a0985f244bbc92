#pragma once
// Reading page files: the size a page file declares, read from its header alone, and its
// picture, decoded whole or scaled while decoding to the least the view needs. The page
// cache, the thumbnails and printing all decode through here.
//
//     const QSize dogal = bildirilenBoy(dosya);   // invalid: a page that is never decoded
//     const QImage r = sayfaCoz(dosya, QSize(600, 850));

#include <QImage>
#include <QSize>
#include <QString>

namespace kvz {

// A page whose file can't be read, or declares a size too large to decode, keeps a place
// of this size (pixels) and is shown blank.
inline constexpr QSize okunamayanBoyut(794, 1123);

// The size a page file declares; invalid when it can't be read, or declares a size too
// large to decode (a JPEG is judged by its frame header, before the decoder sees it).
QSize bildirilenBoy(const QString &dosya);

// The JPEG decoder scales by 1/2, 1/4 and 1/8 while decoding: the smallest of these that
// still gives at least `hedef` pixels of a picture of `dogal` pixels, else `dogal`.
QSize cozumBoyu(QSize dogal, QSize hedef);

// The picture of a page file, scaled while decoding to the least that gives `hedef`
// pixels, or whole when `hedef` is not given; null when it can't or mustn't be read.
QImage sayfaCoz(const QString &dosya, QSize hedef = {});

// A thumbnail of `boy` pixels scaled from a decoded page.
QImage kucukYap(const QImage &r, QSize boy);

} // namespace kvz
