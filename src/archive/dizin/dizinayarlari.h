#pragma once
// The settings of the text index, section [dizin] of baglanti.kvz in the program folder:
// `dil`, the reader's language ("tur" when missing or empty; "tur+eng" reads both), and
// `acik`, 0 to keep the program from indexing (the command-line indexer still indexes
// when asked).

#include "session/ayarlar.h"

#include <QString>

namespace kvz::dizin {

inline constexpr const char *dizinAyarBolumu = "dizin";
inline constexpr const char *varsayilanDizinDili = "tur";

struct DizinAyarlari {
    bool acik = true;
    QString dil = QString::fromLatin1(varsayilanDizinDili);
};

// Reads [dizin] of baglanti.kvz; missing keys keep the defaults. `acik` is off only for
// the value 0. Throws ArsivHatasi naming the setting when `dil` is no list of language
// names joined by "+" (letters, digits and "_" each).
DizinAyarlari dizinAyarlariniOku(const QString &klasor = programKlasoru());

} // namespace kvz::dizin
