// Build ZPK from the window: the batch off the window's thread with a progress window, each
// scenario that could not be built named, Cancel between scenarios, and a file error that ends
// the batch.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <filesystem>

#include "BatchProgressWindow.h"
#include "Catalog.h"
#include "PackFile.h"
#include "PackerFixture.h"
#include "ScenarioBatch.h"

namespace brisko::test {
namespace {

namespace fs = std::filesystem;

class PackerBatchTest : public PackerFixture {
protected:
    // The common tables, and the folders of the first `count` scenarios of the catalog.
    void MakeDataTree(int count) {
        for (const std::string_view table : CommonDataFiles)
            MakeTree(Root() + "Data Files", {{std::string(table), "1,2,3,\r\n"}});
        for (int k = 0; k < count; ++k) {
            Scenario(std::string(ScenarioFolderName(k)),
                     {{"units.csv", "id,men,\r\n" + std::to_string(k) + ",40,\r\n"},
                      {"Data Files\\orders.csv", "7,8,\r\n"},
                      {"maps\\map.bmp", "BM"}});
        }
    }
    std::string PackPath(int k) const {
        return Scenarios() + std::string(ScenarioPackNames[static_cast<std::size_t>(k)]);
    }
    // What the progress window showed whenever the batch reached a scenario.
    struct Seen {
        int index;
        bool progressShown;
        bool waitCursor;
    };
    std::vector<Seen> seen;
    void Watch(PackerWindow& w, const std::function<void(int)>& also = nullptr) {
        QObject::connect(&w, &PackerWindow::BatchProgressed, &w, [this, &w, also](int index) {
            const auto* progress = w.findChild<BatchProgressWindow*>();
            const QCursor* cursor = QApplication::overrideCursor();
            seen.push_back({index, progress && progress->isVisible(),
                            cursor && cursor->shape() == Qt::WaitCursor});
            if (also) also(index);
        });
    }
};

TEST_F(PackerBatchTest, BuildsEveryScenarioNamesThoseItCouldNotBuildAndWritesTheCatalog) {
    MakeDataTree(2);
    PackerWindow& w = Open();
    Watch(w);
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);

    ASSERT_EQ(seen.size(), static_cast<std::size_t>(SCEN_COUNT));
    for (int k = 0; k < SCEN_COUNT; ++k) {
        EXPECT_EQ(seen[static_cast<std::size_t>(k)].index, k);
        EXPECT_TRUE(seen[static_cast<std::size_t>(k)].progressShown) << k;
        EXPECT_TRUE(seen[static_cast<std::size_t>(k)].waitCursor) << k;
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.findChild<BatchProgressWindow*>(), nullptr);
    // Every scenario without a folder is named, in catalog order, after "Error".
    const std::vector<QString> messages = Messages();
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(SCEN_COUNT - 2));
    for (int k = 2; k < SCEN_COUNT; ++k) {
        const QString& text = messages[static_cast<std::size_t>(k - 2)];
        EXPECT_TRUE(text.startsWith(
            "Error\n" +
            QString::fromLatin1(
                ScenarioPackNames[static_cast<std::size_t>(k)].data(),
                static_cast<qsizetype>(ScenarioPackNames[static_cast<std::size_t>(k)].size())) +
            ": "))
            << text.toStdString();
    }
    // The packs hold the scenario's tables and the common tables; the picture is gone.
    CatalogSlots slots;
    ASSERT_TRUE(ReadCatalog(Root() + "catalog.txt", slots).ok());
    for (int k = 0; k < 2; ++k) {
        CPackFile pack;
        ASSERT_TRUE(pack.Open(PackPath(k)));
        EXPECT_EQ(pack.GetCount(), 11u);  // the common orders.csv replaced the scenario's own
        EXPECT_EQ(slots[static_cast<std::size_t>(k)].Value(), pack.StoredChecksum());
        EXPECT_FALSE(Exists(Scenarios() + std::string(ScenarioFolderName(k)) + "/maps/map.bmp"));
    }
    EXPECT_EQ(slots[2], CatalogSlot{});
}

TEST_F(PackerBatchTest, CancelStopsBetweenScenariosKeepsThePacksAndWritesNoCatalog) {
    MakeDataTree(4);
    PackerWindow& w = Open();
    Watch(w, [&w](int index) {
        if (index == 2) w.findChild<BatchProgressWindow*>()->findChild<QPushButton*>()->click();
    });
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    EXPECT_FALSE(Exists(Root() + "catalog.txt"));
    EXPECT_TRUE(Exists(PackPath(0)));
    EXPECT_TRUE(Exists(PackPath(1)));
    EXPECT_FALSE(Exists(PackPath(3)));
    ASSERT_FALSE(Messages().empty());
    EXPECT_TRUE(Exists(PackPath(2)));  // the scenario being built when Cancel came is finished
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "The build was stopped after 3 of 52 scenarios; no catalog was written.\n"
              "The packs built before it stay as they are.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Cancel given while a scenario is being packed: the progress window stays, says so and keeps the
// window blocked until the batch has stopped; no command, a second batch included, runs meanwhile
// and Escape does not close the window.
TEST_F(PackerBatchTest, CancelKeepsTheWindowBlockedUntilTheBatchHasStopped) {
    MakeDataTree(3);
    // A large text file makes the second scenario slow enough to act inside it.
    std::string large(48u << 20, '\0');
    std::uint32_t seed = 1;
    for (char& c : large) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    WriteFile(Scenarios() + std::string(ScenarioFolderName(1)) + "/large.txt", large);
    large.clear();
    PackerWindow& w = Open();
    struct During {
        bool progressShown = false;
        QString text;
        bool stillRunning = false;
    } during;
    Watch(w, [&](int index) {
        if (index != 1) return;
        auto* progress = w.findChild<BatchProgressWindow*>();
        progress->findChild<QPushButton*>()->click();
        // Runs on the window's thread while the batch packs scenario 1.
        QTimer::singleShot(0, &w, [&, progress] {
            during.stillRunning = w.BatchRunning();
            during.progressShown = progress->isVisible();
            during.text = progress->Text();
            w.OnCommand(PackerWindow::ID_BUILD_PACKS);
            w.OnCommand(PackerWindow::ID_CREATE_PACK);  // would say "You must choose..."
            w.reject();
        });
    });
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    ASSERT_TRUE(during.stillRunning) << "the batch ended before the test could act inside it";
    EXPECT_TRUE(during.progressShown);
    EXPECT_EQ(during.text, "Cancelling after the scenario being built...");
    std::vector<int> indexes;
    for (const Seen& s : seen)
        indexes.push_back(s.index);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1})) << "no second batch";
    EXPECT_TRUE(Exists(PackPath(1)));  // the scenario being built is finished
    EXPECT_FALSE(Exists(PackPath(2)));
    EXPECT_EQ(w.findChild<BatchProgressWindow*>(), nullptr);
    ASSERT_EQ(Messages().size(), 1u);  // only the batch's own note
    EXPECT_TRUE(Messages()[0].startsWith("The build was stopped after 2 of 52 scenarios"))
        << Messages()[0].toStdString();
    EXPECT_FALSE(w.isVisible()) << "Escape during the batch closes the window once it stopped";
}

TEST_F(PackerBatchTest, AFileErrorEndsTheBatchWithItsTextAndNoCatalog) {
    MakeDataTree(3);
    fs::create_directories(Scenarios());
    WriteFile(PackPath(0), "the old pack");
    PackerWindow& w = Open();
    files.FailFrom(FileCall::WRITE, 1, ENOSPC);
    w.OnCommand(PackerWindow::ID_BUILD_PACKS);
    files.fail = nullptr;
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith("Disk full while accessing "))
        << Messages()[0].toStdString();
    EXPECT_FALSE(Exists(Root() + "catalog.txt"));
    EXPECT_EQ(ReadFile(PackPath(0)), "the old pack");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace brisko::test
