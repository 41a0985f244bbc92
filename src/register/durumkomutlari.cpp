/*
 * Runs the register's status commands. tanim maps each DurumKomutu to its list, the status that
 * refuses it, its messages and whether the row leaves the list. durumKomutunuCalistir checks the
 * right and picks the list. durumKomutu checks the row and asks the user, and durumuDegistir sends
 * the UPDATE statements in one transaction that is retried on deadlock. Every change to gevrak2 is
 * followed by cikisiGuncelle on the incoming record, so its cikis flag follows its active exits.
 */
#include "durumkomutlari.h"

#include "anapencere.h"
#include "evrakkayit.h"
#include "register/liste/listeizgara.h"
#include "session/etkilesim.h"
#include "session/yetki.h"

namespace kvz {

namespace {

struct KomutTanimi {
    bool gelen;            // works on the incoming list
    QString reddedenDurum; // durum of the row that refuses the command (empty: none)
    QString reddetmeMesaji;
    QString soru;
    bool satirKalkar;      // the row leaves the list
};

KomutTanimi tanim(DurumKomutu k)
{
    // Example: GidenIptal on a row whose durum equals kullanimDisi shows zatenIptal and stops; on
    // any other row it asks, updates and then removes the row.
    switch (k) {
    case DurumKomutu::GelenIptal:
        return {true, kullanimDisi, durum::zatenIptal, durum::iptalSorusu, true};
    case DurumKomutu::GelenKullanimaAl:
        return {true, kullanimda, durum::zatenKullanimda, durum::kullanimaAlSorusu, true};
    case DurumKomutu::CikislariIptal:
        // CikislariIptal has no refusing status and keeps the row, since the incoming record's own
        // durum does not change.
        return {true, QString(), QString(), durum::cikisIptalSorusu, false};
    case DurumKomutu::GidenIptal:
        return {false, kullanimDisi, durum::zatenIptal, durum::iptalSorusu, true};
    case DurumKomutu::GidenKullanimaAl:
        return {false, kullanimda, durum::zatenKullanimda, durum::kullanimaAlSorusu, true};
    }
    return {};
}

} // namespace

void durumuDegistir(DurumKomutu komut, const QString &id, const QString &gid, QSqlDatabase db)
{
    const auto degistir = [&] {
        switch (komut) {
        case DurumKomutu::GelenIptal:
            Oturum::calistir(db, QStringLiteral("UPDATE gevrak SET durum = '1' WHERE id = ?"), {id});
            break;
        case DurumKomutu::GelenKullanimaAl:
            Oturum::calistir(db, QStringLiteral("UPDATE gevrak SET durum = '0' WHERE id = ?"), {id});
            break;
        case DurumKomutu::CikislariIptal:
            // All exits of incoming record id are cancelled; the recomputation that follows then
            // finds none active and sets cikis to '0'.
            Oturum::calistir(db, QStringLiteral("UPDATE gevrak2 SET durum = '1' WHERE gid = ?"), {id});
            cikisiGuncelle(db, id);
            break;
        case DurumKomutu::GidenIptal:
            Oturum::calistir(db, QStringLiteral("UPDATE gevrak2 SET durum = '1' WHERE id = ?"), {id});
            // For an outgoing row the incoming record is gid, so cikis is recomputed there and not
            // on id.
            cikisiGuncelle(db, gid);
            break;
        case DurumKomutu::GidenKullanimaAl:
            Oturum::calistir(db, QStringLiteral("UPDATE gevrak2 SET durum = '0' WHERE id = ?"), {id});
            cikisiGuncelle(db, gid);
            break;
        }
    };
    // Another workstation's save may lock the same rows in the other order: the server
    // then rolls one of the two transactions back, and when it is this one it runs again.
    kilitlenmedeYinele([&] { Oturum::islem(db, degistir); });
}

bool durumKomutu(ListeVeri &liste, DurumKomutu komut)
{
    const KomutTanimi t = tanim(komut);
    if (!listedeKayitVar(liste.kayitSayisi()))
        return false;
    if (!t.reddedenDurum.isEmpty() && liste.alan(QStringLiteral("durum")) == t.reddedenDurum) {
        mesajver(t.reddetmeMesaji, 2, 2, 1);
        return false;
    }
    if (!mesajver(t.soru, 2, 2, 2))
        return false;
    const QString id = liste.alan(QStringLiteral("id"));
    // gid is read only for outgoing rows; incoming commands pass an empty one.
    const QString gid = t.gelen ? QString() : liste.alan(QStringLiteral("gid"));
    try {
        // db takes its default here, the main session.
        durumuDegistir(komut, id, gid);
    } catch (const VeritabaniHatasi &h) {
        sistemMesaji(veritabaniHataMetni(h), QStringLiteral("Dikkat"), Simge::Hata);
        return false;
    }
    // The row is removed only after the statements succeeded, so a failure leaves the list as it
    // was.
    if (t.satirKalkar)
        liste.sil();
    return true;
}

void durumKomutunuCalistir(AnaPencere *ana, DurumKomutu komut)
{
    if (!yetkiDenetle(EvrakSil))
        return;
    ListeIzgara *l = tanim(komut).gelen ? ana->l1() : ana->l2();
    durumKomutu(l->veri(), komut);
}

} // namespace kvz
