#include "register/liste/listetanimlari.h"

#include "register/liste/listeizgara.h"

namespace kvz {

namespace {

// Fields both lists hold, with their lengths.
QList<ListeAlani> ortakAlanlar()
{
    return {
        {QStringLiteral("id"), 20},     {QStringLiteral("kayitno"), 50}, {QStringLiteral("evrakno"), 50},
        {QStringLiteral("gyer"), 500},  {QStringLiteral("gtarih"), 10},  {QStringLiteral("vnetno"), 50},
        {QStringLiteral("bturu"), 100}, {QStringLiteral("ack"), 500},    {QStringLiteral("per"), 100},
    };
}

} // namespace

void gelenListesiniKur(ListeIzgara *l1)
{
    if (!l1)
        return;
    const QList<ListeAlani> alanlar = ortakAlanlar() + QList<ListeAlani>{
        {QStringLiteral("cikis"), 10},
        {QStringLiteral("durum"), 10},
        {QStringLiteral("sgtarih"), 10},
    };
    enum { Giris, Evrak, Personel, Durum };
    const QStringList bantlar = {QStringLiteral("Giriş Bilgileri"), QStringLiteral("Evrak Bilgileri"),
                                 QStringLiteral("Personel"), QStringLiteral("Durum")};
    const QList<ListeSutunu> sutunlar = {
        {QStringLiteral("kayitno"), QStringLiteral("KAYIT NO"), Giris, 100},
        {QStringLiteral("evrakno"), QStringLiteral("EVRAK NO"), Giris, 100},
        {QStringLiteral("gyer"), QStringLiteral("GELDİĞİ YER"), Evrak, 200},
        {QStringLiteral("gtarih"), QStringLiteral("GELİŞ TARİHİ"), Evrak, 100},
        {QStringLiteral("sgtarih"), QStringLiteral("GEÇERLİLİK TARİHİ"), Evrak, 120},
        {QStringLiteral("vnetno"), QStringLiteral("U-NET NO"), Evrak, 100},
        {QStringLiteral("bturu"), QStringLiteral("BELGE TÜRÜ"), Evrak, 100},
        {QStringLiteral("ack"), QStringLiteral("AÇIKLAMA"), Evrak, 120},
        {QStringLiteral("per"), QStringLiteral("İŞLEM YAPAN PER."), Personel, 130},
        {QStringLiteral("cikis"), QStringLiteral("ÇIKIŞ"), Durum, 64},
    };
    l1->tanimla(alanlar, bantlar, sutunlar);
}

void gidenListesiniKur(ListeIzgara *l2)
{
    if (!l2)
        return;
    const QList<ListeAlani> alanlar = ortakAlanlar() + QList<ListeAlani>{
        {QStringLiteral("gid"), 50},   {QStringLiteral("gkayitno"), 50}, {QStringLiteral("gevrakno"), 50},
        {QStringLiteral("durum"), 10}, {QStringLiteral("sgtarih"), 10},
    };
    enum { Giris, Cikis, Evrak, Personel };
    const QStringList bantlar = {QStringLiteral("Giriş Bilgileri"), QStringLiteral("Çıkış Bilgileri"),
                                 QStringLiteral("Evrak Bilgileri"), QStringLiteral("Personel")};
    const QList<ListeSutunu> sutunlar = {
        {QStringLiteral("gkayitno"), QStringLiteral("GİRİŞ KAYIT NO"), Giris, 100},
        {QStringLiteral("gevrakno"), QStringLiteral("GİRİŞ EVRAK NO"), Giris, 100},
        {QStringLiteral("kayitno"), QStringLiteral("ÇIKIŞ KAYIT NO"), Cikis, 100},
        {QStringLiteral("evrakno"), QStringLiteral("ÇIKIŞ EVRAK NO"), Cikis, 100},
        {QStringLiteral("gyer"), QStringLiteral("GİDECEĞİ YER"), Evrak, 200},
        {QStringLiteral("gtarih"), QStringLiteral("ÇIKIŞ TARİHİ"), Evrak, 100},
        {QStringLiteral("sgtarih"), QStringLiteral("GEÇERLİLİK TARİHİ"), Evrak, 120},
        {QStringLiteral("vnetno"), QStringLiteral("UNET NO"), Evrak, 100},
        {QStringLiteral("bturu"), QStringLiteral("BELGE TÜRÜ"), Evrak, 100},
        {QStringLiteral("ack"), QStringLiteral("AÇIKLAMA"), Evrak, 120},
        {QStringLiteral("per"), QStringLiteral("İŞLEM YAPAN PER."), Personel, 130},
    };
    l2->tanimla(alanlar, bantlar, sutunlar);
}

} // namespace kvz
