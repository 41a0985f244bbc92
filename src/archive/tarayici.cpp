/*
 * Scans pages through SANE and stores them as JPEG files: scanner settings come from the
 * connection settings file, devices are listed, one page is read into an RGB image and written to
 * a folder, and `BelgeTarayici` runs that in a worker thread. Every SANE call runs under the one
 * mutex `saneKilidi`. SANE is started on first use, and a static object shuts it down at process
 * end. One device stays open between pages in `acikCihaz`. A scan goes `sayfaTara` → `cihazAc` →
 * `sayfaOku`, which sets the options and then feeds each frame's bytes to `SayfaToplayici`;
 * failures are thrown as `ArsivHatasi` and become message text in `sayfaTaraVeKaydet`.
 */
#include "tarayici.h"

#include "arsivhatasi.h"
#include "calismaklasoru.h"
#include "cdibsection.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <sane/sane.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace kvz {

namespace {

QString tarayiciAyari(const QString &anahtar, const QString &klasor)
{
    // Reads one key of the scanner section of the connection settings file found through `klasor`.
    return ayaroku(QString::fromLatin1(tarayiciAyarBolumu), anahtar, baglantiAyarYolu(klasor));
}

} // namespace

// A missing or unusable value leaves that field of `TaramaAyarlari` as it was built. An empty
// `cihaz` later means the first scanner found (see `sayfaTara`).
TaramaAyarlari taramaAyarlariniOku(const QString &klasor)
{
    TaramaAyarlari a;
    a.cihaz = tarayiciAyari(QStringLiteral("cihaz"), klasor);
    const QString mod = tarayiciAyari(QStringLiteral("mod"), klasor);
    if (!mod.isEmpty())
        a.mod = mod;
    bool tamam = false;
    const int dpi = tarayiciAyari(QStringLiteral("cozunurluk"), klasor).toInt(&tamam);
    // Only 1..4800 is taken: "300" sets 300, while "0", "9600" or "abc" keep the default.
    if (tamam && dpi > 0 && dpi <= 4800)
        a.cozunurluk = dpi;
    a.kaynak = tarayiciAyari(QStringLiteral("kaynak"), klasor);
    return a;
}

// Writes only the device name. It gives false when the write or the permission change fails, and
// the permissions are set again after every write.
bool tarayiciSecimiKaydet(const QString &cihaz, const QString &klasor)
{
    const QString dosya = baglantiAyarYolu(klasor);
    if (!ayaryaz(QString::fromLatin1(tarayiciAyarBolumu), QStringLiteral("cihaz"), cihaz, dosya))
        return false;
    // The file also holds the database password: its owner alone reads it.
    return QFile::setPermissions(dosya, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Turkish reason for the statuses a clerk can act on; any other status gives an empty string, so
// each caller picks its own fallback.
QString saneNedeni(int saneDurumu)
{
    switch (saneDurumu) {
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("Besleyicide Kağıt Kalmadı.");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("Tarayıcıda Kağıt Sıkıştı.");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("Tarayıcının Kapağı Açık.");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("Tarayıcı Meşgul, Başka Bir İş Tarafından Kullanılıyor.");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("Tarayıcıyla İletişimde Giriş/Çıkış Hatası Oluştu.");
    default:
        return QString();
    }
}

// `SANE_STATUS_JAMMED` gives the general scan error, a newline and the jam reason;
// `SANE_STATUS_GOOD`, as passed by `taramaBasarisiz` with no status, gives the general text alone.
QString taramaHatasiMetni(int saneDurumu)
{
    const QString neden = saneNedeni(saneDurumu);
    return neden.isEmpty() ? taramaHataMetni : taramaHataMetni + u'\n' + neden;
}

namespace {

// SANE starts once per process and serves one caller at a time.
QMutex saneKilidi;
// Set only by `saneBaslat` under `saneKilidi`; `SaneKapanis` reads it at exit to decide whether
// `sane_exit` is due.
bool saneAcik = false;

// SANE itself did not start: its own status, in Turkish where there is a reason.
[[noreturn]] void saneBaslamadi(SANE_Status durum)
{
    // A status with no Turkish reason is shown by its number and SANE's own text.
    QString neden = saneNedeni(durum);
    if (neden.isEmpty())
        neden = QStringLiteral("SANE Durum Kodu: %1 (%2)").arg(int(durum)).arg(QString::fromUtf8(sane_strstatus(durum)));
    throw ArsivHatasi(tarayicilarListelenemediMetni + u'\n' + neden);
}

// Starts SANE; its status, SANE_STATUS_GOOD when it runs.
SANE_Status saneBaslat()
{
    // After one good start, `sane_init` is not called again; a failed start leaves `saneAcik`
    // false, so the next call tries again.
    if (saneAcik)
        return SANE_STATUS_GOOD;
    SANE_Int surum = 0;
    const SANE_Status durum = sane_init(&surum, nullptr);
    if (durum != SANE_STATUS_GOOD)
        return durum;
    saneAcik = true;
    return SANE_STATUS_GOOD;
}

QString yaziDegeri(SANE_String_Const s)
{
    // Null strings from a SANE device entry become a null `QString`.
    return s ? QString::fromUtf8(s) : QString();
}

// Owns one SANE handle and closes it when destroyed. A failed open leaves `h()` null and the
// status in `acilis`, so callers must check `h()` first.
class Cihaz {
public:
    explicit Cihaz(const QString &ad) : m_ad(ad)
    {
        acilis = sane_open(ad.toUtf8().constData(), &m_h);
        if (acilis != SANE_STATUS_GOOD)
            m_h = nullptr;
    }
    ~Cihaz()
    {
        if (m_h)
            sane_close(m_h);
    }
    SANE_Handle h() const { return m_h; }
    const QString &ad() const { return m_ad; }
    SANE_Status acilis = SANE_STATUS_GOOD; // what sane_open said
    bool kagitBitti = false; // the last start found the feeder empty
    bool basladi = false;    // the last start began a frame
    bool veriGeldi = false;  // and bytes of it arrived

    // Sets one option by name from its text form; false when the device has no such
    // active option or refuses the value.
    bool ayarla(const QString &ad, const QString &deger)
    {
        // Option 0 holds the number of options, so the search starts at 1.
        SANE_Int sayi = 0;
        if (sane_control_option(m_h, 0, SANE_ACTION_GET_VALUE, &sayi, nullptr) != SANE_STATUS_GOOD)
            return false;
        const QByteArray adb = ad.toUtf8();
        for (SANE_Int n = 1; n < sayi; ++n) {
            const SANE_Option_Descriptor *d = sane_get_option_descriptor(m_h, n);
            if (!d || !d->name || adb != d->name)
                continue;
            // An inactive or read-only option with this name is refused at once, without searching
            // further.
            if (!SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
                return false;
            return degerVer(n, d, deger);
        }
        return false;
    }

private:
    // Converts the text to the option's type, fitting it to the device's constraint where one is
    // given.
    bool degerVer(SANE_Int n, const SANE_Option_Descriptor *d, const QString &deger)
    {
        SANE_Int bilgi = 0;
        switch (d->type) {
        case SANE_TYPE_BOOL: {
            const QString k = deger.toLower();
            // "yes", "true", "1" and "evet", in any case, mean true; any other text sets false
            // instead of being refused.
            SANE_Bool b = (k == u"yes" || k == u"true" || k == u"1" || k == u"evet") ? SANE_TRUE : SANE_FALSE;
            return sane_control_option(m_h, n, SANE_ACTION_SET_VALUE, &b, &bilgi) == SANE_STATUS_GOOD;
        }
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            bool tamam = false;
            // Both types are parsed as a double. INT is rounded ("300.4" → 300) and FIXED is
            // converted to SANE fixed point, so constraint values compare in the same units.
            double v = deger.toDouble(&tamam);
            if (!tamam)
                return false;
            auto kelime = [&](double x) {
                return d->type == SANE_TYPE_INT ? SANE_Word(std::lround(x)) : SANE_FIX(x);
            };
            SANE_Word w = kelime(v);
            // A range clamps the value: 9600 against 75..1200 becomes 1200.
            if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
                const SANE_Range *r = d->constraint.range;
                w = std::clamp(w, r->min, r->max);
            } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
                // The nearest of the values the device offers.
                const SANE_Word *l = d->constraint.word_list;
                // `l[0]` is the list length. The closest entry wins and the first one wins a tie:
                // for the list 150, 300, 600, the value 400 gives 300 (100 away against 200).
                SANE_Word en = w;
                double fark = -1;
                for (SANE_Int i = 1; i <= l[0]; ++i) {
                    const double f = std::fabs(double(l[i]) - double(w));
                    if (fark < 0 || f < fark) {
                        fark = f;
                        en = l[i];
                    }
                }
                w = en;
            }
            // An array option gets the same value in every element: `d->size` bytes divided by the
            // word size, at least one element.
            std::vector<SANE_Word> dizi(std::max<size_t>(1, size_t(d->size) / sizeof(SANE_Word)), w);
            return sane_control_option(m_h, n, SANE_ACTION_SET_VALUE, dizi.data(), &bilgi) == SANE_STATUS_GOOD;
        }
        case SANE_TYPE_STRING: {
            QByteArray v = deger.toUtf8();
            // The match ignores case and sends the device's own spelling. A value that is not in
            // the list is refused.
            if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST && d->constraint.string_list) {
                // The device's own spelling of the value.
                bool bulundu = false;
                for (const SANE_String_Const *s = d->constraint.string_list; *s; ++s)
                    if (deger.compare(QString::fromUtf8(*s), Qt::CaseInsensitive) == 0) {
                        v = *s;
                        bulundu = true;
                        break;
                    }
                if (!bulundu)
                    return false;
            }
            // The buffer is zero-filled so the string stays terminated. The value must be shorter
            // than `d->size` to leave room for the terminator.
            std::vector<char> tampon(std::max<size_t>(size_t(d->size), size_t(v.size()) + 1), '\0');
            if (size_t(v.size()) >= size_t(d->size))
                return false;
            std::memcpy(tampon.data(), v.constData(), size_t(v.size()));
            return sane_control_option(m_h, n, SANE_ACTION_SET_VALUE, tampon.data(), &bilgi) == SANE_STATUS_GOOD;
        }
        // A button takes no value; setting it presses it.
        case SANE_TYPE_BUTTON:
            return sane_control_option(m_h, n, SANE_ACTION_SET_VALUE, nullptr, &bilgi) == SANE_STATUS_GOOD;
        // A group is only a heading among options, so it falls through to false.
        case SANE_TYPE_GROUP:
            break;
        }
        return false;
    }

    QString m_ad;
    SANE_Handle m_h = nullptr;
};

// The device stays open from one page to the next, as a document feeder needs: it is
// closed when another device is chosen, after a failure and when the program ends.
std::unique_ptr<Cihaz> acikCihaz;

// Runs at process end: the open handle is closed before `sane_exit`, because a handle must not
// outlive SANE.
struct SaneKapanis {
    ~SaneKapanis()
    {
        acikCihaz.reset();
        if (saneAcik)
            sane_exit();
    }
} saneKapanis;

// A failed scan, with the scanner's reason when its status gives one; the scanner's own
// cancel counts as a cancel.
[[noreturn]] void taramaBasarisiz(SANE_Status durum = SANE_STATUS_GOOD)
{
    // The scanner's own cancel is reported with the cancel text, not as a failure.
    if (durum == SANE_STATUS_CANCELLED)
        throw ArsivHatasi(taramaIptalMetni);
    throw ArsivHatasi(taramaHatasiMetni(durum));
}

[[noreturn]] void taramaIptal()
{
    throw ArsivHatasi(taramaIptalMetni);
}

// Gives the open device for `ad`, closing it first when a different device is open. Callers hold
// `saneKilidi`.
Cihaz &cihazAc(const QString &ad)
{
    if (acikCihaz && acikCihaz->ad() != ad)
        acikCihaz.reset();
    if (!acikCihaz) {
        auto c = std::make_unique<Cihaz>(ad);
        // An open that answers "cancelled" is reported as a plain failure (the status is passed as
        // GOOD), not as a user cancel.
        if (!c->h())
            taramaBasarisiz(c->acilis == SANE_STATUS_CANCELLED ? SANE_STATUS_GOOD : c->acilis);
        acikCihaz = std::move(c);
    }
    return *acikCihaz;
}

// One sample of a line as 0..255.
inline uchar ornek(const uchar *satir, int i, int derinlik, bool gri)
{
    // At depth 1, bits come high-first, so sample 10 is byte 1, bit 5 from the bottom. At depth
    // 16, the sample is read in machine byte order and its high byte kept (0xABCD → 0xAB). Depth 8
    // is the byte itself.
    switch (derinlik) {
    case 1: {
        const bool bit = (satir[i >> 3] >> (7 - (i & 7))) & 1;
        // In a grey frame a set bit is black; in a colour frame it is full intensity.
        return gri ? (bit ? 0 : 255) : (bit ? 255 : 0);
    }
    case 16: {
        quint16 v;
        std::memcpy(&v, satir + 2 * i, 2);
        return uchar(v >> 8);
    }
    default:
        return satir[i];
    }
}

// The pixels of a page as they arrive, frame by frame: three bytes red, green, blue a pixel.
class SayfaToplayici {
public:
    // Takes the parameters of the next frame; false when they cannot be handled.
    bool cerceve(const SANE_Parameters &p)
    {
        if (p.depth != 1 && p.depth != 8 && p.depth != 16)
            return false;
        // `lines` may be -1 when the height is unknown, so only its upper bound is checked.
        if (p.pixels_per_line <= 0 || p.pixels_per_line > 65500 || p.lines > 65500)
            return false;
        // Only interleaved RGB has three samples a pixel; a grey or single-colour frame has one.
        const int kanal = p.format == SANE_FRAME_RGB ? 3 : 1;
        if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB && p.format != SANE_FRAME_RED
            && p.format != SANE_FRAME_GREEN && p.format != SANE_FRAME_BLUE)
            return false;
        // Bytes a line needs, rounded up: a 1-bit grey line of 2550 pixels needs (2550+7)/8 = 319.
        // Longer lines are allowed, and their padding is skipped by stepping `bytes_per_line`.
        const qint64 gerekli = (qint64(p.pixels_per_line) * kanal * p.depth + 7) / 8;
        if (p.bytes_per_line < gerekli)
            return false;
        // All frames of a page must have the same width, since they fill the same pixel buffer.
        if (m_genislik && m_genislik != p.pixels_per_line)
            return false;
        m_genislik = p.pixels_per_line;
        m_p = p;
        // Each frame writes from the top row again, keeping earlier rows, so separate red, green
        // and blue frames fill their own channel of the same pixels.
        m_satir = 0;
        m_kalan.clear();
        return true;
    }

    // Bytes of the current frame; false when the page grows beyond what a page can be.
    bool ekle(const uchar *veri, int n)
    {
        // `m_kalan` keeps a partial line between reads; only whole lines are written, and the rest
        // waits for the next bytes.
        m_kalan.append(reinterpret_cast<const char *>(veri), n);
        const int boy = m_p.bytes_per_line;
        qsizetype i = 0;
        for (; m_kalan.size() - i >= boy; i += boy) {
            if (!satirYaz(reinterpret_cast<const uchar *>(m_kalan.constData()) + i))
                return false;
        }
        m_kalan.remove(0, i);
        return true;
    }

    // Copied row by row because `QImage` pads each line to 4 bytes while `m_pikseller` is packed:
    // width 1001 has 3003 bytes here against 3004 in the image.
    QImage resim() const
    {
        if (!m_genislik || !m_yukseklik)
            return {};
        QImage r(m_genislik, m_yukseklik, QImage::Format_RGB888);
        if (r.isNull())
            return {};
        for (int y = 0; y < m_yukseklik; ++y)
            std::memcpy(r.scanLine(y), m_pikseller.data() + size_t(y) * size_t(m_genislik) * 3, size_t(m_genislik) * 3);
        return r;
    }

private:
    bool satirYaz(const uchar *s)
    {
        // Same 65500-row limit as `cerceve`, here for frames whose height was not given.
        if (m_satir >= 65500)
            return false;
        // The page grows one row at a time, and new rows start black.
        if (m_satir >= m_yukseklik) {
            m_yukseklik = m_satir + 1;
            m_pikseller.resize(size_t(m_yukseklik) * size_t(m_genislik) * 3, 0);
        }
        uchar *h = m_pikseller.data() + size_t(m_satir) * size_t(m_genislik) * 3;
        const int d = m_p.depth;
        switch (m_p.format) {
        case SANE_FRAME_RGB:
            for (int x = 0; x < m_genislik; ++x)
                for (int k = 0; k < 3; ++k)
                    h[x * 3 + k] = ornek(s, x * 3 + k, d, false);
            break;
        case SANE_FRAME_GRAY:
            for (int x = 0; x < m_genislik; ++x)
                h[x * 3] = h[x * 3 + 1] = h[x * 3 + 2] = ornek(s, x, d, true);
            break;
        default: {
            // A single-colour frame writes only its own channel and leaves the other two as
            // earlier frames set them.
            const int k = m_p.format == SANE_FRAME_RED ? 0 : m_p.format == SANE_FRAME_GREEN ? 1 : 2;
            for (int x = 0; x < m_genislik; ++x)
                h[x * 3 + k] = ornek(s, x, d, false);
        }
        }
        ++m_satir;
        return true;
    }

    SANE_Parameters m_p{};
    int m_genislik = 0;
    int m_yukseklik = 0;
    int m_satir = 0;
    QByteArray m_kalan;
    std::vector<uchar> m_pikseller;
};

} // namespace

QVector<TarayiciCihazi> tarayicilariListele()
{
    QMutexLocker kilit(&saneKilidi);
    if (const SANE_Status d = saneBaslat(); d != SANE_STATUS_GOOD)
        saneBaslamadi(d);
    const SANE_Device **liste = nullptr;
    // `SANE_TRUE` asks for local devices only.
    if (const SANE_Status d = sane_get_devices(&liste, SANE_TRUE); d != SANE_STATUS_GOOD)
        saneBaslamadi(d);
    QVector<TarayiciCihazi> cihazlar;
    for (int i = 0; liste && liste[i]; ++i) {
        const SANE_Device *d = liste[i];
        TarayiciCihazi c;
        c.ad = yaziDegeri(d->name);
        // `simplified` tidies the spacing when vendor or model is empty.
        c.aciklama = QStringLiteral("%1 %2 (%3)").arg(yaziDegeri(d->vendor), yaziDegeri(d->model), yaziDegeri(d->type)).simplified();
        cihazlar << c;
    }
    return cihazlar;
}

namespace {
QImage sayfaOku(Cihaz &cihaz, const TaramaAyarlari &ayarlar, const std::function<void(int)> &ilerleme,
                const std::atomic_bool &iptal);
}

QImage sayfaTara(const TaramaAyarlari &ayarlar, const std::function<void(int)> &ilerleme, const std::atomic_bool &iptal)
{
    // The lock is held for the whole page, so a device listing waits until the scan ends.
    QMutexLocker kilit(&saneKilidi);
    if (const SANE_Status d = saneBaslat(); d != SANE_STATUS_GOOD)
        taramaBasarisiz(d);
    QString ad = ayarlar.cihaz;
    if (ad.isEmpty()) {
        // No choice made yet: the first scanner of this machine.
        const SANE_Device **liste = nullptr;
        const SANE_Status d = sane_get_devices(&liste, SANE_TRUE);
        if (d != SANE_STATUS_GOOD)
            taramaBasarisiz(d);
        // No scanner on this machine: a failure with the general text.
        if (!liste || !liste[0])
            taramaBasarisiz();
        ad = yaziDegeri(liste[0]->name);
    }
    Cihaz &cihaz = cihazAc(ad);
    try {
        QImage r = sayfaOku(cihaz, ayarlar, ilerleme, iptal);
        // Ending the finished scan lets the next page start on the same open handle.
        sane_cancel(cihaz.h());
        return r;
    } catch (const ArsivHatasi &) {
        // A device in trouble (jammed, cancelled, gone) starts afresh with the next page;
        // an empty feeder stays open, ready for the next sheet.
        if (cihaz.basladi && !cihaz.veriGeldi) {
            // Backends read in a thread of their own that sane_cancel stops at once; one
            // stopped while it is still setting itself up can leave its memory locks taken.
            // It gets a moment to reach its first wait.
            QThread::msleep(200);
        }
        sane_cancel(cihaz.h());
        // Resetting closes the handle, so the next page opens the device afresh; only an empty
        // feeder keeps it open.
        if (!cihaz.kagitBitti)
            acikCihaz.reset();
        throw;
    }
}

namespace {

QImage sayfaOku(Cihaz &cihaz, const TaramaAyarlari &ayarlar, const std::function<void(int)> &ilerleme,
                const std::atomic_bool &iptal)
{
    // Cleared for each page, so the catch in `sayfaTara` sees this attempt's state only.
    cihaz.kagitBitti = false;
    cihaz.basladi = cihaz.veriGeldi = false;
    // The mode first: it decides which other options are active.
    if (!ayarlar.mod.isEmpty())
        cihaz.ayarla(QStringLiteral("mode"), ayarlar.mod);
    if (!ayarlar.kaynak.isEmpty())
        cihaz.ayarla(QStringLiteral("source"), ayarlar.kaynak);
    if (ayarlar.cozunurluk > 0)
        cihaz.ayarla(QStringLiteral("resolution"), QString::number(ayarlar.cozunurluk));
    // Failures on the standard options above are ignored, but every extra option must be accepted
    // or the scan fails.
    for (const auto &[secenek, deger] : ayarlar.ekSecenekler)
        if (!cihaz.ayarla(secenek, deger))
            taramaBasarisiz();

    SayfaToplayici sayfa;
    std::vector<uchar> tampon(1 << 16);
    // -2 so that the first report of 0 goes out; -1 is sent when progress cannot be measured.
    int sonYuzde = -2;
    auto bildir = [&](int y) {
        if (y != sonYuzde && ilerleme) {
            sonYuzde = y;
            ilerleme(y);
        }
    };
    bildir(0);
    for (int kare = 0;; ++kare) {
        if (iptal)
            taramaIptal();
        // A page has at most three frames (red, green, blue); a fourth start means the device
        // misbehaves.
        if (kare >= 3)
            taramaBasarisiz();
        const SANE_Status baslangic = sane_start(cihaz.h());
        cihaz.basladi = baslangic == SANE_STATUS_GOOD;
        if (baslangic != SANE_STATUS_GOOD) {
            // Only an empty feeder keeps the device open after this failure.
            cihaz.kagitBitti = baslangic == SANE_STATUS_NO_DOCS;
            taramaBasarisiz(baslangic);
        }
        SANE_Parameters p;
        if (sane_get_parameters(cihaz.h(), &p) != SANE_STATUS_GOOD || !sayfa.cerceve(p))
            taramaBasarisiz();
        const int kareSayisi = p.format == SANE_FRAME_RGB || p.format == SANE_FRAME_GRAY ? 1 : 3;
        const qint64 beklenen = p.lines > 0 ? qint64(p.lines) * p.bytes_per_line : -1;
        qint64 okunan = 0;
        for (;;) {
            if (iptal)
                taramaIptal(); // the caller ends the device's scan
            SANE_Int n = 0;
            const SANE_Status s = sane_read(cihaz.h(), tampon.data(), SANE_Int(tampon.size()), &n);
            if (s == SANE_STATUS_EOF)
                break;
            if (s != SANE_STATUS_GOOD)
                taramaBasarisiz(s);
            if (n > 0 && !sayfa.ekle(tampon.data(), n))
                taramaBasarisiz();
            okunan += n;
            cihaz.veriGeldi = cihaz.veriGeldi || n > 0;
            // For a three-frame page with the second frame half read: (1·100 + 50) / 3 = 50.
            // `bildir` passes on only changes, so an unknown length reports -1 once.
            if (beklenen > 0)
                bildir(int((kare * 100 + std::min<qint64>(100, okunan * 100 / beklenen)) / kareSayisi));
            else
                bildir(-1);
        }
        if (p.last_frame)
            break;
    }
    // A cancel after the last frame still discards the page.
    if (iptal)
        taramaIptal();
    QImage r = sayfa.resim();
    if (r.isNull())
        taramaBasarisiz();
    bildir(100);
    return r;
}

} // namespace

// Gives an empty string when the page is written, otherwise the message to show. A cancel is
// checked again after conversion, before the file is written.
QString sayfaTaraVeKaydet(const TaramaAyarlari &ayarlar, const QString &klasor, int sayfano,
                          const std::function<void(int)> &ilerleme, const std::atomic_bool &iptal)
{
    QImage resim;
    try {
        resim = sayfaTara(ayarlar, ilerleme, iptal);
    } catch (const ArsivHatasi &h) {
        return h.mesaj();
    }
    cDIBSection dib;
    if (!dib.CreateFromPicture(resim))
        return taramaHataMetni;
    resim = QImage();
    if (iptal)
        return taramaIptalMetni;
    // The file name comes from `sayfano`, and the JPEG quality is 90.
    if (!jpgkaydet(dib, QDir(klasor).filePath(sayfaDosyaAdi(sayfano)), 90))
        return sayfaYazilamadiMetni;
    return QString();
}

// Closes the open device under the lock, so the next scan opens it again.
void tarayiciyiBirak()
{
    QMutexLocker kilit(&saneKilidi);
    acikCihaz.reset();
}

bool tarayiciAcik()
{
    QMutexLocker kilit(&saneKilidi);
    return acikCihaz != nullptr;
}

BelgeTarayici::BelgeTarayici(QObject *ust) : QObject(ust) {}

BelgeTarayici::~BelgeTarayici()
{
    // Asks the running scan to stop and waits for the thread before deleting it.
    if (m_is) {
        m_iptal = true;
        m_is->wait();
        delete m_is;
    }
}

bool BelgeTarayici::belgetara(const TaramaAyarlari &ayarlar, const QString &klasor, int sayfano)
{
    // One scan at a time: false while one runs, and nothing starts.
    if (m_is)
        return false;
    m_iptal = false;
    // The worker writes the result here, and the finished handler reads it after the thread has
    // ended.
    auto sonuc = std::make_shared<QString>();
    // Progress is reported from the worker thread; the queued call emits `ilerleme` on this
    // object's thread.
    m_is = QThread::create([this, ayarlar, klasor, sayfano, sonuc] {
        *sonuc = sayfaTaraVeKaydet(
            ayarlar, klasor, sayfano,
            [this](int y) { QMetaObject::invokeMethod(this, [this, y] { emit ilerleme(y); }, Qt::QueuedConnection); },
            m_iptal);
    });
    // Runs on this object's thread. `m_is` is cleared before `bitti` is emitted, so a slot of
    // `bitti` can start the next page.
    connect(m_is, &QThread::finished, this, [this, sayfano, sonuc] {
        m_is->wait();
        delete m_is;
        m_is = nullptr;
        emit bitti(sayfano, *sonuc);
    });
    m_is->start();
    return true;
}

void BelgeTarayici::iptal()
{
    // Only sets the flag. The worker checks it between reads, and `bitti` then brings the cancel
    // text.
    m_iptal = true;
}

void BelgeTarayici::bekle()
{
    // Blocks until the worker thread has ended; it does nothing when no scan runs.
    if (m_is)
        m_is->wait();
}

} // namespace kvz
