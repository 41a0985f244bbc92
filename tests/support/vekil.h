#pragma once
// A TCP relay between the program's connections and the test server, for faults the
// server cannot be made to show at an exact point by itself: a connection cut before a
// command reaches the server, the answer of a command lost after the server ran it, a
// server that stops answering (as one stopped with SIGSTOP does: the connection stays,
// nothing comes back).
//
// The client's side is read packet by packet (3-byte length, sequence number, payload);
// a command is a packet of sequence 0, its first byte the command: 0x03 a text query
// (BEGIN WORK, COMMIT), 0x16 a prepare (the statement text), 0x17 an execute.

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kvz::test {

class Vekil {
public:
    enum class Ariza {
        Yok,
        Kes,           // the connection is cut; the command never reaches the server
        CevabiKaybet,  // the server runs the command, its answer is lost with the connection
        Sustur,        // the command and everything after it stays unanswered
    };

    // Listens on a free loopback port and relays each connection to 127.0.0.1:hedefPort.
    explicit Vekil(int hedefPort);
    ~Vekil();
    Vekil(const Vekil &) = delete;
    Vekil &operator=(const Vekil &) = delete;

    int port() const { return m_port; }
    // Once a command holding `tetik` has passed, the first command holding `hedef` (empty:
    // the first text query or execute, the trigger's own included) meets `ariza`; once.
    // The first `atla` such commands pass unharmed (1 with an empty `hedef`: the command
    // after the trigger's own execute).
    void arizaKur(Ariza ariza, const QByteArray &tetik, const QByteArray &hedef = {}, int atla = 0);
    // True once the fault happened.
    bool oldu() const { return m_oldu; }

private:
    void kabulEt();
    void aktar(int istemci);
    // What happens to a command: nothing, or the fault to apply now.
    Ariza komutGeldi(const QByteArray &paket, bool tamam);

    int m_hedefPort;
    int m_port = 0;
    int m_dinleyici = -1;
    int m_dur[2] = {-1, -1};
    std::mutex m_kilit;
    Ariza m_ariza = Ariza::Yok;
    QByteArray m_tetik, m_hedef;
    bool m_tetiklendi = false;
    int m_atla = 0;
    std::atomic<bool> m_oldu{false};
    std::vector<std::thread> m_isler;
    std::thread m_kabul;
};

// The session opened through a relay of its own while this lives; the direct session of
// the test database again afterwards.
class VekilliOturum {
public:
    VekilliOturum();
    ~VekilliOturum();
    Vekil &vekil() { return *m_vekil; }
    // Opens the session again (through the relay), after the tables changed engine, say.
    void yenidenAc();

private:
    std::unique_ptr<Vekil> m_vekil;
};

} // namespace kvz::test
