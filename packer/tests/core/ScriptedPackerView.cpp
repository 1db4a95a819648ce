#include "ScriptedPackerView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace brisko::test {

ScriptedPackerView::ScriptedPackerView() : windowThread_(std::this_thread::get_id()) {}

void ScriptedPackerView::OnWindowThread() {
    if (std::this_thread::get_id() != windowThread_) ++callsOffTheWindowThread;
}

void ScriptedPackerView::ShowList(int listId, const std::vector<std::string>& texts) {
    OnWindowThread();
    lists[listId] = texts;
    ++fills[listId];
}

void ScriptedPackerView::SetStatus(const std::string& text) {
    OnWindowThread();
    status = text;
}

void ScriptedPackerView::EndWindow() {
    OnWindowThread();
    ++ended;
}

void ScriptedPackerView::ShowProgress(const std::string& title, int count) {
    OnWindowThread();
    progressShown = true;
    progressTitle = title;
    progressSteps = count;
    // A new progress window starts with no step, so a -1 step before any real one leaves it at -1.
    progressStep = -1;
    progressText.clear();
    progressCancellable = true;
    ++progressWindows;
}

void ScriptedPackerView::SetProgress(int step, const std::string& text, bool cancellable) {
    OnWindowThread();
    EXPECT_TRUE(progressShown) << "a step without a progress window: " << text;
    if (step >= 0) progressStep = step;
    progressText = text;
    progressCancellable = cancellable;
    steps.push_back({step, text, cancellable});
    // onStep runs after the step is appended, so a test reading steps inside it sees this step
    // last.
    if (onStep) onStep(steps.back());
}

void ScriptedPackerView::HideProgress() {
    OnWindowThread();
    progressShown = false;
}

void ScriptedPackerView::RunModalLoop() {
    OnWindowThread();
    ++modalLoops;
    ++modalDepth_;
    deepestModalLoop = std::max(deepestModalLoop, modalDepth_);
    bool warned = false;
    for (;;) {
        std::function<void()> call;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A batch that is stuck would keep the test waiting for ever: say so meanwhile.
            while (!posted_.wait_for(lock, std::chrono::seconds(120),
                                     [this] { return endRequested_ || !queue_.empty(); })) {
                if (!warned) {
                    std::fprintf(stderr,
                                 "ScriptedPackerView: the modal loop has waited two "
                                 "minutes for a posted call\n");
                    ADD_FAILURE() << "the modal loop waited two minutes for a posted call";
                    warned = true;
                }
            }
            // An end request wins over queued calls, which stay queued for a later loop or for
            // RunPosted.
            if (endRequested_) {
                endRequested_ = false;
                break;
            }
            call = std::move(queue_.front());
            queue_.pop_front();
        }
        // The call runs outside the lock, so it may post more calls or call EndModalLoop without
        // blocking on the mutex.
        call();
    }
    --modalDepth_;
}

void ScriptedPackerView::EndModalLoop() {
    OnWindowThread();
    std::lock_guard<std::mutex> lock(mutex_);
    // Outside any loop the request is dropped, so an early EndModalLoop cannot end a later loop.
    if (modalDepth_ > 0) endRequested_ = true;
}

void ScriptedPackerView::PostToWindow(std::function<void()> call) {
    if (std::this_thread::get_id() != windowThread_) ++postedFromOtherThreads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The wrapper checks the thread when the call runs, not when it is posted.
        queue_.push_back([this, call = std::move(call)] {
            OnWindowThread();
            call();
        });
    }
    posted_.notify_all();
}

int ScriptedPackerView::RunPosted() {
    OnWindowThread();
    int ran = 0;
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.empty()) return ran;
            call = std::move(queue_.front());
            queue_.pop_front();
        }
        call();
        ++ran;
    }
}

}  // namespace brisko::test
