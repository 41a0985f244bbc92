// The themed combo control: the visual-style rule, the hook table, activation on the
// form, the mouse state table, the painting and the properties.

#include "controls/ozelliktorbasi.h"
#include "controls/temalikombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTimerEvent>

using namespace kvz;

namespace {

// A form with two combo boxes on it, one in a frame and a text box.
struct Form {
    QWidget form;
    QComboBox *a, *b, *c;
    QGroupBox *cerceve;
    QLineEdit *kutu;
    ThemedComboBox *tema;
    QWidget *imlec = nullptr; // the window the pointer is over

    Form()
    {
        form.resize(400, 200);
        a = new QComboBox(&form);
        a->setGeometry(10, 10, 160, 22);
        a->addItems({"bir", "iki", "üç"});
        b = new QComboBox(&form);
        b->setGeometry(10, 40, 160, 22);
        b->addItems({"dört", "beş"});
        cerceve = new QGroupBox(QStringLiteral("Çerçeve"), &form);
        cerceve->setGeometry(200, 10, 180, 100);
        c = new QComboBox(cerceve);
        c->setGeometry(10, 30, 150, 22);
        c->setEditable(true);
        kutu = new QLineEdit(&form);
        kutu->setGeometry(10, 80, 160, 22);
        tema = new ThemedComboBox(&form);
        tema->imlectekiPencere = [this] { return imlec; };
    }
    void etkinlestir()
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &e);
    }
};

void fare(QWidget *w, QEvent::Type tur, Qt::MouseButton tus = Qt::NoButton)
{
    const QPointF p(w->width() - 5, w->height() / 2);
    QMouseEvent e(tur, p, w->mapToGlobal(p), tus, tur == QEvent::MouseButtonPress ? tus : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void tik(ThemedComboBox *t, QWidget *w)
{
    QTimerEvent e(t->HoverTimerId());
    QApplication::sendEvent(w, &e);
}

// Width of the drop button as the painting takes it.
int dugmeGenisligi(QComboBox *k)
{
    QStyleOptionComboBox o;
    o.initFrom(k);
    o.editable = k->isEditable();
    return QApplication::style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, k).width() + 1;
}

QImage renkliResim(QRgb renk)
{
    QImage r(8, 8, QImage::Format_RGB32);
    r.fill(renk);
    return r;
}

} // namespace

class TemaliKomboTesti : public QObject {
    Q_OBJECT

private slots:
    void init() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion"))); }

    void gorselStil_data()
    {
        QTest::addColumn<QString>("stil");
        QTest::addColumn<bool>("vekil");
        QTest::addColumn<bool>("etkin");
        QTest::newRow("fusion") << "fusion" << false << true;
        QTest::newRow("windows") << "windows" << false << false;
        QTest::newRow("fusion under a proxy") << "fusion" << true << true;
        QTest::newRow("windows under a proxy") << "windows" << true << false;
        QTest::newRow("none") << "" << false << false;
    }
    void gorselStil()
    {
        QFETCH(QString, stil);
        QFETCH(bool, vekil);
        QFETCH(bool, etkin);
        std::unique_ptr<QStyle> s(stil.isEmpty() ? nullptr : QStyleFactory::create(stil));
        if (vekil)
            s = std::make_unique<QProxyStyle>(s.release());
        QCOMPARE(gorselStilEtkin(s.get()), etkin);
    }

    void kancaTablosu()
    {
        QWidget form;
        ThemedComboBox t(&form);
        QWidget x(&form), y(&form);
        // The form was hooked when the properties were read.
        QCOMPARE(t.kancaSayisi(&form), 1);
        QCOMPARE(t.sonrakiMesajlar(&form), (QList<quint32>{WM_ACTIVATE, WM_THEMECHANGED}));
        QCOMPARE(t.SubclassWindow(&x), 1);
        QCOMPARE(t.SubclassWindow(&y), 2);
        QCOMPARE(t.FindSubclassSlot(&x, false), 1);
        QCOMPARE(t.FindSubclassSlot(&x, true), -1); // no free entry
        t.UnsubclassWindow(&x);
        QCOMPARE(t.FindSubclassSlot(&x, false), -1);
        QCOMPARE(t.FindSubclassSlot(nullptr, true), 1);
        // A window hooked again gets a further entry; messages go to the newest.
        QCOMPARE(t.SubclassWindow(&y), 1);
        QCOMPARE(t.kancaSayisi(&y), 2);
        t.AddSubclassMessage(&y, WM_PAINT, KancaIkisi);
        QCOMPARE(t.FindSubclassSlot(&y, false), 2); // searched from the top
        QCOMPARE(t.oncekiMesajlar(&y), QList<quint32>{WM_PAINT});
        t.AddSubclassMessage(&x, WM_PAINT, KancaOnce); // no entry: nothing
        t.UnsubclassWindow(&x);
        t.UnsubclassAll();
        for (QWidget *w : {&form, &x, &y})
            QCOMPARE(t.kancaSayisi(w), 0);
    }

    // A message registered before the window's own handling reaches the handler first.
    void onceVeSonra()
    {
        QWidget form;
        ThemedComboBox t(&form);
        struct Kutu : QComboBox {
            ThemedComboBox *t = nullptr;
            int basildigindaDurum = -1;
            using QComboBox::QComboBox;
            void mousePressEvent(QMouseEvent *) override { basildigindaDurum = t->MouseState(); }
        } kutu(&form);
        kutu.t = &t;
        kutu.resize(120, 22);
        QWidget *imlec = &kutu;
        t.imlectekiPencere = [&imlec] { return imlec; };
        t.SubclassWindow(&kutu);
        t.AddSubclassMessage(&kutu, WM_MOUSEMOVE, KancaSonra);
        t.AddSubclassMessage(&kutu, WM_LBUTTONDOWN, KancaOnce);
        fare(&kutu, QEvent::MouseMove);
        QCOMPARE(t.HotWindow(), &kutu);
        fare(&kutu, QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(kutu.basildigindaDurum, 3);
        // An unregistered message passes untouched.
        fare(&kutu, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(t.MouseState(), 3);
    }

    void etkinlesme()
    {
        Form f;
        QVERIFY(!f.tema->Activated());
        QCOMPARE(f.tema->kancaSayisi(f.a), 0);
        f.etkinlestir();
        QVERIFY(f.tema->Activated());
        for (QComboBox *k : {f.a, f.b, f.c}) {
            QCOMPARE(f.tema->kancaSayisi(k), 1);
            QCOMPARE(f.tema->oncekiMesajlar(k), (QList<quint32>{WM_DESTROY, WM_LBUTTONDOWN}));
            QCOMPARE(f.tema->sonrakiMesajlar(k),
                     (QList<quint32>{WM_COMMAND, WM_LBUTTONUP, WM_MOUSEMOVE, WM_TIMER, WM_PAINT}));
        }
        QCOMPARE(f.tema->kancaSayisi(f.kutu), 0);
        // The form once for itself and once per combo on it; the frame once.
        QCOMPARE(f.tema->kancaSayisi(&f.form), 3);
        QCOMPARE(f.tema->kancaSayisi(f.cerceve), 1);
        f.etkinlestir();
        QCOMPARE(f.tema->kancaSayisi(f.a), 1);

        // A combo that goes away takes its hook with it; its parent keeps its own.
        delete f.b;
        QCOMPARE(f.tema->kancaSayisi(&f.form), 3);
        QVERIFY(f.a->style() != QApplication::style());
        delete f.tema; // the combos get their own look back
        QCOMPARE(f.a->style(), QApplication::style());
    }

    void stilKapaliykenEtkinlesmez()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("windows")));
        Form f;
        QVERIFY(!f.tema->StylesActive());
        f.etkinlestir();
        QVERIFY(!f.tema->Activated());
        // The style comes back: the next activation hooks the combos.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        QVERIFY(f.tema->StylesActive());
        QVERIFY(!f.tema->Activated());
        f.etkinlestir();
        QVERIFY(f.tema->Activated());
        QCOMPARE(f.tema->kancaSayisi(f.a), 1);
    }

    // Hover, press, drop and close-up of one combo, then the move to its neighbour.
    void durumTablosu()
    {
        Form f;
        f.form.show();
        f.etkinlestir();
        ThemedComboBox *t = f.tema;
        auto durum = [&](QComboBox *k, int mouse, bool hover, bool down, int b) {
            QCOMPARE(t->MouseState(), mouse);
            QCOMPARE(t->Hovering(), hover);
            QCOMPARE(t->ButtonDown(), down);
            QCOMPARE(t->cizilenDurum(k), b);
        };

        f.imlec = f.a;
        fare(f.a, QEvent::MouseMove);
        QCOMPARE(t->HotWindow(), f.a);
        QVERIFY(t->HoverTimerId() != 0);
        durum(f.a, 1, true, false, 2);
        tik(t, f.a); // still over it
        durum(f.a, 1, true, false, 2);

        fare(f.a, QEvent::MouseButtonPress, Qt::LeftButton); // pressed look before the list opens
        durum(f.a, 3, true, true, 3);
        QTRY_VERIFY(f.a->view()->isVisible());
        f.a->hidePopup(); // close-up
        QTRY_VERIFY(!f.a->view()->isVisible());
        durum(f.a, 0, false, false, 1);
        QCOMPARE(t->HoverTimerId(), 0);

        fare(f.a, QEvent::MouseMove);
        fare(f.a, QEvent::MouseButtonRelease, Qt::LeftButton);
        durum(f.a, 5, true, false, 2);
        f.imlec = &f.form;
        fare(f.a, QEvent::MouseMove); // the pointer left while the combo holds the mouse
        QCOMPARE(t->MouseState(), 3);
        tik(t, f.a); // the next tick finds the pointer off it
        durum(f.a, 0, false, false, 1);
        QCOMPARE(t->HoverTimerId(), 0);

        // Straight onto the neighbour: it becomes hot, but its hovering waits for the old
        // timer's tick to stop.
        f.imlec = f.a;
        fare(f.a, QEvent::MouseMove);
        f.imlec = f.b;
        fare(f.b, QEvent::MouseMove);
        QCOMPARE(t->HotWindow(), f.b);
        tik(t, f.a);
        durum(f.a, 0, false, false, 1);
        fare(f.b, QEvent::MouseMove);
        durum(f.b, 1, true, false, 2);
        f.imlec = &f.form;
        tik(t, f.b);

        // A list opened from the keyboard shows the normal button; a disabled box the
        // disabled one.
        f.b->showPopup();
        QTRY_VERIFY(f.b->view()->isVisible());
        QCOMPARE(t->cizilenDurum(f.b), 1);
        f.b->hidePopup();
        f.b->setEnabled(false);
        f.imlec = f.b;
        fare(f.b, QEvent::MouseMove);
        QCOMPARE(t->cizilenDurum(f.b), 4);
    }

    // The button from the four pictures in each state, the flat border and the edit field.
    void resimliDugme()
    {
        Form f;
        ThemedComboBox *t = f.tema;
        const QRgb renkler[4] = {qRgb(200, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 220), qRgb(120, 120, 0)};
        t->setButtonNormal(renkliResim(renkler[0]));
        t->setButtonOver(renkliResim(renkler[1]));
        t->setButtonPressed(renkliResim(renkler[2]));
        t->setButtonDisabled(renkliResim(renkler[3]));
        t->setButtonThemeType(1);
        QCOMPARE(t->ButtonThemeType(), 1);
        f.form.show();
        f.etkinlestir();
        QComboBox *k = f.a;
        const QPoint dugmeOrtasi(k->width() - 6, k->height() / 2);
        auto piksel = [k](QPoint p) { return k->grab().toImage().pixel(p) & 0xFFFFFF; };

        QCOMPARE(piksel(dugmeOrtasi), renkler[0] & 0xFFFFFF);
        f.imlec = k;
        fare(k, QEvent::MouseMove);
        QCOMPARE(piksel(dugmeOrtasi), renkler[1] & 0xFFFFFF);
        fare(k, QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(piksel(dugmeOrtasi), renkler[2] & 0xFFFFFF);
        k->hidePopup();
        QCOMPARE(piksel(dugmeOrtasi), renkler[0] & 0xFFFFFF);
        k->setEnabled(false);
        QCOMPARE(piksel(dugmeOrtasi), renkler[3] & 0xFFFFFF);
        k->setEnabled(true);

        // The border: the sampled colour, or the combo's own one under style 1, where a
        // system colour is taken from the palette.
        const QPoint kenar(0, k->height() / 2);
        QCOMPARE(piksel(kenar), renkCoz(t->ThemeBorderColor()) & 0xFFFFFF);
        t->setBorderColorStyle(1);
        t->setComboBoxBorderColor(0x00FF8040); // blue 0xFF, green 0x80, red 0x40
        QCOMPARE(piksel(kenar), qRgb(0x40, 0x80, 0xFF) & 0xFFFFFF);
        t->setComboBoxBorderColor(0x80000000u | 13); // highlight
        QCOMPARE(piksel(kenar), QApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFF);

        // The editable box's edit field sits 3 pixels in and ends at the button.
        QLineEdit *e = f.c->lineEdit();
        const int w = dugmeGenisligi(f.c);
        QCOMPARE(e->geometry(), QRect(3, 3, f.c->width() - w - 3, f.c->height() - 5));
    }

    // The button drawn by the style differs between its states.
    void stilDugmesi()
    {
        Form f;
        f.form.show();
        f.etkinlestir();
        QComboBox *k = f.a;
        const int w = dugmeGenisligi(k);
        auto dugme = [k, w] { return k->grab().toImage().copy(k->width() - w + 3, 4, w - 6, k->height() - 8); };
        const QImage normal = dugme();
        f.imlec = k;
        fare(k, QEvent::MouseMove);
        const QImage sicak = dugme();
        fare(k, QEvent::MouseButtonPress, Qt::LeftButton);
        const QImage basili = dugme();
        k->hidePopup();
        QCOMPARE(dugme(), normal);
        QVERIFY(sicak != normal || basili != normal);
        QVERIFY(basili != normal);
    }

    void ozellikler()
    {
        QWidget form;
        ThemedComboBox t(&form);
        QSignalSpy degisen(&t, &ThemedComboBox::ozellikDegisti);
        t.setBorderColorStyle(5);
        QCOMPARE(t.BorderColorStyle(), 1);
        t.setBorderColorStyle(-3);
        QCOMPARE(t.BorderColorStyle(), 0);
        t.setButtonThemeType(1); // no normal picture: back to the style's button
        QCOMPARE(t.ButtonThemeType(), 0);
        QCOMPARE(degisen.takeFirst().first().toString(), QStringLiteral("BorderColorStyle"));
        // Defaults: every border colour is the sampled one.
        QCOMPARE(t.ComboBoxBorderColor(), t.ThemeBorderColor());
        QCOMPARE(t.ImageComboBorderColor(), t.ThemeBorderColor());
        QVERIFY(t.ThemeBorderColor() != renkDegeri(form.palette().color(QPalette::Window).rgb()));
    }

    void kalicilik()
    {
        QWidget form;
        ThemedComboBox t(&form);
        OzellikTorbasi torba;
        t.ozellikleriKaydet(torba);
        QCOMPARE(torba.sayi(), 0); // all defaults

        t.setButtonNormal(renkliResim(qRgb(1, 2, 3)));
        t.setButtonThemeType(1);
        t.setBorderColorStyle(1);
        t.setComboBoxBorderColor(0x123456);
        t.setDriveListBoxBorderColor(t.ThemeBorderColor()); // equal to the style's: not stored
        t.ozellikleriKaydet(torba);
        QVERIFY(torba.varMi(QStringLiteral("ButtonNormal")));
        QVERIFY(!torba.varMi(QStringLiteral("ButtonOver")));
        QVERIFY(torba.varMi(QStringLiteral("ComboBoxBorderColor")));
        QVERIFY(!torba.varMi(QStringLiteral("DriveListBoxBorderColor")));

        ThemedComboBox u(&form);
        u.ozellikleriYukle(torba);
        QCOMPARE(u.ButtonThemeType(), 1);
        QCOMPARE(u.BorderColorStyle(), 1);
        QCOMPARE(u.ComboBoxBorderColor(), 0x123456u);
        QCOMPARE(u.ButtonNormal().pixel(0, 0), qRgb(1, 2, 3));
        QCOMPARE(form.findChildren<ThemedComboBox *>().size(), 2);
        QCOMPARE(u.kancaSayisi(&form), 1); // read twice, hooked once

        // Stored as read, not clamped; a pictured button without its picture falls back.
        OzellikTorbasi elle;
        elle.yaz(QStringLiteral("BorderColorStyle"), 7, 0);
        elle.yaz(QStringLiteral("ButtonThemeType"), 1, 0);
        u.ozellikleriYukle(elle);
        QCOMPARE(u.BorderColorStyle(), 7);
        QCOMPARE(u.ButtonThemeType(), 0);

        // An unstored colour follows the style the window is loaded on.
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, QColor(40, 90, 160));
        QApplication::setPalette(p);
        QWidget baskaForm;
        ThemedComboBox v(&baskaForm);
        v.ozellikleriYukle(torba);
        QVERIFY(v.ThemeBorderColor() != t.ThemeBorderColor());
        QCOMPARE(v.DriveListBoxBorderColor(), v.ThemeBorderColor());
        QCOMPARE(v.ComboBoxBorderColor(), 0x123456u);
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
};

QTEST_MAIN(TemaliKomboTesti)
#include "tst_temalikombo.moc"
