#pragma once
// What the incoming and outgoing entry windows share: the fixed dialog with its dark top
// band, the frame of fields "f2", the document-type box `grp`, the report of a save and
// the in-place change of the list row that was edited.

#include "evrakkayit.h"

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

protected:
    // A fixed window of `genislik` x `yukseklik` twips: the band 0,0 with the program's
    // picture and `bantBasligi`, and below it the frame f2 with `cerceveBasligi`.
    EvrakPenceresi(AnaPencere *ana, const char *ad, const QString &baslik, const QString &bantBasligi,
                   const QString &cerceveBasligi, int genislik, int yukseklik);

    // Controls inside f2, placed in twips; each field gets its bold label to its left.
    QLineEdit *metinKutusu(const char *ad, const QString &etiket, int x, int y, int w, int uzunluk,
                           bool kilitli = false);
    QDateEdit *tarihSecici(const char *ad, const QString &etiket, int x, int y);
    QComboBox *grupKutusu(int x, int y, int w, int h);
    QPlainTextEdit *aciklamaKutusu(int x, int y, int w, int h);
    QPushButton *dugme(const char *ad, const QString &metin, int x, int y, int w, int h);
    QLabel *etiket(const QString &metin, int x, int y, int w);

    // Shows what a save came to; true when the record was stored.
    bool sonucuBildir(const KayitSonucu &s);

    // Makes the row with key `id` current; false when the list has none.
    static bool satiraGit(ListeVeri &liste, const QString &id);
    // Writes fields (name, value) into the row with key `id`, if the list still has it.
    static void satiriYaz(ListeVeri &liste, const QString &id, const QList<std::pair<QString, QString>> &alanlar);

    AnaPencere *m_ana;
    QGroupBox *m_f2 = nullptr;
    QComboBox *m_grp = nullptr;
    QLabel *m_eskievrno = nullptr;
    int m_etiketSolu = 120;
};

} // namespace kvz
