// The helpers the forms share: type boxes that keep what was typed, date pickers that
// take typed digits after one click, list rows tall enough for Turkish capitals, Enter on
// the focused button, and the save dialog (Turkish, with the filter's extension).

#include "session/baslangic.h"
#include "session/etkilesim.h"
#include "session/gorunum.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace kvz;

namespace {

// Whether text centred in a row of height `satir` keeps the marks of "İÖÜĞŞÇ" inside it.
bool isaretlerSigar(const QFontMetrics &fm, int satir)
{
    const QRect r = fm.boundingRect(QStringLiteral("İÖÜĞŞÇ"));
    const int ust = (satir - fm.height()) / 2; // top of the text line inside the row
    return ust + fm.ascent() + r.top() >= 0 && ust + fm.ascent() + r.bottom() < satir;
}

QFont kucukYazi()
{
    return yaziTipi(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace

class TstGorunum : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { turkceCevirileriYukle(); }

    // Typing "Fa" keeps "Fa" (not "Faks"), "Fatura" keeps "Fatura" (not "Fatura İade"
    // listed first); neither Enter nor leaving the box chooses an item; the arrow keys do.
    void yazilanMetinKalir()
    {
        QWidget w;
        auto *kutu = new QComboBox(&w);
        kutu->setEditable(true);
        kutu->setInsertPolicy(QComboBox::NoInsert);
        kutu->addItems({QStringLiteral("Faks"), QStringLiteral("Fatura İade"), QStringLiteral("Fatura")});
        kutu->setCurrentIndex(-1);
        auto *baska = new QLineEdit(&w);
        auto *l = new QVBoxLayout(&w);
        l->addWidget(kutu);
        l->addWidget(baska);
        kvz::yazilanMetinKalir(kutu);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy secilen(kutu, &QComboBox::activated);

        kutu->setFocus();
        QTest::keyClicks(kutu, QStringLiteral("Fa"));
        QCOMPARE(kutu->currentText(), QStringLiteral("Fa"));
        kutu->clearEditText();
        QTest::keyClicks(kutu, QStringLiteral("Fatura"));
        QCOMPARE(kutu->currentText(), QStringLiteral("Fatura"));
        QTest::keyClick(kutu, Qt::Key_Return);
        baska->setFocus();
        QCOMPARE(kutu->currentText(), QStringLiteral("Fatura"));
        QCOMPARE(secilen.count(), 0);

        kutu->setFocus();
        QTest::keyClick(kutu, Qt::Key_Down);
        QCOMPARE(secilen.count(), 1);
        QCOMPARE(kutu->currentText(), QStringLiteral("Faks"));
    }

    void tarihTekTiklama_data()
    {
        QTest::addColumn<QString>("onu");     // text before the clicked section
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QDate>("beklenen");
        QTest::newRow("gun") << "1" << "05" << QDate(2026, 12, 5);
        QTest::newRow("ay") << "14.0" << "3" << QDate(2026, 3, 14);
        QTest::newRow("yil") << "14.12.20" << "2025" << QDate(2025, 12, 14);
    }
    // One click into a section of the date and the typed digits replace it.
    void tarihTekTiklama()
    {
        QFETCH(QString, onu);
        QFETCH(QString, yazilan);
        QFETCH(QDate, beklenen);
        QWidget w;
        QDateEdit *d = tarihKutusu(&w);
        d->setGeometry(10, 10, 120, 24);
        d->setDate(QDate(2026, 12, 14));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *satir = d->findChild<QLineEdit *>();
        QVERIFY(satir);
        int x = 0;
        while (x < satir->width() && satir->cursorPositionAt(QPoint(x, satir->height() / 2)) < onu.size())
            ++x;
        QTest::mouseClick(satir, Qt::LeftButton, {}, QPoint(x, satir->height() / 2));
        QTest::keyClicks(d, yazilan);
        QCOMPARE(d->date(), beklenen);
    }

    // The rows of a list and of a type box's drop-down list hold the marks of İ, Ö, Ü, Ğ,
    // Ş, Ç in the small form font, which a plain row cuts off.
    void turkceSatirlar()
    {
        QTreeWidget liste;
        liste.setFont(kucukYazi());
        liste.setUniformRowHeights(true);
        liste.setRootIsDecorated(false);
        for (const char *ad : {"Özel İzin Belgesi", "Şikâyet", "Ğ Ü Ç"})
            new QTreeWidgetItem(&liste, {QString::fromUtf8(ad)});
        kvz::turkceSatirlar(&liste);
        liste.resize(200, 120);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        const int satir = liste.visualItemRect(liste.topLevelItem(1)).height();
        QVERIFY2(isaretlerSigar(liste.fontMetrics(), satir), qPrintable(QString::number(satir)));
        // The list keeps its behaviour: a check box still toggles (as in the rights list).
        QTreeWidgetItem *oge = liste.topLevelItem(2);
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(0, Qt::Unchecked);
        liste.setCurrentItem(oge);
        QTest::keyClick(liste.viewport(), Qt::Key_Space);
        QCOMPARE(oge->checkState(0), Qt::Checked);

        QComboBox kutu;
        kutu.setFont(kucukYazi());
        kutu.setEditable(true);
        kutu.addItems({QStringLiteral("Özel İzin Belgesi"), QStringLiteral("Şikâyet")});
        kvz::turkceSatirlar(&kutu);
        kutu.show();
        kutu.showPopup();
        QTRY_VERIFY(kutu.view()->isVisible());
        const int kutuSatiri = kutu.view()->visualRect(kutu.model()->index(0, 0)).height();
        QVERIFY2(isaretlerSigar(kutu.view()->fontMetrics(), kutuSatiri), qPrintable(QString::number(kutuSatiri)));
        kutu.hidePopup();
    }

    // Enter presses the focused push or tool button; in a text box it presses nothing.
    void enterOdaktakiDugmeye()
    {
        QDialog d;
        auto *metin = new QLineEdit(&d);
        auto *bir = new QPushButton(QStringLiteral("Bir"), &d);
        auto *iki = new QPushButton(QStringLiteral("İki"), &d);
        auto *arac = new QToolButton(&d);
        for (QPushButton *b : {bir, iki})
            b->setAutoDefault(false);
        auto *l = new QVBoxLayout(&d);
        for (QWidget *x : {static_cast<QWidget *>(metin), static_cast<QWidget *>(bir), static_cast<QWidget *>(iki),
                           static_cast<QWidget *>(arac)})
            l->addWidget(x);
        enterDugmeyeBasar(&d);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QSignalSpy birS(bir, &QPushButton::clicked), ikiS(iki, &QPushButton::clicked), aracS(arac, &QToolButton::clicked);

        metin->setFocus();
        QTest::keyClick(metin, Qt::Key_Return);
        QCOMPARE(birS.count() + ikiS.count() + aracS.count(), 0);
        iki->setFocus();
        QTest::keyClick(iki, Qt::Key_Return);
        QCOMPARE(ikiS.count(), 1);
        arac->setFocus();
        QTest::keyClick(arac, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(aracS.count(), 1);
        // A hidden or disabled button is not pressed.
        bir->setFocus();
        bir->setEnabled(false);
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(birS.count(), 0);
        QVERIFY(d.isVisible());
    }

    void uzantiEkle_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("suzgec");
        QTest::addColumn<QString>("beklenen");
        const QString xls = QStringLiteral("Exel Dosyası(*.xls)");
        const QString html = QStringLiteral("HTML Dosyası(*.html)");
        QTest::newRow("uzantisiz") << "/k/liste" << xls << "/k/liste.xls";
        QTest::newRow("html") << "/k/liste" << html << "/k/liste.html";
        QTest::newRow("var") << "/k/liste.xls" << xls << "/k/liste.xls";
        QTest::newRow("buyuk harf") << "/k/LİSTE.XLS" << xls << "/k/LİSTE.XLS";
        QTest::newRow("tarihli ad") << "/k/Gelen 14.12.2026" << xls << "/k/Gelen 14.12.2026.xls";
        QTest::newRow("baska uzanti") << "/k/liste.htm" << html << "/k/liste.htm.html";
        QTest::newRow("bos") << "" << xls << "";
        QTest::newRow("suzgecsiz") << "/k/liste" << "" << "/k/liste";
    }
    void uzantiEkle()
    {
        QFETCH(QString, yol);
        QFETCH(QString, suzgec);
        QFETCH(QString, beklenen);
        QCOMPARE(kvz::uzantiEkle(yol, suzgec), beklenen);
    }

    // The save dialog: a typed name gets the chosen filter's extension before it is
    // accepted, a typed folder name opens the folder, and its texts are Turkish.
    void kayitDiyalogu()
    {
        QTemporaryDir dizin;
        QVERIFY(QDir(dizin.path()).mkdir(QStringLiteral("Alt Klasör")));
        KayitDiyalogu d(nullptr, QString(), dizin.path(), QStringLiteral("HTML Dosyası(*.html)"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Farklı Kaydet"));
        auto *ad = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(ad);

        // The folder row: type "Klasör", the date in digits.
        auto *gorunum = d.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(gorunum);
        QAbstractItemModel *m = gorunum->model();
        QTRY_COMPARE(m->rowCount(gorunum->rootIndex()), 1);
        const QModelIndex klasor = m->index(0, 0, gorunum->rootIndex());
        QTRY_COMPARE(klasor.siblingAtColumn(2).data().toString(), QStringLiteral("Klasör"));
        const QString tarih = klasor.siblingAtColumn(3).data().toString();
        QVERIFY2(tarih.contains(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))), qPrintable(tarih));

        ad->setText(QStringLiteral("Alt Klasör"));
        d.accept();
        QVERIFY(d.isVisible());
        QCOMPARE(QDir(d.directory()).dirName(), QStringLiteral("Alt Klasör"));

        ad->setText(QStringLiteral("Aralık listesi"));
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.selectedFiles(), QStringList{dizin.filePath(QStringLiteral("Alt Klasör/Aralık listesi.html"))});
    }
};

QTEST_MAIN(TstGorunum)
#include "tst_gorunum.moc"
