// The archive table on the real server: one record's documents listed without their
// blobs, a blob stored and read back byte for byte, texts as typed, deleting.

#include "archive/arsivblob.h"
#include "archive/arsivtablosu.h"
#include "archive/calismaklasoru.h"
#include "session/oturum.h"
#include "support/testortami.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace kvz;

// Every slot runs against the real server, and init empties the tables before each one, so counts
// such as the two rows listed for gelen are exact.
class TstVtArsivTablosu : public test::VtTesti {
    Q_OBJECT
private slots:
    void init() { test::tablolariBosalt(); }

    void arsivTarihiBicimi()
    {
        // Month and day are not zero-padded: 5 January 2013 gives "2013.1.5".
        QCOMPARE(arsivTarihi(QDate(2013, 1, 5)), QStringLiteral("2013.1.5"));
        QCOMPARE(arsivTarihi(QDate(2012, 6, 16)), QStringLiteral("2012.6.16"));
        QCOMPARE(arsivTarihi(QDate(2013, 12, 31)), QStringLiteral("2013.12.31"));
    }

    void ekleListeleAcSil()
    {
        // gelen and giden share record "7" but differ in the second field, so listing one must not
        // return the other's row.
        const ArsivSahibi gelen{QStringLiteral("7"), 1, 1}, giden{QStringLiteral("7"), 2, 1};
        QByteArray blob(300000, Qt::Uninitialized);
        for (int i = 0; i < blob.size(); ++i)
            blob[i] = char(i * 7 + i / 256); // every byte value, NUL and quote included
        // The apostrophe, double quotes, backslash, semicolon and the LIKE wildcards % and _ must
        // all come back unchanged through listele.
        const QString ack = QStringLiteral("Müdür'ün \"imzalı\" yazısı; \\ %_");
        const qlonglong a = arsivtablosu::ekle(gelen, ack, arsivTarihi(QDate(2013, 1, 5)), blob);
        const qlonglong b = arsivtablosu::ekle(gelen, QString(), QStringLiteral("2013.3.9"), QByteArray("x"));
        arsivtablosu::ekle(giden, QStringLiteral("giden"), QStringLiteral("2013.3.9"), QByteArray("y"));
        // This row belongs to record "8", so it must not appear in gelen's list.
        arsivtablosu::ekle({QStringLiteral("8"), 1, 1}, QStringLiteral("baska"), QStringLiteral("2013.3.9"), QByteArray("z"));

        // The rows come back in insert order, a before b; the checks on l[0] and l[1] rely on
        // that.
        const QVector<ArsivSatiri> l = arsivtablosu::listele(gelen);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].id, a);
        QCOMPARE(l[0].ack, ack);
        QCOMPARE(l[0].tarih, QStringLiteral("2013.1.5"));
        QCOMPARE(l[0].did, QStringLiteral("7"));
        // tip comes back as the text "1", though it was given as the integer 1.
        QCOMPARE(l[0].tip, QStringLiteral("1"));
        QCOMPARE(l[1].id, b);
        QCOMPARE(l[1].ack, QString());
        QCOMPARE(arsivtablosu::listele(giden).size(), 1);
        QCOMPARE(arsivtablosu::listele(ArsivSahibi{}).size(), 0); // no record chosen: nothing

        QCOMPARE(*arsivtablosu::blobOku(a), blob);
        // sil returns the number of rows it removed: 1 here, then 0 for the same id below, once
        // blobOku already finds nothing.
        QCOMPARE(arsivtablosu::sil(a), 1);
        QVERIFY(!arsivtablosu::blobOku(a).has_value());
        QCOMPARE(arsivtablosu::sil(a), 0);
        QCOMPARE(arsivtablosu::listele(gelen).size(), 1);
    }

    void belgeSunucudanGecerek()
    {
        test::ProgramKlasoru pk;
        const QString t = taramaKlasoru(), d = ddataKlasoru();
        // Each of the eleven pages holds 1000 + i bytes of value i, so a swapped, shortened or
        // missing page fails the byte compare below.
        for (int i = 1; i <= 11; ++i) {
            QFile f(QDir(t).filePath(sayfaDosyaAdi(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1000 + i, char(i)));
        }
        const QString k = arsivAnahtarMetni();
        const qlonglong id = arsivtablosu::ekle({QStringLiteral("3"), 1, 1}, QStringLiteral("on bir sayfa"),
                                                QStringLiteral("2013.1.5"), arsivBlobuYap(t, k));
        // The pages are unpacked from the stored blob into the data folder with the same key k,
        // and their order must equal sayfaSirasi of the scan folder.
        QCOMPARE(arsivBlobuAc(*arsivtablosu::blobOku(id), d, k), sayfaSirasi(t));
        for (int i = 1; i <= 11; ++i) {
            QFile f(QDir(d).filePath(sayfaDosyaAdi(i)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray(1000 + i, char(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TstVtArsivTablosu)
#include "tst_vt_arsivtablosu.moc"
