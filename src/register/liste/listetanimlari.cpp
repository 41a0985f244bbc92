/*
 * Sets up the fields, band captions and columns of the incoming and outgoing lists, and hands them
 * to ListeIzgara::tanimla. The two lists share a common field set, and each adds its own fields.
 * Each column's band is an index into the caption list passed with it. Fields listed without a
 * column, such as id and durum, are held in the dataset but never shown.
 */
#include "register/liste/listetanimlari.h"

#include "register/liste/listeizgara.h"

#include <algorithm>

namespace kvz {

namespace {

// Fields both lists hold, with their lengths.
QList<ListeAlani> ortakAlanlar()
{
    // Each entry is a field name and its length. id is the key field that tanimla uses by default.
    return {
        {QStringLiteral("id"), 20},     {QStringLiteral("kayitno"), 50}, {QStringLiteral("evrakno"), 50},
        {QStringLiteral("gyer"), 500},  {QStringLiteral("gtarih"), 10},  {QStringLiteral("vnetno"), 50},
        {QStringLiteral("bturu"), 100}, {QStringLiteral("ack"), 500},    {QStringLiteral("per"), 100},
    };
}

// The bands of the two lists, in their order.
enum { GelenGiris, GelenEvrak, GelenPersonel, GelenDurum };
// These values are positions in the caption lists built in gelenListesiniKur and
// gidenListesiniKur, so the enum order must match the caption order.
enum { GidenGiris, GidenCikis, GidenEvrak, GidenPersonel };

} // namespace

const QList<ListeSutunu> &gelenSutunlari()
{
    // Built once on the first call and returned by reference. Each entry gives the field, caption,
    // band and width, and is shown by default.
    static const QList<ListeSutunu> sutunlar = {
        {QStringLiteral("kayitno"), QStringLiteral("KAYIT NO"), GelenGiris, 100},
        {QStringLiteral("evrakno"), QStringLiteral("EVRAK NO"), GelenGiris, 100},
        {QStringLiteral("gyer"), QStringLiteral("GELDİĞİ YER"), GelenEvrak, 200},
        {QStringLiteral("gtarih"), QStringLiteral("GELİŞ TARİHİ"), GelenEvrak, 100},
        {QStringLiteral("sgtarih"), QStringLiteral("GEÇERLİLİK TARİHİ"), GelenEvrak, 120},
        {QStringLiteral("vnetno"), QStringLiteral("U-NET NO"), GelenEvrak, 100},
        {QStringLiteral("bturu"), QStringLiteral("BELGE TÜRÜ"), GelenEvrak, 100},
        {QStringLiteral("ack"), QStringLiteral("AÇIKLAMA"), GelenEvrak, 120},
        {QStringLiteral("per"), QStringLiteral("İŞLEM YAPAN PER."), GelenPersonel, 130},
        {QStringLiteral("cikis"), QStringLiteral("ÇIKIŞ"), GelenDurum, 64},
    };
    return sutunlar;
}

const QList<ListeSutunu> &gidenSutunlari()
{
    static const QList<ListeSutunu> sutunlar = {
        {QStringLiteral("gkayitno"), QStringLiteral("GİRİŞ KAYIT NO"), GidenGiris, 100},
        {QStringLiteral("gevrakno"), QStringLiteral("GİRİŞ EVRAK NO"), GidenGiris, 100},
        {QStringLiteral("kayitno"), QStringLiteral("ÇIKIŞ KAYIT NO"), GidenCikis, 100},
        {QStringLiteral("evrakno"), QStringLiteral("ÇIKIŞ EVRAK NO"), GidenCikis, 100},
        {QStringLiteral("gyer"), QStringLiteral("GİDECEĞİ YER"), GidenEvrak, 200},
        {QStringLiteral("gtarih"), QStringLiteral("ÇIKIŞ TARİHİ"), GidenEvrak, 100},
        {QStringLiteral("sgtarih"), QStringLiteral("GEÇERLİLİK TARİHİ"), GidenEvrak, 120},
        {QStringLiteral("vnetno"), QStringLiteral("UNET NO"), GidenEvrak, 100},
        {QStringLiteral("bturu"), QStringLiteral("BELGE TÜRÜ"), GidenEvrak, 100},
        {QStringLiteral("ack"), QStringLiteral("AÇIKLAMA"), GidenEvrak, 120},
        {QStringLiteral("per"), QStringLiteral("İŞLEM YAPAN PER."), GidenPersonel, 130},
    };
    return sutunlar;
}

QString listeBasligi(const QList<ListeSutunu> &sutunlar, const QString &alan)
{
    // The first column that shows the field gives the caption. A field with no column gives a null
    // string.
    const auto s =
        std::find_if(sutunlar.cbegin(), sutunlar.cend(), [&alan](const ListeSutunu &c) { return c.alan == alan; });
    return s == sutunlar.cend() ? QString() : s->baslik;
}

void gelenListesiniKur(ListeIzgara *l1)
{
    // A null grid is ignored.
    if (!l1)
        return;
    // Every column field of gelenSutunlari appears in this list, because tanimla drops a column
    // whose field is unknown. durum is held without a column.
    const QList<ListeAlani> alanlar = ortakAlanlar() + QList<ListeAlani>{
        {QStringLiteral("cikis"), 10},
        {QStringLiteral("durum"), 10},
        {QStringLiteral("sgtarih"), 10},
    };
    const QStringList bantlar = {QStringLiteral("Giriş Bilgileri"), QStringLiteral("Evrak Bilgileri"),
                                 QStringLiteral("Personel"), QStringLiteral("Durum")};
    l1->tanimla(alanlar, bantlar, gelenSutunlari());
}

void gidenListesiniKur(ListeIzgara *l2)
{
    if (!l2)
        return;
    // gid and durum are held without a column. The other added fields back columns of
    // gidenSutunlari.
    const QList<ListeAlani> alanlar = ortakAlanlar() + QList<ListeAlani>{
        {QStringLiteral("gid"), 50},   {QStringLiteral("gkayitno"), 50}, {QStringLiteral("gevrakno"), 50},
        {QStringLiteral("durum"), 10}, {QStringLiteral("sgtarih"), 10},
    };
    const QStringList bantlar = {QStringLiteral("Giriş Bilgileri"), QStringLiteral("Çıkış Bilgileri"),
                                 QStringLiteral("Evrak Bilgileri"), QStringLiteral("Personel")};
    // The key field stays at the default id.
    l2->tanimla(alanlar, bantlar, gidenSutunlari());
}

} // namespace kvz
