// The desktop services on the Windows API: message boxes and the common file dialogs owned by the
// program's window, Caps Lock from the keyboard state, the clipboard's Unicode text, and the wait
// cursor, which the windows put up in answer to WM_SETCURSOR while it is on.
#pragma once

#include "WinApi.h"

#include "Platform.h"

namespace desktop {

class WinPlatform : public Platform {
public:
    // The program's main window: the message boxes and dialogs belong to it, or to the window of
    // the program that is active over it (a dialog, the batch's progress window).
    void SetOwner(HWND owner) { owner_ = owner; }
    HWND Owner() const { return owner_; }

    Answer ShowMessage(const std::string& caption, const std::string& text, Buttons buttons,
                       Icon icon) override;
    std::optional<std::string> AskOpenFile(const FileDialog& dialog) override;
    std::optional<std::string> AskSaveFile(const FileDialog& dialog) override;
    bool CapsLockOn() override;
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> ClipboardText() override;
    void ShowWaitCursor(bool shown) override;

    // Whether the windows are to show the wait cursor now.
    bool WaitCursorShown() const { return waitCount_ > 0; }
    // The answer of a window's WM_SETCURSOR: true when it has put up the wait cursor.
    bool SetCursorForWindow() const;

private:
    std::optional<std::string> RunFileDialog(const FileDialog& dialog, bool save);
    HWND DialogOwner() const;
    bool OpenClipboardOfOwner();

    HWND owner_ = nullptr;
    int waitCount_ = 0;
};

}  // namespace desktop
