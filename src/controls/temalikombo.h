#pragma once
// ThemedComboBox: a control without a look of its own. Placed on a window, it restyles
// the combo boxes of that window once the window is first activated: a flat one-pixel
// border in the style's edit-box border colour, the inner frame and the old button edge
// erased in the box's own background, and the drop button drawn by the visual style
// (normal, hot, pressed, disabled) or from four pictures.
//
// It follows the windows it attaches to through a hook table: every hooked window has an
// event filter of this control, and the events it sees are passed to Subclass_WndProc
// under the old window-message numbers, before or after the window's own handling as
// each window's message lists say. The hooked combo boxes get a proxy style that places
// the edit field and tells the painting the box's own background.
//
//     auto *tema = new kvz::ThemedComboBox(dialog); // restyles the dialog's combo boxes

#include <QEvent>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRgb>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QPainter;
class QStyle;

namespace kvz {

class OzellikTorbasi;

// The window messages the hooks pass on, by their old numbers.
enum PencereMesaji : quint32 {
    WM_DESTROY = 2,
    WM_ACTIVATE = 6,
    WM_PAINT = 15,
    WM_COMMAND = 273,
    WM_TIMER = 275,
    WM_MOUSEMOVE = 512,
    WM_LBUTTONDOWN = 513,
    WM_LBUTTONUP = 514,
    WM_THEMECHANGED = 794,
};
// Notification codes of a combo box to its parent (high word of WM_COMMAND's wParam).
enum KomboBildirimi : int { CBN_SELCHANGE = 1, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8 };
// Where a message is registered: after the window's own handling, before it, or both.
enum KancaYeri : int { KancaSonra = 1, KancaOnce = 2, KancaIkisi = 3 };

// The old WM_COMMAND a combo box sends its parent: a notification code and the combo.
// The control sends it on a hooked combo's drop-down, close-up and selection change.
class KomutOlayi : public QEvent {
public:
    KomutOlayi(int kod, QWidget *kombo) : QEvent(tur()), kod(kod), kombo(kombo) {}
    static QEvent::Type tur();
    const int kod;
    QWidget *const kombo;
};

// Colours are 32-bit values with red in the low byte; a value with its top bit set
// names a system colour, taken from the application palette.
QRgb renkCoz(quint32 renk);
quint32 renkDegeri(QRgb rgb);

// The rule for "visual styles active": the style in use (under any proxy styles) draws
// a themed look, i.e. it is not Qt's classic "Windows" style with its sunken 3D frames.
bool gorselStilEtkin(const QStyle *stil);

class ThemedComboBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int BorderColorStyle READ BorderColorStyle WRITE setBorderColorStyle)
    Q_PROPERTY(int ButtonThemeType READ ButtonThemeType WRITE setButtonThemeType)
    Q_PROPERTY(quint32 ComboBoxBorderColor READ ComboBoxBorderColor WRITE setComboBoxBorderColor)
    Q_PROPERTY(quint32 DriveListBoxBorderColor READ DriveListBoxBorderColor WRITE setDriveListBoxBorderColor)
    Q_PROPERTY(quint32 ImageComboBorderColor READ ImageComboBorderColor WRITE setImageComboBorderColor)

public:
    // Attaches to the window of `ust` (its form). A new control reads its defaults as a
    // loaded one with no stored properties does.
    explicit ThemedComboBox(QWidget *ust);
    ~ThemedComboBox() override;

    // The message handler every hook calls. It never sets bHandled, never changes
    // lReturn or the message values. For WM_COMMAND, lParam holds the combo's address.
    void Subclass_WndProc(bool bBefore, bool &bHandled, qint32 &lReturn, QWidget *&lhWnd, quint32 &uMsg,
                          qintptr &wParam, qintptr &lParam);

    int BorderColorStyle() const { return m_borderColorStyle; }
    void setBorderColorStyle(int deger);
    QImage ButtonDisabled() const { return m_picButtonState[3]; }
    void setButtonDisabled(const QImage &resim);
    QImage ButtonNormal() const { return m_picButtonState[0]; }
    void setButtonNormal(const QImage &resim);
    QImage ButtonOver() const { return m_picButtonState[1]; }
    void setButtonOver(const QImage &resim);
    QImage ButtonPressed() const { return m_picButtonState[2]; }
    void setButtonPressed(const QImage &resim);
    int ButtonThemeType() const { return m_buttonThemeType; }
    void setButtonThemeType(int deger);
    quint32 ComboBoxBorderColor() const { return m_comboBoxBorderColor; }
    void setComboBoxBorderColor(quint32 renk);
    quint32 DriveListBoxBorderColor() const { return m_driveListBoxBorderColor; }
    void setDriveListBoxBorderColor(quint32 renk);
    quint32 ImageComboBorderColor() const { return m_imageComboBorderColor; }
    void setImageComboBorderColor(quint32 renk);
    bool Activated() const { return m_activated; }
    // One line of the colour from (X1, Y1) towards (X2, Y2), the end point left out.
    void DrawLine(QPainter &hdc, int X1, int Y1, int X2, int Y2, quint32 Color);

    // Persistence through the placing window's property store.
    void ozellikleriBaslat();                         // a new instance
    void ozellikleriYukle(const OzellikTorbasi &t);   // every load of a window with it
    void ozellikleriKaydet(OzellikTorbasi &t) const;

    // The hook table.
    int SubclassWindow(QWidget *pencere);
    void AddSubclassMessage(QWidget *pencere, quint32 mesaj, int yer);
    void UnsubclassWindow(QWidget *pencere);
    void UnsubclassAll();
    int FindSubclassSlot(QWidget *pencere, bool ekleniyor) const;
    // The messages of the newest hook of a window, before and after (empty without one).
    QList<quint32> oncekiMesajlar(QWidget *pencere) const;
    QList<quint32> sonrakiMesajlar(QWidget *pencere) const;
    // How many hooks a window has.
    int kancaSayisi(QWidget *pencere) const;

    // State, read by the tests and the painting.
    QWidget *HotWindow() const { return m_hotWindow; }
    int MouseState() const { return m_mouseState; }
    bool ButtonDown() const { return m_buttonDown; }
    bool Hovering() const { return m_hovering; }
    int HoverTimerId() const { return m_hoverTimerId; }
    bool StylesSupported() const { return m_stylesSupported; }
    bool StylesActive() const { return m_stylesActive; }
    quint32 ThemeBorderColor() const { return m_themeBorderColor; }
    // The button state last painted on a combo: 1 normal, 2 hot, 3 pressed, 4 disabled
    // (0 before its first painting).
    int cizilenDurum(QWidget *kombo) const;
    // Which window stands under the pointer; tests may answer it themselves.
    std::function<QWidget *()> imlectekiPencere;

signals:
    // A persisted property changed (its key).
    void ozellikDegisti(const QString &ad);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    struct Kanca;
    class Stil;

    bool VisualStylesActive();
    quint32 GetThemeBorderColor() const;
    bool IsThemableCombo(QWidget *&pencere, quint32 &renk) const;
    void ActivateCombos();
    void PaintCombo(QWidget *pencere);
    int dugmeDurumu(QWidget *pencere);
    void comboCiz(QComboBox *kombo, QPainter &p, int b);
    void pictureCheck();
    // Stores a property and tells that it changed.
    template <class T>
    void ozellikYaz(T &alan, const T &deger, const char *ad);
    void zamanlayiciDurdur(QWidget *pencere);
    QWidget *imlecAltinda() const;
    bool acik(QWidget *kombo) const;
    bool mesajiGecir(const QList<int> &kancalar, int sira, QObject *nesne, QEvent *olay, quint32 mesaj,
                     qintptr wParam, qintptr lParam);
    void komboBildirimleriniBagla(QComboBox *kombo);

    QWidget *m_form = nullptr;
    std::vector<std::unique_ptr<Kanca>> m_kancalar; // the hook table; free entries have no window
    quint64 m_kancaSirasi = 0;
    std::unique_ptr<Stil> m_stil;

    QWidget *m_hotWindow = nullptr;
    int m_mouseState = 0;
    bool m_buttonDown = false;
    bool m_hovering = false;
    int m_hoverTimerId = 0;
    QWidget *m_zamanlayiciPenceresi = nullptr;
    bool m_stylesSupported = false;
    bool m_stylesActive = false;
    bool m_activated = false;

    int m_borderColorStyle = 0;
    int m_buttonThemeType = 0;
    quint32 m_comboBoxBorderColor = 0;
    quint32 m_driveListBoxBorderColor = 0;
    quint32 m_imageComboBorderColor = 0;
    quint32 m_themeBorderColor = 0;
    QImage m_picButtonState[4]; // normal, over, pressed, disabled
};

} // namespace kvz
