#pragma once
// One print job on a printer of the print service (CUPS).
//
// Qt hands the drawn pages to the queue when the painter ends, says nothing of what the
// queue answered, and cannot take back what was drawn. A BaskiIsi first checks that the
// queue is there and takes jobs, then lets the pages land in a file of its own, and hands
// that file to the queue only when gonder() is called: a print that fails or is cancelled
// half way sends nothing, and a queue that refuses the job is noticed.
//
//     BaskiIsi is(yazici);           // after the printer is set up, before the painter
//     if (!is.hazir()) ...            // the queue is gone or refuses jobs
//     ... draw on yazici, end the painter ...
//     if (!is.gonder()) ...           // the queue refused the pages
//
// A printer set up to write a file (PDF, or a file name chosen in the print dialog) is
// left as it is: gonder() then only tells whether the painting went through.

#include <QString>

#include <memory>

class QPrinter;
class QTemporaryDir;

namespace kvz {

class BaskiIsi {
public:
    explicit BaskiIsi(QPrinter &yazici);
    ~BaskiIsi();
    BaskiIsi(const BaskiIsi &) = delete;
    BaskiIsi &operator=(const BaskiIsi &) = delete;

    // False when the chosen queue does not exist (any more) or does not accept jobs; a
    // queue that is only paused accepts them and holds them.
    bool hazir() const { return m_hazir; }
    // Sends the drawn pages to the queue under the printer's document name, once. False
    // when the painting failed or the queue refused the job.
    bool gonder();

private:
    QPrinter &m_yazici;
    bool m_hazir = true;
    bool m_gonderildi = false;
    QString m_kuyruk; // empty: the printer writes a file of its own choosing
    std::unique_ptr<QTemporaryDir> m_dizin;
    QString m_dosya;
};

} // namespace kvz
