#include "testortami.h"

#include "session/ayarlar.h"
#include "session/vthesap.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvz::test {

// Registers itself through etkilesimAyarla for as long as it lives; the destructor passes nullptr,
// so the recorder must outlive every question asked of it.
KayitliEtkilesim::KayitliEtkilesim() { etkilesimAyarla(this); }
KayitliEtkilesim::~KayitliEtkilesim() { etkilesimAyarla(nullptr); }

QStringList KayitliEtkilesim::metinler() const
{
    QStringList l;
    for (const Soru &s : sorular)
        l << s.metin;
    return l;
}

// Records the question with its title, icon and button kinds, then answers from mesajCevaplari in
// order, or true once the queue is empty; e.g. a queue {false} answers the first message false and
// every later one true.
bool KayitliEtkilesim::mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak)
{
    Soru s{Soru::Mesaj, metin, QString()};
    s.baslikturu = baslikturu;
    s.simgeturu = simgeturu;
    s.dugmeturu = dugmeturu;
    sorular << s;
    if (mesajCevaplari.empty())
        return true;
    const bool c = mesajCevaplari.front();
    mesajCevaplari.pop_front();
    return c;
}

// Same pattern as mesajver, but with QMessageBox::Ok as the default answer.
QMessageBox::StandardButton KayitliEtkilesim::sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                                           QMessageBox::StandardButtons)
{
    Soru s{Soru::Sistem, metin, baslik};
    s.simge = simge;
    sorular << s;
    if (sistemCevaplari.empty())
        return QMessageBox::Ok;
    const auto c = sistemCevaplari.front();
    sistemCevaplari.pop_front();
    return c;
}

// The filters are stored in metin and the title in baslik. Paths and filters come from separate
// queues, each popped on every call, so the two stay in step with the calls. An empty path is
// returned when none is queued, and a filter is consumed even when secilenSuzgec is null.
QString KayitliEtkilesim::kaydetmeYoluSor(QWidget *, const QString &baslik, const QString &, const QString &suzgecler,
                                          QString *secilenSuzgec)
{
    sorular << Soru{Soru::Kaydet, suzgecler, baslik};
    QString yol;
    if (!kayitYollari.empty()) {
        yol = kayitYollari.front();
        kayitYollari.pop_front();
    }
    if (!kayitSuzgecleri.empty()) {
        if (secilenSuzgec)
            *secilenSuzgec = kayitSuzgecleri.front();
        kayitSuzgecleri.pop_front();
    }
    return yol;
}

// yaziciHazirla, if set, may configure the printer before the answer is given; the default answer
// is false.
bool KayitliEtkilesim::yaziciSor(QWidget *, QPrinter *yazici)
{
    sorular << Soru{Soru::Yazici, QString(), QString()};
    if (yaziciHazirla)
        yaziciHazirla(yazici);
    if (yaziciCevaplari.empty())
        return false;
    const bool c = yaziciCevaplari.front();
    yaziciCevaplari.pop_front();
    return c;
}

// The dialog is never shown; only its objectName is recorded, and the result is always Rejected.
int KayitliEtkilesim::pencereAc(QDialog &pencere)
{
    acilanPencereler << pencere.objectName();
    return QDialog::Rejected;
}

// The previous KALVERA_HOME is kept so the destructor can restore it.
ProgramKlasoru::ProgramKlasoru()
{
    m_eski = qgetenv("KALVERA_HOME");
    qputenv("KALVERA_HOME", m_dizin.path().toLocal8Bit());
    QDir(m_dizin.path()).mkpath(QStringLiteral("tarama"));
    QDir(m_dizin.path()).mkpath(QStringLiteral("ddata"));
    QFile ip(dosya(QStringLiteral("mysqlip.kvz")));
    if (ip.open(QIODevice::WriteOnly))
        ip.write("127.0.0.1\r\n");
    const QString ayar = dosya(QString::fromLatin1(baglantiAyarDosyasi));
    const QString hesap = QDir(qEnvironmentVariable("KVZ_TEST_DB_KLASORU")).filePath(QString::fromLatin1(baglantiAyarDosyasi));
    // With a database available, the connection settings are copied from KVZ_TEST_DB_KLASORU.
    // Without one, or if the copy fails (QFile::copy refuses an existing target), a minimal file
    // holding just the port is written, falling back to 3306.
    if (!vtHazir() || !QFile::copy(hesap, ayar)) {
        const QByteArray port = qgetenv("KVZ_TEST_DB_PORT");
        QFile f(ayar);
        if (f.open(QIODevice::WriteOnly))
            f.write("[mysql]\r\nport=" + (port.isEmpty() ? QByteArray("3306") : port) + "\r\n");
    }
}

ProgramKlasoru::~ProgramKlasoru()
{
    // A variable that was set but empty before is unset here, not restored as empty.
    if (m_eski.isEmpty())
        qunsetenv("KALVERA_HOME");
    else
        qputenv("KALVERA_HOME", m_eski);
}

QString ProgramKlasoru::dosya(const QString &ad) const
{
    return QDir(m_dizin.path()).filePath(ad);
}

bool vtHazir()
{
    // The database counts as available exactly when KVZ_TEST_DB_PORT is non-empty.
    return !qgetenv("KVZ_TEST_DB_PORT").isEmpty();
}

BaglantiAyarlari vtAyarlari()
{
    // Settings read from the account folder have their server and port overridden; a non-numeric
    // port yields 0.
    BaglantiAyarlari a = baglantiAyarlariniOku(qEnvironmentVariable("KVZ_TEST_DB_KLASORU"));
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = qgetenv("KVZ_TEST_DB_PORT").toInt();
    return a;
}

void vtAc()
{
    Oturum::ac(vtAyarlari());
}

QByteArray dosyaOku(const QString &yol)
{
    QFile f(yol);
    // An unreadable file and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each "NAME=value" entry is split at the first '=', so "A=b=c" sets A to "b=c". The script runs
// in strict bash with lib.sh sourced and output channels merged. On timeout it is killed, and a
// crash or kill reports exit code -1.
BetikSonucu betikCalistir(const QString &betik, const QStringList &degiskenler, int sure)
{
    QProcess p;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    for (const QString &d : degiskenler)
        ortam.insert(d.section(u'=', 0, 0), d.section(u'=', 1));
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("umask 022; set -euo pipefail; source \"%1/scripts/lib.sh\"; %2")
                                       .arg(QStringLiteral(KVZ_KAYNAK_KLASORU), betik)});
    if (!p.waitForFinished(sure)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Binding to port 0 lets the kernel pick a port, which getsockname reads back; 0 is returned if
// either call fails.
int bosPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t boy = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &boy) == 0)
        port = ntohs(a.sin_port);
    ::close(s); // bound, never listening: the port refuses
    return port;
}

qint64 islemciBeklemesiMs()
{
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The second field of schedstat is nanoseconds spent waiting to run; "5 2500000000 3" gives
    // 2500 ms. If the file cannot be read, the result is 0.
    return f.readAll().split(' ').value(1).toLongLong() / 1000000;
}

QSqlDatabase yonetici()
{
    const QString ad = QStringLiteral("deneme_yonetici");
    // Reuses the named connection while it is open; otherwise it connects over the socket and
    // switches to pdxevrak.
    if (QSqlDatabase::contains(ad)) {
        QSqlDatabase db = QSqlDatabase::database(ad, false);
        if (db.isOpen())
            return db;
    }
    QSqlDatabase db = vthesap::yoneticiBaglan(qEnvironmentVariable("KVZ_TEST_DB_SOCKET"), ad);
    QSqlQuery(db).exec(QStringLiteral("USE pdxevrak"));
    return db;
}

QString yoneticiAdi()
{
    return vthesap::isletimKullanicisi();
}

void tablolariBosalt()
{
    // Emptying a table with TRUNCATE is more than the program's account may do; the
    // archive table, which the text index refers to, only with the checks of its keys off.
    Oturum::calistir(yonetici(), QStringLiteral("SET SESSION FOREIGN_KEY_CHECKS = 0"));
    // Every statement goes through the same named connection, so the session setting that turns
    // key checks off covers all the truncates.
    for (const char *t : {"pdxevrak.gevrak", "pdxevrak.gevrak2", "pdxevrak.grup", "pdxevrak.sifre", "belgedata.dizinkelime",
                          "belgedata.dizinsayfa", "belgedata.dizinbelge", "belgedata.data", "pdxevrak.islem_gecmisi"})
        Oturum::calistir(yonetici(), QStringLiteral("TRUNCATE TABLE %1").arg(QLatin1String(t)));
    Oturum::calistir(yonetici(), QStringLiteral("SET SESSION FOREIGN_KEY_CHECKS = 1"));
}

void hesapHaklariniYenile()
{
    vthesap::programHesabiKur(yonetici(), qEnvironmentVariable("KVZ_TEST_DB_KLASORU"),
                              qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT"));
}

QString sunucudakiHex(QSqlDatabase db, const QString &tablo, const QString &sutun, qlonglong id)
{
    // Table and column names come from the test itself, never from data.
    const Kayitkumesi k = Oturum::sec(db, QStringLiteral("SELECT HEX(%1) AS h FROM %2 WHERE id = ?").arg(sutun, tablo), {id});
    // No row gives an empty string.
    return k.bos() ? QString() : k.metin(0, QStringLiteral("h"));
}


void baglantiyiKopar(QSqlDatabase db)
{
    QSqlQuery kim(db);
    if (!kim.exec(QStringLiteral("SELECT CONNECTION_ID()")) || !kim.next())
        qFatal("connection id: %s", qPrintable(kim.lastError().text()));
    const qlonglong no = kim.value(0).toLongLong();
    // Finishing the query releases its result before the connection is killed.
    kim.finish();
    QSqlQuery y(yonetici());
    // The id comes from the server, never from data.
    if (!y.exec(QStringLiteral("KILL CONNECTION %1").arg(no)))
        qFatal("KILL: %s", qPrintable(y.lastError().text()));
    // Polls the process list up to 200 times, 10 ms apart (about 2 s), until the killed id is
    // gone; otherwise it aborts.
    for (int i = 0; i < 200; ++i) {
        QSqlQuery var(yonetici());
        var.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"));
        var.addBindValue(no);
        if (var.exec() && var.next() && var.value(0).toInt() == 0)
            return;
        QThread::msleep(10);
    }
    qFatal("the server kept connection %lld", no);
}

void VtTesti::initTestCase()
{
    KVZ_VT_GEREKLI();
    vtAc();
}

void VtTesti::cleanupTestCase()
{
    Oturum::kapat();
}

// The folder is created first so KALVERA_HOME points at it before tables are emptied and hazirla
// runs.
void KlasorluVtTesti::init()
{
    m_klasor = std::make_unique<ProgramKlasoru>();
    tablolariBosalt();
    hazirla();
}

void KlasorluVtTesti::cleanup()
{
    // birak runs while the temporary folder still exists.
    birak();
    m_klasor.reset();
}

} // namespace kvz::test
