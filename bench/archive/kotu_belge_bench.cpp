// Opening a hostile document: a zip of many one-byte page entries ("1.pc" ... "N.pc"),
// encrypted as a stored document is. Prints how long the opening takes, what it gives
// (refused, or the number of pages written) and the peak memory of the process that
// opened it, which is started for that alone; then how long decrypting and unpacking take
// one by one, and reading it in memory.
//   kvz_kotu_belge_bench [entries]   (default 300000)

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "zipbellek.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <zip.h>

#include <sys/resource.h>

#include <cstdio>

using namespace kvz;

namespace {

// A zip of `n` stored entries of one byte each, named 1.pc ... n.pc.
QByteArray cokGirdiliZip(int n)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *tampon = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_source_keep(tampon);
    zip_t *z = zip_open_from_source(tampon, ZIP_TRUNCATE, &ze);
    static const char bayt = 'x';
    for (int i = 1; i <= n; ++i) {
        zip_source_t *s = zip_source_buffer(z, &bayt, 1, 0);
        const zip_int64_t g = zip_file_add(z, (QByteArray::number(i) + ".pc").constData(), s, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, zip_uint64_t(g), ZIP_CM_STORE, 0);
    }
    return deneme::kapatVeAl(z, tampon, ze);
}

long tepeBellekMb()
{
    struct rusage r;
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

// A child: writes the hostile document of `n` entries into the file.
int yap(int n, const QString &dosya)
{
    const QByteArray zip = cokGirdiliZip(n);
    QFile f(dosya);
    if (!f.open(QIODevice::WriteOnly) || f.write(sifreleme(zip, QString::fromLatin1(varsayilanArsivAnahtari))) <= 0)
        return 1;
    std::printf("%d girdi, zip %.1f MB; cekirdek: %d\n", n, double(zip.size()) / 1e6, QThread::idealThreadCount());
    return 0;
}

// Runs `f` and gives how long it took and what it gave: its text, or the refusal.
template <typename F>
QPair<qint64, QString> olc(const F &f)
{
    QElapsedTimer t;
    t.start();
    QString sonuc;
    try {
        sonuc = f();
    } catch (const ArsivHatasi &h) {
        sonuc = QStringLiteral("reddedildi: ") + h.mesaj();
    }
    return {t.elapsed(), sonuc};
}

// A child: opens the blob of the file into the folder; then the steps of the opening one
// by one, and the same document read in memory, as the text index reads it.
int ac(const QString &dosya, const QString &hedef)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray blob = f.readAll();
    const QString anahtar = QString::fromLatin1(varsayilanArsivAnahtari);
    const auto [sure, sonuc] =
        olc([&] { return QStringLiteral("%1 sayfa yazildi").arg(arsivBlobuAc(blob, hedef, anahtar).size()); });
    std::printf("acma: %lld ms, %s; tepe bellek %ld MB; %lld dosya kaldi\n", sure, qPrintable(sonuc), tepeBellekMb(),
                qlonglong(QDir(hedef).entryList(QDir::Files | QDir::Hidden).size()));
    QByteArray zip;
    const auto cozme = olc([&] {
        zip = sifrecoz(blob, anahtar);
        return QString();
    });
    const auto zipAcma =
        olc([&] { return QStringLiteral("%1 sayfa yazildi").arg(zipac(zip, hedef).size()); });
    std::printf("  adim adim: sifre cozme %lld ms, zipac %lld ms (%s)\n", cozme.first, zipAcma.first,
                qPrintable(zipAcma.second));
    const auto okuma = olc([&] { return QStringLiteral("%1 sayfa").arg(arsivBlobuOku(blob, anahtar).sayfalar().size()); });
    std::printf("bellekte okuma: %lld ms, %s\n", okuma.first, qPrintable(okuma.second));
    return 0;
}

// Runs this program again with the arguments; false when it failed.
bool cocuk(const QStringList &argumanlar)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), argumanlar);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a[1] == u"--yap")
        return yap(a[2].toInt(), a[3]);
    if (a.size() == 4 && a[1] == u"--ac")
        return ac(a[2], a[3]);
    const int n = a.size() > 1 ? a[1].toInt() : 300000;
    QTemporaryDir kok;
    const QString dosya = kok.filePath(QStringLiteral("kotu.r")), hedef = kok.filePath(QStringLiteral("ddata"));
    QDir().mkpath(hedef);
    // Each step in a process of its own: a child's peak memory counts what its parent held
    // when it started it, and this one holds no document.
    return cocuk({QStringLiteral("--yap"), QString::number(n), dosya}) && cocuk({QStringLiteral("--ac"), dosya, hedef}) ? 0 : 1;
}
