#include "isgostergesi.h"

#include "archive/arsivisi.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace kvz {

QString YaziliCubuk::text() const
{
    if (minimum() != 0 || maximum() != 0)
        return QProgressBar::text();
    QString metin = format();
    metin.remove(QStringLiteral("%p%")).remove(QStringLiteral("%v")).remove(QStringLiteral("%m"));
    return metin.trimmed();
}

IsGostergesi::IsGostergesi(QWidget *ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("isgostergesi"));
    auto *duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    m_cubuk = new YaziliCubuk(this);
    m_cubuk->setObjectName(QStringLiteral("iscubugu"));
    m_cubuk->setTextVisible(true);
    m_iptal = new QPushButton(QStringLiteral("İptal"), this);
    m_iptal->setObjectName(QStringLiteral("isiptal"));
    m_iptal->setAutoDefault(false);
    duzen->addWidget(m_cubuk, 1);
    duzen->addWidget(m_iptal);
    hide();
}

void IsGostergesi::izle(ArsivIsi *is, const QString &bicim, bool iptalEdilebilir)
{
    if (m_is)
        disconnect(m_is, nullptr, this, nullptr);
    m_is = is;
    m_cubuk->setFormat(bicim);
    m_cubuk->setRange(0, 0); // busy until the job tells how far it got
    m_iptal->setVisible(iptalEdilebilir);
    m_iptal->setEnabled(true);
    disconnect(m_iptal, &QPushButton::clicked, nullptr, nullptr);
    connect(m_iptal, &QPushButton::clicked, is, [this, is] {
        is->iptal();
        m_iptal->setEnabled(false); // asked once; the job stops at its next safe point
    });
    connect(is, &ArsivIsi::ilerledi, this, [this](qint64 yapilan, qint64 toplam) {
        if (toplam <= 0) {
            m_cubuk->setRange(0, 0);
            return;
        }
        // In per mille, whatever the totals: the bar's range is an int.
        m_cubuk->setRange(0, 1000);
        m_cubuk->setValue(int(std::clamp<qint64>(yapilan * 1000 / toplam, 0, 1000)));
    });
    connect(is, &ArsivIsi::bitti, this, [this] {
        hide();
        m_is = nullptr;
    });
    show();
}

KomutKilidi::KomutKilidi(QWidget *pencere, QList<QWidget *> komutlar)
    : m_pencere(pencere), m_komutlar(std::move(komutlar))
{
}

void KomutKilidi::kilitle()
{
    if (m_kilitli)
        return;
    m_kilitli = true;
    // The window's own focus control, also while another window is active.
    QWidget *odak = m_pencere->focusWidget();
    m_odak = odak && odak != m_pencere && m_pencere->isAncestorOf(odak) ? odak : nullptr;
    if (m_odak)
        m_pencere->setFocus(Qt::OtherFocusReason);
    for (QWidget *w : std::as_const(m_komutlar))
        w->setEnabled(false);
}

void KomutKilidi::ac()
{
    if (!m_kilitli)
        return;
    m_kilitli = false;
    for (QWidget *w : std::as_const(m_komutlar))
        w->setEnabled(true);
    // Given back unless the clerk has put the focus elsewhere meanwhile.
    QWidget *simdiki = m_pencere->focusWidget();
    if (m_odak && m_odak->isEnabled() && m_odak->isVisible() && (!simdiki || simdiki == m_pencere))
        m_odak->setFocus(Qt::OtherFocusReason);
    m_odak = nullptr;
}

} // namespace kvz
