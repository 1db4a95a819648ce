/*
 * Builds scenario trees under the scratch data root and opens a PackerWindow over them with the
 * scripted platform, view and file layer. Select drives a list as a user's click would and needs
 * Open first, because it reads the window's own list texts.
 */
#include "PackerCoreFixture.h"

#include <algorithm>
#include <filesystem>

namespace brisko::test {

PackerCoreFixture::~PackerCoreFixture() {
    window.reset();
}

void PackerCoreFixture::Scenario(const std::string& folder, const Tree& tree) const {
    std::filesystem::create_directories(HostPath(InScenarios(folder)));
    MakeTree(InScenarios(folder), tree);
}

PackerWindow& PackerCoreFixture::Open() {
    std::filesystem::create_directories(HostPath(Scenarios()));
    // The old window goes before the new one is built. Lists and status are cleared, but the
    // view's fill counts are kept across opens.
    window.reset();
    view.lists.clear();
    view.status.clear();
    window = std::make_unique<PackerWindow>(platform, view,
                                            PackerSetup{Root(), Scenarios(), "Brisko"}, files);
    window->Start();
    return *window;
}

void PackerCoreFixture::Select(int listId, const std::string& text) {
    const std::vector<std::string>& texts = window->ListTexts(listId);
    // The text must appear exactly once, so an absent or ambiguous name fails the test instead of
    // picking some item.
    ASSERT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
    const auto at = std::find(texts.begin(), texts.end(), text);
    window->OnSelectionChanged(listId, static_cast<int>(at - texts.begin()));
    ASSERT_EQ(window->SelectedIndex(listId), static_cast<int>(at - texts.begin())) << text;
}

}  // namespace brisko::test
