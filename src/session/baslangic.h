#pragma once
// Start-up: single instance, session, login.

#include <QString>

#include <memory>

class QLockFile;

namespace kvz {

class GirisPenceresi;

class Baslangic {
public:
    enum class Durum { Calisiyor, IkinciKopya, BaglantiYok };

    Baslangic();
    ~Baslangic();

    // The start-up sequence: refuses a second instance silently, loads Qt's Turkish
    // texts, opens the session and shows the login window. On a connection failure shows
    // "Sql Server Bağlantısı Yapıplamadı..." and gives BaglantiYok: the program ends.
    Durum baslat();
    GirisPenceresi *girisPenceresi() const { return m_giris.get(); }

    static QString kilitDosyasi();

private:
    std::unique_ptr<QLockFile> m_kilit;
    std::unique_ptr<GirisPenceresi> m_giris;
};

// Loads Qt's own Turkish translations so that its dialogs speak Turkish.
void turkceCevirileriYukle();

} // namespace kvz
