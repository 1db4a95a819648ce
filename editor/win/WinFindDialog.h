// The Find dialog on the Windows API: "Type in search string:", a drop-down combo box with the
// history the editor's logic hands it (its text field does not scroll: a search text is as long
// as fits), OK and Cancel. OK asks the logic, which may refuse with a message and keep it open.
#pragma once

#include <string>

#include "EditorView.h"
#include "WinControls.h"
#include "WinDialog.h"

namespace tavrel {

class WinFindDialog : public desktop::WinOkCancelDialog {
public:
    explicit WinFindDialog(const FindDialogRequest& request) : request_(request) {}

    // Runs the dialog over the window; the text it was closed with, none when cancelled.
    std::optional<std::string> Run(HWND owner);

private:
    INT_PTR OnInitDialog() override;
    void OnOk() override;

    const FindDialogRequest& request_;
    desktop::ComboBox combo_;
    std::string searchText_;
};

}  // namespace tavrel
