/*
 * Keeps a table of text rows in one shared text block and serves it both as a cursor-driven
 * dataset and as a Qt table model. Every write goes through yazilacakDepo, which first copies the
 * block when a ListeGoruntusu taken by goruntu() still holds it, so that view keeps reading the
 * rows as they were. Operations act on the current row m_gecerli and move the state between
 * Kapali, Gozat, Duzenle and Ekle. Attached views hear of rows, cells and cursor moves only while
 * the display counter is zero; goruntuyuAc sends one reset instead.
 */
#include "register/liste/listeveri.h"

#include <algorithm>
#include <atomic>

namespace kvz {

namespace {

// Cells are row-major: with 3 fields, row 2 field 1 is cell 2*3+1 = 7, and its text is the slice
// of length uzunluk starting at bas. The size_t products keep large row counts from overflowing
// int. Callers check bounds first.
QStringView depodakiMetin(const ListeDeposu &depo, int alanSayisi, int satir, int no)
{
    const ListeDeposu::Hucre &h = depo.hucreler[size_t(satir) * size_t(alanSayisi) + size_t(no)];
    return QStringView(depo.metin.data() + h.bas, qsizetype(h.uzunluk));
}

} // namespace

QStringView ListeGoruntusu::hucreMetni(int satir, int no) const
{
    // Bounds come from the counts taken when the view was made, so rows appended to the dataset
    // later are not visible here.
    if (satir < 0 || satir >= m_satirSayisi || no < 0 || no >= m_alanSayisi)
        return QStringView();
    return depodakiMetin(*m_depo, m_alanSayisi, satir, no);
}

ListeVeri::ListeVeri(QObject *ust) : QAbstractTableModel(ust), m_depo(std::make_shared<ListeDeposu>()) {}

ListeVeri::~ListeVeri() = default;

// The reset is wrapped only while the display is on; while it is off, goruntuyuKapat has already
// begun a reset that goruntuyuAc ends.
void ListeVeri::alanlariTanimla(const QList<ListeAlani> &alanlar, const QString &anahtarAlan)
{
    const bool bildir = goruntuAcik();
    if (bildir)
        beginResetModel();
    m_alanlar = alanlar;
    m_alanNolari.clear();
    m_basliklar.clear();
    for (int i = 0; i < m_alanlar.size(); ++i) {
        // With a duplicate name both columns exist, but lookup by name finds the later one,
        // because insert replaces. Captions start as the field names until basligiAyarla changes
        // them.
        m_alanNolari.insert(m_alanlar.at(i).ad, i);
        m_basliklar.append(m_alanlar.at(i).ad);
    }
    m_anahtar = anahtarAlan;
    depoyuBosalt();
    m_satirSayisi = 0;
    m_gecerli = -1;
    m_durum = Durum::Kapali;
    if (bildir)
        endResetModel();
}

int ListeVeri::alanNo(const QString &ad) const
{
    return m_alanNolari.value(ad, -1);
}

// Only Kapali becomes Gozat; an open dataset keeps its edit or append state.
bool ListeVeri::ac()
{
    if (m_alanlar.isEmpty())
        return false;
    if (m_durum == Durum::Kapali)
        m_durum = Durum::Gozat;
    return true;
}

void ListeVeri::kapat()
{
    const bool bildir = goruntuAcik();
    if (bildir)
        beginResetModel();
    depoyuBosalt();
    m_satirSayisi = 0;
    m_durum = Durum::Kapali;
    m_gecerli = -1;
    if (bildir) {
        endResetModel();
        // The cursor signal comes after the reset, so listeners already see the empty list when
        // they are told there is no current row.
        emit gecerliSatirDegisti(-1);
    }
}

void ListeVeri::goruntuyuKapat()
{
    // Only the first of nested calls begins the model reset; later calls only count up.
    if (m_kapaliSayaci++ == 0) {
        beginResetModel();
        emit goruntuDegisti(true);
    }
}

void ListeVeri::goruntuyuAc()
{
    // A call with the counter already at zero is ignored, so it cannot end a reset that was never
    // begun.
    if (m_kapaliSayaci == 0)
        return;
    if (--m_kapaliSayaci == 0) {
        endResetModel();
        emit goruntuDegisti(false);
        // Cursor moves made while the display was off were not signalled, so the final current row
        // is sent once here.
        emit gecerliSatirDegisti(m_gecerli);
    }
}

void ListeVeri::imleciAyarla(int satir)
{
    // Setting the same row again sends nothing.
    if (m_gecerli == satir)
        return;
    m_gecerli = satir;
    if (goruntuAcik())
        emit gecerliSatirDegisti(satir);
}

bool ListeVeri::ekle()
{
    if (m_durum == Durum::Kapali)
        return false;
    const int satir = m_satirSayisi;
    if (goruntuAcik())
        beginInsertRows(QModelIndex(), satir, satir);
    // Adds one cell per field at the end of the cell array, each an empty slice, so no text is
    // added.
    yazilacakDepo().hucreler.sifirEkle(size_t(m_alanlar.size()));
    ++m_satirSayisi;
    if (goruntuAcik())
        endInsertRows();
    // This becomes Ekle whatever the earlier state was; kaydet is not required before a new
    // append.
    m_durum = Durum::Ekle;
    imleciAyarla(satir);
    return true;
}

bool ListeVeri::duzenle()
{
    if (m_durum == Durum::Kapali || m_gecerli < 0)
        return false;
    // Ekle stays Ekle; only Gozat becomes Duzenle.
    if (m_durum == Durum::Gozat)
        m_durum = Durum::Duzenle;
    return true;
}

bool ListeVeri::alanYaz(const QString &alan, const QString &deger)
{
    return alanYaz(alanNo(alan), deger);
}

bool ListeVeri::alanYaz(int no, const QString &deger)
{
    if (m_durum == Durum::Kapali || m_gecerli < 0 || no < 0 || no >= m_alanlar.size())
        return false;
    const size_t uzunluk = size_t(deger.size());
    ListeDeposu &depo = yazilacakDepo();
    // Cell offsets are 32-bit, so a value that would push the block past that range first triggers
    // a squeeze. If it still does not fit, the call returns false and no cell changes.
    if (depo.metin.size() + uzunluk > UINT32_MAX)
        metniSik(depo);
    if (depo.metin.size() + uzunluk > UINT32_MAX)
        return false;
    if (m_durum == Durum::Gozat)
        m_durum = Durum::Duzenle;
    Hucre &h = hucreYeri(depo, m_gecerli, no);
    const char16_t *kaynak = reinterpret_cast<const char16_t *>(deger.constData());
    // A value no longer than the old one overwrites it in place, and the unused tail counts as
    // waste: replacing 8 characters with 5 adds 3 to atik. A longer value is appended at the
    // block's end, and the whole old slice becomes waste.
    if (uzunluk <= h.uzunluk) {
        // Fits where the old value was.
        std::copy(kaynak, kaynak + uzunluk, depo.metin.data() + h.bas);
        depo.atik += h.uzunluk - uzunluk;
    } else {
        depo.atik += h.uzunluk;
        h.bas = std::uint32_t(depo.metin.size());
        depo.metin.ekle(kaynak, uzunluk);
    }
    h.uzunluk = std::uint32_t(uzunluk);
    // This runs after the cell points at its new text, so a squeeze keeps the new value.
    gerekirseSik(depo);
    if (goruntuAcik()) {
        const QModelIndex i = index(m_gecerli, no);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
    return true;
}

bool ListeVeri::kaydet()
{
    if (m_durum == Durum::Kapali)
        return false;
    // Values were already stored by alanYaz; saving only returns the state to Gozat.
    m_durum = Durum::Gozat;
    return true;
}

QString ListeVeri::alan(const QString &ad) const
{
    // Without a current row, m_gecerli is -1 and the bounds check gives an empty string.
    return hucre(m_gecerli, alanNo(ad));
}

QString ListeVeri::alan(int no) const
{
    return hucre(m_gecerli, no);
}

QString ListeVeri::hucre(int satir, int no) const
{
    return hucreMetni(satir, no).toString();
}

QStringView ListeVeri::hucreMetni(int satir, int no) const
{
    if (satir < 0 || satir >= m_satirSayisi || no < 0 || no >= m_alanlar.size())
        return QStringView();
    return depodakiMetin(*m_depo, int(m_alanlar.size()), satir, no);
}

// The view shares the current block instead of copying it, and the counts are captured now, so
// later appends stay out of the view.
ListeGoruntusu ListeVeri::goruntu() const
{
    ListeGoruntusu g;
    g.m_depo = m_depo;
    g.m_satirSayisi = m_satirSayisi;
    g.m_alanSayisi = int(m_alanlar.size());
    return g;
}

ListeDeposu &ListeVeri::yazilacakDepo()
{
    // Only this thread copies or drops the dataset's own reference; a view on another
    // thread only lets go of its own. Seeing that this is the last one means every view
    // has let go, and what they read is done before what is written here.
    if (m_depo.use_count() > 1) {
        // Text, cells and the waste count are all copied, so every offset stays valid in the copy;
        // the old block remains with the views.
        auto kopya = std::make_shared<ListeDeposu>();
        kopya->metin.kopyala(m_depo->metin);
        kopya->hucreler.kopyala(m_depo->hucreler);
        kopya->atik = m_depo->atik;
        m_depo = std::move(kopya);
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    return *m_depo;
}

void ListeVeri::depoyuBosalt()
{
    // A shared block is left to its views and replaced by a new empty one; an unshared block is
    // emptied in place.
    if (m_depo.use_count() > 1) {
        m_depo = std::make_shared<ListeDeposu>();
        return;
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    m_depo->hucreler.birak();
    m_depo->metin.birak();
    m_depo->atik = 0;
}

// Rebuilds the text from the slices the cells use, in cell order, and rewrites each cell's bas to
// its new offset. The reserved size is the block size less the waste, because atik counts exactly
// the text no cell points to.
void ListeVeri::metniSik(ListeDeposu &depo)
{
    DuzDizi<char16_t> yeni;
    yeni.reserve(depo.metin.size() - depo.atik);
    for (size_t i = 0; i < depo.hucreler.size(); ++i) {
        Hucre &h = depo.hucreler[i];
        const char16_t *bas = depo.metin.data() + h.bas;
        h.bas = std::uint32_t(yeni.size());
        yeni.ekle(bas, h.uzunluk);
    }
    depo.metin.swap(yeni);
    depo.atik = 0;
}

bool ListeVeri::sil()
{
    if (m_durum == Durum::Kapali || m_gecerli < 0 || m_gecerli >= m_satirSayisi)
        return false;
    const int satir = m_gecerli;
    const size_t n = size_t(m_alanlar.size());
    if (goruntuAcik())
        beginRemoveRows(QModelIndex(), satir, satir);
    const size_t bas = size_t(satir) * n;
    ListeDeposu &depo = yazilacakDepo();
    // The removed row's text becomes waste before its cells are cut out; it stays in the block
    // until a squeeze.
    for (size_t i = bas; i < bas + n; ++i)
        depo.atik += depo.hucreler[i].uzunluk;
    depo.hucreler.sil(bas, n);
    gerekirseSik(depo);
    --m_satirSayisi;
    // Views move their own current row while the row goes; the cursor decides after.
    m_siliniyor = true;
    if (goruntuAcik())
        endRemoveRows();
    m_siliniyor = false;
    m_durum = Durum::Gozat;
    // Setting -1 first makes imleciAyarla always signal, even when the new current index equals
    // the removed one. Deleting row 2 of 5 leaves 4 rows and makes row 2, formerly row 3, current.
    // Deleting row 4 of 5 makes row 3 current.
    m_gecerli = -1;
    imleciAyarla(m_satirSayisi == 0 ? -1 : std::min(satir, m_satirSayisi - 1));
    return true;
}

bool ListeVeri::ilk()
{
    return satiraGit(0);
}

bool ListeVeri::sonraki()
{
    return satiraGit(m_gecerli + 1);
}

bool ListeVeri::satiraGit(int satir)
{
    // m_siliniyor refuses moves that views ask for while they react to endRemoveRows.
    if (m_durum == Durum::Kapali || m_siliniyor || satir < 0 || satir >= m_satirSayisi)
        return false;
    m_durum = Durum::Gozat;
    imleciAyarla(satir);
    return true;
}

// Compares the key field's exact text and returns false when no key field is defined. When the
// current row already matches, it stays current and the state is left as it was. Otherwise the
// first match from the top becomes current.
bool ListeVeri::anahtaraGit(const QString &anahtar)
{
    const int alan = alanNo(m_anahtar);
    if (alan < 0)
        return false;
    if (m_gecerli >= 0 && hucre(m_gecerli, alan) == anahtar)
        return true;
    for (int i = 0; i < m_satirSayisi; ++i)
        if (hucre(i, alan) == anahtar)
            return satiraGit(i);
    return false;
}

void ListeVeri::basligiAyarla(int no, const QString &baslik)
{
    // m_basliklar holds one entry per field, set up by alanlariTanimla.
    if (no < 0 || no >= m_basliklar.size())
        return;
    m_basliklar[no] = baslik;
    if (goruntuAcik())
        emit headerDataChanged(Qt::Horizontal, no, no);
}

QString ListeVeri::baslik(int no) const
{
    return m_basliklar.value(no);
}

int ListeVeri::rowCount(const QModelIndex &ust) const
{
    return ust.isValid() ? 0 : m_satirSayisi;
}

int ListeVeri::columnCount(const QModelIndex &ust) const
{
    return ust.isValid() ? 0 : int(m_alanlar.size());
}

QVariant ListeVeri::data(const QModelIndex &indeks, int rol) const
{
    if (!indeks.isValid() || rol != Qt::DisplayRole)
        return QVariant();
    return hucre(indeks.row(), indeks.column());
}

QVariant ListeVeri::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole)
        return m_basliklar.value(bolum);
    if (yon == Qt::Vertical && rol == Qt::DisplayRole)
        return bolum + 1;
    return QVariant();
}

Qt::ItemFlags ListeVeri::flags(const QModelIndex &indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    // Items are not editable; values change only through alanYaz.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace kvz
