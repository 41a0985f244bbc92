#pragma once
// What the archive window tests share: a stored document made on the spot, and waiting
// for the end of the window's background jobs.

#include "archive/arsivblob.h"
#include "archive/arsivtablosu.h"
#include "archive/taramapenceresi.h"
#include "archive/taramasayfabilgi.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace deneme {

// A document of two small pages (40 × 30, a cyan and a yellow one) stored for `sahip` with
// the description "iki sayfa"; gives its key.
inline qlonglong ikiSayfalikBelge(const kvz::ArsivSahibi &sahip)
{
    QTemporaryDir t;
    QImage r(40, 30, QImage::Format_RGB888);
    r.fill(Qt::darkCyan);
    r.save(t.filePath(QStringLiteral("1.pc")), "JPEG");
    r.fill(Qt::yellow);
    r.save(t.filePath(QStringLiteral("2.pc")), "JPEG");
    return kvz::arsivtablosu::ekle(sahip, QStringLiteral("iki sayfa"), QStringLiteral("2013.1.5"),
                                   kvz::arsivBlobuYap(t.path(), kvz::arsivAnahtarMetni()));
}

// Runs a command of the archive window and waits until the background job it started has
// ended and the window has gone on after it; false on time-out.
template <typename Komut>
bool bitir(kvz::TaramaPenceresi &w, Komut komut, int ms = 120000)
{
    komut();
    return QTest::qWaitFor([&w] { return !w.mesgul(); }, ms);
}
inline bool belgeAc(kvz::TaramaPenceresi &w) { return bitir(w, [&w] { w.belgeAc(); }); }
inline bool pdfKaydet(kvz::TaramaPenceresi &w) { return bitir(w, [&w] { w.pdfKaydet(); }); }

// "Kaydet" of the save dialog, waited for: true when the document was stored.
inline bool kaydet(kvz::taramasayfabilgi &d, int ms = 120000)
{
    QSignalSpy bitti(&d, &kvz::taramasayfabilgi::kayitBitti);
    if (!d.kaydet())
        return false;
    if (bitti.isEmpty() && !bitti.wait(ms))
        return false;
    return bitti.first().first().toBool();
}

} // namespace deneme
