/*
 * Runs a CUPS daemon of the test's own for one object. The constructor does every step in order:
 * it checks the tools, makes a short temporary folder and its subfolders, picks the account the
 * filters run as, writes both configuration files, starts cupsd in the foreground, points
 * CUPS_SERVER and libcups at its socket, then polls until lpstat answers. Any failed step leaves
 * hazir false with the reason in m_hata. Queue changes go through komut and the command-line
 * tools, job lists through libcups directly. The destructor stops the daemon and restores the
 * earlier server setting.
 */
#include "cupsortami.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace kvz::test {

namespace {

const QString pdfYazicisi = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// Only these folders are searched. An empty result marks the tool as missing, and komut then fails
// to start it rather than running a tool of the same name from elsewhere.
QString program(const QString &ad)
{
    // cupsd and lpadmin are in /usr/sbin, which is not on an ordinary user's PATH.
    return QStandardPaths::findExecutable(ad, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

// A folder under /tmp: the socket's path must stay short.
QString sablon()
{
    // Unix socket paths are limited to about a hundred bytes, so a temp path longer than 40
    // characters is replaced by /tmp. QTemporaryDir fills in the six X's.
    const QString gecici = QDir::tempPath();
    return (gecici.size() > 40 ? QStringLiteral("/tmp") : gecici) + QStringLiteral("/kc-XXXXXX");
}

// True only when the file opened and every byte of the UTF-8 text was written.
bool dosyaYaz(const QString &yol, const QString &metin)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(metin.toUtf8()) == metin.toUtf8().size();
}

} // namespace

bool CupsOrtami::kurulu()
{
    return !program(QStringLiteral("cupsd")).isEmpty() && !program(QStringLiteral("lpadmin")).isEmpty()
           && !program(QStringLiteral("lpstat")).isEmpty() && QFile::exists(pdfYazicisi);
}

// m_dizin exists before the body runs. Each early return leaves m_hazir false and m_hata set, and
// the destructor still restores nothing it did not change and stops no daemon that was not
// started.
CupsOrtami::CupsOrtami() : m_dizin(sablon())
{
    if (!kurulu()) {
        m_hata = QStringLiteral("cups-daemon, cups-client or cups-filters is missing");
        return;
    }
    if (!m_dizin.isValid()) {
        m_hata = m_dizin.errorString();
        return;
    }
    const QString k = m_dizin.path();
    // These match the paths named in cups-files.conf below; cikti receives the PDF output of the
    // queues.
    for (const char *alt : {"spool/tmp", "cache", "state", "log", "cikti"})
        QDir(k).mkpath(QString::fromLatin1(alt));
    m_soket = k + QStringLiteral("/cups.sock");

    // The user the daemon runs its filters as.
    QString kullanici, grup, sistemGrubu;
    // As root the filters run as lp, or as nobody when there is no lp. Their group is the
    // account's primary group, or the user name when that group has no entry.
    if (::geteuid() == 0) {
        const passwd *pw = ::getpwnam("lp");
        if (!pw)
            pw = ::getpwnam("nobody");
        if (!pw) {
            m_hata = QStringLiteral("no unprivileged account for the filters");
            return;
        }
        kullanici = QString::fromLocal8Bit(pw->pw_name);
        const group *gr = ::getgrgid(pw->pw_gid);
        grup = gr ? QString::fromLocal8Bit(gr->gr_name) : kullanici;
        sistemGrubu = QStringLiteral("root");
        // The filters pass through the folder to the spool and the cache.
        QFile::setPermissions(k, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                     | QFileDevice::ExeOther);
    } else {
        // Otherwise the test's own user and primary group run the filters, and that group also
        // serves as the system group.
        const passwd *pw = ::getpwuid(::geteuid());
        const group *gr = ::getgrgid(::getegid());
        if (!pw || !gr) {
            m_hata = QStringLiteral("the test user has no name");
            return;
        }
        kullanici = QString::fromLocal8Bit(pw->pw_name);
        grup = sistemGrubu = QString::fromLocal8Bit(gr->gr_name);
    }

    // The daemon listens only on the socket, and the allow-all location and policy let the test's
    // commands through without authentication.
    const QString cupsd = QStringLiteral("Listen %1\n"
                                         "LogLevel warn\n"
                                         "WebInterface No\n"
                                         "Browsing No\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                         "  </Limit>\n</Policy>\n")
                              .arg(m_soket);
    // %1 is the folder and %2 to %4 the user, group and system group. FileDevice Yes lets queues
    // use the file: device that kuyrukEkle gives them.
    const QString dosyalar = QStringLiteral("FileDevice Yes\n"
                                            "User %2\nGroup %3\nSystemGroup %4\n"
                                            "ServerRoot %1\n"
                                            "ServerBin /usr/lib/cups\n"
                                            "DataDir /usr/share/cups\n"
                                            "RequestRoot %1/spool\n"
                                            "TempDir %1/spool/tmp\n"
                                            "CacheDir %1/cache\n"
                                            "StateDir %1/state\n"
                                            "AccessLog %1/log/access_log\n"
                                            "ErrorLog %1/log/error_log\n"
                                            "PageLog %1/log/page_log\n")
                                 .arg(k, kullanici, grup, sistemGrubu);
    if (!dosyaYaz(k + QStringLiteral("/cupsd.conf"), cupsd) || !dosyaYaz(k + QStringLiteral("/cups-files.conf"), dosyalar)) {
        m_hata = QStringLiteral("cannot write the configuration");
        return;
    }

    // -f keeps cupsd in the foreground, so this QProcess owns it and can stop it. Its merged
    // output goes to log/cupsd.out, which is read back if start-up fails.
    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd->setStandardOutputFile(k + QStringLiteral("/log/cupsd.out"));
    m_cupsd->start(program(QStringLiteral("cupsd")),
                   {QStringLiteral("-f"), QStringLiteral("-c"), k + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                    k + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd->waitForStarted(10000)) {
        m_hata = m_cupsd->errorString();
        return;
    }

    // The old value is kept for the destructor. The environment reaches the command-line tools
    // started later, while cupsSetServer redirects this process's own libcups calls such as those
    // in isler.
    m_eskiVardi = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_eskiSunucu = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(m_soket));
    cupsSetServer(QFile::encodeName(m_soket).constData());

    // Ready means the socket file exists and lpstat -r succeeds. This is polled every 100 ms for
    // up to 20 s and stops early if cupsd exits.
    const QDeadlineTimer sure(20000);
    while (!sure.hasExpired() && m_cupsd->state() == QProcess::Running) {
        if (QFileInfo::exists(m_soket) && komut(QStringLiteral("lpstat"), {QStringLiteral("-r")})) {
            m_hazir = true;
            return;
        }
        QThread::msleep(100);
    }
    QFile gunluk(k + QStringLiteral("/log/cupsd.out")), hatalar(k + QStringLiteral("/log/error_log"));
    gunluk.open(QIODevice::ReadOnly);
    hatalar.open(QIODevice::ReadOnly);
    m_hata = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(gunluk.readAll() + hatalar.readAll());
}

CupsOrtami::~CupsOrtami()
{
    // An unfinished daemon is killed ten seconds after terminate and given five more seconds.
    if (m_cupsd && m_cupsd->state() != QProcess::NotRunning) {
        m_cupsd->terminate(); // SIGTERM to the daemon's process id
        if (!m_cupsd->waitForFinished(10000)) {
            m_cupsd->kill();
            m_cupsd->waitForFinished(5000);
        }
    }
    // CUPS_SERVER is put back as it was, or unset if it was unset, and libcups is pointed back the
    // same way.
    if (m_eskiVardi)
        qputenv("CUPS_SERVER", m_eskiSunucu);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(m_eskiVardi ? m_eskiSunucu.constData() : nullptr);
}

// The output is merged and handed back through cikis even on failure. A time-out after 30 s, a
// crash or a non-zero exit code sets m_hata to the command line followed by its output.
bool CupsOrtami::komut(const QString &ad, const QStringList &arg, QString *cikis) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program(ad), arg);
    const bool bitti = p.waitForFinished(30000);
    const QString metin = QString::fromLocal8Bit(p.readAll());
    if (cikis)
        *cikis = metin;
    if (!bitti || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_hata = ad + u' ' + arg.join(u' ') + QStringLiteral(": ") + metin;
        return false;
    }
    return true;
}

// Example: queue A writes <folder>/cikti/A.pdf.
QString CupsOrtami::cikti(const QString &ad) const
{
    return m_dizin.filePath(QStringLiteral("cikti/%1.pdf").arg(ad));
}

// -E enables the queue and makes it accept jobs. The device is "file:" followed by cikti(ad), and
// the model is the Generic PDF description.
bool CupsOrtami::kuyrukEkle(const QString &ad)
{
    return komut(QStringLiteral("lpadmin"), {QStringLiteral("-p"), ad, QStringLiteral("-E"), QStringLiteral("-v"),
                                             QStringLiteral("file:") + cikti(ad), QStringLiteral("-P"), pdfYazicisi});
}

bool CupsOrtami::kuyrukSil(const QString &ad)
{
    return komut(QStringLiteral("lpadmin"), {QStringLiteral("-x"), ad});
}

bool CupsOrtami::reddet(const QString &ad)
{
    return komut(QStringLiteral("cupsreject"), {ad});
}

bool CupsOrtami::duraklat(const QString &ad)
{
    return komut(QStringLiteral("cupsdisable"), {ad});
}

bool CupsOrtami::surdur(const QString &ad)
{
    return komut(QStringLiteral("cupsenable"), {ad});
}

QList<CupsOrtami::Is> CupsOrtami::isler(const QString &kuyruk) const
{
    QList<Is> l;
    cups_job_t *isler = nullptr;
    // myjobs 0 with CUPS_WHICHJOBS_ALL lists every user's jobs in any state. Titles are copied
    // before the array is freed, and the list is sorted by job number.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &isler, kuyruk.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i)
        l.append({isler[i].id, QString::fromUtf8(isler[i].title), int(isler[i].state)});
    cupsFreeJobs(n, isler);
    std::sort(l.begin(), l.end(), [](const Is &a, const Is &b) { return a.no < b.no; });
    return l;
}

bool CupsOrtami::tamamlananlariBekle(const QString &kuyruk, int sayi, int ms) const
{
    const QDeadlineTimer sure(ms);
    do {
        QString cikis;
        if (komut(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), kuyruk},
                  &cikis)) {
            // One output line starting with "<queue>-" counts as one completed job. The do-while
            // checks at least once even when ms is already spent, and retries every 100 ms.
            int tamam = 0;
            for (const QString &satir : cikis.split(u'\n'))
                if (satir.startsWith(kuyruk + u'-'))
                    ++tamam;
            if (tamam >= sayi)
                return true;
        }
        QThread::msleep(100);
    } while (!sure.hasExpired());
    m_hata = QStringLiteral("jobs of %1 not completed in time").arg(kuyruk);
    return false;
}

namespace {
const QString bilinenIsAdi = QStringLiteral("Deneme Sonu");
}

bool CupsOrtami::bilinenIsGonder(const QString &kuyruk, int ms)
{
    // The PDF is written once per folder and reused by later calls.
    const QString pdf = m_dizin.filePath(QStringLiteral("bilinen.pdf"));
    if (!QFileInfo::exists(pdf)) {
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        p.drawText(100, 100, bilinenIsAdi);
    }
    QString cikis;
    if (!komut(QStringLiteral("lp"), {QStringLiteral("-d"), kuyruk, QStringLiteral("-t"), bilinenIsAdi, pdf}, &cikis))
        return false;
    // "request id is <queue>-<number> (1 file(s))"
    const qsizetype bas = cikis.indexOf(kuyruk + u'-');
    // Example with queue A and output "request id is A-7 (1 file(s))": the text after "A-" is "7
    // (1 file(s))", and its first word gives 7. A missing or non-positive number fails.
    const int no = bas < 0 ? 0 : cikis.mid(bas + kuyruk.size() + 1).section(u' ', 0, 0).toInt();
    if (no <= 0) {
        m_hata = QStringLiteral("lp gave no job number: ") + cikis;
        return false;
    }
    const QDeadlineTimer sure(ms);
    // Polls through libcups every 50 ms until the job with that number is in the completed state.
    do {
        for (const Is &is : isler(kuyruk))
            if (is.no == no && is.durum == IPP_JSTATE_COMPLETED)
                return true;
        QThread::msleep(50);
    } while (!sure.hasExpired());
    m_hata = QStringLiteral("the known job %1 of %2 was not completed in time").arg(no).arg(kuyruk);
    return false;
}

bool CupsOrtami::yalnizBilinenIs(const QString &kuyruk) const
{
    const QList<Is> l = isler(kuyruk);
    // True only for exactly one job carrying the known title; an empty queue or one with other
    // jobs gives false.
    return l.size() == 1 && l.first().ad == bilinenIsAdi;
}

} // namespace kvz::test
