/*
 * Reads the [dizin] section of the connection settings file in the given folder into
 * DizinAyarlari, starting from its defaults.
 */
#include "dizinayarlari.h"

#include "archive/arsivhatasi.h"

#include <QRegularExpression>

namespace kvz::dizin {

DizinAyarlari dizinAyarlariniOku(const QString &klasor)
{
    DizinAyarlari a;
    const QString dosya = baglantiAyarYolu(klasor);
    const QString bolum = QString::fromLatin1(dizinAyarBolumu);
    const QString acik = ayaroku(bolum, QStringLiteral("acik"), dosya).trimmed();
    // Any value other than 0, including an empty or missing one, leaves indexing on.
    a.acik = acik != u"0";
    const QString dil = ayaroku(bolum, QStringLiteral("dil"), dosya).trimmed();
    if (!dil.isEmpty()) {
        // The name reaches the reader's data folder: no path, nothing but language names.
        static const QRegularExpression bicim(QStringLiteral("^[A-Za-z0-9_]{1,32}(\\+[A-Za-z0-9_]{1,32}){0,7}$"));
        // Example: "tur+eng" passes; "../x", a name of 33 characters, or nine names joined by "+"
        // are refused.
        if (!bicim.match(dil).hasMatch())
            throw ArsivHatasi(QStringLiteral("baglanti.kvz [dizin] dil Ayarı Geçersiz: %1...").arg(dil));
        a.dil = dil;
    }
    return a;
}

} // namespace kvz::dizin
