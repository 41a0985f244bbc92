// The window "İşlem Geçmişi" over a history made on the spot by several users on several
// workstations, for looking at it. gecmis_vitrini <port> <socket> <prefix> [settings
// folder]: empties the test database, writes the history through the program's own
// saves, and saves the pictures <prefix>-gecmis.png (the whole history),
// <prefix>-kayit.png (one record's history), <prefix>-menu.png (the main window's menu
// "Ayarlar") and <prefix>-ayrinti.png (one row in full), then ends. Not installed.

#include "register/anapencere.h"
#include "register/durumkomutlari.h"
#include "register/evrakkayit.h"
#include "register/gecmispenceresi.h"
#include "register/liste/listeizgara.h"
#include "session/belgeturleri.h"
#include "session/giris.h"
#include "session/kullanicilar.h"
#include "session/oturum.h"
#include "session/vthesap.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QSqlQuery>
#include <QTimer>

using namespace kvz;

namespace {

// Builds an incoming record's fields from four texts: the network number is "U-" plus the document
// number (2026/118 gives U-2026/118), the document date is three days before today and the
// reminder date two months after it, so both move with the day the program runs.
GelenEvrakBilgisi gelen(const QString &evrakno, const QString &yer, const QString &tur, const QString &ack)
{
    GelenEvrakBilgisi b;
    b.evrakno = evrakno;
    b.gyer = yer;
    b.bturu = tur;
    b.ack = ack;
    b.vnetno = QStringLiteral("U-%1").arg(evrakno);
    b.gtarih = QDate::currentDate().addDays(-3);
    b.sgtarih = QDate::currentDate().addMonths(2);
    return b;
}

// Sets the session's active user, workstation and employee to ad and masa, so the saves that
// follow act as that user at that desk.
void kim(const QString &ad, const QString &masa)
{
    Oturum::aktifkullanici = ad;
    Oturum::istasyonAyarla(masa);
    Oturum::calisanAyarla(ad);
}

// The window's listing, waited for.
void listeleBekle(GecmisPenceresi &p)
{
    bool bitti = false;
    // Connected before listele is called, so a listelendi emitted during the call itself still
    // sets the flag.
    const QMetaObject::Connection c = QObject::connect(&p, &GecmisPenceresi::listelendi, [&bitti] { bitti = true; });
    p.listele();
    // Waits at most 50 ms per pass instead of spinning; if listelendi never comes, this loop never
    // ends.
    while (!bitti)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Dropped because the lambda holds a reference to the local flag, which no longer exists once
    // this function returns.
    QObject::disconnect(c);
}

void resimAl(QWidget *w, const QString &dosya)
{
    // Lets pending layout and paint events run first, so the picture shows the widget as finally
    // drawn.
    QApplication::processEvents();
    w->grab().save(dosya);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication uygulama(argc, argv);
    QIcon::setThemeName(QStringLiteral("Tango"));
    // Fewer than three arguments ends the program with code 2 before any connection is made.
    if (argc < 4)
        return 2;
    if (argc > 4)
        qputenv("KALVERA_HOME", argv[4]);
    BaglantiAyarlari a = baglantiAyarlariniOku();
    // Whatever the settings name, the server is the local address at the port given as the first
    // argument.
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = QString::fromLocal8Bit(argv[1]).toInt();
    const QString onek = QString::fromLocal8Bit(argv[3]);
    Oturum::ac(a);
    {
        // Administrator connection over the socket from the second argument; every listed table is
        // emptied, and a failed TRUNCATE is not checked.
        QSqlDatabase y = vthesap::yoneticiBaglan(QString::fromLocal8Bit(argv[2]), QStringLiteral("vitrin_yonetici"));
        for (const char *t : {"pdxevrak.gevrak", "pdxevrak.gevrak2", "pdxevrak.grup", "pdxevrak.sifre", "belgedata.data",
                              "pdxevrak.islem_gecmisi"})
            QSqlQuery(y).exec(QStringLiteral("TRUNCATE TABLE %1").arg(QLatin1String(t)));
    }

    const qlonglong yonetici = Kullanicilar::ekle(QStringLiteral("Gülçin Öztürk"), QStringLiteral("a"), QStringLiteral("1111111"));
    Kullanicilar::ekle(QStringLiteral("Şükrü Işık"), QStringLiteral("b"), QStringLiteral("1111111"));
    Kullanicilar::ekle(QStringLiteral("İsmail Çelik"), QStringLiteral("c"), QStringLiteral("0011110"));
    kim(QStringLiteral("Gülçin Öztürk"), QStringLiteral("yazi-isleri-1"));
    Giris::dene(yonetici, QStringLiteral("a"));
    BelgeTurleri::ekle(QStringLiteral("Genelge"));
    BelgeTurleri::ekle(QStringLiteral("Dilekçe"));
    // Kept so that this type can be renamed later under another user.
    const qlonglong ihale = BelgeTurleri::ekle(QStringLiteral("İhale Evrakı"));
    kim(QStringLiteral("Şükrü Işık"), QStringLiteral("evrak-kayit-2"));
    const KayitSonucu g1 = gelenEvrakEkle(gelen(QStringLiteral("2026/118"), QStringLiteral("Çankaya Belediyesi"),
                                                QStringLiteral("Genelge"), QStringLiteral("Yol çalışması hakkında görüş isteği")),
                                         QStringLiteral("Şükrü Işık"));
    const KayitSonucu g2 = gelenEvrakEkle(gelen(QStringLiteral("2026/119"), QStringLiteral("İl Sağlık Müdürlüğü"),
                                                QStringLiteral("Dilekçe"), QStringLiteral("Personel görevlendirmesi")),
                                         QStringLiteral("Şükrü Işık"));
    // Changes g1's document number from 2026/118 to 2026/118-A; the old number goes as its own
    // argument.
    gelenEvrakGuncelle(QString::number(g1.id),
                       gelen(QStringLiteral("2026/118-A"), QStringLiteral("Çankaya Belediyesi Fen İşleri"),
                             QStringLiteral("Genelge"), QStringLiteral("Yol çalışması hakkında görüş isteği; ekleri tamamlandı")),
                       QStringLiteral("2026/118"), QStringLiteral("Şükrü Işık"));
    kim(QStringLiteral("İsmail Çelik"), QStringLiteral("arsiv-3"));
    GidenEvrakBilgisi c;
    c.gid = QString::number(g1.id);
    c.gkayitno = g1.kayitno;
    // Uses g1's number as updated above, not the one it was first saved with.
    c.gevrakno = QStringLiteral("2026/118-A");
    c.gsgtarih = QStringLiteral("20261231");
    c.evrakno = QStringLiteral("Ç-2026/41");
    c.gyer = QStringLiteral("Ankara Valiliği");
    c.bturu = QStringLiteral("Genelge");
    c.ack = QStringLiteral("Görüş yazısı gönderildi");
    c.gtarih = QDate::currentDate();
    cikisEkle(c, QStringLiteral("İsmail Çelik"));
    durumuDegistir(DurumKomutu::GelenIptal, QString::number(g2.id), QString());
    // Adds a 734,211-byte attachment for g1 straight into the archive database's data table.
    Oturum::ekle(Oturum::arsiv(), QStringLiteral("INSERT INTO data (did, yer, tip, ack, tarih, data) VALUES (?, 1, 1, ?, ?, ?)"),
                 {g1.id, QStringLiteral("İmzalı asıl nüsha"), QStringLiteral("2026.12.14"), QByteArray(734211, 'x')});
    kim(QStringLiteral("Gülçin Öztürk"), QStringLiteral("yazi-isleri-1"));
    BelgeTurleri::degistir(ihale, QStringLiteral("İhale Evrakı"), QStringLiteral("İhale ve Satın Alma"));
    // Takes İsmail's id as the last entry of the user list.
    const qlonglong ismail = Kullanicilar::liste().last().id;
    Kullanicilar::degistir(ismail, QStringLiteral("İsmail Çelik"), QStringLiteral("İsmail Çelik"), QString(), QStringLiteral("0011111"));
    Oturum::oturumKaydet(Oturum::OturumOlayi::HataliGiris, QStringLiteral("Şükrü Işık"), 2);

    // All seven rights are set again before the windows open.
    Oturum::aktifyetki = QStringLiteral("1111111");
    GecmisSuzgeci s;
    s.baslangic = QDate::currentDate().addDays(-30);
    s.bitis = QDate::currentDate();
    GecmisPenceresi p(nullptr, s);
    p.resize(1500, 820);
    p.show();
    listeleBekle(p);
    resimAl(&p, onek + QStringLiteral("-gecmis.png"));

    // Narrows the second window to g1 alone, by both its id and its register number.
    GecmisSuzgeci k;
    k.tur = GecmisKayitTuru::Gelen;
    k.kayitId = g1.id;
    k.kayitNo = g1.kayitno;
    GecmisPenceresi kp(nullptr, k);
    kp.resize(1500, 620);
    kp.show();
    listeleBekle(kp);
    // Selects the list's second row before the picture is taken.
    kp.liste()->veri().satiraGit(1);
    resimAl(&kp, onek + QStringLiteral("-kayit.png"));

    // The main window with its menu "Ayarlar" open, as the screen shows it.
    AnaPencere ana;
    ana.resize(1100, 700);
    ana.show();
    QApplication::processEvents();
    for (QAction *a : ana.menuBar()->actions())
        if (a->text() == QLatin1String("Ayarlar"))
            a->menu()->popup(ana.mapToGlobal(QPoint(180, 22)));
    // After 300 ms the whole screen is grabbed with the menu open; the popup is then closed and
    // quit ends the loop started below.
    QTimer::singleShot(300, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(onek + QStringLiteral("-menu.png"));
        QApplication::activePopupWidget()->close();
        QApplication::quit();
    });
    // Runs until the timer above calls quit.
    QApplication::exec();

    // Queued before ayrintiGoster so it fires while that call shows its detail dialog; the dialog
    // is found by its object name, pictured and accepted so the call can return.
    QTimer::singleShot(300, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QDialog *>(w);
                m && m->isVisible() && m->objectName() == QLatin1String("islemayrintisi")) {
                resimAl(m, onek + QStringLiteral("-ayrinti.png"));
                m->accept();
            }
    });
    kp.ayrintiGoster();
    return 0;
}
