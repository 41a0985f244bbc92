// The main window against the real database: the list searches, the openers with their
// rights, row and exit checks, the pop-ups and the column layouts.

#include "register/anapencere.h"
#include "register/liste/listeizgara.h"
#include "support/testortami.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace kvz;

namespace {

// Fields in the order gelenEkle binds them; starih and sgtarih are sortable yyyyMMdd strings, and
// cikis and durum are stored codes.
struct Gelen {
    QString kayitno, evrakno, gyer, vnetno, bturu, starih, sgtarih, per, cikis, durum;
};

// Inserts one incoming record with a NULL id, a fixed geliş date of 2026.1.1 and a fixed
// description, and passes on what Oturum::ekle returns.
qlonglong gelenEkle(const Gelen &g)
{
    return Oturum::ekle(Oturum::ana(),
                        QStringLiteral("INSERT INTO gevrak VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {g.kayitno, g.evrakno, g.gyer, QStringLiteral("2026.1.1"), g.vnetno, g.bturu,
                         QStringLiteral("açıklama"), g.starih, g.sgtarih, g.per, g.cikis, g.durum});
}

// Inserts one outgoing record tied to incoming id gid, with kayitno bound to two columns and fixed
// sortable dates 20260102 and 20260301, which the later 01.03.2026 check relies on.
void gidenEkle(qlonglong gid, const QString &kayitno, const QString &durum, const QString &gyer = QStringLiteral("Valilik"))
{
    Oturum::ekle(Oturum::ana(),
                 QStringLiteral("INSERT INTO gevrak2 VALUES (NULL, ?, 1, ?, '1', ?, ?, '2026.1.2', '', 'Genelge', '', "
                                "'20260102', '20260301', 'Ali', ?)"),
                 {gid, kayitno, kayitno, gyer, durum});
}

// Collects the kayitno cell of every listed row and sorts them as strings, so the expected order
// is 1, 12, 3, 6 and not numeric order.
QStringList kayitNolari(ListeIzgara *l)
{
    QStringList n;
    ListeVeri &v = l->veri();
    for (int i = 0; i < v.kayitSayisi(); ++i)
        n << v.hucre(i, v.alanNo(QStringLiteral("kayitno")));
    n.sort();
    return n;
}

} // namespace

// Drives AnaPencere against the database; hazirla adds two accounts and six incoming records for
// the tests to search.
class TstVtAnaPencere : public test::KlasorluVtTesti {
    Q_OBJECT

    void hazirla() override
    {
        // All seven rights are set, so no opener is refused unless a test narrows aktifyetki.
        Oturum::aktifkullanici = QStringLiteral("Ayşe");
        Oturum::aktifyetki = QStringLiteral("1111111");
        // These two accounts fill the personnel boxes that the Personel search reads.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre VALUES (NULL, ?, '', ''), (NULL, ?, '', '')"),
                     {QStringLiteral("Ayşe"), QStringLiteral("Şükrü")});
        // 1..6 in use or cancelled, with and without exits, over two months.
        gelenEkle({"1", "1", "İl Milli Eğitim Müdürlüğü", "U-1", "Genelge", "20260105", "20260201", "Ayşe", "0", "0"});
        // Record 12 alone has exit 1, and record 5's exit flag 2 lies outside 0 and 1, which keeps
        // it out of every exit-filtered search below.
        gelenEkle({"12", "A/12", "Çankaya Belediyesi", "", "Dilekçe", "20260110", "20260110", "Ayşe", "1", "0"});
        // Record 3 carries a quote and a backslash, record 4 a percent sign and the cancelled
        // status, and the types with _ and X test the one-character wildcard.
        gelenEkle({"3", "3", "O'Brien \\ Ortaklığı", "U-3", "İhale_Evrakı", "20260131", "20260415", "Şükrü", "0", "0"});
        gelenEkle({"4", "4", "%100 Şirketi", "U-4", "Genelge Eki", "20260201", "20260120", "Şükrü", "0", "1"});
        gelenEkle({"5", "5", "Sağlık Müdürlüğü", "", "", "20260215", "20260301", "Ayşe", "2", "0"});
        gelenEkle({"6", "6", "Ağrı Valiliği", "U-6", "IhaleXEvrakı", "20260301", "20260310", "Ayşe", "0", "0"});
    }

private slots:
    // The columns are the search kind, the text typed into every box, the two dates (an invalid
    // one means untouched), the status and exit box indexes, and the sorted register numbers
    // expected.
    void aramalar_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("cikis");
        QTest::addColumn<QStringList>("beklenen");
        const QDate b;
        using T = AramaTuru;
        // "012" finds 12, so the register number is compared as a number.
        QTest::newRow("kayit no sayi olarak") << int(T::KayitNo) << "012" << b << b << 0 << 2 << QStringList{"12"};
        QTest::newRow("kayit no bos") << int(T::KayitNo) << "" << b << b << 0 << 2 << QStringList{};
        // Empty U-Net text matches records with no U-Net, 12 and 5, and record 5 drops out by its
        // exit flag.
        QTest::newRow("unet bos") << int(T::UnetNo) << "" << b << b << 0 << 2 << QStringList{"12"};
        QTest::newRow("unet") << int(T::UnetNo) << "U-6" << b << b << 0 << 0 << QStringList{"6"};
        // Case folding follows Turkish: "müdürlüğü" finds record 1; record 5 also matches, but its
        // exit flag 2 leaves it out.
        QTest::newRow("yer turkce") << int(T::GelisYeri) << "müdürlüğü" << b << b << 0 << 2 << QStringList{"1"};
        QTest::newRow("yer turkce I") << int(T::GelisYeri) << "ağri" << b << b << 0 << 2 << QStringList{};
        QTest::newRow("yer turkce İ") << int(T::GelisYeri) << "AĞRI" << b << b << 0 << 2 << QStringList{"6"};
        QTest::newRow("yer tirnak ters bolu") << int(T::GelisYeri) << "O'Brien \\ Or" << b << b << 0 << 0 << QStringList{"3"};
        // % acts as a wildcard inside the text.
        QTest::newRow("yer yuzde joker") << int(T::GelisYeri) << "Ça%Bel" << b << b << 0 << 2 << QStringList{"12"};
        QTest::newRow("yer bos hepsi") << int(T::GelisYeri) << "" << b << b << 0 << 2 << QStringList{"1", "12", "3", "6"};
        // _ stands for any one character and the text may sit inside the name, so İhale_Evrakı and
        // IhaleXEvrakı both match.
        QTest::newRow("tur alt cizgi joker") << int(T::BelgeTuru) << "hale_Evrak" << b << b << 0 << 0 << QStringList{"3", "6"};
        // Status index 1 lists only cancelled record 4; record 1's Genelge is in use.
        QTest::newRow("tur iptal") << int(T::BelgeTuru) << "genelge" << b << b << 1 << 0 << QStringList{"4"};
        QTest::newRow("personel") << int(T::Personel) << "Şükrü" << b << b << 0 << 2 << QStringList{"3"};
        QTest::newRow("personel bos") << int(T::Personel) << "" << b << b << 0 << 2 << QStringList{};
        // Both ends are included, so 20260110 and 20260131 match.
        QTest::newRow("tarih sinirlar dahil") << int(T::TarihAraligi) << "" << QDate(2026, 1, 10) << QDate(2026, 1, 31) << 0 << 2
                                              << QStringList{"12", "3"};
        // A start after the end finds nothing.
        QTest::newRow("tarih ters") << int(T::TarihAraligi) << "" << QDate(2026, 3, 1) << QDate(2026, 1, 1) << 0 << 2 << QStringList{};
        // Exit index 0 takes flag 0, index 1 takes flag 1, and index 2 takes both, but never
        // record 5's flag 2.
        QTest::newRow("cikis hayir") << int(T::TarihAraligi) << "" << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 0 << 0
                                     << QStringList{"1", "3", "6"};
        QTest::newRow("cikis evet") << int(T::TarihAraligi) << "" << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 0 << 1
                                    << QStringList{"12"};
        QTest::newRow("cikis tumu 2 haric") << int(T::TarihAraligi) << "" << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 0 << 2
                                            << QStringList{"1", "12", "3", "6"};
        // The validity search reads only the end date: sgtarih on or before 20260201 gives 1 and
        // 12, and record 4 is cancelled.
        QTest::newRow("gecerlilik") << int(T::GecerlilikTarihi) << "" << b << QDate(2026, 2, 1) << 0 << 2 << QStringList{"1", "12"};
    }
    void aramalar()
    {
        QFETCH(int, tur);
        QFETCH(QString, metin);
        QFETCH(QDate, baslangic);
        QFETCH(QDate, bitis);
        QFETCH(int, durum);
        QFETCH(int, cikis);
        QFETCH(QStringList, beklenen);
        // Each row sets every box, and the search kind decides which one is read.
        AnaPencere a;
        const auto &p = a.panel(Defter::Gelen);
        p.durum->setCurrentIndex(durum);
        p.cikis->setCurrentIndex(cikis);
        p.kayitNo->setText(metin);
        p.unetNo->setText(metin);
        p.gelisYeri->setText(metin);
        p.belgeTuru->setEditText(metin);
        // findText gives -1 for a name not in the box, which leaves no person chosen.
        p.personel->setCurrentIndex(p.personel->findText(metin));
        if (baslangic.isValid())
            p.baslangic->setDate(baslangic);
        if (bitis.isValid()) {
            p.bitis->setDate(bitis);
            // The end date also feeds the validity box, so one column serves both kinds of search.
            p.gecerlilik->setDate(bitis);
        }
        a.ara(Defter::Gelen, AramaTuru(tur));
        QCOMPARE(kayitNolari(a.l1()), beklenen);
    }

    // Searches that cannot mean what was typed: said, and nothing is searched (the list
    // keeps what it showed). The server is up: never the lost-connection message.
    void aramaEngelleri_data()
    {
        QTest::addColumn<int>("defter");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj"); // empty: the search runs
        QTest::addColumn<QStringList>("beklenen");
        using T = AramaTuru;
        // g and c pick the incoming and outgoing registers; the outgoing list is empty, so its
        // rows check only the message.
        const int g = int(Defter::Gelen), c = int(Defter::Giden);
        const QString sayiDegil = kayitNoSayiDegilMetni;
        const QStringList onceki{"1", "12", "3", "6"}; // what the list showed before
        // The register number must be digits only, so letters, a sign or a decimal point are
        // refused.
        QTest::newRow("kayit no harf") << g << int(T::KayitNo) << "abc" << sayiDegil << onceki;
        QTest::newRow("kayit no sayi harf") << g << int(T::KayitNo) << "1abc" << sayiDegil << onceki;
        QTest::newRow("kayit no eksi") << g << int(T::KayitNo) << "-1" << sayiDegil << onceki;
        QTest::newRow("kayit no ondalik") << g << int(T::KayitNo) << "1.0" << sayiDegil << onceki;
        // Surrounding spaces are trimmed, so " 12 " searches like 12.
        QTest::newRow("kayit no bosluklu") << g << int(T::KayitNo) << " 12 " << QString() << QStringList{"12"};
        QTest::newRow("giden kayit no harf") << c << int(T::KayitNo) << "1abc" << sayiDegil << QStringList{};
        const QString yer = QStringLiteral("Geliş Yeri alanında veritabanının kabul etmediği karakter var: ");
        // The message names the refused character after the field caption.
        QTest::newRow("yer tirnak") << g << int(T::GelisYeri) << "Ali’" << yer + "’" << onceki;
        QTest::newRow("giden yer tirnak") << c << int(T::GelisYeri) << "Ali’" << yer + "’" << QStringList{};
        QTest::newRow("unet emoji") << g << int(T::UnetNo) << "😀" << "U-Net No alanında veritabanının kabul etmediği karakter var: 😀"
                                    << onceki;
        QTest::newRow("tur avro") << g << int(T::BelgeTuru) << "€5" << "Belge Türü alanında veritabanının kabul etmediği karakter var: €"
                                  << onceki;
        // Turkish capitals such as Ç are accepted and, with case folding, find Çankaya.
        QTest::newRow("yer latin5 harfleri") << g << int(T::GelisYeri) << "ÇANKAYA" << QString() << QStringList{"12"};
    }
    void aramaEngelleri()
    {
        QFETCH(int, defter);
        QFETCH(int, tur);
        QFETCH(QString, metin);
        QFETCH(QString, mesaj);
        QFETCH(QStringList, beklenen);
        const Defter d = Defter(defter);
        // e records the messages the window asks, as metinler and sorular.
        test::KayitliEtkilesim e;
        AnaPencere a;
        auto &p = a.panel(d);
        // Only a panel with an exit box gets index 2; a null pointer marks a panel without one.
        if (p.cikis)
            p.cikis->setCurrentIndex(2);
        // An empty place search lists every record in use, which gives the onceki list the blocked
        // searches must leave in place.
        a.ara(d, AramaTuru::GelisYeri); // everything in use
        // Clears what the first search recorded, so only the blocked search's message is counted.
        e.temizle();
        p.kayitNo->setText(metin);
        p.unetNo->setText(metin);
        p.gelisYeri->setText(metin);
        p.belgeTuru->setEditText(metin);
        a.ara(d, AramaTuru(tur));
        ListeIzgara *l = d == Defter::Gelen ? a.l1() : a.l2();
        QCOMPARE(kayitNolari(l), beklenen);
        if (mesaj.isEmpty()) {
            QCOMPARE(e.metinler(), QStringList{});
            return;
        }
        QCOMPARE(e.metinler().size(), 1);
        // Text may follow the expected start, so only the prefix is compared.
        QVERIFY2(e.metinler().first().startsWith(mesaj), qPrintable(e.metinler().first()));
        // Every refused text is asked with the same icon kind.
        QCOMPARE(e.sorular.first().simgeturu, 2);
    }

    void listeGorunumu()
    {
        AnaPencere a;
        a.panel(Defter::Gelen).cikis->setCurrentIndex(2);
        a.panel(Defter::Gelen).kayitNo->setText(QStringLiteral("12"));
        // Enter in the register-number box starts the search without a call to ara.
        QTest::keyClick(a.panel(Defter::Gelen).kayitNo, Qt::Key_Return); // Enter searches
        ListeVeri &v = a.l1()->veri();
        QCOMPARE(v.kayitSayisi(), 1);
        QCOMPARE(v.gecerliSatir(), 0);
        // sgtarih 20260110 is shown as 10.01.2026, while gtarih keeps its stored form.
        QCOMPARE(v.alan(QStringLiteral("sgtarih")), QStringLiteral("10.01.2026"));
        QCOMPARE(v.alan(QStringLiteral("gtarih")), QStringLiteral("2026.1.1"));
        QCOMPARE(v.alan(QStringLiteral("cikis")), QStringLiteral("EVET"));
        // Status stays the stored code, unlike cikis, which reads EVET.
        QCOMPARE(v.alan(QStringLiteral("durum")), QStringLiteral("0"));
        QCOMPARE(v.alan(QStringLiteral("evrakno")), QStringLiteral("A/12"));
        QCOMPARE(v.alan(QStringLiteral("gyer")), QStringLiteral("Çankaya Belediyesi"));

        // A listed exit flag outside 0 and 1 shows nothing.
        a.sgtarihyenikayitbul(QStringLiteral("5"));
        QCOMPARE(v.kayitSayisi(), 1);
        QCOMPARE(v.alan(QStringLiteral("cikis")), QString());
        // The register-number list ignores status and exit filters.
        a.sgtarihyenikayitbul(QStringLiteral("4"));
        QCOMPARE(v.kayitSayisi(), 1);
    }

    void gidenAramalariVeCikisKayitlari()
    {
        // Looks up the id of record 12 so the exits below can point at it.
        const qlonglong id = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT id FROM gevrak WHERE kayitno = 12")).deger(0, QStringLiteral("id")).toLongLong();
        gidenEkle(id, QStringLiteral("1"), QStringLiteral("0"));
        // The second exit is cancelled and goes elsewhere, for the status filter further down.
        gidenEkle(id, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Kaymakamlık"));
        // This exit is tied to an id that no record holds, so it must never appear among record
        // 12's exits.
        gidenEkle(id + 1000, QStringLiteral("3"), QStringLiteral("0"));
        test::KayitliEtkilesim e;
        AnaPencere a;
        // Exit records of an empty incoming list: the message, the tab stays.
        a.cikisKayitlari();
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Listede Kayıt Bulunamadı...")});
        QCOMPARE(a.sekmeler()->currentIndex(), 0);
        // Loads record 12 alone into the incoming list so its exits can be listed.
        a.sgtarihyenikayitbul(QStringLiteral("12"));
        a.cikisKayitlari();
        // Listing exits switches to the outgoing tab.
        QCOMPARE(a.sekmeler()->currentIndex(), 1);
        // Both exits appear, the cancelled one too, so the exit list of a record ignores status.
        QCOMPARE(kayitNolari(a.l2()), (QStringList{"1", "2"}));
        QCOMPARE(a.l2()->veri().alan(QStringLiteral("sgtarih")), QStringLiteral("01.03.2026"));

        a.panel(Defter::Giden).gelisYeri->setText(QStringLiteral("kaymakam"));
        a.ara(Defter::Giden, AramaTuru::GelisYeri);
        // "kaymakam" matches Kaymakamlık only through case folding, and with status index 0 the
        // cancelled exit is filtered out.
        QCOMPARE(kayitNolari(a.l2()), QStringList{});
        a.panel(Defter::Giden).durum->setCurrentIndex(1);
        a.ara(Defter::Giden, AramaTuru::GelisYeri);
        // Status index 1 takes the cancelled exit.
        QCOMPARE(kayitNolari(a.l2()), QStringList{"2"});
    }

    void yetkiVeSatirDenetimi()
    {
        test::KayitliEtkilesim e;
        AnaPencere a;
        // The 0 in the third position withholds right 3.
        Oturum::aktifyetki = QStringLiteral("1101111");
        // Right 3 is checked before the rows, whatever the lists hold.
        for (auto komut : {&AnaPencere::yeniGelen, &AnaPencere::gelenDegistir, &AnaPencere::evrakCikis, &AnaPencere::gidenDegistir}) {
            e.temizle();
            (a.*komut)();
            // The refusal text starts with a space.
            QCOMPARE(e.metinler(), QStringList{QStringLiteral(" Bu İşlem İçin Yetkiniz Yok...")});
        }
        // A rights string too short to hold position 3 does not refuse, so the commands go on to
        // the row check.
        Oturum::aktifyetki = QStringLiteral("11");
        for (auto komut : {&AnaPencere::gelenDegistir, &AnaPencere::evrakCikis, &AnaPencere::gidenDegistir}) {
            e.temizle();
            (a.*komut)();
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Listede Kayıt Bulunamadı...")});
            // The empty-list message always uses the same caption, icon and button kinds.
            QCOMPARE(e.sorular[0].baslikturu, 2);
            QCOMPARE(e.sorular[0].simgeturu, 2);
            QCOMPARE(e.sorular[0].dugmeturu, 1);
        }
        e.temizle();
        // With no row needed, yeniGelen asks nothing and sets demisbasactur to "1".
        a.yeniGelen();
        QVERIFY(e.sorular.isEmpty());
        QCOMPARE(a.demisbasactur, QStringLiteral("1"));
    }

    void cikisOnDenetimleri()
    {
        test::KayitliEtkilesim e;
        AnaPencere a;
        // Cancelled record: the message with two buttons, whatever is pressed, no window.
        a.sgtarihyenikayitbul(QStringLiteral("4"));
        for (bool cevap : {true, false}) {
            e.temizle();
            // mesajCevaplari scripts the answer the recorded message returns.
            e.mesajCevaplari = {cevap};
            // Cleared on each pass so that a leftover "1" cannot make the check pass.
            a.demisbasactur2.clear();
            a.evrakCikis();
            QCOMPARE(e.sorular.size(), 1);
            QVERIFY(e.sorular[0].metin.startsWith(QStringLiteral("Evrak İptal Edilmiş.")));
            QCOMPARE(e.sorular[0].dugmeturu, 2);
            QVERIFY(a.demisbasactur2.isEmpty());
        }
        // A record with an exit: only "EVET" goes on (false stands for HAYIR and Esc).
        a.sgtarihyenikayitbul(QStringLiteral("12"));
        e.temizle();
        e.mesajCevaplari = {false};
        a.evrakCikis();
        QVERIFY(e.sorular[0].metin.startsWith(QStringLiteral("Evrakın Çıkışı Yapılmış.")));
        QVERIFY(a.demisbasactur2.isEmpty());
        e.mesajCevaplari = {true};
        a.evrakCikis();
        QCOMPARE(a.demisbasactur2, QStringLiteral("1"));
        // The chosen record's id is handed on through demisbasacturid.
        QCOMPARE(a.demisbasacturid, a.l1()->veri().alan(QStringLiteral("id")));
        // A record without an exit asks nothing.
        a.sgtarihyenikayitbul(QStringLiteral("1"));
        e.temizle();
        // Cleared so that the "1" must come from this call.
        a.demisbasactur2.clear();
        a.evrakCikis();
        QVERIFY(e.sorular.isEmpty());
        QCOMPARE(a.demisbasactur2, QStringLiteral("1"));
    }

    void sagTikMenuleri()
    {
        AnaPencere a;
        // Shown so the viewports can receive clicks.
        a.show();
        QTest::mouseClick(a.l2()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        // An empty outgoing list gets no menu.
        QVERIFY(!a.gidenMenusu()->isVisible());
        QTest::mouseClick(a.l1()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        // The incoming menu opens even on the empty list; QTRY_VERIFY retries until the popup is
        // visible.
        QTRY_VERIFY(a.gelenMenusu()->isVisible());
        a.gelenMenusu()->close();
        // The toolbar's "Liste Kaydet" pops up the menu's "Exel" / "Web Sayfası" submenu.
        auto *kaydet = a.findChild<QToolButton *>(QStringLiteral("chameleonButton27"));
        QVERIFY(kaydet);
        kaydet->click();
        auto *alt = a.gelenMenusu()->findChild<QMenu *>(QStringLiteral("xlskayit"));
        QTRY_VERIFY(alt->isVisible());
        QCOMPARE(alt->actions().size(), 2);
        QCOMPARE(alt->actions().at(0)->text(), QStringLiteral("Exel"));
        alt->close();
        a.sgtarihyenikayitbul(QStringLiteral("1"));
        const qlonglong id = a.l1()->veri().alan(QStringLiteral("id")).toLongLong();
        // Gives record 1 an exit so the outgoing list has a row under the click at (20, 5).
        gidenEkle(id, QStringLiteral("9"), QStringLiteral("0"));
        a.cikisKayitlari();
        QTest::mouseClick(a.l2()->viewport(), Qt::RightButton, {}, QPoint(20, 5));
        QTRY_VERIFY(a.gidenMenusu()->isVisible());
        a.gidenMenusu()->close();
    }

    void yuklenenListeler()
    {
        // The type boxes are filled from grup rows only, so the types used by hazirla's records do
        // not appear.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup VALUES (NULL, ?), (NULL, ?), (NULL, ?)"),
                     {QStringLiteral("Yazışma"), QStringLiteral("Çağrı"), QStringLiteral("Dilekçe")});
        // Replaces both accounts so the personnel box holds only these two.
        Oturum::calistir(Oturum::ana(), QStringLiteral("DELETE FROM sifre"));
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre VALUES (NULL, ?, '', ''), (NULL, ?, '', '')"),
                     {QStringLiteral("Zeynep"), QStringLiteral("İsmail")});
        AnaPencere a;
        for (Defter d : {Defter::Gelen, Defter::Giden}) {
            QComboBox *c = a.panel(d).belgeTuru;
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            // Sorted with Ç before D, not by code point, which would put Çağrı last, and
            // regardless of insertion order.
            QCOMPARE(l, (QStringList{"Çağrı", "Dilekçe", "Yazışma"}));
            QComboBox *p = a.panel(d).personel;
            QCOMPARE(p->count(), 2);
            QCOMPARE(p->itemText(0), QStringLiteral("İsmail"));
        }
        // The startup filters are in use, no exit and a start date thirty days back; no search has
        // run yet, so the list is empty.
        QCOMPARE(a.panel(Defter::Gelen).durum->currentText(), QStringLiteral("Kullanımda"));
        QCOMPARE(a.panel(Defter::Gelen).cikis->currentText(), QStringLiteral("HAYIR"));
        QCOMPARE(a.panel(Defter::Gelen).baslangic->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(a.l1()->veri().kayitSayisi(), 0);
        // Shows the active user set in hazirla.
        QCOMPARE(a.kullaniciPaneli(), QStringLiteral("Ayşe"));
        // A type added later shows after the reload.
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup VALUES (NULL, ?)"), {QStringLiteral("Bülten")});
        // gruyukle refills the boxes from grup, so Bülten now sorts first.
        a.gruyukle();
        QCOMPARE(a.panel(Defter::Giden).belgeTuru->itemText(0), QStringLiteral("Bülten"));
    }

    // The type boxes search what was typed: "Fa" finds "Faks" and "Fatura" alike. Enter
    // searches in grb only; in grb2 only choosing an item does.
    void turKutulari()
    {
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup VALUES (NULL, ?), (NULL, ?), (NULL, ?)"),
                     {QStringLiteral("Faks"), QStringLiteral("Fatura"), QStringLiteral("Genelge")});
        gelenEkle({"7", "7", "Valilik", "", "Faks", "20260105", "20260201", "Ayşe", "0", "0"});
        gelenEkle({"8", "8", "Valilik", "", "Fatura", "20260105", "20260201", "Ayşe", "0", "0"});
        const qlonglong id = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT id FROM gevrak WHERE kayitno = 1")).deger(0, QStringLiteral("id")).toLongLong();
        gidenEkle(id, QStringLiteral("21"), QStringLiteral("0"));
        AnaPencere a;
        a.show();
        // Key events need the window active.
        QVERIFY(QTest::qWaitForWindowActive(&a));
        a.panel(Defter::Gelen).cikis->setCurrentIndex(2);

        QComboBox *grb = a.panel(Defter::Gelen).belgeTuru;
        grb->setFocus();
        QTest::keyClicks(grb, QStringLiteral("Fa"));
        // Typing does not complete to Faks; the box keeps the typed prefix.
        QCOMPARE(grb->currentText(), QStringLiteral("Fa"));
        QTest::keyClick(grb, Qt::Key_Return);
        // Fa matches both Faks and Fatura, but not Genelge.
        QCOMPARE(kayitNolari(a.l1()), (QStringList{"7", "8"}));

        // grb2: the exact name of a type and Enter search nothing; the arrow key chooses.
        a.sekmeler()->setCurrentIndex(1);
        QComboBox *grb2 = a.panel(Defter::Giden).belgeTuru;
        grb2->setFocus();
        QTest::keyClicks(grb2, QStringLiteral("Genelge"));
        QTest::keyClick(grb2, Qt::Key_Return);
        // Moving the focus away does not search either.
        a.panel(Defter::Giden).kayitNo->setFocus();
        QCOMPARE(a.l2()->veri().kayitSayisi(), 0);
        grb2->setEditText(QString());
        // Sets the starting index without a key press so that Down lands on Genelge; the items
        // sort as Faks, Fatura, Genelge.
        grb2->setCurrentIndex(1); // "Fatura"
        QTest::keyClick(grb2, Qt::Key_Down);
        QCOMPARE(grb2->currentText(), QStringLiteral("Genelge"));
        // Choosing Genelge finds exit 21, whose type gidenEkle fixes as Genelge.
        QCOMPARE(kayitNolari(a.l2()), QStringList{"21"});
    }

    void yonetimPencereleriKapaninca()
    {
        // Whatever changed while the users or types window was open shows in the filters
        // once it closes.
        AnaPencere a;
        a.show();
        // Schedules the closing of the active modal window for when the event loop runs, so the
        // call that opens it can return.
        auto kapat = [] {
            QTimer::singleShot(0, [] {
                if (QWidget *m = QApplication::activeModalWidget())
                    m->close();
            });
        };
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup VALUES (NULL, ?)"), {QStringLiteral("Öneri")});
        kapat();
        a.belgeTurleri();
        // Both panels are refilled once the window closes.
        QVERIFY(a.panel(Defter::Gelen).belgeTuru->findText(QStringLiteral("Öneri")) >= 0);
        QVERIFY(a.panel(Defter::Giden).belgeTuru->findText(QStringLiteral("Öneri")) >= 0);
        Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre VALUES (NULL, ?, '', '')"), {QStringLiteral("Yeni Kişi")});
        kapat();
        a.kullanicilar();
        QVERIFY(a.panel(Defter::Gelen).personel->findText(QStringLiteral("Yeni Kişi")) >= 0);
        QVERIFY(a.panel(Defter::Giden).personel->findText(QStringLiteral("Yeni Kişi")) >= 0);
    }

    void listeCiktilari()
    {
        test::KayitliEtkilesim e;
        AnaPencere a;
        // A 0 in the last position refuses both printing and saving, in either register.
        Oturum::aktifyetki = QStringLiteral("1111110");
        a.listeYazdir(Defter::Gelen);
        a.listeKaydet(Defter::Giden, true);
        QCOMPARE(e.metinler(), (QStringList{QStringLiteral(" Bu İşlem İçin Yetkiniz Yok..."), QStringLiteral(" Bu İşlem İçin Yetkiniz Yok...")}));
        Oturum::aktifyetki = QStringLiteral("1111111");

        // The page holds the list as shown: a hidden column stays out.
        a.panel(Defter::Gelen).cikis->setCurrentIndex(2);
        a.panel(Defter::Gelen).gelisYeri->setText(QStringLiteral("Çankaya"));
        a.ara(Defter::Gelen, AramaTuru::GelisYeri);
        a.l1()->sutunGorunurAyarla(a.l1()->sutunNo(QStringLiteral("vnetno")), false);
        // kayitYollari supplies the path the save asks for, inside the test folder.
        const QString yol = m_klasor->dosya(QStringLiteral("liste.html"));
        e.kayitYollari = {yol};
        a.listeKaydet(Defter::Gelen, false);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY(html.contains(QStringLiteral("Çankaya Belediyesi")));
        QVERIFY(html.contains(QStringLiteral("GELDİĞİ YER")));
        // The hidden vnetno column's caption is absent from the page.
        QVERIFY(!html.contains(QStringLiteral("U-NET NO")));
    }

    void duzenDosyalari()
    {
        {
            // The scope destroys the window before the second one reads the layouts back.
            AnaPencere a;
            a.l1()->sutunGorunurAyarla(a.l1()->sutunNo(QStringLiteral("gyer")), false);
            a.l2()->sutunGenisligiAyarla(0, 333);
            // Closing writes the layouts to l1ayar.kvz and l2ayar.kvz in the test folder.
            a.close();
        }
        QVERIFY(QFile::exists(m_klasor->dosya(QStringLiteral("l1ayar.kvz"))));
        QVERIFY(QFile::exists(m_klasor->dosya(QStringLiteral("l2ayar.kvz"))));
        {
            AnaPencere a;
            // The second window restores the hidden column and the width of 333.
            QVERIFY(!a.l1()->sutunGorunur(a.l1()->sutunNo(QStringLiteral("gyer"))));
            QCOMPARE(a.l2()->sutunGenisligi(0), 333);
        }
        // A damaged file leaves the designed layout.
        QFile f(m_klasor->dosya(QStringLiteral("l1ayar.kvz")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Bytes that do not form a layout.
        f.write("\x01\x02 bozuk");
        f.close();
        AnaPencere a;
        // gyer is visible again, as in the designed layout.
        QVERIFY(a.l1()->sutunGorunur(a.l1()->sutunNo(QStringLiteral("gyer"))));
    }

    void yerlesimKurali()
    {
        // For a 10000 × 7000 window the list is 300 narrower and the tab is 50 narrower and 1700
        // shorter.
        const AnaPencereYerlesimi y = AnaPencereYerlesimi::hesapla(10000, 7000);
        QCOMPARE(y.listeGenislik, 9700);
        // The row "Arşiv Metni" of the search panels takes its height from the lists.
        QCOMPARE(y.listeYukseklik, 2900 - AnaPencereYerlesimi::arsivMetniSatiri);
        QCOMPARE(y.sekmeGenislik, 9950);
        QCOMPARE(y.sekmeYukseklik, 5300);
    }
};

QTEST_MAIN(TstVtAnaPencere)
#include "tst_vt_anapencere.moc"
