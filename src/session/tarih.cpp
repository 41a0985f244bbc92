/*
 * Converts dates between QDate, yyyymmdd text, dd.mm.yyyy display text and dotted year.month.day
 * text. Each reader returns an invalid QDate for bad input, and gosterimTarihiOku reorders its
 * parts before handing them to noktaliTarihOku.
 */
#include "tarih.h"

#include <QStringList>

namespace kvz {

QString tarihsirali(const QString &yil, const QString &ay, const QString &gun)
{
    QString a = ay, g = gun;
    // Only one zero is added: month "3" becomes "03", and a longer value such as "123" stays as
    // given.
    if (a.size() < 2)
        a.prepend(u'0');
    if (g.size() < 2)
        g.prepend(u'0');
    return yil + a + g;
}

QString tarihsirali(int yil, int ay, int gun)
{
    return tarihsirali(QString::number(yil), QString::number(ay), QString::number(gun));
}

QString tarihgoster(const QString &s)
{
    // mid and left give empty pieces past the end, which is why a short text still returns its
    // dots.
    return s.mid(6, 2) + u'.' + s.mid(4, 2) + u'.' + s.left(4);
}

QString noktaliTarih(const QDate &d)
{
    return QStringLiteral("%1.%2.%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QDate noktaliTarihOku(const QString &metin)
{
    const QStringList p = metin.trimmed().split(u'.');
    if (p.size() != 3)
        return {};
    bool a = false, b = false, c = false;
    const int y = p[0].toInt(&a), m = p[1].toInt(&b), d = p[2].toInt(&c);
    if (!a || !b || !c)
        return {};
    // QDate rejects numbers that are out of range, for example month 13, so the result is invalid.
    return QDate(y, m, d);
}

QDate gosterimTarihiOku(const QString &metin)
{
    const QStringList p = metin.trimmed().split(u'.');
    // The year part must have exactly four characters, so "7.3.99" is rejected.
    if (p.size() != 3 || p[2].size() != 4)
        return {};
    return noktaliTarihOku(p[2] + u'.' + p[1] + u'.' + p[0]);
}

QDate siraliTarihOku(const QString &metin)
{
    if (metin.size() != 8)
        return {};
    // The digit check also rejects signs, so none of the toInt calls below can fail.
    for (QChar c : metin)
        if (!c.isDigit())
            return {};
    return QDate(metin.left(4).toInt(), metin.mid(4, 2).toInt(), metin.mid(6, 2).toInt());
}

} // namespace kvz
