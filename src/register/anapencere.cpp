#include "anapencere.h"

#include "session/oturum.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

namespace kvz {

void anaPencereyiAc()
{
    auto *p = new QMainWindow;
    p->setObjectName(QStringLiteral("demirbas"));
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->setWindowTitle(QStringLiteral("KVZ KALVERA V1.0"));
    p->statusBar()->addPermanentWidget(new QLabel(Oturum::aktifkullanici));
    QObject::connect(p, &QObject::destroyed, [] { QCoreApplication::exit(0); });
    p->resize(1000, 700);
    p->show();
}

} // namespace kvz
