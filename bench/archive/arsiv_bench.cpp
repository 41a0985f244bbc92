// Saving and opening an archived document of scan-sized JPEG pages, side by side with
// the command-line tools doing the same work:
//   save: zip -6 of the page files, openssl enc -aes-128-cbc, a mariadb client INSERT;
//   open: a mariadb client SELECT, openssl enc -d, unzip.
//   kvz_arsiv_bench <port> [pages]     (the database account of baglanti.kvz beside it)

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

#include <algorithm>
#include <cstdio>

using namespace kvz;

namespace {

// A page as a scanner gives it: off-white paper with grain, lines of dark "text".
cDIBSection sayfaUret(int w, int h, quint32 tohum)
{
    cDIBSection d;
    d.Create(w, h);
    quint32 x = tohum * 2654435761u + 1;
    for (int y = 0; y < h; ++y) {
        uchar *s = d.DIBSectionBitsPtr() + qsizetype(y) * d.BytesPerScanLine();
        const bool yaziSatiri = (y / 28) % 2 == 0 && y > 150 && y < h - 150;
        for (int i = 0; i < w; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            int v = 240 + int(x & 3);
            if (yaziSatiri && i > 120 && i < w - 120 && ((i / 9 + int(x >> 28)) % 5) < 2)
                v = 30 + int((x >> 8) & 31);
            s[i * 3] = uchar(v - 6);
            s[i * 3 + 1] = uchar(v - 2);
            s[i * 3 + 2] = uchar(v);
        }
    }
    return d;
}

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
        return s[s.size() / 2];
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "kullanim: kvz_arsiv_bench <port> [sayfa]\n");
        return 2;
    }
    const int port = QString::fromLocal8Bit(argv[1]).toInt();
    const int sayfaSayisi = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    BaglantiAyarlari a = baglantiAyarlariniOku();
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = port;
    QTemporaryDir kok;
    qputenv("KALVERA_HOME", kok.path().toLocal8Bit());
    const QString tarama = taramaKlasoru(), ddata = ddataKlasoru();
    const QString ref = kok.filePath(QStringLiteral("ref"));
    QDir().mkpath(ref + QStringLiteral("/ac"));

    // A4 at 200 dpi, the default scan resolution.
    std::printf("%d sayfa uretiliyor (1654 x 2339, JPEG kalite 90)...\n", sayfaSayisi);
    qint64 toplamBayt = 0;
    for (int i = 1; i <= sayfaSayisi; ++i) {
        const QString yol = QDir(tarama).filePath(sayfaDosyaAdi(i));
        jpgkaydet(sayfaUret(1654, 2339, quint32(i)), yol, 90);
        toplamBayt += QFileInfo(yol).size();
    }
    std::printf("sayfalar: %.1f MB\n", double(toplamBayt) / 1e6);

    Oturum::ac(a);
    const QString anahtar = QString::fromLatin1(varsayilanArsivAnahtari);
    const QString k = QString::fromLatin1(QByteArray("kodarsivbx904815").toHex());
    // The password travels in the environment, not on the command line.
    qputenv("MYSQL_PWD", a.sifre.toLocal8Bit());
    const QString mdb = QStringLiteral("mariadb --no-defaults --max-allowed-packet=1G -h127.0.0.1 -P%1 -u%2 belgedata").arg(port).arg(a.kullanici);
    const QString sirali = sayfaSirasi(tarama).join(u' ');
    const ArsivSahibi sahip{QStringLiteral("999999"), 1, 1};

    Olcum pKaydet, pAc, rKaydet, rAc;
    QElapsedTimer t;
    for (int tur = 0; tur < 5; ++tur) {
        t.start();
        const qlonglong id = arsivtablosu::ekle(sahip, QStringLiteral("olcum"), QStringLiteral("2026.1.1"),
                                                arsivBlobuYap(tarama, anahtar));
        pKaydet.sureler << t.elapsed();

        t.start();
        dosyasil();
        arsivBlobuAc(*arsivtablosu::blobOku(id), ddata, anahtar);
        pAc.sureler << t.elapsed();

        t.start();
        if (!kabuk(QStringLiteral("set -e; cd '%1'; rm -f '%2/data.r' '%2/data.r1'; zip -q -6 -X '%2/data.r' %3; "
                                  "openssl enc -aes-128-cbc -K %4 -iv %4 -in '%2/data.r' -out '%2/data.r1'; "
                                  "{ printf \"INSERT INTO data (did, yer, tip, ack, tarih, data) VALUES (999998, 1, 1, 'olcum', '2026.1.1', 0x\"; "
                                  "xxd -p '%2/data.r1' | tr -d '\\n'; printf ');\\n'; } | %5")
                       .arg(tarama, ref, sirali, k, mdb)))
            return 1;
        rKaydet.sureler << t.elapsed();

        t.start();
        if (!kabuk(QStringLiteral("set -e; cd '%1'; rm -f ac/*; %2 -N -B -e 'SELECT HEX(data) FROM data WHERE did = 999998 ORDER BY id DESC LIMIT 1' "
                                  "| xxd -r -p > rdata.r; openssl enc -d -aes-128-cbc -K %3 -iv %3 -in rdata.r -out rdata.r1; "
                                  "unzip -q -o rdata.r1 -d ac")
                       .arg(ref, mdb, k)))
            return 1;
        rAc.sureler << t.elapsed();
        std::printf("tur %d: program %lld + %lld ms, araclar %lld + %lld ms\n", tur + 1, pKaydet.sureler.back(),
                    pAc.sureler.back(), rKaydet.sureler.back(), rAc.sureler.back());
    }
    Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE did IN (999998, 999999)"));

    auto satir = [](const char *ad, const Olcum &p, const Olcum &r) {
        std::printf("| %s | %lld ms | %lld ms | %lld ms | %lld ms | %.2f x |\n", ad, p.enIyi(), p.orta(), r.enIyi(),
                    r.orta(), double(p.orta()) / double(r.orta()));
    };
    std::printf("\n| | program best | program median | tools best | tools median | median ratio |\n|---|---|---|---|---|---|\n");
    satir("save", pKaydet, rKaydet);
    satir("open", pAc, rAc);
    Olcum pT, rT;
    for (int i = 0; i < 5; ++i) {
        pT.sureler << pKaydet.sureler[i] + pAc.sureler[i];
        rT.sureler << rKaydet.sureler[i] + rAc.sureler[i];
    }
    satir("save + open", pT, rT);
    Oturum::kapat();
    return 0;
}
