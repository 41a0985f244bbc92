// "Arşiv Metni" searches through the main window's incoming search panel with 100,000
// indexed pages: one-, two- and three-word searches of words that stand together on a
// page, and of the most frequent words, each timed from the search (the words in the box,
// the search run as Enter runs it) to the filled and painted list; median, 95th
// percentile and maximum, and the records listed.
//
//   kvz_dizin_panel_bench <port> <socket> [pages]
//
// The index is that of kvz_dizin_arama_bench (see dizinolcum.h), generated here as well
// when the database does not hold it yet. The program folder's archive key text becomes
// the one the index was generated with.

#include "dizinolcum.h"

#include "archive/arsivblob.h"
#include "olcumdestegi.h"
#include "register/anapencere.h"
#include "register/liste/listeizgara.h"

#include <QApplication>
#include <QLineEdit>

using namespace kvz;
using namespace kvz::dizinolcum;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const Argumanlar g = argumanlar(argc, argv, "kvz_dizin_panel_bench");
    if (!ayaryaz(QString::fromLatin1(arsivAyarBolumu), QStringLiteral("anahtar"), anahtarMetni, baglantiAyarYolu())) {
        out << "baglanti.kvz yazılamadı\n";
        return 1;
    }
    const UretilmisDizin d(g);

    const auto pencere = olcum::anaPencereAc();
    const AnaPencere::Panel &p = pencere->panel(Defter::Gelen);
    auto ara = [&](const QString &metin) {
        p.arsivMetni->setText(metin);
        return olcum::gelenAramasiSuresi(*pencere, AramaTuru::ArsivMetni);
    };
    ara(d.sozluk[500]); // warm-up
    Aramalar aramaUretici(d.sozluk, d.z, g.sayfa);

    constexpr int tekrar = 60;
    out << "| arama | liste gösterildi: medyan / %95 / en çok (ms) | listelenen kayıt (ortalama) |\n|---|---|---|\n";
    auto satir = [&](const QString &ad, const std::function<QString()> &uretici) {
        QStringList aramalar;
        for (int i = 0; i < tekrar; ++i)
            aramalar << uretici();
        std::vector<double> sure;
        double kayit = 0;
        for (const QString &a : std::as_const(aramalar)) {
            sure.push_back(ara(a));
            kayit += pencere->l1()->veri().kayitSayisi();
        }
        std::sort(sure.begin(), sure.end());
        out << "| " << ad << " | " << QString::number(sure[sure.size() / 2], 'f', 1) << " / "
            << QString::number(sure[std::min(sure.size() - 1, sure.size() * 95 / 100)], 'f', 1) << " / "
            << QString::number(sure.back(), 'f', 1) << " | " << QString::number(kayit / tekrar, 'f', 0) << " |" << Qt::endl;
    };
    aramaUretici.herTur(satir);
    Oturum::kapat();
    return 0;
}
