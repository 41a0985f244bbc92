#pragma once
// The program's own message window "mesaj".

#include <QDialog>

class QLabel;
class QPushButton;

namespace kvz {

class MesajPenceresi : public QDialog {
    Q_OBJECT
public:
    explicit MesajPenceresi(QWidget *ust = nullptr);
    // Sets text, caption, icon and buttons by the kinds; anything not asked for stays hidden.
    void hazirla(const QString &metin, int baslikturu, int simgeturu, int dugmeturu);
    // 1 after "TAMAM" or "EVET", 0 after "HAYIR", 2 when closed without a button.
    int mesajsonuc() const { return m_sonuc; }

    QLabel *metinEtiketi() const { return m_label1; }
    QLabel *simge(int simgeturu) const;
    QPushButton *tamamDugmesi() const { return m_tamam; }
    QPushButton *evetDugmesi() const { return m_evet; }
    QPushButton *hayirDugmesi() const { return m_hayir; }

    static QString baslikMetni(int baslikturu);

    // While one lives, a question (button kind 2) opens with "HAYIR" focused instead of
    // "EVET", so that Enter takes the answer that changes nothing: for the questions whose
    // "EVET" cannot be taken back.
    class HayirOdakli {
    public:
        HayirOdakli() { ++s_sayac; }
        ~HayirOdakli() { --s_sayac; }
        HayirOdakli(const HayirOdakli &) = delete;
        HayirOdakli &operator=(const HayirOdakli &) = delete;
        static bool etkin() { return s_sayac > 0; }

    private:
        static inline int s_sayac = 0;
    };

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
