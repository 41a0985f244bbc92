/*
 * Draws synthetic scans of an official letter for tests and reports what was drawn. ciz drives
 * everything from one seeded generator. It lays out the letterhead, reference, shuffled
 * boilerplate paragraphs, signature block, stamp and footer through Cizer, which records each
 * word's ink box. It then rotates the sheet onto a grey background, adds grain and specks, and
 * maps the boxes through the same rotation. resmiYaziResmi returns the image and resmiYaziSayfasi
 * its JPEG bytes. nadirKelime names the word planted in each page, and katla, belirtecler and
 * sayfaBelirtecleri fold drawn text into tokens for comparison.
 */
#include "denemesayfasi.h"

#include "archive/cdibsection.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kvz::test {

namespace {

// splitmix64: the same numbers on every machine.
class Zar {
public:
    // The state starts at the seed and advances by a fixed step on every draw, so two generators
    // with equal seeds give equal sequences.
    explicit Zar(quint64 tohum) : m_d(tohum) {}
    quint64 sonraki()
    {
        quint64 z = (m_d += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Maps a draw onto alt..ust inclusive by taking it modulo the span. For aralik(2, 4) that is 2
    // + draw % 3, so 2, 3 or 4. Each call consumes exactly one draw.
    int aralik(int alt, int ust) { return alt + int(sonraki() % quint64(ust - alt + 1)); } // alt..ust
    // Keeps the top 53 bits of a draw and divides them by 2^53, giving a double in [0, 1).
    double kesir() { return double(sonraki() >> 11) / double(1ull << 53); }
    // One draw per pick, turned into an index from 0 to size − 1.
    template<typename T> const T &sec(const QList<T> &l) { return l[aralik(0, int(l.size()) - 1)]; }

private:
    quint64 m_d;
};

// These lists are indexed by sec, so reordering, adding or removing an entry changes the text
// drawn for every seed and page.
const QStringList &kurumlar()
{
    static const QStringList l{
        QStringLiteral("İÇİŞLERİ BAKANLIĞI"), QStringLiteral("MİLLÎ EĞİTİM BAKANLIĞI"),
        QStringLiteral("SAĞLIK BAKANLIĞI"), QStringLiteral("ÇALIŞMA VE SOSYAL GÜVENLİK BAKANLIĞI"),
        QStringLiteral("TARIM VE ORMAN BAKANLIĞI"), QStringLiteral("AİLE VE SOSYAL HİZMETLER BAKANLIĞI"),
        QStringLiteral("GENÇLİK VE SPOR BAKANLIĞI"), QStringLiteral("KÜLTÜR VE TURİZM BAKANLIĞI"),
        QStringLiteral("ULAŞTIRMA VE ALTYAPI BAKANLIĞI"), QStringLiteral("ÇEVRE, ŞEHİRCİLİK VE İKLİM DEĞİŞİKLİĞİ BAKANLIĞI"),
        QStringLiteral("ADALET BAKANLIĞI"), QStringLiteral("HAZİNE VE MALİYE BAKANLIĞI"),
    };
    return l;
}

const QStringList &birimler()
{
    static const QStringList l{
        QStringLiteral("Personel Genel Müdürlüğü"), QStringLiteral("Strateji Geliştirme Başkanlığı"),
        QStringLiteral("Destek Hizmetleri Dairesi Başkanlığı"), QStringLiteral("Bilgi İşlem Dairesi Başkanlığı"),
        QStringLiteral("Hukuk Müşavirliği"), QStringLiteral("Teftiş Kurulu Başkanlığı"),
        QStringLiteral("Eğitim Dairesi Başkanlığı"), QStringLiteral("İnsan Kaynakları Dairesi Başkanlığı"),
        QStringLiteral("Özel Kalem Müdürlüğü"), QStringLiteral("Basın ve Halkla İlişkiler Müşavirliği"),
    };
    return l;
}

const QStringList &konular()
{
    static const QStringList l{
        QStringLiteral("Çağrı Merkezi Personeli"), QStringLiteral("Hizmet İçi Eğitim Programı"),
        QStringLiteral("Taşınır Mal Sayımı"), QStringLiteral("Bütçe Teklifi Hazırlıkları"),
        QStringLiteral("Yıllık İzin Planlaması"), QStringLiteral("Bilgi Güvenliği Denetimi"),
        QStringLiteral("Arşiv Malzemesinin Ayıklanması"), QStringLiteral("Geçici Görevlendirme Talebi"),
        QStringLiteral("Sözleşmeli Personel Alımı"), QStringLiteral("Doğalgaz Dönüşüm Çalışmaları"),
        QStringLiteral("Öğretmen Atama İşlemleri"), QStringLiteral("Kış Tedbirleri Toplantısı"),
    };
    return l;
}

const QStringList &makamlar()
{
    static const QStringList l{
        QStringLiteral("VALİLİK MAKAMINA"), QStringLiteral("GENEL MÜDÜRLÜK MAKAMINA"),
        QStringLiteral("KAYMAKAMLIK MAKAMINA"), QStringLiteral("DAĞITIM YERLERİNE"),
        QStringLiteral("BÜYÜKŞEHİR BELEDİYE BAŞKANLIĞINA"), QStringLiteral("İL SAĞLIK MÜDÜRLÜĞÜNE"),
        QStringLiteral("İL MİLLÎ EĞİTİM MÜDÜRLÜĞÜNE"), QStringLiteral("SOSYAL GÜVENLİK İL MÜDÜRLÜĞÜNE"),
    };
    return l;
}

const QStringList &iller()
{
    static const QStringList l{
        QStringLiteral("Ankara"), QStringLiteral("İstanbul"), QStringLiteral("İzmir"), QStringLiteral("Çanakkale"),
        QStringLiteral("Şanlıurfa"), QStringLiteral("Muğla"), QStringLiteral("Kırşehir"), QStringLiteral("Iğdır"),
        QStringLiteral("Ağrı"), QStringLiteral("Düzce"), QStringLiteral("Eskişehir"), QStringLiteral("Gümüşhane"),
        QStringLiteral("Kütahya"), QStringLiteral("Çorum"), QStringLiteral("Bartın"), QStringLiteral("Sinop"),
        QStringLiteral("Niğde"), QStringLiteral("Uşak"), QStringLiteral("Şırnak"), QStringLiteral("Isparta"),
    };
    return l;
}

const QStringList &adlar()
{
    static const QStringList l{
        QStringLiteral("Ayşe"), QStringLiteral("Mehmet"), QStringLiteral("Gülşen"), QStringLiteral("İbrahim"),
        QStringLiteral("Şükrü"), QStringLiteral("Özlem"), QStringLiteral("Çağlar"), QStringLiteral("Ümit"),
        QStringLiteral("Işıl"), QStringLiteral("Tuğçe"), QStringLiteral("Oğuz"), QStringLiteral("Hülya"),
        QStringLiteral("Ertuğrul"), QStringLiteral("Gökçe"), QStringLiteral("Nurdan"), QStringLiteral("Selçuk"),
    };
    return l;
}

const QStringList &soyadlar()
{
    static const QStringList l{
        QStringLiteral("YILMAZ"), QStringLiteral("ÖZTÜRK"), QStringLiteral("ÇELİK"), QStringLiteral("ŞAHİN"),
        QStringLiteral("DOĞAN"), QStringLiteral("KILIÇ"), QStringLiteral("AKGÜL"), QStringLiteral("GÜNEŞ"),
        QStringLiteral("KOÇ"), QStringLiteral("ERDEMİR"), QStringLiteral("IŞIK"), QStringLiteral("ÇAKIR"),
        QStringLiteral("ÜNAL"), QStringLiteral("KARAGÖZ"), QStringLiteral("TAŞDEMİR"), QStringLiteral("SÖNMEZ"),
    };
    return l;
}

const QStringList &unvanlar()
{
    static const QStringList l{
        QStringLiteral("Genel Müdür"), QStringLiteral("Daire Başkanı"), QStringLiteral("Vali Yardımcısı"),
        QStringLiteral("İl Müdürü"), QStringLiteral("Şube Müdürü"), QStringLiteral("Hukuk Müşaviri"),
        QStringLiteral("Genel Müdür Yardımcısı"), QStringLiteral("Kaymakam"),
    };
    return l;
}

// Sentences of official prose; {il}, {tarih}, {sayi}, {adet}, {konu} and {birim} are filled in.
const QStringList &cumleler()
{
    // doldur fills these in. A sentence may hold no placeholder or several. The number of entries
    // sets the length of the shuffle in ciz.
    static const QStringList l{
        QStringLiteral("Bakanlığımız merkez ve taşra teşkilatında görev yapan personelin {konu} kapsamındaki işlemleri, ilgi yazı ile bildirilen esaslar çerçevesinde yürütülmektedir."),
        QStringLiteral("Bu kapsamda, {il} ilinde bulunan birimlerimizde görevli personelin listesi ekte gönderilmiş olup, listede yer alan bilgilerin doğruluğunun kontrol edilmesi gerekmektedir."),
        QStringLiteral("Söz konusu çalışmaların {tarih} tarihine kadar tamamlanarak sonucundan Başkanlığımıza bilgi verilmesi hususunda gereğini rica ederim."),
        QStringLiteral("Ayrıca, 5018 sayılı Kamu Mali Yönetimi ve Kontrol Kanunu hükümleri uyarınca düzenlenen belgelerin asıllarının birim arşivinde saklanması önem arz etmektedir."),
        QStringLiteral("İlgi (a) sayılı yazı ile {adet} adet taşınırın kayıtlardan düşülmesi talep edilmiş, konu Müdürlüğümüzce incelenmiştir."),
        QStringLiteral("Yapılan inceleme sonucunda, başvuru dosyasında eksik belge bulunduğu anlaşılmış olup, eksikliklerin giderilmesi için ilgiliye on beş gün süre verilmiştir."),
        QStringLiteral("Öte yandan, 657 sayılı Devlet Memurları Kanununun ilgili maddeleri gereğince yıllık izin çizelgelerinin güncel tutulması zorunludur."),
        QStringLiteral("Çağrı merkezinde görev yapacak personelin seçiminde, hizmet süresi ve öğrenim durumu ile birlikte mülakat sonuçları da dikkate alınacaktır."),
        QStringLiteral("Kurumumuz bünyesinde yürütülen projelere ilişkin ödeneklerin zamanında ve amacına uygun kullanılması için gerekli özenin gösterilmesi beklenmektedir."),
        QStringLiteral("Şikâyet konusu hususlar hakkında düzenlenen ön inceleme raporu ekte sunulmuş olup, takdirlerinize arz ederim."),
        QStringLiteral("Millî Eğitim Müdürlüğü ile yapılan görüşmede, öğrenci taşıma hizmetlerinin aksamadan sürdürülmesi için ihale sürecinin öne çekilmesi kararlaştırılmıştır."),
        QStringLiteral("Elektronik Belge Yönetim Sistemi üzerinden gönderilen yazıların çıktısı alınmayacak, ıslak imzalı nüshalar yalnızca zorunlu hâllerde düzenlenecektir."),
        QStringLiteral("Iğdır ve Ağrı illerinde yaşanan yoğun kar yağışı nedeniyle ulaşımda meydana gelen aksaklıklar giderilinceye kadar mesai saatleri yeniden düzenlenmiştir."),
        QStringLiteral("Konuya ilişkin her türlü yazışmada {sayi} sayılı yazımıza atıf yapılması gerekmektedir."),
        QStringLiteral("{birim} tarafından hazırlanan genelge doğrultusunda, birim amirlerinin denetim görevlerini aksatmadan yerine getirmeleri gerekmektedir."),
        QStringLiteral("Toplantıya katılacak personelin ad, soyad ve unvan bilgilerinin en geç {tarih} tarihine kadar elektronik posta yoluyla bildirilmesi önemle rica olunur."),
        QStringLiteral("Güvenlik soruşturması ve arşiv araştırması sonuçlanmayan adayların ataması, sonuçlar alınıncaya kadar ertelenecektir."),
        QStringLiteral("Üçüncü çeyrek harcama raporunda, ödenek üstü harcama yapıldığı tespit edilen {adet} kalem için açıklama istenmiştir."),
        QStringLiteral("Görevlendirme süresince yolluk ve gündelik ödemeleri, Harcırah Kanunu hükümlerine göre ilgili birimin bütçesinden karşılanacaktır."),
        QStringLiteral("Kışın olağanüstü hava şartları göz önünde bulundurularak, şehirlerarası yollarda çalışacak iş makinelerinin bakımının tamamlanması istenmektedir."),
        QStringLiteral("Başvuruların değerlendirilmesinde, dilekçe ekinde sunulan belgelerin aslı ile karşılaştırılarak onaylanmış suretleri esas alınacaktır."),
        QStringLiteral("Müdürlüğümüze bağlı okullarda görevli öğretmenlerin norm kadro güncelleme işlemleri {tarih} tarihinde başlayacaktır."),
        QStringLiteral("Sağlık kuruluşlarında nöbet tutan personele ödenecek ek ödemenin hesaplanmasında, fiilen çalışılan günler esas alınır."),
        QStringLiteral("İhale komisyonunda görevlendirilen üyelerin, ihaleye katılan isteklilerle herhangi bir çıkar ilişkisi içinde bulunmaması gerekir."),
        QStringLiteral("{il} Tarım ve Orman İl Müdürlüğünün üreticilere yönelik destek başvuruları, ilgili komisyon tarafından değerlendirilmiştir."),
        QStringLiteral("Gümrük kapılarında yaşanan yoğunluğun azaltılması amacıyla, ilave personel görevlendirilmesi uygun görülmüştür."),
        QStringLiteral("Kurum kimlik kartlarının yenilenmesi işlemleri için fotoğraf ve nüfus cüzdanı sureti istenmektedir."),
        QStringLiteral("Değerlendirme sonucu hazırlanan tutanağın bir örneği, gereği için ilgili şube müdürlüğüne gönderilmiştir."),
    };
    return l;
}

// Real Turkish words that no other text of the pages uses: produce, plants and dishes.
const QStringList &nadirler()
{
    // nadirKelime indexes this list by page number, so its size sets how often the planted word
    // repeats across pages.
    static const QStringList l{
        QStringLiteral("ıhlamur"), QStringLiteral("karnabahar"), QStringLiteral("zeytinyağı"), QStringLiteral("lületaşı"),
        QStringLiteral("kuşkonmaz"), QStringLiteral("yabanmersini"), QStringLiteral("ayçiçeği"), QStringLiteral("karabiber"),
        QStringLiteral("şalgam"), QStringLiteral("tereyağı"), QStringLiteral("fesleğen"), QStringLiteral("böğürtlen"),
        QStringLiteral("dereotu"), QStringLiteral("kestane"), QStringLiteral("muşmula"), QStringLiteral("ahududu"),
        QStringLiteral("enginar"), QStringLiteral("ıspanak"), QStringLiteral("pırasa"), QStringLiteral("kereviz"),
        QStringLiteral("bamya"), QStringLiteral("zerdali"), QStringLiteral("kızılcık"), QStringLiteral("hünnap"),
        QStringLiteral("keçiboynuzu"), QStringLiteral("çörekotu"), QStringLiteral("susam"), QStringLiteral("lahana"),
        QStringLiteral("pancar"), QStringLiteral("turşu"), QStringLiteral("pekmez"), QStringLiteral("tarhana"),
        QStringLiteral("bulgur"), QStringLiteral("nohut"), QStringLiteral("mercimek"), QStringLiteral("fasulye"),
        QStringLiteral("patlıcan"), QStringLiteral("salatalık"), QStringLiteral("maydanoz"), QStringLiteral("sarımsak"),
        QStringLiteral("zencefil"), QStringLiteral("tarçın"), QStringLiteral("karanfil"), QStringLiteral("kimyon"),
        QStringLiteral("safran"), QStringLiteral("pelin"), QStringLiteral("kekik"), QStringLiteral("adaçayı"),
        QStringLiteral("papatya"), QStringLiteral("menekşe"), QStringLiteral("sümbül"), QStringLiteral("nergis"),
        QStringLiteral("zambak"), QStringLiteral("begonvil"), QStringLiteral("ortanca"), QStringLiteral("şebboy"),
        QStringLiteral("manolya"), QStringLiteral("gardenya"), QStringLiteral("lavanta"), QStringLiteral("kardelen"),
    };
    return l;
}

// A page of text as drawn: each word's ink box on the unskewed page.
struct Cizer {
    // Both members are references to ciz's painter and word list, so a Cizer must not outlive
    // them.
    QPainter &p;
    QVector<CizilenKelime> &kelimeler;

    // Draws one word with its baseline at (x, taban); gives its advance.
    double kelime(const QString &k, double x, double taban)
    {
        // Metrics come from the painter's current font on every call, so words drawn after a
        // setFont are measured in the new font.
        const QFontMetricsF fm(p.font());
        p.drawText(QPointF(x, taban), k);
        // The tight box is relative to the baseline origin, so translating it by (x, taban) puts
        // it on the page; toAlignedRect rounds it outward to whole pixels.
        const QRectF kutu = fm.tightBoundingRect(k).translated(x, taban);
        kelimeler.append({k, kutu.toAlignedRect()});
        // The advance is returned rather than the box width, so callers space words as the font
        // itself would.
        return fm.horizontalAdvance(k);
    }
    double bosluk() const { return QFontMetricsF(p.font()).horizontalAdvance(QLatin1Char(' ')); }
    double genislik(const QString &metin) const { return QFontMetricsF(p.font()).horizontalAdvance(metin); }
    double satirAraligi() const { return QFontMetricsF(p.font()).lineSpacing(); }

    // One line of words from x.
    double satir(const QString &metin, double x, double taban)
    {
        // Empty parts are skipped, so runs of spaces collapse. Each word is followed by one normal
        // space, and the x returned lies after that trailing space.
        const double b = bosluk();
        for (const QString &k : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            x += kelime(k, x, taban) + b;
        return x;
    }
    void ortali(const QString &metin, double orta, double taban) { satir(metin, orta - genislik(metin) / 2, taban); }
    void sagaYasli(const QString &metin, double sag, double taban) { satir(metin, sag - genislik(metin), taban); }

    // The paragraph's lines when set in `en` pixels with a first-line indent.
    QList<QStringList> satirlar(const QString &metin, double en, double girinti) const
    {
        QList<QStringList> sonuc;
        QStringList simdiki;
        // Line breaking is greedy: w is the width used on the current line and starts at the
        // indent on the first line only. Example with en 100, indent 20, space 5 and three words
        // 30 wide: 20+30 = 50, then 50+5+30 = 85 fits, then 85+5+30 = 120 does not, so the lines
        // are [w1 w2] and [w3].
        double w = girinti;
        const double b = bosluk();
        for (const QString &k : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double kw = genislik(k);
            // A word that would overflow starts a new line only when the current line already
            // holds a word, so a word wider than en sits alone on its line.
            if (!simdiki.isEmpty() && w + b + kw > en) {
                sonuc << simdiki;
                simdiki.clear();
                w = 0;
            }
            w += (simdiki.isEmpty() ? 0 : b) + kw;
            simdiki << k;
        }
        if (!simdiki.isEmpty())
            sonuc << simdiki;
        return sonuc;
    }

    // A justified paragraph; gives the baseline after its last line.
    double paragraf(const QString &metin, double x, double en, double taban, double girinti)
    {
        // The lines come from satirlar with the same widths, so the layout here and the fit check
        // in ciz agree on the line count.
        const QList<QStringList> s = satirlar(metin, en, girinti);
        for (int i = 0; i < s.size(); ++i) {
            const double sol = x + (i == 0 ? girinti : 0);
            double toplam = 0;
            for (const QString &k : s[i])
                toplam += genislik(k);
            const bool son = i == s.size() - 1;
            // Full lines are stretched by spreading the spare width over the gaps. Example with x
            // 0, en 100, a first-line indent of 20 and two words 60 wide in total: the gap is
            // (0+100−20−60)/1 = 20, so the words start at 20 and 70 and end at 100. The last line
            // and single-word lines keep the normal space.
            const double b = son || s[i].size() < 2 ? bosluk() : (x + en - sol - toplam) / (s[i].size() - 1);
            double cx = sol;
            for (const QString &k : s[i])
                cx += kelime(k, cx, taban) + b;
            // Every line, the last included, moves the baseline down by one line spacing, so the
            // result is where a following line would sit.
            taban += satirAraligi();
        }
        return taban;
    }
};

QString tarihMetni(Zar &z)
{
    // Gives DD.MM.YYYY with day and month padded to two digits. Days stop at 28, so every month is
    // valid. It draws day, month and year in that order.
    return QStringLiteral("%1.%2.%3").arg(z.aralik(1, 28), 2, 10, QLatin1Char('0')).arg(z.aralik(1, 12), 2, 10, QLatin1Char('0')).arg(z.aralik(2024, 2027));
}

QString sayiMetni(Zar &z)
{
    // Gives eight digits, a dash, then three, two and two digits joined by dots, a dash, and four
    // or five digits, for example 12345678-001.02.03-4567.
    return QStringLiteral("%1-%2.%3.%4-%5")
        .arg(z.aralik(10000000, 99999999))
        .arg(z.aralik(1, 999), 3, 10, QLatin1Char('0'))
        .arg(z.aralik(1, 99), 2, 10, QLatin1Char('0'))
        .arg(z.aralik(1, 99), 2, 10, QLatin1Char('0'))
        .arg(z.aralik(1000, 99999));
}

// Each kind of placeholder is drawn on every call, whether the sentence holds it or not, so each
// sentence uses the same number of draws. All occurrences of one placeholder in a sentence share
// one value.
QString doldur(QString c, Zar &z, const QString &konu, const QString &birim)
{
    c.replace(QLatin1String("{il}"), z.sec(iller()));
    c.replace(QLatin1String("{tarih}"), tarihMetni(z));
    c.replace(QLatin1String("{sayi}"), sayiMetni(z));
    c.replace(QLatin1String("{adet}"), QString::number(z.aralik(12, 4800)));
    // The subject is lower-cased so it reads as part of the sentence.
    c.replace(QLatin1String("{konu}"), konu.toLower());
    c.replace(QLatin1String("{birim}"), birim);
    return c;
}

// The size is set in pixels, so text size on the image does not depend on any device resolution.
QFont yazi(const QString &aile, int piksel, bool kalin = false)
{
    QFont f(aile);
    f.setPixelSize(piksel);
    f.setBold(kalin);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The crescent and star of the letterhead, in red.
void amblem(QPainter &p, QPointF merkez, double r)
{
    // save and restore leave the caller's pen and brush as they were, since the emblem switches
    // both.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 16, 46));
    p.drawEllipse(merkez, r, r);
    p.setBrush(Qt::white);
    // The crescent is made by layering: the red disc, then a white disc of radius 0.5 r shifted
    // 0.18 r left, then a red disc of radius 0.4 r shifted 0.06 r left. This leaves a white
    // crescent thickest on its left and open on its right.
    p.drawEllipse(merkez - QPointF(r * 0.18, 0), r * 0.5, r * 0.5);
    p.setBrush(QColor(200, 16, 46));
    p.drawEllipse(merkez - QPointF(r * 0.06, 0), r * 0.4, r * 0.4);
    QPainterPath yildiz;
    const QPointF ym = merkez + QPointF(r * 0.42, 0);
    // Ten vertices 36° apart, starting straight up, alternate between an outer radius of 0.2 r and
    // an inner one of 0.08 r. They make a five-pointed star centred 0.42 r right of the emblem's
    // centre.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.08 : r * 0.2;
        const QPointF n = ym + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        i ? yildiz.lineTo(n) : yildiz.moveTo(n);
    }
    yildiz.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(yildiz);
    p.restore();
}

// A signature in blue ink.
void imza(QPainter &p, Zar &z, QPointF sol, double en)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 150), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath yol(sol);
    QPointF n = sol;
    // Six cubic segments, each en/6 wide. Each end point moves up or down by up to 35 px, and the
    // two control points are pulled up and down by 20 to 60 px. Each segment consumes three draws.
    for (int i = 0; i < 6; ++i) {
        const QPointF sonraki = n + QPointF(en / 6, z.aralik(-35, 35));
        yol.cubicTo(n + QPointF(en / 18, -z.aralik(20, 60)), sonraki - QPointF(en / 18, -z.aralik(20, 60)), sonraki);
        n = sonraki;
    }
    p.drawPath(yol);
    p.restore();
}

QImage ciz(quint32 tohum, int sayfa, DenemeSayfasi &bilgi)
{
    // The seed fills the high 32 bits and the page the low 32, mixed with a fixed constant.
    // Distinct (tohum, sayfa) pairs thus start distinct sequences, and a page can be reproduced
    // from those two numbers.
    Zar z((quint64(tohum) << 32) ^ quint64(quint32(sayfa)) ^ 0x6B6F6C7661ull);
    const QColor murekkep(28, 28, 34);
    QImage kagit(denemeGenislik, denemeYukseklik, QImage::Format_RGB32);
    kagit.fill(QColor(251, 249, 243));
    // Holds every word drawn on the sheet in drawing order, with boxes in sheet coordinates until
    // they are mapped after the scan.
    QVector<CizilenKelime> kelimeler;
    {
        // The painter lives only in this block, so the sheet is finished before it is drawn into
        // the scan.
        QPainter p(&kagit);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(murekkep);
        Cizer c{p, kelimeler};
        // Margins are 197 px on each side, and en is the text width every paragraph is set in.
        const double sol = 197, sag = denemeGenislik - 197, orta = denemeGenislik / 2.0, en = sag - sol;
        const QString govde = QStringLiteral("Liberation Serif");

        amblem(p, QPointF(sol + 70, 165), 70);

        p.setFont(yazi(govde, 33, true));
        // ara is measured in the bold heading font and then serves as the line step for the whole
        // page, regular-weight lines included.
        const double ara = c.satirAraligi();
        // Every sec, aralik, tarihMetni, sayiMetni, doldur and imza call from here on consumes
        // draws in a fixed order. Adding, removing or reordering one changes every later choice on
        // the page, down to the grain and specks.
        double y = 130;
        c.ortali(QStringLiteral("T.C."), orta, y);
        y += ara;
        c.ortali(z.sec(kurumlar()), orta, y);
        y += ara;
        const QString birim = z.sec(birimler());
        c.ortali(birim, orta, y);
        y += ara * 2;

        p.setFont(yazi(govde, 33));
        // The Sayı and Konu labels sit at the margin with their values 120 px to the right, and
        // the date is right-aligned on the same baseline.
        c.kelime(QStringLiteral("Sayı:"), sol, y);
        c.satir(sayiMetni(z), sol + 120, y);
        c.sagaYasli(tarihMetni(z), sag, y);
        y += ara;
        const QString konu = z.sec(konular());
        c.kelime(QStringLiteral("Konu:"), sol, y);
        c.satir(konu, sol + 120, y);
        y += ara * 2;

        p.setFont(yazi(govde, 33, true));
        c.ortali(z.sec(makamlar()), orta, y);
        y += ara * 2;

        p.setFont(yazi(govde, 33));
        c.kelime(QStringLiteral("İlgi:"), sol, y);
        // The reference is set 120 px in, with no first-line indent, starting on the label's
        // baseline.
        y = c.paragraf(QStringLiteral("a) %1 tarihli ve %2 sayılı yazınız.").arg(tarihMetni(z), sayiMetni(z)), sol + 120,
                       en - 120, y, 0);
        y += ara * 0.5;

        // Paragraphs of two to four sentences while they fit above the signature block.
        QList<int> sira;
        for (int i = 0; i < cumleler().size(); ++i)
            sira << i;
        // A Fisher–Yates shuffle of sentence indices, so each sentence is used at most once per
        // page; sonraki walks the shuffled order.
        for (int i = int(sira.size()) - 1; i > 0; --i)
            std::swap(sira[i], sira[z.aralik(0, i)]);
        int sonraki = 0;
        // The body must end above this line, leaving 230 px plus twelve line steps below it for
        // what follows.
        const double sinir = denemeYukseklik - 230 - ara * 12;
        const double girinti = 100;
        // The planted word depends on the page number alone, not on the generator, so a test knows
        // it without drawing the page.
        bilgi.nadirKelime = nadirKelime(sayfa);
        bool nadirYazildi = false;
        // At most five paragraphs of two to four sentences each; the loop also ends when the
        // shuffled sentences run out.
        for (int pno = 0; pno < 5 && sonraki < sira.size(); ++pno) {
            QStringList parca;
            const int adet = z.aralik(2, 4);
            for (int k = 0; k < adet && sonraki < sira.size(); ++k)
                parca << doldur(cumleler()[sira[sonraki++]], z, konu, birim);
            // The planted sentence is added to the first paragraph only, so it is drawn only when
            // that paragraph passes the fit check below.
            if (!nadirYazildi) {
                parca << QStringLiteral("Ekte gönderilen listede %1 ürününe ilişkin bilgilerin de yer aldığı görülmüştür.")
                             .arg(bilgi.nadirKelime);
                nadirYazildi = true;
            }
            const QString metin = parca.join(QLatin1Char(' '));
            // The paragraph's line count from satirlar times ara must not carry it past sinir. The
            // first paragraph that would is dropped, its draws already spent, and the body ends
            // there without trying a shorter one.
            if (y + c.satirlar(metin, en, girinti).size() * ara > sinir)
                break;
            y = c.paragraf(metin, sol, en, y, girinti);
            y += ara * 0.4;
        }
        // The closing line is drawn even when the loop broke, just below the last paragraph set.
        y = c.paragraf(QStringLiteral("Bilgilerinizi ve gereğini rica ederim."), sol, en, y, girinti);

        // The signature block on the right.
        const double imzaOrta = sag - 260;
        y += ara * 0.6;
        // The signature starts 150 px left of imzaOrta and is 300 px wide, so it is centred over
        // the name and title set around imzaOrta.
        imza(p, z, QPointF(imzaOrta - 150, y - 5), 300);
        y += ara * 1.8;
        c.ortali(z.sec(adlar()) + QLatin1Char(' ') + z.sec(soyadlar()), imzaOrta, y);
        y += ara;
        c.ortali(z.sec(unvanlar()), imzaOrta, y);
        y += ara * 1.5;

        c.kelime(QStringLiteral("Ek:"), sol, y);
        c.satir(QStringLiteral("1- Personel Listesi (%1 sayfa)").arg(z.aralik(2, 9)), sol + 80, y);
        y += ara * 1.5;
        c.kelime(QStringLiteral("Dağıtım:"), sol, y);
        y += ara;
        c.satir(QStringLiteral("Gereği: %1 Valiliğine").arg(z.sec(iller())), sol, y);
        y += ara;
        c.satir(QStringLiteral("Bilgi: %1").arg(z.sec(birimler())), sol, y);

        // A stamp in violet ink.
        {
            p.save();
            const QColor mor(95, 40, 140);
            p.setPen(QPen(mor, 4));
            p.setBrush(Qt::NoBrush);
            p.setFont(yazi(QStringLiteral("DejaVu Sans"), 30, true));
            // Measured after the stamp font is set. The box is 40 px wider than the text, and the
            // text starts 20 px in, so its side margins are equal.
            const double sw = c.genislik(QStringLiteral("ASLI GİBİDİR")) + 40;
            // The top of the box lies 1.5 line steps above the current baseline, so the stamp
            // stands right of lines already drawn rather than below them.
            const QRectF kutu(sag - sw, y - ara * 1.5, sw, 64);
            p.drawRoundedRect(kutu, 8, 8);
            c.satir(QStringLiteral("ASLI GİBİDİR"), kutu.left() + 20, kutu.bottom() - 20);
            p.restore();
        }

        // The footer, in small type under a rule.
        const double alt = denemeYukseklik - 190;
        // The rule sits at a fixed 190 px above the bottom edge, wherever the body ended.
        p.setPen(QPen(murekkep, 2));
        p.drawLine(QPointF(sol, alt), QPointF(sag, alt));
        p.setFont(yazi(QStringLiteral("DejaVu Sans"), 24));
        // The footer's line step comes from the smaller font, and its two lines sit one and two of
        // these steps under the rule.
        const double kucuk = c.satirAraligi();
        c.satir(QStringLiteral("Adres: Atatürk Bulvarı No: %1 06100 Çankaya/ANKARA").arg(z.aralik(2, 240)), sol, alt + kucuk);
        c.sagaYasli(QStringLiteral("Bilgi için: %1 %2").arg(z.sec(adlar()), z.sec(soyadlar())), sag, alt + kucuk);
        c.satir(QStringLiteral("Telefon: (0312) %1 %2 %3").arg(z.aralik(200, 599)).arg(z.aralik(10, 99)).arg(z.aralik(10, 99)),
                sol, alt + 2 * kucuk);
        c.sagaYasli(QStringLiteral("e-Posta: bilgi@ornek.gov.tr"), sag, alt + 2 * kucuk);
    }

    // The scan: the sheet turned by 1° either way on the scanner's grey lid, then grain and specks.
    const double aci = z.aralik(0, 1) ? 1.0 : -1.0;
    // Rotates about the page centre: translate there, rotate, translate back. The scan keeps the
    // sheet's size, so the rotated corners fall outside it and the grey fill shows where the sheet
    // no longer covers.
    QTransform egim;
    egim.translate(denemeGenislik / 2.0, denemeYukseklik / 2.0);
    egim.rotate(aci);
    egim.translate(-denemeGenislik / 2.0, -denemeYukseklik / 2.0);
    QImage tarama(denemeGenislik, denemeYukseklik, QImage::Format_RGB32);
    tarama.fill(QColor(212, 214, 210));
    {
        QPainter p(&tarama);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        // SmoothPixmapTransform interpolates the rotated sheet instead of taking nearest pixels.
        p.setTransform(egim);
        p.drawImage(0, 0, kagit);
    }
    // Word boxes go through the same transform. mapRect gives the upright bounding box of each
    // rotated box, so boxes grow slightly and may overlap their neighbours.
    for (CizilenKelime &k : kelimeler)
        k.kutu = egim.mapRect(QRectF(k.kutu)).toAlignedRect();

    for (int y = 0; y < denemeYukseklik; ++y) {
        QRgb *s = reinterpret_cast<QRgb *>(tarama.scanLine(y));
        // isik grows from 0 in the top rows to 5 in the bottom ones and is subtracted from every
        // channel.
        const int isik = int(6.0 * y / denemeYukseklik); // uneven lamp
        for (int x = 0; x < denemeGenislik; ++x) {
            // One draw per pixel, read as bytes. The four low bytes sum to 0..1020, and (sum −
            // 510) / 15 gives a shared grain in −34..34 centred on 0. Bits 32–34 give renkli in
            // −3..4, added to red and subtracted from blue. Every channel is clamped to 0..255.
            const quint64 r = z.sonraki();
            // about normal, sigma 5, from four bytes
            const int ortak = (int(r & 0xFF) + int((r >> 8) & 0xFF) + int((r >> 16) & 0xFF) + int((r >> 24) & 0xFF) - 510) / 15;
            const int renkli = int((r >> 32) & 7) - 3;
            auto kanal = [&](int v, int ek) { return std::clamp(v + ortak + ek - isik, 0, 255); };
            s[x] = qRgb(kanal(qRed(s[x]), renkli), kanal(qGreen(s[x]), 0), kanal(qBlue(s[x]), -renkli));
        }
    }
    {
        QPainter p(&tarama);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Four hundred grey specks of radius 0.6 to 2.2 px at random places, none of them added to
        // the word list.
        for (int i = 0; i < 400; ++i) {
            const int g = z.aralik(40, 150);
            p.setBrush(QColor(g, g, g - 5));
            const double r = 0.6 + z.kesir() * 1.6;
            p.drawEllipse(QPointF(z.aralik(0, denemeGenislik - 1), z.aralik(0, denemeYukseklik - 1)), r, r);
        }
    }

    // bilgi receives the scan's size and the transformed boxes; nadirKelime was already set during
    // drawing.
    bilgi.boyut = tarama.size();
    bilgi.kelimeler = kelimeler;
    return tarama;
}

} // namespace

// bilgi may be null. The description is built in a local first and copied out only when asked for.
QImage resmiYaziResmi(quint32 tohum, int sayfa, DenemeSayfasi *bilgi)
{
    DenemeSayfasi b;
    QImage r = ciz(tohum, sayfa, b);
    if (bilgi)
        *bilgi = b;
    return r;
}

DenemeSayfasi resmiYaziSayfasi(quint32 tohum, int sayfa)
{
    DenemeSayfasi b;
    const QImage r = ciz(tohum, sayfa, b);
    cDIBSection d;
    d.CreateFromPicture(r);
    jpgic::sikistir(d, 90, b.jpeg);
    return b;
}

// Wraps by absolute page number. With the list's sixty words, pages 1 and 61 share a word, and
// page −3 gets the same word as page 3.
QString nadirKelime(int sayfa)
{
    return nadirler()[std::abs(sayfa) % nadirler().size()];
}

QStringList sayfadaOlmayanKelimeler()
{
    // Animals, instruments, games, tools and far places: nothing an official letter of the
    // pages says.
    return {
        QStringLiteral("penguen"),   QStringLiteral("zürafa"),     QStringLiteral("timsah"),    QStringLiteral("kanguru"),
        QStringLiteral("flamingo"),  QStringLiteral("baykuş"),     QStringLiteral("yunus"),     QStringLiteral("ahtapot"),
        QStringLiteral("kirpi"),     QStringLiteral("sincap"),     QStringLiteral("gergedan"),  QStringLiteral("leopar"),
        QStringLiteral("deve"),      QStringLiteral("papağan"),    QStringLiteral("kelebek"),   QStringLiteral("karınca"),
        QStringLiteral("arıkovanı"), QStringLiteral("balina"),     QStringLiteral("denizatı"),  QStringLiteral("istiridye"),
        QStringLiteral("kartal"),    QStringLiteral("leylek"),     QStringLiteral("pelikan"),   QStringLiteral("tavşan"),
        QStringLiteral("kaplumbağa"), QStringLiteral("kertenkele"), QStringLiteral("bukalemun"), QStringLiteral("salyangoz"),
        QStringLiteral("örümcek"),   QStringLiteral("çekirge"),    QStringLiteral("ağustosböceği"), QStringLiteral("yarasa"),
        QStringLiteral("bağlama"),   QStringLiteral("kemençe"),    QStringLiteral("darbuka"),   QStringLiteral("zurna"),
        QStringLiteral("klarnet"),   QStringLiteral("trombon"),    QStringLiteral("akordeon"),  QStringLiteral("ksilofon"),
        QStringLiteral("mandolin"),  QStringLiteral("lavta"),      QStringLiteral("ney"),       QStringLiteral("tambur"),
        QStringLiteral("santur"),    QStringLiteral("arp"),        QStringLiteral("viyolonsel"), QStringLiteral("kontrbas"),
        QStringLiteral("satranç"),   QStringLiteral("dama"),       QStringLiteral("tavla"),     QStringLiteral("okey"),
        QStringLiteral("bilardo"),   QStringLiteral("badminton"),  QStringLiteral("eskrim"),    QStringLiteral("kayak"),
        QStringLiteral("sörf"),      QStringLiteral("golf"),       QStringLiteral("kriket"),    QStringLiteral("ragbi"),
        QStringLiteral("çekiç"),     QStringLiteral("tornavida"),  QStringLiteral("keski"),     QStringLiteral("rende"),
        QStringLiteral("pergel"),    QStringLiteral("gönye"),      QStringLiteral("mengene"),   QStringLiteral("kerpeten"),
        QStringLiteral("dürbün"),    QStringLiteral("teleskop"),   QStringLiteral("mikroskop"), QStringLiteral("pusula"),
        QStringLiteral("fener"),     QStringLiteral("şemsiye"),    QStringLiteral("bavul"),     QStringLiteral("çadır"),
        QStringLiteral("Patagonya"), QStringLiteral("Madagaskar"), QStringLiteral("Grönland"),  QStringLiteral("Sibirya"),
        QStringLiteral("Tasmanya"),  QStringLiteral("Zanzibar"),   QStringLiteral("Himalaya"),  QStringLiteral("Amazon"),
        QStringLiteral("volkan"),    QStringLiteral("buzul"),      QStringLiteral("şelale"),    QStringLiteral("mağara"),
        QStringLiteral("kumsal"),    QStringLiteral("lagün"),      QStringLiteral("fiyort"),    QStringLiteral("mercan"),
        QStringLiteral("gökdelen"),  QStringLiteral("trambolin"),  QStringLiteral("lokomotif"), QStringLiteral("zeplin"),
        QStringLiteral("kano"),      QStringLiteral("yelkenli"),   QStringLiteral("denizaltı"), QStringLiteral("helikopter"),
    };
}

QString katla(const QString &kelime)
{
    QString s = kelime;
    s.replace(QChar(0x0130), QLatin1Char('i')); // İ
    s.replace(QLatin1Char('I'), QChar(0x0131)); // I → ı
    s = s.toLower();
    static const QString turkce = QStringLiteral("çğıöşüâîû");
    static const QString duz = QStringLiteral("cgiosuaiu");
    // turkce and duz pair letters by position, so both must keep the same length and order.
    for (QChar &c : s) {
        const qsizetype i = turkce.indexOf(c);
        if (i >= 0)
            c = duz[i];
    }
    return s;
}

// Splits at every character that is not a letter or digit and folds each run, so punctuation
// disappears. Example: "Sayı: 5018" gives "sayi" and "5018".
QStringList belirtecler(const QString &metin)
{
    QStringList l;
    QString simdiki;
    for (const QChar c : metin) {
        if (c.isLetterOrNumber()) {
            simdiki += c;
        } else if (!simdiki.isEmpty()) {
            l << katla(simdiki);
            simdiki.clear();
        }
    }
    if (!simdiki.isEmpty())
        l << katla(simdiki);
    return l;
}

// Keeps the tokens of all drawn words that have at least enAz characters after folding, each token
// once. Specks and the emblem add nothing, since only Cizer's words are listed.
QSet<QString> sayfaBelirtecleri(const DenemeSayfasi &s, int enAz)
{
    QSet<QString> k;
    for (const CizilenKelime &w : s.kelimeler)
        for (const QString &b : belirtecler(w.metin))
            if (b.size() >= enAz)
                k.insert(b);
    return k;
}

} // namespace kvz::test
