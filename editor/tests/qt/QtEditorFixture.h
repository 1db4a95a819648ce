// The editor's Qt window on a scratch program folder, on the offscreen platform, its message boxes
// and file dialogs answered by a script; the program's own dialogs (Find, About) run for real and
// are handled by the test while their message loop runs.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorCommands.h"
#include "ProfileFile.h"
#include "QtCellEditor.h"
#include "QtEditorWindow.h"
#include "QtGridView.h"
#include "ScriptedQtPlatform.h"
#include "TestFiles.h"

namespace tavrel::test {

using base::ReadProfileString;
using base::WriteProfileString;
using base::test::PathText;
using base::test::ReadFile;
using base::test::TempDir;
using base::test::WriteFile;
using desktop::test::ScriptedQtPlatform;
using Answer = Platform::Answer;

class QtEditorFixture : public testing::Test {
protected:
    ~QtEditorFixture() override;

    std::string Folder() const { return PathText(dir.Path() / ""); }
    std::string Ini() const { return Folder() + "Tavrel.ini"; }
    std::string Ini(const std::string& key) const;

    // Writes a table file into the program folder and returns its path.
    std::string Table(const std::string& name, const std::string& bytes) const;
    // Makes, starts and shows the window, with `commandLine` as its table; the grid has the focus.
    QtEditorWindow& Open(const std::string& commandLine = "");
    // Closes the window through its close box; true when it closed.
    bool CloseBox();

    EditorWindow& Core() { return window->Editor(); }
    QtGridView& Grid() { return window->Grid(); }
    QtCellEditor& Box() { return window->CellBox(); }

    // Keys to the grid or to the cell editor, and a click on a cell.
    void GridKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void EditorKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    std::string EditorText();  // as the table holds it (Windows-1252)
    std::string Cell(int row, int column) const;

    // Hands the next modal dialog to `act` as soon as its message loop runs; `act` closes it.
    void OnNextDialog(std::function<void(QDialog&)> act);
    // The titles of the dialogs handed so far.
    std::vector<QString> dialogs;

    TempDir dir;
    ScriptedQtPlatform platform;
    std::unique_ptr<QtEditorWindow> window;

private:
    std::vector<std::unique_ptr<QTimer>> timers_;
};

}  // namespace tavrel::test
