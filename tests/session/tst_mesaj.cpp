// The message dialog: what each kind shows and what each way of closing answers.

#include "session/mesaj.h"

#include <QLabel>
#include <QPushButton>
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
            else
                m.close();
        });
        QCOMPARE(r, sonuc);
    }
};

QTEST_MAIN(TstMesaj)
#include "tst_mesaj.moc"
