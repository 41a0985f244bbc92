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

    void yeniKaydet() override;
    void degisiklikKaydet() override;

private:
    GidenEvrakBilgisi bilgiler() const;

    QString m_gsgtarih; // validity date of the incoming record, sortable form
    QLineEdit *m_gurunkod, *m_gevrno;
};

} // namespace kvz
