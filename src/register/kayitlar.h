#pragma once
// The register tables gevrak (incoming) and gevrak2 (outgoing): status codes and the
// register-number rule.

#include <QSqlDatabase>
#include <QString>

namespace kvz {

enum class Defter { Gelen, Giden };

// durum
inline const QString kullanimda = QStringLiteral("0");
inline const QString kullanimDisi = QStringLiteral("1");

// Register number of a new record: the largest kayitno of the table (cancelled records
// included) plus 1, as plain digits. An empty table gives "1"; a failing query throws
// VeritabaniHatasi (a number that could not be read is no proposal).
QString demirbaskodal(Defter d);
// The same rule read on `db`; `kilitle` makes it a locking read for the caller's
// transaction. An empty table gives "1"; a failing query throws VeritabaniHatasi.
QString yeniKayitNo(QSqlDatabase db, Defter d, bool kilitle);
// The rule on a known largest value (null text for none).
QString sonrakiKayitNo(const QString &enBuyuk);

} // namespace kvz
