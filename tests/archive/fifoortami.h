#pragma once
// FIFOs under page names, for the tests that make sure no reader of the pages waits on
// one. A reader blocked in open() or read() on a FIFO is released once a writer comes
// and goes: FifoKurtarici does that after a delay, again and again, so that a fault
// fails the test by its measured time instead of hanging it.

#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kvz::test {

inline bool fifoYap(const QString &yol)
{
    return ::mkfifo(QFile::encodeName(yol).constData(), 0600) == 0;
}

class FifoKurtarici {
public:
    explicit FifoKurtarici(const QStringList &fifolar, std::chrono::milliseconds gecikme = std::chrono::seconds(3))
        : m_is([this, fifolar, gecikme] {
              const auto bas = std::chrono::steady_clock::now();
              while (!m_dur) {
                  if (std::chrono::steady_clock::now() - bas >= gecikme) {
                      for (const QString &f : fifolar) {
                          // Read and write at once: never waits for the other end.
                          const int fd = ::open(QFile::encodeName(f).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                          if (fd >= 0) {
                              std::this_thread::sleep_for(std::chrono::milliseconds(20));
                              ::close(fd);
                          }
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          })
    {
    }
    ~FifoKurtarici()
    {
        m_dur = true;
        m_is.join();
    }
    FifoKurtarici(const FifoKurtarici &) = delete;
    FifoKurtarici &operator=(const FifoKurtarici &) = delete;

private:
    std::atomic<bool> m_dur{false};
    std::thread m_is;
};

} // namespace kvz::test
