#pragma once
// The two lists of the main window: incoming documents (l1) and outgoing records (l2),
// with their fields, bands and columns as designed, and their layout files.

#include <QList>
#include <QString>

namespace kvz {

class ListeIzgara;
struct ListeSutunu;

// Layout files in the program folder.
inline constexpr const char *gelenDuzenDosyasi = "l1ayar.kvz";
inline constexpr const char *gidenDuzenDosyasi = "l2ayar.kvz";

// Sets up a grid as the incoming list; its dataset is left open and empty.
void gelenListesiniKur(ListeIzgara *l1);
// Sets up a grid as the outgoing list; its dataset is left open and empty.
void gidenListesiniKur(ListeIzgara *l2);

// The columns of the two lists as designed: field, caption, band and width.
const QList<ListeSutunu> &gelenSutunlari();
const QList<ListeSutunu> &gidenSutunlari();
// The caption of `alan` among `sutunlar`; empty for a field they do not show.
QString listeBasligi(const QList<ListeSutunu> &sutunlar, const QString &alan);

} // namespace kvz
