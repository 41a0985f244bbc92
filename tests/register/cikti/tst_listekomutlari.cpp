// The print and save commands: the right, the row check, the dialogs and the messages.

#include "denemeliste.h"
#include "support/testortami.h"

#include "register/cikti/listekomutlari.h"
#include "session/oturum.h"
#include "session/yetki.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

using namespace kvz;
using namespace kvz::test;

namespace {

enum Komut { Yazdir, XlsKaydet, HtmlKaydet };

void calistir(Komut k, const ListeKaynagi &l)
{
    switch (k) {
    case Yazdir: listeYazdir(l, nullptr); break;
    case XlsKaydet: listeXlsKaydet(l, nullptr); break;
    case HtmlKaydet: listeHtmlKaydet(l, nullptr); break;
    }
}

DenemeListe bosListe()
{
    DenemeListe l = ornekListe();
    l.satirlar.clear();
    return l;
}

// Looks at the windows every 20 ms from the user-interface thread while a command runs: how
// often it got to run, and what the busy window of a save or print looked like.
struct PencereGozcusu {
    QTimer saat;
    int tik = 0;
    bool goruldu = false;
    bool modal = false;
    QString metin;

    PencereGozcusu()
    {
        saat.setInterval(20);
        QObject::connect(&saat, &QTimer::timeout, [this] {
            ++tik;
            if (QWidget *w = pencere()) {
                goruldu = true;
                modal = QApplication::activeModalWidget() == w;
                if (auto *l = w->findChild<QLabel *>())
                    metin = l->text();
            }
        });
        saat.start();
    }
    static QWidget *pencere()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("listeMesgul") && w->isVisible())
                return w;
        return nullptr;
    }
};

} // namespace

Q_DECLARE_METATYPE(Komut)

class TstListeKomutlari : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;

    void komutlar()
    {
        QTest::addColumn<Komut>("komut");
        QTest::newRow("yazdir") << Yazdir;
        QTest::newRow("xls") << XlsKaydet;
        QTest::newRow("html") << HtmlKaydet;
    }
    // Whatever a command might have written lands in the folder; nothing else is there.
    QStringList yazilanlar() const { return QDir(m_dizin.path()).entryList(QDir::Files); }
    void temizle()
    {
        for (const QString &f : yazilanlar())
            QFile::remove(m_dizin.filePath(f));
    }
    // A printer dialog answered with a PDF printer writing into the folder.
    void pdfYazici(KayitliEtkilesim &e, const QString &ad, bool onay)
    {
        e.yaziciCevaplari = {onay};
        const QString pdf = m_dizin.filePath(ad);
        e.yaziciHazirla = [pdf](QPrinter *y) {
            y->setOutputFormat(QPrinter::PdfFormat);
            y->setOutputFileName(pdf);
        };
    }

private slots:
    void init()
    {
        Oturum::aktifyetki = QStringLiteral("1111111");
        temizle();
    }

    void yetkiSatirdanOnce_data() { komutlar(); }
    // A denied right 7 is refused before anything else, also on an empty list.
    void yetkiSatirdanOnce()
    {
        QFETCH(Komut, komut);
        KayitliEtkilesim e;
        e.kayitYollari = {m_dizin.filePath(QStringLiteral("liste"))};
        pdfYazici(e, QStringLiteral("liste.pdf"), true);
        Oturum::aktifyetki = QStringLiteral("1111110");
        calistir(komut, bosListe());
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular.at(0).tur, Soru::Sistem);
        QCOMPARE(e.sorular.at(0).metin, yetkisizMetni);
        QCOMPARE(e.sorular.at(0).baslik, QStringLiteral("Dikkat"));
        QCOMPARE(e.sorular.at(0).simge, Simge::Hata);
        QCOMPARE(yazilanlar(), QStringList());
    }

    // Printing an empty list says so and asks for no printer; a short rights string grants.
    void bosListeYazdirilmaz()
    {
        KayitliEtkilesim e;
        pdfYazici(e, QStringLiteral("liste.pdf"), true);
        Oturum::aktifyetki = QStringLiteral("11");
        listeYazdir(bosListe(), nullptr);
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular.at(0).tur, Soru::Mesaj);
        QCOMPARE(e.sorular.at(0).metin, QStringLiteral("Listede Kayıt Bulunamadı..."));
        QCOMPARE(e.sorular.at(0).baslikturu, 2);
        QCOMPARE(e.sorular.at(0).simgeturu, 2);
        QCOMPARE(e.sorular.at(0).dugmeturu, 1);
        QCOMPARE(yazilanlar(), QStringList());
    }

    void kaydetme_data()
    {
        QTest::addColumn<Komut>("komut");
        QTest::addColumn<QString>("suzgec");
        QTest::addColumn<QByteArray>("imza");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("dosya");
        const QByteArray xls = QByteArray::fromHex("d0cf11e0a1b11ae1");
        const QByteArray html("<!DOCTYPE html>");
        QTest::newRow("xls") << XlsKaydet << QStringLiteral("Exel Dosyası(*.xls)") << xls << "uzantısız" << "uzantısız.xls";
        QTest::newRow("html") << HtmlKaydet << QStringLiteral("HTML Dosyası(*.html)") << html << "uzantısız" << "uzantısız.html";
        QTest::newRow("xls uzantili") << XlsKaydet << QStringLiteral("Exel Dosyası(*.xls)") << xls << "Liste.XLS" << "Liste.XLS";
        QTest::newRow("html tarihli") << HtmlKaydet << QStringLiteral("HTML Dosyası(*.html)") << html << "Liste 14.12.2026"
                                      << "Liste 14.12.2026.html";
    }
    // The save dialog carries the one filter and no title; a name without the filter's
    // extension gets it; an empty list is saved too, with its header rows.
    void kaydetme()
    {
        QFETCH(Komut, komut);
        QFETCH(QString, suzgec);
        QFETCH(QByteArray, imza);
        QFETCH(QString, ad);
        QFETCH(QString, dosya);
        KayitliEtkilesim e;
        e.kayitYollari = {m_dizin.filePath(ad)};
        PencereGozcusu g;
        calistir(komut, bosListe());
        QVERIFY(!g.goruldu); // a short save shows no busy window
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular.at(0).tur, Soru::Kaydet);
        QCOMPARE(e.sorular.at(0).metin, suzgec);
        QCOMPARE(e.sorular.at(0).baslik, QString());
        QCOMPARE(yazilanlar(), QStringList({dosya}));
        QFile f(m_dizin.filePath(dosya));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith(imza));
    }

    void uzunIs_data()
    {
        QTest::addColumn<Komut>("komut");
        QTest::addColumn<QString>("metin");
        QTest::newRow("yazdir") << Yazdir << "Liste Yazdırılıyor...";
        QTest::newRow("xls") << XlsKaydet << "Liste Kaydediliyor...";
        QTest::newRow("html") << HtmlKaydet << "Liste Kaydediliyor...";
    }
    // A long print or save reads the list away from the window's thread: the windows go on
    // painting, the busy window holds them after a moment and goes with the end, and the
    // file is whole.
    void uzunIs()
    {
        QFETCH(Komut, komut);
        QFETCH(QString, metin);
        KayitliEtkilesim e;
        e.kayitYollari = {m_dizin.filePath(QStringLiteral("uzun"))};
        pdfYazici(e, QStringLiteral("uzun.pdf"), true);
        DenemeListe l = ornekListe();
        const Qt::HANDLE ana = QThread::currentThreadId();
        std::atomic<bool> anaIplikte{false};
        l.uretilenSatir = 40;
        l.uret = [&](qsizetype r, int s) {
            if (QThread::currentThreadId() == ana)
                anaIplikte = true;
            if (s == 0)
                QThread::msleep(25); // a second in all, well past the moment
            return QStringLiteral("Satır %1 Sütun %2").arg(r).arg(s);
        };
        PencereGozcusu g;
        calistir(komut, l);
        QVERIFY(!anaIplikte);
        QVERIFY2(g.tik >= 10, qPrintable(QString::number(g.tik)));
        QVERIFY(g.goruldu);
        QVERIFY(g.modal);
        QCOMPARE(g.metin, metin);
        QVERIFY(!PencereGozcusu::pencere());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(e.sorular.size(), 1); // the dialog, and no failure after it
        const QString dosya = m_dizin.filePath(komut == Yazdir      ? QStringLiteral("uzun.pdf")
                                               : komut == XlsKaydet ? QStringLiteral("uzun.xls")
                                                                    : QStringLiteral("uzun.html"));
        if (komut == Yazdir) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {dosya, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(60000));
            QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Satır 39 Sütun 3")));
        } else if (komut == HtmlKaydet) {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            QVERIFY(html.contains(QStringLiteral("Satır 39 Sütun 3")));
            QVERIFY(html.trimmed().endsWith(QStringLiteral("</html>")));
        } else {
            const QJsonDocument j = pythonCalistir(QStringLiteral(
                "import json, sys, xlrd\n"
                "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                "print(json.dumps([s.nrows, s.cell_value(s.nrows - 1, 3)]))\n"), dosya);
            QCOMPARE(j.array().at(0).toInt(), 42);
            QCOMPARE(j.array().at(1).toString(), QStringLiteral("Satır 39 Sütun 3"));
        }
    }

    void iptal_data() { komutlar(); }
    // A cancelled dialog writes nothing and says nothing.
    void iptal()
    {
        QFETCH(Komut, komut);
        KayitliEtkilesim e;
        e.kayitYollari = {QString()};
        pdfYazici(e, QStringLiteral("liste.pdf"), false);
        calistir(komut, ornekListe());
        QCOMPARE(e.sorular.size(), 1);
        QCOMPARE(e.sorular.at(0).tur, komut == Yazdir ? Soru::Yazici : Soru::Kaydet);
        QCOMPARE(yazilanlar(), QStringList());
    }

    void hata_data() { komutlar(); }
    // A print or save that cannot write its file says so.
    void hata()
    {
        QFETCH(Komut, komut);
        KayitliEtkilesim e;
        e.kayitYollari = {m_dizin.filePath(QStringLiteral("yok/liste"))};
        pdfYazici(e, QStringLiteral("yok/liste.pdf"), true);
        calistir(komut, ornekListe());
        QCOMPARE(e.sorular.size(), 2);
        const Soru &m = e.sorular.at(1);
        QCOMPARE(m.tur, Soru::Mesaj);
        QCOMPARE(m.metin, komut == Yazdir ? QStringLiteral("Yazdırmada Hata oluştu") : QStringLiteral("Kaydetmede Hata oluştu"));
        QCOMPARE(m.baslikturu, 2);
        QCOMPARE(m.simgeturu, 3);
        QCOMPARE(m.dugmeturu, 1);
        QCOMPARE(yazilanlar(), QStringList());
    }
};

QTEST_MAIN(TstListeKomutlari)
#include "tst_listekomutlari.moc"
