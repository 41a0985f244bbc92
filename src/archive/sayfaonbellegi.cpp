#include "sayfaonbellegi.h"

#include "sayfacozucu.h"

#include <QHash>

#include <algorithm>
#include <list>

namespace kvz {

// Decoded page pictures, the least recently used dropped first beyond the bound.
class SayfaOnbellegi::Resimler {
public:
    explicit Resimler(qint64 sinir) : m_sinir(sinir) {}

    const QImage *bul(int i)
    {
        auto it = m_resimler.find(i);
        if (it == m_resimler.end())
            return nullptr;
        m_sira.remove(i);
        m_sira.push_front(i);
        return &it.value();
    }
    void koy(int i, const QImage &r)
    {
        sil(i);
        m_resimler.insert(i, r);
        m_sira.push_front(i);
        m_bayt += r.sizeInBytes();
        while (m_bayt > m_sinir && m_sira.size() > 1) {
            const int eski = m_sira.back();
            sil(eski);
        }
    }
    void sil(int i)
    {
        auto it = m_resimler.find(i);
        if (it == m_resimler.end())
            return;
        m_bayt -= it->sizeInBytes();
        m_resimler.erase(it);
        m_sira.remove(i);
    }
    void temizle()
    {
        m_resimler.clear();
        m_sira.clear();
        m_bayt = 0;
    }
    qint64 bayt() const { return m_bayt; }

private:
    const qint64 m_sinir;
    QHash<int, QImage> m_resimler;
    std::list<int> m_sira; // most recent first
    qint64 m_bayt = 0;
};

SayfaOnbellegi::SayfaOnbellegi(std::function<QSize(int)> kucukBoyu, qint64 sinir, QObject *ust)
    : QObject(ust), m_kucukBoyu(std::move(kucukBoyu)), m_resimler(std::make_unique<Resimler>(sinir))
{
    m_havuz.setMaxThreadCount(2);
}

SayfaOnbellegi::~SayfaOnbellegi()
{
    // Background decodings post their results to this cache: none may outlive it.
    m_havuz.clear();
    m_havuz.waitForDone();
}

void SayfaOnbellegi::bosalt()
{
    ++m_nesil;
    m_havuz.clear();
    m_bekleyenSayfa.clear();
    m_bekleyenKucuk.clear();
    m_sayfalar.clear();
    m_resimler->temizle();
}

QList<QSize> SayfaOnbellegi::yukle(const QStringList &dosyalar)
{
    bosalt();
    QList<QSize> yerler;
    for (const QString &dosya : dosyalar) {
        // Only the headers are read here; a page that can't be decoded is never tried.
        QSize boy = bildirilenBoy(dosya);
        Sayfa s;
        s.okunamaz = !boy.isValid();
        if (s.okunamaz)
            boy = okunamayanBoyut;
        s.dosya = dosya;
        s.dogal = boy;
        m_sayfalar.append(s);
        yerler.append(boy);
    }
    return yerler;
}

QStringList SayfaOnbellegi::dosyalar() const
{
    QStringList d;
    for (const Sayfa &s : m_sayfalar)
        d << s.dosya;
    return d;
}

// ---- on the spot ----

QImage SayfaOnbellegi::sayfaResmi(int i, QSize hedef)
{
    Sayfa &s = m_sayfalar[i - 1];
    if (s.okunamaz)
        return {};
    const QSize gerekli = cozumBoyu(s.dogal, hedef);
    const QImage *eldeki = m_resimler->bul(i);
    if (eldeki && eldeki->width() >= gerekli.width())
        return *eldeki;
    // On its way from the background: meanwhile what is at hand, however coarse.
    if (m_bekleyenSayfa.contains(i)) {
        if (eldeki)
            return *eldeki;
        if (!s.kucuk.isNull())
            return s.kucuk;
    }
    const QImage r = sayfaCoz(s.dosya, hedef);
    ++m_cozumSayisi;
    if (r.isNull())
        return r;
    m_resimler->koy(i, r);
    // The thumbnail is a scaled copy of the first decoding that can give it. The strip may
    // have shown it blank while it was on its way: it is painted again.
    const QSize kb = m_kucukBoyu(i);
    if (s.kucuk.size() != kb) {
        s.kucuk = kucukYap(r, kb);
        emit kucukYenilendi(i);
    }
    return r;
}

QImage SayfaOnbellegi::kucukResim(int i)
{
    Sayfa &s = m_sayfalar[i - 1];
    const QSize kb = m_kucukBoyu(i);
    if (s.kucuk.size() == kb || s.okunamaz)
        return s.kucuk;
    QImage kaynak;
    if (const QImage *r = m_resimler->bul(i))
        kaynak = *r;
    if (kaynak.width() < kb.width()) {
        kaynak = sayfaCoz(s.dosya, kb * 2);
        ++m_cozumSayisi;
    }
    if (kaynak.isNull())
        return {};
    s.kucuk = kucukYap(kaynak, kb);
    return s.kucuk;
}

QImage SayfaOnbellegi::cizilecekKucuk(int i)
{
    return !kucukHazir(i) && m_bekleyenKucuk.contains(i) ? QImage() : kucukResim(i);
}

bool SayfaOnbellegi::kucukHazir(int i) const
{
    return m_sayfalar.at(i - 1).kucuk.size() == m_kucukBoyu(i);
}

// ---- in the background ----

void SayfaOnbellegi::kucukleriHazirla()
{
    for (int i = 1; i <= sayfaSayisi(); ++i) {
        const Sayfa &s = m_sayfalar.at(i - 1);
        const QSize kb = m_kucukBoyu(i);
        if (s.okunamaz || s.kucuk.size() == kb || m_bekleyenKucuk.contains(i))
            continue;
        m_bekleyenKucuk.insert(i);
        m_havuz.start(
            [this, i, dosya = s.dosya, kb, nesil = m_nesil] {
                QImage k = sayfaCoz(dosya, kb * 2);
                if (!k.isNull())
                    k = kucukYap(k, kb);
                QMetaObject::invokeMethod(this, [this, i, kb, nesil, k] { kucukGeldi(i, kb, nesil, k); },
                                          Qt::QueuedConnection);
            },
            0);
    }
}

void SayfaOnbellegi::kucukGeldi(int i, QSize boy, int nesil, const QImage &k)
{
    if (nesil != m_nesil)
        return;
    m_bekleyenKucuk.remove(i);
    Sayfa &s = m_sayfalar[i - 1];
    // While it was on its way the strip showed it blank: whatever came, it is painted again
    // (made meanwhile from a page, made now, or made at the size the strip has now).
    if (!k.isNull() && s.kucuk.size() != boy && m_kucukBoyu(i) == boy)
        s.kucuk = k;
    else if (s.kucuk.size() != m_kucukBoyu(i) && !k.isNull())
        kucukleriHazirla();
    emit kucukYenilendi(i);
}

void SayfaOnbellegi::oncedenCoz(int i, QSize hedef)
{
    if (m_bekleyenSayfa.contains(i))
        return;
    const Sayfa &s = m_sayfalar.at(i - 1);
    if (s.okunamaz || hedef.isEmpty())
        return;
    if (const QImage *r = m_resimler->bul(i); r && r->width() >= cozumBoyu(s.dogal, hedef).width())
        return;
    m_bekleyenSayfa.insert(i);
    m_havuz.start(
        [this, i, dosya = s.dosya, hedef, nesil = m_nesil] {
            const QImage r = sayfaCoz(dosya, hedef);
            QMetaObject::invokeMethod(this, [this, i, nesil, r] { sayfaGeldi(i, nesil, r); }, Qt::QueuedConnection);
        },
        1);
}

void SayfaOnbellegi::sayfaGeldi(int i, int nesil, const QImage &r)
{
    if (nesil != m_nesil)
        return;
    m_bekleyenSayfa.remove(i);
    if (r.isNull())
        return;
    if (const QImage *var = m_resimler->bul(i); var && var->width() >= r.width())
        return;
    m_resimler->koy(i, r);
    Sayfa &s = m_sayfalar[i - 1];
    if (s.kucuk.size() != m_kucukBoyu(i)) {
        s.kucuk = kucukYap(r, m_kucukBoyu(i));
        emit kucukYenilendi(i);
    }
    emit sayfaYenilendi(i);
}

void SayfaOnbellegi::arkaPlaniBekle()
{
    m_havuz.waitForDone();
}

qint64 SayfaOnbellegi::baytlar() const
{
    return m_resimler->bayt();
}

int SayfaOnbellegi::kucukResimSayisi() const
{
    return int(std::count_if(m_sayfalar.begin(), m_sayfalar.end(), [](const Sayfa &s) { return !s.kucuk.isNull(); }));
}

} // namespace kvz
