/*
 * Runs the Go To dialog modally over its owner. OnOk hands the typed text to the request's confirm
 * check and closes only if it agrees; Run then returns the kept text, or none on Cancel.
 */
#include "WinGoToDialog.h"

#include <algorithm>

#include "EditorResources.h"
#include "WinControls.h"
#include "WinText.h"

namespace tavrel {

std::optional<std::string> WinGoToDialog::Run(HWND owner) {
    if (RunModal(IDD_GOTO, owner) != IDOK) return std::nullopt;
    return text_;
}

INT_PTR WinGoToDialog::OnInitDialog() {
    // std::max keeps the range from reading "1 to 0" when the table has no rows.
    desktop::Control(Item(IDC_GOTO_LABEL))
        .SetText(L"Row number (1 to " + std::to_wstring(std::max(request_.rows, 1)) + L"):");
    desktop::Control(Item(IDC_GOTO_ROW)).Focus();
    return FALSE;  // the focus is set
}

void WinGoToDialog::OnOk() {
    const std::string text = desktop::Utf8FromWide(desktop::Control(Item(IDC_GOTO_ROW)).Text());
    // A request with no confirm function lets any text through.
    if (request_.confirm && !request_.confirm(text)) return;  // refused: it stays open
    text_ = text;
    EndModal(IDOK);
}

}  // namespace tavrel
