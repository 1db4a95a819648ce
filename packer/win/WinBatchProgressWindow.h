// The progress window of Build ZPK on the Windows API: which scenario is being built, how far the
// batch is, and Cancel. It stays up, modal over the main window, until the batch has really
// stopped: Cancel (its button, Escape or its close box) only asks the batch to stop after the
// scenario being built.
#pragma once

#include <string>

#include "WinControls.h"
#include "WinDialog.h"

namespace brisko {

class PackerWindow;

class WinBatchProgressWindow : public desktop::WinDialog {
public:
    explicit WinBatchProgressWindow(PackerWindow& packer) : packer_(packer) {}
    ~WinBatchProgressWindow() override;

    // Shows the window over `owner`, with the title and the number of steps.
    bool Open(HWND owner, const std::wstring& title, int steps);
    // The step the batch is at (-1: as it was) and what it does; without Cancel once cancelled.
    void ShowStep(int step, const std::wstring& text, bool cancellable);
    // The batch has stopped: the window goes.
    void Finish();

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Cancel();

    PackerWindow& packer_;
    desktop::ProgressBar bar_;
    bool finished_ = false;
};

}  // namespace brisko
