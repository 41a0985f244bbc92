#include "taramasayfabilgi.h"

#include "archive/arsivhatasi.h"
#include "archive/arsivislemleri.h"
#include "archive/dizin/dizinservisi.h"
#include "archive/isgostergesi.h"
#include "session/etkilesim.h"
#include "session/gorunum.h"
#include "session/oturum.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kvz {

taramasayfabilgi::taramasayfabilgi(const ArsivSahibi &sahip, std::function<void()> belgeyukle, QWidget *ust)
    : QDialog(ust, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sahip(sahip), m_belgeyukle(std::move(belgeyukle))
{
    setObjectName(QStringLiteral("taramasayfabilgi"));
    setWindowTitle(QStringLiteral("Arşiv Kaydet"));
    sabitBoyut(this, 6276, 1836);
    auto *l1 = new QLabel(QStringLiteral("Arşiv Tarihi"), this);
    yerlestir(l1, 180, 270, 945, 255);
    m_tr1 = tarihKutusu(this); // today's date
    m_tr1->setObjectName(QStringLiteral("tr1"));
    yerlestir(m_tr1, 1125, 225, 1410, 330);
    auto *l2 = new QLabel(QStringLiteral("Açıklama"), this);
    yerlestir(l2, 180, 720, 945, 255);
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(500);
    yerlestir(m_text1, 1125, 675, 4965, 285);
    m_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    m_kaydet->setObjectName(QStringLiteral("Command1"));
    m_kaydet->setDefault(true);
    yerlestir(m_kaydet, 3285, 1350, 1635, 375);
    m_iptal = new QPushButton(QStringLiteral("İptal"), this);
    m_iptal->setObjectName(QStringLiteral("Command2"));
    yerlestir(m_iptal, 4995, 1350, 1185, 375);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(m_iptal, &QPushButton::clicked, this, &QDialog::reject);
    // The captions stand whole in the dialog's font: the boxes move right when they need
    // the room, and the description box keeps its right edge.
    const int etiket = std::max(l1->sizeHint().width(), l2->sizeHint().width());
    const int kutuX = std::max(tw(1125), l1->x() + etiket + tw(90));
    for (QLabel *l : {l1, l2})
        l->resize(kutuX - l->x(), l->height());
    m_tr1->move(kutuX, m_tr1->y());
    m_text1->setGeometry(kutuX, m_text1->y(), m_text1->geometry().right() + 1 - kutuX, m_text1->height());
    m_text1->setFocus();
    // The date box shows its whole date beside its arrow, a blank apart.
    m_tr1->resize(std::max(m_tr1->width(), m_tr1->sizeHint().width() + m_tr1->fontMetrics().horizontalAdvance(u' ')),
                  m_tr1->height());
    m_kilit = std::make_unique<KomutKilidi>(this, QList<QWidget *>{m_tr1, m_text1, m_kaydet, m_iptal});
}

taramasayfabilgi::~taramasayfabilgi()
{
    // The row is written, or not, before the dialog goes; its end is no more reported.
    if (m_is)
        m_is->bekle();
}

void taramasayfabilgi::reject()
{
    if (m_is)
        return; // the save finishes first
    QDialog::reject();
}

bool taramasayfabilgi::kaydet()
{
    if (m_is)
        return false; // a save is running
    // Characters the table cannot hold are refused before the pages are packed; the text
    // stays for correction.
    if (const QString m = karakterHatasi({{QStringLiteral("Açıklama"), m_text1->text()}}); !m.isEmpty()) {
        mesajver(m, 2, 2, 1);
        m_text1->setFocus();
        return false;
    }
    ArsivIsi::Is is;
    try {
        is = arsivislem::belgeKaydet(m_sahip, m_text1->text(), arsivTarihi(m_tr1->date()));
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
        return false;
    }
    m_is = new ArsivIsi(this);
    m_kilit->kilitle();
    setCursor(Qt::BusyCursor);
    connect(m_is, &ArsivIsi::tamamlandi, this, [this](const QVariant &id) {
        kayitSonu();
        dizin::DizinServisi::ornek().belgeKaydedildi(id.toLongLong());
        if (m_belgeyukle)
            m_belgeyukle();
        accept();
        emit kayitBitti(true);
    });
    connect(m_is, &ArsivIsi::basarisiz, this, [this](const std::exception_ptr &hata) {
        kayitSonu();
        bool bilinmiyor = false;
        try {
            std::rethrow_exception(hata);
        } catch (const VeritabaniHatasi &h) {
            bilinmiyor = veritabaniHataMetni(h) == sonucBilinmiyorMetni;
        } catch (...) {
        }
        if (bilinmiyor) {
            // The row may have been stored: no "could not be saved" for it. The list shows
            // what the server holds; the dialog closes so that the clerk looks there
            // before saving again.
            mesajver(sonucBilinmiyorMetni, 2, 2, 1);
            if (m_belgeyukle)
                m_belgeyukle();
            QDialog::reject();
        } else {
            mesajver(hataMesaji(hata, QStringLiteral("Belge Arşive Kaydedilemedi...")), 2, 3, 1);
        }
        emit kayitBitti(false);
    });
    connect(m_is, &ArsivIsi::iptalEdildi, this, [this] {
        kayitSonu();
        emit kayitBitti(false);
    });
    connect(m_is, &ArsivIsi::bitti, m_is, &QObject::deleteLater);
    m_is->baslat(std::move(is));
    return true;
}

void taramasayfabilgi::kayitSonu()
{
    m_is = nullptr;
    unsetCursor();
    m_kilit->ac();
}

} // namespace kvz
