// Build ZPK: the batch on a thread of its own with its progress posted to the window's thread,
// each scenario that could not be built named, Cancel between scenarios and inside one, closing
// while it runs, and a file error that ends it. The scripted view's modal loop runs the posted
// calls on the test's thread, so all of it runs as in the program.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "Catalog.h"
#include "PackFile.h"
#include "PackerCoreFixture.h"
#include "ScenarioBatch.h"

namespace brisko::test {
namespace {

namespace fs = std::filesystem;

std::string PackName(int k) {
    return std::string(ScenarioPackNames[static_cast<std::size_t>(k)]);
}

class PackerBatchTest : public PackerCoreFixture {
protected:
    // The common tables, and the folders of the first `count` scenarios of the catalog.
    void MakeDataTree(int count) {
        for (const std::string_view table : CommonDataFiles)
            MakeTree(HostJoin(Root(), "Data Files"), {{std::string(table), "1,2,3,\r\n"}});
        for (int k = 0; k < count; ++k) {
            Scenario(std::string(ScenarioFolderName(k)),
                     {{"units.csv", "id,men,\r\n" + std::to_string(k) + ",40,\r\n"},
                      {"Data Files\\orders.csv", "7,8,\r\n"},
                      {"maps\\map.bmp", "BM"}});
        }
    }
    std::string PackPath(int k) const { return InScenarios(PackName(k)); }
    // The steps that named a scenario being built, in order.
    std::vector<int> BuildingSteps() const {
        std::vector<int> indexes;
        for (const ScriptedPackerView::Step& step : view.steps) {
            if (step.cancellable && step.step >= 0) indexes.push_back(step.step);
        }
        return indexes;
    }
    // What the window showed whenever a message came up.
    struct AtMessage {
        std::string text;
        bool progressShown;
        bool batchRunning;
        int ended;
    };
    std::vector<AtMessage> atMessages;
    void WatchMessages() {
        platform.onMessage = [this](const ScriptedPlatform::Message& m) {
            atMessages.push_back({m.text, view.progressShown, window->BatchRunning(), view.ended});
        };
    }
};

TEST_F(PackerBatchTest, BuildsEveryScenarioNamesThoseItCouldNotBuildAndWritesTheCatalog) {
    MakeDataTree(2);
    PackerWindow& w = Open();
    WatchMessages();
    struct Seen {
        int step;
        bool running;
        bool waitCursor;
    };
    std::vector<Seen> seen;
    view.onStep = [&](const ScriptedPackerView::Step& step) {
        seen.push_back({step.step, w.BatchRunning(), platform.waitCursors > 0});
    };
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);

    // The progress window, its title and steps, and a step for each scenario in table order.
    EXPECT_EQ(view.progressWindows, 1);
    EXPECT_EQ(view.progressTitle, "Brisko");
    EXPECT_EQ(view.progressSteps, SCEN_COUNT);
    EXPECT_FALSE(view.progressShown) << "gone at the end";
    std::vector<int> expected = {0};  // shown before the batch starts
    for (int k = 0; k < SCEN_COUNT; ++k)
        expected.push_back(k);
    EXPECT_EQ(BuildingSteps(), expected);
    ASSERT_GE(view.steps.size(), 3u);
    EXPECT_EQ(view.steps[2].text, "Building " + PackName(1) + "\n(2 of 52)");
    EXPECT_EQ(view.steps.back().text, "Building " + PackName(SCEN_COUNT - 1) + "\n(52 of 52)");
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.running) << s.step;
        EXPECT_TRUE(s.waitCursor) << s.step;
    }
    EXPECT_FALSE(w.BatchRunning());
    EXPECT_EQ(platform.waitCursors, 0);
    EXPECT_EQ(platform.waitCursorsShown, 1);

    // On the batch's thread, shown on the window's: one modal loop for all of it.
    EXPECT_GT(view.postedFromOtherThreads, SCEN_COUNT);
    EXPECT_EQ(view.callsOffTheWindowThread, 0);
    EXPECT_EQ(view.modalLoops, 1);
    EXPECT_EQ(view.deepestModalLoop, 1);

    // Every scenario without a folder is named, in catalog order, after "Error", while the
    // progress window is up.
    ASSERT_EQ(atMessages.size(), static_cast<std::size_t>(SCEN_COUNT - 2));
    for (int k = 2; k < SCEN_COUNT; ++k) {
        const AtMessage& m = atMessages[static_cast<std::size_t>(k - 2)];
        EXPECT_EQ(m.text.rfind("Error\n" + PackName(k) + ": ", 0), 0u) << m.text;
        EXPECT_TRUE(m.progressShown) << k;
        EXPECT_TRUE(m.batchRunning) << k;
    }
    EXPECT_EQ(platform.messages[0].caption, "Brisko");

    // The packs hold the scenario's tables and the common tables; the picture is gone.
    CatalogSlots slots;
    ASSERT_TRUE(ReadCatalog(Root() + "catalog.txt", slots).ok());
    for (int k = 0; k < 2; ++k) {
        CPackFile pack;
        ASSERT_TRUE(pack.Open(PackPath(k)));
        EXPECT_EQ(pack.GetCount(), 11u);  // the common orders.csv replaced the scenario's own
        EXPECT_EQ(slots[static_cast<std::size_t>(k)].Value(), pack.StoredChecksum());
        EXPECT_FALSE(Exists(InScenarios(std::string(ScenarioFolderName(k)) + "\\maps\\map.bmp")));
    }
    EXPECT_EQ(slots[2], CatalogSlot{});
    EXPECT_EQ(view.ended, 0);
}

TEST_F(PackerBatchTest, CancelStopsBetweenScenariosKeepsThePacksAndWritesNoCatalog) {
    MakeDataTree(4);
    PackerWindow& w = Open();
    WatchMessages();
    view.onStep = [&w](const ScriptedPackerView::Step& step) {
        if (step.step == 2 && step.cancellable) w.OnCancelBatch();
    };
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    EXPECT_FALSE(Exists(Root() + "catalog.txt"));
    EXPECT_TRUE(Exists(PackPath(0)));
    EXPECT_TRUE(Exists(PackPath(1)));
    EXPECT_TRUE(Exists(PackPath(2))) << "the scenario being built when Cancel came is finished";
    EXPECT_FALSE(Exists(PackPath(3)));
    EXPECT_EQ(BuildingSteps(), (std::vector<int>{0, 0, 1, 2}));
    ASSERT_FALSE(view.steps.empty());
    EXPECT_EQ(view.steps.back().text, PackerWindow::kCancellingText);
    EXPECT_FALSE(view.steps.back().cancellable) << "Cancel is given once";
    ASSERT_EQ(atMessages.size(), 1u);
    EXPECT_EQ(atMessages[0].text,
              "The build was stopped after 3 of 52 scenarios; no catalog was written.\n"
              "The packs built before it stay as they are.");
    EXPECT_FALSE(atMessages[0].progressShown) << "the note comes once the batch has stopped";
    EXPECT_FALSE(atMessages[0].batchRunning);
    EXPECT_EQ(platform.waitCursors, 0);
    EXPECT_EQ(view.callsOffTheWindowThread, 0);
}

// The batch waits while the user reads a scenario's error: a Cancel given then stops it before
// the next scenario.
TEST_F(PackerBatchTest, CancelWhileAnErrorIsShownStopsBeforeTheNextScenario) {
    MakeDataTree(2);
    PackerWindow& w = Open();
    platform.onMessage = [&w](const ScriptedPlatform::Message& m) {
        if (m.text.rfind("Error\n" + PackName(2), 0) == 0) w.OnCancelBatch();
    };
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages().back().rfind("The build was stopped after 3 of 52 scenarios", 0), 0u)
        << Messages().back();
    EXPECT_EQ(BuildingSteps(), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_FALSE(Exists(Root() + "catalog.txt"));
}

// Cancel given while a scenario is being packed: the progress window stays, says so and keeps the
// window blocked until the batch has stopped; no command, a second batch included, runs
// meanwhile, and a close (Escape, the close box) waits for the batch and then ends the window.
TEST_F(PackerBatchTest, CancelInsideASlowScenarioKeepsTheWindowBlockedUntilTheBatchStops) {
    MakeDataTree(3);
    PackerWindow& w = Open();
    WatchMessages();
    // The batch's first file call after scenario 1 is shown waits until the test lets it go: the
    // batch is then inside scenario 1, as long as the test needs.
    std::atomic<bool> armed{false};
    std::atomic<bool> held{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    files.fail = [&](const CallInfo&) {
        if (armed.exchange(false)) {
            held = true;
            released.wait();
        }
        return 0;
    };
    struct During {
        bool ran = false;
        bool held = false;
        bool running = false;
        bool progressShown = false;
        std::string text;
        bool cancellable = true;
        int modalLoops = 0;
        int progressWindows = 0;
        std::size_t messages = 0;
        bool mayClose = true;
        int ended = -1;
        std::size_t stepsAfterSecondCancel = 0;
        std::size_t stepsBefore = 0;
    } during;
    bool acted = false;
    view.onStep = [&](const ScriptedPackerView::Step& step) {
        if (step.step != 1 || !step.cancellable || acted) return;
        acted = true;
        armed = true;
        w.OnCancelBatch();  // the user's Cancel, while scenario 1 is shown
        // Runs on the window's thread while the batch is held inside scenario 1.
        view.PostToWindow([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!held && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            during.ran = true;
            during.held = held;
            during.running = w.BatchRunning();
            during.progressShown = view.progressShown;
            during.text = view.progressText;
            during.cancellable = view.progressCancellable;
            w.OnCommand(PackerWindow::ID_BUILD_PACKS);  // a second batch
            w.OnCommand(PackerWindow::ID_CREATE_PACK);  // would say "You must choose..."
            w.OnCommand(PackerWindow::ID_CLOSE);            // the Close button
            during.modalLoops = view.modalLoops;
            during.progressWindows = view.progressWindows;
            during.messages = platform.messages.size();
            during.stepsBefore = view.steps.size();
            w.OnCancelBatch();  // Cancel again: nothing more to do
            during.stepsAfterSecondCancel = view.steps.size();
            during.mayClose = w.OnCloseRequested();  // Escape or the close box
            during.ended = view.ended;
            release.set_value();
        });
    };
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    files.fail = nullptr;

    ASSERT_TRUE(during.ran);
    EXPECT_TRUE(during.held) << "the batch was not caught inside scenario 1";
    EXPECT_TRUE(during.running);
    EXPECT_TRUE(during.progressShown);
    EXPECT_EQ(during.text, "Cancelling after the scenario being built...");
    EXPECT_FALSE(during.cancellable);
    EXPECT_EQ(during.modalLoops, 1) << "no second batch";
    EXPECT_EQ(during.progressWindows, 1);
    EXPECT_EQ(during.messages, 0u) << "no command ran";
    EXPECT_EQ(during.stepsAfterSecondCancel, during.stepsBefore);
    EXPECT_FALSE(during.mayClose) << "the window waits for the batch";
    EXPECT_EQ(during.ended, 0);

    EXPECT_EQ(BuildingSteps(), (std::vector<int>{0, 0, 1})) << "no step after Cancel";
    EXPECT_TRUE(Exists(PackPath(1))) << "the scenario being built is finished";
    EXPECT_FALSE(Exists(PackPath(2)));
    EXPECT_FALSE(Exists(Root() + "catalog.txt"));
    EXPECT_FALSE(view.progressShown);
    ASSERT_EQ(atMessages.size(), 1u) << "only the batch's own note";
    EXPECT_EQ(atMessages[0].text.rfind("The build was stopped after 2 of 52 scenarios", 0), 0u)
        << atMessages[0].text;
    EXPECT_EQ(atMessages[0].ended, 0) << "the note comes before the window ends";
    EXPECT_EQ(view.ended, 1) << "the close waited for the batch, then ended the window";
    EXPECT_EQ(view.deepestModalLoop, 1);
    EXPECT_EQ(view.callsOffTheWindowThread, 0);
    EXPECT_EQ(platform.waitCursors, 0);
}

TEST_F(PackerBatchTest, AFileErrorEndsTheBatchWithItsTextAndNoCatalog) {
    MakeDataTree(3);
    WriteFile(PackPath(0), "the old pack");
    PackerWindow& w = Open();
    WatchMessages();
    files.FailFrom(FileCall::WRITE, 1, ENOSPC);
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    files.fail = nullptr;
    ASSERT_EQ(atMessages.size(), 1u);
    EXPECT_EQ(atMessages[0].text.rfind("Disk full while accessing ", 0), 0u) << atMessages[0].text;
    EXPECT_FALSE(atMessages[0].progressShown);
    EXPECT_FALSE(Exists(Root() + "catalog.txt"));
    EXPECT_EQ(ReadFile(PackPath(0)), "the old pack");
    EXPECT_EQ(BuildingSteps(), (std::vector<int>{0, 0})) << "it ended in the first scenario";
    EXPECT_EQ(platform.waitCursors, 0);
    EXPECT_FALSE(w.BatchRunning());

    // The window works on after it.
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    EXPECT_EQ(Messages().back(), "You must choose a scenario from the first list.");
}

// A batch after a batch: each has its own progress window and modal loop.
TEST_F(PackerBatchTest, ASecondBatchRunsAfterTheFirst) {
    MakeDataTree(1);
    PackerWindow& w = Open();
    platform.onMessage = [](const ScriptedPlatform::Message&) {};
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    ASSERT_TRUE(Exists(Root() + "catalog.txt"));
    fs::remove(HostPath(Root() + "catalog.txt"));
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    EXPECT_TRUE(Exists(Root() + "catalog.txt"));
    EXPECT_EQ(view.progressWindows, 2);
    EXPECT_EQ(view.modalLoops, 2);
    EXPECT_EQ(Messages().size(), 2u * (SCEN_COUNT - 1));
    EXPECT_EQ(view.RunPosted(), 0) << "nothing was left posted";
}

}  // namespace
}  // namespace brisko::test
