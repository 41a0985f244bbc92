// Creates the first account of an empty user table, with all seven rights, and prints
// its name and password once. Does nothing when the table already holds an account.

#include "ayarlar.h"
#include "oturum.h"
#include "parola.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication uygulama(argc, argv);
    QTextStream cikti(stdout);
    try {
        kvz::Oturum::ac(kvz::baglantiAyarlariniOku());
        const auto k = kvz::Oturum::sec(kvz::Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM sifre"));
        if (k.deger(0, QStringLiteral("n")).toLongLong() > 0)
            return 0;
        const QString ad = QStringLiteral("yonetici");
        const QString sifre = kvz::parola::uret();
        kvz::Oturum::calistir(kvz::Oturum::ana(), QStringLiteral("INSERT INTO sifre (id, adi, sifre, yetki) VALUES (NULL, ?, ?, ?)"),
                              {ad, kvz::parola::ozetle(sifre), QStringLiteral("1111111")});
        cikti << "İlk kullanıcı hesabı oluşturuldu.\n"
              << "  Kullanıcı: " << ad << "\n"
              << "  Parola:    " << sifre << "\n"
              << "Bu parola bir daha gösterilmez; ilk girişten sonra \"Ayarlar / Kullanıcı Hesapları\" menüsünden değiştirin.\n";
        return 0;
    } catch (const kvz::VeritabaniHatasi &h) {
        QTextStream(stderr) << "Veritabanına bağlanılamadı: " << h.what() << "\n";
        return 1;
    }
}
