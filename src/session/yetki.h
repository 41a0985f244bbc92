#pragma once
// The rights string: one character per right, "0" denies, anything else (or a missing
// position) grants.

#include <QString>

namespace kvz {

enum Yetki : int {
    KullaniciEkleDegistir = 1,
    KullaniciSil = 2,
    EvrakEkleDegistir = 3,
    EvrakSil = 4,
    BelgeTuruEkleDegistir = 5,
    BelgeTuruSil = 6,
    Yazdirma = 7,
};

inline constexpr int yetkiSayisi = 7;

// Caption of right n (1..7) as the users window lists it.
QString yetkiAdi(int n);

bool yetkiVar(const QString &yetki, int n);

// The guard of every command: checks right n of the logged-in user; when it is denied,
// shows " Bu İşlem İçin Yetkiniz Yok..." (error icon, title "Dikkat") and gives false.
bool yetkiDenetle(int n);

inline const QString yetkisizMetni = QStringLiteral(" Bu İşlem İçin Yetkiniz Yok...");

} // namespace kvz
