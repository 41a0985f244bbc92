#pragma once
// The archive table `data` of the archive database, on the archive connection: the
// documents of one register record, opening, deleting and adding one document. Every
// statement carries its values as bound parameters.

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <optional>

namespace kvz {

// One row of the archive list; the blob is not fetched for the list.
struct ArsivSatiri {
    qlonglong id = 0;
    QString did, yer, tip;
    QString ack;
    QString tarih; // as stored: 2013.1.5
};

// The register record an archive window belongs to (hand-over values of the main
// window): `digitalid`, `digitaltip` (1 incoming, 2 outgoing), `digitalyer` (1).
struct ArsivSahibi {
    QString digitalid;
    int digitaltip = 0;
    int digitalyer = 1;
    bool gecerli() const { return !digitalid.isEmpty(); }
};

namespace arsivtablosu {

// Each statement runs on the session's archive connection, or on `db`, a connection to
// the archive database of the calling thread's own (see arsivBaglantisiyla).

// The documents of one record, in the order they were added. Throws VeritabaniHatasi.
QVector<ArsivSatiri> listele(const ArsivSahibi &sahip);
// The blob of one document; empty optional when the row is gone.
std::optional<QByteArray> blobOku(qlonglong id);
std::optional<QByteArray> blobOku(QSqlDatabase db, qlonglong id);
// Rows removed (0 when the row was already gone).
int sil(qlonglong id);
// One INSERT; the key the server gave the new row. When the connection is lost after
// the statement was sent, the connection is opened again and the table tells whether
// the row was stored: then its key comes back as from a clean INSERT. When the table
// shows no such row, the failure goes on to the caller as it came; when that cannot be
// known, a VeritabaniHatasi with sonucBilinmiyorMetni as its message.
qlonglong ekle(const ArsivSahibi &sahip, const QString &ack, const QString &tarih, const QByteArray &blob);
qlonglong ekle(QSqlDatabase db, const ArsivSahibi &sahip, const QString &ack, const QString &tarih,
               const QByteArray &blob);

} // namespace arsivtablosu

// The archive date as stored: year, month and day without leading zeros (2013.1.5).
QString arsivTarihi(const QDate &tarih);

} // namespace kvz
