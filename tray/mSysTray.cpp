#include "mSysTray.h"

#include "cSysTray.h"

namespace quorvix::mSysTray {

win::LONG_PTR PrevWndProc = 0;

win::LRESULT TrayWndProc(win::HWND hWnd, quint32 Msg, win::WPARAM wParam, win::LPARAM lParam)
{
    if (Msg == cSysTray::kCallbackMessage) {
        // The user-data slot holds a plain address: the window does not own
        // the control.
        auto *control = reinterpret_cast<cSysTray *>(win::GetWindowLongA(hWnd, win::GWL_USERDATA));
        qint32 MouseEvent = qint32(lParam);
        qint32 Id = qint32(wParam);
        control->SendEvent(MouseEvent, Id);
    }
    return win::CallWindowProcA(PrevWndProc, hWnd, Msg, wParam, lParam);
}

} // namespace quorvix::mSysTray
