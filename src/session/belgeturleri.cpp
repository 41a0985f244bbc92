/*
 * Reads and changes the grup table through the main connection of Oturum, always passing values as
 * bound parameters. adlar is built from liste, and degistir runs its three updates inside one
 * Oturum::islem, so the type row and the records of both register tables are renamed together or
 * not at all.
 */
#include "belgeturleri.h"

#include "oturum.h"

namespace kvz {

QVector<BelgeTuru> BelgeTurleri::liste()
{
    // Ordered on the server by name and then id, so two types with the same name keep a stable
    // order between calls.
    const Kayitkumesi k = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT id, grup FROM grup ORDER BY grup, id"));
    QVector<BelgeTuru> l;
    l.reserve(k.satirSayisi());
    for (int i = 0; i < k.satirSayisi(); ++i)
        l.push_back({k.deger(i, QStringLiteral("id")).toLongLong(), k.metin(i, QStringLiteral("grup"))});
    return l;
}

QStringList BelgeTurleri::adlar()
{
    QStringList l;
    for (const BelgeTuru &t : liste())
        l << t.grup;
    return l;
}

qlonglong BelgeTurleri::ekle(const QString &grup)
{
    // The name is checked under the label "Belge Türü" before the insert statement runs.
    karakterleriDenetle({{QStringLiteral("Belge Türü"), grup}});
    return Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {grup});
}

void BelgeTurleri::degistir(qlonglong id, const QString &eskiAdi, const QString &yeniAdi)
{
    QSqlDatabase db = Oturum::ana();
    karakterleriDenetle({{QStringLiteral("Belge Türü"), yeniAdi}});
    Oturum::islem(db, [&] {
        Oturum::calistir(db, QStringLiteral("UPDATE grup SET grup = ? WHERE id = ?"), {yeniAdi, id});
        // The records of this very type: the comparison ignores neither case nor blanks.
        Oturum::calistir(db, QStringLiteral("UPDATE gevrak SET bturu = ? WHERE bturu = ? AND %1").arg(aynenEsit("bturu")),
                         {yeniAdi, eskiAdi, eskiAdi});
        // Each statement has two question marks plus the aynenEsit condition, and three values are
        // bound: the third fills the condition's placeholder, so eskiAdi is matched once with =
        // and once exactly.
        Oturum::calistir(db, QStringLiteral("UPDATE gevrak2 SET bturu = ? WHERE bturu = ? AND %1").arg(aynenEsit("bturu")),
                         {yeniAdi, eskiAdi, eskiAdi});
    });
}

void BelgeTurleri::sil(qlonglong id)
{
    Oturum::calistir(Oturum::ana(), QStringLiteral("DELETE FROM grup WHERE id = ?"), {id});
}

} // namespace kvz
