#pragma once
// The program's own message window "mesaj".

#include <QDialog>

class QLabel;
class QPushButton;

namespace kvz {

// The button a question (buttons kind 2) opens with focused, which Enter presses: "EVET",
// or "HAYIR" for a question whose "EVET" cannot be taken back.
enum class Odak { Evet, Hayir };

class MesajPenceresi : public QDialog {
    Q_OBJECT
public:
    explicit MesajPenceresi(QWidget *ust = nullptr);
    // Sets text, caption, icon and buttons by the kinds; anything not asked for stays hidden.
    // A question (button kind 2) opens with the `odak` button focused; a notice with "TAMAM".
    void hazirla(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak = Odak::Evet);
    // 1 after "TAMAM" or "EVET", 0 after "HAYIR", 2 when closed without a button.
    int mesajsonuc() const { return m_sonuc; }

    QLabel *metinEtiketi() const { return m_label1; }
    QLabel *simge(int simgeturu) const;
    QPushButton *tamamDugmesi() const { return m_tamam; }
    QPushButton *evetDugmesi() const { return m_evet; }
    QPushButton *hayirDugmesi() const { return m_hayir; }

    static QString baslikMetni(int baslikturu);

protected:
    void done(int r) override;

private:
    void dugmeyeBasildi(int sonuc);

    QLabel *m_label1;
    QLabel *m_i1, *m_i2, *m_i3;
    QPushButton *m_tamam, *m_evet, *m_hayir;
    bool m_basildi = false;
    int m_sonuc = 0;
};

} // namespace kvz
