#include "calismaklasoru.h"

#include "arsivhatasi.h"
#include "session/ayarlar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kvz {

QString calismaKlasoru(const char *ad)
{
    const QString yol = programDosyasi(QString::fromLatin1(ad));
    QDir d(yol);
    if (!d.exists() && !QDir().mkpath(yol))
        throw ArsivHatasi(QStringLiteral("Çalışma Klasörü Oluşturulamadı...\n%1").arg(QDir::toNativeSeparators(yol)));
    // Decrypted pages stay readable by their owner alone.
    const auto yalnizSahip = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // (Owner, group and other bits; the bits for the current user mirror the owner's.)
    if ((QFile::permissions(yol) & QFileDevice::Permissions(0x7077)) != yalnizSahip)
        QFile::setPermissions(yol, yalnizSahip);
    return yol;
}

QString sayfaDosyaAdi(int sayfano)
{
    return QString::number(sayfano) + QStringLiteral(".pc");
}

qint64 sayfaNumarasi(const QString &ad)
{
    qsizetype i = 0;
    while (i < ad.size() && ad[i].isDigit() && ad[i].unicode() < 128)
        ++i;
    if (i == 0 || i > 18)
        return -1;
    return ad.left(i).toLongLong();
}

QStringList sayfaSirasi(const QString &klasor, const QString &desen)
{
    // Regular files only: a symbolic link, or a FIFO or device under a page's name, would
    // hold up every reader of the pages.
    QStringList adlar;
    for (const QFileInfo &fi : QDir(klasor).entryInfoList({desen}, QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (fi.isFile() && !fi.isSymLink())
            adlar << fi.fileName();
    std::sort(adlar.begin(), adlar.end(), [](const QString &a, const QString &b) {
        const qint64 na = sayfaNumarasi(a), nb = sayfaNumarasi(b);
        if ((na < 0) != (nb < 0))
            return nb < 0;
        if (na != nb)
            return na < nb;
        return a < b;
    });
    return adlar;
}

qint64 enBuyukSayfa(const QString &klasor)
{
    qint64 en = -1;
    for (const QString &ad : QDir(klasor).entryList({QStringLiteral("*.pc")}, QDir::Files | QDir::Hidden))
        en = std::max(en, sayfaNumarasi(ad));
    return en;
}

namespace {

// Removes the named files and those matching the patterns; true when none is left.
bool temizle(const char *klasorAdi, std::initializer_list<const char *> desenler)
{
    const QString klasor = programDosyasi(QString::fromLatin1(klasorAdi));
    QDir d(klasor);
    if (!d.exists())
        return true;
    bool tamam = true;
    for (const char *desen : desenler) {
        const QString ds = QString::fromLatin1(desen);
        const QStringList adlar = d.entryList({ds}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &ad : adlar)
            if (!d.remove(ad) && QFileInfo::exists(d.filePath(ad)))
                tamam = false;
    }
    return tamam;
}

} // namespace

bool taramasil() { return temizle(taramaKlasorAdi, {"*.pc", "*.r", "*.r1"}); }
bool zipsil() { return temizle(taramaKlasorAdi, {"data.r", "data.r1"}); }
bool dosyasil() { return temizle(ddataKlasorAdi, {"rdata.r", "rdata.r1", "*.pc"}); }
bool jpgsil() { return temizle(ddataKlasorAdi, {"*.jpg"}); }

} // namespace kvz
