/*
 * Builds the incoming entry window on the shared EvrakPenceresi layout, adding a validity date
 * picker, a month count and a button that moves the date forward. The constructor fills the fields
 * by the mode the main window left in demisbasactur: mode "1" goes through demirbaskodal, and mode
 * "2" copies the current row of the incoming list. Both save paths gather the fields through
 * bilgiler. A new record hands its number to sgtarihyenikayitbul, while an edit writes the stored
 * values back into the row, or reloads the row from the server when the outcome is not known.
 */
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

DmrBasEkle::DmrBasEkle(AnaPencere *ana)
    : EvrakPenceresi(ana, {"dmrbasekle", QStringLiteral("Evrak Kayıt"), QStringLiteral("Evrak Ekle / Değiştir"),
                           QStringLiteral("Evrak Kayıt Bilgileri"), 7620, 5580, Defter::Gelen, "evrno.kvz", 0})
{
    alanlariKur({1530, 120, QStringLiteral("Kayıt No"), QStringLiteral("Evrak No"), QStringLiteral("Geldiği Yer"),
                 QStringLiteral("Geliş Tarihi"), 495, 810, 3465, 1125, 6000, 1485, 6000, 4680, 4500, 6255});
    m_tr2 = tarihSecici("tr2", QStringLiteral("Geçerlilik Tarihi"), 1530, 1845);
    etiket(QStringLiteral("Süre(Ay)"), 3150, 1905, 735);
    m_gecay = metinKutusu("gecay", QString(), 3915, 1890, 465, 10);
    m_gecay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The month count starts at 0, so İleri Al pressed before any entry passes "0" to
    // ileriAlTarihi.
    m_gecay->setText(QStringLiteral("0"));
    auto *ileri = dugme("chameleonButton4", QStringLiteral("İleri Al"), 4455, 1890, 735, 285);
    connect(ileri, &QPushButton::clicked, this, &DmrBasEkle::ileriAl);
    // Tab order as the fields stand.
    setTabOrder(m_tr1, m_tr2);
    setTabOrder(m_tr2, m_gecay);
    setTabOrder(m_gecay, ileri);
    setTabOrder(ileri, m_vnetno);

    // Opening.
    grupyukle();
    const QString mod = ana->demisbasactur;
    // The mode "1" branch runs only when kipiKur accepts the mode; the mode "2" branch runs
    // whatever kipiKur gives.
    if (kipiKur(mod) && mod == QLatin1String("1")) {
        demirbaskodal();
    } else if (mod == QLatin1String("2")) {
        m_id = ana->demisbasacturid;
        ListeVeri &l1 = ana->l1()->veri();
        satirdanOku(l1);
        // An empty or unreadable sgtarih leaves the picker's date as it was.
        if (const QDate d = gosterimTarihiOku(l1.alan(QStringLiteral("sgtarih"))); d.isValid())
            m_tr2->setDate(d);
    }
    m_evrno->setFocus();
    ortala(this);
}

void DmrBasEkle::ileriAl()
{
    // ileriAlTarihi gets today, the month text and the current validity date, and its result
    // replaces the picker's date.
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
    if (!sonucuBildir(s)) {
        // The list shows what the server holds under the number the save took.
        if (s.sonucBilinmiyor && !s.kayitno.isEmpty())
            m_ana->sgtarihyenikayitbul(s.kayitno);
        return;
    }
    // On success the number the save took replaces the Kayıt No field before the list is refreshed
    // and the window closes.
    m_urunkod->setText(s.kayitno);
    m_ana->sgtarihyenikayitbul(s.kayitno);
    accept();
}

void DmrBasEkle::degisiklikKaydet()
{
    const GelenEvrakBilgisi b = bilgiler();
    // The old evrak number from m_eskievrno goes with the update, alongside the new values in b.
    const KayitSonucu s = gelenEvrakGuncelle(m_id, b, m_eskievrno->text(), m_ana->kullaniciPaneli());
    if (!sonucuBildir(s)) {
        // When the outcome is unknown the row is reloaded from the server, since the local values
        // may not match what was stored.
        if (s.sonucBilinmiyor)
            satiriSunucudanYenile(m_ana->l1()->veri(), m_id);
        return;
    }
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
