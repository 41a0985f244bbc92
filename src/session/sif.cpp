/*
 * A modal dialog for the user accounts, holding two group boxes at the same place: the account
 * list (m_f1) and the entry form (m_f2). formaGec and listeyeDon swap them. YonetimPenceresi gives
 * the layout helpers, the wrappers that turn a VeritabaniHatasi into a warning, and a callback
 * that runs once per showing when the dialog closes. SifPenceresi reads the accounts through
 * Kullanicilar and keeps each one's key and rights in the row's item data. While the form is open,
 * m_label4 holds the key being edited (0 for a new account) and m_grad1 holds the name it had.
 */
#include "sif.h"

#include "etkilesim.h"
#include "gorunum.h"
#include "kullanicilar.h"
#include "oturum.h"
#include "yetki.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

namespace kvz {

namespace {

// Item data roles of the account list: the account key and the rights text, written by yukle and
// read back by seciliId.
constexpr int kimlikRolu = Qt::UserRole;
constexpr int yetkiRolu = Qt::UserRole + 1;
// Longest name the account table and the register's user column hold.
constexpr int adUzunlugu = 100;

// A label in the left column of the form at row `y`, with the same height (285) as the boxes
// placed beside it.
QLabel *etiket(QWidget *ust, const QString &metin, int y)
{
    auto *l = new QLabel(metin, ust);
    yerlestir(l, 90, y, 1125, 285);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

const QString secimYok = QStringLiteral(" Kullanıcı Secimi Yapmalisiniz");
const QString adYok = QStringLiteral(" Kullanıcı Adı Giriniz...");

} // namespace

YonetimPenceresi::YonetimPenceresi(QWidget *ust, std::function<void()> kapaninca, const char *ad,
                                   const QString &baslik, int genislik, int yukseklik)
    : QDialog(ust, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::CustomizeWindowHint),
      m_kapaninca(std::move(kapaninca))
{
    setObjectName(QString::fromLatin1(ad));
    setWindowTitle(baslik);
    setWindowIcon(QIcon(QStringLiteral(":/kvz/anahtar.svg")));
    setModal(true);
    sabitBoyut(this, genislik, yukseklik);
    setFont(yaziTipi(QStringLiteral("MS Sans Serif"), 8.25));
    enterDugmeyeBasar(this);
}

// A heading strip at the top, 435 high; cerceve places the group boxes at 450, just below it.
void YonetimPenceresi::bant(const QString &metin, int genislik)
{
    auto *b = new QLabel(metin, this);
    yerlestir(b, 0, 0, genislik, 435);
    b->setFont(yaziTipi(QStringLiteral("Arial"), 12, true));
    b->setAlignment(Qt::AlignCenter);
    b->setStyleSheet(QStringLiteral("background-color: rgb(64, 0, 0); color: white; border: 1px solid black;"));
}

QGroupBox *YonetimPenceresi::cerceve(const char *ad, const QString &baslik, int genislik, int yukseklik)
{
    auto *f = new QGroupBox(baslik, this);
    f->setObjectName(QString::fromLatin1(ad));
    yerlestir(f, 0, 450, genislik, yukseklik);
    QFont kalin = font();
    kalin.setBold(true);
    f->setFont(kalin);
    return f;
}

QPushButton *YonetimPenceresi::dugme(QWidget *ust, const char *ad, const QString &metin, int x, int y, int genislik)
{
    auto *b = new QPushButton(metin, ust);
    b->setObjectName(QString::fromLatin1(ad));
    yerlestir(b, x, y, genislik, 375);
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press it by focus alone.
    b->setAutoDefault(false);
    return b;
}

QTreeWidget *YonetimPenceresi::tekSutunluListe(QWidget *ust, const char *ad, const QString &sutun)
{
    auto *l = new QTreeWidget(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setColumnCount(1);
    l->setHeaderLabels({sutun});
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->header()->setSectionsMovable(false);
    turkceSatirlar(l);
    return l;
}

// cerceve gives each group box a bold font, and its children would inherit it; this gives the
// direct children the dialog's normal font again. It runs only after both boxes and their children
// exist.
void YonetimPenceresi::yazilariDuzelt()
{
    for (QGroupBox *f : {m_f1, m_f2})
        for (QWidget *w : f->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->setFont(font());
}

void YonetimPenceresi::dikkat(const QString &metin)
{
    sistemMesaji(metin, QStringLiteral("Dikkat"), Simge::Uyari);
}

bool YonetimPenceresi::silinsinMi()
{
    return etkilesim().sistemMesaji(QStringLiteral("Kaydi Silmek Istediginize Eminmisiniz ?"),
                                    QCoreApplication::applicationName(), Simge::Soru,
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Only VeritabaniHatasi is caught and shown; any other exception goes on to the caller.
bool YonetimPenceresi::dene(const std::function<void()> &adim)
{
    try {
        adim();
    } catch (const VeritabaniHatasi &h) {
        dikkat(veritabaniHataMetni(h));
        return false;
    }
    return true;
}

// A write whose result is unknown may still have been stored, so the list is read again and, when
// that works, the form is left so that the clerk checks the list before trying again.
bool YonetimPenceresi::yaz(const std::function<void()> &adim)
{
    try {
        adim();
    } catch (const VeritabaniHatasi &h) {
        dikkat(veritabaniHataMetni(h));
        if (h.sonucBilinmiyor() && yukle())
            iptal();
        return false;
    }
    return true;
}

// A list that cannot be read closes the dialog as rejected.
bool YonetimPenceresi::listeAl(const std::function<void()> &adim)
{
    if (dene(adim))
        return true;
    done(QDialog::Rejected);
    return false;
}

// Needs m_kaydet, m_ekle, m_grad and both group boxes to exist already; the constructor calls it
// only after building them.
void YonetimPenceresi::bagla(QPushButton *degistirD, QPushButton *yeniD, QPushButton *silD, QPushButton *tamamD,
                             QPushButton *iptalD)
{
    connect(degistirD, &QPushButton::clicked, this, [this] { degistir(); });
    connect(yeniD, &QPushButton::clicked, this, [this] { yeni(); });
    connect(silD, &QPushButton::clicked, this, [this] { sil(); });
    connect(tamamD, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(m_ekle, &QPushButton::clicked, this, [this] { ekle(); });
    connect(iptalD, &QPushButton::clicked, this, [this] { iptal(); });
    // Enter in the name box saves a change; while a new entry is typed it does nothing.
    connect(m_grad, &QLineEdit::returnPressed, this, [this] {
        if (m_f2->isVisibleTo(this) && m_kaydet->isVisibleTo(m_f2))
            kaydet();
    });
}

// Ekle and Kaydet sit at the same spot, and only the one for the current mode is shown.
void YonetimPenceresi::formaGec(bool yeniKayit)
{
    m_f1->hide();
    m_f2->show();
    m_ekle->setVisible(yeniKayit);
    m_kaydet->setVisible(!yeniKayit);
    m_grad->setFocus();
}

void YonetimPenceresi::listeyeDon()
{
    m_f2->hide();
    m_f1->show();
    m_l1->setFocus();
}

// F3 opens the selected account from the list, and F6 cancels the form; only the box that is on
// show reacts.
void YonetimPenceresi::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F3 && m_f1->isVisibleTo(this)) {
        degistir();
        return;
    }
    if (e->key() == Qt::Key_F6 && m_f2->isVisibleTo(this)) {
        iptal();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A dialog whose list failed to load returns Rejected without being shown, and open shows nothing.
int YonetimPenceresi::exec()
{
    if (m_yuklenemedi)
        return QDialog::Rejected;
    return QDialog::exec();
}

void YonetimPenceresi::open()
{
    if (!m_yuklenemedi)
        QDialog::open();
}

void YonetimPenceresi::showEvent(QShowEvent *e)
{
    // Reset on every showing, so done runs the callback once for each showing. Centering happens
    // only when the program shows the dialog, not when the system does.
    m_kapandi = false;
    QDialog::showEvent(e);
    if (!e->spontaneous())
        ortala(this);
}

// done may be reached more than once for one closing; m_kapandi keeps the callback to a single
// call.
void YonetimPenceresi::done(int sonuc)
{
    QDialog::done(sonuc);
    if (m_kapandi)
        return;
    m_kapandi = true;
    if (m_kapaninca)
        m_kapaninca();
}

SifPenceresi::SifPenceresi(QWidget *ust, std::function<void()> kapaninca)
    : YonetimPenceresi(ust, std::move(kapaninca), "sif", QStringLiteral("Kullanıcı"), 6408, 4860)
{
    bant(QStringLiteral("Kullanıcı Kayıtları"), 6405);

    m_f1 = cerceve("f1", QStringLiteral("Kullanıcı Listesi"), 6405, 4395);
    m_l1 = tekSutunluListe(m_f1, "l1", QStringLiteral("Adı"));
    yerlestir(m_l1, 90, 270, 6180, 3615);
    auto *bDegistir = dugme(m_f1, "chameleonButton2", QStringLiteral("Değiştir"), 90, 3915, 1035);
    auto *bYeni = dugme(m_f1, "chameleonButton1", QStringLiteral("Yeni"), 1215, 3915, 735);
    auto *bSil = dugme(m_f1, "chameleonButton3", QStringLiteral("Sil"), 2025, 3915, 630);
    auto *bTamam = dugme(m_f1, "chameleonButton4", QStringLiteral("Tamam"), 2745, 3915, 1020);

    m_f2 = cerceve("f2", QStringLiteral("Kullanıcı"), 6405, 4395);
    m_f2->hide();
    etiket(m_f2, QStringLiteral("Kullanıcı Adı"), 450);
    m_grad = new QLineEdit(m_f2);
    m_grad->setObjectName(QStringLiteral("grad"));
    m_grad->setMaxLength(adUzunlugu);
    yerlestir(m_grad, 1260, 450, 3390, 285);

    etiket(m_f2, QStringLiteral("Şifre"), 810);
    m_ack = new QLineEdit(m_f2);
    m_ack->setObjectName(QStringLiteral("ack"));
    m_ack->setEchoMode(QLineEdit::Password);
    yerlestir(m_ack, 1260, 810, 3390, 285);

    etiket(m_f2, QStringLiteral("Yetkileri"), 1125);
    m_l2 = tekSutunluListe(m_f2, "l2", QStringLiteral("Yetki"));
    m_l2->setSelectionMode(QAbstractItemView::NoSelection);
    yerlestir(m_l2, 1260, 1125, 3390, 2670);

    m_kaydet = dugme(m_f2, "chameleonButton5", QStringLiteral("Kaydet"), 4095, 3915, 1095);
    m_ekle = dugme(m_f2, "chameleonButton7", QStringLiteral("Ekle"), 4095, 3915, 1095);
    auto *bIptal = dugme(m_f2, "chameleonButton6", QStringLiteral("İptal"), 5355, 3915, 855);
    yazilariDuzelt();

    bagla(bDegistir, bYeni, bSil, bTamam, bIptal);

    // The rights list is filled before the accounts, so that the form starts with every right
    // checked.
    yetkiyukle();
    if (!yukle())
        yuklenemedi();
}

bool SifPenceresi::yukle()
{
    // Cleared first, so after a failed read the list stays empty and false is returned.
    m_l1->clear();
    QVector<KullaniciHesabi> hesaplar;
    if (!listeAl([&] { hesaplar = Kullanicilar::liste(); }))
        return false;
    for (const KullaniciHesabi &h : hesaplar) {
        auto *oge = new QTreeWidgetItem(m_l1, {h.adi});
        oge->setData(0, kimlikRolu, h.id);
        oge->setData(0, yetkiRolu, h.yetki);
    }
    return true;
}

void SifPenceresi::yetkiyukle()
{
    m_l2->clear();
    // Row i-1 holds right i, and yetkiMetni reads the rows back in this same order.
    for (int i = 1; i <= yetkiSayisi; ++i) {
        auto *oge = new QTreeWidgetItem(m_l2, {yetkiAdi(i)});
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(0, Qt::Checked);
    }
}

QString SifPenceresi::yetkiMetni() const
{
    QVector<bool> s;
    for (int i = 0; i < m_l2->topLevelItemCount(); ++i)
        s << (m_l2->topLevelItem(i)->checkState(0) == Qt::Checked);
    return Kullanicilar::yetkiMetni(s);
}

// Returns 0 when nothing is selected, and callers take 0 as no selection. With single selection,
// the first selected item is the only one.
qlonglong SifPenceresi::seciliId(QString *adi, QString *yetki) const
{
    const QList<QTreeWidgetItem *> secili = m_l1->selectedItems();
    if (secili.isEmpty())
        return 0;
    if (adi)
        *adi = secili.first()->text(0);
    if (yetki)
        *yetki = secili.first()->data(0, yetkiRolu).toString();
    return secili.first()->data(0, kimlikRolu).toLongLong();
}

void SifPenceresi::yeni()
{
    if (!yetkiDenetle(KullaniciEkleDegistir))
        return;
    m_grad->clear();
    m_ack->clear();
    m_ack->setPlaceholderText(QString());
    // A key of 0 marks a new account, and kaydet then does nothing; the rights are checked again
    // for every right.
    m_label4 = 0;
    m_grad1.clear();
    yetkiyukle();
    formaGec(true);
}

void SifPenceresi::degistir()
{
    if (!yetkiDenetle(KullaniciEkleDegistir))
        return;
    QString adi, yetki;
    const qlonglong id = seciliId(&adi, &yetki);
    if (id == 0) {
        dikkat(secimYok);
        return;
    }
    m_grad->setText(adi);
    // The name as it was, passed to Kullanicilar::degistir beside the new one.
    m_grad1 = adi;
    // The stored password is never shown: an empty box keeps it.
    m_ack->clear();
    m_ack->setPlaceholderText(QStringLiteral("Değişmeyecekse boş bırakın"));
    m_label4 = id;
    const QVector<bool> secimler = Kullanicilar::yetkiSecimleri(yetki);
    // Rights rows beyond the stored choices keep whatever check state they already had.
    for (int i = 0; i < m_l2->topLevelItemCount() && i < secimler.size(); ++i)
        m_l2->topLevelItem(i)->setCheckState(0, secimler[i] ? Qt::Checked : Qt::Unchecked);
    formaGec(false);
}

void SifPenceresi::sil()
{
    if (!yetkiDenetle(KullaniciSil))
        return;
    const qlonglong id = seciliId();
    if (id == 0) {
        dikkat(secimYok);
        return;
    }
    if (!silinsinMi())
        return;
    // The list is read again only after the delete succeeded; a failed write has already shown its
    // message.
    if (!yaz([&] { Kullanicilar::sil(id); }))
        return;
    yukle();
}

void SifPenceresi::ekle()
{
    if (m_grad->text().isEmpty()) {
        dikkat(adYok);
        return;
    }
    if (!yaz([&] { Kullanicilar::ekle(m_grad->text(), m_ack->text(), yetkiMetni()); }))
        return;
    // The typed password is cleared as soon as the write succeeds, even when reading the list
    // again fails and the dialog closes.
    m_ack->clear();
    if (!yukle())
        return;
    listeyeDon();
}

void SifPenceresi::kaydet()
{
    if (m_grad->text().isEmpty()) {
        dikkat(adYok);
        return;
    }
    // Without a key being edited there is nothing to update, so nothing is shown.
    if (m_label4 == 0)
        return;
    // An empty password box is passed as it is; the placeholder set in degistir tells the clerk
    // that an empty box keeps the stored password.
    if (!yaz([&] { Kullanicilar::degistir(m_label4, m_grad1, m_grad->text(), m_ack->text(), yetkiMetni()); }))
        return;
    m_ack->clear();
    if (!yukle())
        return;
    // The key is dropped only after the list was read again; a failed read has already closed the
    // dialog.
    m_label4 = 0;
    listeyeDon();
}

void SifPenceresi::iptal()
{
    // The password is cleared so that no typed text stays in the hidden form.
    m_ack->clear();
    listeyeDon();
}

} // namespace kvz
