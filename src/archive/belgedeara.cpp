/*
 * Builds the find bar over the document viewer and drives the in-document search held in m_arama,
 * painting its result into the viewer and the status label. Enter, Shift+Enter and the buttons go
 * through adim, which either steps the current match or starts yeniArama. A new search reads the
 * page texts through the window's job runner when the document is not held, or searches the held
 * pages in place or as a job depending on their word count; each result then passes through uygula
 * to goster. m_belge, set by belgeAcildi, is the document results must belong to, and job
 * callbacks compare against it so a late result for another document is dropped. Hiding clears the
 * viewer's marks and showing again restores them through isaretleriYenile.
 */
#include "belgedeara.h"

#include "archive/picview.h"
#include "session/etkilesim.h"
#include "session/oturum.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace kvz {

namespace {

// Failure colours: the status label's text and the text box's background, used by durumYaz when
// uyari is set.
const QColor uyariYazisi(170, 20, 20);
const QColor uyariZemini(255, 226, 226);

// A flat 16-pixel tool button owned by ust through Qt's parent-child ownership.
QToolButton *dugme(QWidget *ust, const char *ad, const QIcon &simge, const QString &ipucu)
{
    auto *b = new QToolButton(ust);
    b->setObjectName(QString::fromLatin1(ad));
    b->setIcon(simge);
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    return b;
}

} // namespace

BelgedeAra::BelgedeAra(picview *gorunum, IsCalistirici isCalistir, QWidget *ust)
    : QWidget(ust), m_gorunum(gorunum), m_isCalistir(std::move(isCalistir))
{
    setObjectName(QStringLiteral("belgedeara"));
    setAutoFillBackground(true);
    auto *duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(6, 2, 4, 2);
    duzen->setSpacing(4);

    auto *simge = new QLabel(this);
    simge->setPixmap(QIcon::fromTheme(QStringLiteral("edit-find")).pixmap(16, 16));
    auto *baslik = new QLabel(belgedeAraBasligi + u':', this);
    m_aranan = new QLineEdit(this);
    m_aranan->setObjectName(QStringLiteral("aranan"));
    m_aranan->setPlaceholderText(QStringLiteral("Aranacak Kelimeler"));
    m_aranan->setToolTip(QStringLiteral("Açık Belgenin Sayfalarında Aranacak Kelimeler"));
    m_aranan->setClearButtonEnabled(true);
    m_aranan->setMinimumWidth(200);
    m_aranan->setMaximumWidth(320);
    // The filter takes Enter, Shift+Enter and Esc in the text box before QLineEdit handles them;
    // see eventFilter.
    m_aranan->installEventFilter(this);
    m_oncekiDugme = dugme(this, "onceki", QIcon::fromTheme(QStringLiteral("go-up"), style()->standardIcon(QStyle::SP_ArrowUp)),
                          QStringLiteral("Önceki Eşleşme (Shift+Enter)"));
    m_sonrakiDugme = dugme(this, "sonraki", QIcon::fromTheme(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown)),
                           QStringLiteral("Sonraki Eşleşme (Enter)"));
    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("durum"));
    // An Ignored horizontal policy lets the label shrink below its text width; durumuSigdir then
    // elides the text to whatever width the label gets.
    m_durum->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_durum->setMinimumWidth(40);
    m_kapatDugme = dugme(this, "kapat",
                         QIcon::fromTheme(QStringLiteral("window-close"), style()->standardIcon(QStyle::SP_TitleBarCloseButton)),
                         QStringLiteral("Kapat (Esc)"));
    duzen->addWidget(simge);
    duzen->addWidget(baslik);
    duzen->addWidget(m_aranan, 1);
    duzen->addWidget(m_oncekiDugme);
    duzen->addWidget(m_sonrakiDugme);
    duzen->addSpacing(6);
    // Stretch 2 against the text box's 1: the status label takes twice the spare width, and the
    // box stops growing at 320.
    duzen->addWidget(m_durum, 2);
    duzen->addWidget(m_kapatDugme);

    connect(m_oncekiDugme, &QToolButton::clicked, this, &BelgedeAra::onceki);
    connect(m_sonrakiDugme, &QToolButton::clicked, this, &BelgedeAra::sonraki);
    connect(m_kapatDugme, &QToolButton::clicked, this, &BelgedeAra::kapat);
    // The bar starts hidden; ac or aramaAyarla show it.
    hide();
}

QList<QWidget *> BelgedeAra::komutlar() const
{
    // The close button is not in the list, so a window that locks these controls leaves it usable.
    return {m_aranan, m_oncekiDugme, m_sonrakiDugme};
}

// ---- showing and hiding ----

void BelgedeAra::ac()
{
    // Read before show(), after which isHidden is always false; a second Ctrl+F on a visible bar
    // only refocuses and reselects, without restoring marks or signalling.
    const bool gizliydi = isHidden();
    show();
    m_aranan->setFocus(Qt::ShortcutFocusReason);
    m_aranan->selectAll();
    if (!gizliydi)
        return;
    // The marks of the last search come back while the document is the one searched.
    isaretleriYenile();
    emit gorunurlukDegisti();
}

void BelgedeAra::isaretleriYenile()
{
    // Marks come back only for a search already made on the document open now; a held result for
    // another document would mark the wrong pages.
    if (!isHidden() && m_belge && m_arama.arandi() && m_arama.metin().belge == m_belge)
        goster();
}

void BelgedeAra::kapat()
{
    if (isHidden())
        return;
    // Read before hide(), which moves the focus out of the bar; the viewer gets the focus only if
    // the bar had it.
    const bool odakBurada = isAncestorOf(QApplication::focusWidget());
    hide();
    m_gorunum->vurgulariAyarla({});
    // Page 0 with no rectangle clears the current-match highlight.
    m_gorunum->gecerliVurgu(0, {});
    emit gorunurlukDegisti();
    if (odakBurada)
        m_gorunum->setFocus(Qt::OtherFocusReason);
}

void BelgedeAra::aramaAyarla(const QString &metin, const dizin::AramaIfadesi &ifade)
{
    m_aranan->setText(metin);
    m_metin = metin;
    m_ifade = ifade;
    // The held text and result belong to the old terms, so they are dropped; with m_metin equal to
    // the box text, the next adim still finds arandi() false and searches anew.
    m_arama.bosalt();
    durumYaz(QString(), false);
    if (isHidden()) {
        show();
        emit gorunurlukDegisti();
    }
}

bool BelgedeAra::aramaVar() const
{
    // A bar left with empty terms, for example after adim cleared a blank text, does not search a
    // newly opened document.
    return !isHidden() && !m_ifade.bos();
}

void BelgedeAra::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    durumuSigdir();
}

void BelgedeAra::durumuSigdir()
{
    // One line: a reason on a line of its own follows after a blank; what does not fit
    // ends in "…" (the whole text is the tooltip).
    const QString satir = QString(m_durumMetni).replace(u'\n', u' ');
    // Runs on every resize and every new status; the label shows the elided single line while
    // m_durumMetni keeps the full text.
    m_durum->setText(m_durum->fontMetrics().elidedText(satir, Qt::ElideRight, std::max(0, m_durum->width())));
}

// ---- keys ----

bool BelgedeAra::eventFilter(QObject *nesne, QEvent *e)
{
    if (nesne == m_aranan && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (k->modifiers() & Qt::ShiftModifier)
                onceki();
            else
                sonraki();
            // Returning true consumes the key, so the line edit never sees it.
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            kapat();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, e);
}

void BelgedeAra::keyPressEvent(QKeyEvent *e)
{
    // Covers Esc while a button of the bar has the focus, where the text box's filter does not
    // apply.
    if (e->key() == Qt::Key_Escape) {
        kapat();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- searching ----

void BelgedeAra::sonraki()
{
    adim(false);
}

void BelgedeAra::onceki()
{
    adim(true);
}

void BelgedeAra::adim(bool geri)
{
    const QString metin = m_aranan->text();
    // A text of only spaces counts as empty.
    if (metin.trimmed().isEmpty()) {
        // Nothing to find: the search ends, its marks go.
        m_metin.clear();
        m_ifade = {};
        // metinAyarla with the held text keeps the pages already read but drops the result, so
        // goster clears the marks and the status without reading the document again.
        m_arama.metinAyarla(m_arama.metin());
        goster();
        return;
    }
    // A new text, another document, or one that could not be searched yet (it may have
    // been indexed since): searched anew.
    if (metin != m_metin || !m_arama.arandi() || m_arama.metin().belge != m_belge || !m_arama.metin().okundu()) {
        yeniArama(metin);
        return;
    }
    if (geri)
        m_arama.onceki();
    else
        m_arama.sonraki();
    goster();
}

void BelgedeAra::yeniArama(const QString &metin)
{
    dizin::AramaIfadesi ifade;
    try {
        // On a thrown VeritabaniHatasi, m_metin and m_ifade stay as they were, so the next Enter
        // tries again.
        ifade = dizin::aramaIfadesi(metin);
    } catch (const VeritabaniHatasi &h) {
        // Named as the entry windows name a character the tables cannot hold.
        sistemMesaji(veritabaniHataMetni(h), QStringLiteral("Dikkat"), Simge::Hata);
        m_aranan->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_metin = metin;
    m_ifade = ifade;
    // With no document open, the terms are still kept so belgeAcildi can apply them to the next
    // document.
    if (m_belge == 0) {
        m_arama.bosalt();
        goster();
        durumYaz(aramaIcinBelgeYokMetni, true);
        return;
    }
    // From the page in view on.
    const int sayfa = std::max(1, m_gorunum->gorunenSayfalar().first);
    // Copied into the callbacks, which compare it with m_belge because the open document may
    // change before the job ends.
    const qlonglong belge = m_belge;
    if (m_arama.metin().belge == belge && m_arama.metin().okundu()) {
        const QVector<dizin::SayfaMetni> &sayfalar = m_arama.metin().sayfalar;
        // Empty terms, or at most yerindeAramaSiniri words, are searched at once on this thread;
        // larger texts go to a job.
        if (ifade.bos() || kelimeSayisi(sayfalar) <= yerindeAramaSiniri) {
            uygula(belgedeAra(sayfalar, ifade), sayfa);
            return;
        }
        // The matches of the text searched before go now: a search that does not end
        // (cancelled) leaves none to pass for those of this text.
        m_arama.metinAyarla(BelgeMetni(m_arama.metin()));
        goster();
        m_isCalistir(belgeAramaIsi(sayfalar, ifade), QStringLiteral("Belgede Aranıyor... %p%"),
                     [this, belge, sayfa](const QVariant &sonuc) {
                         // The result is used only if both the open document and the held text are
                         // still this one.
                         if (m_belge == belge && m_arama.metin().belge == belge)
                             uygula(qvariant_cast<BelgeAramaSonucu>(sonuc), sayfa);
                     });
        return;
    }
    // The text is not held or could not be read: one job reads it and searches it for ifade, and
    // its result carries both the pages and the matches.
    m_isCalistir(belgeMetniIsi(belge, ifade), QStringLiteral("Belgenin Metni Okunuyor... %p%"),
                 [this, belge, sayfa](const QVariant &sonuc) {
                     if (m_belge != belge)
                         return;
                     BelgeMetni m = qvariant_cast<BelgeMetni>(sonuc);
                     // The result is copied out before the text is moved into m_arama.
                     BelgeAramaSonucu s = m.sonuc;
                     m_arama.metinAyarla(std::move(m));
                     uygula(std::move(s), sayfa);
                 });
}

void BelgedeAra::uygula(BelgeAramaSonucu sonuc, int sayfa)
{
    m_arama.sonucAyarla(std::move(sonuc));
    // Page 0 means none was asked for, so the current match starts on ilkTamSayfa.
    m_arama.sayfadan(sayfa > 0 ? sayfa : m_arama.ilkTamSayfa());
    goster();
}

void BelgedeAra::belgeAcildi(qlonglong belge, const std::optional<BelgeMetni> &metin, int sayfa)
{
    m_belge = belge;
    // The previous document's text and matches are always dropped, even when the new one arrives
    // without text.
    m_arama.bosalt();
    // A text read for another document is not used.
    if (belge == 0 || !metin || metin->belge != belge) {
        if (!isHidden())
            durumYaz(QString(), false);
        return;
    }
    m_arama.metinAyarla(*metin);
    if (!m_ifade.bos())
        uygula(metin->sonuc, sayfa);
    // A page to open at with no match to show there: the page itself.
    if (m_arama.gecerli() < 0 && sayfa > 0)
        m_gorunum->anapanelresimbul(sayfa);
}

void BelgedeAra::goster()
{
    m_gorunum->vurgulariAyarla(m_arama.vurgular());
    const int g = m_arama.gecerli();
    // g indexes eslesmeler; -1 means there is no current match.
    if (g >= 0)
        m_gorunum->gecerliVurgu(m_arama.eslesmeler()[g].sayfa, m_arama.eslesmeler()[g].kutu);
    else
        m_gorunum->gecerliVurgu(0, {});
    // Warning colours are used when a search found nothing or the text could not be read; a bar
    // that has not searched yet stays plain.
    const bool bos = m_arama.arandi() && m_arama.eslesmeler().isEmpty();
    durumYaz(m_arama.durumMetni(), bos || !m_arama.metin().hata.isEmpty());
}

void BelgedeAra::durumYaz(const QString &metin, bool uyari)
{
    m_durumMetni = metin;
    durumuSigdir();
    m_durum->setToolTip(metin);
    QPalette p = m_durum->palette();
    // Without uyari the colours return to the bar's own palette, undoing an earlier warning.
    p.setColor(QPalette::WindowText, uyari ? uyariYazisi : palette().color(QPalette::WindowText));
    m_durum->setPalette(p);
    QPalette a = m_aranan->palette();
    a.setColor(QPalette::Base, uyari ? uyariZemini : palette().color(QPalette::Base));
    m_aranan->setPalette(a);
}

} // namespace kvz
