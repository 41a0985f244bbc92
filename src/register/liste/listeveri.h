#pragma once
// The memory dataset behind a list grid: text fields addressed by name, rows held in one
// contiguous block, and a current-row cursor that every operation works on.

#include "register/liste/duzdizi.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace kvz {

// One text field. The length is a display hint only: values are stored as given.
struct ListeAlani {
    QString ad;
    int uzunluk = 0;
};

// The rows' text: every value lives in one block of text; cells are row-major slices of
// it (row r, field f at r * field count + f; an unset cell is an empty slice). Text left
// behind by overwritten or deleted values is counted and squeezed out once it outweighs
// the rest.
struct ListeDeposu {
    struct Hucre {
        std::uint32_t bas = 0;
        std::uint32_t uzunluk = 0;
    };
    DuzDizi<char16_t> metin;
    DuzDizi<Hucre> hucreler;
    size_t atik = 0;
};

// The rows of a dataset as they stood when it was taken, for reading on any thread. It
// shares the dataset's text instead of copying it: the dataset copies its rows first when
// it changes them while such a view is held, and leaves the shared ones alone.
class ListeGoruntusu {
public:
    ListeGoruntusu() = default;
    int satirSayisi() const { return m_satirSayisi; }
    int alanSayisi() const { return m_alanSayisi; }
    // A cell's text, empty out of bounds; valid while this view lives.
    QStringView hucreMetni(int satir, int alanNo) const;

private:
    friend class ListeVeri;
    std::shared_ptr<const ListeDeposu> m_depo;
    int m_satirSayisi = 0;
    int m_alanSayisi = 0;
};

class ListeVeri : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Durum { Kapali, Gozat, Duzenle, Ekle };

    explicit ListeVeri(QObject *ust = nullptr);
    ~ListeVeri() override;

    // Defines the fields (model columns in this order) and the key field. Drops every row
    // and leaves the dataset closed.
    void alanlariTanimla(const QList<ListeAlani> &alanlar, const QString &anahtarAlan = QStringLiteral("id"));
    const QList<ListeAlani> &alanlar() const { return m_alanlar; }
    int alanSayisi() const { return int(m_alanlar.size()); }
    // Position of a field by name, -1 when there is none.
    int alanNo(const QString &ad) const;
    QString anahtarAlani() const { return m_anahtar; }

    // Open: rows can be added. Close drops every row. Both always succeed once fields exist.
    bool ac();
    void kapat();
    bool acik() const { return m_durum != Durum::Kapali; }
    Durum durum() const { return m_durum; }

    // Display off and on, nestable: while off, views hear nothing; on again shows all rows
    // at once with the cursor's row current.
    void goruntuyuKapat();
    void goruntuyuAc();
    bool goruntuKapali() const { return m_kapaliSayaci > 0; }

    // Appends an empty row at the end and makes it current. False when closed.
    bool ekle();
    // The current row accepts new values. False when closed or there is no current row.
    bool duzenle();
    // Stores a value in a field of the current row (the row is put in edit state when it
    // was not). False when closed, without a current row, or for an unknown field.
    bool alanYaz(const QString &alan, const QString &deger);
    bool alanYaz(int alanNo, const QString &deger);
    // Ends the edit or append of the current row. False when closed.
    bool kaydet();
    // Value of a field in the current row; empty for an unknown field or without a row.
    QString alan(const QString &ad) const;
    QString alan(int alanNo) const;
    // Value of any cell, bounds-checked.
    QString hucre(int satir, int alanNo) const;
    // The same, as a view into the dataset's text: valid until the dataset next changes.
    QStringView hucreMetni(int satir, int alanNo) const;
    // The rows as they stand now, to be read on another thread while this one goes on.
    ListeGoruntusu goruntu() const;
    // Removes the current row; the row after it (or the new last row) becomes current.
    bool sil();
    // Cursor moves; false when there is no row to move to (the cursor then stays).
    bool ilk();
    bool sonraki();
    bool satiraGit(int satir);
    // Makes the row whose key field holds `anahtar` current; false when there is none.
    bool anahtaraGit(const QString &anahtar);
    int gecerliSatir() const { return m_gecerli; }
    int kayitSayisi() const { return m_satirSayisi; }

    // Header captions of the model columns.
    void basligiAyarla(int alanNo, const QString &baslik);
    QString baslik(int alanNo) const;

    int rowCount(const QModelIndex &ust = QModelIndex()) const override;
    int columnCount(const QModelIndex &ust = QModelIndex()) const override;
    QVariant data(const QModelIndex &indeks, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indeks) const override;

signals:
    // The cursor moved to another row (-1: no row). Not sent while the display is off.
    void gecerliSatirDegisti(int satir);
    // Display switched off (true) or back on (false).
    void goruntuDegisti(bool kapali);

private:
    using Hucre = ListeDeposu::Hucre;

    bool goruntuAcik() const { return m_kapaliSayaci == 0; }
    void imleciAyarla(int satir);
    // The rows to change: copied first when a view shares them.
    ListeDeposu &yazilacakDepo();
    // Drops every row (a view keeps its own).
    void depoyuBosalt();
    Hucre &hucreYeri(ListeDeposu &depo, int satir, int alanNo)
    {
        return depo.hucreler[size_t(satir) * size_t(m_alanlar.size()) + size_t(alanNo)];
    }
    void metniSik(ListeDeposu &depo);
    // Squeezes the block once the text left behind is over 1 MiB and outweighs the rest.
    void gerekirseSik(ListeDeposu &depo)
    {
        if (depo.atik > 1024 * 1024 && depo.atik > depo.metin.size() / 2)
            metniSik(depo);
    }

    QList<ListeAlani> m_alanlar;
    QHash<QString, int> m_alanNolari;
    QStringList m_basliklar;
    QString m_anahtar;
    // Never null; shared with the views taken of it (see ListeGoruntusu).
    std::shared_ptr<ListeDeposu> m_depo;
    int m_satirSayisi = 0;
    int m_gecerli = -1;
    int m_kapaliSayaci = 0;
    Durum m_durum = Durum::Kapali;
    bool m_siliniyor = false;
};

} // namespace kvz
