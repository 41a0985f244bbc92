/*
 * Reads a page file's declared size from its header and decodes the file, picking a reduced
 * decoding size from the target the view asks for.
 */
#include "sayfacozucu.h"

#include "jpegbaslik.h"

#include <QImageReader>

namespace kvz {

QSize bildirilenBoy(const QString &dosya)
{
    QSize boy;
    if (const auto jpeg = jpegBoyutu(dosya)) {
        boy = *jpeg;
    } else {
        QImageReader okuyucu(dosya);
        okuyucu.setDecideFormatFromContent(true);
        boy = okuyucu.size();
    }
    // An invalid, empty or too-large size becomes invalid, so sayfaCoz then returns a null
    // picture.
    return boy.isValid() && !boy.isEmpty() && !sayfaBoyuAsiri(boy) ? boy : QSize();
}

QSize cozumBoyu(QSize dogal, QSize hedef)
{
    // For a 2400×3400 page and a 600×850 target, 1/8 gives 300×425, too small, and 1/4 gives
    // 600×850, which is taken. Rounding up keeps odd sizes from falling short.
    for (int bolen : {8, 4, 2}) {
        const QSize s((dogal.width() + bolen - 1) / bolen, (dogal.height() + bolen - 1) / bolen);
        if (s.width() >= hedef.width() && s.height() >= hedef.height())
            return s;
    }
    return dogal;
}

QImage sayfaCoz(const QString &dosya, QSize hedef)
{
    const QSize dogal = bildirilenBoy(dosya);
    if (!dogal.isValid())
        return {};
    QImageReader okuyucu(dosya);
    okuyucu.setDecideFormatFromContent(true);
    if (hedef.isValid()) {
        const QSize boy = cozumBoyu(dogal, hedef);
        if (boy != dogal)
            okuyucu.setScaledSize(boy);
    }
    return okuyucu.read();
}

QImage kucukYap(const QImage &r, QSize boy)
{
    return r.scaled(boy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

} // namespace kvz
