#include "dizinservisi.h"

namespace kvz::dizin {

DizinServisi &DizinServisi::ornek()
{
    static DizinServisi servis;
    return servis;
}

void DizinServisi::belgeKaydedildi(qlonglong)
{
}

} // namespace kvz::dizin
