// Reading the words of a 100-page document: the program's reader on every core against the
// `tesseract` command run on the same pages with `xargs -P $(nproc)` (one thread each,
// OMP_THREAD_LIMIT=1), side by side in one run, on pages of official letters made here
// (A4 at 200 dpi, colour, JPEG quality 90). For each round: wall time, the ratio, the
// program's peak memory, the processor time of each side, and how many of the pages' distinct words of three letters or more
// each side found (folded as the index folds them).
//   kvz_dizin_bench [pages] [rounds]
//   kvz_dizin_bench --yaz <folder> [pages]     writes the pages (0001.jpg, ...) and their words
//                                              (0001.jpg.txt) there, to look at
//   kvz_dizin_bench --oku <folder> [workers]   the program's side alone: reads <folder>/*.jpg
//                                              and writes each page's words to <page>.kvz.txt
// The program's side runs as a child process under /usr/bin/time, like the command-line
// tool: programKomutu() is the one place that names it.

#include "archive/dizin/sayfaokuma.h"
#include "denemesayfasi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

using namespace kvz;

namespace {

constexpr quint32 tohum = 2026;

QStringList sayfaDosyalari(const QString &klasor)
{
    QStringList l;
    for (const QString &a : QDir(klasor).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        l << QDir(klasor).filePath(a);
    return l;
}

// The program's side: every page of the folder through the pool.
int oku(const QString &klasor, int isci)
{
    const QStringList dosyalar = sayfaDosyalari(klasor);
    dizin::OkumaHavuzu havuz(isci, QStringLiteral("tur"));
    std::atomic<int> okunamaz{0};
    havuz.oku(
        int(dosyalar.size()),
        [&](int i) {
            QFile f(dosyalar[i]);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        },
        [&](int i, dizin::SayfaMetni m) {
            if (m.okunamaz)
                ++okunamaz;
            QFile f(dosyalar[i] + QStringLiteral(".kvz.txt"));
            if (f.open(QIODevice::WriteOnly)) {
                for (const dizin::OkunanKelime &k : m.kelimeler)
                    f.write(k.metin.toUtf8() + '\n');
            }
        });
    return okunamaz ? 1 : 0;
}

bool kabuk(const QString &komut, QString *cikti = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(cikti ? QProcess::SeparateChannels : QProcess::ForwardedChannels);
    p.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), komut});
    const bool tamam = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (cikti)
        *cikti = QString::fromUtf8(p.readAllStandardError());
    return tamam;
}

QString tirnak(const QString &s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\''); }

// What reads the folder's pages on every core for the program. When the indexer reads a
// stored document instead, this is the line to change (and the document to store first).
QString programKomutu(const QString &klasor)
{
    return tirnak(QCoreApplication::applicationFilePath()) + QStringLiteral(" --oku ") + tirnak(klasor) + QLatin1Char(' ')
           + QString::number(dizin::tumCekirdekler());
}

QString cliKomutu(const QString &klasor)
{
    return QStringLiteral("cd %1 && ls *.jpg | OMP_THREAD_LIMIT=1 xargs -P $(nproc) -I{} tesseract {} {}.cli -l tur 2>/dev/null")
        .arg(tirnak(klasor));
}

struct Olcum {
    double sure = 0;   // wall time, s
    double islemci = 0; // user + system time of every process, s
    double bellek = 0; // the largest peak of one process, MB
};

// A command's figures, from /usr/bin/time.
bool olc(const QString &komut, Olcum &o)
{
    QString cikti;
    QElapsedTimer t;
    t.start();
    if (!kabuk(QStringLiteral("/usr/bin/time -f 'KVZ %M %U %S' bash -c %1").arg(tirnak(komut)), &cikti))
        return false;
    o.sure = t.elapsed() / 1000.0;
    const qsizetype i = cikti.lastIndexOf(QStringLiteral("KVZ "));
    const QStringList d = i < 0 ? QStringList() : cikti.mid(i + 4).trimmed().split(QLatin1Char(' '));
    if (d.size() != 3)
        return false;
    o.bellek = d[0].toDouble() / 1024.0;
    o.islemci = d[1].toDouble() + d[2].toDouble();
    return true;
}

// The share of the pages' distinct words (3 letters or more) found in the output files
// ending in `uzanti`, page by page.
double bulunan(const QStringList &dosyalar, const QVector<QSet<QString>> &dogru, const QString &uzanti)
{
    qint64 toplam = 0, bulunanlar = 0;
    for (int i = 0; i < dosyalar.size(); ++i) {
        QFile f(dosyalar[i] + uzanti);
        QSet<QString> okunan;
        if (f.open(QIODevice::ReadOnly))
            for (const QString &b : test::belirtecler(QString::fromUtf8(f.readAll())))
                okunan.insert(b);
        toplam += dogru[i].size();
        for (const QString &k : dogru[i])
            bulunanlar += okunan.contains(k);
    }
    return toplam ? 100.0 * bulunanlar / toplam : 0;
}

double ortanca(QList<double> l)
{
    std::sort(l.begin(), l.end());
    return l.isEmpty() ? 0 : l[l.size() / 2];
}

QByteArray yuk()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--oku") == 0) {
        QCoreApplication a(argc, argv);
        return oku(QString::fromLocal8Bit(argv[2]), argc >= 4 ? std::max(1, atoi(argv[3])) : dizin::tumCekirdekler());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication a(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--yaz") == 0) {
        const QDir k(QString::fromLocal8Bit(argv[2]));
        for (int i = 0, n = argc >= 4 ? atoi(argv[3]) : 1; i < n; ++i) {
            const test::DenemeSayfasi s = test::resmiYaziSayfasi(tohum, i);
            const QString ad = k.filePath(QStringLiteral("%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')));
            QFile f(ad), w(ad + QStringLiteral(".txt"));
            if (!f.open(QIODevice::WriteOnly) || f.write(s.jpeg) != s.jpeg.size() || !w.open(QIODevice::WriteOnly))
                return 1;
            for (const test::CizilenKelime &c : s.kelimeler)
                w.write(QStringLiteral("%1\t%2,%3,%4,%5\n").arg(c.metin).arg(c.kutu.x()).arg(c.kutu.y()).arg(c.kutu.width()).arg(c.kutu.height()).toUtf8());
        }
        return 0;
    }
    const int sayfa = argc >= 2 ? std::max(1, atoi(argv[1])) : 100;
    const int tur = argc >= 3 ? std::max(1, atoi(argv[2])) : 3;

    QTemporaryDir klasor;
    std::printf("%d sayfa üretiliyor (A4, 200 dpi, JPEG 90)...\n", sayfa);
    std::fflush(stdout);
    QVector<QSet<QString>> dogru(sayfa);
    {
        std::atomic<int> siradaki{0};
        std::vector<std::thread> isciler;
        for (int t = 0; t < dizin::tumCekirdekler(); ++t)
            isciler.emplace_back([&] {
                for (int i; (i = siradaki++) < sayfa;) {
                    const test::DenemeSayfasi s = test::resmiYaziSayfasi(tohum, i);
                    dogru[i] = test::sayfaBelirtecleri(s);
                    QFile f(klasor.filePath(QStringLiteral("%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'))));
                    if (f.open(QIODevice::WriteOnly))
                        f.write(s.jpeg);
                }
            });
        for (std::thread &t : isciler)
            t.join();
    }
    const QStringList dosyalar = sayfaDosyalari(klasor.path());
    qint64 bayt = 0;
    for (const QString &d : dosyalar)
        bayt += QFileInfo(d).size();
    std::printf("%lld sayfa, %.1f MB; %d çekirdek; yük %s\n", qlonglong(dosyalar.size()), bayt / 1e6,
                dizin::tumCekirdekler(), yuk().constData());

    QList<double> cliSure, programSure, oranlar, islemciOranlari, bellekler;
    for (int r = 0; r < tur; ++r) {
        Olcum c, p;
        // Alternate which side goes first, so that neither always meets a warmer machine.
        const bool cliOnce = r % 2 == 0;
        bool tamam = true;
        if (cliOnce)
            tamam = olc(cliKomutu(klasor.path()), c);
        tamam = tamam && olc(programKomutu(klasor.path()), p);
        if (!cliOnce)
            tamam = tamam && olc(cliKomutu(klasor.path()), c);
        if (!tamam) {
            std::fprintf(stderr, "ölçüm başarısız\n");
            return 1;
        }
        cliSure << c.sure;
        programSure << p.sure;
        oranlar << p.sure / c.sure;
        islemciOranlari << p.islemci / c.islemci;
        bellekler << p.bellek;
        std::printf("tur %d: tesseract+xargs %.2f s (işlemci %.2f s/sayfa), program %.2f s (işlemci %.2f s/sayfa), "
                    "oran %.2f × (işlemci %.2f ×), program en çok %.0f MB; "
                    "bulunan kelime tesseract %.2f %%, program %.2f %%; yük %s\n",
                    r + 1, c.sure, c.islemci / sayfa, p.sure, p.islemci / sayfa, p.sure / c.sure, p.islemci / c.islemci,
                    p.bellek, bulunan(dosyalar, dogru, QStringLiteral(".cli.txt")),
                    bulunan(dosyalar, dogru, QStringLiteral(".kvz.txt")), yuk().constData());
        std::fflush(stdout);
    }
    std::printf("ortanca: tesseract+xargs %.2f s, program %.2f s, oran %.2f × (işlemci zamanı %.2f ×), "
                "program en çok %.0f MB\n",
                ortanca(cliSure), ortanca(programSure), ortanca(oranlar), ortanca(islemciOranlari),
                *std::max_element(bellekler.begin(), bellekler.end()));
    return 0;
}
