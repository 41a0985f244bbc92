#pragma once
// The main window "demirbas": the incoming and outgoing lists with their search panels,
// toolbars and menus.

#include "aramalar.h"

#include <QMainWindow>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kvz {

class ListeIzgara;
class XP_ProgressBar;

// The size rules of the window, in twips, for an outer size W x H.
struct AnaPencereYerlesimi {
    int baslikGenislik;     // header band
    int sekmeGenislik, sekmeYukseklik;
    int panelGenislik;      // search panels and toolbars
    int listeGenislik, listeYukseklik;
    static AnaPencereYerlesimi hesapla(int W, int H);
    // The row "Arşiv Metni" the search panels hold below their designed rows: the toolbars
    // and lists stand lower by this much, and the lists are shorter by as much.
    static constexpr int arsivMetniSatiri = 420;
};

class AnaPencere : public QMainWindow {
    Q_OBJECT
public:
    explicit AnaPencere(QWidget *ust = nullptr);

    // Hand-over values read by the windows this one opens.
    QString demisbasactur;    // "1" new incoming record, "2" edit
    QString demisbasactur2;   // "1" register an exit, "2" edit an outgoing record
    QString demisbasacturid;  // id of the current incoming row
    QString demisbasacturid2; // id of the current outgoing row
    int digitalyer = 1;
    int digitaltip = 0;
    QString digitalid;

    // Reload the document types (grb, grb2) and the user names (per, per2).
    void gruyukle();
    void peryukle();
    // Lists every incoming record of a register number, whatever its status.
    void sgtarihyenikayitbul(const QString &kytno);
    // Removes from the incoming list the rows whose field `sec` holds true, from the
    // current row on; only the list changes.
    void secilenisill1();
    // Reads the column layouts of both lists from the program folder.
    void listedosyaoku();
    // Writes the column layouts of both lists to the program folder.
    void listedosyayaz();

    ListeIzgara *l1() const { return m_l1; }
    ListeIzgara *l2() const { return m_l2; }
    QTabWidget *sekmeler() const { return m_xt1; }
    // User name shown in panel 3 of the status bar; the entry windows store it in `per`.
    QString kullaniciPaneli() const;

    // The panel searches, by list and kind.
    void ara(Defter defter, AramaTuru tur);
    // The "Arşiv Metni" of the search that filled a list: empty when another fill did.
    // "Digital Arşiv" hands it to the archive window of the list's current row.
    QString arsivMetni(Defter defter) const { return m_arsivMetni[defter == Defter::Gelen ? 0 : 1]; }
    // Lists the outgoing records of the current incoming row on the outgoing tab.
    void cikisKayitlari();

    // Openers guarded by right 3, and the others.
    void yeniGelen();
    void gelenDegistir();
    void evrakCikis();
    void gidenDegistir();
    void belgeTurleri();
    void kullanicilar();
    void hakkinda();
    // The archive window "Digital Arşiv" of the current row of a list.
    void digitalArsiv(Defter defter);
    // "Ayarlar / İşlem Geçmişi", and "Kayıt Geçmişi" of the current row of a list: the
    // history of changes, for users with right 1.
    void islemGecmisi();
    void kayitGecmisi(Defter defter);

    // Status commands.
    void gelenIptal();
    void gelenKullanimaAl();
    void cikislariIptal();
    void gidenIptal();
    void gidenKullanimaAl();

    // Printing and export of a list.
    void listeYazdir(Defter d);
    void listeKaydet(Defter d, bool xls);
    void kaydetMenusu(Defter d, QWidget *dugme);

    // Search panel controls, for the searches and for tests.
    struct Panel {
        QComboBox *durum = nullptr;   // c1 / c12
        QComboBox *cikis = nullptr;   // c2 (incoming only)
        QDateEdit *baslangic = nullptr, *bitis = nullptr;
        QDateEdit *gecerlilik = nullptr; // gtr1 (incoming only)
        QLineEdit *kayitNo = nullptr, *unetNo = nullptr, *gelisYeri = nullptr;
        QLineEdit *arsivMetni = nullptr; // "Arşiv Metni"
        QToolButton *arsivMetniAra = nullptr;
        QComboBox *belgeTuru = nullptr, *personel = nullptr;
    };
    const Panel &panel(Defter d) const { return d == Defter::Gelen ? m_p1 : m_p2; }
    QMenu *gelenMenusu() const { return m_dmr; }
    QMenu *gidenMenusu() const { return m_zmt; }
    QMenu *sutunSecici(Defter d) const { return d == Defter::Gelen ? m_l1ayr : m_l2ayr; }
    // The background indexing of the archive in the status bar: its text and its progress
    // bar, both hidden while it is idle; the text alone tells a failure.
    QLabel *dizinYazisi() const { return m_dizinYazisi; }
    XP_ProgressBar *dizinCubugu() const { return m_dizinCubugu; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QWidget *aramaPaneliKur(QWidget *sayfa, Defter d);
    QWidget *aracCubuguKur(QWidget *sayfa, Defter d);
    void menuleriKur();
    void listeOlaylariniBagla(ListeIzgara *l, Defter d);
    void yerlestir();
    // Fills a list, remembering the "Arşiv Metni" of the search that filled it (none for
    // any other fill).
    void doldur(Defter d, const Sorgu &s, const QString &arsivMetni = {});
    // Shows the indexing service's state in the status bar.
    void dizinDurumunuGoster();

    QFrame *m_baslik = nullptr;
    QLabel *m_baslik1 = nullptr;
    QTabWidget *m_xt1 = nullptr;
    QWidget *m_frame6 = nullptr, *m_frame2 = nullptr, *m_p1Cubuk = nullptr, *m_p2Cubuk = nullptr;
    ListeIzgara *m_l1 = nullptr, *m_l2 = nullptr;
    Panel m_p1, m_p2;
    QLabel *m_kullanici = nullptr;
    QLabel *m_dizinYazisi = nullptr;
    XP_ProgressBar *m_dizinCubugu = nullptr;
    QString m_arsivMetni[2];
    QMenu *m_dmr = nullptr, *m_zmt = nullptr, *m_l1ayr = nullptr, *m_l2ayr = nullptr;
};

// Opens the main window after a login.
void anaPencereyiAc();

} // namespace kvz
