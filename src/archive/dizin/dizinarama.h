#pragma once
// Searching the archive by the words on its pages.
//
// A search text becomes its terms (see dizinmetni.h); a document matches when its pages
// hold every term, as a word or by its stem, each term on any of its pages. The server
// finds them from the word hashes alone; the page texts open only to show where a word
// stands.
//
//     const AramaIfadesi ifade = aramaIfadesi(metin);   // refuses what latin5 cannot hold
//     const DizinAnahtari anahtar(arsivAnahtarMetni());
//     for (const BelgeEslesmesi &b : belgeAra(Oturum::arsiv(), ifade, anahtar)) ...
//
// The search panels list register records having a matching document through
// kayitSuzgeci, a derived table they join on their own statement (see there); the archive
// window opens a document at its `ilkSayfa` and marks eslesenKutular on each page.

#include "dizinanahtari.h"
#include "dizinmetni.h"
#include "sayfaokuma.h"

#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>

namespace kvz::dizin {

// Caption of the search in the panels, and of the field named when a character is refused.
inline const QString arsivMetniBasligi = QStringLiteral("Arşiv Metni");

// Terms of one search beyond this many are left out.
inline constexpr int enCokAramaTerimi = 16;

struct AramaIfadesi {
    QVector<Terim> terimler; // distinct, in the order typed
    bool bos() const { return terimler.isEmpty(); }
};

// The terms of a search text. A text holding a character that the latin5 tables cannot
// hold is refused as the entry windows refuse it: VeritabaniHatasi with the server code
// 1366 and, as its message for the user, karakterHatasi naming "Arşiv Metni" and the
// character. A text with no term (blanks, punctuation, single letters) gives an empty
// search, which finds nothing.
AramaIfadesi aramaIfadesi(const QString &metin);

// One matching document.
struct BelgeEslesmesi {
    qlonglong id = 0;      // data.id
    qlonglong did = 0;     // its register record
    int yer = 0, tip = 0;  // tip 1 incoming, 2 outgoing
    int tamSayfa = 0;      // pages holding every term
    int puan = 0;          // on each page, a point per term and one more per term in the typed form
    QVector<int> sayfalar; // pages (from 1, in page order) holding any term, ascending
    int ilkSayfa = 0;      // the first page holding every term; else the first of `sayfalar`
};

// The register record whose documents a search may be kept to.
struct BelgeSahibi {
    qlonglong did = 0;
    int yer = 0, tip = 0;
};

// The documents whose pages hold every term, best first: most pages holding every term,
// then the highest `puan`, then the newest; with `sahip`, only the documents of that
// record. On a connection to the archive database. Empty for an empty search. Throws
// VeritabaniHatasi.
QVector<BelgeEslesmesi> belgeAra(QSqlDatabase db, const AramaIfadesi &ifade, const DizinAnahtari &anahtar,
                                 const std::optional<BelgeSahibi> &sahip = std::nullopt);

// For the search panels: a derived table of the register records of one register (`tip`
// 1 incoming, 2 outgoing) having a matching document, with the columns `kayit` (the
// record's id), `tam` and `puan` (those of its best document), for a statement on the
// register connection; `arsivVt` names the archive database on the same server
// (BaglantiAyarlari::arsivVeritabani). The placeholders of `sql` take `degerler` in
// order, before the statement's own:
//
//     const KayitSuzgeci k = kayitSuzgeci(ifade, anahtar, 1, ayarlar.arsivVeritabani);
//     kayitSuzgeciOnEki + "SELECT g.* FROM (" + k.sql + ") a STRAIGHT_JOIN gevrak g ON g.id = a.kayit "
//     "WHERE g.durum = ? AND g.cikis = '0' ORDER BY a.tam DESC, a.puan DESC, a.kayit DESC"
//     with k.degerler, then the status. (Ordered by the derived table's columns alone and
//     joined from it, the records' long texts never go through a temporary table.)
//
// An empty search gives a table with no rows. Throws ArsivHatasi for a database name
// that is not plain (letters, digits, "_").
// The start of a statement holding a search: a word on most pages gives more rows than
// the server's default bound keeps in memory.
inline const QString kayitSuzgeciOnEki =
    QStringLiteral("SET STATEMENT max_heap_table_size = 67108864, tmp_table_size = 67108864 FOR ");
struct KayitSuzgeci {
    QString sql;
    QVariantList degerler;
};
KayitSuzgeci kayitSuzgeci(const AramaIfadesi &ifade, const DizinAnahtari &anahtar, int tip, const QString &arsivVt);

// The words of a page that a term of the search matches, by their place in the page's
// word list; and their boxes (in the page's pixels), for marking them on the page.
QVector<int> eslesenKelimeler(const SayfaMetni &sayfa, const AramaIfadesi &ifade);
QVector<QRect> eslesenKutular(const SayfaMetni &sayfa, const AramaIfadesi &ifade);

// One match in a document: for going from match to match ("Belgede Ara").
struct BelgeIciEslesme {
    int sayfa = 0;  // from 1
    int kelime = 0; // place in the page's word list
    QRect kutu;
};
// Every match of the search in the pages of a document (page i + 1 is sayfalar[i]), in
// page order and, on a page, in reading order.
QVector<BelgeIciEslesme> belgedeBul(const QVector<SayfaMetni> &sayfalar, const AramaIfadesi &ifade);

} // namespace kvz::dizin
