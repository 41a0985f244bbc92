#pragma once
// What tests share: a program folder of their own, the test database, and an
// interaction channel that records every question and answers from a queue.

#include "session/etkilesim.h"
#include "session/oturum.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

namespace kvz::test {

// One recorded question.
struct Soru {
    enum Tur { Mesaj, Sistem, Kaydet, Yazici } tur;
    QString metin;      // message text, or the save dialog's filters
    QString baslik;     // system box title, or the save dialog's caption
    int baslikturu = 0, simgeturu = 0, dugmeturu = 0;
    Simge simge = Simge::Yok;
};

class KayitliEtkilesim : public Etkilesim {
public:
    KayitliEtkilesim();
    ~KayitliEtkilesim() override;

    QList<Soru> sorular;
    // Answers of mesajver, in order; true when the queue is empty.
    std::deque<bool> mesajCevaplari;
    // Answers of the system box; Ok when empty.
    std::deque<QMessageBox::StandardButton> sistemCevaplari;
    // Paths for the save dialog (empty text: cancelled); cancelled when empty.
    std::deque<QString> kayitYollari;
    // Filter to report as chosen with each save path.
    std::deque<QString> kayitSuzgecleri;
    // Answers of the print dialog; false when empty. `yaziciHazirla` may set up the printer.
    std::deque<bool> yaziciCevaplari;
    std::function<void(QPrinter *)> yaziciHazirla;
    // Object names of the modal windows opened; each is closed at once, as by Esc.
    QStringList acilanPencereler;

    QStringList metinler() const;
    void temizle() { sorular.clear(); }

    bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak) override;
    QMessageBox::StandardButton sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                             QMessageBox::StandardButtons dugmeler) override;
    QString kaydetmeYoluSor(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler,
                            QString *secilenSuzgec) override;
    bool yaziciSor(QWidget *ust, QPrinter *yazici) override;
    int pencereAc(QDialog &pencere) override;
};

// A program folder in a temporary directory, named by KALVERA_HOME while it lives, with
// the host file and connection settings of the test database and the work folders.
class ProgramKlasoru {
public:
    ProgramKlasoru();
    ~ProgramKlasoru();
    QString yol() const { return m_dizin.path(); }
    QString dosya(const QString &ad) const;

private:
    QTemporaryDir m_dizin;
    QByteArray m_eski;
};

// True when the test database is configured (scripts/test sets KVZ_TEST_DB_PORT).
bool vtHazir();
// Connection settings of the tests' own account, which has the program's rights: the
// program folder KVZ_TEST_DB_KLASORU holds them (scripts/test sets it up), on 127.0.0.1.
BaglantiAyarlari vtAyarlari();
// Opens the session on the test database (both connections).
void vtAc();
// The server's administrator through its socket (KVZ_TEST_DB_SOCKET), on the register
// database: for what the program's account may not do, such as test triggers.
QSqlDatabase yonetici();
// The administrator's account name: the operating-system user running the tests, whom
// the socket lets in (never root, unless the tests run as root).
QString yoneticiAdi();
// Empties every table of both databases, the history of changes included.
void tablolariBosalt();
// Gives the tests' account the rights the set-up gives it, for the tables the register
// database holds now: after a test made a table of its own there, or dropped it again.
void hesapHaklariniYenile();
// Server-side hex of a column, to check what the server really stored.
QString sunucudakiHex(QSqlDatabase db, const QString &tablo, const QString &sutun, qlonglong id);

// Has the server drop a connection as an idle time-out or a restart would: KILL from
// the administrator, and waits until the server has let it go.
void baglantiyiKopar(QSqlDatabase db);

// The whole content of a file; empty when it cannot be read.
QByteArray dosyaOku(const QString &yol);

// How a step of the scripts ended: its exit code (-1 when it did not end by itself in
// time) and what it wrote, both streams as they came.
struct BetikSonucu {
    int kod = -1;
    QString cikti;
};
// Runs `betik` in bash after sourcing the scripts' library, with umask 022 and the
// scripts' strict mode; `degiskenler` (NAME=value) join its environment. Killed after
// `sure` ms.
BetikSonucu betikCalistir(const QString &betik, const QStringList &degiskenler = {}, int sure = 600000);

// A loopback port nothing listens on.
int bosPort();

// The time the calling thread has spent waiting for a processor, in milliseconds, from
// the scheduler's account of it; 0 where the system keeps none. A measure of how long a
// window's thread was held subtracts it, so that a busy machine does not count.
qint64 islemciBeklemesiMs();

// Base of the test classes that hold the session open on the test database for the
// whole test program; skips them when the database is not configured.
class VtTesti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
};

// Base of the test classes whose every test runs in a program folder of its own
// (`m_klasor`) over tables emptied before it. `hazirla` adds a class's own steps after
// those; `birak` its own before the folder goes.
class KlasorluVtTesti : public VtTesti {
    Q_OBJECT
protected:
    std::unique_ptr<ProgramKlasoru> m_klasor;
    virtual void hazirla() {}
    virtual void birak() {}
private slots:
    void init();
    void cleanup();
};

} // namespace kvz::test

// For tests that need the database: skips when it is not configured.
#define KVZ_VT_GEREKLI()                                                                                                \
    do {                                                                                                               \
        if (!kvz::test::vtHazir())                                                                                     \
            QSKIP("KVZ_TEST_DB_PORT is not set: run through scripts/test");                                            \
    } while (0)
