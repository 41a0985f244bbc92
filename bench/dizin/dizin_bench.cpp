// Indexing a 100-page document: `kalvera-dizin --yeniden` on every core, as a whole process,
// against the `tesseract` command run on the same pages with `xargs -P $(nproc)` (one
// thread each, OMP_THREAD_LIMIT=1), side by side in one run, on pages of official letters
// made here (A4 at 200 dpi, colour, JPEG quality 90).
//
// The pages are stored as one archived document in the database that baglanti.kvz of the
// program folder (KALVERA_HOME) names, as "Arşiv Kaydet" stores them; kalvera-dizin, beside
// this program, indexes it with the same settings: it fetches the document, decrypts it in
// memory, reads its pages on every core and stores the page texts and word hashes. The
// command reads the same pages written as JPEG files. A third side is the program's reader
// alone on those files (`--oku`): what the indexer adds to the reading.
//
// For each round (the order of the sides turns from round to round): wall time, the ratio
// to the command, the processor time of each side, the largest peak of memory of one of
// its processes (/usr/bin/time), and how many of the pages' distinct words of three
// letters or more each side found, folded as the index folds them (for the indexer, from
// the page texts it stored, decrypted). At the end, the indexer's steps around the
// reading, timed here one by one: loading the engines, fetching and decrypting the
// document, storing its index.
//
//   kvz_dizin_bench [pages] [rounds]           the database must hold no document but the bench's
//                                              (its document of the last run is replaced)
//   kvz_dizin_bench --yaz <folder> [pages]     writes the pages (0001.jpg, ...) and their words
//                                              (0001.jpg.txt) there, to look at
//   kvz_dizin_bench --adimlar                  the indexer's steps alone, on the document of the last run
//   kvz_dizin_bench --oku <folder> [workers]   the reader alone: reads <folder>/*.jpg and writes
//                                              each page's words to <page>.kvz.txt
//
// bench/dizin/calistir builds it, starts a database of its own and runs it.

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/arsivislemleri.h"
#include "archive/arsivtablosu.h"
#include "archive/calismaklasoru.h"
#include "archive/dizin/dizinanahtari.h"
#include "archive/dizin/dizinayarlari.h"
#include "archive/dizin/dizinleyici.h"
#include "archive/dizin/dizintablosu.h"
#include "archive/dizin/sayfaokuma.h"
#include "denemesayfasi.h"
#include "session/ayarlar.h"
#include "session/oturum.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

using namespace kvz;

namespace {

constexpr quint32 tohum = 2026;
// The record the bench's document belongs to.
const ArsivSahibi benchSahibi{QStringLiteral("999990"), 1, 1};

QStringList sayfaDosyalari(const QString &klasor)
{
    QStringList l;
    for (const QString &a : QDir(klasor).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        l << QDir(klasor).filePath(a);
    return l;
}

QString jpgAdi(int i) { return QStringLiteral("%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')); }

// The reader alone: every page of the folder through the pool.
int oku(const QString &klasor, int isci)
{
    const QStringList dosyalar = sayfaDosyalari(klasor);
    dizin::OkumaHavuzu havuz(isci, dizin::dizinAyarlariniOku().dil);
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

// The indexer beside this program, on the program folder's settings; its output goes to
// `kayit`.
QString dizinKomutu(const QString &kayit)
{
    return QStringLiteral("KALVERA_HOME=%1 %2 --yeniden > %3 2>&1")
        .arg(tirnak(programKlasoru()), tirnak(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvera-dizin")),
             tirnak(kayit));
}

QString okuyucuKomutu(const QString &klasor)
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
    if (!kabuk(QStringLiteral("/usr/bin/time -f 'KVZ %M %U %S' bash -c %1").arg(tirnak(komut)), &cikti)) {
        std::fprintf(stderr, "%s\n", qPrintable(cikti));
        return false;
    }
    o.sure = t.elapsed() / 1000.0;
    const qsizetype i = cikti.lastIndexOf(QStringLiteral("KVZ "));
    const QStringList d = i < 0 ? QStringList() : cikti.mid(i + 4).trimmed().split(QLatin1Char(' '));
    if (d.size() != 3)
        return false;
    o.bellek = d[0].toDouble() / 1024.0;
    o.islemci = d[1].toDouble() + d[2].toDouble();
    return true;
}

// The share of the pages' distinct words (3 letters or more) among the words read, page
// by page.
double bulunan(const QVector<QSet<QString>> &dogru, const std::function<QString(int)> &okunan)
{
    qint64 toplam = 0, bulunanlar = 0;
    for (int i = 0; i < dogru.size(); ++i) {
        QSet<QString> k;
        for (const QString &b : test::belirtecler(okunan(i)))
            k.insert(b);
        toplam += dogru[i].size();
        for (const QString &w : dogru[i])
            bulunanlar += k.contains(w);
    }
    return toplam ? 100.0 * bulunanlar / toplam : 0;
}

QString dosyaMetni(const QString &ad)
{
    QFile f(ad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The words of each page of the document as the index stores them, decrypted.
QStringList dizinMetinleri(qlonglong belge, int sayfa)
{
    const QVector<dizin::SayfaMetni> m =
        dizin::tablo::belgeMetni(Oturum::arsiv(), belge, dizin::DizinAnahtari(arsivAnahtarMetni()));
    QStringList l;
    for (int i = 0; i < sayfa; ++i) {
        QStringList k;
        if (i < m.size())
            for (const dizin::OkunanKelime &w : m[i].kelimeler)
                k << w.metin;
        l << k.join(u'\n');
    }
    return l;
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

// The indexer's steps around the reading, one by one, as it takes them, on the stored
// document `belge` (indexed already): loading the engines, fetching the document (in one
// piece, and as the indexer fetches it), deciphering it, unpacking its pages, the word
// hashes and page ciphers, and storing its index anew.
int adimlar(qlonglong belge)
{
    const QString anahtar = arsivAnahtarMetni();
    const QString dil = dizin::dizinAyarlariniOku().dil;
    const QSqlDatabase db = Oturum::arsiv();
    QElapsedTimer saat;
    saat.start();
    std::optional<dizin::OkumaHavuzu> havuz(std::in_place, dizin::tumCekirdekler(), dil);
    const qint64 motorMs = saat.elapsed();
    havuz.reset();
    saat.start();
    std::optional<QByteArray> blob = arsivtablosu::blobOku(db, belge);
    const qint64 tekParcaMs = saat.elapsed();
    const QByteArray tekParca = blob.value_or(QByteArray());
    blob.reset();
    saat.start();
    blob = dizin::blobuGetir(db, belge);
    const qint64 getirMs = saat.elapsed();
    if (!blob || *blob != tekParca) {
        std::fprintf(stderr, "kalvera-dizin'in getirdiği belge saklanandan farklı\n");
        return 1;
    }
    saat.start();
    std::optional<ZipSayfaOkuyucu> zip(arsivBlobuOku(*blob, anahtar));
    const qint64 cozMs = saat.elapsed();
    saat.start();
    for (int i = 0; i < zip->sayfalar().size(); ++i)
        zip->sayfa(i);
    const qint64 acMs = saat.elapsed();
    zip.reset();
    blob.reset();
    const QVector<dizin::SayfaMetni> metin =
        dizin::tablo::belgeMetni(db, belge, dizin::DizinAnahtari(anahtar));
    const dizin::DizinAnahtari dizinAnahtari(anahtar);
    saat.start();
    qint64 ozetSayisi = 0;
    for (int i = 0; i < metin.size(); ++i) {
        ozetSayisi += dizin::sayfaOzetleri(metin[i], dizinAnahtari).size();
        dizinAnahtari.sifrele(metin[i], belge, i + 1);
    }
    const qint64 ozetMs = saat.elapsed();
    saat.start();
    const dizin::tablo::YazmaSonucu y =
        dizin::tablo::belgeyiYaz(db, belge, metin, dizinAnahtari, dizin::tablo::sunucuZamani(db));
    const qint64 yazMs = saat.elapsed();
    const qlonglong kelime = Oturum::sec(db, QStringLiteral("SELECT COUNT(*) AS n FROM dizinkelime WHERE belge = ?"), {belge})
                                 .deger(0, QStringLiteral("n")).toLongLong();
    std::printf("adımlar: motorlar %.2f s, belgeyi getirme %.2f s (tek parça %.2f s), şifre çözme %.2f s, sayfaları açma (tek iş "
                "parçacığı) %.2f s; dizini yazma %.2f s (%lld kelime özeti%s), bunun %.2f s'si özetler ve sayfa "
                "şifreleri (tek iş parçacığı, %lld özet)\n",
                motorMs / 1000.0, getirMs / 1000.0, tekParcaMs / 1000.0, cozMs / 1000.0, acMs / 1000.0, yazMs / 1000.0, kelime,
                y == dizin::tablo::YazmaSonucu::Yazildi ? "" : ", yazılmadı", ozetMs / 1000.0, ozetSayisi);

    return 0;
}

enum Taraf { Cli, Dizin, Okuyucu, TarafSayisi };
const char *const tarafAdi[TarafSayisi] = {"tesseract+xargs", "kalvera-dizin", "okuyucu"};

// On the session's archive connection.
int olcum(int sayfa, int tur)
{
    const QString anahtar = arsivAnahtarMetni();
    const QString dil = dizin::dizinAyarlariniOku().dil;
    const QSqlDatabase db = Oturum::arsiv();

    QTemporaryDir gecici;
    const QString tarama = gecici.filePath(QStringLiteral("tarama")), jpg = gecici.filePath(QStringLiteral("jpg")),
                  kayit = gecici.filePath(QStringLiteral("kalvera-dizin.txt"));
    QDir().mkpath(tarama);
    QDir().mkpath(jpg);
    std::printf("%d sayfa üretiliyor (A4, 200 dpi, JPEG 90)...\n", sayfa);
    QVector<QSet<QString>> dogru(sayfa);
    {
        std::atomic<int> siradaki{0};
        std::vector<std::thread> isciler;
        for (int t = 0; t < dizin::tumCekirdekler(); ++t)
            isciler.emplace_back([&] {
                for (int i; (i = siradaki++) < sayfa;) {
                    const test::DenemeSayfasi s = test::resmiYaziSayfasi(tohum, i);
                    dogru[i] = test::sayfaBelirtecleri(s);
                    for (const QString &ad : {QDir(tarama).filePath(sayfaDosyaAdi(i + 1)), QDir(jpg).filePath(jpgAdi(i))}) {
                        QFile f(ad);
                        if (!f.open(QIODevice::WriteOnly) || f.write(s.jpeg) != s.jpeg.size())
                            qFatal("%s yazılamadı", qPrintable(ad));
                    }
                }
            });
        for (std::thread &t : isciler)
            t.join();
    }
    qint64 bayt = 0;
    for (const QString &d : sayfaDosyalari(jpg))
        bayt += QFileInfo(d).size();

    // The document, stored as "Arşiv Kaydet" stores it; an older one of the bench goes first.
    Oturum::calistir(db, QStringLiteral("DELETE FROM data WHERE did = ? AND yer = ? AND tip = ?"),
                     {benchSahibi.digitalid, benchSahibi.digitalyer, benchSahibi.digitaltip});
    const qlonglong baska = Oturum::sec(db, QStringLiteral("SELECT COUNT(*) AS n FROM data")).deger(0, QStringLiteral("n")).toLongLong();
    if (baska > 0) {
        std::fprintf(stderr, "Veritabanında başka %lld belge var: kalvera-dizin --yeniden onları da dizinlerdi. "
                             "Ölçüm kendi veritabanında çalışır.\n", baska);
        return 1;
    }
    QElapsedTimer saat;
    saat.start();
    const qlonglong belge =
        arsivtablosu::ekle(benchSahibi, QStringLiteral("dizin ölçümü"), arsivTarihi(QDate::currentDate()), arsivBlobuYap(tarama, anahtar));
    const qint64 kaydetMs = saat.elapsed();
    QDir(tarama).removeRecursively();
    std::printf("%d sayfa, %.1f MB, belge %lld olarak kaydedildi (%.1f s); %d çekirdek; dil %s; yük %s\n", sayfa,
                bayt / 1e6, belge, kaydetMs / 1000.0, dizin::tumCekirdekler(), qPrintable(dil), yuk().constData());
    std::fflush(stdout);

    QList<double> sure[TarafSayisi], islemci[TarafSayisi], bellek[TarafSayisi], bulunanlar[TarafSayisi], oranlar,
        islemciOranlari;
    for (int r = 0; r < tur; ++r) {
        Olcum o[TarafSayisi];
        // The order turns, so that no side always meets a warmer (or busier) machine.
        for (int j = 0; j < TarafSayisi; ++j) {
            const Taraf t = Taraf((r + j) % TarafSayisi);
            bool tamam = false;
            QString sonra;
            switch (t) {
            case Cli: tamam = olc(cliKomutu(jpg), o[t]); break;
            case Okuyucu: tamam = olc(okuyucuKomutu(jpg), o[t]); break;
            case Dizin:
                sonra = dizin::tablo::sunucuZamani(db);
                tamam = olc(dizinKomutu(kayit), o[t]);
                // The document indexed anew by this run, not found indexed before it.
                tamam = tamam && dizin::tablo::durum(db, belge, sonra) == dizin::BelgeDurumu::Dizinlendi;
                break;
            default: break;
            }
            if (!tamam) {
                std::fprintf(stderr, "%s: ölçüm başarısız\n%s", tarafAdi[t], qPrintable(dosyaMetni(kayit)));
                return 1;
            }
        }
        const QStringList dizinMetni = dizinMetinleri(belge, sayfa);
        const double b[TarafSayisi] = {
            bulunan(dogru, [&](int i) { return dosyaMetni(QDir(jpg).filePath(jpgAdi(i) + QStringLiteral(".cli.txt"))); }),
            bulunan(dogru, [&](int i) { return dizinMetni[i]; }),
            bulunan(dogru, [&](int i) { return dosyaMetni(QDir(jpg).filePath(jpgAdi(i) + QStringLiteral(".kvz.txt"))); }),
        };
        for (int t = 0; t < TarafSayisi; ++t) {
            sure[t] << o[t].sure;
            islemci[t] << o[t].islemci;
            bellek[t] << o[t].bellek;
            bulunanlar[t] << b[t];
        }
        oranlar << o[Dizin].sure / o[Cli].sure;
        islemciOranlari << o[Dizin].islemci / o[Cli].islemci;
        std::printf("tur %d (önce %s): ", r + 1, tarafAdi[r % TarafSayisi]);
        for (int t = 0; t < TarafSayisi; ++t)
            std::printf("%s %.2f s (işlemci %.1f s, en çok %.0f MB, bulunan %.2f %%); ", tarafAdi[t], o[t].sure,
                        o[t].islemci, o[t].bellek, b[t]);
        std::printf("oran %.2f × (işlemci %.2f ×); yük %s\n", oranlar.back(), islemciOranlari.back(), yuk().constData());
        std::fflush(stdout);
    }
    const QStringList son = dosyaMetni(kayit).trimmed().split(u'\n');
    std::printf("kalvera-dizin son turda: %s\n", qPrintable(son.isEmpty() ? QString() : son.back()));

    if (const int kod = adimlar(belge); kod != 0)
        return kod;

    std::printf("\n%d tur, %d sayfa, %d çekirdek; yük sonunda %s\n", tur, sayfa, dizin::tumCekirdekler(), yuk().constData());
    std::printf("| | wall time (median) | processor time (median) | peak memory of one process (max) | words found (median) |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int t = 0; t < TarafSayisi; ++t)
        std::printf("| %s | %.2f s | %.1f s | %.0f MB | %.2f %% |\n", tarafAdi[t], ortanca(sure[t]), ortanca(islemci[t]),
                    *std::max_element(bellek[t].begin(), bellek[t].end()), ortanca(bulunanlar[t]));
    std::printf("oran kalvera-dizin / tesseract+xargs: ortanca %.2f × (en az %.2f, en çok %.2f), işlemci zamanı %.2f ×\n",
                ortanca(oranlar), *std::min_element(oranlar.begin(), oranlar.end()),
                *std::max_element(oranlar.begin(), oranlar.end()), ortanca(islemciOranlari));

    // The document stays, to be indexed again by hand; the next run puts a new one in its place.
    return 0;
}

int bench(int sayfa, int tur)
{
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvera-dizin")).isExecutable()) {
        std::fprintf(stderr, "kalvera-dizin bu programın yanında bulunamadı\n");
        return 1;
    }
    Oturum::ac(baglantiAyarlariniOku());
    const int kod = olcum(sayfa, tur);
    Oturum::kapat();
    return kod;
}

// The steps alone, on the document of the last run.
int adimlarinOlcumu()
{
    Oturum::ac(baglantiAyarlariniOku());
    const Kayitkumesi k = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT id FROM data WHERE did = ? AND yer = ? AND tip = ?"),
                                      {benchSahibi.digitalid, benchSahibi.digitalyer, benchSahibi.digitaltip});
    int kod = 1;
    if (k.bos())
        std::fprintf(stderr, "Ölçümün belgesi yok: önce ölçümü çalıştırın.\n");
    else
        kod = adimlar(k.deger(0, QStringLiteral("id")).toLongLong());
    Oturum::kapat();
    return kod;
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
            const QString ad = k.filePath(jpgAdi(i));
            QFile f(ad), w(ad + QStringLiteral(".txt"));
            if (!f.open(QIODevice::WriteOnly) || f.write(s.jpeg) != s.jpeg.size() || !w.open(QIODevice::WriteOnly))
                return 1;
            for (const test::CizilenKelime &c : s.kelimeler)
                w.write(QStringLiteral("%1\t%2,%3,%4,%5\n").arg(c.metin).arg(c.kutu.x()).arg(c.kutu.y()).arg(c.kutu.width()).arg(c.kutu.height()).toUtf8());
        }
        return 0;
    }
    try {
        if (argc >= 2 && qstrcmp(argv[1], "--adimlar") == 0)
            return adimlarinOlcumu();
        return bench(argc >= 2 ? std::max(1, atoi(argv[1])) : 100, argc >= 3 ? std::max(1, atoi(argv[2])) : 3);
    } catch (const VeritabaniHatasi &h) {
        std::fprintf(stderr, "veritabanı: %s\n", h.what());
    } catch (const ArsivHatasi &h) {
        std::fprintf(stderr, "%s\n", qPrintable(h.mesaj()));
    }
    return 1;
}
