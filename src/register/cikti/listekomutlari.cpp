#include "listekomutlari.h"

#include "baskiisi.h"
#include "htmlyazici.h"
#include "listebaski.h"
#include "xlsyazici.h"

#include "session/etkilesim.h"
#include "session/yetki.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <memory>

namespace kvz {

namespace {

using Yazici = bool (*)(const ListeKaynagi &, const QString &, QString *);

// A busy bar under what is being done ("Liste Kaydediliyor..."), over every window of the
// program while the list is written. It has nothing to press: the work cannot be stopped
// half way, and Esc and the window's close button do nothing.
class MesgulPencere : public QDialog {
public:
    MesgulPencere(QWidget *ust, const QString &baslik, const QString &metin) : QDialog(ust)
    {
        setObjectName(QStringLiteral("listeMesgul"));
        setWindowTitle(baslik);
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                       ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
        auto *d = new QVBoxLayout(this);
        d->addWidget(new QLabel(metin, this));
        auto *cubuk = new QProgressBar(this);
        cubuk->setRange(0, 0);
        cubuk->setTextVisible(false);
        cubuk->setMinimumWidth(280);
        d->addWidget(cubuk);
        setFixedSize(sizeHint());
    }

protected:
    void reject() override {}
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

// Runs `is` on a thread of its own while the windows go on painting. For the first moment
// the clerk's keys and clicks wait (short work shows nothing); longer work puts up the
// window above, which holds the program's windows until it ends. Returns once `is` has.
void arkaPlanda(QWidget *ust, const QString &baslik, const QString &metin, const std::function<void()> &is)
{
    std::atomic<bool> bitti{false};
    QEventLoop dongu;
    std::unique_ptr<QThread> iplik(QThread::create([&] {
        is();
        bitti = true;
        // Quits whichever of the loops below runs when this comes.
        QMetaObject::invokeMethod(&dongu, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    QTimer::singleShot(mesgulGecikmesi, &dongu, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    iplik->start();
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    if (!bitti) {
        MesgulPencere pencere(ust, baslik, metin);
        pencere.show();
        if (!bitti)
            dongu.exec();
    }
    iplik->wait();
    QApplication::restoreOverrideCursor();
}

void kaydet(const ListeKaynagi &liste, QWidget *ust, const QString &suzgec, Yazici yaz)
{
    if (!yetkiDenetle(Yazdirma))
        return;
    QString secilen;
    // A name typed without the extension gets it, so that other programs open the file.
    const QString yol = uzantiEkle(etkilesim().kaydetmeYoluSor(ust, QString(), QString(), suzgec, &secilen), suzgec);
    if (yol.isEmpty())
        return;
    QString hata;
    bool yazildi = false;
    arkaPlanda(ust, QStringLiteral("Liste Kaydet"), kaydediliyorMetni, [&] { yazildi = yaz(liste, yol, &hata); });
    if (!yazildi) {
        qWarning().noquote() << "Liste kaydedilemedi:" << yol << hata;
        mesajver(kaydetmeHatasiMetni, 2, 3, 1);
    }
}

} // namespace

void listeYazdir(const ListeKaynagi &liste, QWidget *ust)
{
    if (!yetkiDenetle(Yazdirma))
        return;
    if (!listedeKayitVar(liste.satirSayisi()))
        return;
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setDocName(QStringLiteral("Liste"));
    yazici.setPageOrientation(yatayGerekir(liste, yazici.pageLayout()) ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    if (!etkilesim().yaziciSor(ust, &yazici))
        return;
    // The queue is checked before the pages are drawn, and its answer after.
    BaskiIsi is(yazici);
    int basilan = 0;
    bool basildi = false;
    if (is.hazir())
        arkaPlanda(ust, QStringLiteral("Liste Yazdır"), yazdiriliyorMetni,
                   [&] { basildi = listeyiBas(liste, &yazici, &basilan); });
    if (!basildi) {
        mesajver(yazdirmaHatasiMetni, 2, 3, 1);
        return;
    }
    if (basilan == 0) {
        mesajver(sayfaYokMetni, 2, 2, 1);
        return;
    }
    if (!is.gonder())
        mesajver(yazdirmaHatasiMetni, 2, 3, 1);
}

void listeXlsKaydet(const ListeKaynagi &liste, QWidget *ust)
{
    kaydet(liste, ust, xlsSuzgeci, xlsYaz);
}

void listeHtmlKaydet(const ListeKaynagi &liste, QWidget *ust)
{
    kaydet(liste, ust, htmlSuzgeci, htmlYaz);
}

} // namespace kvz
