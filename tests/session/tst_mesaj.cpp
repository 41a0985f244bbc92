// The message dialog: what each kind shows and what each way of closing answers, and the
// program's own channel showing it with the focused answer asked for.

#include "session/etkilesim.h"
#include "session/mesaj.h"

#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

using namespace kvz;

namespace {
// Runs the dialog modally and lets `islem` close it once it is shown.
int calistir(MesajPenceresi &m, std::function<void()> islem)
{
    QTimer::singleShot(0, &m, [&] { islem(); });
    m.exec();
    return m.mesajsonuc();
}
} // namespace

class TstMesaj : public QObject {
    Q_OBJECT
private slots:
    void turler_data()
    {
        QTest::addColumn<int>("baslik");
        QTest::addColumn<int>("simge");
        QTest::addColumn<int>("dugme");
        QTest::addColumn<QString>("baslikMetni");
        QTest::addColumn<QString>("gorunenler"); // i1 i2 i3 TAMAM EVET HAYIR
        QTest::newRow("bildirim") << 2 << 2 << 1 << "DİKKAT" << "010100";
        QTest::newRow("soru") << 2 << 2 << 2 << "DİKKAT" << "010011";
        QTest::newRow("yazdirma hatasi") << 2 << 3 << 1 << "DİKKAT" << "100100";
        QTest::newRow("baglanti") << 1 << 1 << 1 << "TAMAM" << "001100";
        QTest::newRow("uyari onay") << 3 << 4 << 0 << "UYARI" << "000000";
        QTest::newRow("bilinmeyen") << 5 << 0 << 3 << "" << "000000";
        QTest::newRow("onay") << 4 << 1 << 2 << "ONAY" << "001011";
    }
    void turler()
    {
        QFETCH(int, baslik);
        QFETCH(int, simge);
        QFETCH(int, dugme);
        QFETCH(QString, baslikMetni);
        QFETCH(QString, gorunenler);
        MesajPenceresi m;
        // A dialog that showed everything before must not carry it over.
        m.hazirla(QStringLiteral("önce"), 2, 3, 2);
        m.hazirla(QStringLiteral("Kayıt Bulunamadı..."), baslik, simge, dugme);
        m.show();
        QCOMPARE(m.windowTitle(), baslikMetni);
        QCOMPARE(m.metinEtiketi()->text(), QStringLiteral("Kayıt Bulunamadı..."));
        const QList<QWidget *> w{m.simge(3), m.simge(2), m.simge(1), m.tamamDugmesi(), m.evetDugmesi(),
                                 m.hayirDugmesi()};
        QString gercek;
        for (QWidget *x : w)
            gercek += x->isVisible() ? u'1' : u'0';
        QCOMPARE(gercek, gorunenler);
        QCOMPARE(m.size(), QSize(385, 118));
    }

    void kapatma_data()
    {
        QTest::addColumn<int>("dugmeturu");
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("tamam") << 1 << "TAMAM" << 1;
        QTest::newRow("evet") << 2 << "EVET" << 1;
        QTest::newRow("hayir") << 2 << "HAYIR" << 0;
        QTest::newRow("esc soru") << 2 << "Esc" << 2;
        QTest::newRow("esc tamam") << 1 << "Esc" << 2;
        QTest::newRow("kapat kutusu") << 1 << "close" << 2;
        QTest::newRow("dugmesiz esc") << 0 << "Esc" << 2;
        // Enter presses the focused button: "TAMAM" or "EVET" at first, "HAYIR" after a Tab.
        QTest::newRow("enter tamam") << 1 << "Enter" << 1;
        QTest::newRow("enter evet") << 2 << "Enter" << 1;
        QTest::newRow("tus takimi enter") << 2 << "keypad Enter" << 1;
        QTest::newRow("tab enter hayir") << 2 << "Tab Enter" << 0;
        QTest::newRow("dugmesiz enter") << 0 << "Enter Esc" << 2;
    }
    void kapatma()
    {
        QFETCH(int, dugmeturu);
        QFETCH(QString, nasil);
        QFETCH(int, sonuc);
        MesajPenceresi m;
        m.hazirla(QStringLiteral("Emin misiniz?"), 2, 2, dugmeturu);
        const int r = calistir(m, [&] {
            if (nasil == QLatin1String("TAMAM"))
                QTest::mouseClick(m.tamamDugmesi(), Qt::LeftButton);
            else if (nasil == QLatin1String("EVET"))
                QTest::mouseClick(m.evetDugmesi(), Qt::LeftButton);
            else if (nasil == QLatin1String("HAYIR"))
                QTest::mouseClick(m.hayirDugmesi(), Qt::LeftButton);
            else if (nasil == QLatin1String("Esc"))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &m, Qt::Key_Escape);
            else if (nasil.contains(QLatin1String("Enter")))
                enterIleKapat(m, nasil);
            else
                m.close();
        });
        QCOMPARE(r, sonuc);
    }

    // The focused button is marked as such from the first moment, without a Tab.
    void odakGorunur()
    {
        MesajPenceresi m;
        m.hazirla(QStringLiteral("Emin misiniz?"), 2, 2, 2);
        m.show();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QStyleOptionButton o;
        o.initFrom(m.evetDugmesi());
        QVERIFY(o.state & QStyle::State_HasFocus);
        QVERIFY(o.state & QStyle::State_KeyboardFocusChange);
        // A second dialog after the first one starts marked too.
        m.close();
        m.hazirla(QStringLiteral("Tamam"), 2, 2, 1);
        m.show();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        o.initFrom(m.tamamDugmesi());
        QVERIFY(o.state & QStyle::State_HasFocus);
        QVERIFY(o.state & QStyle::State_KeyboardFocusChange);
    }

    // The program's own channel (no test channel installed) shows the real dialog. Enter,
    // pressed on the focused control of the modal window once it is up, takes the answer
    // asked to be focused: "HAYIR" for a question asked with Odak::Hayir.
    void pencereliKanalOdagi_data()
    {
        QTest::addColumn<int>("dugmeturu");
        QTest::addColumn<int>("odak"); // 0 Odak::Evet, 1 Odak::Hayir
        QTest::addColumn<QString>("odaktaki");
        QTest::addColumn<bool>("sonuc");
        QTest::newRow("hayir odakta") << 2 << 1 << "HAYIR" << false;
        QTest::newRow("evet odakta") << 2 << 0 << "EVET" << true;
        QTest::newRow("bildirim") << 1 << 1 << "TAMAM" << true;
    }
    void pencereliKanalOdagi()
    {
        QFETCH(int, dugmeturu);
        QFETCH(int, odak);
        QFETCH(QString, odaktaki);
        QFETCH(bool, sonuc);
        etkilesimAyarla(nullptr);
        QString basilan, baslik;
        QTimer bekci;
        bekci.setInterval(10);
        connect(&bekci, &QTimer::timeout, this, [&] {
            QWidget *pencere = QApplication::activeModalWidget();
            if (!pencere || !pencere->isVisible())
                return;
            bekci.stop();
            baslik = pencere->windowTitle();
            QWidget *hedef = pencere->focusWidget() ? pencere->focusWidget() : pencere;
            if (auto *b = qobject_cast<QPushButton *>(hedef))
                basilan = b->text();
            QTest::keyClick(hedef, Qt::Key_Return);
            if (pencere->isVisible()) // Enter did nothing: the test fails, the window goes
                QTimer::singleShot(0, pencere, &QWidget::close);
        });
        bekci.start();
        const bool cevap = mesajver(QStringLiteral("Sayfalar Silinsin mi?"), 4, 2, dugmeturu,
                                    odak ? Odak::Hayir : Odak::Evet);
        QCOMPARE(baslik, QStringLiteral("ONAY"));
        QCOMPARE(basilan, odaktaki);
        QCOMPARE(cevap, sonuc);
    }

private:
    // Keys sent where the keyboard is, as a user types them.
    static void enterIleKapat(MesajPenceresi &m, const QString &nasil)
    {
        auto odak = [&m] { return m.focusWidget() ? m.focusWidget() : static_cast<QWidget *>(&m); };
        if (nasil.startsWith(QLatin1String("Tab")))
            QTest::keyClick(odak(), Qt::Key_Tab);
        if (nasil.startsWith(QLatin1String("keypad")))
            QTest::keyClick(odak(), Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(odak(), Qt::Key_Return);
        // A window with no button stays open.
        if (nasil.endsWith(QLatin1String("Esc"))) {
            QVERIFY(m.isVisible());
            QTest::keyClick(odak(), Qt::Key_Escape);
        }
    }
};

QTEST_MAIN(TstMesaj)
#include "tst_mesaj.moc"
