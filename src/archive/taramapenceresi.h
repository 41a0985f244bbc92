#pragma once
// The archive window "Digital Arşiv" of one register record: the list of its archived
// documents, opening one into the viewer picview1, deleting, zoom, PDF export; on the
// second tab scanning new pages into picview2 and the save dialog (the second tab's
// commands are in taramapenceresi_tarama.cpp). Opening, the export, printing and the list
// of scanners run as background jobs (ArsivIsi): the window stays live with its commands
// locked, and goes on when the job has ended. "Belgede Ara" (Ctrl+F) finds words in the
// open document with the find bar over the viewer (belgedeara.h); a window opened for an
// "Arşiv Metni" search opens the record's best matching document at its first matching
// page, with the bar showing that search and its matches marked.

#include "archive/arsivblob.h"
#include "archive/arsivisi.h"
#include "archive/arsivtablosu.h"
#include "archive/tarayici.h"
#include "archive/tekerlek.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kvz {

// Asked before pages left in the scan folder for another record are touched; "HAYIR"
// keeps them for that record.
inline const QString yabanciSayfalarMetni =
    QStringLiteral("Tarama Klasöründe Başka Bir Kayıt İçin Taranmış Sayfalar Var.\n"
                   "Bu Sayfalar Silinip Bu Kayıt İçin Taramaya Başlansın mı?\n"
                   "(HAYIR: Sayfalar Kendi Kaydı İçin Saklanır)");

// Asked once in a window about pages left in the scan folder without the record they were
// scanned for (by an older version of the program); "EVET" makes them this record's.
inline const QString sahipsizSayfalarMetni =
    QStringLiteral("Tarama Klasöründe Hangi Kayıt İçin Tarandığı Bilinmeyen Sayfalar Var.\n"
                   "Bu Sayfalar Bu Kayda Ait mi?");
// Asked before those pages, once said not to be this record's, are touched; "HAYIR" keeps
// them as they are.
inline const QString sahipsizSayfalarSilinsinMetni =
    QStringLiteral("Tarama Klasöründe Hangi Kayıt İçin Tarandığı Bilinmeyen Sayfalar Var.\n"
                   "Bu Sayfalar Silinip Bu Kayıt İçin Taramaya Başlansın mı?\n"
                   "(HAYIR: Sayfalar Olduğu Gibi Saklanır)");

// "Belgeyi Sil" deletes the document on view; the list highlights another row (reached
// with the keys).
inline const QString isaretliBelgeAcikDegilMetni =
    QStringLiteral("Listede Seçili Belge Görüntülenen Belge Değil. Silmek İçin Önce Belgeyi Açınız...");
// "Sayfa Ekle" refused: the scan folder holds as many pages as one document may, or the
// page numbers have reached the highest a page name may carry.
inline const QString belgeSayfaSiniriMetni =
    QStringLiteral("Bir Belge En Fazla %1 Sayfa Olabilir, Sayfa Eklenmedi...").arg(arsivGirdiSiniri);
inline const QString sayfaNumarasiSiniriMetni =
    QStringLiteral("Sayfa Numaraları En Fazla 99999 Olabilir, Sayfa Eklenmedi...\n"
                   "Yeni Tarama İle Baştan Başlayabilirsiniz.");

class BelgedeAra;
class IsGostergesi;
class KomutKilidi;
class ListeIzgara;
class picview;

class TaramaPenceresi : public QDialog, public TekerlekPenceresi {
    Q_OBJECT
public:
    explicit TaramaPenceresi(const ArsivSahibi &sahip, QWidget *ust = nullptr);
    ~TaramaPenceresi() override;

    // The highest page number: page names are numbers of one to five digits.
    static constexpr int sonSayfaNo = 99999;

    // How the scan folder names the record its pages were scanned for.
    static QString sahipAnahtari(const ArsivSahibi &sahip);

    // The "Arşiv Metni" search the window was opened for (the words typed in the search
    // panel whose list held the record); empty for none. Set before the window is shown:
    // once shown, the window looks for the record's document that matches best and opens
    // it at its first matching page, the words marked and the find bar holding the search
    // (which applies to every document opened after, until the bar is closed). A text
    // holding a character the tables cannot hold is named, and nothing is searched.
    void arsivMetniAyarla(const QString &metin);
    const QString &arsivMetni() const { return m_arsivMetni; }

    // Fills the archive list of the record.
    void belgeyukle();
    void kvzWheelScroll(int pos, const QString &kontroladi) override;

    // The commands, as the buttons and the list run them.
    // Opening, "Pdf kaydet" and "Yazdır" (once its dialog is answered) start a background
    // job and return; `isBitti` follows.
    void belgeAc();       // a press in the list: the current row's document into picview1
    void belgeSil();      // "Belgeyi Sil"
    void pdfKaydet();     // "Pdf kaydet"
    void yazdir();        // "Yazdır"
    void buyut();         // "Büyüt"
    void kucult();        // "Küçült"
    void ortala();        // "Ortala"
    void yeniTarama();    // "Yeni Tarama"
    void ayniSayfa();     // "Aynı Sayfayı Yeniden Tara"
    void sayfaEkle();     // "Sayfa Ekle"
    void tarayiciSec();   // "Tarayıcı Seç"
    void kaydet();        // "Kaydet"
    void belgedeAraAc();  // "Belgede Ara" (Ctrl+F): the find bar of the archive tab

    int sayfano() const { return m_sayfano; }
    bool belgeacik() const { return m_belgeacik; }
    // A background job or a scan runs: the commands are locked.
    bool mesgul() const { return m_is || m_tarayici->calisiyor(); }
    // The running background job; null when none runs.
    ArsivIsi *arkaPlanIsi() const { return m_is; }
    ListeIzgara *l1() const { return m_l1; }
    picview *picview1() const { return m_picview1; }
    picview *picview2() const { return m_picview2; }
    QTabWidget *xt1() const { return m_xt1; }
    BelgedeAra *belgedeAra() const { return m_belgedeAra; }
    BelgeTarayici *tarayici() const { return m_tarayici; }

signals:
    // A background job of the window has ended and the window has gone on after it.
    void isBitti();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // Esc closes the find bar first, wherever the focus is; then the window.
    void keyPressEvent(QKeyEvent *e) override;
    // Esc and the close button. While a job runs it is asked to stop, and the window
    // closes once it has ended.
    void reject() override;

private:
    QToolButton *simgeDugmesi(QWidget *ust, const char *ad, const QString &ipucu, const char *simge, int x, int y);
    QPushButton *taramaDugmesi(QWidget *ust, const char *ad, const QString &metin, int x);
    void mesgulOl(bool mesgul);
    // Runs `is` as the window's background job, with the commands locked and its progress
    // in the archive tab's indicator in `bicim` (none when empty). `sonra` goes on with its
    // result; `olmazsa` runs when it failed or was cancelled, before a failure is shown
    // with `vtBasligi` ahead of the server's reason.
    void isBaslat(ArsivIsi::Is is, const QString &bicim, std::function<void(const QVariant &)> sonra,
                  std::function<void()> olmazsa, const QString &vtBasligi);
    // After a job: the window closes when the clerk asked for it meanwhile (true).
    bool kapanacaksaKapan();
    void kapan();
    // Scans page `no` into `klasor`; `basarili` runs after a page was written,
    // `basarisiz` after a failed or cancelled scan.
    void belgetara(const QString &klasor, int no, std::function<void()> basarili,
                   std::function<void()> basarisiz = nullptr);
    // Pages of another record wait in the scan folder: asks whether they go; true when
    // the scan folder is this record's to use.
    bool taramaKlasoruBizim();
    // Pages of no known record wait in the scan folder: asks, once in this window, whether
    // they are this record's, and takes them on "EVET".
    void sahipsizSayfalariSor();
    // This record's pages waiting in the scan folder (the highest number `enBuyuk`, -1 for
    // none) are shown in picview2; numbering goes on after them.
    void bekleyenSayfalariGoster(qint64 enBuyuk);
    // The pages in the scan folder are marked as scanned for this record; false when the
    // mark could not be written.
    bool sayfalariSahiplen();
    // Document `id` opened into picview1; with a search on in the find bar its text is
    // read along and its matches marked, the current one on page `sayfa` or after it.
    void belgeyiAc(qlonglong id, int sayfa = 0);
    // The search the window was opened for: the record's best document opened with it.
    void arsivMetnindenAc();
    // The viewer of the archive tab and the find bar above it, for the window's size.
    void sayfaAlaniniYerlestir();
    // The list highlights the row of the document on view, none when none is.
    void gorunenBelgeyiIsaretle();
    // After the document `id` was deleted: the viewer and "ddata" keep nothing of it.
    void silinenBelgeyiKaldir(qlonglong id);

    ArsivSahibi m_sahip;
    QString m_arsivMetni;
    bool m_arsivMetniAcilacak = false;
    int m_sayfano = 0;
    bool m_belgeacik = false;
    ArsivIsi *m_is = nullptr;
    bool m_kapanacak = false;
    qlonglong m_acikBelge = 0; // the document shown in picview1, 0 for none
    std::function<void()> m_taramaSonrasi;
    std::function<void()> m_taramaBasarisiz;
    // The scan folder holds pages scanned for another record (or for no known one).
    bool m_yabanciSayfalar = false;
    // They are pages of no known record; and this window has not asked about them yet.
    bool m_sahipsiz = false;
    bool m_sahipsizSorulacak = false;
    // What "Aynı Sayfayı Yeniden Tara" retries after a failed or cancelled scan: "Sayfa
    // Ekle" or "Yeni Tarama" as a whole; otherwise it rescans the current page.
    bool m_sayfaEkleYarim = false;
    bool m_yeniTaramaYarim = false;

    QWidget *m_baslik;
    QLabel *m_baslik1;
    QTabWidget *m_xt1;
    ListeIzgara *m_l1;
    picview *m_picview1;
    picview *m_picview2;
    BelgedeAra *m_belgedeAra;
    QList<QWidget *> m_komutlar;
    std::unique_ptr<KomutKilidi> m_kilit;
    IsGostergesi *m_isGostergesi;
    QProgressBar *m_ilerleme;
    QPushButton *m_iptal;
    BelgeTarayici *m_tarayici;
};

} // namespace kvz
