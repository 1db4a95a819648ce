// The pack creator's window on the Windows API: the dialog of its template with the folder, pack
// and contents lists, the status line and the buttons (the hidden ones hidden). It draws what the
// pack creator's logic (PackerWindow) holds and reports clicks, keys (Ctrl+E, Ctrl+K, Ctrl+B from
// an accelerator table made of the logic's command keys), context menus and selection changes to
// it; the batch's progress window runs in a message loop of its own meanwhile.
#pragma once

#include <functional>
#include <memory>

#include "PackerView.h"
#include "PackerWindow.h"
#include "WinDialog.h"
#include "WinPlatform.h"

namespace desktop {
class Timings;
}

namespace brisko {

class WinBatchProgressWindow;

class WinPackerWindow : public desktop::WinDialog, public PackerView {
public:
    WinPackerWindow(desktop::WinPlatform& platform, desktop::Timings& timings, PackerSetup setup,
                    FileLayer& files = FileLayer::System());
    ~WinPackerWindow() override;

    // Makes the window (hidden); false when it could not be made.
    bool Create();
    // Fills the lists, shows the window and runs it until it closes; the program's exit code.
    int Run(int show);

    PackerWindow& Packer() { return *packer_; }

    // PackerView.
    void ShowList(int listId, const std::vector<std::string>& texts) override;
    void SetStatus(const std::string& text) override;
    void EndWindow() override;
    void ShowProgress(const std::string& title, int steps) override;
    void SetProgress(int step, const std::string& text, bool cancellable) override;
    void HideProgress() override;
    void RunModalLoop() override;
    void EndModalLoop() override;
    void PostToWindow(std::function<void()> call) override;

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnInitDialog();
    INT_PTR OnCommand(WPARAM wParam);
    INT_PTR OnContextMenu(HWND control, LPARAM at);
    void OnPostedCall(LPARAM call);
    void AddTips();
    void MakeAccelerators();

    desktop::WinPlatform& platform_;
    desktop::Timings& timings_;
    std::unique_ptr<PackerWindow> packer_;
    std::unique_ptr<WinBatchProgressWindow> progress_;
    HACCEL accelerators_ = nullptr;
    HWND tips_ = nullptr;
    desktop::WindowIcons icons_;
    bool modalDone_ = true;
    bool ended_ = false;
};

}  // namespace brisko
