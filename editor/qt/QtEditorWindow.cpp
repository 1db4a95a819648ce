// The window as a whole: set-up, the menu, the window's place, closing, and what the editor's
// logic asks of the screen.
#include "QtEditorWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QListWidget>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QWindow>

#include "EditorCommands.h"
#include "ProgramIcon.h"
#include "QtAboutBox.h"
#include "QtCellEditor.h"
#include "QtCp1252.h"
#include "QtFindDialog.h"
#include "QtGeometry.h"
#include "QtGridModel.h"
#include "QtGridView.h"
#include "QtReplaceDialog.h"

namespace tavrel {
namespace {

// The window's size in dialog units, turned into pixels with the window font's base units.
constexpr int kWidthUnits = 320;
constexpr int kHeightUnits = 201;

}  // namespace

QtEditorWindow::QtEditorWindow(desktop::QtPlatform& platformServices, EditorSetup setup,
                               QWidget* parent)
    : QMainWindow(parent), platform(platformServices) {
    platform.SetOwner(this);
    editor = std::make_unique<EditorWindow>(platform, *this, std::move(setup));
    setWindowTitle("Tavrel - No File Open");
    setWindowIcon(ProgramIcon());
    model = new QtGridModel(editor->Document(), this);
    grid = new QtGridView(*model, *editor, platform, this);
    cellEditor = new QtCellEditor(*editor, *grid, grid->viewport());
    grid->SetCellEditor(cellEditor);
    setCentralWidget(grid);
    BuildMenu();
    editor->SetTextMeasure(MeasureOf(grid->font()));

    const desktop::DialogUnits units = desktop::QtDialogUnits(font());
    resize(units.X(kWidthUnits), units.Y(kHeightUnits) + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The grid and its model go first: they read the table, which goes with the editor's logic.
QtEditorWindow::~QtEditorWindow() {
    cellEditor = nullptr;
    delete grid;
    grid = nullptr;
    delete model;
    model = nullptr;
    editor.reset();
}

void QtEditorWindow::BuildMenu() {
    // The old menus go with their actions (clearing the bar alone would keep them).
    for (QMenu* old : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete old;
    menuBar()->clear();
    for (const Menu& menu : editor->Menus()) {
        QMenu* shown = menuBar()->addMenu(QString::fromStdString(menu.title));
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                shown->addSeparator();
                continue;
            }
            QAction* action = shown->addAction(QString::fromStdString(item.text));
            action->setData(item.id);
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] {
                Q_EMIT CommandStarted(id);
                editor->OnCommand(id);
            });
        }
    }
}

// The menus are built again once the event that changed them is over: the action being
// triggered must not go while it runs.
void QtEditorWindow::MenusChanged() {
    if (menusPending) return;
    menusPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            menusPending = false;
            BuildMenu();
        },
        Qt::QueuedConnection);
}

QAction* QtEditorWindow::Action(int id) const {
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        if (action->data().toInt() == id && !action->isSeparator()) return action;
    }
    return nullptr;
}

// Cell texts are measured by summing per-byte advances of the grid's font.
TextMeasure QtEditorWindow::MeasureOf(const QFont& font) const {
    TextMeasure measure;
    const QFontMetrics metrics(font);
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const int advance =
            metrics.horizontalAdvance(desktop::FromCp1252(std::string_view(&byte, 1)));
        measure.advance[static_cast<std::size_t>(b)] =
            static_cast<std::uint16_t>(std::max(0, advance));
    }
    return measure;
}

void QtEditorWindow::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

// The outer rectangle, frame included; a maximized or minimized window gives its normal one.
Rect QtEditorWindow::OuterRect() {
    QRect outer = frameGeometry();
    if (isMaximized() || isMinimized()) {
        const QRect inner = geometry();
        outer = normalGeometry().adjusted(outer.left() - inner.left(), outer.top() - inner.top(),
                                          outer.right() - inner.right(),
                                          outer.bottom() - inner.bottom());
    }
    return desktop::FromQRect(outer);
}

// The frame's size is known only once a window manager has framed the window, some time after it
// is shown: until then the window is placed as if it had no frame, and fitted again as soon as
// the frame is known (FitRestoredRect).
void QtEditorWindow::PlaceWindow(const Rect& outer) {
    restoredRect = desktop::ToQRect(outer);
    SetOuterRect(restoredRect);
}

void QtEditorWindow::SetOuterRect(const QRect& outer) {
    const QSize frame = frameGeometry().size() - size();
    move(outer.topLeft());
    resize(outer.size() - frame);
}

void QtEditorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (restoredRect.isValid()) {
        fitting.start();
        FitRestoredRect();
    }
}

// Moves and resizes that follow the window's framing fit the stored rectangle again, once the
// frame is known; the user's own moves later are left alone.
bool QtEditorWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
        case QEvent::WindowActivate:
            FitRestoredRect();
            editor->OnWindowActivated();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            FitRestoredRect();
            break;
        default:
            break;
    }
    return handled;
}

void QtEditorWindow::FitRestoredRect() {
    if (!restoredRect.isValid() || !fitting.isValid()) return;
    // A window manager frames a new window within moments; after that the rectangle is the user's.
    constexpr qint64 kFramingMilliseconds = 3000;
    if (fitting.elapsed() > kFramingMilliseconds) {
        restoredRect = QRect();
        return;
    }
    const QWindow* handle = windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    if (frameGeometry() == restoredRect) {
        // Fitted; a frame still to come (margins still 0) would be fitted on its arrival.
        if (!margins.isNull() || !isVisible()) restoredRect = QRect();
        return;
    }
    if (margins.isNull() && frameGeometry().size() == restoredRect.size()) return;
    SetOuterRect(restoredRect);
}

Rect QtEditorWindow::DesktopArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? desktop::FromQRect(screen->virtualGeometry()) : Rect{};
}

void QtEditorWindow::EndWindow() {
    closeApproved = true;
    if (!inCloseEvent) close();
}

// The close box is the cancel action: it cancels an open edit, else it closes, asking first
// about changes.
void QtEditorWindow::closeEvent(QCloseEvent* event) {
    if (closeApproved) {
        event->accept();
        return;
    }
    inCloseEvent = true;
    editor->OnCancelAction();
    inCloseEvent = false;
    if (closeApproved) {
        event->accept();
    } else {
        event->ignore();
    }
}

std::optional<Rect> QtEditorWindow::CellRect(int row, int column) {
    const QRect cell = grid->CellRect(row, column);
    if (cell.isNull()) return std::nullopt;
    return desktop::FromQRect(cell);
}

Rect QtEditorWindow::GridClientRect() {
    return desktop::FromQRect(grid->viewport()->rect());
}

void QtEditorWindow::EnsureRowVisible(int row) {
    grid->EnsureRowVisible(row);
}

void QtEditorWindow::ScrollHorizontally(int dx) {
    grid->ScrollHorizontally(dx);
}

void QtEditorWindow::ScrollToStart() {
    grid->scrollToTop();
    grid->ScrollHorizontally(-grid->horizontalScrollBar()->value());
}

int QtEditorWindow::TopRow() {
    return std::max(0, grid->rowAt(0));
}

int QtEditorWindow::RowsPerPage() {
    return grid->RowsPerPage();
}

void QtEditorWindow::RowsSelectionChanged(int first, int last) {
    grid->RepaintRows(first, last);
}

void QtEditorWindow::FocusGrid() {
    grid->setFocus();
}

void QtEditorWindow::ShowCellEditor(const Rect& rect, const std::string& text) {
    cellEditor->StartText(desktop::FromCp1252(text));
    cellEditor->show();
    cellEditor->setGeometry(desktop::ToQRect(rect));
    cellEditor->raise();
    cellEditor->update();
}

void QtEditorWindow::MoveCellEditor(const Rect& rect) {
    cellEditor->setGeometry(desktop::ToQRect(rect));
    cellEditor->update();
}

void QtEditorWindow::HideCellEditor() {
    if (cellEditor->hasFocus()) grid->setFocus();  // the keys go back to the grid
    cellEditor->hide();
}

std::string QtEditorWindow::CellEditorText() {
    return desktop::ToCp1252(cellEditor->text());
}

void QtEditorWindow::SetCellEditorText(const std::string& text) {
    cellEditor->setText(desktop::FromCp1252(text));
}

void QtEditorWindow::TypeIntoCellEditor(char character) {
    cellEditor->setFocus();
    cellEditor->TypeCharacter(QChar(character));
}

void QtEditorWindow::FocusCellEditor() {
    cellEditor->setFocus();
}

// A short note under a row of the grid, gone at the next move of the mouse or key.
void QtEditorWindow::ShowNote(const std::string& text, int row) {
    const QRect cell = grid->CellRect(row, 0);
    const QPoint at = grid->viewport()->mapToGlobal(cell.isNull() ? QPoint() : cell.bottomLeft());
    QToolTip::showText(at, QString::fromStdString(text), grid);
}

std::optional<std::string> QtEditorWindow::RunFindDialog(const FindDialogRequest& request) {
    QtFindDialog dialog(request, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.SearchText();
}

void QtEditorWindow::ShowAbout() {
    QtAboutBox about(this);
    about.exec();
}

void QtEditorWindow::RunReplaceDialog(const ReplaceDialogRequest& request) {
    QtReplaceDialog dialog(request, this);
    dialog.exec();
}

std::optional<std::string> QtEditorWindow::RunGoToDialog(const GoToDialogRequest& request) {
    QtGoToDialog dialog(request, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Text().toStdString();
}

// The problems in a pane below the grid; choosing one (a click, Enter) goes to it.
void QtEditorWindow::ShowProblems(const std::vector<ProblemLine>& problems) {
    if (!problemsPane) {
        problemsPane = new QDockWidget("Problems", this);
        problemsPane->setObjectName("problems");
        problemsPane->setFeatures(QDockWidget::DockWidgetClosable |
                                  QDockWidget::DockWidgetMovable);
        problemsList = new QListWidget(problemsPane);
        problemsList->setUniformItemSizes(true);
        problemsPane->setWidget(problemsList);
        addDockWidget(Qt::BottomDockWidgetArea, problemsPane);
        const auto choose = [this](QListWidgetItem* item) {
            editor->OnProblemChosen(problemsList->row(item));
        };
        connect(problemsList, &QListWidget::itemClicked, this, choose);
        connect(problemsList, &QListWidget::itemActivated, this, choose);
    }
    problemsList->clear();
    for (const ProblemLine& problem : problems) {
        QString text = QString::fromStdString(problem.where);
        if (!problem.kind.empty()) text += ": " + QString::fromStdString(problem.kind);
        text += (text.isEmpty() ? "" : ": ") + QString::fromStdString(problem.text);
        problemsList->addItem(text);
    }
    const bool first = problemsPane->isHidden() && !problems.empty();
    problemsPane->setVisible(!problems.empty());
    if (first) resizeDocks({problemsPane}, {height() / 4}, Qt::Vertical);
}

}  // namespace tavrel
