#pragma once
// The document-types window "grup": the sorted list of types, adding, renaming and
// deleting a type. Modal over the main window.

#include "sif.h"

namespace kvz {

class GrupPenceresi : public YonetimPenceresi {
    Q_OBJECT
public:
    // `kapaninca` runs on every closing of the window: the main window reloads its type
    // filters there.
    explicit GrupPenceresi(QWidget *ust = nullptr, std::function<void()> kapaninca = {});

    // Reloads the list; on failure reports it and closes the window (false).
    bool yukle() override;

    void yeni() override;
    void degistir() override;
    void sil() override;
    void ekle() override;
    void kaydet() override;
    void iptal() override;

protected:
    // A double click on the list, or Enter in it, closes the window.
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QTreeWidgetItem *seciliOge() const;

    // State of an edit: the name before it and the key of the type (0 for a new one).
    QString m_grad1;
    qlonglong m_id = 0;
};

} // namespace kvz
