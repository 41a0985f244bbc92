/*
 * Checks a login against the sifre table and sets the session's current user on success. Logins,
 * failed logins and logouts are written to the history, and a failure to write that record never
 * blocks the login. The window lists the accounts with their ids as item data and hands the
 * selected one to Giris::dene. After a successful login it runs the main-window hook and closes;
 * closing without a login runs the hook that ends the program. Both hooks are function-local
 * statics, replaceable through the references they return.
 */
#include "giris.h"

#include "etkilesim.h"
#include "gorunum.h"
#include "kullanicilar.h"
#include "oturum.h"
#include "parola.h"

#include <QCloseEvent>
#include <QDebug>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kvz {

namespace {

// Logins and failed logins go into the history; a login stands when the record cannot be
// written (an older server without the procedure, say), and says nothing of it.
void oturumKaydiDene(Oturum::OturumOlayi olay, const QString &ad, qlonglong id)
{
    try {
        Oturum::oturumKaydet(olay, ad, id);
    } catch (const VeritabaniHatasi &h) {
        qWarning().noquote() << "Oturum kaydı yazılamadı:" << h.what();
    }
}

} // namespace

Giris::Sonuc Giris::dene(qlonglong id, const QString &girilen, QString *uyari, const QString &secilenAd)
{
    const Kayitkumesi k =
        Oturum::sec(Oturum::ana(), QStringLiteral("SELECT adi, sifre, yetki FROM sifre WHERE id = ?"), {id});
    // An id with no row, for example an account deleted after the list was filled, counts as a
    // failed login under the name the user picked, since there is no stored name.
    if (k.bos()) {
        oturumKaydiDene(Oturum::OturumOlayi::HataliGiris, secilenAd, id);
        return Sonuc::HesapYok;
    }
    const QString adi = k.metin(0, QStringLiteral("adi"));
    // A NULL password is the empty one; it too is replaced by its hash.
    const QVariant saklanan = k.deger(0, QStringLiteral("sifre"));
    bool yenile = false;
    // dogrula compares the stored text with the typed password and sets yenile when the stored
    // form should be replaced by a hash.
    if (!parola::dogrula(k.metin(0, QStringLiteral("sifre")), girilen, &yenile)) {
        oturumKaydiDene(Oturum::OturumOlayi::HataliGiris, adi, id);
        return Sonuc::HataliSifre;
    }
    // The session globals are set only after the password check passes; a failed attempt leaves
    // any earlier values as they were.
    Oturum::aktifkullanici = adi;
    Oturum::aktifyetki = k.metin(0, QStringLiteral("yetki"));
    Oturum::aktifkullaniciid = id;
    // From here on the server records the user's changes under the user's name.
    Oturum::calisanAyarla(adi);
    oturumKaydiDene(Oturum::OturumOlayi::Acma, adi, id);
    if (yenile) {
        // Replace the clear password by its hash only if nobody changed it meanwhile. The
        // history writes it into the row of this login.
        try {
            // A compare-and-set on the row: if NULL was read, the IS NULL branch matches;
            // otherwise the aynenEsit condition compares the current value with saklanan exactly.
            // If the row changed in between, neither branch matches and no row is updated.
            Oturum::calistir(Oturum::ana(),
                             QStringLiteral("UPDATE sifre SET sifre = ? WHERE id = ? AND (sifre IS NULL AND ? IS NULL OR %1)")
                                 .arg(aynenEsit("sifre")),
                             {Kullanicilar::parolaOzeti(girilen), id, saklanan, saklanan});
        } catch (const VeritabaniHatasi &h) {
            // The login stands and the password stays as it was; the hash is written at
            // a later login.
            if (uyari && !h.kullaniciMetni().isEmpty())
                *uyari = h.kullaniciMetni() + QStringLiteral(" Parola eski biçimiyle saklı kaldı.");
        }
    }
    return Sonuc::Basarili;
}

void Giris::cikisKaydet()
{
    // An empty working user means no login is open or the logout has already run, so a repeated
    // call records nothing.
    if (Oturum::calisanKullanici().isEmpty())
        return;
    try {
        Oturum::oturumKaydet(Oturum::OturumOlayi::Kapatma, Oturum::aktifkullanici, Oturum::aktifkullaniciid);
    } catch (const VeritabaniHatasi &h) {
        qWarning().noquote() << "Oturum kapatma kaydı yazılamadı:" << h.what();
    }
    Oturum::calisanAyarla(QString());
}

std::function<void()> &GirisPenceresi::anaPencereAcici()
{
    // Empty until set; if it stays empty, a successful login only closes the window.
    static std::function<void()> f;
    return f;
}

std::function<void()> &GirisPenceresi::programiBitir()
{
    static std::function<void()> f = [] { QCoreApplication::exit(0); };
    return f;
}

GirisPenceresi::GirisPenceresi(QWidget *ust)
    : QWidget(ust, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("sifgir"));
    setWindowTitle(QStringLiteral("KVZ KALVERA V1.0"));
    sabitBoyut(this, 3816, 3348);
    // The window is not deleted on close, since Baslangic owns it through a unique_ptr.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *bant = new QLabel(this);
    yerlestir(bant, 0, 0, 3810, 510);
    bant->setFrameShape(QFrame::Box);
    bant->setAutoFillBackground(true);
    bant->setStyleSheet(QStringLiteral("background-color: rgb(64, 0, 0); border: 1px solid black;"));

    auto *baslik = new QLabel(QStringLiteral("Kullanıcı Girisi"), this);
    yerlestir(baslik, 1080, 135, 1815, 375);
    baslik->setFont(yaziTipi(QStringLiteral("Arial"), 12, true));
    baslik->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    for (auto [x, y] : {std::pair{48, 48}, std::pair{3372, 96}}) {
        auto *resim = new QLabel(this);
        yerlestir(resim, x, y, 288, 288);
        resim->setPixmap(QIcon(QStringLiteral(":/kvz/anahtar.svg")).pixmap(resim->size()));
        resim->setStyleSheet(QStringLiteral("background: transparent;"));
    }

    auto *listeBaslik = new QLabel(QStringLiteral("Kullanıcı Hesapları"), this);
    yerlestir(listeBaslik, 15, 585, 1935, 255);
    listeBaslik->setFont(yaziTipi(QStringLiteral("MS Sans Serif"), 7.8, true));

    m_l1 = new QListWidget(this);
    m_l1->setObjectName(QStringLiteral("l1"));
    yerlestir(m_l1, 30, 810, 3765, 1560);
    turkceSatirlar(m_l1);

    auto *sifreBaslik = new QLabel(QStringLiteral("Parola:"), this);
    yerlestir(sifreBaslik, 90, 2535, 615, 255);
    sifreBaslik->setFont(yaziTipi(QStringLiteral("MS Sans Serif"), 7.8, true));

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    yerlestir(m_text1, 735, 2460, 2745, 375);
    m_text1->setFont(yaziTipi(QStringLiteral("MS Sans Serif"), 12, true));
    m_text1->setEchoMode(QLineEdit::Password);
    m_text1->setStyleSheet(QStringLiteral("background: white; lineedit-password-character: 42;"));

    m_tamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_tamam->setObjectName(QStringLiteral("chameleonButton7"));
    yerlestir(m_tamam, 2295, 2925, 1410, 375);
    // Not auto-default: Enter in the password box already calls girisDene through returnPressed,
    // and enterDugmeyeBasar presses the button only when it has focus, so one Enter makes one
    // attempt.
    m_tamam->setAutoDefault(false);

    connect(m_tamam, &QPushButton::clicked, this, &GirisPenceresi::girisDene);
    connect(m_text1, &QLineEdit::returnPressed, this, &GirisPenceresi::girisDene);
    connect(m_l1, &QListWidget::itemDoubleClicked, this, &GirisPenceresi::girisDene);
    enterDugmeyeBasar(this);

    yukle();
}

void GirisPenceresi::yukle()
{
    m_l1->clear();
    try {
        for (const KullaniciHesabi &h : Kullanicilar::liste()) {
            auto *oge = new QListWidgetItem(h.adi, m_l1);
            // The account id travels in UserRole, and girisDene reads it back from there; the
            // shown name is used only as the name of a failed attempt on an account that no longer
            // exists.
            oge->setData(Qt::UserRole, h.id);
        }
    } catch (const VeritabaniHatasi &) {
        // A failed query leaves the list empty.
    }
    m_l1->setFocus();
    // The first account is preselected so a password can be entered at once; an empty list leaves
    // nothing selected, and girisDene then warns.
    if (m_l1->count() > 0)
        m_l1->setCurrentRow(0);
}

void GirisPenceresi::girisDene()
{
    QListWidgetItem *secili = m_l1->currentItem();
    if (!secili || !secili->isSelected()) {
        etkilesim().sistemMesaji(QStringLiteral("Kullanıcı Seciniz..."), QStringLiteral("DIKKAT"), Simge::Uyari,
                                 QMessageBox::Ok);
        return;
    }
    Giris::Sonuc s = Giris::Sonuc::HataliSifre;
    QString uyari;
    try {
        s = Giris::dene(secili->data(Qt::UserRole).toLongLong(), m_text1->text(), &uyari, secili->text());
    } catch (const VeritabaniHatasi &h) {
        etkilesim().sistemMesaji(veritabaniHataMetni(h), QStringLiteral("Dikkat"), Simge::Hata, QMessageBox::Ok);
        return;
    }
    if (s != Giris::Sonuc::Basarili) {
        etkilesim().sistemMesaji(QStringLiteral("Hatalı Sifre"), QStringLiteral("Dikkat"), Simge::Hata,
                                 QMessageBox::Ok);
        // The same message is shown, and the typed password cleared, for a wrong password and for
        // a missing account alike.
        m_text1->clear();
        return;
    }
    if (!uyari.isEmpty())
        etkilesim().sistemMesaji(uyari, QStringLiteral("Dikkat"), Simge::Uyari, QMessageBox::Ok);
    // Set before the hook and close(), so closeEvent sees the login and does not end the program.
    m_girisYapildi = true;
    if (anaPencereAcici())
        anaPencereAcici()();
    close();
}

void GirisPenceresi::keyPressEvent(QKeyEvent *e)
{
    // Only the window's own keys: a control with the focus consumes Esc itself.
    if (e->key() == Qt::Key_Escape) {
        QWidget *odak = focusWidget();
        if (!odak || odak == this)
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void GirisPenceresi::closeEvent(QCloseEvent *e)
{
    e->accept();
    // The close is always accepted; without a login it ends the program through the hook, which by
    // default exits the event loop with 0.
    if (!m_girisYapildi && programiBitir())
        programiBitir()();
}

} // namespace kvz
