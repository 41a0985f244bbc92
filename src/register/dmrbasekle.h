#pragma once
// The incoming entry window "Evrak Kayıt": a new incoming record, or the change of the
// current row of the incoming list (mode from the main window's demisbasactur).

#include "evrakpencere.h"

namespace kvz {

class DmrBasEkle : public EvrakPenceresi {
    Q_OBJECT
public:
    // Opens in the mode the main window handed over: "1" new, "2" edit of the current
    // incoming row (demisbasacturid).
    explicit DmrBasEkle(AnaPencere *ana);

    // Register number rule over gevrak into `urunkod` and `evrno`.
    void demirbaskodal();
    // The old document-number counter of "evrno.kvz".
    void evraknoal();
    void evraknokaydet();

    // "Kaydet" of each mode, and "İleri Al".
    void yeniKaydet();
    void degisiklikKaydet();
    void ileriAl();

private:
    GelenEvrakBilgisi bilgiler() const;

    QString m_mod;
    QString m_id;
    QLineEdit *m_urunkod, *m_evrno, *m_gyeri, *m_vnetno, *m_gecay;
    QDateEdit *m_tr1, *m_tr2;
    QPlainTextEdit *m_ack;
    QPushButton *m_kaydetDegisiklik, *m_kaydetYeni, *m_otomatikNo;
    EvrakSayaci m_sayac{QStringLiteral("evrno.kvz"), 0};
};

} // namespace kvz
