/*
 * Builds and reads the listing of islem_gecmisi. gecmisSorgusu turns a GecmisSuzgeci into one
 * bound, bounded SELECT, or into a UNION ALL of two when an incoming record is listed with its
 * exits. gecmisiOku runs it, converts at most `sinir` rows and sets dahaVar when the one extra row
 * arrives. Each row's JSON of changed fields is read by JsonOkuyucu into members, which
 * degisiklikler matches against the table's field list from alanlar() and writes as "CAPTION: old
 * → new" texts through bicimle. The texts are joined with "; ", and the kept lengths let
 * degisiklikParcalari split them again. gecmisListesiniKur defines the grid fields whose names
 * gecmisListesiniDoldur looks up.
 */
#include "islemgecmisi.h"

#include "register/liste/listeizgara.h"
#include "register/liste/listetanimlari.h"
#include "session/oturum.h"
#include "session/tarih.h"
#include "session/yetki.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cctype>

namespace kvz {

// This is the filter's order, not the order of declaration: iptal and kullanimaAlma come before
// silme here.
QStringList gecmis::eylemler()
{
    return {ekleme, degistirme, iptal, kullanimaAlma, silme, sifreDegistirme, oturumAcma, hataliGiris, oturumKapatma};
}

QString gecmis::sinirMetni(int sinir)
{
    // The bound is written with Turkish digit grouping, so 100000 reads as "100.000" whatever the
    // system locale is.
    return QStringLiteral("En Yeni %1 İşlem Listelendi. Daha Eskileri İçin Tarih Aralığını Daraltınız...")
        .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(sinir));
}

QStringList gecmisKayitTurleri()
{
    // Index i of this list is GecmisKayitTuru value i, so the order must follow the enum: 0 TÜMÜ
    // through 4 Kullanıcı Hesapları.
    return {QStringLiteral("TÜMÜ"), QStringLiteral("Gelen Evrak"), QStringLiteral("Giden Evrak"),
            QStringLiteral("Belge Türü"), QStringLiteral("Kullanıcı Hesapları")};
}

namespace {

// Every select of a listing, each side of a union included, names these columns in this order, so
// the union's parts line up and gecmisiOku finds them by name.
const QString sutunlar = QStringLiteral("id, zaman, kullanici, istasyon, hesap, eylem, tablo, defter, kayitno, ad, alanlar");

// One part of a listing's condition with its values; a listing of two parts is their
// union, each part on an index of its own.
struct Kosul {
    // Empty for no condition; degerler holds one value for each ? in sql, in the same order.
    QString sql;
    QVariantList degerler;
};

QString gunBasi(const QDate &d)
{
    // The start of the day as text; the end of a range uses the next day with `<`, so a bitis of
    // day D includes all of D.
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

qlonglong kayitNumarasi(const QString &metin)
{
    bool tamam = false;
    // Blanks around the number are allowed; anything that is not a whole qlonglong, such as "12a"
    // or a number too large, throws with kayitNoHatasiMetni rather than listing nothing.
    const qlonglong n = metin.trimmed().toLongLong(&tamam);
    if (!tamam)
        throw VeritabaniHatasi(QStringLiteral("kayitno"), 0, gecmis::kayitNoHatasiMetni);
    return n;
}

// A field of the history's JSON: its caption and how its values read.
enum class Bicim { Duz, Tarih, Durum, Cikis, Yetki, Sifre, Sayi, Boyut, KayitTuru };
// `ad` is the member name in the JSON, matched exactly; `baslik` the caption written before its
// value; `bicim` picks a case of bicimle.
struct Alan {
    const char *ad;
    QString baslik;
    Bicim bicim = Bicim::Duz;
};

// A field of a register record under the caption its list gives field `listede` (by
// default the field itself).
Alan listeden(const QList<ListeSutunu> &sutunlar, const char *ad, Bicim bicim = Bicim::Duz,
              const char *listede = nullptr)
{
    // The caption is looked up under `listede` when given, else under `ad`; the JSON member
    // matched stays `ad`.
    return {ad, listeBasligi(sutunlar, QLatin1String(listede ? listede : ad)), bicim};
}

// The fields of each table in the order of the register's lists, with their captions.
const std::vector<Alan> &alanlar(const QString &tablo)
{
    // The column lists are bound once, on the first call for any table.
    static const QList<ListeSutunu> &gl = gelenSutunlari(), &cl = gidenSutunlari();
    // Incoming records: starih and sgtarih read as dates, cikis as yes or no; durum and id have no
    // list column and carry captions of their own.
    static const std::vector<Alan> gelen{
        listeden(gl, "kayitno"), listeden(gl, "evrakno"), listeden(gl, "gyer"), listeden(gl, "gtarih"),
        listeden(gl, "starih", Bicim::Tarih, "gtarih"), listeden(gl, "sgtarih", Bicim::Tarih), listeden(gl, "vnetno"),
        listeden(gl, "bturu"), listeden(gl, "ack"), listeden(gl, "per"), listeden(gl, "cikis", Bicim::Cikis),
        {"durum", QStringLiteral("DURUMU"), Bicim::Durum}, {"id", QStringLiteral("ANAHTAR")}};
    // Outgoing records lead with gkayitno, gevrakno and gid; gid, durum, cikis and id have
    // captions of their own, the rest come from the outgoing list's columns.
    static const std::vector<Alan> giden{
        listeden(cl, "gkayitno"), listeden(cl, "gevrakno"), {"gid", QStringLiteral("GİRİŞ KAYDI")},
        listeden(cl, "kayitno"), listeden(cl, "evrakno"), listeden(cl, "gyer"), listeden(cl, "gtarih"),
        listeden(cl, "starih", Bicim::Tarih, "gtarih"), listeden(cl, "sgtarih", Bicim::Tarih), listeden(cl, "vnetno"),
        listeden(cl, "bturu"), listeden(cl, "ack"), listeden(cl, "per"),
        {"durum", QStringLiteral("DURUMU"), Bicim::Durum}, {"cikis", QStringLiteral("GELEN EVRAK ÇIKIŞ"), Bicim::Cikis},
        {"id", QStringLiteral("ANAHTAR")}};
    // Here gevrak and gevrak2 are counts (Bicim::Sayi), written with " Kayıt" after them.
    static const std::vector<Alan> grup{{"grup", QStringLiteral("BELGE TÜRÜ")},
                                        {"gevrak", QStringLiteral("DEĞİŞEN GELEN EVRAK"), Bicim::Sayi},
                                        {"gevrak2", QStringLiteral("DEĞİŞEN GİDEN EVRAK"), Bicim::Sayi},
                                        {"id", QStringLiteral("ANAHTAR")}};
    static const std::vector<Alan> sifre{{"adi", QStringLiteral("KULLANICI ADI")},
                                         {"yetki", QStringLiteral("YETKİLERİ"), Bicim::Yetki},
                                         {"sifre", QStringLiteral("ŞİFRE"), Bicim::Sifre},
                                         {"gevrak", QStringLiteral("DEĞİŞEN GELEN EVRAK"), Bicim::Sayi},
                                         {"gevrak2", QStringLiteral("DEĞİŞEN GİDEN EVRAK"), Bicim::Sayi},
                                         {"id", QStringLiteral("ANAHTAR")}};
    // For data rows; did, yer and tip are dropped by degisiklikler when the row names a register
    // (defter > 0).
    static const std::vector<Alan> belge{{"did", QStringLiteral("KAYIT")},
                                         {"yer", QStringLiteral("YER")},
                                         {"tip", QStringLiteral("KAYIT TÜRÜ"), Bicim::KayitTuru},
                                         {"ack", QStringLiteral("AÇIKLAMA")},
                                         {"tarih", QStringLiteral("TARİH")},
                                         {"boyut", QStringLiteral("BOYUT"), Bicim::Boyut},
                                         {"sha256", QStringLiteral("SHA-256")},
                                         {"id", QStringLiteral("ANAHTAR")}};
    // An unknown table gets no known fields, so each of its members is written under its own name
    // in capitals.
    static const std::vector<Alan> yok;
    if (tablo == QLatin1String("gevrak"))
        return gelen;
    if (tablo == QLatin1String("gevrak2"))
        return giden;
    if (tablo == QLatin1String("grup"))
        return grup;
    if (tablo == QLatin1String("sifre"))
        return sifre;
    if (tablo == QLatin1String("data"))
        return belge;
    return yok;
}

// Written by bicimle for an empty value; a JSON null reaches bicimle as an empty text too.
const QString bos = QStringLiteral("(Boş)");
// Between the changed fields of a row.
const QString ayrac = QStringLiteral("; ");
// Between an old and a new value.
const QString ok = QStringLiteral(" → ");

// A value of the history's JSON: a text, a number (as its digits), or null.
struct Deger {
    bool bos = true; // null
    // As deger writes it: whole numbers without a fraction, true and false as "1" and "0"; empty
    // for null.
    QString metin;
};

// One member of the history's JSON object: an [old, new] pair, or a single value.
struct Uye {
    QString ad;
    // True only for an [old, new] array; only then is `eski` filled.
    bool cift = false;
    Deger eski, yeni; // the pair; a single value in `yeni`
};

// The history's JSON object, read member by member in its order. It is the flat object
// the server's triggers write: members whose values are texts, numbers, null, true or
// false, or arrays of those. Anything else makes it unreadable (an empty list).
class JsonOkuyucu {
public:
    // Keeps pointers into `b`, so `b` must outlive the reader; the position only moves forward, so
    // one reader serves one oku call.
    explicit JsonOkuyucu(const QByteArray &b) : m_p(b.constData()), m_son(b.constData() + b.size()) {}

    // Members are kept in document order, duplicates included. Any syntax it does not accept gives
    // an empty list, as does "{}", and degisiklikler treats both alike.
    QList<Uye> oku()
    {
        QList<Uye> l;
        bosluk();
        if (!karakter('{'))
            return {};
        bosluk();
        if (karakter('}'))
            return l;
        for (;;) {
            Uye u;
            bosluk();
            if (!metin(&u.ad))
                return {};
            bosluk();
            if (!karakter(':'))
                return {};
            bosluk();
            // The array must hold exactly two values; [x] or [a, b, c] makes the whole object
            // unreadable.
            if (karakter('[')) {
                u.cift = true;
                bosluk();
                if (!deger(&u.eski))
                    return {};
                bosluk();
                if (!karakter(','))
                    return {};
                bosluk();
                if (!deger(&u.yeni))
                    return {};
                bosluk();
                if (!karakter(']'))
                    return {};
            } else if (!deger(&u.yeni)) {
                return {};
            }
            l << u;
            bosluk();
            if (karakter('}'))
                return l;
            if (!karakter(','))
                return {};
        }
    }

private:
    void bosluk()
    {
        // Only JSON's four blank characters are skipped.
        while (m_p < m_son && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool karakter(char c)
    {
        if (m_p < m_son && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    // Compares the literal bytes only, so for "nullx" it takes "null" and leaves "x", which then
    // fails as a missing ',' or '}'.
    bool kelime(const char *k)
    {
        const qsizetype n = qsizetype(qstrlen(k));
        if (m_son - m_p < n || qstrncmp(m_p, k, size_t(n)) != 0)
            return false;
        m_p += n;
        return true;
    }
    static int onaltili(char c)
    {
        // The value of one hex digit, -1 for any other byte.
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    bool metin(QString *sonuc)
    {
        if (!karakter('"'))
            return false;
        QString s;
        const char *parca = m_p;
        auto ekle = [&] { s += QString::fromUtf8(parca, m_p - parca); };
        while (m_p < m_son && *m_p != '"') {
            if (*m_p != '\\') {
                ++m_p;
                continue;
            }
            ekle();
            // A backslash as the last byte makes the text unreadable.
            if (++m_p >= m_son)
                return false;
            const char k = *m_p++;
            switch (k) {
            case '"': s += u'"'; break;
            case '\\': s += u'\\'; break;
            case '/': s += u'/'; break;
            case 'b': s += u'\b'; break;
            case 'f': s += u'\f'; break;
            case 'n': s += u'\n'; break;
            case 'r': s += u'\r'; break;
            case 't': s += u'\t'; break;
            case 'u': {
                // Exactly four hex digits must follow; fewer bytes or a non-hex byte fails.
                if (m_son - m_p < 4)
                    return false;
                int kod = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = onaltili(*m_p++);
                    if (h < 0)
                        return false;
                    kod = kod * 16 + h;
                }
                s += QChar(char16_t(kod));
                break;
            }
            default:
                return false;
            }
            parca = m_p;
        }
        // No closing quote before the end of the bytes: unreadable.
        if (m_p >= m_son)
            return false;
        ekle();
        ++m_p;
        *sonuc = s;
        return true;
    }
    bool deger(Deger *d)
    {
        // A null leaves `d` as it was, so bos stays true and metin empty.
        if (m_p >= m_son)
            return false;
        if (*m_p == '"') {
            d->bos = false;
            return metin(&d->metin);
        }
        if (kelime("null"))
            return true;
        if (kelime("true") || kelime("false")) {
            d->bos = false;
            // After kelime, the last two bytes read tell "true" ('u', 'e') from "false" ('s',
            // 'e').
            d->metin = QString::fromLatin1(m_p[-1] == 'e' && m_p[-2] == 'u' ? "1" : "0");
            return true;
        }
        const char *bas = m_p;
        while (m_p < m_son && (std::isdigit(uchar(*m_p)) || *m_p == '-' || *m_p == '+' || *m_p == '.' || *m_p == 'e' ||
                               *m_p == 'E'))
            ++m_p;
        if (m_p == bas)
            return false;
        bool tamam = false;
        const double v = QByteArray(bas, m_p - bas).toDouble(&tamam);
        if (!tamam)
            return false;
        d->bos = false;
        // Whole values are written without a decimal part: 5.0 and 5 both give "5", while 2.5
        // gives "2.5".
        d->metin = v == double(qlonglong(v)) ? QString::number(qlonglong(v)) : QString::number(v);
        return true;
    }

    const char *m_p;
    const char *m_son;
};

QString bicimle(Bicim b, const QString &d)
{
    // An empty value reads as "(Boş)" in every format. Otherwise a code it does not know is shown
    // as it came: Durum "0" → Kullanımda, "1" → Kullanım Dışı, "7" → 7.
    if (d.isEmpty())
        return bos;
    switch (b) {
    case Bicim::Tarih:
        // Only a value siraliTarihOku accepts goes through tarihgoster; any other text is kept as
        // it is.
        return siraliTarihOku(d).isValid() ? tarihgoster(d) : d;
    case Bicim::Durum:
        return d == QLatin1String("0") ? QStringLiteral("Kullanımda") : d == QLatin1String("1") ? QStringLiteral("Kullanım Dışı") : d;
    case Bicim::Cikis:
        return d == QLatin1String("0") ? QStringLiteral("HAYIR") : d == QLatin1String("1") ? QStringLiteral("EVET") : d;
    case Bicim::Boyut: {
        bool tamam = false;
        const qlonglong n = d.toLongLong(&tamam);
        // Digits are grouped the Turkish way: 1048576 → "1.048.576 Bayt"; a non-number is shown as
        // it came.
        return tamam ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(n) + QStringLiteral(" Bayt") : d;
    }
    case Bicim::KayitTuru:
        return d == QLatin1String("1") ? QStringLiteral("Gelen Evrak") : d == QLatin1String("2") ? QStringLiteral("Giden Evrak") : d;
    default:
        // Duz, Sayi, Yetki and Sifre come here unchanged.
        return d;
    }
}

// The rights granted and taken away between two rights strings, by their captions.
QString yetkiFarki(const QString &eski, const QString &yeni)
{
    QStringList l;
    // Rights are numbered 1 to yetkiSayisi. Each one present on one side only adds "caption
    // Verildi" or "caption Kaldırıldı", in number order; equal rights give an empty text.
    for (int n = 1; n <= yetkiSayisi; ++n) {
        const bool once = yetkiVar(eski, n), sonra = yetkiVar(yeni, n);
        if (once != sonra)
            l << QStringLiteral("%1 %2").arg(yetkiAdi(n), sonra ? QStringLiteral("Verildi") : QStringLiteral("Kaldırıldı"));
    }
    return l.join(QStringLiteral(", "));
}

QString sifreMetni(const QString &d)
{
    // The three words a password member may hold get a Turkish reading; anything else is shown as
    // written.
    if (d == QLatin1String("yeni"))
        return QStringLiteral("Belirlendi");
    if (d == QLatin1String("degisti"))
        return QStringLiteral("Değiştirildi");
    if (d == QLatin1String("ozet"))
        return QStringLiteral("Güvenli Biçimde Saklanmak Üzere Özetlendi");
    return d;
}

} // namespace

Sorgu gecmisSorgusu(const GecmisSuzgeci &s, int sinir)
{
    // The common conditions (days, user, action) come first. Each register part then gets them
    // ANDed on and a LIMIT of its own. With two parts, each is cut at sinir + 1 and the union is
    // ordered and cut again, so the result is still the newest sinir + 1 rows of both.
    Kosul ortak;
    QStringList k;
    if (s.baslangic.isValid()) {
        k << QStringLiteral("zaman >= ?");
        ortak.degerler << gunBasi(s.baslangic);
    }
    if (s.bitis.isValid()) {
        k << QStringLiteral("zaman < ?");
        // The end day is included by comparing below the start of the next day.
        ortak.degerler << gunBasi(s.bitis.addDays(1));
    }
    if (!s.kullanici.isEmpty()) {
        k << QStringLiteral("kullanici = ?");
        ortak.degerler << s.kullanici;
    }
    if (!s.eylem.isEmpty()) {
        k << QStringLiteral("eylem = ?");
        ortak.degerler << s.eylem;
    }
    ortak.sql = k.join(QStringLiteral(" AND "));

    // The register filter: one part, or two for an incoming record and its exits.
    std::vector<Kosul> parcalar;
    const bool numara = !s.kayitNo.trimmed().isEmpty();
    switch (s.tur) {
    case GecmisKayitTuru::Tumu:
        // An empty part: only the common conditions, or no WHERE at all.
        parcalar.push_back({});
        break;
    case GecmisKayitTuru::Gelen:
    case GecmisKayitTuru::Giden: {
        // One record: by its number (a number never changes) on the index, then its key;
        // an incoming record together with its exits, found by the same two.
        const bool gelen = s.tur == GecmisKayitTuru::Gelen;
        // Thrown before any SQL is built when the number does not parse.
        const qlonglong n = numara ? kayitNumarasi(s.kayitNo) : 0;
        // With neither number nor key, this part is every history row of that register.
        Kosul kayit{gelen ? QStringLiteral("defter = 1") : QStringLiteral("defter = 2"), {}};
        Kosul cikislar;
        QStringList c;
        if (numara) {
            kayit.sql += QStringLiteral(" AND kayitno = ?");
            kayit.degerler << n;
            c << QStringLiteral("gkayitno = ?");
            cikislar.degerler << n;
        }
        // The key narrows the record's part by `kayit` and the exits' part by `gid`, ANDed with
        // the number when both are given.
        if (s.kayitId > 0) {
            kayit.sql += QStringLiteral(" AND kayit = ?");
            kayit.degerler << s.kayitId;
            c << QStringLiteral("gid = ?");
            cikislar.degerler << s.kayitId;
        }
        parcalar.push_back(kayit);
        // Exits come only for an incoming record and only when a number or key names it; without
        // one there is nothing to match exits by.
        if (gelen && !c.isEmpty()) {
            cikislar.sql = c.join(QStringLiteral(" AND "));
            parcalar.push_back(cikislar);
        }
        break;
    }
    case GecmisKayitTuru::BelgeTuru:
        parcalar.push_back({QStringLiteral("tablo = 'grup'"), {}});
        break;
    case GecmisKayitTuru::Kullanici:
        parcalar.push_back({QStringLiteral("tablo = 'sifre'"), {}});
        break;
    }

    // Ties in time are ordered by id, so the cut at the bound falls at the same place on each run.
    const QString sira = QStringLiteral(" ORDER BY zaman DESC, id DESC LIMIT ?");
    // One row more than is shown: its arrival tells gecmisiOku that older rows were left out.
    // qlonglong keeps sinir + 1 from overflowing an int.
    const qlonglong satir = qlonglong(sinir) + 1;
    Sorgu q;
    QStringList secimler;
    for (const Kosul &p : parcalar) {
        QStringList w;
        if (!p.sql.isEmpty())
            w << p.sql;
        if (!ortak.sql.isEmpty())
            w << ortak.sql;
        QString sql = QStringLiteral("SELECT %1 FROM islem_gecmisi").arg(sutunlar);
        if (!w.isEmpty())
            sql += QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND "));
        // One part: returned at once, with the values in the order of the text: part, common
        // conditions, limit.
        if (parcalar.size() == 1) {
            q.sql = sql + sira;
            q.degerler << p.degerler << ortak.degerler << satir;
            return q;
        }
        // Each part newest first and bounded on its own index, then their union.
        secimler << u'(' + sql + sira + u')';
        // The values follow each bracketed select in turn; the outer LIMIT's value comes last.
        q.degerler << p.degerler << ortak.degerler << satir;
    }
    // SELECT * from the derived table keeps the column order of `sutunlar`.
    q.sql = QStringLiteral("SELECT * FROM (%1) g").arg(secimler.join(QStringLiteral(" UNION ALL "))) + sira;
    q.degerler << satir;
    return q;
}

QString gecmisKayitTuru(const QString &tablo, int defter)
{
    // Unknown tables show their own name. Only data rows look at defter: ("data", 2) → Digital
    // Arşiv / Giden Evrak, ("data", 0) → Digital Arşiv.
    if (tablo == QLatin1String("gevrak"))
        return QStringLiteral("Gelen Evrak");
    if (tablo == QLatin1String("gevrak2"))
        return QStringLiteral("Giden Evrak");
    if (tablo == QLatin1String("grup"))
        return QStringLiteral("Belge Türü");
    if (tablo == QLatin1String("sifre"))
        return QStringLiteral("Kullanıcı Hesabı");
    if (tablo == QLatin1String("data")) {
        if (defter == 1)
            return QStringLiteral("Digital Arşiv / Gelen Evrak");
        if (defter == 2)
            return QStringLiteral("Digital Arşiv / Giden Evrak");
        return QStringLiteral("Digital Arşiv");
    }
    return tablo;
}

QString degisiklikMetni(const QString &tablo, const QString &eylem, int defter, const QByteArray &alanlar)
{
    // "; " may also occur inside a value, so this text alone cannot be split back; degisiklikler
    // with lengths can.
    return degisiklikler(tablo, eylem, defter, alanlar).join(ayrac);
}

QStringList degisiklikParcalari(const QString &degisiklik, const QList<int> &boylar)
{
    // Each length is followed by a two-character separator. For "A: 1; B: 2" with lengths [4, 4]:
    // "A: 1" from 0, then "B: 2" from 6; 6 + 4 = 10 is the text's end. A negative length, one
    // running past the end, or a total that does not end exactly there (an empty list of lengths
    // too) gives the whole text as one part.
    QStringList l;
    qsizetype bas = 0;
    for (int n : boylar) {
        if (n < 0 || bas + n > degisiklik.size())
            return {degisiklik};
        l << degisiklik.mid(bas, n);
        bas += n + ayrac.size();
    }
    if (bas - ayrac.size() != degisiklik.size())
        return {degisiklik};
    return l;
}

QStringList degisiklikler(const QString &tablo, const QString &eylem, int defter, const QByteArray &alanlarMetni)
{
    // Unreadable or empty JSON gives no parts. The table's known fields come first, in their
    // defined order, then the members not among them, in JSON order.
    const QList<Uye> o = JsonOkuyucu(alanlarMetni).oku();
    if (o.isEmpty())
        return {};
    // Only the first member of a name is found, and the second loop skips known names, so a
    // repeated known member is never written.
    auto bul = [&o](QLatin1StringView ad) -> const Uye * {
        for (const Uye &u : o)
            if (u.ad == ad)
                return &u;
        return nullptr;
    };
    const bool ekleme = eylem == gecmis::ekleme, silme = eylem == gecmis::silme;
    const bool oturum = eylem == gecmis::oturumAcma || eylem == gecmis::hataliGiris || eylem == gecmis::oturumKapatma;
    QStringList parcalar;
    auto yaz = [&](const Uye &u, const QString &baslik, Bicim b) {
        const QString &anahtar = u.ad;
        // A sorted copy is what an old and a new date, register number ... share: the
        // listed copy says it already.
        if (anahtar == QLatin1String("starih") && bul(QLatin1StringView("gtarih")))
            return;
        if (anahtar == QLatin1String("gid") && bul(QLatin1StringView("gkayitno")))
            return;
        // For an archived document tied to a register, did, yer and tip are left out; with defter
        // 0 they are written.
        if (tablo == QLatin1String("data") && defter > 0 &&
            (anahtar == QLatin1String("did") || anahtar == QLatin1String("yer") || anahtar == QLatin1String("tip")))
            return;
        if (oturum && anahtar == QLatin1String("adi"))
            return;
        if (u.cift) {
            const QString &e = u.eski.metin, &y = u.yeni.metin;
            QString m;
            // A new or deleted row names the values it held, the empty ones left out.
            if ((ekleme && u.eski.bos && y.isEmpty()) || (silme && u.yeni.bos && e.isEmpty()))
                return;
            // For a change, a Durum pair ["0", "1"] gives "DURUMU: Kullanımda → Kullanım Dışı". On
            // Ekleme with a null old value only the new value is written, and an empty new value
            // drops the field.
            if (ekleme && u.eski.bos)
                m = bicimle(b, y);
            else if (silme && u.yeni.bos)
                m = bicimle(b, e);
            else
                m = bicimle(b, e) + ok + bicimle(b, y);
            // For a rights change, the raw strings are followed by the granted and removed rights
            // in brackets, unless no right differs.
            if (b == Bicim::Yetki && !ekleme && !silme) {
                const QString fark = yetkiFarki(e, y);
                if (!fark.isEmpty())
                    m += QStringLiteral(" (%1)").arg(fark);
            }
            parcalar << baslik + QStringLiteral(": ") + m;
        } else if (b == Bicim::Sifre) {
            parcalar << baslik + QStringLiteral(": ") + sifreMetni(u.yeni.metin);
        } else if (b == Bicim::Sayi) {
            parcalar << baslik + QStringLiteral(": ") + u.yeni.metin + QStringLiteral(" Kayıt");
        } else {
            parcalar << baslik + QStringLiteral(": ") + u.yeni.metin;
        }
    };
    const std::vector<Alan> &tanimlar = alanlar(tablo);
    for (const Alan &a : tanimlar)
        if (const Uye *u = bul(QLatin1StringView(a.ad)))
            yaz(*u, a.baslik, a.bicim);
    // Fields this program does not know (a newer table's, say) under their own names.
    for (const Uye &u : o) {
        const bool bilinen = std::any_of(tanimlar.cbegin(), tanimlar.cend(),
                                         [&u](const Alan &a) { return u.ad == QLatin1StringView(a.ad); });
        if (!bilinen)
            yaz(u, u.ad.toUpper(), Bicim::Duz);
    }
    return parcalar;
}

GecmisListesi gecmisiOku(QSqlDatabase db, const GecmisSuzgeci &s, int sinir)
{
    // Columns are found by name once. Rows are converted until one beyond `sinir` arrives, which
    // sets dahaVar instead of being shown. An error met while fetching throws after the loop, so
    // no part-filled list is returned.
    const Sorgu sorgu = gecmisSorgusu(s, sinir);
    QSqlQuery q = Oturum::sorgu(db, sorgu.sql, sorgu.degerler);
    const QSqlRecord r = q.record();
    const int cId = r.indexOf(QStringLiteral("id")), cZaman = r.indexOf(QStringLiteral("zaman")),
              cKullanici = r.indexOf(QStringLiteral("kullanici")), cIstasyon = r.indexOf(QStringLiteral("istasyon")),
              cHesap = r.indexOf(QStringLiteral("hesap")), cEylem = r.indexOf(QStringLiteral("eylem")),
              cTablo = r.indexOf(QStringLiteral("tablo")), cDefter = r.indexOf(QStringLiteral("defter")),
              cKayitno = r.indexOf(QStringLiteral("kayitno")), cAd = r.indexOf(QStringLiteral("ad")),
              cAlanlar = r.indexOf(QStringLiteral("alanlar"));
    GecmisListesi l;
    // size() is -1 when the driver cannot tell the count; the reserve is skipped then.
    if (q.size() > 0)
        l.satirlar.reserve(size_t(std::min(q.size(), sinir)));
    while (q.next()) {
        // The check comes before reading, so the row past `sinir` is only counted, never
        // converted.
        if (int(l.satirlar.size()) >= sinir) {
            l.dahaVar = true;
            break;
        }
        GecmisSatiri g;
        g.id = q.value(cId).toString();
        const QVariant z = q.value(cZaman);
        const QDateTime zt = z.toDateTime();
        // A time the driver gives as a valid date-time is written as day.month.year
        // hour:minute:second; otherwise its text as it came.
        g.zaman = zt.isValid() ? zt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : z.toString();
        g.kullanici = q.value(cKullanici).toString();
        g.istasyon = q.value(cIstasyon).toString();
        g.hesap = q.value(cHesap).toString();
        g.eylem = q.value(cEylem).toString();
        const QString tablo = q.value(cTablo).toString();
        const int defter = q.value(cDefter).toInt();
        g.tur = gecmisKayitTuru(tablo, defter);
        const QVariant no = q.value(cKayitno);
        // The record's number when the row has one, else the name in `ad`.
        g.kayit = !no.isNull() ? no.toString() : q.value(cAd).toString();
        const QStringList d = degisiklikler(tablo, g.eylem, defter, q.value(cAlanlar).toByteArray());
        g.degisiklik = d.join(ayrac);
        g.degisiklikBoylari.reserve(d.size());
        for (const QString &p : d)
            g.degisiklikBoylari << int(p.size());
        l.satirlar.push_back(std::move(g));
    }
    if (q.lastError().isValid())
        throw VeritabaniHatasi::sqlHatasindan(q.lastError());
    return l;
}

void gecmisListesiniKur(ListeIzgara *l)
{
    // A null grid is ignored.
    if (!l)
        return;
    // id is defined as a field but given no column below.
    const QList<ListeAlani> alanlar = {
        {QStringLiteral("id"), 20},         {QStringLiteral("zaman"), 19},  {QStringLiteral("kullanici"), 100},
        {QStringLiteral("istasyon"), 255},  {QStringLiteral("hesap"), 400}, {QStringLiteral("eylem"), 30},
        {QStringLiteral("tur"), 40},        {QStringLiteral("kayit"), 100}, {QStringLiteral("degisiklik"), 2000},
    };
    // Band numbers: the position of each caption in `bantlar`.
    enum { Islem, Kayit, Degisiklik };
    const QStringList bantlar = {QStringLiteral("İşlem Bilgileri"), QStringLiteral("Kayıt"),
                                 QStringLiteral("Değişiklikler")};
    const QList<ListeSutunu> sutunlar = {
        {QStringLiteral("zaman"), QStringLiteral("TARİH / SAAT"), Islem, 130},
        {QStringLiteral("kullanici"), QStringLiteral("KULLANICI"), Islem, 120},
        {QStringLiteral("istasyon"), QStringLiteral("İŞ İSTASYONU"), Islem, 110},
        {QStringLiteral("hesap"), QStringLiteral("VERİTABANI HESABI"), Islem, 140},
        {QStringLiteral("eylem"), QStringLiteral("İŞLEM"), Islem, 110},
        {QStringLiteral("tur"), QStringLiteral("KAYIT TÜRÜ"), Kayit, 150},
        {QStringLiteral("kayit"), QStringLiteral("KAYIT"), Kayit, 90},
        {QStringLiteral("degisiklik"), QStringLiteral("DEĞİŞİKLİKLER (ESKİ → YENİ)"), Degisiklik, 700},
    };
    l->tanimla(alanlar, bantlar, sutunlar);
}

void gecmisListesiniDoldur(ListeIzgara &l, const std::vector<GecmisSatiri> &satirlar)
{
    // The grid is emptied first, so filling it again does not add to the old rows.
    gridtemizle(&l);
    ListeVeri &v = l.veri();
    v.goruntuyuKapat();
    // no[i] and d[i] pair by position, so the two arrays must keep the same field order.
    const std::array<int, 9> no{v.alanNo(QStringLiteral("id")),        v.alanNo(QStringLiteral("zaman")),
                                v.alanNo(QStringLiteral("kullanici")), v.alanNo(QStringLiteral("istasyon")),
                                v.alanNo(QStringLiteral("hesap")),     v.alanNo(QStringLiteral("eylem")),
                                v.alanNo(QStringLiteral("tur")),       v.alanNo(QStringLiteral("kayit")),
                                v.alanNo(QStringLiteral("degisiklik"))};
    for (const GecmisSatiri &s : satirlar) {
        v.ekle();
        const std::array<const QString *, 9> d{&s.id,  &s.zaman, &s.kullanici, &s.istasyon,  &s.hesap,
                                               &s.eylem, &s.tur, &s.kayit,     &s.degisiklik};
        for (size_t i = 0; i < no.size(); ++i)
            if (!d[i]->isEmpty())
                v.alanYaz(no[i], *d[i]);
        v.kaydet();
    }
    v.goruntuyuAc();
    v.ilk();
}

} // namespace kvz
