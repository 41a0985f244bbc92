/*
 * Prints page files one picture per sheet. The range is first clamped to the list, then a painter
 * is opened on the printer. Each page is decoded whole, scaled to the printable area keeping its
 * shape, and centred. Before each page the progress callback is asked whether to go on, and it
 * hears once more at the end. A refusal, a failed new sheet or an unreadable page ends the painter
 * and gives false with a reason.
 */
#include "sayfayazdirma.h"

#include "sayfacozucu.h"

#include "register/cikti/listekomutlari.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace kvz {

bool sayfalariYazdir(QPrinter &yazici, const QStringList &dosyalar, int ilk, int son, QString *hata,
                     const std::function<bool(int, int)> &ilerleme)
{
    auto hataVer = [hata](const QString &metin) {
        if (hata)
            *hata = metin;
        return false;
    };
    // With 3 files, ilk 0 and son 9 become 1..3, while ilk 5 gives 5 > 3 and so the empty-range
    // message.
    ilk = std::max(1, ilk);
    son = std::min(int(dosyalar.size()), son);
    if (ilk > son)
        return hataVer(sayfaYokMetni);
    QPainter p;
    if (!p.begin(&yazici))
        return hataVer(yazdirmaHatasiMetni);
    // The paint rectangle is taken at the printer's resolution, so sizes here are in the printer's
    // pixels.
    const QRectF kagit(QPointF(0, 0), yazici.pageLayout().paintRectPixels(yazici.resolution()).size());
    for (int i = ilk; i <= son; ++i) {
        if (ilerleme && !ilerleme(i - ilk, son - ilk + 1)) {
            p.end();
            return hataVer(QStringLiteral("Yazdırma İptal Edildi..."));
        }
        // The first page prints on the sheet the painter opened; only later pages need a new one.
        if (i > ilk && !yazici.newPage()) {
            p.end();
            return hataVer(yazdirmaHatasiMetni);
        }
        const QString &dosya = dosyalar.at(i - 1);
        const QImage r = sayfaCoz(dosya);
        if (r.isNull()) {
            p.end();
            return hataVer(yazdirmaHatasiMetni +
                           QStringLiteral("\nSayfa %1 Okunamadı (%2)").arg(i).arg(QFileInfo(dosya).fileName()));
        }
        // Example: a 1000×1400 picture on a 4800×6600 area scales by 6600/1400 ≈ 4.71 to about
        // 4714×6600, leaving about 43 pixels on each side.
        const QSizeF boy = QSizeF(r.size()).scaled(kagit.size(), Qt::KeepAspectRatio);
        const QRectF hedef(kagit.center() - QPointF(boy.width() / 2, boy.height() / 2), boy);
        p.drawImage(hedef, r);
    }
    // Ending the painter can fail, or the printer may report an error only after all pages are
    // drawn.
    if (!p.end() || yazici.printerState() == QPrinter::Error)
        return hataVer(yazdirmaHatasiMetni);
    // This final call reports every page done; its answer is ignored.
    if (ilerleme)
        ilerleme(son - ilk + 1, son - ilk + 1);
    return true;
}

} // namespace kvz
