/*
 * Builds the history window and lists by the filter read from its controls. The constructor lays
 * out a dark title band, a frame of filters, a toolbar, the grid and a status line, then sets the
 * controls from the opening filter. `suzgec` reads them back. `listele` hands that filter and the
 * row limit to an `ArsivIsi` job, while `mesgul` turns the commands off and shows a wait cursor.
 * `listeGeldi` then fills the grid, keeps each row's change lengths and reports the count or the
 * error. The first listing starts from `showEvent`, and `done` will not close the window while a
 * listing runs.
 */
#include "gecmispenceresi.h"

#include "archive/arsivisi.h"
#include "register/cikti/listekomutlari.h"
#include "register/liste/izgarakaynagi.h"
#include "register/liste/listeizgara.h"
#include "register/liste/sutunsecici.h"
#include "session/ayarlar.h"
#include "session/etkilesim.h"
#include "session/gorunum.h"
#include "session/kullanicilar.h"
#include "session/oturum.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kvz {

namespace {

// First entry of both the user box and the action box, standing for no filter; `suzgec` compares
// the user text with it and treats action index 0 as it.
const QString tumu = QStringLiteral("TÜMÜ");

QIcon temaSimgesi(const char *ad)
{
    return QIcon::fromTheme(QString::fromLatin1(ad));
}

QGroupBox *cerceve(const QString &baslik, QWidget *ust)
{
    auto *g = new QGroupBox(baslik, ust);
    g->setFont(yaziTipi(QStringLiteral("Arial"), 8.4, true));
    return g;
}

QLabel *etiket(const QString &metin)
{
    auto *l = new QLabel(metin);
    l->setFont(yaziTipi(QStringLiteral("Arial"), 8, false));
    return l;
}

QToolButton *aracDugmesi(QWidget *ust, const char *simge, const QString &ipucu)
{
    auto *b = new QToolButton(ust);
    b->setIcon(temaSimgesi(simge));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    // Sizes throughout the window are given in twips and passed through `tw`, like the
    // constructor's `resize`.
    b->setFixedSize(tw(555), tw(435));
    return b;
}

} // namespace

GecmisPenceresi::GecmisPenceresi(QWidget *ust, const GecmisSuzgeci &ilk)
    : QDialog(ust, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("islemgecmisi"));
    // Any positive record key opens the window as one record's history; the band below repeats
    // whichever title is chosen.
    const bool tekKayit = ilk.kayitId > 0;
    setWindowTitle(tekKayit ? QStringLiteral("Kayıt Geçmişi") : QStringLiteral("İşlem Geçmişi"));
    setWindowIcon(QIcon(QStringLiteral(":/kvz/anahtar.svg")));
    setModal(true);
    resize(tw(18000), tw(10800));
    setFont(yaziTipi(QStringLiteral("MS Sans Serif"), 8.25));

    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, tw(60));
    dikey->setSpacing(tw(60));

    m_bant = new QLabel(windowTitle(), this);
    m_bant->setFixedHeight(tw(435));
    m_bant->setFont(yaziTipi(QStringLiteral("Arial"), 12, true));
    m_bant->setAlignment(Qt::AlignCenter);
    m_bant->setStyleSheet(QStringLiteral("background-color: rgb(64, 0, 0); color: white; border: 1px solid black;"));
    dikey->addWidget(m_bant);

    // The filters.
    auto *arama = cerceve(QStringLiteral("Arama Seçenekleri"), this);
    m_suzgecler = arama;
    auto *yatay = new QHBoxLayout(arama);
    yatay->setSpacing(tw(120));

    auto *tarih = cerceve(QStringLiteral("Tarih Aralığı"), arama);
    auto *tarihIzgara = new QGridLayout(tarih);
    m_baslangic = tarihKutusu(tarih);
    m_baslangic->setObjectName(QStringLiteral("tr1"));
    m_bitis = tarihKutusu(tarih);
    m_bitis->setObjectName(QStringLiteral("tr2"));
    m_tumTarihler = new QCheckBox(QStringLiteral("Tüm Tarihler"), tarih);
    m_tumTarihler->setObjectName(QStringLiteral("tumtarihler"));
    tarihIzgara->addWidget(etiket(QStringLiteral("Başlangıç")), 0, 0);
    tarihIzgara->addWidget(m_baslangic, 0, 1);
    tarihIzgara->addWidget(etiket(QStringLiteral("Bitiş")), 1, 0);
    tarihIzgara->addWidget(m_bitis, 1, 1);
    tarihIzgara->addWidget(m_tumTarihler, 2, 1);
    // The lambda's `tumu` is the checkbox state and hides the namespace constant; when checked,
    // the two date boxes are greyed out and `suzgec` leaves both dates unset.
    connect(m_tumTarihler, &QCheckBox::toggled, this, [this](bool tumu) {
        m_baslangic->setEnabled(!tumu);
        m_bitis->setEnabled(!tumu);
    });
    yatay->addWidget(tarih);

    auto *kisi = cerceve(QStringLiteral("Kullanıcı ve İşlem"), arama);
    auto *kisiIzgara = new QGridLayout(kisi);
    m_kullanici = new QComboBox(kisi);
    m_kullanici->setObjectName(QStringLiteral("kullanici"));
    // Editable, so a name missing from the table of users can still be typed and used as a filter.
    m_kullanici->setEditable(true);
    yazilanMetinKalir(m_kullanici);
    m_kullanici->setMinimumWidth(tw(2760));
    m_eylem = new QComboBox(kisi);
    m_eylem->setObjectName(QStringLiteral("eylem"));
    m_eylem->addItem(tumu);
    m_eylem->addItems(gecmis::eylemler());
    turkceSatirlar(m_kullanici);
    turkceSatirlar(m_eylem);
    kisiIzgara->addWidget(etiket(QStringLiteral("Kullanıcı")), 0, 0);
    kisiIzgara->addWidget(m_kullanici, 0, 1);
    kisiIzgara->addWidget(etiket(QStringLiteral("İşlem")), 1, 0);
    kisiIzgara->addWidget(m_eylem, 1, 1);
    kisiIzgara->setRowStretch(2, 1);
    yatay->addWidget(kisi);

    auto *kayit = cerceve(QStringLiteral("Kayıt"), arama);
    auto *kayitIzgara = new QGridLayout(kayit);
    m_tur = new QComboBox(kayit);
    m_tur->setObjectName(QStringLiteral("kayitturu"));
    // Items must follow the order of `GecmisKayitTuru`, since the index is converted to that enum
    // and back by plain casts here and in `suzgec`.
    m_tur->addItems(gecmisKayitTurleri());
    turkceSatirlar(m_tur);
    m_kayitNo = new QLineEdit(kayit);
    m_kayitNo->setObjectName(QStringLiteral("kayitno"));
    m_kayitNo->setFont(yaziTipi(QStringLiteral("Arial"), 9.6, true));
    m_kayitNo->setMinimumWidth(tw(1860));
    kayitIzgara->addWidget(etiket(QStringLiteral("Kayıt Türü")), 0, 0);
    kayitIzgara->addWidget(m_tur, 0, 1);
    kayitIzgara->addWidget(etiket(QStringLiteral("Kayıt No")), 1, 0);
    kayitIzgara->addWidget(m_kayitNo, 1, 1);
    kayitIzgara->setRowStretch(2, 1);
    yatay->addWidget(kayit);

    m_listele = new QPushButton(temaSimgesi("edit-find"), QStringLiteral("Listele"), arama);
    m_listele->setObjectName(QStringLiteral("listele"));
    m_listele->setIconSize(QSize(22, 22));
    m_listele->setMinimumSize(tw(1500), tw(705));
    m_listele->setAutoDefault(false);
    yatay->addWidget(m_listele, 0, Qt::AlignVCenter);
    yatay->addStretch(1);
    dikey->addWidget(arama);

    // The toolbar of the list.
    auto *cubuk = new QWidget(this);
    m_cubuk = cubuk;
    auto *cubukYatay = new QHBoxLayout(cubuk);
    cubukYatay->setContentsMargins(tw(45), 0, tw(45), 0);
    cubukYatay->setSpacing(tw(30));
    QToolButton *yazdirD = aracDugmesi(cubuk, "document-print", QStringLiteral("Liste Yazdır"));
    QToolButton *kaydetD = aracDugmesi(cubuk, "document-save-as", QStringLiteral("Liste Kaydet"));
    QToolButton *ayrintiD = aracDugmesi(cubuk, "document-properties", QStringLiteral("İşlem Ayrıntısı"));
    auto *kaydetMenusu = new QMenu(this);
    kaydetMenusu->setObjectName(QStringLiteral("gecmiskayit"));
    connect(kaydetMenusu->addAction(temaSimgesi("x-office-spreadsheet"), QStringLiteral("Exel")), &QAction::triggered,
            this, &GecmisPenceresi::xlsKaydet);
    connect(kaydetMenusu->addAction(temaSimgesi("text-html"), QStringLiteral("Web Sayfası")), &QAction::triggered,
            this, &GecmisPenceresi::htmlKaydet);
    connect(yazdirD, &QToolButton::clicked, this, &GecmisPenceresi::yazdir);
    // Opens the save menu just under the button, so XLS or HTML is chosen there.
    connect(kaydetD, &QToolButton::clicked, this,
            [kaydetMenusu, kaydetD] { kaydetMenusu->popup(kaydetD->mapToGlobal(QPoint(0, kaydetD->height()))); });
    connect(ayrintiD, &QToolButton::clicked, this, &GecmisPenceresi::ayrintiGoster);
    for (QToolButton *b : {yazdirD, kaydetD, ayrintiD})
        cubukYatay->addWidget(b);
    cubukYatay->addStretch(1);
    auto *kapatD = new QPushButton(temaSimgesi("window-close"), QStringLiteral("Kapat"), cubuk);
    kapatD->setObjectName(QStringLiteral("kapat"));
    kapatD->setAutoDefault(false);
    connect(kapatD, &QPushButton::clicked, this, &QDialog::reject);
    cubukYatay->addWidget(kapatD);
    dikey->addWidget(cubuk);

    // The list.
    m_liste = new ListeIzgara(this);
    m_liste->setObjectName(QStringLiteral("l3"));
    gecmisListesiniKur(m_liste);
    // The column layout read here is written back to the same file in `done`.
    m_liste->duzeniYukle(programDosyasi(QString::fromLatin1(gecmisDuzenDosyasi)));
    m_sutunSecici = new QMenu(this);
    m_sutunSecici->setObjectName(QStringLiteral("l3ayr"));
    // A click on any column header opens the column chooser at the mouse position; the column
    // index is ignored.
    connect(m_liste, &ListeIzgara::baslikTiklandi, this,
            [this](int) { sutunSeciciyiAc(m_sutunSecici, m_liste, QCursor::pos()); });
    connect(m_liste, &ListeIzgara::ciftTiklandi, this, &GecmisPenceresi::ayrintiGoster);
    auto *listeKutusu = new QHBoxLayout;
    listeKutusu->setContentsMargins(tw(45), 0, tw(45), 0);
    listeKutusu->addWidget(m_liste);
    dikey->addLayout(listeKutusu, 1);

    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("durum"));
    m_durum->setContentsMargins(tw(90), 0, tw(90), 0);
    dikey->addWidget(m_durum);

    // The filter the window opens with.
    QStringList adlar;
    // A failed read leaves `adlar` empty, and the box then holds only "TÜMÜ".
    try {
        adlar = Kullanicilar::adlar();
    } catch (const VeritabaniHatasi &) {
        // A name can still be typed.
    }
    QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Sorted by Turkish collation first, so `removeDuplicates`, which keeps the first copy, leaves
    // the names sorted.
    std::sort(adlar.begin(), adlar.end(), [&c](const QString &x, const QString &y) { return c.compare(x, y) < 0; });
    adlar.removeDuplicates();
    m_kullanici->addItem(tumu);
    m_kullanici->addItems(adlar);
    // No user selects "TÜMÜ"; a given user clears the selection and shows the name as typed text,
    // so a name absent from the list still filters.
    m_kullanici->setCurrentIndex(ilk.kullanici.isEmpty() ? 0 : -1);
    if (!ilk.kullanici.isEmpty())
        m_kullanici->setEditText(ilk.kullanici);
    const QDate bugun = QDate::currentDate();
    // A missing start date becomes 30 days before today and a missing end date becomes today;
    // these only matter once "Tüm Tarihler" is unchecked.
    m_baslangic->setDate(ilk.baslangic.isValid() ? ilk.baslangic : bugun.addDays(-30));
    m_bitis->setDate(ilk.bitis.isValid() ? ilk.bitis : bugun);
    // All dates are checked only when neither bound was given; checking it sends `toggled`, which
    // greys out both date boxes.
    m_tumTarihler->setChecked(!ilk.baslangic.isValid() && !ilk.bitis.isValid());
    m_tur->setCurrentIndex(int(ilk.tur));
    m_kayitNo->setText(ilk.kayitNo);
    // An action not found in the box falls back to index 0, "TÜMÜ".
    const int e = m_eylem->findText(ilk.eylem);
    m_eylem->setCurrentIndex(e < 0 ? 0 : e);
    // Enables or clears the number box for the opening register; the handlers are connected only
    // after the controls are set, so this setup does not reset `m_kayitId`.
    kayitTuruDegisti();
    m_kayitId = ilk.kayitId;
    // A changed register or number is a filter of its own, no longer the one record.
    connect(m_tur, &QComboBox::currentIndexChanged, this, [this] {
        m_kayitId = 0;
        kayitTuruDegisti();
    });
    // `textEdited` fires only on typing, not on `setText` above, so only a user's change drops the
    // one-record key.
    connect(m_kayitNo, &QLineEdit::textEdited, this, [this] { m_kayitId = 0; });
    connect(m_listele, &QPushButton::clicked, this, &GecmisPenceresi::listele);
    connect(m_kayitNo, &QLineEdit::returnPressed, this, &GecmisPenceresi::listele);
    // Enter in the number box or in the user box's editor lists, just like "Listele".
    connect(m_kullanici->lineEdit(), &QLineEdit::returnPressed, this, &GecmisPenceresi::listele);
    enterDugmeyeBasar(this);
}

// Only incoming and outgoing records carry a number; for any other kind the box is cleared and
// disabled, and `suzgec` then sends neither number nor record key.
void GecmisPenceresi::kayitTuruDegisti()
{
    const auto t = GecmisKayitTuru(m_tur->currentIndex());
    const bool numarali = t == GecmisKayitTuru::Gelen || t == GecmisKayitTuru::Giden;
    m_kayitNo->setEnabled(numarali);
    if (!numarali)
        m_kayitNo->clear();
}

// The date range is set only when "Tüm Tarihler" is unchecked, and the user only when the trimmed
// text differs from "TÜMÜ".
GecmisSuzgeci GecmisPenceresi::suzgec() const
{
    GecmisSuzgeci s;
    if (!m_tumTarihler->isChecked()) {
        s.baslangic = m_baslangic->date();
        s.bitis = m_bitis->date();
    }
    const QString kisi = m_kullanici->currentText().trimmed();
    if (kisi != tumu)
        s.kullanici = kisi;
    // `max` turns a register index of -1 (no selection) into the first kind.
    s.tur = GecmisKayitTuru(std::max(0, m_tur->currentIndex()));
    if (m_kayitNo->isEnabled()) {
        s.kayitNo = m_kayitNo->text().trimmed();
        // The record key travels only with the number, so a disabled number box also drops a
        // one-record filter.
        s.kayitId = m_kayitId;
    }
    if (m_eylem->currentIndex() > 0)
        s.eylem = m_eylem->currentText();
    return s;
}

GecmisPenceresi::~GecmisPenceresi()
{
    // A window closed while it lists: the job stops with it, the wait cursor goes too.
    if (m_mesgul)
        QApplication::restoreOverrideCursor();
}

// Every `setOverrideCursor` here is matched by one `restoreOverrideCursor`, either when the job
// reports back or in the destructor; the flag also makes `listele` and `done` refuse to act.
void GecmisPenceresi::mesgul(bool evet)
{
    m_mesgul = evet;
    m_suzgecler->setEnabled(!evet);
    m_cubuk->setEnabled(!evet);
    m_liste->setEnabled(!evet);
    if (evet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_durum->setText(QStringLiteral("İşlem Geçmişi Alınıyor..."));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void GecmisPenceresi::listele()
{
    // A second request while a job runs is ignored rather than queued.
    if (m_mesgul)
        return;
    const GecmisSuzgeci s = suzgec();
    // Filter and limit are copied by value so the job's thread never reads the window's widgets.
    const int sinir = m_sinir;
    // The rows come back through this, read on the job's thread while the window waits
    // with its commands off.
    auto sonuc = std::make_shared<GecmisListesi>();
    auto *is = new ArsivIsi(this);
    // Both the job and this handler share `sonuc`, so the rows outlive the job's function until
    // they are shown.
    connect(is, &ArsivIsi::tamamlandi, this, [this, sonuc] { listeGeldi(*sonuc, QString()); });
    connect(is, &ArsivIsi::basarisiz, this, [this](const std::exception_ptr &e) {
        // The default text is replaced by the database error's own user text when it has one; any
        // other exception keeps the default.
        QString hata = gecmis::listeHatasiMetni;
        try {
            std::rethrow_exception(e);
        } catch (const VeritabaniHatasi &h) {
            if (!h.kullaniciMetni().isEmpty())
                hata = h.kullaniciMetni();
        } catch (...) {
        }
        listeGeldi({}, hata);
    });
    // The job deletes itself after `bitti`, which follows either outcome.
    connect(is, &ArsivIsi::bitti, is, &QObject::deleteLater);
    mesgul(true);
    is->baslat([s, sinir, sonuc](IsDenetimi &) {
        // On a connection of the job's own, made like the session's main connection.
        Oturum::ayriBaglantiyla(anabaglanti, [&](QSqlDatabase db) { *sonuc = gecmisiOku(db, s, sinir); });
        return QVariant();
    });
}

void GecmisPenceresi::listeGeldi(const GecmisListesi &sonuc, const QString &hata)
{
    mesgul(false);
    // On failure `sonuc` is empty, so the grid is emptied as well.
    gecmisListesiniDoldur(*m_liste, sonuc.satirlar);
    // Indexed by row position; `ayrintiGoster` looks up the current row here and checks the bound
    // before using it.
    m_degisiklikBoylari.clear();
    m_degisiklikBoylari.reserve(sonuc.satirlar.size());
    for (const GecmisSatiri &s : sonuc.satirlar)
        m_degisiklikBoylari.push_back(s.degisiklikBoylari);
    // Set on failure too, so a later `showEvent` does not start another listing by itself.
    m_listelendi = true;
    const int n = int(sonuc.satirlar.size());
    if (!hata.isEmpty()) {
        m_durum->setText(hata);
        // A record-number error also moves the focus to the number box, so the number can be
        // corrected at once.
        mesajver(hata, 2, hata == gecmis::kayitNoHatasiMetni ? 2 : 3, 1);
        if (hata == gecmis::kayitNoHatasiMetni)
            m_kayitNo->setFocus();
        emit listelendi(0);
        return;
    }
    // `dahaVar` means the limit cut the list short; the status then shows the limit text instead
    // of the count, e.g. "1.234 İşlem Listelendi." when not cut.
    m_durum->setText(sonuc.dahaVar ? gecmis::sinirMetni(m_sinir)
                                   : QStringLiteral("%1 İşlem Listelendi.")
                                         .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(n)));
    m_liste->setFocus();
    emit listelendi(n);
}

QString GecmisPenceresi::durumMetni() const
{
    return m_durum->text();
}

void GecmisPenceresi::yazdir()
{
    const IzgaraKaynagi liste(*m_liste);
    listeYazdir(liste, this);
}

void GecmisPenceresi::xlsKaydet()
{
    const IzgaraKaynagi liste(*m_liste);
    listeXlsKaydet(liste, this);
}

void GecmisPenceresi::htmlKaydet()
{
    const IzgaraKaynagi liste(*m_liste);
    listeHtmlKaydet(liste, this);
}

void GecmisPenceresi::ayrintiGoster()
{
    const ListeVeri &v = m_liste->veri();
    // With no records or no current row there is nothing to show.
    if (!listedeKayitVar(v.kayitSayisi()) || v.gecerliSatir() < 0)
        return;
    const size_t satir = size_t(v.gecerliSatir());
    QStringList satirlar;
    for (int i = 0; i < m_liste->sutunSayisi(); ++i) {
        const QString alan = m_liste->sutunAlani(i);
        QString deger = v.alan(alan);
        // Each changed field on a line of its own.
        if (alan == QLatin1String("degisiklik") && !deger.isEmpty())
            deger = QStringLiteral("\n    ") +
                    (satir < m_degisiklikBoylari.size() ? degisiklikParcalari(deger, m_degisiklikBoylari[satir])
                                                        : QStringList{deger})
                        .join(QStringLiteral("\n    "));
        satirlar << m_liste->sutunBasligi(i) + QStringLiteral(": ") + deger;
    }
    const QString metin = satirlar.join(u'\n');

    // A window of its own: a long description may make the row taller than the screen,
    // and the text then scrolls instead of running off it.
    QDialog d(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    d.setObjectName(QStringLiteral("islemayrintisi"));
    d.setWindowTitle(QStringLiteral("İşlem Ayrıntısı"));
    d.setWindowIcon(windowIcon());
    auto *dikey = new QVBoxLayout(&d);
    auto *kutu = new QPlainTextEdit(metin, &d);
    kutu->setObjectName(QStringLiteral("ayrinti"));
    kutu->setReadOnly(true);
    dikey->addWidget(kutu, 1);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), &d);
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, &d, &QDialog::accept);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(tamam);
    dikey->addLayout(alt);
    // As tall as the text, within three quarters of the screen.
    const QRect alan = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
    // Width is the smaller of `tw(9000)` and 90% of the screen width, e.g. 900 on a
    // 1000-pixel-wide screen.
    const int genislik = qMin(tw(9000), alan.width() * 9 / 10);
    const QFontMetrics fm(kutu->font());
    // The height of the word-wrapped text, measured in a box 60 narrower than the dialog and with
    // a height of 1 << 24, so the text is never cut off; two line spacings are added as room.
    const int metinYuksekligi =
        fm.boundingRect(QRect(0, 0, genislik - 60, 1 << 24), Qt::TextWordWrap, metin).height() + 2 * fm.lineSpacing();
    // Height is the text plus the button and 40, kept between `tw(2400)` and three quarters of the
    // screen, e.g. at most 600 on an 800-pixel-high screen.
    d.resize(genislik, qBound(tw(2400), metinYuksekligi + tamam->sizeHint().height() + 40, alan.height() * 3 / 4));
    tamam->setFocus();
    etkilesim().pencereAc(d);
}

void GecmisPenceresi::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The first listing once the window is painted.
    if (!m_listelendi && !e->spontaneous())
        QTimer::singleShot(0, this, [this] {
            if (!m_listelendi && isVisible())
                listele();
        });
}

// "Kapat", Escape and the close button all reach here through `reject`, so none of them closes the
// window while a listing runs.
void GecmisPenceresi::done(int sonuc)
{
    // The listing in progress ends first.
    if (m_mesgul)
        return;
    // Saves the column layout on each close, whether accepted or rejected.
    m_liste->duzeniKaydet(programDosyasi(QString::fromLatin1(gecmisDuzenDosyasi)));
    QDialog::done(sonuc);
}

} // namespace kvz
