#include "arsivislemleri.h"

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/calismaklasoru.h"
#include "pdf/zoqpdf.h"
#include "session/ayarlar.h"
#include "session/etkilesim.h"
#include "session/oturum.h"

#include <QApplication>
#include <QScopeGuard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace kvz {

namespace {

// `f` on the user-interface thread; the calling thread waits for its result.
template <typename F>
auto arayuzde(F &&f)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        return f();
    decltype(f()) sonuc{};
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { sonuc = f(); }, Qt::BlockingQueuedConnection);
    return sonuc;
}

// The channel of questions while a step runs in a thread of its own: what the step asks
// is asked by the channel that was in use, on the user-interface thread.
class ArayuzKanali : public Etkilesim {
public:
    explicit ArayuzKanali(Etkilesim &asil) : m_asil(asil) {}

    bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak) override
    {
        return arayuzde([&] { return m_asil.mesajver(metin, baslikturu, simgeturu, dugmeturu, odak); });
    }
    QMessageBox::StandardButton sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                             QMessageBox::StandardButtons dugmeler) override
    {
        return arayuzde([&] { return m_asil.sistemMesaji(metin, baslik, simge, dugmeler); });
    }
    QString kaydetmeYoluSor(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler,
                            QString *secilenSuzgec) override
    {
        return arayuzde([&] { return m_asil.kaydetmeYoluSor(ust, baslik, klasor, suzgecler, secilenSuzgec); });
    }
    bool yaziciSor(QWidget *ust, QPrinter *yazici) override
    {
        return arayuzde([&] { return m_asil.yaziciSor(ust, yazici); });
    }
    int pencereAc(QDialog &pencere) override
    {
        return arayuzde([&] { return m_asil.pencereAc(pencere); });
    }

private:
    Etkilesim &m_asil;
};

} // namespace

void arkaPlandaCalistir(const std::function<void()> &is)
{
    Etkilesim &onceki = etkilesim();
    ArayuzKanali kanal(onceki);
    etkilesimAyarla(&kanal);
    const auto geriAl = qScopeGuard([&onceki] { etkilesimAyarla(&onceki); });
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
    // User input is handled now, not held back: the caller's commands are disabled, so a
    // click meanwhile is dropped instead of running once the step is over.
    dongu.exec(QEventLoop::AllEvents);
    t->wait();
    delete t;
    if (hata)
        std::rethrow_exception(hata);
}

void arsivBaglantisiyla(const std::function<void(QSqlDatabase)> &is)
{
    static std::atomic<int> sayac{0};
    const QString ad = QStringLiteral("%1-is-%2").arg(QLatin1String(arsivbaglanti)).arg(++sayac);
    const auto kaldir = qScopeGuard([&ad] { QSqlDatabase::removeDatabase(ad); });
    QSqlDatabase db = QSqlDatabase::cloneDatabase(QString::fromLatin1(arsivbaglanti), ad);
    const auto kapat = qScopeGuard([&db] {
        db.close();
        db = QSqlDatabase();
    });
    Oturum::baglantiyiAc(db);
    is(db);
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
    const QString anahtar = arsivAnahtarMetni();
    QStringList sayfalar;
    try {
        arkaPlandaCalistir([&] {
            std::optional<QByteArray> blob;
            arsivBaglantisiyla([&](QSqlDatabase db) { blob = arsivtablosu::blobOku(db, id); });
            if (!blob)
                throw ArsivHatasi(belgeBulunamadiMetni);
            sayfalar = arsivBlobuAc(*blob, ddata, anahtar);
        });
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
    qlonglong id = 0;
    arkaPlandaCalistir([&] {
        const QByteArray blob = arsivBlobuYap(tarama, anahtar);
        arsivBaglantisiyla([&](QSqlDatabase db) { id = arsivtablosu::ekle(db, sahip, ack, tarih, blob); });
    });
    return id;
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
    default:
        return QStringLiteral("Sistem Hata Kodu: %1 (%2)").arg(kod).arg(QString::fromLocal8Bit(std::strerror(kod)));
    }
}

// The writer's calls of the export, into `dosya`.
void pdfYaz(const QString &dosya, const QString &ddata)
{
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

void pdfolustur(const QString &dosya)
{
    const QString ddata = ddataKlasoru();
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
    try {
        arkaPlandaCalistir([&] {
            try {
                pdfYaz(gecici, ddata);
            } catch (const PdfHatasi &) {
                throw ArsivHatasi(pdfHataMetni);
            }
        });
        // A file replaced keeps its permissions.
        if (hedef.exists())
            QFile::setPermissions(gecici, hedef.permissions()
                                              & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
        if (::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef.absoluteFilePath()).constData()) != 0)
            throw pdfHatasi(sistemNedeni(errno));
    } catch (...) {
        jpgsil();
        QFile::remove(gecici);
        throw;
    }
    jpgsil();
}

} // namespace arsivislem
} // namespace kvz
