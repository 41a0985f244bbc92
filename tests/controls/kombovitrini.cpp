// Shows themed combo boxes in each state, each on a small window of its own (normal,
// hot, pressed with the list open, closed up again, disabled, editable), beside an
// untouched combo box, and with "--yazdirma" the printer dialog over three sample
// printers. With a folder as argument each window also saves a picture of itself there.
// Not installed.

#include "controls/temalikombo.h"
#ifdef KVZ_ARSIV_VAR
#include "archive/yazdirform.h"
#endif

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QDebug>

#include <list>

namespace {

#ifdef KVZ_ARSIV_VAR
// Supplies three fixed printer names, and the default is one of them.
class OrnekYazicilar : public kvz::YaziciKaynagi {
public:
    QStringList yazicilar() const override
    {
        return {QStringLiteral("Ofis Lazer (1. Kat)"), QStringLiteral("Arşiv PDF"),
                QStringLiteral("Müdürlük Mürekkep Püskürtmeli")};
    }
    QString varsayilanYazici() const override { return QStringLiteral("Arşiv PDF"); }
};
#endif

// One test window with its combo box, the optional themed combo and the widget reported as under
// the pointer. imlec stays null until the 500 ms timer points it at the combo.
struct Pencere {
    QWidget w;
    QComboBox *kombo = nullptr;
    kvz::ThemedComboBox *tema = nullptr;
    QWidget *imlec = nullptr;
};

// Builds a synthetic mouse event 6 pixels in from the right edge, at half height. Only a press
// carries the button in its held-buttons state.
void fare(QWidget *w, QEvent::Type tur, Qt::MouseButton tus = Qt::NoButton)
{
    const QPointF p(w->width() - 6, w->height() / 2);
    QMouseEvent e(tur, p, w->mapToGlobal(p), tus, tur == QEvent::MouseButtonPress ? tus : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString klasor;
    bool yazdirma = false;
    // Every argument other than "--yazdirma" is taken as the folder, so the last one wins.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--yazdirma"))
            yazdirma = true;
        else
            klasor = a;
    }

#ifdef KVZ_ARSIV_VAR
    // The printer source lives on main's stack, and its address stays valid while exec runs.
    OrnekYazicilar yazicilar;
    if (yazdirma) {
        kvz::yaziciKaynagiAyarla(&yazicilar);
        auto *f = new kvz::yazdirform;
        f->Label2->setText(QStringLiteral("4"));
        f->show();
        QTimer::singleShot(400, f, [f] { f->Option2->setChecked(true); });
        if (!klasor.isEmpty())
            QTimer::singleShot(1200, f, [f, klasor] { f->grab().save(QDir(klasor).filePath("yazdirma.png")); });
        // The printer dialog runs alone; the combo windows are never built.
        return app.exec();
    }
#endif
    Q_UNUSED(yazdirma);

    // The titles also serve as the state keys compared in the timer below, so a changed text must
    // change in both places.
    const QStringList durumlar{QStringLiteral("Normal"),  QStringLiteral("Üzerinde"),
                               QStringLiteral("Basılı"), QStringLiteral("Kapandı"),
                               QStringLiteral("Devre dışı"), QStringLiteral("Yazılabilir"),
                               QStringLiteral("Temasız")};
    // std::list keeps each element at a fixed address on emplace_back. Both the lambda at
    // imlectekiPencere and the timers capture Pencere by reference and would dangle if the
    // elements moved.
    std::list<Pencere> pencereler;
    for (int i = 0; i < durumlar.size(); ++i) {
        Pencere &p = pencereler.emplace_back();
        p.w.setWindowTitle(durumlar[i]);
        p.w.setFixedSize(230, 70);
        // Four windows per row, 300 px apart, and the second row starts 330 px lower.
        p.w.move(20 + (i % 4) * 300, 40 + (i / 4) * 330);
        auto *etiket = new QLabel(durumlar[i], &p.w);
        etiket->setGeometry(12, 6, 200, 18);
        p.kombo = new QComboBox(&p.w);
        p.kombo->setGeometry(12, 30, 200, 22);
        p.kombo->addItems({QStringLiteral("Gelen Evrak"), QStringLiteral("Giden Evrak"), QStringLiteral("Şube Müdürlüğü")});
        if (durumlar[i] == QStringLiteral("Yazılabilir"))
            p.kombo->setEditable(true);
        // "Temasız" gets no ThemedComboBox; it is the untouched comparison window.
        if (durumlar[i] != QStringLiteral("Temasız")) {
            p.tema = new kvz::ThemedComboBox(&p.w);
            p.tema->imlectekiPencere = [&p] { return p.imlec; };
        }
        p.w.show();
    }
    // 500 ms after start, each window is sent WindowActivate. imlec is set to the combo before any
    // mouse event, so the themed combo finds the pointer over it while the events arrive.
    QTimer::singleShot(500, &app, [&pencereler] {
        for (Pencere &p : pencereler) {
            QEvent e(QEvent::WindowActivate);
            QApplication::sendEvent(&p.w, &e);
            const QString ad = p.w.windowTitle();
            p.imlec = p.kombo;
            if (ad == QStringLiteral("Üzerinde")) {
                fare(p.kombo, QEvent::MouseMove);
            } else if (ad == QStringLiteral("Basılı")) {
                fare(p.kombo, QEvent::MouseMove);
                fare(p.kombo, QEvent::MouseButtonPress, Qt::LeftButton);
            } else if (ad == QStringLiteral("Kapandı")) {
                fare(p.kombo, QEvent::MouseMove);
                fare(p.kombo, QEvent::MouseButtonPress, Qt::LeftButton);
                // "Kapandı" goes through the same move and press as "Basılı", then closes the list
                // that the press opened.
                p.kombo->hidePopup();
            } else if (ad == QStringLiteral("Devre dışı")) {
                p.kombo->setEnabled(false);
            }
            p.kombo->update();
            if (p.tema)
                qInfo() << ad << "etkin:" << p.tema->Activated() << "stil:" << QApplication::style()->name();
        }
    });
    // 1500 ms after start, each window saves a picture named "kombo-<title>.png" in the folder.
    if (!klasor.isEmpty())
        QTimer::singleShot(1500, &app, [&pencereler, klasor] {
            for (Pencere &p : pencereler)
                p.w.grab().save(QDir(klasor).filePath(QStringLiteral("kombo-%1.png").arg(p.w.windowTitle())));
        });
    return app.exec();
}
