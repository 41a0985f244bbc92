#include "ayarlar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace kvz {

QString programKlasoru()
{
    const QByteArray ev = qgetenv("KALVERA_HOME");
    if (!ev.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(ev));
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
    if (i < satir.size() && satir[i] == u'"') {
        const qsizetype son = satir.indexOf(u'"', i + 1);
        return son < 0 ? satir.mid(i + 1) : satir.mid(i + 1, son - i - 1);
    }
    const qsizetype virgul = satir.indexOf(u',', i);
    QString alan = virgul < 0 ? satir.mid(i) : satir.mid(i, virgul - i);
    // A text field ends at the comma; blanks before it are not part of the value.
    while (!alan.isEmpty() && (alan.back() == u' ' || alan.back() == u'\t'))
        alan.chop(1);
    return alan;
}

QString ilkAlaniOku(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray satir = f.readLine();
    while (satir.endsWith('\n') || satir.endsWith('\r'))
        satir.chop(1);
    return ilkAlan(QString::fromUtf8(satir));
}

bool sunucuAdiGecerli(const QString &sunucu)
{
    if (sunucu.isEmpty() || sunucu.size() > 253)
        return false;
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    static const QRegularExpression v6(QStringLiteral("^\\[?[0-9A-Fa-f:.]+\\]?$"));
    return ad.match(sunucu).hasMatch() || (sunucu.contains(u':') && v6.match(sunucu).hasMatch());
}

namespace {

QStringList satirlariOku(const QString &dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString icerik = QString::fromUtf8(f.readAll());
    icerik.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList satirlar = icerik.split(u'\n');
    if (!satirlar.isEmpty() && satirlar.back().isEmpty())
        satirlar.removeLast();
    return satirlar;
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
    const QStringList satirlar = satirlariOku(dosya);
    bool icinde = false;
    for (const QString &s : satirlar) {
        const QString b = bolumAdi(s);
        if (!b.isNull()) {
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
    QStringList satirlar = satirlariOku(dosya);
    const QString yeni = anahtar + u'=' + deger;
    qsizetype bolumBasi = -1, bolumSonu = -1;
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
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return f.commit();
}

BaglantiAyarlari baglantiAyarlariniOku(const QString &klasor)
{
    BaglantiAyarlari a;
    const QDir d(klasor);
    a.sunucu = ilkAlaniOku(d.filePath(QStringLiteral("mysqlip.kvz")));
    const QString ayar = d.filePath(QString::fromLatin1(baglantiAyarDosyasi));
    if (QFileInfo::exists(ayar)) {
        const QString port = ayaroku(QStringLiteral("mysql"), QStringLiteral("port"), ayar);
        const QString kul = ayaroku(QStringLiteral("mysql"), QStringLiteral("kullanici"), ayar);
        const QString sif = ayaroku(QStringLiteral("mysql"), QStringLiteral("sifre"), ayar);
        bool tamam = false;
        const int p = port.toInt(&tamam);
        if (tamam && p > 0 && p < 65536)
            a.port = p;
        if (!kul.isEmpty())
            a.kullanici = kul;
        if (!sif.isEmpty())
            a.sifre = sif;
        const QString test = ayaroku(QStringLiteral("binarytest"), QStringLiteral("sifre"), ayar);
        if (!test.isEmpty())
            a.testSifresi = test;
    }
    return a;
}

} // namespace kvz
