#include "komutlar.h"

namespace kvz {

void durumKomutunuCalistir(AnaPencere *, DurumKomutu) {}

} // namespace kvz
