// What the pack creator's logic asks of the screen: the lists, the status line, the end of the
// window, and the batch's progress window with its message loop and the calls posted to it.
#include "BriskoResources.h"
#include "WinBatchProgressWindow.h"
#include "WinControls.h"
#include "WinPackerWindow.h"
#include "WinProgram.h"
#include "WinText.h"

namespace brisko {
namespace {

constexpr UINT kPostedCall = WM_APP + 1;

}  // namespace

// Filling is no change of selection the commands should hear of: a list box tells only of the
// user's.
void WinPackerWindow::ShowList(int listId, const std::vector<std::string>& texts) {
    desktop::ListBox list(Item(listId));
    if (!list) return;
    list.SetRedraw(false);
    list.Clear();
    list.Send(LB_INITSTORAGE, texts.size(), static_cast<LPARAM>(texts.size() * 64));
    for (const std::string& text : texts)
        list.Add(desktop::WideFromUtf8(text));
    list.SetRedraw(true);
}

void WinPackerWindow::SetStatus(const std::string& text) {
    desktop::Control(Item(IDC_STATUS_BOX)).SetText(desktop::WideFromUtf8(text));
}

void WinPackerWindow::EndWindow() {
    ended_ = true;
    Destroy();
}

// The main window takes no input while the progress window is up; messages go over the latter.
void WinPackerWindow::ShowProgress(const std::string& title, int steps) {
    progress_ = std::make_unique<WinBatchProgressWindow>(*packer_);
    if (!progress_->Open(Handle(), desktop::WideFromUtf8(title), steps)) return;
    EnableWindow(Handle(), FALSE);
}

void WinPackerWindow::SetProgress(int step, const std::string& text, bool cancellable) {
    if (progress_) progress_->ShowStep(step, desktop::WideFromUtf8(text), cancellable);
}

// The main window is enabled before the progress window goes, so that it becomes the active one.
void WinPackerWindow::HideProgress() {
    EnableWindow(Handle(), TRUE);
    if (progress_) progress_->Finish();
    progress_.reset();
}

void WinPackerWindow::RunModalLoop() {
    modalDone_ = false;
    desktop::RunMessagesUntil(modalDone_, progress_ ? progress_->Handle() : Handle());
}

void WinPackerWindow::EndModalLoop() {
    modalDone_ = true;
    PostMessageW(Handle(), WM_NULL, 0, 0);  // wakes the loop
}

// From any thread: the call travels to the window's thread as a posted message.
void WinPackerWindow::PostToWindow(std::function<void()> call) {
    auto* posted = new std::function<void()>(std::move(call));
    if (!PostMessageW(Handle(), kPostedCall, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
}

}  // namespace brisko
