#include "baslangic.h"

#include "ayarlar.h"
#include "etkilesim.h"
#include "giris.h"
#include "gorunum.h"
#include "oturum.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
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

Baslangic::Durum Baslangic::baslat()
{
    m_kilit = std::make_unique<QLockFile>(kilitDosyasi());
    m_kilit->setStaleLockTime(0);
    if (!m_kilit->tryLock(0))
        return Durum::IkinciKopya;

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
