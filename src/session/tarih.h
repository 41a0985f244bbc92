#pragma once
// The register's date texts.

#include <QDate>
#include <QString>

namespace kvz {

// Year, month and day to yyyymmdd: month and day padded to two characters, year as given.
QString tarihsirali(const QString &yil, const QString &ay, const QString &gun);
QString tarihsirali(int yil, int ay, int gun);
inline QString tarihsirali(const QDate &d) { return tarihsirali(d.year(), d.month(), d.day()); }
// yyyymmdd to dd.mm.yyyy; a shorter text gives the parts that exist ("" gives "..").
QString tarihgoster(const QString &sirali);
// Dotted form: year, month and day joined by "." without leading zeros.
QString noktaliTarih(const QDate &d);
// Reads the dotted form (also with leading zeros); an invalid date when it is not one.
QDate noktaliTarihOku(const QString &metin);
// Reads the display form dd.mm.yyyy (also without leading zeros); an invalid date when it
// is not one.
QDate gosterimTarihiOku(const QString &metin);
// Reads yyyymmdd; an invalid date when it is not one.
QDate siraliTarihOku(const QString &metin);

} // namespace kvz
