// Searches of the text index with 100,000 indexed pages: one-, two- and three-word
// searches of the documents (as `kalvera-dizin ara` runs them) and of the incoming list
// (as the search panel runs them, joined with the register), timed from the statement to
// its last row on the program's own connection; median, 95th percentile and maximum.
//
//   kvz_dizin_arama_bench <port> <socket> [pages]
//
// The index is generated when the database does not hold it yet (see dizinolcum.h).

#include "dizinolcum.h"
#include "session/vthesap.h"

#include <QCoreApplication>
#include <QSqlQuery>

using namespace kvz;
using namespace kvz::dizin;
using namespace kvz::dizinolcum;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 3) {
        out << "kullanım: kvz_dizin_arama_bench <port> <soket> [sayfa]\n";
        return 2;
    }
    const int sayfa = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 100000;
    Oturum::ac([&] {
        BaglantiAyarlari a = baglantiAyarlariniOku();
        a.sunucu = QStringLiteral("127.0.0.1");
        a.port = QString::fromLatin1(argv[1]).toInt();
        return a;
    }());
    QSqlDatabase y = vthesap::yoneticiBaglan(QString::fromLocal8Bit(argv[2]), QStringLiteral("olcum_yonetici"));
    const QStringList sozluk = sozlukUret();
    const Zipf z(sozluk.size());
    if (!uretilmis(y, sayfa))
        uret(y, sozluk, z, sayfa);
    out << "Dizin: " << sayi(y, QStringLiteral("SELECT COUNT(*) AS n FROM belgedata.dizinbelge")) << " belge, " << sayfa
        << " sayfa, " << sayi(y, QStringLiteral("SELECT COUNT(*) AS n FROM belgedata.dizinkelime")) << " kelime satırı"
        << Qt::endl;

    Aramalar aramaUretici(sozluk, z, sayfa);
    const DizinAnahtari a(anahtarMetni);
    constexpr int tekrar = 60;
    out << "\n| arama | belge aramasi: medyan / %95 / en çok (ms) | bulunan belge | gelen listesi: medyan / %95 / en çok (ms) |\n"
        << "|---|---|---|---|\n";
    auto satir = [&](const QString &ad, const std::function<QString()> &uretici) {
        QStringList aramalar;
        for (int i = 0; i < tekrar; ++i)
            aramalar << uretici();
        int i = 0;
        const Olcum b = olc([&] { return int(belgeAra(Oturum::arsiv(), aramaIfadesi(aramalar[i++ % tekrar]), a).size()); },
                            tekrar);
        i = 0;
        const Olcum l = olc(
            [&] {
                const KayitSuzgeci k = kayitSuzgeci(aramaIfadesi(aramalar[i++ % tekrar]), a, 1, QStringLiteral("belgedata"));
                QSqlQuery q = Oturum::sorgu(Oturum::ana(),
                                            kayitSuzgeciOnEki + QStringLiteral("SELECT g.* FROM (") + k.sql
                                                + QStringLiteral(") a STRAIGHT_JOIN gevrak g ON g.id = a.kayit WHERE g.durum = ? "
                                                                 "AND g.cikis = '0' ORDER BY a.tam DESC, a.puan DESC, a.kayit DESC"),
                                            k.degerler + QVariantList{QStringLiteral("0")});
                int n = 0;
                while (q.next())
                    ++n;
                return n;
            },
            tekrar);
        out << "| " << ad << " | " << QString::number(b.medyan, 'f', 1) << " / " << QString::number(b.yuzde95, 'f', 1)
            << " / " << QString::number(b.enCok, 'f', 1) << " | " << QString::number(b.ortSonuc, 'f', 0) << " | "
            << QString::number(l.medyan, 'f', 1) << " / " << QString::number(l.yuzde95, 'f', 1) << " / "
            << QString::number(l.enCok, 'f', 1) << " |" << Qt::endl;
    };
    satir(QStringLiteral("bir kelime"), [&] { return aramaUretici.sayfadan(1); });
    satir(QStringLiteral("iki kelime"), [&] { return aramaUretici.sayfadan(2); });
    satir(QStringLiteral("üç kelime"), [&] { return aramaUretici.sayfadan(3); });
    satir(QStringLiteral("sık bir kelime"), [&] { return aramaUretici.sik(1); });
    satir(QStringLiteral("sık iki kelime"), [&] { return aramaUretici.sik(2); });
    satir(QStringLiteral("sık üç kelime"), [&] { return aramaUretici.sik(3); });
    Oturum::kapat();
    return 0;
}
