// The archive window with three stored documents of one record, the first one open, and
// pages waiting on the scanning tab. tarama_vitrini <port> <prefix> [settings folder]:
// saves the pictures <prefix>-acilirken.png (the window while a document opens),
// <prefix>-arsiv.png and <prefix>-tarama.png of both tabs and <prefix>-kaydet.png of the
// save dialog, and ends, with the database account of baglanti.kvz in the settings
// folder. Not installed.

#include "archive/arsivislemleri.h"
#include "archive/calismaklasoru.h"
#include "archive/taramapenceresi.h"
#include "archive/taramasayfabilgi.h"
#include "register/liste/listeizgara.h"
#include "session/oturum.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace kvz;

namespace {

// A form-like page at 100 dpi: a heading, boxes, lines of writing and a signature.
QImage formSayfasi(int belge, int no)
{
    QImage r(827, 1169, QImage::Format_RGB32);
    r.fill(QColor(250, 249, 244));
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 30, 40));
    const QStringList basliklar = {QStringLiteral("RESMİ YAZI"), QStringLiteral("İMZA SİRKÜLERİ"), QStringLiteral("ONAY BELGESİ")};
    p.drawText(QRect(0, 70, r.width(), 40), Qt::AlignCenter, basliklar[belge % 3]);
    f.setPixelSize(16);
    f.setBold(false);
    p.setFont(f);
    p.drawRect(70, 140, 687, 90);
    p.drawText(QRect(85, 150, 600, 24), QStringLiteral("Evrak No : 2026/%1-%2").arg(300 + belge).arg(no));
    p.drawText(QRect(85, 178, 600, 24), QStringLiteral("Gönderen : Çankaya İlçe Müdürlüğü"));
    p.drawText(QRect(85, 204, 600, 24), QStringLiteral("Sayfa %1").arg(no));
    for (int s = 0; s < 24; ++s) {
        const int boy = (s * 37 + no * 11 + belge * 5) % 5 == 0 ? 320 : 600 + (s * 13) % 80;
        p.fillRect(90, 270 + s * 30, boy, 7, QColor(70, 70, 85));
    }
    p.setPen(QPen(QColor(20, 40, 140), 2));
    p.drawLine(520, 1040, 700, 1020);
    p.drawLine(540, 1050, 690, 1045);
    p.drawText(QRect(500, 1060, 240, 24), Qt::AlignCenter, QStringLiteral("Yazı İşleri Müdürü"));
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("Tango"));
    if (argc < 3)
        return 2;
    BaglantiAyarlari a = baglantiAyarlariniOku(argc > 3 ? QString::fromLocal8Bit(argv[3]) : programKlasoru());
    QTemporaryDir kok;
    qputenv("KALVERA_HOME", kok.path().toLocal8Bit());
    a.sunucu = QStringLiteral("127.0.0.1");
    a.port = QString::fromLocal8Bit(argv[1]).toInt();
    Oturum::ac(a);
    const ArsivSahibi sahip{QStringLiteral("999"), 1, 1};
    Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE did = 999"));
    const QString tarama = taramaKlasoru();
    const QStringList aciklamalar = {QStringLiteral("Gelen yazı ve ekleri"), QStringLiteral("İmza sirküleri"),
                                     QStringLiteral("Müdür'ün onayı")};
    for (int b = 0; b < 3; ++b) {
        taramasil();
        for (int s = 1; s <= 3 - b % 2; ++s)
            formSayfasi(b, s).save(QDir(tarama).filePath(sayfaDosyaAdi(s)), "JPEG", 90);
        ArsivIsi::simdiCalistir(arsivislem::belgeKaydet(sahip, aciklamalar[b], QStringLiteral("2026.12.%1").arg(10 + b)));
    }
    taramasil();
    for (int s = 1; s <= 4; ++s)
        formSayfasi(7, s).save(QDir(tarama).filePath(sayfaDosyaAdi(s)), "JPEG", 90);
    // Scanned for this record: the window shows them.
    taramaSahibiYaz(TaramaPenceresi::sahipAnahtari(sahip));

    TaramaPenceresi w(sahip);
    w.resize(1400, 860);
    w.show();
    w.l1()->veri().ilk();
    const QString onek = QString::fromLocal8Bit(argv[2]);
    w.belgeAc();
    QTimer::singleShot(0, [&] { w.grab().save(onek + QStringLiteral("-acilirken.png")); });
    taramasayfabilgi d(sahip, {}, &w);
    QTimer::singleShot(800, [&] {
        w.grab().save(onek + QStringLiteral("-arsiv.png"));
        w.xt1()->setCurrentIndex(1);
        QTimer::singleShot(800, [&] {
            w.grab().save(onek + QStringLiteral("-tarama.png"));
            d.Text1()->setText(QStringLiteral("Müdür'ün onayı ve ekleri"));
            d.show();
            QTimer::singleShot(500, [&] {
                d.grab().save(onek + QStringLiteral("-kaydet.png"));
                Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE did = 999"));
                app.quit();
            });
        });
    });
    return app.exec();
}
