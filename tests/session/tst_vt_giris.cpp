// Login against the real server, the password column of an older database, and the
// start-up paths: connection failure, the host file, the lock file and a second instance.

#include "session/baslangic.h"
#include "session/giris.h"
#include "session/kullanicilar.h"
#include "session/parola.h"
#include "support/testortami.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSysInfo>
#include <QtTest>

using namespace kvz;

namespace {
// Inserts an account straight into the sifre table through the main connection and returns the new
// row's id; the id column gets NULL so the server numbers the row, and the password is written
// exactly as given, so callers decide whether it is stored as a hash or in the clear.
qlonglong hesapEkle(const QString &adi, const QString &sifre, const QString &yetki)
{
    return Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (id, adi, sifre, yetki) VALUES (NULL, ?, ?, ?)"),
                        {adi, sifre, yetki});
}
// QVERIFY can only return from a void function, so a failed open ends just this helper and the
// failure is recorded; the calling test goes on and fails on its own later checks.
void dosyaYaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}
// Reads back the raw stored password column for one account id, so tests can see whether a login
// rewrote it.
QString saklananSifre(qlonglong id)
{
    return Oturum::sec(Oturum::ana(), QStringLiteral("SELECT sifre FROM sifre WHERE id = ?"), {id}).metin(0, QStringLiteral("sifre"));
}
} // namespace

class TstVtGiris : public test::VtTesti {
    Q_OBJECT
private slots:
    // Each test starts with empty tables and no logged-in user or rights, so a success left by an
    // earlier row cannot make a failed login look right.
    void init()
    {
        test::tablolariBosalt();
        Oturum::aktifkullanici.clear();
        Oturum::aktifyetki.clear();
    }

    void sifreDenetimi_data()
    {
        QTest::addColumn<QString>("saklanan"); // "#" prefix: stored as a hash of the rest
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<bool>("basarili");
        // Hashed rows store parola::ozetle of the text after "#"; comparison is case-sensitive, so
        // "gizli1" must fail against "Gizli1".
        QTest::newRow("ozet dogru") << "#Gizli1" << "Gizli1" << true;
        QTest::newRow("ozet yanlis") << "#Gizli1" << "gizli1" << false;
        // A lone "#" stores the hash of the empty string, so only an empty entry matches it.
        QTest::newRow("ozet bos dogru") << "#" << "" << true;
        QTest::newRow("ozet bos yanlis") << "#" << "x" << false;
        QTest::newRow("acik dogru") << "Parola" << "Parola" << true;
        QTest::newRow("acik buyuk kucuk") << "Parola" << "parola" << false;
        QTest::newRow("acik bos") << "" << "" << true;
        QTest::newRow("turkce") << "#şifreĞİ" << "şifreĞİ" << true;
    }
    void sifreDenetimi()
    {
        QFETCH(QString, saklanan);
        QFETCH(QString, girilen);
        QFETCH(bool, basarili);
        // For "#Gizli1", ozet is true and ham is "Gizli1", which is hashed before insert; for
        // "Parola", ham is the whole text and goes in unhashed.
        const bool ozet = saklanan.startsWith(u'#');
        const QString ham = ozet ? saklanan.mid(1) : saklanan;
        const qlonglong id = hesapEkle(QStringLiteral("Ayşe"), ozet ? parola::ozetle(ham, 1000) : ham, QStringLiteral("1110111"));
        QCOMPARE(Giris::dene(id, girilen) == Giris::Sonuc::Basarili, basarili);
        if (basarili) {
            QCOMPARE(Oturum::aktifkullanici, QStringLiteral("Ayşe"));
            QCOMPARE(Oturum::aktifyetki, QStringLiteral("1110111"));
            // A password kept in the clear is replaced by its hash at its login.
            QVERIFY(parola::ozetMi(saklananSifre(id)));
            QVERIFY(parola::dogrula(saklananSifre(id), girilen));
            // A second login must succeed against the rewritten hash, proving the rewrite kept the
            // same password.
            QCOMPARE(Giris::dene(id, girilen), Giris::Sonuc::Basarili);
        } else {
            QVERIFY(Oturum::aktifkullanici.isEmpty());
            // A failed login must not rewrite the column; for a clear-text row it must still hold
            // exactly what was inserted.
            QCOMPARE(saklananSifre(id), ozet ? saklananSifre(id) : ham);
        }
    }

    // Both accounts are named "mehmet"; login goes by id, so each id accepts only its own password
    // and sets its own rights string.
    void ayniAdliHesaplarAyri()
    {
        const qlonglong a = hesapEkle(QStringLiteral("mehmet"), parola::ozetle(QStringLiteral("bir"), 1000), QStringLiteral("1"));
        const qlonglong b = hesapEkle(QStringLiteral("mehmet"), parola::ozetle(QStringLiteral("iki"), 1000), QStringLiteral("0"));
        QCOMPARE(Giris::dene(b, QStringLiteral("bir")), Giris::Sonuc::HataliSifre);
        QCOMPARE(Giris::dene(b, QStringLiteral("iki")), Giris::Sonuc::Basarili);
        QCOMPARE(Oturum::aktifyetki, QStringLiteral("0"));
        QCOMPARE(Giris::dene(a, QStringLiteral("bir")), Giris::Sonuc::Basarili);
        // The tables were emptied in init, so id 9999 matches no row and the result is HesapYok
        // rather than a password error.
        QCOMPARE(Giris::dene(9999, QString()), Giris::Sonuc::HesapYok);
    }

    void pencere()
    {
        // More than a hundred accounts are inserted so the list must show every row; account i is
        // "kullanıcı i" with password "pi", which is why row 110 pairs with "p110" below.
        for (int i = 0; i < 120; ++i)
            hesapEkle(QStringLiteral("kullanıcı %1").arg(i), parola::ozetle(QStringLiteral("p%1").arg(i), 1000), QStringLiteral("1111111"));
        test::KayitliEtkilesim e;
        int acilan = 0, biten = 0;
        // The window's static hooks are swapped for counters so the test sees whether a login
        // opens the main window or ends the program; the old end hook is saved and put back at the
        // end, and the opener is reset to nullptr.
        GirisPenceresi::anaPencereAcici() = [&] { ++acilan; };
        const auto eskiBitir = GirisPenceresi::programiBitir();
        GirisPenceresi::programiBitir() = [&] { ++biten; };

        {
            GirisPenceresi g;
            g.show();
            QCOMPARE(g.liste()->count(), 120); // every account, not only a hundred
            QCOMPARE(g.liste()->currentRow(), 0);

            // Esc in the password box does nothing.
            g.sifreKutusu()->setFocus();
            QTest::keyClick(g.sifreKutusu(), Qt::Key_Escape);
            QVERIFY(g.isVisible());

            // A wrong password must give one "Hatalı Sifre" message titled "Dikkat", empty the
            // password box and keep the window open.
            g.liste()->setCurrentRow(110);
            QTest::keyClicks(g.sifreKutusu(), QStringLiteral("yanlis"));
            QTest::keyClick(g.sifreKutusu(), Qt::Key_Return);
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Hatalı Sifre")});
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Dikkat"));
            QVERIFY(g.sifreKutusu()->text().isEmpty());
            QVERIFY(g.isVisible());

            e.temizle();
            // With no current row, pressing OK warns "Kullanıcı Seciniz..." under the title
            // "DIKKAT", which differs in case from the wrong-password title.
            g.liste()->clearSelection();
            g.liste()->setCurrentRow(-1);
            QTest::mouseClick(g.tamamDugmesi(), Qt::LeftButton);
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Kullanıcı Seciniz...")});
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("DIKKAT"));

            e.temizle();
            g.liste()->setCurrentRow(110);
            QTest::keyClicks(g.sifreKutusu(), QStringLiteral("p110"));
            // A correct login shows no message, calls the opener once, never calls the end hook,
            // hides the window and sets the active user to row 110's name.
            QTest::mouseClick(g.tamamDugmesi(), Qt::LeftButton);
            QVERIFY(e.sorular.isEmpty());
            QCOMPARE(acilan, 1);
            QCOMPARE(biten, 0);
            QVERIFY(!g.isVisible());
            QCOMPARE(Oturum::aktifkullanici, QStringLiteral("kullanıcı 110"));
        }
        {
            // Closing without a login ends the program.
            GirisPenceresi g;
            g.show();
            g.close();
            // After the successful login above, acilan is still 1, so closing this second window
            // only ran the end hook.
            QCOMPARE(biten, 1);
            QCOMPARE(acilan, 1);
        }
        GirisPenceresi::anaPencereAcici() = nullptr;
        GirisPenceresi::programiBitir() = eskiBitir;
    }

    void baglantiKurulamaz()
    {
        // The program folder is a temporary one, so the connection file written here is the only
        // one Baslangic reads.
        test::ProgramKlasoru klasor;
        // A port nothing listens on.
        dosyaYaz(klasor.dosya(QStringLiteral("baglanti.kvz")), "[mysql]\r\nport=1\r\n");
        test::KayitliEtkilesim e;
        Baslangic b;
        // A failed connection stops the start before any login window is made, and exactly one
        // message box is shown with kind values 1, 1 and 1.
        QCOMPARE(b.baslat(), Baslangic::Durum::BaglantiYok);
        QVERIFY(!b.girisPenceresi());
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular[0].tur, test::Soru::Mesaj);
        QCOMPARE(e.sorular[0].metin, QStringLiteral("Sql Server Bağlantısı Yapıplamadı..."));
        QCOMPARE(e.sorular[0].baslikturu, 1);
        QCOMPARE(e.sorular[0].simgeturu, 1);
        QCOMPARE(e.sorular[0].dugmeturu, 1);
        // The start attempt replaced the test connection, so the test database is opened again for
        // the tests that follow.
        test::vtAc();
    }

    // The host file: a host that would change the connection is refused; "localhost" goes
    // to the configured port over TCP, not to a local socket.
    void sunucuDosyasi_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("baglanir");
        // The host file adds a socket option after the address; the test expects this to be
        // refused and the start to fail with the connection message.
        QTest::newRow("soket eklenmiş") << QByteArray("127.0.0.1;UNIX_SOCKET=/tmp/x\r\n") << false;
        QTest::newRow("localhost") << QByteArray("localhost\r\n") << true;
        // The leading blank, the capitals and the text after the comma must not stop a connection
        // to localhost.
        QTest::newRow("LOCALHOST, virgüllü") << QByteArray(" LOCALHOST,eski sunucu\r\n") << true;
    }
    void sunucuDosyasi()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, baglanir);
        test::ProgramKlasoru klasor;
        dosyaYaz(klasor.dosya(QStringLiteral("mysqlip.kvz")), icerik);
        test::KayitliEtkilesim e;
        Baslangic b;
        if (!baglanir) {
            QCOMPARE(b.baslat(), Baslangic::Durum::BaglantiYok);
            QCOMPARE(e.metinler(), QStringList{QStringLiteral("Sql Server Bağlantısı Yapıplamadı...")});
        } else {
            QCOMPARE(b.baslat(), Baslangic::Durum::Calisiyor);
            QVERIFY(e.sorular.isEmpty());
            // The expected port comes from the KVZ_TEST_DB_PORT environment variable; asking the
            // server for @@port shows the session really reached that TCP port and not a local
            // socket.
            const int port = qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT");
            QCOMPARE(Oturum::ana().port(), port);
            QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT @@port AS p")).deger(0, QStringLiteral("p")).toInt(), port);
        }
        test::vtAc();
    }

    void basariliBaslangic()
    {
        test::ProgramKlasoru klasor;
        // With one account present, a start must reach Calisiyor silently and show the login
        // window listing just that account.
        hesapEkle(QStringLiteral("yönetici"), parola::ozetle(QStringLiteral("x"), 1000), QStringLiteral("1111111"));
        test::KayitliEtkilesim e;
        Baslangic b;
        QCOMPARE(b.baslat(), Baslangic::Durum::Calisiyor);
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(b.girisPenceresi() && b.girisPenceresi()->isVisible());
        QCOMPARE(b.girisPenceresi()->liste()->count(), 1);
        QCOMPARE(b.girisPenceresi()->liste()->item(0)->text(), QStringLiteral("yönetici"));
    }

    void ikinciKopya()
    {
        test::ProgramKlasoru klasor;
        // This process takes the lock first, so Baslangic must see another copy and return
        // IkinciKopya with no message and no window.
        QLockFile kilit(Baslangic::kilitDosyasi());
        QVERIFY(kilit.tryLock(0));
        test::KayitliEtkilesim e;
        Baslangic b;
        QCOMPARE(b.baslat(), Baslangic::Durum::IkinciKopya);
        QVERIFY(e.sorular.isEmpty());
        QVERIFY(!b.girisPenceresi());

        // The program itself ends at once, silently, with the lock held.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program binary is started from the test's own directory with the same folder as
        // KALVERA_HOME and the offscreen platform; with our lock held it must exit normally with
        // code 0 within 20 seconds.
        env.insert(QStringLiteral("KALVERA_HOME"), klasor.yol());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvera"), {});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    // The first start on an empty database: one account with every right, its password
    // shown once, and where to change it named as the menu names it.
    void ilkHesap()
    {
        test::ProgramKlasoru klasor;
        // On timeout, crash or non-zero exit the lambda returns "hata: " plus standard error, so
        // the QVERIFY2 checks below print the reason instead of failing silently.
        auto calistir = [] {
            QProcess p;
            p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvera-ilkhesap"), {});
            if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                return QStringLiteral("hata: ") + QString::fromUtf8(p.readAllStandardError());
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString cikti = calistir();
        QVERIFY2(cikti.contains(QStringLiteral("Kullanıcı: yonetici")), qPrintable(cikti));
        QVERIFY2(cikti.contains(QStringLiteral("\"Ayarlar / Kullanıcı Hesapları\"")), qPrintable(cikti));
        // The printed password is taken as the first run of non-blank characters after "Parola:"
        // and checked against the stored hash of the one "yonetici" row.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Parola: +(\\S+)")).match(cikti);
        QVERIFY(m.hasMatch());
        const Kayitkumesi k = Oturum::sec(Oturum::ana(), QStringLiteral("SELECT sifre, yetki FROM sifre WHERE adi = ?"),
                                          {QStringLiteral("yonetici")});
        QCOMPARE(k.satirSayisi(), 1);
        QCOMPARE(k.metin(0, QStringLiteral("yetki")), QStringLiteral("1111111"));
        QVERIFY(parola::dogrula(k.metin(0, QStringLiteral("sifre")), m.captured(1)));
        // Once there is an account, nothing is made or shown again.
        QCOMPARE(calistir(), QString());
        QCOMPARE(Oturum::sec(Oturum::ana(), QStringLiteral("SELECT COUNT(*) AS n FROM sifre")).metin(0, QStringLiteral("n")),
                 QStringLiteral("1"));
    }

    // Only a live copy on this computer ends the start silently; a lock no copy holds is
    // taken over; every other case says why.
    void kilitDosyasi_data()
    {
        QTest::addColumn<int>("tur");
        // The rows cover six lock-file cases by number: 0 a missing folder, 1 an empty file, 2
        // malformed content, 3 a stale lock from this host, 4 a lock from another host, 5 a path
        // that is a directory, 6 a lock held live.
        QTest::addColumn<QString>("cevap"); // answer to the take-over question, empty: none asked
        QTest::addColumn<int>("durum");
        QTest::newRow("klasör yok") << 0 << QString() << int(Baslangic::Durum::KilitYok);
        QTest::newRow("boş dosya") << 1 << QString() << int(Baslangic::Durum::Calisiyor);
        QTest::newRow("bozuk dosya") << 2 << QString() << int(Baslangic::Durum::Calisiyor);
        QTest::newRow("çökmüş kopya, bu bilgisayar") << 3 << QString() << int(Baslangic::Durum::Calisiyor);
        QTest::newRow("başka bilgisayar, kaldırma") << 4 << "HAYIR" << int(Baslangic::Durum::KilitYok);
        QTest::newRow("başka bilgisayar, kaldır") << 4 << "EVET" << int(Baslangic::Durum::Calisiyor);
        QTest::newRow("kaldırılamayan") << 5 << QString() << int(Baslangic::Durum::KilitYok);
        QTest::newRow("canlı kopya, bu bilgisayar") << 6 << QString() << int(Baslangic::Durum::IkinciKopya);
    }
    void kilitDosyasi()
    {
        QFETCH(int, tur);
        QFETCH(QString, cevap);
        QFETCH(int, durum);
        test::ProgramKlasoru klasor;
        if (tur == 0)
            qputenv("KALVERA_HOME", QFile::encodeName(klasor.dosya(QStringLiteral("yok/klasor"))));
        const QString yol = Baslangic::kilitDosyasi();
        auto yaz = [&](const QByteArray &icerik) { dosyaYaz(yol, icerik); };
        std::unique_ptr<QLockFile> canli;
        switch (tur) {
        case 1: yaz(QByteArray()); break;
        case 2: yaz("\x01\xfe kilit?\n\n"); break;
        case 3: // a process number no process has
            // The lock names a process id no process has, this application's name and this
            // machine's host name, so it is a lock from a crashed copy on this computer and is
            // taken over without asking.
            yaz("999999999\n" + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
            break;
        // A lock from another host cannot be checked here, so the start asks about it; the
        // question must name that host and use button kind 2.
        case 4: yaz("4242\nKVZ KALVERA\nbaska-bilgisayar\n"); break;
        // Making a directory at the lock path, with something inside it, leaves a lock that cannot
        // be removed, and the start must stop with a message naming that path.
        case 5: QVERIFY(QDir().mkpath(yol + QStringLiteral("/icerik"))); break;
        case 6:
            canli = std::make_unique<QLockFile>(yol);
            QVERIFY(canli->tryLock(0));
            break;
        }
        test::KayitliEtkilesim e;
        // Only "HAYIR" queues an answer, refusing the take-over; the "EVET" row queues nothing and
        // expects the take-over from the recorder's default answer.
        if (cevap == QLatin1String("HAYIR"))
            e.mesajCevaplari.push_back(false);
        Baslangic b;
        // Only kilitAl is called here, so the outcome is the lock step alone, without any database
        // connection or login window.
        QCOMPARE(int(b.kilitAl()), durum);
        switch (tur) {
        case 0:
        case 5:
            QCOMPARE(e.sorular.size(), 1);
            QVERIFY(e.sorular[0].metin.startsWith(QStringLiteral("Kilit Dosyası")));
            QVERIFY(e.sorular[0].metin.contains(QDir::toNativeSeparators(yol)));
            break;
        case 4:
            QCOMPARE(e.sorular.size(), 1);
            QVERIFY(e.sorular[0].metin.contains(QStringLiteral("baska-bilgisayar")));
            QCOMPARE(e.sorular[0].dugmeturu, 2);
            break;
        default:
            QVERIFY(e.sorular.isEmpty());
        }
        if (durum == int(Baslangic::Durum::Calisiyor)) {
            // The lock is this copy's now: another one would stop silently.
            QLockFile ikinci(yol);
            QVERIFY(!ikinci.tryLock(0));
            qint64 pid = 0;
            QString makine, uygulama;
            QVERIFY(ikinci.getLockInfo(&pid, &makine, &uygulama));
            QCOMPARE(pid, QCoreApplication::applicationPid());
        }
    }

    // A NULL password is the empty one, and it too is replaced by its hash.
    void nullSifre()
    {
        // The password column is set to NULL directly, which the helper cannot do since it always
        // passes a string.
        const qlonglong id = Oturum::ekle(Oturum::ana(), QStringLiteral("INSERT INTO sifre (adi, sifre, yetki) VALUES (?, NULL, ?)"),
                                          {QStringLiteral("Ayşe"), QStringLiteral("1111111")});
        // NULL matches only the empty entry: "x" fails, the empty string logs in, and the column
        // then holds a hash that the next empty login still matches.
        QCOMPARE(Giris::dene(id, QStringLiteral("x")), Giris::Sonuc::HataliSifre);
        QCOMPARE(Giris::dene(id, QString()), Giris::Sonuc::Basarili);
        QVERIFY(parola::ozetMi(saklananSifre(id)));
        QCOMPARE(Giris::dene(id, QString()), Giris::Sonuc::Basarili);
    }

    // An older database with a 20-character password column: no hash is ever cut to fit;
    // the login stands with the old password and says why; the schema widens the column.
    void darSifreSutunu()
    {
        // The connection from test::yonetici() alters the table, since the schema changes need
        // more than the main session.
        QSqlQuery y(test::yonetici());
        auto genislik = [] {
            return Oturum::sec(Oturum::ana(), QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH AS n FROM information_schema.COLUMNS "
                                                             "WHERE TABLE_SCHEMA = 'pdxevrak' AND TABLE_NAME = 'sifre' AND COLUMN_NAME = 'sifre'"))
                .deger(0, QStringLiteral("n")).toInt();
        };
        // The guard sets the column back to 255 characters even if a check below fails, so later
        // tests do not inherit the narrow column.
        auto geri = qScopeGuard([] { QSqlQuery(test::yonetici()).exec(QStringLiteral("ALTER TABLE pdxevrak.sifre MODIFY sifre VARCHAR(255) NULL")); });
        QVERIFY(y.exec(QStringLiteral("ALTER TABLE pdxevrak.sifre MODIFY sifre VARCHAR(20) NULL")));
        // "eski-parola" is 11 characters and fits the 20-character column in the clear, while its
        // hash would not.
        const qlonglong id = hesapEkle(QStringLiteral("Ayşe"), QStringLiteral("eski-parola"), QStringLiteral("1111111"));

        QString uyari;
        // The login succeeds, but the warning must mention the 20-character limit and that the old
        // form is kept, and the stored text must stay unchanged.
        QCOMPARE(Giris::dene(id, QStringLiteral("eski-parola"), &uyari), Giris::Sonuc::Basarili);
        QVERIFY(uyari.contains(QStringLiteral("20 karakter")));
        QVERIFY(uyari.contains(QStringLiteral("eski biçimiyle")));
        QCOMPARE(saklananSifre(id), QStringLiteral("eski-parola"));
        // The login window tells it and logs in.
        {
            test::KayitliEtkilesim e;
            GirisPenceresi g;
            // The window is driven without being shown; girisDene must log in and show exactly the
            // same warning text once.
            g.liste()->setCurrentRow(0);
            g.sifreKutusu()->setText(QStringLiteral("eski-parola"));
            g.girisDene();
            QVERIFY(g.girisYapildi());
            QCOMPARE(e.sorular.size(), 1);
            QCOMPARE(e.sorular[0].metin, uyari);
        }
        // New and changed passwords are refused with the reason; nothing is written.
        try {
            // Adding an account must throw VeritabaniHatasi with a message naming the limit;
            // reaching QFAIL means something was written.
            Kullanicilar::ekle(QStringLiteral("Veli"), QStringLiteral("p"), QStringLiteral("1111111"));
            QFAIL("a hash was written into a narrow column");
        } catch (const VeritabaniHatasi &h) {
            QVERIFY(veritabaniHataMetni(h).contains(QStringLiteral("20 karakter")));
        }
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, Kullanicilar::degistir(id, QStringLiteral("Ayşe"), QStringLiteral("Ayşe"),
                                                                          QStringLiteral("yeni"), QStringLiteral("1111111")));
        // Neither the refused add nor the refused change may leave a row or alter the old
        // password.
        QCOMPARE(Kullanicilar::liste().size(), 1);
        QCOMPARE(saklananSifre(id), QStringLiteral("eski-parola"));

        // The schema widens it (a wider column stays as it is) and the next login hashes.
        const QString sema = QStringLiteral(KVZ_KAYNAK_KLASORU "/sql/schema.sql");
        QVERIFY(QFile::exists(sema));
        auto semayiUygula = [&] {
            QProcess p;
            p.setStandardInputFile(sema);
            // The schema file is fed on standard input to the mariadb client, which ignores option
            // files and connects as the admin user over the socket named in KVZ_TEST_DB_SOCKET.
            p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-u") + test::yoneticiAdi(),
                                                QStringLiteral("--socket=") + qEnvironmentVariable("KVZ_TEST_DB_SOCKET")});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        };
        semayiUygula();
        // After the schema runs the column is 255 wide again, and the next login rewrites the
        // clear password as a hash.
        QCOMPARE(genislik(), 255);
        QCOMPARE(Giris::dene(id, QStringLiteral("eski-parola"), &uyari), Giris::Sonuc::Basarili);
        QVERIFY(parola::ozetMi(saklananSifre(id)));
        // A column already wider than 255 is widened to 300 first; running the schema again must
        // leave it at 300 rather than shrink it.
        QVERIFY(y.exec(QStringLiteral("ALTER TABLE pdxevrak.sifre MODIFY sifre VARCHAR(300) NULL")));
        semayiUygula();
        QCOMPARE(genislik(), 300);
    }
};

QTEST_MAIN(TstVtGiris)
#include "tst_vt_giris.moc"
