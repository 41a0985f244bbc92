#include "dizinarama.h"

#include "archive/arsivhatasi.h"
#include "session/oturum.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <set>

namespace kvz::dizin {

namespace {

// A statement being written with its values in the order of its placeholders.
struct Ifade {
    QString sql;
    QVariantList degerler;

    Ifade &operator<<(const QString &s)
    {
        sql += s;
        return *this;
    }
    Ifade &operator<<(const char *s)
    {
        sql += QLatin1String(s);
        return *this;
    }
    Ifade &operator<<(const Ifade &b)
    {
        sql += b.sql;
        degerler += b.degerler;
        return *this;
    }
    // One placeholder and its value.
    Ifade &deger(const QVariant &v)
    {
        sql += u'?';
        degerler << v;
        return *this;
    }
};

// The hashes of one term: its normal form (the typed form) and its stem.
struct TerimOzeti {
    qint64 tam;
    std::set<qint64> hepsi;
};

QVector<TerimOzeti> ozetler(const AramaIfadesi &ifade, const DizinAnahtari &anahtar)
{
    QVector<TerimOzeti> l;
    for (const Terim &t : ifade.terimler) {
        TerimOzeti o{anahtar.ozet(t.normal), {}};
        o.hepsi.insert(o.tam);
        if (!t.kok.isEmpty())
            o.hepsi.insert(anahtar.ozet(t.kok));
        l << o;
    }
    return l;
}

// The matching documents as a derived table over the index of `p` (a database name and a
// dot, or nothing): belge, tam (pages holding every term), puan and, `sayfalarla`, ilk
// (the first such page, else the first page holding any), maske (of those pages, page n
// as bit n - 1, up to page 64) and son (the last of them).
// Each page holding a term gives a row of the inner table with the bits of the terms it
// holds (m) and of those it holds in the typed form (e).
Ifade belgeTablosu(const QVector<TerimOzeti> &o, const QString &p, bool sayfalarla,
                   const std::optional<BelgeSahibi> &sahip = std::nullopt)
{
    const qlonglong hepsi = (qlonglong(1) << o.size()) - 1;
    Ifade m, e, liste;
    std::set<qint64> tumu;
    for (int i = 0; i < o.size(); ++i) {
        const qlonglong bit = qlonglong(1) << i;
        if (i) {
            m << " + ";
            e << " + ";
        }
        m << "(CASE WHEN k.ozet IN (";
        bool ilk = true;
        for (const qint64 h : o[i].hepsi) {
            if (!ilk)
                m << ",";
            ilk = false;
            m.deger(h);
            tumu.insert(h);
        }
        m << ") THEN " << QString::number(bit) << " ELSE 0 END)";
        e << "(CASE WHEN k.ozet = ";
        e.deger(o[i].tam);
        e << " AND (k.tur & 1) THEN " << QString::number(bit) << " ELSE 0 END)";
    }
    for (const qint64 h : tumu) {
        if (!liste.sql.isEmpty())
            liste << ",";
        liste.deger(h);
    }
    Ifade s;
    s << "SELECT s.belge, SUM(s.m = ";
    s.deger(hepsi);
    s << ") AS tam, SUM(BIT_COUNT(s.m) + BIT_COUNT(s.e)) AS puan";
    if (sayfalarla) {
        s << ", COALESCE(MIN(IF(s.m = ";
        s.deger(hepsi);
        // Pages 1 to 64 as the bits of a number: a few bytes a row, which the server
        // sorts and joins in memory. A document with a later page gets its list on its own.
        // Both branches unsigned: with a signed 0 the server takes page 64's bit (2^63) for
        // a decimal and BIT_OR cuts it to 2^63 - 1, pages 1 to 63.
        s << ", s.sayfa, NULL)), MIN(s.sayfa)) AS ilk, "
             "BIT_OR(IF(s.sayfa <= 64, 1 << (s.sayfa - 1), CAST(0 AS UNSIGNED))) AS maske, MAX(s.sayfa) AS son";
    }
    s << " FROM (SELECT k.belge, k.sayfa, BIT_OR("
      << m << ") AS m, BIT_OR(" << e << ") AS e FROM " << p << "dizinkelime k WHERE k.ozet IN (" << liste
      << ")";
    if (sahip) {
        s << " AND k.belge IN (SELECT id FROM " << p << "data WHERE did = ";
        s.deger(sahip->did);
        s << " AND yer = ";
        s.deger(sahip->yer);
        s << " AND tip = ";
        s.deger(sahip->tip);
        s << ")";
    }
    s << " GROUP BY k.belge, k.sayfa) s GROUP BY s.belge HAVING BIT_OR(s.m) = ";
    s.deger(hepsi);
    return s;
}

// The pages holding a term of the documents of `l` whose list is still empty, ascending,
// a few hundred documents a statement.
void sayfalariGetir(QSqlDatabase db, const QVector<TerimOzeti> &o, QVector<BelgeEslesmesi> &l)
{
    std::set<qint64> tumu;
    for (const TerimOzeti &t : o)
        tumu.insert(t.hepsi.cbegin(), t.hepsi.cend());
    QHash<qlonglong, BelgeEslesmesi *> eksik;
    for (BelgeEslesmesi &b : l)
        if (b.sayfalar.isEmpty())
            eksik.insert(b.id, &b);
    const QList<qlonglong> idler = eksik.keys();
    for (qsizetype bas = 0; bas < idler.size(); bas += 500) {
        Ifade s;
        s << "SELECT DISTINCT belge, sayfa FROM dizinkelime WHERE ozet IN (";
        bool ilk = true;
        for (const qint64 h : tumu) {
            if (!ilk)
                s << ",";
            ilk = false;
            s.deger(h);
        }
        s << ") AND belge IN (";
        for (qsizetype i = bas; i < std::min(bas + 500, idler.size()); ++i) {
            if (i > bas)
                s << ",";
            s.deger(idler[i]);
        }
        s << ") ORDER BY belge, sayfa";
        QSqlQuery q = Oturum::sorgu(db, s.sql, s.degerler);
        while (q.next())
            eksik.value(q.value(0).toLongLong())->sayfalar << q.value(1).toInt();
    }
}

} // namespace

AramaIfadesi aramaIfadesi(const QString &metin)
{
    karakterleriDenetle({{arsivMetniBasligi, metin}});
    AramaIfadesi a;
    for (const Terim &t : terimler(metin, false))
        if (!a.terimler.contains(t) && a.terimler.size() < enCokAramaTerimi)
            a.terimler << t;
    return a;
}

QVector<BelgeEslesmesi> belgeAra(QSqlDatabase db, const AramaIfadesi &ifade, const DizinAnahtari &anahtar,
                                 const std::optional<BelgeSahibi> &sahip)
{
    QVector<BelgeEslesmesi> l;
    if (ifade.bos())
        return l;
    Ifade s;
    const QVector<TerimOzeti> o = ozetler(ifade, anahtar);
    s << kayitSuzgeciOnEki
      << "SELECT d.id, d.did, d.yer, d.tip, x.tam, x.puan, x.ilk, x.maske, x.son FROM ("
      << belgeTablosu(o, QString(), true, sahip)
      << ") x STRAIGHT_JOIN data d ON d.id = x.belge ORDER BY x.tam DESC, x.puan DESC, d.id DESC";
    QSqlQuery q = Oturum::sorgu(db, s.sql, s.degerler);
    while (q.next()) {
        BelgeEslesmesi b;
        b.id = q.value(0).toLongLong();
        b.did = q.value(1).toLongLong();
        b.yer = q.value(2).toInt();
        b.tip = q.value(3).toInt();
        b.tamSayfa = q.value(4).toInt();
        b.puan = q.value(5).toInt();
        b.ilkSayfa = q.value(6).toInt();
        const quint64 maske = q.value(7).toULongLong();
        if (q.value(8).toInt() <= 64) {
            for (int i = 0; i < 64; ++i)
                if (maske & (quint64(1) << i))
                    b.sayfalar << i + 1;
        } // else fetched below
        l << b;
    }
    q.finish();
    sayfalariGetir(db, o, l);
    return l;
}

KayitSuzgeci kayitSuzgeci(const AramaIfadesi &ifade, const DizinAnahtari &anahtar, int tip, const QString &arsivVt)
{
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!ad.match(arsivVt).hasMatch())
        throw ArsivHatasi(QStringLiteral("Geçersiz Arşiv Veritabanı Adı: %1").arg(arsivVt));
    if (ifade.bos())
        return {QStringLiteral("SELECT 0 AS kayit, 0 AS tam, 0 AS puan FROM DUAL WHERE FALSE"), {}};
    const QString p = arsivVt + u'.';
    Ifade s;
    // The record's best document, as belgeAra ranks them: its pages holding every term,
    // then its points, together as one number (the points stay far below 2^32); the
    // largest of each alone may be those of two different documents.
    s << "SELECT d.did AS kayit, MAX(x.tam * 4294967296 + x.puan) DIV 4294967296 AS tam, "
         "MAX(x.tam * 4294967296 + x.puan) MOD 4294967296 AS puan FROM ("
      << belgeTablosu(ozetler(ifade, anahtar), p, false) << ") x STRAIGHT_JOIN " << p << "data d ON d.id = x.belge WHERE d.tip = ";
    s.deger(tip);
    s << " AND d.yer = 1 GROUP BY d.did";
    return {s.sql, s.degerler};
}

QVector<int> eslesenKelimeler(const SayfaMetni &sayfa, const AramaIfadesi &ifade)
{
    QVector<int> l;
    if (ifade.bos())
        return l;
    for (int i = 0; i < sayfa.kelimeler.size(); ++i) {
        bool var = false;
        for (const Terim &t : terimler(sayfa.kelimeler[i].metin)) {
            for (const Terim &a : ifade.terimler)
                if (eslesir(t, a)) {
                    var = true;
                    break;
                }
            if (var)
                break;
        }
        if (var)
            l << i;
    }
    return l;
}

QVector<QRect> eslesenKutular(const SayfaMetni &sayfa, const AramaIfadesi &ifade)
{
    QVector<QRect> l;
    for (const int i : eslesenKelimeler(sayfa, ifade))
        l << sayfa.kelimeler[i].kutu;
    return l;
}

QVector<BelgeIciEslesme> belgedeBul(const QVector<SayfaMetni> &sayfalar, const AramaIfadesi &ifade)
{
    QVector<BelgeIciEslesme> l;
    for (int s = 0; s < sayfalar.size(); ++s)
        for (const int i : eslesenKelimeler(sayfalar[s], ifade))
            l << BelgeIciEslesme{s + 1, i, sayfalar[s].kelimeler[i].kutu};
    return l;
}

} // namespace kvz::dizin
