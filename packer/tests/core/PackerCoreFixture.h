// The pack creator's logic on a scratch data tree, shown in a ScriptedPackerView and answered by
// a ScriptedPlatform, its files through a FaultyFiles: no toolkit and no person. Paths are spelt
// as the host spells them (UTF-8, the host's separator), so the same tests run on Linux and on
// Windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostPath.h"
#include "PackTestFiles.h"
#include "PackerWindow.h"
#include "ScriptedPackerView.h"
#include "ScriptedPlatform.h"

namespace brisko::test {

using desktop::test::ScriptedPlatform;

class PackerCoreFixture : public testing::Test {
protected:
    ~PackerCoreFixture() override;

    // The data root and its scenarios folder, each with its trailing separator.
    std::string Root() const { return PathText(dir.Path() / ""); }
    std::string Scenarios() const { return Root() + "Scenarios" + kHostSeparator; }
    // A file or folder below the scenarios folder, given as a member name ("\" between levels).
    std::string InScenarios(const std::string& member) const {
        return HostJoin(Scenarios(), member);
    }
    // Writes the files of a tree into a scenario folder.
    void Scenario(const std::string& folder, const Tree& tree) const;
    // Makes and starts the window over the tree.
    PackerWindow& Open();

    // Selects the item with that text in a list, as the user's click does.
    void Select(int listId, const std::string& text);
    const std::vector<std::string>& Items(int listId) const { return window->ListTexts(listId); }
    std::vector<std::string> Messages() const { return platform.MessageTexts(); }

    TempDir dir;
    ScriptedPlatform platform;
    ScriptedPackerView view;
    FaultyFiles files;
    std::unique_ptr<PackerWindow> window;
};

}  // namespace brisko::test
