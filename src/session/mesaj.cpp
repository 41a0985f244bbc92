/*
 * Builds the message window once, with every icon and button it can show, all hidden. For each
 * message, hazirla picks which caption, icon and buttons appear and which button has focus. Button
 * clicks go through dugmeyeBasildi, which records the result and sets m_basildi before accepting.
 * done reads that flag, so every way of closing the dialog leaves m_sonuc set. hazirla clears both
 * values, so one instance can be reused for many messages.
 */
#include "mesaj.h"

#include "gorunum.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace kvz {

namespace {
// The label is a 384-twip square, which tw turns into (768 + 15) / 30 = 26 pixels. The icon is
// drawn at the label's size and stays hidden until hazirla shows it.
QLabel *simgeEtiketi(QWidget *ust, const char *kaynak, int x, int y)
{
    auto *l = new QLabel(ust);
    yerlestir(l, x, y, 384, 384);
    l->setPixmap(QIcon(QString::fromLatin1(kaynak)).pixmap(l->size()));
    l->hide();
    return l;
}

QPushButton *dugme(QWidget *ust, const QString &metin, int x)
{
    auto *b = new QPushButton(metin, ust);
    yerlestir(b, x, 1350, 1140, 375);
    // No button becomes the dialog's default when it gets focus; enterDugmeyeBasar makes Enter
    // press the focused button instead.
    b->setAutoDefault(false);
    b->hide();
    return b;
}
} // namespace

MesajPenceresi::MesajPenceresi(QWidget *ust)
    : QDialog(ust, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("mesaj"));
    sabitBoyut(this, 5772, 1776);
    setFont(yaziTipi(QStringLiteral("Arial"), 8.4));
    setWindowTitle(QString());
    setModal(true);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    yerlestir(m_label1, 810, 135, 4515, 1095);
    m_label1->setFont(yaziTipi(QStringLiteral("Arial"), 8.4, true));
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a message is never read as rich-text markup.
    m_label1->setTextFormat(Qt::PlainText);

    m_i3 = simgeEtiketi(this, ":/kvz/onay.svg", 132, 96);
    m_i2 = simgeEtiketi(this, ":/kvz/uyari.svg", 132, 96);
    m_i1 = simgeEtiketi(this, ":/kvz/hata.svg", 132, 132);

    // TAMAM sits between the EVET and HAYIR positions, and it gives the same result as EVET: 1.
    m_tamam = dugme(this, QStringLiteral("TAMAM"), 2340);
    m_evet = dugme(this, QStringLiteral("EVET"), 1665);
    m_hayir = dugme(this, QStringLiteral("HAYIR"), 3015);
    connect(m_tamam, &QPushButton::clicked, this, [this] { dugmeyeBasildi(1); });
    connect(m_evet, &QPushButton::clicked, this, [this] { dugmeyeBasildi(1); });
    connect(m_hayir, &QPushButton::clicked, this, [this] { dugmeyeBasildi(0); });
    enterDugmeyeBasar(this);
}

QString MesajPenceresi::baslikMetni(int baslikturu)
{
    switch (baslikturu) {
    case 1: return QStringLiteral("TAMAM");
    case 2: return QStringLiteral("DİKKAT");
    case 3: return QStringLiteral("UYARI");
    case 4: return QStringLiteral("ONAY");
    default: return QString();
    }
}

void MesajPenceresi::hazirla(const QString &metin, int baslikturu, int simgeturu, int dugmeturu, Odak odak)
{
    m_basildi = false;
    m_sonuc = 0;
    m_label1->setText(metin);
    setWindowTitle(baslikMetni(baslikturu));
    for (QWidget *w : {static_cast<QWidget *>(m_i1), static_cast<QWidget *>(m_i2), static_cast<QWidget *>(m_i3),
                       static_cast<QWidget *>(m_tamam), static_cast<QWidget *>(m_evet),
                       static_cast<QWidget *>(m_hayir)})
        w->hide();
    if (QLabel *s = simge(simgeturu))
        s->show();
    // Any other kind shows no button, which leaves only Esc or the close box, and both give result
    // 2.
    if (dugmeturu == 1) {
        m_tamam->show();
        m_tamam->setFocus();
    } else if (dugmeturu == 2) {
        m_evet->show();
        m_hayir->show();
        (odak == Odak::Hayir ? m_hayir : m_evet)->setFocus();
    }
}

QLabel *MesajPenceresi::simge(int simgeturu) const
{
    switch (simgeturu) {
    // Kind 1 maps to m_i3 (onay.svg), 2 to m_i2 (uyari.svg) and 3 to m_i1 (hata.svg).
    case 1: return m_i3;
    case 2: return m_i2;
    case 3: return m_i1;
    default: return nullptr;
    }
}

void MesajPenceresi::dugmeyeBasildi(int sonuc)
{
    m_sonuc = sonuc;
    // The flag is set before accept, because accept reaches done, which would otherwise overwrite
    // the result with 2.
    m_basildi = true;
    accept();
}

void MesajPenceresi::done(int r)
{
    // Esc and the close box end here without a button press.
    if (!m_basildi)
        m_sonuc = 2;
    QDialog::done(r);
}

} // namespace kvz
