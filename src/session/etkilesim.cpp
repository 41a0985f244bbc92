/*
 * Chooses the channel in use: the calling thread's own channel first, then the program-wide one,
 * then the built-in default that shows real windows. The save dialog is Qt's non-native file
 * dialog with a proxy model that formats dates and sizes in the current locale, a date column wide
 * enough for them, and an accept that adds the filter's extension. The shorthands at the end all
 * go through etkilesim(), so an installed channel receives every message.
 */
#include "etkilesim.h"

#include "mesaj.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>

namespace kvz {

namespace {

// The file model gives dates and sizes in the system's locale, which need not be Turkish.
class TurkceDosyaModeli final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &i, int rol) const override
    {
        // Only columns 1 (size) and 3 (date modified) of a QFileSystemModel source are
        // reformatted; every other cell, and folders' size cells, come from the source unchanged.
        auto *m = qobject_cast<QFileSystemModel *>(sourceModel());
        if (m && rol == Qt::DisplayRole && (i.column() == 1 || i.column() == 3)) {
            const QModelIndex k = mapToSource(i);
            if (i.column() == 3)
                return QLocale().toString(m->lastModified(k), QLocale::ShortFormat);
            if (!m->isDir(k))
                return QLocale().formattedDataSize(m->size(k));
        }
        return QIdentityProxyModel::data(i, rol);
    }
};

class PencereliEtkilesim final : public Etkilesim {
public:
    bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak) override
    {
        // Parented to whatever window is active, so the dialog is modal over it; with no active
        // window it has no parent.
        MesajPenceresi m(QApplication::activeWindow());
        m.hazirla(metin, baslikturu, simgeturu, dugmeturu, odak);
        m.exec();
        return m.mesajsonuc() == 1;
    }

    QMessageBox::StandardButton sistemMesaji(const QString &metin, const QString &baslik, Simge simge,
                                             QMessageBox::StandardButtons dugmeler) override
    {
        QMessageBox::Icon i = QMessageBox::NoIcon;
        switch (simge) {
        case Simge::Bilgi: i = QMessageBox::Information; break;
        case Simge::Uyari: i = QMessageBox::Warning; break;
        case Simge::Hata: i = QMessageBox::Critical; break;
        case Simge::Soru: i = QMessageBox::Question; break;
        case Simge::Yok: break;
        }
        QMessageBox k(i, baslik, metin, dugmeler, QApplication::activeWindow());
        // Plain text, so a message containing < or & (a server error text, say) is shown exactly
        // as written.
        k.setTextFormat(Qt::PlainText);
        return static_cast<QMessageBox::StandardButton>(k.exec());
    }

    QString kaydetmeYoluSor(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler,
                            QString *secilenSuzgec) override
    {
        KayitDiyalogu d(ust, baslik, klasor, suzgecler);
        // When the dialog is cancelled, the path is empty and *secilenSuzgec is left untouched.
        if (d.exec() != QDialog::Accepted)
            return QString();
        if (secilenSuzgec)
            *secilenSuzgec = d.selectedNameFilter();
        return d.selectedFiles().value(0);
    }

    bool yaziciSor(QWidget *ust, QPrinter *yazici) override
    {
        QPrintDialog d(yazici, ust);
        return d.exec() == QDialog::Accepted;
    }
};

// The default channel lives for the whole program. gecerli is one pointer shared by all threads,
// while isParcacigininKanali has a separate copy on each thread.
PencereliEtkilesim varsayilan;
Etkilesim *gecerli = nullptr;
thread_local Etkilesim *isParcacigininKanali = nullptr;

} // namespace

KayitDiyalogu::KayitDiyalogu(QWidget *ust, const QString &baslik, const QString &klasor, const QString &suzgecler)
    : QFileDialog(ust, baslik, klasor, suzgecler)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setProxyModel(new TurkceDosyaModeli(this));
    // Qt sizes the date column for a short English date; the Turkish one has a four-digit
    // year and would be cut.
    if (auto *gorunum = findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *baslik = gorunum->header();
        const int kenar = gorunum->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gorunum) + 1;
        const QString ornek = QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
        const int gerek = gorunum->fontMetrics().horizontalAdvance(ornek) + 2 * kenar + 4;
        // Needed width is the text width of a sample date with a four-digit year, plus the focus
        // margin on both sides and 4 pixels. The dialog grows by exactly what the column gains, so
        // the other columns keep their widths; an already wide enough column is left alone.
        const int fark = gerek - baslik->sectionSize(3);
        if (fark > 0) {
            baslik->resizeSection(3, gerek);
            resize(width() + fark, height());
        }
    }
}

void KayitDiyalogu::accept()
{
    // The name is completed where it was typed, so that the dialog checks the name it will
    // give; a folder name still opens the folder.
    auto *ad = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString yol = selectedFiles().value(0);
    const bool klasor = !yol.isEmpty() && QFileInfo(yol).isDir();
    if (ad && !yol.isEmpty() && !klasor)
        ad->setText(uzantiEkle(ad->text(), selectedNameFilter()));
    QFileDialog::accept();
    // Qt opens the folder but leaves its name in the box, where a name typed next would
    // be added to it.
    if (ad && klasor && isVisible())
        ad->clear();
}

QString uzantiEkle(const QString &yol, const QString &suzgec)
{
    // Takes the first "*.ext" in the filter: a star, a dot, then characters up to a blank,
    // semicolon, parenthesis or star. With "Exel Dosyası(*.xls)" the capture is ".xls", so "rapor"
    // becomes "rapor.xls", while "RAPOR.XLS" stays as it is because the ending is compared without
    // letter case.
    static const QRegularExpression desen(QStringLiteral("\\*(\\.[^\\s;()*]+)"));
    const QRegularExpressionMatch m = desen.match(suzgec);
    // A filter with no "*.ext" pattern, such as a bare "*", leaves the path unchanged.
    if (yol.isEmpty() || !m.hasMatch() || yol.endsWith(m.captured(1), Qt::CaseInsensitive))
        return yol;
    return yol + m.captured(1);
}

int Etkilesim::pencereAc(QDialog &pencere)
{
    // The default simply runs the dialog modally; a channel may override this to answer without
    // showing the window.
    return pencere.exec();
}

Etkilesim &etkilesim()
{
    // While a thread has its own channel installed, that thread never falls through to the
    // program-wide one.
    if (isParcacigininKanali)
        return *isParcacigininKanali;
    return gecerli ? *gecerli : varsayilan;
}

void etkilesimAyarla(Etkilesim *e)
{
    gecerli = e;
}

void isParcacigiKanaliAyarla(Etkilesim *e)
{
    isParcacigininKanali = e;
}

bool mesajver(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak)
{
    return etkilesim().mesajver(metin, baslikturu, simgeturu, dugmeturu, odak);
}

void sistemMesaji(const QString &metin, const QString &baslik, Simge simge)
{
    etkilesim().sistemMesaji(metin, baslik, simge, QMessageBox::Ok);
}

bool listedeKayitVar(qsizetype satirSayisi)
{
    if (satirSayisi > 0)
        return true;
    mesajver(listeBosMetni, 2, 2, 1);
    return false;
}

} // namespace kvz
