/*
 * Turns the counters of a DizinIlerlemesi into a reading speed, an estimated time left and
 * one-line texts. sayfaHizi feeds kalanSure, and both feed ilerlemeMetni. ilerlemeCubugu wraps
 * that line in a bar sized to the terminal, and ozetMetni writes the closing line with sureMetni.
 */
#include "dizingostergesi.h"

#include <QLocale>

#include <cmath>

namespace kvz::dizin {

namespace {

QString ondalik(double d)
{
    // Uses a decimal comma with one digit: 8.24 becomes "8,2".
    return QString::number(d, 'f', 1).replace(u'.', u',');
}

} // namespace

std::optional<double> sayfaHizi(const DizinIlerlemesi &i)
{
    if (i.sayfaBiten <= 0 || i.gecenMs <= 0)
        return std::nullopt;
    return double(i.sayfaBiten) * 1000.0 / double(i.gecenMs);
}

std::optional<qint64> kalanSure(const DizinIlerlemesi &i)
{
    const std::optional<double> hiz = sayfaHizi(i);
    if (!hiz || i.belgeAcilan <= 0)
        return std::nullopt;
    // Documents neither finished nor opened, since opened ones not yet indexed are taken out.
    // Example: 40 total, 12 finished, 15 opened and 12 indexed leave 40 - 12 - 3 = 25.
    const int acilmayan = std::max(0, i.belgeToplam - i.belgeBiten - std::max(0, i.belgeAcilan - i.dizinlenen));
    const double ortalama = double(i.sayfaBilinen) / double(i.belgeAcilan);
    // Example: 345 pages known over 15 opened documents, 300 done and a speed of 5 give an average
    // of 23. That is 45 + 23 × 25 = 620 pages, so 124 seconds.
    const double kalanSayfa = double(std::max<qint64>(0, i.sayfaBilinen - i.sayfaBiten)) + ortalama * acilmayan;
    return qint64(std::ceil(kalanSayfa / *hiz));
}

QString sureMetni(qint64 saniye)
{
    const qint64 s = std::max<qint64>(0, saniye);
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10,
                                                                                                        QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString ilerlemeMetni(const DizinIlerlemesi &i)
{
    QString m = QStringLiteral("%1/%2 belge, %3 sayfa").arg(i.belgeBiten).arg(i.belgeToplam).arg(i.sayfaBiten);
    if (const auto h = sayfaHizi(i))
        m += QStringLiteral(", %1 sayfa/sn").arg(ondalik(*h));
    if (i.belgeBiten < i.belgeToplam) {
        const auto k = kalanSure(i);
        m += QStringLiteral(", kalan %1").arg(k ? sureMetni(*k) : QStringLiteral("?"));
    }
    if (i.okunamayan > 0)
        m += QStringLiteral(", %1 sayfa okunamadı").arg(i.okunamayan);
    if (i.acilamayan > 0)
        m += QStringLiteral(", %1 belge açılamadı").arg(i.acilamayan);
    return m;
}

QString ilerlemeCubugu(const DizinIlerlemesi &i, int genislik)
{
    const QString metin = ilerlemeMetni(i);
    // The bar takes what the text leaves, 10 to 40 characters; none on a narrow line.
    const int cubuk = std::min(40, genislik - int(metin.size()) - 3);
    if (cubuk < 10)
        return metin.left(std::max(0, genislik));
    // With no documents at all the bar shows full; the clamp keeps the filled part within the bar.
    const double oran = i.belgeToplam > 0 ? double(i.belgeBiten) / i.belgeToplam : 1.0;
    const int dolu = std::clamp(int(oran * cubuk), 0, cubuk);
    return u'[' + QString(dolu, u'#') + QString(cubuk - dolu, u'-') + QStringLiteral("] ") + metin;
}

QString ozetMetni(const DizinIlerlemesi &i)
{
    QString m = i.durduruldu ? QStringLiteral("Durduruldu: ") : QStringLiteral("Bitti: ");
    m += QStringLiteral("%1 belge dizinlendi (%2 sayfa").arg(i.dizinlenen).arg(i.sayfaBiten);
    if (i.okunamayan > 0)
        m += QStringLiteral(", %1 sayfa okunamadı").arg(i.okunamayan);
    m += u')';
    if (i.acilamayan > 0)
        m += QStringLiteral(", %1 belge açılamadı").arg(i.acilamayan);
    if (i.atlanan > 0)
        m += QStringLiteral(", %1 belge atlandı").arg(i.atlanan);
    if (i.durduruldu && i.belgeToplam > i.belgeBiten)
        m += QStringLiteral(", %1 belge kaldı").arg(i.belgeToplam - i.belgeBiten);
    // Rounds milliseconds to the nearest second: 1499 ms gives 1 and 1500 gives 2.
    m += QStringLiteral("; süre %1.").arg(sureMetni((i.gecenMs + 500) / 1000));
    return m;
}

} // namespace kvz::dizin
