#pragma once
// The two lists of the main window: incoming documents (l1) and outgoing records (l2),
// with their fields, bands and columns as designed, and their layout files.

namespace kvz {

class ListeIzgara;

// Layout files in the program folder.
inline constexpr const char *gelenDuzenDosyasi = "l1ayar.kvz";
inline constexpr const char *gidenDuzenDosyasi = "l2ayar.kvz";

// Sets up a grid as the incoming list; its dataset is left open and empty.
void gelenListesiniKur(ListeIzgara *l1);
// Sets up a grid as the outgoing list; its dataset is left open and empty.
void gidenListesiniKur(ListeIzgara *l2);

} // namespace kvz
