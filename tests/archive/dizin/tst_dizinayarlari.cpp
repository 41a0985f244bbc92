// The settings of the text index in baglanti.kvz: [dizin] acik and dil.

#include "archive/arsivhatasi.h"
#include "archive/dizin/dizinayarlari.h"
#include "support/testortami.h"

#include <QFile>
#include <QtTest>

using namespace kvz;
using namespace kvz::dizin;

class TstDizinAyarlari : public QObject {
    Q_OBJECT
private slots:
    void ayarlar_data()
    {
        QTest::addColumn<QByteArray>("icerik"); // of baglanti.kvz; "-" for no file
        QTest::addColumn<bool>("acik");
        QTest::addColumn<QString>("dil"); // empty: refused
        // No file, or a file without a [dizin] section, gives the defaults: index on, language
        // "tur".
        QTest::newRow("dosya yok") << QByteArray("-") << true << "tur";
        QTest::newRow("bölüm yok") << QByteArray("[mysql]\r\nport=3306\r\n") << true << "tur";
        QTest::newRow("kapalı") << QByteArray("[dizin]\r\nacik=0\r\n") << false << "tur";
        // Section and key names match in any case, and spaces around key and value are trimmed.
        QTest::newRow("kapalı, boşluklu") << QByteArray("[Dizin]\n ACIK = 0 \n") << false << "tur";
        QTest::newRow("açık") << QByteArray("[dizin]\r\nacik=1\r\n") << true << "tur";
        // Empty values leave the defaults in place.
        QTest::newRow("boş değer açık") << QByteArray("[dizin]\r\nacik=\r\ndil=\r\n") << true << "tur";
        // The same keys under another section are ignored.
        QTest::newRow("başka bölümde") << QByteArray("[mysql]\r\nacik=0\r\ndil=eng\r\n") << true << "tur";
        QTest::newRow("iki dil") << QByteArray("[dizin]\r\ndil=tur+eng\r\n") << true << "tur+eng";
        // A dil value holding a path, a space, or an empty name beside '+' is refused with an
        // ArsivHatasi.
        QTest::newRow("yol") << QByteArray("[dizin]\r\ndil=../../etc/x\r\n") << true << "";
        QTest::newRow("boşluklu ad") << QByteArray("[dizin]\r\ndil=tur eng\r\n") << true << "";
        QTest::newRow("boş ad") << QByteArray("[dizin]\r\ndil=tur+\r\n") << true << "";
    }
    void ayarlar()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, acik);
        QFETCH(QString, dil);
        test::ProgramKlasoru pk;
        // Any baglanti.kvz already there is removed, so the "-" row really has no file.
        QFile::remove(pk.dosya(QStringLiteral("baglanti.kvz")));
        if (icerik != "-") {
            QFile f(pk.dosya(QStringLiteral("baglanti.kvz")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        if (dil.isEmpty()) {
            try {
                dizinAyarlariniOku();
                QFAIL("kabul edildi");
            } catch (const ArsivHatasi &h) {
                // The refusal's message must name the setting "[dizin] dil".
                QVERIFY2(h.mesaj().contains(QStringLiteral("[dizin] dil")), qPrintable(h.mesaj()));
            }
            return;
        }
        const DizinAyarlari a = dizinAyarlariniOku();
        QCOMPARE(a.acik, acik);
        QCOMPARE(a.dil, dil);
    }
};

QTEST_GUILESS_MAIN(TstDizinAyarlari)
#include "tst_dizinayarlari.moc"
