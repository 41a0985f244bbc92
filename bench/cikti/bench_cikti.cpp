// Saves a made-up list of 100,000 rows as XLS and as HTML and prints the times, the file
// sizes and the memory the process peaked at. The rows are made when asked for, so the
// list itself takes no memory: what the peak grows by is what the writers hold. It runs as
// the program does, with fonts to measure the cells' lines by (offscreen unless
// QT_QPA_PLATFORM says otherwise).
//
// kvz_bench_cikti [folder] [rows]

#include "register/cikti/htmlyazici.h"
#include "register/cikti/xlsyazici.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

class UretilenListe : public kvz::ListeKaynagi {
public:
    explicit UretilenListe(qsizetype satir) : m_satir(satir) {}
    int sutunSayisi() const override { return 12; }
    QString sutunBasligi(int s) const override { return QStringLiteral("Sütun %1").arg(s + 1); }
    int bantNo(int s) const override { return s / 4; }
    QString bantBasligi(int s) const override { return QStringLiteral("Bölüm %1").arg(s / 4 + 1); }
    int sutunGenisligi(int) const override { return 90; }
    qsizetype satirSayisi() const override { return m_satir; }
    QString hucre(qsizetype r, int s) const override
    {
        switch (s) {
        case 0: return QString::number(r + 1);
        case 1: return QStringLiteral("EVR-%1").arg(r * 7 % 100000);
        case 2: return QStringLiteral("Ankara Büyükşehir Belediyesi Çağrı Merkezi %1").arg(r % 97);
        case 3: return QStringLiteral("%1.%2.2024").arg(r % 28 + 1).arg(r % 12 + 1);
        case 6: return QStringLiteral("İşlem açıklaması: ödeme, gümrük, şikâyet ve ığüşöç %1").arg(r);
        case 9: return r % 3 ? QStringLiteral("EVET") : QString();
        default: return QStringLiteral("Değer %1/%2").arg(r % 1000).arg(s);
        }
    }

private:
    qsizetype m_satir;
};

long tepeBellekKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

void olc(const char *ad, bool (*yaz)(const kvz::ListeKaynagi &, const QString &, QString *),
         const kvz::ListeKaynagi &liste, const QString &yol)
{
    const long once = tepeBellekKb();
    QElapsedTimer t;
    t.start();
    QString hata;
    const bool ok = yaz(liste, yol, &hata);
    const qint64 ms = t.elapsed();
    std::printf("%-5s %s  %lld rows  %.3f s  %.1f MB  peak memory +%ld KB (now %ld KB)%s%s\n", ad, ok ? "ok" : "FAILED",
                static_cast<long long>(liste.satirSayisi()), ms / 1000.0, QFileInfo(yol).size() / 1048576.0,
                tepeBellekKb() - once, tepeBellekKb(), hata.isEmpty() ? "" : "  ", qPrintable(hata));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTemporaryDir gecici;
    const QString klasor = a.size() > 1 ? a.at(1) : gecici.path();
    const qsizetype satir = a.size() > 2 ? a.at(2).toLongLong() : 100000;
    const UretilenListe liste(satir);
    olc("XLS", kvz::xlsYaz, liste, QDir(klasor).filePath(QStringLiteral("liste.xls")));
    olc("HTML", kvz::htmlYaz, liste, QDir(klasor).filePath(QStringLiteral("liste.html")));
    return 0;
}
