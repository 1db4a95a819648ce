// The pack creator's window on screen as a test sees it: the lists and the status line as texts,
// the progress window of the batch as a record of what it showed, and a window thread that is the
// test's own. PostToWindow and RunModalLoop work as a toolkit's message loop does: calls posted
// from any thread (the batch's) wait in a queue and run, in order, on the test's thread while the
// modal loop runs, so the batch, its progress and Cancel run for real.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PackerView.h"

namespace brisko::test {

class ScriptedPackerView : public PackerView {
public:
    ScriptedPackerView();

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

    // Runs the calls posted so far (outside a modal loop); how many ran.
    int RunPosted();

    // The lists by control id, and how often each was filled.
    std::map<int, std::vector<std::string>> lists;
    std::map<int, int> fills;
    std::string status;
    int ended = 0;

    // The progress window as it is now, and every step it showed.
    struct Step {
        int step;  // -1: the step as it was
        std::string text;
        bool cancellable;
    };
    bool progressShown = false;
    std::string progressTitle;
    int progressSteps = 0;
    int progressStep = -1;
    std::string progressText;
    bool progressCancellable = false;
    int progressWindows = 0;  // shown in all
    std::vector<Step> steps;
    // Called on the window's thread at each step shown, after it is recorded: the test may act
    // as the user would while the progress window shows it (press Cancel, give a command).
    std::function<void(const Step&)> onStep;

    // Modal loops run, and the deepest nesting seen.
    int modalLoops = 0;
    int deepestModalLoop = 0;
    // Calls posted from other threads than the window's, and calls of the view (posted ones
    // included) that ran on any thread but the window's: the latter must stay 0.
    std::atomic<int> postedFromOtherThreads{0};
    std::atomic<int> callsOffTheWindowThread{0};

private:
    void OnWindowThread();

    const std::thread::id windowThread_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
    int modalDepth_ = 0;
    bool endRequested_ = false;  // EndModalLoop ends the innermost loop
};

}  // namespace brisko::test
