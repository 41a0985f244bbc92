#include "dizintablosu.h"

#include "dizinmetni.h"

#include "session/oturum.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <cstring>
#include <map>

namespace kvz::dizin {

QVector<KelimeOzeti> sayfaOzetleri(const SayfaMetni &metin, const DizinAnahtari &anahtar)
{
    // A term met again on the page is hashed once.
    QHash<QString, quint8> turler;
    for (const OkunanKelime &k : metin.kelimeler)
        for (const Terim &t : terimler(k.metin)) {
            turler[t.normal] |= 1;
            if (!t.kok.isEmpty())
                turler[t.kok] |= 2;
        }
    std::map<qint64, quint8> ozetler;
    for (auto i = turler.cbegin(); i != turler.cend(); ++i)
        ozetler[anahtar.ozet(i.key())] |= i.value();
    QVector<KelimeOzeti> sonuc;
    sonuc.reserve(qsizetype(ozetler.size()));
    for (const auto &[ozet, tur] : ozetler)
        sonuc << KelimeOzeti{ozet, tur};
    return sonuc;
}

namespace tablo {

namespace {

// Rows of one INSERT: far below the server's packet and placeholder bounds.
constexpr int kelimeSatiriParca = 1000;
constexpr qsizetype sayfaBaytiParca = qsizetype(4) << 20;

// ER_NO_REFERENCED_ROW_2: the document went while its index was being written.
constexpr int belgeYokKodu = 1452;
// ER_LOCK_DEADLOCK and ER_LOCK_WAIT_TIMEOUT: the server rolled the transaction back (or
// the statement), nothing of it stays once it is rolled back.
constexpr int kilitlenmeKodu = 1213;
constexpr int kilitBeklemeKodu = 1205;

QString degerler(int satir, const char *tek)
{
    QString s;
    s.reserve(satir * int(std::strlen(tek) + 1));
    for (int i = 0; i < satir; ++i) {
        if (i)
            s += u',';
        s += QLatin1String(tek);
    }
    return s;
}

// Runs one indexing transaction at READ COMMITTED: no gap locks, so that indexers
// writing neighbouring documents never wait on (or deadlock with) each other. A
// transaction the server rolled back for a deadlock or a lost connection runs again, a
// few times.
template <typename F>
void dizinIslemi(QSqlDatabase db, F &&is)
{
    for (int deneme = 0;; ++deneme) {
        try {
            // Outside the transaction: for the next one it starts.
            Oturum::sorgu(db, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
            Oturum::tekIslem(db, is);
            return;
        } catch (const VeritabaniHatasi &h) {
            const bool tekrar = h.geriAlindi() || h.sunucuKodu() == kilitlenmeKodu || h.sunucuKodu() == kilitBeklemeKodu;
            if (!tekrar || deneme >= 3)
                throw;
        }
    }
}

// True when dizinbelge marks the document (after `sonra`, when given).
bool isaretli(QSqlDatabase db, qlonglong belge, const QString &sonra)
{
    return durum(db, belge, sonra) != BelgeDurumu::Yok;
}

void eskisiniSil(QSqlDatabase db, qlonglong belge)
{
    Oturum::calistir(db, QStringLiteral("DELETE FROM dizinkelime WHERE belge = ?"), {belge});
    Oturum::calistir(db, QStringLiteral("DELETE FROM dizinsayfa WHERE belge = ?"), {belge});
}

void isaretle(QSqlDatabase db, qlonglong belge, BelgeDurumu d, int sayfa)
{
    Oturum::calistir(db,
                     QStringLiteral("INSERT INTO dizinbelge (belge, durum, sayfa, tarih) VALUES (?, ?, ?, NOW(6)) "
                                    "ON DUPLICATE KEY UPDATE durum = VALUES(durum), sayfa = VALUES(sayfa), "
                                    "tarih = VALUES(tarih)"),
                     {belge, int(d), sayfa});
}

// A write refused because the document is gone rolls back as a whole: nothing written.
template <typename F>
YazmaSonucu yaz(QSqlDatabase db, F &&is)
{
    YazmaSonucu sonuc = YazmaSonucu::Yazildi;
    try {
        dizinIslemi(db, [&] { sonuc = is(); });
    } catch (const VeritabaniHatasi &h) {
        if (h.sunucuKodu() != belgeYokKodu)
            throw;
        return YazmaSonucu::Silinmis;
    }
    return sonuc;
}

bool belgeVar(QSqlDatabase db, qlonglong belge)
{
    return !Oturum::sec(db, QStringLiteral("SELECT 1 AS v FROM data WHERE id = ?"), {belge}).bos();
}

} // namespace

QString sunucuZamani(QSqlDatabase db)
{
    return Oturum::sec(db, QStringLiteral("SELECT DATE_FORMAT(NOW(6), '%Y-%m-%d %H:%i:%s.%f') AS z"))
        .metin(0, QStringLiteral("z"));
}

QVector<qlonglong> bekleyenBelgeler(QSqlDatabase db, bool hepsi)
{
    QSqlQuery q = Oturum::sorgu(
        db, hepsi ? QStringLiteral("SELECT id FROM data ORDER BY id")
                  : QStringLiteral("SELECT d.id FROM data d LEFT JOIN dizinbelge b ON b.belge = d.id "
                                   "WHERE b.belge IS NULL ORDER BY d.id"));
    QVector<qlonglong> l;
    while (q.next())
        l << q.value(0).toLongLong();
    return l;
}

DizinOzeti dizinOzeti(QSqlDatabase db)
{
    const Kayitkumesi k = Oturum::sec(
        db, QStringLiteral("SELECT (SELECT COUNT(*) FROM data) AS belge, "
                           "COALESCE(SUM(b.durum = 1), 0) AS dizinlenen, COALESCE(SUM(b.durum = 2), 0) AS acilamayan "
                           "FROM dizinbelge b JOIN data d ON d.id = b.belge"));
    return {k.deger(0, QStringLiteral("belge")).toLongLong(), k.deger(0, QStringLiteral("dizinlenen")).toLongLong(),
            k.deger(0, QStringLiteral("acilamayan")).toLongLong()};
}

BelgeDurumu durum(QSqlDatabase db, qlonglong belge, const QString &sonra)
{
    const Kayitkumesi k =
        sonra.isEmpty()
            ? Oturum::sec(db, QStringLiteral("SELECT durum FROM dizinbelge WHERE belge = ?"), {belge})
            : Oturum::sec(db, QStringLiteral("SELECT durum FROM dizinbelge WHERE belge = ? AND tarih >= ?"),
                          {belge, sonra});
    if (k.bos())
        return BelgeDurumu::Yok;
    const int d = k.deger(0, QStringLiteral("durum")).toInt();
    return d == int(BelgeDurumu::Acilamadi) ? BelgeDurumu::Acilamadi : BelgeDurumu::Dizinlendi;
}

bool kilitle(QSqlDatabase db, qlonglong belge)
{
    // Lock names are the server's, shared by every database: the database is part of it.
    const Kayitkumesi k = Oturum::sec(
        db, QStringLiteral("SELECT GET_LOCK(CONCAT('kalvera-dizin:', DATABASE(), ':', ?), 0) AS k"), {belge});
    return k.deger(0, QStringLiteral("k")).toInt() == 1;
}

void birak(QSqlDatabase db, qlonglong belge)
{
    Oturum::sec(db, QStringLiteral("SELECT RELEASE_LOCK(CONCAT('kalvera-dizin:', DATABASE(), ':', ?)) AS k"), {belge});
}

YazmaSonucu belgeyiYaz(QSqlDatabase db, qlonglong belge, const QVector<SayfaMetni> &sayfalar,
                       const DizinAnahtari &anahtar, const QString &sonra)
{
    // The hashes and the cipher texts are made before the transaction: it stays short.
    std::vector<QVector<KelimeOzeti>> ozetler;
    QVector<QByteArray> sifreli;
    ozetler.reserve(size_t(sayfalar.size()));
    for (int i = 0; i < sayfalar.size(); ++i) {
        ozetler.push_back(sayfaOzetleri(sayfalar[i], anahtar));
        sifreli << anahtar.sifrele(sayfalar[i], belge, i + 1);
    }
    return yaz(db, [&] {
        if (isaretli(db, belge, sonra))
            return YazmaSonucu::Zaten;
        if (!belgeVar(db, belge))
            return YazmaSonucu::Silinmis;
        eskisiniSil(db, belge);
        // Pages, a few megabytes a statement.
        for (int i = 0; i < sifreli.size();) {
            QVariantList d;
            qsizetype bayt = 0;
            int n = 0;
            for (; i < sifreli.size() && (n == 0 || bayt + sifreli[i].size() <= sayfaBaytiParca); ++i, ++n) {
                d << belge << i + 1 << sifreli[i];
                bayt += sifreli[i].size();
            }
            Oturum::calistir(db,
                             QStringLiteral("INSERT INTO dizinsayfa (belge, sayfa, veri) VALUES ") + degerler(n, "(?,?,?)"),
                             d);
        }
        // Word hashes, a thousand rows a statement.
        QVariantList d;
        int n = 0;
        auto gonder = [&] {
            if (n == 0)
                return;
            Oturum::calistir(db,
                             QStringLiteral("INSERT INTO dizinkelime (ozet, belge, sayfa, tur) VALUES ")
                                 + degerler(n, "(?,?,?,?)"),
                             d);
            d.clear();
            n = 0;
        };
        for (size_t s = 0; s < ozetler.size(); ++s)
            for (const KelimeOzeti &o : ozetler[s]) {
                d << o.ozet << belge << int(s + 1) << int(o.tur);
                if (++n == kelimeSatiriParca)
                    gonder();
            }
        gonder();
        isaretle(db, belge, BelgeDurumu::Dizinlendi, int(sayfalar.size()));
        return YazmaSonucu::Yazildi;
    });
}

YazmaSonucu acilamadiYaz(QSqlDatabase db, qlonglong belge, const QString &sonra)
{
    return yaz(db, [&] {
        if (isaretli(db, belge, sonra))
            return YazmaSonucu::Zaten;
        if (!belgeVar(db, belge))
            return YazmaSonucu::Silinmis;
        eskisiniSil(db, belge);
        isaretle(db, belge, BelgeDurumu::Acilamadi, 0);
        return YazmaSonucu::Yazildi;
    });
}

std::optional<SayfaMetni> sayfaMetni(QSqlDatabase db, qlonglong belge, int sayfa, const DizinAnahtari &anahtar)
{
    const Kayitkumesi k =
        Oturum::sec(db, QStringLiteral("SELECT veri FROM dizinsayfa WHERE belge = ? AND sayfa = ?"), {belge, sayfa});
    if (k.bos())
        return std::nullopt;
    return anahtar.coz(k.deger(0, QStringLiteral("veri")).toByteArray(), belge, sayfa);
}

QVector<SayfaMetni> belgeMetni(QSqlDatabase db, qlonglong belge, const DizinAnahtari &anahtar)
{
    QSqlQuery q = Oturum::sorgu(db, QStringLiteral("SELECT sayfa, veri FROM dizinsayfa WHERE belge = ? ORDER BY sayfa"),
                                {belge});
    QVector<SayfaMetni> l;
    while (q.next()) {
        const int s = q.value(0).toInt();
        if (s < 1)
            continue;
        if (l.size() < s)
            l.resize(s);
        l[s - 1] = anahtar.coz(q.value(1).toByteArray(), belge, s);
    }
    return l;
}

} // namespace tablo
} // namespace kvz::dizin
