// Build ZPK in the Qt window: the progress window, modal over the window with the wait cursor,
// at each scenario; after Cancel it stays up, says so and takes no second Cancel until the batch
// has stopped, and neither it nor the window closes meanwhile.
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "QtBatchProgressWindow.h"
#include "QtPackerFixture.h"
#include "ScenarioBatch.h"

namespace brisko::test {
namespace {

class QtBatchProgressTest : public QtPackerFixture {
protected:
    // The common tables, and the folders of the first `count` scenarios of the catalog.
    void MakeDataTree(int count) {
        for (const std::string_view table : CommonDataFiles)
            MakeTree(HostJoin(Root(), "Data Files"), {{std::string(table), "1,2,3,\r\n"}});
        for (int k = 0; k < count; ++k) {
            Scenario(std::string(ScenarioFolderName(k)),
                     {{"units.csv", "id,men,\r\n" + std::to_string(k) + ",40,\r\n"}});
        }
    }
    std::string PackPath(int k) const {
        return InScenarios(std::string(ScenarioPackNames[static_cast<std::size_t>(k)]));
    }
};

TEST_F(QtBatchProgressTest, TheProgressWindowShowsEachScenarioOverTheBlockedWindow) {
    MakeDataTree(2);
    QtPackerWindow& w = Open();
    struct Seen {
        int index;
        bool shown;
        bool modal;
        bool waitCursor;
        int value;
        QString text;
    };
    std::vector<Seen> seen;
    QObject::connect(&w, &QtPackerWindow::BatchProgressed, &w, [&](int index, int count) {
        EXPECT_EQ(count, SCEN_COUNT);
        QtBatchProgressWindow* progress = w.Progress();
        const QCursor* cursor = QApplication::overrideCursor();
        seen.push_back({index, progress && progress->isVisible(),
                        progress && QApplication::activeModalWidget() == progress,
                        cursor && cursor->shape() == Qt::WaitCursor,
                        progress ? progress->findChild<QProgressBar*>()->value() : -1,
                        progress ? progress->Text() : QString()});
    });
    platform.script.onMessage = [&w](const desktop::test::ScriptedPlatform::Message&) {
        EXPECT_NE(w.Progress(), nullptr) << "a scenario's error shows over the progress window";
    };
    QTest::keyClick(w.List(PackerWindow::ID_FOLDER_LIST), Qt::Key_B, Qt::ControlModifier);
    ASSERT_GE(seen.size(), static_cast<std::size_t>(SCEN_COUNT));
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.shown) << s.index;
        EXPECT_TRUE(s.modal) << s.index;
        EXPECT_TRUE(s.waitCursor) << s.index;
        EXPECT_EQ(s.value, s.index);
    }
    EXPECT_EQ(seen.back().index, SCEN_COUNT - 1);
    EXPECT_EQ(seen[1].text.toStdString(),
              "Building " + std::string(ScenarioPackNames[0]) + "\n(1 of 52)");
    EXPECT_EQ(w.Progress(), nullptr);
    EXPECT_EQ(w.findChild<QtBatchProgressWindow*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Messages().size(), static_cast<std::size_t>(SCEN_COUNT - 2));
    EXPECT_TRUE(Exists(Root() + "catalog.txt"));
    EXPECT_TRUE(w.isVisible());
}

// Cancel given while a scenario is being packed: the progress window stays, says so and keeps the
// window blocked until the batch has stopped; its Escape and close box, the window's close box
// and its Close button do nothing meanwhile; the window closes once the batch has stopped.
TEST_F(QtBatchProgressTest, AfterCancelTheProgressWindowStaysUntilTheBatchHasStopped) {
    MakeDataTree(3);
    QtPackerWindow& w = Open();
    // The batch's first file call after scenario 1 is shown waits until the test lets it go.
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
        bool shown = false;
        bool modal = false;
        QString text;
        bool cancelEnabled = true;
        bool shownAfterEscape = false;
        bool shownAfterCloseBox = false;
        bool windowClosed = true;
        bool windowShown = false;
    } during;
    bool acted = false;
    QObject::connect(&w, &QtPackerWindow::BatchProgressed, &w, [&](int index) {
        if (index != 1 || acted) return;
        acted = true;
        armed = true;
        QtBatchProgressWindow* progress = w.Progress();
        progress->CancelButton().click();
        // Runs on the window's thread while the batch is held inside scenario 1.
        QTimer::singleShot(0, &w, [&, progress] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!held && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            during.ran = true;
            during.held = held;
            during.running = w.Packer().BatchRunning();
            during.shown = progress->isVisible();
            during.modal = QApplication::activeModalWidget() == progress;
            during.text = progress->Text();
            during.cancelEnabled = progress->CancelButton().isEnabled();
            QTest::keyClick(progress, Qt::Key_Escape);
            during.shownAfterEscape = progress->isVisible();
            progress->close();
            during.shownAfterCloseBox = progress->isVisible();
            static_cast<QPushButton*>(w.Control(PackerWindow::ID_CLOSE))->click();
            w.Packer().OnCommand(PackerWindow::ID_CREATE_PACK);  // would say "You must choose..."
            during.windowClosed = w.close();
            during.windowShown = w.isVisible();
            release.set_value();
        });
    });
    w.Packer().OnCommand(PackerWindow::ID_BUILD_PACKS);
    files.fail = nullptr;

    ASSERT_TRUE(during.ran);
    EXPECT_TRUE(during.held) << "the batch was not caught inside scenario 1";
    EXPECT_TRUE(during.running);
    EXPECT_TRUE(during.shown);
    EXPECT_TRUE(during.modal);
    EXPECT_EQ(during.text, "Cancelling after the scenario being built...");
    EXPECT_FALSE(during.cancelEnabled);
    EXPECT_TRUE(during.shownAfterEscape);
    EXPECT_TRUE(during.shownAfterCloseBox);
    EXPECT_FALSE(during.windowClosed);
    EXPECT_TRUE(during.windowShown);

    EXPECT_TRUE(Exists(PackPath(1))) << "the scenario being built is finished";
    EXPECT_FALSE(Exists(PackPath(2)));
    EXPECT_EQ(w.Progress(), nullptr);
    EXPECT_EQ(w.findChild<QtBatchProgressWindow*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(Messages().size(), 1u) << "only the batch's own note";
    EXPECT_EQ(Messages()[0].rfind("The build was stopped after 2 of 52 scenarios", 0), 0u)
        << Messages()[0];
    EXPECT_FALSE(w.isVisible()) << "the close waited for the batch, then ended the window";
}

}  // namespace
}  // namespace brisko::test
