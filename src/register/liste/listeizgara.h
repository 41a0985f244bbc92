#pragma once
// The program's list grid: a table view over its own memory dataset (ListeVeri), with
// columns bound to fields by name, band captions above the column captions, column
// layouts kept in a file, and the header click, double click and mouse-button events.

#include "register/liste/bantbasligi.h"
#include "register/liste/listeveri.h"

#include <QTableView>

namespace kvz {

// One column as designed: the field it shows, its caption, its band (index into the
// band list, -1 for none), its width in pixels and whether it is shown.
struct ListeSutunu {
    QString alan;
    QString baslik;
    int bant = -1;
    int genislik = 100;
    bool gorunur = true;
};

class ListeIzgara : public QTableView {
    Q_OBJECT
public:
    explicit ListeIzgara(QWidget *ust = nullptr);
    ~ListeIzgara() override;

    // Sets up fields, bands and columns in their designed order, and opens the dataset.
    // Fields without a column are held but never shown.
    void tanimla(const QList<ListeAlani> &alanlar, const QStringList &bantlar, const QList<ListeSutunu> &sutunlar,
                 const QString &anahtarAlan = QStringLiteral("id"));

    // The dataset: open, close, display off/on, append, edit, set field, post, field
    // value, delete, first, next, record count.
    ListeVeri &veri() { return *m_veri; }
    const ListeVeri &veri() const { return *m_veri; }

    // Columns by position (0..sutunSayisi()-1, designed order) and by field name.
    int sutunSayisi() const { return int(m_sutunlar.size()); }
    int sutunNo(const QString &alan) const; // -1 when no column shows that field
    QString sutunAlani(int sutun) const;
    QString sutunBasligi(int sutun) const;
    void sutunBasligiAyarla(int sutun, const QString &baslik);
    bool sutunGorunur(int sutun) const;
    void sutunGorunurAyarla(int sutun, bool gorunur);
    // Width in pixels; a hidden column keeps the width it comes back with.
    int sutunGenisligi(int sutun) const;
    void sutunGenisligiAyarla(int sutun, int genislik);
    // Place of a column among all columns from the left (hidden ones counted), and moving it.
    int sutunSirasi(int sutun) const;
    void sutunuTasi(int sutun, int sira);
    int sutunBandi(int sutun) const;
    QStringList bantlar() const;
    // Shown columns from left to right.
    QList<int> gorunenSutunlar() const;

    BantBasligi *bantBasligi() const { return m_baslik; }

    // Column layout (shown, order, width of every column) in the program's own text
    // format. Saving replaces the file in one step. Loading a missing, unreadable, foreign
    // or damaged file changes nothing and gives false.
    bool duzeniKaydet(const QString &yol) const;
    bool duzeniYukle(const QString &yol);
    QByteArray duzenMetni() const;
    bool duzenMetniniUygula(const QByteArray &metin);

signals:
    // A click on the caption of a column (its position as in sutunNo).
    void baslikTiklandi(int sutun);
    // A double click with the left button inside the list.
    void ciftTiklandi();
    // Mouse buttons pressed and released inside the list, at viewport coordinates.
    void fareBasildi(Qt::MouseButton dugme, Qt::KeyboardModifiers tuslar, const QPoint &konum);
    void fareBirakildi(Qt::MouseButton dugme, Qt::KeyboardModifiers tuslar, const QPoint &konum);

protected:
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void mouseDoubleClickEvent(QMouseEvent *olay) override;

private:
    int bolum(int sutun) const; // logical header section of a column, -1 when out of range
    void imleciGoster(int satir);
    void gorunumuImleceUydur(const QModelIndex &gecerli);

    ListeVeri *m_veri;
    BantBasligi *m_baslik;
    QList<ListeSutunu> m_sutunlar; // widths kept here follow the user's resizes
    QList<int> m_sutunBolumleri;   // column -> field (logical section)
    bool m_imlecAyarlaniyor = false;
};

// Empties a grid's dataset and leaves it open for new rows; does nothing without a grid.
void gridtemizle(ListeIzgara *izgara);

} // namespace kvz
