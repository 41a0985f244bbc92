#pragma once
// The window "İşlem Geçmişi": the history of changes, filtered by date range, user,
// register and record number and kind of action, newest first, in the register's list
// grid; printed and saved as XLS and HTML like the register's lists. Opened from
// "Ayarlar / İşlem Geçmişi", and as "Kayıt Geçmişi" of one record from the incoming and
// outgoing menus.

#include "islemgecmisi.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace kvz {

class ListeIzgara;

class GecmisPenceresi : public QDialog {
    Q_OBJECT
public:
    // The filter the window opens with; it lists once it is shown. A filter of one
    // record (kayitId) shows it as "Kayıt Geçmişi", every date included.
    explicit GecmisPenceresi(QWidget *ust, const GecmisSuzgeci &ilk);
    ~GecmisPenceresi() override;

    // The filter as the controls set it.
    GecmisSuzgeci suzgec() const;
    // Lists by the filter, the query on a job of its own away from the window's thread;
    // the window takes no command meanwhile and goes on when the rows come (listelendi).
    // A failure empties the list and says so.
    void listele();

    void yazdir();
    void xlsKaydet();
    void htmlKaydet();
    // The whole of the current row (the change text may be longer than its cell), in a
    // window of its own whose text scrolls when the row is longer than the screen.
    void ayrintiGoster();

    ListeIzgara *liste() const { return m_liste; }
    QDateEdit *baslangic() const { return m_baslangic; }
    QDateEdit *bitis() const { return m_bitis; }
    QCheckBox *tumTarihler() const { return m_tumTarihler; }
    QComboBox *kullanici() const { return m_kullanici; }
    QComboBox *kayitTuru() const { return m_tur; }
    QLineEdit *kayitNo() const { return m_kayitNo; }
    QComboBox *eylem() const { return m_eylem; }
    QString durumMetni() const;

    // The most rows a listing shows (gecmis::sinir unless set).
    void sinirAyarla(int sinir) { m_sinir = sinir; }

    void done(int sonuc) override;

signals:
    // A listing ended with `satir` rows shown (0 after a failure).
    void listelendi(int satir);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mesgul(bool evet);
    void listeGeldi(const GecmisListesi &sonuc, const QString &hata);
    void kayitTuruDegisti();

    QLabel *m_bant = nullptr;
    QWidget *m_suzgecler = nullptr;
    QWidget *m_cubuk = nullptr;
    QDateEdit *m_baslangic = nullptr, *m_bitis = nullptr;
    QCheckBox *m_tumTarihler = nullptr;
    QComboBox *m_kullanici = nullptr, *m_tur = nullptr, *m_eylem = nullptr;
    QLineEdit *m_kayitNo = nullptr;
    QPushButton *m_listele = nullptr;
    ListeIzgara *m_liste = nullptr;
    QMenu *m_sutunSecici = nullptr;
    QLabel *m_durum = nullptr;
    // The lengths of the changed fields of each listed row, for showing a row in full.
    std::vector<QList<int>> m_degisiklikBoylari;
    // One record's history: its key while the register and number stay as opened.
    qlonglong m_kayitId = 0;
    int m_sinir = gecmis::sinir;
    bool m_mesgul = false;
    bool m_listelendi = false;
};

} // namespace kvz
