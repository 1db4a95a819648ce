// The editor's logic on a scratch program folder, shown in a ScriptedEditorView and answered by a
// ScriptedPlatform: no toolkit and no person.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditorWindow.h"
#include "ProfileFile.h"
#include "ScriptedEditorView.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"

namespace tavrel::test {

using base::ReadProfileString;
using base::WriteProfileString;
using base::test::ReadFile;
using base::test::TempDir;
using base::test::WriteFile;
using desktop::test::ScriptedPlatform;
using Answer = Platform::Answer;

// Its parts are public, for cases that tables of tests hand a fixture to.
class EditorCoreFixture : public testing::Test {
public:
    ~EditorCoreFixture() override;

    std::string Folder() const { return dir.Path().string() + "/"; }
    std::string Ini() const { return Folder() + "Tavrel.ini"; }
    std::string Ini(const std::string& key) const;

    // Writes a table file into the program folder and returns its path.
    std::string Table(const std::string& name, const std::string& bytes) const;
    // Makes and starts the window, with `commandLine` as its table.
    EditorWindow& Open(const std::string& commandLine = "");

    // Keys on the grid.
    void Key(tavrel::Key key, bool ctrl = false, bool shift = false);
    void Letter(char letter, bool ctrl = false, bool shift = false);  // 'a' to 'z'
    void Digit(char digit);
    void Click(int row, int column, bool shift = false, bool ctrl = false);
    // Answers the next Find dialog with `text` (OK), or cancels it when `text` is empty.
    void ScriptFind(const std::string& text);

    std::string Cell(int row, int column) const;
    bool EditorFocused() const { return view.focus == ScriptedEditorView::Focus::EDITOR; }

    TempDir dir;
    ScriptedPlatform platform;
    ScriptedEditorView view;
    std::unique_ptr<EditorWindow> editor;
};

}  // namespace tavrel::test
