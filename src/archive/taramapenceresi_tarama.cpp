// The scanning tab of the archive window: the pages waiting in the scan folder and the
// record they were scanned for, the page numbering, the scan commands, the save dialog and
// the choice of the scanner.

#include "taramapenceresi.h"

#include "archive/arsivhatasi.h"
#include "archive/arsivislemleri.h"
#include "archive/calismaklasoru.h"
#include "archive/picview.h"
#include "archive/taramasayfabilgi.h"
#include "archive/tarayicisecimi.h"
#include "session/etkilesim.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>

namespace kvz {

namespace {

// A question about pages of the scan folder whose "EVET" cannot be taken back: Enter
// answers "HAYIR".
bool hayirOdakliSor(const QString &metin)
{
    return mesajver(metin, 4, 2, 2, Odak::Hayir);
}

} // namespace

QString TaramaPenceresi::sahipAnahtari(const ArsivSahibi &s)
{
    return QStringLiteral("did=%1\ntip=%2\nyer=%3\n").arg(s.digitalid).arg(s.digitaltip).arg(s.digitalyer);
}

void TaramaPenceresi::bekleyenSayfalariGoster(qint64 enBuyuk)
{
    m_sayfano = int(std::clamp<qint64>(enBuyuk, 0, sonSayfaNo));
    if (enBuyuk >= 0)
        m_picview2->resimyukle(taramaKlasoru());
}

bool TaramaPenceresi::sayfalariSahiplen()
{
    return taramaSahibiYaz(sahipAnahtari(m_sahip));
}

void TaramaPenceresi::sahipsizSayfalariSor()
{
    if (!m_yabanciSayfalar || !m_sahipsizSorulacak)
        return;
    // "HAYIR" leaves them of no known record, and this window does not ask again.
    m_sahipsizSorulacak = false;
    if (!hayirOdakliSor(sahipsizSayfalarMetni))
        return;
    if (!sayfalariSahiplen()) {
        mesajver(QStringLiteral("Sayfalar Bu Kayda Bağlanamadı...\n")
                     + QDir::toNativeSeparators(programDosyasi(QString::fromLatin1(taramaKlasorAdi))),
                 2, 3, 1);
        return;
    }
    m_yabanciSayfalar = m_sahipsiz = false;
    try {
        bekleyenSayfalariGoster(enBuyukSayfa(taramaKlasoru()));
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
    }
}

bool TaramaPenceresi::taramaKlasoruBizim()
{
    sahipsizSayfalariSor();
    if (!m_yabanciSayfalar)
        return true;
    if (!hayirOdakliSor(m_sahipsiz ? sahipsizSayfalarSilinsinMetni : yabanciSayfalarMetni))
        return false; // they stay for the record they were scanned for, or as they are
    if (!taramasil()) {
        mesajver(QStringLiteral("Tarama Dosyaları Silinemedi...\n")
                     + QDir::toNativeSeparators(programDosyasi(QString::fromLatin1(taramaKlasorAdi))),
                 2, 3, 1);
        return false;
    }
    m_yabanciSayfalar = m_sahipsiz = false;
    m_sayfano = 0;
    m_picview2->unloadresim();
    return true;
}

void TaramaPenceresi::belgetara(const QString &klasor, int no, std::function<void()> basarili,
                                std::function<void()> basarisiz)
{
    if (mesgul())
        return;
    m_taramaSonrasi = std::move(basarili);
    m_taramaBasarisiz = std::move(basarisiz);
    if (!m_tarayici->belgetara(taramaAyarlariniOku(), klasor, no)) {
        m_taramaSonrasi = m_taramaBasarisiz = nullptr;
        return;
    }
    mesgulOl(true);
    m_ilerleme->setRange(0, 100);
    m_ilerleme->setValue(0);
    m_ilerleme->show();
    m_iptal->show();
}

void TaramaPenceresi::yeniTarama()
{
    if (mesgul() || !taramaKlasoruBizim())
        return;
    QString tarama, yeni;
    try {
        tarama = taramaKlasoru();
        // The new first page is scanned aside; the old pages go only once it is in place.
        yeni = QDir(tarama).filePath(QStringLiteral("yeni"));
        QDir(yeni).removeRecursively();
        if (!QDir().mkpath(yeni))
            throw ArsivHatasi(QStringLiteral("Çalışma Klasörü Oluşturulamadı..."));
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
        return;
    }
    belgetara(
        yeni, 1,
        [this, tarama, yeni] {
            const QString hata = sayfalariDegistir(tarama, yeni);
            if (!hata.isEmpty()) {
                m_yeniTaramaYarim = true;
                mesajver(hata, 2, 3, 1);
                return;
            }
            QDir(yeni).removeRecursively();
            m_sayfano = 1;
            m_sayfaEkleYarim = false;
            m_yeniTaramaYarim = false;
            sayfalariSahiplen();
        },
        [this] { m_yeniTaramaYarim = true; });
}

void TaramaPenceresi::ayniSayfa()
{
    if (mesgul() || !taramaKlasoruBizim())
        return;
    // A retry after a failed "Yeni Tarama" is that command again: the old pages stay
    // until the new first page is in place.
    if (m_yeniTaramaYarim) {
        yeniTarama();
        return;
    }
    // So is a retry after a failed "Sayfa Ekle": the page it did not get, after the highest
    // waiting one; never the good page before it.
    if (m_sayfaEkleYarim) {
        sayfaEkle();
        return;
    }
    try {
        const int no = m_sayfano;
        belgetara(taramaKlasoru(), no, [this, no] {
            m_sayfano = no;
            sayfalariSahiplen();
        });
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
    }
}

void TaramaPenceresi::sayfaEkle()
{
    if (mesgul() || !taramaKlasoruBizim())
        return;
    try {
        const QString tarama = taramaKlasoru();
        const QStringList sayfalar = sayfaSirasi(tarama);
        if (sayfalar.size() >= arsivGirdiSiniri) {
            mesajver(belgeSayfaSiniriMetni, 2, 2, 1);
            return;
        }
        // A page waiting in the folder is never scanned over: the new one comes after the
        // highest, and page names stop at five digits.
        const qint64 enBuyuk = sayfalar.isEmpty() ? -1 : sayfaNumarasi(sayfalar.last());
        const qint64 no = std::max<qint64>(m_sayfano, enBuyuk) + 1;
        if (no > sonSayfaNo) {
            mesajver(sayfaNumarasiSiniriMetni, 2, 2, 1);
            return;
        }
        belgetara(
            tarama, int(no),
            [this, no] {
                m_sayfano = int(no);
                m_sayfaEkleYarim = false;
                m_yeniTaramaYarim = false;
                sayfalariSahiplen();
            },
            [this] { m_sayfaEkleYarim = true; });
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
    }
}

void TaramaPenceresi::tarayiciSec()
{
    if (mesgul())
        return;
    isBaslat([](IsDenetimi &) { return QVariant::fromValue(tarayicilariListele()); }, QString(),
             [this](const QVariant &sonuc) {
                 const auto cihazlar = sonuc.value<QVector<TarayiciCihazi>>();
                 if (cihazlar.isEmpty()) {
                     mesajver(QStringLiteral("Tarayıcı Bulunamadı..."), 2, 2, 1);
                     return;
                 }
                 // SANE itself failing is the job's failure: its reason, not "no scanner".
                 const QString ad = tarayiciSecimiSor(this, cihazlar, taramaAyarlariniOku().cihaz);
                 if (!ad.isEmpty() && !tarayiciSecimiKaydet(ad))
                     mesajver(tarayiciKaydedilemediMetni + u'\n' + QDir::toNativeSeparators(baglantiAyarYolu()), 2, 3, 1);
             },
             nullptr, QString());
}

void TaramaPenceresi::kaydet()
{
    if (mesgul() || !taramaKlasoruBizim())
        return;
    QStringList sayfalar;
    try {
        sayfalar = sayfaSirasi(taramaKlasoru());
    } catch (const ArsivHatasi &) {
    }
    if (sayfalar.isEmpty()) {
        mesajver(QStringLiteral("Tarama Dosyaları Bulunamadı..."), 2, 2, 1);
        return;
    }
    // More pages would be stored and then refused on every opening.
    if (sayfalar.size() > arsivGirdiSiniri) {
        mesajver(sayfaSiniriMetni(sayfalar.size()), 2, 2, 1);
        return;
    }
    if (!m_sahip.gecerli()) {
        mesajver(kayitSecilmediMetni, 2, 2, 1);
        return;
    }
    taramasayfabilgi d(m_sahip, [this] { belgeyukle(); }, this);
    etkilesim().pencereAc(d);
}

} // namespace kvz
