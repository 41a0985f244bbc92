#pragma once
// A print service of the test's own: a CUPS daemon run in the foreground from a short
// temporary folder with its own cupsd.conf and cups-files.conf, listening only on a
// socket there, its spool, logs and state in that folder. Its queues write what they
// print as PDF files into the folder (the Generic PDF printer of cups-filters on a file:
// device). While it lives, CUPS_SERVER names its socket, so the program's printer lists and
// print jobs go to it; the machine's own print service is never asked. The daemon is
// stopped by its process id when the object goes.
//
// As an ordinary user the daemon runs its filters as that user. Run by root, cupsd refuses
// root as the user of its filters, so they run as the unprivileged "lp" (or "nobody")
// account, and the folder is opened to it.

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kvz::test {

class CupsOrtami {
public:
    CupsOrtami();
    ~CupsOrtami();
    CupsOrtami(const CupsOrtami &) = delete;
    CupsOrtami &operator=(const CupsOrtami &) = delete;

    // True when cupsd, lpadmin and the Generic PDF printer description are installed.
    static bool kurulu();
    // True once the daemon answers; otherwise hata() says why.
    bool hazir() const { return m_hazir; }
    QString hata() const { return m_hata; }
    QString klasor() const { return m_dizin.path(); }

    // A queue that takes jobs and prints them into cikti(ad).
    bool kuyrukEkle(const QString &ad);
    bool kuyrukSil(const QString &ad);       // lpadmin -x
    bool reddet(const QString &ad);          // cupsreject: no new jobs
    bool duraklat(const QString &ad);        // cupsdisable: jobs are held
    bool surdur(const QString &ad);          // cupsenable
    QString cikti(const QString &ad) const;  // the PDF file the queue writes

    struct Is {
        int no = 0;
        QString ad;      // the job's name
        int durum = 0;   // IPP job state: 3 pending, 4 held, 5 processing, 9 completed, ...
    };
    // Every job of the queue, completed or not, oldest first.
    QList<Is> isler(const QString &kuyruk) const;
    // Waits until `sayi` jobs of the queue are completed, as `lpstat -W completed` lists
    // them, and their output is written; false on time-out.
    bool tamamlananlariBekle(const QString &kuyruk, int sayi, int ms = 60000) const;

    // Sends a known job (a one-page PDF named "Deneme Sonu") to the queue with lp and
    // waits until it is completed; false on failure or time-out. A job sent to the queue
    // before it is listed before it: a queue that then lists this job alone was sent
    // nothing else (see yalnizBilinenIs).
    bool bilinenIsGonder(const QString &kuyruk, int ms = 60000);
    // True when the queue's only job is the known one that bilinenIsGonder sent.
    bool yalnizBilinenIs(const QString &kuyruk) const;

    // Runs a CUPS command against the daemon; false (with the output in hata()) when it fails.
    bool komut(const QString &program, const QStringList &arg, QString *cikis = nullptr) const;

private:
    QTemporaryDir m_dizin;
    std::unique_ptr<QProcess> m_cupsd;
    QString m_soket;
    QByteArray m_eskiSunucu;
    bool m_eskiVardi = false;
    bool m_hazir = false;
    mutable QString m_hata;
};

} // namespace kvz::test
