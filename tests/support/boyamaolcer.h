#pragma once
// The paints of a window while it is asked to repaint every 10 ms: the longest time
// without a paint, from the start of the measure to its end (both count as paints). What
// counts is the window's own time: a stretch in which its thread only waited for a
// processor that other programs of a busy machine held is left out.

#include "support/testortami.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kvz::test {

class BoyamaOlcer : public QObject {
public:
    // A window that paints at least this often stays live to the eye.
    static constexpr qint64 enUzunAra = 200;

    explicit BoyamaOlcer(QWidget *w) : m_w(w)
    {
        w->installEventFilter(this);
        m_zaman.setInterval(10);
        connect(&m_zaman, &QTimer::timeout, w, qOverload<>(&QWidget::update));
    }
    void basla()
    {
        m_boyama = 0;
        m_enUzun = m_enUzunHam = 0;
        m_sure.start();
        m_son = 0;
        m_bekleme = m_ilkBekleme = islemciBeklemesiMs();
        m_zaman.start();
    }
    // Ends the measure; the longest gap.
    qint64 bitir()
    {
        m_zaman.stop();
        boyandi();
        m_ozSure = m_son - (m_bekleme - m_ilkBekleme);
        qDebug("longest gap %lld ms (%lld ms with the waits for a processor); %d paints in %lld ms (%lld ms its own)",
               m_enUzun, m_enUzunHam, m_boyama, m_son, m_ozSure);
        return m_enUzun;
    }
    // The measured step's own length, in the same account as the gaps: a step shorter
    // than two gaps could not show a window that stopped painting.
    qint64 sure() const { return m_ozSure; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_w && e->type() == QEvent::Paint && m_sure.isValid()) {
            boyandi();
            ++m_boyama;
        }
        return false;
    }

private:
    void boyandi()
    {
        const qint64 simdi = m_sure.elapsed(), bekleme = islemciBeklemesiMs();
        m_enUzunHam = std::max(m_enUzunHam, simdi - m_son);
        m_enUzun = std::max(m_enUzun, simdi - m_son - (bekleme - m_bekleme));
        m_son = simdi;
        m_bekleme = bekleme;
    }

    QWidget *m_w;
    QTimer m_zaman;
    QElapsedTimer m_sure;
    qint64 m_son = 0, m_enUzun = 0, m_enUzunHam = 0, m_bekleme = 0, m_ilkBekleme = 0, m_ozSure = 0;
    int m_boyama = 0;
};

} // namespace kvz::test
