// One copy of the program at work, for the backup test: it saves incoming records and
// their exits, cancels an exit and puts it back into use, and archives documents for its
// records, one after the other without pause, through the program's own saving code,
// until a stop file appears, as user "İstemci <number>" (the name the server's history
// records). KALVERA_HOME names its program folder (connection settings and its own
// "tarama" folder).
//
//   yedek_istemcisi <number> <log file> <stop file>
//
// Each step that returned is one line of the log, written at once:
//   <kind> <start ns> <end ns> <id> [<record>] [<document no>] [<page hashes...>]
// kinds: gelen (new incoming record), cikis (its exit), iptal / kullanim (the exit
// cancelled / in use again), belge (a document archived for the record). The times are
// of the machine's monotonic clock, which the test reads as well. A step that fails
// writes "hata ..." and the program ends with 1.

#include "archive/arsivislemleri.h"
#include "archive/calismaklasoru.h"
#include "register/durumkomutlari.h"
#include "register/evrakkayit.h"
#include "session/ayarlar.h"
#include "session/oturum.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>

#include <chrono>
#include <exception>

using namespace kvz;

namespace {

qint64 simdi()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A page of its own for step `adim`, page `sayfa`: a small JPEG of a colour of the step.
QByteArray sayfaYaz(const QString &klasor, int no, int adim, int sayfa)
{
    QImage r(48, 32, QImage::Format_RGB888);
    r.fill(QColor(no * 60 % 256, adim * 7 % 256, sayfa * 90 % 256));
    const QString yol = QDir(klasor).filePath(sayfaDosyaAdi(sayfa));
    if (!r.save(yol, "JPEG"))
        throw std::runtime_error("page not written");
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication uygulama(argc, argv);
    const QStringList a = uygulama.arguments();
    if (a.size() != 4)
        return 2;
    const int no = a[1].toInt();
    QFile gunluk(a[2]);
    if (!gunluk.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return 2;
    const QString dur = a[3];
    auto yaz = [&](const QString &satir) { gunluk.write(satir.toUtf8() + '\n'); };

    const QString per = QStringLiteral("İstemci %1").arg(no);
    try {
        Oturum::ac(baglantiAyarlariniOku());
        Oturum::aktifkullanici = per;
        Oturum::calisanAyarla(per);
        Oturum::aktifyetki = QStringLiteral("1111111");
        for (int adim = 1; !QFile::exists(dur); ++adim) {
            GelenEvrakBilgisi g;
            g.evrakno = QStringLiteral("İ%1-%2").arg(no).arg(adim);
            g.gyer = QStringLiteral("Çankırı Valiliği");
            g.gtarih = QDate(2024, 3, 5);
            g.sgtarih = QDate(2024, 9, 5);
            g.vnetno = QStringLiteral("U-%1").arg(adim);
            g.bturu = QStringLiteral("Genelge");
            g.ack = QStringLiteral("Yedek sırasında kaydedildi");
            qint64 bas = simdi();
            const KayitSonucu s = gelenEvrakEkle(g, per);
            if (!s.kaydedildi()) {
                yaz(QStringLiteral("hata gelen %1").arg(s.mesaj));
                return 1;
            }
            const QString gid = QString::number(s.id);
            yaz(QStringLiteral("gelen %1 %2 %3 %4").arg(bas).arg(simdi()).arg(gid, g.evrakno));

            if (adim % 2 == 0) {
                GidenEvrakBilgisi c;
                c.gid = gid;
                c.gkayitno = s.kayitno;
                c.gevrakno = g.evrakno;
                c.gsgtarih = QStringLiteral("20240905");
                c.evrakno = QStringLiteral("Ç%1-%2").arg(no).arg(adim);
                c.gyer = QStringLiteral("İzmir Valiliği");
                c.gtarih = QDate(2024, 4, 1);
                c.vnetno = QStringLiteral("U-%1").arg(adim);
                c.bturu = QStringLiteral("Genelge");
                bas = simdi();
                const KayitSonucu cs = cikisEkle(c, per);
                if (!cs.kaydedildi()) {
                    yaz(QStringLiteral("hata cikis %1").arg(cs.mesaj));
                    return 1;
                }
                const QString cid = QString::number(cs.id);
                yaz(QStringLiteral("cikis %1 %2 %3 %4 %5").arg(bas).arg(simdi()).arg(cid, gid, c.evrakno));
                // Every fourth exit is cancelled, every eighth put back into use: the
                // incoming record's exit flag follows.
                if (adim % 4 == 0) {
                    bas = simdi();
                    durumuDegistir(DurumKomutu::GidenIptal, cid, gid);
                    yaz(QStringLiteral("iptal %1 %2 %3 %4").arg(bas).arg(simdi()).arg(cid, gid));
                }
                if (adim % 8 == 0) {
                    bas = simdi();
                    durumuDegistir(DurumKomutu::GidenKullanimaAl, cid, gid);
                    yaz(QStringLiteral("kullanim %1 %2 %3 %4").arg(bas).arg(simdi()).arg(cid, gid));
                }
            }

            if (adim % 3 == 0) {
                const QString tarama = taramaKlasoru();
                taramasil();
                const QByteArray ozet1 = sayfaYaz(tarama, no, adim, 1), ozet2 = sayfaYaz(tarama, no, adim, 2);
                const QString ack = QStringLiteral("İstemci %1 belge %2").arg(no).arg(adim);
                bas = simdi();
                const qlonglong bid =
                    ArsivIsi::simdiCalistir(arsivislem::belgeKaydet(ArsivSahibi{gid, 1, 1}, ack, QStringLiteral("2024.3.5")))
                        .toLongLong();
                yaz(QStringLiteral("belge %1 %2 %3 %4 %5 %6 %7")
                        .arg(bas)
                        .arg(simdi())
                        .arg(bid)
                        .arg(gid, ack.section(u' ', 3), QString::fromLatin1(ozet1), QString::fromLatin1(ozet2)));
            }
        }
    } catch (const VeritabaniHatasi &h) {
        yaz(QStringLiteral("hata veritabani %1").arg(QString::fromStdString(h.what())));
        return 1;
    } catch (const std::exception &h) {
        yaz(QStringLiteral("hata %1").arg(QString::fromStdString(h.what())));
        return 1;
    }
    Oturum::kapat();
    return 0;
}
