#include "komutlar.h"

#include "dmrbasekle.h"
#include "dmrgidis.h"

namespace kvz {

void gelenGirisPenceresiniAc(AnaPencere *ana)
{
    DmrBasEkle p(ana);
    p.exec();
}

void gidenGirisPenceresiniAc(AnaPencere *ana)
{
    DmrGidis p(ana);
    p.exec();
}

} // namespace kvz
