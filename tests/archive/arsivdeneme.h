#pragma once
// What the archive window tests share: a stored document made on the spot.

#include "archive/arsivblob.h"
#include "archive/arsivtablosu.h"

#include <QImage>
#include <QTemporaryDir>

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

} // namespace deneme
