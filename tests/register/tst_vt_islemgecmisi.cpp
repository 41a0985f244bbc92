// Every way the program changes data leaves exactly one row in the history of changes,
// with the user and workstation of the session and the fields that changed: new records,
// edits, cancels and restores, exits, document types, user accounts, archived documents,
// logins and logouts. The derived changes (the exit flag, the renamed copies, a password
// hashed at its login) are written into the row of the action they follow from.

#include "archive/arsivislemleri.h"
#include "archive/calismaklasoru.h"
#include "durumkomutlari.h"
#include "evrakdeneme.h"
#include "evrakkayit.h"
#include "session/belgeturleri.h"
#include "session/giris.h"
#include "session/kullanicilar.h"
#include "session/parola.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace kvz;
using namespace kvz::test;

namespace {

const QString kullanici = QStringLiteral("Şükrü Işık");
const QString istasyon = QStringLiteral("masa-3");

enum Yol {
    YeniGelen, GelenDuzenleme, GelenIptal, GelenKullanimaAlma, EvrakCikis, IkinciCikis, GidenDuzenleme, GidenIptal,
    GidenKullanimaAlma, CikislariIptal, TurEkleme, TurDegistirme, TurSilme, KullaniciEkleme, YetkiDegistirme,
    KullaniciAdiDegistirme, SifreDegistirme, KullaniciSilme, BelgeKaydi, BelgeSilme, OturumAcma, HataliGiris,
    AcikParolaIleGiris, OturumKapatma
};

// The rows a path starts from, written before the history is emptied.
struct Duzen {
    QString gelen, cikis, bos; // incoming record 5 with exit 2; incoming record 6 without exits
    qlonglong tur = 0, hesap = 0, acikHesap = 0, belge = 0;
};

// Builds the [old, new] pair that the history keeps for each changed field. A new record has Null
// as the old value, and a deleted one has Null as the new value, as the expectations below use it.
QJsonArray degisim(const QJsonValue &eski, const QJsonValue &yeni)
{
    return QJsonArray{eski, yeni};
}

// Gives the archive save in BelgeKaydi one page to take. The scan folder is emptied first, so the
// image written here is the only file in it.
void sayfaYaz()
{
    const QDir tarama(taramaKlasoru());
    for (const QString &f : tarama.entryList(QDir::Files))
        QFile::remove(tarama.filePath(f));
    // Size and colour do not matter: the test reads back whatever blob was stored and derives its
    // size and hash from that.
    QImage r(40, 30, QImage::Format_RGB888);
    r.fill(Qt::darkCyan);
    r.save(tarama.filePath(QStringLiteral("1.pc")), "JPEG");
}

} // namespace

// Each test builds its own rows, empties pdxevrak.islem_gecmisi, drives one change through the
// program, and then reads the history as the administrator.
class IslemGecmisiTesti : public EvrakTesti {
    Q_OBJECT

    Duzen kur()
    {
        Duzen d;
        // Incoming record 5, the one that has an exit. GelenIptal, GelenKullanimaAlma, the giden
        // paths and the account renames all act on it or its exit.
        d.gelen = gelenYaz(5, QStringLiteral("E-5"), QStringLiteral("0"), QStringLiteral("1"));
        d.cikis = cikisYaz(d.gelen, 2, QStringLiteral("C-2"));
        // Record 6 starts with no exits, so a first exit on it must raise the exit flag
        // (EvrakCikis).
        d.bos = gelenYaz(6, QStringLiteral("E-6"));
        d.tur = BelgeTurleri::ekle(QStringLiteral("Genelge"));
        // A hash of few rounds keeps the fixture quick; the login reads the rounds from it.
        d.hesap = Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (adi, sifre, yetki) VALUES ('Ayşe', ?, '1111111')"),
                               {parola::ozetle(QStringLiteral("gizli"), 1000)});
        // This account keeps its password in clear text, so AcikParolaIleGiris can check that the
        // login replaces it with a hash.
        d.acikHesap = Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (adi, sifre, yetki) VALUES ('Veli', 'açık', '1111111')"));
        // The stored data is the three bytes of 'abc', which is why BelgeSilme expects boyut to go
        // from "3" to Null.
        d.belge = Oturum::ekle(Oturum::arsiv(), QStringLiteral("INSERT INTO data (did, yer, tip, ack, tarih, data) VALUES (?, 1, 1, 'eski', '2024.1.5', 'abc')"),
                               {d.gelen});
        // The history is emptied last, as the administrator, so none of the set-up inserts above
        // can count towards the single row that tekSatir expects.
        Oturum::calistir(yonetici(), QStringLiteral("TRUNCATE TABLE pdxevrak.islem_gecmisi"));
        return d;
    }

    Kayitkumesi gecmis()
    {
        // Ordering by id lets the tests read rows by index in the order they were written;
        // cikislariIptalHerCikisaBirSatir depends on this when it expects the flag in the last
        // row.
        return Oturum::sec(yonetici(), QStringLiteral("SELECT * FROM pdxevrak.islem_gecmisi ORDER BY id"));
    }

private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        o.basla();
        // The workstation is set once for the whole run, and every history row is expected to
        // carry it in istasyon.
        Oturum::istasyonAyarla(istasyon);
    }
    void init()
    {
        // Before each test the session's user and the worker are both set to kullanici, so a row
        // whose kim column is empty is expected to name this user.
        o.yenile();
        Oturum::aktifkullanici = kullanici;
        Oturum::calisanAyarla(kullanici);
    }

    void tekSatir_data()
    {
        // The int is cast back to Yol in the switch. eylem and tablo are compared as text with the
        // row's columns of the same names.
        QTest::addColumn<int>("yol");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("kim"); // empty: the session's user
        QTest::newRow("yeni gelen evrak") << int(YeniGelen) << "Ekleme" << "gevrak" << "";
        QTest::newRow("gelen evrak duzenleme") << int(GelenDuzenleme) << "Değiştirme" << "gevrak" << "";
        QTest::newRow("gelen evrak iptali") << int(GelenIptal) << "İptal" << "gevrak" << "";
        QTest::newRow("gelen evraki kullanima alma") << int(GelenKullanimaAlma) << "Kullanıma Alma" << "gevrak" << "";
        QTest::newRow("evrak cikis") << int(EvrakCikis) << "Ekleme" << "gevrak2" << "";
        QTest::newRow("ikinci cikis") << int(IkinciCikis) << "Ekleme" << "gevrak2" << "";
        QTest::newRow("giden evrak duzenleme") << int(GidenDuzenleme) << "Değiştirme" << "gevrak2" << "";
        QTest::newRow("giden evrak iptali") << int(GidenIptal) << "İptal" << "gevrak2" << "";
        QTest::newRow("giden evraki kullanima alma") << int(GidenKullanimaAlma) << "Kullanıma Alma" << "gevrak2" << "";
        QTest::newRow("cikis kayitlari iptali") << int(CikislariIptal) << "İptal" << "gevrak2" << "";
        QTest::newRow("belge turu ekleme") << int(TurEkleme) << "Ekleme" << "grup" << "";
        QTest::newRow("belge turu degistirme") << int(TurDegistirme) << "Değiştirme" << "grup" << "";
        QTest::newRow("belge turu silme") << int(TurSilme) << "Silme" << "grup" << "";
        QTest::newRow("kullanici ekleme") << int(KullaniciEkleme) << "Ekleme" << "sifre" << "";
        QTest::newRow("yetki degistirme") << int(YetkiDegistirme) << "Değiştirme" << "sifre" << "";
        QTest::newRow("kullanici adi degistirme") << int(KullaniciAdiDegistirme) << "Değiştirme" << "sifre" << "";
        QTest::newRow("sifre degistirme") << int(SifreDegistirme) << "Şifre Değiştirme" << "sifre" << "";
        QTest::newRow("kullanici silme") << int(KullaniciSilme) << "Silme" << "sifre" << "";
        QTest::newRow("arsiv kaydi") << int(BelgeKaydi) << "Ekleme" << "data" << "";
        QTest::newRow("arsiv silme") << int(BelgeSilme) << "Silme" << "data" << "";
        // For logins, the row names the account that logs in, not the session's user, so kim is
        // set explicitly.
        QTest::newRow("giris") << int(OturumAcma) << "Oturum Açma" << "sifre" << "Ayşe";
        QTest::newRow("hatali giris") << int(HataliGiris) << "Hatalı Giriş" << "sifre" << "Ayşe";
        QTest::newRow("acik parolayla giris") << int(AcikParolaIleGiris) << "Oturum Açma" << "sifre" << "Veli";
        QTest::newRow("oturum kapatma") << int(OturumKapatma) << "Oturum Kapatma" << "sifre" << "";
    }
    // Each data row runs one path on a fresh fixture. The path fills satir and the expected
    // fields, and the checks after the switch are the same for every path.
    void tekSatir()
    {
        QFETCH(int, yol);
        QFETCH(QString, eylem);
        QFETCH(QString, tablo);
        QFETCH(QString, kim);
        const Duzen d = kur();
        QJsonObject beklenen; // fields of the row, each with its [old, new]
        bool tam = false;     // and no other field
        QStringList yok;      // fields the row must not name
        QString satir;        // key of the row changed
        KayitSonucu s;
        // Paths that produce no KayitSonucu keep this saved state, so the check after the switch
        // passes for them.
        s.durum = KayitSonucu::Kaydedildi;
        // The fields as the windows give them: those of the fixture's records but for the
        // document number, and the sender of an incoming record.
        auto gelen = [](const QString &evrakno) { return gelenBilgisi(evrakno, QStringLiteral("Konya Valiliği")); };
        // The sending record's number and document number are taken from whichever fixture record
        // gid names: 5 and E-5 for d.gelen, otherwise 6 and E-6.
        auto giden = [&](const QString &gid, const QString &evrakno) {
            return gid == d.gelen ? gidenBilgisi(gid, QStringLiteral("5"), QStringLiteral("E-5"), evrakno)
                                  : gidenBilgisi(gid, QStringLiteral("6"), QStringLiteral("E-6"), evrakno);
        };
        // The main window's lists as the status commands find them.
        auto gelenListesi = [&](const QString &kayitno) { o.ana->sgtarihyenikayitbul(kayitno); };
        // The incoming record is found first, and then its exits are loaded; the giden commands
        // below act on that list.
        auto gidenListesi = [&](const QString &kayitno) {
            gelenListesi(kayitno);
            o.ana->cikisKayitlari();
        };
        switch (Yol(yol)) {
        case YeniGelen:
            s = gelenEvrakEkle(gelen(QStringLiteral("E-9")), kullanici);
            satir = QString::number(s.id);
            // The fixture already holds records 5 and 6, and the new record is expected to get
            // number 7.
            beklenen = {{"evrakno", degisim(QJsonValue::Null, "E-9")}, {"kayitno", degisim(QJsonValue::Null, "7")},
                        {"per", degisim(QJsonValue::Null, kullanici)}, {"cikis", degisim(QJsonValue::Null, "0")},
                        {"durum", degisim(QJsonValue::Null, "0")}, {"starih", degisim(QJsonValue::Null, "20240305")}};
            break;
        case GelenDuzenleme:
            // tam is set, so the row must name exactly the three fields that differ: the document
            // number, the sender and the worker.
            s = gelenEvrakGuncelle(d.gelen, gelen(QStringLiteral("E-55")), QStringLiteral("E-5"), kullanici);
            satir = d.gelen;
            beklenen = {{"evrakno", degisim("E-5", "E-55")}, {"gyer", degisim("Ankara Valiliği", "Konya Valiliği")},
                        {"per", degisim("Ayşe", kullanici)}};
            tam = true;
            break;
        case GelenIptal:
            gelenListesi(QStringLiteral("5"));
            o.ana->gelenIptal();
            satir = d.gelen;
            beklenen = {{"durum", degisim("0", "1")}};
            break;
        case GelenKullanimaAlma:
            // The record is first set to cancelled. The history is then emptied again, so the one
            // row checked belongs to the restore and not to this set-up.
            Oturum::calistir(yonetici(), QStringLiteral("UPDATE pdxevrak.gevrak SET durum = '1'"));
            Oturum::calistir(yonetici(), QStringLiteral("TRUNCATE TABLE pdxevrak.islem_gecmisi"));
            gelenListesi(QStringLiteral("5"));
            o.ana->gelenKullanimaAl();
            satir = d.gelen;
            beklenen = {{"durum", degisim("1", "0")}};
            break;
        case EvrakCikis:
            // Record 6 had no exit, so the flag change 0 to 1 on the incoming record is expected
            // inside the exit's own gevrak2 row.
            s = cikisEkle(giden(d.bos, QStringLiteral("C-9")), kullanici);
            satir = QString::number(s.id);
            beklenen = {{"evrakno", degisim(QJsonValue::Null, "C-9")}, {"gid", degisim(QJsonValue::Null, d.bos)},
                        {"gkayitno", degisim(QJsonValue::Null, "6")}, {"cikis", degisim("0", "1")}};
            break;
        case IkinciCikis:
            // The incoming record has an exit already: its flag stays, nothing more is written.
            s = cikisEkle(giden(d.gelen, QStringLiteral("C-9")), kullanici);
            satir = QString::number(s.id);
            beklenen = {{"evrakno", degisim(QJsonValue::Null, "C-9")}, {"gkayitno", degisim(QJsonValue::Null, "5")}};
            yok << QStringLiteral("cikis");
            break;
        case GidenDuzenleme:
            s = cikisGuncelle(d.cikis, giden(d.gelen, QStringLiteral("C-22")), QStringLiteral("C-2"), kullanici);
            satir = d.cikis;
            beklenen = {{"evrakno", degisim("C-2", "C-22")}, {"per", degisim("Ayşe", kullanici)}};
            tam = true;
            break;
        case GidenIptal:
            gidenListesi(QStringLiteral("5"));
            o.ana->gidenIptal();
            satir = d.cikis;
            // The exit's cancel and the incoming record's flag drop from 1 to 0 share one row,
            // because record 5 had only this exit.
            beklenen = {{"durum", degisim("0", "1")}, {"cikis", degisim("1", "0")}};
            break;
        case GidenKullanimaAlma:
            // This puts the records in the state a restore starts from: the exit cancelled and the
            // incoming flag cleared.
            Oturum::calistir(yonetici(), QStringLiteral("UPDATE pdxevrak.gevrak2 SET durum = '1'"));
            Oturum::calistir(yonetici(), QStringLiteral("UPDATE pdxevrak.gevrak SET cikis = '0'"));
            Oturum::calistir(yonetici(), QStringLiteral("TRUNCATE TABLE pdxevrak.islem_gecmisi"));
            gidenListesi(QStringLiteral("5"));
            o.ana->gidenKullanimaAl();
            satir = d.cikis;
            beklenen = {{"durum", degisim("1", "0")}, {"cikis", degisim("0", "1")}};
            break;
        case CikislariIptal:
            gelenListesi(QStringLiteral("5"));
            // With a single exit, the one row holds both the exit's cancel and the incoming
            // record's flag.
            o.ana->cikislariIptal();
            satir = d.cikis;
            beklenen = {{"durum", degisim("0", "1")}, {"cikis", degisim("1", "0")}};
            break;
        case TurEkleme:
            satir = QString::number(BelgeTurleri::ekle(QStringLiteral("Dilekçe")));
            beklenen = {{"grup", degisim(QJsonValue::Null, "Dilekçe")}};
            break;
        case TurDegistirme:
            // The records of the type are rewritten; the rename's row counts them.
            BelgeTurleri::degistir(d.tur, QStringLiteral("Genelge"), QStringLiteral("Genelge Yazısı"));
            satir = QString::number(d.tur);
            // For the records rewritten by the rename, the row holds plain counts rather than
            // [old, new] pairs: two incoming records and one exit.
            beklenen = {{"grup", degisim("Genelge", "Genelge Yazısı")}, {"gevrak", 2}, {"gevrak2", 1}};
            tam = true;
            QCOMPARE(vtDeger(QStringLiteral("SELECT COUNT(*) FROM gevrak WHERE bturu = 'Genelge Yazısı'")), QStringLiteral("2"));
            break;
        case TurSilme:
            BelgeTurleri::sil(d.tur);
            satir = QString::number(d.tur);
            beklenen = {{"grup", degisim("Genelge", QJsonValue::Null)}};
            break;
        case KullaniciEkleme:
            satir = QString::number(Kullanicilar::ekle(QStringLiteral("Veli Can"), QStringLiteral("parola"), QStringLiteral("1110111")));
            beklenen = {{"adi", degisim(QJsonValue::Null, "Veli Can")}, {"yetki", degisim(QJsonValue::Null, "1110111")},
                        {"sifre", "yeni"}};
            break;
        case YetkiDegistirme:
            // The empty password argument is expected to leave the password as it is, since the
            // row must name only yetki.
            Kullanicilar::degistir(d.hesap, QStringLiteral("Ayşe"), QStringLiteral("Ayşe"), QString(), QStringLiteral("1110111"));
            satir = QString::number(d.hesap);
            beklenen = {{"yetki", degisim("1111111", "1110111")}};
            tam = true;
            break;
        case KullaniciAdiDegistirme:
            Kullanicilar::degistir(d.hesap, QStringLiteral("Ayşe"), QStringLiteral("Ayşe Kaya"), QString(), QStringLiteral("1111111"));
            satir = QString::number(d.hesap);
            // Renaming the account rewrites the worker name on the records. As with a type rename,
            // the row counts them per table.
            beklenen = {{"adi", degisim("Ayşe", "Ayşe Kaya")}, {"gevrak", 2}, {"gevrak2", 1}};
            tam = true;
            QCOMPARE(vtDeger(QStringLiteral("SELECT COUNT(*) FROM gevrak2 WHERE per = 'Ayşe Kaya'")), QStringLiteral("1"));
            break;
        case SifreDegistirme:
            Kullanicilar::degistir(d.hesap, QStringLiteral("Ayşe"), QStringLiteral("Ayşe"), QStringLiteral("yeni parola"),
                                   QStringLiteral("1111111"));
            satir = QString::number(d.hesap);
            // The marker "degisti" is the only field. The action is Şifre Değiştirme, so the exact
            // comparison below allows nothing else.
            beklenen = {{"sifre", "degisti"}};
            break;
        case KullaniciSilme:
            Kullanicilar::sil(d.hesap);
            satir = QString::number(d.hesap);
            beklenen = {{"adi", degisim("Ayşe", QJsonValue::Null)}, {"yetki", degisim("1111111", QJsonValue::Null)}};
            break;
        case BelgeKaydi: {
            // Saved on a connection of the saving thread's own.
            sayfaYaz();
            // The job's result is the new archive row's id. The owner is the exit d.cikis, which
            // is why did and tip are expected as d.cikis and "2".
            const qlonglong id = ArsivIsi::simdiCalistir(arsivislem::belgeKaydet(ArsivSahibi{d.cikis, 2, 1},
                                                                                 QStringLiteral("imzalı nüsha"),
                                                                                 QStringLiteral("2024.2.9")))
                                     .toLongLong();
            satir = QString::number(id);
            // The stored blob is read back, and the expected boyut and sha256 are computed from
            // exactly those bytes.
            const QByteArray blob = Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT data FROM data WHERE id = ?"), {id})
                                        .deger(0, QStringLiteral("data")).toByteArray();
            beklenen = {{"ack", degisim(QJsonValue::Null, "imzalı nüsha")}, {"tarih", degisim(QJsonValue::Null, "2024.2.9")},
                        {"did", degisim(QJsonValue::Null, d.cikis)}, {"tip", degisim(QJsonValue::Null, "2")},
                        {"boyut", degisim(QJsonValue::Null, QString::number(blob.size()))},
                        {"sha256", degisim(QJsonValue::Null,
                                           QString::fromLatin1(QCryptographicHash::hash(blob, QCryptographicHash::Sha256).toHex()))}};
            break;
        }
        case BelgeSilme:
            // The delete reports one removed row, and the history row then keeps the old
            // description and size.
            QCOMPARE(arsivtablosu::sil(d.belge), 1);
            satir = QString::number(d.belge);
            beklenen = {{"ack", degisim("eski", QJsonValue::Null)}, {"boyut", degisim("3", QJsonValue::Null)}};
            break;
        case OturumAcma:
            // beklenen stays empty here, so only the row's columns are checked. The account name
            // Ayşe comes from kim.
            QCOMPARE(kvz::Giris::dene(d.hesap, QStringLiteral("gizli")), kvz::Giris::Sonuc::Basarili);
            satir = QString::number(d.hesap);
            break;
        case HataliGiris:
            // "Gizli" differs from the password only in case, and the failed login still leaves
            // exactly one row.
            QCOMPARE(kvz::Giris::dene(d.hesap, QStringLiteral("Gizli")), kvz::Giris::Sonuc::HataliSifre);
            satir = QString::number(d.hesap);
            break;
        case AcikParolaIleGiris:
            // The clear password is replaced by its hash within the login's row.
            QCOMPARE(kvz::Giris::dene(d.acikHesap, QStringLiteral("açık")), kvz::Giris::Sonuc::Basarili);
            // After the login, the stored password must now be a hash, and the same row carries
            // the marker "ozet".
            QVERIFY(parola::ozetMi(vtDeger(QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {d.acikHesap})));
            satir = QString::number(d.acikHesap);
            beklenen = {{"sifre", "ozet"}};
            break;
        case OturumKapatma:
            // The logout row is keyed by this id. Afterwards the worker name must be empty.
            Oturum::aktifkullaniciid = d.hesap;
            kvz::Giris::cikisKaydet();
            satir = QString::number(d.hesap);
            QCOMPARE(Oturum::calisanKullanici(), QString());
            break;
        }
        // A path that returned a KayitSonucu must have been saved, and its message is shown if it
        // was not.
        QVERIFY2(s.kaydedildi(), qPrintable(s.mesaj));

        const Kayitkumesi k = gecmis();
        // Exactly one row: the derived changes must not add rows of their own.
        QCOMPARE(k.satirSayisi(), 1);
        QCOMPARE(k.metin(0, QStringLiteral("eylem")), eylem);
        QCOMPARE(k.metin(0, QStringLiteral("tablo")), tablo);
        QCOMPARE(k.metin(0, QStringLiteral("satir")), satir);
        QCOMPARE(k.metin(0, QStringLiteral("kullanici")), kim.isEmpty() ? kullanici : kim);
        QCOMPARE(k.metin(0, QStringLiteral("istasyon")), istasyon);
        // The history names the database account as the server sees the connection, with the host
        // 127.0.0.1.
        QCOMPARE(k.metin(0, QStringLiteral("hesap")), vtAyarlari().kullanici + QStringLiteral("@127.0.0.1"));
        const QJsonObject alanlar = QJsonDocument::fromJson(k.metin(0, QStringLiteral("alanlar")).toUtf8()).object();
        // Only the expected keys are checked here. On a failure, the message gives the key and the
        // whole field object.
        for (auto i = beklenen.constBegin(); i != beklenen.constEnd(); ++i)
            QVERIFY2(alanlar.value(i.key()) == i.value(),
                     qPrintable(i.key() + u' ' + QString::fromUtf8(QJsonDocument(alanlar).toJson(QJsonDocument::Compact))));
        // Status changes name nothing else; no password or hash is ever written.
        if (tam || eylem == QLatin1String("İptal") || eylem == QLatin1String("Kullanıma Alma") ||
            eylem == QLatin1String("Şifre Değiştirme"))
            QCOMPARE(alanlar, beklenen);
        // IkinciCikis uses this list to show that an exit flag which was already set is not
        // written again.
        for (const QString &a : yok)
            QVERIFY2(!alanlar.contains(a), qPrintable(a));
        // The check runs on the raw column text, so a hash under any key fails it.
        QVERIFY(!k.metin(0, QStringLiteral("alanlar")).contains(QStringLiteral("pbkdf2")));
        // The register record a row is about, for the history of one record.
        if (tablo == QLatin1String("gevrak") || tablo == QLatin1String("gevrak2")) {
            // defter is 1 for incoming records and 2 for exits, and kayit repeats the row key, so
            // one record's history can be found.
            QCOMPARE(k.metin(0, QStringLiteral("defter")), tablo == QLatin1String("gevrak") ? QStringLiteral("1") : QStringLiteral("2"));
            QCOMPARE(k.metin(0, QStringLiteral("kayit")), satir);
        }
    }

    // Cancelling all exits of a record with two: one row for each exit, the flag in the
    // last; a record with none whose flag was wrong gets the flag's own row.
    void cikislariIptalHerCikisaBirSatir()
    {
        // Record 5 gets two exits, and record 6 gets none, although the same arguments are passed
        // to gelenYaz as for record 5.
        const QString g = gelenYaz(5, QStringLiteral("E-5"), QStringLiteral("0"), QStringLiteral("1"));
        cikisYaz(g, 1, QStringLiteral("C-1"));
        cikisYaz(g, 2, QStringLiteral("C-2"));
        const QString h = gelenYaz(6, QStringLiteral("E-6"), QStringLiteral("0"), QStringLiteral("1"));
        Oturum::calistir(yonetici(), QStringLiteral("TRUNCATE TABLE pdxevrak.islem_gecmisi"));
        // One row per cancelled exit is expected. The incoming record's flag goes into the second
        // row, not into a third one.
        durumuDegistir(DurumKomutu::CikislariIptal, g, QString());
        Kayitkumesi k = gecmis();
        QCOMPARE(k.satirSayisi(), 2);
        auto alanlar = [&](int i) { return QJsonDocument::fromJson(k.metin(i, QStringLiteral("alanlar")).toUtf8()).object(); };
        QCOMPARE(alanlar(0), (QJsonObject{{"durum", degisim("0", "1")}}));
        QCOMPARE(alanlar(1), (QJsonObject{{"durum", degisim("0", "1")}, {"cikis", degisim("1", "0")}}));
        // Record 6 has no exits, so the only change is its flag. That change gets a row of its own
        // in the gevrak table.
        durumuDegistir(DurumKomutu::CikislariIptal, h, QString());
        k = gecmis();
        QCOMPARE(k.satirSayisi(), 3);
        QCOMPARE(k.metin(2, QStringLiteral("tablo")), QStringLiteral("gevrak"));
        QCOMPARE(alanlar(2), (QJsonObject{{"cikis", degisim("1", "0")}}));
    }

    // A save the server refuses or that the user gives up leaves nothing.
    void yazilmayanDegisiklikSatirBirakmaz()
    {
        const QString g = gelenYaz(5, QStringLiteral("E-5"));
        Oturum::calistir(yonetici(), QStringLiteral("TRUNCATE TABLE pdxevrak.islem_gecmisi"));
        const GelenEvrakBilgisi b = gelenBilgisi(QStringLiteral("E-5"), QStringLiteral("Konya"));
        // The server refuses the record, so the expected outcome is no history row at all.
        QCOMPARE(gelenEvrakEkle(b, kullanici).durum, KayitSonucu::Reddedildi); // its number is taken
        {
            // The block holds the update guard only for this call, so the update fails with
            // Basarisiz and the steps after the brace run without it.
            GelenGuncellemeEngeli engel;
            QCOMPARE(gelenEvrakGuncelle(g, b, QStringLiteral("E-5"), kullanici).durum, KayitSonucu::Basarisiz);
        }
        o.ana->sgtarihyenikayitbul(QStringLiteral("5"));
        // The confirmation is answered no, so the cancel is given up and writes nothing.
        o.etkilesim.mesajCevaplari = {false};
        o.ana->gelenIptal();
        // None of the three attempts may leave a row.
        QCOMPARE(gecmis().satirSayisi(), 0);
    }
};

QTEST_MAIN(IslemGecmisiTesti)
#include "tst_vt_islemgecmisi.moc"
