#pragma once
// Start-up: single instance, session, login.

#include <QString>

#include <memory>

class QLockFile;

namespace kvz {

class GirisPenceresi;

class Baslangic {
public:
    enum class Durum { Calisiyor, IkinciKopya, BaglantiYok, KilitYok };

    Baslangic();
    ~Baslangic();

    // The start-up sequence: refuses a second instance silently, loads Qt's Turkish
    // texts, opens the session and shows the login window. On a connection failure shows
    // "Sql Server Bağlantısı Yapıplamadı..." and gives BaglantiYok: the program ends.
    Durum baslat();
    // The single-instance lock of the program folder. Calisiyor when it is held;
    // IkinciKopya, silently, when a live copy on this computer holds it. A lock that no
    // live copy holds (left by a crashed copy, empty or garbled) is taken over. A lock
    // of another computer is taken over only when the user says that no copy runs
    // there. Every other failure is told in a message and gives KilitYok.
    Durum kilitAl();
    GirisPenceresi *girisPenceresi() const { return m_giris.get(); }

    static QString kilitDosyasi();

private:
    std::unique_ptr<QLockFile> m_kilit;
    std::unique_ptr<GirisPenceresi> m_giris;
};

// Loads Qt's own Turkish translations so that its dialogs speak Turkish.
void turkceCevirileriYukle();

} // namespace kvz
