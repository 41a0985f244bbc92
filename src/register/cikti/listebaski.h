#pragma once
// Prints a list as it is shown: the shown columns in shown order, the band and caption
// rows at the top of every page, rows wrapped to their column widths, page numbers.

#include "register/cikti/listekaynagi.h"

class QPageLayout;
class QPrinter;

namespace kvz {

// True when the shown columns are wider than a portrait page of this layout.
bool yatayGerekir(const ListeKaynagi &liste, const QPageLayout &duzen);

// Prints the list on the printer as it is set up; columns wider than the page are
// narrowed to fit it. A page range chosen on the printer prints those pages of the list
// only; `basilan` (if given) gets the number of pages printed, 0 when the range has none
// of the list's pages. False when printing fails.
bool listeyiBas(const ListeKaynagi &liste, QPrinter *yazici, int *basilan = nullptr);

} // namespace kvz
