#pragma once
// The generated index of the search benchmarks, shared by them: 20,000 documents of 5
// pages, each page 250 words drawn with Zipf's law (exponent 1) from a vocabulary whose
// head is the most frequent words of Turkish official letters and whose tail is made of
// Turkish syllables and suffixes (60,000 words), hashed and stemmed as the indexer does,
// each document belonging to an incoming record of its own (every tenth cancelled).
// The page texts themselves (dizinsayfa) are not generated: no search reads them. Also
// the opening of the benchmarks (their arguments, the session and the generated index),
// their searches and the timing of a repeated step.

#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizinmetni.h"
#include "archive/dizin/dizintablosu.h"
#include "session/oturum.h"
#include "session/vthesap.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace kvz::dizinolcum {

using namespace kvz::dizin;

inline const QString anahtarMetni = QStringLiteral("olcum icin bir arsiv anahtari");
inline constexpr int sayfaBasina = 5;
inline constexpr int sayfadaKelime = 250;
inline constexpr int sozlukBoyu = 60000;

// The head of the vocabulary, most frequent first.
inline const QStringList sikKelimeler = QStringLiteral(
    "ve bir bu ile için da de olarak olan ilgi sayılı tarihli göre yazı müdürlüğü ilgili hakkında gereğini "
    "rica ederim bilgilerinize arz konu sayı kurum personel tarafından olup gibi daha her ancak kadar ise "
    "başkanlığı valiliği bakanlığı genel kapsamında yapılan yapılması gereken edilen edilmesi olması "
    "belirtilen uygun görülmüştür talep başvuru dilekçe ekte sunulmuştur iletilmiştir istenmektedir "
    "tarihinde itibaren yılı ayı günü saat toplantı kurul karar madde kanun yönetmelik genelge mevzuat "
    "çerçevesinde hususunda konusunda nedeniyle üzere dair ait bilgi belge evrak ek liste rapor "
    "il ilçe belediye kaymakamlığı şube daire hizmet eğitim sağlık mali işler insan kaynakları "
    "görevli memur müdür şef uzman sorumlu çağrı merkezi ihale sözleşme ödeme bütçe harcama "
    "öğrenci okul öğretmen sınav kayıt nakil izin rapor tayin atama terfi emeklilik maaş").split(u' ', Qt::SkipEmptyParts);

inline const QStringList heceler = QStringLiteral(
    "ka ke ki kı ko kö ku kü ta te ti tı to tö tu tü ma me mi mı mo mu ba be bi bı bo bu sa se si sı so su "
    "şa şe şi şı şu ça çe çi çı ço çu ya ye yi yo yu da de di dı do du ga ge gi gı go gü la le li lı lo lu "
    "na ne ni nı no nu ra re ri rı ro ru ha he hi ho hu za ze zi zu pa pe pi po va ve vi fa fe fi "
    "kar ker kır kal kel kum tan ten tır tol tür man men mır mol bar ber bil bol sar ser sın sol şar şen "
    "çal çek çiz yal yer yol dar der dil dön gar gel gör lar ler lık nak nem ran rek han hel zam pal ver fer")
        .split(u' ', Qt::SkipEmptyParts);
inline const QStringList ekler = QStringLiteral(
    " lar ler ı i u ü ın in un ün a e ya ye da de ta te dan den tan ten ına ine ları leri sı si nın nin "
    "ındaki indeki lık lik lığı liği ması mesi ması nda nde yla yle dır dir mış miş acak ecek")
                              .split(u' ');

inline QStringList sozlukUret()
{
    QStringList s = sikKelimeler;
    s.removeDuplicates();
    QSet<QString> var(s.cbegin(), s.cend());
    QRandomGenerator r(11);
    while (s.size() < sozlukBoyu) {
        QString k;
        const int hece = 2 + int(r.bounded(3));
        for (int i = 0; i < hece; ++i)
            k += heceler[int(r.bounded(heceler.size()))];
        k += ekler[int(r.bounded(ekler.size()))];
        if (!var.contains(k)) {
            var.insert(k);
            s << k;
        }
    }
    return s;
}

// Zipf's law over the ranks of the vocabulary.
class Zipf {
public:
    explicit Zipf(int n)
    {
        double t = 0;
        m_toplam.reserve(size_t(n));
        for (int i = 1; i <= n; ++i)
            m_toplam.push_back(t += 1.0 / i);
    }
    int cek(QRandomGenerator &r) const
    {
        const double u = r.generateDouble() * m_toplam.back();
        return int(std::lower_bound(m_toplam.begin(), m_toplam.end(), u) - m_toplam.begin());
    }

private:
    std::vector<double> m_toplam;
};

// The words of page `n` (the same for the same n).
inline QStringList sayfaKelimeleri(const QStringList &sozluk, const Zipf &z, qlonglong n)
{
    QRandomGenerator r(quint32(n * 2654435761u + 17));
    QStringList l;
    l.reserve(sayfadaKelime);
    for (int i = 0; i < sayfadaKelime; ++i)
        l << sozluk[z.cek(r)];
    return l;
}

inline qlonglong sayi(QSqlDatabase db, const QString &sql)
{
    return Oturum::sec(db, sql).deger(0, QStringLiteral("n")).toLongLong();
}

inline void uret(QSqlDatabase y, const QStringList &sozluk, const Zipf &z, int sayfa)
{
    QTextStream out(stdout);
    const int belge = sayfa / sayfaBasina;
    out << "Dizin üretiliyor: " << belge << " belge, " << sayfa << " sayfa..." << Qt::endl;
    QElapsedTimer saat;
    saat.start();
    for (const char *s : {"SET SESSION FOREIGN_KEY_CHECKS = 0", "SET SESSION UNIQUE_CHECKS = 0",
                          "TRUNCATE TABLE belgedata.dizinkelime", "TRUNCATE TABLE belgedata.dizinsayfa",
                          "TRUNCATE TABLE belgedata.dizinbelge", "TRUNCATE TABLE belgedata.data",
                          "TRUNCATE TABLE pdxevrak.gevrak"})
        Oturum::calistir(y, QString::fromLatin1(s));
    // Documents and the incoming records they belong to, a thousand rows a statement.
    for (int bas = 0; bas < belge; bas += 1000) {
        const int n = std::min(1000, belge - bas);
        QVariantList d, g, b;
        QStringList yd, yg, yb;
        for (int i = bas; i < bas + n; ++i) {
            d << i + 1 << i + 1 << QByteArray("x");
            g << i + 1 << QString::number(i % 10 == 0 ? 1 : 0);
            b << i + 1 << sayfaBasina;
            yd << QStringLiteral("(?, ?, 1, 1, 'olcum', '2026.1.1', ?)");
            yg << QStringLiteral("(?, 1, ?, '0')");
            yb << QStringLiteral("(?, 1, ?, NOW(6))");
        }
        Oturum::calistir(y, QStringLiteral("INSERT INTO belgedata.data (id, did, yer, tip, ack, tarih, data) VALUES ") + yd.join(u','), d);
        Oturum::calistir(y, QStringLiteral("INSERT INTO pdxevrak.gevrak (id, kayitno, durum, cikis) VALUES ") + yg.join(u','), g);
        Oturum::calistir(y, QStringLiteral("INSERT INTO belgedata.dizinbelge (belge, durum, sayfa, tarih) VALUES ") + yb.join(u','), b);
    }
    // The hashes of every page, made on every core, then stored in the order of the key.
    struct Satir {
        qint64 ozet;
        qint32 belge;
        qint16 sayfa;
        qint8 tur;
    };
    const DizinAnahtari a(anahtarMetni);
    const int iplik = std::max(1, int(std::thread::hardware_concurrency()));
    std::vector<std::vector<Satir>> parcalar(static_cast<size_t>(iplik));
    std::atomic<int> siradaki{0};
    std::vector<std::thread> t;
    for (int i = 0; i < iplik; ++i)
        t.emplace_back([&, i] {
            for (int s; (s = siradaki++) < sayfa;) {
                SayfaMetni m;
                for (const QString &k : sayfaKelimeleri(sozluk, z, s))
                    m.kelimeler << OkunanKelime{k, QRect(), 90};
                for (const KelimeOzeti &o : sayfaOzetleri(m, a))
                    parcalar[size_t(i)].push_back({o.ozet, s / sayfaBasina + 1, qint16(s % sayfaBasina + 1), qint8(o.tur)});
            }
        });
    for (std::thread &x : t)
        x.join();
    std::vector<Satir> satirlar;
    for (auto &p : parcalar) {
        satirlar.insert(satirlar.end(), p.begin(), p.end());
        p = {};
    }
    std::sort(satirlar.begin(), satirlar.end(), [](const Satir &x, const Satir &y2) {
        return std::tie(x.ozet, x.belge, x.sayfa) < std::tie(y2.ozet, y2.belge, y2.sayfa);
    });
    out << satirlar.size() << " kelime satırı (" << saat.elapsed() / 1000 << " sn)" << Qt::endl;
    // The secondary key is built once at the end, by sorting, as a bulk load would.
    Oturum::calistir(y, QStringLiteral("ALTER TABLE belgedata.dizinkelime DROP FOREIGN KEY dizinkelime_data, "
                                       "DROP KEY dizinkelime_belge"));
    constexpr int parca = 2000;
    QStringList yer;
    for (int i = 0; i < parca; ++i)
        yer << QStringLiteral("(?,?,?,?)");
    const QString tamParca = QStringLiteral("INSERT INTO belgedata.dizinkelime (ozet, belge, sayfa, tur) VALUES ") + yer.join(u',');
    for (size_t bas = 0; bas < satirlar.size(); bas += parca) {
        const size_t n = std::min(size_t(parca), satirlar.size() - bas);
        QVariantList d;
        d.reserve(int(n) * 4);
        for (size_t i = bas; i < bas + n; ++i)
            d << qlonglong(satirlar[i].ozet) << int(satirlar[i].belge) << int(satirlar[i].sayfa) << int(satirlar[i].tur);
        Oturum::calistir(y, n == size_t(parca) ? tamParca
                                               : QStringLiteral("INSERT INTO belgedata.dizinkelime (ozet, belge, sayfa, tur) VALUES ")
                                                     + yer.mid(0, int(n)).join(u','),
                         d);
        if ((bas / parca) % 500 == 0)
            out << "\r" << bas << " / " << satirlar.size() << Qt::flush;
    }
    out << "\rİkincil anahtar ve yabancı anahtar kuruluyor...      " << Qt::endl;
    Oturum::calistir(y, QStringLiteral("ALTER TABLE belgedata.dizinkelime ADD KEY dizinkelime_belge (belge, sayfa), "
                                       "ADD CONSTRAINT dizinkelime_data FOREIGN KEY (belge) REFERENCES belgedata.data (id) "
                                       "ON DELETE CASCADE"));
    Oturum::calistir(y, QStringLiteral("ANALYZE TABLE belgedata.dizinkelime"));
    Oturum::calistir(y, QStringLiteral("SET SESSION FOREIGN_KEY_CHECKS = 1"));
    Oturum::calistir(y, QStringLiteral("SET SESSION UNIQUE_CHECKS = 1"));
    out << "Üretildi (" << saat.elapsed() / 1000 << " sn)." << Qt::endl;
}

struct Olcum {
    double medyan, yuzde95, enCok;
    double ortSonuc;
};

inline Olcum olc(const std::function<int()> &is, int tekrar)
{
    std::vector<double> sure;
    double sonuc = 0;
    for (int i = 0; i < tekrar; ++i) {
        QElapsedTimer t;
        t.start();
        sonuc += is();
        sure.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(sure.begin(), sure.end());
    return {sure[sure.size() / 2], sure[std::min(sure.size() - 1, sure.size() * 95 / 100)], sure.back(), sonuc / tekrar};
}

// The searches: words that stand together on a generated page, of 4 letters or more and
// outside the 100 most frequent (what a clerk remembers of a letter); and, apart, the
// most frequent content words (the worst case: each on most pages).
class Aramalar {
public:
    Aramalar(const QStringList &sozluk, const Zipf &z, int sayfa) : m_sozluk(sozluk), m_z(z), m_sayfa(sayfa) {}
    // `kac` words of one page.
    QString sayfadan(int kac)
    {
        const QStringList k = sayfaKelimeleri(m_sozluk, m_z, m_r.bounded(m_sayfa));
        QStringList secilen;
        for (int d = 0; d < 1000 && secilen.size() < kac; ++d) {
            const QString w = k[m_r.bounded(k.size())];
            if (w.size() >= 4 && m_sozluk.indexOf(w) >= 100 && !secilen.contains(w))
                secilen << w;
        }
        return secilen.join(u' ');
    }
    // `kac` (1 to 3) of the frequent words.
    QString sik(int kac)
    {
        static const QStringList s{QStringLiteral("müdürlüğü"), QStringLiteral("hakkında"), QStringLiteral("gereğini"),
                                   QStringLiteral("bilgilerinize"), QStringLiteral("personel"), QStringLiteral("talep")};
        if (kac == 1)
            return s[m_r.bounded(s.size())];
        if (kac == 2) {
            const int i = m_r.bounded(s.size());
            return s[i] + u' ' + s[(i + 1 + m_r.bounded(s.size() - 1)) % s.size()];
        }
        return s[0] + u' ' + s[2] + u' ' + s[4];
    }
    // The rows of the benchmarks' tables, in order: each kind of search by its name, with
    // what draws a search of that kind.
    void herTur(const std::function<void(const QString &ad, const std::function<QString()> &uretici)> &satir)
    {
        satir(QStringLiteral("bir kelime"), [&] { return sayfadan(1); });
        satir(QStringLiteral("iki kelime"), [&] { return sayfadan(2); });
        satir(QStringLiteral("üç kelime"), [&] { return sayfadan(3); });
        satir(QStringLiteral("sık bir kelime"), [&] { return sik(1); });
        satir(QStringLiteral("sık iki kelime"), [&] { return sik(2); });
        satir(QStringLiteral("sık üç kelime"), [&] { return sik(3); });
    }

private:
    const QStringList &m_sozluk;
    const Zipf &m_z;
    const int m_sayfa;
    QRandomGenerator m_r{23};
};

// The index is there: as many pages as asked and a record for each document.
inline bool uretilmis(QSqlDatabase y, int sayfa)
{
    return sayi(y, QStringLiteral("SELECT COALESCE(SUM(sayfa), 0) AS n FROM belgedata.dizinbelge")) == sayfa
        && sayi(y, QStringLiteral("SELECT COUNT(*) AS n FROM pdxevrak.gevrak")) == sayfa / sayfaBasina;
}

// The arguments of the benchmarks, `<port> <socket> [pages]` (100,000 pages unless told).
struct Argumanlar {
    int port = 0;
    QString soket;
    int sayfa = 0;
};

// The arguments of the program; when the port or the socket is missing, the usage line
// and the program ends with 2.
inline Argumanlar argumanlar(int argc, char **argv, const char *program)
{
    if (argc < 3) {
        QTextStream(stdout) << "kullanım: " << program << " <port> <soket> [sayfa]\n";
        std::exit(2);
    }
    return {QString::fromLatin1(argv[1]).toInt(), QString::fromLocal8Bit(argv[2]),
            argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 100000};
}

// The program's session on 127.0.0.1 at the port of the arguments, the administrator's
// connection through their socket and the index of the pages they ask for, generated when
// the database does not hold it yet; with the vocabulary and the law the searches are
// drawn from.
class UretilmisDizin {
public:
    explicit UretilmisDizin(const Argumanlar &a) : yonetici(baglan(a))
    {
        if (!uretilmis(yonetici, a.sayfa))
            uret(yonetici, sozluk, z, a.sayfa);
    }

    const QSqlDatabase yonetici;
    const QStringList sozluk = sozlukUret();
    const Zipf z{int(sozluk.size())};

private:
    static QSqlDatabase baglan(const Argumanlar &a)
    {
        BaglantiAyarlari b = baglantiAyarlariniOku();
        b.sunucu = QStringLiteral("127.0.0.1");
        b.port = a.port;
        Oturum::ac(b);
        return vthesap::yoneticiBaglan(a.soket, QStringLiteral("olcum_yonetici"));
    }
};

} // namespace kvz::dizinolcum
