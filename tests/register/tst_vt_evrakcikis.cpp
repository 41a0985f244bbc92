// The outgoing entry window against the test database: the proposals of a new exit, what
// the outgoing record stores, `cikis` of the incoming record, the checks and the
// duplicate number, the edit of an outgoing row, and a save that the server refuses.

#include "dmrgidis.h"
#include "evrakdeneme.h"
#include "evrakkayit.h"
#include "session/ayarlar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace kvz;
using namespace kvz::test;

namespace {

using Cikis = GirisPenceresi<DmrGidis>;

} // namespace

// QtTest case over the exit window. QtTest calls init before each test function, so every function
// starts from o.yenile() and one fresh incoming record whose id is kept in m_gelen. The two
// helpers differ only in the list they prepare and the mode they set before building the window.
class EvrakCikisTesti : public EvrakTesti {
    Q_OBJECT
    QString m_gelen; // incoming record 9 "E-9", validity 10 January 2025

    // The exit window of the incoming record, from its list row.
    std::unique_ptr<Cikis> yeniCikis()
    {
        // The incoming list is searched and the mode fields are set before make_unique builds the
        // window. Mode "1" with the incoming id gives the new-exit layout that
        // yeniCikisOnerilerVeKayit checks.
        o.ana->sgtarihyenikayitbul(QStringLiteral("9"));
        o.ana->demisbasactur2 = QStringLiteral("1");
        o.ana->demisbasacturid = m_gelen;
        return std::make_unique<Cikis>(o.ana.get());
    }
    // The edit window of outgoing record `id`, from the exit list of the incoming record.
    std::unique_ptr<Cikis> cikisDuzenle(const QString &id)
    {
        o.ana->sgtarihyenikayitbul(QStringLiteral("9"));
        // cikisKayitlari fills the exit list l2 once l1 points at record 9;
        // duzenlemeSatiriGunceller later checks the edited row in l2. Mode "2" with
        // demisbasacturid2 selects which outgoing row is edited.
        o.ana->cikisKayitlari();
        o.ana->demisbasactur2 = QStringLiteral("2");
        o.ana->demisbasacturid2 = id;
        return std::make_unique<Cikis>(o.ana.get());
    }

private slots:
    void init()
    {
        o.yenile();
        // The returned id is what outgoing rows must carry in gid, and the id through which
        // gelenSutun reads the cikis flag.
        m_gelen = gelenYaz(9, QStringLiteral("E-9"));
    }

    void yeniCikisOnerilerVeKayit()
    {
        auto c = yeniCikis();
        // Type, destination, vnetno and the incoming number are proposed from incoming record 9.
        // urunkod and evrno hold the first exit number of that record, 1.
        QCOMPARE(c->grp()->currentText(), QStringLiteral("Genelge"));
        QCOMPARE(c->kutu("gyeri")->text(), QStringLiteral("Ankara Valiliği"));
        QCOMPARE(c->kutu("vnetno")->text(), QStringLiteral("U-7"));
        QCOMPARE(c->kutu("gevrno")->text(), QStringLiteral("E-9"));
        QCOMPARE(c->kutu("gurunkod")->text(), QStringLiteral("9"));
        QCOMPARE(c->kutu("urunkod")->text(), QStringLiteral("1"));
        QCOMPARE(c->kutu("evrno")->text(), QStringLiteral("1"));
        QCOMPARE(c->tarih("tr1")->date(), QDate::currentDate());
        QCOMPARE(c->ack()->toPlainText(), QString());
        // New mode shows chameleonButton2 and hides chameleonButton1; the edit test expects the
        // opposite.
        QVERIFY(c->dugme("chameleonButton2")->isVisible());
        QVERIFY(!c->dugme("chameleonButton1")->isVisible());
        for (const char *ad : {"gurunkod", "gevrno", "urunkod"})
            QVERIFY(c->kutu(ad)->isReadOnly());

        // An exit date after the validity date is taken; the record keeps the validity date.
        c->tarih("tr1")->setDate(QDate(2026, 1, 1));
        // The quote, backslash and percent check that the destination is stored exactly; it is
        // read back unchanged from gyer below.
        c->kutu("gyeri")->setText(QStringLiteral("Iğdır Valiliği'ne \\ %"));
        c->ack()->setPlainText(QStringLiteral("ilk çıkış"));
        c->kaydet();
        // An empty list of shown texts means no check refused the save.
        QCOMPARE(o.etkilesim.metinler(), QStringList());
        QVERIFY(c->kapandi());

        // gevrak2 is empty after init, so this query without WHERE returns the one row just saved.
        const QString id = vtDeger(QStringLiteral("SELECT id FROM gevrak2"));
        QCOMPARE(cikisSutun(id, "gid"), m_gelen);
        QCOMPARE(cikisSutun(id, "gkayitno"), QStringLiteral("9"));
        QCOMPARE(cikisSutun(id, "kayitno"), QStringLiteral("1"));
        QCOMPARE(cikisSutun(id, "gevrakno"), QStringLiteral("E-9"));
        QCOMPARE(cikisSutun(id, "evrakno"), QStringLiteral("1"));
        QCOMPARE(cikisSutun(id, "gyer"), QStringLiteral("Iğdır Valiliği'ne \\ %"));
        // gtarih is year.month.day without zero padding and starih is yyyyMMdd of the exit date.
        // sgtarih copies the incoming validity, 20250110, even though the exit date 2026-01-01 is
        // later.
        QCOMPARE(cikisSutun(id, "gtarih"), QStringLiteral("2026.1.1"));
        QCOMPARE(cikisSutun(id, "starih"), QStringLiteral("20260101"));
        QCOMPARE(cikisSutun(id, "sgtarih"), QStringLiteral("20250110"));
        QCOMPARE(cikisSutun(id, "vnetno"), QStringLiteral("U-7"));
        QCOMPARE(cikisSutun(id, "bturu"), QStringLiteral("Genelge"));
        QCOMPARE(cikisSutun(id, "ack"), QStringLiteral("ilk çıkış"));
        QCOMPARE(cikisSutun(id, "per"), QStringLiteral("Şükrü Işık"));
        QCOMPARE(cikisSutun(id, "durum"), QStringLiteral("0"));
        // Saving an exit sets cikis of the incoming record to 1.
        QCOMPARE(gelenSutun(m_gelen, "cikis"), QStringLiteral("1"));
        // The lists wait for the next search.
        QCOMPARE(o.ana->l1()->veri().alan(QStringLiteral("cikis")), QString());
        // An empty cikis field on l1 and no rows on l2 show that the save reloads neither list.
        QCOMPARE(o.ana->l2()->veri().kayitSayisi(), 0);

        // A second exit gets a number of its own; the flag stays.
        auto c2 = yeniCikis();
        // With one exit stored, the next proposal for record 9 is 2.
        QCOMPARE(c2->kutu("urunkod")->text(), QStringLiteral("2"));
        c2->kaydet();
        QVERIFY(c2->kapandi());
        QCOMPARE(satirSayisi("gevrak2"), 2);
        // MAX confirms that the second row got kayitno 2 and not a repeat of 1.
        QCOMPARE(vtDeger(QStringLiteral("SELECT MAX(kayitno) FROM gevrak2")), QStringLiteral("2"));
        QCOMPARE(gelenSutun(m_gelen, "cikis"), QStringLiteral("1"));
    }

    // Each row gives the mode, the type, destination and number typed, and the single message
    // expected, or an empty message when the save must go through. The rows fix the order: type,
    // then destination, then number. They also fix that new and edit modes word a missing
    // destination differently.
    void denetimler_data()
    {
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("evrakno");
        QTest::addColumn<QString>("mesaj");
        const QString tur = QStringLiteral("Genelge"), yer = QStringLiteral("Tokat");
        QTest::newRow("type first") << true << QString() << QString() << "Ç-1" << giris::belgeTuruYok;
        QTest::newRow("destination, new") << true << tur << QString() << "yeni" << giris::gidecegiYerYok;
        QTest::newRow("destination, edit") << false << tur << QString() << "Ç-2" << giris::gidisYeriYok;
        QTest::newRow("number of an exit") << true << tur << yer << "Ç-1" << giris::evrakNoVar;
        // Ç-3 is seeded with the extra "1" argument, yet its number still blocks a new exit.
        QTest::newRow("number of a cancelled exit") << true << tur << yer << "Ç-3" << giris::evrakNoVar;
        // A number used only by an incoming record does not clash with exit numbers.
        QTest::newRow("number of an incoming record only") << true << tur << yer << "E-9" << QString();
        // An edit of the row holding Ç-2 may keep Ç-2, while taking Ç-1 of another row fails.
        QTest::newRow("edit keeps its number") << false << tur << yer << "Ç-2" << QString();
        QTest::newRow("edit takes another's number") << false << tur << yer << "Ç-1" << giris::evrakNoVar;
    }

    void denetimler()
    {
        QFETCH(bool, yeni);
        QFETCH(QString, tur);
        QFETCH(QString, yer);
        QFETCH(QString, evrakno);
        QFETCH(QString, mesaj);
        // Three exits of the incoming record are seeded for every row. Only the second is edited,
        // and only the third carries the extra "1".
        cikisYaz(m_gelen, 1, QStringLiteral("Ç-1"));
        const QString id2 = cikisYaz(m_gelen, 2, QStringLiteral("Ç-2"));
        cikisYaz(m_gelen, 3, QStringLiteral("Ç-3"), QStringLiteral("1"));
        auto c = yeni ? yeniCikis() : cikisDuzenle(id2);
        c->grp()->setEditText(tur);
        c->kutu("gyeri")->setText(yer);
        c->kutu("evrno")->setText(evrakno);
        c->kaydet();
        if (mesaj.isEmpty()) {
            QCOMPARE(o.etkilesim.metinler(), QStringList());
            QVERIFY(c->kapandi());
            // A new save adds a fourth row; an edit leaves three because it changes id2 in place.
            QCOMPARE(satirSayisi("gevrak2"), yeni ? 4 : 3);
            return;
        }
        QCOMPARE(o.etkilesim.metinler(), QStringList{mesaj});
        // On refusal the window stays open, the row count stays 3 and id2 keeps its seeded
        // destination, so nothing was written.
        QVERIFY(c->p->isVisible());
        QCOMPARE(satirSayisi("gevrak2"), 3);
        QCOMPARE(cikisSutun(id2, "gyer"), QStringLiteral("İzmir Valiliği"));
    }

    // Edit mode shows only chameleonButton1. The boxes are read from the seeded row, then every
    // editable field is changed and saved.
    void duzenlemeSatiriGunceller()
    {
        const QString id = cikisYaz(m_gelen, 4, QStringLiteral("Ç-4"));
        {
            auto c = cikisDuzenle(id);
            QVERIFY(c->dugme("chameleonButton1")->isVisible());
            QVERIFY(!c->dugme("chameleonButton2")->isVisible());
            QVERIFY(!c->dugme("chameleonButton3")->isVisible());
            QCOMPARE(c->kutu("urunkod")->text(), QStringLiteral("4"));
            QCOMPARE(c->kutu("gurunkod")->text(), QStringLiteral("9"));
            QCOMPARE(c->kutu("gevrno")->text(), QStringLiteral("E-9"));
            QCOMPARE(c->kutu("gyeri")->text(), QStringLiteral("İzmir Valiliği"));
            // The exit date comes from the stored row, 2024-04-01, not from today as in new mode.
            QCOMPARE(c->tarih("tr1")->date(), QDate(2024, 4, 1));

            c->tarih("tr1")->setDate(QDate(2024, 11, 30));
            c->kutu("gyeri")->setText(QStringLiteral("Şırnak"));
            c->kutu("evrno")->setText(QStringLiteral("Ç-4/b"));
            c->grp()->setEditText(QStringLiteral("Dilekçe"));
            c->ack()->setPlainText(QStringLiteral("düzeltildi"));
            c->kaydet();
            QCOMPARE(o.etkilesim.metinler(), QStringList());
            QVERIFY(c->kapandi());
        }
        QCOMPARE(cikisSutun(id, "gyer"), QStringLiteral("Şırnak"));
        QCOMPARE(cikisSutun(id, "evrakno"), QStringLiteral("Ç-4/b"));
        QCOMPARE(cikisSutun(id, "gtarih"), QStringLiteral("2024.11.30"));
        QCOMPARE(cikisSutun(id, "starih"), QStringLiteral("20241130"));
        QCOMPARE(cikisSutun(id, "per"), QStringLiteral("Şükrü Işık"));
        // Untouched by an edit.
        QCOMPARE(cikisSutun(id, "sgtarih"), QStringLiteral("20250110"));
        QCOMPARE(cikisSutun(id, "kayitno"), QStringLiteral("4"));
        QCOMPARE(cikisSutun(id, "gid"), m_gelen);

        // The l2 row is changed in place to the stored forms: gtarih in the dotted form, the type
        // and the text as typed.
        ListeVeri &l2 = o.ana->l2()->veri();
        QCOMPARE(l2.alan(QStringLiteral("gyer")), QStringLiteral("Şırnak"));
        QCOMPARE(l2.alan(QStringLiteral("gtarih")), QStringLiteral("2024.11.30"));
        QCOMPARE(l2.alan(QStringLiteral("bturu")), QStringLiteral("Dilekçe"));
        QCOMPARE(l2.alan(QStringLiteral("ack")), QStringLiteral("düzeltildi"));
        // demisbasacturid2 still holds id from cikisDuzenle, so setting only the mode opens the
        // same row again, and its date must come back as saved.
        o.ana->demisbasactur2 = QStringLiteral("2");
        Cikis tekrar(o.ana.get());
        QCOMPARE(tekrar.tarih("tr1")->date(), QDate(2024, 11, 30));
    }

    // While the guard lives, the update of the incoming flag fails. The expected result is one
    // system message, no outgoing row and cikis still 0, so the outgoing insert is undone with it.
    void reddedilenCikisYarimKalmaz()
    {
        auto c = yeniCikis();
        {
            // The outgoing record would go in, the flag of the incoming record not.
            GelenGuncellemeEngeli engel;
            c->kaydet();
        }
        QCOMPARE(o.etkilesim.sorular.size(), 1);
        QCOMPARE(o.etkilesim.sorular.first().tur, Soru::Sistem);
        QCOMPARE(o.etkilesim.sorular.first().metin, QStringLiteral("Islem Iptal Edildi"));
        QVERIFY(c->p->isVisible());
        QCOMPARE(satirSayisi("gevrak2"), 0);
        QCOMPARE(gelenSutun(m_gelen, "cikis"), QStringLiteral("0"));

        // The guard's scope has ended, so the unchanged window saves and both writes appear.
        c->kaydet();
        QVERIFY(c->kapandi());
        QCOMPARE(satirSayisi("gevrak2"), 1);
        QCOMPARE(gelenSutun(m_gelen, "cikis"), QStringLiteral("1"));
    }

    // evrno2.kvz is removed so the counter starts over. evraknoal shows six digits, 000001, and
    // evraknokaydet advances the file. The next evraknoal then shows 000002, which the file also
    // holds.
    void sayacDosyasiAltiHane()
    {
        auto c = yeniCikis();
        const QString dosya = programDosyasi(QStringLiteral("evrno2.kvz"));
        QFile::remove(dosya);
        c->p->evraknoal();
        QCOMPARE(c->kutu("evrno")->text(), QStringLiteral("000001"));
        c->p->evraknokaydet();
        c->p->evraknoal();
        QCOMPARE(c->kutu("evrno")->text(), QStringLiteral("000002"));
        QCOMPARE(ayaroku(QStringLiteral("evrno"), QStringLiteral("evrno"), dosya), QStringLiteral("000002"));
    }
};

QTEST_MAIN(EvrakCikisTesti)
#include "tst_vt_evrakcikis.moc"
