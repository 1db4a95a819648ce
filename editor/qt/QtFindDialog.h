// The Find dialog on Qt: a search text typed in or picked from the history the editor's logic
// hands it; its OK asks the logic, which may refuse with a message and keep it open.
#pragma once

#include <QDialog>
#include <string>

#include "EditorView.h"

class QComboBox;

namespace tavrel {

class QtFindDialog : public QDialog {
    Q_OBJECT

public:
    QtFindDialog(const FindDialogRequest& request, QWidget* parent = nullptr);

    // The text the dialog was closed with by OK.
    const std::string& SearchText() const { return searchText; }
    QComboBox& Combo() { return *combo; }

    // OK (and Enter).
    void Confirm();

private:
    const FindDialogRequest& request;
    QComboBox* combo = nullptr;
    std::string searchText;
};

}  // namespace tavrel
