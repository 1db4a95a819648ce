// The Go To dialog on the Windows API: a row number, checked by the editor's logic, which shows
// its own message and keeps the dialog open when it says no.
#pragma once

#include <optional>
#include <string>

#include "EditorView.h"
#include "WinDialog.h"

namespace tavrel {

class WinGoToDialog : public desktop::WinOkCancelDialog {
public:
    explicit WinGoToDialog(const GoToDialogRequest& request) : request_(request) {}

    // The text it was closed with by OK; none when cancelled.
    std::optional<std::string> Run(HWND owner);

private:
    INT_PTR OnInitDialog() override;
    void OnOk() override;

    const GoToDialogRequest& request_;
    std::string text_;
};

}  // namespace tavrel
