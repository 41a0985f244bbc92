#pragma once
// Indexing the archived documents: for each document not yet indexed, its blob is fetched
// and decrypted in memory (no page file is written), its pages are read on every worker
// of the reader pool, and its page texts, word hashes and the mark "indexed" are stored
// in one transaction.
//
// Several indexers (workstations, the command-line tool) may run at once: a document is
// taken under a named lock of the server and checked again once the lock is held, so
// none is indexed twice. A run stopped or killed at any moment leaves no document half
// indexed: whatever it had not committed rolls back with its connection, and its locks
// go with it. A page the reader refuses is stored as unreadable and the document is
// indexed all the same; a document that cannot be opened (damaged, or saved with
// another key) is marked so, reported, and not tried again until the archive is indexed
// anew (`yeniden`).
//
//     Dizinleyici d({.isci = tumCekirdekler(), .dil = ayarlar.dil}, arsivAnahtarMetni());
//     d.ilerleme = [](const DizinIlerlemesi &i) { ... };  // on the indexer's threads
//     const DizinIlerlemesi son = d.calistir();           // on any thread but the windows'
//
// The indexer works on connections of its own to the archive database (see
// arsivBaglantisiyla): the session must be open.

#include "sayfaokuma.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace kvz::dizin {

struct DizinSecenekleri {
    int isci = 1;                                  // reading threads, one engine each
    QString dil = QStringLiteral("tur");           // the reader's language setting
    bool yeniden = false;                          // index every document anew
    qint64 bellekSiniri = qint64(256) << 20;       // zip bytes fetched ahead (one document at least)
};

// Where a run stands. The counts of documents add up: dizinlenen + acilamayan + atlanan
// == belgeBiten <= belgeToplam.
struct DizinIlerlemesi {
    int belgeToplam = 0;      // documents this run took up
    int belgeBiten = 0;       // of those, done with
    int dizinlenen = 0;       // indexed by this run
    int acilamayan = 0;       // could not be opened: marked so
    int atlanan = 0;          // indexed by another indexer meanwhile, in its hands, or deleted
    int belgeAcilan = 0;      // documents opened for reading so far
    qint64 sayfaBilinen = 0;  // pages of the documents opened so far
    qint64 sayfaBiten = 0;    // pages read
    int okunamayan = 0;       // pages stored as unreadable
    qint64 gecenMs = 0;       // since the run started
    bool durduruldu = false;  // stopped before its end
};

// How one document ended, for belgeBitti.
enum class BelgeSonucu {
    Dizinlendi,
    Acilamadi,   // the message says why
    Baskasinda,  // another indexer holds it
    Zaten,       // indexed meanwhile
    Silinmis,    // deleted meanwhile
};

class Dizinleyici {
public:
    // The reader's engines are loaded by the first run that has a document to read
    // (ArsivHatasi from it when they cannot be loaded).
    Dizinleyici(const DizinSecenekleri &secenekler, const QString &anahtarMetni);
    ~Dizinleyici();
    Dizinleyici(const Dizinleyici &) = delete;
    Dizinleyici &operator=(const Dizinleyici &) = delete;

    // Heard on the indexer's threads, one call at a time: after each page and each document.
    std::function<void(const DizinIlerlemesi &)> ilerleme;
    // Heard on the thread that runs calistir, once for each document of the run.
    std::function<void(qlonglong belge, BelgeSonucu sonuc, const QString &mesaj)> belgeBitti;

    // Stops the run soon: the reading stops, the documents being read are not stored.
    // Safe from any thread, and from a signal handler: it only sets a flag. A run started
    // after it returns at once: a new run needs a new indexer.
    void durdur();

    // Indexes every document not yet indexed (every document, with `yeniden`), or only
    // those of `belgeler` that are not. Returns when done or stopped (durdur). Throws
    // VeritabaniHatasi when the server cannot be reached or refuses a write: what was
    // committed before stays, the document in hand is not stored.
    DizinIlerlemesi calistir();
    DizinIlerlemesi calistir(const QVector<qlonglong> &belgeler);

private:
    DizinIlerlemesi calistirListe(const QVector<qlonglong> *belgeler);

    DizinSecenekleri m_secenekler;
    QString m_anahtarMetni;
    std::unique_ptr<OkumaHavuzu> m_havuz;
    std::atomic<bool> m_dur{false};
};

// A stored document's blob (empty when the document is gone), as the indexer fetches it: one
// of at most `parca` bytes in one piece on `db`; of a larger one the first piece comes on
// `db` with its length, and the rest in up to `baglanti` pieces (of `parca` bytes at least)
// at once, each on a connection of its own (arsivBaglantisiyla), for the server sends one
// row of a hundred megabytes much more slowly than a few smaller ones side by side. The
// pieces are checked to belong to one and the same blob; when they do not, the blob is
// fetched again in one piece on `db`. Throws VeritabaniHatasi as arsivtablosu::blobOku does.
inline constexpr qint64 blobParcasi = qint64(16) << 20;
std::optional<QByteArray> blobuGetir(QSqlDatabase db, qlonglong id, int baglanti = 4, qint64 parca = blobParcasi);

} // namespace kvz::dizin
