/*
 * Shared base of the entry dialogs. The constructor draws the fixed-size window with a header band
 * and a framed group box. The helper functions place labels, text boxes, date pickers and buttons
 * inside that frame. alanlariKur builds the common fields and wires the buttons to demirbaskodal
 * and the virtual save functions, and kipiKur then shows the save button of the mode. The rest
 * fills the fields from a list row, reports a KayitSonucu to the user and writes saved or reread
 * values back into a list row.
 */
#include "evrakpencere.h"

#include "anapencere.h"
#include "controls/temalikombo.h"
#include "register/liste/listeveri.h"
#include "session/etkilesim.h"
#include "session/gorunum.h"
#include "session/oturum.h"
#include "session/tarih.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kvz {

namespace {
// Background of the locked number boxes.
const QString kilitliRenk = QStringLiteral("QLineEdit { background-color: rgb(255, 224, 192); }");
// Widths of the register's text columns.
constexpr int noUzunlugu = 50;
constexpr int yerUzunlugu = 500;
constexpr int grupUzunlugu = 100;
} // namespace

EvrakPenceresi::EvrakPenceresi(AnaPencere *ana, const Tasarim &t)
    : QDialog(ana,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::CustomizeWindowHint),
      m_ana(ana),
      m_defter(t.defter),
      m_sayac(QString::fromLatin1(t.sayacDosyasi), t.sayacHanesi)
{
    const int genislik = t.genislik, yukseklik = t.yukseklik;
    setObjectName(QString::fromLatin1(t.ad));
    setWindowTitle(t.baslik);
    setModal(true);
    sabitBoyut(this, genislik, yukseklik);
    setFont(yaziTipi(QStringLiteral("MS Sans Serif"), 8.25));

    auto *bant = new QFrame(this);
    bant->setObjectName(QStringLiteral("bant"));
    yerlestir(bant, 0, 0, genislik, 525);
    bant->setStyleSheet(QStringLiteral("QFrame#bant { background-color: rgb(64, 0, 0); border: 1px solid black; }"));
    auto *resim = new QLabel(bant);
    yerlestir(resim, 45, 52, 1440, 420);
    resim->setPixmap(QIcon(QStringLiteral(":/kvz/logo.svg")).pixmap(resim->size()));
    resim->setScaledContents(true);
    resim->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *yazi = new QLabel(t.bantBasligi, bant);
    yerlestir(yazi, 1620, 90, genislik - 1700, 345);
    yazi->setFont(yaziTipi(QStringLiteral("Arial"), 12, true));
    yazi->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_f2 = new QGroupBox(t.cerceveBasligi, this);
    m_f2->setObjectName(QStringLiteral("f2"));
    // The frame starts at 540, just below the 525-high band, and takes the rest of the height.
    yerlestir(m_f2, 0, 540, genislik, yukseklik - 540);
    QFont kalin = font();
    kalin.setBold(true);
    m_f2->setFont(kalin);

    // The document number before an edit: kept out of sight.
    m_eskievrno = new QLabel(this);
    m_eskievrno->setObjectName(QStringLiteral("eskievrno"));
    m_eskievrno->hide();

    new ThemedComboBox(this); // the combo boxes in the style's look
    enterDugmeyeBasar(this);
}

QLabel *EvrakPenceresi::etiket(const QString &metin, int x, int y, int w)
{
    auto *l = new QLabel(metin, m_f2);
    // Labels are 255 high; callers pass the field's y plus 15 for text boxes or plus 37 for date
    // pickers, which lines the label up with its field.
    yerlestir(l, x, y, w, 255);
    QFont kalin = font();
    kalin.setBold(true);
    l->setFont(kalin);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLineEdit *EvrakPenceresi::metinKutusu(const char *ad, const QString &etiketMetni, int x, int y, int w, int uzunluk,
                                       bool kilitli)
{
    // The label runs from m_etiketSolu to 45 units before the box: with m_etiketSolu 75 and x 1395
    // it is 1395 - 75 - 45 = 1275 wide.
    if (!etiketMetni.isEmpty())
        etiket(etiketMetni, m_etiketSolu, y + 15, x - m_etiketSolu - 45);
    auto *t = new QLineEdit(m_f2);
    t->setObjectName(QString::fromLatin1(ad));
    yerlestir(t, x, y, w, 285);
    t->setFont(font());
    // A length of 0 leaves QLineEdit's default maximum length in place.
    if (uzunluk > 0)
        t->setMaxLength(uzunluk);
    // Locked boxes cannot be typed into or tabbed to, so only code such as setText fills them.
    if (kilitli) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setStyleSheet(kilitliRenk);
    }
    return t;
}

QDateEdit *EvrakPenceresi::tarihSecici(const char *ad, const QString &etiketMetni, int x, int y)
{
    etiket(etiketMetni, m_etiketSolu, y + 37, x - m_etiketSolu - 45);
    QDateEdit *d = tarihKutusu(m_f2);
    d->setObjectName(QString::fromLatin1(ad));
    // Date pickers keep a fixed width of 1545 in every layout.
    yerlestir(d, x, y, 1545, 330);
    d->setFont(font());
    return d;
}

void EvrakPenceresi::alanlariKur(const Yerlesim &y)
{
    m_etiketSolu = y.etiketSolu;
    // The register-number box is always locked; demirbaskodal or a list row fills it.
    m_urunkod = metinKutusu("urunkod", y.noEtiketi, y.x, y.noY, 1860, 0, true);
    m_evrno = metinKutusu("evrno", y.evrakNoEtiketi, y.x, y.evrakNoY, 1860, noUzunlugu);
    m_otomatikNo = dugme("chameleonButton3", QStringLiteral("<< Otomatik Evrak No Ver"), y.otomatikX, y.evrakNoY, 2220, 285);
    m_gyeri = metinKutusu("gyeri", y.yerEtiketi, y.x, y.yerY, y.yerGenislik, yerUzunlugu);
    m_tr1 = tarihSecici("tr1", y.tarihEtiketi, y.x, y.tarihY);
    // U-Net No, Belge Türü and Açıklama sit at the same rows (2250, 2610, 3015) in every window;
    // only the other rows come from the layout.
    m_vnetno = metinKutusu("vnetno", QStringLiteral("U-Net No"), y.x, 2250, 3750, noUzunlugu);

    etiket(QStringLiteral("Belge Türü"), m_etiketSolu, 2640, y.x - m_etiketSolu - 45);
    m_grp = new QComboBox(m_f2);
    m_grp->setObjectName(QStringLiteral("grp"));
    yerlestir(m_grp, y.x, 2610, 3750, 315);
    m_grp->setFont(font());
    m_grp->setEditable(true);
    // NoInsert keeps typed types out of the item list; bilgiler reads the typed text through
    // currentText, which returns the edit text of an editable combo.
    m_grp->setInsertPolicy(QComboBox::NoInsert);
    m_grp->lineEdit()->setMaxLength(grupUzunlugu);
    yazilanMetinKalir(m_grp);
    turkceSatirlar(m_grp);

    etiket(QStringLiteral("Açıklama"), m_etiketSolu, 3030, y.x - m_etiketSolu - 45);
    m_ack = new QPlainTextEdit(m_f2);
    m_ack->setObjectName(QStringLiteral("ack"));
    yerlestir(m_ack, y.x, 3015, y.aciklamaGenislik, 1275);
    m_ack->setFont(font());
    m_ack->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of being typed into the note.
    m_ack->setTabChangesFocus(true);

    // Both save buttons share one place, and kipiKur shows only one of them.
    m_kaydetDegisiklik = dugme("chameleonButton1", QStringLiteral("Kaydet"), y.kaydetX, y.kaydetY, 1365, 375);
    m_kaydetYeni = dugme("chameleonButton2", QStringLiteral("Kaydet"), y.kaydetX, y.kaydetY, 1365, 375);
    auto *iptal = dugme("chameleonButton6", QStringLiteral("İptal"), y.iptalX, y.kaydetY, 1170, 375);

    connect(m_otomatikNo, &QPushButton::clicked, this, &EvrakPenceresi::demirbaskodal);
    // The lambdas call the virtual functions, so each click reaches the subclass's override.
    connect(m_kaydetDegisiklik, &QPushButton::clicked, this, [this] { degisiklikKaydet(); });
    connect(m_kaydetYeni, &QPushButton::clicked, this, [this] { yeniKaydet(); });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
}

bool EvrakPenceresi::kipiKur(const QString &mod)
{
    // Any mode other than "1" or "2" returns false and leaves both save buttons as they were.
    const bool yeni = mod == QLatin1String("1");
    if (!yeni && mod != QLatin1String("2"))
        return false;
    m_kaydetDegisiklik->setVisible(!yeni);
    m_kaydetYeni->setVisible(yeni);
    // The automatic-number button is hidden in edit mode, since an edit leaves the stored register
    // number unchanged.
    if (!yeni)
        m_otomatikNo->hide();
    return true;
}

void EvrakPenceresi::demirbaskodal()
{
    QString no;
    try {
        // The kvz:: qualification calls the free function and not this member of the same name.
        no = kvz::demirbaskodal(m_defter);
    } catch (const VeritabaniHatasi &) {
        // No number is proposed; a save still takes the next free one.
        mesajver(giris::kayitNoAlinamadi, 2, 3, 1);
    }
    // When fetching fails, no stays empty and both boxes are cleared.
    m_urunkod->setText(no);
    m_evrno->setText(no);
}

void EvrakPenceresi::evraknoal()
{
    // Fills the document number from the counter file; evraknokaydet advances the counter only
    // while the box still shows that value.
    m_evrno->setText(m_sayac.oku());
}

void EvrakPenceresi::evraknokaydet()
{
    m_sayac.kaydet(m_evrno->text());
}

QPushButton *EvrakPenceresi::dugme(const char *ad, const QString &metin, int x, int y, int w, int h)
{
    auto *b = new QPushButton(metin, m_f2);
    b->setObjectName(QString::fromLatin1(ad));
    yerlestir(b, x, y, w, h);
    b->setFont(font());
    b->setAutoDefault(false);
    return b;
}

void EvrakPenceresi::grupyukle()
{
    // The box is emptied first so that a reload does not add the entries twice.
    m_grp->clear();
    m_grp->setEditText(QString());
    try {
        const Kayitkumesi k = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT grup FROM grup ORDER BY id"));
        for (int i = 0; i < k.satirSayisi(); ++i)
            m_grp->addItem(k.metin(i, QStringLiteral("grup")));
    } catch (const VeritabaniHatasi &) {
        // The box keeps what it has.
    }
    // No type is preselected; a save without a typed or picked one is refused with belgeTuruYok.
    m_grp->setCurrentIndex(-1);
    m_grp->setEditText(QString());
}

bool EvrakPenceresi::sonucuBildir(const KayitSonucu &s)
{
    // Returns true only for a stored record; a changed register number is reported, but the record
    // still counts as stored.
    switch (s.durum) {
    case KayitSonucu::Reddedildi:
        mesajver(s.mesaj, 2, 2, 1);
        return false;
    case KayitSonucu::Basarisiz:
        sistemMesaji(s.mesaj, QStringLiteral("Dikkat"), Simge::Hata);
        return false;
    case KayitSonucu::Kaydedildi:
        if (s.kayitnoDegisti)
            mesajver(giris::kayitNoDegistiMetni(s.kayitno), 2, 2, 1);
        return true;
    }
    return false;
}

void EvrakPenceresi::satirdanOku(ListeVeri &liste)
{
    // anahtaraGit makes the row with key m_id current so that alan reads that row; m_id must be
    // set before this call.
    liste.anahtaraGit(m_id);
    m_grp->setEditText(liste.alan(QStringLiteral("bturu")));
    m_evrno->setText(liste.alan(QStringLiteral("evrakno")));
    m_urunkod->setText(liste.alan(QStringLiteral("kayitno")));
    // The document number is also kept in the hidden label as the value before the edit.
    m_eskievrno->setText(liste.alan(QStringLiteral("evrakno")));
    m_gyeri->setText(liste.alan(QStringLiteral("gyer")));
    // An unreadable date leaves the picker's date as it was.
    if (const QDate d = noktaliTarihOku(liste.alan(QStringLiteral("gtarih"))); d.isValid())
        m_tr1->setDate(d);
    m_vnetno->setText(liste.alan(QStringLiteral("vnetno")));
    m_ack->setPlainText(liste.alan(QStringLiteral("ack")));
}

void EvrakPenceresi::satiriSunucudanYenile(ListeVeri &liste, const QString &id)
{
    // The query depends on the register, because only gevrak holds sgtarih.
    const bool gelen = m_defter == Defter::Gelen;
    Kayitkumesi k;
    try {
        k = Oturum::sec(Oturum::ana(),
                        gelen ? QStringLiteral("SELECT bturu, evrakno, gyer, gtarih, sgtarih, vnetno, ack FROM gevrak WHERE id = ?")
                              : QStringLiteral("SELECT bturu, evrakno, gyer, gtarih, vnetno, ack FROM gevrak2 WHERE id = ?"),
                        {id});
    } catch (const VeritabaniHatasi &) {
        // A failed read leaves the row as it is.
        return;
    }
    // If the record is not found, the row stays unchanged.
    if (k.bos())
        return;
    QList<std::pair<QString, QString>> alanlar;
    for (const char *ad : {"bturu", "evrakno", "gyer", "gtarih", "vnetno", "ack"})
        alanlar.append({QString::fromLatin1(ad), k.metin(0, QString::fromLatin1(ad))});
    // sgtarih is stored in sortable form, and tarihgoster turns it into the form the list shows.
    if (gelen)
        alanlar.append({QStringLiteral("sgtarih"), tarihgoster(k.metin(0, QStringLiteral("sgtarih")))});
    satiriYaz(liste, id, alanlar);
}

void EvrakPenceresi::satiriYaz(ListeVeri &liste, const QString &id, const QList<std::pair<QString, QString>> &alanlar)
{
    // Nothing is written when the id is no longer in the list.
    if (!liste.anahtaraGit(id))
        return;
    liste.goruntuyuKapat();
    // All fields are written within one duzenle and kaydet pair.
    liste.duzenle();
    for (const auto &[ad, deger] : alanlar)
        liste.alanYaz(ad, deger);
    liste.kaydet();
    liste.goruntuyuAc();
}

} // namespace kvz
