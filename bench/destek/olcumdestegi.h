#pragma once
// What the benchmark programs share: the mariadb command-line client timed over the same
// query the program runs, and the main window opened as a clerk with every right sees it,
// timed from a search of the incoming list to the list filled and painted.

#include "register/anapencere.h"
#include "register/liste/listeizgara.h"
#include "session/oturum.h"
#include "session/vthesap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <memory>

namespace kvz::olcum {

// How long the mariadb client takes over `sql` on the register's database, connected as
// the operating-system user through the socket, its rows going to /dev/null (ms).
inline double istemciSuresi(const QString &soket, const QString &sql)
{
    QProcess pr;
    pr.setStandardOutputFile(QStringLiteral("/dev/null"));
    QElapsedTimer t;
    t.start();
    pr.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("-u") + vthesap::isletimKullanicisi(),
                                         QStringLiteral("--socket=") + soket, QStringLiteral("pdxevrak"),
                                         QStringLiteral("-e"), sql});
    pr.waitForFinished(-1);
    return double(t.nsecsElapsed()) / 1e6;
}

// The main window of a clerk with every right, 1280 × 900, shown and painted.
inline std::unique_ptr<AnaPencere> anaPencereAc()
{
    Oturum::aktifkullanici = QStringLiteral("Ölçüm");
    Oturum::aktifyetki = QStringLiteral("1111111");
    auto pencere = std::make_unique<AnaPencere>();
    pencere->resize(1280, 900);
    pencere->show();
    QApplication::processEvents();
    return pencere;
}

// How long a search of the incoming list of the kind takes, as its panel runs it, to
// the list filled and painted (ms).
inline double gelenAramasiSuresi(AnaPencere &pencere, AramaTuru tur)
{
    QElapsedTimer t;
    t.start();
    pencere.ara(Defter::Gelen, tur);
    pencere.l1()->viewport()->repaint();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace kvz::olcum
