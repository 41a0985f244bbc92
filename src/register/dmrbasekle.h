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

    void yeniKaydet() override;
    void degisiklikKaydet() override;
    // "İleri Al": the validity date from today and the months of `gecay`.
    void ileriAl();

private:
    GelenEvrakBilgisi bilgiler() const;

    QDateEdit *m_tr2;
    QLineEdit *m_gecay;
};

} // namespace kvz
