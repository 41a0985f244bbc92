#pragma once
// What the incoming and outgoing entry windows share: the fixed dialog with its dark top
// band, the frame of fields "f2" with the fields both windows have, the two "Kaydet"
// buttons of the two modes, the register number, the old counter file, the report of a
// save and the in-place change of the list row that was edited.

#include "evrakkayit.h"
#include "kayitlar.h"

#include <QDialog>
#include <QList>

#include <utility>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kvz {

class AnaPencere;
class ListeVeri;

class EvrakPenceresi : public QDialog {
    Q_OBJECT
public:
    // Fills `grp` from table grup, in the table's order; a failing query keeps what was added.
    void grupyukle();
    // Register number rule of the window's register into `urunkod` and `evrno`.
    void demirbaskodal();
    // The old document-number counter file.
    void evraknoal();
    void evraknokaydet();

    // "Kaydet" of each mode.
    virtual void yeniKaydet() = 0;
    virtual void degisiklikKaydet() = 0;

protected:
    struct Tasarim {
        const char *ad;
        QString baslik, bantBasligi, cerceveBasligi;
        int genislik, yukseklik; // twips
        Defter defter;
        const char *sayacDosyasi;
        int sayacHanesi;
    };
    // Where the shared fields go inside f2, in twips.
    struct Yerlesim {
        int x;                    // left edge of the fields
        int etiketSolu;           // left edge of their labels
        QString noEtiketi, evrakNoEtiketi, yerEtiketi, tarihEtiketi;
        int noY, evrakNoY, otomatikX, yerY, yerGenislik, tarihY, aciklamaGenislik;
        int kaydetX, kaydetY, iptalX;
    };
    EvrakPenceresi(AnaPencere *ana, const Tasarim &t);

    // Places urunkod, evrno, "<< Otomatik Evrak No Ver", gyeri, tr1, vnetno, grp, ack,
    // both "Kaydet" buttons and "İptal".
    void alanlariKur(const Yerlesim &y);
    // Shows the save button of the mode ("1" new, "2" edit); edit hides the numbering
    // button. False for any other mode.
    bool kipiKur(const QString &mod);

    QLineEdit *metinKutusu(const char *ad, const QString &etiket, int x, int y, int w, int uzunluk,
                           bool kilitli = false);
    QDateEdit *tarihSecici(const char *ad, const QString &etiket, int x, int y);
    QPushButton *dugme(const char *ad, const QString &metin, int x, int y, int w, int h);
    QLabel *etiket(const QString &metin, int x, int y, int w);

    // Shows what a save came to; true when the record was stored.
    bool sonucuBildir(const KayitSonucu &s);

    // Moves `liste` to the row with key m_id and fills the fields both windows have from it.
    void satirdanOku(ListeVeri &liste);
    // After an edit of unknown result: the row with key `id` shows what the server holds
    // (nothing changes when it cannot be read).
    void satiriSunucudanYenile(ListeVeri &liste, const QString &id);
    // Writes fields (name, value) into the row with key `id`, if the list still has it.
    static void satiriYaz(ListeVeri &liste, const QString &id, const QList<std::pair<QString, QString>> &alanlar);

    AnaPencere *m_ana;
    Defter m_defter;
    QString m_id; // the record edited, or the incoming record of a new exit
    QGroupBox *m_f2 = nullptr;
    QLineEdit *m_urunkod = nullptr, *m_evrno = nullptr, *m_gyeri = nullptr, *m_vnetno = nullptr;
    QDateEdit *m_tr1 = nullptr;
    QComboBox *m_grp = nullptr;
    QPlainTextEdit *m_ack = nullptr;
    QPushButton *m_kaydetDegisiklik = nullptr, *m_kaydetYeni = nullptr, *m_otomatikNo = nullptr;
    QLabel *m_eskievrno = nullptr;
    int m_etiketSolu = 120;

private:
    EvrakSayaci m_sayac;
};

} // namespace kvz
