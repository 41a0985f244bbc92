/*
 * Builds the SQL and bound values for each kind of panel search, the exit-record list and the
 * register-number list. It also checks typed text before a search runs and copies a result into a
 * list by field name. aramaSorgusu hands "Arşiv Metni" to arsivMetniSorgusu. Every other kind adds
 * one column condition, then the status filter, then the exit filter for incoming records.
 * listeyiDoldur runs whichever statement was built and fills the grid.
 */
#include "aramalar.h"

#include "archive/arsivblob.h"
#include "archive/dizin/dizinarama.h"
#include "register/liste/listeizgara.h"
#include "session/etkilesim.h"
#include "session/oturum.h"
#include "session/tarih.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <array>

namespace kvz {

// Doubling each backslash makes it match itself under LIKE's default escape, while % and _ stay
// wildcards; for example, a\b becomes %a\\b%.
QString benzerDeseni(const QString &metin)
{
    QString d = metin;
    d.replace(u'\\', QStringLiteral("\\\\"));
    return u'%' + d + u'%';
}

// The text is trimmed and read as an integer, so " 1 " gives "EVET" and "0" gives an empty string.
// A non-number, a null string or any other number such as 2 gives null, which tells listeyiDoldur
// to leave the cell unset.
QString cikisgoster(const QString &cikis)
{
    bool tamam = false;
    const int n = cikis.trimmed().toInt(&tamam);
    if (!tamam || cikis.isNull())
        return QString();
    if (n == 0)
        return QStringLiteral("");
    if (n == 1)
        return QStringLiteral("EVET");
    return QString();
}

namespace {

// The values are compared as text. Any index outside 0 to 2, such as CikisSuzgeci::Yok, adds no
// exit condition.
QString cikisMetni(int indeks)
{
    switch (indeks) {
    case 0: return QStringLiteral(" AND cikis = '0'");
    case 1: return QStringLiteral(" AND cikis = '1'");
    case 2: return QStringLiteral(" AND (cikis = '0' OR cikis = '1')");
    default: return QString();
    }
}

} // namespace

// The index filter is asked for kind 1 on incoming records and kind 2 on outgoing ones.
Sorgu arsivMetniSorgusu(const AramaOlcutu &o, const QString &anahtarMetni, const QString &arsivVt)
{
    const bool gelen = o.defter == Defter::Gelen;
    const dizin::KayitSuzgeci k = dizin::kayitSuzgeci(dizin::aramaIfadesi(o.metin), dizin::DizinAnahtari(anahtarMetni),
                                                      gelen ? 1 : 2, arsivVt);
    // Joined from the matching records and ordered by their columns alone: the records'
    // long texts never go through a temporary table.
    Sorgu s;
    // STRAIGHT_JOIN makes the server read the matching records first and fetch each gevrak row by
    // id.
    s.sql = dizin::kayitSuzgeciOnEki + QStringLiteral("SELECT g.* FROM (") + k.sql
          + (gelen ? QStringLiteral(") a STRAIGHT_JOIN gevrak g ON g.id = a.kayit WHERE g.durum = ?")
                   : QStringLiteral(") a STRAIGHT_JOIN gevrak2 g ON g.id = a.kayit WHERE g.durum = ?"));
    // The filter's values come first because its placeholders stand before the status one in the
    // statement.
    s.degerler = k.degerler;
    // The status is bound as the text of its list index.
    s.degerler << QString::number(o.durumIndeksi);
    if (gelen)
        s.sql += cikisMetni(o.cikisIndeksi);
    // The columns tam, puan and kayit come from the filter's result; the last one breaks ties by
    // record id.
    s.sql += QStringLiteral(" ORDER BY a.tam DESC, a.puan DESC, a.kayit DESC");
    return s;
}

Sorgu aramaSorgusu(const AramaOlcutu &o)
{
    // The key text and the archive database name are read here, so arsivMetniSorgusu can be called
    // without a session.
    if (o.tur == AramaTuru::ArsivMetni)
        return arsivMetniSorgusu(o, arsivAnahtarMetni(), Oturum::arsiv().databaseName());
    const bool gelen = o.defter == Defter::Gelen;
    Sorgu s;
    s.sql = gelen ? QStringLiteral("SELECT * FROM gevrak WHERE ") : QStringLiteral("SELECT * FROM gevrak2 WHERE ");
    switch (o.tur) {
    case AramaTuru::KayitNo:
        s.sql += QStringLiteral("kayitno = ?");
        s.degerler << o.metin;
        break;
    case AramaTuru::UnetNo:
        s.sql += QStringLiteral("vnetno = ?");
        s.degerler << o.metin;
        break;
    case AramaTuru::GelisYeri:
        s.sql += QStringLiteral("gyer LIKE ?");
        s.degerler << benzerDeseni(o.metin);
        break;
    case AramaTuru::BelgeTuru:
        s.sql += QStringLiteral("bturu LIKE ?");
        s.degerler << benzerDeseni(o.metin);
        break;
    case AramaTuru::Personel:
        s.sql += QStringLiteral("per = ?");
        s.degerler << o.metin;
        break;
    case AramaTuru::TarihAraligi:
        s.sql += QStringLiteral("starih >= ? AND starih <= ?");
        // Both dates go through tarihsirali, so starih is compared in its stored form with both
        // ends included.
        s.degerler << tarihsirali(o.baslangic) << tarihsirali(o.bitis);
        break;
    case AramaTuru::GecerlilikTarihi:
        s.sql += QStringLiteral("sgtarih <= ?");
        s.degerler << tarihsirali(o.bitis);
        break;
    // This case is reached only if the early return above is removed; it adds nothing.
    case AramaTuru::ArsivMetni:
        break;
    }
    // The status condition always follows the kind's condition, which matches the order of the
    // bound values.
    s.sql += QStringLiteral(" AND durum = ?");
    s.degerler << QString::number(o.durumIndeksi);
    if (gelen)
        s.sql += cikisMetni(o.cikisIndeksi);
    return s;
}

QString aramaEngeli(const AramaOlcutu &o)
{
    switch (o.tur) {
    case AramaTuru::KayitNo: {
        // The server would read "1abc" as 1 and "abc" as 0: digits only, blanks around them
        // allowed.
        const QString t = o.metin.trimmed();
        // An empty or blank text passes this loop and may run, and it lists nothing; "12 " passes,
        // while "1a" and "-1" are refused.
        for (const QChar c : t)
            if (c < u'0' || c > u'9')
                return kayitNoSayiDegilMetni;
        return {};
    }
    case AramaTuru::UnetNo:
        return karakterHatasi({{QStringLiteral("U-Net No"), o.metin}});
    case AramaTuru::GelisYeri:
        return karakterHatasi({{QStringLiteral("Geliş Yeri"), o.metin}});
    case AramaTuru::BelgeTuru:
        return karakterHatasi({{QStringLiteral("Belge Türü"), o.metin}});
    case AramaTuru::Personel:
        return karakterHatasi({{QStringLiteral("Personel"), o.metin}});
    case AramaTuru::ArsivMetni:
        return karakterHatasi({{dizin::arsivMetniBasligi, o.metin}});
    case AramaTuru::TarihAraligi:
    case AramaTuru::GecerlilikTarihi:
        return {};
    }
    // This covers a value outside the listed kinds.
    return {};
}

Sorgu cikisKayitlariSorgusu(const QString &gelenId)
{
    return {QStringLiteral("SELECT * FROM gevrak2 WHERE gid = ?"), {gelenId}};
}

Sorgu kayitNoSorgusu(const QString &kayitno)
{
    return {QStringLiteral("SELECT * FROM gevrak WHERE kayitno = ?"), {kayitno}};
}

int listeyiDoldur(ListeIzgara &izgara, Defter defter, const Sorgu &s)
{
    gridtemizle(&izgara);
    ListeVeri &liste = izgara.veri();
    // The display is off while rows are appended and is turned back on after the try block,
    // whether or not the query failed.
    liste.goruntuyuKapat();
    int n = 0;
    bool basarisiz = false;
    try {
        QSqlQuery q = Oturum::sorgu(Oturum::ana(), s.sql, s.degerler);
        const QSqlRecord kayit = q.record();
        static const std::array<const char *, 12> gelenAlanlari{"id", "kayitno", "evrakno", "gyer", "gtarih", "sgtarih",
                                                                "vnetno", "bturu", "ack", "per", "cikis", "durum"};
        static const std::array<const char *, 14> gidenAlanlari{"id", "gid", "gkayitno", "gevrakno", "kayitno",
                                                                "evrakno", "gyer", "gtarih", "sgtarih", "vnetno",
                                                                "bturu", "ack", "per", "durum"};
        // Result column and list field of each field, looked up once.
        struct Eslesme {
            int sutun;
            int alan;
            enum { Duz, Tarih, Cikis } donusum;
        };
        // Each entry pairs a result column with a list field. A name missing from either side is
        // skipped, so a table without some column still fills the other fields.
        std::vector<Eslesme> eslesmeler;
        auto ekle = [&](const char *ad) {
            const QString a = QString::fromLatin1(ad);
            const int sutun = kayit.indexOf(a);
            const int alan = liste.alanNo(a);
            if (sutun < 0 || alan < 0)
                return;
            auto d = Eslesme::Duz;
            if (a == QLatin1String("sgtarih"))
                d = Eslesme::Tarih;
            else if (a == QLatin1String("cikis"))
                d = Eslesme::Cikis;
            eslesmeler.push_back({sutun, alan, d});
        };
        if (defter == Defter::Gelen)
            for (const char *a : gelenAlanlari)
                ekle(a);
        else
            for (const char *a : gidenAlanlari)
                ekle(a);
        while (q.next()) {
            liste.ekle();
            for (const Eslesme &e : eslesmeler) {
                const QVariant v = q.value(e.sutun);
                // A null value leaves the cell as ekle created it.
                if (v.isNull())
                    continue;
                switch (e.donusum) {
                case Eslesme::Duz:
                    liste.alanYaz(e.alan, v.toString());
                    break;
                case Eslesme::Tarih:
                    liste.alanYaz(e.alan, tarihgoster(v.toString()));
                    break;
                case Eslesme::Cikis: {
                    const QString c = cikisgoster(v.toString());
                    if (!c.isNull())
                        liste.alanYaz(e.alan, c);
                    break;
                }
                }
            }
            // Each row is appended, written and saved before the next; n counts only saved rows.
            liste.kaydet();
            ++n;
        }
    } catch (const VeritabaniHatasi &) {
        basarisiz = true;
    }
    liste.goruntuyuAc();
    liste.ilk();
    izgara.setFocus();
    // Said, so that an empty list is never taken for "nothing found".
    if (basarisiz)
        mesajver(aramaHatasiMetni, 2, 3, 1);
    return n;
}

} // namespace kvz
