#pragma once
// The column chooser of a list: a pop-up menu with one checkable item per column.

#include <QPoint>

class QMenu;

namespace kvz {

class ListeIzgara;

// Empties the menu and fills it again: one item per column in column order, captioned
// with the column's caption, checked when the column is shown, carrying the field name.
// Choosing an item hides a shown column or shows a hidden one.
void sutunSeciciyiDoldur(QMenu *menu, ListeIzgara *izgara);
// Fills the menu as above and pops it up at a screen position.
void sutunSeciciyiAc(QMenu *menu, ListeIzgara *izgara, const QPoint &ekranKonumu);

} // namespace kvz
