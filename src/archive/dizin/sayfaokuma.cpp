#include "sayfaokuma.h"

#include "archive/arsivhatasi.h"
#include "archive/jpegbaslik.h"

#include <QBuffer>
#include <QThread>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <dlfcn.h>

#include <jerror.h>
#include <jpeglib.h>

namespace kvz::dizin {

namespace {

// A page is read at most this large: a bigger one is decoded at a fraction of its size
// (n/8 of each side), which is still 300 dpi or more for an A4 scan. The engine's working
// memory grows with the pixels it reads (about 9 bytes a pixel); text needs no more.
constexpr qint64 enCokOkumaPikseli = 9'000'000;
// What the decoder may hold for one page beside the decoded rows: a progressive JPEG keeps
// every coefficient of the page until its last scan (an A4 colour scan at 600 dpi needs some
// 105 MB). A page that needs more is unreadable.
constexpr long enCokCozucuBellegi = 128L * 1024 * 1024;

// The engine's library is built with OpenMP and runs parts of its network on a team of four
// threads of its own, which on a busy pool only adds switching. The limit set through the
// environment (OMP_THREAD_LIMIT) is read when the library loads, before the program runs;
// what the program can still do is make every parallel region of the calling thread run on
// that thread alone, which it does here on each worker before each page. The runtime is
// looked up where the engine's library brought it in: a build without OpenMP has none.
void tekIsParcacigi()
{
    using Islev = void (*)(int);
    static const Islev enCokEtkinDuzey = reinterpret_cast<Islev>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (enCokEtkinDuzey)
        enCokEtkinDuzey(0);
}

// The engine's settings that are global to the library (not to one engine), set once
// before the first engine loads: whatever the library and Leptonica print per page goes
// nowhere (a page's trouble is its result, and the command-line indexer draws its progress
// on the terminal).
void genelAyarlar()
{
    static std::once_flag bayrak;
    std::call_once(bayrak, [] {
        tesseract::TessBaseAPI a;
        a.SetVariable("debug_file", "/dev/null");
        setMsgSeverity(L_SEVERITY_NONE);
    });
}

struct JpegHata {
    jpeg_error_mgr temel;
    std::jmp_buf donus;
};

[[noreturn]] void jpegHataCikisi(j_common_ptr c)
{
    std::longjmp(reinterpret_cast<JpegHata *>(c->err)->donus, 1);
}

// Warnings of damaged data end the decoding like an error: a page that ends early or whose
// coded data is broken is unreadable, not read in part. Extra bytes between segments (some
// scanners leave them) are harmless. Nothing is printed.
void jpegMesaji(j_common_ptr c, int duzey)
{
    if (duzey != -1)
        return;
    switch (c->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        jpegHataCikisi(c);
    default:
        break;
    }
}

// A decoded page in 8-bit grey, possibly at a fraction of its size.
struct GriSayfa {
    std::vector<unsigned char> piksel;
    int genislik = 0, yukseklik = 0;
    int dpi = 0; // from the JFIF header, at the decoded size; 0 when unknown
    std::vector<unsigned char> satir; // one CMYK row
};

// Decodes the JPEG straight into grey. False when it is damaged or can't be decoded.
// Everything libjpeg holds is freed on every path; what changes after setjmp lives in
// `sayfa`, outside this function's frame.
bool griCoz(const QByteArray &jpeg, GriSayfa &sayfa)
{
    jpeg_decompress_struct c;
    JpegHata hata;
    c.err = jpeg_std_error(&hata.temel);
    hata.temel.error_exit = jpegHataCikisi;
    hata.temel.emit_message = jpegMesaji;
    jpeg_create_decompress(&c);
    if (setjmp(hata.donus)) {
        jpeg_destroy_decompress(&c);
        sayfa.piksel = {};
        sayfa.satir = {};
        return false;
    }
    c.mem->max_memory_to_use = enCokCozucuBellegi;
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char *>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&c, TRUE);
    const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    c.out_color_space = cmyk ? JCS_CMYK : JCS_GRAYSCALE;
    c.scale_num = 8;
    c.scale_denom = 8;
    while (c.scale_num > 1
           && qint64((c.image_width * c.scale_num + 7) / 8) * qint64((c.image_height * c.scale_num + 7) / 8)
                  > enCokOkumaPikseli)
        --c.scale_num;
    c.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&c);
    sayfa.genislik = int(c.output_width);
    sayfa.yukseklik = int(c.output_height);
    if (c.saw_JFIF_marker && c.X_density == c.Y_density && c.X_density > 0 && (c.density_unit == 1 || c.density_unit == 2)) {
        const int dpi = c.density_unit == 1 ? c.X_density : int(c.X_density * 2.54 + 0.5);
        sayfa.dpi = dpi * int(c.output_width) / int(c.image_width);
    }
    sayfa.piksel.resize(size_t(sayfa.genislik) * size_t(sayfa.yukseklik));
    if (cmyk)
        sayfa.satir.resize(size_t(sayfa.genislik) * 4);
    while (c.output_scanline < c.output_height) {
        unsigned char *hedef = sayfa.piksel.data() + size_t(c.output_scanline) * size_t(sayfa.genislik);
        JSAMPROW s = cmyk ? sayfa.satir.data() : hedef;
        jpeg_read_scanlines(&c, &s, 1);
        if (cmyk) {
            // Adobe's CMYK JPEGs store the inks inverted: a value of 255 is no ink.
            for (int x = 0; x < sayfa.genislik; ++x) {
                const unsigned char *p = sayfa.satir.data() + x * 4;
                const int r = p[0] * p[3] / 255, g = p[1] * p[3] / 255, b = p[2] * p[3] / 255;
                hedef[x] = static_cast<unsigned char>((r * 77 + g * 150 + b * 29) >> 8);
            }
        }
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    sayfa.satir = {};
    return true;
}

// What the engine's progress monitor asks after each word: stop when told to.
struct Durdurma {
    const std::atomic<bool> *dur = nullptr;
    const std::atomic<bool> *ic = nullptr;
};

bool durmaliMi(void *veri, int)
{
    const auto *d = static_cast<const Durdurma *>(veri);
    return (d->dur && d->dur->load(std::memory_order_relaxed)) || (d->ic && d->ic->load(std::memory_order_relaxed));
}

} // namespace

struct SayfaOkuyucu::Ic {
    tesseract::TessBaseAPI motor;
    int sureSiniri = varsayilanSureSiniri;
};

SayfaOkuyucu::SayfaOkuyucu(const QString &dil) : m_ic(std::make_unique<Ic>())
{
    tekIsParcacigi();
    genelAyarlar();
    // Page text needs nothing beyond the LSTM recogniser, and no second look at every line
    // turned to white on black (the scans are dark text on light paper).
    static const std::vector<std::string> adlar{"tessedit_do_invert"};
    static const std::vector<std::string> degerler{"0"};
    const QByteArray d = dil.toUtf8();
    if (dil.isEmpty()
        || m_ic->motor.Init(nullptr, d.constData(), tesseract::OEM_LSTM_ONLY, nullptr, 0, &adlar, &degerler, false) != 0)
        throw ArsivHatasi(QStringLiteral("Metin Tanıma Dil Verisi Yüklenemedi: %1...").arg(dil));
    m_ic->motor.SetPageSegMode(tesseract::PSM_AUTO);
}

SayfaOkuyucu::~SayfaOkuyucu() = default;

void SayfaOkuyucu::setSureSiniri(int ms) { m_ic->sureSiniri = ms; }

SayfaMetni SayfaOkuyucu::oku(const QByteArray &jpeg, const std::atomic<bool> *dur)
{
    return oku(jpeg, dur, nullptr);
}

SayfaMetni SayfaOkuyucu::oku(const QByteArray &jpeg, const std::atomic<bool> *dur, const std::atomic<bool> *icDur)
{
    SayfaMetni sonuc;
    sonuc.okunamaz = true;
    QBuffer b;
    b.setData(jpeg);
    if (!b.open(QIODevice::ReadOnly))
        return sonuc;
    const std::optional<QSize> boy = jpegBoyutu(b);
    if (!boy || !boy->isValid())
        return sonuc;
    sonuc.boyut = *boy;
    if (sayfaBoyuAsiri(*boy))
        return sonuc;

    // Whatever the engine throws (memory it could not get) makes the page unreadable and
    // leaves the engine ready for the next one.
    try {
        return tani(jpeg, *boy, dur, icDur);
    } catch (...) {
        m_ic->motor.Clear();
        return sonuc;
    }
}

SayfaMetni SayfaOkuyucu::tani(const QByteArray &jpeg, QSize boyut, const std::atomic<bool> *dur,
                              const std::atomic<bool> *icDur)
{
    SayfaMetni sonuc;
    sonuc.okunamaz = true;
    sonuc.boyut = boyut;
    tekIsParcacigi();
    GriSayfa gri;
    if (!griCoz(jpeg, gri))
        return sonuc;
    tesseract::TessBaseAPI &m = m_ic->motor;
    m.SetImage(gri.piksel.data(), gri.genislik, gri.yukseklik, 1, gri.genislik);
    gri.piksel = {}; // the engine keeps its own copy
    if (gri.dpi >= 70 && gri.dpi <= 2400)
        m.SetSourceResolution(gri.dpi);

    // The monitor is asked after each word; the layout analysis before the first word isn't
    // watched (it takes a fraction of a second on any page the bounds let through).
    Durdurma durdurma{dur, icDur};
    tesseract::ETEXT_DESC izleyici;
    izleyici.cancel = durmaliMi;
    izleyici.cancel_this = &durdurma;
    izleyici.set_deadline_msecs(m_ic->sureSiniri);
    if (m.Recognize(&izleyici) != 0 || izleyici.deadline_exceeded() || durmaliMi(&durdurma, 0)) {
        m.Clear();
        return sonuc;
    }

    // Boxes back in the page's pixels when it was read at a fraction of its size.
    const double ox = double(boyut.width()) / gri.genislik, oy = double(boyut.height()) / gri.yukseklik;
    const QRect sayfaAlani(QPoint(0, 0), boyut);
    std::unique_ptr<tesseract::ResultIterator> it(m.GetIterator());
    if (it) {
        do {
            const std::unique_ptr<char[]> metin(it->GetUTF8Text(tesseract::RIL_WORD));
            if (!metin)
                continue;
            OkunanKelime k;
            k.metin = QString::fromUtf8(metin.get()).trimmed();
            if (k.metin.isEmpty())
                continue;
            int x1, y1, x2, y2;
            if (!it->BoundingBox(tesseract::RIL_WORD, &x1, &y1, &x2, &y2))
                continue;
            k.kutu = QRect(QPoint(int(x1 * ox), int(y1 * oy)), QPoint(int(x2 * ox) - 1, int(y2 * oy) - 1)) & sayfaAlani;
            k.guven = std::clamp(it->Confidence(tesseract::RIL_WORD), 0.0f, 100.0f);
            sonuc.kelimeler.append(std::move(k));
        } while (it->Next(tesseract::RIL_WORD));
    }
    it.reset();
    m.Clear();
    sonuc.okunamaz = false;
    return sonuc;
}

// The workers live as long as the pool, each with its engine, made on the worker itself
// (the engines load their language data at once). A call of oku hands them the pages
// through one counter; each worker takes the next page, reads it and reports it, holding
// only that page.
struct OkumaHavuzu::Ic {
    std::vector<std::thread> isciler;
    std::mutex cagri; // one call of oku at a time
    std::mutex m;
    std::condition_variable isVar, isBitti;
    int hazirlanan = 0;
    bool kapat = false;
    QString yuklemeHatasi;

    // The current call.
    quint64 kusak = 0; // counts calls; a worker takes part in each once
    int n = 0;
    int siradaki = 0;
    int calisan = 0;
    const std::function<QByteArray(int)> *sayfa = nullptr;
    const std::function<void(int, SayfaMetni)> *bitti = nullptr;
    const std::atomic<bool> *dur = nullptr;
    std::atomic<bool> icDur{false}; // a callback threw: every worker stops
    std::exception_ptr hata;
    std::mutex bildirim;
    int sureSiniri = SayfaOkuyucu::varsayilanSureSiniri;

    void calis(const QString &dil);
    void kapatBekle();
};

void OkumaHavuzu::Ic::kapatBekle()
{
    {
        std::lock_guard kilit(m);
        kapat = true;
    }
    isVar.notify_all();
    for (std::thread &t : isciler)
        t.join();
    isciler.clear();
}

void OkumaHavuzu::Ic::calis(const QString &dil)
{
    std::unique_ptr<SayfaOkuyucu> okuyucu;
    QString hataMetni;
    try {
        okuyucu = std::make_unique<SayfaOkuyucu>(dil);
    } catch (const ArsivHatasi &e) {
        hataMetni = e.mesaj();
    } catch (...) {
        hataMetni = QStringLiteral("Metin Tanıma Başlatılamadı...");
    }
    std::unique_lock kilit(m);
    ++hazirlanan;
    if (!okuyucu && yuklemeHatasi.isEmpty())
        yuklemeHatasi = hataMetni;
    isBitti.notify_all();
    quint64 gorulen = 0;
    for (;;) {
        isVar.wait(kilit, [&] { return kapat || kusak != gorulen; });
        if (kapat)
            return;
        gorulen = kusak;
        okuyucu->setSureSiniri(sureSiniri);
        for (;;) {
            if (siradaki >= n || icDur || (dur && *dur))
                break;
            const int i = siradaki++;
            kilit.unlock();
            try {
                SayfaMetni metin = okuyucu->oku((*sayfa)(i), dur, &icDur);
                // Checked under the lock of the results: once a result's hearer has
                // failed, no other result reaches it.
                std::lock_guard b(bildirim);
                if (!(dur && *dur) && !icDur) {
                    try {
                        (*bitti)(i, std::move(metin));
                    } catch (...) {
                        icDur = true;
                        throw;
                    }
                }
            } catch (...) {
                std::lock_guard k(m);
                if (!hata)
                    hata = std::current_exception();
                icDur = true;
            }
            kilit.lock();
        }
        if (--calisan == 0)
            isBitti.notify_all();
    }
}

OkumaHavuzu::OkumaHavuzu(int isci, const QString &dil) : m_ic(std::make_unique<Ic>())
{
    const int adet = std::max(1, isci);
    Ic *ic = m_ic.get();
    for (int i = 0; i < adet; ++i)
        ic->isciler.emplace_back([ic, dil] { ic->calis(dil); });
    QString hata;
    {
        std::unique_lock kilit(ic->m);
        ic->isBitti.wait(kilit, [&] { return ic->hazirlanan == adet; });
        hata = ic->yuklemeHatasi;
    }
    if (!hata.isEmpty()) {
        ic->kapatBekle();
        throw ArsivHatasi(hata);
    }
}

OkumaHavuzu::~OkumaHavuzu() { m_ic->kapatBekle(); }

int OkumaHavuzu::isciSayisi() const { return int(m_ic->isciler.size()); }

void OkumaHavuzu::setSureSiniri(int ms)
{
    std::lock_guard kilit(m_ic->m);
    m_ic->sureSiniri = ms;
}

void OkumaHavuzu::oku(int n, const std::function<QByteArray(int)> &sayfa,
                      const std::function<void(int, SayfaMetni)> &bitti, const std::atomic<bool> *dur)
{
    if (n <= 0)
        return;
    std::lock_guard tekCagri(m_ic->cagri);
    std::unique_lock kilit(m_ic->m);
    m_ic->n = n;
    m_ic->siradaki = 0;
    m_ic->sayfa = &sayfa;
    m_ic->bitti = &bitti;
    m_ic->dur = dur;
    m_ic->icDur = false;
    m_ic->hata = nullptr;
    m_ic->calisan = int(m_ic->isciler.size());
    ++m_ic->kusak;
    m_ic->isVar.notify_all();
    m_ic->isBitti.wait(kilit, [&] { return m_ic->calisan == 0; });
    m_ic->sayfa = nullptr;
    m_ic->bitti = nullptr;
    m_ic->dur = nullptr;
    if (const std::exception_ptr h = std::exchange(m_ic->hata, nullptr)) {
        kilit.unlock();
        std::rethrow_exception(h);
    }
}

int programIsciSayisi() { return std::max(1, tumCekirdekler() - 1); }

int tumCekirdekler() { return std::max(1, QThread::idealThreadCount()); }

} // namespace kvz::dizin
