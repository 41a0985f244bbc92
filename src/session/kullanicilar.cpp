/*
 * Reads and writes the sifre table through Oturum's main connection, and converts between the
 * stored rights string and a list of booleans. Names are checked for characters the database
 * refuses before anything is written. Passwords reach the table only as the hash that parolaOzeti
 * has checked against the column's width. degistir runs its account update and the renaming of
 * matching records in gevrak and gevrak2 inside one Oturum::islem call.
 */
#include "kullanicilar.h"

#include "oturum.h"
#include "parola.h"
#include "yetki.h"

namespace kvz {

QVector<KullaniciHesabi> Kullanicilar::liste()
{
    const Kayitkumesi k =
        Oturum::sec(Oturum::ana(), QStringLiteral("SELECT id, adi, yetki FROM sifre ORDER BY id"));
    QVector<KullaniciHesabi> l;
    l.reserve(k.satirSayisi());
    for (int i = 0; i < k.satirSayisi(); ++i)
        l.push_back({k.deger(i, QStringLiteral("id")).toLongLong(), k.metin(i, QStringLiteral("adi")),
                     k.metin(i, QStringLiteral("yetki"))});
    return l;
}

QStringList Kullanicilar::adlar()
{
    QStringList l;
    for (const KullaniciHesabi &h : liste())
        l << h.adi;
    return l;
}

QVector<bool> Kullanicilar::yetkiSecimleri(const QString &yetki)
{
    QVector<bool> s(yetkiSayisi, false);
    // The loop stops at the shorter of the two. "10" gives true, then six false; characters past
    // yetkiSayisi are ignored, and any character but '1' counts as unchecked.
    for (int i = 0; i < yetkiSayisi && i < yetki.size(); ++i)
        s[i] = yetki.at(i) == u'1';
    return s;
}

QString Kullanicilar::yetkiMetni(const QVector<bool> &secimler)
{
    QString y;
    y.reserve(yetkiSayisi);
    for (int i = 0; i < yetkiSayisi; ++i)
        y += (i < secimler.size() && secimler[i]) ? u'1' : u'0';
    return y;
}

QString Kullanicilar::parolaOzeti(const QString &parola)
{
    const QString ozet = parola::ozetle(parola);
    // A narrower column would keep a cut hash: a text anyone could then type as password.
    const Kayitkumesi k = Oturum::sec(Oturum::ana(),
                                      QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH AS n FROM information_schema.COLUMNS "
                                                     "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'sifre' "
                                                     "AND COLUMN_NAME = 'sifre'"));
    // When no row comes back the width is 0, which any non-empty hash exceeds, so the password is
    // refused rather than stored.
    const qlonglong genislik = k.bos() ? 0 : k.deger(0, QStringLiteral("n")).toLongLong();
    if (genislik < ozet.size())
        throw VeritabaniHatasi(QStringLiteral("sifre"), 1406,
                               QStringLiteral("Veritabanındaki şifre sütunu %1 karakter; parolanın güvenli özeti %2 "
                                              "karakter tutuyor. Veritabanı şeması güncellenmeli.")
                                   .arg(genislik)
                                   .arg(ozet.size()));
    return ozet;
}

qlonglong Kullanicilar::ekle(const QString &adi, const QString &parola, const QString &yetki)
{
    // The name is checked before the hash and the schema query, so a bad name fails without
    // touching the table.
    karakterleriDenetle({{QStringLiteral("Kullanıcı Adı"), adi}});
    return Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (adi, sifre, yetki) VALUES (?, ?, ?)"),
                        {adi, parolaOzeti(parola), yetki});
}

void Kullanicilar::degistir(qlonglong id, const QString &eskiAdi, const QString &yeniAdi, const QString &parola,
                            const QString &yetki)
{
    QSqlDatabase db = Oturum::ana();
    karakterleriDenetle({{QStringLiteral("Kullanıcı Adı"), yeniAdi}});
    // Hash before the transaction: it takes a while and needs no row locked.
    const QString ozet = parola.isEmpty() ? QString() : parolaOzeti(parola);
    Oturum::islem(db, [&] {
        if (ozet.isEmpty())
            Oturum::calistir(db, QStringLiteral("UPDATE sifre SET adi = ?, yetki = ? WHERE id = ?"),
                             {yeniAdi, yetki, id});
        else
            Oturum::calistir(db, QStringLiteral("UPDATE sifre SET adi = ?, sifre = ?, yetki = ? WHERE id = ?"),
                             {yeniAdi, ozet, yetki, id});
        // The records of this very name: the comparison ignores neither case nor blanks.
        Oturum::calistir(db, QStringLiteral("UPDATE gevrak SET per = ? WHERE per = ? AND %1").arg(aynenEsit("per")),
                         {yeniAdi, eskiAdi, eskiAdi});
        // eskiAdi is bound twice: once for the plain per = ? and once for the placeholder that
        // aynenEsit ends with.
        Oturum::calistir(db, QStringLiteral("UPDATE gevrak2 SET per = ? WHERE per = ? AND %1").arg(aynenEsit("per")),
                         {yeniAdi, eskiAdi, eskiAdi});
    });
}

void Kullanicilar::sil(qlonglong id)
{
    // Only the account row is removed; records in gevrak and gevrak2 keep the name.
    Oturum::calistir(Oturum::ana(), QStringLiteral("DELETE FROM sifre WHERE id = ?"), {id});
}

} // namespace kvz
