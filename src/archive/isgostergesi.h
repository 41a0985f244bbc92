#pragma once
// The window's side of a background job (ArsivIsi): a progress bar with its "İptal"
// button that follows one job, and the lock of the window's commands while a job runs.

#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

class QPushButton;

namespace kvz {

class ArsivIsi;

// A progress bar whose caption shows while it is busy too (no range yet): its format
// without the percentage ("Açılıyor... %p%" reads "Açılıyor..."). A plain bar shows no text
// then.
class YaziliCubuk : public QProgressBar {
public:
    using QProgressBar::QProgressBar;
    QString text() const override;
};

// A progress bar ("Açılıyor... %p%") and an "İptal" button, hidden until a job is
// followed; hidden again when the job ends. A job that has not yet said how far it got,
// or says nothing of its total, shows a busy bar.
class IsGostergesi : public QWidget {
    Q_OBJECT
public:
    explicit IsGostergesi(QWidget *ust = nullptr);
    // Shows the job's progress in `bicim` (%p: the percentage); "İptal" asks the job to
    // stop, when `iptalEdilebilir`.
    void izle(ArsivIsi *is, const QString &bicim, bool iptalEdilebilir);

    QProgressBar *cubuk() const { return m_cubuk; }
    QPushButton *iptalDugmesi() const { return m_iptal; }

private:
    QProgressBar *m_cubuk;
    QPushButton *m_iptal;
    QPointer<ArsivIsi> m_is;
};

// The commands of a window disabled while a job runs, and enabled again after. The
// keyboard focus stays where it was: the window holds it meanwhile (a disabled control
// would hand it on to the next one in the tab order) and gives it back to the control
// that had it, unless the clerk has put it elsewhere.
class KomutKilidi {
public:
    KomutKilidi(QWidget *pencere, QList<QWidget *> komutlar);
    void kilitle();
    void ac();
    bool kilitli() const { return m_kilitli; }

private:
    QWidget *m_pencere;
    QList<QWidget *> m_komutlar;
    QPointer<QWidget> m_odak;
    bool m_kilitli = false;
};

} // namespace kvz
