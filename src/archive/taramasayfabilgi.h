#pragma once
// The save dialog "Arşiv Kaydet" of the archive window: archive date and description;
// "Kaydet" stores the scanned pages as a new document of the record, in a background job
// while the dialog stays painted, and reloads the archive list.

#include "archive/arsivtablosu.h"

#include <QDialog>

#include <functional>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kvz {

class ArsivIsi;
class KomutKilidi;

class taramasayfabilgi : public QDialog {
    Q_OBJECT
public:
    // `belgeyukle` reloads the archive window's list after a save.
    taramasayfabilgi(const ArsivSahibi &sahip, std::function<void()> belgeyukle, QWidget *ust = nullptr);
    // A save still running is waited for.
    ~taramasayfabilgi() override;

    QDateEdit *tr1() const { return m_tr1; }
    QLineEdit *Text1() const { return m_text1; }
    // "Kaydet": starts the save as a background job, with the dialog's controls locked,
    // and gives true; `kayitBitti` follows. A description holding characters the table
    // cannot store is refused first, naming them, and the dialog stays (false, and no
    // signal). Once stored, the list is reloaded and the dialog accepted. On a failure the
    // dialog says why and stays; when the connection was lost and whether the row was
    // stored cannot be known, it says so, reloads the list and closes.
    bool kaydet();
    bool kaydediyor() const { return m_is != nullptr; }

signals:
    void kayitBitti(bool kaydedildi);

protected:
    // "İptal", Esc and the close button; not while a save runs.
    void reject() override;

private:
    void kayitSonu();

    ArsivSahibi m_sahip;
    std::function<void()> m_belgeyukle;
    QDateEdit *m_tr1;
    QLineEdit *m_text1;
    QPushButton *m_kaydet;
    QPushButton *m_iptal;
    ArsivIsi *m_is = nullptr;
    std::unique_ptr<KomutKilidi> m_kilit;
};

} // namespace kvz
