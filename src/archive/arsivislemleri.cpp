#include "arsivislemleri.h"

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/calismaklasoru.h"
#include "pdf/zoqpdf.h"
#include "session/ayarlar.h"
#include "session/etkilesim.h"
#include "session/oturum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace kvz {

void arsivBaglantisiyla(const std::function<void(QSqlDatabase)> &is)
{
    Oturum::ayriBaglantiyla(arsivbaglanti, is);
}

QString hataMesaji(const std::exception_ptr &hata, const QString &vtBasligi)
{
    try {
        std::rethrow_exception(hata);
    } catch (const ArsivHatasi &h) {
        return h.mesaj();
    } catch (const VeritabaniHatasi &h) {
        return vtBasligi + u'\n' + veritabaniHataMetni(h);
    } catch (...) {
        return beklenmeyenHataMetni;
    }
}

QString sayfaSiniriMetni(qsizetype sayfaSayisi)
{
    return QStringLiteral("Tarama Klasöründe %1 Sayfa Var. Bir Belge En Fazla %2 Sayfa Olabilir, Belge Kaydedilmedi...")
        .arg(sayfaSayisi)
        .arg(arsivGirdiSiniri);
}

namespace arsivislem {

ArsivIsi::Is belgeAc(qlonglong id)
{
    const QString ddata = ddataKlasoru();
    const QString anahtar = arsivAnahtarMetni();
    return [id, ddata, anahtar](IsDenetimi &d) -> QVariant {
        // Whatever ends the opening early leaves no page of the document behind.
        auto bosalt = qScopeGuard([] { dosyasil(); });
        dosyasil();
        std::optional<QByteArray> blob;
        arsivBaglantisiyla([&](QSqlDatabase db) { blob = arsivtablosu::blobOku(db, id); });
        if (!blob)
            throw ArsivHatasi(belgeBulunamadiMetni);
        d.ilerleme(1, 3);
        d.iptalseDur();
        const QByteArray zip = sifrecoz(*blob, anahtar);
        blob.reset();
        d.ilerleme(2, 3);
        d.iptalseDur();
        const QStringList sayfalar = zipac(zip, ddata);
        d.ilerleme(3, 3);
        bosalt.dismiss();
        return sayfalar;
    };
}

ArsivIsi::Is belgeKaydet(const ArsivSahibi &sahip, const QString &ack, const QString &tarih)
{
    if (!sahip.gecerli())
        throw ArsivHatasi(kayitSecilmediMetni);
    const QString tarama = taramaKlasoru();
    const QString anahtar = arsivAnahtarMetni();
    return [sahip, ack, tarih, tarama, anahtar](IsDenetimi &d) -> QVariant {
        // A document of more pages would be stored and then refused on every opening.
        if (const qsizetype n = sayfaSirasi(tarama).size(); n > arsivGirdiSiniri)
            throw ArsivHatasi(sayfaSiniriMetni(n));
        zipsil();
        const QByteArray blob = arsivBlobuYap(tarama, anahtar);
        d.ilerleme(1, 2);
        d.iptalseDur();
        qlonglong id = 0;
        arsivBaglantisiyla([&](QSqlDatabase db) { id = arsivtablosu::ekle(db, sahip, ack, tarih, blob); });
        d.ilerleme(2, 2);
        return id;
    };
}

namespace {

// The export's refusal with its reason on the next line.
ArsivHatasi pdfHatasi(const QString &neden)
{
    return ArsivHatasi(pdfHataMetni + u'\n' + neden);
}

// The system's reason for a failed file operation, in the user's words.
QString sistemNedeni(int kod)
{
    switch (kod) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Klasöre Yazma İzni Yok");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Klasör Bulunamadı");
    case EROFS:
        return QStringLiteral("Disk Salt Okunur");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Diskte Yer Kalmadı");
    case ENAMETOOLONG:
        return QStringLiteral("Dosya Adı Çok Uzun");
    case EISDIR:
        return QStringLiteral("Seçilen Ad Bir Klasör");
    case EFBIG:
        return QStringLiteral("Dosya Boyutu Sınırı Aşıldı");
    default:
        return QStringLiteral("Sistem Hata Kodu: %1 (%2)").arg(kod).arg(QString::fromLocal8Bit(std::strerror(kod)));
    }
}

// The writer's refusal in the user's words.
ArsivHatasi pdfYazariHatasi(const PdfHatasi &h, const QString &yaziTipleri)
{
    switch (h.tur()) {
    case PdfHatasi::Tur::YaziTipiKlasoruYok:
        return pdfHatasi(QStringLiteral("Yazı Tipi Klasörü Bulunamadı: ") + QDir::toNativeSeparators(yaziTipleri));
    case PdfHatasi::Tur::YaziTipiOkunamadi:
        return pdfHatasi(QStringLiteral("Yazı Tipi Ölçüleri Okunamadı: ") + QDir::toNativeSeparators(yaziTipleri));
    case PdfHatasi::Tur::Dosya:
        return pdfHatasi(h.sistemKodu() != 0 ? sistemNedeni(h.sistemKodu()) : QStringLiteral("Dosyaya Yazılamadı"));
    case PdfHatasi::Tur::Kullanim:
        break;
    }
    return ArsivHatasi(pdfHataMetni);
}

// The writer's calls of the export, into `dosya`.
void pdfYaz(const QString &dosya, const QString &ddata, const QString &yaziTipleri, IsDenetimi &denetim)
{
    zoqPDF w;
    w.PDFTitle(QStringLiteral("Kvz Digital Evrak"));
    w.PDFFileName(dosya);
    w.PDFLoadAfm(yaziTipleri);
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
            throw pdfHatasi(QStringLiteral("Sayfa Kopyalanamadı: ") + f);
        kopyalar << kopya;
    }
    for (qsizetype i = 0; i < kopyalar.size(); ++i) {
        denetim.iptalseDur();
        w.PDFImage(d.filePath(kopyalar[i]), 0, 0, 595, 842, QString());
        w.PDFEndPage();
        if (i != kopyalar.size() - 1)
            w.PDFNewPage();
        denetim.ilerleme(i + 1, kopyalar.size());
    }
    w.PDFFileName(QString());
    w.PDFEndDoc();
}

// A new, empty file beside `hedef` for the export to be written into; made with the
// permissions a new file of the user gets.
QString geciciDosyaAc(const QFileInfo &hedef)
{
    for (int deneme = 0; deneme < 100; ++deneme) {
        const QString yol = QDir(hedef.absolutePath())
                                .filePath(QStringLiteral(".%1.%2.gecici")
                                              .arg(hedef.fileName())
                                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(QFile::encodeName(yol).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return yol;
        }
        if (errno != EEXIST)
            break;
    }
    throw pdfHatasi(sistemNedeni(errno));
}

} // namespace

ArsivIsi::Is pdfolustur(const QString &dosya)
{
    const QString ddata = ddataKlasoru();
    const QString yaziTipleri = programDosyasi(QStringLiteral("Fonts"));
    return [dosya, ddata, yaziTipleri](IsDenetimi &denetim) -> QVariant {
        // A link chosen as the file passes the new content on to the file it names.
        const QFileInfo secilen(dosya);
        const QFileInfo hedef(secilen.isSymLink() && secilen.exists() ? secilen.canonicalFilePath()
                                                                        : secilen.absoluteFilePath());
        // A file the user may not write is not replaced, nor one of the user's own marked
        // read-only (the administrator could write it, but it is kept all the same).
        if (hedef.exists()) {
            if (!hedef.isFile())
                throw pdfHatasi(QStringLiteral("Seçilen Ad Bir Dosya Değil"));
            if (hedef.ownerId() == ::geteuid() && !hedef.permission(QFileDevice::WriteOwner))
                throw pdfHatasi(QStringLiteral("Dosya Salt Okunur"));
            if (!hedef.isWritable())
                throw pdfHatasi(QStringLiteral("Dosyaya Yazma İzni Yok"));
        }
        // Copies left by an earlier, interrupted export are no pages of this document.
        jpgsil();
        const QString gecici = geciciDosyaAc(hedef);
        const auto temizle = qScopeGuard([&gecici] {
            jpgsil();
            QFile::remove(gecici);
        });
        try {
            pdfYaz(gecici, ddata, yaziTipleri, denetim);
        } catch (const PdfHatasi &h) {
            throw pdfYazariHatasi(h, yaziTipleri);
        }
        // A file replaced keeps its permissions.
        if (hedef.exists())
            QFile::setPermissions(gecici, hedef.permissions()
                                              & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
        if (::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef.absoluteFilePath()).constData()) != 0)
            throw pdfHatasi(sistemNedeni(errno));
        return QVariant();
    };
}

} // namespace arsivislem
} // namespace kvz
