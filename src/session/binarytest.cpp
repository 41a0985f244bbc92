/*
 * Keeps at most one Form1 window through a guarded pointer, which turns null when the window
 * deletes itself on close. Its single button runs one password statement on the main connection.
 */
#include "binarytest.h"

#include "ayarlar.h"
#include "etkilesim.h"
#include "gorunum.h"
#include "oturum.h"

#include <QPointer>
#include <QPushButton>

namespace kvz {

namespace {

QPointer<binarytest> s_pencere;

} // namespace

binarytest *binarytest::goster()
{
    // A closed window has been deleted (WA_DeleteOnClose), which nulls s_pencere, so the next call
    // builds a fresh one.
    if (!s_pencere)
        s_pencere = new binarytest;
    s_pencere->show();
    s_pencere->raise();
    return s_pencere;
}

binarytest::binarytest() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("binarytest"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form1"));
    resize(tw(6588), tw(7608));
    m_command1 = new QPushButton(QStringLiteral("Command1"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    yerlestir(m_command1, 765, 945, 1860, 600);
    connect(m_command1, &QPushButton::clicked, this, &binarytest::parolaDegistir);
}

void binarytest::parolaDegistir()
{
    try {
        // The password is read from the connection settings again on each click; the account name
        // is fixed.
        Oturum::calistir(Oturum::ana(), QStringLiteral("UPDATE user SET Password = PASSWORD(?) WHERE User = ?"),
                         {baglantiAyarlariniOku().testSifresi, QStringLiteral("kvz")});
    } catch (const VeritabaniHatasi &h) {
        sistemMesaji(QStringLiteral("Parola değiştirilemedi.\n%1").arg(QString::fromUtf8(h.what())),
                     QStringLiteral("Form1"), Simge::Hata);
    }
}

} // namespace kvz
