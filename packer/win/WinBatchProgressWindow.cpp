/*
 * Drives the progress dialog of the Windows batch. Open makes it modeless from its template and
 * sets up the bar, ShowStep updates the bar, the text and the Cancel button, and Finish or the
 * destructor destroys it. Cancel reaches the packer only until finished_ is set.
 */
#include "WinBatchProgressWindow.h"

#include "BriskoResources.h"
#include "PackerWindow.h"

namespace brisko {

WinBatchProgressWindow::~WinBatchProgressWindow() {
    // Set first so that a Cancel arriving during destruction does not reach the packer.
    finished_ = true;
    Destroy();
}

bool WinBatchProgressWindow::Open(HWND owner, const std::wstring& title, int steps) {
    if (!CreateModeless(IDD_PROGRESS, owner)) return false;
    SetWindowTextW(Handle(), title.c_str());
    bar_ = desktop::ProgressBar(Item(IDC_PROGRESS_BAR));
    bar_.SetRange(steps);
    bar_.SetPosition(0);
    ShowWindow(Handle(), SW_SHOW);
    return true;
}

void WinBatchProgressWindow::ShowStep(int step, const std::wstring& text, bool cancellable) {
    if (step >= 0) bar_.SetPosition(step);
    desktop::Control(Item(IDC_PROGRESS_TEXT)).SetText(text);
    desktop::Control(Item(IDCANCEL)).Enable(cancellable);
}

void WinBatchProgressWindow::Finish() {
    finished_ = true;
    Destroy();
}

INT_PTR WinBatchProgressWindow::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            // Escape arrives as IDCANCEL too; other commands get the dialog's default handling.
            if (LOWORD(wParam) != IDCANCEL) return FALSE;
            Cancel();
            return TRUE;
        // Handled here, so the close box never closes the window; only Finish or the destructor
        // does.
        case WM_CLOSE:
            Cancel();
            return TRUE;
        default:
            return FALSE;
    }
}

void WinBatchProgressWindow::Cancel() {
    if (!finished_) packer_.OnCancelBatch();
}

}  // namespace brisko
