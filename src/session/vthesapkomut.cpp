// Accounts of the private database server, for the set-up scripts:
//   kalvera-vthesap sunucu --soket <socket>               administrator through the socket only,
//                                                          accounts without a password removed
//   kalvera-vthesap hesap --soket <socket> --port <port>   the program's account from baglanti.kvz
//                                                          of the program folder
// The program folder is the executable's folder, or the one KALVERA_HOME names.

#include "ayarlar.h"
#include "oturum.h"
#include "vthesap.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/stat.h>

namespace {

int kullanim()
{
    QTextStream(stderr) << "Kullanım: kalvera-vthesap sunucu --soket <yol>\n"
                           "          kalvera-vthesap hesap --soket <yol> --port <port>\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    umask(077);
    QCoreApplication uygulama(argc, argv);
    QStringList arg = uygulama.arguments().mid(1);
    if (arg.isEmpty())
        return kullanim();
    const QString komut = arg.takeFirst();
    QString soket;
    int port = 0;
    while (arg.size() >= 2) {
        const QString ad = arg.takeFirst(), deger = arg.takeFirst();
        if (ad == QLatin1String("--soket"))
            soket = deger;
        else if (ad == QLatin1String("--port"))
            port = deger.toInt();
        else
            return kullanim();
    }
    const bool sunucu = komut == QLatin1String("sunucu"), hesap = komut == QLatin1String("hesap");
    if (!arg.isEmpty() || soket.isEmpty() || !(sunucu || hesap) || (hesap && (port <= 0 || port > 65535)))
        return kullanim();

    QTextStream cikti(stdout);
    try {
        const QSqlDatabase y = kvz::vthesap::yoneticiBaglan(soket, QStringLiteral("vtyonetici"), sunucu);
        if (sunucu) {
            for (const QString &h : kvz::vthesap::sunucuHesaplariniDuzenle(y))
                cikti << "Veritabanı hesabı kaldırıldı: " << h << "\n";
        } else {
            const auto s = kvz::vthesap::programHesabiKur(y, kvz::programKlasoru(), port);
            if (s.parolaUretildi)
                cikti << "Programın veritabanı hesabı '" << s.kullanici << "' için yeni parola üretildi ve "
                      << kvz::baglantiAyarDosyasi << " dosyasına yazıldı.\n";
        }
        return 0;
    } catch (const kvz::VeritabaniHatasi &h) {
        QTextStream(stderr) << "Veritabanı yöneticisi olarak işlem yapılamadı: " << h.what() << "\n";
    } catch (const std::exception &h) {
        QTextStream(stderr) << h.what() << "\n";
    }
    return 1;
}
