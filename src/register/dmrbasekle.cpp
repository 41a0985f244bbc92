#include "dmrbasekle.h"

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
// Widths of the register's text columns.
constexpr int noUzunlugu = 50;
constexpr int yerUzunlugu = 500;
} // namespace

DmrBasEkle::DmrBasEkle(AnaPencere *ana)
    : EvrakPenceresi(ana, "dmrbasekle", QStringLiteral("Evrak Kayıt"), QStringLiteral("Evrak Ekle / Değiştir"),
                     QStringLiteral("Evrak Kayıt Bilgileri"), 7620, 5580)
{
    m_etiketSolu = 120;
    m_urunkod = metinKutusu("urunkod", QStringLiteral("Kayıt No"), 1530, 495, 1860, 0, true);
    m_evrno = metinKutusu("evrno", QStringLiteral("Evrak No"), 1530, 810, 1860, noUzunlugu);
    m_otomatikNo = dugme("chameleonButton3", QStringLiteral("<< Otomatik Evrak No Ver"), 3465, 810, 2220, 285);
    m_gyeri = metinKutusu("gyeri", QStringLiteral("Geldiği Yer"), 1530, 1125, 6000, yerUzunlugu);
    m_tr1 = tarihSecici("tr1", QStringLiteral("Geliş Tarihi"), 1530, 1485);
    m_tr2 = tarihSecici("tr2", QStringLiteral("Geçerlilik Tarihi"), 1530, 1845);
    etiket(QStringLiteral("Süre(Ay)"), 3150, 1905, 735);
    m_gecay = metinKutusu("gecay", QString(), 3915, 1890, 465, 10);
    m_gecay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_gecay->setText(QStringLiteral("0"));
    auto *ileri = dugme("chameleonButton4", QStringLiteral("İleri Al"), 4455, 1890, 735, 285);
    m_vnetno = metinKutusu("vnetno", QStringLiteral("U-Net No"), 1530, 2250, 3750, noUzunlugu);
    grupKutusu(1530, 2610, 3750, 315);
    m_ack = aciklamaKutusu(1530, 3015, 6000, 1275);
    m_kaydetDegisiklik = dugme("chameleonButton1", QStringLiteral("Kaydet"), 4680, 4500, 1365, 375);
    m_kaydetYeni = dugme("chameleonButton2", QStringLiteral("Kaydet"), 4680, 4500, 1365, 375);
    auto *iptal = dugme("chameleonButton6", QStringLiteral("İptal"), 6255, 4500, 1170, 375);

    connect(m_otomatikNo, &QPushButton::clicked, this, &DmrBasEkle::demirbaskodal);
    connect(ileri, &QPushButton::clicked, this, &DmrBasEkle::ileriAl);
    connect(m_kaydetDegisiklik, &QPushButton::clicked, this, &DmrBasEkle::degisiklikKaydet);
    connect(m_kaydetYeni, &QPushButton::clicked, this, &DmrBasEkle::yeniKaydet);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    // Opening.
    grupyukle();
    m_mod = ana->demisbasactur;
    if (m_mod == QLatin1String("1")) {
        m_kaydetDegisiklik->hide();
        m_kaydetYeni->show();
        demirbaskodal();
        m_evrno->setFocus();
    } else if (m_mod == QLatin1String("2")) {
        m_kaydetDegisiklik->show();
        m_kaydetYeni->hide();
        m_otomatikNo->hide();
        m_id = ana->demisbasacturid;
        ListeVeri &l1 = ana->l1()->veri();
        satiraGit(l1, m_id);
        m_grp->setEditText(l1.alan(QStringLiteral("bturu")));
        m_evrno->setText(l1.alan(QStringLiteral("evrakno")));
        m_urunkod->setText(l1.alan(QStringLiteral("kayitno")));
        m_eskievrno->setText(l1.alan(QStringLiteral("evrakno")));
        m_gyeri->setText(l1.alan(QStringLiteral("gyer")));
        if (const QDate d = noktaliTarihOku(l1.alan(QStringLiteral("gtarih"))); d.isValid())
            m_tr1->setDate(d);
        if (const QDate d = gosterimTarihiOku(l1.alan(QStringLiteral("sgtarih"))); d.isValid())
            m_tr2->setDate(d);
        m_vnetno->setText(l1.alan(QStringLiteral("vnetno")));
        m_ack->setPlainText(l1.alan(QStringLiteral("ack")));
        m_evrno->setFocus();
    }
    ortala(this);
}

void DmrBasEkle::demirbaskodal()
{
    const QString no = kvz::demirbaskodal(Defter::Gelen);
    m_urunkod->setText(no);
    m_evrno->setText(no);
}

void DmrBasEkle::evraknoal()
{
    m_evrno->setText(m_sayac.oku());
}

void DmrBasEkle::evraknokaydet()
{
    m_sayac.kaydet(m_evrno->text());
}

void DmrBasEkle::ileriAl()
{
    m_tr2->setDate(ileriAlTarihi(QDate::currentDate(), m_gecay->text(), m_tr2->date()));
}

GelenEvrakBilgisi DmrBasEkle::bilgiler() const
{
    GelenEvrakBilgisi b;
    b.kayitno = m_urunkod->text();
    b.evrakno = m_evrno->text();
    b.gyer = m_gyeri->text();
    b.gtarih = m_tr1->date();
    b.sgtarih = m_tr2->date();
    b.vnetno = m_vnetno->text();
    b.bturu = m_grp->currentText();
    b.ack = m_ack->toPlainText();
    return b;
}

void DmrBasEkle::yeniKaydet()
{
    const KayitSonucu s = gelenEvrakEkle(bilgiler(), m_ana->kullaniciPaneli());
    if (!sonucuBildir(s))
        return;
    m_urunkod->setText(s.kayitno);
    m_ana->sgtarihyenikayitbul(s.kayitno);
    accept();
}

void DmrBasEkle::degisiklikKaydet()
{
    const GelenEvrakBilgisi b = bilgiler();
    if (!sonucuBildir(gelenEvrakGuncelle(m_id, b, m_eskievrno->text(), m_ana->kullaniciPaneli())))
        return;
    // The row shows what was stored, the dates in the forms a search puts there.
    satiriYaz(m_ana->l1()->veri(), m_id,
              {{QStringLiteral("bturu"), b.bturu},
               {QStringLiteral("evrakno"), b.evrakno},
               {QStringLiteral("gyer"), b.gyer},
               {QStringLiteral("gtarih"), noktaliTarih(b.gtarih)},
               {QStringLiteral("sgtarih"), tarihgoster(tarihsirali(b.sgtarih))},
               {QStringLiteral("vnetno"), b.vnetno},
               {QStringLiteral("ack"), b.ack}});
    accept();
}

} // namespace kvz
