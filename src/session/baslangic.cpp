#include "baslangic.h"

#include "ayarlar.h"
#include "etkilesim.h"
#include "giris.h"
#include "gorunum.h"
#include "oturum.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QSysInfo>
#include <QTranslator>

namespace kvz {

Baslangic::Baslangic() = default;
Baslangic::~Baslangic() = default;

QString Baslangic::kilitDosyasi()
{
    return programDosyasi(QStringLiteral("kalvera.lock"));
}

namespace {
// Qt 6 asks for the file type names of its file dialog ("Folder", "File", "%1 File",
// "Drive") under a context of their own; its Turkish catalogue has them under the dialog's.
class DosyaTuruCevirmeni final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *baglam, const char *kaynak, const char *ayrim, int n) const override
    {
        if (qstrcmp(baglam, "QAbstractFileIconProvider") != 0)
            return QString();
        return QCoreApplication::translate("QFileDialog", kaynak, ayrim, n);
    }
};
} // namespace

void turkceCevirileriYukle()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString yol = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *ad : {"qtbase_tr", "qt_tr"}) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QString::fromLatin1(ad), yol))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
    QCoreApplication::installTranslator(new DosyaTuruCevirmeni(QCoreApplication::instance()));
}

Baslangic::Durum Baslangic::kilitAl()
{
    const QString yol = QDir::toNativeSeparators(kilitDosyasi());
    m_kilit = std::make_unique<QLockFile>(kilitDosyasi());
    // Age alone never makes a lock stale: a copy may run for weeks.
    m_kilit->setStaleLockTime(0);
    if (m_kilit->tryLock(0))
        return Durum::Calisiyor;
    if (m_kilit->error() != QLockFile::LockFailedError) {
        mesajver(QStringLiteral("Kilit Dosyası Oluşturulamadı: %1\nProgram Klasörüne Yazılamıyor...").arg(yol), 2, 3,
                 1);
        return Durum::KilitYok;
    }
    qint64 pid = 0;
    QString makine, uygulama;
    if (m_kilit->getLockInfo(&pid, &makine, &uygulama)) {
        // Qt has already taken over a lock of this computer whose copy is gone.
        if (makine.isEmpty() || makine == QSysInfo::machineHostName())
            return Durum::IkinciKopya;
        if (!mesajver(QStringLiteral("Program Klasörü %1 Bilgisayarındaki Bir Kopya Tarafından Kilitli (İşlem %2).\n"
                                     "O Bilgisayarda Program Çalışmıyorsa Kilit Kaldırılsın mı?")
                          .arg(makine)
                          .arg(pid),
                      2, 2, 2))
            return Durum::KilitYok;
    }
    // An empty or garbled file was written by no live copy.
    if (m_kilit->removeStaleLockFile() && m_kilit->tryLock(0))
        return Durum::Calisiyor;
    mesajver(QStringLiteral("Kilit Dosyası Kaldırılamadı: %1").arg(yol), 2, 3, 1);
    return Durum::KilitYok;
}

Baslangic::Durum Baslangic::baslat()
{
    if (const Durum d = kilitAl(); d != Durum::Calisiyor)
        return d;

    QCoreApplication::processEvents();
    try {
        Oturum::ac(baglantiAyarlariniOku());
        m_giris = std::make_unique<GirisPenceresi>();
        m_giris->show();
        ortala(m_giris.get());
    } catch (const VeritabaniHatasi &) {
        m_giris.reset();
        Oturum::kapat();
        mesajver(QStringLiteral("Sql Server Bağlantısı Yapıplamadı..."), 1, 1, 1);
        return Durum::BaglantiYok;
    }
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return Durum::Calisiyor;
}

} // namespace kvz
