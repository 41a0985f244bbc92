#pragma once
// Scanning one page through SANE: the scanner choice and scan options in the settings,
// the list of devices, acquiring one page as a 24-bit picture (every frame kind SANE
// gives), and `belgetara`, which writes that page as the page file of a page number in
// the scan folder, off the user-interface thread, with progress and a cancel.

#include "session/ayarlar.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>

namespace kvz {

// The message of a failed scan; the scanner's reason follows it on a line of its own
// when the scanner gave one (taramaHatasiMetni).
inline const QString taramaHataMetni = QStringLiteral("Taramada Hata Oluştu Tarayıcı Seçmeniz Gerekebilir...");
// A scan the clerk (or the scanner's own cancel) stopped: nothing to show.
inline const QString taramaIptalMetni = QStringLiteral("Tarama İptal Edildi...");
// SANE could not start or could not list the devices ("Tarayıcı Seç").
inline const QString tarayicilarListelenemediMetni = QStringLiteral("Tarayıcılar Listelenemedi...");
inline const QString sayfaYazilamadiMetni =
    QStringLiteral("Sayfa Dosyası Yazılamadı, Önceki Sayfa Olduğu Gibi Korundu...");

inline constexpr const char *tarayiciAyarBolumu = "tarayici";

// Section [tarayici] of baglanti.kvz: cihaz (SANE device name), mod, cozunurluk (dpi),
// kaynak (empty: the device's own default).
struct TaramaAyarlari {
    QString cihaz;
    QString mod = QStringLiteral("Color");
    int cozunurluk = 200;
    QString kaynak;
    // Further device options by name, set after the ones above (tests use them).
    QList<QPair<QString, QString>> ekSecenekler;
};
TaramaAyarlari taramaAyarlariniOku(const QString &klasor = programKlasoru());
// Keeps the chosen device in the settings file (mode 0600).
bool tarayiciSecimiKaydet(const QString &cihaz, const QString &klasor = programKlasoru());

// The failure text for a SANE status: taramaHataMetni, then the reason in Turkish for
// the statuses a clerk can act on (empty feeder, jam, open cover, busy device, I/O error).
QString taramaHatasiMetni(int saneDurumu);
// The reason alone; empty for the statuses without one.
QString saneNedeni(int saneDurumu);

struct TarayiciCihazi {
    QString ad; // as SANE names it ("test:0")
    QString aciklama; // maker, model and kind for the user
};
// Devices attached to this machine. Throws ArsivHatasi (tarayicilarListelenemediMetni
// and SANE's reason) when SANE cannot start or list them.
QVector<TarayiciCihazi> tarayicilariListele();

// The device stays open from one page to the next while a window scans; the window
// gives it back when it closes. No-op when none is open; waits for a running scan.
void tarayiciyiBirak();
// Whether a device is held open.
bool tarayiciAcik();

// Acquires one page with the settings: a picture in 24-bit colour (grey and line-art
// pages as grey colour). `ilerleme` gets 0..100, or -1 when the length of the page is
// not known; `iptal` stops the scan. Throws ArsivHatasi: taramaIptalMetni on a cancel,
// otherwise the failure's text (taramaHatasiMetni). Runs on the calling thread; one scan
// at a time in the process.
QImage sayfaTara(const TaramaAyarlari &ayarlar, const std::function<void(int)> &ilerleme,
                 const std::atomic_bool &iptal);

// Scans one page and writes it as the page file of `sayfano` in a folder. Gives the
// failure's message (taramaIptalMetni for a cancel), empty on success; an earlier page
// file of that number stays on every failure.
QString sayfaTaraVeKaydet(const TaramaAyarlari &ayarlar, const QString &klasor, int sayfano,
                          const std::function<void(int)> &ilerleme, const std::atomic_bool &iptal);

// The scan step as the archive window runs it: in a thread of its own, reporting back
// on the thread that owns this object.
class BelgeTarayici : public QObject {
    Q_OBJECT
public:
    explicit BelgeTarayici(QObject *ust = nullptr);
    ~BelgeTarayici() override;

    // Starts scanning page `sayfano` into `klasor` with the settings; false when a scan
    // is already running.
    bool belgetara(const TaramaAyarlari &ayarlar, const QString &klasor, int sayfano);
    bool calisiyor() const { return m_is != nullptr; }
    // Asks the running scan to stop; `bitti` follows with taramaIptalMetni.
    void iptal();
    // Blocks until the running scan ended (tests, closing windows).
    void bekle();

signals:
    void ilerleme(int yuzde);
    // `mesaj` empty on success, taramaIptalMetni after a cancel; otherwise the text to show.
    void bitti(int sayfano, const QString &mesaj);

private:
    QThread *m_is = nullptr;
    std::atomic_bool m_iptal{false};
};

} // namespace kvz
