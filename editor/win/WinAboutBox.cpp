/*
 * Shows the About dialog modally. On initialisation it sets the title, the lines and up to four
 * key rows from the shared about texts, and OK or Cancel closes it.
 */
#include "WinAboutBox.h"

#include <string>

#include "AboutText.h"
#include "EditorResources.h"
#include "WinControls.h"
#include "WinText.h"

namespace tavrel {

void WinAboutBox::Run(HWND owner) {
    RunModal(IDD_ABOUT, owner);
}

INT_PTR WinAboutBox::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FillTexts();
            return TRUE;
        case WM_COMMAND:
            // Both OK and Cancel, which includes Escape and the close box, end the dialog with
            // IDOK.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndModal(IDOK);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// The keys come as "label\tkey" lines.
void WinAboutBox::FillTexts() {
    SetWindowTextW(Handle(), desktop::WideFromUtf8(kAboutTitle).c_str());
    int line = 0;
    for (const char* text : kAboutLines)
        desktop::Control(Item(IDC_ABOUT_LINE + line++)).SetText(desktop::WideFromUtf8(text));
    const std::string keys = kAboutKeys;
    int row = 0;
    // At most four rows are filled. `start <= size` lets a last line with no newline still be
    // read, and also an empty one after a trailing newline.
    for (std::size_t start = 0; start <= keys.size() && row < 4; ++row) {
        std::size_t end = keys.find('\n', start);
        if (end == std::string::npos) end = keys.size();
        const std::string entry = keys.substr(start, end - start);
        const std::size_t tab = entry.find('\t');
        desktop::Control(Item(IDC_ABOUT_KEY_LABEL + row))
            .SetText(desktop::WideFromUtf8(entry.substr(0, tab)));
        // An entry with no tab fills only the label.
        if (tab != std::string::npos) {
            desktop::Control(Item(IDC_ABOUT_KEY + row))
                .SetText(desktop::WideFromUtf8(entry.substr(tab + 1)));
        }
        start = end + 1;
    }
}

}  // namespace tavrel
