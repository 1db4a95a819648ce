// The Qt platform of the windows' tests: every message box and file dialog, and the Caps Lock
// state, go to a ScriptedPlatform (recorded, and answered from the test's queues); the clipboard
// and the wait cursor stay Qt's own, so that the widgets' own use of them is seen.
#pragma once

#include "QtPlatform.h"
#include "ScriptedPlatform.h"

namespace desktop::test {

class ScriptedQtPlatform : public QtPlatform {
public:
    Answer ShowMessage(const std::string& caption, const std::string& text, Buttons buttons,
                       Icon icon) override;
    std::optional<std::string> AskOpenFile(const FileDialog& dialog) override;
    std::optional<std::string> AskSaveFile(const FileDialog& dialog) override;
    bool CapsLockOn() override { return script.capsLock; }

    ScriptedPlatform script;
};

}  // namespace desktop::test
