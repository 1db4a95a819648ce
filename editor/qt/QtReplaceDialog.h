// The Replace dialog on Qt: the text to find and its replacement (each with its history), match
// case, match whole cell, selected column only; Find Next, Replace, Replace All and Close, and a
// line that says what the last button did. The editor's logic does the work.
#pragma once

#include <QDialog>

#include "EditorView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tavrel {

class QtReplaceDialog : public QDialog {
    Q_OBJECT

public:
    QtReplaceDialog(const ReplaceDialogRequest& request, QWidget* parent = nullptr);

    QComboBox& FindBox() { return *find_; }
    QComboBox& ReplacementBox() { return *replacement_; }
    QCheckBox& MatchCase() { return *matchCase_; }
    QCheckBox& WholeCell() { return *wholeCell_; }
    QCheckBox& ColumnOnly() { return *columnOnly_; }
    QString Said() const;

private:
    ReplaceOptions Options() const;
    void Press(const std::function<std::string(const ReplaceOptions&)>& button);

    const ReplaceDialogRequest& request_;
    QComboBox* find_ = nullptr;
    QComboBox* replacement_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeCell_ = nullptr;
    QCheckBox* columnOnly_ = nullptr;
    QLabel* said_ = nullptr;
};

// The Go to Row dialog on Qt: a row number, checked by the editor's logic.
class QtGoToDialog : public QDialog {
    Q_OBJECT

public:
    QtGoToDialog(const GoToDialogRequest& request, QWidget* parent = nullptr);
    QString Text() const;
    void Confirm();

private:
    const GoToDialogRequest& request_;
    QLineEdit* number_ = nullptr;
};

}  // namespace tavrel
