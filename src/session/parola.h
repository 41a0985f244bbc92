#pragma once
// Stored passwords: a salted PBKDF2-HMAC-SHA256 hash in a self-describing text
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". A stored text of any
// other shape is a password kept in the clear by an older register database.

#include <QString>

namespace kvz::parola {

inline constexpr int varsayilanTur = 210000;

QString ozetle(const QString &parola, int tur = varsayilanTur);
bool ozetMi(const QString &saklanan);
// Exact comparison (case matters). `yenilenmeli` becomes true when the stored text is a
// clear password that matched and must now be replaced by its hash.
bool dogrula(const QString &saklanan, const QString &girilen, bool *yenilenmeli = nullptr);
// A random password of letters and digits, for the first account.
QString uret(int uzunluk = 12);

} // namespace kvz::parola
