#pragma once
// User accounts (table sifre): the account list, the rights string of the checklist,
// adding, changing and deleting. A password is never read back: new and changed
// passwords are stored as their salted hash.

#include <QString>
#include <QStringList>
#include <QVector>

namespace kvz {

struct KullaniciHesabi {
    qlonglong id = 0;
    QString adi;
    QString yetki;
};

class Kullanicilar {
public:
    // Every account with its rights, in the order of their keys. Throws VeritabaniHatasi.
    static QVector<KullaniciHesabi> liste();
    // Account names for the user-name filters of the main window, in key order.
    static QStringList adlar();

    // The checklist of a rights string: item i is checked when character i is "1"; any
    // other character, or a missing one, leaves it unchecked. Always seven items.
    static QVector<bool> yetkiSecimleri(const QString &yetki);
    // The rights string of a checklist: one character per item, "1" checked, "0" not;
    // always seven characters (missing items count as unchecked).
    static QString yetkiMetni(const QVector<bool> &secimler);

    // The stored form of a password: its hash. Throws VeritabaniHatasi, with the reason
    // for the user, when the sifre column of an older database is too narrow for it.
    static QString parolaOzeti(const QString &parola);

    // Adds an account; the password is stored as its hash. Gives the new key.
    static qlonglong ekle(const QString &adi, const QString &parola, const QString &yetki);
    // Changes an account and writes the new name into every incoming and outgoing record
    // that carries exactly the old one (letter case and blanks count), all in one
    // transaction. An empty `parola` keeps the stored password. Throws VeritabaniHatasi;
    // nothing is changed then.
    static void degistir(qlonglong id, const QString &eskiAdi, const QString &yeniAdi, const QString &parola,
                         const QString &yetki);
    static void sil(qlonglong id);
};

} // namespace kvz
