// The desktop services on the Windows API: message boxes and the common file dialogs owned by the
// program's window, Caps Lock from the keyboard state, the clipboard's Unicode text, and the wait
// cursor, which the windows put up in answer to WM_SETCURSOR while it is on.
#pragma once

#include "WinApi.h"

#include "Platform.h"

namespace desktop {

class WinPlatform : public Platform {
public:
    // The window the message boxes and dialogs belong to (the main window, or a window modal
    // over it for as long as it is up).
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
    bool OpenClipboardOfOwner();

    HWND owner_ = nullptr;
    int waitCount_ = 0;
};

}  // namespace desktop
