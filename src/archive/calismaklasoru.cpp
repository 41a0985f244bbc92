#include "calismaklasoru.h"

#include "arsivhatasi.h"
#include "session/ayarlar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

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

namespace {

bool rakam(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits at the start of a name, counted up to one more than a page number may have.
qsizetype bastakiRakamlar(QStringView ad)
{
    qsizetype i = 0;
    while (i < ad.size() && i <= sayfaRakamSiniri && rakam(ad[i]))
        ++i;
    return i;
}

// sayfaAdiMi of a name or of a part of one.
bool sayfaAdiParcasiMi(QStringView ad)
{
    const qsizetype n = ad.size() - 3;
    return n >= 1 && n <= sayfaRakamSiniri && ad.endsWith(u".pc") && bastakiRakamlar(ad) == n;
}

} // namespace

bool sayfaAdiMi(const QString &ad)
{
    return sayfaAdiParcasiMi(ad);
}

bool geciciSayfaAdiMi(const QString &ad)
{
    // mkostemp and QSaveFile fill the six places with ASCII letters and digits.
    constexpr qsizetype ek = 7;
    QStringView v(ad);
    if (v.startsWith(u'.'))
        v = v.mid(1);
    if (v.size() <= ek || v[v.size() - ek] != u'.')
        return false;
    for (const QChar c : v.last(ek - 1))
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return false;
    return sayfaAdiParcasiMi(v.first(v.size() - ek));
}

int sayfaNumarasi(const QString &ad)
{
    const qsizetype i = bastakiRakamlar(ad);
    if (i == 0 || i > sayfaRakamSiniri)
        return -1;
    return QStringView(ad).first(i).toInt();
}

bool sayfaOnce(const QString &a, const QString &b)
{
    const int na = sayfaNumarasi(a), nb = sayfaNumarasi(b);
    if (na != nb)
        return na < nb;
    return a < b;
}

QStringList sayfaSirasi(const QString &klasor)
{
    // Regular files only: a symbolic link, or a FIFO or device under a page's name, would
    // hold up every reader of the pages. Other names the pattern takes in ("a.pc", "1.PC")
    // are no pages: opening a saved document could never give them back.
    QStringList adlar;
    for (const QFileInfo &fi :
         QDir(klasor).entryInfoList({QStringLiteral("*.pc")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (fi.isFile() && !fi.isSymLink() && sayfaAdiMi(fi.fileName()))
            adlar << fi.fileName();
    std::sort(adlar.begin(), adlar.end(), sayfaOnce);
    return adlar;
}

int enBuyukSayfa(const QString &klasor)
{
    const QStringList sayfalar = sayfaSirasi(klasor);
    return sayfalar.isEmpty() ? -1 : sayfaNumarasi(sayfalar.back());
}

namespace {

constexpr const char *sahipDosyaAdi = "sahip.kvz";

} // namespace

QString taramaSahibi()
{
    QFile f(QDir(programDosyasi(QString::fromLatin1(taramaKlasorAdi))).filePath(QString::fromLatin1(sahipDosyaAdi)));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.read(4096));
}

bool taramaSahibiYaz(const QString &sahip)
{
    const QString yol = QDir(programDosyasi(QString::fromLatin1(taramaKlasorAdi))).filePath(QString::fromLatin1(sahipDosyaAdi));
    QSaveFile f(yol);
    const QByteArray veri = sahip.toUtf8();
    // It names a record of the register: for the pages' owner alone, as they are. (A file
    // replaced would otherwise keep its old permissions, a new one those of the umask.)
    if (f.open(QIODevice::WriteOnly) && f.setPermissions(sayfaIzinleri) && f.write(veri) == veri.size() && f.commit())
        return true;
    QFile::remove(yol); // a stale owner would be worse than none
    return false;
}

QString sayfalariDegistir(const QString &tarama, const QString &yeni)
{
    const QString hataMetni = QStringLiteral("Yeni Tarama Yerleştirilemedi, Önceki Sayfalar Korundu...");
    QDir t(tarama), y(yeni);
    // A folder of its own for this change: one left by a change that never finished may
    // still hold someone's pages.
    QTemporaryDir kenarKlasoru(t.filePath(QStringLiteral("eski-XXXXXX")));
    if (!kenarKlasoru.isValid())
        return hataMetni + QStringLiteral("\nKlasör Oluşturulamadı: ") + QDir::toNativeSeparators(tarama);
    kenarKlasoru.setAutoRemove(false);
    const QString eskiYol = kenarKlasoru.path();
    QDir eski(eskiYol);

    QStringList kenara, yerlesen;
    // Puts everything back as it was; false when that failed too.
    auto geriAl = [&] {
        bool tamam = true;
        for (const QString &ad : std::as_const(yerlesen))
            tamam = QDir().rename(t.filePath(ad), y.filePath(ad)) && tamam;
        for (const QString &ad : std::as_const(kenara))
            tamam = QDir().rename(eski.filePath(ad), t.filePath(ad)) && tamam;
        if (tamam)
            eski.removeRecursively();
        return tamam;
    };
    auto basarisiz = [&](const QString &neden) {
        if (geriAl())
            return hataMetni + u'\n' + neden;
        return QStringLiteral("Yeni Tarama Yerleştirilemedi ve Önceki Sayfalar Geri Konamadı...\n") + neden
               + QStringLiteral("\nÖnceki Sayfalar: ") + QDir::toNativeSeparators(eskiYol)
               + QStringLiteral("\nYeni Sayfalar: ") + QDir::toNativeSeparators(yeni);
    };

    const QStringList eskiler =
        t.entryList({QStringLiteral("*.pc"), QStringLiteral("*.r"), QStringLiteral("*.r1")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &ad : eskiler) {
        if (!QDir().rename(t.filePath(ad), eski.filePath(ad)))
            return basarisiz(QStringLiteral("Dosya Kenara Alınamadı: ") + ad);
        kenara << ad;
    }
    for (const QString &ad : sayfaSirasi(yeni)) {
        if (!QDir().rename(y.filePath(ad), t.filePath(ad)))
            return basarisiz(QStringLiteral("Sayfa Yerine Konamadı: ") + ad);
        yerlesen << ad;
    }
    // Every new page is in place: the old ones can go. A file that will not go stays
    // aside, where no page list looks.
    eski.removeRecursively();
    return QString();
}

namespace {

// Removes the named files, those matching the patterns and those `ek` takes (when
// given); true when none is left.
bool temizle(const char *klasorAdi, std::initializer_list<const char *> desenler,
             bool (*ek)(const QString &ad) = nullptr)
{
    const QString klasor = programDosyasi(QString::fromLatin1(klasorAdi));
    QDir d(klasor);
    if (!d.exists())
        return true;
    bool tamam = true;
    auto sil = [&](const QString &ad) {
        if (!d.remove(ad) && QFileInfo::exists(d.filePath(ad)))
            tamam = false;
    };
    constexpr auto filtre = QDir::Files | QDir::Hidden | QDir::System;
    for (const char *desen : desenler)
        for (const QString &ad : d.entryList({QString::fromLatin1(desen)}, filtre))
            sil(ad);
    if (ek)
        for (const QString &ad : d.entryList(filtre))
            if (ek(ad))
                sil(ad);
    return tamam;
}

} // namespace

bool taramasil() { return temizle(taramaKlasorAdi, {"*.pc", "*.r", "*.r1"}, geciciSayfaAdiMi); }
bool zipsil() { return temizle(taramaKlasorAdi, {"data.r", "data.r1"}); }
bool dosyasil() { return temizle(ddataKlasorAdi, {"rdata.r", "rdata.r1", "*.pc"}, geciciSayfaAdiMi); }
bool jpgsil() { return temizle(ddataKlasorAdi, {"*.jpg"}); }

} // namespace kvz
