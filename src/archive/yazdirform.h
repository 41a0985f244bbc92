#pragma once
// The printer dialog "Yazdırma" of the archive window, and printing an archived document
// with its answers.
//
// The dialog lists the system's printers with the program's current printer preselected,
// offers all pages ("Tümü") or a range ("Sayfa Aralığı", from Text1 to Text2), and on
// "Yazdır" makes the chosen printer current and closes. The archive window writes the
// page count into Label2 before showing it, and after it succeeds runs the print of its
// answers as a background job (arsivBaskiIsi); arsivYazdir prints at once, through a
// printing function of the caller's:
//
//     yazdirform f(this);
//     f.Label2->setText(QString::number(sayfaSayisi));
//     if (etkilesim().pencereAc(f) == QDialog::Accepted)
//         if (ArsivIsi::Is is = arsivBaskiIsi(f.secim(), sayfaDosyalari))
//             ... start `is` as a job of the window ...

#include "archive/arsivisi.h"
#include "register/cikti/listekomutlari.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace kvz {

class ThemedComboBox;

// Where the printers come from: the system's print service through Qt's print support.
// Tests install a list of their own.
class YaziciKaynagi {
public:
    virtual ~YaziciKaynagi() = default;
    // Device names of the installed printers, in the order of the system's list.
    virtual QStringList yazicilar() const;
    // The system's default printer; empty when there is none.
    virtual QString varsayilanYazici() const;
    // Sets the printer up to print on the named printer; false when it can't.
    virtual bool hazirla(QPrinter &yazici, const QString &ad) const;
};
// The source in use; never null.
YaziciKaynagi &yaziciKaynagi();
// Installs a source (nullptr restores the system's). The caller keeps ownership.
void yaziciKaynagiAyarla(YaziciKaynagi *k);

// The program's current printer: the system's default until one is chosen in the dialog.
QString gecerliYazici();
// Makes a printer current (an empty name goes back to the system's default).
void gecerliYaziciAyarla(const QString &ad);

inline const QString yaziciSeciniz = QStringLiteral("Yazıcı Seçiniz...");
inline const QString yaziciHatasi = QStringLiteral("Yazıcı Hatası");
inline const QString gecersizAralik = QStringLiteral("Geçersiz Sayfa Aralığı...");
// The same texts as the list print's.
inline const QString &yazdirilacakSayfaYok = sayfaYokMetni;
inline const QString &baskiHatasi = yazdirmaHatasiMetni;
// The name of the archive print's job in the print queue.
inline const QString arsivBaskiAdi = QStringLiteral("Digital Arşiv");

// The dialog's answers.
struct YazdirmaSecimi {
    QString yazici;   // device name of the chosen printer
    bool tumu = true; // "Tümü"; otherwise the range below
    QString sayfa1, sayfa2;
};

struct SayfaAraligi {
    int ilk = 1, son = 1;
};
// The pages to print of a document of `sayfaSayisi` pages: all of them, or the typed range
// when it lies within 1..sayfaSayisi with the first not after the last. Otherwise nothing,
// and `hata` (if given) gets the message for the user.
std::optional<SayfaAraligi> yazdirmaAraligi(bool tumu, const QString &sayfa1, const QString &sayfa2, int sayfaSayisi,
                                            QString *hata = nullptr);

// Prints a document of `sayfaSayisi` pages with the dialog's answers: checks the pages
// (a wrong range is refused with its message), sets a printer up for the chosen one
// ("Yazıcı Hatası" when it can't) and calls `yazdir` with it, all pages or the first and
// last page. The job is named "Digital Arşiv". A printing that fails or is cancelled
// (`yazdir` gives false) is reported with the message `yazdir` gives in `hata`, such as
// "Yazdırmada Hata oluştu\nSayfa 3 Okunamadı (3.pc)", or with "Yazdırmada Hata oluştu"
// when it gives none; so is a queue that is gone or refuses the job. What was drawn is
// then not sent. True when the pages were handed to the queue. The print runs at once, on
// the calling thread, as the work of arsivBaskiIsi does in the background.
using SayfaYazdirici = std::function<bool(QPrinter &yazici, bool tumu, int ilk, int son, QString *hata)>;
bool arsivYazdir(const YazdirmaSecimi &secim, int sayfaSayisi, const SayfaYazdirici &yazdir);

// The same print of the page files `dosyalar` as the work of a background job (arsivisi.h),
// for a window that stays live while the pages are drawn. The pages, the printer and its
// queue are checked here, on the calling thread: a refusal is shown as arsivYazdir shows
// it, and no work is given (an empty function). The work reports the pages drawn, stops
// between pages when cancelled (nothing is sent), and fails with ArsivHatasi holding the
// message arsivYazdir would show.
ArsivIsi::Is arsivBaskiIsi(const YazdirmaSecimi &secim, const QStringList &dosyalar);

class yazdirform : public QDialog {
    Q_OBJECT
public:
    explicit yazdirform(QWidget *ust = nullptr);
    ~yazdirform() override;

    // Fills `yaz` with the installed printers, then preselects the current one.
    void yazicilaryukle();
    // The text of `yaz` becomes the current printer's name (when it is listed).
    void printerdefbul();
    // Makes the listed printer of this name current; false when none has the name.
    bool yazsec(const QString &yaziciadi);

    // The first tick of Timer1: the printers and the page count.
    void Timer1Timer();
    // "Yazdır": closes with the printer made current, or says why not and stays.
    void yazdirTiklandi();

    // What the archive window needs once the dialog succeeded.
    YazdirmaSecimi secim() const;

    QComboBox *yaz = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr; // "Tümü"
    QRadioButton *Option2 = nullptr; // "Sayfa Aralığı"
    QLabel *Label1 = nullptr;        // "Sayfa"
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;        // "İle"
    QLineEdit *Text2 = nullptr;
    QLabel *Label2 = nullptr;        // hidden: the page count
    QPushButton *Command1 = nullptr; // "Yazdır"
    QPushButton *Command2 = nullptr; // "İptal"
    QTimer Timer1;
    ThemedComboBox *ThemedComboBox1 = nullptr;

private:
    void aralikGoster(bool goster);
};

} // namespace kvz
