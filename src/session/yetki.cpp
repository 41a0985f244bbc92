/*
 * Turns a right number into its caption and checks rights against a rights string, or against the
 * logged-in user's, warning the user when one is denied.
 */
#include "yetki.h"

#include "etkilesim.h"
#include "oturum.h"

namespace kvz {

QString yetkiAdi(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Kullanıcı Ekleme/Değiştirme");
    case 2: return QStringLiteral("Kullanıcı Silme");
    case 3: return QStringLiteral("Evrak Ekleme/Değiştirme");
    case 4: return QStringLiteral("Evrak Silme");
    case 5: return QStringLiteral("Belge Türü Ekleme/Değiştirme");
    case 6: return QStringLiteral("Belge Türü Silme");
    case 7: return QStringLiteral("Yazdırma");
    default: return QString();
    }
}

bool yetkiVar(const QString &yetki, int n)
{
    // Numbers below 1 or past the string's end grant: with "10", right 2 is denied and right 5
    // granted.
    if (n < 1 || n > yetki.size())
        return true;
    return yetki.at(n - 1) != u'0';
}

bool yetkiDenetle(int n)
{
    if (yetkiVar(Oturum::aktifyetki, n))
        return true;
    sistemMesaji(yetkisizMetni, QStringLiteral("Dikkat"), Simge::Hata);
    return false;
}

} // namespace kvz
