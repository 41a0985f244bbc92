#pragma once
// The find bar "Belgede Ara" of the archive window: a text box, the previous and the next
// match, and what the search came to ("3 / 12", "Bulunamadı", "Belge Henüz
// Dizinlenmedi..."), over the viewer of the open document. It marks the matches on the
// pages and brings the current one into view. The page texts are read from the index, as
// a background job of the window, the first time the open document is searched (or along
// with its opening, while a search is on); the search itself runs as a job too when the
// document holds many words. The logic is BelgeIciArama (belgeiciarama.h).
//
// Keys in the text box: Enter the next match, Shift+Enter the previous one, Esc closes the
// bar (and its marks go).

#include "archive/arsivisi.h"
#include "archive/belgeiciarama.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kvz {

class picview;

inline const QString belgedeAraBasligi = QStringLiteral("Belgede Ara");

class BelgedeAra : public QWidget {
    Q_OBJECT
public:
    // Runs a job as the window's background job with its progress shown in `bicim`;
    // `sonra` hears its result. False when it cannot start (another job runs).
    using IsCalistirici = std::function<bool(ArsivIsi::Is, const QString &bicim, std::function<void(const QVariant &)> sonra)>;

    BelgedeAra(picview *gorunum, IsCalistirici isCalistir, QWidget *ust = nullptr);

    // Ctrl+F: the bar shows with its text selected and the focus; the marks of its last
    // search in the open document come back.
    void ac();
    // Esc: the bar hides and the marks go.
    void kapat();
    // The next and the previous match (Enter, Shift+Enter, F3, Shift+F3, the buttons). A
    // text not searched yet is searched first: its first match from the page in view.
    void sonraki();
    void onceki();
    // A search to be on from now (the window was opened for it): the bar shows with the
    // text; it applies to each document opened.
    void aramaAyarla(const QString &metin, const dizin::AramaIfadesi &ifade);

    // Whether a document opened now is to be searched: the bar shows with a search made.
    bool aramaVar() const;
    const dizin::AramaIfadesi &aramaIfadesi() const { return m_ifade; }
    // The window opened document `belge` into the viewer (0: none is open any more). With
    // `metin` (read along with the opening, searched for aramaIfadesi) its matches are
    // marked and the current one is the first on page `sayfa` or after it (0: on the first
    // page holding every word).
    void belgeAcildi(qlonglong belge, const std::optional<BelgeMetni> &metin, int sayfa = 0);
    // The viewer loaded the open document again ("Ortala"): the marks of the search come back.
    void isaretleriYenile();
    // The document on view is gone (deleted): nothing of it is held.
    void belgeKapandi() { belgeAcildi(0, std::nullopt); }

    // What the bar says of the search (in the colours of a failure with `uyari`).
    void durumYaz(const QString &metin, bool uyari);

    QLineEdit *aranan() const { return m_aranan; }
    QToolButton *oncekiDugmesi() const { return m_oncekiDugme; }
    QToolButton *sonrakiDugmesi() const { return m_sonrakiDugme; }
    // What the bar says, whole (the label shortens it to its width).
    const QString &durumMetni() const { return m_durumMetni; }
    // The controls the window locks while a job runs.
    QList<QWidget *> komutlar() const;

signals:
    // The bar was shown or hidden: the window places the viewer again.
    void gorunurlukDegisti();

protected:
    bool eventFilter(QObject *nesne, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void adim(bool geri);
    // A new search of the text typed: read the document first when it is not held.
    void yeniArama(const QString &metin);
    void uygula(BelgeAramaSonucu sonuc, int sayfa);
    // The marks, the current match and the state in the viewer and the bar.
    void goster();
    void durumuSigdir();

    picview *m_gorunum;
    IsCalistirici m_isCalistir;
    BelgeIciArama m_arama;
    qlonglong m_belge = 0;
    // The search on: its text as typed and its terms.
    QString m_metin;
    dizin::AramaIfadesi m_ifade;

    QLineEdit *m_aranan;
    QToolButton *m_oncekiDugme;
    QToolButton *m_sonrakiDugme;
    QToolButton *m_kapatDugme;
    QLabel *m_durum;
    QString m_durumMetni;
};

} // namespace kvz
