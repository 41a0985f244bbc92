#pragma once
// The size a JPEG declares, read from its frame header without decoding anything, and the
// bound beyond which a page picture is no scan at all.
//
// The decoder's working memory follows the declared size, not the file's size nor the
// size it is asked to scale to: a progressive JPEG of a few hundred bytes that declares
// 24000 × 24000 pixels makes it hold gigabytes. Such a page is refused before decoding.
//
//     const auto boy = jpegBoyutu(dosya);
//     if (boy && (!boy->isValid() || sayfaBoyuAsiri(*boy)))
//         ...; // a JPEG that can't or mustn't be decoded

#include <QSize>
#include <QString>

#include <optional>

class QIODevice;

namespace kvz {

// A side longer than this, or more pixels than this in all, is far beyond any scan
// (A3 at 600 dpi is 7016 × 9921, some 70 million pixels).
constexpr int enUzunKenar = 20000;
constexpr qint64 enCokPiksel = 100'000'000;

// Reads the marker segments from the start of `aygit` up to the frame header (SOF0..SOF15)
// and gives the width and height it declares. No value when the data does not start as a
// JPEG; an invalid size when it does but no frame header with a non-zero size comes before
// the first scan or the end of the data.
std::optional<QSize> jpegBoyutu(QIODevice &aygit);
// The same for a file; no value when it can't be opened.
std::optional<QSize> jpegBoyutu(const QString &dosya);

// Whether a page picture of this size is too large to decode.
bool sayfaBoyuAsiri(QSize boy);

} // namespace kvz
