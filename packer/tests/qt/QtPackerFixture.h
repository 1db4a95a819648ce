// The pack creator's Qt window on a scratch data tree, on the offscreen platform, its messages
// answered by a script and its files through a FaultyFiles.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "HostPath.h"
#include "PackTestFiles.h"
#include "QtPackerWindow.h"
#include "ScriptedQtPlatform.h"

namespace brisko::test {

using desktop::test::ScriptedQtPlatform;

class QtPackerFixture : public testing::Test {
protected:
    ~QtPackerFixture() override;

    std::string Root() const { return PathText(dir.Path() / ""); }
    std::string Scenarios() const { return Root() + "Scenarios" + kHostSeparator; }
    std::string InScenarios(const std::string& member) const {
        return HostJoin(Scenarios(), member);
    }
    // Writes the files of a tree into a scenario folder.
    void Scenario(const std::string& folder, const Tree& tree) const;
    // Makes and shows the window over the tree.
    QtPackerWindow& Open();

    QListWidget& List(int id) { return *window->List(id); }
    // The texts a list shows, in order.
    static std::vector<std::string> Items(const QListWidget& list);
    // Clicks the item with that text.
    void Select(QListWidget& list, const std::string& text);
    std::string Status() const;
    std::vector<std::string> Messages() const { return platform.script.MessageTexts(); }

    TempDir dir;
    ScriptedQtPlatform platform;
    FaultyFiles files;
    std::unique_ptr<QtPackerWindow> window;
};

}  // namespace brisko::test
