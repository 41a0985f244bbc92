// Two copies of the program save at the same time (new incoming records, edits, exits),
// each through a relay that now and then loses a commit's answer or cuts a connection,
// while their connections are killed at random moments. Afterwards the history holds one
// row for each change the tables hold, with the copy's user and workstation and the
// change's values, and none for a change that was not committed.

#include "evrakkayit.h"
#include "support/testortami.h"
#include "support/vekil.h"
#include "session/tarih.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <map>
#include <set>

using namespace kvz;
using namespace kvz::test;

namespace {

constexpr int kopyaBasinaKayit = 200;
const QString per = QStringLiteral("Kullanıcı %1");

QString kullaniciAdi(const QString &kopya) { return per.arg(kopya); }
QString istasyonAdi(const QString &kopya) { return QStringLiteral("istasyon-%1").arg(kopya); }

// One copy of the program: `adet` saves, each written to `cikti` as a line
// "<kind>\t<key>\t<result>\t<unknown>": kind G (new incoming record, key its document
// number), C (exit, key its document number), D (edit, key the tag it appends to the
// description). Every ninth save meets a fault of the relay as well.
int kopyaCalistir(const QString &kopya, int adet, const QString &ciktiYolu)
{
    QFile cikti(ciktiYolu);
    if (!cikti.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    QTextStream yaz(&cikti);
    // The session through a relay of the copy's own. The connections may be killed while
    // it opens, as at any other time.
    Vekil v(qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT"));
    BaglantiAyarlari a = vtAyarlari();
    a.port = v.port();
    for (int deneme = 0;; ++deneme) {
        try {
            Oturum::ac(a);
            break;
        } catch (const VeritabaniHatasi &) {
            if (deneme > 100)
                return 3;
            QThread::msleep(20);
        }
    }
    Oturum::istasyonAyarla(istasyonAdi(kopya));
    Oturum::calisanAyarla(kullaniciAdi(kopya));
    QRandomGenerator r(kopya == QLatin1String("A") ? 11 : 23);
    QStringList kayitlar; // ids of this copy's stored incoming records
    for (int i = 0; i < adet; ++i) {
        if (i % 9 == 4) {
            using A = Vekil::Ariza;
            switch (r.bounded(3)) {
            case 0: v.arizaKur(A::CevabiKaybet, "INSERT INTO gevrak", "COMMIT"); break;
            case 1: v.arizaKur(A::Kes, "INSERT INTO gevrak2", "COMMIT"); break;
            default: v.arizaKur(A::CevabiKaybet, "UPDATE gevrak SET", "COMMIT"); break;
            }
        }
        const int secim = kayitlar.isEmpty() ? 0 : r.bounded(4);
        QString tur, anahtar;
        KayitSonucu s;
        if (secim <= 1) {
            tur = QStringLiteral("G");
            anahtar = QStringLiteral("%1-%2").arg(kopya).arg(i);
            GelenEvrakBilgisi b;
            b.evrakno = anahtar;
            b.gyer = QStringLiteral("Sivas Valiliği");
            b.bturu = QStringLiteral("Genelge");
            b.gtarih = QDate(2024, 3, 5);
            b.sgtarih = QDate(2025, 1, 10);
            s = gelenEvrakEkle(b, kullaniciAdi(kopya));
            if (s.kaydedildi())
                kayitlar << QString::number(s.id);
        } else if (secim == 2) {
            tur = QStringLiteral("D");
            anahtar = QStringLiteral("%1e%2").arg(kopya).arg(i);
            const QString id = kayitlar.at(r.bounded(int(kayitlar.size())));
            Kayitkumesi k;
            try {
                k = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT * FROM gevrak WHERE id = ?"), {id});
            } catch (const VeritabaniHatasi &) {
                yaz << "D\t" << anahtar << "\tokunamadi\t0\n";
                continue;
            }
            GelenEvrakBilgisi b;
            b.evrakno = k.metin(0, QStringLiteral("evrakno"));
            b.gyer = k.metin(0, QStringLiteral("gyer"));
            b.gtarih = noktaliTarihOku(k.metin(0, QStringLiteral("gtarih")));
            b.sgtarih = siraliTarihOku(k.metin(0, QStringLiteral("sgtarih")));
            b.vnetno = k.metin(0, QStringLiteral("vnetno"));
            b.bturu = k.metin(0, QStringLiteral("bturu"));
            b.ack = k.metin(0, QStringLiteral("ack")) + u'|' + anahtar;
            s = gelenEvrakGuncelle(id, b, b.evrakno, kullaniciAdi(kopya));
        } else {
            tur = QStringLiteral("C");
            anahtar = QStringLiteral("%1-C%2").arg(kopya).arg(i);
            GidenEvrakBilgisi b;
            b.gid = kayitlar.at(r.bounded(int(kayitlar.size())));
            b.gkayitno = QStringLiteral("1");
            b.gevrakno = QStringLiteral("G");
            b.gsgtarih = QStringLiteral("20250110");
            b.evrakno = anahtar;
            b.gyer = QStringLiteral("İzmir Valiliği");
            b.bturu = QStringLiteral("Genelge");
            b.gtarih = QDate(2024, 4, 1);
            s = cikisEkle(b, kullaniciAdi(kopya));
        }
        yaz << tur << '\t' << anahtar << '\t' << int(s.durum) << '\t' << int(s.sonucBilinmiyor) << '\n';
        yaz.flush();
    }
    Oturum::kapat();
    return 0;
}

struct Bildirim {
    QString tur, anahtar;
    int durum = -1;
    bool bilinmiyor = false;
};

QList<Bildirim> bildirimler(const QString &yol)
{
    QList<Bildirim> l;
    const QStringList satirlar = QString::fromUtf8(dosyaOku(yol)).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &s : satirlar) {
        const QStringList p = s.split(u'\t');
        if (p.size() == 4)
            l << Bildirim{p[0], p[1], p[2] == QLatin1String("okunamadi") ? -1 : p[2].toInt(), p[3] == QLatin1String("1")};
    }
    return l;
}

QJsonObject json(const QString &metin)
{
    return QJsonDocument::fromJson(metin.toUtf8()).object();
}

} // namespace

class GecmisKesintileriTesti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KVZ_VT_GEREKLI(); }

    void eszamanliKayitlarKesintilerleGecmiseUyar()
    {
        tablolariBosalt();
        const QString hesap = vtAyarlari().kullanici;
        QTemporaryDir d;
        std::map<QString, std::unique_ptr<QProcess>> kopyalar;
        for (const QString &k : {QStringLiteral("A"), QStringLiteral("B")}) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
            ortam.insert(QStringLiteral("KVZ_GECMIS_KOPYA"), k);
            ortam.insert(QStringLiteral("KVZ_GECMIS_CIKTI"), d.filePath(k));
            p->setProcessEnvironment(ortam);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(p->waitForStarted());
            kopyalar[k] = std::move(p);
        }

        // Kills the copies' connections at random moments until both are done.
        QRandomGenerator r(5);
        QElapsedTimer sure;
        sure.start();
        int olduruldu = 0;
        auto calisiyor = [&] {
            bool var = false;
            for (auto &[k, p] : kopyalar) {
                p->waitForFinished(0); // takes notice of an end
                var = var || p->state() != QProcess::NotRunning;
            }
            return var;
        };
        while (calisiyor()) {
            QVERIFY2(sure.elapsed() < 400000, "the copies did not end");
            QThread::msleep(30 + r.bounded(120));
            QSqlQuery q(yonetici());
            q.prepare(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = ?"));
            q.addBindValue(hesap);
            QList<qlonglong> baglantilar;
            if (q.exec())
                while (q.next())
                    baglantilar << q.value(0).toLongLong();
            if (baglantilar.isEmpty())
                continue;
            // The id comes from the server, never from data.
            if (QSqlQuery(yonetici()).exec(
                    QStringLiteral("KILL CONNECTION %1").arg(baglantilar.at(r.bounded(int(baglantilar.size()))))))
                ++olduruldu;
        }
        for (auto &[k, p] : kopyalar) {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }

        // What each copy was told, and what the tables hold.
        std::map<QString, Bildirim> bildirilen;
        int basarisiz = 0, bilinmiyor = 0;
        for (const QString &k : {QStringLiteral("A"), QStringLiteral("B")}) {
            const QList<Bildirim> l = bildirimler(d.filePath(k));
            QCOMPARE(l.size(), kopyaBasinaKayit);
            for (const Bildirim &b : l) {
                QVERIFY2(b.durum != int(KayitSonucu::Reddedildi), qPrintable(b.anahtar));
                basarisiz += b.durum == int(KayitSonucu::Basarisiz);
                bilinmiyor += b.bilinmiyor;
                bildirilen[b.anahtar] = b;
            }
        }
        auto kopyasi = [](const QString &anahtar) { return anahtar.left(1); };

        const Kayitkumesi gelenler = Oturum::sec(yonetici(), QStringLiteral("SELECT id, evrakno, ack, cikis FROM pdxevrak.gevrak"));
        const Kayitkumesi cikislar = Oturum::sec(yonetici(), QStringLiteral("SELECT id, gid, evrakno FROM pdxevrak.gevrak2 ORDER BY id"));
        const Kayitkumesi gecmis = Oturum::sec(yonetici(), QStringLiteral("SELECT * FROM pdxevrak.islem_gecmisi ORDER BY id"));
        // The history's rows by table and row.
        std::map<std::pair<QString, QString>, QList<int>> satirlari;
        for (int i = 0; i < gecmis.satirSayisi(); ++i)
            satirlari[{gecmis.metin(i, QStringLiteral("tablo")), gecmis.metin(i, QStringLiteral("satir"))}] << i;
        auto ayniKopya = [&](int i, const QString &kopya) {
            QCOMPARE(gecmis.metin(i, QStringLiteral("kullanici")), kullaniciAdi(kopya));
            QCOMPARE(gecmis.metin(i, QStringLiteral("istasyon")), istasyonAdi(kopya));
            QCOMPARE(gecmis.metin(i, QStringLiteral("hesap")).section(u'@', 0, 0), hesap);
        };

        std::set<QString> cikisiOlanlar;
        for (int c = 0; c < cikislar.satirSayisi(); ++c)
            cikisiOlanlar.insert(cikislar.metin(c, QStringLiteral("gid")));
        // Every incoming record: its one row of registration, then one row for each edit
        // its description holds, old → new in a chain ending at what it holds now.
        int duzenleme = 0;
        std::set<QString> gelenNolari;
        for (int g = 0; g < gelenler.satirSayisi(); ++g) {
            const QString id = gelenler.metin(g, QStringLiteral("id")), evrakno = gelenler.metin(g, QStringLiteral("evrakno"));
            const QString kopya = kopyasi(evrakno);
            gelenNolari.insert(evrakno);
            const QList<int> satirlar = satirlari[{QStringLiteral("gevrak"), id}];
            QVERIFY2(!satirlar.isEmpty(), qPrintable(evrakno));
            QCOMPARE(gecmis.metin(satirlar.first(), QStringLiteral("eylem")), QStringLiteral("Ekleme"));
            QCOMPARE(json(gecmis.metin(satirlar.first(), QStringLiteral("alanlar"))).value(QStringLiteral("evrakno")).toArray().at(1).toString(),
                     evrakno);
            ayniKopya(satirlar.first(), kopya);
            const QString ack = gelenler.metin(g, QStringLiteral("ack"));
            const QStringList etiketler = ack.split(u'|', Qt::SkipEmptyParts);
            QCOMPARE(satirlar.size(), 1 + etiketler.size());
            QString onceki;
            for (int j = 1; j < satirlar.size(); ++j) {
                const int i = satirlar.at(j);
                QCOMPARE(gecmis.metin(i, QStringLiteral("eylem")), QStringLiteral("Değiştirme"));
                const QJsonObject o = json(gecmis.metin(i, QStringLiteral("alanlar")));
                QCOMPARE(o.keys(), QStringList{QStringLiteral("ack")});
                const QJsonArray a = o.value(QStringLiteral("ack")).toArray();
                QCOMPARE(a.at(0).toString(), onceki);
                onceki = a.at(1).toString();
                QCOMPARE(onceki, onceki.section(u'|', 0, j));
                ayniKopya(i, kopya);
                const Bildirim &b = bildirilen[etiketler.at(j - 1)];
                QVERIFY2(b.durum == int(KayitSonucu::Kaydedildi) || b.bilinmiyor, qPrintable(etiketler.at(j - 1)));
            }
            QCOMPARE(onceki, ack);
            duzenleme += int(etiketler.size());
            // An incoming record has its exit flag set exactly while it has an exit.
            QCOMPARE(gelenler.metin(g, QStringLiteral("cikis")),
                     cikisiOlanlar.count(id) ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // Every exit: its one row, the exit flag in the row of the first exit of its record.
        std::set<QString> ilkCikisi, cikisNolari;
        for (int c = 0; c < cikislar.satirSayisi(); ++c) {
            const QString id = cikislar.metin(c, QStringLiteral("id")), evrakno = cikislar.metin(c, QStringLiteral("evrakno"));
            const QString gid = cikislar.metin(c, QStringLiteral("gid"));
            cikisNolari.insert(evrakno);
            const QList<int> satirlar = satirlari[{QStringLiteral("gevrak2"), id}];
            QCOMPARE(satirlar.size(), 1);
            const int i = satirlar.first();
            QCOMPARE(gecmis.metin(i, QStringLiteral("eylem")), QStringLiteral("Ekleme"));
            QCOMPARE(gecmis.metin(i, QStringLiteral("gid")), gid);
            ayniKopya(i, kopyasi(evrakno));
            const QJsonObject o = json(gecmis.metin(i, QStringLiteral("alanlar")));
            QCOMPARE(o.value(QStringLiteral("evrakno")).toArray().at(1).toString(), evrakno);
            const bool ilk = ilkCikisi.insert(gid).second;
            QCOMPARE(o.value(QStringLiteral("cikis")).toArray(),
                     ilk ? (QJsonArray{QStringLiteral("0"), QStringLiteral("1")}) : QJsonArray());
        }
        // No row for anything else: no rolled-back record, no edit or flag of its own.
        QCOMPARE(gecmis.satirSayisi(), gelenler.satirSayisi() + duzenleme + cikislar.satirSayisi());

        // What the copies were told agrees: a save reported done is there, one reported
        // failed is not, and the history names no failed save.
        QString tumGecmis;
        for (int i = 0; i < gecmis.satirSayisi(); ++i)
            tumGecmis += gecmis.metin(i, QStringLiteral("alanlar"));
        for (const auto &[anahtar, b] : bildirilen) {
            if (b.durum < 0)
                continue;
            const bool var = b.tur == QLatin1String("G")   ? gelenNolari.count(anahtar) > 0
                             : b.tur == QLatin1String("C") ? cikisNolari.count(anahtar) > 0
                                                           : tumGecmis.contains(u'|' + anahtar + u'"');
            if (b.durum == int(KayitSonucu::Kaydedildi))
                QVERIFY2(var, qPrintable(anahtar));
            else if (!b.bilinmiyor)
                QVERIFY2(!var && !tumGecmis.contains(u'|' + anahtar), qPrintable(anahtar));
        }
        qInfo("%d connections killed; %d saves failed, %d of unknown result; %d incoming records, %d edits, %d exits",
              olduruldu, basarisiz, bilinmiyor, gelenler.satirSayisi(), duzenleme, cikislar.satirSayisi());
        QVERIFY(olduruldu >= 10);
        QVERIFY(basarisiz + bilinmiyor > 0);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication uygulama(argc, argv);
    if (qEnvironmentVariableIsSet("KVZ_GECMIS_KOPYA"))
        return kopyaCalistir(qEnvironmentVariable("KVZ_GECMIS_KOPYA"), kopyaBasinaKayit,
                             qEnvironmentVariable("KVZ_GECMIS_CIKTI"));
    GecmisKesintileriTesti t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_vt_gecmiskesintileri.moc"
