#include "taramapenceresi.h"

#include "archive/arsivhatasi.h"
#include "archive/arsivislemleri.h"
#include "archive/belgedeara.h"
#include "archive/calismaklasoru.h"
#include "archive/isgostergesi.h"
#include "archive/picview.h"
#include "archive/yazdirform.h"
#include "register/liste/listeizgara.h"
#include "session/etkilesim.h"
#include "session/gorunum.h"
#include "session/oturum.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace kvz {

namespace {

// The tab pages start below the tab bar: designed tops are from the control's top.
constexpr int sekmeBasligi = 315;
// The find bar stands between the buttons and the viewer of the archive tab (twips).
constexpr int araCubuguUstu = 720 - sekmeBasligi + 15, araCubuguBoyu = 480;

// A picture of the icon theme, or one of the program's own (":/kvz/...") where the
// theme has none.
QIcon simgeBul(const char *ad)
{
    const QString a = QString::fromLatin1(ad);
    return a.startsWith(u':') ? QIcon(a) : QIcon::fromTheme(a);
}

// The folder of the last PDF export of this run.
QString sonPdfKlasoru;

// Where the save dialog of "Pdf kaydet" opens: the folder of the last export, else the
// user's documents folder, else the home folder.
QString pdfKlasoru()
{
    if (!sonPdfKlasoru.isEmpty() && QFileInfo(sonPdfKlasoru).isDir())
        return sonPdfKlasoru;
    const QString belgeler = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !belgeler.isEmpty() && QFileInfo(belgeler).isDir() ? belgeler : QDir::homePath();
}

} // namespace

TaramaPenceresi::TaramaPenceresi(const ArsivSahibi &sahip, QWidget *ust)
    : QDialog(ust, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      m_sahip(sahip)
{
    setObjectName(QStringLiteral("tarama"));
    setWindowTitle(QStringLiteral("Digital Arşiv"));
    resize(tw(13548), tw(8508));

    m_baslik = new QWidget(this);
    m_baslik->setObjectName(QStringLiteral("baslik"));
    m_baslik->setAutoFillBackground(true);
    m_baslik->setStyleSheet(QStringLiteral("#baslik { background-color: rgb(64, 0, 0); }"));
    yerlestir(m_baslik, 0, 0, 13318, 510);
    auto *resim = new QLabel(m_baslik);
    yerlestir(resim, 90, 45, 420, 420);
    resim->setPixmap(QIcon(QStringLiteral(":/kvz/simge.svg")).pixmap(resim->size()));
    m_baslik1 = new QLabel(QStringLiteral("Digital Arşiv"), m_baslik);
    m_baslik1->setObjectName(QStringLiteral("baslik1"));
    m_baslik1->setFont(yaziTipi(QStringLiteral("Arial"), 12, true));
    m_baslik1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_baslik1->setAlignment(Qt::AlignCenter);
    yerlestir(m_baslik1, 5000, 60, 3500, 390);

    m_xt1 = new QTabWidget(this);
    m_xt1->setObjectName(QStringLiteral("xt1"));
    yerlestir(m_xt1, 0, 540, 13498, 7508);

    // Tab 0: the archive.
    auto *arsiv = new QWidget;
    m_l1 = new ListeIzgara(arsiv);
    m_l1->setObjectName(QStringLiteral("l1"));
    m_l1->tanimla({{QStringLiteral("id"), 20}, {QStringLiteral("did"), 1}, {QStringLiteral("yer"), 1},
                   {QStringLiteral("tip"), 1}, {QStringLiteral("ack"), 500}, {QStringLiteral("tar"), 15},
                   {QStringLiteral("IMG"), 0}},
                  {},
                  {{QStringLiteral("ack"), QStringLiteral("Açıklama"), -1, tw(2330), true},
                   {QStringLiteral("tar"), QStringLiteral("Tarih"), -1, tw(1150), true},
                   {QStringLiteral("IMG"), QStringLiteral("IMG"), -1, tw(400), false}});
    yerlestir(m_l1, 45, 360 - sekmeBasligi, 3750, 6540);
    m_picview1 = new picview(arsiv);
    m_picview1->setObjectName(QStringLiteral("picview1"));
    yerlestir(m_picview1, 3870, 720 - sekmeBasligi, 8700, 5955);
    m_komutlar << simgeDugmesi(arsiv, "pdf", QStringLiteral("Pdf kaydet"), "document-save-as", 3870, 350)
               << simgeDugmesi(arsiv, "yazdir", QStringLiteral("Yazdır"), "document-print", 4455, 350)
               << simgeDugmesi(arsiv, "buyut", QStringLiteral("Büyüt"), ":/kvz/buyut.svg", 5040, 350)
               << simgeDugmesi(arsiv, "ortala", QStringLiteral("Ortala"), ":/kvz/ortala.svg", 5625, 350)
               << simgeDugmesi(arsiv, "kucult", QStringLiteral("Küçült"), ":/kvz/kucult.svg", 6210, 350)
               << simgeDugmesi(arsiv, "sil", QStringLiteral("Belgeyi Sil"), "edit-delete", 6795, 350);
    auto *araDugmesi = simgeDugmesi(arsiv, "belgedeara", belgedeAraBasligi + QStringLiteral(" (Ctrl+F)"), "edit-find",
                                    7380, 350);
    m_isGostergesi = new IsGostergesi(arsiv);
    yerlestir(m_isGostergesi, 8100, 350 - sekmeBasligi, 4200, 375);
    m_belgedeAra = new BelgedeAra(
        m_picview1,
        [this](ArsivIsi::Is is, const QString &bicim, std::function<void(const QVariant &)> sonra) {
            if (mesgul())
                return false;
            isBaslat(std::move(is), bicim, std::move(sonra), nullptr, belgeMetniOkunamadiMetni);
            return true;
        },
        arsiv);
    m_xt1->addTab(arsiv, QStringLiteral("   Arşiv   "));

    // Tab 1: scanning.
    auto *yeni = new QWidget;
    // Wider than designed: the captions stand on one line.
    m_komutlar << taramaDugmesi(yeni, "yenitarama", QStringLiteral("Yeni Tarama"), 90)
               << taramaDugmesi(yeni, "kaydet", QStringLiteral("Kaydet"), 1995)
               << taramaDugmesi(yeni, "aynisayfa", QStringLiteral("Aynı Sayfayı Yeniden Tara"), 3900)
               << taramaDugmesi(yeni, "sayfaekle", QStringLiteral("Sayfa Ekle"), 6445)
               << taramaDugmesi(yeni, "tarayicisec", QStringLiteral("Tarayıcı Seç"), 8350);
    m_ilerleme = new YaziliCubuk(yeni);
    m_ilerleme->setObjectName(QStringLiteral("ilerleme"));
    m_ilerleme->setFormat(QStringLiteral("Taranıyor... %p%"));
    yerlestir(m_ilerleme, 10400, 360 - sekmeBasligi + 60, 2700, 330);
    m_ilerleme->hide();
    m_iptal = new QPushButton(QStringLiteral("İptal"), yeni);
    m_iptal->setObjectName(QStringLiteral("iptal"));
    yerlestir(m_iptal, 13200, 360 - sekmeBasligi, 1200, 450);
    m_iptal->hide();
    m_picview2 = new picview(yeni);
    m_picview2->setObjectName(QStringLiteral("picview2"));
    yerlestir(m_picview2, 0, 855 - sekmeBasligi, 12975, 5820);
    m_xt1->addTab(yeni, QStringLiteral("    Yeni Belge Tarama    "));

    const std::function<void()> isler[] = {[this] { pdfKaydet(); }, [this] { yazdir(); },  [this] { buyut(); },
                                           [this] { ortala(); },    [this] { kucult(); },  [this] { belgeSil(); },
                                           [this] { yeniTarama(); }, [this] { kaydet(); }, [this] { ayniSayfa(); },
                                           [this] { sayfaEkle(); }, [this] { tarayiciSec(); }};
    for (int i = 0; i < m_komutlar.size(); ++i)
        connect(static_cast<QAbstractButton *>(m_komutlar[i]), &QAbstractButton::clicked, this, isler[i]);
    connect(m_l1, &ListeIzgara::fareBasildi, this, [this] { belgeAc(); });
    connect(araDugmesi, &QToolButton::clicked, this, &TaramaPenceresi::belgedeAraAc);
    connect(m_belgedeAra, &BelgedeAra::gorunurlukDegisti, this, &TaramaPenceresi::sayfaAlaniniYerlestir);
    // Ctrl+F, and F3 / Shift+F3 from match to match, wherever the focus is in the window.
    auto *bul = new QAction(belgedeAraBasligi, this);
    bul->setShortcut(QKeySequence::Find);
    connect(bul, &QAction::triggered, this, &TaramaPenceresi::belgedeAraAc);
    auto *sonraki = new QAction(QStringLiteral("Sonraki Eşleşme"), this);
    sonraki->setShortcuts(QKeySequence::FindNext);
    connect(sonraki, &QAction::triggered, this, [this] {
        if (!mesgul() && m_xt1->currentIndex() == 0) {
            m_belgedeAra->ac();
            m_belgedeAra->sonraki();
        }
    });
    auto *onceki = new QAction(QStringLiteral("Önceki Eşleşme"), this);
    onceki->setShortcuts(QKeySequence::FindPrevious);
    connect(onceki, &QAction::triggered, this, [this] {
        if (!mesgul() && m_xt1->currentIndex() == 0) {
            m_belgedeAra->ac();
            m_belgedeAra->onceki();
        }
    });
    addActions({bul, sonraki, onceki});
    // Enter presses the focused button, as in the program's other windows.
    enterDugmeyeBasar(this);
    m_kilit = std::make_unique<KomutKilidi>(
        this, QList<QWidget *>(m_komutlar) << araDugmesi << m_l1 << m_belgedeAra->komutlar());

    m_tarayici = new BelgeTarayici(this);
    connect(m_tarayici, &BelgeTarayici::ilerleme, this, [this](int y) {
        m_ilerleme->setRange(0, y < 0 ? 0 : 100); // unknown length: a busy bar
        if (y >= 0)
            m_ilerleme->setValue(y);
    });
    connect(m_tarayici, &BelgeTarayici::bitti, this, [this](int, const QString &mesaj) {
        m_ilerleme->hide();
        m_iptal->hide();
        mesgulOl(false);
        auto sonra = std::move(m_taramaSonrasi);
        auto basarisiz = std::move(m_taramaBasarisiz);
        m_taramaSonrasi = m_taramaBasarisiz = nullptr;
        if (!mesaj.isEmpty()) {
            if (basarisiz)
                basarisiz();
            // The clerk's own cancel needs no message.
            if (mesaj != taramaIptalMetni)
                etkilesim().sistemMesaji(mesaj, QString(), Simge::Bilgi, QMessageBox::Ok);
            return;
        }
        if (sonra)
            sonra();
        m_picview2->resimyukle(taramaKlasoru());
    });
    connect(m_iptal, &QPushButton::clicked, m_tarayici, &BelgeTarayici::iptal);

    // The wheel goes to the viewer that has the focus.
    auto tekerlek = [this](picview *v, const QString &ad) {
        connect(v, &picview::odakGeldi, this, [this, ad] {
            tekerlekkaydet(this, ad);
            tekerlekaktif = true;
        });
        connect(v, &picview::odakGitti, this, [] { tekerlekaktif = false; });
    };
    tekerlek(m_picview1, QStringLiteral("picview1"));
    tekerlek(m_picview2, QStringLiteral("picview2"));

    // Pages already waiting in the scan folder for this record are kept: numbering goes
    // on after them. Pages scanned for another record are neither shown nor saved here
    // until the clerk decides what becomes of them (taramaKlasoruBizim).
    try {
        const qint64 enBuyuk = enBuyukSayfa(taramaKlasoru());
        const QString sahibi = taramaSahibi();
        if (enBuyuk >= 0 && sahibi != sahipAnahtari(m_sahip)) {
            m_yabanciSayfalar = true;
            m_sahipsiz = m_sahipsizSorulacak = sahibi.isEmpty();
        } else {
            bekleyenSayfalariGoster(enBuyuk);
        }
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
    }
    // Pages of no known record: the question comes when the clerk turns to scanning.
    connect(m_xt1, &QTabWidget::currentChanged, this, [this](int sekme) {
        if (sekme == 1)
            sahipsizSayfalariSor();
    });
    belgeyukle();
}


TaramaPenceresi::~TaramaPenceresi()
{
    tekerlekaktif = false;
    // A job still running stops at its next safe point; its end is no more reported.
    if (m_is) {
        m_is->iptal();
        m_is->bekle();
    }
    if (m_tarayici->calisiyor()) {
        m_tarayici->iptal();
        m_tarayici->bekle();
    }
    tarayiciyiBirak();
}

QToolButton *TaramaPenceresi::simgeDugmesi(QWidget *ust, const char *ad, const QString &ipucu, const char *simge, int x, int y)
{
    auto *b = new QToolButton(ust);
    b->setObjectName(QString::fromLatin1(ad));
    b->setToolTip(ipucu);
    b->setIcon(simgeBul(simge));
    b->setIconSize(QSize(tw(300), tw(300)));
    b->setAutoRaise(false);
    yerlestir(b, x, y - sekmeBasligi, 555, 375);
    return b;
}

QPushButton *TaramaPenceresi::taramaDugmesi(QWidget *ust, const char *ad, const QString &metin, int x)
{
    auto *b = new QPushButton(metin, ust);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    yerlestir(b, x, 360 - sekmeBasligi, metin.size() > 15 ? 2500 : 1860, 450);
    return b;
}

void TaramaPenceresi::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The size rules of the window, in twips.
    const int W = e->size().width() * 15, H = e->size().height() * 15;
    yerlestir(m_baslik, 0, 0, std::max(0, W), 510);
    yerlestir(m_baslik1, W / 2 - 3500 / 2, 60, 3500, 390);
    const int xw = std::max(3000, W - 50), xh = std::max(2000, H - 600);
    yerlestir(m_xt1, 0, 540, xw, xh);
    yerlestir(m_l1, 45, 45, 3750, xh - 500);
    sayfaAlaniniYerlestir();
    yerlestir(m_picview2, 0, 855 - sekmeBasligi, xw - 200, xh - 1000);
}

void TaramaPenceresi::sayfaAlaniniYerlestir()
{
    const int xw = std::max(3000, width() * 15 - 50), xh = std::max(2000, height() * 15 - 600);
    const int en = std::max(600, xw - 3750 - 300), boy = xh - 800;
    if (m_belgedeAra->isHidden()) {
        yerlestir(m_picview1, 3870, 720 - sekmeBasligi, en, boy);
        return;
    }
    // The bar takes its height from the top of the viewer.
    yerlestir(m_belgedeAra, 3870, araCubuguUstu, en, araCubuguBoyu);
    const int ust = araCubuguUstu + araCubuguBoyu + 30;
    yerlestir(m_picview1, 3870, ust, en, std::max(600, boy - (ust - (720 - sekmeBasligi))));
}

void TaramaPenceresi::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The search the window was opened for, once it shows.
    if (m_arsivMetniAcilacak)
        QTimer::singleShot(0, this, &TaramaPenceresi::arsivMetnindenAc);
}

void TaramaPenceresi::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !m_belgedeAra->isHidden()) {
        m_belgedeAra->kapat();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TaramaPenceresi::reject()
{
    if (m_is) {
        // The job is asked to stop; the window closes once it has ended.
        m_kapanacak = true;
        m_is->iptal();
        return;
    }
    kapan();
}

void TaramaPenceresi::kapan()
{
    if (m_tarayici->calisiyor()) {
        m_tarayici->iptal();
        m_tarayici->bekle();
    }
    QDialog::reject();
    // The scanner is free for other programs once the window is closed.
    tarayiciyiBirak();
}

bool TaramaPenceresi::kapanacaksaKapan()
{
    if (!m_kapanacak)
        return false;
    m_kapanacak = false;
    kapan();
    return true;
}

void TaramaPenceresi::mesgulOl(bool mesgul)
{
    if (mesgul) {
        m_kilit->kilitle();
        setCursor(Qt::BusyCursor);
    } else {
        m_kilit->ac();
        unsetCursor();
    }
}

void TaramaPenceresi::isBaslat(ArsivIsi::Is is, const QString &bicim, std::function<void(const QVariant &)> sonra,
                               std::function<void()> olmazsa, const QString &vtBasligi)
{
    auto *i = new ArsivIsi(this);
    m_is = i;
    mesgulOl(true);
    if (!bicim.isEmpty())
        m_isGostergesi->izle(i, bicim, true);
    // The commands come back first: a message that follows is shown over a window at rest.
    auto serbest = [this] {
        m_is = nullptr;
        mesgulOl(false);
    };
    connect(i, &ArsivIsi::tamamlandi, this, [this, serbest, sonra](const QVariant &sonuc) {
        serbest();
        if (!kapanacaksaKapan() && sonra)
            sonra(sonuc);
    });
    connect(i, &ArsivIsi::basarisiz, this, [this, serbest, olmazsa, vtBasligi](const std::exception_ptr &hata) {
        serbest();
        if (olmazsa)
            olmazsa();
        if (!kapanacaksaKapan())
            mesajver(hataMesaji(hata, vtBasligi), 2, 3, 1);
    });
    connect(i, &ArsivIsi::iptalEdildi, this, [this, serbest, olmazsa] {
        serbest();
        if (olmazsa)
            olmazsa();
        kapanacaksaKapan();
    });
    connect(i, &ArsivIsi::bitti, this, [this, i] {
        i->deleteLater();
        emit isBitti();
    });
    i->baslat(std::move(is));
}

void TaramaPenceresi::belgeyukle()
{
    gridtemizle(m_l1);
    ListeVeri &v = m_l1->veri();
    v.goruntuyuKapat();
    try {
        for (const ArsivSatiri &s : arsivtablosu::listele(m_sahip)) {
            v.ekle();
            v.alanYaz(QStringLiteral("id"), QString::number(s.id));
            v.alanYaz(QStringLiteral("did"), s.did);
            v.alanYaz(QStringLiteral("yer"), s.yer);
            v.alanYaz(QStringLiteral("tip"), s.tip);
            v.alanYaz(QStringLiteral("ack"), s.ack);
            v.alanYaz(QStringLiteral("tar"), s.tarih);
            v.kaydet();
        }
    } catch (const VeritabaniHatasi &) {
        // The list stays as far as it was filled.
    }
    v.goruntuyuAc();
    v.ilk();
    m_l1->setFocus();
    gorunenBelgeyiIsaretle();
}

void TaramaPenceresi::gorunenBelgeyiIsaretle()
{
    // "Belgeyi Sil" acts on the document on view: the highlight must not name another.
    ListeVeri &v = m_l1->veri();
    if (m_acikBelge > 0 && v.anahtaraGit(QString::number(m_acikBelge))) {
        const QModelIndex satir = v.index(v.gecerliSatir(), std::max(0, v.alanNo(QStringLiteral("ack"))));
        m_l1->selectionModel()->setCurrentIndex(satir, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_l1->scrollTo(satir);
    } else {
        m_l1->selectionModel()->clear();
    }
}

void TaramaPenceresi::kvzWheelScroll(int pos, const QString &kontroladi)
{
    if (kontroladi == u"picview1")
        m_picview1->scrollfunction(pos);
    else if (kontroladi == u"picview2")
        m_picview2->scrollfunction(pos);
}

void TaramaPenceresi::belgeAc()
{
    if (mesgul() || m_l1->veri().gecerliSatir() < 0)
        return;
    const qlonglong id = m_l1->veri().alan(QStringLiteral("id")).toLongLong();
    if (id > 0)
        belgeyiAc(id);
}

void TaramaPenceresi::belgeyiAc(qlonglong id, int sayfa)
{
    QString ddata;
    ArsivIsi::Is is;
    const bool metinle = m_belgedeAra->aramaVar();
    try {
        ddata = ddataKlasoru();
        is = arsivislem::belgeAc(id);
        if (metinle)
            is = metniyleAc(std::move(is), id, m_belgedeAra->aramaIfadesi());
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
        return;
    }
    // The opening empties ddata first: the pages on view go with their files, and no
    // document is on view until this one has opened.
    m_picview1->unloadresim();
    m_picview1->setSayfasay(0);
    m_acikBelge = 0;
    m_belgeacik = false;
    m_belgedeAra->belgeKapandi();
    isBaslat(
        std::move(is), QStringLiteral("Belge Açılıyor... %p%"),
        [this, id, ddata, metinle, sayfa](const QVariant &sonuc) {
            m_acikBelge = id;
            gorunenBelgeyiIsaretle();
            m_picview1->resimyukle(ddata);
            m_belgeacik = true;
            m_belgedeAra->belgeAcildi(id, metinle ? std::optional(qvariant_cast<BelgeMetni>(sonuc)) : std::nullopt,
                                      sayfa);
        },
        [this] { gorunenBelgeyiIsaretle(); }, QStringLiteral("Belge Açılamadı..."));
}

void TaramaPenceresi::arsivMetniAyarla(const QString &metin)
{
    m_arsivMetni = metin;
    m_arsivMetniAcilacak = !metin.trimmed().isEmpty();
    if (m_arsivMetniAcilacak && isVisible())
        QTimer::singleShot(0, this, &TaramaPenceresi::arsivMetnindenAc);
}

void TaramaPenceresi::arsivMetnindenAc()
{
    if (!m_arsivMetniAcilacak || mesgul())
        return;
    m_arsivMetniAcilacak = false;
    dizin::AramaIfadesi ifade;
    try {
        ifade = dizin::aramaIfadesi(m_arsivMetni);
    } catch (const VeritabaniHatasi &h) {
        sistemMesaji(veritabaniHataMetni(h), QStringLiteral("Dikkat"), Simge::Hata);
        return;
    }
    m_xt1->setCurrentIndex(0);
    m_belgedeAra->aramaAyarla(m_arsivMetni, ifade);
    if (ifade.bos()) {
        m_belgedeAra->durumYaz(bulunamadiMetni, true);
        return;
    }
    ArsivIsi::Is is;
    try {
        is = kayittaAraIsi(m_sahip, ifade);
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
        return;
    }
    isBaslat(
        std::move(is), QStringLiteral("Belge Aranıyor..."),
        [this](const QVariant &sonuc) {
            const auto b = qvariant_cast<dizin::BelgeEslesmesi>(sonuc);
            if (b.id <= 0) {
                m_belgedeAra->durumYaz(QStringLiteral("Kaydın Belgelerinde Bulunamadı"), true);
                return;
            }
            m_l1->veri().anahtaraGit(QString::number(b.id));
            belgeyiAc(b.id, b.ilkSayfa);
        },
        nullptr, QStringLiteral("Arşiv Metninde Aranamadı..."));
}

void TaramaPenceresi::belgedeAraAc()
{
    // The scanned pages of the other tab have no text to search.
    if (mesgul() || m_xt1->currentIndex() != 0)
        return;
    m_belgedeAra->ac();
}

void TaramaPenceresi::belgeSil()
{
    if (mesgul())
        return;
    // The document on view, whose row the list highlights. A row reached with the keys is
    // highlighted but not opened: the highlight and the document on view differ, and
    // neither is deleted.
    const qlonglong id = m_acikBelge;
    const ListeVeri &v = m_l1->veri();
    if (v.gecerliSatir() >= 0 && m_l1->selectionModel()->isRowSelected(v.gecerliSatir())
        && v.alan(QStringLiteral("id")).toLongLong() != id) {
        mesajver(isaretliBelgeAcikDegilMetni, 2, 2, 1);
        return;
    }
    // None on view, none highlighted: nothing to delete.
    if (id <= 0)
        return;
    if (!mesajver(QStringLiteral("Belgeyi Tamamen Silmek Istediginize Eminmisiniz ?"), 2, 2, 2))
        return;
    auto kaldir = [this, id] {
        silinenBelgeyiKaldir(id);
        if (m_l1->veri().anahtaraGit(QString::number(id)))
            m_l1->veri().sil();
        gorunenBelgeyiIsaretle();
    };
    try {
        arsivtablosu::sil(id);
    } catch (const VeritabaniHatasi &h) {
        if (!h.sonucBilinmiyor()) {
            mesajver(QStringLiteral("Belge Silinemedi...\n") + veritabaniHataMetni(h), 2, 3, 1);
            return;
        }
        // The server may have deleted the row before the answer was lost: the window shows
        // it gone once the server no longer has it, and says that the result is unknown.
        try {
            if (Oturum::sec(Oturum::arsiv(), QStringLiteral("SELECT id FROM data WHERE id = ?"), {id}).bos())
                kaldir();
        } catch (const VeritabaniHatasi &) {
        }
        mesajver(sonucBilinmiyorMetni, 2, 2, 1);
        return;
    }
    kaldir();
}

void TaramaPenceresi::silinenBelgeyiKaldir(qlonglong id)
{
    // The viewer shows this document, or pages of no known document ("Ortala" before any
    // opening): either way they go, with the work files they came from.
    if (m_acikBelge != 0 && id != m_acikBelge)
        return;
    m_picview1->unloadresim();
    m_picview1->setSayfasay(0); // "Yazdır" counts no page of it
    m_acikBelge = 0;
    m_belgedeAra->belgeKapandi();
    m_belgeacik = false;
    if (!dosyasil())
        mesajver(QStringLiteral("Belge Silindi, Ancak Açılan Sayfaları Çalışma Klasöründen Silinemedi...\n")
                     + QDir::toNativeSeparators(programDosyasi(QString::fromLatin1(ddataKlasorAdi))),
                 2, 3, 1);
}

void TaramaPenceresi::pdfKaydet()
{
    if (!m_belgeacik || mesgul())
        return;
    const QString dosya = etkilesim().kaydetmeYoluSor(this, QStringLiteral("KVZ Arşiv Pdf Kaydet"), pdfKlasoru(),
                                                       QStringLiteral("Pdf Dosyası (*.pdf)"), nullptr);
    if (dosya.isEmpty())
        return;
    sonPdfKlasoru = QFileInfo(dosya).absolutePath();
    ArsivIsi::Is is;
    try {
        is = arsivislem::pdfolustur(dosya);
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
        return;
    }
    isBaslat(std::move(is), QStringLiteral("Pdf Kaydediliyor... %p%"), nullptr, nullptr, QString());
}

void TaramaPenceresi::yazdir()
{
    if (mesgul())
        return;
    const int sayfaSayisi = int(m_picview1->sayfasay());
    yazdirform f(this);
    f.Label2->setText(QString::number(sayfaSayisi));
    if (etkilesim().pencereAc(f) != QDialog::Accepted)
        return;
    // The pages are drawn in the background: the window repaints meanwhile, and "İptal"
    // stops the print before anything reaches the queue.
    ArsivIsi::Is is = arsivBaskiIsi(f.secim(), m_picview1->dosyalar());
    if (is)
        isBaslat(std::move(is), QStringLiteral("Yazdırılıyor... %p%"), nullptr, nullptr, QString());
}

void TaramaPenceresi::buyut()
{
    if (m_belgeacik)
        m_picview1->resizeatirazalt(QStringLiteral("2"));
}

void TaramaPenceresi::kucult()
{
    if (m_belgeacik)
        m_picview1->resizeatirazalt(QStringLiteral("1"));
}

void TaramaPenceresi::ortala()
{
    m_belgeacik = true;
    try {
        m_picview1->resimyukle(ddataKlasoru());
        // The same document fitted again: its marks come back.
        m_belgedeAra->isaretleriYenile();
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
    }
}

} // namespace kvz
