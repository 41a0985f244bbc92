// Measures a search of the incoming list that lists 100,000 rows, from the query to the
// filled and painted list, against the mariadb command-line client fetching the same rows
// into /dev/null, and the process's peak memory; then the view of that list that printing
// and saving take, and its save as XLS and as HTML.
//
//   liste_olcum <port> <socket>      (the database must hold the generated register; the
//                                     program generates it when the tables are short)

#include "olcumdestegi.h"
#include "register/anapencere.h"
#include "register/cikti/htmlyazici.h"
#include "register/cikti/xlsyazici.h"
#include "register/liste/izgarakaynagi.h"
#include "register/liste/listeizgara.h"
#include "session/oturum.h"
#include "session/tarih.h"
#include "session/vthesap.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

using namespace kvz;

namespace {

// Generated rows pick from these pools through a generator seeded with 7 in `uret`, so a
// regenerated register holds the same rows each time.
const QStringList yerler{"İl Milli Eğitim Müdürlüğü", "Çankaya Belediyesi", "Sağlık Müdürlüğü", "Ağrı Valiliği",
                         "Gümrük ve Ticaret Bölge Müdürlüğü", "Şırnak İl Özel İdaresi", "Iğdır Kaymakamlığı",
                         "Üsküdar Tapu Müdürlüğü", "Çorum Orman İşletmesi", "Düzce Üniversitesi Rektörlüğü"};
const QStringList turler{"Genelge", "Dilekçe", "Yazışma", "Çağrı Belgesi", "İhale Evrakı", "Bülten", "Tutanak"};
const QStringList kisiler{"Ayşe Yılmaz", "Şükrü Işık", "Gülçin Öztürk", "İsmail Çelik", "Ömer Doğan"};

// Row i falls on day i / 1000 after `ilkGun`. Row 300,000 therefore lands on day 300, and
// 1,000,000 rows span 1,000 days.
constexpr int gunlukKayit = 1000;
const QDate ilkGun(2020, 1, 1);

// The count is read through the program's own connection, the same one the search uses.
qlonglong sayi(const QString &tablo)
{
    return Oturum::sec(Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tablo)).deger(0, QStringLiteral("n")).toLongLong();
}

// The table is refilled with `adet` generated rows, 1,000 per INSERT. Each row is a NULL first
// column followed by the bound values: 12 for gevrak, 14 otherwise.
void uret(const QString &tablo, qlonglong adet)
{
    QTextStream out(stdout);
    const bool gelen = tablo == QLatin1String("gevrak");
    // Emptying a table is the administrator's; the program's account only changes rows.
    Oturum::calistir(QSqlDatabase::database(QStringLiteral("olcum_yonetici"), false),
                     QStringLiteral("TRUNCATE TABLE pdxevrak.%1").arg(tablo));
    const int parca = 1000;
    const int sutun = gelen ? 12 : 14;
    // With 12 columns each group reads "(NULL, ?, …, ?)" with twelve placeholders. Joined 1,000
    // times, one statement binds 12,000 values.
    QString yer = u'(' + QStringLiteral("NULL") + QString(QStringLiteral(", ?")).repeated(sutun) + u')';
    QStringList yerler1;
    for (int i = 0; i < parca; ++i)
        yerler1 << yer;
    const QString sql = QStringLiteral("INSERT INTO %1 VALUES ").arg(tablo) + yerler1.join(u',');
    QRandomGenerator r(7);
    // The statement always has room for `parca` rows, so each chunk fills exactly 1,000. Progress
    // prints every 100 chunks (100,000 rows), and "\r" overwrites the previous progress line.
    for (qlonglong bas = 0; bas < adet; bas += parca) {
        QVariantList d;
        d.reserve(parca * sutun);
        for (qlonglong i = bas; i < bas + parca; ++i) {
            const QDate gun = ilkGun.addDays(i / gunlukKayit);
            const QString no = QString::number(i + 1);
            const QString yerAdi = yerler[r.bounded(yerler.size())];
            const QString tur = turler[r.bounded(turler.size())];
            const QString ack = QStringLiteral("%1 hakkında yazı; ekleri ve görüş isteği (%2)").arg(tur, no);
            // Values follow gevrak's column order: kayitno, evrakno, gyer, gtarih, vnetno, bturu,
            // ack, starih, sgtarih, per, cikis, durum. cikis and durum are "0", which is what the
            // search query below filters on.
            if (gelen)
                d << no << no << yerAdi << noktaliTarih(gun) << QStringLiteral("U-%1").arg(i % 50000) << tur << ack
                  << tarihsirali(gun) << tarihsirali(gun.addDays(30)) << kisiler[r.bounded(kisiler.size())]
                  << QStringLiteral("0") << QStringLiteral("0");
            else
                d << QString::number(i % 1000000 + 1) << no << no << no << no << yerAdi << noktaliTarih(gun)
                  << QStringLiteral("U-%1").arg(i % 50000) << tur << ack << tarihsirali(gun) << tarihsirali(gun.addDays(30))
                  << kisiler[r.bounded(kisiler.size())] << QStringLiteral("0");
        }
        Oturum::calistir(Oturum::ana(), sql, d);
        if ((bas / parca) % 100 == 0)
            out << tablo << ": " << bas << "\r" << Qt::flush;
    }
    out << tablo << ": " << adet << " kayıt\n";
}

// `ru_maxrss` is the process's peak resident size, in kilobytes on Linux, hence the division by
// 1024 for MB.
long tepeBellekKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 3) {
        out << "kullanım: liste_olcum <port> <soket>\n";
        return 2;
    }
    const int port = QString::fromLocal8Bit(argv[1]).toInt();
    const QString soket = QString::fromLocal8Bit(argv[2]);
    BaglantiAyarlari a = baglantiAyarlariniOku();
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = port;
    Oturum::ac(a);
    vthesap::yoneticiBaglan(soket, QStringLiteral("olcum_yonetici"));

    // A table is regenerated only when its row count differs from the exact target. 999,999 rows
    // or 1,000,001 rows both lead to a full refill.
    if (sayi(QStringLiteral("gevrak")) != 1000000)
        uret(QStringLiteral("gevrak"), 1000000);
    if (sayi(QStringLiteral("gevrak2")) != 300000)
        uret(QStringLiteral("gevrak2"), 300000);

    // 100 days of 1,000 records each.
    const QDate bas = ilkGun.addDays(300), son = ilkGun.addDays(399);
    const auto pencere = olcum::anaPencereAc();
    // The peak is taken once the window is open, so the later figures show what the search and the
    // saved files add on top.
    const long oncekiBellek = tepeBellekKb();

    const auto &p = pencere->panel(Defter::Gelen);
    p.baslangic->setDate(bas);
    p.bitis->setDate(son);
    p.cikis->setCurrentIndex(0);

    // The client reads the same rows the window lists: days 300 to 399 hold 100 × 1,000 = 100,000
    // rows, all generated with durum and cikis '0'.
    const QString sorgu = QStringLiteral("SELECT * FROM gevrak WHERE starih >= '%1' AND starih <= '%2' AND durum = '0' AND cikis = '0'")
                              .arg(tarihsirali(bas), tarihsirali(son));
    auto istemci = [&] { return olcum::istemciSuresi(soket, sorgu); };
    auto program = [&] { return olcum::gelenAramasiSuresi(*pencere, AramaTuru::TarihAraligi); };

    // One warm-up each, then the best of five.
    istemci();
    program();
    // Starting at 1e12 makes the first measurement always replace the start value.
    double enIyiIstemci = 1e12, enIyiProgram = 1e12;
    for (int i = 0; i < 5; ++i) {
        enIyiIstemci = std::min(enIyiIstemci, istemci());
        enIyiProgram = std::min(enIyiProgram, program());
    }
    // This is the row count left by the last program search of the loop.
    out << "listelenen satır        : " << pencere->l1()->veri().kayitSayisi() << "\n";
    out << "mariadb istemcisi (ms)  : " << QString::number(enIyiIstemci, 'f', 0) << "\n";
    out << "program, liste (ms)     : " << QString::number(enIyiProgram, 'f', 0) << "\n";
    out << "oran                    : " << QString::number(enIyiProgram / enIyiIstemci, 'f', 2) << "\n";
    out << "tepe bellek (MB)        : " << tepeBellekKb() / 1024 << " (pencere açılınca " << oncekiBellek / 1024 << ")\n";

    // The list as saved from the window: the view of its rows, then each file from it.
    QTemporaryDir dizin;
    double enIyiGoruntu = 1e12, enIyiXls = 1e12, enIyiHtml = 1e12;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        // The view is built from the grid and timed on its own. It is printed in milliseconds with
        // three decimals, and both files below are written from this one view.
        const IzgaraKaynagi kaynak(*pencere->l1());
        enIyiGoruntu = std::min(enIyiGoruntu, t.nsecsElapsed() / 1e6);
        t.restart();
        // A failed write ends the program with code 1 without printing anything.
        if (!xlsYaz(kaynak, dizin.filePath(QStringLiteral("liste.xls"))))
            return 1;
        enIyiXls = std::min(enIyiXls, t.nsecsElapsed() / 1e6);
        t.restart();
        if (!htmlYaz(kaynak, dizin.filePath(QStringLiteral("liste.html"))))
            return 1;
        enIyiHtml = std::min(enIyiHtml, t.nsecsElapsed() / 1e6);
    }
    out << "listenin görüntüsü (ms) : " << QString::number(enIyiGoruntu, 'f', 3) << "\n";
    out << "XLS kaydı (ms)          : " << QString::number(enIyiXls, 'f', 0) << "\n";
    out << "HTML kaydı (ms)         : " << QString::number(enIyiHtml, 'f', 0) << "\n";
    // This final peak includes the views and both file writes of all three rounds.
    out << "tepe bellek (MB)        : " << tepeBellekKb() / 1024 << "\n";
    return 0;
}
