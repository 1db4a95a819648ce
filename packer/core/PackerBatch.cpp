// Build ZPK: every scenario pack and the checksum catalog. The batch runs off the window's
// thread, so that the window keeps repainting; a modal progress window shows the scenario being
// built and takes the only input there is, Cancel, which stops the batch after the scenario being
// built. No other command runs, and the window does not close, until the batch has stopped.
#include <future>
#include <thread>

#include "DisplayText.h"
#include "PackerWindow.h"
#include "ScenarioBatch.h"

namespace brisko {
namespace {

std::string ProgressText(int index, std::string_view packName) {
    return "Building " + NameText(std::string(packName), NameKind::MEMBER) + "\n(" +
           std::to_string(index + 1) + " of " + std::to_string(SCEN_COUNT) + ")";
}

// "Error" on its first line, as the batch has always said it, then which scenario and why.
std::string ScenarioErrorText(const ScenarioOutcome& outcome) {
    return "Error\n" + NameText(outcome.packName, NameKind::MEMBER) + ": " +
           desktop::DisplayText(outcome.reason.message);
}

std::string CancelledText(const BatchResult& result) {
    return desktop::DisplayText(result.status.message) +
           "\nThe packs built before it stay as they are.";
}

}  // namespace

void PackerWindow::OnCancelBatch() {
    if (!batchRunning || cancel) return;
    cancel = true;
    view.SetProgress(-1, kCancellingText, false);
}

void PackerWindow::OnBuildPacks() {
    batchRunning = true;
    cancel = false;
    desktop::WaitCursor wait(platform);
    view.ShowProgress(setup.caption, SCEN_COUNT);
    view.SetProgress(0, ProgressText(0, ScenarioPackNames[0]), true);

    // Runs `call` on the window's thread and waits until it has run.
    const auto onWindow = [this](std::function<void()> call) {
        std::promise<void> done;
        view.PostToWindow([&call, &done] {
            call();
            done.set_value();
        });
        done.get_future().wait();
    };
    BatchOptions options;
    options.root = setup.programFolder;
    options.files = &files;
    options.cancel = &cancel;
    // Steps come in on the batch's thread; the window shows them on its own, and the batch waits
    // until it has (and while the user reads a scenario's error), so that a Cancel the user gives
    // while a scenario is shown stops the batch before the next one.
    options.progress = [this, &onWindow](const BatchProgress& step) {
        if (step.stage == BatchProgress::SCENARIO_STARTED) {
            const int index = step.index;
            const std::string text = ProgressText(index, step.packName);
            onWindow([this, index, &text] {
                if (cancel) {
                    view.SetProgress(index, kCancellingText, false);
                } else {
                    view.SetProgress(index, text, true);
                }
            });
        } else if (step.stage == BatchProgress::SCENARIO_FINISHED && !step.outcome->built &&
                   !step.outcome->endedBatch) {
            // A scenario the batch passes over; a file error that ends it is told at the end.
            const std::string text = ScenarioErrorText(*step.outcome);
            onWindow([this, &text] { Message(text); });
        }
    };

    BatchResult result;
    std::thread batch([&] {
        result = BuildAllPacks(options);
        view.PostToWindow([this] { view.EndModalLoop(); });
    });
    view.RunModalLoop();
    batch.join();
    view.HideProgress();
    wait.Release();
    batchRunning = false;

    if (result.status.kind == Status::CANCELLED) {
        Message(CancelledText(result));
    } else if (!result.status.ok()) {
        ReportError(result.status);  // the file error that ended the batch, or kept the catalog
    }
    if (closeAfterBatch) view.EndWindow();
}

}  // namespace brisko
