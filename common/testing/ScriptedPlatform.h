// The desktop services answered by a script: every message box and file dialog the window shows
// is recorded, and answered from queues the test fills. A question the test did not expect fails
// the test instead of waiting for a person.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform.h"

namespace desktop::test {

class ScriptedPlatform : public Platform {
public:
    struct Message {
        std::string caption;
        std::string text;
        Buttons buttons;
        Icon icon;
    };
    struct FileQuestion {
        bool save;
        FileDialog dialog;
    };

    Answer ShowMessage(const std::string& caption, const std::string& text, Buttons buttons,
                       Icon icon) override;
    std::optional<std::string> AskOpenFile(const FileDialog& dialog) override;
    std::optional<std::string> AskSaveFile(const FileDialog& dialog) override;
    bool CapsLockOn() override { return capsLock; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::optional<std::string> ClipboardText() override { return clipboard; }
    void ShowWaitCursor(bool shown) override;

    // The texts of the messages shown so far.
    std::vector<std::string> MessageTexts() const;

    // Answers, taken in order.
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> files;  // none: the dialog is cancelled
    // What was asked.
    std::vector<Message> messages;
    std::vector<FileQuestion> fileQuestions;

    bool capsLock = false;
    std::optional<std::string> clipboard;  // none: no text on the clipboard
    int waitCursors = 0;                   // wait cursors shown and not yet taken back
    int waitCursorsShown = 0;              // in all

    // Called at each message, after it is recorded (a test may act while a message is up).
    std::function<void(const Message&)> onMessage;

private:
    std::optional<std::string> NextFile(bool save, const FileDialog& dialog);
};

}  // namespace desktop::test
