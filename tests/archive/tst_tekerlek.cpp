// The wheel router: only the focused viewer of the registered window scrolls, only while
// the pointer is over that window; one hook however often the focus comes; whole notches.

#include "picviewdeneme.h"

#include "archive/tekerlek.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

// Counts the wheel events that reach it: the window still gets them.
class Sayac : public QWidget {
public:
    using QWidget::QWidget;
    int tekerlek = 0;

protected:
    void wheelEvent(QWheelEvent *e) override
    {
        ++tekerlek;
        e->accept();
    }
};

// A window with two viewers, wired as the archive window wires them.
class Pencere : public QWidget, public kvz::TekerlekPenceresi {
public:
    Pencere()
    {
        resize(760, 480);
        // First in the focus chain, so the window opens with no viewer focused.
        baska = new QLineEdit(this);
        baska->setGeometry(10, 420, 200, 30);
        for (int i = 0; i < 2; ++i) {
            auto *v = new kvz::picview(this);
            const QString ad = QStringLiteral("picview%1").arg(i + 1);
            v->setObjectName(ad);
            v->setGeometry(i * 380, 0, 370, 400);
            QObject::connect(v, &kvz::picview::odakGeldi, this, [this, ad] {
                kvz::tekerlekkaydet(this, ad);
                kvz::tekerlekaktif = true;
            });
            QObject::connect(v, &kvz::picview::odakGitti, this, [] { kvz::tekerlekaktif = false; });
            (i == 0 ? p1 : p2) = v;
        }
        sayac = new Sayac(this);
        sayac->setGeometry(300, 420, 100, 40);
    }
    void kvzWheelScroll(int pos, const QString &kontroladi) override
    {
        cagrilar << qMakePair(pos, kontroladi);
        if (kontroladi == QLatin1String("picview1"))
            p1->scrollfunction(pos);
        else if (kontroladi == QLatin1String("picview2"))
            p2->scrollfunction(pos);
    }
    int kancaSayisi() const { return int(findChildren<QObject *>(QStringLiteral("PrevWndProc")).size()); }

    kvz::picview *p1 = nullptr, *p2 = nullptr;
    QLineEdit *baska = nullptr;
    Sayac *sayac = nullptr;
    QList<QPair<int, QString>> cagrilar;
};

// One wheel event on the window at a point of it (window coordinates), or at a screen point.
void tekerlekEkran(QWidget &w, QPoint yerel, QPoint ekran, int aci)
{
    QWheelEvent e(QPointF(yerel), QPointF(ekran), QPoint(), QPoint(0, aci), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.windowHandle(), &e);
}
void tekerlek(QWidget &w, QPoint yerel, int aci) { tekerlekEkran(w, yerel, w.mapToGlobal(yerel), aci); }

} // namespace

class TekerlekDeneme : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        kvz::tekerlekaktif = false;
        kvz::tekerlekform = nullptr;
        kvz::tekerlekkontrol.clear();
    }
    void odaktakiGoruntuleyiciKayar();
    void kucukAdimlarBirikir();
    void disaridaVeOdaksizHicbiri();
    void onOdakBirKanca();
    void pencereKapaninca();
};

void TekerlekDeneme::odaktakiGoruntuleyiciKayar()
{
    QTemporaryDir klasor;
    deneme::sayfalarYaz(klasor.path(), 6, QSize(400, 560));
    Pencere w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.p1->resimyukle(klasor.path());
    w.p2->resimyukle(klasor.path());
    // Nothing registered yet: the wheel reaches no viewer.
    tekerlek(w, {100, 100}, -120);
    QVERIFY(w.cagrilar.isEmpty());
    QVERIFY(!kvz::tekerlekbagli(&w));

    w.p1->setFocus();
    QVERIFY(kvz::tekerlekaktif);
    QCOMPARE(kvz::tekerlekkontrol, QStringLiteral("picview1"));
    QVERIFY(kvz::tekerlekbagli(&w));
    // Delivered, but a viewer nobody has clicked yet does not move.
    tekerlek(w, {100, 100}, -120);
    QCOMPARE(w.cagrilar, (QList<QPair<int, QString>>{{-120, QStringLiteral("picview1")}}));
    QCOMPARE(w.p1->vBar1()->Value(), 0);
    // After a click on a page: two notches in one event are one step of 10 mm.
    kvz::picview &v = *w.p1;
    deneme::tikla(deneme::alan(v), deneme::alanNoktasi(v, v.resim(1).Left + 60, v.resim(1).Top + 60));
    w.cagrilar.clear();
    tekerlek(w, {100, 100}, -240);
    QCOMPARE(w.cagrilar.size(), 1);
    QCOMPARE(w.cagrilar[0].first, -240);
    QCOMPARE(v.vBar1()->Value(), 10);
    // The pointer over another control of the window: still the focused viewer, and that
    // control still gets the event.
    tekerlek(w, w.sayac->geometry().center(), 120);
    QCOMPARE(v.vBar1()->Value(), 0);
    QCOMPARE(w.sayac->tekerlek, 1);
    QCOMPARE(w.p2->vBar1()->Value(), 0);

    // The focus on the second viewer: the wheel goes there.
    w.p2->setFocus();
    QCOMPARE(kvz::tekerlekkontrol, QStringLiteral("picview2"));
    w.cagrilar.clear();
    tekerlek(w, {100, 100}, -120);
    QCOMPARE(w.cagrilar, (QList<QPair<int, QString>>{{-120, QStringLiteral("picview2")}}));
    QCOMPARE(v.vBar1()->Value(), 0);
}

void TekerlekDeneme::kucukAdimlarBirikir()
{
    Pencere w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.p1->setFocus();
    QVERIFY(kvz::tekerlekaktif);
    for (int i = 0; i < 7; ++i)
        tekerlek(w, {50, 50}, -15);
    QVERIFY(w.cagrilar.isEmpty());
    tekerlek(w, {50, 50}, -15);
    QCOMPARE(w.cagrilar, (QList<QPair<int, QString>>{{-120, QStringLiteral("picview1")}}));
    // A turn the other way starts again from nothing.
    tekerlek(w, {50, 50}, -60);
    tekerlek(w, {50, 50}, 90);
    QCOMPARE(w.cagrilar.size(), 1);
    tekerlek(w, {50, 50}, 30);
    QCOMPARE(w.cagrilar.size(), 2);
    QCOMPARE(w.cagrilar.last().first, 120);
    // Horizontal turns alone deliver nothing.
    QWheelEvent yatay(QPointF(50, 50), QPointF(w.mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(120, 0),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.windowHandle(), &yatay);
    QCOMPARE(w.cagrilar.size(), 2);
}

void TekerlekDeneme::disaridaVeOdaksizHicbiri()
{
    Pencere w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.p1->setFocus();
    // The pointer outside the window's frame.
    const QRect cerceve = w.frameGeometry();
    tekerlekEkran(w, {50, 50}, cerceve.bottomRight() + QPoint(40, 40), -120);
    QVERIFY(w.cagrilar.isEmpty());
    // On its edge it counts as inside.
    tekerlekEkran(w, {50, 50}, QPoint(cerceve.left() + cerceve.width(), cerceve.top()), -120);
    QCOMPARE(w.cagrilar.size(), 1);
    // Neither viewer has the focus: nothing, though the window stays hooked.
    w.baska->setFocus();
    QVERIFY(!kvz::tekerlekaktif);
    tekerlek(w, {50, 50}, -120);
    QCOMPARE(w.cagrilar.size(), 1);
    QVERIFY(kvz::tekerlekbagli(&w));
    // A registered name that no control of the window carries: nothing either.
    kvz::tekerlekkaydet(&w, QStringLiteral("picview9"));
    kvz::tekerlekaktif = true;
    tekerlek(w, {50, 50}, -120);
    QCOMPARE(w.cagrilar.size(), 1);
}

void TekerlekDeneme::onOdakBirKanca()
{
    Pencere w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (int i = 0; i < 10; ++i) {
        (i % 2 ? w.p2 : w.p1)->setFocus();
        w.p1->setFocus();
    }
    QCOMPARE(w.kancaSayisi(), 1);
    tekerlek(w, {50, 50}, -120);
    QCOMPARE(w.cagrilar.size(), 1);
    // Unhooking twice is harmless.
    kvz::tekerlekcoz(&w);
    kvz::tekerlekcoz(&w);
    QCOMPARE(w.kancaSayisi(), 0);
    tekerlek(w, {50, 50}, -120);
    QCOMPARE(w.cagrilar.size(), 1);
}

void TekerlekDeneme::pencereKapaninca()
{
    {
        Pencere w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.p1->setFocus();
        QVERIFY(kvz::tekerlekform);
    }
    // The window is gone, and the hook with it; the module values keep the rest.
    QVERIFY(!kvz::tekerlekform);
    QCOMPARE(kvz::tekerlekkontrol, QStringLiteral("picview1"));
    kvz::tekerlekgonder(-120, 0, 0);
    // A new window gets no wheel until one of its viewers gets the focus.
    Pencere yeni;
    yeni.show();
    QVERIFY(QTest::qWaitForWindowActive(&yeni));
    kvz::tekerlekaktif = true;
    tekerlek(yeni, {50, 50}, -120);
    QVERIFY(yeni.cagrilar.isEmpty());
    yeni.p2->setFocus();
    tekerlek(yeni, {50, 50}, -120);
    QCOMPARE(yeni.cagrilar.size(), 1);
}

QTEST_MAIN(TekerlekDeneme)
#include "tst_tekerlek.moc"
