/*
 * Builds the column chooser from a ListeIzgara's columns and connects each item back to that grid.
 * On a click the item looks up its column by the stored field name, so it acts on whichever column
 * shows that field at that moment.
 */
#include "register/liste/sutunsecici.h"

#include "register/liste/listeizgara.h"

#include <QMenu>
#include <QPointer>

namespace kvz {

void sutunSeciciyiDoldur(QMenu *menu, ListeIzgara *izgara)
{
    if (!menu)
        return;
    menu->clear();
    if (!izgara)
        return;
    // Through QPointer, a click that comes after the grid is destroyed does nothing.
    QPointer<ListeIzgara> hedef(izgara);
    for (int sutun = 0; sutun < izgara->sutunSayisi(); ++sutun) {
        QAction *oge = menu->addAction(izgara->sutunBasligi(sutun));
        oge->setCheckable(true);
        oge->setChecked(izgara->sutunGorunur(sutun));
        oge->setData(izgara->sutunAlani(sutun));
        // Qt has already flipped the mark when this runs: the mark is the new state.
        QObject::connect(oge, &QAction::triggered, oge, [hedef, oge](bool isaretli) {
            if (!hedef)
                return;
            const int s = hedef->sutunNo(oge->data().toString());
            // A field the grid no longer has gives -1 and is ignored.
            if (s >= 0)
                hedef->sutunGorunurAyarla(s, isaretli);
        });
    }
}

void sutunSeciciyiAc(QMenu *menu, ListeIzgara *izgara, const QPoint &ekranKonumu)
{
    if (!menu)
        return;
    sutunSeciciyiDoldur(menu, izgara);
    menu->popup(ekranKonumu);
}

} // namespace kvz
