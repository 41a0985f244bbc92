#include "evrakkayit.h"

#include "kayitlar.h"
#include "controls/cubukhesap.h"
#include "session/ayarlar.h"
#include "session/tarih.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <functional>
#include <optional>

namespace kvz {

QString giris::kayitNoDegistiMetni(const QString &kayitno)
{
    return QStringLiteral("Önerilen Kayıt No Başka Bir Kayıtta Kullanıldı. Evrak %1 Kayıt Numarası İle Kaydedildi...")
        .arg(kayitno);
}

namespace {

// Server error numbers after which the whole transaction may simply run again.
constexpr int kilitlenme = 1213;
constexpr int denemeSayisi = 5;

KayitSonucu basarisiz(const VeritabaniHatasi &h)
{
    KayitSonucu s;
    s.durum = KayitSonucu::Basarisiz;
    s.mesaj = veritabaniHataMetni(h);
    s.sonucBilinmiyor = h.sonucBilinmiyor();
    return s;
}

// The saves of one register are serialised across all workstations: the server's named
// lock of the register is held from before the document-number check until after the
// commit, so the next save or edit sees this one's document and register number.
class NumaraKilidi {
public:
    NumaraKilidi(QSqlDatabase db, Defter d)
        : m_db(db),
          m_ad(d == Defter::Gelen ? QStringLiteral(".kayitno.gevrak") : QStringLiteral(".kayitno.gevrak2"))
    {
        const Kayitkumesi k =
            Oturum::sec(m_db, QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), ?), ?) AS k"), {m_ad, beklemeSaniye});
        m_alindi = !k.bos() && k.metin(0, QStringLiteral("k")) == QLatin1String("1");
    }
    ~NumaraKilidi()
    {
        if (!m_alindi)
            return;
        try {
            Oturum::sec(m_db, QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), ?)) AS k"), {m_ad});
        } catch (const VeritabaniHatasi &) {
            // The server frees it with the connection.
        }
    }
    bool alindi() const { return m_alindi; }

private:
    static constexpr int beklemeSaniye = 30;
    QSqlDatabase m_db;
    QString m_ad;
    bool m_alindi = false;
};

// Whether a new record whose save ended with an unknown result is stored: run on the
// reopened connection under the register's named lock, which the lost connection held
// until the server ended its session, so its commit is over one way or the other.
// Gives the save's result, or nothing when that cannot be known.
using KayitArama = std::function<KayitSonucu()>;

std::optional<KayitSonucu> kilitAltindaAra(QSqlDatabase db, Defter d, const KayitArama &ara)
{
    std::optional<NumaraKilidi> kilit;
    try {
        std::optional<KayitSonucu> s;
        Oturum::tekIslem(db, [&] {
            kilit.emplace(db, d);
            if (kilit->alindi())
                s = ara();
        });
        return s;
    } catch (const VeritabaniHatasi &) {
        return std::nullopt;
    }
}

// Runs `adim` in one transaction under the register's named lock. The lock is taken as
// the transaction's first statement and given back after its end: a connection lost
// after the lock ends the transaction as well, so no step runs on a reopened connection
// without the lock. A deadlock runs it again; so does, once, a connection lost before the
// commit when the server rolled the transaction back (the lock is then taken anew). When
// the result is unknown, `ara` (new records) tells whether the record is stored. Any
// other failure is reported as the save's failure with nothing stored.
KayitSonucu kilitliIslemde(QSqlDatabase db, Defter d, const std::function<KayitSonucu()> &adim,
                           const KayitArama &ara = {})
{
    bool yenidenAcildi = false;
    for (int deneme = 1;; ++deneme) {
        std::optional<NumaraKilidi> kilit;
        try {
            KayitSonucu s;
            Oturum::tekIslem(db, [&] {
                kilit.emplace(db, d);
                if (!kilit->alindi())
                    throw VeritabaniHatasi(QStringLiteral("kilit"));
                s = adim();
            });
            return s;
        } catch (const VeritabaniHatasi &h) {
            kilit.reset();
            if (h.sunucuKodu() == kilitlenme && deneme < denemeSayisi)
                continue;
            if (h.geriAlindi() && !yenidenAcildi) {
                yenidenAcildi = true;
                continue;
            }
            if (h.sonucBilinmiyor() && ara) {
                if (const auto s = kilitAltindaAra(db, d, ara))
                    return *s;
            }
            return basarisiz(h);
        }
    }
}

// The answer of a search that found nothing stored: the save failed with the connection.
KayitSonucu kaydedilmedi()
{
    return basarisiz(VeritabaniHatasi(QStringLiteral("kayit yok"), 2013));
}

KayitSonucu reddet(const QString &mesaj)
{
    KayitSonucu s;
    s.durum = KayitSonucu::Reddedildi;
    s.mesaj = mesaj;
    return s;
}

KayitSonucu kaydedildi()
{
    KayitSonucu s;
    s.durum = KayitSonucu::Kaydedildi;
    return s;
}

// A stored result carrying the new register number, read with a lock, and whether it
// differs from the number the window showed.
KayitSonucu numaraylaKaydedildi(QSqlDatabase db, Defter d, const QString &gosterilen)
{
    KayitSonucu s = kaydedildi();
    s.kayitno = yeniKayitNo(db, d, true);
    s.kayitnoDegisti = !gosterilen.trimmed().isEmpty() && s.kayitno != gosterilen.trimmed();
    return s;
}

// True when a record of the register other than `haric` (empty: none) holds the
// document number, cancelled records included.
bool evrakNoVar(QSqlDatabase db, Defter d, const QString &evrakno, const QString &haric)
{
    QString sql = d == Defter::Gelen ? QStringLiteral("SELECT id FROM gevrak WHERE evrakno = ?")
                                     : QStringLiteral("SELECT id FROM gevrak2 WHERE evrakno = ?");
    QVariantList degerler{evrakno};
    if (!haric.isEmpty()) {
        sql += QStringLiteral(" AND id <> ?");
        degerler << haric;
    }
    sql += QStringLiteral(" LIMIT 1");
    return !Oturum::sec(db, sql, degerler).bos();
}

QString gelenDenetle(const GelenEvrakBilgisi &b, bool yeni)
{
    if (b.bturu.isEmpty())
        return giris::belgeTuruYok;
    if (b.gyer.isEmpty())
        return yeni ? giris::geldigiYerYok : giris::gelisYeriYok;
    // The validity date must lie at least one day after the arrival date.
    if (tarihsirali(b.sgtarih) <= tarihsirali(b.gtarih))
        return giris::gecerlilikIleriOlmali;
    return karakterHatasi({{QStringLiteral("Evrak No"), b.evrakno},
                           {QStringLiteral("Geldiği Yer"), b.gyer},
                           {QStringLiteral("U-Net No"), b.vnetno},
                           {QStringLiteral("Belge Türü"), b.bturu},
                           {QStringLiteral("Açıklama"), b.ack}});
}

QString gidenDenetle(const GidenEvrakBilgisi &b, bool yeni)
{
    if (b.bturu.isEmpty())
        return giris::belgeTuruYok;
    if (b.gyer.isEmpty())
        return yeni ? giris::gidecegiYerYok : giris::gidisYeriYok;
    return karakterHatasi({{QStringLiteral("Çıkış Evrak No"), b.evrakno},
                           {QStringLiteral("Gideceği Yer"), b.gyer},
                           {QStringLiteral("U-Net No"), b.vnetno},
                           {QStringLiteral("Belge Türü"), b.bturu},
                           {QStringLiteral("Açıklama"), b.ack}});
}

// A new record found after its commit's answer was lost: saved under `denenen`, the
// number it was tried with; `k` holds its id.
KayitSonucu bulunanKayit(const QString &denenen, const QString &istenen, const Kayitkumesi &k)
{
    KayitSonucu s = kaydedildi();
    s.kayitno = denenen;
    s.kayitnoDegisti = !istenen.trimmed().isEmpty() && denenen != istenen.trimmed();
    s.id = k.deger(0, QStringLiteral("id")).toLongLong();
    return s;
}

// An edit of the record `id` with `sql` and its values, under the register's lock; a
// changed document number that another record of the register holds is refused.
KayitSonucu kaydiGuncelle(QSqlDatabase db, Defter defter, const QString &id, const QString &evrakno,
                          const QString &eskiEvrakno, const QString &sql, const QVariantList &degerler)
{
    return kilitliIslemde(db, defter, [&] {
        if (evrakno != eskiEvrakno && evrakNoVar(db, defter, evrakno, id))
            return reddet(giris::evrakNoVar);
        Oturum::calistir(db, sql, degerler);
        return kaydedildi();
    });
}

// A new record of the register under the next free number (the one the window showed,
// `istenen`, when still free): `ekle` stores it with the number it is given and returns its
// id. After a lost answer the record is looked for by the number tried, its document
// number and `aramaEk` with `aramaSql`; `bulununca` runs on a record found stored.
KayitSonucu yeniKayit(QSqlDatabase db, Defter d, const QString &istenen, const QString &evrakno,
                      const std::function<qlonglong(const QString &kayitno)> &ekle, const QString &aramaSql,
                      const QVariantList &aramaEk = {}, const std::function<void()> &bulununca = {})
{
    QString denenen; // register number of the last attempt
    const auto ara = [&] {
        if (denenen.isEmpty())
            return kaydedilmedi();
        const Kayitkumesi k = Oturum::sec(db, aramaSql, QVariantList{denenen, evrakno} + aramaEk);
        if (k.bos())
            return kaydedilmedi();
        if (bulununca)
            bulununca();
        return bulunanKayit(denenen, istenen, k);
    };
    KayitSonucu sonuc = kilitliIslemde(db, d, [&] {
        if (evrakNoVar(db, d, evrakno, {}))
            return reddet(giris::evrakNoVar);
        KayitSonucu s = numaraylaKaydedildi(db, d, istenen);
        denenen = s.kayitno;
        s.id = ekle(s.kayitno);
        return s;
    }, ara);
    if (sonuc.sonucBilinmiyor)
        sonuc.kayitno = denenen;
    return sonuc;
}

} // namespace

KayitSonucu gelenEvrakEkle(const GelenEvrakBilgisi &b, const QString &per, QSqlDatabase db)
{
    if (const QString m = gelenDenetle(b, true); !m.isEmpty())
        return reddet(m);
    return yeniKayit(
        db, Defter::Gelen, b.kayitno, b.evrakno,
        [&](const QString &kayitno) {
            return Oturum::ekle(db,
                                QStringLiteral("INSERT INTO gevrak (kayitno, evrakno, gyer, gtarih, vnetno, bturu, ack, "
                                               "starih, sgtarih, per, cikis, durum) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '0')"),
                                {kayitno, b.evrakno, b.gyer, noktaliTarih(b.gtarih), b.vnetno, b.bturu, b.ack,
                                 tarihsirali(b.gtarih), tarihsirali(b.sgtarih), per});
        },
        QStringLiteral("SELECT id FROM gevrak WHERE kayitno = ? AND evrakno = ? LIMIT 1"));
}

KayitSonucu gelenEvrakGuncelle(const QString &id, const GelenEvrakBilgisi &b, const QString &eskiEvrakno,
                               const QString &per, QSqlDatabase db)
{
    if (const QString m = gelenDenetle(b, false); !m.isEmpty())
        return reddet(m);
    return kaydiGuncelle(db, Defter::Gelen, id, b.evrakno, eskiEvrakno,
                         QStringLiteral("UPDATE gevrak SET evrakno = ?, gyer = ?, gtarih = ?, vnetno = ?, bturu = ?, "
                                        "ack = ?, starih = ?, sgtarih = ?, per = ? WHERE id = ?"),
                         {b.evrakno, b.gyer, noktaliTarih(b.gtarih), b.vnetno, b.bturu, b.ack, tarihsirali(b.gtarih),
                          tarihsirali(b.sgtarih), per, id});
}

KayitSonucu cikisEkle(const GidenEvrakBilgisi &b, const QString &per, QSqlDatabase db)
{
    if (const QString m = gidenDenetle(b, true); !m.isEmpty())
        return reddet(m);
    return yeniKayit(
        db, Defter::Giden, b.kayitno, b.evrakno,
        [&](const QString &kayitno) {
            const qlonglong id = Oturum::ekle(
                db,
                QStringLiteral("INSERT INTO gevrak2 (gid, gkayitno, kayitno, gevrakno, evrakno, gyer, "
                               "gtarih, vnetno, bturu, ack, starih, sgtarih, per, durum) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0')"),
                {b.gid, b.gkayitno, kayitno, b.gevrakno, b.evrakno, b.gyer, noktaliTarih(b.gtarih), b.vnetno, b.bturu,
                 b.ack, tarihsirali(b.gtarih), b.gsgtarih, per});
            cikisiGuncelle(db, b.gid);
            return id;
        },
        QStringLiteral("SELECT id FROM gevrak2 WHERE kayitno = ? AND evrakno = ? AND gid = ? LIMIT 1"), {b.gid},
        // On tables that do not roll back the exit may be stored without its flag.
        [&] { cikisiGuncelle(db, b.gid); });
}

KayitSonucu cikisGuncelle(const QString &id, const GidenEvrakBilgisi &b, const QString &eskiEvrakno,
                          const QString &per, QSqlDatabase db)
{
    if (const QString m = gidenDenetle(b, false); !m.isEmpty())
        return reddet(m);
    return kaydiGuncelle(db, Defter::Giden, id, b.evrakno, eskiEvrakno,
                         QStringLiteral("UPDATE gevrak2 SET evrakno = ?, gyer = ?, gtarih = ?, vnetno = ?, bturu = ?, "
                                        "ack = ?, starih = ?, per = ? WHERE id = ?"),
                         {b.evrakno, b.gyer, noktaliTarih(b.gtarih), b.vnetno, b.bturu, b.ack, tarihsirali(b.gtarih),
                          per, id});
}

void kilitlenmedeYinele(const std::function<void()> &islem)
{
    for (int deneme = 1;; ++deneme) {
        try {
            islem();
            return;
        } catch (const VeritabaniHatasi &h) {
            if (h.sunucuKodu() != kilitlenme || deneme >= denemeSayisi)
                throw;
        }
    }
}

void cikisiGuncelle(QSqlDatabase db, const QString &gid)
{
    Oturum::calistir(db,
                     QStringLiteral("UPDATE gevrak SET cikis = CASE WHEN EXISTS (SELECT 1 FROM gevrak2 "
                                    "WHERE gevrak2.gid = ? AND gevrak2.durum = '0') THEN '1' ELSE '0' END "
                                    "WHERE id = ?"),
                     {gid, gid});
}

QDate ileriAlTarihi(const QDate &bugun, const QString &metin, const QDate &eski)
{
    const QString t = metin.trimmed();
    bool tamam = false;
    double v = QLocale().toDouble(t, &tamam);
    if (!tamam)
        v = QLocale::c().toDouble(t, &tamam);
    if (!tamam || !std::isfinite(v))
        return eski;
    const int ay = yuvarla(v); // halves to the even number
    if (ay < -12 * 10000 || ay > 12 * 10000)
        return eski;
    const QDate d = bugun.addMonths(ay);
    return d.isValid() ? d : eski;
}

EvrakSayaci::EvrakSayaci(const QString &dosya, int hane)
    : m_dosya(dosya), m_hane(hane)
{
}

QString EvrakSayaci::metin(qlonglong n) const
{
    return m_hane > 0 ? QStringLiteral("%1").arg(n, m_hane, 10, QLatin1Char('0')) : QString::number(n);
}

QString EvrakSayaci::oku()
{
    const QString yol = programDosyasi(m_dosya);
    bool tamam = false;
    qlonglong n = ayaroku(QStringLiteral("evrno"), QStringLiteral("evrno"), yol).trimmed().toLongLong(&tamam);
    if (!tamam) {
        n = 1;
        ayaryaz(QStringLiteral("evrno"), QStringLiteral("evrno"), metin(n), yol);
    }
    m_sayac = n;
    return metin(n);
}

void EvrakSayaci::kaydet(const QString &gosterilen)
{
    bool tamam = false;
    const qlonglong n = gosterilen.trimmed().toLongLong(&tamam);
    if (m_sayac < 0 || !tamam || n != m_sayac)
        return;
    ayaryaz(QStringLiteral("evrno"), QStringLiteral("evrno"), metin(m_sayac + 1), programDosyasi(m_dosya));
}

} // namespace kvz
