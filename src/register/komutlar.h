#pragma once
// The entry windows and the status commands, as the main window calls them.

namespace kvz {

class AnaPencere;

// Incoming entry window (new or edit, by demisbasactur), modal.
void gelenGirisPenceresiniAc(AnaPencere *ana);
// Outgoing entry window (exit or edit, by demisbasactur2), modal.
void gidenGirisPenceresiniAc(AnaPencere *ana);

enum class DurumKomutu { GelenIptal, GelenKullanimaAl, CikislariIptal, GidenIptal, GidenKullanimaAl };
// Runs one status command on the current row of its list.
void durumKomutunuCalistir(AnaPencere *ana, DurumKomutu komut);

} // namespace kvz
