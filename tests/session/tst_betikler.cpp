// The set-up steps of scripts/lib.sh, run by bash as scripts/run and scripts/test run
// them: a port another program holds, a set-up that fails after it started the server,
// and the archive's work folders with the page files in them.

#include "support/testortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kvz;

namespace {

using test::bosPort;

// A step of the scripts, killed after three minutes.
test::BetikSonucu calistir(const QString &betik, const QStringList &degiskenler = {})
{
    return test::betikCalistir(betik, degiskenler, 180000);
}

// A loopback socket bound to a free port; listening when `dinle`. Gives the port.
int portAl(int &soket, bool dinle)
{
    soket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t boy = sizeof a;
    if (::bind(soket, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || (dinle && ::listen(soket, 4) != 0)
        || ::getsockname(soket, reinterpret_cast<sockaddr *>(&a), &boy) != 0)
        return 0;
    return ntohs(a.sin_port);
}

bool sunucuCalisiyor(const QString &klasor)
{
    return calistir(QStringLiteral("kvz_vt_calisiyor \"$(kvz_vt_soket \"$VT\")\""), {QStringLiteral("VT=") + klasor}).kod == 0;
}

} // namespace

class TstBetikler : public QObject {
    Q_OBJECT
private slots:
    // A port someone else listens on: the scripts name it and stop; no server is made.
    void doluPort()
    {
        int dinleyen = -1;
        const int port = portAl(dinleyen, true);
        const auto kapat = qScopeGuard([&] { ::close(dinleyen); });
        QVERIFY(port > 0);
        QTemporaryDir d;
        const QString vt = d.filePath(QStringLiteral("vt"));
        const test::BetikSonucu s = calistir(QStringLiteral("kvz_vt_baslat \"$VT\" \"$PORT\""),
                                 {QStringLiteral("VT=") + vt, QStringLiteral("PORT=%1").arg(port)});
        QCOMPARE(s.kod, 1);
        QVERIFY2(s.cikti.contains(QStringLiteral("Port %1 başka bir sunucu tarafından kullanılıyor").arg(port)),
                 qPrintable(s.cikti));
        QVERIFY(!QFile::exists(vt + QStringLiteral("/data")));
    }

    // A checkout in a folder whose name has blanks and Turkish letters: the server's
    // folder is made there and its server starts.
    void boslukluKlasor()
    {
        QTemporaryDir d;
        const QString vt = d.filePath(QStringLiteral("Evrak Kayıt/ilk  vt"));
        const QStringList degiskenler{QStringLiteral("VT=") + vt, QStringLiteral("PORT=%1").arg(bosPort())};
        const auto durdur = qScopeGuard([&] { calistir(QStringLiteral("kvz_vt_durdur \"$VT\""), degiskenler); });
        const test::BetikSonucu s = calistir(QStringLiteral("kvz_vt_baslat \"$VT\" \"$PORT\" && kvz_vt_kurulum_bitti"), degiskenler);
        QVERIFY2(s.kod == 0, qPrintable(s.cikti));
        QVERIFY(sunucuCalisiyor(vt));
        QVERIFY(QFileInfo(vt + QStringLiteral("/data/mysql")).isDir());
        QVERIFY(!QFileInfo(vt + QStringLiteral("/data")).isSymLink());
    }

    // A set-up step that fails after the server was started: the server this run started
    // is stopped again; one that was already running before the run stays up.
    void kurulumHatasindaSunucu_data()
    {
        QTest::addColumn<bool>("onceden");
        QTest::newRow("bu calismada baslatilan") << false;
        QTest::newRow("onceden calisan") << true;
    }
    void kurulumHatasindaSunucu()
    {
        QFETCH(bool, onceden);
        QTemporaryDir d;
        const QString vt = d.filePath(QStringLiteral("vt"));
        const QStringList degiskenler{QStringLiteral("VT=") + vt, QStringLiteral("PORT=%1").arg(bosPort())};
        const auto durdur = qScopeGuard([&] { calistir(QStringLiteral("kvz_vt_durdur \"$VT\""), degiskenler); });
        if (onceden) {
            const test::BetikSonucu b = calistir(QStringLiteral("kvz_vt_baslat \"$VT\" \"$PORT\"; kvz_vt_kurulum_bitti"), degiskenler);
            QVERIFY2(b.kod == 0, qPrintable(b.cikti));
            QVERIFY(sunucuCalisiyor(vt));
        }
        // The account step fails as kalvera-vthesap does when it refuses the server.
        const test::BetikSonucu s = calistir(QStringLiteral("kvz_vt_baslat \"$VT\" \"$PORT\"; kvz_vt_hazirla \"$VT\" \"$PORT\" false; "
                                                "kvz_vt_kurulum_bitti"),
                                 degiskenler);
        QVERIFY(s.kod != 0);
        QCOMPARE(sunucuCalisiyor(vt), onceden);
    }

    // The work folders are closed to other users from the start; those of an older set-up
    // are closed as well, with the page files in them.
    void calismaKlasorleri()
    {
        QTemporaryDir d;
        const QString yeni = d.filePath(QStringLiteral("yeni")), eski = d.filePath(QStringLiteral("eski"));
        for (const char *alt : {"tarama", "ddata"}) {
            QVERIFY(QDir().mkpath(eski + u'/' + QLatin1String(alt)));
            QFile f(eski + u'/' + QLatin1String(alt) + QStringLiteral("/1.pc"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther));
        }
        const test::BetikSonucu s = calistir(QStringLiteral("kvz_program_klasoru \"$YENI\"; kvz_program_klasoru \"$ESKI\""),
                                 {QStringLiteral("YENI=") + yeni, QStringLiteral("ESKI=") + eski});
        QVERIFY2(s.kod == 0, qPrintable(s.cikti));
        const auto sahip = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        const auto klasor = sahip | QFileDevice::ExeOwner | QFileDevice::ExeUser;
        for (const QString &k : {yeni, eski})
            for (const char *alt : {"tarama", "ddata"})
                QCOMPARE(QFile::permissions(k + u'/' + QLatin1String(alt)), klasor);
        for (const char *alt : {"tarama", "ddata"})
            QCOMPARE(QFile::permissions(eski + u'/' + QLatin1String(alt) + QStringLiteral("/1.pc")), sahip);
    }

    // scripts/run without a graphical session stops with the reason before it installs,
    // builds or starts anything: the program could not open its windows, and the server
    // would stay up behind it.
    void grafikOturumuYok()
    {
        QTemporaryDir d;
        // Stand-ins for every program a later step would start; each leaves a mark.
        const QString bin = d.filePath(QStringLiteral("bin")), iz = d.filePath(QStringLiteral("iz"));
        QVERIFY(QDir().mkpath(bin));
        for (const char *ad : {"apt-get", "sudo", "dpkg-query", "cmake", "mariadbd", "mariadb-install-db", "mariadb-admin"}) {
            QFile f(bin + u'/' + QLatin1String(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("#!/bin/sh\necho %1 >>\"%2\"\nexit 1\n").arg(QLatin1String(ad), iz).toUtf8());
            f.close();
            QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
        }
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        for (const char *ad : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ortam.remove(QLatin1String(ad));
        ortam.insert(QStringLiteral("PATH"), bin + u':' + ortam.value(QStringLiteral("PATH")));
        ortam.insert(QStringLiteral("KVZ_BUILD_DIR"), d.filePath(QStringLiteral("derleme")));
        ortam.insert(QStringLiteral("KVZ_DB_DIR"), d.filePath(QStringLiteral("vt")));
        ortam.insert(QStringLiteral("KVZ_DB_PORT"), QString::number(bosPort()));
        p.setProcessEnvironment(ortam);
        p.start(QStringLiteral("bash"), {QStringLiteral(KVZ_KAYNAK_KLASORU) + QStringLiteral("/scripts/run")});
        QVERIFY(p.waitForFinished(60000));
        const QString cikti = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() != 0, qPrintable(cikti));
        QVERIFY2(cikti.contains(QStringLiteral("grafik oturumu")), qPrintable(cikti));
        QFile izler(iz);
        QVERIFY2(!izler.exists(), izler.open(QIODevice::ReadOnly) ? izler.readAll().constData() : "");
        QVERIFY(!QFile::exists(d.filePath(QStringLiteral("derleme"))));
        QVERIFY(!QFile::exists(d.filePath(QStringLiteral("vt"))));
    }
};

QTEST_MAIN(TstBetikler)
#include "tst_betikler.moc"
