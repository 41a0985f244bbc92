#include "dizinleyici.h"

#include "dizinanahtari.h"
#include "dizintablosu.h"

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/arsivislemleri.h"
#include "archive/arsivtablosu.h"
#include "session/oturum.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace kvz::dizin {

namespace {

using namespace std::chrono_literals;

// A document taken up by the fetching thread: its pages ready to be read, or why not.
struct AlinanBelge {
    qlonglong id = 0;
    BelgeSonucu durum = BelgeSonucu::Dizinlendi; // Dizinlendi: ready to be read
    QString mesaj;
    std::unique_ptr<ZipSayfaOkuyucu> zip;
    QList<int> sayfalar;
    qint64 bayt = 0;
    bool kilitli = false; // its lock is held and must be released once it is written
};

// The fetching thread: on a connection of its own it takes each document's lock, checks
// it is still to be done, fetches and decrypts its blob and opens its zip, ahead of the
// reading (within a bound of memory). The locks stay with its connection until the
// document is written: the writing thread hands them back (birak).
class Getirici {
public:
    // Fetches ahead while fewer than `ondeSayfa` pages and `sinir` bytes wait.
    Getirici(QVector<qlonglong> liste, QString sonra, QString anahtarMetni, qint64 sinir, int ondeSayfa,
             const std::atomic<bool> &dur)
        : m_liste(std::move(liste)), m_sonra(std::move(sonra)), m_anahtarMetni(std::move(anahtarMetni)),
          m_sinir(sinir), m_ondeSayfa(ondeSayfa), m_dur(dur)
    {
        m_iplik = std::thread([this] { calis(); });
    }
    ~Getirici()
    {
        {
            const std::lock_guard k(m_kilit);
            m_kapat = true;
        }
        m_kosul.notify_all();
        m_iplik.join();
    }

    // The next document in list order; empty when the list is done or the run stops.
    // Rethrows the fetching thread's failure.
    std::optional<AlinanBelge> al()
    {
        std::unique_lock k(m_kilit);
        for (;;) {
            if (!m_hazir.empty()) {
                AlinanBelge b = std::move(m_hazir.front());
                m_hazir.pop_front();
                m_hazirBayt -= b.bayt;
                m_hazirSayfa -= b.sayfalar.size();
                m_kosul.notify_all();
                return b;
            }
            if (m_hata)
                std::rethrow_exception(m_hata);
            if (m_bitti || m_dur)
                return std::nullopt;
            m_kosul.wait_for(k, 100ms);
        }
    }
    // True when a document is ready now.
    bool hazirVar()
    {
        const std::lock_guard k(m_kilit);
        return !m_hazir.empty();
    }
    // The document's lock is released (on the fetching thread's connection).
    void birak(qlonglong id)
    {
        {
            const std::lock_guard k(m_kilit);
            m_birakilacak.push_back(id);
        }
        m_kosul.notify_all();
    }

private:
    void birakilanlariIsle(QSqlDatabase db)
    {
        for (;;) {
            qlonglong id;
            {
                const std::lock_guard k(m_kilit);
                if (m_birakilacak.empty())
                    return;
                id = m_birakilacak.front();
                m_birakilacak.pop_front();
            }
            tablo::birak(db, id);
        }
    }

    AlinanBelge getir(QSqlDatabase db, qlonglong id)
    {
        AlinanBelge b;
        b.id = id;
        if (!tablo::kilitle(db, id)) {
            b.durum = BelgeSonucu::Baskasinda;
            return b;
        }
        b.kilitli = true;
        // Checked again under the lock: another indexer may have finished it just now.
        if (tablo::durum(db, id, m_sonra) != BelgeDurumu::Yok) {
            b.durum = BelgeSonucu::Zaten;
            return b;
        }
        std::optional<QByteArray> blob = blobuGetir(db, id);
        if (!blob) {
            b.durum = BelgeSonucu::Silinmis;
            return b;
        }
        try {
            b.bayt = blob->size();
            b.zip = std::make_unique<ZipSayfaOkuyucu>(arsivBlobuOku(*blob, m_anahtarMetni));
            blob.reset();
            b.sayfalar = b.zip->sayfalar();
        } catch (const ArsivHatasi &h) {
            b.zip.reset();
            b.bayt = 0;
            b.durum = BelgeSonucu::Acilamadi;
            b.mesaj = h.mesaj();
        }
        return b;
    }

    void calis()
    {
        try {
            arsivBaglantisiyla([this](QSqlDatabase db) {
                // Documents another indexer held are tried once more at the end: it may
                // have ended without doing them.
                QVector<qlonglong> ertelenen;
                for (qsizetype sira = 0; sira < m_liste.size() + ertelenen.size(); ++sira) {
                    const bool ikinciTur = sira >= m_liste.size();
                    const qlonglong id = ikinciTur ? ertelenen[sira - m_liste.size()] : m_liste[sira];
                    // Room for one more: nothing waits, or what waits is within the bounds.
                    // The locks are taken no further ahead: another indexer gets the rest.
                    {
                        std::unique_lock k(m_kilit);
                        while (!m_dur && !m_kapat && !m_hazir.empty()
                               && (m_hazirBayt >= m_sinir || m_hazirSayfa >= m_ondeSayfa)) {
                            if (!m_birakilacak.empty()) {
                                k.unlock();
                                birakilanlariIsle(db);
                                k.lock();
                                continue;
                            }
                            m_kosul.wait_for(k, 100ms);
                        }
                        if (m_dur || m_kapat)
                            break;
                    }
                    birakilanlariIsle(db);
                    AlinanBelge b = getir(db, id);
                    if (b.durum == BelgeSonucu::Baskasinda && !ikinciTur) {
                        ertelenen << id;
                        continue;
                    }
                    // A document not to be written gives its lock back at once.
                    if (b.kilitli && (b.durum == BelgeSonucu::Zaten || b.durum == BelgeSonucu::Silinmis)) {
                        tablo::birak(db, id);
                        b.kilitli = false;
                    }
                    {
                        const std::lock_guard k(m_kilit);
                        m_hazirBayt += b.bayt;
                        m_hazirSayfa += b.sayfalar.size();
                        m_hazir.push_back(std::move(b));
                    }
                    m_kosul.notify_all();
                }
                {
                    const std::lock_guard k(m_kilit);
                    m_bitti = true;
                }
                m_kosul.notify_all();
                // The locks of the documents still being read are given back as they are
                // written; those left at the end go with the connection.
                for (;;) {
                    birakilanlariIsle(db);
                    std::unique_lock k(m_kilit);
                    if (m_kapat)
                        break;
                    if (m_birakilacak.empty())
                        m_kosul.wait_for(k, 100ms);
                }
            });
        } catch (...) {
            const std::lock_guard k(m_kilit);
            m_hata = std::current_exception();
        }
        {
            const std::lock_guard k(m_kilit);
            m_bitti = true;
        }
        m_kosul.notify_all();
    }

    const QVector<qlonglong> m_liste;
    const QString m_sonra, m_anahtarMetni;
    const qint64 m_sinir;
    const int m_ondeSayfa;
    const std::atomic<bool> &m_dur;

    std::mutex m_kilit;
    std::condition_variable m_kosul;
    std::deque<AlinanBelge> m_hazir;
    qint64 m_hazirBayt = 0, m_hazirSayfa = 0;
    std::deque<qlonglong> m_birakilacak;
    bool m_bitti = false, m_kapat = false;
    std::exception_ptr m_hata;
    std::thread m_iplik;
};

// The pages of a batch being read: page i of the batch is page `sira` of document `belge`.
struct PartiSayfasi {
    int belge;
    int sira;
};

} // namespace

std::optional<QByteArray> blobuGetir(QSqlDatabase db, qlonglong id, int baglanti, qint64 parca)
{
    const QString parcaMetni =
        QStringLiteral("SELECT LENGTH(data) AS boy, SUBSTRING(data, ?, ?) AS parca FROM data WHERE id = ?");
    const Kayitkumesi ilk = Oturum::sec(db, parcaMetni, {1, std::max<qint64>(1, parca), id});
    if (ilk.bos())
        return std::nullopt;
    const qint64 boy = ilk.deger(0, QStringLiteral("boy")).toLongLong();
    QByteArray bas = ilk.deger(0, QStringLiteral("parca")).toByteArray();
    if (bas.size() >= boy)
        return bas;

    // The rest in pieces of a piece's size at least, written in place into the whole.
    const qint64 kalan = boy - bas.size();
    const int parcaSayisi = int(std::clamp<qint64>(kalan / std::max<qint64>(1, parca), 1, std::max(1, baglanti)));
    QByteArray blob(boy, Qt::Uninitialized);
    char *const hedef = blob.data(); // taken once: the threads write through it, no one detaches
    std::memcpy(hedef, bas.constData(), size_t(bas.size()));
    const qint64 ilkBoy = bas.size();
    bas = QByteArray();
    std::atomic<bool> eksik{false};   // a piece found no row: the document is gone
    std::atomic<bool> tutmaz{false};  // a piece of another length: fetched again whole
    std::vector<std::exception_ptr> hatalar(static_cast<size_t>(parcaSayisi));
    {
        std::vector<std::thread> iplikler;
        for (int p = 0; p < parcaSayisi; ++p) {
            const qint64 b = ilkBoy + kalan * p / parcaSayisi, s = ilkBoy + kalan * (p + 1) / parcaSayisi;
            iplikler.emplace_back([&, p, b, s] {
                try {
                    arsivBaglantisiyla([&](QSqlDatabase pdb) {
                        const Kayitkumesi k = Oturum::sec(pdb, parcaMetni, {b + 1, s - b, id});
                        if (k.bos()) {
                            eksik = true;
                            return;
                        }
                        const QByteArray gelen = k.deger(0, QStringLiteral("parca")).toByteArray();
                        if (k.deger(0, QStringLiteral("boy")).toLongLong() != boy || gelen.size() != s - b) {
                            tutmaz = true;
                            return;
                        }
                        std::memcpy(hedef + b, gelen.constData(), size_t(gelen.size()));
                    });
                } catch (...) {
                    hatalar[size_t(p)] = std::current_exception();
                }
            });
        }
        for (std::thread &t : iplikler)
            t.join();
    }
    for (const std::exception_ptr &h : hatalar)
        if (h)
            std::rethrow_exception(h);
    if (eksik)
        return std::nullopt;
    if (tutmaz)
        return arsivtablosu::blobOku(db, id);
    return blob;
}

Dizinleyici::Dizinleyici(const DizinSecenekleri &secenekler, const QString &anahtarMetni)
    : m_secenekler(secenekler), m_anahtarMetni(anahtarMetni)
{
}

Dizinleyici::~Dizinleyici() = default;

void Dizinleyici::durdur()
{
    m_dur.store(true, std::memory_order_relaxed);
}

DizinIlerlemesi Dizinleyici::calistir()
{
    return calistirListe(nullptr);
}

DizinIlerlemesi Dizinleyici::calistir(const QVector<qlonglong> &belgeler)
{
    return calistirListe(&belgeler);
}

DizinIlerlemesi Dizinleyici::calistirListe(const QVector<qlonglong> *belgeler)
{
    static_assert(std::atomic<bool>::is_always_lock_free, "durdur must be safe in a signal handler");
    QElapsedTimer saat;
    saat.start();
    DizinIlerlemesi il;
    const DizinAnahtari anahtar(m_anahtarMetni);
    std::mutex ilerlemeKilidi;
    auto bildir = [&] {
        il.gecenMs = saat.elapsed();
        if (ilerleme)
            ilerleme(il);
    };
    auto bitir = [&](qlonglong id, BelgeSonucu s, const QString &mesaj) {
        ++il.belgeBiten;
        switch (s) {
        case BelgeSonucu::Dizinlendi: ++il.dizinlenen; break;
        case BelgeSonucu::Acilamadi: ++il.acilamayan; break;
        default: ++il.atlanan; break;
        }
        if (belgeBitti)
            belgeBitti(id, s, mesaj);
        bildir();
    };

    arsivBaglantisiyla([&](QSqlDatabase db) {
        const QString sonra = m_secenekler.yeniden ? tablo::sunucuZamani(db) : QString();
        const QVector<qlonglong> liste = belgeler ? *belgeler : tablo::bekleyenBelgeler(db, m_secenekler.yeniden);
        il.belgeToplam = int(liste.size());
        bildir();
        if (liste.isEmpty())
            return;
        // The engines are loaded only when there is something to read: a start with
        // nothing waiting costs no more than the query.
        if (!m_havuz)
            m_havuz = std::make_unique<OkumaHavuzu>(std::max(1, m_secenekler.isci), m_secenekler.dil);
        // A batch: documents ready now, until every worker has pages to read; the next
        // batch is fetched while one is read.
        const int partiSayfaSiniri = 2 * m_havuz->isciSayisi();
        Getirici getirici(liste, sonra, m_anahtarMetni, m_secenekler.bellekSiniri, partiSayfaSiniri, m_dur);
        for (;;) {
            std::vector<AlinanBelge> parti;
            int sayfa = 0;
            while (parti.empty() || (sayfa < partiSayfaSiniri && getirici.hazirVar())) {
                std::optional<AlinanBelge> b = getirici.al();
                if (!b)
                    break;
                if (b->durum == BelgeSonucu::Dizinlendi) {
                    sayfa += int(b->sayfalar.size());
                    il.sayfaBilinen += b->sayfalar.size();
                    ++il.belgeAcilan;
                    parti.push_back(std::move(*b));
                    continue;
                }
                if (b->durum == BelgeSonucu::Acilamadi) {
                    const tablo::YazmaSonucu y = tablo::acilamadiYaz(db, b->id, sonra);
                    getirici.birak(b->id);
                    bitir(b->id,
                          y == tablo::YazmaSonucu::Yazildi  ? BelgeSonucu::Acilamadi
                          : y == tablo::YazmaSonucu::Zaten ? BelgeSonucu::Zaten
                                                            : BelgeSonucu::Silinmis,
                          b->mesaj);
                } else {
                    bitir(b->id, b->durum, QString());
                }
            }
            if (parti.empty() || m_dur)
                break;

            std::vector<PartiSayfasi> sayfalar;
            std::vector<QVector<SayfaMetni>> metinler(parti.size());
            for (size_t d = 0; d < parti.size(); ++d) {
                metinler[d].resize(parti[d].sayfalar.size());
                for (int s = 0; s < parti[d].sayfalar.size(); ++s)
                    sayfalar.push_back({int(d), s});
            }
            m_havuz->oku(
                int(sayfalar.size()),
                [&](int i) {
                    const PartiSayfasi &p = sayfalar[size_t(i)];
                    // A page whose bytes do not come out whole is read as no picture:
                    // unreadable, and the document's other pages are read.
                    try {
                        return parti[size_t(p.belge)].zip->sayfa(p.sira);
                    } catch (const ArsivHatasi &) {
                        return QByteArray();
                    }
                },
                [&](int i, SayfaMetni m) {
                    const PartiSayfasi &p = sayfalar[size_t(i)];
                    const std::lock_guard k(ilerlemeKilidi);
                    if (m.okunamaz)
                        ++il.okunamayan;
                    ++il.sayfaBiten;
                    metinler[size_t(p.belge)][p.sira] = std::move(m);
                    bildir();
                },
                &m_dur);
            if (m_dur)
                break;
            for (size_t d = 0; d < parti.size(); ++d) {
                AlinanBelge &b = parti[d];
                b.zip.reset();
                const tablo::YazmaSonucu y = tablo::belgeyiYaz(db, b.id, metinler[d], anahtar, sonra);
                metinler[d] = {};
                getirici.birak(b.id);
                bitir(b.id,
                      y == tablo::YazmaSonucu::Yazildi  ? BelgeSonucu::Dizinlendi
                      : y == tablo::YazmaSonucu::Zaten ? BelgeSonucu::Zaten
                                                        : BelgeSonucu::Silinmis,
                      QString());
            }
        }
    });
    il.durduruldu = m_dur;
    bildir();
    return il;
}

} // namespace kvz::dizin
