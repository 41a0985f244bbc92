// The cost of the history of changes: a record save (a new incoming record, an edit, an
// exit) with the history's triggers against the same save without them, on a register of
// 100,000 records and a history of 1,000,000 rows; then the window's list of 100,000
// history rows, from the query to the filled and painted grid, against the mariadb client
// fetching the same rows into /dev/null.
//
//   kvz_gecmis_bench <port> <socket> [rounds] [saves a round]
// The rounds alternate with and without the triggers (ABBA); the first saves of a round
// are left out of the figures.
// The program's account comes from baglanti.kvz of the program folder; the triggers are
// dropped and made again by the administrator (through the socket) between the rounds.

#include "olcumdestegi.h"
#include "register/evrakkayit.h"
#include "register/islemgecmisi.h"
#include "register/liste/listeizgara.h"
#include "session/oturum.h"
#include "session/tarih.h"
#include "session/vthesap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kvz;

namespace {

QTextStream out(stdout);
QSqlDatabase yonetici;

void yurut(const QString &sql)
{
    QSqlQuery q(yonetici);
    if (!q.exec(sql)) {
        out << sql.left(200) << ": " << q.lastError().text() << "\n" << Qt::flush;
        std::exit(1);
    }
}

// The history's triggers of the register tables: name and statement, as the server
// shows them.
QList<QPair<QString, QString>> tetikler()
{
    QStringList adlar;
    QList<QPair<QString, QString>> l;
    QSqlQuery q(yonetici);
    q.exec(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = 'pdxevrak' "
                          "AND TRIGGER_NAME LIKE '%\\_gecmis\\_%'"));
    while (q.next())
        adlar << q.value(0).toString();
    for (const QString &ad : adlar) {
        QSqlQuery t(yonetici);
        t.exec(QStringLiteral("SHOW CREATE TRIGGER pdxevrak.`%1`").arg(ad));
        if (t.next())
            l.append({ad, t.value(2).toString()});
    }
    return l;
}

void tetikleriKaldir(const QList<QPair<QString, QString>> &tanimlar)
{
    for (const auto &[ad, tanim] : tanimlar)
        yurut(QStringLiteral("DROP TRIGGER IF EXISTS pdxevrak.`%1`").arg(ad));
}

void tetikleriKur(const QList<QPair<QString, QString>> &tanimlar)
{
    yurut(QStringLiteral("USE pdxevrak"));
    for (const auto &[ad, tanim] : tanimlar)
        yurut(tanim);
}

double medyan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

GelenEvrakBilgisi gelen(const QString &evrakno, const QString &ack)
{
    GelenEvrakBilgisi b;
    b.evrakno = evrakno;
    b.gyer = QStringLiteral("Çankaya Belediyesi");
    b.gtarih = QDate(2024, 3, 5);
    b.sgtarih = QDate(2024, 4, 5);
    b.vnetno = QStringLiteral("U-17");
    b.bturu = QStringLiteral("Genelge");
    b.ack = ack;
    return b;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        out << "kullanım: kvz_gecmis_bench <port> <soket> [tur] [tur başına kayıt]\n";
        return 2;
    }
    const int port = QString::fromLocal8Bit(argv[1]).toInt();
    const QString soket = QString::fromLocal8Bit(argv[2]);
    const int turSayisi = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 20;
    const int kayitSayisi = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 100;
    // The first saves after the triggers were dropped or made open the tables anew.
    constexpr int isinma = 3;
    const int gecmisSatiri = argc > 5 ? QString::fromLocal8Bit(argv[5]).toInt() : 1000000;
    BaglantiAyarlari a = baglantiAyarlariniOku();
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = port;
    Oturum::ac(a);
    Oturum::istasyonAyarla(QStringLiteral("olcum-istasyonu"));
    Oturum::calisanAyarla(QStringLiteral("Ölçüm Kullanıcısı"));
    yonetici = vthesap::yoneticiBaglan(soket, QStringLiteral("olcum_yonetici"));
    yurut(QStringLiteral("USE pdxevrak"));

    const auto tanimlar = tetikler();
    if (tanimlar.size() != 12) {
        out << "gecmis tetikleri bulunamadı (" << tanimlar.size() << ")\n";
        return 1;
    }
    // The register and the history, made without the triggers.
    out << "hazırlık: 100.000 kayıt ve 1.000.000 satırlık geçmiş...\n" << Qt::flush;
    tetikleriKaldir(tanimlar);
    for (const char *t : {"gevrak", "gevrak2", "islem_gecmisi"})
        yurut(QStringLiteral("TRUNCATE TABLE pdxevrak.%1").arg(QLatin1String(t)));
    yurut(QStringLiteral("INSERT INTO pdxevrak.gevrak (kayitno, evrakno, gyer, gtarih, vnetno, bturu, ack, starih, sgtarih, per, cikis, durum) "
                         "SELECT seq, CONCAT('H-', seq), 'Sağlık Müdürlüğü', '2023.1.1', CONCAT('U-', seq MOD 5000), 'Dilekçe', "
                         "CONCAT('Görüş isteği ', seq), '20230101', '20230201', 'Ayşe Yılmaz', '0', '0' FROM seq_1_to_100000"));
    yurut(QStringLiteral(
        "INSERT INTO pdxevrak.islem_gecmisi (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, alanlar) "
        "SELECT NOW(6) - INTERVAL (1000000 - seq) SECOND, ELT(1 + seq MOD 5, 'Ayşe Yılmaz', 'Şükrü Işık', 'Gülçin Öztürk', "
        "'İsmail Çelik', 'Ömer Doğan'), CONCAT('masa-', seq MOD 12), 'kvzyazilim@127.0.0.1', 1, "
        "ELT(1 + seq MOD 3, 'Ekleme', 'Değiştirme', 'İptal'), 'gevrak', 1 + seq MOD 100000, 1, 1 + seq MOD 100000, "
        "1 + seq MOD 100000, CONCAT('{\"evrakno\":[\"H-', seq, '\", \"H-', seq, '/1\"],\"ack\":[\"Görüş isteği\", "
        "\"Görüş isteği ve ekleri ', seq, '\"]}') FROM seq_1_to_%1").arg(gecmisSatiri));
    yurut(QStringLiteral("ANALYZE TABLE pdxevrak.islem_gecmisi, pdxevrak.gevrak"));

    // Rounds alternate between the two states; each round saves new records, edits them
    // and registers an exit of each, every save timed on its own.
    std::vector<double> yeni[2], duzen[2], cikis[2];
    int sayac = 0;
    bool kurulu = false;
    for (int tur = 0; tur < 2 * turSayisi; ++tur) {
        const int gecmisli = tur % 2 == 0 ? (tur / 2) % 2 : 1 - (tur / 2) % 2; // ABBA order
        if (gecmisli && !kurulu)
            tetikleriKur(tanimlar);
        else if (!gecmisli && kurulu)
            tetikleriKaldir(tanimlar);
        kurulu = gecmisli;
        std::vector<QString> idler;
        for (int i = 0; i < kayitSayisi; ++i) {
            const QString no = QStringLiteral("Ö-%1").arg(++sayac);
            QElapsedTimer t;
            t.start();
            const KayitSonucu s = gelenEvrakEkle(gelen(no, QStringLiteral("Toplantı çağrısı")), QStringLiteral("Ölçüm Kullanıcısı"));
            if (i >= isinma)
                yeni[gecmisli].push_back(t.nsecsElapsed() / 1e3);
            if (!s.kaydedildi()) {
                out << "kaydedilemedi: " << s.mesaj << "\n";
                return 1;
            }
            idler.push_back(QString::number(s.id));
        }
        for (size_t i = 0; i < idler.size(); ++i) {
            const QString &id = idler[i];
            QElapsedTimer t;
            t.start();
            GelenEvrakBilgisi b = gelen(QString(), QStringLiteral("Toplantı çağrısı; ek listesi eklendi"));
            b.evrakno = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT evrakno FROM gevrak WHERE id = ?"), {id}).metin(0, QStringLiteral("evrakno"));
            t.restart();
            const KayitSonucu s = gelenEvrakGuncelle(id, b, b.evrakno, QStringLiteral("Ölçüm Kullanıcısı"));
            if (i >= isinma)
                duzen[gecmisli].push_back(t.nsecsElapsed() / 1e3);
            if (!s.kaydedildi())
                return 1;
        }
        for (size_t i = 0; i < idler.size(); ++i) {
            const QString &id = idler[i];
            GidenEvrakBilgisi b;
            b.gid = id;
            b.gkayitno = id;
            b.gevrakno = id;
            b.gsgtarih = QStringLiteral("20240405");
            b.evrakno = QStringLiteral("Ç-%1").arg(++sayac);
            b.gyer = QStringLiteral("İzmir Valiliği");
            b.gtarih = QDate(2024, 3, 9);
            b.bturu = QStringLiteral("Genelge");
            QElapsedTimer t;
            t.start();
            const KayitSonucu s = cikisEkle(b, QStringLiteral("Ölçüm Kullanıcısı"));
            if (i >= isinma)
                cikis[gecmisli].push_back(t.nsecsElapsed() / 1e3);
            if (!s.kaydedildi())
                return 1;
        }
        out << "tur " << tur + 1 << "/" << 2 * turSayisi << (gecmisli ? " (geçmişli)" : " (geçmişsiz)") << "\r" << Qt::flush;
    }
    if (!kurulu)
        tetikleriKur(tanimlar);
    out << "\n";
    auto satir = [](const char *ad, const std::vector<double> *v) {
        const double a = medyan(v[0]), b = medyan(v[1]);
        out << ad << ": geçmişsiz " << QString::number(a, 'f', 0) << " µs, geçmişli " << QString::number(b, 'f', 0)
            << " µs, oran " << QString::number(b / a, 'f', 3) << "\n";
    };
    out << "kayıt başına medyan (" << turSayisi * (kayitSayisi - isinma) << " kayıt her durumda):\n";
    satir("yeni gelen evrak ", yeni);
    satir("gelen düzenleme  ", duzen);
    satir("evrak çıkış      ", cikis);
    std::vector<double> hepsi[2];
    for (int g = 0; g < 2; ++g)
        for (auto *v : {&yeni[g], &duzen[g], &cikis[g]})
            hepsi[g].insert(hepsi[g].end(), v->begin(), v->end());
    satir("hepsi            ", hepsi);

    // The list of the newest 100,000 rows, every user and kind.
    GecmisSuzgeci s;
    s.baslangic = QDate::currentDate().addDays(-365);
    s.bitis = QDate::currentDate();
    const Sorgu sorgu = gecmisSorgusu(s);
    QString metin = sorgu.sql;
    for (const QVariant &d : sorgu.degerler)
        metin.replace(metin.indexOf(u'?'), 1,
                      d.typeId() == QMetaType::QString ? u'\'' + d.toString() + u'\'' : d.toString());
    auto istemci = [&] { return olcum::istemciSuresi(soket, metin); };
    ListeIzgara izgara;
    gecmisListesiniKur(&izgara);
    izgara.resize(1400, 800);
    izgara.show();
    QApplication::processEvents();
    double okuma = 0;
    auto program = [&] {
        QElapsedTimer t;
        t.start();
        const GecmisListesi l = gecmisiOku(Oturum::ana(), s);
        okuma = t.nsecsElapsed() / 1e6;
        gecmisListesiniDoldur(izgara, l.satirlar);
        izgara.viewport()->repaint();
        QApplication::processEvents();
        return t.nsecsElapsed() / 1e6;
    };
    istemci();
    program();
    std::vector<double> ist, prg, oku;
    for (int i = 0; i < 5; ++i) {
        ist.push_back(istemci());
        prg.push_back(program());
        oku.push_back(okuma);
    }
    out << "geçmiş listesi, " << izgara.veri().kayitSayisi() << " satır (5 ölçümün en iyisi):\n";
    out << "  mariadb istemcisi          : " << QString::number(*std::min_element(ist.begin(), ist.end()), 'f', 0) << " ms\n";
    out << "  program, sorgu ve metinler : " << QString::number(*std::min_element(oku.begin(), oku.end()), 'f', 0) << " ms\n";
    out << "  program, liste gösterildi  : " << QString::number(*std::min_element(prg.begin(), prg.end()), 'f', 0) << " ms\n";
    return 0;
}
