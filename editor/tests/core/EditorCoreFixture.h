// The editor's logic on a scratch program folder, shown in a ScriptedEditorView and answered by a
// ScriptedPlatform: no toolkit and no person. Paths are spelt as the host spells them (UTF-8, the
// host's separator), so the same tests run on Linux and on Windows.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "EditorWindow.h"
#include "ProfileFile.h"
#include "ScriptedEditorView.h"
#include "ScriptedPlatform.h"
#include "TestFiles.h"

namespace tavrel::test {

using base::ReadProfileString;
using base::WriteProfileString;
using base::test::Exists;
using base::test::HostPath;
using base::test::PathText;
using base::test::ReadFile;
using base::test::TempDir;
using base::test::WriteFile;
using desktop::test::ScriptedPlatform;
using Answer = Platform::Answer;

// The host's own separator between folders.
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// A view of the table's changes that counts them.
class CountingListener : public TableListener {
public:
    explicit CountingListener(TableDocument& document) : document_(document) {
        document_.AddListener(this);
    }
    ~CountingListener() override { document_.RemoveListener(this); }
    CountingListener(const CountingListener&) = delete;
    CountingListener& operator=(const CountingListener&) = delete;

    int inserted = 0;  // steps that inserted rows
    int removed = 0;   // steps that removed rows
    int cellSteps = 0;
    int resets = 0;

private:
    void AfterRowsInserted(int, int) override { ++inserted; }
    void AfterRowsRemoved(int, int) override { ++removed; }
    void AfterManyRowEdits(const std::vector<RowEdit>& edits) override {
        ++(edits.empty() || edits.front().inserted ? inserted : removed);
    }
    void CellsChanged(int, int, int, int) override { ++cellSteps; }
    void AfterReset() override { ++resets; }

    TableDocument& document_;
};

// Its parts are public, for cases that tables of tests hand a fixture to.
class EditorCoreFixture : public testing::Test {
public:
    ~EditorCoreFixture() override;

    // The program folder, with its trailing separator.
    std::string Folder() const { return PathText(dir.Path() / ""); }
    std::string Ini() const { return Folder() + "Tavrel.ini"; }
    std::string Ini(const std::string& key) const;
    void WriteIni(const std::string& key, const std::string& value) const;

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

    // Selects exactly these rows, as the window's own calls do.
    void Select(std::initializer_list<int> rows);
    std::vector<int> SelectedRows() const;

    std::string Cell(int row, int column) const;
    bool Modified() const { return editor->Document().Modified(); }
    bool EditorFocused() const { return view.focus == ScriptedEditorView::Focus::EDITOR; }

    TempDir dir;
    ScriptedPlatform platform;
    ScriptedEditorView view;
    std::unique_ptr<EditorWindow> editor;
};

}  // namespace tavrel::test
