// The words of the text index: Turkish lower case and folding, tokens, numbers written
// with separators, stems, and which forms find each other.

#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizinmetni.h"

#include <QtTest>

using namespace kvz::dizin;

namespace {

// "normal/kok" for a term with a stem, "normal" without, "=normal" for a number as written.
QString yaz(const QVector<Terim> &l)
{
    QStringList s;
    for (const Terim &t : l)
        s << (t.sayi ? u'=' + t.normal : t.kok.isEmpty() ? t.normal : t.normal + u'/' + t.kok);
    return s.join(u' ');
}

} // namespace

class TstDizinMetni : public QObject {
    Q_OBJECT
private slots:
    void normalBicimi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("büyük İ") << QStringLiteral("İSTANBUL") << QStringLiteral("istanbul");
        QTest::newRow("küçük") << QStringLiteral("istanbul") << QStringLiteral("istanbul");
        QTest::newRow("okuyucunun I'sı") << QStringLiteral("Istanbul") << QStringLiteral("istanbul");
        QTest::newRow("noktasız ı") << QStringLiteral("ıstanbul") << QStringLiteral("istanbul");
        QTest::newRow("ayrık nokta") << QStringLiteral("I\u0307STANBUL") << QStringLiteral("istanbul");
        QTest::newRow("Türkçe harfler") << QStringLiteral("ÇĞIİÖŞÜ çğıiöşü") << QStringLiteral("cgiiosu cgiiosu");
        QTest::newRow("düzeltme işareti") << QStringLiteral("Âlim Îmân Ûmit") << QStringLiteral("alim iman umit");
        // Letters outside the Turkish alphabet are only lower-cased: é and ß stay.
        QTest::newRow("başka harfler kalır") << QStringLiteral("Émile ß") << QStringLiteral("émile ß");
    }
    void normalBicimi()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(normalBicim(metin), beklenen);
    }

    void turkceKucukHarf()
    {
        // Lower case keeps the Turkish letters: the stemmer works on them.
        QCOMPARE(turkceKucuk(u"ISPARTA İZMİR"), QStringLiteral("ısparta izmir"));
        QCOMPARE(turkceKucuk(u"ÇAĞRI"), QStringLiteral("çağrı"));
    }

    void terimlerTablosu_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("üç yazılış bir terim") << QStringLiteral("İSTANBUL istanbul Istanbul")
                                             << QStringLiteral("istanbul istanbul istanbul");
        // Punctuation splits words and is dropped; "Ek-1" leaves only "ek", since "1" is a single
        // character.
        QTest::newRow("noktalama ayırır") << QStringLiteral("Sayı: Konu; (Ek-1)") << QStringLiteral("sayi konu ek");
        // An apostrophe ends a word; the suffix after it becomes a term of its own.
        QTest::newRow("kesme işareti") << QStringLiteral("Ankara'ya") << QStringLiteral("ankara/ankar ya");
        QTest::newRow("iki harfli kök yok") << QStringLiteral("sayı konu") << QStringLiteral("sayi konu");
        // One-character terms, digits included, are dropped; two letters are kept.
        QTest::newRow("tek harf dışarıda") << QStringLiteral("a b 5 ve") << QStringLiteral("ve");
        QTest::newRow("kökler") << QStringLiteral("kitapları Müdürlüğüne personelinin")
                                << QStringLiteral("kitaplari/kitap mudurlugune/mudurluk personelinin/personel");
        // No stem is given when it equals the word.
        QTest::newRow("kök kendisiyse yok") << QStringLiteral("kitap çağrı") << QStringLiteral("kitap cagri");
        // A number with separators gives its whole form first, marked "=", then each digit run.
        QTest::newRow("dosya numarası") << QStringLiteral("12345678-010.06.02-4567")
                                        << QStringLiteral("=12345678-010.06.02-4567 12345678 010 06 02 4567");
        QTest::newRow("tarih, nokta ve ayraç") << QStringLiteral("(03.11.2026).")
                                               << QStringLiteral("=03.11.2026 03 11 2026");
        // In "1.250,00" the run "1" is dropped as a single character, leaving the whole form, 250
        // and 00; '/' and ',' separate runs too.
        QTest::newRow("bölü ve virgül") << QStringLiteral("2026/15 1.250,00")
                                        << QStringLiteral("=2026/15 2026 15 =1.250,00 250 00");
        // Both runs of "3.5" are single characters, so only the whole form stays.
        QTest::newRow("ondalık") << QStringLiteral("3.5") << QStringLiteral("=3.5");
        // A letter joined to digits, as in "A12", stays one term, and a number with no separator
        // gets no whole form.
        QTest::newRow("harfli numara bütün değil") << QStringLiteral("E-12345 A12") << QStringLiteral("12345 a12");
        // A prefix of letters alone before a hyphen is dropped and the rest kept whole; the suffix
        // after the apostrophe stays a term.
        QTest::newRow("harf ön ekli dosya numarası") << QStringLiteral("E-12345678-010.06.02-4567'ye")
                                                     << QStringLiteral("=12345678-010.06.02-4567 12345678 010 06 02 4567 ye");
        // A prefix with a digit, a leading hyphen, or letters after the digits give no whole form:
        // only the runs, with "e1" and "2026x" kept as written.
        QTest::newRow("ön ek yalnız harf") << QStringLiteral("E1-03.11.2026 -03.11.2026x")
                                           << QStringLiteral("e1 03 11 2026 03 11 2026x");
        QTest::newRow("ayraçsız sayı bir kez") << QStringLiteral("2026") << QStringLiteral("2026");
        // Separators at the ends are stripped, leaving no whole form.
        QTest::newRow("uçta ayraç") << QStringLiteral("-12- 12.") << QStringLiteral("12 12");
        QTest::newRow("kesmeyle ekli tarih") << QStringLiteral("14.03.2025'te")
                                             << QStringLiteral("=14.03.2025 14 03 2025 te");
        // The typographic apostrophe ’ counts as one; the one-letter suffix "e" is dropped.
        QTest::newRow("kesmeyle ekli numara") << QStringLiteral("(2026/15’e)")
                                              << QStringLiteral("=2026/15 2026 15");
        // Digits after an apostrophe stop the whole form: only runs remain.
        QTest::newRow("kesmeden sonra rakam bütün değil") << QStringLiteral("14.03'2025")
                                                         << QStringLiteral("14 03 2025");
        // A 65-character word is dropped, a 64-character one kept.
        QTest::newRow("çok uzun") << QString(65, u'a') + QStringLiteral(" ") + QString(64, u'b') << QString(64, u'b');
        // Separators alone give no terms.
        QTest::newRow("boş") << QStringLiteral(" \t\n.,;") << QString();
    }
    void terimlerTablosu()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(yaz(terimler(metin)), beklenen);
    }

    // A search for a number with a suffix asks for its runs only: pages indexed before such
    // numbers were kept whole hold those, and so does every later page with the number.
    void aramadaEkliSayi_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("beklenen");
        // With a suffix the search gives its runs and the suffix but no whole form; without one it
        // keeps the whole form.
        QTest::newRow("ekli tarih") << QStringLiteral("14.03.2025'te") << QStringLiteral("14 03 2025 te");
        QTest::newRow("eksiz tarih") << QStringLiteral("14.03.2025") << QStringLiteral("=14.03.2025 14 03 2025");
        // The prefixed number likewise gives its runs only.
        QTest::newRow("ön ekli numara") << QStringLiteral("E-12345678-010.06.02-4567")
                                        << QStringLiteral("12345678 010 06 02 4567");
    }
    void aramadaEkliSayi()
    {
        QFETCH(QString, aranan);
        QFETCH(QString, beklenen);
        QCOMPARE(yaz(aramaIfadesi(aranan).terimler), beklenen);
    }

    void eslesme_data()
    {
        QTest::addColumn<QString>("sayfada");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<bool>("bulunur");
        QTest::newRow("aynı biçim") << QStringLiteral("İSTANBUL") << QStringLiteral("istanbul") << true;
        QTest::newRow("ekli sayfada, kök aranır") << QStringLiteral("kitapları") << QStringLiteral("kitap") << true;
        // Matching goes through stems on either side: the suffixed "kitabı" must find a page's
        // "kitap".
        QTest::newRow("kök sayfada, ekli aranır") << QStringLiteral("kitap") << QStringLiteral("kitabı") << true;
        QTest::newRow("iki ekli biçim") << QStringLiteral("personelinin") << QStringLiteral("personeli") << true;
        QTest::newRow("başka kelime") << QStringLiteral("kitap") << QStringLiteral("kitle") << false;
        QTest::newRow("sayı yazıldığı gibi") << QStringLiteral("03.11.2026,") << QStringLiteral("03.11.2026") << true;
        // Numbers match only as written: the search's first term is the whole "03.11.2026", which
        // "3.11.2026" does not equal.
        QTest::newRow("başka yazılmış sayı") << QStringLiteral("3.11.2026") << QStringLiteral("03.11.2026") << false;
        QTest::newRow("ekli tarih") << QStringLiteral("14.03.2025'te") << QStringLiteral("14.03.2025") << true;
        // The page keeps the prefixed number whole, so the search without the prefix finds it.
        QTest::newRow("ön eksiz aranan numara") << QStringLiteral("E-12345678-010.06.02-4567")
                                                << QStringLiteral("12345678-010.06.02-4567") << true;
    }
    void eslesme()
    {
        QFETCH(QString, sayfada);
        QFETCH(QString, aranan);
        QFETCH(bool, bulunur);
        // Each of the page's terms is tried against the search's first term only, through eslesir.
        const QVector<Terim> s = terimler(sayfada), a = terimler(aranan);
        QVERIFY(!s.isEmpty() && !a.isEmpty());
        // The first term of the search (a number's whole form comes first).
        bool var = false;
        for (const Terim &t : s)
            var = var || eslesir(t, a.first());
        QCOMPARE(var, bulunur);
    }

    void kokleyiciHerIplikteAyri()
    {
        // Snowball's stemmer keeps state: each thread has its own, and the results agree.
        const QStringList kelimeler{QStringLiteral("kitapları"), QStringLiteral("müdürlüğüne"),
                                    QStringLiteral("personelinin"), QStringLiteral("başkanlığına")};
        // Expected stems are found on this thread before the others start.
        QStringList beklenen;
        for (const QString &k : kelimeler)
            beklenen << turkceKok(k);
        std::atomic<int> hata{0};
        QList<QThread *> iplikler;
        // Four threads call turkceKok 2000 times each over the four words, counting every mismatch
        // in an atomic.
        for (int i = 0; i < 4; ++i)
            iplikler << QThread::create([&] {
                for (int n = 0; n < 2000; ++n)
                    if (turkceKok(kelimeler[n % 4]) != beklenen[n % 4])
                        ++hata;
            });
        for (QThread *t : iplikler)
            t->start();
        for (QThread *t : iplikler) {
            t->wait();
            delete t;
        }
        QCOMPARE(hata.load(), 0);
        // Also pins the stems themselves, with their Turkish letters kept.
        QCOMPARE(beklenen, QStringList({QStringLiteral("kitap"), QStringLiteral("müdürlük"), QStringLiteral("personel"),
                                         QStringLiteral("başkanlık")}));
    }
};

QTEST_GUILESS_MAIN(TstDizinMetni)
#include "tst_dizinmetni.moc"
