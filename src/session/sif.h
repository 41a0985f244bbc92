#pragma once
// The users window "sif": the account list, adding, changing and deleting accounts with
// their rights checklist. Modal over the main window.
//
// YonetimPenceresi is what the users and document-types windows share: the title band,
// the two frames that take turns in one place, and the hook that runs on every closing.

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvz {

class YonetimPenceresi : public QDialog {
    Q_OBJECT
public:
    // Neither shows the window when its list could not be loaded at opening.
    int exec() override;
    void open() override;
    // Every closing (button, Esc, close box, a failed load) ends here and runs the hook.
    void done(int sonuc) override;

    // Reloads the list; on failure reports it and closes the window (false).
    virtual bool yukle() = 0;
    // The commands of the buttons: "Yeni", "Değiştir", "Sil" below the list, "Ekle",
    // "Kaydet" and "İptal" on the form.
    virtual void yeni() = 0;
    virtual void degistir() = 0;
    virtual void sil() = 0;
    virtual void ekle() = 0;
    virtual void kaydet() = 0;
    virtual void iptal() = 0;

protected:
    // `kapaninca` runs once on each closing, also when the list cannot be loaded at opening.
    YonetimPenceresi(QWidget *ust, std::function<void()> kapaninca, const char *ad, const QString &baslik,
                     int genislik, int yukseklik);

    // The band across the top with the window's white caption.
    void bant(const QString &metin, int genislik);
    // A frame below the title band (bold caption, normal text inside).
    QGroupBox *cerceve(const char *ad, const QString &baslik, int genislik, int yukseklik);
    static QPushButton *dugme(QWidget *ust, const char *ad, const QString &metin, int x, int y, int genislik);
    static QTreeWidget *tekSutunluListe(QWidget *ust, const char *ad, const QString &sutun);
    // Gives the controls inside the frames the window's normal font.
    void yazilariDuzelt();
    // A notice with the exclamation icon and the title "Dikkat".
    static void dikkat(const QString &metin);
    // The delete question; true only for "Yes".
    static bool silinsinMi();
    // Runs a database step; a failure is reported ("Islem Iptal Edildi") and gives false.
    static bool dene(const std::function<void()> &adim);
    // Runs a write as `dene` does; when its result is unknown (the server may have stored
    // it) the list is reloaded and shown, for the user to check it before trying again.
    bool yaz(const std::function<void()> &adim);
    // Runs the query of a list load; a failure is reported and closes the window.
    bool listeAl(const std::function<void()> &adim);
    // To be called by the constructor when the first load failed.
    void yuklenemedi() { m_yuklenemedi = true; }

    // Wires the buttons to the commands, "Tamam" to closing, and Enter in the name box
    // to "Kaydet" while a change is being entered.
    void bagla(QPushButton *degistirD, QPushButton *yeniD, QPushButton *silD, QPushButton *tamamD,
               QPushButton *iptalD);
    // Shows the form for a new entry ("Ekle") or for a change ("Kaydet").
    void formaGec(bool yeniKayit);
    // Back to the list.
    void listeyeDon();

    void showEvent(QShowEvent *e) override;
    // F3 runs "Değiştir" while the list is shown, F6 "İptal" while the form is.
    void keyPressEvent(QKeyEvent *e) override;

    QGroupBox *m_f1 = nullptr;
    QGroupBox *m_f2 = nullptr;
    QTreeWidget *m_l1 = nullptr;
    QLineEdit *m_grad = nullptr;
    QPushButton *m_kaydet = nullptr;
    QPushButton *m_ekle = nullptr;

private:
    std::function<void()> m_kapaninca;
    bool m_kapandi = false;
    bool m_yuklenemedi = false;
};

class SifPenceresi : public YonetimPenceresi {
    Q_OBJECT
public:
    // `kapaninca` runs on every closing of the window: the main window reloads its
    // user-name filters there.
    explicit SifPenceresi(QWidget *ust = nullptr, std::function<void()> kapaninca = {});

    // Reloads the account list; on failure reports it and closes the window (false).
    bool yukle() override;
    // Empties the rights checklist and adds the seven rights, each checked.
    void yetkiyukle();

    void yeni() override;
    void degistir() override;
    void sil() override;
    void ekle() override;
    void kaydet() override;
    void iptal() override;

    // The rights string of the checklist as it stands.
    QString yetkiMetni() const;

private:
    qlonglong seciliId(QString *adi = nullptr, QString *yetki = nullptr) const;

    QTreeWidget *m_l2;
    QLineEdit *m_ack;

    // State of a change: the name before it and the key of the account (0 for a new one).
    QString m_grad1;
    qlonglong m_label4 = 0;
};

} // namespace kvz
