#include "gorunum.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

namespace kvz {

namespace {

// Selects the date section under a single click (a drag keeps its own selection).
class BolumSecici final : public QObject {
public:
    explicit BolumSecici(QDateEdit *tarih) : QObject(tarih), m_tarih(tarih) {}
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(olay)->button() == Qt::LeftButton) {
            auto *satir = qobject_cast<QLineEdit *>(nesne);
            if (satir && !satir->hasSelectedText())
                m_tarih->setSelectedSection(m_tarih->currentSection());
        }
        return QObject::eventFilter(nesne, olay);
    }

private:
    QDateEdit *m_tarih;
};

// Paints through the list's own delegate and asks only for taller rows.
class SatirYuksekligi final : public QAbstractItemDelegate {
public:
    SatirYuksekligi(QAbstractItemDelegate *ic, QObject *ust) : QAbstractItemDelegate(ust), m_ic(ic) {}
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override { m_ic->paint(p, o, i); }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QSize s = m_ic->sizeHint(o, i);
        s.setHeight(qMax(s.height(), turkceSatirYuksekligi(o.fontMetrics)));
        return s;
    }
    bool editorEvent(QEvent *e, QAbstractItemModel *m, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        return m_ic->editorEvent(e, m, o, i);
    }
    bool helpEvent(QHelpEvent *e, QAbstractItemView *v, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        return m_ic->helpEvent(e, v, o, i);
    }

private:
    QAbstractItemDelegate *m_ic;
};

class EnterDugmesi final : public QObject {
public:
    explicit EnterDugmesi(QWidget *pencere) : QObject(pencere), m_pencere(pencere) {}
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (nesne != m_pencere)
            return false;
        // Qt marks the focus only after a Tab; showing the window clears the mark.
        if (olay->type() == QEvent::Show || olay->type() == QEvent::WindowActivate)
            m_pencere->setAttribute(Qt::WA_KeyboardFocusChange);
        // Buttons ignore Enter, so it reaches the window here; a held key presses once.
        if (olay->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(olay);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *dugme = qobject_cast<QAbstractButton *>(m_pencere->focusWidget());
        if (!dugme || (!qobject_cast<QPushButton *>(dugme) && !qobject_cast<QToolButton *>(dugme))
            || !dugme->isVisible() || !dugme->isEnabled())
            return false;
        if (!k->isAutoRepeat())
            dugme->click();
        return true;
    }

private:
    QWidget *m_pencere;
};

} // namespace

void yerlestir(QWidget *w, int x, int y, int genislik, int yukseklik)
{
    w->setGeometry(twRect(x, y, genislik, yukseklik));
}

void sabitBoyut(QWidget *w, int genislik, int yukseklik)
{
    w->setFixedSize(tw(genislik), tw(yukseklik));
}

void ortala(QWidget *w)
{
    QScreen *ekran = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    QRect r = w->frameGeometry();
    r.moveCenter(alan.center());
    w->move(r.topLeft());
}

QDateEdit *tarihKutusu(QWidget *ust)
{
    auto *d = new QDateEdit(ust);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setDate(QDate::currentDate());
    if (auto *satir = d->findChild<QLineEdit *>())
        satir->installEventFilter(new BolumSecici(d));
    return d;
}

void yazilanMetinKalir(QComboBox *kutu)
{
    kutu->setCompleter(nullptr);
    // The box's own handler would make a typed text that equals an item that item, and
    // report it as chosen.
    if (QLineEdit *satir = kutu->lineEdit())
        QObject::disconnect(satir, &QLineEdit::editingFinished, kutu, nullptr);
}

int turkceSatirYuksekligi(const QFontMetrics &fm)
{
    const QRect r = fm.boundingRect(QStringLiteral("İÖÜĞŞÇÂ"));
    const int ust = qMax(0, -r.top() - fm.ascent());
    const int alt = qMax(0, r.bottom() + 1 - fm.descent());
    // The text is centred: what sticks out on one side needs room on both.
    return fm.height() + 2 * qMax(ust, alt) + 4;
}

void turkceSatirlar(QAbstractItemView *liste)
{
    liste->setItemDelegate(new SatirYuksekligi(liste->itemDelegate(), liste));
}

void turkceSatirlar(QComboBox *kutu)
{
    // Set on the view itself: the box would delete the delegate it replaces.
    turkceSatirlar(kutu->view());
}

void enterDugmeyeBasar(QWidget *pencere)
{
    pencere->installEventFilter(new EnterDugmesi(pencere));
}

QFont yaziTipi(const QString &aile, double punto, bool kalin)
{
    QString gercek = aile;
    if (aile == QLatin1String("Arial"))
        gercek = QStringLiteral("Liberation Sans");
    else if (aile == QLatin1String("MS Sans Serif") || aile == QLatin1String("Tahoma"))
        gercek = QStringLiteral("DejaVu Sans");
    QFont f(gercek);
    f.setPointSizeF(aile == QLatin1String("MS Sans Serif") ? punto * 0.92 : punto);
    f.setBold(kalin);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace kvz
