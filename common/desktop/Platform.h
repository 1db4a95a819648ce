// The desktop services the programs' windows use: modal message boxes, the open and save file
// dialogs, the keyboard's Caps Lock state, the clipboard, the wait cursor and the settings file.
// The windows' logic asks for them only through this interface, so that tests answer every
// question without a person and each toolkit provides them its own way. Texts are UTF-8; paths
// are host paths as the shared file layer takes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

class Platform {
public:
    enum class Buttons { OK, YES_NO, YES_NO_CANCEL };
    enum class Icon { EXCLAMATION, STOP };
    enum class Answer { OK, YES, NO, CANCEL };

    // An open or save file dialog as the window asks for it.
    struct FileDialog {
        std::string filter;            // "Name (*.ext)|*.ext||": pairs of text and pattern
        std::string defaultExtension;  // added to a typed name without extension
        std::string initialName;       // a path, or a folder and a pattern such as "*.csv"
    };

    virtual ~Platform() = default;

    // A modal message box over the program's window, with `caption` as its title.
    virtual Answer ShowMessage(const std::string& caption, const std::string& text,
                               Buttons buttons, Icon icon) = 0;
    // The chosen file's full path, or none when cancelled.
    virtual std::optional<std::string> AskOpenFile(const FileDialog& dialog) = 0;
    // As AskOpenFile; asks before an existing file is overwritten.
    virtual std::optional<std::string> AskSaveFile(const FileDialog& dialog) = 0;
    // Whether Caps Lock is on now.
    virtual bool CapsLockOn() = 0;
    // The clipboard's text; none when it holds no text.
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::optional<std::string> ClipboardText() = 0;
    // The wait cursor over the program's windows, on or off.
    virtual void ShowWaitCursor(bool shown) = 0;

    // The settings file; these read and write the real file in both the program and its tests.
    virtual std::string ReadProfileString(const std::string& path, std::string_view section,
                                          std::string_view key, std::string_view fallback,
                                          std::size_t maxChars);
    virtual int ReadProfileInt(const std::string& path, std::string_view section,
                               std::string_view key, int fallback);
    virtual bool WriteProfileString(const std::string& path, std::string_view section,
                                    std::string_view key, std::string_view value);
};

// The wait cursor for the length of a command, taken back by Release or at the end of the scope.
class WaitCursor {
public:
    explicit WaitCursor(Platform& platform) : platform_(platform) { platform_.ShowWaitCursor(true); }
    ~WaitCursor() { Release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void Release() {
        if (shown_) platform_.ShowWaitCursor(false);
        shown_ = false;
    }

private:
    Platform& platform_;
    bool shown_ = true;
};

}  // namespace desktop
