#pragma once

#include "Picture.h"
#include "UserControl.h"

#include <array>

namespace quorvix {

// The notification-area icon control: puts one icon into the tray and turns
// the shell's mouse notifications for it into events and into two actions, a
// left press showing the big-man stamp and a right release popping up the
// console's special-stamp menu.
class cSysTray : public UserControl {
    Q_OBJECT
public:
    // The shell's callback message for our icon.
    static constexpr quint32 kCallbackMessage = win::WM_USER + 101; // 1125
    // Design size, kept by the resize handler.
    static constexpr int kSizeTwips = 510;
    static const QString kDefaultTip;

    explicit cSysTray(QWidget *parent = nullptr);

    void setTrayIcon(const Picture &Icon);
    Picture TrayIcon() const { return mTrayIcon; }
    void setTrayTip(const QString &Tip);
    QString TrayTip() const { return mTrayTip; }
    void setInTray(bool Show);
    bool InTray() const { return mInTray; }
    // One notification turned into an event and an action; only the window
    // procedure calls it.
    void SendEvent(qint32 &MouseEvent, qint32 &Id);

    // The control's own picture, its face.
    const Picture &picture() const { return m_picture; }
    bool added() const { return mAdded; }

    // The tip as the record's fixed field: tip, NUL, then blanks to 64
    // characters; a tip of 64 or more keeps its first 64 and no NUL.
    static std::array<char16_t, 64> tipField(const QString &tip);

signals:
    void MouseMove(qint32 Id);
    void MouseDown(qint32 Id, qint16 Button);
    void MouseUp(qint32 Id, qint16 Button);
    void MouseDblClick(qint32 Id, qint16 Button);

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const PropertyBag &PropBag) override;
    void UserControl_WriteProperties(PropertyBag &PropBag) override;
    void UserControl_Resize() override;
    void UserControl_Paint(QPainter &hDC) override;
    void UserControl_Terminate() override;

private:
    void TrayAdd(win::HWND hWnd, quint32 Id, const QString &Tip, const Picture &Icon);
    void TrayDelete(win::HWND hWnd, quint32 Id);

    bool mInTray = false;
    quint32 mIconId = 0;
    QString mTrayTip;
    win::HWND mhWnd = 0;
    Picture mTrayIcon;
    bool mAdded = false;
    Picture m_picture;
};

} // namespace quorvix
