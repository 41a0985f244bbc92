// The incoming entry window against the test database: the order of its checks, the
// duplicate document number, "İleri Al", exact storage of texts, the in-place change of
// the edited list row, register numbers under concurrent saves, edits serialised with
// new saves, a save that the server refuses, text the tables cannot keep, and a
// connection the server drops.

#include "aramalar.h"
#include "dmrbasekle.h"
#include "evrakdeneme.h"
#include "evrakkayit.h"
#include "session/ayarlar.h"
#include "session/tarih.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QThread>

#include <set>

using namespace kvz;
using namespace kvz::test;

namespace {

// Arrival date used as tr1 in most saves. Validity dates are given as gelis.addDays(n), so n is
// the day difference the checks see.
const QDate gelis(2024, 3, 5);

using Giris = GirisPenceresi<DmrBasEkle>;

// Fills type, arrival place, arrival date tr1 and validity date tr2; the number, vnetno and ack
// are left to the caller.
void doldur(const Giris &g, const QString &tur, const QString &yer, const QDate &t1, const QDate &t2)
{
    g.grp()->setEditText(tur);
    g.kutu("gyeri")->setText(yer);
    g.tarih("tr1")->setDate(t1);
    g.tarih("tr2")->setDate(t2);
}

} // namespace

// QtTest case over the incoming window. Edit-mode tests call listele before setting mode "2" and
// demisbasacturid, so that l1 holds the record being edited.
class EvrakGirisTesti : public EvrakTesti {
    Q_OBJECT

    // The incoming list holding the records of one register number, with its first row current.
    void listele(const QString &kayitno) { o.ana->sgtarihyenikayitbul(kayitno); }

private slots:
    void acilisYeniKayit()
    {
        // Types are inserted in this order, and the box must list them in the same order.
        Oturum::calistir(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES ('Zimmet'), ('Dilekçe'), ('Genelge')"));
        // Record 41 is cancelled through the extra "1", yet the proposal is 42, so cancelled rows
        // count toward the next number.
        gelenYaz(41, QStringLiteral("E-41"), QStringLiteral("1")); // a cancelled record still counts
        o.ana->demisbasactur = QStringLiteral("1");
        Giris g(o.ana.get());
        QCOMPARE(g.kutu("urunkod")->text(), QStringLiteral("42"));
        QCOMPARE(g.kutu("evrno")->text(), QStringLiteral("42"));
        QVERIFY(g.kutu("urunkod")->isReadOnly());
        // gecay starts at 0 and both dates start at today.
        QCOMPARE(g.kutu("gecay")->text(), QStringLiteral("0"));
        QCOMPARE(g.tarih("tr1")->date(), QDate::currentDate());
        QCOMPARE(g.tarih("tr2")->date(), QDate::currentDate());
        // New mode shows the save button chameleonButton2 and the number button chameleonButton3,
        // and hides chameleonButton1.
        QVERIFY(g.dugme("chameleonButton2")->isVisible());
        QVERIFY(!g.dugme("chameleonButton1")->isVisible());
        QVERIFY(g.dugme("chameleonButton3")->isVisible());
        // Types in the table's order, the box left empty.
        QStringList turler;
        for (int i = 0; i < g.grp()->count(); ++i)
            turler << g.grp()->itemText(i);
        QCOMPARE(turler, (QStringList{QStringLiteral("Zimmet"), QStringLiteral("Dilekçe"), QStringLiteral("Genelge")}));
        QCOMPARE(g.grp()->currentText(), QString());

        // "<< Otomatik Evrak No Ver" replaces a typed number with the register number.
        gelenYaz(42, QStringLiteral("E-42"));
        g.kutu("evrno")->setText(QStringLiteral("elle"));
        QTest::mouseClick(g.dugme("chameleonButton3"), Qt::LeftButton);
        QCOMPARE(g.kutu("urunkod")->text(), QStringLiteral("43"));
        QCOMPARE(g.kutu("evrno")->text(), QStringLiteral("43"));

        // Esc closes without saving.
        QTest::keyClick(g.p.get(), Qt::Key_Escape);
        QVERIFY(!g.p->isVisible());
        QCOMPARE(satirSayisi("gevrak"), 2);
    }

    // The rows fix the order of the checks: type, arrival place, validity, number. Each row breaks
    // the checks from some point on, and the expected message is the first failing check. For
    // example, no place with validity 3 days early reports the place.
    void denetimSirasi_data()
    {
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("yer");
        QTest::addColumn<int>("gunFarki"); // validity date minus arrival date
        QTest::addColumn<QString>("evrakno");
        QTest::addColumn<QString>("mesaj"); // empty: stored

        const QString tur = QStringLiteral("Genelge"), yer = QStringLiteral("Muğla Valiliği");
        QTest::newRow("type first, whatever else fails") << true << QString() << QString() << 0 << "E-1" << giris::belgeTuruYok;
        QTest::newRow("place before dates") << true << tur << QString() << -3 << "E-1" << giris::geldigiYerYok;
        QTest::newRow("place, edit wording") << false << tur << QString() << 0 << "E-1" << giris::gelisYeriYok;
        // A validity equal to the arrival date fails: it must be strictly later, and the passing
        // rows show that one day is enough.
        QTest::newRow("validity same day") << true << tur << yer << 0 << "YENİ" << giris::gecerlilikIleriOlmali;
        QTest::newRow("validity earlier") << true << tur << yer << -1 << "E-1" << giris::gecerlilikIleriOlmali;
        QTest::newRow("validity earlier, edit") << false << tur << yer << -40 << "E-3" << giris::gecerlilikIleriOlmali;
        // E-1 is in use and E-2 is the cancelled record; e-1 shows that the comparison ignores
        // case.
        QTest::newRow("number in use") << true << tur << yer << 1 << "E-1" << giris::evrakNoVar;
        QTest::newRow("number of a cancelled record") << true << tur << yer << 1 << "E-2" << giris::evrakNoVar;
        QTest::newRow("number differs only in case") << true << tur << yer << 1 << "e-1" << giris::evrakNoVar;
        QTest::newRow("new number, one day later") << true << tur << yer << 1 << "YENİ" << QString();
        // An empty number is stored and not matched against others, even with validity a year
        // ahead.
        QTest::newRow("empty number") << true << tur << yer << 365 << "" << QString();
        // Edits compare against the record's own old number, so keeping E-3 or changing only its
        // case passes, while taking E-2 of another record fails.
        QTest::newRow("edit keeps own number") << false << tur << yer << 1 << "E-3" << QString();
        QTest::newRow("edit changes case of own number") << false << tur << yer << 1 << "e-3" << QString();
        QTest::newRow("edit takes another's number") << false << tur << yer << 1 << "E-2" << giris::evrakNoVar;
    }

    void denetimSirasi()
    {
        QFETCH(bool, yeni);
        QFETCH(QString, tur);
        QFETCH(QString, yer);
        QFETCH(int, gunFarki);
        QFETCH(QString, evrakno);
        QFETCH(QString, mesaj);

        // Records 1 to 3 are seeded, the second cancelled, so a new save takes kayitno 4.
        gelenYaz(1, QStringLiteral("E-1"));
        gelenYaz(2, QStringLiteral("E-2"), QStringLiteral("1"));
        const QString id3 = gelenYaz(3, QStringLiteral("E-3"));
        // Edit mode needs l1 on record 3 and its id; new mode needs only the mode field.
        if (!yeni) {
            listele(QStringLiteral("3"));
            o.ana->demisbasactur = QStringLiteral("2");
            o.ana->demisbasacturid = id3;
        } else {
            o.ana->demisbasactur = QStringLiteral("1");
        }
        Giris g(o.ana.get());
        doldur(g, tur, yer, gelis, gelis.addDays(gunFarki));
        g.kutu("evrno")->setText(evrakno);
        g.kaydet();

        if (mesaj.isEmpty()) {
            QCOMPARE(o.etkilesim.metinler(), QStringList());
            QVERIFY(g.kapandi());
            if (yeni) {
                QCOMPARE(satirSayisi("gevrak"), 4);
                // The new row is found by kayitno 4, the next number after the three seeded
                // records.
                QCOMPARE(vtDeger(QStringLiteral("SELECT evrakno FROM gevrak WHERE kayitno = 4")), evrakno);
            } else {
                QCOMPARE(gelenSutun(id3, "evrakno"), evrakno);
            }
            return;
        }
        QCOMPARE(o.etkilesim.metinler(), QStringList{mesaj});
        const Soru &s = o.etkilesim.sorular.first();
        // Every refusal in these rows is shown with the same three kinds: 2, 2 and 1.
        QCOMPARE((QList<int>{s.baslikturu, s.simgeturu, s.dugmeturu}), (QList<int>{2, 2, 1}));
        QVERIFY(g.p->isVisible());
        // A refusal leaves three rows and record 3's place unchanged, in the edit rows as well.
        QCOMPARE(satirSayisi("gevrak"), 3);
        QCOMPARE(gelenSutun(id3, "gyer"), QStringLiteral("Ankara Valiliği"));
    }

    // The type is stored as typed ("Fatura", not the "Fatura İade" listed before it), and
    // Enter on the focused "Kaydet" saves, in both modes.
    void yazilanTurVeEnter_data()
    {
        QTest::addColumn<bool>("yeni");
        QTest::newRow("yeni") << true;
        QTest::newRow("degisiklik") << false;
    }
    void yazilanTurVeEnter()
    {
        QFETCH(bool, yeni);
        // 'Fatura İade' is listed before 'Fatura', so a box that completed the typed text would
        // turn "Fatura" into the longer entry. The stored bturu must stay as typed.
        Oturum::calistir(Oturum::ana(), QStringLiteral("INSERT INTO grup (grup) VALUES ('Fatura İade'), ('Fatura')"));
        const QString id = gelenYaz(3, QStringLiteral("E-3"));
        listele(QStringLiteral("3"));
        o.ana->demisbasactur = yeni ? QStringLiteral("1") : QStringLiteral("2");
        o.ana->demisbasacturid = id;
        Giris g(o.ana.get());
        // Key clicks reach the box only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(g.p.get()));
        // The type is left empty here and entered by keystrokes instead.
        doldur(g, QString(), QStringLiteral("Valilik"), gelis, gelis.addDays(1));
        g.kutu("evrno")->setText(QStringLiteral("E-9"));
        g.grp()->setFocus();
        QTest::keyClicks(g.grp(), QStringLiteral("Fatura"));
        QCOMPARE(g.grp()->currentText(), QStringLiteral("Fatura"));

        // The save button is chameleonButton2 in new mode and chameleonButton1 in edit mode, and
        // Return on the focused button must start the save.
        QPushButton *kaydet = g.dugme(yeni ? "chameleonButton2" : "chameleonButton1");
        kaydet->setFocus();
        QTest::keyClick(kaydet, Qt::Key_Return);
        QCOMPARE(o.etkilesim.metinler(), QStringList());
        QVERIFY(g.kapandi());
        // Both modes store E-9, so a lookup by evrakno finds the saved row either way.
        QCOMPARE(vtDeger(QStringLiteral("SELECT bturu FROM gevrak WHERE evrakno = 'E-9'")), QStringLiteral("Fatura"));
    }

    // ileriAlTarihi adds the given number of months to today, rounded to an integer, and returns
    // the fallback, 2030-06-06 here, when the text gives no usable number. Day overflow clamps to
    // the month end: 31 January plus 1 gives 29 February in 2024 and 28 February in 2023. Spaces
    // around the number are ignored.
    void ileriAlKurali_data()
    {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("beklenen");
        const QDate eski(2030, 6, 6);
        QTest::newRow("12 months") << QDate(2024, 5, 17) << "12" << QDate(2025, 5, 17);
        QTest::newRow("0 gives today") << QDate(2024, 5, 17) << "0" << QDate(2024, 5, 17);
        QTest::newRow("-1 goes back") << QDate(2024, 5, 17) << "-1" << QDate(2024, 4, 17);
        QTest::newRow("31 January + 1, leap year") << QDate(2024, 1, 31) << "1" << QDate(2024, 2, 29);
        QTest::newRow("31 January + 1") << QDate(2023, 1, 31) << " 1 " << QDate(2023, 2, 28);
        QTest::newRow("31 March - 1") << QDate(2023, 3, 31) << "-1" << QDate(2023, 2, 28);
        // Under the Turkish locale the comma is the decimal separator, and halves go to the even
        // integer: 2,5 gives 2 and 3,5 gives 4, so 10 January becomes 10 March or 10 May.
        QTest::newRow("half rounds to even, down") << QDate(2024, 1, 10) << "2,5" << QDate(2024, 3, 10);
        QTest::newRow("half rounds to even, up") << QDate(2024, 1, 10) << "3,5" << QDate(2024, 5, 10);
        // 1.4 written with a point is still read, and it rounds to 1 month.
        QTest::newRow("plain decimal point") << QDate(2024, 1, 10) << "1.4" << QDate(2024, 2, 10);
        QTest::newRow("not a number") << QDate(2024, 1, 10) << "on iki" << eski;
        QTest::newRow("empty") << QDate(2024, 1, 10) << "" << eski;
        // 1e12 months lies beyond any QDate, so the fallback comes back.
        QTest::newRow("beyond every date") << QDate(2024, 1, 10) << "1e12" << eski;
    }

    void ileriAlKurali()
    {
        QFETCH(QDate, bugun);
        QFETCH(QString, metin);
        QFETCH(QDate, beklenen);
        // The locale is set only around the call and restored before QCOMPARE. A failing QCOMPARE
        // returns early and would otherwise leave the Turkish default in place for later tests.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QDate d = ileriAlTarihi(bugun, metin, QDate(2030, 6, 6));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(d, beklenen);
    }

    // chameleonButton4 sets tr2 from gecay, counting months from today and not from tr1, which is
    // set to 2020. Text that is not a number leaves tr2 as it was, still today plus 12 months; -1
    // moves it back one month.
    void ileriAlDugmesi()
    {
        o.ana->demisbasactur = QStringLiteral("1");
        Giris g(o.ana.get());
        g.tarih("tr1")->setDate(QDate(2020, 1, 1)); // months count from today, not from arrival
        g.kutu("gecay")->setText(QStringLiteral("12"));
        QTest::mouseClick(g.dugme("chameleonButton4"), Qt::LeftButton);
        QCOMPARE(g.tarih("tr2")->date(), QDate::currentDate().addMonths(12));
        g.kutu("gecay")->setText(QStringLiteral("x"));
        QTest::mouseClick(g.dugme("chameleonButton4"), Qt::LeftButton);
        QCOMPARE(g.tarih("tr2")->date(), QDate::currentDate().addMonths(12));
        g.kutu("gecay")->setText(QStringLiteral("-1"));
        QTest::mouseClick(g.dugme("chameleonButton4"), Qt::LeftButton);
        QCOMPARE(g.tarih("tr2")->date(), QDate::currentDate().addMonths(-1));
    }

    // Quotes, backslashes, percent, underscore, newlines and Turkish letters in every text field
    // must be stored unchanged.
    void metinlerAynenSaklanir()
    {
        const QString yer = QStringLiteral("Ağrı İl Sağlık Müdürlüğü'nün \\ %50 şubesi ĞÜŞİÖÇ");
        const QString unet = QStringLiteral("U'1\\%_");
        const QString tur = QStringLiteral("Genelge 'özel' ığüşöç");
        const QString ack = QStringLiteral("Çok satırlı\nAçıklama ' \\ % _ \"tırnak\"");
        const QString evrakno = QStringLiteral("2024/Ş'1");
        // Record 7 is cancelled, and the new record still gets 8, which the id lookup below relies
        // on.
        gelenYaz(7, QStringLiteral("E-7"), QStringLiteral("1"));
        o.ana->demisbasactur = QStringLiteral("1");
        Giris g(o.ana.get());
        doldur(g, tur, yer, gelis, QDate(2025, 3, 5));
        g.kutu("vnetno")->setText(unet);
        g.kutu("evrno")->setText(evrakno);
        g.ack()->setPlainText(ack);
        g.kaydet();
        QCOMPARE(o.etkilesim.metinler(), QStringList());
        QVERIFY(g.kapandi());

        const QString id = vtDeger(QStringLiteral("SELECT id FROM gevrak WHERE kayitno = 8"));
        QVERIFY(!id.isEmpty());
        QCOMPARE(gelenSutun(id, "evrakno"), evrakno);
        QCOMPARE(gelenSutun(id, "gyer"), yer);
        QCOMPARE(gelenSutun(id, "vnetno"), unet);
        QCOMPARE(gelenSutun(id, "bturu"), tur);
        QCOMPARE(gelenSutun(id, "ack"), ack);
        // The arrival date is stored dotted without padding and as yyyyMMdd; the validity date is
        // stored as yyyyMMdd.
        QCOMPARE(gelenSutun(id, "gtarih"), QStringLiteral("2024.3.5"));
        QCOMPARE(gelenSutun(id, "starih"), QStringLiteral("20240305"));
        QCOMPARE(gelenSutun(id, "sgtarih"), QStringLiteral("20250305"));
        QCOMPARE(gelenSutun(id, "per"), QStringLiteral("Şükrü Işık"));
        // A new record starts with cikis and durum at 0.
        QCOMPARE(gelenSutun(id, "cikis"), QStringLiteral("0"));
        QCOMPARE(gelenSutun(id, "durum"), QStringLiteral("0"));
        // "ş" of latin5 on the server, not two UTF-8 bytes.
        QVERIFY(sunucudakiHex(Oturum::ana(), QStringLiteral("gevrak"), QStringLiteral("per"), id.toLongLong())
                    .startsWith(QStringLiteral("DE")));

        // The list now shows the records of the new register number.
        ListeVeri &l1 = o.ana->l1()->veri();
        // After a new save, l1 is reloaded on register number 8, where sgtarih appears as
        // dd.MM.yyyy.
        QCOMPARE(l1.kayitSayisi(), 1);
        QCOMPARE(l1.alan(QStringLiteral("id")), id);
        QCOMPARE(l1.alan(QStringLiteral("gyer")), yer);
        QCOMPARE(l1.alan(QStringLiteral("sgtarih")), QStringLiteral("05.03.2025"));
    }

    // The edit happens in place. The seeded row carries validity 2024-04-01 and a cikis of 1,
    // which the edit must keep.
    void duzenlemeSatiriGunceller()
    {
        const QString id = gelenYaz(5, QStringLiteral("E-5"), QStringLiteral("0"), QStringLiteral("1"),
                                    QStringLiteral("20240401"));
        // Record 6 exists, so listing 5 shows that only record 5's row is shown and changed.
        gelenYaz(6, QStringLiteral("E-6"));
        listele(QStringLiteral("5"));
        ListeVeri &l1 = o.ana->l1()->veri();
        o.ana->demisbasactur = QStringLiteral("2");
        o.ana->demisbasacturid = id;
        {
            Giris g(o.ana.get());
            QVERIFY(g.dugme("chameleonButton1")->isVisible());
            QVERIFY(!g.dugme("chameleonButton2")->isVisible());
            QVERIFY(!g.dugme("chameleonButton3")->isVisible());
            QCOMPARE(g.kutu("urunkod")->text(), QStringLiteral("5"));
            QCOMPARE(g.kutu("evrno")->text(), QStringLiteral("E-5"));
            // eskievrno keeps the number read at opening, which the duplicate check treats as this
            // record's own.
            QCOMPARE(g.eskievrno(), QStringLiteral("E-5"));
            QCOMPARE(g.grp()->currentText(), QStringLiteral("Genelge"));
            QCOMPARE(g.kutu("gyeri")->text(), QStringLiteral("Ankara Valiliği"));
            QCOMPARE(g.tarih("tr1")->date(), QDate(2024, 3, 5));
            QCOMPARE(g.tarih("tr2")->date(), QDate(2024, 4, 1));
            QCOMPARE(g.ack()->toPlainText(), QStringLiteral("açıklama"));

            doldur(g, QStringLiteral("Dilekçe"), QStringLiteral("Çanakkale"), QDate(2024, 12, 31), QDate(2025, 1, 2));
            g.kutu("evrno")->setText(QStringLiteral("E-5/ğ"));
            g.kutu("vnetno")->setText(QStringLiteral("U-8"));
            g.ack()->setPlainText(QStringLiteral("yeni ' açıklama"));
            g.kaydet();
            QCOMPARE(o.etkilesim.metinler(), QStringList());
            QVERIFY(g.kapandi());
        }
        // The table takes the new number, dates and place, and per is rewritten, while kayitno and
        // cikis stay.
        QCOMPARE(gelenSutun(id, "evrakno"), QStringLiteral("E-5/ğ"));
        QCOMPARE(gelenSutun(id, "gtarih"), QStringLiteral("2024.12.31"));
        QCOMPARE(gelenSutun(id, "starih"), QStringLiteral("20241231"));
        QCOMPARE(gelenSutun(id, "sgtarih"), QStringLiteral("20250102"));
        QCOMPARE(gelenSutun(id, "per"), QStringLiteral("Şükrü Işık"));
        QCOMPARE(gelenSutun(id, "kayitno"), QStringLiteral("5"));
        QCOMPARE(gelenSutun(id, "cikis"), QStringLiteral("1"));
        QCOMPARE(gelenSutun(id, "durum"), QStringLiteral("0"));

        // The row holds the stored forms; fields the edit does not write stay.
        QCOMPARE(l1.kayitSayisi(), 1);
        QCOMPARE(l1.alan(QStringLiteral("evrakno")), QStringLiteral("E-5/ğ"));
        QCOMPARE(l1.alan(QStringLiteral("bturu")), QStringLiteral("Dilekçe"));
        QCOMPARE(l1.alan(QStringLiteral("gyer")), QStringLiteral("Çanakkale"));
        QCOMPARE(l1.alan(QStringLiteral("vnetno")), QStringLiteral("U-8"));
        QCOMPARE(l1.alan(QStringLiteral("ack")), QStringLiteral("yeni ' açıklama"));
        QCOMPARE(l1.alan(QStringLiteral("gtarih")), QStringLiteral("2024.12.31"));
        QCOMPARE(l1.alan(QStringLiteral("sgtarih")), QStringLiteral("02.01.2025"));
        // The list row keeps the per it was loaded with, shows cikis 1 as EVET and shows sgtarih
        // as dd.MM.yyyy.
        QCOMPARE(l1.alan(QStringLiteral("per")), QStringLiteral("Ayşe"));
        QCOMPARE(l1.alan(QStringLiteral("cikis")), QStringLiteral("EVET"));

        // A second edit of the same row reads its dates back.
        Giris g2(o.ana.get());
        QCOMPARE(g2.tarih("tr1")->date(), QDate(2024, 12, 31));
        QCOMPARE(g2.tarih("tr2")->date(), QDate(2025, 1, 2));
        QCOMPARE(g2.eskievrno(), QStringLiteral("E-5/ğ"));
        g2.kaydet();
        QCOMPARE(o.etkilesim.metinler(), QStringList());
        QCOMPARE(gelenSutun(id, "sgtarih"), QStringLiteral("20250102"));
    }

    // Both windows open before either saves, so both propose 11. The first save takes 11. The
    // second finds 11 taken, stores under 12 and reports the change, and l1 then shows the last
    // saved record.
    void ikiPencereAyniNumarayiOnerir()
    {
        gelenYaz(10, QStringLiteral("E-10"));
        o.ana->demisbasactur = QStringLiteral("1");
        Giris a(o.ana.get());
        Giris b(o.ana.get());
        QCOMPARE(a.kutu("urunkod")->text(), QStringLiteral("11"));
        QCOMPARE(b.kutu("urunkod")->text(), QStringLiteral("11"));
        for (Giris *g : {&a, &b})
            doldur(*g, QStringLiteral("Genelge"), QStringLiteral("Bursa"), gelis, gelis.addDays(30));
        a.kutu("evrno")->setText(QStringLiteral("A"));
        b.kutu("evrno")->setText(QStringLiteral("B"));
        a.kaydet();
        QCOMPARE(o.etkilesim.metinler(), QStringList());
        b.kaydet();
        // The second save gets the next number and says so.
        QCOMPARE(o.etkilesim.metinler(), QStringList{giris::kayitNoDegistiMetni(QStringLiteral("12"))});
        QVERIFY(a.kapandi() && b.kapandi());
        QCOMPARE(vtDeger(QStringLiteral("SELECT kayitno FROM gevrak WHERE evrakno = 'A'")), QStringLiteral("11"));
        QCOMPARE(vtDeger(QStringLiteral("SELECT kayitno FROM gevrak WHERE evrakno = 'B'")), QStringLiteral("12"));
        QCOMPARE(o.ana->l1()->veri().alan(QStringLiteral("evrakno")), QStringLiteral("B"));
    }

    // Four threads each save six records with the proposal 1, each on its own connection. Every
    // save must succeed, and the 24 numbers must be distinct with a maximum of 24, so numbering is
    // serialised on the server and no number is skipped.
    void eszamanliKayitlarFarkliNumaraAlir()
    {
        // Several workstations save at the same moment, each on a connection of its own.
        constexpr int istasyon = 4, kayit = 6;
        std::vector<std::vector<KayitSonucu>> sonuclar(istasyon);
        std::vector<std::unique_ptr<QThread>> iplikler;
        for (int i = 0; i < istasyon; ++i) {
            iplikler.emplace_back(QThread::create([i, &sonuclar] {
                const QString ad = QStringLiteral("istasyon%1").arg(i);
                {
                    const BaglantiAyarlari v = vtAyarlari();
                    // Each thread opens a named connection of its own, because a Qt connection may
                    // be used only in the thread that created it.
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ad);
                    db.setHostName(v.sunucu);
                    db.setPort(v.port);
                    db.setUserName(v.kullanici);
                    db.setPassword(v.sifre);
                    db.setDatabaseName(v.veritabani);
                    if (db.open()) {
                        for (int j = 0; j < kayit; ++j) {
                            GelenEvrakBilgisi b;
                            b.kayitno = QStringLiteral("1");
                            b.evrakno = QStringLiteral("İ%1-%2").arg(i).arg(j);
                            b.gyer = QStringLiteral("Sivas");
                            b.bturu = QStringLiteral("Genelge");
                            b.gtarih = gelis;
                            b.sgtarih = gelis.addDays(1);
                            sonuclar[size_t(i)].push_back(gelenEvrakEkle(b, QStringLiteral("Ayşe"), db));
                        }
                    }
                }
                // removeDatabase runs after the scope ends, so no QSqlDatabase handle to the
                // connection is still alive.
                QSqlDatabase::removeDatabase(ad);
            }));
        }
        for (auto &t : iplikler)
            t->start();
        for (auto &t : iplikler)
            QVERIFY(t->wait(60000));

        std::set<QString> numaralar;
        for (const auto &s : sonuclar) {
            // Each station must report all six results; a station whose connection did not open
            // has none and fails here.
            QCOMPARE(int(s.size()), kayit);
            for (const KayitSonucu &k : s) {
                QCOMPARE(k.durum, KayitSonucu::Kaydedildi);
                numaralar.insert(k.kayitno);
            }
        }
        QCOMPARE(int(numaralar.size()), istasyon * kayit);
        QCOMPARE(vtDeger(QStringLiteral("SELECT COUNT(DISTINCT kayitno) FROM gevrak")), QString::number(istasyon * kayit));
        QCOMPARE(vtDeger(QStringLiteral("SELECT MAX(kayitno) FROM gevrak")), QString::number(istasyon * kayit));
    }

    // The guard makes the update fail, which gives one system message with the error icon. The
    // window stays, and neither the table nor the l1 row changes; gtarih is still in its stored
    // dotted form.
    void reddedilenDegisiklik()
    {
        const QString id = gelenYaz(5, QStringLiteral("E-5"));
        listele(QStringLiteral("5"));
        o.ana->demisbasactur = QStringLiteral("2");
        o.ana->demisbasacturid = id;
        Giris g(o.ana.get());
        doldur(g, QStringLiteral("Dilekçe"), QStringLiteral("Çanakkale"), QDate(2024, 12, 31), QDate(2025, 1, 2));
        {
            GelenGuncellemeEngeli engel;
            g.kaydet();
        }
        // Reported, the window stays, neither table nor row changed.
        QCOMPARE(o.etkilesim.sorular.size(), 1);
        QCOMPARE(o.etkilesim.sorular.first().tur, Soru::Sistem);
        QCOMPARE(o.etkilesim.sorular.first().metin, QStringLiteral("Islem Iptal Edildi"));
        QCOMPARE(o.etkilesim.sorular.first().simge, Simge::Hata);
        QVERIFY(g.p->isVisible());
        QCOMPARE(gelenSutun(id, "gyer"), QStringLiteral("Ankara Valiliği"));
        QCOMPARE(o.ana->l1()->veri().alan(QStringLiteral("gyer")), QStringLiteral("Ankara Valiliği"));
        QCOMPARE(o.ana->l1()->veri().alan(QStringLiteral("gtarih")), QStringLiteral("2024.3.5"));

        // Once the server takes it again, the same window saves.
        g.kaydet();
        // Once the guard's scope has ended, the same window saves its typed values.
        QVERIFY(g.kapandi());
        QCOMPARE(gelenSutun(id, "gyer"), QStringLiteral("Çanakkale"));
    }

    // The three main-window actions only open windows, which are recorded by name. The two
    // incoming actions open dmrbasekle and the exit action opens dmrgidis; demisbasacturid becomes
    // the listed row's id, and nothing is written.
    void anaPenceredenAcilir()
    {
        const QString id = gelenYaz(3, QStringLiteral("E-3"));
        listele(QStringLiteral("3"));
        o.ana->yeniGelen();
        o.ana->gelenDegistir();
        o.ana->evrakCikis();
        QCOMPARE(o.etkilesim.acilanPencereler,
                 (QStringList{QStringLiteral("dmrbasekle"), QStringLiteral("dmrbasekle"), QStringLiteral("dmrgidis")}));
        QCOMPARE(o.ana->demisbasacturid, id);
        QCOMPARE(satirSayisi("gevrak"), 1);
        QCOMPARE(satirSayisi("gevrak2"), 0);
    }

    // evrno.kvz must not exist at the start. evraknoal writes 1 to the file and shows it, and
    // evraknokaydet advances the file to 2. Once the box holds other text, evraknokaydet leaves
    // the file at 2. Unlike the exit counter, this one has no zero padding.
    void sayacDosyasi()
    {
        o.ana->demisbasactur = QStringLiteral("1");
        Giris g(o.ana.get());
        const QString dosya = programDosyasi(QStringLiteral("evrno.kvz"));
        QVERIFY(!QFile::exists(dosya));
        g.p->evraknoal();
        QCOMPARE(g.kutu("evrno")->text(), QStringLiteral("1"));
        QCOMPARE(ayaroku(QStringLiteral("evrno"), QStringLiteral("evrno"), dosya), QStringLiteral("1"));
        g.p->evraknokaydet();
        QCOMPARE(ayaroku(QStringLiteral("evrno"), QStringLiteral("evrno"), dosya), QStringLiteral("2"));
        g.p->evraknoal();
        QCOMPARE(g.kutu("evrno")->text(), QStringLiteral("2"));
        g.kutu("evrno")->setText(QStringLiteral("elle"));
        g.p->evraknokaydet(); // the box no longer shows the counter
        QCOMPARE(ayaroku(QStringLiteral("evrno"), QStringLiteral("evrno"), dosya), QStringLiteral("2"));
    }

    // Text pasted from a word processor: refused before the server, naming field and characters.
    void ofisMetniReddedilir()
    {
        o.ana->demisbasactur = QStringLiteral("1");
        Giris g(o.ana.get());
        doldur(g, QStringLiteral("Genelge"), QStringLiteral("Ankara"), gelis, gelis.addDays(1));
        // Curly quotes, en dash, ellipsis and euro sign. The expected message names the Açıklama
        // field, lists these characters by order of appearance and ends with the cancel line; no
        // row appears.
        g.ack()->setPlainText(QStringLiteral("\u201CAcil\u201D \u2013 ekte\u2026 120 \u20AC"));
        g.kaydet();
        QCOMPARE(o.etkilesim.metinler(),
                 QStringList{QStringLiteral("Açıklama alanında veritabanının kabul etmediği karakter var: \u201C \u201D "
                                            "\u2013 \u2026 \u20AC\nIslem Iptal Edildi")});
        const Soru &s = o.etkilesim.sorular.first();
        QCOMPARE((QList<int>{s.baslikturu, s.simgeturu, s.dugmeturu}), (QList<int>{2, 2, 1}));
        QVERIFY(g.p->isVisible());
        QCOMPARE(satirSayisi("gevrak"), 0);
    }

    // The server drops the connection (idle time-out, restart): the search lists and the
    // save stores. While it stays away, both say so; no register number 1 is proposed.
    void kopanBaglantidaAramaVeKayit()
    {
        gelenYaz(7, QStringLiteral("E-7"));
        // The connection is dropped before the search, before the window reads its number and
        // before the save, and each step still succeeds.
        baglantiyiKopar(Oturum::ana());
        listele(QStringLiteral("7"));
        QCOMPARE(o.ana->l1()->veri().kayitSayisi(), 1);
        o.ana->demisbasactur = QStringLiteral("1");
        baglantiyiKopar(Oturum::ana());
        {
            Giris g(o.ana.get());
            QCOMPARE(g.kutu("urunkod")->text(), QStringLiteral("8"));
            doldur(g, QStringLiteral("Genelge"), QStringLiteral("Bursa"), gelis, gelis.addDays(1));
            g.kutu("evrno")->setText(QStringLiteral("E-8"));
            baglantiyiKopar(Oturum::ana());
            g.kaydet();
            QCOMPARE(o.etkilesim.metinler(), QStringList());
            QVERIFY(g.kapandi());
        }
        QCOMPARE(vtDeger(QStringLiteral("SELECT kayitno FROM gevrak WHERE evrakno = 'E-8'")), QStringLiteral("8"));

        // QSqlDatabase copies share one connection, so port 1 on db also applies to Oturum::ana().
        // After the drop, every reopen fails until the port is restored.
        QSqlDatabase db = Oturum::ana();
        const int port = db.port();
        db.setPort(1);
        baglantiyiKopar(db);
        listele(QStringLiteral("7"));
        // With the server away, the search empties l1 and reports aramaHatasiMetni with kinds 2, 3
        // and 1. The window then reports kayitNoAlinamadi and leaves urunkod empty rather than
        // proposing 1.
        QCOMPARE(o.ana->l1()->veri().kayitSayisi(), 0);
        QCOMPARE(o.etkilesim.metinler(), QStringList{aramaHatasiMetni});
        const Soru s = o.etkilesim.sorular.first();
        QCOMPARE((QList<int>{s.baslikturu, s.simgeturu, s.dugmeturu}), (QList<int>{2, 3, 1}));
        o.etkilesim.temizle();
        Giris g(o.ana.get());
        QCOMPARE(o.etkilesim.metinler(), QStringList{giris::kayitNoAlinamadi});
        QCOMPARE(g.kutu("urunkod")->text(), QString());
        o.etkilesim.temizle();
        doldur(g, QStringLiteral("Genelge"), QStringLiteral("Bursa"), gelis, gelis.addDays(1));
        g.kutu("evrno")->setText(QStringLiteral("E-9"));
        // The save fails with a message starting with baglantiHatasiMetni, and the window stays
        // open.
        g.kaydet();
        QCOMPARE(o.etkilesim.sorular.size(), 1);
        QVERIFY(o.etkilesim.sorular.first().metin.startsWith(baglantiHatasiMetni));
        QVERIFY(g.p->isVisible());

        // The server is back: the same window saves, under the next free number.
        db.setPort(port);
        // With the port back, the same window saves under 9, the next number after 8.
        o.etkilesim.temizle();
        g.kaydet();
        QCOMPARE(o.etkilesim.metinler(), QStringList());
        QVERIFY(g.kapandi());
        QCOMPARE(vtDeger(QStringLiteral("SELECT kayitno FROM gevrak WHERE evrakno = 'E-9'")), QStringLiteral("9"));
    }

    // Two clerks change two records to one document number while a third saves a new record
    // with it: the edits wait for the register's lock as the new save does, and one wins.
    void duzenlemelerYeniKayitlaSiralanir()
    {
        // Records 1 and 2 will both be edited to ORTAK while a new record asks for ORTAK as well.
        const QString id1 = gelenYaz(1, QStringLiteral("E-1"));
        const QString id2 = gelenYaz(2, QStringLiteral("E-2"));
        // A save in progress on another workstation holds the lock.
        const QString kilitAdi = QStringLiteral("pdxevrak.kayitno.gevrak");
        // The yonetici() connection holds the named lock, as another workstation's save would.
        // GET_LOCK returns 1 when the lock is obtained within 5 seconds. The name here must match
        // kilitAdi, which is used to release it.
        QSqlQuery y(yonetici());
        QVERIFY(y.exec(QStringLiteral("SELECT GET_LOCK('pdxevrak.kayitno.gevrak', 5)")) && y.next());
        QCOMPARE(y.value(0).toInt(), 1);

        struct Is {
            QString id, eski; // empty id: a new record
            KayitSonucu sonuc;
        };
        // Two edits with their old numbers and one new record. sonuc keeps its default if the
        // thread's connection throws.
        std::vector<Is> isler{{id1, QStringLiteral("E-1"), {}}, {id2, QStringLiteral("E-2"), {}}, {QString(), QString(), {}}};
        std::vector<std::unique_ptr<QThread>> iplikler;
        for (size_t i = 0; i < isler.size(); ++i) {
            iplikler.emplace_back(QThread::create([i, &isler] {
                const QString ad = QStringLiteral("memur%1").arg(i);
                {
                    // Each thread clones the main connection under a name of its own.
                    QSqlDatabase db = QSqlDatabase::cloneDatabase(QString::fromLatin1(anabaglanti), ad);
                    try {
                        Oturum::baglantiyiAc(db);
                        GelenEvrakBilgisi b;
                        b.evrakno = QStringLiteral("ORTAK");
                        b.gyer = QStringLiteral("Sivas");
                        b.bturu = QStringLiteral("Genelge");
                        b.gtarih = gelis;
                        b.sgtarih = gelis.addDays(1);
                        Is &is = isler[i];
                        is.sonuc = is.id.isEmpty() ? gelenEvrakEkle(b, QStringLiteral("Ayşe"), db)
                                                   : gelenEvrakGuncelle(is.id, b, is.eski, QStringLiteral("Ayşe"), db);
                    } catch (const VeritabaniHatasi &) {
                    }
                }
                QSqlDatabase::removeDatabase(ad);
            }));
        }
        for (auto &t : iplikler)
            t->start();
        // All three wait for the lock; none has written.
        int bekleyen = 0;
        // Polls up to 400 times at 25 ms, about 10 seconds, until three sessions are in the User
        // lock state. The two edits must queue on the lock just as the new save does.
        for (int i = 0; i < 400 && bekleyen < 3; ++i) {
            QThread::msleep(25);
            QSqlQuery q(yonetici());
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE = 'User lock'")) && q.next());
            bekleyen = q.value(0).toInt();
        }
        QCOMPARE(bekleyen, 3);
        // While the lock is held, no ORTAK row exists.
        QCOMPARE(vtDeger(QStringLiteral("SELECT COUNT(*) FROM gevrak WHERE evrakno = 'ORTAK'")), QStringLiteral("0"));

        QVERIFY(y.exec(QStringLiteral("SELECT RELEASE_LOCK('%1')").arg(kilitAdi)));
        for (auto &t : iplikler)
            QVERIFY(t->wait(60000));
        // Only saves and refusals with evrakNoVar are counted, so any other outcome makes the
        // totals miss 1 and 2.
        int kaydedilen = 0, reddedilen = 0;
        for (const Is &is : isler) {
            if (is.sonuc.durum == KayitSonucu::Kaydedildi)
                ++kaydedilen;
            else if (is.sonuc.durum == KayitSonucu::Reddedildi && is.sonuc.mesaj == giris::evrakNoVar)
                ++reddedilen;
        }
        // Whichever thread gets the lock first stores ORTAK; the other two find it taken and are
        // refused.
        QCOMPARE(kaydedilen, 1);
        QCOMPARE(reddedilen, 2);
        QCOMPARE(vtDeger(QStringLiteral("SELECT COUNT(*) FROM gevrak WHERE evrakno = 'ORTAK'")), QStringLiteral("1"));
    }
};

QTEST_MAIN(EvrakGirisTesti)
#include "tst_vt_evrakgiris.moc"
