/*
 * Runs the Replace dialog modally over its template and passes each button press to the request's
 * callbacks, then shows the line they return under the fields. Field texts go in and come out as
 * Windows-1252, converted at the combo boxes, while the answer lines are UTF-8. The request is
 * held by reference, so it must outlive Run.
 */
#include "WinReplaceDialog.h"

#include "EditorResources.h"
#include "WinText.h"

namespace tavrel {
namespace {

// Lists the history entries first, then puts the current text in the box's edit field.
void Fill(desktop::ComboBox& box, const std::vector<std::string>& entries,
          const std::string& text) {
    for (const std::string& entry : entries)
        box.Add(desktop::WideFromCp1252(entry));
    box.SetText(desktop::WideFromCp1252(text));
}

}  // namespace

void WinReplaceDialog::Run(HWND owner) {
    RunModal(IDD_REPLACE, owner);
}

INT_PTR WinReplaceDialog::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            // Only button clicks count as commands here; other notifications, such as the combo
            // boxes' edits, get the default handling.
            return HIWORD(wParam) == BN_CLICKED ? OnCommand(LOWORD(wParam)) : FALSE;
        default:
            return FALSE;
    }
}

INT_PTR WinReplaceDialog::OnInitDialog() {
    find_ = desktop::ComboBox(Item(IDC_REPLACE_FIND));
    replacement_ = desktop::ComboBox(Item(IDC_REPLACE_WITH));
    status_ = desktop::Control(Item(IDC_REPLACE_STATUS));
    Fill(find_, request_.findEntries, request_.initial.find);
    Fill(replacement_, request_.replacementEntries, request_.initial.replacement);
    CheckDlgButton(Handle(), IDC_MATCH_CASE, request_.initial.matchCase);
    CheckDlgButton(Handle(), IDC_WHOLE_CELL, request_.initial.wholeCell);
    CheckDlgButton(Handle(), IDC_SELECTED_COLUMN, request_.initial.selectedColumnOnly);
    find_.Focus();
    find_.SelectText();
    return FALSE;  // the focus is set
}

// Enter is Find Next, the default button.
INT_PTR WinReplaceDialog::OnCommand(int id) {
    std::string line;
    switch (id) {
        case IDOK:
        case IDC_FIND_NEXT:
            // If a callback is not set, the line stays empty, which clears the status text.
            if (request_.findNext) line = request_.findNext(Options());
            break;
        case IDC_REPLACE:
            if (request_.replace) line = request_.replace(Options());
            break;
        case IDC_REPLACE_ALL:
            if (request_.replaceAll) line = request_.replaceAll(Options());
            break;
        case IDCANCEL:
            EndModal(IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
    status_.SetText(desktop::WideFromUtf8(line));
    return TRUE;
}

ReplaceOptions WinReplaceDialog::Options() const {
    ReplaceOptions options;
    // The fields are read again at every press, so changes made between presses take effect.
    options.find = desktop::Cp1252FromWide(find_.Text());
    options.replacement = desktop::Cp1252FromWide(replacement_.Text());
    options.matchCase = Checked(IDC_MATCH_CASE);
    options.wholeCell = Checked(IDC_WHOLE_CELL);
    options.selectedColumnOnly = Checked(IDC_SELECTED_COLUMN);
    return options;
}

bool WinReplaceDialog::Checked(int id) const {
    return IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

}  // namespace tavrel
