/*
 * Shows a note as a tracking tooltip placed at an absolute screen point. A single tooltip window,
 * made at the first Show, holds at most one tool at a time; that tool is registered for the given
 * window, with text_ as its text. Hide deactivates and removes the tool. Notice is fed the
 * window's messages and hides the note at a key, a click, the wheel or a real mouse move.
 */
#include "WinNote.h"

#include "WinApi.h"

namespace desktop {

WinNote::~WinNote() {
    if (tip_) DestroyWindow(tip_);
}

void WinNote::Show(HWND window, const std::wstring& text, POINT screenPoint) {
    Hide();
    if (!tip_) {
        tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | (balloon_ ? TTS_BALLOON : 0),
                               0, 0, 0, 0,
                               window, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!tip_) return;
        // A maximum width makes longer texts wrap onto lines of at most 400 pixels.
        SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    window_ = window;
    text_ = text;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The mouse passes through the note to the window below it.
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND | TTF_TRANSPARENT;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text_.data();
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(screenPoint.x, screenPoint.y));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    POINT mouse;
    // The cursor position is packed as an LPARAM for Notice to compare against; it is -1 when it
    // cannot be read, so the first mouse move then hides the note.
    mouseAt_ = GetCursorPos(&mouse) ? MAKELPARAM(mouse.x, mouse.y) : -1;
    shown_ = true;
}

void WinNote::Hide() {
    if (!shown_) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = window_;
    // The tool is named by the same window and id as in Show, or it would not be found.
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    shown_ = false;
}

void WinNote::Notice(UINT message, LPARAM) {
    if (!shown_) return;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_MOUSEWHEEL:
            Hide();
            break;
        case WM_MOUSEMOVE: {
            // A window hears of the mouse now and then without a move: only a real move counts.
            POINT mouse;
            if (GetCursorPos(&mouse) && MAKELPARAM(mouse.x, mouse.y) != mouseAt_) Hide();
            break;
        }
        default:
            break;
    }
}

}  // namespace desktop
