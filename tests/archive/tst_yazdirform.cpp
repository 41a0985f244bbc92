// The printer dialog over a list of printers of the test's own, the page-range rule, and
// printing a document through the dialog's answers to a PDF printer and through a print
// queue of the test's own.

#include "yazdirform.h"

#include "picviewdeneme.h"

#include "controls/temalikombo.h"
#include "support/cupsortami.h"
#include "support/testortami.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kvz;

namespace {

// Printers of the test; "Arşiv PDF" writes a PDF file.
class DenemeYazicilari : public YaziciKaynagi {
public:
    // The list and default printer are public so a test can replace the list after the dialog has
    // loaded it; init() restores both by assigning a fresh object.
    QStringList liste{QStringLiteral("Ofis Lazer"), QStringLiteral("Arşiv PDF"), QStringLiteral("Kat 2 Mürekkep")};
    QString varsayilan = QStringLiteral("Arşiv PDF");
    // Empty until initTestCase() and init() point it at baski.pdf in the run's temporary
    // directory, so every PDF print in the run writes to the same file.
    QString pdfYolu;

    QStringList yazicilar() const override { return liste; }
    QString varsayilanYazici() const override { return varsayilan; }
    // A name absent from the current list is refused with false. The tests pair such a name with
    // yaziciHatasi, as in the "printer gone" and "Yok Böyle" cases. Only "Arşiv PDF" gets a PDF
    // output format and file name; the other printers are accepted without changing the printer.
    bool hazirla(QPrinter &yazici, const QString &ad) const override
    {
        if (!liste.contains(ad))
            return false;
        if (ad == QStringLiteral("Arşiv PDF")) {
            yazici.setOutputFormat(QPrinter::PdfFormat);
            yazici.setOutputFileName(pdfYolu);
        }
        return true;
    }
};

// A document whose page n shows its number, printed one page to a sheet.
bool sayfalariBas(QPrinter &yazici, bool, int ilk, int son, QList<int> *basilan)
{
    // The bool argument is ignored: the caller must already have turned "all pages" into the range
    // ilk..son.
    QPainter p;
    if (!p.begin(&yazici))
        return false;
    for (int n = ilk; n <= son; ++n) {
        // A new sheet is started only between pages, so a range of n pages gives n sheets. For ilk
        // 2 and son 3, newPage() runs once and the PDF has 2 pages.
        if (n > ilk)
            yazici.newPage();
        p.drawText(100, 100, QStringLiteral("Sayfa %1").arg(n));
        basilan->append(n);
    }
    // A failure to finish the job is also reported as false, not just a failure to start it.
    return p.end();
}

// Runs qpdf on the file and returns -1 when it does not finish within 30 s or exits non-zero, for
// example when the file is missing. Output that is not a number parses as 0.
int pdfSayfaSayisi(const QString &yol)
{
    QProcess q;
    q.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), yol});
    if (!q.waitForFinished(30000) || q.exitCode() != 0)
        return -1;
    return q.readAllStandardOutput().trimmed().toInt();
}

// Widths in pixels of the image of each listed page of a PDF (pdfimages -list).
QList<int> pdfResimEnleri(const QString &yol)
{
    QProcess q;
    q.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), yol});
    // {-1} differs from an empty list, so a failed run cannot match an expected list of widths.
    if (!q.waitForFinished(30000) || q.exitCode() != 0)
        return {-1};
    QList<int> enler;
    // "page num type width height ...", after two heading lines.
    const QStringList satirlar = QString::fromUtf8(q.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // simplified() turns each run of spaces into one space, so field 3 is the width. For example,
    // "   2   0 image   420  560 ..." becomes "2 0 image 420 560 ...", and section 3 gives "420".
    for (qsizetype i = 2; i < satirlar.size(); ++i)
        enler << satirlar.at(i).simplified().section(u' ', 3, 3).toInt();
    return enler;
}

// A small JPEG picture whose frame header declares `en` × `boy` pixels.
QByteArray bildirenJpeg(int en, int boy)
{
    // A real 16×16 picture is encoded and only its header is patched afterwards. The file stays
    // small and its pixel data stays 16×16, while the size it declares can be anything.
    QImage r(16, 16, QImage::Format_RGB888);
    r.fill(Qt::gray);
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "JPEG");
    // Baseline frame header: marker, length, precision, then height and width.
    const qsizetype sof = b.indexOf("\xFF\xC0");
    if (sof < 0)
        return {};
    // Marker (2 bytes), length (2) and precision (1) put the height at offsets 5–6 and the width
    // at 7–8, both big-endian. For 24000: 24000 >> 8 = 93 and 24000 & 0xFF = 192, and 93 × 256 +
    // 192 = 24000.
    b[sof + 5] = char(boy >> 8);
    b[sof + 6] = char(boy & 0xFF);
    b[sof + 7] = char(en >> 8);
    b[sof + 8] = char(en & 0xFF);
    return b;
}

} // namespace

// Members outlive the individual test functions. dizin and cups last the whole run, while
// yazicilar is reset in init() and stays registered by address with the program.
class YazdirformTesti : public QObject {
    Q_OBJECT

    DenemeYazicilari yazicilar;
    QTemporaryDir dizin;

    // Stays null when the print service is not installed; the queue tests then skip.
    std::unique_ptr<test::CupsOrtami> cups;
    // The counter is never reset, so each call names a fresh queue (arsiv1, arsiv2, ...) even
    // across data rows.
    int kuyrukNo = 0;

    // A new queue of the test's print service; its name.
    QString yeniKuyruk()
    {
        const QString ad = QStringLiteral("arsiv%1").arg(++kuyrukNo);
        // A failure here is only warned about; the later checks on the queue then fail with their
        // own messages.
        if (!cups->kuyrukEkle(ad))
            qWarning().noquote() << cups->hata();
        return ad;
    }

private slots:
    // The print service is created only when installed, and then it must be ready. The test
    // printers are registered by the member's address, which is valid until cleanupTestCase()
    // unregisters it.
    void initTestCase()
    {
        if (test::CupsOrtami::kurulu()) {
            cups = std::make_unique<test::CupsOrtami>();
            QVERIFY2(cups->hazir(), qPrintable(cups->hata()));
        }
        QVERIFY(dizin.isValid());
        yazicilar.pdfYolu = dizin.filePath(QStringLiteral("baski.pdf"));
        yaziciKaynagiAyarla(&yazicilar);
    }
    void cleanupTestCase()
    {
        // Unregistered before the test object, which owns yazicilar, is destroyed.
        yaziciKaynagiAyarla(nullptr);
        cups.reset();
    }
    void init()
    {
        // Assigning in place keeps the registered address valid while undoing a previous test's
        // changes to liste. pdfYolu must then be set again, because a fresh object leaves it
        // empty.
        yazicilar = DenemeYazicilari();
        yazicilar.pdfYolu = dizin.filePath(QStringLiteral("baski.pdf"));
        // Clears the current printer that yaziciSecimi() leaves behind, so each test's dialog
        // starts from the default "Arşiv PDF".
        gecerliYaziciAyarla(QString());
        // Removing the file stops a PDF from an earlier test from satisfying a later page count.
        QFile::remove(yazicilar.pdfYolu);
    }

    void acilis()
    {
        yazdirform f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Yazdırma"));
        QVERIFY(f.findChild<ThemedComboBox *>(QStringLiteral("ThemedComboBox1")));
        QVERIFY(f.Option1->isChecked());
        QVERIFY(!f.Text1->isVisibleTo(&f));
        QVERIFY(f.Timer1.isActive());
        QCOMPARE(f.Timer1.interval(), 100);
        // Set before the first tick; the tick copies the page count into Text2, as checked below.
        f.Label2->setText(QStringLiteral("4"));
        QTRY_VERIFY(!f.Timer1.isActive()); // the first tick loads the printers and stops
        QCOMPARE(f.yaz->count(), 3);
        QCOMPARE(f.yaz->itemText(2), QStringLiteral("Kat 2 Mürekkep"));
        QCOMPARE(f.yaz->currentText(), QStringLiteral("Arşiv PDF"));
        QCOMPARE(f.Text2->text(), QStringLiteral("4"));

        // Choosing a range shows the two boxes and their label. The first box starts at "1" and
        // the second keeps the page count.
        f.Option2->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(f.Text1), static_cast<QWidget *>(f.Text2), static_cast<QWidget *>(f.Label1)})
            QVERIFY(w->isVisibleTo(&f));
        QCOMPARE(f.Text1->text(), QStringLiteral("1"));
        QCOMPARE(f.Text2->text(), QStringLiteral("4"));
        f.Text1->setText(QStringLiteral("2"));
        // Going back to all pages resets the first box to "1", discarding the "2" typed just
        // before.
        f.Option1->setChecked(true);
        QVERIFY(!f.Text2->isVisibleTo(&f));
        QCOMPARE(f.Text1->text(), QStringLiteral("1"));
    }

    // "Yazdır" makes the printer current; the next dialog preselects it.
    void yaziciSecimi()
    {
        test::KayitliEtkilesim e;
        {
            yazdirform f;
            // Called directly to load the printers at once instead of waiting for the timer.
            f.Timer1Timer();
            f.yaz->setCurrentIndex(2);
            f.yazdirTiklandi();
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(e.sorular.isEmpty());
            QCOMPARE(f.secim().yazici, QStringLiteral("Kat 2 Mürekkep"));
            QVERIFY(f.secim().tumu);
        }
        // The choice outlives the dialog that made it, so g preselects it instead of the default.
        QCOMPARE(gecerliYazici(), QStringLiteral("Kat 2 Mürekkep"));
        yazdirform g;
        g.Timer1Timer();
        QCOMPARE(g.yaz->currentText(), QStringLiteral("Kat 2 Mürekkep"));
    }

    void reddedilenler_data()
    {
        QTest::addColumn<QStringList>("liste");
        // Swapped in after the dialog has loaded liste, so the press checks a list that differs
        // from the one shown.
        QTest::addColumn<QStringList>("sonraki"); // the system's list when "Yazdır" is pressed
        QTest::addColumn<QString>("sayfaSayisi");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("mesaj");
        const QStringList iki{QStringLiteral("Ofis Lazer"), QStringLiteral("Arşiv PDF")};
        QTest::newRow("no printer") << QStringList() << QStringList() << "4" << "" << "" << yaziciSeciniz;
        QTest::newRow("printer gone") << iki << QStringList{QStringLiteral("Ofis Lazer")} << "4" << "" << ""
                                      << yaziciHatasi;
        QTest::newRow("range past the end") << iki << iki << "4" << "3" << "5" << gecersizAralik;
        QTest::newRow("range reversed") << iki << iki << "4" << "3" << "2" << gecersizAralik;
        QTest::newRow("range not a number") << iki << iki << "4" << "a" << "2" << gecersizAralik;
        // A page count of "0" is refused with yazdirilacakSayfaYok even though all pages are
        // chosen.
        QTest::newRow("no document") << iki << iki << "0" << "" << "" << yazdirilacakSayfaYok;
    }
    void reddedilenler()
    {
        QFETCH(QStringList, liste);
        QFETCH(QStringList, sonraki);
        QFETCH(QString, sayfaSayisi);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(QString, mesaj);
        test::KayitliEtkilesim e;
        yazicilar.liste = liste;
        yazdirform f;
        f.Label2->setText(sayfaSayisi);
        f.Timer1Timer();
        QCOMPARE(f.Text2->text(), sayfaSayisi);
        if (!ilk.isEmpty()) {
            f.Option2->setChecked(true);
            f.Text1->setText(ilk);
            f.Text2->setText(son);
        }
        // The dialog still shows the old list; only the check made at the press sees sonraki.
        yazicilar.liste = sonraki;
        f.Command1->click();
        QCOMPARE(e.metinler(), QStringList{mesaj});
        // Every refusal is shown with the same three kinds of message box, recorded as the single
        // question.
        QCOMPARE(e.sorular.first().baslikturu, 2);
        QCOMPARE(e.sorular.first().simgeturu, 2);
        QCOMPARE(e.sorular.first().dugmeturu, 1);
        // 0 is the result before any accept or reject, so the dialog neither closed nor accepted.
        QCOMPARE(f.result(), 0); // the dialog stays
        // A refused press leaves the current printer at the default.
        QCOMPARE(gecerliYazici(), QStringLiteral("Arşiv PDF"));
    }

    void araliklar_data()
    {
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<int>("sayfaSayisi");
        // 0 cannot be a valid first page, since pages start at 1.
        QTest::addColumn<int>("beklenenIlk"); // 0: refused
        QTest::addColumn<int>("beklenenSon");
        // With all pages chosen the boxes are ignored, so "7" and "x" still give pages 1 to 4.
        QTest::newRow("all") << true << "7" << "x" << 4 << 1 << 4;
        QTest::newRow("middle") << false << "2" << "3" << 4 << 2 << 3;
        // Spaces around a number are accepted.
        QTest::newRow("one page") << false << " 4 " << "4" << 4 << 4 << 4;
        QTest::newRow("whole") << false << "1" << "4" << 4 << 1 << 4;
        QTest::newRow("from 0") << false << "0" << "2" << 4 << 0 << 0;
        QTest::newRow("negative") << false << "-1" << "2" << 4 << 0 << 0;
        QTest::newRow("past end") << false << "1" << "5" << 4 << 0 << 0;
        QTest::newRow("empty") << false << "" << "2" << 4 << 0 << 0;
        // "1,5" is refused: only whole numbers count as page numbers.
        QTest::newRow("fraction") << false << "1,5" << "2" << 4 << 0 << 0;
        // Zero pages is refused even when all pages are chosen.
        QTest::newRow("no pages") << true << "1" << "1" << 0 << 0 << 0;
    }
    void araliklar()
    {
        QFETCH(bool, tumu);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(int, sayfaSayisi);
        QFETCH(int, beklenenIlk);
        QFETCH(int, beklenenSon);
        const auto a = yazdirmaAraligi(tumu, ilk, son, sayfaSayisi);
        QCOMPARE(a.has_value(), beklenenIlk != 0);
        if (a) {
            QCOMPARE(a->ilk, beklenenIlk);
            QCOMPARE(a->son, beklenenSon);
        }
    }

    // Pages 2 to 3 of a 4-page document on the PDF printer give a PDF of 2 pages.
    void pdfYazicisinaBaski()
    {
        test::KayitliEtkilesim e;
        QList<int> basilan;
        // The fields are given in order: printer name, the all-pages flag, then the first and last
        // page texts.
        const YazdirmaSecimi secim{QStringLiteral("Arşiv PDF"), false, QStringLiteral("2"), QStringLiteral("3")};
        // The callback receives the range already resolved to numbers, not the texts.
        QVERIFY(arsivYazdir(secim, 4, [&](QPrinter &p, bool tumu, int ilk, int son, QString *) {
            return sayfalariBas(p, tumu, ilk, son, &basilan);
        }));
        QVERIFY(e.sorular.isEmpty());
        QCOMPARE(basilan, (QList<int>{2, 3}));
        QCOMPARE(pdfSayfaSayisi(yazicilar.pdfYolu), 2);

        basilan.clear();
        // The all-pages flag overrides "3" and the empty last page, so all 4 pages are drawn.
        QVERIFY(arsivYazdir({QStringLiteral("Arşiv PDF"), true, QStringLiteral("3"), QString()}, 4,
                            [&](QPrinter &p, bool tumu, int ilk, int son, QString *) {
                                return sayfalariBas(p, tumu, ilk, son, &basilan);
                            }));
        QCOMPARE(basilan, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(pdfSayfaSayisi(yazicilar.pdfYolu), 4);
    }

    void baskiHatalari()
    {
        test::KayitliEtkilesim e;
        int cagri = 0;
        // Counts how many prints actually reached the drawing callback.
        auto basarisiz = [&](QPrinter &, bool, int, int, QString *) { ++cagri; return false; };
        QVERIFY(!arsivYazdir({QStringLiteral("Ofis Lazer"), true, {}, {}}, 3, basarisiz));
        QCOMPARE(e.metinler(), QStringList{baskiHatasi});
        QCOMPARE(e.sorular.first().simgeturu, 3);
        e.temizle();
        // An unknown printer is refused before drawing.
        QVERIFY(!arsivYazdir({QStringLiteral("Yok Böyle"), true, {}, {}}, 3, basarisiz));
        QCOMPARE(e.metinler(), QStringList{yaziciHatasi});
        e.temizle();
        // Pages 2 to 9 of a 3-page document are refused before drawing. cagri == 1 shows that only
        // the first of the three calls drew.
        QVERIFY(!arsivYazdir({QStringLiteral("Ofis Lazer"), false, QStringLiteral("2"), QStringLiteral("9")}, 3,
                             basarisiz));
        QCOMPARE(e.metinler(), QStringList{gecersizAralik});
        QCOMPARE(cagri, 1);
    }

    // Enter in a text box does not press "Yazdır"; Enter on a focused button presses it.
    void enterTusu()
    {
        test::KayitliEtkilesim e;
        yazdirform f;
        f.Label2->setText(QStringLiteral("4"));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Timer1Timer();
        f.Option2->setChecked(true);
        // Both Return and keypad Enter are tried in each box.
        for (QLineEdit *kutu : {f.Text1, f.Text2}) {
            kutu->setFocus();
            QTest::keyClick(kutu, Qt::Key_Return);
            QTest::keyClick(kutu, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(f.isVisible());
            QCOMPARE(f.result(), 0);
        }
        QVERIFY(e.sorular.isEmpty());
        // Command1 is not the default button, which is why Enter in the boxes did nothing above.
        QVERIFY(!f.Command1->isDefault());
        f.Command1->setFocus();
        QTest::keyClick(f.Command1, Qt::Key_Return);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(e.sorular.isEmpty());

        // g never loads its printers; pressing its second button still rejects and hides it.
        yazdirform g;
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        g.Command2->setFocus();
        QTest::keyClick(g.Command2, Qt::Key_Return);
        QCOMPARE(g.result(), int(QDialog::Rejected));
        QVERIFY(!g.isVisible());
    }

    // Pages 2 to 3 of a 4-page document reach the queue as a job named in the program's
    // words, exactly those two pages.
    void kuyrugaBaski()
    {
        if (!cups)
            QSKIP("the print service for tests is not installed");
        // Unregistering the test printers leaves the real queue name to the program's own printer
        // lookup, since DenemeYazicilari knows no queues.
        yaziciKaynagiAyarla(nullptr);
        const QString kuyruk = yeniKuyruk();
        QTemporaryDir sayfalar;
        // Page i is 400 + 10·i pixels wide: 410, 420, 430 and 440. The widths of pages 2 and 3 are
        // checked at the end.
        for (int i = 1; i <= 4; ++i)
            QVERIFY(deneme::sayfaYaz(sayfalar.path(), i, QSize(400 + 10 * i, 560)));
        picview v;
        v.resimyukle(sayfalar.path());
        QCOMPARE(v.sayfaSayisi(), 4);
        test::KayitliEtkilesim e;
        QVERIFY(arsivYazdir({kuyruk, false, QStringLiteral("2"), QStringLiteral("3")}, 4,
                            [&](QPrinter &p, bool tumu, int ilk, int son, QString *hata) {
                                return v.yazdir(p, tumu, ilk, son, hata);
                            }));
        QCOMPARE(e.metinler(), QStringList());
        // Waits until the queue has completed one job; the service's error text is shown if it
        // does not.
        QVERIFY2(cups->tamamlananlariBekle(kuyruk, 1), qPrintable(cups->hata()));
        const auto isler = cups->isler(kuyruk);
        QCOMPARE(isler.size(), 1);
        QCOMPARE(isler.first().ad, QStringLiteral("Digital Arşiv"));
        QCOMPARE(isler.first().durum, 9);
        QCOMPARE(pdfSayfaSayisi(cups->cikti(kuyruk)), 2);
        // The widths 420 and 430 prove that pages 2 and 3 were printed, not just any two pages.
        QCOMPARE(pdfResimEnleri(cups->cikti(kuyruk)), (QList<int>{420, 430}));
    }

    void gonderilmeyenBaski_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        // These rows expect the print error followed by a line naming page 3 and its file.
        const QString sayfa3 = baskiHatasi + QStringLiteral("\nSayfa 3 Okunamadı (3.pc)");
        QTest::newRow("queue rejecting jobs") << "reddet" << baskiHatasi;
        QTest::newRow("queue deleted while printing") << "sil" << baskiHatasi;
        QTest::newRow("page unreadable") << "bozuk" << sayfa3;
        QTest::newRow("page declaring 24000 x 24000") << "asiri" << sayfa3;
        QTest::newRow("cancelled") << "iptal" << QStringLiteral("Yazdırma İptal Edildi...");
    }
    // A print the queue refuses, or one that fails or is cancelled half way, is reported
    // with its reason and sends nothing to the queue.
    void gonderilmeyenBaski()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        if (!cups)
            QSKIP("the print service for tests is not installed");
        yaziciKaynagiAyarla(nullptr);
        const QString kuyruk = yeniKuyruk();
        QTemporaryDir sayfalar;
        // Here all four pages have the same size.
        deneme::sayfalarYaz(sayfalar.path(), 4, QSize(400, 560));
        picview v;
        v.resimyukle(sayfalar.path());
        // The queue refuses jobs before the print starts.
        if (durum == QLatin1String("reddet"))
            QVERIFY2(cups->reddet(kuyruk), qPrintable(cups->hata()));
        if (durum == QLatin1String("bozuk") || durum == QLatin1String("asiri")) {
            // "bozuk" is not a picture at all; "asiri" is a valid small JPEG that declares 24000 ×
            // 24000. Either one overwrites 3.pc, the third page.
            const QByteArray icerik =
                durum == QLatin1String("bozuk") ? QByteArray("bozuk") : bildirenJpeg(24000, 24000);
            QVERIFY(!icerik.isEmpty());
            QFile f(sayfalar.filePath(QStringLiteral("3.pc")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(icerik), icerik.size());
        }
        test::KayitliEtkilesim e;
        bool silindi = false;
        QVERIFY(!arsivYazdir({kuyruk, true, QString(), QString()}, 4,
                             [&](QPrinter &p, bool tumu, int ilk, int son, QString *hata) {
                                 // The queue is deleted from inside the callback, after the
                                 // printer is prepared but before any page is drawn.
                                 if (durum == QLatin1String("sil"))
                                     silindi = cups->kuyrukSil(kuyruk);
                                 // For "iptal" the progress callback answers false once two pages
                                 // are done, which this row expects to end as a cancelled print.
                                 // Every other row answers true throughout.
                                 return v.yazdir(p, tumu, ilk, son, hata, [&](int yapilan, int) {
                                     return durum != QLatin1String("iptal") || yapilan < 2;
                                 });
                             }));
        if (durum == QLatin1String("sil"))
            QVERIFY2(silindi, qPrintable(cups->hata()));
        QCOMPARE(e.metinler(), QStringList{mesaj});
        QCOMPARE(e.sorular.first().simgeturu, 3);
        // No output file means nothing reached the queue.
        QVERIFY(!QFile::exists(cups->cikti(kuyruk)));
        if (durum != QLatin1String("sil")) {
            // A job the program sent went ahead of a known one sent now: the queue holds
            // the known job alone.
            if (durum == QLatin1String("reddet"))
                QVERIFY2(cups->komut(QStringLiteral("cupsaccept"), {kuyruk}), qPrintable(cups->hata()));
            QVERIFY2(cups->bilinenIsGonder(kuyruk), qPrintable(cups->hata()));
            QVERIFY(cups->yalnizBilinenIs(kuyruk));
        }
    }
};

// The generated main creates the application and runs each private slot. The .moc include that
// follows is needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(YazdirformTesti)
#include "tst_yazdirform.moc"
