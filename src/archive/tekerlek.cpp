/*
 * Hooks a top-level window so that mouse wheel turns over it reach the registered window's
 * kvzWheelScroll. A filter object, made a child of the window, watches the platform window's
 * events. It adds small wheel steps up to whole notches of 120, and when the cursor lies inside
 * the frame of a TekerlekPenceresi window, it passes the rotation to tekerlekgonder.
 * tekerlekgonder then delivers to tekerlekform, named by tekerlekkontrol, only while tekerlekaktif
 * holds. tekerlekkaydet sets these globals and re-hooks the window, so it keeps exactly one hook.
 */
#include "tekerlek.h"

#include <QEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace kvz {

bool tekerlekaktif = false;
QPointer<QWidget> tekerlekform;
QString tekerlekkontrol;

namespace {

constexpr int entik = 120; // one notch of the wheel

// Watches the wheel events of one window's platform window. It is a child of the window,
// so it goes with it.
class TekerlekKancasi : public QObject {
public:
    // Events are watched only if the window already has a platform window; tekerlekbagla calls
    // winId first so that it does.
    explicit TekerlekKancasi(QWidget *pencere) : QObject(pencere), m_pencere(pencere)
    {
        setObjectName(QStringLiteral("PrevWndProc"));
        if (QWindow *w = pencere->windowHandle()) {
            m_izlenen = w;
            w->installEventFilter(this);
        }
    }
    // m_izlenen is a QPointer, so a platform window that is already destroyed is not touched here.
    ~TekerlekKancasi() override
    {
        if (m_izlenen)
            m_izlenen->removeEventFilter(this);
    }

    // The filter always returns false, so the window still handles every wheel event itself.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        const auto *t = static_cast<QWheelEvent *>(e);
        const int donus = notaEkle(t->angleDelta().y());
        if (donus == 0)
            return false;
        const QPoint nokta = t->globalPosition().toPoint();
        if (formbul(m_pencere) && noktaicinde(m_pencere, nokta.x(), nokta.y()))
            tekerlekgonder(donus, nokta.x(), nokta.y());
        // The window still gets the event.
        return false;
    }

private:
    // Adds a step; gives the whole notches gathered so far (kept sign), 0 until one is full.
    int notaEkle(int adim)
    {
        if (adim == 0)
            return 0;
        // A turn in the other direction drops the leftover. For example, with a leftover of 80, a
        // step of -40 resets it to 0 and leaves -40.
        if ((adim < 0) != (m_birikim < 0))
            m_birikim = 0;
        m_birikim += adim;
        // Integer division keeps the sign. Steps of 40, 40, 40 return 0, 0, then 120. A total of
        // -130 returns -120 and keeps -10.
        const int tam = m_birikim / entik * entik;
        m_birikim -= tam;
        return tam;
    }

    QWidget *m_pencere;
    QPointer<QWindow> m_izlenen;
    int m_birikim = 0;
};

// Only the direct children of the window are searched, which is where the constructor places the
// hook.
TekerlekKancasi *kancaBul(const QWidget *pencere)
{
    if (!pencere)
        return nullptr;
    for (QObject *c : pencere->children())
        if (auto *k = dynamic_cast<TekerlekKancasi *>(c))
            return k;
    return nullptr;
}

} // namespace

void tekerlekbagla(QWidget *pencere)
{
    if (!pencere)
        return;
    // The platform window must exist to be watched.
    pencere->window()->winId();
    new TekerlekKancasi(pencere->window());
}

void tekerlekcoz(QWidget *pencere)
{
    if (!pencere)
        return;
    // Deleting the hook removes its filter; when no hook is found, the pointer is null and nothing
    // happens.
    delete kancaBul(pencere->window());
}

bool tekerlekbagli(const QWidget *pencere)
{
    return pencere && kancaBul(pencere->window()) != nullptr;
}

bool noktaicinde(const QWidget *pencere, int x, int y)
{
    if (!pencere)
        return false;
    const QRect r = pencere->window()->frameGeometry();
    // The test spans from left to left+width and from top to top+height, with both ends included.
    return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}

TekerlekPenceresi *formbul(QWidget *pencere)
{
    return dynamic_cast<TekerlekPenceresi *>(pencere);
}

void tekerlekkaydet(QWidget *pencere, const QString &kontrolAdi)
{
    // Unhooking first means repeated registration never stacks a second hook.
    tekerlekcoz(pencere);
    tekerlekbagla(pencere);
    tekerlekform = pencere;
    tekerlekkontrol = kontrolAdi;
}

void tekerlekgonder(int rotation, int, int)
{
    QWidget *form = tekerlekform;
    TekerlekPenceresi *alici = formbul(form);
    if (!alici)
        return;
    // Nothing is delivered when the window has no child with the registered name.
    const auto kontroller = form->findChildren<QWidget *>(tekerlekkontrol);
    for (qsizetype i = 0; i < kontroller.size() && tekerlekaktif; ++i)
        alici->kvzWheelScroll(rotation, tekerlekkontrol);
}

} // namespace kvz
