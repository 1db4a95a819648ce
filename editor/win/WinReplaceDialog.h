// The Replace dialog on the Windows API: what to find and what to put in its place (each with its
// history), match case, whole cell, the selected column only; Find Next, Replace and Replace All
// ask the editor's logic, which answers with a line the dialog shows under its fields. It stays
// open until Close (or Escape, or its close box).
#pragma once

#include "EditorView.h"
#include "WinControls.h"
#include "WinDialog.h"

namespace tavrel {

class WinReplaceDialog : public desktop::WinDialog {
public:
    explicit WinReplaceDialog(const ReplaceDialogRequest& request) : request_(request) {}

    void Run(HWND owner);

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnInitDialog();
    INT_PTR OnCommand(int id);
    ReplaceOptions Options() const;
    bool Checked(int id) const;

    const ReplaceDialogRequest& request_;
    desktop::ComboBox find_;
    desktop::ComboBox replacement_;
    desktop::Control status_;
};

}  // namespace tavrel
