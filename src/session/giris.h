#pragma once
// Login: the account list and the password check, and the login window "sifgir".

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kvz {

class Giris {
public:
    enum class Sonuc { Basarili, HesapYok, HataliSifre };

    // Checks the password of the account `id`; on success sets aktifkullanici and
    // aktifyetki and tells the server who works. A password still kept in the clear (or
    // NULL) is replaced by its hash; when the hash cannot be stored the login still stands
    // and `uyari` gets the reason. The login, or the failed attempt (under the account's
    // name, or `secilenAd` when the account is gone), goes into the history.
    static Sonuc dene(qlonglong id, const QString &girilen, QString *uyari = nullptr,
                      const QString &secilenAd = QString());
    // The logout: recorded in the history, and the server no longer takes the user's
    // name for this workstation's changes. Does nothing when nobody logged in.
    static void cikisKaydet();
};

class GirisPenceresi : public QWidget {
    Q_OBJECT
public:
    explicit GirisPenceresi(QWidget *ust = nullptr);

    // Fills the account list (yukle).
    void yukle();
    // The login attempt of "Tamam", Enter in the password box and a double click.
    void girisDene();
    bool girisYapildi() const { return m_girisYapildi; }

    QListWidget *liste() const { return m_l1; }
    QLineEdit *sifreKutusu() const { return m_text1; }
    QPushButton *tamamDugmesi() const { return m_tamam; }

    // Called once after a successful login, before the window closes: opens the main window.
    static std::function<void()> &anaPencereAcici();
    // Called when the window closes without a login: ends the program.
    static std::function<void()> &programiBitir();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QListWidget *m_l1;
    QLineEdit *m_text1;
    QPushButton *m_tamam;
    bool m_girisYapildi = false;
};

} // namespace kvz
