#include "listekomutlari.h"

#include "baskiisi.h"
#include "htmlyazici.h"
#include "listebaski.h"
#include "xlsyazici.h"

#include "session/etkilesim.h"
#include "session/yetki.h"

#include <QDebug>
#include <QPrinter>

namespace kvz {

namespace {

using Yazici = bool (*)(const ListeKaynagi &, const QString &, QString *);

void kaydet(const ListeKaynagi &liste, QWidget *ust, const QString &suzgec, Yazici yaz)
{
    if (!yetkiDenetle(Yazdirma))
        return;
    QString secilen;
    // A name typed without the extension gets it, so that other programs open the file.
    const QString yol = uzantiEkle(etkilesim().kaydetmeYoluSor(ust, QString(), QString(), suzgec, &secilen), suzgec);
    if (yol.isEmpty())
        return;
    QString hata;
    if (!yaz(liste, yol, &hata)) {
        qWarning().noquote() << "Liste kaydedilemedi:" << yol << hata;
        mesajver(kaydetmeHatasiMetni, 2, 3, 1);
    }
}

} // namespace

void listeYazdir(const ListeKaynagi &liste, QWidget *ust)
{
    if (!yetkiDenetle(Yazdirma))
        return;
    if (!listedeKayitVar(liste.satirSayisi()))
        return;
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setDocName(QStringLiteral("Liste"));
    yazici.setPageOrientation(yatayGerekir(liste, yazici.pageLayout()) ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    if (!etkilesim().yaziciSor(ust, &yazici))
        return;
    // The queue is checked before the pages are drawn, and its answer after.
    BaskiIsi is(yazici);
    int basilan = 0;
    if (!is.hazir() || !listeyiBas(liste, &yazici, &basilan)) {
        mesajver(yazdirmaHatasiMetni, 2, 3, 1);
        return;
    }
    if (basilan == 0) {
        mesajver(sayfaYokMetni, 2, 2, 1);
        return;
    }
    if (!is.gonder())
        mesajver(yazdirmaHatasiMetni, 2, 3, 1);
}

void listeXlsKaydet(const ListeKaynagi &liste, QWidget *ust)
{
    kaydet(liste, ust, xlsSuzgeci, xlsYaz);
}

void listeHtmlKaydet(const ListeKaynagi &liste, QWidget *ust)
{
    kaydet(liste, ust, htmlSuzgeci, htmlYaz);
}

} // namespace kvz
