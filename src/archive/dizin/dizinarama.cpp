#include "dizinarama.h"

#include "archive/arsivhatasi.h"
#include "session/oturum.h"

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
// dot, or nothing): belge, tam (pages holding every term), puan, ilk (the first such
// page, else the first page holding any) and sayfalar (those pages, joined by commas).
// Each page holding a term gives a row of the inner table with the bits of the terms it
// holds (m) and of those it holds in the typed form (e).
Ifade belgeTablosu(const QVector<TerimOzeti> &o, const QString &p, bool sayfalarla)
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
        s << ", s.sayfa, NULL)), MIN(s.sayfa)) AS ilk, GROUP_CONCAT(s.sayfa ORDER BY s.sayfa) AS sayfalar";
    }
    s << " FROM (SELECT k.belge, k.sayfa, BIT_OR("
      << m << ") AS m, BIT_OR(" << e << ") AS e FROM " << p << "dizinkelime k WHERE k.ozet IN (" << liste
      << ") GROUP BY k.belge, k.sayfa) s GROUP BY s.belge HAVING BIT_OR(s.m) = ";
    s.deger(hepsi);
    return s;
}

// Longest page list the search gives in its rows ("1,2,3"); the server keeps results
// with texts up to this long in memory.
constexpr int sayfaListesiSiniri = 512;

// The pages of one document holding a term, ascending.
QVector<int> belgeSayfalari(QSqlDatabase db, const QVector<TerimOzeti> &o, qlonglong belge)
{
    std::set<qint64> tumu;
    for (const TerimOzeti &t : o)
        tumu.insert(t.hepsi.cbegin(), t.hepsi.cend());
    Ifade s;
    s << "SELECT DISTINCT sayfa FROM dizinkelime WHERE belge = ";
    s.deger(belge);
    s << " AND ozet IN (";
    bool ilk = true;
    for (const qint64 h : tumu) {
        if (!ilk)
            s << ",";
        ilk = false;
        s.deger(h);
    }
    s << ") ORDER BY sayfa";
    QVector<int> l;
    QSqlQuery q = Oturum::sorgu(db, s.sql, s.degerler);
    while (q.next())
        l << q.value(0).toInt();
    return l;
}

QVector<int> sayfaListesi(const QString &metin)
{
    QVector<int> l;
    for (const QStringView s : QStringView(metin).split(u',', Qt::SkipEmptyParts))
        l << s.toInt();
    return l;
}

} // namespace

AramaIfadesi aramaIfadesi(const QString &metin)
{
    karakterleriDenetle({{arsivMetniBasligi, metin}});
    AramaIfadesi a;
    for (const Terim &t : terimler(metin))
        if (!a.terimler.contains(t) && a.terimler.size() < enCokAramaTerimi)
            a.terimler << t;
    return a;
}

QVector<BelgeEslesmesi> belgeAra(QSqlDatabase db, const AramaIfadesi &ifade, const DizinAnahtari &anahtar)
{
    QVector<BelgeEslesmesi> l;
    if (ifade.bos())
        return l;
    Ifade s;
    const QVector<TerimOzeti> o = ozetler(ifade, anahtar);
    // The page lists stay short enough for the server to keep them in memory (a longer
    // one makes a table on disk of every result); a longer list is fetched on its own.
    s << "SET STATEMENT group_concat_max_len = " << QString::number(sayfaListesiSiniri)
      << ", max_heap_table_size = 67108864, tmp_table_size = 67108864 FOR "
         "SELECT d.id, d.did, d.yer, d.tip, x.tam, x.puan, x.ilk, x.sayfalar FROM ("
      << belgeTablosu(o, QString(), true)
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
        const QString sayfalar = q.value(7).toString();
        b.sayfalar = sayfaListesi(sayfalar);
        if (sayfalar.size() >= sayfaListesiSiniri - 8)
            b.sayfalar.clear(); // cut short: fetched below
        l << b;
    }
    q.finish();
    for (BelgeEslesmesi &b : l)
        if (b.sayfalar.isEmpty())
            b.sayfalar = belgeSayfalari(db, o, b.id);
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
    s << "SELECT d.did AS kayit, MAX(x.tam) AS tam, MAX(x.puan) AS puan FROM ("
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
