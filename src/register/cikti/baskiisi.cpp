#include "baskiisi.h"

#include <QDebug>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <cstring>

namespace kvz {

namespace {

// The options the print dialog collects for the queue (its job options, the page set,
// a range the queue is to pick): Qt's print engine for CUPS keeps them under this key.
const auto cupsSecenekleri = QPrintEngine::PrintEnginePropertyKey(0xfe00);

struct Secenekler {
    int sayi = 0;
    cups_option_t *dizi = nullptr;
    ~Secenekler() { cupsFreeOptions(sayi, dizi); }
    void ekle(const QByteArray &ad, const QByteArray &deger) { sayi = cupsAddOption(ad.constData(), deger.constData(), sayi, &dizi); }
};

} // namespace

BaskiIsi::BaskiIsi(QPrinter &yazici) : m_yazici(yazici)
{
    if (yazici.outputFormat() != QPrinter::NativeFormat || !yazici.outputFileName().isEmpty()
        || yazici.printerName().isEmpty())
        return;
    // "queue/instance": the job goes to the queue.
    const QStringList ad = yazici.printerName().split(u'/');
    const QByteArray kuyruk = ad.at(0).toUtf8();
    const QByteArray ornek = ad.size() > 1 ? ad.at(1).toUtf8() : QByteArray();
    cups_dest_t *hedef = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kuyruk.constData(), ornek.isEmpty() ? nullptr : ornek.constData());
    if (!hedef) {
        qWarning().noquote() << "Yazıcı bulunamadı:" << yazici.printerName() << cupsLastErrorString();
        m_hazir = false;
        return;
    }
    const char *kabul = cupsGetOption("printer-is-accepting-jobs", hedef->num_options, hedef->options);
    const bool kabulEder = !kabul || std::strcmp(kabul, "false") != 0;
    cupsFreeDests(1, hedef);
    if (!kabulEder) {
        qWarning().noquote() << "Yazıcı iş kabul etmiyor:" << yazici.printerName();
        m_hazir = false;
        return;
    }
    m_dizin = std::make_unique<QTemporaryDir>();
    if (!m_dizin->isValid()) {
        qWarning().noquote() << "Yazdırma için geçici klasör açılamadı:" << m_dizin->errorString();
        m_hazir = false;
        return;
    }
    m_kuyruk = ad.at(0);
    m_dosya = m_dizin->filePath(QStringLiteral("sayfalar"));
    // Straight to the engine: QPrinter::setOutputFileName would turn the printer into a PDF
    // printer and drop the queue's page sizes and options.
    yazici.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, m_dosya);
}

BaskiIsi::~BaskiIsi()
{
    if (!m_dosya.isEmpty() && m_yazici.printerState() != QPrinter::Active)
        m_yazici.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, QString());
}

bool BaskiIsi::gonder()
{
    if (!m_hazir || m_gonderildi || m_yazici.printerState() == QPrinter::Error)
        return false;
    if (m_kuyruk.isEmpty())
        return true;
    m_gonderildi = true;
    if (!QFileInfo(m_dosya).isFile()) {
        qWarning().noquote() << "Yazdırılacak sayfalar yazılamadı:" << m_dosya;
        return false;
    }
    // What Qt's print engine would hand the queue with the pages.
    Secenekler s;
    const QPageLayout duzen = m_yazici.pageLayout();
    s.ekle("media", duzen.pageSize().key().toUtf8());
    if (m_yazici.copyCount() > 1) {
        s.ekle("copies", QByteArray::number(m_yazici.copyCount()));
        if (m_yazici.collateCopies())
            s.ekle("Collate", "True");
    }
    switch (m_yazici.duplex()) {
    case QPrinter::DuplexNone: s.ekle("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        s.ekle("sides", duzen.orientation() == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: s.ekle("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: s.ekle("sides", "two-sided-short-edge"); break;
    }
    if (duzen.orientation() == QPageLayout::Landscape)
        s.ekle("landscape", "true");
    const QStringList diyalog = m_yazici.printEngine()->property(cupsSecenekleri).toStringList();
    for (qsizetype i = 0; i + 1 < diyalog.size(); i += 2) {
        // Chosen pages are picked by the program already; the queue gets exactly those.
        if (diyalog.at(i) == QLatin1String("page-ranges") && m_yazici.printRange() == QPrinter::PageRange)
            continue;
        s.ekle(diyalog.at(i).toUtf8(), diyalog.at(i + 1).toUtf8());
    }
    const int is = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_kuyruk.toUtf8().constData(), QFile::encodeName(m_dosya).constData(),
                                  m_yazici.docName().toUtf8().constData(), s.sayi, s.dizi);
    if (is <= 0) {
        qWarning().noquote() << "Yazıcı işi kabul etmedi:" << m_kuyruk << cupsLastErrorString();
        return false;
    }
    return true;
}

} // namespace kvz
