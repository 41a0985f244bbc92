#pragma once
// Window geometry is designed in twips: fifteen to a pixel.

#include <QFont>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QComboBox;
class QDateEdit;
class QFontMetrics;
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
// A date picker as the forms use it: calendar pop-up, dd.mm.yyyy, today's date. A single
// click selects the day, month or year under the pointer, so typed digits replace it.
QDateEdit *tarihKutusu(QWidget *ust);
// An editable type box that keeps what the user typed: no inline completion to the first
// item of that prefix, and neither Enter nor leaving the box turns the text into an item
// (only choosing from the list does).
void yazilanMetinKalir(QComboBox *kutu);
// Row height that shows the marks of Turkish capitals (İ, Ö, Ü, Ğ, Ş, Ç) above the
// font's ascent and the cedillas below it.
int turkceSatirYuksekligi(const QFontMetrics &fm);
// Makes the rows of a list, or of a combo box's drop-down list, that tall; the list keeps
// its own look.
void turkceSatirlar(QAbstractItemView *liste);
void turkceSatirlar(QComboBox *kutu);
// Enter presses the window's focused push or tool button, as Space does, and the focused
// button is marked from the start, not only after the first Tab.
void enterDugmeyeBasar(QWidget *pencere);
// The fonts of the forms: "Arial" and "MS Sans Serif" map to metric-compatible families.
QFont yaziTipi(const QString &aile, double punto, bool kalin = false);

} // namespace kvz
