#pragma once

#include "UserControl.h"

// The tray control's window procedure: it catches the shell's callback
// message and hands every message on to the procedure it replaced.
namespace quorvix::mSysTray {

// The procedure installed before the hook. One for the whole program, so
// only one tray control may be in the tray at a time.
extern win::LONG_PTR PrevWndProc;

win::LRESULT TrayWndProc(win::HWND hWnd, quint32 Msg, win::WPARAM wParam, win::LPARAM lParam);

} // namespace quorvix::mSysTray
