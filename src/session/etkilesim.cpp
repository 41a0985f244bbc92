#include "etkilesim.h"

#include "mesaj.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kvz {

namespace {

class PencereliEtkilesim final : public Etkilesim {
public:
    bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu) override
    {
        MesajPenceresi m(QApplication::activeWindow());
        m.hazirla(metin, baslikturu, simgeturu, dugmeturu);
        m.exec();
        return m.mesajsonuc() == 1;
    }

    QMessageBox::StandardButton sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                             QMessageBox::StandardButtons dugmeler) override
    {
        QMessageBox::Icon i = QMessageBox::NoIcon;
        switch (simge) {
        case Simge::Bilgi: i = QMessageBox::Information; break;
        case Simge::Uyari: i = QMessageBox::Warning; break;
        case Simge::Hata: i = QMessageBox::Critical; break;
        case Simge::Soru: i = QMessageBox::Question; break;
        case Simge::Yok: break;
        }
        QMessageBox k(i, baslik, metin, dugmeler, QApplication::activeWindow());
        k.setTextFormat(Qt::PlainText);
        return static_cast<QMessageBox::StandardButton>(k.exec());
    }

    QString kaydetmeYoluSor(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler,
                            QString *secilenSuzgec) override
    {
        return QFileDialog::getSaveFileName(ust, baslik, klasor, suzgecler, secilenSuzgec);
    }

    bool yaziciSor(QWidget *ust, QPrinter *yazici) override
    {
        QPrintDialog d(yazici, ust);
        return d.exec() == QDialog::Accepted;
    }
};

PencereliEtkilesim varsayilan;
Etkilesim *gecerli = nullptr;

} // namespace

int Etkilesim::pencereAc(QDialog &pencere)
{
    return pencere.exec();
}

Etkilesim &etkilesim()
{
    return gecerli ? *gecerli : varsayilan;
}

void etkilesimAyarla(Etkilesim *e)
{
    gecerli = e;
}

bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu)
{
    return etkilesim().mesajver(metin, baslikturu, simgeturu, dugmeturu);
}

void sistemMesaji(const QString &metin, const QString &baslik, Simge simge)
{
    etkilesim().sistemMesaji(metin, baslik, simge, QMessageBox::Ok);
}

bool listedeKayitVar(qsizetype satirSayisi)
{
    if (satirSayisi > 0)
        return true;
    mesajver(listeBosMetni, 2, 2, 1);
    return false;
}

} // namespace kvz
