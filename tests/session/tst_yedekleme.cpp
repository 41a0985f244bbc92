// Backups of the private database (scripts/yedekle) and their restore
// (scripts/geriyukle), on database servers of the test's own, set up with the scripts'
// library the way scripts/test sets up its server, each on a free port: a backup taken
// while four copies of the program save records and archive documents comes back whole
// and consistent in a fresh folder, its history of changes with it; a backup that fails or is stopped half way leaves
// nothing that looks complete; a restore over the running database sets its data folder
// aside whole; a folder that is no prepared backup for this server is refused and the data
// stays as it was; a restore that fails half way puts the previous data back.

#include "archive/arsivislemleri.h"
#include "archive/calismaklasoru.h"
#include "session/ayarlar.h"
#include "session/oturum.h"
#include "session/vthesap.h"
#include "support/testortami.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <unistd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <utility>

using namespace kvz;

namespace {

const QString kaynakKlasoru = QStringLiteral(KVZ_KAYNAK_KLASORU);

qint64 simdi()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Sonuc {
    int kod = -1;
    QString cikti;
};

Sonuc sonuc(QProcess &p, int sure = 600000)
{
    if (!p.waitForFinished(sure)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// An environment with `degiskenler` (NAME=value) added, and `yolOnu` before PATH.
QProcessEnvironment ortam(const QStringList &degiskenler, const QString &yolOnu)
{
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    for (const QString &d : degiskenler)
        o.insert(d.section(u'=', 0, 0), d.section(u'=', 1));
    if (!yolOnu.isEmpty())
        o.insert(QStringLiteral("PATH"), yolOnu + u':' + o.value(QStringLiteral("PATH")));
    return o;
}

// A step of the scripts.
Sonuc kabuk(const QString &betik, const QStringList &degiskenler = {})
{
    const test::BetikSonucu b = test::betikCalistir(betik, degiskenler);
    return {b.kod, b.cikti};
}

using test::bosPort;

// A private database server of the test's own: its folder and port.
struct Sunucu {
    QString klasor;
    int port = 0;
    QString soket() const { return klasor + QStringLiteral("/mysql.sock"); }
    QStringList degiskenler() const
    {
        return {QStringLiteral("VT=") + klasor, QStringLiteral("PORT=%1").arg(port),
                QStringLiteral("BIN=") + QCoreApplication::applicationDirPath()};
    }
    // The whole set-up of scripts/test: server, databases, and the program's account
    // written into the program folder "deneme" of the server's folder.
    Sonuc kur() const
    {
        return kabuk(QStringLiteral("kvz_vt_baslat \"$VT\" \"$PORT\"; kvz_vt_hazirla \"$VT\" \"$PORT\" \"$BIN/kalvera-vthesap\"; "
                                    "kvz_program_klasoru \"$VT/deneme\"; "
                                    "kvz_vt_hesap \"$VT\" \"$PORT\" \"$VT/deneme\" \"$BIN/kalvera-vthesap\"; kvz_vt_kurulum_bitti"),
                     degiskenler());
    }
    void durdur() const
    {
        if (!klasor.isEmpty() && QFile::exists(klasor))
            kabuk(QStringLiteral("kvz_vt_durdur_bekle \"$VT\""), degiskenler());
    }
    bool calisiyor() const { return kabuk(QStringLiteral("kvz_vt_calisiyor \"$VT/mysql.sock\""), degiskenler()).kod == 0; }
    QString pid() const { return QString::fromLatin1(test::dosyaOku(klasor + QStringLiteral("/mariadbd.pid"))).trimmed(); }
    // Pids of the processes of a server on this folder's data, running or still starting.
    QStringList surecler() const
    {
        const QByteArray veri = "--datadir=" + QFile::encodeName(klasor) + "/data";
        QStringList l;
        for (const QString &p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!p.front().isDigit() || test::dosyaOku(QStringLiteral("/proc/%1/comm").arg(p)).trimmed() != "mariadbd")
                continue;
            if (test::dosyaOku(QStringLiteral("/proc/%1/cmdline").arg(p)).split('\0').contains(veri))
                l << p;
        }
        return l;
    }
    // The entries of the folder that hold data: "data" and any folder set aside beside it.
    QStringList veriKlasorleri() const
    {
        return QDir(klasor).entryList({QStringLiteral("data*")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                      QDir::Name);
    }
};

// scripts/<ad> with `argumanlar`, for the database of `vt`.
Sonuc betik(const QString &ad, const QStringList &argumanlar, const Sunucu &vt, const QString &yolOnu = {})
{
    QProcess p;
    p.setProcessEnvironment(ortam({QStringLiteral("KVZ_DB_DIR=") + vt.klasor, QStringLiteral("KVZ_DB_PORT=%1").arg(vt.port)},
                                  yolOnu));
    p.start(kaynakKlasoru + QStringLiteral("/scripts/") + ad, argumanlar);
    return sonuc(p);
}

// Rows of an administrator's query through the server's socket, each row its columns
// joined with '|'; "HATA: ..." when the server cannot be reached or refuses.
QStringList yoneticiSec(const Sunucu &s, const QString &sql, const QVariantList &degerler = {})
{
    const QString ad = QStringLiteral("yedek-yonetici");
    QStringList satirlar;
    try {
        QSqlDatabase db = vthesap::yoneticiBaglan(s.soket(), ad);
        const Kayitkumesi k = Oturum::sec(db, sql, degerler);
        for (int i = 0; i < k.satirSayisi(); ++i) {
            QStringList alanlar;
            for (const QString &sutun : k.sutunlar())
                alanlar << k.metin(i, sutun);
            satirlar << alanlar.join(u'|');
        }
    } catch (const VeritabaniHatasi &h) {
        satirlar = {QStringLiteral("HATA: ") + QString::fromStdString(h.what())};
    }
    QSqlDatabase::removeDatabase(ad);
    return satirlar;
}

// What the register and the archive hold, as the administrator reads it.
QStringList icerik(const Sunucu &s)
{
    return yoneticiSec(s, QStringLiteral("SELECT CONCAT_WS('/', id, kayitno, evrakno, cikis, durum) FROM pdxevrak.gevrak ORDER BY id"))
        + yoneticiSec(s, QStringLiteral("SELECT CONCAT_WS('/', id, gid, evrakno, durum) FROM pdxevrak.gevrak2 ORDER BY id"))
        + yoneticiSec(s, QStringLiteral("SELECT CONCAT_WS('/', id, did, ack, SHA2(data, 256)) FROM belgedata.data ORDER BY id"));
}

void yaz(const QString &yol, const QByteArray &icerik, bool calisir = false)
{
    QFile f(yol);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(yol));
    f.write(icerik);
    f.close();
    if (calisir)
        QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
}

// A stand-in for program `ad` in folder `klasor`: the branches `durumlar` of a shell
// `case "$*"` over its arguments come first (in them "$gercek" is the real program);
// every other call, and a branch that does not end the stand-in, goes on to the real
// program.
void araProgram(const QString &klasor, const QString &ad, const QString &durumlar)
{
    QDir().mkpath(klasor);
    yaz(klasor + u'/' + ad,
        QStringLiteral("#!/bin/sh\ngercek='%1'\ncase \"$*\" in\n%2\nesac\nexec \"$gercek\" \"$@\"\n")
            .arg(QStandardPaths::findExecutable(ad), durumlar)
            .toUtf8(),
        true);
}

// A stand-in for mariadb-backup in folder `klasor`: `adim` is the shell code run for a
// call whose arguments match `desen`; other calls go to the real program.
QString sahteYedekProgrami(const QString &klasor, const QString &desen, const QString &adim)
{
    araProgram(klasor, QStringLiteral("mariadb-backup"),
               QStringLiteral("  %1)\n"
                              "hedef=\nfor a in \"$@\"; do case \"$a\" in --target-dir=*) hedef=\"${a#--target-dir=}\";; "
                              "--datadir=*) veri=\"${a#--datadir=}\";; esac; done\n"
                              "%2\n  ;;")
                   .arg(desen, adim));
    return klasor;
}

// A stand-in for program `ad` in folder `klasor` that holds the script at one step: its
// first call whose arguments match `desen` (and for which the shell condition `kosul`
// holds, when given) waits a second (the script is well inside the step), writes its pid into
// `klasor/durak`, waits another second and goes on as the real program (under the same
// pid); other calls go straight to the real program.
QString durakliProgram(const QString &klasor, const QString &ad, const QString &desen,
                       const QString &kosul = {})
{
    QDir().mkpath(klasor);
    const QString gercek = QStandardPaths::findExecutable(
        ad, qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts) << QStringLiteral("/usr/sbin"));
    const QString durak = klasor + QStringLiteral("/durak");
    yaz(klasor + u'/' + ad,
        QStringLiteral("#!/bin/sh\n"
                       "if [ ! -e \"%1\" ] && %4; then\n  case \"$*\" in\n  %2)\n"
                       "    sleep 1; echo $$ >\"%1.yeni\"; mv \"%1.yeni\" \"%1\"; sleep 1 ;;\n  esac\nfi\n"
                       "exec \"%3\" \"$@\"\n")
            .arg(durak, desen, gercek, kosul.isEmpty() ? QStringLiteral("true") : kosul)
            .toUtf8(),
        true);
    return klasor;
}

// Starts scripts/<ad> for the database of `vt` with the stand-ins of `yolOnu` first on
// PATH, waits until a stand-in of durakliProgram holds it, and stops it there: Ctrl+C
// (SIGINT to its whole process group, as a terminal sends it) or SIGTERM to the script
// alone. Gives what the script printed, and the pid of the stand-in in `durak`. The
// script runs under umask 022, as from a user's terminal: only its own steps narrow it.
Sonuc durdurulanBetik(const QString &ad, const QStringList &argumanlar, const Sunucu &vt, const QString &yolOnu,
                      bool ctrlC, pid_t &durak)
{
    QProcess p;
    p.setProcessEnvironment(ortam({QStringLiteral("KVZ_DB_DIR=") + vt.klasor, QStringLiteral("KVZ_DB_PORT=%1").arg(vt.port)},
                                  yolOnu));
    p.setChildProcessModifier([] {
        ::setsid();
        ::umask(022);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
    });
    p.start(kaynakKlasoru + QStringLiteral("/scripts/") + ad, argumanlar);
    const QString dosya = yolOnu + QStringLiteral("/durak");
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(dosya) && t.elapsed() < 180000 && !p.waitForFinished(50)) {
    }
    durak = test::dosyaOku(dosya).trimmed().toInt();
    if (durak > 0 && p.state() == QProcess::Running)
        ::kill(ctrlC ? -pid_t(p.processId()) : pid_t(p.processId()), ctrlC ? SIGINT : SIGTERM);
    return sonuc(p);
}

// Names and sizes of every file under a folder.
QStringList dosyaListesi(const QString &klasor)
{
    QStringList l;
    QDirIterator i(klasor, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (i.hasNext()) {
        i.next();
        l << QStringLiteral("%1 %2").arg(QDir(klasor).relativeFilePath(i.filePath())).arg(i.fileInfo().size());
    }
    l.sort();
    return l;
}

constexpr auto klasorKipi = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr auto dosyaKipi = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// One step of a program copy, as its log names it.
struct Adim {
    QString tur;
    qint64 bas = 0, bit = 0;
    QStringList alanlar; // id, then the step's own fields
};

QList<Adim> adimlariOku(const QString &gunluk)
{
    QList<Adim> l;
    const QList<QByteArray> satirlar = test::dosyaOku(gunluk).split('\n');
    for (const QByteArray &s : satirlar) {
        const QStringList a = QString::fromUtf8(s).split(u' ', Qt::SkipEmptyParts);
        if (a.size() < 4)
            continue;
        l << Adim{a[0], a[1].toLongLong(), a[2].toLongLong(), a.mid(3)};
    }
    return l;
}

// The rows a copy's first `n` steps leave, in the form of kayitlar() below.
QStringList beklenenKayitlar(const QList<Adim> &adimlar, qsizetype n)
{
    struct Gelen { QString evrakno; };
    struct Cikis { QString gid, evrakno, durum; };
    std::map<qlonglong, Gelen> gelenler;
    std::map<qlonglong, Cikis> cikislar;
    std::map<qlonglong, QString> belgeler;
    for (qsizetype i = 0; i < n; ++i) {
        const Adim &a = adimlar[i];
        const qlonglong id = a.alanlar[0].toLongLong();
        if (a.tur == u"gelen")
            gelenler[id] = {a.alanlar[1]};
        else if (a.tur == u"cikis")
            cikislar[id] = {a.alanlar[1], a.alanlar[2], QStringLiteral("0")};
        else if (a.tur == u"iptal")
            cikislar[id].durum = QStringLiteral("1");
        else if (a.tur == u"kullanim")
            cikislar[id].durum = QStringLiteral("0");
        else if (a.tur == u"belge")
            belgeler[id] = a.alanlar[1];
    }
    QStringList l;
    for (const auto &[id, g] : gelenler) {
        bool cikisVar = false;
        for (const auto &[cid, c] : cikislar)
            cikisVar = cikisVar || (c.gid.toLongLong() == id && c.durum == u"0");
        l << QStringLiteral("g/%1/%2/%3/0").arg(id).arg(g.evrakno, cikisVar ? QStringLiteral("1") : QStringLiteral("0"));
    }
    for (const auto &[id, c] : cikislar)
        l << QStringLiteral("c/%1/%2/%3/%4").arg(id).arg(c.gid, c.evrakno, c.durum);
    for (const auto &[id, did] : belgeler)
        l << QStringLiteral("b/%1/%2").arg(id).arg(did);
    l.sort();
    return l;
}

// The history rows ("action/table/row") a copy's first `n` steps leave.
QStringList beklenenGecmis(const QList<Adim> &adimlar, qsizetype n)
{
    QStringList l;
    for (qsizetype k = 0; k < n; ++k) {
        const Adim &a = adimlar[k];
        l << QStringLiteral("%1/%2/%3")
                 .arg(a.tur == u"iptal"      ? QStringLiteral("İptal")
                      : a.tur == u"kullanim" ? QStringLiteral("Kullanıma Alma")
                                             : QStringLiteral("Ekleme"),
                      a.tur == u"gelen"   ? QStringLiteral("gevrak")
                      : a.tur == u"belge" ? QStringLiteral("data")
                                          : QStringLiteral("gevrak2"),
                      a.alanlar[0]);
    }
    return l;
}

// The rows of program copy `no` in a server, in the form of beklenenKayitlar.
QStringList kayitlar(const Sunucu &s, int no)
{
    const QString per = QStringLiteral("İstemci %1").arg(no);
    QStringList l = yoneticiSec(s, QStringLiteral("SELECT CONCAT_WS('/', 'g', id, evrakno, cikis, durum) FROM pdxevrak.gevrak WHERE per = ?"), {per})
        + yoneticiSec(s, QStringLiteral("SELECT CONCAT_WS('/', 'c', id, gid, evrakno, durum) FROM pdxevrak.gevrak2 WHERE per = ?"), {per})
        + yoneticiSec(s, QStringLiteral("SELECT CONCAT_WS('/', 'b', id, did) FROM belgedata.data WHERE ack LIKE ?"),
                      {QStringLiteral("İstemci %1 belge %").arg(no)});
    l.sort();
    return l;
}

} // namespace

class TstYedekleme : public QObject {
    Q_OBJECT
    QTemporaryDir m_dizin;
    Sunucu m_kaynak;
    QString m_hazirYedek, m_hazirlanmamisYedek;
    QList<Sunucu> m_baslatilanlar; // every other server the tests started, stopped at the end

    QString yol(const QString &ad) const { return m_dizin.filePath(ad); }

    // A backup of the source server by scripts/yedekle, taken once.
    QString hazirYedek()
    {
        if (m_hazirYedek.isEmpty()) {
            const Sonuc s = betik(QStringLiteral("yedekle"), {yol(QStringLiteral("hazir"))}, m_kaynak);
            if (s.kod != 0)
                qWarning("%s", qPrintable(s.cikti));
            const QStringList l = QDir(yol(QStringLiteral("hazir"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            m_hazirYedek = l.size() == 1 ? yol(QStringLiteral("hazir/")) + l.first() : QString();
        }
        return m_hazirYedek;
    }
    // A backup of the source server as mariadb-backup copies it, before --prepare.
    QString hazirlanmamisYedek()
    {
        if (m_hazirlanmamisYedek.isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("mariadb-backup"),
                    {QStringLiteral("--no-defaults"), QStringLiteral("--backup"), QStringLiteral("--user=") + test::yoneticiAdi(),
                     QStringLiteral("--socket=") + m_kaynak.soket(), QStringLiteral("--target-dir=") + yol(QStringLiteral("hazirlanmamis"))});
            const Sonuc s = sonuc(p);
            if (s.kod == 0)
                m_hazirlanmamisYedek = yol(QStringLiteral("hazirlanmamis"));
            else
                qWarning("%s", qPrintable(s.cikti));
        }
        return m_hazirlanmamisYedek;
    }
    Sunucu yeniSunucu(const QString &ad)
    {
        m_baslatilanlar << Sunucu{yol(ad), bosPort()};
        return m_baslatilanlar.last();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dizin.isValid());
        // The servers' temporary tables go to a folder of the test's own (TMPDIR): in a
        // /tmp shared with servers of other process namespaces their names could meet.
        QVERIFY(QDir().mkpath(yol(QStringLiteral("gecici"))));
        qputenv("TMPDIR", yol(QStringLiteral("gecici")).toLocal8Bit());
        m_kaynak = {yol(QStringLiteral("kaynak")), bosPort()};
        const Sonuc s = m_kaynak.kur();
        QVERIFY2(s.kod == 0, qPrintable(s.cikti));
        const QStringList l = yoneticiSec(
            m_kaynak, QStringLiteral("INSERT INTO pdxevrak.gevrak (kayitno, evrakno, per) VALUES (1, 'Ö-1', 'Ayşe'), (2, 'Ö-2', 'Ayşe')"));
        QVERIFY2(l.isEmpty(), qPrintable(l.join(u'\n')));
    }
    void cleanupTestCase()
    {
        for (const Sunucu &s : std::as_const(m_baslatilanlar))
            s.durdur();
        m_kaynak.durdur();
    }

    // Four copies of the program save records, exits, status changes and archived
    // documents while the backup runs. Restored into a fresh folder, every step that had
    // returned before the backup began is there, and each copy's rows are exactly those
    // of a whole number of its steps (nothing half saved, nothing from after the backup);
    // the exit flag follows the exits in use; every document opens with the program's
    // own code and its pages are the ones saved; the history of changes holds exactly the
    // restored steps; the backup itself stays usable.
    void yedekCalisirkenKayitlar()
    {
        const int kopyaSayisi = 4;
        const QString dur = yol(QStringLiteral("dur"));
        QList<QProcess *> kopyalar;
        const auto bitir = qScopeGuard([&] {
            yaz(dur, {});
            for (QProcess *p : kopyalar) {
                if (!p->waitForFinished(60000))
                    p->kill();
                p->waitForFinished();
                delete p;
            }
        });
        for (int no = 1; no <= kopyaSayisi; ++no) {
            const QString klasor = yol(QStringLiteral("kopya%1").arg(no));
            QVERIFY(QDir().mkpath(klasor));
            for (const char *ad : {"baglanti.kvz", "mysqlip.kvz"})
                QVERIFY(QFile::copy(m_kaynak.klasor + QStringLiteral("/deneme/") + QLatin1String(ad),
                                    klasor + u'/' + QLatin1String(ad)));
            auto *p = new QProcess;
            kopyalar << p;
            p->setProcessEnvironment(ortam({QStringLiteral("KALVERA_HOME=") + klasor}, {}));
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/yedek_istemcisi"),
                     {QString::number(no), klasor + QStringLiteral("/gunluk"), dur});
            QVERIFY(p->waitForStarted());
        }
        // Every copy is at work before the backup begins.
        QElapsedTimer sure;
        sure.start();
        for (int no = 1; no <= kopyaSayisi; ++no) {
            const QString gunluk = yol(QStringLiteral("kopya%1/gunluk").arg(no));
            while (adimlariOku(gunluk).size() < 12 && sure.elapsed() < 180000)
                if (kopyalar[no - 1]->waitForFinished(50))
                    break;
            QVERIFY2(adimlariOku(gunluk).size() >= 12, qPrintable(QString::fromUtf8(test::dosyaOku(gunluk))));
        }

        const qint64 basladi = simdi();
        const Sonuc y = betik(QStringLiteral("yedekle"), {yol(QStringLiteral("yedekler"))}, m_kaynak);
        const qint64 bitti = simdi();
        QThread::msleep(300);
        yaz(dur, {});
        for (QProcess *p : std::as_const(kopyalar)) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        QVERIFY2(y.kod == 0, qPrintable(y.cikti));
        for (const char *s : {"Yedek hazır: ", "Boyut: ", "Süre: "})
            QVERIFY2(y.cikti.contains(QString::fromUtf8(s)), qPrintable(y.cikti));

        // One dated folder, closed to other users; nothing else beside it.
        const QStringList yedekler = QDir(yol(QStringLiteral("yedekler"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(yedekler.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$")).match(yedekler[0]).hasMatch(),
                 qPrintable(yedekler[0]));
        const QString yedek = yol(QStringLiteral("yedekler/")) + yedekler[0];
        QVERIFY2(y.cikti.contains(QStringLiteral("Yedek hazır: ") + yedek), qPrintable(y.cikti));
        QCOMPARE(QFile::permissions(yol(QStringLiteral("yedekler"))), klasorKipi);
        QCOMPARE(QFile::permissions(yedek), klasorKipi);
        QCOMPARE(QFile::permissions(yedek + QStringLiteral("/ibdata1")), dosyaKipi);
        const QStringList yedektekiler = dosyaListesi(yedek);

        // Restored into a fresh folder, with a server of its own.
        const Sunucu hedef = yeniSunucu(QStringLiteral("yeni/vt"));
        const Sonuc g = betik(QStringLiteral("geriyukle"), {yedek}, hedef);
        QVERIFY2(g.kod == 0, qPrintable(g.cikti));
        QVERIFY2(g.cikti.contains(QStringLiteral("Geri yükleme tamamlandı")), qPrintable(g.cikti));
        QVERIFY(hedef.calisiyor());
        QCOMPARE(QFile::permissions(hedef.klasor), klasorKipi);
        QCOMPARE(QFile::permissions(hedef.klasor + QStringLiteral("/data")), klasorKipi);
        QCOMPARE(QFile::permissions(hedef.klasor + QStringLiteral("/data/ibdata1")), dosyaKipi);
        QCOMPARE(yoneticiSec(hedef, QStringLiteral("SELECT @@port")), QStringList{QString::number(hedef.port)});
        // The backup was copied, not moved: it is whole and can be restored again.
        QCOMPARE(dosyaListesi(yedek), yedektekiler);
        const Sonuc d = kabuk(QStringLiteral("kvz_yedek_denetle \"$Y\""), {QStringLiteral("Y=") + yedek});
        QVERIFY2(d.kod == 0, qPrintable(d.cikti));

        // Each copy's rows are those of its first n steps, n at least the steps that had
        // returned before the backup began, and no step begun after it ended. Its history
        // holds one row for each of those n steps, in their order, under the copy's user,
        // and none for a step the backup does not hold. (An exit cancelled and put back
        // into use leaves the rows as they were before: the history tells which it is.)
        for (int no = 1; no <= kopyaSayisi; ++no) {
            const QList<Adim> adimlar = adimlariOku(yol(QStringLiteral("kopya%1/gunluk").arg(no)));
            qsizetype once = 0;
            while (once < adimlar.size() && adimlar[once].bit < basladi)
                ++once;
            const QStringList geriYuklenen = kayitlar(hedef, no);
            const QStringList gecmis =
                yoneticiSec(hedef,
                            QStringLiteral("SELECT CONCAT_WS('/', eylem, tablo, satir, id) FROM pdxevrak.islem_gecmisi "
                                           "WHERE kullanici = ? ORDER BY id"),
                            {QStringLiteral("İstemci %1").arg(no)});
            QStringList gecmisAdimlari;
            for (const QString &g : gecmis)
                gecmisAdimlari << g.section(u'/', 0, 2);
            qsizetype n = -1, ayniKayitlar = -1;
            for (qsizetype k = 0; k <= adimlar.size() && n < 0; ++k) {
                if (beklenenKayitlar(adimlar, k) != geriYuklenen)
                    continue;
                ayniKayitlar = k;
                if (beklenenGecmis(adimlar, k) == gecmisAdimlari)
                    n = k;
            }
            QVERIFY2(ayniKayitlar >= 0, qPrintable(QStringLiteral("kopya %1: %2").arg(no).arg(geriYuklenen.join(u' '))));
            if (n < 0) {
                const QStringList beklenen = beklenenGecmis(adimlar, ayniKayitlar);
                QStringList fark;
                for (qsizetype k = 0; k < qMax(gecmis.size(), beklenen.size()); ++k)
                    if (gecmisAdimlari.value(k) != beklenen.value(k))
                        fark << QStringLiteral("%1: %2 <> %3").arg(k).arg(gecmis.value(k), beklenen.value(k));
                QFAIL(qPrintable(QStringLiteral("kopya %1 geçmişi, %2 adım:\n").arg(no).arg(ayniKayitlar) + fark.mid(0, 6).join(u'\n')));
            }
            QVERIFY2(n >= once, qPrintable(QStringLiteral("kopya %1: %2 adım, yedekten önce biten %3").arg(no).arg(n).arg(once)));
            QVERIFY(n == 0 || adimlar[n - 1].bas < bitti);
            qInfo("kopya %d: %lld adım geri yüklendi; yedekten önce biten %lld, toplam %lld", no, qlonglong(n),
                  qlonglong(once), qlonglong(adimlar.size()));
        }
        // The history names this workstation, and the size and digest it recorded for each
        // document are those of the document restored.
        QCOMPARE(yoneticiSec(hedef, QStringLiteral("SELECT COUNT(*) FROM pdxevrak.islem_gecmisi WHERE kullanici LIKE "
                                                   "'İstemci %' AND istasyon <> ?"),
                             {Oturum::istasyon()}),
                 QStringList{QStringLiteral("0")});
        const QString belgeSayisi = yoneticiSec(hedef, QStringLiteral("SELECT COUNT(*) FROM belgedata.data")).value(0);
        QCOMPARE(yoneticiSec(hedef, QStringLiteral("SELECT COUNT(*), SUM(JSON_VALUE(h.alanlar, '$.sha256[1]') = SHA2(d.data, 256) "
                                                   "AND JSON_VALUE(h.alanlar, '$.boyut[1]') = LENGTH(d.data)) "
                                                   "FROM belgedata.data d JOIN pdxevrak.islem_gecmisi h "
                                                   "ON h.tablo = 'data' AND h.satir = d.id AND h.eylem = 'Ekleme'")),
                 QStringList{belgeSayisi + u'|' + belgeSayisi});
        // Nothing but the copies' rows and the two of the set-up.
        QCOMPARE(yoneticiSec(hedef, QStringLiteral("SELECT COUNT(*) FROM pdxevrak.gevrak WHERE per NOT LIKE 'İstemci %'")),
                 QStringList{QStringLiteral("2")});
        // The exit flag is '1' exactly while the incoming record has an exit in use, and
        // no register number was given twice.
        QCOMPARE(yoneticiSec(hedef, QStringLiteral("SELECT COUNT(*) FROM pdxevrak.gevrak g WHERE g.cikis <> IF(EXISTS("
                                                   "SELECT 1 FROM pdxevrak.gevrak2 c WHERE c.gid = g.id AND c.durum = '0'), '1', '0')")),
                 QStringList{QStringLiteral("0")});
        for (const char *t : {"gevrak", "gevrak2"})
            QCOMPARE(yoneticiSec(hedef, QStringLiteral("SELECT COUNT(kayitno) - COUNT(DISTINCT kayitno) FROM pdxevrak.%1").arg(QLatin1String(t))),
                     QStringList{QStringLiteral("0")});

        // Every document opens through the program's account of the restored server,
        // with the program's own code, and holds the pages saved.
        std::map<qlonglong, QStringList> ozetler;
        for (int no = 1; no <= kopyaSayisi; ++no)
            for (const Adim &a : adimlariOku(yol(QStringLiteral("kopya%1/gunluk").arg(no))))
                if (a.tur == u"belge")
                    ozetler[a.alanlar[0].toLongLong()] = a.alanlar.mid(3, 2);
        const QStringList belgeler = yoneticiSec(hedef, QStringLiteral("SELECT id FROM belgedata.data ORDER BY id"));
        QVERIFY(belgeler.size() >= kopyaSayisi * 3);
        test::ProgramKlasoru okuyucu;
        QFile::remove(okuyucu.dosya(QString::fromLatin1(baglantiAyarDosyasi)));
        QVERIFY(QFile::copy(m_kaynak.klasor + QStringLiteral("/deneme/baglanti.kvz"), okuyucu.dosya(QString::fromLatin1(baglantiAyarDosyasi))));
        BaglantiAyarlari ayar = baglantiAyarlariniOku();
        ayar.sunucu = QStringLiteral("127.0.0.1");
        ayar.port = hedef.port;
        Oturum::ac(ayar);
        const auto kapat = qScopeGuard([] { Oturum::kapat(); });
        for (const QString &id : belgeler) {
            QStringList sayfalar;
            try {
                sayfalar = ArsivIsi::simdiCalistir(arsivislem::belgeAc(id.toLongLong())).toStringList();
            } catch (const std::exception &h) {
                QFAIL(qPrintable(QStringLiteral("belge %1: %2").arg(id, QString::fromStdString(h.what()))));
            }
            QStringList bulunan;
            for (const QString &s : sayfalar)
                bulunan << QString::fromLatin1(
                    QCryptographicHash::hash(test::dosyaOku(QDir(ddataKlasoru()).filePath(s)), QCryptographicHash::Sha256).toHex());
            QCOMPARE(sayfalar, (QStringList{QStringLiteral("1.pc"), QStringLiteral("2.pc")}));
            QCOMPARE(bulunan, ozetler[id.toLongLong()]);
        }
    }

    // A restore over the running database: the register comes back as it was at the
    // backup, on the same port, and the data folder of the moment is set aside whole
    // (never deleted) where the script says.
    void calisanVeritabaninaGeriYukleme()
    {
        const QStringList yedektekiler = icerik(m_kaynak);
        const Sonuc y = betik(QStringLiteral("yedekle"), {yol(QStringLiteral("üstüne 'günlük' yedek"))}, m_kaynak);
        QVERIFY2(y.kod == 0, qPrintable(y.cikti));
        const QString yedek = y.cikti.section(QStringLiteral("Yedek hazır: "), 1).section(u'\n', 0, 0);
        QVERIFY2(QFileInfo(yedek).isDir(), qPrintable(y.cikti));
        // The command it prints, pasted into a shell, names that folder.
        QProcess kabukta;
        kabukta.start(QStringLiteral("bash"),
                      {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' ") +
                                                 y.cikti.section(QStringLiteral("Geri yüklemek için: "), 1).section(u'\n', 0, 0)});
        QVERIFY(kabukta.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(kabukta.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("scripts/geriyukle"), yedek}));
        QVERIFY(yoneticiSec(m_kaynak, QStringLiteral("INSERT INTO pdxevrak.gevrak (kayitno, evrakno) VALUES (99, 'Sonra')")).isEmpty());
        QVERIFY(icerik(m_kaynak) != yedektekiler);
        // A mark in the data folder of the moment, to find it again.
        yaz(m_kaynak.klasor + QStringLiteral("/data/isaret"), "simdiki");

        const Sonuc g = betik(QStringLiteral("geriyukle"), {yedek}, m_kaynak);
        QVERIFY2(g.kod == 0, qPrintable(g.cikti));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Şimdiki veri klasörü kenara alındı \\(silinmedi\\): (\\S+)")).match(g.cikti);
        QVERIFY2(m.hasMatch(), qPrintable(g.cikti));
        const QString kenar = m.captured(1);
        QVERIFY2(g.cikti.contains(QStringLiteral("Önceki veri klasörü silinmedi: ") + kenar), qPrintable(g.cikti));
        QCOMPARE(QFileInfo(kenar).dir().path(), m_kaynak.klasor);
        QCOMPARE(test::dosyaOku(kenar + QStringLiteral("/isaret")), QByteArray("simdiki"));
        QVERIFY(QFile::exists(kenar + QStringLiteral("/pdxevrak/gevrak.ibd")));
        QCOMPARE(QFile::permissions(kenar), klasorKipi);
        QVERIFY(!QFile::exists(m_kaynak.klasor + QStringLiteral("/data/isaret")));
        QCOMPARE(icerik(m_kaynak), yedektekiler);
        QCOMPARE(yoneticiSec(m_kaynak, QStringLiteral("SELECT @@port")), QStringList{QString::number(m_kaynak.port)});
        QVERIFY(QDir(kenar).removeRecursively());
    }

    // A backup that fails, or is stopped, half way: the script says so, the half copy is
    // removed (nothing under a dated name, nothing under the passing name), the report
    // of mariadb-backup stays for a failure, and no process of it is left running.
    void yarimKalanYedek_data()
    {
        QTest::addColumn<QString>("desen");
        QTest::addColumn<QString>("adim");
        QTest::addColumn<bool>("durdur");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("kopyalama") << QStringLiteral("*--backup*")
                                   << QStringLiteral("mkdir -p \"$hedef/pdxevrak\"; echo yarim >\"$hedef/ibdata1\"; "
                                                     "echo 'kopyalama hatası' >&2; exit 1")
                                   << false << QStringLiteral("mariadb-backup dosyaları kopyalayamadı");
        QTest::newRow("hazirlama") << QStringLiteral("*--prepare*") << QStringLiteral("echo 'hazırlama hatası' >&2; exit 1")
                                   << false << QStringLiteral("mariadb-backup yedeği hazırlayamadı");
        QTest::newRow("durduruldu") << QStringLiteral("*--backup*")
                                    << QStringLiteral("mkdir -p \"$hedef\"; echo $$ >\"$hedef/../pid\"; exec sleep 600") << true
                                    << QString();
    }
    void yarimKalanYedek()
    {
        QFETCH(QString, desen);
        QFETCH(QString, adim);
        QFETCH(bool, durdur);
        QFETCH(QString, mesaj);
        const QString ad = QString::fromLatin1(QTest::currentDataTag());
        const QString sahte = sahteYedekProgrami(yol(QStringLiteral("sahte-") + ad), desen, adim);
        const QString hedef = yol(QStringLiteral("yarim-") + ad);
        QProcess p;
        p.setProcessEnvironment(ortam({QStringLiteral("KVZ_DB_DIR=") + m_kaynak.klasor,
                                       QStringLiteral("KVZ_DB_PORT=%1").arg(m_kaynak.port)},
                                      sahte));
        p.start(kaynakKlasoru + QStringLiteral("/scripts/yedekle"), {hedef});
        if (durdur) {
            QElapsedTimer t;
            t.start();
            while (!QFile::exists(hedef + QStringLiteral("/pid")) && t.elapsed() < 120000)
                QThread::msleep(50);
            QVERIFY(QFile::exists(hedef + QStringLiteral("/pid")));
            QVERIFY(!QDir(hedef).entryList({QStringLiteral("*.yarim")}, QDir::Dirs).isEmpty());
            p.terminate();
        }
        const Sonuc s = sonuc(p);
        QVERIFY2(s.kod != 0, qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("Yedek alınamadı; yarım kalan kopya silindi")), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(mesaj), qPrintable(s.cikti));
        QCOMPARE(QDir(hedef).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(hedef).entryList({QStringLiteral("*.log")}, QDir::Files).size(), 1);
        if (durdur) {
            const pid_t pid = test::dosyaOku(hedef + QStringLiteral("/pid")).trimmed().toInt();
            QVERIFY(pid > 0);
            const auto kalirsa = qScopeGuard([pid] { ::kill(pid, SIGKILL); });
            QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 10000);
        }
        QVERIFY(m_kaynak.calisiyor());
    }

    // A backup stopped at a step of its own, with SIGTERM or Ctrl+C. While the server
    // started for it (not running before) comes up, or at the moment the shell launches
    // it (the launching shell, under umask 077, is held while it reads the user's name):
    // the script says that it stops that server again, and no process of it stays. While
    // the prepared copy is checked: the script says that the backup failed and removed
    // its copy. Once the copy is in place under its dated name:
    // the backup is whole, and the script finishes and says so, never that it failed.
    void durdurulanYedek_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("desen");
        QTest::addColumn<QString>("kosul");
        QTest::addColumn<bool>("kapali");
        QTest::addColumn<bool>("ctrlC");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<QString>("mesaj");
        const QString durduruluyor = QStringLiteral("sunucusu durduruluyor");
        QTest::newRow("sunucu baslarken") << QStringLiteral("mariadbd") << QStringLiteral("*--datadir=*") << QString() << true
                                          << false << false << durduruluyor;
        QTest::newRow("sunucu baslarken ctrl+c") << QStringLiteral("mariadbd") << QStringLiteral("*--datadir=*") << QString()
                                                 << true << true << false << durduruluyor;
        QTest::newRow("sunucu baslatilirken ctrl+c") << QStringLiteral("id") << QStringLiteral("-un")
                                                     << QStringLiteral("[ \"$(umask)\" = 0077 ]") << true << true << false
                                                     << durduruluyor;
        QTest::newRow("denetlenirken") << QStringLiteral("find") << QStringLiteral("*-readable*") << QString() << false << false
                                       << false << QStringLiteral("Yedek alınamadı; yarım kalan kopya silindi");
        QTest::newRow("yerine konduktan sonra") << QStringLiteral("du") << QStringLiteral("*_[0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
                                                << QString() << false << true << true << QStringLiteral("Yedek hazır: ");
    }
    void durdurulanYedek()
    {
        QFETCH(QString, program);
        QFETCH(QString, desen);
        QFETCH(QString, kosul);
        QFETCH(bool, kapali);
        QFETCH(bool, ctrlC);
        QFETCH(bool, tamam);
        QFETCH(QString, mesaj);
        const QString ad = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString hedef = yol(QStringLiteral("durdurulan-") + ad);
        const QString pid = m_kaynak.pid();
        const auto yenidenKur = qScopeGuard([&] {
            if (kapali)
                m_kaynak.kur();
        });
        if (kapali) {
            m_kaynak.durdur();
            QVERIFY(!m_kaynak.calisiyor());
        }
        pid_t durak = 0;
        const Sonuc s = durdurulanBetik(QStringLiteral("yedekle"), {hedef}, m_kaynak,
                                        durakliProgram(yol(QStringLiteral("durak-yedek-") + ad), program, desen, kosul), ctrlC,
                                        durak);
        QVERIFY2(durak > 0, qPrintable(s.cikti));
        const auto kalirsa = qScopeGuard([durak] { ::kill(durak, SIGKILL); });
        QVERIFY2(s.cikti.contains(mesaj), qPrintable(s.cikti));
        QTRY_VERIFY_WITH_TIMEOUT(::kill(durak, 0) != 0, 60000);
        const QStringList klasorler = QDir(hedef).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (tamam) {
            QVERIFY2(s.kod == 0, qPrintable(s.cikti));
            QVERIFY2(!s.cikti.contains(QStringLiteral("alınamadı")), qPrintable(s.cikti));
            QVERIFY2(s.cikti.contains(QRegularExpression(QStringLiteral("Boyut: \\d"))), qPrintable(s.cikti));
            QCOMPARE(klasorler.size(), 1);
            QVERIFY2(s.cikti.contains(QStringLiteral("Yedek hazır: ") + hedef + u'/' + klasorler[0]), qPrintable(s.cikti));
            const Sonuc d = kabuk(QStringLiteral("kvz_yedek_denetle \"$Y\""), {QStringLiteral("Y=") + hedef + u'/' + klasorler[0]});
            QVERIFY2(d.kod == 0, qPrintable(d.cikti));
            QCOMPARE(QDir(hedef).entryList(QDir::Files), QStringList());
        } else {
            QVERIFY2(s.kod != 0, qPrintable(s.cikti));
            QCOMPARE(klasorler, QStringList());
        }
        if (kapali) {
            QVERIFY(!m_kaynak.calisiyor());
            QTRY_COMPARE_WITH_TIMEOUT(m_kaynak.surecler(), QStringList(), 10000);
        } else {
            QVERIFY(m_kaynak.calisiyor());
            QCOMPARE(m_kaynak.pid(), pid);
        }
    }

    // A server that is not running is started for the backup and stopped again after it.
    void calismayanSunucununYedegi()
    {
        const QStringList once = icerik(m_kaynak);
        m_kaynak.durdur();
        QVERIFY(!m_kaynak.calisiyor());
        const Sonuc s = betik(QStringLiteral("yedekle"), {yol(QStringLiteral("kapaliyken"))}, m_kaynak);
        const bool calisiyordu = m_kaynak.calisiyor();
        const Sonuc k = m_kaynak.kur();
        QVERIFY2(k.kod == 0, qPrintable(k.cikti));
        QVERIFY2(s.kod == 0, qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("yeniden durduruldu")), qPrintable(s.cikti));
        QVERIFY(!calisiyordu);
        const QStringList l = QDir(yol(QStringLiteral("kapaliyken"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(l.size(), 1);
        const Sonuc d = kabuk(QStringLiteral("kvz_yedek_denetle \"$Y\""), {QStringLiteral("Y=") + yol(QStringLiteral("kapaliyken/")) + l[0]});
        QVERIFY2(d.kod == 0, qPrintable(d.cikti));
        QCOMPARE(icerik(m_kaynak), once);
    }

    // The server started for the backup does not stop again (its shutdown is ignored, and
    // the wait for its end is cut short): the backup is whole, and the script says that
    // the server may still run, never that it was stopped.
    void durmayanSunucununYedegi()
    {
        const QString sahte = yol(QStringLiteral("durmayan"));
        araProgram(sahte, QStringLiteral("mariadb-admin"), QStringLiteral("  *shutdown*) exit 0 ;;"));
        araProgram(sahte, QStringLiteral("seq"), QStringLiteral("  '1 600') exec \"$gercek\" 1 5 ;;"));
        m_kaynak.durdur();
        QVERIFY(!m_kaynak.calisiyor());
        const auto yenidenKur = qScopeGuard([this] {
            m_kaynak.durdur();
            m_kaynak.kur();
        });
        const Sonuc s = betik(QStringLiteral("yedekle"), {yol(QStringLiteral("durmayan-yedek"))}, m_kaynak, sahte);
        QVERIFY2(s.kod == 0, qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("Yedek hazır: ")), qPrintable(s.cikti));
        QVERIFY(m_kaynak.calisiyor());
        QVERIFY2(!s.cikti.contains(QStringLiteral("yeniden durduruldu")), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("sunucusu durdurulamadı")), qPrintable(s.cikti));
    }

    // A target the backup cannot go to is refused with its reason before anything is
    // made: a folder in the data folder (which the server would take for a database),
    // given as it is or through "..", a file, a folder under a file.
    void yedekReddi_data()
    {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("mesaj");
        const QString veri = m_kaynak.klasor + QStringLiteral("/data");
        const QString dosya = yol(QStringLiteral("hedef-dosya"));
        const QString icinde = QStringLiteral("veritabanının kendi klasörüne");
        QTest::newRow("veri klasorunde") << veri + QStringLiteral("/yedekler") << icinde;
        QTest::newRow("veri klasorunde, derin") << veri + QStringLiteral("/yedek ler/günlük") << icinde;
        QTest::newRow("veri klasorune ..") << veri + QStringLiteral("/mysql/../yedekler") << icinde;
        QTest::newRow("dosya") << dosya << QStringLiteral("Yedek klasörü oluşturulamadı");
        QTest::newRow("dosyanin altinda") << dosya + QStringLiteral("/alt") << QStringLiteral("Yedek klasörü oluşturulamadı");
    }
    void yedekReddi()
    {
        QFETCH(QString, hedef);
        QFETCH(QString, mesaj);
        yaz(yol(QStringLiteral("hedef-dosya")), "bir dosya");
        const auto klasorler = [this] {
            return QDir(m_kaynak.klasor + QStringLiteral("/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        };
        const QStringList once = klasorler(), veritabanlari = yoneticiSec(m_kaynak, QStringLiteral("SHOW DATABASES"));
        const Sonuc s = betik(QStringLiteral("yedekle"), {hedef}, m_kaynak);
        QCOMPARE(s.kod, 1);
        QVERIFY2(s.cikti.contains(mesaj), qPrintable(s.cikti));
        QVERIFY2(!s.cikti.contains(QStringLiteral("Yedek hazır")), qPrintable(s.cikti));
        QVERIFY(!QFileInfo(hedef).isDir());
        QCOMPARE(klasorler(), once);
        QCOMPARE(yoneticiSec(m_kaynak, QStringLiteral("SHOW DATABASES")), veritabanlari);
        QCOMPARE(test::dosyaOku(yol(QStringLiteral("hedef-dosya"))), QByteArray("bir dosya"));
    }

    // Two backups begun in the same second into the same folder: the first, held while
    // mariadb-backup starts, and a second that runs whole meanwhile. Each ends in a dated
    // folder of its own (the second with "-2") that is a whole backup; neither goes into
    // the other's, and each names its own.
    void ayniSaniyedeIkiYedek()
    {
        const QString hedef = yol(QStringLiteral("ayni saniye"));
        const QString birinci = yol(QStringLiteral("ayni-saniye-1")), ikinci = yol(QStringLiteral("ayni-saniye-2"));
        const QString devam = birinci + QStringLiteral("/devam");
        const auto kalirsa = qScopeGuard([&] { yaz(devam, {}); });
        // The clock of both stops at one second.
        for (const QString &k : {birinci, ikinci})
            araProgram(k, QStringLiteral("date"), QStringLiteral("  +%Y-%m-%d_%H-%M-%S) echo 2031-02-03_04-05-06; exit 0 ;;"));
        sahteYedekProgrami(birinci, QStringLiteral("*--backup*"),
                           QStringLiteral("echo $$ >\"%1/durak\"; i=0\n"
                                          "while [ ! -e \"%2\" ] && [ $i -lt 1800 ]; do sleep 0.1; i=$((i + 1)); done")
                               .arg(birinci, devam));
        QProcess p;
        p.setProcessEnvironment(ortam({QStringLiteral("KVZ_DB_DIR=") + m_kaynak.klasor, QStringLiteral("KVZ_DB_PORT=%1").arg(m_kaynak.port)},
                                      birinci));
        p.start(kaynakKlasoru + QStringLiteral("/scripts/yedekle"), {hedef});
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(birinci + QStringLiteral("/durak")) && t.elapsed() < 120000 && !p.waitForFinished(50)) {
        }
        if (!QFile::exists(birinci + QStringLiteral("/durak")))
            QFAIL(qPrintable(sonuc(p, 1000).cikti));
        const Sonuc s2 = betik(QStringLiteral("yedekle"), {hedef}, m_kaynak, ikinci);
        yaz(devam, {});
        const Sonuc s1 = sonuc(p);
        QVERIFY2(s1.kod == 0, qPrintable(s1.cikti));
        QVERIFY2(s2.kod == 0, qPrintable(s2.cikti));
        QCOMPARE(QDir(hedef).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("2031-02-03_04-05-06"), QStringLiteral("2031-02-03_04-05-06-2")}));
        const QString y1 = s1.cikti.section(QStringLiteral("Yedek hazır: "), 1).section(u'\n', 0, 0);
        const QString y2 = s2.cikti.section(QStringLiteral("Yedek hazır: "), 1).section(u'\n', 0, 0);
        QCOMPARE((QStringList{y1, y2}), (QStringList{hedef + QStringLiteral("/2031-02-03_04-05-06"),
                                                     hedef + QStringLiteral("/2031-02-03_04-05-06-2")}));
        for (const QString &y : {y1, y2}) {
            QCOMPARE(QDir(y).entryList({QStringLiteral("2031-*")}, QDir::AllEntries | QDir::Hidden), QStringList());
            const Sonuc d = kabuk(QStringLiteral("kvz_yedek_denetle \"$Y\""), {QStringLiteral("Y=") + y});
            QVERIFY2(d.kod == 0, qPrintable(y + u'\n' + d.cikti));
        }
    }

    // A folder that is no prepared backup for this server is refused with its reason; the
    // server keeps running (not even restarted) with the same rows, and no data folder
    // was moved.
    void geriYuklemeReddi_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("mesaj");
        const auto satir = [](const char *ad, const char *tur, const char *mesaj) {
            QTest::newRow(ad) << QString::fromUtf8(tur) << QString::fromUtf8(mesaj);
        };
        satir("olmayan klasor", "yok", "Yedek klasörü bulunamadı");
        satir("bos klasor", "bos", "boş bir klasör, yedek değil");
        satir("rastgele klasor", "rastgele", "bir yedek klasörü değil");
        satir("dosya", "dosya", "bir klasör değil");
        satir("hazirlanmamis yedek", "hazirlanmamis", "hazırlanmamış bir yedek");
        satir("baska surumun yedegi", "surum", "başka bir MariaDB sürümünün yedeği (11.4.2-MariaDB)");
        satir("baska sayfa boyu", "sayfa", "başka bir InnoDB sayfa boyuyla");
        satir("eksik yedek", "eksik", "eksik bir yedek: ibdata1 yok");
        satir("kismi yedek", "kismi", "kısmi bir yedek");
        // Permissions bind users other than root only.
        satir("okunamayan klasor", "okunamayan", "Yedek klasörü okunamıyor");
        satir("girilemeyen ust klasor", "girilemeyen", "Yedek klasörüne erişilemiyor");
    }
    void geriYuklemeReddi()
    {
        QFETCH(QString, tur);
        QFETCH(QString, mesaj);
        QString klasor = yol(QStringLiteral("red-") + tur);
        // A copy of a prepared backup with one of its notes changed.
        auto degistirilmis = [&](const QString &dosya, const QString &eski, const QString &yeni) {
            const QString kaynak = hazirYedek();
            QVERIFY(!kaynak.isEmpty());
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), kaynak, klasor}), 0);
            const QString yol = klasor + u'/' + dosya;
            const QString metin = QString::fromUtf8(test::dosyaOku(yol));
            QVERIFY2(metin.contains(QRegularExpression(eski)), qPrintable(metin));
            yaz(yol, QString(metin).replace(QRegularExpression(eski), yeni).toUtf8());
        };
        if (tur == u"bos") {
            QVERIFY(QDir().mkpath(klasor));
        } else if (tur == u"rastgele") {
            QVERIFY(QDir().mkpath(klasor + QStringLiteral("/alt")));
            yaz(klasor + QStringLiteral("/ibdata1"), "rastgele");
            yaz(klasor + QStringLiteral("/alt/not.txt"), "not");
        } else if (tur == u"dosya") {
            yaz(klasor, "bir dosya");
        } else if (tur == u"hazirlanmamis") {
            klasor = hazirlanmamisYedek();
            QVERIFY(!klasor.isEmpty());
        } else if (tur == u"surum") {
            degistirilmis(QStringLiteral("xtrabackup_info"), QStringLiteral("server_version = [^\n]*"),
                          QStringLiteral("server_version = 11.4.2-MariaDB"));
        } else if (tur == u"sayfa") {
            degistirilmis(QStringLiteral("backup-my.cnf"), QStringLiteral("innodb_page_size=\\d+"), QStringLiteral("innodb_page_size=65536"));
        } else if (tur == u"kismi") {
            degistirilmis(QStringLiteral("xtrabackup_info"), QStringLiteral("partial = N"), QStringLiteral("partial = Y"));
        } else if (tur == u"eksik") {
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), hazirYedek(), klasor}), 0);
            QVERIFY(QFile::remove(klasor + QStringLiteral("/ibdata1")));
        }
        QString kapali; // closed for the run, opened again for the clean-up
        if (tur == u"okunamayan" || tur == u"girilemeyen") {
            if (::geteuid() == 0)
                QSKIP("root reads every folder");
            const QString kaynak = hazirYedek();
            QVERIFY(!kaynak.isEmpty());
            if (tur == u"girilemeyen") {
                QVERIFY(QDir().mkpath(klasor));
                kapali = klasor;
                klasor += QStringLiteral("/yedek");
            } else {
                kapali = klasor;
            }
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), kaynak, klasor}), 0);
            QVERIFY(QFile::setPermissions(kapali, {}));
        }
        const auto ac = qScopeGuard([&] {
            if (!kapali.isEmpty())
                QFile::setPermissions(kapali, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (QTest::currentTestFailed())
            return;

        const QStringList once = icerik(m_kaynak), klasorler = m_kaynak.veriKlasorleri();
        QVERIFY(!once.isEmpty() && !once.first().startsWith(QStringLiteral("HATA")));
        const QString pid = m_kaynak.pid();
        const Sonuc s = betik(QStringLiteral("geriyukle"), {klasor}, m_kaynak);
        QCOMPARE(s.kod, 1);
        QVERIFY2(s.cikti.contains(mesaj), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("hiçbir şey değiştirilmedi")), qPrintable(s.cikti));
        QCOMPARE(m_kaynak.pid(), pid);
        QCOMPARE(icerik(m_kaynak), once);
        QCOMPARE(m_kaynak.veriKlasorleri(), klasorler);
    }

    // A restore stopped half way, with Ctrl+C or SIGTERM: while the backup is copied in,
    // while the server starts on the copy, at the moment the shell launches it, or while
    // the server on the copy is checked at the end. The script says so; the server of the copy (or the copy) has ended before the copy is
    // removed, the previous data folder is back in place and its server runs again with
    // the same rows, on the same port.
    void durdurulanGeriYukleme_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("desen");
        QTest::addColumn<QString>("kosul");
        QTest::addColumn<bool>("ctrlC");
        QTest::newRow("kopyalanirken ctrl+c") << QStringLiteral("mariadb-backup") << QStringLiteral("*--copy-back*") << QString()
                                              << true;
        QTest::newRow("sunucu baslarken sigterm") << QStringLiteral("mariadbd") << QStringLiteral("*--datadir=*") << QString()
                                                  << false;
        QTest::newRow("sunucu baslatilirken ctrl+c") << QStringLiteral("id") << QStringLiteral("-un")
                                                     << QStringLiteral("[ \"$(umask)\" = 0077 ]") << true;
        QTest::newRow("son denetimde sigterm") << QStringLiteral("mariadb") << QStringLiteral("*SELECT?1") << QString()
                                               << false;
    }
    void durdurulanGeriYukleme()
    {
        QFETCH(QString, program);
        QFETCH(QString, desen);
        QFETCH(QString, kosul);
        QFETCH(bool, ctrlC);
        const QString yedek = hazirYedek();
        QVERIFY(!yedek.isEmpty());
        const QString ad = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QStringList once = icerik(m_kaynak), klasorler = m_kaynak.veriKlasorleri();
        QVERIFY(!once.isEmpty() && !once.first().startsWith(QStringLiteral("HATA")));
        pid_t durak = 0;
        const Sonuc s = durdurulanBetik(QStringLiteral("geriyukle"), {yedek}, m_kaynak,
                                        durakliProgram(yol(QStringLiteral("durak-geri-") + ad), program, desen, kosul), ctrlC,
                                        durak);
        QVERIFY2(durak > 0, qPrintable(s.cikti));
        const auto kalirsa = qScopeGuard([durak] { ::kill(durak, SIGKILL); });
        QVERIFY2(s.kod != 0, qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("Geri yükleme tamamlanamadı: kesildi")), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("Önceki veri klasörü yerine geri kondu: ") + m_kaynak.klasor + QStringLiteral("/data")),
                 qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("önceki veriyle yeniden başlatıldı")), qPrintable(s.cikti));
        QVERIFY2(::kill(durak, 0) != 0, qPrintable(s.cikti));
        QVERIFY(m_kaynak.calisiyor());
        // No server of the copy is left beside the one on the previous data.
        QCOMPARE(m_kaynak.surecler(), QStringList{m_kaynak.pid()});
        QCOMPARE(icerik(m_kaynak), once);
        QCOMPARE(m_kaynak.veriKlasorleri(), klasorler);
        QCOMPARE(yoneticiSec(m_kaynak, QStringLiteral("SELECT @@port")), QStringList{QString::number(m_kaynak.port)});
    }

    // A restore that fails after the server stopped and the data folder was moved: the
    // copy is removed, the previous data folder goes back in place and the server runs
    // on it again with the same rows. A copy that fails half way, and a backup of
    // another installation (taken with the backup account the README describes) whose
    // server does not know this user as its administrator.
    void yarimKalanGeriYukleme_data()
    {
        QTest::addColumn<bool>("yabanci");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("kopyalama yarida") << false << QStringLiteral("yedek kopyalanamadı");
        QTest::newRow("baska kurulumun yedegi") << true << QStringLiteral("yönetici olarak tanımıyor");
    }
    void yarimKalanGeriYukleme()
    {
        QFETCH(bool, yabanci);
        QFETCH(QString, mesaj);
        QString yedek = hazirYedek(), sahte;
        QVERIFY(!yedek.isEmpty());
        if (yabanci) {
            // Another installation's server, backed up by an account with the README's
            // grants; its own administrator is not this user.
            const Sunucu baska = yeniSunucu(QStringLiteral("baska"));
            Sonuc s = kabuk(QStringLiteral("kvz_vt_baslat \"$VT\" \"$PORT\"; kvz_vt_kurulum_bitti"), baska.degiskenler());
            QVERIFY2(s.kod == 0, qPrintable(s.cikti));
            const QString readme = QString::fromUtf8(test::dosyaOku(kaynakKlasoru + QStringLiteral("/README.md")));
            const QRegularExpressionMatch yetki =
                QRegularExpression(QStringLiteral("^ *(GRANT [^\n]* TO 'kalvera_yedek'@'localhost';)$"), QRegularExpression::MultilineOption)
                    .match(readme);
            QVERIFY2(yetki.hasMatch(), "README: GRANT ... TO 'kalvera_yedek'@'localhost';");
            const QString yonetici = test::yoneticiAdi();
            s = kabuk(QStringLiteral("kvz_vt_yonetici \"$VT\" <<SQL\n"
                                     "CREATE USER 'kalvera_yedek'@'localhost' IDENTIFIED BY 'Yedek-Parolasi-1';\n%1\n"
                                     "DROP USER IF EXISTS 'root'@'localhost';\nDROP USER IF EXISTS '%2'@'localhost';\nSQL\n"
                                     "mariadb-backup --no-defaults --backup --user=kalvera_yedek --password=Yedek-Parolasi-1 "
                                     "--socket=\"$VT/mysql.sock\" --target-dir=\"$VT/../baska-yedek\" >\"$VT/../baska.log\" 2>&1\n"
                                     "if grep -i 'missing required privilege' \"$VT/../baska.log\"; then exit 1; fi\n"
                                     "mariadb-backup --no-defaults --prepare --target-dir=\"$VT/../baska-yedek\" >>\"$VT/../baska.log\" 2>&1\n"
                                     "kvz_vt_durdur_bekle \"$VT\"")
                          .arg(yetki.captured(1), yonetici),
                      baska.degiskenler());
            QVERIFY2(s.kod == 0, qPrintable(s.cikti + QString::fromUtf8(test::dosyaOku(yol(QStringLiteral("baska.log"))))));
            yedek = yol(QStringLiteral("baska-yedek"));
        } else {
            sahte = sahteYedekProgrami(yol(QStringLiteral("sahte-geri")), QStringLiteral("*--copy-back*"),
                                       QStringLiteral("mkdir -p \"$veri/pdxevrak\"; echo yarim >\"$veri/ibdata1\"; "
                                                      "echo 'kopyalama hatası' >&2; exit 1"));
        }
        const QStringList once = icerik(m_kaynak), klasorler = m_kaynak.veriKlasorleri();
        QVERIFY(!once.isEmpty() && !once.first().startsWith(QStringLiteral("HATA")));
        const Sonuc s = betik(QStringLiteral("geriyukle"), {yedek}, m_kaynak, sahte);
        QVERIFY2(s.kod != 0, qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(mesaj), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("Şimdiki veri klasörü kenara alındı")), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("Önceki veri klasörü yerine geri kondu: ") + m_kaynak.klasor + QStringLiteral("/data")),
                 qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("önceki veriyle yeniden başlatıldı")), qPrintable(s.cikti));
        QVERIFY(m_kaynak.calisiyor());
        QCOMPARE(icerik(m_kaynak), once);
        QCOMPARE(m_kaynak.veriKlasorleri(), klasorler);
        QCOMPARE(yoneticiSec(m_kaynak, QStringLiteral("SELECT @@port")), QStringList{QString::number(m_kaynak.port)});
    }

    // A restore that fails at its last check, and whose server on the copy then does not
    // stop (its shutdown is ignored, the waits for its end cut short): the copy under that
    // server is neither removed nor replaced, the previous data folder stays where it was
    // set aside, and the script says so, never that the previous data runs again.
    void durmayanKopyaSunucusu()
    {
        const QString yedek = hazirYedek();
        QVERIFY(!yedek.isEmpty());
        const QStringList once = icerik(m_kaynak), klasorler = m_kaynak.veriKlasorleri();
        QVERIFY(!once.isEmpty() && !once.first().startsWith(QStringLiteral("HATA")));
        const QString sahte = yol(QStringLiteral("durmayan-kopya"));
        // Only the server on the copy (another pid than now) ignores its shutdown. While
        // the server of now stops, its pid file goes: the waits for its end stay whole.
        const QString pid = m_kaynak.pid();
        const QString baska = QStringLiteral("{ p=\"$(cat '%1/mariadbd.pid' 2>/dev/null)\"; [ -n \"$p\" ] && [ \"$p\" != %2 ]; }")
                                  .arg(m_kaynak.klasor, pid);
        araProgram(sahte, QStringLiteral("mariadb"), QStringLiteral("  *'SELECT 1'*) exit 1 ;;"));
        araProgram(sahte, QStringLiteral("mariadb-admin"), QStringLiteral("  *shutdown*) %1 && exit 0 ;;").arg(baska));
        araProgram(sahte, QStringLiteral("seq"), QStringLiteral("  '1 150'|'1 300'|'1 600') %1 && exec \"$gercek\" 1 5 ;;").arg(baska));
        // Afterwards the server is stopped for good and the previous data folder put back.
        QString kenar;
        bool toparlandi = false;
        const auto toparla = [&] {
            if (std::exchange(toparlandi, true))
                return;
            m_kaynak.durdur();
            if (!kenar.isEmpty() && QFileInfo(kenar).isDir()) {
                QDir(m_kaynak.klasor + QStringLiteral("/data")).removeRecursively();
                QDir().rename(kenar, m_kaynak.klasor + QStringLiteral("/data"));
            }
            m_kaynak.kur();
        };
        const auto sonunda = qScopeGuard(toparla);
        const Sonuc s = betik(QStringLiteral("geriyukle"), {yedek}, m_kaynak, sahte);
        kenar = QRegularExpression(QStringLiteral("Şimdiki veri klasörü kenara alındı \\(silinmedi\\): (\\S+)")).match(s.cikti).captured(1);
        QVERIFY2(s.kod != 0, qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("yönetici olarak tanımıyor")), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("sunucu durdurulamadı")), qPrintable(s.cikti));
        QVERIFY2(!s.cikti.contains(QStringLiteral("önceki veriyle yeniden başlatıldı")), qPrintable(s.cikti));
        QVERIFY2(!s.cikti.contains(QStringLiteral("yerine geri kondu")), qPrintable(s.cikti));
        QVERIFY2(QFileInfo(kenar).isDir(), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("silinmedi, şurada duruyor: ") + kenar), qPrintable(s.cikti));
        // The server on the copy still runs, on the copy's own files.
        QVERIFY(m_kaynak.calisiyor());
        QVERIFY(m_kaynak.pid() != pid);
        QVERIFY(QFile::exists(m_kaynak.klasor + QStringLiteral("/data/ibdata1")));
        toparla();
        QCOMPARE(icerik(m_kaynak), once);
        QCOMPARE(m_kaynak.veriKlasorleri(), klasorler);
    }

    // A restore whose running server does not stop at the start (its shutdown ignored,
    // the waits cut short): nothing is changed, and the script says that the server runs
    // on the previous data, never that it was started again.
    void durmayanSunucuyaGeriYukleme()
    {
        const QString yedek = hazirYedek();
        QVERIFY(!yedek.isEmpty());
        const QStringList once = icerik(m_kaynak), klasorler = m_kaynak.veriKlasorleri();
        QVERIFY(!once.isEmpty() && !once.first().startsWith(QStringLiteral("HATA")));
        const QString pid = m_kaynak.pid();
        const QString sahte = yol(QStringLiteral("durmayan-sunucu"));
        araProgram(sahte, QStringLiteral("mariadb-admin"), QStringLiteral("  *shutdown*) exit 0 ;;"));
        araProgram(sahte, QStringLiteral("seq"), QStringLiteral("  '1 150'|'1 300'|'1 600') exec \"$gercek\" 1 5 ;;"));
        const Sonuc s = betik(QStringLiteral("geriyukle"), {yedek}, m_kaynak, sahte);
        QVERIFY2(s.kod != 0, qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("veritabanı sunucusu durdurulamadı")), qPrintable(s.cikti));
        QVERIFY2(!s.cikti.contains(QStringLiteral("yeniden başlatıldı")), qPrintable(s.cikti));
        QVERIFY2(s.cikti.contains(QStringLiteral("önceki veriyle çalışıyor")), qPrintable(s.cikti));
        QVERIFY(m_kaynak.calisiyor());
        QCOMPARE(m_kaynak.pid(), pid);
        QCOMPARE(icerik(m_kaynak), once);
        QCOMPARE(m_kaynak.veriKlasorleri(), klasorler);
    }
};

QTEST_MAIN(TstYedekleme)
#include "tst_yedekleme.moc"
