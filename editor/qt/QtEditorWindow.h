// The editor's window on Qt: the menu, the grid over the open table and the cell editor laid over
// one cell at a time. It draws what the editor's logic (EditorWindow) holds and reports the
// user's keys, clicks and focus changes to it; it decides nothing itself.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <memory>

#include "EditorView.h"
#include "EditorWindow.h"
#include "QtPlatform.h"

class QAction;
class QDockWidget;
class QListWidget;

namespace tavrel {

class QtCellEditor;
class QtGridModel;
class QtGridView;

class QtEditorWindow : public QMainWindow, public EditorView {
    Q_OBJECT

public:
    QtEditorWindow(desktop::QtPlatform& platform, EditorSetup setup, QWidget* parent = nullptr);
    ~QtEditorWindow() override;

    EditorWindow& Editor() { return *editor; }
    const EditorWindow& Editor() const { return *editor; }
    QtGridView& Grid() { return *grid; }
    QtCellEditor& CellBox() { return *cellEditor; }
    QAction* Action(int id) const;
    QListWidget* ProblemsList() const { return problemsList; }

    // EditorView.
    void SetTitle(const std::string& title) override;
    Rect OuterRect() override;
    void PlaceWindow(const Rect& outer) override;
    Rect DesktopArea() override;
    void EndWindow() override;
    std::optional<Rect> CellRect(int row, int column) override;
    Rect GridClientRect() override;
    void EnsureRowVisible(int row) override;
    void ScrollHorizontally(int dx) override;
    void ScrollToStart() override;
    int TopRow() override;
    int RowsPerPage() override;
    void RowsSelectionChanged(int first, int last) override;
    void FocusGrid() override;
    void ShowCellEditor(const Rect& rect, const std::string& text) override;
    void MoveCellEditor(const Rect& rect) override;
    void HideCellEditor() override;
    std::string CellEditorText() override;
    void SetCellEditorText(const std::string& text) override;
    void TypeIntoCellEditor(char character) override;
    void FocusCellEditor() override;
    void ShowNote(const std::string& text, int row) override;
    std::optional<std::string> RunFindDialog(const FindDialogRequest& request) override;
    void ShowAbout() override;
    void RunReplaceDialog(const ReplaceDialogRequest& request) override;
    std::optional<std::string> RunGoToDialog(const GoToDialogRequest& request) override;
    void MenusChanged() override;
    void ShowProblems(const std::vector<ProblemLine>& problems) override;

Q_SIGNALS:
    // A menu command is about to run (for the window benchmark).
    void CommandStarted(int id);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu();
    TextMeasure MeasureOf(const QFont& font) const;
    void SetOuterRect(const QRect& outer);
    void FitRestoredRect();

    desktop::QtPlatform& platform;
    QtGridModel* model = nullptr;
    QtGridView* grid = nullptr;
    QtCellEditor* cellEditor = nullptr;
    QDockWidget* problemsPane = nullptr;
    QListWidget* problemsList = nullptr;
    std::unique_ptr<EditorWindow> editor;
    QRect restoredRect;     // the outer rectangle read at start, until the window has it
    QElapsedTimer fitting;  // since the window was shown with a stored rectangle
    bool closeApproved = false;
    bool inCloseEvent = false;
    bool menusPending = false;
};

}  // namespace tavrel
