#include "yazdirform.h"

#include "archive/arsivhatasi.h"
#include "archive/sayfayazdirma.h"
#include "controls/temalikombo.h"
#include "register/cikti/baskiisi.h"
#include "session/etkilesim.h"
#include "session/gorunum.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace kvz {

namespace {

YaziciKaynagi sistemKaynagi;
YaziciKaynagi *kaynak = nullptr;
QString secilenYazici; // empty: the system's default

// A control of the dialog by its name, placed in twips.
template <class Denetim>
Denetim *denetim(Denetim *d, const char *ad, int x, int y, int genislik, int yukseklik)
{
    d->setObjectName(QString::fromLatin1(ad));
    yerlestir(d, x, y, genislik, yukseklik);
    return d;
}

std::optional<int> sayfaNo(const QString &metin)
{
    bool ok = false;
    const int n = metin.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

QStringList YaziciKaynagi::yazicilar() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString YaziciKaynagi::varsayilanYazici() const
{
    return QPrinterInfo::defaultPrinterName();
}

bool YaziciKaynagi::hazirla(QPrinter &yazici, const QString &ad) const
{
    const QPrinterInfo bilgi = QPrinterInfo::printerInfo(ad);
    if (bilgi.isNull())
        return false;
    yazici.setPrinterName(bilgi.printerName());
    return yazici.isValid() && yazici.printerName() == ad;
}

YaziciKaynagi &yaziciKaynagi()
{
    return kaynak ? *kaynak : sistemKaynagi;
}

void yaziciKaynagiAyarla(YaziciKaynagi *k)
{
    kaynak = k;
}

QString gecerliYazici()
{
    return secilenYazici.isEmpty() ? yaziciKaynagi().varsayilanYazici() : secilenYazici;
}

void gecerliYaziciAyarla(const QString &ad)
{
    secilenYazici = ad;
}

std::optional<SayfaAraligi> yazdirmaAraligi(bool tumu, const QString &sayfa1, const QString &sayfa2, int sayfaSayisi,
                                            QString *hata)
{
    auto red = [hata](const QString &metin) {
        if (hata)
            *hata = metin;
        return std::nullopt;
    };
    if (sayfaSayisi < 1)
        return red(yazdirilacakSayfaYok);
    if (tumu)
        return SayfaAraligi{1, sayfaSayisi};
    const auto ilk = sayfaNo(sayfa1), son = sayfaNo(sayfa2);
    if (!ilk || !son || *ilk < 1 || *son > sayfaSayisi || *ilk > *son)
        return red(gecersizAralik);
    return SayfaAraligi{*ilk, *son};
}

namespace {

// A printer set up for the chosen queue, with its job.
struct ArsivBaskisi {
    QPrinter yazici{QPrinter::HighResolution};
    std::unique_ptr<BaskiIsi> is;
};

// Draws pages ilk..son on the printer, `d` hearing how far it got; false with the reason
// in `hata` when it fails or is cancelled.
using BaskiCizimi = std::function<bool(QPrinter &yazici, int ilk, int son, QString *hata, IsDenetimi &d)>;

// The print of a document of `sayfaSayisi` pages with the dialog's answers, as the work of
// a job: the pages, the printer and its queue are checked here (a refusal is shown, and no
// work is given); the work draws the pages with `ciz` and hands them to the queue.
ArsivIsi::Is baskiIsi(const YazdirmaSecimi &secim, int sayfaSayisi, BaskiCizimi ciz)
{
    QString hata;
    const auto aralik = yazdirmaAraligi(secim.tumu, secim.sayfa1, secim.sayfa2, sayfaSayisi, &hata);
    if (!aralik) {
        mesajver(hata, 2, 2, 1);
        return {};
    }
    auto b = std::make_shared<ArsivBaskisi>();
    if (secim.yazici.isEmpty() || !yaziciKaynagi().hazirla(b->yazici, secim.yazici)) {
        mesajver(yaziciHatasi, 2, 2, 1);
        return {};
    }
    b->yazici.setDocName(arsivBaskiAdi);
    // The queue is checked before the pages are drawn; they reach it only when all of
    // them were drawn, so a failed or cancelled print sends nothing.
    b->is = std::make_unique<BaskiIsi>(b->yazici);
    if (!b->is->hazir()) {
        mesajver(baskiHatasi, 2, 3, 1);
        return {};
    }
    return [b, ilk = aralik->ilk, son = aralik->son, ciz = std::move(ciz)](IsDenetimi &d) -> QVariant {
        QString hata;
        const bool ok = ciz(b->yazici, ilk, son, &hata, d);
        // A cancel that came after the last page still sends nothing.
        d.iptalseDur();
        if (!ok || !b->is->gonder())
            throw ArsivHatasi(hata.isEmpty() ? baskiHatasi : hata);
        return QVariant();
    };
}

} // namespace

bool arsivYazdir(const YazdirmaSecimi &secim, int sayfaSayisi, const SayfaYazdirici &yazdir)
{
    const ArsivIsi::Is is = baskiIsi(secim, sayfaSayisi, [&](QPrinter &p, int ilk, int son, QString *hata, IsDenetimi &) {
        return yazdir(p, secim.tumu, ilk, son, hata);
    });
    if (!is)
        return false;
    try {
        ArsivIsi::simdiCalistir(is);
        return true;
    } catch (const ArsivHatasi &h) {
        mesajver(h.mesaj(), 2, 3, 1);
        return false;
    }
}

ArsivIsi::Is arsivBaskiIsi(const YazdirmaSecimi &secim, const QStringList &dosyalar)
{
    return baskiIsi(secim, int(dosyalar.size()), [dosyalar](QPrinter &p, int ilk, int son, QString *hata, IsDenetimi &d) {
        return sayfalariYazdir(p, dosyalar, ilk, son, hata, [&d](int yapilan, int toplam) {
            d.ilerleme(yapilan, toplam);
            return !d.iptalIstendi();
        });
    });
}

yazdirform::yazdirform(QWidget *ust)
    : QDialog(ust, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("yazdirform"));
    setWindowTitle(QStringLiteral("Yazdırma"));
    setWindowIcon(QIcon(QStringLiteral(":/kvz/simge.svg")));
    setModal(true);
    setFont(yaziTipi(QStringLiteral("MS Sans Serif"), 8.25));
    sabitBoyut(this, 6324, 2808);

    yaz = denetim(new QComboBox(this), "yaz", 810, 270, 5325, 315);
    Frame1 = denetim(new QGroupBox(QStringLiteral("Sayfa"), this), "Frame1", 810, 675, 2760, 1365);
    Option1 = denetim(new QRadioButton(QStringLiteral("Tümü"), Frame1), "Option1", 180, 360, 2400, 255);
    Option1->setChecked(true);
    Option2 = denetim(new QRadioButton(QStringLiteral("Sayfa Aralığı"), Frame1), "Option2", 180, 630, 2400, 255);
    Label1 = denetim(new QLabel(QStringLiteral("Sayfa"), Frame1), "Label1", 90, 1035, 495, 255);
    Text1 = denetim(new QLineEdit(QStringLiteral("1"), Frame1), "Text1", 585, 990, 825, 285);
    Label3 = denetim(new QLabel(QStringLiteral("İle"), Frame1), "Label3", 1530, 1035, 270, 255);
    Text2 = denetim(new QLineEdit(QStringLiteral("1"), Frame1), "Text2", 1800, 990, 825, 285);
    aralikGoster(false);

    // No default button, as in the other windows: Enter presses the focused button only.
    Command1 = denetim(new QPushButton(QStringLiteral("Yazdır"), this), "Command1", 3060, 2340, 1725, 375);
    Command1->setAutoDefault(false);
    Command2 = denetim(new QPushButton(QStringLiteral("İptal"), this), "Command2", 4905, 2340, 1275, 375);
    Command2->setAutoDefault(false);
    enterDugmeyeBasar(this);

    Label2 = new QLabel(QStringLiteral("1"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();

    ThemedComboBox1 = new ThemedComboBox(this);

    connect(Option1, &QRadioButton::toggled, this, [this](bool secili) {
        if (!secili)
            return;
        aralikGoster(false);
        Text1->setText(QStringLiteral("1"));
        Text2->setText(Label2->text());
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool secili) {
        if (secili)
            aralikGoster(true);
    });
    connect(Command1, &QPushButton::clicked, this, &yazdirform::yazdirTiklandi);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &yazdirform::Timer1Timer);
    Timer1.start();
    ortala(this);
}

yazdirform::~yazdirform() = default;

void yazdirform::aralikGoster(bool goster)
{
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Text1),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Text2)})
        w->setVisible(goster);
}

void yazdirform::yazicilaryukle()
{
    yaz->addItems(yaziciKaynagi().yazicilar());
    yaz->setCurrentIndex(-1); // nothing chosen until the current printer is found
    printerdefbul();
}

void yazdirform::printerdefbul()
{
    const int i = yaz->findText(gecerliYazici(), Qt::MatchExactly);
    if (i >= 0)
        yaz->setCurrentIndex(i);
}

bool yazdirform::yazsec(const QString &yaziciadi)
{
    if (!yaziciKaynagi().yazicilar().contains(yaziciadi))
        return false;
    gecerliYaziciAyarla(yaziciadi);
    return true;
}

void yazdirform::Timer1Timer()
{
    Timer1.stop();
    yazicilaryukle();
    Text2->setText(Label2->text());
}

void yazdirform::yazdirTiklandi()
{
    if (yaz->currentText().isEmpty()) {
        mesajver(yaziciSeciniz, 2, 2, 1);
        return;
    }
    // A range that the document doesn't have is refused here, while it can still be mended.
    QString hata;
    bool sayfaSayisiOk = false;
    const int sayfaSayisi = Label2->text().toInt(&sayfaSayisiOk);
    if (!yazdirmaAraligi(Option1->isChecked(), Text1->text(), Text2->text(), sayfaSayisiOk ? sayfaSayisi : 0,
                         &hata)) {
        mesajver(hata, 2, 2, 1);
        return;
    }
    if (!yazsec(yaz->currentText())) {
        mesajver(yaziciHatasi, 2, 2, 1);
        return;
    }
    accept();
}

YazdirmaSecimi yazdirform::secim() const
{
    return {yaz->currentText(), Option1->isChecked(), Text1->text(), Text2->text()};
}

} // namespace kvz
