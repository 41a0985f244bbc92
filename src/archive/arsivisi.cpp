/*
 * Runs an archive job on a worker thread and brings its progress, its questions and its outcome
 * back to the ArsivIsi object's thread through queued calls. baslat makes a fresh IsDenetimi and
 * IsKanali for each job. The worker installs the channel for its thread, runs the job, then queues
 * sonuBildir, which joins the thread and emits iptalEdildi, basarisiz or tamamlandi, and then
 * bitti. iptal sets the flag that iptalseDur checks and wakes any question waiting on the channel.
 */
#include "arsivisi.h"

#include "session/etkilesim.h"

#include <QDialog>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace kvz {

// The channel of questions on a job's worker thread: each question is shown by the
// program's channel on the user-interface thread while the worker waits for the answer.
// A cancelled job does not wait for a question that is not on the screen yet: the
// question is then answered as cancelled (no, nothing chosen). One that is on the screen
// is waited for, since it may use objects of the worker (the printer of the print dialog).
class IsKanali final : public Etkilesim {
public:
    // The state is shared because a queued question keeps a reference to it. That question may run
    // after sonuBildir has already reset the channel.
    explicit IsKanali(ArsivIsi *is) : m_is(is), m_durum(std::make_shared<Durum>()) {}

    void iptal()
    {
        {
            std::lock_guard kilit(m_durum->m);
            m_durum->iptal = true;
        }
        m_durum->cv.notify_all();
    }

    bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak) override
    {
        return sor<bool>([=] { return etkilesim().mesajver(metin, baslikturu, simgeturu, dugmeturu, odak); }, false);
    }
    QMessageBox::StandardButton sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                             QMessageBox::StandardButtons dugmeler) override
    {
        // A cancelled question answers Cancel only when the box offered Cancel, and NoButton
        // otherwise.
        return sor<QMessageBox::StandardButton>(
            [=] { return etkilesim().sistemMesaji(metin, baslik, simge, dugmeler); },
            dugmeler.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::NoButton);
    }
    QString kaydetmeYoluSor(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler,
                            QString *secilenSuzgec) override
    {
        struct Cevap {
            QString yol, suzgec;
        };
        const Cevap c = sor<Cevap>(
            [=] {
                Cevap c;
                c.yol = etkilesim().kaydetmeYoluSor(ust, baslik, klasor, suzgecler, &c.suzgec);
                return c;
            },
            Cevap{});
        // The filter is copied back only when a path was chosen, so a dismissed dialog leaves the
        // caller's filter untouched.
        if (secilenSuzgec && !c.yol.isEmpty())
            *secilenSuzgec = c.suzgec;
        return c.yol;
    }
    bool yaziciSor(QWidget *ust, QPrinter *yazici) override
    {
        return sor<bool>([=] { return etkilesim().yaziciSor(ust, yazici); }, false);
    }
    int pencereAc(QDialog &pencere) override
    {
        QDialog *p = &pencere;
        // Only the pointer is captured. The dialog belongs to the worker, which keeps waiting once
        // the dialog is shown.
        return sor<int>([p] { return etkilesim().pencereAc(*p); }, int(QDialog::Rejected));
    }

private:
    struct Durum {
        std::mutex m;
        std::condition_variable cv;
        bool iptal = false;
    };
    template <typename R>
    struct Soru {
        bool gosteriliyor = false, cevaplandi = false, vazgecildi = false;
        R cevap;
    };

    template <typename R, typename F>
    R sor(F f, R iptalCevabi)
    {
        auto durum = m_durum;
        auto soru = std::make_shared<Soru<R>>();
        soru->cevap = iptalCevabi;
        QMetaObject::invokeMethod(
            m_is,
            [durum, soru, f] {
                {
                    std::lock_guard kilit(durum->m);
                    // vazgecildi is checked under the lock. A question the worker gave up on is
                    // never shown, and once gosteriliyor is set the worker waits for the answer.
                    if (soru->vazgecildi)
                        return;
                    soru->gosteriliyor = true;
                }
                R cevap = f();
                {
                    std::lock_guard kilit(durum->m);
                    soru->cevap = std::move(cevap);
                    soru->cevaplandi = true;
                }
                durum->cv.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock kilit(durum->m);
        // The wait ends on an answer, or on cancellation while the question is not yet shown. For
        // example, a cancel that comes before the queued call runs returns iptalCevabi, and
        // vazgecildi then keeps the question off the screen.
        durum->cv.wait(kilit, [&] { return soru->cevaplandi || (durum->iptal && !soru->gosteriliyor); });
        if (!soru->cevaplandi) {
            soru->vazgecildi = true;
            return iptalCevabi;
        }
        return soru->cevap;
    }

    ArsivIsi *m_is;
    std::shared_ptr<Durum> m_durum;
};

void IsDenetimi::iptalseDur() const
{
    if (iptalIstendi())
        throw IsIptalEdildi{};
}

void IsDenetimi::ilerleme(qint64 yapilan, qint64 toplam)
{
    m_yapilan.store(yapilan, std::memory_order_relaxed);
    m_toplam.store(toplam, std::memory_order_relaxed);
    // Only the first report since the last delivery queues a call. Later calls just overwrite the
    // counters, and ilerlemeBildir reads the latest values. Without m_is, as in simdiCalistir,
    // nothing is queued.
    if (!m_is || m_raporBekliyor.exchange(true))
        return;
    ArsivIsi *is = m_is;
    QMetaObject::invokeMethod(is, [is] { is->ilerlemeBildir(); }, Qt::QueuedConnection);
}

ArsivIsi::ArsivIsi(QObject *ust) : QObject(ust) {}

ArsivIsi::~ArsivIsi()
{
    // Nothing is reported from here on: the pending reports go with this object.
    iptal();
    // The thread is joined before it is deleted. A pending sonuBildir is dropped together with
    // this object.
    bekle();
    delete m_thread;
}

bool ArsivIsi::baslat(Is is)
{
    if (m_calisiyor)
        return false;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_denetim.reset(new IsDenetimi(this));
    m_kanal = std::make_unique<IsKanali>(this);
    m_calisiyor = true;
    IsDenetimi *denetim = m_denetim.get();
    IsKanali *kanal = m_kanal.get();
    // The worker holds raw pointers. This works because sonuBildir resets the channel only after
    // joining the thread, and m_denetim is replaced only by a later baslat.
    m_thread = QThread::create([this, is = std::move(is), denetim, kanal] {
        QVariant sonuc;
        std::exception_ptr hata;
        bool iptalEdildi = false;
        isParcacigiKanaliAyarla(kanal);
        try {
            sonuc = is(*denetim);
        } catch (const IsIptalEdildi &) {
            iptalEdildi = true;
        } catch (...) {
            hata = std::current_exception();
        }
        // The channel is removed before the result is queued, so questions asked after the job has
        // ended do not come here.
        isParcacigiKanaliAyarla(nullptr);
        QMetaObject::invokeMethod(
            this, [this, sonuc, hata, iptalEdildi] { sonuBildir(sonuc, hata, iptalEdildi); }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("arsivisi"));
    m_thread->start();
    return true;
}

void ArsivIsi::iptal()
{
    if (m_denetim)
        m_denetim->m_iptal = true;
    if (m_kanal)
        m_kanal->iptal();
}

bool ArsivIsi::iptalIstendi() const
{
    return m_denetim && m_denetim->iptalIstendi();
}

void ArsivIsi::bekle()
{
    if (m_thread)
        m_thread->wait();
}

QVariant ArsivIsi::simdiCalistir(const Is &is)
{
    // Runs on the calling thread with a control bound to no object. Progress is stored but never
    // reported, and iptal cannot reach it.
    IsDenetimi denetim(nullptr);
    return is(denetim);
}

void ArsivIsi::ilerlemeBildir()
{
    if (!m_denetim)
        return;
    // Cleared before the signal, so the next ilerleme queues a fresh report.
    m_denetim->m_raporBekliyor = false;
    emit ilerledi(m_denetim->m_yapilan.load(), m_denetim->m_toplam.load());
}

void ArsivIsi::sonuBildir(const QVariant &sonuc, const std::exception_ptr &hata, bool iptal)
{
    // The worker has nothing left to do but end.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The channel is reset only after the worker has ended, so no question can still be waiting on
    // it.
    m_kanal.reset();
    m_calisiyor = false;
    if (iptal)
        emit iptalEdildi();
    else if (hata)
        emit basarisiz(hata);
    else
        emit tamamlandi(sonuc);
    emit bitti();
}

} // namespace kvz
