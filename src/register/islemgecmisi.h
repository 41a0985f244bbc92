#pragma once
// The history of changes (table islem_gecmisi, written by the server's triggers) as the
// window "İşlem Geçmişi" lists it: the filters, one bounded query newest first, and each
// row in the user's words: the kind of record, its number or name, and the changed fields
// under the captions the register's lists and entry windows give them, old → new.
// Nothing here shows a window.

#include "aramalar.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace kvz {

class ListeIzgara;

// The kinds of action the history records.
namespace gecmis {
inline const QString ekleme = QStringLiteral("Ekleme");
inline const QString degistirme = QStringLiteral("Değiştirme");
inline const QString silme = QStringLiteral("Silme");
inline const QString iptal = QStringLiteral("İptal");
inline const QString kullanimaAlma = QStringLiteral("Kullanıma Alma");
inline const QString sifreDegistirme = QStringLiteral("Şifre Değiştirme");
inline const QString oturumAcma = QStringLiteral("Oturum Açma");
inline const QString hataliGiris = QStringLiteral("Hatalı Giriş");
inline const QString oturumKapatma = QStringLiteral("Oturum Kapatma");
// All of them, in the order the filter offers them.
QStringList eylemler();

// The most rows one listing shows: the newest that match.
inline constexpr int sinir = 100000;

inline const QString listeHatasiMetni = QStringLiteral("Sql Server Bağlantısında Hata Oluştu. İşlem Geçmişi Alınamadı...");
inline const QString kayitNoHatasiMetni = QStringLiteral("Kayıt No Bir Sayı Olmalı...");
QString sinirMetni(int sinir);
} // namespace gecmis

// The records a listing is about, by the index of the filter's list "TÜMÜ", "Gelen Evrak",
// "Giden Evrak", "Belge Türü", "Kullanıcı Hesapları".
enum class GecmisKayitTuru { Tumu = 0, Gelen, Giden, BelgeTuru, Kullanici };
QStringList gecmisKayitTurleri();

struct GecmisSuzgeci {
    // Both days included; an invalid date leaves that side open.
    QDate baslangic, bitis;
    // Exactly this user (the history's own comparison: letter case aside); empty: all.
    QString kullanici;
    GecmisKayitTuru tur = GecmisKayitTuru::Tumu;
    // Incoming or outgoing records: the register number (an incoming record's rows come
    // with those of its exits); empty: every record of the register.
    QString kayitNo;
    // Incoming or outgoing records: one record by its key (the menus' "Kayıt Geçmişi"),
    // with its archived documents and, for an incoming record, its exits; 0: none.
    qlonglong kayitId = 0;
    // Exactly this kind of action; empty: all.
    QString eylem;
};

// The statement of a listing: bound values only, newest first, at most `sinir` + 1 rows
// (the one more tells that older rows were left out). Throws VeritabaniHatasi with
// gecmis::kayitNoHatasiMetni for a register number that is no whole number.
Sorgu gecmisSorgusu(const GecmisSuzgeci &s, int sinir = gecmis::sinir);

// One listed row, every field as shown. `degisiklik` is the changed fields one after the
// other, "; " between them; `degisiklikBoylari` the length of each (a value may hold
// "; " itself).
struct GecmisSatiri {
    QString id, zaman, kullanici, istasyon, hesap, eylem, tur, kayit, degisiklik;
    QList<int> degisiklikBoylari;
};

struct GecmisListesi {
    std::vector<GecmisSatiri> satirlar;
    bool dahaVar = false; // older rows matched beyond the bound
};

// Runs the listing on `db` and turns its rows into the shown texts. Throws VeritabaniHatasi.
GecmisListesi gecmisiOku(QSqlDatabase db, const GecmisSuzgeci &s, int sinir = gecmis::sinir);

// The shown texts of one row. `alanlar` is the row's JSON of changed fields; `defter`
// the register of the record it concerns (0 none, 1 incoming, 2 outgoing).
QString gecmisKayitTuru(const QString &tablo, int defter);
QString degisiklikMetni(const QString &tablo, const QString &eylem, int defter, const QByteArray &alanlar);
// The same, each changed field a text of its own.
QStringList degisiklikler(const QString &tablo, const QString &eylem, int defter, const QByteArray &alanlar);
// A row's change text cut back into its fields by their lengths; the whole text as one
// when the lengths do not fit it.
QStringList degisiklikParcalari(const QString &degisiklik, const QList<int> &boylar);

// Sets a grid up as the history list; its dataset is left open and empty.
void gecmisListesiniKur(ListeIzgara *l);
// Empties the list and appends the rows with its display off; the first row is current.
void gecmisListesiniDoldur(ListeIzgara &l, const std::vector<GecmisSatiri> &satirlar);

// Layout file of the history list in the program folder.
inline constexpr const char *gecmisDuzenDosyasi = "l3ayar.kvz";

} // namespace kvz
