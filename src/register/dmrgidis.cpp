#include "dmrgidis.h"

#include "anapencere.h"
#include "register/liste/listeizgara.h"
#include "session/gorunum.h"
#include "session/tarih.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kvz {

namespace {
constexpr int noUzunlugu = 50;
constexpr int yerUzunlugu = 500;
} // namespace

DmrGidis::DmrGidis(AnaPencere *ana)
    : EvrakPenceresi(ana, "dmrgidis", QStringLiteral("Evrak Çıkış"), QStringLiteral("Giden Evrak"),
                     QStringLiteral("Evrak Çıkış Bilgileri"), 7665, 5535)
{
    m_etiketSolu = 75;
    m_gurunkod = metinKutusu("gurunkod", QStringLiteral("Giriş Kayıt No"), 1395, 270, 1860, 0, true);
    m_gevrno = metinKutusu("gevrno", QStringLiteral("Giriş Evrak No"), 1395, 585, 1860, 0, true);
    m_urunkod = metinKutusu("urunkod", QStringLiteral("Çıkış Kayıt No"), 1395, 900, 1860, 0, true);
    m_evrno = metinKutusu("evrno", QStringLiteral("Çıkış Evrak No"), 1395, 1215, 1860, noUzunlugu);
    m_otomatikNo = dugme("chameleonButton3", QStringLiteral("<< Otomatik Evrak No Ver"), 3285, 1215, 2220, 285);
    m_gyeri = metinKutusu("gyeri", QStringLiteral("Gideceği Yer"), 1395, 1530, 6225, yerUzunlugu);
    m_tr1 = tarihSecici("tr1", QStringLiteral("Çıkış Tarihi"), 1395, 1890);
    m_vnetno = metinKutusu("vnetno", QStringLiteral("U-Net No"), 1395, 2250, 3750, noUzunlugu);
    grupKutusu(1395, 2610, 3750, 315);
    m_ack = aciklamaKutusu(1395, 3015, 6180, 1275);
    m_kaydetDegisiklik = dugme("chameleonButton1", QStringLiteral("Kaydet"), 4815, 4410, 1365, 375);
    m_kaydetYeni = dugme("chameleonButton2", QStringLiteral("Kaydet"), 4815, 4410, 1365, 375);
    auto *iptal = dugme("chameleonButton6", QStringLiteral("İptal"), 6300, 4410, 1170, 375);

    connect(m_otomatikNo, &QPushButton::clicked, this, &DmrGidis::demirbaskodal);
    connect(m_kaydetDegisiklik, &QPushButton::clicked, this, &DmrGidis::degisiklikKaydet);
    connect(m_kaydetYeni, &QPushButton::clicked, this, &DmrGidis::yeniKaydet);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    // Opening.
    grupyukle();
    m_mod = ana->demisbasactur2;
    if (m_mod == QLatin1String("1")) {
        m_kaydetDegisiklik->hide();
        m_kaydetYeni->show();
        // The incoming record's type, place and U-Net number are proposed for its exit.
        m_id = ana->demisbasacturid;
        ListeVeri &l1 = ana->l1()->veri();
        satiraGit(l1, m_id);
        m_grp->setEditText(l1.alan(QStringLiteral("bturu")));
        m_gyeri->setText(l1.alan(QStringLiteral("gyer")));
        m_vnetno->setText(l1.alan(QStringLiteral("vnetno")));
        m_gevrno->setText(l1.alan(QStringLiteral("evrakno")));
        m_gurunkod->setText(l1.alan(QStringLiteral("kayitno")));
        if (const QDate d = gosterimTarihiOku(l1.alan(QStringLiteral("sgtarih"))); d.isValid())
            m_gsgtarih = tarihsirali(d);
        demirbaskodal();
        m_evrno->setFocus();
    } else if (m_mod == QLatin1String("2")) {
        m_kaydetDegisiklik->show();
        m_kaydetYeni->hide();
        m_otomatikNo->hide();
        m_id = ana->demisbasacturid2;
        ListeVeri &l2 = ana->l2()->veri();
        satiraGit(l2, m_id);
        m_grp->setEditText(l2.alan(QStringLiteral("bturu")));
        m_evrno->setText(l2.alan(QStringLiteral("evrakno")));
        m_urunkod->setText(l2.alan(QStringLiteral("kayitno")));
        m_eskievrno->setText(l2.alan(QStringLiteral("evrakno")));
        m_gyeri->setText(l2.alan(QStringLiteral("gyer")));
        if (const QDate d = noktaliTarihOku(l2.alan(QStringLiteral("gtarih"))); d.isValid())
            m_tr1->setDate(d);
        m_vnetno->setText(l2.alan(QStringLiteral("vnetno")));
        m_ack->setPlainText(l2.alan(QStringLiteral("ack")));
        m_gevrno->setText(l2.alan(QStringLiteral("gevrakno")));
        m_gurunkod->setText(l2.alan(QStringLiteral("gkayitno")));
        m_evrno->setFocus();
    }
    ortala(this);
}

void DmrGidis::demirbaskodal()
{
    const QString no = kvz::demirbaskodal(Defter::Giden);
    m_urunkod->setText(no);
    m_evrno->setText(no);
}

void DmrGidis::evraknoal()
{
    m_evrno->setText(m_sayac.oku());
}

void DmrGidis::evraknokaydet()
{
    m_sayac.kaydet(m_evrno->text());
}

GidenEvrakBilgisi DmrGidis::bilgiler() const
{
    GidenEvrakBilgisi b;
    b.gid = m_id;
    b.gkayitno = m_gurunkod->text();
    b.gevrakno = m_gevrno->text();
    b.gsgtarih = m_gsgtarih;
    b.kayitno = m_urunkod->text();
    b.evrakno = m_evrno->text();
    b.gyer = m_gyeri->text();
    b.gtarih = m_tr1->date();
    b.vnetno = m_vnetno->text();
    b.bturu = m_grp->currentText();
    b.ack = m_ack->toPlainText();
    return b;
}

void DmrGidis::yeniKaydet()
{
    const KayitSonucu s = cikisEkle(bilgiler(), m_ana->kullaniciPaneli());
    if (!sonucuBildir(s))
        return;
    m_urunkod->setText(s.kayitno);
    accept();
}

void DmrGidis::degisiklikKaydet()
{
    const GidenEvrakBilgisi b = bilgiler();
    if (!sonucuBildir(cikisGuncelle(m_id, b, m_eskievrno->text(), m_ana->kullaniciPaneli())))
        return;
    satiriYaz(m_ana->l2()->veri(), m_id,
              {{QStringLiteral("bturu"), b.bturu},
               {QStringLiteral("evrakno"), b.evrakno},
               {QStringLiteral("gyer"), b.gyer},
               {QStringLiteral("gtarih"), noktaliTarih(b.gtarih)},
               {QStringLiteral("vnetno"), b.vnetno},
               {QStringLiteral("ack"), b.ack}});
    accept();
}

} // namespace kvz
