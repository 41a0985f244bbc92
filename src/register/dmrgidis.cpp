/*
 * Builds the outgoing entry dialog on top of EvrakPenceresi and fills it from the incoming list's
 * current row in mode "1" or the outgoing list's current row in mode "2". Both save paths take
 * their values from bilgiler, which gathers the widgets into a GidenEvrakBilgisi, and send them to
 * cikisEkle or cikisGuncelle. Each result goes through sonucuBildir, and the dialog closes with
 * accept only when the record was stored.
 */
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

DmrGidis::DmrGidis(AnaPencere *ana)
    : EvrakPenceresi(ana, {"dmrgidis", QStringLiteral("Evrak Çıkış"), QStringLiteral("Giden Evrak"),
                           QStringLiteral("Evrak Çıkış Bilgileri"), 7665, 5535, Defter::Giden, "evrno2.kvz", 6})
{
    // m_etiketSolu is set here because metinKutusu reads it to place each label, and alanlariKur
    // only sets it later.
    m_etiketSolu = 75;
    m_gurunkod = metinKutusu("gurunkod", QStringLiteral("Giriş Kayıt No"), 1395, 270, 1860, 0, true);
    m_gevrno = metinKutusu("gevrno", QStringLiteral("Giriş Evrak No"), 1395, 585, 1860, 0, true);
    alanlariKur({1395, 75, QStringLiteral("Çıkış Kayıt No"), QStringLiteral("Çıkış Evrak No"),
                 QStringLiteral("Gideceği Yer"), QStringLiteral("Çıkış Tarihi"), 900, 1215, 3285, 1530, 6225, 1890,
                 6180, 4815, 4410, 6300});

    // Opening.
    grupyukle();
    const QString mod = ana->demisbasactur2;
    // For mode "2" kipiKur returns true but the second test fails, so the edit set-up happens in
    // the else branch.
    if (kipiKur(mod) && mod == QLatin1String("1")) {
        // The incoming record's type, place and U-Net number are proposed for its exit.
        m_id = ana->demisbasacturid;
        ListeVeri &l1 = ana->l1()->veri();
        l1.anahtaraGit(m_id);
        m_grp->setEditText(l1.alan(QStringLiteral("bturu")));
        m_gyeri->setText(l1.alan(QStringLiteral("gyer")));
        m_vnetno->setText(l1.alan(QStringLiteral("vnetno")));
        m_gevrno->setText(l1.alan(QStringLiteral("evrakno")));
        m_gurunkod->setText(l1.alan(QStringLiteral("kayitno")));
        // The list shows sgtarih in display form, while the insert takes it in sortable form; an
        // unreadable date leaves m_gsgtarih empty.
        if (const QDate d = gosterimTarihiOku(l1.alan(QStringLiteral("sgtarih"))); d.isValid())
            m_gsgtarih = tarihsirali(d);
        // Proposes the next register number and puts it into both the register-number box and the
        // document-number box.
        demirbaskodal();
    } else if (mod == QLatin1String("2")) {
        m_id = ana->demisbasacturid2;
        ListeVeri &l2 = ana->l2()->veri();
        // satirdanOku also fills m_eskievrno, which degisiklikKaydet passes on so that the
        // duplicate check runs only when the document number changed.
        satirdanOku(l2);
        m_gevrno->setText(l2.alan(QStringLiteral("gevrakno")));
        m_gurunkod->setText(l2.alan(QStringLiteral("gkayitno")));
    }
    m_evrno->setFocus();
    ortala(this);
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
    if (!sonucuBildir(s)) {
        // The outgoing list shows the exits the server holds for the incoming record.
        if (s.sonucBilinmiyor)
            m_ana->cikisKayitlari();
        return;
    }
    // s.kayitno is the number actually stored, which can differ from the proposed one.
    m_urunkod->setText(s.kayitno);
    accept();
}

void DmrGidis::degisiklikKaydet()
{
    const GidenEvrakBilgisi b = bilgiler();
    const KayitSonucu s = cikisGuncelle(m_id, b, m_eskievrno->text(), m_ana->kullaniciPaneli());
    if (!sonucuBildir(s)) {
        if (s.sonucBilinmiyor)
            satiriSunucudanYenile(m_ana->l2()->veri(), m_id);
        return;
    }
    // The list row is updated in place instead of being reloaded; gtarih goes in dotted form, the
    // form the list holds.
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
