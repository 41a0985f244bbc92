// The main window's hidden controls: the button of the developer's test window "Form1"
// with its password statement, the label program item and the label printing submenu.

#include "register/anapencere.h"
#include "session/ayarlar.h"
#include "session/binarytest.h"
#include "session/etiketprogrami.h"
#include "support/testortami.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace kvz;

namespace {

binarytest *testPenceresi()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<binarytest *>(w); b && b->isVisible())
            return b;
    return nullptr;
}

QAction *eylemBul(QWidget *w, const QString &ad)
{
    return w->findChild<QAction *>(ad);
}

} // namespace

class TstVtGizliKomutlar : public test::VtTesti {
    Q_OBJECT

    std::unique_ptr<test::ProgramKlasoru> m_klasor;
    std::unique_ptr<test::KayitliEtkilesim> m_etkilesim;

private slots:
    void init()
    {
        m_klasor = std::make_unique<test::ProgramKlasoru>();
        m_etkilesim = std::make_unique<test::KayitliEtkilesim>();
        Oturum::aktifkullanici = QStringLiteral("Ayşe");
        Oturum::aktifyetki = QStringLiteral("1111111");
    }
    void cleanup()
    {
        if (binarytest *b = testPenceresi())
            b->close();
        // Making and dropping a table is the administrator's: the program's account may not.
        Oturum::calistir(test::yonetici(), QStringLiteral("DROP TABLE IF EXISTS user"));
        test::hesapHaklariniYenile();
        m_etkilesim.reset();
        m_klasor.reset();
    }

    void gizliDenetimler()
    {
        AnaPencere a;
        a.show();
        auto *command1 = a.findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(command1);
        QVERIFY(command1->isHidden());
        QAction *etk = eylemBul(&a, QStringLiteral("etk"));
        QVERIFY(etk);
        QVERIFY(!etk->isVisible());
        QCOMPARE(etk->text(), QStringLiteral("Yazdırma Tasarımı"));
        auto *etiket = a.gelenMenusu()->findChild<QMenu *>(QStringLiteral("etiketyazdir"));
        QVERIFY(etiket);
        QCOMPARE(etiket->title(), QStringLiteral("Etiket Yazdır"));
        QVERIFY(!etiket->menuAction()->isVisible());
        QStringList ogeler;
        for (QAction *o : etiket->actions())
            ogeler << o->text();
        QCOMPARE(ogeler, (QStringList{"Yazdır", "Önizleme"}));
        for (QAction *o : etiket->actions())
            o->trigger(); // they do nothing
        QVERIFY(m_etkilesim->sorular.isEmpty());
    }

    void testPenceresiHatasi()
    {
        AnaPencere a;
        a.show();
        a.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        binarytest *b = testPenceresi();
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QStringLiteral("Form1"));
        QVERIFY(!b->isModal());
        // The register database has no table `user`: the failure is reported, the window
        // stays and the program goes on.
        b->Command1()->click();
        QCOMPARE(m_etkilesim->sorular.size(), 1);
        QVERIFY(m_etkilesim->sorular[0].metin.startsWith(QStringLiteral("Parola değiştirilemedi.")));
        QCOMPARE(m_etkilesim->sorular[0].simge, Simge::Hata);
        QCOMPARE(testPenceresi(), b);
        QVERIFY(a.isVisible());
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT 1 AS n")).metin(0, QStringLiteral("n")),
                 QStringLiteral("1"));
        // A second press on the hidden button brings up the same window.
        a.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QCOMPARE(testPenceresi(), b);
    }

    void testPenceresiParolasi()
    {
        // The password comes from the settings and travels as a value.
        QVERIFY(ayaryaz(QStringLiteral("binarytest"), QStringLiteral("sifre"), QStringLiteral("9'9) OR 1=1 --"),
                        m_klasor->dosya(QString::fromLatin1(baglantiAyarDosyasi))));
        QCOMPARE(baglantiAyarlariniOku().testSifresi, QStringLiteral("9'9) OR 1=1 --"));
        Oturum::calistir(test::yonetici(), QStringLiteral("CREATE TABLE user (User VARCHAR(16), Password VARCHAR(64))"));
        Oturum::calistir(test::yonetici(), QStringLiteral("INSERT INTO user VALUES ('kvz', ''), ('root', 'eski')"));
        // The set-up gives the account the rows of every table the register database holds.
        test::hesapHaklariniYenile();
        binarytest::goster()->Command1()->click();
        QVERIFY(m_etkilesim->sorular.isEmpty());
        const Kayitkumesi k = Oturum::sec(
            Oturum::ana(), QStringLiteral("SELECT User, Password, PASSWORD(?) AS beklenen FROM user ORDER BY User"),
            {QStringLiteral("9'9) OR 1=1 --")});
        QCOMPARE(k.metin(0, QStringLiteral("User")), QStringLiteral("kvz"));
        QCOMPARE(k.metin(0, QStringLiteral("Password")), k.metin(0, QStringLiteral("beklenen")));
        QCOMPARE(k.metin(1, QStringLiteral("Password")), QStringLiteral("eski"));
        // Without the settings file the built-in default serves.
        QVERIFY(QFile::remove(m_klasor->dosya(QString::fromLatin1(baglantiAyarDosyasi))));
        QCOMPARE(baglantiAyarlariniOku().testSifresi, QStringLiteral("741"));
    }

    void etiketProgrami()
    {
        AnaPencere a;
        QAction *etk = eylemBul(&a, QStringLiteral("etk"));
        const QString yol = m_klasor->dosya(QString::fromLatin1(etiketProgramiAdi));
        // Missing: a message, nothing started.
        etk->trigger();
        QCOMPARE(m_etkilesim->sorular.size(), 1);
        QVERIFY(m_etkilesim->sorular[0].metin.startsWith(QStringLiteral("Etiket programı bulunamadı")));
        QVERIFY(m_etkilesim->sorular[0].metin.contains(yol));
        // Present but not runnable.
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho baslatildi > etiket.txt\n");
        f.close();
        m_etkilesim->temizle();
        QVERIFY(!etiketPrograminiBaslat());
        QCOMPARE(m_etkilesim->sorular.size(), 1);
        QVERIFY(m_etkilesim->sorular[0].metin.startsWith(QStringLiteral("Etiket programı başlatılamadı")));
        // Runnable: started in the program folder, without waiting.
        QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        m_etkilesim->temizle();
        etk->trigger();
        QVERIFY(m_etkilesim->sorular.isEmpty());
        QTRY_VERIFY(QFile::exists(m_klasor->dosya(QStringLiteral("etiket.txt"))));
    }
};

QTEST_MAIN(TstVtGizliKomutlar)
#include "tst_vt_gizlikomutlar.moc"
