// Searches of the text index with 100,000 indexed pages: one-, two- and three-word
// searches of the documents (as `kalvera-dizin ara` runs them) and of the incoming list
// (as the search panel runs them, joined with the register), timed from the statement to
// its last row on the program's own connection; median, 95th percentile and maximum.
//
//   kvz_dizin_arama_bench <port> <socket> [pages]
//
// The index is generated when the database does not hold it yet (see dizinolcum.h).

#include "dizinolcum.h"

#include <QCoreApplication>
#include <QSqlQuery>

using namespace kvz;
using namespace kvz::dizin;
using namespace kvz::dizinolcum;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const Argumanlar g = argumanlar(argc, argv, "kvz_dizin_arama_bench");
    const UretilmisDizin d(g);
    out << "Dizin: " << sayi(d.yonetici, QStringLiteral("SELECT COUNT(*) AS n FROM belgedata.dizinbelge")) << " belge, " << g.sayfa
        << " sayfa, " << sayi(d.yonetici, QStringLiteral("SELECT COUNT(*) AS n FROM belgedata.dizinkelime")) << " kelime satırı"
        << Qt::endl;

    Aramalar aramaUretici(d.sozluk, d.z, g.sayfa);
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
    aramaUretici.herTur(satir);
    Oturum::kapat();
    return 0;
}
