#pragma once
// The program's background indexing of the archive: one service for the whole program,
// living as long as it runs. It indexes the documents waiting to be indexed (those saved
// before, elsewhere, or while indexing was off) once the session is open, and each
// document "Arşiv Kaydet" stores right after it is stored, away from the windows' thread.
//
//     DizinServisi::ornek().baslat();              // after the login ([dizin] acik)
//     DizinServisi::ornek().belgeKaydedildi(id);   // after a document was stored
//     DizinServisi::ornek().kapat();               // the program ends
//
// One run at a time (an indexer of programIsciSayisi() readers, on a worker thread of its
// own): what comes while one runs waits for its end, and the next run takes it all. A run
// that fails (the reader's language data, the server) is reported through `degisti` and
// `durum().hata`, never as done; the documents it left are taken up again by the next run,
// which then indexes every document still waiting. Stopping leaves nothing half indexed:
// the documents being read are not stored and wait for the next start.
//
// The main window shows `durum()` in its status bar (durumMetni, ilerlemeYuzdesi).

#include "dizinleyici.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

namespace kvz {
class ArsivIsi;
}

namespace kvz::dizin {

// Where the service stands.
struct ServisDurumu {
    bool calisiyor = false;     // a run is on (from the start of its worker to its end)
    DizinIlerlemesi ilerleme;   // of the run on, or of the last run
    QString hata;               // why the last run failed; empty when it did not
};

// The pages of a run's documents, as far as they are known: those of the documents
// opened, and as many for each document still to open as the opened ones had on average;
// 0 before the first document is opened.
qint64 tahminiSayfa(const DizinIlerlemesi &i);
// The status-bar text of a state: the progress of a run that has documents to index
// ("Arşiv Dizinleniyor: 3 / 12 Belge, 45 / 120 Sayfa", the pages as tahminiSayfa
// counts them), a failure, documents that could not be opened; empty when there is
// nothing to say (idle, or a run that found nothing to do).
QString durumMetni(const ServisDurumu &d);
// True when the text above is a failure or a warning, not progress.
bool durumSorunlu(const ServisDurumu &d);
// How far a run got, 0 to 100: its pages read of tahminiSayfa; its documents done of
// all before the first is opened.
int ilerlemeYuzdesi(const DizinIlerlemesi &i);

inline const QString dizinlenemediMetni = QStringLiteral("Arşiv Dizinlenemedi");

class DizinServisi : public QObject {
    Q_OBJECT
public:
    // The program's service.
    static DizinServisi &ornek();

    // A service of its own (the program has one: ornek()). Stops when destroyed.
    explicit DizinServisi(QObject *ust = nullptr);
    ~DizinServisi() override;

    // The session is open: reads [dizin] of baglanti.kvz; when indexing is on, indexes
    // every document waiting. Until then, and with indexing off, nothing is indexed.
    void baslat();
    // A document was stored: it is indexed in the background (when indexing is on).
    void belgeKaydedildi(qlonglong id);
    // Stops: the run on stops at once (the documents being read are not stored), nothing
    // waits any more and nothing starts until baslat. Returns once its thread has ended.
    void kapat();

    bool acik() const { return m_acik; }
    const ServisDurumu &durum() const { return m_durum; }
    // The worker thread of the run on; null when none runs.
    ArsivIsi *calisanIs() const { return m_is; }

    // Reading threads of a run; programIsciSayisi() unless set.
    void setIsciSayisi(int n) { m_isci = n; }

signals:
    // durum() changed: a run started, went on, ended or failed.
    void degisti();
    // A run ended (done, stopped or failed); durum() tells how.
    void calismaBitti();

private:
    struct Ortak;
    void sonrakiniBaslat();
    void isBitti();

    bool m_acik = false;
    QString m_dil;
    int m_isci = 0;
    bool m_hepsi = false;            // a run over every waiting document is due
    QVector<qlonglong> m_bekleyenler; // documents stored meanwhile
    bool m_yarimKaldi = false;       // the last run failed: the next one takes everything
    ArsivIsi *m_is = nullptr;
    std::shared_ptr<Ortak> m_ortak;
    ServisDurumu m_durum;
};

} // namespace kvz::dizin
