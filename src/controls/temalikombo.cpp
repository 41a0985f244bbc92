/*
 * Gives the plain QComboBox controls of a form a flat border and a redrawn drop button, and
 * reports their drop-down, close-up and selection changes to their parents as command events.
 * Loading the properties hooks the form, and its first activation finds the combo boxes, gives
 * them a shared proxy style and hooks them. The event filter turns Qt events into message numbers
 * and passes them through each window's hooks, newest first, around the window's own handling into
 * Subclass_WndProc. That handler tracks one hot combo, its mouse state and a hover poll, and
 * repaints it.
 */
#include "temalikombo.h"

#include "controls/deri.h"
#include "controls/ilerlemehesap.h"
#include "controls/ozelliktorbasi.h"
#include "session/gorunum.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCursor>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimerEvent>

#include <algorithm>

namespace kvz {

namespace {

constexpr int hoverAraligi = 1; // ms

// The bytes are PNG. A null picture gives an empty array, which equals the stored default, so
// saving leaves the name out.
QByteArray resimBaytlari(const QImage &resim)
{
    QByteArray b;
    if (resim.isNull())
        return b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return b;
}

// Reads either a picture kept as a picture or encoded bytes; empty or undecodable bytes give a
// null picture.
QImage baytlardanResim(const QVariant &v)
{
    if (v.typeId() == QMetaType::QImage)
        return v.value<QImage>();
    return QImage::fromData(v.toByteArray());
}

// Only integers from 0 to 0xFFFFFFFF are accepted: -1, or text that is not a number, gives the
// default colour.
quint32 renkOku(const QVariant &v, quint32 varsayilan)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok && n >= 0 && n <= 0xFFFFFFFFll ? quint32(n) : varsayilan;
}

} // namespace

QEvent::Type KomutOlayi::tur()
{
    // The type is registered once, on the first call, so every KomutOlayi in the process shares
    // one type number.
    static const auto t = QEvent::Type(QEvent::registerEventType());
    return t;
}

QRgb renkCoz(quint32 renk)
{
    const Renk c = TranslateColor(renk);
    return qRgb(kirmizi(c), yesil(c), mavi(c));
}

quint32 renkDegeri(QRgb rgb)
{
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Walks down any chain of proxy styles to the style that actually draws. A missing style, or the
// plain windows style (known by its name or its class), counts as no visual style.
bool gorselStilEtkin(const QStyle *stil)
{
    while (const auto *vekil = qobject_cast<const QProxyStyle *>(stil))
        stil = vekil->baseStyle();
    if (!stil)
        return false;
    return stil->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0
           && qstrcmp(stil->metaObject()->className(), "QWindowsStyle") != 0;
}

// One entry of the hook table. An entry without a window is free.
struct ThemedComboBox::Kanca {
    QWidget *window = nullptr;  // identity of the hooked window
    QPointer<QWidget> canli;    // the same, while it lives
    quint64 sira = 0;           // newer hooks have higher numbers
    // Message numbers this hook handles before and after the window's own handling.
    QList<quint32> afterList, beforeList;
};

// The proxy style of the hooked combo boxes: their own look is drawn by the base style
// into a picture first, so that the painting knows the box's background just inside its
// frame, and the edit field of an editable box is placed in the space the flat border frees.
class ThemedComboBox::Stil : public QProxyStyle {
public:
    explicit Stil(QStyle *temel) : QProxyStyle(temel) {}

    // The styled combo boxes and the background last found inside their frames.
    mutable QHash<const QWidget *, QRgb> arkaRenkler;

    // Width of the drop button as the old combo information gave it (right - left + 1).
    int dugmeGenisligi(const QStyleOptionComboBox *opt, const QWidget *w) const
    {
        return opt ? baseStyle()->subControlRect(CC_ComboBox, opt, SC_ComboBoxArrow, w).width() + 1 : 0;
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override
    {
        // Only combo boxes registered with this style (keys of arkaRenkler) take the picture path;
        // everything else draws as the base style does.
        if (cc != CC_ComboBox || !w || !arkaRenkler.contains(w)) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        // The picture is made at the target's pixel ratio and filled with the widget's background
        // colour first, so parts the style leaves transparent show that colour.
        const qreal oran = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        QImage resim((opt->rect.size() * oran), QImage::Format_ARGB32_Premultiplied);
        resim.setDevicePixelRatio(oran);
        resim.fill(w->palette().color(w->backgroundRole()));
        {
            QPainter rp(&resim);
            // The option's rect is in widget coordinates, and shifting by its top-left draws it at
            // the picture's origin.
            rp.translate(-opt->rect.topLeft());
            QProxyStyle::drawComplexControl(cc, opt, &rp, w);
        }
        // Samples 2 logical pixels in from the top-left corner, which at ratio 1.5 is device pixel
        // 3. A picture too small to reach that point uses its last pixel, and an empty one (ic -1)
        // keeps the colour found before.
        const int ic = qMin(qRound(2 * oran), qMin(resim.width(), resim.height()) - 1);
        if (ic >= 0)
            arkaRenkler[w] = resim.pixel(ic, ic);
        p->drawImage(opt->rect.topLeft(), resim);
        // The focus mark takes the place of the base style's frame mark: the edit field, one pixel
        // in, is filled with the selection colour, and drawControl then writes the label in the
        // selected text colour.
        if (odakIsareti(opt, w)) {
            const QRect alan = QProxyStyle::subControlRect(CC_ComboBox, opt, SC_ComboBoxEditField, w);
            p->fillRect(alan.adjusted(1, 1, -1, -1), opt->palette.brush(QPalette::Highlight));
        }
    }

    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (ce != CE_ComboBoxLabel || !odakIsareti(opt, w)) {
            QProxyStyle::drawControl(ce, opt, p, w);
            return;
        }
        // odakIsareti has already checked that the option is a combo option. The copy takes the
        // swapped text brushes and leaves the caller's option unchanged.
        QStyleOptionComboBox yazi = *qstyleoption_cast<const QStyleOptionComboBox *>(opt);
        yazi.palette.setBrush(QPalette::ButtonText, yazi.palette.brush(QPalette::HighlightedText));
        yazi.palette.setBrush(QPalette::Text, yazi.palette.brush(QPalette::HighlightedText));
        QProxyStyle::drawControl(ce, &yazi, p, w);
    }

    // The base style marks the focus of a box on its frame, which the painting draws over:
    // a hooked drop-down list shows it on its text instead, in the selection colours, as
    // the old boxes did. An editable box shows its caret.
    bool odakIsareti(const QStyleOption *opt, const QWidget *w) const
    {
        const auto *kutu = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
        return kutu && !kutu->editable && (opt->state & State_HasFocus) && (opt->state & State_Enabled) && w
               && arkaRenkler.contains(w);
    }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        const auto *kombo = qobject_cast<const QComboBox *>(w);
        // For an editable hooked combo, the edit field fills the space inside the flat border. A
        // 120 by 22 box with an 18-pixel button gives x 3, y 3, 99 wide and 17 high, and qMax
        // keeps tiny boxes at zero size.
        if (cc == CC_ComboBox && sc == SC_ComboBoxEditField && kombo && kombo->isEditable()
            && arkaRenkler.contains(w)) {
            const int bw = dugmeGenisligi(qstyleoption_cast<const QStyleOptionComboBox *>(opt), w);
            const QRect rc = opt->rect;
            return QRect(rc.left() + 3, rc.top() + 3, qMax(0, rc.width() - bw - 3), qMax(0, rc.height() - 5));
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
};

ThemedComboBox::ThemedComboBox(QWidget *ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("ThemedComboBox1"));
    setFixedSize(tw(252), tw(240));
    // The control itself stays hidden; it works on the window that holds it.
    setVisible(false);
    m_form = ust ? ust->window() : nullptr;
    // VisualStylesActive also sets m_stylesSupported, which the load below checks before hooking
    // the form, so it has to run first.
    m_stylesActive = VisualStylesActive();
    // Loading from an empty store sets every property to its default.
    ozellikleriYukle(OzellikTorbasi());
}

ThemedComboBox::~ThemedComboBox()
{
    // Unhooking first gives the combo boxes their own style back and removes the event filters
    // before the table goes.
    UnsubclassAll();
    m_kancalar.clear();
}

// ---- properties ----

template <class T>
void ThemedComboBox::ozellikYaz(T &alan, const T &deger, const char *ad)
{
    // The change is emitted on every set, also when the value stays the same.
    alan = deger;
    emit ozellikDegisti(QString::fromLatin1(ad));
}

void ThemedComboBox::setBorderColorStyle(int deger)
{
    // Values outside 0 to 1 are pulled in: 5 becomes 1 and -3 becomes 0.
    ozellikYaz(m_borderColorStyle, std::clamp(deger, 0, 1), "BorderColorStyle");
}

void ThemedComboBox::setButtonDisabled(const QImage &resim) { ozellikYaz(m_picButtonState[3], resim, "ButtonDisabled"); }
void ThemedComboBox::setButtonOver(const QImage &resim) { ozellikYaz(m_picButtonState[1], resim, "ButtonOver"); }
void ThemedComboBox::setButtonPressed(const QImage &resim) { ozellikYaz(m_picButtonState[2], resim, "ButtonPressed"); }

void ThemedComboBox::setButtonNormal(const QImage &resim)
{
    ozellikYaz(m_picButtonState[0], resim, "ButtonNormal");
    // Clearing the normal picture turns pictured buttons back off.
    pictureCheck();
}

void ThemedComboBox::setButtonThemeType(int deger)
{
    ozellikYaz(m_buttonThemeType, deger, "ButtonThemeType");
    pictureCheck();
}

void ThemedComboBox::setComboBoxBorderColor(quint32 renk) { ozellikYaz(m_comboBoxBorderColor, renk, "ComboBoxBorderColor"); }
void ThemedComboBox::setDriveListBoxBorderColor(quint32 renk)
{
    ozellikYaz(m_driveListBoxBorderColor, renk, "DriveListBoxBorderColor");
}
void ThemedComboBox::setImageComboBorderColor(quint32 renk)
{
    ozellikYaz(m_imageComboBorderColor, renk, "ImageComboBorderColor");
}

// Pictured buttons need at least the normal picture.
void ThemedComboBox::pictureCheck()
{
    // Type 1 draws the state pictures. Without a normal picture it falls back to 0, which also
    // emits ButtonThemeType.
    if (m_picButtonState[0].isNull() && m_buttonThemeType == 1)
        setButtonThemeType(0);
}

void ThemedComboBox::DrawLine(QPainter &hdc, int X1, int Y1, int X2, int Y2, quint32 Color)
{
    DrawPenLine(hdc, X1, Y1, X2, Y2, renkCoz(Color));
}

// Resets all three border colours to the one the current style draws.
void ThemedComboBox::ozellikleriBaslat()
{
    m_themeBorderColor = GetThemeBorderColor();
    m_comboBoxBorderColor = m_driveListBoxBorderColor = m_imageComboBorderColor = m_themeBorderColor;
}

void ThemedComboBox::ozellikleriYukle(const OzellikTorbasi &t)
{
    m_themeBorderColor = GetThemeBorderColor();
    // Any value that is not an int reads as 0. This value is not clamped as the setter clamps it,
    // but comboCiz treats every non-zero style alike.
    m_borderColorStyle = tamsayiOku(t.oku(QStringLiteral("BorderColorStyle"), 0)).value_or(0);
    m_picButtonState[3] = baytlardanResim(t.oku(QStringLiteral("ButtonDisabled"), QByteArray()));
    m_picButtonState[0] = baytlardanResim(t.oku(QStringLiteral("ButtonNormal"), QByteArray()));
    m_picButtonState[1] = baytlardanResim(t.oku(QStringLiteral("ButtonOver"), QByteArray()));
    m_picButtonState[2] = baytlardanResim(t.oku(QStringLiteral("ButtonPressed"), QByteArray()));
    m_buttonThemeType = tamsayiOku(t.oku(QStringLiteral("ButtonThemeType"), 0)).value_or(0);
    // A missing or unreadable colour takes the current style's border colour.
    const QVariant tema = qlonglong(m_themeBorderColor);
    m_comboBoxBorderColor = renkOku(t.oku(QStringLiteral("ComboBoxBorderColor"), tema), m_themeBorderColor);
    m_driveListBoxBorderColor = renkOku(t.oku(QStringLiteral("DriveListBoxBorderColor"), tema), m_themeBorderColor);
    m_imageComboBorderColor = renkOku(t.oku(QStringLiteral("ImageComboBorderColor"), tema), m_themeBorderColor);
    pictureCheck();
    // The form is hooked once, however often the properties are read.
    if (m_stylesSupported && m_form && kancaSayisi(m_form) == 0) {
        // After-hooks on activation and on theme change: activation hooks the combo boxes, and a
        // theme change tests the style again.
        SubclassWindow(m_form);
        AddSubclassMessage(m_form, WM_ACTIVATE, KancaSonra);
        AddSubclassMessage(m_form, WM_THEMECHANGED, KancaSonra);
    }
}

void ThemedComboBox::ozellikleriKaydet(OzellikTorbasi &t) const
{
    // Each name is written with its default, so a value equal to that default is removed from the
    // store.
    t.yaz(QStringLiteral("BorderColorStyle"), m_borderColorStyle, 0);
    t.yaz(QStringLiteral("ButtonDisabled"), resimBaytlari(m_picButtonState[3]), QByteArray());
    t.yaz(QStringLiteral("ButtonNormal"), resimBaytlari(m_picButtonState[0]), QByteArray());
    t.yaz(QStringLiteral("ButtonOver"), resimBaytlari(m_picButtonState[1]), QByteArray());
    t.yaz(QStringLiteral("ButtonPressed"), resimBaytlari(m_picButtonState[2]), QByteArray());
    t.yaz(QStringLiteral("ButtonThemeType"), m_buttonThemeType, 0);
    // A colour equal to the style's current one is not stored: a later load takes the
    // colour of the style it runs on.
    const qlonglong tema = GetThemeBorderColor();
    t.yaz(QStringLiteral("ComboBoxBorderColor"), qlonglong(m_comboBoxBorderColor), tema);
    t.yaz(QStringLiteral("DriveListBoxBorderColor"), qlonglong(m_driveListBoxBorderColor), tema);
    t.yaz(QStringLiteral("ImageComboBorderColor"), qlonglong(m_imageComboBorderColor), tema);
}

// ---- style detection and sampling ----

bool ThemedComboBox::VisualStylesActive()
{
    m_stylesSupported = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (!m_stylesSupported)
        return false;
    return gorselStilEtkin(QApplication::style());
}

// The style's edit-box border: a line-edit frame drawn over the control's background,
// read in the middle of its left edge (the styles round the corners).
quint32 ThemedComboBox::GetThemeBorderColor() const
{
    // Without a QApplication no frame is drawn, and the window colour comes back.
    QImage resim(16, 16, QImage::Format_RGB32);
    resim.fill(palette().color(QPalette::Window));
    if (m_stylesSupported) {
        QPainter p(&resim);
        QStyleOptionFrame o;
        o.initFrom(this);
        o.state = QStyle::State_Enabled | QStyle::State_Sunken;
        o.rect = resim.rect();
        o.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &o, &p, nullptr);
    }
    return renkDegeri(resim.pixel(0, resim.height() / 2));
}

// ---- hook table ----

int ThemedComboBox::FindSubclassSlot(QWidget *pencere, bool ekleniyor) const
{
    // Searches from the highest index down. When adding, it finds the last free entry; otherwise
    // it finds the window's last entry. A null window matches no entry.
    for (int i = int(m_kancalar.size()) - 1; i >= 0; --i) {
        const Kanca &k = *m_kancalar[size_t(i)];
        if (ekleniyor ? k.window == nullptr : (k.window == pencere && pencere))
            return i;
    }
    return -1;
}

int ThemedComboBox::kancaSayisi(QWidget *pencere) const
{
    // A window can have several entries, one for each SubclassWindow call.
    return int(std::count_if(m_kancalar.begin(), m_kancalar.end(),
                             [pencere](const auto &k) { return pencere && k->window == pencere; }));
}

// Both message lists come from the entry FindSubclassSlot finds; a window without hooks gives
// empty lists.
QList<quint32> ThemedComboBox::oncekiMesajlar(QWidget *pencere) const
{
    const int i = FindSubclassSlot(pencere, false);
    return i < 0 ? QList<quint32>() : m_kancalar[size_t(i)]->beforeList;
}

QList<quint32> ThemedComboBox::sonrakiMesajlar(QWidget *pencere) const
{
    const int i = FindSubclassSlot(pencere, false);
    return i < 0 ? QList<quint32>() : m_kancalar[size_t(i)]->afterList;
}

int ThemedComboBox::SubclassWindow(QWidget *pencere)
{
    if (!pencere)
        return -1;
    // A free entry is reused before the table grows. Entries are only reset, never erased, while
    // the control lives, so indices and Kanca pointers stay valid.
    int i = FindSubclassSlot(pencere, true);
    if (i < 0) {
        m_kancalar.push_back(std::make_unique<Kanca>());
        i = int(m_kancalar.size()) - 1;
    }
    Kanca &k = *m_kancalar[size_t(i)];
    // Whether the window had no entry yet decides if its filter and destroy handler are set up;
    // later hooks share them.
    const bool ilk = kancaSayisi(pencere) == 0;
    k.window = pencere;
    k.canli = pencere;
    // A fresh order number, also for a reused entry, makes it count as the newest hook.
    k.sira = ++m_kancaSirasi;
    k.afterList.clear();
    k.beforeList.clear();
    if (ilk) {
        pencere->installEventFilter(this);
        // A window that goes away takes its hooks with it; WM_DESTROY, where it is
        // registered, is passed on first.
        connect(pencere, &QObject::destroyed, this, [this, pencere] {
            QList<Kanca *> kendi;
            for (auto &e : m_kancalar)
                if (e->window == pencere)
                    kendi.append(e.get());
            // Newest hooks first, the same order eventFilter uses.
            std::sort(kendi.begin(), kendi.end(), [](Kanca *a, Kanca *b) { return a->sira > b->sira; });
            for (Kanca *e : kendi) {
                // An earlier WM_DESTROY step may already have reset an entry, and that entry is
                // skipped.
                if (e->window != pencere || !e->beforeList.contains(WM_DESTROY))
                    continue;
                bool islendi = false;
                qint32 sonuc = 0;
                QWidget *w = pencere;
                quint32 m = WM_DESTROY;
                qintptr wp = 0, lp = 0;
                Subclass_WndProc(true, islendi, sonuc, w, m, wp, lp);
            }
            // Then every entry the window still has is reset.
            while (FindSubclassSlot(pencere, false) >= 0)
                UnsubclassWindow(pencere);
        });
    }
    return i;
}

void ThemedComboBox::AddSubclassMessage(QWidget *pencere, quint32 mesaj, int yer)
{
    const int i = FindSubclassSlot(pencere, false);
    if (i < 0)
        return;
    Kanca &k = *m_kancalar[size_t(i)];
    // Qt passes moves without a button only to windows that ask for them.
    if (mesaj == WM_MOUSEMOVE)
        pencere->setMouseTracking(true);
    // yer is a set of bits, so one message can run both before and after.
    if (yer & KancaOnce)
        k.beforeList.append(mesaj);
    if (yer & KancaSonra)
        k.afterList.append(mesaj);
}

void ThemedComboBox::UnsubclassWindow(QWidget *pencere)
{
    const int i = FindSubclassSlot(pencere, false);
    if (i < 0)
        return;
    Kanca &k = *m_kancalar[size_t(i)];
    // The live pointer is taken before the entry is reset. It is null when the window is already
    // gone, and then only the table and the style's record are cleared.
    QWidget *canli = k.canli;
    k = Kanca();
    if (kancaSayisi(pencere) > 0)
        return;
    // The window's last hook: it stops passing its events here and gets its own look back.
    const bool stilli = m_stil && m_stil->arkaRenkler.remove(pencere);
    if (!canli)
        return;
    canli->removeEventFilter(this);
    // Drops every connection from the window to this control, including the destroy handler and
    // the CBN_SELCHANGE forwarding.
    disconnect(canli, nullptr, this, nullptr);
    if (stilli) {
        canli->setStyle(nullptr);
        if (auto *kombo = qobject_cast<QComboBox *>(canli)) {
            if (QWidget *kap = kombo->view()->parentWidget())
                kap->removeEventFilter(this);
        }
    }
}

void ThemedComboBox::UnsubclassAll()
{
    // Going down by index, the entry found for each window is the one being visited, so every
    // entry ends up reset.
    for (int i = int(m_kancalar.size()) - 1; i >= 0; --i)
        if (QWidget *w = m_kancalar[size_t(i)]->window)
            UnsubclassWindow(w);
}

// ---- passing events through the hooks ----

bool ThemedComboBox::mesajiGecir(const QList<int> &kancalar, int sira, QObject *nesne, QEvent *olay,
                                 quint32 mesaj, qintptr wParam, qintptr lParam)
{
    // Past the last hook, the window handles the event itself. Returning true from the filter
    // keeps Qt from delivering the event again.
    if (sira == kancalar.size()) {
        nesne->event(olay); // the window's own handling
        return true;
    }
    // With hooks B (newer) and A, a message runs B before, A before, the window's handling, A
    // after, then B after. If A's before step reports the message handled, the window's handling
    // and A's after step are skipped, but B still runs its after step.
    Kanca *k = m_kancalar[size_t(kancalar[sira])].get();
    QWidget *pencere = k->window;
    const bool once = k->beforeList.contains(mesaj), sonra = k->afterList.contains(mesaj);
    bool islendi = false;
    qint32 sonuc = 0;
    if (once) {
        QWidget *w = pencere;
        quint32 m = mesaj;
        qintptr wp = wParam, lp = lParam;
        Subclass_WndProc(true, islendi, sonuc, w, m, wp, lp);
        if (islendi)
            return true;
    }
    mesajiGecir(kancalar, sira + 1, nesne, olay, mesaj, wParam, lParam);
    if (sonra) {
        QWidget *w = pencere;
        quint32 m = mesaj;
        qintptr wp = wParam, lp = lParam;
        Subclass_WndProc(false, islendi, sonuc, w, m, wp, lp);
    }
    return true;
}

bool ThemedComboBox::eventFilter(QObject *nesne, QEvent *olay)
{
    // The popup list of a hooked combo: its showing and hiding are the combo's drop-down
    // and close-up, which the combo tells its parent.
    if (auto *kap = qobject_cast<QWidget *>(nesne); kap && kap->isWindow() && kap->property("kvzKombo").isValid()) {
        if (olay->type() == QEvent::Show || olay->type() == QEvent::Hide) {
            auto *kombo = kap->property("kvzKombo").value<QWidget *>();
            if (kombo && kombo->parentWidget()) {
                // Showing is the drop-down and hiding the close-up. The combo's parent receives it
                // as a command event, so the parent's hooks see WM_COMMAND.
                KomutOlayi k(olay->type() == QEvent::Show ? CBN_DROPDOWN : CBN_CLOSEUP, kombo);
                QCoreApplication::sendEvent(kombo->parentWidget(), &k);
            }
        }
        // The popup always goes on with its own handling.
        return false;
    }
    auto *w = qobject_cast<QWidget *>(nesne);
    if (!w)
        return false;
    quint32 mesaj = 0;
    qintptr wParam = 0, lParam = 0;
    switch (olay->type()) {
    // Activation carries wParam 1 and deactivation 0.
    case QEvent::WindowActivate: mesaj = WM_ACTIVATE; wParam = 1; break;
    case QEvent::WindowDeactivate: mesaj = WM_ACTIVATE; break;
    case QEvent::Paint: mesaj = WM_PAINT; break;
    case QEvent::MouseMove: mesaj = WM_MOUSEMOVE; break;
    case QEvent::MouseButtonPress:
        // Only the left button goes to the hooks; other buttons are delivered as usual.
        if (static_cast<QMouseEvent *>(olay)->button() != Qt::LeftButton)
            return false;
        mesaj = WM_LBUTTONDOWN;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(olay)->button() != Qt::LeftButton)
            return false;
        mesaj = WM_LBUTTONUP;
        break;
    case QEvent::Timer:
        // Only the hover timer's ticks are this control's WM_TIMER.
        if (static_cast<QTimerEvent *>(olay)->timerId() != m_hoverTimerId || w != m_zamanlayiciPenceresi)
            return false;
        mesaj = WM_TIMER;
        break;
    case QEvent::StyleChange:
    // A widget style change and a platform theme change become the same message.
    case QEvent::ThemeChange: mesaj = WM_THEMECHANGED; break;
    default:
        if (olay->type() != KomutOlayi::tur())
            return false;
        mesaj = WM_COMMAND;
        // The notification code goes in the upper 16 bits of wParam and the combo pointer in
        // lParam, where Subclass_WndProc reads them back: a close-up from the hot combo arrives as
        // CBN_CLOSEUP << 16 with lParam equal to m_hotWindow.
        wParam = qintptr(static_cast<KomutOlayi *>(olay)->kod) << 16;
        lParam = qintptr(static_cast<KomutOlayi *>(olay)->kombo);
        break;
    }
    // The window's hooks that registered the message, newest first.
    QList<int> kancalar;
    bool kayitli = false;
    for (int i = 0; i < int(m_kancalar.size()); ++i) {
        const Kanca &k = *m_kancalar[size_t(i)];
        if (k.window != w)
            continue;
        kancalar.append(i);
        kayitli = kayitli || k.beforeList.contains(mesaj) || k.afterList.contains(mesaj);
    }
    // A message that no hook of this window registered is left to Qt untouched.
    if (!kayitli)
        return false;
    std::sort(kancalar.begin(), kancalar.end(),
              [this](int a, int b) { return m_kancalar[size_t(a)]->sira > m_kancalar[size_t(b)]->sira; });
    return mesajiGecir(kancalar, 0, nesne, olay, mesaj, wParam, lParam);
}

// ---- the message handler ----

QWidget *ThemedComboBox::imlecAltinda() const
{
    // When imlectekiPencere is set, it takes the place of the widget lookup at the cursor.
    return imlectekiPencere ? imlectekiPencere() : QApplication::widgetAt(QCursor::pos());
}

bool ThemedComboBox::acik(QWidget *kombo) const
{
    const auto *k = qobject_cast<QComboBox *>(kombo);
    return k && k->view() && k->view()->isVisible();
}

void ThemedComboBox::zamanlayiciDurdur(QWidget *pencere)
{
    // Only the window that started the hover timer can stop it.
    if (m_hoverTimerId && pencere && pencere == m_zamanlayiciPenceresi) {
        pencere->killTimer(m_hoverTimerId);
        m_hoverTimerId = 0;
        m_zamanlayiciPenceresi = nullptr;
    }
}

void ThemedComboBox::Subclass_WndProc(bool, bool &, qint32 &, QWidget *&lhWnd, quint32 &uMsg, qintptr &wParam,
                                      qintptr &lParam)
{
    switch (uMsg) {
    case WM_DESTROY:
        // A window that goes away stops being the hot window or the timer window.
        if (lhWnd == m_hotWindow)
            m_hotWindow = nullptr;
        if (lhWnd == m_zamanlayiciPenceresi) {
            m_zamanlayiciPenceresi = nullptr;
            m_hoverTimerId = 0;
            m_hovering = false;
        }
        UnsubclassWindow(lhWnd);
        break;
    case WM_ACTIVATE:
        if (!m_activated && m_stylesActive)
            ActivateCombos();
        break;
    case WM_PAINT:
        PaintCombo(lhWnd);
        break;
    case WM_COMMAND:
        // Only the hot combo's notifications count; the combo pointer comes in lParam.
        if (m_hotWindow && lParam == qintptr(m_hotWindow)) {
            // Closing the list ends both the press and the hover, so the button is drawn at rest
            // until the mouse moves over it again.
            if ((wParam >> 16) == CBN_CLOSEUP) {
                m_buttonDown = false;
                zamanlayiciDurdur(m_hotWindow);
                m_mouseState = 0;
                m_hovering = false;
            }
            PaintCombo(m_hotWindow);
        }
        break;
    case WM_TIMER:
        // The 1 ms poll notices when the pointer leaves. While the pointer stays over an open list
        // and the button is not held, the state returns to hover.
        if (imlecAltinda() == lhWnd) {
            m_hovering = true;
            if (acik(lhWnd) && m_mouseState != 3)
                m_mouseState = 1;
        } else {
            m_hovering = false;
            m_mouseState = 0;
            zamanlayiciDurdur(lhWnd);
            PaintCombo(lhWnd);
        }
        break;
    case WM_MOUSEMOVE:
        // Entering makes this combo the hot one; only the first move starts the poll and repaints.
        if (imlecAltinda() == lhWnd) {
            m_hotWindow = lhWnd;
            if (!m_hovering) {
                m_hovering = true;
                m_mouseState = 1;
                m_hoverTimerId = lhWnd->startTimer(hoverAraligi);
                m_zamanlayiciPenceresi = lhWnd;
                PaintCombo(lhWnd);
            }
        } else {
            // A move this combo gets while the pointer is not over it sets the pressed state 3.
            m_mouseState = 3;
        }
        break;
    case WM_LBUTTONDOWN:
        // The press runs before the combo's own handling and the release after it, as
        // ActivateCombos registers them.
        if (lhWnd == m_hotWindow) {
            m_mouseState = 3;
            PaintCombo(lhWnd);
        }
        break;
    case WM_LBUTTONUP:
        if (lhWnd == m_hotWindow) {
            m_mouseState = 5;
            PaintCombo(lhWnd);
        }
        break;
    case WM_THEMECHANGED:
        m_stylesActive = VisualStylesActive();
        break;
    default:
        break;
    }
}

// ---- recognising and hooking the combo boxes ----

bool ThemedComboBox::IsThemableCombo(QWidget *&pencere, quint32 &renk) const
{
    // The class name must be exactly QComboBox, so subclasses are not themed. renk receives the
    // combo-box border colour.
    if (pencere && qstrcmp(pencere->metaObject()->className(), "QComboBox") == 0) {
        renk = m_comboBoxBorderColor;
        return true;
    }
    return false;
}

void ThemedComboBox::ActivateCombos()
{
    if (!m_form)
        return;
    if (!m_stil) {
        // The proxy wraps its own instance of the application's style, made from the style's name,
        // and QProxyStyle owns that instance.
        QStyle *temel = QStyleFactory::create(QApplication::style()->name());
        m_stil = std::make_unique<Stil>(temel);
    }
    const QList<QWidget *> denetimler = m_form->findChildren<QWidget *>();
    for (QWidget *denetim : denetimler) {
        // m_activated is set only once the form has a child widget, so a form with none is
        // searched again at its next activation.
        m_activated = true;
        if (denetim->window() != m_form)
            continue; // a window of its own (a pop-up), not a control of the form
        QWidget *h = denetim;
        quint32 renk = 0;
        if (!IsThemableCombo(h, renk))
            continue;
        SubclassWindow(h);
        // Press and destroy run before the combo's own handling and the rest after it. Painting
        // after lets the border go over the combo's own drawing.
        for (const auto &[mesaj, yer] : {std::pair{WM_COMMAND, KancaSonra}, {WM_DESTROY, KancaOnce},
                                         {WM_LBUTTONDOWN, KancaOnce}, {WM_LBUTTONUP, KancaSonra},
                                         {WM_MOUSEMOVE, KancaSonra}, {WM_TIMER, KancaSonra},
                                         {WM_PAINT, KancaSonra}})
            AddSubclassMessage(h, mesaj, yer);
        // The parent is hooked for WM_COMMAND, where the combo's notifications arrive, and each
        // themed combo adds another entry for it.
        if (QWidget *ust = h->parentWidget()) {
            SubclassWindow(ust);
            AddSubclassMessage(ust, WM_COMMAND, KancaSonra);
        }
        komboBildirimleriniBagla(static_cast<QComboBox *>(h));
        // Qt's combo boxes always show their drop button: there is no list window to fix.
    }
}

// The combo's notifications to its parent, and its proxy style.
void ThemedComboBox::komboBildirimleriniBagla(QComboBox *kombo)
{
    // The Base colour stands until the first drawing samples the real background inside the frame.
    m_stil->arkaRenkler.insert(kombo, kombo->palette().color(QPalette::Base).rgb());
    kombo->setStyle(m_stil.get());
    if (QLineEdit *kutu = kombo->lineEdit()) {
        // The edit field is placed once here, using an option built by hand.
        QStyleOptionComboBox o;
        o.initFrom(kombo);
        o.editable = true;
        kutu->setGeometry(m_stil->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, kombo));
    }
    if (QWidget *kap = kombo->view()->parentWidget()) {
        // The property tags the popup container, and eventFilter recognises it by that tag.
        kap->setProperty("kvzKombo", QVariant::fromValue<QWidget *>(kombo));
        kap->installEventFilter(this);
    }
    // Each index change becomes a CBN_SELCHANGE sent to the parent.
    connect(kombo, &QComboBox::currentIndexChanged, this, [this, kombo] {
        if (QWidget *ust = kombo->parentWidget()) {
            KomutOlayi k(CBN_SELCHANGE, kombo);
            QCoreApplication::sendEvent(ust, &k);
        }
    });
}

// ---- painting ----

int ThemedComboBox::dugmeDurumu(QWidget *pencere)
{
    // The states are 1 normal, 2 hot, 3 pressed and 4 disabled; each is one more than its index in
    // the button pictures.
    if (!pencere->isEnabled())
        return 4;
    int b = 1;
    // Only the hot combo shows the mouse; every other one is drawn at rest.
    const int durum = pencere == m_hotWindow ? m_mouseState : 0;
    const bool basili = pencere == m_hotWindow && m_buttonDown;
    switch (durum) {
    case 1: b = basili ? 3 : 2; break;
    case 3: b = 3; m_buttonDown = true; break;
    // After a release (state 5) the press ends. The button is hot if the pointer is still over the
    // combo, so releasing outside gives 1.
    case 5: m_buttonDown = false; b = imlecAltinda() == pencere ? 2 : 1; break;
    default: b = basili ? 3 : 1; break;
    }
    // An open list shows the button at rest unless this combo is being pressed.
    if (acik(pencere) && !(pencere == m_hotWindow && m_buttonDown))
        b = 1;
    return b;
}

int ThemedComboBox::cizilenDurum(QWidget *kombo) const
{
    // The state PaintCombo last drew, kept on the combo; 0 before any drawing.
    return kombo ? kombo->property("kvzDugmeDurumu").toInt() : 0;
}

// Outside a paint event the combo is asked to repaint; inside its own paint event (after
// its own painting) the flat border and the button are drawn over it.
void ThemedComboBox::PaintCombo(QWidget *pencere)
{
    auto *kombo = qobject_cast<QComboBox *>(pencere);
    if (!kombo || !m_stil || !m_stil->arkaRenkler.contains(kombo))
        return;
    const int b = dugmeDurumu(kombo);
    kombo->setProperty("kvzDugmeDurumu", b);
    // Painting on a widget only works inside its paint event. update() brings a paint event whose
    // WM_PAINT hook comes back here.
    if (!kombo->testAttribute(Qt::WA_WState_InPaintEvent)) {
        kombo->update();
        return;
    }
    QPainter p(kombo);
    comboCiz(kombo, p, b);
}

void ThemedComboBox::comboCiz(QComboBox *kombo, QPainter &p, int b)
{
    QStyleOptionComboBox o;
    o.initFrom(kombo);
    o.editable = kombo->isEditable();
    const int w = m_stil->dugmeGenisligi(&o, kombo);
    const int sag = kombo->width(), alt = kombo->height();
    // The background sampled by the proxy style, turned into the stored colour form.
    const quint32 back = renkDegeri(m_stil->arkaRenkler.value(kombo));
    quint32 border = m_themeBorderColor;
    // Style 0 uses the style's own border colour; any other value uses the colour set for combo
    // boxes.
    if (m_borderColorStyle != 0) {
        QWidget *h = kombo;
        if (!IsThemableCombo(h, border))
            border = m_themeBorderColor;
    }
    // With width 100 and an 18-wide button, the columns at x 82 and 81 are painted over in the
    // background colour.
    for (int e = 0; e <= 1; ++e)
        DrawLine(p, sag - w - e, 2, sag - w - e, alt - 2, back);
    // The two frames: back just inside, border on the edge.
    auto cerceve = [&p](int x, int y, int g, int y2, quint32 renk) {
        p.setPen(QColor(renkCoz(renk)));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline covers the rect plus one pixel, so shrinking by one keeps it inside:
        // width 100 gives x 0 to 99.
        p.drawRect(QRect(x, y, g, y2).adjusted(0, 0, -1, -1));
    };
    cerceve(1, 1, sag - 1, alt - 1, back);
    cerceve(0, 0, sag, alt, border);

    // With width 100, height 22 and w 18, the button spans x 82 to 98 and y 1 to 20.
    const QRect dugme(QPoint(sag - w, 1), QPoint(sag - 2, alt - 2));
    if (m_buttonThemeType == 1) {
        // Picture index b - 1 means normal, over, pressed or disabled. A missing picture leaves
        // the combo's own button.
        const QImage &resim = m_picButtonState[b - 1];
        if (!resim.isNull())
            p.drawImage(dugme, resim);
        return;
    }
    QStyle *temel = m_stil->baseStyle();
    if (!gorselStilEtkin(temel))
        return; // no style to draw the button with: the box's own one stays
    p.save();
    p.setClipRect(dugme);
    QStyleOptionButton d;
    d.initFrom(kombo);
    d.rect = dugme;
    // The state starts from the combo's own and is rebuilt from b alone.
    d.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    d.state |= QStyle::State_Raised;
    if (b == 4)
        d.state &= ~QStyle::State_Enabled;
    else if (b == 2)
        d.state |= QStyle::State_MouseOver;
    else if (b == 3)
        d.state = (d.state & ~QStyle::State_Raised) | QStyle::State_Sunken | QStyle::State_MouseOver;
    temel->drawPrimitive(QStyle::PE_PanelButtonCommand, &d, &p, nullptr);
    QStyleOption ok = d;
    // The arrow sits a quarter of the button's smaller side in, at least 1 pixel: 17 by 20 gives
    // 4. When pressed it shifts one pixel right and down.
    const int kenar = qMax(1, qMin(dugme.width(), dugme.height()) / 4);
    ok.rect = dugme.adjusted(kenar, kenar, -kenar, -kenar);
    if (b == 3)
        ok.rect.translate(1, 1);
    temel->drawPrimitive(QStyle::PE_IndicatorArrowDown, &ok, &p, nullptr);
    p.restore();
}

} // namespace kvz
