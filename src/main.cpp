#include "archive/dizin/dizinservisi.h"
#include "register/anapencere.h"
#include "session/baslangic.h"
#include "session/giris.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication uygulama(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVZ KALVERA"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kvz/simge.svg")));
    // The program ends only where the start-up, the login or the main window say so.
    QApplication::setQuitOnLastWindowClosed(false);
    kvz::turkceCevirileriYukle();
    // Toolbar and menu pictures come from the installed icon theme, by their standard names.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Tango"));

    // After the login the archive's documents waiting to be indexed are indexed in the
    // background.
    kvz::GirisPenceresi::anaPencereAcici() = [] {
        kvz::anaPencereyiAc();
        kvz::dizin::DizinServisi::ornek().baslat();
    };

    kvz::Baslangic baslangic;
    switch (baslangic.baslat()) {
    case kvz::Baslangic::Durum::IkinciKopya:
        return 0;
    case kvz::Baslangic::Durum::BaglantiYok:
    case kvz::Baslangic::Durum::KilitYok:
        return 1;
    case kvz::Baslangic::Durum::Calisiyor:
        break;
    }
    const int sonuc = QApplication::exec();
    // The indexing in hand stops: the documents being read wait for the next start.
    kvz::dizin::DizinServisi::ornek().kapat();
    return sonuc;
}
