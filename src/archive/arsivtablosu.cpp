#include "arsivtablosu.h"

#include "session/oturum.h"

#include <QElapsedTimer>
#include <QThread>

namespace kvz::arsivtablosu {

namespace {

const QString eklemeMetni =
    QStringLiteral("INSERT INTO data (id, did, yer, tip, ack, tarih, data) VALUES (NULL, ?, ?, ?, ?, ?, ?)");

// How long an INSERT whose connection was lost may go on running on the server (a large
// blob being written, or rolled back after a KILL) before its result counts as unknown.
constexpr qint64 kayipEklemeSiniriMs = 30000;

// Waits until the server has finished with the lost INSERT: the connection it was sent
// on runs nothing more, nor does a later one an INSERT into the table (the statement may
// have gone out on a connection that replaced the lost one). False when one still runs at
// the bound. The account sees only its own connections.
bool eklemelerBitti(QSqlDatabase db, qlonglong ilkBaglanti)
{
    QElapsedTimer sure;
    sure.start();
    for (;;) {
        const Kayitkumesi k = Oturum::sec(
            db,
            QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID >= ? "
                           "AND ID <> CONNECTION_ID() AND COMMAND <> 'Sleep' "
                           "AND (ID = ? OR INFO LIKE 'INSERT INTO data %')"),
            {ilkBaglanti, ilkBaglanti});
        if (k.deger(0, QStringLiteral("n")).toLongLong() == 0)
            return true;
        if (sure.elapsed() > kayipEklemeSiniriMs)
            return false;
        QThread::msleep(100);
    }
}

} // namespace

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
    return blobOku(Oturum::arsiv(), id);
}

std::optional<QByteArray> blobOku(QSqlDatabase db, qlonglong id)
{
    const Kayitkumesi k = Oturum::sec(db, QStringLiteral("SELECT data FROM data WHERE id = ?"), {id});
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
    return ekle(Oturum::arsiv(), sahip, ack, tarih, blob);
}

qlonglong ekle(QSqlDatabase db, const ArsivSahibi &sahip, const QString &ack, const QString &tarih,
               const QByteArray &blob)
{
    // Where a row whose answer is lost would be: above the newest key of now, written
    // through this connection or one opened after it.
    const Kayitkumesi once = Oturum::sec(
        db, QStringLiteral("SELECT COALESCE(MAX(id), 0) AS enbuyuk, CONNECTION_ID() AS baglanti FROM data"));
    const qlonglong enBuyuk = once.deger(0, QStringLiteral("enbuyuk")).toLongLong();
    const qlonglong baglanti = once.deger(0, QStringLiteral("baglanti")).toLongLong();
    try {
        return Oturum::ekle(db, eklemeMetni, {sahip.digitalid, sahip.digitalyer, sahip.digitaltip, ack, tarih, blob});
    } catch (const VeritabaniHatasi &h) {
        if (!h.baglantiHatasi())
            throw;
        Kayitkumesi bulunan;
        try {
            // The statement runs again on the connection opened anew (a read may).
            if (!eklemelerBitti(db, baglanti))
                throw VeritabaniHatasi(QStringLiteral("the lost INSERT still runs"), h.sunucuKodu());
            // The same values, compared exactly (NULL with NULL), and a blob of the same length.
            bulunan = Oturum::sec(
                db,
                QStringLiteral("SELECT id FROM data WHERE id > ? AND did = ? AND yer = ? AND tip = ? "
                               "AND CONVERT(ack USING utf8mb4) COLLATE utf8mb4_nopad_bin <=> ? "
                               "AND CONVERT(tarih USING utf8mb4) COLLATE utf8mb4_nopad_bin <=> ? "
                               "AND LENGTH(data) = ? ORDER BY id DESC LIMIT 1"),
                {enBuyuk, sahip.digitalid, sahip.digitalyer, sahip.digitaltip, ack, tarih, qlonglong(blob.size())});
        } catch (const VeritabaniHatasi &) {
            throw VeritabaniHatasi(QString::fromUtf8(h.what()), h.sunucuKodu(), sonucBilinmiyorMetni);
        }
        if (!bulunan.bos())
            return bulunan.deger(0, QStringLiteral("id")).toLongLong();
        // Not stored: the failure as the connection reported it.
        throw VeritabaniHatasi(QString::fromUtf8(h.what()), h.sunucuKodu());
    }
}

} // namespace kvz::arsivtablosu

namespace kvz {

QString arsivTarihi(const QDate &tarih)
{
    return QStringLiteral("%1.%2.%3").arg(tarih.year()).arg(tarih.month()).arg(tarih.day());
}

} // namespace kvz
