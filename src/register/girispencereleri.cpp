/*
 * Each function builds its entry window for `ana` on the stack and hands it to
 * etkilesim().pencereAc.
 */
#include "komutlar.h"

#include "dmrbasekle.h"
#include "dmrgidis.h"
#include "session/etkilesim.h"

namespace kvz {

void gelenGirisPenceresiniAc(AnaPencere *ana)
{
    DmrBasEkle p(ana);
    etkilesim().pencereAc(p);
}

void gidenGirisPenceresiniAc(AnaPencere *ana)
{
    DmrGidis p(ana);
    etkilesim().pencereAc(p);
}

} // namespace kvz
