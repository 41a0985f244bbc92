#pragma once
// The outgoing entry window "Evrak Çıkış": the exit of the current incoming row as a new
// outgoing record, or the change of the current outgoing row (mode from the main
// window's demisbasactur2).

#include "evrakpencere.h"

namespace kvz {

class DmrGidis : public EvrakPenceresi {
    Q_OBJECT
public:
    // Opens in the mode the main window handed over: "1" exit of incoming record
    // demisbasacturid, "2" edit of outgoing record demisbasacturid2.
    explicit DmrGidis(AnaPencere *ana);

    // Register number rule over gevrak2 into `urunkod` and `evrno`.
    void demirbaskodal();
    // The old document-number counter of "evrno2.kvz", six digits.
    void evraknoal();
    void evraknokaydet();

    // "Kaydet" of each mode.
    void yeniKaydet();
    void degisiklikKaydet();

private:
    GidenEvrakBilgisi bilgiler() const;

    QString m_mod;
    QString m_id;       // outgoing record (edit) or incoming record (new exit)
    QString m_gsgtarih; // validity date of the incoming record, sortable form
    QLineEdit *m_gurunkod, *m_gevrno, *m_urunkod, *m_evrno, *m_gyeri, *m_vnetno;
    QDateEdit *m_tr1;
    QPlainTextEdit *m_ack;
    QPushButton *m_kaydetDegisiklik, *m_kaydetYeni, *m_otomatikNo;
    EvrakSayaci m_sayac{QStringLiteral("evrno2.kvz"), 6};
};

} // namespace kvz
