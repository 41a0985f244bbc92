#include "arsivtablosu.h"

#include "session/oturum.h"

namespace kvz::arsivtablosu {

QVector<ArsivSatiri> listele(const ArsivSahibi &sahip)
{
    QVector<ArsivSatiri> satirlar;
    if (!sahip.gecerli())
        return satirlar;
    const Kayitkumesi k = Oturum::sec(
        Oturum::arsiv(),
        QStringLiteral("SELECT id, did, yer, tip, ack, tarih FROM data WHERE did = ? AND yer = ? AND tip = ? ORDER BY id"),
        {sahip.digitalid, sahip.digitalyer, sahip.digitaltip});
    satirlar.reserve(k.satirSayisi());
    for (int i = 0; i < k.satirSayisi(); ++i) {
        ArsivSatiri s;
        s.id = k.deger(i, QStringLiteral("id")).toLongLong();
        s.did = k.metin(i, QStringLiteral("did"));
        s.yer = k.metin(i, QStringLiteral("yer"));
        s.tip = k.metin(i, QStringLiteral("tip"));
        s.ack = k.metin(i, QStringLiteral("ack"));
        s.tarih = k.metin(i, QStringLiteral("tarih"));
        satirlar << s;
    }
    return satirlar;
}

std::optional<QByteArray> blobOku(qlonglong id)
{
    const Kayitkumesi k = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT data FROM data WHERE id = ?"), {id});
    if (k.bos())
        return std::nullopt;
    return k.deger(0, QStringLiteral("data")).toByteArray();
}

int sil(qlonglong id)
{
    return Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE id = ?"), {id});
}

qlonglong ekle(const ArsivSahibi &sahip, const QString &ack, const QString &tarih, const QByteArray &blob)
{
    return Oturum::ekle(Oturum::arsiv(),
                        QStringLiteral("INSERT INTO data (id, did, yer, tip, ack, tarih, data) VALUES (NULL, ?, ?, ?, ?, ?, ?)"),
                        {sahip.digitalid, sahip.digitalyer, sahip.digitaltip, ack, tarih, blob});
}

} // namespace kvz::arsivtablosu

namespace kvz {

QString arsivTarihi(const QDate &tarih)
{
    return QStringLiteral("%1.%2.%3").arg(tarih.year()).arg(tarih.month()).arg(tarih.day());
}

} // namespace kvz
