#include "arsivislemleri.h"

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/calismaklasoru.h"
#include "pdf/zoqpdf.h"
#include "session/ayarlar.h"
#include "session/oturum.h"

#include <QApplication>
#include <QScopeGuard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <exception>

namespace kvz {

void arkaPlandaCalistir(const std::function<void()> &is)
{
    std::exception_ptr hata;
    QEventLoop dongu;
    QThread *t = QThread::create([&] {
        try {
            is();
        } catch (...) {
            hata = std::current_exception();
        }
    });
    QObject::connect(t, &QThread::finished, &dongu, &QEventLoop::quit);
    t->start();
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    t->wait();
    delete t;
    if (hata)
        std::rethrow_exception(hata);
}

QString hataliysaMesaj(const std::function<void()> &is, const QString &vtBasligi)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor comes back whatever leaves the step, an unexpected exception included.
    const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QString hata;
    try {
        is();
    } catch (const ArsivHatasi &h) {
        hata = h.mesaj();
    } catch (const VeritabaniHatasi &h) {
        hata = vtBasligi + u'\n' + veritabaniHataMetni(h);
    }
    return hata;
}

namespace arsivislem {

QStringList belgeAc(qlonglong id)
{
    const QString ddata = ddataKlasoru();
    dosyasil();
    const std::optional<QByteArray> blob = arsivtablosu::blobOku(id);
    if (!blob)
        throw ArsivHatasi(belgeBulunamadiMetni);
    const QString anahtar = arsivAnahtarMetni();
    QStringList sayfalar;
    try {
        arkaPlandaCalistir([&] { sayfalar = arsivBlobuAc(*blob, ddata, anahtar); });
    } catch (...) {
        dosyasil();
        throw;
    }
    return sayfalar;
}

qlonglong belgeKaydet(const ArsivSahibi &sahip, const QString &ack, const QString &tarih)
{
    if (!sahip.gecerli())
        throw ArsivHatasi(kayitSecilmediMetni);
    const QString tarama = taramaKlasoru();
    zipsil();
    const QString anahtar = arsivAnahtarMetni();
    QByteArray blob;
    arkaPlandaCalistir([&] { blob = arsivBlobuYap(tarama, anahtar); });
    return arsivtablosu::ekle(sahip, ack, tarih, blob);
}

void pdfolustur(const QString &dosya)
{
    const QString ddata = ddataKlasoru();
    // Copies left by an earlier, interrupted export are no pages of this document.
    jpgsil();
    try {
        zoqPDF w;
        w.PDFTitle(QStringLiteral("Kvz Digital Evrak"));
        w.PDFFileName(dosya);
        w.PDFLoadAfm(programDosyasi(QStringLiteral("Fonts")));
        w.PDFSetLayoutMode(3);
        w.PDFFormatPage(0);
        w.PDFOrientation(1);
        w.PDFSetUnit(0);
        w.PDFUseOutlines(true);
        w.PDFView(false);
        w.PDFBeginDoc();
        w.PDFSetFont(0, 15, 2);
        const QVariantList beyaz{255, 255, 255};
        w.PDFSetDrawColor(beyaz);
        w.PDFSetTextColor(beyaz);
        w.PDFSetAlignement(0);
        w.PDFSetBorder(1);
        w.PDFSetFill(true);
        w.PDFCell(QStringLiteral("  "), 1, 1, 1, 1, QString());
        // The writer places JPEG files by their extension: each page gets a copy.
        const QDir d(ddata);
        QStringList kopyalar;
        for (const QString &f : sayfaSirasi(ddata)) {
            const QString kopya = f + QStringLiteral(".jpg");
            QFile::remove(d.filePath(kopya));
            if (!QFile::copy(d.filePath(f), d.filePath(kopya)))
                throw ArsivHatasi(pdfHataMetni);
            kopyalar << kopya;
        }
        for (qsizetype i = 0; i < kopyalar.size(); ++i) {
            w.PDFImage(d.filePath(kopyalar[i]), 0, 0, 595, 842, QString());
            w.PDFEndPage();
            if (i != kopyalar.size() - 1)
                w.PDFNewPage();
        }
        w.PDFFileName(QString());
        w.PDFEndDoc();
    } catch (const PdfHatasi &) {
        jpgsil();
        QFile::remove(dosya);
        throw ArsivHatasi(pdfHataMetni);
    } catch (...) {
        jpgsil();
        QFile::remove(dosya);
        throw;
    }
    jpgsil();
}

} // namespace arsivislem
} // namespace kvz
