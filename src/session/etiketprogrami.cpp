/*
 * Starts the label program from the program folder, first checking that the file exists, so a
 * missing file and a failed start get separate messages.
 */
#include "etiketprogrami.h"

#include "ayarlar.h"
#include "etkilesim.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kvz {

bool etiketPrograminiBaslat()
{
    const QString yol = programDosyasi(QString::fromLatin1(etiketProgramiAdi));
    const QString baslik = QStringLiteral("Yazdırma Tasarımı");
    if (!QFileInfo(yol).isFile()) {
        sistemMesaji(QStringLiteral("Etiket programı bulunamadı:\n%1").arg(QDir::toNativeSeparators(yol)), baslik,
                     Simge::Uyari);
        return false;
    }
    // The program folder is also the working directory of the new process.
    if (!QProcess::startDetached(yol, {}, programKlasoru())) {
        sistemMesaji(QStringLiteral("Etiket programı başlatılamadı:\n%1").arg(QDir::toNativeSeparators(yol)), baslik,
                     Simge::Hata);
        return false;
    }
    return true;
}

} // namespace kvz
