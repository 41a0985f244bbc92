// The users window against the test database: the rights checklist, adding, changing
// (with the rename of the user in the register) and deleting accounts, the rights that
// guard them, and the reload hook of the main window.

#include "session/giris.h"
#include "session/kullanicilar.h"
#include "session/parola.h"
#include "session/sif.h"
#include "support/testortami.h"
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

// These messages are compared exactly, including the leading blank in the first two.
const QString yetkisiz = QStringLiteral(" Bu İşlem İçin Yetkiniz Yok...");
const QString secimYok = QStringLiteral(" Kullanıcı Secimi Yapmalisiniz");
const QString iptalEdildi = QStringLiteral("Islem Iptal Edildi");

// An account written straight into the table; the password hash is cheap to make.
qlonglong hesapEkle(const QString &adi, const QString &parola, const QVariant &yetki)
{
    // The password is always stored as its hash; the rights value is a QVariant so a row can pass
    // NULL.
    return Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (adi, sifre, yetki) VALUES (?, ?, ?)"),
                        {adi, parola::ozetle(parola, 1000), yetki});
}

QString sutun(const QString &sql, const QVariantList &degerler = {})
{
    const Kayitkumesi k = Oturum::sec(Oturum::ana(), sql, degerler);
    // Returns the first column of the first row as text, or an empty QString when the query finds
    // no rows.
    return k.bos() ? QString() : k.deger(0, k.sutunlar().first()).toString();
}

// Lists the per column of a register table in id order, so a rename's effect can be compared row
// by row.
QStringList perler(const char *tablo)
{
    const Kayitkumesi k =
        Oturum::sec(Oturum::ana(), QStringLiteral("SELECT per FROM %1 ORDER BY id").arg(QLatin1String(tablo)));
    QStringList l;
    for (int i = 0; i < k.satirSayisi(); ++i)
        l << k.metin(i, QStringLiteral("per"));
    return l;
}

// Adds one register row with a fixed type "Dilekçe"; durum "1" stands for a cancelled record in
// the rename tests.
void kayitEkle(const char *tablo, const QString &per, const char *durum)
{
    Oturum::calistir(Oturum::ana(),
                     QStringLiteral("INSERT INTO %1 (per, bturu, durum) VALUES (?, 'Dilekçe', ?)").arg(QLatin1String(tablo)),
                     {per, QString::fromLatin1(durum)});
}

using Pencere = kvz::test::YonetimSurucusu<SifPenceresi>;

} // namespace

class TstVtKullanicilar : public QObject {
    Q_OBJECT
    std::unique_ptr<kvz::test::ProgramKlasoru> m_klasor;

private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        // One program folder is made for the whole run and kept in m_klasor, and the test database
        // is opened once; cleanupTestCase closes it.
        m_klasor = std::make_unique<kvz::test::ProgramKlasoru>();
        kvz::test::vtAc();
    }
    void init()
    {
        kvz::test::tablolariBosalt();
        // Every test starts as "yonetici" with all seven rights, so no command is refused except
        // where haklar lowers them.
        Oturum::aktifyetki = QStringLiteral("1111111");
        Oturum::aktifkullanici = QStringLiteral("yonetici");
    }
    void cleanupTestCase() { Oturum::kapat(); }

    // A stored rights string opened with "Değiştir" and saved untouched.
    void yetkiDizisiGeriYazilir_data()
    {
        QTest::addColumn<QVariant>("saklanan");
        QTest::addColumn<QString>("isaretli");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("yedi bir") << QVariant(QStringLiteral("1111111")) << "1111111" << "1111111";
        QTest::newRow("karisik") << QVariant(QStringLiteral("1010010")) << "1010010" << "1010010";
        // Each of the seven checkboxes is ticked only when the character at its position is '1':
        // "11" ticks the first two and leaves five unticked, so it is written back as "1100000".
        QTest::newRow("kisa") << QVariant(QStringLiteral("11")) << "1100000" << "1100000";
        QTest::newRow("bos") << QVariant(QString()) << "0000000" << "0000000";
        // A QVariant of QString type holding no value is stored as SQL NULL and reads back like
        // the empty string, all unticked.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "0000000" << "0000000";
        // Only '1' ticks a box: "1x1 21-1" has '1' at positions 0, 2 and 5 of its first seven
        // characters, giving "1010010"; its eighth character is ignored.
        QTest::newRow("baska karakterler") << QVariant(QStringLiteral("1x1 21-1")) << "1010010" << "1010010";
        QTest::newRow("uzun") << QVariant(QStringLiteral("0111111111")) << "0111111" << "0111111";
    }
    void yetkiDizisiGeriYazilir()
    {
        QFETCH(QVariant, saklanan);
        QFETCH(QString, isaretli);
        QFETCH(QString, yazilan);
        KayitliEtkilesim e;
        const qlonglong id = hesapEkle(QStringLiteral("ayşe"), QStringLiteral("a-b-c"), saklanan);
        const QString ozet = sutun(QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {id});

        Pencere w;
        w.sec(QStringLiteral("ayşe"));
        // chameleonButton2 opens the change form: the edit frame f2 replaces the list frame f1,
        // and the save-change button 5 shows while the add button 7 stays hidden.
        w.dugme("chameleonButton2")->click();
        QVERIFY(w.f2()->isVisible());
        QVERIFY(!w.f1()->isVisible());
        QVERIFY(w.dugme("chameleonButton5")->isVisible());
        QVERIFY(!w.dugme("chameleonButton7")->isVisible());
        QCOMPARE(w.grad()->text(), QStringLiteral("ayşe"));
        // The password is never shown: the box is masked and starts empty.
        QCOMPARE(w.ack()->echoMode(), QLineEdit::Password);
        QVERIFY(w.ack()->text().isEmpty());
        QString goruntu;
        // The check states are read back in list order as a string of '1' and '0', one character
        // per right.
        for (int i = 0; i < w.l2()->topLevelItemCount(); ++i)
            goruntu += w.l2()->topLevelItem(i)->checkState(0) == Qt::Checked ? u'1' : u'0';
        QCOMPARE(goruntu, isaretli);

        // Saving without touching anything must show no message and write the rights string as
        // displayed.
        w.dugme("chameleonButton5")->click();
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(sutun(QStringLiteral("SELECT yetki FROM sifre WHERE id = ?"), {id}), yazilan);
        // An empty password box keeps the stored password.
        QCOMPARE(sutun(QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {id}), ozet);
        QCOMPARE(Giris::dene(id, QStringLiteral("a-b-c")), Giris::Sonuc::Basarili);
    }

    void yetkiDizisiKurulur_data()
    {
        QTest::addColumn<QList<bool>>("secimler");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("hepsi") << QList<bool>(7, true) << "1111111";
        QTest::newRow("hicbiri") << QList<bool>(7, false) << "0000000";
        // Fewer than seven choices are padded with '0' to seven characters; more than seven are
        // cut to the first seven, so the nine in the next row give "0111111".
        QTest::newRow("eksik") << QList<bool>{true, false, true} << "1010000";
        QTest::newRow("fazla") << QList<bool>{false, true, true, true, true, true, true, false, false} << "0111111";
    }
    void yetkiDizisiKurulur()
    {
        QFETCH(QList<bool>, secimler);
        QFETCH(QString, beklenen);
        QCOMPARE(Kullanicilar::yetkiMetni(secimler), beklenen);
    }

    // "Yeni" + "Ekle": name stored exactly, password as its hash, the rights as checked.
    void yeniHesap()
    {
        KayitliEtkilesim e;
        Pencere w;
        // chameleonButton1 opens an empty add form with all seven rights ticked.
        w.dugme("chameleonButton1")->click();
        QVERIFY(w.f2()->isVisible());
        QVERIFY(w.dugme("chameleonButton7")->isVisible());
        QVERIFY(!w.dugme("chameleonButton5")->isVisible());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(w.l2()->topLevelItem(i)->checkState(0), Qt::Checked);
        QCOMPARE(w.l2()->topLevelItem(3)->text(0), QStringLiteral("Evrak Silme"));

        // The name and password carry a quote and a backslash, which must reach the database
        // unchanged.
        const QString ad = QStringLiteral("O'Brien \\ Şükrü");
        w.grad()->setText(ad);
        w.ack()->setText(QStringLiteral("Gizli'1\\"));
        // Unticking rights 1 and 6 of positions 0–6 turns "1111111" into "1011110", as checked
        // below.
        w.l2()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        w.l2()->topLevelItem(6)->setCheckState(0, Qt::Unchecked);
        // Enter in the name box while a new account is entered does nothing.
        QTest::keyClick(w.grad(), Qt::Key_Return);
        QVERIFY(w.f2()->isVisible());
        QVERIFY(Kullanicilar::liste().isEmpty());

        w.dugme("chameleonButton7")->click();
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(w.adlar(), QStringList{ad});
        const QVector<KullaniciHesabi> l = Kullanicilar::liste();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].adi, ad);
        QCOMPARE(l[0].yetki, QStringLiteral("1011110"));
        const QString saklanan = sutun(QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {l[0].id});
        QVERIFY(parola::ozetMi(saklanan));
        QVERIFY(!saklanan.contains(QStringLiteral("Gizli")));
        // The login compares case-sensitively, so the lower-case variant fails and only the exact
        // password logs in.
        QCOMPARE(Giris::dene(l[0].id, QStringLiteral("gizli'1\\")), Giris::Sonuc::HataliSifre);
        QCOMPARE(Giris::dene(l[0].id, QStringLiteral("Gizli'1\\")), Giris::Sonuc::Basarili);
        QCOMPARE(Oturum::aktifkullanici, ad);
    }

    // An empty name is refused for a new account and for a change alike.
    void bosAdReddedilir()
    {
        KayitliEtkilesim e;
        const qlonglong id = hesapEkle(QStringLiteral("veli"), QStringLiteral("x"), QStringLiteral("1111111"));
        Pencere w;
        w.dugme("chameleonButton1")->click();
        // Adding with an empty name is refused; button 6 then leaves the add form for the list
        // before the change form is tried with the name cleared.
        w.dugme("chameleonButton7")->click();
        w.sec(QStringLiteral("veli"));
        w.dugme("chameleonButton6")->click();
        QVERIFY(w.f1()->isVisible());
        w.sec(QStringLiteral("veli"));
        w.dugme("chameleonButton2")->click();
        w.grad()->clear();
        w.dugme("chameleonButton5")->click();
        // Each refusal shows the same warning, two in all, and the table still holds only "veli"
        // under its old name.
        QCOMPARE(e.metinler(), QStringList(2, QStringLiteral(" Kullanıcı Adı Giriniz...")));
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
        QCOMPARE(e.sorular[0].simge, Simge::Uyari);
        QVERIFY(w.f2()->isVisible());
        QCOMPARE(Kullanicilar::adlar(), QStringList{QStringLiteral("veli")});
        QCOMPARE(sutun(QStringLiteral("SELECT adi FROM sifre WHERE id = ?"), {id}), QStringLiteral("veli"));
    }

    // A new password replaces the stored one; the old one no longer logs in.
    void parolaDegisir()
    {
        KayitliEtkilesim e;
        const qlonglong id = hesapEkle(QStringLiteral("veli"), QStringLiteral("eski"), QStringLiteral("1111111"));
        Pencere w;
        w.sec(QStringLiteral("veli"));
        // F3 on the account list opens the change form; Enter in the name box saves during a
        // change, unlike during an add.
        QTest::keyClick(w.l1(), Qt::Key_F3);
        QVERIFY(w.f2()->isVisible());
        w.ack()->setText(QStringLiteral("yeni-parola"));
        QTest::keyClick(w.grad(), Qt::Key_Return);
        QVERIFY(w.f1()->isVisible());
        QVERIFY(e.sorular.isEmpty());
        QCOMPARE(Giris::dene(id, QStringLiteral("eski")), Giris::Sonuc::HataliSifre);
        QCOMPARE(Giris::dene(id, QStringLiteral("yeni-parola")), Giris::Sonuc::Basarili);
    }

    // Renaming a user rewrites per in both register tables, cancelled records included,
    // and only where it equals the old name exactly: names that differ in letter case or
    // trailing blanks, which the tables' collation takes for the same, keep theirs.
    void yenidenAdlandirma()
    {
        KayitliEtkilesim e;
        hesapEkle(QStringLiteral("ali"), QStringLiteral("x"), QStringLiteral("1111111"));
        hesapEkle(QStringLiteral("alim"), QStringLiteral("x"), QStringLiteral("1111111"));
        kayitEkle("gevrak", QStringLiteral("ali"), "0");
        kayitEkle("gevrak", QStringLiteral("ali"), "1");
        kayitEkle("gevrak", QStringLiteral("alim"), "0");
        // "Ali" and "ALİ" differ from "ali" only in letter case, and "ali  " below differs only by
        // trailing blanks; the test expects all three to keep their names.
        kayitEkle("gevrak", QStringLiteral("Ali"), "0");
        kayitEkle("gevrak", QStringLiteral("ALİ"), "0");
        kayitEkle("gevrak2", QStringLiteral("ali"), "1");
        kayitEkle("gevrak2", QStringLiteral("veli"), "0");
        kayitEkle("gevrak2", QStringLiteral("ali  "), "0");

        Pencere w;
        w.sec(QStringLiteral("ali"));
        w.dugme("chameleonButton2")->click();
        const QString yeni = QStringLiteral("Ali'nin \\ Çağrı");
        w.grad()->setText(yeni);
        w.dugme("chameleonButton5")->click();
        QVERIFY(e.sorular.isEmpty());
        QCOMPARE(w.adlar(), (QStringList{yeni, QStringLiteral("alim")}));
        // In gevrak both "ali" rows change, the cancelled one included; in gevrak2 only the exact
        // "ali" changes.
        QCOMPARE(perler("gevrak"), (QStringList{yeni, yeni, QStringLiteral("alim"), QStringLiteral("Ali"), QStringLiteral("ALİ")}));
        QCOMPARE(perler("gevrak2"), (QStringList{yeni, QStringLiteral("veli"), QStringLiteral("ali  ")}));
    }

    // A rename that the server rejects half-way changes nothing and leaves the form open.
    void reddedilenYenidenAdlandirma()
    {
        KayitliEtkilesim e;
        const qlonglong id = hesapEkle(QStringLiteral("ali"), QStringLiteral("x"), QStringLiteral("1111111"));
        const QString ozet = sutun(QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {id});
        kayitEkle("gevrak", QStringLiteral("ali"), "0");
        kayitEkle("gevrak2", QStringLiteral("ali"), "0");
        // The trigger makes every update of gevrak2 fail, so the rename fails after gevrak may
        // already have been changed.
        Oturum::calistir(test::yonetici(), QStringLiteral("DROP TRIGGER IF EXISTS gevrak2_red"));
        Oturum::calistir(test::yonetici(), QStringLiteral("CREATE TRIGGER gevrak2_red BEFORE UPDATE ON gevrak2 FOR EACH "
                                                          "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'red'"));
        // The guard drops the trigger even if a check fails, so later tests can update gevrak2.
        auto temizlik = qScopeGuard(
            [] { Oturum::calistir(test::yonetici(), QStringLiteral("DROP TRIGGER IF EXISTS gevrak2_red")); });

        Pencere w;
        w.sec(QStringLiteral("ali"));
        w.dugme("chameleonButton2")->click();
        w.grad()->setText(QStringLiteral("veli"));
        w.ack()->setText(QStringLiteral("yeni"));
        w.l2()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        w.dugme("chameleonButton5")->click();

        // One "Islem Iptal Edildi" message; the name, rights and password in sifre and the per
        // values in both tables must all be as before, showing the steps were undone together.
        QCOMPARE(e.metinler(), QStringList{iptalEdildi});
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
        QVERIFY(w.f2()->isVisible());
        QCOMPARE(w.grad()->text(), QStringLiteral("veli"));
        QCOMPARE(sutun(QStringLiteral("SELECT adi FROM sifre WHERE id = ?"), {id}), QStringLiteral("ali"));
        QCOMPARE(sutun(QStringLiteral("SELECT yetki FROM sifre WHERE id = ?"), {id}), QStringLiteral("1111111"));
        QCOMPARE(sutun(QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {id}), ozet);
        QCOMPARE(perler("gevrak"), QStringList{QStringLiteral("ali")});
        QCOMPARE(perler("gevrak2"), QStringList{QStringLiteral("ali")});

        // Once the server accepts it, the same form saves.
        temizlik.dismiss();
        Oturum::calistir(test::yonetici(), QStringLiteral("DROP TRIGGER gevrak2_red"));
        w.dugme("chameleonButton5")->click();
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(perler("gevrak2"), QStringList{QStringLiteral("veli")});
    }

    // A name the register cannot hold is refused by the server: reported, nothing added.
    void reddedilenEkleme()
    {
        KayitliEtkilesim e;
        Pencere w;
        w.dugme("chameleonButton1")->click();
        // The test expects the server to refuse this Cyrillic name and the refusal to list the
        // characters separated by blanks, followed by the cancel line.
        w.grad()->setText(QStringLiteral("Иван"));
        w.dugme("chameleonButton7")->click();
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].metin, QStringLiteral("Kullanıcı Adı alanında veritabanının kabul etmediği karakter var: "
                                                    "И в а н\nIslem Iptal Edildi"));
        QVERIFY(e.sorular[0].metin.endsWith(iptalEdildi));
        QVERIFY(w.f2()->isVisible());
        QVERIFY(Kullanicilar::liste().isEmpty());
    }

    // Which right each command reads: 1 for "Yeni" and "Değiştir", 2 for "Sil".
    void haklar_data()
    {
        QTest::addColumn<QString>("yetki");
        QTest::addColumn<QString>("komut");
        QTest::addColumn<bool>("izinli");
        // Position 1 of the rights string gates Yeni, Değiştir and F3; position 2 gates Sil. The
        // test expects a string too short to reach a position, or an empty one, not to refuse that
        // command.
        QTest::newRow("1 yok: yeni") << "0111111" << "yeni" << false;
        QTest::newRow("1 yok: degistir") << "0111111" << "degistir" << false;
        QTest::newRow("1 yok: F3") << "0111111" << "f3" << false;
        QTest::newRow("1 yok: sil") << "0111111" << "sil" << true;
        QTest::newRow("2 yok: sil") << "1011111" << "sil" << false;
        QTest::newRow("2 yok: yeni") << "1011111" << "yeni" << true;
        QTest::newRow("2 yok: degistir") << "1011111" << "degistir" << true;
        QTest::newRow("kisa dizi: sil") << "1" << "sil" << true;
        QTest::newRow("bos dizi: degistir") << "" << "degistir" << true;
    }
    void haklar()
    {
        QFETCH(QString, yetki);
        QFETCH(QString, komut);
        QFETCH(bool, izinli);
        KayitliEtkilesim e;
        // A Yes is queued for the delete confirmation, so an allowed Sil goes through.
        e.sistemCevaplari.push_back(QMessageBox::Yes);
        // The logged-in user's own account.
        hesapEkle(QStringLiteral("yonetici"), QStringLiteral("x"), yetki);
        Oturum::aktifyetki = yetki;
        Pencere w;
        w.sec(QStringLiteral("yonetici"));
        if (komut == QLatin1String("yeni"))
            w.dugme("chameleonButton1")->click();
        else if (komut == QLatin1String("degistir"))
            w.dugme("chameleonButton2")->click();
        else if (komut == QLatin1String("f3"))
            QTest::keyClick(w.p.get(), Qt::Key_F3);
        else
            w.dugme("chameleonButton3")->click();

        if (!izinli) {
            QCOMPARE(e.metinler(), QStringList{yetkisiz});
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
            QCOMPARE(e.sorular[0].simge, Simge::Hata);
            QVERIFY(w.f1()->isVisible());
            QCOMPARE(Kullanicilar::adlar(), QStringList{QStringLiteral("yonetici")});
        } else if (komut == QLatin1String("sil")) {
            // One may delete the account one is logged in with.
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Kaydi Silmek Istediginize Eminmisiniz ?")});
            QCOMPARE(e.sorular[0].simge, Simge::Soru);
            QVERIFY(Kullanicilar::liste().isEmpty());
            QVERIFY(w.adlar().isEmpty());
        } else {
            QVERIFY(e.sorular.isEmpty());
            QVERIFY(w.f2()->isVisible());
        }
    }

    void secimYokken()
    {
        KayitliEtkilesim e;
        hesapEkle(QStringLiteral("ali"), QStringLiteral("x"), QStringLiteral("1111111"));
        Pencere w;
        // With nothing selected, Değiştir and Sil each warn once; no form opens and nothing is
        // deleted.
        w.l1()->clearSelection();
        w.dugme("chameleonButton2")->click();
        w.dugme("chameleonButton3")->click();
        QCOMPARE(e.metinler(), QStringList(2, secimYok));
        QCOMPARE(e.sorular[1].simge, Simge::Uyari);
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(Kullanicilar::adlar(), QStringList{QStringLiteral("ali")});
    }

    void silmeSorusu()
    {
        KayitliEtkilesim e;
        hesapEkle(QStringLiteral("ali"), QStringLiteral("x"), QStringLiteral("1111111"));
        hesapEkle(QStringLiteral("veli"), QStringLiteral("x"), QStringLiteral("1111111"));
        // The first confirmation is answered No, so nothing is deleted; the second, Yes, deletes
        // "ali" from the table and the list.
        e.sistemCevaplari = {QMessageBox::No, QMessageBox::Yes};
        Pencere w;
        w.sec(QStringLiteral("ali"));
        w.dugme("chameleonButton3")->click();
        QCOMPARE(Kullanicilar::adlar().size(), 2);
        w.dugme("chameleonButton3")->click();
        QCOMPARE(Kullanicilar::adlar(), QStringList{QStringLiteral("veli")});
        QCOMPARE(w.adlar(), QStringList{QStringLiteral("veli")});
    }

    void tuslar()
    {
        KayitliEtkilesim e;
        hesapEkle(QStringLiteral("ali"), QStringLiteral("x"), QStringLiteral("1111111"));
        Pencere w;
        w.sec(QStringLiteral("ali"));
        QTest::keyClick(w.l1(), Qt::Key_F3);
        QVERIFY(w.f2()->isVisible());
        w.grad()->setText(QStringLiteral("başka"));
        // F6 in the name box leaves the change form without saving, so the old name stays.
        QTest::keyClick(w.grad(), Qt::Key_F6);
        QVERIFY(w.f1()->isVisible());
        QCOMPARE(Kullanicilar::adlar(), QStringList{QStringLiteral("ali")});
        // The account list reacts neither to Enter nor to a double click.
        QTest::keyClick(w.l1(), Qt::Key_Return);
        QVERIFY(w.p->isVisible());
        QVERIFY(w.f1()->isVisible());
    }

    // Every closing runs the hook once; a main-window filter refilled there lists the
    // current accounts.
    void kapaninca_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("Tamam") << "tamam";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("kapatma kutusu") << "kapat";
    }
    void kapaninca()
    {
        QFETCH(QString, yol);
        KayitliEtkilesim e;
        hesapEkle(QStringLiteral("ali"), QStringLiteral("x"), QStringLiteral("1111111"));
        QComboBox per;
        int cagri = 0;
        // The hook passed to the window refills a combo box, standing in for a main-window filter,
        // and counts its calls.
        Pencere w([&] {
            ++cagri;
            per.clear();
            per.addItems(Kullanicilar::adlar());
        });
        w.dugme("chameleonButton1")->click();
        w.grad()->setText(QStringLiteral("Gülşen"));
        w.dugme("chameleonButton7")->click();
        // Adding an account does not run the hook; only closing does.
        QCOMPARE(cagri, 0);
        if (yol == QLatin1String("tamam"))
            w.dugme("chameleonButton4")->click();
        else if (yol == QLatin1String("esc"))
            QTest::keyClick(w.l1(), Qt::Key_Escape);
        else
            w.p->close();
        // Whichever of the three ways closes the window, the hook runs exactly once and the combo
        // then holds both accounts, with "Gülşen" as the second item.
        QVERIFY(!w.p->isVisible());
        QCOMPARE(cagri, 1);
        QCOMPARE(per.count(), 2);
        QCOMPARE(per.itemText(1), QStringLiteral("Gülşen"));
    }

    // A list that cannot be loaded is reported, closes the window and still runs the hook.
    void yuklenemeyenListe()
    {
        KayitliEtkilesim e;
        // Closing the connection makes the window's list load fail in its constructor; the guard
        // reopens the database afterwards.
        Oturum::kapat();
        auto yeniden = qScopeGuard([] { kvz::test::vtAc(); });
        int cagri = 0;
        SifPenceresi w(nullptr, [&] { ++cagri; });
        // The failure is reported once and the hook runs during construction; exec then returns
        // Rejected at once without running the hook again.
        QCOMPARE(e.metinler(), QStringList{iptalEdildi});
        QCOMPARE(cagri, 1);
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
        QCOMPARE(cagri, 1);
    }
};

QTEST_MAIN(TstVtKullanicilar)
#include "tst_vt_kullanicilar.moc"
