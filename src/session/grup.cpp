/*
 * Runs the document-type window: a list frame (f1) and an edit frame (f2), with the list filled
 * from BelgeTurleri and each item carrying its type's key. yeni and degistir check the right, load
 * the edit state (m_id, m_grad1 and the name box) and call formaGec. ekle and kaydet write through
 * BelgeTurleri, reload the list, and only then call listeyeDon. sil asks for confirmation, deletes
 * the selected type and reloads. The edit state stays set until kaydet succeeds or iptal clears
 * it.
 */
#include "grup.h"

#include "belgeturleri.h"
#include "etkilesim.h"
#include "gorunum.h"
#include "oturum.h"
#include "yetki.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace kvz {

namespace {
// Each item keeps its type's key in this role of column 0, and degistir and sil read it back with
// toLongLong.
constexpr int kimlikRolu = Qt::UserRole;
// Longest type name the type table and the register's type column hold.
constexpr int adUzunlugu = 100;
// Shown by degistir and sil when no list item is selected.
const QString secimYok = QStringLiteral("Belge Türü Secimi Yapmalisiniz");
} // namespace

GrupPenceresi::GrupPenceresi(QWidget *ust, std::function<void()> kapaninca)
    : YonetimPenceresi(ust, std::move(kapaninca), "grup", QStringLiteral("Belge Türü"), 3672, 3840)
{
    bant(QStringLiteral("Belge Türü"), 3660);

    // Both frames are given the same size, 3660 x 3375 twips. tw rounds twips to the nearest
    // pixel: 3660 gives (7320 + 15) / 30 = 244.
    m_f1 = cerceve("f1", QStringLiteral("Belge Türü Listesi"), 3660, 3375);
    m_l1 = tekSutunluListe(m_f1, "l1", QStringLiteral("Belge Türü"));
    // In pixels this is x 3, y 18, width 238 and height 169; for example, 3570 gives (7140 + 15) /
    // 30 = 238.
    yerlestir(m_l1, 45, 270, 3570, 2535);
    auto *bDegistir = dugme(m_f1, "chameleonButton2", QStringLiteral("Değiştir"), 45, 2895, 1035);
    auto *bYeni = dugme(m_f1, "chameleonButton1", QStringLiteral("Yeni"), 1125, 2895, 735);
    auto *bSil = dugme(m_f1, "chameleonButton3", QStringLiteral("Sil"), 1890, 2895, 630);
    auto *bTamam = dugme(m_f1, "chameleonButton4", QStringLiteral("Tamam"), 2565, 2895, 1020);

    m_f2 = cerceve("f2", QStringLiteral("Belge Türü"), 3660, 3375);
    m_f2->hide();
    m_grad = new QLineEdit(m_f2);
    m_grad->setObjectName(QStringLiteral("grad"));
    m_grad->setMaxLength(adUzunlugu);
    yerlestir(m_grad, 135, 465, 3255, 285);
    m_kaydet = dugme(m_f2, "chameleonButton5", QStringLiteral("Kaydet"), 1305, 2745, 1095);
    // Ekle is given exactly Kaydet's position and size in f2.
    m_ekle = dugme(m_f2, "chameleonButton7", QStringLiteral("Ekle"), 1305, 2745, 1095);
    m_ekle->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: rgb(128, 64, 64);"
                                         " border: 1px solid rgb(64, 0, 0); border-radius: 3px; }"
                                         "QPushButton:pressed { background-color: rgb(96, 32, 32); }"
                                         "QPushButton:focus { border: 2px solid palette(highlight); }"));
    auto *bIptal = dugme(m_f2, "chameleonButton6", QStringLiteral("İptal"), 2640, 2760, 855);
    yazilariDuzelt();

    bagla(bDegistir, bYeni, bSil, bTamam, bIptal);
    // Mouse presses reach the list's viewport, but key presses reach the list itself, so the
    // filter is installed on both.
    m_l1->installEventFilter(this);
    m_l1->viewport()->installEventFilter(this);

    if (!yukle())
        yuklenemedi();
}

bool GrupPenceresi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Returning true after accept swallows the event, so the list does not also handle the double
    // click or the Enter key.
    if (nesne == m_l1->viewport() && olay->type() == QEvent::MouseButtonDblClick) {
        accept();
        return true;
    }
    if (nesne == m_l1 && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return YonetimPenceresi::eventFilter(nesne, olay);
}

bool GrupPenceresi::yukle()
{
    // The list is cleared before the fetch, so when listeAl fails the list stays empty and false
    // goes back to the caller.
    m_l1->clear();
    QVector<BelgeTuru> turler;
    if (!listeAl([&] { turler = BelgeTurleri::liste(); }))
        return false;
    for (const BelgeTuru &t : turler) {
        auto *oge = new QTreeWidgetItem(m_l1, {t.grup});
        oge->setData(0, kimlikRolu, t.id);
    }
    return true;
}

QTreeWidgetItem *GrupPenceresi::seciliOge() const
{
    const QList<QTreeWidgetItem *> secili = m_l1->selectedItems();
    return secili.isEmpty() ? nullptr : secili.first();
}

void GrupPenceresi::yeni()
{
    if (!yetkiDenetle(BelgeTuruEkleDegistir))
        return;
    // Key 0 marks a new type; kaydet returns without writing while it holds.
    m_id = 0;
    m_grad1.clear();
    m_grad->clear();
    formaGec(true);
}

void GrupPenceresi::degistir()
{
    if (!yetkiDenetle(BelgeTuruEkleDegistir))
        return;
    QTreeWidgetItem *oge = seciliOge();
    if (!oge) {
        dikkat(secimYok);
        return;
    }
    m_grad->setText(oge->text(0));
    // The old name is kept beside the key, because kaydet passes it with the new text to
    // BelgeTurleri::degistir.
    m_grad1 = oge->text(0);
    m_id = oge->data(0, kimlikRolu).toLongLong();
    formaGec(false);
}

void GrupPenceresi::sil()
{
    if (!yetkiDenetle(BelgeTuruSil))
        return;
    QTreeWidgetItem *oge = seciliOge();
    if (!oge) {
        dikkat(secimYok);
        return;
    }
    if (!silinsinMi())
        return;
    // The key is read before the write, and the list is rebuilt only when the delete succeeded.
    const qlonglong id = oge->data(0, kimlikRolu).toLongLong();
    if (!yaz([&] { BelgeTurleri::sil(id); }))
        return;
    yukle();
}

void GrupPenceresi::ekle()
{
    if (!yaz([&] { BelgeTurleri::ekle(m_grad->text()); }))
        return;
    // When the reload fails, listeyeDon is skipped.
    if (!yukle())
        return;
    listeyeDon();
}

void GrupPenceresi::kaydet()
{
    if (m_id == 0)
        return;
    if (!yaz([&] { BelgeTurleri::degistir(m_id, m_grad1, m_grad->text()); }))
        return;
    if (!yukle())
        return;
    // The key is cleared only after both the write and the reload succeed, so a failed save leaves
    // the edit state in place for another try.
    m_id = 0;
    listeyeDon();
}

void GrupPenceresi::iptal()
{
    m_id = 0;
    listeyeDon();
}

} // namespace kvz
