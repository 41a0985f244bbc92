// The archive window with three stored documents of one record (two of them indexed), the
// first one open, and pages waiting on the scanning tab; then a window opened for the
// "Arşiv Metni" search "vergi levhası", and its find bar. tarama_vitrini <port> <prefix>
// [settings folder]: saves the pictures <prefix>-acilirken.png (the window while a
// document opens), <prefix>-arsiv.png and <prefix>-tarama.png of both tabs,
// <prefix>-kaydet.png of the save dialog, <prefix>-bulunan.png (the document found, its
// words marked), <prefix>-belgedeara.png (Ctrl+F, a match after a few steps) and
// <prefix>-bulunamadi.png, <prefix>-dizinlenmedi.png (the document not indexed, in a smaller
// window), and ends, with the database account of baglanti.kvz in the
// settings folder. Not installed.

#include "archive/arsivblob.h"
#include "archive/arsivislemleri.h"
#include "archive/belgedeara.h"
#include "archive/calismaklasoru.h"
#include "archive/dizin/dizintablosu.h"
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
#include <QTest>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace kvz;

namespace {

// The prose of the letters, a few lines of it on each page.
const QStringList metin = {
    QStringLiteral("İlgi yazı ile Müdürlüğümüze gönderilen vergi levhası ve ekleri incelenmiş olup,"),
    QStringLiteral("firmanın 2025 yılına ait vergi levhasının aslı ile imza sirkülerinin onaylı"),
    QStringLiteral("örneğinin dosyasına eklenmesi gerekmektedir. Söz konusu belgelerin yazımız"),
    QStringLiteral("tarihinden itibaren on beş gün içinde Müdürlüğümüze teslim edilmesi, aksi"),
    QStringLiteral("halde başvurunun işleme konulamayacağı hususunda bilgilerinizi rica ederim."),
    QStringLiteral("Ekler: Vergi levhası örneği (1 sayfa), imza sirküleri (2 sayfa)."),
};

// Draws `yazi` at `sol`, `ust` and keeps each word with its box, as the page reader would.
void satirYaz(QPainter &p, int sol, int ust, const QString &yazi, dizin::SayfaMetni *m)
{
    const QFontMetrics fm = p.fontMetrics();
    p.drawText(sol, ust + fm.ascent(), yazi);
    int x = sol;
    for (const QString &k : yazi.split(u' ')) {
        const int en = fm.horizontalAdvance(k);
        m->kelimeler << dizin::OkunanKelime{k, QRect(x, ust + fm.ascent() - fm.capHeight() - 1, en,
                                                     fm.capHeight() + fm.descent() + 2), 92};
        x += en + fm.horizontalAdvance(u' ');
    }
}

// A letter-like page at 100 dpi: a heading, a box of numbers, lines of writing and a
// signature; `m` gets its words.
QImage formSayfasi(int belge, int no, dizin::SayfaMetni *m)
{
    QImage r(827, 1169, QImage::Format_RGB32);
    r.fill(QColor(250, 249, 244));
    m->boyut = r.size();
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 30, 40));
    const QStringList basliklar = {QStringLiteral("RESMİ YAZI"), QStringLiteral("İMZA SİRKÜLERİ"), QStringLiteral("ONAY BELGESİ")};
    const QString baslik = basliklar[belge % 3];
    satirYaz(p, (r.width() - p.fontMetrics().horizontalAdvance(baslik)) / 2, 72, baslik, m);
    f.setPixelSize(16);
    f.setBold(false);
    p.setFont(f);
    p.drawRect(70, 140, 687, 90);
    satirYaz(p, 85, 152, QStringLiteral("Evrak No : 2026/%1-%2").arg(300 + belge).arg(no), m);
    satirYaz(p, 85, 178, QStringLiteral("Gönderen : Çankaya İlçe Müdürlüğü"), m);
    satirYaz(p, 85, 204, QStringLiteral("Sayfa %1").arg(no), m);
    f.setPixelSize(17);
    p.setFont(f);
    for (int s = 0; s < 18; ++s)
        satirYaz(p, 90, 270 + s * 34, metin[(s + no + belge) % metin.size()], m);
    p.setPen(QPen(QColor(20, 40, 140), 2));
    p.drawLine(520, 1000, 700, 980);
    p.drawLine(540, 1010, 690, 1005);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(QColor(30, 30, 40));
    satirYaz(p, 545, 1030, QStringLiteral("Yazı İşleri Müdürü"), m);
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
    // The first two documents indexed with the words drawn on them; the third one not.
    const dizin::DizinAnahtari anahtar(arsivAnahtarMetni());
    for (int b = 0; b < 3; ++b) {
        taramasil();
        QVector<dizin::SayfaMetni> sayfalar;
        for (int s = 1; s <= 3 - b % 2; ++s) {
            sayfalar.append(dizin::SayfaMetni());
            formSayfasi(b, s, &sayfalar.last()).save(QDir(tarama).filePath(sayfaDosyaAdi(s)), "JPEG", 90);
        }
        const qlonglong id = ArsivIsi::simdiCalistir(arsivislem::belgeKaydet(sahip, aciklamalar[b],
                                                                             QStringLiteral("2026.12.%1").arg(10 + b)))
                                 .toLongLong();
        if (b < 2)
            dizin::tablo::belgeyiYaz(Oturum::arsiv(), id, sayfalar, anahtar);
    }
    taramasil();
    dizin::SayfaMetni bos;
    for (int s = 1; s <= 4; ++s)
        formSayfasi(7, s, &bos).save(QDir(tarama).filePath(sayfaDosyaAdi(s)), "JPEG", 90);
    // Scanned for this record: the window shows them.
    taramaSahibiYaz(TaramaPenceresi::sahipAnahtari(sahip));

    const QString onek = QString::fromLocal8Bit(argv[2]);
    TaramaPenceresi w(sahip);
    w.resize(1400, 860);
    // A window opened for an "Arşiv Metni" search, then Ctrl+F in it.
    TaramaPenceresi bulunan(sahip);
    const auto araVitrini = [&] {
        bulunan.arsivMetniAyarla(QStringLiteral("vergi levhası"));
        bulunan.resize(1400, 860);
        bulunan.show();
        QTimer::singleShot(2500, [&] {
            bulunan.grab().save(onek + QStringLiteral("-bulunan.png"));
            bulunan.belgedeAraAc();
            bulunan.belgedeAra()->aranan()->setText(QStringLiteral("Müdürlüğümüze"));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(bulunan.belgedeAra()->aranan(), Qt::Key_Return);
            QTimer::singleShot(800, [&] {
                bulunan.grab().save(onek + QStringLiteral("-belgedeara.png"));
                bulunan.belgedeAra()->aranan()->setText(QStringLiteral("tapu"));
                QTest::keyClick(bulunan.belgedeAra()->aranan(), Qt::Key_Return);
                QTimer::singleShot(500, [&] {
                    bulunan.grab().save(onek + QStringLiteral("-bulunamadi.png"));
                    // The document not indexed, in a smaller window.
                    bulunan.resize(1000, 640);
                    bulunan.l1()->veri().ilk();
                    bulunan.l1()->veri().sonraki();
                    bulunan.l1()->veri().sonraki();
                    bulunan.belgeAc();
                    QTimer::singleShot(1500, [&] {
                        bulunan.grab().save(onek + QStringLiteral("-dizinlenmedi.png"));
                        Oturum::calistir(Oturum::arsiv(), QStringLiteral("DELETE FROM data WHERE did = 999"));
                        app.quit();
                    });
                });
            });
        });
    };
    w.show();
    w.l1()->veri().ilk();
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
                d.hide();
                w.hide();
                araVitrini();
            });
        });
    });
    return app.exec();
}
