#pragma once
// The register tables gevrak (incoming) and gevrak2 (outgoing): status codes and the
// register-number rule.

#include <QString>

namespace kvz {

enum class Defter { Gelen, Giden };

// Table name of a register; never taken from user input.
inline QString tabloAdi(Defter d) { return d == Defter::Gelen ? QStringLiteral("gevrak") : QStringLiteral("gevrak2"); }

// durum
inline const QString kullanimda = QStringLiteral("0");
inline const QString kullanimDisi = QStringLiteral("1");
// cikis
inline const QString cikisYok = QStringLiteral("0");
inline const QString cikisVar = QStringLiteral("1");

// Register number of a new record: the largest kayitno of the table (cancelled records
// included) plus 1, as plain digits. An empty table, or a failing query, gives "1".
QString demirbaskodal(Defter d);
// The rule on a known largest value (null text for none).
QString sonrakiKayitNo(const QString &enBuyuk);

} // namespace kvz
