/*
 * Gives the tests short ways to drive an EditorWindow. Tables and the ini file are written into
 * the fixture's scratch folder. Open builds a fresh window over the fixture's platform and view.
 * The key and click helpers hand their input to the window's own grid handlers, so each test step
 * goes through the same entry points a user's input takes. Open must run before any helper that
 * reaches through editor.
 */
#include "EditorCoreFixture.h"

namespace tavrel::test {

EditorCoreFixture::~EditorCoreFixture() = default;

std::string EditorCoreFixture::Ini(const std::string& key) const {
    // A key that is not there reads as "<missing>", and the tests compare against that text.
    return ReadProfileString(Ini(), "Options", key, "<missing>");
}

void EditorCoreFixture::WriteIni(const std::string& key, const std::string& value) const {
    WriteProfileString(Ini(), "Options", key, value);
}

std::string EditorCoreFixture::Table(const std::string& name, const std::string& bytes) const {
    const std::string path = Folder() + name;
    WriteFile(path, bytes);
    return path;
}

EditorWindow& EditorCoreFixture::Open(const std::string& commandLine) {
    // The old window is destroyed first, so two windows never hold the same platform and view at
    // once.
    editor.reset();
    editor = std::make_unique<EditorWindow>(platform, view,
                                            EditorSetup{Folder(), Ini(), commandLine, "Tavrel"});
    view.Attach(*editor);
    editor->Start();
    return *editor;
}

void EditorCoreFixture::Key(tavrel::Key key, bool ctrl, bool shift) {
    editor->OnGridKey(KeyPress{key, 0, ctrl, shift});
}

void EditorCoreFixture::Letter(char letter, bool ctrl, bool shift) {
    // The lower-case letter becomes its upper-case key code. For example, 'q' is 16 past 'a', so
    // 'A' + 16 gives 'Q'.
    editor->OnGridKey(
        KeyPress{tavrel::Key::LETTER, static_cast<char>(letter - 'a' + 'A'), ctrl, shift});
}

void EditorCoreFixture::Digit(char digit) {
    editor->OnGridKey(KeyPress{tavrel::Key::DIGIT, digit, false, false});
}

void EditorCoreFixture::Click(int row, int column, bool shift, bool ctrl) {
    editor->OnGridClick(row, column, shift, ctrl);
}

void EditorCoreFixture::ScriptFind(const std::string& text) {
    if (text.empty()) {
        view.findAnswers.push_back(std::nullopt);
    } else {
        view.findAnswers.push_back(std::vector<std::string>{text});
    }
}

void EditorCoreFixture::Select(std::initializer_list<int> rows) {
    // Row -1 with false clears every row first, so only the listed rows end up selected.
    editor->SetRowSelected(-1, false);
    for (const int row : rows)
        editor->SetRowSelected(row, true);
}

std::vector<int> EditorCoreFixture::SelectedRows() const {
    std::vector<int> rows;
    for (const RowSelection::Range& range : editor->Selection().Ranges()) {
        // Ranges include both ends: a range of 2 to 4 yields rows 2, 3 and 4.
        for (int r = range.first; r <= range.last; ++r)
            rows.push_back(r);
    }
    return rows;
}

std::string EditorCoreFixture::Cell(int row, int column) const {
    return std::string(editor->Table().Cell(row, column));
}

}  // namespace tavrel::test
