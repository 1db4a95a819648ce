/*
 * Passes the message boxes and both file dialogs to the embedded script, which records them and
 * answers from its queues; each call not overridden stays QtPlatform's own.
 */
#include "ScriptedQtPlatform.h"

namespace desktop::test {

Platform::Answer ScriptedQtPlatform::ShowMessage(const std::string& caption,
                                                 const std::string& text, Buttons buttons,
                                                 Icon icon) {
    return script.ShowMessage(caption, text, buttons, icon);
}

std::optional<std::string> ScriptedQtPlatform::AskOpenFile(const FileDialog& dialog) {
    return script.AskOpenFile(dialog);
}

std::optional<std::string> ScriptedQtPlatform::AskSaveFile(const FileDialog& dialog) {
    return script.AskSaveFile(dialog);
}

}  // namespace desktop::test
