// The document-types window against the test database: the sorted list, adding,
// renaming (with the rewrite of the register's type texts) and deleting types, the
// rights that guard them, its keys and the reload hook of the main window.

#include "session/belgeturleri.h"
#include "session/grup.h"
#include "support/testortami.h"
#include "support/vekil.h"
#include "yonetimdeneme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace kvz;
using kvz::test::KayitliEtkilesim;

namespace {

// The exact text, leading blank included, that haklar expects as the only message when a right is
// missing.
const QString yetkisiz = QStringLiteral(" Bu İşlem İçin Yetkiniz Yok...");
// The warning that secimYok expects once for each of its three commands when no type is selected.
const QString secimYok = QStringLiteral("Belge Türü Secimi Yapmalisiniz");

// Puts a type straight into grup through the main connection, not through the window, so each test
// starts from a known list. The name is bound as a parameter, so quotes and backslashes need no
// escaping.
qlonglong turEkle(const QString &ad)
{
    return Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES (?)"), {ad});
}

// Adds a register row to the named table with the given type text and status. Only the table name
// is pasted into the SQL text, so it must be one of the test's own literals. The type and status
// are bound, and per is always 'ali'.
void kayitEkle(const char *tablo, const QString &bturu, const char *durum)
{
    Oturum::calistir(Oturum::ana(),
                     QStringLiteral("INSERT INTO %1 (bturu, per, durum) VALUES (?, 'ali', ?)").arg(QLatin1String(tablo)),
                     {bturu, QString::fromLatin1(durum)});
}

// Returns bturu of every row in insertion order, so a comparison can tell, position by position,
// which rows a rename rewrote.
QStringList turler(const char *tablo)
{
    const Kayitkumesi k =
        Oturum::sec(Oturum::ana(), QStringLiteral("SELECT bturu FROM %1 ORDER BY id").arg(QLatin1String(tablo)));
    QStringList l;
    for (int i = 0; i < k.satirSayisi(); ++i)
        l << k.metin(i, QStringLiteral("bturu"));
    return l;
}

// Returns the grup rows in insertion order, which is what the table holds. This differs from
// w.adlar(), which the window sorts. After the rename in yenidenAdlandirma, this gives {Genelge,
// new name} while the window shows {new name, Genelge}.
QStringList tablodakiAdlar()
{
    const Kayitkumesi k = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT grup FROM grup ORDER BY id"));
    QStringList l;
    for (int i = 0; i < k.satirSayisi(); ++i)
        l << k.metin(i, QStringLiteral("grup"));
    return l;
}

using Pencere = kvz::test::YonetimSurucusu<GrupPenceresi>;

} // namespace

// Each slot drives the real window against the test database. The set-up before each slot empties
// the tables and grants every right, so no slot sees another's rows or rights.
class TstVtBelgeTurleri : public QObject {
    Q_OBJECT
    std::unique_ptr<kvz::test::ProgramKlasoru> m_klasor;

private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        // Kept as a member so the program folder lasts for the whole test case.
        m_klasor = std::make_unique<kvz::test::ProgramKlasoru>();
        kvz::test::vtAc();
    }
    void init()
    {
        // Every slot starts from empty tables and a seven-character rights string of ones; haklar
        // overwrites the rights after this.
        kvz::test::tablolariBosalt();
        Oturum::aktifyetki = QStringLiteral("1111111");
    }
    void cleanupTestCase() { Oturum::kapat(); }

    // A write whose answer was lost with the connection (the server stored it): the window
    // says the result is unknown, never that it was cancelled, and shows the list reloaded
    // for the user to check it before trying again.
    void sonucuBilinmeyenYazma_data()
    {
        // komut picks the write, tetik is the statement text the proxy's fault is armed on, hedef
        // is passed as the fault's second text (empty for two rows), and sonra is the list
        // expected in both the table and the window afterwards.
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QByteArray>("tetik");
        QTest::addColumn<QByteArray>("hedef");
        QTest::addColumn<QStringList>("sonra");
        // The answer of the insert is lost but the row is stored, so both names are expected
        // afterwards.
        QTest::newRow("ekle") << "ekle" << QByteArray("INSERT INTO grup") << QByteArray()
                              << QStringList{"Dilekçe", "Genelge"};
        // The rename row also names COMMIT; the stored rename leaves only the new name.
        QTest::newRow("degistir") << "degistir" << QByteArray("UPDATE grup SET grup") << QByteArray("COMMIT")
                                  << QStringList{"Genelge"};
        // The delete went through, so nothing is left.
        QTest::newRow("sil") << "sil" << QByteArray("DELETE FROM grup") << QByteArray() << QStringList();
    }
    void sonucuBilinmeyenYazma()
    {
        QFETCH(QString, komut);
        QFETCH(QByteArray, tetik);
        QFETCH(QByteArray, hedef);
        QFETCH(QStringList, sonra);
        KayitliEtkilesim e;
        turEkle(QStringLiteral("Dilekçe"));
        kvz::test::VekilliOturum v;
        Pencere w;
        // The form is filled before the fault is armed, so no statement the window runs while
        // loading or opening the form can meet the fault.
        if (komut == QLatin1String("ekle")) {
            w.dugme("chameleonButton1")->click();
            w.grad()->setText(QStringLiteral("Genelge"));
        } else {
            w.sec(QStringLiteral("Dilekçe"));
            if (komut == QLatin1String("degistir")) {
                w.dugme("chameleonButton2")->click();
                w.grad()->setText(QStringLiteral("Genelge"));
            }
        }
        // Armed only now, just before the saving click.
        v.vekil().arizaKur(kvz::test::Vekil::Ariza::CevabiKaybet, tetik, hedef);
        if (komut == QLatin1String("sil")) {
            // Answers the delete's confirmation question.
            e.sistemCevaplari.push_back(QMessageBox::Yes);
            w.dugme("chameleonButton3")->click();
        } else {
            // Button 7 saves a new type and button 5 saves a rename; ekleme and yenidenAdlandirma
            // check which one each form shows.
            w.dugme(komut == QLatin1String("ekle") ? "chameleonButton7" : "chameleonButton5")->click();
        }
        // Proves the fault really fired, so the test cannot pass on a write that never reached it.
        QVERIFY(v.vekil().oldu());
        QCOMPARE(e.metinler().last(), sonucBilinmiyorMetni);
        QCOMPARE(tablodakiAdlar(), sonra);
        // The window stays open on the list panel, and the list it shows was reloaded to match the
        // table.
        QVERIFY(w.p->isVisible());
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(w.adlar(), sonra);
    }

    // The list is sorted by name in Turkish order, whatever the order of the rows.
    void siraliListe()
    {
        // Inserted out of order, with capitals and small letters mixed and with ç, ı, İ and Ö.
        for (const char *ad : {"Zarf", "İzin", "çizelge", "ılık", "Araç", "ceza", "Öneri", "obje"})
            turEkle(QString::fromUtf8(ad));
        Pencere w;
        // Letter case is ignored and Turkish letters sit in their places: c before ç, ı before İ,
        // o before Ö. A plain code-point sort would instead put Zarf before ceza and every Turkish
        // letter after z.
        QCOMPARE(w.adlar(), (QStringList{"Araç", "ceza", "çizelge", "ılık", "İzin", "obje", "Öneri", "Zarf"}));
        QCOMPARE(w.l1()->headerItem()->text(0), QStringLiteral("Belge Türü"));
        // The window opens on the list panel (f1) with the form panel (f2) hidden.
        QVERIFY(w.f1()->isVisible());
        QVERIFY(!w.f2()->isVisible());
    }

    // "Yeni" + "Ekle": names stored exactly, an empty name and a repeated name included.
    void ekleme_data()
    {
        QTest::addColumn<QString>("ad");
        // Quote and backslash check that the text is bound rather than pasted into SQL.
        QTest::newRow("tirnak ve ters bolu") << QStringLiteral("Müdür'ün \\ Yazısı");
        QTest::newRow("bos") << QString();
        // Repeats the seed name; the window accepts it and grup then holds two identical rows.
        QTest::newRow("var olan") << QStringLiteral("Dilekçe");
        // LIKE wildcards, stored as plain characters.
        QTest::newRow("yuzde ve alt cizgi") << QStringLiteral("%_ 50%");
    }
    void ekleme()
    {
        QFETCH(QString, ad);
        KayitliEtkilesim e;
        turEkle(QStringLiteral("Dilekçe"));
        Pencere w;
        // "Yeni" opens an empty form that shows "Ekle" (7) and hides "Kaydet" (5).
        w.dugme("chameleonButton1")->click();
        QVERIFY(w.f2()->isVisible());
        QVERIFY(w.dugme("chameleonButton7")->isVisible());
        QVERIFY(!w.dugme("chameleonButton5")->isVisible());
        QVERIFY(w.grad()->text().isEmpty());
        w.grad()->setText(ad);
        // Enter in the name box while a new type is entered does nothing.
        QTest::keyClick(w.grad(), Qt::Key_Return);
        // Still only the seed row, so Enter saved nothing.
        QCOMPARE(tablodakiAdlar().size(), 1);
        w.dugme("chameleonButton7")->click();
        // No question or message at all, even for the empty and the repeated name.
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(w.f1()->isVisible());
        // Stored exactly as typed and appended after the seed. Order in the window is not checked,
        // since it depends on the sort.
        QCOMPARE(tablodakiAdlar(), (QStringList{QStringLiteral("Dilekçe"), ad}));
        QCOMPARE(w.adlar().size(), 2);
        QVERIFY(w.adlar().contains(ad));
    }

    // A rename rewrites bturu in both register tables, cancelled records included, and
    // only where it equals the old name exactly (not "dilekçe", "DİLEKÇE" or "Dilekçe  ").
    void yenidenAdlandirma_data()
    {
        QTest::addColumn<bool>("klavyeyle");
        QTest::newRow("dugmeler") << false;
        QTest::newRow("F3 ve Enter") << true;
    }
    void yenidenAdlandirma()
    {
        QFETCH(bool, klavyeyle);
        KayitliEtkilesim e;
        // Genelge comes first in the table but second in the sorted window after the rename, which
        // tells the two orders apart.
        turEkle(QStringLiteral("Genelge"));
        turEkle(QStringLiteral("Dilekçe"));
        // Two exact matches with both status values, then three near misses that must stay: a
        // longer name, small letters and capitals.
        kayitEkle("gevrak", QStringLiteral("Dilekçe"), "0");
        kayitEkle("gevrak", QStringLiteral("Dilekçe"), "1");
        kayitEkle("gevrak", QStringLiteral("Dilekçeler"), "0");
        kayitEkle("gevrak", QStringLiteral("dilekçe"), "0");
        kayitEkle("gevrak", QStringLiteral("DİLEKÇE"), "0");
        // gevrak2 has an exact match, another type and the name with two trailing blanks.
        kayitEkle("gevrak2", QStringLiteral("Dilekçe"), "1");
        kayitEkle("gevrak2", QStringLiteral("Genelge"), "0");
        kayitEkle("gevrak2", QStringLiteral("Dilekçe  "), "0");
        // The new name carries quotes and a backslash, so the rewrite of both tables must bind it
        // too.
        const QString yeni = QStringLiteral("Dilekçe 'özel' \\ 2");

        Pencere w;
        w.sec(QStringLiteral("Dilekçe"));
        // F3 on the list does what "Değiştir" does.
        if (klavyeyle)
            QTest::keyClick(w.l1(), Qt::Key_F3);
        else
            w.dugme("chameleonButton2")->click();
        // The rename form shows "Kaydet", hides "Ekle" and starts with the current name.
        QVERIFY(w.f2()->isVisible());
        QVERIFY(w.dugme("chameleonButton5")->isVisible());
        QVERIFY(!w.dugme("chameleonButton7")->isVisible());
        QCOMPARE(w.grad()->text(), QStringLiteral("Dilekçe"));
        w.grad()->setText(yeni);
        // Enter in the name box saves a rename, unlike during a new entry.
        if (klavyeyle)
            QTest::keyClick(w.grad(), Qt::Key_Return);
        else
            w.dugme("chameleonButton5")->click();

        QVERIFY(e.sorular.isEmpty());
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(w.adlar(), (QStringList{yeni, QStringLiteral("Genelge")}));
        // The grup row keeps its place: the type is renamed in place, not deleted and added again.
        QCOMPARE(tablodakiAdlar(), (QStringList{QStringLiteral("Genelge"), yeni}));
        // Only the exact matches changed: positions 0 and 1 of gevrak and position 0 of gevrak2.
        QCOMPARE(turler("gevrak"), (QStringList{yeni, yeni, QStringLiteral("Dilekçeler"), QStringLiteral("dilekçe"),
                                                QStringLiteral("DİLEKÇE")}));
        QCOMPARE(turler("gevrak2"), (QStringList{yeni, QStringLiteral("Genelge"), QStringLiteral("Dilekçe  ")}));
    }

    // A rename that the server rejects half-way changes nothing and leaves the form open.
    void reddedilenYenidenAdlandirma()
    {
        KayitliEtkilesim e;
        turEkle(QStringLiteral("Dilekçe"));
        kayitEkle("gevrak", QStringLiteral("Dilekçe"), "0");
        kayitEkle("gevrak2", QStringLiteral("Dilekçe"), "0");
        // Dropped first in case an earlier, aborted run left it behind. The admin connection is
        // used because the program's account cannot create triggers.
        Oturum::calistir(test::yonetici(), QStringLiteral("DROP TRIGGER IF EXISTS gevrak2_red"));
        // Makes every UPDATE of gevrak2 fail, so the rename fails part-way through its statements.
        Oturum::calistir(test::yonetici(), QStringLiteral("CREATE TRIGGER gevrak2_red BEFORE UPDATE ON gevrak2 FOR EACH "
                                                          "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'red'"));
        // Drops the trigger even when a QCOMPARE below fails and returns early.
        auto temizlik = qScopeGuard(
            [] { Oturum::calistir(test::yonetici(), QStringLiteral("DROP TRIGGER IF EXISTS gevrak2_red")); });

        Pencere w;
        w.sec(QStringLiteral("Dilekçe"));
        w.dugme("chameleonButton2")->click();
        w.grad()->setText(QStringLiteral("Başvuru"));
        w.dugme("chameleonButton5")->click();
        // One warning, titled "Dikkat".
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Islem Iptal Edildi")});
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
        QCOMPARE(e.sorular[0].simge, Simge::Uyari);
        // The form stays open with the typed name for another try.
        QVERIFY(w.f2()->isVisible());
        // Whatever statements ran before the one on gevrak2, none of their changes remain in grup
        // or gevrak.
        QCOMPARE(w.adlar(), QStringList{QStringLiteral("Dilekçe")});
        QCOMPARE(tablodakiAdlar(), QStringList{QStringLiteral("Dilekçe")});
        QCOMPARE(turler("gevrak"), QStringList{QStringLiteral("Dilekçe")});
        QCOMPARE(turler("gevrak2"), QStringList{QStringLiteral("Dilekçe")});
    }

    // A name the table cannot hold: reported, nothing added, the form stays.
    void reddedilenEkleme()
    {
        KayitliEtkilesim e;
        Pencere w;
        w.dugme("chameleonButton1")->click();
        // A Cyrillic name, which the test expects the grup column to refuse.
        w.grad()->setText(QStringLiteral("Приказ"));
        w.dugme("chameleonButton7")->click();
        QCOMPARE(e.sorular.size(), 1);
        // Checked with endsWith, since the message may carry more text before its last words.
        QVERIFY(e.sorular[0].metin.endsWith(QStringLiteral("Islem Iptal Edildi")));
        QVERIFY(w.f2()->isVisible());
        QVERIFY(tablodakiAdlar().isEmpty());
    }

    // Deleting a type leaves the records' type texts.
    void silme()
    {
        KayitliEtkilesim e;
        turEkle(QStringLiteral("Dilekçe"));
        turEkle(QStringLiteral("Genelge"));
        kayitEkle("gevrak", QStringLiteral("Dilekçe"), "0");
        // The first delete is answered No and the second Yes.
        e.sistemCevaplari = {QMessageBox::No, QMessageBox::Yes};
        Pencere w;
        w.sec(QStringLiteral("Dilekçe"));
        w.dugme("chameleonButton3")->click();
        // The No answer left both rows in place.
        QCOMPARE(tablodakiAdlar().size(), 2);
        w.dugme("chameleonButton3")->click();
        // The same question was asked for each click, with the question icon.
        QCOMPARE(e.metinler(), QStringList(2, QStringLiteral("Kaydi Silmek Istediginize Eminmisiniz ?")));
        QCOMPARE(e.sorular[0].simge, Simge::Soru);
        QCOMPARE(tablodakiAdlar(), QStringList{QStringLiteral("Genelge")});
        QCOMPARE(w.adlar(), QStringList{QStringLiteral("Genelge")});
        // The register row still carries the deleted type's name.
        QCOMPARE(turler("gevrak"), QStringList{QStringLiteral("Dilekçe")});
        // Read again from the database; the deleted type is gone here too.
        QCOMPARE(BelgeTurleri::adlar(), QStringList{QStringLiteral("Genelge")});
    }

    // Right 5 guards "Yeni", "Değiştir" and F3; right 6 guards "Sil".
    void haklar_data()
    {
        QTest::addColumn<QString>("yetki");
        QTest::addColumn<QString>("komut");
        QTest::addColumn<bool>("izinli");
        // "1111011" has '0' at index 4 (the fifth right), while the sixth stays '1'.
        QTest::newRow("5 yok: yeni") << "1111011" << "yeni" << false;
        QTest::newRow("5 yok: degistir") << "1111011" << "degistir" << false;
        QTest::newRow("5 yok: F3") << "1111011" << "f3" << false;
        QTest::newRow("5 yok: sil") << "1111011" << "sil" << true;
        // "1111101" has '0' at index 5 (the sixth right).
        QTest::newRow("6 yok: sil") << "1111101" << "sil" << false;
        QTest::newRow("6 yok: yeni") << "1111101" << "yeni" << true;
        QTest::newRow("6 yok: degistir") << "1111101" << "degistir" << true;
        // A two-character string has no sixth position, yet the delete is expected to go through.
        QTest::newRow("kisa dizi: sil") << "11" << "sil" << true;
    }
    void haklar()
    {
        QFETCH(QString, yetki);
        QFETCH(QString, komut);
        QFETCH(bool, izinli);
        KayitliEtkilesim e;
        // Only the delete uses this answer; the other commands ask nothing.
        e.sistemCevaplari.push_back(QMessageBox::Yes);
        turEkle(QStringLiteral("Dilekçe"));
        Oturum::aktifyetki = yetki;
        Pencere w;
        w.sec(QStringLiteral("Dilekçe"));
        if (komut == QLatin1String("yeni"))
            w.dugme("chameleonButton1")->click();
        else if (komut == QLatin1String("degistir"))
            w.dugme("chameleonButton2")->click();
        else if (komut == QLatin1String("f3"))
            QTest::keyClick(w.l1(), Qt::Key_F3);
        else
            w.dugme("chameleonButton3")->click();

        // A refused command shows the error icon, stays on the list and writes nothing.
        if (!izinli) {
            QCOMPARE(e.metinler(), QStringList{yetkisiz});
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
            QCOMPARE(e.sorular[0].simge, Simge::Hata);
            QVERIFY(w.f1()->isVisible());
            QCOMPARE(tablodakiAdlar(), QStringList{QStringLiteral("Dilekçe")});
        } else if (komut == QLatin1String("sil")) {
            QVERIFY(tablodakiAdlar().isEmpty());
        } else {
            // An allowed "Yeni", "Değiştir" or F3 opens the form without any message.
            QVERIFY(e.sorular.isEmpty());
            QVERIFY(w.f2()->isVisible());
        }
    }

    void secimYokken()
    {
        KayitliEtkilesim e;
        Pencere w;
        // No type was added, so nothing can be selected; each of the three commands shows the same
        // warning.
        w.dugme("chameleonButton2")->click();
        QTest::keyClick(w.l1(), Qt::Key_F3);
        w.dugme("chameleonButton3")->click();
        QCOMPARE(e.metinler(), QStringList(3, secimYok));
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
        QCOMPARE(e.sorular[0].simge, Simge::Uyari);
        QVERIFY(w.f1()->isVisible());
    }

    // F6 cancels an edit without saving.
    void iptal()
    {
        KayitliEtkilesim e;
        turEkle(QStringLiteral("Dilekçe"));
        Pencere w;
        w.sec(QStringLiteral("Dilekçe"));
        w.dugme("chameleonButton2")->click();
        w.grad()->setText(QStringLiteral("Başka"));
        // F6 in the name box returns to the list and writes nothing.
        QTest::keyClick(w.grad(), Qt::Key_F6);
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(tablodakiAdlar(), QStringList{QStringLiteral("Dilekçe")});
        // "Kaydet" after a cancel has no type to change.
        w.dugme("chameleonButton5")->click();
        QCOMPARE(tablodakiAdlar(), QStringList{QStringLiteral("Dilekçe")});
        QVERIFY(e.sorular.isEmpty());
    }

    // Every closing runs the hook once; a main-window filter refilled there shows the
    // current types.
    void kapaninca_data()
    {
        // Every way the window can be closed, from the list and from an open form.
        QTest::addColumn<QString>("yol");
        QTest::newRow("Tamam") << "tamam";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Esc duzenlerken") << "esc2";
        QTest::newRow("liste cift tiklama") << "cift";
        QTest::newRow("listenin bos yerinde cift tiklama") << "cift2";
        QTest::newRow("listede Enter") << "enter";
        QTest::newRow("kapatma kutusu") << "kapat";
    }
    void kapaninca()
    {
        QFETCH(QString, yol);
        KayitliEtkilesim e;
        turEkle(QStringLiteral("Genelge"));
        // The combo box stands in for a filter of the main window; the hook counts its calls and
        // refills the box from the types stored at that moment.
        QComboBox grb;
        int cagri = 0;
        Pencere w([&] {
            ++cagri;
            grb.clear();
            grb.addItems(BelgeTurleri::adlar());
        });
        // Adding a type while the window is open does not run the hook.
        w.dugme("chameleonButton1")->click();
        w.grad()->setText(QStringLiteral("Dilekçe"));
        w.dugme("chameleonButton7")->click();
        QCOMPARE(cagri, 0);
        if (yol == QLatin1String("tamam")) {
            w.dugme("chameleonButton4")->click();
        } else if (yol == QLatin1String("esc")) {
            QTest::keyClick(w.l1(), Qt::Key_Escape);
        } else if (yol == QLatin1String("esc2")) {
            // Esc closes the whole window even while a new type is being entered.
            w.dugme("chameleonButton1")->click();
            QTest::keyClick(w.grad(), Qt::Key_Escape);
        } else if (yol == QLatin1String("cift")) {
            QTreeWidgetItem *oge = w.l1()->topLevelItem(0);
            const QPoint yer = w.l1()->visualItemRect(oge).center();
            // A click first makes the item current; the double click then closes the window.
            QTest::mouseClick(w.l1()->viewport(), Qt::LeftButton, {}, yer);
            QTest::mouseDClick(w.l1()->viewport(), Qt::LeftButton, {}, yer);
        } else if (yol == QLatin1String("cift2")) {
            // A point near the bottom-right corner of the view, below the single item.
            QTest::mouseDClick(w.l1()->viewport(), Qt::LeftButton, {}, w.l1()->viewport()->rect().bottomRight() - QPoint(5, 5));
        } else if (yol == QLatin1String("enter")) {
            QTest::keyClick(w.l1(), Qt::Key_Return);
        } else {
            w.p->close();
        }
        QVERIFY(!w.p->isVisible());
        // The hook ran exactly once, however the window was closed.
        QCOMPARE(cagri, 1);
        // The box holds both types, the one added in the window included, sorted with Dilekçe
        // before Genelge.
        QCOMPARE(grb.count(), 2);
        QCOMPARE(grb.itemText(0), QStringLiteral("Dilekçe"));
        QCOMPARE(grb.itemText(1), QStringLiteral("Genelge"));
    }

    // A list that cannot be loaded is reported, closes the window and still runs the hook.
    void yuklenemeyenListe()
    {
        KayitliEtkilesim e;
        // With the session closed, the window cannot load its list; the guard reopens the database
        // for the later slots even if a check fails.
        Oturum::kapat();
        auto yeniden = qScopeGuard([] { kvz::test::vtAc(); });
        int cagri = 0;
        // Built directly rather than through the test driver: the report and the hook run already
        // inside the constructor.
        GrupPenceresi w(nullptr, [&] { ++cagri; });
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Islem Iptal Edildi")});
        QCOMPARE(cagri, 1);
        // exec returns Rejected at once and does not run the hook a second time.
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        QCOMPARE(cagri, 1);
    }
};

QTEST_MAIN(TstVtBelgeTurleri)
#include "tst_vt_belgeturleri.moc"
