#pragma once
// The sibling label program of the program folder, started from the main window's hidden
// "Yazdırma Tasarımı" item.

#include <QString>

namespace kvz {

inline constexpr const char *etiketProgramiAdi = "KVZEtiket";

// Starts the label program of the program folder in a process of its own, without
// waiting and without a shell. When it is missing or does not start, says so and gives
// false.
bool etiketPrograminiBaslat();

} // namespace kvz
