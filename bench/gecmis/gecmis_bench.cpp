// The cost of the history of changes: a record save (a new incoming record, an edit, an
// exit) with the history's triggers against the same save without them, on a register of
// 100,000 records and a history of 1,000,000 rows; then the window's list of 100,000
// history rows, from the query to the filled and painted grid, against the mariadb client
// fetching the same rows into /dev/null.
//
//   kvz_gecmis_bench <port> <socket> [rounds] [saves a round] [history rows]
// The saves without the history go to a copy of the register's tables in a database of
// their own (pdxevrak_olcum, no triggers), on the same server, through a second connection
// of the program's account with the same rights. Each save with the history is paired
// with the same save without it, one right after the other (in turns which goes first),
// so that a change of the machine's speed falls on both alike; the figures are the median
// of each and the median of the pairs' ratios. The first saves of a round are left out.
// The program's account comes from baglanti.kvz of the program folder; the copy and its
// rights are made and removed again by the administrator (through the socket).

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
        out << "kullanım: kvz_gecmis_bench <port> <soket> [tur] [tur başına kayıt] [geçmiş satırı]\n";
        return 2;
    }
    const int port = QString::fromLocal8Bit(argv[1]).toInt();
    const QString soket = QString::fromLocal8Bit(argv[2]);
    const int turSayisi = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 20;
    const int kayitSayisi = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 100;
    // The first saves of a round are left out.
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
    // The register and the history, filled without the triggers.
    out << "hazırlık: 100.000 kayıt ve 1.000.000 satırlık geçmiş...\n" << Qt::flush;
    for (const auto &[ad, tanim] : tanimlar)
        yurut(QStringLiteral("DROP TRIGGER IF EXISTS pdxevrak.`%1`").arg(ad));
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
    yurut(QStringLiteral("USE pdxevrak"));
    for (const auto &[ad, tanim] : tanimlar)
        yurut(tanim);

    // The copy without the history: every table of the register but the history's, with
    // the same rows and the same rights of the program's account.
    const QString hesap = [] {
        const QString h = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT CURRENT_USER() AS h")).metin(0, QStringLiteral("h"));
        const qsizetype at = h.lastIndexOf(u'@');
        return QStringLiteral("'%1'@'%2'").arg(h.left(at), h.mid(at + 1));
    }();
    QStringList tablolar;
    {
        QSqlQuery q(yonetici);
        q.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'pdxevrak' "
                              "AND TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME <> 'islem_gecmisi'"));
        while (q.next())
            tablolar << q.value(0).toString();
    }
    yurut(QStringLiteral("DROP DATABASE IF EXISTS pdxevrak_olcum"));
    yurut(QStringLiteral("CREATE DATABASE pdxevrak_olcum CHARACTER SET latin5 COLLATE latin5_turkish_ci"));
    for (const QString &t : tablolar) {
        yurut(QStringLiteral("CREATE TABLE pdxevrak_olcum.`%1` LIKE pdxevrak.`%1`").arg(t));
        yurut(QStringLiteral("INSERT INTO pdxevrak_olcum.`%1` SELECT * FROM pdxevrak.`%1`").arg(t));
        yurut(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON pdxevrak_olcum.`%1` TO %2").arg(t, hesap));
    }
    yurut(QStringLiteral("ANALYZE TABLE pdxevrak.islem_gecmisi, pdxevrak.gevrak, pdxevrak_olcum.gevrak"));
    QSqlDatabase gecmissiz = QSqlDatabase::cloneDatabase(Oturum::ana(), QStringLiteral("olcum_gecmissiz"));
    gecmissiz.setDatabaseName(QStringLiteral("pdxevrak_olcum"));
    Oturum::baglantiyiAc(gecmissiz);
    QSqlDatabase baglantilar[2] = {gecmissiz, Oturum::ana()};

    // Each round saves new records, edits them and registers an exit of each, every save
    // timed on its own, in one of two orders: in runs (a round's saves of one kind all
    // without the history, then all with it, which first in turns by round: the server
    // keeps the work of the last save at hand) or in turns (each save with the history
    // right after or before the same save without it: the history's own work is no longer
    // at hand, as between two saves of a clerk).
    struct Sonuc {
        std::vector<double> sure[3][2], oran[3]; // [kind][0 without, 1 with]; pairs' ratios
    };
    int sayac = 0;
    auto olc = [&](bool donusumlu) {
        Sonuc r;
        for (int tur = 0; tur < turSayisi; ++tur) {
            std::vector<QString> idler[2];
            // Saves `kaydet(g, i)` of kind `tur` for both sides.
            auto asama = [&](int cins, const auto &kaydet) {
                std::vector<double> t[2] = {std::vector<double>(size_t(kayitSayisi)),
                                            std::vector<double>(size_t(kayitSayisi))};
                auto zamanla = [&](int g, int i) {
                    QElapsedTimer z;
                    z.start();
                    if (!kaydet(g, i).kaydedildi()) {
                        out << "kaydedilemedi\n";
                        std::exit(1);
                    }
                    t[g][size_t(i)] = z.nsecsElapsed() / 1e3;
                };
                if (donusumlu) {
                    for (int i = 0; i < kayitSayisi; ++i)
                        for (int k = 0; k < 2; ++k)
                            zamanla((i + k) % 2, i);
                } else {
                    for (int k = 0; k < 2; ++k)
                        for (int i = 0; i < kayitSayisi; ++i)
                            zamanla((tur + k) % 2, i);
                }
                for (int i = isinma; i < kayitSayisi; ++i) {
                    r.sure[cins][0].push_back(t[0][size_t(i)]);
                    r.sure[cins][1].push_back(t[1][size_t(i)]);
                    r.oran[cins].push_back(t[1][size_t(i)] / t[0][size_t(i)]);
                }
            };
            std::vector<QString> numaralar;
            for (int i = 0; i < kayitSayisi; ++i)
                numaralar.push_back(QStringLiteral("Ö-%1").arg(++sayac));
            asama(0, [&](int g, int i) {
                const KayitSonucu s = gelenEvrakEkle(gelen(numaralar[size_t(i)], QStringLiteral("Toplantı çağrısı")),
                                                     QStringLiteral("Ölçüm Kullanıcısı"), baglantilar[g]);
                idler[g].push_back(QString::number(s.id));
                return s;
            });
            std::vector<GelenEvrakBilgisi> duzeltmeler[2];
            for (int g = 0; g < 2; ++g)
                for (const QString &id : idler[g]) {
                    GelenEvrakBilgisi b = gelen(QString(), QStringLiteral("Toplantı çağrısı; ek listesi eklendi"));
                    b.evrakno = Oturum::sec(baglantilar[g], QStringLiteral("SELECT evrakno FROM gevrak WHERE id = ?"), {id})
                                    .metin(0, QStringLiteral("evrakno"));
                    duzeltmeler[g].push_back(b);
                }
            asama(1, [&](int g, int i) {
                const GelenEvrakBilgisi &b = duzeltmeler[g][size_t(i)];
                return gelenEvrakGuncelle(idler[g][size_t(i)], b, b.evrakno, QStringLiteral("Ölçüm Kullanıcısı"),
                                          baglantilar[g]);
            });
            numaralar.clear();
            for (int i = 0; i < kayitSayisi; ++i)
                numaralar.push_back(QStringLiteral("Ç-%1").arg(++sayac));
            asama(2, [&](int g, int i) {
                const QString &id = idler[g][size_t(i)];
                GidenEvrakBilgisi b;
                b.gid = id;
                b.gkayitno = id;
                b.gevrakno = id;
                b.gsgtarih = QStringLiteral("20240405");
                b.evrakno = numaralar[size_t(i)];
                b.gyer = QStringLiteral("İzmir Valiliği");
                b.gtarih = QDate(2024, 3, 9);
                b.bturu = QStringLiteral("Genelge");
                return cikisEkle(b, QStringLiteral("Ölçüm Kullanıcısı"), baglantilar[g]);
            });
            out << (donusumlu ? "dönüşümlü" : "art arda") << ", tur " << tur + 1 << "/" << turSayisi << "\r" << Qt::flush;
        }
        return r;
    };
    const Sonuc sonuclar[2] = {olc(false), olc(true)};
    gecmissiz = baglantilar[0] = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("olcum_gecmissiz"));
    for (const QString &t : tablolar)
        yurut(QStringLiteral("REVOKE ALL PRIVILEGES ON pdxevrak_olcum.`%1` FROM %2").arg(t, hesap));
    yurut(QStringLiteral("DROP DATABASE pdxevrak_olcum"));
    out << "\n";
    for (int d = 0; d < 2; ++d) {
        const Sonuc &r = sonuclar[d];
        out << (d ? "dönüşümlü" : "art arda") << ", kayıt başına medyan (" << turSayisi * (kayitSayisi - isinma)
            << " kayıt her durumda):\n";
        const char *adlar[3] = {"yeni gelen evrak ", "gelen düzenleme  ", "evrak çıkış      "};
        for (int c = 0; c < 3; ++c) {
            const double a = medyan(r.sure[c][0]), b = medyan(r.sure[c][1]);
            out << "  " << adlar[c] << ": geçmişsiz " << QString::number(a, 'f', 0) << " µs, geçmişli "
                << QString::number(b, 'f', 0) << " µs, oran " << QString::number(b / a, 'f', 3) << ", çiftlerin oranı "
                << QString::number(medyan(r.oran[c]), 'f', 3) << "\n";
        }
    }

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
