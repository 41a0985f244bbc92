#pragma once
// Every modal question the program asks goes through one channel: the program's own
// message dialog, the system message box, the save-file dialog and the print dialog.
// The default channel shows the real windows; tests install one that answers.

#include "session/mesaj.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace kvz {

enum class Simge { Yok, Bilgi, Uyari, Hata, Soru };

class Etkilesim {
public:
    virtual ~Etkilesim() = default;
    // The message dialog "mesaj": true exactly when "TAMAM" or "EVET" was pressed. A
    // question opens with the `odak` button focused (MesajPenceresi::hazirla).
    virtual bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak) = 0;
    // System message box; gives the button pressed (Ok alone for a plain notice).
    virtual QMessageBox::StandardButton sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                                     QMessageBox::StandardButtons dugmeler) = 0;
    // Save-file dialog: the chosen path, empty when cancelled. `secilenSuzgec` receives
    // the filter the user chose.
    virtual QString kaydetmeYoluSor(QWidget *ust, const QString &baslik, const QString &klasor,
                                    const QString &suzgecler, QString *secilenSuzgec) = 0;
    // Print dialog on the given printer: true when the user confirmed.
    virtual bool yaziciSor(QWidget *ust, QPrinter *yazici) = 0;
    // A modal window of the program (an entry window, say): shown until it closes; gives
    // its result.
    virtual int pencereAc(QDialog &pencere);
};

// The save-file dialog the default channel shows: Qt's own in every desktop, so that it is
// all Turkish (dates and sizes in the Turkish forms too) and a name typed without the
// chosen filter's extension gets it before the replace question is asked.
class KayitDiyalogu : public QFileDialog {
public:
    KayitDiyalogu(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler);
    void accept() override;
};

// A save path with the extension of its filter ("Exel Dosyası(*.xls)": ".xls") when it
// does not end in it; an empty path stays empty.
QString uzantiEkle(const QString &yol, const QString &suzgec);

// The channel in use on the calling thread; never null.
Etkilesim &etkilesim();
// Installs the program's channel (nullptr restores the window-showing one). The caller
// keeps ownership.
void etkilesimAyarla(Etkilesim *e);
// Installs a channel for the calling thread alone, which etkilesim() gives there instead
// of the program's: a worker thread's questions reach the user-interface thread through
// it (see ArsivIsi). nullptr gives the program's back. The caller keeps ownership.
void isParcacigiKanaliAyarla(Etkilesim *e);

// Shorthands used throughout the program.
bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak = Odak::Evet);
void sistemMesaji(const QString &metin, const QString &baslik, Simge simge);

inline const QString listeBosMetni = QStringLiteral("Listede Kayıt Bulunamadı...");
// The row check of the list commands: false, after "Listede Kayıt Bulunamadı..." (kinds
// 2, 2, 1), when the list has no row.
bool listedeKayitVar(qsizetype satirSayisi);

} // namespace kvz
