// What the pack creator's logic asks of its window on screen, whatever toolkit draws it: the
// three lists and the status line, the end of the window, and the progress window of the batch
// build, which runs on a thread of its own while the window waits in a modal loop. Texts are
// UTF-8.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brisko {

class PackerView {
public:
    virtual ~PackerView() = default;

    // Empties a list (by its control id) and shows the texts in their order; no item is selected
    // afterwards, and no selection change is reported for it.
    virtual void ShowList(int listId, const std::vector<std::string>& texts) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    // Ends the window: the program then ends.
    virtual void EndWindow() = 0;

    // The batch's progress window, modal over the window: shown with its title and the number of
    // steps, then told which step it is at and what it is doing; `cancellable` false once Cancel
    // was given (the window then only waits). Its Cancel, Escape and close box report
    // PackerWindow::OnCancelBatch.
    virtual void ShowProgress(const std::string& title, int steps) = 0;
    virtual void SetProgress(int step, const std::string& text, bool cancellable) = 0;
    virtual void HideProgress() = 0;
    // Runs the window's events (the progress window's Cancel, repainting, calls posted by
    // PostToWindow) until EndModalLoop.
    virtual void RunModalLoop() = 0;
    virtual void EndModalLoop() = 0;
    // Runs `call` on the window's thread, soon; may be called from any thread.
    virtual void PostToWindow(std::function<void()> call) = 0;
};

}  // namespace brisko
