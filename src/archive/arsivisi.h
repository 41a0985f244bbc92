#pragma once
// A long step of the archive (opening, saving, the PDF export, a list of scanners, an
// index of the archived pages) run on a worker thread of its own while the window that
// started it stays live. The window disables its commands, starts the job and goes on in
// a slot when the job reports its end; meanwhile the job reports how far its work got and
// can be asked to stop (the window's side: isgostergesi.h).
//
//     auto *is = new ArsivIsi(this);
//     connect(is, &ArsivIsi::ilerledi, cubuk, [cubuk](qint64 yapilan, qint64 toplam) { ... });
//     connect(is, &ArsivIsi::tamamlandi, this, [this](const QVariant &sonuc) { ... });
//     connect(is, &ArsivIsi::basarisiz, this, [this](const std::exception_ptr &hata) { ... });
//     connect(is, &ArsivIsi::bitti, is, &QObject::deleteLater);
//     is->baslat([id](IsDenetimi &d) {
//         for (int i = 0; i < n; ++i) {
//             d.iptalseDur();
//             ...
//             d.ilerleme(i + 1, n);
//         }
//         return QVariant(sonuc);
//     });
//
// The work must not touch the window: it gets what it needs by value. A question it asks
// through etkilesim() (a message box, a file dialog) is shown by the user-interface thread
// while the work waits for the answer. Destroying the job while it runs asks its work to
// stop, answers a question not yet shown as the clerk's cancel would (no, nothing chosen)
// and waits for the thread to end; nothing is reported then, so the slots of a window
// being destroyed never run. From its own slots the job is let go with deleteLater.
// Only the work's own thread may ask questions: other threads it starts (a pool of
// readers, say) report to it instead.

#include <QObject>
#include <QVariant>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace kvz {

class ArsivIsi;
class IsKanali;

// Thrown by IsDenetimi::iptalseDur: the job ends as cancelled.
struct IsIptalEdildi {};

// What the work of a job sees on its thread.
class IsDenetimi {
public:
    // True once the job was asked to stop.
    bool iptalIstendi() const { return m_iptal.load(std::memory_order_relaxed); }
    // The flag itself, for a reader that checks it on threads of its own.
    const std::atomic<bool> &iptalBayragi() const { return m_iptal; }
    // Throws IsIptalEdildi when the job was asked to stop: a point where stopping leaves
    // nothing half done.
    void iptalseDur() const;
    // How far the work got: `yapilan` of `toplam` steps. Reports come to the job's thread
    // in order; reports made faster than they are taken merge into the latest one.
    void ilerleme(qint64 yapilan, qint64 toplam);

private:
    friend class ArsivIsi;
    explicit IsDenetimi(ArsivIsi *is) : m_is(is) {}
    ArsivIsi *m_is;
    std::atomic<bool> m_iptal{false};
    std::atomic<qint64> m_yapilan{0}, m_toplam{0};
    std::atomic<bool> m_raporBekliyor{false};
};

class ArsivIsi : public QObject {
    Q_OBJECT
public:
    // The work: runs on the worker thread; what it returns is the job's result, what it
    // throws its failure (IsIptalEdildi: cancelled).
    using Is = std::function<QVariant(IsDenetimi &)>;

    explicit ArsivIsi(QObject *ust = nullptr);
    ~ArsivIsi() override;

    // Starts `is` on a new worker thread; false (and nothing started) while a work of this
    // job still runs. A job that ended may be started again.
    bool baslat(Is is);
    // True from baslat until the end is reported (just before `bitti`).
    bool calisiyor() const { return m_calisiyor; }
    // Asks the work to stop at its next iptalseDur; a question waiting to be shown is
    // answered as cancelled. The end is reported as usual (as cancelled only when the work
    // stopped).
    void iptal();
    bool iptalIstendi() const;
    // Waits, without running events, until the worker thread has ended. Its end is still
    // reported, by the event loop, after this returns.
    void bekle();

    // Runs a work here and now on the calling thread, for a caller without a window (a
    // tool, a test): gives its result, throws its failure.
    static QVariant simdiCalistir(const Is &is);

signals:
    void ilerledi(qint64 yapilan, qint64 toplam);
    // Exactly one of these three ends every run, then `bitti`.
    void tamamlandi(const QVariant &sonuc);
    void basarisiz(const std::exception_ptr &hata);
    void iptalEdildi();
    void bitti();

private:
    friend class IsDenetimi;
    friend class IsKanali;
    void ilerlemeBildir();
    void sonuBildir(const QVariant &sonuc, const std::exception_ptr &hata, bool iptal);

    std::unique_ptr<IsDenetimi> m_denetim;
    std::unique_ptr<IsKanali> m_kanal;
    QThread *m_thread = nullptr;
    bool m_calisiyor = false;
};

} // namespace kvz
