#include "komutlar.h"

namespace kvz {

void gelenGirisPenceresiniAc(AnaPencere *) {}
void gidenGirisPenceresiniAc(AnaPencere *) {}

} // namespace kvz
