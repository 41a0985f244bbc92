#pragma once
// The fills of the two register lists: the searches of both search panels, the exit
// records of an incoming record and the list of one register number. Every fill empties
// its list, runs one SELECT with bound values and copies the rows in by field name.

#include "kayitlar.h"

#include <QString>
#include <QVariantList>

namespace kvz {

class ListeIzgara;

// What a search looks for on its panel.
enum class AramaTuru {
    KayitNo,         // "Kayıt No": kayitno equals the text (compared as numbers)
    UnetNo,          // "U-Net No": vnetno equals the text
    GelisYeri,       // "Geliş Yeri": gyer contains the text; % and _ are wildcards
    BelgeTuru,       // "Belge Türü": bturu contains the text; % and _ are wildcards
    Personel,        // "Personel": per equals the name
    TarihAraligi,    // "Tarih Aralığı": starih between two dates, both included
    GecerlilikTarihi, // "Geçerlilik Tarihi": sgtarih on or before a date (incoming only)
    ArsivMetni        // "Arşiv Metni": the records having an archived document whose pages hold
                      // every typed word (as a word or by its stem), best matches first
};

// Exit filter of the incoming panel, by the index of its list "HAYIR", "EVET", "TÜMÜ".
enum class CikisSuzgeci { Hayir = 0, Evet = 1, Tumu = 2, Yok = -1 };

struct Sorgu {
    QString sql;
    QVariantList degerler;
};

struct AramaOlcutu {
    Defter defter = Defter::Gelen;
    AramaTuru tur = AramaTuru::KayitNo;
    QString metin;             // typed or chosen text
    QDate baslangic, bitis;    // date searches
    int durumIndeksi = 0;      // status list: 0 "Kullanımda", 1 "Kullanım Dışı"
    int cikisIndeksi = 0;      // incoming only: 0 "HAYIR", 1 "EVET", 2 "TÜMÜ"
};

// The statement of a panel search. "Arşiv Metni" reads the archive key text of the
// program folder and joins the archive database of the session's archive connection.
Sorgu aramaSorgusu(const AramaOlcutu &o);
// The statement of an "Arşiv Metni" search with the index key text `anahtarMetni`, the
// archive database being `arsivVt` on the same server: the panel's status (and exit)
// filter on the records having a matching document, best first (most pages holding every
// word, then the most matching words, then the newest record). A text without a word
// lists nothing.
Sorgu arsivMetniSorgusu(const AramaOlcutu &o, const QString &anahtarMetni, const QString &arsivVt);
// Why a panel search must not run, in the user's words: a "Kayıt No" that is not a whole
// number ("abc", "1abc"), or a text with characters the tables cannot hold, named as the
// entry windows name them. Empty when the search may run. An empty "Kayıt No" may: it
// lists nothing; so may an empty "Arşiv Metni".
QString aramaEngeli(const AramaOlcutu &o);
// Every outgoing record of an incoming record, whatever its status.
Sorgu cikisKayitlariSorgusu(const QString &gelenId);
// Every incoming record of one register number, whatever its status and exit state.
Sorgu kayitNoSorgusu(const QString &kayitno);

// Empties the list (gridtemizle), runs `s` and appends every row with its display off,
// then moves to the first row and gives the list the focus. The incoming list shows
// `cikis` through cikisgoster, both lists show `sgtarih` in the display form. A failing
// statement (after the session opened a lost connection again and ran it once more)
// leaves the list empty and says so with aramaHatasiMetni. Gives the number of rows listed.
int listeyiDoldur(ListeIzgara &izgara, Defter defter, const Sorgu &s);

inline const QString kayitNoSayiDegilMetni = QStringLiteral("Kayıt No Bir Sayı Olmalıdır, Arama Yapılmadı...");
inline const QString aramaHatasiMetni = QStringLiteral("Sql Server Bağlantısında Hata Oluştu. Liste Alınamadı...");

// The exit display table: "" for 0, "EVET" for 1, null for anything else (cell not set).
QString cikisgoster(const QString &cikis);

// LIKE pattern of a typed text: % and _ stay wildcards, a backslash matches itself.
QString benzerDeseni(const QString &metin);

} // namespace kvz
