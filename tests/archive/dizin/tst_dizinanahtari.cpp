// The secrets of the text index: word hashes under a key derived from the archive key
// text, and page texts encrypted and authenticated for their document and page.

#include "archive/arsivhatasi.h"
#include "archive/dizin/dizinanahtari.h"
#include "archive/dizin/dizintablosu.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>
#include <QtTest>

using namespace kvz;
using namespace kvz::dizin;

namespace {

// A page whose words reach edge values: a box with negative x and zero width, confidence 0, and an
// empty word with an empty box and confidence 100. Packing must carry each field unchanged.
SayfaMetni ornekSayfa()
{
    SayfaMetni m;
    m.boyut = QSize(1654, 2339);
    m.kelimeler << OkunanKelime{QStringLiteral("Sayı:"), QRect(120, 300, 80, 30), 91.5f}
                << OkunanKelime{QStringLiteral("12345678-010.06.02-4567"), QRect(210, 300, 400, 30), 88.25f}
                << OkunanKelime{QStringLiteral("Müdürlüğüne"), QRect(-3, 0, 0, 5), 0.f}
                << OkunanKelime{QString(), QRect(), 100.f};
    return m;
}

// Compares the unreadable flag, the page size and every word's text, box and confidence in order;
// a failing QCOMPARE returns from this helper only, and the calling test is still marked failed.
void ayniSayfa(const SayfaMetni &a, const SayfaMetni &b)
{
    QCOMPARE(a.okunamaz, b.okunamaz);
    QCOMPARE(a.boyut, b.boyut);
    QCOMPARE(a.kelimeler.size(), b.kelimeler.size());
    for (int i = 0; i < a.kelimeler.size(); ++i) {
        QCOMPARE(a.kelimeler[i].metin, b.kelimeler[i].metin);
        QCOMPARE(a.kelimeler[i].kutu, b.kelimeler[i].kutu);
        QCOMPARE(a.kelimeler[i].guven, b.kelimeler[i].guven);
    }
}

} // namespace

class TstDizinAnahtari : public QObject {
    Q_OBJECT
private slots:
    // The hash depends on both the term and the key text, and is the same on each call.
    void ozetAnahtaraBagli()
    {
        const DizinAnahtari a(QStringLiteral("kodarsivbx9048152790481527")), b(QStringLiteral("ofisin kendi anahtari"));
        QCOMPARE(a.ozet(QStringLiteral("istanbul")), a.ozet(QStringLiteral("istanbul")));
        QVERIFY(a.ozet(QStringLiteral("istanbul")) != a.ozet(QStringLiteral("ankara")));
        QVERIFY(a.ozet(QStringLiteral("istanbul")) != b.ozet(QStringLiteral("istanbul")));
        // Key texts alike in their first 16 bytes (which open the same documents) still
        // give indexes of their own: the whole text is the key.
        QVERIFY(DizinAnahtari(QStringLiteral("kodarsivbx904815AAAA")).ozet(QStringLiteral("x"))
                != DizinAnahtari(QStringLiteral("kodarsivbx904815BBBB")).ozet(QStringLiteral("x")));
    }

    void ozetBicimiSabit()
    {
        // The stored hashes stay readable only while this rule stays: HMAC-SHA-256 of the
        // term under HMAC-SHA-256 of a fixed label under the key text, first 8 bytes.
        const QString metin = QStringLiteral("anahtar metni");
        // QMessageAuthenticationCode::hash takes the message first and the key second: here the
        // label is the message and the key text the key.
        const QByteArray k = QMessageAuthenticationCode::hash("KALVERA arsiv metni: kelime ozeti", metin.toUtf8(),
                                                              QCryptographicHash::Sha256);
        const QByteArray h = QMessageAuthenticationCode::hash(QStringLiteral("müdürlük").toUtf8(), k,
                                                              QCryptographicHash::Sha256);
        // The first 8 bytes of the term's HMAC, read as a big-endian signed 64-bit number, must
        // equal what ozet gives.
        QCOMPARE(DizinAnahtari(metin).ozet(QStringLiteral("müdürlük")), qFromBigEndian<qint64>(h.constData()));
    }

    void sayfaMetniGidipGelir()
    {
        const DizinAnahtari a(QStringLiteral("anahtar"));
        SayfaMetni m = ornekSayfa();
        // Decrypting needs the same document and page numbers, here 7 and 3, that encryption was
        // given; a page marked unreadable with no words comes back the same way.
        ayniSayfa(a.coz(a.sifrele(m, 7, 3), 7, 3), m);
        SayfaMetni okunamaz;
        okunamaz.okunamaz = true;
        ayniSayfa(a.coz(a.sifrele(okunamaz, 7, 4), 7, 4), okunamaz);
        // A new nonce each time: the same page never gives the same bytes.
        QVERIFY(a.sifrele(m, 7, 3) != a.sifrele(m, 7, 3));
    }

    void sifreliMetinAcikDegil()
    {
        const QByteArray s = DizinAnahtari(QStringLiteral("anahtar")).sifrele(ornekSayfa(), 1, 1);
        // Neither the ASCII start of the first word, nor the number, nor the UTF-8 bytes of the
        // Turkish letters may show in the encrypted bytes.
        QVERIFY(!s.contains("Say"));
        QVERIFY(!s.contains("12345678"));
        QVERIFY(!s.contains(QStringLiteral("Müdür").toUtf8()));
        QVERIFY(sayfaMetniPaketle(ornekSayfa()).contains("12345678")); // what the cipher hides
    }

    void yanlisYerdeAcilmaz_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<qlonglong>("belge");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<int>("bozulanBayt");
        // Each row names the key text, document and page handed to coz, and a byte to flip in the
        // packet made with "anahtar", 7 and 3; -1 flips none, so the wrong key or place alone must
        // be refused.
        QTest::newRow("başka anahtar") << QStringLiteral("baska") << 7LL << 3 << -1;
        QTest::newRow("başka belge") << QStringLiteral("anahtar") << 8LL << 3 << -1;
        QTest::newRow("başka sayfa") << QStringLiteral("anahtar") << 7LL << 4 << -1;
        QTest::newRow("sürüm baytı") << QStringLiteral("anahtar") << 7LL << 3 << 0;
        QTest::newRow("nonce") << QStringLiteral("anahtar") << 7LL << 3 << 5;
        QTest::newRow("gövde") << QStringLiteral("anahtar") << 7LL << 3 << 40;
        QTest::newRow("etiket") << QStringLiteral("anahtar") << 7LL << 3 << 10000;
    }
    void yanlisYerdeAcilmaz()
    {
        QFETCH(QString, anahtar);
        QFETCH(qlonglong, belge);
        QFETCH(int, sayfa);
        QFETCH(int, bozulanBayt);
        QByteArray s = DizinAnahtari(QStringLiteral("anahtar")).sifrele(ornekSayfa(), 7, 3);
        if (bozulanBayt >= 0) {
            // 10000 is past the end of this packet, so the flip falls on its last byte; 0, 5 and
            // 40 flip those positions.
            const int i = std::min<int>(bozulanBayt, int(s.size()) - 1);
            s[i] = char(s[i] ^ 0x01);
        }
        // Every row must throw ArsivHatasi rather than give back a page.
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, DizinAnahtari(anahtar).coz(s, belge, sayfa));
    }

    void kisaVeBozukPaket()
    {
        // Every cut of the packed form is refused, none read past its end.
        const QByteArray p = sayfaMetniPaketle(ornekSayfa());
        // n runs from 0 to size minus 1: the empty array and each shorter prefix, never the whole
        // packet.
        for (int n = 0; n < p.size(); ++n)
            QVERIFY_THROWS_EXCEPTION(ArsivHatasi, sayfaMetniAc(p.left(n)));
        // One extra byte after a whole packet is refused as well.
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, sayfaMetniAc(p + 'x'));
        // A word count far beyond the bytes takes no memory for it.
        QByteArray b = p.left(10);
        b.append("\x7f\xff\xff\xff", 4);
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, sayfaMetniAc(b));
        // Twenty 0x01 bytes that no encryption made are refused by coz with ArsivHatasi.
        QVERIFY_THROWS_EXCEPTION(ArsivHatasi, DizinAnahtari(QStringLiteral("a")).coz(QByteArray(20, '\1'), 1, 1));
    }

    void sayfaOzetleriTekVeTurlu()
    {
        const DizinAnahtari a(QStringLiteral("anahtar"));
        SayfaMetni m;
        // Three forms of one word (plain, suffixed, and suffixed in capitals with dotted İ), a
        // two-letter word and a date; both suffixed forms fold to the same "kitaplari".
        for (const char *k : {"kitap", "Kitapları", "KİTAPLARI", "ve", "03.11.2026"})
            m.kelimeler << OkunanKelime{QString::fromUtf8(k), QRect(), 90};
        const QVector<KelimeOzeti> o = sayfaOzetleri(m, a);
        // "kitap" comes as a word and as the stem of both suffixed forms and expects tur 3, every
        // other term 1; the date gives its whole form and its runs 03, 11 and 2026.
        QMap<qint64, int> beklenen{{a.ozet(QStringLiteral("kitap")), 3},
                                   {a.ozet(QStringLiteral("kitaplari")), 1},
                                   {a.ozet(QStringLiteral("ve")), 1},
                                   {a.ozet(QStringLiteral("03.11.2026")), 1},
                                   {a.ozet(QStringLiteral("03")), 1},
                                   {a.ozet(QStringLiteral("11")), 1},
                                   {a.ozet(QStringLiteral("2026")), 1}};
        QCOMPARE(o.size(), beklenen.size());
        for (int i = 0; i < o.size(); ++i) {
            QCOMPARE(int(o[i].tur), beklenen.value(o[i].ozet));
            // Strictly rising hashes mean sorted order and no hash twice.
            if (i)
                QVERIFY(o[i - 1].ozet < o[i].ozet);
        }
    }
};

QTEST_GUILESS_MAIN(TstDizinAnahtari)
#include "tst_dizinanahtari.moc"
