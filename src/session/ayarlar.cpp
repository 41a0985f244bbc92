/*
 * Finds the program folder, reads small text and ini-style settings files, rewrites ini keys and
 * assembles the database connection settings. Every read goes through duzDosyaOku, which accepts
 * only regular files within a size limit. satirlariOku builds on it for ayaroku and ayaryaz, which
 * both find sections with bolumAdi and keys with anahtarSatiri. baglantiAyarlariniOku takes the
 * host from the first field of mysqlip.kvz and the remaining settings from baglanti.kvz, keeping
 * the built-in defaults for anything missing.
 */
#include "ayarlar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvz {

namespace {
// Largest settings file read: far above any real one.
constexpr qint64 ayarDosyasiSiniri = 1024 * 1024;
} // namespace

QString programKlasoru()
{
    // The environment variable wins when it is set; an empty value counts as unset.
    const QByteArray ev = qgetenv("KALVERA_HOME");
    if (!ev.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(ev));
    // Without an application object the current directory is used.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString programDosyasi(const QString &ad)
{
    return QDir(programKlasoru()).filePath(ad);
}

QString ilkAlan(const QString &satir)
{
    qsizetype i = 0;
    while (i < satir.size() && (satir[i] == u' ' || satir[i] == u'\t'))
        ++i;
    // A quoted field keeps commas: `  "a,b",c` gives a,b. A quote that is never closed takes the
    // rest of the line.
    if (i < satir.size() && satir[i] == u'"') {
        const qsizetype son = satir.indexOf(u'"', i + 1);
        return son < 0 ? satir.mid(i + 1) : satir.mid(i + 1, son - i - 1);
    }
    const qsizetype virgul = satir.indexOf(u',', i);
    // Unquoted, `  host  ,x` gives host.
    QString alan = virgul < 0 ? satir.mid(i) : satir.mid(i, virgul - i);
    // A text field ends at the comma; blanks before it are not part of the value.
    while (!alan.isEmpty() && (alan.back() == u' ' || alan.back() == u'\t'))
        alan.chop(1);
    return alan;
}

bool duzDosyaOku(const QString &yol, qint64 enBuyuk, QByteArray *icerik)
{
    // Opened without waiting (a FIFO would wait for a writer), then checked for being a
    // regular file of a fitting size before anything is read.
    const int fd = ::open(QFile::encodeName(yol).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat bilgi {};
    // A file larger than the limit is refused before any of it is read.
    if (::fstat(fd, &bilgi) != 0 || !S_ISREG(bilgi.st_mode) || bilgi.st_size > enBuyuk) {
        ::close(fd);
        return false;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // The file may have grown since.
    *icerik = f.read(enBuyuk + 1);
    // Reading one byte past the limit shows growth: a file of exactly enBuyuk bytes passes, but
    // one byte more fails.
    return icerik->size() <= enBuyuk;
}

QString ilkAlaniOku(const QString &yol)
{
    QByteArray icerik;
    if (!duzDosyaOku(yol, ayarDosyasiSiniri, &icerik))
        return {};
    // Only the first line counts; trailing carriage returns from CRLF files are removed.
    QByteArray satir = icerik.left(icerik.indexOf('\n') < 0 ? icerik.size() : icerik.indexOf('\n'));
    while (satir.endsWith('\r'))
        satir.chop(1);
    return ilkAlan(QString::fromUtf8(satir));
}

bool sunucuAdiGecerli(const QString &sunucu)
{
    // 253 characters is the longest host name allowed.
    if (sunucu.isEmpty() || sunucu.size() > 253)
        return false;
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z0-9_]([A-Za-z0-9_.-]*[A-Za-z0-9_])?$"));
    static const QRegularExpression v6(QStringLiteral("^\\[?[0-9A-Fa-f:.]+\\]?$"));
    // A name starts and ends with a letter, digit or underscore and may hold dots and hyphens in
    // between: db-1.local passes, -db fails. IPv4 addresses fit this pattern. A value with a colon
    // may instead be hex digits, colons and dots, optionally in brackets, such as [::1].
    return ad.match(sunucu).hasMatch() || (sunucu.contains(u':') && v6.match(sunucu).hasMatch());
}

namespace {

// Lines of a settings file; a missing file has none. False when the file exists but
// cannot be read.
bool satirlariOku(const QString &dosya, QStringList *satirlar)
{
    satirlar->clear();
    QByteArray bayt;
    if (!duzDosyaOku(dosya, ayarDosyasiSiniri, &bayt))
        return !QFileInfo::exists(dosya) && !QFileInfo(dosya).isSymLink();
    QString icerik = QString::fromUtf8(bayt);
    // CRLF becomes LF, and the empty piece after a final newline is dropped.
    icerik.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    *satirlar = icerik.split(u'\n');
    if (!satirlar->isEmpty() && satirlar->back().isEmpty())
        satirlar->removeLast();
    return true;
}

// Section name of a line "[name]", or a null string when the line is no section header.
QString bolumAdi(const QString &satir)
{
    const QString t = satir.trimmed();
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']')
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool anahtarSatiri(const QString &satir, const QString &anahtar, QString *deger)
{
    // The line splits at its first '=', so a value may itself contain '='. Matching outer quotes
    // are removed: k = "a b" gives a b.
    const qsizetype esit = satir.indexOf(u'=');
    if (esit < 0)
        return false;
    if (satir.left(esit).trimmed().compare(anahtar, Qt::CaseInsensitive) != 0)
        return false;
    if (deger) {
        QString d = satir.mid(esit + 1).trimmed();
        if (d.size() >= 2 && ((d.front() == u'"' && d.back() == u'"') || (d.front() == u'\'' && d.back() == u'\'')))
            d = d.mid(1, d.size() - 2);
        *deger = d;
    }
    return true;
}

} // namespace

QString ayaroku(const QString &bolum, const QString &anahtar, const QString &dosya)
{
    QStringList satirlar;
    // A file that cannot be read is treated as having no lines.
    satirlariOku(dosya, &satirlar);
    bool icinde = false;
    for (const QString &s : satirlar) {
        const QString b = bolumAdi(s);
        if (!b.isNull()) {
            // Every header with the section's name opens it again, so keys of a repeated section
            // are found too. The first matching key wins.
            icinde = b.compare(bolum, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString deger;
        if (icinde && anahtarSatiri(s, anahtar, &deger))
            return deger.left(255);
    }
    return QString();
}

bool ayaryaz(const QString &bolum, const QString &anahtar, const QString &deger, const QString &dosya)
{
    QStringList satirlar;
    if (!satirlariOku(dosya, &satirlar))
        return false;
    const QString yeni = anahtar + u'=' + deger;
    qsizetype bolumBasi = -1, bolumSonu = -1;
    // Only the first section with the name is used; it ends at the next header.
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QString b = bolumAdi(satirlar[i]);
        if (b.isNull())
            continue;
        if (bolumBasi >= 0) {
            bolumSonu = i;
            break;
        }
        if (b.compare(bolum, Qt::CaseInsensitive) == 0)
            bolumBasi = i;
    }
    if (bolumBasi < 0) {
        // A missing section is added at the end of the file together with the key.
        satirlar << (u'[' + bolum + u']') << yeni;
    } else {
        if (bolumSonu < 0)
            bolumSonu = satirlar.size();
        bool yazildi = false;
        for (qsizetype i = bolumBasi + 1; i < bolumSonu; ++i) {
            if (anahtarSatiri(satirlar[i], anahtar, nullptr)) {
                satirlar[i] = yeni;
                yazildi = true;
                break;
            }
        }
        if (!yazildi) {
            // Keep the new key before the blank lines that separate the next section.
            qsizetype yer = bolumSonu;
            while (yer > bolumBasi + 1 && satirlar[yer - 1].trimmed().isEmpty())
                --yer;
            satirlar.insert(yer, yeni);
        }
    }
    // QSaveFile writes a temporary file and replaces the target on commit; if any step fails, the
    // old file stays as it was.
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Lines are written with CRLF endings and a final CRLF; the value is written as given, without
    // quotes.
    f.write((satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return f.commit();
}

QString baglantiAyarYolu(const QString &klasor)
{
    return QDir(klasor).filePath(QString::fromLatin1(baglantiAyarDosyasi));
}

BaglantiAyarlari baglantiAyarlariniOku(const QString &klasor)
{
    BaglantiAyarlari a;
    const QDir d(klasor);
    a.sunucu = ilkAlaniOku(d.filePath(QStringLiteral("mysqlip.kvz")));
    const QString ayar = baglantiAyarYolu(klasor);
    if (QFileInfo::exists(ayar)) {
        // A key that is missing or empty keeps the default.
        const auto oku = [&ayar](const QString &bolum, const QString &anahtar, QString *deger) {
            const QString d = ayaroku(bolum, anahtar, ayar);
            if (!d.isEmpty())
                *deger = d;
        };
        QString port;
        oku(QStringLiteral("mysql"), QStringLiteral("port"), &port);
        bool tamam = false;
        const int p = port.toInt(&tamam);
        // Only ports 1 to 65535 replace the default; a value such as 70000 or text is ignored.
        if (tamam && p > 0 && p < 65536)
            a.port = p;
        oku(QStringLiteral("mysql"), QStringLiteral("kullanici"), &a.kullanici);
        oku(QStringLiteral("mysql"), QStringLiteral("sifre"), &a.sifre);
        oku(QStringLiteral("binarytest"), QStringLiteral("sifre"), &a.testSifresi);
    }
    return a;
}

} // namespace kvz
