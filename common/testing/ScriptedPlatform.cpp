/*
 * Each message box and file dialog is recorded first and then answered from the front of the
 * test's queue. A question that meets an empty queue adds a non-fatal gtest failure and gets a
 * refusing answer, so the test runs on and reports it.
 */
#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace desktop::test {

Platform::Answer ScriptedPlatform::ShowMessage(const std::string& caption,
                                               const std::string& text, Buttons buttons,
                                               Icon icon) {
    messages.push_back({caption, text, buttons, icon});
    if (onMessage) onMessage(messages.back());
    // An OK-only box asks nothing, so it takes no queued answer.
    if (buttons == Buttons::OK) return Answer::OK;
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        // The refusal is Cancel where the box offers it, No otherwise.
        return buttons == Buttons::YES_NO_CANCEL ? Answer::CANCEL : Answer::NO;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPlatform::NextFile(bool save, const FileDialog& dialog) {
    fileQuestions.push_back({save, dialog});
    if (files.empty()) {
        ADD_FAILURE() << "unexpected " << (save ? "save" : "open") << "-file dialog";
        // Answered as a cancelled dialog.
        return {};
    }
    const std::optional<std::string> file = files.front();
    files.pop_front();
    return file;
}

std::optional<std::string> ScriptedPlatform::AskOpenFile(const FileDialog& dialog) {
    return NextFile(false, dialog);
}

std::optional<std::string> ScriptedPlatform::AskSaveFile(const FileDialog& dialog) {
    return NextFile(true, dialog);
}

void ScriptedPlatform::ShowWaitCursor(bool shown) {
    if (shown) {
        // waitCursors goes back down on each hide; waitCursorsShown only ever counts shows.
        ++waitCursors;
        ++waitCursorsShown;
    } else {
        --waitCursors;
    }
}

std::vector<std::string> ScriptedPlatform::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages)
        texts.push_back(m.text);
    return texts;
}

}  // namespace desktop::test
