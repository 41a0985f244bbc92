// kalvera-dizin: indexes the archived documents not yet indexed, on every core, and
// searches the index. Settings come from the program folder, as the program reads them
// (baglanti.kvz: the database account, the archive key, [dizin] dil).
//
//     kalvera-dizin               the documents not yet indexed
//     kalvera-dizin --yeniden     every document anew
//     kalvera-dizin ara WORD...   one line per matching document, best first:
//                                 data.id, did, yer, tip, the matching pages (tab-separated)
//
// Ctrl-C stops the reading: what was stored stays, the documents in hand are not stored,
// and the next run goes on from there. A second Ctrl-C ends at once, which is just as safe.

#include "dizinanahtari.h"
#include "dizinarama.h"
#include "dizinayarlari.h"
#include "dizingostergesi.h"
#include "dizinleyici.h"

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "session/ayarlar.h"
#include "session/oturum.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>

#include <sys/ioctl.h>
#include <unistd.h>

using namespace kvz;
using namespace kvz::dizin;

namespace {

constexpr int cikisHata = 1;
constexpr int cikisKullanim = 2;
constexpr int cikisDurduruldu = 130;

const char kullanim[] =
    "Kullanım:\n"
    "  kalvera-dizin                Dizinlenmemiş arşiv belgelerini dizinler.\n"
    "  kalvera-dizin --yeniden      Bütün arşiv belgelerini yeniden dizinler.\n"
    "  kalvera-dizin ara KELİME...  Sayfalarında bütün kelimeler geçen belgeleri listeler, en iyi\n"
    "                               eşleşme önce: data.id, did, yer, tip ve eşleşen sayfalar,\n"
    "                               sekmeyle ayrılmış.\n"
    "Ayarlar program klasöründeki baglanti.kvz dosyasından okunur (KALVERA_HOME).\n";

void yaz(FILE *f, const QString &metin)
{
    const QByteArray u = metin.toUtf8();
    std::fwrite(u.constData(), 1, size_t(u.size()), f);
}

Dizinleyici *calisan = nullptr;
std::atomic<int> kesmeSayisi{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler counts without a lock");

extern "C" void kesildi(int)
{
    if (kesmeSayisi.fetch_add(1) > 0)
        _exit(cikisDurduruldu);
    if (calisan)
        calisan->durdur();
    static const char m[] = "\nDurduruluyor: okunmakta olan belgeler kaydedilmeyecek (hemen çıkmak için bir daha basın)...\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, m, sizeof m - 1);
}

int terminalGenisligi()
{
    winsize w{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0)
        return w.ws_col;
    return 80;
}

// The progress on the terminal (one line drawn again in place, at most ten times a
// second) or, when the output is no terminal, a plain line every few seconds.
class Gosterge {
public:
    Gosterge() : m_terminal(::isatty(STDOUT_FILENO) == 1) { m_saat.start(); }

    void guncelle(const DizinIlerlemesi &i, bool zorla = false)
    {
        const std::lock_guard k(m_kilit);
        const qint64 simdi = m_saat.elapsed();
        if (!zorla && m_son >= 0 && simdi - m_son < (m_terminal ? 100 : 5000))
            return;
        m_son = simdi;
        if (m_terminal) {
            const int g = terminalGenisligi() - 1;
            yaz(stdout, u'\r' + ilerlemeCubugu(i, g).leftJustified(g, u' '));
            m_satirda = true;
        } else {
            yaz(stdout, ilerlemeMetni(i) + u'\n');
        }
        std::fflush(stdout);
    }
    // A line of its own, above the bar.
    void satir(FILE *f, const QString &metin)
    {
        const std::lock_guard k(m_kilit);
        if (m_satirda) {
            yaz(stdout, QStringLiteral("\r%1\r").arg(QString(terminalGenisligi() - 1, u' ')));
            std::fflush(stdout);
        }
        yaz(f, metin + u'\n');
        std::fflush(f);
        m_son = -1; // the bar comes back at once
    }
    void bitir()
    {
        const std::lock_guard k(m_kilit);
        if (m_satirda)
            yaz(stdout, QStringLiteral("\n"));
        m_satirda = false;
        std::fflush(stdout);
    }

private:
    const bool m_terminal;
    std::mutex m_kilit;
    QElapsedTimer m_saat;
    qint64 m_son = -1;
    bool m_satirda = false;
};

int dizinle(bool yeniden)
{
    const DizinAyarlari ayar = dizinAyarlariniOku();
    DizinSecenekleri s;
    s.isci = tumCekirdekler();
    s.dil = ayar.dil;
    s.yeniden = yeniden;
    Dizinleyici d(s, arsivAnahtarMetni());
    Gosterge g;
    d.ilerleme = [&g](const DizinIlerlemesi &i) { g.guncelle(i); };
    d.belgeBitti = [&g](qlonglong belge, BelgeSonucu sonuc, const QString &mesaj) {
        if (sonuc == BelgeSonucu::Acilamadi)
            g.satir(stderr, QStringLiteral("Belge %1 açılamadı: %2").arg(belge).arg(QString(mesaj).replace(u'\n', u' ')));
    };
    calisan = &d;
    struct sigaction sa {};
    sa.sa_handler = kesildi;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    DizinIlerlemesi son;
    try {
        son = d.calistir();
    } catch (...) {
        g.bitir();
        calisan = nullptr;
        throw;
    }
    calisan = nullptr;
    g.guncelle(son, true);
    g.bitir();
    yaz(stdout, ozetMetni(son) + u'\n');
    return son.durduruldu ? cikisDurduruldu : 0;
}

int ara(const QStringList &kelimeler)
{
    const AramaIfadesi ifade = aramaIfadesi(kelimeler.join(u' '));
    const QVector<BelgeEslesmesi> l = belgeAra(Oturum::arsiv(), ifade, DizinAnahtari(arsivAnahtarMetni()));
    for (const BelgeEslesmesi &b : l) {
        QStringList alan{QString::number(b.id), QString::number(b.did), QString::number(b.yer), QString::number(b.tip)};
        for (const int s : b.sayfalar)
            alan << QString::number(s);
        yaz(stdout, alan.join(u'\t') + u'\n');
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() == 1 && (a[0] == u"--yardim" || a[0] == u"-h" || a[0] == u"--help")) {
        yaz(stdout, QString::fromUtf8(kullanim));
        return 0;
    }
    const bool arama = !a.isEmpty() && a[0] == u"ara";
    const bool yeniden = a.size() == 1 && a[0] == u"--yeniden";
    if ((arama && a.size() < 2) || (!arama && !yeniden && !a.isEmpty())) {
        yaz(stderr, QString::fromUtf8(kullanim));
        return cikisKullanim;
    }
    try {
        Oturum::ac(baglantiAyarlariniOku());
        const int kod = arama ? ara(a.mid(1)) : dizinle(yeniden);
        Oturum::kapat();
        return kod;
    } catch (const VeritabaniHatasi &h) {
        const QString neden = QString::fromUtf8(h.what());
        QString m = veritabaniHataMetni(h);
        if (h.kullaniciMetni().isEmpty() && !neden.isEmpty())
            m += u'\n' + neden;
        yaz(stderr, m + u'\n');
    } catch (const ArsivHatasi &h) {
        yaz(stderr, h.mesaj() + u'\n');
    }
    Oturum::kapat();
    return cikisHata;
}
