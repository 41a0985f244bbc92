/*
 * Relays each loopback connection accepted on a port of its own to the test server, with one
 * thread per connection, and checks the client's packets against the fault set by arizaKur. The
 * accept thread and every relay thread also poll the read end of the m_dur pipe, so the one byte
 * the destructor writes there stops them all. The fault state is shared under m_kilit, and
 * komutGeldi uses a fault up once it strikes.
 */
#include "vekil.h"

#include "testortami.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kvz::test {

namespace {

// send may write fewer bytes than asked, so it loops. MSG_NOSIGNAL makes a closed peer a failed
// return instead of SIGPIPE; a zero or negative result gives false.
bool hepsiniYaz(int fd, const char *veri, qsizetype boy)
{
    while (boy > 0) {
        const ssize_t n = ::send(fd, veri, static_cast<size_t>(boy), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        veri += n;
        boy -= n;
    }
    return true;
}

// Small packets go at once, as the client's and the server's own sockets send them: the
// relay writes a packet in pieces, which would otherwise wait for the peer's delayed
// acknowledgement (tens of milliseconds a command).
void hemenGonder(int s)
{
    const int evet = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &evet, sizeof evet);
}

int baglan(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    hemenGonder(s);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// The 3-byte little-endian length plus the 4 header bytes: a header 05 00 00 00 gives 9. Callers
// make sure at least 4 bytes are there.
qsizetype paketBoyu(const QByteArray &b)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData());
    return 4 + (p[0] | (p[1] << 8) | (p[2] << 16));
}

} // namespace

Vekil::Vekil(int hedefPort)
    : m_hedefPort(hedefPort)
{
    if (::pipe2(m_dur, O_CLOEXEC) != 0)
        std::abort();
    m_dinleyici = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t boy = sizeof a;
    // sin_port is left zero, so bind picks a free port; getsockname reads it back into a.
    if (::bind(m_dinleyici, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_dinleyici, 16) != 0
        || ::getsockname(m_dinleyici, reinterpret_cast<sockaddr *>(&a), &boy) != 0)
        std::abort();
    m_port = ntohs(a.sin_port);
    m_kabul = std::thread([this] { kabulEt(); });
}

Vekil::~Vekil()
{
    const char c = 0;
    // The byte is never read, so m_dur[0] stays readable and every poll on it wakes, in the accept
    // thread and in each relay thread alike.
    [[maybe_unused]] const auto n = ::write(m_dur[1], &c, 1);
    m_kabul.join();
    // Once m_kabul has joined, nothing adds to m_isler any more.
    for (std::thread &t : m_isler)
        t.join();
    ::close(m_dinleyici);
    ::close(m_dur[0]);
    ::close(m_dur[1]);
}

void Vekil::arizaKur(Ariza ariza, const QByteArray &tetik, const QByteArray &hedef, int atla)
{
    const std::lock_guard<std::mutex> k(m_kilit);
    m_ariza = ariza;
    m_tetik = tetik;
    m_hedef = hedef;
    m_atla = atla;
    m_tetiklendi = false;
    m_oldu = false;
}

void Vekil::kabulEt()
{
    for (;;) {
        pollfd p[2] = {{m_dinleyici, POLLIN, 0}, {m_dur[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0)
            continue;
        // The stop is checked before accept, so no connection is taken after it.
        if (p[1].revents)
            return;
        // A failed accept starts no thread and the loop polls again.
        const int istemci = ::accept4(m_dinleyici, nullptr, nullptr, SOCK_CLOEXEC);
        if (istemci >= 0)
            hemenGonder(istemci);
        if (istemci >= 0)
            m_isler.emplace_back([this, istemci] { aktar(istemci); });
    }
}

Vekil::Ariza Vekil::komutGeldi(const QByteArray &paket, bool tamam)
{
    const std::lock_guard<std::mutex> k(m_kilit);
    if (m_ariza == Ariza::Yok)
        return Ariza::Yok;
    const QByteArray yuk = paket.mid(4);
    const unsigned char komut = static_cast<unsigned char>(yuk.at(0));
    if (!tamam) {
        // A packet still coming in: only a fault that needs no text can strike it now.
        if (!m_tetiklendi || !m_hedef.isEmpty() || (komut != 0x03 && komut != 0x17))
            return Ariza::Yok;
    } else if (!m_tetiklendi && yuk.contains(m_tetik)) {
        m_tetiklendi = true;
    }
    if (!m_tetiklendi)
        return Ariza::Yok;
    // An empty m_hedef matches any text query or execute, including the one that set the trigger.
    // For example, with atla 1 the trigger's own execute is skipped, and the next query or execute
    // meets the fault.
    const bool hedef = m_hedef.isEmpty() ? (komut == 0x03 || komut == 0x17) : yuk.contains(m_hedef);
    if (!hedef)
        return Ariza::Yok;
    if (m_atla > 0) {
        if (tamam) // counted once, when the whole command is there
            --m_atla;
        return Ariza::Yok;
    }
    // Clearing m_ariza makes the fault strike only once. m_oldu is what oldu() reports.
    const Ariza a = m_ariza;
    m_ariza = Ariza::Yok;
    m_oldu = true;
    return a;
}

void Vekil::aktar(int istemci)
{
    const int sunucu = baglan(m_hedefPort);
    if (sunucu < 0) {
        ::close(istemci);
        return;
    }
    QByteArray gelen;   // client bytes not yet relayed
    bool sustu = false; // nothing more is read from either side
    char tampon[65536];
    for (;;) {
        pollfd p[3] = {{istemci, static_cast<short>(sustu ? 0 : POLLIN), 0},
                       {sunucu, static_cast<short>(sustu ? 0 : POLLIN), 0},
                       {m_dur[0], POLLIN, 0}};
        if (::poll(p, 3, -1) < 0)
            continue;
        if (p[2].revents)
            break;
        // Server bytes go straight to the client without being examined.
        if (p[1].revents) {
            const ssize_t n = ::recv(sunucu, tampon, sizeof tampon, 0);
            if (n <= 0 || !hepsiniYaz(istemci, tampon, n))
                break;
        }
        if (!p[0].revents)
            continue;
        const ssize_t n = ::recv(istemci, tampon, sizeof tampon, 0);
        if (n <= 0)
            break;
        gelen.append(tampon, n);
        bool kes = false;
        // At least 5 bytes are needed to read the length, the sequence and the command byte. Only
        // a packet of sequence 0 starts a command; other packets pass without a check.
        while (gelen.size() >= 5 && !sustu) {
            const bool komut = gelen.at(3) == 0;
            const qsizetype boy = paketBoyu(gelen);
            const bool tamam = gelen.size() >= boy;
            const Ariza a = komut ? komutGeldi(gelen.left(tamam ? boy : 5), tamam) : Ariza::Yok;
            if (a == Ariza::Sustur) {
                sustu = true;
                break;
            }
            if (a == Ariza::Kes) {
                kes = true;
                break;
            }
            // An incomplete packet stays in gelen until more bytes arrive.
            if (!tamam)
                break;
            if (!hepsiniYaz(sunucu, gelen.constData(), boy)) {
                kes = true;
                break;
            }
            gelen.remove(0, boy);
            if (a == Ariza::CevabiKaybet) {
                // The server's answer (one packet) is read and dropped, then the line goes.
                QByteArray cevap;
                // Reads until the whole answer packet is in; any bytes after it are dropped as
                // well.
                while (cevap.size() < 4 || cevap.size() < paketBoyu(cevap)) {
                    const ssize_t m = ::recv(sunucu, tampon, sizeof tampon, 0);
                    if (m <= 0)
                        break;
                    cevap.append(tampon, m);
                }
                kes = true;
                break;
            }
        }
        if (kes || sustu)
            break;
    }
    // Under Sustur the command that struck stays unsent in gelen, and neither side is read again.
    if (sustu) {
        // Frozen: the connection stays open and silent until the relay ends.
        pollfd p{m_dur[0], POLLIN, 0};
        while (::poll(&p, 1, -1) < 0) {
        }
    }
    ::close(istemci);
    ::close(sunucu);
}

VekilliOturum::VekilliOturum()
    : m_vekil(std::make_unique<Vekil>(qEnvironmentVariableIntValue("KVZ_TEST_DB_PORT")))
{
    yenidenAc();
}

// The session closes while the relay still runs, so its connections end cleanly before the relay
// threads stop; then the direct session opens again.
VekilliOturum::~VekilliOturum()
{
    Oturum::kapat();
    m_vekil.reset();
    vtAc();
}

void VekilliOturum::yenidenAc()
{
    // These are the test database's own settings, with only the port pointed at the relay.
    BaglantiAyarlari a = vtAyarlari();
    a.port = m_vekil->port();
    Oturum::kapat();
    Oturum::ac(a);
}

} // namespace kvz::test
