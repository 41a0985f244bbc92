/*
 * Works out the next register number for the incoming (gevrak) or outgoing (gevrak2) table: the
 * largest kayitno plus one, or 1 when the table is empty or its largest value is unusable.
 * yeniKayitNo can add FOR UPDATE to its SELECT; demirbaskodal reads on Oturum::ana() without it.
 */
#include "kayitlar.h"

#include "session/oturum.h"

#include <limits>

namespace kvz {

QString sonrakiKayitNo(const QString &enBuyuk)
{
    bool tamam = false;
    const qlonglong v = enBuyuk.trimmed().toLongLong(&tamam);
    // "41" → "42" and " 7 " → "8"; "-3", "abc" or the largest qlonglong → "1", so v + 1 cannot
    // overflow.
    if (!tamam || v < 0 || v == std::numeric_limits<qlonglong>::max())
        return QStringLiteral("1");
    return QString::number(v + 1);
}

QString yeniKayitNo(QSqlDatabase db, Defter d, bool kilitle)
{
    QString sql = d == Defter::Gelen ? QStringLiteral("SELECT MAX(kayitno) AS TOTALS FROM gevrak")
                                     : QStringLiteral("SELECT MAX(kayitno) AS TOTALS FROM gevrak2");
    if (kilitle)
        sql += QStringLiteral(" FOR UPDATE");
    const Kayitkumesi k = Oturum::sec(db, sql);
    if (k.bos() || k.bosMu(0, QStringLiteral("TOTALS")))
        return QStringLiteral("1");
    return sonrakiKayitNo(k.metin(0, QStringLiteral("TOTALS")));
}

QString demirbaskodal(Defter d)
{
    return yeniKayitNo(Oturum::ana(), d, false);
}

} // namespace kvz
