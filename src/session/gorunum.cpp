#include "gorunum.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kvz {

void yerlestir(QWidget *w, int x, int y, int genislik, int yukseklik)
{
    w->setGeometry(twRect(x, y, genislik, yukseklik));
}

void sabitBoyut(QWidget *w, int genislik, int yukseklik)
{
    w->setFixedSize(tw(genislik), tw(yukseklik));
}

void ortala(QWidget *w)
{
    QScreen *ekran = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    QRect r = w->frameGeometry();
    r.moveCenter(alan.center());
    w->move(r.topLeft());
}

QDateEdit *tarihKutusu(QWidget *ust)
{
    auto *d = new QDateEdit(ust);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setDate(QDate::currentDate());
    return d;
}

QFont yaziTipi(const QString &aile, double punto, bool kalin)
{
    QString gercek = aile;
    if (aile == QLatin1String("Arial"))
        gercek = QStringLiteral("Liberation Sans");
    else if (aile == QLatin1String("MS Sans Serif") || aile == QLatin1String("Tahoma"))
        gercek = QStringLiteral("DejaVu Sans");
    QFont f(gercek);
    f.setPointSizeF(aile == QLatin1String("MS Sans Serif") ? punto * 0.92 : punto);
    f.setBold(kalin);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace kvz
