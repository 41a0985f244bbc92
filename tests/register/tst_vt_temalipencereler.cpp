// The main window and both entry windows give their combo boxes the themed look at
// their first activation.

#include "evrakdeneme.h"

#include "controls/temalikombo.h"
#include "dmrbasekle.h"
#include "dmrgidis.h"

using namespace kvz;

namespace {

// Activates the window as the system does and gives its combo boxes (not those of the
// windows it owns).
QList<QComboBox *> etkinlestir(QWidget *pencere)
{
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(pencere, &e);
    QList<QComboBox *> kutular = pencere->findChildren<QComboBox *>();
    kutular.removeIf([pencere](QComboBox *k) { return k->window() != pencere; });
    return kutular;
}

} // namespace

class TstVtTemaliPencereler : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ProgramKlasoru> m_klasor;

private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        test::vtAc();
        m_klasor = std::make_unique<test::ProgramKlasoru>();
        test::tablolariBosalt();
        Oturum::aktifkullanici = QStringLiteral("Ayşe");
        Oturum::aktifyetki = QStringLiteral("1111111");
    }
    void cleanupTestCase() { Oturum::kapat(); }

    void pencereler()
    {
        AnaPencere a;
        DmrBasEkle giris(&a);
        DmrGidis cikis(&a);
        for (QWidget *w : {static_cast<QWidget *>(&a), static_cast<QWidget *>(&giris), static_cast<QWidget *>(&cikis)}) {
            auto *tema = w->findChild<ThemedComboBox *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY2(tema, qPrintable(w->objectName()));
            QVERIFY(!tema->isVisibleTo(w));
            const QList<QComboBox *> kutular = etkinlestir(w);
            QVERIFY(!kutular.isEmpty());
            QVERIFY(tema->Activated());
            for (QComboBox *k : kutular) {
                QCOMPARE(tema->kancaSayisi(k), 1);
                QVERIFY2(k->style() != QApplication::style(), qPrintable(k->objectName()));
            }
        }
    }
};

QTEST_MAIN(TstVtTemaliPencereler)
#include "tst_vt_temalipencereler.moc"
