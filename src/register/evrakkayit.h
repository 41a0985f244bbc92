#pragma once
// Saving incoming records (gevrak) and their exits (gevrak2): the checks of the entry
// windows, the duplicate document-number check, the register number taken inside the
// saving transaction, the exit flag `cikis` kept in step with the active exits, the
// months-ahead rule of the validity date and the old document-number counter files.
// Nothing here shows a window; the entry windows show what these functions report.

#include "session/oturum.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kvz {

// Messages of the entry windows.
namespace giris {
inline const QString belgeTuruYok = QStringLiteral("Belge Türü Giriniz...");
inline const QString geldigiYerYok = QStringLiteral("Geldiği Yeri Giriniz...");  // incoming, new
inline const QString gelisYeriYok = QStringLiteral("Geliş Yeri Giriniz...");      // incoming, edit
inline const QString gidecegiYerYok = QStringLiteral("Gideceği Yeri Giriniz...");  // outgoing, new
inline const QString gidisYeriYok = QStringLiteral("Gidiş Yeri Giriniz...");       // outgoing, edit
inline const QString gecerlilikIleriOlmali = QStringLiteral("Geçerlilik Tarihi İleri Bir Tarih Olmalı...");
inline const QString evrakNoVar = QStringLiteral("Girilen Evrak Numarası Zaten Var");
inline const QString kayitNoAlinamadi = baglantiHatasiMetni + QStringLiteral(" Kayıt No Alınamadı...");
// The register number proposed when the window opened went to another record meanwhile.
QString kayitNoDegistiMetni(const QString &kayitno);
} // namespace giris

// What a save came to.
struct KayitSonucu {
    enum Durum { Kaydedildi, Reddedildi, Basarisiz };
    Durum durum = Basarisiz;
    QString mesaj;      // Reddedildi: the check's message; Basarisiz: the failure's message
    // Basarisiz: the server may have stored it (the answer was lost and whether the
    // record is there could not be found out); the window reloads what it shows.
    bool sonucBilinmiyor = false;
    // New record saved: the register number stored; of unknown result: the number tried
    // (empty when none was taken).
    QString kayitno;
    qlonglong id = 0;   // new record saved: its key
    bool kayitnoDegisti = false; // new record saved under another number than proposed
    bool kaydedildi() const { return durum == Kaydedildi; }
};

// The fields of the incoming entry window.
struct GelenEvrakBilgisi {
    QString kayitno;   // proposed register number (new only)
    QString evrakno;
    QString gyer;
    QDate gtarih;      // arrival date
    QDate sgtarih;     // validity date
    QString vnetno;
    QString bturu;
    QString ack;
};

// The fields of the outgoing entry window.
struct GidenEvrakBilgisi {
    // The incoming record the exit belongs to (new exit only).
    QString gid, gkayitno, gevrakno;
    QString gsgtarih;  // its validity date, sortable form
    QString kayitno;   // proposed register number of the exit (new only)
    QString evrakno;
    QString gyer;      // destination
    QDate gtarih;      // exit date
    QString vnetno;
    QString bturu;
    QString ack;
};

// Registers a new incoming record: checks (type, place, validity after arrival, every
// text holds only characters the tables keep, document number free in gevrak, cancelled
// records included), then in one transaction under the register's named lock takes the
// register number (the proposed one, or the next free one when another record took it)
// and inserts the record with cikis and durum '0'. `per` is the user's name. When the
// connection is lost with the commit's answer, the reopened connection looks for the
// record (its register and document number) and reports what it finds.
KayitSonucu gelenEvrakEkle(const GelenEvrakBilgisi &b, const QString &per, QSqlDatabase db = Oturum::ana());
// Changes incoming record `id` under the same named lock as new saves; the document
// number is checked only when it differs from `eskiEvrakno`. kayitno, cikis and durum stay.
KayitSonucu gelenEvrakGuncelle(const QString &id, const GelenEvrakBilgisi &b, const QString &eskiEvrakno,
                               const QString &per, QSqlDatabase db = Oturum::ana());

// Registers an exit of incoming record b.gid: checks (type, destination, document number
// free in gevrak2), then in one transaction takes the register number, inserts the
// outgoing record and sets cikis of the incoming record.
KayitSonucu cikisEkle(const GidenEvrakBilgisi &b, const QString &per, QSqlDatabase db = Oturum::ana());
// Changes outgoing record `id` under the named lock of gevrak2; gid, gkayitno, kayitno,
// gevrakno, sgtarih and durum stay.
KayitSonucu cikisGuncelle(const QString &id, const GidenEvrakBilgisi &b, const QString &eskiEvrakno,
                          const QString &per, QSqlDatabase db = Oturum::ana());

// Runs `islem`, one whole transaction, again when the server ended it as a deadlock's
// victim and rolled it back (a few times at most); any other failure goes on to the caller.
void kilitlenmedeYinele(const std::function<void()> &islem);

// Sets cikis of incoming record `gid` to '1' when it has an outgoing record in use, else
// '0'. Runs inside the caller's transaction.
void cikisiGuncelle(QSqlDatabase db, const QString &gid);

// "İleri Al": today plus the number of months in `metin` (a number in the system's or
// the plain format, rounded half to even), the day clamped to the target month. A text
// that is no number gives `eski`.
QDate ileriAlTarihi(const QDate &bugun, const QString &metin, const QDate &eski);

// The old document-number counter of a settings file (key "evrno" of section "evrno").
class EvrakSayaci {
public:
    // `dosya` is a file of the program folder; `hane` pads the number with zeros (0: none).
    EvrakSayaci(const QString &dosya, int hane);
    // Reads the counter and gives its text; a file without a number is set to 1.
    QString oku();
    // Writes the counter plus 1 when `gosterilen` still shows the counter.
    void kaydet(const QString &gosterilen);
    QString metin(qlonglong n) const;

private:
    QString m_dosya;
    int m_hane;
    qlonglong m_sayac = -1;
};

} // namespace kvz
