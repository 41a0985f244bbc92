#pragma once
// The save dialog "Arşiv Kaydet" of the archive window: archive date and description;
// "Kaydet" stores the scanned pages as a new document of the record and reloads the
// archive list.

#include "archive/arsivtablosu.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kvz {

class taramasayfabilgi : public QDialog {
    Q_OBJECT
public:
    // `belgeyukle` reloads the archive window's list after a save.
    taramasayfabilgi(const ArsivSahibi &sahip, std::function<void()> belgeyukle, QWidget *ust = nullptr);

    QDateEdit *tr1() const { return m_tr1; }
    QLineEdit *Text1() const { return m_text1; }
    // "Kaydet": true when the document was stored (the dialog is then accepted). A
    // description holding characters the table cannot store is refused first, naming
    // them, and the dialog stays. When the connection was lost and whether the row was
    // stored cannot be known, the dialog says so, reloads the list and closes (false).
    bool kaydet();

protected:
    // "İptal", Esc and the close button; not while a save runs.
    void reject() override;

private:
    ArsivSahibi m_sahip;
    std::function<void()> m_belgeyukle;
    QDateEdit *m_tr1;
    QLineEdit *m_text1;
    QPushButton *m_kaydet;
    QPushButton *m_iptal;
    bool m_kaydediyor = false;
};

} // namespace kvz
