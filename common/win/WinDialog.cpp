/*
 * Ties a C++ object to each dialog and to each hooked control. The object's address arrives as the
 * creation parameter, or as the subclass reference data for a control, and each static Procedure
 * finds the object again and hands every message to its virtual OnMessage. Both unlink at
 * WM_NCDESTROY, the window's last message. WinOkCancelDialog maps OK and Cancel onto two handlers,
 * and WindowIcons owns the icons it sets on a window.
 */
#include "WinDialog.h"

#include "WinApi.h"

namespace desktop {

INT_PTR WinDialog::RunModal(int templateId, HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                           Procedure, reinterpret_cast<LPARAM>(this));
}

bool WinDialog::CreateModeless(int templateId, HWND owner) {
    return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                              Procedure, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void WinDialog::Destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
}

INT_PTR WinDialog::Answer(LRESULT result) {
    // The value goes in DWLP_MSGRESULT, and returning TRUE tells the dialog manager to answer with
    // it.
    SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK WinDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<WinDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        // The lParam of WM_INITDIALOG is the object that RunModal or CreateModeless passed in;
        // hwnd_ is set before OnMessage so that its handler can already reach the controls through
        // Item.
        self = reinterpret_cast<WinDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->hwnd_ = window;
    }
    if (!self) return FALSE;  // the messages before WM_INITDIALOG (WM_SETFONT)
    const INT_PTR result = self->OnMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // After WM_NCDESTROY the window no longer leads to the object, and a null hwnd_ makes a
        // later Destroy do nothing.
        SetWindowLongPtrW(window, DWLP_USER, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

WinSubclass::~WinSubclass() {
    Detach();
}

bool WinSubclass::Attach(HWND control) {
    // Detaching first keeps one object on at most one control.
    Detach();
    // Procedure together with id 1 names this hook, and RemoveWindowSubclass must be given the
    // same pair.
    if (!control || !SetWindowSubclass(control, Procedure, 1, reinterpret_cast<DWORD_PTR>(this))) {
        return false;
    }
    control_ = control;
    return true;
}

void WinSubclass::Detach() {
    if (control_) RemoveWindowSubclass(control_, Procedure, 1);
    control_ = nullptr;
}

LRESULT WinSubclass::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(control_, message, wParam, lParam);
}

LRESULT CALLBACK WinSubclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
    auto* hook = reinterpret_cast<WinSubclass*>(self);
    if (message == WM_NCDESTROY) {
        // OnMessage sees WM_NCDESTROY first; then the hook comes off the dying window, and
        // control_ is cleared so that the destructor's Detach leaves the window alone.
        const LRESULT result = hook->OnMessage(message, wParam, lParam);
        RemoveWindowSubclass(window, Procedure, 1);
        hook->control_ = nullptr;
        return result;
    }
    return hook->OnMessage(message, wParam, lParam);
}

INT_PTR WinOkCancelDialog::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    OnOk();
                    return TRUE;
                case IDCANCEL:
                    // Escape and the close box also arrive as IDCANCEL.
                    EndModal(IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

WindowIcons::~WindowIcons() {
    if (big_) DestroyIcon(big_);
    if (small_) DestroyIcon(small_);
}

void WindowIcons::Set(HWND window, int resourceId) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [instance, resourceId](int sizeMetric) {
        const int size = GetSystemMetrics(sizeMetric);
        return static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON, size, size, 0));
    };
    big_ = load(SM_CXICON);
    small_ = load(SM_CXSMICON);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_));
}

}  // namespace desktop
