// Saving and opening an archived document of scan-sized JPEG pages, side by side with
// the command-line tools doing the same work on the same pages, in one run:
//   without the database: the program's pack + encrypt against zip -6 + openssl enc, and
//     its decrypt + unpack against openssl enc -d + unzip;
//   through the database: the same, with the program's INSERT and SELECT against a
//     mariadb client INSERT and SELECT.
//   kvz_arsiv_bench <port> [pages] [rounds]   (the database account of baglanti.kvz beside it)
// Run it under taskset to see the figures on fewer cores; the tools inherit the set.

#include "archive/arsivblob.h"
#include "archive/arsivtablosu.h"
#include "archive/calismaklasoru.h"
#include "archive/cdibsection.h"
#include "session/oturum.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace kvz;

namespace {

// A page as a scanner gives it: off-white paper with grain, lines of dark "text".
cDIBSection sayfaUret(int w, int h, quint32 tohum)
{
    cDIBSection d;
    d.Create(w, h);
    // The +1 keeps seed 0 from starting the xorshift generator at zero, where it would stay at
    // zero for every pixel.
    quint32 x = tohum * 2654435761u + 1;
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by BytesPerScanLine rather than w * 3, so any padding at the end of a
        // row is stepped over.
        uchar *s = d.DIBSectionBitsPtr() + qsizetype(y) * d.BytesPerScanLine();
        // Rows fall into bands of 28 that alternate between text and blank, and only between 150
        // rows from the top and the bottom; y = 168 gives 168 / 28 = 6, which is even, so that row
        // is text.
        const bool yaziSatiri = (y / 28) % 2 == 0 && y > 150 && y < h - 150;
        for (int i = 0; i < w; ++i) {
            // One xorshift32 step per pixel, so every pixel draws fresh noise from the same
            // stream.
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // Paper brightness is 240 to 243, from the low two bits.
            int v = 240 + int(x & 3);
            // Inside a text row and 120-pixel side margins, columns go in groups of 9, and the top
            // four bits of x shift the pattern; 2 of every 5 residues become ink of 30 to 61. For
            // i = 200 and x >> 28 = 3, (22 + 3) % 5 = 0, so that pixel is dark.
            if (yaziSatiri && i > 120 && i < w - 120 && ((i / 9 + int(x >> 28)) % 5) < 2)
                v = 30 + int((x >> 8) & 31);
            // The three bytes of a pixel differ by a few steps, the first lowest, which tints the
            // grey paper.
            s[i * 3] = uchar(v - 6);
            s[i * 3 + 1] = uchar(v - 2);
            s[i * 3 + 2] = uchar(v);
        }
    }
    return d;
}

// Runs the command through bash -c so it can use pipes, redirections and set -e. Standard error is
// forwarded while standard output is not passed on. There is no timeout, and the result is true
// only for a normal exit with code 0.
bool kabuk(const QString &komut)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), komut});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Olcum {
    QList<qint64> sureler;
    qint64 enIyi() const { return *std::min_element(sureler.begin(), sureler.end()); }
    qint64 orta() const
    {
        QList<qint64> s = sureler;
        std::sort(s.begin(), s.end());
        // With an even count this picks the upper of the two middle values: for 1, 2, 3, 4 it
        // gives 3.
        return s[s.size() / 2];
    }
};

} // namespace

QByteArray yuk()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    // The load average line, or "?" when it cannot be read.
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Line-buffered so each round's line appears at once even when output is piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) {
        std::fprintf(stderr, "kullanim: kvz_arsiv_bench <port> [sayfa] [tur]\n");
        return 2;
    }
    const int port = QString::fromLocal8Bit(argv[1]).toInt();
    const int sayfaSayisi = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    // A missing or unreadable count becomes 0 from toInt; rounds are raised to at least 1, pages
    // are not.
    const int turSayisi = std::max(1, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 5);
    BaglantiAyarlari a = baglantiAyarlariniOku();
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = port;
    QTemporaryDir kok;
    // Set before taramaKlasoru and ddataKlasoru are called on the next line.
    qputenv("KALVERA_HOME", kok.path().toLocal8Bit());
    const QString tarama = taramaKlasoru(), ddata = ddataKlasoru();
    const QString ref = kok.filePath(QStringLiteral("ref"));
    // ref/ac is where the tools unpack their copy of the pages.
    QDir().mkpath(ref + QStringLiteral("/ac"));

    // A4 at 200 dpi, the default scan resolution.
    std::printf("%d sayfa uretiliyor (1654 x 2339, JPEG kalite 90)...\n", sayfaSayisi);
    qint64 toplamBayt = 0;
    for (int i = 1; i <= sayfaSayisi; ++i) {
        const QString yol = QDir(tarama).filePath(sayfaDosyaAdi(i));
        jpgkaydet(sayfaUret(1654, 2339, quint32(i)), yol, 90);
        toplamBayt += QFileInfo(yol).size();
    }
    std::printf("sayfalar: %.1f MB; cekirdek: %d; yuk: %s\n", double(toplamBayt) / 1e6, QThread::idealThreadCount(),
                yuk().constData());

    Oturum::ac(a);
    const QString anahtar = QString::fromLatin1(varsayilanArsivAnahtari);
    // openssl's -K and -iv take hex, so the key bytes are hex-encoded here.
    const QString k = QString::fromLatin1(QByteArray("kodarsivbx904815").toHex());
    // The password travels in the environment, not on the command line.
    qputenv("MYSQL_PWD", a.sifre.toLocal8Bit());
    // --no-defaults skips the option files. The large packet limit lets one INSERT carry the whole
    // document as a hex literal.
    const QString mdb = QStringLiteral("mariadb --no-defaults --max-allowed-packet=1G -h127.0.0.1 -P%1 -u%2 belgedata").arg(port).arg(a.kullanici);
    // The page names, space-separated in sayfaSirasi order, become zip's argument list, so the
    // tools' archive holds the same files in that order.
    const QString sirali = sayfaSirasi(tarama).join(u' ');
    const ArsivSahibi sahip{QStringLiteral("999999"), 1, 1};
    // The old archive is removed first because zip would otherwise update it rather than write it
    // anew. set -e stops at the first failing command.
    const QString zipKomutu = QStringLiteral("set -e; cd '%1'; rm -f '%2/data.r' '%2/data.r1'; zip -q -6 -X '%2/data.r' %3; "
                                             "openssl enc -aes-128-cbc -K %4 -iv %4 -in '%2/data.r' -out '%2/data.r1'")
                                  .arg(tarama, ref, sirali, k);
    // %1, %2 and %3 are filled per use with the folder, the hex key and the input file inside ref.
    // Emptying ac first matches dosyasil before the program's unpacking.
    const QString unzipKomutu = QStringLiteral("set -e; cd '%1'; rm -f ac/*; openssl enc -d -aes-128-cbc -K %2 -iv %2 "
                                               "-in %3 -out rdata.r1; unzip -q -o rdata.r1 -d ac");

    Olcum pPaket, pCoz, rPaket, rCoz, pKaydet, pAc, rKaydet, rAc, pZip, pSifre, pCozme, pZipac;
    QElapsedTimer t;
    // Every list gets exactly one entry per round; topla below indexes all of them up to
    // turSayisi.
    for (int tur = 0; tur < turSayisi; ++tur) {
        // The program's steps one by one: where its time goes.
        t.start();
        const QByteArray zip = zipleme(tarama);
        pZip.sureler << t.elapsed();
        t.start();
        const QByteArray sifreli = sifreleme(zip, anahtar);
        pSifre.sureler << t.elapsed();
        t.start();
        const QByteArray cozulen = sifrecoz(sifreli, anahtar);
        pCozme.sureler << t.elapsed();
        t.start();
        dosyasil();
        zipac(cozulen, ddata);
        pZipac.sureler << t.elapsed();

        // Without the database.
        t.start();
        const QByteArray blob = arsivBlobuYap(tarama, anahtar);
        pPaket.sureler << t.elapsed();

        t.start();
        dosyasil();
        arsivBlobuAc(blob, ddata, anahtar);
        pCoz.sureler << t.elapsed();

        t.start();
        if (!kabuk(zipKomutu))
            return 1;
        rPaket.sureler << t.elapsed();

        t.start();
        if (!kabuk(unzipKomutu.arg(ref, k, QStringLiteral("data.r1"))))
            return 1;
        rCoz.sureler << t.elapsed();

        // Through the database.
        t.start();
        // The blob is built inside the timed span, so this save includes packing and encrypting,
        // as the tools' save runs zipKomutu first.
        const qlonglong id = arsivtablosu::ekle(sahip, QStringLiteral("olcum"), QStringLiteral("2026.1.1"),
                                                arsivBlobuYap(tarama, anahtar));
        pKaydet.sureler << t.elapsed();

        t.start();
        dosyasil();
        arsivBlobuAc(*arsivtablosu::blobOku(id), ddata, anahtar);
        pAc.sureler << t.elapsed();

        t.start();
        // The INSERT text is printed, with the encrypted file as one unbroken hex string from xxd
        // -p, and piped to the client. did 999998 keeps the tools' rows apart from the program's
        // 999999.
        if (!kabuk(zipKomutu + QStringLiteral("; { printf \"INSERT INTO data (did, yer, tip, ack, tarih, data) VALUES (999998, 1, 1, 'olcum', '2026.1.1', 0x\"; "
                                              "xxd -p '%1/data.r1' | tr -d '\\n'; printf ');\\n'; } | %2")
                                  .arg(ref, mdb)))
            return 1;
        rKaydet.sureler << t.elapsed();

        t.start();
        // -N -B gives the bare hex value with no header or table. xxd -r -p turns it back into
        // bytes, and unzipKomutu then runs on rdata.r. The newest row is taken, since every round
        // adds one.
        if (!kabuk(QStringLiteral("set -e; cd '%1'; %2 -N -B -e 'SELECT HEX(data) FROM data WHERE did = 999998 ORDER BY id DESC LIMIT 1' "
                                  "| xxd -r -p > rdata.r; ")
                       .arg(ref, mdb)
                   + unzipKomutu.arg(ref, k, QStringLiteral("rdata.r"))))
            return 1;
        rAc.sureler << t.elapsed();
        std::printf("tur %d: paket %lld/%lld, coz %lld/%lld, kaydet %lld/%lld, ac %lld/%lld ms (program/araclar)\n", tur + 1,
                    pPaket.sureler.back(), rPaket.sureler.back(), pCoz.sureler.back(), rCoz.sureler.back(),
                    pKaydet.sureler.back(), rKaydet.sureler.back(), pAc.sureler.back(), rAc.sureler.back());
    }
    // Removes the rows of every round from both sides.
    Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE did IN (999998, 999999)"));

    auto satir = [](const char *ad, const Olcum &p, const Olcum &r) {
        // The last column is the program's median over the tools' median; 300 ms against 600 ms
        // prints 0.50 x.
        std::printf("| %s | %lld ms | %lld ms | %lld ms | %lld ms | %.2f x |\n", ad, p.enIyi(), p.orta(), r.enIyi(),
                    r.orta(), double(p.orta()) / double(r.orta()));
    };
    // Sums round by round, so best and median are taken over the combined times: rounds of 100+50
    // and 120+20 give 150 and 140, not the sum of the two separate bests.
    auto topla = [turSayisi](const Olcum &x, const Olcum &y) {
        Olcum t;
        for (int i = 0; i < turSayisi; ++i)
            t.sureler << x.sureler[i] + y.sureler[i];
        return t;
    };
    std::printf("\n%d cekirdek, %.1f MB, %d tur; yuk sonunda: %s\n", QThread::idealThreadCount(), double(toplamBayt) / 1e6,
                turSayisi, yuk().constData());
    std::printf("\n| | program best | program median | tools best | tools median | median ratio |\n|---|---|---|---|---|---|\n");
    satir("pack + encrypt", pPaket, rPaket);
    satir("decrypt + unpack", pCoz, rCoz);
    satir("both", topla(pPaket, pCoz), topla(rPaket, rCoz));
    satir("save (database)", pKaydet, rKaydet);
    satir("open (database)", pAc, rAc);
    satir("save + open (database)", topla(pKaydet, pAc), topla(rKaydet, rAc));
    std::printf("\nprogram steps (median): zip %lld ms, encrypt %lld ms, decrypt %lld ms, unzip %lld ms\n", pZip.orta(),
                pSifre.orta(), pCozme.orta(), pZipac.orta());
    Oturum::kapat();
    return 0;
}
