#pragma once
// Window geometry is designed in twips: fifteen to a pixel.

#include <QFont>
#include <QRect>
#include <QString>

class QDateEdit;
class QWidget;

namespace kvz {

constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }
inline QRect twRect(int x, int y, int w, int h) { return QRect(tw(x), tw(y), tw(w), tw(h)); }
// Places a child at a position and size given in twips.
void yerlestir(QWidget *w, int x, int y, int genislik, int yukseklik);
// Fixed client size in twips.
void sabitBoyut(QWidget *w, int genislik, int yukseklik);
// Centres a top-level window on the screen it is on.
void ortala(QWidget *w);
// A date picker as the forms use it: calendar pop-up, dd.mm.yyyy, today's date.
QDateEdit *tarihKutusu(QWidget *ust);
// The fonts of the forms: "Arial" and "MS Sans Serif" map to metric-compatible families.
QFont yaziTipi(const QString &aile, double punto, bool kalin = false);

} // namespace kvz
