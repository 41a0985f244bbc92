#pragma once
// The tables of the text index in the archive database, on a connection to it (the
// session's archive connection or one of the calling thread's own):
//   dizinbelge  the documents the index is done with: indexed, or not to be opened;
//   dizinsayfa  each page's text as the reader found it, encrypted (see DizinAnahtari);
//   dizinkelime the keyed hashes of each page's words and stems.
// All three go with their document: deleting a row of `data` deletes its index in the
// same statement. Every statement carries its values as bound parameters.

#include "dizinanahtari.h"
#include "sayfaokuma.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <optional>

namespace kvz::dizin {

// What dizinbelge says of a document.
enum class BelgeDurumu {
    Yok = 0,        // not indexed (yet)
    Dizinlendi = 1, // indexed
    Acilamadi = 2,  // could not be opened (damaged, or saved with another key)
};

// One word hash of a page: `tur` bit 1, the page holds a word of that normal form; bit 2,
// a word of that stem.
struct KelimeOzeti {
    qint64 ozet = 0;
    quint8 tur = 0;
    friend bool operator==(const KelimeOzeti &, const KelimeOzeti &) = default;
};

// The distinct hashes of a page's words, in ascending order of the hash.
QVector<KelimeOzeti> sayfaOzetleri(const SayfaMetni &metin, const DizinAnahtari &anahtar);

namespace tablo {

// The server's time now, as the text a later statement compares dizinbelge.tarih with: the
// start of a run that indexes everything anew.
QString sunucuZamani(QSqlDatabase db);

// The documents to index, in the order of their keys: those dizinbelge does not name,
// or with `hepsi` every document.
QVector<qlonglong> bekleyenBelgeler(QSqlDatabase db, bool hepsi);
// Number of documents and how many of them dizinbelge names as indexed or not to be opened.
struct DizinOzeti {
    qlonglong belge = 0, dizinlenen = 0, acilamayan = 0;
};
DizinOzeti dizinOzeti(QSqlDatabase db);

// A document's state; with `sonra` (a sunucuZamani text) a mark older than that counts as none.
BelgeDurumu durum(QSqlDatabase db, qlonglong belge, const QString &sonra = {});

// The named lock of one document on the server, held by the connection until released
// or until the connection ends (a killed indexer loses it with its connection). False at
// once when another connection holds it.
bool kilitle(QSqlDatabase db, qlonglong belge);
void birak(QSqlDatabase db, qlonglong belge);

// What storing a document's index came to.
enum class YazmaSonucu {
    Yazildi,   // stored and marked indexed
    Zaten,     // someone marked it meanwhile (after `sonra`): nothing written
    Silinmis,  // the document was deleted meanwhile: nothing written
};

// Stores the pages of a document (in page order; page i + 1 is sayfalar[i]) with their
// word hashes and marks it indexed, in one transaction that first removes an older index
// of it. Runs at READ COMMITTED, so that indexers writing other documents at the same
// time never wait on each other. Throws VeritabaniHatasi.
YazmaSonucu belgeyiYaz(QSqlDatabase db, qlonglong belge, const QVector<SayfaMetni> &sayfalar,
                       const DizinAnahtari &anahtar, const QString &sonra = {});
// Marks a document that cannot be opened, with no pages (an older index of it goes).
YazmaSonucu acilamadiYaz(QSqlDatabase db, qlonglong belge, const QString &sonra = {});

// The stored text of one page (from 1); empty optional when the page is not indexed.
// Throws ArsivHatasi when it does not open with this key.
std::optional<SayfaMetni> sayfaMetni(QSqlDatabase db, qlonglong belge, int sayfa, const DizinAnahtari &anahtar);
// Every stored page of a document, in page order (page i + 1 at index i; a page missing in
// the index is an empty page). Empty when the document is not indexed.
QVector<SayfaMetni> belgeMetni(QSqlDatabase db, qlonglong belge, const DizinAnahtari &anahtar);

} // namespace tablo
} // namespace kvz::dizin
