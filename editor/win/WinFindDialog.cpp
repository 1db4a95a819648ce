#include "WinFindDialog.h"

#include "EditorResources.h"
#include "WinText.h"

namespace tavrel {

std::optional<std::string> WinFindDialog::Run(HWND owner) {
    if (RunModal(IDD_FIND, owner) != IDOK) return std::nullopt;
    return searchText_;
}

// The history in its order, most recent first; the text field holds the first text given.
INT_PTR WinFindDialog::OnInitDialog() {
    combo_ = desktop::ComboBox(Item(IDC_FIND_TEXT));
    for (const std::string& entry : request_.entries)
        combo_.Add(desktop::WideFromCp1252(entry));
    combo_.SetText(desktop::WideFromCp1252(request_.text));
    combo_.Focus();
    combo_.SelectText();
    return FALSE;  // the focus is set
}

void WinFindDialog::OnOk() {
    const std::string text = desktop::Cp1252FromWide(combo_.Text());
    if (!request_.confirm(text)) return;  // refused: the dialog stays open
    searchText_ = text;
    EndModal(IDOK);
}

}  // namespace tavrel
