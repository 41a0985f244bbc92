#pragma once
// What the tests of the archive's text search share: documents of small scanned pages
// with a few words in large print (quick to read), stored straight into the archive
// table, and the check that nothing is left half indexed.

#include "archive/arsivblob.h"
#include "archive/arsivtablosu.h"
#include "session/oturum.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace kvz::test {

// A small scan of a few words in large print.
inline QByteArray kisaSayfa(const QString &metin)
{
    QImage r(900, 260, QImage::Format_RGB888);
    r.fill(Qt::white);
    QPainter p(&r);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(44);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(40, 40, 820, 180), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, metin);
    p.end();
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "JPEG", 90);
    return b;
}

// A document of these page files stored for record `did` of register `tip` (1 incoming,
// 2 outgoing); gives its key.
inline qlonglong belgeKaydet(qlonglong did, const QVector<QByteArray> &sayfalar, int tip = 1)
{
    QTemporaryDir t;
    for (int i = 0; i < sayfalar.size(); ++i) {
        QFile f(t.filePath(QStringLiteral("%1.pc").arg(i + 1)));
        if (!f.open(QIODevice::WriteOnly) || f.write(sayfalar[i]) != sayfalar[i].size())
            qFatal("sayfa yazılamadı");
    }
    return arsivtablosu::ekle({QString::number(did), tip, 1}, QStringLiteral("deneme"), QStringLiteral("2026.3.11"),
                              arsivBlobuYap(t.path(), arsivAnahtarMetni()));
}

// A document of pages that each carry one of `metinler`.
inline qlonglong metinliBelge(qlonglong did, const QStringList &metinler, int tip = 1)
{
    QVector<QByteArray> s;
    for (const QString &m : metinler)
        s << kisaSayfa(m);
    return belgeKaydet(did, s, tip);
}

inline qlonglong arsivSayisi(const QString &sql, const QVariantList &degerler = {})
{
    return Oturum::sec(Oturum::arsiv(), sql, degerler).deger(0, QStringLiteral("n")).toLongLong();
}

// Rows of the index that belong to no document marked done: a half-indexed document.
inline qlonglong yarimKalan()
{
    return arsivSayisi(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM dizinsayfa s LEFT JOIN dizinbelge b ON b.belge = s.belge WHERE b.belge IS NULL) "
        "+ (SELECT COUNT(*) FROM dizinkelime k LEFT JOIN dizinbelge b ON b.belge = k.belge WHERE b.belge IS NULL) AS n"));
}

// Documents the index is done with.
inline qlonglong dizinlenenBelge()
{
    return arsivSayisi(QStringLiteral("SELECT COUNT(*) AS n FROM dizinbelge WHERE durum = 1"));
}

} // namespace kvz::test
