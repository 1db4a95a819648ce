// The desktop services on Qt: Qt's message boxes and file dialogs over the program's window, the
// clipboard, the wait cursor, and the keyboard's Caps Lock state.
#pragma once

#include <QPointer>
#include <QWidget>

#include "Platform.h"

class QKeyEvent;

namespace desktop {

class QtPlatform : public Platform {
public:
    // The window the message boxes and dialogs belong to.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    QWidget* Owner() const { return owner_; }

    Answer ShowMessage(const std::string& caption, const std::string& text, Buttons buttons,
                       Icon icon) override;
    std::optional<std::string> AskOpenFile(const FileDialog& dialog) override;
    std::optional<std::string> AskSaveFile(const FileDialog& dialog) override;
    bool CapsLockOn() override;
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> ClipboardText() override;
    void ShowWaitCursor(bool shown) override;

    // A key the windows received: where the platform does not tell the Caps Lock state (not on
    // X11), it is read from the case of typed letters.
    void NoteKey(const QKeyEvent& event);

private:
    QPointer<QWidget> owner_;
    bool capsLock_ = false;  // last state seen in a typed letter
};

}  // namespace desktop
