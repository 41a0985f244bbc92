#pragma once
// Finding words in the document open in the archive window ("Belgede Ara"), free of any
// window: the document's page texts as the index keeps them (read on a worker thread, they
// may be hundreds of pages), the matches of a search in them, the current match and the
// steps from match to match, and what the find bar says of it ("3 / 12", "Bulunamadı",
// "Belge Henüz Dizinlenmedi...").
//
//     BelgeIciArama a;
//     a.metinAyarla(qvariant_cast<BelgeMetni>(ArsivIsi::simdiCalistir(belgeMetniIsi(id, ifade))));
//     a.sonucAyarla(a.metin().sonuc);   // or a.ara(ifade) on the spot
//     a.sayfadan(a.ilkTamSayfa());
//     while (a.sonraki()) ...;                   // wraps round after the last
//     gorunum->vurgulariAyarla(a.vurgular());

#include "archive/arsivisi.h"
#include "archive/arsivtablosu.h"
#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizintablosu.h"

#include <QHash>
#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace kvz {

inline const QString bulunamadiMetni = QStringLiteral("Bulunamadı");
inline const QString belgeDizinlenmediMetni = QStringLiteral("Belge Henüz Dizinlenmedi, Metninde Aranamıyor...");
inline const QString belgeDizinlenemediMetni = QStringLiteral("Belgenin Sayfaları Okunamadı, Metninde Aranamıyor...");
inline const QString aramaIcinBelgeYokMetni = QStringLiteral("Önce Listeden Bir Belge Açınız...");
inline const QString belgeMetniOkunamadiMetni = QStringLiteral("Belgenin Metni Okunamadı...");

// The matches of one search in a document's pages, and the first page holding every term
// of it (else the first page with a match; 0 for none).
struct BelgeAramaSonucu {
    QVector<dizin::BelgeIciEslesme> eslesmeler;
    int ilkTamSayfa = 0;
};
// Searches the pages (page i + 1 is sayfalar[i]); on any thread.
BelgeAramaSonucu belgedeAra(const QVector<dizin::SayfaMetni> &sayfalar, const dizin::AramaIfadesi &ifade);

// What the index holds of one document for searching in it.
struct BelgeMetni {
    qlonglong belge = 0;
    dizin::BelgeDurumu durum = dizin::BelgeDurumu::Yok;
    QVector<dizin::SayfaMetni> sayfalar; // page i + 1 at i; empty unless indexed
    QString hata;                        // why it could not be read; empty when it could
    BelgeAramaSonucu sonuc;              // of the search the reading was asked with
    // Indexed and read: a search can run in it.
    bool okundu() const { return hata.isEmpty() && durum == dizin::BelgeDurumu::Dizinlendi; }
};

// Reads document `belge` from the index on `db`, and searches it for `ifade` (when not
// empty). A failure (the server, an index that does not open with this key) is not thrown
// but kept in `hata`, with the reason.
BelgeMetni belgeMetniOku(QSqlDatabase db, qlonglong belge, const dizin::DizinAnahtari &anahtar,
                         const dizin::AramaIfadesi &ifade = {});
// The same as the work of a job, on a connection of its own; the key text is taken on the
// calling thread. Result: a BelgeMetni.
ArsivIsi::Is belgeMetniIsi(qlonglong belge, const dizin::AramaIfadesi &ifade = {});
// The opening of a document (arsivislem::belgeAc) followed by the reading of its text as
// above, as one job. Result: the BelgeMetni. A cancel asked once its pages are out is not
// heeded: the opening stands, with its text.
ArsivIsi::Is metniyleAc(ArsivIsi::Is acma, qlonglong belge, const dizin::AramaIfadesi &ifade);
// The best document of one record for a search (belgeAra among the record's documents), as
// the work of a job. Result: its dizin::BelgeEslesmesi; `id` 0 when none matches.
ArsivIsi::Is kayittaAraIsi(const ArsivSahibi &sahip, const dizin::AramaIfadesi &ifade);
// The search of pages already read, as the work of a job. Result: a BelgeAramaSonucu.
ArsivIsi::Is belgeAramaIsi(const QVector<dizin::SayfaMetni> &sayfalar, const dizin::AramaIfadesi &ifade);
// Words of pages beyond which a search is run as a job rather than on the spot.
inline constexpr qsizetype yerindeAramaSiniri = 5000;
qsizetype kelimeSayisi(const QVector<dizin::SayfaMetni> &sayfalar);

class BelgeIciArama {
public:
    // The document searched in, read; its earlier search goes.
    void metinAyarla(BelgeMetni metin);
    const BelgeMetni &metin() const { return m_metin; }
    // No document, no search.
    void bosalt();

    // A search of the document read (its matches; no current match yet); an empty one
    // ends the search. sonucAyarla takes a search made elsewhere (belgedeAra).
    void ara(const dizin::AramaIfadesi &ifade);
    void sonucAyarla(BelgeAramaSonucu sonuc);
    // Whether a search was made (of this document).
    bool arandi() const { return m_arandi; }

    const QVector<dizin::BelgeIciEslesme> &eslesmeler() const { return m_sonuc.eslesmeler; }
    int ilkTamSayfa() const { return m_sonuc.ilkTamSayfa; }
    // The current match (its place in eslesmeler), -1 for none.
    int gecerli() const { return m_gecerli; }

    // The current match becomes the first on page `sayfa` or after it; the first one of
    // the document when none follows. False when there is no match.
    bool sayfadan(int sayfa);
    // The next and the previous match, going round from the last to the first and back.
    // False when there is no match.
    bool sonraki();
    bool onceki();
    // The last step went round the end (1: from the last to the first, -1: back from the
    // first to the last, 0: not).
    int dondu() const { return m_dondu; }

    // The boxes of every match, by page (from 1).
    QHash<int, QVector<QRect>> vurgular() const;
    // What the find bar says: empty before a search; "3 / 12" (with the turn round the end
    // when one was just made), bulunamadiMetni, or why the document cannot be searched.
    QString durumMetni() const;

private:
    BelgeMetni m_metin;
    BelgeAramaSonucu m_sonuc;
    bool m_arandi = false;
    int m_gecerli = -1;
    int m_dondu = 0;
};

} // namespace kvz
