#include "QtCellEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

#include "CellInput.h"
#include "EditorWindow.h"
#include "QtGridView.h"
#include "SelectionColours.h"

namespace tavrel {

// Keeps out of the box what no cell can hold (CellInput): only what came in since the last
// accepted text is looked at.
class QtCellEditor::CellTextValidator : public QValidator {
public:
    explicit CellTextValidator(QtCellEditor& editor) : QValidator(&editor), editor_(editor) {}

    void SetBase(const QString& text) { accepted_ = text; }

    State validate(QString& input, int& position) const override {
        if (input != accepted_) {
            const CellInput filtered = FilterCellInput(
                accepted_.toStdU16String(), input.toStdU16String(), static_cast<std::size_t>(position));
            input = QString::fromStdU16String(filtered.text);
            position = static_cast<int>(filtered.caret);
            if (filtered.refused) editor_.ShowRefusedNote();
        }
        accepted_ = input;
        return Acceptable;
    }

private:
    QtCellEditor& editor_;
    mutable QString accepted_;
};

QtCellEditor::QtCellEditor(EditorWindow& editor, QtGridView& grid, QWidget* viewport)
    : QLineEdit(viewport), editor_(editor), grid_(grid) {
    validator_ = new CellTextValidator(*this);
    setValidator(validator_);
    setFrame(true);
    setMaxLength(std::numeric_limits<int>::max());  // never cut a long cell
    desktop::KeepSelectionVisible(*this);  // also when the focus goes back to the grid
    connect(this, &QLineEdit::textEdited, this, [this] { untouched_ = false; });
    hide();
}

void QtCellEditor::StartText(const QString& text) {
    validator_->SetBase(text);
    setText(text);
    selectAll();
    untouched_ = true;
}

void QtCellEditor::TypeCharacter(QChar character) {
    if (untouched_) selectAll();
    insert(QString(character));
    untouched_ = false;
}

void QtCellEditor::ShowRefusedNote() {
    lastNote_ = kCellRefusedNote;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), lastNote_, this);
}

bool QtCellEditor::event(QEvent* event) {
    // When its window becomes active again (a dialog closed, such as Find's), a line edit that
    // does not have the focus drops its selection a moment later. The cell editor keeps it: the
    // user must see that typing replaces the cell's text.
    if (event->type() == QEvent::WindowActivate && !hasFocus() && hasSelectedText()) {
        const int start = selectionStart();
        const int length = static_cast<int>(selectedText().size());
        const bool handled = QLineEdit::event(event);
        QTimer::singleShot(0, this, [this, start, length] {
            if (!hasFocus() && !isHidden()) setSelection(start, length);
        });
        return handled;
    }
    // Keep Enter and Escape from being taken as shortcuts on their way to keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void QtCellEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            editor_.OnDefaultAction();
            event->accept();
            return;
        case Qt::Key_Escape:
            editor_.OnCancelAction();
            event->accept();
            return;
        default:
            // The window's own commands (Ctrl+S and the like) are the window's; every other key
            // is the box's own, and none travels on to the grid behind it.
            if (editor_.OnEditorKey(QtGridView::Translate(*event))) {
                event->accept();
                return;
            }
            untouched_ = false;
            QLineEdit::keyPressEvent(event);
            event->accept();
    }
}

void QtCellEditor::mousePressEvent(QMouseEvent* event) {
    untouched_ = false;  // the user places the caret
    QLineEdit::mousePressEvent(event);
}

void QtCellEditor::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (untouched_) selectAll();
}

void QtCellEditor::focusOutEvent(QFocusEvent* event) {
    // The menu bar taking the keys for a while (Alt) leaves the edit as it is, selection included.
    const Qt::FocusReason reason = event->reason();
    const bool menuBar = reason == Qt::MenuBarFocusReason;
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    QLineEdit::focusOutEvent(event);
    if (menuBar && start >= 0) setSelection(start, length);
    // Its own context menu, the menu bar and the grid keep the edit open; anything else ends it.
    if (reason == Qt::PopupFocusReason || menuBar) return;
    if (QApplication::focusWidget() != &grid_) editor_.OnFocusLeft();
}

}  // namespace tavrel
