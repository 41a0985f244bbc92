#pragma once
// The mouse wheel for the page viewers of a window: the window registers itself and the
// name of the viewer that got the focus; every wheel turn over that window then reaches
// the window's kvzWheelScroll with the rotation and that name, while tekerlekaktif holds.
//
// The hook watches the window's wheel events (it takes none away). Small high-resolution
// wheel steps are added up to whole notches (120) before they are passed on.
//
//     class Pencere : public QDialog, public kvz::TekerlekPenceresi {
//         void kvzWheelScroll(int pos, const QString &kontroladi) override;
//     };
//     connect(picview1, &kvz::picview::odakGeldi, this, [this] {
//         kvz::tekerlekkaydet(this, QStringLiteral("picview1"));
//         kvz::tekerlekaktif = true;
//     });
//     connect(picview1, &kvz::picview::odakGitti, this, [] { kvz::tekerlekaktif = false; });

#include <QPointer>
#include <QString>

class QWidget;

namespace kvz {

// A window that takes the wheel for one of its controls.
class TekerlekPenceresi {
public:
    virtual ~TekerlekPenceresi() = default;
    // pos: the rotation, 120 a notch, negative when turned towards the user.
    virtual void kvzWheelScroll(int pos, const QString &kontroladi) = 0;
};

// True while one of the registered window's viewers has the focus.
extern bool tekerlekaktif;
// The registered window and the name of the control that gets the wheel.
extern QPointer<QWidget> tekerlekform;
extern QString tekerlekkontrol;

// Hooks / unhooks a window; unhooking a window that is not hooked does nothing. The hook
// goes away by itself with the window.
void tekerlekbagla(QWidget *pencere);
void tekerlekcoz(QWidget *pencere);
// Whether the window is hooked now.
bool tekerlekbagli(const QWidget *pencere);
// True when the screen point (x, y) lies in the window's frame, its edges included.
bool noktaicinde(const QWidget *pencere, int x, int y);
// The window as a wheel taker, or nullptr.
TekerlekPenceresi *formbul(QWidget *pencere);
// Registers the window (hooked once however often this is called) and the control.
void tekerlekkaydet(QWidget *pencere, const QString &kontrolAdi);
// Delivers one rotation to the registered window, when a control of that name exists and
// tekerlekaktif holds.
void tekerlekgonder(int rotation, int x, int y);

} // namespace kvz
