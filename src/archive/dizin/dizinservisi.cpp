/*
 * Runs the archive's background indexing one job at a time on an ArsivIsi worker thread. baslat
 * queues a run over every waiting document and belgeKaydedildi queues single ids; sonrakiniBaslat
 * starts a run only when none is on, and isBitti clears the finished run and starts the next one.
 * The main thread and the run's thread share an Ortak through a shared_ptr: progress is copied
 * under its mutex, and its stop flag and indexer pointer let kapat stop a live run. The free
 * functions turn a DizinIlerlemesi into status-bar text and a percentage, using an estimated page
 * count.
 */
#include "dizinservisi.h"

#include "dizinayarlari.h"
#include "sayfaokuma.h"

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/arsivisi.h"
#include "archive/arsivislemleri.h"
#include "session/oturum.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <mutex>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kvz::dizin {

namespace {

// The nice value of a run's threads: the readers of the pages give way to the windows (and
// to whatever else the clerk runs), and take what is left.
constexpr int dizinNiceDegeri = 10;

// The calling thread, and every thread it starts from now on, at that nice value.
void arkaPlanaAl()
{
#ifdef Q_OS_LINUX
    // Per thread on Linux; threads started later inherit it.
    setpriority(PRIO_PROCESS, id_t(gettid()), dizinNiceDegeri);
#endif
}

// A failure in one line, for the status bar.
QString hataMetni(const std::exception_ptr &hata)
{
    QString m;
    // Rethrowing is the only way to reach the stored exception's type; each catch picks the text
    // for one kind of failure.
    try {
        std::rethrow_exception(hata);
    } catch (const ArsivHatasi &h) {
        m = h.mesaj();
    } catch (const VeritabaniHatasi &h) {
        m = h.baglantiHatasi() ? baglantiHatasiMetni : veritabaniHataMetni(h);
    } catch (...) {
        m = beklenmeyenHataMetni;
    }
    return m.simplified();
}

} // namespace

qint64 tahminiSayfa(const DizinIlerlemesi &i)
{
    if (i.belgeAcilan <= 0)
        return 0;
    // The documents still to open: neither opened nor done with unread.
    const int acilacak = std::max(0, i.belgeToplam - i.belgeAcilan - i.acilamayan - i.atlanan);
    // Example: 12 documents, 4 opened, 1 unopenable and 40 pages known gives 7 still to open, so
    // 40 + round(7 × 40 / 4) = 110 pages.
    return i.sayfaBilinen + qint64(std::llround(double(acilacak) * double(i.sayfaBilinen) / i.belgeAcilan));
}

QString durumMetni(const ServisDurumu &d)
{
    if (d.calisiyor) {
        const DizinIlerlemesi &i = d.ilerleme;
        if (i.belgeToplam <= 0)
            return {};
        QString m = QStringLiteral("Arşiv Dizinleniyor: %1 / %2 Belge").arg(i.belgeBiten).arg(i.belgeToplam);
        if (const qint64 sayfa = tahminiSayfa(i); sayfa > 0)
            m += QStringLiteral(", %1 / %2 Sayfa").arg(i.sayfaBiten).arg(std::max(sayfa, i.sayfaBiten));
        return m;
    }
    if (!d.hata.isEmpty())
        return dizinlenemediMetni + QStringLiteral(": ") + d.hata;
    if (d.ilerleme.acilamayan > 0)
        return QStringLiteral("Arşiv Dizini: %1 Belge Açılamadığı İçin Dizinlenemedi...").arg(d.ilerleme.acilamayan);
    return {};
}

bool durumSorunlu(const ServisDurumu &d)
{
    return !d.calisiyor && (!d.hata.isEmpty() || d.ilerleme.acilamayan > 0);
}

int ilerlemeYuzdesi(const DizinIlerlemesi &i)
{
    if (i.belgeToplam <= 0)
        return 0;
    const qint64 sayfa = tahminiSayfa(i);
    // Example: 45 of 110 pages gives floor(40.9) = 40. Before any document is opened the estimate
    // is 0, so documents done of all are used instead.
    const double oran = sayfa > 0 ? double(i.sayfaBiten) / double(sayfa) : double(i.belgeBiten) / i.belgeToplam;
    return std::clamp(int(std::floor(100.0 * oran)), 0, 100);
}

// What the run's thread and the service share.
struct DizinServisi::Ortak {
    std::mutex m;
    DizinIlerlemesi ilerleme;
    Dizinleyici *dizinleyici = nullptr; // while the run's indexer lives
    // Set by durdur; the run's thread checks it before registering its indexer, so a stop that
    // comes before the indexer exists still ends the run.
    bool dur = false;

    void durdur()
    {
        // The one lock makes setting dur and reading dizinleyici a single step: either the run's
        // thread sees dur, or durdur sees the indexer.
        const std::lock_guard k(m);
        dur = true;
        if (dizinleyici)
            dizinleyici->durdur();
    }
};

DizinServisi &DizinServisi::ornek()
{
    static DizinServisi servis;
    return servis;
}

DizinServisi::DizinServisi(QObject *ust) : QObject(ust) {}

DizinServisi::~DizinServisi()
{
    kapat();
}

void DizinServisi::baslat()
{
    m_durum.hata.clear();
    try {
        const DizinAyarlari a = dizinAyarlariniOku();
        m_acik = a.acik;
        m_dil = a.dil;
    } catch (const ArsivHatasi &h) {
        m_acik = false;
        m_durum.hata = h.mesaj();
        emit degisti();
        return;
    }
    if (!m_acik)
        return;
    // If a run is already on, this flag waits for its end, and isBitti then starts the full run.
    m_hepsi = true;
    sonrakiniBaslat();
}

void DizinServisi::belgeKaydedildi(qlonglong id)
{
    if (!m_acik || id <= 0)
        return;
    if (!m_bekleyenler.contains(id))
        m_bekleyenler << id;
    sonrakiniBaslat();
}

void DizinServisi::kapat()
{
    m_acik = false;
    m_hepsi = false;
    m_bekleyenler.clear();
    if (!m_is)
        return;
    m_ortak->durdur();
    // Waits for the thread; the end of a destroyed job is not reported.
    delete m_is;
    m_is = nullptr;
    m_ortak.reset();
    m_durum.calisiyor = false;
    m_durum.ilerleme.durduruldu = true;
    emit degisti();
    emit calismaBitti();
}

void DizinServisi::sonrakiniBaslat()
{
    // Returns while a run is on; isBitti calls it again once that run ends, so queued work is not
    // lost.
    if (m_is || !m_acik || (!m_hepsi && m_bekleyenler.isEmpty()))
        return;
    // A run over every waiting document takes the stored ones as well; after a failed
    // run, the documents it left wait too.
    const bool hepsi = m_hepsi || m_yarimKaldi;
    // A run over everything gets an empty list and calls calistir() without ids.
    const QVector<qlonglong> liste = hepsi ? QVector<qlonglong>() : m_bekleyenler;
    m_hepsi = false;
    m_bekleyenler.clear();
    m_yarimKaldi = false;

    DizinSecenekleri secenekler;
    secenekler.isci = m_isci > 0 ? m_isci : programIsciSayisi();
    secenekler.dil = m_dil;
    const QString anahtarMetni = arsivAnahtarMetni();
    // Each lambda holds its own copy of this pointer, so the shared state outlives m_ortak.reset()
    // for any late signal or for the thread.
    auto ortak = std::make_shared<Ortak>();
    m_ortak = ortak;
    m_durum = ServisDurumu{};
    m_durum.calisiyor = true;

    m_is = new ArsivIsi(this);
    ArsivIsi *is = m_is;
    connect(is, &ArsivIsi::ilerledi, this, [this, ortak] {
        const std::lock_guard k(ortak->m);
        m_durum.ilerleme = ortak->ilerleme;
        emit degisti();
    });
    // These slots copy the final progress but emit nothing; isBitti emits degisti once the job is
    // over.
    auto sonuAl = [this, ortak] {
        const std::lock_guard k(ortak->m);
        m_durum.ilerleme = ortak->ilerleme;
    };
    connect(is, &ArsivIsi::tamamlandi, this, sonuAl);
    connect(is, &ArsivIsi::iptalEdildi, this, sonuAl);
    connect(is, &ArsivIsi::basarisiz, this, [this, sonuAl](const std::exception_ptr &hata) {
        sonuAl();
        m_durum.hata = hataMetni(hata);
        m_yarimKaldi = true;
    });
    connect(is, &ArsivIsi::bitti, this, [this, is] {
        is->deleteLater();
        // Only the current job updates the service; a job that kapat has already dropped is just
        // deleted.
        if (m_is == is)
            isBitti();
    });
    is->baslat([ortak, secenekler, anahtarMetni, hepsi, liste](IsDenetimi &d) -> QVariant {
        arkaPlanaAl();
        Dizinleyici dizinleyici(secenekler, anahtarMetni);
        {
            const std::lock_guard k(ortak->m);
            if (ortak->dur)
                throw IsIptalEdildi{};
            ortak->dizinleyici = &dizinleyici;
        }
        // Declared after dizinleyici, so it is destroyed first: the pointer is cleared before the
        // indexer dies, and durdur never reaches a destroyed one.
        const auto birak = qScopeGuard([&ortak] {
            const std::lock_guard k(ortak->m);
            ortak->dizinleyici = nullptr;
        });
        dizinleyici.ilerleme = [&ortak, &d](const DizinIlerlemesi &i) {
            {
                const std::lock_guard k(ortak->m);
                ortak->ilerleme = i;
            }
            d.ilerleme(i.sayfaBiten, i.sayfaBilinen);
        };
        const DizinIlerlemesi son = hepsi ? dizinleyici.calistir() : dizinleyici.calistir(liste);
        {
            const std::lock_guard k(ortak->m);
            ortak->ilerleme = son;
        }
        // A stopped run ends by throwing IsIptalEdildi instead of returning normally.
        if (son.durduruldu)
            throw IsIptalEdildi{};
        return {};
    });
    emit degisti();
}

void DizinServisi::isBitti()
{
    // m_is must be null before sonrakiniBaslat, which returns at once while a job is set.
    m_is = nullptr;
    m_ortak.reset();
    m_durum.calisiyor = false;
    emit degisti();
    emit calismaBitti();
    sonrakiniBaslat();
}

} // namespace kvz::dizin
