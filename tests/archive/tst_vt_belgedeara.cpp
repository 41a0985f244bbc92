// Finding words in the archive window against the real server, with documents whose index
// is written with known words and boxes: a window opened for an "Arşiv Metni" search opens
// the record's best document (not a better one of another record) at its first page holding
// every word, the words marked; documents opened after show their matches too, a document
// not indexed none. Ctrl+F in the window: next and previous with Enter, Shift+Enter, F3 and
// the buttons, going round the ends, "Bulunamadı", a character the tables cannot hold, a
// document that cannot be searched, and Esc closing the bar before the window.

#include "archive/arsivblob.h"
#include "archive/arsivtablosu.h"
#include "archive/belgedeara.h"
#include "archive/dizin/dizinarama.h"
#include "archive/dizin/dizintablosu.h"
#include "archive/picview.h"
#include "archive/taramapenceresi.h"
#include "arsivdeneme.h"
#include "register/liste/listeizgara.h"
#include "session/oturum.h"
#include "support/testortami.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kvz;
using namespace kvz::dizin;

namespace {

const ArsivSahibi sahip{QStringLiteral("5"), 1, 1};
const ArsivSahibi baska{QStringLiteral("6"), 1, 1};

// A document of `n` white pages of 400 × 560 stored for `s`; gives its key.
qlonglong belgeYap(const ArsivSahibi &s, int n)
{
    QTemporaryDir t;
    for (int i = 1; i <= n; ++i) {
        QImage r(400, 560, QImage::Format_RGB32);
        r.fill(Qt::white);
        r.save(t.filePath(QStringLiteral("%1.pc").arg(i)), "JPEG");
    }
    return arsivtablosu::ekle(s, QStringLiteral("%1 sayfa").arg(n), QStringLiteral("2026.3.11"),
                              arsivBlobuYap(t.path(), arsivAnahtarMetni()));
}

// The box of word `k` of a page's line: lines of 40 pixels, words side by side.
QRect kutu(int satir, int k)
{
    return QRect(30 + k * 110, 40 + satir * 40, 100, 28);
}

// The index of a document, each page its line of words (stored under `anahtar`).
void dizinle(qlonglong belge, const QVector<QStringList> &sayfalar, const QString &anahtar = arsivAnahtarMetni())
{
    QVector<SayfaMetni> l;
    for (const QStringList &kelimeler : sayfalar) {
        SayfaMetni m;
        m.boyut = QSize(400, 560);
        for (int k = 0; k < kelimeler.size(); ++k)
            m.kelimeler << OkunanKelime{kelimeler[k], kutu(k / 3, k % 3), 90};
        l << m;
    }
    // Anew over an earlier mark of the document, too.
    const QString simdi = tablo::sunucuZamani(Oturum::arsiv());
    QCOMPARE(tablo::belgeyiYaz(Oturum::arsiv(), belge, l, DizinAnahtari(anahtar), simdi), tablo::YazmaSonucu::Yazildi);
}

// The matches of the search of the window, by page: how many boxes each page has marked.
QMap<int, int> isaretler(TaramaPenceresi &w)
{
    QMap<int, int> m;
    const auto &v = w.picview1()->vurgular();
    for (auto i = v.cbegin(); i != v.cend(); ++i)
        m[i.key()] = int(i.value().size());
    return m;
}

QString durum(TaramaPenceresi &w)
{
    return w.belgedeAra()->durumMetni();
}

// The current mark stands in the view.
bool gorunuyor(TaramaPenceresi &w)
{
    picview *v = w.picview1();
    return v->gecerliVurguSayfasi() > 0
           && v->gorunurAlan().contains(v->vurguPikselKutusu(v->gecerliVurguSayfasi(), v->gecerliVurguKutusu()));
}

bool bekle(TaramaPenceresi &w)
{
    return QTest::qWaitFor([&w] { return !w.mesgul(); }, 60000);
}

// Opens document `id` from the list.
bool ac(TaramaPenceresi &w, qlonglong id)
{
    return w.l1()->veri().anahtaraGit(QString::number(id)) && deneme::belgeAc(w);
}

QString isaretliBelge(TaramaPenceresi &w)
{
    const QModelIndexList l = w.l1()->selectionModel()->selectedRows();
    return l.size() == 1 ? w.l1()->veri().hucre(l[0].row(), w.l1()->veri().alanNo(QStringLiteral("id"))) : QString();
}

// Presses a key in the find bar's text box, and waits for a search it starts.
bool tus(TaramaPenceresi &w, int tus, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(w.belgedeAra()->aranan(), Qt::Key(tus), m);
    return bekle(w);
}

} // namespace

class TstVtBelgedeAra : public test::KlasorluVtTesti {
    Q_OBJECT

    qlonglong m_a = 0, m_b = 0, m_c = 0, m_d = 0;

    void hazirla() override
    {
        QIcon::setThemeName(QStringLiteral("Tango")); // as the program sets it
        // A: both words on page 3 only. B: both on pages 2 and 4, the best of the record.
        // C: both on every page, of another record. D: not indexed.
        m_a = belgeYap(sahip, 3);
        dizinle(m_a, {{"Vergi", "dairesi"}, {"Ankara"}, {"vergi", "levhası"}});
        m_b = belgeYap(sahip, 4);
        dizinle(m_b, {{"Konu:", "Vergi"}, {"Ankara", "vergi", "levhası", "ekte"}, {"levhası"}, {"VERGİLERİN", "levhası", "aslı"}});
        m_c = belgeYap(baska, 3);
        dizinle(m_c, {{"vergi", "levhası"}, {"vergi", "levhası"}, {"vergi", "levhası"}});
        m_d = belgeYap(sahip, 2);
    }

    // A document of two pages of more than `kelime` words each, "Vergi" on the second
    // only, opened in `w` with "sayı5" (on both pages) searched.
    void buyukBelgedeAra(TaramaPenceresi &w, int kelime)
    {
        QStringList kelimeler;
        for (int i = 0; kelimeler.size() <= kelime; ++i)
            kelimeler << QStringLiteral("dilekçe") << QStringLiteral("tarih") << QStringLiteral("sayı%1").arg(i);
        QStringList ikinci = kelimeler;
        ikinci[7] = QStringLiteral("Vergi");
        dizinle(m_d, {kelimeler, ikinci});
        w.show();
        QVERIFY(ac(w, m_d));
        w.belgedeAraAc();
        w.belgedeAra()->aranan()->setText(QStringLiteral("sayı5"));
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(durum(w), QStringLiteral("1 / 2"));
    }

private slots:

    // Opened for "vergi levhası": the record's best document at its first page holding
    // both words, with the list on its row and the bar holding the search.
    void arsivMetniIleAcilir()
    {
        test::KayitliEtkilesim e;
        TaramaPenceresi w(sahip);
        w.arsivMetniAyarla(QStringLiteral("vergi levhası"));
        w.show();
        QVERIFY(QTest::qWaitFor([&w] { return w.picview1()->sayfaSayisi() > 0 && !w.mesgul(); }, 60000));
        QCOMPARE(e.sorular.size(), 0);
        QCOMPARE(isaretliBelge(w), QString::number(m_b));
        QCOMPARE(w.picview1()->sayfaSayisi(), 4);
        QVERIFY(!w.belgedeAra()->isHidden());
        QCOMPARE(w.belgedeAra()->aranan()->text(), QStringLiteral("vergi levhası"));
        // Every matching word of the document marked on its page, the current one on page 2.
        QCOMPARE(isaretler(w), (QMap<int, int>{{1, 1}, {2, 2}, {3, 1}, {4, 2}}));
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 2);
        QCOMPARE(w.picview1()->gecerliVurguKutusu(), kutu(0, 1));
        QVERIFY(gorunuyor(w));
        QCOMPARE(durum(w), QStringLiteral("2 / 6"));
        // Page 2's marks stand on page 2: where its words are painted.
        QCOMPARE(w.picview1()->vurgular().value(2), (QVector<QRect>{kutu(0, 1), kutu(0, 2)}));

        // Another document opened from the list shows its matches too, at its first page
        // holding both words.
        QVERIFY(ac(w, m_a));
        QCOMPARE(w.picview1()->sayfaSayisi(), 3);
        QCOMPARE(isaretler(w), (QMap<int, int>{{1, 1}, {3, 2}}));
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 3);
        QCOMPARE(durum(w), QStringLiteral("2 / 3"));
        // "Ortala" fits the pages again: the marks stay.
        w.ortala();
        QCOMPARE(isaretler(w), (QMap<int, int>{{1, 1}, {3, 2}}));
        // A document not indexed opens without marks, and the bar says why.
        QVERIFY(ac(w, m_d));
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        QVERIFY(isaretler(w).isEmpty());
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 0);
        QCOMPARE(durum(w), belgeDizinlenmediMetni);
        QCOMPARE(e.sorular.size(), 0);
        // Once the bar is closed, documents open without a search.
        QTest::keyClick(w.belgedeAra()->aranan(), Qt::Key_Escape);
        QVERIFY(w.belgedeAra()->isHidden());
        QVERIFY(w.isVisible());
        QVERIFY(ac(w, m_b));
        QVERIFY(isaretler(w).isEmpty());
    }

    // Words of no document of the record: the window opens nothing and says so.
    void arsivMetniKayittaYok()
    {
        test::KayitliEtkilesim e;
        TaramaPenceresi w(baska);
        w.arsivMetniAyarla(QStringLiteral("Ankara"));
        w.show();
        QVERIFY(QTest::qWaitFor([&w] { return !durum(w).isEmpty() && !w.mesgul(); }, 60000));
        QCOMPARE(durum(w), QStringLiteral("Kaydın Belgelerinde Bulunamadı"));
        QCOMPARE(w.picview1()->sayfaSayisi(), 0);
        QCOMPARE(e.sorular.size(), 0);
    }

    // Ctrl+F, then from match to match with every key and button, round the ends.
    void ctrlF()
    {
        test::KayitliEtkilesim e;
        TaramaPenceresi w(sahip);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(ac(w, m_b));
        QVERIFY(w.belgedeAra()->isHidden());
        QTest::keyClick(w.l1(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!w.belgedeAra()->isHidden());
        QCOMPARE(QApplication::focusWidget(), w.belgedeAra()->aranan());
        QTest::keyClicks(w.belgedeAra()->aranan(), QStringLiteral("vergi"));
        QVERIFY(tus(w, Qt::Key_Return));
        // "Vergi", "vergi", "VERGİ" on pages 1, 2 and 4, from the page in view.
        QCOMPARE(isaretler(w), (QMap<int, int>{{1, 1}, {2, 1}, {4, 1}}));
        QCOMPARE(durum(w), QStringLiteral("1 / 3"));
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 1);
        const struct {
            int tus;
            Qt::KeyboardModifiers degistirici;
            const char *durum;
            int sayfa;
        } adimlar[] = {
            {Qt::Key_Return, Qt::NoModifier, "2 / 3", 2},
            {Qt::Key_Enter, Qt::KeypadModifier, "3 / 3", 4},
            {Qt::Key_Return, Qt::NoModifier, "1 / 3  (Başa Dönüldü)", 1},
            {Qt::Key_Return, Qt::ShiftModifier, "3 / 3  (Sona Dönüldü)", 4},
            {Qt::Key_Return, Qt::ShiftModifier, "2 / 3", 2},
        };
        for (const auto &a : adimlar) {
            QVERIFY(tus(w, a.tus, a.degistirici));
            QCOMPARE(durum(w), QString::fromUtf8(a.durum));
            QCOMPARE(w.picview1()->gecerliVurguSayfasi(), a.sayfa);
            QVERIFY(gorunuyor(w));
        }
        // F3 and Shift+F3 wherever the focus is; the buttons.
        QTest::keyClick(w.l1(), Qt::Key_F3);
        QCOMPARE(durum(w), QStringLiteral("3 / 3"));
        QTest::keyClick(w.l1(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(durum(w), QStringLiteral("2 / 3"));
        w.belgedeAra()->oncekiDugmesi()->click();
        QCOMPARE(durum(w), QStringLiteral("1 / 3"));
        w.belgedeAra()->sonrakiDugmesi()->click();
        QCOMPARE(durum(w), QStringLiteral("2 / 3"));
        QVERIFY(!w.belgedeAra()->oncekiDugmesi()->toolTip().isEmpty());
        QVERIFY(!w.belgedeAra()->sonrakiDugmesi()->icon().isNull());

        // A new text: its own matches; none at all.
        w.belgedeAra()->aranan()->setText(QStringLiteral("levhası"));
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(isaretler(w), (QMap<int, int>{{2, 1}, {3, 1}, {4, 1}}));
        w.belgedeAra()->aranan()->setText(QStringLiteral("kayısı"));
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(durum(w), bulunamadiMetni);
        QVERIFY(isaretler(w).isEmpty());
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 0);
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(durum(w), bulunamadiMetni);
        QCOMPARE(e.sorular.size(), 0);

        // Esc closes the bar, not the window; the next Esc closes the window.
        w.belgedeAra()->aranan()->setText(QStringLiteral("vergi"));
        QVERIFY(tus(w, Qt::Key_Return));
        QVERIFY(!isaretler(w).isEmpty());
        QTest::keyClick(w.belgedeAra()->aranan(), Qt::Key_Escape);
        QVERIFY(w.belgedeAra()->isHidden());
        QVERIFY(isaretler(w).isEmpty());
        QVERIFY(w.isVisible());
        // Ctrl+F again: the marks of the search come back.
        QTest::keyClick(w.l1(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(isaretler(w), (QMap<int, int>{{1, 1}, {2, 1}, {4, 1}}));
        // Esc with the focus elsewhere in the window closes the bar first, too.
        w.l1()->setFocus();
        QTest::keyClick(w.l1(), Qt::Key_Escape);
        QVERIFY(w.belgedeAra()->isHidden());
        QVERIFY(w.isVisible());
        QTest::keyClick(w.l1(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // A document of many words is searched away from the window's thread, the window
    // locked meanwhile, and finds the same.
    void buyukBelgeArkaPlanda()
    {
        test::KayitliEtkilesim e;
        TaramaPenceresi w(sahip);
        buyukBelgedeAra(w, yerindeAramaSiniri / 2);
        if (QTest::currentTestFailed())
            return;
        // The text is held now: the next search needs no reading, but runs as a job.
        w.belgedeAra()->aranan()->setText(QStringLiteral("vergi"));
        QTest::keyClick(w.belgedeAra()->aranan(), Qt::Key_Return);
        QVERIFY(w.mesgul());
        QVERIFY(!w.belgedeAra()->aranan()->isEnabled());
        QVERIFY(bekle(w));
        QCOMPARE(durum(w), QStringLiteral("1 / 1"));
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 2);
        QCOMPARE(w.picview1()->gecerliVurguKutusu(), kutu(2, 1));
        QVERIFY(w.belgedeAra()->aranan()->isEnabled());
        QCOMPARE(e.sorular.size(), 0);
    }

    // A search of a document of many words cancelled while it runs: the matches of the
    // text searched before are not shown, nor stepped through, as those of the new text;
    // the next Enter searches the new text.
    void iptalEdilenArama()
    {
        test::KayitliEtkilesim e;
        TaramaPenceresi w(sahip);
        buyukBelgedeAra(w, 8 * yerindeAramaSiniri);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(isaretler(w), (QMap<int, int>{{1, 1}, {2, 1}}));

        w.belgedeAra()->aranan()->setText(QStringLiteral("vergi"));
        QTest::keyClick(w.belgedeAra()->aranan(), Qt::Key_Return);
        QVERIFY(w.mesgul());
        QSignalSpy iptal(w.arkaPlanIsi(), &ArsivIsi::iptalEdildi);
        w.arkaPlanIsi()->iptal();
        QVERIFY(bekle(w));
        QCOMPARE(iptal.size(), 1);
        QVERIFY(isaretler(w).isEmpty());
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 0);
        QCOMPARE(durum(w), QString());
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(durum(w), QStringLiteral("1 / 1"));
        QCOMPARE(w.picview1()->gecerliVurguSayfasi(), 2);
        QCOMPARE(w.picview1()->gecerliVurguKutusu(), kutu(2, 1));
        QCOMPARE(e.sorular.size(), 0);
    }

    // A character the tables cannot hold is named as the entry windows name it, and
    // nothing is searched: in the bar, and as the search the window was opened for.
    void karakterReddi()
    {
        test::KayitliEtkilesim e;
        const QString metin = QStringLiteral("vergi \U0001F600");
        const QString mesaj = karakterHatasi({{arsivMetniBasligi, metin}});
        QVERIFY(mesaj.contains(QStringLiteral("\U0001F600")));
        {
            TaramaPenceresi w(sahip);
            w.arsivMetniAyarla(metin);
            w.show();
            QTRY_COMPARE(e.sorular.size(), 1);
            QVERIFY(bekle(w));
            QCOMPARE(e.sorular[0].tur, test::Soru::Sistem);
            QCOMPARE(e.sorular[0].metin, mesaj);
            QCOMPARE(e.sorular[0].simge, Simge::Hata);
            QCOMPARE(w.picview1()->sayfaSayisi(), 0);
        }
        e.temizle();
        TaramaPenceresi w(sahip);
        w.show();
        QVERIFY(ac(w, m_b));
        w.belgedeAraAc();
        w.belgedeAra()->aranan()->setText(metin);
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].metin, mesaj);
        QVERIFY(isaretler(w).isEmpty());
        QCOMPARE(durum(w), QString());
        // The text mended, the search runs.
        w.belgedeAra()->aranan()->setText(QStringLiteral("vergi"));
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(durum(w), QStringLiteral("1 / 3"));
    }

    // Documents that cannot be searched say why, in the bar; the pages still show.
    void aranamayanBelge_data()
    {
        QTest::addColumn<int>("hal");
        QTest::addColumn<QString>("metin");
        QTest::newRow("dizinlenmedi") << 0 << belgeDizinlenmediMetni;
        QTest::newRow("açılamadı") << 1 << belgeDizinlenemediMetni;
        QTest::newRow("başka anahtarla") << 2 << dizinCozulemediMetni;
    }
    void aranamayanBelge()
    {
        QFETCH(int, hal);
        QFETCH(QString, metin);
        test::KayitliEtkilesim e;
        if (hal == 1)
            QCOMPARE(tablo::acilamadiYaz(Oturum::arsiv(), m_d), tablo::YazmaSonucu::Yazildi);
        else if (hal == 2)
            dizinle(m_d, {{"vergi"}, {"vergi"}}, QStringLiteral("baska bir anahtar"));
        TaramaPenceresi w(sahip);
        w.show();
        QVERIFY(ac(w, m_d));
        w.belgedeAraAc();
        w.belgedeAra()->aranan()->setText(QStringLiteral("vergi"));
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(durum(w), metin);
        QVERIFY(isaretler(w).isEmpty());
        QCOMPARE(w.picview1()->sayfaSayisi(), 2);
        QCOMPARE(e.sorular.size(), 0);
        // Indexed meanwhile: the next search finds it.
        dizinle(m_d, {{"Vergi"}, {"dairesi"}});
        QVERIFY(tus(w, Qt::Key_Return));
        QCOMPARE(durum(w), QStringLiteral("1 / 1"));
    }
};

QTEST_MAIN(TstVtBelgedeAra)
#include "tst_vt_belgedeara.moc"
