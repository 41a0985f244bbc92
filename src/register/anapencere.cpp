/*
 * Builds and runs the program's main window: a header band, a tab widget with one page per Defter
 * (Gelen and Giden), a menu bar and a status bar. Each page holds a search panel, a toolbar and a
 * ListeIzgara list, and the toolbar buttons, menu items and list events all call the same
 * AnaPencere methods. A search starts in ara, which copies the panel's fields into an AramaOlcutu
 * and turns it into a Sorgu. It ends in doldur, which remembers any archive-text words for that
 * page and fills the list. Sizes are in twips and are recomputed by yerlestir on every resize;
 * closing saves the list layouts, records the exit and ends the application.
 */
#include "anapencere.h"

#include "archive/arsivhatasi.h"
#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizinservisi.h"
#include "archive/taramapenceresi.h"

#include "gecmispenceresi.h"
#include "komutlar.h"
#include "controls/ilerlemecubugu.h"
#include "controls/temalikombo.h"
#include "register/cikti/listekomutlari.h"
#include "register/liste/izgarakaynagi.h"
#include "register/liste/listeizgara.h"
#include "register/liste/listetanimlari.h"
#include "register/liste/sutunsecici.h"
#include "session/ayarlar.h"
#include "session/etkilesim.h"
#include "session/gorunum.h"
#include "session/belgeturleri.h"
#include "session/binarytest.h"
#include "session/etiketprogrami.h"
#include "session/giris.h"
#include "session/grup.h"
#include "session/kullanicilar.h"
#include "session/sif.h"
#include "session/oturum.h"
#include "session/yetki.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace kvz {

namespace {

// Icons come from the desktop theme; a name the theme lacks gives an empty icon.
QIcon temaSimgesi(const char *ad)
{
    return QIcon::fromTheme(QString::fromLatin1(ad));
}

// A 420 by 300 button with the theme's edit-find icon; its tooltip names the field it searches.
QToolButton *aramaDugmesi(QWidget *ust, int x, int y, const QString &ipucu)
{
    auto *b = new QToolButton(ust);
    kvz::yerlestir(b, x, y, 420, 300);
    b->setIcon(temaSimgesi("edit-find"));
    b->setToolTip(ipucu);
    b->setAutoRaise(false);
    return b;
}

// These factories create each widget with its parent, which owns and deletes it, and place it
// through kvz::yerlestir in the same twip units as the rest of the window.
QLabel *etiket(QWidget *ust, const QString &metin, int x, int y, int w = 900)
{
    auto *l = new QLabel(metin, ust);
    kvz::yerlestir(l, x, y, w, 255);
    return l;
}

QLineEdit *metinKutusu(QWidget *ust, int x, int y)
{
    auto *t = new QLineEdit(ust);
    kvz::yerlestir(t, x, y, 2760, 300);
    t->setFont(yaziTipi(QStringLiteral("Arial"), 9.6, true));
    return t;
}

QDateEdit *tarihSecici(QWidget *ust, int x, int y, int w = 1410)
{
    QDateEdit *d = tarihKutusu(ust);
    kvz::yerlestir(d, x, y, w, 330);
    return d;
}

QComboBox *acilirListe(QWidget *ust, const QStringList &ogeler, int x, int y, int w = 1545)
{
    auto *c = new QComboBox(ust);
    kvz::yerlestir(c, x, y, w, 315);
    c->addItems(ogeler);
    return c;
}

// One of the small captioned frames inside a search panel.
QGroupBox *cerceve(QWidget *ust, const QString &baslik, int x, int y, int w, int h)
{
    auto *g = new QGroupBox(baslik, ust);
    kvz::yerlestir(g, x, y, w, h);
    return g;
}

} // namespace

// Each value is the window's outer size in twips minus a fixed margin; the lists also lose the
// archive-text row. For a 15000 by 9000 twip window the first value is 15000-230 = 14770.
AnaPencereYerlesimi AnaPencereYerlesimi::hesapla(int W, int H)
{
    return {W - 230, W - 50, H - 1700, W - 300, W - 300, H - 4100 - arsivMetniSatiri};
}

// Order matters here: the lists must exist before listedosyaoku loads their layouts, and the
// panels' boxes must exist before the dates and combo contents are set at the end.
AnaPencere::AnaPencere(QWidget *ust)
    : QMainWindow(ust)
{
    setObjectName(QStringLiteral("demirbas"));
    setWindowTitle(QStringLiteral("KVZ KALVERA v1.0"));
    resize(tw(14016), tw(8640));

    auto *merkez = new QWidget(this);
    setCentralWidget(merkez);

    // Header band with the logo and the title.
    m_baslik = new QFrame(merkez);
    m_baslik->setObjectName(QStringLiteral("baslik"));
    kvz::yerlestir(m_baslik, 0, -90, 13485, 600);
    m_baslik->setAutoFillBackground(true);
    m_baslik->setStyleSheet(QStringLiteral("QFrame#baslik { background-color: rgb(64, 0, 0); }"));
    auto *logo = new QLabel(m_baslik);
    kvz::yerlestir(logo, 45, 135, 1440, 420);
    logo->setPixmap(QIcon(QStringLiteral(":/kvz/logo.svg")).pixmap(logo->size()));
    logo->setScaledContents(true);
    m_baslik1 = new QLabel(QStringLiteral("KVZ KALVERA v1.0"), m_baslik);
    kvz::yerlestir(m_baslik1, 4050, 225, 6945, 285);
    m_baslik1->setFont(yaziTipi(QStringLiteral("Arial"), 9.6, true));
    m_baslik1->setAlignment(Qt::AlignCenter);
    m_baslik1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Hidden button of the developer's test window.
    auto *command1 = new QPushButton(QStringLiteral("Command1"), m_baslik);
    command1->setObjectName(QStringLiteral("Command1"));
    kvz::yerlestir(command1, 2430, 225, 600, 285);
    command1->hide();
    connect(command1, &QPushButton::clicked, this, [] { binarytest::goster(); });

    // The two tabs.
    m_xt1 = new QTabWidget(merkez);
    m_xt1->setObjectName(QStringLiteral("xt1"));
    kvz::yerlestir(m_xt1, 0, 540, 16620, 7404);
    // Both pages come from the same code; only the object names, the list setup function and the
    // members the widgets are stored in differ per Defter.
    for (Defter d : {Defter::Gelen, Defter::Giden}) {
        auto *sayfa = new QWidget;
        QWidget *panel = aramaPaneliKur(sayfa, d);
        QWidget *cubuk = aracCubuguKur(sayfa, d);
        auto *liste = new ListeIzgara(sayfa);
        // The list sits below the toolbar and is lowered by arsivMetniSatiri, just as the panel
        // grew by it. The -360 in this and the panel and toolbar y values moves all three up by
        // the same amount.
        kvz::yerlestir(liste, 45, 2340 - 360 + AnaPencereYerlesimi::arsivMetniSatiri, 16000, 4000);
        if (d == Defter::Gelen) {
            liste->setObjectName(QStringLiteral("l1"));
            gelenListesiniKur(liste);
            m_l1 = liste;
            m_frame6 = panel;
            m_p1Cubuk = cubuk;
            m_xt1->addTab(sayfa, QStringLiteral("   Gelen Evrak   "));
        } else {
            liste->setObjectName(QStringLiteral("l2"));
            gidenListesiniKur(liste);
            m_l2 = liste;
            m_frame2 = panel;
            m_p2Cubuk = cubuk;
            m_xt1->addTab(sayfa, QStringLiteral("   Giden Evrak   "));
        }
        // Connected once the members are set. The right-click handler uses m_dmr and m_zmt, which
        // menuleriKur creates below, before any event can arrive.
        listeOlaylariniBagla(liste, d);
    }
    m_xt1->setCurrentIndex(0);

    menuleriKur();
    new ThemedComboBox(this); // the combo boxes in the style's look
    enterDugmeyeBasar(this);

    // Status bar: panel 3 holds the user's name.
    auto *panel1 = new QLabel(QStringLiteral("KVZ KALVERA v1.0"));
    auto *panel2 = new QLabel(QLocale().toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")));
    // Filled from Oturum::aktifkullanici at construction; kullaniciPaneli reads this text back.
    m_kullanici = new QLabel(Oturum::aktifkullanici);
    m_kullanici->setObjectName(QStringLiteral("sb1panel3"));
    statusBar()->setObjectName(QStringLiteral("sb1"));
    statusBar()->addWidget(panel1, 2);
    statusBar()->addWidget(panel2, 1);
    statusBar()->addWidget(m_kullanici, 1);
    statusBar()->setFixedHeight(tw(288) + 4);
    // The archive's indexing, on the right: hidden while it is idle.
    m_dizinYazisi = new QLabel;
    m_dizinYazisi->setObjectName(QStringLiteral("dizinyazisi"));
    m_dizinCubugu = new XP_ProgressBar;
    m_dizinCubugu->setObjectName(QStringLiteral("dizincubugu"));
    m_dizinCubugu->setScrolling(9);
    m_dizinCubugu->setShowText(true);
    m_dizinCubugu->setFixedSize(160, tw(288) - 2);
    statusBar()->addPermanentWidget(m_dizinYazisi);
    statusBar()->addPermanentWidget(m_dizinCubugu);
    m_dizinYazisi->hide();
    m_dizinCubugu->hide();
    connect(&dizin::DizinServisi::ornek(), &dizin::DizinServisi::degisti, this, [this] { dizinDurumunuGoster(); });
    // Called once so the current index state shows without waiting for the first degisti signal.
    dizinDurumunuGoster();

    // Load.
    listedosyaoku();
    // Both search ranges start 30 days before today; the end pickers keep their own default.
    m_p1.baslangic->setDate(QDate::currentDate().addDays(-30));
    m_p2.baslangic->setDate(QDate::currentDate().addDays(-30));
    gruyukle();
    peryukle();
    m_p1.durum->setCurrentIndex(0);
    m_p2.durum->setCurrentIndex(0);
    // Only m_p1 has a cikis box. m_p2.cikis stays null, which ara tests before reading it.
    m_p1.cikis->setCurrentIndex(0);
}

QString AnaPencere::kullaniciPaneli() const
{
    return m_kullanici->text();
}

QWidget *AnaPencere::aramaPaneliKur(QWidget *sayfa, Defter d)
{
    const bool gelen = d == Defter::Gelen;
    // The Panel fields set here are the ones ara reads when a search runs.
    Panel &p = gelen ? m_p1 : m_p2;
    auto *f = new QGroupBox(QStringLiteral("Arama Seçenekleri"), sayfa);
    f->setObjectName(gelen ? QStringLiteral("Frame6") : QStringLiteral("Frame2"));
    kvz::yerlestir(f, 50, 405 - 360, 16000, 1410 + AnaPencereYerlesimi::arsivMetniSatiri);
    f->setFont(yaziTipi(QStringLiteral("Arial"), 8.4, true));
    const QFont normal = yaziTipi(QStringLiteral("Arial"), 8, false);

    const QStringList durumlar{QStringLiteral("Kullanımda"), QStringLiteral("Kullanım Dışı")};
    // Only the Gelen panel gets the cikis box. On the Giden panel the durum frame takes its place
    // and is taller.
    if (gelen) {
        auto *c = cerceve(f, QStringLiteral("Çıkış"), 45, 225, 1680, 600);
        p.cikis = acilirListe(c, {QStringLiteral("HAYIR"), QStringLiteral("EVET"), QStringLiteral("TÜMÜ")}, 45, 225);
        p.cikis->setObjectName(QStringLiteral("c2"));
        auto *du = cerceve(f, QStringLiteral("Durumu"), 45, 810, 1680, 555);
        p.durum = acilirListe(du, durumlar, 45, 180);
        p.durum->setObjectName(QStringLiteral("c1"));
    } else {
        auto *du = cerceve(f, QStringLiteral("Durumu"), 45, 225, 1680, 645);
        p.durum = acilirListe(du, durumlar, 45, 225);
        p.durum->setObjectName(QStringLiteral("c12"));
    }

    auto *t = cerceve(f, QStringLiteral("Tarih Aralığı"), 1890, 225, 2895, 1140);
    // The date labels have 48 pixels before their pickers.
    QFont dar = normal;
    dar.setStretch(QFont::SemiCondensed);
    dar.setPointSizeF(7.5);
    etiket(t, QStringLiteral("Başlangıç"), 90, 315, 720)->setFont(dar);
    etiket(t, QStringLiteral("Bitiş"), 90, 720, 720)->setFont(dar);
    p.baslangic = tarihSecici(t, 810, 270);
    p.bitis = tarihSecici(t, 810, 675);
    p.baslangic->setFont(normal);
    p.bitis->setFont(normal);
    auto *tarihAra = new QToolButton(t);
    kvz::yerlestir(tarihAra, 2250, 270, 555, 705);
    tarihAra->setIcon(temaSimgesi("edit-find"));
    tarihAra->setIconSize(QSize(22, 22));
    tarihAra->setToolTip(QStringLiteral("Tarih Aralığı"));
    connect(tarihAra, &QToolButton::clicked, this, [this, d] { ara(d, AramaTuru::TarihAraligi); });

    // Each row holds the address of its Panel member, so the loop can store the new box in
    // kayitNo, unetNo or gelisYeri.
    struct Satir {
        QString baslik;
        QLineEdit **kutu;
        AramaTuru tur;
        int y;
    };
    const QList<Satir> satirlar{{QStringLiteral("Kayıt No"), &p.kayitNo, AramaTuru::KayitNo, 225},
                                {QStringLiteral("U-Net No"), &p.unetNo, AramaTuru::UnetNo, 585},
                                {QStringLiteral("Geliş Yeri"), &p.gelisYeri, AramaTuru::GelisYeri, 945}};
    for (const Satir &s : satirlar) {
        etiket(f, s.baslik, 4905, s.y + 45)->setFont(normal);
        *s.kutu = metinKutusu(f, 5760, s.y);
        QToolButton *b = aramaDugmesi(f, 8550, s.y, s.baslik);
        // Copied out of the row so that the lambdas capture the search type by value.
        const AramaTuru tur = s.tur;
        connect(b, &QToolButton::clicked, this, [this, d, tur] { ara(d, tur); });
        // Pressing Enter in the box runs the same search as its button.
        connect(*s.kutu, &QLineEdit::returnPressed, this, [this, d, tur] { ara(d, tur); });
    }

    etiket(f, QStringLiteral("Belge Türü"), 9225, 270)->setFont(normal);
    p.belgeTuru = new QComboBox(f);
    kvz::yerlestir(p.belgeTuru, 10395, 180, 2760, 315);
    // Editable so that a type can be typed in, while NoInsert keeps typed text out of the item
    // list.
    p.belgeTuru->setEditable(true);
    p.belgeTuru->setInsertPolicy(QComboBox::NoInsert);
    p.belgeTuru->setFont(yaziTipi(QStringLiteral("Arial"), 9.6, true));
    p.belgeTuru->setObjectName(gelen ? QStringLiteral("grb") : QStringLiteral("grb2"));
    yazilanMetinKalir(p.belgeTuru);
    turkceSatirlar(p.belgeTuru);
    QToolButton *bt = aramaDugmesi(f, 13185, 180, QStringLiteral("Belge Türü"));
    connect(bt, &QToolButton::clicked, this, [this, d] { ara(d, AramaTuru::BelgeTuru); });
    // Choosing an item searches at once; Enter searches the typed text in grb only.
    connect(p.belgeTuru, &QComboBox::activated, this, [this, d] { ara(d, AramaTuru::BelgeTuru); });
    if (gelen)
        connect(p.belgeTuru->lineEdit(), &QLineEdit::returnPressed, this, [this, d] { ara(d, AramaTuru::BelgeTuru); });

    etiket(f, QStringLiteral("Personel"), 9225, 630)->setFont(normal);
    // Starts empty; peryukle fills it with the user names.
    p.personel = acilirListe(f, {}, 10395, 585, 2760);
    p.personel->setFont(yaziTipi(QStringLiteral("Arial"), 9.6, true));
    p.personel->setObjectName(gelen ? QStringLiteral("per") : QStringLiteral("per2"));
    QToolButton *bp = aramaDugmesi(f, 13185, 585, QStringLiteral("Personel"));
    connect(bp, &QToolButton::clicked, this, [this, d] { ara(d, AramaTuru::Personel); });

    // "Arşiv Metni", the words on the archived pages: a row of its own below the others,
    // its box as wide as the two columns of searches above it.
    const int y = 1350;
    etiket(f, dizin::arsivMetniBasligi, 4905, y + 45)->setFont(normal);
    p.arsivMetni = metinKutusu(f, 5760, y);
    // metinKutusu placed the box 2760 wide. This second placement widens it to 13155-5760 = 7395
    // twips, so it ends just before the search button at 13185.
    kvz::yerlestir(p.arsivMetni, 5760, y, 13155 - 5760, 300);
    p.arsivMetni->setObjectName(gelen ? QStringLiteral("arsivmetni") : QStringLiteral("arsivmetni2"));
    p.arsivMetni->setToolTip(QStringLiteral("Arşivdeki Belgelerin Sayfalarında Geçen Kelimeler"));
    p.arsivMetniAra = aramaDugmesi(f, 13185, y, dizin::arsivMetniBasligi);
    p.arsivMetniAra->setObjectName(gelen ? QStringLiteral("arsivmetniara") : QStringLiteral("arsivmetniara2"));
    connect(p.arsivMetniAra, &QToolButton::clicked, this, [this, d] { ara(d, AramaTuru::ArsivMetni); });
    connect(p.arsivMetni, &QLineEdit::returnPressed, this, [this, d] { ara(d, AramaTuru::ArsivMetni); });

    if (gelen) {
        // Only Gelen has the validity-date search; ara returns at once on a panel without this
        // picker.
        etiket(f, QStringLiteral("Geçerlilik Tarihi"), 9225, 1080, 1150)->setFont(normal);
        p.gecerlilik = tarihSecici(f, 10395, 990);
        p.gecerlilik->setFont(normal);
        p.gecerlilik->setObjectName(QStringLiteral("gtr1"));
        QToolButton *bg = aramaDugmesi(f, 11835, 990, QStringLiteral("Geçerlilik Tarihi"));
        connect(bg, &QToolButton::clicked, this, [this] { ara(Defter::Gelen, AramaTuru::GecerlilikTarihi); });
    }
    return f;
}

QWidget *AnaPencere::aracCubuguKur(QWidget *sayfa, Defter d)
{
    auto *cubuk = new QFrame(sayfa);
    cubuk->setObjectName(d == Defter::Gelen ? QStringLiteral("p1") : QStringLiteral("p2"));
    kvz::yerlestir(cubuk, d == Defter::Gelen ? 50 : 45, 1800 - 360 + AnaPencereYerlesimi::arsivMetniSatiri, 16000, 555);
    cubuk->setFrameShape(QFrame::StyledPanel);
    struct Dugme {
        const char *ad;
        QString ipucu;
        const char *simge;
        // A null function marks the "Liste Kaydet" button, which then pops up the save submenu
        // through kaydetMenusu instead of running an action.
        std::function<void()> is;
    };
    QList<Dugme> dugmeler;
    if (d == Defter::Gelen) {
        dugmeler = {
            {"chameleonButton20", QStringLiteral("Yeni Kayıt"), "document-new", [this] { yeniGelen(); }},
            {"chameleonButton21", QStringLiteral("Değiştir"), "document-properties", [this] { gelenDegistir(); }},
            {"chameleonButton22", QStringLiteral("Belge Türü"), "x-office-address-book", [this] { belgeTurleri(); }},
            {"chameleonButton23", QStringLiteral("Evrak Çıkış"), "mail-forward", [this] { evrakCikis(); }},
            {"chameleonButton24", QStringLiteral("Çıkış Kayıtları"), "edit-find-replace", [this] { cikisKayitlari(); }},
            {"chameleonButton25", QStringLiteral("Çıkış Kayıtları İptali"), "edit-clear", [this] { cikislariIptal(); }},
            {"chameleonButton26", QStringLiteral("Liste Yazdır"), "document-print", [this] { listeYazdir(Defter::Gelen); }},
            {"chameleonButton27", QStringLiteral("Liste Kaydet"), "document-save-as", nullptr},
            {"chameleonButton28", QStringLiteral("Evrak İptali"), "edit-delete", [this] { gelenIptal(); }},
            {"chameleonButton29", QStringLiteral("Evrakı Kullanıma Alma"), "edit-undo", [this] { gelenKullanimaAl(); }},
        };
    } else {
        dugmeler = {
            {"chameleonButton34", QStringLiteral("Değiştir"), "document-properties", [this] { gidenDegistir(); }},
            {"chameleonButton19", QStringLiteral("Liste Yazdır"), "document-print", [this] { listeYazdir(Defter::Giden); }},
            {"chameleonButton4", QStringLiteral("Liste Kaydet"), "document-save-as", nullptr},
            {"chameleonButton3", QStringLiteral("Evrak İptali"), "edit-delete", [this] { gidenIptal(); }},
            {"chameleonButton2", QStringLiteral("Evrakı Kullanıma Alma"), "edit-undo", [this] { gidenKullanimaAl(); }},
        };
    }
    // Buttons are 555 wide and start 585 apart: the tenth Gelen button starts at 45 + 9*585 =
    // 5310.
    int x = 45;
    for (const Dugme &dg : dugmeler) {
        auto *b = new QToolButton(cubuk);
        b->setObjectName(QString::fromLatin1(dg.ad));
        kvz::yerlestir(b, x, 60, 555, 435);
        b->setIcon(temaSimgesi(dg.simge));
        b->setIconSize(QSize(22, 22));
        b->setToolTip(dg.ipucu);
        b->setAutoRaise(true);
        if (dg.is)
            connect(b, &QToolButton::clicked, this, dg.is);
        else
            connect(b, &QToolButton::clicked, this, [this, d, b] { kaydetMenusu(d, b); });
        x += 585;
    }
    return cubuk;
}

void AnaPencere::menuleriKur()
{
    // A generic lambda, so each call can take its own functor type. An empty key sequence leaves
    // the action without a shortcut, as on every Giden entry.
    auto eylem = [this](QMenu *m, const QString &metin, const char *simge, QKeySequence tus, auto is) {
        QAction *a = m->addAction(temaSimgesi(simge), metin);
        if (!tus.isEmpty())
            a->setShortcut(tus);
        connect(a, &QAction::triggered, this, is);
        return a;
    };
    m_dmr = menuBar()->addMenu(QStringLiteral("Gelen Evrak"));
    m_dmr->setObjectName(QStringLiteral("dmr"));
    eylem(m_dmr, QStringLiteral("Yeni Kayıt"), "document-new", QKeySequence(Qt::Key_F3), [this] { yeniGelen(); });
    eylem(m_dmr, QStringLiteral("Değiştir"), "document-properties", QKeySequence(Qt::Key_F4), [this] { gelenDegistir(); });
    eylem(m_dmr, QStringLiteral("Belge Türü"), "x-office-address-book", QKeySequence(Qt::Key_F5), [this] { belgeTurleri(); });
    eylem(m_dmr, QStringLiteral("Evrak Çıkış"), "mail-forward", QKeySequence(Qt::Key_F6), [this] { evrakCikis(); });
    eylem(m_dmr, QStringLiteral("Çıkış Kayıtları"), "edit-find-replace", QKeySequence(Qt::Key_F7), [this] { cikisKayitlari(); });
    eylem(m_dmr, QStringLiteral("Çıkış Kayıtlarını iptal Et"), "edit-clear", QKeySequence(Qt::Key_F8), [this] { cikislariIptal(); });
    eylem(m_dmr, QStringLiteral("Liste Yazdır"), "document-print", QKeySequence(Qt::Key_F9), [this] { listeYazdir(Defter::Gelen); });
    // kaydetMenusu finds this submenu by the object name "xlskayit", so the toolbar button depends
    // on that name.
    QMenu *xls = m_dmr->addMenu(temaSimgesi("document-save-as"), QStringLiteral("Listeyi Kaydet"));
    xls->setObjectName(QStringLiteral("xlskayit"));
    eylem(xls, QStringLiteral("Exel"), "x-office-spreadsheet", {}, [this] { listeKaydet(Defter::Gelen, true); });
    eylem(xls, QStringLiteral("Web Sayfası"), "text-html", {}, [this] { listeKaydet(Defter::Gelen, false); });
    m_dmr->addSeparator();
    eylem(m_dmr, QStringLiteral("Evrakı İptal Et"), "edit-delete", QKeySequence(Qt::Key_F11), [this] { gelenIptal(); });
    eylem(m_dmr, QStringLiteral("Evrakı Kullanıma Al"), "edit-undo", QKeySequence(Qt::Key_F12), [this] { gelenKullanimaAl(); });
    // Hidden label printing submenu; its items do nothing.
    QMenu *etiket = m_dmr->addMenu(QStringLiteral("Etiket Yazdır"));
    etiket->setObjectName(QStringLiteral("etiketyazdir"));
    etiket->addAction(QStringLiteral("Yazdır"));
    etiket->addAction(QStringLiteral("Önizleme"));
    etiket->menuAction()->setVisible(false);
    m_dmr->addSeparator();
    QAction *darsv = m_dmr->addAction(temaSimgesi("folder"), QStringLiteral("Digital Arşiv"));
    darsv->setObjectName(QStringLiteral("darsv"));
    connect(darsv, &QAction::triggered, this, [this] { digitalArsiv(Defter::Gelen); });
    eylem(m_dmr, QStringLiteral("Kayıt Geçmişi"), "document-open-recent", {}, [this] { kayitGecmisi(Defter::Gelen); })
        ->setObjectName(QStringLiteral("kgecmis"));

    m_zmt = menuBar()->addMenu(QStringLiteral("Giden Evrak"));
    m_zmt->setObjectName(QStringLiteral("zmt"));
    eylem(m_zmt, QStringLiteral("Değiştir"), "document-properties", {}, [this] { gidenDegistir(); });
    eylem(m_zmt, QStringLiteral("Liste Yazdır"), "document-print", {}, [this] { listeYazdir(Defter::Giden); });
    QMenu *zl = m_zmt->addMenu(temaSimgesi("document-save-as"), QStringLiteral("Liste Kaydet"));
    // kaydetMenusu finds this submenu by the object name "zlstkayit" for the Giden toolbar button.
    zl->setObjectName(QStringLiteral("zlstkayit"));
    eylem(zl, QStringLiteral("Exel"), "x-office-spreadsheet", {}, [this] { listeKaydet(Defter::Giden, true); });
    eylem(zl, QStringLiteral("Web Sayfası"), "text-html", {}, [this] { listeKaydet(Defter::Giden, false); });
    m_zmt->addSeparator();
    eylem(m_zmt, QStringLiteral("Evrakı İptal Et"), "edit-delete", {}, [this] { gidenIptal(); });
    eylem(m_zmt, QStringLiteral("Evrakı Kullanıma Al"), "edit-undo", {}, [this] { gidenKullanimaAl(); });
    m_zmt->addSeparator();
    QAction *darsv2 = m_zmt->addAction(temaSimgesi("folder"), QStringLiteral("Digital Arşiv"));
    darsv2->setObjectName(QStringLiteral("darsv2"));
    connect(darsv2, &QAction::triggered, this, [this] { digitalArsiv(Defter::Giden); });
    eylem(m_zmt, QStringLiteral("Kayıt Geçmişi"), "document-open-recent", {}, [this] { kayitGecmisi(Defter::Giden); })
        ->setObjectName(QStringLiteral("kgecmis2"));

    QMenu *ayarlar = menuBar()->addMenu(QStringLiteral("Ayarlar"));
    QAction *etk = eylem(ayarlar, QStringLiteral("Yazdırma Tasarımı"), "document-print-preview", {}, [] { etiketPrograminiBaslat(); });
    etk->setObjectName(QStringLiteral("etk"));
    etk->setVisible(false);
    eylem(ayarlar, QStringLiteral("Kullanıcı Hesapları"), "system-users", {}, [this] { kullanicilar(); })
        ->setObjectName(QStringLiteral("kul"));
    eylem(ayarlar, QStringLiteral("İşlem Geçmişi"), "document-open-recent", {}, [this] { islemGecmisi(); })
        ->setObjectName(QStringLiteral("gecmis"));
    eylem(ayarlar, QStringLiteral("Hakkında"), "help-about", {}, [this] { hakkinda(); })->setObjectName(QStringLiteral("hakk"));

    // Column choosers: pop-ups only.
    m_l1ayr = new QMenu(this);
    m_l1ayr->setObjectName(QStringLiteral("l1ayr"));
    m_l2ayr = new QMenu(this);
    m_l2ayr->setObjectName(QStringLiteral("l2ayr"));
}

void AnaPencere::listeOlaylariniBagla(ListeIzgara *l, Defter d)
{
    // A click on any header opens the column chooser of that Defter at the mouse position; the
    // column index is ignored.
    connect(l, &ListeIzgara::baslikTiklandi, this, [this, l, d](int) {
        sutunSeciciyiAc(sutunSecici(d), l, QCursor::pos());
    });
    connect(l, &ListeIzgara::ciftTiklandi, this, [this, d] {
        if (d == Defter::Gelen)
            gelenDegistir();
        else
            gidenDegistir();
    });
    // On a right-click the Gelen menu pops up even over an empty list, but the Giden menu only
    // when the list has at least one record.
    connect(l, &ListeIzgara::fareBasildi, this, [this, l, d](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
        if (b != Qt::RightButton)
            return;
        if (d == Defter::Gelen)
            m_dmr->popup(l->viewport()->mapToGlobal(p));
        else if (l->veri().kayitSayisi() > 0)
            m_zmt->popup(l->viewport()->mapToGlobal(p));
    });
}

namespace {
// Fills two combo boxes with the names `adlar` gives, in Turkish alphabetical order. A
// failed query leaves them empty.
void kutulariDoldur(QComboBox *a, QComboBox *b, QStringList (*adlar)())
{
    a->clear();
    b->clear();
    QStringList ogeler;
    try {
        ogeler = adlar();
    } catch (const VeritabaniHatasi &) {
        return;
    }
    QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The Turkish collation puts Ç right after C: "Cam", "Çay" and "Dal" sort in that order,
    // whereas plain code-point order would put "Çay" after "Dal".
    std::sort(ogeler.begin(), ogeler.end(), [&c](const QString &x, const QString &y) { return c.compare(x, y) < 0; });
    for (QComboBox *cb : {a, b}) {
        cb->addItems(ogeler);
        // No item is selected afterwards, so currentText stays empty until the user picks or types
        // one.
        cb->setCurrentIndex(-1);
        cb->setEditText(QString()); // the editable type boxes start empty
    }
}
} // namespace

void AnaPencere::gruyukle()
{
    // Both panels get the same items. GrupPenceresi calls this again through its callback after
    // the types are changed.
    kutulariDoldur(m_p1.belgeTuru, m_p2.belgeTuru, &BelgeTurleri::adlar);
}

void AnaPencere::peryukle()
{
    kutulariDoldur(m_p1.personel, m_p2.personel, &Kullanicilar::adlar);
}

void AnaPencere::secilenisill1()
{
    ListeVeri &v = m_l1->veri();
    // The count is taken once before the loop, so the loop runs that many steps whether a step
    // deletes a record or moves on.
    const int n = v.kayitSayisi();
    for (int i = 0; i < n; ++i) {
        const QString sec = v.alan(QStringLiteral("sec"));
        // "true" in any case, "-1" and "1" mark a record as selected. Anything else, such as "0"
        // or an empty field, moves on to the next record.
        if (sec.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || sec == QLatin1String("-1") || sec == QLatin1String("1"))
            v.sil();
        else
            v.sonraki();
    }
}

void AnaPencere::listedosyaoku()
{
    // Layouts are read from the same two program files that listedosyayaz writes when the window
    // closes.
    m_l1->duzeniYukle(programDosyasi(QString::fromLatin1(gelenDuzenDosyasi)));
    m_l2->duzeniYukle(programDosyasi(QString::fromLatin1(gidenDuzenDosyasi)));
}

void AnaPencere::listedosyayaz()
{
    m_l1->duzeniKaydet(programDosyasi(QString::fromLatin1(gelenDuzenDosyasi)));
    m_l2->duzeniKaydet(programDosyasi(QString::fromLatin1(gidenDuzenDosyasi)));
}

void AnaPencere::ara(Defter d, AramaTuru tur)
{
    // Only the field the search type needs is read. The durum and cikis indexes go with every
    // search, cikis as -1 on a panel without that box.
    const Panel &p = panel(d);
    AramaOlcutu o;
    o.defter = d;
    o.tur = tur;
    o.durumIndeksi = p.durum->currentIndex();
    o.cikisIndeksi = p.cikis ? p.cikis->currentIndex() : -1;
    switch (tur) {
    case AramaTuru::KayitNo: o.metin = p.kayitNo->text(); break;
    case AramaTuru::UnetNo: o.metin = p.unetNo->text(); break;
    case AramaTuru::GelisYeri: o.metin = p.gelisYeri->text(); break;
    case AramaTuru::BelgeTuru: o.metin = p.belgeTuru->currentText(); break;
    case AramaTuru::Personel: o.metin = p.personel->currentText(); break;
    case AramaTuru::TarihAraligi:
        o.baslangic = p.baslangic->date();
        o.bitis = p.bitis->date();
        break;
    case AramaTuru::GecerlilikTarihi:
        if (!p.gecerlilik)
            return;
        o.bitis = p.gecerlilik->date();
        break;
    case AramaTuru::ArsivMetni: o.metin = p.arsivMetni->text(); break;
    }
    // A search that cannot mean what was typed runs nothing; the list stays as it was.
    if (const QString engel = aramaEngeli(o); !engel.isEmpty()) {
        mesajver(engel, 2, 2, 1);
        return;
    }
    Sorgu s;
    try {
        s = aramaSorgusu(o);
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
        return;
    } catch (const VeritabaniHatasi &h) {
        mesajver(veritabaniHataMetni(h), 2, 2, 1);
        return;
    }
    // Only an archive-text search passes its words on; any other search clears the stored words
    // for that page.
    doldur(d, s, tur == AramaTuru::ArsivMetni ? o.metin : QString());
}

void AnaPencere::doldur(Defter d, const Sorgu &s, const QString &arsivMetni)
{
    // Slot 0 belongs to Gelen and slot 1 to Giden. The words are stored before filling so they
    // match the list, which digitalArsiv relies on.
    m_arsivMetni[d == Defter::Gelen ? 0 : 1] = arsivMetni;
    listeyiDoldur(*(d == Defter::Gelen ? m_l1 : m_l2), d, s);
}

void AnaPencere::dizinDurumunuGoster()
{
    const dizin::ServisDurumu &d = dizin::DizinServisi::ornek().durum();
    const QString metin = dizin::durumMetni(d);
    const bool sorunlu = dizin::durumSorunlu(d);
    m_dizinYazisi->setText(metin);
    m_dizinYazisi->setToolTip(metin);
    // A failure or a warning in the colour of the program's warnings; progress plain.
    m_dizinYazisi->setStyleSheet(sorunlu ? QStringLiteral("color: rgb(176, 0, 0); font-weight: bold;") : QString());
    m_dizinYazisi->setVisible(!metin.isEmpty());
    // The bar shows only while indexing runs and there is text, so a failure message alone shows
    // the red label without a bar.
    const bool ilerliyor = d.calisiyor && !metin.isEmpty();
    if (ilerliyor)
        m_dizinCubugu->setValue(dizin::ilerlemeYuzdesi(d.ilerleme));
    m_dizinCubugu->setVisible(ilerliyor);
}

void AnaPencere::cikisKayitlari()
{
    // Works on the selected Gelen record: it switches to the Giden tab and lists the exit records
    // of that record's id.
    if (!listedeKayitVar(m_l1->veri().kayitSayisi()))
        return;
    m_xt1->setCurrentIndex(1);
    doldur(Defter::Giden, cikisKayitlariSorgusu(m_l1->veri().alan(QStringLiteral("id"))));
}

void AnaPencere::sgtarihyenikayitbul(const QString &kytno)
{
    doldur(Defter::Gelen, kayitNoSorgusu(kytno));
}

void AnaPencere::yeniGelen()
{
    if (!yetkiDenetle(EvrakEkleDegistir))
        return;
    // "1" marks a new record and "2" a change of the record whose id is stored with it; the flag
    // is set before the entry window opens.
    demisbasactur = QStringLiteral("1");
    gelenGirisPenceresiniAc(this);
}

void AnaPencere::gelenDegistir()
{
    if (!yetkiDenetle(EvrakEkleDegistir) || !listedeKayitVar(m_l1->veri().kayitSayisi()))
        return;
    demisbasactur = QStringLiteral("2");
    demisbasacturid = m_l1->veri().alan(QStringLiteral("id"));
    gelenGirisPenceresiniAc(this);
}

void AnaPencere::evrakCikis()
{
    if (!yetkiDenetle(EvrakEkleDegistir) || !listedeKayitVar(m_l1->veri().kayitSayisi()))
        return;
    // A durum of "1" blocks the exit. A cikis of "EVET" asks for confirmation, and a negative
    // answer stops here.
    if (m_l1->veri().alan(QStringLiteral("durum")) == QLatin1String("1")) {
        mesajver(QStringLiteral("Evrak İptal Edilmiş.Evrağın Çıkışını Yapabilmek İçin Tekrar Kullanıma Almanız Gerekiyor..."),
                 2, 2, 2);
        return;
    }
    if (m_l1->veri().alan(QStringLiteral("cikis")) == QLatin1String("EVET") &&
        !mesajver(QStringLiteral("Evrakın Çıkışı Yapılmış.Tekrar Çıkış Yapmak Birden Fazla Kayıt Yapılmasına Sebep "
                                 "Olacaktır.Yinede Çıkış Yapmak İstiyormusunuz?"),
                  2, 2, 2))
        return;
    demisbasactur2 = QStringLiteral("1");
    demisbasacturid = m_l1->veri().alan(QStringLiteral("id"));
    gidenGirisPenceresiniAc(this);
}

void AnaPencere::gidenDegistir()
{
    if (!yetkiDenetle(EvrakEkleDegistir) || !listedeKayitVar(m_l2->veri().kayitSayisi()))
        return;
    demisbasactur2 = QStringLiteral("2");
    demisbasacturid2 = m_l2->veri().alan(QStringLiteral("id"));
    gidenGirisPenceresiniAc(this);
}

void AnaPencere::belgeTurleri()
{
    // The callback reloads the type boxes, so changes made in the dialog show in both panels.
    GrupPenceresi g(this, [this] { gruyukle(); });
    g.exec();
}

void AnaPencere::kullanicilar()
{
    // The callback reloads the user-name boxes through peryukle.
    SifPenceresi s(this, [this] { peryukle(); });
    s.exec();
}

void AnaPencere::digitalArsiv(Defter defter)
{
    // With an empty list the id stays empty: the archive window then lists nothing.
    ListeIzgara *l = defter == Defter::Gelen ? m_l1 : m_l2;
    digitalyer = 1;
    digitaltip = defter == Defter::Gelen ? 1 : 2;
    // A gecerliSatir below 0 means there is no current row.
    digitalid = l->veri().gecerliSatir() >= 0 ? l->veri().alan(QStringLiteral("id")) : QString();
    TaramaPenceresi t(ArsivSahibi{digitalid, digitaltip, digitalyer}, this);
    // The list was filled by an "Arşiv Metni" search: the window opens on its words.
    t.arsivMetniAyarla(arsivMetni(defter));
    t.setWindowState(t.windowState() | Qt::WindowMaximized);
    etkilesim().pencereAc(t);
}

void AnaPencere::islemGecmisi()
{
    if (!yetkiDenetle(KullaniciEkleDegistir))
        return;
    GecmisSuzgeci s;
    // The history opens on the last 30 days, today included.
    s.baslangic = QDate::currentDate().addDays(-30);
    s.bitis = QDate::currentDate();
    GecmisPenceresi p(this, s);
    p.setWindowState(p.windowState() | Qt::WindowMaximized);
    etkilesim().pencereAc(p);
}

void AnaPencere::kayitGecmisi(Defter defter)
{
    ListeIzgara *l = defter == Defter::Gelen ? m_l1 : m_l2;
    if (!yetkiDenetle(KullaniciEkleDegistir) || !listedeKayitVar(l->veri().kayitSayisi()))
        return;
    GecmisSuzgeci s;
    s.tur = defter == Defter::Gelen ? GecmisKayitTuru::Gelen : GecmisKayitTuru::Giden;
    // The id field is parsed as a number, so an id that is not a number gives 0.
    s.kayitId = l->veri().alan(QStringLiteral("id")).toLongLong();
    s.kayitNo = l->veri().alan(QStringLiteral("kayitno"));
    GecmisPenceresi p(this, s);
    p.setWindowState(p.windowState() | Qt::WindowMaximized);
    etkilesim().pencereAc(p);
}

void AnaPencere::hakkinda()
{
    // A fixed-size modal dialog; exec blocks until it is closed.
    QDialog d(this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d.setObjectName(QStringLiteral("kakknd"));
    d.setWindowTitle(QStringLiteral("HAKKINDA"));
    sabitBoyut(&d, 4920, 3144);
    auto *r1 = new QLabel(&d);
    kvz::yerlestir(r1, 240, 240, 1440, 420);
    r1->setPixmap(QIcon(QStringLiteral(":/kvz/logo.svg")).pixmap(r1->size()));
    r1->setScaledContents(true);
    auto *r2 = new QLabel(&d);
    kvz::yerlestir(r2, 4080, 240, 480, 480);
    r2->setPixmap(QIcon(QStringLiteral(":/kvz/anahtar.svg")).pixmap(r2->size()));
    auto *l1 = new QLabel(QStringLiteral("KVZ KALVERA v1.0"), &d);
    kvz::yerlestir(l1, 120, 1080, 4680, 400);
    l1->setAlignment(Qt::AlignCenter);
    l1->setFont(yaziTipi(QStringLiteral("Arial"), 12, true));
    auto *l2 = new QLabel(QStringLiteral("Gelen ve Giden Evrak Kayıt Programı\nDijital Arşiv"), &d);
    kvz::yerlestir(l2, 120, 1680, 4680, 900);
    l2->setAlignment(Qt::AlignCenter);
    l2->setFont(yaziTipi(QStringLiteral("Arial"), 9, false));
    ortala(&d);
    d.exec();
}

// Each of the five status commands runs through durumKomutunuCalistir with this window as its
// parent.
void AnaPencere::gelenIptal() { durumKomutunuCalistir(this, DurumKomutu::GelenIptal); }
void AnaPencere::gelenKullanimaAl() { durumKomutunuCalistir(this, DurumKomutu::GelenKullanimaAl); }
void AnaPencere::cikislariIptal() { durumKomutunuCalistir(this, DurumKomutu::CikislariIptal); }
void AnaPencere::gidenIptal() { durumKomutunuCalistir(this, DurumKomutu::GidenIptal); }
void AnaPencere::gidenKullanimaAl() { durumKomutunuCalistir(this, DurumKomutu::GidenKullanimaAl); }

void AnaPencere::listeYazdir(Defter d)
{
    // Wraps the chosen list as the source for printing; listeKaydet does the same for the two
    // export formats.
    const IzgaraKaynagi liste(*(d == Defter::Gelen ? m_l1 : m_l2));
    kvz::listeYazdir(liste, this);
}

void AnaPencere::listeKaydet(Defter d, bool xls)
{
    const IzgaraKaynagi liste(*(d == Defter::Gelen ? m_l1 : m_l2));
    if (xls)
        listeXlsKaydet(liste, this);
    else
        listeHtmlKaydet(liste, this);
}

void AnaPencere::kaydetMenusu(Defter d, QWidget *dugme)
{
    // The toolbar button pops up the same submenu as the menu bar.
    QMenu *m = (d == Defter::Gelen ? m_dmr : m_zmt)->findChild<QMenu *>(d == Defter::Gelen ? QStringLiteral("xlskayit") : QStringLiteral("zlstkayit"));
    // If the submenu is not found nothing opens; otherwise it pops up at the button's bottom-left
    // corner.
    if (m)
        m->popup(dugme->mapToGlobal(QPoint(0, dugme->height())));
}

void AnaPencere::yerlestir()
{
    // The designed rules, in twips of the window's outer size: header W-230, tab control
    // W-50 by H-1700, panels and toolbars W-300, lists W-300 by H-4100. The tab control
    // takes the client area below the header (the frame the window system draws differs
    // from the designed one), and the others keep their designed distance to it.
    const int W = frameGeometry().width() * 15;
    // A 1000 by 600 pixel frame gives W 15000 and H 9000 twips, so the header gets 14770 twips.
    const int H = frameGeometry().height() * 15;
    const AnaPencereYerlesimi y = AnaPencereYerlesimi::hesapla(W, H);
    // The header is resized only when the rule gives a positive width.
    if (y.baslikGenislik > 0)
        m_baslik->resize(tw(y.baslikGenislik), m_baslik->height());
    // After every resize the title is centred again within the header.
    m_baslik1->move(m_baslik->width() / 2 - m_baslik1->width() / 2, m_baslik1->y());
    const QWidget *merkez = centralWidget();
    const int sekmeW = merkez->width();
    const int sekmeH = merkez->height() - m_xt1->y();
    // Before the window has a real size the client area can be empty, and then nothing else is
    // resized.
    if (sekmeW <= 0 || sekmeH <= 0)
        return;
    m_xt1->resize(sekmeW, sekmeH);
    const int panelW = sekmeW - tw(250);
    // The list height leaves room above it for the panel, the toolbar and the archive-text row.
    const int listeH = sekmeH - tw(2400 + AnaPencereYerlesimi::arsivMetniSatiri);
    // Panels and toolbars keep their heights; only their width follows the window.
    for (QWidget *w : {m_frame6, m_frame2, m_p1Cubuk, m_p2Cubuk})
        if (panelW > 0)
            w->resize(panelW, w->height());
    for (ListeIzgara *l : {m_l1, m_l2})
        if (panelW > 0 && listeH > 0)
            l->resize(panelW, listeH);
}

void AnaPencere::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    yerlestir();
}

void AnaPencere::closeEvent(QCloseEvent *e)
{
    // The layouts are saved and the exit is recorded before exit(0) ends the application's event
    // loop.
    listedosyayaz();
    Giris::cikisKaydet();
    e->accept();
    QCoreApplication::exit(0);
}

void anaPencereyiAc()
{
    auto *p = new AnaPencere;
    // The window deletes itself when it is closed; nothing else keeps the pointer.
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->showMaximized();
}

} // namespace kvz
