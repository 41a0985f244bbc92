/*
 * Binds a QTableView to its own ListeVeri model, so each field is one logical header section. A
 * column is a field given a caption, band, width and visibility. m_sutunBolumleri maps a column
 * position to its section, and m_sutunlar keeps the designed values, with widths that follow user
 * resizes. Column order is held only in the header's visual order. Layout text is written in rank
 * order and applied only after the whole text passes its checks. Dataset row moves and view
 * current-row changes are mirrored into each other, and a flag stops the echo.
 */
#include "register/liste/listeizgara.h"

#include "session/ayarlar.h"

#include <QMouseEvent>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace kvz {

namespace {

// First line of a layout file; the number is the format's version.
constexpr char duzenImzasi[] = "KVZ-LISTE-DUZENI\t1";
// Upper limit for widths read from a layout file; the lower limit is 1.
constexpr int enBuyukGenislik = 5000;
// Size limit in bytes handed to the file read in duzeniYukle.
constexpr qint64 enBuyukDuzenDosyasi = 64 * 1024;

} // namespace

ListeIzgara::ListeIzgara(QWidget *ust) : QTableView(ust), m_veri(new ListeVeri(this)), m_baslik(new BantBasligi(this))
{
    setHorizontalHeader(m_baslik);
    setModel(m_veri);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_baslik->setStretchLastSection(false);

    connect(m_veri, &ListeVeri::gecerliSatirDegisti, this, &ListeIzgara::imleciGoster);
    // While the dataset reports its display as off, the view stops repainting.
    connect(m_veri, &ListeVeri::goruntuDegisti, this, [this](bool kapali) { setUpdatesEnabled(!kapali); });
    // A row the user picks in the view moves the dataset there. gorunumuImleceUydur ignores the
    // changes that imleciGoster makes.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &gecerli) { gorunumuImleceUydur(gecerli); });
    connect(m_baslik, &QHeaderView::sectionClicked, this, [this](int mantiksal) {
        // Header signals give logical sections, and indexOf maps them back to column positions. A
        // section of a field without a column is ignored.
        const int sutun = int(m_sutunBolumleri.indexOf(mantiksal));
        if (sutun >= 0)
            emit baslikTiklandi(sutun);
    });
    connect(m_baslik, &QHeaderView::sectionResized, this, [this](int mantiksal, int, int yeni) {
        const int sutun = int(m_sutunBolumleri.indexOf(mantiksal));
        // Only positive sizes of shown sections are stored, so the width kept in m_sutunlar
        // survives hiding and returns when the column is shown again.
        if (sutun >= 0 && yeni > 0 && !m_baslik->isSectionHidden(mantiksal))
            m_sutunlar[sutun].genislik = yeni;
    });
}

ListeIzgara::~ListeIzgara() = default;

void ListeIzgara::tanimla(const QList<ListeAlani> &alanlar, const QStringList &bantlar,
                          const QList<ListeSutunu> &sutunlar, const QString &anahtarAlan)
{
    m_veri->alanlariTanimla(alanlar, anahtarAlan);
    m_sutunlar.clear();
    m_sutunBolumleri.clear();
    // The band map is indexed by field, since each field is a logical section. Fields without a
    // column keep -1.
    QList<int> bolumBantlari(m_veri->alanSayisi(), -1);
    for (const ListeSutunu &s : sutunlar) {
        const int alan = m_veri->alanNo(s.alan);
        // A column with an unknown field, or a second column for a field already used, is dropped,
        // and later columns move down one position.
        if (alan < 0 || m_sutunBolumleri.contains(alan))
            continue;
        m_sutunlar.append(s);
        m_sutunBolumleri.append(alan);
        bolumBantlari[alan] = s.bant;
        m_veri->basligiAyarla(alan, s.baslik);
    }
    m_baslik->bantlariAyarla(bantlar, bolumBantlari);
    for (int alan = 0; alan < m_veri->alanSayisi(); ++alan)
        m_baslik->setSectionHidden(alan, !m_sutunBolumleri.contains(alan));
    for (int sutun = 0; sutun < sutunSayisi(); ++sutun) {
        // Moving each column in turn to its own position puts the sections in designed order,
        // because sutunSirasi ranks among columns only.
        sutunuTasi(sutun, sutun);
        sutunGenisligiAyarla(sutun, m_sutunlar.at(sutun).genislik);
        sutunGorunurAyarla(sutun, m_sutunlar.at(sutun).gorunur);
    }
    m_veri->ac();
}

int ListeIzgara::bolum(int sutun) const
{
    // value gives -1 for a position out of range, and callers test for it before using the
    // section.
    return m_sutunBolumleri.value(sutun, -1);
}

int ListeIzgara::sutunNo(const QString &alan) const
{
    return int(m_sutunBolumleri.indexOf(m_veri->alanNo(alan)));
}

QString ListeIzgara::sutunAlani(int sutun) const
{
    return sutun >= 0 && sutun < sutunSayisi() ? m_sutunlar.at(sutun).alan : QString();
}

QString ListeIzgara::sutunBasligi(int sutun) const
{
    return m_veri->baslik(bolum(sutun));
}

void ListeIzgara::sutunBasligiAyarla(int sutun, const QString &baslik)
{
    if (bolum(sutun) < 0)
        return;
    m_sutunlar[sutun].baslik = baslik;
    // Both the kept design and the model's caption change, so the new caption shows at once.
    m_veri->basligiAyarla(bolum(sutun), baslik);
}

bool ListeIzgara::sutunGorunur(int sutun) const
{
    return bolum(sutun) >= 0 && !m_baslik->isSectionHidden(bolum(sutun));
}

void ListeIzgara::sutunGorunurAyarla(int sutun, bool gorunur)
{
    const int b = bolum(sutun);
    if (b < 0)
        return;
    m_sutunlar[sutun].gorunur = gorunur;
    m_baslik->setSectionHidden(b, !gorunur);
    if (gorunur)
        m_baslik->resizeSection(b, m_sutunlar.at(sutun).genislik);
    m_baslik->viewport()->update();
}

int ListeIzgara::sutunGenisligi(int sutun) const
{
    return bolum(sutun) >= 0 ? m_sutunlar.at(sutun).genislik : 0;
}

void ListeIzgara::sutunGenisligiAyarla(int sutun, int genislik)
{
    const int b = bolum(sutun);
    if (b < 0 || genislik <= 0)
        return;
    m_sutunlar[sutun].genislik = genislik;
    // For a hidden column the width is only recorded; sutunGorunurAyarla applies it when the
    // column is shown.
    if (!m_baslik->isSectionHidden(b))
        m_baslik->resizeSection(b, genislik);
}

QList<int> ListeIzgara::gorunenSutunlar() const
{
    QList<int> sira;
    for (int sutun = 0; sutun < sutunSayisi(); ++sutun)
        sira.append(sutun);
    // Columns are sorted by visual index first and hidden ones removed after, so what is left runs
    // from left to right.
    std::sort(sira.begin(), sira.end(),
              [this](int a, int b) { return m_baslik->visualIndex(bolum(a)) < m_baslik->visualIndex(bolum(b)); });
    sira.erase(std::remove_if(sira.begin(), sira.end(), [this](int s) { return !sutunGorunur(s); }), sira.end());
    return sira;
}

int ListeIzgara::sutunSirasi(int sutun) const
{
    const int b = bolum(sutun);
    if (b < 0)
        return -1;
    const int gorsel = m_baslik->visualIndex(b);
    // The rank counts only column sections to the left, hidden ones included. Column sections at
    // visual indexes 5, 2 and 9 get ranks 1, 0 and 2.
    return int(std::count_if(m_sutunBolumleri.begin(), m_sutunBolumleri.end(),
                             [&](int diger) { return m_baslik->visualIndex(diger) < gorsel; }));
}

void ListeIzgara::sutunuTasi(int sutun, int sira)
{
    if (bolum(sutun) < 0 || sira < 0 || sira >= sutunSayisi())
        return;
    // The column now at that place gives the header position to move to.
    for (int diger = 0; diger < sutunSayisi(); ++diger) {
        if (sutunSirasi(diger) == sira) {
            // moveSection shifts the sections between the two places by one. With ranks A0 B1 C2,
            // moving C to rank 0 gives C A B, and moving A to rank 2 gives B C A.
            m_baslik->moveSection(m_baslik->visualIndex(bolum(sutun)), m_baslik->visualIndex(bolum(diger)));
            break;
        }
    }
}

int ListeIzgara::sutunBandi(int sutun) const
{
    return m_baslik->bolumBandi(bolum(sutun));
}

QStringList ListeIzgara::bantlar() const
{
    return m_baslik->bantlar();
}

QByteArray ListeIzgara::duzenMetni() const
{
    QList<int> sira;
    for (int sutun = 0; sutun < sutunSayisi(); ++sutun)
        sira.append(sutun);
    // Lines follow rank order with hidden columns included, so applying the text brings the same
    // order back.
    std::sort(sira.begin(), sira.end(), [this](int a, int b) { return sutunSirasi(a) < sutunSirasi(b); });
    QByteArray metin = QByteArray(duzenImzasi) + '\n';
    for (int sutun : sira) {
        // Each line is the field name, 1 or 0 for shown, and the kept width, split by tabs, for
        // example kayitno, 1, 100.
        metin += sutunAlani(sutun).toUtf8() + '\t' + (sutunGorunur(sutun) ? '1' : '0') + '\t' +
                 QByteArray::number(sutunGenisligi(sutun)) + '\n';
    }
    return metin;
}

bool ListeIzgara::duzenMetniniUygula(const QByteArray &metin)
{
    QStringDecoder cozucu(QStringDecoder::Utf8);
    const QString yazi = cozucu.decode(metin);
    // Invalid UTF-8 anywhere rejects the whole text.
    if (cozucu.hasError())
        return false;
    QStringList satirlar = yazi.split(QLatin1Char('\n'));
    for (QString &satir : satirlar) {
        // Lines ending in CR LF load the same as lines ending in LF.
        if (satir.endsWith(QLatin1Char('\r')))
            satir.chop(1);
    }
    // Trailing empty lines are ignored, including the one after the final newline.
    while (!satirlar.isEmpty() && satirlar.last().isEmpty())
        satirlar.removeLast();
    if (satirlar.isEmpty() || satirlar.first() != QLatin1String(duzenImzasi))
        return false;
    satirlar.removeFirst();
    // Every column exactly once, or the file belongs to another list.
    if (satirlar.size() != sutunSayisi())
        return false;
    struct Kayit {
        int sutun;
        bool gorunur;
        int genislik;
    };
    // Every line is checked into kayitlar before anything is applied, so one bad line leaves the
    // grid unchanged.
    QList<Kayit> kayitlar;
    QList<bool> goruldu(sutunSayisi(), false);
    for (const QString &satir : satirlar) {
        const QStringList parcalar = satir.split(QLatin1Char('\t'));
        if (parcalar.size() != 3)
            return false;
        const int sutun = sutunNo(parcalar.at(0));
        // sutunNo rejects a field that has no column, and goruldu rejects a field named twice.
        // With the count check, this means each column appears exactly once.
        if (sutun < 0 || goruldu.at(sutun))
            return false;
        goruldu[sutun] = true;
        if (parcalar.at(1) != QLatin1String("0") && parcalar.at(1) != QLatin1String("1"))
            return false;
        bool sayi = false;
        const qlonglong genislik = parcalar.at(2).toLongLong(&sayi);
        if (!sayi)
            return false;
        // A width out of range is brought into it; the other columns keep their state.
        kayitlar.append({sutun, parcalar.at(1) == QLatin1String("1"),
                         int(std::clamp<qlonglong>(genislik, 1, enBuyukGenislik))});
    }
    for (int sira = 0; sira < kayitlar.size(); ++sira) {
        const Kayit &k = kayitlar.at(sira);
        // Placing the columns at ranks 0, 1, 2 and so on in file order ends in file order, because
        // each move shifts only columns not yet placed.
        sutunuTasi(k.sutun, sira);
        // The width is set before visibility, so showing a column resizes it to the loaded width.
        sutunGenisligiAyarla(k.sutun, k.genislik);
        sutunGorunurAyarla(k.sutun, k.gorunur);
    }
    return true;
}

bool ListeIzgara::duzeniKaydet(const QString &yol) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. Returning
    // before commit leaves the old file as it was.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
    const QByteArray metin = duzenMetni();
    // A short write counts as failure.
    if (dosya.write(metin) != metin.size())
        return false;
    return dosya.commit();
}

bool ListeIzgara::duzeniYukle(const QString &yol)
{
    QByteArray metin;
    // A failed read returns false before anything is applied.
    if (!duzDosyaOku(yol, enBuyukDuzenDosyasi, &metin))
        return false;
    return duzenMetniniUygula(metin);
}

void ListeIzgara::imleciGoster(int satir)
{
    // The flag tells gorunumuImleceUydur that this current-row change comes from the dataset, so
    // it is not sent back.
    m_imlecAyarlaniyor = true;
    if (satir < 0) {
        selectionModel()->clear();
    } else {
        const QList<int> gorunen = gorunenSutunlar();
        // The current index goes on the leftmost shown column, or on section 0 when no column is
        // shown. The whole row is selected either way.
        const int sutunBolumu = gorunen.isEmpty() ? 0 : bolum(gorunen.first());
        const QModelIndex indeks = m_veri->index(satir, sutunBolumu);
        selectionModel()->setCurrentIndex(indeks, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(indeks);
    }
    m_imlecAyarlaniyor = false;
}

void ListeIzgara::gorunumuImleceUydur(const QModelIndex &gecerli)
{
    if (m_imlecAyarlaniyor || !gecerli.isValid())
        return;
    m_veri->satiraGit(gecerli.row());
}

void ListeIzgara::mousePressEvent(QMouseEvent *olay)
{
    QTableView::mousePressEvent(olay);
    // The base class runs first, so the selection already reflects the click when the signal's
    // receivers run.
    emit fareBasildi(olay->button(), olay->modifiers(), olay->position().toPoint());
}

void ListeIzgara::mouseReleaseEvent(QMouseEvent *olay)
{
    QTableView::mouseReleaseEvent(olay);
    emit fareBirakildi(olay->button(), olay->modifiers(), olay->position().toPoint());
}

void ListeIzgara::mouseDoubleClickEvent(QMouseEvent *olay)
{
    QTableView::mouseDoubleClickEvent(olay);
    // Only a double click with the left button is reported.
    if (olay->button() == Qt::LeftButton)
        emit ciftTiklandi();
}

void gridtemizle(ListeIzgara *izgara)
{
    if (!izgara)
        return;
    izgara->veri().kapat();
    izgara->veri().ac();
}

} // namespace kvz
